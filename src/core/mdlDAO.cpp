// The data-access module: the workspace of the run, the one open account book (locked against a
// second program), SQL text helpers and the table and field routines on the open book.
#include "core/mdlDAO.h"

#include "core/BookLock.h"
#include "core/BookWriteTurn.h"
#include "core/OperatorTables.h"
#include "core/Transaction.h"
#include "core/mdlGlobal.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/error/NumberedError.h"
#include "platform/vb/vb.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mdlDAO {

BookLock::BookLock() = default;
BookLock::~BookLock() { unlock(); }

namespace {
// The lock file stands beside the file the name leads to, so a symbolic link meets it.
QString lockTargetOf(const QString& bookPath)
{
    const QFileInfo info(bookPath);
    return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

bool sameFile(int fd, const QString& path)
{
    struct stat open {}, named {};
    return fd >= 0 && ::fstat(fd, &open) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0
           && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}
} // namespace

// The OS lock is on the file itself, so a hard link meets it too (and it goes with a program that dies).
BookLock::Result BookLock::tryLock(const QString& bookPath)
{
    const QString target = lockTargetOf(bookPath);
    if (file_ && target == target_)
        return lockFileItself(target);
    unlock();
    auto file = std::make_unique<QLockFile>(target + QStringLiteral(".lock"));
    file->setStaleLockTime(0); // only the lock of a program that is no longer running is taken over
    if (!file->tryLock(0))
        return file->error() == QLockFile::LockFailedError ? Result::HeldElsewhere : Result::CannotLock;
    file_ = std::move(file);
    target_ = target;
    return lockFileItself(target);
}

// While the lock file is held no other program gets as far as this lock, so moving it from the file
// the name led to before to the file it leads to now leaves no moment in which the book is free.
BookLock::Result BookLock::lockFileItself(const QString& target)
{
    if (sameFile(fd_, target))
        return Result::Taken;
    const int fd = ::open(QFile::encodeName(target).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        unlock();
        return held ? Result::HeldElsewhere : Result::CannotLock;
    }
    // a file that does not open is reported by the opening that follows
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = fd;
    return Result::Taken;
}

bool BookLock::holds(const QString& bookPath) const { return file_ && lockTargetOf(bookPath) == target_; }

void BookLock::unlock()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (file_) {
        file_->unlock();
        file_.reset();
    }
    target_.clear();
}

namespace {

std::unique_ptr<jet::Workspace> g_workspace;
jet::DatabasePtr g_book;
BookLock g_bookLock;
QString g_lastOpenError;
bool g_lastOpenLocked = false;
bool g_lastOpenRefused = false;

const QString kWorkgroupUser = QStringLiteral("Tamblin");

jet::Database& book()
{
    if (!g_book || !g_book->isOpen())
        throw jet::JetError(3420, QStringLiteral("对象无效或不再被设置（没有打开的账套）。"));
    return *g_book;
}

// The workgroup password of this installation: the setting Workgroup/Password of Corvane.ini in the
// application folder, written by the installation; without it the workgroup account has no password.
QString workgroupPassword()
{
    const QSettings ini(app::appPath(QStringLiteral("Corvane.ini")), QSettings::IniFormat);
    return ini.value(QStringLiteral("Workgroup/Password"), QString()).toString();
}

void releaseBookLock() { g_bookLock.unlock(); }

// A second program on the same file would overwrite the book's shared scratch tables, and a file
// share's own locks cannot be trusted. A book on a server is shared by design: the server keeps its
// rules under concurrency, so it takes no lock here.
bool lockBook(const QString& path)
{
    if (jet::isServerBook(path))
        return true;
    const BookLock::Result result = g_bookLock.tryLock(path);
    if (result == BookLock::Result::Taken)
        return true;
    g_lastOpenLocked = true;
    g_lastOpenError = result == BookLock::Result::HeldElsewhere
                          ? QStringLiteral("账套“%1”已被另一个程序打开，不能同时打开。").arg(QFileInfo(path).fileName())
                          : QStringLiteral("不能锁定账套“%1”（文件夹没有写入权限）。").arg(QFileInfo(path).fileName());
    return false;
}

void attachModel(const jet::DatabasePtr& db)
{
    const QString model = app::appPath(QStringLiteral("Corvane.MDL"));
    if (!QFileInfo(model).isFile())
        return;
    try {
        db->attachExternal(model);
    } catch (const jet::JetError&) {
        // a statement naming the model reports the problem itself
    }
}

} // namespace

