// The book tools on books made from the model: the industry, the year-end option of detail balances
// not carried, and the change of accounting system.
#include "ModelBook.h"
#include "bookadmin/SYS_YearEndPost_SetBalanceZero.h"
#include "bookadmin/TOOL_Industry_Set.h"
#include "bookadmin/Tool_ChangeAccountSystem.h"
#include "core/FormRegistry.h"
#include "core/HandOver.h"
#include "core/LoadedRecord.h"
#include "platform/dialogs/Dialogs.h"
#include "support/ArgMarkers.h"
#include "support/BookFixture.h"
#include "support/Keys.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <gtest/gtest.h>

using testsupport::InsertRow;

namespace {

// Common ground for the cases on all three tools: helpers that write accounts straight into the
// chart table and read them back by SQL, so a result is judged by what is stored and not by what a
// window shows.
class BookToolsTest : public modelbook::ModelBookTest {
protected:
    // The book with an empty chart, so that each case states its own accounts.
    void openChartlessBook(const std::array<int, 6>& lengths = {3, 2, 2, 0, 0, 0}, int levels = 3,
                           const QString& fileName = QStringLiteral("工具测试"))
    {
        openBook(lengths, levels, fileName);
        // Only the chart is emptied. The settings row in qpls that came with the opened book
        // stays, which is why cases can still read km1 and TradeID from it.
        exec(QStringLiteral("DELETE FROM qpyeyjlj"));
    }
    // The extra columns in more carry what a case needs beyond a plain account, such as a z12
    // balance or the kmbj mark of an item sub-account. A level-1 account is one added without a
    // parent.
    static void addAccount(const QString& code, const QString& name, const QString& parent = {},
                           const QVariantMap& more = {})
    {
        // The row starts as a copy of the extras and the fixed columns are inserted afterwards, so
        // on an equal key the fixed value wins, because QVariantMap::insert replaces.
        QVariantMap row = more;
        row.insert(QStringLiteral("Facctid"), code);
        row.insert(QStringLiteral("kmname"), name);
        row.insert(QStringLiteral("sjkm"), parent);
        row.insert(QStringLiteral("jd"), QStringLiteral("借"));
        InsertRow(QStringLiteral("qpyeyjlj"), row);
    }
    static QString nameOf(const QString& code)
    {
        return text(QStringLiteral("SELECT kmname FROM qpyeyjlj WHERE Facctid='%1'").arg(code));
    }
    static QString parentOf(const QString& code)
    {
        return text(QStringLiteral("SELECT sjkm FROM qpyeyjlj WHERE Facctid='%1'").arg(code));
    }
};

// The grid row of an old level-1 code.
int rowOf(const Tool_ChangeAccountSystem& window, const QString& oldCode)
{
    // The count starts at kFirstDataRow because rows above it hold no accounts. The result is
    // therefore a grid row and not the row number that the window's messages give.
    for (int r = Tool_ChangeAccountSystem::kFirstDataRow; r < window.grid()->rowCount(); ++r)
        if (window.grid()->item(r, Tool_ChangeAccountSystem::OldCode)->text() == oldCode)
            return r;
    // ADD_FAILURE is used because FAIL and the ASSERT macros return without a value and cannot
    // stand in a function returning int. It marks the test as failed but lets it run on with -1.
    ADD_FAILURE() << "no row for " << oldCode.toStdString();
    return -1;
}

} // namespace

// ---------------------------------------------------------------- industry

TEST_F(BookToolsTest, IndustryChangesOnlyTheSettingsRow)
{
    openChartlessBook();
    addAccount(QStringLiteral("101"), QStringLiteral("现金"));
    TOOL_Industry_Set window;
    window.Form_Load();
    EXPECT_GT(window.tradeBox()->count(), 20);
    EXPECT_EQ(window.tradeBox()->currentIndex(), -1); // a book without an industry's chart has TradeID 0

    // The entry is found by its industry number, not its list position, so the case does not
    // depend on how the list is sorted.
    window.tradeBox()->setCurrentIndex(window.tradeBox()->findData(25));
    window.cmdOK_Click();
    EXPECT_EQ(text(QStringLiteral("SELECT TradeID FROM qpls")), QStringLiteral("25"));
    // Setting the industry leaves the level-1 code length at 3 and the single account alone. Only
    // Tool_ChangeAccountSystem recodes the chart to another structure.
    EXPECT_EQ(text(QStringLiteral("SELECT km1 FROM qpls")), QStringLiteral("3"));
    EXPECT_EQ(count(QStringLiteral("qpyeyjlj")), 1);

    // A second window has to read the industry from the book, so this shows that the number was
    // stored and is found again on loading.
    TOOL_Industry_Set again;
    again.Form_Load();
    EXPECT_EQ(again.tradeBox()->currentData().toInt(), 25);
}

