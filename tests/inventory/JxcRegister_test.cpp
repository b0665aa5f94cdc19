// The registers of a month: the page plan, the loaders of the five families, the page layouts on a
// recording surface, the preview window and the printing window opened by name.
#include "inventory/lists/JxcDocumentList.h"
#include "inventory/printing/JxcPrintPen.h"
#include "inventory/store/JxcPrintSettings.h"
#include "inventory/printing/JxcRegisterLayout.h"
#include "inventory/printing/JxcRegisterPlan.h"
#include "inventory/printing/JxcRegisterPreview.h"
#include "inventory/printing/JxcRegisterPrint.h"
#include "inventory/store/Kv_Jxc.h"
#include "inventory/printing/fmVPrintSetting.h"

#include "JxcDocumentRows.h"
#include "core/FormRegistry.h"
#include "platform/app/LoadedForm.h"
#include "platform/error/NumberedError.h"
#include "platform/print/Printers.h"
#include "platform/print/Surface.h"
#include "support/UnnamedPdfPrinter.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <cmath>
#include <functional>

namespace {

using namespace JxcRegister;
using Op = printing::RecordingSurface::Op;

// Recorded operations keep their positions in twips while the expectations think in millimetres,
// so positions pass through here before they are compared with lengths of a page.
double mm(int twips) { return twips / printing::TwipsPerMm; }

// The fixture gives the tests one known paper and ten text rows a page, so page counts can be
// worked out by hand: 45 documents make five pages. Printer, printer list and print backend are
// process-wide state, which is why TearDown puts them back.
class RegisterTest : public inventorytest::DocumentRowsTest {
protected:
    void SetUp() override
    {
        // The base class prepares the database first, since the statements below already write to
        // it. The printer is copied before its fields change, as the copy is what TearDown
        // restores.
        DocumentRowsTest::SetUp();
        saved_ = printing::currentPrinter();
        printing::currentPrinter().orientation = 1;
        printing::currentPrinter().widthTwips = 11339;  // 200 mm
        printing::currentPrinter().heightTwips = 16271; // 287 mm: a print area of 200 by 263
        // One known printer is announced, so the windows find a printer whatever the machine
        // running the tests has installed.
        printing::overrideInstalledPrinters(QStringList{printing::pdfPrinterName()});
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [gc]='东方公司'"));
        // The settings table must exist before the first settings call, which loads the stored row
        // and saves over it.
        JxcPrint::EnsurePrintInfoTable();
        settings([](JxcPrint::PrintInfo& i) { i.textRowAmount = 10; });
    }
    void TearDown() override
    {
        // A backend set by recordPrinter or by a test would otherwise print the jobs of the next
        // test. The nullopt below ends the override of the printer list, which is not the same as
        // overriding it with an empty list.
        printing::SystemPrinter().setBackend(nullptr);
        printing::overrideInstalledPrinters(std::nullopt);
        printing::currentPrinter() = saved_;
        DocumentRowsTest::TearDown();
    }
    // Each call starts from a fresh PrintInfo and not from the stored one, so whatever an earlier
    // call changed is gone unless it is set again. A test that needs both a page size and
    // arranging has to set them in the same call.
    static void settings(const std::function<void(JxcPrint::PrintInfo&)>& change)
    {
        JxcPrint::PrintInfo info;
        // Ten rows are set before the change runs, so the change may replace them with its own
        // count.
        info.textRowAmount = 10;
        change(info);
        JxcPrint::SavePrintInfo(JxcPrint::LoadPrintInfo(), info);
    }
    // count documents of the type in March 2024, numbered D1.., id in order.
    static void documents(const QString& type, int count, const QVariantMap& extra = {})
    {
        for (int d = 1; d <= count; ++d) {
            QVariantMap row = extra;
            // The day stays between 1 and 28 for any count: document 1 falls on the 2nd, document
            // 28 on the 1st and document 45 on the 18th. Date and summary are inserted after extra
            // is copied, so they win over values of the same name in it.
            row.insert(QStringLiteral("fsrq"), QStringLiteral("2024-3-%1").arg(d % 28 + 1));
            row.insert(QStringLiteral("zy"), QStringLiteral("摘要%1").arg(d));
            document(type, QStringLiteral("D%1").arg(d), d, row);
        }
    }
    // The month is always March, the month that documents fills. A loaded register stands at the
    // reduced scale, so a test that measures paper must call ReadPrintSettings(true) first.
    static Register loaded(const QString& type, bool posted = false)
    {
        Register reg;
        reg.Load({type, 3, posted});
        return reg;
    }
    // Finds the first text equal to the whole string, not one that merely contains it, and gives
    // null when it was not drawn. The pointer leads into the surface's own list, so the surface
    // must outlive it.
    static const Op* textOp(const printing::RecordingSurface& s, const QString& text)
    {
        for (const Op& op : s.ops)
            if (op.kind == Op::Text && op.text == text)
                return &op;
        return nullptr;
    }
    // Opens the window by its registered name, as the program does, and hands it over already
    // loaded. Loading may raise message boxes or the settings window, so a test has to queue its
    // expected dialogs before calling this.
    std::unique_ptr<JxcRegisterPreview> preview(const QString& type)
    {
        std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("Kv_预览frame"));
        auto* p = qobject_cast<JxcRegisterPreview*>(window.get());
        EXPECT_TRUE(p);
        // The first pointer gives the window up before the typed one takes it, so there is a
        // single owner and the window is deleted once.
        window.release();
        std::unique_ptr<JxcRegisterPreview> owned(p);
        // The selection is set before EnsureLoaded because loading builds the register from it.
        FormRegistry::SetMembers(*owned, {{QStringLiteral("Selection"), QVariant::fromValue(Selection{type, 3, false})}});
        app::EnsureLoaded(*owned);
        return owned;
    }
    // The counterpart of preview for the printing window, with the same order: create, take
    // ownership, set the selection, load. Expected dialogs must be queued beforehand here too.
    std::unique_ptr<JxcRegisterPrint> printWindow(const QString& type)
    {
        std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("Kv_打印frame"));
        auto* p = qobject_cast<JxcRegisterPrint*>(window.get());
        EXPECT_TRUE(p);
        window.release();
        std::unique_ptr<JxcRegisterPrint> owned(p);
        FormRegistry::SetMembers(*owned, {{QStringLiteral("Selection"), QVariant::fromValue(Selection{type, 3, false})}});
        app::EnsureLoaded(*owned);
        return owned;
    }
    // Each print job gets a new recording surface made for paper, so lastPrint shows the latest
    // job alone and not a sum of several.
    void recordPrinter()
    {
        printing::SystemPrinter().setBackend(
            [](const printing::PrinterSettings&) { return std::make_unique<printing::RecordingSurface>(true); });
    }
    static const printing::RecordingSurface* lastPrint()
    {
        // The cast gives null when there has been no job or when the last one was not recorded, so
        // a test checks the pointer or knows that a print has just succeeded.
        return dynamic_cast<const printing::RecordingSurface*>(printing::SystemPrinter().lastJob());
    }

