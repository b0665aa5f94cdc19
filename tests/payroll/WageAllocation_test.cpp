// The wage-cost allocation: set-up checks and the allocation voucher, on a book with staff.
#include "PayrollFixture.h"

#include "core/mdlDAO.h"
#include "payroll/PAY_fyfp.h"
#include "inventory/store/Kv_Jxc.h"
#include "payroll/store/WageAllocation.h"
#include "support/ArgMarkers.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

// The amounts are chosen so that totals show who was counted: 1000.10 + 200.05 = 1200.15 for 管理人员,
// 300.33 for 车间, and 1500.48 together. 奖金 is 0 for everybody, which gives a routed pair with
// nothing to allocate.
class WageAllocationTest : public payrolltest::PayrollBookTest {
protected:
    void SetUp() override
    {
        PayrollBookTest::SetUp();
        defineItems({{QStringLiteral("基本工资"), WageItems::kNumber},
                     {QStringLiteral("奖金"), WageItems::kNumber},
                     {QStringLiteral("备注"), WageItems::kText}});
        // Empties the category list first so that exactly two categories remain, which makes two
        // categories by two number items, or four pairs.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zylb"));
        for (const char* category : {"车间", "管理人员"})
            testsupport::InsertRow(QStringLiteral("zylb"), {{"zylbmc", QString::fromUtf8(category)}});
        addStaff(QStringLiteral("01"), QStringLiteral("管理人员"), {{"基本工资", 1000.10}, {"奖金", 0}});
        addStaff(QStringLiteral("02"), QStringLiteral("管理人员"), {{"基本工资", 200.05}, {"奖金", 0}});
        addStaff(QStringLiteral("03"), QStringLiteral("车间"), {{"基本工资", 300.33}, {"奖金", 0}});
        // Staff 04 is outside the payroll. If it were counted, its 9 would show in a total.
        addStaff(QStringLiteral("04"), WageItems::kNotInPayroll, {{"基本工资", 9}, {"奖金", 0}});
        // The kmxz value decides what an account may be used for: 1001 and 1002 can serve a
        // receipt voucher, and 1601 is refused as a payable account.
        addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"), {}, {{"kmxz", "现金科目"}});
        addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"), {}, {{"kmxz", "银行存款"}});
        addAccount(QStringLiteral("1601"), QStringLiteral("固定资产"), {}, {{"kmxz", "固定资产"}});
        addAccount(QStringLiteral("2211"), QStringLiteral("应付职工薪酬"));
        addAccount(QStringLiteral("5101"), QStringLiteral("制造费用"));
        addAccount(QStringLiteral("6602"), QStringLiteral("管理费用"));
        // As a child of 6602 this account makes 6602 a non-detail account, which the set-up check
        // then refuses for posting.
        addAccount(QStringLiteral("660201"), QStringLiteral("工资"), QStringLiteral("6602"));
        testsupport::InsertRow(QStringLiteral("m4box"), {{"lb", "转"}, {"pzlbsx", "转帐凭证"}});
        testsupport::InsertRow(QStringLiteral("m4box"), {{"lb", "收"}, {"pzlbsx", "收款凭证"}});
        allocation.LoadPeriod();
        // The two lists come before PassKjKm because the account pairs are addressed by position
        // in them. The test with two windows loads in the same order.
        allocation.List_ZyLb();
        allocation.List_GzXm();
        allocation.PassKjKm();
        // Finish expects a date in the current period, so it is built from the loaded year and
        // month. Day 28 exists in every month.
        options.date = QDate(allocation.periodYear.toInt(), allocation.periodMonth.toInt(), 28);
        options.summary = QStringLiteral("结转工资费用");
        options.word = QStringLiteral("转");
    }

public:
    // Sets the pair of category and item to the two accounts.
    void route(const char* category, const char* item, const char* expense, const char* payable)
    {
        // Both names must be in the loaded lists, as indexOf returns -1 for an unknown one. The
        // accounts are put in unchecked, so tests can also route faulty ones.
        auto& p = allocation.pair(int(allocation.categories.indexOf(QString::fromUtf8(category))),
                                  int(allocation.items.indexOf(QString::fromUtf8(item))));
        p.expense.account = QString::fromUtf8(expense);
        p.payable.account = QString::fromUtf8(payable);
    }

