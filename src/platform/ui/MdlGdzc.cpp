// Formatted entry of amounts, whole numbers and dates. Amounts are handled as digit strings, never as
// doubles, so a 13-digit integer part keeps every digit.
#include "platform/ui/MdlGdzc.h"

#include "platform/app/App.h"
#include "platform/ui/AmountText.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"

#include <QDate>
#include <QRegularExpression>

namespace MdlGdzc {

namespace {

constexpr int kDelete = 46, kBack = 8, kPlusPad = 107, kEqual = 187, kMinusPad = 109, kMinus = 189;
constexpr int kPointPad = 110, kPoint = 190;

bool isDigitKey(int k) { return k >= 48 && k <= 57; }
bool isSeparator(QChar c) { return c == u','; }
bool isDigitChar(QChar c) { return c >= u'0' && c <= u'9'; }

QString groupDigits(const QString& digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

QString stripLeadingZeros(const QString& digits)
{
    int i = 0;
    while (i < digits.size() - 1 && digits[i] == u'0')
        ++i;
    return digits.isEmpty() ? QStringLiteral("0") : digits.mid(i);
}

int separatorCount(const QString& text) { return CountChar(u',', text); }

// The caret of A12: one past a separator it stands right before.
int pastSeparator(const QString& text, int caret)
{
    return caret >= 0 && caret < text.size() && isSeparator(text[caret]) ? caret + 1 : caret;
}

struct AmountFamily {
    int limit;
    int caret1;
    int caret2;
};

// The layout of an amount text: sign offset and index of the point.
struct AmountShape {
    bool negative;
    int off;
    int point;
    explicit AmountShape(const QString& text)
        : negative(text.startsWith(u'-')), off(negative ? 1 : 0), point(int(text.indexOf(u'.')))
    {
        if (point < 0)
            point = int(text.size());
    }
    QString integerDigits(const QString& text) const { return KeepDigits(text.mid(off, point - off)).remove(u'-'); }
};

void signKey(bool plus, const QString& text, int c, int s, QString& out, int& caret)
{
    const bool negative = text.startsWith(u'-');
    if (plus) {
        if (c == 0 && s > 0)
            AmountPlusKey(text, s, out, caret);
        return;
    }
    if (c == 0 && negative) {
        if (s > 0) {
            out = text;
            caret = c;
            AmountMinusKey(out, s, caret);
        } else {
            out = RelayAmount(text.mid(1));
            caret = 0;
        }
    } else if (c == 0) {
        if (s >= text.size() && s > 0) {
            out = QStringLiteral("-0.00");
            caret = 1;
        } else if (s > 0) {
            out = text;
            caret = c;
            AmountMinusKey(out, s, caret);
        } else {
            out = u'-' + text;
            caret = 1;
        }
    } else if (c == 1 && negative) {
        AmountPlusKey(text.mid(1), s, out, caret);
    }
}

// The integer digits a box of `limit` characters ("##,##0.00") holds, within what the amount box
// takes: the one rule of every amount box, that a digit the integer part has no room for is refused.
int integerRoom(int limit)
{
    int digits = 1;
    while ((digits + 1) + digits / 3 + 3 <= limit)
        ++digits;
    ui::AmountSettings settings;
    settings.IntLen = digits;
    return settings.integerDigits();
}

// A6 and A7: a digit without a selection. In the integer part it is inserted at the caret while the
// part has room and refused once it is full: it never overwrites a digit nor moves past the point.
// In the decimals it overwrites the digit right of the caret.
bool typeDigit(const AmountFamily& f, QChar d, const QString& text, int c, QString& out, int& caret)
{
    const AmountShape shape(text);
    const int len = int(text.size());
    if (c <= shape.point) {
        const QString digits = shape.integerDigits(text);
        const bool replacesZero = c == shape.off && digits == QStringLiteral("0");
        if (!replacesZero && int(digits.size()) >= integerRoom(f.limit))
            return false;
        QString work = text;
        if (replacesZero) {
            work = text.left(shape.off) + d + text.mid(shape.point);
            if (shape.negative) {
                out = work;
                caret = 2;
                return true;
            }
        } else if (c == shape.off) {
            if (d == u'0')
                return false;
            work.insert(c, d);
        } else {
            work.insert(c, d);
        }
        out = RelayAmount(work);
        caret = c + 1;
        if (separatorCount(out) > 0 && separatorCount(out) != separatorCount(text))
            ++caret;
        caret = pastSeparator(out, caret);
        return true;
    }
    if (c >= len)
        return false;
    QString work = text;
    work[c] = d;
    out = RelayAmount(work);
    caret = out.size() == len ? std::min(c + 1, len) : 0;
    return true;
}

// Clears a selection: integer digits go (the units digit becomes "0" when nothing else is left of the
// integer part), decimals become "0", the point and the sign stay.
QString clearSelection(const QString& text, int c, int s)
{
    const AmountShape shape(text);
    QString kept;
    bool unitsSelected = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        const bool selected = i >= c && i < c + s;
        if (!selected || ch == u'.' || ch == u'-') {
            kept += ch;
        } else if (i < shape.point) {
            if (i == shape.point - 1)
                unitsSelected = true;
        } else if (isDigitChar(ch)) {
            kept += u'0';
        }
    }
    if (unitsSelected) {
        const AmountShape left(kept);
        const QString before = KeepDigits(kept.left(left.point)).remove(u'-');
        if (before.isEmpty() || before.toLongLong() == 0)
            kept.insert(left.point, u'0');
    }
    return kept;
}

// A8 and A9: a digit typed over a selection.
void typeOverSelection(const AmountFamily& f, bool allowNegative, QChar d, const QString& text, int c, int s,
                       QString& out, int& caret)
{
    if (s == 1 && c < text.size() && isSeparator(text[c])) {
        out = text;
        caret = c + 1;
        return;
    }
    const AmountShape shape(text);
    const int end = c + s;
    QString work = clearSelection(text, c, s);
    const AmountShape cleared(work);
    const bool wholeInteger = c <= shape.off && end >= shape.point;
    if (c == shape.point) {
        // A digit typed over the decimals joins the integer part while it has room.
        if (int(cleared.integerDigits(work).size()) < integerRoom(f.limit))
            work.insert(cleared.point, d);
    } else if ((s >= text.size() && text.size() > 4) || wholeInteger
               || (c == shape.point - 1 && cleared.integerDigits(work) == QStringLiteral("0"))) {
        // The integer part is gone (its lone "0" stands for nothing): the digit is all of it.
        work = work.left(cleared.off) + d + work.mid(cleared.point);
    } else if (c < shape.point) {
        work.insert(std::min(c, int(work.size())), d);
    } else if (c < work.size()) {
        work[c] = d;
    }
    out = RelayAmount(work);
    int a = 0;
    if (end < shape.point - 1) {
        const QString tail = text.mid(end);
        const AmountShape tailShape(tail);
        const int n = int(KeepDigits(tail.left(tailShape.point)).remove(u'-').size());
        a = n + std::max(0, (n - 1) / 3) + 3;
    } else if (end <= shape.point && c != shape.point) {
        a = int(text.size()) - end;
    } else {
        a = c <= shape.point ? 3 : c == shape.point + 1 ? 1 : 0;
    }
    const int caret1 = allowNegative ? f.caret1 + 1 : f.caret1;
    const int caret2 = allowNegative ? f.caret2 + 1 : f.caret2;
    if (s == 2 && c == caret1)
        a = 1;
    else if (s == 2 && c == caret2)
        a = 0;
    caret = std::max(0, int(out.size()) - a);
}

// A10: Delete without a selection.
void deleteAt(const QString& text, int c, QString& out, int& caret)
{
    const AmountShape shape(text);
    const int len = int(text.size());
    const QString digits = shape.integerDigits(text);
    if (c >= len) {
        out = RelayAmount(text);
        caret = int(out.size());
        return;
    }
    QString work = text;
    const QChar ch = text[c];
    if (c == 0 && ch == u'-') {
        out = RelayAmount(text.mid(1));
        caret = 0;
        return;
    }
    if (c < shape.point && isDigitChar(ch) && digits.size() == 1) {
        work[c] = u'0';
        out = RelayAmount(work);
        caret = c + 2;
        return;
    }
    if (c < shape.point && isDigitChar(ch)) {
        work.remove(c, 1);
        out = RelayAmount(work);
        caret = c == 0 ? 0 : c - (separatorCount(out) < separatorCount(text) ? 1 : 0);
    } else if (isSeparator(ch)) {
        if (c + 1 < len)
            work.remove(c + 1, 1);
        out = RelayAmount(work);
        caret = c + 1;
    } else if (ch == u'.') {
        out = text;
        caret = c + 1;
        return;
    } else {
        work[c] = u'0';
        out = RelayAmount(work);
        caret = c + 1;
        return;
    }
    caret = pastSeparator(out, std::clamp(caret, 0, int(out.size())));
}

// A10: Backspace without a selection.
void backspaceAt(const QString& text, int c, QString& out, int& caret)
{
    const AmountShape shape(text);
    const QString digits = shape.integerDigits(text);
    out = text;
    caret = c;
    if (c <= 0)
        return;
    QString work = text;
    const QChar ch = text[c - 1];
    if (c == 1 && ch == u'-') {
        out = RelayAmount(text.mid(1));
        caret = 0;
        return;
    }
    if (c - 1 > shape.point) {
        work[c - 1] = u'0';
        out = work;
        caret = c - 1;
        return;
    }
    if (ch == u'.') {
        caret = c - 1;
        return;
    }
    if (isDigitChar(ch) && digits.size() == 1) {
        work[c - 1] = u'0';
        out = RelayAmount(work);
        caret = c - 1;
        return;
    }
    if (isDigitChar(ch) && c == 1) {
        work.remove(0, 1);
        out = RelayAmount(work);
        caret = 0;
        return;
    }
    const int at = isSeparator(ch) ? c - 2 : c - 1;
    if (at >= 0)
        work.remove(at, 1);
    out = RelayAmount(work);
    caret = c - 1 - (separatorCount(out) < separatorCount(text) ? 1 : 0);
    caret = pastSeparator(out, std::clamp(caret, 0, int(out.size())));
}

// A11: Delete or Backspace over a selection.
void clearSelected(bool isDelete, const QString& text, int c, int s, QString& out, int& caret)
{
    const int end = std::min(c + s, int(text.size()));
    out = RelayAmount(clearSelection(text, c, s));
    if (isDelete) {
        const int following = int(text.size()) - end;
        caret = following == 0 ? int(out.size()) : std::max(0, int(out.size()) - following);
    } else {
        caret = c;
        const int before = separatorCount(text.left(c));
        const int now = separatorCount(out.left(std::min(c, int(out.size()))));
        if (before != now && c < out.size() && !isSeparator(out[c]))
            --caret;
    }
    caret = pastSeparator(out, std::clamp(caret, 0, int(out.size())));
}

void editAmount(const AmountFamily& f, int& key, int shift, const QString& text, int c, int s, QString& out,
                int& caret, bool allowNegative)
{
    out = text;
    caret = c;
    if (key >= 96 && key <= 105)
        key -= 48;
    const bool plus = key == kPlusPad || (key == kEqual && shift == 1);
    const bool minus = key == kMinusPad || key == kMinus;
    if (allowNegative && (plus || minus)) {
        signKey(plus, text, c, s, out, caret);
        key = 0;
        return;
    }
    const bool digit = isDigitKey(key), point = key == kPointPad || key == kPoint;
    if (!(digit || point || key == kDelete || key == kBack)) {
        key = 0;
        return;
    }
    if ((digit || point) && c == 0 && s == 0 && text.startsWith(u'-')) {
        key = 0;
        return;
    }
    // The point takes the caret to the decimals wherever it stands, as in the shared amount box; a
    // selected figure goes first, as it does for a digit, so ".5" over it is 0.50.
    if (point) {
        if (s > 0)
            clearSelected(true, text, c, s, out, caret);
        if (const int at = int(out.indexOf(u'.')); at >= 0)
            caret = at + 1;
        key = 0;
        return;
    }
    if (digit) {
        const QChar d = QChar(u'0' + (key - 48));
        if (s == 0) {
            if (!typeDigit(f, d, text, c, out, caret)) {
                out = text;
                caret = c;
            }
        } else {
            typeOverSelection(f, allowNegative, d, text, c, s, out, caret);
        }
        key = 0;
        return;
    }
    if (s > 0)
        clearSelected(key == kDelete, text, c, s, out, caret);
    else if (key == kDelete)
        deleteAt(text, c, out, caret);
    else
        backspaceAt(text, c, out, caret);
    key = 0;
}

QString normaliseInteger(const QString& text)
{
    const bool negative = text.startsWith(u'-');
    QString digits;
    for (QChar ch : text)
        if (isDigitChar(ch))
            digits += ch;
    if (digits.isEmpty())
        return QStringLiteral("0");
    digits = stripLeadingZeros(digits);
    return negative && digits != QStringLiteral("0") ? u'-' + digits : digits;
}

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); }