QString FormatSqlValue(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    return vb::Trim(vb::CStr(value));
}

QString FormatSqlValueComma(const QVariant& value) { return FormatSqlValue(value) + QStringLiteral(", "); }

QString QuoteSql(const QString& text)
{
    QString out = text;
    out.replace(u'\'', QStringLiteral("''"));
    return u'\'' + out + u'\'';
}

QString SqlLiteral(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("Null");
    switch (value.typeId()) {
    case QMetaType::QString:
        return QuoteSql(value.toString());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return u'#' + value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + u'#';
    default:
        return vb::CStr(value);
    }
}

QString QuoteSqlComma(const QString& text) { return QuoteSql(text) + QStringLiteral(", "); }

// Longer than any text column a find searches; the engine's own limit on patterns lies far beyond.
constexpr qsizetype kMaxFindText = 255;

// Every find and "begins with" test builds its pattern here: a control character (a NUL, a tab or a
// line break pasted in) is dropped, since no name or code holds one, and a text beyond any column's
// width is refused with a message rather than handed to the engine.
QString EscapeLike(const QString& text)
{
    QString out;
    out.reserve(text.size() + 4);
    qsizetype kept = 0;
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            continue;
        if (++kept > kMaxFindText)
            throw jet::JetError(3000, QStringLiteral("查找的内容太长（最多%1个字符），请缩短后再查找。").arg(kMaxFindText),
                                QStringLiteral("mdlDAO"));
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[') {
            out += u'[';
            out += c;
            out += u']';
        } else {
            out += c;
        }
    }
    return out;
}

QString QuoteIdentifier(const QString& name)
{
    const QString n = name.trimmed();
    bool bad = n.isEmpty() || n.size() > 64 || n.startsWith(u' ');
    for (const QChar c : n)
        if (c == u']' || c == u'[' || c == u'!' || c == u'.' || c == u'`' || c.unicode() < 0x20)
            bad = true;
    if (bad)
        throw jet::JetError(3125, QStringLiteral("“%1”不是有效的名称。").arg(name));
    return u'[' + n + u']';
}

void OpenWorkgroupSession()
{
    CloseWorkspace();
    g_workspace = jet::createWorkspace(app::appPath(QStringLiteral("System.mdw")), kWorkgroupUser, workgroupPassword());
    dialogs::setTransactionProbe([] { return g_workspace && g_workspace->transactionLevel() > 0; });
}

void CloseWorkspace()
{
    try {
        if (g_book)
            g_book->close();
    } catch (...) {
        errors::logDropped("closing the book");
    }
    g_book.reset();
    releaseBookLock();
    try {
        if (g_workspace)
            g_workspace->close();
    } catch (...) {
        errors::logDropped("closing the workspace");
    }
    g_workspace.reset();
}

jet::Workspace& workspace()
{
    if (!g_workspace)
        throw jet::JetError(3420, QStringLiteral("对象无效或不再被设置（工作区没有打开）。"));
    return *g_workspace;
}

bool HasWorkspace() { return g_workspace != nullptr; }

void BeginTrans() { workspace().beginTrans(); }
void CommitTrans() { workspace().commitTrans(); }
void Rollback() { workspace().rollback(); }

void runInTransaction(const std::function<void()>& work)
{
    Transaction transaction;
    work();
    transaction.Commit();
}

