/*
 * Passes check and write as one transaction body; the captured string is assigned on each run, so
 * the caller gets the last run's refusal.
 */
#include "core/CheckedWrite.h"

#include "core/mdlDAO.h"

namespace mdlDAO {

QString runCheckedWrite(const std::function<QString()>& refusal, const std::function<void()>& write)
{
    QString refused;
    runRetryingTransaction([&] {
        refused = refusal();
        if (!refused.isEmpty())
            return false;
        write();
        return true;
    });
    return refused;
}

} // namespace mdlDAO
