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

using WideInt = __int128;

WideInt powerOfTen(int n)
{
    WideInt v = 1;
    while (n-- > 0)
        v *= 10;
    return v;
}

// a / b rounded half away from zero; b > 0.
WideInt divideRoundingAway(WideInt a, WideInt b)
{
    const bool negative = a < 0;
    const WideInt m = negative ? -a : a;
    WideInt q = m / b;
    if ((m % b) * 2 >= b)
        ++q;
    return negative ? -q : q;
}

QString wideDigits(WideInt v, int minDigits)
{
    const bool negative = v < 0;
    WideInt m = negative ? -v : v;
    QString digits;
    do {
        digits.prepend(QChar(u'0' + int(m % 10)));
        m /= 10;
    } while (m != 0);
    while (digits.size() < minDigits)
        digits.prepend(u'0');
    return negative ? u'-' + digits : digits;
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

bool ParseDecimal(const QString& text, Decimal& out)
{
    static const QRegularExpression number(QStringLiteral("^\\s*([0-9]*)(?:\\.([0-9]*))?\\s*$"));
    const auto m = number.match(text);
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(2).isEmpty()))
        return false;
    QString fraction = m.captured(2);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    const QString whole = m.captured(1) + fraction;
    // more places than a 64-bit count holds cannot be a rate or quantity anyone typed
    if (whole.size() > 18)
        return false;
    out.units = whole.isEmpty() ? 0 : whole.toLongLong();
    out.scale = int(fraction.size());
    return true;
}

QString ConvertedAmount(const QString& foreign, const QString& rate, const QString& direction)
{
    if (direction != u"*" && direction != u"/")
        return {};
    Decimal r;
    if (!ParseDecimal(rate, r))
        r = {};
    const WideInt o = centsOfText(foreign);
    WideInt num, den;
    if (direction == u"*") {
        num = o * r.units;
        den = powerOfTen(r.scale);
    } else {
        if (r.units == 0)
            return QStringLiteral("00");
        num = o * powerOfTen(r.scale);
        den = r.units;
    }
    if (num % den == 0) {
        const WideInt v = num / den;
        return v == 0 ? QStringLiteral("00") : wideDigits(v, 2);
    }
    return wideDigits(divideRoundingAway(num, den), 3);
}

bool ConversionMatches(const QString& foreign, const QString& rate, const QString& direction, const QString& amount)
{
    if (direction != u"*" && direction != u"/")
        return true;
    Decimal r;
    if (!ParseDecimal(rate, r))
        r = {};
    const WideInt o = centsOfText(foreign);
    const WideInt a = centsOfText(amount);
    if (direction == u"*")
        return o * r.units == a * powerOfTen(r.scale);
    if (r.units == 0)
        return a == 0;
    return o * powerOfTen(r.scale) == a * r.units;
}

qint64 CalculatorCents(const QString& display)
{
    QString text = display.trimmed();
    const bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    Decimal v;
    if (!ParseDecimal(text, v))
        return 0;
    // the digits to the third decimal, so that 12.345 rounds on its 5 and not on 12.3449999…
    WideInt thousandths = v.scale <= 3 ? WideInt(v.units) * powerOfTen(3 - v.scale) : WideInt(v.units) / powerOfTen(v.scale - 3);
    WideInt c = thousandths / 10;
    if (thousandths % 10 >= 5)
        ++c;
    return qint64(negative ? -c : c);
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
