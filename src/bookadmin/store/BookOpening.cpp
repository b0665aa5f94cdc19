/*
 * Fills the opening steps of the life cycle with calls into basFile and mdlUpgrade, so that
 * BookLifeCycle can run them without naming those modules. The two closing steps get empty
 * functions, which a caller may replace.
 */
#include "bookadmin/store/BookOpening.h"

#include "bookadmin/store/mdlUpgrade.h"
#include "core/basFile.h"

namespace BookOpening {

BookLifeCycle::Steps Steps()
{
    BookLifeCycle::Steps steps;
    steps.isBackupFile = [](const QString& path) { return basFile::IsBackupFile(path); };
    steps.autoBackup = [](const QString& path) { basFile::AutoBackupIfDue(path); };
    steps.upgrade = [] { return mdlUpgrade::UpgradeBook(); };
    steps.needsUpgrade = [] { return mdlUpgrade::BelowCurrentRevision(); };
    steps.checkBook = [](jet::Database& book) { return mdlUpgrade::MissingSchemaPart(book); };
    // These two do nothing but are still set, so calling them is harmless until the program puts
    // its own in.
    steps.saveLastBook = [](const QString&) {};
    steps.closingCopy = [](const QString&) {};
    return steps;
}

} // namespace BookOpening
