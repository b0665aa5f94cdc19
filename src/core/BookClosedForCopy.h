// Closes the open book for a copy of its file and opens it again when the copy is done, whatever way
// the copy ends; the reopening is the data-access layer's own, without the main window's opening steps.
// The book's lock is kept meanwhile: no other program opens the file while it is copied or replaced.
#pragma once

class BookClosedForCopy {
public:
    BookClosedForCopy();
    ~BookClosedForCopy();
    BookClosedForCopy(const BookClosedForCopy&) = delete;
    BookClosedForCopy& operator=(const BookClosedForCopy&) = delete;
};
