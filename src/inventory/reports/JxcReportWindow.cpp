// The inventory report window and its custom-columns dialog. The window owns what every report shares;
// each report is a builder registered under its title (see the contract in the header).
#include "inventory/reports/JxcReportWindow.h"

#include "core/CErrorLabel.h"
#include "core/Factory.h"
#include "core/Pictures.h"
#include "core/FormRegistry.h"
#include "core/UIPublic.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/module/JxcGridList.h"
#include "inventory/printing/JxcPrintBufferControls.h"
#include "inventory/reports/JxcReportFigures.h"
#include "inventory/reports/JxcReportQuery.h"
#include "inventory/store/JxcSql.h"
#include "inventory/store/KvJxc.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/print/Printers.h"
#include "platform/ui/FigureText.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/LockKeys.h"
#include "platform/vb/vb.h"
#include "print/basPrinter.h"
#include "reports/engine/GridReportSettings.h"
#include "reports/PrintGrids.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

// Runs the inventory reports: a request from the query dialog is copied into the fields that
// builders read, the builder registered under the report's title fills the shared grid, and the
// figure columns are then widened. setRequest has to come before InPutDataFgrid, or the builder
// works from the previous limits. The table of builders is shared by the whole process, while the
// request, the paged items, the sums and the opening figures belong to one window. Re-query runs
// the same path again in the same window; preview, export, custom columns and opening a row's
// document work on the grid as it stands. OpenReports joins the two dialogs and hands the query
// dialog to the window for reuse.
JXC_REGISTER_FORM_NAMED(FrmReport, "FrmReport")

namespace JxcReportWindowParts {

const QString kPrintKey = QStringLiteral("frmreport");

// The table is a local static, built at the first call, so a report may register during static
// initialisation of its own source file whatever order the files start in.
QHash<QString, FrmReport::Builder>& builders()
{
    static QHash<QString, FrmReport::Builder> all;
    return all;
}

// Flex alignments: 1 left, 4 centre, 7 right.
constexpr int kAlignCentre = 4;
// A twip is 1/1440 inch, so a column starts slightly wider than one inch.
constexpr int kColumnTwips = 1500;

// A report's column width is the least a column gets: a column holding a figure wider than that (a
// quantity of 1,500,000 at six decimals) widens to its widest figure, as the user would widen it by
// hand, rather than show "#" for a figure the window has room for. A column the user hid stays hidden.
void widenFigureColumns(ui::FlexGrid& grid, const std::optional<std::vector<int>>& figures)
{
    // With a list of figure columns, only those that exist and are visible are widened: for {3, 5}
    // with column 5 hidden, just 3. Without a list the grid picks the figure columns itself from
    // the visible ones.
    std::vector<int> shown;
    for (int c = 0; c < grid.Cols(); ++c)
        if (grid.ColWidth(c) != 0 && (!figures || std::find(figures->begin(), figures->end(), c) != figures->end()))
            shown.push_back(c);
    grid.WidenToContents(figures ? shown : grid.FigureColumns(shown));
}

} // namespace JxcReportWindowParts

using namespace JxcReportWindowParts;

// Titles are trimmed here and at every lookup, so a title padded with blanks finds the same
// builder.
void FrmReport::RegisterBuilder(const QString& title, Builder builder)
{
    if (builder)
        builders().insert(title.trimmed(), std::move(builder));
    else
        builders().remove(title.trimmed());
}

bool FrmReport::HasBuilder(const QString& title) { return builders().contains(title.trimmed()); }

// Returns a copy. An unknown title gives an empty function, which throws when called, so test it
// first.
FrmReport::Builder FrmReport::BuilderOf(const QString& title) { return builders().value(title.trimmed()); }

std::optional<FrmReport::DrillColumns> FrmReport::DrillColumnsOf(const QString& title)
{
    // Each pair is {type column, id column} and has to follow the column order of that report's
    // builder. listedColumns also relies on these being the last columns of the grid, so a column
    // added behind them would break both the opening of documents and the custom-columns list.
    static const QHash<QString, DrillColumns> columns{
        {QStringLiteral("供应商供货明细表"), {13, 14}}, {QStringLiteral("商品采购明细表"), {14, 15}},
        {QStringLiteral("业务员采购明细表"), {9, 10}},  {QStringLiteral("客户销售明细表"), {13, 14}},
        {QStringLiteral("商品销售明细表"), {13, 14}},   {QStringLiteral("业务员销售明细表"), {12, 13}},
        {QStringLiteral("销售毛利明细表"), {13, 14}},   {QStringLiteral("仓库库存明细表"), {13, 14}},
        {QStringLiteral("生产领料明细表"), {-1, 8}},
    };
    const auto found = columns.constFind(title.trimmed());
    if (found == columns.constEnd())
        return std::nullopt;
    return *found;
}

