// Rows a report collects aside before they reach the grid: once written, the grid must read exactly as
// if every step had been done on the grid itself.
#include "inventory/JxcReportRows.h"

#include "platform/ui/FlexGrid.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using JxcReportRows::PendingRows;

// Two fixed rows and two rows of an item, the last one taken over by the kept rows.
void prepare(ui::FlexGrid& g)
{
    g.setCols(4);
    g.setRows(4);
    g.setFixedRows(2);
    for (int c = 0; c < 4; ++c)
        g.setTextMatrix(0, c, QStringLiteral("列%1").arg(c));
    g.setTextMatrix(2, 0, QStringLiteral("名称:甲"));
    g.setTextMatrix(3, 0, QStringLiteral("期初结存"));
}

template <class Grid>
int append(Grid& g)
{
    g.setRows(g.Rows() + 1);
    return g.Rows() - 1;
}

// Each step runs on the grid directly and through the kept rows.
struct Script {
    const char* what;
    std::function<void(ui::FlexGrid&)> direct;
    std::function<void(PendingRows&)> kept;
};

template <class Grid>
void ledgerLike(Grid& g)
{
    g.setTextMatrix(g.Rows() - 1, 1, QStringLiteral("单位:个")); // into the grid's last row
    for (int i = 0; i < 5; ++i) {
        const int row = append(g);
        // a kind repeated right below itself, read back from the row above
        const QString kind = QStringLiteral("入库");
        g.setTextMatrix(row, 0, g.TextMatrix(row - 1, 0) == kind ? kind + QLatin1Char(' ') : kind);
        g.setTextMatrix(row, 3, QString::number(i * 100));
    }
    append(g);
    append(g);
    g.setRows(g.Rows() - 2); // the spare rows cut again
}

template <class Grid>
void cutIntoGrid(Grid& g)
{
    g.setTextMatrix(append(g), 2, QStringLiteral("丢弃"));
    g.setRows(g.FixedRows()); // the header alone, below the row first taken over
    g.setRows(g.Rows() + 1);
    g.setTextMatrix(g.Rows() - 1, 0, QStringLiteral("总 合 计"));
}

template <class Grid>
void overwriteAndEmpty(Grid& g)
{
    g.setTextMatrix(g.Rows() - 1, 0, QString()); // emptying a text the grid already holds
    const int row = append(g);
    g.setTextMatrix(row, 1, QStringLiteral("写了"));
    g.setTextMatrix(row, 1, QString());
    g.setTextMatrix(0, 3, QStringLiteral("改了")); // a header cell above the kept rows
}

TEST(PendingRows, TheGridReadsAsIfWrittenDirectly)
{
    const Script scripts[] = {
        {"rows added, read back and cut", ledgerLike<ui::FlexGrid>, ledgerLike<PendingRows>},
        {"cut into the grid's own rows", cutIntoGrid<ui::FlexGrid>, cutIntoGrid<PendingRows>},
        {"texts emptied and the header changed", overwriteAndEmpty<ui::FlexGrid>, overwriteAndEmpty<PendingRows>},
    };
    for (const Script& s : scripts) {
        SCOPED_TRACE(s.what);
        ui::FlexGrid expected, actual;
        prepare(expected);
        prepare(actual);
        s.direct(expected);
        {
            PendingRows rows(actual);
            s.kept(rows);
            EXPECT_EQ(rows.Rows(), expected.Rows());
        }
        ASSERT_EQ(actual.Rows(), expected.Rows());
        EXPECT_EQ(actual.FixedRows(), expected.FixedRows());
        for (int r = 0; r < expected.Rows(); ++r)
            for (int c = 0; c < expected.Cols(); ++c)
                EXPECT_EQ(actual.TextMatrix(r, c), expected.TextMatrix(r, c)) << "row " << r << " col " << c;
    }
}

TEST(PendingRows, RowsReachTheGridOnlyWhenFlushedAndPaintingIsRestored)
{
    for (const bool redraw : {true, false}) {
        ui::FlexGrid g;
        prepare(g);
        g.setRedraw(redraw);
        PendingRows rows(g);
        rows.setTextMatrix(append(rows), 0, QStringLiteral("本期合计"));
        EXPECT_EQ(g.Rows(), 4);
        rows.Flush();
        EXPECT_EQ(g.Rows(), 5);
        EXPECT_EQ(g.TextMatrix(4, 0), QStringLiteral("本期合计"));
        EXPECT_EQ(g.Redraw(), redraw);
        // collecting goes on below the rows handed over
        rows.setTextMatrix(append(rows), 0, QStringLiteral("期末结存"));
        rows.Flush();
        EXPECT_EQ(g.Rows(), 6);
        EXPECT_EQ(g.TextMatrix(4, 0), QStringLiteral("本期合计"));
        EXPECT_EQ(g.TextMatrix(5, 0), QStringLiteral("期末结存"));
    }
}

// A report that pages item by item writes the grid itself after taking the rows; kept rows that were
// never written must not put the old grid back when they go.
TEST(PendingRows, UnwrittenRowsLeaveTheGridAlone)
{
    ui::FlexGrid g;
    prepare(g);
    {
        PendingRows rows(g);
        g.setRows(6);
        g.setTextMatrix(3, 0, QStringLiteral("名称:乙"));
        g.setTextMatrix(5, 0, QStringLiteral("期初结存"));
    }
    EXPECT_EQ(g.Rows(), 6);
    EXPECT_EQ(g.TextMatrix(3, 0), QStringLiteral("名称:乙"));
    EXPECT_EQ(g.TextMatrix(5, 0), QStringLiteral("期初结存"));
}

TEST(PendingRows, ACellOutsideRaisesTheGridsError)
{
    ui::FlexGrid g;
    prepare(g);
    PendingRows rows(g);
    EXPECT_THROW(rows.setTextMatrix(4, 0, QStringLiteral("x")), ui::FlexGridError);
    EXPECT_THROW(rows.setTextMatrix(3, 4, QStringLiteral("x")), ui::FlexGridError);
    EXPECT_THROW((void)rows.TextMatrix(-1, 0), ui::FlexGridError);
}

} // namespace
