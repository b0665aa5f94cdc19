/*
 * Edits the stored print settings and tracks whether the user has changed them since they were
 * loaded or saved. Initialise brings the row through ShowPrintInfo into the controls, fonts_ and
 * loaded_; InfoFromControls turns them back into a PrintInfo for both CheckValues and
 * SavePrintInfo. SaveClicked runs those two in that order, and saved_ becomes true once both
 * succeed. 返回, Esc and the close box pass through ConfirmReturn before the window closes.
 * CheckValues measures against sheet_, the usable paper size in mm, so SetupPrinter has to renew
 * it.
 */
#include "inventory/printing/fmVPrintSetting.h"

#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"
#include "inventory/printing/JxcPrintLayout.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/print/Surface.h"
#include "platform/ui/FormControls.h"
#include "platform/vb/vb.h"
#include "print/basPrinter.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolBar>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(fmVPrintSetting)

namespace vprintsetting {

const QString kTitle = QStringLiteral("打印设置");
// Shown in the row box for a stored textRowAmount of -1. It is compared as exact text, so the
// box's validator pattern has to contain the same word.
const QString kAutomatic = QStringLiteral("自动");

// Digits only, typed or pasted.
QLineEdit* digitBox(const QString& pattern = QStringLiteral("\\d{0,4}"))
{
    auto* box = new QLineEdit;
    // The validator matches the whole text, and the box owns it.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), box));
    box->setAlignment(Qt::AlignRight);
    box->setMaximumWidth(70);
    return box;
}

QString number(double value)
{
    // Str leaves a leading blank for the sign of a positive number, so 100 would come out as "
    // 100" without the trim.
    return vb::Str(value).trimmed();
}

// The box's number, 100 or 10 when it is empty after trimming.
double valueOr(const QLineEdit* box, double empty)
{
    // A typed 0 stays 0; the default replaces a blank box.
    return box->text().trimmed().isEmpty() ? empty : vb::Val(box->text());
}

} // namespace vprintsetting

fmVPrintSetting::fmVPrintSetting(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(vprintsetting::kTitle);
    build();
}

