// Formatted entry of dates: the key editor of a date box and the steps of its up-down.
#include "platform/ui/MdlGdzc.h"

#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"

#include <QDate>
#include <QRegularExpression>

namespace MdlGdzc {

namespace {

// Key codes are tested as plain numbers: 46 is Delete and 8 is Backspace.
constexpr int kDelete = 46, kBack = 8;

// Knows only the main row's codes 48 to 57, so EditDateKey maps the keypad's codes onto them
// before it asks.
bool isDigitKey(int k) { return k >= 48 && k <= 57; }
QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); }

struct DateParts {
    int year;
    int month;
    int day;
};

// Reads the parts at fixed places, so it needs the padded ten-character form; "2024-3-7" raises a
// type mismatch. stepDate passes its text through workableDate first.
DateParts partsOf(const QString& text)
{
    bool ok1 = false, ok2 = false, ok3 = false;
    DateParts p{text.mid(0, 4).toInt(&ok1), text.mid(5, 2).toInt(&ok2), text.mid(8, 2).toInt(&ok3)};
    if (!ok1 || !ok2 || !ok3 || text.size() != 10)
        throw vb::VbError(vb::kTypeMismatch);
    return p;
}

// Raises a type mismatch for month 0 or a year below 100, which is why callers lift a month of 0
// to 1 before asking.
int lastDay(int year, int month) { return GetDaysInMonth(QString::number(year), QString::number(month)).toInt(); }

// Lowers the day to the month's last one, so 2024, 2, 31 gives "2024-02-29". A month of 0 is
// looked up as January but is still written as "00"; settleDate replaces it beforehand.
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
        // Years below 1000 are refused because the editor keeps four digits with no leading zero.
        // A day that is too high passes here and is lowered by layDate: "2023-2-31" becomes
        // "2023-02-28".
        if (year >= 1000 && month >= 1 && month <= 12 && day >= 1)
            return layDate(year, month, day);
    }
    return app::today().toString(QStringLiteral("yyyy-MM-dd"));
}

// The four clearing exceptions shared by Delete and Backspace: index of the character cleared.
void clearDateCharacter(QString& t, int at)
{
    // The year's first digit falls back to 1, not 0, which keeps the year at 1000 or above.
    if (at == 0) {
        t[0] = u'1';
        return;
    }
    // Plain clearing to 0 would leave the month or day at "00" in these cases, so the pair becomes
    // "01": clearing the 1 of month "10" gives "01", while in "12" it gives "02".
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

// Overwrites one digit of the padded date for caret c. At 4 and 7 the caret stands before a
// hyphen, so the digit goes to the tens place behind it. The result may still hold month "00" or a
// day that is too high, so settleDate must follow.
void typeDateDigit(QString& t, int c, QChar d)
{
    const int last = lastDay(t.left(4).toInt(), std::max(1, t.mid(5, 2).toInt()));
    // The tens and units digits of the month's last day, the limits for typing a day: 3 and 1 for
    // January, 2 and 9 for February 2024.
    const QChar mt = QChar(u'0' + last / 10), mu = QChar(u'0' + last % 10);
    switch (c) {
    case 0:
        t[0] = d == u'0' ? u'1' : d;
        break;
    case 1: case 2: case 3:
        t[c] = d;
        break;
    case 4: case 5:
        // A tens digit that cannot make a month gives December: 1 typed before "05" would make 15,
        // so the month becomes "12".
        if (c == 4 && (d > u'1' || (d == u'1' && t[6] > u'2'))) {
            t.replace(5, 2, QStringLiteral("12"));
        } else if (c == 4) {
            t[5] = d;
        } else if (d > u'0') {
            // With the caret directly on the tens digit, a digit above 0 counts as 1 and the units
            // are held to 2, so 3 typed on "05" gives "12".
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
        // Going past both digits of the last day gives that day at once. Other high tens digits
        // are stored as they are and lowered by settleDate: in February 2023, 5 typed before "10"
        // makes "50", which ends as 28.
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
        // Here the tens digit is capped and the units kept as far as the month allows: 5 typed on
        // "07" gives "31" in January, but on "20" it gives "30".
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

// Steps the field the caret is in and returns a caret inside that field (2, 6 or 9), so that
// repeated steps stay on it. Month and day wrap without carrying: up from December gives January
// of the same year.
void stepDate(bool up, const QString& typed, int c, QString& out, int& caret)
{
    const QString text = workableDate(typed);
    DateParts p = partsOf(text);
    // Set before the year limits are tested, so that a refused step still returns a readable date.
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
    // The day is fitted again after a year or month step: 2024-02-29 one year up becomes
    // 2025-02-28.
    out = layDate(p.year, p.month, p.day);
}

} // namespace

// KeyCode comes back as 0 for digits and for keys not handled here, while Delete and Backspace
// keep their code. For "2024-01-31" with the caret at 4, typing 1 makes month 11, settleDate
// lowers the day to 30, and the caret lands at 6.
void EditDateKey(int& KeyCode, int& SelStart, int SelLength, const QString& Text, QString& NewText, int& NewSelStart)
{
    NewText = Text;
    NewSelStart = SelStart;
    if (KeyCode >= 96 && KeyCode <= 105)
        KeyCode -= 48;
    const int c = std::clamp(SelStart, 0, 10);
    const bool edits = isDigitKey(KeyCode) || KeyCode == kDelete || KeyCode == kBack;
    // Only an editing key may replace unreadable text with today's date; other keys return the
    // text as it came.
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
        // From 4 or 7 the caret passes both the hyphen and the digit just written.
        NewSelStart = c == 4 || c == 7 ? c + 2 : c + 1;
        return;
    }
    if (KeyCode == kDelete) {
        if (c >= 10)
            return;
        QString t = date;
        // On a hyphen nothing is cleared and only the caret moves on.
        if (c != 4 && c != 7)
            clearDateCharacter(t, c);
        NewText = settleDate(t);
        NewSelStart = c + 1;
        return;
    }
    if (KeyCode == kBack) {
        // Backspace works from the end of the selection and clears one character: start 5 with
        // length 2 gives 7, so index 6 is cleared and the caret goes to 6.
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

// Leap years follow QDate's calendar: "2024" and "2" give "29", "1900" and "2" give "28". Blank
// text fails the number test and raises too.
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
    // Null and blank text are settled before the conversion, so they count as zero and never reach
    // CDbl.
    if (!value.isValid() || value.isNull() || value.toString().trimmed().isEmpty())
        return false;
    return vb::CDbl(value) != 0;
}

} // namespace MdlGdzc
