// What a window leaves for the window that opened it: the original's tags and hidden controls,
// written by the modal window before it closes and read by its opener afterwards.
#pragma once

#include <QString>
#include <QStringList>

struct HandOver {
    QString newBookPath;        // the wizard's new book, to be opened now
    QString chosenBookPath;     // the book chosen in the open window
    QString moduleResult;       // "Succeed" / "Fail" of a module switch-on
    QStringList chosenAccounts; // the accounts marked for the year-end posting option

    // The one hand-over of the running program.
    static HandOver& current();
    void clear() { *this = HandOver(); }
};
