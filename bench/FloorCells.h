// The cell texts a floor makes for a report, held the cheapest way a screen could take them: every
// text of a row laid end to end in one arena, a cell being where its text begins and ends. A floor
// writes its cells as the report does (a cell written again keeps its last text), and the program then
// compares them, cell by cell, with the texts of the report's grid.
#pragma once

#include "platform/ui/FlexGrid.h"

#include <QString>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace floorcells {

class Sheet {
public:
    explicit Sheet(int columns) : columns_(columns) {}

    int columns() const { return columns_; }
    int rows() const { return int(cells_.size()) / columns_; }

    // A new row of empty cells, its index.
    int addRow()
    {
        cells_.resize(cells_.size() + size_t(columns_));
        return rows() - 1;
    }
    void set(int row, int column, std::string_view text)
    {
        Cell& c = cells_[size_t(row) * size_t(columns_) + size_t(column)];
        c.begin = uint32_t(arena_.size());
        arena_.append(text);
        c.end = uint32_t(arena_.size());
    }
    // The cell's text made in place at the arena's end by `write`, which appends to the string given.
    template <typename Write>
    void make(int row, int column, const Write& write)
    {
        Cell& c = cells_[size_t(row) * size_t(columns_) + size_t(column)];
        c.begin = uint32_t(arena_.size());
        write(arena_);
        c.end = uint32_t(arena_.size());
    }
    std::string_view text(int row, int column) const
    {
        const Cell& c = cells_[size_t(row) * size_t(columns_) + size_t(column)];
        return std::string_view(arena_).substr(c.begin, c.end - c.begin);
    }
    size_t bytes() const { return arena_.capacity() + cells_.capacity() * sizeof(Cell); }

private:
    struct Cell {
        uint32_t begin = 0, end = 0;
    };
    int columns_;
    std::string arena_;
    std::vector<Cell> cells_;
};

// A number of `units` in 10^-decimals, grouped by thousands as the reports show figures ("-1,234.50").
inline void appendGrouped(std::string& out, long long units, int decimals)
{
    const bool negative = units < 0;
    unsigned long long magnitude = negative ? 0ULL - (unsigned long long)units : (unsigned long long)units;
    unsigned long long scale = 1;
    for (int d = 0; d < decimals; ++d)
        scale *= 10;
    const unsigned long long whole = magnitude / scale, part = magnitude % scale;
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, whole).ptr;
    const int n = int(end - digits);
    if (negative)
        out += '-';
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    if (decimals > 0) {
        out += '.';
        char fraction[20];
        unsigned long long rest = part;
        for (int d = decimals - 1; d >= 0; --d, rest /= 10)
            fraction[d] = char('0' + rest % 10);
        out.append(fraction, size_t(decimals));
    }
}

// a / b rounded half away from zero to whole units (b not zero).
inline long long roundedQuotient(long long a, long long b)
{
    const bool negative = (a < 0) != (b < 0);
    const unsigned long long x = a < 0 ? 0ULL - (unsigned long long)a : (unsigned long long)a;
    const unsigned long long y = b < 0 ? 0ULL - (unsigned long long)b : (unsigned long long)b;
    const unsigned long long q = (2 * x + y) / (2 * y);
    return negative ? -(long long)q : (long long)q;
}

// 0 when every cell of the sheet is the grid's text of the same cell below its fixed rows and the grid
// has no other row; else 1, with the first difference on stderr.
inline int differs(const char* what, const ui::FlexGrid& grid, const Sheet& sheet)
{
    const int shown = grid.Rows() - grid.FixedRows();
    for (int r = 0; r < std::max(shown, sheet.rows()); ++r) {
        if (r >= shown || r >= sheet.rows()) {
            std::fprintf(stderr, "%s: the grid has %d rows below its header, the floor %d\n", what, shown, sheet.rows());
            return 1;
        }
        for (int c = 0; c < sheet.columns(); ++c) {
            const QString job = grid.TextMatrix(r + grid.FixedRows(), c);
            const std::string_view floor = sheet.text(r, c);
            if (job != QString::fromUtf8(floor.data(), qsizetype(floor.size()))) {
                std::fprintf(stderr, "%s: row %d of %d, column %d differs: job \"%s\", floor \"%.*s\"\n", what, r, shown, c,
                             job.toUtf8().constData(), int(floor.size()), floor.data());
                return 1;
            }
        }
    }
    return 0;
}

} // namespace floorcells
