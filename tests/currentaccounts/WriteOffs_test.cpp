// The write-off's save and the history's delete against what is stored when they run: two windows
// writing off one pair, a line changed under an open window, and relations whose partner's month is
// shorter than the x line's day.
#include "CurrentAccountFixture.h"

#include "currentaccounts/CA_hx.h"
#include "currentaccounts/CA_hx_History.h"
#include "currentaccounts/CA_mxz.h"
#include "core/mdlGlobal.h"
#include "currentaccounts/store/WriteOffs.h"
#include "ledger/ledgerpage/XAccount.h"
#include "support/OtherProgram.h"
#include "support/TestEngine.h"

#include <functional>
#include <memory>

using catest::kReceivable;

namespace {

class WriteOffSaveTest : public catest::CurrentAccountTest {
protected:
    static std::unique_ptr<CA_mxz> open(const CurrentAccountBook::Selection& selection)
    {
        auto ledger = std::make_unique<CA_mxz>();
        ledger->Selection = selection;
        ledger->FormLoad();
        return ledger;
    }

    // The ledger's page row of voucher n's line.
    static int pageRowOf(const CA_mxz& ledger, int n)
    {
        const auto& rows = ledger.Rows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].summary == QStringLiteral("第%1号").arg(n))
                return int(i) + 1;
        ADD_FAILURE() << "no row of voucher " << n;
        return 0;
    }

    // x voucher > y voucher / settled / left, in a fixed order.
    static QStringList relations()
    {
        return column(QStringLiteral("SELECT pnumx & '>' & pnumy & '/' & pzxyje & '/' & everyonehxje FROM hexiao_guanxibiao "
                                     "ORDER BY pnumx, pnumy, pzxyje"));
    }

    // A relation between the opening pseudo-line and line 1 of "记" y of May, as another operator wrote it.
    static void settleOpening(int y, qint64 cents)
    {
        testsupport::InsertRow(
            QStringLiteral("hexiao_guanxibiao"),
            {{QStringLiteral("pzzx"), QStringLiteral("0")}, {QStringLiteral("pnumx"), QStringLiteral("0")},
             {QStringLiteral("pyearx"), QStringLiteral("1980")}, {QStringLiteral("pmonthx"), QStringLiteral("1")},
             {QStringLiteral("pzflhx"), QStringLiteral("0")}, {QStringLiteral("pzzy"), QStringLiteral("记")},
             {QStringLiteral("pnumy"), QString::number(y)}, {QStringLiteral("pyeary"), QStringLiteral("2024")},
             {QStringLiteral("pmonthy"), QStringLiteral("5")}, {QStringLiteral("pzflhy"), QStringLiteral("1")},
             {QStringLiteral("pzxyje"), QString::number(cents)}, {QStringLiteral("hexiaokjkm"), kReceivable},
             {QStringLiteral("jsperson"), QStringLiteral("1980-1-1")}, {QStringLiteral("hxday"), QStringLiteral("2024-5-10")}});
    }
};

TEST_F(WriteOffSaveTest, TheSamePairWrittenOffInTwoWindowsIsSettledOnce)
{
    line(1, QStringLiteral("100"), {});
    line(2, {}, QStringLiteral("100"));
    auto ledgerA = open(may());
    auto ledgerB = open(may());
    CA_hx* windowA = nullptr;
    // A marks the credit line; B opens the same write-off before A saves; then A saves, then B.
    boxes.expectModal(QStringLiteral("CA_hx"), [&](QDialog& dialog) {
        windowA = &static_cast<CA_hx&>(dialog);
        windowA->ToggleMark(2);
        ledgerB->XAccount1->setRow(2);
        ledgerB->WhenPressCheckKey();
        return int(QDialog::Accepted);
    });
    boxes.expectModal(QStringLiteral("CA_hx"), [&](QDialog& dialog) {
        auto& windowB = static_cast<CA_hx&>(dialog);
        windowB.ToggleMark(2);
        windowA->WhenPressSaveKey();
        windowB.WhenPressSaveKey();
        EXPECT_EQ(windowB.result(), 0) << "the refused window stays open";
        return int(QDialog::Rejected);
    });
    boxes.expectMsgBox(QStringLiteral("^记字第1号凭证第1行现在只有0\\.00元未核销，已被其他用户核销，不能保存！"), dialogs::vbOK);
    ledgerA->XAccount1->setRow(2);
    ledgerA->WhenPressCheckKey();

    EXPECT_EQ(relations(), QStringList{QStringLiteral("1>2/10000/0")});
    // The refusal is a warning shown after the rollback, not a fault.
    ASSERT_FALSE(boxes.recorded().empty());
    EXPECT_EQ(boxes.recorded().back().icon, dialogs::vbExclamation);
    EXPECT_FALSE(boxes.recorded().back().insideTransaction);
    // Both lines are settled, neither shows an amount written off beyond it.
    for (const auto* ledger : {ledgerA.get(), ledgerB.get()}) {
        const_cast<CA_mxz*>(ledger)->PassData();
        EXPECT_EQ(ledger->Rows()[1].mark, QStringLiteral("*"));
        EXPECT_EQ(ledger->Rows()[2].mark, QStringLiteral("*"));
    }
}

