// The page-setup window: the stored row of one setup kind, checked before each save. Loading a kind
// makes its stored printer current; the printer columns are always written from the current printer.
#include "print/VCH_ACCT_PageSetup.h"
#include "platform/ui/FormControls.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/print/Printers.h"
#include "platform/vb/vb.h"
#include "print/engine/CPageSetup.h"
#include "print/basPrinter.h"
#include "print/engine/mdlPPPublic.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

// Lets the user edit one row of print settings, chosen by mstrFlag, which must be set before the
// window is shown. build creates and wires the widgets; the first showEvent fills the format list,
// loads the row and settles which fields are enabled. Edits live in the widgets, in fonts_ and
// colours_, and in the shared current printer. Saving runs CheckPageSetup, whose true means
// refused, and then SavePageSetup, which passes on the digest kept in loaded_. unchanged_ decides
// whether closing asks to save, and loading_ marks the time when code is filling the widgets.
CORVANE_REGISTER_FORM(VCH_ACCT_PageSetup)

namespace {

const QString kSetupTitle = QStringLiteral("Corvane财务软件");
// 1440 twips and 25.4 mm both make an inch, which gives about 56.69 twips per mm.
constexpr double kSetupTwipsPerMm = 1440.0 / 25.4;

// One column width: lo and hi bound the arrows only, and whenEmpty is shown when the stored width
// is 0. A row's position in the array below is also its bit number in editableWidths, so the rows
// cannot be reordered without changing the masks there.
struct SetupWidthColumn {
    const char* label;
    const char* column;
    int lo, hi, whenEmpty;
};
const SetupWidthColumn kSetupWidths[7] = {
    {"摘要：", "AbstractWidth", 8, 60, 30},          {"金额：", "SumWidth", 5, 24, 18},
    {"数量：", "AmountWidth", 5, 16, 12},            {"科目代码：", "SubjectCodeWidth", 4, 20, 15},
    {"科目名称：", "SubjectNameWidth", 8, 60, 40},   {"结算方式：", "SettlementModeWidth", 6, 12, 8},
    {"支票号码：", "ChequeNumberWidth", 5, 18, 15},
};
// The first two need "Font" added to form a column name, while the third already contains it:
// MainTitleFontName, but TextFontName.
const char* const kSetupFontPrefix[3] = {"MainTitle", "AuxiTitle", "TextFont"};
const char* const kSetupFontCaption[3] = {"标题", "副标题", "正文"};

// The column widths each book kind lets the user edit (bits 0..6 in the order of kSetupWidths).
int editableWidths(const QString& kind)
{
    // 0b1100011, for example, sets bits 0, 1, 5 and 6: AbstractWidth, SumWidth,
    // SettlementModeWidth and ChequeNumberWidth. A kind missing from the map gets 0 and can edit
    // none.
    static const QMap<QString, int> kinds = {
        {QStringLiteral("ZB_CGZZ"), 0b11}, {QStringLiteral("ZB_CGMX"), 0b11}, {QStringLiteral("ZB_JDDL"), 0b11},
        {QStringLiteral("ZB_WL"), 0b11},   {QStringLiteral("ZB_ZLFX"), 0b11}, {QStringLiteral("ZB_WBZZ"), 0b111},
        {QStringLiteral("ZB_SLZZ"), 0b111}, {QStringLiteral("ZB_SWZZ"), 0b111}, {QStringLiteral("ZB_WBMX"), 0b111},
        {QStringLiteral("ZB_SLMX"), 0b111}, {QStringLiteral("ZB_SWMX"), 0b111}, {QStringLiteral("ZB_ZZYE"), 0b11010},
        {QStringLiteral("ZB_PZHZ"), 0b11010}, {QStringLiteral("ZB_HSXMMX"), 0b11010},
        {QStringLiteral("ZB_HSXMYE"), 0b11010}, {QStringLiteral("ZB_CGRJ"), 0b1100011},
        {QStringLiteral("ZB_WBRJ"), 0b1101111}, {QStringLiteral("ZB_GDZCMX"), 0b1111111}};
    return kinds.value(kind, 0);
}

bool isBookSetupKind(const QString& kind) { return kind.startsWith(QStringLiteral("ZB_")); }
bool isVoucherStationery(const QString& kind) { return kind.startsWith(QStringLiteral("PZ_")); }

// An up-down whose arrows keep to the column's range, while a stored value outside it still shows.
class ColumnWidthBox : public QSpinBox {
public:
    ColumnWidthBox(int lo, int hi) : lo_(lo), hi_(hi)
    {
        setRange(0, 99);
        setAlignment(Qt::AlignRight);
    }
    // With bounds 8 to 60 and a stored 70, either arrow lands on 60, since 71 and 69 are both
    // clamped. Typed values are held only to the base range of 0 to 99, which is kept wide so that
    // setValue does not clip a stored width on loading.
    void stepBy(int steps) override { setValue(std::clamp(value() + steps, lo_, hi_)); }

private:
    int lo_, hi_;
};

// The validator matches the pattern against the whole text. The patterns passed in this window
// also accept an empty box, so a blank gets as far as CheckPageSetup, where Val reads it as 0. The
// validator is a child of the box and is destroyed with it.
QLineEdit* setupNumberBox(const QString& pattern, int maxLength, bool right = true)
{
    auto* box = new QLineEdit;
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), box));
    box->setMaxLength(maxLength);
    if (right)
        box->setAlignment(Qt::AlignRight);
    return box;
}

