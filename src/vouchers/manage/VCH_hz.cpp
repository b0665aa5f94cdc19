// The voucher summary window. A typed number is taken over whenever the edit box leaves its cell or a
// command runs: the checks of the fascicule numbers refuse it with their message and the box keeps
// the focus, so the command does not run.
#include "vouchers/manage/VCH_hz.h"

#include "core/CBaseInfo.h"
#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "print/basPrinter.h"
#include "print/engine/mdlPPPublic.h"
#include "reports/GridExportTable.h"
#include "vouchers/manage/VCH_hz_Print.h"
#include "vouchers/manage/basVoucherPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QToolBar>
#include <QVBoxLayout>
#include <functional>

CORVANE_REGISTER_FORM(VCH_hz)

using namespace SummarySheet;

namespace {

const QString kSummaryTitle = QStringLiteral("提示");

// The drawing surface: repaints the window's picture and hands its input to the window's filter.
class SummaryPicture : public QWidget {
public:
    explicit SummaryPicture(std::function<Picture()> picture, QWidget* parent)
        : QWidget(parent), picture_(std::move(picture))
    {
        setFixedSize(kSurfaceWidth, kSurfaceHeight);
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        Paint(painter, picture_());
    }

private:
    std::function<Picture()> picture_;
};

bool isNumberMode(EditMode mode) { return mode == EditMode::Start || mode == EditMode::End; }

bool isTotalMode(EditMode mode)
{
    return mode == EditMode::Account || mode == EditMode::Debit || mode == EditMode::Credit;
}

} // namespace

VCH_hz::VCH_hz(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("凭证汇总"));
    auto* menu = new QMenuBar(this);
    QMenu* file = menu->addMenu(QStringLiteral("文件(&F)"));
    file->addAction(QStringLiteral("保存分册信息(&S)"), this, &VCH_hz::WhenPressSaveKey);
    file->addSeparator();
    file->addAction(QStringLiteral("页面设置(&U)"), this, &VCH_hz::ShowPageSetup);
    file->addAction(QStringLiteral("打印(&P)"), this, &VCH_hz::PreviewCredenceTotal);
    file->addSeparator();
    file->addAction(QStringLiteral("关闭(&Q)"), this, &VCH_hz::WhenPressQuitKey);
    menu->addMenu(QStringLiteral("查询(&F)"))->addAction(QStringLiteral("刷新(&R)"), this, &VCH_hz::WhenPressRefresh);

    auto* tools = new QToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto button = [&](const QString& text, const QString& tip, void (VCH_hz::*command)()) {
        QAction* action = tools->addAction(text);
        action->setToolTip(tip);
        if (command)
            connect(action, &QAction::triggered, this, command);
    };
    button(QStringLiteral("保存"), QStringLiteral("保存分册信息"), &VCH_hz::WhenPressSaveKey);
    button(QStringLiteral("预览"), QStringLiteral("预览当前分册"), &VCH_hz::PreviewCredenceTotal);
    // Printing every fascicule is offered by the preview.
    button(QStringLiteral("打印"), QStringLiteral("打印所有分册"), nullptr);
    button(QStringLiteral("刷新"), QStringLiteral("刷新"), &VCH_hz::WhenPressRefresh);
    tools->addSeparator();
    button(QStringLiteral("导出"), QStringLiteral("数据导出"), &VCH_hz::ExportCredenceTotal);
    tools->addSeparator();
    button(QStringLiteral("关闭"), QStringLiteral("关闭"), &VCH_hz::WhenPressQuitKey);

    Picture1 = new SummaryPicture([this] { return picture(); }, this);
    Picture1->installEventFilter(this);
    cboMonth = new QComboBox(Picture1);
    for (int m = 1; m <= 12; ++m)
        cboMonth->addItem(QStringLiteral("%1月").arg(m, 3));
    cboGroup = new QComboBox(Picture1);
    const double monthWidth = (223.0 - 12) / 3;
    const double groupWidth = (225.0 - 10) * 2 / 3 - 2;
    const int comboHeight = cboMonth->sizeHint().height();
    cboMonth->setGeometry(12, 12, static_cast<int>(monthWidth), comboHeight);
    cboGroup->setGeometry(12 + static_cast<int>(monthWidth), 12, static_cast<int>(groupWidth), comboHeight);
    layout_.reset(monthWidth, groupWidth, comboHeight);

    Text1 = new QLineEdit(Picture1);
    Text1->setFrame(false);
    Text1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), Text1));
    Text1->installEventFilter(this);
    Text1->hide();
    for (int r = 0; r < kRows; ++r) {
        Check1[static_cast<size_t>(r)] = new QCheckBox(Picture1);
        Check1[static_cast<size_t>(r)]->setAttribute(Qt::WA_TransparentForMouseEvents);
        Check1[static_cast<size_t>(r)]->setFocusPolicy(Qt::NoFocus);
    }
    Picture2 = new QWidget(Picture1);
    Picture2->setAutoFillBackground(true);
    Picture2->setPalette(QPalette(Qt::black));
    Picture2->hide();
    placeTicks();

    auto* all = new QVBoxLayout(this);
    all->setMenuBar(menu);
    all->addWidget(tools);
    all->addWidget(Picture1);
    all->setSizeConstraint(QLayout::SetFixedSize);

    connect(cboMonth, &QComboBox::activated, this, &VCH_hz::choiceChanged);
    connect(cboGroup, &QComboBox::activated, this, &VCH_hz::choiceChanged);
}

