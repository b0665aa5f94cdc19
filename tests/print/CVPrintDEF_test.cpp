/*
 * Takes vouchers from loaded texts to drawn sheets and checks fields, columns, colours and
 * placement through the recorded operations. A test sets the voucher kind in VoucherAttribute
 * where it matters, hands the vouchers to loadVouchers with the rows per page, and then calls
 * Preview or PrintB. The page setup comes from CPageSetup::Defaults in memory, so no settings
 * table is needed, and it is shared with the printer, so a later change to it applies to the next
 * drawing.
 */
#include "print/engine/CVPrintDEF.h"

#include "PrintFixtures.h"
#include "VoucherFixtures.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using printing::RecordingSurface;
using namespace printtest;

namespace {

class VoucherPrinterTest : public testsupport::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        setup = std::make_shared<CPageSetup>(CPageSetup::Defaults(QStringLiteral("Voucher")));
        printer.setPageSetup(setup);
        printer.setOutput(&paper);
        // Both the short and the full name are set, because the voucher style decides which of
        // them stands before the number.
        printer.VoucherAbbreviation = QStringLiteral("记");
        printer.VoucherFullname = QStringLiteral("记账凭证");
        printer.AccountBookName = QStringLiteral("测试公司");
        printer.StandardCurrency = QStringLiteral("人民币");
        printer.FinanceDirector = QStringLiteral("张主管");
    }

    // The texts of every sheet, drawing them one after the other as the preview does.
    std::vector<QStringList> previewSheets()
    {
        std::vector<QStringList> sheets;
        paper.ops.clear();
        // EXPECT is used because ASSERT returns without a value, which a function with a result
        // does not allow. Even after a failed Preview one entry is added, so callers can take
        // element 0.
        EXPECT_TRUE(printer.Preview());
        sheets.push_back(paper.texts());
        // Preview has drawn sheet 1 and settled TotalPage, so the loop starts at 2. Afterwards
        // paper holds the last sheet alone, which some tests go on to search.
        for (int p = 2; p <= printer.TotalPage(); ++p) {
            paper.ops.clear();
            printer.NextPage();
            sheets.push_back(paper.texts());
        }
        return sheets;
    }

    std::shared_ptr<CPageSetup> setup;
    CVPrintDEF printer;
    RecordingSurface paper{false};
};

} // namespace

TEST_F(VoucherPrinterTest, ReadDataReformatsAmountsAndKeepsOtherTexts)
{
    TestVoucher v = voucherOf(1);
    // Voucher amounts are in whole units, not in hundredths as for the ledgers: 1234.5 becomes
    // 1,234.50.
    v.lines[0].debit = QStringLiteral("1234.5");
    v.lines[0].original = QStringLiteral("0");
    v.lines[0].rate = QStringLiteral("6.5");
    loadVouchers(printer, {v}, 5);
    EXPECT_EQ(printer.field(1, 12), QStringLiteral("1,234.50"));
    EXPECT_EQ(printer.field(1, 13), QString()); // an empty credit stays empty
    EXPECT_EQ(printer.field(1, 10), QString()); // a zero foreign amount prints nothing
    EXPECT_EQ(printer.field(1, 11), QStringLiteral("6.5"));
    EXPECT_EQ(printer.field(1, 4), QStringLiteral(".F."));
    // The voucher has one line, yet the sum is read from row 5, the last row of its page, so rows
    // without a line carry it too.
    EXPECT_EQ(printer.field(5, 14), QStringLiteral("1234.50")); // the sum text is kept as handed in
}