void fmVPrintSetting::build()
{
    using vprintsetting::digitBox;
    auto* heading = new QLabel(QStringLiteral("打 印 设 置"));
    QFont hf = heading->font();
    hf.setPointSize(16);
    hf.setBold(true);
    heading->setFont(hf);
    heading->setAlignment(Qt::AlignCenter);

    Toolbar1 = new QToolBar;
    QAction* back = Toolbar1->addAction(QStringLiteral("返回"));
    QAction* save = Toolbar1->addAction(QStringLiteral("保存设置"));
    // Closes with accept, which does not pass through reject, so the question about unsaved
    // changes is put once.
    connect(back, &QAction::triggered, this, [this] {
        try {
            if (ConfirmReturn())
                accept();
        } catch (...) {
            mdlGlobal::ShowError();
        }
    });
    connect(save, &QAction::triggered, this, [this] {
        try {
            SaveClicked();
        } catch (...) {
            mdlGlobal::ShowError();
        }
    });

    auto* fonts = new QGroupBox(QStringLiteral("字体设置"));
    auto* fg = new QVBoxLayout(fonts);
    const char* captions[3] = {"标题", "副标题", "正文"};
    // The index ties button i to fonts_[i]: 0 is the main title, 1 the auxiliary title, 2 the body
    // text. ChooseFont and showFont rely on the same order.
    for (int i = 0; i < 3; ++i) {
        lblFontSetting[i] = new QPushButton(QString::fromUtf8(captions[i]));
        lblFontSetting[i]->setFlat(true);
        lblFontSetting[i]->setMinimumHeight(36);
        fg->addWidget(lblFontSetting[i]);
        connect(lblFontSetting[i], &QPushButton::clicked, this, [this, i] { ChooseFont(i); });
    }
    chkAutoShrinkTextFont = new QCheckBox(QStringLiteral("自动缩小正文字体"));
    fg->addWidget(chkAutoShrinkTextFont);
    cmdPrintSetting = new QPushButton(QStringLiteral("打印机设置"));
    fg->addWidget(cmdPrintSetting);
    fg->addStretch();
    connect(cmdPrintSetting, &QPushButton::clicked, this, &fmVPrintSetting::SetupPrinter);

    auto* page = new QGroupBox(QStringLiteral("页面设置(单位：mm W*H)"));
    auto* pg = new QGridLayout(page);
    chkAutoArrange = new QCheckBox(QStringLiteral("自动拼排"));
    chkUseEmptyRowFill = new QCheckBox(QStringLiteral("帐簿打印时打印总页码"));
    chkCutoutLine = new QCheckBox(QStringLiteral("裁剪线"));
    optTextRowAmount = new QRadioButton(QStringLiteral("正文行数"));
    // The second alternative lets the user type the word for automatic back in; its first
    // character alone is accepted as unfinished input.
    txtTextRowAmount = digitBox(QStringLiteral("\\d{0,4}|自动"));
    optTextRowHeight = new QRadioButton(QStringLiteral("正文行高"));
    txtTextRowHeight = digitBox();
    auto* margins = new QGroupBox(QStringLiteral("打印区域内边距"));
    auto* mg = new QGridLayout(margins);
    const char* sides[4] = {"上", "下", "左", "右"};
    // Two label and box pairs to a row: i = 3 gives row 1, with the label in column 2 and its box
    // in column 3. The order up, down, left, right is the one used wherever txtMargin is indexed.
    for (int i = 0; i < 4; ++i) {
        txtMargin[i] = digitBox();
        mg->addWidget(new QLabel(QString::fromUtf8(sides[i])), i / 2, (i % 2) * 2);
        mg->addWidget(txtMargin[i], i / 2, (i % 2) * 2 + 1);
    }
    Frame3 = new QGroupBox(QStringLiteral("打印区域"));
    auto* ag = new QGridLayout(Frame3);
    chkPaperAvailableIn = new QCheckBox(QStringLiteral("使用打印纸有效范围"));
    txtSpecificWidth = digitBox();
    txtSpecificHeight = digitBox();
    ag->addWidget(chkPaperAvailableIn, 0, 0, 1, 4);
    ag->addWidget(new QLabel(QStringLiteral("宽度：")), 1, 0);
    ag->addWidget(txtSpecificWidth, 1, 1);
    ag->addWidget(new QLabel(QStringLiteral("高度：")), 1, 2);
    ag->addWidget(txtSpecificHeight, 1, 3);
    pg->addWidget(chkAutoArrange, 0, 0);
    pg->addWidget(chkCutoutLine, 0, 1);
    pg->addWidget(chkUseEmptyRowFill, 1, 0, 1, 2);
    pg->addWidget(optTextRowAmount, 2, 0);
    pg->addWidget(txtTextRowAmount, 2, 1);
    pg->addWidget(optTextRowHeight, 3, 0);
    pg->addWidget(txtTextRowHeight, 3, 1);
    pg->addWidget(margins, 4, 0, 1, 2);
    pg->addWidget(Frame3, 5, 0, 1, 2);

    auto* columns = new QHBoxLayout;
    columns->addWidget(fonts);
    columns->addWidget(page);
    auto* all = new QVBoxLayout(this);
    all->setMenuBar(Toolbar1);
    all->addWidget(heading);
    all->addLayout(columns);

    // The signals used with this, clicked and textEdited, come from the user and not from
    // setChecked or setText, so filling the controls from the row does not count as a change.
    auto changed = [this] { saved_ = false; };
    for (QCheckBox* box : {chkAutoShrinkTextFont, chkAutoArrange, chkUseEmptyRowFill, chkCutoutLine})
        connect(box, &QCheckBox::clicked, this, changed);
    connect(chkPaperAvailableIn, &QCheckBox::clicked, this, [this] {
        saved_ = false;
        applyPaperState();
    });
    for (QLineEdit* box : {txtSpecificWidth, txtSpecificHeight, txtMargin[0], txtMargin[1], txtMargin[2], txtMargin[3],
                           txtTextRowAmount})
        connect(box, &QLineEdit::textEdited, this, changed);
    // toggled also fires when code checks the button, so applyRowAmountState can move the focus to
    // the row box through this handler.
    connect(optTextRowAmount, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        txtTextRowAmount->setEnabled(true);
        txtTextRowAmount->setFocus();
    });
    // Enter walks width → height → 上 → 下 → 左 → 右.
    QLineEdit* chain[] = {txtSpecificWidth, txtSpecificHeight, txtMargin[0], txtMargin[1], txtMargin[2], txtMargin[3]};
    // Five links join six boxes; the right margin is the last and leads nowhere.
    for (int i = 0; i + 1 < 6; ++i)
        connect(chain[i], &QLineEdit::returnPressed, chain[i + 1], [next = chain[i + 1]] { next->setFocus(); });
    for (QLineEdit* box : chain)
        ui::SelectAllOnFocus(box);
    ui::SelectAllOnFocus(txtTextRowAmount);
    // Enter in a box only moves on: the first font label would take it for a click.
    ui::NoDefaultButtons(this);
}