void VCH_hz::showEvent(QShowEvent* event)
{
    if (!initialised_) {
        initialised_ = true;
        InitiationData();
        editNumber(0, EditMode::Start);
    }
    QDialog::showEvent(event);
}

bool VCH_hz::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && initialised_) {
        if (!backFromPreview_)
            editNumber(0, EditMode::Start);
        backFromPreview_ = false;
    }
    return QDialog::event(event);
}

SummarySheet::Picture VCH_hz::picture() const
{
    Picture p;
    p.layout = &layout_;
    p.fascicules = &fascicules_;
    p.firstShown = OverStepNum;
    p.current = CurrentIndex();
    p.word = cboGroup->currentIndex() > 0 ? CurrentWord : QString();
    p.year = year_;
    p.month = CurrentMonth;
    p.startDay = StartDay;
    p.endDay = EndDay;
    p.startNumber = RowStartFnum;
    p.endNumber = RowEndFnum;
    p.attachments = AttachmentCount;
    p.hasVouchers = !MinCredenceNum.isEmpty();
    p.totals = hasTotal_ ? &totals_ : nullptr;
    p.totalTop = totalTop_;
    if (isTotalMode(mode_))
        p.inverted = layout_.totalCell(totalRow_, totalColumn());
    return p;
}

VoucherSummary::Choice VCH_hz::CurrentChoice() const
{
    return {CurrentMonth, cboGroup->currentIndex() <= 0 ? QString() : CurrentWord};
}

void VCH_hz::InitiationData()
{
    try {
        CBaseInfo info;
        info.Init();
        FirstLevelLen = info.getAcctLevelLen(1);
        cboGroup->clear();
        cboGroup->addItem(QStringLiteral("<全部>"));
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [lb] FROM [m4box]"));
        for (; !rs->eof(); rs->moveNext())
            cboGroup->addItem(basVoucherPrint::StoredText(rs->field(0)));
        year_ = QString::number(info.PeriodYear());
        CurrentMonth = QString::number(info.PeriodMonth());
        cboMonth->setCurrentIndex(info.PeriodMonth() - 1);
        const QVariant first = mdlDAO::GetScalar(QStringLiteral("SELECT TOP 1 [Fgroup] FROM [xpzk] WHERE [ue]=") + mdlDAO::QuoteSql(CurrentMonth));
        const int wordIndex = first.isValid() ? cboGroup->findText(basVoucherPrint::StoredText(first)) : 1;
        cboGroup->setCurrentIndex(wordIndex);
        CurrentWord = cboGroup->currentText();
        ReadCredenceNumRange();
        IniIndex = OverStepNum = 0;
        PrintCredenceNum();
        ReadFasciculeHead();
        DrawCredenceTotal();
    } catch (...) {
        mdlGlobal::ShowError();
    }
}

