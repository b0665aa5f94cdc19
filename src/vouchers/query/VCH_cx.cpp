#include "vouchers/query/VCH_cx.h"
#include "vouchers/store/VoucherTables.h"

#include "core/CMouse.h"
#include "core/FormRegistry.h"
#include "core/UIPublic.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/WholeFigures.h"
#include "platform/vb/vb.h"
#include "vouchers/query/PUB_Note.h"
#include "vouchers/query/VCH_cx_Filter.h"
#include "vouchers/query/VCH_cx_Grid.h"
#include "vouchers/store/VoucherBatchAudit.h"
#include "vouchers/query/VoucherQueryPrint.h"

#include <QComboBox>
#include <algorithm>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(VCH_cx)

namespace {

const QString kQueryTitle = QStringLiteral("提示");

// Commands that only a single open month offers, by button caption or menu item name.
const QStringList kMonthWork = {QStringLiteral("新增"), QStringLiteral("审核"), QStringLiteral("删除"), QStringLiteral("剪切"),
                                QStringLiteral("xzpz"), QStringLiteral("shpz"), QStringLiteral("scpz"), QStringLiteral("jqpz"),
                                QStringLiteral("cpshpz"), QStringLiteral("cpxz")};
const QStringList kSingleMonth = {QStringLiteral("复制"), QStringLiteral("fzpz"), QStringLiteral("zlpzh"),
                                  QStringLiteral("chongxiao"), QStringLiteral("editwords")};

QVariant bookSetting(const QString& column) { return mdlDAO::GetScalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM qpls")); }

} // namespace

VCH_cx::VCH_cx(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("VCH_cx"));
    setWindowTitle(dialogs::defaultTitle() + QStringLiteral(" - 凭证查询"));
    UIPublic::SetFormIcon(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    list_ = new VoucherListModel(this);
    print_ = std::make_unique<VoucherQueryPrint>(*this, *list_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 4);
    buildMenus();
    layout->setMenuBar(menuBar_);
    buildToolbar();
    layout->addWidget(toolbar_);
    buildHeader();
    layout->addLayout(header_);
    grid_ = new VoucherListGrid(this);
    grid_->setObjectName(QStringLiteral("Grid1"));
    grid_->setModel(list_);
    connect(grid_, &VoucherListGrid::DblClick, this, [this] { WhenPressModifyCredenceKey(); });
    connect(grid_, &VoucherListGrid::KeyDown, this, [this](int& keyCode, int shift) { gridKeyDown(keyCode, shift); });
    layout->addWidget(grid_, 1);
    resize(1000, 620);
}

VCH_cx::~VCH_cx() = default;

QAction* VCH_cx::addItem(QMenu* menu, const QString& caption, const QString& name, std::function<void()> run)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    connect(item, &QAction::triggered, this, [run = std::move(run)] { run(); });
    items_.insert(name, item);
    return item;
}

QAction* VCH_cx::addButton(const QString& caption, const QString& tooltip, std::function<void()> run)
{
    QAction* button = toolbar_->addAction(caption);
    button->setToolTip(tooltip);
    button->setObjectName(QStringLiteral("Toolbar1_") + caption);
    connect(button, &QAction::triggered, this, [run = std::move(run)] { run(); });
    buttons_.insert(caption, button);
    return button;
}

