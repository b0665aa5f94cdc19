// Two windows load the same stored record; A saves a change, then B, still showing the record as it
// was, saves a change of its own. B is refused with the store's message and writes nothing, A's change
// stays, a record A renamed is not brought back under its old key, and A, which saved last, saves again.
#include "support/ChartBook.h"

#include "ledger/store/AccountEditor.h"
#include "ledger/store/BookOptionsChanges.h"
#include "ledger/store/CEmployeeCategory.h"
#include "ledger/store/CurrencyEditor.h"
#include "ledger/store/RegionServices.h"
#include "ledger/store/SettlementMethodEditor.h"
#include "ledger/store/SummaryPhraseEditor.h"
#include "ledger/store/VoucherWordEditor.h"
#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"

#include <functional>
#include <memory>

using namespace charttest;

namespace {

// A window's save of the record it loaded: step 0 is A's change, 1 B's, 2 A's next one. The refusal
// comes back, empty once saved.
using Save = std::function<QString(int step)>;

// The refusal expected wherever the record is still found but no longer matches what the window
// loaded. Settlement methods, regions and recoded or deleted accounts have refusals of their own.
const QString kChanged = loadedrecord::kChangedRecordMessage;

// Sets up one small record for each kind of store, so that a test can open it in two windows and
// save from both. The helpers turn a save into a refusal text, which lets a single loop drive
// editors with quite different interfaces.
class StaleSaveTest : public ChartBookTest {
protected:
    void SetUp() override
    {
        ChartBookTest::SetUp();
        addBankAndReceivables();
        // The tables are emptied because the tests compare whole result lists, and a row left from
        // the base book would show up in them. bibie is not emptied, which is why the currency
        // queries pick out one bbdm.
        for (const char* table : {"m4box", "xjsfs", "qpyk", "zylb", "DiQu"})
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        testsupport::InsertRow(QStringLiteral("m4box"), {{QStringLiteral("pzlbmc"), QStringLiteral("记账凭证")},
                                                         {QStringLiteral("lb"), QStringLiteral("记")},
                                                         {QStringLiteral("pzlbsx"), QStringLiteral("记帐凭证")}});
        testsupport::InsertRow(QStringLiteral("xjsfs"), {{QStringLiteral("x1"), QStringLiteral("现金")}});
        testsupport::InsertRow(QStringLiteral("qpyk"), {{QStringLiteral("zy"), QStringLiteral("提现")}});
        testsupport::InsertRow(QStringLiteral("zylb"), {{QStringLiteral("zylbmc"), QStringLiteral("管理")}});
        QByteArray none;
        int id = 0;
        // The order of these two adds matters: the region test opens 华北 as id 1 and names 华东 as id
        // 2.
        ASSERT_EQ(RegionServices::ModifyDiQu(id, QStringLiteral("华北"), {}, 0, false, none), 0);
        ASSERT_EQ(RegionServices::ModifyDiQu(id, QStringLiteral("华东"), {}, 0, false, none), 0);
        CurrencyEditor usd;
        usd.fields = {QStringLiteral("USD"), QStringLiteral("美元"), QStringLiteral("6.5"), true};
        ASSERT_EQ(usd.Store(), QString());
    }

    // The options window's changes are written at 确定 in one transaction.
    static QString confirmed(const BookOptionsChanges& changes)
    {
        QString refusal;
        // A refusal makes the callback return false, so that a refused set of changes is not kept
        // in part. The refusal is assigned afresh on each run, so a repeated run leaves only its
        // own result.
        mdlDAO::runRetryingTransaction([&] {
            refusal = changes.Apply();
            return refusal.isEmpty();
        });
        return refusal;
    }

