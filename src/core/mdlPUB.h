// List-filling, ordering, date and status-bar routines that many windows share.
#pragma once

#include <QDate>
#include <QString>
#include <functional>

class QComboBox;
class QListWidget;

namespace mdlPUB {

// Adds the first column of every row of the query (a snapshot on the open book); a Null raises 94.
void FillListFromSql(QListWidget* list, const QString& sql, bool clear);
void FillListFromTable(QListWidget* list, const QString& table, const QString& field, const QString& filter,
                       const QString& order, bool clear);
void FillComboFromSql(QComboBox* box, const QString& sql, const QString& firstEntry, bool clear);
void FillComboFromTable(QComboBox* box, const QString& table, const QString& field, const QString& filter,
                        const QString& order, const QString& firstEntry, bool clear);
// "SELECT [field] FROM [table]" with " WHERE " filter and " ORDER BY " order when they are not empty.
QString BuildTableQuery(const QString& table, const QString& field, const QString& filter, const QString& order);

void OrderIntegers(int& first, int& second);
// By character codes.
void OrderTexts(QString& first, QString& second);
QDate GetMonthEnd(const QDate& date);

// The main window installs the writer of its status panel "State"; without one the texts go nowhere.
void SetStatusPanel(std::function<void(const QString&)> writer);
void SetStatusText(const QString& text, bool hourglass);
// "就绪" and the default pointer.
void SetStatusReady();
// "Corvane财务软件 - " and the text.
QString PrefixAppTitle(const QString& text);

} // namespace mdlPUB
