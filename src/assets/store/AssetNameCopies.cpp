/*
 * Works out which card tables from gdzc0 to gdzc12 the book has, puts gdzcmxb before or after
 * them, and searches or updates such a list table by table. The order of the list decides which
 * table a search reports first.
 */
#include "assets/store/AssetNameCopies.h"

#include "assets/store/AssetTables.h"
#include "core/mdlDAO.h"

namespace AssetNameCopies {

namespace {

QStringList cardTables()
{
    QStringList tables;
    for (int month = 0; month <= 12; ++month)
        if (mdlDAO::TableExists(AssetTables::CardTable(month)))
            tables << AssetTables::CardTable(month);
    return tables;
}

} // namespace

QStringList ChangeThenCards() { return QStringList{QStringLiteral("gdzcmxb")} + cardTables(); }

QStringList CardsThenChange() { return cardTables() << QStringLiteral("gdzcmxb"); }

QString FirstTableWith(const QStringList& tables, const QString& condition)
{
    for (const QString& table : tables)
        if (mdlDAO::RecordExists(table, condition))
            return table;
    return {};
}

void UpdateEach(const QStringList& tables, const QString& assignment, const QString& condition)
{
    // Assignment and condition enter the SQL as they stand, so text values in them must arrive
    // already quoted.
    for (const QString& table : tables)
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [") + table + QStringLiteral("] SET ") + assignment
                           + QStringLiteral(" WHERE ") + condition);
}

} // namespace AssetNameCopies