    // Opens an editor on account 100201 and returns its save. The shared pointer keeps the editor
    // alive after this function returns and lets the std::function be copied, while each call
    // still creates an editor of its own. A first changes the name and B the mnemonic, so B has to
    // be refused although the two never touch the same field.
    static Save accountWindow()
    {
        auto editor = std::make_shared<AccountEditor>();
        EXPECT_TRUE(editor->LoadAccountFields(QStringLiteral("100201")));
        return [editor](int step) {
            if (step == 0)
                editor->fields.name = QStringLiteral("工行总行");
            else if (step == 1)
                editor->fields.mnemonic = QStringLiteral("GH");
            else
                editor->fields.mnemonic = QStringLiteral("GHZH");
            // SaveModification gives only a bool here; the reason appears in a message box. The
            // fixed text stands for any refusal, and the tests expect the box separately.
            return editor->SaveModification() ? QString() : QStringLiteral("refused");
        };
    }
};

// One kind of record with everything the loop needs: how to open it, how to read it back, and what
// must be found after A's save and B's refusal.
struct Writer {
    const char* what;
    // Called twice for each record, once for A and once for B. Each call has to build fresh state,
    // since a shared editor would let B see A's save.
    std::function<Save()> load; // opens a window on the record
    // The query has to select a column that both A's first and A's last change alter, or the loop
    // could not see those saves.
    QString stored;             // the record as the book holds it, one text a row
    const char* afterA;         // stored after A's save, rows joined by '/'
    QString refusal;            // B's refusal
};

TEST_F(StaleSaveTest, ASaveOverAnotherWindowsSaveIsRefusedAndWritesNothing)
{
    // In each entry step 0 and step 2 are saves that must succeed and step 1 is the stale one. For
    // the currency, A renames it to 美金, giving USD|美金|*, B then tries a new rate on the old
    // record, and A finally turns multiplication off, which shows in zsfs.
    const Writer writers[] = {
        {"currency", [] {
             auto editor = std::make_shared<CurrencyEditor>(QStringLiteral("USD"));
             return Save([editor](int step) {
                 if (step == 0)
                     editor->fields.name = QStringLiteral("美金");
                 else if (step == 1)
                     editor->fields.rate = QStringLiteral("7.1");
                 else
                     editor->fields.multiply = false;
                 return editor->Store();
             });
         },
         QStringLiteral("SELECT bbdm & '|' & biming & '|' & zsfs FROM bibie WHERE bbdm='USD'"), "USD|美金|*", kChanged},
        {"voucher word", [] {
             auto changes = std::make_shared<BookOptionsChanges>();
             changes->Load();
             return Save([changes](int step) {
                 if (step == 2)
                     changes->Load(); // 确定 closed the window; it opens again
                 // ChangeWord takes the name the word has now, the new name and the new short
                 // word. A changes only the short word and keeps the name, so B's record can still
                 // be found by its name; the refusal has to come from comparing the rest of it.
                 const QString name = changes->Words().first().name;
                 if (step == 0)
                     changes->ChangeWord(name, name, QStringLiteral("现"));
                 else if (step == 1)
                     changes->ChangeWord(name, QStringLiteral("记帐凭证"), QStringLiteral("记"));
                 else
                     changes->ChangeWord(name, name, QStringLiteral("转"));
                 return confirmed(*changes);
             });
         },
         QStringLiteral("SELECT pzlbmc & '|' & lb FROM m4box"), "记账凭证|现", kChanged},
        {"settlement method", [] {
             // The name is all that identifies a method, so after A's rename nothing is left under
             // 现金. B is therefore told that the method is gone, not that it was changed.
             auto editor = std::make_shared<SettlementMethodEditor>(QStringLiteral("现金"));
             return Save([editor](int step) {
                 editor->name = step == 0 ? QStringLiteral("现款") : step == 1 ? QStringLiteral("支票") : QStringLiteral("现钞");
                 return editor->Store();
             });
         },
         QStringLiteral("SELECT x1 FROM xjsfs"), "现款", SettlementMethodEditor::kMethodGone.arg(QStringLiteral("现金"))},
        {"summary phrase", [] {
             auto editor = std::make_shared<SummaryPhraseEditor>(QStringLiteral("提现"));
             return Save([editor](int step) {
                 editor->phrase = step == 0 ? QStringLiteral("提取现金") : step == 1 ? QStringLiteral("取现") : QStringLiteral("提取备用金");
                 return editor->Store();
             });
         },
         QStringLiteral("SELECT zy FROM qpyk"), "提取现金", kChanged},
        {"staff category", [] {
             // Holds the name under which the window last knew the category. It moves on only
             // after a successful update, so A's third step looks for 行政 while B still looks for
             // 管理.
             auto loaded = std::make_shared<QString>(QStringLiteral("管理"));
             return Save([loaded](int step) {
                 CEmployeeCategory category;
                 category.Name = step == 0 ? QStringLiteral("行政") : step == 1 ? QStringLiteral("销售") : QStringLiteral("行政部");
                 if (!category.updateItem(*loaded))
                     return category.lastErrorDescription();
                 *loaded = category.Name;
                 return QString();
             });
         },
         QStringLiteral("SELECT zylbmc FROM zylb"), "行政", kChanged},
        {"region", [] {
             // The digest stands for the region as the window saw it. A's third step passes the
             // same buffer again and must succeed, so a save has to leave the digest of the new
             // state in it.
             auto loaded = std::make_shared<QByteArray>(RegionServices::RegionDigest(1));
             return Save([loaded](int step) {
                 int id = 1;
                 // B keeps the name 华北 and only moves the region under 华东, id 2, while A renames
                 // it. A result of 0 means saved; any other code is turned into text to serve as
                 // the refusal.
                 const int result = step == 1 ? RegionServices::ModifyDiQu(id, QStringLiteral("华北"), QStringLiteral("华东"), 2, true, *loaded)
                                              : RegionServices::ModifyDiQu(id, step == 0 ? QStringLiteral("华北区") : QStringLiteral("北方"),
                                                                           {}, 0, true, *loaded);
                 return result == 0 ? QString() : QString::number(result);
             });
         },
         QStringLiteral("SELECT DqMc & '|' & CsyId FROM DiQu ORDER BY DqId"), "华北区|0/华东|0",
         QString::number(RegionServices::kChanged)},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.what);
        Save a = w.load();
        // B has to load before A saves. Loaded later, it would hold A's change and its save would
        // be accepted.
        Save b = w.load();
        ASSERT_EQ(a(0), QString());
        // This snapshot is compared twice: it must still hold after B's attempt and must no longer
        // hold after A's next save.
        const QStringList afterA = column(w.stored);
        EXPECT_EQ(afterA.join(u'/'), QString::fromUtf8(w.afterA));

        EXPECT_EQ(b(1), w.refusal);
        EXPECT_EQ(column(w.stored), afterA) << "nothing of B's is written, A's change stays";

        EXPECT_EQ(a(2), QString()) << "the window that saved last saves again";
        // An empty refusal alone would not prove that anything was written, so the stored rows
        // must differ as well.
        EXPECT_NE(column(w.stored), afterA);
    }
}

