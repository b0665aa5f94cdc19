// File services of the book administration: the application and backup folders, backup names and kinds,
// copies of closed book files, automatic backups, compaction and deletion to the desktop's trash.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QTemporaryFile;
class QWidget;

namespace basFile {

// Result codes besides 0 (success) and the number of the error that stopped an operation.
constexpr int kBackupCopyFailed = 1010;
constexpr int kBackupFolderFailed = 1012;

// Size of one block of the chunked copy.
constexpr qint64 kVolumeBytes = 1440000;

// The ten backup kinds, in the order in which a file name is tested against them.
const QStringList& BackupKinds();

// Paths and names. Folders carry a trailing separator ('/'); a backslash is read as a separator too.
QString GetAppPath();
QString AppendBackslash(const QString& path);
QString GetFileName(const QString& path);
QString GetFolderPart(const QString& path);
QString GetBookBaseName(const QString& path);
QString GetBackupRoot();
QString GetBookBackupFolder(const QString& bookPath);
// "2024年3月5日-公司-日常备份.qpl" for today; an unknown kind ends the name after the second "-".
QString MakeBackupFileName(const QString& bookName, const QString& kind);
bool IsBackupFile(const QString& path);
bool IsValidFileName(const QString& name, const QString& extraCharacters = {});
// The most bytes a book's file name without ".qpl" may take on disk, so that its longest backup name
// (a date, the name, a kind and ".qpl"), and that name while it is written under a temporary one, still
// fit in the 255 bytes a file system gives a name.
int MaxBookNameBytes();
QString GetTempFolder();
// The folder chosen in "请选择目录：" with a trailing separator, or empty when cancelled.
QString BrowseFolder(QWidget* owner = nullptr);

// Folder and file operations. Listings are sorted by name (case-insensitive); patterns match without case.
bool MakeFolder(const QString& path);
QStringList ListFiles(const QString& folder, const QString& pattern);
QStringList ListSubfolders(const QString& folder);
void SortByValue(QStringList& list);
void SortByDatePrefix(QStringList& list);
qint64 GetFileLength(const QString& path);
int GetVolumeCount(qint64 length);
// Moves the file to the desktop's trash; 0 on success. Without a usable trash the file stays and the
// result is non-zero: a book is never deleted past recovery by this call.
int DeleteToRecycleBin(const QString& path);

// A hidden temporary file beside the target (".<name>.XXXXXX.tmp", removed when the object goes unless
// kept), so that the rename that gives it the target's name stays on one file system. From its opening
// until it is renamed or removed the copy is locked for every other program; the lock goes with the
// program however it ends. Copies of ours that a program no longer running left in that folder go first.
std::unique_ptr<QTemporaryFile> temporaryBeside(const QString& target);
// Removes the temporary copies of the book (and their journals) that a program of ours killed while
// writing them left beside it, such as a compaction's; called with the book's lock held. A copy is a
// leftover when its writer is gone (its lock is free), never by its age alone: an empty copy made in
// the last minute, which its writer may be about to lock, waits for a later sweep.
void RemoveLeftoverCopies(const QString& bookPath);
// Removes what programs that are no longer running left in the folder: the temporary copies whose
// writer is gone (as above) and the lock files ("<file>.lock") whose program ended without letting
// go, such as a backup's killed while it held its target; what a running program holds stays.
void RemoveLeftovers(const QString& folder);

// Copies and backups. A copy is written to a temporary file beside the target, checked, and only then
// renamed over the target, so an earlier copy of the same name survives any failure. Both the target
// and the source (unless it is this program's own book) are held for the copy: a file another program
// has open is refused, naming it; a check that meets another program's passing lock waits for it as an
// opening does, and says so when it cannot.
int CopyBookFile(const QString& source, const QString& target);
// showMessages == 1 shows the success and folder messages; the copy's own failure box is always shown.
int BackupBook(const QString& bookPath, const QString& yearText, const QString& kind, int showMessages);
// The copy made when a book is closed: 0, kBackupFolderFailed or kBackupCopyFailed.
int CopyToBackupRoot(const QString& bookPath);
// Backs the closed book up under "按约自动备份" when AutoBakInfo says it is due; 0 or the error number.
int AutoBackupIfDue(const QString& bookPath);

// Maintenance of a closed book: rewritten compactly into a temporary file, checked, renamed over the book.
int CompactBook(const QString& bookPath);
int DefragBook(const QString& bookPath);

} // namespace basFile
