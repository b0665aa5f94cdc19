// Every editable grid that lays the shared cell editor over its cells, opened by name on the sample book:
// each kind of editable cell is reached by a click, an arrow key and Enter, "2000" and "1500" are typed
// with real keys, the cell is left by Down, Tab or a click on another cell, and the window saves. What
// the grid shows and what the book then holds is what was typed, and no box stays over a cell that is
// not the current one.
#include "SampleBook.h"
#include "support/BookFixture.h"
#include "support/Keys.h"
#include "support/TestEnvironment.h"

#include "assets/store/AssetTables.h"
#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "currentaccounts/CA_AcctAge_Set.h"
#include "currentaccounts/CA_BadDebt.h"
#include "currentaccounts/store/BadDebt.h"
#include "inventory/module/FrmInputInitializeDate.h"
#include "inventory/store/JxcSettings.h"
#include "ledger/setup/BASE_cssj.h"
#include "ledger/store/OpeningSheet.h"
#include "payroll/PAY_sjbd.h"
#include "payroll/store/WageItems.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridCellEditor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>

namespace gridcelleditors {

// Empty when `shown` is the figure typed: the same digits before the point, nothing but zeros after it.
std::string notTheFigure(const QString& shown, const QString& typed)
{
    QString figure = shown;
    figure.remove(u',');
    const qsizetype point = figure.indexOf(u'.');
    const QString decimals = point < 0 ? QString() : figure.mid(point + 1);
    if ((point < 0 ? figure : figure.left(point)) == typed && decimals.count(u'0') == decimals.size())
        return {};
    return "shown " + shown.toStdString();
}

QString firstValue(const QString& sql)
{
    auto rs = mdlDAO::OpenRecordset(sql);
    return rs->eof() || rs->field(0).isNull() ? QString() : rs->field(0).toString();
}

enum class Arrival { Click, Arrow, Enter };
enum class Departure { Down, Tab, ClickElsewhere };

// A kind of editable cell of a window: where it is (a row below another editable row of its column, for
// the arrow), and where the book keeps what is typed into it.
struct CellKind {
    const char* name;
    int row;
    int col;
    std::function<QString()> stored;
};

struct WindowCase {
    const char* window;
    std::function<void()> prepare; // the book's rows the window shows
    std::function<void(QDialog&)> afterOpen;
    std::function<QAbstractItemView*(QDialog&)> grid;
    std::function<void(QDialog&)> save;
    std::vector<CellKind> cells;
};

// The cell is scrolled to first, as a user does before a click.
void clickCell(QAbstractItemView* grid, int row, int col)
{
    if (auto* flex = qobject_cast<ui::FlexGrid*>(grid))
        flex->scrollCellIntoView(row, col);
    else
        grid->scrollTo(grid->model()->index(row, col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, col)).center());
    QApplication::processEvents();
}

