// The sheet widget paints its model: the paper, negative amounts in red, the digit labels and totals.
#include "inventory/sheet/JxcSheet.h"

#include "support/RecordingSurface.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>

namespace {

using namespace jxcsheet;

// The receipt variant of the purchase document: 8 columns, the last three amounts.
void configureReceipt(JxcSheetModel& m, int mode = 3)
{
    // The caller's mode goes in first, then the column count, and only then the settings of the
    // single columns. Modes 3, 4, 9 and 41 all run through this same setup.
    m.SetCredenceType(mode);
    m.SetCols(8);
    const int widths[] = {90, 60, 40, 60, 60, 90, 90, 90};
    const char16_t* captions[] = {u"货物代码", u"规格型号", u"单位", u"数量", u"单价", u"金额", u"采购费用", u"合计"};
    for (int c = 0; c < 8; ++c) {
        m.SetColWidth(c, widths[c]);
        // Columns 5 to 7 hold amounts as whole cents, so the text -2500 stands for -25.00. Columns
        // 3 and 4, quantity and unit price, get neither this flag nor the character flag of
        // columns 0 to 2.
        m.SetIsNumber(c, c >= 5);
        m.SetIsChr(c, c <= 2);
        m.SetTextArray(0, c, QString::fromUtf16(captions[c]));
    }
    m.ClearAllData();
    m.SetLabel(1, QStringLiteral("2026"));
    m.SetLabel(2, QStringLiteral("12"));
    m.SetLabel(4, QStringLiteral("张三"));
    m.SetTextRect(2, QStringLiteral("CG-2026-0001"));
    m.SetTextRect(11, QStringLiteral("17"));
    m.SetTextRect(4, QStringLiteral("华东五金机电设备有限责任公司第三分公司"));
}

// Counts exact matches only, so an antialiased edge pixel is not counted. The box is half open:
// right and bottom are excluded, and a box from 0,0 to 2,3 covers 6 pixels.
int countPixels(const QImage& image, const Box& box, const QColor& colour)
{
    int n = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            n += image.pixelColor(x, y) == colour ? 1 : 0;
    return n;
}

// Reddish: the antialiased red of a negative digit.
int countRed(const QImage& image, const Box& box)
{
    int n = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            const QColor c = image.pixelColor(x, y);
            // Only strongly covered pixels pass. Pure red 255,0,0 counts, while red blended half
            // with white, about 255,128,128, fails on green and blue, as do the grey and dark blue
            // place lines.
            n += c.red() > 150 && c.green() < 100 && c.blue() < 100 ? 1 : 0;
        }
    return n;
}

TEST(JxcSheetWidget, PaintsThePaperAndNegativeAmountsInRed)
{
    JxcSheet sheet;
    // The size must be fixed before painting, because GeometryFor below works from the same size
    // and the sampled pixels are only right if both agree.
    sheet.resize(633, 408);
    configureReceipt(sheet.model());
    JxcSheetModel& m = sheet.model();
    m.SaveTxt(1, 0, QStringLiteral("螺丝"));
    m.SaveTxt(1, 5, QStringLiteral("-2500"));
    m.SaveTxt(2, 5, QStringLiteral("1250"));
    m.SaveTxt(1, 6, QStringLiteral("99"));
    // Grabbing paints the widget without showing it, so the model has to be filled completely
    // before this line.
    const QImage image = sheet.grab().toImage();
    const SheetGeometry g = GeometryFor(sheet.size());

    EXPECT_EQ(image.pixelColor(g.frame.left, 100), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(g.frame.right + 1, 200), QColor(125, 125, 125)); // the shadow
    EXPECT_GT(countRed(image, m.CellRect(g, 1, 5)), 0);
    EXPECT_EQ(countRed(image, m.CellRect(g, 2, 5)), 0);
    EXPECT_EQ(countRed(image, m.CellRect(g, 1, 6)), 0);
    // The total of column 5 is -12.50: red in the totals strip under it, none under column 6.
    const Box col5 = m.CellRect(g, 0, 5);
    const Box col6 = m.CellRect(g, 0, 6);
    // Row 0 of CellRect lends only the left and right edges of the column. The strip itself lies
    // under the grid, 18 pixels high from B + 1 up to but not including B + 19.
    EXPECT_GT(countRed(image, Box{col5.left, g.B + 1, col5.right, g.B + 19}), 0);
    EXPECT_EQ(countRed(image, Box{col6.left, g.B + 1, col6.right, g.B + 19}), 0);
    // The place line between 元 and 角 runs in dark blue down through the lines.
    EXPECT_EQ(image.pixelColor(col6.right - 20, g.T + 100), QColor(0, 0, 127));
    // The place lines are counted back from the right edge at 10 pixels a digit: 20 pixels in lies
    // the dark line before 角, 10 pixels in the light grey one before 分.
    EXPECT_EQ(image.pixelColor(col6.right - 10, g.T + 100), QColor(192, 192, 192));
    // The line numbers stand left of the grid, in the margin of line 1.
    Box numberBox = m.LineNumberRect(g, 1);
    numberBox.left = std::max(numberBox.left, 0); // the margin runs off the surface on the left
    // A margin without a number would be entirely white, so a single pixel of another colour is
    // enough to pass.
    EXPECT_LT(countPixels(image, numberBox, QColor(Qt::white)), numberBox.width() * numberBox.height());
}

