// File services of the book administration. Invariant: no operation here removes or overwrites the last
// good copy of a book before its replacement has been written completely, is known to pass the engine's
// structural check (a byte copy through its source, a compacted copy itself) and is on disk together
// with its folder entry.
#include "core/basFile.h"

#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/error/NumberedError.h"
#include "platform/jet/DatabaseFile.h"
#include "platform/jet/Jet.h"
#include "platform/jet/ServerBookName.h"
#include "platform/vb/vb.h"
#include "core/BookLock.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryFile>
#include <QThread>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace basFile {

namespace {

constexpr int kErrFileNotFound = 53;
constexpr int kErrDeviceIo = 57;
constexpr int kErrDiskFull = 61;
constexpr int kErrPathAccess = 75;
constexpr int kErrNotADatabase = 3049;
constexpr int kErrBookInUse = 3045; // the engine's "file already in use"

struct Failure {
    int number;
    QString description;
};

int separatorIndex(const QString& path)
{
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

// The file name of a path, or the whole text when it holds no separator.
QString nameOnly(const QString& path)
{
    return path.mid(separatorIndex(path) + 1);
}

// Opens and closes the book around a piece of work, as the file services must leave it closed.
class OpenBookScope {
public:
    explicit OpenBookScope(const QString& bookPath) { mdlDAO::OpenAccountBook(bookPath); }
    ~OpenBookScope() { mdlDAO::CloseAccountBook(); }
    OpenBookScope(const OpenBookScope&) = delete;
    OpenBookScope& operator=(const OpenBookScope&) = delete;
};

bool isTheOpenBook(const QString& bookPath)
{
    const jet::DatabasePtr open = mdlDAO::AcctBook();
    if (!open)
        return false;
    if (jet::isServerBook(bookPath))
        return open->name() == bookPath;
    return QFileInfo(open->name()).absoluteFilePath() == QFileInfo(bookPath).absoluteFilePath();
}

// A check that met another program's lock on the file (its opening or closing writes the settings
// table's name, in a moment): the engine's "database is locked" in the detail, which its own number
// does not tell from a file that is no database.
bool lockedByAnotherProgram(const jet::JetError& e)
{
    const QString detail = e.detail();
    return detail.contains(QLatin1String("locked"), Qt::CaseInsensitive) || detail.contains(QLatin1String("busy"), Qt::CaseInsensitive);
}

// As long as an opening waits for another program's lock on the file (the engine's busy time).
constexpr int kLockWaitMs = 3000;
constexpr int kLockPollMs = 100;

QString lockedMessage(const QString& path)
{
    return QStringLiteral("账套文件“%1”正被另一个程序使用，暂时不能读取；文件没有保存，请稍后再试。").arg(QFileInfo(path).fileName());
}

// Runs a check of the closed file again while another program holds the file's lock, as an opening
// waits for it; then says that, never that the file is no database.
std::optional<Failure> checkWaitingForLocks(const QString& path, const std::function<std::optional<Failure>()>& check)
{
    for (int waited = 0;; waited += kLockPollMs) {
        try {
            return check();
        } catch (const jet::JetError& e) {
            if (!lockedByAnotherProgram(e))
                return Failure{e.number(), e.description()};
            if (waited >= kLockWaitMs) {
                errors::log(QStringLiteral("check of %1: %2").arg(path, e.detail()));
                return Failure{kErrBookInUse, lockedMessage(path)};
            }
        }
        QThread::msleep(kLockPollMs);
    }
}

// The engine's structural check of a book file before a copy of it may replace anything: every page
// and row is read, which is what a torn or truncated file fails; matching index entries to rows
// would cost five times as much.
std::optional<Failure> checkStructure(const QString& path)
{
    return checkWaitingForLocks(path, [&]() -> std::optional<Failure> {
        const QString verdict = jet::checkDatabaseFile(path, jet::FileCheck::Structure);
        if (verdict.compare(QLatin1String("ok"), Qt::CaseInsensitive) == 0)
            return std::nullopt;
        errors::log(QStringLiteral("integrity check of %1: %2").arg(path, verdict)); // the engine's own words
        return Failure{kErrNotADatabase, QStringLiteral("复制的文件未通过完整性检查。")};
    });
}

// A copy stands in for a book only when it is one: the settings table under any name that opening
// a book accepts. An empty file, or another program's database, is refused like the opening does.
std::optional<Failure> checkIsBook(const QString& path, qint64 length)
{
    const Failure noBook{kErrNotADatabase,
                         QStringLiteral("文件“%1”不是有效的账套文件（缺少账套设置表）。").arg(QFileInfo(path).fileName())};
    if (length == 0)
        return noBook;
    return checkWaitingForLocks(path, [&]() -> std::optional<Failure> {
        const QStringList settings{QStringLiteral("qpls"), QStringLiteral("qpls3"), QStringLiteral("qpls2"), QStringLiteral("qpls1")};
        if (jet::firstTableOfFile(path, settings).isEmpty())
            return noBook;
        return std::nullopt;
    });
}

// Our temporary copies are ".<target name>.XXXXXX.tmp" beside the target.
const QString kTemporaryPrefix = QStringLiteral(".");
const QString kTemporarySuffix = QStringLiteral(".XXXXXX.tmp");

const QRegularExpression& temporaryName()
{
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.[A-Za-z0-9]{6}\\.tmp(-journal)?$"));
    return pattern;
}

// The temporary copies this program is writing now, which no sweep of its own removes.
QSet<QString>& ownTemporaries()
{
    static QSet<QString> paths;
    return paths;
}

// Every copy of ours is locked by its writer (an OS lock on the copy itself, flock: the engine's own
// locks on the file, and its closing of the file, leave it alone) from the moment it is made until it
// is renamed over its target or removed. The lock goes with the writer however it ends, so a copy
// whose lock is free was left by a writer that is gone, whatever its age and whatever else holds
// its target. Its writer takes the lock just after making the file and before writing a byte: an
// empty copy made in the last minute is left for a later sweep.
constexpr qint64 kCopyLockGraceSeconds = 60;

bool writerHoldsCopy(const QString& copy)
{
    const int fd = ::open(QFile::encodeName(copy).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return true; // nothing this program may judge
    const bool free = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
    ::close(fd);
    return !free;
}

// A copy (or the engine's journal of one, "<copy>-journal", which goes with its copy) is a leftover
// when its writer is gone. A journal without its copy is always one.
bool leftOver(const QFileInfo& entry)
{
    if (ownTemporaries().contains(entry.absoluteFilePath().remove(QStringLiteral("-journal"))))
        return false;
    QString copy = entry.absoluteFilePath();
    if (copy.endsWith(QStringLiteral("-journal"))) {
        copy.chop(int(QStringLiteral("-journal").size()));
        if (!QFileInfo::exists(copy))
            return true;
    }
    const QFileInfo copyInfo(copy);
    if (copyInfo.size() == 0 && copyInfo.lastModified().secsTo(QDateTime::currentDateTime()) < kCopyLockGraceSeconds)
        return false;
    return !writerHoldsCopy(copy);
}

void removeStaleTemporaries(const QString& folder, const QRegularExpression& name)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries)
        if (name.match(entry.fileName()).hasMatch() && leftOver(entry))
            QFile::remove(entry.absoluteFilePath());
}

// A copy of ours that knows it is being written, so that no sweep of this program takes it, and that
// holds its lock for every other program's (see writerHoldsCopy) until it is renamed or removed.
class OwnTemporary : public QTemporaryFile {
public:
    using QTemporaryFile::QTemporaryFile;
    ~OwnTemporary() override
    {
        ownTemporaries().remove(known_);
        releaseLock();
    }
    bool open(OpenMode flags) override
    {
        const bool opened = QTemporaryFile::open(flags);
        if (opened && known_.isEmpty()) {
            known_ = QFileInfo(fileName()).absoluteFilePath();
            ownTemporaries().insert(known_);
            lock_ = ::open(QFile::encodeName(known_).constData(), O_RDONLY | O_CLOEXEC);
            if (lock_ >= 0)
                ::flock(lock_, LOCK_EX);
        }
        return opened;
    }
    // Once the copy holds its target's name: the lock would keep the book itself from its next opening.
    void releaseLock()
    {
        if (lock_ >= 0)
            ::close(lock_);
        lock_ = -1;
    }

private:
    QString known_;
    int lock_ = -1;
};

void removeStaleTemporaries(const QString& folder) { removeStaleTemporaries(folder, temporaryName()); }

bool flushToDisk(QFile& file)
{
    return file.flush() && ::fsync(file.handle()) == 0;
}

// fsync of a file or a folder by its path.
bool syncPath(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Replaces target by the checked temporary file in one step; target keeps the permissions given. The
// new file and its folder entry reach the disk before the rename, so a crash right after it cannot
// leave the name pointing at a file whose contents were still in memory; a rename lost in a crash
// leaves the earlier good copy.
std::optional<Failure> replaceTarget(QTemporaryFile& tmp, const QString& target, QFileDevice::Permissions permissions)
{
    const QString tmpPath = tmp.fileName();
    tmp.close();
    QFile::setPermissions(tmpPath, permissions);
    const QString folder = QFileInfo(target).absolutePath();
    if (!syncPath(tmpPath) || !syncPath(folder))
        return Failure{kErrDeviceIo, QStringLiteral("复制的文件不能写入磁盘")};
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(tmpPath.toStdString()),
                            std::filesystem::path(target.toStdString()), ec);
    if (ec)
        return Failure{kErrPathAccess, QString::fromStdString(ec.message())};
    if (auto* own = dynamic_cast<OwnTemporary*>(&tmp))
        own->releaseLock();
    tmp.setAutoRemove(false);
    return std::nullopt;
}

// As the engine creates a new database file.
constexpr QFileDevice::Permissions kBookFilePermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser
    | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// A book on a server is copied by the engine into an ordinary book file (the portable form), which
// is checked like any copy before it takes the target's name.
std::optional<Failure> copyServerBook(const QString& source, const QString& target)
{
    auto tmp = temporaryBeside(target);
    if (!tmp->open())
        return Failure{kErrPathAccess, tmp->errorString()};
    tmp->close(); // the engine writes the copy into this empty file
    try {
        auto workspace = jet::createWorkspace();
        auto book = workspace->openDatabase(source, true);
        book->compactInto(tmp->fileName());
        book->close();
        workspace->close();
    } catch (const jet::JetError& e) {
        errors::log(QStringLiteral("copy of %1: %2").arg(source, e.detail()));
        return Failure{e.number(), e.description()};
    }
    if (auto notBook = checkIsBook(tmp->fileName(), QFileInfo(tmp->fileName()).size()))
        return notBook;
    if (auto bad = checkStructure(tmp->fileName()))
        return bad;
    return replaceTarget(*tmp, target, kBookFilePermissions);
}

std::optional<Failure> copyChecked(const QString& source, const QString& target)
{
    if (jet::isServerBook(source))
        return copyServerBook(source, target);
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        if (!in.exists())
            return Failure{kErrFileNotFound, QStringLiteral("文件未找到：%1").arg(source)};
        return Failure{kErrPathAccess, in.errorString()};
    }
    const qint64 length = in.size();
    const int volumes = GetVolumeCount(length);
    // The source is checked while it is copied, at the cost of the longer of the two instead of their
    // sum: the copy holds the very bytes read, so it passes exactly when the source does.
    auto sourceCheck = std::async(std::launch::async, [source, length]() -> std::optional<Failure> {
        if (auto notBook = checkIsBook(source, length))
            return notBook;
        return checkStructure(source);
    });