    static QStringList voucherLines()
    {
        return column(QStringLiteral("SELECT fgroup & fnum & '/' & fcash & '/' & facctid1 & '/' & fdebit & '/' & fcredit & '/' & fexp "
                                     "FROM xpzk ORDER BY Val(fcash)"));
    }

    // Public, like route(), because the case tables reach them through a WageAllocationTest
    // reference, and a derived test class may not use protected members of its base that way.
    WageAllocation allocation;
    WageAllocation::Options options;
};

// 备注 is a text item and has nothing to add up, so it is left out. 管理人员 comes first although the
// set-up inserts 车间 first, so positions must be looked up by name.
TEST_F(WageAllocationTest, ListsHoldCategoriesAndNumberItemsOnly)
{
    EXPECT_EQ(allocation.categories, QStringList({"管理人员", "车间"}));
    EXPECT_EQ(allocation.items, QStringList({"基本工资", "奖金"}));
}

TEST_F(WageAllocationTest, PairsOnTheSameAccountsMergeIntoOneDebitAndOneCredit)
{
    route("车间", "基本工资", "660201", "2211");
    route("管理人员", "基本工资", "660201", "2211");
    env.dialogs().expectMsgBox(QStringLiteral("^已生成了一张转账凭证，凭证字号为：转字第1号。$"), dialogs::vbOK);
    ASSERT_TRUE(allocation.Finish(options));
    // Both categories go to the same two accounts, so 300.33 + 1200.15 is posted as a single debit
    // and a single credit of 1500.48.
    EXPECT_EQ(voucherLines(), QStringList({"转1/1/660201/1500.48//结转工资费用", "转1/2/2211//1500.48/结转工资费用"}));
    // The stored account name carries the parent's name in front: 管理费用 and 工资 joined by a hyphen.
    EXPECT_EQ(text(QStringLiteral("SELECT kmname FROM xpzk WHERE fcash = '1'")), QStringLiteral("管理费用-工资"));
    // The allocation leaves a record of its voucher and date in GZ_FYFP, and the question on a
    // second run rests on there being one for the period.
    EXPECT_EQ(column(QStringLiteral("SELECT XpzZ & XpzH & '/' & sTime FROM GZ_FYFP WHERE sType = '凭证'")),
              QStringList({QStringLiteral("转1/%1-%2-28").arg(allocation.periodYear, allocation.periodMonth)}));

    env.dialogs().expectMsgBox(QStringLiteral("^本期已经进行了工资费用分配，是否继续？$"), dialogs::vbNo);
    // Answering no must stop before anything is written, so the two lines of the first voucher are
    // still the only ones.
    EXPECT_FALSE(allocation.Finish(options));
    EXPECT_EQ(voucherLines().size(), 2);
}

// A's question on the month's earlier allocation waits while another operator allocates the month
// again; A's yes is refused inside the write and no third voucher is made.
TEST_F(WageAllocationTest, AnAllocationAnotherOperatorMadeWhileTheQuestionWaitedRefusesTheWrite)
{
    route("车间", "基本工资", "660201", "2211");
    env.dialogs().expectMsgBox(QStringLiteral("^已生成了一张转账凭证"), dialogs::vbOK);
    ASSERT_TRUE(allocation.Finish(options));
    // Runs while the first operator's question is still on screen, so the second voucher is
    // written between that question and its answer.
    const auto anotherOperator = [this] {
        WageAllocation other = allocation; // the same set-up in another window
        env.dialogs().expectMsgBox(QStringLiteral("^本期已经进行了工资费用分配，是否继续？$"), dialogs::vbYes);
        env.dialogs().expectMsgBox(QStringLiteral("^已生成了一张转账凭证，凭证字号为：转字第2号。$"), dialogs::vbOK);
        ASSERT_TRUE(other.Finish(options));
    };
    env.dialogs().expectMsgBox(QStringLiteral("^本期已经进行了工资费用分配，是否继续？$"), dialogs::vbYes, anotherOperator);
    env.dialogs().expectMsgBox(QStringLiteral("^本期的工资费用分配已被其他用户生成，请重新分配！$"), dialogs::vbOK);
    EXPECT_FALSE(allocation.Finish(options));
    EXPECT_EQ(column(QStringLiteral("SELECT XpzZ & XpzH FROM GZ_FYFP WHERE sType = '凭证' ORDER BY XpzH")),
              (QStringList{QStringLiteral("转1"), QStringLiteral("转2")}));
    // A voucher number 3 would mean that the outdated yes had been carried through. The month's
    // allocations are checked again at the write, not just before the question.
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM xpzk WHERE fnum = '3'")), QStringLiteral("0"));
    for (const testsupport::RecordedBox& box : env.dialogs().recorded())
        EXPECT_FALSE(box.insideTransaction) << box.text.toStdString();
}