TEST_F(VoucherPrinterTest, ALongVoucherContinuesOnPagesWithTheTotalOnlyOnTheLast)
{
    printer.VoucherAttribute = 1;
    // Eleven lines at five a page fill two pages and leave one line for the third.
    loadVouchers(printer, {voucherOf(2 * 5 + 1)}, 5); // debits: 6 lines of 100
    const auto sheets = previewSheets();
    ASSERT_EQ(printer.TotalPage(), 3);
    for (int p = 0; p < 3; ++p) {
        const QStringList& t = sheets[static_cast<size_t>(p)];
        EXPECT_TRUE(t.contains(QStringLiteral("记 第5号 (%1/3)").arg(p + 1))) << p;
        EXPECT_TRUE(t.contains(QStringLiteral("2024年3月5日"))) << p;
        // The 合计 caption belongs to the form and is on each page; the amounts beside it wait for
        // the last one.
        EXPECT_TRUE(t.contains(QStringLiteral("合计"))) << p;
        const bool last = p == 2;
        EXPECT_EQ(t.count(QStringLiteral("600.00")), last ? 2 : 0) << p; // debit and credit totals
        EXPECT_EQ(t.contains(QStringLiteral("￥")), last) << p;
    }
    // The capitals, one character a box: digits and units in order.
    const QStringList& t = sheets[2];
    // The sign opens the row of boxes and ten texts follow it, a digit and a unit in turn: 600.00
    // gives 陆佰, 零拾, 零元, 零角, 零分, which makes 11 with the sign.
    const int sign = static_cast<int>(t.indexOf(QStringLiteral("￥")));
    EXPECT_EQ(t.mid(sign, 11).join(QString()), QStringLiteral("￥陆佰零拾零元零角零分"));
    EXPECT_TRUE(t.contains(QStringLiteral("摘要11")));
    EXPECT_FALSE(sheets[1].contains(QStringLiteral("摘要11")));
}

TEST_F(VoucherPrinterTest, ReceiptShowsItsCashAccountAndOneCreditColumn)
{
    printer.VoucherAttribute = 3;
    printer.VoucherAbbreviation = QStringLiteral("收");
    TestVoucher v;
    v.cashAccount = QStringLiteral("1001 库存现金");
    // A line lists abstract, subject, debit and credit in this order, so the empty text is the
    // debit and 300 the credit.
    v.lines = {{QStringLiteral("收回货款"), QStringLiteral("1122 应收账款"), QString(), QStringLiteral("300")}};
    loadVouchers(printer, {v}, 5);
    const QStringList t = previewSheets()[0];
    EXPECT_EQ(printer.TitleText(), QStringLiteral("收款凭证"));
    // A receipt debits its cash account as a whole. The account therefore stands at the head of
    // the form, and the lines need a credit column only.
    EXPECT_TRUE(t.contains(QStringLiteral("借方科目：1001 库存现金")));
    EXPECT_TRUE(t.contains(QStringLiteral("贷方金额")));
    EXPECT_FALSE(t.contains(QStringLiteral("借方金额")));
    EXPECT_TRUE(t.contains(QStringLiteral("300.00")));
}

TEST_F(VoucherPrinterTest, ColumnUnitsFollowKindAndFormat)
{
    using Col = CVPrintDEF::Col;
    struct Case {
        int kind, format, units, subjectUnits;
        std::vector<Col> columns;
    };
    // The units add up from parts: 17 for abstract, subject and one amount, 4 for a second amount,
    // 4 for quantity with price, 7 for currency, original amount and rate. Kind 3 with format 3 is
    // 17 + 4 + 7 = 28. Kind 1 with format 3 would reach 32, but its subject column is one unit
    // narrower, which gives 31.
    const std::vector<Case> cases = {
        {1, 0, 21, 8, {Col::Abstract, Col::Subject, Col::Debit, Col::Credit}},
        {3, 0, 17, 8, {Col::Abstract, Col::Subject, Col::Credit}},
        {4, 1, 21, 8, {Col::Abstract, Col::Subject, Col::Quantity, Col::Price, Col::Debit}},
        {2, 2, 28, 8, {Col::Abstract, Col::Subject, Col::Currency, Col::Original, Col::Rate, Col::Debit, Col::Credit}},
        {1, 3, 31, 7, {Col::Abstract, Col::Subject, Col::Quantity, Col::Price, Col::Currency, Col::Original, Col::Rate,
                       Col::Debit, Col::Credit}},
        {3, 3, 28, 8, {Col::Abstract, Col::Subject, Col::Quantity, Col::Price, Col::Currency, Col::Original, Col::Rate,
                       Col::Credit}},
        {1, 7, 0, 0, {}},
    };
    for (const Case& c : cases) {
        // Starting at -1 shows that ColumnsFor sets the total itself, even to 0 for the unknown
        // format 7.
        int units = -1;
        const auto columns = CVPrintDEF::ColumnsFor(c.kind, c.format, units);
        EXPECT_EQ(units, c.units) << c.kind << "/" << c.format;
        // The sizes must agree before the loop below indexes both lists.
        ASSERT_EQ(columns.size(), c.columns.size()) << c.kind << "/" << c.format;
        for (size_t i = 0; i < columns.size(); ++i)
            EXPECT_EQ(columns[i].what, c.columns[i]) << c.kind << "/" << c.format << " column " << i;
        // An unknown format gives no columns, so there is no subject column at index 1 to look at.
        if (!columns.empty()) {
            EXPECT_EQ(columns[1].units, c.subjectUnits);
        }
    }
}