    auto tmp = temporaryBeside(target);
    if (!tmp->open())
        return Failure{kErrPathAccess, tmp->errorString()};
    for (int i = 1; i <= volumes; ++i) {
        const qint64 wanted = i < volumes ? kVolumeBytes : length - (volumes - 1) * kVolumeBytes;
        const QByteArray block = in.read(wanted);
        if (block.size() != wanted)
            return Failure{kErrDeviceIo, in.errorString()};
        if (tmp->write(block) != wanted)
            return Failure{kErrDiskFull, tmp->errorString()};
    }
    if (!flushToDisk(*tmp))
        return Failure{kErrDiskFull, tmp->errorString()};
    if (tmp->size() != length)
        return Failure{kErrDeviceIo, QStringLiteral("复制的文件长度不符")};
    if (auto bad = sourceCheck.get())
        return bad;
    return replaceTarget(*tmp, target, in.permissions());
}

void showCopyFailure(const QString& reason)
{
    dialogs::MsgBox(QStringLiteral("文件保存失败！失败原因是：\n") + (reason.isEmpty() ? QStringLiteral("未知错误...") : reason),
                    dialogs::vbCritical, QStringLiteral("文件备份"));
}

} // namespace

std::unique_ptr<QTemporaryFile> temporaryBeside(const QString& target)
{
    const QFileInfo info(target);
    removeStaleTemporaries(info.absolutePath());
    auto tmp = std::make_unique<OwnTemporary>(info.absolutePath() + QLatin1Char('/') + kTemporaryPrefix + info.fileName()
                                              + kTemporarySuffix);
    tmp->setAutoRemove(true);
    return tmp;
}