namespace conflictretry {
// Random, and growing with each attempt, so that two operators who collided do not collide again in step.
void pauseBeforeAttempt(int attempt)
{
    const int upTo = 5 << std::min(attempt, 6);
    QThread::msleep(unsigned(QRandomGenerator::global()->bounded(1, upTo + 1)));
}
} // namespace conflictretry

namespace bookwriteturn {

jet::DatabasePtr g_turnBook; // the book whose turn this program holds

namespace {

// How long one look of the waiting window waits for the server's answer.
constexpr int kTurnLookMs = 50;

QString holderPart(const QString& holder) { return holder.isEmpty() ? QString() : QStringLiteral("（操作员：%1）").arg(holder); }

// The request waits in the server's queue while a window says whom the save waits for; the operator
// may give up, and the save then ends before its transaction begins, having written nothing. The
// holder is read before the request is sent: while it waits the connection runs nothing else.
void waitForTurn(jet::Database& book, const QString& me)
{
    const QString holder = jet::writeTurnHolder(book);
    jet::joinWriteTurnQueue(book, me);
    dialogs::WaitRequest wait;
    wait.title = dialogs::defaultTitle();
    wait.text = [&holder] { return QStringLiteral("其他用户正在保存账簿%1，请稍候……").arg(holderPart(holder)); };
    wait.intervalMs = 10;
    wait.ready = [&book] { return jet::writeTurnCame(book, kTurnLookMs); };
    bool came = false;
    try {
        came = dialogs::WaitUntil(wait);
    } catch (...) {
        jet::leaveWriteTurnQueue(book);
        throw;
    }
    if (!came) {
        jet::leaveWriteTurnQueue(book);
        throw jet::JetError(kTurnGivenUpError, QStringLiteral("其他用户正在保存账簿%1，您放弃了等待，本次的修改没有保存。").arg(holderPart(holder)));
    }
}

} // namespace

void take()
{
    if (g_turnBook || !g_book || !g_book->isOpen())
        return;
    if (!jet::tryWriteTurn(*g_book, mdlGlobal::gstrUserName))
        waitForTurn(*g_book, mdlGlobal::gstrUserName);
    g_turnBook = g_book;
}

void giveBack()
{
    const jet::DatabasePtr book = std::move(g_turnBook);
    g_turnBook.reset();
    try {
        if (book && book->isOpen())
            jet::endWriteTurn(*book);
    } catch (...) {
        errors::logDropped("giving back the book's write turn");
    }
}

} // namespace bookwriteturn

bool runRetryingTransaction(const std::function<bool()>& work)
{
    const auto once = [&work] {
        Transaction transaction;
        if (!work())
            return false;
        transaction.Commit();
        return true;
    };
    if (workspace().transactionLevel() > 0)
        return once();
    for (int attempt = 1;; ++attempt) {
        try {
            return once();
        } catch (const jet::JetError& error) {
            if (error.number() != kConflictError || attempt >= kTransactionAttempts)
                throw;
            errors::log(QStringLiteral("attempt %1 lost a conflict with another operator, repeating: %2")
                            .arg(QString::number(attempt), error.detail()));
        }
        conflictretry::pauseBeforeAttempt(attempt);
    }
}

std::optional<bool> runExclusiveRetryingTransaction(const QString& key, const std::function<bool()>& work)
{
    const jet::DatabasePtr book = g_book && g_book->isOpen() ? g_book : nullptr;
    if (!book)
        return runRetryingTransaction(work);
    if (!jet::tryExclusiveRun(*book, key))
        return std::nullopt;
    const auto end = [&] {
        try {
            jet::endExclusiveRun(*book, key);
        } catch (...) {
            errors::logDropped("ending an exclusive run");
        }
    };
    try {
        const bool committed = runRetryingTransaction(work);
        end();
        return committed;
    } catch (...) {
        end();
        throw;
    }
}

jet::DatabasePtr OpenDatabase(const QString& path) { return workspace().openDatabase(path); }

