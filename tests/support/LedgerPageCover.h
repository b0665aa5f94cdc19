// Whether a window's ledger page lies over the window's client area and is laid out at the page's
// own size: the grid reaches to 30 pixels from the page's right edge and down to the last whole
// line above its foot. For the book and current-account windows, checked after showing and resizing.
#pragma once

#include "ledger/ledgerpage/XAccount.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace testsupport {

// Lets the window system deliver what a show, a maximise or a resize posted.
inline void settleWindow()
{
    QApplication::sendPostedEvents();
    QApplication::processEvents();
}

inline ::testing::AssertionResult PageCoversWindow(const QWidget& window, const XAccount& page)
{
    const QRect onWindow(page.mapTo(&window, QPoint(0, 0)), page.size());
    if (!page.isVisible())
        return ::testing::AssertionFailure() << "the page is not shown";
    if (onWindow.left() != 0 || onWindow.right() != window.width() - 1 || onWindow.bottom() != window.height() - 1)
        return ::testing::AssertionFailure() << "the page covers " << onWindow.width() << " x " << onWindow.height()
                                             << " of a " << window.width() << " x " << window.height() << " window";
    const ledgerpage::Box grid = page.Grid();
    const int below = page.height() - 27 - grid.bottom;
    if (grid.right != page.width() - 30 || below < 0 || below >= 20 || page.LinesPerPage() < 4)
        return ::testing::AssertionFailure() << "the grid is laid out at " << grid.right << " x " << grid.bottom
                                             << " on a page of " << page.width() << " x " << page.height();
    return ::testing::AssertionSuccess();
}

} // namespace testsupport