void RemoveLeftovers(const QString& folder)
{
    removeStaleTemporaries(folder);
    for (const QFileInfo& entry : QDir(folder).entryInfoList({QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden | QDir::System)) {
        // a lock file names the program that holds it: taken and let go, one whose program is gone goes
        QLockFile lock(entry.absoluteFilePath());
        lock.setStaleLockTime(0);
        if (lock.tryLock(0))
            lock.unlock();
    }
}

void RemoveLeftoverCopies(const QString& bookPath)
{
    if (jet::isServerBook(bookPath))
        return;
    const QFileInfo book(bookPath);
    const QRegularExpression copyOfBook(QStringLiteral("^\\.") + QRegularExpression::escape(book.fileName())
                                        + QStringLiteral("\\.[A-Za-z0-9]{6}\\.tmp(-journal)?$"));
    removeStaleTemporaries(book.absolutePath(), copyOfBook);
}

const QStringList& BackupKinds()
{
    static const QStringList kinds = {
        QStringLiteral("账务启用前"),       QStringLiteral("日常备份"),       QStringLiteral("年终过账"),
        QStringLiteral("进销存初始化前"),   QStringLiteral("进销存启用前"),   QStringLiteral("固定资产初始化前"),
        QStringLiteral("固定资产启用前"),   QStringLiteral("按约自动备份"),   QStringLiteral("分拆往来单位"),
        QStringLiteral("往来管理升级"),
    };
    return kinds;
}

QString GetAppPath() { return AppendBackslash(app::appFolder()); }

QString AppendBackslash(const QString& path)
{
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        return path;
    return path + QLatin1Char('/');
}

QString GetFileName(const QString& path)
{
    const int at = separatorIndex(path);
    return at < 0 ? QString() : path.mid(at + 1);
}

QString GetFolderPart(const QString& path)
{
    const int at = separatorIndex(path);
    return at < 0 ? QString() : path.left(at);
}

QString GetBookBaseName(const QString& path)
{
    if (const auto server = jet::ServerBookName::parse(path))
        return server->schema;
    const QString name = GetFileName(path);
    return name.left(std::max<qsizetype>(0, name.size() - 4));
}

QString GetBackupRoot() { return GetAppPath() + QStringLiteral("Backup/"); }

QString GetBookBackupFolder(const QString& bookPath)
{
    return GetBackupRoot() + GetBookBaseName(bookPath) + QLatin1Char('/');
}

QString MakeBackupFileName(const QString& bookName, const QString& kind)
{
    const QDate day = app::today();
    QString name = QStringLiteral("%1年%2月%3日-%4-").arg(day.year()).arg(day.month()).arg(day.day()).arg(bookName);
    if (BackupKinds().contains(kind))
        name += kind + QStringLiteral(".qpl");
    return name;
}

// A backup is first written under its temporary name, so that name must fit as well.
int MaxBookNameBytes()
{
    constexpr int kNameMax = 255;
    qsizetype longestKind = 0;
    for (const QString& kind : BackupKinds())
        longestKind = std::max(longestKind, QFile::encodeName(kind).size());
    const qsizetype dated = QFile::encodeName(QStringLiteral("0000年00月00日-")).size();
    const qsizetype temporary = QFile::encodeName(kTemporaryPrefix + kTemporarySuffix).size();
    return int(kNameMax - temporary - dated - 1 - longestKind - 4);
}

bool IsBackupFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString name = nameOnly(path);
    const QString stem = name.left(std::max<qsizetype>(0, name.size() - 4));
    if (stem.count(QLatin1Char('-')) < 2)
        return false;
    return BackupKinds().contains(stem.mid(stem.lastIndexOf(QLatin1Char('-')) + 1));
}

