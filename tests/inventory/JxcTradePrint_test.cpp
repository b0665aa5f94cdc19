// Printing the document on an order or trade form: the rows the print dialog finds in the buffer, the
// checks and the missing printer that stop it before anything is written, and the offer to save a
// changed document first.
#include "inventory/documents/JxcTradePrint.h"

#include "JxcOrderFormBook.h"
#include "inventory/printing/Kv_Report.h"
#include "platform/print/Printers.h"

#include <gtest/gtest.h>

namespace {

// The buffer table has rows just while the print dialog is open, so these tests read it from
// inside a scripted dialog and compare the rows after the form has returned.
class TradePrintTest : public inventorytest::OrderFormTest {
protected:
    void TearDown() override
    {
        // The printer list is overridden globally, so it is reset even for tests that did not
        // touch it. An empty optional ends the override, which is not the same as an empty list,
        // meaning that no printer is installed.
        printing::overrideInstalledPrinters(std::nullopt);
        OrderFormTest::TearDown();
    }
    // The buffer's rows as the dialog finds them, "column=value" joined by "|", by line number.
    static QStringList buffer(const QStringList& columns)
    {
        // For sxh and id the query selects 'sxh=' & Nz([sxh],'') & '|' & 'id=' & Nz([id],''), so a
        // Null column reads as "id=" with nothing after it. Val sorts line numbers as numbers; as
        // text, 10 would come before 2.
        QStringList parts;
        for (const QString& c : columns)
            parts << QStringLiteral("'%1=' & Nz([%1],'')").arg(c);
        return column(QStringLiteral("SELECT %1 FROM [jxcgcb_bak] ORDER BY Val([sxh])").arg(parts.join(QStringLiteral(" & '|' & "))));
    }
    // Prints the form's document and keeps what the dialog found in the buffer.
    QStringList printed(JxcOrderForm& form, const QStringList& columns)
    {
        // The rows are read in the handler because closing the dialog empties the buffer. The
        // shown flag separates a dialog that found no rows from one that did not open. Capturing
        // by reference works because the handler runs inside StartPrint.
        QStringList rows;
        bool shown = false;
        env.dialogs().expectModal(QStringLiteral("Kv_Report"), [&](QDialog& d) {
            shown = true;
            rows = buffer(columns);
            EXPECT_TRUE(static_cast<Kv_Report&>(d).KindFixed);
            d.reject();
            return int(QDialog::Rejected);
        });
        form.StartPrint();
        EXPECT_TRUE(shown);
        return rows;
    }
    static void setCells(JxcOrderForm& form, int row, const QStringList& cells)
    {
        // Cells are written from column 0 as far as the list goes, and later columns keep what
        // they held. The text goes straight into the model, so totals have to be given ready
        // worked out.
        jxcsheet::JxcSheetModel& m = form.Picture1()->model();
        for (int c = 0; c < cells.size(); ++c)
            m.SetTextArray(row, c, cells.at(c));
    }
};

TEST_F(TradePrintTest, EachFilledLineIsPrintedUnderItsOwnLineNumberWithAmountsInYuan)
{
    auto form = openNew(QStringLiteral("J01"), QStringLiteral("6"));
    typeOrder(*form, QStringLiteral("S1"));
    setCells(*form, 3,
             {QStringLiteral("货物G2"), QStringLiteral("规格G2"), QStringLiteral("个"), QStringLiteral("3"), QStringLiteral("17"),
              QStringLiteral("35.17"), QStringLiteral("41.15"), QStringLiteral("12345"), QStringLiteral("2099"), QStringLiteral("500"),
              QStringLiteral("14944"), QStringLiteral("G2")});
    const QStringList rows = printed(*form, {QStringLiteral("sxh"), QStringLiteral("id"), QStringLiteral("djlx"), QStringLiteral("fplx"),
                                             QStringLiteral("slv"), QStringLiteral("je"), QStringLiteral("zzse"), QStringLiteral("cgfy"),
                                             QStringLiteral("xj"), QStringLiteral("gysmc"), QStringLiteral("khmc"), QStringLiteral("fsrq")});
    // Cents become yuan on the way to the buffer: 12345, 2099 and 500 print as 123.45, 20.99 and
    // 5.00, and the total 14944 as 149.44. An empty expense stays empty and does not turn into
    // 0.00. The partner of a purchase order goes to gysmc.
    EXPECT_EQ(rows, (QStringList{
                        QStringLiteral("sxh=1|id=6|djlx=|fplx=普通发票|slv=17|je=200.00|zzse=34.00|cgfy=|xj=234.00|gysmc=对方|khmc=|fsrq=2024-3-5"),
                        QStringLiteral("sxh=3|id=6|djlx=|fplx=普通发票|slv=17|je=123.45|zzse=20.99|cgfy=5.00|xj=149.44|gysmc=对方|khmc=|fsrq=2024-3-5"),
                    }));
    EXPECT_EQ(column(QStringLiteral("SELECT Count(*) FROM [jxcgcb_bak]")), QStringList{QStringLiteral("0")}); // emptied on closing
}

TEST_F(TradePrintTest, AReceiptPrintsItsNarrowerLinesAndASalesOrderItsCustomer)
{
    // The kind has to be changed before the form opens, since the form's columns follow from it.
    // The ASSERT below stops the test if the form did not take it, as the cells would then mean
    // something else.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [kvjxc] SET [f2]='收据' WHERE [f1]='发票类型'"));
    auto form = openNew(QStringLiteral("J11"));
    ASSERT_EQ(form->InvoiceKind(), QStringLiteral("收据"));
    typeOrder(*form, QStringLiteral("C1"));
    setCells(*form, 1,
             {QStringLiteral("货物G1"), QStringLiteral("规格G1"), QStringLiteral("个"), QStringLiteral("2"), QStringLiteral("100.00"),
              QStringLiteral("20000"), QString(), QStringLiteral("20000"), QStringLiteral("G1")});
    // A receipt line ends at column 8 with the goods code. The columns behind it are emptied so
    // that nothing typeOrder put there stays in the line.
    for (int c = 9; c <= 11; ++c)
        form->Picture1()->model().SetTextArray(1, c, QString());
    const QStringList rows = printed(*form, {QStringLiteral("slv"), QStringLiteral("dj"), QStringLiteral("hsdj"), QStringLiteral("je"),
                                             QStringLiteral("zzse"), QStringLiteral("xj"), QStringLiteral("gysmc"), QStringLiteral("khmc")});
    // Rate, price with tax and VAT have no column on a receipt and print empty, and the partner of
    // a sales order goes to khmc and not to gysmc.
    EXPECT_EQ(rows, QStringList{QStringLiteral("slv=|dj=100.00|hsdj=|je=200.00|zzse=|xj=200.00|gysmc=|khmc=对方")});
}

TEST_F(TradePrintTest, APurchaseDocumentPrintsTheOrderItWasDrawnFrom)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [Edition]=0"));
    auto form = openNew(QStringLiteral("J02"), QStringLiteral("4"));
    typeOrder(*form, QStringLiteral("S1"));
    // Head field 14 holds the number of the order, and it is printed in the djlx column, which
    // stays empty when an order itself is printed.
    form->Picture1()->model().SetTextRect(14, QStringLiteral("DD1"));
    const QStringList rows = printed(*form, {QStringLiteral("sxh"), QStringLiteral("id"), QStringLiteral("djlx"), QStringLiteral("gysmc"),
                                             QStringLiteral("khmc"), QStringLiteral("je"), QStringLiteral("xj")});
    EXPECT_EQ(rows, QStringList{QStringLiteral("sxh=1|id=4|djlx=DD1|gysmc=对方|khmc=|je=200.00|xj=234.00")});
}

