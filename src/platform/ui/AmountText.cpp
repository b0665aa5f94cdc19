// The amount box's rules: formatting, the three readings of a text, typing, Backspace, Delete, paste.
#include "platform/ui/AmountText.h"

#include "platform/vb/vb.h"
#include "platform/vb/vbNumbers.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace ui {
namespace {

int commasBefore(const QString& text, int position)
{
    return int(text.left(position).count(QLatin1Char(',')));
}

bool isAt(const QString& text, int index, QChar ch)
{
    return index >= 0 && index < text.size() && text.at(index) == ch;
}

} // namespace

int AmountSettings::integerDigits() const
{
    return std::clamp(IntLen, 0, std::max(kExactDigits - std::max(PreLen, 0), 1));
}

QString AmountText::normalise(const QString& text, const AmountSettings& settings, Reading reading)
{
    QString kept;
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == QLatin1Char('-')) {
            if (i == 0 && settings.Sign)
                kept += ch;
        } else if (ch == QLatin1Char(',')) {
            if (settings.Commas && (!kept.isEmpty() || reading == Reading::Value))
                kept += ch;
        } else if (ch == QLatin1Char('.') || (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))) {
            kept += ch;
        }
    }
    const bool zeroAfterMinus = reading == Reading::Editing || settings.Commas;
    if (zeroAfterMinus && kept.startsWith(QLatin1Char('-')))
        kept.insert(1, QLatin1Char('0'));
    return kept;
}

double AmountText::toNumber(const QString& normalised)
{
    if (normalised.isEmpty())
        return 0;
    double result = 0;
    try {
        if (vb::detail::parseNumber(normalised, result))
            return result;
    } catch (const vb::VbError&) {
        // A run of digits past the range of a double is no amount a window gives; it reads as 0 like
        // any other text that is not a number.
    }
    return 0;
}

double AmountText::value() const { return toNumber(normalise(text, settings, Reading::Value)); }

void AmountText::setValue(double value)
{
    if (value == 0)
        value = 0; // no "-0.00"
    QString pattern = settings.Commas ? QStringLiteral("##,##0") : QStringLiteral("####0");
    if (settings.PreLen > 0)
        pattern += QLatin1Char('.') + QString(settings.PreLen, QLatin1Char('0'));
    text = vb::Format(value, pattern);
    if (std::fabs(value) >= std::pow(10.0, settings.integerDigits()))
        text += QLatin1Char('*');
    selStart = 0;
    selLength = 0;
}

void AmountText::setTextValue(const QString& newText)
{
    setValue(toNumber(normalise(newText, settings, Reading::TextLet)));
}

int AmountText::pointPosition() const { return int(text.indexOf(QLatin1Char('.'))) + 1; }

void AmountText::setEdited(const QString& raw) { setValue(toNumber(normalise(raw, settings, Reading::Editing))); }

// The characters start+1 … start+length (1-based) are removed, except that with decimals the point
// stays and the decimal part keeps its width: its characters become "0".
void AmountText::removeOrZero(int start, int length)
{
    length = std::min(length, int(text.size()) - start);
    if (length <= 0)
        return;
    if (settings.PreLen <= 0) {
        text.remove(start, length);
        return;
    }
    const int p = pointPosition();
    const QString range = text.mid(start, length);
    QString replaced;
    if (p >= start + length) {
        if (range.contains(QLatin1Char('.')))
            replaced = QStringLiteral(".");
    } else if (start < p - 1) {
        for (int i = start; i < start + length; ++i) {
            if (i == p - 1)
                replaced += QLatin1Char('.');
            else if (i >= p)
                replaced += QLatin1Char('0');
        }
    } else {
        for (const QChar ch : range)
            replaced += ch == QLatin1Char('.') ? ch : QLatin1Char('0');
    }
    text = text.left(start) + replaced + text.mid(start + length);
}

void AmountText::deleteBackward()
{
    if (settings.KeptAsTyped) {
        if (selLength > 0)
            removeKept(selStart, selLength);
        else if (selStart > 0)
            removeKept(selStart - 1, 1);
        return;
    }
    int c = selStart;
    int length = selLength;
    if (length == 0) {
        if (c == 0)
            return;
        --c;
        length = 1;
    }
    const QString old = text;
    removeOrZero(c, length);
    setEdited(text);
    // The caret walks over separators and the point instead of stopping in front of them.
    int a = std::min(int(text.size()), c + commasBefore(text, c) - commasBefore(old, c));
    if (a > 0 && (text.at(a - 1) == QLatin1Char(',') || text.at(a - 1) == QLatin1Char('.')))
        --a;
    selStart = std::max(a, 0);
    selLength = 0;
}

