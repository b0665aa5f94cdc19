// Recursive-descent translator of the original dialect into SQLite. Expressions are parsed with the
// original's operator precedence so that &, text +, Mod, \ and / keep their meaning; names are always
// emitted double-quoted (the connection refuses double-quoted text, so a misspelt name fails).
#include "platform/jet/SqlTranslator.h"

#include "platform/jet/Jet.h"
#include "platform/jet/JetTypes.h"

#include <QDate>
#include <QSet>
#include <QTime>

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

// Matches pattern[pi…] against text[ti…]; classes [abc] [a-z] [!x].
bool likeAt(const QString& text, int ti, const QString& p, int pi)
{
    while (pi < p.size()) {
        const QChar c = p[pi];
        if (c == u'*') {
            while (pi < p.size() && p[pi] == u'*')
                ++pi;
            if (pi == p.size())
                return true;
            for (int k = ti; k <= text.size(); ++k)
                if (likeAt(text, k, p, pi))
                    return true;
            return false;
        }
        if (ti >= text.size())
            return false;
        const QChar t = text[ti];
        if (c == u'?') {
            ++ti; ++pi;
        } else if (c == u'#') {
            if (!t.isDigit())
                return false;
            ++ti; ++pi;
        } else if (c == u'[') {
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
            if (hit == negate)
                return false;
            ++ti;
            pi = close + 1;
        } else {
            if (!charEqualNoCase(c, t))
                return false;
            ++ti; ++pi;
        }
    }
    return ti == text.size();
}

} // namespace

bool jetLike(const QString& text, const QString& pattern) { return likeAt(text, 0, pattern, 0); }

namespace {

struct Expr {
    QString sql;
    bool isText = false;    // known to give text (for the meaning of +)
    bool column = false;    // a plain column reference
    bool aggregate = false; // contains an aggregate call
};

// l becomes `sql`, an operator applied to l and r: no longer a plain column, nor known text.
void combine(Expr& l, const Expr& r, QString sql)
{
    l.sql = std::move(sql);
    l.isText = l.column = false;
    l.aggregate = l.aggregate || r.aggregate;
}

// An operator the engine computes through one of its functions, fn(l, r).
void combineCall(Expr& l, const Expr& r, const QString& fn)
{
    combine(l, r, fn + u'(' + l.sql + QStringLiteral(", ") + r.sql + u')');
}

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
        : stmt_(statement), t_(list.tokens), ctx_(ctx), inlineAll_(inlineAll) {}

    Plan run();

private:
    const QString& stmt_;
    const std::vector<Token>& t_;
    TranslationContext& ctx_;
    bool inlineAll_;
    int i_ = 0;
    int inlineDepth_ = 0;
    int exprCounter_ = 1000;
    Plan plan_;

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
        throw JetError(3075, QStringLiteral("查询表达式中语法错误（%1，位于“%2”）。语句：%3").arg(what, near, stmt_));
    }
    [[noreturn]] void unsupported(const QString& what) const
    {
        throw JetError(3075, QStringLiteral("不支持的 SQL 语法（%1）。语句：%2").arg(what, stmt_));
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
    void createStatement();
    void alterStatement();
    void dropStatement();
    QString columnDefinition(const QString& table, bool forAlter, QStringList& extra, bool& hasPrimaryKey);
    QString indexName(const QString& table, const QString& index) { return quoteName(table + u'_' + index); }
    QString createIndexSql(const QString& table, const QString& index, bool unique, const QString& columns)
    {
        return QStringLiteral("CREATE ") + (unique ? QStringLiteral("UNIQUE ") : QString()) + QStringLiteral("INDEX ")
               + indexName(table, index) + QStringLiteral(" ON ") + quoteName(table) + u' ' + columns;
    }
    // CREATE, ALTER and DROP: a schema change, its first word taken
    void beginSchema()
    {
        plan_.kind = PlanKind::Schema;
        plan_.writesSchema = true;
        take();
    }
    QString columnList(QStringList* names = nullptr);
    // Boolean columns hold -1/0 whatever non-zero value a statement writes (a check box's 1).
    QString booleanValue(const QString& table, const QString& column, const QString& value);

    // ---- expressions
    Expr expr() { return orExpr(); }
    Expr orExpr();
    Expr andExpr();
    Expr notExpr();
    Expr comparison();
    Expr concatExpr();
    Expr addExpr();
    Expr callChain(Expr (Translator::*operand)(), bool (Translator::*accept)(const char*), const char* op, const QString& fn);
    Expr modExpr();
    Expr intDivExpr();
    Expr mulExpr();
    Expr unaryExpr();
    Expr powExpr();
    Expr primary();
    Expr functionCall(const QString& fname);
    QString likeRight(const QString& left, bool negate);
    QString exprList();
};