void VCH_cx::buildMenus()
{
    menuBar_ = new QMenuBar(this);
    QMenu* file = menuBar_->addMenu(QStringLiteral("文件(&F)"));
    file->setObjectName(QStringLiteral("wj"));
    addItem(file, QStringLiteral("新增凭证(&A)"), QStringLiteral("xzpz"), [this] { WhenPressCreateCredenceKey(); });
    addItem(file, QStringLiteral("修改凭证(&M)"), QStringLiteral("xgpz"), [this] { WhenPressModifyCredenceKey(); });
    file->addSeparator();
    addItem(file, QStringLiteral("审核凭证(&C)"), QStringLiteral("shpz"), [this] { WhenPressCheckKey(); });
    addItem(file, QStringLiteral("成批审核凭证(&K)"), QStringLiteral("cpshpz"), [this] { cpshpz_Click(); });
    addItem(file, QStringLiteral("成批销章(&L)"), QStringLiteral("cpxz"), [this] { cpxz_Click(); });
    addItem(file, QStringLiteral("整理凭证号(&Z)"), QStringLiteral("zlpzh"), [this] { zlpzh_Click(); });
    addItem(file, QStringLiteral("修改凭证字(&G)"), QStringLiteral("editwords"), [this] { editwords_Click(); });
    file->addSeparator();
    addItem(file, QStringLiteral("打印设置(&S)"), QStringLiteral("dysz"), [this] { print_->PrinterSetup(); });
    addItem(file, QStringLiteral("打印凭证一览表(U)"), QStringLiteral("dyxsb"), [this] { print_->PrintList(); });
    addItem(file, QStringLiteral("打印凭证(&P)"), QStringLiteral("dypz"), [this] { PrintVouchers(false); });
    addItem(file, QStringLiteral("套打凭证"), QStringLiteral("mnuFilePrintSpecialFormat"), [this] { PrintVouchers(true); });
    file->addSeparator();
    addItem(file, QStringLiteral("关闭(&Q)"), QStringLiteral("tc"), [this] { reject(); });

    QMenu* edit = menuBar_->addMenu(QStringLiteral("编辑(&E)"));
    edit->setObjectName(QStringLiteral("bj"));
    addItem(edit, QStringLiteral("剪切凭证(&J)"), QStringLiteral("jqpz"), [this] { WhenPressCutCredenceKey(); });
    addItem(edit, QStringLiteral("复制凭证(&C)"), QStringLiteral("fzpz"), [this] { WhenPressCopyCredenceKey(); });
    addItem(edit, QStringLiteral("粘贴凭证(&Z)"), QStringLiteral("ztpz"), [this] { WhenPressPlasterCredenceKey(); });
    edit->addSeparator();
    addItem(edit, QStringLiteral("删除凭证(&D)"), QStringLiteral("scpz"), [this] { WhenPressDeleteCredenceKey(); });
    addItem(edit, QStringLiteral("冲销凭证(&E)"), QStringLiteral("chongxiao"), [this] { chongxiao_Click(); });

    QMenu* view = menuBar_->addMenu(QStringLiteral("查看(&V)"));
    view->setObjectName(QStringLiteral("ck"));
    addItem(view, QStringLiteral("页面设置(&Y)"), QStringLiteral("ymsz"), [this] { print_->PageSetup(); });
    addItem(view, QStringLiteral("表格字体(&G)"), QStringLiteral("bgzt"), [this] {
        if (const auto font = print_->ChooseGridFont())
            grid_->setListFont(*font, print_->MinRowTwips() / 15);
    });
    addItem(view, QStringLiteral("标题设置(&B)"), QStringLiteral("btsz"), [this] { print_->ChooseTitleFont(); });
    view->addSeparator();
    addItem(view, QStringLiteral("刷新凭证(&R)"), QStringLiteral("sxpz"), [this] { WhenPressRefreshKey(); });
    addItem(view, QStringLiteral("查找凭证(&F)"), QStringLiteral("czpz"), [this] { WhenPressFindKey(); });

    QMenu* help = menuBar_->addMenu(QStringLiteral("帮助(&H)"));
    help->setObjectName(QStringLiteral("bz"));
    addItem(help, QStringLiteral("帮助主题(&H)"), QStringLiteral("bzzt"), [] { mdlGlobal::OpenHelp(); });
    addItem(help, QStringLiteral("关于Corvane(&A)"), QStringLiteral("gyqp"),
            [this] { FormRegistry::ShowByName(QStringLiteral("SYS_About"), this); });
}

