// The grid control: size and texts, rows added and removed, widths in twips, alignment codes, merging,
// colours over the selection, the current cell and its events, scrolling under fixed rows.
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridModel.h"
#include "platform/ui/FlexGridRow.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <gtest/gtest.h>
#include <optional>

using ui::FlexGrid;
using ui::FlexGridError;

namespace {

int errorNumber(const std::function<void()>& f)
{
    try {
        f();
    } catch (const FlexGridError& e) {
        return e.number();
    }
    return 0;
}

// A grid laid out like a list window: one header row, no fixed column.
void makeList(FlexGrid& g, int rows, int cols)
{
    g.setFixedCols(0);
    g.setCols(cols);
    g.setRows(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            g.setTextMatrix(r, c, r == 0 ? QStringLiteral("列%1").arg(c) : QStringLiteral("%1-%2").arg(r).arg(c));
}

void click(QWidget* target, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, mods);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, mods);
    QApplication::sendEvent(target, &release);
}

QPoint cellCentre(FlexGrid& g, int row, int col)
{
    return g.visualRect(g.gridModel()->index(row, col)).center();
}

} // namespace

TEST(FlexGrid, StartsLikeTheOriginalGrid)
{
    FlexGrid g;
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Cols(), 2);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 1);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.ColAlignment(0), FlexGrid::flexAlignGeneral);
    EXPECT_EQ(g.MergeCells(), FlexGrid::flexMergeNever);
}

TEST(FlexGrid, ResizingKeepsTheTextsOfCellsInBothSizes)
{
    FlexGrid g;
    g.setCols(3);
    g.setRows(3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            g.setTextMatrix(r, c, QString::number(r * 10 + c));
    g.setCols(2);
    g.setRows(5);
    EXPECT_EQ(g.TextMatrix(2, 1), "21");
    EXPECT_EQ(g.TextMatrix(4, 1), "");
    g.setCols(4);
    EXPECT_EQ(g.TextMatrix(1, 1), "11");
    EXPECT_EQ(g.TextMatrix(1, 3), "") << "a column dropped and added again starts empty";
    EXPECT_EQ(g.gridModel()->data(g.gridModel()->index(2, 0)).toString(), "20");

    g.setRows(1);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.Row(), 0) << "the current row follows the grid down";
    g.setRows(0);
    EXPECT_EQ(g.FixedRows(), 0) << "fewer rows than fixed rows lowers the fixed rows";
}

TEST(FlexGrid, CellsOutsideTheGridRaiseTheOriginalErrors)
{
    FlexGrid g;
    EXPECT_EQ(errorNumber([&] { g.TextMatrix(2, 0); }), 381);
    EXPECT_EQ(errorNumber([&] { g.setTextMatrix(0, -1, "x"); }), 381);
    EXPECT_EQ(errorNumber([&] { g.setRow(5); }), 30009);
    EXPECT_EQ(errorNumber([&] { g.setCol(2); }), 30010);
    EXPECT_EQ(errorNumber([&] { g.setFixedRows(3); }), 381);
    EXPECT_EQ(errorNumber([&] { g.AddItem("a", 4); }), 381);
}

TEST(FlexGrid, AddItemSplitsAtTabsAndRemoveItemKeepsTheRest)
{
    FlexGrid g;
    makeList(g, 1, 3);
    g.AddItem("a\tb\tc");
    g.AddItem("x\ty"); // fewer fields than columns
    g.AddItem("m\tn\to\tignored", 1);
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(1, 0), "m");
    EXPECT_EQ(g.TextMatrix(1, 2), "o");
    EXPECT_EQ(g.TextMatrix(2, 1), "b");
    EXPECT_EQ(g.TextMatrix(3, 1), "y");
    EXPECT_EQ(g.TextMatrix(3, 2), "");
    EXPECT_EQ(g.TextMatrix(0, 0), "列0");

    g.RemoveItem(1);
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(1, 0), "a");
    g.RemoveItem(2);
    EXPECT_EQ(errorNumber([&] { g.RemoveItem(1); }), 30015) << "the last non-fixed row stays";
    EXPECT_EQ(g.Rows(), 2);
}

TEST(FlexGrid, ColoursMoveWithTheirRows)
{
    FlexGrid g;
    makeList(g, 4, 2);
    g.setRow(2);
    g.setCol(1);
    g.setCellBackColor(QColor(255, 255, 180));
    g.AddItem("new", 1);
    EXPECT_EQ(g.gridModel()->backColor(3, 1), QColor(255, 255, 180));
    EXPECT_FALSE(g.gridModel()->backColor(2, 1).isValid());
    g.RemoveItem(1);
    EXPECT_EQ(g.gridModel()->backColor(2, 1), QColor(255, 255, 180));
    g.Clear();
    EXPECT_FALSE(g.gridModel()->backColor(2, 1).isValid());
    EXPECT_EQ(g.TextMatrix(0, 0), "") << "Clear empties the header row too";
    EXPECT_EQ(g.Rows(), 4);
}