QString setupText(const QVariant& v) { return vb::CStr(vb::Nz(v, QString())); }
// Takes -1 and 1 alike as set. SavePageSetup writes -1 for the font flags and 1 for the tick
// boxes, and both kinds are read back through here.
int setupFlag(const QVariant& v) { return vb::Val(v) != 0 ? 1 : 0; }

} // namespace

VCH_ACCT_PageSetup::VCH_ACCT_PageSetup(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("打印设置"));
    build();
}

void VCH_ACCT_PageSetup::build()
{
    auto* title = new QLabel(QStringLiteral("打 印 设 置"));
    QFont tf = title->font();
    tf.setPointSize(16);
    tf.setBold(true);
    title->setFont(tf);
    title->setAlignment(Qt::AlignCenter);

    chkUseSpecialFormat = new QCheckBox(QStringLiteral("使用套打"));
    cboSpecialFormat = new QComboBox;
    chkPrintTableLine = new QCheckBox(QStringLiteral("使用套打时打印表格线"));
    txtOffsetLeft = setupNumberBox(QStringLiteral("\\d*\\.?\\d*"), 4, false);
    txtOffsetTop = setupNumberBox(QStringLiteral("\\d*\\.?\\d*"), 4, false);
    auto* special = new QGroupBox;
    auto* sg = new QGridLayout(special);
    sg->addWidget(new QLabel(QStringLiteral("套打格式：")), 0, 0);
    sg->addWidget(cboSpecialFormat, 0, 1, 1, 3);
    sg->addWidget(chkPrintTableLine, 1, 0, 1, 4);
    sg->addWidget(new QLabel(QStringLiteral("左边偏移")), 2, 0);
    sg->addWidget(txtOffsetLeft, 2, 1);
    sg->addWidget(new QLabel(QStringLiteral("mm")), 2, 2);
    sg->addWidget(new QLabel(QStringLiteral("上边偏移")), 3, 0);
    sg->addWidget(txtOffsetTop, 3, 1);
    sg->addWidget(new QLabel(QStringLiteral("mm")), 3, 2);

    auto* page = new QGroupBox(QStringLiteral("页面设置(单位：mm 宽×高)"));
    auto* pg = new QGridLayout(page);
    chkOldStyle = new QCheckBox(QStringLiteral("使用旧版凭证样式"));
    optTextRows = new QRadioButton(QStringLiteral("正文行数"));
    optTextRows->setChecked(true);
    // The word 自动 is part of the pattern because LoadPageSetup puts it in the box for a stored -1,
    // and the text has to count as valid then.
    txtTextRowAmount = setupNumberBox(QStringLiteral("\\d{0,3}|自动"), 3);
    auto* margins = new QGroupBox(QStringLiteral("打印区域内边距"));
    auto* mg = new QGridLayout(margins);
    const char* sides[4] = {"上", "下", "左", "右"};
    for (int i = 0; i < 4; ++i) {
        txtMargin[i] = setupNumberBox(QStringLiteral("\\d{0,3}"), 3);
        mg->addWidget(new QLabel(QString::fromUtf8(sides[i])), i / 2, (i % 2) * 2);
        mg->addWidget(txtMargin[i], i / 2, (i % 2) * 2 + 1);
    }
    fraArea = new QGroupBox(QStringLiteral("打印区域"));
    auto* ag = new QGridLayout(fraArea);
    chkUsePaperArea = new QCheckBox(QStringLiteral("使用打印纸有效范围"));
    txtWidth = setupNumberBox(QStringLiteral("\\d{0,3}"), 3);
    txtHeight = setupNumberBox(QStringLiteral("\\d{0,3}"), 3);
    ag->addWidget(chkUsePaperArea, 0, 0, 1, 4);
    ag->addWidget(new QLabel(QStringLiteral("宽度：")), 1, 0);
    ag->addWidget(txtWidth, 1, 1);
    ag->addWidget(new QLabel(QStringLiteral("高度：")), 1, 2);
    ag->addWidget(txtHeight, 1, 3);
    chkColorPrinter = new QCheckBox(QStringLiteral("彩色打印机"));
    txtTableLineWidth = new QSpinBox;
    txtTableLineWidth->setRange(1, 9);
    txtTableLineWidth->setAlignment(Qt::AlignRight);
    txtTableLineWidth->setToolTip(
        QStringLiteral("输出至打印机时的宽度：针式打印机和喷墨打印机建议设为1，激光打印机建议设为3或4。"));
    chkCutLine = new QCheckBox(QStringLiteral("打印裁剪线"));
    chkAutoArrange = new QCheckBox(QStringLiteral("使用自动拼排"));
    chkTotalPage = new QCheckBox(QStringLiteral("打印账簿时打印总页码"));
    lblPrinter = new QLabel;
    lblPaperSize = new QLabel;
    lblOrientation = new QLabel;
    lblPaperSource = new QLabel;
    pg->addWidget(chkOldStyle, 0, 0, 1, 2);
    pg->addWidget(optTextRows, 1, 0);
    pg->addWidget(txtTextRowAmount, 1, 1);
    pg->addWidget(margins, 2, 0, 1, 2);
    pg->addWidget(fraArea, 3, 0, 1, 2);
    pg->addWidget(chkColorPrinter, 4, 0);
    auto* lineRow = new QHBoxLayout;
    lineRow->addWidget(new QLabel(QStringLiteral("表格线打印宽度：")));
    lineRow->addWidget(txtTableLineWidth);
    pg->addLayout(lineRow, 4, 1);
    pg->addWidget(chkCutLine, 5, 0);
    pg->addWidget(chkAutoArrange, 5, 1);
    pg->addWidget(chkTotalPage, 6, 0, 1, 2);
    pg->addWidget(lblPrinter, 7, 0, 1, 2);
    pg->addWidget(lblPaperSize, 8, 0);
    pg->addWidget(lblOrientation, 8, 1);
    pg->addWidget(lblPaperSource, 9, 0, 1, 2);

    auto* fonts = new QGroupBox(QStringLiteral("字体设置"));
    auto* fg = new QVBoxLayout(fonts);
    chkAutoShrink = new QCheckBox(QStringLiteral("自动缩小正文字体"));
    fg->addWidget(chkAutoShrink);
    for (int i = 0; i < 3; ++i) {
        lblFontSetting[i] = new QPushButton(QString::fromUtf8(kSetupFontCaption[i]));
        lblFontSetting[i]->setFlat(true);
        lblFontSetting[i]->setMinimumHeight(36);
        fg->addWidget(lblFontSetting[i]);
        connect(lblFontSetting[i], &QPushButton::clicked, this, [this, i] { ChooseFont(i); });
    }

    fraColumnWidth = new QGroupBox(QStringLiteral("栏宽设置"));
    auto* cg = new QGridLayout(fraColumnWidth);
    for (int i = 0; i < 7; ++i) {
        txtColumnWidth[i] = new ColumnWidthBox(kSetupWidths[i].lo, kSetupWidths[i].hi);
        cg->addWidget(new QLabel(QString::fromUtf8(kSetupWidths[i].label)), i, 0);
        cg->addWidget(txtColumnWidth[i], i, 1);
        // valueChanged also fires for setValue from code, so LoadPageSetup reaches markChanged
        // through here while loading_ is set.
        connect(txtColumnWidth[i], &QSpinBox::valueChanged, this, [this] { markChanged(); });
    }
    auto* remark = new QLabel(QStringLiteral("说明：栏宽是指该栏可打印多少个英文字符。一个汉字算两个英文字符。"));
    remark->setWordWrap(true);
    cg->addWidget(remark, 7, 0, 1, 2);

    const char* captions[4] = {"恢复默认设置", "设置打印机", "保存当前设置", "关闭"};
    auto* buttons = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        cmdFunction[i] = new QPushButton(QString::fromUtf8(captions[i]));
        buttons->addWidget(cmdFunction[i]);
    }
    connect(cmdFunction[0], &QPushButton::clicked, this, &VCH_ACCT_PageSetup::RestoreDefaultSetup);
    connect(cmdFunction[1], &QPushButton::clicked, this, &VCH_ACCT_PageSetup::SetupPrinter);
    // Exceptions are caught here because Qt does not support letting them leave a slot. unchanged_
    // is raised only when the check and the save have both succeeded; a refusal leaves it as it
    // was.
    connect(cmdFunction[2], &QPushButton::clicked, this, [this] {
        try {
            if (!CheckPageSetup() && SavePageSetup())
                unchanged_ = true;
        } catch (...) {
            mdlGlobal::ShowError();
        }
    });
    connect(cmdFunction[3], &QPushButton::clicked, this, [this] {
        try {
            if (ConfirmSaveOnClose())
                accept();
        } catch (...) {
            mdlGlobal::ShowError();
        }
    });

    auto* left = new QVBoxLayout;
    left->addWidget(chkUseSpecialFormat);
    left->addWidget(special);
    left->addWidget(page);
    auto* right = new QVBoxLayout;
    right->addWidget(fonts);
    right->addWidget(fraColumnWidth);
    right->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    // Installing this layout makes the dialog the parent of the widgets in the nested layouts, so
    // they are destroyed with it.
    auto* all = new QVBoxLayout(this);
    all->addWidget(title);
    all->addLayout(columns);
    all->addLayout(buttons);

    for (QCheckBox* box : {chkPrintTableLine, chkAutoShrink, chkColorPrinter, chkCutLine, chkAutoArrange, chkTotalPage})
        connect(box, &QCheckBox::toggled, this, [this] { markChanged(); });
    connect(chkUseSpecialFormat, &QCheckBox::toggled, this, &VCH_ACCT_PageSetup::ApplySpecialFormatState);
    connect(chkUsePaperArea, &QCheckBox::toggled, this, [this] {
        ApplyPaperAreaState();
        markChanged();
    });
    connect(txtTableLineWidth, &QSpinBox::valueChanged, this, [this] { markChanged(); });
    // activated comes from the user's choice and not from setCurrentIndex, so loading a row does
    // not replace its stored margins with those of the format.
    connect(cboSpecialFormat, &QComboBox::activated, this, &VCH_ACCT_PageSetup::DesignPicked);
    QLineEdit* typed[] = {txtWidth, txtHeight, txtMargin[0], txtMargin[1], txtMargin[2], txtMargin[3],
                          txtTextRowAmount, txtOffsetLeft, txtOffsetTop};
    for (QLineEdit* box : typed) {
        // textEdited is not sent for setText, so only typing arrives here; DesignPicked, which
        // fills the margins from code, calls markChanged itself.
        connect(box, &QLineEdit::textEdited, this, [this] { markChanged(); });
        ui::SelectAllOnFocus(box);
    }
    // Push buttons in a QDialog are autoDefault, so Enter in a field would otherwise press one of
    // them as well as walk the chain below.
    ui::NoDefaultButtons(this);
    // Enter walks width → height → 上 → 下 → 左 → 右, and left offset → top offset.
    QLineEdit* chain[] = {txtWidth, txtHeight, txtMargin[0], txtMargin[1], txtMargin[2], txtMargin[3]};
    for (int i = 0; i + 1 < 6; ++i)
        connect(chain[i], &QLineEdit::returnPressed, chain[i + 1], [next = chain[i + 1]] { next->setFocus(); });
    connect(txtOffsetLeft, &QLineEdit::returnPressed, txtOffsetTop, [this] { txtOffsetTop->setFocus(); });
}

