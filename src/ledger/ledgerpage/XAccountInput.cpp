// The ledger page's scrolling, paging, keys and mouse. Scrolling hides rows from row 1 down and
// columns from FixCols right (height or width 0, the former size kept), never moves the drawing.
#include "ledger/ledgerpage/XAccount.h"

#include "platform/ui/KeyCodes.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>

namespace {

// Each pressed button sets its own bit, so a state with several buttons yields one combined code.
// Other buttons add nothing, and no button gives 0.
int buttonCode(Qt::MouseButtons buttons)
{
    int code = 0;
    if (buttons & Qt::LeftButton)
        code |= ui::vbLeftButton;
    if (buttons & Qt::RightButton)
        code |= ui::vbRightButton;
    if (buttons & Qt::MiddleButton)
        code |= ui::vbMiddleButton;
    return code;
}

} // namespace

// The row must still be visible: hiding it a second time would store 0 as the saved height, and
// the scrolling code could no longer restore its size. Callers therefore test for a non-zero
// height first. hideColumn needs the same care.
void XAccount::hideRow(int row)
{
    rowSizes_[row].savedHeight = rowSizes_[row].height;
    rowSizes_[row].height = 0;
}

void XAccount::hideColumn(int col)
{
    columns_[col].savedWidth = columns_[col].width;
    columns_[col].width = 0;
}

int XAccount::hiddenRowCount() const
{
    int hidden = 0;
    for (int r = 1; r < rows_; ++r)
        hidden += rowSizes_[r].height == 0 ? 1 : 0;
    return hidden;
}

// Counts the unbroken run of zero-width columns from fixCols_ and stops at the first visible one,
// so a zero-width column further right does not shift the horizontal bar.
int XAccount::hiddenColumnsBeforeFirstVisible() const
{
    int hidden = 0;
    for (int c = fixCols_; c < cols_ && columns_[c].width == 0; ++c)
        ++hidden;
    return hidden;
}

int XAccount::lastFixedRight() const
{
    int x = grid_.left;
    for (int c = 0; c < fixCols_ && c < cols_; ++c)
        x += columns_[c].width;
    return x;
}

// Blocks the bar's signals while it catches up with a key move, since the rows or columns are
// already hidden or restored by then and no valueChanged should announce the position again.
void XAccount::setPositionQuietly(QScrollBar* bar, int position)
{
    const QSignalBlocker block(bar);
    bar->setValue(position);
}

// The result depends on the position alone: all scrolled-away rows come back first, then rows 1 to
// position are hidden. Position 3 hides rows 1, 2 and 3, leaving row 4 directly under row 0, which
// never scrolls.
void XAccount::scrollVertically(int position)
{
    if (!laidOut_)
        return;
    // A saved height marks a row that scrolling hid. A row with height 0 and nothing saved stays
    // hidden.
    for (int r = 1; r < rows_; ++r)
        if (rowSizes_[r].height == 0 && rowSizes_[r].savedHeight != 0)
            rowSizes_[r] = {rowSizes_[r].savedHeight, 0};
    for (int r = 1; r <= position && r < rows_; ++r)
        if (rowSizes_[r].height != 0)
            hideRow(r);
    repaintPage();
}

void XAccount::scrollHorizontally(int position)
{
    if (!laidOut_)
        return;
    for (int c = fixCols_; c < cols_; ++c)
        if (columns_[c].width == 0 && columns_[c].savedWidth != 0) {
            columns_[c].width = columns_[c].savedWidth;
            columns_[c].savedWidth = 0;
        }
    // The position counts columns from fixCols_, including those that already have no width: with
    // fixCols_ 2, position 3 covers columns 2, 3 and 4. The width test keeps hideColumn from
    // overwriting a saved width with 0.
    for (int c = fixCols_; c < fixCols_ + position && c < cols_; ++c)
        if (columns_[c].width != 0)
            hideColumn(c);
    repaintPage();
}

void XAccount::moveToCell(int row, int col)
{
    row_ = row;
    col_ = col;
    update();
}