// A cell's own alignment wins over its column's, moves with its row and goes with Clear.
TEST(FlexGrid, ACellsOwnAlignmentMovesWithItsRow)
{
    FlexGrid g;
    makeList(g, 5, 3);
    g.setColAlignment(1, FlexGrid::flexAlignLeftCenter);
    g.setRow(3);
    g.setCol(1);
    g.setCellAlignment(FlexGrid::flexAlignCenterCenter);
    EXPECT_EQ(g.CellAlignment(), FlexGrid::flexAlignCenterCenter);
    EXPECT_EQ(g.alignmentOf(2, 1), FlexGrid::flexAlignLeftCenter);
    g.AddItem(QStringLiteral("a\tb\tc"), 1);
    EXPECT_EQ(g.alignmentOf(4, 1), FlexGrid::flexAlignCenterCenter);
    EXPECT_EQ(g.alignmentOf(3, 1), FlexGrid::flexAlignLeftCenter);
    g.RemoveItem(2);
    EXPECT_EQ(g.alignmentOf(3, 1), FlexGrid::flexAlignCenterCenter);
    g.Clear();
    EXPECT_EQ(g.alignmentOf(3, 1), FlexGrid::flexAlignLeftCenter);
}

TEST(FlexGrid, WidthsAndHeightsAreTwipsDrawnAtFifteenToThePixel)
{
    FlexGrid g;
    makeList(g, 3, 3);
    EXPECT_EQ(g.ColWidth(0), 960);
    g.setColWidth(1, 1500);
    EXPECT_EQ(g.ColWidth(1), 1500);
    EXPECT_EQ(g.columnWidth(1), 100);
    g.setColWidth(-1, 1200);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(g.columnWidth(c), 80);

    g.setRowHeight(0, 500);
    EXPECT_EQ(g.RowHeight(0), 500);
    EXPECT_EQ(g.horizontalHeader()->sizeHint().height(), 33) << "the fixed band is as high as the fixed row";
    g.setRowHeight(2, 450);
    EXPECT_EQ(g.rowHeight(2), 30);
    g.setRowHeight(-1, 300);
    EXPECT_EQ(g.RowHeight(2), 300);
    EXPECT_EQ(g.rowHeight(1), 20);
}

TEST(FlexGrid, AlignmentCodesMapToCellAlignment)
{
    struct Case {
        int code;
        QString text;
        Qt::Alignment expected;
    };
    const Case cases[] = {
        {FlexGrid::flexAlignLeftTop, "x", Qt::AlignLeft | Qt::AlignTop},
        {FlexGrid::flexAlignLeftCenter, "12", Qt::AlignLeft | Qt::AlignVCenter},
        {FlexGrid::flexAlignCenterCenter, "x", Qt::AlignCenter},
        {FlexGrid::flexAlignRightCenter, "x", Qt::AlignRight | Qt::AlignVCenter},
        {FlexGrid::flexAlignRightBottom, "x", Qt::AlignRight | Qt::AlignBottom},
        {FlexGrid::flexAlignGeneral, "1,234.50", Qt::AlignRight | Qt::AlignVCenter},
        {FlexGrid::flexAlignGeneral, "-3", Qt::AlignRight | Qt::AlignVCenter},
        {FlexGrid::flexAlignGeneral, "2024-03-05", Qt::AlignLeft | Qt::AlignVCenter},
        {FlexGrid::flexAlignGeneral, "管理员", Qt::AlignLeft | Qt::AlignVCenter},
    };
    FlexGrid g;
    makeList(g, 2, 1);
    for (const auto& c : cases) {
        g.setColAlignment(0, c.code);
        g.setTextMatrix(1, 0, c.text);
        EXPECT_EQ(g.gridModel()->data(g.gridModel()->index(1, 0), Qt::TextAlignmentRole).toInt(), int(c.expected))
            << "code " << c.code << " text " << c.text.toStdString();
    }
    EXPECT_EQ(g.FixedAlignment(0), g.ColAlignment(0)) << "fixed cells follow the column until set";
    g.setFixedAlignment(0, FlexGrid::flexAlignCenterCenter);
    EXPECT_EQ(g.FixedAlignment(0), FlexGrid::flexAlignCenterCenter);
}