FrmReport::FrmReport(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmReport"));
    setWindowTitle(QStringLiteral("进销存 - 报表管理"));
    UIPublic::SetFormCaption(this);
    build();
    // The decimals settings are read once per window and kept as text. Without a settings row both
    // stay empty, and strSQLA2 then returns an empty text for every figure.
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [chslxsws], [chdjxsws] FROM [jxcinitialize]"));
    if (!rs->eof()) {
        strSLXSWS = JxcSql::text(rs, QStringLiteral("chslxsws"));
        strDJXSWS = JxcSql::text(rs, QStringLiteral("chdjxsws"));
    }
    reports::MarkCalled(kPrintKey);
    // The title is passed as a callback because request_ is still empty here and changes with each
    // re-query. The link needs the grid, so it comes after build(); as a member it is destroyed
    // before the base class deletes the child grid it refers to.
    link_ = std::make_unique<reports::GridLink>(kPrintKey, *FGrid, [this] { return title(); });
}

// Defined here because the header only forward-declares the query dialog and the grid link, and
// unique_ptr needs the complete types to delete them.
FrmReport::~FrmReport() = default;

void FrmReport::build()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    buildMenus(bar);
    buildToolbar();
    layout->addWidget(Toolbar1);
    auto* band = new QWidget(this);
    band->setFixedHeight(48);
    band->setStyleSheet(QStringLiteral("background:#e8eef7;"));
    auto* bandLayout = new QVBoxLayout(band);
    Label1 = new QLabel(band);
    Label1->setAlignment(Qt::AlignCenter);
    QFont big = Label1->font();
    big.setPointSize(14);
    big.setBold(true);
    Label1->setFont(big);
    bandLayout->addWidget(Label1);
    layout->addWidget(band);
    FGrid = new ui::FlexGrid(this);
    FGrid->setFixedCols(0);
    FGrid->setRowHeightMin(350);
    layout->addWidget(FGrid, 1);
    // The picture and the grid take the same stretch of the layout, so one of them should be
    // visible at a time. The picture starts hidden, and InPutDataFgrid hides it again and shows
    // the grid before each build.
    Picture3 = new QLabel(this);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    Picture3->setAlignment(Qt::AlignCenter);
    Picture3->setPixmap(Pictures::Pixmap(QStringLiteral("report-sample"), QSize(420, 420)));
    Picture3->setToolTip(QStringLiteral("销售年报表（样表）"));
    Picture3->setStyleSheet(QStringLiteral("background:#ffffff;"));
    Picture3->hide();
    layout->addWidget(Picture3, 1);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->showMessage(QString());
    buildStatusPanels();
    layout->addWidget(StatusBar1);
    resize(900, 600);
    // The row is read when the double click arrives, and OpenRowDocument rejects header rows
    // itself.
    connect(FGrid, &ui::FlexGrid::DblClick, this, [this] { OpenRowDocument(FGrid->Row()); });
}

void FrmReport::buildToolbar()
{
    Toolbar1 = new QToolBar(this);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Toolbar1->setIconSize(QSize(24, 24));
    const struct {
        const char* key;
        const char* tip;
        const char* picture;
        void (FrmReport::*action)();
    } buttons[] = {
        {"Preview", "打印预览", "report-preview", &FrmReport::PrintBb},
        {"SheZhiLie", "自定义列", "report-columns", &FrmReport::DingYi},
        {"Find", "查找", "report-find", &FrmReport::FindC},
    };
    for (const auto& b : buttons) {
        QAction* a = Toolbar1->addAction(Pictures::Icon(QString::fromLatin1(b.picture)), QString::fromUtf8(b.tip), this, b.action);
        // The object name is the key by which toolButton finds the action later.
        a->setObjectName(QString::fromLatin1(b.key));
        a->setToolTip(QString::fromUtf8(b.tip));
        Toolbar1->addSeparator();
    }
    const struct {
        const char* key;
        const char* tip;
        const char* picture;
        int direction;
    } paging[] = {{"DiYi", "第一个货物", "item-first", 0},
                  {"QianYi", "前一个货物", "item-previous", 1},
                  {"HouYi", "后一个货物", "item-next", 2},
                  {"ZuiHou", "最后一个货物", "item-last", 3}};
    for (const auto& p : paging) {
        // The direction is captured by value: the lambda lives as long as the action, while the
        // paging array ends with this function.
        const int direction = p.direction;
        QAction* a = Toolbar1->addAction(Pictures::Icon(QString::fromLatin1(p.picture)), QString::fromUtf8(p.tip), this,
                                         [this, direction] { PageItems(direction); });
        a->setObjectName(QString::fromLatin1(p.key));
        // The paging buttons stay off until setPagedItems has items to page through.
        a->setEnabled(false);
    }
    Toolbar1->addSeparator();
    QAction* exportAction = Toolbar1->addAction(Pictures::Icon(QStringLiteral("report-export")), QStringLiteral("数据导出"), this,
                                                &FrmReport::ExportData);
    exportAction->setObjectName(QStringLiteral("OutData"));
    // The expanding spacer pushes the exit button to the right end of the toolbar.
    auto* spacer = new QWidget(Toolbar1);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Toolbar1->addWidget(spacer);
    QAction* close = Toolbar1->addAction(Pictures::Icon(QStringLiteral("exit")), QStringLiteral("退出"), this, &QDialog::accept);
    close->setObjectName(QStringLiteral("Close"));
}