private:
    // A copy and not a reference, so the changes tests make to the current printer do not reach
    // it.
    printing::PrinterSettings saved_;
};

// ---- Page plan

TEST_F(RegisterTest, DocumentsFillPagesOfTheLineCountAndEveryLineCarriesItsPageLabel)
{
    // With ten rows a page, 23 documents need three pages, 20 fill two exactly without an empty
    // third, and 7 leave a single page partly empty.
    const struct {
        int documents, pages;
    } cases[] = {{23, 3}, {20, 2}, {7, 1}};
    for (const auto& c : cases) {
        // The table is emptied for each case because documents starts again at D1 and id 1, and
        // rows left from the case before would add to the page count.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb]"));
        documents(QStringLiteral("J21"), c.documents);
        const Register reg = loaded(QStringLiteral("J21"));
        ASSERT_EQ(reg.pageCount(), c.pages) << c.documents;
        // The lines run to the end of the last page and not just to the last document: 23
        // documents give 30 lines, of which 24 to 30 are empty but can still be read.
        for (int k = 1; k <= c.pages * 10; ++k)
            EXPECT_EQ(reg.line(k)[1].isEmpty(), k > c.documents) << c.documents << " line " << k;
        for (int p = 1; p <= c.pages; ++p) {
            // Rows are counted from 1 through the whole register, so page 3 begins at row 21.
            EXPECT_EQ(reg.pageFirstRow(p), 10 * (p - 1) + 1);
            // A register of one page has an empty label; with three pages the second reads (2/3).
            EXPECT_EQ(reg.pageLabel(p), c.pages == 1 ? QString() : QStringLiteral("(%1/%2)").arg(p).arg(c.pages));
        }
    }
}

TEST_F(RegisterTest, PagesAreArrangedOnSheetsAcrossThenDown)
{
    // 45 documents at ten a page make five pages, one more than the four that fit on a sheet, so
    // the second sheet is needed and stays partly empty.
    documents(QStringLiteral("J21"), 45);
    settings([](JxcPrint::PrintInfo& i) {
        i.isUsePaperAvailableIn = 0;
        i.specificWidth = 100;
        i.specificHeight = 130;
        i.isAutoArrange = 1;
    });
    Register reg = loaded(QStringLiteral("J21"));
    // Full scale makes the geometry read in millimetres of paper, so that it can be compared with
    // the sizes set above.
    reg.ReadPrintSettings(true);
    // The paper's 287 mm less 24 mm leave 263 mm. Two pages of 130 mm fit into that, and two of
    // 100 mm into the width of 200 mm.
    EXPECT_NEAR(reg.settings().geometry.sheet.height(), 263, 0.01);
    EXPECT_EQ(reg.acrossCount(), 2);
    EXPECT_EQ(reg.downCount(), 2);
    EXPECT_EQ(reg.pageCount(), 5);
    EXPECT_EQ(reg.sheetCount(), 2);
    // A unit is what the windows step through and print. With arranged pages it is a sheet, so
    // there are two units for five pages.
    EXPECT_EQ(reg.unitCount(), 2);
    const auto first = reg.PlacementsOf(1);
    ASSERT_EQ(first.size(), 4u);
    // Each row holds page, x and y. Pages fill a row of the sheet before they go down: page 2
    // stands beside page 1, page 3 below it.
    const double expected[4][3] = {{1, 0, 0}, {2, 100, 0}, {3, 0, 130}, {4, 100, 130}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(first[std::size_t(i)].page, expected[i][0]);
        EXPECT_DOUBLE_EQ(first[std::size_t(i)].x, expected[i][1]);
        EXPECT_DOUBLE_EQ(first[std::size_t(i)].y, expected[i][2]);
    }
    // Placement starts again at the corner for each sheet, so page 5 takes the position that page
    // 1 has on the first.
    const auto second = reg.PlacementsOf(2);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].page, 5);
    EXPECT_EQ(second[0].x, 0);
    EXPECT_EQ(second[0].y, 0);

    // landscape: the 24 mm come off the width, 263 by 200 holds two pages across and one down
    printing::currentPrinter().orientation = 2;
    // A new register is loaded because the printer has changed since the first one was read. Two
    // pages a sheet put five pages on three sheets, the last holding one.
    Register wide = loaded(QStringLiteral("J21"));
    wide.ReadPrintSettings(true);
    EXPECT_NEAR(wide.settings().geometry.sheet.width(), 263, 0.01);
    EXPECT_NEAR(wide.settings().geometry.sheet.height(), 200, 0.01);
    EXPECT_EQ(wide.acrossCount(), 2);
    EXPECT_EQ(wide.downCount(), 1);
    EXPECT_EQ(wide.sheetCount(), 3);

    // the paper's area: one page a sheet whatever arranging says
    printing::currentPrinter().orientation = 1;
    // This call leaves out the specific size, so it returns to its default, and arranging stays on
    // to show that it has no effect when a page takes the whole paper area.
    settings([](JxcPrint::PrintInfo& i) {
        i.isUsePaperAvailableIn = 1;
        i.isAutoArrange = 1;
    });
    const Register whole = loaded(QStringLiteral("J21"));
    EXPECT_EQ(whole.pagesPerSheet(), 1);
    EXPECT_EQ(whole.sheetCount(), whole.pageCount());
}

TEST_F(RegisterTest, TheReducedScaleShrinksLengthsAndFontsButNotCounts)
{
    documents(QStringLiteral("J21"), 12);
    // The margin and the font size are chosen to divide evenly by the reduction of 2.5: a margin
    // of 15 becomes 6 and a font of 10 becomes 4.
    settings([](JxcPrint::PrintInfo& i) {
        i.isUsePaperAvailableIn = 0;
        i.specificWidth = 100;
        i.specificHeight = 130;
        i.upMargin = 15;
        i.text.size = 10;
    });
    Register reg = loaded(QStringLiteral("J21"));
    EXPECT_FALSE(reg.fullScale());
    // Taken as a copy, because ReadPrintSettings replaces the register's settings with those of
    // the other scale.
    const ScaledSettings reduced = reg.settings();
    reg.ReadPrintSettings(true);
    const ScaledSettings full = reg.settings();
    EXPECT_DOUBLE_EQ(reduced.geometry.area.width(), full.geometry.area.width() / 2.5);
    EXPECT_DOUBLE_EQ(reduced.geometry.sheet.height(), full.geometry.sheet.height() / 2.5);
    EXPECT_DOUBLE_EQ(reduced.geometry.up, 6);
    EXPECT_DOUBLE_EQ(reduced.geometry.text.size, 4);
    // The row count is not a length. If it shrank as well, the preview would show other pages than
    // the printer puts on paper.
    EXPECT_EQ(reduced.textRowAmount, full.textRowAmount);
    EXPECT_EQ(reg.pageCount(), 2);
    // Page and sheet shrink by the same factor, so the number that fits does not depend on the
    // scale: 200 / 100 and 80 / 40 are both 2.
    EXPECT_EQ(reg.acrossCount(), 2);
    EXPECT_EQ(reg.downCount(), 2);
}

