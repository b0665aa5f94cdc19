// The start every benchmark program shares: its application folder, the workgroup session, and fresh
// books made by the product's own code.
#pragma once

#include "BenchRun.h"

#include "bookadmin/store/NewAcctBook.h"
#include "bookadmin/store/mdlUpgrade.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <array>
#include <exception>
#include <functional>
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

// Opens the book as the program's current book.
inline void openBook(const QString& path)
{
    mdlDAO::OpenAccountBook(path);
    if (!mdlDAO::AcctBook())
        throw std::runtime_error("the book did not open");
    mdlGlobal::gstrAcctBookPath = path;
}

// What a fresh book is made of, as the new-book wizard is given it.
struct BookShape {
    QString fileName;
    QString bookName;
    int levels = 2;
    std::array<int, 6> lengths{4, 2, 0, 0, 0, 0};
    int startYear = 2025;
    int startMonth = 1;
};

// Creates the book anew (a folder given again gets a fresh one), lets `fill` put rows straight into the
// closed file, opens it once as the program does and returns its path; the book is left closed.
inline QString createBook(const QString& folder, const BookShape& shape,
                          const std::function<void(const QString& path)>& fill = {})
{
    NewAcctBook::BookSpec spec;
    spec.fileName = shape.fileName;
    spec.bookName = shape.bookName;
    spec.levels = shape.levels;
    spec.lengths = shape.lengths;
    spec.startYear = shape.startYear;
    spec.startMonth = shape.startMonth;
    spec.userName = QStringLiteral("admin");
    mdlGlobal::gstrUserName = spec.userName;
    const QString path = NewAcctBook::BookPath(spec.fileName, folder);
    QFile::remove(path);
    NewAcctBook::CreateBook(spec, {}, folder);
    if (fill)
        fill(path);
    openOnceAsTheProgram(path);
    writeThrough(path);
    return path;
}

inline QString createBook(const QString& folder, const QString& fileName, const QString& bookName, int levels,
                          const std::array<int, 6>& lengths)
{
    return createBook(folder, BookShape{fileName, bookName, levels, lengths});
}

// A benchmark program's run: the folder named first on its command line (else a temporary one, removed
// at the end) made the application folder with the build's security file and model, and the workgroup
// session open on it. A program that cannot start ends here with the reason.
class Session {
public:
    Session(const char* program, const QStringList& args)
        : program_(program), folder_(args.size() > 1 ? QDir(args.at(1)).absolutePath() : temporary_.path())
    {
        start();
    }
    // A child process of the program, working in its parent's folder.
    Session(const char* program, const QString& folder) : program_(program), folder_(folder) { start(); }
    ~Session() { mdlDAO::CloseWorkspace(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const QString& folder() const { return folder_; }
    QString path(const QString& fileName) const { return folder_ + u'/' + fileName; }

    QString createBook(const BookShape& shape, const std::function<void(const QString& path)>& fill = {}) const
    {
        return benchrun::createBook(folder_, shape, fill);
    }
    QString createBook(const QString& fileName, const QString& bookName) const
    {
        return benchrun::createBook(folder_, BookShape{fileName, bookName});
    }

    [[noreturn]] void fail(const char* what) const { benchrun::fail(program_, what); }

private:
    void start()
    {
        QDir().mkpath(folder_);
        if (!prepareAppFolder(folder_))
            fail("the build's application folder has no System.mdw or Corvane.MDL");
        try {
            mdlDAO::OpenWorkgroupSession();
        } catch (const std::exception& e) {
            fail(e.what());
        }
    }

    const char* program_;
    QTemporaryDir temporary_;
    QString folder_;
};

} // namespace benchrun