// Two windows show the book's industry; A sets one, then B, still showing the former one, sets
// another: B is refused with the warning and A's industry stays.
TEST_F(BookToolsTest, AnIndustryAnotherWindowSetSinceIsNotOverwritten)
{
    openChartlessBook();
    TOOL_Industry_Set a;
    TOOL_Industry_Set b;
    // Both windows must load before either saves. If B loaded after A's OK it would already show
    // 25, and its change would be accepted.
    a.Form_Load();
    b.Form_Load();
    a.tradeBox()->setCurrentIndex(a.tradeBox()->findData(25));
    a.cmdOK_Click();
    ASSERT_EQ(text(QStringLiteral("SELECT TradeID FROM qpls")), QStringLiteral("25"));

    b.tradeBox()->setCurrentIndex(b.tradeBox()->findData(13));
    // The expected box is a regular expression, so the plain message text is escaped. It has to be
    // announced before the click that raises it.
    env.dialogs().expectMsgBox(QRegularExpression::escape(loadedrecord::kChangedRecordMessage), dialogs::vbOK);
    b.cmdOK_Click();
    EXPECT_EQ(env.dialogs().recorded().back().icon, dialogs::vbExclamation);
    EXPECT_EQ(text(QStringLiteral("SELECT TradeID FROM qpls")), QStringLiteral("25"));
    // A refused OK must not close the window as accepted, or the caller would take the industry as
    // set.
    EXPECT_NE(b.result(), QDialog::Accepted);

    // Opened again, it shows A's industry and sets its own.
    TOOL_Industry_Set again;
    // Loading afresh takes 25 as the value last seen, so the same choice of 13 that was refused in
    // B now goes through.
    again.Form_Load();
    again.tradeBox()->setCurrentIndex(again.tradeBox()->findData(13));
    again.cmdOK_Click();
    EXPECT_EQ(text(QStringLiteral("SELECT TradeID FROM qpls")), QStringLiteral("13"));
}

// With no industry chosen 确定 is off, so it never fails; choosing one from the keyboard turns it on.
TEST_F(BookToolsTest, OkWaitsForAnIndustryToBeChosen)
{
    openChartlessBook();
    const std::unique_ptr<QDialog> form = FormRegistry::Create(QStringLiteral("TOOL_Industry_Set"));
    ASSERT_TRUE(form);
    // The registry hands back a plain QDialog. The cast relies on the form name being registered
    // for exactly this class.
    auto& window = static_cast<TOOL_Industry_Set&>(*form);
    testsupport::showActive(&window);
    ASSERT_EQ(window.tradeBox()->currentIndex(), -1);
    EXPECT_FALSE(window.okButton()->isEnabled());
    // The direct call goes round the disabled button, so the handler itself is shown to do nothing
    // without a choice: the window stays open and TradeID stays 0.
    window.cmdOK_Click();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(text(QStringLiteral("SELECT TradeID FROM qpls")), QStringLiteral("0"));

    window.tradeBox()->setFocus();
    // The Down key moves the box from no selection to some entry. Which one is left open, so the
    // stored TradeID is later compared with the box's own current data.
    testsupport::keyOnFocus(Qt::Key_Down);
    ASSERT_GE(window.tradeBox()->currentIndex(), 0);
    EXPECT_TRUE(window.okButton()->isEnabled());
    window.okButton()->setFocus();
    testsupport::keyOnFocus(Qt::Key_Space);
    EXPECT_EQ(text(QStringLiteral("SELECT TradeID FROM qpls")), window.tradeBox()->currentData().toString());

    // With no industries to list nothing can be chosen, so the button has to stay off in a newly
    // loaded window too.
    exec(QStringLiteral("DELETE FROM TradeType"));
    TOOL_Industry_Set empty;
    empty.Form_Load();
    EXPECT_EQ(empty.tradeBox()->count(), 0);
    EXPECT_FALSE(empty.okButton()->isEnabled());
}

// ---------------------------------------------------------------- year-end option