QString Translator::literal(const Token& t)
{
    if (!inlining()) {
        plan_.boundLiterals.push_back(t.literal);
        return u'?' + QString::number(t.literal + 1);
    }
    switch (t.kind) {
    case TokenKind::String: return quoteText(t.str());
    case TokenKind::Number: return t.str();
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
        throw JetError(3129, QStringLiteral("无效的 SQL 语句；期待 'DELETE'、'INSERT'、'PROCEDURE'、'SELECT' 或 'UPDATE'。语句：%1").arg(stmt_));
    }
    acceptOp(";");
    if (peek().kind != TokenKind::End)
        throw JetError(3142, QStringLiteral("在 SQL 语句结束之后找到字符。语句：%1").arg(stmt_));
    return plan_;
}

// ---------------------------------------------------------------- SELECT

QString Translator::selectStatement(bool topLevel)
{
    bool plain = true;
    QString sql = selectCore(topLevel, plain);
    bool unioned = false;
    while (atWord("UNION")) {
        take();
        unioned = true;
        sql += QStringLiteral(" UNION ");
        if (acceptWord("ALL"))
            sql += QStringLiteral("ALL ");
        bool ignored = true;
        const bool paren = acceptOp("(");
        sql += selectCore(false, ignored);
        if (paren)
            expectOp(")");
    }
    if (unioned && topLevel) {
        plan_.rowidColumn = false;
        plan_.table.clear();
    }
    return sql;
}

