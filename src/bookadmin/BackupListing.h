// What the book windows list of the disk: the books of the application folder, the backup years of a
// book and the backup files of a year, in the orders the windows show them.
#pragma once

#include <QString>
#include <QStringList>

class QListWidget;

namespace BackupListing {

// File names of the books ("*.qpl") in the application folder.
QStringList BookFiles();
// What the book lists show: the book files, then the server books of Corvane.ini by their captions.
QStringList Books();
// The book an entry of Books() stands for: the server book of a caption, else the file of that name
// in the application folder.
QString BookPath(const QString& entry);
// The year folders below a book's backup folder, in numeric order.
QStringList Years(const QString& bookBackupFolder);
// "<backup folder><year>/".
QString YearFolder(const QString& bookBackupFolder, const QString& year);
// The "*.qpl" files of a year folder, by the value of their date prefix.
QStringList Files(const QString& yearFolder);
// Why a restored book may not take this name (without extension), or empty when it may: the characters
// a file name cannot hold, and "-", so that a restored book is never taken for a backup file.
QString RestoredNameRefusal(const QString& name);
// Replaces a list's entries; each entry's tooltip is its text, as the names are often wider than the list.
void Fill(QListWidget* list, const QStringList& entries);

} // namespace BackupListing
