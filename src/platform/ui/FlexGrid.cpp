// FlexGrid: QTableView scrolls and maps points to cells; every cell, fixed or not, is painted here from
// the model. The fixed rows live in the horizontal header and the fixed columns in the vertical header
// (both replaced by bands that paint grid cells), so they stay in view and scroll in step with the body.
#include "platform/ui/FlexGrid.h"

#include "platform/ui/FigureAdvances.h"
#include "platform/ui/FlexGridModel.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WholeFigures.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <array>
#include <cstring>
#include <string>
#include <numeric>
#include <unordered_map>
#include <vector>

namespace ui {

namespace {

// The width of a column whose entry in colWidths_ is negative, which means that no width was set.
constexpr int kDefaultColPixels = 64;
constexpr int kTextPadding = 3;
constexpr int kAutoSizeRoom = 10; // beyond the widest text of an auto-sized column, so texts do not touch

bool looksNumeric(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    t.remove(QLatin1Char(','));
    bool ok = false;
    t.toDouble(&ok);
    return ok;
}

} // namespace

// The number tells callers what was refused: 381 a subscript or a fixed count, 30009 a row value,
// 30010 a column value, 30015 the removal of the last non-fixed row.
FlexGridError::FlexGridError(int number, const QString& description)
    : errors::NumberedError(number, description, QStringLiteral("FlexGrid"))
{
}

// A header replaced by a band of fixed grid cells: the fixed rows above the body (horizontal) or the
// fixed columns beside it (vertical).
class FlexGridBand : public QHeaderView {
public:
    FlexGridBand(Qt::Orientation orientation, FlexGrid* grid) : QHeaderView(orientation, grid), grid_(grid)
    {
        // With minimums of zero a section can take any width or height the grid sets, down to
        // nothing; a style's own minimum would otherwise hold narrow columns open.
        setMinimumSize(0, 0);
        setMinimumSectionSize(0);
        setSectionsClickable(false);
        setHighlightSections(false);
        setSectionResizeMode(QHeaderView::Fixed);
        setDefaultSectionSize(orientation == Qt::Horizontal ? kDefaultColPixels : 18);
    }

    // QTableView takes the thickness of its headers from this hint when it runs updateGeometries,
    // so a change in the fixed rows or columns shows only after that call (updateBands makes it).
    // The other extent is 0 because the view stretches the header along the body.
    QSize sizeHint() const override
    {
        return orientation() == Qt::Horizontal ? QSize(0, grid_->fixedRowsPixels())
                                               : QSize(grid_->fixedColsPixels(), 0);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(viewport());
        grid_->paintArea(painter, area(), event->rect(), viewport()->size());
    }
    // The mouse handlers do not call QHeaderView's own, so no section is selected, moved or
    // resized by the header itself; the grid alone decides what a click on a fixed cell does.
    void mousePressEvent(QMouseEvent* event) override { grid_->bandMouse(area(), event); }
    void mouseMoveEvent(QMouseEvent* event) override { grid_->bandMouse(area(), event); }
    void mouseReleaseEvent(QMouseEvent* event) override { grid_->bandMouse(area(), event); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { grid_->bandMouse(area(), event); }

private:
    // A band is either the top or the left area. The corner, where fixed rows and fixed columns
    // cross, belongs to neither and is served by FlexGrid::eventFilter.
    FlexGrid::Area area() const { return orientation() == Qt::Horizontal ? FlexGrid::Area::Top : FlexGrid::Area::Left; }
    FlexGrid* grid_;
};

FlexGrid::FlexGrid(QWidget* parent)
    : QTableView(parent),
      model_(new FlexGridModel(this)),
      topBand_(new FlexGridBand(Qt::Horizontal, this)),
      leftBand_(new FlexGridBand(Qt::Vertical, this))
{
    setHorizontalHeader(topBand_);
    setVerticalHeader(leftBand_);
    setModel(model_);
    QAbstractItemView::setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setAutoScroll(false);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // QTableView gives no access to its corner button, so it is looked up as a direct child of
    // button type. The filter then paints fixed cells over it and takes its mouse events. It may
    // be null, and the code that uses it allows for that.
    corner_ = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (corner_)
        corner_->installEventFilter(this);
    // Connected after setModel, because Qt calls slots in the order they were connected: the view
    // and its headers handle the signal first, and the sizes and hiding put on here are then not
    // overwritten by them.
    connect(model_, &QAbstractItemModel::modelReset, this, &FlexGrid::applyLayout);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &FlexGrid::layOutShownRows);

