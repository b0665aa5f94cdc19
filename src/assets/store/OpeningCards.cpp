/*
 * Deletes an opening card behind a digest check and writes the opening totals in qpls, which the
 * deletion of the last card also resets. In DeleteCard a non-empty text from the first function is
 * the refusal; the second does the writing.
 */
#include "assets/store/OpeningCards.h"

#include "core/CheckedWrite.h"
#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"

namespace OpeningCards {

QString CardSql(const QString& table, const QString& code)
{
    return QStringLiteral("SELECT * FROM %1 WHERE daima = %2").arg(mdlDAO::QuoteIdentifier(table), mdlDAO::QuoteSql(code));
}

QString DeleteCard(const QString& table, const QString& code, const QByteArray& listed)
{
    const QString card = QStringLiteral("daima = ") + mdlDAO::QuoteSql(code);
    return mdlDAO::runCheckedWrite(
        [&] {
            // Tested first so that a missing card gets its own message; the digest comparison
            // alone could not tell it from a changed one.
            if (!mdlDAO::RecordExists(table, card))
                return kCardGoneMessage;
            return loadedrecord::Unchanged(CardSql(table, code), listed) ? QString() : loadedrecord::kChangedRecordMessage;
        },
        [&] {
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM %1 WHERE %2").arg(mdlDAO::QuoteIdentifier(table), card));
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM gdzcfssb WHERE [类别] = ") + mdlDAO::QuoteSql(code));
            // Has to follow the delete, or the card being removed would still count.
            if (!mdlDAO::RecordExists(table, QString()))
                mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET asset1 = '0.00', asset2 = '0.00', asset3 = '0.00', asset4 = '0.00', "
                                                  "asset5 = '0.00', asset6 = '0.00'"));
        });
}

void StoreLedgerTotals(const LedgerTotals& totals)
{
    QStringList set;
    for (size_t i = 0; i < totals.size(); ++i)
        if (totals[i])
            set << QStringLiteral("asset%1 = %2").arg(QString::number(i + 1), mdlDAO::QuoteSql(totals[i]->toText()));
    // With no total given, the SET list would be empty and the statement invalid. Totals for the
    // first and fourth places alone write asset1 and asset4.
    if (!set.isEmpty())
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET ") + set.join(QStringLiteral(", ")));
}

} // namespace OpeningCards
