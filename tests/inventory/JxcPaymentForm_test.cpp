// The payment and receipt forms on a real book, opened by name as the list window opens them: the open
// documents of the party, the kind, the checks, typing on the sheet and in the amount box, the voucher
// proposal and its review, the save through the store, moving on and printing.
#include "inventory/documents/JxcPaymentForm.h"

#include "JxcOrderFormBook.h"
#include "ledger/ledgerpage/XAccount.h"
#include "core/FormRegistry.h"
#include "inventory/lists/JxcDocumentList.h"
#include "inventory/sheet/JxcSheet.h"
#include "inventory/sheet/JxcSheetDigits.h"
#include "inventory/store/Kv_Jxc.h"
#include "inventory/store/Kv_JxcSaveTrade.h"
#include "inventory/printing/Kv_Report.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/AmountBox.h"
#include "support/Keys.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// The book these tests share has supplier S1 and customer C1, two cash or bank sources, one
// payment method and inventory kept apart from the ledger. The helpers take the document type, so
// one test body can run for payments (J06) and receipts (J16).
class PaymentFormTest : public inventorytest::OrderFormTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first because the lines after it write into the book it prepares.
        // Source B carries account 1002 and C carries 1001, the accounts the voucher tests expect
        // opposite the advance. 转帐 is the one payment method added here, so any other text in
        // field 18 can serve as a wrong one.
        OrderFormTest::SetUp();
        setJoined(false);
        document(QStringLiteral("现金银行"), QStringLiteral("B"), 0, {{QStringLiteral("kjkm"), QStringLiteral("1002")}});
        document(QStringLiteral("现金银行"), QStringLiteral("C"), 0, {{QStringLiteral("kjkm"), QStringLiteral("1001")}});
        testsupport::InsertRow(QStringLiteral("kvjxc"), {{QStringLiteral("f1"), QStringLiteral("收付款")}, {QStringLiteral("f2"), QStringLiteral("转帐")}});
        addSupplier(QStringLiteral("S2"), QStringLiteral("丁厂"));
    }
    static void setJoined(bool joined)
    {
        // The engine keeps True as -1. A form that is already open sees the change too: one check
        // below joins the ledger after the form was built and gets the stricter answer.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [SFJHZW]=%1").arg(joined ? -1 : 0));
    }
    static bool receipt(const QString& type) { return type == QLatin1String("J16"); }
    // A payment settles purchase documents (J02) and a receipt settles sales documents (J12), so
    // tests that run for both types ask here which documents to store.
    static QString settledType(const QString& type) { return receipt(type) ? QStringLiteral("J12") : QStringLiteral("J02"); }
    // Takes a settling type as well as a settled one: J16 and J12 keep their party in LSZD2, the
    // purchase side keeps it in gys.
    static QString partyColumn(const QString& type)
    {
        return receipt(type) || type == QLatin1String("J12") ? QStringLiteral("LSZD2") : QStringLiteral("gys");
    }
    static QString partyOf(const QString& type) { return receipt(type) ? QStringLiteral("C1") : QStringLiteral("S1"); }

    // Follows the path of the list window: the form is created by its registered name, receives
    // the opening members, and is loaded and shown after that. The members have to be in place
    // before the load, since they decide whether a new or a stored document appears.
    static std::unique_ptr<JxcPaymentForm> openPayment(const QString& type, const QString& id, const KvJxc::DocumentOpening& how)
    {
        std::unique_ptr<QDialog> window = FormRegistry::Create(KvJxc::DocumentFormName(type));
        auto* form = qobject_cast<JxcPaymentForm*>(window.get());
        EXPECT_TRUE(form) << type.toStdString();
        // The registry hands out a QDialog pointer. It gives up ownership before the typed pointer
        // takes it, so the same window is never held by two owners and deleted twice.
        window.release();
        std::unique_ptr<JxcPaymentForm> owned(form);
        EXPECT_TRUE(FormRegistry::SetMembers(*owned, KvJxc::DocumentFormMembers(type, id, how)));
        app::EnsureLoaded(*owned);
        owned->show();
        return owned;
    }
    // The id is the one the new document will carry. Tests that have already stored a payment
    // under 1 pass another, so that the stored one is not mistaken for the document being edited.
    static std::unique_ptr<JxcPaymentForm> newPayment(const QString& type = QStringLiteral("J06"), const QString& id = QStringLiteral("1"))
    {
        KvJxc::DocumentOpening how;
        how.action = QStringLiteral("增加");
        return openPayment(type, id, how);
    }
    static std::unique_ptr<JxcPaymentForm> storedPayment(const QString& type, const QString& id)
    {
        KvJxc::DocumentOpening how;
        how.openStored = true;
        return openPayment(type, id, how);
    }
    // A purchase (sales) document of the party with its total in cents as the store keeps it.
    static void settled(const QString& type, const QString& number, qint64 id, const QString& totalCents, const QVariantMap& extra = {})
    {
        QVariantMap head{{QStringLiteral("zhj"), totalCents}, {partyColumn(type), type == QLatin1String("J12") ? QStringLiteral("C1") : QStringLiteral("S1")}};
        // Inserting into a QVariantMap replaces the value of an existing key, so an extra such as
        // gys=S2 overrides the default party and does not add a second one.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            head.insert(it.key(), it.value());
        document(type, number, id, head);
    }
    // A stored payment (receipt) settling the documents given as "number=yuan".
    static void storedSettlement(const QString& type, const QString& number, qint64 id, const QStringList& parts,
                                 const QVariantMap& extra = {})
    {
        // The kind is held in ydh and the amount of the box in ckb, in yuan. The defaults describe
        // a settlement of 0.00, and a test turns it into an advance by passing its own ydh and
        // ckb.
        QVariantMap head{{QStringLiteral("ydh"), receipt(type) ? QStringLiteral("应收款") : QStringLiteral("应付款")},
                         {partyColumn(type), partyOf(type)}, {QStringLiteral("zy"), QStringLiteral("付货款")},
                         {QStringLiteral("jsra"), QStringLiteral("E1")}, {QStringLiteral("zdr"), QStringLiteral("李四")},
                         {QStringLiteral("ckb"), QStringLiteral("0.00")}, {QStringLiteral("fsrq"), QStringLiteral("2024-3-7")}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            head.insert(it.key(), it.value());
        document(type, number, id, head);
        int sxh = 0;
        // A part such as "D1=30.00" becomes one line: the text before the sign is the settled
        // document, the text after it the amount in yuan, kept exactly as written. "D1=" therefore
        // stores an empty amount. Beware of the units: document totals are given in cents, these
        // amounts in yuan.
        for (const QString& part : parts)
            line(type, number, ++sxh,
                 {{QStringLiteral("yddh"), part.section(u'=', 0, 0)}, {QStringLiteral("zzse"), part.section(u'=', 1)},
                  {QStringLiteral("dw"), QStringLiteral("2024-3-1")}, {QStringLiteral("dj"), QStringLiteral("100.00")},
                  {QStringLiteral("hsdj"), QStringLiteral("0.00")}, {QStringLiteral("je"), QStringLiteral("100.00")}});
    }
    // Types a code into a header field and leaves it with Enter, as the keyboard does.
    static bool typeField(JxcPaymentForm& form, int field, const QString& code)
    {
        // Leaving the current field first keeps its text from mixing with the new entry. The
        // lookup list is closed before the check, and the check both validates the code and fills
        // in the name, so its result tells whether the field was accepted.
        form.Picture1()->LoseSetfocus();
        form.Picture1()->InTxtRect(field);
        form.Picture1()->SetText(code);
        form.ListNoVisble();
        return form.DataIsRight();
    }
    // The header a sound document needs beside its party and lines.
    static void fillHeader(JxcPaymentForm& form, const QString& amount = QStringLiteral("0.00"))
    {
        // Code and name of the handler (fields 9 and 10) are written straight into the model, as
        // is the source in field 20, so no field check runs here. The party is left out because
        // only typing it lists the open documents.
        jxcsheet::JxcSheetModel& m = form.Picture1()->model();
        m.SetTextRect(6, QStringLiteral("付货款"));
        m.SetTextRect(9, QStringLiteral("E1"));
        m.SetTextRect(10, QStringLiteral("王五"));
        m.SetTextRect(11, QStringLiteral("5"));
        m.SetTextRect(20, QStringLiteral("B"));
        form.TextJe()->setText(amount);
    }
    // Reads rows until the first one without a document number. The cells are number, date, total,
    // already settled, still open and paid now. The first amounts are yuan text while the last is
    // bare cents: "100.00|0.00|100.00|3000" means 30.00 paid of 100.00 open.
    static QStringList grid(const JxcPaymentForm& form)
    {
        const jxcsheet::JxcSheetModel& m = form.Picture1()->model();
        QStringList rows;
        for (int row = 1; row <= jxcsheet::kLastLine && !m.TextArray(row, 0).isEmpty(); ++row) {
            QStringList cells;
            for (int c = 0; c <= 5; ++c)
                cells << m.TextArray(row, c);
            rows << cells.join(u'|');
        }
        return rows;
    }
    // Writes the cents into the model without any key event, so neither the overpayment check nor
    // the flags for a changed sheet are touched. Tests use this to reach states that typing would
    // have refused.
    static void pay(JxcPaymentForm& form, int row, const QString& cents) { form.Picture1()->model().SetTextArray(row, 5, cents); }
    static QString fieldOf(const JxcPaymentForm& form, int index) { return form.Picture1()->model().TextRect(index); }
};

// ---- Opening, the party, the kind and the open documents