struct DateParts {
    int year;
    int month;
    int day;
};

DateParts partsOf(const QString& text)
{
    bool ok1 = false, ok2 = false, ok3 = false;
    DateParts p{text.mid(0, 4).toInt(&ok1), text.mid(5, 2).toInt(&ok2), text.mid(8, 2).toInt(&ok3)};
    if (!ok1 || !ok2 || !ok3 || text.size() != 10)
        throw vb::VbError(vb::kTypeMismatch);
    return p;
}

int lastDay(int year, int month) { return GetDaysInMonth(QString::number(year), QString::number(month)).toInt(); }

QString layDate(int year, int month, int day)
{
    day = std::min(day, lastDay(year, std::max(month, 1)));
    return QStringLiteral("%1-%2-%3").arg(year, 4, 10, QChar(u'0')).arg(twoDigits(month), twoDigits(day));
}

// The box's text as a full "yyyy-mm-dd" the date keys can work on: a date stored as "2024-3-7" is padded,
// and any other text (empty, half typed, pasted) gives way to today's date, so that no key meets a
// text it cannot read.
QString workableDate(const QString& text)
{
    static const QRegularExpression date(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    const QRegularExpressionMatch m = date.match(text.trimmed());
    if (m.hasMatch()) {
        const int year = m.captured(1).toInt(), month = m.captured(2).toInt(), day = m.captured(3).toInt();
        if (year >= 1000 && month >= 1 && month <= 12 && day >= 1)
            return layDate(year, month, day);
    }
    return app::today().toString(QStringLiteral("yyyy-MM-dd"));
}

// The four clearing exceptions shared by Delete and Backspace: index of the character cleared.
void clearDateCharacter(QString& t, int at)
{
    if (at == 0) {
        t[0] = u'1';
        return;
    }
    if (at == 5 && t[6] == u'0')
        t.replace(5, 2, QStringLiteral("01"));
    else if (at == 6 && t[5] == u'0')
        t[6] = u'1';
    else if (at == 8 && t[9] == u'0')
        t.replace(8, 2, QStringLiteral("01"));
    else if (at == 9 && t[8] == u'0')
        t[9] = u'1';
    else
        t[at] = u'0';
}

// Sets the month "00" to "01" and lowers a day past the month's last day.
QString settleDate(const QString& t)
{
    int month = t.mid(5, 2).toInt();
    if (month == 0)
        month = 1;
    return layDate(t.left(4).toInt(), month, t.mid(8, 2).toInt());
}

void typeDateDigit(QString& t, int c, QChar d)
{
    const int last = lastDay(t.left(4).toInt(), std::max(1, t.mid(5, 2).toInt()));
    const QChar mt = QChar(u'0' + last / 10), mu = QChar(u'0' + last % 10);
    switch (c) {
    case 0:
        t[0] = d == u'0' ? u'1' : d;
        break;
    case 1: case 2: case 3:
        t[c] = d;
        break;
    case 4: case 5:
        if (c == 4 && (d > u'1' || (d == u'1' && t[6] > u'2'))) {
            t.replace(5, 2, QStringLiteral("12"));
        } else if (c == 4) {
            t[5] = d;
        } else if (d > u'0') {
            t[5] = u'1';
            if (t[6] > u'2')
                t[6] = u'2';
        } else {
            t[5] = u'0';
            if (t[6] == u'0')
                t[6] = u'1';
        }
        break;
    case 6:
        if (t[5] == u'1')
            t[6] = d > u'2' ? u'2' : d;
        else
            t[6] = d == u'0' ? u'1' : d;
        break;
    case 7:
        if (d >= mt && d > mu) {
            t.replace(8, 2, twoDigits(last));
        } else if (d >= mt) {
            t[8] = d;
        } else if (d == u'0' && t[9] == u'0') {
            t.replace(8, 2, QStringLiteral("01"));
        } else {
            t[8] = d;
        }
        break;
    case 8:
        if (d >= mt) {
            t[8] = mt;
            if (t[9] > mu)
                t[9] = mu;
        } else if (d == u'0' && t[9] == u'0') {
            t.replace(8, 2, QStringLiteral("01"));
        } else {
            t[8] = d;
        }
        break;
    case 9:
        if (t[8] == mt && d > mu)
            t[9] = mu;
        else if (t[8] == u'0' && d == u'0')
            t[9] = u'1';
        else
            t[9] = d;
        break;
    default:
        break;
    }
}

void stepDate(bool up, const QString& typed, int c, QString& out, int& caret)
{
    const QString text = workableDate(typed);
    DateParts p = partsOf(text);
    out = text;
    if (c <= 4) {
        caret = 2;
        if (up && p.year >= 9999) {
            dialogs::MsgBox(QStringLiteral("无上年限！"), dialogs::vbInformation, QStringLiteral("提示："));
            return;
        }
        if (!up && p.year <= 1000) {
            dialogs::MsgBox(QStringLiteral("无下年限！"), dialogs::vbInformation, QStringLiteral("提示："));
            return;
        }
        p.year += up ? 1 : -1;
    } else if (c <= 7) {
        caret = 6;
        p.month = up ? (p.month >= 12 ? 1 : p.month + 1) : (p.month <= 1 ? 12 : p.month - 1);
    } else {
        caret = 9;
        const int last = lastDay(p.year, p.month);
        p.day = up ? (p.day >= last ? 1 : p.day + 1) : (p.day <= 1 ? last : p.day - 1);
    }
    out = layDate(p.year, p.month, p.day);
}

} // namespace

