// The main jobs on a large book, each against a floor timed on the same file in the same run: the
// closing copy, the daily backup at the first opening, a backup, compaction, a plain opening, reading
// the voucher lines whole and filtered, and the upgrade of an old book. Each figure is the median of
// runs taken in pairs with its floor. Prints a table; not part of the test suite.
//
//   large_books [folder]        makes the books in folder (a temporary one by default) and times
//   large_books --read-memory layer|raw <book> <sql>    (internal) memory held by one read
#include "BenchRun.h"
#include "LargeBook.h"

#include "bookadmin/basFile.h"
#include "bookadmin/mdlUpgrade.h"
#include "core/mdlDAO.h"
#include "platform/app/App.h"
#include "platform/jet/Jet.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kPairs = 5;
const QString kWholeRead = QStringLiteral("SELECT * FROM xpzk");
const QString kFilteredRead = QStringLiteral("SELECT * FROM xpzk WHERE ue='3'");

using benchrun::median;
using benchrun::seconds;

struct Row {
    QString operation;
    double value;
    QString floorName;
    double floor;
    double goal; // the largest ratio the figure may have, 0 when none
    QString unit = QStringLiteral("s");
};
std::vector<Row> g_rows;

// Runs the job and its floor alternately, with an untimed preparation before each run of the job.
void pair(const QString& operation, const QString& floorName, double goal, const std::function<void()>& prepare,
          const std::function<void()>& job, const std::function<void()>& floor, int pairs = kPairs)
{
    std::vector<double> jobTimes, floorTimes;
    for (int k = 0; k < pairs; ++k) {
        prepare();
        jobTimes.push_back(seconds(job));
        floorTimes.push_back(seconds(floor));
    }
    g_rows.push_back({operation, median(jobTimes), floorName, median(floorTimes), goal});
    std::fprintf(stderr, "%s: %.3f s (floor %.3f s)\n", qPrintable(operation), g_rows.back().value, g_rows.back().floor);
}

// The preparations close the book between runs; a book already closed stays so.
void closeBook()
{
    if (mdlDAO::IsBookOpen())
        mdlDAO::CloseAccountBook();
}

void fail(const char* what)
{
    std::fprintf(stderr, "large_books: %s\n", what);
    std::exit(1);
}

void fsyncPath(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0 || ::fsync(fd) != 0)
        fail("fsync");
    ::close(fd);
}

// The floor of every copy: the bytes read and written in large blocks, then flushed.
void plainCopy(const QString& from, const QString& to)
{
    QFile::remove(to);
    QFile in(from), out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        fail("plain copy");
    QByteArray block(4 << 20, Qt::Uninitialized);
    for (qint64 n; (n = in.read(block.data(), block.size())) > 0;)
        out.write(block.constData(), n);
    out.flush();
    ::fsync(out.handle());
}

// A connection of our own to a closed book, as the floors use it.
class Raw {
public:
    explicit Raw(const QString& path, int flags = SQLITE_OPEN_READWRITE)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, flags, nullptr) != SQLITE_OK)
            fail("raw open");
    }
    ~Raw() { sqlite3_close(db_); }
    void exec(const QString& sql)
    {
        if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(sqlite3_errmsg(db_));
    }
    // Steps every row and takes every value of it, as holding the rows must, then reads the account
    // code and the debit amount of each as the layer's reader does; returns the rows.
    long long read(const QString& sql, int codeColumn, int amountColumn)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK)
            fail(sqlite3_errmsg(db_));
        long long rows = 0, bytes = 0;
        double sum = 0;
        const int columns = sqlite3_column_count(s);
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                sqlite3_value* v = sqlite3_column_value(s, c);
                if (sqlite3_value_type(v) == SQLITE_TEXT)
                    bytes += sqlite3_value_bytes(v) + (sqlite3_value_blob(v) ? 0 : 1);
            }
            const auto* code = static_cast<const char*>(sqlite3_column_blob(s, codeColumn));
            bytes += QString::fromUtf8(code, sqlite3_column_bytes(s, codeColumn)).size();
            sum += sqlite3_column_double(s, amountColumn);
            ++rows;
        }
        sqlite3_finalize(s);
        return rows + (sum < 0 ? bytes : 0);
    }
    int column(const QString& table, const char* name)
    {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, ("SELECT cid FROM pragma_table_info('" + table.toStdString() + "') WHERE name=?1 COLLATE NOCASE").c_str(),
                           -1, &s, nullptr);
        sqlite3_bind_text(s, 1, name, -1, SQLITE_STATIC);
        const int cid = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
        sqlite3_finalize(s);
        return cid;
    }
    QStringList texts(const QString& sql)
    {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &s, nullptr);
        QStringList out;
        while (sqlite3_step(s) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
        return out;
    }
    sqlite3* db_ = nullptr;
};

QString settingsTable(Raw& raw)
{
    return raw.texts(QStringLiteral("SELECT name FROM sqlite_master WHERE name IN ('qpls','qpls3')")).value(0);
}

void plainOpen(const QString& book)
{
    Raw raw(book);
    raw.texts(QStringLiteral("SELECT gc FROM ") + settingsTable(raw));
}

