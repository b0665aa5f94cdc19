// Placeholder bodies while the runtime is being written.
#include "platform/vb/vb.h"

namespace vb {
namespace {
// Every body here except IsNull ends in this throw, so a call into the conversion, text, date,
// money or by-name functions raises VbError with number 5 and gives no value. No argument is
// looked at, and for that reason the parameters have no names. [[noreturn]] lets functions with a
// result type end in this call without a return statement. Operations written inline in the
// header, such as the sums and comparisons of Cents, do not pass through here, and no state is
// kept between calls.
[[noreturn]] void notYet() { throw VbError(kInvalidArgument); }
}
VbError::VbError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), m_number(number), m_description(description) {}
// Passes the number's own digits on as the description, so the error notYet raises carries the
// text "5".
VbError::VbError(int number) : VbError(number, QString::number(number)) {}
double Val(const QString&) { notYet(); }
double Val(const QVariant&) { notYet(); }
QString CStr(const QVariant&) { notYet(); }
// Takes doubles only: whole numbers go to the header's template, which writes them with
// QString::number, and Booleans have their own overload.
QString CStr(double) { notYet(); }
QString CStr(bool) { notYet(); }
double CDbl(const QVariant&) { notYet(); }
float CSng(const QVariant&) { notYet(); }
int CInt(const QVariant&) { notYet(); }
int CLng(const QVariant&) { notYet(); }
double CCur(const QVariant&) { notYet(); }
bool CBool(const QVariant&) { notYet(); }
QVariant CDate(const QVariant&) { notYet(); }
// Raises like its neighbours; no call comes back with nullopt, so a caller needs a handler for
// VbError as well as a test of the result.
std::optional<QDateTime> toDateTime(const QVariant&) { notYet(); }
double Int(double) { notYet(); }
double Fix(double) { notYet(); }
QVariant Int(const QVariant&) { notYet(); }
QVariant Fix(const QVariant&) { notYet(); }
QVariant Abs(const QVariant&) { notYet(); }
double Abs(double) { notYet(); }
int Sgn(double) { notYet(); }
QVariant Sgn(const QVariant&) { notYet(); }
// Default arguments are filled in from the header at the call: Round(x) arrives here with decimals
// 0.
double Round(double, int) { notYet(); }
QVariant Round(const QVariant&, int) { notYet(); }
bool IsNumeric(const QVariant&) { notYet(); }
bool IsDate(const QVariant&) { notYet(); }
// Null is an invalid QVariant, so validity is the whole test. A valid QVariant holding an empty
// text is not Null.
bool IsNull(const QVariant& v) { return !v.isValid(); }
QVariant Nz(const QVariant&) { notYet(); }
QVariant Nz(const QVariant&, const QVariant&) { notYet(); }
// An ordinary function, so the caller has evaluated both parts before the call, whichever one the
// condition would choose.
QVariant IIf(bool, const QVariant&, const QVariant&) { notYet(); }
QVariant IIf(const QVariant&, const QVariant&, const QVariant&) { notYet(); }
QString Format(const QVariant&, const QString&) { notYet(); }
// The header's template for whole numbers converts to double and ends here, so Format(5, pattern)
// raises as well.
QString Format(double, const QString&) { notYet(); }
QString Left(const QString&, int) { notYet(); }
QString Right(const QString&, int) { notYet(); }
QString Mid(const QString&, int) { notYet(); }
QString Mid(const QString&, int, int) { notYet(); }
int Len(const QString&) { notYet(); }
int LenB(const QString&) { notYet(); }
int InStr(const QString&, const QString&) { notYet(); }
int InStr(int, const QString&, const QString&, CompareMethod) { notYet(); }
int InStrRev(const QString&, const QString&, int, CompareMethod) { notYet(); }
QString Replace(const QString&, const QString&, const QString&, int, int, CompareMethod) { notYet(); }
QString Trim(const QString&) { notYet(); }
QString LTrim(const QString&) { notYet(); }
QString RTrim(const QString&) { notYet(); }
QString UCase(const QString&) { notYet(); }
QString LCase(const QString&) { notYet(); }
QString Space(int) { notYet(); }
QString String(int, QChar) { notYet(); }
QString String(int, const QString&) { notYet(); }
int StrComp(const QString&, const QString&, CompareMethod) { notYet(); }
QStringList Split(const QString&, const QString&, int, CompareMethod) { notYet(); }
QString Join(const QStringList&, const QString&) { notYet(); }
QString Chr(int) { notYet(); }
int Asc(const QString&) { notYet(); }
QString ChrW(int) { notYet(); }
int AscW(const QString&) { notYet(); }
QString Str(double) { notYet(); }
QDate DateSerial(int, int, int) { notYet(); }
QTime TimeSerial(int, int, int) { notYet(); }
QDateTime DateAdd(const QString&, double, const QVariant&) { notYet(); }
qint64 DateDiff(const QString&, const QVariant&, const QVariant&, FirstDayOfWeek) { notYet(); }
int DatePart(const QString&, const QVariant&, FirstDayOfWeek) { notYet(); }
int Year(const QVariant&) { notYet(); }
int Month(const QVariant&) { notYet(); }
int Day(const QVariant&) { notYet(); }
int Weekday(const QVariant&, FirstDayOfWeek) { notYet(); }
int Hour(const QVariant&) { notYet(); }
int Minute(const QVariant&) { notYet(); }
int Second(const QVariant&) { notYet(); }
QDate Date() { notYet(); }
QDateTime Now() { notYet(); }
QTime Time() { notYet(); }
double Timer() { notYet(); }
double toDateSerial(const QDateTime&) { notYet(); }
QDateTime fromDateSerial(double) { notYet(); }
Scaled Scaled::parse(const QVariant&, int) { notYet(); }
// The optional result does not soften the error: this raises as parse does.
std::optional<Scaled> Scaled::tryParse(const QVariant&, int) { notYet(); }
Scaled Scaled::fromDouble(double, int) { notYet(); }
double Scaled::toDouble() const { notYet(); }
Scaled Scaled::rescaled(int) const { notYet(); }
QString Scaled::toText() const { notYet(); }
QString Scaled::toGrouped() const { notYet(); }
// Scaled's += is written with this operator. The throw comes before the assignment, so the left
// operand keeps its old value.
Scaled operator+(const Scaled&, const Scaled&) { notYet(); }
Scaled operator-(const Scaled&, const Scaled&) { notYet(); }
bool operator==(const Scaled&, const Scaled&) { notYet(); }
// The operators <, <=, > and >= on Scaled are derived from this one and raise with it; == and !=
// go through operator== above.
std::strong_ordering operator<=>(const Scaled&, const Scaled&) { notYet(); }
Scaled multiply(const Scaled&, const Scaled&, int) { notYet(); }
Scaled divide(const Scaled&, const Scaled&, int) { notYet(); }
Cents Cents::parse(const QVariant&) { notYet(); }
std::optional<Cents> Cents::tryParse(const QVariant&) { notYet(); }
Cents Cents::fromDouble(double) { notYet(); }
// Cents made with fromCents need nothing from this file; those made from a text, a double or a
// Scaled do.
Cents Cents::fromScaled(const Scaled&) { notYet(); }
double Cents::toDouble() const { notYet(); }
QString Cents::toText() const { notYet(); }
QString Cents::toGrouped() const { notYet(); }
QString Cents::toTextOrEmpty() const { notYet(); }
Cents Cents::times(double) const { notYet(); }
Cents Cents::times(const Scaled&) const { notYet(); }
Cents Cents::percent(double) const { notYet(); }
Cents Cents::dividedBy(double) const { notYet(); }
Cents Cents::dividedBy(const Scaled&) const { notYet(); }
QVariant callFunction(const QString&, const QVariantList&) { notYet(); }
// Asking whether a name is known raises too, so a caller cannot use it as a harmless test before
// callFunction.
bool isFunction(const QString&) { notYet(); }
}
