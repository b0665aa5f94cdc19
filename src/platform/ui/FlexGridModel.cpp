// The cell store behind FlexGrid.
#include "platform/ui/FlexGridModel.h"

#include "platform/ui/FlexGrid.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include <QVarLengthArray>

#ifdef __SSE2__
#include <emmintrin.h>
#endif


namespace ui {

// A packed row: a 32-bit head (the cells held, and in its top bit whether the ends below are 32 bits
// wide rather than 16), each cell's end in bytes from the start of the characters shifted left by one
// with its lowest bit set for a two-byte text, then the characters. Characters are copied in and out
// with memcpy, so a two-byte text needs no even offset.
namespace flexgridcells {

constexpr quint32 kWideEnds = 0x80000000u;

// The text's characters written at `out`, which has room for two bytes a character: one byte each
// while every character fits one, else two; the bytes written, and whether two a character. The units
// are narrowed and or-ed together in one pass, eight at a step where the machine has the instructions
// for it, so that a Latin-1 text, most of a report's, is read once.
inline size_t encode(char* out, QStringView text, bool& wide)
{
    const char16_t* units = text.utf16();
    const size_t count = size_t(text.size());
    size_t i = 0;
    char16_t all = 0;
#ifdef __SSE2__
    __m128i any = _mm_setzero_si128();
    for (; i + 8 <= count; i += 8) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
        any = _mm_or_si128(any, eight);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(eight, eight));
    }
    const __m128i high = _mm_and_si128(any, _mm_set1_epi16(short(0xff00)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) != 0xffff)
        all = 0x100;
#endif
    for (; i < count; ++i) {
        all |= units[i];
        out[i] = char(units[i]);
    }
    wide = all >= 0x100;
    if (!wide)
        return count;
    std::memcpy(out, units, count * 2);
    return count * 2;
}

using Piece = FlexGridModel::Piece;

QString textOf(const Piece& p)
{
    if (p.bytes == 0)
        return {};
    if (!p.wide)
        return QString::fromLatin1(p.data, qsizetype(p.bytes));
    QString text(qsizetype(p.bytes / 2), Qt::Uninitialized);
    std::memcpy(text.data(), p.data, p.bytes);
    return text;
}

// Compared unit by unit, so that a narrow piece and a wide text (or the other way round) differ.
inline bool sameAs(const Piece& p, QStringView text)
{
    const size_t count = size_t(text.size());
    if (p.wide)
        return p.bytes == count * 2 && std::memcmp(p.data, text.utf16(), p.bytes) == 0;
    if (p.bytes != count)
        return false;
    const char16_t* units = text.utf16();
    for (size_t i = 0; i < count; ++i)
        if (units[i] != char16_t(uchar(p.data[i])))
            return false;
    return true;
}

bool samePieces(const Piece& a, const Piece& b)
{
    return a.bytes == b.bytes && a.wide == b.wide && (a.bytes == 0 || std::memcmp(a.data, b.data, a.bytes) == 0);
}

// A block for `count` cells of `bytes` characters in all, its head written; where the characters go.
char* newBlock(char*& block, int count, size_t bytes)
{
    const bool wideEnds = bytes > 0x7fff;
    const size_t head = 4 + (wideEnds ? 4 : 2) * size_t(count);
    block = static_cast<char*>(std::malloc(head + bytes));
    if (!block)
        throw std::bad_alloc();
    const quint32 first = quint32(count) | (wideEnds ? kWideEnds : 0);
    std::memcpy(block, &first, 4);
    return block + head;
}

// Cell `col` of the block ends `at` bytes into the characters.
inline void writeEnd(char* block, int col, size_t at, bool wide)
{
    quint32 first;
    std::memcpy(&first, block, 4);
    const quint32 end = quint32(at << 1) | (wide ? 1u : 0u);
    if (first & kWideEnds) {
        std::memcpy(block + 4 + 4 * size_t(col), &end, 4);
    } else {
        const quint16 shortEnd = quint16(end);
        std::memcpy(block + 4 + 2 * size_t(col), &shortEnd, 2);
    }
}

} // namespace flexgridcells

