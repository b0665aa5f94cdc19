// Value conversion and error mapping shared by the engine's database, recordset and functions.
#include "platform/jet/SqliteValues.h"

#include "platform/jet/Currency.h"
#include "platform/jet/Jet.h"
#include "platform/vb/vb.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>
#include <limits>
#include <sqlite3.h>

namespace jet {

QString isoDateTime(const QDateTime& dt) { return dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); }

namespace {

int unit(QChar c) { return c.unicode(); }
int unit(char c) { return static_cast<unsigned char>(c); }

template <typename Char>
int digits(const Char* p, int n, bool& ok)
{
    int v = 0;
    for (int k = 0; k < n; ++k) {
        const int c = unit(p[k]);
        if (c < '0' || c > '9') { ok = false; return 0; }
        v = v * 10 + (c - '0');
    }
    return v;
}

QVariant intVariant(qint64 v)
{
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        return QVariant(int(v));
    return QVariant(qlonglong(v));
}

double roundCurrency(double v) { return std::round(v * 10000.0) / 10000.0; }

// The units a CURRENCY column stores for a value written through a recordset.
qint64 storedCurrency(const QVariant& value)
{
    try {
        return currencyUnits(value);
    } catch (const vb::VbError& e) {
        if (e.number() == vb::kOverflow)
            throw JetError(vb::kOverflow, e.description());
        throw JetError(3464, QStringLiteral("标准表达式中数据类型不匹配（货币字段不能取值“%1”）。").arg(value.toString()));
    }
}

} // namespace

namespace {

// The text's units (UTF-16) or bytes (UTF-8): an ISO date is ASCII, so both read it alike.
template <typename Char>
bool parseIsoParts(const Char* p, qsizetype size, QDate& date, QTime& time)
{
    if (size != 19 && size != 10)
        return false;
    bool ok = unit(p[4]) == '-' && unit(p[7]) == '-';
    const int y = digits(p, 4, ok), m = digits(p + 5, 2, ok), d = digits(p + 8, 2, ok);
    int h = 0, mi = 0, se = 0;
    if (size == 19) {
        ok = ok && (unit(p[10]) == ' ' || unit(p[10]) == 'T') && unit(p[13]) == ':' && unit(p[16]) == ':';
        h = digits(p + 11, 2, ok);
        mi = digits(p + 14, 2, ok);
        se = digits(p + 17, 2, ok);
    }
    if (!ok)
        return false;
    date = QDate(y, m, d);
    time = QTime(h, mi, se);
    return date.isValid() && time.isValid();
}

bool parseIsoParts(const QString& s, QDate& date, QTime& time) { return parseIsoParts(s.constData(), s.size(), date, time); }

// A date as the forms write it, "2025-3-5" (month and day of one or two digits): the runtime reads it
// as that day at midnight. Read here by its digits, it costs no local-time conversion, which asks the
// system for the time zone on every value of a save's hundreds of lines.
QDate plainDate(const QString& s)
{
    const qsizetype n = s.size();
    if (n < 8 || n > 10 || s.at(4) != u'-')
        return {};
    const QChar* p = s.constData();
    bool ok = true;
    const int y = digits(p, 4, ok);
    const qsizetype dash = s.indexOf(u'-', 5);
    const qsizetype monthDigits = dash - 5, dayDigits = n - dash - 1;
    if (!ok || monthDigits < 1 || monthDigits > 2 || dayDigits < 1 || dayDigits > 2)
        return {};
    const int m = digits(p + 5, int(monthDigits), ok), d = digits(p + dash + 1, int(dayDigits), ok);
    const QDate date(y, m, d);
    return ok && y >= 1000 && date.isValid() ? date : QDate();
}

// "yyyy-mm-dd 00:00:00" of a date of four-digit years, as plainDate gives them, by its digits: a
// save's hundreds of lines each write their date through here.
QString isoMidnight(const QDate& date)
{
    QString text = QStringLiteral("0000-00-00 00:00:00");
    QChar* out = text.data();
    const auto put = [&](int value, int at, int width) {
        for (int k = at + width - 1; k >= at; --k, value /= 10)
            out[k] = QChar(u'0' + value % 10);
    };
    put(date.year(), 0, 4);
    put(date.month(), 5, 2);
    put(date.day(), 8, 2);
    return text;
}

} // namespace

QDate parseIsoDate(const QString& s)
{
    QDate date;
    QTime time;
    return parseIsoParts(s, date, time) ? date : QDate();
}

QDate parseIsoDate(QByteArrayView utf8)
{
    QDate date;
    QTime time;
    return parseIsoParts(utf8.data(), utf8.size(), date, time) ? date : QDate();
}

QVariant parseIsoDateTime(const QString& s)
{
    QDate date;
    QTime time;
    if (parseIsoParts(s, date, time))
        return QDateTime(date, time);
    return s;
}