void VCH_hz::choiceChanged()
{
    OverStepNum = 0;
    totalTop_ = 0;
    CurrentMonth = QString::number(cboMonth->currentIndex() + 1);
    if (cboGroup->currentIndex() > 0)
        CurrentWord = cboGroup->currentText();
    try {
        ReadCredenceNumRange();
        hideEditBox();
        mode_ = EditMode::None;
        PrintCredenceNum();
        editNumber(0, EditMode::Start);
        ReadFasciculeHead();
        DrawCredenceTotal();
    } catch (...) {
        mdlGlobal::ShowError();
    }
}

void VCH_hz::ReadCredenceNumRange()
{
    if (cboGroup->currentIndex() < 0) { // a word not in the list finds no voucher
        MinCredenceNum.clear();
        MaxCredenceNum.clear();
        return;
    }
    std::tie(MinCredenceNum, MaxCredenceNum) = VoucherSummary::NumberRange(CurrentChoice());
}

void VCH_hz::PrintCredenceNum()
{
    loadedDivision_ = VoucherSummary::DivisionDigest(CurrentChoice());
    fascicules_ = VoucherSummary::LoadDivision(CurrentChoice());
    DrawCredenceFascicule();
}

const VoucherSummary::Fascicule& VCH_hz::fascicule(int index) const
{
    static const VoucherSummary::Fascicule none;
    return index >= 0 && index < static_cast<int>(fascicules_.size()) ? fascicules_[static_cast<size_t>(index)] : none;
}

bool VCH_hz::fasciculeComplete(int index) const
{
    const VoucherSummary::Fascicule& f = fascicule(index);
    return !f.start.isEmpty() && !f.end.isEmpty();
}

void VCH_hz::ReadFasciculeHead()
{
    const VoucherSummary::Fascicule& f = fascicule(CurrentIndex());
    RowStartFnum = RowEndFnum = StartDay = EndDay = QString();
    AttachmentCount = 0;
    if (!f.start.isEmpty() && !f.end.isEmpty()) {
        RowStartFnum = f.start;
        RowEndFnum = f.end;
        auto day = [&](const QString& number) {
            const auto when = vb::toDateTime(VoucherSummary::VoucherDate(CurrentChoice(), number, false));
            return when ? QString::number(when->date().day()) : QString();
        };
        StartDay = day(RowStartFnum);
        EndDay = day(RowEndFnum);
        AttachmentCount = VoucherSummary::Attachments(CurrentChoice(), RowStartFnum, RowEndFnum);
    }
}

// A computation that finds no line keeps the rows of the last one but shows none.
void VCH_hz::CalculateCredenceTotal()
{
    auto rows = VoucherSummary::Totals(CurrentChoice(), RowStartFnum, RowEndFnum, FirstLevelLen);
    hasTotal_ = !rows.empty();
    if (hasTotal_)
        totals_ = std::move(rows);
}

void VCH_hz::DrawCredenceFascicule()
{
    placeTicks();
    Picture1->update();
}

void VCH_hz::DrawCredenceTotal()
{
    CalculateCredenceTotal();
    DrawCredenceTotal1();
}

void VCH_hz::DrawCredenceTotal1() { Picture1->update(); }

void VCH_hz::placeTicks()
{
    for (int r = 0; r < kRows; ++r) {
        QCheckBox* tick = Check1[static_cast<size_t>(r)];
        tick->setGeometry(layout_.tickBox(r));
        tick->setChecked(fascicule(OverStepNum + r).saved);
        tick->setVisible(layout_.ticksShown());
    }
}

void VCH_hz::cancelDivision()
{
    const QString refusal = VoucherSummary::CancelDivision(CurrentChoice(), loadedDivision_);
    if (!refusal.isEmpty())
        mdlGlobal::ShowRefusal(refusal);
    IniIndex = OverStepNum = 0;
    hideEditBox();
    mode_ = EditMode::None;
    PrintCredenceNum();
    ReadFasciculeHead();
    DrawCredenceTotal();
}

