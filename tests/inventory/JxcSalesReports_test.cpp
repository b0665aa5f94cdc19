// The sales reports of the inventory report window on a real book of March 2024, opened as a user
// does: 销售报表 of the module, the query dialog, then the report window.
#include "inventory/reports/JxcSalesReports.h"

#include "JxcDocumentRows.h"
#include "core/mdlGlobal.h"
#include "inventory/reports/JxcReportQuery.h"
#include "inventory/reports/JxcReportWindow.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/print/Printers.h"
#include "platform/ui/FlexGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <functional>

namespace {

using inventorytest::DocumentRowsTest;

// What a user answers in the query dialog: March 2024 unless told otherwise.
struct Query {
    // The setters return the same object, so a query can be built in one expression. In the case
    // tables it is copied out of that expression, and in a direct call of build the temporary
    // lives until the call ends.
    explicit Query(const QString& report) : title(report) {}
    // Both days belong to the period: salesOfMarch puts S1 on the 1st and R1 on the 31st of March,
    // and the default query finds both.
    Query& period(QDate first, QDate last)
    {
        from = first;
        to = last;
        return *this;
    }
    // The two codes go into the dialog as typed and bound a range in text order, so "1" to "2"
    // takes in 10 and 199 but not 3.
    Query& items(const QString& first, const QString& last)
    {
        itemFrom = first;
        itemTo = last;
        return *this;
    }
    // The code also selects items whose own category code merely begins with it: 02 finds an item
    // stored under 0201.
    Query& inCategory(const QString& code)
    {
        category = code;
        return *this;
    }
    // A condition of the condition dialog: its name and the value shown in its list.
    Query& where(const QString& name, const QString& value)
    {
        conditions.emplace_back(name, value);
        return *this;
    }