TEST_F(StaleSaveTest, AnAccountChangedInAnotherEditorIsNotWrittenOver)
{
    // Nz turns a missing mnemonic into empty text, so the row reads 工行总行| after A's first save and
    // 工行总行|GHZH after its second. Had B's save gone through, GH would stand there.
    const QString stored = QStringLiteral("SELECT kmname & '|' & Nz(zjm,'') FROM qpyeyjlj WHERE Facctid='100201'");
    Save a = accountWindow();
    Save b = accountWindow();
    ASSERT_EQ(a(0), QString());
    // The box is announced before the save that raises it. The pattern is anchored at both ends,
    // so the whole message has to match.
    env.dialogs().expectMsgBox(QStringLiteral("^此记录已被其他用户修改，请重新打开后再修改！$"), dialogs::vbOK);
    EXPECT_EQ(b(1), QStringLiteral("refused"));
    EXPECT_EQ(text(stored), QStringLiteral("工行总行|"));
    EXPECT_EQ(a(2), QString());
    EXPECT_EQ(text(stored), QStringLiteral("工行总行|GHZH"));
}

TEST_F(StaleSaveTest, AnAccountRecodedOrDeletedSinceItWasLoadedIsNotBroughtBack)
{
    // Recoding runs first because it can be undone at the end of the pass. Deleting leaves no
    // account 100201 to load, so it has to come last.
    for (const bool recode : {true, false}) {
        SCOPED_TRACE(recode ? "recoded" : "deleted");
        AccountEditor a;
        ASSERT_TRUE(a.LoadAccountFields(QStringLiteral("100201")));
        // B loads while 100201 still exists; only after that does A recode or delete it.
        Save b = accountWindow();
        if (recode) {
            a.fields.code = QStringLiteral("100202");
            ASSERT_TRUE(a.SaveModification());
        } else {
            ASSERT_EQ(AccountEditor::DeleteAccount(QStringLiteral("100201"), QStringLiteral("工商银行"), QStringLiteral("1002"), false), QString());
        }
        // Taken after A's change, so an equal list after B's attempt shows that 100201 was not
        // added again.
        const QStringList chart = chartCodes();
        env.dialogs().expectMsgBox(QStringLiteral("^科目【100201】已被其他用户删除，不能保存！$"), dialogs::vbOK);
        EXPECT_EQ(b(1), QStringLiteral("refused"));
        EXPECT_EQ(chartCodes(), chart);
        // Gives the account its old code back, because the next pass loads 100201 again.
        if (recode)
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET Facctid='100201' WHERE Facctid='100202'"));
    }
}

