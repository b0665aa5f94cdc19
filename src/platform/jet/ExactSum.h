// Exact sums of figures: jet_sum, the aggregate the translator writes on SQLite for every Sum that is
// neither of whole numbers nor of currency units (those the engine adds exactly itself). Each addend
// counts at its exact decimal value: a text as its digits (a plain decimal as Val reads it, any other
// text through Val's reading), a whole number as it is, a double as its 15 significant digits (what
// the runtime reads from a double everywhere else). The sum is decimal arithmetic without rounding, so
// the order of the rows never changes it; it is a double where 15 significant digits hold it (reading
// such a double back at 15 digits gives the decimal again), otherwise the text of its digits.
#pragma once

#include <QByteArray>
#include <optional>

struct sqlite3;

namespace jet {

// The accumulator: zero bytes are the empty sum (SQLite's aggregate context is zero-filled; in code,
// value-initialise it: `DecimalSum sum{};`).
class DecimalSum {
public:
    void addWhole(qint64 value) { add(value, 0); }
    void addDouble(double value);
    // A plain decimal text ("-12", " 3.50 ", blanks alone for 0); false, adding nothing, for any other.
    bool addPlainText(const char* text, int bytes);
    bool empty() const { return !any_; }
    // The sum's digits: "-1234.5", no zeros at the end of the decimals.
    QByteArray text() const;
    // The sum as a double when 15 significant digits hold it.
    std::optional<double> asDouble() const;

private:
    void add(__int128 units, int scale);
    void addApproximately(long double value);
    __int128 units_; // the sum in units of 10^-scale_
    int scale_;
    bool any_;
    // past the 38 digits of units_ (no figure of a book comes near): the engine's double sum
    bool inexact_;
    long double approximate_;
};

// Whether a decimal text ("-0012.3400") has at most 15 significant digits: a double holds it.
bool decimalFitsDouble(const char* text, int length);

// Registers jet_sum on a connection.
void registerExactSum(sqlite3* db);

} // namespace jet