// What the main window does with the file when it opens a book: the automatic backup's test (and the
// backup when it is due) and the opening itself.
void openAsTheProgramDoes(const QString& book)
{
#ifdef LARGE_BOOKS_BACKUP_BEFORE_OPEN
    basFile::AutoBackupIfDue(book);
    mdlDAO::OpenAccountBook(book);
#else
    mdlDAO::OpenAccountBook(book);
    basFile::AutoBackupIfDue(book);
#endif
    if (!mdlDAO::IsBookOpen())
        fail("the book did not open");
}

void setLastBackup(const QString& book, const QString& date)
{
    Raw raw(book);
    raw.exec(QStringLiteral("UPDATE AutoBakInfo SET LastBakDate='%1', IntervalDays=1").arg(date));
}

long long residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    statm.open(QIODevice::ReadOnly);
    const QList<QByteArray> parts = statm.readAll().split(' ');
    return parts.value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

// The child's side of the memory figure: what one read adds to the resident memory while it is held.
int readMemory(const QString& how, const QString& book, const QString& sql)
{
    if (how == u"layer") {
        mdlDAO::OpenWorkgroupSession();
        mdlDAO::OpenAccountBook(book);
        const long long before = residentBytes();
        auto rs = mdlDAO::OpenRecordset(sql);
        std::printf("%lld\n", residentBytes() - before);
        rs->close();
        mdlDAO::CloseWorkspace();
    } else {
        Raw raw(book, SQLITE_OPEN_READONLY);
        const long long before = residentBytes();
        raw.read(sql, 0, 1);
        std::printf("%lld\n", residentBytes() - before);
    }
    return 0;
}

double childMemory(const QString& how, const QString& book, const QString& sql)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--read-memory"), how, book, sql});
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        fail("memory child");
    return child.readAllStandardOutput().trimmed().toDouble() / (1 << 20);
}

void timeCopies(const QString& book, const QString& folder)
{
    const QString floorCopy = folder + QStringLiteral("/floor.qpl");
    auto copyFloor = [&] { plainCopy(book, floorCopy); };
    auto nothing = [] {};
    pair(QStringLiteral("closing copy (CopyToBackupRoot)"), QStringLiteral("copy + fsync"), 3, nothing,
         [&] { basFile::CopyToBackupRoot(book); }, copyFloor);
    pair(QStringLiteral("BackupBook"), QStringLiteral("copy + fsync"), 3, nothing,
         [&] { basFile::BackupBook(book, QString::number(largebook::kYear), QStringLiteral("日常备份"), 0); }, copyFloor);
    pair(QStringLiteral("first opening of the day (backup due)"), QStringLiteral("plain open + copy + fsync"), 3,
         [&] {
             closeBook();
             setLastBackup(book, QStringLiteral("2000-01-01"));
         },
         [&] { openAsTheProgramDoes(book); },
         [&] {
             closeBook();
             plainOpen(book);
             plainCopy(book, floorCopy);
         });
    closeBook();
    const QString vacuumed = folder + QStringLiteral("/vacuumed.qpl");
    pair(QStringLiteral("CompactBook"), QStringLiteral("VACUUM INTO + fsync"), 3, nothing,
         [&] { basFile::CompactBook(book); },
         [&] {
             QFile::remove(vacuumed);
             Raw raw(book);
             raw.exec(QStringLiteral("VACUUM INTO '%1'").arg(vacuumed));
             fsyncPath(vacuumed);
         });
    QFile::remove(vacuumed);
    QFile::remove(floorCopy);
}

void timeOpening(const QString& book)
{
    setLastBackup(book, app::today().toString(QStringLiteral("yyyy-MM-dd")));
    pair(QStringLiteral("opening, no backup due"), QStringLiteral("open + read qpls"), 2,
         [] { closeBook(); }, [&] { openAsTheProgramDoes(book); },
         [&] {
             closeBook();
             plainOpen(book);
         });
    closeBook();
}

void timeReads(const QString& book)
{
    int codeColumn = 0, amountColumn = 0;
    {
        Raw raw(book);
        codeColumn = raw.column(QStringLiteral("xpzk"), "facctid");
        amountColumn = raw.column(QStringLiteral("xpzk"), "fdebit");
    }
    mdlDAO::OpenAccountBook(book);
    auto layerRead = [&](const QString& sql) {
        auto rs = mdlDAO::OpenRecordset(sql);
        double sum = 0;
        long long bytes = 0;
        for (; !rs->eof(); rs->moveNext()) {
            bytes += rs->field(codeColumn).toString().size();
            sum += rs->field(amountColumn).toDouble();
        }
        if (sum < 0 || bytes < 0)
            fail("sum");
    };
    Raw raw(book, SQLITE_OPEN_READONLY);
    // reads are short and the machine may be shared: more pairs steady their medians
    for (const QString& sql : {kWholeRead, kFilteredRead})
        pair(sql == kWholeRead ? QStringLiteral("whole read of xpzk (OpenRecordset)") : QStringLiteral("filtered read ue='3'"),
             QStringLiteral("raw step"), sql == kWholeRead ? 1.5 : 0, [] {}, [&] { layerRead(sql); },
             [&] { raw.read(sql, codeColumn, amountColumn); }, 3 * kPairs);
    closeBook();
    const double held = childMemory(QStringLiteral("layer"), book, kWholeRead);
    g_rows.push_back({QStringLiteral("memory held by the whole read"), held, QStringLiteral("raw step"),
                      childMemory(QStringLiteral("raw"), book, kWholeRead), 0, QStringLiteral("MiB")});
    const double onDisk = raw.texts(QStringLiteral("SELECT sum(pgsize) FROM dbstat WHERE name = 'xpzk'")).value(0).toDouble();
    g_rows.push_back({QStringLiteral("memory held by the whole read"), held, QStringLiteral("xpzk on disk"),
                      onDisk / (1 << 20), 2, QStringLiteral("MiB")});
}