void VCH_ACCT_PageSetup::showEvent(QShowEvent* event)
{
    // mstrFlag is assigned after construction, so the row cannot be loaded in the constructor.
    // Showing the same window again keeps what is on the screen.
    if (!initialised_)
        Initialise();
    QDialog::showEvent(event);
}

void VCH_ACCT_PageSetup::Initialise()
{
    // Set first, so a failure further down does not start the loading again at the next show.
    initialised_ = true;
    // The order matters: LoadPageSetup looks up the stored format in the list filled here, and
    // ApplySpecialFormatState reads pbUseSpecialFormat and the loaded ticks. That last call is
    // needed because toggled stays silent when a box already has the loaded value. It also calls
    // markChanged, so unchanged_ is raised after it.
    FillSpecialFormats();
    EnableColumnWidths();
    LoadPageSetup();
    ApplySpecialFormatState();
    unchanged_ = true;
}

void VCH_ACCT_PageSetup::FillSpecialFormats()
{
    cboSpecialFormat->clear();
    QString sql;
    if (isVoucherStationery(mstrFlag))
        sql = QStringLiteral("SELECT [sFormatCode] FROM [va_PageSetup_Special] WHERE [sVoucherType]=%1");
    else if (isBookSetupKind(mstrFlag))
        sql = QStringLiteral("SELECT [FormatCode] FROM [ac_PageSetup_Special] WHERE [AccountType]=%1");
    if (!sql.isEmpty()) {
        auto rs = mdlDAO::OpenRecordset(sql.arg(mdlDAO::QuoteSql(mstrFlag)));
        for (; !rs->eof(); rs->moveNext())
            cboSpecialFormat->addItem(setupText(rs->field(0)));
    }
    pbUseSpecialFormat = cboSpecialFormat->count() > 0;
}

