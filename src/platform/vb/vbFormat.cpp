// Format: the original's number and date patterns. Patterns are parsed once per thread and cached,
// since queries format every row.
#include "platform/vb/vb.h"

#include "platform/vb/vbDateValue.h"
#include "platform/vb/vbNumbers.h"

#include <QHash>
#include <QLocale>
#include <memory>
#include <vector>

namespace vb {

using namespace detail;

namespace {

// ---- Number sections

enum class NumTok { Literal, IntDigit, Point, FracDigit, Exponent };

// One piece of a number pattern, in pattern order. writeNumber walks these and fills the digits
// in, so literals may stand between digits and still come out in the right place.
struct NumberToken {
    NumTok kind;
    QString text;   // Literal
    char digit = 0; // '0' or '#'
};

// A parsed section: the tokens say where output goes, and the counters hold what must be known
// before the first character is written. "#,##0.0#" gives intPlaceholders 4, minInt 1,
// fracPlaceholders 2, minFrac 1 and grouping on.
struct NumberSection {
    std::vector<NumberToken> tokens;
    int intPlaceholders = 0;
    // The least number of integer digits, padded with zeros. It counts placeholders from the first
    // "0" rightwards, so "#" after a "0" counts too: "0##" gives 3, "##0" gives 1.
    int minInt = 0;
    int fracPlaceholders = 0;
    // The position of the last "0" after the point. Decimals up to here are written even when they
    // are zero; those beyond it are dropped when they are trailing zeros.
    int minFrac = 0;
    bool grouping = false;
    // Commas that follow the last integer digit. Each one divides the shown value by 1000.
    int scaleThousands = 0;
    int percents = 0;
    bool scientific = false;
    bool exponentPlus = false;
    int exponentDigits = 0;
    // True for a section without any text, as the middle one in "0;;0". formatNumber then falls
    // back to the first section.
    bool empty = true;
};

// ---- Date sections

enum class DateTok {
    Literal, Year4, Year2, DayOfYear, Quarter, Month, Month2, MonthShort, MonthLong, Minute, Minute2,
    Day, Day2, WeekdayShort, WeekdayLong, ShortDate, LongDate, Weekday, WeekOfYear, Hour, Hour2,
    Second, Second2, AmPmUpper, AmPmLower, APUpper, APLower, AmPmLocale, General
};

// One field of a date pattern. The text is filled in for literals and stays empty for the other
// kinds.
struct DateToken {
    DateTok kind;
    QString text;
};

// The twelveHour flag belongs to the whole section, because an AM/PM marker normally stands after
// the hour it changes. It has to be known before the first hour is written.
struct DateSection {
    std::vector<DateToken> tokens;
    bool twelveHour = false;
};

enum class Named { None, GeneralNumber, YesNo, TrueFalse, OnOff, GeneralDate };

// The parsed form that the cache keeps. When named is set, the vectors stay empty, so callers must
// test named before they look at isDate or the sections. Otherwise one of numbers or dates is
// filled, according to isDate, with at least one entry.
struct Pattern {
    bool isDate = false;
    Named named = Named::None;
    std::vector<QString> sectionTexts;
    std::vector<NumberSection> numbers;
    std::vector<DateSection> dates;
};

// Splits on ";" outside quotes and escapes.
std::vector<QString> splitSections(const QString& pattern)
{
    // Starting with one element means that even an empty pattern yields a section, so secs[0] and
    // dates.front() exist for every pattern that is not a named one.
    std::vector<QString> sections(1);
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char('\\') && !quoted && i + 1 < pattern.size()) {
            // The backslash and the quotes are kept in the section text, since the section parsers
            // interpret them again. Copying the escaped character here keeps "\;" from splitting.
            sections.back() += c;
            sections.back() += pattern[++i];
            continue;
        } else if (c == QLatin1Char(';') && !quoted && sections.size() < 4) {
            // At most four sections are made: positive, negative, zero and Null. A further ";"
            // stays in the fourth section as text.
            sections.emplace_back();
            continue;
        }
        sections.back() += c;
    }
    return sections;
}