bool VCH_hz::takeOver(QString VoucherSummary::Fascicule::*number, const QString& typedText, bool goOnAfterCancel)
{
    const size_t i = static_cast<size_t>(CurrentIndex());
    if (fascicules_.size() <= i)
        fascicules_.resize(i + 1);
    QString typed = typedText;
    VoucherSummary::Fascicule& f = fascicules_[i];
    if (typed != f.*number && f.saved) {
        if (dialogs::MsgBox(QStringLiteral("是否取消凭证分册？"), dialogs::vbYesNo | dialogs::vbQuestion, kSummaryTitle) ==
            dialogs::vbYes) {
            cancelDivision();
            return goOnAfterCancel;
        }
        typed = f.*number;
    }
    const bool start = number == &VoucherSummary::Fascicule::start;
    const QString message = start ? VoucherSummary::CheckStart(fascicules_, i, typed, MinCredenceNum, MaxCredenceNum)
                                  : VoucherSummary::CheckEnd(fascicules_, i, typed, MaxCredenceNum);
    if (!message.isEmpty()) {
        mdlGlobal::ShowMsgBox(message, dialogs::vbExclamation, kSummaryTitle);
        return false;
    }
    fascicules_[i].*number = typed;
    Picture1->update();
    return true;
}

bool VCH_hz::LostCredenceStartNumFocus(const QString& typed)
{
    return takeOver(&VoucherSummary::Fascicule::start, typed, false);
}

// Unlike the start number, a cancellation from the end number lets the command go on.
bool VCH_hz::LostCredenceEndNumFocus(const QString& typed)
{
    return takeOver(&VoucherSummary::Fascicule::end, typed, true);
}

bool VCH_hz::takeOverEdited()
{
    if (!isNumberMode(mode_) || !Text1->isVisible())
        return true;
    bool accepted = false;
    try {
        accepted = mode_ == EditMode::Start ? LostCredenceStartNumFocus(Text1->text())
                                            : LostCredenceEndNumFocus(Text1->text());
    } catch (...) {
        mdlGlobal::ShowError();
    }
    if (!accepted && Text1->isVisible()) {
        Text1->setFocus();
        return false;
    }
    // The box shows what the cell now holds, so taking it over again changes nothing.
    if (isNumberMode(mode_))
        Text1->setText(mode_ == EditMode::Start ? fascicule(CurrentIndex()).start : fascicule(CurrentIndex()).end);
    return accepted;
}

void VCH_hz::hideEditBox() { Text1->hide(); }

void VCH_hz::editNumber(int row, EditMode mode)
{
    IniIndex = row;
    mode_ = mode;
    LocateTextPosion();
    Picture1->update();
}

// The box on the cell being edited, showing the number stored there.
void VCH_hz::LocateTextPosion()
{
    if (!isNumberMode(mode_))
        return;
    const QRect cell = layout_.fasciculeCell(IniIndex, mode_ == EditMode::Start ? StartColumn : EndColumn);
    Text1->setGeometry(cell.left() + 2, cell.top() + 2, std::max(cell.width() - 3, 1), cell.height() - 3);
    const VoucherSummary::Fascicule& f = fascicule(CurrentIndex());
    Text1->setText(mode_ == EditMode::Start ? f.start : f.end);
    Text1->show();
    Text1->setFocus();
    Text1->setCursorPosition(Text1->text().size());
}

void VCH_hz::CalculateCoordinate(QPoint point)
{
    Picture1->setFocus();
    for (EditMode mode : {EditMode::Start, EditMode::End}) {
        for (int r = 0; r < kRows; ++r) {
            if (!layout_.fasciculeCell(r, mode == EditMode::Start ? StartColumn : EndColumn).contains(point))
                continue;
            // A fascicule can be entered only after the one before it is complete.
            if (OverStepNum + r >= 1 && !fasciculeComplete(OverStepNum + r - 1)) {
                LocateTextPosion();
                return;
            }
            editNumber(r, mode);
            return;
        }
    }
    for (EditMode mode : {EditMode::Account, EditMode::Debit, EditMode::Credit}) {
        const int column = mode == EditMode::Account ? AccountColumn : mode == EditMode::Debit ? DebitColumn : CreditColumn;
        for (int r = 0; r < kRows; ++r) {
            if (layout_.totalCell(r, column).contains(point)) {
                totalRow_ = r;
                mode_ = mode;
                Picture1->update();
                return;
            }
        }
    }
    LocateTextPosion();
}