void CloseDatabase(const jet::DatabasePtr& db)
{
    try {
        if (db)
            db->close();
    } catch (...) {
        errors::logDropped("closing a database");
    }
}

TableDef CreateTableDef(const QString& name) { return TableDef{name, {}}; }

void AppendTableDef(const TableDef& def)
{
    book().createTable(def.name, def.fields);
    book().refresh();
}

void RenameTable(const QString& oldName, const QString& newName)
{
    book().renameTable(oldName, newName);
    book().refresh();
}

void DropTable(const QString& name)
{
    if (TableExists(name))
        book().dropTable(name);
    book().refresh();
}

void RefreshTableDefs() { book().refresh(); }

void CreateQueryDef(const QString& name, const QString& sql) { book().createQueryDef(name, sql); }
void DropQueryDef(const QString& name) { book().dropQueryDef(name); }

std::vector<jet::Field> GetFields(const QString& table) { return book().fields(table); }

jet::Field GetField(const QString& table, const QString& field)
{
    for (const jet::Field& f : GetFields(table))
        if (f.name.compare(field, Qt::CaseInsensitive) == 0)
            return f;
    throw jet::JetError(3265, QStringLiteral("在此集合中找不到项目（字段“%1”）。").arg(field));
}

jet::Field GetField(const QString& table, int index)
{
    const auto fields = GetFields(table);
    if (index < 0 || index >= int(fields.size()))
        throw jet::JetError(3265, QStringLiteral("在此集合中找不到项目（第 %1 个字段）。").arg(index));
    return fields[size_t(index)];
}

namespace {
jet::Field fieldOf(const QString& name, int type, int size, const QVariant& defaultValue, bool allowZeroLength)
{
    jet::Field f;
    f.name = name;
    f.type = type;
    f.size = size == -1 ? 0 : size;
    f.defaultValue = defaultValue;
    f.allowZeroLength = allowZeroLength;
    return f;
}
} // namespace

void AddField(const QString& table, const QString& field, int type, int size, const QVariant& defaultValue,
              bool allowZeroLength)
{
    book().addField(table, fieldOf(field, type, size, defaultValue, allowZeroLength));
    book().refresh();
}

void ChangeFieldType(const QString& table, const QString& field, int type, int size, bool allowZeroLength)
{
    book().changeFieldType(table, fieldOf(field, type, size, {}, allowZeroLength));
    book().refresh();
}

void RenameField(const QString& table, const QString& field, const QString& newName)
{
    book().renameField(table, field, newName);
    book().refresh();
}

void DropField(const QString& table, const QString& field)
{
    book().dropField(table, field);
    book().refresh();
}

int ExecuteSql(const QString& sql) { return book().execute(sql); }

jet::PreparedStatementPtr PrepareSql(const QString& sql) { return book().prepare(sql); }

void InsertRow(const QString& table, const QVariantMap& columns)
{
    QStringList names, literals;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        names << QuoteIdentifier(it.key());
        literals << SqlLiteral(it.value());
    }
    ExecuteSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(QuoteIdentifier(table), names.join(QStringLiteral(", ")), literals.join(QStringLiteral(", "))));
}

QString selectStatementFor(const QString& sqlOrTable)
{
    QString text = sqlOrTable;
    int start = 0;
    while (start < text.size() && text[start].isSpace())
        ++start;
    text = text.mid(start);
    if (text.left(6).compare(u"SELECT", Qt::CaseInsensitive) != 0)
        text = QStringLiteral("SELECT * FROM [") + text + u']';
    return text;
}

jet::RecordsetPtr OpenRecordset(const QString& sqlOrTable, int type)
{
    return book().openRecordset(selectStatementFor(sqlOrTable), type);
}

QVariant GetScalar(const QString& sql) { return book().scalar(sql); }