void fmVPrintSetting::showEvent(QShowEvent* event)
{
    // Loading happens at the first show unless Initialise was already called; showing the window
    // again keeps what the controls hold.
    if (!initialised_) {
        try {
            Initialise();
        } catch (...) {
            mdlGlobal::ShowError();
        }
    }
    applyRowAmountState();
    QDialog::showEvent(event);
}

void fmVPrintSetting::reject()
{
    // A change is asked about and the values checked, so that a setting typed in is not lost
    // unasked; a refused check keeps the window open.
    bool leave = false;
    // If the question or the save throws, leave is still false and the window stays open with the
    // user's values.
    try {
        leave = ConfirmReturn();
    } catch (...) {
        mdlGlobal::ShowError();
    }
    // QDialog sends the close box through reject as well, and ignores the close when the window is
    // still visible afterwards.
    if (leave)
        QDialog::reject();
}

void fmVPrintSetting::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        Toolbar1->setVisible(!Toolbar1->isVisible());
    QDialog::mouseReleaseEvent(event);
}

void fmVPrintSetting::Initialise()
{
    // Set first, so a failed load is not tried again at the next show.
    initialised_ = true;
    showSheetSize();
    // Has to precede ShowPrintInfo, which reads the row from this table.
    JxcPrint::EnsurePrintInfoTable();
    ShowPrintInfo();
    saved_ = true;
}

void fmVPrintSetting::showSheetSize()
{
    // Kept in a member because CheckValues takes its limits from it; the group title shows the
    // same numbers to the user.
    sheet_ = JxcPrint::CurrentUsableSheetMm();
    Frame3->setTitle(QStringLiteral("打印区域(%1*%2)").arg(sheet_.width()).arg(sheet_.height()));
}

void fmVPrintSetting::ShowPrintInfo()
{
    using vprintsetting::number;
    // With no stored row the controls show the defaults of PrintInfo, while loaded_ stays nullopt
    // so that saving can tell the two cases apart.
    loaded_ = JxcPrint::LoadPrintInfo();
    const JxcPrint::PrintInfo info = loaded_.value_or(JxcPrint::PrintInfo{});
    fonts_[0] = info.mainTitle;
    fonts_[1] = info.auxiTitle;
    fonts_[2] = info.text;
    for (int i = 0; i < 3; ++i)
        showFont(i);
    chkAutoShrinkTextFont->setChecked(info.isAutoShrinkFont != 0);
    chkPaperAvailableIn->setChecked(info.isUsePaperAvailableIn != 0);
    chkCutoutLine->setChecked(info.isCutoutLine != 0);
    chkAutoArrange->setChecked(info.isAutoArrange != 0);
    // This one runs opposite to its neighbours: the box is ticked when the field is 0.
    // InfoFromControls reverses it the same way, and the two must stay in step.
    chkUseEmptyRowFill->setChecked(info.isUseEmptyRowFill == 0);
    txtSpecificWidth->setText(number(info.specificWidth));
    txtSpecificHeight->setText(number(info.specificHeight));
    const double margins[4] = {info.upMargin, info.downMargin, info.leftMargin, info.rightMargin};
    for (int i = 0; i < 4; ++i)
        txtMargin[i]->setText(number(margins[i]));
    txtTextRowAmount->setText(info.textRowAmount == -1 ? vprintsetting::kAutomatic : QString::number(info.textRowAmount));
    applyPaperState();
    applyRowAmountState();
}

