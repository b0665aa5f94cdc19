/*
 * Shows one report at a time in a grid and runs the commands around it. The opener sets the report
 * code, the first showing calls Load(), and that sets the controls for the code, lets the builder
 * registered under it fill the grid and fits the columns. A refresh or a font change can run the
 * same builder again, so a builder has to cope with a grid that is already filled. Printing and
 * the page check read the settings row that GridReportSettings::called() gives at that moment, not
 * one kept by the window. Payroll sheets, codes 20 and 21, take their own way through export,
 * refresh and fonts.
 */
#include "reports/PUB_Report.h"

#include "core/CMouse.h"
#include "core/FormRegistry.h"
#include "core/Pictures.h"
#include "core/UIPublic.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/print/Printers.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/vb.h"
#include "print/basPrinter.h"
#include "reports/CGridPageSetup.h"
#include "reports/GridExportTable.h"
#include "reports/engine/GridPageFit.h"
#include "reports/GridPrintJob.h"
#include "reports/engine/GridReportSettings.h"
#include "reports/PrintGrids.h"
#include "reports/builders/AssetList.h"
#include "reports/GridOnScreen.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

CORVANE_REGISTER_FORM(PUB_Report)

QString PUB_Report::strGDZCkjqj;

namespace {

// The map lives inside the function so that it exists at the first registration, even when that
// runs during the static initialisation of another source file.
std::map<int, PUB_Report::Builder>& builders()
{
    static std::map<int, PUB_Report::Builder> all;
    return all;
}

const QString kTitle = QStringLiteral("Corvane财务软件");

// Sets the members before the window is shown and returns after it is closed. The result tells
// only whether the window exists, not how the user left it.
bool openNamed(const QString& name, QWidget* owner, const QVariantMap& members = {})
{
    std::unique_ptr<QDialog> window = FormRegistry::Create(name, owner);
    if (!window) {
        dialogs::MsgBox(QStringLiteral("此功能尚未提供。"), dialogs::vbInformation, kTitle);
        return false;
    }
    FormRegistry::SetMembers(*window, members);
    dialogs::ShowModal(*window);
    return true;
}

bool printerInstalled()
{
    if (basPrinter::CountPrinters(0) > 0)
        return true;
    dialogs::MsgBox(QStringLiteral("没有检测到可用打印机，请先安装打印机！"), dialogs::vbOKOnly, kTitle);
    return false;
}

} // namespace

// A second registration of a code replaces the first.
void PUB_Report::RegisterBuilder(int code, Builder builder) { builders()[code] = std::move(builder); }
bool PUB_Report::HasBuilder(int code) { return builders().count(code) > 0; }

