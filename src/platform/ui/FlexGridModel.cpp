// The cell store behind FlexGrid.
#include "platform/ui/FlexGridModel.h"

#include "platform/ui/FlexGrid.h"

namespace ui {

FlexGridModel::FlexGridModel(QObject* parent) : QAbstractTableModel(parent) {}

int FlexGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }
int FlexGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

QVariant FlexGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_ || index.column() >= cols_)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return text(index.row(), index.column());
    case Qt::BackgroundRole: {
        QColor c = backColor(index.row(), index.column());
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::TextAlignmentRole:
        return int(FlexGrid::qtAlignment(alignment(index.column()), text(index.row(), index.column())));
    default: return {};
    }
}

Qt::ItemFlags FlexGridModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void FlexGridModel::resize(int rows, int cols)
{
    if (rows == rows_ && cols == cols_)
        return;
    if (cols != cols_) {
        beginResetModel();
        cells_.resize(size_t(rows));
        for (auto& row : cells_)
            row.resize(size_t(cols));
        for (auto it = backColors_.begin(); it != backColors_.end();) {
            const int r = int(it.key() >> 32), c = int(it.key() & 0xffffffffu);
            it = (r >= rows || c >= cols) ? backColors_.erase(it) : std::next(it);
        }
        rows_ = shown_ = rows;
        cols_ = cols;
        alignments_.resize(size_t(cols), FlexGrid::flexAlignGeneral);
        fixedAlignments_.resize(size_t(cols), -1);
        endResetModel();
        return;
    }
    if (rows > rows_) {
        // each new row made in place: a row added at a time costs one allocation, not a copy
        while (cells_.size() < size_t(rows))
            cells_.emplace_back(size_t(cols_));
        rows_ = rows;
        if (notify_)
            announceRows();
        return;
    }
    const bool known = rows < shown_; // rows the views know go
    if (known)
        beginRemoveRows({}, rows, shown_ - 1);
    cells_.resize(size_t(rows));
    for (auto it = backColors_.begin(); it != backColors_.end();)
        it = int(it.key() >> 32) >= rows ? backColors_.erase(it) : std::next(it);
    rows_ = rows;
    if (known) {
        shown_ = rows;
        endRemoveRows();
    }
}

void FlexGridModel::announceRows()
{
    if (rows_ <= shown_)
        return;
    beginInsertRows({}, shown_, rows_ - 1);
    shown_ = rows_;
    endInsertRows();
}

void FlexGridModel::setText(int row, int col, const QString& text)
{
    QString& cell = cells_[size_t(row)][size_t(col)];
    if (cell == text)
        return;
    cell = text;
    changed(row, col);
}

void FlexGridModel::insertRow(int at, const QStringList& cells)
{
    const bool known = notify_ || at < shown_; // else it joins the rows still waiting at the end
    if (known)
        beginInsertRows({}, at, at);
    std::vector<QString> row(static_cast<size_t>(cols_));
    for (int c = 0; c < cols_ && c < cells.size(); ++c)
        row[size_t(c)] = cells.at(c);
    cells_.insert(cells_.begin() + at, std::move(row));
    if (at < rows_)
        moveColorsFrom(at, 1);
    ++rows_;
    if (known) {
        ++shown_;
        endInsertRows();
    }
}

void FlexGridModel::removeRow(int at)
{
    const bool known = at < shown_;
    if (known)
        beginRemoveRows({}, at, at);
    cells_.erase(cells_.begin() + at);
    for (int c = 0; c < cols_; ++c)
        backColors_.remove(key(at, c));
    moveColorsFrom(at + 1, -1);
    --rows_;
    if (known) {
        --shown_;
        endRemoveRows();
    }
}

// Shifts the colours of rows from `row` on by `delta` rows; appending rows moves nothing.
void FlexGridModel::moveColorsFrom(int row, int delta)
{
    if (backColors_.isEmpty())
        return;
    QHash<quint64, QColor> moved;
    for (auto it = backColors_.begin(); it != backColors_.end();) {
        const int r = int(it.key() >> 32);
        if (r >= row) {
            moved.insert(key(r + delta, int(it.key() & 0xffffffffu)), it.value());
            it = backColors_.erase(it);
        } else {
            ++it;
        }
    }
    backColors_.insert(moved);
}

void FlexGridModel::setBackColor(int row, int col, const QColor& color)
{
    if (color.isValid())
        backColors_.insert(key(row, col), color);
    else
        backColors_.remove(key(row, col));
    changed(row, col);
}

void FlexGridModel::setAlignment(int col, int code)
{
    alignments_[size_t(col)] = code;
    if (rows_ > 0) {
        if (notify_)
            emit dataChanged(index(0, col), index(rows_ - 1, col), {Qt::TextAlignmentRole});
        else
            pending_ = true;
    }
}

void FlexGridModel::setFixedAlignment(int col, int code)
{
    fixedAlignments_[size_t(col)] = code;
    changed(0, col);
}

void FlexGridModel::clear()
{
    for (auto& row : cells_)
        for (auto& cell : row)
            cell.clear();
    backColors_.clear();
    if (rows_ > 0 && cols_ > 0) {
        if (notify_)
            emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
        else
            pending_ = true;
    }
}

void FlexGridModel::setNotify(bool on)
{
    notify_ = on;
    if (on)
        announceRows();
    if (on && pending_) {
        pending_ = false;
        if (rows_ > 0 && cols_ > 0)
            emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
    }
}

void FlexGridModel::changed(int row, int col)
{
    if (notify_) {
        const QModelIndex i = index(row, col);
        emit dataChanged(i, i);
    } else {
        pending_ = true;
    }
}

} // namespace ui