void AmountText::deleteForward()
{
    if (settings.KeptAsTyped) {
        removeKept(selStart, selLength > 0 ? selLength : 1);
        return;
    }
    const int c = selStart;
    const int length = std::min(selLength > 0 ? selLength : 1, int(text.size()) - c);
    const int p = pointPosition();
    int decimalsInRange = 0;
    if (p > 0)
        for (int i = c; i < c + length; ++i)
            if (i >= p)
                ++decimalsInRange;
    const QString old = text;
    removeOrZero(c, length);
    const QString normalised = normalise(text, settings, Reading::Editing);
    const bool integerPartGone = settings.PreLen > 0 && normalised.startsWith(QLatin1Char('.'));
    setValue(toNumber(normalised));
    int b = c + commasBefore(text, c) - commasBefore(old, c);
    if (b > 0 && (isAt(text, b, QLatin1Char(',')) || isAt(text, b, QLatin1Char('.'))))
        ++b;
    // Past the "0." that formatting put in front of an emptied integer part.
    selStart = std::clamp(b + decimalsInRange + (integerPartGone ? 2 : 0), 0, int(text.size()));
    selLength = 0;
}

// What is typed next goes where the selection began: a selection of integer digits is replaced by
// integer digits, one from the point on by decimals.
void AmountText::removeSelection()
{
    if (selLength == 0 || locked)
        return;
    if (settings.KeptAsTyped) {
        removeKept(selStart, selLength);
        return;
    }
    const int point = pointPosition();
    const bool fromThePoint = point > 0 && selStart >= point - 1;
    deleteBackward();
    if (fromThePoint && isAt(text, selStart, QLatin1Char('.')))
        ++selStart;
}

AmountText::Typed AmountText::typeCharacter(QChar ch)
{
    removeSelection();
    if (settings.KeptAsTyped)
        return typeKept(ch);
    if (ch == QLatin1Char('-')) {
        if (locked || !settings.Sign || selStart != 0 || text.startsWith(QLatin1Char('-')))
            return Typed::Ignored;
        text.prepend(QLatin1Char('-'));
        selStart = 1;
        selLength = 0;
        return Typed::Minus;
    }
    if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
        return locked ? Typed::Ignored : typeDigit(ch);
    if (ch == QLatin1Char('.') && settings.PreLen > 0) {
        selStart = pointPosition();
        selLength = 0;
        return Typed::Point;
    }
    return Typed::Nothing;
}

AmountText::Typed AmountText::typeDigit(QChar digit)
{
    const int c = selStart;
    const int p = pointPosition();
    if (settings.PreLen > 0 && p > 0 && c >= p) {
        // Decimals keep their width: a digit overwrites the one right of the caret. The "*" of an
        // oversized value is no decimal place.
        if (c >= text.size() || !text.at(c).isDigit())
            return Typed::Ignored;
        text[c] = digit;
        selStart = c + 1;
        selLength = 0;
        return Typed::DecimalDigit;
    }
    const QString integerPart = p > 0 ? text.left(p - 1) : text;
    int digits = 0;
    QString onlyDigits;
    for (const QChar ch : integerPart)
        if (ch.isDigit()) {
            ++digits;
            onlyDigits += ch;
        }
    const bool atStartOfNumber = c == 0 || (c == 1 && text.startsWith(QLatin1Char('-')));
    // A lone "0" is the empty integer part: the digit takes its place and it counts for nothing,
    // so that a box of one integer digit still takes one.
    const bool replacesZero = onlyDigits == QLatin1String("0") && atStartOfNumber;
    const int counted = replacesZero ? 0 : digits;
    if (counted >= settings.integerDigits())
        return Typed::Ignored;
    const QString old = text;
    setEdited(text.left(c) + digit + text.mid(replacesZero ? c + 1 : c));
    int s = c + commasBefore(text, c) - commasBefore(old, c);
    if (s > 0 && (isAt(text, s, QLatin1Char(',')) || isAt(text, s - 1, QLatin1Char('.'))))
        ++s;
    // A full integer part keeps the caret in front of the point: the next digit is refused rather than
    // taken as a decimal, and "." goes on into the decimals.
    selStart = std::min(s + 1, int(text.size()));
    selLength = 0;
    return Typed::IntegerDigit;
}