TEST_F(PaymentFormTest, BothFormsOpenByNameOnTheirLayoutAndKind)
{
    // Payment and receipt differ in layout number, heading and caption but share the column count
    // and the numeric payment column, so one loop checks both.
    const struct {
        const char* type;
        int layout;
        const char* heading;
        const char* caption;
    } cases[] = {{"J06", 9, "本次付款", "付款类型:应付款"}, {"J16", 29, "本次收款", "收款类型:应收款"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto form = newPayment(QString::fromLatin1(c.type));
        const jxcsheet::JxcSheetModel& m = form->Picture1()->model();
        EXPECT_EQ(m.CredenceType(), c.layout);
        EXPECT_EQ(m.Cols(), 6);
        EXPECT_EQ(m.TextArray(0, 5), QString::fromUtf8(c.heading));
        EXPECT_TRUE(m.IsNumber(5));
        EXPECT_TRUE(fieldOf(*form, 12).startsWith(KvJxc::DefaultNumberPrefix(form->Djlx())));
        // Field 11 is the day of the document, where the cursor waits on a new form.
        EXPECT_EQ(m.txtIndex, 11);
        EXPECT_EQ(form->TextJe()->Text(), QStringLiteral("0.00"));
        EXPECT_EQ(form->windowTitle(), QStringLiteral("正在录入..."));
        EXPECT_EQ(form->Toolbar1(13)->text(), QStringLiteral("选择凭证字"));
        EXPECT_FALSE(form->Toolbar1(13)->isEnabled()) << "not joined with the ledger";
    }
}

TEST_F(PaymentFormTest, TheListWindowOpensAStoredReceiptInItsFormByName)
{
    // An advance receipt with no lines: its amount can then come from nowhere but the stored ckb,
    // which makes 66.00 in the box a proof that the header was read.
    storedSettlement(QStringLiteral("J16"), QStringLiteral("SK1"), 1, {},
                     {{QStringLiteral("ydh"), QStringLiteral("预收款")}, {QStringLiteral("ckb"), QStringLiteral("66.00")}});
    std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("Kv_进销存"));
    auto* list = qobject_cast<JxcDocumentList*>(window.get());
    ASSERT_TRUE(list);
    FormRegistry::SetMembers(*list, {{QStringLiteral("DocumentType"), QStringLiteral("J16")}});
    app::EnsureLoaded(*list);
    QStringList seen;
    // The handler is registered before the click because the dialog opens and closes inside the
    // click itself. The form is gone afterwards, so what it shows is copied into a list while it
    // is open.
    env.dialogs().expectModal(QStringLiteral("^KvJ16$"), [&](QDialog& d) {
        d.show(); // the opener's members are acted on when the form is first shown
        auto& form = dynamic_cast<JxcPaymentForm&>(d);
        seen << form.PaymentKind() << form.TextJe()->Text() << form.Picture1()->model().TextRect(2) << form.windowTitle();
        return int(QDialog::Rejected);
    });
    list->XAccount1->setRow(1);
    list->Toolbar1_ButtonClick(QStringLiteral("edit"));
    EXPECT_EQ(seen, (QStringList{"预收款", "66.00", "乙店", "正在修改..."}));
}

TEST_F(PaymentFormTest, TheOpenDocumentsListShowsWhatIsLeftToSettle)
{
    for (const QString& type : {QStringLiteral("J06"), QStringLiteral("J16")}) {
        SCOPED_TRACE(type.toStdString());
        // Both types run on one book, so the documents of the previous pass are removed first. The
        // cash and bank rows live in the same table and must survive.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [jxcgczb] WHERE [djlx]<>'现金银行'"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [jxcgcfb]"));
        const QString source = settledType(type);
        // D1 is 100.00 and P1 pays 100.00, so it drops out. D3 is stored without decimals but is
        // still 80.00.
        settled(source, QStringLiteral("D1"), 1, QStringLiteral("10000.00"));
        settled(source, QStringLiteral("D2"), 2, QStringLiteral("5000.00"));
        settled(source, QStringLiteral("D3"), 3, QStringLiteral("8000"));
        // Three ways to stay off the list: a date after the form's own, the ddzz mark, and an
        // amount carried in wfje that covers the total, 25 yuan against 2500 cents.
        settled(source, QStringLiteral("LATE"), 4, QStringLiteral("100"), {{QStringLiteral("fsrq"), QStringLiteral("2024-4-1")}});
        settled(source, QStringLiteral("VOID"), 5, QStringLiteral("100"), {{QStringLiteral("ddzz"), true}});
        settled(source, QStringLiteral("CARRIED"), 6, QStringLiteral("2500"), {{QStringLiteral("wfje"), QStringLiteral("25")}});
        // Negative documents are settled by negative amounts: NEG keeps -30.00 open, while NEGDONE
        // with -2000 cents is closed by the -20 in P1.
        settled(source, QStringLiteral("NEG"), 7, QStringLiteral("-3000"));
        settled(source, QStringLiteral("NEGDONE"), 8, QStringLiteral("-2000"));
        // Carried and paid amounts add up: 2.5 from wfje and 2.5 from P1 make 5.00 settled of
        // 10.00, so 5.00 is left.
        settled(source, QStringLiteral("HALF"), 9, QStringLiteral("1000"), {{QStringLiteral("wfje"), QStringLiteral("2.5")}});
        storedSettlement(type, QStringLiteral("P1"), 1, {QStringLiteral("D1=100.00"), QStringLiteral("NEGDONE=-20"), QStringLiteral("HALF=2.5")});
        auto form = newPayment(type, QStringLiteral("2"));
        EXPECT_TRUE(typeField(*form, 2, partyOf(type)));
        EXPECT_EQ(form->PartnerCode(), partyOf(type));
        EXPECT_EQ(grid(*form), (QStringList{"D2|2024-3-1|50.00|0.00|50.00|", "D3|2024-3-1|80.00|0.00|80.00|",
                                            "NEG|2024-3-1|-30.00|0.00|-30.00|", "HALF|2024-3-1|10.00|5.00|5.00|"}));
        // Rows count from 1, so row 2 is the second listed document. Its number is also held in
        // cell 6, beyond the six cells the grid helper reads.
        EXPECT_EQ(form->SourceDocNo(2), QStringLiteral("D3"));
        EXPECT_EQ(form->Picture1()->model().TextArray(2, 6), QStringLiteral("D3"));
    }
}

// Amounts in the forms earlier writers left (read as Val reads them, exactly: a double would settle
// LONG to the cent), lines that do not count, a line naming its document in other letter case (which
// the store's settlement check counts too), and a number that two documents of the type carry (which
// the listing reads by number as a whole): the same cents either way.
TEST_F(PaymentFormTest, TheOpenDocumentsCountEveryStoredFormOfAnAmountOnce)
{
    // Val stops at the comma, so "1,000.00" counts as 1. D1 then has 1 + 12.5 + 1.235 + 0 - 0.5 +
    // 5 = 19.235, shown as 19.24. D3 is covered exactly by its 20 and is not listed. LONG reads as
    // 999.99, which leaves one cent open and keeps it on the list.
    settled(QStringLiteral("J02"), QStringLiteral("D1"), 1, QStringLiteral("10000"));
    settled(QStringLiteral("J02"), QStringLiteral("D2"), 2, QStringLiteral("5000"), {{QStringLiteral("wfje"), QStringLiteral(" 0.5 ")}});
    settled(QStringLiteral("J02"), QStringLiteral("D3"), 3, QStringLiteral("2000"));
    settled(QStringLiteral("J02"), QStringLiteral("BIG"), 4, QStringLiteral("9999999999999900"));
    settled(QStringLiteral("J02"), QStringLiteral("LONG"), 7, QStringLiteral("100000"));
    storedSettlement(QStringLiteral("J06"), QStringLiteral("P1"), 1,
                     {QStringLiteral("D1=1,000.00"), QStringLiteral("D1= 12.5 "), QStringLiteral("D1=1.235"), QStringLiteral("D1="),
                      QStringLiteral("D1=-0.5"), QStringLiteral("d1=5"), QStringLiteral("D3=20"), QStringLiteral("BIG=12345678901234.5"),
                      QStringLiteral("LONG=999.99499999999999元")});
    // None of these three may count for D2: OWN is the payment being edited, R1 is a receipt and
    // not a payment, and the last line belongs to no stored document. D2 keeps just the 0.50 it
    // carried.
    storedSettlement(QStringLiteral("J06"), QStringLiteral("OWN"), 2, {QStringLiteral("D2=7")});
    storedSettlement(QStringLiteral("J16"), QStringLiteral("R1"), 1, {QStringLiteral("D2=7")});
    line(QStringLiteral("J06"), QStringLiteral("NOHEAD"), 1, {{QStringLiteral("yddh"), QStringLiteral("D2")}, {QStringLiteral("zzse"), QStringLiteral("7")}});
    const auto listing = [] {
        QStringList rows;
        // The arguments are the settling type, the party, the latest document date and the number
        // of the payment whose own lines are to be left out.
        for (const auto& doc : JxcPaymentForm::OpenDocuments(QStringLiteral("J06"), QStringLiteral("S1"), QDate(2024, 12, 31), QStringLiteral("OWN")))
            rows << QStringLiteral("%1 %2 %3").arg(doc.number, doc.total.toText(), doc.settled.toText());
        return rows;
    };
    const QStringList expected{"D1 100.00 19.24", "D2 50.00 0.50", "BIG 99999999999999.00 12345678901234.50", "LONG 1000.00 999.99"};
    EXPECT_EQ(listing(), expected);
    // Another supplier's document of the same number, in whatever letter case: what it carried counts
    // for the number as well.
    settled(QStringLiteral("J02"), QStringLiteral("d2"), 5, QStringLiteral("100"),
            {{QStringLiteral("gys"), QStringLiteral("S2")}, {QStringLiteral("wfje"), QStringLiteral("0.25")}});
    // D2 goes from 0.50 to 0.75 through the 0.25 carried by the other supplier's d2. That document
    // itself does not appear, since the listing is for S1. The next one, spelled D2, adds another
    // 0.25 and brings it to 1.00.
    EXPECT_EQ(listing(), (QStringList{"D1 100.00 19.24", "D2 50.00 0.75", "BIG 99999999999999.00 12345678901234.50", "LONG 1000.00 999.99"}));
    settled(QStringLiteral("J02"), QStringLiteral("D2"), 6, QStringLiteral("100"),
            {{QStringLiteral("gys"), QStringLiteral("S2")}, {QStringLiteral("wfje"), QStringLiteral("0.25")}});
    EXPECT_EQ(listing(), (QStringList{"D1 100.00 19.24", "D2 50.00 1.00", "BIG 99999999999999.00 12345678901234.50", "LONG 1000.00 999.99"}));
    // The form's listing and the check the store makes on saving are two computations. If they
    // differed by a cent, a form could offer an amount that the save then refuses, so both are
    // held to 1924 and 99999 cents.
    for (const char* number : {"D1", "LONG"})
        EXPECT_EQ(Kv_Jxc::SettlementOf(QStringLiteral("J06"), QString::fromLatin1(number), QStringLiteral("OWN")).settled,
                  vb::Cents::fromCents(std::string_view(number) == "D1" ? 1924 : 99999))
            << number << ": the store counts what the listing shows";
}

