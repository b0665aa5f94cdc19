// A stored document is written back or deleted only while it is still what the window that does it
// showed: another operator's save in between refuses the later save and delete, which write nothing,
// while the operator who saved last saves again as often as he likes.
#include "InventoryBook.h"
#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"
#include "inventory/store/Kv_Jxc.h"
#include "inventory/store/Kv_JxcSaveStock.h"
#include "inventory/store/Kv_JxcSaveTrade.h"

#include <functional>

namespace {

using inventorytest::InventoryBookTest;
using Kv_Jxc::PaymentDocument;
using Kv_Jxc::StockDocument;
using Kv_Jxc::TradeDocument;

const QString kChanged = QStringLiteral("此单据已被其他用户修改，请重新打开后再修改！");

class ChangedDocumentTest : public InventoryBookTest {
protected:
    void SetUp() override
    {
        InventoryBookTest::SetUp();
        setUpModule();
        setPeriod(2024, 3);
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [SFJHZW]=0")); // no vouchers: the documents alone
        testsupport::InsertRow(QStringLiteral("gys"), {{QStringLiteral("dm"), QStringLiteral("S1")}, {QStringLiteral("mc"), QStringLiteral("甲厂")}});
        testsupport::InsertRow(QStringLiteral("zhiyuan"), {{QStringLiteral("职员代码"), QStringLiteral("E1")},
                                                           {QStringLiteral("职员姓名"), QStringLiteral("王五")}});
        addWarehouse(QStringLiteral("01"));
        addWarehouse(QStringLiteral("02"));
        addItem(QStringLiteral("A"), QStringLiteral("F01"));
    }

    static void fillHeader(JxcSave::DocumentInput& doc, const QString& type, const QString& number, int numberField = 2)
    {
        doc.type = type;
        doc.date = QStringLiteral("2024-3-5");
        doc.preparer = QStringLiteral("张三");
        doc.fields = QStringList(21);
        doc.setField(numberField, number);
        doc.setField(6, QStringLiteral("原摘要"));
        doc.setField(9, QStringLiteral("E1"));
    }
    static TradeDocument trade(const QString& type, const QString& number)
    {
        TradeDocument doc;
        fillHeader(doc, type, number);
        doc.setField(3, QStringLiteral("S1"));
        doc.invoiceKind = QStringLiteral("普通发票");
        const QStringList cells = {QStringLiteral("货物A"), {}, {}, QStringLiteral("2"), QStringLiteral("13"), QStringLiteral("50"),
                                   QStringLiteral("56.5"), QStringLiteral("10000"), QStringLiteral("0"), QStringLiteral("0"),
                                   QStringLiteral("10000"), QStringLiteral("A")};
        for (int c = 0; c < cells.size(); ++c)
            doc.grid.set(1, c, cells[c]);
        return doc;
    }
    static PaymentDocument advance()
    {
        PaymentDocument doc;
        fillHeader(doc, QStringLiteral("J06"), QStringLiteral("FK01"), 12);
        doc.setField(1, QStringLiteral("S1"));
        doc.kind = QStringLiteral("预付款");
        doc.amountPaid = QStringLiteral("80");
        return doc;
    }
    // A stock document out of warehouse 01 (into 02 for a transfer) with one line of 4 × A at 25.
    static StockDocument stock(const QString& type, const QString& number)
    {
        StockDocument doc;
        fillHeader(doc, type, number);
        doc.setField(3, QStringLiteral("01"));
        if (type == QLatin1String("J24"))
            doc.setField(7, QStringLiteral("02"));
        const QStringList cells = {QStringLiteral("货物A"), {}, {}, QStringLiteral("4"), QStringLiteral("25"), QStringLiteral("10000"),
                                   {}, QStringLiteral("A")};
        for (int c = 0; c < cells.size(); ++c)
            doc.grid.set(1, c, cells[c]);
        return doc;
    }

    static QString summaryOf(const QString& type, const QString& number)
    {
        return text(QStringLiteral("SELECT [zy] FROM [jxcgczb] WHERE [djlx]='%1' AND [dh]='%2'").arg(type, number));
    }
    static QString documentsOf(const QString& type)
    {
        return text(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx]='%1'").arg(type));
    }