// The letters that begin a date field, in either case. "e" is not among them, so "0.00E+00" stays
// a number pattern.
bool isDateLetter(QChar c)
{
    switch (c.toLower().unicode()) {
    case u'y': case u'm': case u'd': case u'h': case u'n': case u's': case u'q': case u'w': case u'c':
        return true;
    default:
        return false;
    }
}

// Decides between number and date parsing. A single date letter outside quotes and escapes is
// enough, so a number pattern has to quote a unit containing one, as in 0.0 "cm".
bool looksLikeDate(const QString& section)
{
    bool quoted = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == QLatin1Char('\\'))
            ++i;
        else if (isDateLetter(c))
            return true;
        else if (QStringView(section).mid(i).startsWith(u"AM/PM", Qt::CaseInsensitive)
                 || QStringView(section).mid(i).startsWith(u"A/P", Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Joins neighbouring literals into one token, so plain text does not cost a token for each
// character.
void appendLiteral(std::vector<NumberToken>& tokens, const QString& text)
{
    if (!tokens.empty() && tokens.back().kind == NumTok::Literal)
        tokens.back().text += text;
    else
        tokens.push_back({NumTok::Literal, text});
}

NumberSection parseNumberSection(const QString& s)
{
    NumberSection sec;
    sec.empty = s.isEmpty();
    bool seenPoint = false, inExponent = false, seenIntDigit = false;
    int pendingCommas = 0;
    int fracIndex = 0;
    bool seenZeroInInt = false;
    // Commas are held back because their meaning depends on what follows. A digit turns them into
    // grouping; the point, the exponent or the end of the section turns them into scaling.
    // "#,##0,," therefore groups and also divides by a million: 1234567890 is written as "1,235".
    auto settleCommas = [&]() {
        sec.scaleThousands += pendingCommas;
        pendingCommas = 0;
    };
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        const char16_t u = c.unicode();
        if (u == u'"') {
            const qsizetype end = s.indexOf(QLatin1Char('"'), i + 1);
            // An unclosed quote takes the rest of the section as literal text.
            const qsizetype stop = end < 0 ? s.size() : end;
            appendLiteral(sec.tokens, s.mid(i + 1, stop - i - 1));
            i = stop;
        } else if (u == u'\\') {
            if (i + 1 < s.size())
                appendLiteral(sec.tokens, QString(s[++i]));
        } else if (u == u'0' || u == u'#') {
            const char digit = static_cast<char>(u);
            // Exponent placeholders produce no token. Their count becomes the minimum exponent
            // width, and the Exponent token writes the whole exponent.
            if (inExponent) {
                ++sec.exponentDigits;
            } else if (!seenPoint) {
                if (pendingCommas > 0 && seenIntDigit)
                    sec.grouping = true;
                pendingCommas = 0;
                seenIntDigit = true;
                ++sec.intPlaceholders;
                if (digit == '0')
                    seenZeroInInt = true;
                if (seenZeroInInt)
                    ++sec.minInt;
                sec.tokens.push_back({NumTok::IntDigit, QString(), digit});
            } else {
                ++fracIndex;
                ++sec.fracPlaceholders;
                if (digit == '0')
                    sec.minFrac = fracIndex;
                sec.tokens.push_back({NumTok::FracDigit, QString(), digit});
            }
        } else if (u == u'.' && !seenPoint && !inExponent) {
            settleCommas();
            seenPoint = true;
            sec.tokens.push_back({NumTok::Point, QString()});
        } else if (u == u',' && !seenPoint && !inExponent && seenIntDigit) {
            ++pendingCommas;
        } else if ((u == u'E' || u == u'e') && !inExponent && i + 1 < s.size()
                   && (s[i + 1] == QLatin1Char('+') || s[i + 1] == QLatin1Char('-'))) {
            settleCommas();
            inExponent = true;
            sec.scientific = true;
            sec.exponentPlus = s[i + 1] == QLatin1Char('+');
            sec.tokens.push_back({NumTok::Exponent, QString(c)});
            ++i;
        } else {
            // The percent sign does two jobs: it is counted for the shift by two places, and it
            // stays in the output as a literal. "0%" turns 0.5 into "50%". A quoted or escaped "%"
            // was consumed above and does not scale.
            if (u == u'%')
                ++sec.percents;
            appendLiteral(sec.tokens, QString(c));
        }
    }
    settleCommas();
    return sec;
}

DateSection parseDateSection(const QString& s)
{
    DateSection sec;
    auto literal = [&sec](const QString& text) {
        if (!sec.tokens.empty() && sec.tokens.back().kind == DateTok::Literal)
            sec.tokens.back().text += text;
        else
            sec.tokens.push_back({DateTok::Literal, text});
    };
    // Tells whether an "m" means minutes. Literals and AM/PM markers leave it alone, because they
    // continue before the update at the end of the loop. In "h:mm" the "mm" is thus minutes, while
    // in "yyyy-mm" it is the month.
    bool lastWasHour = false;
    for (qsizetype i = 0; i < s.size();) {
        const QChar c = s[i];
        const QStringView rest = QStringView(s).mid(i);
        if (c == QLatin1Char('"')) {
            const qsizetype end = s.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype stop = end < 0 ? s.size() : end;
            literal(s.mid(i + 1, stop - i - 1));
            // This loop has no increment of its own, so each branch must move i past what it
            // consumed, here including the closing quote.
            i = stop + 1;
            continue;
        }
        if (c == QLatin1Char('\\')) {
            if (i + 1 < s.size())
                literal(QString(s[i + 1]));
            i += 2;
            continue;
        }
        // The markers must be tried before the letter runs. Otherwise the "M" in "AM/PM" would be
        // read as a month.
        if (rest.startsWith(u"AM/PM", Qt::CaseInsensitive)) {
            // The second test is case-sensitive: lower-case output needs the marker written fully
            // in lower case, and a mixed form such as "Am/Pm" gives upper case.
            sec.tokens.push_back({rest.startsWith(u"am/pm") ? DateTok::AmPmLower : DateTok::AmPmUpper, QString()});
            sec.twelveHour = true;
            i += 5;
            continue;
        }
        if (rest.startsWith(u"AMPM", Qt::CaseInsensitive)) {
            sec.tokens.push_back({DateTok::AmPmLocale, QString()});
            sec.twelveHour = true;
            i += 4;
            continue;
        }
        if (rest.startsWith(u"A/P", Qt::CaseInsensitive)) {
            sec.tokens.push_back({rest.startsWith(u"a/p") ? DateTok::APLower : DateTok::APUpper, QString()});
            sec.twelveHour = true;
            i += 3;
            continue;
        }
        const char16_t lower = c.toLower().unicode();
        if (!isDateLetter(c)) {
            literal(QString(c));
            ++i;
            continue;
        }
        // A field is a run of the same letter regardless of case, and its length selects the form:
        // "d" gives 5, "dd" gives 05, "ddd" and "dddd" the weekday name, and longer runs a
        // complete date.
        qsizetype run = 1;
        while (i + run < s.size() && s[i + run].toLower() == c.toLower())
            ++run;
        i += run;
        DateTok kind = DateTok::Literal;
        switch (lower) {
        case u'y': kind = run >= 3 ? DateTok::Year4 : (run == 2 ? DateTok::Year2 : DateTok::DayOfYear); break;
        case u'q': kind = DateTok::Quarter; break;
        case u'm':
            // Three or more letters mean a month name even straight after an hour.
            if (lastWasHour && run <= 2)
                kind = run == 2 ? DateTok::Minute2 : DateTok::Minute;
            else
                kind = run >= 4 ? DateTok::MonthLong : run == 3 ? DateTok::MonthShort
                     : run == 2 ? DateTok::Month2 : DateTok::Month;
            break;
        case u'n': kind = run >= 2 ? DateTok::Minute2 : DateTok::Minute; break;
        case u'd':
            kind = run >= 6 ? DateTok::LongDate : run == 5 ? DateTok::ShortDate : run == 4 ? DateTok::WeekdayLong
                 : run == 3 ? DateTok::WeekdayShort : run == 2 ? DateTok::Day2 : DateTok::Day;
            break;
        case u'w': kind = run >= 2 ? DateTok::WeekOfYear : DateTok::Weekday; break;
        case u'h': kind = run >= 2 ? DateTok::Hour2 : DateTok::Hour; break;
        case u's': kind = run >= 2 ? DateTok::Second2 : DateTok::Second; break;
        case u'c': kind = DateTok::General; break;
        default: break;
        }
        lastWasHour = kind == DateTok::Hour || kind == DateTok::Hour2;
        sec.tokens.push_back({kind, QString()});
    }
    return sec;
}

// Resolves the predefined names, ignoring case and surrounding blanks. A name that can be spelled
// as a pattern is replaced by that pattern; the others are reported through named and handled by
// formatNamed. Anything else is returned as it came.
QString namedPattern(const QString& pattern, Named& named)
{
    const QString key = pattern.trimmed().toLower();
    named = Named::None;
    if (key == u"general number") named = Named::GeneralNumber;
    else if (key == u"yes/no") named = Named::YesNo;
    else if (key == u"true/false") named = Named::TrueFalse;
    else if (key == u"on/off") named = Named::OnOff;
    else if (key == u"general date") named = Named::GeneralDate;
    else if (key == u"currency") return QStringLiteral("¥#,##0.00;¥-#,##0.00");
    else if (key == u"fixed") return QStringLiteral("0.00");
    else if (key == u"standard") return QStringLiteral("#,##0.00");
    else if (key == u"percent") return QStringLiteral("0.00%");
    else if (key == u"scientific") return QStringLiteral("0.00E+00");
    else if (key == u"long date") return QStringLiteral("yyyy\"年\"m\"月\"d\"日\"");
    else if (key == u"medium date") return QStringLiteral("yy-mm-dd");
    else if (key == u"short date") return QStringLiteral("yyyy-m-d");
    else if (key == u"long time") return QStringLiteral("h:nn:ss");
    else if (key == u"medium time") return QStringLiteral("hh:nn AMPM");
    else if (key == u"short time") return QStringLiteral("hh:nn");
    return pattern;
}

std::shared_ptr<const Pattern> parsePattern(const QString& text)
{
    auto p = std::make_shared<Pattern>();
    const QString pattern = namedPattern(text, p->named);
    // Must return before the date test: a name such as "General Number" contains date letters and
    // would be parsed as a date pattern.
    if (p->named != Named::None)
        return p;
    p->sectionTexts = splitSections(pattern);
    for (const QString& s : p->sectionTexts)
        p->isDate = p->isDate || looksLikeDate(s);
    // One date-like section makes the whole pattern a date, so the loop above has to look at all
    // sections before any is parsed.
    for (const QString& s : p->sectionTexts) {
        if (p->isDate)
            p->dates.push_back(parseDateSection(s));
        else
            p->numbers.push_back(parseNumberSection(s));
    }
    return p;
}

// The reference points into this thread's cache. It stays valid until a later miss on the same
// thread clears the cache, so it must not be stored. Looking up the same text again is a hit and
// clears nothing.
const Pattern& cachedPattern(const QString& text)
{
    thread_local QHash<QString, std::shared_ptr<const Pattern>> cache;
    auto it = cache.constFind(text);
    if (it != cache.constEnd())
        return **it;
    // A bound against patterns built at run time: the cache is emptied as a whole and the patterns
    // in use are simply parsed again.
    if (cache.size() > 4096)
        cache.clear();
    return **cache.insert(text, parsePattern(text));
}

// ---- Writing numbers

QString groupDigits(const QString& digits)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    const qsizetype n = digits.size();
    // A comma goes before a digit when the number of digits left is a multiple of three. For
    // "1234567" that is at i = 1 and i = 4, giving "1,234,567".
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

bool hasNonZeroDigit(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= u'1' && c.unicode() <= u'9')
            return true;
    return false;
}