TEST_F(RegisterTest, ThePostedBoxChoosesTheDocumentsAndIdGivesTheirOrder)
{
    // C is stored first and has an earlier date than A, but the higher id. Only sorting by id puts
    // A before C, since date order and storing order would both put C first.
    document(QStringLiteral("J03"), QStringLiteral("C"), 3, {{QStringLiteral("fsrq"), QStringLiteral("2024-3-1")}});
    document(QStringLiteral("J03"), QStringLiteral("A"), 1, {{QStringLiteral("fsrq"), QStringLiteral("2024-3-20")}});
    document(QStringLiteral("J03"), QStringLiteral("P"), 2, {{QStringLiteral("gzbj"), true}});
    // Y lies in March of another year and M in another month of the same year, so a filter on the
    // month alone, or on the year alone, would let one of them in.
    document(QStringLiteral("J03"), QStringLiteral("Y"), 4, {{QStringLiteral("fsrq"), QStringLiteral("2023-3-5")}});
    document(QStringLiteral("J03"), QStringLiteral("M"), 5, {{QStringLiteral("fsrq"), QStringLiteral("2024-4-5")}});
    document(QStringLiteral("J15"), QStringLiteral("T"), 6);
    const Register open = loaded(QStringLiteral("J03"));
    ASSERT_EQ(open.pageCount(), 1);
    EXPECT_EQ(open.line(1)[3], QStringLiteral("A"));
    EXPECT_EQ(open.line(2)[3], QStringLiteral("C"));
    // The third line is empty, which shows that the posted P, the two documents outside the month
    // and the J15 document were all left out.
    EXPECT_TRUE(open.line(3)[3].isEmpty());
    const Register posted = loaded(QStringLiteral("J03"), true);
    EXPECT_EQ(posted.line(1)[3], QStringLiteral("P"));
    EXPECT_TRUE(posted.line(2)[3].isEmpty());
}

TEST_F(RegisterTest, ARegisterThatCannotBePlannedNamesItsCause)
{
    documents(QStringLiteral("J21"), 3);
    // Each case changes one group of settings and expects its own cause in the error text, so that
    // the user learns which setting to correct.
    const struct {
        std::function<void(JxcPrint::PrintInfo&)> change;
        const char* cause;
    } cases[] = {
        {[](JxcPrint::PrintInfo& i) { i.textRowAmount = -1; }, "每页行数"},
        {[](JxcPrint::PrintInfo& i) { i.textRowAmount = 0; }, "每页行数"},
        {[](JxcPrint::PrintInfo& i) {
             i.isUsePaperAvailableIn = 0;
             // The page is wider than the 200 mm of the print area, so not even one fits across.
             i.specificWidth = 250;
         },
         "大于打印区域"},
        // rows too narrow to read on paper, or none at all
        {[](JxcPrint::PrintInfo& i) { i.textRowAmount = 9999; }, "正文每行只有0.0毫米高"},
        {[](JxcPrint::PrintInfo& i) {
             // The margins alone take 250 of the 263 mm, and the 13 mm left are used up by the
             // fonts of the lines around the rows.
             i.upMargin = 130;
             i.downMargin = 120;
         },
         "边距和字体占满了打印区域"},
        {[](JxcPrint::PrintInfo& i) {
             // A 40 point font is 40 / 72 inch high, about 14.1 mm, while 20 rows have at most 263
             // / 20, about 13.2 mm each.
             i.textRowAmount = 20;
             i.text.size = 40;
         },
         "40磅的正文字体至少需要14.1毫米"},
    };
    for (const auto& c : cases) {
        settings(c.change);
        try {
            loaded(QStringLiteral("J21"));
            // Reached only when the register loaded in spite of its settings; an error of another
            // type would leave the test instead of being caught here.
            ADD_FAILURE() << c.cause;
        } catch (const errors::NumberedError& e) {
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.cause))) << e.description().toStdString();
        }
    }
    // Usable settings are put back first, so that the next error can come only from the type that
    // has no documents.
    settings([](JxcPrint::PrintInfo&) {});
    EXPECT_THROW(loaded(QStringLiteral("J22")), errors::NumberedError); // no document of the type
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [VPrintInfo]"));
    // An empty settings table has an error type of its own, which lets a caller tell it from
    // settings that are there but do not work.
    EXPECT_THROW(loaded(QStringLiteral("J21")), NoSettingsRow);
}

// ---- Loaders

TEST_F(RegisterTest, HeaderAmountsInCentsReadAsYuanAndZeroOrMissingAsEmpty)
{
    // Stored amounts are texts in cents, with or without decimals: 12345 and 12345.00 both show
    // 123.45. Null, an empty text and zero all show nothing, and a negative amount keeps its sign.
    const struct {
        QVariant stored;
        const char* shown;
    } cases[] = {{QVariant(), ""},  {QStringLiteral(""), ""},        {QStringLiteral("0"), ""},
                 {QStringLiteral("12345"), "123.45"}, {QStringLiteral("12345.00"), "123.45"},
                 {QStringLiteral("150"), "1.50"}, {QStringLiteral("-150"), "-1.50"}};
    int id = 0;
    for (const auto& c : cases) {
        ++id;
        // The ids count up with the cases, so line n of the register belongs to case n when the
        // second loop runs through them again.
        document(QStringLiteral("J13"), QStringLiteral("X%1").arg(id), id, {{QStringLiteral("zhj"), c.stored}});
    }
    const Register reg = loaded(QStringLiteral("J13"));
    id = 0;
    for (const auto& c : cases)
        EXPECT_EQ(reg.line(++id)[3], QString::fromUtf8(c.shown)) << c.stored.toString().toStdString();
}

