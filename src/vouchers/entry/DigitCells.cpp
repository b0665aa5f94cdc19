// Digit-cell entry and the amount rules the voucher cells share.
#include "vouchers/entry/DigitCells.h"

#include "platform/ui/KeyCodes.h"
#include "vouchers/store/ACCT_Pub.h"

#include <QRegularExpression>

namespace voucherentry {
namespace {

struct SignedDigits {
    bool negative = false;
    QString digits; // most significant first
};

SignedDigits splitAmount(const QString& amount)
{
    SignedDigits s;
    s.negative = amount.startsWith(u'-');
    s.digits = s.negative ? amount.mid(1) : amount;
    if (s.digits.isEmpty())
        s.digits = QStringLiteral("00");
    return s;
}

QString joinAmount(const SignedDigits& s) { return s.negative ? u'-' + s.digits : s.digits; }

bool allZeroDigits(const QString& digits)
{
    for (QChar ch : digits)
        if (ch != u'0')
            return false;
    return true;
}

// Position p counted from the right.
QChar& digitAt(QString& digits, int p) { return digits[digits.size() - 1 - p]; }

// The cents as the cells write them: at least minDigits digits after the sign.
QString centsDigits(const vb::Scaled& cents, int minDigits)
{
    QString text = cents.rescaled(0).toText();
    const qsizetype sign = text.startsWith(u'-') ? 1 : 0;
    while (text.size() - sign < minDigits)
        text.insert(sign, u'0');
    return text;
}

qint64 centsOfText(const QString& amount)
{
    bool ok = false;
    const qint64 v = amount.toLongLong(&ok);
    return ok ? v : 0;
}

} // namespace

bool IsAmountDigitKey(int key)
{
    return (key >= ui::vbKey0 && key <= ui::vbKey9) || (key >= ui::vbKeyNumpad0 && key <= ui::vbKeyNumpad9);
}

bool IsAmountMinusKey(int key) { return key == ui::vbKeyMinus || key == ui::vbKeySubtract; }

int DigitOfKey(int key) { return key >= ui::vbKeyNumpad0 ? key - ui::vbKeyNumpad0 : key - ui::vbKey0; }

bool IsDecimalPointKey(int key) { return key == ui::vbKeyDecimal || key == ui::vbKeyPeriod; }

DigitKey TypeDigit(const QString& amount, int c, int cells, int d, bool insertMode)
{
    SignedDigits s = splitAmount(amount);
    const int n = int(s.digits.size());
    const QChar digit(u'0' + d);
    DigitKey r{amount, c, false, false};
    if (c >= 2) {
        if (insertMode && n >= cells)
            return r;
        if (c <= n - 1) {
            if (insertMode) {
                s.digits.insert(n - c, digit);
            } else {
                digitAt(s.digits, c) = digit;
                r.cursor = c > 2 ? c - 1 : 2;
            }
        } else {
            if (d == 0)
                return r;
            if (insertMode) {
                r.cursor = n;
            } else {
                while (s.digits.size() < c)
                    s.digits.prepend(u'0');
            }
            s.digits.prepend(digit);
        }
    } else {
        r.cursor = 0;
        if (c == 1 && n >= 2)
            s.digits = s.digits.left(n - 2) + digit + s.digits.at(n - 2);
        else if (c == 1)
            s.digits.prepend(digit);
        else
            digitAt(s.digits, 0) = digit;
    }
    r.amount = joinAmount(s);
    r.changed = r.amount != amount;
    r.clearsOtherSide = centsOfText(r.amount) != 0;
    return r;
}

int DigitCount(const QString& amount) { return int(splitAmount(amount).digits.size()); }

QString ToggleSign(const QString& amount)
{
    return amount.startsWith(u'-') ? amount.mid(1) : u'-' + amount;
}

QString DeleteDigit(const QString& amount, int c)
{
    SignedDigits s = splitAmount(amount);
    const int n = int(s.digits.size());
    if (c > n - 1)
        return amount;
    if (c >= 2) {
        s.digits.remove(n - 1 - c, 1);
        if (allZeroDigits(s.digits))
            return QStringLiteral("00");
    } else {
        digitAt(s.digits, c) = u'0';
    }
    return joinAmount(s);
}

QString ClearZero(const QString& amount)
{
    SignedDigits s = splitAmount(amount);
    if (allZeroDigits(s.digits))
        return QStringLiteral("00");
    while (s.digits.startsWith(u'0'))
        s.digits.remove(0, 1);
    return joinAmount(s);
}

std::optional<vb::Exact> ParseDecimal(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*([0-9]*)(?:\\.([0-9]*))?\\s*$"));
    const auto m = number.match(text);
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(2).isEmpty()))
        return std::nullopt;
    QString fraction = m.captured(2);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (m.captured(1).size() + fraction.size() > 18)
        return std::nullopt;
    const QString whole = m.captured(1).isEmpty() ? QStringLiteral("0") : m.captured(1);
    return vb::Exact::parse(fraction.isEmpty() ? whole : whole + u'.' + fraction);
}