QVariant storedDate(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    case QMetaType::QDateTime: return isoDateTime(value.toDateTime());
    case QMetaType::QString: {
        const QString text = value.toString();
        QDate date;
        QTime time;
        if (text.isEmpty() || (text.size() == 19 && text.at(10) == u' ' && parseIsoParts(text, date, time)))
            return text;
        if (const QDate plain = plainDate(text); plain.isValid())
            return isoMidnight(plain);
        break;
    }
    default: break;
    }
    if (const auto dateTime = vb::toDateTime(value))
        return isoDateTime(*dateTime);
    throw JetError(3464, QStringLiteral("标准表达式中数据类型不匹配（日期字段不能取值“%1”）。").arg(value.toString()));
}

QVariant integerValue(qint64 v, int jetType)
{
    switch (jetType) {
    case dbBoolean: return QVariant(v != 0);
    case dbCurrency: return QVariant(currencyValue(v));
    case dbSingle: case dbDouble: return QVariant(double(v));
    case dbText: case dbMemo: return QVariant(QString::number(v));
    default: return intVariant(v);
    }
}

QVariant realValue(double v, int jetType)
{
    switch (jetType) {
    case dbBoolean: return QVariant(v != 0.0);
    case dbCurrency: return QVariant(roundCurrency(v));
    default: return QVariant(v);
    }
}

QVariant textValue(const char* utf8, int bytes, int jetType)
{
    const QString s = QString::fromUtf8(utf8, bytes);
    if (jetType == dbDate) {
        QVariant v = parseIsoDateTime(s);
        if (v.typeId() == QMetaType::QString) { // a date text written by SQL, read as the runtime reads it
            if (const auto dt = vb::toDateTime(s))
                return *dt;
        }
        return v;
    }
    return QVariant(s);
}

QVariant columnValue(sqlite3_stmt* stmt, int i, int jetType)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return integerValue(sqlite3_column_int64(stmt, i), jetType);
    case SQLITE_FLOAT:
        return realValue(sqlite3_column_double(stmt, i), jetType);
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        return textValue(text, sqlite3_column_bytes(stmt, i), jetType);
    }
    default: {
        const auto* blob = static_cast<const char*>(sqlite3_column_blob(stmt, i));
        return QVariant(QByteArray(blob, sqlite3_column_bytes(stmt, i)));
    }
    }
}

std::optional<qint64> boundInteger(const QVariant& value, int jetType)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (jetType == dbBoolean) {
        bool nonZero;
        if (value.typeId() == QMetaType::QString) {
            const QString s = value.toString().trimmed();
            bool ok = false;
            const double d = s.toDouble(&ok);
            nonZero = ok ? d != 0.0 : s.compare(u"true", Qt::CaseInsensitive) == 0;
        } else {
            nonZero = value.toDouble() != 0.0 || value.toBool();
        }
        return nonZero ? -1 : 0;
    }
    if (jetType == dbCurrency)
        return storedCurrency(value);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? -1 : 0;
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::Short:
    case QMetaType::UShort: case QMetaType::Char: case QMetaType::UChar: case QMetaType::Long:
        return value.toLongLong();
    case QMetaType::ULongLong: case QMetaType::ULong:
        return qint64(value.toULongLong());
    default:
        return std::nullopt;
    }
}

