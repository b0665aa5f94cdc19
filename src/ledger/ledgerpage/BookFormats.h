// The book layouts of the ledger page, one table entry per format code: title, columns and their
// widths, which columns are amount columns drawn in digit cells, the head texts the page writes
// itself and the group heads drawn over the head row.
#pragma once

#include <QString>
#include <vector>

namespace ledgerpage {

inline constexpr int kDefaultColumnWidth = 124; // twelve digit cells
// An amount column holds every figure a book stores: thirteen integer digits and the cents.
inline constexpr int kAmountColumnWidth = 154;

struct ColumnSpec {
    QString head;     // written into row 0 at every repaint; empty: the window's own or a drawn sub-head
    int width = kDefaultColumnWidth;
    bool digits = false;    // an amount column drawn in digit cells
    bool left = false;      // data texts left-aligned whatever ColAlignment says
    bool blankZero = false; // a quantity column whose zero value is drawn blank
    bool multiHead = false; // the page sets MultiHead on it
    bool voucherOfStock = false; // the voucher columns that jxcFormat 1 hides
};

enum class GroupKind { Date, Voucher, Amount, Quantity, QuantityPriceAmount, DebitCreditPair, Caption };

// Where a group's caption comes from when it is not a fixed text.
enum class CaptionSource { Fixed, Year, ForeignMoney, StanderMoney, QuantityUnit };

struct GroupHead {
    GroupKind kind;
    int first = 0;
    int count = 0;
    CaptionSource source = CaptionSource::Fixed;
    QString caption;
    // Analysis caption groups of format 9 are drawn only while their count is above zero.
    bool analysisDebit = false;
    bool analysisCredit = false;
};

struct BookFormat {
    int code = 0;
    QString title;
    int cols = 0; // for the analysis formats the nine fixed columns; the page adds the counts
    int fixCols = 0;
    bool analysis = false; // formats 9 and 204: Cols follows BorrowCount and LendCount
    std::vector<ColumnSpec> columns;
    std::vector<GroupHead> groups;
};

// The format of a code, or null for a code that is no format.
const BookFormat* FindFormat(int code);

} // namespace ledgerpage
