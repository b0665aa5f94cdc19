// A figure in a cell is shown whole or not at all: the rule, the shared grid's drawing and the item
// views' delegate.
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridModel.h"
#include "platform/ui/WholeFigures.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace wholefigurestest {

QString hashes(const QString& shown) { return QString(shown.size(), u'#'); }

TEST(WholeFigures, AFigureThatDoesNotFitIsFilledAndATextIsCutBeforeANumber)
{
    const QFontMetrics metrics(QApplication::font());
    struct Case {
        const char* text;
        const char* roomOf; // the cell is as wide as this text
        const char* shown;  // "#" = filled, else what is shown
    };
    const Case cases[] = {
        {"12,345,678.90", "12,345,678.90", "12,345,678.90"},
        {"12,345,678.90", "2,345,678.90", "#"},
        {"1,500,000.000000", "500,000.000000", "#"},
        {"10246913558023.27", "0246913558023.27", "#"},
        {"-1,234.50", "1,234.50", "#"},
        {"2027-01-31", "2027-01-3", "#"},
        {"90-123456789天以上", "90-12345678…", "90-…"},
        {"合计 1,234.00 元", "合计 1,234.0…", "合计 …"},
        {"固定资产清理", "固定资产…", "固定资产…"},
        {"   小  计 ", "小  计", "小  计"},
        {"  1,234.00 ", "1,234.00", "1,234.00"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString shown = ui::WholeText(text, metrics, metrics.horizontalAdvance(QString::fromUtf8(c.roomOf)));
        if (QString::fromUtf8(c.shown) == u"#") {
            EXPECT_FALSE(shown.isEmpty()) << c.text;
            EXPECT_EQ(shown, hashes(shown)) << c.text;
        } else {
            EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.text;
        }
    }
    EXPECT_TRUE(ui::IsFigureText(QStringLiteral("(1,234.00)")));
    EXPECT_FALSE(ui::IsFigureText(QStringLiteral("3号")));
    EXPECT_FALSE(ui::IsFigureText(QStringLiteral(" - ")));
}

// The pixels of one cell of a grid of one column `pixels` wide holding `text`.
QImage cellPicture(const QString& text, int pixels)
{
    ui::FlexGrid grid;
    grid.setRows(2);
    grid.setCols(1);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    grid.setColWidth(0, pixels * 15);
    grid.setColAlignment(0, ui::FlexGrid::flexAlignRightCenter);
    grid.setTextMatrix(1, 0, text);
    grid.resize(pixels + 40, 80);
    grid.show();
    QApplication::processEvents();
    const QRect cell = grid.visualRect(grid.gridModel()->index(1, 0));
    return grid.viewport()->grab(cell).toImage();
}

TEST(WholeFigures, TheGridDrawsAFigureWholeOrAsFill)
{
    ui::FlexGrid grid;
    grid.setRows(3);
    grid.setCols(2);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    grid.setColWidth(1, 87 * 15);
    grid.setTextMatrix(1, 1, QStringLiteral("12,345,678.90"));
    grid.setTextMatrix(2, 1, QStringLiteral("45,678.90"));
    const QString cut = grid.ShownText(1, 1);
    const QFontMetrics metrics(grid.font());
    if (metrics.horizontalAdvance(QStringLiteral("12,345,678.90")) > 87 - 6) {
        EXPECT_EQ(cut, hashes(cut));
    }
    EXPECT_EQ(grid.ShownText(2, 1), QStringLiteral("45,678.90"));
    grid.setColWidth(1, (metrics.horizontalAdvance(QStringLiteral("12,345,678.90")) + 6) * 15 + 15);
    EXPECT_EQ(grid.ShownText(1, 1), QStringLiteral("12,345,678.90"));

    // What is drawn is what ShownText says: the cut figure's cell looks as a cell of its fill does.
    const int narrow = metrics.horizontalAdvance(QStringLiteral("2,345,678.90")) + 6;
    ui::FlexGrid probe;
    probe.setRows(2);
    probe.setCols(1);
    probe.setColWidth(0, narrow * 15);
    probe.setTextMatrix(1, 0, QStringLiteral("12,345,678.90"));
    const QString fill = probe.ShownText(1, 0);
    ASSERT_EQ(fill, hashes(fill));
    EXPECT_EQ(cellPicture(QStringLiteral("12,345,678.90"), narrow), cellPicture(fill, narrow));
    EXPECT_NE(cellPicture(QStringLiteral("12,345,678.90"), narrow), cellPicture(QStringLiteral("2,345,678.90"), narrow));
}

TEST(WholeFigures, AnItemViewWithTheDelegateDrawsAFigureWholeOrAsFill)
{
    auto picture = [](const QString& text) {
        QTableWidget table(1, 1);
        table.setItemDelegate(new ui::WholeFigureDelegate(&table));
        table.setColumnWidth(0, 60);
        table.setItem(0, 0, new QTableWidgetItem(text));
        table.resize(200, 100);
        table.show();
        QApplication::processEvents();
        return table.viewport()->grab(table.visualItemRect(table.item(0, 0))).toImage();
    };
    const QImage figure = picture(QStringLiteral("123,456,789,012.34"));
    EXPECT_NE(figure, picture(QStringLiteral("123,456,789,012.3…")));
    EXPECT_NE(figure, picture(QStringLiteral("123,4…")));
    int n = 1;
    while (picture(QString(n, u'#')) != figure && n < 40)
        ++n;
    EXPECT_LT(n, 40) << "the cell shows neither the figure nor its fill";
}

// A column widened to its contents is as wide as the widest figure of any row, also one far below the
// rows in view (Qt's own size hint of a column reads only those).
TEST(WholeFigures, AColumnWidenedToItsContentsFitsTheWidestFigureOfEveryRow)
{
    QTableWidget table(500, 1);
    table.setItemDelegate(new ui::WholeFigureDelegate(&table));
    table.setColumnWidth(0, 40);
    for (int r = 0; r < 500; ++r)
        table.setItem(r, 0, new QTableWidgetItem(QStringLiteral("1.00")));
    table.setItem(480, 0, new QTableWidgetItem(QStringLiteral("-1,234,567,890,123.45")));
    table.resize(300, 120);
    table.show();
    QApplication::processEvents();
    ui::WidenToContents(&table, 0);
    EXPECT_GT(table.columnWidth(0), QFontMetrics(table.font()).horizontalAdvance(QStringLiteral("-1,234,567,890,123.45")));
    EXPECT_EQ(table.sizeHintForIndex(table.model()->index(480, 0)).width() + 1, table.columnWidth(0));
    // a wider column keeps its width
    table.setColumnWidth(0, 600);
    ui::WidenToContents(&table, 0);
    EXPECT_EQ(table.columnWidth(0), 600);
}

} // namespace wholefigurestest
