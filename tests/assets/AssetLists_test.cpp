// The change list and the opening list: what they list, deleting a change with its voucher, the
// opening totals set against the ledger.
#include "AssetBook.h"
#include "support/OtherClient.h"

#include "assets/AssetOpeners.h"
#include "assets/FA_zcList.h"
#include "assets/FA_zcList_qc.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FlexGrid.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Two fixtures test the two lists against the same kind of book. Changes are written to gdzcmxb
// with their voucher lines in xpzk, opening cards to gdzc0 with ledger balances on 1601 and 1602.
// A list is then loaded, its grid read cell by cell, and its actions called directly with their
// message boxes and windows queued beforehand. The tables are read back afterwards, since the grid
// alone would not show what a deletion or a stored total did.
class ChangeListTest : public assettest::AssetBookTest {
protected:
    void SetUp() override
    {
        AssetBookTest::SetUp();
        // The base writes the word 转 anew, so its May counter is set only after that. It stands at
        // 10, the highest number the cases use, as if those vouchers had been numbered by the
        // program.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE m4box SET pzh5 = '10' WHERE lb = '转'"));
    }

    // Without extra values this is an unposted increase or decrease of May 2024 with 1,200.00 in
    // benweibi. The date is written without leading zeros, so a list that copied the text instead
    // of formatting it would be noticed.
    static void addChange(const QString& code, int number, const QString& bdfs, const QVariantMap& extra = {})
    {
        QVariantMap row{{"daima", code},       {"mingcheng", QStringLiteral("资产") + code},
                        {"pzzz", "转"},         {"pzzh", QString::number(number)},
                        {"rzrq", "2024-5-8"},  {"fperiod", "202405"},
                        {"bdfs", bdfs},        {"zhaiyao", "变动"},
                        {"benweibi", "1200.00"}, {"dfbenweibi", "0"},
                        {"fposted", false}};
        // Inserting under an existing key replaces its value, so whatever a case passes wins over
        // the defaults above.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            row.insert(it.key(), it.value());
        testsupport::InsertRow(QStringLiteral("gdzcmxb"), row);
    }
    static void addVoucher(int number, const QString& checker = QString())
    {
        // The word and number in fgroup and fnum are what tie the voucher to the changes with the
        // same pzzz and pzzh. A name in the checker makes it an audited voucher; left out, the
        // voucher may still be deleted.
        addLine(number, QStringLiteral("1601"), QStringLiteral("1200.00"), QString(),
                {{"fgroup", "转"}, {"fnum", QString::number(number)}, {"fchecker", checker}, {"fmodule", "ZC"}});
    }
    static QStringList rowTexts(const ui::FlexGrid& grid, int column)
    {
        QStringList out;
        // Header rows are skipped and the cells trimmed, because the rows carry padding blanks
        // that are not part of the value.
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
            out << grid.TextMatrix(r, column).trimmed();
        return out;
    }
    // Selects the grid row whose voucher column reads the text.
    static void select(FA_zcList& list, const QString& voucher)
    {
        // The loop does not stop at a match, so with several rows for one voucher the last is
        // selected. When nothing matches, the grid keeps the row it had.
        for (int r = list.flexs()->FixedRows(); r < list.flexs()->Rows(); ++r)
            if (list.flexs()->TextMatrix(r, 1).trimmed() == voucher)
                list.flexs()->setRow(r);
    }
};

