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

    // Asked again for the file it holds, the lock is kept: only the OS lock moves to the file now under
    // the name, when a copy was renamed over the book while it was closed.
    Result tryLock(const QString& bookPath);
    bool holds(const QString& bookPath) const;
    // Call only once the book's connection is closed: closing the file also drops the process's
    // engine locks on it.
    void unlock();

private:
    Result lockFileItself(const QString& target);

    std::unique_ptr<QLockFile> file_;
    QString target_;
    int fd_ = -1;
};

// Keeps every other program off a book file while this one reads it whole, writes over it or removes
// it: the lock this program kept on its own book while it closed it for the work, else a lock taken for
// the hold's life. A server book needs none: the server compacts and copies it under its own locks.
class BookFileHold {
public:
    explicit BookFileHold(const QString& bookPath);
    ~BookFileHold();
    BookFileHold(const BookFileHold&) = delete;
    BookFileHold& operator=(const BookFileHold&) = delete;

    bool held() const { return result_ == BookLock::Result::Taken; }
    // Empty when held; else the message naming the book and what could not be done to it ("压缩").
    QString refusal(const QString& deed) const;

private:
    QString path_;
    BookLock::Result result_ = BookLock::Result::Taken;
    std::unique_ptr<BookLock> own_;
};

} // namespace mdlDAO
