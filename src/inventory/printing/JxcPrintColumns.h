// What a printed inventory document shows besides its lines' values, by document type: the title, the
// header captions and the buffer columns behind them, the grid columns with their amount flags, the
// span of the totals caption, and the condition that picks the job's documents from the print buffer.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace JxcPrint {

struct GridColumn {
    QString title;
    bool money = false;
    friend bool operator==(const GridColumn&, const GridColumn&) = default;
};

struct ColumnSet {
    QString title;                   // "采 购 订 单" …
    QStringList lefts;               // captions before the left header values (1 to 3)
    QStringList rights;              // captions before the right header values (1 to 3)
    QString documentFilter;          // appended to the query of the job's documents
    QStringList headerColumns;       // nine buffer columns: date, handler, preparer, left 1-3, right 1-3
    std::vector<GridColumn> columns; // 5 to 12
    int txtSum = 0;                  // leading columns under the caption "合计："
    QStringList gridColumns;         // one buffer column per grid column
};

// The types whose documents are chosen by kind (invoice kind, payment kind).
bool IsTypedType(const QString& djlx);
// The entries of the dialog's kind box; one fixed document name for the untyped types.
QStringList KindsOf(const QString& djlx);
// The printed title, one space between the characters; empty for an unknown type.
QString TitleOf(const QString& djlx);
// The type whose set a type prints with (J23 and J28 that of J22, J29 that of J21).
QString SetTypeOf(const QString& djlx);

// The set of the type; `kind` is the dialog's kind (the narrow grid of "收据"), `edition` 1 the
// simplified flow (purchase and sales documents name their warehouse), from/to the range boxes.
ColumnSet BuildColumnSet(const QString& djlx, const QString& kind, int edition, const QString& from, const QString& to);

} // namespace JxcPrint