bool IsValidFileName(const QString& name, const QString& extraCharacters)
{
    static const QString forbidden = QStringLiteral("\\/:*?<>|\"");
    for (const QChar c : name) {
        if (forbidden.contains(c) || extraCharacters.contains(c, Qt::CaseInsensitive))
            return false;
    }
    return true;
}

QString GetTempFolder()
{
    QString folder;
    for (const char* variable : {"TEMP", "TMP", "TMPDIR"}) {
        QString value = qEnvironmentVariable(variable);
        while (value.endsWith(QLatin1Char(' ')))
            value.chop(1);
        if (!value.isEmpty()) {
            folder = value;
            break;
        }
    }
    if (folder.isEmpty()) {
        const QDateTime now = app::now();
        folder = GetAppPath() + QStringLiteral("qp_temp_%1%2%3%4%5%6")
                                    .arg(now.date().year()).arg(now.date().month()).arg(now.date().day())
                                    .arg(now.time().hour()).arg(now.time().minute()).arg(now.time().second());
        MakeFolder(folder);
    }
    if (folder.endsWith(QChar(0)))
        folder.chop(1);
    return AppendBackslash(folder);
}

QString BrowseFolder(QWidget* /*owner*/)
{
    const auto chosen = dialogs::BrowseForFolder(QStringLiteral("请选择目录："));
    return chosen && !chosen->isEmpty() ? AppendBackslash(*chosen) : QString();
}