QString Translator::selectCore(bool topLevel, bool& plain)
{
    if (acceptOp("(")) {
        QString inner = selectStatement(false);
        expectOp(")");
        plain = false;
        return inner;
    }
    expectWord("SELECT");
    QString head = QStringLiteral("SELECT ");
    bool distinct = false;
    if (acceptWord("DISTINCT")) {
        head += QStringLiteral("DISTINCT ");
        distinct = true;
    } else if (!acceptWord("DISTINCTROW")) {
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
    bool aggregate = false;
    {
        Inline keep(*this);
        do {
            if (acceptOp("*")) {
                items << QStringLiteral("*");
                continue;
            }
            if (peek().isName() && (atOp(".", 1) || atOp("!", 1)) && atOp("*", 2)) {
                items << quoteName(peek().str()) + QStringLiteral(".*");
                i_ += 3;
                continue;
            }
            Expr e = expr();
            aggregate = aggregate || e.aggregate;
            QString item = e.sql;
            if (acceptWord("AS"))
                item += QStringLiteral(" AS ") + quoteName(takeName());
            else if (!e.column)
                item += QStringLiteral(" AS ") + quoteName(QStringLiteral("Expr") + QString::number(exprCounter_++));
            items << item;
        } while (acceptOp(","));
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
    QString where, groupBy, having, orderBy;
    if (acceptWord("WHERE"))
        where = QStringLiteral(" WHERE ") + expr().sql;
    if (atWord("GROUP")) {
        take();
        expectWord("BY");
        Inline keep(*this);
        groupBy = QStringLiteral(" GROUP BY ") + exprList();
    }
    if (acceptWord("HAVING"))
        having = QStringLiteral(" HAVING ") + expr().sql;
    if (atWord("ORDER")) {
        take();
        expectWord("BY");
        Inline keep(*this);
        QStringList keys;
        do {
            QString k = expr().sql;
            if (acceptWord("DESC"))
                k += QStringLiteral(" DESC");
            else
                acceptWord("ASC");
            keys << k;
        } while (acceptOp(","));
        orderBy = QStringLiteral(" ORDER BY ") + keys.join(QStringLiteral(", "));
    }

    plain = hasFrom && !from.joined && from.sources.size() == 1 && !from.sources[0].table.isEmpty()
            && !distinct && !aggregate && groupBy.isEmpty() && having.isEmpty()
            && !from.sources[0].external && ctx_.isBaseTable(from.sources[0].table);
    QString rowidItem;
    if (topLevel && plain && !into.isEmpty() && orderBy.isEmpty())
        orderBy = QStringLiteral(" ORDER BY ") + quoteName(from.sources[0].alias) + QStringLiteral(".rowid");
    if (topLevel && plain && into.isEmpty() && !atWord("UNION")) {
        const QString ref = quoteName(from.sources[0].alias) + QStringLiteral(".rowid");
        if (orderBy.isEmpty())
            orderBy = QStringLiteral(" ORDER BY ") + ref;
        rowidItem = QStringLiteral(", ") + ref + QStringLiteral(" AS \"__rowid__\"");
        plan_.rowidColumn = true;
        plan_.table = from.sources[0].table;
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
        parts << expr().sql;
    } while (acceptOp(","));
    return parts.join(QStringLiteral(", "));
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
        const QString on = expr().sql;
        info.onConditions << on;
        sql += kind + right + QStringLiteral(" ON ") + on;
    }
    return sql;
}

QString Translator::optionalAlias()
{
    if (acceptWord("AS"))
        return takeName();
    const Token& t = peek();
    if (t.kind == TokenKind::Bracket || (t.kind == TokenKind::Word && !isClauseWord(t)))
        return takeName();
    return {};
}

QString Translator::tablePrimary(FromInfo& info)
{
    if (acceptOp("(")) {
        if (atWord("SELECT")) {
            const QString sub = selectStatement(false);
            expectOp(")");
            const QString alias = optionalAlias();
            Source s;
            s.alias = alias;
            s.sql = u'(' + sub + u')' + (alias.isEmpty() ? QString() : QStringLiteral(" AS ") + quoteName(alias));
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
    s.nameSql = quoteName(s.table);
    if (atWord("IN") && peek(1).kind == TokenKind::String) {
        take();
        const QString path = take().str();
        plan_.externals << path;
        s.nameSql = quoteName(ctx_.externalSchema(path)) + u'.' + quoteName(s.table);
        s.external = true;
    }
    const QString alias = optionalAlias();
    s.alias = alias.isEmpty() ? s.table : alias;
    s.sql = s.nameSql + (alias.isEmpty() ? QString() : QStringLiteral(" AS ") + quoteName(alias));
    info.sources.push_back(s);
    return s.sql;
}

// ---------------------------------------------------------------- INSERT / UPDATE / DELETE

QString Translator::booleanValue(const QString& table, const QString& column, const QString& value)
{
    for (const auto& [name, type] : ctx_.columnTypes(table))
        if (type == dbBoolean && name.compare(column, Qt::CaseInsensitive) == 0)
            return QStringLiteral("jet_bool(") + value + u')';
    return value;
}

QString Translator::columnList(QStringList* names)
{
    QStringList cols;
    expectOp("(");
    do {
        QString c = takeName();
        if (acceptOp(".") || acceptOp("!"))
            c = takeName();
        if (names)
            *names << c;
        cols << quoteName(c);
    } while (acceptOp(","));
    expectOp(")");
    return u'(' + cols.join(QStringLiteral(", ")) + u')';
}

void Translator::insertStatement()
{
    take();
    expectWord("INTO");
    const QString table = takeName();
    QString target = quoteName(table);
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
        sql += u' ' + columnList(&columns);
    if (acceptWord("VALUES")) {
        expectOp("(");
        if (columns.isEmpty() && plan_.externals.isEmpty())
            for (const auto& c : ctx_.columnTypes(table))
                columns << c.first;
        QStringList values;
        do {
            const QString v = expr().sql;
            values << (values.size() < columns.size() ? booleanValue(table, columns[values.size()], v) : v);
        } while (acceptOp(","));
        sql += QStringLiteral(" VALUES (") + values.join(QStringLiteral(", ")) + u')';
        expectOp(")");
    } else if (atWord("SELECT") || atOp("(")) {
        // a nested SELECT keeps rowid order so that the new rows keep the source's table order
        const Plan saved = plan_;
        const QString select = selectStatement(true);
        const std::vector<int> bound = plan_.boundLiterals;
        const QStringList externals = plan_.externals;
        plan_ = saved;
        plan_.boundLiterals = bound;
        plan_.externals = externals;
        if (plan_.rowidColumn)
            plan_.rowidColumn = false;
        QString s = select;
        // drop the helper rowid column of a plain SELECT: the insert is positional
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
    struct Assignment { QString qualifier, column, value; };
    std::vector<Assignment> sets;
    do {
        Assignment a;
        a.column = takeName();
        if (acceptOp(".") || acceptOp("!")) {
            a.qualifier = a.column;
            a.column = takeName();
        }
        expectOp("=");
        a.value = expr().sql;
        sets.push_back(a);
    } while (acceptOp(","));
    QString where;
    if (acceptWord("WHERE"))
        where = expr().sql;

    auto setList = [&](const QString& table) {
        QStringList out;
        for (const auto& a : sets)
            out << quoteName(a.column) + QStringLiteral(" = ") + booleanValue(table, a.column, a.value);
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
    plan_.sql = QStringLiteral("UPDATE ") + t.nameSql + QStringLiteral(" AS ") + quoteName(t.alias) + QStringLiteral(" SET ")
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
        where = expr().sql;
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
    plan_.sql = QStringLiteral("DELETE FROM ") + target->nameSql + QStringLiteral(" WHERE rowid IN (SELECT ")
                + quoteName(target->alias) + QStringLiteral(".rowid FROM ") + from.sql
                + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where) + u')';
}

// ---------------------------------------------------------------- TRANSFORM

void Translator::transformStatement()
{
    Inline keep(*this);
    take();
    const Token& fn = take();
    if (fn.kind != TokenKind::Word || !aggregateNames().contains(fn.str().toUpper()) || !atOp("("))
        syntax(QStringLiteral("TRANSFORM 后应为聚合函数"));
    take();
    plan_.transformAggregate = fn.str().toUpper();
    plan_.transformArgument = atOp("*") ? (take(), QStringLiteral("1")) : expr().sql;
    expectOp(")");
    expectWord("SELECT");
    QStringList items;
    do {
        Expr e = expr();
        QString item = e.sql;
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
        fromWhere += QStringLiteral(" WHERE ") + expr().sql;
    QString tail;
    if (atWord("GROUP")) {
        take();
        expectWord("BY");
        tail += QStringLiteral(" GROUP BY ") + exprList();
    }
    if (acceptWord("HAVING"))
        tail += QStringLiteral(" HAVING ") + expr().sql;
    QString order;
    if (atWord("ORDER")) {
        take();
        expectWord("BY");
        QStringList keys;
        do {
            QString k = expr().sql;
            if (acceptWord("DESC")) k += QStringLiteral(" DESC"); else acceptWord("ASC");
            keys << k;
        } while (acceptOp(","));
        order = QStringLiteral(" ORDER BY ") + keys.join(QStringLiteral(", "));
    }
    expectWord("PIVOT");
    plan_.transformPivot = concatExpr().sql;
    if (acceptWord("IN")) {
        expectOp("(");
        do {
            plan_.transformValues << expr().sql;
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
        throw JetError(3259, QStringLiteral("无效的字段数据类型 %1。语句：%2").arg(typeTok.str(), stmt_));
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
                c += columnList();
                items << c;
            } else {
                items << columnDefinition(table, false, extra, hasPk);
            }
        } while (acceptOp(","));
        expectOp(")");
        plan_.sql = QStringLiteral("CREATE TABLE ") + quoteName(table) + QStringLiteral(" (") + items.join(QStringLiteral(", ")) + u')';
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
            QString c = quoteName(takeName());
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
            plan_.sql = createIndexSql(table, name, unique, columnList());
            return;
        }
        acceptWord("COLUMN");
        QStringList extra;
        bool pk = true;
        plan_.sql = QStringLiteral("ALTER TABLE ") + quoteName(table) + QStringLiteral(" ADD COLUMN ")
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
        plan_.sql = QStringLiteral("ALTER TABLE ") + quoteName(table) + QStringLiteral(" DROP COLUMN ") + quoteName(takeName());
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
        plan_.sql = QStringLiteral("DROP TABLE ") + quoteName(plan_.table);
    } else if (acceptWord("INDEX")) {
        const QString index = takeName();
        expectWord("ON");
        plan_.table = takeName();
        plan_.sql = QStringLiteral("DROP INDEX ") + indexName(plan_.table, index);
    } else if (acceptWord("VIEW")) {
        plan_.sql = QStringLiteral("DROP VIEW ") + quoteName(takeName());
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
        if (op == u" OR ")
            combine(l, r, u'(' + l.sql + op + r.sql + u')');
        else if (op == u" XOR ")
            combine(l, r, QStringLiteral("(CASE WHEN (%1) <> 0 AND (%2) = 0 OR (%1) = 0 AND (%2) <> 0 THEN -1 ELSE 0 END)").arg(l.sql, r.sql));
        else if (op == u" EQV ")
            combine(l, r, QStringLiteral("(CASE WHEN ((%1) <> 0) = ((%2) <> 0) THEN -1 ELSE 0 END)").arg(l.sql, r.sql));
        else
            combine(l, r, QStringLiteral("(CASE WHEN (%1) = 0 OR (%2) <> 0 THEN -1 ELSE 0 END)").arg(l.sql, r.sql));
    }
    return l;
}

Expr Translator::andExpr()
{
    Expr l = notExpr();
    while (acceptWord("AND")) {
        const Expr r = notExpr();
        combine(l, r, u'(' + l.sql + QStringLiteral(" AND ") + r.sql + u')');
    }
    return l;
}

Expr Translator::notExpr()
{
    if (acceptWord("NOT")) {
        Expr e = notExpr();
        e.sql = QStringLiteral("NOT ") + e.sql;
        e.isText = e.column = false;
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
            l.sql = u'(' + l.sql + u' ' + op + u' ' + r.sql + u')';
            l.aggregate = l.aggregate || r.aggregate;
        } else if (atWord("IS")) {
            take();
            const bool negate = acceptWord("NOT");
            expectWord("NULL");
            l.sql = u'(' + l.sql + (negate ? QStringLiteral(" IS NOT NULL)") : QStringLiteral(" IS NULL)"));
        } else {
            bool negate = false;
            int k = 0;
            if (atWord("NOT")) { negate = true; k = 1; }
            if (atWord("LIKE", k)) {
                i_ += k + 1;
                l.sql = likeRight(l.sql, negate);
            } else if (atWord("BETWEEN", k)) {
                i_ += k + 1;
                Expr lo = concatExpr();
                expectWord("AND");
                Expr hi = concatExpr();
                l.sql = u'(' + l.sql + (negate ? QStringLiteral(" NOT") : QString()) + QStringLiteral(" BETWEEN ") + lo.sql
                        + QStringLiteral(" AND ") + hi.sql + u')';
            } else if (atWord("IN", k) && peek(k + 1).isOp("(")) {
                i_ += k + 2;
                QString inner;
                if (atWord("SELECT"))
                    inner = selectStatement(false);
                else
                    inner = exprList();
                expectOp(")");
                l.sql = u'(' + l.sql + (negate ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) + inner + QStringLiteral("))");
            } else {
                break;
            }
        }
        l.isText = l.column = false;
    }
    return l;
}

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
    Expr pattern = concatExpr();
    return u'(' + (negate ? QStringLiteral("NOT ") : QString()) + QStringLiteral("jet_like(") + left + QStringLiteral(", ") + pattern.sql + QStringLiteral("))");
}

Expr Translator::concatExpr()
{
    Expr l = addExpr();
    if (!atOp("&"))
        return l;
    QStringList parts{l.sql};
    bool aggregate = l.aggregate;
    while (acceptOp("&")) {
        Expr r = addExpr();
        parts << r.sql;
        aggregate = aggregate || r.aggregate;
    }
    Expr out;
    out.sql = QStringLiteral("jet_concat(") + parts.join(QStringLiteral(", ")) + u')';
    out.isText = true;
    out.aggregate = aggregate;
    return out;
}

Expr Translator::addExpr()
{
    Expr l = modExpr();
    while (atOp("+") || atOp("-")) {
        const bool plus = take().str() == u"+";
        Expr r = modExpr();
        if (plus && (l.isText || r.isText)) {
            combineCall(l, r, QStringLiteral("jet_add"));
            l.isText = true;
        } else {
            combine(l, r, u'(' + l.sql + (plus ? QStringLiteral(" + ") : QStringLiteral(" - ")) + r.sql + u')');
        }
    }
    return l;
}

// A left-associative operator the engine computes through one of its functions: a op b op c.
Expr Translator::callChain(Expr (Translator::*operand)(), bool (Translator::*accept)(const char*), const char* op, const QString& fn)
{
    Expr l = (this->*operand)();
    while ((this->*accept)(op)) {
        const Expr r = (this->*operand)();
        combineCall(l, r, fn);
    }
    return l;
}

Expr Translator::modExpr()
{
    return callChain(&Translator::intDivExpr, &Translator::acceptWord, "MOD", QStringLiteral("jet_mod"));
}

Expr Translator::intDivExpr()
{
    return callChain(&Translator::mulExpr, &Translator::acceptOp, "\\", QStringLiteral("jet_idiv"));
}

Expr Translator::mulExpr()
{
    Expr l = unaryExpr();
    while (atOp("*") || atOp("/")) {
        const bool times = take().str() == u"*";
        const Expr r = unaryExpr();
        if (times)
            combine(l, r, u'(' + l.sql + QStringLiteral(" * ") + r.sql + u')');
        else
            combineCall(l, r, QStringLiteral("jet_div"));
    }
    return l;
}

Expr Translator::unaryExpr()
{
    if (acceptOp("-")) {
        Expr e = unaryExpr();
        e.sql = QStringLiteral("(-") + e.sql + u')';
        e.isText = e.column = false;
        return e;
    }
    if (acceptOp("+"))
        return unaryExpr();
    return powExpr();
}

Expr Translator::powExpr()
{
    return callChain(&Translator::primary, &Translator::acceptOp, "^", QStringLiteral("jet_pow"));
}

Expr Translator::primary()
{
    const Token& t = peek();
    Expr e;
    if (t.isLiteral()) {
        take();
        e.sql = literal(t);
        e.isText = t.kind == TokenKind::String;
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
        if (upper == u"NULL") { take(); e.sql = QStringLiteral("NULL"); return e; }
        if (upper == u"TRUE") { take(); e.sql = QStringLiteral("-1"); return e; }
        if (upper == u"FALSE") { take(); e.sql = QStringLiteral("0"); return e; }
        if (upper == u"EXISTS" && atOp("(", 1)) {
            i_ += 2;
            e.sql = QStringLiteral("(CASE WHEN EXISTS (") + selectStatement(false) + QStringLiteral(") THEN -1 ELSE 0 END)");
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
        QString ref = quoteName(t.str());
        while ((atOp(".") || atOp("!")) && peek(1).isName()) {
            take();
            ref += u'.' + quoteName(take().str());
        }
        e.sql = ref;
        e.column = true;
        return e;
    }
    if (t.isOp("?"))
        syntax(QStringLiteral("不支持参数"));
    syntax(QStringLiteral("缺少表达式"));
}

Expr Translator::functionCall(const QString& fname)
{
    Expr e;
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
    auto argSql = [&](size_t k) { return k < args.size() ? args[k].sql : QString(); };
    auto joined = [&]() {
        QStringList s;
        for (const auto& a : args) s << a.sql;
        return s.join(QStringLiteral(", "));
    };
    auto need = [&](size_t lo, size_t hi) {
        if (args.size() < lo || args.size() > hi)
            throw JetError(3075, QStringLiteral("函数 %1 的参数个数不对。语句：%2").arg(fname, stmt_));
    };
    if (aggregateNames().contains(fname) && (args.size() <= 1 || (fname != u"MIN" && fname != u"MAX"))) {
        e.aggregate = true;
        if (star) { e.sql = QStringLiteral("count(*)"); return e; }
        need(1, 1);
        const QString d = distinct ? QStringLiteral("DISTINCT ") : QString();
        if (fname == u"FIRST" || fname == u"LAST")
            e.sql = QStringLiteral("jet_") + fname.toLower() + u'(' + args[0].sql + u')';
        else if (fname == u"STDEV" || fname == u"STDEVP" || fname == u"VAR" || fname == u"VARP")
            e.sql = QStringLiteral("jet_") + fname.toLower() + u'(' + args[0].sql + u')';
        else
            e.sql = fname.toLower() + u'(' + d + args[0].sql + u')';
        e.isText = (fname == u"MIN" || fname == u"MAX" || fname == u"FIRST" || fname == u"LAST") && args[0].isText;
        return e;
    }
    for (const auto& a : args)
        e.aggregate = e.aggregate || a.aggregate;
    if (fname == u"IIF") {
        need(3, 3);
        e.sql = QStringLiteral("(CASE WHEN ") + argSql(0) + QStringLiteral(" THEN ") + argSql(1) + QStringLiteral(" ELSE ")
                + argSql(2) + QStringLiteral(" END)");
        e.isText = args[1].isText && args[2].isText;
        return e;
    }
    if (fname == u"ISNULL") {
        need(1, 1);
        e.sql = QStringLiteral("(CASE WHEN ") + argSql(0) + QStringLiteral(" IS NULL THEN -1 ELSE 0 END)");
        return e;
    }
    if (fname == u"NZ") {
        need(1, 2);
        e.sql = QStringLiteral("coalesce(") + argSql(0) + QStringLiteral(", ") + (args.size() == 2 ? argSql(1) : QStringLiteral("''")) + u')';
        e.isText = args.size() == 1 || args[1].isText;
        return e;
    }
    if (fname == u"MIN" || fname == u"MAX") { // the scalar forms
        e.sql = fname.toLower() + u'(' + joined() + u')';
        return e;
    }
    const auto f = runtimeFunctions().constFind(fname);
    if (f == runtimeFunctions().constEnd())
        throw JetError(3085, QStringLiteral("表达式中 '%1' 函数未定义。语句：%2").arg(fname, stmt_));
    e.sql = QStringLiteral("jet_") + fname.toLower() + u'(' + joined() + u')';
    e.isText = f.value();
    return e;
}

} // namespace

Plan translate(const QString& statement, const TokenList& tokens, TranslationContext& context, bool inlineAll)
{
    Translator t(statement, tokens, context, inlineAll);
    return t.run();
}

} // namespace jet::sql