// A fixed cell given its own alignment is drawn with it, as a body cell is; the other fixed cells keep
// FixedAlignment and the body cells their column's.
TEST(FlexGrid, ACellsOwnAlignmentHoldsInFixedCellsToo)
{
    FlexGrid g;
    makeList(g, 4, 3);
    g.setFixedCols(1);
    for (int c = 0; c < 3; ++c) {
        g.setColAlignment(c, FlexGrid::flexAlignLeftCenter);
        g.setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
    }
    g.setRow(2);
    g.setCol(0);
    g.setCellAlignment(FlexGrid::flexAlignRightCenter);
    g.setRow(3);
    g.setCol(1);
    g.setCellAlignment(FlexGrid::flexAlignRightCenter);
    struct Case {
        int row, col, drawn;
        const char* what;
    };
    const Case cases[] = {
        {0, 1, FlexGrid::flexAlignCenterCenter, "a title keeps the fixed alignment"},
        {1, 0, FlexGrid::flexAlignCenterCenter, "a fixed column's cell without its own keeps the fixed alignment"},
        {2, 0, FlexGrid::flexAlignRightCenter, "a fixed column's cell with its own alignment"},
        {2, 1, FlexGrid::flexAlignLeftCenter, "a body cell follows its column"},
        {3, 1, FlexGrid::flexAlignRightCenter, "a body cell with its own alignment"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(g.drawnAlignmentOf(c.row, c.col), c.drawn) << c.what;
    EXPECT_EQ(g.ownAlignmentOf(1, 0), -1);
    EXPECT_EQ(g.ownAlignmentOf(2, 0), FlexGrid::flexAlignRightCenter);
}

TEST(FlexGrid, EqualNeighboursMergeWhereRowsAndColumnsAllowIt)
{
    // A two-row header: group captions over the columns, one caption spanning both rows.
    FlexGrid g;
    g.setFixedCols(0);
    g.setCols(6);
    g.setRows(4);
    g.setFixedRows(2);
    const QStringList top{"转出方", "转出方", "转出方", "转入方", "转入方", "行号"};
    const QStringList sub{"科目代码", "比例(%)", "比例(%)", "科目代码", "核算项目", "行号"};
    for (int c = 0; c < 6; ++c) {
        g.setTextMatrix(0, c, top[c]);
        g.setTextMatrix(1, c, sub[c]);
        g.setTextMatrix(2, c, "same");
    }
    g.setMergeCells(FlexGrid::flexMergeFree);
    g.setMergeRow(0, true);
    g.setMergeCol(5, true);

    EXPECT_EQ(g.mergedBlock(0, 1), QRect(QPoint(0, 0), QPoint(2, 0)));
    EXPECT_EQ(g.mergedBlock(0, 3), QRect(QPoint(3, 0), QPoint(4, 0)));
    EXPECT_EQ(g.mergedBlock(1, 1), QRect(1, 1, 1, 1)) << "row 1 is not a merging row";
    EXPECT_EQ(g.mergedBlock(0, 5), QRect(QPoint(5, 0), QPoint(5, 1)));
    EXPECT_EQ(g.mergedBlock(2, 5), QRect(5, 2, 1, 1)) << "a fixed cell never merges with a body cell";
    EXPECT_EQ(g.mergedBlock(2, 2), QRect(2, 2, 1, 1));

    g.setTextMatrix(0, 1, "");
    g.setTextMatrix(0, 2, "");
    EXPECT_EQ(g.mergedBlock(0, 1), QRect(1, 0, 1, 1)) << "empty cells do not merge";

    g.setMergeCells(FlexGrid::flexMergeNever);
    EXPECT_EQ(g.mergedBlock(0, 3), QRect(3, 0, 1, 1));
}

TEST(FlexGrid, RestrictedMergingFollowsTheColumnToTheLeft)
{
    FlexGrid g;
    g.setFixedCols(0);
    g.setCols(2);
    g.setRows(4);
    const char* data[3][2] = {{"甲", "A"}, {"甲", "A"}, {"乙", "A"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            g.setTextMatrix(r + 1, c, data[r][c]);
    g.setMergeCol(-1, true);
    g.setMergeCells(FlexGrid::flexMergeFree);
    EXPECT_EQ(g.mergedBlock(1, 1), QRect(QPoint(1, 1), QPoint(1, 3)));
    g.setMergeCells(FlexGrid::flexMergeRestrictRows);
    EXPECT_EQ(g.mergedBlock(1, 1), QRect(QPoint(1, 1), QPoint(1, 2))) << "column 0 changes at row 3";
    EXPECT_EQ(g.mergedBlock(1, 0), QRect(QPoint(0, 1), QPoint(0, 2)));
}

TEST(FlexGrid, SettingRowOrColCollapsesTheSelectionAndRaisesEvents)
{
    FlexGrid g;
    makeList(g, 6, 4);
    int rowCol = 0, sel = 0;
    QObject::connect(&g, &FlexGrid::RowColChange, [&] { ++rowCol; });
    QObject::connect(&g, &FlexGrid::SelChange, [&] { ++sel; });
    g.setRow(2);
    g.setCol(3);
    g.setRowSel(4);
    g.setColSel(1);
    EXPECT_EQ(rowCol, 2);
    EXPECT_EQ(sel, 4);
    EXPECT_EQ(g.RowSel(), 4);

    g.setFillStyle(FlexGrid::flexFillRepeat);
    g.setCellBackColor(Qt::yellow);
    g.setText("z");
    for (int r = 1; r < 6; ++r)
        for (int c = 0; c < 4; ++c) {
            const bool inside = r >= 2 && r <= 4 && c >= 1;
            EXPECT_EQ(g.gridModel()->backColor(r, c).isValid(), inside) << r << "," << c;
            EXPECT_EQ(g.TextMatrix(r, c) == "z", inside) << r << "," << c;
        }

    g.setRow(3);
    EXPECT_EQ(g.RowSel(), 3);
    EXPECT_EQ(g.ColSel(), 3);
    g.setFillStyle(FlexGrid::flexFillSingle);
    g.setCellBackColor(QColor());
    EXPECT_FALSE(g.gridModel()->backColor(3, 3).isValid());
    EXPECT_TRUE(g.gridModel()->backColor(4, 3).isValid());
}

TEST(FlexGrid, MouseAndKeysMoveTheCurrentCell)
{
    FlexGrid g;
    makeList(g, 30, 4);
    g.resize(400, 200);
    g.show();
    QApplication::processEvents();

    int clicks = 0;
    QObject::connect(&g, &FlexGrid::Click, [&] { ++clicks; });
    click(g.viewport(), cellCentre(g, 3, 2));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(g.MouseRow(), 3);

    click(g.viewport(), cellCentre(g, 5, 3), Qt::ShiftModifier);
    EXPECT_EQ(g.Row(), 3) << "shift-click extends the selection from the current cell";
    EXPECT_EQ(g.RowSel(), 5);
    EXPECT_EQ(g.ColSel(), 3);

    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&g, &down);
    EXPECT_EQ(g.Row(), 6) << "a key moves on from the selection's end and collapses it";
    EXPECT_EQ(g.Col(), 3);

    // A handler that swallows the key stops the move.
    QObject::connect(&g, &FlexGrid::KeyDown, [](int& code, int) {
        if (code == ui::vbKeyDown)
            code = 0;
    });
    QApplication::sendEvent(&g, &down);
    EXPECT_EQ(g.Row(), 6);

    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    for (int i = 0; i < 10; ++i)
        QApplication::sendEvent(&g, &up);
    EXPECT_EQ(g.Row(), 1) << "the cursor stops at the first row under the header";
}

// A window places its editor over the cell as the cell is entered: by then a cell the view cut, clicked
// or reached by a key, is wholly in view. Setting Row and Col moves no view, as in the original grid.
TEST(FlexGrid, ACellIsInViewWhenItIsEntered)
{
    FlexGrid g;
    makeList(g, 40, 6);
    g.setColWidth(-1, 1500);
    g.resize(320, 200);
    g.show();
    QApplication::processEvents();
    const auto wholly = [&](int row, int col) {
        return g.viewport()->rect().contains(g.visualRect(g.gridModel()->index(row, col)));
    };
    std::optional<bool> inViewOnEntering;
    QObject::connect(&g, &FlexGrid::EnterCell, [&] { inViewOnEntering = wholly(g.Row(), g.Col()); });

    const QRect cut = g.visualRect(g.gridModel()->index(2, 3));
    ASSERT_GT(cut.right(), g.viewport()->width()) << "column 3 stands partly beyond the view";
    click(g.viewport(), QPoint((cut.left() + g.viewport()->width()) / 2, cut.center().y()));
    ASSERT_EQ(g.Col(), 3);
    EXPECT_EQ(inViewOnEntering, std::optional<bool>(true)) << "clicked";

    g.setRow(7);
    const int lastShown = g.rowAt(g.viewport()->height() - 1);
    g.setRow(lastShown);
    inViewOnEntering.reset();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&g, &down);
    ASSERT_EQ(g.Row(), lastShown + 1);
    EXPECT_EQ(inViewOnEntering, std::optional<bool>(true)) << "arrow below the last row shown";

    const int top = g.TopRow();
    g.setRow(39);
    EXPECT_EQ(g.TopRow(), top);
    g.scrollCellIntoView(39, 3);
    EXPECT_TRUE(wholly(39, 3));
}

TEST(FlexGrid, ClickOnTheHeaderReportsItsCellWithoutMovingTheCurrentCell)
{
    FlexGrid g;
    makeList(g, 10, 3);
    g.setColWidth(-1, 1200);
    g.resize(400, 200);
    g.show();
    QApplication::processEvents();
    g.setRow(4);
    int clicks = 0;
    QObject::connect(&g, &FlexGrid::Click, [&] { ++clicks; });
    click(g.horizontalHeader()->viewport(), QPoint(80 + 40, 5));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(g.MouseRow(), 0);
    EXPECT_EQ(g.MouseCol(), 1);
    EXPECT_EQ(g.Row(), 4);
}

TEST(FlexGrid, FixedRowsStayOnTopWhileTheBodyScrolls)
{
    FlexGrid g;
    makeList(g, 500, 3);
    g.setFixedCols(1);
    g.resize(300, 200);
    g.show();
    QApplication::processEvents();

    EXPECT_EQ(g.TopRow(), 1);
    g.setTopRow(100);
    EXPECT_EQ(g.TopRow(), 100);
    EXPECT_TRUE(g.horizontalHeader()->isVisible());
    EXPECT_GT(g.horizontalHeader()->height(), 0) << "the header row keeps its band above the body";
    EXPECT_EQ(g.verticalHeader()->width(), 64) << "the fixed column keeps its band beside the body";
    EXPECT_EQ(g.rowAt(0), 100);

    g.setFixedRows(0);
    EXPECT_FALSE(g.horizontalHeader()->isVisible());
    EXPECT_FALSE(g.isRowHidden(0));
}

TEST(FlexGrid, RedrawOffAnnouncesChangesOnceWhenTurnedOn)
{
    FlexGrid g;
    makeList(g, 100, 3);
    int changes = 0;
    QObject::connect(g.gridModel(), &QAbstractItemModel::dataChanged, [&] { ++changes; });
    g.setRedraw(false);
    for (int r = 1; r < 100; ++r)
        g.setTextMatrix(r, 1, "v");
    EXPECT_EQ(changes, 0);
    g.setRedraw(true);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(g.TextMatrix(99, 1), "v");
}

// What a window does while it fills a grid: rows added one at a time at the end and below a heading,
// written, read back, cut again, a row height set on a new row, rows inserted among the old ones.
void fillLikeAReport(FlexGrid& g)
{
    g.setTextMatrix(g.Rows() - 1, 1, QStringLiteral("单位:个"));
    for (int i = 0; i < 300; ++i) {
        g.setRows(g.Rows() + 1);
        const int row = g.Rows() - 1;
        const QString kind = QStringLiteral("入库");
        g.setTextMatrix(row, 0, g.TextMatrix(row - 1, 0) == kind ? kind + QLatin1Char(' ') : kind);
        g.setTextMatrix(row, 2, QString::number(i * 100));
    }
    g.setRowHeight(g.Rows() - 1, 600); // row 302, 303 after the insertion
    g.AddItem(QStringLiteral("插入\t中间"), 2);
    g.AddItem(QStringLiteral("末尾\t行"));
    g.AddItem(QStringLiteral("多余"));
    g.RemoveItem(g.Rows() - 1);
    g.setRows(g.Rows() + 2);
    g.setRows(g.Rows() - 2);
}

// A grid filled with drawing off reads, and is laid out, exactly as one filled with drawing on, and the
// rows added at its end reach the view in one insertion instead of one per row.
TEST(FlexGrid, RowsAddedWhileDrawingIsOffAreLaidOutOnceTheSame)
{
    FlexGrid direct, batched;
    for (FlexGrid* g : {&direct, &batched}) {
        makeList(*g, 3, 3);
        g->setFixedRows(2);
        g->resize(300, 200);
        g->show();
    }
    QApplication::processEvents();
    int insertions = 0;
    QObject::connect(batched.gridModel(), &QAbstractItemModel::rowsInserted, [&] { ++insertions; });

    fillLikeAReport(direct);
    {
        const ui::RedrawOff filling(batched);
        fillLikeAReport(batched);
        EXPECT_FALSE(batched.Redraw());
        EXPECT_EQ(batched.verticalHeader()->count(), 4) << "the view knows the old rows and the one inserted among them";
    }
    EXPECT_TRUE(batched.Redraw());
    EXPECT_EQ(insertions, 2) << "the row inserted among the old ones, then every row added at the end at once";

    ASSERT_EQ(batched.Rows(), direct.Rows());
    EXPECT_EQ(batched.verticalHeader()->count(), direct.Rows());
    for (int r = 0; r < direct.Rows(); ++r) {
        EXPECT_EQ(batched.isRowHidden(r), direct.isRowHidden(r)) << "row " << r;
        EXPECT_EQ(batched.rowHeight(r), direct.rowHeight(r)) << "row " << r;
        for (int c = 0; c < direct.Cols(); ++c)
            EXPECT_EQ(batched.TextMatrix(r, c), direct.TextMatrix(r, c)) << "row " << r << " col " << c;
    }
    EXPECT_EQ(batched.rowHeight(303), ui::twipsToPixels(600));
    EXPECT_EQ(batched.gridModel()->data(batched.gridModel()->index(direct.Rows() - 1, 0)).toString(), QStringLiteral("末尾"));
}

// Scrolling needs the rows in the view, so a grid asked for it while drawing is off shows them first.
TEST(FlexGrid, ScrollingWhileDrawingIsOffReachesTheNewRows)
{
    FlexGrid g;
    makeList(g, 2, 3);
    g.resize(300, 200);
    g.show();
    QApplication::processEvents();
    const ui::RedrawOff filling(g);
    g.setRows(500);
    g.setTopRow(400);
    EXPECT_EQ(g.TopRow(), 400);
    g.setRow(450);
    EXPECT_EQ(g.currentIndex().row(), 450);
}

// A grid that counts how often its view lays itself out.
class CountingGrid : public FlexGrid {
public:
    int layouts = 0;

protected:
    void updateGeometries() override
    {
        ++layouts;
        FlexGrid::updateGeometries();
    }
};

// A window adding rows one at a time, with drawing on or off, gets its grid laid out once for them all,
// not once a row, and the view then reaches every row.
TEST(FlexGrid, RowsAddedOneByOneAreLaidOutOnce)
{
    for (const bool drawing : {true, false}) {
        SCOPED_TRACE(drawing ? "drawing on" : "drawing off");
        CountingGrid g;
        makeList(g, 2, 3);
        g.resize(300, 200);
        g.show();
        QApplication::processEvents();
        g.layouts = 0;
        {
            std::optional<ui::RedrawOff> filling;
            if (!drawing)
                filling.emplace(g);
            for (int i = 0; i < 400; ++i) {
                g.setRows(g.Rows() + 1);
                g.setTextMatrix(g.Rows() - 1, 1, QString::number(i));
            }
            for (int i = 0; i < 400; ++i)
                g.AddItem(QStringLiteral("a\tb"));
        }
        EXPECT_EQ(g.layouts, drawing ? 0 : 1) << "layouts while the rows were added, drawing back on included";
        QApplication::processEvents();
        EXPECT_GE(g.layouts, 1);
        EXPECT_EQ(g.verticalHeader()->count(), 802);
        g.setTopRow(801);
        EXPECT_EQ(g.verticalScrollBar()->value(), g.verticalScrollBar()->maximum());
        EXPECT_LE(g.rowViewportPosition(801) + g.rowHeight(801), g.viewport()->height()) << "the last row is in view";
        EXPECT_GT(g.TopRow(), 700);
    }
}

TEST(FlexGrid, HoldsTensOfThousandsOfRows)
{
    FlexGrid g;
    makeList(g, 1, 5);
    g.setRedraw(false);
    g.setRows(50001);
    for (int r = 1; r < g.Rows(); ++r)
        g.setTextMatrix(r, 4, QString::number(r));
    for (int r = 0; r < 1000; ++r)
        g.AddItem(QStringLiteral("a\tb\tc\td\te"));
    g.setRedraw(true);
    EXPECT_EQ(g.Rows(), 51001);
    EXPECT_EQ(g.TextMatrix(50000, 4), "50000");
    EXPECT_EQ(g.TextMatrix(51000, 4), "e");
}

// A row keeps its texts packed: one byte a character where every character is Latin-1, two otherwise,
// ends of 32 bits once a row outgrows 16. Every kind reads back as written, whichever row was written
// last and however the rows move.
TEST(FlexGrid, TextsOfEveryKindReadBackAsWritten)
{
    const QString longWide = QString(20000, QChar(0x5e93)); // 40,000 bytes of 库
    const QStringList texts{QStringLiteral("1,234.50"), QStringLiteral("采购入库"), QStringLiteral("a"),  // odd bytes before a wide text
                            QStringLiteral("客户12"), QString(), QStringLiteral("Ünïcödé ÿ"), QStringLiteral("仓"),
                            QStringLiteral("😀 x"), QString(1, QChar(0x00ff)), longWide, QStringLiteral("末")};
    const int cols = int(texts.size()) + 2; // two empty cells at the end
    FlexGrid g;
    makeList(g, 1, cols);
    g.setRows(4);
    const auto expectRow = [&](int row, const QStringList& expected, const char* when) {
        SCOPED_TRACE(when);
        for (int c = 0; c < g.Cols(); ++c)
            EXPECT_EQ(g.TextMatrix(row, c), expected.value(c)) << "row " << row << ", column " << c;
    };
    // rows 1 and 3 written cell by cell from the last column back, in turns, so each is packed and
    // opened again
    for (int c = int(texts.size()) - 1; c >= 0; --c) {
        g.setTextMatrix(1, c, texts[c]);
        g.setTextMatrix(3, c, texts[int(texts.size()) - 1 - c]);
    }
    QStringList reversed;
    for (auto it = texts.crbegin(); it != texts.crend(); ++it)
        reversed << *it;
    expectRow(1, texts, "written");
    expectRow(3, reversed, "written");
    expectRow(2, {}, "never written");

    g.setTextMatrix(1, 1, QStringLiteral("ab")); // a wide text made narrow in a packed row
    QStringList changed = texts;
    changed[1] = QStringLiteral("ab");
    expectRow(1, changed, "changed");

    g.AddItem(QStringLiteral("新\t行"), 1);
    expectRow(2, changed, "a row inserted above");
    expectRow(1, {QStringLiteral("新"), QStringLiteral("行")}, "the row inserted");
    g.RemoveItem(1);
    expectRow(1, changed, "the row above removed");
    expectRow(3, reversed, "the row above removed");

    g.setCols(3);
    g.setCols(cols);
    expectRow(1, changed.mid(0, 3), "columns dropped and added again");
    expectRow(3, reversed.mid(0, 3), "columns dropped and added again");

    g.Clear();
    expectRow(1, {}, "cleared");
}

// A whole row written at once takes the texts given from its first column and empties the rest, reads
// back as the same row written cell by cell, and is announced as one change of the row; texts too many
// for the columns or a row outside the grid raise the grid's error and change nothing.
TEST(FlexGrid, ARowWrittenAtOnceReadsAsOneWrittenCellByCell)
{
    const QString wide = QString(300, QChar(0x5e93));
    const QList<QStringView> texts{u"G00001", u"", u"货物1", wide, u"1,234.50", u"Ünï"};
    FlexGrid byRow, byCell;
    for (FlexGrid* g : {&byRow, &byCell}) {
        makeList(*g, 4, 8);
        g->setCellBackColor(QColor(255, 255, 180)); // row 1, column 1: a colour stays with its cell
    }
    int changes = 0;
    const auto watch = QObject::connect(byRow.gridModel(), &QAbstractItemModel::dataChanged, [&](const QModelIndex& from, const QModelIndex& to) {
        ++changes;
        EXPECT_EQ(from.row(), 2);
        EXPECT_EQ(to.row(), 2);
        EXPECT_EQ(from.column(), 0);
        EXPECT_EQ(to.column(), 7);
    });
    byRow.setRowTexts(2, texts);
    for (int c = 0; c < byCell.Cols(); ++c)
        byCell.setTextMatrix(2, c, c < texts.size() ? texts[c].toString() : QString());
    EXPECT_EQ(changes, 1);
    QObject::disconnect(watch);
    byRow.setRowTexts(1, {}); // row 1 emptied, its colour kept
    byCell.setRowTexts(1, std::vector<QStringView>(8));
    for (int r = 0; r < byRow.Rows(); ++r)
        for (int c = 0; c < byRow.Cols(); ++c)
            EXPECT_EQ(byRow.TextMatrix(r, c), byCell.TextMatrix(r, c)) << "row " << r << ", column " << c;
    EXPECT_EQ(byRow.TextMatrix(2, 3), wide);
    EXPECT_EQ(byRow.TextMatrix(2, 6), "");
    EXPECT_EQ(byRow.TextMatrix(1, 0), "");
    EXPECT_TRUE(byRow.gridModel()->backColor(1, 1).isValid());

    EXPECT_EQ(errorNumber([&] { byRow.setRowTexts(4, texts); }), 381);
    EXPECT_EQ(errorNumber([&] { byRow.setRowTexts(3, std::vector<QStringView>(9, u"x")); }), 381);
    EXPECT_EQ(byRow.TextMatrix(3, 0), "3-0");
}

// A row put together cell by cell: a copied text is the row's own from the moment it is copied (its
// source may change at once), a copy into a cell that last kept a shared text leaves that text as it
// was, each row written shows only what was put in it since the last clear, and a cell written again
// holds its last text.
TEST(FlexGrid, ARowPutTogetherHoldsItsCopiesAsWritten)
{
    FlexGrid g;
    makeList(g, 3, 4);
    ui::FlexGridRow row(4);
    const QString shown = QStringLiteral("货物1");
    QString shared = QStringLiteral("1,234.50");
    QChar scratch[8] = {u'9', u'.', u'5', u'0'};

    row.show(0, shown);
    row.keep(1, shared); // the row's text of column 1 shares shared's characters
    row.copy(1, QStringView(scratch, 4));
    row.copy(2, QStringView(scratch, 4));
    scratch[0] = u'8';
    row.write(g, 1);
    EXPECT_EQ(shared, QStringLiteral("1,234.50"));
    EXPECT_EQ(g.TextMatrix(1, 0) + u'|' + g.TextMatrix(1, 1) + u'|' + g.TextMatrix(1, 2) + u'|' + g.TextMatrix(1, 3),
              QStringLiteral("货物1|9.50|9.50|"));

    row.clear();
    row.copy(2, QStringView(scratch, 2)); // shorter than the text the cell held before
    row.copy(3, QStringView(scratch, 4));
    row.write(g, 2);
    EXPECT_EQ(g.TextMatrix(2, 0) + u'|' + g.TextMatrix(2, 1) + u'|' + g.TextMatrix(2, 2) + u'|' + g.TextMatrix(2, 3),
              QStringLiteral("||8.|8.50"));
    EXPECT_EQ(g.TextMatrix(1, 2), QStringLiteral("9.50"));

    // a cell written again before the row is written holds its last text, whichever way each came
    row.clear();
    const QString empty;
    row.copy(0, QStringView(scratch, 4));
    row.show(0, shown); // a figure's cell emptied or named again after its copy
    row.show(1, shown);
    row.copy(1, QStringView(scratch, 2));
    row.copy(2, QStringView(scratch, 4));
    row.keep(2, QStringLiteral("合计"));
    row.copy(3, QStringView(scratch, 4));
    row.copy(3, QStringView(scratch, 2)); // an amount added to, as a price adjustment's row
    row.write(g, 0);
    EXPECT_EQ(g.TextMatrix(0, 0) + u'|' + g.TextMatrix(0, 1) + u'|' + g.TextMatrix(0, 2) + u'|' + g.TextMatrix(0, 3),
              QStringLiteral("货物1|8.|合计|8."));
}

// The row being written keeps each text at the end of its buffer: a cell written thousands of times (a
// running figure) leaves its neighbours' texts as they were, also once the row is packed, and writing a
// cell's own text again announces nothing.
TEST(FlexGrid, ACellWrittenOverAndOverLeavesItsRowAsWritten)
{
    FlexGrid g;
    makeList(g, 3, 4);
    g.setTextMatrix(1, 0, QStringLiteral("期初结存"));
    g.setTextMatrix(1, 3, QStringLiteral("end"));
    for (int i = 0; i <= 20000; ++i)
        g.setTextMatrix(1, 1, QString::number(i * 7) + (i % 2 ? QStringLiteral("元") : QString()));
    g.setTextMatrix(1, 2, QString());
    const auto expectRow = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("期初结存"));
        EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("140000"));
        EXPECT_EQ(g.TextMatrix(1, 2), "");
        EXPECT_EQ(g.TextMatrix(1, 3), "end");
    };
    expectRow("open");
    g.setTextMatrix(2, 0, QStringLiteral("x")); // packs row 1
    expectRow("packed");

    int changes = 0;
    QObject::connect(g.gridModel(), &QAbstractItemModel::dataChanged, [&] { ++changes; });
    g.setTextMatrix(1, 1, QStringLiteral("140000")); // packed
    g.setTextMatrix(2, 0, QStringLiteral("x"));      // open
    g.setTextMatrix(1, 2, QString());
    EXPECT_EQ(changes, 0);
    g.setTextMatrix(1, 1, QStringLiteral("14000０")); // a wide text of the same length
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("14000０"));
}