    // The original grid starts with two rows and two columns, one of each fixed.
    setCols(2);
    setRows(2);
    // The sizes come before this, since a fixed count above the number of rows or columns is
    // refused, and cell (1, 1) exists only once there are two of each.
    setFixedRows(1);
    setFixedCols(1);
    setCurrent(1, 1, 1, 1);
}

FlexGrid::~FlexGrid() = default;

// ---- size ----

int FlexGrid::Rows() const { return model_->rows(); }
int FlexGrid::Cols() const { return model_->cols(); }

// Adds or cuts rows at the end. Rows that stay keep their height and merge flag; new ones get -1,
// the default height, and no merging. The current cell and the selection end are pulled back into
// the grid: with row 7 current, a cut to 4 rows makes row 3 current and sends the signals of
// setCurrent.
void FlexGrid::setRows(int rows)
{
    if (rows < 0)
        throw FlexGridError(30009, QStringLiteral("无效的行值"));
    const int old = Rows();
    if (rows == old)
        return;
    // Resized before the model, because the model's signals lead to applyLayout and
    // layOutShownRows, which read an entry of rowHeights_ for each row.
    rowHeights_.resize(size_t(rows), -1);
    mergeRows_.resize(size_t(rows), 0);
    model_->resize(rows, Cols());
    const bool fixedCut = fixedRows_ > rows;
    if (fixedCut)
        fixedRows_ = rows;
    syncHiddenRows(std::min(rows, fixedRows_ + 2));
    const int last = std::max(0, rows - 1);
    setCurrent(std::min(row_, last), col_, std::min(rowSel_, last), colSel_);
    // Rows come and go below the fixed ones: the view lays them out once when control returns to the
    // event loop (or when drawing comes back), not once a row.
    if (fixedCut)
        updateBands();
    else
        repaintBands();
}

void FlexGrid::setCols(int cols)
{
    if (cols < 0)
        throw FlexGridError(30010, QStringLiteral("无效的列值"));
    if (cols == Cols())
        return;
    // The stretched column was the last one, which may no longer be last or may be gone.
    stretchLastCol_ = false;
    colWidths_.resize(size_t(cols), -1);
    mergeCols_.resize(size_t(cols), 0);
    // Cut before the model is resized, since the reset runs applyLayout, which reads fixedCols_.
    if (fixedCols_ > cols)
        fixedCols_ = cols;
    model_->resize(Rows(), cols); // resets the model: applyLayout lays the columns out again
    const int last = std::max(0, cols - 1);
    setCurrent(row_, std::min(col_, last), rowSel_, std::min(colSel_, last));
}

void FlexGrid::setFixedRows(int rows)
{
    if (rows < 0 || rows > Rows())
        throw FlexGridError(381, QStringLiteral("无效的固定行值"));
    const int old = fixedRows_;
    fixedRows_ = rows;
    // Reaches past the larger of the two counts so that rows leaving the fixed part are shown
    // again: going from 3 fixed rows to 1 looks at rows 0 to 4 and unhides rows 1 and 2.
    syncHiddenRows(std::min(Rows(), std::max(old, rows) + 2));
    updateBands();
}

void FlexGrid::setFixedCols(int cols)
{
    if (cols < 0 || cols > Cols())
        throw FlexGridError(381, QStringLiteral("无效的固定列值"));
    fixedCols_ = cols;
    applyFixedSections();
    updateBands();
}

// Number 381 brings the subscript text and any other number the row text, so callers that set the
// current row pass 30009 while access to a cell by its subscripts reports 381.
void FlexGrid::checkRow(int row, int number) const
{
    if (row < 0 || row >= Rows())
        throw FlexGridError(number, number == 381 ? QStringLiteral("下标越界") : QStringLiteral("无效的行值"));
}

void FlexGrid::checkCol(int col, int number) const
{
    if (col < 0 || col >= Cols())
        throw FlexGridError(number, number == 381 ? QStringLiteral("下标越界") : QStringLiteral("无效的列值"));
}

// ---- layout of the sections behind the view ----

void FlexGrid::applyLayout()
{
    applyRowHeights();
    syncHiddenRows(std::min(Rows(), fixedRows_ + 2));
    applyFixedSections();
    // Clamped here on its own, because during a shrink this runs from inside the model's resize,
    // before setRows or setCols has pulled rowSel_ and colSel_ back into the grid.
    if (Rows() > 0 && Cols() > 0)
        QTableView::setCurrentIndex(model_->index(std::min(rowSel_, Rows() - 1), std::min(colSel_, Cols() - 1)));
    updateBands();
}

// Rows reach the view after they were added when drawing was off: what was set on them meanwhile
// goes on now.
void FlexGrid::layOutShownRows(const QModelIndex&, int first, int last)
{
    // Only heights that were set are applied; the other rows take the header's default size.
    for (int r = first; r <= last; ++r)
        if (rowHeights_[size_t(r)] >= 0)
            verticalHeader()->resizeSection(r, rowPixels(r));
    syncHiddenRows(std::min(Rows(), fixedRows_ + 2));
    // setCurrent may have named this row before the view held it, when no index for it could be
    // made current. Now that the row has arrived the view's current index catches up with the
    // grid's.
    if (rowSel_ >= first && rowSel_ <= last && colSel_ < Cols())
        QTableView::setCurrentIndex(model_->index(rowSel_, colSel_));
}

// Scrolling to a row needs the view to hold it and to be laid out with it, drawing off or not.
void FlexGrid::showPendingRows()
{
    // The model's rowCount is what the view has been told of, and Rows() what the grid holds.
    // Where they differ the rows are announced and the geometries renewed, since the scroll bar
    // would otherwise cut a new value down to its old range.
    if (model_->rowCount() != Rows()) {
        model_->announceRows();
        updateGeometries();
    }
    executeDelayedItemsLayout();
}

// Fixed columns are hidden in the body because the left band paints them. Their width is set all
// the same: the header keeps the size of a hidden section and gives it back when the column stops
// being fixed.
void FlexGrid::applyFixedSections()
{
    for (int c = 0; c < Cols(); ++c) {
        setColumnHidden(c, c < fixedCols_);
        horizontalHeader()->resizeSection(c, colPixels(c));
    }
}

// Only the first rows can change between fixed and not, so only they are touched: a grid of many rows
// is never walked here.
void FlexGrid::syncHiddenRows(int upTo)
{
    for (int r = 0; r < upTo && r < Rows(); ++r) {
        const bool hide = r < fixedRows_;
        // Asked first, so that rows already in the right state cost the view no new layout.
        if (isRowHidden(r) != hide)
            setRowHidden(r, hide);
    }
}

void FlexGrid::applyRowHeights()
{
    // Changing the default resizes every section, so explicit heights go on again afterwards.
    verticalHeader()->setDefaultSectionSize(std::max(defaultRowPixels(), twipsToPixels(rowHeightMin_)));
    for (int r = 0; r < Rows(); ++r)
        if (rowHeights_[size_t(r)] >= 0)
            verticalHeader()->resizeSection(r, rowPixels(r));
}

// To be called after whatever alters the size, number or look of fixed cells. A band without cells
// is hidden so that it takes no room, then updateGeometries makes the view read the bands' size
// hints again, and only then is everything repainted.
void FlexGrid::updateBands()
{
    topBand_->setVisible(fixedRows_ > 0);
    leftBand_->setVisible(fixedCols_ > 0);
    updateGeometries();
    repaintBands();
}

void FlexGrid::repaintBands()
{
    // While drawing is off nothing is asked for here; setRedraw(true) ends in updateBands, which
    // makes up for the repaints left out.
    if (redraw_) {
        viewport()->update();
        topBand_->viewport()->update();
        leftBand_->viewport()->update();
        if (corner_)
            corner_->update();
    }
}

// A height set for all rows wins, otherwise the font decides: a font 20 pixels high gives 24, one
// of 10 pixels gives the least, 16.
int FlexGrid::defaultRowPixels() const
{
    if (defaultRowTwips_ >= 0)
        return twipsToPixels(defaultRowTwips_);
    return std::max(16, fontMetrics().height() + 4);
}

// The height a row is really given: its own or the default, but never below the minimum. The
// sections of the view and the fixed rows painted by the bands both use it, so that they agree.
int FlexGrid::rowPixels(int row) const
{
    const int twips = rowHeights_[size_t(row)];
    return std::max(twips < 0 ? defaultRowPixels() : twipsToPixels(twips), twipsToPixels(rowHeightMin_));
}

int FlexGrid::colPixels(int col) const
{
    const int twips = colWidths_[size_t(col)];
    return twips < 0 ? kDefaultColPixels : twipsToPixels(twips);
}

int FlexGrid::fixedRowsPixels() const
{
    int sum = 0;
    for (int r = 0; r < fixedRows_; ++r)
        sum += rowPixels(r);
    return sum;
}

int FlexGrid::fixedColsPixels() const
{
    int sum = 0;
    for (int c = 0; c < fixedCols_; ++c)
        sum += colPixels(c);
    return sum;
}

// ---- texts, widths, heights, alignment ----

QString FlexGrid::TextMatrix(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    return model_->text(row, col);
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    // a window fills thousands of cells through here: the checks cost a compare each until one fails
    if (uint(row) >= uint(model_->rows()))
        checkRow(row);
    // Cast to uint a negative index becomes a very large one, so a single compare catches both
    // ends; checkCol then throws the error.
    if (uint(col) >= uint(model_->cols()))
        checkCol(col);
    model_->setText(row, col, text);
}

void FlexGrid::setRowTexts(int row, std::span<const QStringView> texts)
{
    // The texts fill columns from 0 on, so checking the last one covers them all: three texts need
    // column 2 to exist. An empty span passes with only the row checked.
    checkRow(row);
    if (!texts.empty())
        checkCol(int(texts.size()) - 1);
    model_->setRow(row, texts.data(), int(texts.size()));
}

QString FlexGrid::Text() const
{
    // A grid without cells still has row_ and col_ at 0, which name no cell, so there is nothing
    // to read.
    if (Rows() == 0 || Cols() == 0)
        return {};
    return model_->text(row_, col_);
}

void FlexGrid::setText(const QString& text)
{
    if (Rows() == 0 || Cols() == 0)
        return;
    // Without flexFillRepeat only the current cell takes the text. With it the whole selection
    // does, which in row mode means every non-fixed column of the selected rows.
    if (fillStyle_ != flexFillRepeat) {
        model_->setText(row_, col_, text);
        return;
    }
    const QRect sel = selectionRect();
    for (int r = sel.top(); r <= sel.bottom(); ++r)
        for (int c = sel.left(); c <= sel.right(); ++c)
            model_->setText(r, c, text);
}

int FlexGrid::ColWidth(int col) const
{
    checkCol(col);
    const int twips = colWidths_[size_t(col)];
    return twips < 0 ? pixelsToTwips(kDefaultColPixels) : twips;
}

void FlexGrid::setColWidth(int col, int twips)
{
    // A width set by hand ends the stretching of the last column; otherwise the next resize of the
    // grid would overwrite it. A negative width puts the column back to the default, and column -1
    // means all columns.
    stretchLastCol_ = false;
    if (col == -1) {
        for (int c = 0; c < Cols(); ++c)
            colWidths_[size_t(c)] = twips;
    } else {
        checkCol(col);
        colWidths_[size_t(col)] = twips;
    }
    applyFixedSections();
    updateBands();
}

namespace {

// A key of the measured texts: a text's characters as the grid keeps them, so that most are looked up
// without making a QString.
struct KeptChars {
    // One byte a character (Latin-1), or two bytes for each UTF-16 unit when wide is set.
    std::string bytes;
    // Part of the key, because the same two bytes are two characters in a narrow text and one in a
    // wide text.
    bool wide = false;
    bool operator==(const KeptChars&) const = default;
};
struct KeptCharsHash {
    size_t operator()(const KeptChars& k) const { return std::hash<std::string>()(k.bytes) ^ size_t(k.wide); }
};

QString textOfKept(const KeptChars& k)
{
    if (!k.wide)
        return QString::fromLatin1(k.bytes.data(), qsizetype(k.bytes.size()));
    QString text(qsizetype(k.bytes.size() / 2), Qt::Uninitialized);
    // Copied as bytes, since the string's buffer need not be aligned for 16-bit characters. The
    // QString was made with half as many characters as there are bytes, so it is filled exactly.
    std::memcpy(text.data(), k.bytes.data(), k.bytes.size());
    return text;
}

} // namespace

// The widest text of each column, in one pass over the rows: a report's rows lie in blocks of their
// own, and a pass a column would fetch every row's again for each.
std::vector<int> FlexGrid::contentPixels(const std::vector<int>& cols) const
{
    const QFontMetrics metrics(font());
    // Shaping a text is dear and a report's column holds hundreds of thousands: each distinct text is
    // measured once, and where the font's digits are all as wide as "0" (as figures are set), a
    // figure is measured by its shape, every digit taken for "0". The cells are read as the grid keeps
    // them, without a text made of each.
    bool evenDigits = true;
    for (char16_t d = u'1'; d <= u'9'; ++d)
        evenDigits = evenDigits && metrics.horizontalAdvance(QChar(d)) == metrics.horizontalAdvance(QChar(u'0'));
    // A text of one-byte characters is no wider than its characters' advances side by side, give or
    // take a pixel each for kerning: one that cannot pass the widest so far is not measured at all.
    std::array<int, 256> advance;
    for (int c = 0; c < 256; ++c)
        advance[size_t(c)] = metrics.horizontalAdvance(QChar(char16_t(c))) + 1;
    // A figure alone (digits, separators, sign, the blanks that pad it) is as wide as its characters'
    // advances added up, where the font sets every two of them side by side: then it costs no shaping.
    const FigureAdvances& figures = FigureAdvancesOf(font());
    // What is remembered while one column is measured. The texts are kept for each column apart,
    // and widest only grows, which is what allows the shortcuts below to skip a cell.
    struct Column {
        std::unordered_map<KeptChars, int, KeptCharsHash> measured;
        KeptChars last; // the text measured before, which the next row's often repeats in shape
        int widest = 0;
    };
    std::vector<Column> columns(cols.size());
    KeptChars key;
    std::vector<FlexGridModel::Piece> pieces(cols.size());
    for (int r = 0; r < Rows(); ++r) {
        // Fetches the row's cells in one call; pieces[k] belongs to cols[k], which need be neither
        // sorted nor adjacent.
        model_->pieces(r, cols, pieces.data());
        for (size_t k = 0; k < cols.size(); ++k) {
            Column& column = columns[k];
            const FlexGridModel::Piece& piece = pieces[k];
            if (!piece.wide) {
                if (figures.sideBySide) {
                    qint64 units = 0;
                    bool figure = true;
                    for (quint32 i = 0; i < piece.bytes && figure; ++i) {
                        // The cast keeps characters above 127 from becoming negative subscripts.
                        const qint64 a = figures.units[uchar(piece.data[i])];
                        figure = a >= 0;
                        // The -1 of a character that is no figure's may be added too, but figure
                        // is then false and the sum is not used.
                        units += a;
                    }
                    if (figure) {
                        column.widest = std::max(column.widest, FigureAdvances::pixels(units));
                        continue;
                    }
                }
                // An upper bound for the width: with the widest so far at 80 pixels, a text whose
                // advances add up to 74 cannot change the result and is passed over. Wide texts
                // have no such table and go straight to the lookup.
                int most = 0;
                for (quint32 i = 0; i < piece.bytes; ++i)
                    most += advance[uchar(piece.data[i])];
                if (most <= column.widest)
                    continue;
            }
            key.bytes.assign(piece.data, piece.bytes);
            key.wide = piece.wide;
            // "1,234.50" and "9,876.10" both become "0,000.00", so the two share one measurement.
            // The key is changed, not the cell.
            if (evenDigits && !piece.wide)
                for (char& c : key.bytes)
                    if (c >= '1' && c <= '9')
                        c = '0';
            if (evenDigits && piece.wide)
                for (size_t i = 0; i + 1 < key.bytes.size(); i += 2) {
                    char16_t unit;
                    // Read and written through memcpy because the bytes of the key carry no
                    // promise of 16-bit alignment.
                    std::memcpy(&unit, key.bytes.data() + i, 2);
                    if (unit >= u'1' && unit <= u'9') {
                        unit = u'0';
                        std::memcpy(key.bytes.data() + i, &unit, 2);
                    }
                }
            if (key == column.last)
                continue; // as wide as the row before, already counted
            auto found = column.measured.find(key);
            // The slow path, taken once for each distinct key of a column. The key is copied into
            // the map, as its buffer is used again for the next cell.
            if (found == column.measured.end())
                found = column.measured.emplace(key, metrics.horizontalAdvance(textOfKept(key))).first;
            column.last = key;
            column.widest = std::max(column.widest, found->second);
        }
    }
    std::vector<int> pixels;
    pixels.reserve(cols.size());
    // With the constants above this adds 6 for padding, 2 and 10, so a widest text of 50 pixels
    // asks for a column of 68.
    for (const Column& column : columns)
        pixels.push_back(column.widest + 2 * kTextPadding + 2 + kAutoSizeRoom); // padding on both sides and the grid line
    return pixels;
}

int FlexGrid::contentPixels(int col) const { return contentPixels(std::vector<int>{col}).front(); }

// Gives those of the asked columns that hold at least one figure below the fixed rows, in the
// order they were asked for. Headings do not count, and the walk ends early once left reaches 0,
// when every column has shown a figure.
std::vector<int> FlexGrid::FigureColumns(const std::vector<int>& cols) const
{
    std::vector<bool> found(cols.size(), false);
    size_t left = cols.size();
    std::vector<FlexGridModel::Piece> pieces(cols.size());
    for (int r = FixedRows(); r < Rows() && left > 0; ++r) {
        model_->pieces(r, cols, pieces.data());
        for (size_t k = 0; k < cols.size(); ++k) {
            if (found[k])
                continue;
            const FlexGridModel::Piece& piece = pieces[k];
            // An empty cell says nothing about its column, so the search goes on in the rows
            // below.
            if (piece.bytes == 0)
                continue;
            bool figure = false;
            if (!piece.wide) {
                figure = IsFigureText(QLatin1StringView(piece.data, qsizetype(piece.bytes)));
            } else {
                // a wide text is read where it lies (a name's first character is no figure's), without
                // a text made of it
                char16_t units[32];
                // Up to 32 characters are copied and tested here. A text of 40 gives a count of 32
                // against 40, and is then read whole from the model, since its first 32 characters
                // alone could not settle it.
                const size_t count = std::min<size_t>(piece.bytes / 2, std::size(units));
                std::memcpy(units, piece.data, count * 2);
                figure = count == piece.bytes / 2 ? IsFigureText(QStringView(units, qsizetype(count)))
                                                  : IsFigureText(model_->text(r, cols[k]));
            }
            if (figure) {
                found[k] = true;
                --left;
            }
        }
    }
    std::vector<int> figures;
    for (size_t k = 0; k < cols.size(); ++k)
        if (found[k])
            figures.push_back(cols[k]);
    return figures;
}

// Sets every column to its widest text and then lets the last one fill the room left over. The
// widths are written to colWidths_ directly, because setColWidth would switch the stretching off
// and lay the columns out again for each.
void FlexGrid::AutoSizeColumns()
{
    std::vector<int> all(static_cast<size_t>(Cols()));
    std::iota(all.begin(), all.end(), 0);
    const std::vector<int> pixels = contentPixels(all);
    for (int c = 0; c < Cols(); ++c)
        colWidths_[size_t(c)] = pixelsToTwips(pixels[size_t(c)]);
    // With all columns fixed there is no body column to stretch.
    stretchLastCol_ = Cols() > fixedCols_;
    // Kept as the least width of the last column, so that later resizes can narrow it again
    // without cutting its texts or measuring them anew.
    lastColContentPixels_ = Cols() > 0 ? pixels.back() : 0;
    // Runs before applyFixedSections, which hands the width found here to the view.
    fitLastCol();
    applyFixedSections();
    updateBands();
}

void FlexGrid::WidenToContents(int col) { WidenToContents(std::vector<int>{col}); }

// Column numbers outside the grid are passed over without an error. The rest are measured together
// in one pass, and a column is only made wider, never narrower; the first one widened also ends
// the stretching of the last column, through setColWidth.
void FlexGrid::WidenToContents(const std::vector<int>& cols)
{
    std::vector<int> inside;
    for (int col : cols)
        if (col >= 0 && col < Cols())
            inside.push_back(col);
    const std::vector<int> pixels = contentPixels(inside);
    for (size_t k = 0; k < inside.size(); ++k) {
        const int needed = pixelsToTwips(pixels[k]);
        if (needed > ColWidth(inside[k]))
            setColWidth(inside[k], needed);
    }
}

// The view's width is the grid's less its frame, the fixed columns and, when the rows do not fit the
// height, the vertical scroll bar.
void FlexGrid::fitLastCol()
{
    if (!stretchLastCol_)
        return;
    const int last = Cols() - 1;
    const int frame = 2 * frameWidth();
    // Added up from the grid's own heights rather than asked of the view, which may not hold all
    // the rows yet.
    int bodyHeight = 0;
    for (int r = fixedRows_; r < Rows(); ++r)
        bodyHeight += rowPixels(r);
    const bool scrolls = bodyHeight > height() - frame - fixedRowsPixels();
    const int scrollBar = scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0;
    int others = 0;
    for (int c = fixedCols_; c < last; ++c)
        others += colPixels(c);
    // A grid 600 wide with a frame of 2 in all, fixed columns of 40, a scroll bar of 17 and other
    // columns of 300 leaves 241. Contents of 180 give a last column of 241; contents of 260 keep
    // it at 260 and the body scrolls sideways.
    const int room = width() - frame - fixedColsPixels() - scrollBar - others;
    colWidths_[size_t(last)] = pixelsToTwips(std::max(lastColContentPixels_, room));
}

void FlexGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    // Without stretching no column width depends on the size of the grid.
    if (!stretchLastCol_)
        return;
    fitLastCol();
    applyFixedSections();
    updateBands();
}