// Writes a value without its sign, which is left to formatNumber. The digits are scaled, rounded
// and padded first, and then dealt out to the tokens.
QString writeNumber(const NumberSection& sec, double magnitude)
{
    Decimal15 d = toDecimal15(magnitude);
    d.negative = false;
    // Scaling moves the decimal point instead of multiplying the double, so it adds no binary
    // rounding error. It comes before the rounding, so that the decimals shown are those of the
    // scaled value.
    if (!d.isZero())
        d.pointPos += 2 * sec.percents - 3 * sec.scaleThousands;

    int exponent = 0;
    if (sec.scientific && !d.isZero()) {
        const int intShown = std::max(1, sec.intPlaceholders);
        // Puts the point after the integer placeholders and moves the rest into the exponent.
        // 12345 with "0.00E+00" has pointPos 5, so the exponent is 4 and the result is "1.23E+04".
        exponent = d.pointPos - intShown;
        d.pointPos = intShown;
        roundDecimal(d, sec.fracPlaceholders, false);
        // Rounding may carry into a new digit: 9.999 becomes 10.00. The point is moved back and
        // the exponent raised, which gives "1.00E+01".
        if (d.pointPos > intShown) {
            ++exponent;
            d.pointPos = intShown;
        }
    } else {
        roundDecimal(d, sec.fracPlaceholders, false);
    }

    QString intDigits;
    for (int i = 0; i < d.pointPos; ++i)
        intDigits += QLatin1Char(i < d.count ? d.digits[i] : '0');
    // Padding comes before grouping so that the added zeros get separators too: 5 with "0,000" is
    // written as "0,005".
    if (intDigits.size() < sec.minInt)
        intDigits = QString(sec.minInt - intDigits.size(), QLatin1Char('0')) + intDigits;
    if (sec.grouping)
        intDigits = groupDigits(intDigits);

    QString fracDigits;
    int lastNonZero = 0;
    for (int j = 0; j < sec.fracPlaceholders; ++j) {
        // The index is negative for small values such as 0.005, whose leading decimal zeros are
        // not stored as digits.
        const int index = d.pointPos + j;
        const char digit = index >= 0 && index < d.count ? d.digits[index] : '0';
        fracDigits += QLatin1Char(digit);
        if (digit != '0')
            lastNonZero = j + 1;
    }
    // With "0.0##", 1.25 shows two decimals and 1 shows one, as "1.0". The point itself does not
    // depend on this: "0.##" writes 5 as "5.".
    const int fracShown = std::max(sec.minFrac, lastNonZero);

    QString out;
    out.reserve(32);
    int intSeen = 0, fracSeen = 0;
    const qsizetype intLen = intDigits.size();
    for (const NumberToken& t : sec.tokens) {
        switch (t.kind) {
        case NumTok::Literal: out += t.text; break;
        case NumTok::Point: out += QLatin1Char('.'); break;
        case NumTok::IntDigit: {
            const int k = intSeen++;
            if (sec.grouping) {
                // Grouped digits come out together at the first placeholder; the later ones add
                // nothing.
                if (k == 0)
                    out += intDigits;
            } else if (k == 0) {
                // The first placeholder takes every digit that has no placeholder of its own.
                const qsizetype extra = intLen - (sec.intPlaceholders - 1);
                if (extra > 0)
                    out += QStringView(intDigits).left(extra);
            } else {
                // The remaining placeholders are aligned from the right. 12345 with "00-00" gives
                // "123" before the dash and "45" after it. A negative index means that the number
                // is too short to reach this placeholder.
                const qsizetype index = intLen - (sec.intPlaceholders - k);
                if (index >= 0)
                    out += intDigits[index];
            }
            break;
        }
        case NumTok::FracDigit: {
            const int j = fracSeen++;
            if (j < fracShown)
                out += fracDigits[j];
            break;
        }
        case NumTok::Exponent: {
            out += t.text;
            if (exponent < 0)
                out += QLatin1Char('-');
            else if (sec.exponentPlus)
                out += QLatin1Char('+');
            QString e = QString::number(std::abs(exponent));
            if (e.size() < sec.exponentDigits)
                e = QString(sec.exponentDigits - e.size(), QLatin1Char('0')) + e;
            out += e;
            break;
        }
        }
    }
    return out;
}