// Asked through a derived table: a SELECT of the table itself would be read in table order, and on a
// server the plan that keeps that order for its first row scans every row the filter refuses, where
// the filter's index finds at once that there is none.
QString ExistsStatement(const QString& table, const QString& filter)
{
    return QStringLiteral("SELECT 1 FROM (SELECT TOP 1 1 AS [found] FROM ") + QuoteIdentifier(table)
           + (filter.isEmpty() ? QStringLiteral(" WHERE 1=1") : QStringLiteral(" WHERE ") + filter) + QStringLiteral(") AS [exists_row]");
}

bool RecordExists(const QString& table, const QString& filter)
{
    return OpenRecordset(ExistsStatement(table, filter), jet::dbOpenSnapshot)->recordCount() > 0;
}

bool ValueExists(const QString& table, const QString& field, const QString& value)
{
    return RecordExists(table, QuoteIdentifier(field) + u'=' + QuoteSql(value));
}

namespace {
// The first field of the first row whose key field equals the key, written as an SQL literal.
QString lookup(const QString& table, const QString& field, const QString& keyField, const QString& keyLiteral)
{
    auto rs = OpenRecordset(QStringLiteral("SELECT ") + QuoteIdentifier(field) + QStringLiteral(" FROM ")
                                + QuoteIdentifier(table) + QStringLiteral(" WHERE ") + QuoteIdentifier(keyField) + u'='
                                + keyLiteral,
                            jet::dbOpenSnapshot);
    if (rs->eof())
        return {};
    const QVariant v = rs->field(0);
    if (!v.isValid() || v.isNull())
        return {};
    return vb::CStr(v);
}
} // namespace

QString LookupByText(const QString& table, const QString& field, const QString& keyField, const QString& key)
{
    return lookup(table, field, keyField, QuoteSql(key));
}

QString LookupByNumber(const QString& table, const QString& field, const QString& keyField, double key)
{
    return lookup(table, field, keyField, FormatSqlValue(key));
}

bool TableExists(const QString& table)
{
    book().refresh();
    const QString wanted = table.toUpper();
    for (const QString& name : book().tableNames())
        if (name.toUpper() == wanted)
            return true;
    return false;
}

bool FieldExists(const QString& table, const QString& field)
{
    book().refresh();
    const QString wanted = field.toUpper();
    for (const jet::Field& f : book().fields(table))
        if (f.name.toUpper() == wanted)
            return true;
    return false;
}

void RestoreSettingsTable()
{
    for (const QString& name : {QStringLiteral("qpls3"), QStringLiteral("qpls2"), QStringLiteral("qpls1")}) {
        if (TableExists(name)) {
            RenameTable(name, QStringLiteral("qpls"));
            return;
        }
    }
}

void HideSettingsTable() { RenameTable(QStringLiteral("qpls"), QStringLiteral("qpls3")); }