bool MakeFolder(const QString& path)
{
    if (path.isEmpty())
        return false;
    QDir().mkpath(path);
    return QFileInfo(path).isDir();
}

QStringList ListFiles(const QString& folder, const QString& pattern)
{
    return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QStringList ListSubfolders(const QString& folder)
{
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

void SortByValue(QStringList& list)
{
    std::stable_sort(list.begin(), list.end(),
                     [](const QString& a, const QString& b) { return vb::Val(a) < vb::Val(b); });
}

void SortByDatePrefix(QStringList& list)
{
    std::stable_sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
        return vb::Val(a.left(8)) < vb::Val(b.left(8));
    });
}

qint64 GetFileLength(const QString& path) { return QFileInfo(path).size(); }

int GetVolumeCount(qint64 length)
{
    if (length <= 0)
        return 0;
    return static_cast<int>((length + kVolumeBytes - 1) / kVolumeBytes);
}

int DeleteToRecycleBin(const QString& path)
{
    if (!QFileInfo::exists(path))
        return kErrFileNotFound;
    return QFile::moveToTrash(path) ? 0 : kErrPathAccess;
}

int CopyBookFile(const QString& source, const QString& target)
{
    // The target may be a book another program has open (a backup file is opened as a book too).
    const mdlDAO::BookFileHold hold(target);
    if (!hold.held()) {
        dialogs::MsgBox(hold.refusal(QStringLiteral("覆盖")), dialogs::vbExclamation, dialogs::defaultTitle());
        return kErrBookInUse;
    }
    // So may the source: a program opening it meanwhile would write it while its bytes are read, and
    // the copy would hold half of each. This program's own book, open or closed for the copy, is its own.
    std::optional<mdlDAO::BookFileHold> sourceHold;
    if (!jet::isServerBook(source) && !isTheOpenBook(source))
        sourceHold.emplace(source);
    if (sourceHold && !sourceHold->held()) {
        dialogs::MsgBox(sourceHold->refusal(QStringLiteral("复制")), dialogs::vbExclamation, dialogs::defaultTitle());
        return kErrBookInUse;
    }
    const auto failure = copyChecked(source, target);
    if (failure) {
        showCopyFailure(failure->description);
        return failure->number;
    }
    if (!QFileInfo::exists(target)) {
        showCopyFailure({});
        return kBackupCopyFailed;
    }
    return 0;
}

int BackupBook(const QString& bookPath, const QString& yearText, const QString& kind, int showMessages)
{
    const bool messages = showMessages == 1;
    QString folder = GetBookBackupFolder(bookPath);
    bool made = MakeFolder(folder);
    folder += yearText + QLatin1Char('/');
    made = made && MakeFolder(folder);
    if (!made) {
        if (messages)
            dialogs::MsgBox(QStringLiteral("创建备份目录失败！操作终止！"), dialogs::vbCritical, dialogs::defaultTitle());
        return kBackupFolderFailed;
    }
    const QString target = folder + MakeBackupFileName(GetBookBaseName(bookPath), kind);
    if (CopyBookFile(bookPath, target) != 0)
        return kBackupCopyFailed;
    if (messages)
        dialogs::MsgBox(QStringLiteral("账套备份成功！"), dialogs::vbInformation, dialogs::defaultTitle());
    return 0;
}

int CopyToBackupRoot(const QString& bookPath)
{
    const QString root = GetBackupRoot();
    if (!MakeFolder(root))
        return kBackupFolderFailed;
    const QString target = root + GetBookBaseName(bookPath) + QStringLiteral("备份.qpl");
    return CopyBookFile(bookPath, target) == 0 ? 0 : kBackupCopyFailed;
}

