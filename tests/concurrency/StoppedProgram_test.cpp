// A program that stops inside a save (a frozen program, a suspended laptop) or whose session the server
// ends: the others' saves go on within the bound the server keeps, the stopped save writes nothing, and
// the stopped program's next action connects again and goes on. The client (this test program run
// again as StoppedProgramClient) stops itself with SIGSTOP inside a save holding the book's write turn,
// and again between two actions; the test continues it with SIGCONT.
#include "ClientProgram.h"
#include "support/TestEngine.h"
#include "support/VoucherBook.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/error/NumberedError.h"
#include "platform/jet/PgEngine.h"
#include "vouchers/store/ACCT_Pub.h"
#include "vouchers/store/VoucherSave.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QUrl>
#include <csignal>
#include <iostream>

namespace stoppedprogram {

const char* const kBookVar = "CORVANE_STOPPED_BOOK";
const char* const kOperatorVar = "CORVANE_STOPPED_OPERATOR";
const char* const kUserPidVar = "CORVANE_STOPPED_PID";
const char* const kBoundVar = "CORVANE_SERVER_SESSION_BOUND_MS";
const QString kMark = QStringLiteral("@stopped ");
const QString kLostInTransaction = QStringLiteral("与数据库服务器的连接已断开，本次的修改没有保存。下一步操作时将重新连接。");

void say(const QString& line) { std::cout << (kMark + line).toStdString() << std::endl; }

voucherentry::VoucherHeader mayHeader()
{
    voucherentry::VoucherHeader header;
    header.CredenceWord = QStringLiteral("记");
    header.VoucherYear = QStringLiteral("2024");
    header.ue = QStringLiteral("5");
    header.VoucherDay = QStringLiteral("10");
    return header;
}

voucherentry::VoucherLine twoLines(const QString& summary)
{
    voucherentry::VoucherLine lines;
    lines.RedimArray();
    const QStringList codes{QStringLiteral("1001"), QStringLiteral("6001")};
    for (int i = 0; i < 2; ++i) {
        lines.Abstract[i] = summary;
        lines.AccoutCode[i] = codes[i];
        lines.AccoutName[i] = ACCT_Pub::GetAccountFullNameText(codes[i]);
        lines.BorrowMoney[i] = i == 0 ? voucherentry::CentsText(12345) : QStringLiteral("00");
        lines.LendMoney[i] = i == 1 ? voucherentry::CentsText(12345) : QStringLiteral("00");
    }
    return lines;
}

// A new voucher through the entry window's save; what it said, as the client prints it.
QString saveVoucher(const QString& summary)
{
    try {
        voucherentry::VoucherHeader header = mayHeader();
        header.Vnumber = voucherentry::NextVoucherNumber(header.CredenceWord, header.ue);
        const auto refusal = voucherentry::SaveVoucher(header, twoLines(summary), {false, {}, false, mdlGlobal::gstrUserName});
        return refusal ? QStringLiteral("refused ") + refusal->message : QStringLiteral("saved");
    } catch (const errors::NumberedError& e) {
        return QStringLiteral("error %1 %2").arg(QString::number(e.number()), e.description());
    }
}

class StoppedProgramTest : public vouchertest::VoucherBookTest {
protected:
    void SetUp() override
    {
        if (!testsupport::onServer())
            GTEST_SKIP() << "a book file is opened by one program at a time";
        VoucherBookTest::SetUp();
        for (const auto& [code, name] : {std::pair{QStringLiteral("1001"), QStringLiteral("库存现金")},
                                         std::pair{QStringLiteral("6001"), QStringLiteral("主营业务收入")}})
            if (!mdlDAO::RecordExists(QStringLiteral("qpyeyjlj"), QStringLiteral("Facctid = ") + mdlDAO::QuoteSql(code)))
                addAccount(code, name);
        book_ = mdlDAO::AcctBook()->name();
        clientOperator_ = QStringLiteral("张三%1").arg(QCoreApplication::applicationPid());
        mdlGlobal::gstrUserName = QStringLiteral("李四");
    }

