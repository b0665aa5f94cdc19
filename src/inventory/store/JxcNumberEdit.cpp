// The numbers of the document forms work on the text as digits, never through a floating value, so
// that a stored nineteen-digit quantity keeps every digit; only the formats of stored values go
// through Format.
#include "inventory/store/JxcNumberEdit.h"

#include "core/mdlDAO.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbExact.h"
#include "platform/vb/vbValExact.h"

#include <algorithm>

namespace KvJxc {

std::optional<int> GetDecimals(const QString& kind)
{
    QString column;
    if (kind == QLatin1String("sl"))
        column = QStringLiteral("CHSLXSWS");
    else if (kind == QLatin1String("dj"))
        column = QStringLiteral("CHDJXSWS");
    else if (kind == QLatin1String("bhsdj"))
        column = QStringLiteral("ZZSXSWS");
    else
        return std::nullopt;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [%1] FROM [jxcinitialize]").arg(column));
    if (rs->eof())
        return 0;
    return int(vb::Val(rs->field(0)));
}

QString NumberFormat(int decimals)
{
    if (decimals < 0 || decimals > 9)
        return {};
    return decimals == 0 ? QStringLiteral("###0") : QStringLiteral("###0.") + QString(decimals, u'0');
}

namespace {
// Spaces, a minus, digits with at most one point (or a point and digits), spaces, and at most a
// newline ending the text: what "^ *-?([0-9]+\\.?[0-9]*|\\.[0-9]+) *$" matches, read by hand since
// every figure of every saved line passes here.
bool isPlainNumber(const QString& text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto skip = [&](auto test) {
        const qsizetype from = i;
        while (i < n && test(text[i]))
            ++i;
        return i - from;
    };
    const auto space = [](QChar c) { return c == u' '; };
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    skip(space);
    if (i < n && text[i] == u'-')
        ++i;
    if (skip(digit) > 0) {
        if (i < n && text[i] == u'.') {
            ++i;
            skip(digit);
        }
    } else if (i < n && text[i] == u'.') {
        ++i;
        if (skip(digit) == 0)
            return false;
    } else {
        return false;
    }
    skip(space);
    return i == n || (i == n - 1 && text[i] == u'\n');
}
} // namespace

std::optional<vb::Scaled> PlainNumber(const QVariant& value, int decimals)
{
    if (value.typeId() != QMetaType::QString || !isPlainNumber(value.toString()))
        return std::nullopt;
    return vb::Scaled::parse(value, decimals);
}

QString FormatDecimals(const QVariant& value, int decimals)
{
    const QString pattern = NumberFormat(decimals);
    if (pattern.isEmpty())
        return {};
    if (const auto exact = PlainNumber(value, decimals))
        return exact->toText();
    return vb::Format(vb::Val(value), pattern);
}

namespace numberedit {

// A cell's figure at its own decimals (at most 9); nullopt for text that is no plain number or does
// not fit vb::Scaled's 128-bit units, which the callers then read as Val does.
std::optional<vb::Scaled> exactFigure(const QString& text)
{
    try {
        return PlainNumber(text, std::min(9, DecimalsOfText(text.trimmed())));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace numberedit

namespace {
// A cell's figure exactly: a plain number digit for digit, any other text as Val reads it.
vb::Exact exactOperand(const QString& text)
{
    if (const auto exact = numberedit::exactFigure(text))
        return vb::Exact::fromScaled(*exact);
    try {
        return vb::Exact::fromScaled(vb::ValExact(text, 9));
    } catch (const vb::VbError&) {
        return vb::Exact::fromDouble(vb::Val(text)); // past 128-bit units at nine decimals: Val's 15 digits
    }
}
} // namespace

vb::Cents LineAmount(const QString& quantity, const QString& price)
{
    return (exactOperand(quantity) * exactOperand(price)).toCents();
}

vb::Cents LineVat(const QString& quantity, const QString& price, const QString& ratePercent)
{
    return (exactOperand(quantity) * exactOperand(price) * exactOperand(ratePercent) / vb::Exact::fromInteger(100)).toCents();
}

std::optional<vb::Scaled> LineUnitPrice(vb::Cents amount, const QString& quantity, int decimals)
{
    const vb::Exact q = exactOperand(quantity);
    if (q.isZero())
        return std::nullopt;
    return (vb::Exact::fromCents(amount) / q).rounded(std::clamp(decimals, 0, 9));
}

namespace {
vb::Exact withVat(const QString& ratePercent)
{
    return vb::Exact::fromInteger(1) + exactOperand(ratePercent) / vb::Exact::fromInteger(100);
}
} // namespace

vb::Scaled PriceWithVat(const QString& netPrice, const QString& ratePercent, int decimals)
{
    return (exactOperand(netPrice) * withVat(ratePercent)).rounded(std::clamp(decimals, 0, 9));
}

std::optional<vb::Scaled> PriceWithoutVat(const QString& price, const QString& ratePercent, int decimals)
{
    const vb::Exact factor = withVat(ratePercent);
    if (factor.isZero())
        return std::nullopt;
    return (exactOperand(price) / factor).rounded(std::clamp(decimals, 0, 9));
}

QString AmountCell(const QString& yuan)
{
    const auto exact = PlainNumber(yuan, 2);
    const qint64 cents = exact ? exact->units() : vb::ValCents(yuan).cents();
    if (cents == 0)
        return QStringLiteral("000");
    const QString digits = QString::number(cents).remove(u'-').rightJustified(3, u'0');
    return cents < 0 ? u'-' + digits : digits;
}

QString FormatNonZero(const QVariant& value, int decimals)
{
    if (vb::Val(value) == 0)
        return {};
    return FormatDecimals(value, decimals);
}

QString NormalizeNumber(QString& text, int decimals)
{
    const qsizetype minus = text.indexOf(u'-');
    if (minus > 0)
        text = u'-' + text.left(minus) + text.mid(minus + 1);
    return FormatDecimals(text, decimals);
}

QString KeepNumberChars(const QString& text)
{
    QString kept = text.startsWith(u'-') ? QStringLiteral("-") : QString();
    for (const QChar c : text)
        if (c.isDigit() || c == u'.')
            kept += c;
    return kept;
}

int DecimalsOfText(const QString& text)
{
    const qsizetype point = text.indexOf(u'.');
    return point < 0 ? 0 : int(text.size() - point - 1);
}

int ShownDecimals(int bookDecimals, const QStringList& stored)
{
    int places = bookDecimals;
    for (const QString& value : stored)
        places = std::max(places, DecimalsOfText(vb::Trim(value)));
    return std::clamp(places, 0, 9);
}

} // namespace KvJxc
