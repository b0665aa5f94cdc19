// The tables that copy a category's or a change method's name into their rows: the change records
// and the cards of the opening and of every month. Renames are carried into them, and a name that
// any of them holds cannot be deleted.
#pragma once

#include <QString>
#include <QStringList>

namespace AssetNameCopies {

// "gdzcmxb", then "gdzc0" … "gdzc12", those the book has.
QStringList ChangeThenCards();
// "gdzc0" … "gdzc12", then "gdzcmxb", those the book has.
QStringList CardsThenChange();

// The first of the tables with a row meeting the condition, "" when none has one.
QString FirstTableWith(const QStringList& tables, const QString& condition);
// Runs "UPDATE table SET assignment WHERE condition" on each table in order.
void UpdateEach(const QStringList& tables, const QString& assignment, const QString& condition);

} // namespace AssetNameCopies