void FrmReport::buildMenus(QWidget* barWidget)
{
    // The cast is unchecked, so the caller must pass a QMenuBar, as build() does.
    auto* bar = static_cast<QMenuBar*>(barWidget);
    QMenu* file = bar->addMenu(QStringLiteral("文件(&F)"));
    file->addAction(QStringLiteral("打印设置(&S)"), this, [this] { basPrinter::ShowPrinterSetup(this); })->setObjectName(QStringLiteral("PrintSetting"));
    QAction* print = file->addAction(Pictures::Icon(QStringLiteral("doc-print")), QStringLiteral("打印(&P)"), this, &FrmReport::PrintBb);
    print->setObjectName(QStringLiteral("Print"));
    file->addSeparator();
    file->addAction(QStringLiteral("退出(&Q)"), this, &QDialog::accept)->setObjectName(QStringLiteral("MenuExit"));
    QMenu* edit = bar->addMenu(QStringLiteral("编辑(&E)"));
    QAction* columns = edit->addAction(Pictures::Icon(QStringLiteral("report-columns")), QStringLiteral("自定义列(&L)"), this, &FrmReport::DingYi);
    columns->setObjectName(QStringLiteral("lie"));
    QAction* find = edit->addAction(Pictures::Icon(QStringLiteral("report-find")), QStringLiteral("查    找(&F)"), this, &FrmReport::FindC);
    find->setObjectName(QStringLiteral("find"));
}

// Beside the title: the lock keys, lit while on, and the time.
void FrmReport::buildStatusPanels()
{
    auto* caps = new QLabel(QStringLiteral("CAPS"), StatusBar1);
    auto* num = new QLabel(QStringLiteral("NUM"), StatusBar1);
    auto* clock = new QLabel(StatusBar1);
    for (QLabel* panel : {caps, num, clock}) {
        panel->setAlignment(Qt::AlignCenter);
        panel->setMinimumWidth(60);
        StatusBar1->addPermanentWidget(panel);
    }
    // The state is optional because the first reading may give none; both labels are then shown
    // disabled, as if the keys were off.
    const auto showKeys = [caps, num](const std::optional<ui::LockKeyState>& state) {
        caps->setEnabled(state && state->capsLock);
        num->setEnabled(state && state->numLock);
    };
    auto* keys = new ui::LockKeyWatcher(this);
    connect(keys, &ui::LockKeyWatcher::changed, this, [showKeys](const ui::LockKeyState& state) { showKeys(state); });
    showKeys(ui::lockKeyState());
    // Called once directly so that the clock is not blank until the first timeout. With a
    // 15-second timer the shown minute can lag by up to about that long.
    const auto tick = [clock] { clock->setText(app::now().time().toString(QStringLiteral("HH:mm"))); };
    tick();
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, tick);
    timer->start(15000);
}

// Searches below the toolbar only, so menu actions are not found, and an unknown key gives null.
// enablePaging uses the result unchecked, so its four keys must match the names set in
// buildToolbar.
QAction* FrmReport::toolButton(const QString& key) const { return Toolbar1->findChild<QAction*>(key); }

QString FrmReport::title() const { return request_.title; }

void FrmReport::setRequest(const JxcReportRequest& request, std::unique_ptr<FrmKuCunChaXun> query)
{
    // Replacing query_ destroys the dialog held before, so the request passed in must not refer
    // into that dialog.
    query_ = std::move(query);
    setRequest(request);
}

void FrmReport::setRequest(const JxcReportRequest& request)
{
    // The separate fields repeat parts of request_ for the builders. Setting them together here
    // keeps the title used for dispatch and the limits used for reading from the same request.
    request_ = request;
    strYear = request.year;
    strUeA = request.periodFrom;
    strUeB = request.periodTo;
    strChdmA = request.itemFrom;
    strChdmB = request.itemTo;
    StrCkdm1 = request.warehouse;
    IsFenYe = request.paging;
    strScdd = request.productionOrder;
}

// Accept, reject and closing the window all pass through here, so the kept query dialog is
// released when the window closes rather than when its object is destroyed. FindC creates a new
// one if it is needed again.
void FrmReport::done(int result)
{
    query_.reset();
    QDialog::done(result);
}

void FrmReport::enablePaging(bool on)
{
    for (const char* key : {"DiYi", "QianYi", "HouYi", "ZuiHou"})
        toolButton(QString::fromLatin1(key))->setEnabled(on);
}