TEST(JxcSheetWidget, ASheetWithoutColumnsDrawsOnlyThePaper)
{
    JxcSheet sheet;
    sheet.resize(633, 408);
    sheet.model().SetCredenceType(4);
    const QImage image = sheet.grab().toImage();
    const SheetGeometry g = GeometryFor(sheet.size());
    // The expected number is the full area of the box. From L + 1 to R - 1 there are R - L - 2
    // columns, and from T + 1 to B there are B - T - 1 rows, so one stray pixel fails the test.
    EXPECT_EQ(countPixels(image, Box{g.L + 1, g.T + 1, g.R - 1, g.B}, QColor(Qt::white)), (g.R - g.L - 2) * (g.B - g.T - 1));
}

TEST(JxcSheetWidget, HeaderTextsFitTheirFieldsAndOddPositionsStayUndrawn)
{
    JxcSheet sheet;
    sheet.resize(633, 408);
    configureReceipt(sheet.model(), 4);
    JxcSheetModel& m = sheet.model();
    const HeadLayout h = LayOutHeadBoxes(4, GeometryFor(sheet.size()));
    m.SetTextRect(3, QStringLiteral("隐藏代码"));
    // Index 11 is odd as well, but it is the day and is drawn, unlike index 3 above.
    m.SetTextRect(11, QStringLiteral("17"));
    m.SetTextRect(6, QStringLiteral("短摘要"));
    const QString wide = QStringLiteral("华东五金机电设备有限责任公司第三分公司驻上海办事处采购部门");
    m.SetTextRect(4, wide);

    testsupport::RecordingSurface drawn(sheet.width(), sheet.height());
    // Rendering onto the recording surface keeps each text with its family and baseline, which a
    // pixel image could not give back.
    sheet.render(&drawn);
    EXPECT_FALSE(drawn.allText().contains(QStringLiteral("隐藏代码"))) << "an odd position is only kept";

    const QRectF day = h.field[11].rect();
    const auto dayTexts = drawn.textsIn(day.adjusted(-1, -1, 1, 1));
    ASSERT_EQ(dayTexts.size(), 1);
    QFont standard(dayTexts.first().family);
    standard.setPixelSize(12);
    const double left = dayTexts.first().baseline.x() - day.left();
    // The gap on the right is what remains after the baseline start and the text's advance. In a
    // field 40 wide a text of 14 should leave 13 on both sides. The font size set above has to
    // match the painted one for this to hold.
    const double right = day.right() - dayTexts.first().baseline.x() - QFontMetricsF(standard).horizontalAdvance(QStringLiteral("17"));
    EXPECT_NEAR(left, right, 2) << "the day is centred";

    const auto summary = drawn.textsIn(h.field[6].rect().adjusted(-1, -1, 1, 1));
    ASSERT_EQ(summary.size(), 1);
    EXPECT_NE(summary.first().family, QStringLiteral("宋体")) << "a text that fits keeps the standard font";

    // Too wide even at size 8: 宋体, then two lines in the halves of the field.
    const auto supplier = drawn.textsIn(h.field[4].rect().adjusted(-1, -1, 1, 1));
    ASSERT_EQ(supplier.size(), 2);
    EXPECT_EQ(supplier.at(0).family, QStringLiteral("宋体"));
    // Joining both lines must give the whole name again, so the break neither drops nor repeats a
    // character.
    EXPECT_EQ(supplier.at(0).text + supplier.at(1).text, wide);
    EXPECT_LT(supplier.at(0).baseline.y(), h.field[4].top + h.field[4].height() / 2 + 1);
    EXPECT_GT(supplier.at(1).baseline.y(), h.field[4].top + h.field[4].height() / 2);
}

// Asserts nothing. With the folder set it writes four pictures for each of the three modes: the
// plain sheet, an open header field, an amount cell with its caret, and a goods code cell.
TEST(JxcSheetWidget, SheetsForLooking)
{
    const QByteArray folder = qgetenv("CORVANE_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set CORVANE_SHOTS to a folder to look at the sheets";
    for (int mode : {3, 9, 41}) {
        JxcSheet sheet;
        sheet.resize(633, 408);
        configureReceipt(sheet.model(), mode);
        JxcSheetModel& m = sheet.model();
        m.SetTextRect(2, QStringLiteral("NO-0001"));
        m.SetTextRect(11, QStringLiteral("17"));
        m.SaveTxt(0, 5, QStringLiteral("金额"));
        m.SaveTxt(1, 0, QStringLiteral("螺丝"));
        m.SaveTxt(1, 5, QStringLiteral("-2500"));
        m.SaveTxt(2, 5, QStringLiteral("123456"));
        m.writtenOff = mode == 3;
        m.terminated = mode == 9;
        m.invoiceKind = QStringLiteral("收据");
        sheet.SetIsDaiMa(4, true);
        sheet.show();
        sheet.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/JxcSheet_%1.png").arg(mode));
        // the input: the edit box on the supplier's code, then the caret under an amount's 角
        sheet.InTxtRect(4);
        sheet.SetText(QStringLiteral("001"));
        sheet.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/JxcSheet_%1_field.png").arg(mode));
        sheet.LocateCell(2, 6);
        sheet.model().digitCaret = 1;
        sheet.model().insertMode = mode != 9;
        sheet.PaperRefresh();
        sheet.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/JxcSheet_%1_amount.png").arg(mode));
        sheet.LocateCell(1, 0);
        sheet.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/JxcSheet_%1_code.png").arg(mode));
    }
}

} // namespace
