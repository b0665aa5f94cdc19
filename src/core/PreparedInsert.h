// Rows appended one after another to one table through statements kept prepared: a document's 199
// lines or a voucher's 200 cost one translation per shape of row instead of one each. Each row is
// stored as mdlDAO::InsertRow stores it: texts and whole numbers are bound where InsertRow writes
// literals, Null stays Null, and any other value (a date, a fraction) goes through InsertRow itself.
// A writer whose rows always name the same columns gives them once and each row as its values.
// A writer that holds its rows (holdRows) has those of one statement sent together (on a server in few
// round trips) at flush() or when a row of another statement comes; it flushes before anything reads
// the table. Rows held when the writer is dropped unflushed go nowhere: only a writer giving up its
// transaction leaves them.
#pragma once

#include "core/mdlDAO.h"

#include <QVariantMap>

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace mdlDAO {

class PreparedInsert {
public:
    explicit PreparedInsert(QString table) : table_(std::move(table)) {}
    PreparedInsert(QString table, QStringList columns) : table_(std::move(table)), columns_(std::move(columns)) {}

    void holdRows() { holding_ = true; }

    void flush()
    {
        if (held_.empty())
            return;
        std::vector<std::vector<QVariant>> rows;
        rows.swap(held_);
        heldStatement_->executeEach(rows);
    }

    void insert(const QVariantMap& columns)
    {
        flush();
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
        if (found == statements_.end()) {
            QStringList names;
            QString kinds;
            for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
                names << it.key();
                kinds += QLatin1Char(kindOf(it.value()));
            }
            found = statements_.emplace(shape, prepare(names, kinds)).first;
        }
        if (!found->second) {
            InsertRow(table_, columns);
            return;
        }
        found->second->execute(values);
    }

    // A row of the columns given at construction, one value each in their order. A row handed over
    // is held as it is rather than copied value by value (a voucher holds 200 rows of 38 values).
    void insert(const std::vector<QVariant>& row) { insertRow(row); }
    void insert(std::vector<QVariant>&& row) { insertRow(std::move(row)); }

private:
    template <typename Row> void insertRow(Row&& row)
    {
        Q_ASSERT(row.size() == size_t(columns_.size()));
        kinds_.resize(row.size());
        bool anyNull = false;
        for (size_t k = 0; k < row.size(); ++k) {
            const char kind = kindOf(row[k]);
            if (kind == 0) {
                flush();
                InsertRow(table_, mapOf(row));
                return;
            }
            kinds_[k] = kind;
            anyNull = anyNull || kind == 'z';
        }
        // a document's lines are mostly of one shape: the statement of the row before is asked first
        if (!lastStatement_ || kinds_ != lastKinds_) {
            auto found = byKinds_.find(kinds_);
            if (found == byKinds_.end())
                found = byKinds_.emplace(kinds_, prepare(columns_, QString::fromLatin1(kinds_.data(), qsizetype(kinds_.size())))).first;
            lastKinds_ = kinds_;
            lastStatement_ = found->second.get();
        }
        if (!lastStatement_) {
            flush();
            InsertRow(table_, mapOf(row));
            return;
        }
        if (holding_ && heldStatement_ != lastStatement_) {
            flush();
            heldStatement_ = lastStatement_;
        }
        // a Null is written into the statement's text and takes no value; a row without one binds as it is
        if (!anyNull) {
            if (holding_)
                held_.push_back(std::forward<Row>(row));
            else
                lastStatement_->execute(row);
            return;
        }
        std::vector<QVariant> values;
        values.reserve(row.size());
        for (size_t k = 0; k < row.size(); ++k)
            if (kinds_[k] != 'z')
                values.push_back(row[k]);
        if (holding_)
            held_.push_back(std::move(values));
        else
            lastStatement_->execute(values);
    }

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

    // The statement of a row's shape (its columns and the kind of each value); null when the engine
    // cannot bind one of its values, so that rows of that shape keep going through InsertRow.
    jet::PreparedStatementPtr prepare(const QStringList& columns, const QString& kinds) const
    {
        QStringList names, marks;
        for (qsizetype k = 0; k < columns.size(); ++k) {
            names << QuoteIdentifier(columns[k]);
            const QChar kind = kinds[k];
            marks << (kind == u't' ? QStringLiteral("''") : kind == u'n' ? QStringLiteral("0") : QStringLiteral("Null"));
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

    QVariantMap mapOf(const std::vector<QVariant>& row) const
    {
        QVariantMap columns;
        for (size_t k = 0; k < row.size(); ++k)
            columns.insert(columns_[qsizetype(k)], row[k]);
        return columns;
    }

    static constexpr int kNotBindable = 3001;
    QString table_;
    QStringList columns_;
    std::unordered_map<QString, jet::PreparedStatementPtr> statements_;
    std::unordered_map<std::string, jet::PreparedStatementPtr> byKinds_; // rows of columns_, by the kinds of their values
    std::string kinds_, lastKinds_;                                     // of this row and of the row before
    jet::PreparedStatement* lastStatement_ = nullptr;                   // the row before's, null: by InsertRow
    bool holding_ = false;
    std::vector<std::vector<QVariant>> held_; // the values of rows not yet sent, all of heldStatement_
    jet::PreparedStatement* heldStatement_ = nullptr;
};

} // namespace mdlDAO