void FrmReport::InPutDataFgrid(const QString& reportName)
{
    app::Hourglass hourglass;
    Picture3->hide();
    FGrid->show();
    const QString name = reportName.trimmed();
    Label1->setText(name);
    StatusBar1->showMessage(name);
    FGrid->setFixedRows(1);
    // Going down to the header row first drops the previous report's data rows; setting two rows
    // at once would keep the old row 1.
    FGrid->setRows(1);
    FGrid->setRows(2);
    FGrid->setRowHeight(0, 450);
    for (int c = 0; c < FGrid->Cols(); ++c)
        FGrid->setTextMatrix(1, c, QString());
    // All paging state is cleared before the builder runs, because the builder may fill it through
    // setPagedItems. Clearing the figure columns keeps those named by the previous report from
    // being applied to this one.
    enablePaging(false);
    items_.clear();
    lister_ = nullptr;
    figureColumns_.reset();
    currentItem_ = 0;
    // A title without a builder is no error: the window keeps the title and a blank data row.
    const auto builder = builders().constFind(name);
    if (builder == builders().constEnd())
        return;
    // A paged report takes a second guard in showCurrentItem while this one is still held, so the
    // guards have to nest.
    const ui::RedrawOff filling(*FGrid);
    try {
        (*builder)(*this);
        widenFigureColumns(*FGrid, figureColumns_);
    } catch (const std::exception& error) {
        // The builder may have stopped halfway and may have changed the number of header rows, so
        // the reset counts from FixedRows: with two header rows the grid goes to 2 rows, then to
        // 3, and row 2 is blanked. The titles already written stay.
        FGrid->setRows(FGrid->FixedRows());
        FGrid->setRows(FGrid->FixedRows() + 1);
        for (int c = 0; c < FGrid->Cols(); ++c)
            FGrid->setTextMatrix(FGrid->FixedRows(), c, QString());
        // The builder may have switched paging on before it threw.
        enablePaging(false);
        mdlGlobal::ShowError(error);
    }
}

void FrmReport::SheZhiFgrid(const QStringList& titles, int columns, bool doubleRows, const QStringList& lowerTitles)
{
    FGrid->setFixedCols(0); // a report with key columns sets them again after its titles
    FGrid->setCols(columns);
    for (int i = 0; i < columns; ++i) {
        FGrid->setFixedAlignment(i, kAlignCentre);
        // value() gives an empty text past the end of the list, so fewer titles than columns is
        // allowed. The lower titles are written only if the builder set two fixed rows before this
        // call; doubleRows alone does not add the row.
        FGrid->setTextMatrix(0, i, titles.value(i));
        if (doubleRows && FGrid->FixedRows() > 1)
            FGrid->setTextMatrix(1, i, lowerTitles.value(i));
        // Every column gets the standard width, so a builder has to hide its type and id columns
        // after this call, not before.
        FGrid->setColWidth(i, kColumnTwips);
    }
}

// The group sums are cleared on every call and the grand sums only on request, so a builder can
// pass false at a group break and keep its running totals.
void FrmReport::ClearSum(bool grand)
{
    for (QString& s : groupSums)
        s.clear();
    if (grand)
        for (QString& s : grandSums)
            s.clear();
}

namespace JxcReportWindowParts {

QString decimalsMask(const QString& digits, const QString& integerPart)
{
    bool ok = false;
    // Only a single digit counts as a setting. With "##,##0", "2" gives "##,##0.00" and "0" gives
    // "##,##0", while "", "12" and "-1" give an empty mask. The length test also rejects "02" and
    // "+2", which toInt would accept.
    const int n = digits.trimmed().toInt(&ok);
    if (!ok || n < 0 || n > 9 || digits.trimmed().size() != 1)
        return {};
    return n == 0 ? integerPart : integerPart + QLatin1Char('.') + QString(n, QLatin1Char('0'));
}

} // namespace JxcReportWindowParts

QString FrmReport::strSQLA1(const QString& digits, const QString& number)
{
    // An empty mask returns an empty text instead of reaching Format. Val reads up to the first
    // character that does not belong to a number, so the number must come without thousands
    // separators: "1,234" would read as 1.
    const QString mask = decimalsMask(digits, QStringLiteral("##,##0"));
    return mask.isEmpty() ? QString() : vb::Format(vb::Val(number), mask);
}

// A number the report computed exactly is shown exactly, rounded once to the decimals half away from
// zero, whatever its digits: Format through a double would keep only 15 of them. A figure that rounds
// to nothing (Format keeps its sign) takes the text's way.
std::optional<int> FrmReport::ExactDecimals(const QString& digits)
{
    bool ok = false;
    const QString trimmed = digits.trimmed();
    const int decimals = trimmed.toInt(&ok);
    // Accepts the same settings as decimalsMask, so both ways of strSQLA1 agree on which settings
    // print a figure. A change to one needs the same change in the other.
    if (ok && trimmed.size() == 1 && decimals >= 0 && decimals <= 9)
        return decimals;
    return std::nullopt;
}

