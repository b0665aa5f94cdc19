// The main jobs on a large book, each against a floor timed on the same file in the same run: the
// closing copy, the daily backup at the first opening, a backup, compaction, a plain opening, reading
// the voucher lines whole and filtered, the upgrade of an old book, the opening roll-up of a large chart and
// the year-end carry-forward. Each figure is the median of
// runs taken in pairs with its floor. Prints a table; not part of the test suite.
//
//   large_books [folder [part ...]]   makes the books in folder (a temporary one by default) and times
//                                     them all, or only the parts named: copies opening reads upgrade
//                                     rollup yearend
//   large_books --read-memory layer|raw <book> <sql>    (internal) memory held by one read
#include "BenchBook.h"
#include "BenchRun.h"
#include "LargeBook.h"
#include "RawSqlite.h"

#include "bookadmin/store/YearEndCarryForward.h"
#include "bookadmin/store/mdlUpgrade.h"
#include "bookadmin/store/BookOpening.h"
#include "core/basFile.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "ledger/store/mdlAccount.h"
#include "platform/app/App.h"
#include "platform/jet/Jet.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <future>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kPairs = 6;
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
long long g_wrong = 0; // rows or results of a job that differ from its floor's

// Runs the job and its floor alternately, each after an untimed preparation of its own. The two swap
// places every other pair: the one run second would otherwise always meet the disk still writing out
// what the first wrote.
void pairPrepared(const QString& operation, const QString& floorName, double goal, const std::function<void()>& prepare,
                  const std::function<void()>& job, const std::function<void()>& prepareFloor,
                  const std::function<void()>& floor, int pairs = kPairs)
{
    std::vector<double> jobTimes, floorTimes;
    const auto runJob = [&] {
        prepare();
        jobTimes.push_back(seconds(job));
    };
    const auto runFloor = [&] {
        prepareFloor();
        floorTimes.push_back(seconds(floor));
    };
    for (int k = 0; k < pairs; ++k) {
        if (k % 2 == 0) {
            runJob();
            runFloor();
        } else {
            runFloor();
            runJob();
        }
    }
    g_rows.push_back({operation, median(jobTimes), floorName, median(floorTimes), goal});
    std::fprintf(stderr, "%s: %.3f s (floor %.3f s)\n", qPrintable(operation), g_rows.back().value, g_rows.back().floor);
}

// The same with only the job prepared.
void pair(const QString& operation, const QString& floorName, double goal, const std::function<void()>& prepare,
          const std::function<void()>& job, const std::function<void()>& floor, int pairs = kPairs)
{
    pairPrepared(operation, floorName, goal, prepare, job, [] {}, floor, pairs);
}

// The preparations close the book between runs; a book already closed stays so.
// The opening the main window runs: the automatic backup when due, the upgrade chain (at the current
// revision: what reaches current books) and the check of the book's tables; no closing copy.
BookLifeCycle& programLife()
{
    static BookLifeCycle life(BookOpening::Steps());
    return life;
}

