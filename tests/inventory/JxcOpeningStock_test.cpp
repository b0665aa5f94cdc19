// Opening stock and opening batches on a real book: what the grid stores, how batches override the
// typed closing stock, and what the windows do with their cells.
#include "inventory/store/JxcOpeningStock.h"

#include "InventoryBook.h"
#include "inventory/module/FrmInputInitializeDate.h"
#include "inventory/module/FrmjxcChjcPC.h"
#include "core/FormRegistry.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridCellEditor.h"
#include "support/Keys.h"
#include "support/ScriptedDialogs.h"
#include "platform/dialogs/Dialogs.h"

#include <QApplication>
#include <QTest>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

using inventorytest::InventoryBookTest;
using namespace JxcOpeningStock;

// The tests below rely on this book by position. The grid lists A1 in row 1 and B1 in row 2, and
// ChooseWarehouse takes 1 for "001" and 2 for "002". A1 has its closing figures typed in, while B1
// takes them from its batches. Adding an item or warehouse that sorts before these would shift the
// rows and indexes used below.
class OpeningStockTest : public InventoryBookTest {
protected:
    void SetUp() override
    {
        InventoryBookTest::SetUp();
        setUpModule();
        // Needs the settings row made by setUpModule. Two decimals for quantities and unit costs
        // are what the expected texts of the window tests, such as 4.00 and 2.50, are written for.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [CHSLXSWS]='2', [CHDJXSWS]='2'"));
        addCategory(QStringLiteral("01"), QStringLiteral("原料"));
        addWarehouse(QStringLiteral("001"));
        addWarehouse(QStringLiteral("002"));
        addItem(QStringLiteral("A1"), QStringLiteral("F03"));
        addItem(QStringLiteral("B1"), QStringLiteral("F01"));
    }
    // values: receipt, issue and closing quantity and amount in that order; missing ones are empty.
    static Row row(const QString& code, const QString& method, const QStringList& values)
    {
        Row r{code, QString(), method, {}};
        // QStringList::value gives an empty string past the end, so a short list is no error and
        // every slot of the row gets a value.
        for (int v = 0; v < ValueCount; ++v)
            r.values[v] = values.value(v);
        return r;
    }
    // "JSDEBIT/JFDEBIT/JSCREDIT/JFCREDIT/JS/JZ" of the item in the warehouse.
    static QString stored(const QString& item, const QString& warehouse)
    {
        // The six columns are joined as they are stored, so a difference in decimals shows too: 0
        // and 0.00 do not compare equal.
        return text(QStringLiteral("SELECT [JSDEBIT] & '/' & [JFDEBIT] & '/' & [JSCREDIT] & '/' & [JFCREDIT] & '/' & [JS] & '/' & "
                                   "[JZ] FROM [jxckcyeb] WHERE [chdm]='%1' AND [ckdm]='%2'")
                        .arg(item, warehouse));
    }
    // Adds one batch to the opening month, 13. The unit cost is 1 whatever the quantity and amount
    // are, so these rows suit tests that look at the totals of sl and je but not tests of the
    // cost.
    static void batch(const QString& item, const QString& warehouse, const QString& pc, const QString& sl, const QString& je)
    {
        testsupport::InsertRow(QStringLiteral("jxckcgcb"),
                               {{QStringLiteral("chdm"), item}, {QStringLiteral("ckdm"), warehouse}, {QStringLiteral("sl"), sl},
                                {QStringLiteral("dj"), QStringLiteral("1")}, {QStringLiteral("je"), je},
                                {QStringLiteral("fsrq"), QStringLiteral("13")}, {QStringLiteral("pc"), pc}});
    }
};