std::optional<vb::Scaled> FrmReport::ExactlyRounded(const vb::Scaled& number, int decimals)
{
    // At two decimals 1234.565 becomes 1234.57. 0.004 becomes zero without being zero and gives
    // nullopt, while a true zero is returned as it is.
    const vb::Scaled rounded = number.rescaled(decimals);
    if (rounded.isZero() && !number.isZero())
        return std::nullopt;
    return rounded;
}

QString FrmReport::strSQLA1(const QString& digits, const vb::Scaled& number)
{
    // Either nullopt falls through to the text's way below, where an unusable setting ends as an
    // empty text.
    if (const auto decimals = ExactDecimals(digits))
        if (const auto rounded = ExactlyRounded(number, *decimals))
            return rounded->toGrouped();
    return strSQLA1(digits, number.toText());
}

QString FrmReport::strSQLA2(const QString& number) const
{
    // "#0" keeps one digit before the point: with a setting of 2, "1234.5" gives "1234.50" and
    // "0.5" gives "0.50".
    const QString mask = decimalsMask(strDJXSWS, QStringLiteral("#0"));
    return mask.isEmpty() ? QString() : vb::Format(vb::Val(number), mask);
}

QString FrmReport::SheZhiChdjlx1(const QString& djlx)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("J03"), QStringLiteral("采购入库")},   {QStringLiteral("J05"), QStringLiteral("采购退货")},
        {QStringLiteral("J13"), QStringLiteral("销售出库")},   {QStringLiteral("J15"), QStringLiteral("销售退货")},
        {QStringLiteral("J17"), QStringLiteral("现款销售")},   {QStringLiteral("J21"), QStringLiteral("领料出库")},
        {QStringLiteral("J22"), QStringLiteral("退料入库")},   {QStringLiteral("J23"), QStringLiteral("产品入库")},
        {QStringLiteral("J25"), QStringLiteral("仓库变动借入")}, {QStringLiteral("J26"), QStringLiteral("仓库变动借出")},
        {QStringLiteral("J27"), QStringLiteral("库存调价")},   {QStringLiteral("J28"), QStringLiteral("盘盈")},
        {QStringLiteral("J29"), QStringLiteral("盘亏")},
    };
    // The code is trimmed and upper-cased first, so " j03 " is found too; an unknown code gives an
    // empty text.
    return names.value(djlx.trimmed().toUpper());
}

