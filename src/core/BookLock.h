// The lock that keeps a book to one program: a lock file beside the book and an OS lock on the book
// file itself, so that every name of the file (a symbolic or a hard link) meets the same lock.
#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace mdlDAO {

class BookLock {
public:
    enum class Result { Taken, HeldElsewhere, CannotLock };

    BookLock();
    ~BookLock();
    BookLock(const BookLock&) = delete;
    BookLock& operator=(const BookLock&) = delete;

    Result tryLock(const QString& bookPath);
    // Call only once the book's connection is closed: closing the file also drops the process's
    // engine locks on it.
    void unlock();

private:
    std::unique_ptr<QLockFile> file_;
    int fd_ = -1;
};

} // namespace mdlDAO