// Two programs on one server book save the same write-off at the same moment: one is written, the
// other is refused from the rows the first left. (A book file has one program at a time; two windows
// of that program are the case above.)
TEST_F(WriteOffSaveTest, TwoProgramsSavingTheSamePairAtOnceSettleItOnce)
{
    if (!testsupport::onServer())
        GTEST_SKIP() << "a book file is open in one program at a time";
    line(1, QStringLiteral("100"), {});
    line(2, {}, QStringLiteral("100"));
    const auto shown = [](int number, const QString& debit, const QString& credit) {
        return WriteOffs::ShownLine{{QStringLiteral("记"), QString::number(number), QStringLiteral("2024"), QStringLiteral("5"),
                                     QStringLiteral("1")},
                                    QStringLiteral("第%1号").arg(number), debit, credit, debit, credit};
    };
    WriteOffs::Settlement s;
    s.account = s.accountCode = kReceivable;
    s.xDate = QStringLiteral("2024-5-10");
    s.x = shown(1, QStringLiteral("10000"), {});
    s.xRemainder = 10000;
    s.marked = {shown(2, {}, QStringLiteral("10000"))};
    s.year = QStringLiteral("2024");
    s.month = QStringLiteral("5");
    s.day = QStringLiteral("10");

    const QString book = mdlGlobal::gstrAcctBookPath;
    mdlDAO::CloseAccountBook();
    testsupport::OtherProgram other([&](testsupport::OtherProgram& self) {
        mdlDAO::OpenAccountBook(book);
        if (!mdlDAO::IsBookOpen())
            return self.say(mdlDAO::LastOpenRefusedByLock() ? "refused by a lock" : "not open");
        self.say("ready");
        if (self.hear() != "go")
            return;
        self.say(WriteOffs::Settle(s).isEmpty() ? "written" : "refused");
        mdlDAO::CloseAccountBook();
    });
    ASSERT_TRUE(other.started());
    ASSERT_EQ(other.hear(), "ready");
    mdlDAO::OpenAccountBook(book);
    other.say("go");
    const bool written = WriteOffs::Settle(s).isEmpty();
    const QByteArray theirs = other.hear();
    EXPECT_EQ(other.finish(), 0);

    EXPECT_NE(written, theirs == "written") << theirs.toStdString();
    EXPECT_EQ(relations(), QStringList{QStringLiteral("1>2/10000/0")});
}

// What another operator does between the window's opening and its save, and what the save then does.
struct StaleCase {
    const char* name;
    std::function<void()> lines;     // the lines of May on the receivable
    int x;                           // the voucher whose line is written off (0: the opening row)
    std::vector<int> marks;          // candidate rows marked, in page order
    std::function<void()> meanwhile; // the other operator's work
    QString refusal;                 // the box's text, empty for a save that is written
    QStringList stored;              // the relations afterwards
};

