// Shared list, ordering, date and status-bar routines.
#include "core/mdlPUB.h"

#include "platform/jet/Jet.h"
#include "platform/vb/vb.h"
#include "core/CMouse.h"
#include "core/mdlDAO.h"

#include <QComboBox>
#include <QListWidget>

namespace mdlPUB {

namespace {

// The function-local static is built on first call, so a writer can be installed at any moment of
// start-up. The reference lets SetStatusPanel assign to the very object the status routines call.
std::function<void(const QString&)>& statusWriter()
{
    static std::function<void(const QString&)> writer;
    return writer;
}

// Walks the rows forward once and hands each first-column text to addItem, which lets list and
// combo boxes share one loop. An empty result adds nothing.
template <typename AddItem>
void addFirstColumn(const QString& sql, AddItem addItem)
{
    auto rs = mdlDAO::OpenRecordset(sql, jet::dbOpenSnapshot);
    for (; !rs->eof(); rs->moveNext())
        addItem(vb::CStr(rs->field(0)));
    rs->close();
}

} // namespace

// Only the two names are bracketed; filter and order are pasted in as they stand, so they must
// already be valid Jet SQL without their keywords. Table T, field F, filter "id>3" and no order
// give SELECT [F] FROM [T] WHERE id>3.
QString BuildTableQuery(const QString& table, const QString& field, const QString& filter, const QString& order)
{
    QString sql = QStringLiteral("SELECT [") + field + QStringLiteral("] FROM [") + table + QStringLiteral("]");
    if (!filter.isEmpty())
        sql += QStringLiteral(" WHERE ") + filter;
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order;
    return sql;
}

void FillListFromSql(QListWidget* list, const QString& sql, bool clear)
{
    if (clear)
        list->clear();
    addFirstColumn(sql, [list](const QString& text) { list->addItem(text); });
}

void FillListFromTable(QListWidget* list, const QString& table, const QString& field, const QString& filter,
                       const QString& order, bool clear)
{
    FillListFromSql(list, BuildTableQuery(table, field, filter, order), clear);
}

// firstEntry goes in ahead of the query's rows, whatever their order; an empty one adds no entry.
// With clear false everything is appended to what the box holds.
void FillComboFromSql(QComboBox* box, const QString& sql, const QString& firstEntry, bool clear)
{
    if (clear)
        box->clear();
    if (!firstEntry.isEmpty())
        box->addItem(firstEntry);
    addFirstColumn(sql, [box](const QString& text) { box->addItem(text); });
}

void FillComboFromTable(QComboBox* box, const QString& table, const QString& field, const QString& filter,
                        const QString& order, const QString& firstEntry, bool clear)
{
    FillComboFromSql(box, BuildTableQuery(table, field, filter, order), firstEntry, clear);
}

void OrderIntegers(int& first, int& second)
{
    if (second < first)
        std::swap(first, second);
}

void OrderTexts(QString& first, QString& second)
{
    if (QString::compare(first, second, Qt::CaseSensitive) > 0)
        std::swap(first, second);
}

// Going through the first of the month avoids any day clipping: 10 February 2024 becomes 1
// February, then 1 March, then 29 February.
QDate GetMonthEnd(const QDate& date)
{
    return QDate(date.year(), date.month(), 1).addMonths(1).addDays(-1);
}

void SetStatusPanel(std::function<void(const QString&)> writer) { statusWriter() = std::move(writer); }

void SetStatusText(const QString& text, bool hourglass)
{
    try {
        // The pointer changes before the text is written, so a writer that throws does not cost
        // the hourglass. It stays until SetStatusReady.
        if (hourglass)
            SetScreenMousePointer(vbHourglass);
        if (statusWriter())
            statusWriter()(text);
    } catch (...) {
        // the status bar only informs: a text it cannot take never stops the work
    }
}

void SetStatusReady()
{
    try {
        if (statusWriter())
            statusWriter()(QStringLiteral("就绪"));
        SetScreenMousePointer(vbDefault);
    } catch (...) {
        // the status bar only informs: a text it cannot take never stops the work
    }
}

QString PrefixAppTitle(const QString& text) { return QStringLiteral("Corvane财务软件 - ") + text; }

} // namespace mdlPUB
