// The numeric cell editor works on the text as digits, never through a floating value, so that a
// nineteen-digit quantity keeps every digit; only the formats of stored values go through Format.
#include "inventory/store/JxcNumberEdit.h"

#include "core/mdlDAO.h"
#include "platform/ui/KeyCodes.h"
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

namespace {

// A cell's number taken apart: sign, integer digits, point, decimal digits. Positions in the text:
// the integer part runs from intStart() to intEnd(), the point stands at intEnd().
struct Parts {
    bool negative = false;
    QString whole;
    bool point = false;
    QString fraction;

    int intStart() const { return negative ? 1 : 0; }
    int intEnd() const { return intStart() + int(whole.size()); }
    int length() const { return intEnd() + (point ? 1 + int(fraction.size()) : 0); }
};

Parts split(const QString& text)
{
    Parts p;
    p.negative = text.startsWith(u'-');
    bool inFraction = false;
    for (const QChar c : text) {
        if (c == u'.' && !inFraction) {
            inFraction = true;
            p.point = true;
        } else if (c.isDigit()) {
            (inFraction ? p.fraction : p.whole) += c;
        }
    }
    return p;
}

// The parts written with d decimals, leading zeros dropped from the integer part; the caret, a
// position in the parts as they were, follows the characters it stood between.
NumberEdit compose(Parts p, int decimals, int caret)
{
    int dropped = 0;
    while (p.whole.size() > 1 && p.whole.front() == u'0') {
        p.whole.remove(0, 1);
        ++dropped;
    }
    if (p.whole.isEmpty()) {
        p.whole = QStringLiteral("0");
        if (caret > p.intStart())
            caret = std::max(caret, p.intStart() + 1);
    }
    caret -= std::clamp(caret - p.intStart(), 0, dropped);
    p.point = decimals > 0;
    p.fraction = decimals > 0 ? p.fraction.left(decimals).leftJustified(decimals, u'0') : QString();
    NumberEdit r;
    r.text = (p.negative ? QStringLiteral("-") : QString()) + p.whole + (p.point ? QStringLiteral(".") + p.fraction : QString());
    r.caret = std::clamp(caret, 0, int(r.text.size()));
    return r;
}

NumberEdit formatted(const QString& text, int decimals, int caret) { return compose(split(text), decimals, caret); }

bool isDigitKey(int key) { return key >= ui::vbKey0 && key <= ui::vbKey9; }

// Removes the selected integer digits and zeroes the selected decimals; returns the integer position
// (within `whole`) where the selection began, clamped to the integer part.
int clearSelection(Parts& p, int selStart, int selLength)
{
    const int selEnd = selStart + selLength;
    const int from = std::clamp(selStart - p.intStart(), 0, int(p.whole.size()));
    const int to = std::clamp(selEnd - p.intStart(), 0, int(p.whole.size()));
    p.whole.remove(from, to - from);
    const int fractionStart = p.intEnd() + 1 + (to - from); // positions of the text before the removal
    for (int i = 0; i < p.fraction.size(); ++i) {
        const int at = fractionStart + i;
        if (at >= selStart && at < selEnd)
            p.fraction[i] = u'0';
    }
    return from;
}

// A digit (or none, for Delete and Backspace) over a selection.
NumberEdit replaceSelection(const QString& text, int selStart, int selLength, std::optional<QChar> digit, int decimals)
{
    Parts p = split(text);
    const int intStart = p.intStart();
    const int intEnd = p.intEnd();
    const int selEnd = selStart + selLength;
    const bool wholeInteger = selStart <= intStart && selEnd >= intEnd && intEnd > intStart;
    const bool fromPoint = p.point && selStart == intEnd;
    const int firstFraction = selStart - intEnd - 1; // index in fraction when the selection starts there
    const int removedFrom = clearSelection(p, selStart, selLength);
    int caret = intStart + removedFrom;
    if (digit) {
        if (wholeInteger) {
            p.whole = *digit + p.whole; // the units place when nothing of the integer part is left
            caret = intStart + 1;
        } else if (selStart < intEnd) {
            p.whole.insert(removedFrom, *digit);
            caret = intStart + removedFrom + 1;
        } else if (fromPoint) {
            p.fraction.prepend(*digit);
            caret = int(p.intEnd()) + 2;
        } else if (firstFraction >= 0 && firstFraction < p.fraction.size()) {
            p.fraction[firstFraction] = *digit;
            caret = selStart + 1;
        }
    } else if (selStart > intEnd) {
        caret = selStart;
    }
    return compose(p, decimals, caret);
}

NumberEdit typeDigit(const QString& text, int caret, int selLength, QChar digit, int decimals)
{
    const Parts p = split(text);
    const int intStart = p.intStart();
    const int intEnd = p.intEnd();
    const NumberEdit unchanged = formatted(text, decimals, caret);
    if (caret == 0 && p.negative && selLength == 0)
        return unchanged;
    if (selLength > 0)
        return replaceSelection(text, caret, selLength, digit, decimals);
    const bool inInteger = caret >= intStart && caret <= intEnd;
    const int room = p.negative ? 20 : 19;
    if ((inInteger && text.size() < room) || !p.point) {
        if (caret == intStart) {
            if (p.whole == QLatin1String("0") || p.whole.isEmpty()) {
                Parts q = p;
                q.whole = digit;
                return compose(q, decimals, intStart + 1);
            }
            if (digit == u'0')
                return unchanged;
        }
        Parts q = p;
        const int at = std::clamp(caret - intStart, 0, int(q.whole.size()));
        q.whole.insert(at, digit);
        return compose(q, decimals, intStart + at + 1);
    }
    // A full text has no room for another integer digit: the digit is refused, never written over a
    // digit of the figure nor past the point into its decimals.
    if (inInteger)
        return unchanged;
    // Overwrite: the character after the caret, the first decimal when that is the point.
    if (caret >= p.length())
        return unchanged;
    if (caret == intStart && digit == u'0')
        return unchanged;
    QString chars = text;
    int at = caret;
    if (chars.at(at) == u'.')
        ++at;
    if (at >= chars.size())
        return unchanged;
    chars[at] = digit;
    Parts q = split(chars);
    NumberEdit r = compose(q, decimals, at + 1);
    if (r.text.size() != text.size())
        r.caret = 0;
    return r;
}

NumberEdit deleteKey(const QString& text, int caret, int decimals)
{
    Parts p = split(text);
    const int intStart = p.intStart();
    const int intEnd = p.intEnd();
    if (caret >= p.length())
        return formatted(text, decimals, caret);
    if (caret == intStart && p.whole.size() == 1) {
        p.whole = QStringLiteral("0");
        return compose(p, decimals, p.point ? intEnd + 1 : intEnd);
    }
    if (caret == 0) {
        if (p.negative)
            p.negative = false;
        else
            p.whole.remove(0, 1);
        return compose(p, decimals, 0);
    }
    if (p.point && caret == intEnd)
        return compose(p, decimals, caret + 1);
    if (caret >= intStart && caret < intEnd) {
        p.whole.remove(caret - intStart, 1);
        return compose(p, decimals, caret);
    }
    const int f = caret - intEnd - 1;
    if (f >= 0 && f < p.fraction.size()) {
        p.fraction[f] = u'0';
        return compose(p, decimals, caret + 1);
    }
    return compose(p, decimals, caret);
}

NumberEdit backspaceKey(const QString& text, int caret, int decimals)
{
    Parts p = split(text);
    const int intStart = p.intStart();
    const int intEnd = p.intEnd();
    if (caret <= 0)
        return compose(p, decimals, 0);
    if (p.point && caret == intEnd + 1)
        return compose(p, decimals, caret - 1);
    const int f = caret - 1 - intEnd - 1;
    if (p.point && f >= 0 && f < p.fraction.size()) {
        p.fraction[f] = u'0';
        return compose(p, decimals, caret - 1);
    }
    if (caret > intStart && caret <= intEnd) {
        p.whole.remove(caret - 1 - intStart, 1);
        if (p.whole.isEmpty())
            p.whole = QStringLiteral("0");
        NumberEdit r = compose(p, decimals, caret - 1);
        return r;
    }
    return compose(p, decimals, caret);
}

} // namespace