void VCH_ACCT_PageSetup::EnableColumnWidths()
{
    const bool book = isBookSetupKind(mstrFlag);
    fraColumnWidth->setEnabled(book);
    const int editable = editableWidths(mstrFlag);
    // Bit i belongs to box i. The shift binds tighter than &, so a mask of 0b11010 enables boxes
    // 1, 3 and 4.
    for (int i = 0; i < 7; ++i)
        txtColumnWidth[i]->setEnabled(book && (editable >> i & 1));
}

void VCH_ACCT_PageSetup::LoadPageSetup()
{
    // The setters below send toggled and valueChanged just as a click would; the flag spans the
    // whole fill.
    loading_ = true;
    const QString where = QStringLiteral(" WHERE [cType]=") + mdlDAO::QuoteSql(mstrFlag);
    // Rows come with the book; a kind that lacks one starts from its defaults.
    CPageSetup::EnsureRow(mstrFlag);
    // Taken before the row is read: a change landing between the two then leaves a digest older
    // than the values on screen, not one that matches values the user has not seen. SavePageSetup
    // hands it to SaveSetup.
    loaded_ = CPageSetup::StoredDigest(mstrFlag);
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [qp_va_PageSetup]") + where);
    auto f = [&](const QString& name) { return rs->field(name); };
    for (int i = 0; i < 3; ++i) {
        const QString p = QString::fromLatin1(kSetupFontPrefix[i]);
        const QString base = i == 2 ? QStringLiteral("TextFont") : p + QStringLiteral("Font");
        printing::StdFont font;
        font.Name = setupText(f(base + QStringLiteral("Name")));
        font.Size = vb::Val(f(base + QStringLiteral("Size")));
        font.Bold = setupFlag(f(base + QStringLiteral("Bold")));
        font.Italic = setupFlag(f(base + QStringLiteral("Italic")));
        font.Underline = setupFlag(f(base + QStringLiteral("Underline")));
        font.Strikethrough = setupFlag(f(base + QStringLiteral("Strikethrough")));
        fonts_[i] = font;
        colours_[i] = static_cast<int>(vb::Val(f(base + QStringLiteral("Color"))));
        showFont(i);
    }
    chkAutoShrink->setChecked(setupFlag(f(QStringLiteral("IsAutoShrinkTextFont"))));
    chkUseSpecialFormat->setChecked(setupFlag(f(QStringLiteral("byUseSpecialFormat"))));
    chkPrintTableLine->setChecked(setupFlag(f(QStringLiteral("byPrintTableLine"))));
    cboSpecialFormat->setCurrentIndex(cboSpecialFormat->findText(setupText(f(QStringLiteral("sSpecialFormat")))));
    txtOffsetLeft->setText(vb::CStr(vb::Val(f(QStringLiteral("iPrinterOffsetLeft")))));
    txtOffsetTop->setText(vb::CStr(vb::Val(f(QStringLiteral("iPrinterOffsetTop")))));
    // Selected before currentPrinter is fetched, because the stored paper, source and orientation
    // are then written straight into that printer's settings.
    mdlPPPublic::SelectPrinterByName(setupText(f(QStringLiteral("sDeviceName"))));
    printing::PrinterSettings& printer = printing::currentPrinter();
    const int size = static_cast<int>(vb::Val(f(QStringLiteral("PaperSize"))));
    if (size > 0)
        printer.paperSize = size;
    printer.paperSource = CPageSetup::StoredPaperSource(f(QStringLiteral("Spare1")));
    const int orientation = static_cast<int>(vb::Val(f(QStringLiteral("PaperOrientation"))));
    // 1 is portrait and 2 landscape; any other value leaves the printer as it is. The sizes are
    // swapped only when the direction really turns: 11906×16838 in portrait becomes 16838×11906
    // for a stored 2, while a printer already at 2 keeps its sizes. The comparison therefore has
    // to come before the new orientation is assigned.
    if (orientation == 1 || orientation == 2) {
        if (orientation != printer.orientation)
            std::swap(printer.widthTwips, printer.heightTwips);
        printer.orientation = orientation;
    }
    // Has to follow the loading of chkUseSpecialFormat, because that tick chooses how the size in
    // the title is rounded.
    showPrinter(true);
    chkUsePaperArea->setChecked(setupFlag(f(QStringLiteral("IsUsePaperAvailableArea"))));
    txtWidth->setText(vb::CStr(vb::Val(f(QStringLiteral("SpecificWidth")))));
    txtHeight->setText(vb::CStr(vb::Val(f(QStringLiteral("SpecificHeight")))));
    const char* marginColumns[4] = {"UpMargin", "DownMargin", "LeftMargin", "RightMargin"};
    for (int i = 0; i < 4; ++i)
        txtMargin[i]->setText(vb::CStr(vb::Val(f(QString::fromLatin1(marginColumns[i])))));
    const int rows = static_cast<int>(vb::Val(f(QStringLiteral("TextRowAmount"))));
    optTextRows->setChecked(true);
    // A stored -1 and the word 自动 are the same setting; SavePageSetup turns the word back into -1.
    txtTextRowAmount->setText(rows == -1 ? QStringLiteral("自动") : QString::number(rows));
    chkCutLine->setChecked(setupFlag(f(QStringLiteral("IsCutoutLine"))));
    chkAutoArrange->setChecked(setupFlag(f(QStringLiteral("IsAutoArrange"))));
    chkTotalPage->setChecked(setupFlag(f(QStringLiteral("IsPrintTotalPageNumber"))));
    for (int i = 0; i < 7; ++i) {
        const int w = static_cast<int>(vb::Val(f(QString::fromLatin1(kSetupWidths[i].column))));
        txtColumnWidth[i]->setValue(w == 0 ? kSetupWidths[i].whenEmpty : w);
    }
    txtTableLineWidth->setValue(std::clamp(static_cast<int>(vb::Val(f(QStringLiteral("TableLineWidth")))), 1, 9));
    chkColorPrinter->setChecked(setupFlag(f(QStringLiteral("byColorPrinter"))));
    chkOldStyle->setChecked(setupText(f(QStringLiteral("Spare5"))) == QStringLiteral("1"));
    loading_ = false;
}