QString KeepDigits(const QString& Text)
{
    QString out;
    for (QChar ch : Text)
        if (isDigitChar(ch) || ch == u'.')
            out += ch;
    return Text.startsWith(u'-') ? u'-' + out : out;
}

int CountChar(QChar Ch, const QString& Text) { return int(Text.count(Ch)); }

QString RelayAmount(const QString& Text)
{
    const QString kept = KeepDigits(Text);
    const bool negative = kept.startsWith(u'-');
    const QString body = negative ? kept.mid(1) : kept;
    const qsizetype point = body.indexOf(u'.');
    const QString integer = point < 0 ? body : body.left(point);
    QString decimals = point < 0 ? QString() : body.mid(point + 1).remove(u'.');
    decimals = (decimals + QStringLiteral("00")).left(2);
    const QString laid = groupDigits(stripLeadingZeros(integer)) + u'.' + decimals;
    return negative ? u'-' + laid : laid;
}

void AmountPlusKey(const QString& Text, int SelLength, QString& NewText, int& NewSelStart)
{
    const QString rest = Text.mid(SelLength);
    static const QString fill[] = {QString(), QStringLiteral("0.0"), QStringLiteral("0."), QStringLiteral("0")};
    if (rest.isEmpty())
        NewText = QStringLiteral("0.00");
    else if (rest.size() <= 3)
        NewText = fill[rest.size()] + rest;
    else
        NewText = RelayAmount(rest);
    NewSelStart = 0;
}

