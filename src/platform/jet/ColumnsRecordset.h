// What both kinds of recordset, the held rows and the forward-only reading, say of their columns:
// how many, their names and types, and the column a caller's name stands for.
#pragma once

#include "platform/jet/Jet.h"

#include <QHash>

#include <array>

namespace jet {

// The column of a result a caller's name stands for, case-insensitively ("t.x", "[t].[x]" or a bare
// x of a join's "t.x"); -1 when none.
int columnNamed(const QStringList& names, const QString& name);

class ColumnsRecordset : public Recordset {
public:
    int fieldCount() const override { return int(columnNames().size()); }
    QString fieldName(int index) const override
    {
        requireColumn(index);
        return columnNames()[index];
    }
    int fieldType(int index) const override
    {
        requireColumn(index);
        return columnType(index);
    }
    // Routines read fields by name row after row, over tables of a hundred columns: a name found once
    // is kept, as the caller spelled it. A loop over the rows mostly names the same few fields, which
    // are compared before the name is hashed.
    int fieldIndex(const QString& name) const override
    {
        for (const Named& named : recent_)
            if (named.name.size() == name.size() && named.column >= 0 && named.name == name)
                return named.column;
        int c;
        if (const auto it = fieldIndexes_.constFind(name); it != fieldIndexes_.constEnd()) {
            c = *it;
        } else {
            c = columnNamed(columnNames(), name);
            if (c < 0)
                return c;
            fieldIndexes_.insert(name, c);
        }
        recent_[nextRecent_] = Named{name, c};
        nextRecent_ = (nextRecent_ + 1) % kRecent;
        return c;
    }

protected:
    virtual const QStringList& columnNames() const = 0;
    virtual int columnType(int column) const = 0;

    void requireColumn(int index) const
    {
        if (index < 0 || index >= fieldCount())
            throw JetError(3265, QStringLiteral("在此集合中找不到项目（第 %1 个字段）。").arg(index));
    }

private:
    struct Named {
        QString name;
        int column = -1;
    };
    static constexpr size_t kRecent = 4;
    mutable QHash<QString, int> fieldIndexes_;
    mutable std::array<Named, kRecent> recent_;
    mutable size_t nextRecent_ = 0;
};

} // namespace jet
