// The five costing methods over one item's month held in memory: its layers of the month as they
// stood at the beginning and its lines in posting order. Each method leaves the month-end layers in
// the item and the costs to write on its lines.
#pragma once

#include "inventory/costing/JxcCosting.h"
#include "platform/vb/vb.h"

#include <QList>
#include <QVariant>
#include <QVector>
#include <optional>

namespace JxcCostingWork {

struct Layer {
    QString ckdm, sl, dj, je, pc, rkrq;
};

// A document line as read, and what costing writes back on it (unset: left as it is). The rowids
// find the line and its document again for the writes; qianStored is the cost stored before the run.
struct Line {
    QString type, sxh, date, cka, ckb, sl, dj, je, pc, zzse, qianStored;
    double smallid = 0;
    qint64 rowid = 0, documentRowid = 0;
    std::optional<QString> danjia, qian, newDj, newJe;
};

} // namespace JxcCostingWork

// Lines and layers move as bytes when a month's lists grow: a hundred thousand lines are read at once.
Q_DECLARE_TYPEINFO(JxcCostingWork::Layer, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(JxcCostingWork::Line, Q_RELOCATABLE_TYPE);

namespace JxcCostingWork {

struct Item {
    QString code, method;
    QVector<Layer> layers;
    QVector<Line> lines;
};

struct Context {
    JxcCosting::Digits digits;
    QList<double> cuts; // the price adjustments' smallid, ascending
};

// The leading decimal number of a stored text with the decimals it shows (at most 9); anything else 0.
vb::Scaled ReadNumber(const QString& text);
// The plain decimal text of a value stored unformatted: "33", "-2.5".
QString PlainNumber(const vb::Scaled& value);
// zhj (cents) of the month's documents of the types (quoted list) whose posted flag is `posted`: the
// sum of a line column.
void WriteDocumentTotals(int year, int month, bool posted, const QString& types, const QString& column);
// A stored text as a bound value: empty, never Null, as the quoted literal it stands for.
QVariant BoundText(const QString& text);
// Warehouse and item codes compare as the book's text columns do, without regard to case.
bool SameCode(const QString& a, const QString& b);

void CostLots(Item& item, const Context& ctx, bool lastInFirstOut);
void CostMonthlyAverage(Item& item, const Context& ctx);
void CostMovingAverage(Item& item, const Context& ctx);
void CostBatches(Item& item, const Context& ctx);

} // namespace JxcCostingWork