// The text of a section without its placeholders, used for Null, which has no digits to show.
QString literalsOf(const NumberSection& sec)
{
    QString out;
    for (const NumberToken& t : sec.tokens)
        if (t.kind == NumTok::Literal)
            out += t.text;
    return out;
}

QString formatNumber(const Pattern& p, double value)
{
    const auto& secs = p.numbers;
    // A negative section receives the magnitude and must bring its own sign: -5 with "0;(0)" gives
    // "(5)". Without such a section, the first one is used and the minus is added below.
    if (value < 0 && secs.size() >= 2 && !secs[1].empty)
        return writeNumber(secs[1], -value);
    if (value == 0 && secs.size() >= 3 && !secs[2].empty)
        return writeNumber(secs[2], 0.0);
    const QString text = writeNumber(secs[0], std::fabs(value));
    // A value that rounds to nothing is written without a sign: "0.00", never "-0.00".
    if (value < 0 && hasNonZeroDigit(text))
        return QLatin1Char('-') + text;
    return text;
}

// ---- Writing dates

const QLocale& chineseLocale()
{
    static const QLocale locale(QLocale::Chinese, QLocale::China);
    return locale;
}

QString twoDigits(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

int weekOfYear(const QDate& d)
{
    const QDate jan1(d.year(), 1, 1);
    // Qt numbers Monday 1 to Sunday 7, so the remainder makes Sunday 0. January 1, 2024 was a
    // Monday, hence offset 1: January 6 is still in week 1 and January 7, a Sunday, starts week 2.
    const int offset = jan1.dayOfWeek() % 7; // days of the first week before January 1, Sunday first
    return (jan1.daysTo(d) + offset) / 7 + 1;
}

QString formatDate(const Pattern& p, const DateValue& v)
{
    // Dates have no sign to choose by, so the first section applies to every value.
    const DateSection& sec = p.dates.front();
    const QDate& date = v.date;
    // The time is held as milliseconds since midnight: 49530000 gives 13, 45 and 30.
    const int hour = v.msecs / 3600000, minute = v.msecs / 60000 % 60, second = v.msecs / 1000 % 60;
    // On the twelve-hour clock, hours 0 and 12 both show as 12, and 13 shows as 1.
    const int shownHour = sec.twelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
    const bool pm = hour >= 12;
    QString out;
    out.reserve(24);
    for (const DateToken& t : sec.tokens) {
        switch (t.kind) {
        case DateTok::Literal: out += t.text; break;
        case DateTok::Year4: out += QString::number(date.year()); break;
        case DateTok::Year2: out += twoDigits(date.year() % 100); break;
        case DateTok::DayOfYear: out += QString::number(date.dayOfYear()); break;
        case DateTok::Quarter: out += QString::number((date.month() - 1) / 3 + 1); break;
        case DateTok::Month: out += QString::number(date.month()); break;
        case DateTok::Month2: out += twoDigits(date.month()); break;
        case DateTok::MonthShort: out += chineseLocale().monthName(date.month(), QLocale::ShortFormat); break;
        case DateTok::MonthLong: out += chineseLocale().monthName(date.month(), QLocale::LongFormat); break;
        case DateTok::Minute: out += QString::number(minute); break;
        case DateTok::Minute2: out += twoDigits(minute); break;
        case DateTok::Day: out += QString::number(date.day()); break;
        case DateTok::Day2: out += twoDigits(date.day()); break;
        case DateTok::WeekdayShort: out += chineseLocale().dayName(date.dayOfWeek(), QLocale::ShortFormat); break;
        case DateTok::WeekdayLong: out += chineseLocale().dayName(date.dayOfWeek(), QLocale::LongFormat); break;
        case DateTok::ShortDate:
            out += QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day());
            break;
        case DateTok::LongDate:
            out += QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
            break;
        // Turns Qt's Monday-first number into one that starts with Sunday as 1 and ends with
        // Saturday as 7.
        case DateTok::Weekday: out += QString::number(date.dayOfWeek() % 7 + 1); break;
        case DateTok::WeekOfYear: out += QString::number(weekOfYear(date)); break;
        case DateTok::Hour: out += QString::number(shownHour); break;
        case DateTok::Hour2: out += twoDigits(shownHour); break;
        case DateTok::Second: out += QString::number(second); break;
        case DateTok::Second2: out += twoDigits(second); break;
        case DateTok::AmPmUpper: out += pm ? QStringLiteral("PM") : QStringLiteral("AM"); break;
        case DateTok::AmPmLower: out += pm ? QStringLiteral("pm") : QStringLiteral("am"); break;
        case DateTok::APUpper: out += pm ? QStringLiteral("P") : QStringLiteral("A"); break;
        case DateTok::APLower: out += pm ? QStringLiteral("p") : QStringLiteral("a"); break;
        case DateTok::AmPmLocale: out += pm ? QStringLiteral("下午") : QStringLiteral("上午"); break;
        case DateTok::General: out += dateText(v); break;
        }
    }
    return out;
}

