// Mapping between the original's column types and SQLite declarations.
#include "platform/jet/JetTypes.h"

#include "platform/jet/Currency.h"
#include "platform/jet/Jet.h"
#include "platform/jet/SqlTranslator.h"

namespace jet {

namespace {
// The FieldType enum has no code for binary columns, so this one is kept local to let
// typeFromJetName and declForType agree on them in both directions.
constexpr int dbLongBinary = 11;
}

// Compares the whole name, ignoring case, so several synonyms share one code: both VARCHAR and
// STRING give dbText. The size matters only to the text names.
ColumnType typeFromJetName(const QString& rawName, int size)
{
    const QString name = rawName.toUpper();
    ColumnType t;
    if (name == u"TEXT" || name == u"CHAR" || name == u"VARCHAR" || name == u"NVARCHAR" || name == u"STRING"
        || name == u"CHARACTER" || name == u"NCHAR" || name == u"ALPHANUMERIC") {
        t.type = dbText;
        // A text without a usable size gets 255, so a bare TEXT and TEXT(255) read back the same.
        t.size = size > 0 ? size : 255;
    } else if (name == u"MEMO" || name == u"LONGTEXT" || name == u"NOTE" || name == u"LONGCHAR" || name == u"NTEXT") {
        t.type = dbMemo;
    } else if (name == u"BIT" || name == u"YESNO" || name == u"LOGICAL" || name == u"LOGICAL1" || name == u"BOOLEAN") {
        t.type = dbBoolean;
    } else if (name == u"BYTE" || name == u"TINYINT" || name == u"INTEGER1") {
        t.type = dbByte;
    } else if (name == u"SHORT" || name == u"SMALLINT" || name == u"INTEGER2") {
        t.type = dbInteger;
    } else if (name == u"LONG" || name == u"INT" || name == u"INTEGER" || name == u"INTEGER4") {
        t.type = dbLong;
    } else if (name == u"COUNTER" || name == u"AUTOINCREMENT" || name == u"IDENTITY") {
        t.type = dbLong;
        // A counter is a dbLong told apart only by this flag; declForType takes just the code and
        // writes plain LONG for it.
        t.counter = true;
    } else if (name == u"SINGLE" || name == u"REAL" || name == u"FLOAT4" || name == u"IEEESINGLE") {
        t.type = dbSingle;
    } else if (name == u"DOUBLE" || name == u"FLOAT" || name == u"FLOAT8" || name == u"NUMBER" || name == u"NUMERIC"
               || name == u"DECIMAL" || name == u"IEEEDOUBLE") {
        t.type = dbDouble;
    } else if (name == u"CURRENCY" || name == u"MONEY") {
        t.type = dbCurrency;
    } else if (name == u"DATETIME" || name == u"DATE" || name == u"TIME" || name == u"TIMESTAMP") {
        t.type = dbDate;
    } else if (name == u"LONGBINARY" || name == u"BINARY" || name == u"VARBINARY" || name == u"OLEOBJECT"
               || name == u"GENERAL" || name == u"BLOB" || name == u"IMAGE") {
        t.type = dbLongBinary;
    }
    // A name matched by no branch leaves the type at 0, which declForType refuses with 3259.
    return t;
}

// "NAME" or "NAME(size …)" after leading blanks, read by hand: the translator reads every column of a
// table on its first statement of it, and a regular expression costs more than the rest of that read.
ColumnType typeFromDecl(const QString& decl)
{
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r'; };
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const auto word = [&](QChar c) { return digit(c) || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; };
    const qsizetype n = decl.size();
    qsizetype i = 0;
    while (i < n && blank(decl[i]))
        ++i;
    const qsizetype nameStart = i;
    while (i < n && word(decl[i]))
        ++i;
    // No leading word, as in an empty declaration, means no declared type: the result keeps type
    // 0.
    if (i == nameStart)
        return {};
    const QString name = decl.mid(nameStart, i - nameStart);
    int size = 0;
    while (i < n && blank(decl[i]))
        ++i;
    if (i < n && decl[i] == u'(') {
        ++i;
        while (i < n && blank(decl[i]))
            ++i;
        const qsizetype digits = i;
        while (i < n && digit(decl[i]))
            ++i;
        // The size counts only if a closing parenthesis follows somewhere. "TEXT(50) COLLATE
        // NOCASE" gives 50; "DECIMAL(10,2)" gives 10, which typeFromJetName then ignores because
        // the name is not a text one.
        if (i > digits && decl.indexOf(u')', i) >= 0)
            size = QStringView(decl).mid(digits, i - digits).toInt();
    }
    return typeFromJetName(name, size);
}

QString declForType(int type, int size)
{
    switch (type) {
    case dbText:
        // Sizes outside 1 to 255 are declared as 255, so a Field with size 0 becomes TEXT(255).
        return QStringLiteral("TEXT(%1) COLLATE NOCASE").arg(size > 0 && size <= 255 ? size : 255);
    // typeFromDecl reads only the first word, MEMO, while the word TEXT gives the column SQLite's
    // text affinity. With MEMO alone the affinity would be numeric, and a stored '007' would turn
    // into 7.
    case dbMemo: return QStringLiteral("MEMO TEXT COLLATE NOCASE");
    case dbBoolean: return QStringLiteral("BIT");
    case dbByte: return QStringLiteral("BYTE");
    // Must not be declared INTEGER: typeFromJetName reads that name as dbLong, so the column would
    // come back with another type.
    case dbInteger: return QStringLiteral("SMALLINT");
    case dbLong: return QStringLiteral("LONG");
    case dbCurrency: return QStringLiteral("CURRENCY");
    case dbSingle: return QStringLiteral("SINGLE");
    case dbDouble: return QStringLiteral("DOUBLE");
    case dbDate: return QStringLiteral("DATETIME");
    case dbLongBinary: return QStringLiteral("LONGBINARY");
    default: break;
    }
    throw JetError(3259, QStringLiteral("无效的字段数据类型（%1）。").arg(type));
}

bool isTextType(int type) { return type == dbText || type == dbMemo; }

// The order of the tests decides the result: the empty text first, then the Boolean words and
// numbers, and quotes are stripped last. A quoted "007" therefore fails the number test and ends
// as the text '007', not as a number.
QString defaultSql(const Field& f, bool currencyInUnits)
{
    // "= empty" is a default of its own for a text column: rows added later hold '' rather than Null
    if (f.defaultValue.isValid() && f.defaultValue.toString().isEmpty() && isTextType(f.type))
        return QStringLiteral("''");
    // For a column that is not text, an empty default counts as none.
    if (!f.defaultValue.isValid() || f.defaultValue.toString().isEmpty())
        return {};
    QString v = f.defaultValue.toString().trimmed();
    // A default may be written as an expression with a leading equals sign: "= 5" becomes "5".
    if (v.startsWith(u'='))
        v = v.mid(1).trimmed();
    bool numeric = false;
    v.toDouble(&numeric);
    // True is stored as -1, the value fieldWhole reports for a Boolean.
    if (v.compare(u"true", Qt::CaseInsensitive) == 0 || v.compare(u"yes", Qt::CaseInsensitive) == 0)
        return QStringLiteral("-1");
    if (v.compare(u"false", Qt::CaseInsensitive) == 0 || v.compare(u"no", Qt::CaseInsensitive) == 0)
        return QStringLiteral("0");
    // Numbers go out unquoted as written; only a CURRENCY default is converted, and only for an
    // engine that stores units.
    if (numeric)
        return f.type == dbCurrency && currencyInUnits ? storedCurrencyDefault(v) : v;
    // The outer quotes go before quoteText adds its own; otherwise ="N/A" would keep its double
    // quotes inside the stored value.
    if ((v.startsWith(u'"') && v.endsWith(u'"')) || (v.startsWith(u'\'') && v.endsWith(u'\'')))
        v = v.mid(1, v.size() - 2);
    return sql::quoteText(v);
}

// Unlike declForType it never raises: a code without a case of its own, 0 included, is reported as
// LONGBINARY. The names are for messages and differ in places from the declarations, such as SHORT
// where the column is declared SMALLINT.
QString jetTypeName(int type)
{
    switch (type) {
    case dbText: return QStringLiteral("TEXT");
    case dbMemo: return QStringLiteral("MEMO");
    case dbBoolean: return QStringLiteral("BIT");
    case dbByte: return QStringLiteral("BYTE");
    case dbInteger: return QStringLiteral("SHORT");
    case dbLong: return QStringLiteral("LONG");
    case dbCurrency: return QStringLiteral("CURRENCY");
    case dbSingle: return QStringLiteral("SINGLE");
    case dbDouble: return QStringLiteral("DOUBLE");
    case dbDate: return QStringLiteral("DATETIME");
    default: return QStringLiteral("LONGBINARY");
    }
}

} // namespace jet