TEST_F(VoucherPrinterTest, ForeignCurrencyCaptionsNameTheHomeCurrency)
{
    printer.VoucherAttribute = 2;
    TestVoucher v;
    v.format = 2;
    // The fifth and sixth members are the foreign amount and the rate: 100 at 6.5 makes the debit
    // of 650.
    v.lines = {{QStringLiteral("购汇"), QStringLiteral("1002 银行存款"), QStringLiteral("650"), QString(),
                QStringLiteral("100"), QStringLiteral("6.5")}};
    loadVouchers(printer, {v}, 5);
    const QStringList t = previewSheets()[0];
    // The name in brackets is the StandardCurrency from SetUp. The credit caption is expected
    // although this voucher has no credit.
    for (const QString& caption : {QStringLiteral("币别"), QStringLiteral("原币"), QStringLiteral("汇率"),
                                   QStringLiteral("借方(人民币)"), QStringLiteral("贷方(人民币)")})
        EXPECT_TRUE(t.contains(caption)) << caption.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("100.00")));
    // The rate keeps its text, while the foreign amount 100 is padded to 100.00.
    EXPECT_TRUE(t.contains(QStringLiteral("6.5")));
}

TEST_F(VoucherPrinterTest, ColourPrinterDrawsTheFormInTheKindsColourAndDataInBlack)
{
    setup->IsColorPrinter = 1;
    printer.VoucherAttribute = 4;
    printer.VoucherAbbreviation = QStringLiteral("付");
    TestVoucher v;
    v.cashAccount = QStringLiteral("1001 库存现金");
    v.lines = {{QStringLiteral("支付运费"), QStringLiteral("6601 销售费用"), QStringLiteral("80"), QString()}};
    loadVouchers(printer, {v}, 5);
    ASSERT_TRUE(printer.Preview());
    const QColor blue(0, 0, 255);
    int lines = 0;
    for (const auto& op : paper.ops) {
        if (op.kind == RecordingSurface::Op::Line) {
            EXPECT_EQ(op.colour, blue);
            ++lines;
        }
        if (op.kind != RecordingSurface::Op::Text)
            continue;
        // Only the texts named here are checked; others on the sheet pass unexamined, so a new
        // text must be added to one group to be covered.
        const bool formText = op.text == QStringLiteral("付款凭证") || op.text == QStringLiteral("摘要") ||
                              op.text == QStringLiteral("借方金额") || op.text == QStringLiteral("合计");
        const bool data = op.text == QStringLiteral("支付运费") || op.text == QStringLiteral("80.00") ||
                          op.text == QStringLiteral("审核：李审");
        if (formText || data) {
            EXPECT_EQ(op.colour, formText ? blue : QColor(Qt::black)) << op.text.toStdString();
        }
    }
    // Without this check the colour test for lines would also pass on a sheet with no lines at
    // all.
    EXPECT_GT(lines, 0);
}

