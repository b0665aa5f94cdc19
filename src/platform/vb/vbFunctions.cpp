// The runtime's functions by name, for the SQL engine: the same results as the C++ calls, with SQL's
// rule that a Null argument gives Null (except where the function exists to handle Null).
#include "platform/vb/vb.h"

#include "platform/vb/vbDateValue.h"

#include <QHash>
#include <functional>

namespace vb {

using namespace detail;

namespace {

using Args = QVariantList;

// Describes one SQL function. callFunction checks the argument count and the Null rule from these
// fields, so the lambda may index its required arguments without testing, and tests the size only
// for optional ones.
struct Entry {
    int minArgs;
    int maxArgs;
    // False for functions that must see a Null themselves, such as isnull, nz, iif and format, and
    // for those without arguments.
    bool nullGivesNull;
    std::function<QVariant(const Args&)> call;
};

QString text(const QVariant& v) { return CStr(v); }
double number(const QVariant& v) { return CDbl(v); }
int integer(const QVariant& v) { return CLng(v); }

// A QVariant holding a null QString reports isNull(), which could be taken for an SQL Null. An
// empty result is therefore turned into an empty but non-null text.
QVariant textResult(const QString& s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); }
QVariant dateResult(const QDateTime& dt) { return QVariant(dt); }
// Dates are returned as a QDateTime at midnight, so SQL sees one type whether or not a function
// yields a time.
QVariant dateResult(const QDate& d) { return QVariant(QDateTime(d, QTime(0, 0))); }

// The optional compare argument: 1 selects text comparison. A missing argument or any other number
// means binary comparison.
CompareMethod compareArg(const Args& a, qsizetype index)
{
    return a.size() > index && integer(a[index]) == 1 ? vbTextCompare : vbBinaryCompare;
}

// The optional first day of the week, which is Sunday when the argument is left out.
FirstDayOfWeek weekArg(const Args& a, qsizetype index)
{
    return a.size() > index ? static_cast<FirstDayOfWeek>(integer(a[index])) : vbSunday;
}

// The second argument of "string" may be a text or a character code. String(3, "*") and String(3,
// 42) both arrive as "*", because a value that is not text goes through Chr.
QString characterArg(const QVariant& v)
{
    const int id = v.metaType().id();
    if (id == QMetaType::QString || id == QMetaType::QByteArray)
        return text(v);
    return Chr(integer(v));
}

// Built on the first call and kept for the rest of the program, so references and iterators into
// it stay valid. The keys must be written in lower case, since the lookups lower the requested
// name; a key with a capital would never be found.
const QHash<QString, Entry>& table()
{
    static const QHash<QString, Entry> functions = {
        // Conversions and tests
        {QStringLiteral("val"), {1, 1, true, [](const Args& a) { return QVariant(Val(a[0])); }}},
        {QStringLiteral("cstr"), {1, 1, true, [](const Args& a) { return textResult(CStr(a[0])); }}},
        {QStringLiteral("cdbl"), {1, 1, true, [](const Args& a) { return QVariant(CDbl(a[0])); }}},
        {QStringLiteral("csng"), {1, 1, true, [](const Args& a) { return QVariant(double(CSng(a[0]))); }}},
        {QStringLiteral("cint"), {1, 1, true, [](const Args& a) { return QVariant(CInt(a[0])); }}},
        {QStringLiteral("clng"), {1, 1, true, [](const Args& a) { return QVariant(CLng(a[0])); }}},
        {QStringLiteral("ccur"), {1, 1, true, [](const Args& a) { return QVariant(CCur(a[0])); }}},
        {QStringLiteral("cbool"), {1, 1, true, [](const Args& a) { return QVariant(CBool(a[0])); }}},
        {QStringLiteral("cdate"), {1, 1, true, [](const Args& a) { return CDate(a[0]); }}},
        {QStringLiteral("cvdate"), {1, 1, true, [](const Args& a) { return CDate(a[0]); }}},
        {QStringLiteral("int"), {1, 1, true, [](const Args& a) { return Int(a[0]); }}},
        {QStringLiteral("fix"), {1, 1, true, [](const Args& a) { return Fix(a[0]); }}},
        {QStringLiteral("abs"), {1, 1, true, [](const Args& a) { return Abs(a[0]); }}},
        {QStringLiteral("sgn"), {1, 1, true, [](const Args& a) { return Sgn(a[0]); }}},
        {QStringLiteral("round"), {1, 2, true, [](const Args& a) { return Round(a[0], a.size() > 1 ? integer(a[1]) : 0); }}},
        {QStringLiteral("isnumeric"), {1, 1, false, [](const Args& a) { return QVariant(IsNumeric(a[0])); }}},
        {QStringLiteral("isdate"), {1, 1, false, [](const Args& a) { return QVariant(IsDate(a[0])); }}},
        {QStringLiteral("isnull"), {1, 1, false, [](const Args& a) { return QVariant(IsNull(a[0])); }}},
        {QStringLiteral("nz"), {1, 2, false, [](const Args& a) { return a.size() > 1 ? Nz(a[0], a[1]) : Nz(a[0]); }}},
        {QStringLiteral("iif"), {3, 3, false, [](const Args& a) { return IIf(a[0], a[1], a[2]); }}},
        {QStringLiteral("format"), {1, 2, false, [](const Args& a) {
             // A Null pattern is treated like a missing one. The value itself may be Null as well,
             // since Format can answer that with the pattern's fourth section, which is why this
             // entry does not use the general Null rule.
             return textResult(a.size() > 1 && a[1].isValid() ? Format(a[0], text(a[1])) : Format(a[0]));
         }}},
        // Texts
        {QStringLiteral("left"), {2, 2, true, [](const Args& a) { return textResult(Left(text(a[0]), integer(a[1]))); }}},
        {QStringLiteral("right"), {2, 2, true, [](const Args& a) { return textResult(Right(text(a[0]), integer(a[1]))); }}},
        {QStringLiteral("mid"), {2, 3, true, [](const Args& a) {
             return textResult(a.size() > 2 ? Mid(text(a[0]), integer(a[1]), integer(a[2]))
                                            : Mid(text(a[0]), integer(a[1])));
         }}},
        {QStringLiteral("len"), {1, 1, true, [](const Args& a) { return QVariant(Len(text(a[0]))); }}},
        {QStringLiteral("lenb"), {1, 1, true, [](const Args& a) { return QVariant(LenB(text(a[0]))); }}},
        {QStringLiteral("instr"), {2, 4, true, [](const Args& a) {
             // The argument count decides what the first argument is. With two arguments it is the
             // text to search; with three or four it is the start position and the texts move one
             // place to the right.
             if (a.size() == 2)
                 return QVariant(InStr(text(a[0]), text(a[1])));
             // A comparison method can therefore be given only together with a start position.
             // With three arguments compareArg finds nothing at index 3 and returns binary
             // comparison.
             return QVariant(InStr(integer(a[0]), text(a[1]), text(a[2]), compareArg(a, 3)));
         }}},
        {QStringLiteral("instrrev"), {2, 4, true, [](const Args& a) {
             // Unlike "instr", the start position comes third here, so the texts keep their places
             // however many arguments are given.
             return QVariant(InStrRev(text(a[0]), text(a[1]), a.size() > 2 ? integer(a[2]) : -1, compareArg(a, 3)));
         }}},
        {QStringLiteral("replace"), {3, 6, true, [](const Args& a) {
             // The optional arguments are positional: to choose the comparison, a query must also
             // give the start and the count. Left out, these are 1 and -1.
             return textResult(Replace(text(a[0]), text(a[1]), text(a[2]), a.size() > 3 ? integer(a[3]) : 1,
                                       a.size() > 4 ? integer(a[4]) : -1, compareArg(a, 5)));
         }}},
        {QStringLiteral("trim"), {1, 1, true, [](const Args& a) { return textResult(Trim(text(a[0]))); }}},
        {QStringLiteral("ltrim"), {1, 1, true, [](const Args& a) { return textResult(LTrim(text(a[0]))); }}},
        {QStringLiteral("rtrim"), {1, 1, true, [](const Args& a) { return textResult(RTrim(text(a[0]))); }}},
        {QStringLiteral("ucase"), {1, 1, true, [](const Args& a) { return textResult(UCase(text(a[0]))); }}},
        {QStringLiteral("lcase"), {1, 1, true, [](const Args& a) { return textResult(LCase(text(a[0]))); }}},
        {QStringLiteral("space"), {1, 1, true, [](const Args& a) { return textResult(Space(integer(a[0]))); }}},
        {QStringLiteral("string"), {2, 2, true, [](const Args& a) { return textResult(String(integer(a[0]), characterArg(a[1]))); }}},
        {QStringLiteral("strcomp"), {2, 3, true, [](const Args& a) { return QVariant(StrComp(text(a[0]), text(a[1]), compareArg(a, 2))); }}},
        {QStringLiteral("chr"), {1, 1, true, [](const Args& a) { return textResult(Chr(integer(a[0]))); }}},
        {QStringLiteral("chrw"), {1, 1, true, [](const Args& a) { return textResult(ChrW(integer(a[0]))); }}},
        {QStringLiteral("asc"), {1, 1, true, [](const Args& a) { return QVariant(Asc(text(a[0]))); }}},
        {QStringLiteral("ascw"), {1, 1, true, [](const Args& a) { return QVariant(AscW(text(a[0]))); }}},
        {QStringLiteral("str"), {1, 1, true, [](const Args& a) { return textResult(Str(number(a[0]))); }}},
        // Dates
        {QStringLiteral("dateserial"), {3, 3, true, [](const Args& a) {
             return dateResult(DateSerial(integer(a[0]), integer(a[1]), integer(a[2])));
         }}},
        {QStringLiteral("timeserial"), {3, 3, true, [](const Args& a) {
             // A time alone is carried on December 30, 1899, day zero of the date serials. As a
             // number it is then just the fraction of the day: 6:00 is 0.25.
             return dateResult(QDateTime(QDate(1899, 12, 30), TimeSerial(integer(a[0]), integer(a[1]), integer(a[2]))));
         }}},
        {QStringLiteral("dateadd"), {3, 3, true, [](const Args& a) { return dateResult(DateAdd(text(a[0]), number(a[1]), a[2])); }}},
        {QStringLiteral("datediff"), {3, 4, true, [](const Args& a) { return QVariant(DateDiff(text(a[0]), a[1], a[2], weekArg(a, 3))); }}},
        {QStringLiteral("datepart"), {2, 3, true, [](const Args& a) { return QVariant(DatePart(text(a[0]), a[1], weekArg(a, 2))); }}},
        {QStringLiteral("datevalue"), {1, 1, true, [](const Args& a) { return dateResult(requireDate(a[0]).date); }}},
        {QStringLiteral("timevalue"), {1, 1, true, [](const Args& a) {
             // The counterpart of "datevalue": the milliseconds are kept and the day is replaced
             // by day zero, so the result matches what "timeserial" gives for the same time.
             return dateResult(DateValue{QDate(1899, 12, 30), requireDate(a[0]).msecs}.toDateTime());
         }}},
        {QStringLiteral("year"), {1, 1, true, [](const Args& a) { return QVariant(Year(a[0])); }}},
        {QStringLiteral("month"), {1, 1, true, [](const Args& a) { return QVariant(Month(a[0])); }}},
        {QStringLiteral("day"), {1, 1, true, [](const Args& a) { return QVariant(Day(a[0])); }}},
        {QStringLiteral("weekday"), {1, 2, true, [](const Args& a) { return QVariant(Weekday(a[0], weekArg(a, 1))); }}},
        {QStringLiteral("hour"), {1, 1, true, [](const Args& a) { return QVariant(Hour(a[0])); }}},
        {QStringLiteral("minute"), {1, 1, true, [](const Args& a) { return QVariant(Minute(a[0])); }}},
        {QStringLiteral("second"), {1, 1, true, [](const Args& a) { return QVariant(Second(a[0])); }}},
        {QStringLiteral("date"), {0, 0, false, [](const Args&) { return dateResult(Date()); }}},
        {QStringLiteral("now"), {0, 0, false, [](const Args&) { return dateResult(Now()); }}},
        {QStringLiteral("time"), {0, 0, false, [](const Args&) { return dateResult(QDateTime(QDate(1899, 12, 30), Time())); }}},
        {QStringLiteral("timer"), {0, 0, false, [](const Args&) { return QVariant(Timer()); }}},
    };
    return functions;
}

} // namespace

// Looks at the name alone, in any case. A true result does not mean that a call with a particular
// number of arguments will be accepted.
bool isFunction(const QString& name) { return table().contains(name.toLower()); }

// Runs a function by name in a fixed order: the name, the argument count, the Null rule, then the
// call. A VbError thrown by the function itself is not caught here and reaches the caller.
QVariant callFunction(const QString& name, const QVariantList& arguments)
{
    const auto it = table().constFind(name.toLower());
    if (it == table().constEnd())
        throw VbError(kInvalidArgument, QStringLiteral("未知的函数 %1").arg(name));
    const Entry& entry = *it;
    // This must come before the call, because the lambdas read a[0], a[1] and so on without
    // checking. It also comes before the Null rule, so Left(Null) with its second argument missing
    // is an error and not Null.
    if (arguments.size() < entry.minArgs || arguments.size() > entry.maxArgs)
        throw VbError(kInvalidArgument);
    if (entry.nullGivesNull) {
        // Optional arguments count too: Round(2.5, Null) gives Null rather than rounding with the
        // default of 0 places.
        for (const QVariant& a : arguments)
            if (!a.isValid())
                return QVariant();
    }
    return entry.call(arguments);
}

} // namespace vb
