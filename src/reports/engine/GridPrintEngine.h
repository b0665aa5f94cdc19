// The grid print engine: pages any grid of the system side by side and down, repeats its header rows,
// draws the two-row header with its group headings, fits each text into its cell and adds the page
// header, footer, page number and the ruling down to the footer. One page is first laid out as a
// model in drawing units (millimetres on paper, millimetres ÷ zoom on the preview), then drawn on a
// surface, so the preview and the printer draw the same page. A grid on screen is read through
// reports/GridOnScreen.
#pragma once

#include "platform/print/FittedText.h"
#include "reports/engine/GridReportSettings.h"

#include <QString>
#include <QStringList>
#include <map>
#include <utility>
#include <vector>

namespace reports {

// What the engine reads of a grid: sizes in twips, texts and column alignments.
struct GridSnapshot {
    int rows = 0;
    int cols = 0;
    int fixedRows = 1;
    int fixedCols = 0; // the key columns, repeated on every page across when they leave room
    std::vector<int> colWidth;
    std::vector<int> rowHeight;
    std::vector<int> colAlignment;
    std::map<std::pair<int, int>, int> cellAlignment; // (row, col) of a cell aligned otherwise than its column
    std::vector<QStringList> text;                     // [row][col]

    QString TextMatrix(int row, int col) const { return text[size_t(row)][col]; }
    int alignmentAt(int row, int col) const
    {
        const auto own = cellAlignment.find({row, col});
        return own != cellAlignment.end() ? own->second : colAlignment[size_t(col)];
    }
    int headerRowsTwips() const;

    // A grid of the given texts (rows of tab-separated cells), every cell 1000 × 300 twips, left-aligned.
    static GridSnapshot fromRows(const QStringList& rows, int fixedRows = 1);
};

// Column breaks cb[0] = 0 … cb[nc] = Cols and row breaks rb[0] = 0 … rb[nr] = Rows; pages run across
// first, then down. The first keyCols columns stand again at the left of every page after the first
// across, so that each page's rows can be told apart.
struct PageBreaks {
    std::vector<int> cb{0};
    std::vector<int> rb{0};
    int keyCols = 0;
    int columnBands() const { return int(cb.size()) - 1; }
    int rowBands() const { return int(rb.size()) - 1; }
    int pageCount() const { return columnBands() * rowBands(); }
    int rowBandOf(int page) const { return (page - 1) / columnBands(); }
    int columnBandOf(int page) const { return (page - 1) % columnBands(); }
};

// The page and its margins in millimetres. The right margin takes no part in paging.
struct PageGeometry {
    double widthMm = 210;
    double heightMm = 297;
    double leftMm = 12.7, rightMm = 12.7, upMm = 12.7, downMm = 12.7;
};

// Breaks the grid into bands that fit the usable width (page − left − 6 mm) and height (page − top −
// 16.53315 mm − bottom). deptPaging also ends a page after each row reading exactly "合 计" in column 0.
// The grid's fixed columns are repeated across when they leave room for its widest other column.
PageBreaks JudgePageNumber(const GridSnapshot& grid, const PageGeometry& page, bool deptPaging);

// The pages of a print run in the order they come out of the printer: collated prints the range
// once per copy, uncollated prints each page of it copies times in a row.
std::vector<int> printSequence(int fromPage, int toPage, int copies, bool collate);

// The two variants of the engine: the preview window's, and the report window's direct printing,
// which keeps "  计" totals as they stand and prints centred columns as right-aligned.
enum class EngineVariant { Preview, ReportWindow };

// Everything drawn on a page besides the grid.
struct PrintJob {
    GridSnapshot grid;
    GridReportSettings settings;
    PageGeometry page;
    QString title;
    QString company;
    QString date;
    bool deptPaging = false;
    EngineVariant variant = EngineVariant::Preview;
};

// One page laid out, in drawing units.
struct PageModel {
    struct Line { double x1, y1, x2, y2; };
    struct Text {
        double x, y;
        QString text;
        printing::StdFont font;
        QColor color;
    };
    std::vector<Line> lines;
    std::vector<Text> texts;
    double lastBottom = 0; // bottom of the last row drawn (the ruling to the footer included)

    QStringList textStrings() const;
    const Text* find(const QString& text) const;
};

// Where a page is drawn: the printer (zoom 1) or the preview picture at zoom 2.5 or 1.
struct DrawTarget {
    bool printer = true;
    double zoom = 1;
    double pictureHeight = 0; // the preview picture, in drawing units
};

PageModel layoutPage(const PrintJob& job, const PageBreaks& breaks, int page, const DrawTarget& target);
// Draws a laid-out page: drawing units × 56.693 twips.
void drawPage(printing::Surface& surface, const PageModel& model);
// Prints the pages of a sequence, each on a sheet of its own, and ends the document.
void printPages(printing::Surface& printer, const PrintJob& job, const PageBreaks& breaks,
                const std::vector<int>& pages);

// The text a cell shows once fitted into a width (drawing units), as every paper fits its cells: the
// first characters in left-aligned columns and in row 0, the last ones elsewhere.
using printing::fitCellText;
// Width and height of a text in drawing units.
double textWidth(const printing::StdFont& font, const QString& text);
double textHeight(const printing::StdFont& font, const QString& text);

} // namespace reports
