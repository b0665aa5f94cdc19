// Two windows showing the same contract or category, on a book file and on a server book: A saves a
// change, then B, still showing what it loaded, saves another change, finishes or deletes. B is
// refused with the changed-record message and A's change stays (the fulfilment line A entered is never
// deleted by B's save); a contract or category A recoded is never written again under its old key.
// The save also asks again for what the contract names: its category and a party picked from a list.
#include "ContractFixture.h"
#include "support/OtherClient.h"

#include "contracts/store/ContractBook.h"
#include "core/LoadedRecord.h"

#include <functional>

namespace {

using namespace ContractBook;
using contracttest::ContractBookTest;
using Save = std::function<QString(const QByteArray&)>;

// The fields go in by position: date second, summary third, invoiced amount sixth, the other seven
// empty. A LineRow whose columns move needs this list moved with it.
LineRow enteredLine(const QString& date, const QString& summary, const QString& invoiced)
{
    return {QString(), date, summary, QString(), QString(), invoiced, QString(), QString(), QString(), QString()};
}

// The contract's header as both windows loaded it.
Contract shownHeader;

// The document's save of the contract as loaded with the header changed by change and the lines given.
QString saveShown(const QByteArray& loaded, const std::function<void(Contract&)>& change, const std::vector<LineRow>& lines,
                  const QString& partyClass = {})
{
    // Works on a copy, so the change made for one save does not leak into the header the next call
    // starts from.
    Contract contract = shownHeader;
    change(contract);
    // HT1 is the key the contract was loaded under and is fixed here, so a change that sets
    // contract.code to HT9 makes the save a recoding. The 0 is the kind given to the category in
    // SetUp.
    ContractSave save{QStringLiteral("HT1"), loaded, 0, partyClass};
    return SaveContract(save, contract, lines);
}

// Reads the book at the moment of the call, not at the time a window loaded. A save built after
// another one therefore carries that one's lines too, and what marks its window as out of date is
// the digest passed beside them.
std::vector<LineRow> storedLines() { return LoadLines(QStringLiteral("HT1"), 0); }

// One pair of competing actions. The test hands first and second digests that load returned before
// either ran, then asks firstKept whether the first change is still in the book. rename and
// oldKeyBack belong together and serve a second round.
struct Writer {
    const char* what;
    std::function<QByteArray()> load;
    Save first;
    Save second;
    std::function<bool()> firstKept;
    Save rename;                      // null: no key to change
    // Called only when rename is set, so a case may leave both empty; calling an empty
    // std::function would throw.
    std::function<bool()> oldKeyBack;
};

// The parameter is an index into writers().
class ContractTwoWindowsTest : public ContractBookTest, public ::testing::WithParamInterface<int> {
public:
    // Static because the suite instantiation at namespace level asks for the number and names of
    // the cases, when no fixture object exists.
    static std::vector<Writer> writers();

protected:
    void SetUp() override
    {
        ContractBookTest::SetUp();
        addCategory(QStringLiteral("销售"), 0);
        // The Category cases put account 1122 on the category, and a category save is refused when
        // its account is missing, so the account has to be in the book.
        testsupport::InsertRow(QStringLiteral("qpyeyjlj"), {{QStringLiteral("Facctid"), QStringLiteral("1122")}, {QStringLiteral("kmname"), QStringLiteral("应收账款")}});
        addContract(QStringLiteral("HT1"), QStringLiteral("销售"), {{QStringLiteral("Total"), QStringLiteral("1000.00")}});
        // Taken anew for each test, since the variable outlives the fixture. The dereference
        // relies on HT1 having been added just above.
        shownHeader = *LoadContract(QStringLiteral("HT1"));
    }
    // Meant for Count(*) queries: the count comes back as text, and anything but "0" is true.
    static bool any(const QString& sql) { return text(sql) != QStringLiteral("0"); }
};

// Building the list must not touch the book, because it also happens before any SetUp has run. All
// reads and writes therefore sit inside lambdas that the test calls later.
std::vector<Writer> ContractTwoWindowsTest::writers()
{
    // The save takes the full list of lines, so the new one is appended to those already stored
    // and the header goes through unchanged.
    const auto addInvoiceLine = [](const QByteArray& a) {
        std::vector<LineRow> lines = storedLines();
        lines.push_back(enteredLine(QStringLiteral("2024-3-8"), QStringLiteral("开票"), QStringLiteral("300.00")));
        return saveShown(a, [](Contract&) {}, lines);
    };
    // For a contract of kind 0 the invoiced amount is stored in fdebit, hence the test for 300.00
    // there.
    const auto invoiceLineKept = [] { return any(QStringLiteral("SELECT Count(*) FROM [CON_cash] WHERE [fexp]='开票' AND [fdebit]='300.00'")); };
    const auto renameContract = [](const QByteArray& b) { return saveShown(b, [](Contract& c) { c.name = QStringLiteral("新名称"); }, storedLines()); };
    const auto renameCategory = [](const QByteArray& b) { return WriteCategory(QStringLiteral("销售"), b, {QStringLiteral("产品销售"), 0, {}}); };
    // The members are filled by position; {}, {} at the end of a case means it has no key to
    // change.
    return {
        {"ContractAndItsLines", [] { return ContractDigest(QStringLiteral("HT1")); }, addInvoiceLine, renameContract, invoiceLineKept,
         [](const QByteArray& a) { return saveShown(a, [](Contract& c) { c.code = QStringLiteral("HT9"); }, storedLines()); },
         [] { return ContractExists(QStringLiteral("HT1")); }},
        {"ContractFinished", [] { return ContractDigest(QStringLiteral("HT1")); }, addInvoiceLine,
         [](const QByteArray& b) {
             // b is const, while SetFinished is given a digest it can write to, so it gets a local
             // copy.
             QByteArray loaded = b;
             return SetFinished(QStringLiteral("HT1"), true, loaded);
         },
         invoiceLineKept, {}, {}},
        {"ContractDeleteFromTheRegister", [] { return ListedContractDigests().value(QStringLiteral("HT1")); },
         [](const QByteArray&) { return saveShown(ContractDigest(QStringLiteral("HT1")), [](Contract& c) { c.name = QStringLiteral("新名称"); }, storedLines()); },
         [](const QByteArray& b) { return DeleteContract(QStringLiteral("HT1"), false, b); },
         [] { return any(QStringLiteral("SELECT Count(*) FROM [CON_table] WHERE [name]='新名称'")); }, {}, {}},
        {"Category", [] { return CategoryDigest(QStringLiteral("销售")); },
         [](const QByteArray& a) { return WriteCategory(QStringLiteral("销售"), a, {QStringLiteral("销售"), 0, QStringLiteral("1122")}); },
         renameCategory, [] { return any(QStringLiteral("SELECT Count(*) FROM [CON_type] WHERE [kmcode]='1122'")); },
         [](const QByteArray& a) { return WriteCategory(QStringLiteral("销售"), a, {QStringLiteral("商品销售"), 0, QStringLiteral("1122")}); },
         [] { return FindCategory(QStringLiteral("销售")).has_value(); }},
        {"CategoryDeleteFromTheList", [] { return CategoryRows().front().loaded; },
         [](const QByteArray& a) { return WriteCategory(QStringLiteral("销售"), a, {QStringLiteral("销售"), 0, QStringLiteral("1122")}); },
         [](const QByteArray& b) {
             // A category still used by a contract is refused for that reason. With the contracts
             // gone, the refusal can be put down to the changed category.
             mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [CON_table]"));
             return DeleteCategory(QStringLiteral("销售"), b);
         },
         [] { return any(QStringLiteral("SELECT Count(*) FROM [CON_type] WHERE [kmcode]='1122'")); }, {}, {}},
    };
}

TEST_P(ContractTwoWindowsTest, TheSecondSaveOverAChangedRecordIsRefusedAndTheFirstStays)
{
    const Writer w = writers()[size_t(GetParam())];
    // Both digests are read before the first action runs. Were b read afterwards, it would already
    // describe A's change and the second action would rightly go through.
    const QByteArray a = w.load();
    const QByteArray b = w.load();
    ASSERT_EQ(w.first(a), QString());
    EXPECT_EQ(w.second(b), loadedrecord::kChangedRecordMessage);
    EXPECT_TRUE(w.firstKept());
    if (!w.rename)
        return;
    // The second round needs fresh digests: b is out of date since the first round and would be
    // refused even without the recoding.
    const QByteArray renamedByA = w.load();
    const QByteArray stillShownByB = w.load();
    ASSERT_EQ(w.rename(renamedByA), QString());
    // The second action still names the old key, HT1 or 销售, which A's recoding has just taken
    // away.
    const QString refusal = w.second(stillShownByB);
    // Either answer will do: the record counts as changed, or nothing is found under the old key
    // and it counts as deleted. What matters is that the save is refused.
    EXPECT_TRUE(refusal == loadedrecord::kChangedRecordMessage || refusal.endsWith(QStringLiteral("已被其他用户删除！")))
        << refusal.toStdString();
    EXPECT_FALSE(w.oldKeyBack()) << "B's save brought the record back under its former key";
}

// The range is computed from the list itself, so an added case runs without a change here.
// GoogleTest accepts letters, digits and underscores in these names and wants them unique, which
// binds the what texts.
INSTANTIATE_TEST_SUITE_P(Writers, ContractTwoWindowsTest, ::testing::Range(0, int(ContractTwoWindowsTest::writers().size())),
                         [](const auto& info) { return std::string(ContractTwoWindowsTest::writers()[size_t(info.param)].what); });

// A contract another operator ended since it was shown is refused with what happened to it, whatever
// the second window does.
TEST_F(ContractTwoWindowsTest, AContractEndedByAnotherOperatorIsRefusedAsEnded)
{
    // The cases hold just the second window's action; the first is the same SetFinished in both.
    const struct {
        const char* what;
        std::function<QString(const QByteArray&)> second;
    } cases[] = {
        {"save", [](const QByteArray& b) { return saveShown(b, [](Contract& c) { c.name = QStringLiteral("新名称"); }, storedLines()); }},
        {"end", [](const QByteArray& b) {
             QByteArray loaded = b;
             return SetFinished(QStringLiteral("HT1"), true, loaded);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Read inside the loop, because the round before has finished and reopened the contract.
        const QByteArray shownByB = ContractDigest(QStringLiteral("HT1"));
        QByteArray shownByA = ContractDigest(QStringLiteral("HT1"));
        ASSERT_EQ(SetFinished(QStringLiteral("HT1"), true, shownByA), QString());
        // Ending a contract changes its record too, but the operator is to get the more exact
        // message instead of the general changed-record one.
        EXPECT_EQ(c.second(shownByB), QStringLiteral("该合同已被其他用户结束！"));
        // In the save case B tried to set 新名称, so an unchanged name shows that nothing was
        // written.
        EXPECT_EQ(LoadContract(QStringLiteral("HT1"))->name, shownHeader.name);
        // Reopens the contract so that the next case starts from an open one. shownByA is used
        // again although the record has changed since it was loaded, which works because
        // SetFinished brings the digest up to date.
        ASSERT_EQ(SetFinished(QStringLiteral("HT1"), false, shownByA), QString());
    }
}

TEST_F(ContractTwoWindowsTest, ASaveNamingWhatAnotherOperatorRemovedIsRefusedAndStoresNothing)
{
    addCustomer(QStringLiteral("C1"), QStringLiteral("甲公司"));
    const struct {
        const char* what;
        // Runs between the load and the save, as the other operator's change would.
        std::function<void()> meanwhile;
        // Names the list the party was picked from; empty means the name was typed.
        QString partyClass;
        QString refusal;
    } cases[] = {
        {"category deleted", [] { mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [CON_type]")); }, {},
         QStringLiteral("合同类别‘销售’已被其他用户删除，不能保存！")},
        {"category made payable", [] { mdlDAO::ExecuteSql(QStringLiteral("UPDATE [CON_type] SET [type]=1")); }, {},
         QStringLiteral("合同类别‘销售’已被其他用户修改，请重新打开后再修改！")},
        {"picked customer deleted", [] { mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [kehu]")); }, QStringLiteral("客户"),
         QStringLiteral("对方名称‘甲公司’已被其他用户删除，不能保存！")},
    };
    for (const auto& c : cases) {
        const QByteArray loaded = ContractDigest(QStringLiteral("HT1"));
        const std::vector<LineRow> lines{enteredLine(QStringLiteral("2024-3-8"), QStringLiteral("开票"), QStringLiteral("300.00"))};
        const Contract shown = *LoadContract(QStringLiteral("HT1"));
        c.meanwhile();
        // The contract itself is untouched since loaded was read and its header is saved as shown,
        // so the refusal has to come from what the contract names.
        ContractSave save{QStringLiteral("HT1"), loaded, 0, c.partyClass};
        EXPECT_EQ(SaveContract(save, shown, lines), c.refusal) << c.what;
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [CON_cash]")), QStringLiteral("0")) << c.what;
        // Deleting before adding matters after the second case, where the category is still there
        // with type 1 and would otherwise stand beside a second 销售.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [CON_type]"));
        addCategory(QStringLiteral("销售"), 0);
        addCustomer(QStringLiteral("C1"), QStringLiteral("甲公司"));
    }
    // A name typed rather than picked is the user's text: no list is asked.
    const Contract typed = *LoadContract(QStringLiteral("HT1"));
    // The same missing customer that stopped the third case, this time with an empty party class.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [kehu]"));
    ContractSave save{QStringLiteral("HT1"), ContractDigest(QStringLiteral("HT1")), 0, {}};
    EXPECT_EQ(SaveContract(save, typed, {}), QString());
    EXPECT_EQ(save.loaded, ContractDigest(QStringLiteral("HT1"))) << "the save hands back what it stored";
}

// The account a category window picked is asked again at its save: deleted meanwhile, the add and the
// change are refused and the category stays as it was.
TEST_F(ContractTwoWindowsTest, ACategoryNamingAnAccountAnotherOperatorDeletedIsRefused)
{
    testsupport::InsertRow(QStringLiteral("qpyeyjlj"), {{QStringLiteral("Facctid"), QStringLiteral("6001")}, {QStringLiteral("kmname"), QStringLiteral("主营业务收入")}});
    // Read before the account goes. The deletion leaves the category's own record alone, so the
    // digest stays good and the refusals below concern the account.
    const QByteArray loaded = CategoryDigest(QStringLiteral("销售"));
    // The delete comes from another client of the same book. If it failed, the account would still
    // exist and the saves below would be accepted, hence the assertion.
    ASSERT_TRUE(testsupport::OtherClient(mdlDAO::AcctBook()->name()).SavesAtOnce(QStringLiteral("DELETE FROM [qpyeyjlj] WHERE [Facctid]='6001'")));
    const QString refusal = QStringLiteral("科目‘6001’已被其他用户删除，不能保存！");
    // An empty key with an empty digest adds a category.
    EXPECT_EQ(WriteCategory({}, {}, {QStringLiteral("租赁"), 0, QStringLiteral("6001")}), refusal);
    EXPECT_EQ(WriteCategory(QStringLiteral("销售"), loaded, {QStringLiteral("销售"), 0, QStringLiteral("6001")}), refusal);
    // One count covers both attempts: 租赁 would come from the add, 6001 from the change.
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [CON_type] WHERE [ty_name]='租赁' OR [kmcode]='6001'")), QStringLiteral("0"));
    // The digest from before the two refusals is still accepted, which also shows that they left
    // the category unchanged.
    EXPECT_EQ(WriteCategory(QStringLiteral("销售"), loaded, {QStringLiteral("销售"), 0, QString()}), QString()) << "no account named";
}

} // namespace