int AutoBackupIfDue(const QString& bookPath)
{
    try {
        const QString today = app::today().toString(QStringLiteral("yyyy-MM-dd"));
        // The opening asks with the book already open, so the test costs no opening of its own; a
        // closed book is opened for it and closed again.
        std::optional<OpenBookScope> ownOpening;
        if (!isTheOpenBook(bookPath))
            ownOpening.emplace(bookPath);
        // A missing LastBakDate counts as today; no row at all makes the backup due.
        const QString sql = QStringLiteral("SELECT (DateDiff('d', IIf(IsNull(LastBakDate), '") + today
                            + QStringLiteral("', Format(LastBakDate,'YYYY-MM-DD')), '") + today
                            + QStringLiteral("') - IntervalDays) AS RemainderDays FROM AutoBakInfo;");
        int remainder = 0;
        auto rs = mdlDAO::OpenRecordset(sql);
        if (!rs->eof()) {
            const QVariant value = rs->field(QStringLiteral("RemainderDays"));
            remainder = value.isNull() ? 0 : static_cast<int>(vb::Val(value));
        }
        rs->close();
        if (remainder < 0)
            return 0;
        const QString year = mdlGlobal::GetPeriodText(1).left(4);
        // the copy is of the closed file, as every backup is; no other program opens it meanwhile
        mdlDAO::CloseAccountBookKeepingLock();
        const int backup = BackupBook(bookPath, year, QStringLiteral("按约自动备份"), 0);
        mdlDAO::OpenAccountBook(bookPath);
        if (backup == 0)
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE AutoBakInfo SET LastBakDate = ") + mdlDAO::QuoteSql(today)
                               + QStringLiteral(";"));
        return 0;
    } catch (...) {
        return mdlGlobal::DescribeError(std::current_exception()).number;
    }
}

// The server compacts a server book itself, in place and while others work in it.
std::optional<Failure> vacuumServerBook(const QString& bookPath)
{
    try {
        auto workspace = jet::createWorkspace();
        auto book = workspace->openDatabase(bookPath);
        book->execute(QStringLiteral("VACUUM"));
        book->close();
        workspace->close();
        return std::nullopt;
    } catch (...) {
        const auto error = mdlGlobal::ReportError(std::current_exception());
        return Failure{error.number, error.description};
    }
}

namespace {

// The copy is made from the book file and renamed over it: from the first read to the rename no other
// program may have it open, or what it writes goes with the file the rename unlinks.
int compactHeld(const QString& bookPath, const QString& deed)
{
    std::optional<Failure> failure;
    if (jet::isServerBook(bookPath))
        failure = vacuumServerBook(bookPath);
    else try {
        // the file a link leads to is compacted, so that the link stays one
        const QFileInfo named(bookPath);
        const QString file = named.exists() ? named.canonicalFilePath() : bookPath;
        const mdlDAO::BookFileHold hold(file);
        if (!hold.held()) {
            dialogs::MsgBox(hold.refusal(deed), dialogs::vbExclamation, dialogs::defaultTitle());
            return kErrBookInUse;
        }
        const QFileDevice::Permissions permissions = QFile::permissions(file);
        auto tmp = temporaryBeside(file);
        if (!tmp->open())
            failure = Failure{kErrPathAccess, tmp->errorString()};
        if (!failure) {
            tmp->close(); // the engine writes the compacted copy into this empty file
            auto workspace = jet::createWorkspace();
            auto book = workspace->openDatabase(file, true);
            book->compactInto(tmp->fileName());
            book->close();
            workspace->close();
            failure = checkStructure(tmp->fileName());
        }
        if (!failure)
            failure = replaceTarget(*tmp, file, permissions);
    } catch (...) {
        const auto error = mdlGlobal::ReportError(std::current_exception());
        failure = Failure{error.number, error.description};
    }
    if (!failure)
        return 0;
    dialogs::MsgBox(failure->description, dialogs::vbCritical, dialogs::defaultTitle());
    return failure->number;
}

} // namespace

int CompactBook(const QString& bookPath) { return compactHeld(bookPath, QStringLiteral("压缩")); }

int DefragBook(const QString& bookPath) { return compactHeld(bookPath, QStringLiteral("整理")); }

} // namespace basFile
