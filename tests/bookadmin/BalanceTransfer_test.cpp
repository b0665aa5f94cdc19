// The balance transfer between accounts: the voucher it composes from the grid's rows, the checks of
// the window in their order, and what the voucher writer's answers become for the user.
#include "bookadmin/TOOL_Balance_Transfer.h"
#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/vb.h"
#include "support/Keys.h"
#include "support/VoucherBook.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using Col = TOOL_Balance_Transfer::Column;
constexpr int kRow1 = TOOL_Balance_Transfer::kFirstEntryRow;

class BalanceTransferTest : public vouchertest::VoucherBookTest {
protected:
    void SetUp() override
    {
        VoucherBookTest::SetUp();
        setSettings({{QStringLiteral("slxsws"), 2}, {QStringLiteral("djxsws"), 2}});
        mdlGlobal::LoadDecimalDigits();
        addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
        // 贷 makes this the credit account of the tests: the same positive z4 that is a debit
        // balance on 1001 is a credit balance here.
        addAccount(QStringLiteral("2202"), QStringLiteral("应付账款"), {}, {{QStringLiteral("jd"), QStringLiteral("贷")}});
        addAccount(QStringLiteral("1403"), QStringLiteral("原材料"), {}, {{QStringLiteral("zb"), QStringLiteral("数量三栏帐")}});
        addAccount(QStringLiteral("6602"), QStringLiteral("管理费用"));
        addAccount(QStringLiteral("6601"), QStringLiteral("销售费用"));
        env.dialogs().allowUnexpected(true);
        openWindow();
    }

    // A fresh window, opened by name as the main window opens it, with the word 转 and a summary.
    void openWindow()
    {
        // window owns the dialog and form is the same object under its own type, so a second call
        // destroys the old dialog and form must be set again at once.
        window = FormRegistry::Create(QStringLiteral("TOOL_Balance_Transfer"));
        ASSERT_TRUE(window);
        form = qobject_cast<TOOL_Balance_Transfer*>(window.get());
        ASSERT_TRUE(form);
        form->Form_Load();
        // Done after Form_Load, when the box has its words: findText gives -1 for a missing word,
        // and that would leave no word chosen, a state cmdOk_Click refuses.
        form->wordBox()->setCurrentIndex(form->wordBox()->findText(QStringLiteral("转")));
        form->summaryBox()->setText(QStringLiteral("结转余额"));
    }

    // entry counts from 1. A blank code also blanks its category, so a call with three empty
    // strings clears what an earlier call wrote; the two item cells are not touched.
    void setRow(int entry, const QString& source, const QString& percent, const QString& target,
                const QString& category = QStringLiteral("(无)"))
    {
        const int r = kRow1 + entry - 1;
        form->grid()->setTextMatrix(r, Col::SourceCode, source);
        form->grid()->setTextMatrix(r, Col::SourceCategory, source.isEmpty() ? QString() : category);
        form->grid()->setTextMatrix(r, Col::Percent, percent);
        form->grid()->setTextMatrix(r, Col::TargetCode, target);
        form->grid()->setTextMatrix(r, Col::TargetCategory, target.isEmpty() ? QString() : QStringLiteral("(无)"));
    }

    // The lines of voucher 转 n as "code debit/credit", in line order.
    static QStringList voucherLines(int number = 1)
    {
        return column(QStringLiteral("SELECT facctid1 & ' ' & fdebit & '/' & fcredit FROM xpzk WHERE fgroup = '转' "
                                     "AND fnum = '%1' ORDER BY Val(fcash)")
                          .arg(number));
    }
    static int count(const QString& table) { return scalar(QStringLiteral("SELECT Count(*) FROM ") + table).toInt(); }
    // The latest message, or an empty string when there was none. It stays the same after an
    // action that shows nothing, so it belongs right after the action being checked.
    QString lastMessage()
    {
        const QStringList texts = env.dialogs().texts();
        return texts.isEmpty() ? QString() : texts.constLast();
    }

    std::unique_ptr<QDialog> window;
    TOOL_Balance_Transfer* form = nullptr;
};

// ---------------------------------------------------------------- composition