TEST_F(TradePrintTest, ARefusedCheckOrAMissingPrinterWritesNothing)
{
    // A foreign row is put in the buffer as a marker. If either stopped print had cleared or
    // filled the table, the last check would find something other than this one row.
    testsupport::InsertRow(QStringLiteral("jxcgcb_bak"), {{QStringLiteral("dh"), QStringLiteral("别的")}, {QStringLiteral("sxh"), QStringLiteral("1")}});
    auto form = openNew(QStringLiteral("J01"));
    typeOrder(*form, QStringLiteral("S1"));
    form->Picture1()->model().SetTextRect(6, QString());
    env.dialogs().expectMsgBox(QStringLiteral("摘要不能为空！"), dialogs::vbOK);
    form->StartPrint();

    form->Picture1()->LoseSetfocus();
    // The summary is filled in again so that the check passes and the missing printer is the one
    // thing left to stop the second print.
    form->Picture1()->model().SetTextRect(6, QStringLiteral("订货"));
    printing::overrideInstalledPrinters(QStringList{});
    env.dialogs().expectMsgBox(QStringLiteral("没有安装打印机！请先安装打印机后再试..."), dialogs::vbOK);
    form->StartPrint();
    // Messages are counted from 0, so this is the second one. value() gives an empty record if
    // there was none, so the comparison fails without an index error.
    EXPECT_EQ(env.dialogs().recorded().value(1).title, QStringLiteral("单据打印"));
    EXPECT_EQ(column(QStringLiteral("SELECT [dh] FROM [jxcgcb_bak]")), QStringList{QStringLiteral("别的")});
}

