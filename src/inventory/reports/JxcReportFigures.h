// How the inventory reports read the numbers stored as text and write them back into their cells:
// amounts in whole cents, quantities as exact decimals, so that sums never drift.
#pragma once

#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"

#include <QVariant>
#include <algorithm>
#include <optional>

namespace JxcReportFigures {

constexpr int kQuantityDecimals = 9;

// A plain decimal text ("-12", "3.50", blanks around it) of at most nine decimals as its exact value:
// what Val reads from it without the trip through a double, which gives the same figure for a text of
// fifteen significant digits and keeps only fifteen of a longer one (a unit cost that costing wrote
// at nine decimals). nullopt for any other text.
// Read alike from a QString and from a stored text's UTF-8 bytes: every character it accepts is ASCII.
inline char16_t unitAt(const QString& text, qsizetype i) { return text.at(i).unicode(); }
inline char16_t unitAt(QByteArrayView utf8, qsizetype i) { return char16_t(uchar(utf8.at(i))); }
template <typename Text>
std::optional<vb::Scaled> plainNumberOf(const Text& text)
{
    qsizetype i = 0, n = text.size();
    while (i < n && unitAt(text, i) == u' ')
        ++i;
    while (n > i && unitAt(text, n - 1) == u' ')
        --n;
    const bool negative = i < n && unitAt(text, i) == u'-';
    if (negative)
        ++i;
    qint64 units = 0;
    vb::detail::Wide wide = 0; // past 18 significant digits, as few figures are
    int digits = 0, significant = 0, decimals = 0;
    bool point = false;
    for (; i < n; ++i) {
        const char16_t c = unitAt(text, i);
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        ++digits;
        if (units != 0 || wide != 0 || c != u'0')
            ++significant;
        if (significant > 38 || (point && ++decimals > 9))
            return std::nullopt;
        if (significant == 19) {
            wide = units;
            units = 0;
        }
        if (significant > 18)
            wide = wide * 10 + (c - u'0');
        else
            units = units * 10 + (c - u'0');
    }
    if (digits == 0)
        return std::nullopt;
    if (significant > 18)
        return vb::Scaled::fromWideUnits(negative ? -wide : wide, decimals);
    return vb::Scaled::fromUnits(negative ? -units : units, decimals);
}
inline std::optional<vb::Scaled> plainNumber(const QString& text) { return plainNumberOf(text); }
inline std::optional<vb::Scaled> plainNumber(QByteArrayView utf8) { return plainNumberOf(utf8); }

// A stored number as Val reads it ("" and Null are 0), exactly.
inline vb::Cents amountOf(const QVariant& stored)
{
    if (const auto exact = vb::Cents::tryParse(stored))
        return *exact;
    return vb::ValCents(stored);
}

inline vb::Scaled quantityOf(const QVariant& stored)
{
    if (const auto exact = vb::Scaled::tryParse(stored, kQuantityDecimals))
        return *exact;
    return vb::ValExact(stored, kQuantityDecimals);
}

// "##,##0.00", a zero amount an empty cell.
inline QString amountCell(const vb::Cents& amount) { return amount.isZero() ? QString() : amount.toGrouped(); }

} // namespace JxcReportFigures