TEST_F(BalanceTransferTest, ASourceMovesItsShareToTheSideOppositeItsBalance)
{
    struct Case {
        const char* name;
        QString source;
        QString balance;
        QString percent;
        QStringList lines;
    };
    // 1000.00 at 30 percent is 300.00, credited to the source when its balance is debit and
    // debited when it is credit; the target takes the other side. 0.03 at 50 percent is 0.015 and
    // becomes 0.02, the even neighbour. Rounding half up would give the same here; the 0.005 in
    // the next test tells the two apart.
    const std::vector<Case> cases = {
        {"debit balance", QStringLiteral("1001"), QStringLiteral("1000.00"), QStringLiteral("30"),
         {QStringLiteral("1001 /300.00"), QStringLiteral("6602 300.00/")}},
        {"credit balance", QStringLiteral("2202"), QStringLiteral("1000.00"), QStringLiteral("30"),
         {QStringLiteral("2202 300.00/"), QStringLiteral("6602 /300.00")}},
        {"odd cent rounds half to even", QStringLiteral("1001"), QStringLiteral("0.03"), QStringLiteral("50"),
         {QStringLiteral("1001 /0.02"), QStringLiteral("6602 0.02/")}},
    };
    // The vouchers of earlier cases stay in the book, so the number rises by one per case and
    // voucherLines picks the case's own voucher.
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setBalance(c.source, {{QStringLiteral("z4"), c.balance}});
        setRow(1, c.source, c.percent, QStringLiteral("6602"));
        EXPECT_EQ(form->cmdOk_Click(), ++number);
        EXPECT_EQ(voucherLines(number), c.lines);
        EXPECT_EQ(text(QStringLiteral("SELECT fexp FROM xpzk WHERE fnum = '%1' AND fcash = '1'").arg(number)),
                  QStringLiteral("结转余额"));
    }
}

TEST_F(BalanceTransferTest, NothingToMoveWritesNoVoucher)
{
    struct Case {
        const char* name;
        QString balance;
    };
    // 0.01 at 50 percent is 0.005, which half to even turns into 0.00. Rounding half up would give
    // 0.01 and write a voucher.
    for (const Case& c : {Case{"zero balance", QString()}, Case{"a cent at half rounds to nothing", QStringLiteral("0.01")}}) {
        SCOPED_TRACE(c.name);
        setBalance(QStringLiteral("1001"), {{QStringLiteral("z4"), c.balance}});
        setRow(1, QStringLiteral("1001"), QStringLiteral("50"), QStringLiteral("6602"));
        EXPECT_EQ(form->cmdOk_Click(), 0);
        EXPECT_EQ(lastMessage(), QStringLiteral("数据为零，没有生成凭证。"));
        EXPECT_EQ(count(QStringLiteral("xpzk")), 0);
    }
}

TEST_F(BalanceTransferTest, AQuantityAccountMovesItsShareOfTheQuantityAtTheUnitPrice)
{
    // Amount 1000.00 over quantity 40 gives the unit price 25.00; half of the quantity is 20.00,
    // and 20.00 times 25.00 is the 500.00 moved.
    setBalance(QStringLiteral("1403"), {{QStringLiteral("z4"), QStringLiteral("1000.00")}, {QStringLiteral("s4"), QStringLiteral("40")}});
    setRow(1, QStringLiteral("1403"), QStringLiteral("50"), QStringLiteral("6602"));
    ASSERT_EQ(form->cmdOk_Click(), 1);
    EXPECT_EQ(voucherLines(), (QStringList{QStringLiteral("1403 /500.00"), QStringLiteral("6602 500.00/")}));
    // The target has neither quantity nor price, so its line joins to a bare @, and isquantity is
    // set on the source line alone.
    EXPECT_EQ(column(QStringLiteral("SELECT scredit & '@' & fprice FROM xpzk ORDER BY Val(fcash)")),
              (QStringList{QStringLiteral("20.00@25.00"), QStringLiteral("@")}));
    EXPECT_TRUE(vb::CBool(scalar(QStringLiteral("SELECT isquantity FROM xpzk WHERE fcash = '1'"))));
    EXPECT_FALSE(vb::CBool(scalar(QStringLiteral("SELECT isquantity FROM xpzk WHERE fcash = '2'"))));
}

TEST_F(BalanceTransferTest, JanuaryMovesAShareOfTheYearOpening)
{
    setSettings({{QStringLiteral("ue"), 1}, {QStringLiteral("sfjz1"), false}});
    // z13 holds the year opening used in January: 200.00 at 50 percent is 100.00. The 999.00 in z4
    // is there to be ignored; taking it would give 499.50.
    setBalance(QStringLiteral("1001"), {{QStringLiteral("z13"), QStringLiteral("200.00")}, {QStringLiteral("z4"), QStringLiteral("999.00")}});
    setRow(1, QStringLiteral("1001"), QStringLiteral("50"), QStringLiteral("6602"));
    ASSERT_EQ(form->cmdOk_Click(), 1);
    EXPECT_EQ(voucherLines(), (QStringList{QStringLiteral("1001 /100.00"), QStringLiteral("6602 100.00/")}));
    EXPECT_EQ(text(QStringLiteral("SELECT fdate1 FROM xpzk WHERE fcash = '1'")), QStringLiteral("2024-1-31"));
}

