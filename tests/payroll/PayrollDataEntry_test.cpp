// Payroll data entry: filters, the grid's query and cells, moves and the staff search.
#include "PayrollFixture.h"

#include "core/mdlDAO.h"
#include "payroll/PAY_sjbd.h"
#include "platform/dialogs/Dialogs.h"
#include "payroll/store/PayrollDataEntry.h"
#include "payroll/store/PayrollFormula.h"
#include "support/Keys.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace {

using namespace PayrollDataEntry;

class DataEntryTest : public payrolltest::PayrollBookTest {
protected:
    void SetUp() override
    {
        PayrollBookTest::SetUp();
        items = defineItems({{QStringLiteral("职员姓名"), {}},
                             {QStringLiteral("基本工资"), WageItems::kNumber},
                             {QStringLiteral("奖金"), WageItems::kNumber},
                             {QStringLiteral("备注"), WageItems::kText}});
        addStaff(QStringLiteral("02"), QStringLiteral("车间"), {{"基本工资", 1000}});
        addStaff(QStringLiteral("01"), QString(), {{"基本工资", 0}});
        addStaff(QStringLiteral("03"), WageItems::kNotInPayroll);
        testsupport::InsertRow(QStringLiteral("zhiyuan"), {{"职员代码", "04"}, {"职员姓名", "无类别"}});
    }
    std::vector<WageItems::Item> items;
};

TEST_F(DataEntryTest, GridCoversPayrollStaffInCodeOrderWithItemsInStoredOrder)
{
    ASSERT_EQ(SaveFilter(true, {}, QStringLiteral("  日常 "), {QStringLiteral("备注"), QStringLiteral("基本工资")}), QString());
    EXPECT_EQ(FilterNames(), QStringList({"固定项目", "日常"}));
    const Grid grid = LoadGrid(*DataSource(QStringLiteral("日常")));
    QStringList names;
    for (const Column& c : grid.columns)
        names << c.name;
    EXPECT_EQ(names, QStringList({"职员代码", "职员姓名", "基本工资", "备注"}));
    QStringList codes;
    for (const auto& row : grid.rows)
        codes << row[0].toString();
    EXPECT_EQ(codes, QStringList({"01", "02", "04"}));
    EXPECT_EQ(grid.columns[2].type, Column::Number);
    EXPECT_EQ(grid.columns[3].type, Column::Text);

    const Grid all = LoadGrid(*DataSource(kAllItems));
    EXPECT_EQ(all.columns.size(), 5u);
    EXPECT_FALSE(DataSource(QStringLiteral("固定项目")));
}

TEST_F(DataEntryTest, FilterNamesAreCheckedWithoutLetterCase)
{
    ASSERT_EQ(SaveFilter(true, {}, QStringLiteral("Daily"), {QStringLiteral("奖金")}), QString());
    EXPECT_EQ(SaveFilter(true, {}, QStringLiteral("DAILY"), {QStringLiteral("奖金")}), QStringLiteral("相同的过滤器名称已经存在，请重新输入！"));
    EXPECT_EQ(SaveFilter(true, {}, QStringLiteral(" "), {QStringLiteral("奖金")}), QStringLiteral("请输入过滤器名称！"));
    EXPECT_EQ(SaveFilter(true, {}, QStringLiteral("x"), {}), QStringLiteral("您必须选择一到多个项目！"));
    EXPECT_EQ(SaveFilter(false, QStringLiteral("Daily"), QStringLiteral("DAILY"), {QStringLiteral("备注")}), QString());
    EXPECT_EQ(FilterItems(QStringLiteral("daily")), QStringList({"备注"}));
    DeleteFilter(QStringLiteral("DAILY"));
    EXPECT_EQ(FilterNames(), QStringList({"固定项目"}));
}

TEST_F(DataEntryTest, CellsAreWrittenAtOnceAndZeroShowsEmpty)
{
    const Column bonus{QStringLiteral("奖金"), Column::Number, false};
    const Column note{QStringLiteral("备注"), Column::Text, false};
    WriteCell(QStringLiteral("02"), bonus, QStringLiteral("123.4"));
    WriteCell(QStringLiteral("02"), note, QStringLiteral("it's  "));
    EXPECT_EQ(value(QStringLiteral("02"), QStringLiteral("奖金")), QStringLiteral("123.4"));
    EXPECT_EQ(value(QStringLiteral("02"), QStringLiteral("备注")), QStringLiteral("it's"));
    WriteCell(QStringLiteral("02"), bonus, QString());
    EXPECT_EQ(value(QStringLiteral("02"), QStringLiteral("奖金")), QStringLiteral("0"));

    EXPECT_EQ(CellText(0.0, Column::Number), QString());
    EXPECT_EQ(CellText(1234.5, Column::Number), QStringLiteral("1234.50"));
    EXPECT_EQ(CellText(QVariant(), Column::Text), QString());
}