// The current printer's width in whole mm. The check and the save round down, so their figure does
// not exceed the sheet; showPrinter rounds to the nearest while the special format is on. 12240
// twips are 215.9 mm: 215 rounded down, 216 to the nearest.
int VCH_ACCT_PageSetup::PrintableWidthMm(bool nearest)
{
    const double mm = printing::currentPrinter().widthTwips / kSetupTwipsPerMm;
    return static_cast<int>(nearest ? std::lround(mm) : std::floor(mm));
}

int VCH_ACCT_PageSetup::PrintableHeightMm(bool nearest)
{
    const double mm = printing::currentPrinter().heightTwips / kSetupTwipsPerMm;
    return static_cast<int>(nearest ? std::lround(mm) : std::floor(mm));
}

void VCH_ACCT_PageSetup::showPrinter(bool whileLoading)
{
    const printing::PrinterSettings& printer = printing::currentPrinter();
    lblPrinter->setText(QStringLiteral("使用打印机：") + printer.deviceName);
    lblPrinter->setToolTip(whileLoading ? printer.deviceName : lblPrinter->text());
    lblPaperSize->setText(QStringLiteral("纸张大小：") + QString::number(printer.paperSize));
    lblOrientation->setText(QStringLiteral("打印方向：") + (printer.orientation == 1 ? QStringLiteral("纵向") : QStringLiteral("横向")));
    // Settles the caption in steps: the name of the offered source whose key matches, else the
    // stored key itself, else 自动选择 when no key is stored.
    QString source = printer.paperSource.isEmpty() ? QStringLiteral("自动选择") : printer.paperSource;
    for (const printing::PaperSource& offered : printing::paperSources(printer.deviceName))
        if (offered.key == printer.paperSource)
            source = offered.name;
    lblPaperSource->setText(QStringLiteral("纸张来源：") + source);
    const bool nearest = chkUseSpecialFormat->isChecked();
    const QString size = QStringLiteral("%1×%2").arg(PrintableWidthMm(nearest)).arg(PrintableHeightMm(nearest));
    fraArea->setTitle(whileLoading ? QStringLiteral("可打印区域 ") + size : QStringLiteral("可打印区域(") + size + u')');
}