// A box of the grid shown anywhere but over the current cell.
std::string strayBox(QAbstractItemView* grid)
{
    const QRect over = grid->visualRect(ui::GridCellEditor::currentCell(grid));
    for (QWidget* box : grid->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if ((qobject_cast<ui::AmountBox*>(box) || qobject_cast<QLineEdit*>(box)) && box->isVisible() && box->geometry() != over)
            return "a box shown away from the current cell";
    return {};
}

std::vector<WindowCase> windowCases()
{
    const auto flexGrid = [](QDialog& window) -> QAbstractItemView* { return window.findChild<ui::FlexGrid*>(); };
    WindowCase openingStock{
        "FrmInputInitializeDate",
        [] {
            JxcSettings::Settings s;
            s.voucherWord = QStringLiteral("记");
            s.beginYear = QStringLiteral("2024");
            s.beginUe = QStringLiteral("1");
            s.priceDigits = 2;
            JxcSettings::WriteNewSettings(s);
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [CHSLXSWS]='2'"));
            for (const char* table : {"cunhuoleibie", "cangkudingyi", "cunhuodaima", "jxckcyeb"})
                mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [%1]").arg(QString::fromLatin1(table)));
            testsupport::InsertRow(QStringLiteral("cunhuoleibie"), {{QStringLiteral("chlbdm"), QStringLiteral("01")},
                                                                    {QStringLiteral("chlbmc"), QStringLiteral("原料")},
                                                                    {QStringLiteral("chlbsjbm"), QString()},
                                                                    {QStringLiteral("chlbdykm"), QString()},
                                                                    {QStringLiteral("chhsxm"), QString()}});
            testsupport::InsertRow(QStringLiteral("cangkudingyi"),
                                   {{QStringLiteral("ckdm"), QStringLiteral("001")}, {QStringLiteral("ckmc"), QStringLiteral("仓库001")}});
            for (const char* code : {"A1", "A2"})
                testsupport::InsertRow(QStringLiteral("cunhuodaima"),
                                       {{QStringLiteral("chdm"), QString::fromLatin1(code)}, {QStringLiteral("chmc"), QStringLiteral("货物")},
                                        {QStringLiteral("chlb"), QStringLiteral("01")}, {QStringLiteral("chlbmc"), QStringLiteral("原料")},
                                        {QStringLiteral("chjldw"), QStringLiteral("个")}, {QStringLiteral("chjjfs"), QStringLiteral("F03")}});
            // Both sides of each pair, which the store keeps only together.
            testsupport::InsertRow(QStringLiteral("jxckcyeb"),
                                   {{QStringLiteral("chdm"), QStringLiteral("A2")}, {QStringLiteral("ckdm"), QStringLiteral("001")},
                                    {QStringLiteral("jsdebit"), 5}, {QStringLiteral("jfdebit"), 50}, {QStringLiteral("jscredit"), 1},
                                    {QStringLiteral("jfcredit"), 10}, {QStringLiteral("js"), QStringLiteral("4")},
                                    {QStringLiteral("jz"), QStringLiteral("40")}});
        },
        [](QDialog& window) { static_cast<FrmInputInitializeDate&>(window).ChooseWarehouse(1); },
        flexGrid,
        [](QDialog& window) { static_cast<FrmInputInitializeDate&>(window).ToolbarSave(); },
        {{"累计收入数量", 2, 2, [] { return firstValue(QStringLiteral("SELECT [JSDEBIT] FROM [jxckcyeb] WHERE [chdm]='A2'")); }},
         {"结存金额", 2, 7, [] { return firstValue(QStringLiteral("SELECT [JZ] FROM [jxckcyeb] WHERE [chdm]='A2'")); }}}};

    WindowCase ageBands{
        "CA_AcctAge_Set",
        [] {
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zhanglingbiao"));
            testsupport::InsertRow(QStringLiteral("zhanglingbiao"),
                                   {{QStringLiteral("id"), 1}, {QStringLiteral("name"), QStringLiteral("1-30")}, {QStringLiteral("code"), 30}});
            testsupport::InsertRow(QStringLiteral("zhanglingbiao"),
                                   {{QStringLiteral("id"), 2}, {QStringLiteral("name"), QStringLiteral("31-60")}, {QStringLiteral("code"), 60}});
        },
        [](QDialog&) {},
        [](QDialog& window) -> QAbstractItemView* { return static_cast<CA_AcctAge_Set&>(window).grid; },
        [](QDialog& window) { static_cast<CA_AcctAge_Set&>(window).SaveData(); },
        {{"总天数", 1, 2, [] { return firstValue(QStringLiteral("SELECT code FROM zhanglingbiao WHERE id = 2")); }}}};
    // Workload: the second of two assets depreciated by their work.
    WindowCase workload{
        "FA_ygzl_Edit",
        [] {
            const QString table = AssetTables::CardTable(Factory::NewBaseInfo()->PeriodMonth());
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM ") + mdlDAO::QuoteIdentifier(table));
            for (const char* code : {"W1", "W2"})
                testsupport::InsertRow(table, {{"daima", QString::fromLatin1(code)}, {"mingcheng", QStringLiteral("资产")},
                                               {"leibie", "机器设备"}, {"syqk", "使用中"}, {"zjff", "工作量法"},
                                               {"qczjff", "工作量法"}, {"yjgzzl", "100000"}, {"qcsygzl", "100000"},
                                               {"sygzl", "100000"}, {"gzldw", "小时"}, {"rzrq", "2020-01-31"},
                                               {"changerq", "2020-01-31"}, {"kmdm", "660201"}, {"zjhskm", "(无)"}});
        },
        [](QDialog&) {},
        flexGrid,
        [](QDialog&) {}, // each key is stored as it is typed
        {{"月工作量", 2, 3, [] {
              return firstValue(QStringLiteral("SELECT uegzl FROM %1 WHERE daima = 'W2'")
                                    .arg(mdlDAO::QuoteIdentifier(AssetTables::CardTable(Factory::NewBaseInfo()->PeriodMonth()))));
          }}}};
    // Attached equipment of a card without code: each item's name, quantity and amount; 关闭 stores the
    // named items. The second item is told apart by its 规格.
    WindowCase equipment{
        "FA_fssb",
        [] {
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM lsgdzcfssb"));
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM gdzcfssb"));
            for (int i = 1; i <= 12; ++i)
                testsupport::InsertRow(QStringLiteral("lsgdzcfssb"), {{"名称", QStringLiteral("N%1").arg(i)}, {"规格", QStringLiteral("R%1").arg(i)},
                                                                     {"数量", "1"}, {"金额", "10.00"}});
        },
        [](QDialog&) {},
        flexGrid,
        [](QDialog& window) { QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton); },
        {{"名称", 2, 1, [] { return firstValue(QStringLiteral("SELECT 名称 FROM gdzcfssb WHERE 规格 = 'R2'")); }},
         {"数量", 2, 4, [] { return firstValue(QStringLiteral("SELECT 数量 FROM gdzcfssb WHERE 规格 = 'R2'")); }},
         {"金额", 2, 5, [] { return firstValue(QStringLiteral("SELECT 金额 FROM gdzcfssb WHERE 规格 = 'R2'")); }}}};

    // Payroll data: the second staff member's bonus and note.
    WindowCase payroll{
        "PAY_sjbd",
        [] { mdlDAO::ExecuteSql(QStringLiteral("UPDATE [zhiyuan] SET [奖金] = 0, [备注] = Null")); },
        [](QDialog& window) {
            window.setProperty("strDataSource",
                               QStringLiteral("SELECT [职员代码], [职员姓名], [基本工资], [奖金], [备注] FROM [zhiyuan] ORDER BY [职员代码];"));
            static_cast<PAY_sjbd&>(window).LoadGrid(); // as the filter window does before it shows the grid
        },
        [](QDialog& window) -> QAbstractItemView* { return static_cast<PAY_sjbd&>(window).gridInput(); },
        [](QDialog&) {}, // each cell is written as it is left
        {{"奖金", 1, 3, [] { return firstValue(QStringLiteral("SELECT [奖金] FROM [zhiyuan] WHERE [职员代码] = '002'")); }},
         {"备注", 1, 4, [] { return firstValue(QStringLiteral("SELECT [备注] FROM [zhiyuan] WHERE [职员代码] = '002'")); }}}};
    // Bad debts by age groups: the days of the open row after two stored groups; Enter in its percentage
    // stores the row.
    WindowCase badDebt{
        "CA_BadDebt",
        [] {
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zhanghzb"));
            const char* groups[][4] = {{"1", "1-30", "30", "5.0000%"}, {"2", "30-60", "60", "10.0000%"}};
            for (const auto& g : groups)
                testsupport::InsertRow(QStringLiteral("zhanghzb"), {{"id", QString::fromLatin1(g[0])}, {"diffent", "C"},
                                                                    {"code", QString::fromLatin1(g[1])}, {"name", QString::fromLatin1(g[2])},
                                                                    {"precent", QString::fromLatin1(g[3])}});
        },
        [](QDialog& window) { static_cast<CA_BadDebt&>(window).chooseMethod(BadDebt::Method::AgeGroups); },
        [](QDialog& window) -> QAbstractItemView* { return static_cast<CA_BadDebt&>(window).groupGrid(); },
        [](QDialog& window) {
            auto& w = static_cast<CA_BadDebt&>(window);
            w.groupGrid()->setCurrentCell(2, 3);
            w.groupGrid()->setFocus();
            testsupport::typeOnFocus(QStringLiteral("0.05"));
            testsupport::keyOnFocus(Qt::Key_Return);
        },
        {{"总天数", 2, 2, [] { return firstValue(QStringLiteral("SELECT name FROM zhanghzb WHERE diffent = 'C' AND id = 3")); }}}};
    // Opening balances: the standard figure of the first account of the sample chart whose row and the
    // row above it take one; each cell is stored as it is left, and the box follows the current cell.
    int openingRow = -1;
    QString openingCode, openingColumn;
    {
        BASE_cssj sheet;
        for (int r = 2; r < sheet.Grid1()->Rows() && openingRow < 0; ++r)
            if (sheet.IsEditable(r, 11) && sheet.IsEditable(r - 1, 11))
                openingRow = r;
        if (openingRow > 0) {
            openingCode = sheet.Grid1()->TextMatrix(openingRow, 0);
            openingColumn = OpeningSheet::FigureColumns(sheet.openingPeriod()).at(11 - 3);
        }
    }
    WindowCase openingBalances{
        "BASE_cssj",
        [] {},
        [](QDialog&) {},
        [](QDialog& window) -> QAbstractItemView* { return static_cast<BASE_cssj&>(window).Grid1(); },
        [](QDialog&) {}, // each cell is stored as it is left
        {{"本位币期初余额", openingRow, 11, [openingCode, openingColumn] {
              return firstValue(QStringLiteral("SELECT %1 FROM qpyeyjlj WHERE Facctid = %2")
                                    .arg(mdlDAO::QuoteIdentifier(openingColumn), mdlDAO::QuoteSql(openingCode)));
          }}}};
    return {openingStock, ageBands, workload, equipment, payroll, badDebt, openingBalances};
}