void VCH_cx::buildToolbar()
{
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolbar_->addSeparator();
    addButton(QStringLiteral("输出"), QStringLiteral("打印凭证一览表"), [this] { print_->PrintList(); });
    addButton(QStringLiteral("打印"), QStringLiteral("打印凭证"), [this] { PrintVouchers(false); });
    toolbar_->addSeparator();
    addButton(QStringLiteral("剪切"), QStringLiteral("剪切凭证"), [this] { WhenPressCutCredenceKey(); });
    addButton(QStringLiteral("复制"), QStringLiteral("复制凭证"), [this] { WhenPressCopyCredenceKey(); });
    addButton(QStringLiteral("粘贴"), QStringLiteral("粘贴凭证"), [this] { WhenPressPlasterCredenceKey(); });
    toolbar_->addSeparator();
    addButton(QStringLiteral("查找"), QStringLiteral("查找凭证"), [this] { WhenPressFindKey(); });
    addButton(QStringLiteral("新增"), QStringLiteral("新增凭证"), [this] { WhenPressCreateCredenceKey(); });
    addButton(QStringLiteral("删除"), QStringLiteral("删除凭证"), [this] { WhenPressDeleteCredenceKey(); });
    toolbar_->addSeparator();
    addButton(QStringLiteral("修改"), QStringLiteral("修改凭证"), [this] { WhenPressModifyCredenceKey(); });
    addButton(QStringLiteral("审核"), QStringLiteral("审核凭证"), [this] { WhenPressCheckKey(); });
    addButton(QStringLiteral("刷新"), QStringLiteral("刷新"), [this] { WhenPressRefreshKey(); });
    toolbar_->addSeparator();
    addButton(QStringLiteral("导出"), QStringLiteral("导出"), [this] {
        ControlCombo = true;
        ExportList();
    });
    toolbar_->addSeparator();
    addButton(QStringLiteral("关闭"), QStringLiteral("关闭"), [this] { reject(); });
}