// 2211 is debited by one pair with 1200.15 and credited by the other with 300.33. The sides are
// not set off against each other to leave 899.82, so the account appears on two lines.
TEST_F(WageAllocationTest, AnAccountOnBothSidesKeepsTwoLines)
{
    route("车间", "基本工资", "5101", "2211");
    route("管理人员", "基本工资", "2211", "1002");
    env.dialogs().expectMsgBox(QStringLiteral("^已生成了一张转账凭证"), dialogs::vbOK);
    ASSERT_TRUE(allocation.Finish(options));
    // The lines follow the order of the categories, not the order of routing: the pair of 管理人员
    // comes first although 车间 was routed before it.
    EXPECT_EQ(voucherLines(), QStringList({"转1/1/2211/1200.15//结转工资费用", "转1/2/1002//1200.15/结转工资费用",
                                           "转1/3/5101/300.33//结转工资费用", "转1/4/2211//300.33/结转工资费用"}));
}

// First stores a valid set-up, then tries one faulty pair after another on top of it. Each refusal
// must name the fault, point to the pair and leave the stored rows alone.
TEST_F(WageAllocationTest, SetUpFaultsSelectThePairAndKeepTheStoredSetUp)
{
    route("管理人员", "基本工资", "660201", "2211");
    ASSERT_TRUE(allocation.Save_KjKm(allocation.loadedSetup));
    // Two categories by two items give four rows: pairs without accounts are stored too, which is
    // why the later query filters out empty accounts.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GZ_FYFP WHERE sType = '科目'")).toInt(), 4);

    const struct {
        const char* expense;
        const char* payable;
        const char16_t* message;
    } cases[] = {
        {"660201", "", u"^职员类别是\\[车间\\]、工资项目是\\[奖金\\]的应付工资科目代码不能为空！$"},
        {"", "2211", u"^职员类别是\\[车间\\]、工资项目是\\[奖金\\]的费用科目代码不能为空！$"},
        {"6602", "2211", u"的费用科目代码为非明细科目，请重新输入！$"},
        {"9999", "2211", u"的费用科目代码错误，请重新输入！$"},
        {"660201", "1601", u"的应付工资科目代码为“固定资产”科目或“累计折旧”科目，请重新输入！$"},
    };
    for (const auto& c : cases) {
        route("车间", "奖金", c.expense, c.payable);
        env.dialogs().expectMsgBox(QString::fromUtf16(c.message), dialogs::vbOK);
        EXPECT_FALSE(allocation.Save_KjKm(allocation.loadedSetup));
        // The selected indexes let the window move to the faulty pair, so they are checked by the
        // names they lead to.
        EXPECT_EQ(allocation.categories.at(allocation.selectedCategory), QStringLiteral("车间"));
        EXPECT_EQ(allocation.items.at(allocation.selectedItem), QStringLiteral("奖金"));
        EXPECT_EQ(column(QStringLiteral("SELECT lb & xm & kjkm1 & kjkm2 FROM GZ_FYFP WHERE kjkm1 <> ''")),
                  QStringList({"管理人员基本工资6602012211"}));
    }
    for (const testsupport::RecordedBox& box : env.dialogs().recorded())
        EXPECT_FALSE(box.insideTransaction) << "shown after the transaction: " << box.text.toStdString();
}