TEST_F(ChangeListTest, EntryModeListsTheUnpostedChangesOfThePeriodByVoucherNumber)
{
    // The four changes are inserted out of number order and each tests one thing: a negative
    // amount, an amount with a thousands comma beside a Null value, a posted change, and a change
    // of the month before.
    addChange(QStringLiteral("A10"), 10, QStringLiteral("增加：购入"), {{"benweibi", "-100"}, {"ljzj", "0"}});
    addChange(QStringLiteral("A2"), 2, QStringLiteral("减少：出售"), {{"dfbenweibi", "2,500.5"}, {"jingzhi", QVariant()}});
    addChange(QStringLiteral("P1"), 1, QStringLiteral("增加：购入"), {{"fposted", true}});
    addChange(QStringLiteral("M4"), 3, QStringLiteral("增加：购入"), {{"fperiod", "202404"}, {"rzrq", "2024-4-2"}});

    FA_zcList list;
    list.Load();
    // Both follow from the book's current month: period 202405 and the card table of month 5.
    EXPECT_EQ(list.CurrentFperiod, QStringLiteral("202405"));
    EXPECT_EQ(list.usetable, QStringLiteral("gdzc5"));
    // The numbers are stored as text but sorted by value; as text, 10 would come before 2. The
    // posted 转-1 and the April change are left out.
    EXPECT_EQ(rowTexts(*list.flexs(), 1), (QStringList{QStringLiteral("转-2"), QStringLiteral("转-10")}));
    EXPECT_EQ(rowTexts(*list.flexs(), 0), (QStringList{QStringLiteral("2024-05-08"), QStringLiteral("2024-05-08")}));
    // The amount of -100 shows without its sign, and in the next column 2,500.5 is filled up to
    // two decimals while a zero shows as an empty cell.
    EXPECT_EQ(rowTexts(*list.flexs(), 6), (QStringList{QStringLiteral("1,200.00"), QStringLiteral("100.00")}));
    EXPECT_EQ(rowTexts(*list.flexs(), 7), (QStringList{QStringLiteral("2,500.50"), QString()}));
    EXPECT_NE(list.flexs()->TextMatrix(2, 3), list.flexs()->TextMatrix(3, 3).trimmed()) << "rows are padded apart";
    EXPECT_TRUE(list.action(QStringLiteral("delete"))->isEnabled());

    // Refresh widens the list to posted changes, so 转-1 appears. It stays within the period: the
    // April change is still missing.
    list.Refresh();
    EXPECT_EQ(rowTexts(*list.flexs(), 1), (QStringList{QStringLiteral("转-1"), QStringLiteral("转-2"), QStringLiteral("转-10")}));

    FA_zcList query;
    // The mode must be set before Load, which chooses the rows and the enabled actions by it.
    // Query mode lists posted changes from the start but offers neither adding nor deleting.
    query.ModulName = 2;
    query.Load();
    EXPECT_EQ(query.cmbkjqj()->currentText(), QStringLiteral("5"));
    EXPECT_EQ(rowTexts(*query.flexs(), 1).size(), 3);
    EXPECT_FALSE(query.action(QStringLiteral("delete"))->isEnabled());
    EXPECT_FALSE(query.action(QStringLiteral("append"))->isEnabled());
    // The months count from index 0, so 3 is April. The fill by month then reads the box and finds
    // the one change of that month.
    query.cmbkjqj()->setCurrentIndex(3);
    query.FillList(FA_zcList::Fill::Month);
    EXPECT_EQ(rowTexts(*query.flexs(), 3), QStringList{QStringLiteral("M4")});
    // A change of another month may be listed but not opened, and the refused call must leave the
    // list in query mode.
    env.dialogs().expectMsgBox(QStringLiteral("^只能对当前期间的凭证进行操作，不可跨期间！$"), dialogs::vbOK);
    query.ViewSelected();
    EXPECT_EQ(query.ModulName, 2);
}