void XAccount::pageKeyDown(int keyCode, int)
{
    if (!laidOut_)
        return;
    unsetCursor();
    // Hidden rows add 0 to the sum, so this is the bottom edge as currently scrolled. colRight
    // does the same for columns.
    auto rowBottom = [this](int row) {
        double y = grid_.top;
        for (int r = 0; r <= row; ++r)
            y += rowSizes_[r].height;
        return y;
    };
    auto colRight = [this](int col) {
        int x = grid_.left;
        for (int c = 0; c <= col; ++c)
            x += columns_[c].width;
        return x;
    };
    // Hides one row or column per call, the first visible in the range, so a key press scrolls by
    // a single step.
    auto hideFirstVisible = [this](int from, int to, bool rows) {
        for (int i = from; i < to; ++i) {
            if (rows && rowSizes_[i].height != 0) {
                hideRow(i);
                return;
            }
            if (!rows && columns_[i].width != 0) {
                hideColumn(i);
                return;
            }
        }
    };
    const int perPage = dataRowsPerPage();
    switch (keyCode) {
    case ui::vbKeyDown:
        if (row_ + 1 < rows_) {
            if (rowBottom(row_ + 1) > grid_.bottom) {
                hideFirstVisible(1, rows_, true);
                repaintPage();
            }
            moveToCell(row_ + 1, col_);
            setPositionQuietly(VS, hiddenRowCount());
        }
        break;
    case ui::vbKeyUp:
        if (row_ >= 2) {
            // Equal bottoms mean that every row from 1 to the target is hidden. With rows 1 to 3
            // hidden and row 4 current, the search from the end finds row 3 and brings it back
            // under the head row.
            if (rowBottom(row_ - 1) <= rowBottom(0)) {
                for (int r = rows_ - 1; r >= 1; --r)
                    if (rowSizes_[r].height == 0) {
                        rowSizes_[r] = {rowSizes_[r].savedHeight, 0};
                        break;
                    }
                repaintPage();
            }
            moveToCell(row_ - 1, col_);
            setPositionQuietly(VS, hiddenRowCount());
        }
        break;
    case ui::vbKeyRight:
        if (col_ + 1 < cols_) {
            if (colRight(col_ + 1) > grid_.right) {
                hideFirstVisible(fixCols_, cols_, false);
                repaintPage();
            }
            // On the last column there is nowhere to move, but each further press still hides the
            // leftmost visible scrolling column until the one before the last is gone.
            moveToCell(row_, col_ + 1);
        } else if (col_ == cols_ - 1 && col_ - 1 >= fixCols_ && columns_[col_ - 1].width != 0) {
            hideFirstVisible(fixCols_, cols_, false);
            repaintPage();
        }
        setPositionQuietly(HS, hiddenColumnsBeforeFirstVisible());
        break;
    case ui::vbKeyLeft:
        if (col_ - 1 >= fixCols_) {
            // The target column ends where the fixed columns end, so it has no width on screen.
            // The rightmost column with a saved width is restored; columns without one are passed
            // over.
            if (colRight(col_ - 1) == lastFixedRight()) {
                for (int c = cols_ - 1; c >= fixCols_; --c)
                    if (columns_[c].width == 0 && columns_[c].savedWidth != 0) {
                        columns_[c].width = columns_[c].savedWidth;
                        columns_[c].savedWidth = 0;
                        break;
                    }
                repaintPage();
            }
            moveToCell(row_, col_ - 1);
            setPositionQuietly(HS, hiddenColumnsBeforeFirstVisible());
        }
        break;
    case ui::vbKeyPageDown: {
        int hidden = 0;
        // The upper bound keeps a full last page. With 100 rows and 23 lines per page, perPage is
        // 20 and r stops at 79, so rows 80 to 99 stay visible. The current row moves by the number
        // actually hidden, which is 0 on the last page.
        for (int r = 1; r <= rows_ - linesPerPage_ + 2 && r < rows_ && hidden < perPage; ++r)
            if (rowSizes_[r].height != 0) {
                hideRow(r);
                ++hidden;
            }
        repaintPage();
        moveToCell(std::min(row_ + hidden, rows_ - 1), col_);
        setPositionQuietly(VS, hiddenRowCount());
        break;
    }
    case ui::vbKeyPageUp: {
        int restored = 0;
        // Works upwards from the end so that the rows nearest the visible ones return first: with
        // rows 1 to 79 hidden and perPage 20, rows 79 to 60 come back.
        for (int r = rows_ - 1; r >= 1 && restored < perPage; --r)
            if (rowSizes_[r].height == 0 && rowSizes_[r].savedHeight != 0) {
                rowSizes_[r] = {rowSizes_[r].savedHeight, 0};
                ++restored;
            }
        repaintPage();
        moveToCell(std::max(row_ - restored, 1), col_);
        setPositionQuietly(VS, hiddenRowCount());
        break;
    }
    default: break;
    }
}

