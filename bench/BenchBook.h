// A fresh book for a benchmark run, made by the product's own code in the run's application folder.
#pragma once

#include "bookadmin/NewAcctBook.h"
#include "core/mdlGlobal.h"

#include <QFile>
#include <QString>
#include <array>

namespace benchrun {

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
    return path;
}

} // namespace benchrun
