// The original's expression functions inside SQL, computed by the runtime (platform/vb) so that a
// query and the code around it give the same results; plus the operators the dialect needs.
#include "platform/jet/Currency.h"
#include "platform/jet/ExactSum.h"
#include "platform/jet/SqlTranslator.h"
#include "platform/jet/SqliteEngine.h"
#include "platform/jet/SqliteValues.h"
#include "platform/vb/vb.h"

#include <QDate>

#include <charconv>
#include <cstdio>
#include <cmath>
#include <limits>
#include <sqlite3.h>

namespace jet {

using namespace Qt::StringLiterals;

namespace {

void resultError(sqlite3_context* ctx, int number, const QString& description)
{
    const QByteArray m = QStringLiteral("vb:%1:%2").arg(number).arg(description).toUtf8();
    sqlite3_result_error(ctx, m.constData(), int(m.size()));
}

// The runtime's text of a value: numbers as CStr writes them.
QString textOf(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return vb::CStr(sqlite3_value_double(v));
    case SQLITE_NULL: return {};
    default: return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    }
}

template <typename F>
void guarded(sqlite3_context* ctx, F&& body)
{
    try {
        body();
    } catch (const errors::NumberedError& e) {
        resultError(ctx, e.number(), e.description());
    } catch (const std::exception& e) {
        errors::log(QString::fromUtf8(e.what())); // a library's own words: the log keeps them
        resultError(ctx, vb::kInvalidArgument, vb::VbError(vb::kInvalidArgument).description());
    }
}

// A binary operator: Null when either operand is Null, otherwise what `body` results.
template <typename F>
void binaryOperator(sqlite3_context* ctx, sqlite3_value** argv, F&& body)
{
    guarded(ctx, [&] {
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
        body();
    });
}

// a & b: Null counts as "" unless every operand is Null.
void concatFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        bool allNull = true;
        QString out;
        for (int k = 0; k < argc; ++k) {
            if (sqlite3_value_type(argv[k]) == SQLITE_NULL)
                continue;
            allNull = false;
            out += textOf(argv[k]);
        }
        if (allNull)
            sqlite3_result_null(ctx);
        else
            setResult(ctx, out);
    });
}

bool isNumber(sqlite3_value* v)
{
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

// a + b: two texts concatenate; otherwise numbers add (a numeric text counts as its number).
void addFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    binaryOperator(ctx, argv, [&] {
        if (!isNumber(argv[0]) && !isNumber(argv[1])) {
            setResult(ctx, textOf(argv[0]) + textOf(argv[1]));
            return;
        }
        if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
            sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]) + sqlite3_value_int64(argv[1]));
            return;
        }
        const double a = vb::CDbl(fromSqliteValue(argv[0]));
        const double b = vb::CDbl(fromSqliteValue(argv[1]));
        sqlite3_result_double(ctx, a + b);
    });
}

double numberOf(sqlite3_value* v)
{
    if (sqlite3_value_type(v) == SQLITE_INTEGER)
        return double(sqlite3_value_int64(v));
    if (sqlite3_value_type(v) == SQLITE_FLOAT)
        return sqlite3_value_double(v);
    return vb::CDbl(fromSqliteValue(v));
}

// Mod and \ round their operands to whole numbers first, half to even, as the original did; a
// number past the 64-bit range is an overflow, never a wrapped or undefined conversion.
qint64 wholeOf(sqlite3_value* v)
{
    if (sqlite3_value_type(v) == SQLITE_INTEGER)
        return sqlite3_value_int64(v);
    const double d = std::nearbyint(numberOf(v));
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
        throw vb::VbError(vb::kOverflow);
    return qint64(d);
}

// The divisor of Mod and \: its whole number, which may not be 0.
qint64 wholeDivisor(sqlite3_value* v)
{
    const qint64 b = wholeOf(v);
    if (b == 0)
        throw vb::VbError(vb::kDivisionByZero);
    return b;
}

void modFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    binaryOperator(ctx, argv, [&] {
        const qint64 a = wholeOf(argv[0]);
        const qint64 b = wholeDivisor(argv[1]);
        sqlite3_result_int64(ctx, b == -1 ? 0 : a % b); // the smallest number % -1 traps on the processor
    });
}

void intDivFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    binaryOperator(ctx, argv, [&] {
        const qint64 a = wholeOf(argv[0]);
        const qint64 b = wholeDivisor(argv[1]);
        if (b == -1 && a == std::numeric_limits<qint64>::min())
            throw vb::VbError(vb::kOverflow);
        sqlite3_result_int64(ctx, a / b);
    });
}

// ---- CURRENCY: units of 1/10000 as INTEGER. A REAL where units are expected is a plain value.

qint64 unitsOf(sqlite3_value* v)
{
    if (sqlite3_value_type(v) == SQLITE_INTEGER)
        return sqlite3_value_int64(v);
    return currencyUnits(numberOf(v));
}

// Units to the value the rest of SQL computes with.
void curFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_INTEGER: sqlite3_result_double(ctx, currencyValue(sqlite3_value_int64(argv[0]))); return;
    default: sqlite3_result_value(ctx, argv[0]); return;
    }
}

// A value to units: whole numbers exactly, others rounded to four decimals as CCur rounds.
void toUnitsFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        switch (sqlite3_value_type(argv[0])) {
        case SQLITE_NULL: sqlite3_result_null(ctx); return;
        case SQLITE_INTEGER: sqlite3_result_int64(ctx, multiplyUnits(sqlite3_value_int64(argv[0]), kCurrencyScale)); return;
        default: sqlite3_result_int64(ctx, currencyUnits(numberOf(argv[0]))); return;
        }
    });
}

void unitsAddFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    binaryOperator(ctx, argv, [&] { sqlite3_result_int64(ctx, addUnits(unitsOf(argv[0]), unitsOf(argv[1]))); });
}

void unitsSubtractFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    binaryOperator(ctx, argv, [&] { sqlite3_result_int64(ctx, subtractUnits(unitsOf(argv[0]), unitsOf(argv[1]))); });
}

// Units times a whole number; a fraction where a whole number was expected rounds the product once.
void unitsTimesFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    binaryOperator(ctx, argv, [&] {
        const qint64 units = unitsOf(argv[0]);
        if (sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
            sqlite3_result_int64(ctx, multiplyUnits(units, sqlite3_value_int64(argv[1])));
            return;
        }
        sqlite3_result_int64(ctx, currencyUnits(currencyValue(units) * numberOf(argv[1])));
    });
}

void unitsProductFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    binaryOperator(ctx, argv, [&] { sqlite3_result_int64(ctx, multiplyCurrencies(unitsOf(argv[0]), unitsOf(argv[1]))); });
}

void divFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    binaryOperator(ctx, argv, [&] {
        const double b = numberOf(argv[1]);
        if (b == 0.0)
            throw vb::VbError(vb::kDivisionByZero);
        sqlite3_result_double(ctx, numberOf(argv[0]) / b);
    });
}

void powFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    binaryOperator(ctx, argv, [&] { sqlite3_result_double(ctx, std::pow(numberOf(argv[0]), numberOf(argv[1]))); });
}

// A value written into a Boolean column: any non-zero number or "True" is -1.
void boolFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        switch (sqlite3_value_type(argv[0])) {
        case SQLITE_NULL: sqlite3_result_null(ctx); return;
        case SQLITE_INTEGER: sqlite3_result_int(ctx, sqlite3_value_int64(argv[0]) != 0 ? -1 : 0); return;
        case SQLITE_FLOAT: sqlite3_result_int(ctx, sqlite3_value_double(argv[0]) != 0.0 ? -1 : 0); return;
        default: sqlite3_result_int(ctx, vb::CBool(fromSqliteValue(argv[0])) ? -1 : 0); return;
        }
    });
}

// A truth value (1/0) like SQLite's own LIKE; the translator turns it into -1/0 where it is a value.
void likeFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    binaryOperator(ctx, argv, [&] { sqlite3_result_int(ctx, sql::jetLike(textOf(argv[0]), textOf(argv[1])) ? 1 : 0); });
}

// Functions of the runtime by name; the name travels as the user data.
void runtimeFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        const auto* name = static_cast<const QString*>(sqlite3_user_data(ctx));
        QVariantList args;
        args.reserve(argc);
        for (int k = 0; k < argc; ++k)
            args << fromSqliteValue(argv[k]);
        setResult(ctx, vb::callFunction(*name, args));
    });
}

// Val over a column of stored numbers runs once per row of large scans, sorts and updates: a plain
// decimal text ("-12", "3.50"), blanks around it allowed, is read straight from the engine's bytes,
// and a text of blanks alone (the empty figure of a chart) is 0; that is what the runtime's reading
// comes to for such texts. Anything else ("+", separators, exponents, &H, blanks inside) takes that reading.
bool isValBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