TEST_F(RegisterTest, OrderAndTradeRegistersShowTheSumOfTheLinesExpenses)
{
    // Both types get the same documents, so the two registers can be compared column by column.
    // The header amounts are in cents, while the expense of a line is in yuan.
    for (const char* type : {"J01", "J02"}) {
        const QString t = QString::fromLatin1(type);
        document(t, QStringLiteral("E1"), 1,
                 {{QStringLiteral("zhj"), QStringLiteral("23400")}, {QStringLiteral("jkhj"), QStringLiteral("20000")},
                  {QStringLiteral("zzshj"), QStringLiteral("0")},
                  {QStringLiteral("pzlx"), QStringLiteral("记")}, {QStringLiteral("pzh"), QStringLiteral("7")}});
        // Two lines of one document, 10.00 and 2.50, must appear as the single figure 12.50 on the
        // document's row.
        line(t, QStringLiteral("E1"), 1, {{QStringLiteral("cgfy"), QStringLiteral("10.00")}});
        line(t, QStringLiteral("E1"), 2, {{QStringLiteral("cgfy"), QStringLiteral("2.50")}});
        document(t, QStringLiteral("E2"), 2);
        line(t, QStringLiteral("E2"), 1, {{QStringLiteral("cgfy"), QStringLiteral("0")}});
        // E3 falls in April: its 99 must not show up in the March registers, but it is found
        // further down by the query that has no month.
        document(t, QStringLiteral("E3"), 3, {{QStringLiteral("fsrq"), QStringLiteral("2024-4-1")}});
        line(t, QStringLiteral("E3"), 1, {{QStringLiteral("cgfy"), QStringLiteral("99")}});
    }
    const Register orders = loaded(QStringLiteral("J01"));
    EXPECT_EQ(orders.line(1)[3], QStringLiteral("234.00"));
    EXPECT_EQ(orders.line(1)[4], QStringLiteral("200.00"));
    EXPECT_EQ(orders.line(1)[5], QString()); // zero VAT
    EXPECT_EQ(orders.line(1)[6], QStringLiteral("12.50"));
    // The expenses of E2 add up to zero and show as empty, like a header amount of zero.
    EXPECT_EQ(orders.line(2)[6], QString());
    const Register trade = loaded(QStringLiteral("J02"));
    // The trade register has two voucher columns after the date, so its amounts stand two columns
    // further right than in the order register: the expenses move from 6 to 8.
    EXPECT_EQ(trade.line(1)[1], QStringLiteral("记"));
    EXPECT_EQ(trade.line(1)[2], QStringLiteral("7"));
    EXPECT_EQ(trade.line(1)[7], QString());
    EXPECT_EQ(trade.line(1)[8], QStringLiteral("12.50"));
    EXPECT_EQ(trade.line(2)[8], QString());
    // the same figures as the single document's sum
    EXPECT_EQ(Kv_Jxc::GetPurchaseExpenseTotal(QStringLiteral("J02"), QStringLiteral("E1")), QStringLiteral("1250"));
    // The condition names only the type, so the April document is included. Its total is looked up
    // under the number in lower case, and 99 yuan come back as 9900 cents.
    const auto all = Kv_Jxc::PurchaseExpenseTotals(QStringLiteral("J02"), QStringLiteral("[djlx]='J02'"));
    EXPECT_EQ(all.at(QStringLiteral("e3")).cents(), 9900);
}

TEST_F(RegisterTest, PaymentsShowTheAppliedAmountInCentsAndThePaidAmountInYuan)
{
    // The two amounts are stored in different units: 100000 is in cents and shows 1000.00, while
    // 1234.5 is already in yuan and only gains its second decimal. Treating both alike would put
    // one of them wrong by a factor of 100.
    document(QStringLiteral("J06"), QStringLiteral("F1"), 1,
             {{QStringLiteral("ckb"), QStringLiteral("1234.5")}, {QStringLiteral("zhj"), QStringLiteral("100000")}});
    document(QStringLiteral("J06"), QStringLiteral("F2"), 2, {{QStringLiteral("ckb"), QStringLiteral("80")}});
    // The summary is stored as Null to show that the loader still gives the row and its other
    // columns.
    document(QStringLiteral("J06"), QStringLiteral("F3"), 3, {{QStringLiteral("zy"), QVariant()}});
    const Register reg = loaded(QStringLiteral("J06"));
    EXPECT_EQ(reg.line(1)[5], QStringLiteral("1000.00"));
    EXPECT_EQ(reg.line(1)[6], QStringLiteral("1234.50"));
    EXPECT_EQ(reg.line(2)[5], QString()); // an advance applies nothing
    EXPECT_EQ(reg.line(2)[6], QStringLiteral("80.00"));
    EXPECT_EQ(reg.line(3)[4], QString()); // a Null summary reads as empty
    EXPECT_EQ(reg.line(3)[3], QStringLiteral("F3"));
}

// ---- Layouts

TEST_F(RegisterTest, EachTypeDrawsItsTitleAndItsAmountHeadings)
{
    const struct {
        const char* type;
        const char* title;
        std::vector<const char*> headings;
    } cases[] = {
        {"J13", "销售出库单资料", {"单号", "摘要", "金额"}},
        {"J22", "退料单资料", {"金额"}},
        {"J27", "库存调价单资料", {"金额"}},
        {"J01", "采购订单资料", {"合计", "购货金额", "增值税额", "采购费用"}},
        {"J11", "销售订单资料", {"销售金额", "销售费用"}},
        {"J04", "采购退货单资料", {"凭证", "字", "号", "购货金额", "采购费用"}},
        {"J17", "现款销售单资料", {"销售金额", "销售费用"}},
        {"J03", "采购入库单资料", {"凭证", "金额"}},
        {"J06", "付款单资料", {"本次付款", "付款金额"}},
        {"J16", "收款单资料", {"本次收款", "收款金额"}},
    };
    // The table need not be emptied between these cases, because each has a type of its own and a
    // register loads only its type.
    for (const auto& c : cases) {
        documents(QString::fromLatin1(c.type), 1);
        Register reg = loaded(QString::fromLatin1(c.type));
        printing::RecordingSurface page(false);
        DrawRegisterPage(page, reg, 0, 0, 1, false);
        const QStringList texts = page.texts();
        // The title is the first text drawn on a page, so the text at index 0 can be compared
        // directly. A heading may stand anywhere and is only looked for.
        EXPECT_EQ(texts.value(0), QString::fromUtf8(c.title)) << c.type;
        for (const char* h : c.headings)
            EXPECT_TRUE(texts.contains(QString::fromUtf8(h))) << c.type << " " << h;
        EXPECT_TRUE(texts.contains(QStringLiteral("会计期间：3月")));
        EXPECT_TRUE(texts.contains(QStringLiteral("2024年")));
        EXPECT_TRUE(texts.contains(QStringLiteral("东方公司")));
        EXPECT_TRUE(texts.contains(QStringLiteral("【Corvane软件】")));
    }
}