// Two data windows show the same staff; the first to change a member's row wins, a change of the
// other's stale row (in any cell) is refused and writes nothing, and the winner goes on typing.
TEST_F(DataEntryTest, ARowChangedInAnotherWindowSinceItWasShownIsNotWrittenOver)
{
    PAY_sjbd a, b;
    for (PAY_sjbd* window : {&a, &b}) {
        window->strDataSource = *DataSource(kAllItems);
        window->LoadGrid();
    }
    const auto cell = [](PAY_sjbd& window, const char* name) {
        QTableWidget* grid = window.gridInput();
        for (int c = 0; c < grid->columnCount(); ++c)
            if (grid->horizontalHeaderItem(c)->text() == QString::fromUtf8(name))
                return grid->item(1, c); // staff 02
        return static_cast<QTableWidgetItem*>(nullptr);
    };
    const auto stored = [this] { return value(QStringLiteral("02"), QStringLiteral("基本工资")) + u'/' + value(QStringLiteral("02"), QStringLiteral("奖金")); };

    cell(a, "基本工资")->setText(QStringLiteral("1200"));
    ASSERT_EQ(stored(), QStringLiteral("1200/0"));

    env.dialogs().expectMsgBox(QStringLiteral("^此记录已被其他用户修改，请重新打开后再修改！$"), dialogs::vbOK);
    cell(b, "奖金")->setText(QStringLiteral("50"));
    EXPECT_EQ(stored(), QStringLiteral("1200/0"));
    EXPECT_EQ(cell(b, "奖金")->text(), QString()) << "the refused cell shows what its window loaded";

    cell(a, "奖金")->setText(QStringLiteral("80"));
    EXPECT_EQ(stored(), QStringLiteral("1200/80")) << "the window that saved last saves again";
    EXPECT_EQ(cell(a, "基本工资")->text(), QStringLiteral("1200.00"));

    // Another member's row in the stale window is still as shown and takes the change.
    b.gridInput()->item(0, 2)->setText(QStringLiteral("300"));
    EXPECT_EQ(value(QStringLiteral("01"), QStringLiteral("基本工资")), QStringLiteral("300"));
}

TEST_F(DataEntryTest, AssignedItemsBecomeReadOnlyAfterARun)
{
    auto readOnly = [] {
        QStringList names;
        for (const Column& c : LoadGrid(*DataSource(kAllItems)).columns)
            if (c.readOnly)
                names << c.name;
        return names;
    };
    EXPECT_EQ(readOnly(), QStringList({"职员代码", "职员姓名"}));
    PayrollFormula::PayrollRun run(items, 2);
    ASSERT_FALSE(run.RunPayrollFormulas(QStringLiteral("奖金 = 基本工资 * 0.1")));
    EXPECT_EQ(readOnly(), QStringList({"职员代码", "职员姓名", "奖金"}));
}

// A text of digits typed into a text cell and the widest amount a number cell takes show whole
// at once, as when the grid is opened again: their columns widen to them, never "#########".
TEST_F(DataEntryTest, WhatIsTypedShowsWholeAtOnce)
{
    PAY_sjbd window;
    window.strDataSource = *DataSource(kAllItems);
    window.LoadGrid();
    testsupport::showActive(&window);
    QTableWidget* grid = window.gridInput();
    const int note = grid->columnCount() - 1, bonus = note - 1;
    ASSERT_EQ(grid->horizontalHeaderItem(note)->text(), QStringLiteral("备注"));
    const struct {
        int column;
        const char* typed;
        const char* shown;
    } cells[] = {{note, "6222020200112233445566", "6222020200112233445566"},
                 {bonus, "123456", "123456.00"}};
    for (const auto& cell : cells) {
        grid->setCurrentCell(0, cell.column);
        grid->setFocus();
        testsupport::typeOnFocus(QString::fromLatin1(cell.typed));
        testsupport::keyOnFocus(Qt::Key_Return);
        ASSERT_EQ(grid->item(0, cell.column)->text(), QString::fromLatin1(cell.shown));
        grid->setFocus();
        QApplication::processEvents();
        // The column is as wide as its widest text needs, so the cell's text is drawn whole.
        EXPECT_GE(grid->columnWidth(cell.column), static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(cell.column))
            << cell.typed;
        EXPECT_GT(grid->columnWidth(cell.column), grid->fontMetrics().horizontalAdvance(QString::fromLatin1(cell.shown))) << cell.typed;
    }
}

