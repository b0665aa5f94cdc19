// The cell store behind FlexGrid.
#include "platform/ui/FlexGridModel.h"

#include "platform/ui/FlexGrid.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace ui {

// A packed row: a 32-bit head (the cells held, and in its top bit whether the ends below are 32 bits
// wide rather than 16), each cell's end in bytes from the start of the characters shifted left by one
// with its lowest bit set for a two-byte text, then the characters. A two-byte text starts on an even
// byte, so that it is read back as it was written.
namespace {

constexpr quint32 kWideEnds = 0x80000000u;

bool twoBytes(const QString& text) { return !QtPrivate::isLatin1(QStringView(text)); }

// Where each cell's characters start: after the one before, a two-byte text on an even byte.
size_t cellStart(size_t end, bool wide) { return wide ? (end + 1) & ~size_t(1) : end; }

} // namespace

FlexGridModel::PackedRow::PackedRow(const QString* cells, int count)
{
    while (count > 0 && cells[count - 1].isEmpty())
        --count;
    if (count == 0)
        return;
    size_t bytes = 0;
    for (int c = 0; c < count; ++c) {
        const bool wide = twoBytes(cells[c]);
        bytes = cellStart(bytes, wide) + size_t(cells[c].size()) * (wide ? 2 : 1);
    }
    const bool wideEnds = bytes > 0x7fff;
    const size_t endBytes = wideEnds ? 4 : 2;
    const size_t head = 4 + endBytes * size_t(count);
    block_ = static_cast<char*>(std::malloc(head + bytes));
    if (!block_)
        throw std::bad_alloc();
    const quint32 first = quint32(count) | (wideEnds ? kWideEnds : 0);
    std::memcpy(block_, &first, 4);
    char* const characters = block_ + head;
    size_t at = 0;
    for (int c = 0; c < count; ++c) {
        const QString& text = cells[c];
        const bool wide = twoBytes(text);
        at = cellStart(at, wide);
        if (wide) {
            std::memcpy(characters + at, text.constData(), size_t(text.size()) * 2);
            at += size_t(text.size()) * 2;
        } else {
            for (const QChar ch : text)
                characters[at++] = char(ch.unicode());
        }
        const quint32 end = quint32(at << 1) | (wide ? 1u : 0u);
        if (wideEnds) {
            std::memcpy(block_ + 4 + 4 * size_t(c), &end, 4);
        } else {
            const quint16 shortEnd = quint16(end);
            std::memcpy(block_ + 4 + 2 * size_t(c), &shortEnd, 2);
        }
    }
}

FlexGridModel::PackedRow& FlexGridModel::PackedRow::operator=(PackedRow&& other) noexcept
{
    if (this != &other) {
        std::free(block_);
        block_ = std::exchange(other.block_, nullptr);
    }
    return *this;
}

FlexGridModel::PackedRow::~PackedRow() { std::free(block_); }

int FlexGridModel::PackedRow::count() const
{
    if (!block_)
        return 0;
    quint32 first;
    std::memcpy(&first, block_, 4);
    return int(first & ~kWideEnds);
}

QString FlexGridModel::PackedRow::text(int col) const
{
    if (!block_)
        return {};
    quint32 first;
    std::memcpy(&first, block_, 4);
    const int count = int(first & ~kWideEnds);
    if (col >= count)
        return {};
    const bool wideEnds = first & kWideEnds;
    const auto endOf = [&](int c) -> quint32 {
        if (wideEnds) {
            quint32 end;
            std::memcpy(&end, block_ + 4 + 4 * size_t(c), 4);
            return end;
        }
        quint16 end;
        std::memcpy(&end, block_ + 4 + 2 * size_t(c), 2);
        return end;
    };
    const quint32 end = endOf(col);
    const bool wide = end & 1u;
    const size_t stop = end >> 1;
    const size_t start = cellStart(col == 0 ? 0 : endOf(col - 1) >> 1, wide);
    const char* const characters = block_ + 4 + (wideEnds ? 4 : 2) * size_t(count);
    if (wide)
        return QString(reinterpret_cast<const QChar*>(characters + start), qsizetype((stop - start) / 2));
    return QString::fromLatin1(characters + start, qsizetype(stop - start));
}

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
    case Qt::TextAlignmentRole: {
        const int own = cellAlignment(index.row(), index.column());
        return int(FlexGrid::qtAlignment(own >= 0 ? own : alignment(index.column()), text(index.row(), index.column())));
    }
    default: return {};
    }
}