int VCH_hz::totalColumn() const
{
    return mode_ == EditMode::Debit ? DebitColumn : mode_ == EditMode::Credit ? CreditColumn : AccountColumn;
}

void VCH_hz::pictureMouseDown(QPoint point, bool simulated)
{
    if (!simulated) {
        if (auto border = HitTestColumnBorder(point)) {
            dragged_ = border;
            const int top = border->totals ? kTotalTop : layout_.top();
            const int bottom = border->totals ? kTotalBottom : layout_.top() + kHeaderHeight + kRows * kRowHeight;
            Picture2->setGeometry(point.x(), top, 2, bottom - top);
            Picture2->show();
            Picture2->raise();
            return;
        }
    }
    if (!takeOverEdited())
        return;
    hideEditBox();
    CalculateCoordinate(point);
    if (isNumberMode(mode_) && Text1->isVisible())
        ReadFasciculeHead();
    Picture1->update();
}

void VCH_hz::clickCell(int row, int column)
{
    const QRect cell = layout_.fasciculeCell(row, column);
    pictureMouseDown(QPoint(column == StartColumn ? cell.left() + 1 : cell.right() - 1, cell.top() + 1), true);
}

void VCH_hz::scrollFascicules(int firstShown)
{
    OverStepNum = std::clamp(firstShown, 0, kLastFirstShown);
    DrawCredenceFascicule();
    if (Text1->isVisible())
        LocateTextPosion();
}

void VCH_hz::PressEnterKey()
{
    if (mode_ == EditMode::Start) {
        clickCell(IniIndex, EndColumn);
    } else if (mode_ == EditMode::End) {
        if (IniIndex < kRows - 1) {
            clickCell(IniIndex + 1, StartColumn);
        } else if (OverStepNum <= kLastFirstShown - 1) {
            if (!takeOverEdited() || !fasciculeComplete(CurrentIndex()))
                return;
            scrollFascicules(OverStepNum + 1);
            clickCell(kRows - 1, StartColumn);
        }
    }
}

void VCH_hz::PressUpKey()
{
    const int column = mode_ == EditMode::Start ? StartColumn : EndColumn;
    if (IniIndex > 0) {
        clickCell(IniIndex - 1, column);
    } else if (OverStepNum > 0) {
        if (takeOverEdited() && fasciculeComplete(CurrentIndex()))
            scrollFascicules(OverStepNum - 1);
    }
}

void VCH_hz::PressDownKey()
{
    const int column = mode_ == EditMode::Start ? StartColumn : EndColumn;
    if (IniIndex < kRows - 1) {
        clickCell(IniIndex + 1, column);
    } else if (OverStepNum <= kLastFirstShown - 1) {
        if (takeOverEdited() && fasciculeComplete(CurrentIndex()))
            scrollFascicules(OverStepNum + 1);
    }
}

void VCH_hz::PressPageUpKey()
{
    if (!takeOverEdited())
        return;
    scrollFascicules(OverStepNum < kRows + 1 ? 0 : OverStepNum - kRows);
}

void VCH_hz::PressPageDownKey()
{
    if (!takeOverEdited())
        return;
    OverStepNum = std::min(OverStepNum, kLastFirstShown);
    int complete = 0;
    while (complete < kMaxFascicules && fasciculeComplete(complete))
        ++complete;
    if (complete < kRows) {
        LocateTextPosion();
        return;
    }
    scrollFascicules(std::min(OverStepNum + kRows, std::max(OverStepNum, complete - kRows)));
}

void VCH_hz::setTotalTop(int top)
{
    totalTop_ = top;
    DrawCredenceTotal1();
}

void VCH_hz::PressCredenceTotalUpKey()
{
    if (totalRow_ > 0)
        --totalRow_;
    else if (totalTop_ > 0)
        setTotalTop(totalTop_ - 1);
    Picture1->update();
}

