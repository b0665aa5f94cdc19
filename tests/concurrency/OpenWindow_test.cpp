// A window left open on a server book longer than the bound the server keeps for a session: another
// program's save goes on at once meanwhile, and the window's 确定 then stores what was typed. The
// client (this test program run again as OpenWindowClient) opens the window, makes its changes, says
// so, and waits past the bound before it presses 确定.
#include "ClientProgram.h"
#include "assets/ChangeBook.h"
#include "support/TestEngine.h"
#include "support/VoucherBook.h"

#include "assets/card/FA_zcbd.h"
#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "ledger/setup/BASE_xtxx.h"
#include "ledger/setup/BASE_ztxx_jsfs_Edit.h"
#include "payroll/PAY_hsbf.h"
#include "payroll/PAY_hsbf_Item_Edit.h"
#include "platform/dialogs/Dialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QThread>
#include <iostream>

namespace openwindow {

const char* const kBookVar = "CORVANE_OPEN_WINDOW_BOOK";
const char* const kWindowVar = "CORVANE_OPEN_WINDOW";
const char* const kUserPidVar = "CORVANE_OPEN_WINDOW_PID";
const char* const kBoundVar = "CORVANE_SERVER_SESSION_BOUND_MS";
constexpr int kBoundMs = 1000;
const QString kMark = QStringLiteral("@window ");

void say(const QString& line) { std::cout << (kMark + line).toStdString() << std::endl; }

// The options window: a book name typed and a settlement method added through its editor.
bool confirmOptions(testsupport::ScriptedDialogs& boxes, const std::function<void()>& waitPastTheBound)
{
    BASE_xtxx window;
    window.BookNameBox()->setText(QStringLiteral("开着的窗口"));
    boxes.expectModal(QStringLiteral("BASE_ztxx_jsfs_Edit"), [](QDialog& form) {
        auto& editor = static_cast<BASE_ztxx_jsfs_Edit&>(form);
        editor.NameBox()->setText(QStringLiteral("电汇"));
        editor.Command1_Click();
        return int(QDialog::Rejected);
    });
    window.AddMethod();
    waitPastTheBound();
    window.Confirm();
    return window.result() == QDialog::Accepted;
}

// The payroll definition: an item added and a formula typed.
bool confirmPayroll(testsupport::ScriptedDialogs& boxes, const std::function<void()>& waitPastTheBound)
{
    PAY_hsbf window;
    boxes.expectModal(QStringLiteral("PAY_hsbf_Item_Edit"), [](QDialog& d) {
        auto& editor = static_cast<PAY_hsbf_Item_Edit&>(d);
        editor.cmbName()->setEditText(QStringLiteral("奖金"));
        editor.Confirm();
        return editor.result();
    });
    boxes.expectModal(QStringLiteral("PAY_hsbf_Item_Edit"), [](QDialog&) { return int(QDialog::Rejected); });
    window.AddItems();
    window.txtJS()->setPlainText(QStringLiteral("奖金 = 8"));
    boxes.expectMsgBox(QStringLiteral("用新的定义计算工资数据吗"), dialogs::vbYes);
    waitPastTheBound();
    window.Confirm();
    return window.result() == QDialog::Accepted;
}

// The asset change card: an addition typed and its voucher opened in the entry form, where a
// confirmed card's user adds a line pair and saves; then the card is confirmed or cancelled.
bool confirmAssetCard(testsupport::ScriptedDialogs& boxes, const std::function<void()>& waitPastTheBound, bool confirmed)
{
    std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("FA_zcbd"), nullptr);
    auto& card = static_cast<FA_zcbd&>(*window);
    FormRegistry::SetMembers(card, {{"AppendMode", 1}, {"OperateMode", 1}, {"ModulName", 1}, {"CurrentFperiod", "202405"},
                                    {"usetable", "gdzc5"}});
    card.Form_Load();
    card.Form_Activate();
    card.txtDaiMa->setText(QStringLiteral("K1"));
    card.Txtdaima_LostFocus();
    card.txtmingcheng->setText(QStringLiteral("开着的卡片"));
    card.cmbleibie->setCurrentIndex(card.cmbleibie->findText(QStringLiteral("机器设备")));
    card.cmbsyqk->setCurrentIndex(0);
    card.cmbsybm->setCurrentIndex(card.cmbsybm->findText(QStringLiteral("一车间")));
    card.txtkmdm->setText(QStringLiteral("660201"));
    card.txtninxian->setText(QStringLiteral("5"));
    card.txtbenweibi->setText(QStringLiteral("10,000.00"));
    card.txtbenweibi_Change();
    card.cmbzjfs->setCurrentIndex(card.cmbzjfs->findText(QStringLiteral("购入")));
    card.cmbzjfs_Click();
    // The asset goes into the card's batch and its voucher into the draft the entry form shows.
    if (confirmed)
        assettest::expectLinesAddedInTheEntryForm(boxes);
    else
        boxes.expectModal(QStringLiteral("VCH_lr_zz"), [](QDialog&) { return int(QDialog::Rejected); });
    card.cmdjzpz_Click();
    waitPastTheBound();
    if (!confirmed) {
        card.cmdcancel_Click();
        return false;
    }
    card.cmdsure_Click();
    for (const testsupport::RecordedBox& box : boxes.recorded())
        if (box.insideTransaction)
            return false;
    return card.isSaved();
}