bool plainDecimalText(const char* text, int bytes, double& value)
{
    while (bytes > 0 && isValBlank(text[bytes - 1]))
        --bytes;
    int i = 0;
    while (i < bytes && isValBlank(text[i]))
        ++i;
    if (i == bytes) {
        value = 0.0;
        return true;
    }
    const int begin = i;
    if (text[i] == '-')
        ++i;
    const auto digitsFrom = [&] {
        const int start = i;
        while (i < bytes && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i > start;
    };
    if (bytes - begin > 40 || !digitsFrom())
        return false;
    if (i < bytes && text[i] == '.') {
        ++i;
        if (!digitsFrom())
            return false;
    }
    return i == bytes && std::from_chars(text + begin, text + bytes, value).ec == std::errc();
}

void valFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    double value = 0;
    if (argc == 1) {
        switch (sqlite3_value_type(argv[0])) {
        case SQLITE_INTEGER: sqlite3_result_double(ctx, double(sqlite3_value_int64(argv[0]))); return;
        case SQLITE_FLOAT: sqlite3_result_double(ctx, sqlite3_value_double(argv[0])); return;
        case SQLITE_TEXT:
            if (plainDecimalText(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])), sqlite3_value_bytes(argv[0]),
                                 value)) {
                sqlite3_result_double(ctx, value);
                return;
            }
            break;
        case SQLITE_NULL: sqlite3_result_null(ctx); return; // as the runtime gives for Null, without its call
        default: break;
        }
    }
    runtimeFn(ctx, argc, argv);
}

// Trim, LTrim and RTrim run once a row of large updates (a month's carry of year-to-date figures): a
// text is cut at its blanks on the engine's own bytes. For well-formed UTF-8 that is the runtime's
// result, as a blank is one byte there and one unit in UTF-16; other bytes, and a leading byte-order
// mark (which the decoding drops), go through the runtime.
template <bool FromLeft, bool FromRight>
void trimFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc == 1 && sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        const int bytes = sqlite3_value_bytes(argv[0]);
        const QByteArrayView view(text, bytes);
        if (text && !view.startsWith("\xEF\xBB\xBF") && view.isValidUtf8()) {
            int begin = 0, end = bytes;
            if (FromLeft)
                while (begin < end && text[begin] == ' ')
                    ++begin;
            if (FromRight)
                while (end > begin && text[end - 1] == ' ')
                    --end;
            if (begin == 0 && end == bytes)
                sqlite3_result_value(ctx, argv[0]);
            else
                sqlite3_result_text(ctx, text + begin, end - begin, SQLITE_TRANSIENT);
            return;
        }
    }
    runtimeFn(ctx, argc, argv);
}

// Left runs once a row where reports pick a category by its code's leading characters: a text is cut
// on the engine's own bytes after the given count of UTF-16 units, as the runtime counts them (a
// character outside the basic plane is two). A cut inside such a character, other bytes or a leading
// byte-order mark, and a length that is not a whole number, go through the runtime.
void leftFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc == 2 && sqlite3_value_type(argv[0]) == SQLITE_TEXT && sqlite3_value_type(argv[1]) == SQLITE_INTEGER
        && sqlite3_value_int64(argv[1]) >= 0) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        const int bytes = sqlite3_value_bytes(argv[0]);
        const QByteArrayView view(text, bytes);
        if (text && !view.startsWith("\xEF\xBB\xBF") && view.isValidUtf8()) {
            const sqlite3_int64 units = sqlite3_value_int64(argv[1]);
            sqlite3_int64 taken = 0;
            int end = 0;
            while (end < bytes && taken < units) {
                const auto lead = static_cast<unsigned char>(text[end]);
                const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
                taken += length == 4 ? 2 : 1;
                end += length;
            }
            if (taken <= units) {
                if (end == bytes)
                    sqlite3_result_value(ctx, argv[0]);
                else
                    sqlite3_result_text(ctx, text, end, SQLITE_TRANSIENT);
                return;
            }
        }
    }
    runtimeFn(ctx, argc, argv);
}