void AmountMinusKey(QString& Text, int SelLength, int& SelStart)
{
    QString positive;
    int caret = 0;
    AmountPlusKey(Text, SelLength, positive, caret);
    Text = u'-' + positive;
    SelStart = 1;
}

void EditAmountKeyLimited(int limit, int& KeyCode, int Shift, const QString& Text, int SelStart, int SelLength,
                          QString& NewText, int& NewSelStart, bool AllowNegative)
{
    editAmount({limit, limit - 2, limit - 1}, KeyCode, Shift, Text, SelStart, SelLength, NewText, NewSelStart,
               AllowNegative);
}

void EditAmountKey(int& KeyCode, int Shift, const QString& Text, int SelStart, int SelLength, QString& NewText,
                   int& NewSelStart, bool AllowNegative)
{
    editAmount({20, 18, 19}, KeyCode, Shift, Text, SelStart, SelLength, NewText, NewSelStart, AllowNegative);
}

void EditShortAmountKey(int& KeyCode, int Shift, const QString& Text, int SelStart, int SelLength, QString& NewText,
                        int& NewSelStart, bool AllowNegative)
{
    editAmount({10, 8, 9}, KeyCode, Shift, Text, SelStart, SelLength, NewText, NewSelStart, AllowNegative);
}

void EditLongAmountKey(int& KeyCode, int Shift, const QString& Text, int SelStart, int SelLength, QString& NewText,
                       int& NewSelStart, bool AllowNegative)
{
    editAmount({17, 15, 16}, KeyCode, Shift, Text, SelStart, SelLength, NewText, NewSelStart, AllowNegative);
}