// Two windows add the same name; both passed their window's check before either saved. The store asks
// again inside its transaction: the second is refused and the book holds the name once.
TEST_F(StaleSaveTest, TheSecondOfTwoAddsOfOneNameIsRefused)
{
    // Each add builds a new editor and stores straight away without calling Check first, which
    // puts it in the position of a window whose check passed earlier. Running the same add twice
    // therefore plays both windows.
    const struct {
        const char* what;
        std::function<QString()> add;
        QString count;
        QString refusal;
    } adders[] = {
        {"currency", [] {
             CurrencyEditor editor;
             editor.fields = {QStringLiteral("HKD"), QStringLiteral("港币"), QStringLiteral("0.9"), true};
             return editor.Store();
         },
         QStringLiteral("SELECT Count(*) FROM bibie WHERE bbdm='HKD'"), QStringLiteral("输入的币别代码已经存在，请重新输入！")},
        {"settlement method", [] {
             SettlementMethodEditor editor;
             editor.name = QStringLiteral("支票");
             return editor.Store();
         },
         QStringLiteral("SELECT Count(*) FROM xjsfs WHERE x1='支票'"), QStringLiteral("结算方式名称【支票】已经存在，请重新输入！")},
        {"summary phrase", [] {
             SummaryPhraseEditor editor;
             editor.phrase = QStringLiteral("付货款");
             return editor.Store();
         },
         QStringLiteral("SELECT Count(*) FROM qpyk WHERE zy='付货款'"), QStringLiteral("摘要已经存在，请重新输入！")},
        {"staff category", [] {
             CEmployeeCategory category;
             category.Name = QStringLiteral("销售");
             return category.AddItem() ? QString() : category.lastErrorDescription();
         },
         QStringLiteral("SELECT Count(*) FROM zylb WHERE zylbmc='销售'"), QStringLiteral("类别名称【销售】已经存在，请重新输入！")},
        {"region", [] {
             int id = 0;
             QByteArray none;
             // Regions report a code instead of a message, so the name already taken is expected
             // as the text of kNameTaken.
             const int result = RegionServices::ModifyDiQu(id, QStringLiteral("西北"), {}, 0, false, none);
             return result == 0 ? QString() : QString::number(result);
         },
         QStringLiteral("SELECT Count(*) FROM DiQu WHERE DqMc='西北'"), QString::number(RegionServices::kNameTaken)},
    };
    for (const auto& a : adders) {
        SCOPED_TRACE(a.what);
        // The first add must succeed, or the refusal of the second would prove nothing about
        // duplicates.
        ASSERT_EQ(a.add(), QString());
        EXPECT_EQ(a.add(), a.refusal);
        EXPECT_EQ(text(a.count), QStringLiteral("1"));
    }
}

