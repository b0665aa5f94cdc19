// Mapping between the original's column types and PostgreSQL declarations.
#include "platform/jet/PgTypes.h"

#include "platform/jet/Jet.h"

namespace jet {

namespace {
constexpr int kPgLongBinary = 11; // dbLongBinary, which Jet.h does not name

QString extName(const char* name) { return QLatin1String(kPgExtSchema) + u'.' + QLatin1String(name); }
} // namespace

QString pgDeclForType(int type, int size, bool counter)
{
    if (counter)
        return extName("jet_counter");
    switch (type) {
    case dbText: return extName("jet_text") + QString::number(size > 0 && size <= 255 ? size : 255);
    case dbMemo: return extName("jet_memo");
    case dbBoolean: return extName("jet_bit");
    case dbByte: return QStringLiteral("smallint");
    case dbInteger: return QStringLiteral("integer");
    case dbLong: return QStringLiteral("bigint");
    case dbCurrency: return QStringLiteral("numeric(19,4)");
    case dbSingle: return QStringLiteral("real");
    case dbDouble: return QStringLiteral("double precision");
    case dbDate: return extName("jet_datetime");
    case kPgLongBinary: return QStringLiteral("bytea");
    default: break;
    }
    throw JetError(3259, QStringLiteral("无效的字段数据类型（%1）。").arg(type));
}

ColumnType pgTypeFromDecl(const QString& declared)
{
    QString name = declared.trimmed().toLower();
    const QString prefix = QLatin1String(kPgExtSchema) + u'.';
    if (name.startsWith(prefix))
        name.remove(0, prefix.size());
    name.remove(u'"');
    ColumnType t;
    if (name.startsWith(u"jet_text")) {
        bool ok = false;
        const int size = QStringView(name).mid(8).toInt(&ok);
        if (ok && size > 0) {
            t.type = dbText;
            t.size = size;
        }
    } else if (name == u"jet_memo") {
        t.type = dbMemo;
    } else if (name == u"jet_bit") {
        t.type = dbBoolean;
    } else if (name == u"jet_counter") {
        t.type = dbLong;
        t.counter = true;
    } else if (name == u"jet_datetime") {
        t.type = dbDate;
    } else if (name == u"smallint") {
        t.type = dbByte;
    } else if (name == u"integer") {
        t.type = dbInteger;
    } else if (name == u"bigint") {
        t.type = dbLong;
    } else if (name.startsWith(u"numeric")) {
        t.type = dbCurrency;
    } else if (name == u"real") {
        t.type = dbSingle;
    } else if (name == u"double precision") {
        t.type = dbDouble;
    } else if (name == u"bytea") {
        t.type = kPgLongBinary;
    }
    return t;
}

} // namespace jet