TEST_F(RegisterTest, TheLastPageKeepsItsRuledRowsAndTheLabelShowsOnlyOnSeveralPages)
{
    documents(QStringLiteral("J13"), 12);
    Register reg = loaded(QStringLiteral("J13"));
    ASSERT_EQ(reg.pageCount(), 2);
    // Counts the horizontal lines that run exactly from left to right in twips. Shorter rules,
    // such as those under part of the heading, do not count.
    auto rowLines = [](const printing::RecordingSurface& s, int left, int right) {
        int n = 0;
        for (const Op& op : s.ops)
            n += op.kind == Op::Line && op.y == op.y2 && op.x == left && op.x2 == right;
        return n;
    };
    // The frame stands 0.5 mm inside the margins on paper, which is 0.2 mm at the reduced scale
    // used here; both sides together take 0.4 mm off the width.
    const double K = reg.settings().geometry.left + 0.2;
    const double P = reg.settings().geometry.area.width() - reg.settings().geometry.left - reg.settings().geometry.right - 0.4;
    printing::RecordingSurface second(false);
    DrawRegisterPage(second, reg, 0, 0, 2, false);
    EXPECT_EQ(second.texts().value(0), QStringLiteral("销售出库单资料"));
    EXPECT_TRUE(second.texts().contains(QStringLiteral("(2/2)")));
    EXPECT_TRUE(second.texts().contains(QStringLiteral("摘要11")));
    EXPECT_TRUE(second.texts().contains(QStringLiteral("摘要12")));
    // Page 2 begins with document 11. The list is searched for whole texts, so 摘要1 would not be
    // mistaken for 摘要11.
    EXPECT_FALSE(second.texts().contains(QStringLiteral("摘要10")));
    // the R - 1 lines between rows, and the tops of the inner frame and the heading band
    EXPECT_EQ(rowLines(second, JxcPrint::tw(K), JxcPrint::tw(K + P)), 9 + 2);
    const double pitch = reg.rowHeight;

    // one page: no label, and the label's line still counts in the row pitch
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb] WHERE [id]>7"));
    Register single = loaded(QStringLiteral("J13"));
    printing::RecordingSurface only(false);
    DrawRegisterPage(only, single, 0, 0, 1, false);
    EXPECT_FALSE(only.texts().join(QString()).contains(u'/'));
    // If the space for the label were given to the rows when there is no label, a register of one
    // page would have taller rows than a longer one with the same settings.
    EXPECT_DOUBLE_EQ(single.rowHeight, pitch);
}

TEST_F(RegisterTest, ADateThatIsNoDateShowsWholeInBothDateColumns)
{
    document(QStringLiteral("J21"), QStringLiteral("L1"), 1, {{QStringLiteral("fsrq"), QStringLiteral("2024-3-16")}});
    document(QStringLiteral("J21"), QStringLiteral("L2"), 2, {{QStringLiteral("fsrq"), QStringLiteral("2024-3-17")}});
    // The real dates are needed to get both documents into the month. Only the loaded line is
    // changed afterwards, since the database would not return it otherwise.
    Register reg = loaded(QStringLiteral("J21"));
    // no query of a month finds a date text that is no date: put one in the loaded line
    const_cast<Register::Line&>(reg.line(2))[0] = QStringLiteral("三月中");
    printing::RecordingSurface page(false);
    DrawRegisterPage(page, reg, 0, 0, 1, false);
    EXPECT_TRUE(page.texts().contains(QStringLiteral("16")));
    // The search is for whole texts, so the 3 in the period line does not count. The month column
    // shows 3 for the first document only, and the second shows its whole text under month and
    // day, hence the count of two below.
    EXPECT_EQ(page.texts().count(QStringLiteral("3")), 1);
    EXPECT_EQ(page.texts().count(QStringLiteral("三月中")), 2);
}

TEST_F(RegisterTest, TheOrderGridHasItsColumnLinesAtTheirUnits)
{
    documents(QStringLiteral("J01"), 2);
    Register reg = loaded(QStringLiteral("J01"));
    reg.ReadPrintSettings(true);
    printing::RecordingSurface page(true);
    DrawRegisterPage(page, reg, 0, 0, 1, true);
    const auto& g = reg.settings().geometry;
    // The grid is 34 units wide between its frame lines, which stand 0.5 mm inside the margins on
    // either side at full scale. Column positions are given in these units, so they follow the
    // page width.
    const double K = g.left + 0.5, U = (g.area.width() - g.left - g.right - 1) / 34;
    // Only lines with one x and two different y are gathered, which leaves out horizontal rules
    // and points.
    QList<int> verticals;
    for (const Op& op : page.ops)
        if (op.kind == Op::Line && op.x == op.x2 && op.y != op.y2)
            verticals << op.x;
    for (double n : {1.5, 3.0, 8.0, 16.0, 20.5, 25.0, 29.5}) {
        // The grid and this test may round to twips at different steps, so a difference of one
        // twip is accepted.
        const int x = JxcPrint::tw(K + n * U);
        bool found = false;
        for (int v : verticals)
            found = found || std::abs(v - x) <= 1;
        EXPECT_TRUE(found) << n;
    }
}

TEST_F(RegisterTest, CornerMarksAreTenMillimetresOnPaperAndFourReduced)
{
    documents(QStringLiteral("J21"), 1);
    settings([](JxcPrint::PrintInfo& i) { i.isCutoutLine = 1; });
    Register reg = loaded(QStringLiteral("J21"));
    for (const bool full : {false, true}) {
        reg.ReadPrintSettings(full);
        printing::RecordingSurface page(full);
        DrawRegisterPage(page, reg, 0, 0, 1, full);
        ASSERT_FALSE(page.ops.empty());
        // The marks are drawn before anything else on the page, so the first operation is the
        // horizontal stroke of the top left mark. Drawing something ahead of them would break this
        // test.
        const Op& mark = page.ops.front();
        // The inset and the length both follow the scale of 2.5: 0.5 and 10 mm on paper become 0.2
        // and 4 mm. The tolerance of 0.02 mm is just over one twip.
        const double u = full ? 0.5 : 0.2;
        EXPECT_EQ(mark.x, JxcPrint::tw(u));
        EXPECT_EQ(mark.y, JxcPrint::tw(u));
        EXPECT_NEAR(mm(mark.x2 - mark.x), full ? 10 : 4, 0.02);
    }
}

TEST_F(RegisterTest, PaperShiftsTheOutboundFooterAndTheTradeAmounts)
{
    documents(QStringLiteral("J13"), 1);
    Register out = loaded(QStringLiteral("J13"));
    out.ReadPrintSettings(true);
    printing::RecordingSurface screen(false), paper(true);
    // Both pages are drawn from the same register at full scale and differ only in the paper flag,
    // so any distance between them comes from that flag and not from the scale.
    DrawRegisterPage(screen, out, 0, 0, 1, false);
    DrawRegisterPage(paper, out, 0, 0, 1, true);
    const QString footer = QStringLiteral("【Corvane软件】");
    ASSERT_TRUE(textOp(screen, footer) && textOp(paper, footer));
    const auto& g = out.settings().geometry;
    const double P = g.area.width() - g.left - g.right - 1;
    // On paper the footer moves right by half of a twentieth of the frame width, and down by the
    // height of its own text.
    EXPECT_NEAR(mm(textOp(paper, footer)->x - textOp(screen, footer)->x), 0.5 * P / 20, 0.05);
    EXPECT_NEAR(mm(textOp(paper, footer)->y - textOp(screen, footer)->y),
                mm(printing::textHeightTwips(textOp(paper, footer)->font, footer)), 0.05);

    document(QStringLiteral("J12"), QStringLiteral("S1"), 1, {{QStringLiteral("zhj"), QStringLiteral("12345")}});
    Register trade = loaded(QStringLiteral("J12"));
    // The shift of the trade amounts is the same 0.3 mm at both scales. Unlike margins and fonts
    // it is not divided by 2.5, so both scales are tried.
    for (const bool full : {false, true}) {
        trade.ReadPrintSettings(full);
        printing::RecordingSurface onScreen(false), onPaper(true);
        DrawRegisterPage(onScreen, trade, 0, 0, 1, false);
        DrawRegisterPage(onPaper, trade, 0, 0, 1, true);
        const QString amount = QStringLiteral("123.45");
        ASSERT_TRUE(textOp(onScreen, amount) && textOp(onPaper, amount));
        EXPECT_NEAR(mm(textOp(onPaper, amount)->x - textOp(onScreen, amount)->x), 0.3, 0.03) << full;
    }
}

