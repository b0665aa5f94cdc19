// Tokenizer of the original dialect. Names may be Chinese; "…" is a text literal as in the original.
#include "platform/jet/SqlTokenizer.h"

#include "platform/jet/Jet.h"

namespace jet::sql {

// Scans a statement once from left to right and turns it into a flat token list, then folds that
// list into a cache key. tokenize skips blanks, lets the first character pick the token's form,
// and closes the list with an End token. Values stay views into the caller's text, except a text
// literal whose doubled quotes had to be undone. Literals are numbered as they are found, and
// skeletonKey later keeps their kind but drops their value.
bool Token::isOp(const char* op) const
{
    return kind == TokenKind::Op && view == QLatin1String(op);
}

// A bracketed name never matches, so [Select] stays a name where a bare Select reads as the
// keyword.
bool Token::isWord(const char* word) const
{
    return kind == TokenKind::Word && view.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

namespace {

bool isSpace(QChar c)
{
    // U+3000, the full-width space, has to be listed because isWordChar takes other characters
    // from 0x80 up as parts of a name.
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f' || c == QChar(0x3000);
}

bool isWordChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 0x80)
        return !isSpace(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '$';
}

bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

[[noreturn]] void fail(const QString& statement, const QString& what)
{
    throw JetError(3075, QStringLiteral("语法错误（%1）。").arg(what), kEngineSource, statementDetail(statement));
}

// Reads a quoted literal whose quote is doubled inside; returns the index after the closing quote.
// The value is a view of the text unless a doubled quote had to be undone.
int readQuoted(const QString& s, int i, QChar quote, Token& t)
{
    // i arrives on the opening quote. For 'it''s' start is 1, the pair at 3 and 4 is stepped over,
    // the quote at 6 closes, and 7 is returned.
    const int n = s.size();
    const int start = ++i;
    bool doubled = false;
    while (i < n) {
        if (s[i] == quote) {
            if (i + 1 < n && s[i + 1] == quote) {
                doubled = true;
                i += 2;
                continue;
            }
            t.view = QStringView(s).mid(start, i - start);
            // Without a doubled quote unescaped stays null, which is how value() and str() know to
            // use the view.
            if (doubled) {
                t.unescaped = t.view.toString();
                t.unescaped.replace(QString(2, quote), QString(quote));
            }
            return i + 1;
        }
        ++i;
    }
    return -1;
}

} // namespace

TokenList tokenize(const QString& s)
{
    TokenList out;
    out.tokens.reserve(32);
    const int n = s.size();
    int i = 0;
    while (true) {
        while (i < n && isSpace(s[i]))
            ++i;
        Token t;
        t.pos = i;
        if (i >= n) {
            t.kind = TokenKind::End;
            out.tokens.push_back(std::move(t));
            break;
        }
        const QChar c = s[i];
        if (c == u'\'' || c == u'"') {
            t.kind = TokenKind::String;
            const int end = readQuoted(s, i, c, t);
            if (end < 0)
                fail(s, QStringLiteral("文本没有结束"));
            i = end;
        } else if (c == u'[') {
            // The first ] ends the name; blanks, operators and keywords before it belong to the
            // name.
            const int close = s.indexOf(u']', i + 1);
            if (close < 0)
                fail(s, QStringLiteral("名称没有结束"));
            t.kind = TokenKind::Bracket;
            t.view = QStringView(s).mid(i + 1, close - i - 1);
            i = close + 1;
        } else if (c == u'#') {
            const int close = s.indexOf(u'#', i + 1);
            if (close < 0)
                fail(s, QStringLiteral("日期没有结束"));
            t.kind = TokenKind::Date;
            t.view = QStringView(s).mid(i + 1, close - i - 1).trimmed();
            // A dot before a digit starts a number only when no name or ) precedes it: "=.5" gives
            // = and .5, while "a.5" gives a, the dot and 5.
            i = close + 1;
        } else if (isDigit(c) || (c == u'.' && i + 1 < n && isDigit(s[i + 1])
                                  && (out.tokens.empty() || !(out.tokens.back().isName()
                                                              || out.tokens.back().isOp(")"))))) {
            int j = i;
            while (j < n && isDigit(s[j]))
                ++j;
            if (j < n && s[j] == u'.') {
                ++j;
                while (j < n && isDigit(s[j]))
                    ++j;
            }
            // The exponent is taken only if a digit follows, so 1E3 is one token but 2em is the
            // number 2 and the word em.
            if (j < n && (s[j] == u'e' || s[j] == u'E')) {
                int k = j + 1;
                if (k < n && (s[k] == u'+' || s[k] == u'-'))
                    ++k;
                if (k < n && isDigit(s[k])) {
                    j = k;
                    while (j < n && isDigit(s[j]))
                        ++j;
                }
            }
            t.kind = TokenKind::Number;
            t.view = QStringView(s).mid(i, j - i);
            i = j;
        } else if (isWordChar(c)) {
            int j = i;
            while (j < n && isWordChar(s[j]))
                ++j;
            t.kind = TokenKind::Word;
            t.view = QStringView(s).mid(i, j - i);
            i = j;
        } else {
            t.kind = TokenKind::Op;
            const QChar d = i + 1 < n ? s[i + 1] : QChar();
            // Any character no other branch claims becomes a one-character operator, so unknown
            // symbols are left for the parser to refuse.
            const int len = (c == u'<' && (d == u'>' || d == u'=')) || (c == u'>' && d == u'=') || (c == u'!' && d == u'=') ? 2 : 1;
            t.view = QStringView(s).mid(i, len);
            i += len;
        }
        // pos and length cover the delimiters, the view does not: [a b] has length 5 and the view
        // "a b".
        t.length = i - t.pos;
        if (t.isLiteral()) {
            t.literal = out.literalCount++;
            // Taken before the push, so the size is this token's own index: a = 1 AND b = 'x'
            // gives 2 and 6.
            out.literalTokens.push_back(int(out.tokens.size()));
        }
        out.tokens.push_back(std::move(t));
    }
    return out;
}

// The conversion also fails past the 64-bit range: 9223372036854775807 is whole, one more is not.
bool Token::isWholeNumber() const
{
    bool ok = false;
    if (kind == TokenKind::Number)
        (void)view.toLongLong(&ok);
    return ok;
}

// The control character before each token marks its kind and keeps neighbours apart, so "a b" and
// "ab" differ. x=1 and x=25 share a key; x=2.5 and x='1' each get another.
QString skeletonKey(const TokenList& list)
{
    QString key;
    key.reserve(list.tokens.size() * 6);
    for (const Token& t : list.tokens) {
        switch (t.kind) {
        case TokenKind::Word: key += u'\x02'; key += t.view; break;
        case TokenKind::Bracket: key += u'\x03'; key += t.view; break;
        case TokenKind::String: key += u'\x04'; break;
        case TokenKind::Number: key += t.isWholeNumber() ? u'\x05' : u'\x08'; break;
        case TokenKind::Date: key += u'\x06'; break;
        case TokenKind::Op: key += u'\x07'; key += t.view; break;
        case TokenKind::End: break;
        }
    }
    return key;
}

} // namespace jet::sql
