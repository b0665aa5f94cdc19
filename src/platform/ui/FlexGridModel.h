// The cells of a FlexGrid: texts row by row, sparse cell colours and alignments and the column
// alignments, so that hundreds of thousands of rows stay cheap and tests read cells without drawing.
// Each row packs its texts into one block of its own (a text of Latin-1 characters one byte each, any
// other two, its trailing empty cells not at all, a row of empty cells nothing), so that a report of
// half a million rows holds about its characters rather than an object per cell; a grid growing a row
// at a time moves only the rows' handles. The row being written is held open: each text set in it is
// encoded at the end of one buffer the grid keeps for it, so that filling a row cell by cell costs a
// copy of its characters a cell and one allocation a row, when it is packed as another row is written;
// a row written whole is encoded straight into its own block.
// While announcing is off, rows added below the last row the views know are kept from them and
// announced in one insertion when it is turned on again (or when the grid needs its view): the views
// lay their rows out on every announced insertion, so a grid filled a row at a time would be laid out
// once per row.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QString>
#include <QStringView>
#include <utility>
#include <span>
#include <vector>

namespace ui {

class FlexGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit FlexGridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    // Keeps the texts and colours of the cells that exist in both sizes.
    void resize(int rows, int cols);

    QString text(int row, int col) const;
    void setText(int row, int col, QStringView text);
    // The row's cells from column 0 take the texts given, the others are emptied: a whole row written
    // at once, without a compare of each cell with what it held.
    void setRow(int row, const QStringView* texts, int count);
    // Whether two cells hold the same text, and whether a cell is empty, without making their texts.
    bool sameText(int row, int col, int otherRow, int otherCol) const;
    bool isEmpty(int row, int col) const { return piece(row, col).bytes == 0; }

    // Inserts a row before `at` (at == rows() appends) holding the given cells from column 0.
    void insertRow(int at, const QStringList& cells);
    void removeRow(int at);

    QColor backColor(int row, int col) const { return looks_.value(key(row, col)).back; }
    void setBackColor(int row, int col, const QColor& color); // an invalid colour is the default
    // A cell's own alignment code, -1 when it follows its column.
    int cellAlignment(int row, int col) const { return looks_.value(key(row, col)).alignment; }
    void setCellAlignment(int row, int col, int code);

    int alignment(int col) const { return alignments_[col]; }
    void setAlignment(int col, int code);
    int fixedAlignment(int col) const { return fixedAlignments_[col]; } // -1: as the column
    void setFixedAlignment(int col, int code);

    // Empties every text and removes every cell colour; the size stays.
    void clear();

    // While off, text and colour changes and rows added at the end are not announced; turning it on
    // announces them all at once.
    void setNotify(bool on);
    // Announces the rows added at the end while announcing was off.
    void announceRows();

    // A cell's characters as they are kept: Latin-1 one byte each, or else UTF-16; no bytes for an
    // empty cell.
    struct Piece {
        const char* data = nullptr;
        quint32 bytes = 0;
        bool wide = false;
    };
    // The cell's characters where they lie, for a reader of many cells that makes no text of each;
    // valid until the grid changes.
    Piece piece(int row, int col) const;
    // The pieces of the row's cells `cols` (ascending or not) into `out`, the row's block read once.
    void pieces(int row, std::span<const int> cols, Piece* out) const;

private:
    // Where a cell's characters lie in a buffer of the row's.
    struct Span {
        quint32 begin = 0, bytes = 0;
        bool wide = false;
    };

    // A row's texts in one allocation; empty while every cell of the row is.
    class PackedRow {
    public:
        PackedRow() = default;
        PackedRow(const Piece* cells, int count);
        PackedRow(const QStringView* texts, int count); // the texts encoded straight into the block
        PackedRow(const char* chars, const Span* spans, int count);
        PackedRow(PackedRow&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
        PackedRow& operator=(PackedRow&& other) noexcept;
        ~PackedRow();
        int count() const; // the cells held, up to the last that is not empty
        Piece piece(int col) const;
        void pieces(std::span<const int> cols, Piece* out) const;

    private:
        template <typename PieceOf>
        void pack(int count, const PieceOf& pieceOf);
        char* block_ = nullptr;
    };

    // The row being written: each text set is encoded at the end of one buffer, the characters a text
    // set again left behind dropped when they outweigh the row's own.
    class OpenRow {
    public:
        // Empty cells, or the cells of a packed row.
        void open(int cols);
        void open(int cols, const PackedRow& from);
        void set(int col, QStringView text);
        Piece piece(int col) const
        {
            const Span& span = spans_[size_t(col)];
            return {chars_.data() + span.begin, span.bytes, span.wide};
        }
        PackedRow pack() const { return PackedRow(chars_.data(), spans_.data(), int(spans_.size())); }

    private:
        void grow(size_t bytes); // room for `bytes` more at the end of the characters
        void compact();
        std::vector<char> chars_; // its size is the room; used_ of it hold characters
        size_t used_ = 0;
        std::vector<Span> spans_;
        size_t live_ = 0; // the bytes of the cells' current texts
    };

    static quint64 key(int row, int col) { return (quint64(quint32(row)) << 32) | quint32(col); }
    void changed(int row, int col);
    void moveColorsFrom(int row, int delta);

    int rows_ = 0;
    int shown_ = 0; // the rows the views know: rows_ while announcing is on, fewer while rows wait
    int cols_ = 0;
    void openRow(int row);
    void packOpenRow();

    std::vector<PackedRow> cells_; // rows_ rows of at most cols_ texts
    int open_ = -1;                // the row held in openRow_, -1 for none
    OpenRow openRow_;
    // What a cell sets for itself; a cell without an entry has the grid's colour and its column's alignment.
    struct CellLook {
        QColor back;
        int alignment = -1;
        bool isDefault() const { return !back.isValid() && alignment < 0; }
    };
    void setLook(int row, int col, const CellLook& look);
    QHash<quint64, CellLook> looks_;
    std::vector<int> alignments_;
    std::vector<int> fixedAlignments_;
    bool notify_ = true;
    bool pending_ = false;
};

} // namespace ui
