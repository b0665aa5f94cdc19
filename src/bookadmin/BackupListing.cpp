/*
 * Builds the string lists that the book windows show and turns a chosen entry back into the book
 * it names. The functions keep no state between calls. Books() and BookPath() belong together:
 * server captions come from one and are resolved by the other.
 */
#include "bookadmin/BackupListing.h"

#include "bookadmin/store/ServerBooks.h"
#include "core/basFile.h"

#include <QListWidget>

namespace BackupListing {

QStringList BookFiles() { return basFile::ListFiles(basFile::GetAppPath(), QStringLiteral("*.qpl")); }

QStringList Books()
{
    QStringList books = BookFiles();
    for (const QString& name : ServerBooks::Names())
        books << ServerBooks::Caption(name);
    return books;
}

QString BookPath(const QString& entry)
{
    // An entry that is no server caption gives an empty name here and is then read as a file of
    // the application folder.
    const QString server = ServerBooks::NameOfCaption(entry);
    return server.isEmpty() ? basFile::GetAppPath() + entry : server;
}

QStringList Years(const QString& bookBackupFolder)
{
    QStringList years = basFile::ListSubfolders(bookBackupFolder);
    basFile::SortByValue(years);
    return years;
}

QString YearFolder(const QString& bookBackupFolder, const QString& year)
{
    return basFile::AppendBackslash(basFile::AppendBackslash(bookBackupFolder) + year);
}

QStringList Files(const QString& yearFolder)
{
    QStringList files = basFile::ListFiles(yearFolder, QStringLiteral("*.qpl"));
    basFile::SortByDatePrefix(files);
    return files;
}

QString RestoredNameRefusal(const QString& name)
{
    if (basFile::IsValidFileName(name, QStringLiteral("-")))
        return {};
    return QStringLiteral("文件名中不可以含有下列字符\r\n\\ / : * ? \" < > | -");
}

void Fill(QListWidget* list, const QStringList& entries)
{
    list->clear();
    for (const QString& entry : entries) {
        // Constructed with the list as parent, the item appends itself and belongs to the list,
        // whose clear() deletes it.
        auto* item = new QListWidgetItem(entry, list);
        item->setToolTip(entry);
    }
}

} // namespace BackupListing