// The periods whose layers hold the opening stock before the first report month, the first choice
// first: January of a later year reads the year's opening layers, a later month the latest month
// before it; in the module's first year the copy made at its start stands behind them.
QStringList FrmReport::openingPeriods() const
{
    const int bookYear = int(vb::Val(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT [ij] FROM [qpls]")), 0)));
    auto init = mdlDAO::OpenRecordset(QStringLiteral("SELECT [beginyear], [beginue] FROM [jxcinitialize]"));
    // Without a settings row the start year is 0 and the start month 1.
    const int startYear = init->eof() ? 0 : int(vb::Val(vb::Nz(init->field(0), 0)));
    const int startMonth = init->eof() ? 1 : int(vb::Val(vb::Nz(init->field(1), 0)));
    const int first = int(vb::Val(strUeA));
    QStringList periods;
    // Counts down so that the latest month comes first: for month 4 it adds 3, 2, 1. The position
    // in the list is the priority that OpeningStocks uses.
    const auto monthsBefore = [&](int month) {
        for (int m = month - 1; m >= 1; --m)
            periods << QString::number(m);
    };
    // The copy made at the start carries the month before the first one: a start in month 5 gives
    // "4", a start in January gives "13".
    const QString startCopy = startMonth <= 1 ? QStringLiteral("13") : QString::number(startMonth - 1);
    if (bookYear != startYear) {
        if (first == 1)
            periods << QStringLiteral("13");
        else
            monthsBefore(first);
    } else if (first > 1) {
        // With a start in January, a first-year report from month 3 gets 2, 1, 13; the same report
        // in a later year gets only 2, 1.
        monthsBefore(first);
        periods << startCopy;
    } else {
        periods << QStringLiteral("13") << startCopy;
    }
    // The start copy can repeat an entry: a first-year January report with a January start lists
    // "13" twice. The first occurrence is kept, so the priorities do not change.
    periods.removeDuplicates();
    return periods;
}

QHash<QString, FrmReport::OpeningStock> FrmReport::OpeningStocks(const QString& itemCondition) const
{
    const QStringList periods = openingPeriods();
    QHash<QString, OpeningStock> stocks;
    // In a later year a first month of 0, as an empty strUeA gives, yields no periods, and an
    // empty IN () list would not be valid SQL.
    if (periods.isEmpty())
        return stocks;
    QStringList quoted;
    for (const QString& period : periods)
        quoted << JxcSql::q(period);
    // The layers are summed here rather than by the engine, which would sum their texts as doubles.
    QString sql = QStringLiteral("SELECT [chdm], [fsrq], [sl], [je] FROM [jxckcgcb] WHERE %1").arg(itemCondition);
    if (!StrCkdm1.isEmpty())
        sql += QStringLiteral("[ckdm]=%1 AND ").arg(JxcSql::q(StrCkdm1));
    // The item and warehouse conditions each end in AND, so the period condition must come last to
    // close the clause.
    sql += QStringLiteral("[fsrq] IN (%1)").arg(quoted.join(u','));
    QHash<QString, int> chosen; // item: the index of its period
    // Each item is summed over one period only, the first of the list in which it has layers, and
    // rows may arrive in any order. With periods 2, 1, 13 and rows 13: 5, 2: 3, 1: 7, 2: 4, the
    // sum starts at 5, restarts at 3 when the better period 2 appears, skips the 7 and ends at 7
    // (3 + 4).
    for (auto rs = mdlDAO::OpenRecordset(sql, jet::dbOpenForwardOnly); !rs->eof(); rs->moveNext()) {
        // Codes are folded here and again in TakeOpening; both must use the same folding, or the
        // lookup misses the item.
        const QString item = JxcSql::foldedCode(vb::CStr(vb::Nz(rs->field(0), QString())));
        const int rank = periods.indexOf(vb::CStr(vb::Nz(rs->field(1), QString())));
        const auto known = chosen.constFind(item);
        if (rank < 0 || (known != chosen.constEnd() && *known < rank))
            continue;
        if (known == chosen.constEnd() || *known > rank) {
            chosen.insert(item, rank);
            stocks.insert(item, {});
        }
        // The reference is taken after the inserts above, since an insert may move the entries of
        // the hash.
        OpeningStock& stock = stocks[item];
        stock.quantity += JxcReportFigures::quantityOf(rs->field(2));
        stock.amount += JxcReportFigures::amountOf(rs->field(3));
    }
    return stocks;
}

namespace {

// A figure as the report's texts hold it: "12.5", "3", no trailing zeros.
QString plainFigure(const vb::Scaled& value)
{
    QString text = value.toText();
    // Zeros are cut only behind a decimal point, so "100" stays whole, while "12.500" gives "12.5"
    // and "3.000" first "3." and then "3".
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

} // namespace

bool FrmReport::TakeOpening(const QHash<QString, OpeningStock>& stocks, const QString& item)
{
    // Cleared first, so that an item without layers does not keep the figures of the item before
    // it.
    openingQuantity.clear();
    openingAmount.clear();
    const auto found = stocks.constFind(JxcSql::foldedCode(item));
    if (found == stocks.constEnd())
        return false;
    openingQuantity = plainFigure(found->quantity);
    // The cents become a number with two decimals: 1250 cents are 12.50 and read "12.5".
    openingAmount = plainFigure(vb::Scaled::fromUnits(found->amount.cents(), 2));
    // A zero quantity with an amount left still counts as opening stock. Layers that cancel out
    // return false, yet leave "0" in both texts, where an item without layers leaves them empty.
    return !found->quantity.isZero() || !found->amount.isZero();
}

bool FrmReport::IsHaveQiChuShuJu(const QString& item)
{
    return TakeOpening(OpeningStocks(QStringLiteral("[chdm]=%1 AND ").arg(JxcSql::q(item))), item);
}

// Called by a builder during InPutDataFgrid, which has already cleared the old items and switched
// paging off. The lister is kept for later page turns, so it must not capture the builder's local
// variables by reference.
void FrmReport::setPagedItems(std::vector<PagedItem> items, std::function<void(FrmReport&, const PagedItem&)> lister)
{
    items_ = std::move(items);
    lister_ = std::move(lister);
    // The current item counts from 1; 0 means there is none.
    currentItem_ = items_.empty() ? 0 : 1;
    if (items_.empty())
        return;
    // The first item is listed before the buttons are enabled, so a lister that throws here leaves
    // them off.
    showCurrentItem();
    enablePaging(true);
}

void FrmReport::PageItems(int direction)
{
    const int count = int(items_.size());
    if (count == 0)
        return;
    int next = currentItem_;
    switch (direction) {
    case 0: next = 1; break;
    case 1: next = currentItem_ - 1; break;
    case 2: next = currentItem_ + 1; break;
    // Any value other than 0, 1 or 2 goes to the last item.
    default: next = count; break;
    }
    // Stepping past either end does nothing: on item 3 of 3, next gives 4 and returns. Asking for
    // the item already shown does not list it again.
    if (next < 1 || next > count || next == currentItem_)
        return;
    currentItem_ = next;
    showCurrentItem();
}

void FrmReport::showCurrentItem()
{
    // currentItem_ must lie between 1 and the number of items; both callers make sure of it.
    const PagedItem& item = items_[size_t(currentItem_ - 1)];
    const ui::RedrawOff filling(*FGrid);
    const int fixed = FGrid->FixedRows();
    FGrid->setRows(fixed);
    FGrid->setRows(fixed + 1);
    for (int c = 0; c < FGrid->Cols(); ++c)
        FGrid->setTextMatrix(fixed, c, QString());
    FGrid->setTextMatrix(fixed, 0, QStringLiteral("名称:") + item.name);
    if (FGrid->Cols() > 1)
        FGrid->setTextMatrix(fixed, 1, QStringLiteral("单位:") + item.unit);
    if (FGrid->Cols() > 2)
        FGrid->setTextMatrix(fixed, 2, QStringLiteral("规格:") + item.model);
    // Below the header come the item's heading row and then the opening balance row, which is the
    // last row when the lister takes over.
    FGrid->setRows(fixed + 2);
    FGrid->setTextMatrix(fixed + 1, 0, QStringLiteral("期初结存"));
    // Set before the lister runs, because it can then read the opening figures from the window as
    // other builders do after TakeOpening.
    openingQuantity = item.openingQuantity;
    openingAmount = item.openingAmount;
    if (lister_)
        lister_(*this, item);
    // Widened again for each item, since a later item may hold wider figures and page turns do not
    // pass through InPutDataFgrid.
    widenFigureColumns(*FGrid, figureColumns_);
}

void FrmReport::FindC()
{
    // There is no kept dialog after a cancelled re-query or when the window got its request
    // without one. The new dialog is told the current kind and title.
    if (!query_) {
        query_ = std::make_unique<FrmKuCunChaXun>(this);
        query_->setReportKind(request_.kind, request_.title);
    }
    query_->Reopen();
    dialogs::ShowModal(*query_);
    if (!query_->Confirmed()) {
        // A cancelled query dialog is unloaded: the next re-query starts afresh on the current title.
        query_.reset();
        return;
    }
    // The form of setRequest without a dialog keeps query_ for the next re-query. The title is
    // then taken from the new request, so a different title also selects a different builder.
    setRequest(query_->Request());
    InPutDataFgrid(request_.title);
}

void FrmReport::PrintBb()
{
    if (printing::installedPrinters().isEmpty()) {
        dialogs::MsgBox(QStringLiteral("没有检测到可用打印机，请先安装打印机！"), dialogs::vbOKOnly, dialogs::defaultTitle());
        return;
    }
    // While the sample picture stands in place of the grid there is no grid report to preview.
    if (request_.title.trimmed() == QStringLiteral("销售年报表") && Picture3->isVisible())
        return;
    reports::MarkCalled(kPrintKey);
    FormRegistry::ShowByName(QStringLiteral("PUB_Report_Preview"), this);
}

void FrmReport::ExportData()
{
    if (FGrid->Rows() <= FGrid->FixedRows())
        return;
    QString fields;
    {
        app::Hourglass hourglass;
        fields = Kv_Jxc::ExportGridToTemp(*FGrid);
    }
    if (fields.isEmpty())
        return;
    FormRegistry::ShowByName(QStringLiteral("PUB_Data_Export"), this,
                             {{QStringLiteral("mstrFieldList"), fields}, {QStringLiteral("mstrDeptName"), QStringLiteral("进销存报表")}});
}

void FrmReport::DingYi()
{
    // The dialog changes the column widths of this grid directly. They last until the next
    // SheZhiFgrid, which gives every column its standard width again.
    Frmjxcshezhilie dialog(*FGrid, request_.title, this);
    dialogs::ShowModal(dialog);
}

void FrmReport::OpenRowDocument(int row)
{
    const auto drill = DrillColumnsOf(request_.title);
    // The row may be a header row, and the grid may have fewer columns than the table expects when
    // its report has not been built.
    if (!drill || row < FGrid->FixedRows() || row >= FGrid->Rows() || drill->id >= FGrid->Cols())
        return;
    const QString type = drill->type < 0 ? QStringLiteral("J21") : FGrid->TextMatrix(row, drill->type).trimmed();
    const QString id = FGrid->TextMatrix(row, drill->id).trimmed();
    // The empty last row and a total row without a type code open nothing. A report without a type
    // column always has the type J21, so there the empty id marks such rows.
    if (type.isEmpty() || (drill->type < 0 && id.isEmpty()))
        return;
    KvJxc::ShowDocument(type, long(std::llround(vb::Val(id))));
}

// ------------------------------------------------------------------------------------------ custom columns

namespace JxcReportWindowParts {

constexpr int kShownColumnTwips = 2000;

// The titled columns a user may choose: the drill-down columns of a detail report are never listed.
int listedColumns(const ui::FlexGrid& grid, const QString& title)
{
    const auto drill = FrmReport::DrillColumnsOf(title);
    if (!drill)
        return grid.Cols();
    // With 15 columns and drill-down columns 13 and 14, the first 13 are listed; with 9 columns
    // and only an id column at 8, the first 8.
    return grid.Cols() - (drill->type < 0 ? 1 : 2);
}

} // namespace JxcReportWindowParts

// The grid is held by reference and must outlive the dialog; DingYi keeps to this by running the
// dialog modally.
Frmjxcshezhilie::Frmjxcshezhilie(ui::FlexGrid& grid, const QString& reportTitle, QWidget* owner) : QDialog(owner), grid_(grid)
{
    setObjectName(QStringLiteral("Frmjxcshezhilie"));
    setWindowTitle(QStringLiteral("自定义列 "));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("列  名"), this));
    auto* row = new QHBoxLayout;
    List1 = new QListWidget(this);
    row->addWidget(List1, 1);
    auto* buttons = new QVBoxLayout;
    const std::pair<const char*, void (Frmjxcshezhilie::*)()> commands[] = {
        {"全选", &Frmjxcshezhilie::SelectAll}, {"全清", &Frmjxcshezhilie::ClearAll}, {"确定", &Frmjxcshezhilie::Confirm}};
    for (const auto& [caption, action] : commands) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        connect(b, &QPushButton::clicked, this, action);
        buttons->addWidget(b);
    }
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    buttons->addStretch();
    row->addLayout(buttons);
    layout->addLayout(row);
    lblInfoError = new QLabel(this);
    layout->addWidget(lblInfoError);
    error_ = Factory::NewErrorLabel(lblInfoError, kMessageLineTwips);
    resize(320, 360);

    // A grid with fewer columns than the report's drill-down columns would give a negative count.
    listed_ = std::max(0, listedColumns(grid_, reportTitle));
    const bool twoRows = grid_.FixedRows() > 1;
    for (int i = 0; i < listed_; ++i) {
        QString caption = grid_.TextMatrix(0, i);
        // Two different header rows are joined, so "入库" above "数量" is listed as "入库数量"; a title
        // repeated in both rows is listed once.
        if (twoRows && grid_.TextMatrix(1, i) != caption)
            caption += grid_.TextMatrix(1, i);
        auto* entry = new QListWidgetItem(caption, List1);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        // Width 0 is the mark of a hidden column, here and in Confirm.
        entry->setCheckState(grid_.ColWidth(i) != 0 ? Qt::Checked : Qt::Unchecked);
    }
    if (List1->count() > 0)
        List1->setCurrentRow(0);
}