// Builds the controls only; the report code is still -1 here, so whatever depends on it has to
// wait for Load().
PUB_Report::PUB_Report(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("PUB_Report"));
    setWindowTitle(QStringLiteral("报表打印"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* menu = new QMenuBar(this);
    layout->setMenuBar(menu);
    toolbar_ = new QToolBar(this);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(toolbar_);
    auto* band = new QFrame(this); // Image1, the band under the toolbar
    band->setFrameShape(QFrame::HLine);
    band->setFrameShadow(QFrame::Sunken);
    layout->addWidget(band);

    auto* heading = new QHBoxLayout;
    heading->setContentsMargins(8, 4, 8, 4);
    label1_ = new QLabel(QStringLiteral("固定资产变动情况表"), this);
    QFont big = label1_->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    label1_->setFont(big);
    heading->addWidget(label1_);
    heading->addStretch();
    check1_ = new QCheckBox(QStringLiteral("折旧汇总"), this);
    check1_->hide();
    heading->addWidget(check1_);
    labkjqj_ = new QLabel(QStringLiteral("会计期间："), this);
    heading->addWidget(labkjqj_);
    cmbkjqj_ = new QComboBox(this);
    for (int month = 1; month <= 12; ++month)
        cmbkjqj_->addItem(QString::number(month));
    heading->addWidget(cmbkjqj_);
    layout->addLayout(heading);

    flexs_ = new ui::FlexGrid(this);
    layout->addWidget(flexs_, 1);
    link_ = std::make_unique<reports::GridLink>(QString(), *flexs_);

    buildMenus();
    buildToolbar();
    mdlGlobal::FixSystemFonts(this);
    UIPublic::SetFormIcon(this);
    resize(800, 560);
}

PUB_Report::~PUB_Report() = default;

void PUB_Report::showEvent(QShowEvent* event)
{
    // The opener sets the report code after creating the window, so the report is built on showing.
    if (!loaded_) {
        // Set before Load(), so that showing the window again, or an event arriving during the
        // load, does not build the report twice.
        loaded_ = true;
        Load();
    }
    QDialog::showEvent(event);
}

void PUB_Report::buildMenus()
{
    auto* bar = qobject_cast<QMenuBar*>(layout()->menuBar());
    QMenu* file = bar->addMenu(QStringLiteral("文件(&F)"));
    file->addAction(QStringLiteral("打印(&P)"), this, [this] { Print(); });
    file->addAction(QStringLiteral("打印预览(&V)"), this, [this] { PrintPreview(); });
    file->addAction(QStringLiteral("打印设置(&R)"), this, [this] { PrinterSetup(); });
    file->addSeparator();
    file->addAction(QStringLiteral("关闭(&C)"), this, &QDialog::close);
    file->addAction(QStringLiteral("退出(&X)")); // no action, as in the original
    QMenu* view = bar->addMenu(QStringLiteral("查看(&V)"));
    flitrate_ = view->addAction(QStringLiteral("过滤(&F)"), this, [this] { Filter(); });
    refurbish_ = view->addAction(QStringLiteral("刷新(&R)"), this, [this] { Refresh(); });
    refurbish_->setShortcut(Qt::Key_F9);
    pageSeparator_ = view->addSeparator();
    view->addAction(QStringLiteral("页面设置(&G)..."), this, [this] { PageSetup(); });
    view->addAction(QStringLiteral("标题字体(&T)..."), this, [this] { ChooseTitleFont(); });
    view->addAction(QStringLiteral("表格字体(&F)..."), this, [this] { ChooseGridFont(); });
    QMenu* help = bar->addMenu(QStringLiteral("帮助(&H)"));
    QAction* contents = help->addAction(Pictures::Icon(QStringLiteral("help-contents")),
                                        QStringLiteral("帮助目录(&A)"), this, [] { mdlGlobal::OpenHelp(); });
    contents->setShortcut(Qt::Key_F1);
    help->addAction(QStringLiteral("关于Corvane(&C)"), this, [this] { openNamed(QStringLiteral("SYS_About"), this); });
}

void PUB_Report::buildToolbar()
{
    // Each button goes into buttons_ in the order it is made, and the separators are put there
    // too, because toolbarButton() counts both: 4 is 过滤, 5 is 查找, 6 is 导出. Adding or moving one
    // changes the positions that Load() and Filter() use.
    const auto button = [this](const QString& caption, const QString& tip, auto slot) {
        QAction* a = toolbar_->addAction(caption, this, slot);
        a->setToolTip(tip);
        buttons_ << a;
    };
    button(QStringLiteral("预览"), QStringLiteral("打印预览"), [this] { PrintPreview(); });
    button(QStringLiteral("打印"), QStringLiteral("打印"), [this] { Print(); });
    buttons_ << toolbar_->addSeparator();
    button(QStringLiteral("过滤"), QStringLiteral("过滤"), [this] { Filter(); });
    button(QStringLiteral("查找"), QStringLiteral("查找"), [this] { AssetReports::QueryAssetList(*this); });
    button(QStringLiteral("导出"), QStringLiteral("数据输出"), [this] { Export(); });
    buttons_ << toolbar_->addSeparator();
    button(QStringLiteral("关闭"), QStringLiteral("退出"), [this] { close(); });
    // The payroll reports' own buttons, hidden until those reports show them.
    cmdExport_ = toolbar_->addAction(QStringLiteral("E"), this, [this] { Export(); });
    cmdExport_->setToolTip(QStringLiteral("数据导出"));
    cmdFlipSwitch_ = toolbar_->addAction(QStringLiteral("?"));
    cmdFlip_[0] = toolbar_->addAction(QStringLiteral("<"));
    cmdFlip_[0]->setToolTip(QStringLiteral("前一部门"));
    cmdFlip_[1] = toolbar_->addAction(QStringLiteral(">"));
    cmdFlip_[1]->setToolTip(QStringLiteral("后一部门"));
    for (QAction* a : {cmdExport_, cmdFlipSwitch_, cmdFlip_[0], cmdFlip_[1]})
        a->setVisible(false);
}

// Position 1 is index 0; a position outside the list gives a null pointer.
QAction* PUB_Report::toolbarButton(int position) const { return buttons_.value(position - 1); }

QString PUB_Report::reportTitle() const { return label1_->text(); }

void PUB_Report::setReportTitle(const QString& title)
{
    label1_->setText(title);
    setWindowTitle(title);
}

void PUB_Report::applySettingsFont()
{
    // Without a called settings row the grid keeps the font it has and takes the minimum row
    // height of default settings.
    const auto settings = reports::GridReportSettings::called();
    if (settings)
        reports::applyBodyFont(*flexs_, settings->body);
    flexs_->setRowHeightMin(settings ? settings->minRowHeightTwips()
                                     : reports::GridReportSettings{}.minRowHeightTwips());
}

void PUB_Report::Load()
{
    CMouse mouse;
    mouse.SetPointer(vbHourglass);
    applySettingsFont();
    // Rows, fixed columns and merging go back to a plain state, so a builder has to set whichever
    // of them it needs.
    flexs_->setRows(0);
    flexs_->setFixedCols(0);
    flexs_->setMergeCells(ui::FlexGrid::flexMergeNever);
    toolbarButton(5)->setVisible(false);

    const int code = transdata_;
    // Codes 0 to 8 work on an accounting period and show its box. Only code 0 keeps the query
    // condition and the find button; codes 1 to 8 drop a condition left by the opener.
    if (code >= 0 && code <= 8) {
        labkjqj_->setText(QStringLiteral("会计期间："));
        cmbkjqj_->setEnabled(true);
        if (code == 0)
            toolbarButton(5)->setVisible(true);
        else
            strPVQGdzcSql.clear();
        check1_->setVisible(code == 8);
        // The box starts on the book's current month: "03" gives 3 and index 2, while an empty
        // month counts as 0 and is raised to 1, index 0.
        const int month = int(vb::Val(reports::readBookHeader().month));
        cmbkjqj_->setCurrentIndex(std::clamp(month, 1, 12) - 1);
    } else {
        labkjqj_->hide();
        cmbkjqj_->hide();
    }
    if (code == 10)
        toolbarButton(6)->setVisible(true);
    if (code >= 30 && code <= 32)
        toolbarButton(4)->setVisible(false);
    if (isPayroll()) {
        toolbarButton(4)->setVisible(false);
        toolbarButton(6)->setVisible(false);
        flitrate_->setVisible(false);
        refurbish_->setVisible(false);
        refurbish_->setEnabled(false);
        pageSeparator_->setVisible(false);
        cmdExport_->setVisible(true);
    }
    // The builder runs after the controls are set, so it can still change them, and the widths
    // come last because they are measured from the texts it filled in.
    runBuilder();
    DefineCellWidth();
}

void PUB_Report::runBuilder()
{
    const auto found = builders().find(transdata_);
    // A code without a builder leaves the grid as it is.
    if (found != builders().end())
        found->second(*this);
}

// The margin is added each time the width grows, so the order counts: 500, 550 and 700 give 600,
// stay at 600, then give 800, whereas 500 and 550 alone end at 600 with only 50 to spare.
int PUB_Report::fittedColumnWidth(const QStringList& texts, const std::function<int(const QString&)>& measure)
{
    int width = 0;
    for (const QString& text : texts) {
        const int w = measure(text.trimmed());
        if (w > width)
            width = w + 100;
    }
    return width;
}

void PUB_Report::DefineCellWidth()
{
    applySettingsFont();
    // Measured in the grid font's name and size, not its style, as the original's measuring box did.
    const printing::StdFont measureFont{flexs_->font().family(), flexs_->font().pointSizeF()};
    // An empty text counts as 0 without being measured, so a column with no text at all gets width
    // 0.
    const auto measure = [&measureFont](const QString& text) {
        return text.isEmpty() ? 0 : printing::textWidthTwips(measureFont, text);
    };
    for (int c = 0; c < flexs_->Cols(); ++c) {
        QStringList texts;
        for (int r = 0; r < flexs_->Rows(); ++r)
            texts << flexs_->TextMatrix(r, c);
        flexs_->setColWidth(c, fittedColumnWidth(texts, measure));
    }
}

void PUB_Report::Refresh()
{
    if (isPayroll())
        return; // the payroll sheets have no refresh (F9 is off with the menu item)
    runBuilder();
    DefineCellWidth();
    update();
}

void PUB_Report::Filter()
{
    // Codes from 20 up have no filter and lose the button. Below that, codes under 9 open one
    // filter window and 9 to 19 the other.
    if (transdata_ >= 20) {
        toolbarButton(4)->setVisible(false);
        return;
    }
    toolbarButton(4)->setVisible(true);
    openNamed(transdata_ < 9 ? QStringLiteral("PUB_Report_Flag") : QStringLiteral("PUB_Report_Filter"), this);
}

void PUB_Report::ChooseGridFont()
{
    try {
        const auto settings = reports::GridReportSettings::called();
        const auto chosen = GridPageSetup::ChooseAndStore(settings ? settings->name : QString(), false, flexs_->font());
        if (!chosen)
            return;
        flexs_->setFont(*chosen);
    } catch (const std::exception& error) {
        // The font action ends without a message, as the original's did; the log keeps why.
        mdlGlobal::LogError(mdlGlobal::DescribeError(error));
        return;
    }
    // A report that can lay out its grid again does so through fontRefill, which spares the full
    // build; all others are built anew.
    if (fontRefill)
        fontRefill();
    else
        runBuilder();
    // Only payroll sheets are fitted here; elsewhere the widths are those that the builder or
    // fontRefill leaves.
    if (isPayroll())
        DefineCellWidth();
    update();
}

void PUB_Report::ChooseTitleFont()
{
    try {
        const auto settings = reports::GridReportSettings::called();
        GridPageSetup::ChooseAndStore(settings ? settings->name : QString(), true, QFont());
    } catch (const std::exception& error) {
        mdlGlobal::LogError(mdlGlobal::DescribeError(error));
    }
}

QString PUB_Report::payrollFieldList() const
{
    // The captions come from row 0 alone, so A and B give "[A], [B]"; a grid without columns gives
    // an empty text.
    QStringList fields;
    for (int c = 0; c < flexs_->Cols(); ++c)
        fields << u'[' + flexs_->TextMatrix(0, c) + u']';
    return fields.join(QStringLiteral(", "));
}

// The department on screen in a department-paged sheet ("ALL DEPT." while all are shown); nothing
// while the switch is hidden (one department) and without paging.
QString PUB_Report::payrollDeptName() const
{
    if (!mdlGlobal::gblnPayDeptPaging || !cmdFlipSwitch_->isVisible())
        return {};
    // The switch reads "S" while a single department is shown; an index outside the list gives an
    // empty name.
    if (cmdFlipSwitch_->text() == QStringLiteral("S"))
        return payrollDepartments.value(payrollDeptIndex);
    return QStringLiteral("ALL DEPT.");
}

// Payroll hands its own window the report name, the department and the fields and copies nothing
// here; every other report is first copied into the work table, whose field list then goes to the
// general export window.
void PUB_Report::Export()
{
    if (isPayroll()) {
        openNamed(QStringLiteral("PAY_Data_Export"), this,
                  {{QStringLiteral("pstrReportName"), strReportNameT},
                   {QStringLiteral("pstrDeptName"), payrollDeptName()},
                   {QStringLiteral("pstrFieldList"), payrollFieldList()}});
        return;
    }
    try {
        QString fields;
        {
            // The inner block ends the hourglass object before the modal window opens.
            CMouse mouse;
            mouse.SetPointer(vbHourglass);
            fields = reports::ExportGridToTemp(*flexs_);
        }
        openNamed(QStringLiteral("PUB_Data_Export"), this,
                  {{QStringLiteral("mstrFieldList"), fields}, {QStringLiteral("mstrDeptName"), QStringLiteral("报表输出")}});
    } catch (const std::exception& error) {
        mdlGlobal::ShowMsgBox(mdlGlobal::ReportError(error).description, dialogs::vbCritical, kTitle);
    }
}

bool PUB_Report::hasBodyRows() const { return flexs_->Rows() > flexs_->FixedRows(); }

namespace {

// The grid the report window prints for the marked key: the opening balances' and the voucher
// list's when they are open, its own for every other key.
ui::FlexGrid& printedGrid(const QString& key, ui::FlexGrid& own)
{
    // The key is compared once more after find(), so that only a link holding exactly this key
    // lends its grid.
    if (key == QStringLiteral("cssj") || key == QStringLiteral("kjflb"))
        if (const reports::GridLink* link = reports::GridLink::find(key); link && link->key() == key)
            return *link->grid();
    return own;
}

} // namespace

bool PUB_Report::CheckPageDefine()
{
    const auto settings = reports::GridReportSettings::called();
    // With no settings row there are no margins or fonts to check, so the page passes; Print()
    // stops by itself in that case.
    if (!settings)
        return true;
    const reports::GridLink* link = reports::GridLink::find(settings->name);
    const QString problem = reports::pageFitProblem(link ? *link->grid() : *flexs_, *settings);
    if (problem.isEmpty())
        return true;
    dialogs::MsgBox(problem, dialogs::vbInformation, QStringLiteral("提示："));
    return false;
}

void PUB_Report::Print()
{
    if (!printerInstalled())
        return;
    try {
        // An empty report ends quietly before the page is checked; PrintPreview() checks the page
        // first and can therefore show its message even for an empty grid.
        if (!hasBodyRows() || !CheckPageDefine())
            return;
        const auto settings = reports::GridReportSettings::called();
        if (!settings)
            return;
        // isHidden() asks whether the box itself was hidden, whatever the state of the window.
        // With month 3 the title ends in "3月份"; without the box it is the table name alone.
        const QString period = !cmbkjqj_->isHidden() ? cmbkjqj_->currentText() : QString();
        const QString title = settings->tablename + (period.isEmpty() ? QString() : period + QStringLiteral("月份"));
        const reports::PrintJob job = reports::makePrintJob(*settings, printedGrid(settings->name, *flexs_), title,
                                                            reports::EngineVariant::ReportWindow);
        // The breaks are judged on the job's own grid and page, so they belong to exactly what is
        // printed.
        reports::printWithDialog(job, reports::JudgePageNumber(job.grid, job.page, job.deptPaging));
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void PUB_Report::PrintPreview()
{
    if (!printerInstalled())
        return;
    try {
        strGDZCkjqj = !cmbkjqj_->isHidden() ? cmbkjqj_->currentText() + QStringLiteral("月份") : QString();
        if (CheckPageDefine() && hasBodyRows())
            openNamed(QStringLiteral("PUB_Report_Preview"), this);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    // Reached after an error too, since the catch block does not leave; the period of one preview
    // must not pass into a later title.
    strGDZCkjqj.clear();
}

void PUB_Report::PrinterSetup() { basPrinter::ShowPrinterSetup(this); }

void PUB_Report::PageSetup() { openNamed(QStringLiteral("PUB_Report_PageSetup"), this); }
