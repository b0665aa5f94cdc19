// The drawn tables of the voucher summary window, in pixels of its drawing surface: the fascicule
// table on the left, the totals sheet with its digit cells on the right, the column borders that can
// be dragged, and the painting of both from the window's state.
#pragma once

#include "vouchers/store/VoucherSummary.h"

#include <QRect>
#include <QString>
#include <array>
#include <vector>

class QPainter;

namespace SummarySheet {

constexpr int kRows = 12;           // rows shown of either table
constexpr int kMaxFascicules = 200; // fascicules the window can show
constexpr int kLastFirstShown = kMaxFascicules - kRows;
constexpr int kFasciculeLeft = 12, kFasciculeRight = 223;
constexpr int kTotalLeft = 229, kTotalRight = 627, kTotalTop = 121, kTotalBottom = 401;
constexpr int kRowHeight = 20, kHeaderHeight = 40, kDigitWidth = 10, kMaxDigits = 18;
constexpr int kSurfaceWidth = 640, kSurfaceHeight = 414;

enum FasciculeColumn { LabelColumn, StartColumn, EndColumn, TickColumn };
enum TotalColumn { AccountColumn, DebitColumn, CreditColumn };
enum class EditMode { None, Start, End, Account, Debit, Credit };

struct Border {
    bool totals = false;
    int column = 0;
    QRect zone;
};

// The label of digit cell k (from 1, counted from the right edge of a money column): 分, 角, 元, 十 …
QChar DigitLabel(int position);

struct DigitCell {
    int position; // 1 = 分
    QChar digit;
};
// The digits of an amount in whole cents, lowest first, one per cell: nothing for 0, the sign dropped,
// only the lowest `cells` digits of a longer amount.
std::vector<DigitCell> AmountDigits(qint64 cents, int cells);

// Where a dragged right edge lands: on the old edge plus whole tens of pixels, a rest of 5 or more
// rounding on when dragged right and the edge staying on the side of the old one when dragged left;
// an edge that would reach 620 stops at 610. -1 when the drop does not lie right of the column's left.
int SnapColumnEdge(int left, int oldEdge, int drop);

class Layout {
public:
    // The initial widths, from the widths of the two combo boxes above the fascicule table.
    void reset(double monthWidth, double groupWidth, int comboHeight);

    int top() const { return 12 + comboHeight_; } // top of the fascicule table
    int fasciculeWidth(int column) const { return fascicule_[static_cast<size_t>(column)]; }
    int totalWidth(int column) const { return total_[static_cast<size_t>(column)]; }
    void setFasciculeWidth(int column, int width) { fascicule_[static_cast<size_t>(column)] = width; }
    void setTotalWidth(int column, int width) { total_[static_cast<size_t>(column)] = width; }
    // Left and (uncut) right edges of a column.
    int fasciculeLeft(int column) const;
    int fasciculeRight(int column) const { return fasciculeLeft(column) + fasciculeWidth(column); }
    int totalLeft(int column) const;
    int totalRight(int column) const { return totalLeft(column) + totalWidth(column); }

    // Cells of the twelve rows, cut at their table's right limit.
    QRect fasciculeCell(int row, int column) const;
    QRect totalCell(int row, int column) const;
    std::vector<Border> borders() const;
    int digitCells(int moneyColumn) const;
    bool ticksShown() const { return fasciculeWidth(TickColumn) > 12; }
    QRect tickBox(int row) const;

    // A money column hidden to make room on the right, the debit column first; false when none can be.
    bool hideMoneyColumn();
    // The hidden money column back, the debit column first; false when none is hidden.
    bool showMoneyColumn();
    bool anyHidden() const { return hidden_[DebitColumn] != 0 || hidden_[CreditColumn] != 0; }

private:
    std::array<int, 4> fascicule_{};
    std::array<int, 3> total_{};
    std::array<int, 3> hidden_{}; // the width a hidden column had
    int comboHeight_ = 20;
};

// What the painting reads of the window.
struct Picture {
    const Layout* layout = nullptr;
    const std::vector<VoucherSummary::Fascicule>* fascicules = nullptr;
    int firstShown = 0; // OverStepNum
    int current = 0;    // the current fascicule's index
    QString word;       // empty for "<全部>"
    QString year, month, startDay, endDay, startNumber, endNumber;
    int attachments = 0;
    bool hasVouchers = true; // the month (of the word) holds vouchers
    const std::vector<VoucherSummary::TotalRow>* totals = nullptr; // null when the last computation found no line
    int totalTop = 0;
    QRect inverted; // the selected totals cell, empty when none
};

void Paint(QPainter& painter, const Picture& picture);
// The heading lines under the volume line: the dates and the numbers of the fascicule, or one line
// saying that the month (of the word) has no vouchers.
QStringList HeadingLines(const Picture& picture);

} // namespace SummarySheet