TEST_F(OpeningStockTest, PairsWithOneSideEmptyAreStoredAsZeroAndTheRestAsPlainNumbers)
{
    // The receipt quantity 5 has no amount beside it, so both sides become 0. The issue pair loses
    // its thousands separators and the trailing zero, 3,400.10 becoming 3400.1. The closing
    // quantity 12.345 is rounded to the two decimals passed last, giving 12.35.
    Save(QStringLiteral("001"), {},
         {row(QStringLiteral("A1"), QStringLiteral("F03"),
              {QStringLiteral("5"), QString(), QStringLiteral("1,200.5"), QStringLiteral("3,400.10"), QStringLiteral("12.345"),
               QStringLiteral("1,234.56")})},
         2);
    EXPECT_EQ(stored(QStringLiteral("A1"), QStringLiteral("001")), QStringLiteral("0/0/1200.5/3400.1/12.35/1234.56"));
}

TEST_F(OpeningStockTest, SavingRewritesTheExistingRowAndWritesNothingForAllWarehouses)
{
    addOpeningStock(QStringLiteral("A1"), QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("1"));
    Save(QStringLiteral("001"), {}, {row(QStringLiteral("A1"), QStringLiteral("F03"), {{}, {}, {}, {}, QStringLiteral("2"), QStringLiteral("30")})}, 2);
    // An empty warehouse code stands for all warehouses, whose figures are sums and belong to no
    // single row. Had this call written anything, 9 would show up below; the query has no
    // condition, so a second row beside the rewritten one would fail as well.
    Save(QString(), {}, {row(QStringLiteral("A1"), QStringLiteral("F03"), {{}, {}, {}, {}, QStringLiteral("9"), QStringLiteral("9")})}, 2);
    EXPECT_EQ(column(QStringLiteral("SELECT [JS] & '/' & [JZ] FROM [jxckcyeb]")), QStringList{QStringLiteral("2.00/30.00")});
}

TEST_F(OpeningStockTest, BatchValuedItemsKeepTheirBatchTotalsWhateverWasTyped)
{
    batch(QStringLiteral("B1"), QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("25"));
    batch(QStringLiteral("B1"), QStringLiteral("001"), QStringLiteral("2"), QStringLiteral("2.5"), QStringLiteral("7.25"));
    batch(QStringLiteral("B1"), QStringLiteral("002"), QStringLiteral("1"), QStringLiteral("99"), QStringLiteral("99"));
    // The typed 1 and 1 are discarded in favour of the batches of warehouse 001: 10 + 2.5 = 12.50
    // and 25 + 7.25 = 32.25. The 99 of warehouse 002 is there to show that the sum keeps to the
    // warehouse being saved.
    Save(QStringLiteral("001"), {}, {row(QStringLiteral("B1"), QStringLiteral("F01"), {{}, {}, {}, {}, QStringLiteral("1"), QStringLiteral("1")})}, 2);
    EXPECT_EQ(stored(QStringLiteral("B1"), QStringLiteral("001")), QStringLiteral("0/0/0/0/12.50/32.25"));
}

TEST_F(OpeningStockTest, AllWarehousesSumTheItemsRowsAndZeroShowsEmpty)
{
    addOpeningStock(QStringLiteral("A1"), QStringLiteral("001"), QStringLiteral("1.5"), QStringLiteral("1000"));
    addOpeningStock(QStringLiteral("A1"), QStringLiteral("002"), QStringLiteral("2"), QStringLiteral("234.5"));
    // With no warehouse given, the rows of both are added up per item: 1.5 + 2 = 3.50 and 1000 +
    // 234.5 = 1,234.50. B1 has no balance row at all but still gets its line, with empty values,
    // because the grid has to offer it for typing.
    const QList<Row> rows = Load({}, {}, 2);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].values[ClosingQty], QStringLiteral("3.50"));
    EXPECT_EQ(rows[0].values[ClosingAmount], QStringLiteral("1,234.50"));
    EXPECT_EQ(rows[0].values[ReceiptQty], QString());
    EXPECT_EQ(rows[1].values[ClosingAmount], QString());
}