// Year, Month and CDate run once a row where reports select a span of months or dates from the
// documents' date texts. A plain date as the program writes it, "2025-3-7" or "2025-03-07 00:00:00", is
// read straight from the engine's bytes (the runtime reads such a text as year, month and day); any
// other text, an impossible date or a year outside 1900–9999 takes the runtime's reading.
struct PlainDate {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

bool readDigits(const char* text, int bytes, int& i, int most, int& value)
{
    const int start = i;
    value = 0;
    while (i < bytes && i - start < most && text[i] >= '0' && text[i] <= '9')
        value = value * 10 + (text[i++] - '0');
    return i > start;
}

bool plainDateText(sqlite3_value* v, PlainDate& d)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return false;
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const int bytes = sqlite3_value_bytes(v);
    int i = 0;
    const auto dash = [&] { return i < bytes && text[i++] == '-'; };
    if (!readDigits(text, bytes, i, 4, d.year) || i != 4 || !dash() || !readDigits(text, bytes, i, 2, d.month) || !dash()
        || !readDigits(text, bytes, i, 2, d.day))
        return false;
    if (i < bytes) {
        // the whole time as the engine stores it, two digits each
        const auto two = [&](int& part, char after) {
            const int start = i;
            return readDigits(text, bytes, i, 2, part) && i - start == 2 && (after == 0 || (i < bytes && text[i++] == after));
        };
        if (text[i++] != ' ' || !two(d.hour, ':') || !two(d.minute, ':') || !two(d.second, 0) || i != bytes || d.hour > 23
            || d.minute > 59 || d.second > 59)
            return false;
    }
    return d.year >= 1900 && QDate::isValid(d.year, d.month, d.day);
}

void yearFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    PlainDate d;
    if (argc == 1 && plainDateText(argv[0], d))
        sqlite3_result_int(ctx, d.year);
    else
        runtimeFn(ctx, argc, argv);
}

void monthFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    PlainDate d;
    if (argc == 1 && plainDateText(argv[0], d))
        sqlite3_result_int(ctx, d.month);
    else
        runtimeFn(ctx, argc, argv);
}

void cdateFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    PlainDate d;
    if (argc != 1 || !plainDateText(argv[0], d)) {
        runtimeFn(ctx, argc, argv);
        return;
    }
    // "yyyy-mm-dd hh:mm:ss", written digit by digit: a formatted print cost as much as the reading
    char stored[19];
    const auto put = [&](int at, int value, int digits) {
        for (int i = at + digits - 1; i >= at; --i, value /= 10)
            stored[i] = char('0' + value % 10);
    };
    put(0, d.year, 4);
    put(5, d.month, 2);
    put(8, d.day, 2);
    put(11, d.hour, 2);
    put(14, d.minute, 2);
    put(17, d.second, 2);
    stored[4] = stored[7] = '-';
    stored[10] = ' ';
    stored[13] = stored[16] = ':';
    sqlite3_result_text(ctx, stored, int(sizeof stored), SQLITE_TRANSIENT);
}

// First/Last: the value of the first/last row of the group, Null included.
struct FirstLastState {
    bool seen = false;
    QVariant* value = nullptr;
};

void firstStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto* st = static_cast<FirstLastState*>(sqlite3_aggregate_context(ctx, sizeof(FirstLastState)));
    if (!st || st->seen)
        return;
    st->seen = true;
    st->value = new QVariant(fromSqliteValue(argv[0]));
}

void lastStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto* st = static_cast<FirstLastState*>(sqlite3_aggregate_context(ctx, sizeof(FirstLastState)));
    if (!st)
        return;
    st->seen = true;
    if (!st->value)
        st->value = new QVariant;
    *st->value = fromSqliteValue(argv[0]);
}

void firstLastFinal(sqlite3_context* ctx)
{
    auto* st = static_cast<FirstLastState*>(sqlite3_aggregate_context(ctx, 0));
    if (!st || !st->value) {
        sqlite3_result_null(ctx);
        return;
    }
    setResult(ctx, *st->value);
    delete st->value;
    st->value = nullptr;
}