TEST_F(WriteOffSaveTest, ASaveIsCheckedAgainstTheLinesAndRelationsStoredWhenItRuns)
{
    const auto plain = [] {
        line(1, QStringLiteral("100"), {});
        line(2, {}, QStringLiteral("100"));
        line(3, QStringLiteral("30"), {});
        line(4, {}, QStringLiteral("40"));
    };
    const std::vector<StaleCase> cases = {
        {"the marked line was settled in part", plain, 1, {2}, [] { settle(3, 2, 3000); },
         QStringLiteral("记字第2号凭证第1行现在只有70.00元未核销"), {QStringLiteral("3>2/3000/")}},
        {"the x line was settled in part", plain, 1, {2}, [] { settle(1, 4, 4000); },
         QStringLiteral("记字第1号凭证第1行现在只有60.00元未核销"), {QStringLiteral("1>4/4000/")}},
        {"the marked line's voucher was deleted", plain, 1, {2},
         [] { mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk WHERE fnum = '2'")); },
         QStringLiteral("记字第2号凭证第1行已被其他用户修改或删除，不能核销！"), {}},
        {"the marked line's amount was changed", plain, 1, {2},
         [] { mdlDAO::ExecuteSql(QStringLiteral("UPDATE xpzk SET fcredit = '90' WHERE fnum = '2'")); },
         QStringLiteral("记字第2号凭证第1行已被其他用户修改或删除"), {}},
        {"the opening was settled", [plain] {
             setSettings({{QStringLiteral("wlqyy"), QStringLiteral("5")}});
             setBalance(kReceivable, {{QStringLiteral("wlqcs"), QStringLiteral("100")}});
             plain();
         },
         2, {1}, [] { settleOpening(4, 4000); }, QStringLiteral("初始化数据现在只有60.00元未核销"),
         {QStringLiteral("0>4/4000/")}},
        // 50.00 of the x line against the 100.00 line of which 30.00 went meanwhile: 20.00 stay open.
        {"what is settled still fits", [] {
             line(1, QStringLiteral("50"), {});
             line(2, {}, QStringLiteral("100"));
             line(3, QStringLiteral("30"), {});
         },
         1, {2}, [] { settle(3, 2, 3000); }, {}, {QStringLiteral("1>2/5000/2000"), QStringLiteral("3>2/3000/")}},
    };
    for (const StaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"hexiao_guanxibiao", "xpzk"})
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        setSettings({{QStringLiteral("wlqyy"), QStringLiteral("3")}});
        setBalance(kReceivable, {{QStringLiteral("wlqcs"), QString()}});
        c.lines();
        auto ledger = open(may());
        boxes.expectModal(QStringLiteral("CA_hx"), [&](QDialog& dialog) {
            auto& window = static_cast<CA_hx&>(dialog);
            for (int row : c.marks)
                window.ToggleMark(row);
            c.meanwhile();
            window.WhenPressSaveKey();
            return int(QDialog::Rejected);
        });
        if (!c.refusal.isEmpty())
            boxes.expectMsgBox(QRegularExpression::escape(c.refusal), dialogs::vbOK);
        ledger->XAccount1->setRow(c.x == 0 ? 1 : pageRowOf(*ledger, c.x));
        ledger->WhenPressCheckKey();
        EXPECT_EQ(relations(), c.stored);
    }
}