TEST_F(BalanceTransferTest, LinesOnOneAccountAndSideAddUpWhileOtherSidesStaySeparate)
{
    setBalance(QStringLiteral("1001"), {{QStringLiteral("z4"), QStringLiteral("1000.00")}});
    setBalance(QStringLiteral("1403"), {{QStringLiteral("z4"), QStringLiteral("200.00")}});
    setBalance(QStringLiteral("6602"), {{QStringLiteral("z4"), QStringLiteral("50.00")}});
    // Rows 1 and 2 both debit 6602, with 300.00 and 100.00, and share one line of 400.00 at the
    // place where it first came up. Row 3 credits 6602 with its stored 50.00, not with what this
    // voucher adds; that stays a line of its own instead of reducing the 400.00 to 350.00.
    setRow(1, QStringLiteral("1001"), QStringLiteral("30"), QStringLiteral("6602"));
    setRow(2, QStringLiteral("1403"), QStringLiteral("50"), QStringLiteral("6602"));
    setRow(3, QStringLiteral("6602"), QStringLiteral("100"), QStringLiteral("6601"));
    ASSERT_EQ(form->cmdOk_Click(), 1);
    EXPECT_EQ(voucherLines(), (QStringList{QStringLiteral("1001 /300.00"), QStringLiteral("6602 400.00/"),
                                           QStringLiteral("1403 /100.00"), QStringLiteral("6602 /50.00"),
                                           QStringLiteral("6601 50.00/")}));
}

// ---------------------------------------------------------------- adding accounts

TEST_F(BalanceTransferTest, AddingAnAccountWithItemsFillsARowPerItem)
{
    addAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), {}, {{QStringLiteral("fzhsxm"), QStringLiteral("客户")}});
    addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), QStringLiteral("001"), QStringLiteral("甲公司"), QStringLiteral("客户"));
    addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), QStringLiteral("002"), QStringLiteral("乙公司"), QStringLiteral("客户"));
    // Has a source but no target: adding sources must start below it, at row 2, and adding a
    // target later must come back to it.
    setRow(1, QStringLiteral("1001"), QStringLiteral("10"), QString());
    form->codeBox()->setText(QStringLiteral("1122"));
    form->percentBox()->setText(QStringLiteral("40"));
    form->Command4_Click();
    // Joins the seven cells from SourceCode to TargetItem: source code, category, item and
    // percent, then target code, category and item. It relies on the columns being numbered in
    // that order without gaps.
    auto row = [this](int r) {
        QStringList cells;
        for (int c = Col::SourceCode; c <= Col::TargetItem; ++c)
            cells << form->grid()->TextMatrix(kRow1 + r - 1, c);
        return cells.join(u'|');
    };
    EXPECT_EQ(row(2), QStringLiteral("1122|客户|001|40|||"));
    EXPECT_EQ(row(3), QStringLiteral("1122|客户|002|40|||"));
    EXPECT_EQ(row(4), QStringLiteral("||||||"));

    // Index 1 switches the add area to the target side. The target lands in the first row that
    // lacks one, and that row keeps its 10 percent although the percent box was last set to 40.
    form->sideBox()->setCurrentIndex(1);
    form->codeBox()->setText(QStringLiteral("6602"));
    form->Command4_Click();
    EXPECT_EQ(row(1), QStringLiteral("1001|(无)||10|6602|(无)|"));
}

TEST_F(BalanceTransferTest, LeavesBeyondTheGridAreReportedNotDropped)
{
    for (int i = 1; i <= 20; ++i)
        addAccount(QStringLiteral("6601%1").arg(i, 2, 10, QChar(u'0')), QStringLiteral("明细"), QStringLiteral("6601"));
    for (int r = 1; r <= 190; ++r)
        setRow(r, QStringLiteral("1001"), QStringLiteral("1"), QString());
    form->codeBox()->setText(QStringLiteral("6601"));
    form->percentBox()->setText(QStringLiteral("5"));
    form->Command4_Click();
    // The last entry row, number 197. With 190 rows taken, seven of the twenty leaves fit, the
    // last being 660107, and 20 - 7 = 13 are reported.
    EXPECT_EQ(form->grid()->TextMatrix(kRow1 + 196, Col::SourceCode), QStringLiteral("660107"));
    EXPECT_EQ(lastMessage(), QStringLiteral("表格已满，还有13个明细科目没有添加！"));
}

