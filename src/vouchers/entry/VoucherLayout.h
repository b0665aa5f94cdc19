// Geometry of the transfer voucher surface: the frame, the column widths of the plain and the currency
// layout, the head boxes, the border strips, the line cells, the header, footer and band boxes, the
// digit cells of the amount columns and the column drag. Drawing and hit-testing read the same boxes.
#pragma once

#include "vouchers/store/ACCT_Pub.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <array>
#include <initializer_list>

class QFontMetrics;

namespace voucherentry {

using Rect = ACCT_Pub::Rect;

inline QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

inline bool Contains(const Rect& r, int x, int y) { return r.left <= x && x < r.right && r.top <= y && y < r.bottom; }

// The pinned font of every measured text: "System" 12, mapped onto the Chinese sans.
QFont SystemFont();
// The title and place-name font, "楷体_GB2312".
QFont KaiFont(int pointSize, bool bold);

inline constexpr Rect Frame{22, 142, 620, 330};
inline constexpr int SurfaceWidth = 637;  // 9555 twips
inline constexpr int SurfaceHeight = 448; // 6720 twips
inline constexpr int RowHeight = 20;
inline constexpr int CellRows = 7; // six entry rows and the totals row
inline constexpr int MaxDigitCells = 18;
inline const QString PlaceNames = QStringLiteral("分角元十百千万十百千亿十百千万十百千");

// Column numbers are those of the column drag.
enum Column { Abstract = 1, Accout = 2, Borrow = 3, Lend = 4, MoneyKind = 5, Original = 6, ExchangeRate = 7 };
inline constexpr std::array<Column, 7> AllColumns{Abstract, Accout, Borrow, Lend, MoneyKind, Original, ExchangeRate};

bool IsAmountColumn(Column column);

// Header, footer and band boxes (computed once per voucher set-up).
struct WideRects {
    Rect Year, Month, Day, Fdj, Num, Word, Page, DownUser, UpUser;
    Rect Director, Checker, Modifier, Preparer;
    Rect JsfsLabel, Jsfs, ZphmLabel, Zphm, SlLabel, Sl, DjLabel, Dj;
};

class VoucherLayout {
public:
    VoucherLayout();

    // The widths of the layout and the cell counts; the heads, strips and cells follow.
    void Initialization(bool foreignMode);
    bool ForeignMode() const { return foreign_; }

    int Width(Column c) const { return width_[c]; }
    const Rect& Head(Column c) const { return head_[c]; }
    const Rect& Border(Column c) const { return border_[c]; }
    const Rect& Cell(Column c, int row) const { return cell_[c][row]; }
    // Head cell count: the labelled digit cells of an amount column.
    int HeadCells(Column c) const { return headCells_[c]; }
    // The digit positions the digit entry offers: the cut head's width in cells.
    int Digits(Column c) const;
    bool Shown(Column c) const;
    // The amount column is cut at the frame's right edge.
    bool IsCut(Column c) const { return head_[c].left + width_[c] >= Frame.right; }

    // Heads from the widths, then the border strips and the line cells.
    void PlaceHeads();
    void DefineBorderRect();
    void DefineInputRect();

    // The header, footer and band boxes, measured with the pinned font.
    void DefineWideRect(const QString& credenceWord);
    // The signature boxes and the settlement/quantity band below the frame: the same in every entry window.
    void DefineFooterAndBand();
    // The number, word, page and user-item boxes at the top right; the word box is wordWidth wide.
    void DefineNumberAndUserBoxes(int wordWidth);
    const WideRects& Wide() const { return wide_; }
    static int Centre() { return SurfaceWidth / 2; }

    Rect SumTitleRect() const;
    Rect BorrowSumRect() const;
    Rect LendSumRect() const;

    // Digit cell i (0 = rightmost) of a column's cell in the given row.
    Rect DigitCell(Column c, int row, int i) const;

    // The column whose border strip holds the point (the last match wins); 0 for none.
    int DraggedBorderAt(int x, int y) const;
    // The release of a drag at x: the snapped width is applied and the heads placed again. Returns
    // false when the width stays.
    bool AdjustColumnWidth(Column c, int x);

protected:
    // The columns left to right, their widths and the cell count of the amount columns; columns not in
    // the order are not shown.
    void SetColumns(bool foreignMode, std::initializer_list<Column> order, const std::array<int, 8>& widths, int cells);
    WideRects& wide() { return wide_; }

private:
    Rect sumRect(Column c) const;
    // The leftmost amount column of the order: the totals title ends at its left edge.
    Column firstAmountColumn() const;

    bool foreign_ = false;
    std::array<Column, 7> order_{};
    std::array<int, 8> width_{};
    std::array<int, 8> headCells_{};
    std::array<Rect, 8> head_{};
    std::array<Rect, 8> border_{};
    std::array<std::array<Rect, CellRows>, 8> cell_{};
    WideRects wide_;
};

// Half away from zero, as the original rounds pixel formulas.
int RoundPixel(double value);
// Width of n spaces in the pinned font.
int Spaces(int n);
int TextWidth(const QString& text);
int TextHeight(const QString& text);
// The blanks after each label of the footer (财务主管, 审核, 修改, 制单): twenty, or more when the
// built-in administrator's name, longer than the 8 bytes a user's name may take, needs them.
QString FooterGap();

} // namespace voucherentry