TEST_F(DataEntryTest, TheGridIsFilledByKeysAndWritesOnlyTheCellsTyped)
{
    // A cell without a value, as rows added outside the item definition have.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [zhiyuan] SET [奖金] = NULL"));
    PAY_sjbd window;
    window.strDataSource = *DataSource(kAllItems);
    window.LoadGrid();
    testsupport::showActive(&window);
    QTableWidget* grid = window.gridInput();
    auto columnOf = [&](const char* name) {
        for (int c = 0; c < grid->columnCount(); ++c)
            if (grid->horizontalHeaderItem(c)->text() == QString::fromUtf8(name))
                return c;
        return -1;
    };
    const int pay = columnOf("基本工资"), bonus = columnOf("奖金"), note = columnOf("备注");
    ASSERT_TRUE(pay >= 2 && bonus == pay + 1 && note == bonus + 1 && note == grid->columnCount() - 1);
    grid->setCurrentCell(0, pay);
    grid->setFocus();
    auto editor = [] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); };

    // The key that opens the editor is its first character: the editor's text is selected, so it
    // replaces it.
    testsupport::typeOnFocus(QStringLiteral("1"));
    ASSERT_TRUE(editor());
    EXPECT_EQ(editor()->objectName(), QStringLiteral("txtNumeric"));
    EXPECT_EQ(editor()->text(), QStringLiteral("1.00"));
    testsupport::typeOnFocus(QStringLiteral("500"));
    EXPECT_EQ(editor()->text(), QStringLiteral("1,500.00"));
    testsupport::keyOnFocus(Qt::Key_Return);
    EXPECT_EQ(value(QStringLiteral("01"), QStringLiteral("基本工资")), QStringLiteral("1500"));
    EXPECT_EQ(grid->item(0, pay)->text(), QStringLiteral("1500.00"));

    // Enter went on into the next cell's editor; passing it untouched stores nothing.
    ASSERT_TRUE(editor());
    EXPECT_EQ(grid->currentColumn(), bonus);
    EXPECT_EQ(editor()->text(), QStringLiteral("0.00"));
    testsupport::keyOnFocus(Qt::Key_Return);
    EXPECT_EQ(value(QStringLiteral("01"), QStringLiteral("奖金")), QStringLiteral("<null>"));

    ASSERT_TRUE(editor());
    EXPECT_EQ(editor()->objectName(), QStringLiteral("txtLetter"));
    testsupport::typeOnFocus(QStringLiteral("ok"));
    testsupport::keyOnFocus(Qt::Key_Escape); // keeps what was typed
    testsupport::keyOnFocus(Qt::Key_Return);
    EXPECT_EQ(value(QStringLiteral("01"), QStringLiteral("备注")), QStringLiteral("ok"));

    // Past the last column Enter goes on at the next row's first item.
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 2);
    ASSERT_TRUE(editor());
    testsupport::keyOnFocus(Qt::Key_Down);
    EXPECT_EQ(grid->currentRow(), 2);
    ASSERT_TRUE(editor());
    testsupport::typeOnFocus(QStringLiteral("5"));

    // A double-click opens a cell as untouched as a key does, whatever the cell before received.
    const QRect cell = grid->visualRect(grid->model()->index(2, bonus));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_TRUE(editor());
    EXPECT_EQ(editor()->text(), QStringLiteral("0.00"));
    grid->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(value(QStringLiteral("04"), QStringLiteral("基本工资")), QStringLiteral("5"));
    EXPECT_EQ(value(QStringLiteral("04"), QStringLiteral("奖金")), QStringLiteral("<null>"));
}

TEST(DataEntryMoves, KeysMoveAsTheGridDoes)
{
    std::vector<Column> columns(5);
    columns[3].readOnly = true;
    const struct {
        Move move;
        Cell from;
        Cell to;
    } cases[] = {
        {Move::PageDown, {29, 2}, {39, 2}}, {Move::PageDown, {5, 2}, {26, 2}}, {Move::PageUp, {15, 4}, {0, 4}},
        {Move::Up, {0, 2}, {39, 2}},        {Move::Down, {39, 2}, {0, 2}},     {Move::Enter, {0, 2}, {0, 4}},
        {Move::Enter, {0, 4}, {1, 2}},      {Move::Enter, {39, 4}, {39, 4}},
    };
    for (const auto& c : cases) {
        const Cell to = MoveCell(c.move, c.from, 40, 5, columns);
        EXPECT_EQ(to.row, c.to.row) << int(c.move) << " from " << c.from.row << "," << c.from.column;
        EXPECT_EQ(to.column, c.to.column) << int(c.move) << " from " << c.from.row << "," << c.from.column;
    }
}

TEST(DataEntrySearch, NameMustBeginWithTheText)
{
    const QStringList names = {"王小明", "李王", "王芳", "Wang"};
    EXPECT_EQ(FindStaff(names, -1, QStringLiteral("王")), 0);
    EXPECT_EQ(FindStaff(names, 0, QStringLiteral("王")), 2);
    EXPECT_EQ(FindStaff(names, 2, QStringLiteral("王")), -1);
    EXPECT_EQ(FindStaff(names, -1, QStringLiteral("w?ng")), 3);
}

} // namespace