// The widths a list shows: no column narrower than its widest text, and the last column filling the view
// exactly, beside the vertical scroll bar when the rows do not fit.
TEST(FlexGrid, AutoSizedColumnsFitTheirTextsAndTheLastFillsTheView)
{
    struct Case {
        int rows;
        int width;
        bool scrolls;
    };
    const Case cases[] = {{1, 500, false}, {6, 500, false}, {300, 500, true}, {300, 90, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, " << c.width << " px");
        FlexGrid g;
        g.resize(c.width, 300);
        makeList(g, c.rows, 3);
        g.setTextMatrix(c.rows - 1, 1, QStringLiteral("科目间余额转移，开始"));
        g.setTextMatrix(c.rows - 1, 2, QStringLiteral("22:02:05"));
        g.AutoSizeColumns();

        const QFontMetrics metrics(g.font());
        int total = 0;
        for (int col = 0; col < 3; ++col) {
            const int pixels = ui::twipsToPixels(g.ColWidth(col));
            for (int row = 0; row < c.rows; ++row)
                EXPECT_GE(pixels, metrics.horizontalAdvance(g.TextMatrix(row, col)) + 6) << row << "," << col;
            total += pixels;
        }
        const int scrollBar = c.scrolls ? g.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &g) : 0;
        const int view = c.width - 2 * g.frameWidth() - scrollBar;
        if (c.width >= 300)
            EXPECT_EQ(total, view);
        else
            EXPECT_GT(total, view) << "texts wider than the view keep their width";
    }
}