    void TearDown() override
    {
        if (client_ && client_->state() != QProcess::NotRunning) {
            continueClient();
            client_->kill();
            client_->waitForFinished(5000);
        }
        client_.reset();
        VoucherBookTest::TearDown();
    }

    void startClient(int boundMs)
    {
        client_ = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kBookVar), book_);
        environment.insert(QString::fromLatin1(kOperatorVar), clientOperator_);
        environment.insert(QString::fromLatin1(kUserPidVar), mdlGlobal::gstrUserPID);
        environment.insert(QString::fromLatin1(kBoundVar), QString::number(boundMs));
        client_->setProcessEnvironment(environment);
        client_->setStandardErrorFile(env.path(QStringLiteral("stopped-client.log")));
        client_->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=StoppedProgramClient.*")});
        ASSERT_TRUE(client_->waitForStarted(10000));
    }

    // The client's next line, once it printed it (and stopped itself, for "inside" and "idle").
    QString nextLine() { return clientprogram::NextMarkedLine(*client_, kMark); }

    void expectStopped()
    {
        QElapsedTimer clock;
        clock.start();
        const QString status = QStringLiteral("/proc/%1/stat").arg(client_->processId());
        while (!clock.hasExpired(10000)) {
            QFile stat(status);
            if (stat.open(QIODevice::ReadOnly) && stat.readAll().contains(") T "))
                return;
            QThread::msleep(10);
        }
        ADD_FAILURE() << "the client did not stop";
    }

    void continueClient()
    {
        if (client_->processId() > 0)
            ::kill(pid_t(client_->processId()), SIGCONT);
    }

    // The server ends the client's session as an administrator's pg_terminate_backend does, and its
    // last words are on their way to the client once the session is gone.
    void terminateClientSession()
    {
        auto& server = dynamic_cast<jet::PgDatabase&>(*mdlDAO::AcctBook());
        const QByteArray application = QByteArrayLiteral("Corvane ") + QUrl::toPercentEncoding(clientOperator_);
        server.run(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = $1"), {application});
        QElapsedTimer clock;
        clock.start();
        while (mdlDAO::GetScalar(QStringLiteral("SELECT Count(*) FROM pg_stat_activity WHERE application_name = ")
                                 + mdlDAO::QuoteSql(QString::fromLatin1(application)))
                   .toInt()
               > 0) {
            ASSERT_FALSE(clock.hasExpired(10000)) << "the client's session did not end";
            QThread::msleep(20);
        }
    }

    static int vouchersTagged(const QString& summary)
    {
        return mdlDAO::GetScalar(QStringLiteral("SELECT Count(*) FROM xpzk WHERE Fexp = ") + mdlDAO::QuoteSql(summary)).toInt();
    }

    // What the client's second and third steps show: after its session ended between two actions, the
    // next reads and saves as before.
    void expectTheNextActionsConnectAgain()
    {
        EXPECT_EQ(nextLine(), QStringLiteral("idle"));
        expectStopped();
        terminateClientSession();
        continueClient();
        EXPECT_EQ(nextLine(), QStringLiteral("later saved"));
        EXPECT_TRUE(client_->waitForFinished(30000));
        EXPECT_EQ(vouchersTagged(QStringLiteral("later")), 2);
        EXPECT_EQ(vouchersTagged(QStringLiteral("stopped")), 0) << "the stopped save was written in part";
    }

    QString book_;
    QString clientOperator_;
    std::unique_ptr<QProcess> client_;
};