TEST_F(ChangeListTest, DeletingAVoucherRemovesAllItsChangesLinesAndEquipmentAndResetsTheCounter)
{
    // Two assets share voucher 10, on different days, and K1 has voucher 4. The deletion has to go
    // by word and number within the period, not by the selected asset or its date.
    addChange(QStringLiteral("A1"), 10, QStringLiteral("增加：购入"));
    addChange(QStringLiteral("A2"), 10, QStringLiteral("增加：购入"), {{"rzrq", "2024-5-9"}});
    addChange(QStringLiteral("K1"), 4, QStringLiteral("增加：购入"));
    addVoucher(10);
    addVoucher(4);
    for (const char* owner : {"A1", "A2", "K1"})
        testsupport::InsertRow(QStringLiteral("gdzcfssb"), {{"类别", owner}, {"名称", "附件"}});

    FA_zcList list;
    list.Load();
    select(list, QStringLiteral("转-10"));
    env.dialogs().expectMsgBox(QStringLiteral("^是否确信要删除\"第5期转字第10号\"凭证和相关的固定资产资料？$"), dialogs::vbCancel);
    // After Cancel nothing may have gone, so the same selection can be deleted by the next call.
    EXPECT_FALSE(list.DeleteSelected());
    env.dialogs().expectMsgBox(QStringLiteral("^是否确信要删除"), dialogs::vbOK);
    ASSERT_TRUE(list.DeleteSelected());

    // One row was selected, yet both assets of the voucher are gone, along with its lines and the
    // equipment of both. Whatever belongs to K1 is still there.
    EXPECT_EQ(column(QStringLiteral("SELECT daima FROM gdzcmxb")), QStringList{QStringLiteral("K1")});
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT fnum FROM xpzk")), QStringList{QStringLiteral("4")});
    EXPECT_EQ(column(QStringLiteral("SELECT [类别] FROM gdzcfssb")), QStringList{QStringLiteral("K1")});
    // The counter falls back to the highest number still in use: from 10 to 4, not to 9, so the
    // next voucher continues without a gap after the last one kept.
    EXPECT_EQ(text(QStringLiteral("SELECT pzh5 FROM m4box WHERE lb = '转'")), QStringLiteral("4"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM lsgdzcfssb")), QStringLiteral("12"));
    EXPECT_EQ(rowTexts(*list.flexs(), 3), QStringList{QStringLiteral("K1")});

    // No row is selected here: the refilled list already stands on K1, the only one left. Once
    // that is gone too, the counter is 0 and the delete action is switched off.
    env.dialogs().expectMsgBox(QStringLiteral("^是否确信要删除"), dialogs::vbOK);
    ASSERT_TRUE(list.DeleteSelected());
    EXPECT_EQ(text(QStringLiteral("SELECT pzh5 FROM m4box WHERE lb = '转'")), QStringLiteral("0"));
    EXPECT_FALSE(list.HasRows());
    EXPECT_FALSE(list.action(QStringLiteral("delete"))->isEnabled());
}

// Another operator's save over a voucher's changes after the list showed them refuses the deletion,
// whatever column it changed, and nothing goes; a mark an open card sets does not count as a change.
TEST_F(ChangeListTest, DeletingChangesAnotherOperatorSavedSinceTheyWereShownIsRefused)
{
    addChange(QStringLiteral("A1"), 10, QStringLiteral("增加：购入"));
    addVoucher(10);
    // The cases build on each other. A refused one leaves the other operator's change in the
    // table, and the next list loads it as its own starting point. The accepted case empties the
    // table, so it has to come last.
    const struct {
        const char* what;
        const char* otherSql;
        bool refused;
    } cases[] = {
        {"the amount", "UPDATE gdzcmxb SET benweibi = '1500.00'", true},
        {"a column the list does not show", "UPDATE gdzcmxb SET zhaiyao = '改过的摘要'", true},
        {"an asset added to the voucher", "INSERT INTO gdzcmxb (daima, pzzz, pzzh, fperiod, bdfs, fposted) "
                                          "VALUES ('A9', '转', '10', '202405', '增加：购入', False)", true},
        {"the mark of a card opened on it", "UPDATE gdzcmxb SET newrecord = True", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FA_zcList list;
        list.Load();
        select(list, QStringLiteral("转-10"));
        testsupport::OtherClient other(mdlDAO::AcctBook()->name());
        // The other save must fall between Load and DeleteSelected; made earlier, it would be part
        // of what the list showed and would not be refused.
        ASSERT_TRUE(other.SavesAtOnce(QString::fromUtf8(c.otherSql)));
        // Taken after the other operator's save, so the comparison covers only what the refused
        // deletion itself might have written.
        const QStringList before = dump({QStringLiteral("gdzcmxb"), QStringLiteral("xpzk")});
        env.dialogs().expectMsgBox(QStringLiteral("^是否确信要删除"), dialogs::vbOK);
        if (c.refused) {
            // The comparison with the stored rows is made after the user has confirmed, so the
            // refusal follows the question.
            env.dialogs().expectMsgBox(QStringLiteral("^此卡片已被其他用户修改，请重新打开后再修改！$"), dialogs::vbOK);
            EXPECT_FALSE(list.DeleteSelected());
            EXPECT_EQ(dump({QStringLiteral("gdzcmxb"), QStringLiteral("xpzk")}), before);
        } else {
            EXPECT_TRUE(list.DeleteSelected());
            // The count includes A9, which the third case added to the voucher: this list had
            // loaded it and deletes it with the rest.
            EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM gdzcmxb")), QStringLiteral("0"));
        }
    }
}

TEST_F(ChangeListTest, DeletionIsRefusedForAnAuditedVoucherOrAnAssetChangedSince)
{
    addChange(QStringLiteral("A1"), 1, QStringLiteral("增加：购入"));
    addVoucher(1, QStringLiteral("审核员"));
    // Voucher 2 adds two assets and voucher 3 disposes of one of them. Deleting voucher 2 would
    // leave a disposal of an asset that was never acquired.
    addChange(QStringLiteral("B1"), 2, QStringLiteral("增加：购入"));
    addChange(QStringLiteral("B2"), 2, QStringLiteral("增加：购入"));
    addChange(QStringLiteral("B2"), 3, QStringLiteral("减少：出售"));
    // One snapshot serves both refusals; neither may change a change row or a voucher line.
    const QStringList before = dump({QStringLiteral("gdzcmxb"), QStringLiteral("xpzk")});

    FA_zcList list;
    list.Load();
    select(list, QStringLiteral("转-1"));
    env.dialogs().expectMsgBox(QStringLiteral("^是否确信要删除"), dialogs::vbOK);
    // Confirmation comes first again, and only then is the voucher's auditor looked up.
    env.dialogs().expectMsgBox(QStringLiteral("^凭证已审核，不能删除固定资产。$"), dialogs::vbOK);
    EXPECT_FALSE(list.DeleteSelected());
    // B1 is selected, but the voucher also added B2, which was sold since.
    select(list, QStringLiteral("转-2"));
    env.dialogs().expectMsgBox(QStringLiteral("^是否确信要删除"), dialogs::vbOK);
    env.dialogs().expectMsgBox(QStringLiteral("^本项固定资产已经减少或变动，不能被删除！$"), dialogs::vbOK);
    EXPECT_FALSE(list.DeleteSelected());
    EXPECT_EQ(dump({QStringLiteral("gdzcmxb"), QStringLiteral("xpzk")}), before);
}

TEST_F(ChangeListTest, AnAuditedVoucherOpensItsCardViewOnly)
{
    addChange(QStringLiteral("A1"), 1, QStringLiteral("增加：购入"));
    addVoucher(1, QStringLiteral("审核员"));
    FA_zcList list;
    list.Load();
    env.dialogs().expectMsgBox(QStringLiteral("^本笔固定资产生成的凭证已审核，所以只能查看。$"), dialogs::vbOK);
    // The card window is let through without an expectation of its own, since the case is about
    // the list's state around it. It must be allowed before OpenSelected, which opens it.
    env.dialogs().allowUnexpected(true); // the change card itself, closed at once
    list.OpenSelected(true);
    // The list works in mode 1 for entry. Opening an audited card for viewing must not leave the
    // list in another mode, or its later actions would follow that one.
    EXPECT_EQ(list.ModulName, 1) << "the mode comes back after the card";
    EXPECT_EQ(list.CombinePzzh, QStringLiteral("转-1"));
    EXPECT_EQ(list.AppendMode, 1);
}

TEST_F(ChangeListTest, TheBoardOpensEntryAndQueryWithTheirRights)
{
    // The second argument chooses the list, 1 for entry and 2 for query, and each has its own
    // message when the right is missing. No window is expected here, so one that opened regardless
    // would be reported.
    grantRights(false);
    env.dialogs().expectMsgBox(QStringLiteral("^对不起，您没有固定资产【变动资料录入】的权限！$"), dialogs::vbOK);
    AssetOpeners::OpenChangeList(nullptr, 1);
    env.dialogs().expectMsgBox(QStringLiteral("^对不起，您没有固定资产【变动资料查询】的权限！$"), dialogs::vbOK);
    AssetOpeners::OpenChangeList(nullptr, 2);

    grantRights(true);
    // Rights are back, so the refusal that follows can only come from the closed month 5.
    setSettings({{"sfjz5", true}}); // a closed month takes no changes, but may be queried
    env.dialogs().expectMsgBox(QStringLiteral("^本期已经结账，不能进行此项操作。$"), dialogs::vbOK);
    AssetOpeners::OpenChangeList(nullptr, 1);
    env.dialogs().expectModal(QStringLiteral("FA_zcList"), [](QDialog& window) {
        // The mode is read as a property because the handler gets a plain dialog. It must already
        // be set when the window becomes modal, since its loading depends on it.
        EXPECT_EQ(window.property("ModulName").toInt(), 2);
        return int(QDialog::Rejected);
    });
    AssetOpeners::OpenChangeList(nullptr, 2);
}

// --------------------------------------------------------------------------------- the opening list

class OpeningListTest : public assettest::AssetBookTest {
protected:
    void SetUp() override
    {
        AssetBookTest::SetUp();
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM gdzclbb"));
        testsupport::InsertRow(QStringLiteral("gdzclbb"), {{"lbmc", "机器设备"}, {"zjff", "平均年限法"}, {"jczl", "0.05"}});
        testsupport::InsertRow(QStringLiteral("gdzclbb"), {{"lbmc", "运输设备"}, {"zjff", "平均年限法"}, {"jczl", "0.05"}});
        // Both stored totals start at 7.00, a figure that no case works out, so a total that was
        // never written cannot pass for a correct one.
        setSettings({{"Asset1", "7.00"}, {"Asset4", "7.00"}});
    }
    static void addOpening(const QString& code, const QString& category, const QString& cost, const QString& depreciation,
                           const QVariantMap& extra = {})
    {
        // The entry date lies in an earlier year, so by default an asset was there before the year
        // began and adds nothing to the year's debit.
        QVariantMap row{{"daima", code}, {"mingcheng", QStringLiteral("资产") + code}, {"leibie", category},
                        {"benweibi", cost}, {"dfljzj", depreciation}, {"rzrq", "2020-1-15"}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            row.insert(it.key(), it.value());
        testsupport::InsertRow(QStringLiteral("gdzc0"), row);
    }
};

TEST_F(OpeningListTest, JanuaryTotalsAgreeingWithTheLedgerAreStored)
{
    // With ue at 1 the list takes its January form: one header row, and a ledger row set against
    // z13.
    setSettings({{"ue", 1}});
    addOpening(QStringLiteral("J1"), QStringLiteral("机器设备"), QStringLiteral("1000.00"), QStringLiteral("200.00"));
    setBalance(QStringLiteral("1601"), {{"z13", "1000.00"}});
    setBalance(QStringLiteral("1602"), {{"z13", "200.00"}});

    const QString stored = text(QStringLiteral("SELECT Asset1 FROM qpls"));
    FA_zcList_qc list;
    list.Load();
    EXPECT_EQ(list.flexs()->FixedRows(), 1);
    // With one asset in one category there is one row of each kind after the header: 1 + 1 + 1 + 1
    // + 1 = 5.
    ASSERT_EQ(list.flexs()->Rows(), 5); // header, asset, subtotal, total, ledger
    EXPECT_EQ(list.flexs()->TextMatrix(1, 0).trimmed(), QStringLiteral("机器设备"));
    EXPECT_EQ(list.flexs()->TextMatrix(2, 2).trimmed(), QStringLiteral("小  计"));
    EXPECT_EQ(list.flexs()->TextMatrix(4, 2).trimmed(), QStringLiteral("1月份的期初总帐数据"));
    EXPECT_EQ(list.flexs()->TextMatrix(4, 3).trimmed(), QStringLiteral("1,000.00"));
    EXPECT_EQ(list.Label2()->text(), FA_zcList_qc::kBalanced);
    EXPECT_EQ(text(QStringLiteral("SELECT Asset1 FROM qpls")), stored) << "loading stores nothing";

    // Passing true makes this fill store its totals, starting at the first row below the header.
    // Load fills the same grid but leaves the stored totals alone, as the check before shows.
    list.InputFlexs(list.flexs()->FixedRows(), true);
    EXPECT_EQ(text(QStringLiteral("SELECT Asset1 FROM qpls")), QStringLiteral("1000.00"));
    EXPECT_EQ(text(QStringLiteral("SELECT Asset4 FROM qpls")), QStringLiteral("200.00"));
}

// The rows are padded with blanks that grow down the list; far down, a subtotal's or the total's figure
// still shows whole, as the card rows above it do.
TEST_F(OpeningListTest, TotalsFarDownTheListShowTheirFiguresWhole)
{
    // The codes run from J01 to J60 in one category, so subtotal and total are the same figure: 60
    // × 10,000.00 = 600,000.00.
    for (int n = 1; n <= 60; ++n)
        addOpening(QStringLiteral("J%1").arg(n, 2, 10, QLatin1Char('0')), QStringLiteral("机器设备"), QStringLiteral("10000.00"),
                   QStringLiteral("0"));
    FA_zcList_qc list;
    // A fixed size before Load keeps the room for the columns the same wherever the test runs.
    list.resize(900, 600);
    list.Load();
    const ui::FlexGrid& grid = *list.flexs();
    const int cost = grid.Cols() == 6 ? 3 : 6; // the cost of a year's first month, or of a later month
    int totals = 0;
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
        const QString caption = grid.TextMatrix(row, 2).trimmed();
        if (caption != QStringLiteral("小  计") && caption != QStringLiteral("总  计"))
            continue;
        ++totals;
        // ShownText is asked instead of TextMatrix, which would return the full text even when the
        // cell has no room to show it.
        EXPECT_EQ(grid.ShownText(row, cost).trimmed(), QStringLiteral("600,000.00")) << caption.toStdString();
        EXPECT_EQ(grid.ShownText(row, 2).trimmed(), caption);
    }
    // Without this count the loop would pass when it met no subtotal or total at all.
    EXPECT_EQ(totals, 2);
}

TEST_F(OpeningListTest, TotalsAndLedgerAgreeWhenTheyReadAlikeWithTwoDecimals)
{
    setSettings({{"ue", 1}});
    addOpening(QStringLiteral("J1"), QStringLiteral("机器设备"), QStringLiteral("1000.00"), QStringLiteral("0"));
    // The ledger's 1000.004 reads 1000.00 with two decimals and agrees with the list; 1000.01 is a
    // whole cent away and does not.
    const std::pair<const char*, const QString*> cases[] = {{"1000.004", &FA_zcList_qc::kBalanced},
                                                            {"1000.01", &FA_zcList_qc::kUnbalanced}};
    for (const auto& [ledger, label] : cases) {
        setBalance(QStringLiteral("1601"), {{"z13", QString::fromLatin1(ledger)}});
        // The list reads the ledger when it loads, so each balance needs a list of its own.
        FA_zcList_qc list;
        list.Load();
        EXPECT_EQ(list.Label2()->text(), *label) << ledger;
    }
}

TEST_F(OpeningListTest, AfterJanuaryAnAssetOfTheYearShowsItsEntryCostInTheYearsDebit)
{
    // N1 was entered this year at 2,500.00 and raised by 500.00, O1 stood at 1,000.00 when the
    // year began. The costs make 3,000.00 + 1,000.00 = 4,000.00, and only N1 belongs in the year's
    // debit; the ledger figures below are set to match.
    addOpening(QStringLiteral("N1"), QStringLiteral("运输设备"), QStringLiteral("3000.00"), QStringLiteral("100.00"),
               {{"rzrq", "2024-3-10"}, {"bnyztz", "500.00"}, {"qcbenweibi", "2500.00"}, {"bnncyz", "0"}});
    addOpening(QStringLiteral("O1"), QStringLiteral("运输设备"), QStringLiteral("1000.00"), QStringLiteral("0"), {{"bnncyz", "1000.00"}});
    setBalance(QStringLiteral("1601"), {{"z4", "4000.00"}, {"fdebit4", "3000.00"}});
    setBalance(QStringLiteral("1602"), {{"z4", "100.00"}});

    FA_zcList_qc list;
    list.Load();
    // After January the heading takes two rows, so the first asset stands in row 2.
    EXPECT_EQ(list.flexs()->FixedRows(), 2);
    // The year's debit shows the full 3,000.00, not the entry amount of 2,500.00 or the increase
    // of 500.00 alone.
    EXPECT_EQ(list.flexs()->TextMatrix(2, 4).trimmed(), QStringLiteral("3,000.00"));
    EXPECT_EQ(list.flexs()->TextMatrix(3, 0).trimmed(), QString()) << "a category's name stands on its first row only";
    list.InputFlexs(2, true);
    EXPECT_EQ(text(QStringLiteral("SELECT Asset1 & '|' & Asset2 & '|' & Asset4 FROM qpls")), QStringLiteral("4000.00|3000.00|100.00"));
    EXPECT_EQ(list.Label2()->text(), FA_zcList_qc::kBalanced);
}

TEST_F(OpeningListTest, FindOpensTheCardOfThePickedAssetAndNothingWhenThePickerIsCancelled)
{
    addOpening(QStringLiteral("J1"), QStringLiteral("机器设备"), QStringLiteral("1000.00"), QStringLiteral("200.00"));
    addOpening(QStringLiteral("J2"), QStringLiteral("机器设备"), QStringLiteral("500.00"), QStringLiteral("0"));
    FA_zcList_qc list;
    list.Load();

    // The picker hands its choice back through a global text and its result code. The card window
    // is queued after it, because Find opens the card only once the picker has closed.
    env.dialogs().expectModal(QStringLiteral("FA_bdlb"), [](QDialog&) {
        mdlGlobal::gstrPickResult = QStringLiteral("J2");
        return int(QDialog::Accepted);
    });
    env.dialogs().expectModal(QStringLiteral("FA_zcbd_qc"), [](QDialog&) { return int(QDialog::Rejected); });
    list.Find();
    EXPECT_EQ(list.combinedaima, QStringLiteral("J2"));
    EXPECT_EQ(list.OperateMode, 2);
    // A pick left in the global could be taken for the answer of the next picker.
    EXPECT_TRUE(mdlGlobal::gstrPickResult.isEmpty()) << "the pick is consumed";

    list.combinedaima.clear();
    env.dialogs().expectModal(QStringLiteral("FA_bdlb"), [](QDialog&) {
        // The picker leaves a code behind but closes with Rejected, so Find must go by the result
        // code and not by the text alone. The code kept from the first search was cleared so that
        // a new one would show.
        mdlGlobal::gstrPickResult = QStringLiteral("J1");
        return int(QDialog::Rejected);
    });
    list.Find(); // a cancelled picker opens no card: an unexpected card would fail the test
    EXPECT_TRUE(list.combinedaima.isEmpty());
}

TEST_F(OpeningListTest, DeletingTheLastAssetClearsTheTotals)
{
    setSettings({{"ue", 1}});
    addOpening(QStringLiteral("J1"), QStringLiteral("机器设备"), QStringLiteral("1000.00"), QStringLiteral("200.00"));
    testsupport::InsertRow(QStringLiteral("gdzcfssb"), {{"类别", "J1"}, {"名称", "附件"}});
    FA_zcList_qc list;
    list.Load();
    list.flexs()->setRow(1);
    env.dialogs().expectMsgBox(QStringLiteral("^确实要删除固定资产\"J1\"$"), dialogs::vbOK);
    ASSERT_TRUE(list.DeleteSelected());
    // All six totals are written as 0.00, which also replaces the 7.00 the fixture put into the
    // first and the fourth.
    EXPECT_EQ(text(QStringLiteral("SELECT Asset1 & Asset2 & Asset3 & Asset4 & Asset5 & Asset6 FROM qpls")),
              QStringLiteral("0.000.000.000.000.000.00"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM gdzcfssb")), QStringLiteral("0"));
    EXPECT_FALSE(list.HasRows());
    EXPECT_FALSE(list.action(QStringLiteral("modify"))->isEnabled());
    // The ledger accounts have no balance in this case, so an empty list still agrees with them.
    EXPECT_EQ(list.Label2()->text(), FA_zcList_qc::kBalanced);
}

} // namespace
