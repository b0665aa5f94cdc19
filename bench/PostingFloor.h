// The posting's floor in memory, as an outsider writes it over what one read of each table gave: the
// settings row, the chart in table order, the month's lines. It makes the posting's refusals on what it
// read, sums the lines into their accounts in whole units, carries the previous closing, rolls the
// sub-accounts and the levels up (children before parents) and gives each chart row's new texts, for
// the caller to write each changed row once. The engine-specific reads and writes are the caller's.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace postingfloor {

// The month's figures in the order the chart holds them: twelve movements, then the closing balance.
constexpr int kFigures = 15;
constexpr int kMovements = 12;
constexpr const char* kNames[kFigures] = {"fydebit", "sydebit", "ywdebit", "fycredit", "sycredit", "ywcredit", "fdebit",
                                          "sdebit",  "wdebit",  "fcredit", "scredit",  "wcredit",  "z",       "s",  "w"};
constexpr bool isQuantity(int f) { return f == 1 || f == 4 || f == 7 || f == 10 || f == 13; }
constexpr int kClosing[3] = {12, 13, 14}; // z, s, w
constexpr int kCarried = 3;               // z, s, w of the previous month

using Text = std::optional<std::string>; // Null or a stored text

struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A stored figure in whole units of `decimals` ("" and Null are 0).
inline long long units(const Text& text, int decimals)
{
    if (!text)
        return 0;
    const std::string& s = *text;
    size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    const bool negative = i < s.size() && s[i] == '-';
    if (negative || (i < s.size() && s[i] == '+'))
        ++i;
    long long whole = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        whole = whole * 10 + (s[i] - '0');
    int kept = 0;
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++kept) {
            if (kept == decimals)
                throw std::runtime_error("a figure with more decimals than the book keeps: " + s);
            whole = whole * 10 + (s[i] - '0');
        }
    for (; kept < decimals; ++kept)
        whole *= 10;
    while (i < s.size() && s[i] == ' ')
        ++i;
    if (i != s.size())
        throw std::runtime_error("a figure the floor does not read: " + s);
    return negative ? -whole : whole;
}

// "###0.00": "1234.50", "-0.05", "0.00"; no point at no decimals.
inline std::string text(long long value, int decimals)
{
    const bool negative = value < 0;
    unsigned long long u = negative ? 0ULL - (unsigned long long)value : (unsigned long long)value;
    char buffer[32];
    char* end = buffer + sizeof buffer;
    char* p = end;
    for (int d = 0; d < decimals; ++d, u /= 10)
        *--p = char('0' + u % 10);
    if (decimals > 0)
        *--p = '.';
    do {
        *--p = char('0' + u % 10);
        u /= 10;
    } while (u);
    if (negative)
        *--p = '-';
    return std::string(p, end);
}

// The leading whole number of a voucher number, as its numbering reads it.
inline long long numberOf(const Text& t)
{
    long long n = 0;
    if (t)
        for (size_t i = t->find_first_not_of(' '); i < t->size() && (*t)[i] >= '0' && (*t)[i] <= '9'; ++i)
            n = n * 10 + ((*t)[i] - '0');
    return n;
}

inline std::string upper(std::string_view s)
{
    std::string u(s);
    for (char& c : u)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return u;
}

struct Settings {
    int month = 1;
    int year = 0;
    bool auditRequired = false;
    bool closed = false;
    int quantityDecimals = 2;
    int levels = 1;
    std::array<int, 6> levelLength{}; // the code length up to each level
    int previous() const { return month == 1 ? 13 : month - 1; }
    std::string periodKey() const { return std::to_string(year) + (month < 10 ? "0" : "") + std::to_string(month); }
};

struct ChartRow {
    long long rowid = 0;
    std::string code, parent, side, category;
    std::array<Text, kFigures> stored;
    std::array<Text, kCarried> previous; // the previous month's closing as stored
};

struct Line {
    Text account, debit, credit, quantityDebit, quantityCredit, foreignDebit, foreignCredit, word, number, checker, period;
    bool posted = false;
};

// A chart row's texts to write: its figures, then the previous closings (Null where a value stays).
struct Written {
    long long rowid = 0;
    std::array<Text, kFigures + kCarried> values;
    bool full = false; // the month's figures written, not only the carry
};