// A client program that opens one window and confirms it past the bound.
class WindowClient {
public:
    ~WindowClient()
    {
        if (process_ && process_->state() != QProcess::NotRunning) {
            process_->kill();
            process_->waitForFinished(5000);
        }
    }

    void start(const QString& window, const QString& log)
    {
        process_ = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kBookVar), mdlDAO::AcctBook()->name());
        environment.insert(QString::fromLatin1(kWindowVar), window);
        environment.insert(QString::fromLatin1(kUserPidVar), mdlGlobal::gstrUserPID);
        environment.insert(QString::fromLatin1(kBoundVar), QString::number(kBoundMs));
        process_->setProcessEnvironment(environment);
        process_->setStandardErrorFile(log);
        process_->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=OpenWindowClient.*")});
        ASSERT_TRUE(process_->waitForStarted(10000));
    }

    QString nextLine() { return clientprogram::NextMarkedLine(*process_, kMark); }
    bool finished() { return process_->waitForFinished(30000); }

private:
    std::unique_ptr<QProcess> process_;
};

// Another program's save goes on while the window is open, and the window's 确定 then stores it.
void raceTheOpenWindow(WindowClient& client, const QString& window, const QString& otherSave, const QString& log)
{
    client.start(window, log);
    ASSERT_EQ(client.nextLine(), QStringLiteral("open"));
    QElapsedTimer clock;
    clock.start();
    mdlDAO::runRetryingTransaction([&] {
        mdlDAO::ExecuteSql(otherSave);
        return true;
    });
    EXPECT_LT(clock.elapsed(), kBoundMs / 2) << "the other's save waited for the open window";
}

// Only a server book is open in two programs at once.
template <typename Book>
class OnServer : public Book {
protected:
    void SetUp() override
    {
        if (!testsupport::onServer())
            GTEST_SKIP() << "a book file is opened by one program at a time";
        Book::SetUp();
    }
    QString logOf(const QString& window) { return this->env.path(QStringLiteral("open-window-client-%1.log").arg(window)); }
};
using OpenWindowTest = OnServer<vouchertest::VoucherBookTest>;
using OpenAssetCardTest = OnServer<assettest::ChangeBookTest>;