TEST_F(OpeningStockTest, OnlyLeafCategoriesWithItemsAreOffered)
{
    addCategory(QStringLiteral("02"), QStringLiteral("空类"));
    addCategory(QStringLiteral("03"), QStringLiteral("上级"));
    testsupport::InsertRow(QStringLiteral("cunhuoleibie"), {{QStringLiteral("chlbdm"), QStringLiteral("0301")},
                                                            {QStringLiteral("chlbmc"), QStringLiteral("下级")},
                                                            {QStringLiteral("chlbsjbm"), QStringLiteral("03")},
                                                            {QStringLiteral("chlbdykm"), QString()}});
    // B1 moves to 03 itself, so 03 has an item and drops out just because 0301 names it as its
    // parent. 0301 is a leaf without items, as is 02, which leaves 01 with A1.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [cunhuodaima] SET [chlb]='03' WHERE [chdm]='B1'"));
    QStringList codes;
    for (const Choice& c : Categories())
        codes << c.code;
    EXPECT_EQ(codes, QStringList{QStringLiteral("01")});
}

TEST_F(OpeningStockTest, UnitCostNeedsBothQuantityAndAmount)
{
    struct Case {
        const char* quantity;
        const char* amount;
        const char* cost;
    };
    // The amount may carry separators: 1,000.00 over 3 gives 333.33. A quantity of zero gives an
    // empty cost like a missing one, so there is no division by it.
    for (const Case& c : {Case{"10", "25", "2.50"}, Case{"3", "1,000.00", "333.33"}, Case{"10", "", ""}, Case{"", "25", ""},
                          Case{"0", "25", ""}})
        EXPECT_EQ(UnitCost({{}, QString::fromUtf8(c.quantity), QString::fromUtf8(c.amount), {}}, 2), QString::fromUtf8(c.cost))
            << c.quantity << " " << c.amount;
}

TEST_F(OpeningStockTest, AutomaticModeNumbersTheSavedBatchesInRowOrder)
{
    // The second row has no amount and is left out, and the numbers typed are ignored: rows one,
    // three and four become batches 1, 2 and 3. The repeated 9 therefore does no harm in this
    // mode. The balance row gets the totals of the saved rows, 10 + 1 + 2 = 13 and 25 + 3 + 4 =
    // 32.
    const QList<Batch> rows{{QStringLiteral("7"), QStringLiteral("10"), QStringLiteral("25"), QStringLiteral("2024-03-01")},
                            {QStringLiteral("9"), QStringLiteral("5"), QString(), {}},
                            {QStringLiteral("9"), QStringLiteral("1"), QStringLiteral("3"), {}},
                            {QString(), QStringLiteral("2"), QStringLiteral("4"), {}}};
    const BatchTotals totals = SaveBatches(QStringLiteral("B1"), QStringLiteral("001"), {}, rows, false, 2, 2);
    EXPECT_EQ(totals.count, 3);
    EXPECT_EQ(column(QStringLiteral("SELECT [pc] & '/' & [sl] & '/' & [dj] & '/' & [je] & '/' & [rkrq] FROM [jxckcgcb] ORDER BY [pc]")),
              (QStringList{QStringLiteral("1/10.00/2.50/25.00/2024-03-01"), QStringLiteral("2/1.00/3.00/3.00/"),
                           QStringLiteral("3/2.00/2.00/4.00/")}));
    EXPECT_EQ(stored(QStringLiteral("B1"), QStringLiteral("001")), QStringLiteral("0/0/0/0/13.00/32.00"));
}

