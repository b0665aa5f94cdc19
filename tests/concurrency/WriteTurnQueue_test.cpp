// Eight operators saving back to back on one server book: the book's write turn goes round in the
// order they asked for it, so no save waits behind more than the seven others' saves. The test holds
// the turn while seven client programs (this test program run again as WriteTurnQueueClient) line up
// for their first save one after another; from then on each saves again as soon as its save is done.
#include "ClientProgram.h"
#include "support/TestEngine.h"
#include "support/VoucherBook.h"

#include "core/BookWriteTurn.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/error/NumberedError.h"
#include "platform/jet/PgEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QUrl>
#include <iostream>

namespace writeturnqueue {

const char* const kBookVar = "CORVANE_TURN_BOOK";
const char* const kOperatorVar = "CORVANE_TURN_OPERATOR";
const char* const kClientVar = "CORVANE_TURN_CLIENT";
const char* const kUserPidVar = "CORVANE_TURN_PID";
const QString kMark = QStringLiteral("@turn ");
constexpr int kClients = 7;
constexpr int kRounds = 3;
// How long a client's save keeps the turn: long beside the moment a client needs to ask again.
constexpr int kSaveMs = 40;

// The save every client repeats: the next number of the book's sequence, under its own name.
void saveNext(int client)
{
    mdlDAO::runRetryingTransaction([client] {
        const int last = mdlDAO::GetScalar(QStringLiteral("SELECT Nz(Max(seq), 0) FROM TurnOrder")).toInt();
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO TurnOrder (seq, client) VALUES (%1, %2)").arg(last + 1).arg(client));
        QThread::msleep(kSaveMs);
        return true;
    });
}

class WriteTurnQueueTest : public vouchertest::VoucherBookTest {
protected:
    void SetUp() override
    {
        if (!testsupport::onServer())
            GTEST_SKIP() << "a book file is opened by one program at a time";
        VoucherBookTest::SetUp();
        testsupport::CreateTable(QStringLiteral("TurnOrder"), {QStringLiteral("seq LONG"), QStringLiteral("client LONG")});
        book_ = mdlDAO::AcctBook()->name();
        mdlGlobal::gstrUserName = QStringLiteral("李四");
    }

    void TearDown() override
    {
        for (auto& client : clients_) {
            client->kill();
            client->waitForFinished(5000);
        }
        clients_.clear();
        VoucherBookTest::TearDown();
    }

    QString operatorOf(int client) const { return QStringLiteral("出纳%1_%2").arg(QCoreApplication::applicationPid()).arg(client); }

    void startClient(int client)
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kBookVar), book_);
        environment.insert(QString::fromLatin1(kOperatorVar), operatorOf(client));
        environment.insert(QString::fromLatin1(kClientVar), QString::number(client));
        environment.insert(QString::fromLatin1(kUserPidVar), mdlGlobal::gstrUserPID);
        process->setProcessEnvironment(environment);
        process->setStandardErrorFile(env.path(QStringLiteral("turn-client-%1.log").arg(client)));
        process->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=WriteTurnQueueClient.*")});
        ASSERT_TRUE(process->waitForStarted(10000));
        clients_.push_back(std::move(process));
    }

    // Whether the client's program waits in the server's queue for the turn.
    bool waitsForTheTurn(int client)
    {
        auto& server = dynamic_cast<jet::PgDatabase&>(*mdlDAO::AcctBook());
        const jet::PgResult r = server.run(QStringLiteral("SELECT 1 FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid "
                                                          "WHERE l.locktype = 'advisory' AND NOT l.granted AND a.application_name = $1"),
                                           {QByteArrayLiteral("Corvane ") + QUrl::toPercentEncoding(operatorOf(client))});
        return !server.readRows(r.get(), false).rows.empty();
    }

    void expectInTheQueue(int client)
    {
        QElapsedTimer clock;
        clock.start();
        while (!waitsForTheTurn(client)) {
            ASSERT_FALSE(clock.hasExpired(30000)) << "client " << client << " did not line up for the turn";
            QThread::msleep(10);
        }
    }

    // What the client printed last (its end, "done", or the error of its save).
    QString lastWord(QProcess& client)
    {
        QString last = QStringLiteral("no answer");
        for (const QByteArray& line : client.readAllStandardOutput().split('\n'))
            if (line.startsWith(kMark.toUtf8()))
                last = QString::fromUtf8(line.mid(kMark.toUtf8().size())).trimmed();
        return last;
    }

    QString book_;
    std::vector<std::unique_ptr<QProcess>> clients_;
};

TEST_F(WriteTurnQueueTest, TheTurnGoesRoundInTheOrderTheOperatorsAskedForIt)
{
    mdlDAO::bookwriteturn::take();
    for (int client = 1; client <= kClients; ++client) {
        startClient(client);
        expectInTheQueue(client);
    }
    QElapsedTimer clock;
    clock.start();
    mdlDAO::bookwriteturn::giveBack();
    for (int client = 1; client <= kClients; ++client) {
        QProcess& process = *clients_[size_t(client - 1)];
        EXPECT_TRUE(process.waitForFinished(120000)) << client;
        EXPECT_EQ(lastWord(process), QStringLiteral("done")) << client;
    }
    std::cout << kClients * kRounds << " saves in " << clock.elapsed() << " ms" << std::endl;

    QStringList expected, turns;
    for (int round = 0; round < kRounds; ++round)
        for (int client = 1; client <= kClients; ++client)
            expected << QString::number(client);
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT client FROM TurnOrder ORDER BY seq"));
    for (; !rs->eof(); rs->moveNext())
        turns << rs->field(0).toString();
    EXPECT_EQ(turns, expected);
}

// The client: its saves back to back, each as soon as the one before is done.
TEST(WriteTurnQueueClient, SavesBackToBack)
{
    const QString book = qEnvironmentVariable(kBookVar);
    if (book.isEmpty())
        GTEST_SKIP() << "a client program of WriteTurnQueueTest, which names its book";
    testsupport::TestEnvironment env;
    env.dialogs().allowUnexpected(true);
    const int client = qEnvironmentVariableIntValue(kClientVar);
    ASSERT_TRUE(clientprogram::OpenBookAsOperator(book, qEnvironmentVariable(kOperatorVar), qEnvironmentVariable(kUserPidVar)))
        << mdlDAO::LastOpenError().toStdString();
    try {
        for (int round = 0; round < kRounds; ++round)
            saveNext(client);
        std::cout << (kMark + QStringLiteral("done")).toStdString() << std::endl;
    } catch (const errors::NumberedError& e) {
        std::cout << (kMark + QStringLiteral("error %1 %2").arg(QString::number(e.number()), e.description())).toStdString() << std::endl;
    }
    testsupport::CloseBookAndSession();
}

} // namespace writeturnqueue