// Two windows load the set-up; A routes a pair and saves, then B, still showing the old set-up,
// routes another pair and saves: B is refused as a 提示 warning, and A's routing stays.
TEST_F(WageAllocationTest, ASetUpAnotherWindowSavedSinceItWasLoadedIsNotWrittenOver)
{
    const struct {
        const char* what;
        std::function<void(WageAllocationTest&)> first;
    } cases[] = {
        {"A routes a pair", [](WageAllocationTest& t) { t.route("车间", "基本工资", "5101", "2211"); }},
        {"A clears a pair", [](WageAllocationTest& t) { t.route("管理人员", "基本工资", "", ""); }},
    };
    route("管理人员", "基本工资", "660201", "2211");
    ASSERT_TRUE(allocation.Save_KjKm(allocation.loadedSetup));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WageAllocation a, b;
        // Both windows load before A saves, so B keeps the older set-up as its loadedSetup.
        for (WageAllocation* w : {&a, &b}) {
            w->List_ZyLb();
            w->List_GzXm();
            w->PassKjKm();
        }
        // Swapping a window into the fixture's member lets route() and Save_KjKm work on it. B is
        // swapped in the same way once A has saved.
        std::swap(allocation, a);
        c.first(*this);
        ASSERT_TRUE(allocation.Save_KjKm(allocation.loadedSetup));
        const QStringList afterA = column(QStringLiteral("SELECT lb & xm & kjkm1 & kjkm2 FROM GZ_FYFP WHERE sType = '科目' ORDER BY lb, xm"));
        std::swap(allocation, b);
        // B changes a different pair from the one A touched and is still refused: the comparison
        // covers the whole set-up, not just the rows B edited.
        route("车间", "奖金", "5101", "2211");
        env.dialogs().expectMsgBox(QStringLiteral("^此记录已被其他用户修改，请重新打开后再修改！$"), dialogs::vbOK);
        EXPECT_FALSE(allocation.Save_KjKm(allocation.loadedSetup));
        EXPECT_EQ(env.dialogs().recorded().last().icon, dialogs::vbExclamation);
        // The stored rows are compared with those read right after A's save, so a partial write by
        // B would show up.
        EXPECT_EQ(column(QStringLiteral("SELECT lb & xm & kjkm1 & kjkm2 FROM GZ_FYFP WHERE sType = '科目' ORDER BY lb, xm")), afterA);
    }
    // Loaded again, the set-up saves, and saves again from the same window.
    allocation.PassKjKm();
    route("车间", "奖金", "5101", "2211");
    ASSERT_TRUE(allocation.Save_KjKm(allocation.loadedSetup));
    route("车间", "奖金", "", "");
    // The second save can succeed only if the first one brought loadedSetup up to date with what
    // it stored. Otherwise the window would be refused because of its own change.
    EXPECT_TRUE(allocation.Save_KjKm(allocation.loadedSetup));
}

TEST_F(WageAllocationTest, NothingIsWrittenWhenTheAllocationEnds)
{
    struct Case {
        const char* word;
        std::function<void(WageAllocationTest&)> arrange;
        const char16_t* message;
    };
    // Four reasons for ending without a voucher: a routed item that adds up to 0, two different
    // expense accounts for a receipt voucher, one that is neither cash nor bank, and a closed
    // month.
    const Case cases[] = {
        {"转", [](WageAllocationTest& t) { t.route("车间", "奖金", "5101", "2211"); },
         u"^设置工资费用分配科目的工资项目数据为零，没有生成凭证。$"},
        {"收", [](WageAllocationTest& t) { t.route("车间", "基本工资", "1001", "2211"); t.route("管理人员", "基本工资", "1002", "2211"); },
         u"^费用科目不唯一，不能生成收款凭证！$"},
        {"收", [](WageAllocationTest& t) { t.route("车间", "基本工资", "5101", "2211"); },
         u"^费用科目的科目性质必须为“现金”或“银行存款”，才能生成收款凭证！$"},
        {"转", [](WageAllocationTest& t) {
             t.route("车间", "基本工资", "5101", "2211");
             // Closes the current month through the flag column numbered after it. Nothing reopens
             // the month, so this case stands last; any case placed after it would run on closed
             // books.
             mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET sfjz%1 = True").arg(t.allocation.periodMonth));
         }, u"^本月已结帐，不能生成凭证！$"},
    };
    for (const Case& c : cases) {
        // The same allocation object serves all cases, so the routes of the previous one must be
        // cleared or they would join the next voucher.
        for (int cat = 0; cat < allocation.categories.size(); ++cat)
            for (int item = 0; item < allocation.items.size(); ++item)
                allocation.pair(cat, item) = {};
        c.arrange(*this);
        options.word = QString::fromUtf8(c.word);
        env.dialogs().expectMsgBox(QString::fromUtf16(c.message), dialogs::vbOK);
        EXPECT_FALSE(allocation.Finish(options));
        EXPECT_TRUE(voucherLines().isEmpty());
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GZ_FYFP WHERE sType = '凭证'")).toInt(), 0);
    }
}