void IntegerPlusKey(const QString& Text, int SelLength, int SelStart, QString& NewText, int& NewSelStart)
{
    NewText = Text;
    NewSelStart = SelStart;
    if (SelStart == 0 && SelLength > 0) {
        NewText = normaliseInteger(Text.mid(SelLength).remove(u'-'));
        NewSelStart = 0;
    }
}

void IntegerMinusKey(const QString& Text, int SelLength, int SelStart, QString& NewText, int& NewSelStart)
{
    NewText = Text;
    NewSelStart = SelStart;
    const bool negative = Text.startsWith(u'-');
    const auto unsignedRest = [](const QString& t) { return normaliseInteger(QString(t).remove(u'-')); };
    if (SelStart == 0) {
        if (negative && SelLength > 0)
            NewText = u'-' + unsignedRest(Text.mid(SelLength));
        else if (negative)
            NewText = unsignedRest(Text);
        else if (SelLength > 0)
            NewText = u'-' + unsignedRest(Text.mid(SelLength));
        else
            NewText = u'-' + Text;
        NewSelStart = negative && SelLength == 0 ? 0 : 1;
    } else if (SelStart == 1 && negative) {
        NewText = unsignedRest(Text.mid(1 + SelLength));
        NewSelStart = 0;
    }
}

