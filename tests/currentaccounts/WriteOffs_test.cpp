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
#include "platform/vb/vb.h"
#include "vouchers/store/basYsyf.h"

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

// Another operator settles part of a line while a write-off of many marked lines waits in the window:
// the save settles no line beyond what is open on it as stored, however many lines it marks. The
// other operator is a second window on a book file and a second program on a server book.
class ManyLinesTest : public WriteOffSaveTest {
protected:
    static basYsyf::LineKey keyOf(int number)
    {
        return {QStringLiteral("记"), QString::number(number), QStringLiteral("2024"), QStringLiteral("5"), QStringLiteral("1")};
    }

    // What is settled on voucher n's line, cents.
    static qint64 settledOn(int number)
    {
        const auto key = keyOf(number);
        return qint64(vb::Val(basYsyf::GetWrittenOffTotal(key.word, key.number, key.year, key.month, key.line, kReceivable)));
    }

    // The write-off window's page row of voucher n's line.
    static int candidateRowOf(const CA_hx& window, int number)
    {
        const auto& candidates = window.Candidates();
        for (size_t i = 0; i < candidates.size(); ++i)
            if (candidates[i].number == QString::number(number))
                return int(i) + 1;
        ADD_FAILURE() << "no candidate of voucher " << number;
        return 0;
    }

    // The other operator's program on a server book: started while this program's book is closed, it
    // settles voucher `from`'s line against voucher `against`'s when told, from the lines as stored.
    std::unique_ptr<testsupport::OtherProgram> startOtherProgram(int from, int against)
    {
        const QString book = mdlGlobal::gstrAcctBookPath;
        mdlDAO::CloseAccountBook();
        auto other = std::make_unique<testsupport::OtherProgram>([book, from, against](testsupport::OtherProgram& self) {
            mdlDAO::OpenAccountBook(book);
            self.say(mdlDAO::IsBookOpen() ? "ready" : "not open");
            if (self.hear() != "go")
                return;
            const auto x = WriteOffs::StoredLine(kReceivable, keyOf(from), true);
            const auto y = WriteOffs::StoredLine(kReceivable, keyOf(against), true);
            WriteOffs::Settlement s;
            s.account = s.accountCode = kReceivable;
            s.xDate = QStringLiteral("2024-5-10");
            s.x = *x;
            s.xRemainder = qint64(vb::Val(x->remainingDebit)) + qint64(vb::Val(x->remainingCredit));
            s.marked = {*y};
            s.year = QStringLiteral("2024");
            s.month = QStringLiteral("5");
            s.day = QStringLiteral("10");
            self.say(WriteOffs::Settle(s).isEmpty() ? "written" : "refused");
            mdlDAO::CloseAccountBook();
        });
        mdlDAO::OpenAccountBook(book);
        EXPECT_EQ(other->hear(), "ready");
        return other;
    }

    // The other operator's write-off of voucher `from`'s line against voucher `against`'s, saved.
    void otherSettles(testsupport::OtherProgram* program, int from, int against)
    {
        if (program) {
            program->say("go");
            EXPECT_EQ(program->hear(), "written");
            EXPECT_EQ(program->finish(), 0);
            return;
        }
        auto ledger = open(may());
        boxes.expectModal(QStringLiteral("CA_hx"), [&](QDialog& dialog) {
            auto& window = static_cast<CA_hx&>(dialog);
            window.ToggleMark(candidateRowOf(window, against));
            window.WhenPressSaveKey();
            EXPECT_EQ(window.result(), int(QDialog::Accepted));
            return window.result();
        });
        ledger->XAccount1->setRow(pageRowOf(*ledger, from));
        ledger->WhenPressCheckKey();
    }
};