int FlexGrid::RowHeight(int row) const
{
    checkRow(row);
    const int twips = rowHeights_[size_t(row)];
    // The same rule as rowPixels, but in twips: the minimum height wins over a smaller height, set
    // or default.
    return std::max(twips < 0 ? pixelsToTwips(defaultRowPixels()) : twips, rowHeightMin_);
}

void FlexGrid::setRowHeightMin(int twips)
{
    // A negative minimum counts as none. The heights set on rows are not altered, so lowering the
    // minimum later brings them back.
    rowHeightMin_ = std::max(0, twips);
    applyRowHeights();
    updateBands();
}

void FlexGrid::setRowHeight(int row, int twips)
{
    // Row -1 sets the default for the whole grid and drops every height set on a single row. A
    // negative value then makes the default follow the font again, as defaultRowPixels reads it.
    if (row == -1) {
        defaultRowTwips_ = twips;
        std::fill(rowHeights_.begin(), rowHeights_.end(), -1);
        applyRowHeights();
    } else {
        checkRow(row);
        rowHeights_[size_t(row)] = twips;
        verticalHeader()->resizeSection(row, rowPixels(row));
    }
    // True for row -1 as well, so a new default always renews the bands.
    if (row < fixedRows_)
        updateBands();
}

int FlexGrid::ColAlignment(int col) const
{
    checkCol(col);
    return model_->alignment(col);
}

