// Value conversion and error mapping of the engine on PostgreSQL. Reading goes through the SQLite
// engine's own conversions (integerValue, textValue …) so both engines give the same QVariant.
#include "platform/jet/PgValues.h"

#include "platform/jet/Currency.h"
#include "platform/jet/ExactSum.h"
#include "platform/jet/Jet.h"
#include "platform/jet/SqliteValues.h"
#include "platform/vb/vb.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>
#include <libpq-fe.h>

namespace jet {

namespace {

// Base type OIDs of the catalog (fixed since PostgreSQL 7).
enum : unsigned int {
    kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26,
    kFloat4 = 700, kFloat8 = 701, kDate = 1082, kTimestamp = 1114, kNumeric = 1700,
};

std::optional<qint64> wholeNumber(const char* text, int length)
{
    bool ok = false;
    const qint64 v = QByteArray::fromRawData(text, length).toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

QByteArray unhex(const char* text, int length)
{
    if (length >= 2 && text[0] == '\\' && text[1] == 'x')
        return QByteArray::fromHex(QByteArray(text + 2, length - 2));
    return QByteArray(text, length);
}

} // namespace

int pgComputedType(unsigned int oid)
{
    switch (oid) {
    case kBool: case kInt2: case kInt4: case kInt8: case kOid: return dbLong;
    case kFloat4: case kFloat8: case kNumeric: return dbDouble;
    case kDate: case kTimestamp: return dbDate;
    case kBytea: return 11;
    default: return dbText;
    }
}

std::optional<qint64> pgCurrencyUnits(const char* text, int length)
{
    int i = 0;
    bool negative = false;
    if (i < length && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    qint64 units = 0;
    int decimals = -1;
    bool digits = false;
    for (; i < length; ++i) {
        const char c = text[i];
        if (c == '.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        digits = true;
        if (decimals >= 4)
            continue; // numeric(19,4) has no more; a computed value is cut, not rounded, like the text
        if (units > (std::numeric_limits<qint64>::max() - 9) / 10)
            return std::nullopt;
        units = units * 10 + (c - '0');
        if (decimals >= 0)
            ++decimals;
    }
    if (!digits)
        return std::nullopt;
    for (int d = std::max(decimals, 0); d < 4; ++d) {
        if (units > std::numeric_limits<qint64>::max() / 10)
            return std::nullopt;
        units *= 10;
    }
    return negative ? -units : units;
}

QString pgUnitsText(qint64 units)
{
    const bool negative = units < 0;
    const quint64 magnitude = negative ? quint64(-(units + 1)) + 1 : quint64(units);
    return (negative ? QStringLiteral("-") : QString()) + QString::number(magnitude / 10000) + u'.'
           + QStringLiteral("%1").arg(magnitude % 10000, 4, 10, QLatin1Char('0'));
}

QVariant pgValue(const char* text, int length, int jetType, unsigned int oid)
{
    if (oid == kBool)
        return integerValue(text[0] == 't' ? -1 : 0, jetType);
    if (oid == kBytea)
        return QVariant(unhex(text, length));
    switch (jetType) {
    case dbBoolean: case dbByte: case dbInteger: case dbLong:
        if (const auto v = wholeNumber(text, length))
            return integerValue(*v, jetType);
        if (oid == kNumeric && jetType == dbLong && !decimalFitsDouble(text, length))
            return QVariant(QString::fromLatin1(text, length)); // a whole sum past 64 bits keeps its digits
        if (oid == kNumeric || oid == kFloat4 || oid == kFloat8)
            return realValue(QByteArray::fromRawData(text, length).toDouble(), jetType);
        break;
    case dbCurrency:
        if (const auto units = pgCurrencyUnits(text, length))
            return integerValue(*units, dbCurrency);
        break;
    case dbSingle: case dbDouble: {
        // an exact sum past what a double holds keeps its digits, as the book file's engine gives it
        if (oid == kNumeric && !decimalFitsDouble(text, length))
            return QVariant(QString::fromLatin1(text, length));
        bool ok = false;
        const double d = QByteArray::fromRawData(text, length).toDouble(&ok);
        if (ok)
            return realValue(d, jetType);
        break;
    }
    default: break;
    }
    return textValue(text, length, jetType);
}

std::optional<QByteArray> pgParameter(const QVariant& value, int jetType)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (jetType == dbDate)
        return storedDate(value).toString().toUtf8();
    if (const auto whole = boundInteger(value, jetType)) {
        if (jetType == dbCurrency)
            return pgUnitsText(*whole).toLatin1();
        return QByteArray::number(*whole);
    }
    switch (value.typeId()) {
    case QMetaType::Double: case QMetaType::Float: {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            throw JetError(vb::kOverflow, QStringLiteral("溢出。"));
        return QByteArray::number(d, 'g', 17);
    }
    case QMetaType::QDate:
        return (value.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00")).toUtf8();
    case QMetaType::QDateTime: return isoDateTime(value.toDateTime()).toUtf8();
    case QMetaType::QByteArray: return "\\x" + value.toByteArray().toHex();
    default: return value.toString().toUtf8();
    }
}

QByteArray pgSqlState(const pg_result* result)
{
    if (!result)
        return {};
    const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    return state ? QByteArray(state) : QByteArray();
}

const QString kConflictText = QStringLiteral("其他用户正在修改同样的数据，这一操作没有完成，请稍后再做一次。");

bool pgIsConflict(const QByteArray& state)
{
    return state == "40001" || state == "40P01" || state == "55P03";
}

namespace {

struct ServerFailure {
    int number;
    QString description;
};

QString errorField(const pg_result* result, int code)
{
    const char* v = result ? PQresultErrorField(result, code) : nullptr;
    return v ? QString::fromUtf8(v) : QString();
}

ServerFailure describeServerFailure(const QByteArray& state, const pg_result* result)
{
    if (pgIsConflict(state) || state == "25P02")
        return {3218, kConflictText};
    if (state == "23505")
        return {3022, QStringLiteral("由于数据会在索引、主关键字或关系中生成重复的值，因此对表所请求的更改没有成功。")};
    if (state == "23502")
        return {3314, QStringLiteral("字段不能包含 Null 值。")};
    if (state == "22001" || (state == "23514" && errorField(result, PG_DIAG_CONSTRAINT_NAME).contains(u"width")))
        return {kFieldTooSmall, fieldTooSmallText()};
    if (state.startsWith("23"))
        return {3317, QStringLiteral("一个或多个值被有效性规则所禁止。")};
    if (state == "42P01")
        return {3078, QStringLiteral("数据库引擎找不到输入表或查询。确定它是否存在，以及它的名称的拼写是否正确。")};
    if (state == "42703")
        return {3061, QStringLiteral("参数不足，期待是 1（字段不存在）。")};
    if (state == "42883")
        return {3085, QStringLiteral("表达式中函数未定义。")};
    if (state == "42P07" || state == "42710")
        return {3010, QStringLiteral("表或索引已存在。")};
    if (state == "42701")
        return {3191, QStringLiteral("不能多次定义字段。")};
    if (state == "22003")
        return {vb::kOverflow, QStringLiteral("溢出。")};
    if (state == "22P02" || state == "22007" || state == "22008" || state == "42804")
        return {3464, QStringLiteral("标准表达式中数据类型不匹配。")};
    if (state == "25006" || state == "42501")
        return {3027, QStringLiteral("不能更新。数据库或对象为只读。")};
    if (state.startsWith("42"))
        return {3075, QStringLiteral("查询表达式中语法错误。")};
    if (state.startsWith("08") || state.startsWith("57P"))
        return {3043, QStringLiteral("磁盘或网络错误。")};
    if (state == "53100")
        return {3035, QStringLiteral("磁盘已满或系统资源不足。")};
    return {3000, QStringLiteral("数据库引擎错误。")};
}

} // namespace

void raisePg(const pg_conn* conn, const pg_result* result, const QString& statement)
{
    const QString statementText = statement.isEmpty() ? QString() : statementDetail(statement);
    const QString primary = errorField(result, PG_DIAG_MESSAGE_PRIMARY);
    // Our own functions report a number and a Chinese text through the server.
    static const QRegularExpression own(QStringLiteral("^(vb|jet):(\\d+):(.*)$"), QRegularExpression::DotMatchesEverythingOption);
    if (const auto m = own.match(primary); m.hasMatch()) {
        const int number = m.captured(2).toInt();
        throw JetError(m.captured(1) == u"vb" && number == 13 ? 3464 : number, m.captured(3), kEngineSource, statementText);
    }
    QString words = result ? QString::fromUtf8(PQresultErrorMessage(result)).trimmed() : QString();
    if (words.isEmpty() && conn)
        words = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    const QByteArray state = pgSqlState(result);
    const ServerFailure failure = result && !state.isEmpty() ? describeServerFailure(state, result)
                                                             : ServerFailure{3043, QStringLiteral("磁盘或网络错误。")};
    // The server's English text is for the log: a bookkeeper reads only the Chinese message.
    throw JetError(failure.number, failure.description, kEngineSource,
                   statementText.isEmpty() ? words : words + u'\n' + statementText);
}

} // namespace jet