// ---------------------------------------------------------------- checks

TEST_F(BalanceTransferTest, ChecksRefuseInTheirOrderAndWriteNothing)
{
    // With this balance a complete 10 percent row that slipped past a check would write a voucher
    // of 100.00, which the count of xpzk would show.
    setBalance(QStringLiteral("1001"), {{QStringLiteral("z4"), QStringLiteral("1000.00")}});
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QString message;
    };
    // The first cases break two things at once to fix the order: word and summary are checked
    // before the rows.
    const std::vector<Case> cases = {
        {"no word", [this] { form->wordBox()->setCurrentIndex(-1); setRow(2, {}, {}, QStringLiteral("6602")); },
         QStringLiteral("请选择凭证类别！")},
        {"blank summary", [this] { form->summaryBox()->setText(QStringLiteral("  ")); setRow(2, {}, {}, QStringLiteral("6602")); },
         QStringLiteral("请输入凭证摘要！")},
        {"a bad ratio in row 1 before a missing target in row 2",
         [this] {
             // The ratio of row 1 is refused before row 2 is looked at; checking the targets of
             // the whole grid first would name row 2 here. The range excludes 0 but includes 100,
             // which the adding-up test uses.
             setRow(1, QStringLiteral("1001"), QStringLiteral("0"), QStringLiteral("6602"));
             setRow(2, QStringLiteral("1001"), QStringLiteral("10"), QString());
         },
         QStringLiteral("第1行转出方的比例必须输入0到100之间的数字！")},
        {"row without target after a good row",
         [this] {
             setRow(1, QStringLiteral("1001"), QStringLiteral("10"), QStringLiteral("6602"));
             setRow(2, QStringLiteral("1001"), QStringLiteral("10"), QString());
         },
         QStringLiteral("第2行转入方的科目代码不能为空！")},
        {"row without source", [this] { setRow(1, QString(), QString(), QStringLiteral("6602")); },
         QStringLiteral("第1行转出方的科目代码不能为空！")},
        {"ratio above 100", [this] { setRow(1, QStringLiteral("1001"), QStringLiteral("101"), QStringLiteral("6602")); },
         QStringLiteral("第1行转出方的比例必须输入0到100之间的数字！")},
        {"no pairs", [] {}, QStringLiteral("请定义凭证明细！")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window brings back the word, the summary and an empty grid, so a case breaks just
        // what its arrange changes.
        openWindow();
        c.arrange();
        EXPECT_EQ(form->cmdOk_Click(), 0);
        EXPECT_EQ(lastMessage(), c.message);
        EXPECT_EQ(count(QStringLiteral("xpzk")), 0);
    }
}

TEST_F(BalanceTransferTest, AddAreaRefusesARatioOutsideTheRange)
{
    form->codeBox()->setText(QStringLiteral("1001"));
    for (const QString& ratio : {QStringLiteral("0"), QStringLiteral("101"), QString()}) {
        form->percentBox()->setText(ratio);
        form->Command4_Click();
        EXPECT_EQ(lastMessage(), QStringLiteral("转出比例必须输入0到100之间的数字！"));
    }
    EXPECT_TRUE(form->grid()->TextMatrix(kRow1, Col::SourceCode).isEmpty());
}

TEST_F(BalanceTransferTest, ItemCodeOfAnAccountWithoutItemsSaysSo)
{
    setRow(1, QStringLiteral("1001"), QStringLiteral("10"), QStringLiteral("6602"));
    form->Grid_DblClick(kRow1, Col::SourceItem);
    EXPECT_EQ(lastMessage(), QStringLiteral("科目1001无相关辅助核算项目！"));
}