// A word holding something like %1 would be mistaken for a placeholder if it were put into a text
// that is filled in again by QString::arg. Numbering must then still find the word's earlier
// voucher and go on from 1 to 2.
TEST_F(WageAllocationTest, AWordHoldingArgumentMarkersNumbersItsVouchersInTurn)
{
    using namespace Kv_Jxc;
    std::vector<VoucherLine> lines(2);
    lines[0].code = QStringLiteral("5101");
    lines[0].name = QStringLiteral("制造费用");
    // Debit and credit are both 1.25, so the voucher balances and the word is the only unusual
    // thing in it.
    lines[0].debit = vb::Cents::fromDouble(1.25);
    lines[0].summary = QStringLiteral("工资");
    lines[1].code = QStringLiteral("2211");
    lines[1].name = QStringLiteral("应付职工薪酬");
    lines[1].credit = vb::Cents::fromDouble(1.25);
    VoucherHeader header;
    header.year = options.date.year();
    header.month = options.date.month();
    header.day = 28;
    for (const QString& word : testsupport::argMarkerNames()) {
        header.word = word;
        testsupport::InsertRow(QStringLiteral("m4box"), {{QStringLiteral("lb"), word}});
        // The return value is the voucher number with a minus sign: -1 for the first voucher of a
        // word and -2 for the next.
        EXPECT_EQ(WriteVoucher(header, lines), -1) << word.toStdString();
        EXPECT_EQ(WriteVoucher(header, lines), -2) << word.toStdString();
        // The two lines of a voucher share its number, so DISTINCT brings four rows down to the
        // two numbers.
        EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT fnum FROM xpzk WHERE fgroup = ") + mdlDAO::QuoteSql(word) + QStringLiteral(" ORDER BY fnum")),
                  (QStringList{QStringLiteral("1"), QStringLiteral("2")}))
            << word.toStdString();
    }
}

TEST_F(WageAllocationTest, FinishChecksThePeriodAndTheOptions)
{
    // One month on from the loaded period is enough for CheckYue to refuse the date.
    options.date = options.date.addMonths(1);
    env.dialogs().expectMsgBox(QStringLiteral("^请选择当前会计期间！$"), dialogs::vbOK);
    EXPECT_FALSE(allocation.CheckYue(options.date));
    options.summary.clear();
    env.dialogs().expectMsgBox(QStringLiteral("^摘要不能为空！$"), dialogs::vbOK);
    EXPECT_FALSE(allocation.IsRight(options));
    // The summary is still empty here, yet the message is about the categories, so IsRight checks
    // those first.
    allocation.categories.clear();
    env.dialogs().expectMsgBox(QStringLiteral("^职员类别不能为空！$"), dialogs::vbOK);
    EXPECT_FALSE(allocation.IsRight(options));
}