Qt::ItemFlags FlexGridModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QString FlexGridModel::text(int row, int col) const
{
    if (row == open_)
        return openCells_[size_t(col)];
    return cells_[size_t(row)].text(col);
}

// The row's texts unpacked into openCells_, packing the row open before.
void FlexGridModel::openRow(int row)
{
    packOpenRow();
    openCells_.resize(size_t(cols_));
    for (int c = 0; c < cols_; ++c)
        openCells_[size_t(c)] = cells_[size_t(row)].text(c);
    cells_[size_t(row)] = PackedRow();
    open_ = row;
}

void FlexGridModel::packOpenRow()
{
    if (open_ < 0)
        return;
    cells_[size_t(open_)] = PackedRow(openCells_.data(), cols_);
    for (QString& cell : openCells_)
        cell.clear();
    open_ = -1;
}

void FlexGridModel::resize(int rows, int cols)
{
    if (rows == rows_ && cols == cols_)
        return;
    if (cols != cols_) {
        beginResetModel();
        packOpenRow();
        cells_.resize(size_t(rows));
        std::vector<QString> kept(static_cast<size_t>(cols));
        for (auto& row : cells_) {
            if (row.count() <= cols)
                continue;
            for (int c = 0; c < cols; ++c)
                kept[size_t(c)] = row.text(c);
            row = PackedRow(kept.data(), cols);
        }
        for (auto it = looks_.begin(); it != looks_.end();) {
            const int r = int(it.key() >> 32), c = int(it.key() & 0xffffffffu);
            it = (r >= rows || c >= cols) ? looks_.erase(it) : std::next(it);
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
        cells_.resize(size_t(rows));
        rows_ = rows;
        if (notify_)
            announceRows();
        return;
    }
    const bool known = rows < shown_; // rows the views know go
    if (known)
        beginRemoveRows({}, rows, shown_ - 1);
    packOpenRow();
    cells_.resize(size_t(rows));
    for (auto it = looks_.begin(); it != looks_.end();)
        it = int(it.key() >> 32) >= rows ? looks_.erase(it) : std::next(it);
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
    if (row != open_) {
        if (cells_[size_t(row)].text(col) == text)
            return;
        openRow(row);
    }
    QString& cell = openCells_[size_t(col)];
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
    packOpenRow();
    cells_.insert(cells_.begin() + at, PackedRow(cells.constData(), int(std::min<qsizetype>(cols_, cells.size()))));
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
    packOpenRow();
    cells_.erase(cells_.begin() + at);
    for (int c = 0; c < cols_; ++c)
        looks_.remove(key(at, c));
    moveColorsFrom(at + 1, -1);
    --rows_;
    if (known) {
        --shown_;
        endRemoveRows();
    }
}

// Shifts the colours and alignments of rows from `row` on by `delta` rows; appending rows moves nothing.
void FlexGridModel::moveColorsFrom(int row, int delta)
{
    if (looks_.isEmpty())
        return;
    QHash<quint64, CellLook> moved;
    for (auto it = looks_.begin(); it != looks_.end();) {
        const int r = int(it.key() >> 32);
        if (r >= row) {
            moved.insert(key(r + delta, int(it.key() & 0xffffffffu)), it.value());
            it = looks_.erase(it);
        } else {
            ++it;
        }
    }
    looks_.insert(moved);
}

void FlexGridModel::setLook(int row, int col, const CellLook& look)
{
    if (look.isDefault())
        looks_.remove(key(row, col));
    else
        looks_.insert(key(row, col), look);
    changed(row, col);
}

void FlexGridModel::setBackColor(int row, int col, const QColor& color)
{
    CellLook look = looks_.value(key(row, col));
    look.back = color;
    setLook(row, col, look);
}

void FlexGridModel::setCellAlignment(int row, int col, int code)
{
    CellLook look = looks_.value(key(row, col));
    look.alignment = code;
    setLook(row, col, look);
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
    for (QString& cell : openCells_)
        cell.clear();
    open_ = -1;
    for (PackedRow& row : cells_)
        row = PackedRow();
    looks_.clear();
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