TEST_F(BookToolsTest, YearEndCandidatesAreZeroParentsWithNonZeroDetails)
{
    openChartlessBook();
    // Account 550 is zero only because its details cancel out: 100.00 and -100.00. That makes it a
    // candidate, as the parent's balance hides what the details still hold.
    addAccount(QStringLiteral("550"), QStringLiteral("管理费用"), {}, {{QStringLiteral("z12"), QStringLiteral("0")}});
    addAccount(QStringLiteral("55001"), QStringLiteral("工资"), QStringLiteral("550"), {{QStringLiteral("z12"), QStringLiteral("100.00")}});
    addAccount(QStringLiteral("55002"), QStringLiteral("房租"), QStringLiteral("550"), {{QStringLiteral("z12"), QStringLiteral("-100.00")}});
    // Account 101 is left out because its own balance is 50.00, although its detail is not zero
    // either.
    addAccount(QStringLiteral("101"), QStringLiteral("现金"), {}, {{QStringLiteral("z12"), QStringLiteral("50.00")}});
    addAccount(QStringLiteral("10101"), QStringLiteral("人民币"), QStringLiteral("101"), {{QStringLiteral("z12"), QStringLiteral("50.00")}});
    // Neither 102 nor 10201 is given a z12 at all. A balance that was not stated must count as
    // zero, so there is nothing here to ask about.
    addAccount(QStringLiteral("102"), QStringLiteral("银行存款"));
    addAccount(QStringLiteral("10201"), QStringLiteral("工行"), QStringLiteral("102"));
    // The parent's balance is the text 0.00 here and 0 at account 550, and both must be taken as
    // zero. Its one detail is an item sub-account with a hyphen in the code, which counts like an
    // ordinary detail.
    addAccount(QStringLiteral("113"), QStringLiteral("应收账款"), {}, {{QStringLiteral("z12"), QStringLiteral("0.00")}});
    addAccount(QStringLiteral("113-001"), QStringLiteral("应收账款-甲"), QStringLiteral("113"),
               {{QStringLiteral("z12"), QStringLiteral("30")}, {QStringLiteral("kmbj"), QStringLiteral("客户")}});

    QStringList codes;
    for (const auto& c : SYS_YearEndPost_SetBalanceZero::FindCandidates())
        codes << c.code;
    // The codes come in code order: 113 stands first although 550 was inserted before it.
    EXPECT_EQ(codes, (QStringList{QStringLiteral("113"), QStringLiteral("550")}));

    // An ordinary detail joins the item sub-account under 113, so that the clearing has to reach
    // both forms of code, 11301 and 113-001.
    addAccount(QStringLiteral("11301"), QStringLiteral("乙"), QStringLiteral("113"), {{QStringLiteral("z12"), QStringLiteral("7")}});
    SYS_YearEndPost_SetBalanceZero::ClearCarriedBalances({QStringLiteral("113")});
    EXPECT_EQ(text(QStringLiteral("SELECT z13 FROM qpyeyjlj WHERE Facctid='113-001'")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT z13 FROM qpyeyjlj WHERE Facctid='11301'")), QStringLiteral("0"));
    // Account 550 was not handed over, so its detail keeps the z13 it had, which is empty.
    // Candidates are judged by z12, while the clearing writes z13.
    EXPECT_EQ(text(QStringLiteral("SELECT z13 FROM qpyeyjlj WHERE Facctid='55001'")), QString());
}

TEST_F(BookToolsTest, YearEndWindowHandsBackExactlyTheMarkedCodes)
{
    openChartlessBook();
    const std::vector<SYS_YearEndPost_SetBalanceZero::Candidate> candidates = {
        {QStringLiteral("113"), QStringLiteral("应收账款")},
        {QStringLiteral("550"), QStringLiteral("管理费用")},
        {QStringLiteral("560"), QStringLiteral("财务费用")},
    };
    SYS_YearEndPost_SetBalanceZero window;
    window.setCandidates(candidates);
    // The code is filled up with blanks to nine characters, here three digits and six blanks, and
    // the name follows.
    EXPECT_EQ(window.list()->item(1)->text(), QStringLiteral("550      管理费用"));
    window.list()->item(1)->setCheckState(Qt::Checked);
    window.Continue();
    // The choice leaves the window through the shared HandOver object, which is where the code
    // after the window picks it up.
    EXPECT_EQ(HandOver::current().chosenAccounts, QStringList{QStringLiteral("550")});

    window.setCandidates(candidates);
    // The current row is put on the last entry first, to show that marking every entry does not
    // move the user's place in the list.
    window.list()->setCurrentRow(2);
    window.SelectAll();
    EXPECT_EQ(window.list()->currentRow(), 2);
    window.Continue();
    // The three codes replace the single one of the round before. If they were added to it, the
    // list would hold four.
    EXPECT_EQ(HandOver::current().chosenAccounts.size(), 3);

    // This round follows one that handed over three codes, so an empty list shows that Continue
    // also overwrites the earlier choice when nothing is marked.
    window.setCandidates(candidates);
    window.SelectAll();
    window.ClearAll();
    window.Continue();
    EXPECT_TRUE(HandOver::current().chosenAccounts.isEmpty());
}

// The window comes whenever there are candidates, whether or not the settings row still marks the
// posting as due: a closed December whose mark was lost must not carry every detail balance unasked.
TEST_F(BookToolsTest, YearEndWindowAppearsWheneverThereAreCandidates)
{
    openChartlessBook();
    addAccount(QStringLiteral("550"), QStringLiteral("管理费用"), {}, {{QStringLiteral("z12"), QStringLiteral("0")}});
    addAccount(QStringLiteral("55001"), QStringLiteral("工资"), QStringLiteral("550"), {{QStringLiteral("z12"), QStringLiteral("9")}});
    // The sfncgz mark is tried both ways while sfjz12 stays True, and the window must come in both
    // passes.
    for (const char* due : {"False", "True"}) {
        SCOPED_TRACE(due);
        exec(QStringLiteral("UPDATE qpls SET sfjz12=True, sfncgz=%1").arg(QLatin1String(due)));
        // The callback stands in for the user while the modal window is open. It is announced anew
        // in each pass, before SelectAccounts opens the window.
        env.dialogs().expectModal(QStringLiteral("SYS_YearEndPost_SetBalanceZero"), [](QDialog& d) {
            auto& w = static_cast<SYS_YearEndPost_SetBalanceZero&>(d);
            w.SelectAll();
            w.Continue();
            return int(QDialog::Accepted);
        });
        EXPECT_EQ(SYS_YearEndPost_SetBalanceZero::SelectAccounts(nullptr), QStringList{QStringLiteral("550")});
    }

    // With every z12 at zero there is no candidate left. No window is announced this time, and the
    // result is an empty list.
    exec(QStringLiteral("UPDATE qpyeyjlj SET z12='0'"));
    EXPECT_TRUE(SYS_YearEndPost_SetBalanceZero::SelectAccounts(nullptr).isEmpty());
}

// ---------------------------------------------------------------- change of accounting system

class ChangeSystemTest : public BookToolsTest {
protected:
    // A 3-digit chart: 现金 (with a sub-account and an item sub-account), 银行存款, 其他货币资金,
    // and codes of it in a voucher line and an automatic transfer line.
    void threeDigitBook(const QString& fileName = QStringLiteral("工具测试"))
    {
        // Level-1 codes have three digits and the two levels below add two each, so 10101 is 101
        // with 01 under it.
        openChartlessBook({3, 2, 2, 0, 0, 0}, 3, fileName);
        addAccount(QStringLiteral("101"), QStringLiteral("现金"));
        addAccount(QStringLiteral("10101"), QStringLiteral("人民币"), QStringLiteral("101"));
        // The item sub-account repeats its parent's name before the hyphen. A new name for 101
        // must therefore change this name as well, and not only the code.
        addAccount(QStringLiteral("101-001"), QStringLiteral("现金-张三"), QStringLiteral("101"),
                   {{QStringLiteral("kmbj"), QStringLiteral("职员")}});
        addAccount(QStringLiteral("102"), QStringLiteral("银行存款"));
        addAccount(QStringLiteral("10201"), QStringLiteral("工行"), QStringLiteral("102"));
        addAccount(QStringLiteral("109"), QStringLiteral("其他货币资金"));
        // The voucher line holds the code in two columns and the joined account name in a third.
        // All three have to follow the recoding, or the line would no longer fit the chart.
        InsertRow(QStringLiteral("xpzk"), {{QStringLiteral("fperiod"), QStringLiteral("202401")},
                                           {QStringLiteral("facctid"), QStringLiteral("10101")},
                                           {QStringLiteral("facctid1"), QStringLiteral("10101")},
                                           {QStringLiteral("kmname"), QStringLiteral("现金-人民币")}});
        InsertRow(QStringLiteral("zzmx"), {{QStringLiteral("kmid"), QStringLiteral("10201")}});
    }
};

// The level-1 part of each code is exchanged and the rest kept: with 101 mapped to 1001, 10101
// becomes 100101 and 101-001 becomes 1001-001.
TEST_F(ChangeSystemTest, ThreeDigitToFourDigitRecodesEveryCodeAndGrowsTheStructure)
{
    threeDigitBook();
    Tool_ChangeAccountSystem window;
    ASSERT_TRUE(window.loaded());
    EXPECT_EQ(window.systemBox()->currentIndex(), 24);
    // Of the six accounts only 101, 102 and 109 are listed. The sub-accounts follow their level-1
    // account without a row of their own.
    EXPECT_EQ(window.dataRowCount(), 3);
    const int cash = rowOf(window, QStringLiteral("101"));
    // The window proposes a new code only where the names are equal. 银行存款 therefore gets 1002 by
    // itself, while the cash row stays blank and has to be picked by hand.
    EXPECT_EQ(window.grid()->item(cash, Tool_ChangeAccountSystem::NewCode)->text(), QString()); // 现金 ≠ 库存现金
    EXPECT_EQ(window.grid()->item(rowOf(window, QStringLiteral("102")), Tool_ChangeAccountSystem::NewCode)->text(),
              QStringLiteral("1002"));
    // The picked text is code, blanks and name in one. It fills both new cells, so the account is
    // also renamed to 库存现金.
    window.applyPickedAccount(cash, QStringLiteral("1001     库存现金"));

    env.dialogs().expectMsgBox(QStringLiteral("^账套已成功变更为指定的会计制度！$"), dialogs::vbOK);
    ASSERT_TRUE(window.Save());

    EXPECT_EQ(nameOf(QStringLiteral("1001")), QStringLiteral("库存现金"));
    EXPECT_EQ(parentOf(QStringLiteral("100101")), QStringLiteral("1001"));
    EXPECT_EQ(nameOf(QStringLiteral("100101")), QStringLiteral("人民币"));
    EXPECT_EQ(nameOf(QStringLiteral("1001-001")), QStringLiteral("库存现金-张三"));
    EXPECT_EQ(parentOf(QStringLiteral("100201")), QStringLiteral("1002"));
    // Nothing was picked for 109. It reaches 1012 through the equal name 其他货币资金.
    EXPECT_EQ(nameOf(QStringLiteral("1012")), QStringLiteral("其他货币资金"));
    // No code of the old length may be left, and nothing that still begins with the old 10101.
    EXPECT_EQ(count(QStringLiteral("qpyeyjlj"), QStringLiteral("Len(Facctid)=3 OR Facctid LIKE '10101*'")), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT facctid & '|' & facctid1 & '|' & kmname FROM xpzk")),
              QStringLiteral("100101|100101|库存现金-人民币"));
    EXPECT_EQ(text(QStringLiteral("SELECT kmid FROM zzmx")), QStringLiteral("100201"));

    // The kmcd columns are running totals of the level lengths: 4, then 4+2=6, then 6+2=8, and 8
    // from there on because the further levels have length 0. The total kmcd is 8 too.
    EXPECT_EQ(text(QStringLiteral("SELECT km1 & ',' & kmcd1 & ',' & kmcd2 & ',' & kmcd3 & ',' & kmcd4 & ',' & kmcd6 & "
                                  "',' & kmcd & ',' & TradeID FROM qpls")),
              QStringLiteral("4,4,6,8,8,8,8,25"));
    // The new chart's unmapped level-1 accounts are added once, without currency or item; none is doubled.
    EXPECT_EQ(text(QStringLiteral("SELECT kmname & '|' & bbhs & '|' & fzhsxm FROM qpyeyjlj WHERE Facctid='1122'")),
              QStringLiteral("应收账款|no|(无)"));
    // Code 1001 belongs to the new chart and is also what 101 became, so adding the new chart's
    // accounts must pass over it.
    EXPECT_EQ(count(QStringLiteral("qpyeyjlj"), QStringLiteral("Facctid='1001'")), 1);
}

// Each of the two codes is the other's target. Recoding directly from 1002 to 1012 would put both
// accounts under 1012, and the next step could no longer tell them apart.
TEST_F(ChangeSystemTest, SwappedCodesChangePlacesThroughTheTemporaryCodes)
{
    openChartlessBook({4, 2, 2, 0, 0, 0}, 3);
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
    addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"));
    // The details clash as well: 100201 is to become 101201, a code that 外埠存款 still holds at that
    // moment.
    addAccount(QStringLiteral("100201"), QStringLiteral("工行"), QStringLiteral("1002"));
    addAccount(QStringLiteral("1012"), QStringLiteral("其他货币资金"));
    addAccount(QStringLiteral("101201"), QStringLiteral("外埠存款"), QStringLiteral("1012"));
    Tool_ChangeAccountSystem window;
    window.applyPickedAccount(rowOf(window, QStringLiteral("1002")), QStringLiteral("1012     其他货币资金"));
    window.applyPickedAccount(rowOf(window, QStringLiteral("1012")), QStringLiteral("1002     银行存款"));
    env.dialogs().expectMsgBox(QStringLiteral("成功变更"), dialogs::vbOK);
    ASSERT_TRUE(window.Save());

    // The details prove the exchange: 工行 has moved from 100201 to 101201 and 外埠存款 the other way.
    // The level-1 names cannot show it, since each new name was picked along with its code and
    // looks the same as before.
    EXPECT_EQ(nameOf(QStringLiteral("101201")), QStringLiteral("工行"));
    EXPECT_EQ(parentOf(QStringLiteral("101201")), QStringLiteral("1012"));
    EXPECT_EQ(nameOf(QStringLiteral("100201")), QStringLiteral("外埠存款"));
    EXPECT_EQ(nameOf(QStringLiteral("1012")), QStringLiteral("其他货币资金"));
    EXPECT_EQ(text(QStringLiteral("SELECT km1 & ',' & kmcd & ',' & TradeID FROM qpls")), QStringLiteral("4,8,25"));
}

TEST_F(ChangeSystemTest, RowChecksRefuseWithTheRowNumberAndChangeNothing)
{
    struct Case {
        QString cashCode;
        QString cashName;
        QString message;
    };
    // Only the row of 101 is altered; row 2, account 102, keeps its proposed 1002 and 银行存款. A
    // duplicate is thus reported at the later row, 2, while a fault in the cell itself names row
    // 1. With both cells empty the code is complained of first.
    const std::vector<Case> cases = {
        {QString(), QString(), QStringLiteral("^第1行的新科目代码不能为空！$")},
        {QStringLiteral("1001"), QString(), QStringLiteral("^第1行的新科目名称不能为空！$")},
        {QStringLiteral("100"), QStringLiteral("库存现金"), QStringLiteral("^第1行的新科目代码长度应为4位！$")},
        {QStringLiteral("1002"), QStringLiteral("现金"), QStringLiteral("^第2行的科目代码重复！$")},
        {QStringLiteral("1009"), QStringLiteral("银行存款"), QStringLiteral("^第2行的科目名称重复！$")},
    };
    // One book serves all the cases, because a refused save writes nothing. Each case opens a new
    // window, so no cell text is left from the one before.
    threeDigitBook();
    for (const Case& c : cases) {
        Tool_ChangeAccountSystem window;
        const int cash = rowOf(window, QStringLiteral("101"));
        window.grid()->item(cash, Tool_ChangeAccountSystem::NewCode)->setText(c.cashCode);
        window.grid()->item(cash, Tool_ChangeAccountSystem::NewName)->setText(c.cashName);
        env.dialogs().expectMsgBox(c.message, dialogs::vbOK);
        EXPECT_FALSE(window.Save()) << c.message.toStdString();
    }
    EXPECT_EQ(text(QStringLiteral("SELECT km1 & ',' & TradeID FROM qpls")), QStringLiteral("3,0"));
    EXPECT_EQ(nameOf(QStringLiteral("101")), QStringLiteral("现金"));
}

// QString::arg takes a text such as %1 for a place to fill. A name holding one would be altered if
// it were put into a statement and another arg call followed, so the stored name is compared with
// the typed one.
TEST_F(ChangeSystemTest, ANewNameHoldingArgumentMarkersReachesTheChartAndTheVoucherLines)
{
    int book = 0;
    for (const QString& name : testsupport::argMarkerNames()) {
        // Each name gets a book under its own number, since the save before has already recoded
        // the previous one.
        threeDigitBook(QStringLiteral("工具测试%1").arg(++book));
        Tool_ChangeAccountSystem window;
        const int cash = rowOf(window, QStringLiteral("101"));
        window.grid()->item(cash, Tool_ChangeAccountSystem::NewCode)->setText(QStringLiteral("1001"));
        window.grid()->item(cash, Tool_ChangeAccountSystem::NewName)->setText(name);
        env.dialogs().expectMsgBox(QStringLiteral("成功变更"), dialogs::vbOK);
        ASSERT_TRUE(window.Save()) << name.toStdString();
        EXPECT_EQ(nameOf(QStringLiteral("1001")), name);
        // The expected text is joined with + and not with arg, so the markers in the name cannot
        // be replaced in the expectation itself.
        EXPECT_EQ(text(QStringLiteral("SELECT facctid & '|' & kmname FROM xpzk")), QStringLiteral("100101|") + name + QStringLiteral("-人民币"));
    }
}

TEST_F(ChangeSystemTest, ATotalLengthAboveFifteenIsRefused)
{
    threeDigitBook();
    // The level-1 code grows from three digits to four, so a total of 15 would become 16. The
    // total is set before the window is made, because the window takes the structure when it
    // opens.
    exec(QStringLiteral("UPDATE qpls SET kmcd=15"));
    Tool_ChangeAccountSystem window;
    window.applyPickedAccount(rowOf(window, QStringLiteral("101")), QStringLiteral("1001     库存现金"));
    env.dialogs().expectMsgBox(QStringLiteral("超过15位"), dialogs::vbOK);
    EXPECT_FALSE(window.Save());
    EXPECT_EQ(count(QStringLiteral("qpyeyjlj"), QStringLiteral("Facctid='10101'")), 1);
}

// Because the failure comes at the last table, the chart and the voucher lines have been recoded
// by then. Finding the old codes in both shows that the whole change is undone together.
TEST_F(ChangeSystemTest, AFailureHalfWayRollsEverythingBack)
{
    threeDigitBook();
    exec(QStringLiteral("DROP TABLE hexiao_guanxibiao")); // the last table the recoding writes
    Tool_ChangeAccountSystem window;
    window.applyPickedAccount(rowOf(window, QStringLiteral("101")), QStringLiteral("1001     库存现金"));
    // Only the fixed beginning of the message is matched, as the rest depends on the database's
    // error.
    env.dialogs().expectMsgBox(QStringLiteral("^错误代码: "), dialogs::vbOK);
    EXPECT_FALSE(window.Save());
    EXPECT_EQ(nameOf(QStringLiteral("101")), QStringLiteral("现金"));
    EXPECT_EQ(count(QStringLiteral("qpyeyjlj"), QStringLiteral("Facctid='10101'")), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT facctid FROM xpzk")), QStringLiteral("10101"));
    EXPECT_EQ(text(QStringLiteral("SELECT km1 & ',' & TradeID FROM qpls")), QStringLiteral("3,0"));
    // After the failure the grid must accept input again, so that the mapping can still be worked
    // on.
    EXPECT_TRUE(window.grid()->isEnabled());
}

// The window lists the level-1 accounts and changes the code structure it read. When another operator
// renames, adds or deletes a level-1 account, or changes the structure, before 确定, the change is
// refused with the warning and nothing is written: what the other operator stored stays as he stored it.
TEST_F(ChangeSystemTest, AChangeOverAChartAnotherOperatorChangedIsRefused)
{
    struct Case {
        const char* what;
        const char* change;
        const char* check; // what the other operator stored, still there afterwards
        const char* expected;
    };
    // Three cases alter the list of level-1 accounts and the last only a length in qpls, so the
    // comparison before saving has to cover both the chart and the settings row.
    const Case cases[] = {
        {"a level-1 account renamed", "UPDATE qpyeyjlj SET kmname = '现金总库' WHERE Facctid = '101'",
         "SELECT kmname FROM qpyeyjlj WHERE Facctid = '101'", "现金总库"},
        {"a level-1 account added", "INSERT INTO qpyeyjlj (Facctid, kmname, jd) VALUES ('103', '备用金', '借')",
         "SELECT kmname FROM qpyeyjlj WHERE Facctid = '103'", "备用金"},
        {"a level-1 account deleted", "DELETE FROM qpyeyjlj WHERE Facctid = '109'",
         "SELECT Count(*) FROM qpyeyjlj WHERE Facctid = '109'", "0"},
        {"the code structure changed", "UPDATE qpls SET kmcd3 = 9",
         "SELECT kmcd3 FROM qpls", "9"},
    };
    int book = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        threeDigitBook(QStringLiteral("工具变更%1").arg(++book));
        Tool_ChangeAccountSystem window;
        ASSERT_TRUE(window.loaded());
        window.applyPickedAccount(rowOf(window, QStringLiteral("101")), QStringLiteral("1001     库存现金"));
        // The change falls between the loading of the window and its Save, which is the gap the
        // refusal has to catch. The statement goes through fromUtf8 because it holds Chinese text
        // in a plain char string.
        exec(QString::fromUtf8(c.change));
        env.dialogs().expectMsgBox(QStringLiteral("^会计科目或科目结构已被其他用户修改，请重新打开后再变更会计制度！$"), dialogs::vbOK);
        EXPECT_FALSE(window.Save());
        EXPECT_EQ(env.dialogs().recorded().back().icon, dialogs::vbExclamation);
        EXPECT_EQ(text(QString::fromUtf8(c.check)), QString::fromUtf8(c.expected));
        // The other operator's change alone would not prove that the save stopped in time, so the
        // sub-account, the voucher line and the settings are checked for their old values too.
        EXPECT_EQ(count(QStringLiteral("qpyeyjlj"), QStringLiteral("Facctid='10101'")), 1) << "nothing recoded";
        EXPECT_EQ(text(QStringLiteral("SELECT facctid FROM xpzk")), QStringLiteral("10101"));
        EXPECT_EQ(text(QStringLiteral("SELECT km1 & ',' & TradeID FROM qpls")), QStringLiteral("3,0"));
    }
}

// Two windows load the chart; A changes the account system, then B, still showing the old chart,
// saves its own mapping: refused, and A's change stays as it was stored.
TEST_F(ChangeSystemTest, AChangeAfterAnotherWindowChangedTheSystemIsRefused)
{
    threeDigitBook();
    Tool_ChangeAccountSystem a;
    Tool_ChangeAccountSystem b;
    ASSERT_TRUE(a.loaded() && b.loaded());
    a.applyPickedAccount(rowOf(a, QStringLiteral("101")), QStringLiteral("1001     库存现金"));
    env.dialogs().expectMsgBox(QStringLiteral("成功变更"), dialogs::vbOK);
    ASSERT_TRUE(a.Save());
    // What A stored is kept as read, and B's attempt is measured against it. For the chart the
    // number of accounts with the lowest and highest code serves as a short summary.
    const QString afterA = text(QStringLiteral("SELECT km1 & ',' & TradeID FROM qpls"));
    const QString chartAfterA = text(QStringLiteral("SELECT Count(*) & ',' & Min(Facctid) & ',' & Max(Facctid) FROM qpyeyjlj"));

    // B's mapping still starts from code 101, which the chart no longer has after A's change.
    b.applyPickedAccount(rowOf(b, QStringLiteral("101")), QStringLiteral("1001     库存现金"));
    env.dialogs().expectMsgBox(QStringLiteral("^会计科目或科目结构已被其他用户修改，请重新打开后再变更会计制度！$"), dialogs::vbOK);
    EXPECT_FALSE(b.Save());
    EXPECT_EQ(env.dialogs().recorded().back().icon, dialogs::vbExclamation);
    EXPECT_EQ(text(QStringLiteral("SELECT km1 & ',' & TradeID FROM qpls")), afterA);
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) & ',' & Min(Facctid) & ',' & Max(Facctid) FROM qpyeyjlj")), chartAfterA);
    EXPECT_EQ(count(QStringLiteral("qpyeyjlj"), QStringLiteral("Facctid='101'")), 0) << "the old code is not brought back";
    EXPECT_EQ(text(QStringLiteral("SELECT facctid FROM xpzk")), QStringLiteral("100101"));
}

// A click opens the cell's editor with its text selected; the keys typed replace it, and Esc leaves the
// editor with what was typed and keeps the window, which has no cancel button.
TEST_F(ChangeSystemTest, TypedCodesOutliveEscapeInTheirCell)
{
    threeDigitBook();
    Tool_ChangeAccountSystem window;
    ASSERT_TRUE(window.loaded());
    // The window must be shown and active, since the case depends on keyboard focus moving into
    // the editor.
    testsupport::showActive(&window);
    const int cash = rowOf(window, QStringLiteral("101"));
    QTableWidgetItem* cell = window.grid()->item(cash, Tool_ChangeAccountSystem::NewCode);
    // The cell starts with 10 so that replacing and appending differ: typing 1001 over the
    // selected text gives 1001, while typing behind it would give 101001.
    cell->setText(QStringLiteral("10"));
    const QRect rect = window.grid()->visualItemRect(cell);
    // visualItemRect gives viewport coordinates, so the click is sent to the viewport and not to
    // the grid widget itself.
    QTest::mouseClick(window.grid()->viewport(), Qt::LeftButton, {}, rect.center());
    auto* editor = window.findChild<QLineEdit*>(QStringLiteral("txtEdit"));
    ASSERT_TRUE(editor->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), editor);

    testsupport::typeOnFocus(QStringLiteral("1001"));
    // By default Escape closes a QDialog. Here the open editor has to use up the key, leaving the
    // window in place.
    testsupport::keyOnFocus(Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(cell->text(), QStringLiteral("1001"));
}
