/*
 * Prints small receipt vouchers onto a recording surface and checks the texts, lines, colours and
 * positions that arrive there. The fixture ties one page setup, one design and the surface to the
 * printer; a test then changes the setup or design in place, loads a voucher and calls Preview.
 * Where a test compares or repeats runs, it mostly empties the recorded operations first, so that
 * what it reads comes from the later run.
 */
#include "print/engine/CVPrintSTD.h"

#include "DesignFixtures.h"
#include "PrintFixtures.h"
#include "VoucherFixtures.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using printing::RecordingSurface;
using namespace printtest;

namespace {

class StationeryVoucherTest : public testsupport::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        setup = std::make_shared<CPageSetup>(CPageSetup::Defaults(QStringLiteral("PZ_SK_LX")));
        setup->IsPrintTable = 1;
        design = voucherDesign();
        // Setup and design are shared pointers that the tests also keep: a change such as
        // design->IsForeign = true made after this point reaches the next Preview without a second
        // call to the setter.
        printer.setPageSetup(setup);
        printer.setVoucherDesign(design);
        // The printer gets the address of the surface, so paper must stay alive for as long as the
        // printer draws.
        printer.setOutput(&paper);
        printer.VoucherAttribute = 3;
        // This text opens the printed number: voucher 12 on a single page reads 收 - 12 (1/1).
        printer.VoucherAbbreviation = QStringLiteral("收");
        printer.FinanceDirector = QStringLiteral("张主管");
    }

    // Makes one voucher whose lines are named 收款1, 收款2 and so on, at 300 each, so that a test can
    // find a row by its text. At least one line is required, because back() must not be called on
    // an empty list.
    void loadReceipt(int lines, const QString& number = QStringLiteral("12"))
    {
        TestVoucher v;
        v.number = number;
        v.cashAccount = QStringLiteral("1001 库存现金");
        for (int i = 1; i <= lines; ++i)
            v.lines.push_back({QStringLiteral("收款%1").arg(i), QStringLiteral("1122 应收账款"), QString(),
                               QStringLiteral("300")});
        v.lines.back().debit.clear();
        // The page length is taken from the setup at this moment, so a test that wants another one
        // sets setup->TextRowAmount before it loads.
        loadVouchers(printer, {v}, setup->TextRowAmount);
    }

    std::shared_ptr<CPageSetup> setup;
    std::shared_ptr<CVoucherDesign> design;
    CVPrintSTD printer;
    RecordingSurface paper{false};
};

} // namespace

TEST_F(StationeryVoucherTest, ReceiptOnThreeColumnsShowsOneAmountColumnAndOneTotal)
{
    design->ColumnAmount = 3;
    design->IsPrintSubjectName = true;
    loadReceipt(1);
    ASSERT_TRUE(printer.Preview());
    const QStringList t = paper.texts();
    // The padding inside the captions is made of full-width spaces and whole strings are compared,
    // so a changed pad fails as well.
    for (const QString& caption : {QStringLiteral("摘　　要"), QStringLiteral("应　贷　科　目"), QStringLiteral("一级科目"),
                                   QStringLiteral("二级和明细科目"), QStringLiteral("金　额"), QStringLiteral("借方科目"),
                                   QStringLiteral("1001 库存现金")})
        EXPECT_TRUE(t.contains(caption)) << caption.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("借　方")));
    // The credit of the line, and the total in box 3 only.
    EXPECT_EQ(t.count(QStringLiteral("300.00")), 2);
    // Column 3 is CreditWidth wide from the frame's inner right: frame 567..567+10830, rule 28, 30 mm = 1701.
    const int columnLeft = 567 + 10830 - 28 - 1701;
    // Both ends must have the same x, so only a vertical line counts; a horizontal rule that
    // merely starts there does not.
    const bool ruled = std::any_of(paper.ops.begin(), paper.ops.end(), [&](const auto& op) {
        return op.kind == RecordingSurface::Op::Line && op.x == columnLeft && op.x2 == columnLeft;
    });
    EXPECT_TRUE(ruled);
}

TEST_F(StationeryVoucherTest, ForeignDesignsCarryEnglishCaptions)
{
    struct Case {
        bool foreign;
        QString day, number, total;
    };
    const std::vector<Case> cases = {
        {false, QStringLiteral("日"), QStringLiteral("编号："), QStringLiteral("合　　　　　　计")},
        {true, QStringLiteral("日 (Date)"), QStringLiteral("编号No."), QStringLiteral("合　计(Total)")},
    };
    loadReceipt(2);
    // The voucher is loaded once and only the flag changes, so this also shows that Preview reads
    // the design anew on each run.
    for (const Case& c : cases) {
        design->IsForeign = c.foreign;
        paper.ops.clear();
        ASSERT_TRUE(printer.Preview());
        const QStringList t = paper.texts();
        EXPECT_TRUE(t.contains(c.day)) << c.foreign;
        EXPECT_TRUE(t.contains(c.number)) << c.foreign;
        EXPECT_TRUE(t.contains(c.total)) << c.foreign;
    }
}

