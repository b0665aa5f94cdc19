#include "inventory/JxcReportRows.h"

#include "platform/ui/FlexGrid.h"

#include <algorithm>

namespace JxcReportRows {

PendingRows::PendingRows(ui::FlexGrid& grid) : grid_(grid) { start(); }

PendingRows::~PendingRows()
{
    try {
        Flush();
    } catch (...) {
        // only ever a row or column outside the grid, which the writes above would have hit first
    }
}

// Takes over the grid's last row, which a report writes into before it adds the next.
void PendingRows::start()
{
    cols_ = grid_.Cols();
    base_ = std::max(0, grid_.Rows() - 1);
    rows_.clear();
    dirty_ = false;
    if (grid_.Rows() == 0)
        return;
    std::vector<QString> last(static_cast<size_t>(cols_));
    for (int c = 0; c < cols_; ++c)
        last[size_t(c)] = grid_.TextMatrix(base_, c);
    rows_.push_back(std::move(last));
}

int PendingRows::FixedRows() const { return grid_.FixedRows(); }

void PendingRows::setRows(int rows)
{
    if (rows < base_) {
        // cutting into the grid's own rows: hand everything over, then cut there
        Flush();
        grid_.setRows(rows);
        start();
        return;
    }
    rows_.resize(size_t(rows - base_), std::vector<QString>(size_t(cols_)));
    dirty_ = true;
}

QString PendingRows::TextMatrix(int row, int col) const
{
    if (row < base_ || row >= Rows() || col < 0 || col >= cols_)
        return grid_.TextMatrix(row, col); // the grid's own rows, and its error for a cell outside
    return rows_[size_t(row - base_)][size_t(col)];
}

void PendingRows::setTextMatrix(int row, int col, const QString& text)
{
    if (row < base_ || row >= Rows() || col < 0 || col >= cols_) {
        grid_.setTextMatrix(row, col, text);
        return;
    }
    rows_[size_t(row - base_)][size_t(col)] = text;
    dirty_ = true;
}

void PendingRows::Flush()
{
    if (!dirty_)
        return;
    const int rows = Rows();
    const bool redraw = grid_.Redraw();
    grid_.setRedraw(false);
    const int existing = grid_.Rows();
    grid_.setRows(rows);
    for (int r = base_; r < rows; ++r) {
        const std::vector<QString>& cells = rows_[size_t(r - base_)];
        for (int c = 0; c < cols_; ++c)
            if (r < existing || !cells[size_t(c)].isEmpty()) // added rows start empty
                grid_.setTextMatrix(r, c, cells[size_t(c)]);
    }
    grid_.setRedraw(redraw);
    start();
}

} // namespace JxcReportRows
