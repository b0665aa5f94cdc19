// The purchase reports of the inventory report window on a real book of March 2024: figures of
// purchases and returns by key, the conditions each report honours, the order list and the unpaid
// documents; one report opened from the module's opener through the query dialog as a user does.
#include "inventory/reports/JxcPurchaseReports.h"

#include "JxcDocumentRows.h"
#include "core/FormRegistry.h"
#include "inventory/reports/JxcReportQuery.h"
#include "inventory/reports/JxcReportWindow.h"
#include "platform/ui/FlexGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QToolBar>

namespace {

using inventorytest::DocumentRowsTest;

// The figures are text, so quantities such as 1.5 can be given. An entry {"1", "4", "100.00"} is
// stored with tax 10.00, expense 1.00 and total 111.00.
struct Line {
    const char* item;
    const char* sl;
    const char* je;   // goods; tax, expenses and total follow from it: 10%, 1.00, je + tax + 1.00
};

// The helpers write documents straight into the book, build one report in a real window and
// compare its grid as text, so expectations cover the displayed format as well as the figures.
class PurchaseReportsTest : public DocumentRowsTest {
protected:
    void SetUp() override
    {
        DocumentRowsTest::SetUp();
        setPeriod(2024, 3);
        addSupplier(QStringLiteral("G1"), QStringLiteral("甲供"));
        addSupplier(QStringLiteral("G2"), QStringLiteral("乙供"));
        addStaff(QStringLiteral("Y1"), QStringLiteral("张三"));
        // The codes are chosen so that text order and numeric order differ: 10 and 199 sort before
        // 2 as text.
        for (const char* code : {"1", "10", "199", "2", "3"})
            addItem(QString::fromLatin1(code), QStringLiteral("F01"));
        // With both settings at 2, the details are expected to show a quantity of 4 as 4.00 and a
        // price of 2.5 as 2.50.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [chslxsws]='2', [chdjxsws]='2'"));
    }

    // A purchase document (J02) or return (J04) of March with one line per entry; nothing posts it.
    static void purchase(const QString& type, const QString& number, qint64 id, const QString& supplier, std::initializer_list<Line> lines,
                         const QString& date = QStringLiteral("2024-3-10"), const QString& staff = QStringLiteral("Y1"))
    {
        // The partner codes are stored without a check that they exist, which lets a test name a
        // supplier or staff member missing from its table. The false gzbj leaves the document
        // unposted.
        document(type, number, id, {{QStringLiteral("gys"), supplier}, {QStringLiteral("jsra"), staff}, {QStringLiteral("fsrq"), date},
                                    {QStringLiteral("lszd3"), QString::number(id)}, {QStringLiteral("gzbj"), false}});
        int sxh = 0;
        for (const Line& l : lines) {
            // Amounts are worked out in whole cents, so small values stay exact: 0.10 gives tax
            // 0.01 and, with the expense, a total of 1.11. A return is stored with positive
            // amounts too; the minus sign has to come from the report.
            const vb::Cents goods = vb::Cents::parse(QString::fromLatin1(l.je));
            const vb::Cents tax = goods.percent(10);
            // The expense is charged per line, not per document, so a document of two lines
            // carries 2.00.
            const vb::Cents expense = vb::Cents::fromCents(100);
            line(type, number, ++sxh,
                 {{QStringLiteral("hwdm"), QString::fromLatin1(l.item)}, {QStringLiteral("sl"), QString::fromLatin1(l.sl)},
                  {QStringLiteral("dj"), QStringLiteral("2.5")}, {QStringLiteral("slv"), QStringLiteral("0.1")},
                  {QStringLiteral("je"), goods.toText()}, {QStringLiteral("zzse"), tax.toText()}, {QStringLiteral("cgfy"), expense.toText()},
                  {QStringLiteral("xj"), (goods + tax + expense).toText()}});
        }
    }

    // The bounds are zero-padded while the documents' dates are given as 2024-3-10. Compared as
    // text, that date would fall after 2024-03-31, so the period only works as a comparison of
    // dates.
    static JxcReportRequest requestFor(const QString& title)
    {
        JxcReportRequest request;
        request.kind = QStringLiteral("采购报表");
        request.title = title;
        request.year = QStringLiteral("2024");
        request.periodFrom = QStringLiteral("2024-03-01");
        request.periodTo = QStringLiteral("2024-03-31");
        return request;
    }

