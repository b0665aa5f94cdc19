// Recursive-descent translator of the original dialect into SQLite or PostgreSQL. Expressions are parsed
// with the original's operator precedence so that &, text +, Mod, \ and / keep their meaning; names are
// always emitted double-quoted (the connection refuses double-quoted text, so a misspelt name fails).
// PostgreSQL is typed where SQLite is not: there the translator converts operands to the type each
// operator or function of corvane_ext takes (jet_t: the runtime's text of a value, jet_n: its number),
// turns truth values into booleans where a condition is needed, and names tables and columns with
// their stored spelling, as quoted names there differ by case.
#include "platform/jet/SqlTranslator.h"

#include "platform/jet/Currency.h"
#include "platform/jet/Jet.h"
#include "platform/jet/JetTypes.h"
#include "platform/jet/PgTypes.h"

#include <QDate>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTime>
#include <functional>
#include <optional>

namespace jet::sql {

using namespace Qt::StringLiterals;

QString quoteName(const QString& name)
{
    QString out = name;
    out.replace(u'"', QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

QString quoteText(const QString& text)
{
    QString out = text;
    out.replace(u'\'', QStringLiteral("''"));
    // SQLite reads a statement's text only up to a NUL, so one inside a text is spliced in by char(0)
    if (out.contains(QChar(0)))
        return QStringLiteral("('") + out.replace(QChar(0), QStringLiteral("' || char(0) || '")) + QStringLiteral("')");
    return u'\'' + out + u'\'';
}

namespace {

// Whole digits of a part; -1 when it is empty or holds anything else.
int number(QStringView part)
{
    if (part.isEmpty() || part.size() > 4)
        return -1;
    int v = 0;
    for (const QChar c : part) {
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

void appendPadded(QString& out, int value, int width)
{
    char buf[8];
    for (int k = width - 1; k >= 0; --k) {
        buf[k] = char('0' + value % 10);
        value /= 10;
    }
    out += QLatin1String(buf, width);
}

} // namespace

QString dateLiteralToIso(const QString& raw)
{
    const QStringView s = QStringView(raw).trimmed();
    QStringView datePart = s, timePart;
    const int space = int(s.indexOf(u' '));
    if (space > 0) {
        datePart = s.left(space);
        timePart = s.mid(space + 1).trimmed();
    }
    int y = 1899, m = 12, d = 30;
    if (datePart.contains(u':')) {
        timePart = s;
    } else {
        const QChar sep = datePart.contains(u'-') ? u'-' : (datePart.contains(u'/') ? u'/' : u'.');
        const auto p = datePart.split(sep);
        if (p.size() != 3)
            return {};
        const int a = number(p[0]), b = number(p[1]), c = number(p[2]);
        if (a < 0 || b < 0 || c < 0)
            return {};
        if (p[0].size() >= 3) { y = a; m = b; d = c; }      // yyyy-m-d
        else if (sep == u'/') { m = a; d = b; y = c; }       // m/d/yyyy as the original reads it
        else { y = a; m = b; d = c; }
        if (y < 100)
            y += y < 30 ? 2000 : 1900;
        if (!QDate::isValid(y, m, d))
            return {};
    }
    int h = 0, mi = 0, se = 0;
    if (!timePart.isEmpty()) {
        QString t = timePart.toString().toUpper();
        bool pm = false, am = false;
        if (t.endsWith(u"PM")) { pm = true; t.chop(2); }
        else if (t.endsWith(u"AM")) { am = true; t.chop(2); }
        const auto p = QStringView(t).trimmed().split(u':');
        if (p.size() < 2 || p.size() > 3)
            return {};
        h = number(p[0]);
        mi = number(p[1]);
        se = p.size() == 3 ? number(p[2]) : 0;
        if (pm && h < 12) h += 12;
        if (am && h == 12) h = 0;
        if (!QTime::isValid(h, mi, se))
            return {};
    }
    QString out;
    out.reserve(19);
    appendPadded(out, y, 4);
    out += u'-';
    appendPadded(out, m, 2);
    out += u'-';
    appendPadded(out, d, 2);
    out += u' ';
    appendPadded(out, h, 2);
    out += u':';
    appendPadded(out, mi, 2);
    out += u':';
    appendPadded(out, se, 2);
    return out;
}

bool likePatternToSqlite(const QString& pattern, QString& out, bool& needsEscape)
{
    out.clear();
    needsEscape = false;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'*') {
            out += u'%';
        } else if (c == u'?') {
            out += u'_';
        } else if (c == u'#') {
            return false;
        } else if (c == u'[') {
            // [*] [?] [#] [[] are the original's escapes; real character classes need our matcher.
            if (i + 2 < pattern.size() && pattern[i + 2] == u']'
                && QStringView(u"*?#[-").contains(pattern[i + 1])) {
                const QChar lit = pattern[i + 1];
                if (lit == u'%' || lit == u'_' || lit == u'\\') { out += u'\\'; needsEscape = true; }
                out += lit;
                i += 2;
            } else {
                return false;
            }
        } else if (c == u'%' || c == u'_' || c == u'\\') {
            out += u'\\';
            out += c;
            needsEscape = true;
        } else {
            out += c;
        }
    }
    return true;
}

namespace {

bool charEqualNoCase(QChar a, QChar b) { return a == b || a.toLower() == b.toLower(); }

// Whether the one pattern element at p[pi] (?, #, a class [abc] [a-z] [!x], or a character) matches
// t; `next` is the element after it.
bool matchesOne(QChar t, const QString& p, int pi, int& next)
{
    const QChar c = p[pi];
    next = pi + 1;
    if (c == u'?')
        return true;
    if (c == u'#')
        return t.isDigit();
    if (c != u'[')
        return charEqualNoCase(c, t);
    const int close = p.indexOf(u']', pi + 2 <= p.size() ? pi + 2 : pi + 1);
    if (close < 0)
        return false;
    QString set = p.mid(pi + 1, close - pi - 1);
    bool negate = false;
    if (set.startsWith(u'!') && set.size() > 1) { negate = true; set.remove(0, 1); }
    bool hit = false;
    for (int k = 0; k < set.size(); ++k) {
        if (k + 2 < set.size() && set[k + 1] == u'-') {
            const QChar lo = set[k].toLower(), hi = set[k + 2].toLower(), tl = t.toLower();
            if (tl >= lo && tl <= hi) hit = true;
            k += 2;
        } else if (charEqualNoCase(set[k], t)) {
            hit = true;
        }
    }
    next = close + 1;
    return hit != negate;
}

} // namespace

// Backtracks only to the last *, so a pattern of many stars takes time in proportion to
// text × pattern rather than growing exponentially.
bool jetLike(const QString& text, const QString& p)
{
    int ti = 0, pi = 0, starPattern = -1, starText = 0;
    while (ti < text.size()) {
        int next = 0;
        if (pi < p.size() && p[pi] == u'*') {
            starPattern = ++pi;
            starText = ti;
        } else if (pi < p.size() && matchesOne(text[ti], p, pi, next)) {
            ++ti;
            pi = next;
        } else if (starPattern >= 0) {
            pi = starPattern;
            ti = ++starText;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == u'*')
        ++pi;
    return pi == p.size();
}

namespace {

// Whether the translation under way is for PostgreSQL: the expression helpers below write for it.
// translate() sets it for the length of one call.
thread_local bool tPostgres = false;

struct TargetScope {
    bool saved;
    explicit TargetScope(bool postgres) : saved(std::exchange(tPostgres, postgres)) {}
    ~TargetScope() { tPostgres = saved; }
};

// What an expression is known to give. Currency expressions give units of 1/10000 (INTEGER) so
// that sums and differences stay exact; everywhere a value is needed they become plain numbers.
enum class Kind { Unknown, Null, Text, Date, Whole, Number, Currency };

struct Expr {
    QString sql;
    bool isText = false;    // known to give text (for the meaning of +)
    bool column = false;    // a plain column reference
    bool aggregate = false; // contains an aggregate call
    bool truth = false;     // SQLite's 1/0 of a comparison or logical operator, -1/0 as a value
    Kind kind = Kind::Unknown;
    QString name;           // the column's name, for a plain column reference
    int width = 0;          // the declared TEXT(n) of a plain column reference, 0 when none
    // A call of Val: its own text (while sql is still that) and the value it reads, so that a Sum of it
    // adds what the value holds instead of Val's double.
    QString valCall, valRead;
};

// The value a Sum adds, when the expression is Val of it.
const QString* valReadBy(const Expr& e) { return !e.valCall.isEmpty() && e.sql == e.valCall ? &e.valRead : nullptr; }

bool isNumeric(Kind k) { return k == Kind::Whole || k == Kind::Number || k == Kind::Currency; }

// The expression as a value of the original: comparisons -1/0, currency as its number (on
// PostgreSQL a currency is its exact numeric already).
QString valueSql(const Expr& e)
{
    if (e.truth)
        return tPostgres ? QStringLiteral("(-((") + e.sql + QStringLiteral(")::integer))") : QStringLiteral("(-(") + e.sql + QStringLiteral("))");
    if (e.kind == Kind::Currency && !tPostgres)
        return QStringLiteral("jet_cur(") + e.sql + u')';
    return e.sql;
}

// Known to give text (a date is stored as text too).
bool textual(const Expr& e) { return e.isText || e.kind == Kind::Text || e.kind == Kind::Date; }

// PostgreSQL: the value as text, numbers written as CStr writes them.
QString textSql(const Expr& e)
{
    if (!tPostgres || textual(e) || e.kind == Kind::Null)
        return valueSql(e);
    return QStringLiteral("jet_t(") + valueSql(e) + u')';
}

// PostgreSQL: the value as a number, texts read as CDbl reads them.
QString numberSql(const Expr& e)
{
    if (!tPostgres || e.truth || e.kind == Kind::Whole || e.kind == Kind::Number || e.kind == Kind::Currency || e.kind == Kind::Null)
        return valueSql(e);
    return QStringLiteral("jet_n(") + valueSql(e) + u')';
}

// The expression in units of 1/10000, for currency arithmetic and CURRENCY columns; on PostgreSQL
// the exact numeric rounded to four decimals.
QString unitsSql(const Expr& e)
{
    if (e.kind == Kind::Currency || e.kind == Kind::Null)
        return e.sql;
    return QStringLiteral("jet_units(") + numberSql(e) + u')';
}

// A condition: SQLite takes any number, PostgreSQL a boolean.
QString conditionSql(const Expr& e)
{
    if (!tPostgres || e.truth)
        return e.sql;
    return QStringLiteral("(") + numberSql(e) + QStringLiteral(" <> 0)");
}

// A sort or group key: units order as their values do.
QString keySql(const Expr& e) { return e.kind == Kind::Currency ? e.sql : valueSql(e); }

// A sort key. On PostgreSQL a computed text sorts by code point as SQLite's BINARY does, whatever the
// database's own collation; a DISTINCT query keeps its keys as its items are written.
QString orderKeySql(const Expr& e, bool distinct)
{
    if (tPostgres && !distinct && textual(e) && !e.column && e.kind != Kind::Date && e.kind != Kind::Currency)
        return u'(' + valueSql(e) + QStringLiteral(") COLLATE \"C\"");
    return keySql(e);
}

// Currency with currency or a whole number stays exact; with anything else it is a double.
bool exactWithCurrency(const Expr& a, const Expr& b)
{
    const auto fits = [](Kind k) { return k == Kind::Currency || k == Kind::Whole || k == Kind::Null; };
    return (a.kind == Kind::Currency || b.kind == Kind::Currency) && fits(a.kind) && fits(b.kind);
}

Kind arithmeticKind(const Expr& a, const Expr& b)
{
    if (a.kind == Kind::Whole && b.kind == Kind::Whole)
        return Kind::Whole;
    if (isNumeric(a.kind) || isNumeric(b.kind))
        return Kind::Number;
    return Kind::Unknown;
}

// l becomes `sql`, an operator applied to l and r: no longer a plain column, nor known text.
void combine(Expr& l, const Expr& r, QString sql, Kind kind = Kind::Unknown)
{
    l.sql = std::move(sql);
    l.isText = l.column = l.truth = false;
    l.name.clear();
    l.kind = kind;
    l.aggregate = l.aggregate || r.aggregate;
}

// An operator the engine computes through one of its functions, fn(l, r), on the values (numbers on
// PostgreSQL, where every such function takes numbers).
void combineCall(Expr& l, const Expr& r, const QString& fn, Kind kind = Kind::Unknown)
{
    combine(l, r, fn + u'(' + numberSql(l) + QStringLiteral(", ") + numberSql(r) + u')', kind);
}

// A truth value of SQLite (1/0/Null) from l and r.
void combineTruth(Expr& l, const Expr& r, QString sql)
{
    combine(l, r, std::move(sql), Kind::Whole);
    l.truth = true;
}

Kind kindOfColumn(int type)
{
    switch (type) {
    case dbText: case dbMemo: return Kind::Text;
    case dbDate: return Kind::Date;
    case dbBoolean: case dbByte: case dbInteger: case dbLong: return Kind::Whole;
    case dbSingle: case dbDouble: return Kind::Number;
    case dbCurrency: return Kind::Currency;
    default: return Kind::Unknown;
    }
}

// A currency compared with a currency, a whole number or a text value (read as CDbl reads it) compares in
// units: exact, and a number written as a text still finds its row as the column's affinity made it.
bool comparesInUnits(const Expr& a, const Expr& b)
{
    const auto fits = [](const Expr& e) {
        return e.kind == Kind::Currency || e.kind == Kind::Whole || e.kind == Kind::Null || (e.kind == Kind::Text && !e.column);
    };
    return (a.kind == Kind::Currency || b.kind == Kind::Currency) && fits(a) && fits(b);
}

// Texts compare without case, as the original compared them, unless a side is a number or a date.
bool comparesText(const Expr& a, const Expr& b)
{
    const auto plain = [](Kind k) { return isNumeric(k) || k == Kind::Date; };
    return !plain(a.kind) && !plain(b.kind);
}

QString noCase(const QString& sql) { return u'(' + sql + QStringLiteral(") COLLATE NOCASE"); }

// PostgreSQL: one side of a text comparison, without case as the columns' citext compares. A text
// column is citext already and keeps its index.
QString noCaseSide(const Expr& e)
{
    if (e.column && e.kind == Kind::Text)
        return e.sql;
    return QStringLiteral("(") + textSql(e) + QStringLiteral(")::corvane_ext.jet_memo");
}

// PostgreSQL compares values of one type only. a and b are the two sides as SQL; they become: texts
// compared without case as citext, a number against a text as a text (SQLite's text column makes the
// number a text), a text against a number as a number, dates as their stored texts.
void pgCompared(const Expr& l, const Expr& r, QString& a, QString& b)
{
    if (l.kind == Kind::Null || r.kind == Kind::Null)
        return;
    if (l.kind == Kind::Date || r.kind == Kind::Date) {
        a = textSql(l);
        b = textSql(r);
        return;
    }
    const bool lText = textual(l), rText = textual(r);
    const bool lNumber = isNumeric(l.kind) || l.truth, rNumber = isNumeric(r.kind) || r.truth;
    const auto literal = [](const Expr& e) { return e.sql.startsWith(u'$') || e.sql.startsWith(u'\''); };
    if (lNumber && rText && !r.column) {
        if (!literal(r))
            b = numberSql(r);
        return;
    }
    if (rNumber && lText && !l.column) {
        if (!literal(l))
            a = numberSql(l);
        return;
    }
    if ((lText || rText) && !(lNumber && rNumber)) {
        a = noCaseSide(l);
        b = noCaseSide(r);
    }
}

// Deeper nesting of expressions, NOT, signs and subqueries than this is refused as a syntax error:
// the translator and SQLite's parser both recurse, and a crafted text must not exhaust the stack.
constexpr int kMaxDepth = 100;

struct Source {
    QString sql;   // as emitted in a FROM clause, alias included
    QString table; // base name, empty for a subquery
    QString alias; // alias or the table name
    QString nameSql; // the quoted (schema-qualified) table name
    bool external = false;
};

struct FromInfo {
    QString sql;
    std::vector<Source> sources;
    QStringList onConditions;
    bool outerJoin = false;
    bool joined = false;
};

const QSet<QString>& clauseWords()
{
    static const QSet<QString> words = {
        u"SELECT"_s, u"FROM"_s, u"WHERE"_s, u"GROUP"_s, u"ORDER"_s, u"BY"_s, u"HAVING"_s, u"AS"_s,
        u"ON"_s, u"INNER"_s, u"LEFT"_s, u"RIGHT"_s, u"OUTER"_s, u"JOIN"_s, u"UNION"_s, u"INTO"_s,
        u"VALUES"_s, u"SET"_s, u"AND"_s, u"OR"_s, u"XOR"_s, u"EQV"_s, u"IMP"_s, u"IS"_s, u"IN"_s,
        u"LIKE"_s, u"BETWEEN"_s, u"ASC"_s, u"DESC"_s, u"DISTINCT"_s, u"DISTINCTROW"_s, u"TOP"_s,
        u"PIVOT"_s, u"TRANSFORM"_s, u"MOD"_s, u"WITH"_s, u"ALL"_s, u"FULL"_s, u"CROSS"_s,
    };
    return words;
}

const QSet<QString>& aggregateNames()
{
    static const QSet<QString> names = {u"SUM"_s, u"COUNT"_s, u"AVG"_s, u"MIN"_s, u"MAX"_s, u"FIRST"_s,
                                        u"LAST"_s, u"STDEV"_s, u"STDEVP"_s, u"VAR"_s, u"VARP"_s};
    return names;
}

// Functions of the runtime registered as jet_<name>; the bool says whether the result is text.
const QHash<QString, bool>& runtimeFunctions()
{
    static const QHash<QString, bool> f = {
        {u"VAL"_s, false}, {u"FORMAT"_s, true}, {u"LEFT"_s, true}, {u"RIGHT"_s, true}, {u"MID"_s, true},
        {u"LEN"_s, false}, {u"TRIM"_s, true}, {u"LTRIM"_s, true}, {u"RTRIM"_s, true}, {u"UCASE"_s, true},
        {u"LCASE"_s, true}, {u"INSTR"_s, false}, {u"INSTRREV"_s, false}, {u"CSTR"_s, true},
        {u"CDBL"_s, false}, {u"CCUR"_s, false}, {u"CINT"_s, false}, {u"CLNG"_s, false}, {u"CSNG"_s, false},
        {u"CBOOL"_s, false}, {u"CDATE"_s, false}, {u"INT"_s, false}, {u"FIX"_s, false}, {u"ABS"_s, false},
        {u"SGN"_s, false}, {u"ROUND"_s, false}, {u"YEAR"_s, false}, {u"MONTH"_s, false}, {u"DAY"_s, false},
        {u"HOUR"_s, false}, {u"MINUTE"_s, false}, {u"SECOND"_s, false}, {u"WEEKDAY"_s, false},
        {u"DATESERIAL"_s, false}, {u"DATEDIFF"_s, false}, {u"DATEADD"_s, false}, {u"DATEPART"_s, false},
        {u"DATEVALUE"_s, false}, {u"DATE"_s, false}, {u"NOW"_s, false}, {u"TIME"_s, false},
        {u"STR"_s, true}, {u"SPACE"_s, true}, {u"REPLACE"_s, true}, {u"STRCOMP"_s, false},
        {u"ISNUMERIC"_s, false}, {u"ISDATE"_s, false}, {u"ASC"_s, false}, {u"CHR"_s, true},
        {u"LENB"_s, false}, {u"STRING"_s, true},
    };
    return f;
}

class Translator {
public:
    Translator(const QString& statement, const TokenList& list, TranslationContext& ctx, bool inlineAll)
        : stmt_(statement), t_(list.tokens), ctx_(ctx), inlineAll_(inlineAll), pg_(ctx.target() == sql::Target::Postgres) {}

    Plan run();

private:
    const QString& stmt_;
    const std::vector<Token>& t_;
    TranslationContext& ctx_;
    bool inlineAll_;
    const bool pg_;
    // Of the last SELECT translated: its number of columns (0 when a * of a subquery hides it) and
    // whether it ends in ORDER BY or a row limit.
    int lastItemCount_ = 0;
    bool lastOrdered_ = false;
    int i_ = 0;
    int inlineDepth_ = 0;
    int exprCounter_ = 1000;
    int derivedCounter_ = 1; // names of subqueries in FROM written without an alias
    int depth_ = 0;
    Plan plan_;
    // The tables and views the statement names, with their columns' types, and what names them.
    struct ScopeTable {
        QString name;
        std::vector<std::pair<QString, int>> columns;
    };
    std::vector<ScopeTable> scope_;
    QHash<QString, int> scopeNames_; // lower-case table name or alias -> scope_ index
    // PostgreSQL: stored spellings asked once a statement (a table still to be made is asked of the
    // server, and CREATE TABLE names its table for every column).
    QHash<QString, QString> storedNames_; // by the name as written
    QString storedName(const QString& table)
    {
        if (const auto it = storedNames_.constFind(table); it != storedNames_.constEnd())
            return it.value();
        return storedNames_.insert(table, ctx_.storedName(table)).value();
    }
    // Field types and text widths of the target columns, by position, for the select list of INSERT … SELECT.
    struct ItemTarget {
        int type = 0;
        int width = 0;
    };
    const std::vector<ItemTarget>* itemTargets_ = nullptr;
    QSet<QString>* itemTables_ = nullptr; // collects the tables of column references (select list)

    struct Depth {
        Translator& t;
        explicit Depth(Translator& tr) : t(tr)
        {
            if (++t.depth_ > kMaxDepth)
                t.syntax(QStringLiteral("表达式嵌套太深"));
        }
        ~Depth() { --t.depth_; }
    };
    void scanScope();
    // The column that keeps table order and identifies a row.
    QString rowid() const { return pg_ ? QStringLiteral("jet_rowid") : QStringLiteral("rowid"); }
    // A statement's own "rowid" that names no stored column is the row number SQLite keeps for every
    // table; on PostgreSQL that is the hidden first column.
    static bool hiddenRowid(const QString& column) { return column.compare(u"rowid", Qt::CaseInsensitive) == 0; }
    // A table or view as stored (PostgreSQL tells quoted names apart by case).
    QString tableSql(const QString& table) { return pg_ ? schemaPrefix(table) + quoteName(storedName(table)) : quoteName(table); }
    QString schemaPrefix(const QString& table)
    {
        const QString schema = ctx_.tableSchemaSql(table);
        return schema.isEmpty() ? schema : schema + u'.';
    }
    // A table alias or qualifier: on PostgreSQL every source is given its alias in lower case, so that
    // a qualifier written in any case finds it.
    QString aliasSql(const QString& alias) const { return quoteName(pg_ ? alias.toLower() : alias); }
    // A column as stored in the statement's tables; as written when it is none of theirs.
    QString columnSql(const QString& qualifier, const QString& column) const;
    int columnType(const QString& qualifier, const QString& column) const;
    int targetType(const QString& table, const QString& column) const { return columnType(table, column); }
    int columnWidth(const QString& qualifier, const QString& column) const;
    bool unionAhead() const;
    // A value written into a column of the table: Booleans as -1/0, CURRENCY as units, texts checked
    // against the column's width.
    QString assignSql(const QString& table, const QString& column, const Expr& value);
    QString fitted(const QString& sql, const Expr& value, int width);
    // A value written into a DATETIME column, in the one form the column keeps (a column copied too:
    // an older book's may hold another form).
    QString dateSql(const Expr& value);
    // PostgreSQL: a value written into a column of the field type, converted as SQLite's affinity would.
    QString assignedSql(int type, const Expr& value);
    std::optional<CopyValue> copyValueOf(int type, const Expr& value) const;
    // PostgreSQL: * and t.* stand for the stored columns, never the hidden row number; they are
    // written once the FROM clause is known.
    static QString starMarker(const QString& qualifier) { return QChar(1) + qualifier; }
    int expandStars(QStringList& items, const FromInfo& from); // the number of columns, 0 when unknown

    // ---- token helpers
    const Token& peek(int k = 0) const
    {
        const size_t at = size_t(i_ + k);
        return at < t_.size() ? t_[at] : t_.back();
    }
    const Token& take() { const Token& t = peek(); if (t.kind != TokenKind::End) ++i_; return t; }
    bool atWord(const char* w, int k = 0) const { return peek(k).isWord(w); }
    bool atOp(const char* op, int k = 0) const { return peek(k).isOp(op); }
    bool acceptWord(const char* w) { if (atWord(w)) { ++i_; return true; } return false; }
    bool acceptOp(const char* op) { if (atOp(op)) { ++i_; return true; } return false; }
    void expectWord(const char* w) { if (!acceptWord(w)) syntax(QStringLiteral("缺少 %1").arg(QLatin1String(w))); }
    void expectOp(const char* op) { if (!acceptOp(op)) syntax(QStringLiteral("缺少 %1").arg(QLatin1String(op))); }
    bool isClauseWord(const Token& t) const { return t.kind == TokenKind::Word && clauseWords().contains(t.str().toUpper()); }

    [[noreturn]] void syntax(const QString& what) const
    {
        const Token& t = peek();
        const QString near = t.kind == TokenKind::End ? QStringLiteral("语句末尾") : stmt_.mid(t.pos, 30);
        throw JetError(3075, QStringLiteral("查询表达式中语法错误（%1，位于“%2”）。").arg(what, near), kEngineSource,
                       statementDetail(stmt_));
    }
    [[noreturn]] void unsupported(const QString& what) const
    {
        throw JetError(3075, QStringLiteral("不支持的 SQL 语法（%1）。").arg(what), kEngineSource, statementDetail(stmt_));
    }

    bool inlining() const { return inlineAll_ || inlineDepth_ > 0; }
    struct Inline {
        Translator& t;
        explicit Inline(Translator& tr) : t(tr) { ++t.inlineDepth_; }
        ~Inline() { --t.inlineDepth_; }
    };

    QString literal(const Token& t);
    QString name(const Token& t) { return quoteName(t.str()); }
    QString takeName()
    {
        const Token& t = peek();
        if (!t.isName() || (t.kind == TokenKind::Word && isClauseWord(t)))
            syntax(QStringLiteral("缺少名称"));
        ++i_;
        return t.str();
    }

    // ---- statements
    QString selectStatement(bool topLevel);
    QString selectCore(bool topLevel, bool& plain);
    FromInfo fromClause();
    QString joinExpr(FromInfo& info);
    QString tablePrimary(FromInfo& info);
    QString optionalAlias();
    void insertStatement();
    void updateStatement();
    void deleteStatement();
    void transformStatement();
    void exactTransformSum(const Expr& argument);
    void createStatement();
    void alterStatement();
    void dropStatement();
    QString columnDefinition(const QString& table, bool forAlter, QStringList& extra, bool& hasPrimaryKey);
    QString pgColumnDefinition(const QString& table, const QString& column, const ColumnType& type, bool forAlter, bool notNull,
                               bool primaryKey, bool unique, const QString& defaultSql, QStringList& extra, bool hasPrimaryKey);
    QString indexName(const QString& table, const QString& index)
    {
        return quoteName((pg_ ? storedName(table) : table) + u'_' + index);
    }
    QString createIndexSql(const QString& table, const QString& index, bool unique, const QString& columns)
    {
        return QStringLiteral("CREATE ") + (unique ? QStringLiteral("UNIQUE ") : QString()) + QStringLiteral("INDEX ")
               + indexName(table, index) + QStringLiteral(" ON ") + tableSql(table) + u' ' + columns;
    }
    // CREATE, ALTER and DROP: a schema change, its first word taken
    void beginSchema()
    {
        plan_.kind = PlanKind::Schema;
        plan_.writesSchema = true;
        take();
    }
    QString columnList(const QString& table, QStringList* names = nullptr);
    QString columnOf(const QString& table, const QString& column);

    // ---- expressions
    Expr expr()
    {
        Depth guard(*this);
        return orExpr();
    }
    QString valueExpr() { return valueSql(expr()); }
    QString condExpr() { return conditionSql(expr()); }
    Expr orExpr();
    Expr andExpr();
    Expr notExpr();
    Expr comparison();
    Expr concatExpr();
    Expr addExpr();
    Expr callChain(Expr (Translator::*operand)(), bool (Translator::*accept)(const char*), const char* op, const QString& fn,
                   Kind kind);
    Expr modExpr();
    Expr intDivExpr();
    Expr mulExpr();
    Expr unaryExpr();
    Expr powExpr();
    Expr primary();
    Expr functionCall(const QString& fname);
    Expr aggregateCall(const QString& fname, const Expr& argument, bool distinct);
    Expr pgAggregateCall(const QString& fname, const Expr& argument, bool distinct);
    Expr unified(const Expr& a, const Expr& b, const std::function<QString(const QString&, const QString&)>& build);
    QString owningTable(const QString& qualifier, const QString& column) const;
    QString likeRight(const QString& left, bool negate);
    QString exprList();
    QString keyList(QString* groupOrder = nullptr);
    QString orderByClause(bool distinct = false);
    QString distinctRowGroups(const FromInfo& from, const QSet<QString>& itemTables) const;
    QString oneRowPerShownRecord(const FromInfo& from, const QSet<QString>& itemTables, const QString& where) const;
};

// Names that follow FROM, JOIN, UPDATE, INTO or a comma and are tables or views of the database,
// with the alias after them. Column references resolve against these by name. The opening
// parentheses of nested joins ("FROM ((a INNER JOIN b ...") stand between the word and the name.
void Translator::scanScope()
{
    // Only a comma of a table list (FROM a, b; UPDATE a, b) comes before a table: one of a select
    // list, a function's arguments or SET names a column, which may share a table's name ("SELECT dh,
    // gys FROM doc" with a table gys).
    std::vector<bool> listComma(t_.size(), false);
    std::vector<bool> inList{false}; // by depth of parentheses
    for (size_t k = 0; k < t_.size(); ++k) {
        const Token& t = t_[k];
        if (t.isOp("(")) {
            const bool grouping = k > 0 && inList.back() && !t_[k + 1 < t_.size() ? k + 1 : k].isWord("SELECT")
                                  && (t_[k - 1].isWord("FROM") || t_[k - 1].isWord("JOIN") || t_[k - 1].isOp(",")
                                      || t_[k - 1].isOp("("));
            inList.push_back(grouping);
        } else if (t.isOp(")")) {
            if (inList.size() > 1)
                inList.pop_back();
        } else if (t.isWord("FROM") || t.isWord("UPDATE")) {
            inList.back() = true;
        } else if (t.isWord("SELECT") || t.isWord("WHERE") || t.isWord("GROUP") || t.isWord("ORDER") || t.isWord("HAVING")
                   || t.isWord("UNION") || t.isWord("SET") || t.isWord("PIVOT") || t.isWord("VALUES")) {
            inList.back() = false;
        } else if (t.isOp(",")) {
            listComma[k] = inList.back();
        }
    }
    for (size_t k = 1; k < t_.size(); ++k) {
        const Token& t = t_[k];
        size_t b = k - 1;
        while (b > 0 && t_[b].isOp("("))
            --b;
        const Token& before = t_[b];
        if (!t.isName() || !(before.isWord("FROM") || before.isWord("JOIN") || before.isWord("UPDATE")
                             || before.isWord("INTO") || (before.isOp(",") && listComma[b])))
            continue;
        if (t.kind == TokenKind::Word && isClauseWord(t))
            continue;
        auto columns = ctx_.columnTypes(t.str());
        if (columns.empty())
            continue;
        const int index = int(scope_.size());
        scope_.push_back({t.str(), std::move(columns)});
        scopeNames_.insert(t.str().toLower(), index);
        size_t a = k + 1;
        if (a < t_.size() && t_[a].isWord("AS"))
            ++a;
        if (a + 1 < t_.size() && t_[a].isName() && !(t_[a].kind == TokenKind::Word && isClauseWord(t_[a]))
            && !t_[a + 1].isOp("(") && !t_[a + 1].isOp(".") && !t_[a + 1].isOp("!"))
            scopeNames_.insert(t_[a].str().toLower(), index);
    }
}

// The field type of a column the statement names; 0 when unknown (computed, or of a subquery).
int Translator::columnType(const QString& qualifier, const QString& column) const
{
    const auto typeIn = [&](const ScopeTable& table) {
        for (const auto& [name, type] : table.columns)
            if (name.compare(column, Qt::CaseInsensitive) == 0)
                return type;
        return -1;
    };
    if (!qualifier.isEmpty()) {
        const auto it = scopeNames_.constFind(qualifier.toLower());
        return it == scopeNames_.constEnd() ? 0 : std::max(0, typeIn(scope_[size_t(it.value())]));
    }
    for (const ScopeTable& table : scope_)
        if (const int type = typeIn(table); type >= 0)
            return type;
    return 0;
}

// The declared width of a text column the statement names; 0 when unknown or not a sized text.
int Translator::columnWidth(const QString& qualifier, const QString& column) const
{
    const auto has = [&](const ScopeTable& table) {
        for (const auto& c : table.columns)
            if (c.first.compare(column, Qt::CaseInsensitive) == 0)
                return c.second == dbText;
        return false;
    };
    if (!qualifier.isEmpty()) {
        const auto it = scopeNames_.constFind(qualifier.toLower());
        if (it == scopeNames_.constEnd() || !has(scope_[size_t(it.value())]))
            return 0;
        return ctx_.textWidth(scope_[size_t(it.value())].name, column);
    }
    for (const ScopeTable& table : scope_)
        for (const auto& c : table.columns)
            if (c.first.compare(column, Qt::CaseInsensitive) == 0)
                return c.second == dbText ? ctx_.textWidth(table.name, column) : 0;
    return 0;
}

QString Translator::columnSql(const QString& qualifier, const QString& column) const
{
    if (!pg_)
        return quoteName(column);
    const auto storedIn = [&](const ScopeTable& table) -> QString {
        for (const auto& c : table.columns)
            if (c.first.compare(column, Qt::CaseInsensitive) == 0)
                return c.first;
        return {};
    };
    if (!qualifier.isEmpty()) {
        const auto it = scopeNames_.constFind(qualifier.toLower());
        if (it != scopeNames_.constEnd())
            if (const QString stored = storedIn(scope_[size_t(it.value())]); !stored.isEmpty())
                return quoteName(stored);
        return hiddenRowid(column) ? rowid() : quoteName(column);
    }
    for (const ScopeTable& table : scope_)
        if (const QString stored = storedIn(table); !stored.isEmpty())
            return quoteName(stored);
    return hiddenRowid(column) ? rowid() : quoteName(column);
}

// The lower-case name or alias of the table a column reference reads.
QString Translator::owningTable(const QString& qualifier, const QString& column) const
{
    if (!qualifier.isEmpty())
        return qualifier.toLower();
    for (const ScopeTable& table : scope_)
        for (const auto& c : table.columns)
            if (c.first.compare(column, Qt::CaseInsensitive) == 0)
                return table.name.toLower();
    return {};
}

// Whether a UNION follows at this level of parentheses.
bool Translator::unionAhead() const
{
    int depth = 0;
    for (size_t k = size_t(i_); k < t_.size(); ++k) {
        if (t_[k].isOp("("))
            ++depth;
        else if (t_[k].isOp(")") && --depth < 0)
            return false;
        else if (depth == 0 && t_[k].isWord("UNION"))
            return true;
    }
    return false;
}

namespace {

// A bound value written into a Boolean or a DATETIME column. The server's functions that convert any
// form cost a call each (a save of 200 voucher lines spent most of its time in them), so the forms the
// data layer binds, -1/0 and a plain date or the stored form of a date whose day every month has, are
// read inline with the result the function gives them; anything else still goes through the function.
QString boundBooleanSql(const QString& marker)
{
    const QString v = marker + QStringLiteral("::text");
    return QStringLiteral("CASE %1 WHEN '-1' THEN (-1)::smallint WHEN '0' THEN 0::smallint ELSE jet_bool(%1) END").arg(v);
}

QString boundDateSql(const QString& marker)
{
    const QString v = marker + QStringLiteral("::text");
    return QStringLiteral("CASE WHEN %1 ~ '^[1-9][0-9]{3}-(0[1-9]|1[0-2])-(0[1-9]|1[0-9]|2[0-8]) ([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]$' "
                          "THEN %1 "
                          "WHEN %1 ~ '^[1-9][0-9]{3}-(0?[1-9]|1[0-2])-(0?[1-9]|1[0-9]|2[0-8])$' "
                          "THEN split_part(%1, '-', 1) || '-' || lpad(split_part(%1, '-', 2), 2, '0') || '-' "
                          "|| lpad(split_part(%1, '-', 3), 2, '0') || ' 00:00:00' "
                          "ELSE jet_date(%1) END")
        .arg(v);
}

} // namespace

// Boolean columns hold -1/0 whatever non-zero value a statement writes (a check box's 1).
QString Translator::assignSql(const QString& table, const QString& column, const Expr& value)
{
    if (table.isEmpty())
        return valueSql(value);
    if (pg_)
        return assignedSql(targetType(table, column), value);
    switch (targetType(table, column)) {
    case dbBoolean: return QStringLiteral("jet_bool(") + valueSql(value) + u')';
    case dbCurrency: return unitsSql(value);
    case dbDate: return dateSql(value);
    case dbText: return fitted(valueSql(value), value, ctx_.textWidth(table, column));
    default: return valueSql(value);
    }
}

QString Translator::assignedSql(int type, const Expr& value)
{
    // A bound value written into a column is read as the column's type (a prepared statement binds
    // values of any kind where its text had a literal).
    static const QRegularExpression boundValue(QStringLiteral("^\\$[0-9]+(::[a-z0-9]+)?$"));
    if (boundValue.match(value.sql).hasMatch()) {
        const QString marker = value.sql.section(u':', 0, 0);
        switch (type) {
        case dbBoolean: return boundBooleanSql(marker);
        case dbCurrency: return QStringLiteral("jet_units(") + marker + QStringLiteral("::numeric)");
        case dbDate: return boundDateSql(marker);
        case dbText: case dbMemo: case dbByte: case dbInteger: case dbLong: case dbSingle: case dbDouble: return marker;
        default: break;
        }
    }
    switch (type) {
    case dbBoolean: return QStringLiteral("jet_bool(") + valueSql(value) + u')';
    case dbCurrency: return unitsSql(value);
    case dbDate: return dateSql(value);
    case dbText: case dbMemo: return textSql(value);
    case dbByte: case dbInteger: case dbLong: case dbSingle: case dbDouble:
        return value.kind == Kind::Text && !value.column ? valueSql(value) : numberSql(value);
    default: return valueSql(value);
    }
}

// The value as COPY data can give it: the bound literals assignedSql writes unchanged or reads inline,
// and Null; nullopt for anything the server has to compute.
std::optional<CopyValue> Translator::copyValueOf(int type, const Expr& value) const
{
    if (value.kind == Kind::Null && value.sql == u"NULL")
        return CopyValue{CopyValue::Form::Null, -1};
    static const QRegularExpression boundValue(QStringLiteral("^\\$([0-9]+)(::[a-z0-9]+)?$"));
    const auto m = boundValue.match(value.sql);
    if (!m.hasMatch())
        return std::nullopt;
    const int literal = m.captured(1).toInt() - 1;
    switch (type) {
    case dbBoolean: return CopyValue{CopyValue::Form::Boolean, literal};
    case dbDate: return CopyValue{CopyValue::Form::Date, literal};
    case dbText: case dbMemo: case dbByte: case dbInteger: case dbLong: case dbSingle: case dbDouble:
        return CopyValue{CopyValue::Form::Plain, literal};
    default: return std::nullopt;
    }
}

int Translator::expandStars(QStringList& items, const FromInfo& from)
{
    int count = 0;
    bool known = true;
    for (int k = 0; k < items.size(); ++k) {
        if (!items[k].startsWith(QChar(1))) {
            ++count;
            continue;
        }
        const QString qualifier = items[k].mid(1);
        QStringList columns;
        for (const Source& source : from.sources) {
            if (!qualifier.isEmpty() && source.alias.compare(qualifier, Qt::CaseInsensitive) != 0)
                continue;
            const auto stored = source.table.isEmpty() || source.external ? decltype(ctx_.columnTypes(QString())){}
                                                                          : ctx_.columnTypes(source.table);
            if (stored.empty()) {
                columns << (source.alias.isEmpty() ? QStringLiteral("*") : aliasSql(source.alias) + QStringLiteral(".*"));
                known = false;
                continue;
            }
            count += int(stored.size());
            for (const auto& column : stored)
                columns << aliasSql(source.alias) + u'.' + quoteName(column.first);
        }
        if (columns.isEmpty()) {
            columns << aliasSql(qualifier) + QStringLiteral(".*");
            known = false;
        }
        items[k] = columns.join(QStringLiteral(", "));
    }
    return known ? count : 0;
}

QString Translator::dateSql(const Expr& value)
{
    if (value.kind == Kind::Null)
        return valueSql(value);
    return QStringLiteral("jet_date(") + textSql(value) + u')';
}

// A text longer than its TEXT(n) column raises 3163, as the original engine did. A bound literal is
// measured when it is bound; a column no wider than the target needs no check; anything else is
// measured row by row.
QString Translator::fitted(const QString& sql, const Expr& value, int width)
{
    if (pg_) // the column's domain checks the width
        return sql;
    if (width <= 0 || value.kind == Kind::Null || (value.column && value.width > 0 && value.width <= width))
        return sql;
    if (sql.startsWith(u'?')) {
        bool whole = false;
        const int parameter = QStringView(sql).mid(1).toInt(&whole);
        if (whole) {
            plan_.literalWidths.emplace_back(parameter - 1, width);
            return sql;
        }
    }
    return QStringLiteral("jet_fit(") + sql + QStringLiteral(", ") + QString::number(width) + u')';
}

QString Translator::literal(const Token& t)
{
    if (!inlining()) {
        plan_.boundLiterals.push_back(t.literal);
        if (!pg_)
            return u'?' + QString::number(t.literal + 1);
        // bound as untyped text: numbers say their type, texts and dates take their context's
        const QString marker = u'$' + QString::number(t.literal + 1);
        if (t.kind != TokenKind::Number)
            return marker;
        return marker + (t.isWholeNumber() ? QStringLiteral("::bigint") : QStringLiteral("::float8"));
    }
    switch (t.kind) {
    case TokenKind::String: return quoteText(t.str());
    case TokenKind::Number:
        return pg_ && !t.isWholeNumber() ? u'(' + t.str() + QStringLiteral("::float8)") : t.str();
    case TokenKind::Date: {
        const QString iso = dateLiteralToIso(t.str());
        if (iso.isEmpty())
            syntax(QStringLiteral("日期 #%1# 无效").arg(t.str()));
        return quoteText(iso);
    }
    default: return {};
    }
}

Plan Translator::run()
{
    scanScope();
    const Token& first = peek();
    if (first.isWord("SELECT") || first.isOp("(")) {
        plan_.kind = PlanKind::Query;
        plan_.sql = selectStatement(true);
        if (!plan_.table.isEmpty() && plan_.kind == PlanKind::SelectInto)
            plan_.writesSchema = true;
    } else if (first.isWord("INSERT")) {
        plan_.kind = PlanKind::Statement;
        insertStatement();
    } else if (first.isWord("UPDATE")) {
        plan_.kind = PlanKind::Statement;
        updateStatement();
    } else if (first.isWord("DELETE")) {
        plan_.kind = PlanKind::Statement;
        deleteStatement();
    } else if (first.isWord("TRANSFORM")) {
        plan_.kind = PlanKind::Transform;
        transformStatement();
    } else if (first.isWord("CREATE")) {
        createStatement();
    } else if (first.isWord("ALTER")) {
        alterStatement();
    } else if (first.isWord("DROP")) {
        dropStatement();
    } else {
        throw JetError(3129, QStringLiteral("无效的 SQL 语句；期待 'DELETE'、'INSERT'、'PROCEDURE'、'SELECT' 或 'UPDATE'。"),
                       kEngineSource, statementDetail(stmt_));
    }
    acceptOp(";");
    if (peek().kind != TokenKind::End)
        throw JetError(3142, QStringLiteral("在 SQL 语句结束之后找到字符。"), kEngineSource, statementDetail(stmt_));
    return plan_;
}

// ---------------------------------------------------------------- SELECT

QString Translator::selectStatement(bool topLevel)
{
    Depth guard(*this);
    const std::vector<ItemTarget>* targets = std::exchange(itemTargets_, nullptr);
    bool plain = true;
    itemTargets_ = targets;
    QString sql = selectCore(topLevel && !unionAhead(), plain);
    bool unioned = false, distinctUnion = false;
    const int columns = lastItemCount_;
    while (atWord("UNION")) {
        take();
        unioned = true;
        sql += QStringLiteral(" UNION ");
        distinctUnion = !acceptWord("ALL");
        if (!distinctUnion)
            sql += QStringLiteral("ALL ");
        bool ignored = true;
        const bool paren = acceptOp("(");
        itemTargets_ = targets;
        sql += selectCore(false, ignored);
        if (paren)
            expectOp(")");
    }
    if (unioned && topLevel) {
        plan_.rowidColumn = false;
        plan_.table.clear();
    }
    // SQLite gives the rows of a UNION sorted, as it drops repeats by sorting; PostgreSQL may hash.
    // (A UNION B UNION ALL C keeps its order only as far as PostgreSQL's appending does.)
    if (pg_ && distinctUnion && !lastOrdered_ && columns > 0) {
        QStringList keys;
        for (int c = 1; c <= columns; ++c)
            keys << QString::number(c) + QStringLiteral(" NULLS FIRST");
        sql += QStringLiteral(" ORDER BY ") + keys.join(QStringLiteral(", "));
    }
    return sql;
}

// topLevel: the statement's own rows, where a CURRENCY column is handed out as stored (its declared
// type tells the reader it holds units); in subqueries and unions every item is a plain value.
QString Translator::selectCore(bool topLevel, bool& plain)
{
    const std::vector<ItemTarget>* targets = std::exchange(itemTargets_, nullptr);
    if (acceptOp("(")) {
        itemTargets_ = targets;
        QString inner = selectStatement(false);
        expectOp(")");
        plain = false;
        return inner;
    }
    expectWord("SELECT");
    QString head = QStringLiteral("SELECT ");
    bool distinct = false, distinctRow = false;
    if (acceptWord("DISTINCT")) {
        head += QStringLiteral("DISTINCT ");
        distinct = true;
    } else if (acceptWord("DISTINCTROW")) {
        distinctRow = true;
    } else {
        acceptWord("ALL");
    }
    QString limit;
    if (acceptWord("TOP")) {
        const Token& n = take();
        if (n.kind != TokenKind::Number)
            syntax(QStringLiteral("TOP 后应为数字"));
        if (atWord("PERCENT"))
            unsupported(QStringLiteral("TOP … PERCENT"));
        limit = QStringLiteral(" LIMIT ") + n.str();
    }
    // the select list
    QStringList items;
    bool aggregate = false, star = false;
    QSet<QString> itemTables; // the tables whose fields the items show (DISTINCTROW)
    {
        Inline keep(*this);
        QSet<QString>* outerTables = std::exchange(itemTables_, &itemTables);
        do {
            if (acceptOp("*")) {
                items << (pg_ ? starMarker(QString()) : QStringLiteral("*"));
                star = true;
                continue;
            }
            if (peek().isName() && (atOp(".", 1) || atOp("!", 1)) && atOp("*", 2)) {
                items << (pg_ ? starMarker(peek().str()) : quoteName(peek().str()) + QStringLiteral(".*"));
                itemTables.insert(peek().str().toLower());
                i_ += 3;
                star = true;
                continue;
            }
            Expr e = expr();
            aggregate = aggregate || e.aggregate;
            const ItemTarget target = targets && !star && size_t(items.size()) < targets->size() ? (*targets)[size_t(items.size())] : ItemTarget{};
            QString item;
            if (target.type == dbCurrency)
                item = unitsSql(e);
            else if (target.type == dbDate)
                item = dateSql(e);
            else if (pg_ && targets && target.type != 0)
                item = assignedSql(target.type, e);
            else if (targets || !(topLevel && e.column && e.kind == Kind::Currency))
                item = fitted(valueSql(e), e, target.width);
            else
                item = e.sql;
            if (acceptWord("AS"))
                item += QStringLiteral(" AS ") + quoteName(takeName());
            else if (!e.column)
                item += QStringLiteral(" AS ") + quoteName(QStringLiteral("Expr") + QString::number(exprCounter_++));
            else if (item != e.sql)
                item += QStringLiteral(" AS ") + quoteName(e.name);
            items << item;
        } while (acceptOp(","));
        itemTables_ = outerTables;
    }
    QString into;
    if (acceptWord("INTO")) {
        if (!topLevel)
            syntax(QStringLiteral("子查询中不能有 INTO"));
        into = takeName();
        if (atWord("IN"))
            unsupported(QStringLiteral("SELECT … INTO … IN"));
    }
    QString sql;
    FromInfo from;
    bool hasFrom = false;
    if (acceptWord("FROM")) {
        from = fromClause();
        hasFrom = true;
    }
    QString where, groupBy, having, orderBy, groupOrder;
    if (acceptWord("WHERE"))
        where = QStringLiteral(" WHERE ") + condExpr();
    if (atWord("GROUP")) {
        take();
        expectWord("BY");
        Inline keep(*this);
        groupBy = QStringLiteral(" GROUP BY ") + keyList(&groupOrder);
    }
    if (acceptWord("HAVING"))
        having = QStringLiteral(" HAVING ") + condExpr();
    orderBy = orderByClause(distinct);
    if (pg_ && orderBy.isEmpty() && !distinct)
        orderBy = groupOrder;
    if (distinctRow && !aggregate && groupBy.isEmpty() && !star) {
        const QString keys = distinctRowGroups(from, itemTables);
        if (!keys.isEmpty() && pg_) {
            // PostgreSQL groups only by a key it knows the other columns depend on, and sorts a
            // DISTINCT ON only by its keys first: a sorted query keeps one joined row per shown record
            // by a filter instead.
            if (orderBy.isEmpty())
                head = QStringLiteral("SELECT DISTINCT ON (") + keys + QStringLiteral(") ");
            else
                where = oneRowPerShownRecord(from, itemTables, where);
        } else if (!keys.isEmpty()) {
            groupBy = QStringLiteral(" GROUP BY ") + keys;
        }
    }

    plain = hasFrom && !from.joined && from.sources.size() == 1 && !from.sources[0].table.isEmpty()
            && !distinct && !aggregate && groupBy.isEmpty() && having.isEmpty()
            && !from.sources[0].external && ctx_.isBaseTable(from.sources[0].table);
    QString rowidItem;
    if (topLevel && plain && !into.isEmpty() && orderBy.isEmpty())
        orderBy = QStringLiteral(" ORDER BY ") + aliasSql(from.sources[0].alias) + u'.' + rowid();
    if (topLevel && plain && into.isEmpty() && !atWord("UNION")) {
        const QString ref = aliasSql(from.sources[0].alias) + u'.' + rowid();
        if (orderBy.isEmpty()) {
            orderBy = QStringLiteral(" ORDER BY ") + ref;
            if (limit.isEmpty())
                plan_.tableOrderSuffix = int(orderBy.size());
        }
        rowidItem = QStringLiteral(", ") + ref + QStringLiteral(" AS \"__rowid__\"");
        plan_.rowidColumn = true;
        plan_.table = from.sources[0].table;
    }
    lastItemCount_ = pg_ ? expandStars(items, from) : int(items.size());
    lastOrdered_ = !orderBy.isEmpty() || !limit.isEmpty();
    if (pg_ && distinct && !orderBy.isEmpty() && !aggregate && groupBy.isEmpty() && into.isEmpty()) {
        // PostgreSQL sorts a DISTINCT query only by its items ("ORDER BY Val(fnum)" beside "fnum"
        // fails there); grouping by every item keeps the same rows and sorts by what they are made of.
        head.remove(QStringLiteral("DISTINCT "));
        QStringList ordinals;
        for (int k = 1; k <= lastItemCount_; ++k)
            ordinals << QString::number(k);
        groupBy = QStringLiteral(" GROUP BY ") + ordinals.join(QStringLiteral(", "));
    }
    sql = head + items.join(QStringLiteral(", ")) + rowidItem;
    if (hasFrom)
        sql += QStringLiteral(" FROM ") + from.sql;
    sql += where + groupBy + having + orderBy + limit;
    if (!into.isEmpty()) {
        plan_.kind = PlanKind::SelectInto;
        plan_.table = into;
    }
    return sql;
}

QString Translator::exprList()
{
    QStringList parts;
    do {
        parts << valueExpr();
    } while (acceptOp(","));
    return parts.join(QStringLiteral(", "));
}

// groupOrder: the keys as an ORDER BY that gives the groups in the order SQLite gives them (it sorts
// to group; PostgreSQL may hash).
QString Translator::keyList(QString* groupOrder)
{
    QStringList parts, order;
    do {
        const Expr key = expr();
        parts << keySql(key);
        order << orderKeySql(key, false) + QStringLiteral(" NULLS FIRST");
    } while (acceptOp(","));
    if (groupOrder)
        *groupOrder = QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    return parts.join(QStringLiteral(", "));
}

// ORDER BY …, or nothing.
QString Translator::orderByClause(bool distinct)
{
    if (!atWord("ORDER"))
        return {};
    take();
    expectWord("BY");
    Inline keep(*this);
    QStringList keys;
    do {
        QString k = orderKeySql(expr(), distinct);
        const bool descending = acceptWord("DESC");
        if (!descending)
            acceptWord("ASC");
        if (descending)
            k += QStringLiteral(" DESC");
        if (pg_) // where SQLite sorts Null
            k += descending ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST");
        keys << k;
    } while (acceptOp(","));
    return QStringLiteral(" ORDER BY ") + keys.join(QStringLiteral(", "));
}

// DISTINCTROW drops rows that repeat a record of the tables whose fields are shown; it changes
// nothing when those are all the query's tables (or its only one). The keys that tell those records
// apart, empty when nothing is to drop.
QString Translator::distinctRowGroups(const FromInfo& from, const QSet<QString>& itemTables) const
{
    if (from.sources.size() < 2)
        return {};
    QStringList keys;
    for (const Source& source : from.sources) {
        if (source.table.isEmpty())
            return {};
        if (itemTables.contains(source.alias.toLower()) || itemTables.contains(source.table.toLower()))
            keys << aliasSql(source.alias) + u'.' + rowid();
    }
    if (keys.isEmpty() || keys.size() == int(from.sources.size()))
        return {};
    return keys.join(QStringLiteral(", "));
}

// The WHERE clause of a DISTINCTROW query on PostgreSQL that keeps, of the joined rows of one record
// of the shown tables, the one with the lowest row numbers of the other tables. The inner query names
// the same sources, which hide the outer ones inside it.
QString Translator::oneRowPerShownRecord(const FromInfo& from, const QSet<QString>& itemTables, const QString& where) const
{
    QStringList shown, hidden, items, match;
    for (const Source& source : from.sources) {
        const QString key = aliasSql(source.alias) + u'.' + rowid();
        const bool isShown = itemTables.contains(source.alias.toLower()) || itemTables.contains(source.table.toLower());
        const QString name = QStringLiteral("\"jet_dr%1\"").arg(items.size());
        items << key + QStringLiteral(" AS ") + name;
        match << (isShown ? QStringLiteral("jet_dr.%1 = %2") : QStringLiteral("jet_dr.%1 IS NOT DISTINCT FROM %2")).arg(name, key);
        (isShown ? shown : hidden) << key;
    }
    const QString inner = QStringLiteral("SELECT DISTINCT ON (%1) %2 FROM %3%4 ORDER BY %5")
                              .arg(shown.join(QStringLiteral(", ")), items.join(QStringLiteral(", ")), from.sql, where,
                                   (shown + hidden).join(QStringLiteral(", ")));
    const QString kept = QStringLiteral("EXISTS (SELECT 1 FROM (%1) AS jet_dr WHERE %2)").arg(inner, match.join(QStringLiteral(" AND ")));
    return where.isEmpty() ? QStringLiteral(" WHERE ") + kept
                           : QStringLiteral(" WHERE (") + where.mid(QStringLiteral(" WHERE ").size()) + QStringLiteral(") AND ") + kept;
}

FromInfo Translator::fromClause()
{
    FromInfo info;
    QStringList parts;
    parts << joinExpr(info);
    while (acceptOp(",")) {
        parts << joinExpr(info);
        info.joined = true;
    }
    info.sql = parts.join(QStringLiteral(", "));
    return info;
}

QString Translator::joinExpr(FromInfo& info)
{
    QString sql = tablePrimary(info);
    while (true) {
        QString kind;
        if (atWord("INNER") && atWord("JOIN", 1)) {
            i_ += 2;
            kind = QStringLiteral(" INNER JOIN ");
        } else if ((atWord("LEFT") || atWord("RIGHT"))) {
            const bool left = atWord("LEFT");
            take();
            acceptWord("OUTER");
            expectWord("JOIN");
            kind = left ? QStringLiteral(" LEFT JOIN ") : QStringLiteral(" RIGHT JOIN ");
            info.outerJoin = true;
        } else if (atWord("JOIN")) {
            take();
            kind = QStringLiteral(" INNER JOIN ");
        } else {
            break;
        }
        info.joined = true;
        const QString right = tablePrimary(info);
        expectWord("ON");
        const QString on = condExpr();
        info.onConditions << on;
        sql += kind + right + QStringLiteral(" ON ") + on;
    }
    return sql;
}

QString Translator::optionalAlias()
{
    if (atWord("NOT") && atWord("INDEXED", 1))
        return {};
    if (acceptWord("AS"))
        return takeName();
    const Token& t = peek();
    if (t.kind == TokenKind::Bracket || (t.kind == TokenKind::Word && !isClauseWord(t)))
        return takeName();
    return {};
}

QString Translator::tablePrimary(FromInfo& info)
{
    Depth guard(*this);
    if (acceptOp("(")) {
        if (atWord("SELECT")) {
            const QString sub = selectStatement(false);
            expectOp(")");
            const QString alias = optionalAlias();
            Source s;
            s.alias = alias;
            s.sql = u'(' + sub + u')' + (alias.isEmpty() ? QString() : QStringLiteral(" AS ") + aliasSql(alias));
            if (alias.isEmpty() && pg_) // PostgreSQL wants every subquery in FROM named
                s.sql += QStringLiteral(" AS ") + quoteName(QStringLiteral("jet_derived") + QString::number(derivedCounter_++));
            info.sources.push_back(s);
            return s.sql;
        }
        const QString inner = joinExpr(info);
        expectOp(")");
        return u'(' + inner + u')';
    }
    Source s;
    s.table = takeName();
    // owner.table is not a thing here; a dotted name means schema of an external file
    s.nameSql = tableSql(s.table);
    if (atWord("IN") && peek(1).kind == TokenKind::String) {
        take();
        const QString path = take().str();
        plan_.externals << path;
        s.nameSql = quoteName(ctx_.externalSchema(path)) + u'.' + quoteName(s.table);
        s.external = true;
    }
    const QString alias = optionalAlias();
    s.alias = alias.isEmpty() ? s.table : alias;
    s.sql = s.nameSql + (alias.isEmpty() && !pg_ ? QString() : QStringLiteral(" AS ") + aliasSql(s.alias));
    // Our own addition to the dialect: a scan of a large table grouped by an indexed column is read in
    // table order and sorted, rather than through the index and a random read of every row. The
    // PostgreSQL planner chooses that by itself.
    if (atWord("NOT") && atWord("INDEXED", 1)) {
        i_ += 2;
        if (!pg_)
            s.sql += QStringLiteral(" NOT INDEXED");
    }
    info.sources.push_back(s);
    return s.sql;
}

// ---------------------------------------------------------------- INSERT / UPDATE / DELETE

// A column of a table as stored (PostgreSQL), or as written.
QString Translator::columnOf(const QString& table, const QString& column)
{
    if (pg_ && !table.isEmpty())
        for (const auto& c : ctx_.columnTypes(table))
            if (c.first.compare(column, Qt::CaseInsensitive) == 0)
                return quoteName(c.first);
    return quoteName(column);
}

QString Translator::columnList(const QString& table, QStringList* names)
{
    QStringList cols;
    expectOp("(");
    do {
        QString c = takeName();
        if (acceptOp(".") || acceptOp("!"))
            c = takeName();
        if (names)
            *names << c;
        cols << columnOf(table, c);
    } while (acceptOp(","));
    expectOp(")");
    return u'(' + cols.join(QStringLiteral(", ")) + u')';
}

void Translator::insertStatement()
{
    take();
    expectWord("INTO");
    const QString table = takeName();
    QString target = tableSql(table);
    if (atWord("IN") && peek(1).kind == TokenKind::String) {
        take();
        const QString path = take().str();
        plan_.externals << path;
        target = quoteName(ctx_.externalSchema(path)) + u'.' + target;
    }
    plan_.table = table;
    QString sql = QStringLiteral("INSERT INTO ") + target;
    QStringList columns;
    if (atOp("(") && !atWord("SELECT", 1))
        sql += u' ' + columnList(plan_.externals.isEmpty() ? table : QString(), &columns);
    const QString typedTable = plan_.externals.isEmpty() ? table : QString();
    if (columns.isEmpty() && !typedTable.isEmpty()) {
        QStringList named;
        for (const auto& c : ctx_.columnTypes(table)) {
            columns << c.first;
            named << quoteName(c.first);
        }
        // PostgreSQL: the hidden row number comes first, so the values are given their columns
        if (pg_ && !named.isEmpty())
            sql += QStringLiteral(" (") + named.join(QStringLiteral(", ")) + u')';
    }
    if (acceptWord("VALUES")) {
        expectOp("(");
        QStringList values;
        std::vector<CopyValue> copied;
        bool copyable = pg_ && !typedTable.isEmpty();
        do {
            const Expr v = expr();
            if (values.size() < columns.size()) {
                values << assignSql(typedTable, columns[values.size()], v);
                const std::optional<CopyValue> c = copyable ? copyValueOf(targetType(typedTable, columns[values.size() - 1]), v) : std::nullopt;
                copyable = c.has_value();
                if (c)
                    copied.push_back(*c);
            } else {
                values << valueSql(v);
                copyable = false;
            }
        } while (acceptOp(","));
        sql += QStringLiteral(" VALUES (") + values.join(QStringLiteral(", ")) + u')';
        expectOp(")");
        if (copyable && copied.size() == size_t(columns.size())) {
            QStringList named;
            for (const QString& c : columns)
                named << columnOf(table, c);
            plan_.copySql = QStringLiteral("COPY ") + target + QStringLiteral(" (") + named.join(QStringLiteral(", ")) + QStringLiteral(") FROM STDIN");
            plan_.copyValues = std::move(copied);
        }
    } else if (atWord("SELECT") || atOp("(")) {
        // a nested SELECT keeps rowid order so that the new rows keep the source's table order
        const Plan saved = plan_;
        std::vector<ItemTarget> targets;
        for (const QString& c : columns)
            targets.push_back(typedTable.isEmpty() ? ItemTarget{} : ItemTarget{targetType(typedTable, c), ctx_.textWidth(typedTable, c)});
        itemTargets_ = &targets;
        const QString select = selectStatement(true);
        const std::vector<int> bound = plan_.boundLiterals;
        const auto widths = plan_.literalWidths;
        const QStringList externals = plan_.externals;
        plan_ = saved;
        plan_.boundLiterals = bound;
        plan_.literalWidths = widths;
        plan_.externals = externals;
        if (plan_.rowidColumn)
            plan_.rowidColumn = false;
        QString s = select;
        // drop the helper row number column of a plain SELECT: the insert is positional
        const int helper = s.indexOf(QStringLiteral(" AS \"__rowid__\""));
        if (helper >= 0) {
            const int comma = s.lastIndexOf(QStringLiteral(", "), helper);
            s.remove(comma, helper + 15 - comma);
        }
        sql += u' ' + s;
    } else {
        syntax(QStringLiteral("缺少 VALUES 或 SELECT"));
    }
    plan_.sql = sql;
}

void Translator::updateStatement()
{
    take();
    FromInfo from;
    from.sql = joinExpr(from);
    while (acceptOp(",")) {
        from.sql += QStringLiteral(", ") + joinExpr(from);
        from.joined = true;
    }
    expectWord("SET");
    struct Assignment { QString qualifier, column; Expr value; };
    std::vector<Assignment> sets;
    do {
        Assignment a;
        a.column = takeName();
        if (acceptOp(".") || acceptOp("!")) {
            a.qualifier = a.column;
            a.column = takeName();
        }
        expectOp("=");
        a.value = expr();
        sets.push_back(a);
    } while (acceptOp(","));
    QString where;
    if (acceptWord("WHERE"))
        where = condExpr();

    auto setList = [&](const QString& table) {
        QStringList out;
        for (const auto& a : sets)
            out << columnOf(table, a.column) + QStringLiteral(" = ") + assignSql(table, a.column, a.value);
        return out;
    };

    if (!from.joined && from.sources.size() == 1) {
        const QStringList setSql = setList(from.sources[0].external ? QString() : from.sources[0].table);
        plan_.table = from.sources[0].table;
        plan_.sql = QStringLiteral("UPDATE ") + from.sources[0].sql + QStringLiteral(" SET ") + setSql.join(QStringLiteral(", "))
                    + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
        return;
    }
    if (from.outerJoin)
        unsupported(QStringLiteral("带外部联接的 UPDATE"));
    const QString q = sets.front().qualifier;
    if (q.isEmpty())
        unsupported(QStringLiteral("多表 UPDATE 的字段没有表名"));
    int target = -1;
    for (size_t k = 0; k < from.sources.size(); ++k)
        if (from.sources[k].alias.compare(q, Qt::CaseInsensitive) == 0)
            target = int(k);
    if (target < 0 || from.sources[target].table.isEmpty())
        syntax(QStringLiteral("UPDATE 的目标表 %1 不在表列表中").arg(q));
    for (const auto& a : sets)
        if (!a.qualifier.isEmpty() && a.qualifier.compare(q, Qt::CaseInsensitive) != 0)
            unsupported(QStringLiteral("一条 UPDATE 更新多个表"));
    QStringList others;
    for (size_t k = 0; k < from.sources.size(); ++k)
        if (int(k) != target)
            others << from.sources[k].sql;
    QStringList conditions;
    for (const QString& on : from.onConditions)
        conditions << u'(' + on + u')';
    if (!where.isEmpty())
        conditions << u'(' + where + u')';
    const Source& t = from.sources[target];
    const QStringList setSql = setList(t.external ? QString() : t.table);
    plan_.table = t.table;
    plan_.sql = QStringLiteral("UPDATE ") + t.nameSql + QStringLiteral(" AS ") + aliasSql(t.alias) + QStringLiteral(" SET ")
                + setSql.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + others.join(QStringLiteral(", "))
                + (conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND ")));
}

void Translator::deleteStatement()
{
    take();
    QString named;
    if (acceptOp("*")) {
    } else if (peek().isName() && !atWord("FROM")) {
        named = takeName();
        if (acceptOp(".") || acceptOp("!"))
            expectOp("*");
    }
    expectWord("FROM");
    FromInfo from = fromClause();
    QString where;
    if (acceptWord("WHERE"))
        where = condExpr();
    if (!from.joined && from.sources.size() == 1 && !from.sources[0].table.isEmpty()) {
        plan_.table = from.sources[0].table;
        plan_.sql = QStringLiteral("DELETE FROM ") + from.sources[0].sql + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
        return;
    }
    if (named.isEmpty())
        unsupported(QStringLiteral("多表 DELETE 需要指明删除哪个表"));
    const Source* target = nullptr;
    for (const auto& s : from.sources)
        if (s.alias.compare(named, Qt::CaseInsensitive) == 0)
            target = &s;
    if (!target || target->table.isEmpty())
        syntax(QStringLiteral("DELETE 的目标表 %1 不在表列表中").arg(named));
    plan_.table = target->table;
    plan_.sql = QStringLiteral("DELETE FROM ") + target->nameSql + QStringLiteral(" WHERE ") + rowid() + QStringLiteral(" IN (SELECT ")
                + aliasSql(target->alias) + u'.' + rowid() + QStringLiteral(" FROM ") + from.sql
                + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where) + u')';
}

// ---------------------------------------------------------------- TRANSFORM

// A crosstab's cells of figures add as a Sum of them does in a query: exactly.
void Translator::exactTransformSum(const Expr& argument)
{
    const QString* read = valReadBy(argument);
    if (pg_) {
        plan_.transformArgument = read ? QStringLiteral("jet_valn(") + *read + u')' : u'(' + numberSql(argument) + QStringLiteral(")::numeric");
        return;
    }
    plan_.transformAggregate = QStringLiteral("JET_SUM");
    if (read)
        plan_.transformArgument = *read;
}

void Translator::transformStatement()
{
    Inline keep(*this);
    take();
    const Token& fn = take();
    if (fn.kind != TokenKind::Word || !aggregateNames().contains(fn.str().toUpper()) || !atOp("("))
        syntax(QStringLiteral("TRANSFORM 后应为聚合函数"));
    take();
    plan_.transformAggregate = fn.str().toUpper();
    if (atOp("*")) {
        take();
        plan_.transformArgument = QStringLiteral("1");
    } else {
        // sums and picks of a currency stay in units until the cell is read
        const Expr argument = expr();
        plan_.transformUnits = argument.kind == Kind::Currency && plan_.transformAggregate != u"COUNT"
                               && plan_.transformAggregate != u"AVG" && !plan_.transformAggregate.startsWith(u"STDEV")
                               && !plan_.transformAggregate.startsWith(u"VAR");
        plan_.transformArgument = plan_.transformUnits ? argument.sql : valueSql(argument);
        if (plan_.transformAggregate == u"SUM" && !plan_.transformUnits && argument.kind != Kind::Whole && !argument.truth)
            exactTransformSum(argument);
    }
    expectOp(")");
    if (acceptWord("AS")) // the value's name, which the crosstab's headings replace
        takeName();
    expectWord("SELECT");
    QStringList items;
    do {
        Expr e = expr();
        QString item = valueSql(e);
        if (acceptWord("AS"))
            item += QStringLiteral(" AS ") + quoteName(takeName());
        else if (!e.column)
            item += QStringLiteral(" AS ") + quoteName(QStringLiteral("Expr") + QString::number(exprCounter_++));
        items << item;
    } while (acceptOp(","));
    expectWord("FROM");
    FromInfo from = fromClause();
    QString fromWhere = QStringLiteral(" FROM ") + from.sql;
    if (acceptWord("WHERE"))
        fromWhere += QStringLiteral(" WHERE ") + condExpr();
    QString tail, groupOrder;
    if (atWord("GROUP")) {
        take();
        expectWord("BY");
        tail += QStringLiteral(" GROUP BY ") + keyList(pg_ ? &groupOrder : nullptr);
    }
    if (acceptWord("HAVING"))
        tail += QStringLiteral(" HAVING ") + condExpr();
    QString order = orderByClause();
    if (order.isEmpty())
        order = groupOrder;
    expectWord("PIVOT");
    plan_.transformPivot = valueSql(concatExpr());
    if (acceptWord("IN")) {
        expectOp("(");
        do {
            plan_.transformValues << valueExpr();
        } while (acceptOp(","));
        expectOp(")");
    }
    plan_.sql = QStringLiteral("SELECT ") + items.join(QStringLiteral(", "));
    plan_.transformFromWhere = fromWhere;
    plan_.transformGroupTail = tail + order;
}

// ---------------------------------------------------------------- DDL

QString Translator::columnDefinition(const QString& table, bool forAlter, QStringList& extra, bool& hasPrimaryKey)
{
    const QString col = takeName();
    const Token& typeTok = take();
    if (typeTok.kind != TokenKind::Word)
        syntax(QStringLiteral("字段 %1 缺少类型").arg(col));
    int size = 0;
    if (acceptOp("(")) {
        const Token& n = take();
        if (n.kind != TokenKind::Number)
            syntax(QStringLiteral("字段大小应为数字"));
        size = n.str().toInt();
        if (acceptOp(","))
            take();
        expectOp(")");
    }
    ColumnType type = typeFromJetName(typeTok.str(), size);
    if (type.type == 0)
        throw JetError(3259, QStringLiteral("无效的字段数据类型 %1。").arg(typeTok.str()), kEngineSource, statementDetail(stmt_));
    if (acceptWord("IDENTITY") || acceptWord("AUTOINCREMENT"))
        type.counter = true;
    if (atOp("(") && type.counter) { // COUNTER(seed, step)
        while (!acceptOp(")")) take();
    }
    bool notNull = false, primaryKey = false, unique = false;
    QString defaultSql;
    while (true) {
        if (atWord("NOT") && atWord("NULL", 1)) { i_ += 2; notNull = true; }
        else if (acceptWord("NULL")) {}
        else if (acceptWord("DEFAULT")) {
            const Token& d = peek();
            if (d.isLiteral()) { take(); defaultSql = literal(d); }
            else if (d.isOp("-") && peek(1).kind == TokenKind::Number) { take(); defaultSql = u'-' + take().str(); }
            else if (d.isWord("TRUE")) { take(); defaultSql = QStringLiteral("-1"); }
            else if (d.isWord("FALSE")) { take(); defaultSql = QStringLiteral("0"); }
            else syntax(QStringLiteral("默认值应为常量"));
        }
        else if (acceptWord("CONSTRAINT")) { takeName(); }
        else if (atWord("PRIMARY")) { take(); expectWord("KEY"); primaryKey = true; }
        else if (acceptWord("UNIQUE")) { unique = true; }
        else if (atWord("WITH") && (atWord("COMPRESSION", 1) || atWord("COMP", 1))) { i_ += 2; }
        else break;
    }
    if (type.type == dbCurrency && !defaultSql.isEmpty() && !pg_)
        defaultSql = storedCurrencyDefault(defaultSql);
    if (pg_)
        return pgColumnDefinition(table, col, type, forAlter, notNull, primaryKey, unique, defaultSql, extra, hasPrimaryKey);
    QString sql = quoteName(col) + u' ';
    if (type.counter && !forAlter && (primaryKey || !hasPrimaryKey)) {
        sql += QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
        return sql;
    }
    sql += type.counter ? QStringLiteral("COUNTER") : declForType(type.type, type.size);
    if (type.counter) {
        extra << QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 WHEN NEW.%3 IS NULL BEGIN UPDATE %2 SET %3 = "
                                "(SELECT IFNULL(MAX(%3), 0) + 1 FROM %2) WHERE rowid = NEW.rowid; END")
                     .arg(quoteName(table + u'_' + col + QStringLiteral("_counter")), quoteName(table), quoteName(col));
    }
    if (type.type == dbBoolean) {
        sql += QStringLiteral(" NOT NULL DEFAULT ") + (defaultSql.isEmpty() ? QStringLiteral("0") : defaultSql);
        defaultSql.clear();
        notNull = false;
    }
    if (notNull && !(forAlter && defaultSql.isEmpty()))
        sql += QStringLiteral(" NOT NULL");
    if (!defaultSql.isEmpty())
        sql += QStringLiteral(" DEFAULT ") + defaultSql;
    if (primaryKey || unique) {
        if (forAlter)
            extra << QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
                         .arg(indexName(table, col), quoteName(table), quoteName(col));
        else if (primaryKey) {
            sql += QStringLiteral(" PRIMARY KEY");
        } else {
            sql += QStringLiteral(" UNIQUE");
        }
    }
    return sql;
}

// A counter takes the next number of its own sequence; the engine's trigger jet_counter_fill moves
// the sequence past a number written into the column, so later rows continue above it. A counter is
// the key when no other column is, as on SQLite.
QString Translator::pgColumnDefinition(const QString& table, const QString& column, const ColumnType& type, bool forAlter,
                                       bool notNull, bool primaryKey, bool unique, const QString& defaultSql,
                                       QStringList& extra, bool hasPrimaryKey)
{
    QString sql = quoteName(column) + u' ' + pgDeclForType(type.type, type.size, type.counter);
    const QString stored = storedName(table);
    if (type.counter) {
        if (!forAlter && !hasPrimaryKey)
            primaryKey = true;
        const QString suffix = QString::number(QRandomGenerator::global()->generate64() & 0xffffffffffffULL, 16);
        const QString sequence = schemaPrefix(table) + quoteName(QStringLiteral("jet_seq_") + suffix);
        const QString target = schemaPrefix(table) + quoteName(stored);
        extra << QStringLiteral("CREATE SEQUENCE %1 OWNED BY %2.%3").arg(sequence, target, quoteName(column))
              << QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET DEFAULT nextval(%3::regclass)").arg(target, quoteName(column), quoteText(sequence))
              << QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 FOR EACH ROW EXECUTE FUNCTION corvane_ext.jet_counter_fill(%3, %4)")
                     .arg(quoteName(QStringLiteral("jet_counter_") + suffix), target, quoteText(sequence), quoteText(column));
    }
    if (type.type == dbBoolean) {
        sql += QStringLiteral(" NOT NULL DEFAULT ") + (defaultSql.isEmpty() ? QStringLiteral("0") : defaultSql);
    } else {
        if (notNull && !(forAlter && defaultSql.isEmpty()))
            sql += QStringLiteral(" NOT NULL");
        if (!defaultSql.isEmpty())
            sql += QStringLiteral(" DEFAULT ") + defaultSql;
    }
    if (primaryKey || unique) {
        if (forAlter)
            extra << QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)").arg(indexName(table, column), schemaPrefix(table) + quoteName(stored), quoteName(column));
        else
            sql += primaryKey ? QStringLiteral(" PRIMARY KEY") : QStringLiteral(" UNIQUE");
    }
    return sql;
}

void Translator::createStatement()
{
    Inline keep(*this);
    beginSchema();
    bool unique = acceptWord("UNIQUE");
    if (acceptWord("TABLE")) {
        const QString table = takeName();
        plan_.table = table;
        expectOp("(");
        QStringList items, extra;
        // a COUNTER becomes the rowid only when no other column is the primary key
        bool hasPk = false;
        for (size_t k = size_t(i_); k + 1 < t_.size(); ++k)
            if (t_[k].isWord("PRIMARY") && t_[k + 1].isWord("KEY"))
                hasPk = true;
        do {
            if ((atWord("CONSTRAINT") && (atWord("PRIMARY", 2) || atWord("UNIQUE", 2))) || atWord("PRIMARY") || atWord("UNIQUE")) {
                QString c;
                if (acceptWord("CONSTRAINT"))
                    c = QStringLiteral("CONSTRAINT ") + quoteName(takeName()) + u' ';
                if (atWord("PRIMARY")) {
                    take();
                    expectWord("KEY");
                    c += QStringLiteral("PRIMARY KEY ");
                } else if (acceptWord("UNIQUE")) {
                    c += QStringLiteral("UNIQUE ");
                } else {
                    unsupported(QStringLiteral("表约束"));
                }
                c += columnList(QString());
                items << c;
            } else {
                items << columnDefinition(table, false, extra, hasPk);
            }
        } while (acceptOp(","));
        expectOp(")");
        if (pg_) // the row number that keeps table order, hidden from the program
            items.prepend(quoteName(QLatin1String(kPgRowidColumn)) + QStringLiteral(" bigint GENERATED ALWAYS AS IDENTITY"));
        plan_.sql = QStringLiteral("CREATE TABLE ") + (pg_ ? schemaPrefix(table) : QString()) + quoteName(table) + QStringLiteral(" (")
                    + items.join(QStringLiteral(", ")) + u')';
        plan_.extraSql = extra;
        return;
    }
    if (acceptWord("INDEX")) {
        const QString index = takeName();
        expectWord("ON");
        const QString table = takeName();
        expectOp("(");
        QStringList cols;
        do {
            QString c = columnOf(table, takeName());
            if (acceptWord("DESC")) c += QStringLiteral(" DESC"); else acceptWord("ASC");
            cols << c;
        } while (acceptOp(","));
        expectOp(")");
        if (acceptWord("WITH")) {
            if (atWord("PRIMARY")) unique = true;
            while (peek().kind == TokenKind::Word) take();
        }
        plan_.table = table;
        plan_.sql = createIndexSql(table, index, unique, u'(' + cols.join(QStringLiteral(", ")) + u')');
        return;
    }
    if (acceptWord("VIEW")) {
        const QString view = takeName();
        expectWord("AS");
        plan_.sql = QStringLiteral("CREATE VIEW ") + quoteName(view) + QStringLiteral(" AS ") + selectStatement(false);
        return;
    }
    syntax(QStringLiteral("CREATE 后应为 TABLE、INDEX 或 VIEW"));
}

void Translator::alterStatement()
{
    Inline keep(*this);
    beginSchema();
    expectWord("TABLE");
    const QString table = takeName();
    plan_.table = table;
    if (acceptWord("ADD")) {
        if (acceptWord("CONSTRAINT")) {
            const QString name = takeName();
            bool unique = false;
            if (atWord("PRIMARY")) { take(); expectWord("KEY"); unique = true; }
            else if (acceptWord("UNIQUE")) unique = true;
            else unsupported(QStringLiteral("表约束"));
            plan_.sql = createIndexSql(table, name, unique, columnList(table));
            return;
        }
        acceptWord("COLUMN");
        QStringList extra;
        bool pk = true;
        plan_.sql = QStringLiteral("ALTER TABLE ") + tableSql(table) + QStringLiteral(" ADD COLUMN ")
                    + columnDefinition(table, true, extra, pk);
        plan_.extraSql = extra;
        return;
    }
    if (acceptWord("DROP")) {
        if (acceptWord("CONSTRAINT")) {
            plan_.sql = QStringLiteral("DROP INDEX IF EXISTS ") + indexName(table, takeName());
            return;
        }
        acceptWord("COLUMN");
        plan_.sql = QStringLiteral("ALTER TABLE ") + tableSql(table) + QStringLiteral(" DROP COLUMN ") + columnOf(table, takeName());
        return;
    }
    unsupported(QStringLiteral("ALTER TABLE … ALTER COLUMN"));
}

void Translator::dropStatement()
{
    Inline keep(*this);
    beginSchema();
    if (acceptWord("TABLE")) {
        plan_.table = takeName();
        plan_.sql = QStringLiteral("DROP TABLE ") + tableSql(plan_.table);
    } else if (acceptWord("INDEX")) {
        const QString index = takeName();
        expectWord("ON");
        plan_.table = takeName();
        plan_.sql = QStringLiteral("DROP INDEX ") + indexName(plan_.table, index);
    } else if (acceptWord("VIEW")) {
        plan_.sql = QStringLiteral("DROP VIEW ") + tableSql(takeName());
    } else {
        syntax(QStringLiteral("DROP 后应为 TABLE 或 INDEX"));
    }
}

// ---------------------------------------------------------------- expressions

Expr Translator::orExpr()
{
    Expr l = andExpr();
    while (true) {
        QString op;
        if (atWord("OR")) op = QStringLiteral(" OR ");
        else if (atWord("XOR")) op = QStringLiteral(" XOR ");
        else if (atWord("EQV")) op = QStringLiteral(" EQV ");
        else if (atWord("IMP")) op = QStringLiteral(" IMP ");
        else break;
        take();
        const Expr r = andExpr();
        if (pg_) {
            const QString a = conditionSql(l), b = conditionSql(r);
            if (op == u" OR ")
                combineTruth(l, r, u'(' + a + op + b + u')');
            else if (op == u" XOR ")
                combineTruth(l, r, QStringLiteral("((%1) <> (%2))").arg(a, b));
            else if (op == u" EQV ")
                combineTruth(l, r, QStringLiteral("((%1) = (%2))").arg(a, b));
            else
                combineTruth(l, r, QStringLiteral("(NOT (%1) OR (%2))").arg(a, b));
            continue;
        }
        const QString a = l.sql, b = r.sql;
        if (op == u" OR ")
            combineTruth(l, r, u'(' + a + op + b + u')');
        else if (op == u" XOR ")
            combine(l, r, QStringLiteral("(CASE WHEN (%1) <> 0 AND (%2) = 0 OR (%1) = 0 AND (%2) <> 0 THEN -1 ELSE 0 END)").arg(a, b), Kind::Whole);
        else if (op == u" EQV ")
            combine(l, r, QStringLiteral("(CASE WHEN ((%1) <> 0) = ((%2) <> 0) THEN -1 ELSE 0 END)").arg(a, b), Kind::Whole);
        else
            combine(l, r, QStringLiteral("(CASE WHEN (%1) = 0 OR (%2) <> 0 THEN -1 ELSE 0 END)").arg(a, b), Kind::Whole);
    }
    return l;
}

Expr Translator::andExpr()
{
    Expr l = notExpr();
    while (acceptWord("AND")) {
        const Expr r = notExpr();
        const QString a = conditionSql(l);
        combineTruth(l, r, u'(' + a + QStringLiteral(" AND ") + conditionSql(r) + u')');
    }
    return l;
}

Expr Translator::notExpr()
{
    if (acceptWord("NOT")) {
        Depth guard(*this);
        Expr e = notExpr();
        combineTruth(e, Expr{}, QStringLiteral("(NOT ") + conditionSql(e) + u')');
        return e;
    }
    return comparison();
}

Expr Translator::comparison()
{
    Expr l = concatExpr();
    while (true) {
        const Token& t = peek();
        if (t.kind == TokenKind::Op && (t.str() == u"=" || t.str() == u"<>" || t.str() == u"<" || t.str() == u">"
                                        || t.str() == u"<=" || t.str() == u">=" || t.str() == u"!=")) {
            const QString op = t.str() == u"!=" ? QStringLiteral("<>") : t.str();
            take();
            Expr r = concatExpr();
            const bool units = comparesInUnits(l, r);
            QString a = units ? unitsSql(l) : valueSql(l);
            QString b = units ? unitsSql(r) : valueSql(r);
            if (pg_ && !units)
                pgCompared(l, r, a, b);
            else if (!units && comparesText(l, r))
                b = noCase(b);
            combineTruth(l, r, u'(' + a + u' ' + op + u' ' + b + u')');
        } else if (atWord("IS")) {
            take();
            const bool negate = acceptWord("NOT");
            expectWord("NULL");
            combineTruth(l, Expr{}, u'(' + valueSql(l) + (negate ? QStringLiteral(" IS NOT NULL)") : QStringLiteral(" IS NULL)")));
        } else {
            bool negate = false;
            int k = 0;
            if (atWord("NOT")) { negate = true; k = 1; }
            const QString notSql = negate ? QStringLiteral(" NOT") : QString();
            if (atWord("LIKE", k)) {
                i_ += k + 1;
                combineTruth(l, Expr{}, likeRight(pg_ ? noCaseSide(l) : valueSql(l), negate));
            } else if (atWord("BETWEEN", k)) {
                i_ += k + 1;
                const Expr lo = concatExpr();
                expectWord("AND");
                const Expr hi = concatExpr();
                const bool units = comparesInUnits(l, lo) && comparesInUnits(l, hi);
                QString left = units ? unitsSql(l) : valueSql(l);
                QString low = units ? unitsSql(lo) : valueSql(lo), high = units ? unitsSql(hi) : valueSql(hi);
                if (pg_ && !units) {
                    QString ignored = left;
                    pgCompared(l, lo, left, low);
                    pgCompared(l, hi, ignored, high);
                } else if (!units && comparesText(l, lo)) {
                    left = noCase(left);
                }
                combineTruth(l, Expr{}, u'(' + left + notSql + QStringLiteral(" BETWEEN ") + low + QStringLiteral(" AND ") + high + u')');
            } else if (atWord("IN", k) && peek(k + 1).isOp("(")) {
                i_ += k + 2;
                QString inner;
                if (atWord("SELECT"))
                    inner = selectStatement(false);
                else
                    inner = exprList();
                expectOp(")");
                // the list's own kinds are not known here: a text left side decides
                const QString left = isNumeric(l.kind) || l.kind == Kind::Date ? valueSql(l)
                                     : pg_                                     ? (textual(l) ? noCaseSide(l) : valueSql(l))
                                                                               : noCase(valueSql(l));
                combineTruth(l, Expr{}, u'(' + left + notSql + QStringLiteral(" IN (") + inner + QStringLiteral("))"));
            } else {
                break;
            }
        }
    }
    return l;
}

// The right side of LIKE as a truth value.
QString Translator::likeRight(const QString& left, bool negate)
{
    const Token& p = peek();
    // A constant pattern is translated into SQLite's LIKE, which uses a NOCASE index for a prefix.
    if (p.kind == TokenKind::String && !(peek(1).isOp("&") || peek(1).isOp("+"))) {
        take();
        QString pattern;
        bool escape = false;
        const QString notSql = negate ? QStringLiteral("NOT ") : QString();
        if (likePatternToSqlite(p.str(), pattern, escape))
            return u'(' + left + u' ' + notSql + QStringLiteral("LIKE ") + quoteText(pattern)
                   + (escape ? QStringLiteral(" ESCAPE '\\'") : QString()) + u')';
        return u'(' + notSql + QStringLiteral("jet_like(") + left + QStringLiteral(", ") + quoteText(p.str()) + QStringLiteral("))");
    }
    const Expr pattern = concatExpr();
    return u'(' + (negate ? QStringLiteral("NOT ") : QString()) + QStringLiteral("jet_like(") + left + QStringLiteral(", ")
           + textSql(pattern) + QStringLiteral("))");
}

Expr Translator::concatExpr()
{
    Expr l = addExpr();
    if (!atOp("&"))
        return l;
    QStringList parts{textSql(l)};
    bool aggregate = l.aggregate;
    while (acceptOp("&")) {
        Expr r = addExpr();
        parts << textSql(r);
        aggregate = aggregate || r.aggregate;
    }
    Expr out;
    out.sql = QStringLiteral("jet_concat(") + parts.join(QStringLiteral(", ")) + u')';
    out.isText = true;
    out.kind = Kind::Text;
    out.aggregate = aggregate;
    return out;
}

Expr Translator::addExpr()
{
    Expr l = modExpr();
    while (atOp("+") || atOp("-")) {
        const bool plus = take().str() == u"+";
        Expr r = modExpr();
        if (pg_ && plus && (l.isText || r.isText) && (isNumeric(l.kind) || isNumeric(r.kind))) {
            // a number and a text add as numbers
            combine(l, r, u'(' + numberSql(l) + QStringLiteral(" + ") + numberSql(r) + u')', Kind::Number);
        } else if (pg_ && plus && (l.isText || r.isText)) {
            combine(l, r, QStringLiteral("jet_add(") + textSql(l) + QStringLiteral(", ") + textSql(r) + u')', Kind::Text);
            l.isText = true;
        } else if (plus && (l.isText || r.isText)) {
            combineCall(l, r, QStringLiteral("jet_add"), Kind::Text);
            l.isText = true;
        } else if (exactWithCurrency(l, r) && pg_) {
            combine(l, r, u'(' + unitsSql(l) + (plus ? QStringLiteral(" + ") : QStringLiteral(" - ")) + unitsSql(r) + u')', Kind::Currency);
        } else if (exactWithCurrency(l, r)) {
            combine(l, r, (plus ? QStringLiteral("jet_uadd(") : QStringLiteral("jet_usub(")) + unitsSql(l) + QStringLiteral(", ")
                              + unitsSql(r) + u')', Kind::Currency);
        } else {
            const Kind kind = arithmeticKind(l, r);
            combine(l, r, u'(' + numberSql(l) + (plus ? QStringLiteral(" + ") : QStringLiteral(" - ")) + numberSql(r) + u')', kind);
        }
    }
    return l;
}

// A left-associative operator the engine computes through one of its functions: a op b op c.
Expr Translator::callChain(Expr (Translator::*operand)(), bool (Translator::*accept)(const char*), const char* op,
                           const QString& fn, Kind kind)
{
    Expr l = (this->*operand)();
    while ((this->*accept)(op)) {
        const Expr r = (this->*operand)();
        combineCall(l, r, fn, kind);
    }
    return l;
}

Expr Translator::modExpr()
{
    return callChain(&Translator::intDivExpr, &Translator::acceptWord, "MOD", QStringLiteral("jet_mod"), Kind::Whole);
}

Expr Translator::intDivExpr()
{
    return callChain(&Translator::mulExpr, &Translator::acceptOp, "\\", QStringLiteral("jet_idiv"), Kind::Whole);
}

Expr Translator::mulExpr()
{
    Expr l = unaryExpr();
    while (atOp("*") || atOp("/")) {
        const bool times = take().str() == u"*";
        const Expr r = unaryExpr();
        if (!times) {
            combineCall(l, r, QStringLiteral("jet_div"), Kind::Number);
        } else if (l.kind == Kind::Currency && r.kind == Kind::Currency) {
            combine(l, r, QStringLiteral("jet_uproduct(") + l.sql + QStringLiteral(", ") + r.sql + u')', Kind::Currency);
        } else if (exactWithCurrency(l, r) && pg_) {
            combine(l, r, u'(' + valueSql(l) + QStringLiteral(" * ") + valueSql(r) + u')', Kind::Currency);
        } else if (exactWithCurrency(l, r)) {
            const bool left = l.kind == Kind::Currency;
            const QString units = left ? l.sql : r.sql, whole = left ? valueSql(r) : valueSql(l);
            combine(l, r, QStringLiteral("jet_utimes(") + units + QStringLiteral(", ") + whole + u')', Kind::Currency);
        } else {
            const Kind kind = arithmeticKind(l, r);
            combine(l, r, u'(' + numberSql(l) + QStringLiteral(" * ") + numberSql(r) + u')', kind);
        }
    }
    return l;
}

Expr Translator::unaryExpr()
{
    if (acceptOp("-")) {
        Depth guard(*this);
        Expr e = unaryExpr();
        if (e.kind == Kind::Currency) {
            combine(e, Expr{}, pg_ ? QStringLiteral("(-") + e.sql + u')' : QStringLiteral("jet_usub(0, ") + e.sql + u')', Kind::Currency);
        } else {
            const Kind kind = e.truth || e.kind == Kind::Whole ? Kind::Whole : e.kind == Kind::Number ? Kind::Number : Kind::Unknown;
            combine(e, Expr{}, QStringLiteral("(-") + numberSql(e) + u')', kind);
        }
        return e;
    }
    if (acceptOp("+")) {
        Depth guard(*this);
        return unaryExpr();
    }
    return powExpr();
}

Expr Translator::powExpr()
{
    return callChain(&Translator::primary, &Translator::acceptOp, "^", QStringLiteral("jet_pow"), Kind::Number);
}

Expr Translator::primary()
{
    const Token& t = peek();
    Expr e;
    if (t.isLiteral()) {
        take();
        e.sql = literal(t);
        e.isText = t.kind == TokenKind::String;
        e.kind = t.kind == TokenKind::String ? Kind::Text : t.kind == TokenKind::Date ? Kind::Date
                 : t.isWholeNumber()          ? Kind::Whole : Kind::Number;
        return e;
    }
    if (t.isOp("(")) {
        take();
        if (atWord("SELECT")) {
            e.sql = u'(' + selectStatement(false) + u')';
        } else {
            Expr inner = expr();
            e = inner;
            e.sql = u'(' + inner.sql + u')';
            e.column = false;
        }
        expectOp(")");
        return e;
    }
    if (t.kind == TokenKind::Word) {
        const QString upper = t.str().toUpper();
        if (upper == u"NULL") { take(); e.sql = QStringLiteral("NULL"); e.kind = Kind::Null; return e; }
        if (upper == u"TRUE") { take(); e.sql = QStringLiteral("-1"); e.kind = Kind::Whole; return e; }
        if (upper == u"FALSE") { take(); e.sql = QStringLiteral("0"); e.kind = Kind::Whole; return e; }
        if (upper == u"EXISTS" && atOp("(", 1)) {
            i_ += 2;
            e.sql = QStringLiteral("(CASE WHEN EXISTS (") + selectStatement(false) + QStringLiteral(") THEN -1 ELSE 0 END)");
            e.kind = Kind::Whole;
            expectOp(")");
            return e;
        }
        if (atOp("(", 1) && (!isClauseWord(t) || runtimeFunctions().contains(upper))) {
            i_ += 2;
            return functionCall(upper);
        }
        if (isClauseWord(t) && upper != u"ASC")
            syntax(QStringLiteral("缺少表达式"));
    }
    if (t.isName()) {
        take();
        QString qualifier, column = t.str();
        QString ref = quoteName(column);
        while ((atOp(".") || atOp("!")) && peek(1).isName()) {
            take();
            qualifier = column;
            column = take().str();
            ref += u'.' + quoteName(column);
        }
        if (pg_)
            ref = (qualifier.isEmpty() ? QString() : aliasSql(qualifier) + u'.') + columnSql(qualifier, column);
        e.sql = ref;
        e.column = true;
        e.name = column;
        e.kind = kindOfColumn(columnType(qualifier, column));
        if (e.kind == Kind::Text)
            e.width = columnWidth(qualifier, column);
        if (itemTables_)
            itemTables_->insert(owningTable(qualifier, column));
        return e;
    }
    if (t.isOp("?"))
        syntax(QStringLiteral("不支持参数"));
    syntax(QStringLiteral("缺少表达式"));
}

// Branches of IIf and Nz: currency stays in units when every branch is currency, a whole number or Null.
Expr Translator::unified(const Expr& a, const Expr& b, const std::function<QString(const QString&, const QString&)>& build)
{
    Expr e;
    const bool units = exactWithCurrency(a, b);
    // PostgreSQL: branches of one type; a text and anything else are both texts
    const bool asText = pg_ && !units && a.kind != Kind::Null && b.kind != Kind::Null && textual(a) != textual(b);
    e.sql = build(units ? unitsSql(a) : asText ? textSql(a) : valueSql(a), units ? unitsSql(b) : asText ? textSql(b) : valueSql(b));
    e.kind = units ? Kind::Currency : a.kind == b.kind ? a.kind : Kind::Unknown;
    e.isText = a.isText && b.isText;
    e.aggregate = a.aggregate || b.aggregate;
    return e;
}

// PostgreSQL's aggregates give numeric for sums of whole numbers and averages: they are cast back to
// what SQLite gives (a whole number, a double), and a currency sum to the currency type.
Expr Translator::pgAggregateCall(const QString& fname, const Expr& arg, bool distinct)
{
    Expr e;
    e.aggregate = true;
    const QString d = distinct ? QStringLiteral("DISTINCT ") : QString();
    static const QHash<QString, QString> statistics = {{u"STDEV"_s, u"stddev_samp"_s}, {u"STDEVP"_s, u"stddev_pop"_s},
                                                       {u"VAR"_s, u"var_samp"_s}, {u"VARP"_s, u"var_pop"_s}};
    if (fname == u"SUM" && arg.kind == Kind::Currency) {
        e.sql = QStringLiteral("sum(") + d + arg.sql + QStringLiteral(")::numeric(19,4)");
        e.kind = Kind::Currency;
    } else if (fname == u"SUM" && (arg.kind == Kind::Whole || arg.truth)) {
        e.sql = QStringLiteral("sum(") + d + valueSql(arg) + QStringLiteral(")::bigint");
        e.kind = Kind::Whole;
    } else if (fname == u"SUM") { // figures add as exact decimals: a double counts as its 15 digits
        const QString* read = valReadBy(arg);
        e.sql = QStringLiteral("sum(") + d + (read ? QStringLiteral("jet_valn(") + *read + u')' : u'(' + numberSql(arg) + QStringLiteral(")::numeric"))
                + u')';
        e.kind = Kind::Number;
    } else if (fname == u"AVG") {
        e.sql = QStringLiteral("avg(") + d + numberSql(arg) + QStringLiteral(")::float8");
        e.kind = Kind::Number;
    } else if (statistics.contains(fname)) {
        e.sql = statistics.value(fname) + u'(' + d + numberSql(arg) + QStringLiteral(")::float8");
        e.kind = Kind::Number;
    } else if (fname == u"COUNT") {
        e.sql = QStringLiteral("count(") + d + valueSql(arg) + u')';
        e.kind = Kind::Whole;
    } else { // MIN, MAX, FIRST, LAST pick a value as it is
        const QString name = fname == u"FIRST" || fname == u"LAST" ? QStringLiteral("jet_") + fname.toLower() : fname.toLower();
        e.sql = name + u'(' + d + valueSql(arg) + u')';
        e.kind = arg.kind;
        e.isText = arg.isText;
        e.width = arg.width;
    }
    return e;
}

Expr Translator::aggregateCall(const QString& fname, const Expr& arg, bool distinct)
{
    Expr e;
    e.aggregate = true;
    const QString d = distinct ? QStringLiteral("DISTINCT ") : QString();
    const bool pick = fname == u"MIN" || fname == u"MAX" || fname == u"FIRST" || fname == u"LAST";
    const bool units = arg.kind == Kind::Currency && (pick || fname == u"SUM");
    const QString argSql = units ? arg.sql : valueSql(arg);
    if (pg_)
        return pgAggregateCall(fname, arg, distinct);
    if (fname == u"FIRST" || fname == u"LAST" || fname == u"STDEV" || fname == u"STDEVP" || fname == u"VAR" || fname == u"VARP")
        e.sql = QStringLiteral("jet_") + fname.toLower() + u'(' + argSql + u')';
    else if (fname == u"SUM" && !units && arg.kind != Kind::Whole && !arg.truth) {
        const QString* read = valReadBy(arg);
        e.sql = QStringLiteral("jet_sum(") + d + (read ? *read : argSql) + u')';
    } else if (fname == u"AVG" && arg.kind == Kind::Currency)
        e.sql = QStringLiteral("(avg(") + d + arg.sql + QStringLiteral(") / 10000.0)");
    else
        e.sql = fname.toLower() + u'(' + d + argSql + u')';
    if (units)
        e.kind = Kind::Currency;
    else if (fname == u"COUNT" || (fname == u"SUM" && arg.kind == Kind::Whole))
        e.kind = Kind::Whole;
    else if (pick)
        e.kind = arg.kind;
    else
        e.kind = Kind::Number;
    e.isText = pick && arg.isText;
    return e;
}

Expr Translator::functionCall(const QString& fname)
{
    std::vector<Expr> args;
    bool star = false;
    bool distinct = false;
    if (!atOp(")")) {
        if (fname == u"COUNT" && atOp("*")) {
            take();
            star = true;
        } else {
            if (aggregateNames().contains(fname) && acceptWord("DISTINCT"))
                distinct = true;
            do {
                args.push_back(expr());
            } while (acceptOp(","));
        }
    }
    expectOp(")");
    auto joined = [&]() {
        QStringList s;
        for (const auto& a : args) s << valueSql(a);
        return s.join(QStringLiteral(", "));
    };
    auto need = [&](size_t lo, size_t hi) {
        if (args.size() < lo || args.size() > hi)
            throw JetError(3075, QStringLiteral("函数 %1 的参数个数不对。").arg(fname), kEngineSource, statementDetail(stmt_));
    };
    Expr e;
    if (aggregateNames().contains(fname) && (args.size() <= 1 || (fname != u"MIN" && fname != u"MAX"))) {
        if (star) {
            e.aggregate = true;
            e.sql = QStringLiteral("count(*)");
            e.kind = Kind::Whole;
            return e;
        }
        need(1, 1);
        return aggregateCall(fname, args[0], distinct);
    }
    for (const auto& a : args)
        e.aggregate = e.aggregate || a.aggregate;
    if (fname == u"IIF") {
        need(3, 3);
        const QString condition = conditionSql(args[0]);
        Expr out = unified(args[1], args[2], [&](const QString& yes, const QString& no) {
            return QStringLiteral("(CASE WHEN ") + condition + QStringLiteral(" THEN ") + yes + QStringLiteral(" ELSE ") + no + QStringLiteral(" END)");
        });
        out.aggregate = out.aggregate || args[0].aggregate;
        return out;
    }
    if (fname == u"ISNULL") {
        need(1, 1);
        e.sql = QStringLiteral("(CASE WHEN ") + valueSql(args[0]) + QStringLiteral(" IS NULL THEN -1 ELSE 0 END)");
        e.kind = Kind::Whole;
        return e;
    }
    if (fname == u"NZ") {
        need(1, 2);
        if (args.size() == 2)
            return unified(args[0], args[1], [](const QString& value, const QString& ifNull) {
                return QStringLiteral("coalesce(") + value + QStringLiteral(", ") + ifNull + u')';
            });
        e.sql = QStringLiteral("coalesce(") + textSql(args[0]) + QStringLiteral(", '')");
        e.isText = true;
        return e;
    }
    if (fname == u"CCUR") {
        need(1, 1);
        e.sql = unitsSql(args[0]);
        e.kind = Kind::Currency;
        return e;
    }
    if (fname == u"MIN" || fname == u"MAX") { // the scalar forms
        if (pg_) // Null when any is Null, as on SQLite, where least/greatest pass over Nulls
            e.sql = QStringLiteral("(CASE WHEN num_nulls(") + joined() + QStringLiteral(") = 0 THEN ")
                    + (fname == u"MIN" ? QStringLiteral("least(") : QStringLiteral("greatest(")) + joined() + QStringLiteral(") END)");
        else
            e.sql = fname.toLower() + u'(' + joined() + u')';
        return e;
    }
    const auto f = runtimeFunctions().constFind(fname);
    if (f == runtimeFunctions().constEnd())
        throw JetError(3085, QStringLiteral("表达式中 '%1' 函数未定义。").arg(fname), kEngineSource, statementDetail(stmt_));
    if (pg_) { // every runtime function of corvane_ext takes texts
        QStringList texts;
        for (const auto& a : args)
            texts << textSql(a);
        e.sql = QStringLiteral("jet_") + fname.toLower() + u'(' + texts.join(QStringLiteral(", ")) + u')';
    } else {
        e.sql = QStringLiteral("jet_") + fname.toLower() + u'(' + joined() + u')';
    }
    if (fname == u"VAL" && args.size() == 1) {
        e.valCall = e.sql;
        e.valRead = pg_ ? textSql(args[0]) : valueSql(args[0]);
    }
    e.isText = f.value();
    e.kind = f.value() ? Kind::Text : Kind::Unknown;
    return e;
}

} // namespace

Plan translate(const QString& statement, const TokenList& tokens, TranslationContext& context, bool inlineAll)
{
    const TargetScope target(context.target() == Target::Postgres);
    Translator t(statement, tokens, context, inlineAll);
    return t.run();
}

} // namespace jet::sql