// The chart deletes the account it shows: one another operator renamed meanwhile stays.
TEST_F(StaleSaveTest, TheChartDeletesOnlyTheAccountAsItShowedIt)
{
    // The name is changed directly in the table, as another operator's save would leave it. The
    // delete call is given the name the chart shows: 工商银行 no longer matches and is refused, 工行总行
    // matches and the account goes.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET kmname='工行总行' WHERE Facctid='100201'"));
    EXPECT_EQ(AccountEditor::DeleteAccount(QStringLiteral("100201"), QStringLiteral("工商银行"), QStringLiteral("1002"), false),
              kChanged);
    EXPECT_EQ(text(QStringLiteral("SELECT kmname FROM qpyeyjlj WHERE Facctid='100201'")), QStringLiteral("工行总行"));
    EXPECT_EQ(AccountEditor::DeleteAccount(QStringLiteral("100201"), QStringLiteral("工行总行"), QStringLiteral("1002"), false),
              QString());
    EXPECT_FALSE(chartCodes().contains(QStringLiteral("100201")));
}

// A word another operator changed since the options window showed it is not deleted unseen.
TEST_F(StaleSaveTest, AVoucherWordChangedSinceItWasShownIsNotDeleted)
{
    testsupport::InsertRow(QStringLiteral("m4box"), {{QStringLiteral("pzlbmc"), QStringLiteral("收款凭证")},
                                                     {QStringLiteral("lb"), QStringLiteral("收")},
                                                     {QStringLiteral("pzlbsx"), QStringLiteral("收款凭证")}});
    BookOptionsChanges a;
    a.Load();
    BookOptionsChanges b;
    b.Load();
    // Only the short word changes, from 收 to 收入, and the name stays. A delete that went by the
    // name alone would still find the row, so the refusal depends on comparing the word too.
    a.ChangeWord(QStringLiteral("收款凭证"), QStringLiteral("收款凭证"), QStringLiteral("收入"));
    ASSERT_EQ(confirmed(a), QString());
    // This only notes the deletion; the book is touched when the changes are applied in confirmed.
    b.DeleteWord(QStringLiteral("收款凭证"));
    EXPECT_EQ(confirmed(b), kChanged);
    EXPECT_EQ(column(QStringLiteral("SELECT lb FROM m4box WHERE pzlbmc='收款凭证'")), QStringList{QStringLiteral("收入")});
}

// The currency list keeps what it showed of each currency: one renamed meanwhile (its accounts then
// name the new name) is not deleted as the unused currency the list showed.
TEST_F(StaleSaveTest, TheCurrencyListDeletesOnlyTheCurrencyAsItShowedIt)
{
    // Takes a fingerprint of the currency's row through the SQL of the list itself, with the rate
    // column of the book's current month. Each call reads the book again, so the result before the
    // rename differs from the one after it.
    const auto listed = [] {
        return loadedrecord::Fingerprint(CurrencyEditor::ListedCurrencySql(
            CurrencyEditor::RateColumn(Factory::NewBaseInfo()->PeriodMonth()), QStringLiteral("USD")));
    };
    const QByteArray shown = listed();
    CurrencyEditor renamer(QStringLiteral("USD"));
    renamer.fields.name = QStringLiteral("美金");
    ASSERT_EQ(renamer.Store(), QString());
    // The name and the fingerprint both date from before the rename, so the currency must stay.
    // The second delete passes the new name with a fresh fingerprint and succeeds.
    EXPECT_EQ(CurrencyEditor::DeleteCurrency(QStringLiteral("USD"), QStringLiteral("美元"), shown), kChanged);
    EXPECT_EQ(text(QStringLiteral("SELECT biming FROM bibie WHERE bbdm='USD'")), QStringLiteral("美金"));
    EXPECT_EQ(CurrencyEditor::DeleteCurrency(QStringLiteral("USD"), QStringLiteral("美金"), listed()), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM bibie WHERE bbdm='USD'")), QStringLiteral("0"));
}

} // namespace