// A column widened to its contents is as wide as its widest text, whether the grid keeps a text one
// byte a character or two (a Chinese text, one with digits among its words), a figure's width taken by
// its shape.
TEST(FlexGrid, WidenedColumnHoldsItsWidestTextOfEitherKeeping)
{
    const QStringList texts{QStringLiteral("9.5"), QStringLiteral("合计 1,234,567.89 元"), QStringLiteral("-98,765,432,109.123456"),
                            QStringLiteral("１２３４５６７８９０１２"), QStringLiteral("1,111,111.11"), QString()};
    for (qsizetype last = 0; last < texts.size(); ++last) {
        FlexGrid g;
        g.setRows(int(texts.size()) + 1);
        g.setCols(1);
        g.setFixedRows(1);
        const QFontMetrics metrics(g.font());
        // the column holds the texts up to the last, each with those before it
        for (qsizetype i = 0; i <= last; ++i)
            g.setTextMatrix(int(i) + 1, 0, texts[i]);
        g.setColWidth(0, 15);
        g.WidenToContents(0);
        const int pixels = ui::twipsToPixels(g.ColWidth(0));
        for (qsizetype i = 0; i <= last; ++i)
            EXPECT_GE(pixels, metrics.horizontalAdvance(texts[i]) + 6) << texts[i].toStdString();
    }
    // exactly as wide as its widest text, beyond what an empty column gets, a figure added up from its
    // characters' advances or not
    const auto widened = [](const QString& text) {
        FlexGrid g;
        g.setRows(1);
        g.setCols(1);
        g.setTextMatrix(0, 0, text);
        g.setColWidth(0, 15);
        g.WidenToContents(0);
        return g.ColWidth(0);
    };
    const int empty = widened(QString());
    const QFontMetrics metrics(FlexGrid().font());
    for (const QString& text : {QStringLiteral("-1,234,567,890,123.45"), QStringLiteral("   10,000.00 "), QStringLiteral("+7.1"),
                                QStringLiteral("1,111,111.11"), QStringLiteral("合计 1,234.50"), QStringLiteral("1,234.50 元"), QStringLiteral("WW.WW")})
        EXPECT_EQ(widened(text) - empty, ui::pixelsToTwips(metrics.horizontalAdvance(text))) << text.toStdString();
}