void VCH_cx::buildHeader()
{
    label1_ = new QLabel(QStringLiteral("会计凭证一览表"), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    QFont title(QStringLiteral("宋体"));
    title.setPointSizeF(21.75);
    title.setBold(true);
    label1_->setFont(title);
    label2_ = new QLabel(QStringLiteral("凭证张数："), this);
    label2_->setObjectName(QStringLiteral("Label2"));
    lab0_ = new QLabel(QStringLiteral("注意：您正在处理明年的业务！"), this);
    lab0_->setObjectName(QStringLiteral("lab0"));
    lab0_->setStyleSheet(QStringLiteral("color: #ff0000;"));
    lab0_->hide();
    auto* labYear = new QLabel(QStringLiteral("会计年度："), this);
    labYear->setObjectName(QStringLiteral("labYear"));
    auto* labKjqj = new QLabel(QStringLiteral("会计期间："), this);
    labKjqj->setObjectName(QStringLiteral("LabKjqj"));
    combo2_ = new QComboBox(this);
    combo2_->setObjectName(QStringLiteral("Combo2"));
    combo2_->setMinimumWidth(110);
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setMinimumWidth(110);
    combo1_->addItem(QStringLiteral(" 全部"));
    for (int m = 1; m <= 12; ++m)
        combo1_->addItem(QStringLiteral("  %1月").arg(m));
    combo1_->setMaxVisibleItems(13);
    connect(combo1_, &QComboBox::activated, this, [this] { MonthChosen(); });
    connect(combo2_, &QComboBox::activated, this, [this] { YearChosen(); });

    header_ = new QGridLayout;
    header_->addWidget(label1_, 0, 0, 2, 1, Qt::AlignLeft | Qt::AlignVCenter);
    header_->addWidget(lab0_, 0, 1, Qt::AlignCenter);
    header_->setColumnStretch(1, 1);
    header_->addWidget(labYear, 0, 3, Qt::AlignRight);
    header_->addWidget(combo2_, 0, 4);
    header_->addWidget(label2_, 1, 2, Qt::AlignRight);
    header_->addWidget(labKjqj, 1, 3, Qt::AlignRight);
    header_->addWidget(combo1_, 1, 4);
    header_->setHorizontalSpacing(12);
}

// The first show is the window's first activation: it keeps the list just loaded and lets the
// combos work from then on.
void VCH_cx::showEvent(QShowEvent* event)
{
    if (!loaded_) {
        Load();
        Activate();
    }
    QDialog::showEvent(event);
}

void VCH_cx::Load()
{
    loaded_ = true;
    CMouse mouse;
    mouse.SetPointer(vbHourglass);
    mdlGlobal::FixSystemFonts(this);
    try {
        combo2_->setEnabled(mdlGlobal::IsDecemberPeriod());
        print_->ApplyReportRow();
        const QString year = vb::CStr(vb::Nz(bookSetting(QStringLiteral("ij")), QString()));
        const int month = int(vb::Val(bookSetting(QStringLiteral("ue"))));
        Month = QString::number(month);
        ControlCombo = true;
        combo1_->setCurrentIndex(std::clamp(month, 0, 12));
        combo2_->clear();
        combo2_->addItem(year + QStringLiteral("年"));
        combo2_->addItem(QString::number(int(vb::Val(year)) + 1) + QStringLiteral("年"));
        combo2_->setCurrentIndex(0);
        ConnectData(Month);
        initFormat();
        CountCredencePiece();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    setPasteEnabled(false);
    CheckPopedom();
    if (IsMonthClosed(Month))
        enableCommands(kMonthWork, false);
    refuseNewOutsideEntryMonth();
    ControlCombo = true;
}

// A new voucher of the current year goes into the book's current month whatever the list shows, so
// 新增 is offered only while the list shows that month (the next year's form takes the month shown).
void VCH_cx::refuseNewOutsideEntryMonth()
{
    if (IsNextYear())
        return;
    try {
        if (int(vb::Val(Month)) != int(vb::Val(bookSetting(QStringLiteral("ue")))))
            enableCommands({QStringLiteral("新增"), QStringLiteral("xzpz")}, false);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

bool VCH_cx::IsNextYear() const { return combo2_->currentIndex() == 1; }

QString VCH_cx::TableName() const { return VoucherTables::TableOfYear(IsNextYear() ? 1 : 0); }

void VCH_cx::ConnectData(const QString& month)
{
    const QString dated = combo2_->currentText() + QStringLiteral("01月01日");
    SelectedYear = vb::IsDate(dated) ? QString::number(vb::CDate(dated).toDateTime().date().year()) : QString();
    try {
        list_->Load(VoucherListModel::MonthStatement(TableName(), int(vb::Val(month))));
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    applyListFont();
    widenFigureColumns();
    // any reload drops a pending copy or cut
    clipboard_.Clear();
    setPasteEnabled(false);
}

void VCH_cx::applyListFont() { grid_->setListFont(print_->ListFont(), print_->MinRowTwips() / 15); }

// A column of figures (as its first rows show) is as wide as its widest figure.
void VCH_cx::widenFigureColumns()
{
    for (int c = 0; c < list_->columnCount(); ++c)
        for (int r = 0; r < std::min(list_->rowCount(), 200); ++r)
            if (ui::IsFigureText(list_->index(r, c).data().toString().trimmed())) {
                ui::WidenToContents(grid_, c);
                break;
            }
}

void VCH_cx::initFormat()
{
    const int standard = QFontMetrics(font()).horizontalAdvance(QStringLiteral("标标标标标")) * 15;
    const QList<int> widths = {standard, 1200, 700, 700, 2000, 1300, 2500, 950, 700, 700, 1500, 1800, 1800};
    for (int c = 0; c < widths.size(); ++c)
        grid_->setColumnWidth(c, widths[c] / 15);
    grid_->setFixedCols(4);
    print_->setLayout(widths);
    widenFigureColumns();
}

void VCH_cx::CountCredencePiece()
{
    Month = QString::number(std::max(combo1_->currentIndex(), 0));
    int count = 0;
    try {
        count = VoucherQueryOps::CountCredencePiece(View());
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    VoucherCount = QString::number(count);
    label2_->setText(QStringLiteral("凭证张数：") + VoucherCount);
}

void VCH_cx::enableCommands(const QStringList& captionsAndItems, bool enabled)
{
    for (const QString& name : captionsAndItems) {
        if (QAction* b = buttons_.value(name))
            b->setEnabled(enabled);
        if (QAction* item = items_.value(name))
            item->setEnabled(enabled);
    }
}

void VCH_cx::setPasteEnabled(bool enabled) { enableCommands({QStringLiteral("粘贴"), QStringLiteral("ztpz")}, enabled); }

void VCH_cx::MonthChosen()
{
    if (ControlCombo)
        return;
    Month = QString::number(combo1_->currentIndex());
    CountCredencePiece();
    ConnectData(Month);
    enableCommands(kMonthWork, true);
    CheckPopedom();
    if (Month != QStringLiteral("0")) {
        if (IsMonthClosed(Month))
            enableCommands(kMonthWork, false);
        refuseNewOutsideEntryMonth();
        enableCommands(kSingleMonth, true);
    } else {
        enableCommands(kMonthWork + kSingleMonth, false);
    }
}

void VCH_cx::selectMonthQuietly(int month)
{
    ControlCombo = true;
    combo1_->setCurrentIndex(std::clamp(month, 1, 12));
    ControlCombo = false;
}

void VCH_cx::YearChosen()
{
    if (ControlCombo)
        return;
    try {
        if (IsNextYear()) {
            const int next = int(vb::Val(bookSetting(QStringLiteral("ttimmee"))));
            selectMonthQuietly(next > 0 ? next : 1);
        } else {
            selectMonthQuietly(int(vb::Val(bookSetting(QStringLiteral("ue")))));
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    MonthChosen();
    lab0_->setVisible(IsNextYear());
}

void VCH_cx::Activate()
{
    CMouse mouse;
    mouse.SetPointer(vbHourglass);
    const int row = grid_->CurrentRow();
    if (row >= 0) {
        savedRow_ = row;
        savedCol_ = grid_->currentIndex().column();
    }
    if (!ControlCombo)
        reloadList();
    ControlCombo = false;
    if (row >= 0 && savedRow_ < list_->rowCount())
        grid_->setCurrentIndex(list_->index(savedRow_, savedCol_));
}

void VCH_cx::WhenPressRefreshKey()
{
    QString text = combo1_->currentText().remove(u' ');
    text.chop(1);
    ConnectData(QString::number(int(vb::Val(text))));
    CountCredencePiece();
}

void VCH_cx::WhenPressFindKey()
{
    mdlGlobal::WriteLog(QStringLiteral("凭证查找，开始"));
    VCH_cx_Filter find(this);
    find.strCallerName = QStringLiteral("Voucher");
    const int answer = dialogs::ShowModal(find);
    mdlGlobal::WriteLog(QStringLiteral("凭证查找，结束"));
    ControlCombo = true;
    strCondition = answer == QDialog::Accepted ? find.FoundCondition() : QString();
    if (!strCondition.isEmpty()) {
        try {
            list_->Load(VoucherListModel::FoundStatement(TableName(), strCondition));
            widenFigureColumns();
            label2_->setText(QStringLiteral("凭证张数：") + QString::number(list_->LineCount() > 0 ? list_->DistinctVouchers() : 0));
            CountSum();
        } catch (const std::exception& error) {
            mdlGlobal::ShowError(error);
        }
    }
    // The window is active again once the find dialog closes: that keeps the found lines.
    Activate();
}

void VCH_cx::CountSum() { list_->AppendTotals(); }

void VCH_cx::CheckPopedom()
{
    const QList<QPair<QString, QStringList>> rights = {
        {QStringLiteral("x0"), {QStringLiteral("新增"), QStringLiteral("xzpz")}},
        {QStringLiteral("x1"), {QStringLiteral("修改"), QStringLiteral("xgpz")}},
        {QStringLiteral("x2"), {QStringLiteral("删除"), QStringLiteral("剪切"), QStringLiteral("scpz"), QStringLiteral("jqpz")}},
        {QStringLiteral("x3"), {QStringLiteral("审核"), QStringLiteral("shpz"), QStringLiteral("cpshpz"), QStringLiteral("cpxz")}},
        {QStringLiteral("x4"), {QStringLiteral("输出"), QStringLiteral("打印"), QStringLiteral("dyxsb"), QStringLiteral("dypz")}},
    };
    try {
        for (const auto& [right, commands] : rights)
            if (!mdlGlobal::HasRight(right))
                enableCommands(commands, false);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

bool VCH_cx::IsMonthClosed(const QString& month) const
{
    try {
        return VoucherQueryOps::IsMonthClosed(View(), int(vb::Val(month)));
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
}

int VCH_cx::CurrentRow() const
{
    const int row = grid_->CurrentRow();
    return row >= 0 && row < list_->LineCount() ? row : -1;
}

QString VCH_cx::SelectedWord() const { return list_->Text(CurrentRow(), VoucherListModel::ColWord); }
QString VCH_cx::SelectedNumber() const { return list_->Text(CurrentRow(), VoucherListModel::ColNumber); }
QString VCH_cx::SelectedDate() const { return list_->Text(CurrentRow(), VoucherListModel::ColDate); }

void VCH_cx::gridKeyDown(int& keyCode, int shift)
{
    Q_UNUSED(shift)
    if (keyCode == 46) {
        if (buttons_.value(QStringLiteral("删除"))->isEnabled())
            WhenPressDeleteCredenceKey();
        keyCode = 0;
    } else if (keyCode == 13) {
        WhenPressModifyCredenceKey();
        keyCode = 0;
    }
}

void VCH_cx::inFront(const std::function<void()>& show)
{
    show();
    Activate();
}

void VCH_cx::PrintVouchers(bool specialFormat)
{
    inFront([this, specialFormat] {
        FormRegistry::ShowByName(QStringLiteral("VCH_dy"), this, {{QStringLiteral("pbUseSpecialFormat"), specialFormat}});
    });
}

void VCH_cx::cpshpz_Click()
{
    mdlGlobal::WriteLog(QStringLiteral("成批审核凭证，开始"));
    const bool report = dialogs::MsgBox(QStringLiteral("是否查看成批审核报告？"), dialogs::vbQuestion | dialogs::vbYesNo, kQueryTitle) == dialogs::vbYes;
    if (report) {
        ControlCombo = true;
        inFront([this] {
            FormRegistry::ShowByName(QStringLiteral("PUB_Note"), this,
                                     {{QStringLiteral("BgType"), QStringLiteral("成批审核报告")}, {QStringLiteral("Vmonth"), Month}});
        });
    } else {
        try {
            VoucherBatchAudit::AuditMonth(int(vb::Val(Month)), mdlGlobal::gstrUserName, IsNextYear());
        } catch (const std::exception& error) {
            mdlGlobal::ShowError(error);
        }
        WhenPressRefreshKey();
    }
    mdlGlobal::WriteLog(QStringLiteral("成批审核凭证，结束"));
}

void VCH_cx::cpxz_Click()
{
    mdlGlobal::WriteLog(QStringLiteral("成批销章凭证，开始"));
    const bool report = dialogs::MsgBox(QStringLiteral("是否查看成批销章报告？"), dialogs::vbQuestion | dialogs::vbYesNo, kQueryTitle) == dialogs::vbYes;
    if (report) {
        ControlCombo = true;
        inFront([this] {
            FormRegistry::ShowByName(QStringLiteral("PUB_Note"), this,
                                     {{QStringLiteral("BgType"), QStringLiteral("成批销章报告")}, {QStringLiteral("Vmonth"), Month}});
        });
    } else {
        try {
            VoucherBatchAudit::UnsignMonth(int(vb::Val(Month)), IsNextYear());
        } catch (const std::exception& error) {
            mdlGlobal::ShowError(error);
        }
        WhenPressRefreshKey();
    }
    mdlGlobal::WriteLog(QStringLiteral("成批销章凭证，结束"));
}