TEST_F(OpenWindowTest, AnotherProgramSavesAtOnceAndTheWindowStoresWhatWasTypedPastTheBound)
{
    const struct Case {
        const char* window;
        const char* otherSave;
        const char* typedSql; // what the window's 确定 stored, one row
        const char* typed;
    } cases[] = {
        {"options", "INSERT INTO xjsfs (x1) VALUES ('信汇')", "SELECT gc FROM qpls", "开着的窗口"},
        {"payroll", "UPDATE zhiyuan SET 职员姓名 = '另一人'", "SELECT 职员姓名 & '|' & [奖金] FROM zhiyuan", "另一人|8"},
    };
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xjsfs"));
    testsupport::InsertRow(QStringLiteral("zhiyuan"), {{QStringLiteral("职员代码"), QStringLiteral("01")},
                                                       {QStringLiteral("职员姓名"), QStringLiteral("职员01")}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        WindowClient client;
        raceTheOpenWindow(client, QString::fromLatin1(c.window), QString::fromUtf8(c.otherSave), logOf(QString::fromLatin1(c.window)));
        EXPECT_EQ(client.nextLine(), QStringLiteral("stored"));
        EXPECT_TRUE(client.finished());
        EXPECT_EQ(mdlDAO::GetScalar(QString::fromUtf8(c.typedSql)).toString(), QString::fromUtf8(c.typed));
    }
    EXPECT_EQ(mdlDAO::GetScalar(QStringLiteral("SELECT Count(*) FROM xjsfs WHERE x1 IN ('电汇', '信汇')")).toInt(), 2)
        << "the window's method and the other's";
}

TEST_F(OpenAssetCardTest, AnotherProgramSavesAtOnceAndTheCardStoresItsBatchPastTheBoundOrNothingOnCancel)
{
    // The other's save takes the word's next number: the card, which showed it, draws the one after.
    const QString otherSave = QStringLiteral("UPDATE m4box SET pzh5 = pzh5 + 1 WHERE lb = '转'");
    addAccountsForTheEntryForm();
    {
        WindowClient client;
        raceTheOpenWindow(client, QStringLiteral("asset card cancelled"), otherSave, logOf(QStringLiteral("cancelled")));
        EXPECT_EQ(client.nextLine(), QStringLiteral("not stored: VCH_lr_zz")); // the entry form, and no box
        EXPECT_TRUE(client.finished());
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM gdzcmxb")).toInt(), 0) << "取消 writes nothing";
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM xpzk")).toInt(), 0);
    {
        WindowClient client;
        raceTheOpenWindow(client, QStringLiteral("asset card"), otherSave, logOf(QStringLiteral("card")));
        EXPECT_EQ(client.nextLine(), QStringLiteral("stored"));
        EXPECT_TRUE(client.finished());
    }
    EXPECT_EQ(text(QStringLiteral("SELECT daima & '|' & mingcheng & '|' & benweibi & '|' & pzzz & '-' & pzzh FROM gdzcmxb")),
              QStringLiteral("K1|开着的卡片|10000.00|转-3"));
    EXPECT_EQ(column(QStringLiteral("SELECT fgroup & '-' & fnum & ' ' & facctid & ' ' & Nz(fdebit, '') & ' ' & Nz(fcredit, '') & ' ' & "
                                    "Nz(fdc, '') FROM xpzk ORDER BY Val(fcash)")),
              (QStringList{"转-3 1601 10000.00  ABCDEFG", "转-3 1001  10000.00 ABCDEFG", "转-3 6603 300.00  ", "转-3 2241  300.00 "}))
        << "the lines the user added in the entry form, without the card's mark";
    EXPECT_EQ(text(QStringLiteral("SELECT pzh5 FROM m4box WHERE lb = '转'")), QStringLiteral("3"));
}

TEST(OpenWindowClient, MakesItsChangesWaitsPastTheBoundAndConfirms)
{
    const QString book = qEnvironmentVariable(kBookVar);
    if (book.isEmpty())
        GTEST_SKIP() << "a client program of OpenWindowTest, which names its book";
    testsupport::TestEnvironment env;
    ASSERT_TRUE(clientprogram::OpenBookAsAdministrator(book, qEnvironmentVariable(kUserPidVar)))
        << mdlDAO::LastOpenError().toStdString();
    const auto waitPastTheBound = [] {
        say(QStringLiteral("open"));
        QThread::msleep(kBoundMs * 3 / 2);
    };
    const QString window = qEnvironmentVariable(kWindowVar);
    const bool stored = window == QStringLiteral("payroll")                ? confirmPayroll(env.dialogs(), waitPastTheBound)
                        : window == QStringLiteral("asset card")           ? confirmAssetCard(env.dialogs(), waitPastTheBound, true)
                        : window == QStringLiteral("asset card cancelled") ? confirmAssetCard(env.dialogs(), waitPastTheBound, false)
                                                                           : confirmOptions(env.dialogs(), waitPastTheBound);
    say(stored ? QStringLiteral("stored") : QStringLiteral("not stored: ") + env.dialogs().texts().join(u'|'));
    testsupport::CloseBookAndSession();
}

} // namespace openwindow
