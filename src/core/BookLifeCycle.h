// Opening and closing the one account book of the run, as a state machine that the main window drives
// and whose outcome it shows. The states and the transitions allowed between them:
//
//                           +----------- upgrade chain passes, ledger started -----------+
//                           |                                                            v
//   Closed --open(path)--> Open --upgrade chain passes--> Upgraded --markStarted()--> Started
//     ^                     |                                |                           |
//     |<-- lock refused, ---+                                |                           |
//     |    file refused,                                     |                           |
//     |    upgrade failed,                                   |                           |
//     |    any error while opening                           |                           |
//     |<--------------------- close() -----------------------+---------------------------+
//
//   Closed    no book: gstrAcctBookPath empty, the data layer holds nothing; status 0.
//   Open      an open is under way, until the upgrade chain has passed; the data layer holds the
//             book (its lock taken, the settings table under its own name) from its step on, except
//             while the automatic backup that follows copies the closed file. Only open() itself is
//             ever inside this state. A file refused at that step (no book, cannot be written, a
//             full disk, a part missing) is left as it was, byte for byte.
//   Upgraded  the book is at the current schema and its ledger is not started; status 1.
//   Started   the ledger is started; status 2.
//
// open() of a book while one is open closes that one first (Upgraded/Started -> Closed -> Open).
// Refused, changing nothing: open() or close() while an open is under way (a step that lets messages
// run), open() of an empty path while a book is open, close() with no book, markStarted() outside
// Upgraded.
//
// The steps that belong to the book administration (backups, the upgrade chain) and to the users (the
// last book) are supplied by the program, as this layer does not know those subsystems.
#pragma once

#include "platform/jet/Jet.h"

#include <QString>
#include <functional>

class BookLifeCycle {
public:
    enum class State { Closed, Open, Upgraded, Started };

    struct Steps {
        std::function<bool(const QString& path)> isBackupFile;
        // The automatic backup when its interval has passed, asked of the book just opened; it closes
        // the book for the copy and opens it again. Reports its own failures.
        std::function<void(const QString& path)> autoBackup;
        // The upgrade chain on the open book: 0, or the number of the error that stopped it.
        std::function<int()> upgrade;
        // Whether the open book is below the current revision, so that the chain brings it up. A book
        // already at it is checked once, before the chain, which then only adds to it. May be empty:
        // the book is checked again after the chain.
        std::function<bool()> needsUpgrade;
        // Remembers the book as the operator's last one.
        std::function<void(const QString& path)> saveLastBook;
        // The copy of the closed book into the backup folder.
        std::function<void(const QString& path)> closingCopy;
        // Why the book must not be used (a part the current revision needs is missing), or empty; asked
        // before anything is written to the book, and again after the upgrade chain. May be empty.
        std::function<QString(jet::Database& book)> checkBook;
    };

    struct Outcome {
        enum class Kind {
            Opened,        // a book is open (the message warns when it is a backup file)
            NoBook,        // an empty path: nothing to open
            LockRefused,   // the data layer could not take the book's lock (another program holds it)
            UpgradeFailed, // the book did not open (the message says why when the file itself was
                           // refused: no book, cannot be written, a full disk, a missing part) or its
                           // upgrade chain failed
            Failed,        // a run-time error while opening
            Refused,       // a transition the life cycle does not allow
        };
        Kind kind = Kind::Refused;
        QString message; // what the window shows; empty: nothing
        int icon = 0;    // the message box's icon
        bool succeeded() const { return kind == Kind::Opened || kind == Kind::NoBook; }
    };

    explicit BookLifeCycle(Steps steps = {});

    // The life cycle of the running program's book.
    static BookLifeCycle& current();
    void setSteps(Steps steps);

    Outcome open(const QString& path);
    // False when refused. Never fails otherwise: the steps' errors do not stop a close.
    bool close();
    // The ledger of the open book has just been started.
    bool markStarted();

    State state() const { return state_; }
    bool isOpen() const { return state_ == State::Upgraded || state_ == State::Started; }
    // The board's account status: 0 no book, 1 not started, 2 started.
    int accountStatus() const;
    QString path() const { return path_; }

private:
    Outcome openClosedBook(const QString& path);
    Outcome abandonOpen(Outcome outcome);
    Outcome notOpened();
    void loadInventoryDigits();

    Steps steps_;
    State state_ = State::Closed;
    QString path_;
    bool backupFile_ = false;
};