TEST_F(VoucherPrinterTest, ArrangementPutsVoucherPagesRowByRowOnTheSheets)
{
    setup->IsAutoArrange = 1;
    setup->setPaperWidth(210);
    setup->setPaperHeight(297);
    setup->setSpecificWidth(210);
    // A height of 297 has room for two vouchers of 140, and a width of 210 for one.
    setup->setSpecificHeight(140);
    std::vector<TestVoucher> vouchers;
    // Two lines fit on one page, so there are five voucher pages. At two a sheet they take three
    // sheets, and TotalPage counts the sheets.
    for (int n = 11; n <= 15; ++n) {
        TestVoucher v = voucherOf(2);
        v.number = QString::number(n);
        vouchers.push_back(v);
    }
    loadVouchers(printer, vouchers, 5);
    const auto sheets = previewSheets();
    ASSERT_EQ(printer.TotalPage(), 3);
    EXPECT_EQ(printer.Across(), 1);
    EXPECT_EQ(printer.Down(), 2);
    EXPECT_TRUE(sheets[0].contains(QStringLiteral("记 第11号 (1/1)")));
    EXPECT_TRUE(sheets[0].contains(QStringLiteral("记 第12号 (1/1)")));
    // Comparing the whole filtered list also proves that no other voucher is on the last sheet.
    EXPECT_EQ(sheets[2].filter(QStringLiteral("记 第")), QStringList{QStringLiteral("记 第15号 (1/1)")});
    // The lone last voucher stands at the top of its sheet, where the first of sheet 1 stood.
    auto titleY = [&] { return textY(paper, QStringLiteral("记帐凭证")); };
    // previewSheets has left sheet 3 in paper, so its title position is read before the clear. The
    // two steps back then lead to sheet 1.
    const int lastSheetY = titleY();
    paper.ops.clear();
    printer.PreviousPage();
    printer.PreviousPage();
    EXPECT_EQ(titleY(), lastSheetY);
}

TEST_F(VoucherPrinterTest, OldStyleUnderlinesTheTitleInsteadOfTheDoubleRuleAndNamesTheWholeWord)
{
    loadVouchers(printer, {voucherOf(1)}, 5);
    // Both styles use the same loaded voucher, as the switch takes effect when the sheet is drawn.
    for (int old : {0, 1}) {
        setup->IsUseOldVoucherStyle = old;
        const QStringList t = previewSheets()[0];
        EXPECT_TRUE(t.contains(old ? QStringLiteral("记账凭证 第5号 (1/1)") : QStringLiteral("记 第5号 (1/1)")));
        // The title is written with 帐 and the full name with 账, so this search cannot hit the
        // number text of the old style.
        EXPECT_EQ(findText(paper, QStringLiteral("记帐凭证"))->font.Underline, old == 1);
        // The double rule runs between the title and the book name.
        const int bookNameY = textY(paper, QStringLiteral("测试公司"));
        // If the book name stood at 0, no line could be above it, and the old style would pass
        // without proving anything.
        ASSERT_GT(bookNameY, 0);
        // A horizontal line has the same y at both ends; the old style may have none above the
        // book name.
        const bool ruled = std::any_of(paper.ops.begin(), paper.ops.end(), [&](const auto& op) {
            return op.kind == RecordingSurface::Op::Line && op.y == op.y2 && op.y < bookNameY;
        });
        EXPECT_EQ(ruled, old == 0);
    }
}

TEST_F(VoucherPrinterTest, PrintingSendsEverySheetAndRefusesAnAutomaticRowCount)
{
    RecordingSurface printerPaper{true};
    printer.setOutput(&printerPaper);
    // Six lines at five a page make the two pages counted below.
    loadVouchers(printer, {voucherOf(6)}, 5);
    ASSERT_TRUE(printer.PrintB());
    EXPECT_EQ(printerPaper.pageCount(), 2);
    // EndDoc has to be the very last operation, after both pages are complete.
    EXPECT_EQ(printerPaper.ops.back().kind, RecordingSurface::Op::EndDoc);

    // The row count is changed after loading and printing, so the refusal comes from PrintB
    // reading the setup again.
    setup->TextRowAmount = -1;
    // The expected message has to be scripted before PrintB runs, because the box comes up during
    // that call.
    testsupport::ScriptedDialogs boxes;
    boxes.expectMsgBox(QStringLiteral("凭证每页行数不能为“自动”或零"), dialogs::vbOK);
    EXPECT_FALSE(printer.PrintB());
}