    // Two windows show the stored document; A saves a change; B's save and the list's delete, both of
    // what was shown before A's save, are refused and write nothing; A saves again; the delete of the
    // document as it now stands goes through.
    template <typename Doc>
    static void race(Doc fresh, int (*save)(Doc&), int numberField = 2)
    {
        const QString type = fresh.type;
        const QString number = fresh.field(numberField);
        ASSERT_EQ(save(fresh), JxcSave::kSaved);
        EXPECT_EQ(fresh.loaded, Kv_Jxc::DocumentDigestById(type, fresh.id)) << "the save hands back what it stored";

        Doc a = fresh;
        a.isNew = false;
        Doc b = a;
        b.loaded = Kv_Jxc::DocumentDigestById(type, a.id);
        const QByteArray listed = Kv_Jxc::DocumentDigestByNumber(type, number);

        a.setField(6, QStringLiteral("A改"));
        ASSERT_EQ(save(a), JxcSave::kSaved);
        const QByteArray afterA = Kv_Jxc::DocumentDigestById(type, a.id);

        b.setField(6, QStringLiteral("B改"));
        EXPECT_EQ(save(b), JxcSave::kDocumentChanged);
        EXPECT_EQ(JxcSave::ResultMessage(JxcSave::kDocumentChanged, JxcSave::Form::Trade, b.grid, {}), kChanged);
        EXPECT_EQ(Kv_Jxc::DeleteDocument(type, {}, {}, {}, number, listed), Kv_Jxc::kDocumentChanged);
        EXPECT_EQ(summaryOf(type, number), QStringLiteral("A改"));
        EXPECT_EQ(Kv_Jxc::DocumentDigestById(type, a.id), afterA) << "neither wrote a row";

        a.setField(6, QStringLiteral("A再改"));
        ASSERT_EQ(save(a), JxcSave::kSaved) << "the operator who saved last saves again";
        EXPECT_EQ(summaryOf(type, number), QStringLiteral("A再改"));
        EXPECT_EQ(Kv_Jxc::DeleteDocument(type, {}, {}, {}, number, Kv_Jxc::DocumentDigestByNumber(type, number)), 0);
        EXPECT_EQ(documentsOf(type), QStringLiteral("0"));
    }
};

TEST_F(ChangedDocumentTest, ASaveAndADeleteOfWhatAnotherOperatorChangedSinceAreRefusedInEveryFamily)
{
    struct Case {
        const char* kind;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"order", [] { race<TradeDocument>(trade(QStringLiteral("J01"), QStringLiteral("DD01")), Kv_Jxc::SaveOrder); }},
        {"purchase", [] { race<TradeDocument>(trade(QStringLiteral("J02"), QStringLiteral("CG01")), Kv_Jxc::SaveInvoice); }},
        {"advance payment", [] { race<PaymentDocument>(advance(), Kv_Jxc::SavePayment, 12); }},
        {"requisition", [] { race<StockDocument>(stock(QStringLiteral("J21"), QStringLiteral("LL01")), Kv_Jxc::SaveRequisition); }},
        {"transfer", [] { race<StockDocument>(stock(QStringLiteral("J24"), QStringLiteral("DB01")), Kv_Jxc::SaveTransfer); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        c.run();
    }
}

// Ids are kept dense: deleting an earlier document gives the shown one's id to the next, and a save
// under the old id would write over a document its window never showed.
TEST_F(ChangedDocumentTest, ASaveUnderAnIdThatADeleteGaveToAnotherDocumentIsRefused)
{
    StockDocument first = stock(QStringLiteral("J21"), QStringLiteral("LL01"));
    StockDocument second = stock(QStringLiteral("J21"), QStringLiteral("LL02"));
    ASSERT_EQ(Kv_Jxc::SaveRequisition(first), JxcSave::kSaved);
    ASSERT_EQ(Kv_Jxc::SaveRequisition(second), JxcSave::kSaved);
    StockDocument shown = second; // id 2, as its window loaded it
    shown.isNew = false;

    ASSERT_EQ(Kv_Jxc::DeleteDocument(QStringLiteral("J21"), {}, {}, {}, QStringLiteral("LL01")), 0);
    StockDocument third = stock(QStringLiteral("J21"), QStringLiteral("LL03"));
    ASSERT_EQ(Kv_Jxc::SaveRequisition(third), JxcSave::kSaved);
    ASSERT_EQ(third.id, QStringLiteral("2"));

    shown.setField(6, QStringLiteral("改"));
    EXPECT_EQ(Kv_Jxc::SaveRequisition(shown), JxcSave::kDocumentChanged);
    EXPECT_EQ(column(QStringLiteral("SELECT [dh] & '/' & [id] & '/' & [zy] FROM [jxcgczb] WHERE [djlx]='J21' ORDER BY [id]")),
              (QStringList{QStringLiteral("LL02/1/原摘要"), QStringLiteral("LL03/2/原摘要")}));
}

// The document list takes the digests of a month's documents in one read; each must be the one its
// delete compares, a document without lines and one with several among them.
TEST_F(ChangedDocumentTest, TheDigestsOfAListedMonthAreThoseOfEachDocument)
{
    StockDocument one = stock(QStringLiteral("J21"), QStringLiteral("LL02"));
    StockDocument two = stock(QStringLiteral("J21"), QStringLiteral("LL01"));
    two.grid.set(2, 0, QStringLiteral("货物A"));
    two.grid.set(2, 3, QStringLiteral("1"));
    two.grid.set(2, 7, QStringLiteral("A"));
    StockDocument empty = stock(QStringLiteral("J21"), QStringLiteral("LL03"));
    empty.grid = {};
    for (StockDocument* d : {&one, &two, &empty})
        ASSERT_EQ(Kv_Jxc::SaveRequisition(*d), JxcSave::kSaved);

    const auto digests = Kv_Jxc::DocumentDigestsByNumber(QStringLiteral("J21"), QStringLiteral("[djlx]='J21'"));
    ASSERT_EQ(digests.size(), 3);
    for (const char* number : {"LL01", "LL02", "LL03"})
        EXPECT_EQ(digests.value(QString::fromLatin1(number)), Kv_Jxc::DocumentDigestByNumber(QStringLiteral("J21"), QString::fromLatin1(number)))
            << number;
    EXPECT_NE(digests.value(QStringLiteral("LL01")), digests.value(QStringLiteral("LL02")));
}

// A document's digest is of its header and then its lines in line order (sxh, then table order),
// however the lines lie in the table: lines rewritten out of order, two of one line number, or a line
// number that is no whole number digest as the ordered read does.
TEST_F(ChangedDocumentTest, ADigestReadsTheLinesInLineOrderWhateverOrderTheyAreStoredIn)
{
    StockDocument doc = stock(QStringLiteral("J21"), QStringLiteral("LL01"));
    for (int row = 2; row <= 4; ++row) {
        doc.grid.set(row, 0, QStringLiteral("货物A"));
        doc.grid.set(row, 3, QString::number(row));
        doc.grid.set(row, 7, QStringLiteral("A"));
    }
    ASSERT_EQ(Kv_Jxc::SaveRequisition(doc), JxcSave::kSaved);
    // what a read of the stored rows in line order digests
    const auto ordered = [] {
        loadedrecord::RowDigest digest;
        for (const QString& select : {QStringLiteral("SELECT h.* FROM [jxcgczb] AS h WHERE h.[djlx]='J21' AND h.[dh]='LL01'"),
                                      QStringLiteral("SELECT l.* FROM [jxcgcfb] AS l WHERE l.[djlx]='J21' AND l.[dh]='LL01' ORDER BY l.[sxh], l.rowid")}) {
            auto rs = mdlDAO::OpenRecordset(select, jet::dbOpenForwardOnly);
            for (; !rs->eof(); rs->moveNext())
                digest.addRow(*rs);
            rs->close();
        }
        return digest.result();
    };
    EXPECT_EQ(Kv_Jxc::DocumentDigestByNumber(QStringLiteral("J21"), QStringLiteral("LL01")), ordered()) << "as saved";
    // the lines numbered last to first, so that the table holds them against line order
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgcfb] SET [sxh]=5-[sxh] WHERE [djlx]='J21' AND [dh]='LL01'"));
    const QByteArray reversed = Kv_Jxc::DocumentDigestByNumber(QStringLiteral("J21"), QStringLiteral("LL01"));
    EXPECT_EQ(reversed, ordered()) << "stored last to first";
    EXPECT_EQ(Kv_Jxc::DocumentDigestById(QStringLiteral("J21"), doc.id), reversed);
    const struct {
        const char* change;
        QString sql;
    } changes[] = {
        {"two lines of one number", QStringLiteral("UPDATE [jxcgcfb] SET [sxh]=2 WHERE [djlx]='J21' AND [sxh]=3")},
        {"a line without a number", QStringLiteral("UPDATE [jxcgcfb] SET [sxh]=Null WHERE [djlx]='J21' AND [sxh]=4")},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        mdlDAO::ExecuteSql(c.sql);
        EXPECT_EQ(Kv_Jxc::DocumentDigestByNumber(QStringLiteral("J21"), QStringLiteral("LL01")), ordered());
        EXPECT_NE(Kv_Jxc::DocumentDigestByNumber(QStringLiteral("J21"), QStringLiteral("LL01")), reversed) << "a change shows";
    }
}

// A save that is handed no digest (a document not loaded by a window) is checked as before, and a
// document deleted meanwhile keeps its own answer.
TEST_F(ChangedDocumentTest, WithoutADigestOrWithTheDocumentGoneTheSaveKeepsItsFormerRules)
{
    TradeDocument order = trade(QStringLiteral("J01"), QStringLiteral("DD01"));
    ASSERT_EQ(Kv_Jxc::SaveOrder(order), JxcSave::kSaved);
    TradeDocument unloaded = order;
    unloaded.isNew = false;
    unloaded.loaded.clear();
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgcfb] SET [sl]='3' WHERE [djlx]='J01'"));
    EXPECT_EQ(Kv_Jxc::SaveOrder(unloaded), JxcSave::kSaved);

    TradeDocument shown = unloaded;
    ASSERT_EQ(Kv_Jxc::DeleteDocument(QStringLiteral("J01"), {}, {}, {}, QStringLiteral("DD01")), 0);
    EXPECT_EQ(Kv_Jxc::SaveOrder(shown), JxcSave::kDocumentGone);
    EXPECT_EQ(documentsOf(QStringLiteral("J01")), QStringLiteral("0"));
}

} // namespace
