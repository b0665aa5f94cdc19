// A window left open on a server book longer than the bound the server keeps for a session: another
// program's save goes on at once meanwhile, and the window's 确定 then stores what was typed. The
// client (this test program run again as OpenWindowClient) opens the window, makes its changes, says
// so, and waits past the bound before it presses 确定.
#include "ClientProgram.h"
#include "support/TestEngine.h"
#include "support/VoucherBook.h"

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

class OpenWindowTest : public vouchertest::VoucherBookTest {
protected:
    void SetUp() override
    {
        if (!testsupport::onServer())
            GTEST_SKIP() << "a book file is opened by one program at a time";
        VoucherBookTest::SetUp();
    }

    void TearDown() override
    {
        if (client_ && client_->state() != QProcess::NotRunning) {
            client_->kill();
            client_->waitForFinished(5000);
        }
        client_.reset();
        VoucherBookTest::TearDown();
    }

    void startClient(const QString& window)
    {
        client_ = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kBookVar), mdlDAO::AcctBook()->name());
        environment.insert(QString::fromLatin1(kWindowVar), window);
        environment.insert(QString::fromLatin1(kUserPidVar), mdlGlobal::gstrUserPID);
        environment.insert(QString::fromLatin1(kBoundVar), QString::number(kBoundMs));
        client_->setProcessEnvironment(environment);
        client_->setStandardErrorFile(env.path(QStringLiteral("open-window-client-%1.log").arg(window)));
        client_->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=OpenWindowClient.*")});
        ASSERT_TRUE(client_->waitForStarted(10000));
    }

    QString nextLine() { return clientprogram::NextMarkedLine(*client_, kMark); }

    std::unique_ptr<QProcess> client_;
};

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
        startClient(QString::fromLatin1(c.window));
        ASSERT_EQ(nextLine(), QStringLiteral("open"));
        QElapsedTimer clock;
        clock.start();
        mdlDAO::runRetryingTransaction([&] {
            mdlDAO::ExecuteSql(QString::fromUtf8(c.otherSave));
            return true;
        });
        EXPECT_LT(clock.elapsed(), kBoundMs / 2) << "the other's save waited for the open window";
        EXPECT_EQ(nextLine(), QStringLiteral("stored"));
        EXPECT_TRUE(client_->waitForFinished(30000));
        EXPECT_EQ(mdlDAO::GetScalar(QString::fromUtf8(c.typedSql)).toString(), QString::fromUtf8(c.typed));
    }
    EXPECT_EQ(mdlDAO::GetScalar(QStringLiteral("SELECT Count(*) FROM xjsfs WHERE x1 IN ('电汇', '信汇')")).toInt(), 2)
        << "the window's method and the other's";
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
    const bool stored = qEnvironmentVariable(kWindowVar) == QStringLiteral("payroll") ? confirmPayroll(env.dialogs(), waitPastTheBound)
                                                                                      : confirmOptions(env.dialogs(), waitPastTheBound);
    say(stored ? QStringLiteral("stored") : QStringLiteral("not stored: ") + env.dialogs().texts().join(u'|'));
    testsupport::CloseBookAndSession();
}

} // namespace openwindow
