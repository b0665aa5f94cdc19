// Writes of records that are their own name, checked against the stored name inside the write.
#include "ledger/store/NamedRecord.h"

#include "ledger/store/ChartSql.h"
#include "core/CheckedWrite.h"
#include "core/LoadedRecord.h"

namespace namedrecord {

namespace {

// The lookup uses the database's own equality, so the value returned may differ from loaded in
// letter case. An invalid variant tells the callers that no row matched.
QVariant storedName(const QString& table, const QString& column, const QString& loaded)
{
    return mdlDAO::GetScalar(QStringLiteral("SELECT %1 FROM %2 WHERE %1=%3")
                                 .arg(mdlDAO::QuoteIdentifier(column), mdlDAO::QuoteIdentifier(table), chart::q(loaded)));
}

} // namespace

bool StoredAsLoaded(const QString& table, const QString& column, const QString& loaded)
{
    const QVariant stored = storedName(table, column, loaded);
    return stored.isValid() && chart::text(stored) == loaded;
}

// The stored row is tested before check() runs, so a vanished or changed record is reported ahead
// of a duplicate. With loaded empty there is no row to test and check() alone decides.
QString Store(const QString& table, const QString& column, const QString& loaded, const QString& name,
              const QString& gone, const std::function<QString()>& check)
{
    const QString quotedTable = mdlDAO::QuoteIdentifier(table);
    const QString quotedColumn = mdlDAO::QuoteIdentifier(column);
    const auto refusal = [&] {
        if (!loaded.isEmpty()) {
            const QVariant stored = storedName(table, column, loaded);
            if (!stored.isValid())
                return gone;
            // With loaded "abc" and a stored "ABC", the lookup succeeds but this exact comparison
            // refuses the write.
            if (chart::text(stored) != loaded)
                return loadedrecord::kChangedRecordMessage;
        }
        return check();
    };
    return mdlDAO::runCheckedWrite(refusal, [&] {
        // The same emptiness test as in refusal picks insert or update. The update finds its row
        // by the loaded name, since the new one is not stored yet.
        if (loaded.isEmpty())
            mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quotedTable, quotedColumn, chart::q(name)));
        else
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE %1 SET %2=%3 WHERE %2=%4")
                                   .arg(quotedTable, quotedColumn, chart::q(name), chart::q(loaded)));
    });
}

} // namespace namedrecord
