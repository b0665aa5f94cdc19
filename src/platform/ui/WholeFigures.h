// A figure in a cell is shown whole or not at all: a cell too narrow for its figure shows "#" across
// its width (as the voucher does), never the figure's last or first digits, which would read as
// another figure. A text of words and numbers that does not fit is cut before the number the edge
// would cut into, and ends in "…". Every grid draws its cells through WholeText: the shared grid
// (FlexGrid) and, through WholeFigureDelegate, the item views.
#pragma once

#include "platform/ui/FigureText.h"

#include <QString>
#include <QStyledItemDelegate>

class QFontMetrics;
class QTableView;

namespace ui {

// What a cell `width` pixels wide shows of the text: the text when it fits; else the text without the
// blanks it is padded with, when that fits; for a figure that does not fit, "#" filling the width; for
// another text, as much as fits whole, cut before any number the edge would cut, followed by "…".
QString WholeText(const QString& text, const QFontMetrics& metrics, int width);

// What a row of `cells` digit cells (a ledger's or a document's amount ruled into 千百十…元角分) shows
// of a figure's digits, one character a cell from the right: the digits when they fit, otherwise "#"
// in every cell.
QString DigitCellsText(const QString& digits, int cells);

// Makes a table view's column at least as wide as its widest text in any row, so that a figure or a
// text of digits typed into it shows whole; a wider column keeps its width (as FlexGrid::WidenToContents).
void WidenToContents(QTableView* view, int column);

// The item delegate of a table or list view that shows its texts by WholeText.
class WholeFigureDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace ui
