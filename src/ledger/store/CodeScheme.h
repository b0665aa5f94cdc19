// The book's account code structure from qpls: the number of levels and the length of each. A code
// of level n is Total(n) characters long and begins with its parent's code of Total(n-1).
#pragma once

#include <QString>
#include <array>

struct CodeScheme {
    int levels = 0;
    std::array<int, 6> lengths{}; // a Null length counts as 0
    std::array<int, 6> totals{};

    // Reads kmjs and km1 … km6 of the open book.
    static CodeScheme Read();

    // "(4-2-2)"; empty when the number of levels is not 1 to 6.
    QString Pattern() const;
    // The first level whose total length equals the length, 0 when none does.
    int LevelOfLength(int length) const;
    int Total(int level) const { return level >= 1 && level <= 6 ? totals[size_t(level - 1)] : 0; }
    // The parent's code: the first Total(level - 1) characters; empty at level 1 or for a length that
    // is no level's.
    QString ParentOf(const QString& code) const;
};