// Which columns hold a figure below their headings: one figure among texts is enough, a heading's is
// not. The columns are asked of together, as a report asks.
TEST(FlexGrid, FigureColumnsLookBelowTheFixedRows)
{
    struct Case {
        const char16_t* heading;
        std::vector<const char16_t*> cells;
        bool figure;
    };
    const std::vector<Case> cases = {
        {u"金额", {u"", u"1,234.50"}, true},          {u"名称", {u"钢材", u"合  计"}, false},
        {u"2025", {u"abc", u""}, false},              {u"数量", {u"钢材", u"２０２５"}, true},
        {u"日期", {u"2025-01-05"}, true},             {u"摘要", {u"-", u"( )"}, false},
        {u"单价", {u"12 元"}, false},                 {u"规格", {u"长度超过三十二个字符的规格说明文字，其中没有一个数字在里面的"}, false},
    };
    FlexGrid g;
    g.setRows(3);
    g.setCols(int(cases.size()));
    g.setFixedRows(1);
    std::vector<int> all, figures;
    for (size_t c = 0; c < cases.size(); ++c) {
        g.setTextMatrix(0, int(c), QString::fromUtf16(cases[c].heading));
        for (size_t i = 0; i < cases[c].cells.size(); ++i)
            g.setTextMatrix(int(i) + 1, int(c), QString::fromUtf16(cases[c].cells[i]));
        all.push_back(int(c));
        if (cases[c].figure)
            figures.push_back(int(c));
    }
    EXPECT_EQ(g.FigureColumns(all), figures);
}

TEST(FlexGrid, AutoSizedLastColumnFollowsTheGridUntilAWidthIsSetByHand)
{
    FlexGrid g;
    g.resize(400, 200);
    g.show(); // resizes reach a grid on screen
    makeList(g, 3, 2);
    g.AutoSizeColumns();
    const int first = g.ColWidth(0);

    g.resize(600, 200);
    EXPECT_EQ(g.ColWidth(0), first);
    EXPECT_EQ(ui::twipsToPixels(g.ColWidth(0) + g.ColWidth(1)), 600 - 2 * g.frameWidth());

    g.setColWidth(1, 1500);
    g.resize(700, 200);
    EXPECT_EQ(g.ColWidth(1), 1500);
}