void FlexGrid::setColAlignment(int col, int code)
{
    if (col == -1) {
        for (int c = 0; c < Cols(); ++c)
            model_->setAlignment(c, code);
    } else {
        checkCol(col);
        model_->setAlignment(col, code);
    }
    updateBands();
}

int FlexGrid::FixedAlignment(int col) const
{
    checkCol(col);
    const int code = model_->fixedAlignment(col);
    // A negative code means that the column has no alignment of its own for fixed cells, which
    // then follow the column's ordinary one.
    return code < 0 ? model_->alignment(col) : code;
}

void FlexGrid::setFixedAlignment(int col, int code)
{
    if (col == -1) {
        for (int c = 0; c < Cols(); ++c)
            model_->setFixedAlignment(c, code);
    } else {
        checkCol(col);
        model_->setFixedAlignment(col, code);
    }
    updateBands();
}

// Turns a grid alignment code into Qt's flags. The text matters only for general alignment, and
// for codes not listed: "1,500" then goes to the right and "abc" to the left, both centred in
// height.
Qt::Alignment FlexGrid::qtAlignment(int code, const QString& text)
{
    switch (code) {
    case flexAlignLeftTop: return Qt::AlignLeft | Qt::AlignTop;
    case flexAlignLeftCenter: return Qt::AlignLeft | Qt::AlignVCenter;
    case flexAlignLeftBottom: return Qt::AlignLeft | Qt::AlignBottom;
    case flexAlignCenterTop: return Qt::AlignHCenter | Qt::AlignTop;
    case flexAlignCenterCenter: return Qt::AlignCenter;
    case flexAlignCenterBottom: return Qt::AlignHCenter | Qt::AlignBottom;
    case flexAlignRightTop: return Qt::AlignRight | Qt::AlignTop;
    case flexAlignRightCenter: return Qt::AlignRight | Qt::AlignVCenter;
    case flexAlignRightBottom: return Qt::AlignRight | Qt::AlignBottom;
    default: return (looksNumeric(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
}

// ---- merging ----

void FlexGrid::setMergeCells(int setting)
{
    mergeCells_ = setting;
    updateBands();
}

bool FlexGrid::MergeRow(int row) const
{
    checkRow(row);
    return mergeRows_[size_t(row)] != 0;
}

void FlexGrid::setMergeRow(int row, bool merge)
{
    // Row -1 sets the flag of every row present now; rows added later start without it.
    if (row == -1) {
        std::fill(mergeRows_.begin(), mergeRows_.end(), char(merge));
    } else {
        checkRow(row);
        mergeRows_[size_t(row)] = merge;
    }
    updateBands();
}

bool FlexGrid::MergeCol(int col) const
{
    checkCol(col);
    return mergeCols_[size_t(col)] != 0;
}

void FlexGrid::setMergeCol(int col, bool merge)
{
    if (col == -1) {
        std::fill(mergeCols_.begin(), mergeCols_.end(), char(merge));
    } else {
        checkCol(col);
        mergeCols_[size_t(col)] = merge;
    }
    updateBands();
}

// Whether (row, col) merges with (row, col + 1). The restricted settings merge a pair of columns only
// where the row above merges the same pair (the topmost row of the fixed or non-fixed part is free).
bool FlexGrid::mergesRight(int row, int col) const
{
    // Fixed and non-fixed cells never merge with each other, since they are painted in different
    // areas and a block could not cross from one to the other.
    if (mergeCells_ == flexMergeNever || col + 1 >= Cols() || (col < fixedCols_) != (col + 1 < fixedCols_))
        return false;
    const bool restricted = mergeCells_ == flexMergeRestrictColumns || mergeCells_ == flexMergeRestrictAll;
    const int top = row < fixedRows_ ? 0 : fixedRows_;
    for (int r = row;; --r) {
        // Without restriction only the row itself is tested. With it the walk goes up to the top
        // of its part: in row 3 of a grid with one fixed row, columns 2 and 3 merge only if they
        // also match in rows 2 and 1. Empty cells do not merge, and each row must have its merge
        // flag set.
        if (!mergeRows_[size_t(r)] || model_->isEmpty(r, col) || !model_->sameText(r, col, r, col + 1))
            return false;
        if (!restricted || r == top)
            return true;
    }
}

// Whether (row, col) merges with (row + 1, col); restricted settings ask the same of the column to the left.
bool FlexGrid::mergesDown(int row, int col) const
{
    if (mergeCells_ == flexMergeNever || row + 1 >= Rows() || (row < fixedRows_) != (row + 1 < fixedRows_))
        return false;
    const bool restricted = mergeCells_ == flexMergeRestrictRows || mergeCells_ == flexMergeRestrictAll;
    const int left = col < fixedCols_ ? 0 : fixedCols_;
    // The mirror of mergesRight: the walk goes left to the first column of the part, and each
    // column on the way must have its merge flag set and hold equal, non-empty texts in both rows.
    for (int c = col;; --c) {
        if (!mergeCols_[size_t(c)] || model_->isEmpty(row, c) || !model_->sameText(row, c, row + 1, c))
            return false;
        if (!restricted || c == left)
            return true;
    }
}

// Gives the text as it fits the width of the cell's merged block less its padding, so that a
// caller gets the "#" fill where a figure would not fit.
QString FlexGrid::ShownText(int row, int col) const
{
    const QRect block = mergedBlock(row, col);
    int width = 0;
    // Fixed columns are hidden in the view, where columnWidth gives 0 for them, so their width
    // comes from the grid.
    for (int c = block.left(); c <= block.right(); ++c)
        width += c < fixedCols_ ? colPixels(c) : columnWidth(c);
    return WholeText(model_->text(row, col), QFontMetrics(font()), width - 2 * kTextPadding);
}

// Grows the cell to both sides along its own row and up and down along its own column. The result
// has columns as x and rows as y. The loops to the right and downwards end at the grid's edge
// because mergesRight and mergesDown are false there.
QRect FlexGrid::mergedBlock(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    int c0 = col, c1 = col, r0 = row, r1 = row;
    while (c0 > 0 && mergesRight(row, c0 - 1))
        --c0;
    while (mergesRight(row, c1))
        ++c1;
    while (r0 > 0 && mergesDown(r0 - 1, col))
        --r0;
    while (mergesDown(r1, col))
        ++r1;
    return QRect(QPoint(c0, r0), QPoint(c1, r1));
}

// ---- colours ----

QColor FlexGrid::CellBackColor() const
{
    if (Rows() == 0 || Cols() == 0)
        return {};
    const QColor c = model_->backColor(row_, col_);
    // An invalid colour means that none was set on the cell, and the colour of its part of the
    // grid is given instead.
    if (c.isValid())
        return c;
    return (row_ < fixedRows_ || col_ < fixedCols_) ? backColorFixed_ : palette().color(QPalette::Base);
}

void FlexGrid::setCellBackColor(const QColor& color)
{
    if (Rows() == 0 || Cols() == 0)
        return;
    if (fillStyle_ != flexFillRepeat) {
        model_->setBackColor(row_, col_, color);
        return;
    }
    const QRect sel = selectionRect();
    for (int r = sel.top(); r <= sel.bottom(); ++r)
        for (int c = sel.left(); c <= sel.right(); ++c)
            model_->setBackColor(r, c, color);
}

int FlexGrid::CellAlignment() const
{
    if (Rows() == 0 || Cols() == 0)
        return flexAlignGeneral;
    return alignmentOf(row_, col_);
}

void FlexGrid::setCellAlignment(int code)
{
    if (Rows() == 0 || Cols() == 0)
        return;
    // A rectangle one cell wide and high has equal left and right and equal top and bottom, so the
    // loops below run once for the current cell alone.
    const QRect sel = fillStyle_ == flexFillRepeat ? selectionRect() : QRect(col_, row_, 1, 1);
    for (int r = sel.top(); r <= sel.bottom(); ++r)
        for (int c = sel.left(); c <= sel.right(); ++c)
            model_->setCellAlignment(r, c, code);
}

int FlexGrid::alignmentOf(int row, int col) const
{
    const int own = model_->cellAlignment(row, col);
    return own >= 0 ? own : model_->alignment(col);
}

// Unlike alignmentOf, this lets a fixed cell take the column's fixed alignment before the ordinary
// one. An alignment set on the cell itself comes before both.
int FlexGrid::drawnAlignmentOf(int row, int col) const
{
    const int own = model_->cellAlignment(row, col);
    if (own >= 0)
        return own;
    return row < fixedRows_ || col < fixedCols_ ? FixedAlignment(col) : model_->alignment(col);
}

int FlexGrid::ownAlignmentOf(int row, int col) const
{
    return model_->cellAlignment(row, col);
}

void FlexGrid::setBackColorFixed(const QColor& color)
{
    backColorFixed_ = color;
    updateBands();
}

void FlexGrid::setGridColor(const QColor& color)
{
    gridColor_ = color;
    updateBands();
}

// ---- current cell and selection ----

void FlexGrid::setRow(int row)
{
    checkRow(row, 30009);
    // Moves the selection end along with the current cell, so a range selected before is gone.
    // setRowSel and setColSel move only the end, and are therefore to be called after setRow and
    // setCol.
    setCurrent(row, col_, row, col_);
}

void FlexGrid::setCol(int col)
{
    checkCol(col, 30010);
    setCurrent(row_, col, row_, col);
}

void FlexGrid::setRowSel(int row)
{
    checkRow(row, 30009);
    setCurrent(row_, col_, row, colSel_);
}

void FlexGrid::setColSel(int col)
{
    checkCol(col, 30010);
    setCurrent(row_, col_, rowSel_, col);
}

void FlexGrid::setSelectionMode(int mode)
{
    selectionMode_ = mode;
    viewport()->update();
}

void FlexGrid::setFocusRect(int setting)
{
    focusRect_ = setting;
    viewport()->update();
}

// The selected cells in grid coordinates; whole rows or columns in the row and column modes.
QRect FlexGrid::selectionRect() const
{
    // The end may lie above or to the left of the current cell: from row 5 to row 2 gives rows 2
    // to 5.
    int r0 = std::min(row_, rowSel_), r1 = std::max(row_, rowSel_);
    int c0 = std::min(col_, colSel_), c1 = std::max(col_, colSel_);
    if (selectionMode_ == flexSelectionByRow) {
        // Fixed columns stay out of a row selection, as fixed rows do out of a column selection
        // below.
        c0 = fixedCols_;
        c1 = Cols() - 1;
    } else if (selectionMode_ == flexSelectionByColumn) {
        r0 = fixedRows_;
        r1 = Rows() - 1;
    }
    return QRect(QPoint(c0, r0), QPoint(c1, r1));
}

bool FlexGrid::isSelected(int row, int col) const
{
    if (row < fixedRows_ || col < fixedCols_)
        return false;
    if (selectionMode_ == flexSelectionFree && row_ == rowSel_ && col_ == colSel_)
        return false; // a single cell shows only its focus rectangle
    // In a larger free selection the current cell keeps its ordinary colours, which shows where
    // the selection started.
    if (selectionMode_ == flexSelectionFree && row == row_ && col == col_)
        return false;
    return selectionRect().contains(col, row);
}

// Every change of the current cell or the selection goes through here. The values are not checked,
// so callers check or clamp them first. LeaveCell is sent while the old cell is still current;
// RowColChange, EnterCell and SelChange follow once the new one is in place. A change of the
// selection end alone sends only SelChange.
void FlexGrid::setCurrent(int row, int col, int rowSel, int colSel)
{
    const bool cellChanged = row != row_ || col != col_;
    const bool selChanged = cellChanged || rowSel != rowSel_ || colSel != colSel_;
    if (cellChanged)
        emit LeaveCell();
    row_ = row;
    col_ = col;
    rowSel_ = rowSel;
    colSel_ = colSel;
    // The view's own current index follows the selection end, not the current cell, so that
    // moveCursor with Shift held goes on from the end that moves.
    if (Rows() > 0 && Cols() > 0)
        QTableView::setCurrentIndex(model_->index(rowSel_, colSel_));
    if (cellChanged) {
        emit RowColChange();
        emit EnterCell();
    }
    if (selChanged) {
        emit SelChange();
        if (redraw_)
            viewport()->update();
    }
}

// The cell comes into view before it becomes current: what a window places over the cell as it is
// entered (an amount box) must not be left where the cell was before the scroll.
void FlexGrid::selectCell(int row, int col, bool extend)
{
    scrollCellIntoView(row, col);
    // When extending, the current cell stays as the anchor and only the selection end goes to the
    // new cell.
    if (extend)
        setCurrent(row_, col_, row, col);
    else
        setCurrent(row, col, row, col);
}

void FlexGrid::scrollCellIntoView(int row, int col)
{
    showPendingRows();
    const QModelIndex target = model_->index(row, col);
    // Fixed cells are hidden in the body and stay in view in the bands, so there is nothing to
    // scroll to.
    if (target.isValid() && !isRowHidden(row) && !isColumnHidden(col))
        scrollTo(target);
}

// ---- scrolling ----

int FlexGrid::TopRow() const
{
    const int r = rowAt(0);
    // rowAt gives -1 when no row lies at the top of the body; the first non-fixed row is then
    // named, or the last row if all are fixed.
    return r >= 0 ? r : std::min(fixedRows_, std::max(0, Rows() - 1));
}

// With per-item scrolling the scroll bar counts the rows in view order, fixed rows (hidden) left out.
void FlexGrid::setTopRow(int row)
{
    checkRow(row, 30009);
    showPendingRows();
    // With one fixed row, row 5 is the fifth in the body and becomes value 4. A fixed row gives 0,
    // and the scroll bar cuts a value beyond its range.
    verticalScrollBar()->setValue(std::max(0, row - fixedRows_));
}

int FlexGrid::LeftCol() const
{
    const int c = columnAt(0);
    return c >= 0 ? c : std::min(fixedCols_, std::max(0, Cols() - 1));
}

void FlexGrid::setLeftCol(int col)
{
    checkCol(col, 30010);
    // Counted as in setTopRow, with the fixed columns left out.
    horizontalScrollBar()->setValue(std::max(0, col - fixedCols_));
}

// ---- rows ----

void FlexGrid::Clear() { model_->clear(); }

void FlexGrid::AddItem(const QString& item, int index)
{
    // Index -1 adds the row at the end; an index equal to Rows() does the same.
    if (index == -1)
        index = Rows();
    if (index < 0 || index > Rows())
        throw FlexGridError(381, QStringLiteral("下标越界"));
    // Both lists grow before the model, whose signal makes layOutShownRows read the new row's
    // height.
    rowHeights_.insert(rowHeights_.begin() + index, -1);
    mergeRows_.insert(mergeRows_.begin() + index, 0);
    // Tabs part the item into the row's cells.
    model_->insertRow(index, item.split(QLatin1Char('\t')));
    // The number of fixed rows stays, so a row put among them pushes the last fixed one into the
    // body: with one fixed row, inserting at 0 makes the old heading row 1, which must be
    // unhidden.
    if (index < fixedRows_) {
        syncHiddenRows(std::min(Rows(), fixedRows_ + 2));
        updateBands();
    }
}

void FlexGrid::RemoveItem(int index)
{
    checkRow(index);
    // At least one non-fixed row has to remain; a fixed row may still be removed when only one
    // other is left.
    if (index >= fixedRows_ && Rows() - fixedRows_ == 1)
        throw FlexGridError(30015, QStringLiteral("不能删除最后一个非固定行"));
    rowHeights_.erase(rowHeights_.begin() + index);
    mergeRows_.erase(mergeRows_.begin() + index);
    model_->removeRow(index);
    if (index < fixedRows_) {
        // The number of fixed rows stays: the row below moves up into the fixed part.
        fixedRows_ = std::min(fixedRows_, Rows());
        syncHiddenRows(std::min(Rows(), fixedRows_ + 2));
        updateBands();
    }
    // Removing the last row while it is current moves the current cell to the row above. In other
    // places the row number stays and names the row that moved up.
    const int last = std::max(0, Rows() - 1);
    setCurrent(std::min(row_, last), col_, std::min(rowSel_, last), colSel_);
}

// Switches drawing and the model's messages off while a window fills the grid. Calls do not nest:
// a second call with the same value does nothing, and one setRedraw(true) ends any number of
// setRedraw(false).
void FlexGrid::setRedraw(bool on)
{
    if (on == redraw_)
        return;
    redraw_ = on;
    model_->setNotify(on);
    setUpdatesEnabled(on);
    // redraw_ is already set here, which repaintBands needs in order to do its work.
    if (on)
        updateBands();
}

// ---- painting ----

std::vector<FlexGrid::Span> FlexGrid::rowSpans(Area area, int extent) const
{
    std::vector<Span> spans;
    if (area == Area::Top || area == Area::Corner) {
        // Fixed rows are hidden in the view and have no position there, so their places are added
        // up from 0 with the grid's own heights.
        int pos = 0;
        for (int r = 0; r < fixedRows_; ++r) {
            spans.push_back({r, pos, rowPixels(r)});
            pos += rowPixels(r);
        }
        return spans;
    }
    const int first = rowAt(0);
    if (first < 0)
        return spans;
    // Goes by the rows the view knows of, not by Rows(), since a row not yet announced has no
    // position. The first one may start above 0 when it is partly scrolled out.
    for (int r = first; r < model_->rowCount(); ++r) {
        if (isRowHidden(r))
            continue;
        const int pos = rowViewportPosition(r);
        // Positions only grow, so the first row beyond the lower edge ends the walk and a long
        // grid costs no more than the rows in view.
        if (pos >= extent)
            break;
        spans.push_back({r, pos, rowHeight(r)});
    }
    return spans;
}

std::vector<FlexGrid::Span> FlexGrid::colSpans(Area area, int extent) const
{
    std::vector<Span> spans;
    if (area == Area::Left || area == Area::Corner) {
        int pos = 0;
        for (int c = 0; c < fixedCols_; ++c) {
            spans.push_back({c, pos, colPixels(c)});
            pos += colPixels(c);
        }
        return spans;
    }
    // The columns are found as the rows are in rowSpans: from the one at the left edge until one
    // starts beyond the right edge.
    const int first = columnAt(0);
    if (first < 0)
        return spans;
    for (int c = first; c < Cols(); ++c) {
        if (isColumnHidden(c))
            continue;
        const int pos = columnViewportPosition(c);
        if (pos >= extent)
            break;
        spans.push_back({c, pos, columnWidth(c)});
    }
    return spans;
}

// Paints the cells of one area. A merged block's text is laid out over the block's part in view and each
// cell paints its own piece of it, so a partial repaint draws the same picture.
void FlexGrid::paintArea(QPainter& painter, Area area, const QRect& clip, const QSize& extent) const
{
    painter.setFont(font());
    const auto rows = rowSpans(area, extent.height());
    const auto cols = colSpans(area, extent.width());
    const QPalette& pal = palette();
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = rows[i].index;
        for (size_t j = 0; j < cols.size(); ++j) {
            const int c = cols[j].index;
            const QRect cell(cols[j].pos, rows[i].pos, cols[j].size, rows[i].size);
            if (!cell.intersects(clip) || cell.isEmpty())
                continue;
            // Widens the cell to its merged block, but only among the rows and columns in view.
            // The test for adjoining indexes keeps a hidden column or row from being bridged. If a
            // block covers columns 2 to 4 and only 3 and 4 are in view, the text is laid out over
            // those two.
            size_t j0 = j, j1 = j, i0 = i, i1 = i;
            while (j0 > 0 && cols[j0 - 1].index + 1 == cols[j0].index && mergesRight(r, cols[j0 - 1].index))
                --j0;
            while (j1 + 1 < cols.size() && cols[j1].index + 1 == cols[j1 + 1].index && mergesRight(r, cols[j1].index))
                ++j1;
            while (i0 > 0 && rows[i0 - 1].index + 1 == rows[i0].index && mergesDown(rows[i0 - 1].index, c))
                --i0;
            while (i1 + 1 < rows.size() && rows[i1].index + 1 == rows[i1 + 1].index && mergesDown(rows[i1].index, c))
                ++i1;
            const QRect block(QPoint(cols[j0].pos, rows[i0].pos),
                              QPoint(cols[j1].pos + cols[j1].size - 1, rows[i1].pos + rows[i1].size - 1));

            const bool fixed = r < fixedRows_ || c < fixedCols_;
            const bool highlighted = isSelected(r, c);
            // The highlight comes first, then the cell's own colour, then the colour of the fixed
            // part or of the base.
            QColor back = model_->backColor(r, c);
            if (highlighted)
                back = pal.color(QPalette::Highlight);
            else if (!back.isValid())
                back = fixed ? backColorFixed_ : pal.color(QPalette::Base);
            painter.fillRect(cell, back);

            const QString& text = model_->text(r, c);
            if (!text.isEmpty()) {
                const int code = drawnAlignmentOf(r, c);
                painter.save();
                // Each cell of a block draws the whole text in the same place, and the clip leaves
                // only the part that falls on this cell. The painter is saved and restored around
                // it so that the clip does not reach the next cell.
                painter.setClipRect(cell.intersected(clip));
                painter.setPen(pal.color(highlighted ? QPalette::HighlightedText : QPalette::Text));
                const QRect room = block.adjusted(kTextPadding, 1, -kTextPadding, -1);
                // A figure is drawn whole or as "#" fill, never cut at the cell's edge.
                const QString shown = WholeText(text, painter.fontMetrics(), room.width());
                // The alignment is judged by the full text, not by the one shown: a figure turned
                // into "#" fill would no longer read as a number and would jump to the left.
                painter.drawText(room, int(qtAlignment(code, text)), shown);
                painter.restore();
            }

            painter.setPen(fixed ? gridColorFixed_ : gridColor_);
            // The right line is drawn only on the last column of a block and the lower line only
            // on its last row, so no lines run through merged cells.
            if (j == j1)
                painter.drawLine(cell.topRight(), cell.bottomRight());
            if (i == i1)
                painter.drawLine(cell.bottomLeft(), cell.bottomRight());
        }
    }
}

void FlexGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().color(QPalette::Base));
    paintArea(painter, Area::Body, event->rect(), viewport()->size());

    // The focus rectangle is drawn only for a body cell that exists and is shown. row_ and col_
    // may name no cell in an empty grid, and mergedBlock below would throw for them.
    if (focusRect_ == flexFocusNone || !hasFocus() || row_ < fixedRows_ || col_ < fixedCols_ || row_ >= Rows()
        || col_ >= Cols() || isRowHidden(row_) || isColumnHidden(col_))
        return;
    const QRect block = mergedBlock(row_, col_);
    QRect rect(columnViewportPosition(block.left()), rowViewportPosition(block.top()), 0, 0);
    // The last pixel of a cell is its grid line, so the rectangle ends one pixel before it.
    rect.setRight(columnViewportPosition(block.right()) + columnWidth(block.right()) - 2);
    rect.setBottom(rowViewportPosition(block.bottom()) + rowHeight(block.bottom()) - 2);
    QPen pen(palette().color(QPalette::Text));
    if (focusRect_ == flexFocusHeavy) {
        pen.setWidth(2);
        // A pen of 2 pixels reaches past the outline, so the upper left corner moves in by one to
        // stay inside the cell.
        rect.adjust(1, 1, 0, 0);
    } else {
        pen.setStyle(Qt::DotLine);
    }
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
}