// Documents that share an id (a book from elsewhere) are each listed once, with what was paid of each,
// however the engine lays out their lines.
TEST_F(PaymentFormTest, DocumentsSharingAnIdAreListedOnceEachWithTheirOwnPayments)
{
    // A and B share id 3, and their payments are interleaved within and across two documents.
    // Summed by number, A gets 1 + 2 + 3 = 6.00 and B gets 10 + 20 + 40 = 70.00; summed by id,
    // they would run together.
    settled(QStringLiteral("J02"), QStringLiteral("A"), 3, QStringLiteral("10000"));
    settled(QStringLiteral("J02"), QStringLiteral("B"), 3, QStringLiteral("20000"));
    settled(QStringLiteral("J02"), QStringLiteral("C"), 1, QStringLiteral("5000"));
    storedSettlement(QStringLiteral("J06"), QStringLiteral("P1"), 1,
                     {QStringLiteral("B=10"), QStringLiteral("A=1"), QStringLiteral("B=20"), QStringLiteral("A=2")});
    storedSettlement(QStringLiteral("J06"), QStringLiteral("P2"), 2, {QStringLiteral("A=3"), QStringLiteral("B=40")});
    QStringList rows;
    for (const auto& doc : JxcPaymentForm::OpenDocuments(QStringLiteral("J06"), QStringLiteral("S1"), QDate(2024, 12, 31), QString()))
        rows << QStringLiteral("%1 %2").arg(doc.number, doc.settled.toText());
    rows.sort(); // the order of a tie is the engine's
    EXPECT_EQ(rows, (QStringList{"A 6.00", "B 70.00", "C 0.00"}));
}

// The documents are listed in the order of Val of their ids, whatever order they were stored in; an id
// a book from elsewhere holds as a text takes its place by Val as well.
TEST_F(PaymentFormTest, TheOpenDocumentsComeInTheOrderOfTheirIds)
{
    CORVANE_SKIP_ON_SERVER("an id stored as a text is written past the engine");
    settled(QStringLiteral("J02"), QStringLiteral("TEN"), 10, QStringLiteral("100"));
    settled(QStringLiteral("J02"), QStringLiteral("TWO"), 2, QStringLiteral("100"));
    settled(QStringLiteral("J02"), QStringLiteral("NINE"), 9, QStringLiteral("100"));
    settled(QStringLiteral("J02"), QStringLiteral("TEXT"), 4, QStringLiteral("100"));
    const auto numbers = [] {
        QStringList listed;
        for (const auto& doc : JxcPaymentForm::OpenDocuments(QStringLiteral("J06"), QStringLiteral("S1"), QDate(2024, 12, 31), QString()))
            listed << doc.number;
        return listed;
    };
    // The ids are 2, 4, 9 and 10. Compared as texts, 10 would come first.
    EXPECT_EQ(numbers(), (QStringList{"TWO", "TEXT", "NINE", "TEN"}));
    // Val reads '9.5 x' as 9.5, which moves this document from before NINE (9) to between NINE and
    // TEN (10).
    testsupport::WritePastTheEngine(QStringLiteral("UPDATE jxcgczb SET id = '9.5 x' WHERE dh = 'TEXT'"));
    EXPECT_EQ(numbers(), (QStringList{"TWO", "NINE", "TEXT", "TEN"}));
}