void closeBook()
{
    if (programLife().isOpen())
        programLife().close();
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
        rawsqlite::useProductSettings(db_);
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

// What the main window does with the file when it opens a book: the opening itself, the automatic
// backup's test (and the backup when it is due), the upgrade chain and the check of its tables.
void openAsTheProgramDoes(const QString& book)
{
#ifdef LARGE_BOOKS_BACKUP_BEFORE_OPEN
    basFile::AutoBackupIfDue(book);
    mdlDAO::OpenAccountBook(book);
    if (!mdlDAO::IsBookOpen())
        fail("the book did not open");
#else
    const BookLifeCycle::Outcome outcome = programLife().open(book);
    if (!outcome.succeeded() || !mdlDAO::IsBookOpen())
        fail(outcome.message.isEmpty() ? "the book did not open" : qPrintable(outcome.message));
#endif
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
    // The product checks every page of the book (the engine's quick check) while it copies it, so the
    // floor does too, at the same time as its copy.
    auto copyFloor = [&] {
        auto check = std::async(std::launch::async, [&] { Raw(book, SQLITE_OPEN_READONLY).exec(QStringLiteral("PRAGMA quick_check")); });
        plainCopy(book, floorCopy);
        check.get();
    };
    auto nothing = [] {};
    // the book just made is written out first: the first copies would wait for that, the later not
    ::sync();
    // a copy's figure is mostly the disk's, which moves a single pair by a third on a shared machine;
    // an even number, so that each side goes first as often
    constexpr int kCopyPairs = 10;
    pair(QStringLiteral("closing copy (CopyToBackupRoot)"), QStringLiteral("copy + fsync + quick check"), 2, nothing,
         [&] { basFile::CopyToBackupRoot(book); }, copyFloor, kCopyPairs);
    pair(QStringLiteral("BackupBook"), QStringLiteral("copy + fsync + quick check"), 2, nothing,
         [&] { basFile::BackupBook(book, QString::number(largebook::kYear), QStringLiteral("日常备份"), 0); }, copyFloor, kCopyPairs);
    pairPrepared(QStringLiteral("first opening of the day (backup due)"), QStringLiteral("plain open + copy + fsync + quick check"), 2,
                 [&] {
                     closeBook();
                     setLastBackup(book, QStringLiteral("2000-01-01"));
                 },
                 [&] { openAsTheProgramDoes(book); }, [] { closeBook(); },
                 [&] {
                     plainOpen(book);
                     copyFloor();
                 },
                 kCopyPairs);
    closeBook();
    const QString vacuumed = folder + QStringLiteral("/vacuumed.qpl");
    const auto vacuum = [&] {
        QFile::remove(vacuumed);
        Raw(book).exec(QStringLiteral("VACUUM INTO '%1'").arg(vacuumed));
    };
    // The compaction checks the pages of its copy before the copy stands in for the book, so the
    // floor checks them too.
    pair(QStringLiteral("CompactBook"), QStringLiteral("VACUUM INTO + quick check + fsync"), 3, nothing,
         [&] { basFile::CompactBook(book); },
         [&] {
             vacuum();
             if (Raw(vacuumed, SQLITE_OPEN_READONLY).texts(QStringLiteral("PRAGMA quick_check")) != QStringList{QStringLiteral("ok")})
                 fail("the compacted copy's check");
             fsyncPath(vacuumed);
         });
    QFile::remove(vacuumed);
    QFile::remove(floorCopy);
}

// The log is read by its row numbers: what an opening wrote is what follows the last row before it.
QString lastLogRow(const QString& book)
{
    Raw raw(book, SQLITE_OPEN_READONLY);
    return raw.texts(QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM SOperationLog")).value(0);
}

// The lines an opening wrote after that row, the closing's left out.
QStringList openingLines(const QString& book, const QString& after)
{
    Raw raw(book, SQLITE_OPEN_READONLY);
    return raw.texts(QStringLiteral("SELECT FAction FROM SOperationLog WHERE rowid > %1 AND FAction LIKE '打开账套%' ORDER BY rowid")
                         .arg(after.toLongLong()));
}

// The settings table of a closed book goes by its hidden name, as the program leaves it.
void hideSettings(const QString& book)
{
    Raw raw(book);
    if (settingsTable(raw) == u"qpls")
        raw.exec(QStringLiteral("ALTER TABLE qpls RENAME TO qpls3"));
}

// The least an opening that no backup is due for must do: open the file, give the settings table its
// working name and read it, read every table's columns once to find a missing part, and write the
// two log lines, each committed when it is written as the program does (a count first, as the log
// is bounded).
void checkedOpen(const QString& book)
{
    Raw raw(book);
    const QByteArray user = mdlGlobal::gstrUserName.toUtf8();
    const auto log = [&](const char* action) {
        raw.texts(QStringLiteral("SELECT COUNT(*) FROM SOperationLog"));
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(raw.db_, "INSERT INTO SOperationLog (FUser, FAction, FDate, FTime) VALUES (?1, ?2, date('now'), time('now'))",
                           -1, &insert, nullptr);
        sqlite3_bind_text(insert, 1, user.constData(), int(user.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, action, -1, SQLITE_STATIC);
        if (sqlite3_step(insert) != SQLITE_DONE)
            fail("the floor's log line");
        sqlite3_finalize(insert);
    };
    if (settingsTable(raw) == u"qpls3")
        raw.exec(QStringLiteral("ALTER TABLE qpls3 RENAME TO qpls"));
    raw.texts(QStringLiteral("SELECT gc FROM qpls"));
    QHash<QString, QSet<QString>> columns;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(raw.db_, "SELECT m.name, p.name FROM sqlite_master m JOIN pragma_table_info(m.name) p WHERE m.type = 'table'", -1,
                       &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
        columns[QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))).toUpper()].insert(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))).toUpper());
    sqlite3_finalize(s);
    if (!columns.value(QStringLiteral("XPZK")).contains(QStringLiteral("FEXP")))
        fail("the floor found no voucher summary");
    log("打开账套，开始");
    log("打开账套，成功");
}