// ---- mouse and keys ----

bool FlexGrid::cellAt(Area area, const QPoint& pos, int& row, int& col) const
{
    // Spans are measured from the upper left of the area they belong to, so pos must be in the
    // coordinates of that area's widget.
    const QSize extent = area == Area::Body ? viewport()->size()
                         : area == Area::Top ? topBand_->viewport()->size()
                         : area == Area::Left ? leftBand_->viewport()->size()
                                              : (corner_ ? corner_->size() : QSize());
    // Row and column are looked up apart: right of the last column the row is still found and col
    // stays -1, and the result is then false.
    row = col = -1;
    for (const auto& s : rowSpans(area, extent.height()))
        if (pos.y() >= s.pos && pos.y() < s.pos + s.size)
            row = s.index;
    for (const auto& s : colSpans(area, extent.width()))
        if (pos.x() >= s.pos && pos.x() < s.pos + s.size)
            col = s.index;
    return row >= 0 && col >= 0;
}

void FlexGrid::trackMouse(Area area, const QPoint& pos)
{
    int row, col;
    cellAt(area, pos, row, col);
    // Both are stored even when one is -1, so the mouse cell does not go on naming a cell the
    // mouse has left.
    mouseRow_ = row;
    mouseCol_ = col;
}

// Handles the mouse for the two bands and the corner. A click on a fixed cell takes the focus and
// sends the signals but does not change the current cell. Click comes on release of the left
// button only, DblClick with any button.
void FlexGrid::bandMouse(Area area, QMouseEvent* event)
{
    trackMouse(area, event->position().toPoint());
    if (event->type() == QEvent::MouseButtonPress)
        setFocus(Qt::MouseFocusReason);
    else if (event->type() == QEvent::MouseButtonRelease && event->button() == Qt::LeftButton)
        emit Click();
    else if (event->type() == QEvent::MouseButtonDblClick)
        emit DblClick();
}