void VCH_hz::PressCredenceTotalDownKey()
{
    if (totalRow_ < kRows - 1)
        ++totalRow_;
    else if (totalTop_ < static_cast<int>(totals_.size()) - kRows)
        setTotalTop(totalTop_ + 1);
    Picture1->update();
}

void VCH_hz::PressCredenceTotalPageUpKey() { setTotalTop(totalTop_ < kRows + 1 ? 0 : totalTop_ - kRows); }

void VCH_hz::PressCredenceTotalPageDownKey()
{
    const int count = static_cast<int>(totals_.size());
    if (count > kRows)
        setTotalTop(std::min(totalTop_ + kRows, count - kRows));
}

void VCH_hz::PressCredenceTotalLeftKey()
{
    if (layout_.anyHidden())
        DisplayHead();
    if (mode_ == EditMode::Debit)
        mode_ = EditMode::Account;
    else if (mode_ == EditMode::Credit)
        mode_ = EditMode::Debit;
    Picture1->update();
}

void VCH_hz::PressCredenceTotalRightKey()
{
    const int target = mode_ == EditMode::Account ? DebitColumn : CreditColumn;
    if (layout_.totalRight(target) > kTotalRight)
        HideHead();
    mode_ = target == DebitColumn && layout_.totalWidth(DebitColumn) > 0 ? EditMode::Debit : EditMode::Credit;
    Picture1->update();
}

void VCH_hz::HideHead()
{
    if (layout_.hideMoneyColumn())
        DrawCredenceTotal1();
}

void VCH_hz::DisplayHead()
{
    if (layout_.showMoneyColumn())
        DrawCredenceTotal1();
}

std::optional<SummarySheet::Border> VCH_hz::HitTestColumnBorder(QPoint point) const
{
    for (const Border& border : layout_.borders())
        if (border.zone.contains(point))
            return border;
    return std::nullopt;
}

void VCH_hz::ResizeColumn(QPoint drop)
{
    if (!dragged_)
        return;
    const Border border = *dragged_;
    dragged_.reset();
    Picture2->hide();
    Picture1->unsetCursor();
    const int left = border.totals ? layout_.totalLeft(border.column) : layout_.fasciculeLeft(border.column);
    const int right = border.totals ? layout_.totalRight(border.column) : layout_.fasciculeRight(border.column);
    const int edge = SnapColumnEdge(left, right, drop.x());
    if (edge < 0)
        return;
    if (border.totals) {
        layout_.setTotalWidth(border.column, edge - left);
        DrawCredenceTotal1();
    } else {
        layout_.setFasciculeWidth(border.column, edge - left);
        DrawCredenceFascicule();
        if (Text1->isVisible())
            LocateTextPosion();
    }
}

bool VCH_hz::editKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool shifted = modifiers & Qt::ShiftModifier;
    if (!shifted && key >= Qt::Key_0 && key <= Qt::Key_9) {
        mdlGlobal::gblnVoucherDirty = true;
        return false;
    }
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        mdlGlobal::gblnVoucherDirty = true;
        return false;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        return false; // the caret moves; the text stays
    case Qt::Key_Return:
    case Qt::Key_Enter:
        PressEnterKey();
        return true;
    case Qt::Key_Up:
        PressUpKey();
        return true;
    case Qt::Key_Down:
        PressDownKey();
        return true;
    case Qt::Key_PageUp:
        PressPageUpKey();
        return true;
    case Qt::Key_PageDown:
        PressPageDownKey();
        return true;
    default:
        return true; // refused
    }
}