template <typename PieceOf>
void FlexGridModel::PackedRow::pack(int count, const PieceOf& pieceOf)
{
    while (count > 0 && pieceOf(count - 1).bytes == 0)
        --count;
    if (count == 0)
        return;
    size_t bytes = 0;
    for (int c = 0; c < count; ++c)
        bytes += pieceOf(c).bytes;
    char* const characters = flexgridcells::newBlock(block_, count, bytes);
    // a row written once from left to right lies in its buffer as it is packed: pieces that follow
    // one another there are copied together
    size_t at = 0;
    const char* run = nullptr;
    size_t runBytes = 0;
    for (int c = 0; c < count; ++c) {
        const Piece cell = pieceOf(c);
        if (cell.bytes) {
            if (run && run + runBytes == cell.data) {
                runBytes += cell.bytes;
            } else {
                if (runBytes)
                    std::memcpy(characters + at - runBytes, run, runBytes);
                run = cell.data;
                runBytes = cell.bytes;
            }
        }
        at += cell.bytes;
        flexgridcells::writeEnd(block_, c, at, cell.wide);
    }
    if (runBytes)
        std::memcpy(characters + at - runBytes, run, runBytes);
}

FlexGridModel::PackedRow::PackedRow(const Piece* cells, int count)
{
    pack(count, [cells](int c) { return cells[c]; });
}

// A row written whole is encoded once, each text read once into a buffer kept for the next row, and
// copied into its own block in one piece.
FlexGridModel::PackedRow::PackedRow(const QStringView* texts, int count)
{
    while (count > 0 && texts[count - 1].isEmpty())
        --count;
    if (count == 0)
        return;
    thread_local std::vector<char> encoded;
    size_t room = 0;
    for (int c = 0; c < count; ++c)
        room += size_t(texts[c].size()) * 2;
    if (encoded.size() < room)
        encoded.resize(room);
    QVarLengthArray<quint32, 32> ends(count);
    QVarLengthArray<bool, 32> wide(count);
    size_t at = 0;
    for (int c = 0; c < count; ++c) {
        at += flexgridcells::encode(encoded.data() + at, texts[c], wide[c]);
        ends[c] = quint32(at);
    }
    char* const characters = flexgridcells::newBlock(block_, count, at);
    std::memcpy(characters, encoded.data(), at);
    for (int c = 0; c < count; ++c)
        flexgridcells::writeEnd(block_, c, ends[c], wide[c]);
}

FlexGridModel::PackedRow::PackedRow(const char* chars, const Span* spans, int count)
{
    pack(count, [chars, spans](int c) { return Piece{chars + spans[c].begin, spans[c].bytes, spans[c].wide}; });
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
    return int(first & ~flexgridcells::kWideEnds);
}

FlexGridModel::Piece FlexGridModel::PackedRow::piece(int col) const
{
    if (!block_)
        return {};
    quint32 first;
    std::memcpy(&first, block_, 4);
    const int count = int(first & ~flexgridcells::kWideEnds);
    if (col >= count)
        return {};
    const bool wideEnds = first & flexgridcells::kWideEnds;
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
    const quint32 start = col == 0 ? 0 : endOf(col - 1) >> 1;
    const char* const characters = block_ + 4 + (wideEnds ? 4 : 2) * size_t(count);
    return {characters + start, (end >> 1) - start, bool(end & 1u)};
}

void FlexGridModel::PackedRow::pieces(std::span<const int> cols, Piece* out) const
{
    quint32 first = 0;
    if (block_)
        std::memcpy(&first, block_, 4);
    const int count = int(first & ~flexgridcells::kWideEnds);
    const bool wideEnds = first & flexgridcells::kWideEnds;
    const char* const ends = block_ + 4;
    const char* const characters = block_ + 4 + (wideEnds ? 4 : 2) * size_t(count);
    const auto endOf = [&](int c) -> quint32 {
        if (wideEnds) {
            quint32 end;
            std::memcpy(&end, ends + 4 * size_t(c), 4);
            return end;
        }
        quint16 end;
        std::memcpy(&end, ends + 2 * size_t(c), 2);
        return end;
    };
    for (size_t k = 0; k < cols.size(); ++k) {
        const int col = cols[k];
        if (col >= count) {
            out[k] = {};
            continue;
        }
        const quint32 end = endOf(col);
        const quint32 start = col == 0 ? 0 : endOf(col - 1) >> 1;
        out[k] = {characters + start, (end >> 1) - start, bool(end & 1u)};
    }
}

void FlexGridModel::OpenRow::open(int cols)
{
    used_ = 0;
    spans_.assign(size_t(cols), Span());
    live_ = 0;
}

