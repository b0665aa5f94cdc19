// Splits a statement in the original dialect into tokens: names (bare or bracketed), text, number
// and #date# literals and operators. The translator and its cache key work on these.
#pragma once

#include <QString>
#include <vector>

namespace jet::sql {

enum class TokenKind { Word, Bracket, String, Number, Date, Op, End };

struct Token {
    TokenKind kind = TokenKind::End;
    int pos = 0;      // offset in the statement text
    int length = 0;   // length in the statement text
    // names: the name; strings: the value; numbers/dates: as written; ops: the op. A view into the
    // statement text, which must outlive the tokens; `unescaped` holds a text literal with doubled quotes.
    QStringView view;
    QString unescaped;
    int literal = -1; // ordinal among the literal tokens (strings, numbers, dates)

    QStringView value() const { return unescaped.isNull() ? view : QStringView(unescaped); }
    QString str() const { return unescaped.isNull() ? view.toString() : unescaped; }

    bool isLiteral() const { return kind == TokenKind::String || kind == TokenKind::Number || kind == TokenKind::Date; }
    bool isName() const { return kind == TokenKind::Word || kind == TokenKind::Bracket; }
    // A number literal that is bound as a 64-bit whole number (not 2.5, 1E3 or 9E99).
    bool isWholeNumber() const;
    bool isOp(const char* op) const;
    bool isWord(const char* word) const; // bare word, any case
};

struct TokenList {
    std::vector<Token> tokens; // always ends with an End token
    int literalCount = 0;
    std::vector<int> literalTokens; // token index of each literal ordinal

    const Token& literalToken(int ordinal) const { return tokens[size_t(literalTokens[size_t(ordinal)])]; }
};

// Raises JetError 3075 on an unterminated literal or bracket.
TokenList tokenize(const QString& statement);

// The statement's shape with the literal values left out: statements differing only in literal
// values share one translation. Whole and fractional numbers differ in shape, since currency
// arithmetic is exact with the one and a double's with the other.
QString skeletonKey(const TokenList& list);

} // namespace jet::sql
