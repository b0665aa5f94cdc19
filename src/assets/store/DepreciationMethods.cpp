// Amounts are computed in doubles and taken to the cent once, half away from zero, as the two-decimal
// format of the books does; a division by a zero base, life or workload raises the overflow error.
#include "assets/store/DepreciationMethods.h"

namespace DepreciationMethods {

namespace {

double divided(double a, double b)
{
    if (b == 0)
        throw vb::VbError(vb::kDivisionByZero);
    return a / b;
}

vb::Cents cents(double value) { return vb::Cents::fromDouble(value); }

bool missing(const QVariant& v) { return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty(); }

} // namespace

int YearsOf(int months) { return months % 12 == 0 ? months / 12 : months / 12 + 1; }

Result StraightLineAmount(const Inputs& in)
{
    if (in.N <= 0)
        return {vb::Cents(), 0.0};
    const vb::Cents amount = cents((in.B - in.R) / in.N);
    return {amount, divided(amount.toDouble(), in.B) * 100};
}

Result WorkloadAmount(const Inputs& in)
{
    const vb::Cents amount = missing(in.W) ? vb::Cents() : cents(divided(vb::CDbl(in.W) * (in.B - in.R), in.T));
    return {amount, divided(amount.toDouble(), in.V) * 100};
}

Result SumOfYearsAmount(const Inputs& in)
{
    const int L = YearsOf(in.N);
    const int C = YearsOf(in.S);
    const double D = L * (L + 1) / 2.0;
    const double rate = divided((L - C + 1) * 2.0, L * (L + 1) * 12.0) * 100;
    const double base = in.B - in.R;
    double amount = 0;
    if (in.N % 12 == 0 || C != L) {
        amount = divided(base * (L - C + 1), D) / 12;
    } else {
        double before = 0;
        for (int i = 0; i <= C - 2; ++i)
            before += divided(base * (L - i), D);
        amount = (base - before) / (in.N % 12);
    }
    return {cents(amount), rate};
}

// The last 24 months spread what is left above the residual value evenly: A is held from the first of
// them, so every month charges the same share, cut to the cent so that the charges never pass the
// residual value; the last month charges down to the residual value and takes the cents left over.
Result DecliningBalanceAmount(const Inputs& in)
{
    if (in.N < 25)
        return {cents(divided(in.B - in.R, in.N)), std::nullopt};
    const int L = YearsOf(in.N);
    const int C = YearsOf(in.S);
    const double rate = 2.0 / (L * 12) * 100;
    if (in.N - in.S <= 23) {
        const vb::Cents left = cents(in.B) - cents(in.A) - cents(in.R);
        return {vb::Cents::fromCents(std::max<qint64>(left.cents(), 0) / 24), rate};
    }
    double X = in.A;
    for (int i = 1; i <= C - 1; ++i)
        X += (in.B - X) * 2 / L;
    return {cents((in.B - X) * 2 / (L * 12)), rate};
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