void FlexGrid::mousePressEvent(QMouseEvent* event)
{
    // QTableView's own handler is not called, so the focus and the selection are both set here.
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = event->position().toPoint();
    trackMouse(Area::Body, pos);
    if (event->button() != Qt::LeftButton || mouseRow_ < 0 || mouseCol_ < 0)
        return;
    selectCell(mouseRow_, mouseCol_, event->modifiers().testFlag(Qt::ShiftModifier));
    // Set only after a left press on a cell, so that a press on the empty space cannot start a
    // selection by dragging.
    dragging_ = true;
}

void FlexGrid::mouseMoveEvent(QMouseEvent* event)
{
    trackMouse(Area::Body, event->position().toPoint());
    // Dragging extends the selection from the pressed cell; a move to where there is no cell
    // leaves it as it was.
    if (dragging_ && event->buttons().testFlag(Qt::LeftButton) && mouseRow_ >= 0 && mouseCol_ >= 0)
        selectCell(mouseRow_, mouseCol_, true);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event)
{
    trackMouse(Area::Body, event->position().toPoint());
    dragging_ = false;
    if (event->button() == Qt::LeftButton)
        emit Click();
}

// Qt sends a release after the double click too, so a window gets Click, DblClick and then Click
// again.
void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    trackMouse(Area::Body, event->position().toPoint());
    emit DblClick();
}