void fmVPrintSetting::showFont(int index)
{
    // The button wears the chosen font itself, so its caption serves as the sample.
    const JxcPrint::FontSetting& f = fonts_[index];
    printing::StdFont font;
    font.Name = f.name;
    font.Size = f.size;
    font.Bold = f.bold;
    lblFontSetting[index]->setFont(printing::toQFont(font));
}

void fmVPrintSetting::applyPaperState()
{
    // The disabled boxes keep their text, and InfoFromControls still stores it, so a specific size
    // survives a switch to the paper's own range.
    const bool specific = !chkPaperAvailableIn->isChecked();
    txtSpecificWidth->setEnabled(specific);
    txtSpecificHeight->setEnabled(specific);
}

void fmVPrintSetting::applyRowAmountState()
{
    const bool automatic = txtTextRowAmount->text() == vprintsetting::kAutomatic;
    txtTextRowAmount->setEnabled(!automatic);
    // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is lifted for
    // the change and restored at once.
    optTextRowAmount->setAutoExclusive(false);
    optTextRowAmount->setChecked(!automatic);
    optTextRowAmount->setAutoExclusive(true);
}

bool fmVPrintSetting::refuse(const QString& message, QLineEdit* focus)
{
    mdlGlobal::ShowMsgBox(message, dialogs::vbExclamation, vprintsetting::kTitle);
    // A disabled box cannot take the focus, so then the message alone is shown. The fixed false
    // result lets CheckValues refuse in one statement.
    if (focus && focus->isEnabled()) {
        focus->setFocus();
        focus->selectAll();
    }
    return false;
}

bool fmVPrintSetting::CheckValues()
{
    const int w = sheet_.width(), h = sheet_.height();
    auto value = [](const QLineEdit* box) { return vb::Val(box->text()); };
    const double up = value(txtMargin[0]), down = value(txtMargin[1]), left = value(txtMargin[2]),
                 right = value(txtMargin[3]);
    const QString upDown = QStringLiteral("上、下边界设定超出范围！");
    const QString leftRight = QStringLiteral("左、右边界设定超出范围！");
    if (chkPaperAvailableIn->isChecked()) {
        // More than 10 mm must remain between the margins: on a usable height of 287, margins of
        // 140 and 137 leave 10 and are refused, while 140 and 136 leave 11 and pass.
        if (h - up - down <= 10)
            return refuse(upDown, txtMargin[0]);
        if (w - left - right <= 10)
            return refuse(leftRight, txtMargin[2]);
    } else {
        // A specific area may equal the sheet but not exceed it, and the margins are then measured
        // against the area: a width of 100 with 50 left and 40 right leaves 10 and is refused even
        // on a wider sheet.
        const double width = value(txtSpecificWidth), height = value(txtSpecificHeight);
        if (width > w)
            return refuse(QStringLiteral("指定宽度超出可用宽度！"), txtSpecificWidth);
        if (height > h)
            return refuse(QStringLiteral("指定高度超出可用高度！"), txtSpecificHeight);
        if (height - up - down <= 10)
            return refuse(upDown, txtMargin[0]);
        if (width - left - right <= 10)
            return refuse(leftRight, txtMargin[2]);
    }
    if (value(txtTextRowAmount) == 0)
        return refuse(QStringLiteral("请输出正文行数！"), txtTextRowAmount);
    // Comes last because it judges the settings as a whole, exactly as they would be stored,
    // against the current paper and orientation.
    if (const auto fault = JxcPrint::SettingsFault(InfoFromControls(), JxcPrint::CurrentPrintableMm(), JxcPrint::CurrentIsLandscape()))
        return refuse(*fault, txtTextRowAmount);
    return true;
}