Frmjxcshezhilie::~Frmjxcshezhilie() = default;

void Frmjxcshezhilie::SelectAll()
{
    for (int i = 0; i < List1->count(); ++i)
        List1->item(i)->setCheckState(Qt::Checked);
    if (List1->count() > 0)
        List1->setCurrentRow(0);
}

void Frmjxcshezhilie::ClearAll()
{
    for (int i = 0; i < List1->count(); ++i)
        List1->item(i)->setCheckState(Qt::Unchecked);
}

void Frmjxcshezhilie::Confirm()
{
    error_->Clear();
    bool any = false;
    for (int i = 0; i < List1->count(); ++i)
        any = any || List1->item(i)->checkState() == Qt::Checked;
    // At least one column has to stay visible; otherwise the dialog remains open and the grid is
    // left as it was.
    if (!any) {
        error_->Show(QStringLiteral("请选择列!"));
        return;
    }
    // List entry i is grid column i, so the entries must keep their order. Every ticked column
    // gets the same width, replacing one widened to its figures or by hand, and the drill-down
    // columns behind listed_ stay untouched.
    for (int i = 0; i < listed_ && i < List1->count(); ++i)
        grid_.setColWidth(i, List1->item(i)->checkState() == Qt::Checked ? kShownColumnTwips : 0);
    accept();
}