TEST_F(TradePrintTest, PrintFpOffersToSaveAChangedDocumentFirst)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [Edition]=0"));
    joinWithLedger(); // the purchase and sales documents are saved with their voucher
    const QString question = QStringLiteral("^数据已经改变，是否保存？$");
    // Documents of the types already tried stay in the table while the loop goes on, so the count
    // is limited to one type.
    const auto stored = [](const QString& type) {
        return text(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx]=%1").arg(mdlDAO::QuoteSql(type)));
    };
    // What the print dialog found in the buffer: id, number and goods of each row; empty when not shown.
    const auto printedBy = [this](const std::function<void()>& command) {
        QStringList rows;
        env.dialogs().expectModal(QStringLiteral("Kv_Report"), [&](QDialog& d) {
            rows = buffer({QStringLiteral("id"), QStringLiteral("dh"), QStringLiteral("hwmc"), QStringLiteral("zy")});
            d.reject();
            return int(QDialog::Rejected);
        });
        command();
        return rows;
    };
    for (const auto& [type, party] : {std::pair{"J01", "S1"}, std::pair{"J11", "C1"}, std::pair{"J02", "S1"}, std::pair{"J12", "C1"}}) {
        SCOPED_TRACE(type);
        auto form = openNew(QString::fromLatin1(type), QStringLiteral("1"));
        typeOrder(*form, QString::fromLatin1(party));
        // The number is kept now because saving moves the form on to another document, and the
        // printed row still has to show this one.
        const QString number = field(*form, 2);

        env.dialogs().expectMsgBox(question, dialogs::vbCancel);
        form->Print_Fp(); // the scripted dialogs refuse a print window nobody expects
        EXPECT_EQ(stored(QString::fromLatin1(type)), QStringLiteral("0"));

        env.dialogs().expectMsgBox(question, dialogs::vbNo);
        const QString row = QStringLiteral("id=1|dh=%1|hwmc=货物G1|zy=订货").arg(number);
        // No means print without saving: the row comes from the sheet, and the count of stored
        // documents stays at 0.
        EXPECT_EQ(printedBy([&] { form->Print_Fp(); }), QStringList{row}) << "printed as the sheet shows it";
        EXPECT_EQ(stored(QString::fromLatin1(type)), QStringLiteral("0"));

        // The save moves the form on to the next new document; the one just stored is printed.
        form->Picture1()->model().CanExit = false;
        env.dialogs().expectMsgBox(question, dialogs::vbYes);
        EXPECT_EQ(printedBy([&] { form->Print_Fp(); }), QStringList{row});
        EXPECT_EQ(stored(QString::fromLatin1(type)), QStringLiteral("1"));
        // The sheet has moved on to document 2 while the printed row had id 1, so printing must
        // hold on to the saved document and not read the sheet after the save.
        EXPECT_EQ(form->DocumentId(), QStringLiteral("2"));
        EXPECT_EQ(column(QStringLiteral("SELECT Count(*) FROM [jxcgcb_bak]")), QStringList{QStringLiteral("0")});
        // Among the message texts so far there must be none about an empty field, so neither the
        // save nor the print ran its checks against the blank new document.
        EXPECT_EQ(env.dialogs().texts().filter(QStringLiteral("不能为空")), QStringList{});
    }

    // A stored document is saved and then printed with the change; unchanged, it prints without asking.
    storedOrder(QStringLiteral("J01"), QStringLiteral("CD7"), 7);
    auto form = openStored(QStringLiteral("J01"), QStringLiteral("7"));
    form->Picture1()->model().SetTextRect(6, QStringLiteral("改过"));
    form->Picture1()->model().CanExit = false;
    env.dialogs().expectMsgBox(question, dialogs::vbYes);
    // The changed summary has to appear both in the printed row and, below, in the stored one, so
    // saving comes before printing.
    EXPECT_EQ(printedBy([&] { form->Print_Fp(); }), QStringList{QStringLiteral("id=7|dh=CD7|hwmc=货物G1|zy=改过")});
    EXPECT_EQ(text(QStringLiteral("SELECT [zy] FROM [jxcgczb] WHERE [id]=7")), QStringLiteral("改过"));
    // the scripted dialogs refuse a question nobody expects
    EXPECT_EQ(printedBy([&] { form->Print_Fp(); }).size(), 1);
}

} // namespace