// Enter walks the word box to the summary once a word is chosen, and a typed summary to the grid; a
// blank summary keeps the focus with its message.
TEST_F(BalanceTransferTest, EnterWalksFromTheWordToTheSummaryAndTheGrid)
{
    // focusWidget is null while no window of the program is active, so the window has to be shown
    // and active before keys are sent.
    testsupport::showActive(form);
    form->wordBox()->setCurrentIndex(-1);
    form->wordBox()->setFocus();
    testsupport::keyOnFocus(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->wordBox()) << "no word chosen";

    form->wordBox()->setCurrentIndex(form->wordBox()->findText(QStringLiteral("转")));
    testsupport::keyOnFocus(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), form->summaryBox());
    testsupport::keyOnFocus(Qt::Key_Delete); // the summary arrives selected
    testsupport::keyOnFocus(Qt::Key_Return);
    EXPECT_EQ(lastMessage(), QStringLiteral("请输入凭证摘要！"));
    EXPECT_EQ(QApplication::focusWidget(), form->summaryBox());
    testsupport::typeOnFocus(QStringLiteral("jz"));
    testsupport::keyOnFocus(Qt::Key_Return);
    EXPECT_EQ(form->summaryBox()->text(), QStringLiteral("jz"));
    EXPECT_EQ(QApplication::focusWidget(), form->grid());
}

// ---------------------------------------------------------------- writing

TEST_F(BalanceTransferTest, EachPressWritesAVoucherAndKeepsTheGrid)
{
    setBalance(QStringLiteral("1001"), {{QStringLiteral("z4"), QStringLiteral("1000.00")}});
    setRow(1, QStringLiteral("1001"), QStringLiteral("30"), QStringLiteral("6602"));
    EXPECT_EQ(form->cmdOk_Click(), 1);
    EXPECT_EQ(lastMessage(), QStringLiteral("已生成了一张转账凭证，凭证字号为：转字第1号。"));
    EXPECT_EQ(form->grid()->TextMatrix(kRow1, Col::SourceCode), QStringLiteral("1001"));
    EXPECT_EQ(form->cmdOk_Click(), 2);
    EXPECT_EQ(lastMessage(), QStringLiteral("已生成了一张转账凭证，凭证字号为：转字第2号。"));
    EXPECT_EQ(text(QStringLiteral("SELECT Sum(Val(fdebit)) - Sum(Val(fcredit)) FROM xpzk WHERE fnum = '2'")), QStringLiteral("0"));
    EXPECT_EQ(column(QStringLiteral("SELECT fexp FROM xpzk WHERE fnum = '2' ORDER BY Val(fcash)")),
              (QStringList{QStringLiteral("结转余额"), QStringLiteral("结转余额")}));

    // Numbers run separately for each word: 记 starts at 1 although 转 has reached 2. The message
    // also changes its kind of voucher with the word.
    form->wordBox()->setCurrentIndex(form->wordBox()->findText(QStringLiteral("记")));
    EXPECT_EQ(form->cmdOk_Click(), 1);
    EXPECT_EQ(lastMessage(), QStringLiteral("已生成了一张记账凭证，凭证字号为：记字第1号。"));
}

TEST_F(BalanceTransferTest, RefusalsOfTheWriterAndTheRightWriteNothing)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void()> undo;
        QString message;
    };
    // Each case has an undo because they share one book: a month left closed could still refuse in
    // the second case and hide the missing right.
    const std::vector<Case> cases = {
        {"closed month", [] { setSettings({{QStringLiteral("sfjz5"), true}}); },
         [] { setSettings({{QStringLiteral("sfjz5"), false}}); }, QStringLiteral("本月份已结帐，请更改月份！")},
        {"no entry right", [] { mdlDAO::ExecuteSql(QStringLiteral("UPDATE xyyhglk SET x0 = False")); },
         [] { mdlDAO::ExecuteSql(QStringLiteral("UPDATE xyyhglk SET x0 = True")); },
         QStringLiteral("对不起，您没有凭证【录入】的权限！")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openWindow();
        setBalance(QStringLiteral("1001"), {{QStringLiteral("z4"), QStringLiteral("1000.00")}});
        setRow(1, QStringLiteral("1001"), QStringLiteral("30"), QStringLiteral("6602"));
        c.arrange();
        EXPECT_EQ(form->cmdOk_Click(), 0);
        EXPECT_EQ(lastMessage(), c.message);
        EXPECT_EQ(count(QStringLiteral("xpzk")), 0);
        // The counter for 转 must stay at 0 as well: a refused voucher uses up no number.
        EXPECT_EQ(text(QStringLiteral("SELECT pzh5 FROM m4box WHERE lb = '转'")), QStringLiteral("0"));
        c.undo();
    }
}