TEST_F(OpeningStockTest, ConfirmingNoCompleteBatchClearsTheLayersAndStoresZero)
{
    batch(QStringLiteral("B1"), QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("25"));
    batch(QStringLiteral("B1"), QStringLiteral("002"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("25"));
    // The one row has a quantity but no amount, so nothing counts as a batch. The old layer of 001
    // must still go, while that of 002 stays. The balance row is written with zeros rather than
    // left out; its quantity reads 0 and not 0.00 because this call passes no quantity decimals.
    const BatchTotals totals = SaveBatches(QStringLiteral("B1"), QStringLiteral("001"), {}, {{{}, QStringLiteral("4"), {}, {}}}, false, 0, 2);
    EXPECT_EQ(totals.count, 0);
    EXPECT_EQ(column(QStringLiteral("SELECT [ckdm] FROM [jxckcgcb]")), QStringList{QStringLiteral("002")});
    EXPECT_EQ(text(QStringLiteral("SELECT [JS] & '/' & [JZ] FROM [jxckcyeb] WHERE [ckdm]='001'")), QStringLiteral("0/0.00"));
}

TEST_F(OpeningStockTest, SpecificBatchesNeedUniqueNumbersOnCompleteRows)
{
    const Batch five{QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("1"), {}};
    const Batch noNumber{QString(), QStringLiteral("1"), QStringLiteral("1"), {}};
    const Batch incomplete{QStringLiteral("5"), QStringLiteral("1"), QString(), {}};
    EXPECT_EQ(CheckBatches({five, five}, true, 2).message, QStringLiteral("第1行与第2行的批次号相同，请修改批次号！"));
    EXPECT_EQ(CheckBatches({five, noNumber}, true, 2).message, QStringLiteral("请输入第2行的批次号!"));
    // The message counts rows from 1 for the reader, but the row returned counts from 0, so the
    // second batch is row 1.
    EXPECT_EQ(CheckBatches({five, noNumber}, true, 2).row, 1);
    // The incomplete row repeats number 5 and is still accepted, because rows without both figures
    // are not checked. In automatic mode, below, even complete duplicates pass, since saving
    // numbers the batches anew.
    EXPECT_TRUE(CheckBatches({five, incomplete}, true, 2).message.isEmpty());
    EXPECT_TRUE(CheckBatches({five, five}, false, 2).message.isEmpty());
}

class OpeningStockWindowTest : public OpeningStockTest {
protected:
    void SetUp() override
    {
        OpeningStockTest::SetUp();
        // Built after the base SetUp, so that the window finds the items and warehouses already in
        // the book.
        window = std::make_unique<FrmInputInitializeDate>();
    }
    // Puts a figure into a cell without showing the window or needing the focus. The text has to
    // be set between opening and closing, since closing is what takes it from the box into the
    // cell and updates the totals. The tests with real key presses cover the way through the
    // focus.
    void type(int row, int col, const QString& value)
    {
        window->OpenEditor(row, col);
        window->box->setText(value);
        window->CloseEditor();
    }
    std::unique_ptr<FrmInputInitializeDate> window;
};

TEST_F(OpeningStockWindowTest, AllWarehousesAreCyanAndNothingOpens)
{
    // No warehouse has been chosen yet, so the grid shows the sums over all of them, which cannot
    // be edited.
    EXPECT_EQ(window->CellColor(1, 2), FrmInputInitializeDate::kCyan);
    window->OpenCell(1, 2);
    EXPECT_FALSE(window->EditorOpen());
    EXPECT_EQ(window->grid->TextMatrix(window->TotalRow(), 1), QStringLiteral(" 合  计 "));
}

TEST_F(OpeningStockWindowTest, ZeroLeavesTheCellEmptyAndOnlyAmountsAreTotalled)
{
    window->ChooseWarehouse(1);
    // Column 6 is the closing quantity. For B1 in row 2 it is green because the figure comes from
    // the batch window; for A1 in row 1 it is white and typed directly.
    EXPECT_EQ(window->CellColor(2, 6), FrmInputInitializeDate::kGreen);
    EXPECT_EQ(window->CellColor(1, 6), FrmInputInitializeDate::kWhite);
    type(1, 2, QStringLiteral("0"));
    type(1, 3, QStringLiteral("1234.5"));
    type(2, 2, QStringLiteral("3"));
    type(2, 3, QStringLiteral("10"));
    EXPECT_EQ(window->grid->TextMatrix(1, 2), QString());
    EXPECT_EQ(window->grid->TextMatrix(1, 3), QStringLiteral("1,234.50"));
    // The amounts add up to 1,234.50 + 10 = 1,244.50. The quantity column has a 3 in it and still
    // gets no total, as quantities of different items do not add up.
    EXPECT_EQ(window->grid->TextMatrix(window->TotalRow(), 3), QStringLiteral("1,244.50"));
    EXPECT_EQ(window->grid->TextMatrix(window->TotalRow(), 2), QString());
}

TEST_F(OpeningStockWindowTest, SwitchingWarehousesSavesTheFirstBeforeShowingTheSecond)
{
    window->ChooseWarehouse(1);
    type(1, 6, QStringLiteral("4"));
    type(1, 7, QStringLiteral("40"));
    EXPECT_FALSE(window->IsClean());
    // Choosing another warehouse is itself the save. The rows of 001 have to be written before the
    // grid is filled for 002, or the typed 4 and 40 would be lost or end up under the wrong
    // warehouse; the empty cell afterwards shows that they were not carried over.
    window->ChooseWarehouse(2);
    EXPECT_TRUE(window->IsClean());
    EXPECT_EQ(stored(QStringLiteral("A1"), QStringLiteral("001")), QStringLiteral("0/0/0/0/4.00/40.00"));
    EXPECT_EQ(window->grid->TextMatrix(1, 6), QString());
    EXPECT_EQ(window->lblWarehouse->text(), QStringLiteral("002"));
}

// The title bar's close box after typing asks: 取消 stays, 否 goes without saving, 是 saves as 退出 does.
TEST_F(OpeningStockWindowTest, ClosingByTheTitleBarAfterTypingAsks)
{
    // Hides the fixture's function of the same name. Here the number of balance rows is enough:
    // the book starts with none, so 0 means that nothing was saved.
    const auto stored = [this] { return scalar(QStringLiteral("SELECT Count(*) FROM [jxckcyeb]")).toInt(); };
    testsupport::showActive(window.get());
    window->ChooseWarehouse(1);
    type(1, 6, QStringLiteral("4"));
    type(1, 7, QStringLiteral("40"));
    const QString question = QStringLiteral("^数据已经改变，是否保存？$");
    // Each answer is announced before close(), because the question is asked inside that call.
    env.dialogs().expectMsgBox(question, dialogs::vbCancel);
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(stored(), 0);
    env.dialogs().expectMsgBox(question, dialogs::vbNo);
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(stored(), 0) << "否 leaves without saving";
    // The window was closed but not destroyed and still holds the unsaved figures, so closing it
    // again asks again. The save then leaves one row, for A1; the empty line of B1 adds none.
    testsupport::showActive(window.get());
    env.dialogs().expectMsgBox(question, dialogs::vbYes);
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(stored(), 1);
}

// The batches' stock-in date, opened from the opening stock as the bookkeeper opens it (Enter on the
// batch item's light green closing cell): the date cell is reached by a click, an arrow key and then the
// first digit, Enter on the grid or Tab from the amount; its date is typed; it is left by a click on
// another cell, Tab, Enter, Down, 确定 itself or Esc. No box stays over a cell it left, and 确定 stores the
// date typed (Esc: the date loaded).
TEST_F(OpeningStockTest, TheBatchDateTypedIsTheDateStoredHoweverTheCellIsReachedAndLeft)
{
    enum class In { Click, ArrowThenKey, Enter, Tab };
    enum class Out { ClickElsewhere, Tab, Enter, Down, Confirm, Esc };
    // Both name lists are indexed by the enum values, so their order must follow the enums above.
    const char* inNames[] = {"a click", "an arrow and a key", "Enter", "Tab"};
    const char* outNames[] = {"a click on another cell", "Tab", "Enter", "Down", "确定", "Esc"};
    constexpr int kDateCol = 4;
    for (In in : {In::Click, In::ArrowThenKey, In::Enter, In::Tab})
        for (Out out : {Out::ClickElsewhere, Out::Tab, Out::Enter, Out::Down, Out::Confirm, Out::Esc}) {
            SCOPED_TRACE(testing::Message() << "reached by " << inNames[int(in)] << ", left by " << outNames[int(out)]);
            // Each of the 24 passes confirms its batches and so rewrites the layer. Starting again
            // from one batch dated 2024-02-03 keeps the date of the previous pass from making the
            // next one succeed.
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxckcgcb]"));
            testsupport::InsertRow(QStringLiteral("jxckcgcb"),
                                   {{QStringLiteral("chdm"), QStringLiteral("B1")}, {QStringLiteral("ckdm"), QStringLiteral("001")},
                                    {QStringLiteral("sl"), QStringLiteral("10")}, {QStringLiteral("dj"), QStringLiteral("2.5")},
                                    {QStringLiteral("je"), QStringLiteral("25")}, {QStringLiteral("rkrq"), QStringLiteral("2024-02-03")},
                                    {QStringLiteral("fsrq"), QStringLiteral("13")}, {QStringLiteral("pc"), QStringLiteral("1")}});
            std::unique_ptr<QDialog> opener = FormRegistry::Create(QStringLiteral("FrmInputInitializeDate"));
            ASSERT_TRUE(opener);
            auto& stock = static_cast<FrmInputInitializeDate&>(*opener);
            testsupport::showActive(&stock);
            stock.ChooseWarehouse(1);
            ASSERT_EQ(stock.CellColor(2, 6), FrmInputInitializeDate::kGreen);
            // The checks on the batch window sit in the handler and run just when it opens. This
            // flag makes the pass fail if Enter opens nothing.
            bool shown = false;
            env.dialogs().expectModal(QStringLiteral("^FrmjxcChjcPC$"), [&](QDialog& dialog) {
                shown = true;
                auto& batches = static_cast<FrmjxcChjcPC&>(dialog);
                testsupport::showActive(&batches);
                ui::FlexGrid* grid = batches.grid;
                // Clicks go to the viewport because that is where an item view receives the mouse.
                // The events are then processed so that focus changes and editors are settled
                // before the next key.
                const auto click = [grid](int row, int col) {
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, col)).center());
                    QApplication::processEvents();
                };
                EXPECT_EQ(grid->TextMatrix(1, kDateCol), QStringLiteral("2024-02-03"));
                switch (in) {
                case In::Click: click(1, kDateCol); break;
                case In::ArrowThenKey:
                    click(1, 3); // the unit cost, which opens nothing
                    // Moving onto the date cell by an arrow does not open it. The grid keeps the
                    // focus, so the first digit typed below has to open the picker and also count
                    // as part of the date.
                    testsupport::keyOnFocus(Qt::Key_Right);
                    EXPECT_FALSE(batches.picker->isVisible());
                    break;
                case In::Enter:
                    click(1, 3);
                    testsupport::keyOnFocus(Qt::Key_Right);
                    testsupport::keyOnFocus(Qt::Key_Return);
                    break;
                case In::Tab:
                    // Tab from the amount in column 2 passes over the unit cost in column 3, which
                    // is worked out and not typed, and lands on the date.
                    click(1, 2);
                    testsupport::keyOnFocus(Qt::Key_Tab);
                    break;
                }
                // Row and column are checked in one number: row 1, column 4 gives 14.
                EXPECT_EQ(grid->Row() * 10 + grid->Col(), 10 + kDateCol);
                // The digits go to whatever has the focus, as on a real keyboard. A lost first
                // digit would give a different date than 2025-04-17.
                testsupport::typeOnFocus(QStringLiteral("20250417"));
                EXPECT_TRUE(batches.picker->isVisible());
                EXPECT_EQ(batches.picker->value(), QDate(2025, 4, 17));
                QPushButton* confirm = nullptr;
                for (QPushButton* button : batches.findChildren<QPushButton*>())
                    if (button->text().startsWith(QStringLiteral("确定")))
                        confirm = button;
                // Returning here ends the modal window; going on would click a null button.
                if (!confirm) {
                    ADD_FAILURE() << "no 确定";
                    return int(QDialog::Rejected);
                }

                switch (out) {
                case Out::ClickElsewhere: click(2, 1); break;
                case Out::Tab: testsupport::keyOnFocus(Qt::Key_Tab); break;
                case Out::Enter: testsupport::keyOnFocus(Qt::Key_Return); break;
                case Out::Down: testsupport::keyOnFocus(Qt::Key_Down); break;
                // Nothing is pressed, so the picker is still open when the button is clicked
                // below, and the confirmation itself has to take its date. The checks that follow
                // are skipped for this way out, since the open picker is right there.
                case Out::Confirm: break;
                case Out::Esc: testsupport::keyOnFocus(Qt::Key_Escape); break;
                }
                QApplication::processEvents();
                if (out != Out::Confirm) {
                    EXPECT_TRUE(batches.isVisible());
                    const QRect current = grid->visualRect(grid->model()->index(grid->Row(), grid->Col()));
                    // Tab, Enter or Down may open a box on the cell they move to, so a visible box
                    // is no error in itself; it must lie exactly over the current cell.
                    for (QWidget* box : {static_cast<QWidget*>(batches.box), static_cast<QWidget*>(batches.picker)})
                        EXPECT_TRUE(!box->isVisible() || box->geometry() == current) << "a box away from the current cell";
                    // Only row 1 is refused, because moving down may bring up the picker for the
                    // date of the next row.
                    EXPECT_FALSE(batches.picker->isVisible() && grid->Row() == 1) << "the date stays open over the cell it left";
                    EXPECT_EQ(grid->TextMatrix(1, kDateCol), out == Out::Esc ? QStringLiteral("2024-02-03") : QStringLiteral("2025-04-17"));
                }
                QTest::mouseClick(confirm, Qt::LeftButton);
                QApplication::processEvents();
                return batches.result();
            });
            // Row 2, column 6 is the green closing quantity of B1; Enter on it runs the handler
            // above before keyOnFocus returns.
            stock.grid->setRow(2);
            stock.grid->setCol(6);
            stock.grid->setFocus();
            testsupport::keyOnFocus(Qt::Key_Return);
            EXPECT_TRUE(shown);
            // The amount was inserted as 25 and now reads 25.00, which shows that the confirmation
            // rewrote the batch even after Esc, where the date stays as loaded.
            EXPECT_EQ(column(QStringLiteral("SELECT [pc] & '/' & [je] & '/' & [rkrq] FROM [jxckcgcb] WHERE [chdm]='B1' AND [ckdm]='001'")),
                      QStringList{QStringLiteral("1/25.00/") + (out == Out::Esc ? QStringLiteral("2024-02-03") : QStringLiteral("2025-04-17"))});
            EXPECT_EQ(stock.grid->TextMatrix(2, 7), QStringLiteral("25.00"));
        }
}