void VCH_ACCT_PageSetup::ApplySpecialFormatState()
{
    chkUseSpecialFormat->setEnabled(pbUseSpecialFormat);
    const bool on = chkUseSpecialFormat->isChecked();
    cboSpecialFormat->setEnabled(on);
    chkPrintTableLine->setEnabled(on);
    // This state is more than looks: CheckPageSetup tests the two offsets only while txtOffsetLeft
    // is enabled.
    txtOffsetLeft->setEnabled(on);
    txtOffsetTop->setEnabled(on);
    fraArea->setEnabled(!on);
    // Switching the special format on forces this tick, and it stays on when the format is
    // switched off again.
    if (on)
        chkUsePaperArea->setChecked(true);
    optTextRows->setEnabled(!on);
    txtTextRowAmount->setEnabled(!on);
    chkCutLine->setEnabled(!on);
    chkAutoArrange->setEnabled(!on);
    chkTotalPage->setEnabled(!on);
    // Called directly because setChecked sends no signal when the box was already ticked.
    ApplyPaperAreaState();
    markChanged();
}

void VCH_ACCT_PageSetup::ApplyPaperAreaState()
{
    // The user's own width and height can be edited only while the paper's area is not used.
    // Inside a disabled fraArea both boxes stay disabled whatever is set here, since Qt ties a
    // child to its parent's state.
    const bool own = !chkUsePaperArea->isChecked();
    txtWidth->setEnabled(own);
    txtHeight->setEnabled(own);
}

void VCH_ACCT_PageSetup::DesignPicked()
{
    if (cboSpecialFormat->count() == 0)
        return;
    const QString code = mdlDAO::QuoteSql(cboSpecialFormat->currentText());
    // Both queries return the margins in the order up, down, left, right, which is the index order
    // of txtMargin. If the format has no row, the boxes keep their values.
    const QString sql = isBookSetupKind(mstrFlag)
                            ? QStringLiteral("SELECT [MarginUp],[MarginDown],[MarginLeft],[MarginRight] FROM [ac_PageSetup_Special] WHERE [FormatCode]=%1")
                            : QStringLiteral("SELECT [iMarginUp],[iMarginDown],[iMarginLeft],[iMarginRight] FROM [va_PageSetup_Special] WHERE [sFormatCode]=%1");
    auto rs = mdlDAO::OpenRecordset(sql.arg(code));
    if (!rs->eof())
        for (int i = 0; i < 4; ++i)
            txtMargin[i]->setText(vb::CStr(vb::Val(rs->field(i))));
    markChanged();
}

void VCH_ACCT_PageSetup::showFont(int index)
{
    QFont font = printing::toQFont(fonts_[index]);
    font.setPointSizeF(std::clamp(fonts_[index].Size, 6.0, 22.0)); // the label shows the face, not the print size
    lblFontSetting[index]->setFont(font);
    // Red sits in the lowest byte, then green, then blue: 0x0080FF gives rgb(255,128,0).
    const int c = colours_[index];
    lblFontSetting[index]->setStyleSheet(
        QStringLiteral("color: rgb(%1,%2,%3)").arg(c & 0xFF).arg(c >> 8 & 0xFF).arg(c >> 16 & 0xFF));
}