namespace {

constexpr int kErrUnknownFormat = 3343;

QString bookShown(const QString& path)
{
    return jet::isServerBook(path) ? jet::serverBookSchema(path) : QFileInfo(path).fileName();
}

QString noBookMessage(const QString& path, const QString& cause)
{
    return jet::isServerBook(path)
               ? QStringLiteral("服务器上的“%1”不是本软件的账套或已经损坏（%2），不能打开。").arg(bookShown(path), cause)
               : QStringLiteral("文件“%1”不是本软件的账套文件或已经损坏（%2），不能打开。").arg(bookShown(path), cause);
}

// The settings table under whichever name a closed or a broken-off open left it, in the order the
// opening restores it.
QString settingsTableOf(jet::Database& db)
{
    const QStringList names = db.tableNames();
    for (const QString& wanted : {QStringLiteral("qpls3"), QStringLiteral("qpls2"), QStringLiteral("qpls1"), QStringLiteral("qpls")})
        for (const QString& name : names)
            if (name.compare(wanted, Qt::CaseInsensitive) == 0)
                return name;
    return {};
}

// A file without its settings table is another program's database or a half-made book: every later
// step would meet missing tables.
QString whyNoSettingsTable(jet::Database& db, const QString& path)
{
    if (!settingsTableOf(db).isEmpty())
        return {};
    const bool empty = !jet::isServerBook(path) && QFileInfo(path).size() == 0;
    return noBookMessage(path, empty ? QStringLiteral("文件是空的") : QStringLiteral("缺少账套设置表"));
}

QString cannotWriteMessage(const QString& path)
{
    return QStringLiteral("账套文件“%1”不能写入（文件只读，或者没有写入它的权限），不能打开。\n"
                          "请取消文件的只读属性，或者请系统管理员给予写入权限后再打开。")
        .arg(QDir::toNativeSeparators(path));
}

// The journal of the first write, the log lines and the closing copy need room: on a fuller disk the
// opening would stop half way.
constexpr qint64 kLeastFreeBytes = 1024 * 1024;

qint64 freeBytesBeside(const QString& path)
{
    const QStorageInfo volume(QFileInfo(path).absolutePath());
    return volume.isValid() ? volume.bytesAvailable() : -1;
}

// Records why the file was refused, with everything taken for it let go.
void refuseOpen(const QString& message)
{
    g_lastOpenError = message;
    g_lastOpenRefused = true;
    if (g_book) {
        CloseDatabase(g_book);
        g_book.reset();
    }
    releaseBookLock();
}

} // namespace

QString DiskFullMessage(const QString& path)
{
    if (jet::isServerBook(path))
        return QStringLiteral("数据库服务器的磁盘已满，账套“%1”不能打开。\n请与系统管理员联系。").arg(bookShown(path));
    const qint64 free = freeBytesBeside(path);
    return QStringLiteral("账套“%1”所在的磁盘已满（只剩 %2 KB 可用空间），不能打开账套。\n请先腾出磁盘空间，再打开账套。")
        .arg(QDir::toNativeSeparators(path), QString::number(std::max<qint64>(free, 0) / 1024));
}

QString WhyNoBookToWorkIn(jet::Database& db)
{
    const QString path = db.name();
    if (QString why = whyNoSettingsTable(db, path); !why.isEmpty())
        return why;
    if (db.openRecordset(ExistsStatement(settingsTableOf(db), {}), jet::dbOpenSnapshot)->recordCount() == 0)
        return noBookMessage(path, QStringLiteral("账套设置表没有记录"));
    // The revision is written with the table, so a table without it is damaged: the upgrade would
    // take the book for one of no revision and write it before failing.
    if (db.tableExists(QStringLiteral("Version"))
        && db.openRecordset(ExistsStatement(QStringLiteral("Version"), {}), jet::dbOpenSnapshot)->recordCount() == 0)
        return noBookMessage(path, QStringLiteral("版本表没有记录"));
    return {};
}

QString WhyNoBookFile(const QString& path)
{
    try {
        auto db = workspace().openDatabase(path, true);
        struct Closer {
            jet::DatabasePtr& db;
            ~Closer()
            {
                try {
                    CloseDatabase(db);
                } catch (...) { // the answer is read already; a failed close of a read-only look changes nothing
                    errors::logDropped("WhyNoBookFile");
                }
            }
        } closer{db};
        if (QString why = whyNoSettingsTable(*db, path); !why.isEmpty())
            return why;
        if (!db->tableExists(QStringLiteral("xyyhglk")))
            return noBookMessage(path, QStringLiteral("缺少账套用户表"));
        return WhyNoBookToWorkIn(*db);
    } catch (const jet::JetError& e) {
        if (e.number() == kErrUnknownFormat)
            return noBookMessage(path, QStringLiteral("不可识别的数据库格式"));
        throw;
    }
}

void OpenAccountBook(const QString& path) { OpenAccountBook(path, {}); }