// ---- The preview window

TEST_F(RegisterTest, ThePreviewTurnsPagesAndKeepsThePageWhenZooming)
{
    // 25 documents make three pages, so there is a first, a middle and a last page on which to
    // check the two page commands.
    documents(QStringLiteral("J21"), 25);
    auto window = preview(QStringLiteral("J21"));
    ASSERT_FALSE(window->Closing());
    // The caption pads the title with 60 spaces ahead of the page count, and the comparison covers
    // them as well.
    const QString caption = QStringLiteral("单据打印(预览)") + QString(60, u' ');
    EXPECT_EQ(window->windowTitle(), caption + QStringLiteral("第1页(共3页)"));
    EXPECT_FALSE(window->mnuPreviousPage->isEnabled());
    EXPECT_TRUE(window->mnuNextPage->isEnabled());
    window->NextPage();
    window->NextPage();
    EXPECT_EQ(window->CurrentUnit(), 3);
    EXPECT_FALSE(window->mnuNextPage->isEnabled());
    window->PreviousPage();
    EXPECT_EQ(window->CurrentUnit(), 2);
    EXPECT_TRUE(window->mnuNextPage->isEnabled());
    EXPECT_TRUE(window->mnuPreviousPage->isEnabled());
    const int reducedWidth = window->Picture1->width();
    // Zoom switches between the two scales and reads the settings again. The page shown must
    // survive that, and only the Settings command goes back to the first.
    window->Zoom();
    EXPECT_TRUE(window->Register().fullScale());
    EXPECT_EQ(window->CurrentUnit(), 2);
    // The picture grows by the same 2.5 as the lengths; a few pixels are allowed for rounding the
    // width at each scale.
    EXPECT_NEAR(window->Picture1->width(), reducedWidth * 2.5, 3);
    EXPECT_EQ(window->windowTitle(), caption + QStringLiteral("第2页(共3页)"));
    window->Zoom();
    EXPECT_FALSE(window->Register().fullScale());

    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb] WHERE [id]>4"));
    // A new window is opened because the first one holds the register it loaded before the rows
    // were deleted. On a single page both commands are disabled.
    auto single = preview(QStringLiteral("J21"));
    EXPECT_EQ(single->windowTitle(), caption + QStringLiteral("第1页(共1页)"));
    EXPECT_FALSE(single->mnuPreviousPage->isEnabled());
    EXPECT_FALSE(single->mnuNextPage->isEnabled());
}

TEST_F(RegisterTest, ThePreviewShowsSheetsOfArrangedPages)
{
    documents(QStringLiteral("J21"), 45);
    settings([](JxcPrint::PrintInfo& i) {
        i.isUsePaperAvailableIn = 0;
        i.specificWidth = 100;
        i.specificHeight = 130;
        i.isAutoArrange = 1;
    });
    auto window = preview(QStringLiteral("J21"));
    // The caption counts sheets here and not pages: five pages in two sheets read 共2页, while the
    // label on each page still counts to five.
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("第1页(共2页)")));
    printing::RecordingSurface first(false);
    window->DrawView(first);
    // One title is drawn for each page, so counting titles counts the pages on the sheet: four on
    // the first and one on the second.
    EXPECT_EQ(first.texts().count(QStringLiteral("领料单资料")), 4);
    window->NextPage();
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("第2页(共2页)")));
    EXPECT_FALSE(window->mnuNextPage->isEnabled());
    printing::RecordingSurface second(false);
    window->DrawView(second);
    EXPECT_EQ(second.texts().count(QStringLiteral("领料单资料")), 1);
    EXPECT_TRUE(second.texts().contains(QStringLiteral("(5/5)")));
    const Op* title = textOp(second, QStringLiteral("领料单资料"));
    // At the reduced scale a page is 40 mm wide and 52 mm high. A title left of 40 mm and above 10
    // mm can only belong to the first position.
    EXPECT_LT(mm(title->x), 40); // top-left position of the reduced sheet
    EXPECT_LT(mm(title->y), 10);
}

TEST_F(RegisterTest, ThePreviewMakesMissingSettingsAndClosesOnSettingsItCannotUse)
{
    documents(QStringLiteral("J21"), 3);
    mdlDAO::ExecuteSql(QStringLiteral("DROP TABLE [VPrintInfo]"));
    // The table was dropped by a plain statement, so the known table definitions are read again
    // before the window looks for it.
    mdlDAO::RefreshTableDefs();
    // With no table at all the preview asks for the settings and opens their window; once that is
    // accepted it goes on and loads.
    env.dialogs().expectMsgBox(QStringLiteral("^请先进行打印设置！$"), dialogs::vbOK);
    env.dialogs().expectModal(QStringLiteral("fmVPrintSetting"), [](QDialog& d) {
        static_cast<fmVPrintSetting&>(d).Initialise();
        return int(QDialog::Accepted);
    });
    EXPECT_FALSE(preview(QStringLiteral("J21"))->Closing());

    // The table is there but has no row. This is reported and the window closes without offering
    // the settings window.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [VPrintInfo]"));
    env.dialogs().expectMsgBox(QStringLiteral("^提取打印设置数据有误!请检查\\.\\.\\.$"), dialogs::vbOK);
    EXPECT_TRUE(preview(QStringLiteral("J21"))->Closing());

    settings([](JxcPrint::PrintInfo& i) { i.textRowAmount = -1; });
    // What the earlier parts recorded is cleared, so that the count of one below shows that the
    // message came alone, with no settings window after it.
    env.dialogs().clear();
    env.dialogs().expectMsgBox(QStringLiteral("每页行数"), dialogs::vbOK);
    EXPECT_TRUE(preview(QStringLiteral("J21"))->Closing());
    EXPECT_EQ(env.dialogs().recorded().size(), 1);

    // An empty list stands for a machine without printers, whereas nullopt would go back to the
    // installed ones.
    printing::overrideInstalledPrinters(QStringList());
    env.dialogs().expectMsgBox(QStringLiteral("^没有安装打印机！请先安装打印机后再试\\.\\.\\.$"), dialogs::vbOK);
    EXPECT_TRUE(preview(QStringLiteral("J21"))->Closing());
}