TEST_F(StationeryVoucherTest, NumberNamesThePageOfTheVoucher)
{
    loadReceipt(11); // three pages of five rows
    ASSERT_TRUE(printer.Preview());
    EXPECT_EQ(printer.TotalPage(), 3);
    // Eleven lines fill pages of 5, 5 and 1. Dropping the first page's operations leaves only what
    // NextPage draws, which must name page 2 of 3.
    paper.ops.clear();
    printer.NextPage();
    EXPECT_TRUE(paper.texts().contains(QStringLiteral("收 - 12 (2/3)")));
}

TEST_F(StationeryVoucherTest, WithoutTheTableOnlyDataArePrinted)
{
    setup->IsPrintTable = 0;
    design->IsPrintSubjectName = true;
    loadReceipt(1);
    ASSERT_TRUE(printer.Preview());
    const QStringList t = paper.texts();
    EXPECT_EQ(lineCount(paper), 0);
    for (const QString& data : {QStringLiteral("2024"), QStringLiteral("3"), QStringLiteral("5"),
                                QStringLiteral("1001 库存现金"), QStringLiteral("收 - 12 (1/1)"), QStringLiteral("收款1"),
                                QStringLiteral("300.00"), QStringLiteral("张主管"), QStringLiteral("李审"),
                                QStringLiteral("王制"), QStringLiteral("2")})
        EXPECT_TRUE(t.contains(data)) << data.toStdString();
    // The list is searched for whole strings, so 张 counts as missing although the name 张主管 is
    // printed, and 年 must not appear as a text of its own.
    for (const QString& form : {QStringLiteral("收款凭证"), QStringLiteral("年"), QStringLiteral("借方科目"),
                                QStringLiteral("编号："), QStringLiteral("金　额"), QStringLiteral("会计主管："),
                                QStringLiteral("附"), QStringLiteral("张")})
        EXPECT_FALSE(t.contains(form)) << form.toStdString();

    // The main title has its own switch and prints even when the table is off, still without a
    // single line.
    design->IsPrintMainTitle = true;
    paper.ops.clear();
    ASSERT_TRUE(printer.Preview());
    EXPECT_TRUE(paper.texts().contains(QStringLiteral("收款凭证")));
    EXPECT_EQ(lineCount(paper), 0);
}

TEST_F(StationeryVoucherTest, ColourPrinterDrawsAReceiptFormInRedAndItsDataInBlack)
{
    setup->IsColorPrinter = 1;
    loadReceipt(1);
    ASSERT_TRUE(printer.Preview());
    for (const auto& op : paper.ops) {
        if (op.kind == RecordingSurface::Op::Line) {
            EXPECT_EQ(op.colour, QColor(255, 0, 0));
        }
        if (op.kind == RecordingSurface::Op::Text && (op.text == QStringLiteral("金　额") || op.text == QStringLiteral("年"))) {
            EXPECT_EQ(op.colour, QColor(255, 0, 0)) << op.text.toStdString();
        }
        if (op.kind == RecordingSurface::Op::Text && (op.text == QStringLiteral("收款1") || op.text == QStringLiteral("2024"))) {
            EXPECT_EQ(op.colour, QColor(Qt::black)) << op.text.toStdString();
        }
    }
}

TEST_F(StationeryVoucherTest, BodyRowsFollowThePageSetupWhateverTheDesignHolds)
{
    struct Case {
        const char* name;
        int designRows; // -1: the book as shipped, no design at all
        int pageRows;
    };
    // The empty design comes last because it replaces the fixture's design in the printer; after
    // that, changes to design would no longer reach the printer.
    const Case cases[] = {{"design with room to spare", 6, 5}, {"page longer than the design", 5, 7}, {"no design", -1, 5}};
    for (const Case& c : cases) {
        if (c.designRows < 0)
            printer.setVoucherDesign(std::make_shared<CVoucherDesign>());
        else
            design->TextRowAmount = c.designRows;
        setup->TextRowAmount = c.pageRows;
        loadReceipt(c.pageRows);
        ASSERT_TRUE(printer.Preview()) << c.name;
        const QStringList texts = paper.texts();
        for (int i = 1; i <= c.pageRows; ++i)
            EXPECT_TRUE(texts.contains(QStringLiteral("收款%1").arg(i))) << c.name << " row " << i;
        // A difference between the two row counts must be settled without any dialog.
        EXPECT_TRUE(env.dialogs().recorded().empty()) << c.name;
    }
}

TEST_F(StationeryVoucherTest, PrinterOffsetMovesEveryElement)
{
    loadReceipt(1);
    ASSERT_TRUE(printer.Preview());
    // This has to be a copy, since paper.ops is emptied before the second run.
    const auto before = paper.ops;
    setup->PrinterOffsetLeft = 2;
    setup->PrinterOffsetTop = 1;
    paper.ops.clear();
    ASSERT_TRUE(printer.Preview());
    ASSERT_EQ(paper.ops.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        const auto& a = before[i];
        const auto& b = paper.ops[i];
        if (a.kind != RecordingSurface::Op::Line && a.kind != RecordingSurface::Op::Text)
            continue;
        // A larger offset moves the print left and up, so the earlier position is the greater one:
        // 2 mm × 56.7 = 113.4 across and 1 mm × 56.7 = 56.7 down. The tolerance of 1 covers
        // rounding to whole units.
        EXPECT_NEAR(a.x - b.x, 113.4, 1.0) << i << " " << a.text.toStdString();
        EXPECT_NEAR(a.y - b.y, 56.7, 1.0) << i << " " << a.text.toStdString();
    }
}
