// Book names on the engine of the run.
#include "support/TestEngine.h"

#include "platform/app/App.h"
#include "platform/jet/PgServerDatabases.h"
#include "platform/jet/ServerBookName.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QStringList>

namespace testsupport {

// The variable is read once, at the first call, so setting it later in the same process changes
// nothing. Unset, or any value other than "postgresql" in whatever case, means book files.
bool onServer()
{
    static const bool server =
        qEnvironmentVariable("CORVANE_TEST_ENGINE").compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0;
    return server;
}

// A schema given in CORVANE_TEST_PG is stripped, which leaves room for newServerBookName to put in
// its own.
QString testServer()
{
    const auto name = jet::ServerBookName::parse(qEnvironmentVariable("CORVANE_TEST_PG"));
    return name ? name->withSchema({}).toString() : QString();
}

QString newServerBookName(const QString& hint)
{
    // Unique across the test programs that share one server and across runs on a kept server.
    static int serial = 0;
    // The milliseconds wrap after 100,000,000 (about 28 hours) and come to at most six base-36
    // digits. Fixed at the first call, the text is shared by the names of one run.
    static const QString run = QString::number(QDateTime::currentMSecsSinceEpoch() % 100000000, 36);
    const auto server = jet::ServerBookName::parse(testServer());
    if (!server) {
        // ADD_FAILURE marks the test failed but does not leave it, so callers go on with an empty
        // name and must cope with that.
        ADD_FAILURE() << "CORVANE_TEST_ENGINE=postgresql needs CORVANE_TEST_PG, the test server's URI";
        return {};
    }
    QString stem = hint;
    if (stem.endsWith(QStringLiteral(".qpl"), Qt::CaseInsensitive))
        stem.chop(4);
    // "Ledger2024.qpl" loses its suffix and is cut to "Ledger20"; process 4711 then gets a schema
    // like "Ledger20_4711_k3x9a_1", the next call one ending in "_2".
    stem = stem.left(8);
    const QString book =
        server->withSchema(QStringLiteral("%1_%2_%3_%4").arg(stem).arg(QCoreApplication::applicationPid()).arg(run).arg(++serial))
            .toString();
    // Registered before anyone creates the book, so a test that fails halfway still has it
    // dropped.
    dropServerBookAfterTest(book);
    return book;
}

QString newBookName(const QString& fileName)
{
    return onServer() ? newServerBookName(fileName) : app::appPath(fileName);
}

namespace {

// One instance holds what has to be dropped. The two lists are emptied after each test, while
// firstCopies lasts until the program ends, because later tests copy from it.
struct ServerCopies {
    QHash<QString, jet::ServerBookName> firstCopies; // by the book file: the book in its own database
    QStringList madeByTest;                          // databases
    QStringList booksByTest;                         // books made directly in the test server's database
    int serial = 0;

    QString databaseName(const char* kind)
    {
        // Both kinds share the serial: in process 4711 a first copy "corvane_t4711_1" is followed
        // by "corvane_c4711_2".
        return QStringLiteral("corvane_%1%2_%3").arg(QLatin1String(kind)).arg(QCoreApplication::applicationPid()).arg(++serial);
    }
    // Every catalog query of the run reads past the books left in the shared database.
    void dropBooks()
    {
        for (const QString& book : std::as_const(booksByTest)) {
            try {
                jet::dropServerBook(book);
            } catch (const std::exception& e) {
                // Caught inside the loop, so one book that cannot be dropped fails the test
                // without keeping the others from their turn.
                ADD_FAILURE() << "could not drop the test book " << book.toStdString() << ": " << e.what();
            }
        }
        booksByTest.clear();
    }
    void drop(QStringList& databases)
    {
        for (const QString& database : std::as_const(databases)) {
            try {
                jet::dropServerDatabase(testServer(), database);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "could not drop the test database " << database.toStdString() << ": " << e.what();
            }
        }
        databases.clear();
    }
};

ServerCopies& serverCopies()
{
    static ServerCopies copies;
    return copies;
}

class ServerCopiesWatch : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        // GoogleTest sends this event after TearDown and the fixture's destructor, so whatever the
        // fixture held open is released before the drop.
        serverCopies().dropBooks();
        serverCopies().drop(serverCopies().madeByTest);
    }
    void OnTestProgramEnd(const ::testing::UnitTest&) override
    {
        QStringList first;
        for (const jet::ServerBookName& book : std::as_const(serverCopies().firstCopies))
            first << book.database;
        serverCopies().firstCopies.clear();
        serverCopies().drop(first);
    }
};

} // namespace

QString newServerBookFromFile(const QString& file, const std::function<void(const QString&, const QString&)>& copyToServer,
                              const QString& sameAs)
{
    ServerCopies& copies = serverCopies();
    // A file made afresh in each test's temporary folder has a new path each time; sameAs gives
    // such files one key, and thus one slow copy.
    const QString key = sameAs.isEmpty() ? file : sameAs;
    auto first = copies.firstCopies.constFind(key);
    if (first == copies.firstCopies.constEnd()) {
        auto book = jet::ServerBookName::parse(newServerBookName(file.section(u'/', -1)));
        if (!book)
            return {};
        const QString database = copies.databaseName("t");
        jet::createServerDatabase(testServer(), database);
        // Only the database is replaced. The schema made from the file name stays, so the later
        // copies differ from the first in the database alone.
        book->database = database;
        try {
            copyToServer(file, book->toString());
        } catch (...) {
            // A half-filled database is dropped and never entered in firstCopies, so the next call
            // for this key starts again.
            jet::dropServerDatabase(testServer(), database);
            throw;
        }
        first = copies.firstCopies.insert(key, *book);
    }
    // Taken by value, because the database is changed below while the stored entry must keep
    // naming the first copy.
    jet::ServerBookName book = first.value();
    const QString database = copies.databaseName("c");
    jet::copyServerDatabase(testServer(), book.database, database);
    copies.madeByTest << database;
    book.database = database;
    return book.toString();
}

void dropServerBookAfterTest(const QString& book) { serverCopies().booksByTest << book; }

// The listener list takes ownership of the appended object, so nothing here deletes it.
void watchServerCopies() { ::testing::UnitTest::GetInstance()->listeners().Append(new ServerCopiesWatch); }

} // namespace testsupport