const QStringList& runtimeNames()
{
    static const QStringList names = {
        u"Val"_s,      u"Format"_s,    u"Left"_s,    u"Right"_s,    u"Mid"_s,     u"Len"_s,     u"Trim"_s,
        u"LTrim"_s,    u"RTrim"_s,     u"UCase"_s,   u"LCase"_s,    u"InStr"_s,   u"InStrRev"_s, u"CStr"_s,
        u"CDbl"_s,     u"CCur"_s,      u"CInt"_s,    u"CLng"_s,     u"CSng"_s,    u"CBool"_s,   u"CDate"_s,
        u"Int"_s,      u"Fix"_s,       u"Abs"_s,     u"Sgn"_s,      u"Round"_s,   u"Year"_s,    u"Month"_s,
        u"Day"_s,      u"Hour"_s,      u"Minute"_s,  u"Second"_s,   u"Weekday"_s, u"DateSerial"_s,
        u"DateDiff"_s, u"DateAdd"_s,   u"DatePart"_s, u"DateValue"_s, u"Date"_s,  u"Now"_s,     u"Time"_s,
        u"Str"_s,      u"Space"_s,     u"Replace"_s, u"StrComp"_s,  u"IsNumeric"_s, u"IsDate"_s, u"Asc"_s,
        u"Chr"_s,      u"LenB"_s,      u"String"_s,
    };
    return names;
}

// jet_fit(value, n): the value written into a TEXT(n) column, or error 3163 when it is longer. Its
// UTF-8 bytes are never fewer than its characters, so most texts pass on their byte count alone.
void fitFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    const int width = sqlite3_value_int(argv[1]);
    qsizetype length = 0;
    switch (sqlite3_value_type(v)) {
    case SQLITE_TEXT:
        if (sqlite3_value_bytes(v) > width)
            length = sqlite3_value_bytes16(v) / 2;
        break;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: length = textOf(v).size(); break;
    default: break;
    }
    if (length > width)
        resultError(ctx, kFieldTooSmall, fieldTooSmallText());
    else
        sqlite3_result_value(ctx, v);
}

// jet_date(value): the value written into a DATETIME column, in the one form the column keeps.
void dateFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
        setResult(ctx, storedDate(fromSqliteValue(argv[0])));
    });
}

} // namespace

double valOfText(QByteArrayView utf8)
{
    double value = 0;
    if (plainDecimalText(utf8.data(), int(utf8.size()), value))
        return value;
    return vb::Val(QVariant(QString::fromUtf8(utf8)));
}

void registerFunctions(sqlite3* db)
{
    const int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function_v2(db, "jet_fit", 2, pure, nullptr, fitFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "jet_concat", -1, pure, nullptr, concatFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "jet_add", 2, pure, nullptr, addFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "jet_mod", 2, pure, nullptr, modFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "jet_idiv", 2, pure, nullptr, intDivFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "jet_div", 2, pure, nullptr, divFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "jet_pow", 2, pure, nullptr, powFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "jet_like", 2, pure, nullptr, likeFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "jet_bool", 1, pure, nullptr, boolFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "jet_date", 1, pure, nullptr, dateFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "jet_cur", 1, pure, nullptr, curFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "jet_units", 1, pure, nullptr, toUnitsFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "jet_uadd", 2, pure, nullptr, unitsAddFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "jet_usub", 2, pure, nullptr, unitsSubtractFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "jet_utimes", 2, pure, nullptr, unitsTimesFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "jet_uproduct", 2, pure, nullptr, unitsProductFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "jet_first", 1, SQLITE_UTF8, nullptr, nullptr, firstStep, firstLastFinal, nullptr);
    sqlite3_create_function_v2(db, "jet_last", 1, SQLITE_UTF8, nullptr, nullptr, lastStep, firstLastFinal, nullptr);
    registerExactSum(db);
    const auto bodyOf = [](const QString& name) {
        return name == u"Val"     ? valFn
               : name == u"Trim"  ? trimFn<true, true>
               : name == u"LTrim" ? trimFn<true, false>
               : name == u"RTrim" ? trimFn<false, true>
               : name == u"Year"  ? yearFn
               : name == u"Month" ? monthFn
               : name == u"CDate" ? cdateFn
               : name == u"Left"  ? leftFn
                                  : runtimeFn;
    };
    for (const QString& name : runtimeNames()) {
        const bool clock = name == u"Date" || name == u"Now" || name == u"Time";
        const QByteArray sqlName = QStringLiteral("jet_%1").arg(name.toLower()).toUtf8();
        sqlite3_create_function_v2(db, sqlName.constData(), -1, clock ? SQLITE_UTF8 : pure,
                                   const_cast<QString*>(&name), bodyOf(name), nullptr, nullptr, nullptr);
    }
}

} // namespace jet