void XAccount::pageMouseMove(int x, int y)
{
    // During a drag only the marker line moves; the column keeps its width until the button is
    // released.
    if (dragging_) {
        PicDrag->move(x, grid_.top);
        return;
    }
    resizeCell_.reset();
    for (int r = 0; r < static_cast<int>(cells_.size()) && !resizeCell_; ++r)
        for (int c = 0; c < cols_; ++c) {
            const Box& cell = cells_[r][c];
            // The grab zone is three pixels wide, one either side of the border. Hidden cells are
            // empty and cannot match, and a border on the grid's right edge cannot be dragged.
            if (!cell.isEmpty() && x >= cell.right - 1 && x <= cell.right + 1 && y >= cell.top && y < cell.bottom
                && cell.right < grid_.right) {
                resizeCell_ = std::pair{r, c};
                break;
            }
        }
    if (resizeCell_)
        setCursor(Qt::SizeHorCursor);
    else
        unsetCursor();
}

void XAccount::pageMouseDown(int button, int shift, int x, int y)
{
    if (!laidOut_)
        return;
    // The border was found by the last pageMouseMove, so a move must precede the press that starts
    // a drag.
    if (resizeCell_) {
        PicDrag->setGeometry(x, grid_.top, 2, grid_.bottom - grid_.top);
        PicDrag->show();
        dragging_ = true;
        dragCell_ = *resizeCell_;
        emit MouseDown(button, shift, x, y);
        return;
    }
    for (int r = 0; r < static_cast<int>(cells_.size()); ++r)
        for (int c = 0; c < cols_; ++c)
            if (cells_[r][c].contains(x, y)) {
                // A press inside a cell just moves the current cell and returns without MouseDown.
                // A press outside all cells selects the last row, keeps the column and does emit
                // it.
                moveToCell(r, c);
                return;
            }
    moveToCell(rows_ - 1, col_);
    emit MouseDown(button, shift, x, y);
}

void XAccount::pageMouseUp(int button, int shift, int x, int y)
{
    if (dragging_) {
        dragging_ = false;
        PicDrag->hide();
        const int a = x - CellRect(dragCell_.first, dragCell_.second).left;
        if (a >= 0) {
            // Widths snap to a multiple of ten plus 4: a distance of 87 gives 84, and 9 gives 4.
            // The result is never 0, so dragging cannot hide a column, and a release left of the
            // cell changes nothing.
            columns_[dragCell_.second].width = 10 * (a / 10) + 4;
            repaintPage();
            layoutScrollBars();
        }
    }
    emit MouseUp(button, shift, x, y);
}

void XAccount::keyPressEvent(QKeyEvent* event)
{
    const int code = ui::keyCode(*event);
    const int shift = ui::shiftState(event->modifiers());
    // The page moves first, so a KeyDown handler already sees the new Row and Col.
    pageKeyDown(code, shift);
    emit KeyDown(code, shift);
}

void XAccount::keyReleaseEvent(QKeyEvent* event)
{
    emit KeyUp(ui::keyCode(*event), ui::shiftState(event->modifiers()));
}

void XAccount::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    pageMouseDown(buttonCode(event->button()), ui::shiftState(event->modifiers()), p.x(), p.y());
}

void XAccount::mouseReleaseEvent(QMouseEvent* event)
{
    // Read before pageMouseUp clears dragging_; otherwise the end of a column drag would also
    // count as a Click.
    const bool wasDrag = dragging_;
    const QPoint p = event->position().toPoint();
    pageMouseUp(buttonCode(event->button()), ui::shiftState(event->modifiers()), p.x(), p.y());
    if (!wasDrag && rect().contains(p))
        emit Click();
}

void XAccount::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    pageMouseMove(p.x(), p.y());
}

void XAccount::mouseDoubleClickEvent(QMouseEvent*) { emit DbClick(); }

// Hands focus back to the page when a scroll bar receives it, so that the arrow and paging keys
// keep reaching keyPressEvent. The event itself still goes on to the base class.
bool XAccount::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == VS || watched == HS) && event->type() == QEvent::FocusIn)
        setFocus();
    return QWidget::eventFilter(watched, event);
}