// The server ends the stopped program's session once it has sat idle in its transaction for the bound:
// the save of another operator waited that long, behind a window that named the stopped one.
TEST_F(StoppedProgramTest, ASaveStoppedInsideItsTransactionHoldsTheOthersNoLongerThanTheBound)
{
    constexpr int kBoundMs = 1500;
    startClient(kBoundMs);
    ASSERT_EQ(nextLine(), QStringLiteral("inside"));
    expectStopped();
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(saveVoucher(QStringLiteral("mine")), QStringLiteral("saved"));
    const qint64 waited = clock.elapsed();
    std::cout << "waited " << waited << " ms for the stopped program's turn" << std::endl;
    EXPECT_LT(waited, kBoundMs + 8000) << "the stopped program held the turn past the bound";
    const QStringList waits = [&] {
        QStringList out;
        for (const auto& box : env.dialogs().recorded())
            if (box.kind == QStringLiteral("Wait"))
                out << box.text;
        return out;
    }();
    ASSERT_EQ(waits.size(), 1);
    EXPECT_EQ(waits[0], QStringLiteral("其他用户正在保存账簿（操作员：%1），请稍候……").arg(clientOperator_));
    EXPECT_EQ(vouchersTagged(QStringLiteral("mine")), 2);

    continueClient();
    EXPECT_EQ(nextLine(), QStringLiteral("first error 3043 ") + kLostInTransaction);
    expectTheNextActionsConnectAgain();
}

// A terminated backend gives the turn back at once; with a bound far beyond the test's wait, nothing
// else can have.
TEST_F(StoppedProgramTest, ASaveWhoseSessionWasEndedGivesTheTurnBackAtOnce)
{
    constexpr int kBoundMs = 120000;
    startClient(kBoundMs);
    ASSERT_EQ(nextLine(), QStringLiteral("inside"));
    expectStopped();
    terminateClientSession();
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(saveVoucher(QStringLiteral("mine")), QStringLiteral("saved"));
    EXPECT_LT(clock.elapsed(), 20000);

    continueClient();
    EXPECT_EQ(nextLine(), QStringLiteral("first error 3043 ") + kLostInTransaction);
    expectTheNextActionsConnectAgain();
}

// An operator who gives up waiting gets the message that says whose save he waited for, and nothing
// of his save is written.
TEST_F(StoppedProgramTest, GivingUpTheWaitWritesNothingAndSaysWhy)
{
    startClient(120000);
    ASSERT_EQ(nextLine(), QStringLiteral("inside"));
    expectStopped();
    env.dialogs().expectWait(QStringLiteral("其他用户正在保存账簿"), 2);
    EXPECT_EQ(saveVoucher(QStringLiteral("mine")),
              QStringLiteral("error 3260 其他用户正在保存账簿（操作员：%1），您放弃了等待，本次的修改没有保存。").arg(clientOperator_));
    EXPECT_EQ(vouchersTagged(QStringLiteral("mine")), 0);
    terminateClientSession();
    continueClient();
    EXPECT_EQ(nextLine(), QStringLiteral("first error 3043 ") + kLostInTransaction);
    expectTheNextActionsConnectAgain();
}

// The client: a save stopped inside its transaction (holding the turn, its voucher written but not
// committed), then a stop between actions, then a read and a save.
TEST(StoppedProgramClient, StopsInsideASaveAndBetweenActions)
{
    const QString book = qEnvironmentVariable(kBookVar);
    if (book.isEmpty())
        GTEST_SKIP() << "a client program of StoppedProgramTest, which names its book";
    testsupport::TestEnvironment env;
    env.dialogs().allowUnexpected(true);
    ASSERT_TRUE(clientprogram::OpenBookAsOperator(book, qEnvironmentVariable(kOperatorVar), qEnvironmentVariable(kUserPidVar)))
        << mdlDAO::LastOpenError().toStdString();

    QString first;
    try {
        mdlDAO::runRetryingTransaction([&] {
            first = saveVoucher(QStringLiteral("stopped"));
            say(QStringLiteral("inside"));
            std::raise(SIGSTOP);
            return true;
        });
        first = QStringLiteral("first ") + first;
    } catch (const errors::NumberedError& e) {
        first = QStringLiteral("first error %1 %2").arg(QString::number(e.number()), e.description());
    }
    say(first);

    say(QStringLiteral("idle"));
    std::raise(SIGSTOP);
    mdlDAO::GetScalar(QStringLiteral("SELECT Count(*) FROM xpzk"));
    say(QStringLiteral("later ") + saveVoucher(QStringLiteral("later")));
    testsupport::CloseBookAndSession();
}

} // namespace stoppedprogram
