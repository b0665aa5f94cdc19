/*
 * Rows handed over as text become a freshly made [KV Temp] whose column types follow the data. The
 * INSERT prefix is built once beforehand. Inside the transaction the table is dropped, defined and
 * appended before the first row goes in, and the bracketed field list is returned at the end.
 */
#include "reports/engine/KvTempTable.h"

#include "core/mdlDAO.h"
#include "platform/jet/ExactSum.h"
#include "platform/vb/vb.h"

#include <algorithm>

namespace reports {

QString WriteKvTemp(const std::vector<TempField>& fields, const std::vector<QStringList>& rows, int firstOrder)
{
    const QString table = QStringLiteral("KV Temp");
    QStringList names;
    for (const TempField& f : fields)
        names << mdlDAO::QuoteIdentifier(f.name);
    // Joined before "Order ID" is added to names, so the same list serves both the result and the
    // INSERT.
    const QString fieldList = names.join(u',');
    names << mdlDAO::QuoteIdentifier(QStringLiteral("Order ID"));
    const QString insert = QStringLiteral("INSERT INTO [KV Temp] (") + names.join(u',') + QStringLiteral(") VALUES (");

    mdlDAO::runInTransaction([&] {
        mdlDAO::DropTable(table);
        mdlDAO::TableDef def = mdlDAO::CreateTableDef(table);
        for (size_t c = 0; c < fields.size(); ++c) {
            const TempField& f = fields[c];
            // A figure column holding a figure a double cannot hold whole keeps its digits as text, so
            // the export writes them as shown; the others stay numbers.
            const bool number = f.number && std::all_of(rows.begin(), rows.end(), [c](const QStringList& row) {
                // value() gives an empty string where a row is shorter than the fields, so a short
                // row is not read past its end.
                const QByteArray cell = row.value(int(c)).toUtf8();
                return jet::decimalFitsDouble(cell.constData(), int(cell.size()));
            });
            jet::Field field;
            field.name = f.name;
            field.type = number ? jet::dbDouble : jet::dbText;
            // A requested size of 20 becomes 50, while 80 stays 80.
            field.size = number ? 0 : std::max(f.size, 50);
            field.allowZeroLength = !number;
            def.fields.push_back(field);
        }
        jet::Field order;
        order.name = QStringLiteral("Order ID");
        order.size = 50;
        order.allowZeroLength = true;
        def.fields.push_back(order);
        mdlDAO::AppendTableDef(def);

        for (size_t r = 0; r < rows.size(); ++r) {
            QStringList values;
            for (size_t c = 0; c < fields.size(); ++c) {
                const QString cell = rows[r].value(static_cast<int>(c));
                // The test uses the caller's number flag, not the column type chosen above, so an
                // empty figure is Null even in a column that fell back to text.
                values << (fields[c].number && cell.isEmpty() ? QStringLiteral("Null") : mdlDAO::QuoteSql(cell));
            }
            // With firstOrder 51 the third row (r = 2) gets '53'.
            values << mdlDAO::QuoteSql(QString::number(firstOrder + static_cast<int>(r)));
            mdlDAO::ExecuteSql(insert + values.join(u',') + u')');
        }
    });
    return fieldList;
}

} // namespace reports
