// The document store's shared routines on a real book: counters, numbering, the checks and look-ups
// of typed codes and dates, and the edit and delete guards.
#include "inventory/store/KvJxc.h"
#include "inventory/store/Kv_Jxc.h"

#include "InventoryBook.h"
#include "core/mdlGlobal.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "support/ScriptedDialogs.h"

#include <QDialog>

namespace {

using inventorytest::InventoryBookTest;

// Rows go straight into the header table jxcgczb and the line table jxcgcfb, past the store's own
// save path, so a case can set up states such as zero or repeated ids. The store is then called,
// and its effect is read back with plain SQL.
class DocumentStoreTest : public InventoryBookTest {
protected:
    void SetUp() override
    {
        InventoryBookTest::SetUp();
        setUpModule();
        // This string is global to the process and CanEditDocument refuses with kReportShown while
        // it is set, so it is cleared before and after each case. A value left over would make
        // edit guard cases fail by their order.
        mdlGlobal::gstrJxcReportKind.clear();
    }
    void TearDown() override
    {
        mdlGlobal::gstrJxcReportKind.clear();
        // Releasing the fixed clock here covers NumberingTest too, which pins it in SetUp and has
        // no TearDown of its own.
        app::setFixedNow(std::nullopt);
        InventoryBookTest::TearDown();
    }
    // Stores one header. Entries of extra replace the defaults because QVariantMap::insert
    // overwrites an existing key, so passing fsrq 2023-3-1 moves a document out of the book year.
    static void document(const QString& type, const QString& number, qint64 id, const QVariantMap& extra = {})
    {
        // The default date lies in March 2024, the month in which the module starts, so the guards
        // take a plain document as one of the current book year.
        QVariantMap row{{QStringLiteral("dh"), number}, {QStringLiteral("djlx"), type}, {QStringLiteral("id"), id},
                        {QStringLiteral("fsrq"), QStringLiteral("2024-3-1")}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            row.insert(it.key(), it.value());
        testsupport::InsertRow(QStringLiteral("jxcgczb"), row);
    }
    // Stores one detail line. A line belongs to its header through the pair djlx and dh, not
    // through the id, so both must match what was given to document().
    static void line(const QString& type, const QString& number, const QVariantMap& extra)
    {
        QVariantMap row{{QStringLiteral("dh"), number}, {QStringLiteral("djlx"), type}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            row.insert(it.key(), it.value());
        testsupport::InsertRow(QStringLiteral("jxcgcfb"), row);
    }
    // Reads the stored value itself, which is the last number used. GetNextCounter returns one
    // more, so the two differ by one for the same key.
    static QString counter(const QString& key)
    {
        return text(QStringLiteral("SELECT [f2] FROM [kvjxc] WHERE [f1]=") + mdlDAO::QuoteSql(key));
    }
    // The table kvjxc holds more than counters: the rows under 摘要 keep remembered summaries. Those
    // and the 收付款 rows are spared, and the counters go.
    static void dropCounters() { mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [kvjxc] WHERE [f1]<>'摘要' AND [f1]<>'收付款'")); }
    // A balanced voucher of March under the word 记.
    static void voucher(int number, const QVariantMap& extra = {})
    {
        // The first line takes its debit from the defaults of addVoucherLine, and the second
        // blanks the debit and sets 100.00 as credit. Both get extra, so marks such as fchecker or
        // fposted stand on the whole voucher. The amounts are inserted after extra is copied and
        // therefore win over it.
        addVoucherLine(QStringLiteral("1001"), number, extra);
        QVariantMap credit = extra;
        credit.insert(QStringLiteral("fdebit"), QString());
        credit.insert(QStringLiteral("fcredit"), QStringLiteral("100.00"));
        addVoucherLine(QStringLiteral("1001"), number, credit);
    }
    // The fmodule value marks a voucher as the inventory module's own. Deleting a document takes
    // along a voucher with this mark and leaves one without it, even when the numbers agree.
    static QVariantMap inventoryVoucher() { return {{QStringLiteral("fmodule"), QStringLiteral("进销存")}}; }
};

// ---- Counters

TEST_F(DocumentStoreTest, CountersStartAboveWhatTheDocumentsAlreadyCarry)
{
    // A new book has every counter at "0"; these cases are about books that lost their rows.
    dropCounters();
    // Asking for the next number also creates the missing row. With no J02 documents the row
    // starts at 0, and the answer is 0 + 1 = 1.
    EXPECT_EQ(Kv_Jxc::GetNextCounter(QStringLiteral("J02")), QStringLiteral("1"));
    EXPECT_EQ(counter(QStringLiteral("J02")), QStringLiteral("0"));
    Kv_Jxc::IncrementCounter(QStringLiteral("J02"));
    EXPECT_EQ(counter(QStringLiteral("J02")), QStringLiteral("1"));
    EXPECT_EQ(Kv_Jxc::GetNextCounter(QStringLiteral("J02")), QStringLiteral("2"));

    // Ids run to 7 and smallid to 7 * 5 = 35. With the counter rows gone, the next values must be
    // rebuilt from these maxima as 8 and 36.
    for (int id = 1; id <= 7; ++id)
        document(QStringLiteral("J03"), QStringLiteral("CR%1").arg(id), id, {{QStringLiteral("smallid"), id * 5}});
    // The counter 进销存业务流 is rebuilt from the text column LSZD3, so the 17 stored here leads to 18.
    document(QStringLiteral("J06"), QStringLiteral("CK1"), 1, {{QStringLiteral("LSZD3"), QStringLiteral("17")}});
    EXPECT_EQ(Kv_Jxc::GetNextCounter(QStringLiteral("J03")), QStringLiteral("8"));
    EXPECT_EQ(Kv_Jxc::GetNextCounter(QStringLiteral("smallid")), QStringLiteral("36"));
    EXPECT_EQ(Kv_Jxc::GetNextCounter(QStringLiteral("进销存业务流")), QStringLiteral("18"));

    // A counter beyond 32,767 goes on.
    Kv_Jxc::SetCounter(QStringLiteral("J21"), 4000000000LL);
    // The stored value becomes 4000000001 and the next one is 4000000002. Both exceed a signed
    // 32-bit integer as well, so the counter has to be handled as a 64-bit value throughout.
    Kv_Jxc::IncrementCounter(QStringLiteral("J21"));
    EXPECT_EQ(Kv_Jxc::GetNextCounter(QStringLiteral("J21")), QStringLiteral("4000000002"));
}

TEST_F(DocumentStoreTest, SmallidCounterRestartsAboveTheHighestStockDocument)
{
    dropCounters();
    // The smallid counter spans document types. J21 carries 40 and J25, stored later, carries 12,
    // so the restart value is 40 + 1 = 41 and not 13.
    document(QStringLiteral("J21"), QStringLiteral("LL1"), 1, {{QStringLiteral("smallid"), 40}});
    document(QStringLiteral("J25"), QStringLiteral("RK1"), 1, {{QStringLiteral("smallid"), 12}});
    EXPECT_EQ(Kv_Jxc::GetNextCounter(QStringLiteral("smallid")), QStringLiteral("41"));
}

TEST_F(DocumentStoreTest, AHeaderWrittenWithoutFlagsReadsAsNotVoidedNotPosted)
{
    document(QStringLiteral("J01"), QStringLiteral("CD1"), 1);
    // In SQL a Null compared with False is not true, so the row is found only if the three flags
    // were stored as False although document() never set them.
    EXPECT_EQ(column(QStringLiteral("SELECT [dh] FROM [jxcgczb] WHERE [ddzz]=False AND [gzbj]=False AND [hx]=False AND [djlx]='J01'")),
              QStringList{QStringLiteral("CD1")});
}

TEST_F(DocumentStoreTest, StoreChecksAndSmallReads)
{
    document(QStringLiteral("J02"), QStringLiteral("CG1"), 1);
    line(QStringLiteral("J02"), QStringLiteral("CG1"), {{QStringLiteral("cgfy"), QStringLiteral("12.50")}});
    line(QStringLiteral("J02"), QStringLiteral("CG1"), {{QStringLiteral("cgfy"), QStringLiteral("3.00")}});
    document(QStringLiteral("J02"), QStringLiteral("CG2"), 2);
    line(QStringLiteral("J02"), QStringLiteral("CG2"), {{QStringLiteral("sl"), QStringLiteral("1")}});
    // The total comes back in hundredths as whole-number text: 12.50 + 3.00 = 15.50 gives 1550.
    // Lines without cgfy and a document that does not exist both give 0 rather than an empty
    // string.
    EXPECT_EQ(Kv_Jxc::GetPurchaseExpenseTotal(QStringLiteral("J02"), QStringLiteral("CG1")), QStringLiteral("1550"));
    EXPECT_EQ(Kv_Jxc::GetPurchaseExpenseTotal(QStringLiteral("J02"), QStringLiteral("CG2")), QStringLiteral("0"));
    EXPECT_EQ(Kv_Jxc::GetPurchaseExpenseTotal(QStringLiteral("J02"), QStringLiteral("无")), QStringLiteral("0"));

    // Numbers are unique within a type. CG1 is taken for J02 and still free for J06.
    EXPECT_FALSE(Kv_Jxc::IsDocumentNumberFree(QStringLiteral("J02"), QStringLiteral("CG1")));
    EXPECT_TRUE(Kv_Jxc::IsDocumentNumberFree(QStringLiteral("J06"), QStringLiteral("CG1")));

    // The call gets an id, but detail lines carry only the number, so the header has to be
    // resolved to CG1 before its lines can go. CG2 must keep both its header and its line.
    Kv_Jxc::DeleteDocumentById(QStringLiteral("J02"), 1);
    EXPECT_EQ(column(QStringLiteral("SELECT [dh] FROM [jxcgcfb] WHERE [djlx]='J02'")), QStringList{QStringLiteral("CG2")});
    EXPECT_EQ(column(QStringLiteral("SELECT [dh] FROM [jxcgczb] WHERE [djlx]='J02'")), QStringList{QStringLiteral("CG2")});

    // Of these three calls, one repeats the text and one passes an empty text. Two rows must be
    // filed under J02 afterwards.
    Kv_Jxc::RememberDocumentSummary(QStringLiteral("J02"), QStringLiteral("采购原料"));
    Kv_Jxc::RememberDocumentSummary(QStringLiteral("J02"), QStringLiteral("采购原料"));
    Kv_Jxc::RememberDocumentSummary(QStringLiteral("J02"), QString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM [kvjxc] WHERE [f1]='摘要' AND [f2]='J02'")).toInt(), 2);

    addWarehouse(QStringLiteral("01"));
    EXPECT_TRUE(Kv_Jxc::CodeExists(QStringLiteral("仓库"), QStringLiteral("01")));
    EXPECT_FALSE(Kv_Jxc::CodeExists(QStringLiteral("仓库"), QStringLiteral("02")));
    // A closing bracket inside the class name would end a bracketed SQL identifier early. Such a
    // name has to come back as not found instead of breaking the statement.
    EXPECT_FALSE(Kv_Jxc::CodeExists(QStringLiteral("无此]类"), QStringLiteral("01")));

    // The module starts in March 2024.
    EXPECT_FALSE(Kv_Jxc::IsNotBeforeInventoryStart(2024, 2));
    // The starting month itself counts as inside the module's range, while the month before it
    // does not.
    EXPECT_TRUE(Kv_Jxc::IsNotBeforeInventoryStart(2024, 3));
    EXPECT_TRUE(Kv_Jxc::IsNotBeforeInventoryStart(2023, 1));
}

// ---- Numbering

class NumberingTest : public DocumentStoreTest {
protected:
    void SetUp() override
    {
        DocumentStoreTest::SetUp();
        // The period and the pinned clock differ on purpose, so a proposed number shows which part
        // comes from where: year and month from the period, the day from the clock.
        setPeriod(2024, 3);
        app::setFixedNow(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
    }
    // The numbering scheme of a type lives in the header table itself, under the type with "name"
    // appended, for example J02name. The fields are joined with slashes, so an empty one shows as
    // two slashes in a row. A missing row reads as "<null>".
    static QString numberingRow(const QString& type)
    {
        return text(QStringLiteral("SELECT [ddzz] & '/' & [zy] & '/' & [jkhj] & '/' & [fph] & '/' & [zhj] & '/' & [fsrq] & '/' & [dh] "
                                   "FROM [jxcgczb] WHERE [djlx]=") +
                    mdlDAO::QuoteSql(type + QStringLiteral("name")));
    }
};

TEST_F(NumberingTest, TheFirstProposalCreatesTheRowAndASaveAdvancesIt)
{
    // The number is made of the prefix CG, 2403 from the period, 16 from the clock and the
    // sequence 0001. This first call also stores the J02name row that the next line reads.
    EXPECT_EQ(KvJxc::GetDefaultDocumentNo(QStringLiteral("J02")), QStringLiteral("CG2403160001"));
    EXPECT_EQ(numberingRow(QStringLiteral("J02")), QStringLiteral("-1/CG/0001///2000-01-01/Jxc"));
    EXPECT_EQ(KvJxc::GetDefaultDocumentNo(QStringLiteral("J02")), QStringLiteral("CG2403160001")) << "a proposal only reads";
    // Advancing moves the sequence from 0001 to 0002. The period and the day are then changed as
    // well, and the sequence goes on without restarting for the new month.
    KvJxc::AdvanceDocumentNumber(QStringLiteral("J02"));
    app::setFixedNow(QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
    setPeriod(2025, 11);
    EXPECT_EQ(KvJxc::GetDefaultDocumentNo(QStringLiteral("J02")), QStringLiteral("CG2511170002"));
    // J99 gets no letter prefix, and its sequence starts at 0001 independently of J02.
    EXPECT_EQ(KvJxc::GetDefaultDocumentNo(QStringLiteral("J99")), QStringLiteral("2511170001"));
    // Unlike the proposal, advancing does not create a row, so a save must be preceded by a
    // proposal for the sequence to move.
    KvJxc::AdvanceDocumentNumber(QStringLiteral("J05")); // no row: nothing happens
    EXPECT_EQ(numberingRow(QStringLiteral("J05")), QStringLiteral("<null>"));
}

TEST_F(NumberingTest, TheSequenceKeepsItsWidth)
{
    // Called for its side effect: it creates the J21name row, without which the updates below
    // would match nothing.
    KvJxc::GetDefaultDocumentNo(QStringLiteral("J21"));
    struct Case {
        const char* before;
        const char* after;
    };
    // The width is kept while the digits fit, and 9999 grows to 10000. Ten nines stay as they are
    // instead of growing to eleven digits. An empty sequence starts at 0001, while 7 becomes 8
    // without being padded to four digits.
    for (const Case& c : {Case{"0009", "0010"}, Case{"9999", "10000"}, Case{"9999999999", "9999999999"}, Case{"", "0001"},
                          Case{"7", "8"}}) {
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [jkhj]=%1 WHERE [djlx]='J21name'")
                               .arg(mdlDAO::QuoteSql(QString::fromUtf8(c.before))));
        KvJxc::AdvanceDocumentNumber(QStringLiteral("J21"));
        EXPECT_EQ(text(QStringLiteral("SELECT [jkhj] FROM [jxcgczb] WHERE [djlx]='J21name'")), QString::fromUtf8(c.after)) << c.before;
    }
}

TEST_F(NumberingTest, CustomSchemes)
{
    KvJxc::GetDefaultDocumentNo(QStringLiteral("J06"));
    // Clearing ddzz switches the type from the automatic scheme to a custom one built from the
    // prefix fph and the number zhj. With both empty there is nothing to propose, so the result is
    // an empty string.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [ddzz]=False, [fph]='', [zhj]='' WHERE [djlx]='J06name'"));
    EXPECT_EQ(KvJxc::GetDefaultDocumentNo(QStringLiteral("J06")), QString());
    // Under the custom scheme the automatic sequence in jkhj must not move, and an empty zhj stays
    // empty. The row therefore still shows 0001 afterwards.
    KvJxc::AdvanceDocumentNumber(QStringLiteral("J06"));
    EXPECT_EQ(numberingRow(QStringLiteral("J06")), QStringLiteral("0/CK/0001///2000-01-01/Jxc"));
    // Now zhj holds 09, and advancing gives 10 with its two digits kept. The proposal is just
    // 付-10, without year, month or day.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [fph]='付-', [zhj]='09' WHERE [djlx]='J06name'"));
    KvJxc::AdvanceDocumentNumber(QStringLiteral("J06"));
    EXPECT_EQ(KvJxc::GetDefaultDocumentNo(QStringLiteral("J06")), QStringLiteral("付-10"));
}

TEST_F(NumberingTest, NextDocumentIdFollowsTheHighestStoredId)
{
    // The next id is the highest stored id of the same type plus one, and 1 for a type with no
    // documents. Two documents with id 0 still give 1. After 40000 the answer is 40001, unaffected
    // by the 90000 stored under J02.
    EXPECT_EQ(KvJxc::GetNextDocumentId(QStringLiteral("J01")), 1);
    document(QStringLiteral("J01"), QStringLiteral("CD1"), 0);
    document(QStringLiteral("J01"), QStringLiteral("CD2"), 0);
    EXPECT_EQ(KvJxc::GetNextDocumentId(QStringLiteral("J01")), 1);
    document(QStringLiteral("J01"), QStringLiteral("CD3"), 40000);
    document(QStringLiteral("J02"), QStringLiteral("CG1"), 90000);
    EXPECT_EQ(KvJxc::GetNextDocumentId(QStringLiteral("J01")), 40001);
}

// ---- Checks and look-ups

TEST_F(DocumentStoreTest, PartyCodesAndTheSalesmanCheck)
{
    testsupport::InsertRow(QStringLiteral("zhiyuan"), {{QStringLiteral("职员代码"), QStringLiteral("E1")},
                                                       {QStringLiteral("职员姓名"), QStringLiteral("张三")},
                                                       {QStringLiteral("业 务 员"), true}});
    testsupport::InsertRow(QStringLiteral("zhiyuan"), {{QStringLiteral("职员代码"), QStringLiteral("E2")},
                                                       {QStringLiteral("职员姓名"), QStringLiteral("李四")},
                                                       {QStringLiteral("业 务 员"), false}});
    auto& boxes = env.dialogs();
    bool ok = false;
    // The name argument works in both directions. On entry the text 业务员 asks for the salesman
    // check, and on return it holds the name found.
    QString name = QStringLiteral("业务员");
    KvJxc::CheckPartyCode(ok, QStringLiteral("E1"), name, QStringLiteral("职员"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(name, QStringLiteral("张三"));

    // The answer is queued before the call that raises the box. E2 exists but lacks the salesman
    // flag, so the check fails and the name is cleared.
    boxes.expectMsgBox(QStringLiteral("请选择是‘业务员’属性的职员！"), dialogs::vbOK);
    // The role has to be set again, because the previous call replaced it with 张三 and the salesman
    // check depends on this text.
    name = QStringLiteral("业务员");
    KvJxc::CheckPartyCode(ok, QStringLiteral("E2"), name, QStringLiteral("职员"));
    EXPECT_FALSE(ok);
    EXPECT_TRUE(name.isEmpty());

    // With any role other than 业务员 passed here, in this case 经手人, the same E2 is accepted, since
    // the flag does not matter.
    name = QStringLiteral("经手人");
    KvJxc::CheckPartyCode(ok, QStringLiteral("E2"), name, QStringLiteral("职员"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(name, QStringLiteral("李四"));

    // The message is put together from the class name, so an unknown supplier code reports 供应商.
    // The name left from the previous check is cleared.
    boxes.expectMsgBox(QStringLiteral("供应商代码错误！"), dialogs::vbOK);
    KvJxc::CheckPartyCode(ok, QStringLiteral("S9"), name, QStringLiteral("供应商"));
    EXPECT_FALSE(ok);
    EXPECT_TRUE(name.isEmpty());

    // An empty code is valid and raises no message, but it still clears the old name so that no
    // stale text stays beside an empty field.
    name = QStringLiteral("旧名");
    KvJxc::CheckPartyCode(ok, QString(), name, QStringLiteral("供应商"));
    EXPECT_TRUE(ok && name.isEmpty());

    name = QStringLiteral("旧名");
    // LookupName differs from CheckPartyCode on an unknown code: the name stays as it was, and
    // there is no result flag to tell the caller.
    KvJxc::LookupName(QStringLiteral("E9"), name, QStringLiteral("职员"));
    EXPECT_EQ(name, QStringLiteral("旧名"));
    KvJxc::LookupName(QStringLiteral("E1"), name, QStringLiteral("职员"));
    EXPECT_EQ(name, QStringLiteral("张三"));
}

TEST_F(DocumentStoreTest, UserDefinedClassesAreLookedUpInTheirOwnTable)
{
    // A class of the user's own needs two things: its row in leibie and a table bearing the class
    // name, with the code in dm and the name in mc.
    testsupport::InsertRow(QStringLiteral("leibie"), {{QStringLiteral("lb"), QStringLiteral("项目")}, {QStringLiteral("icon"), QStringLiteral("4")}});
    mdlDAO::ExecuteSql(QStringLiteral("CREATE TABLE [项目] ([dm] TEXT(50), [mc] TEXT(50))"));
    testsupport::InsertRow(QStringLiteral("项目"), {{QStringLiteral("dm"), QStringLiteral("P1")}, {QStringLiteral("mc"), QStringLiteral("厂房")}});
    bool ok = false;
    QString name;
    KvJxc::CheckPartyCode(ok, QStringLiteral("P1"), name, QStringLiteral("项目"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(name, QStringLiteral("厂房"));
    auto& boxes = env.dialogs();
    // The bracket in the class name must lead to the ordinary wrong-code message and a false
    // result, not to an SQL error.
    boxes.expectMsgBox(QStringLiteral("项]目代码错误！"), dialogs::vbOK);
    KvJxc::CheckPartyCode(ok, QStringLiteral("P1"), name, QStringLiteral("项]目"));
    EXPECT_FALSE(ok);

    // Built-in classes can be renamed in leibie. After this change the caller's fixed word 供应商 has
    // to resolve to 厂商, so callers should go through GetPartyClass rather than use the word as a
    // class name.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [leibie] SET [lb]='厂商' WHERE [icon]='6'"));
    EXPECT_EQ(KvJxc::GetPartyClass(QStringLiteral("供应商")), QStringLiteral("厂商"));
}

TEST_F(DocumentStoreTest, GoodsNotForSaleAreRefusedOnSalesLookupsOnly)
{
    addItem(QStringLiteral("G1"), QStringLiteral("F01"));
    // The update has no condition because G1 is the item this case works with. Clearing chsfxs
    // takes it off sale, and the model text is set so that the look-up has something to return.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [cunhuodaima] SET [chsfxs]=False, [chggxh]='10kg'"));
    bool ok = false;
    QString name, model, unit;
    // The plain look-up ignores the sale flag and fills name, model and unit. The sales look-up
    // below refuses the same code with the message for a wrong code.
    KvJxc::LookupGoods(ok, QStringLiteral("G1"), name, model, unit);
    EXPECT_TRUE(ok);
    EXPECT_EQ(name + u'/' + model + u'/' + unit, QStringLiteral("货物G1/10kg/个"));
    auto& boxes = env.dialogs();
    boxes.expectMsgBox(QStringLiteral("货物代码错误！"), dialogs::vbOK);
    QString saleName = QStringLiteral("原样");
    KvJxc::LookupSaleableGoods(ok, QStringLiteral("G1"), saleName, model, unit);
    EXPECT_FALSE(ok);
    // On refusal the caller's name is left untouched, unlike CheckPartyCode, which clears it.
    EXPECT_EQ(saleName, QStringLiteral("原样"));
    // An empty code is accepted and blanks the three texts, again without a message.
    KvJxc::LookupSaleableGoods(ok, QString(), saleName, model, unit);
    EXPECT_TRUE(ok && saleName.isEmpty() && model.isEmpty() && unit.isEmpty());
}

TEST_F(DocumentStoreTest, DocumentsMayBeAddedFromTheInventoryStartInOpenMonths)
{
    // The start is moved to May 2024, so that March falls before it within the same year and is
    // refused although it is not closed.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [BEGINYEAR]='2024', [BEGINUE]='5'"));
    setPeriod(2024, 3);
    EXPECT_FALSE(KvJxc::CanAddInCurrentMonth());
    setPeriod(2024, 5);
    EXPECT_TRUE(KvJxc::CanAddInCurrentMonth());
    // The column sfjz5 is the closing flag of month 5. Setting it shuts May even though May is the
    // starting month.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [sfjz5]=True"));
    EXPECT_FALSE(KvJxc::CanAddInCurrentMonth());
    // February has a lower number than the starting month May, but it belongs to the next year.
    // Comparing month numbers alone would refuse it by mistake.
    setPeriod(2025, 2);
    EXPECT_TRUE(KvJxc::CanAddInCurrentMonth()) << "a later year: only the month's closing decides";
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [sfjz2]=True"));
    EXPECT_FALSE(KvJxc::CanAddInCurrentMonth());
}

TEST_F(DocumentStoreTest, DaysMustMakeARealDate)
{
    struct Case {
        const char* day;
        int year;
        int month;
        bool ok;
    };
    auto& boxes = env.dialogs();
    // February 29 exists in 2024 but not in 2023, nor in 2100, since a century year must be
    // divisible by 400 to be a leap year. The last three cases cover zero, an empty text and a
    // text that is not a pure number.
    for (const Case& c : {Case{"29", 2024, 2, true}, Case{"29", 2023, 2, false}, Case{"29", 2100, 2, false},
                          Case{"31", 2024, 4, false}, Case{"30", 2024, 4, true}, Case{"0", 2024, 4, false},
                          Case{"", 2024, 4, false}, Case{"1x", 2024, 4, false}}) {
        // A box is queued for the failing cases alone, because a valid day raises no message.
        if (!c.ok)
            boxes.expectMsgBox(QStringLiteral("日期非法，请重新输入！"), dialogs::vbOK);
        // The flag starts as the opposite of what is expected, so a CheckDay that forgot to write
        // it would fail in both directions.
        bool ok = !c.ok;
        KvJxc::CheckDay(QString::fromUtf8(c.day), c.year, c.month, ok);
        EXPECT_EQ(ok, c.ok) << c.day << " " << c.year << "-" << c.month;
    }
}

TEST_F(DocumentStoreTest, EditKeys)
{
    // The keys that do not edit are 13 and the block from 33 to 40. Below, 32 and 41 lie just
    // outside that block, so both of its edges are tested.
    for (int key : {13, 33, 34, 35, 36, 37, 38, 39, 40})
        EXPECT_FALSE(KvJxc::IsEditKey(key)) << key;
    for (int key : {8, 9, 32, 41, 46, 48, 65, 189})
        EXPECT_TRUE(KvJxc::IsEditKey(key)) << key;
}

// ---- Edit and delete guards

TEST_F(DocumentStoreTest, EditGuard)
{
    addAccount(QStringLiteral("1001"), QStringLiteral("现金"));
    // A voucher counts as audited once fchecker holds a name. The posted variant is built on top
    // of it, so voucher 8 carries both marks and shows which one is reported.
    const QVariantMap audited{{QStringLiteral("fmodule"), QStringLiteral("进销存")}, {QStringLiteral("fchecker"), QStringLiteral("王审")}};
    QVariantMap posted = audited;
    posted.insert(QStringLiteral("fposted"), true);
    voucher(5, audited);
    voucher(7, audited);
    voucher(8, posted);
    const auto withVoucher = [](int number) {
        return QVariantMap{{QStringLiteral("pzlx"), QStringLiteral("记")}, {QStringLiteral("pzh"), QString::number(number)}};
    };
    // CR1 is marked posted by its own gzbj flag while its voucher 5 is audited as well. The
    // expected 1 shows that the document's own flag is reported ahead of the voucher's state.
    QVariantMap postedDocument = withVoucher(5);
    postedDocument.insert(QStringLiteral("gzbj"), true);
    document(QStringLiteral("J03"), QStringLiteral("CR1"), 1, postedDocument);
    document(QStringLiteral("J03"), QStringLiteral("CR2"), 2, withVoucher(6)); // deleted in voucher query
    document(QStringLiteral("J03"), QStringLiteral("CR3"), 3, withVoucher(7));
    document(QStringLiteral("J03"), QStringLiteral("CR4"), 4, withVoucher(8));
    // A voucher word without a number is not a link to any voucher, so this document stays
    // editable.
    document(QStringLiteral("J03"), QStringLiteral("CR5"), 5, {{QStringLiteral("pzlx"), QStringLiteral("记")}});
    const QString j03 = QStringLiteral("J03");
    // The second argument is the document id as text, not its number. Voucher 8 is both audited
    // and posted and gives kVoucherPosted. An id without a document, such as 9, gives 0.
    EXPECT_EQ(Kv_Jxc::CanEditDocument(j03, QStringLiteral("1")), 1);
    EXPECT_EQ(Kv_Jxc::CanEditDocument(j03, QStringLiteral("2")), 0);
    EXPECT_EQ(Kv_Jxc::CanEditDocument(j03, QStringLiteral("3")), Kv_Jxc::kVoucherAudited);
    EXPECT_EQ(Kv_Jxc::CanEditDocument(j03, QStringLiteral("4")), Kv_Jxc::kVoucherPosted);
    EXPECT_EQ(Kv_Jxc::CanEditDocument(j03, QStringLiteral("5")), 0);
    EXPECT_EQ(Kv_Jxc::CanEditDocument(j03, QStringLiteral("9")), 0);
    bool ok = false;
    // CanModifyDocument reduces the codes to a flag: true for 0, and false below where the code is
    // kVoidWindowLoaded.
    KvJxc::CanModifyDocument(j03, QStringLiteral("2"), ok);
    EXPECT_TRUE(ok);

    // From here on the blocking states pile up and are not withdrawn. Each new one must win over
    // those before it: an open report, then the picker, then the void window.
    mdlGlobal::gstrJxcReportKind = QStringLiteral("库存报表");
    EXPECT_EQ(Kv_Jxc::CanEditDocument(j03, QStringLiteral("2")), Kv_Jxc::kReportShown);
    QDialog picker;
    // A plain QDialog has nothing but its object name to be recognised by, so these names must
    // match the ones the guard looks for.
    picker.setObjectName(QStringLiteral("Kv_原单据"));
    picker.show();
    EXPECT_EQ(Kv_Jxc::CanEditDocument(j03, QStringLiteral("2")), Kv_Jxc::kPickerLoaded);
    QDialog voidWindow;
    voidWindow.setObjectName(QStringLiteral("Kv_订单终止"));
    voidWindow.show();
    EXPECT_EQ(Kv_Jxc::CanEditDocument(j03, QStringLiteral("2")), Kv_Jxc::kVoidWindowLoaded);
    // The state of the document's voucher is reported ahead of any open window, so CR3 still gives
    // kVoucherAudited with all three blocks in place.
    EXPECT_EQ(Kv_Jxc::CanEditDocument(j03, QStringLiteral("3")), Kv_Jxc::kVoucherAudited);
    KvJxc::CanModifyDocument(j03, QStringLiteral("2"), ok);
    EXPECT_FALSE(ok);
}

TEST_F(DocumentStoreTest, LastYearsDocumentIsOnlyShownAndNeverTakesThisYearsNamesakeVoucher)
{
    addAccount(QStringLiteral("1001"), QStringLiteral("现金"));
    // This year's March 记-5 belongs to CG1; CG9, carried open from last March, had its own 记-5 then.
    voucher(5, inventoryVoucher());
    // The stored link to a voucher is just word and number, without a year. Both documents
    // therefore point to 记-5, and only the date in fsrq tells them apart.
    const QVariantMap ji5{{QStringLiteral("pzlx"), QStringLiteral("记")}, {QStringLiteral("pzh"), QStringLiteral("5")}};
    document(QStringLiteral("J02"), QStringLiteral("CG1"), 1, ji5);
    QVariantMap lastYear = ji5;
    lastYear.insert(QStringLiteral("fsrq"), QStringLiteral("2023-3-1"));
    document(QStringLiteral("J02"), QStringLiteral("CG9"), 2, lastYear);
    // A snapshot of the voucher lines in storing order, compared again after the refused deletion
    // to show that nothing in them was touched.
    const QStringList vouchers = column(QStringLiteral("SELECT [fnum] & '|' & [fdebit] & [fcredit] FROM [xpzk] ORDER BY rowid"));

    EXPECT_EQ(Kv_Jxc::CanEditDocument(QStringLiteral("J02"), QStringLiteral("2")), Kv_Jxc::kOutsideBookYear);
    bool ok = true;
    KvJxc::CanModifyDocument(QStringLiteral("J02"), QStringLiteral("2"), ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Kv_Jxc::CanEditDocument(QStringLiteral("J02"), QStringLiteral("1")), 0);
    // Audited this year, the namesake says nothing about last year's document.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [xpzk] SET [fchecker]='王审'"));
    EXPECT_EQ(Kv_Jxc::CanEditDocument(QStringLiteral("J02"), QStringLiteral("2")), Kv_Jxc::kOutsideBookYear);
    // The audit mark is taken back because CG1 is deleted further down, and an audited voucher
    // would stop that with kVoucherAudited.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [xpzk] SET [fchecker]=Null"));

    // The refusal has to come before any change: both headers keep their ids and the namesake
    // voucher keeps its lines.
    EXPECT_EQ(Kv_Jxc::DeleteDocument(QStringLiteral("J02"), {}, {}, {}, QStringLiteral("CG9")), Kv_Jxc::kOutsideBookYear);
    EXPECT_EQ(column(QStringLiteral("SELECT [dh] & ':' & [id] FROM [jxcgczb] WHERE [djlx]='J02' ORDER BY [id]")),
              (QStringList{QStringLiteral("CG1:1"), QStringLiteral("CG9:2")}));
    EXPECT_EQ(column(QStringLiteral("SELECT [fnum] & '|' & [fdebit] & [fcredit] FROM [xpzk] ORDER BY rowid")), vouchers);

    // This year's document still goes with its voucher.
    ASSERT_EQ(Kv_Jxc::DeleteDocument(QStringLiteral("J02"), {}, {}, {}, QStringLiteral("CG1")), 0);
    // Both lines of 记-5 go with CG1, since the voucher carries the inventory mark and its document
    // belongs to this year.
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [xpzk]")), QStringLiteral("0"));
}

TEST_F(DocumentStoreTest, DeletingKeepsTheIdsDenseAndResetsTheCounter)
{
    for (int id = 1; id <= 5; ++id)
        document(QStringLiteral("J03"), QStringLiteral("CR%1").arg(id), id);
    // The documents were inserted directly and did not move the counter, so it is set by hand to
    // the highest id.
    Kv_Jxc::SetCounter(QStringLiteral("J03"), 5);
    // The empty arguments stand for the related document types, so no dependent documents are
    // looked for. Removing id 3 moves CR4 from 4 to 3 and CR5 from 5 to 4, and the counter drops
    // to 4.
    ASSERT_EQ(Kv_Jxc::DeleteDocument(QStringLiteral("J03"), {}, {}, {}, QStringLiteral("CR3")), 0);
    EXPECT_EQ(column(QStringLiteral("SELECT [dh] & ':' & [id] FROM [jxcgczb] WHERE [djlx]='J03' ORDER BY [id]")),
              (QStringList{QStringLiteral("CR1:1"), QStringLiteral("CR2:2"), QStringLiteral("CR4:3"), QStringLiteral("CR5:4")}));
    EXPECT_EQ(counter(QStringLiteral("J03")), QStringLiteral("4"));
    EXPECT_EQ(Kv_Jxc::GetNextCounter(QStringLiteral("J03")), QStringLiteral("5"));
    EXPECT_EQ(KvJxc::GetNextDocumentId(QStringLiteral("J03")), 5);

    // Ids that are not distinct are made so, in the order of id and then of storing.
    document(QStringLiteral("J05"), QStringLiteral("CC9"), 9);
    document(QStringLiteral("J05"), QStringLiteral("CC0a"), 0);
    document(QStringLiteral("J05"), QStringLiteral("CC0b"), 0);
    document(QStringLiteral("J05"), QStringLiteral("CC4"), 4);
    // Deleting a number that does not exist still returns 0 and still renumbers the type. The ids
    // 9, 0, 0, 4 become 4, 1, 2, 3, with CC0a before CC0b because it was stored first.
    ASSERT_EQ(Kv_Jxc::DeleteDocument(QStringLiteral("J05"), {}, {}, {}, QStringLiteral("无此单")), 0);
    EXPECT_EQ(column(QStringLiteral("SELECT [dh] & ':' & [id] FROM [jxcgczb] WHERE [djlx]='J05' ORDER BY [id]")),
              (QStringList{QStringLiteral("CC0a:1"), QStringLiteral("CC0b:2"), QStringLiteral("CC4:3"), QStringLiteral("CC9:4")}));

    document(QStringLiteral("J21"), QStringLiteral("LL1"), 1);
    // Removing the last document of a type leaves its counter at 0, so numbering starts again at
    // 1.
    ASSERT_EQ(Kv_Jxc::DeleteDocument(QStringLiteral("J21"), {}, {}, {}, QStringLiteral("LL1")), 0);
    EXPECT_EQ(counter(QStringLiteral("J21")), QStringLiteral("0"));
    EXPECT_EQ(Kv_Jxc::GetNextCounter(QStringLiteral("J21")), QStringLiteral("1"));
}

TEST_F(DocumentStoreTest, DocumentsThatOthersRestOnAreNotDeleted)
{
    document(QStringLiteral("J02"), QStringLiteral("CG1"), 1);
    line(QStringLiteral("J02"), QStringLiteral("CG1"), {{QStringLiteral("hwdm"), QStringLiteral("G1")}});
    // A document counts as drawn from CG1 when its header names CG1 in ydh.
    document(QStringLiteral("J03"), QStringLiteral("CR1"), 1, {{QStringLiteral("ydh"), QStringLiteral("CG1")}});
    // The three types after the first are those that may rest on the document. The result tells
    // which one refused: 1 for the second argument, 2 for the third and 3 for the fourth.
    const auto deleteCg1 = [] {
        return Kv_Jxc::DeleteDocument(QStringLiteral("J02"), QStringLiteral("J04"), QStringLiteral("J03"), QStringLiteral("J06"),
                                      QStringLiteral("CG1"));
    };
    EXPECT_EQ(deleteCg1(), 2);
    // The J03 note is still there, so a result of 1 shows that the J04 type is checked first.
    document(QStringLiteral("J04"), QStringLiteral("CT1"), 1, {{QStringLiteral("ydh"), QStringLiteral("CG1")}});
    EXPECT_EQ(deleteCg1(), 1);
    // Both notes have to go before the third check can be seen, since either of them would refuse
    // earlier.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb] WHERE [djlx] IN ('J03','J04')"));
    document(QStringLiteral("J06"), QStringLiteral("CK1"), 1);
    // For J06 the link stands in the detail line, in yddh, and not in the header as with the other
    // two types.
    line(QStringLiteral("J06"), QStringLiteral("CK1"), {{QStringLiteral("yddh"), QStringLiteral("CG1")}, {QStringLiteral("zzse"), QStringLiteral("30")}});
    EXPECT_EQ(deleteCg1(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM [jxcgcfb] WHERE [djlx]='J02'")).toInt(), 1) << "a refusal changes nothing";
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx]='J02'")).toInt(), 1);
}

TEST_F(DocumentStoreTest, TheSimplifiedFlowDeletesTheDerivedNoteWithItsDocument)
{
    // Edition 1 in jxcinitialize turns on the simplified flow. A note then goes with its source
    // document if the note's own header also carries Edition 1.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [Edition]=1"));
    document(QStringLiteral("J12"), QStringLiteral("XS1"), 1);
    // This note belongs to another source, XS0, and must survive. It guards against a deletion
    // that takes notes by type without looking at ydh.
    document(QStringLiteral("J13"), QStringLiteral("XC0"), 1, {{QStringLiteral("ydh"), QStringLiteral("XS0")}});
    document(QStringLiteral("J13"), QStringLiteral("XC1"), 2, {{QStringLiteral("ydh"), QStringLiteral("XS1")}, {QStringLiteral("Edition"), 1}});
    line(QStringLiteral("J13"), QStringLiteral("XC1"), {{QStringLiteral("hwdm"), QStringLiteral("G1")}});
    ASSERT_EQ(Kv_Jxc::DeleteDocument(QStringLiteral("J12"), QStringLiteral("J14"), QStringLiteral("J13"), QStringLiteral("J16"),
                                     QStringLiteral("XS1")),
              0);
    EXPECT_EQ(column(QStringLiteral("SELECT [djlx] & ':' & [dh] FROM [jxcgczb] WHERE [djlx] IN ('J12','J13')")),
              QStringList{QStringLiteral("J13:XC0")});
    // The line of XC1 was the only one stored, so an empty table shows that the derived note's
    // lines were removed together with its header.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM [jxcgcfb]")).toInt(), 0);

    document(QStringLiteral("J02"), QStringLiteral("CG2"), 1);
    document(QStringLiteral("J03"), QStringLiteral("CR2"), 1, {{QStringLiteral("ydh"), QStringLiteral("CG2")}, {QStringLiteral("Edition"), 1}});
    ASSERT_EQ(Kv_Jxc::DeleteDocument(QStringLiteral("J02"), QStringLiteral("J04"), QStringLiteral("J03"), QStringLiteral("J06"),
                                     QStringLiteral("CG2")),
              0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx] IN ('J02','J03')")).toInt(), 0);

    // A note drawn by hand still refuses.
    document(QStringLiteral("J02"), QStringLiteral("CG1"), 1);
    // The header carries no Edition mark, so the note blocks the deletion with 2 although the
    // simplified flow is still on.
    document(QStringLiteral("J03"), QStringLiteral("CR1"), 1, {{QStringLiteral("ydh"), QStringLiteral("CG1")}});
    EXPECT_EQ(Kv_Jxc::DeleteDocument(QStringLiteral("J02"), QStringLiteral("J04"), QStringLiteral("J03"), QStringLiteral("J06"),
                                     QStringLiteral("CG1")),
              2);
}

TEST_F(DocumentStoreTest, DeletingADocumentDeletesItsInventoryVoucherAndItsWriteOffs)
{
    addAccount(QStringLiteral("1001"), QStringLiteral("现金"));
    voucher(3);
    voucher(9, inventoryVoucher());
    voucher(4); // a hand-entered voucher that took the number of a voucher deleted in voucher query
    // The column pzh3 holds the last voucher number of month 3 for the word 记. It is set to match
    // voucher 9 so that its fall can be observed.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [m4box] SET [pzh3]=9 WHERE [lb]='记'"));
    // The row ties voucher 9 on the x side to voucher 3 on the y side. It has to disappear with
    // voucher 9, or it would refer to a voucher that no longer exists.
    testsupport::InsertRow(QStringLiteral("hexiao_guanxibiao"),
                           {{QStringLiteral("pnumx"), QStringLiteral("9")}, {QStringLiteral("pzzx"), QStringLiteral("记")},
                            {QStringLiteral("pmonthx"), QStringLiteral("3")}, {QStringLiteral("pyearx"), QStringLiteral("2024")},
                            {QStringLiteral("pnumy"), QStringLiteral("3")}, {QStringLiteral("pzzy"), QStringLiteral("记")},
                            {QStringLiteral("pmonthy"), QStringLiteral("3")}, {QStringLiteral("pyeary"), QStringLiteral("2024")}});
    document(QStringLiteral("J03"), QStringLiteral("CR1"), 1, {{QStringLiteral("pzlx"), QStringLiteral("记")}, {QStringLiteral("pzh"), QStringLiteral("9")}});
    // CR2 points to number 4, but that voucher lacks the inventory mark. The document is deleted
    // and the voucher stays.
    document(QStringLiteral("J03"), QStringLiteral("CR2"), 2, {{QStringLiteral("pzlx"), QStringLiteral("记")}, {QStringLiteral("pzh"), QStringLiteral("4")}});
    ASSERT_EQ(Kv_Jxc::DeleteDocument(QStringLiteral("J03"), {}, {}, {}, QStringLiteral("CR1")), 0);
    ASSERT_EQ(Kv_Jxc::DeleteDocument(QStringLiteral("J03"), {}, {}, {}, QStringLiteral("CR2")), 0);
    // DISTINCT is needed because each voucher has two lines with the same number.
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT [fnum] FROM [xpzk] ORDER BY [fnum]")),
              (QStringList{QStringLiteral("3"), QStringLiteral("4")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM [hexiao_guanxibiao]")).toInt(), 0);
    // With 9 gone the highest number left in March is 4, so the last number falls back to 4 and
    // the next voucher leaves no gap.
    EXPECT_EQ(text(QStringLiteral("SELECT [pzh3] FROM [m4box] WHERE [lb]='记'")), QStringLiteral("4"));

    // An audited or posted inventory voucher keeps the document.
    voucher(10, {{QStringLiteral("fmodule"), QStringLiteral("进销存")}, {QStringLiteral("fchecker"), QStringLiteral("王审")}});
    document(QStringLiteral("J03"), QStringLiteral("CR3"), 1, {{QStringLiteral("pzlx"), QStringLiteral("记")}, {QStringLiteral("pzh"), QStringLiteral("10")}});
    EXPECT_EQ(Kv_Jxc::DeleteDocument(QStringLiteral("J03"), {}, {}, {}, QStringLiteral("CR3")), Kv_Jxc::kVoucherAudited);
    // The audit mark stays in place, so the voucher is now both audited and posted, and the posted
    // code is the one returned.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [xpzk] SET [fposted]=True WHERE [fnum]='10'"));
    EXPECT_EQ(Kv_Jxc::DeleteDocument(QStringLiteral("J03"), {}, {}, {}, QStringLiteral("CR3")), Kv_Jxc::kVoucherPosted);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM [xpzk] WHERE [fnum]='10'")).toInt(), 2);
}

// ---- Open quantities and paid amounts

class OpenQuantityTest : public DocumentStoreTest {
protected:
    // A source document with one line per "goods:quantity[:oldsl]".
    static void source(const QString& type, const QString& number, qint64 id, const QStringList& lines)
    {
        // The header is stored first, and the lines then repeat its type and number. The id
        // matters too, because fullyDrawn() finds the source by id while refresh() uses the
        // number.
        document(type, number, id);
        int sxh = 0;
        for (const QString& spec : lines) {
            // Goods and quantity must be present, since they are read by index. The third part is
            // optional and falls back to 0 through value().
            const QStringList parts = spec.split(u':');
            // Line numbers start at 1 and follow the list order. They decide how drawn quantities
            // are spread and in which order open() returns the results.
            line(type, number, {{QStringLiteral("sxh"), ++sxh}, {QStringLiteral("hwdm"), parts[0]}, {QStringLiteral("sl"), parts[1]},
                                {QStringLiteral("oldsl"), parts.value(2, QStringLiteral("0"))}});
        }
    }
    // A drawing document with one line per "goods:quantity[:loss]".
    static void drawing(const QString& type, const QString& number, const QString& sourceNumber, const QStringList& lines)
    {
        // Each drawing note gets id 1, even when several share a type. These cases tie notes to
        // their source by ydh and tell them apart by number.
        document(type, number, 1, {{QStringLiteral("ydh"), sourceNumber}});
        for (const QString& spec : lines) {
            const QStringList parts = spec.split(u':');
            line(type, number, {{QStringLiteral("hwdm"), parts[0]}, {QStringLiteral("sl"), parts[1]},
                                {QStringLiteral("sh"), parts.value(2, QStringLiteral("0"))}});
        }
    }
    // Returns the open quantities that the last refresh stored in ydhsl, one per line in line
    // order. It reads J02 alone, so a source must be of that type.
    static QStringList open(const QString& number)
    {
        return column(QStringLiteral("SELECT [ydhsl] FROM [jxcgcfb] WHERE [djlx]='J02' AND [dh]=%1 ORDER BY [sxh]")
                          .arg(mdlDAO::QuoteSql(number)));
    }
    // True means that nothing is left open. Naming a note in edited leaves its quantities out of
    // the drawn total, as needed while that very note is being changed.
    static bool refresh(const QString& number, const QString& edited = {})
    {
        return KvJxc::UpdateOpenQuantities(QStringLiteral("J02"), QStringLiteral("J03"), number, edited);
    }
    // Asks about the source as a whole and reads no stored remainder from a refresh. Its answer
    // can differ from refresh(), as the cases with losses and negative lines show.
    static bool fullyDrawn(qint64 id)
    {
        return KvJxc::IsFullyDrawn(QStringLiteral("J02"), QStringLiteral("J03"), QString::number(id));
    }
};

TEST_F(OpenQuantityTest, EarlierYearsAndLossesCountAsDrawn)
{
    // Of the 10 ordered, 6 were drawn in earlier years according to oldsl and 4 by CR1, so 10 - 6
    // - 4 = 0 stays open.
    source(QStringLiteral("J02"), QStringLiteral("CG1"), 1, {QStringLiteral("A:10:6")});
    drawing(QStringLiteral("J03"), QStringLiteral("CR1"), QStringLiteral("CG1"), {QStringLiteral("A:4")});
    EXPECT_TRUE(refresh(QStringLiteral("CG1")));
    EXPECT_EQ(open(QStringLiteral("CG1")), QStringList{QStringLiteral("0")});
    EXPECT_TRUE(fullyDrawn(1));

    source(QStringLiteral("J02"), QStringLiteral("CG2"), 2, {QStringLiteral("A:10")});
    // The note takes 9 and reports a loss of 1, which the line-by-line check adds up to 10. The
    // whole-source check sees 9 of 10 and answers false.
    drawing(QStringLiteral("J03"), QStringLiteral("CR2"), QStringLiteral("CG2"), {QStringLiteral("A:9:1")});
    EXPECT_TRUE(refresh(QStringLiteral("CG2")));
    EXPECT_FALSE(fullyDrawn(2)) << "the whole-source check counts no losses";
}

TEST_F(OpenQuantityTest, EveryLineStoresItsRemainderOnceOneIsOpen)
{
    // The remainders are 10 - 4 = 6, 5 - 5 = 0 and 5 - 7.5 = -2.5. Line A is open, so the lines
    // after it store their remainder as it is, even when overdrawn.
    source(QStringLiteral("J02"), QStringLiteral("CG1"), 1, {QStringLiteral("A:10"), QStringLiteral("B:5"), QStringLiteral("C:5")});
    drawing(QStringLiteral("J03"), QStringLiteral("CR1"), QStringLiteral("CG1"),
            {QStringLiteral("A:4"), QStringLiteral("B:5"), QStringLiteral("C:7.5")});
    EXPECT_FALSE(refresh(QStringLiteral("CG1")));
    EXPECT_EQ(open(QStringLiteral("CG1")), (QStringList{QStringLiteral("6"), QStringLiteral("0"), QStringLiteral("-2.5")}));

    // Here the overdrawn line comes before the first open one. A would be 10 - 12 = -2 but reads
    // 0, while B stores 5 - 2 = 3.
    source(QStringLiteral("J02"), QStringLiteral("CG2"), 2, {QStringLiteral("A:10"), QStringLiteral("B:5")});
    drawing(QStringLiteral("J03"), QStringLiteral("CR2"), QStringLiteral("CG2"), {QStringLiteral("A:12"), QStringLiteral("B:2")});
    EXPECT_FALSE(refresh(QStringLiteral("CG2")));
    EXPECT_EQ(open(QStringLiteral("CG2")), (QStringList{QStringLiteral("0"), QStringLiteral("3")}));

    // A number without lines has nothing open, yet the answer is false, so a missing source is not
    // taken for a completed one.
    EXPECT_FALSE(refresh(QStringLiteral("无此单"))) << "a source without lines";
}

TEST_F(OpenQuantityTest, ADrawnQuantityFillsTheLinesOfItsGoodsInLineOrder)
{
    source(QStringLiteral("J02"), QStringLiteral("CG1"), 1, {QStringLiteral("A:10"), QStringLiteral("B:1"), QStringLiteral("A:10")});
    drawing(QStringLiteral("J03"), QStringLiteral("CR1"), QStringLiteral("CG1"), {QStringLiteral("A:6"), QStringLiteral("B:1")});
    drawing(QStringLiteral("J03"), QStringLiteral("CR2"), QStringLiteral("CG1"), {QStringLiteral("A:9")});
    EXPECT_FALSE(refresh(QStringLiteral("CG1")));
    EXPECT_EQ(open(QStringLiteral("CG1")), (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("5")}));
    EXPECT_FALSE(fullyDrawn(1));
    // Editing the second note: what it drew is open again.
    EXPECT_FALSE(refresh(QStringLiteral("CG1"), QStringLiteral("CR2")));
    EXPECT_EQ(open(QStringLiteral("CG1")), (QStringList{QStringLiteral("4"), QStringLiteral("0"), QStringLiteral("10")}));
    // This brings A to 6 + 9 + 5 = 20, the sum of both lines. The refresh names no edited note, so
    // CR2 counts again.
    drawing(QStringLiteral("J03"), QStringLiteral("CR3"), QStringLiteral("CG1"), {QStringLiteral("A:5")});
    EXPECT_TRUE(refresh(QStringLiteral("CG1")));
    EXPECT_TRUE(fullyDrawn(1));
}

TEST_F(OpenQuantityTest, ANegativeLineIsOpenUntilDrawnDownToIt)
{
    source(QStringLiteral("J02"), QStringLiteral("CG1"), 1, {QStringLiteral("A:-5")});
    // With nothing drawn the remainder is -5, which counts as open because it is not zero.
    EXPECT_FALSE(refresh(QStringLiteral("CG1")));
    EXPECT_EQ(open(QStringLiteral("CG1")), QStringList{QStringLiteral("-5")});
    // The two checks disagree here: for the source as a whole, 0 drawn is already not less than
    // -5.
    EXPECT_TRUE(fullyDrawn(1));
    // Drawing -5 brings the remainder to -5 - (-5) = 0, and the line is closed.
    drawing(QStringLiteral("J03"), QStringLiteral("CR1"), QStringLiteral("CG1"), {QStringLiteral("A:-5")});
    EXPECT_TRUE(refresh(QStringLiteral("CG1")));
}

TEST_F(OpenQuantityTest, PaidAmountIsCarriedPlusSettlingLines)
{
    // The column wfje holds the amount carried into the book. It is the starting value to which
    // settling lines are added, and the result has two decimals, so 12.5 reads 12.50.
    document(QStringLiteral("J02"), QStringLiteral("CG1"), 1, {{QStringLiteral("wfje"), QStringLiteral("0")}});
    document(QStringLiteral("J12"), QStringLiteral("XS1"), 1, {{QStringLiteral("wfje"), QStringLiteral("12.5")}});
    const QDate march(2024, 3, 31);
    EXPECT_EQ(KvJxc::GetPaidAmount(QStringLiteral("J02"), QStringLiteral("1"), march), QStringLiteral("0.00"));
    EXPECT_EQ(KvJxc::GetPaidAmount(QStringLiteral("J12"), QStringLiteral("1"), march), QStringLiteral("12.50"));
    line(QStringLiteral("J06"), QStringLiteral("CK1"), {{QStringLiteral("yddh"), QStringLiteral("CG1")}, {QStringLiteral("zzse"), QStringLiteral("30.00")}});
    line(QStringLiteral("J06"), QStringLiteral("CK2"), {{QStringLiteral("yddh"), QStringLiteral("CG1")}, {QStringLiteral("zzse"), QStringLiteral("20.00")}});
    // This line names CG1 in both dh and yddh but is of type J16. For a J02 document the J06 lines
    // count, so the total is 30 + 20 = 50.00 without the 7.
    line(QStringLiteral("J16"), QStringLiteral("CG1"), {{QStringLiteral("yddh"), QStringLiteral("CG1")}, {QStringLiteral("zzse"), QStringLiteral("7")}});
    EXPECT_EQ(KvJxc::GetPaidAmount(QStringLiteral("J02"), QStringLiteral("1"), march), QStringLiteral("50.00"));
    // For a date in the year before, the two settling lines are not counted, and what remains is
    // the carried amount of 0.00.
    EXPECT_EQ(KvJxc::GetPaidAmount(QStringLiteral("J02"), QStringLiteral("1"), QDate(2023, 3, 1)), QStringLiteral("0.00"));
}

} // namespace
