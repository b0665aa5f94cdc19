// A grid row put together cell by cell and written in one go through FlexGrid::setRowTexts, for the
// windows that fill many rows: a cell either shows a text kept elsewhere, read when the row is
// written, or a text made for it, which the row holds until then, or a copy of characters that may go
// at once (a figure written in a scratch buffer), held in characters the row reuses row after row.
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
    explicit FlexGridRow(int columns) : views_(size_t(columns)), made_(size_t(columns)), copiedAs_(size_t(columns), -1) {}

    // A text that stays where it is, unchanged, until the row is written.
    void show(int column, const QString& kept)
    {
        views_[size_t(column)] = kept;
        copiedAs_[size_t(column)] = -1;
    }
    // A text made for the row, or one that may change before the row is written (a copy of a QString
    // shares its characters, so this costs no new text).
    void keep(int column, QString text)
    {
        QString& held = made_[size_t(column)];
        held = std::move(text);
        views_[size_t(column)] = held;
        copiedAs_[size_t(column)] = -1;
    }
    // A copy of the characters, made now: once the row's characters have grown, no allocation.
    void copy(int column, QStringView text)
    {
        const size_t at = chars_.size();
        chars_.insert(chars_.end(), text.utf16(), text.utf16() + text.size());
        copiedAs_[size_t(column)] = int(copied_.size());
        copied_.push_back({column, at, size_t(text.size())});
    }
    // Writes the row: the cells not shown, kept or copied since the last clear are empty.
    void write(FlexGrid& grid, int row)
    {
        // the characters are where they are only now that no more are added; a cell written again since
        // holds its last text
        for (size_t k = 0; k < copied_.size(); ++k)
            if (const Copied& c = copied_[k]; copiedAs_[size_t(c.column)] == int(k))
                views_[size_t(c.column)] = QStringView(chars_.data() + c.at, qsizetype(c.size));
        grid.setRowTexts(row, views_);
    }
    void clear()
    {
        std::fill(views_.begin(), views_.end(), QStringView());
        std::fill(copiedAs_.begin(), copiedAs_.end(), -1);
        chars_.clear();
        copied_.clear();
    }

private:
    struct Copied {
        int column;
        size_t at, size; // in chars_
    };
    std::vector<QStringView> views_;
    std::vector<QString> made_;
    std::vector<char16_t> chars_; // the copied cells' characters, one after another
    std::vector<Copied> copied_;
    std::vector<int> copiedAs_; // a column's entry in copied_ that holds its text, -1 for none
};

} // namespace ui
