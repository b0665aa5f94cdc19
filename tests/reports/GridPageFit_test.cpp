/*
 * Feeds pageFitProblem two-row grids with chosen row heights, column widths, margins and header
 * texts, and compares the message it returns; an empty string means the page fits. Several inputs
 * break more than one limit, so the expected messages also fix the order of the checks.
 */
#include "reports/engine/GridPageFit.h"

#include <gtest/gtest.h>

using namespace reports;

namespace {
constexpr double A4Width = 11906;
constexpr double A4Height = 16838;
} // namespace

TEST(PageFitCheck, FirstFailingCheckGivesItsMessage)
{
    const QString shortCompany = QStringLiteral("制表单位：测试公司");
    const QString date = QStringLiteral("制表日期：2024年03月");
    const QString longCompany = QStringLiteral("制表单位：") + QString(22, QChar(u'甲')); // 27 + 13 = 40 characters
    struct Case {
        const char* name;
        int rowTwips;
        int colTwips;
        double left, right;
        QString company;
        QString expected;
    };
    // Margins are in centimetres, the other sizes in twips, about 567 to the centimetre. The first
    // case also has 21.2 cm of margins on a 21 cm sheet, so its height message shows that height
    // is tested first. For the column limit, 1 mm is about 57 twips: 11906 − 57 = 11849, which
    // 11856 exceeds and 11000 does not.
    const Case cases[] = {
        {"a row taller than the page fails before any width", 16000, 1000, 10.6, 10.6, shortCompany,
         QStringLiteral("页面高度太小！")},
        {"margins wider than the sheet", 300, 1000, 10.6, 10.6, shortCompany,
         QStringLiteral("左右边界超出页面设置大小！")},
        {"10 cm each still leave 1 cm of an A4 sheet", 300, 1000, 10, 10, shortCompany, QString()},
        {"a column wider than the page less 1 mm", 300, 11856, 1.27, 1.27, shortCompany,
         QStringLiteral("页面宽度太窄！")},
        {"a column that fits the page but not the margins passes", 300, 11000, 1.27, 1.27, shortCompany, QString()},
        {"a long company name behind a wide left margin", 300, 1000, 12, 0, longCompany,
         QStringLiteral("左边界超宽！")},
        {"a header line wider than the page", 300, 1000, 1.27, 1.27, QString(80, QChar(u'甲')),
         QStringLiteral("页面宽度太窄！")},
    };
    for (const Case& c : cases) {
        GridSnapshot grid = GridSnapshot::fromRows({QStringLiteral("a\tb"), QStringLiteral("1\t2")});
        grid.rowHeight = {300, c.rowTwips};
        grid.colWidth = {1000, c.colTwips};
        GridReportSettings s;
        s.left = c.left;
        s.right = c.right;
        EXPECT_EQ(pageFitProblem(grid, s, A4Width, A4Height, c.company, date), c.expected) << c.name;
    }
}

TEST(PageFitCheck, DateTextOfTheReportWindowHasATwoDigitMonth)
{
    // The flag pads the month to two digits; blanks around the year are dropped.
    EXPECT_EQ(pageDateText(QStringLiteral(" 2024 "), QStringLiteral("3"), true), QStringLiteral("2024年03月"));
    EXPECT_EQ(pageDateText(QStringLiteral("2024"), QStringLiteral("3"), false), QStringLiteral("2024年3月"));
}