TEST_F(ManyLinesTest, NoLineIsSettledBeyondWhatIsOpenWithAnyNumberOfMarkedLines)
{
    struct Case {
        int marked;       // credit lines of 1.00, vouchers 2 … marked + 1, all marked against voucher 1
        qint64 x;         // voucher 1's debit, cents
        bool onMarked;    // the other operator settles 0.40 of voucher 2's line, else 1.00 of voucher 1's
        QString refusal;  // empty: the save is written
    };
    const Case cases[] = {
        {1, 100, false, QStringLiteral("记字第1号凭证第1行现在只有0.00元未核销")},
        {49, 4900, false, QStringLiteral("记字第1号凭证第1行现在只有48.00元未核销")},
        {60, 6000, false, QStringLiteral("记字第1号凭证第1行现在只有59.00元未核销")},
        {200, 20000, false, QStringLiteral("记字第1号凭证第1行现在只有199.00元未核销")},
        {49, 5000, false, {}},
        {200, 20100, false, {}},
        {60, 6000, true, QStringLiteral("记字第2号凭证第1行现在只有0.60元未核销")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 lines, the other operator on %2, %3")
                         .arg(c.marked)
                         .arg(c.onMarked ? QStringLiteral("a marked line") : QStringLiteral("the x line"),
                              c.refusal.isEmpty() ? QStringLiteral("fits") : QStringLiteral("refused"))
                         .toStdString());
        for (const char* table : {"hexiao_guanxibiao", "xpzk"})
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        line(1, vb::Cents::fromCents(c.x).toText(), {});
        for (int n = 2; n <= c.marked + 1; ++n)
            line(n, {}, QStringLiteral("1"));
        // The other operator's partner: a credit of 1.00 against voucher 1, or a debit of 0.40 against voucher 2.
        const int partner = c.marked + 2;
        if (c.onMarked)
            line(partner, QStringLiteral("0.4"), {});
        else
            line(partner, {}, QStringLiteral("1"));
        auto program = testsupport::onServer() ? startOtherProgram(partner, c.onMarked ? 2 : 1) : nullptr;

        auto ledger = open(may());
        boxes.expectModal(QStringLiteral("CA_hx"), [&](QDialog& dialog) {
            auto& window = static_cast<CA_hx&>(dialog);
            for (int n = 2; n <= c.marked + 1; ++n)
                window.ToggleMark(candidateRowOf(window, n));
            otherSettles(program.get(), partner, c.onMarked ? 2 : 1);
            if (!c.refusal.isEmpty())
                boxes.expectMsgBox(u'^' + QRegularExpression::escape(c.refusal), dialogs::vbOK);
            window.WhenPressSaveKey();
            EXPECT_EQ(window.result(), c.refusal.isEmpty() ? int(QDialog::Accepted) : 0);
            return window.result();
        });
        ledger->XAccount1->setRow(pageRowOf(*ledger, 1));
        ledger->WhenPressCheckKey();

        if (!c.refusal.isEmpty()) {
            ASSERT_FALSE(boxes.recorded().empty());
            EXPECT_EQ(boxes.recorded().back().title, QStringLiteral("提示"));
        }
        // Written whole or not at all, and no line beyond its amount.
        const qint64 ours = scalar(QStringLiteral("SELECT COUNT(*) FROM hexiao_guanxibiao WHERE pnumx = '1' AND pnumy <> '%1'")
                                       .arg(partner))
                                .toLongLong();
        EXPECT_EQ(ours, c.refusal.isEmpty() ? c.marked : 0);
        EXPECT_EQ(settledOn(1), c.refusal.isEmpty() ? c.x : (c.onMarked ? 0 : 100));
        for (int n = 2; n <= c.marked + 1; ++n)
            EXPECT_LE(settledOn(n), 100) << "voucher " << n;
        EXPECT_EQ(settledOn(partner), c.onMarked ? 40 : 100);
    }
}

// The ledger's row is read with its page; the write-off window settles the line as stored when it
// opens. B settled 3,390.00 of A's 5,000.00 receipt after A's ledger was read: A's write-off settles
// the 1,610.00 left, and every reopening from the same ledger sees it.
TEST_F(ManyLinesTest, TheWindowSettlesTheLineAsStoredNotAsTheLedgerRead)
{
    line(1, {}, QStringLiteral("5000"));
    line(2, QStringLiteral("3390"), {});
    line(3, QStringLiteral("1130"), {});
    line(4, QStringLiteral("2000"), {});
    auto program = testsupport::onServer() ? startOtherProgram(1, 2) : nullptr;
    auto ledgerA = open(may());
    otherSettles(program.get(), 1, 2);

    boxes.expectModal(QStringLiteral("CA_hx"), [&](QDialog& dialog) {
        auto& window = static_cast<CA_hx&>(dialog);
        const int self = candidateRowOf(window, 1);
        EXPECT_EQ(window.Candidates()[size_t(self - 1)].remainingCredit, QStringLiteral("161000"));
        window.ToggleMark(candidateRowOf(window, 3));
        window.ToggleMark(candidateRowOf(window, 4));
        window.WhenPressSaveKey();
        EXPECT_EQ(window.result(), int(QDialog::Accepted));
        return window.result();
    });
    ledgerA->XAccount1->setRow(pageRowOf(*ledgerA, 1));
    ledgerA->WhenPressCheckKey();
    EXPECT_EQ(relations(), (QStringList{QStringLiteral("1>2/339000/0"), QStringLiteral("1>3/113000/0"),
                                        QStringLiteral("1>4/48000/152000")}));

    // A ledger still showing the receipt open when it is settled: the window says so, is not shown,
    // and the ledger reads its page again.
    auto ledgerB = open(may());
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM hexiao_guanxibiao WHERE pnumy = '4'"));
    auto ledgerC = open(may());
    settle(1, 4, 48000);
    boxes.expectMsgBox(QStringLiteral("^您所选择的凭证已经核销完毕！"), dialogs::vbOK);
    ledgerC->XAccount1->setRow(pageRowOf(*ledgerC, 1));
    ledgerC->WhenPressCheckKey();
    EXPECT_EQ(ledgerC->Rows()[size_t(pageRowOf(*ledgerC, 1) - 1)].mark, QStringLiteral("*"));
    // A line deleted since the ledger read it.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk WHERE fnum = '4'"));
    boxes.expectMsgBox(QStringLiteral("^记字第4号凭证第1行已被其他用户修改或删除，不能核销！"), dialogs::vbOK);
    ledgerB->XAccount1->setRow(pageRowOf(*ledgerB, 4));
    ledgerB->WhenPressCheckKey();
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