namespace {
// The foreign cents at the rate, exactly; nothing for a "/" by zero or another direction. A rate that
// is no number counts as zero.
std::optional<vb::Exact> convertedCents(const QString& foreign, const QString& rate, const QString& direction)
{
    const vb::Exact r = ParseDecimal(rate).value_or(vb::Exact());
    const vb::Exact o = vb::Exact::fromInteger(centsOfText(foreign));
    if (direction == u"*")
        return o * r;
    if (direction == u"/" && !r.isZero())
        return o / r;
    return std::nullopt;
}
} // namespace

QString ConvertedAmount(const QString& foreign, const QString& rate, const QString& direction)
{
    if (direction != u"*" && direction != u"/")
        return {};
    const auto v = convertedCents(foreign, rate, direction);
    if (!v || v->isZero())
        return QStringLiteral("00");
    // a rounded figure keeps a third digit, so that the cell shows it was rounded
    return v->isInteger() ? centsDigits(v->rounded(0), 2) : centsDigits(v->rounded(0), 3);
}

bool ConversionMatches(const QString& foreign, const QString& rate, const QString& direction, const QString& amount)
{
    if (direction != u"*" && direction != u"/")
        return true;
    const vb::Exact a = vb::Exact::fromInteger(centsOfText(amount));
    const auto v = convertedCents(foreign, rate, direction);
    return v ? *v == a : a.isZero();
}

qint64 CalculatorCents(const QString& display)
{
    QString text = display.trimmed();
    const bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    const auto v = ParseDecimal(text);
    if (!v)
        return 0;
    // rounded once to the cent, so that 12.345 rounds on its 5 and not on 12.3449999…
    const qint64 c = v->rounded(2).units();
    return negative ? -c : c;
}

bool AllDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    return true;
}

QString WithoutLeadingZeros(QString text)
{
    ACCT_Pub::TrimLeadingZeros(text);
    return text;
}

ListPosition MoveInList(int count, ListPosition from, int key, int rows)
{
    ListPosition to = from;
    if (count <= 0)
        return to;
    const int sel = from.selected;
    switch (key) {
    case ui::vbKeyUp:
        if (sel > 0) {
            to.selected = sel - 1;
            if (sel == from.top)
                to.top = qMax(0, to.selected - (rows - 1));
        }
        break;
    case ui::vbKeyDown:
        if (sel < count - 1) {
            to.selected = sel + 1;
            if (sel == from.top + rows - 1)
                to.top = to.selected;
        }
        break;
    case ui::vbKeyPageUp:
        to.selected = (sel < rows || from.top < rows) ? 0 : from.top - rows;
        to.top = qMin(to.top, to.selected);
        break;
    case ui::vbKeyPageDown:
        to.selected = qMin(from.top + 2 * rows - 1, count - 1);
        if (to.selected >= from.top + rows)
            to.top = qMax(0, to.selected - (rows - 1));
        break;
    default: break;
    }
    to.top = qBound(0, to.top, qMax(0, count - 1));
    return to;
}

} // namespace voucherentry