    // The report built into a window as the window does it; rows as "cell|cell|…".
    static QStringList build(const JxcReportRequest& request, std::unique_ptr<FrmReport>* keep = nullptr)
    {
        std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("FrmReport"));
        // The registry returns a plain dialog pointer. Ownership is released and taken up again
        // under the derived type, because unique_ptr does not downcast by itself.
        std::unique_ptr<FrmReport> report(dynamic_cast<FrmReport*>(window.release()));
        // The request has to be set before the grid is filled, since the fill call receives only
        // the title and not the period or the conditions.
        report->setRequest(request);
        report->InPutDataFgrid(request.title);
        // The cells are copied to text before the window is handed over or destroyed. A caller
        // that needs the grid itself, for example its column widths, passes keep; otherwise the
        // window ends with this function.
        const QStringList rows = rowsOf(*report->FGrid);
        if (keep)
            *keep = std::move(report);
        return rows;
    }
    static QStringList build(const QString& title) { return build(requestFor(title)); }

    // Row 0 is the header, which is why most tests compare from mid(1). Hidden columns are read as
    // well, so the detail rows end with the document's type and id.
    static QStringList rowsOf(const ui::FlexGrid& grid)
    {
        QStringList rows;
        for (int r = 0; r < grid.Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid.Cols(); ++c)
                cells << grid.TextMatrix(r, c);
            rows << cells.join(u'|');
        }
        return rows;
    }
};

// The lookup is static and needs no window. EXPECT rather than ASSERT lets the loop go on, so one
// run names every title that is missing.
TEST_F(PurchaseReportsTest, EveryPurchaseReportIsRegisteredUnderItsTitle)
{
    for (const char* title : {"供应商供货汇总表", "供应商供货明细表", "商品采购汇总表", "商品采购明细表", "业务员采购汇总表", "业务员采购明细表",
                              "采购订单", "采购未付单据"})
        EXPECT_TRUE(FrmReport::HasBuilder(QString::fromUtf8(title))) << title;
}

