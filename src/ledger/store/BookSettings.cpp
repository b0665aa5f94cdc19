/*
 * Saves the book's settings and the window's word and method changes as one unit, guarded by a
 * digest of the stored rows. The caller takes Digest before reading the settings and hands it back
 * to Save, which compares it with a fresh one, replays the changes and writes the values last. A
 * refusal at either test ends the transaction body with false before the values are written.
 */
#include "ledger/store/BookSettings.h"

#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"
#include "ledger/store/BookOptionsChanges.h"
#include "ledger/store/ChartSql.h"

namespace BookSettings {

namespace {

bool hasBackupTable() { return mdlDAO::TableExists(QStringLiteral("AutoBakInfo")); }

// insertsl is stored as the text 1 or 0, unlike the two boolean columns. A column added here
// belongs in Digest too, or another operator's change to it goes unnoticed.
void write(const Values& v)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET gc=%1, kjmonitor=%2, idpass=%3, modiidword=%4, insertsl=%5")
                           .arg(chart::q(v.name), chart::q(v.controller), chart::boolSql(v.audit),
                                chart::boolSql(v.renumber), chart::q(v.quantity ? QStringLiteral("1") : QStringLiteral("0"))));
    if (hasBackupTable())
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [AutoBakInfo] SET [IntervalDays] = %1;").arg(v.backupDays));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [slxsws] = %1, [djxsws] = %2, [hlxsws] = %3;")
                           .arg(QString::number(v.quantityDigits), QString::number(v.priceDigits),
                                QString::number(v.rateDigits)));
}

} // namespace

QByteArray Digest()
{
    QByteArray digest = loadedrecord::Fingerprint(
        QStringLiteral("SELECT gc, kjmonitor, idpass, modiidword, insertsl, slxsws, djxsws, hlxsws FROM qpls ORDER BY rowid"));
    if (hasBackupTable())
        digest += loadedrecord::Fingerprint(QStringLiteral("SELECT IntervalDays FROM AutoBakInfo ORDER BY rowid"));
    return digest;
}

QString Save(const QByteArray& loaded, const Values& values, const BookOptionsChanges& changes)
{
    QString refusal;
    mdlDAO::runRetryingTransaction([&] {
        if (Digest() != loaded) {
            refusal = QStringLiteral("账套选项已被其他用户修改，请重新打开后再修改！");
            return false;
        }
        // The assignment also clears a refusal left by an earlier attempt when the transaction is
        // run again.
        refusal = changes.Apply();
        if (!refusal.isEmpty())
            return false;
        write(values);
        return true;
    });
    return refusal;
}

} // namespace BookSettings
