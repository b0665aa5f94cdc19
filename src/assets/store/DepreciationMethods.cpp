// Every amount is computed in exact fractions and taken to the cent once, half away from zero, at
// every size a card holds; a division by a zero base, life or workload raises 11.
#include "assets/store/DepreciationMethods.h"

#include <algorithm>

namespace DepreciationMethods {

namespace {

using vb::Exact;

Exact whole(qint64 n) { return Exact::fromInteger(n); }
Exact exact(vb::Cents c) { return Exact::fromCents(c); }
double percent(const Exact& rate) { return (rate * whole(100)).toDouble(); }

bool missing(const QVariant& v) { return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty(); }

} // namespace

vb::Exact FigureOf(const QVariant& stored)
{
    if (missing(stored))
        return {};
    if (stored.typeId() == QMetaType::QString)
        if (const auto plain = Exact::parse(stored.toString()))
            return *plain;
    return Exact::fromDouble(vb::CDbl(stored));
}

int YearsOf(int months) { return months % 12 == 0 ? months / 12 : months / 12 + 1; }

Result StraightLineAmount(const Inputs& in)
{
    if (in.N <= 0)
        return {vb::Cents(), 0.0};
    const vb::Cents amount = (exact(in.B - in.R) / whole(in.N)).toCents();
    return {amount, percent(exact(amount) / exact(in.B))};
}

Result WorkloadAmount(const Inputs& in)
{
    const vb::Cents amount = missing(in.W) ? vb::Cents() : (FigureOf(in.W) * exact(in.B - in.R) / in.T).toCents();
    return {amount, percent(exact(amount) / exact(in.V))};
}

Result SumOfYearsAmount(const Inputs& in)
{
    const int L = YearsOf(in.N);
    const int C = YearsOf(in.S);
    const Exact D = whole(qint64(L) * (L + 1)) / whole(2);
    const Exact rate = whole(qint64(L - C + 1) * 2) / whole(qint64(L) * (L + 1) * 12);
    const Exact base = exact(in.B - in.R);
    Exact amount;
    if (in.N % 12 == 0 || C != L) {
        amount = base * whole(L - C + 1) / D / whole(12);
    } else {
        Exact before;
        for (int i = 0; i <= C - 2; ++i)
            before = before + base * whole(L - i) / D;
        amount = (base - before) / whole(in.N % 12);
    }
    return {amount.toCents(), percent(rate)};
}

namespace {

// What is left of the base after `years` full years of the double-declining rate 2/L: each year takes
// 2/L of what the year before left, so (B − A)·((L − 2)/L)^years is left.
vb::Cents decliningMonth(const Inputs& in, int L, int years)
{
    try {
        const Exact kept = whole(L - 2) / whole(L);
        Exact left = exact(in.B - in.A);
        for (int i = 0; i < years; ++i)
            left = left * kept;
        return (left * whole(2) / whole(qint64(L) * 12)).toCents();
    } catch (const vb::VbError& e) {
        if (e.number() != vb::kOverflow)
            throw;
    }
    // A long life whose powers leave 128 bits: each year's remainder is kept to nine decimals of the
    // yuan, seven digits beyond the cent, which the years' roundings together never reach; the month's
    // share is rounded to the cent once.
    const vb::Scaled kept = vb::Scaled::fromUnits(L - 2, 0);
    const vb::Scaled life = vb::Scaled::fromUnits(L, 0);
    vb::Scaled left = (in.B - in.A).toScaled().rescaled(9);
    for (int i = 0; i < years; ++i)
        left = vb::divide(vb::multiply(left, kept, 9), life, 9);
    return vb::Cents::fromScaled(vb::divide(vb::multiply(left, vb::Scaled::fromUnits(2, 0), 9), vb::Scaled::fromUnits(qint64(L) * 12, 0), 2));
}

} // namespace

// The last 24 months spread what is left above the residual value evenly: A is held from the first of
// them, so every month charges the same share, cut to the cent so that the charges never pass the
// residual value; the last month charges down to the residual value and takes the cents left over.
Result DecliningBalanceAmount(const Inputs& in)
{
    if (in.N < 25)
        return {(exact(in.B - in.R) / whole(in.N)).toCents(), std::nullopt};
    const int L = YearsOf(in.N);
    const int C = YearsOf(in.S);
    const double rate = percent(whole(2) / whole(qint64(L) * 12));
    if (in.N - in.S <= 23) {
        const vb::Cents left = in.B - in.A - in.R;
        return {vb::Cents::fromCents(std::max<qint64>(left.cents(), 0) / 24), rate};
    }
    return {decliningMonth(in, L, C - 1), rate};
}

std::optional<vb::Cents> CarriedYearOfUseBase(const jet::Recordset& card, int k)
{
    auto amount = [&card](const char* column) {
        return vb::Cents::tryParse(vb::Nz(card.field(QString::fromLatin1(column)), QString())).value_or(vb::Cents());
    };
    const bool declining = vb::Trim(vb::CStr(vb::Nz(card.field(QStringLiteral("zjff")), QString()))) == QStringLiteral("双倍余额递减法");
    const int left = int(vb::Val(vb::Nz(card.field(QStringLiteral("jtzjue")), QString()))) - k;
    if (declining && left == 23)
        return amount("inhertyz") - amount("jingzhi");
    if (declining && left < 23)
        return std::nullopt;
    if (k % 12 == 1)
        return amount("dfljzj") - amount("inhertljzj");
    return std::nullopt;
}

std::optional<Result> ForMethod(const QString& method, const Inputs& in)
{
    if (method == QStringLiteral("平均年限法"))
        return StraightLineAmount(in);
    if (method == QStringLiteral("工作量法"))
        return WorkloadAmount(in);
    if (method == QStringLiteral("年数总和法"))
        return SumOfYearsAmount(in);
    if (method == QStringLiteral("双倍余额递减法"))
        return DecliningBalanceAmount(in);
    return std::nullopt;
}

const QStringList& Names()
{
    static const QStringList names = {QStringLiteral("不计提折旧"), QStringLiteral("平均年限法"), QStringLiteral("工作量法"),
                                      QStringLiteral("双倍余额递减法"), QStringLiteral("年数总和法")};
    return names;
}

} // namespace DepreciationMethods