TEST_F(PaymentFormTest, EditingAStoredPaymentShowsItsDocumentsFullOpenAmountsAgain)
{
    // The payment being edited must not count against itself. D1 is 100.00 and P1 pays 30.00 of
    // it, yet the form shows 0.00 settled and 100.00 open, with the 30.00 standing in the payment
    // cell.
    settled(QStringLiteral("J02"), QStringLiteral("D1"), 1, QStringLiteral("10000"));
    storedSettlement(QStringLiteral("J06"), QStringLiteral("P1"), 1, {QStringLiteral("D1=30.00")},
                     {{QStringLiteral("bb"), QStringLiteral("转帐")}, {QStringLiteral("hvlv"), QStringLiteral("B")}});
    auto form = storedPayment(QStringLiteral("J06"), QStringLiteral("1"));
    EXPECT_EQ(grid(*form), QStringList{QStringLiteral("D1|2024-3-1|100.00|0.00|100.00|3000")})
        << "the stored line as it was saved";
    EXPECT_EQ(fieldOf(*form, 2), QStringLiteral("甲厂"));
    EXPECT_EQ(fieldOf(*form, 18), QStringLiteral("转帐"));
    EXPECT_EQ(fieldOf(*form, 20), QStringLiteral("B"));
    EXPECT_EQ(form->Picture1()->model().Label(4), QStringLiteral("李四"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("正在修改..."));
    // Going to the advance and back lists the documents anew. The open amount is still free of
    // this payment's own 30.00, but the payment cell is now empty, as a rebuilt list does not
    // bring back stored amounts.
    form->ChooseKind(QStringLiteral("预付款"));
    form->ChooseKind(QStringLiteral("应付款"));
    EXPECT_EQ(grid(*form), QStringList{QStringLiteral("D1|2024-3-1|100.00|0.00|100.00|")});
}

// Typing the party again has two outcomes. The same code leaves the grid and its amounts alone;
// another code lists that supplier's documents and marks the sheet as changed. The rest of the
// header survives in both cases.
TEST_F(PaymentFormTest, OnlyAnotherPartyRebuildsTheListAndTheHeaderStays)
{
    settled(QStringLiteral("J02"), QStringLiteral("D1"), 1, QStringLiteral("10000"));
    settled(QStringLiteral("J02"), QStringLiteral("E1"), 2, QStringLiteral("700"), {{QStringLiteral("gys"), QStringLiteral("S2")}});
    auto form = newPayment();
    ASSERT_TRUE(typeField(*form, 2, QStringLiteral("S1")));
    fillHeader(*form);
    jxcsheet::JxcSheetModel& m = form->Picture1()->model();
    m.SetTextRect(8, QStringLiteral("FP9"));
    m.SetTextRect(18, QStringLiteral("转帐"));
    m.SetTextRect(12, QStringLiteral("MINE"));
    pay(*form, 1, QStringLiteral("100"));
    // Set by hand so that the rebuild has something to clear: if listing another party's documents
    // did not mark the sheet as unsaved, the flag would still be true below.
    m.CanExit = true;

    ASSERT_TRUE(typeField(*form, 2, QStringLiteral("S1")));
    EXPECT_EQ(m.TextArray(1, 5), QStringLiteral("100")) << "the same party lists nothing anew";

    ASSERT_TRUE(typeField(*form, 2, QStringLiteral("S2")));
    EXPECT_EQ(grid(*form), QStringList{QStringLiteral("E1|2024-3-1|7.00|0.00|7.00|")});
    EXPECT_FALSE(m.CanExit);
    EXPECT_TRUE(m.CanAdd_Pz);
    // Fields 1 and 2 are the code and name of the new party. The others are what was entered
    // before the change, including the document number typed over the proposed one.
    const QStringList kept{fieldOf(*form, 1), fieldOf(*form, 2), fieldOf(*form, 6), fieldOf(*form, 8), fieldOf(*form, 9),
                           fieldOf(*form, 10), fieldOf(*form, 11), fieldOf(*form, 12), fieldOf(*form, 18), fieldOf(*form, 20)};
    EXPECT_EQ(kept, (QStringList{"S2", "丁厂", "付货款", "FP9", "E1", "王五", "5", "MINE", "转帐", "B"}));

    // A wrong party code is refused and the accepted one, S2, stays in force. A handler who is not
    // a salesperson is refused as well, but there the name field is left empty.
    env.dialogs().expectMsgBox(QStringLiteral("^供应商代码错误！$"), dialogs::vbOK);
    EXPECT_FALSE(typeField(*form, 2, QStringLiteral("NOPE")));
    EXPECT_EQ(form->PartnerCode(), QStringLiteral("S2"));
    env.dialogs().expectMsgBox(QStringLiteral("^请选择是‘业务员’属性的职员！$"), dialogs::vbOK);
    EXPECT_FALSE(typeField(*form, 10, QStringLiteral("E2")));
    EXPECT_EQ(fieldOf(*form, 10), QString());
}

TEST_F(PaymentFormTest, TheKindEmptiesOrListsTheGridAndOutdatesTheVoucher)
{
    settled(QStringLiteral("J02"), QStringLiteral("D1"), 1, QStringLiteral("10000"));
    auto form = newPayment();
    ASSERT_TRUE(typeField(*form, 2, QStringLiteral("S1")));
    fillHeader(*form, QStringLiteral("20.00"));
    jxcsheet::JxcSheetModel& m = form->Picture1()->model();
    // The toolbar button shows the list of kinds, and item 1 is the advance. Emitting the list's
    // own signal takes the route of a mouse click, so the handler that hides the list and switches
    // the kind is tested too.
    form->Toolbar1(12)->trigger();
    ASSERT_TRUE(form->List1()->isVisible());
    // Cleared beforehand, so that the true value found later can come only from the change of
    // kind.
    m.CanAdd_Pz = false;
    form->List1()->itemClicked(form->List1()->item(1));
    EXPECT_EQ(form->PaymentKind(), QStringLiteral("预付款"));
    EXPECT_FALSE(form->List1()->isVisible());
    EXPECT_TRUE(grid(*form).isEmpty());
    EXPECT_TRUE(m.CanAdd_Pz) << "the draft's settlement lines no longer match";
    EXPECT_EQ(fieldOf(*form, 6), QStringLiteral("付货款"));
    EXPECT_EQ(form->TextJe()->Text(), QStringLiteral("20.00"));
    form->ChooseKind(QStringLiteral("应付款"));
    EXPECT_EQ(grid(*form), QStringList{QStringLiteral("D1|2024-3-1|100.00|0.00|100.00|")});
}

TEST_F(PaymentFormTest, MoreOpenDocumentsThanTheGridHoldsAreCutWithAMessage)
{
    // One document more than the grid has rows. They are listed by id, so the cut falls on the
    // newest: D001 to D199 stay and D200 is left out. The zero padding keeps the numbers equally
    // long.
    for (int i = 1; i <= 200; ++i)
        settled(QStringLiteral("J02"), QStringLiteral("D%1").arg(i, 3, 10, QLatin1Char('0')), i, QStringLiteral("100"));
    auto form = newPayment();
    env.dialogs().expectMsgBox(QStringLiteral("^未结单据超过199笔，请先处理较早的单据！$"), dialogs::vbOK);
    ASSERT_TRUE(typeField(*form, 2, QStringLiteral("S1")));
    const QStringList rows = grid(*form);
    ASSERT_EQ(rows.size(), 199);
    EXPECT_TRUE(rows.last().startsWith(QStringLiteral("D199|")));
}

// ---- Checks

TEST_F(PaymentFormTest, TheWholeDocumentCheckStopsAtTheFirstFault)
{
    settled(QStringLiteral("J02"), QStringLiteral("D1"), 1, QStringLiteral("10000"));
    settled(QStringLiteral("J02"), QStringLiteral("D2"), 2, QStringLiteral("5000"));
    // Each case starts from a sound document and spoils it. The first spoils two things, the day
    // and the number, and expects the message about the date, which fixes the order of the checks.
    // A field above 0 is where the cursor must land; 0 means that no cursor position is checked.
    const struct {
        const char* name;
        std::function<void(JxcPaymentForm&)> change;
        const char* message; // empty: passes
        int field;
    } cases[] = {
        {"day 30 in February first", [](JxcPaymentForm& f) { f.Picture1()->SetLabel(2, QStringLiteral("2"));
                                                              f.Picture1()->model().SetTextRect(11, QStringLiteral("30"));
                                                              f.Picture1()->model().SetTextRect(12, QString()); },
         "日期非法，请重新输入！", 11},
        {"number", [](JxcPaymentForm& f) { f.Picture1()->model().SetTextRect(12, QString()); }, "单号不能为空！", 12},
        {"party", [](JxcPaymentForm& f) { f.Picture1()->model().SetTextRect(2, QString()); }, "供应商不能为空！", 2},
        {"summary", [](JxcPaymentForm& f) { f.Picture1()->model().SetTextRect(6, QString()); }, "摘要不能为空！", 6},
        {"handler", [](JxcPaymentForm& f) { f.Picture1()->model().SetTextRect(10, QString()); }, "经手人不能为空！\n职员在“核算项目”的“职员”类别中增加，经手销售的职员要勾选“业务员”。", 10},
        {"deleted source", [](JxcPaymentForm& f) { f.Picture1()->model().SetTextRect(20, QStringLiteral("GONE")); },
         "付款来源错误，请重新输入！", 20},
        {"empty source, not joined", [](JxcPaymentForm& f) { f.Picture1()->model().SetTextRect(20, QString()); }, "", 0},
        {"empty source, joined", [](JxcPaymentForm& f) { setJoined(true); f.Picture1()->model().SetTextRect(20, QString()); },
         "付款来源不能为空！", 20},
        {"method not listed", [](JxcPaymentForm& f) { f.Picture1()->model().SetTextRect(18, QStringLiteral("汇票")); },
         "付款方式错误，请重新输入！", 18},
        {"advance of nothing", [](JxcPaymentForm& f) { f.ChooseKind(QStringLiteral("预付款")); }, "付款金额不能为零！", 0},
        {"nothing settled", [](JxcPaymentForm& f) { pay(f, 1, QString()); pay(f, 2, QString()); }, "至少要填入一笔付款金额！", 0},
        {"a cent settled", [](JxcPaymentForm& f) { pay(f, 1, QString()); pay(f, 2, QStringLiteral("1")); }, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One of the cases joins the ledger, and the setting lives in the book rather than in the
        // form, so it has to be taken back before the next case builds its document.
        setJoined(false);
        auto form = newPayment();
        ASSERT_TRUE(typeField(*form, 2, QStringLiteral("S1")));
        fillHeader(*form);
        form->Picture1()->LoseSetfocus();
        pay(*form, 1, QStringLiteral("3000"));
        pay(*form, 2, QStringLiteral("2000"));
        c.change(*form);
        const QString message = QString::fromUtf8(c.message);
        if (!message.isEmpty())
            env.dialogs().expectMsgBox(QStringLiteral("^%1$").arg(message), dialogs::vbOK);
        EXPECT_EQ(form->DataIsOk(), message.isEmpty());
        if (c.field > 0) {
            EXPECT_TRUE(form->Picture1()->model().inText);
            EXPECT_EQ(form->Picture1()->model().txtIndex, c.field);
        }
    }

    auto form = newPayment();
    ASSERT_TRUE(typeField(*form, 2, QStringLiteral("S1")));
    fillHeader(*form);
    pay(*form, 1, QStringLiteral("3000"));
    pay(*form, 2, QStringLiteral("2000"));
    ASSERT_TRUE(form->DataIsOk());
    // The whole check passes with 30.00 and 20.00 entered, and the form reports their sum in
    // cents, 3000 + 2000.
    EXPECT_EQ(form->AllocatedCents(), QStringLiteral("5000"));

    // With no sales document for C1 the grid is empty, which gives its own message, different from
    // the one for a filled grid in which no amount was entered.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [jxcgczb] WHERE [djlx]='J02'"));
    auto empty = newPayment(QStringLiteral("J16"));
    ASSERT_TRUE(typeField(*empty, 2, QStringLiteral("C1")));
    fillHeader(*empty);
    env.dialogs().expectMsgBox(QStringLiteral("^增加‘应收款’单据，至少要有一笔销售业务发生！$"), dialogs::vbOK);
    EXPECT_FALSE(empty->DataIsOk());
}

TEST_F(PaymentFormTest, SettlingMoreThanIsOpenIsRefusedWhenTheCellIsLeft)
{
    settled(QStringLiteral("J02"), QStringLiteral("D1"), 1, QStringLiteral("5000"));
    settled(QStringLiteral("J02"), QStringLiteral("NEG"), 2, QStringLiteral("-3000"));
    auto form = newPayment();
    ASSERT_TRUE(typeField(*form, 2, QStringLiteral("S1")));
    // The limit follows the sign of what is open. Of 50.00, 5001 cents is too much, 5000 is
    // exactly enough and -100 is allowed. Of -30.00, -3001 goes too far below zero while -3000
    // closes it.
    const struct {
        int row;
        const char* cents;
        bool refused;
    } cases[] = {{1, "5001", true}, {1, "5000", false}, {1, "-100", false}, {2, "-3001", true}, {2, "-3000", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cents);
        form->Picture1()->LoseSetfocus();
        // The cell is entered before the amount is written, so that the key pressed next is a way
        // of leaving it. Setting KeyCode to 0 is how the handler tells the sheet to ignore the
        // key.
        form->Picture1()->LocateCell(c.row, 5);
        pay(*form, c.row, QString::fromLatin1(c.cents));
        if (c.refused)
            env.dialogs().expectMsgBox(QStringLiteral("^第%1条记录的本次付款不能大于未付金额！$").arg(c.row), dialogs::vbOK);
        jxcsheet::SheetKeyArgs enter{13, 0};
        emit form->Picture1()->KeyDownPaper(enter);
        EXPECT_EQ(enter.KeyCode, c.refused ? 0 : 13) << "a refused cell keeps the cursor";
    }
}

// The overpayment check hangs on leaving the cell, so every route out needs it: Enter is tested
// above, here come the arrow, Tab, the mouse, and a save that meets an amount written without any
// key at all.
TEST_F(PaymentFormTest, EveryWayOutOfAnOverpaidCellAndTheSaveRefuseIt)
{
    settled(QStringLiteral("J02"), QStringLiteral("D1"), 1, QStringLiteral("5000"));
    auto form = newPayment();
    ASSERT_TRUE(typeField(*form, 2, QStringLiteral("S1")));
    fillHeader(*form);
    jxcsheet::JxcSheetModel& m = form->Picture1()->model();
    const QString refusal = QStringLiteral("^第1条记录的本次付款不能大于未付金额！$");
    const auto inCell = [&] {
        form->Picture1()->LoseSetfocus();
        form->Picture1()->LocateCell(1, 5);
        // 90000.00 against 50.00 open, long enough to have digits on both sides of a caret in the
        // middle.
        pay(*form, 1, QStringLiteral("9000000"));
    };
    // An arrow key inside the amount merely moves the caret, so nothing is checked and the key
    // passes through. At the leftmost digit the same key would leave the cell, and there the check
    // runs and swallows it.
    const struct {
        const char* way;
        int key;
        bool leftmost;
        bool checked;
    } keys[] = {{"Left inside the amount", 37, false, false}, {"Left past its leftmost digit", 37, true, true}, {"Tab", 9, false, true}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.way);
        inCell();
        m.digitCaret = k.leftmost ? jxcsheet::LeftmostCaret(m.TextArray(1, 5)) : 2;
        if (k.checked)
            env.dialogs().expectMsgBox(refusal, dialogs::vbOK);
        jxcsheet::SheetKeyArgs args{k.key, 0};
        emit form->Picture1()->KeyDownPaper(args);
        EXPECT_EQ(args.KeyCode, k.checked ? 0 : k.key);
    }

    inCell();
    env.dialogs().expectMsgBox(refusal, dialogs::vbOK);
    // A click in the corner of the sheet, away from the cell. The handler clears IsRight, and the
    // cursor stays on the faulty amount.
    jxcsheet::SheetMouseArgs click{1, 0, 5, 5};
    emit form->Picture1()->MouseDown(click);
    EXPECT_FALSE(m.IsRight) << "the mouse does not take the cursor away";

    // The cell has been left and the amount is written behind the handlers' back, so the save is
    // the last place that can stop it. The count proves that not even a header was stored.
    form->Picture1()->LoseSetfocus();
    pay(*form, 1, QStringLiteral("9000000"));
    env.dialogs().expectMsgBox(refusal, dialogs::vbOK);
    EXPECT_FALSE(form->Save_DATA());
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx]='J06'")), QStringLiteral("0"));
}

TEST_F(PaymentFormTest, AStoredPaymentShowsWhatIsOpenNowAndCannotBeRaisedPastIt)
{
    settled(QStringLiteral("J02"), QStringLiteral("D1"), 1, QStringLiteral("10000"));
    storedSettlement(QStringLiteral("J06"), QStringLiteral("FK1"), 1, {QStringLiteral("D1=60.00")},
                     {{QStringLiteral("bb"), QStringLiteral("转帐")}, {QStringLiteral("hvlv"), QStringLiteral("B")}});
    storedSettlement(QStringLiteral("J06"), QStringLiteral("FK2"), 2, {QStringLiteral("D1=40.00")});
    auto form = storedPayment(QStringLiteral("J06"), QStringLiteral("1"));
    // FK2's 40.00 is settled, FK1's own 60.00 is not counted, so 100.00 - 40.00 = 60.00 is open
    // and exactly that stands in the cell.
    EXPECT_EQ(grid(*form), QStringList{QStringLiteral("D1|2024-3-1|100.00|40.00|60.00|6000")})
        << "less the later payment, plus its own settlement";

    // 100.00 is the document's full total but more than the 60.00 open to this payment. The
    // refused save must leave the lines of both payments as they were.
    pay(*form, 1, QStringLiteral("10000"));
    env.dialogs().expectMsgBox(QStringLiteral("^第1条记录的本次付款不能大于未付金额！$"), dialogs::vbOK);
    EXPECT_FALSE(form->Save_DATA());
    EXPECT_EQ(column(QStringLiteral("SELECT [dh] & ':' & [zzse] FROM [jxcgcfb] WHERE [djlx]='J06' ORDER BY [dh]")),
              (QStringList{QStringLiteral("FK1:60.00"), QStringLiteral("FK2:40.00")}));

    pay(*form, 1, QStringLiteral("5000"));
    EXPECT_TRUE(form->Save_DATA()) << "lowering it is sound";
    EXPECT_EQ(text(QStringLiteral("SELECT [zzse] FROM [jxcgcfb] WHERE [djlx]='J06' AND [dh]='FK1'")), QStringLiteral("50.00"));
}

