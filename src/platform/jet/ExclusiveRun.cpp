// Exclusive runs on a book that only one program opens.
#include "platform/jet/Jet.h"

namespace jet {

bool tryExclusiveRun(Database& db, const QString& key)
{
    Q_UNUSED(db);
    Q_UNUSED(key);
    return true;
}

} // namespace jet