void VCH_ACCT_PageSetup::ChooseFont(int index)
{
    markChanged();
    const auto chosen = dialogs::ChooseFont(printing::toQFont(fonts_[index]));
    if (!chosen)
        return;
    printing::StdFont& font = fonts_[index];
    font.Name = chosen->family().isEmpty() ? QStringLiteral("宋体") : chosen->family();
    // Sizes of 5 points and below become 8. This also covers a font sized in pixels, for which
    // pointSizeF returns -1.
    font.Size = chosen->pointSizeF() <= 5 ? 8 : chosen->pointSizeF();
    font.Bold = chosen->bold();
    font.Italic = chosen->italic();
    font.Underline = chosen->underline();
    font.Strikethrough = chosen->strikeOut();
    showFont(index);
}

void VCH_ACCT_PageSetup::SetupPrinter()
{
    basPrinter::ShowPrinterSetup(this);
    // Reads the current printer again after the setup window, so the labels and the size in the
    // title match what CheckPageSetup will measure against.
    showPrinter(false);
    markChanged();
}

// Returns true, meaning refused, so that CheckPageSetup can report and leave in one statement. The
// row count can be refused while the special format has its box disabled, so the focus moves only
// to an enabled field.
bool VCH_ACCT_PageSetup::refuse(const QString& message, QWidget* focus)
{
    mdlGlobal::ShowMsgBox(message, dialogs::vbExclamation, kSetupTitle);
    if (focus && focus->isEnabled())
        focus->setFocus();
    return true;
}

// Returns true when a setting is refused, after telling the user. It stops at the first problem,
// so several mistakes are reported one save at a time.
bool VCH_ACCT_PageSetup::CheckPageSetup()
{
    const int w = PrintableWidthMm(false), h = PrintableHeightMm(false);
    auto value = [](const QLineEdit* box) { return vb::Val(box->text()); };
    const double up = value(txtMargin[0]), down = value(txtMargin[1]), left = value(txtMargin[2]),
                 right = value(txtMargin[3]);
    if (chkUsePaperArea->isChecked()) {
        // More than 10 mm must remain between the margins. With a height of 297 and margins of 140
        // and 146 the rest is 11 and passes; with 140 and 147 it is 10 and is refused.
        if (h - up - down <= 10)
            return refuse(QStringLiteral("上、下边距设定超出范围！"), txtMargin[0]);
        if (w - left - right <= 10)
            return refuse(QStringLiteral("左、右边距设定超出范围！"), txtMargin[2]);
    } else {
        const double aw = value(txtWidth), ah = value(txtHeight);
        // The user's own size must first fit the printer's area and then leave the same room
        // inside the margins. An empty width reads as 0, passes here and is caught by the margin
        // test.
        if (aw > w)
            return refuse(QStringLiteral("指定宽度超出可用宽度！"), txtWidth);
        if (ah > h)
            return refuse(QStringLiteral("指定高度超出可用高度！"), txtHeight);
        if (ah - up - down <= 10)
            return refuse(QStringLiteral("上、下边界设定超出范围！"), txtMargin[0]);
        if (aw - left - right <= 10)
            return refuse(QStringLiteral("左、右边界设定超出范围！"), txtMargin[2]);
    }
    // "自动" is the store's own automatic row count and passes.
    if (txtTextRowAmount->text() != QStringLiteral("自动") && value(txtTextRowAmount) == 0)
        return refuse(QStringLiteral("请输入正文行数！"), txtTextRowAmount);
    // The pattern of these boxes lets an empty text or a lone point through, so the text is tested
    // as a number here. Both boxes are enabled and disabled together, so one condition serves for
    // the two.
    if (txtOffsetLeft->isEnabled()) {
        if (!vb::IsNumeric(txtOffsetLeft->text()))
            return refuse(QStringLiteral("请输入正确的左偏移数值！"), txtOffsetLeft);
        if (!vb::IsNumeric(txtOffsetTop->text()))
            return refuse(QStringLiteral("请输入正确的上偏移数值！"), txtOffsetTop);
    }
    return false;
}