TEST_F(BalanceTransferTest, AnAccountRenamedWhileComposingIsNamedInTheRefusal)
{
    setBalance(QStringLiteral("1001"), {{QStringLiteral("z4"), QStringLiteral("1000.00")}});
    setRow(1, QStringLiteral("1001"), QStringLiteral("30"), QStringLiteral("6602"));
    // Composing and writing are called apart to let the account change in between, which a single
    // cmdOk_Click leaves no room for.
    const auto lines = BalanceTransfer::ComposeVoucher(form->TransferRows(), QStringLiteral("结转余额"));
    ASSERT_EQ(lines.size(), 2u);
    // The code still exists and just the name differs, so the writer must compare the name the
    // lines were composed with, not look for the code alone.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET kmname = '办公费' WHERE Facctid = '6602'"));
    EXPECT_EQ(BalanceTransfer::WriteAndReport(lines, QStringLiteral("转")), 0);
    EXPECT_EQ(lastMessage(), QStringLiteral("生成凭证的科目‘6602’已被其他用户修改，请重新输入！"));
    EXPECT_EQ(count(QStringLiteral("xpzk")), 0);
}

TEST_F(BalanceTransferTest, MoreThan211LinesAreRefusedBeforeWriting)
{
    // Four parents with 53 leaves each give 212 accounts, used once each below so that no two
    // lines add up into one.
    for (const QString& parent : {QStringLiteral("1001"), QStringLiteral("2202"), QStringLiteral("6601"), QStringLiteral("6602")})
        for (int i = 1; i <= 53; ++i)
            addAccount(parent + QStringLiteral("%1").arg(i, 2, 10, QChar(u'0')), QStringLiteral("明细"), parent);
    for (int i = 1; i <= 53; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 2, 10, QChar(u'0'));
        setBalance(QStringLiteral("1001") + n, {{QStringLiteral("z4"), QStringLiteral("10.00")}});
        setBalance(QStringLiteral("2202") + n, {{QStringLiteral("z4"), QStringLiteral("10.00")}});
        // Rows 1 to 53 move from 1001 to 6601 and rows 54 to 106 from 2202 to 6602, 5.00 each: 106
        // rows of two lines are 212, one above the limit.
        setRow(i, QStringLiteral("1001") + n, QStringLiteral("50"), QStringLiteral("6601") + n);
        setRow(53 + i, QStringLiteral("2202") + n, QStringLiteral("50"), QStringLiteral("6602") + n);
    }
    EXPECT_EQ(form->cmdOk_Click(), 0);
    EXPECT_EQ(lastMessage(), QStringLiteral("凭证分录超过211行，不能生成凭证！"));
    EXPECT_EQ(count(QStringLiteral("xpzk")), 0);

    // Clearing the last row leaves 105 pairs and 210 lines, the largest even number within the
    // limit, and the same window then writes them.
    setRow(106, QString(), QString(), QString());
    EXPECT_EQ(form->cmdOk_Click(), 1);
    EXPECT_EQ(count(QStringLiteral("xpzk")), 210);
}

} // namespace

namespace {

// Checks no result: it saves two pictures of the filled window for a person to look at, and is
// skipped unless CORVANE_SHOTS names a folder.
TEST_F(BalanceTransferTest, WindowForLooking)
{
    const QByteArray folder = qgetenv("CORVANE_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set CORVANE_SHOTS to a folder to look at the window";
    addAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), {}, {{QStringLiteral("fzhsxm"), QStringLiteral("客户")}});
    addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), QStringLiteral("001"), QStringLiteral("甲公司"), QStringLiteral("客户"));
    addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), QStringLiteral("002"), QStringLiteral("乙公司"), QStringLiteral("客户"));
    form->codeBox()->setText(QStringLiteral("1122"));
    form->percentBox()->setText(QStringLiteral("40"));
    form->Command4_Click();
    setRow(3, QStringLiteral("1001"), QStringLiteral("30"), QStringLiteral("6602"));
    // Row 1 gets a target and row 2 stays without one, so the picture shows both states beside the
    // complete row 3.
    form->grid()->setTextMatrix(kRow1, Col::TargetCode, QStringLiteral("6601"));
    form->grid()->setTextMatrix(kRow1, Col::TargetCategory, QStringLiteral("(无)"));
    form->show();
    form->Grid_Click(kRow1, Col::SourceItem);
    form->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/TOOL_Balance_Transfer.png"));
    form->sideBox()->setCurrentIndex(1);
    form->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/TOOL_Balance_Transfer_target.png"));
}

} // namespace