TEST_F(RegisterTest, TheSettingsCommandRebuildsTheRegisterReducedOnItsFirstPage)
{
    documents(QStringLiteral("J21"), 23);
    auto window = preview(QStringLiteral("J21"));
    // The window is moved off its first page and to full scale, so that the return to page 1 and
    // the reduced scale can be seen after the command.
    window->NextPage();
    window->Zoom();
    env.dialogs().expectModal(QStringLiteral("fmVPrintSetting"), [](QDialog&) {
        // The new settings are saved while the settings window is open, as its user would do, so
        // they are in the table when the preview builds its register again: 23 documents at five
        // rows make five pages.
        settings([](JxcPrint::PrintInfo& i) { i.textRowAmount = 5; });
        return int(QDialog::Accepted);
    });
    window->Settings();
    EXPECT_FALSE(window->Closing());
    EXPECT_EQ(window->CurrentUnit(), 1);
    EXPECT_FALSE(window->Register().fullScale());
    EXPECT_EQ(window->Register().pageCount(), 5);
    EXPECT_FALSE(window->mnuPreviousPage->isEnabled());
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("第1页(共5页)")));
}

// The list window's print command opens the preview on its type, month and posted box, and the
// preview's 打印(&P) opens the printing window on the same register.
TEST_F(RegisterTest, TheDocumentListOpensThePreviewWhichOpensThePrintingWindow)
{
    documents(QStringLiteral("J22"), 12);
    std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("Kv_进销存"));
    // The type is set before loading, because the list window loads the documents of its type.
    FormRegistry::SetMembers(*window, {{QStringLiteral("DocumentType"), QStringLiteral("J22")}});
    app::EnsureLoaded(*window);
    // The counter shows that the innermost handler ran. Without it the test would pass even if the
    // print command opened nothing.
    int printed = 0;
    env.dialogs().expectModal(QStringLiteral("JxcRegisterPreview"), [&](QDialog& d) {
        auto& preview = static_cast<JxcRegisterPreview&>(d);
        EXPECT_EQ(preview.selection, (Selection{QStringLiteral("J22"), 3, false}));
        EXPECT_EQ(preview.Register().pageCount(), 2);
        // The printing window is expected from inside the preview's handler, because it opens
        // while the preview is still running. Both handlers reject, so nothing is printed.
        env.dialogs().expectModal(QStringLiteral("JxcRegisterPrint"), [&](QDialog& p) {
            auto& print = static_cast<JxcRegisterPrint&>(p);
            EXPECT_EQ(print.selection, preview.selection);
            // 12 documents make two pages, and the range offered reaches to the last of them.
            EXPECT_EQ(print.txtTo->text(), QStringLiteral("2"));
            ++printed;
            return int(QDialog::Rejected);
        });
        preview.mnuPrint->trigger();
        return int(QDialog::Rejected);
    });
    qobject_cast<JxcDocumentList*>(window.get())->Toolbar1_ButtonClick(QStringLiteral("print"));
    EXPECT_EQ(printed, 1);
}

// ---- The printing window

TEST_F(RegisterTest, ThePrintingWindowPrintsARangeOfPagesAndStaysOpen)
{
    // The backend is in place before the window opens, so the job ends in a recording and not at a
    // printer.
    recordPrinter();
    documents(QStringLiteral("J21"), 45);
    auto window = printWindow(QStringLiteral("J21"));
    ASSERT_FALSE(window->Closing());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("单据打印") + QString(25, u' ') + QStringLiteral("(共5页)"));
    EXPECT_EQ(window->txtFrom->text(), QStringLiteral("1"));
    EXPECT_EQ(window->txtTo->text(), QStringLiteral("5"));
    // The range lies in the middle of the register, which shows that printing starts at the page
    // asked for and does not run on to the end.
    window->txtFrom->setText(QStringLiteral("2"));
    window->txtTo->setText(QStringLiteral("3"));
    ASSERT_TRUE(window->Confirm());
    const printing::RecordingSurface* job = lastPrint();
    ASSERT_TRUE(job);
    EXPECT_EQ(job->pageCount(), 2);
    int breaks = 0;
    // A page break stands between two pages and not before the first or after the last, so two
    // pages have one break.
    for (const Op& op : job->ops)
        breaks += op.kind == Op::NewPage;
    EXPECT_EQ(breaks, 1);
    // Texts of a job are fetched by the job's own page number, counted from 1: register page 2 is
    // the first page of this job.
    EXPECT_TRUE(job->texts(1).contains(QStringLiteral("(2/5)")));
    EXPECT_TRUE(job->texts(2).contains(QStringLiteral("(3/5)")));
    const Op* title = textOp(*job, QStringLiteral("领料单资料"));
    EXPECT_EQ(title->font.Size, 11); // full size on paper

    // Confirm leaves the window open, so a second range can be printed from it, and the new job
    // takes the place of the last one.
    window->txtFrom->setText(QStringLiteral("5"));
    window->txtTo->setText(QStringLiteral("5"));
    ASSERT_TRUE(window->Confirm());
    EXPECT_EQ(lastPrint()->pageCount(), 1);
}

TEST_F(RegisterTest, ThePrintingWindowPrintsSheetsOfArrangedPages)
{
    recordPrinter();
    documents(QStringLiteral("J21"), 45);
    settings([](JxcPrint::PrintInfo& i) {
        i.isUsePaperAvailableIn = 0;
        i.specificWidth = 100;
        i.specificHeight = 130;
        i.isAutoArrange = 1;
    });
    auto window = printWindow(QStringLiteral("J21"));
    // The range counts sheets when pages are arranged, so it ends at 2 although the register has
    // five pages.
    EXPECT_EQ(window->txtTo->text(), QStringLiteral("2"));
    ASSERT_TRUE(window->Confirm());
    const printing::RecordingSurface* job = lastPrint();
    ASSERT_EQ(job->pageCount(), 2);
    // The page labels are the texts that begin with a bracket. Dividing their position by the page
    // size, 100 by 130 mm, and dropping the remainder gives the column and row of the page on its
    // sheet.
    QList<QPoint> corners;
    for (const Op& op : job->ops)
        if (op.kind == Op::Text && op.text.startsWith(u'('))
            corners << QPoint(int(std::round(mm(op.x))) / 100, int(std::round(mm(op.y))) / 130);
    // Across, then down, and the fifth page starts again at the corner of the second sheet.
    EXPECT_EQ(corners, (QList<QPoint>{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 0}}));
    EXPECT_EQ(job->texts(2).count(QStringLiteral("领料单资料")), 1);
    EXPECT_TRUE(job->texts(2).contains(QStringLiteral("(5/5)")));
}