// ---- Typing on the sheet and in the amount box

TEST_F(PaymentFormTest, EnterOnAnEmptyPaymentCellSettlesTheWholeOpenAmount)
{
    settled(QStringLiteral("J02"), QStringLiteral("D1"), 1, QStringLiteral("12345"));
    settled(QStringLiteral("J02"), QStringLiteral("D2"), 2, QStringLiteral("500"));
    auto form = newPayment();
    ASSERT_TRUE(typeField(*form, 2, QStringLiteral("S1")));
    jxcsheet::JxcSheetModel& m = form->Picture1()->model();
    const auto press = [&](int row, int key) {
        form->Picture1()->LoseSetfocus();
        form->Picture1()->LocateCell(row, 5);
        jxcsheet::SheetKeyArgs args{key, 0};
        emit form->Picture1()->KeyDownPaper(args);
    };
    // Enter on an empty cell copies the open amount in cents, 123.45 as 12345. In row 2 the 300
    // already typed is less than the open 500 and is not topped up.
    press(1, 13);
    EXPECT_EQ(m.TextArray(1, 5), QStringLiteral("12345"));
    pay(*form, 2, QStringLiteral("300"));
    press(2, 13);
    EXPECT_EQ(m.TextArray(2, 5), QStringLiteral("300")) << "a typed amount stays";

    // Key 49 is the digit 1. The same key on the same cell is let through or locked depending on
    // the kind alone.
    press(1, 49);
    EXPECT_FALSE(m.Locked) << "digits enter a settling document";
    form->ChooseKind(QStringLiteral("预付款"));
    press(1, 49);
    EXPECT_TRUE(m.Locked) << "an advance has no lines to settle";

    int enter = 13, shift = 0;
    emit form->TextJe()->KeyDown(enter, shift);
    EXPECT_TRUE(m.inText);
    EXPECT_EQ(m.txtIndex, 6) << "Enter in the amount box goes to the summary";
    // Typing in the amount box must mark the sheet as unsaved and the voucher draft as outdated,
    // just as typing on the sheet does. Both flags start at the opposite values, so the key event
    // has to change them.
    m.CanExit = true;
    m.CanAdd_Pz = false;
    int digit = 49;
    emit form->TextJe()->KeyUp(digit, shift);
    EXPECT_FALSE(m.CanExit);
    EXPECT_TRUE(m.CanAdd_Pz);
}

TEST_F(PaymentFormTest, TheListedDocumentsCellsAndTheForbiddenCharactersTakeNoTyping)
{
    settled(QStringLiteral("J02"), QStringLiteral("D1"), 1, QStringLiteral("500"));
    auto form = newPayment();
    ASSERT_TRUE(typeField(*form, 2, QStringLiteral("S1")));
    jxcsheet::JxcSheet& sheet = *form->Picture1();
    // Sends one key to the sheet and reports whether it was locked, which is how the handler
    // refuses a key while a field or cell is being edited.
    const auto key = [&](int code, int shift = 0) {
        jxcsheet::SheetKeyArgs args{code, shift};
        emit sheet.KeyDown(args);
        return sheet.model().Locked;
    };
    sheet.LoseSetfocus();
    sheet.InTxtRect(6);
    EXPECT_TRUE(key(222));
    EXPECT_TRUE(key(220, 1));
    EXPECT_FALSE(key(65));
    EXPECT_EQ(sheet.Maxlenth(), 20);
    sheet.LoseSetfocus();
    sheet.LocateCell(1, 3);
    EXPECT_TRUE(key(65)) << "the open amount is the document's, not typed";
}

// ---- The voucher

namespace {

// Voucher tests need more of the book: cash and bank accounts, the four advance and settlement
// accounts set for S1 and C1, and two purchase documents of 1000.00 each. The ledger is joined
// here, which the plain payment tests switch off.
class PaymentVoucherTest : public PaymentFormTest {
protected:
    void SetUp() override
    {
        // The base setup turns the ledger off, so it has to run before setJoined(true) at the end.
        // The account code is a global that outlives a test, which is why it is cleared both here
        // and on the way out.
        PaymentFormTest::SetUp();
        mdlGlobal::gstrJxcAcctCode.clear();
        for (const auto& [code, name] : {std::pair{"1001", "库存现金"}, std::pair{"1002", "银行存款"}})
            addAccount(QString::fromLatin1(code), QString::fromUtf8(name));
        for (const auto& [code, name] : {std::pair{"1122", "应收账款"}, std::pair{"1123", "预付账款"}, std::pair{"2202", "应付账款"},
                                         std::pair{"2203", "预收账款"}})
            addAccount(QString::fromLatin1(code), QString::fromUtf8(name), {}, {{QStringLiteral("kmxz"), QStringLiteral("往来科目")}});
        setting("预付款科目", "1123", QStringLiteral("S1"));
        setting("应付款科目", "2202", QStringLiteral("S1"));
        setting("预收款科目", "2203", QStringLiteral("C1"));
        setting("应收款科目", "1122", QStringLiteral("C1"));
        settled(QStringLiteral("J02"), QStringLiteral("D1"), 1, QStringLiteral("100000"));
        settled(QStringLiteral("J02"), QStringLiteral("D2"), 2, QStringLiteral("100000"));
        setJoined(true);
    }
    void TearDown() override
    {
        mdlGlobal::gstrJxcAcctCode.clear();
        PaymentFormTest::TearDown();
    }
    static void setting(const char* name, const char* account, const QString& party)
    {
        QString klass, item;
        // SaveDocumentAccount returns 0 on success. An ASSERT macro returns from the function it
        // stands in, which is why this helper returns void.
        ASSERT_EQ(Kv_Jxc::SaveDocumentAccount(QString::fromUtf8(name), {}, QString::fromLatin1(account), klass, item, party), 0);
    }
    static QStringList draft(const QString& module)
    {
        // Each line reads "account|debit|credit", with an empty side for a missing amount. The
        // order is by the line number held in Fcash, read through Val so that 10 would follow 9.
        return column(QStringLiteral("SELECT [facctid1] & '|' & Nz([fdebit],'') & '|' & Nz([fcredit],'') FROM [lsxpzk] "
                                     "WHERE [Fmodule]='%1' ORDER BY Val([Fcash])")
                          .arg(module));
    }
    static void words(const QStringList& wordTypes)
    {
        // Replaces the whole list of voucher words. An entry such as "付=付款凭证" gives the word and
        // the type of voucher it stands for.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [m4box]"));
        for (const QString& w : wordTypes)
            testsupport::InsertRow(QStringLiteral("m4box"), {{QStringLiteral("lb"), w.section(u'=', 0, 0)},
                                                             {QStringLiteral("pzlbsx"), w.section(u'=', 1)}});
    }
    // A sound document of the kind: amount in the box, settled cents per listed row.
    std::unique_ptr<JxcPaymentForm> document(const QString& type, const QString& kind, const QString& amount,
                                             const QStringList& parts = {}, const QString& source = QStringLiteral("B"))
    {
        // The order matters: the party lists its open documents, the kind may list them again with
        // empty payment cells, and so the settled amounts go in last. The source is written after
        // fillHeader, which sets B. Within this class the name hides the base fixture's
        // document(), which stores a row in the book.
        auto form = newPayment(type);
        EXPECT_TRUE(typeField(*form, 2, partyOf(type)));
        form->ChooseKind(kind);
        fillHeader(*form, amount);
        form->Picture1()->model().SetTextRect(20, source);
        form->Picture1()->LoseSetfocus();
        for (int i = 0; i < parts.size(); ++i)
            pay(*form, i + 1, parts.at(i));
        return form;
    }
};

} // namespace