// ---- The value side

bool isNumberValue(const QVariant& v)
{
    const int id = v.metaType().id();
    return id == QMetaType::Bool || id == QMetaType::Double || id == QMetaType::Float || isWholeNumberType(id);
}

bool isTextValue(const QVariant& v)
{
    const int id = v.metaType().id();
    return id == QMetaType::QString || id == QMetaType::QByteArray || id == QMetaType::QChar;
}

// Handles the names that have no pattern. Callers pass a value other than Named::None. A value
// that can't be read as a date or a number, whichever the name needs, comes back as its plain
// text.
QString formatNamed(Named named, const QVariant& value)
{
    if (named == Named::GeneralDate) {
        if (const auto d = readDate(value))
            return dateText(*d);
        return CStr(value);
    }
    double number = 0;
    if (isTextValue(value)) {
        if (!parseNumber(CStr(value), number))
            return CStr(value);
    } else if (isNumberValue(value) || isDateType(value)) {
        number = CDbl(value);
    } else {
        return CStr(value);
    }
    const bool on = number != 0;
    switch (named) {
    case Named::GeneralNumber: return CStr(number);
    case Named::YesNo: return on ? QStringLiteral("Yes") : QStringLiteral("No");
    case Named::TrueFalse: return on ? QStringLiteral("True") : QStringLiteral("False");
    case Named::OnOff: return on ? QStringLiteral("On") : QStringLiteral("Off");
    default: return CStr(value);
    }
}

} // namespace