void FlexGrid::keyPressEvent(QKeyEvent* event)
{
    int code = keyCode(*event);
    if (code != 0) {
        emit KeyDown(code, shiftState(event->modifiers()));
        // A slot that sets the code to 0 has used the key up, and neither the cursor nor KeyPress
        // sees it.
        if (code == 0)
            return;
    }
    CursorAction action;
    switch (event->key()) {
    case Qt::Key_Up: action = MoveUp; break;
    case Qt::Key_Down: action = MoveDown; break;
    case Qt::Key_Left: action = MoveLeft; break;
    case Qt::Key_Right: action = MoveRight; break;
    case Qt::Key_PageUp: action = MovePageUp; break;
    case Qt::Key_PageDown: action = MovePageDown; break;
    case Qt::Key_Home: action = MoveHome; break;
    case Qt::Key_End: action = MoveEnd; break;
    default: {
        int ascii = keyAscii(*event);
        if (ascii != 0)
            emit KeyPress(ascii);
        QWidget::keyPressEvent(event); // unhandled keys go on to the window (default buttons, shortcuts)
        return;
    }
    }
    // moveCursor starts from the view's current index, which is the selection end, and passes over
    // hidden rows and columns, so the keys do not lead into fixed cells.
    const QModelIndex next = moveCursor(action, event->modifiers());
    if (next.isValid())
        selectCell(next.row(), next.column(), event->modifiers().testFlag(Qt::ShiftModifier));
}

void FlexGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    // A new font alters the row height only while the default follows the font; a default set in
    // twips stays.
    if (event->type() == QEvent::FontChange && defaultRowTwips_ < 0) {
        applyRowHeights();
        updateBands();
    }
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != corner_)
        return QTableView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint: {
        QPainter painter(corner_);
        paintArea(painter, Area::Corner, corner_->rect(), corner_->size());
        // Returning true keeps the button from painting itself over the fixed cells.
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        bandMouse(Area::Corner, static_cast<QMouseEvent*>(event));
        return true;
    default: return QTableView::eventFilter(watched, event);
    }
}

} // namespace ui