TEST_F(PaymentVoucherTest, TheAmountGoesThroughTheAdvanceAccountAndTheSettledPartToThePayable)
{
    // Money paid goes first to the advance account against the source, and what is settled then
    // moves from the advance to the payable. Paying 1000.00 and settling 600.00 + 400.00 gives
    // both pairs of lines. With 0.00 in the box the first pair is left out, and with an advance
    // the second. Receipts mirror the sides: 2203 is credited and cash debited.
    const struct {
        const char* name;
        const char* type;
        const char* kind;
        const char* amount;
        QStringList parts;
        const char* source;
        QStringList lines;
    } cases[] = {
        {"advance from the bank", "J06", "预付款", "1000.00", {}, "B", {"1123|1000.00|", "1002||1000.00"}},
        {"settling all it pays", "J06", "应付款", "1000.00", {"60000", "40000"}, "B",
         {"1123|1000.00|", "1002||1000.00", "2202|1000.00|", "1123||1000.00"}},
        {"settling out of advances", "J06", "应付款", "0.00", {"30000"}, "B", {"2202|300.00|", "1123||300.00"}},
        {"advance received in cash", "J16", "预收款", "500.00", {}, "C", {"2203||500.00", "1001|500.00|"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = document(QString::fromLatin1(c.type), QString::fromUtf8(c.kind), QString::fromLatin1(c.amount), c.parts,
                             QString::fromLatin1(c.source));
        ASSERT_TRUE(form->DataIsOk());
        ASSERT_TRUE(form->Data_lsXpzk());
        EXPECT_EQ(draft(form->Djlx()), c.lines);
    }
}

TEST_F(PaymentVoucherTest, AMissingAdvanceAccountStopsTheProposalAndOpensTheSetting)
{
    // The setting written in SetUp is a row of the documents table, so deleting it is enough to
    // make the account unknown.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [jxcgczb] WHERE [djlx]='预付款科目'"));
    auto form = document(QStringLiteral("J06"), QStringLiteral("预付款"), QStringLiteral("100.00"));
    env.dialogs().expectMsgBox(QStringLiteral("^请指定预付款科目！$"), dialogs::vbOK);
    bool opened = false;
    // After the message the form opens the window for setting accounts. Closing it without a
    // choice ends the proposal, and no half-made draft may stay behind.
    env.dialogs().expectModal(QStringLiteral("^Kv_KuaiJiKeMu$"), [&](QDialog&) {
        opened = true;
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(form->Data_lsXpzk());
    EXPECT_TRUE(opened);
    EXPECT_TRUE(draft(QStringLiteral("J06")).isEmpty());
}

TEST_F(PaymentVoucherTest, TheButtonShowsTheDraftInTheVoucherFormOfTheWordsType)
{
    // One word for each type of voucher, so the list offered for a payment shows which type is
    // held back.
    words({QStringLiteral("付=付款凭证"), QStringLiteral("收=收款凭证"), QStringLiteral("记=记帐凭证")});
    auto form = document(QStringLiteral("J06"), QStringLiteral("预付款"), QStringLiteral("1000.00"));
    form->Toolbar1(13)->trigger();
    QStringList offered;
    for (int i = 0; i < form->LstPzZ()->count(); ++i)
        offered << form->LstPzZ()->item(i)->text();
    EXPECT_EQ(offered, (QStringList{"付", "记"})) << "a payment is no receipt voucher";
    form->ChooseWord(QStringLiteral("付"));
    EXPECT_EQ(form->VoucherWord(), QStringLiteral("付"));
    // Choosing a word also writes it to the book under 付款凭证字, where it can be found again after
    // the form is closed.
    EXPECT_EQ(text(QStringLiteral("SELECT [pzlx] FROM [jxcgczb] WHERE [djlx]='付款凭证字'")), QStringLiteral("付"));

    QVariantMap seen;
    // The word's type decides the window: 付款凭证 opens VCH_lr_fk. Its properties are read inside the
    // handler because the window does not outlast the call.
    env.dialogs().expectModal(QStringLiteral("VCH_lr_fk"), [&](QDialog& d) {
        seen = {{QStringLiteral("Vnumber"), d.property("Vnumber")}, {QStringLiteral("CredenceWord"), d.property("CredenceWord")},
                {QStringLiteral("ControlInput"), d.property("ControlInput")}};
        return int(QDialog::Rejected);
    });
    form->cmdPz()->click();
    EXPECT_EQ(seen.value(QStringLiteral("Vnumber")).toString(), QStringLiteral("1"));
    EXPECT_EQ(seen.value(QStringLiteral("CredenceWord")).toString(), QStringLiteral("付"));
    EXPECT_FALSE(seen.value(QStringLiteral("ControlInput")).toBool());
    // Showing the draft clears CanAdd_Pz and remembers the amount it was made for. Together they
    // tell later calls whether the draft still fits the document.
    EXPECT_FALSE(form->Picture1()->model().CanAdd_Pz);
    EXPECT_EQ(form->LastAmount(), QStringLiteral("1000.00"));

    // An edit made in voucher entry holds until the amount changes.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [lsxpzk] SET [fexp]='改过' WHERE [Fmodule]='J06'"));
    ASSERT_TRUE(form->DataIsOk());
    auto kept = form->XzPz_Save(QStringLiteral("付"));
    ASSERT_TRUE(kept);
    EXPECT_EQ(text(QStringLiteral("SELECT [fexp] FROM [lsxpzk] WHERE [Fmodule]='J06' AND Val([Fcash])=0")), QStringLiteral("改过"));
    // Changing 1000.00 to 800.00 makes the remembered amount differ, so the draft is built anew
    // with both sides at 800.00. The returned voucher holds the same figure in cents, 80000.
    form->TextJe()->setText(QStringLiteral("800.00"));
    auto again = form->XzPz_Save(QStringLiteral("付"));
    ASSERT_TRUE(again);
    EXPECT_EQ(draft(QStringLiteral("J06")), (QStringList{"1123|800.00|", "1002||800.00"}));
    ASSERT_EQ(again->lines.size(), 2u);
    EXPECT_EQ(again->lines[0].debit.cents(), 80000);
}

TEST_F(PaymentVoucherTest, AWordNoLongerKeptOrAViewedDocumentRefusesTheWord)
{
    words({QStringLiteral("记=记帐凭证")});
    auto form = document(QStringLiteral("J06"), QStringLiteral("预付款"), QStringLiteral("100.00"));
    // Choosing a word does not check it against the list. The refusal comes when the button is
    // clicked, before any draft is written.
    form->ChooseWord(QStringLiteral("旧"));
    env.dialogs().expectMsgBox(QStringLiteral("^凭证字已被删除，不能生成记帐凭证！$"), dialogs::vbOK);
    form->cmdPz()->click();
    EXPECT_TRUE(draft(QStringLiteral("J06")).isEmpty());

    // The gzbj mark makes a stored payment open for viewing. Its word button is off, and calling
    // ChooseWord directly is refused as well, so the word kept in the book remains 旧 from the
    // first part of the test.
    storedSettlement(QStringLiteral("J06"), QStringLiteral("P9"), 9, {}, {{QStringLiteral("gzbj"), true}, {QStringLiteral("ydh"), QStringLiteral("预付款")}});
    auto viewed = storedPayment(QStringLiteral("J06"), QStringLiteral("9"));
    ASSERT_EQ(viewed->windowTitle(), QStringLiteral("正在查看..."));
    EXPECT_FALSE(viewed->Toolbar1(13)->isEnabled()) << "a stored document keeps its word";
    env.dialogs().expectMsgBox(QStringLiteral("^不能选择凭证字！$"), dialogs::vbOK);
    viewed->ChooseWord(QStringLiteral("记"));
    EXPECT_EQ(text(QStringLiteral("SELECT [pzlx] FROM [jxcgczb] WHERE [djlx]='付款凭证字'")), QStringLiteral("旧"));
}

TEST_F(PaymentVoucherTest, AJoinedSaveWritesTheVoucherWithTheDocumentAndDropsTheDraft)
{
    words({QStringLiteral("记=记帐凭证")});
    // No word is picked in the form during this test; the row kept under 进销存凭证字 names 记, and the
    // saved document carries it.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [pzlx]='记' WHERE [djlx]='进销存凭证字'"));
    auto form = document(QStringLiteral("J06"), QStringLiteral("应付款"), QStringLiteral("1000.00"), {QStringLiteral("60000"), QStringLiteral("40000")});
    form->Picture1()->model().SetTextRect(12, QStringLiteral("FK1"));
    ASSERT_TRUE(form->Save_DATA());
    // The document holds word, voucher number and total together. The total is in cents, so the
    // 1000.00 paid reads 100000.00.
    EXPECT_EQ(text(QStringLiteral("SELECT [pzlx] & '|' & [pzh] & '|' & [zhj] FROM [jxcgczb] WHERE [djlx]='J06' AND [dh]='FK1'")),
              QStringLiteral("记|1|100000.00"));
    EXPECT_EQ(column(QStringLiteral("SELECT [Facctid] & '|' & [Fdebit] & '|' & [Fcredit] FROM [xpzk]")),
              (QStringList{"1123|1000.00|", "1002||1000.00", "2202|1000.00|", "1123||1000.00"}));
    // The draft is working data for one document. Once the voucher is in the ledger it has to go,
    // or the next payment would meet the lines of this one.
    EXPECT_TRUE(draft(QStringLiteral("J06")).isEmpty());
    EXPECT_TRUE(form->VoucherWord().isEmpty()) << "the next payment starts without a word";

    // Re-saving the stored payment with its amount unchanged keeps what was edited in its voucher.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [xpzk] SET [fexp]='改过'"));
    // The id is read from the book because the form has already moved on to the next new document
    // and no longer holds it.
    const QString id = text(QStringLiteral("SELECT [id] FROM [jxcgczb] WHERE [djlx]='J06' AND [dh]='FK1'"));
    auto stored = storedPayment(QStringLiteral("J06"), id);
    stored->Picture1()->model().SetTextRect(8, QStringLiteral("FP2"));
    ASSERT_TRUE(stored->Save_DATA());
    EXPECT_EQ(column(QStringLiteral("SELECT [fexp] & '|' & [Fdebit] FROM [xpzk] ORDER BY Val([Fcash])")),
              (QStringList{"改过|1000.00", "改过|", "改过|1000.00", "改过|"}));
}

TEST_F(PaymentVoucherTest, AFigureChangedAfterTheVoucherWasShownIsBookedInFull)
{
    words({QStringLiteral("记=记帐凭证")});
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [pzlx]='记' WHERE [djlx]='进销存凭证字'"));
    // A payment of 0.00 that settles 30.00 out of advances, so the draft has just the payable and
    // the advance line.
    auto form = document(QStringLiteral("J06"), QStringLiteral("应付款"), QStringLiteral("0.00"), {QStringLiteral("3000")});
    form->Picture1()->model().SetTextRect(12, QStringLiteral("FK1"));
    env.dialogs().expectModal(QStringLiteral("^VCH_lr_zz$"), [](QDialog&) { return int(QDialog::Rejected); });
    form->cmdPz()->click();
    ASSERT_EQ(draft(QStringLiteral("J06")), (QStringList{"2202|30.00|", "1123||30.00"}));

    // Enter on the second, empty cell settles its whole open amount.
    form->Picture1()->LoseSetfocus();
    form->Picture1()->LocateCell(2, 5);
    jxcsheet::SheetKeyArgs enter{13, 0};
    emit form->Picture1()->KeyDownPaper(enter);
    ASSERT_EQ(form->Picture1()->model().TextArray(2, 5), QStringLiteral("100000"));
    // The draft shown said 30.00, but Enter has since added 1000.00 for the second document. The
    // save must rebuild the lines from the sheet: 3000 + 100000 cents gives 1030.00 on both sides.
    ASSERT_TRUE(form->Save_DATA());
    EXPECT_EQ(column(QStringLiteral("SELECT [Facctid] & '|' & [Fdebit] & '|' & [Fcredit] FROM [xpzk]")),
              (QStringList{"2202|1030.00|", "1123||1030.00"}));
}

TEST_F(PaymentVoucherTest, ADraftOutlivesNoChangeOfTheSheetThatNoHandlerMarked)
{
    auto form = document(QStringLiteral("J06"), QStringLiteral("应付款"), QStringLiteral("0.00"), {QStringLiteral("3000")});
    ASSERT_TRUE(form->DataIsOk());
    ASSERT_TRUE(form->XzPz_Save(QStringLiteral("记")));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [lsxpzk] SET [fexp]='改过' WHERE [Fmodule]='J06'"));
    jxcsheet::JxcSheetModel& m = form->Picture1()->model();
    // With the flag cleared the form believes its draft is current. The first call confirms that
    // an unchanged document keeps the wording edited in the draft.
    m.CanAdd_Pz = false;
    ASSERT_TRUE(form->XzPz_Save(QStringLiteral("记")));
    EXPECT_EQ(text(QStringLiteral("SELECT [fexp] FROM [lsxpzk] WHERE [Fmodule]='J06' AND Val([Fcash])=0")), QStringLiteral("改过"))
        << "unchanged, the edit in voucher entry holds";

    // The amount is changed in the model without an event, so the flag still says that nothing
    // happened. The draft can follow to 40.00 only if XzPz_Save compares the figures themselves as
    // well as the flag.
    m.SetTextArray(1, 5, QStringLiteral("4000"));
    ASSERT_TRUE(form->DataIsOk());
    auto again = form->XzPz_Save(QStringLiteral("记"));
    ASSERT_TRUE(again);
    EXPECT_EQ(draft(QStringLiteral("J06")), (QStringList{"2202|40.00|", "1123||40.00"}));
}

// The payment is first saved while joined, which gives it a voucher of two lines. After the ledger
// is separated, saving it again would leave a voucher that no longer follows its document, so the
// form asks and then removes it.
TEST_F(PaymentVoucherTest, AStoredPaymentSavedApartFromTheLedgerTakesItsVoucherOutOfTheLedger)
{
    words({QStringLiteral("记=记帐凭证")});
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [pzlx]='记' WHERE [djlx]='进销存凭证字'"));
    auto form = document(QStringLiteral("J06"), QStringLiteral("预付款"), QStringLiteral("300.00"));
    form->Picture1()->model().SetTextRect(12, QStringLiteral("FK2"));
    ASSERT_TRUE(form->Save_DATA());
    ASSERT_EQ(column(QStringLiteral("SELECT [Facctid] FROM [xpzk]")).size(), 2);

    setJoined(false);
    const QString id = text(QStringLiteral("SELECT [id] FROM [jxcgczb] WHERE [djlx]='J06' AND [dh]='FK2'"));
    auto stored = storedPayment(QStringLiteral("J06"), id);
    stored->Picture1()->model().SetTextRect(8, QStringLiteral("FP3"));
    // The question is answered with yes, and the save goes on. The voucher's lines disappear from
    // the ledger, and the document loses its word and number, which leaves just the bar between
    // two empty texts.
    env.dialogs().expectMsgBox(QStringLiteral("^进销存已与帐务系统分离，保存单据将会删除已生成的凭证，是否继续？$"), dialogs::vbYes);
    ASSERT_TRUE(stored->Save_DATA());
    EXPECT_TRUE(column(QStringLiteral("SELECT [Facctid] FROM [xpzk]")).isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT Nz([pzlx],'') & '|' & Nz([pzh],'') FROM [jxcgczb] WHERE [djlx]='J06' AND [dh]='FK2'")),
              QStringLiteral("|"));
}

// Writes two pictures of the window, as a settlement and as an advance, for a person to look at.
// It asserts nothing and is skipped unless the environment names a folder.
TEST_F(PaymentVoucherTest, WindowForLooking)
{
    const QByteArray folder = qgetenv("CORVANE_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set CORVANE_SHOTS to a folder to look at the window";
    auto form = document(QStringLiteral("J06"), QStringLiteral("应付款"), QStringLiteral("1000.00"), {QStringLiteral("60000")});
    form->Picture1()->model().SetTextRect(18, QStringLiteral("转帐"));
    form->resize(900, 640);
    form->Picture1()->PrintData();
    form->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/KvJ06.png"));
    form->ChooseKind(QStringLiteral("预付款"));
    form->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/KvJ06-advance.png"));
}

TEST_F(PaymentFormTest, WithoutTheLedgerTheButtonShowsOnlyAnUnchangedStoredVoucher)
{
    // A new document has no voucher to show, so without the ledger the button can only refuse to
    // make one.
    auto fresh = newPayment();
    ASSERT_TRUE(typeField(*fresh, 2, QStringLiteral("S1")));
    env.dialogs().expectMsgBox(QStringLiteral("^进销存没有和帐务结合，不能生成凭证！$"), dialogs::vbOK);
    fresh->cmdPz()->click();

    storedSettlement(QStringLiteral("J06"), QStringLiteral("FK3"), 3, {},
                     {{QStringLiteral("ydh"), QStringLiteral("预付款")}, {QStringLiteral("pzlx"), QStringLiteral("记")},
                      {QStringLiteral("pzh"), QStringLiteral("3")}, {QStringLiteral("ckb"), QStringLiteral("10.00")}});
    auto stored = storedPayment(QStringLiteral("J06"), QStringLiteral("3"));
    // The stored payment has voucher 记 3, but the sheet is marked as changed. Showing that voucher
    // would require updating it first, which is impossible without the ledger, and the message is
    // about changing instead of making.
    stored->Picture1()->model().CanAdd_Pz = true;
    env.dialogs().expectMsgBox(QStringLiteral("^进销存没有和帐务结合，不能修改凭证！$"), dialogs::vbOK);
    stored->cmdPz()->click();
}

// ---- Saving, moving on and printing

TEST_F(PaymentFormTest, AnAdvanceIsStoredWithoutLinesAndASettlementWithItsSettledLinesOnly)
{
    settled(QStringLiteral("J02"), QStringLiteral("D1"), 1, QStringLiteral("10000"));
    settled(QStringLiteral("J02"), QStringLiteral("D2"), 2, QStringLiteral("5000"));
    settled(QStringLiteral("J02"), QStringLiteral("D3"), 3, QStringLiteral("5000"));

    auto form = newPayment(QStringLiteral("J06"), QStringLiteral("1"));
    ASSERT_TRUE(typeField(*form, 2, QStringLiteral("S1")));
    fillHeader(*form);
    form->Picture1()->model().SetTextRect(12, QStringLiteral("FK1"));
    // Three documents, of which the second gets "000", digits that amount to nothing. It is
    // dropped like an empty cell and the stored lines are numbered without a gap: D1 is 1 and D3
    // is 2.
    pay(*form, 1, QStringLiteral("3000"));
    pay(*form, 2, QStringLiteral("000"));
    pay(*form, 3, QStringLiteral("1050"));
    ASSERT_TRUE(form->Save_DATA());
    EXPECT_EQ(column(QStringLiteral("SELECT [sxh] & '|' & [yddh] & '|' & [zzse] FROM [jxcgcfb] WHERE [djlx]='J06' ORDER BY Val([sxh])")),
              (QStringList{"1|D1|30.00", "2|D3|10.50"}));
    // After a save the same form is ready for the next document: id 2, a fresh number, an empty
    // party and grid, and 0.00 in the box.
    EXPECT_EQ(form->DocumentId(), QStringLiteral("2"));
    EXPECT_TRUE(form->IsNewDocument());
    EXPECT_EQ(form->TextJe()->Text(), QStringLiteral("0.00"));
    EXPECT_TRUE(form->PartnerCode().isEmpty());
    EXPECT_TRUE(grid(*form).isEmpty());
    EXPECT_NE(fieldOf(*form, 12), QStringLiteral("FK1"));

    ASSERT_TRUE(typeField(*form, 2, QStringLiteral("S1")));
    form->ChooseKind(QStringLiteral("预付款"));
    fillHeader(*form, QStringLiteral("800.00"));
    pay(*form, 1, QStringLiteral("500")); // nothing of an advance's sheet is a settlement
    // A document number and an amount are planted in the sheet of an advance. The line count stays
    // at the two of the first payment, so the save goes by the kind and not by what the grid
    // happens to contain.
    form->Picture1()->model().SetTextArray(1, 0, QStringLiteral("D9"));
    ASSERT_TRUE(form->Save_DATA());
    EXPECT_EQ(text(QStringLiteral("SELECT [ydh] & '|' & [ckb] FROM [jxcgczb] WHERE [djlx]='J06' AND [id]=2")), QStringLiteral("预付款|800.00"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [jxcgcfb] WHERE [djlx]='J06'")), QStringLiteral("2"));
    EXPECT_EQ(form->PaymentKind(), QStringLiteral("预付款")) << "the next document keeps the kind";

    // The handler is removed from the staff table after the payment was stored. Reopening keeps
    // the code E1, which the document itself holds, while the name has to be looked up and is no
    // longer found.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [zhiyuan] WHERE [职员代码]='E1'"));
    auto advance = storedPayment(QStringLiteral("J06"), QStringLiteral("2"));
    EXPECT_TRUE(grid(*advance).isEmpty());
    EXPECT_EQ(advance->TextJe()->Text(), QStringLiteral("800.00"));
    EXPECT_EQ(advance->PaymentKind(), QStringLiteral("预付款"));
    EXPECT_EQ(fieldOf(*advance, 9), QStringLiteral("E1"));
    EXPECT_TRUE(fieldOf(*advance, 10).isEmpty()) << "a removed handler has no name";
}

TEST_F(PaymentFormTest, AClosedMonthRefusesTheSaveAndTheSheetStays)
{
    settled(QStringLiteral("J02"), QStringLiteral("D1"), 1, QStringLiteral("10000"));
    auto form = newPayment();
    ASSERT_TRUE(typeField(*form, 2, QStringLiteral("S1")));
    fillHeader(*form);
    pay(*form, 1, QStringLiteral("3000"));
    // The month is closed after the form was filled, so the refusal has to come from the save and
    // not from opening the form. The typed 30.00 must still be there, for the user to change the
    // date and try again.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [sfjz3]=True"));
    env.dialogs().expectMsgBox(QStringLiteral("^本月份已结帐，请更改月份！$"), dialogs::vbOK);
    EXPECT_FALSE(form->Save_DATA());
    EXPECT_EQ(grid(*form), QStringList{QStringLiteral("D1|2024-3-1|100.00|0.00|100.00|3000")});
    EXPECT_TRUE(form->IsNewDocument());
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx]='J06'")), QStringLiteral("0"));
}

TEST_F(PaymentFormTest, NextPastTheLastPaymentStartsANewOneOfTheSameKind)
{
    // An advance of 50.00 under id 5, so that both the amount and the kind differ from what a
    // fresh form shows.
    storedSettlement(QStringLiteral("J06"), QStringLiteral("FK5"), 5, {}, {{QStringLiteral("ydh"), QStringLiteral("预付款")},
                                                                             {QStringLiteral("ckb"), QStringLiteral("50.00")}});
    auto form = storedPayment(QStringLiteral("J06"), QStringLiteral("5"));
    ASSERT_EQ(form->TextJe()->Text(), QStringLiteral("50.00"));
    // No payment follows id 5, so the step leads to a new document with id 6. The kind carries
    // over, whereas the amount and the party are cleared and the cursor returns to the day.
    form->WhenClickNext();
    EXPECT_TRUE(form->IsNewDocument());
    EXPECT_EQ(form->DocumentId(), QStringLiteral("6"));
    EXPECT_EQ(form->TextJe()->Text(), QStringLiteral("0.00"));
    EXPECT_EQ(form->PaymentKind(), QStringLiteral("预付款"));
    EXPECT_TRUE(form->PartnerCode().isEmpty());
    EXPECT_TRUE(fieldOf(*form, 12).startsWith(QStringLiteral("CK")));
    EXPECT_EQ(form->Picture1()->model().txtIndex, 11);
}

TEST_F(PaymentFormTest, PrintingWritesOneRowPerListedDocumentOrOneForAnAdvance)
{
    settled(QStringLiteral("J02"), QStringLiteral("D1"), 1, QStringLiteral("10000"));
    settled(QStringLiteral("J02"), QStringLiteral("D2"), 2, QStringLiteral("5000"));
    settled(QStringLiteral("J02"), QStringLiteral("D3"), 3, QStringLiteral("8000"));
    const auto printed = [&](JxcPaymentForm& form) {
        QStringList rows;
        // The report reads its rows from a work table, so the query runs inside the handler, while
        // the report is open. Every column is written as name=value with Nz, since a null would
        // otherwise be indistinguishable from a column left out.
        env.dialogs().expectModal(QStringLiteral("Kv_Report"), [&](QDialog&) {
            QStringList parts;
            for (const char* col : {"sxh", "fplx", "djlx", "je", "zzse", "cgfy", "gysmc", "khmc"})
                parts << QStringLiteral("'%1=' & Nz([%1],'')").arg(QString::fromLatin1(col));
            rows = column(QStringLiteral("SELECT %1 FROM [jxcgcb_bak] ORDER BY Val([sxh])").arg(parts.join(QStringLiteral(" & '|' & "))));
            return int(QDialog::Rejected);
        });
        form.Toolbar1(15)->trigger();
        return rows;
    };
    auto form = newPayment();
    ASSERT_TRUE(typeField(*form, 2, QStringLiteral("S1")));
    fillHeader(*form);
    pay(*form, 1, QStringLiteral("3000"));
    pay(*form, 2, QStringLiteral("5000"));
    // Unlike the save, the print covers the documents that get no payment: D3 appears with an
    // empty zzse. The box's 0.00 is repeated on every row, and the party stands under gysmc
    // because this is a payment.
    EXPECT_EQ(printed(*form), (QStringList{"sxh=1|fplx=应付款|djlx=D1|je=100.00|zzse=30.00|cgfy=0.00|gysmc=甲厂|khmc=",
                                           "sxh=2|fplx=应付款|djlx=D2|je=50.00|zzse=50.00|cgfy=0.00|gysmc=甲厂|khmc=",
                                           "sxh=3|fplx=应付款|djlx=D3|je=80.00|zzse=|cgfy=0.00|gysmc=甲厂|khmc="}));
    // An advance has no listed documents but still needs something to print, so it gets a single
    // row that carries the 800.00 from the box.
    form->ChooseKind(QStringLiteral("预付款"));
    form->TextJe()->setText(QStringLiteral("800.00"));
    EXPECT_EQ(printed(*form), QStringList{QStringLiteral("sxh=1|fplx=预付款|djlx=|je=|zzse=|cgfy=800.00|gysmc=甲厂|khmc=")});

    // The menu's print leaves the method and source alone; the button checks them.
    form->Picture1()->model().SetTextRect(18, QStringLiteral("汇票"));
    env.dialogs().expectMsgBox(QStringLiteral("^付款方式错误，请重新输入！$"), dialogs::vbOK);
    form->Toolbar1(15)->trigger();
    // The same wrong method is still on the sheet, so the report opening from the menu shows that
    // this way skips the check that has just stopped the button.
    bool shown = false;
    env.dialogs().expectModal(QStringLiteral("Kv_Report"), [&](QDialog&) {
        shown = true;
        return int(QDialog::Rejected);
    });
    form->MenuEntry(QStringLiteral("打印(&P)"))->trigger();
    EXPECT_TRUE(shown);

    // For a receipt the party's name moves to khmc and gysmc is empty. The 100 cents of X1 are
    // printed as 1.00.
    settled(QStringLiteral("J12"), QStringLiteral("X1"), 1, QStringLiteral("100"), {{QStringLiteral("LSZD2"), QStringLiteral("C1")}});
    auto receipt = newPayment(QStringLiteral("J16"));
    ASSERT_TRUE(typeField(*receipt, 2, QStringLiteral("C1")));
    fillHeader(*receipt);
    pay(*receipt, 1, QStringLiteral("100"));
    EXPECT_EQ(printed(*receipt), QStringList{QStringLiteral("sxh=1|fplx=应收款|djlx=X1|je=1.00|zzse=1.00|cgfy=0.00|gysmc=|khmc=乙店")});
}

} // namespace

// ---- Typing as the keyboard delivers it

namespace {

// Here the input goes through real mouse and key events instead of calls on the sheet, so focus,
// the edit box and the lookups take part as they do for a user.
class PaymentTypingTest : public PaymentFormTest {
protected:
    static std::unique_ptr<JxcPaymentForm> openActive(const QString& type)
    {
        // The size is fixed before the window is shown, as the places to click depend on it. The
        // window must be active, because the keys are sent to whichever widget has the focus.
        auto form = newPayment(type);
        form->resize(900, 640);
        testsupport::showActive(form.get());
        return form;
    }
    static void clickField(JxcPaymentForm& form, int index)
    {
        jxcsheet::JxcSheet& sheet = *form.Picture1();
        const jxcsheet::JxcSheetModel& m = sheet.model();
        // The field's box is computed by the same layout function and from the same geometry as
        // the sheet's, so the click follows the layout of either type. It lands 4 pixels inside
        // the left edge, at half the height.
        const jxcsheet::Box f = jxcsheet::LayOutHeadBoxes(m.CredenceType(), sheet.geometryNow(), m.jxcEdition).field[size_t(index)];
        QTest::mouseClick(&sheet, Qt::LeftButton, {}, QPoint(f.left + 4, f.top + f.height() / 2));
    }
    // The focus widget is looked up for each call, so typing follows the focus when it moves from
    // the sheet's edit box to another field.
    static void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    static void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(QApplication::focusWidget(), k, modifiers); }
};

} // namespace

// The party and the handler typed by their codes and left with Enter keep the code and show the
// name, so that the save finds both; the amount box takes the figure typed after a click, and Ctrl+A
// selects it for the next.
TEST_F(PaymentTypingTest, TypedPartyHandlerAndAmountAreKeptAndSaved)
{
    for (const char* formType : {"J06", "J16"}) {
        SCOPED_TRACE(formType);
        const bool receipt = QString::fromLatin1(formType) == QLatin1String("J16");
        if (receipt)
            settled(QStringLiteral("J12"), QStringLiteral("S9"), 9, QStringLiteral("500"));
        else
            settled(QStringLiteral("J02"), QStringLiteral("D1"), 1, QStringLiteral("500"));
        auto form = openActive(QString::fromLatin1(formType));
        // The code is typed into the field that shows the name. On Enter the code moves to field 1
        // and field 2 shows the name found for it; the save needs the code, the user sees the
        // name.
        clickField(*form, 2);
        type(receipt ? QStringLiteral("C1") : QStringLiteral("S1"));
        key(Qt::Key_Return);
        EXPECT_EQ(fieldOf(*form, 1), receipt ? QStringLiteral("C1") : QStringLiteral("S1"));
        EXPECT_EQ(fieldOf(*form, 2), receipt ? QStringLiteral("乙店") : QStringLiteral("甲厂"));
        EXPECT_EQ(grid(*form).size(), 1) << "the party's open documents are listed";

        clickField(*form, 10);
        type(QStringLiteral("E1"));
        key(Qt::Key_Return);
        EXPECT_EQ(fieldOf(*form, 9), QStringLiteral("E1"));
        EXPECT_EQ(fieldOf(*form, 10), QStringLiteral("王五"));
        clickField(*form, 10);
        EXPECT_EQ(form->Picture1()->editBox()->text(), QStringLiteral("E1")) << "entered again, the field shows the code it keeps";
        key(Qt::Key_Return);
        EXPECT_EQ(fieldOf(*form, 10), QStringLiteral("王五"));

        QTest::mouseClick(form->TextJe()->field(), Qt::LeftButton);
        // The click's focus change may still be waiting in the event queue. Without handling it
        // first, the keys that follow could reach the sheet instead of the amount box.
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), form->TextJe()->field()) << form->TextJe()->field()->isEnabled();
        type(QStringLiteral("500"));
        EXPECT_EQ(form->TextJe()->Text(), QStringLiteral("500.00"));
        // With the whole 500.00 selected, the next digits replace it. The result 20.00 would not
        // come out if they were added to the old figure.
        key(Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(form->TextJe()->SelLength(), form->TextJe()->Text().size());
        type(QStringLiteral("20"));
        EXPECT_EQ(form->TextJe()->Text(), QStringLiteral("20.00"));

        jxcsheet::JxcSheetModel& m = form->Picture1()->model();
        m.SetTextRect(6, QStringLiteral("付货款"));
        m.SetTextRect(11, QStringLiteral("5"));
        m.SetTextRect(20, QStringLiteral("B"));
        m.SetTextRect(12, receipt ? QStringLiteral("SK1") : QStringLiteral("FK1"));
        pay(*form, 1, QStringLiteral("500"));
        // Any message box is let through and recorded instead of ending the test, and the recorded
        // texts must then be empty. A failure thus names the message that got in the way of the
        // save.
        env.dialogs().allowUnexpected(true);
        EXPECT_TRUE(form->Save_DATA());
        env.dialogs().allowUnexpected(false);
        EXPECT_EQ(env.dialogs().texts(), QStringList());
        // The stored row must hold the codes, not the names shown on the sheet, and the second
        // figure typed into the box: for a payment S1, E1 and 20.00.
        EXPECT_EQ(text(QStringLiteral("SELECT [%1] & '|' & [jsra] & '|' & [ckb] FROM [jxcgczb] WHERE [djlx]='%2'")
                           .arg(partyColumn(QString::fromLatin1(formType)), QString::fromLatin1(formType))),
                  (receipt ? QStringLiteral("C1") : QStringLiteral("S1")) + QStringLiteral("|E1|20.00"));
        env.dialogs().clear();
        form->Picture1()->model().CanExit = true;
    }
}