JxcPrint::PrintInfo fmVPrintSetting::InfoFromControls() const
{
    using vprintsetting::valueOr;
    JxcPrint::PrintInfo p;
    p.mainTitle = fonts_[0];
    p.auxiTitle = fonts_[1];
    p.text = fonts_[2];
    p.isAutoShrinkFont = chkAutoShrinkTextFont->isChecked() ? 1 : 0;
    p.isUsePaperAvailableIn = chkPaperAvailableIn->isChecked() ? 1 : 0;
    p.isCutoutLine = chkCutoutLine->isChecked() ? 1 : 0;
    p.isAutoArrange = chkAutoArrange->isChecked() ? 1 : 0;
    p.isUseEmptyRowFill = chkUseEmptyRowFill->isChecked() ? 0 : 1;
    p.specificWidth = valueOr(txtSpecificWidth, 100);
    p.specificHeight = valueOr(txtSpecificHeight, 100);
    p.upMargin = valueOr(txtMargin[0], 10);
    p.downMargin = valueOr(txtMargin[1], 10);
    p.leftMargin = valueOr(txtMargin[2], 10);
    p.rightMargin = valueOr(txtMargin[3], 10);
    // The word for automatic becomes -1 and "25" becomes 25, the reverse of what ShowPrintInfo
    // does.
    p.textRowAmount = txtTextRowAmount->text() == vprintsetting::kAutomatic ? -1 : int(vb::Val(txtTextRowAmount->text()));
    return p;
}

bool fmVPrintSetting::SavePrintInfo()
{
    const JxcPrint::PrintInfo info = InfoFromControls();
    // loaded_ goes along as the state the user started from, so that a row changed meanwhile by
    // someone else is refused and not overwritten.
    const QString refusal = JxcPrint::SavePrintInfo(loaded_, info);
    if (!refusal.isEmpty()) {
        mdlGlobal::ShowRefusal(refusal);
        return false;
    }
    // The stored settings become the new starting point; with the old ones, a second save would be
    // compared with a row this window has itself replaced.
    loaded_ = info;
    return true;
}

bool fmVPrintSetting::SaveClicked()
{
    // Nothing is written unless the checks pass, and saved_ stays as it was after either failure,
    // so leaving asks again.
    if (!CheckValues())
        return false;
    if (!SavePrintInfo())
        return false;
    saved_ = true;
    return true;
}

bool fmVPrintSetting::ConfirmReturn()
{
    if (saved_)
        return true;
    const int answer = dialogs::MsgBox(QStringLiteral("数据已经发生变化，请问要存盘吗？"), dialogs::vbYesNo | dialogs::vbQuestion,
                                       QStringLiteral("凭证打印设置"));
    // Answering no lets the window close and drops the changes; answering yes closes it when the
    // save succeeds.
    if (answer != dialogs::vbYes)
        return true;
    return SaveClicked();
}

void fmVPrintSetting::ChooseFont(int index)
{
    saved_ = false;
    printing::StdFont current;
    current.Name = fonts_[index].name;
    current.Size = fonts_[index].size;
    current.Bold = fonts_[index].bold;
    const auto chosen = dialogs::ChooseFont(printing::toQFont(current));
    if (!chosen)
        return;
    JxcPrint::FontSetting& font = fonts_[index];
    // A font without a family falls back to 宋体. Sizes up to 5 become 8, which also covers the -1
    // Qt reports for a font sized in pixels; 5.5 is kept.
    font.name = chosen->family().isEmpty() ? QStringLiteral("宋体") : chosen->family();
    font.size = chosen->pointSizeF() <= 5 ? 8 : chosen->pointSizeF();
    font.bold = chosen->bold();
    showFont(index);
}

void fmVPrintSetting::SetupPrinter()
{
    basPrinter::ShowPrinterSetup(this);
    // The printer or paper may be another one now, so the size behind the margin checks and the
    // group title is read again.
    showSheetSize();
}