// Without a line in the period a summary shows only its total row, a detail only its header, the
// order list its header and one empty row, the unpaid list its total row with empty sums.
TEST_F(PurchaseReportsTest, AnEmptyPeriodLeavesEachReportItsOwnEmptyShape)
{
    // The book is not empty: one purchase lies a day after the period, so only the date condition
    // can keep it out of the reports.
    purchase(QStringLiteral("J02"), QStringLiteral("CG1"), 1, QStringLiteral("G1"), {{"1", "1", "10.00"}}, QStringLiteral("2024-4-1"));
    struct Case {
        const char* title;
        QStringList rowsAfterHeader;
    };
    // The separators fix the column count of each report: five in the supplier and staff summaries
    // mean six columns, seven in the item summary mean eight. The unpaid list puts its total label
    // in the first column, the summaries in the second.
    const Case cases[] = {
        {"供应商供货汇总表", {QStringLiteral("|合  计||||")}},
        {"业务员采购汇总表", {QStringLiteral("|合  计||||")}},
        {"商品采购汇总表", {QStringLiteral("|合  计||||||")}},
        {"供应商供货明细表", {}},
        {"商品采购明细表", {}},
        {"业务员采购明细表", {}},
        {"采购订单", {QStringLiteral("||||")}},
        {"采购未付单据", {QStringLiteral("合  计||||||")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const QStringList rows = build(QString::fromUtf8(c.title));
        // mid(1) of an empty list is empty too, so without this check a detail report that
        // produced no header would pass.
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_EQ(rows.mid(1), c.rowsAfterHeader);
    }
}

// Returns count against their key negated, a purchase and an equal return leave empty cells (also
// in the totals), unposted documents count and a document outside the period does not.
TEST_F(PurchaseReportsTest, SummariesNetReturnsAgainstTheirKey)
{
    // This purchase and the return below cancel out. G1 and item 1 must keep their rows with blank
    // figures instead of disappearing or showing 0.00.
    purchase(QStringLiteral("J02"), QStringLiteral("CG1"), 1, QStringLiteral("G1"), {{"1", "4", "100.00"}});
    purchase(QStringLiteral("J04"), QStringLiteral("TH1"), 2, QStringLiteral("G1"), {{"1", "4", "100.00"}});
    // Two lines of one item add up: quantity 2 + 1, goods 0.10 + 0.10, tax 0.01 + 0.01 and expense
    // 1.00 + 1.00, which gives -3.00, -0.20, -0.02, -2.00 and a total of -2.22.
    purchase(QStringLiteral("J04"), QStringLiteral("TH2"), 3, QStringLiteral("G2"), {{"2", "2", "0.10"}, {"2", "1", "0.10"}});
    // The last day of February is one day before the period starts, so its 70.00 must not appear
    // anywhere.
    purchase(QStringLiteral("J02"), QStringLiteral("CG9"), 9, QStringLiteral("G2"), {{"2", "7", "70.00"}}, QStringLiteral("2024-2-29"));

    EXPECT_EQ(build(QStringLiteral("供应商供货汇总表")),
              (QStringList{QStringLiteral("供应商代码|供应商名称|进货货款|进项税额|采购费用|合    计"), QStringLiteral("G1|甲供||||"),
                           QStringLiteral("G2|乙供|-0.20|-0.02|-2.00|-2.22"), QStringLiteral("|合  计|-0.20|-0.02|-2.00|-2.22")}));
    EXPECT_EQ(build(QStringLiteral("商品采购汇总表")).mid(1),
              (QStringList{QStringLiteral("1|货物1|个|||||"), QStringLiteral("2|货物2|个|-3.00|-0.20|-0.02|-2.00|-2.22"),
                           QStringLiteral("|合  计||-3.00|-0.20|-0.02|-2.00|-2.22")}));
    // The staff member is the same on all documents, so both suppliers fall into one row, equal to
    // the total.
    EXPECT_EQ(build(QStringLiteral("业务员采购汇总表")).mid(1),
              (QStringList{QStringLiteral("Y1|张三|-0.20|-0.02|-2.00|-2.22"), QStringLiteral("|合  计|-0.20|-0.02|-2.00|-2.22")}));
}

// Each summary joins only its own key's table: a staff member missing from zhiyuan drops the document
// from the staff summary alone, a supplier missing from gys from the supplier summary alone.
TEST_F(PurchaseReportsTest, ADocumentWithoutItsPartnerLeavesOnlyTheReportsThatJoinIt)
{
    // CG1 has an unknown supplier but a known staff member, and CG2 the reverse. The item summary
    // joins neither table and adds both: quantity 2.00, goods 30.00.
    purchase(QStringLiteral("J02"), QStringLiteral("CG1"), 1, QStringLiteral("G9"), {{"1", "1", "10.00"}});
    purchase(QStringLiteral("J02"), QStringLiteral("CG2"), 2, QStringLiteral("G1"), {{"1", "1", "20.00"}}, QStringLiteral("2024-3-10"),
             QStringLiteral("Y9"));
    EXPECT_EQ(build(QStringLiteral("供应商供货汇总表")).mid(1),
              (QStringList{QStringLiteral("G1|甲供|20.00|2.00|1.00|23.00"), QStringLiteral("|合  计|20.00|2.00|1.00|23.00")}));
    EXPECT_EQ(build(QStringLiteral("业务员采购汇总表")).mid(1),
              (QStringList{QStringLiteral("Y1|张三|10.00|1.00|1.00|12.00"), QStringLiteral("|合  计|10.00|1.00|1.00|12.00")}));
    EXPECT_EQ(build(QStringLiteral("商品采购汇总表")).mid(1),
              (QStringList{QStringLiteral("1|货物1|个|2.00|30.00|3.00|2.00|35.00"), QStringLiteral("|合  计||2.00|30.00|3.00|2.00|35.00")}));
}

TEST_F(PurchaseReportsTest, ItemCodesCompareAsTextAndTheCategoryIsAPrefix)
{
    for (const char* item : {"1", "10", "199", "2", "3"})
        purchase(QStringLiteral("J02"), QStringLiteral("CG") + QString::fromLatin1(item), QString::fromLatin1(item).toLongLong(), QStringLiteral("G1"),
                 {{item, "1", "1.00"}});
    // Both bounds are inclusive. As text 1, 10, 199 and 2 lie within the range and 3 does not; a
    // numeric comparison would lose 10 and 199.
    JxcReportRequest request = requestFor(QStringLiteral("商品采购汇总表"));
    request.itemFrom = QStringLiteral("1");
    request.itemTo = QStringLiteral("2");
    QStringList codes;
    // The total row has no code in its first cell, which explains the empty string at the end of
    // the expected list.
    for (const QString& row : build(request).mid(1))
        codes << row.section(u'|', 0, 0);
    EXPECT_EQ(codes, (QStringList{QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("199"), QStringLiteral("2"), QString()}));

    request.category = QStringLiteral("0%");
    EXPECT_EQ(build(request).mid(1), QStringList{QStringLiteral("|合  计||||||")}) << "a % in the category is itself";
}

// The supplier detail: lines grouped by supplier in entry order, returns negated with the return's
// type text, group and grand totals of the amounts, and the document behind each line kept hidden.
TEST_F(PurchaseReportsTest, TheSupplierDetailListsSignedLinesWithTotals)
{
    // The second line has quantity 0, which this report shows as a blank cell while its price
    // still prints.
    purchase(QStringLiteral("J02"), QStringLiteral("CG1"), 1, QStringLiteral("G1"), {{"1", "4", "100.00"}, {"2", "0", "5.00"}});
    purchase(QStringLiteral("J04"), QStringLiteral("TH1"), 2, QStringLiteral("G2"), {{"1", "1.5", "10.00"}});
    // The return loses its lszd3, yet its row must still end with id 2, so the hidden id may not
    // depend on that field being filled.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [lszd3]=Null WHERE [dh]='TH1'"));
    std::unique_ptr<FrmReport> report;
    const QStringList rows = build(requestFor(QStringLiteral("供应商供货明细表")), &report);
    // Group totals are signed sums: 100.00 + 5.00 = 105.00 for the first supplier and -10.00 for
    // the second, which makes 95.00 overall. Quantity, price and rate get no total, and a return
    // negates its quantity and amounts but not its price or rate.
    EXPECT_EQ(rows,
              (QStringList{
                  QStringLiteral("供应商名称|单位|单据类型|开单日期|单号|存货名称|数量|单价|税率(%)|进项货款|进项税额|采购费用|合    计||"),
                  QStringLiteral("甲供|个|采购单据|2024-3-10|CG1|货物1|4.00|2.50|0.1000|100.00|10.00|1.00|111.00|J02|1"),
                  QStringLiteral("甲供|个|采购单据|2024-3-10|CG1|货物2||2.50|0.1000|5.00|0.50|1.00|6.50|J02|1"),
                  QStringLiteral("合  计|||||||||105.00|10.50|2.00|117.50||"),
                  QStringLiteral("乙供|个|采购退货|2024-3-10|TH1|货物1|-1.50|2.50|0.1000|-10.00|-1.00|-1.00|-12.00|J04|2"),
                  QStringLiteral("合  计|||||||||-10.00|-1.00|-1.00|-12.00||"),
                  QStringLiteral("总 合 计|||||||||95.00|9.50|1.00|105.50||"),
              }));
    // Columns 13 and 14 hold the type and id of the document. Zero width hides them from the user
    // while their text stays readable, and the drill lookup must name the same column 14.
    EXPECT_EQ(report->FGrid->ColWidth(13), 0);
    EXPECT_EQ(report->FGrid->ColWidth(14), 0);
    EXPECT_EQ(FrmReport::DrillColumnsOf(QStringLiteral("供应商供货明细表"))->id, 14);
}

TEST_F(PurchaseReportsTest, TheItemAndStaffDetailsCarryTheirOwnColumns)
{
    // With quantity 0 on both lines, the item detail shows 0.00, unlike the supplier detail, which
    // leaves the cell blank.
    purchase(QStringLiteral("J02"), QStringLiteral("CG1"), 1, QStringLiteral("G1"), {{"1", "0", "100.00"}});
    purchase(QStringLiteral("J04"), QStringLiteral("TH1"), 2, QStringLiteral("G2"), {{"1", "0", "10.00"}});
    // The expenses 1.00 and -1.00 cancel, so that total is blank, while goods come to 100.00 -
    // 10.00 = 90.00. There is only one item, so the group and grand totals are the same.
    EXPECT_EQ(build(QStringLiteral("商品采购明细表")).mid(1),
              (QStringList{QStringLiteral("1|货物1|个|采购单据|2024-3-10|CG1|甲供|0.00|2.50|0.1000|100.00|10.00|1.00|111.00|J02|1"),
                           QStringLiteral("1|货物1|个|采购退货|2024-3-10|TH1|乙供|0.00|2.50|0.1000|-10.00|-1.00|-1.00|-12.00|J04|2"),
                           QStringLiteral("合  计||||||||||90.00|9.00||99.00||"),
                           QStringLiteral("总 合 计||||||||||90.00|9.00||99.00||")}));
    // The staff detail has no item, quantity or price columns, so the amounts start at the sixth
    // column and the hidden pair is the last two of eleven.
    EXPECT_EQ(build(QStringLiteral("业务员采购明细表")).mid(1),
              (QStringList{QStringLiteral("张三|采购单据|2024-3-10|CG1|甲供|100.00|10.00|1.00|111.00|J02|1"),
                           QStringLiteral("张三|采购退货|2024-3-10|TH1|乙供|-10.00|-1.00|-1.00|-12.00|J04|2"),
                           QStringLiteral("合  计|||||90.00|9.00||99.00||"), QStringLiteral("总 合 计|||||90.00|9.00||99.00||")}));
}

// The type condition narrows only the details; a supplier condition narrows what joins the supplier
// and is ignored by the item summary; a code holding a quote is a value, not SQL.
TEST_F(PurchaseReportsTest, ConditionsApplyWhereTheReportHonoursThem)
{
    purchase(QStringLiteral("J02"), QStringLiteral("CG1"), 1, QStringLiteral("G1"), {{"1", "1", "100.00"}});
    purchase(QStringLiteral("J04"), QStringLiteral("TH1"), 2, QStringLiteral("G2"), {{"1", "1", "10.00"}});
    // The apostrophe in the code would end a quoted SQL literal early if the report pasted the
    // condition in unescaped.
    addSupplier(QStringLiteral("G'3"), QStringLiteral("丙供"));
    purchase(QStringLiteral("J02"), QStringLiteral("CG3"), 3, QStringLiteral("G'3"), {{"2", "1", "1.00"}});

    JxcReportRequest returnsOnly = requestFor(QStringLiteral("供应商供货明细表"));
    returnsOnly.conditions.docType = QStringLiteral("J04");
    QStringList types;
    // Cell 13 is the hidden type column. The one return gives J04, and its group total and the
    // grand total give the two empty strings.
    for (const QString& row : build(returnsOnly).mid(1))
        types << row.section(u'|', 13, 13);
    EXPECT_EQ(types, (QStringList{QStringLiteral("J04"), QString(), QString()}));
    returnsOnly.title = QStringLiteral("供应商供货汇总表");
    // Five rows are the header, three suppliers and the total, so the purchases are still counted
    // although J04 is requested.
    EXPECT_EQ(build(returnsOnly).size(), 5) << "the summary applies no type condition";

    JxcReportRequest supplier = requestFor(QStringLiteral("供应商供货汇总表"));
    supplier.conditions.partyTable = QStringLiteral("gys");
    supplier.conditions.partyCode = QStringLiteral("G'3");
    EXPECT_EQ(build(supplier).mid(1), (QStringList{QStringLiteral("G'3|丙供|1.00|0.10|1.00|2.10"), QStringLiteral("|合  计|1.00|0.10|1.00|2.10")}));
    supplier.title = QStringLiteral("业务员采购明细表");
    // Four rows are the header, the single line of CG3, its group total and the grand total. Only
    // the title changed, so the supplier condition carries over from the request above.
    EXPECT_EQ(build(supplier).size(), 4);
    supplier.title = QStringLiteral("商品采购汇总表");
    EXPECT_EQ(build(supplier).size(), 4) << "two items and the total: the supplier condition has no effect";
}

// The order list: terminated before done, done when fully drawn, a zero amount empty; no total row.
TEST_F(PurchaseReportsTest, TheOrderListShowsEachOrdersStatus)
{
    // jkhj is stored in hundredths: 123456 prints as 1,234.56 with a thousands separator, 500 as
    // 5.00 and 0 as a blank cell. Each order has one line of quantity 5.
    const auto order = [](const QString& number, qint64 id, const QString& jkhj, bool terminated) {
        document(QStringLiteral("J01"), number, id, {{QStringLiteral("gys"), QStringLiteral("G1")}, {QStringLiteral("fsrq"), QStringLiteral("2024-3-5")},
                                                     {QStringLiteral("jkhj"), jkhj}, {QStringLiteral("ddzz"), terminated}});
        line(QStringLiteral("J01"), number, 1, {{QStringLiteral("hwdm"), QStringLiteral("1")}, {QStringLiteral("sl"), QStringLiteral("5")}});
    };
    // A purchase counts against an order through ydh, which holds the order's number. Its quantity
    // 5 equals the ordered 5, so the order is fully drawn.
    const auto drawn = [](const QString& number, qint64 id, const QString& order) {
        document(QStringLiteral("J02"), number, id, {{QStringLiteral("gys"), QStringLiteral("G1")}, {QStringLiteral("ydh"), order}});
        line(QStringLiteral("J02"), number, 1, {{QStringLiteral("hwdm"), QStringLiteral("1")}, {QStringLiteral("sl"), QStringLiteral("5")}});
    };
    // DD1 is both terminated and fully drawn, which is what tests the precedence: it must read as
    // terminated. DD2 is only drawn, and DD3 is neither.
    order(QStringLiteral("DD1"), 1, QStringLiteral("123456"), true);
    drawn(QStringLiteral("CG1"), 51, QStringLiteral("DD1"));
    order(QStringLiteral("DD2"), 2, QStringLiteral("500"), false);
    drawn(QStringLiteral("CG2"), 52, QStringLiteral("DD2"));
    order(QStringLiteral("DD3"), 3, QStringLiteral("0"), false);
    EXPECT_EQ(build(QStringLiteral("采购订单")),
              (QStringList{QStringLiteral("供应商名称|开单日期|单号|金额|状态"), QStringLiteral("甲供|2024-3-5|DD1|1,234.56|订单已终止"),
                           QStringLiteral("甲供|2024-3-5|DD2|5.00|订单已完成"), QStringLiteral("甲供|2024-3-5|DD3||订单未完成")}));
}

// The unpaid list, from zhj in cents and what was paid: an exact payment and a zero total are not
// listed, an overpayment is, negative; the sums in whole cents.
TEST_F(PurchaseReportsTest, TheUnpaidListShowsWhatIsOwed)
{
    // The invoices have no lines, so the amount can only come from the header's zhj. wfje is 0 on
    // every one of them, yet CG1 is listed with 23.45 owed, so the report must work out the debt
    // rather than read it there.
    const auto invoice = [](const QString& number, qint64 id, const QString& zhj, const QString& fplx, const QString& paid) {
        document(QStringLiteral("J02"), number, id, {{QStringLiteral("gys"), QStringLiteral("G1")}, {QStringLiteral("fsrq"), QStringLiteral("2024-3-6")},
                                                     {QStringLiteral("zhj"), zhj}, {QStringLiteral("fplx"), fplx}, {QStringLiteral("wfje"), QStringLiteral("0")}});
        // A payment is a J06 line that names the invoice in yddh. Its zzse is in yuan while zhj is
        // in hundredths, so one has to be converted before subtracting.
        if (!paid.isEmpty())
            line(QStringLiteral("J06"), QStringLiteral("FK") + number, 1, {{QStringLiteral("yddh"), number}, {QStringLiteral("zzse"), paid}});
    };
    // 12345 is 123.45, less 100.00 leaves 23.45. CG2 owes 50.00 - 50.00 and drops out, along with
    // its payment, so neither enters the totals; CG3 owes 10.00 - 10.01 = -0.01 and stays.
    invoice(QStringLiteral("CG1"), 1, QStringLiteral("12345"), QStringLiteral("3"), QStringLiteral("100.00"));
    invoice(QStringLiteral("CG2"), 2, QStringLiteral("5000"), QStringLiteral("1"), QStringLiteral("50.00"));
    invoice(QStringLiteral("CG3"), 3, QStringLiteral("1000"), QStringLiteral("2"), QStringLiteral("10.01"));
    invoice(QStringLiteral("CG4"), 4, QStringLiteral("0"), QStringLiteral("2"), QString());
    // Type 9 has no name in this report, so its cell is blank, and so is the paid amount where no
    // payment exists. The totals are 123.45 + 10.00 + 7.77 = 141.22, less 110.01 paid, which
    // leaves 31.21.
    invoice(QStringLiteral("CG5"), 5, QStringLiteral("777"), QStringLiteral("9"), QString());
    EXPECT_EQ(build(QStringLiteral("采购未付单据")),
              (QStringList{QStringLiteral("供应商名称|发生日期|单号|发票类型|开单金额|已付金额|欠款金额"),
                           QStringLiteral("甲供|2024-3-6|CG1|增值税发票|123.45|100.00|23.45"),
                           QStringLiteral("甲供|2024-3-6|CG3|普通发票|10.00|10.01|-0.01"), QStringLiteral("甲供|2024-3-6|CG5||7.77||7.77"),
                           QStringLiteral("合  计||||141.22|110.01|31.21")}));
}

// As a user does: the opener's query dialog with the report and the period chosen, then the window.
TEST_F(PurchaseReportsTest, OpenedThroughTheQueryDialog)
{
    purchase(QStringLiteral("J02"), QStringLiteral("CG1"), 1, QStringLiteral("G1"), {{"1", "2", "20.00"}});
    // Both handlers are registered before the opener is called, because the dialogs appear while
    // that call is running and the code after it only continues once they are closed.
    env.dialogs().expectModal(QStringLiteral("^FrmKuCunChaXun$"), [](QDialog& d) {
        auto& query = static_cast<FrmKuCunChaXun&>(d);
        query.Combo1->setCurrentText(QStringLiteral("供应商供货汇总表"));
        // Setting a combo box's text from code does not emit Qt's activated signal, so the choice
        // is also passed on explicitly, before the dates are set and the dialog is confirmed.
        query.ChooseReport(QStringLiteral("供应商供货汇总表"));
        query.DateBegin->setDate(QDate(2024, 3, 1));
        query.DateEnd->setDate(QDate(2024, 3, 31));
        query.Confirm();
        return int(QDialog::Accepted);
    });
    QStringList shown;
    // It starts false, so a report window that never opens fails the final check too. The handler
    // sets it to true and any named action without an icon sets it back.
    bool pictured = false;
    env.dialogs().expectModal(QStringLiteral("^FrmReport$"), [&](QDialog& d) {
        auto& report = static_cast<FrmReport&>(d);
        // The grid is copied to text while the dialog is still open; the test holds no pointer to
        // the window afterwards.
        shown = rowsOf(*report.FGrid);
        pictured = true;
        // Separators and actions without an object name are skipped, so a new button is only
        // checked for its icon if it has a name.
        for (QAction* action : report.Toolbar1->actions())
            if (!action->isSeparator() && action->objectName() != QString() && action->icon().isNull())
                pictured = false;
        return int(QDialog::Accepted);
    });
    JxcReports::OpenReports(QStringLiteral("采购报表"), nullptr);
    // The figures follow from the one line: goods 20.00, tax 2.00 and expense 1.00 make 23.00, so
    // the period chosen in the dialog did reach the report.
    EXPECT_EQ(shown.mid(1), (QStringList{QStringLiteral("G1|甲供|20.00|2.00|1.00|23.00"), QStringLiteral("|合  计|20.00|2.00|1.00|23.00")}));
    EXPECT_TRUE(pictured) << "every toolbar button carries its picture";
}

} // namespace

