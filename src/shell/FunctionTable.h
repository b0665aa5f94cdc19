// What each board number and menu item of the main window starts: the right it needs, the refusal,
// the log name, the target window and its members, and what to refresh afterwards.
#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

namespace FunctionTable {

enum class Source { Function, Assist, Menu };
enum class After { Nothing, PeriodPanel, Status };

// How the opener runs.
enum class Kind {
    Common,     // right, log, members, modal show, log, refresh
    Alias,      // acts as another entry (aliasSource/aliasKey)
    Special,    // the main window handles it in code (book files, operators, checks of their own)
    Nothing,    // listed numbers that do nothing
};

struct Entry {
    Source source = Source::Function;
    QString key;            // the number as text, or the menu item's name
    Kind kind = Kind::Common;
    QString right;          // xyyhglk column, empty for none
    QString refusal;
    QString logName;        // empty: no log lines
    QString target;         // window name
    QVariantMap members;    // public members set before the show
    QString pickCaller;     // gstrPickCaller set before the show
    After after = After::Nothing;
    bool needsPayrollTable = false;
    QString payrollRefusal;
    bool adminOnly = false;
    QString adminRefusal;
    Source aliasSource = Source::Function;
    QString aliasKey;
};

// The entry for a board function, an assist item or a menu item; nullopt when the number does nothing.
std::optional<Entry> Find(Source source, const QString& key);
// Resolves aliases to the entry that runs.
std::optional<Entry> Resolve(Source source, const QString& key);
const QList<Entry>& All();

} // namespace FunctionTable