    QString title;
    // Reports that look at the whole year ignore the month chosen here; the annual report test
    // leaves these defaults and still expects April's figures.
    QDate from{2024, 3, 1};
    QDate to{2024, 3, 31};
    // Empty strings leave the matching field of the dialog blank, which applies no filter.
    QString itemFrom, itemTo, category;
    // Applied in the order they were added. While the list is empty the condition dialog is not
    // opened at all.
    std::vector<std::pair<QString, QString>> conditions;
};

// Fixture that writes documents straight into the book through the inherited document and line
// helpers, then drives the real dialogs and returns the grid's text. Each test writes its own
// documents after SetUp has put the master data in place.
class SalesReportsTest : public DocumentRowsTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the statements after it need an open book.
        DocumentRowsTest::SetUp();
        setPeriod(2024, 3);
        // Two decimals for quantities and prices; the expected cells such as 3.00 and 10.00 rely
        // on it.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [chslxsws]='2', [chdjxsws]='2'"));
        // Customers K1 to K3 and staff Y1 to Y3 are all the master rows added here. Documents
        // below also name K9 and Y9, which have none, to show which reports drop such documents.
        addCustomer(QStringLiteral("K1"), QStringLiteral("甲"));
        addCustomer(QStringLiteral("K2"), QStringLiteral("乙"));
        addCustomer(QStringLiteral("K3"), QStringLiteral("丙"));
        addStaff(QStringLiteral("Y1"), QStringLiteral("张"));
        addStaff(QStringLiteral("Y2"), QStringLiteral("李"));
        addStaff(QStringLiteral("Y3"), QStringLiteral("王"));
        for (const char* code : {"A1", "B2", "C3"})
            addItem(QString::fromLatin1(code), QStringLiteral("F01"));
    }
    void TearDown() override
    {
        // The annual report test replaces the list of printers. Undoing it here rather than in
        // that test means it also happens when the test ends early, so the list does not leak into
        // the next one.
        printing::overrideInstalledPrinters(std::nullopt);
        DocumentRowsTest::TearDown();
    }

    // A document of the customer and salesman on the day with lines "item:sl:je:zzse:cgfy:xj".
    static void sale(const QString& type, const QString& number, qint64 id, const QString& customer, const QString& salesman,
                     const QString& day, const QStringList& lines, const QVariantMap& extra = {})
    {
        // These three fields are defaults: extra is merged afterwards and insert replaces an
        // existing key, so a caller can override the customer, salesman or day as well as add
        // fields.
        QVariantMap head{{QStringLiteral("lszd2"), customer}, {QStringLiteral("jsra"), salesman}, {QStringLiteral("fsrq"), day}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            head.insert(it.key(), it.value());
        document(type, number, id, head);
        // Line numbers start at 1 in each document, since the counter is raised before it is used.
        int sxh = 0;
        for (const QString& spec : lines) {
            // Empty parts are kept, so "B2:2:50:8.5::58.5" gives sl 2, je 50, zzse 8.5, an empty
            // cgfy and xj 58.5. Trailing parts may be left out: value() yields an empty string
            // past the end, which is what lets the orders write just "A1:5".
            const QStringList p = spec.split(u':');
            // The price 10 and the rate 17 are the same on every line and are not reconciled with
            // the amounts, so a test must give each amount it expects to see.
            line(type, number, ++sxh,
                 {{QStringLiteral("hwdm"), p[0]}, {QStringLiteral("sl"), p.value(1)}, {QStringLiteral("dj"), QStringLiteral("10")},
                  {QStringLiteral("slv"), QStringLiteral("17")}, {QStringLiteral("je"), p.value(2)}, {QStringLiteral("zzse"), p.value(3)},
                  {QStringLiteral("cgfy"), p.value(4)}, {QStringLiteral("xj"), p.value(5)}});
        }
    }
    // A posted (or not) stock-out of the margin reports with lines "item:sl:je:qian".
    static void stockOut(const QString& type, const QString& number, qint64 id, const QString& customer, bool posted,
                         const QStringList& lines)
    {
        // The posted mark is stored as -1 for yes and 0 for no. The day is fixed inside March, and
        // lszd3 repeats the id, so the reports' order follows the ids the test hands out.
        document(type, number, id, {{QStringLiteral("lszd2"), customer}, {QStringLiteral("gzbj"), posted ? -1 : 0},
                                    {QStringLiteral("fsrq"), QStringLiteral("2024-3-10")}, {QStringLiteral("lszd3"), QString::number(id)}});
        int sxh = 0;
        for (const QString& spec : lines) {
            // Unlike in sale, the parts are indexed directly, so all four must be present. A line
            // without a cost still needs its last colon: "B2:1:50:" has an empty fourth part,
            // while "B2:1:50" would read past the end.
            const QStringList p = spec.split(u':');
            // The unit cost follows the cost amount: 6 when qian is given, empty when it is not.
            // It is not calculated from the amount, so "A1:1:30:40" also shows 6.00 beside a cost
            // of 40.00.
            line(type, number, ++sxh,
                 {{QStringLiteral("hwdm"), p[0]}, {QStringLiteral("sl"), p[1]}, {QStringLiteral("dj"), QStringLiteral("10")},
                  {QStringLiteral("danjia"), p[3].isEmpty() ? QString() : QStringLiteral("6")}, {QStringLiteral("je"), p[2]},
                  {QStringLiteral("qian"), p[3]}});
        }
    }
    // A receipt (J16) line settling the sales document by the amount.
    static void receipt(const QString& number, const QString& settled, const QString& amount)
    {
        // Only the line is written, always as number 1, so each receipt needs its own document
        // number. The amount is in whole units with decimals, whereas zhj and jkhj in the document
        // heads count hundredths: "100.00" here equals "10000" there.
        line(QStringLiteral("J16"), number, 1, {{QStringLiteral("yddh"), settled}, {QStringLiteral("zzse"), amount}});
    }

    // Turns each grid row into one string with "|" between the chosen cells, so that a failed
    // comparison prints readable rows. Empty cells remain as adjoining bars, and from = 1 leaves
    // out the header row.
    static QStringList rowsOf(const ui::FlexGrid& grid, const std::vector<int>& columns, int from = 1)
    {
        QStringList out;
        for (int r = from; r < grid.Rows(); ++r) {
            QStringList cells;
            for (int c : columns)
                cells << grid.TextMatrix(r, c);
            out << cells.join(u'|');
        }
        return out;
    }
    // Takes in columns of zero width too, so a report with hidden columns has to be compared by an
    // explicit column list or have them written out in the expected rows.
    static std::vector<int> all(const ui::FlexGrid& grid)
    {
        std::vector<int> columns;
        for (int c = 0; c < grid.Cols(); ++c)
            columns.push_back(c);
        return columns;
    }

    // Opens 销售报表 from the module's opener, answers the query dialog and runs inside on the report.
    void open(const Query& query, const std::function<void(FrmReport&)>& inside)
    {
        // Set by the report handler. Without the check at the end, a report window that never came
        // up would skip every expectation in inside and the test would pass.
        bool shown = false;
        // Both handlers are registered before OpenReports, because that call runs the dialogs one
        // after the other and returns only when they are finished. Capturing locals by reference
        // works for the same reason.
        env.dialogs().expectModal(QStringLiteral("^FrmKuCunChaXun$"), [&](QDialog& d) {
            auto& dialog = static_cast<FrmKuCunChaXun&>(d);
            dialog.ChooseReport(query.title);
            dialog.Combo1->setCurrentText(query.title);
            dialog.DateBegin->setDate(query.from);
            dialog.DateEnd->setDate(query.to);
            dialog.Text1->setText(query.itemFrom);
            dialog.Text2->setText(query.itemTo);
            dialog.Text6->setText(query.category);
            // The handler for the condition dialog is registered only when that dialog will really
            // be opened, so no expectation is left waiting.
            if (!query.conditions.empty()) {
                // Must come before OpenConditions, which needs the answer ready when its dialog
                // appears.
                env.dialogs().expectModal(QStringLiteral("^FrmSheZhiChaXun$"), [&query](QDialog& c) {
                    auto& conditions = static_cast<FrmSheZhiChaXun&>(c);
                    for (const auto& [name, value] : query.conditions) {
                        // The condition is selected first because currentList belongs to the
                        // selected condition. A name or value that is not offered gives index -1,
                        // so the texts must match the dialog's own exactly.
                        conditions.SelectCondition(int(conditions.ConditionNames().indexOf(name)));
                        conditions.ChooseValue(conditions.currentList()->findText(value));
                    }
                    conditions.Confirm();
                    return int(QDialog::Accepted);
                });
                dialog.OpenConditions();
            }
            dialog.Confirm();
            // When the dialog refuses the query, its own error text becomes the failure message.
            EXPECT_TRUE(dialog.Confirmed()) << dialog.lblInfoError->text().toStdString();
            return int(QDialog::Accepted);
        });
        env.dialogs().expectModal(QStringLiteral("^FrmReport$"), [&](QDialog& d) {
            shown = true;
            auto& report = static_cast<FrmReport&>(d);
            // The heading shows that the window holds the report asked for, before inside looks at
            // the grid.
            EXPECT_EQ(report.Label1->text(), query.title);
            inside(report);
            return int(QDialog::Accepted);
        });
        JxcReports::OpenReports(QStringLiteral("销售报表"), nullptr);
        EXPECT_TRUE(shown) << query.title.toStdString();
    }
    // Runs the query and copies the grid's text while the window is still open. No columns means
    // all of them. If the window never appears the result is empty and open has already recorded a
    // failure.
    QStringList build(const Query& query, const std::vector<int>& columns = {})
    {
        QStringList rows;
        open(query, [&](FrmReport& report) { rows = rowsOf(*report.FGrid, columns.empty() ? all(*report.FGrid) : columns); });
        return rows;
    }

    // Sales of March: a sale of K1 fully returned, a cash sale of K2 without salesman, a return of K3
    // alone, a sale to a customer missing from kehu, and a sale of April outside the period.
    static void salesOfMarch()
    {
        // The lszd3 values 10 here and 9 on the return R1 tell numeric order from text order: as
        // numbers R1 comes first, as text "10" would. The line's 118 is 100 plus 17 plus the 1 in
        // cgfy.
        sale(QStringLiteral("J12"), QStringLiteral("S1"), 1, QStringLiteral("K1"), QStringLiteral("Y1"), QStringLiteral("2024-3-1"),
             {QStringLiteral("A1:10:100:17:1:118")}, {{QStringLiteral("lszd3"), QStringLiteral("10")}});
        sale(QStringLiteral("J14"), QStringLiteral("R1"), 1, QStringLiteral("K1"), QStringLiteral("Y1"), QStringLiteral("2024-3-31"),
             {QStringLiteral("A1:10:100:17:1:118")}, {{QStringLiteral("lszd3"), QStringLiteral("9")}});
        // The empty salesman keeps this sale out of both salesman reports, while the customer and
        // goods reports count it.
        sale(QStringLiteral("J17"), QStringLiteral("C1"), 1, QStringLiteral("K2"), QString(), QStringLiteral("2024-3-15"),
             {QStringLiteral("B2:2:50:8.5::58.5")});
        sale(QStringLiteral("J14"), QStringLiteral("R3"), 2, QStringLiteral("K3"), QStringLiteral("Y1"), QStringLiteral("2024-3-20"),
             {QStringLiteral("C3:1:20:::20")});
        // K9 has no customer row. The goods and salesman summaries count these 30.00, the customer
        // summary and the detail reports do not.
        sale(QStringLiteral("J12"), QStringLiteral("X1"), 2, QStringLiteral("K9"), QStringLiteral("Y1"), QStringLiteral("2024-3-20"),
             {QStringLiteral("B2:1:30:::30")});
        // One day past the period, with an amount of 999 that would stand out in any total it
        // slipped into.
        sale(QStringLiteral("J12"), QStringLiteral("S9"), 3, QStringLiteral("K1"), QStringLiteral("Y1"), QStringLiteral("2024-4-1"),
             {QStringLiteral("A1:1:999:::999")});
    }
};