// ------------------------------------------------------------------------------------------ openers

namespace JxcReports {

void OpenReports(const QString& kind, QWidget* owner)
{
    // Set before the query dialog is created and cleared after the modal windows have closed, also
    // when the query is cancelled.
    mdlGlobal::gstrJxcReportKind = kind;
    std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("FrmKuCunChaXun"), owner);
    auto* query = dynamic_cast<FrmKuCunChaXun*>(window.get());
    if (query) {
        query->setReportKind(kind);
        dialogs::ShowModal(*query);
        if (query->Confirmed()) {
            std::unique_ptr<QDialog> shown = FormRegistry::Create(QStringLiteral("FrmReport"), owner);
            if (auto* report = dynamic_cast<FrmReport*>(shown.get())) {
                // A copy, since the dialog it comes from changes hands in the next lines.
                const JxcReportRequest request = query->Request();
                // query and window point to the same dialog. Ownership is given up only once the
                // report window exists, so in every other case window still deletes the dialog.
                window.release();
                report->setRequest(request, std::unique_ptr<FrmKuCunChaXun>(query));
                // The grid is filled before the modal call, which returns only when the window
                // closes.
                report->InPutDataFgrid(request.title);
                dialogs::ShowModal(*report);
            }
        }
    }
    mdlGlobal::gstrJxcReportKind.clear();
}

} // namespace JxcReports