bool VCH_hz::pictureKey(int key)
{
    const bool selected = isTotalMode(mode_);
    switch (key) {
    case Qt::Key_PageUp:
        PressCredenceTotalPageUpKey();
        return true;
    case Qt::Key_PageDown:
        PressCredenceTotalPageDownKey();
        return true;
    case Qt::Key_Up:
        if (selected)
            PressCredenceTotalUpKey();
        return true;
    case Qt::Key_Down:
        if (selected)
            PressCredenceTotalDownKey();
        return true;
    case Qt::Key_Left:
        if (selected)
            PressCredenceTotalLeftKey();
        return true;
    case Qt::Key_Right:
        if (selected)
            PressCredenceTotalRightKey();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

bool VCH_hz::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        return editKey(key->key(), key->modifiers());
    }
    if (watched != Picture1)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        return pictureKey(static_cast<QKeyEvent*>(event)->key());
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            pictureMouseDown(static_cast<QMouseEvent*>(event)->position().toPoint(), false);
        return true;
    case QEvent::MouseMove: {
        const QPoint point = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (dragged_) {
            const int left = dragged_->totals ? layout_.totalLeft(dragged_->column) : layout_.fasciculeLeft(dragged_->column);
            const int limit = dragged_->totals ? kTotalRight : kFasciculeRight;
            Picture2->move(std::clamp(point.x(), left, limit), Picture2->y());
        } else if (HitTestColumnBorder(point)) {
            Picture1->setCursor(Qt::SizeHorCursor);
        } else {
            Picture1->unsetCursor();
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (dragged_)
            ResizeColumn(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void VCH_hz::WhenPressSaveKey()
{
    if (!takeOverEdited())
        return;
    hideEditBox();
    mode_ = EditMode::None;
    try {
        const QString refusal = VoucherSummary::SaveDivision(CurrentChoice(), loadedDivision_, fascicules_);
        if (!refusal.isEmpty()) {
            mdlGlobal::ShowRefusal(refusal);
            return;
        }
        placeTicks();
        editNumber(0, EditMode::Start);
        mdlGlobal::WriteLog(QStringLiteral("保存凭证分册，完成"));
    } catch (...) {
        mdlGlobal::ShowError();
    }
}

void VCH_hz::WhenPressRefresh()
{
    totalTop_ = 0;
    if (!takeOverEdited())
        return;
    hideEditBox();
    mode_ = EditMode::None;
    try {
        ReadFasciculeHead();
        DrawCredenceTotal();
    } catch (...) {
        mdlGlobal::ShowError();
    }
}

void VCH_hz::WhenPressQuitKey()
{
    if (!takeOverEdited())
        return;
    mdlGlobal::gblnVoucherDirty = false;
    QDialog::reject();
}

void VCH_hz::reject() { WhenPressQuitKey(); }

void VCH_hz::PreviewCredenceTotal()
{
    if (vb::Val(RowStartFnum) == 0 || vb::Val(RowEndFnum) == 0 || basPrinter::CountPrinters(1) == 0)
        return;
    try {
        VCH_hz_Print preview(*this, this);
        backFromPreview_ = true;
        dialogs::ShowModal(preview);
    } catch (...) {
        mdlGlobal::ShowError();
    }
}

void VCH_hz::ExportCredenceTotal()
{
    if (vb::Val(RowStartFnum) == 0 || vb::Val(RowEndFnum) == 0)
        return;
    std::unique_ptr<QDialog> exporter;
    try {
        app::Hourglass hourglass;
        std::vector<QStringList> rows;
        if (hasTotal_) {
            auto amount = [](vb::Cents sum) { return sum.isZero() ? QString() : sum.toGrouped(); };
            for (const VoucherSummary::TotalRow& row : totals_)
                rows.push_back({row.label, amount(row.debit), amount(row.credit)});
        }
        const QString fields = reports::ExportRowsToTemp({QStringLiteral("科目名称"), QStringLiteral("借方"), QStringLiteral("贷方")}, rows);
        exporter = FormRegistry::Create(QStringLiteral("PUB_Data_Export"), this);
        if (exporter)
            FormRegistry::SetMembers(*exporter, {{QStringLiteral("mstrFieldList"), fields},
                                                 {QStringLiteral("mstrDeptName"), QStringLiteral("凭证汇总")}});
    } catch (...) {
        mdlGlobal::ShowErrorDetail();
        return;
    }
    if (exporter)
        dialogs::ShowModal(*exporter);
}

void VCH_hz::ShowPageSetup()
{
    if (basPrinter::CountPrinters(1) > 0)
        mdlPPPublic::ShowPageSetupDialog(QStringLiteral("ZB_PZHZ"));
}