// The whole posting on what was read; raises Refused with the posting's reason.
inline std::vector<Written> post(const Settings& settings, const std::vector<ChartRow>& chart, std::vector<Line>& lines)
{
    if (settings.closed)
        throw Refused("the month is closed");
    const int qd = settings.quantityDecimals;
    const auto decimals = [&](int f) { return isQuantity(f) ? qd : 2; };

    std::unordered_map<std::string, size_t> byCode;
    byCode.reserve(chart.size() * 2);
    for (size_t i = 0; i < chart.size(); ++i)
        byCode.emplace(upper(chart[i].code), i);

    // the lines in word and number order (Latin letters of a word in either case alike); sorted only
    // when they came out of it
    const auto before = [](const Line& a, const Line& b) {
        const std::string_view wa = a.word ? std::string_view(*a.word) : std::string_view();
        const std::string_view wb = b.word ? std::string_view(*b.word) : std::string_view();
        for (size_t i = 0; i < wa.size() && i < wb.size(); ++i) {
            const char x = wa[i] >= 'a' && wa[i] <= 'z' ? char(wa[i] - 32) : wa[i];
            const char y = wb[i] >= 'a' && wb[i] <= 'z' ? char(wb[i] - 32) : wb[i];
            if (x != y)
                return (unsigned char)x < (unsigned char)y;
        }
        if (wa.size() != wb.size())
            return wa.size() < wb.size();
        return numberOf(a.number) < numberOf(b.number);
    };
    if (!std::is_sorted(lines.begin(), lines.end(), before))
        std::stable_sort(lines.begin(), lines.end(), before);

    const size_t n = chart.size();
    std::vector<std::array<long long, kFigures>> value(n);
    std::vector<char> full(n, 0);
    for (size_t i = 0; i < n; ++i) {
        for (int f = 0; f < kFigures; ++f)
            value[i][size_t(f)] = units(chart[i].stored[size_t(f)], decimals(f));
        for (int k = 0; k < kCarried; ++k) // the carry: the previous closing is the month's opening
            value[i][size_t(kClosing[k])] = units(chart[i].previous[size_t(k)], decimals(kClosing[k]));
    }
    const Line* previous = nullptr;
    for (const Line& line : lines) {
        if (line.posted)
            throw Refused("the month was posted already");
        if (settings.auditRequired && (!line.checker || line.checker->find_first_not_of(' ') == std::string::npos))
            throw Refused("an unaudited line");
        if (previous && previous->word == line.word && previous->number != line.number
            && numberOf(line.number) != numberOf(previous->number) + 1)
            throw Refused("voucher numbers that do not follow on");
        previous = &line;
        auto it = line.account ? byCode.find(*line.account) : byCode.end(); // codes are mostly stored as the chart holds them
        if (it == byCode.end())
            it = byCode.find(upper(line.account.value_or("")));
        if (it == byCode.end())
            throw Refused("a line whose account has no balance row");
        auto& v = value[it->second];
        const long long d = units(line.debit, 2), c = units(line.credit, 2), sd = units(line.quantityDebit, qd),
                        sc = units(line.quantityCredit, qd), wd = units(line.foreignDebit, 2), wc = units(line.foreignCredit, 2);
        const long long add[kMovements] = {d, sd, wd, c, sc, wc, d, sd, wd, c, sc, wc};
        for (int f = 0; f < kMovements; ++f)
            v[size_t(f)] += add[f];
        const std::string& side = chart[it->second].side;
        if (side == "借" || side == "贷") {
            const int sign = side == "借" ? 1 : -1;
            v[12] += sign * (d - c);
            v[13] += sign * (sd - sc);
            v[14] += sign * (wd - wc);
        }
        full[it->second] = 1;
    }

    // children before parents: item sub-accounts into their accounts, then each level into the one above
    std::vector<long long> parentOf(n, -1);
    for (size_t i = 0; i < n; ++i)
        if (!chart[i].parent.empty())
            if (const auto it = byCode.find(upper(chart[i].parent)); it != byCode.end())
                parentOf[i] = (long long)it->second;
    std::vector<std::array<long long, kFigures>> total(n);
    std::vector<char> summed(n, 0);
    const auto rollUp = [&](auto childOfStep, bool signedBySide) {
        std::vector<size_t> parents;
        for (size_t i = 0; i < n; ++i) {
            if (parentOf[i] < 0 || !childOfStep(i))
                continue;
            const size_t p = size_t(parentOf[i]);
            if (!summed[p]) {
                summed[p] = 1;
                total[p] = {};
                parents.push_back(p);
            }
            const int sign = !signedBySide || chart[i].side == chart[p].side ? 1 : -1;
            for (int f = 0; f < kFigures; ++f)
                total[p][size_t(f)] += f >= kMovements ? sign * value[i][size_t(f)] : value[i][size_t(f)];
        }
        for (size_t p : parents) {
            value[p] = total[p];
            full[p] = 1;
            summed[p] = 0;
        }
    };
    const auto kept = [&](size_t p) { return !chart[p].category.empty() && chart[p].category != "(无)"; };
    rollUp([&](size_t i) { return kept(size_t(parentOf[i])); }, false);
    for (int level = std::min(settings.levels, 6); level >= 2; --level) {
        const size_t length = size_t(settings.levelLength[size_t(level - 1)]);
        rollUp([&](size_t i) { return chart[i].code.size() == length; }, true);
    }

    std::vector<Written> written;
    written.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const ChartRow& row = chart[i];
        Written w;
        w.rowid = row.rowid;
        w.full = full[i];
        bool changed = false;
        for (int f = 0; f < kFigures; ++f) {
            Text& out = w.values[size_t(f)];
            if (w.full)
                out = text(value[i][size_t(f)], decimals(f));
            else if (f >= kMovements)
                out = row.previous[size_t(f - kMovements)].value_or("");
            else
                continue;
            changed = changed || row.stored[size_t(f)] != out;
        }
        for (int k = 0; k < kCarried; ++k)
            if (!row.previous[size_t(k)]) {
                w.values[size_t(kFigures + k)] = std::string();
                changed = true;
            }
        if (changed)
            written.push_back(std::move(w));
    }
    return written;
}

} // namespace postingfloor