void EditIntegerKey(int& KeyCode, int Shift, const QString& Text, int SelStart, int SelLength, QString& NewText,
                    int& NewSelStart, bool AllowNegative)
{
    NewText = Text;
    NewSelStart = SelStart;
    int& key = KeyCode;
    const int c = SelStart, s = SelLength;
    if (key >= 96 && key <= 105)
        key -= 48;
    const bool plus = key == kPlusPad || (key == kEqual && Shift == 1);
    const bool minus = key == kMinusPad || key == kMinus;
    if (AllowNegative && (plus || minus)) {
        (plus ? IntegerPlusKey : IntegerMinusKey)(Text, s, c, NewText, NewSelStart);
        key = 0;
        return;
    }
    const bool negative = Text.startsWith(u'-');
    const int off = negative ? 1 : 0;
    const int limit = 8 + off;
    const bool digit = isDigitKey(key);
    if (!(digit || key == kDelete || key == kBack) || (c == 0 && s == 0 && negative)) {
        key = 0;
        return;
    }
    const auto settle = [](const QString& t) { return t.isEmpty() || t == QStringLiteral("-") ? QStringLiteral("0") : normaliseInteger(t); };
    if (!digit) {
        const int len = int(Text.size());
        QString work = Text;
        int caret = c;
        if (s == 0) {
            if ((key == kDelete && c >= len) || (key == kBack && c <= 0))
                return;
            if (key == kDelete) {
                work.remove(c, 1);
            } else {
                work.remove(c - 1, 1);
                caret = c - 1;
            }
        } else {
            work.remove(c, s);
            if (key == kDelete)
                caret = c;
        }
        NewText = settle(work);
        if (NewText == QStringLiteral("0") && s > 0)
            caret = 0;
        else if (s > 0 && key == kDelete)
            caret = std::max(int(NewText.size()) - (len - (c + s)), NewText.startsWith(u'-') ? 1 : 0);
        NewSelStart = std::clamp(caret, 0, int(NewText.size()));
        key = 0;
        return;
    }
    const QChar d = QChar(u'0' + (key - 48));
    key = 0;
    const int len = int(Text.size());
    if (s > 0) {
        QString work = Text;
        work.replace(c, s, d);
        NewText = settle(work);
        NewSelStart = std::clamp(int(NewText.size()) - (len - (c + s)), NewText.startsWith(u'-') ? 1 : 0,
                                 int(NewText.size()));
        return;
    }
    if (Text == QStringLiteral("0")) {
        NewText = d;
        NewSelStart = 1;
        return;
    }
    if (Text == QStringLiteral("-0")) {
        NewText = d == u'0' ? QStringLiteral("0") : QStringLiteral("-") + d;
        NewSelStart = d == u'0' ? 1 : 2;
        return;
    }
    QString work = Text;
    if (c == off) {
        if (d == u'0')
            return;
        if (len >= limit)
            work[off] = d;
        else
            work.insert(off, d);
        NewText = settle(work);
        NewSelStart = off + 1;
        return;
    }
    if (c >= limit)
        return;
    if (len >= limit)
        work[c] = d;
    else
        work.insert(c, d);
    NewText = settle(work);
    NewSelStart = std::min(c + 1, int(NewText.size()));
}