NumberEdit MakeNegative(const QString& text, int selStart, int selLength, int decimals)
{
    const QString after = text.mid(selStart + selLength);
    if (after.size() > 3)
        return {QStringLiteral("-") + FormatDecimals(KeepNumberChars(after), decimals), 1};
    return {text, 1};
}

std::optional<NumberEdit> EditNumberKey(int& keyCode, int shift, const QString& text, int caret, int selLength,
                                        bool allowNegative, int decimals, bool skip)
{
    if (skip || text.trimmed().size() > 20)
        return std::nullopt;
    int key = keyCode;
    if (key >= ui::vbKeyNumpad0 && key <= ui::vbKeyNumpad9)
        key -= ui::vbKeyNumpad0 - ui::vbKey0;
    const bool plus = key == ui::vbKeyAdd || (key == ui::vbKeyEqual && shift == ui::vbShiftMask);
    const bool minus = key == ui::vbKeySubtract || key == ui::vbKeyMinus;
    if (allowNegative && (plus || minus)) {
        const bool negative = text.startsWith(u'-');
        if (plus)
            return caret == 0 && selLength > 0 ? NumberEdit{text, 0} : NumberEdit{text, caret};
        if (caret == 0 && negative) {
            if (selLength > 0)
                return MakeNegative(text, caret, selLength, decimals);
            return NumberEdit{text.mid(1), 0};
        }
        if (caret == 0) {
            if (selLength >= text.size() && !text.isEmpty())
                return NumberEdit{QStringLiteral("-") + FormatDecimals(0, decimals), 1};
            if (selLength > 0)
                return MakeNegative(text, caret, selLength, decimals);
            return NumberEdit{QStringLiteral("-") + text, 1};
        }
        if (caret == 1 && negative)
            return NumberEdit{text.mid(1), 0};
        return NumberEdit{text, caret};
    }
    if (key == ui::vbKeyDelete || key == ui::vbKeyBack) {
        if (selLength > 0) {
            NumberEdit r = replaceSelection(text, caret, selLength, std::nullopt, decimals);
            if (key == ui::vbKeyDelete)
                r.caret = std::clamp(int(r.text.size()) - int(text.size() - caret - selLength), 0, int(r.text.size()));
            else
                r.caret = std::max(caret - 1, 0);
            return r;
        }
        return key == ui::vbKeyDelete ? deleteKey(text, caret, decimals) : backspaceKey(text, caret, decimals);
    }
    keyCode = 0;
    if (isDigitKey(key))
        return typeDigit(text, caret, selLength, QChar(u'0' + (key - ui::vbKey0)), decimals);
    if (key == ui::vbKeyDecimal || key == ui::vbKeyPeriod) {
        const int at = caret < text.size() && text.at(caret) == u'.' ? caret + 1 : caret;
        return NumberEdit{text, at};
    }
    return NumberEdit{text, caret};
}

} // namespace KvJxc