void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value, int jetType)
{
    if (!value.isValid() || value.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    if (const auto whole = boundInteger(value, jetType)) {
        sqlite3_bind_int64(stmt, index, *whole);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Double: case QMetaType::Float:
        sqlite3_bind_double(stmt, index, value.toDouble());
        return;
    case QMetaType::QDate:
        sqlite3_bind_text16(stmt, index, (value.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00")).utf16(), -1, SQLITE_TRANSIENT);
        return;
    case QMetaType::QDateTime:
        sqlite3_bind_text16(stmt, index, isoDateTime(value.toDateTime()).utf16(), -1, SQLITE_TRANSIENT);
        return;
    case QMetaType::QByteArray: {
        const QByteArray b = value.toByteArray();
        sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        const QString s = value.toString();
        // SQLite would copy UTF-16 and convert the copy to the file's UTF-8 byte by byte; a text that is
        // no well-formed UTF-16 goes as it is, so that the engine stores it as it always did
        if (s.isValidUtf16()) {
            const QByteArray utf8 = s.toUtf8();
            // an empty text is '' and never Null: the pointer given is never null
            sqlite3_bind_text(stmt, index, utf8.isNull() ? "" : utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_text16(stmt, index, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
        }
        return;
    }
    }
}

QVariant fromSqliteValue(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return intVariant(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return QVariant(sqlite3_value_double(v));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v)));
    default:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
    }
}

void setResult(sqlite3_context* ctx, const QVariant& value)
{
    if (!value.isValid() || value.isNull()) {
        sqlite3_result_null(ctx);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool: sqlite3_result_int(ctx, value.toBool() ? -1 : 0); return;
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::Short:
    case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULongLong: case QMetaType::ULong:
        sqlite3_result_int64(ctx, value.toLongLong());
        return;
    case QMetaType::Double: case QMetaType::Float: sqlite3_result_double(ctx, value.toDouble()); return;
    case QMetaType::QDate: {
        const QByteArray s = (value.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00")).toUtf8();
        sqlite3_result_text(ctx, s.constData(), int(s.size()), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QDateTime: {
        const QByteArray s = isoDateTime(value.toDateTime()).toUtf8();
        sqlite3_result_text(ctx, s.constData(), int(s.size()), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QTime: {
        const QByteArray s = (QStringLiteral("1899-12-30 ") + value.toTime().toString(QStringLiteral("hh:mm:ss"))).toUtf8();
        sqlite3_result_text(ctx, s.constData(), int(s.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        const QByteArray s = value.toString().toUtf8();
        sqlite3_result_text(ctx, s.constData(), int(s.size()), SQLITE_TRANSIENT);
        return;
    }
    }
}

namespace {

struct EngineFailure {
    int number;
    QString description;
};

// The original's number and a Chinese description of a failure SQLite reports in its own words.
EngineFailure describeEngineFailure(int rc, int extended, const QString& msg)
{
    switch (extended) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
        return {3022, QStringLiteral("由于数据会在索引、主关键字或关系中生成重复的值，因此对表所请求的更改没有成功。")};
    case SQLITE_CONSTRAINT_NOTNULL:
        return {3314, QStringLiteral("字段不能包含 Null 值。")};
    default: break;
    }
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return {3218, QStringLiteral("不能更新；当前被锁定。")};
    case SQLITE_READONLY: return {3027, QStringLiteral("不能更新。数据库或对象为只读。")};
    case SQLITE_CANTOPEN: return {3024, QStringLiteral("找不到文件或不能打开文件。")};
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return {3343, QStringLiteral("不可识别的数据库格式。")};
    case SQLITE_CONSTRAINT: return {3317, QStringLiteral("一个或多个值被有效性规则所禁止。")};
    case SQLITE_FULL: return {3035, QStringLiteral("磁盘已满或系统资源不足。")};
    default: break;
    }
    // The name SQLite reports comes from the statement, so it may be shown.
    const QString name = msg.section(u':', 1).trimmed();
    if (msg.startsWith(u"no such table") || msg.startsWith(u"no such view"))
        return {3078, QStringLiteral("数据库引擎找不到输入表或查询“%1”。确定它是否存在，以及它的名称的拼写是否正确。").arg(name)};
    if (msg.startsWith(u"no such column"))
        return {3061, QStringLiteral("参数不足，期待是 1（字段“%1”不存在）。").arg(name)};
    if (msg.startsWith(u"no such function"))
        return {3085, QStringLiteral("表达式中函数“%1”未定义。").arg(name)};
    static const QRegularExpression exists(QStringLiteral("^\\w+ \"?([^\"]+?)\"? already exists"));
    if (const auto m = exists.match(msg); m.hasMatch())
        return {3010, QStringLiteral("表或索引“%1”已存在。").arg(m.captured(1))};
    if (msg.contains(u"already exists"))
        return {3010, QStringLiteral("表或索引已存在。")};
    if (msg.startsWith(u"duplicate column name"))
        return {3191, QStringLiteral("不能多次定义字段“%1”。").arg(name)};
    if (msg == u"integer overflow") // a sum of currency units past 64 bits
        return {vb::kOverflow, QStringLiteral("溢出。")};
    if (msg.contains(u"syntax error") || msg.contains(u"incomplete input") || msg.contains(u"parser stack overflow")
        || msg.startsWith(u"Expression tree is too large"))
        return {3075, QStringLiteral("查询表达式中语法错误。")};
    if (msg.startsWith(u"LIKE or GLOB pattern too complex"))
        return {3000, QStringLiteral("查找的内容太长或太复杂，请缩短后再查找。")};
    if (msg.startsWith(u"datatype mismatch"))
        return {3464, QStringLiteral("标准表达式中数据类型不匹配。")};
    return {3000, QStringLiteral("数据库引擎错误。")};
}

} // namespace

void raiseSqlite(sqlite3* db, int rc, const QString& statement)
{
    const int extended = db ? sqlite3_extended_errcode(db) : rc;
    const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    // The statement is for the log, like SQLite's own words: a bookkeeper reads only the Chinese message.
    const QString statementText = statement.isEmpty() ? QString() : statementDetail(statement);
    // Our own functions report a number and a Chinese text through SQLite.
    static const QRegularExpression runtime(QStringLiteral("^vb:(\\d+):(.*)$"), QRegularExpression::DotMatchesEverythingOption);
    if (const auto m = runtime.match(msg); m.hasMatch()) {
        const int number = m.captured(1).toInt();
        throw JetError(number == 13 ? 3464 : number, m.captured(2), kEngineSource, statementText);
    }
    if (msg.startsWith(u"jet:")) {
        const int colon = msg.indexOf(u':', 4);
        throw JetError(msg.mid(4, colon - 4).toInt(), msg.mid(colon + 1), kEngineSource, statementText);
    }
    // SQLite's own English text goes to the detail, for the log.
    const EngineFailure failure = describeEngineFailure(rc, extended, msg);
    throw JetError(failure.number, failure.description, kEngineSource,
                   statementText.isEmpty() ? msg : msg + u'\n' + statementText);
}

} // namespace jet