class GridCellEditorsBook : public testsupport::AppFixture {
protected:
    void SetUp() override
    {
        shelltest::OpenSampleBook();
        if (HasFatalFailure())
            return;
        // wage items of a figure and a text
        shelltest::AddPayrollStaff({{QStringLiteral("基本工资"), WageItems::kNumber},
                                    {QStringLiteral("奖金"), WageItems::kNumber},
                                    {QStringLiteral("备注"), WageItems::kText}});
    }
    void TearDown() override { shelltest::CloseSampleBook(); }
};

TEST_F(GridCellEditorsBook, WhatIsTypedIntoACellIsWhatTheGridShowsAndTheBookStores)
{
    const char* arrivalNames[] = {"a click", "an arrow key", "Enter"};
    const char* departureNames[] = {"Down", "Tab", "a click on another cell"};
    QStringList faults;
    for (const WindowCase& w : windowCases())
        for (const CellKind& cell : w.cells)
            for (const Arrival arrival : {Arrival::Click, Arrival::Arrow, Arrival::Enter})
                for (const QString typed : {QStringLiteral("2000"), QStringLiteral("1500")})
                    for (const Departure departure : {Departure::Down, Departure::Tab, Departure::ClickElsewhere}) {
                        const QString where = QStringLiteral("%1 %2, %3 after %4, left by %5: ")
                                                  .arg(QString::fromLatin1(w.window), QString::fromUtf8(cell.name), typed,
                                                       QString::fromLatin1(arrivalNames[int(arrival)]),
                                                       QString::fromLatin1(departureNames[int(departure)]));
                        env.dialogs().allowUnexpected(true); // what a window says of the sample book is answered as a user would
                        w.prepare();
                        std::unique_ptr<QDialog> window = FormRegistry::Create(QString::fromLatin1(w.window));
                        ASSERT_TRUE(window) << w.window;
                        testsupport::showActive(window.get());
                        w.afterOpen(*window);
                        QAbstractItemView* grid = w.grid(*window);
                        ASSERT_TRUE(grid) << w.window;
                        switch (arrival) {
                        case Arrival::Click: clickCell(grid, cell.row, cell.col); break;
                        case Arrival::Arrow:
                            clickCell(grid, cell.row - 1, cell.col);
                            grid->setFocus(); // off a box the click may have opened, as Esc leaves it
                            testsupport::keyOnFocus(Qt::Key_Down);
                            break;
                        case Arrival::Enter:
                            clickCell(grid, cell.row, cell.col);
                            grid->setFocus();
                            testsupport::keyOnFocus(Qt::Key_Return);
                            break;
                        }
                        if (ui::GridCellEditor::currentCell(grid) != grid->model()->index(cell.row, cell.col))
                            faults << where + QStringLiteral("the cell is not current");
                        testsupport::typeOnFocus(typed);
                        if (const QString shots = qEnvironmentVariable("CORVANE_SHOTS"); !shots.isEmpty() && departure == Departure::Down)
                            window->grab().save(QDir(shots).filePath(QStringLiteral("%1-%2-%3-%4.png")
                                                                         .arg(QString::fromLatin1(w.window), QString::number(cell.col),
                                                                              QString::number(int(arrival)), typed)));
                        switch (departure) {
                        case Departure::Down: testsupport::keyOnFocus(Qt::Key_Down); break;
                        case Departure::Tab: testsupport::keyOnFocus(Qt::Key_Tab); break;
                        case Departure::ClickElsewhere: clickCell(grid, cell.row - 1, 0); break;
                        }
                        QApplication::processEvents();
                        if (const std::string stray = strayBox(grid); !stray.empty())
                            faults << where + QString::fromStdString(stray);
                        const QString shown = grid->model()->index(cell.row, cell.col).data().toString();
                        if (const std::string wrong = notTheFigure(shown, typed); !wrong.empty())
                            faults << where + QStringLiteral("the grid: ") + QString::fromStdString(wrong);
                        w.save(*window);
                        if (const std::string wrong = notTheFigure(cell.stored(), typed); !wrong.empty())
                            faults << where + QStringLiteral("the book: ") + QString::fromStdString(wrong);
                        window->close();
                        QApplication::processEvents();
                        env.dialogs().clear();
                    }
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
}

} // namespace gridcelleditors
