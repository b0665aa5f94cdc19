// Rows appended one after another to one table through statements kept prepared: a document's 199
// lines or a voucher's 200 cost one translation per shape of row instead of one each. Each row is
// stored as mdlDAO::InsertRow stores it: texts and whole numbers are bound where InsertRow writes
// literals, Null stays Null, and any other value (a date, a fraction) goes through InsertRow itself.
#pragma once

#include "core/mdlDAO.h"

#include <QVariantMap>

#include <unordered_map>
#include <vector>

namespace mdlDAO {

class PreparedInsert {
public:
    explicit PreparedInsert(QString table) : table_(std::move(table)) {}

    void insert(const QVariantMap& columns)
    {
        QString shape;
        std::vector<QVariant> values;
        values.reserve(size_t(columns.size()));
        for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
            const char kind = kindOf(it.value());
            if (kind == 0) {
                InsertRow(table_, columns);
                return;
            }
            shape += it.key() + QLatin1Char(kind);
            if (kind != 'z')
                values.push_back(it.value());
        }
        auto found = statements_.find(shape);
        if (found == statements_.end())
            found = statements_.emplace(shape, prepare(columns)).first;
        if (!found->second) {
            InsertRow(table_, columns);
            return;
        }
        found->second->execute(values);
    }

private:
    // t a text, n a whole number or Boolean (bound as -1/0, as InsertRow writes it), z Null; 0 anything else.
    static char kindOf(const QVariant& value)
    {
        if (!value.isValid() || value.isNull())
            return 'z';
        switch (value.typeId()) {
        case QMetaType::QString: return 't';
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: return 'n';
        default: return 0;
        }
    }

    // The statement of the row's shape; null when the engine cannot bind one of its values, so that
    // rows of that shape keep going through InsertRow.
    jet::PreparedStatementPtr prepare(const QVariantMap& columns) const
    {
        QStringList names, marks;
        for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
            names << QuoteIdentifier(it.key());
            const char kind = kindOf(it.value());
            marks << (kind == 't' ? QStringLiteral("''") : kind == 'n' ? QStringLiteral("0") : QStringLiteral("Null"));
        }
        try {
            return PrepareSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(QuoteIdentifier(table_), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
        } catch (const jet::JetError& error) {
            if (error.number() != kNotBindable)
                throw;
            return nullptr;
        }
    }

    static constexpr int kNotBindable = 3001;
    QString table_;
    std::unordered_map<QString, jet::PreparedStatementPtr> statements_;
};

} // namespace mdlDAO