void timeOpening(const QString& book)
{
    setLastBackup(book, app::today().toString(QStringLiteral("yyyy-MM-dd")));
    pairPrepared(QStringLiteral("opening, no backup due"), QStringLiteral("open + rename qpls3 + read qpls + columns + 2 log lines"), 2,
                 [&] {
                     closeBook();
                     hideSettings(book);
                 },
                 [&] { openAsTheProgramDoes(book); },
                 [&] {
                     closeBook();
                     hideSettings(book);
                 },
                 [&] { checkedOpen(book); });
    closeBook();
    hideSettings(book);
    QString before = lastLogRow(book);
    openAsTheProgramDoes(book);
    closeBook();
    const QStringList jobLines = openingLines(book, before);
    before = lastLogRow(book);
    checkedOpen(book);
    const QStringList floorLines = openingLines(book, before);
    hideSettings(book);
    if (jobLines != floorLines || jobLines.size() != 2) {
        std::fprintf(stderr, "opening: the job logged %s, the floor %s\n", qPrintable(jobLines.join(u'/')),
                     qPrintable(floorLines.join(u'/')));
        ++g_wrong;
    }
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

// The floor of the upgrade: one copy of xpzk into the table a current book declares (its texts compare
// without case, and so do its indexes: a copy made by CREATE TABLE … AS SELECT would drop that and
// build cheaper indexes than the upgrade must), then the indexes a current book gives it.
void copyVoucherLines(const QString& oldBook, const QString& createCopy, const QStringList& indexes)
{
    Raw raw(oldBook);
    raw.exec(QStringLiteral("BEGIN"));
    raw.exec(createCopy);
    QStringList shared;
    const QStringList target = raw.texts(QStringLiteral("SELECT lower(name) FROM pragma_table_info('xpzk_copy')"));
    for (const QString& name : raw.texts(QStringLiteral("SELECT name FROM pragma_table_info('xpzk')")))
        if (target.contains(name.toLower()))
            shared << u'"' + name + u'"';
    raw.exec(QStringLiteral("INSERT INTO xpzk_copy (%1) SELECT %1 FROM xpzk").arg(shared.join(u',')));
    for (const QString& index : indexes)
        raw.exec(index);
    raw.exec(QStringLiteral("COMMIT"));
}

void timeUpgrade(const QString& oldBook, const QString& currentBook, const QString& folder)
{
    QStringList indexes;
    QString createCopy;
    {
        Raw raw(currentBook);
        createCopy = raw.texts(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='table' AND name='xpzk'")).value(0);
        createCopy.replace(QRegularExpression(QStringLiteral("^CREATE TABLE\\s+(\"xpzk\"|\\[xpzk\\]|xpzk)")),
                           QStringLiteral("CREATE TABLE xpzk_copy"));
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
    // the floor times only the copy and its indexes: closing the upgraded book and copying the old
    // file again are its preparation, as opening the copy is the upgrade's. Both are mostly writes and
    // syncs, which a shared machine stretches at random: six pairs steady the medians that three did not.
    pairPrepared(QStringLiteral("upgrading a revision-5 book to 107 (%1 indexes on xpzk)").arg(indexes.size()),
                 QStringLiteral("copy of xpzk + its indexes"), 2,
                 [&] {
                     benchrun::copyBook(oldBook, work);
                     mdlDAO::OpenAccountBook(work);
                 },
                 [&] {
                     if (mdlUpgrade::UpgradeBook(options) != 0)
                         fail(qPrintable(mdlUpgrade::LastErrorDescription()));
                 },
                 [&] {
                     closeBook();
                     benchrun::copyBook(oldBook, work);
                 },
                 [&] { copyVoucherLines(work, createCopy, indexes); }, 5);
    QFile::remove(work);
}

// ---- The opening roll-up: 3,000 accounts (250 of level 1 with eleven of level 2 each) over 30,000
// auxiliary sub-accounts, figures in the year opening's columns.

constexpr int kLevelOne = 250;
constexpr int kLevelTwoPer = 11;
const int kSubAccounts = 30000 * benchrun::scale();

QString fillOpeningChart(const QString& folder)
{
    const QString book = largebook::MakeCurrentBook(folder, QStringLiteral("初始数据"), {0, 0, 0, 0});
    Raw raw(book);
    raw.exec(QStringLiteral("BEGIN"));
    raw.exec(QStringLiteral("DELETE FROM qpyeyjlj WHERE Facctid IS NOT NULL"));
    auto insert = [&](const QString& code, const QString& parent, const QString& mark, int k) {
        const bool detail = !mark.isEmpty();
        raw.exec(QStringLiteral("INSERT INTO qpyeyjlj (Facctid, kmname, sjkm, kmbj, zb, jd, bbhs, z13, fdebit13, fcredit13, "
                                "s13, w13) VALUES ('%1', '科目%1', %2, %3, '三栏帐', '%4', 'no', %5, %6, %7, %8, %9)")
                     .arg(code, parent.isEmpty() ? QStringLiteral("NULL") : u'\'' + parent + u'\'',
                          detail ? u'\'' + mark + u'\'' : QStringLiteral("NULL"), k % 3 ? QStringLiteral("借") : QStringLiteral("贷"),
                          detail ? QStringLiteral("'%1.%2'").arg(k % 9000 + 1).arg(k % 100, 2, 10, QLatin1Char('0')) : QStringLiteral("NULL"),
                          detail ? QStringLiteral("'%1.50'").arg(k % 700) : QStringLiteral("NULL"),
                          detail ? QStringLiteral("'%1.25'").arg(k % 300) : QStringLiteral("NULL"),
                          detail ? QStringLiteral("'%1.123456'").arg(k % 50) : QStringLiteral("NULL"),
                          detail ? QStringLiteral("'%1'").arg(k % 40) : QStringLiteral("NULL")));
    };
    QStringList levelTwo;
    for (int a = 0; a < kLevelOne; ++a) {
        const QString one = QString::number(1001 + a);
        insert(one, {}, {}, a);
        for (int b = 1; b <= kLevelTwoPer; ++b) {
            levelTwo << one + QStringLiteral("%1").arg(b, 2, 10, QLatin1Char('0'));
            insert(levelTwo.constLast(), one, {}, b);
        }
    }
    for (int k = 0; k < kSubAccounts; ++k) {
        const QString& account = levelTwo.at(k % levelTwo.size());
        insert(account + QStringLiteral("-C%1").arg(k, 5, 10, QLatin1Char('0')), account, QStringLiteral("客户"), k);
    }
    raw.exec(QStringLiteral("COMMIT"));
    return book;
}

// The floor: each level of parents, deepest first, summed from its children by one GROUP BY and written
// by one UPDATE, in one transaction straight on SQLite. Figures are summed in whole cents (quantities in
// units of the book's decimals) and written as the product writes them: plain decimals, '' for zero; a
// child's balance adds to its parent's on the same side and subtracts on the other.
void rollUpFloor(const QString& book, int quantityDigits)
{
    Raw raw(book);
    const QString scale = QString::number(std::pow(10, quantityDigits), 'f', 0);
    auto units = [&](const char* column, bool quantity) {
        return QStringLiteral("CAST(round(IFNULL(CAST(ch.%1 AS REAL), 0) * %2) AS INTEGER)")
            .arg(QLatin1String(column), quantity ? scale : QStringLiteral("100"));
    };
    auto text = [&](const char* column, bool quantity) {
        return QStringLiteral("%1 = CASE r.%1 WHEN 0 THEN '' ELSE printf('%.%2f', r.%1 / %3.0) END")
            .arg(QLatin1String(column), QString::number(quantity ? quantityDigits : 2), quantity ? scale : QStringLiteral("100"));
    };
    QStringList sums, sets;
    for (const char* column : {"fdebit13", "fcredit13", "wdebit13", "wcredit13"}) {
        sums << QStringLiteral("SUM(%1) AS %2").arg(units(column, false), QLatin1String(column));
        sets << text(column, false);
    }
    for (const char* column : {"sdebit13", "scredit13"}) {
        sums << QStringLiteral("SUM(%1) AS %2").arg(units(column, true), QLatin1String(column));
        sets << text(column, true);
    }
    const QString sign = QStringLiteral("CASE WHEN ch.jd NOT IN ('借', '贷') OR pa.jd NOT IN ('借', '贷') THEN 0 "
                                        "WHEN ch.jd = pa.jd THEN 1 ELSE -1 END");
    for (const char* column : {"z13", "w13"}) {
        sums << QStringLiteral("SUM(%1 * %2) AS %3").arg(sign, units(column, false), QLatin1String(column));
        sets << text(column, false);
    }
    sums << QStringLiteral("SUM(%1 * %2) AS s13").arg(sign, units("s13", true));
    sets << text("s13", true);
    raw.exec(QStringLiteral("BEGIN"));
    const QStringList lengths = raw.texts(QStringLiteral("SELECT DISTINCT length(Facctid) FROM qpyeyjlj WHERE Facctid IN "
                                                         "(SELECT sjkm FROM qpyeyjlj) ORDER BY 1 DESC"));
    for (const QString& length : lengths)
        raw.exec(QStringLiteral("UPDATE qpyeyjlj SET %1 FROM (SELECT ch.sjkm AS code, %2 FROM qpyeyjlj ch JOIN qpyeyjlj pa ON "
                                "pa.Facctid = ch.sjkm WHERE length(pa.Facctid) = %3 AND IFNULL(pa.kmbj, '') = '' GROUP BY ch.sjkm) r "
                                "WHERE qpyeyjlj.Facctid = r.code")
                     .arg(sets.join(QStringLiteral(", ")), sums.join(QStringLiteral(", ")), length));
    raw.exec(QStringLiteral("COMMIT"));
}

// Rows of the two books whose opening figures differ in their stored text.
long long rollUpDifferences(const QString& book, const QString& floorBook)
{
    Raw raw(book, SQLITE_OPEN_READONLY);
    raw.exec(QStringLiteral("ATTACH '%1' AS f").arg(floorBook));
    QStringList differ;
    for (const char* column : {"fdebit13", "fcredit13", "z13", "wdebit13", "wcredit13", "w13", "sdebit13", "scredit13", "s13"})
        differ << QStringLiteral("IFNULL(a.%1, '') IS NOT IFNULL(b.%1, '')").arg(QLatin1String(column));
    return raw.texts(QStringLiteral("SELECT count(*) FROM qpyeyjlj a JOIN f.qpyeyjlj b ON a.rowid = b.rowid WHERE ")
                     + differ.join(QStringLiteral(" OR ")))
        .value(0)
        .toLongLong();
}

void timeRollUp(const QString& folder)
{
    const QString book = fillOpeningChart(folder);
    const QString floorBook = folder + QStringLiteral("/rollup-floor.qpl");
    benchrun::copyBook(book, floorBook);
    mdlDAO::OpenAccountBook(book);
    if (mdlGlobal::LoadDecimalDigits() != 0)
        fail("decimal digits");
    const int quantityDigits = mdlGlobal::gintQtyDigits;
    pair(QStringLiteral("opening roll-up, 3k accounts + 30k sub-accounts"), QStringLiteral("a GROUP BY and UPDATE a level"), 1.5,
         [&] {
             if (!mdlDAO::IsBookOpen())
                 mdlDAO::OpenAccountBook(book);
         },
         [] { mdlAccount::RollUpOpeningBalances(13); }, [&] { rollUpFloor(floorBook, quantityDigits); });
    closeBook();
    const long long differing = rollUpDifferences(book, floorBook);
    std::fprintf(stderr, "opening roll-up: %lld rows differ from the floor's\n", differing);
    g_wrong += differing;
    QFile::remove(floorBook);
}

// ---- The year-end on a copy of the large book in December with December closed and 400 vouchers lines
// entered in advance; the floor runs the same set-based statements straight on SQLite.

void prepareYearEnd(const QString& book, const QString& copy)
{
    closeBook();
    benchrun::copyBook(book, copy);
    Raw raw(copy);
    raw.exec(QStringLiteral("UPDATE qpls SET ue='12', sfjz12=-1, sfncgz=-1"));
    raw.exec(QStringLiteral("INSERT INTO xpzk_Next (fdate, fgroup, fnum, facctid, fdebit, ue) "
                            "SELECT fdate, fgroup, fnum, facctid, fdebit, '1' FROM xpzk WHERE ue='1' LIMIT 400"));
}

// The inventory's year change, set-based: the quantities are compared as reals, which holds for
// the book's whole-number quantities.
namespace yearfloor {

const char* const kCleared = "'J00','J03','J05','J06','J13','J15','J16','J17','J21','J22','J23','J24','J25','J26','J27','J28','J29'";
const char* const kSurviving[] = {"J01", "J02", "J04", "J11", "J12", "J14"};

// What the drawer's documents drew of each source and goods; `leaving` is what those among them
// matching the condition (on their header h) drew.
void drawn(Raw& raw, const char* drawer, const QString& leaving)
{
    raw.exec(QStringLiteral("DROP TABLE IF EXISTS temp.drawn"));
    raw.exec(QStringLiteral("CREATE TEMP TABLE drawn AS SELECT h.ydh AS dh, l.hwdm AS hwdm, SUM(CAST(l.sl AS REAL)) AS sl, "
                            "SUM(CASE WHEN %2 THEN CAST(l.sl AS REAL) ELSE 0 END) AS leaving FROM jxcgcfb l JOIN jxcgczb h "
                            "ON l.djlx = h.djlx AND l.dh = h.dh WHERE h.djlx = '%1' AND h.ydh IS NOT NULL GROUP BY h.ydh, l.hwdm")
                 .arg(QLatin1String(drawer), leaving));
}

// The leaving share of temp.drawn moves into `column` of the source's lines, line by line in line
// order, the goods' last line taking the rest.
void shareOut(Raw& raw, const char* source, const char* column)
{
    raw.exec(QStringLiteral(
                 "UPDATE jxcgcfb SET %2 = rtrim(rtrim(printf('%.6f', IFNULL(CAST(%2 AS REAL), 0) + s.share), '0'), '.') FROM ("
                 "SELECT l.k, CASE WHEN row_number() OVER w = count(*) OVER (PARTITION BY l.dh, l.hwdm) "
                 "THEN max(0, d.leaving - (sum(l.open) OVER w - l.open)) "
                 "ELSE max(0, min(l.open, d.leaving - (sum(l.open) OVER w - l.open))) END AS share "
                 "FROM (SELECT rowid AS k, dh, hwdm, sxh, CAST(sl AS REAL) - IFNULL(CAST(%2 AS REAL), 0) AS open "
                 "FROM jxcgcfb WHERE djlx = '%1') l JOIN temp.drawn d ON d.dh = l.dh AND d.hwdm = l.hwdm AND d.leaving <> 0 "
                 "WINDOW w AS (PARTITION BY l.dh, l.hwdm ORDER BY CAST(l.sxh AS REAL), l.k ROWS UNBOUNDED PRECEDING)) s "
                 "WHERE jxcgcfb.rowid = s.k AND s.share <> 0")
                 .arg(QLatin1String(source), QLatin1String(column)));
}

// hx of every source not voided: drawn out when it has lines and none of its goods stays open.
void foldSources(Raw& raw, const char* source, const char* drawer, const QString& leaving)
{
    drawn(raw, drawer, leaving);
    raw.exec(QStringLiteral(
                 "UPDATE jxcgczb SET hx = s.done FROM (SELECT h.rowid AS k, CASE WHEN EXISTS (SELECT 1 FROM jxcgcfb l "
                 "WHERE l.djlx = h.djlx AND l.dh = h.dh) AND NOT EXISTS (SELECT 1 FROM (SELECT hwdm, SUM(CAST(sl AS REAL) - "
                 "IFNULL(CAST(oldsl AS REAL), 0)) AS open FROM jxcgcfb l WHERE l.djlx = h.djlx AND l.dh = h.dh GROUP BY hwdm) o "
                 "LEFT JOIN temp.drawn d ON d.dh = h.dh AND d.hwdm = o.hwdm WHERE o.open > IFNULL(d.sl, 0)) THEN -1 ELSE 0 END AS done "
                 "FROM jxcgczb h WHERE h.djlx = '%1' AND IFNULL(h.ddzz, 0) = 0) s "
                 "WHERE jxcgczb.rowid = s.k AND (jxcgczb.hx IS NULL OR (jxcgczb.hx <> 0) <> (s.done <> 0))")
                 .arg(QLatin1String(source)));
    shareOut(raw, source, "oldsl");
}

QString leavingTrade(const char* header)
{
    return QStringLiteral("(IFNULL(%1.ddzz, 0) <> 0 OR (IFNULL(%1.hx, 0) <> 0 AND round(IFNULL(CAST(%1.wfje AS REAL), 0) * 100) "
                          "= round(IFNULL(CAST(%1.zhj AS REAL), 0))))")
        .arg(QLatin1String(header));
}

void deleteWhere(Raw& raw, const char* djlx, const QString& condition)
{
    raw.exec(QStringLiteral("DELETE FROM jxcgcfb WHERE djlx = '%1' AND dh IN (SELECT h.dh FROM jxcgczb h WHERE h.djlx = '%1' AND %2)")
                 .arg(QLatin1String(djlx), condition));
    raw.exec(QStringLiteral("DELETE FROM jxcgczb AS h WHERE h.djlx = '%1' AND %2").arg(QLatin1String(djlx), condition));
}

void carryOverOpenDocuments(Raw& raw)
{
    const QString all = QStringLiteral("1");
    foldSources(raw, "J02", "J03", all);
    foldSources(raw, "J04", "J05", all);
    foldSources(raw, "J12", "J13", all);
    foldSources(raw, "J14", "J15", all);
    const QString leavingReturn = QStringLiteral("(IFNULL(h.ddzz, 0) <> 0 OR IFNULL(h.hx, 0) <> 0)");
    for (const auto& [source, returns] : {std::pair{"J02", "J04"}, std::pair{"J12", "J14"}}) {
        drawn(raw, returns, leavingReturn);
        shareOut(raw, source, "oldthsl");
    }
    for (const auto& [documents, payments] : {std::pair{"J02", "J06"}, std::pair{"J12", "J16"}})
        raw.exec(QStringLiteral("UPDATE jxcgczb SET wfje = printf('%.2f', IFNULL(CAST(wfje AS REAL), 0) + p.paid) FROM (SELECT yddh, "
                                "SUM(CAST(zzse AS REAL)) AS paid FROM jxcgcfb WHERE djlx = '%2' GROUP BY yddh) p "
                                "WHERE jxcgczb.djlx = '%1' AND IFNULL(jxcgczb.ddzz, 0) = 0 AND jxcgczb.dh = p.yddh")
                     .arg(QLatin1String(documents), QLatin1String(payments)));
    foldSources(raw, "J01", "J02", leavingTrade("h"));
    foldSources(raw, "J11", "J12", leavingTrade("h"));
    if (!raw.texts(QStringLiteral("SELECT 1 FROM jxcinitialize WHERE IFNULL(sfqyjxc, 0) <> 0")).isEmpty())
        fail("the year-end floor does not roll cost layers");
    raw.exec(QStringLiteral("DELETE FROM jxcgcfb WHERE djlx IN (%1)").arg(QLatin1String(kCleared)));
    raw.exec(QStringLiteral("DELETE FROM jxcgczb WHERE djlx IN (%1)").arg(QLatin1String(kCleared)));
    raw.exec(QStringLiteral("DELETE FROM jxcgczb WHERE djlx IN ('结转存货成本', '进销存销售成品')"));
    deleteWhere(raw, "J02", leavingTrade("h"));
    deleteWhere(raw, "J12", leavingTrade("h"));
    for (const char* djlx : {"J01", "J11", "J04", "J14"})
        deleteWhere(raw, djlx, leavingReturn);
    raw.exec(QStringLiteral("UPDATE kvJxc SET f2 = '0' WHERE f1 IN ('进销存业务流', 'smallid', %1) AND f1 <> 'J00'")
                 .arg(QLatin1String(kCleared)));
    for (const char* djlx : kSurviving) {
        raw.exec(QStringLiteral("UPDATE jxcgczb SET id = r.n FROM (SELECT rowid AS k, row_number() OVER (ORDER BY id, rowid) AS n "
                                "FROM jxcgczb WHERE djlx = '%1') r WHERE jxcgczb.rowid = r.k AND jxcgczb.id IS NOT r.n")
                     .arg(QLatin1String(djlx)));
        raw.exec(QStringLiteral("UPDATE kvJxc SET f2 = (SELECT count(*) FROM jxcgczb WHERE djlx = '%1') WHERE f1 = '%1'")
                     .arg(QLatin1String(djlx)));
    }
}

// The new year's voucher numbers go on from the vouchers brought in.
void renumberVoucherWords(Raw& raw)
{
    raw.exec(QStringLiteral("DROP TABLE IF EXISTS temp.highest"));
    raw.exec(QStringLiteral("CREATE TEMP TABLE highest AS SELECT upper(fgroup) AS word, CAST(ue AS INTEGER) AS month, "
                            "max(CAST(fnum AS INTEGER)) AS n FROM xpzk GROUP BY 1, 2"));
    QStringList sets;
    for (int month = 1; month <= 12; ++month)
        sets << QStringLiteral("pzh%1 = IFNULL((SELECT n FROM temp.highest WHERE word = upper(m4box.lb) AND month = %1), 0)").arg(month);
    raw.exec(QStringLiteral("UPDATE m4box SET ") + sets.join(u','));
}

} // namespace yearfloor

void yearEndFloor(const QString& copy)
{
    Raw raw(copy);
    QStringList opening = {QStringLiteral("s13=s12"), QStringLiteral("w13=w12"), QStringLiteral("z13=z12")};
    const char* movements[] = {"fydebit", "fycredit", "sydebit", "sycredit", "ywdebit", "ywcredit",
                               "fdebit",  "fcredit",  "sdebit",  "scredit",  "wdebit",  "wcredit"};
    for (const char* name : movements)
        opening << QLatin1String(name) + QStringLiteral("13='0'");
    QStringList shared;
    const QStringList target = raw.texts(QStringLiteral("SELECT lower(name) FROM pragma_table_info('xpzk')"));
    for (const QString& name : raw.texts(QStringLiteral("SELECT name FROM pragma_table_info('xpzk_Next')")))
        if (target.contains(name.toLower()))
            shared << u'"' + name + u'"';
    raw.exec(QStringLiteral("BEGIN"));
    raw.exec(QStringLiteral("DELETE FROM CON_cash WHERE htisno"));
    raw.exec(QStringLiteral("DELETE FROM CON_table WHERE isno"));
    raw.exec(QStringLiteral(
        "INSERT INTO CON_cash (htcode, fdate, fexp, otherfacctid, fdebit, fcredit, fpreparer, pzinfo) SELECT x.htcode, "
        "CAST(strftime('%Y', x.fdate) AS INTEGER) || '-' || CAST(strftime('%m', x.fdate) AS INTEGER) || '-' || "
        "CAST(strftime('%d', x.fdate) AS INTEGER), x.fexp, x.facctid1, x.fdebit, x.fcredit, x.fpreparer, strftime('%Y', x.fdate) "
        "|| '年第' || CAST(strftime('%m', x.fdate1) AS INTEGER) || '期 ' || x.fgroup || '-' || x.fnum "
        "FROM xpzk x JOIN CON_table c ON x.htcode = c.code"));
    raw.exec(QStringLiteral("UPDATE gys SET Qcyf=printf('%.2f', CAST(Qcyf AS REAL))"));
    raw.exec(QStringLiteral("UPDATE kehu SET Qcys=printf('%.2f', CAST(Qcys AS REAL))"));
    for (const char* table : {"xpzk", "jzmessage1", "gdzcmxb", "pzfc"})
        raw.exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    // the opening figures and every month cleared in one pass over the chart
    for (int month = 1; month <= 12; ++month) {
        for (const char* name : {"s", "w", "z"})
            opening << QStringLiteral("%1%2=NULL").arg(QLatin1String(name)).arg(month);
        for (const char* name : movements)
            opening << QStringLiteral("%1%2=NULL").arg(QLatin1String(name)).arg(month);
    }
    raw.exec(QStringLiteral("UPDATE qpyeyjlj SET ") + opening.join(u','));
    QStringList settings{QStringLiteral("sfncgz=0, ij=ij+1, ue='1', ttimmee='1'")};
    for (int month = 1; month <= 12; ++month)
        settings << QStringLiteral("sfjz%1=0").arg(month);
    raw.exec(QStringLiteral("UPDATE qpls SET ") + settings.join(u','));
    yearfloor::carryOverOpenDocuments(raw);
    raw.exec(QStringLiteral("INSERT INTO xpzk (%1) SELECT %1 FROM xpzk_Next").arg(shared.join(u',')));
    raw.exec(QStringLiteral("DELETE FROM xpzk_Next"));
    yearfloor::renumberVoucherWords(raw);
    raw.exec(QStringLiteral("COMMIT"));
}

void timeYearEnd(const QString& book, const QString& folder)
{
    const QString copy = folder + QStringLiteral("/yearend.qpl");
    const QString floorCopy = folder + QStringLiteral("/yearend-floor.qpl");
    pairPrepared(QStringLiteral("year-end carry-forward, 300k lines, 2k partners"), QStringLiteral("same statements raw"), 3,
                 [&] {
                     prepareYearEnd(book, copy);
                     mdlDAO::OpenAccountBook(copy);
                 },
                 [] { mdlAccount::CarryForwardBooks({}); }, [&] { prepareYearEnd(book, floorCopy); },
                 [&] { yearEndFloor(floorCopy); }, 3);
    closeBook();
    // the two books alike wherever the floor writes
    const std::vector<const char*> written = {"qpyeyjlj", "xpzk", "xpzk_Next", "kehu", "gys", "CON_cash", "CON_table", "jzmessage1", "gdzcmxb", "pzfc",
                                              "jxcgczb", "jxcgcfb", "kvJxc", "m4box"};
    auto byJob = rawsqlite::wholeTables(copy, written), byFloor = rawsqlite::wholeTables(floorCopy, written);
    // the program puts the settings table away under its other name when it closes the book
    byJob.push_back(rawsqlite::wholeTables(copy, {"qpls3"}).front());
    byFloor.push_back(rawsqlite::wholeTables(floorCopy, {"qpls"}).front());
    for (size_t t = 0; t < byJob.size(); ++t)
        if (!rawsqlite::sameRows(byJob[t], byFloor[t])) {
            std::fprintf(stderr, "year-end: %s differs from the floor's (%zu rows, %zu)", t < written.size() ? written[t] : "qpls",
                         byJob[t].size(), byFloor[t].size());
            if (byJob[t].size() == byFloor[t].size())
                for (size_t r = 0; r < byJob[t].size(); ++r)
                    for (size_t c = 0; c < byJob[t][r].values.size() && c < byFloor[t][r].values.size(); ++c)
                        if (byJob[t][r].values[c] != byFloor[t][r].values[c])
                            std::fprintf(stderr, " %s %s/%s", byJob[t][r].columns[c].c_str(), byJob[t][r].values[c].second.c_str(),
                                         byFloor[t][r].values[c].second.c_str());
            std::fprintf(stderr, "\n");
            ++g_wrong;
        }
    QFile::remove(copy);
    QFile::remove(floorCopy);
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
    std::printf("\n");
    for (const Row& r : g_rows) {
        const QByteArray what = (r.operation + QStringLiteral(" / ") + r.floorName).toUtf8();
        benchrun::goalLine(what.constData(), r.value / r.floor, "x", r.goal,
                           benchrun::pairedTimes(r.value, r.floor, qPrintable(r.unit)).c_str());
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() == 5 && args.at(1) == u"--read-memory")
        return readMemory(args.at(2), args.at(3), args.at(4));

    benchrun::Session session("large_books", args);
    const QString& folder = session.folder();
    try {
        QString book, oldBook;
        const double made = seconds([&] {
            largebook::Size size;
            for (int* n : {&size.accounts, &size.voucherLines, &size.partners, &size.documents})
                *n *= benchrun::scale();
            book = largebook::MakeCurrentBook(folder, QStringLiteral("大账套"), size);
            oldBook = largebook::MakeOldBook(folder, QStringLiteral("旧账套"), QStringLiteral(CORVANE_DATA_DIR), size);
        });
        std::fprintf(stderr, "made both books in %.1f s\n", made);
        const QStringList parts = args.mid(2);
        const auto wanted = [&](const char* part) { return parts.isEmpty() || parts.contains(QLatin1String(part)); };
        if (wanted("copies"))
            timeCopies(book, folder);
        if (wanted("opening"))
            timeOpening(book);
        if (wanted("reads"))
            timeReads(book);
        if (wanted("upgrade"))
            timeUpgrade(oldBook, book, folder);
        if (wanted("rollup"))
            timeRollUp(folder);
        if (wanted("yearend"))
            timeYearEnd(book, folder);
        printTable(QFileInfo(book).size());
        std::printf("rows that differ from the floors': %lld\n", g_wrong);
        if (g_wrong != 0)
            return 1;
    } catch (const jet::JetError& e) {
        fail(qPrintable(e.description()));
    } catch (const std::exception& e) {
        fail(e.what());
    }
    return 0;
}