void EditDateKey(int& KeyCode, int& SelStart, int SelLength, const QString& Text, QString& NewText, int& NewSelStart)
{
    NewText = Text;
    NewSelStart = SelStart;
    if (KeyCode >= 96 && KeyCode <= 105)
        KeyCode -= 48;
    const int c = std::clamp(SelStart, 0, 10);
    const bool edits = isDigitKey(KeyCode) || KeyCode == kDelete || KeyCode == kBack;
    const QString date = edits ? workableDate(Text) : Text;
    if (isDigitKey(KeyCode)) {
        const QChar d = QChar(u'0' + (KeyCode - 48));
        KeyCode = 0;
        NewText = date;
        if (c >= 10)
            return;
        QString t = date;
        typeDateDigit(t, c, d);
        NewText = settleDate(t);
        NewSelStart = c == 4 || c == 7 ? c + 2 : c + 1;
        return;
    }
    if (KeyCode == kDelete) {
        if (c >= 10)
            return;
        QString t = date;
        if (c != 4 && c != 7)
            clearDateCharacter(t, c);
        NewText = settleDate(t);
        NewSelStart = c + 1;
        return;
    }
    if (KeyCode == kBack) {
        const int n = std::min(c + std::max(SelLength, 0), 10);
        if (n <= 0)
            return;
        QString t = date;
        if (t[n - 1] != u'-')
            clearDateCharacter(t, n - 1);
        NewText = settleDate(t);
        NewSelStart = n - 1;
        return;
    }
    KeyCode = 0;
}

void StepDateUp(const QString& Text, int SelStart, QString& NewText, int& NewSelStart)
{
    stepDate(true, Text, SelStart, NewText, NewSelStart);
}

void StepDateDown(const QString& Text, int SelStart, QString& NewText, int& NewSelStart)
{
    stepDate(false, Text, SelStart, NewText, NewSelStart);
}

QString GetDaysInMonth(const QString& Year, const QString& Month)
{
    bool yearOk = false, monthOk = false;
    const int year = Year.trimmed().toInt(&yearOk);
    const int month = Month.trimmed().toInt(&monthOk);
    if (!monthOk || month < 1 || month > 12 || !yearOk || year < 100 || year > 9999)
        throw vb::VbError(vb::kTypeMismatch);
    return QString::number(QDate(year, month, 1).daysInMonth());
}

bool IsNonZero(const QVariant& value)
{
    if (!value.isValid() || value.isNull() || value.toString().trimmed().isEmpty())
        return false;
    return vb::CDbl(value) != 0;
}

} // namespace MdlGdzc