// Nothing is written to the file before every check has passed, so a refused file stays as it was.
void OpenAccountBook(const QString& path, const BookVetting& vet)
{
    g_lastOpenError.clear();
    g_lastOpenLocked = false;
    g_lastOpenRefused = false;
    if (g_book) { // the book object of before is released, as a reassigned database object was
        CloseDatabase(g_book);
        g_book.reset();
    }
    const bool file = !jet::isServerBook(path);
    if (file && QFileInfo(path).isFile() && freeBytesBeside(path) >= 0 && freeBytesBeside(path) < kLeastFreeBytes)
        return refuseOpen(DiskFullMessage(path));
    if (!lockBook(path))
        return;
    try {
        g_book = OpenDatabase(path);
    } catch (const jet::JetError& e) {
        if (e.number() == kErrUnknownFormat)
            return refuseOpen(noBookMessage(path, QStringLiteral("不可识别的数据库格式")));
        g_lastOpenError = e.description();
        releaseBookLock();
        return;
    }
    try {
        if (QString why = whyNoSettingsTable(*g_book, path); !why.isEmpty())
            return refuseOpen(why);
        if (g_book->isReadOnly())
            return refuseOpen(cannotWriteMessage(path));
        if (vet)
            if (QString why = vet(*g_book); !why.isEmpty())
                return refuseOpen(why);
        RestoreSettingsTable();
        g_book->setSessionTables(OperatorTables::OfServerBook());
    } catch (const jet::JetError& e) {
        if (e.number() == kErrDiskFull)
            return refuseOpen(DiskFullMessage(path));
        if (e.number() == kErrUnknownFormat)
            return refuseOpen(noBookMessage(path, QStringLiteral("不可识别的数据库格式")));
        g_lastOpenError = e.description();
        CloseDatabase(g_book);
        g_book.reset();
        releaseBookLock();
        return;
    }
    attachModel(g_book);
}

namespace {
void closeBook()
{
    // Other programs may have a server book open: its settings table keeps its name.
    try {
        if (g_book && !jet::isServerBook(g_book->name()))
            HideSettingsTable();
    } catch (...) {
        errors::logDropped("hiding the settings table");
    }
    CloseDatabase(g_book);
    g_book.reset();
}
} // namespace

void CloseAccountBook()
{
    closeBook();
    releaseBookLock();
}

void CloseAccountBookKeepingLock() { closeBook(); }

BookFileHold::BookFileHold(const QString& bookPath) : path_(bookPath)
{
    if (jet::isServerBook(bookPath))
        return;
    if (g_bookLock.holds(bookPath)) {
        // this program's own book, closed for the work; open, it is in use
        if (g_book && g_book->isOpen())
            result_ = BookLock::Result::HeldElsewhere;
        return;
    }
    own_ = std::make_unique<BookLock>();
    result_ = own_->tryLock(bookPath);
}

BookFileHold::~BookFileHold() = default;

QString BookFileHold::refusal(const QString& deed) const
{
    const QString name = QFileInfo(path_).fileName();
    switch (result_) {
    case BookLock::Result::Taken: return {};
    case BookLock::Result::HeldElsewhere: return QStringLiteral("账套【%1】正在被其他用户使用，不能%2！").arg(name, deed);
    case BookLock::Result::CannotLock: break;
    }
    return QStringLiteral("不能锁定账套【%1】（文件夹没有写入权限），不能%2！").arg(name, deed);
}

QVariant LargestNumber(const QString& table, const jet::KeyValues& keys, const QString& column)
{
    return jet::largestNumber(book(), table, keys, column);
}

void CreateNumberIndex(const QString& table, const QStringList& keyColumns, const QString& column)
{
    jet::createNumberIndex(book(), table, keyColumns, column);
}

jet::DatabasePtr AcctBook() { return g_book && g_book->isOpen() ? g_book : nullptr; }
bool IsBookOpen() { return AcctBook() != nullptr; }
QString LastOpenError() { return g_lastOpenError; }
bool LastOpenRefusedByLock() { return g_lastOpenLocked; }
bool LastOpenRefusedTheFile() { return g_lastOpenRefused; }

} // namespace mdlDAO