// The history shows a partner's date with the day of the x line, which need not exist in the
// partner's month; the delete finds the relation by the sides as stored.
TEST_F(WriteOffSaveTest, HistoryDeletesARelationWhoseShownPartnerDateIsNoDay)
{
    struct MonthEnd {
        QDate x, y;
        QString shownPartner; // the date the x line's history shows for its partner
    };
    const MonthEnd cases[] = {{QDate(2024, 1, 31), QDate(2024, 2, 10), QStringLiteral("2024-2-31")},
                              {QDate(2024, 3, 31), QDate(2024, 4, 5), QStringLiteral("2024-4-31")},
                              {QDate(2024, 5, 31), QDate(2024, 6, 30), QStringLiteral("2024-6-31")},
                              {QDate(2024, 5, 10), QDate(2024, 5, 20), QStringLiteral("2024-5-10")}};
    setSettings({{QStringLiteral("wlqyy"), QStringLiteral("1")}});
    auto selection = may();
    selection.StartDate = QDate(2024, 1, 1);
    selection.EndDate = QDate(2024, 12, 31);
    for (const MonthEnd& c : cases) {
        for (int fromVoucher : {1, 2}) {
            SCOPED_TRACE(QStringLiteral("%1 against %2, from voucher %3")
                             .arg(c.x.toString(Qt::ISODate), c.y.toString(Qt::ISODate))
                             .arg(fromVoucher)
                             .toStdString());
            for (const char* table : {"hexiao_guanxibiao", "xpzk"})
                mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
            const auto dated = [](const QDate& d) {
                return QVariantMap{{QStringLiteral("fdate"), QDateTime(d, QTime(0, 0))},
                                   {QStringLiteral("ue"), QString::number(d.month())},
                                   {QStringLiteral("fperiod"), d.toString(QStringLiteral("yyyyMM"))}};
            };
            line(1, QStringLiteral("100"), {}, dated(c.x));
            line(2, {}, QStringLiteral("100"), dated(c.y));
            testsupport::InsertRow(
                QStringLiteral("hexiao_guanxibiao"),
                {{QStringLiteral("pzzx"), QStringLiteral("记")}, {QStringLiteral("pnumx"), QStringLiteral("1")},
                 {QStringLiteral("pyearx"), QStringLiteral("2024")}, {QStringLiteral("pmonthx"), QString::number(c.x.month())},
                 {QStringLiteral("pzflhx"), QStringLiteral("1")}, {QStringLiteral("pzzy"), QStringLiteral("记")},
                 {QStringLiteral("pnumy"), QStringLiteral("2")}, {QStringLiteral("pyeary"), QStringLiteral("2024")},
                 {QStringLiteral("pmonthy"), QString::number(c.y.month())}, {QStringLiteral("pzflhy"), QStringLiteral("1")},
                 {QStringLiteral("pzxyje"), QStringLiteral("10000")}, {QStringLiteral("hexiaokjkm"), kReceivable},
                 {QStringLiteral("jsperson"), CurrentAccountBook::lineDate(c.x)},
                 {QStringLiteral("hxday"), QStringLiteral("2024-5-10")}});
            auto ledger = open(selection);
            boxes.expectMsgBox(QStringLiteral("您是否确定删除这条核销关系吗？"), dialogs::vbYes);
            boxes.expectModal(QStringLiteral("CA_hx_History"), [&](QDialog& dialog) {
                auto& window = static_cast<CA_hx_History&>(dialog);
                EXPECT_EQ(window.Entries().size(), 1u);
                if (fromVoucher == 1)
                    EXPECT_EQ(window.XAccount1->TextArray(1, 0), c.shownPartner);
                window.XAccount1->setRow(1);
                window.WhenPressDeleKey();
                EXPECT_TRUE(window.Entries().empty());
                return int(QDialog::Rejected);
            });
            ledger->XAccount1->setRow(pageRowOf(*ledger, fromVoucher));
            ledger->WhenPressHistoryKey();
            EXPECT_EQ(relations(), QStringList{});
        }
    }
}

TEST_F(WriteOffSaveTest, HistoryDeleteOfARelationAnotherOperatorDeletedSaysSo)
{
    line(1, QStringLiteral("100"), {});
    line(2, {}, QStringLiteral("100"));
    settle(1, 2, 10000);
    auto ledger = open(may());
    boxes.expectMsgBox(QStringLiteral("您是否确定删除这条核销关系吗？"), dialogs::vbYes,
                       [] { mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM hexiao_guanxibiao")); });
    boxes.expectMsgBox(QStringLiteral("这条核销关系已被其他用户删除"), dialogs::vbOK);
    boxes.expectModal(QStringLiteral("CA_hx_History"), [&](QDialog& dialog) {
        auto& window = static_cast<CA_hx_History&>(dialog);
        window.XAccount1->setRow(1);
        window.WhenPressDeleKey();
        EXPECT_TRUE(window.Entries().empty());
        return int(QDialog::Rejected);
    });
    ledger->XAccount1->setRow(2);
    ledger->WhenPressHistoryKey();
}

} // namespace
