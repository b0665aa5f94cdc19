// A grid row put together cell by cell and written in one go through FlexGrid::setRowTexts, for the
// windows that fill many rows: a cell either shows a text kept elsewhere, read when the row is
// written, or a text made for it, which the row holds until then, or a copy of characters that may go
// at once (a figure written in a scratch buffer), held in the cell's own text reused row after row.
#pragma once

#include "platform/ui/FlexGrid.h"

#include <QString>
#include <QStringView>
#include <algorithm>
#include <utility>
#include <vector>

namespace ui {

class FlexGridRow {
public:
    explicit FlexGridRow(int columns) : views_(size_t(columns)), made_(size_t(columns)) {}

    // A text that stays where it is, unchanged, until the row is written.
    void show(int column, const QString& kept) { views_[size_t(column)] = kept; }
    // A text made for the row, or one that may change before the row is written (a copy of a QString
    // shares its characters, so this costs no new text).
    void keep(int column, QString text)
    {
        QString& held = made_[size_t(column)];
        held = std::move(text);
        views_[size_t(column)] = held;
    }
    // A copy of the characters, made now: once the cell's text has grown to its length, no allocation.
    void copy(int column, QStringView text)
    {
        QString& held = made_[size_t(column)];
        if (!held.isDetached()) // shared with a text kept before, which must stay as it is
            held = QString();
        held.resize(text.size());
        std::copy(text.begin(), text.end(), held.begin());
        views_[size_t(column)] = held;
    }
    // Writes the row: the cells not shown or kept since the last clear are empty.
    void write(FlexGrid& grid, int row) const { grid.setRowTexts(row, views_); }
    void clear() { std::fill(views_.begin(), views_.end(), QStringView()); }

private:
    std::vector<QStringView> views_;
    std::vector<QString> made_;
};

} // namespace ui