// The other overloads end up here for plain numbers. A date pattern takes the number as a date
// serial; if the conversion throws a VbError, the number is returned as plain text.
QString Format(double value, const QString& pattern)
{
    if (pattern.isEmpty())
        return CStr(value);
    const Pattern& p = cachedPattern(pattern);
    if (p.named != Named::None)
        return formatNamed(p.named, QVariant(value));
    if (p.isDate) {
        try {
            return formatDate(p, fromSerial(value));
        } catch (const VbError&) {
            return CStr(value);
        }
    }
    return formatNumber(p, value);
}

// Wrapping the value keeps its type. Passed on as a double, True would be indistinguishable from
// the number 1 when the pattern is empty.
QString Format(bool value, const QString& pattern) { return Format(QVariant(value), pattern); }

QString Format(const QVariant& value, const QString& pattern)
{
    if (!value.isValid()) {
        if (pattern.isEmpty())
            return QStringLiteral("");
        const Pattern& p = cachedPattern(pattern);
        // Null has its own text only through a fourth section of a number pattern: 0;-0;0;"none"
        // gives "none". With any other pattern the result is empty.
        if (!p.isDate && p.named == Named::None && p.numbers.size() >= 4)
            return literalsOf(p.numbers[3]);
        return QStringLiteral("");
    }
    if (pattern.isEmpty())
        return CStr(value);
    const Pattern& p = cachedPattern(pattern);
    if (p.named != Named::None)
        return formatNamed(p.named, value);
    // Dates are tested before numbers and texts. With a number pattern, the date is formatted
    // through its serial.
    if (isDateType(value)) {
        const DateValue d = requireDate(value);
        return p.isDate ? formatDate(p, d) : formatNumber(p, serialOf(d));
    }
    if (isNumberValue(value))
        return Format(CDbl(value), pattern);
    const QString text = CStr(value);
    if (p.isDate) {
        // A text is first tried as a date when the pattern is one. If that fails but it reads as a
        // number, the double overload takes it as a serial.
        if (const auto d = parseDateText(text))
            return formatDate(p, *d);
    }
    double number = 0;
    if (parseNumber(text, number))
        return Format(number, pattern);
    return text; // a text that is neither a number nor a date comes back unchanged
}

} // namespace vb