bool AmountText::paste(const QString& pasted)
{
    static const QRegularExpression number(QStringLiteral(R"(^-?(\d[\d,]*)?(\.\d*)?$)"));
    QString s = pasted.trimmed();
    const bool kept = settings.KeptAsTyped;
    const bool percent = kept && settings.Percent && s.endsWith(QLatin1Char('%'));
    if (percent)
        s.chop(1);
    if (locked || !number.match(s).hasMatch() || !s.contains(QRegularExpression(QStringLiteral("\\d"))))
        return false;
    s.remove(QLatin1Char(','));
    // Leading zeros and trailing decimal zeros say nothing, and typed they would move the caret; a text
    // kept as typed keeps its decimals as they stand.
    const bool negative = s.startsWith(QLatin1Char('-'));
    QString body = negative ? s.mid(1) : s;
    const int point = int(body.indexOf(QLatin1Char('.')));
    QString whole = point >= 0 ? body.left(point) : body;
    QString decimals = point >= 0 ? body.mid(point + 1) : QString();
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    while (!kept && decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    if (whole == QLatin1String("0") && !decimals.isEmpty())
        whole.clear();

    AmountText trial = *this;
    trial.removeSelection();
    const bool startsInDecimals =
        settings.PreLen > 0 && trial.pointPosition() > 0 && trial.selStart >= trial.pointPosition();
    if (startsInDecimals && (negative || !decimals.isEmpty()))
        return false;
    auto takes = [&trial](QChar ch, Typed expected) { return trial.typeCharacter(ch) == expected; };
    if (negative && !takes(QLatin1Char('-'), Typed::Minus))
        return false;
    for (const QChar ch : whole)
        if (!takes(ch, startsInDecimals ? Typed::DecimalDigit : Typed::IntegerDigit))
            return false;
    if (!decimals.isEmpty()) {
        if (!takes(QLatin1Char('.'), Typed::Point))
            return false;
        for (const QChar ch : decimals)
            if (!takes(ch, Typed::DecimalDigit))
                return false;
    }
    if (percent && !takes(QLatin1Char('%'), Typed::Percent))
        return false;
    *this = trial;
    return true;
}

bool AmountText::hasRoom() const { return settings.Width <= 0 || text.size() < settings.Width; }

void AmountText::removeKept(int start, int length)
{
    length = std::min(length, int(text.size()) - start);
    if (length > 0)
        text.remove(start, length);
    selStart = std::clamp(start, 0, int(text.size()));
    selLength = 0;
}

AmountText::Typed AmountText::typeKept(QChar ch)
{
    if (ch == QLatin1Char('-')) {
        if (locked || !settings.Sign || selStart != 0 || text.startsWith(QLatin1Char('-')) || !hasRoom())
            return Typed::Ignored;
        text.prepend(QLatin1Char('-'));
        selStart = 1;
        return Typed::Minus;
    }
    if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
        return locked ? Typed::Ignored : typeKeptDigit(ch);
    if (ch == QLatin1Char('.') && settings.PreLen > 0)
        return typeKeptPoint();
    if (ch == QLatin1Char('%') && settings.Percent) {
        // One "%", closing the figure.
        if (locked || text.endsWith(QLatin1Char('%')) || selStart != text.size() || !hasRoom())
            return Typed::Ignored;
        text += ch;
        selStart = int(text.size());
        return Typed::Percent;
    }
    return Typed::Nothing;
}

AmountText::Typed AmountText::typeKeptDigit(QChar digit)
{
    const int off = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    const int end = int(text.size()) - (text.endsWith(QLatin1Char('%')) ? 1 : 0);
    const int c = selStart;
    if (c < off || c > end)
        return Typed::Ignored; // in front of the sign or after the "%"
    const int point = int(text.indexOf(QLatin1Char('.')));
    if (point >= 0 && c > point) {
        if (end - point - 1 >= settings.PreLen || !hasRoom())
            return Typed::Ignored;
        text.insert(c, digit);
        selStart = c + 1;
        return Typed::DecimalDigit;
    }
    const QString whole = text.mid(off, (point >= 0 ? point : end) - off);
    // A lone "0" is the empty integer part: the digit takes its place.
    if (whole == QLatin1String("0") && c <= off + 1) {
        text[off] = digit;
        selStart = off + 1;
        return Typed::IntegerDigit;
    }
    if (whole.size() >= settings.integerDigits() || !hasRoom() || (digit == QLatin1Char('0') && c == off && !whole.isEmpty()))
        return Typed::Ignored;
    text.insert(c, digit);
    selStart = c + 1;
    return Typed::IntegerDigit;
}

AmountText::Typed AmountText::typeKeptPoint()
{
    if (const int point = int(text.indexOf(QLatin1Char('.'))); point >= 0) {
        selStart = point + 1;
        return Typed::Point;
    }
    const int off = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    const int end = int(text.size()) - (text.endsWith(QLatin1Char('%')) ? 1 : 0);
    const int c = std::clamp(selStart, off, end);
    const QString point = c == off ? QStringLiteral("0.") : QStringLiteral(".");
    // The digits after the caret become the decimals: refused when there are more than the box takes.
    if (locked || end - c > settings.PreLen || (settings.Width > 0 && text.size() + point.size() > settings.Width))
        return Typed::Ignored;
    text.insert(c, point);
    selStart = c + int(point.size());
    return Typed::Point;
}

} // namespace ui
