// The inventory year change on a real book: what the closed year drew and paid is folded into the
// documents that stay, finished, voided and stock documents go, and the survivors start again at id 1.
#include "inventory/store/KvJxc.h"
#include "inventory/store/Kv_Jxc.h"

#include "InventoryBook.h"

namespace {

using inventorytest::InventoryBookTest;

// Sets the book to January 2025 while the documents are dated 2024 by default, so a carry-over
// looks back on a closed year. The static helpers write headers and lines directly and read back
// what KvJxc::CarryOverOpenDocuments left of them.
class YearChangeTest : public InventoryBookTest {
protected:
    void SetUp() override
    {
        InventoryBookTest::SetUp();
        setUpModule();
        setPeriod(2025, 1);
    }
    // Writes one header. The entries of extra are inserted last and replace a default of the same
    // name, which is how a test sets another date.
    static void document(const QString& type, const QString& number, qint64 id, const QVariantMap& extra = {})
    {
        QVariantMap row{{QStringLiteral("dh"), number}, {QStringLiteral("djlx"), type}, {QStringLiteral("id"), id},
                        {QStringLiteral("fsrq"), QStringLiteral("2024-6-1")}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            row.insert(it.key(), it.value());
        testsupport::InsertRow(QStringLiteral("jxcgczb"), row);
    }
    // Writes one line, tied to its header by number and type together. Nothing checks that the
    // header exists, and extra can add or replace columns as in document.
    static void line(const QString& type, const QString& number, const QString& goods, const QString& quantity,
                     const QVariantMap& extra = {})
    {
        QVariantMap row{{QStringLiteral("dh"), number}, {QStringLiteral("djlx"), type}, {QStringLiteral("hwdm"), goods},
                        {QStringLiteral("sl"), quantity}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            row.insert(it.key(), it.value());
        testsupport::InsertRow(QStringLiteral("jxcgcfb"), row);
    }
    // A drawing document of the source with one line of the goods.
    static void drawn(const QString& type, const QString& number, const QString& source, const QString& goods,
                      const QString& quantity, const QVariantMap& extra = {})
    {
        QVariantMap header = extra;
        // Inserted after the copy of extra, so the source argument wins over any ydh in it. The
        // extra values reach the header only, not the line.
        header.insert(QStringLiteral("ydh"), source);
        document(type, number, 1, header);
        line(type, number, goods, quantity);
    }
    // A payment names the document it settles in yddh of its line, not in ydh of its header as a
    // drawing document does. The amount is in zzse; the goods stay empty and the quantity is 0.
    static void payment(const QString& type, const QString& number, const QString& settled, const QString& amount)
    {
        document(type, number, 1);
        line(type, number, QString(), QStringLiteral("0"), {{QStringLiteral("yddh"), settled}, {QStringLiteral("zzse"), amount}});
    }
    // Returns number and id together in id order, so one comparison such as CD2:1 shows both who
    // survived and how it was renumbered.
    static QStringList headers(const QString& type)
    {
        return column(QStringLiteral("SELECT [dh] & ':' & [id] FROM [jxcgczb] WHERE [djlx]=%1 ORDER BY [id]")
                          .arg(mdlDAO::QuoteSql(type)));
    }
    static QStringList oldQuantities(const QString& type, const QString& number)
    {
        return column(QStringLiteral("SELECT [oldsl] FROM [jxcgcfb] WHERE [djlx]=%1 AND [dh]=%2 ORDER BY Val([sxh])")
                          .arg(mdlDAO::QuoteSql(type), mdlDAO::QuoteSql(number)));
    }
    // Reads one header column as text. A missing row comes back as <null>, which the tests use to
    // see that a document has gone.
    static QString header(const QString& type, const QString& number, const QString& column)
    {
        return text(QStringLiteral("SELECT [%1] FROM [jxcgczb] WHERE [djlx]=%2 AND [dh]=%3")
                        .arg(column, mdlDAO::QuoteSql(type), mdlDAO::QuoteSql(number)));
    }
    static int lineCount(const QString& type, const QString& number)
    {
        return scalar(QStringLiteral("SELECT Count(*) FROM [jxcgcfb] WHERE [djlx]=%1 AND [dh]=%2")
                          .arg(mdlDAO::QuoteSql(type), mdlDAO::QuoteSql(number)))
            .toInt();
    }
    // Reads a stored counter as text, with the key in f1 and the value in f2.
    static QString counter(const QString& key)
    {
        return text(QStringLiteral("SELECT [f2] FROM [kvjxc] WHERE [f1]=") + mdlDAO::QuoteSql(key));
    }
};

// CD1 is drawn in full, 10 of 10, and goes with its line. CD2 has one open line, so the whole
// order stays, including the line of 002 that is already finished.
TEST_F(YearChangeTest, OrdersFullyDrawnGoAndPartlyDrawnStayWithTheDrawnQuantity)
{
    document(QStringLiteral("J01"), QStringLiteral("CD1"), 1);
    line(QStringLiteral("J01"), QStringLiteral("CD1"), QStringLiteral("001"), QStringLiteral("10"));
    document(QStringLiteral("J01"), QStringLiteral("CD2"), 2);
    // 2 of the 10 count as drawn before this year. The carry-over has to add to this figure, not
    // replace it.
    line(QStringLiteral("J01"), QStringLiteral("CD2"), QStringLiteral("001"), QStringLiteral("10"), {{QStringLiteral("oldsl"), QStringLiteral("2")}});
    line(QStringLiteral("J01"), QStringLiteral("CD2"), QStringLiteral("002"), QStringLiteral("4"));
    // Purchase documents that leave this year (fully received and paid).
    drawn(QStringLiteral("J02"), QStringLiteral("CG1"), QStringLiteral("CD1"), QStringLiteral("001"), QStringLiteral("10"));
    drawn(QStringLiteral("J02"), QStringLiteral("CG2"), QStringLiteral("CD2"), QStringLiteral("001"), QStringLiteral("3.5"));
    drawn(QStringLiteral("J02"), QStringLiteral("CG3"), QStringLiteral("CD2"), QStringLiteral("002"), QStringLiteral("4"));
    // Without these receipts the purchases would still be open and would stay, and what they drew
    // would not be folded into the orders.
    drawn(QStringLiteral("J03"), QStringLiteral("CR1"), QStringLiteral("CG1"), QStringLiteral("001"), QStringLiteral("10"));
    drawn(QStringLiteral("J03"), QStringLiteral("CR2"), QStringLiteral("CG2"), QStringLiteral("001"), QStringLiteral("3.5"));
    drawn(QStringLiteral("J03"), QStringLiteral("CR3"), QStringLiteral("CG3"), QStringLiteral("002"), QStringLiteral("4"));

    KvJxc::CarryOverOpenDocuments();

    // CD2 had id 2 and moves up to 1, because CD1 is gone.
    EXPECT_EQ(headers(QStringLiteral("J01")), QStringList{QStringLiteral("CD2:1")});
    EXPECT_EQ(lineCount(QStringLiteral("J01"), QStringLiteral("CD1")), 0);
    EXPECT_EQ(oldQuantities(QStringLiteral("J01"), QStringLiteral("CD2")), QStringList({QStringLiteral("5.5"), QStringLiteral("4")}));
    EXPECT_EQ(header(QStringLiteral("J01"), QStringLiteral("CD2"), QStringLiteral("hx")), QStringLiteral("False"));
    EXPECT_TRUE(headers(QStringLiteral("J02")).isEmpty());
}

// The order has two lines of the same goods, 10 and 5, and 12 were drawn. The first line is filled
// with 10 and the second takes the remaining 2. Adding the total to each line would give 12 twice
// and make the order look finished.
TEST_F(YearChangeTest, DrawnQuantitiesAreSharedOverTheLinesOfAGoodsNotAddedToEach)
{
    document(QStringLiteral("J01"), QStringLiteral("CD1"), 1);
    line(QStringLiteral("J01"), QStringLiteral("CD1"), QStringLiteral("001"), QStringLiteral("10"), {{QStringLiteral("sxh"), 1}});
    line(QStringLiteral("J01"), QStringLiteral("CD1"), QStringLiteral("001"), QStringLiteral("5"), {{QStringLiteral("sxh"), 2}});
    // A voided purchase leaves the book, so what it drew is folded into the order.
    drawn(QStringLiteral("J02"), QStringLiteral("CG1"), QStringLiteral("CD1"), QStringLiteral("001"), QStringLiteral("12"),
          {{QStringLiteral("ddzz"), true}});

    KvJxc::CarryOverOpenDocuments();

    EXPECT_EQ(oldQuantities(QStringLiteral("J01"), QStringLiteral("CD1")), QStringList({QStringLiteral("10"), QStringLiteral("2")}));
    // Only 12 of 15 are drawn, so the order stays open.
    EXPECT_EQ(headers(QStringLiteral("J01")), QStringList{QStringLiteral("CD1:1")});
}

// Runs two carry-overs in a row to show that a quantity is counted once: through the purchase
// while that is in the book, and through oldsl after it has left.
TEST_F(YearChangeTest, APurchaseThatStaysIsFoldedIntoItsOrderOnlyInTheYearItLeaves)
{
    document(QStringLiteral("J01"), QStringLiteral("CD1"), 1);
    line(QStringLiteral("J01"), QStringLiteral("CD1"), QStringLiteral("001"), QStringLiteral("10"));
    // Not yet received: it stays, and keeps counting as drawn from the order while it is in the book.
    drawn(QStringLiteral("J02"), QStringLiteral("CG1"), QStringLiteral("CD1"), QStringLiteral("001"), QStringLiteral("6"));

    KvJxc::CarryOverOpenDocuments();
    // The purchase still counts its own 6. Folding them in now as well would make 12 drawn of 10,
    // and the order would wrongly pass as fully drawn.
    EXPECT_EQ(oldQuantities(QStringLiteral("J01"), QStringLiteral("CD1")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(headers(QStringLiteral("J02")), QStringList{QStringLiteral("CG1:1")});
    EXPECT_FALSE(KvJxc::IsFullyDrawn(QStringLiteral("J01"), QStringLiteral("J02"), QStringLiteral("1")));

    // With the goods received, the purchase is finished and leaves at the second carry-over.
    drawn(QStringLiteral("J03"), QStringLiteral("CR1"), QStringLiteral("CG1"), QStringLiteral("001"), QStringLiteral("6"));
    KvJxc::CarryOverOpenDocuments();
    // Now the 6 move into oldsl. The other 4 are still open, which keeps the order in the book.
    EXPECT_EQ(oldQuantities(QStringLiteral("J01"), QStringLiteral("CD1")), QStringList{QStringLiteral("6")});
    EXPECT_TRUE(headers(QStringLiteral("J02")).isEmpty());
    EXPECT_EQ(headers(QStringLiteral("J01")), QStringList{QStringLiteral("CD1:1")});
}

// A purchase leaves when it is voided, or when it is both received in full and paid in full. The
// total is in cents while the payments are in whole units, so 10000.00 has to be matched by
// 100.00. CG2 gets there with 40.00 from earlier plus 60.00 now, and CG3 stays because a single
// cent is missing.
TEST_F(YearChangeTest, PurchaseDocumentsStayUntilReceivedAndPaidToTheCent)
{
    struct Case {
        const char* number;
        const char* total; // zhj, cents
        const char* earlier; // wfje
        const char* paidNow; // J06 line, empty for none
        bool received;
        bool voided;
        bool stays;
        // Earlier and new payments added up. It is compared only for documents that stay, so the
        // others leave it empty.
        const char* wfjeAfter;
    };
    const Case cases[] = {
        {"CG1", "10000.00", "0", "60.00", true, false, true, "60.00"},
        {"CG2", "10000.00", "40.00", "60.00", true, false, false, ""},
        {"CG3", "10000.00", "0", "99.99", true, false, true, "99.99"},
        {"CG4", "10000.00", "0", "100.00", false, false, true, "100.00"},
        {"CG5", "10000.00", "0", "", true, true, false, ""},
        {"CG6", "0", "0", "", true, false, false, ""},
    };
    int id = 0;
    for (const Case& c : cases) {
        const QString number = QString::fromLatin1(c.number);
        document(QStringLiteral("J02"), number, ++id,
                 {{QStringLiteral("zhj"), QString::fromLatin1(c.total)}, {QStringLiteral("wfje"), QString::fromLatin1(c.earlier)},
                  {QStringLiteral("ddzz"), c.voided}});
        line(QStringLiteral("J02"), number, QStringLiteral("001"), QStringLiteral("2"));
        // The receipt takes the whole quantity of 2, so a case is either received in full or not
        // at all.
        if (c.received)
            drawn(QStringLiteral("J03"), QStringLiteral("R") + number, number, QStringLiteral("001"), QStringLiteral("2"));
        // Tests the first character: an empty text means that no payment is written, which is not
        // the same as a payment of zero.
        if (*c.paidNow)
            payment(QStringLiteral("J06"), QStringLiteral("K") + number, number, QString::fromLatin1(c.paidNow));
    }

    KvJxc::CarryOverOpenDocuments();

    for (const Case& c : cases) {
        const QString number = QString::fromLatin1(c.number);
        SCOPED_TRACE(c.number);
        EXPECT_EQ(header(QStringLiteral("J02"), number, QStringLiteral("dh")) != QStringLiteral("<null>"), c.stays);
        EXPECT_EQ(lineCount(QStringLiteral("J02"), number), c.stays ? 1 : 0);
        if (c.stays) {
            EXPECT_EQ(header(QStringLiteral("J02"), number, QStringLiteral("wfje")), QString::fromLatin1(c.wfjeAfter));
        }
    }
    // hx follows the goods and not the money: CG1 is received but partly unpaid and has True, CG4
    // is paid but not received and has False.
    EXPECT_EQ(header(QStringLiteral("J02"), QStringLiteral("CG1"), QStringLiteral("hx")), QStringLiteral("True"));
    EXPECT_EQ(header(QStringLiteral("J02"), QStringLiteral("CG4"), QStringLiteral("hx")), QStringLiteral("False"));
}

// Returns that leave hand what they returned on to the lines of their source (a goods' lines in line
// order), as the return check counted it: voided ones too. A return that stays counts for itself, and
// what its goods notes took of it is folded into its oldsl like any source's.
TEST_F(YearChangeTest, WhatLeavingReturnsReturnedStaysOnTheirSourceAndAStayingReturnKeepsItsNotesShare)
{
    struct Case {
        const char* source;
        const char* returned;
        const char* note;
    };
    // Both document families go through the same numbers, so a type handled in only one of them
    // shows up under its trace.
    for (const Case& c : {Case{"J02", "J04", "J05"}, Case{"J12", "J14", "J15"}}) {
        const QString source = QString::fromLatin1(c.source), returned = QString::fromLatin1(c.returned), note = QString::fromLatin1(c.note);
        SCOPED_TRACE(c.returned);
        // Unpaid, so it stays although its goods are all in.
        document(source, QStringLiteral("CG1"), 1, {{QStringLiteral("zhj"), QStringLiteral("100000")}});
        line(source, QStringLiteral("CG1"), QStringLiteral("G1"), QStringLiteral("4"), {{QStringLiteral("sxh"), 1}});
        line(source, QStringLiteral("CG1"), QStringLiteral("G2"), QStringLiteral("3"), {{QStringLiteral("sxh"), 2}});
        line(source, QStringLiteral("CG1"), QStringLiteral("G1"), QStringLiteral("6"), {{QStringLiteral("sxh"), 3},
                                                                                    {QStringLiteral("oldthsl"), QStringLiteral("1")}});
        drawn(source == QLatin1String("J02") ? QStringLiteral("J03") : QStringLiteral("J13"), QStringLiteral("CR1"), QStringLiteral("CG1"),
              QStringLiteral("G1"), QStringLiteral("10"));
        // This return is taken in full by its note and leaves. Its 5 go to the two G1 lines in
        // order: 4 fill the first line, and 1 joins the 1 already in oldthsl of the third, which
        // makes 2.
        drawn(returned, QStringLiteral("CT1"), QStringLiteral("CG1"), QStringLiteral("G1"), QStringLiteral("5"));
        drawn(note, QStringLiteral("CC1"), QStringLiteral("CT1"), QStringLiteral("G1"), QStringLiteral("5"));
        // Voided and without a note, this return leaves too, and its 2 still count on the G2 line.
        drawn(returned, QStringLiteral("CT2"), QStringLiteral("CG1"), QStringLiteral("G2"), QStringLiteral("2"), {{QStringLiteral("ddzz"), true}});
        // Its note takes only 2 of 3, so this return stays, and its 3 are not written into
        // oldthsl.
        drawn(returned, QStringLiteral("CT3"), QStringLiteral("CG1"), QStringLiteral("G1"), QStringLiteral("3"));
        drawn(note, QStringLiteral("CC3"), QStringLiteral("CT3"), QStringLiteral("G1"), QStringLiteral("2"));

        KvJxc::CarryOverOpenDocuments();

        EXPECT_EQ(headers(returned), QStringList{QStringLiteral("CT3:1")});
        EXPECT_EQ(column(QStringLiteral("SELECT [oldthsl] FROM [jxcgcfb] WHERE [djlx]=%1 AND [dh]='CG1' ORDER BY Val([sxh])")
                             .arg(mdlDAO::QuoteSql(source))),
                  QStringList({QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("2")}));
        // Adds the staying return to the stored figures. The first G1 line is full with 4, so the
        // 3 of CT3 land on the third line: 2 + 3 = 5.
        std::vector<KvJxc::OpenLines::SourceLine> taken = KvJxc::ReturnedOfSource(source, returned, QStringLiteral("CG1"), {});
        QStringList takenTexts;
        for (const auto& l : taken)
            takenTexts << KvJxc::OpenLines::quantityText(l.taken());
        EXPECT_EQ(takenTexts, QStringList({QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("5")})) << "1 + 5 + 3 of G1, 2 of G2";
        EXPECT_EQ(oldQuantities(returned, QStringLiteral("CT3")), QStringList{QStringLiteral("2")});
        // The note CC3 has left the book, so the open quantity can come only from oldsl: 3 - 2 =
        // 1.
        EXPECT_FALSE(KvJxc::UpdateOpenQuantities(returned, note, QStringLiteral("CT3"), {}));
        EXPECT_EQ(column(QStringLiteral("SELECT [ydhsl] FROM [jxcgcfb] WHERE [djlx]=%1 AND [dh]='CT3'").arg(mdlDAO::QuoteSql(returned))),
                  QStringList{QStringLiteral("1")}) << "what its notes took in the closed year is not offered again";
        // The second pass uses the same document numbers, so the first has to be cleared away. In
        // the pattern # stands for one digit, which spares the settings rows in the same table.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb] WHERE [djlx] LIKE 'J##'"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgcfb]"));
    }
}

// Each type gets one document with a line and one without, because a deletion that found documents
// through their lines would leave the second behind.
TEST_F(YearChangeTest, StockDocumentsPaymentsAndCarryForwardRowsGoWithOrWithoutLines)
{
    for (const char* type : {"J00", "J03", "J05", "J06", "J13", "J15", "J16", "J17", "J21", "J22", "J23", "J24", "J25", "J26",
                             "J27", "J28", "J29"}) {
        document(QString::fromLatin1(type), QStringLiteral("D1"), 1);
        line(QString::fromLatin1(type), QStringLiteral("D1"), QStringLiteral("001"), QStringLiteral("1"));
        document(QString::fromLatin1(type), QStringLiteral("D2"), 2); // no lines
    }
    // These two kinds are stored under Chinese type names, hence fromUtf8 here where the J types
    // use fromLatin1.
    for (const char* kind : {"结转存货成本", "进销存销售成品"})
        document(QString::fromUtf8(kind), QStringLiteral("kv"), 0, {{QStringLiteral("fsrq"), QStringLiteral("2024-12-31")}});
    // A voided order without lines goes too; the settings rows stay.
    document(QStringLiteral("J11"), QStringLiteral("XD1"), 1, {{QStringLiteral("ddzz"), true}});
    // Takes off the 37 rows inserted above: 17 types with two documents each, the two
    // carry-forward rows and the voided order. What is left is the number of rows the book already
    // had, and it must be unchanged afterwards.
    const int systemRows = scalar(QStringLiteral("SELECT Count(*) FROM [jxcgczb]")).toInt() - 17 * 2 - 2 - 1;

    KvJxc::CarryOverOpenDocuments();

    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM [jxcgczb]")).toInt(), systemRows);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM [jxcgcfb]")).toInt(), 0);
}

TEST_F(YearChangeTest, SurvivorsAreRenumberedFromOneAndTheCountersRestart)
{
    // Inserted out of order on purpose: the new ids follow the old ones, 4, 9 and 12, not the
    // order of insertion. Sorted as text, CG12 would come first.
    for (int id : {12, 4, 9}) {
        const QString number = QStringLiteral("CG%1").arg(id);
        // An open total and no receipt keep all three purchases in the book.
        document(QStringLiteral("J02"), number, id, {{QStringLiteral("zhj"), QStringLiteral("500.00")}});
        line(QStringLiteral("J02"), number, QStringLiteral("001"), QStringLiteral("1"));
    }
    document(QStringLiteral("J21"), QStringLiteral("LL7"), 7, {{QStringLiteral("smallid"), 30}, {QStringLiteral("LSZD3"), QStringLiteral("41")}});
    // All counters start at 40, well above any id used here, so a counter that was not reset is
    // noticed.
    for (const char* key : {"J01", "J02", "J03", "J06", "J12", "J17", "J21", "J29", "smallid", "进销存业务流"})
        Kv_Jxc::SetCounter(QString::fromUtf8(key), 40);

    KvJxc::CarryOverOpenDocuments();

    EXPECT_EQ(headers(QStringLiteral("J02")),
              QStringList({QStringLiteral("CG4:1"), QStringLiteral("CG9:2"), QStringLiteral("CG12:3")}));
    // Three purchases survive, so their counter stands at the last id given out. A type with no
    // survivors goes back to 0, as J21 does after LL7 has left.
    EXPECT_EQ(counter(QStringLiteral("J02")), QStringLiteral("3"));
    for (const char* key : {"J01", "J03", "J06", "J12", "J17", "J21", "J29", "smallid", "进销存业务流"})
        EXPECT_EQ(counter(QString::fromUtf8(key)), QStringLiteral("0")) << key;
}

} // namespace
