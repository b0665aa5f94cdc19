// Pay slips drawn on a recording surface, and the page range of the print dialog.
#include "payroll/PAY_bb_Bar_Preview.h"
#include "payroll/PAY_bb_Bar_Print.h"
#include "platform/print/Surface.h"

#include <gtest/gtest.h>

namespace {

SlipData slips(int count)
{
    SlipData data;
    data.names = {QStringLiteral("职员姓名"), QStringLiteral("基本工资"), QStringLiteral("奖金")};
    data.texts = {true, false, false};
    data.numbers = {false, true, true};
    for (int i = 0; i < count; ++i)
        data.rows.push_back({QStringLiteral("一二三四五六七"), 1234.5, 0.0});
    return data;
}

TEST(PaySlipDrawing, CellsValuesAndCutLines)
{
    const SlipData data = slips(3);
    const auto layout = PayrollReports::ComputeSlipLayout(200, 287, 3, 3);
    printing::RecordingSurface paper;
    PAY_bb_Bar_Preview::DrawSlipPage(paper, data, layout, 1, 1.0);
    const QStringList texts = paper.texts();
    // A zero amount leaves its value cell empty, so each slip prints five texts.
    ASSERT_EQ(texts.size(), 15);
    EXPECT_EQ(texts.mid(0, 6), QStringList({"职员姓名", "一二三四五六", "基本工资", "1,234.50", "奖金", "职员姓名"}));
    int dotted = 0, lines = 0;
    for (const auto& op : paper.ops) {
        if (op.kind == printing::RecordingSurface::Op::Line)
            (op.dotted ? dotted : lines)++;
    }
    EXPECT_EQ(dotted, 2); // none under the last slip of the page
    EXPECT_EQ(lines, 3 * 3 * 2 * 4);
}

TEST(PaySlipPrinting, PageRangeRefusals)
{
    const struct {
        const char* from;
        const char* to;
        const char16_t* message;
        bool focusFrom;
    } cases[] = {
        {"", "2", u"请输入起始页码！", true},     {"1", "", u"请输入终止页码！", false},
        {"0", "2", u"页码不能为零！", true},      {"1", "0", u"页码不能为零！", false},
        {"2", "1", u"起始页码不能大于终止页码！", true}, {"1", "4", u"终止页码不在页码有效范围之内！", false},
    };
    for (const auto& c : cases) {
        const auto fault = PAY_bb_Bar_Print::CheckPageRange(QString::fromLatin1(c.from), QString::fromLatin1(c.to), 3);
        ASSERT_TRUE(fault) << c.from << "-" << c.to;
        EXPECT_EQ(fault->message, QString::fromUtf16(c.message));
        EXPECT_EQ(fault->focusFrom, c.focusFrom);
    }
    EXPECT_FALSE(PAY_bb_Bar_Print::CheckPageRange(QStringLiteral("2"), QStringLiteral("3"), 3));
}

} // namespace
