// The sheet's digit entry. Digits are kept most significant first, padded to at least three, and
// written back as a whole number so that a cell never holds leading zeros except "000".
#include "inventory/sheet/JxcSheetDigits.h"

#include "vouchers/entry/DigitCells.h"

namespace jxcsheet {
namespace {

struct Digits {
    bool negative = false;
    QString digits;
};

Digits split(const QString& amount)
{
    Digits d;
    QString text = amount.trimmed();
    d.negative = text.startsWith(u'-');
    if (d.negative)
        text.remove(0, 1);
    bool whole = false;
    const qulonglong value = text.toULongLong(&whole);
    d.digits = QString::number(whole ? value : 0).rightJustified(3, u'0');
    return d;
}

QString join(const Digits& d)
{
    QString digits = d.digits;
    while (digits.size() > 1 && digits.front() == u'0')
        digits.remove(0, 1);
    if (digits == QLatin1String("0"))
        return QStringLiteral("000");
    return d.negative ? u'-' + digits : digits;
}

QChar& digitAt(QString& digits, int caret) { return digits[digits.size() - 1 - caret]; }

} // namespace

DigitEntry TypeAmountDigit(const QString& amount, int caret, int width, int digit, bool insertMode)
{
    Digits d = split(amount);
    const QChar typed(u'0' + digit);
    DigitEntry r{amount, caret};
    if (caret < 0 || caret >= d.digits.size())
        return r;
    if (!insertMode) {
        digitAt(d.digits, caret) = typed;
    } else if (caret >= 2) {
        if (d.digits.size() >= width / 10.0)
            return r; // every box holds a digit already
        d.digits.insert(d.digits.size() - caret, typed);
    } else {
        digitAt(d.digits, caret) = typed;
        r.caret = caret == 1 ? 0 : 1;
    }
    r.amount = join(d);
    return r;
}

DigitEntry DeleteAmountDigit(const QString& amount, int caret)
{
    Digits d = split(amount);
    DigitEntry r{amount, caret};
    if (caret < 0 || caret >= d.digits.size())
        return r;
    if (caret < 2) {
        digitAt(d.digits, caret) = u'0';
        r.caret = caret == 1 ? 0 : 1;
    } else {
        d.digits.remove(d.digits.size() - 1 - caret, 1);
    }
    r.amount = join(d);
    r.caret = std::min(r.caret, LeftmostCaret(r.amount));
    return r;
}

QString NegateAmount(const QString& amount)
{
    Digits d = split(amount);
    d.negative = !d.negative;
    return join(d);
}

int CaretAfterPoint(int caret) { return caret > 0 ? caret - 1 : 1; }

int LeftmostCaret(const QString& amount) { return int(split(amount).digits.size()) - 1; }

bool IsAmountEntryKey(int keyCode)
{
    return voucherentry::IsAmountDigitKey(keyCode) || voucherentry::IsAmountMinusKey(keyCode)
        || voucherentry::IsDecimalPointKey(keyCode);
}

} // namespace jxcsheet