TEST_F(RegisterTest, ThePrintingWindowRefusesWrongRangesAndKeys)
{
    recordPrinter();
    documents(QStringLiteral("J21"), 45);
    auto window = printWindow(QStringLiteral("J21"));
    // Remembered so that the check after the loop can show that none of the refused ranges started
    // a job.
    const printing::Surface* before = printing::SystemPrinter().lastJob();
    const struct {
        const char* from;
        const char* to;
        // The register has five pages, so 6 lies beyond its end. Each wrong range has its own
        // message, matched from start to end, and Confirm returns false.
        const char* message;
    } cases[] = {{"0", "2", "页码不能为零！"},
                 {"3", "2", "起始页码不能大于终止页码！"},
                 {"1", "6", "终止页码不在页码有效范围之内！"},
                 {"", "2", "请输入一个数值！"}};
    for (const auto& c : cases) {
        window->txtFrom->setText(QString::fromLatin1(c.from));
        window->txtTo->setText(QString::fromLatin1(c.to));
        env.dialogs().expectMsgBox(QStringLiteral("^") + QString::fromUtf8(c.message) + QStringLiteral("$"), dialogs::vbOK);
        EXPECT_FALSE(window->Confirm()) << c.message;
    }
    EXPECT_EQ(printing::SystemPrinter().lastJob(), before);

    // Keys and focus need a window that is shown and active; without that the focus check at the
    // end would find no widget.
    window->show();
    QApplication::setActiveWindow(window.get());
    window->txtFrom->setFocus();
    window->txtFrom->clear();
    // The box takes digits only: of a, 2 and the full stop just the 2 arrives.
    for (const auto& [key, text] : {std::pair{Qt::Key_A, "a"}, std::pair{Qt::Key_2, "2"}, std::pair{Qt::Key_Period, "."}}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
        QApplication::sendEvent(window->txtFrom, &press);
    }
    EXPECT_EQ(window->txtFrom->text(), QStringLiteral("2"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(window->txtFrom, &enter);
    // Enter in the first box moves on to the second instead of confirming the print.
    EXPECT_EQ(QApplication::focusWidget(), window->txtTo);
    window->hide();
}

// A printer that fails on its second sheet: nothing of the job is handed over.
TEST_F(RegisterTest, APrintThatFailsMidwaySendsNothing)
{
    class FailingSheet : public printing::RecordingSurface {
    public:
        // The first sheet needs no page break, so the error comes only when the second begins,
        // after part of the job has been drawn.
        void newPage() override { throw std::runtime_error("paper jam"); }
    };
    printing::SystemPrinter().setBackend([](const printing::PrinterSettings&) { return std::make_unique<FailingSheet>(); });
    documents(QStringLiteral("J21"), 45);
    auto window = printWindow(QStringLiteral("J21"));
    window->txtFrom->setText(QStringLiteral("1"));
    // At least two sheets are needed, as a single one would never reach newPage.
    window->txtTo->setText(QStringLiteral("2"));
    const printing::Surface* before = printing::SystemPrinter().lastJob();
    // The pattern accepts any text that is not empty; what matters is that the user is told once.
    env.dialogs().expectMsgBox(QStringLiteral("."), dialogs::vbOK);
    EXPECT_FALSE(window->Confirm());
    // The failed job does not become the last job, and it is closed, so that the next print can
    // start.
    EXPECT_EQ(printing::SystemPrinter().lastJob(), before);
    EXPECT_FALSE(printing::SystemPrinter().jobOpen());
}

TEST_F(RegisterTest, ThePrintingWindowSendsToTheSettingsOnceAndClosesWithoutAFix)
{
    documents(QStringLiteral("J21"), 3);
    settings([](JxcPrint::PrintInfo& i) { i.textRowAmount = -1; });
    env.dialogs().expectMsgBox(QStringLiteral("^打印设置有误！请先调整\\.\\.\\.$"), dialogs::vbOK);
    // The settings window is rejected, so the count of -1 stays stored and the printing window
    // closes. The second half relies on this, since it starts from the same bad settings.
    env.dialogs().expectModal(QStringLiteral("fmVPrintSetting"), [](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_TRUE(printWindow(QStringLiteral("J21"))->Closing());

    env.dialogs().expectMsgBox(QStringLiteral("^打印设置有误！请先调整\\.\\.\\.$"), dialogs::vbOK);
    env.dialogs().expectModal(QStringLiteral("fmVPrintSetting"), [](QDialog&) {
        settings([](JxcPrint::PrintInfo& i) { i.textRowAmount = 2; });
        return int(QDialog::Accepted);
    });
    auto fixed = printWindow(QStringLiteral("J21"));
    EXPECT_FALSE(fixed->Closing());
    // Three documents at two rows a page make two pages, so the range comes from the corrected
    // settings.
    EXPECT_EQ(fixed->txtTo->text(), QStringLiteral("2"));
}

// The PDF printer's file choice cancelled: no box follows and no job stays open.
TEST_F(RegisterTest, ACancelledPdfFileEndsThePrintQuietly)
{
    documents(QStringLiteral("J21"), 3);
    // Kept in a local variable so that it lasts until Confirm has run. This printer has no file
    // name yet and asks for one.
    const testsupport::UnnamedPdfPrinter pdf;
    auto window = printWindow(QStringLiteral("J21"));
    env.dialogs().expectFile(std::nullopt);
    window->Confirm();
    // The file choice is the only dialog recorded: cancelling is the user's own decision and is
    // not reported as an error.
    EXPECT_EQ(env.dialogs().recorded().size(), 1);
    EXPECT_FALSE(printing::SystemPrinter().jobOpen());
}

TEST_F(RegisterTest, IllegibleSettingsSayWhyAndOpenTheSettings)
{
    documents(QStringLiteral("J21"), 3);
    settings([](JxcPrint::PrintInfo& i) { i.textRowAmount = 9999; });
    // The reason is placed inside the general message, between the statement that the settings are
    // wrong and the request to adjust them. A count of -1 gives the general message alone.
    env.dialogs().expectMsgBox(QStringLiteral("^打印设置有误！正文每行只有0\\.0毫米高.*请先调整"), dialogs::vbOK);
    env.dialogs().expectModal(QStringLiteral("fmVPrintSetting"), [](QDialog&) {
        settings([](JxcPrint::PrintInfo& i) { i.textRowAmount = 20; });
        return int(QDialog::Accepted);
    });
    EXPECT_FALSE(printWindow(QStringLiteral("J21"))->Closing());

    settings([](JxcPrint::PrintInfo& i) { i.textRowAmount = 9999; });
    // The preview treats rows too low to read in the same way: it gives the reason, offers the
    // settings window and closes when that is rejected.
    env.dialogs().expectMsgBox(QStringLiteral("^打印设置有误！正文每行只有"), dialogs::vbOK);
    env.dialogs().expectModal(QStringLiteral("fmVPrintSetting"), [](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_TRUE(preview(QStringLiteral("J21"))->Closing());
}

} // namespace