// Expects CheckPageSetup to have passed, as the ranges are not tested again. The assignments are
// collected first and handed over in one call. False means that SaveSetup refused and its message
// has been shown; exceptions travel on to the button handlers.
bool VCH_ACCT_PageSetup::SavePageSetup()
{
    QStringList set;
    // arg with two strings fills both markers in one pass, so a %1 inside a value, such as a
    // printer name, is left alone.
    auto put = [&](const QString& column, const QVariant& v) {
        set << QStringLiteral("[%1]=%2").arg(column, mdlDAO::SqlLiteral(v));
    };
    for (int i = 0; i < 3; ++i) {
        const QString base = i == 2 ? QStringLiteral("TextFont") : QString::fromLatin1(kSetupFontPrefix[i]) + QStringLiteral("Font");
        const printing::StdFont& font = fonts_[i];
        put(base + QStringLiteral("Name"), font.Name);
        put(base + QStringLiteral("Size"), font.Size);
        put(base + QStringLiteral("Bold"), font.Bold ? -1 : 0);
        put(base + QStringLiteral("Italic"), font.Italic ? -1 : 0);
        put(base + QStringLiteral("Underline"), font.Underline ? -1 : 0);
        put(base + QStringLiteral("Strikethrough"), font.Strikethrough ? -1 : 0);
        put(base + QStringLiteral("Color"), colours_[i]);
    }
    auto bit = [](const QCheckBox* box) { return box->isChecked() ? 1 : 0; };
    put(QStringLiteral("IsAutoShrinkTextFont"), bit(chkAutoShrink));
    put(QStringLiteral("byUseSpecialFormat"), bit(chkUseSpecialFormat));
    put(QStringLiteral("sSpecialFormat"), cboSpecialFormat->currentText());
    put(QStringLiteral("byPrintTableLine"), bit(chkPrintTableLine));
    put(QStringLiteral("iPrinterOffsetLeft"), vb::Val(txtOffsetLeft->text()));
    put(QStringLiteral("iPrinterOffsetTop"), vb::Val(txtOffsetTop->text()));
    const printing::PrinterSettings& printer = printing::currentPrinter();
    put(QStringLiteral("sDeviceName"), printer.deviceName);
    put(QStringLiteral("PaperSize"), printer.paperSize);
    put(QStringLiteral("PaperOrientation"), printer.orientation);
    put(QStringLiteral("Spare1"), CPageSetup::PaperSourceToStore(printer.paperSource));
    put(QStringLiteral("PaperOriginalWidth"), printer.widthTwips);
    put(QStringLiteral("PaperOriginalHeight"), printer.heightTwips);
    // Derived from the same twips as the two columns above and rounded down, which makes them the
    // limits that CheckPageSetup used.
    put(QStringLiteral("PaperWidth"), PrintableWidthMm(false));
    put(QStringLiteral("PaperHeight"), PrintableHeightMm(false));
    put(QStringLiteral("IsUsePaperAvailableArea"), bit(chkUsePaperArea));
    put(QStringLiteral("SpecificWidth"), vb::Val(txtWidth->text()));
    put(QStringLiteral("SpecificHeight"), vb::Val(txtHeight->text()));
    const char* marginColumns[4] = {"UpMargin", "DownMargin", "LeftMargin", "RightMargin"};
    for (int i = 0; i < 4; ++i)
        put(QString::fromLatin1(marginColumns[i]), vb::Val(txtMargin[i]->text()));
    put(QStringLiteral("TextRowAmount"),
        txtTextRowAmount->text() == QStringLiteral("自动") ? -1.0 : vb::Val(txtTextRowAmount->text()));
    put(QStringLiteral("IsCutoutLine"), bit(chkCutLine));
    put(QStringLiteral("IsAutoArrange"), bit(chkAutoArrange));
    put(QStringLiteral("IsPrintTotalPageNumber"), bit(chkTotalPage));
    for (int i = 0; i < 7; ++i)
        put(QString::fromLatin1(kSetupWidths[i].column), txtColumnWidth[i]->value());
    put(QStringLiteral("TableLineWidth"), txtTableLineWidth->value());
    put(QStringLiteral("byColorPrinter"), bit(chkColorPrinter));
    put(QStringLiteral("Spare5"), chkOldStyle->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    const QString refusal = CPageSetup::SaveSetup(mstrFlag, set, loaded_);
    if (!refusal.isEmpty()) {
        dialogs::MsgBox(refusal, dialogs::vbExclamation, QStringLiteral("提示"));
        return false;
    }
    return true;
}

void VCH_ACCT_PageSetup::RestoreDefaultSetup()
{
    if (dialogs::MsgBox(QStringLiteral("你真的要恢复默认打印设置吗？"),
                        dialogs::vbYesNo | dialogs::vbQuestion | dialogs::vbDefaultButton2, kSetupTitle) == dialogs::vbYes) {
        try {
            mdlDAO::runInTransaction([this] { CPageSetup::RestoreDefaults(mstrFlag); });
        } catch (...) {
            mdlGlobal::ShowError();
        }
    }
    // Runs after a failed restore too, so the window shows what the row really holds. It also
    // renews loaded_, since the digest from the earlier load belongs to the row as it was before
    // the restore.
    LoadPageSetup();
}

// True lets the window close: nothing was changed, the user declined to save, or the save
// succeeded. A refused check or save returns false and keeps the window open with its entries.
bool VCH_ACCT_PageSetup::ConfirmSaveOnClose()
{
    if (unchanged_)
        return true;
    if (dialogs::MsgBox(QStringLiteral("设置已经发生变化，是否保存？"), dialogs::vbYesNo | dialogs::vbQuestion, kSetupTitle) !=
        dialogs::vbYes)
        return true;
    if (CheckPageSetup())
        return false;
    return SavePageSetup();
}

void mdlPPPublic::ShowPageSetupDialog(const QString& setupKind)
{
    VCH_ACCT_PageSetup form(QApplication::activeWindow());
    // Has to be set before ShowModal, because the first showEvent loads the row of this kind.
    form.mstrFlag = setupKind;
    dialogs::ShowModal(form);
}