// A click on a cell and a figure typed open its editor with the first digit; a click elsewhere takes the
// figure into the cell and the editor goes, and the save stores what was typed.
TEST_F(OpeningStockWindowTest, AFigureTypedAfterAClickIsTheFigureStored)
{
    testsupport::showActive(window.get());
    window->ChooseWarehouse(1);
    const auto click = [this](int row, int col) {
        QTest::mouseClick(window->grid->viewport(), Qt::LeftButton, {},
                          window->grid->visualRect(window->grid->model()->index(row, col)).center());
        QApplication::processEvents();
    };
    click(1, 6);
    testsupport::typeOnFocus(QStringLiteral("4"));
    ASSERT_TRUE(window->EditorOpen());
    // This click does two things: it takes the 4 into the cell it leaves and selects the amount,
    // without opening an editor there. The next digit typed opens it.
    click(1, 7);
    EXPECT_FALSE(window->EditorOpen()) << "the editor left its cell";
    testsupport::typeOnFocus(QStringLiteral("2000"));
    // The category box lies outside the grid, so here the editor has to close because the focus
    // leaves, with no other cell being selected.
    QTest::mouseClick(window->cboCategory, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(window->EditorOpen());
    EXPECT_FALSE(window->box->isVisible());
    EXPECT_EQ(window->grid->TextMatrix(1, 6) + u'|' + window->grid->TextMatrix(1, 7), QStringLiteral("4.00|2,000.00"));
    // Switching the warehouse saves. The cell shows 2,000.00 with a separator, the table gets
    // 2000.00 without one.
    window->ChooseWarehouse(2);
    EXPECT_EQ(stored(QStringLiteral("A1"), QStringLiteral("001")), QStringLiteral("0/0/0/0/4.00/2000.00"));
}

// Keys as the bookkeeper presses them: Enter on a white cell opens it, digits go in, Enter moves on;
// Esc in the cell empties and closes it, and neither that Esc nor one on the grid closes the window
// with the unsaved rows.
TEST_F(OpeningStockWindowTest, EnterOpensAndWalksTheCellsAndEscNeverLeavesTheWindow)
{
    testsupport::showActive(window.get());
    window->ChooseWarehouse(1);
    window->grid->setRow(1);
    window->grid->setCol(2);
    window->grid->setFocus();
    QApplication::processEvents();
    testsupport::keyOnFocus(Qt::Key_Return);
    ASSERT_TRUE(window->EditorOpen());
    testsupport::typeOnFocus(QStringLiteral("12"));
    // Enter takes the 12 into the cell and opens the next one, so the 34 goes into the amount
    // without another key. Esc then drops it, which leaves the cell empty while the 12.00 before
    // it stays.
    testsupport::keyOnFocus(Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(window->EditorOpen()) << "on to 累计收入金额";
    testsupport::typeOnFocus(QStringLiteral("34"));
    testsupport::keyOnFocus(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(window->EditorOpen());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->grid->TextMatrix(1, 2) + u'|' + window->grid->TextMatrix(1, 3), QStringLiteral("12.00|"));
    // With the editor gone, this Esc reaches the grid. A QDialog closes on Esc unless the key is
    // handled, and that would take the unsaved 12 with it.
    testsupport::keyOnFocus(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->IsClean());

    // The same keys in the batch window, opened for B1 in row 2: the 10 is kept by Enter, the 25
    // is dropped by Esc, and the window stays open.
    FrmjxcChjcPC batches(window.get(), 2);
    testsupport::showActive(&batches);
    batches.OpenEditor(1, 1);
    QApplication::processEvents();
    testsupport::typeOnFocus(QStringLiteral("10"));
    testsupport::keyOnFocus(Qt::Key_Return);
    QApplication::processEvents();
    testsupport::typeOnFocus(QStringLiteral("25"));
    testsupport::keyOnFocus(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(batches.isVisible()) << "the batches stay to be confirmed";
    EXPECT_EQ(batches.grid->TextMatrix(1, 1) + u'|' + batches.grid->TextMatrix(1, 2), QStringLiteral("10.00|"));
}

TEST_F(OpeningStockWindowTest, ConfirmedBatchesWriteTheirTotalsBackIntoTheRow)
{
    window->ChooseWarehouse(1);
    FrmjxcChjcPC batches(window.get(), 2);
    // B1 is valued by F01, which numbers its batches by itself, so the first row already shows 1.
    EXPECT_FALSE(batches.SpecificMode());
    EXPECT_EQ(batches.grid->TextMatrix(1, 0), QStringLiteral("1"));
    batches.OpenEditor(1, 1);
    batches.box->setText(QStringLiteral("10"));
    // Takes the 10 into the quantity and moves the same box on to the amount, so the next text set
    // is the amount. Closing it works out the unit cost, 25 / 10 = 2.50.
    batches.EnterMove();
    batches.box->setText(QStringLiteral("25"));
    batches.CloseEditor();
    EXPECT_EQ(batches.grid->TextMatrix(1, 3), QStringLiteral("2.50"));
    EXPECT_EQ(batches.LastRow(), 2) << "a filled last row gets a new one after it";
    // Confirming stores the layer and also fills the closing cells and the total of the window
    // behind, which has not been saved itself at this point.
    ASSERT_TRUE(batches.Confirm());
    EXPECT_EQ(window->grid->TextMatrix(2, 6), QStringLiteral("10.00"));
    EXPECT_EQ(window->grid->TextMatrix(2, 7), QStringLiteral("25.00"));
    EXPECT_EQ(window->grid->TextMatrix(window->TotalRow(), 7), QStringLiteral("25.00"));
    EXPECT_EQ(layers(), QStringList{QStringLiteral("B1/001/10.00/2.50/25.00/1/13")});
}

} // namespace
