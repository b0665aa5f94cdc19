// Two windows showing the same inventory master record, on a book file and on a server book: A saves a
// change, then B, still showing the record as it was, saves a change of another field or deletes it.
// B is refused with the changed-record message and A's change stays; a record A renamed or recoded is
// never written again under its old key. The settings window writes only the fields it changed, so
// both changes stay there.
#include "InventoryBook.h"
#include "support/OtherClient.h"

#include "core/LoadedRecord.h"
#include "inventory/lists/Kv_CangKuKeMu.h"
#include "inventory/store/JxcCashBank.h"
#include "inventory/store/JxcCategories.h"
#include "inventory/store/JxcOpeningStock.h"
#include "inventory/store/JxcSettings.h"
#include "inventory/store/JxcWarehouses.h"
#include "inventory/store/KvJxc.h"
#include "inventory/store/Kv_Jxc.h"

#include <functional>

namespace {

using inventorytest::InventoryBookTest;
using Save = std::function<QString(const QByteArray&)>;

// One kind of save, described by functions that the test runs in a fixed order: record, load for
// both windows, first, second, firstKept, and then the rename part where there is one. A Save gets
// the digest its window loaded and returns an empty text on success or the refusal. A writer with
// a rename must also have oldKeyBack, which is called there without a check.
struct Writer {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* what;
    std::function<void()> record;      // the stored record both windows show
    std::function<QByteArray()> load;  // what a window keeps of it when it shows it
    Save first;                        // A's change of one field
    Save second;                       // B's change of another field, or B's delete
    std::function<bool()> firstKept;   // A's change is in the book
    Save rename;                       // A gives the record a new key; null: the first change does
    std::function<bool()> oldKeyBack;  // a record under the key it had before A's rename; null: no key
};

// A refusal of a record another operator changed, or removed from under its key.
bool refusedAsChanged(const QString& refusal)
{
    // Two texts are accepted because a store may notice a rename in two ways: the digest no longer
    // matches, or no record is found under the old key. The second message begins with varying
    // words, so just its ending is compared.
    return refusal == loadedrecord::kChangedRecordMessage || refusal.endsWith(QStringLiteral("已被其他用户删除！"));
}

// A store's result code as the window words it.
QString worded(int result)
{
    // Puts the stores that return codes on the same footing as those that return text, so the test
    // can compare both with one message.
    if (result == Kv_Jxc::kShownRecordChanged)
        return loadedrecord::kChangedRecordMessage;
    // Success is the empty text the tests expect. Any other code is kept as a number, for instance
    // "result 3", so it fails the comparison and shows up in the output.
    return result == 0 ? QString() : QStringLiteral("result %1").arg(result);
}

// The parameter is an index into writers(). The TEST_F tests below use the same fixture without a
// parameter, so nothing in SetUp or the helpers may call GetParam.
class TwoWindowsTest : public InventoryBookTest, public ::testing::WithParamInterface<int> {
public:
    static std::vector<Writer> writers();

protected:
    void SetUp() override
    {
        InventoryBookTest::SetUp();
        setUpModule();
        // The payment type writers add their own records, so rows already stored under 收付款 are
        // removed first.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [kvjxc] WHERE [f1]='收付款'"));
        addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"), {}, {{QStringLiteral("kmxz"), QStringLiteral("银行存款")}});
        // The parent 1002 is added before its sub-account. 100201 is the account that bank() puts
        // in each cash and bank record.
        addAccount(QStringLiteral("100201"), QStringLiteral("工商银行"), QStringLiteral("1002"), {{QStringLiteral("kmxz"), QStringLiteral("银行存款")}});
        addAccount(QStringLiteral("1405"), QStringLiteral("库存商品"));
        // 1405 and 1406 are the two values that A and B give to the same setting in the
        // DocumentAccount writer.
        addAccount(QStringLiteral("1406"), QStringLiteral("发出商品"));
    }
    // Meant for SELECT Count(*) alone: any text other than "0" counts as true, even an empty one.
    static bool any(const QString& sql) { return text(sql) != QStringLiteral("0"); }
    // Varies just the name, the number and the bank's name; the kind and the ledger account stay
    // fixed. Two records made here thus differ in no field but those a test changes.
    static JxcCashBank::Account bank(const QString& name, const QString& number, const QString& bankName)
    {
        return {name, JxcCashBank::kBank, number, bankName, QStringLiteral("100201"), {}, {}};
    }
};

// Builds the list anew on each call and does not touch the book while doing so, since all work on
// it sits inside the functions. That matters because the list is also needed to register the
// tests, when no book has been set up.
std::vector<Writer> TwoWindowsTest::writers()
{
    const QString gongHang = QStringLiteral("工行");
    // The name is captured by value because the functions are called after writers() has returned;
    // a reference to the local would be dangling by then. The empty first argument makes Save add
    // a record and not change one.
    const auto cashBank = [gongHang] { ASSERT_FALSE(JxcCashBank::Save({}, {}, bank(gongHang, QStringLiteral("6222"), {})).refused); };
    // B's save usually carries A's field with its old value. In WarehouseModify, A renames 总库 to
    // 原料库 while B adds 东街 and still sends 总库; had B's save gone through, A's name would be lost
    // and firstKept would fail. The entries ending in FromTheList or FromTheTree take the digest
    // from the list and let B delete.
    return {
        {"WarehouseModify", [] { JxcWarehouses::Add({QStringLiteral("001"), QStringLiteral("总库"), {}, {}}); },
         [] { return JxcWarehouses::Find(QStringLiteral("001")).loaded; },
         [](const QByteArray& a) { return JxcWarehouses::Modify(QStringLiteral("001"), a, {QStringLiteral("001"), QStringLiteral("原料库"), {}, {}}); },
         [](const QByteArray& b) { return JxcWarehouses::Modify(QStringLiteral("001"), b, {QStringLiteral("001"), QStringLiteral("总库"), QStringLiteral("东街"), {}}); },
         [] { return any(QStringLiteral("SELECT Count(*) FROM [cangkudingyi] WHERE [ckmc]='原料库'")); },
         [](const QByteArray& a) { return JxcWarehouses::Modify(QStringLiteral("001"), a, {QStringLiteral("009"), QStringLiteral("总库"), {}, {}}); },
         [] { return any(QStringLiteral("SELECT Count(*) FROM [cangkudingyi] WHERE [ckdm]='001'")); }},
        {"WarehouseDeleteFromTheList", [] { JxcWarehouses::Add({QStringLiteral("001"), QStringLiteral("总库"), {}, {}}); },
         [] { return JxcWarehouses::All().value(0).loaded; },
         [](const QByteArray& a) { return JxcWarehouses::Modify(QStringLiteral("001"), a, {QStringLiteral("001"), QStringLiteral("原料库"), {}, {}}); },
         [](const QByteArray& b) { return JxcWarehouses::Remove(QStringLiteral("001"), b); },
         [] { return any(QStringLiteral("SELECT Count(*) FROM [cangkudingyi] WHERE [ckmc]='原料库'")); }, {}, {}},
        {"CategoryModify", [] { ASSERT_EQ(JxcCategories::Add(QStringLiteral("001"), QStringLiteral("原料")), QString()); },
         [] { return JxcCategories::Find(QStringLiteral("001")).loaded; },
         [](const QByteArray& a) { return JxcCategories::Modify(QStringLiteral("001"), a, QStringLiteral("001"), QStringLiteral("主要原料")); },
         [](const QByteArray& b) { return JxcCategories::Modify(QStringLiteral("001"), b, QStringLiteral("001"), QStringLiteral("辅料")); },
         [] { return any(QStringLiteral("SELECT Count(*) FROM [cunhuoleibie] WHERE [chlbmc]='主要原料'")); },
         [](const QByteArray& a) { return JxcCategories::Modify(QStringLiteral("001"), a, QStringLiteral("002"), QStringLiteral("原料")); },
         [] { return any(QStringLiteral("SELECT Count(*) FROM [cunhuoleibie] WHERE [chlbdm]='001'")); }},
        {"CategoryDeleteFromTheTree", [] { ASSERT_EQ(JxcCategories::Add(QStringLiteral("001"), QStringLiteral("原料")), QString()); },
         [] { return JxcCategories::All().value(0).loaded; },
         [](const QByteArray& a) { return JxcCategories::Modify(QStringLiteral("001"), a, QStringLiteral("001"), QStringLiteral("主要原料")); },
         [](const QByteArray& b) { return JxcCategories::Remove(QStringLiteral("001"), b); },
         [] { return any(QStringLiteral("SELECT Count(*) FROM [cunhuoleibie] WHERE [chlbmc]='主要原料'")); }, {}, {}},
        {"PaymentType", [cashBank, gongHang] {
             cashBank();
             // A's change moves the payment type to this second bank, so the bank has to exist
             // beforehand, just as 工行 has to before the type is first saved.
             ASSERT_FALSE(JxcCashBank::Save({}, {}, bank(QStringLiteral("农行"), QStringLiteral("6228"), {})).refused);
             ASSERT_EQ(Kv_Jxc::SavePaymentType({}, {}, QStringLiteral("支票"), gongHang), 0);
         },
         [] { return Kv_Jxc::PaymentTypeDigest(QStringLiteral("支票")); },
         [](const QByteArray& a) { return worded(Kv_Jxc::SavePaymentType(QStringLiteral("支票"), a, QStringLiteral("支票"), QStringLiteral("农行"))); },
         [gongHang](const QByteArray& b) { return worded(Kv_Jxc::SavePaymentType(QStringLiteral("支票"), b, QStringLiteral("转帐支票"), gongHang)); },
         [] { return any(QStringLiteral("SELECT Count(*) FROM [kvjxc] WHERE [f2]='支票' AND [f3]='农行'")); },
         [](const QByteArray& a) { return worded(Kv_Jxc::SavePaymentType(QStringLiteral("支票"), a, QStringLiteral("电汇"), QStringLiteral("农行"))); },
         [] { return any(QStringLiteral("SELECT Count(*) FROM [kvjxc] WHERE [f1]='收付款' AND [f2]='支票'")); }},
        {"PaymentTypeDeleteFromTheList", [cashBank, gongHang] {
             cashBank();
             ASSERT_FALSE(JxcCashBank::Save({}, {}, bank(QStringLiteral("农行"), QStringLiteral("6228"), {})).refused);
             // Same record as in the writer above, but its digest is taken from the map of all
             // payment types, so the list's digests are proved to work for a delete as well.
             ASSERT_EQ(Kv_Jxc::SavePaymentType({}, {}, QStringLiteral("支票"), gongHang), 0);
         },
         [] { return Kv_Jxc::PaymentTypeDigests().value(QStringLiteral("支票")); },
         [](const QByteArray& a) { return worded(Kv_Jxc::SavePaymentType(QStringLiteral("支票"), a, QStringLiteral("支票"), QStringLiteral("农行"))); },
         [](const QByteArray& b) { return worded(Kv_Jxc::DeletePaymentType(QStringLiteral("支票"), b)); },
         [] { return any(QStringLiteral("SELECT Count(*) FROM [kvjxc] WHERE [f2]='支票' AND [f3]='农行'")); }, {}, {}},
        {"ChangeType", [] { ASSERT_EQ(Kv_Jxc::SaveChangeType({}, {}, QStringLiteral("盘盈"), QStringLiteral("入库类")), 0); },
         [] { return Kv_Jxc::ChangeTypeDigest(QStringLiteral("盘盈")); },
         [](const QByteArray& a) { return worded(Kv_Jxc::SaveChangeType(QStringLiteral("盘盈"), a, QStringLiteral("盘点盈余"), QStringLiteral("入库类"))); },
         [](const QByteArray& b) { return worded(Kv_Jxc::SaveChangeType(QStringLiteral("盘盈"), b, QStringLiteral("盘盈入库"), QStringLiteral("入库类"))); },
         [] { return any(QStringLiteral("SELECT Count(*) FROM [kcbdlxb] WHERE [mc]='盘点盈余'")); }, {},
         [] { return any(QStringLiteral("SELECT Count(*) FROM [kcbdlxb] WHERE [mc]='盘盈'")); }},
        {"ChangeTypeDeleteFromTheList", [] { ASSERT_EQ(Kv_Jxc::SaveChangeType({}, {}, QStringLiteral("盘盈"), QStringLiteral("入库类")), 0); },
         [] { return Kv_Jxc::ChangeTypeDigests().value(QStringLiteral("盘盈")); },
         [](const QByteArray& a) { return worded(Kv_Jxc::SaveChangeType(QStringLiteral("盘盈"), a, QStringLiteral("盘点盈余"), QStringLiteral("入库类"))); },
         [](const QByteArray& b) { return worded(Kv_Jxc::DeleteChangeType(QStringLiteral("盘盈"), b)); },
         [] { return any(QStringLiteral("SELECT Count(*) FROM [kcbdlxb] WHERE [mc]='盘点盈余'")); }, {}, {}},
        {"SummaryPhrase", [] { ASSERT_EQ(Kv_Jxc::SaveSummaryPhrase(QStringLiteral("J01"), {}, {}, QStringLiteral("采购原料")), 0); },
         [] { return Kv_Jxc::SummaryPhraseDigest(QStringLiteral("J01"), QStringLiteral("采购原料")); },
         [](const QByteArray& a) { return worded(Kv_Jxc::SaveSummaryPhrase(QStringLiteral("J01"), QStringLiteral("采购原料"), a, QStringLiteral("采购辅料"))); },
         [](const QByteArray& b) { return worded(Kv_Jxc::SaveSummaryPhrase(QStringLiteral("J01"), QStringLiteral("采购原料"), b, QStringLiteral("采购材料"))); },
         [] { return any(QStringLiteral("SELECT Count(*) FROM [kvjxc] WHERE [f1]='摘要' AND [f3]='采购辅料'")); }, {},
         [] { return any(QStringLiteral("SELECT Count(*) FROM [kvjxc] WHERE [f1]='摘要' AND [f3]='采购原料'")); }},
        {"SummaryPhraseDeleteFromTheList", [] { ASSERT_EQ(Kv_Jxc::SaveSummaryPhrase(QStringLiteral("J01"), {}, {}, QStringLiteral("采购原料")), 0); },
         [] { return Kv_Jxc::SummaryPhraseDigests(QStringLiteral("J01")).value(QStringLiteral("采购原料")); },
         [](const QByteArray& a) { return worded(Kv_Jxc::SaveSummaryPhrase(QStringLiteral("J01"), QStringLiteral("采购原料"), a, QStringLiteral("采购辅料"))); },
         [](const QByteArray& b) { return worded(Kv_Jxc::DeleteSummaryPhrase(QStringLiteral("J01"), QStringLiteral("采购原料"), b)); },
         [] { return any(QStringLiteral("SELECT Count(*) FROM [kvjxc] WHERE [f1]='摘要' AND [f3]='采购辅料'")); }, {}, {}},
        {"CashBankAccount", cashBank, [gongHang] { return JxcCashBank::Digest(gongHang); },
         [gongHang](const QByteArray& a) { return JxcCashBank::Save(gongHang, a, bank(gongHang, QStringLiteral("9558"), {})).message; },
         [gongHang](const QByteArray& b) { return JxcCashBank::Save(gongHang, b, bank(gongHang, QStringLiteral("6222"), QStringLiteral("城南支行"))).message; },
         [] { return any(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx]='现金银行' AND [fph]='9558'")); },
         [gongHang](const QByteArray& a) { return JxcCashBank::Save(gongHang, a, bank(QStringLiteral("工商银行"), QStringLiteral("9558"), {})).message; },
         [] { return any(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx]='现金银行' AND [dh]='工行'")); }},
        {"CashBankAccountDeleteFromTheList", cashBank, [gongHang] { return JxcCashBank::Digests().value(gongHang); },
         [gongHang](const QByteArray& a) { return JxcCashBank::Save(gongHang, a, bank(gongHang, QStringLiteral("9558"), {})).message; },
         [gongHang](const QByteArray& b) { return JxcCashBank::Remove(gongHang, b).message; },
         [] { return any(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx]='现金银行' AND [fph]='9558'")); }, {}, {}},
        {"DocumentAccount", [] {},
         [] { return Kv_Jxc::DocumentAccountDigest(QStringLiteral("材料采购科目"), {}); },
         [](const QByteArray& a) {
             QString klass, item;
             // The record function of this writer is empty: both windows load the setting as it
             // stands after SetUp. A and B then give it different accounts, so this is a clash
             // over one field and not over two.
             return worded(Kv_Jxc::SaveDocumentAccount(QStringLiteral("材料采购科目"), a, QStringLiteral("1405"), klass, item, {}));
         },
         [](const QByteArray& b) {
             QString klass, item;
             return worded(Kv_Jxc::SaveDocumentAccount(QStringLiteral("材料采购科目"), b, QStringLiteral("1406"), klass, item, {}));
         },
         [] { return any(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx]='材料采购科目' AND [kjkm]='1405'")); }, {}, {}},
    };
}

// Runs once for each writer. The first half covers two saves by windows that loaded the same
// state; the second half, for writers with a rename, covers a record whose key has moved away
// while B still shows it.
TEST_P(TwoWindowsTest, TheSecondSaveOverAChangedRecordIsRefusedAndTheFirstStays)
{
    const Writer w = writers()[size_t(GetParam())];
    w.record();
    const QByteArray a = w.load();
    // Both digests have to be taken before either window saves. Loaded after A's save, B would
    // hold the current state and would rightly be accepted.
    const QByteArray b = w.load();
    // If A's save failed, B's digest would still be current and the refusal below would prove
    // nothing, so the test stops here.
    ASSERT_EQ(w.first(a), QString());
    EXPECT_EQ(w.second(b), loadedrecord::kChangedRecordMessage);
    EXPECT_TRUE(w.firstKept());
    if (!w.rename) {
        // Without a rename there are two cases. For ChangeType and SummaryPhrase the first save
        // already changed the name, so the old one is checked here. The deletes and
        // DocumentAccount have nothing to check.
        if (w.oldKeyBack)
            EXPECT_FALSE(w.oldKeyBack()) << "B's save brought the record back under its former name";
        return;
    }
    // A renames or recodes what B still shows under its former key.
    const QByteArray renamedByA = w.load();
    // Loaded again after the first round, so both windows are up to date. The refusal that follows
    // can then come from the rename alone and not from the earlier change.
    const QByteArray stillShownByB = w.load();
    ASSERT_EQ(w.rename(renamedByA), QString());
    const QString refusal = w.second(stillShownByB);
    EXPECT_TRUE(refusedAsChanged(refusal)) << refusal.toStdString();
    // A refusal text is not enough: a save that looked for the old key and found nothing could
    // have inserted the record again, leaving it in the book twice under two keys.
    EXPECT_FALSE(w.oldKeyBack()) << "B's save brought the record back under its former key";
}

// The range follows the size of the list, so a new writer is picked up without a change here.
// Index and name come from separate calls of writers(), which therefore has to return the same
// entries in the same order each time.
INSTANTIATE_TEST_SUITE_P(Writers, TwoWindowsTest, ::testing::Range(0, int(TwoWindowsTest::writers().size())),
                         [](const auto& info) { return std::string(TwoWindowsTest::writers()[size_t(info.param)].what); });

// The settings window writes only what it changed: B's rate and A's decimals both stay; a field both
// changed is refused for the one who saved second.
TEST_F(TwoWindowsTest, SettingsKeepAnotherOperatorsFieldAndRefuseTheSameField)
{
    const JxcSettings::Settings loadedByA = JxcSettings::ReadSettings();
    // Both windows start from the same settings. UpdateSettings gets this loaded state along with
    // the changed one, and the difference between the two tells it which fields the window
    // touched.
    const JxcSettings::Settings loadedByB = JxcSettings::ReadSettings();
    JxcSettings::Settings byB = loadedByB;
    byB.qtyDigits = 6;
    ASSERT_EQ(JxcSettings::UpdateSettings(loadedByB, byB), QString());
    JxcSettings::Settings byA = loadedByA;
    // Entered with four decimals but read back as 13, so the comparison below uses the short form.
    byA.rate = QStringLiteral("13.0000");
    ASSERT_EQ(JxcSettings::UpdateSettings(loadedByA, byA), QString());
    const JxcSettings::Settings stored = JxcSettings::ReadSettings();
    // A's settings still held the old number of decimals when they were saved. The 6 survives
    // because that field was the same in A's loaded and changed states and was therefore not
    // written.
    EXPECT_EQ(stored.qtyDigits, 6) << "A's save put back the decimals A was shown";
    EXPECT_EQ(stored.rate, QStringLiteral("13"));

    // A still compares with what it loaded at the start, where the decimals were not yet 6. Its 2
    // now meets a stored value that is neither the loaded nor the new one, and the whole save is
    // refused.
    byA.qtyDigits = 2;
    EXPECT_EQ(JxcSettings::UpdateSettings(loadedByA, byA), loadedrecord::kChangedRecordMessage);
    EXPECT_EQ(JxcSettings::ReadSettings().qtyDigits, 6);
    EXPECT_EQ(JxcSettings::ReadSettings().rate, QStringLiteral("13")) << "a refused save writes nothing";
}

// The voucher word the settings window offered is asked again at 确定: deleted meanwhile, the change is
// refused and the stored word stays.
TEST_F(TwoWindowsTest, SettingsNamingAVoucherWordAnotherOperatorDeletedAreRefused)
{
    // Clears the word first, so the insert below leaves exactly one row and the delete through the
    // other client really removes it.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [m4box] WHERE [lb]='转'"));
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [m4box] ([pzlbmc], [lb], [pzlbsx]) VALUES ('转帐凭证', '转', '转帐凭证')"));
    const JxcSettings::Settings loaded = JxcSettings::ReadSettings();
    JxcSettings::Settings changed = loaded;
    changed.joined = true;
    changed.voucherWord = QStringLiteral("转");
    // The delete goes through a second client on the same book after the settings were loaded. It
    // must succeed for the refusal to mean anything, hence the ASSERT.
    ASSERT_TRUE(testsupport::OtherClient(mdlDAO::AcctBook()->name()).SavesAtOnce(QStringLiteral("DELETE FROM [m4box] WHERE [lb]='转'")));
    EXPECT_EQ(JxcSettings::UpdateSettings(loaded, changed), QStringLiteral("凭证字【转】已被其他用户删除，不能保存！"));
    // The refusal covers the whole save, so the word that was stored before is still there.
    EXPECT_EQ(JxcSettings::ReadSettings().voucherWord, loaded.voucherWord);
}

// The numbering window writes only what it changed: a document saved while it is open moves the
// sequence on, and the window's new characters do not put the old sequence back.
TEST_F(TwoWindowsTest, NumberingKeepsTheSequenceADocumentMovedOnAndRefusesTheSameField)
{
    KvJxc::GetDefaultDocumentNo(QStringLiteral("J02")); // the type's row, as the first document form makes it
    const std::optional<KvJxc::NumberScheme> shown = KvJxc::ReadNumberScheme(QStringLiteral("J02"));
    ASSERT_TRUE(shown.has_value());
    // Stands for a document saved while the window is open: the stored sequence moves on to 0002,
    // while shown keeps the earlier one.
    KvJxc::AdvanceDocumentNumber(QStringLiteral("J02"));
    // The copy also carries the old sequence. As it equals the one in shown, the save leaves it
    // alone and writes just the characters.
    KvJxc::NumberScheme typed = *shown;
    typed.characters = QStringLiteral("PO");
    ASSERT_EQ(KvJxc::SaveNumberScheme(QStringLiteral("J02"), shown, typed), QString());
    EXPECT_EQ(KvJxc::ReadNumberScheme(QStringLiteral("J02"))->characters, QStringLiteral("PO"));
    EXPECT_EQ(KvJxc::ReadNumberScheme(QStringLiteral("J02"))->sequence, QStringLiteral("0002")) << "the window put the old sequence back";

    // Now the sequence differs from shown, so the window claims a change of its own. The stored
    // 0002 differs from shown as well, and two changes of one field are refused.
    typed.sequence = QStringLiteral("0100");
    EXPECT_EQ(KvJxc::SaveNumberScheme(QStringLiteral("J02"), shown, typed), loadedrecord::kChangedRecordMessage);
    EXPECT_EQ(KvJxc::ReadNumberScheme(QStringLiteral("J02"))->sequence, QStringLiteral("0002"));
    // A window that found no row does not write over one made since.
    EXPECT_EQ(KvJxc::SaveNumberScheme(QStringLiteral("J02"), std::nullopt, typed), loadedrecord::kChangedRecordMessage);
}

// The opening-stock grid writes only the rows it changed: two grids of one warehouse keep each other's
// rows, and a row both changed is refused for the second. The batch window refuses batches changed since.
TEST_F(TwoWindowsTest, OpeningStockGridsKeepEachOthersRowsAndTheBatchWindowRefusesStaleBatches)
{
    addCategory(QStringLiteral("01"), QStringLiteral("原料"));
    addWarehouse(QStringLiteral("001"));
    addItem(QStringLiteral("A1"), QStringLiteral("F03"));
    addItem(QStringLiteral("A2"), QStringLiteral("F03"));
    // A1 and A2 are for the grid part of the test, B1 for the batch window; its different chjjfs
    // value keeps it apart from the other two.
    addItem(QStringLiteral("B1"), QStringLiteral("F01"));
    // Takes the rows by value and returns the changed copy. The list that was shown stays as
    // loaded, which Save needs because it finds the changed rows by comparing the two lists.
    const auto closing = [](QList<JxcOpeningStock::Row> rows, const QString& item, const QString& qty, const QString& amount) {
        for (JxcOpeningStock::Row& row : rows)
            if (row.code == item)
                row.values[JxcOpeningStock::ClosingQty] = qty, row.values[JxcOpeningStock::ClosingAmount] = amount;
        return rows;
    };
    const QList<JxcOpeningStock::Row> shownToA = JxcOpeningStock::Load({}, QStringLiteral("001"), 0);
    const QList<JxcOpeningStock::Row> shownToB = JxcOpeningStock::Load({}, QStringLiteral("001"), 0);
    ASSERT_EQ(JxcOpeningStock::Save(QStringLiteral("001"), shownToA, closing(shownToA, QStringLiteral("A1"), QStringLiteral("5"), QStringLiteral("50.00")), 0),
              QString());
    // B's list still has A1 as it was before A's 5 and 50.00. The row is the same in both of B's
    // lists, so it is skipped and just A2 is written.
    ASSERT_EQ(JxcOpeningStock::Save(QStringLiteral("001"), shownToB, closing(shownToB, QStringLiteral("A2"), QStringLiteral("7"), QStringLiteral("70.00")), 0),
              QString());
    EXPECT_EQ(column(QStringLiteral("SELECT [chdm] & '/' & [JS] & '/' & [JZ] FROM [jxckcyeb] ORDER BY [chdm]")),
              (QStringList{QStringLiteral("A1/5/50.00"), QStringLiteral("A2/7/70.00")}))
        << "B's grid put back the A1 row it was shown";
    // The same loaded list is used again, this time with a change to A1. That row was changed by A
    // in the meantime, so 9 and 90.00 are refused and the 5 stays.
    EXPECT_EQ(JxcOpeningStock::Save(QStringLiteral("001"), shownToB, closing(shownToB, QStringLiteral("A1"), QStringLiteral("9"), QStringLiteral("90.00")), 0),
              loadedrecord::kChangedRecordMessage);
    EXPECT_EQ(text(QStringLiteral("SELECT [JS] FROM [jxckcyeb] WHERE [chdm]='A1'")), QStringLiteral("5"));

    const QByteArray batchesA = JxcOpeningStock::BatchesDigest(QStringLiteral("B1"), QStringLiteral("001"));
    // One digest stands for all batches of an item in a warehouse. It is taken twice before either
    // save, as two open batch windows would do.
    const QByteArray batchesB = JxcOpeningStock::BatchesDigest(QStringLiteral("B1"), QStringLiteral("001"));
    const QList<JxcOpeningStock::Batch> one{{{}, QStringLiteral("10"), QStringLiteral("25"), {}}};
    ASSERT_EQ(JxcOpeningStock::SaveBatches(QStringLiteral("B1"), QStringLiteral("001"), batchesA, one, false, 0, 2).refusal, QString());
    // B saves an empty list, which would leave the item without batches. The count of 1 at the end
    // shows that the stale digest stopped this before A's batch was removed.
    EXPECT_EQ(JxcOpeningStock::SaveBatches(QStringLiteral("B1"), QStringLiteral("001"), batchesB, {}, false, 0, 2).refusal,
              loadedrecord::kChangedRecordMessage);
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [jxckcgcb] WHERE [fsrq]='13' AND [chdm]='B1'")), QStringLiteral("1"));
}

TEST_F(TwoWindowsTest, AGoodsInNoteIsWrittenOffOnce)
{
    // A goods-in note of supplier S1 with no purchase number in ydh, so it is still open to be
    // written off.
    testsupport::InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("dh"), QStringLiteral("RK-1")}, {QStringLiteral("djlx"), QStringLiteral("J03")},
                                                       {QStringLiteral("id"), 7}, {QStringLiteral("gys"), QStringLiteral("S1")},
                                                       {QStringLiteral("fsrq"), QStringLiteral("2024-3-1")}});
    // Proves that the note is offered for selection at first; both purchases are taken to have
    // picked it from such a list.
    ASSERT_EQ(Kv_CangKuKeMu::ProvisionalNotes(QStringLiteral("S1")).size(), 1);
    ASSERT_EQ(Kv_Jxc::WriteOffProvisionalNotes({7}, QStringLiteral("CG-1")), QString());
    // The second write-off has to look at the stored note itself, not at the list it was picked
    // from. Its refusal leaves CG-1 in ydh; without the check the note would be settled by two
    // purchases and keep just the later number.
    EXPECT_EQ(Kv_Jxc::WriteOffProvisionalNotes({7}, QStringLiteral("CG-2")), QStringLiteral("所选暂估入库单已被其他用户核销或删除，请重新选择！"))
        << "the second purchase's list still showed the note";
    EXPECT_EQ(text(QStringLiteral("SELECT [ydh] FROM [jxcgczb] WHERE [id]=7")), QStringLiteral("CG-1"));
}

TEST_F(TwoWindowsTest, TheSimplifiedFlowIsRefusedInsideTheSaveOnceTheYearHasDocuments)
{
    // Loaded while the year has no document yet, so a check made when the window opened would have
    // allowed the change. The document added next can be noticed just by a check made during the
    // save.
    const JxcSettings::Settings loaded = JxcSettings::ReadSettings();
    testsupport::InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("dh"), QStringLiteral("1")}, {QStringLiteral("djlx"), QStringLiteral("J02")},
                                                       {QStringLiteral("fsrq"), QStringLiteral("2024-3-1")}});
    JxcSettings::Settings changed = loaded;
    // Flips whatever value is stored, so the field really differs from the loaded one and the test
    // does not depend on the default.
    changed.simplified = !loaded.simplified;
    EXPECT_EQ(JxcSettings::UpdateSettings(loaded, changed), QStringLiteral("本年度已有单据，不能修改简化流程！"));
    EXPECT_EQ(JxcSettings::ReadSettings().simplified, loaded.simplified);
}

} // namespace