TEST_F(WageAllocationTest, TheWizardWritesOneVoucherPerRun)
{
    // The wizard has its own allocation, separate from the fixture's, so its accounts are set
    // through Allocation().
    PAY_fyfp wizard;
    auto& p = wizard.Allocation().pair(int(wizard.Allocation().categories.indexOf(QStringLiteral("管理人员"))),
                                       int(wizard.Allocation().items.indexOf(QStringLiteral("基本工资"))));
    p.expense.account = QStringLiteral("660201");
    p.payable.account = QStringLiteral("2211");
    wizard.Next();
    wizard.Next();
    // Two steps lead from page 1 to page 3, where Next no longer turns the page but makes the
    // voucher.
    ASSERT_EQ(wizard.Page(), 3);
    EXPECT_TRUE(wizard.Command2()->isEnabled());
    // The word is the wizard's own choice, not the fixture's 转, so the pattern leaves a single
    // character open for it.
    env.dialogs().expectMsgBox(QStringLiteral("^已生成了一张.账凭证，凭证字号为：.字第1号。$"), dialogs::vbOK);
    wizard.Next();
    EXPECT_FALSE(wizard.Command2()->isEnabled());
    EXPECT_EQ(wizard.Command2()->text(), QStringLiteral("完成"));
    wizard.Next(); // no question, no second voucher
    // Going back and forward again must not enable the button, or the same run could post the
    // wages twice.
    wizard.Back();
    wizard.Next();
    EXPECT_EQ(wizard.Page(), 3);
    EXPECT_FALSE(wizard.Command2()->isEnabled());
    EXPECT_EQ(voucherLines().size(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GZ_FYFP WHERE sType = '凭证'")).toInt(), 1);
}

// No accounts are routed, so there is nothing to post. Unlike a run that made its voucher, this
// one leaves the button enabled, and the operator can go back, set accounts and finish.
TEST_F(WageAllocationTest, AWizardRunThatWritesNothingMayBeFinishedAgain)
{
    PAY_fyfp wizard;
    wizard.Next();
    wizard.Next();
    ASSERT_EQ(wizard.Page(), 3);
    env.dialogs().expectMsgBox(QStringLiteral("^设置工资费用分配科目的工资项目数据为零，没有生成凭证。$"), dialogs::vbOK);
    wizard.Next();
    EXPECT_TRUE(wizard.Command2()->isEnabled());
    EXPECT_TRUE(voucherLines().isEmpty());
}

// Ticked, 重新计算工资 runs the stored formulas before the wizard goes on, so that the allocation takes
// freshly computed items; a formula that fails keeps the wizard on its first page, nothing computed.
TEST_F(WageAllocationTest, RecomputingTheWagesRunsTheStoredFormulasFirst)
{
    mdlDAO::ExecuteSql(QStringLiteral("CREATE TABLE [GZ Condition] ([Condition] MEMO)"));
    // The same formula runs with and without the tick: 1000.10 * 0.1 gives 100.01 just when
    // ticked. The third names an item that does not exist, so the wizard stays on page 1 and the
    // bonus at 0.
    const struct {
        bool ticked;
        const char* formula;
        int page;         // after 下一步
        const char* bonus; // of 01 after it
    } cases[] = {{false, "奖金 = 基本工资 * 0.1", 2, "0"},
                 {true, "奖金 = 基本工资 * 0.1", 2, "100.01"},
                 {true, "奖金 = 无此项目 * 2", 1, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ticked ? "ticked " : "") + c.formula);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [GZ Condition]"));
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [GZ Condition] ([Condition]) VALUES (%1)").arg(mdlDAO::QuoteSql(QString::fromUtf8(c.formula))));
        // Resets the bonus, since the 100.01 computed by one case would otherwise still be there
        // for the next.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [zhiyuan] SET [奖金] = 0"));
        PAY_fyfp wizard;
        wizard.findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(c.ticked);
        if (c.page == 1)
            env.dialogs().expectMsgBox(QStringLiteral("."), dialogs::vbOK);
        // In the ticked cases this call computes first and turns the page afterwards, so a failure
        // can still hold the wizard where it is.
        wizard.Next();
        EXPECT_EQ(wizard.Page(), c.page);
        // Both sides go through Val and are compared as numbers, so the way the column writes its
        // zero does not matter.
        EXPECT_EQ(vb::Val(value(QStringLiteral("01"), QStringLiteral("奖金"))), vb::Val(QString::fromLatin1(c.bonus)));
        if (c.page == 1) {
            ASSERT_FALSE(env.dialogs().recorded().isEmpty());
            EXPECT_EQ(env.dialogs().recorded().last().icon, dialogs::vbCritical);
        }
        env.dialogs().clear();
    }
}

} // namespace

