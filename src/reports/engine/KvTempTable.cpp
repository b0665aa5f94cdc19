#include "reports/engine/KvTempTable.h"

#include "core/mdlDAO.h"
#include "platform/vb/vb.h"

namespace reports {

QString WriteKvTemp(const std::vector<TempField>& fields, const std::vector<QStringList>& rows, int firstOrder)
{
    const QString table = QStringLiteral("KV Temp");
    QStringList names;
    for (const TempField& f : fields)
        names << mdlDAO::QuoteIdentifier(f.name);
    const QString fieldList = names.join(u',');
    names << mdlDAO::QuoteIdentifier(QStringLiteral("Order ID"));
    const QString insert = QStringLiteral("INSERT INTO [KV Temp] (") + names.join(u',') + QStringLiteral(") VALUES (");

    mdlDAO::runInTransaction([&] {
        mdlDAO::DropTable(table);
        mdlDAO::TableDef def = mdlDAO::CreateTableDef(table);
        for (const TempField& f : fields) {
            jet::Field field;
            field.name = f.name;
            field.type = f.number ? jet::dbDouble : jet::dbText;
            field.size = f.number ? 0 : f.size;
            field.allowZeroLength = !f.number;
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
                values << (fields[c].number && cell.isEmpty() ? QStringLiteral("Null") : mdlDAO::QuoteSql(cell));
            }
            values << mdlDAO::QuoteSql(QString::number(firstOrder + static_cast<int>(r)));
            mdlDAO::ExecuteSql(insert + values.join(u',') + u')');
        }
    });
    return fieldList;
}

} // namespace reports