TEST_F(SalesReportsTest, APeriodWithoutDocumentsShowsOnlyTheTotalOrTheHeader)
{
    struct Case {
        const char* title;
        int rows;
        const char* lastRow; // cells joined by "|", empty when the grid has only its header
    };
    // Summaries keep their total row with empty amounts, detail reports keep just the header, and
    // the margin by document and the orders show one blank row.
    const Case cases[] = {
        {"客户销售汇总表", 2, "|合  计||||"},
        {"商品销售汇总表", 2, "|合  计||||||"},
        {"业务员销售汇总表", 2, "|合  计||||"},
        {"客户销售明细表", 1, ""},
        {"商品销售明细表", 1, ""},
        {"业务员销售明细表", 1, ""},
        {"销售毛利汇总表", 2, "|合  计||||"},
        {"销售毛利明细表", 1, ""},
        {"销售按单毛利计算", 2, "||||||"},
        {"销售订单", 2, "|||||"},
        {"销售未收单据", 2, "合  计||||||"},
        {"业务员业绩统计", 2, "|合  计||||"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        open(Query(QString::fromUtf8(c.title)), [&c](FrmReport& report) {
            ui::FlexGrid& grid = *report.FGrid;
            EXPECT_EQ(grid.Rows(), c.rows);
            if (c.rows > 1) {
                QStringList cells;
                // Stops at the first column of zero width, so the expected text covers only the
                // visible columns before it.
                for (int col = 0; col < grid.Cols() && grid.ColWidth(col) > 0; ++col)
                    cells << grid.TextMatrix(grid.Rows() - 1, col);
                EXPECT_EQ(cells.join(u'|'), QString::fromUtf8(c.lastRow));
            }
        });
    }
}

TEST_F(SalesReportsTest, SummariesSignReturnsNetToEmptyCellsAndNeedTheirOwnKeyOnly)
{
    salesOfMarch();
    struct Case {
        const char* title;
        QStringList rows;
    };
    // B2 adds C1 and X1: quantity 2 + 1 = 3, amount 50 + 30 = 80, and 58.50 + 30 = 88.50. Y1 gets
    // 100 - 100 - 20 + 30 = 10. A net of zero is shown as an empty cell, not as 0.00, yet the row
    // itself stays.
    const Case cases[] = {
        // Every item, whatever its customer; A1's sale and full return leave empty cells.
        {"商品销售汇总表",
         {"A1|货物A1|个|||||", "B2|货物B2|个|3.00|80.00|8.50||88.50", "C3|货物C3|个|-1.00|-20.00|||-20.00", "|合  计||2.00|60.00|8.50||68.50"}},
        // Customers of kehu only.
        {"客户销售汇总表", {"K1|甲||||", "K2|乙|50.00|8.50||58.50", "K3|丙|-20.00|||-20.00", "|合  计|30.00|8.50||38.50"}},
        // Salesmen of zhiyuan only; the customer missing from kehu still counts.
        {"业务员销售汇总表", {"Y1|张|10.00|||10.00", "|合  计|10.00|||10.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(build(Query(QString::fromUtf8(c.title))), c.rows);
    }
}

TEST_F(SalesReportsTest, DetailsListEachLineSignedWithGroupAndGrandTotals)
{
    // The details need the customer row as well as their own key, so X1 is missing from all three.
    // That is why B2 totals 50.00 here against 80.00 in the summary, and Y1 -20.00 against 10.00.
    // K1's group nets to zero, which leaves its total row empty.
    salesOfMarch();
    // Customer detail: lines by lszd3 as a number (R1's 9 before S1's 10), returns negative.
    EXPECT_EQ(build(Query(QStringLiteral("客户销售明细表")), {0, 1, 3, 4, 6, 7, 8, 9, 12, 13}),
              (QStringList{"甲|销售退货|R1|货物A1|10.00|-10.00|17.0000|-100.00|-118.00|J14",
                           "甲|销售单据|S1|货物A1|10.00|10.00|17.0000|100.00|118.00|J12", "合  计|||||||||",
                           "乙|现款销售|C1|货物B2|10.00|2.00|17.0000|50.00|58.50|J17", "合  计|||||||50.00|58.50|",
                           "丙|销售退货|R3|货物C3|10.00|-1.00|17.0000|-20.00|-20.00|J14", "合  计|||||||-20.00|-20.00|",
                           "总 合 计|||||||30.00|38.50|"}));
    // Goods detail: the group row adds the item's signed quantity; the customer missing from kehu is out.
    EXPECT_EQ(build(Query(QStringLiteral("商品销售明细表")), {0, 1, 2, 4, 5, 6, 9}),
              (QStringList{"A1|货物A1|销售退货|R1|甲|-10.00|-100.00", "A1|货物A1|销售单据|S1|甲|10.00|100.00", "合  计||||||",
                           "B2|货物B2|现款销售|C1|乙|2.00|50.00", "合  计|||||2.00|50.00", "C3|货物C3|销售退货|R3|丙|-1.00|-20.00",
                           "合  计|||||-1.00|-20.00", "总 合 计||||||30.00"}));
    // Salesman detail: the item's name under 货品名称; C1 has no salesman.
    EXPECT_EQ(build(Query(QStringLiteral("业务员销售明细表")), {0, 1, 2, 4, 5, 6, 7, 8, 12}),
              (QStringList{"Y1|张|销售退货|R3|货物C3|丙|-1.00|-20.00|J14", "Y1|张|销售退货|R1|货物A1|甲|-10.00|-100.00|J14",
                           "Y1|张|销货单据|S1|货物A1|甲|10.00|100.00|J12", "合  计|||||||-20.00|", "总 合 计|||||||-20.00|"}));
}

// An item's lines stored with its code in other letters' case join it all the same and stay in one
// group: one total for the item however its lines spell the code, in posting order across them.
TEST_F(SalesReportsTest, ItemDetailGroupsLinesOfOneCodeInAnyCase)
{
    // S1 has the earlier day and the lower id but the higher lszd3, so S2's lines must come first
    // within each item.
    sale(QStringLiteral("J12"), QStringLiteral("S1"), 1, QStringLiteral("K1"), QStringLiteral("Y1"), QStringLiteral("2024-3-1"),
         {QStringLiteral("b2:1:10:::10"), QStringLiteral("A1:2:20:::20")}, {{QStringLiteral("lszd3"), QStringLiteral("2")}});
    sale(QStringLiteral("J12"), QStringLiteral("S2"), 2, QStringLiteral("K2"), QStringLiteral("Y1"), QStringLiteral("2024-3-2"),
         {QStringLiteral("a1:3:30:::30"), QStringLiteral("B2:4:40:::40")}, {{QStringLiteral("lszd3"), QStringLiteral("1")}});
    // Each line shows the code as it was stored, while the name comes from the item's master row.
    // Both items total 5.00 and 50.00: 3 + 2 and 30 + 20 for A1, 4 + 1 and 40 + 10 for B2.
    EXPECT_EQ(build(Query(QStringLiteral("商品销售明细表")), {0, 1, 4, 6, 9}),
              (QStringList{"a1|货物A1|S2|3.00|30.00", "A1|货物A1|S1|2.00|20.00", "合  计|||5.00|50.00", "B2|货物B2|S2|4.00|40.00",
                           "b2|货物B2|S1|1.00|10.00", "合  计|||5.00|50.00", "总 合 计||||100.00"}));
}

// Customers' rows that share a code each take the lines of that code's documents, as a join on the
// code gives them.
TEST_F(SalesReportsTest, ItemDetailShowsALineForEachCustomerOfItsCode)
{
    salesOfMarch();
    // Differs from K2 only in case, so C1 now matches two customers and its 50.00 is listed and
    // added twice: B2 totals 100.00, and the grand total is 0 + 100 - 20 = 80.00.
    addCustomer(QStringLiteral("k2"), QStringLiteral("乙二"));
    EXPECT_EQ(build(Query(QStringLiteral("商品销售明细表")), {0, 4, 5, 9}),
              (QStringList{"A1|R1|甲|-100.00", "A1|S1|甲|100.00", "合  计|||", "B2|C1|乙|50.00", "B2|C1|乙二|50.00", "合  计|||100.00",
                           "C3|R3|丙|-20.00", "合  计|||-20.00", "总 合 计|||80.00"}));
}

TEST_F(SalesReportsTest, ConditionsAndItemFiltersNarrowTheLines)
{
    salesOfMarch();
    // As text these sort 1, 10, 199, 2, 3. A numeric comparison of the range 1 to 2 would lose 10
    // and 199. Items 1 and 2 lie in the range but have no lines, so they get no row.
    for (const char* code : {"1", "2", "10", "199", "3"})
        addItem(QString::fromLatin1(code), QStringLiteral("F01"));
    testsupport::InsertRow(QStringLiteral("cunhuoleibie"), {{QStringLiteral("chlbdm"), QStringLiteral("01")}, {QStringLiteral("chlbmc"), QStringLiteral("原料")},
                                                           {QStringLiteral("chlbsjbm"), QString()}, {QStringLiteral("chlbdykm"), QString()},
                                                           {QStringLiteral("chhsxm"), QString()}});
    testsupport::InsertRow(QStringLiteral("cunhuoleibie"), {{QStringLiteral("chlbdm"), QStringLiteral("02")}, {QStringLiteral("chlbmc"), QStringLiteral("产品")},
                                                           {QStringLiteral("chlbsjbm"), QString()}, {QStringLiteral("chlbdykm"), QString()},
                                                           {QStringLiteral("chhsxm"), QString()}});
    // Puts B2 one level below 02, so a filter that compared the whole category code would find
    // nothing.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [cunhuodaima] SET [chlb]='0201' WHERE [chdm]='B2'"));
    // Its lines add up to 1 + 2 + 4 = 7, which raises K2 from 50.00 to 57.00 and is all that
    // salesman Y2 has.
    sale(QStringLiteral("J12"), QStringLiteral("N1"), 5, QStringLiteral("K2"), QStringLiteral("Y2"), QStringLiteral("2024-3-5"),
         {QStringLiteral("10:1:1:::1"), QStringLiteral("199:1:2:::2"), QStringLiteral("3:1:4:::4")});
    const std::vector<int> codeAndAmount{0, 4};
    struct Case {
        const char* name;
        Query query;
        std::vector<int> columns;
        QStringList rows;
    };
    // The period from the 2nd to the 30th cuts off S1 and R1 on the month's edges. K1 then has no
    // row at all, unlike the row of empty cells it gets when both count and cancel out.
    const Case cases[] = {
        {"codes compare as text", Query(QStringLiteral("商品销售汇总表")).items(QStringLiteral("1"), QStringLiteral("2")),
         codeAndAmount, {"10|1.00", "199|2.00", "|3.00"}},
        {"a category takes in its subcategories", Query(QStringLiteral("商品销售汇总表")).inCategory(QStringLiteral("02")),
         codeAndAmount, {"B2|80.00", "|80.00"}},
        {"days outside the period are out", Query(QStringLiteral("客户销售汇总表")).period({2024, 3, 2}, {2024, 3, 30}), {0, 2}, {"K2|57.00", "K3|-20.00", "|37.00"}},
        {"a customer", Query(QStringLiteral("客户销售汇总表")).where(QStringLiteral("客户名称"), QStringLiteral("乙")),
         {0, 2}, {"K2|57.00", "|57.00"}},
        {"a salesman", Query(QStringLiteral("业务员销售汇总表")).where(QStringLiteral("业务员"), QStringLiteral("李")),
         {0, 2}, {"Y2|7.00", "|7.00"}},
        {"a category narrows the item detail", Query(QStringLiteral("商品销售明细表")).inCategory(QStringLiteral("02")),
         {0, 4, 9}, {"B2|C1|50.00", "合  计||50.00", "总 合 计||50.00"}},
        {"a customer narrows the item detail", Query(QStringLiteral("商品销售明细表")).where(QStringLiteral("客户名称"), QStringLiteral("乙")),
         {0, 4, 5, 9}, {"10|N1|乙|1.00", "合  计|||1.00", "199|N1|乙|2.00", "合  计|||2.00", "3|N1|乙|4.00", "合  计|||4.00",
                        "B2|C1|乙|50.00", "合  计|||50.00", "总 合 计|||57.00"}},
        {"returns only",
         Query(QStringLiteral("客户销售明细表")).where(QStringLiteral("销售单据类型"), QStringLiteral("销售退货")),
         {0, 3, 9},
         {"甲|R1|-100.00", "合  计||-100.00", "丙|R3|-20.00", "合  计||-20.00", "总 合 计||-120.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(build(c.query, c.columns), c.rows);
    }
}

TEST_F(SalesReportsTest, ADetailRowOpensItsDocumentReadOnly)
{
    salesOfMarch();
    open(Query(QStringLiteral("客户销售明细表")), [this](FrmReport& report) {
        QVariant id;
        // Starts as true, and id starts empty, so the checks below fail if the document form never
        // appears.
        bool navigation = true;
        // The pattern matches whatever form opens. One answer is registered for the two
        // OpenRowDocument calls, as only the first should bring up a form.
        env.dialogs().expectModal(QStringLiteral("."), [&](QDialog& form) {
            id = form.property("IDJ12");
            navigation = !form.property("NavigationOff").toBool();
            EXPECT_FALSE(mdlGlobal::gstrJxcReportKind.isEmpty());
            return int(QDialog::Rejected);
        });
        // Row 0 is the header and row 1 the return R1, so row 2 is the sale S1, whose J12 id is 1.
        // Row 3 is the total of that customer.
        report.OpenRowDocument(2);
        report.OpenRowDocument(3); // a total row opens nothing
        EXPECT_EQ(id.toString(), QStringLiteral("1"));
        EXPECT_FALSE(navigation);
    });
}

TEST_F(SalesReportsTest, MarginsCountPostedStockOutsOnly)
{
    stockOut(QStringLiteral("J13"), QStringLiteral("M1"), 1, QStringLiteral("K1"), true, {QStringLiteral("A1:2:100:60"), QStringLiteral("B2:1:50:")});
    stockOut(QStringLiteral("J17"), QStringLiteral("M2"), 2, QStringLiteral("K2"), true, {QStringLiteral("A1:1:30:40")});
    // Left out because it is not posted; its 999 would show at once in any sum.
    stockOut(QStringLiteral("J13"), QStringLiteral("M3"), 3, QStringLiteral("K1"), false, {QStringLiteral("A1:1:999:1")});
    // Posted, but of type J15, which the margin reports do not count. With it A1 would show 230.00
    // instead of 130.00.
    stockOut(QStringLiteral("J15"), QStringLiteral("M4"), 4, QStringLiteral("K1"), true, {QStringLiteral("A1:2:100:60")});
    // A1 adds M1 and M2: 100 + 30 = 130 less 60 + 40 = 100 leaves 30. B2 has no cost, so its cost
    // cell stays empty and the whole 50.00 is margin.
    EXPECT_EQ(build(Query(QStringLiteral("销售毛利汇总表"))),
              (QStringList{"A1|货物A1|个|130.00|100.00|30.00", "B2|货物B2|个|50.00||50.00", "|合  计||180.00|100.00|80.00"}));
    EXPECT_EQ(build(Query(QStringLiteral("销售毛利明细表")), {0, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13}),
              (QStringList{"货物A1|销售出库|M1|甲|2.00|10.00|6.00|100.00|60.00|40.00|J13",
                           "货物A1|现款销售|M2|乙|1.00|10.00|6.00|30.00|40.00|-10.00|J17", "合  计|||||||130.00|100.00|30.00|",
                           "货物B2|销售出库|M1|甲|1.00|10.00||50.00||50.00|J13", "合  计|||||||50.00||50.00|",
                           "总 合 计|||||||180.00|100.00|80.00|"}));
    // One row for each document, its lines added up: M1 has 100 + 50 = 150 against 60. No total
    // row follows the documents.
    EXPECT_EQ(build(Query(QStringLiteral("销售按单毛利计算")), {0, 2, 3, 4, 5, 6}),
              (QStringList{"销售出库|M1|甲|150.00|60.00|90.00", "现款销售|M2|乙|30.00|40.00|-10.00"}));
}

TEST_F(SalesReportsTest, OrdersShowTheirStateAndUnreceivedDocumentsWhatIsOwed)
{
    // Orders: terminated though fully drawn, open, fully drawn.
    sale(QStringLiteral("J11"), QStringLiteral("O1"), 1, QStringLiteral("K1"), QString(), QStringLiteral("2024-3-2"), {QStringLiteral("A1:5")},
         {{QStringLiteral("ddzz"), -1}, {QStringLiteral("jkhj"), QStringLiteral("12345")}});
    // No J12 names this order, so it stays open, and its zero amount is shown as an empty cell.
    sale(QStringLiteral("J11"), QStringLiteral("O2"), 2, QStringLiteral("K1"), QString(), QStringLiteral("2024-3-3"), {QStringLiteral("A1:5")},
         {{QStringLiteral("jkhj"), QStringLiteral("0")}});
    sale(QStringLiteral("J11"), QStringLiteral("O3"), 3, QStringLiteral("K2"), QString(), QStringLiteral("2024-3-4"), {QStringLiteral("B2:5")},
         {{QStringLiteral("jkhj"), QStringLiteral("500")}});
    // Draws all 5 of O1 through ydh. The order still reads as terminated, because the ddzz mark
    // outranks a completed quantity.
    sale(QStringLiteral("J12"), QStringLiteral("D1"), 11, QStringLiteral("K1"), QString(), QStringLiteral("2024-3-5"), {QStringLiteral("A1:5")},
         {{QStringLiteral("ydh"), QStringLiteral("O1")}, {QStringLiteral("zhj"), QStringLiteral("12345")}, {QStringLiteral("fplx"), QStringLiteral("3")}});
    sale(QStringLiteral("J12"), QStringLiteral("D2"), 12, QStringLiteral("K2"), QString(), QStringLiteral("2024-3-5"), {QStringLiteral("B2:5")},
         {{QStringLiteral("ydh"), QStringLiteral("O3")}, {QStringLiteral("zhj"), QStringLiteral("5000")}, {QStringLiteral("fplx"), QStringLiteral("1")}});
    // Overpaid: zhj 1000 is 10.00 and the receipt is 20.00, so it stays in the list with -10.00.
    // It has no lines, as the head alone supplies the amount.
    sale(QStringLiteral("J12"), QStringLiteral("D3"), 13, QStringLiteral("K2"), QString(), QStringLiteral("2024-3-6"), {},
         {{QStringLiteral("zhj"), QStringLiteral("1000")}, {QStringLiteral("fplx"), QStringLiteral("2")}});
    sale(QStringLiteral("J12"), QStringLiteral("D4"), 14, QStringLiteral("K2"), QString(), QStringLiteral("2024-3-6"), {},
         {{QStringLiteral("zhj"), QStringLiteral("0")}});
    receipt(QStringLiteral("P1"), QStringLiteral("D1"), QStringLiteral("100.00"));
    receipt(QStringLiteral("P2"), QStringLiteral("D2"), QStringLiteral("50.00"));
    receipt(QStringLiteral("P3"), QStringLiteral("D3"), QStringLiteral("20.00"));

    EXPECT_EQ(build(Query(QStringLiteral("销售订单")), {0, 1, 3, 4, 5}),
              (QStringList{"K1|甲|O1|123.45|销售订单已终止", "K1|甲|O2||销售订单未完成", "K2|乙|O3|5.00|销售订单已完成"}));
    // D2 with 50.00 fully received and D4 with nothing to receive are absent. The totals are
    // 123.45 + 10.00 = 133.45 less 100.00 + 20.00 = 120.00, which leaves 13.45.
    EXPECT_EQ(build(Query(QStringLiteral("销售未收单据")), {0, 2, 3, 4, 5, 6}),
              (QStringList{"甲|D1|增值税发票|123.45|100.00|23.45", "乙|D3|普通发票|10.00|20.00|-10.00", "合  计|||133.45|120.00|13.45"}));
    // A customer condition keeps that customer's documents.
    EXPECT_EQ(build(Query(QStringLiteral("销售未收单据")).where(QStringLiteral("客户名称"), QStringLiteral("乙")),
                    {0, 2, 6}),
              (QStringList{"乙|D3|-10.00", "合  计||-10.00"}));
}

TEST_F(SalesReportsTest, SalesmanPerformanceSetsSalesAgainstReturnsAndReceipts)
{
    // Writes a document head without lines: the sales and returns of this report come from zhj, in
    // hundredths.
    const auto head = [](const QString& type, const QString& number, qint64 id, const QString& customer, const QString& salesman, const char* zhj) {
        document(type, number, id, {{QStringLiteral("lszd2"), customer}, {QStringLiteral("jsra"), salesman}, {QStringLiteral("zhj"), QString::fromLatin1(zhj)},
                                    {QStringLiteral("fsrq"), QStringLiteral("2024-3-8")}});
    };
    head(QStringLiteral("J12"), QStringLiteral("S1"), 1, QStringLiteral("K1"), QStringLiteral("Y1"), "10000");
    head(QStringLiteral("J17"), QStringLiteral("C1"), 1, QStringLiteral("K2"), QStringLiteral("Y1"), "5000");
    head(QStringLiteral("J14"), QStringLiteral("R1"), 1, QStringLiteral("K1"), QStringLiteral("Y1"), "2000");
    head(QStringLiteral("J17"), QStringLiteral("C2"), 2, QStringLiteral("K1"), QStringLiteral("Y2"), "3000");
    // The receipt is in Y3's name but settles S1 of Y1, and its amount is credited to Y1. Y3 gets
    // a row of empty cells.
    head(QStringLiteral("J16"), QStringLiteral("P1"), 1, QStringLiteral("K1"), QStringLiteral("Y3"), "4000");
    // Y9 is not on the staff list, so these 7.77 appear neither in a row nor in the total.
    head(QStringLiteral("J12"), QStringLiteral("S2"), 2, QStringLiteral("K1"), QStringLiteral("Y9"), "777");
    receipt(QStringLiteral("P1"), QStringLiteral("S1"), QStringLiteral("40.00"));

    // For Y1, sales are 100 + 50 = 150 and returns 20. Received is 90: the cash sale C1 counts as
    // paid with 50, and the receipt adds 40. That leaves 150 - 20 - 90 = 40 owed.
    EXPECT_EQ(build(Query(QStringLiteral("业务员业绩统计"))),
              (QStringList{"Y1|张|150.00|20.00|90.00|40.00", "Y2|李|30.00||30.00|", "Y3|王||||", "|合  计|180.00|20.00|120.00|40.00"}));
    EXPECT_EQ(build(Query(QStringLiteral("业务员业绩统计")).where(QStringLiteral("客户名称"), QStringLiteral("乙"))),
              (QStringList{"Y1|张|50.00||50.00|", "|合  计|50.00||50.00|"}));
}

TEST_F(SalesReportsTest, AnnualReportShowsTheYearOnlyOnceDecemberIsClosed)
{
    // The 5 in cgfy is in this line's 122 but not in the report, whose last column is amount plus
    // tax: March gives 100 + 10 = 110, 17 + 1.70 = 18.70 and together 128.70.
    sale(QStringLiteral("J12"), QStringLiteral("S1"), 1, QStringLiteral("K1"), QString(), QStringLiteral("2024-3-8"), {QStringLiteral("A1:1:100:17:5:122")});
    sale(QStringLiteral("J17"), QStringLiteral("C1"), 1, QStringLiteral("K1"), QString(), QStringLiteral("2024-3-9"), {QStringLiteral("A1:1:10:1.7::11.7")});
    sale(QStringLiteral("J14"), QStringLiteral("R1"), 1, QStringLiteral("K1"), QString(), QStringLiteral("2024-4-9"), {QStringLiteral("A1:1:50:8.5::58.5")});
    // Same month of the year before; its 900 must not reach the March row.
    sale(QStringLiteral("J12"), QStringLiteral("S2"), 2, QStringLiteral("K1"), QString(), QStringLiteral("2023-3-8"), {QStringLiteral("A1:1:900:153::1053")});
    // With a printer on the list, a preview that stays away in PrintBb is due to the sample and
    // not to a lack of printers.
    printing::overrideInstalledPrinters(QStringList{QStringLiteral("PDF")});

    open(Query(QStringLiteral("销售年报表")), [](FrmReport& report) {
        // isVisible is true only inside a shown window, so the window has to be shown before the
        // picture and the grid are compared.
        report.show();
        EXPECT_TRUE(report.Picture3->isVisible());
        EXPECT_FALSE(report.FGrid->isVisible());
        report.PrintBb(); // the sample is never printed: no preview comes up
        report.hide();
    });

    // The December mark is what switches the report from the sample picture to the figures.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [sfjz12]=True"));
    open(Query(QStringLiteral("销售年报表")), [](FrmReport& report) {
        // This window is not shown, so isHidden is asked here: it reports the explicit hiding of
        // the picture, while isVisible would be false either way.
        EXPECT_TRUE(report.Picture3->isHidden());
        const QStringList rows = rowsOf(*report.FGrid, {0, 1, 2, 3, 4});
        // Twelve months and the total. ASSERT leaves the lambda at once, which keeps the indexing
        // below within the list. The header is skipped, so month n is rows[n - 1].
        ASSERT_EQ(rows.size(), 13);
        EXPECT_EQ(rows[0], QStringLiteral("2024  年|1 月|||"));
        EXPECT_EQ(rows[2], QStringLiteral("2024  年|3 月|110.00|18.70|128.70"));
        EXPECT_EQ(rows[3], QStringLiteral("2024  年|4 月|-50.00|-8.50|-58.50"));
        EXPECT_EQ(rows[12], QStringLiteral("|合  计|60.00|10.20|70.20"));
    });
}

// ---------------------------------------------------------------- looking at the window

TEST_F(SalesReportsTest, ItemDetailForLooking)
{
    // Not a check but a way to get a picture of the window; without the variable the test is
    // skipped. The folder must exist already, since saving the image does not create it.
    const QByteArray folder = qgetenv("CORVANE_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set CORVANE_SHOTS to a folder to look at the window";
    salesOfMarch();
    open(Query(QStringLiteral("商品销售明细表")), [&folder](FrmReport& report) {
        // Sized before it is shown, so the picture has the same dimensions on each run.
        report.resize(1100, 420);
        report.show();
        report.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/FrmReport_商品销售明细表.png"));
        report.hide();
    });
}

} // namespace
