// A fresh book for a benchmark run, made by the product's own code in the run's application folder.
#pragma once

#include "bookadmin/NewAcctBook.h"
#include "bookadmin/mdlUpgrade.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"

#include <QFile>
#include <QString>
#include <array>
#include <stdexcept>

namespace benchrun {

// Opens the closed book once as the program does and closes it again, so that it holds what every
// book the program has opened holds (the lookup indexes of the hot paths); a job timed on a book
// without them would be timed on a book no user has.
inline void openOnceAsTheProgram(const QString& path)
{
    mdlDAO::OpenAccountBook(path);
    const int result = mdlUpgrade::UpgradeBook();
    mdlDAO::CloseAccountBook();
    if (result != 0)
        throw std::runtime_error("the book's first opening failed");
}

// Creates the book anew (a folder given again gets a fresh one) and returns its path; the book is left
// closed.
inline QString createBook(const QString& folder, const QString& fileName, const QString& bookName, int levels,
                          const std::array<int, 6>& lengths)
{
    NewAcctBook::BookSpec spec;
    spec.fileName = fileName;
    spec.bookName = bookName;
    spec.levels = levels;
    spec.lengths = lengths;
    spec.startYear = 2025;
    spec.startMonth = 1;
    spec.userName = QStringLiteral("admin");
    mdlGlobal::gstrUserName = spec.userName;
    const QString path = NewAcctBook::BookPath(spec.fileName, folder);
    QFile::remove(path);
    NewAcctBook::CreateBook(spec, {}, folder);
    openOnceAsTheProgram(path);
    return path;
}

} // namespace benchrun