// The floor of the upgrade: one copy of xpzk with the indexes a current book gives it.
void copyVoucherLines(const QString& oldBook, const QStringList& indexes)
{
    Raw raw(oldBook);
    raw.exec(QStringLiteral("BEGIN"));
    raw.exec(QStringLiteral("CREATE TABLE xpzk_copy AS SELECT * FROM xpzk"));
    for (const QString& index : indexes)
        raw.exec(index);
    raw.exec(QStringLiteral("COMMIT"));
}

void timeUpgrade(const QString& oldBook, const QString& currentBook, const QString& folder)
{
    QStringList indexes;
    {
        Raw raw(currentBook);
        for (QString sql : raw.texts(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='index' AND tbl_name='xpzk' "
                                                    "AND sql IS NOT NULL"))) {
            sql.replace(QRegularExpression(QStringLiteral("INDEX\\s+(\"[^\"]+\"|\\[[^\\]]+\\]|\\S+)")),
                        QStringLiteral("INDEX copy_ix_%1").arg(indexes.size()));
            sql.replace(QRegularExpression(QStringLiteral("ON\\s+(\"xpzk\"|\\[xpzk\\]|xpzk)\\s*\\("),
                                           QRegularExpression::CaseInsensitiveOption),
                        QStringLiteral("ON xpzk_copy ("));
            indexes << sql;
        }
    }
    const QString work = folder + QStringLiteral("/upgrading.qpl");
    mdlUpgrade::UpgradeOptions options;
    options.unattended = true;
    pair(QStringLiteral("upgrading a revision-5 book to 107 (%1 indexes on xpzk)").arg(indexes.size()),
         QStringLiteral("copy of xpzk + its indexes"), 2.5,
         [&] {
             QFile::remove(work);
             QFile::copy(oldBook, work);
             mdlDAO::OpenAccountBook(work);
         },
         [&] {
             if (mdlUpgrade::UpgradeBook(options) != 0)
                 fail(qPrintable(mdlUpgrade::LastErrorDescription()));
         },
         [&] {
             closeBook();
             QFile::remove(work);
             QFile::copy(oldBook, work);
             copyVoucherLines(work, indexes);
         },
         3);
    QFile::remove(work);
}

void printTable(qint64 bookBytes)
{
    std::printf("\nBook: %.0f MB\n\n| operation | figure | floor | ratio | goal |\n|---|---|---|---|---|\n",
                double(bookBytes) / 1e6);
    for (const Row& r : g_rows) {
        const double ratio = r.value / r.floor;
        std::printf("| %s | %.3f %s | %s %.3f %s | %.2f× | %s |\n", qPrintable(r.operation), r.value, qPrintable(r.unit),
                    qPrintable(r.floorName), r.floor, qPrintable(r.unit), ratio,
                    r.goal > 0 ? qPrintable(QStringLiteral("≤ %1× %2").arg(r.goal).arg(ratio <= r.goal ? QStringLiteral("met") : QStringLiteral("missed")))
                               : "–");
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() == 5 && args.at(1) == u"--read-memory")
        return readMemory(args.at(2), args.at(3), args.at(4));

    QTemporaryDir temporary;
    const QString folder = args.size() > 1 ? QDir(args.at(1)).absolutePath() : temporary.path();
    QDir().mkpath(folder);
    if (!benchrun::prepareAppFolder(folder))
        fail("the build's application folder has no System.mdw or Corvane.MDL");
    try {
        mdlDAO::OpenWorkgroupSession();
        QString book, oldBook;
        const double made = seconds([&] {
            book = largebook::MakeCurrentBook(folder, QStringLiteral("大账套"));
            oldBook = largebook::MakeOldBook(folder, QStringLiteral("旧账套"), QStringLiteral(CORVANE_DATA_DIR));
        });
        std::fprintf(stderr, "made both books in %.1f s\n", made);
        timeCopies(book, folder);
        timeOpening(book);
        timeReads(book);
        timeUpgrade(oldBook, book, folder);
        printTable(QFileInfo(book).size());
        mdlDAO::CloseWorkspace();
    } catch (const jet::JetError& e) {
        fail(qPrintable(e.description()));
    } catch (const std::exception& e) {
        fail(e.what());
    }
    return 0;
}