void FlexGridModel::OpenRow::open(int cols, const PackedRow& from)
{
    open(cols);
    const int held = std::min(cols, from.count());
    if (held == 0)
        return;
    // the packed characters lie end to end in column order: one copy of them all
    const Piece first = from.piece(0), last = from.piece(held - 1);
    const char* const begin = first.data;
    const size_t bytes = size_t(last.data + last.bytes - begin);
    if (bytes > chars_.size())
        grow(bytes);
    std::memcpy(chars_.data(), begin, bytes);
    used_ = bytes;
    for (int c = 0; c < held; ++c) {
        const Piece p = from.piece(c);
        spans_[size_t(c)] = {quint32(p.data - begin), p.bytes, p.wide};
        live_ += p.bytes;
    }
}

void FlexGridModel::OpenRow::grow(size_t bytes) { chars_.resize(std::max(used_ + bytes, 2 * chars_.size() + 256)); }

void FlexGridModel::OpenRow::set(int col, QStringView text)
{
    Span& span = spans_[size_t(col)];
    live_ -= span.bytes;
    const size_t room = size_t(text.size()) * 2;
    if (used_ + room > chars_.size())
        grow(room);
    const size_t bytes = flexgridcells::encode(chars_.data() + used_, text, span.wide);
    span.begin = quint32(used_);
    span.bytes = quint32(bytes);
    used_ += bytes;
    live_ += bytes;
    // a cell written over and over (a running figure) leaves its former texts behind
    if (used_ > 4096 && used_ > 2 * live_)
        compact();
}

void FlexGridModel::OpenRow::compact()
{
    std::vector<char> kept(std::max<size_t>(2 * live_, 256));
    size_t at = 0;
    for (Span& span : spans_) {
        std::memcpy(kept.data() + at, chars_.data() + span.begin, span.bytes);
        span.begin = quint32(at);
        at += span.bytes;
    }
    chars_.swap(kept);
    used_ = at;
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

FlexGridModel::Piece FlexGridModel::piece(int row, int col) const
{
    return row == open_ ? openRow_.piece(col) : cells_[size_t(row)].piece(col);
}

void FlexGridModel::pieces(int row, std::span<const int> cols, Piece* out) const
{
    if (row == open_) {
        for (size_t k = 0; k < cols.size(); ++k)
            out[k] = openRow_.piece(cols[k]);
        return;
    }
    cells_[size_t(row)].pieces(cols, out);
}

QString FlexGridModel::text(int row, int col) const { return flexgridcells::textOf(piece(row, col)); }

bool FlexGridModel::sameText(int row, int col, int otherRow, int otherCol) const
{
    return flexgridcells::samePieces(piece(row, col), piece(otherRow, otherCol));
}

// The row's cells into the open row, packing the row open before.
void FlexGridModel::openRow(int row)
{
    packOpenRow();
    openRow_.open(cols_, cells_[size_t(row)]);
    cells_[size_t(row)] = PackedRow();
    open_ = row;
}

void FlexGridModel::packOpenRow()
{
    if (open_ < 0)
        return;
    cells_[size_t(open_)] = openRow_.pack();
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
        std::vector<Piece> kept(static_cast<size_t>(cols));
        for (auto& row : cells_) {
            if (row.count() <= cols)
                continue;
            for (int c = 0; c < cols; ++c)
                kept[size_t(c)] = row.piece(c);
            row = PackedRow(kept.data(), cols); // copied before the row's old block goes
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

void FlexGridModel::setText(int row, int col, QStringView text)
{
    if (row == open_) {
        if (flexgridcells::sameAs(openRow_.piece(col), text))
            return;
    } else {
        if (flexgridcells::sameAs(cells_[size_t(row)].piece(col), text))
            return;
        openRow(row);
    }
    openRow_.set(col, text);
    if (notify_)
        changed(row, col);
    else
        pending_ = true;
}

void FlexGridModel::setRow(int row, const QStringView* texts, int count)
{
    if (row == open_)
        open_ = -1; // every text it held is replaced; another row open stays open
    cells_[size_t(row)] = PackedRow(texts, std::min(count, cols_));
    if (cols_ == 0)
        return;
    if (notify_)
        emit dataChanged(index(row, 0), index(row, cols_ - 1));
    else
        pending_ = true;
}

void FlexGridModel::insertRow(int at, const QStringList& cells)
{
    const bool known = notify_ || at < shown_; // else it joins the rows still waiting at the end
    if (known)
        beginInsertRows({}, at, at);
    packOpenRow();
    cells_.insert(cells_.begin() + at, PackedRow());
    // written through the open row, which encodes the cells
    openRow_.open(cols_);
    open_ = at;
    const int count = int(std::min<qsizetype>(cols_, cells.size()));
    for (int c = 0; c < count; ++c)
        if (!cells[c].isEmpty())
            openRow_.set(c, cells[c]);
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
