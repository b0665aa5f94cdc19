// The rule by which what follow-on documents drew of a goods is shared out over the lines of their
// source: the open-quantity routines and the year change, which folds the drawn quantities into the
// source lines, read the same rule.
#pragma once

#include "platform/vb/vb.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <vector>

namespace KvJxc::OpenLines {

// Quantities are stored as typed; six decimals read every one the sheet allows exactly.
inline constexpr int kQuantityDecimals = 6;

vb::Scaled quantityOf(const QVariant& stored);
// "5", "-2", "1.25": the number without trailing zeros, as a stored quantity reads.
QString quantityText(const vb::Scaled& value);

struct SourceLine {
    qint64 rowKey = 0;
    QString goods;
    vb::Scaled quantity;
    vb::Scaled earlier; // oldsl (oldthsl for what was returned)
    vb::Scaled drawn;   // this year's share

    vb::Scaled taken() const { return earlier + drawn; } // by earlier years and this year
};

// Each line of a goods takes what is open on it, in line order; the goods' last line takes the rest,
// so a half-drawn source is never taken for done. Goods codes that differ only in case are one goods.
void shareOut(std::vector<SourceLine>& lines, const QHash<QString, vb::Scaled>& drawn);
// A positive line is open below its quantity, a negative one above it; a zero line never is.
bool isOpen(const SourceLine& line);

} // namespace KvJxc::OpenLines
