// Drawing the voucher on a recording surface: amounts in their digit cells, the ruling of the amount
// columns, the title, and the exchange rate derived from a typed amount.
#include "support/RecordingSurface.h"
#include "support/TestEnvironment.h"

#include "vouchers/entry/VoucherDrawing.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace voucherentry;
using testsupport::RecordingSurface;

namespace {

class VoucherDrawingTest : public testsupport::AppFixture {
protected:
    // The texts one amount leaves on the surface, right to left.
    QList<RecordingSurface::Text> drawAmount(const VoucherLayout& layout, Column column, const QString& amount, int y)
    {
        RecordingSurface surface(SurfaceWidth, SurfaceHeight);
        {
            QPainter p(&surface);
            PrintMoney(p, layout, column, amount, y);
        }
        QList<RecordingSurface::Text> texts = surface.texts;
        std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.baseline.x() > b.baseline.x(); });
        return texts;
    }

    // Lines of a colour that run down at x.
    static int verticalsAt(const RecordingSurface& surface, const QColor& colour, int x)
    {
        int count = 0;
        for (const auto& l : surface.lines)
            if (l.colour == colour && l.line.x1() == x && l.line.x2() == x)
                ++count;
        return count;
    }
};

TEST_F(VoucherDrawingTest, NegativeAmountShowsItsDigitsInRedWithoutTheSign)
{
    VoucherLayout layout;
    const Rect row = layout.Cell(Borrow, 0);
    const auto digits = drawAmount(layout, Borrow, QStringLiteral("-12345"), row.top + 1);
    ASSERT_EQ(digits.size(), 5);
    const QString expected = QStringLiteral("54321");
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(digits[i].text, expected.mid(i, 1));
        EXPECT_EQ(digits[i].colour, NegativeColour);
        const Rect cell = layout.DigitCell(Borrow, 0, i); // 分, 角, 元, 十, 百
        EXPECT_GE(digits[i].baseline.x(), cell.left);
        EXPECT_LT(digits[i].baseline.x(), cell.right);
    }
}

TEST_F(VoucherDrawingTest, ZeroAmountsShowNothingButTheEnteredPlaceholderShowsThreeZeros)
{
    VoucherLayout layout;
    EXPECT_TRUE(drawAmount(layout, Lend, QStringLiteral("0"), layout.LendSumRect().top + 1).isEmpty());
    EXPECT_TRUE(drawAmount(layout, Lend, QStringLiteral("00"), layout.Cell(Lend, 2).top + 1).isEmpty());
    const auto placeholder = drawAmount(layout, Lend, QStringLiteral("000"), layout.Cell(Lend, 2).top + 1);
    ASSERT_EQ(placeholder.size(), 3);
    for (const auto& digit : placeholder)
        EXPECT_EQ(digit.text, QStringLiteral("0"));
    const auto total = drawAmount(layout, Borrow, QStringLiteral("000"), layout.BorrowSumRect().top + 1);
    EXPECT_TRUE(total.isEmpty()) << "a total never shows the placeholder";
}

// A figure is never drawn as another figure: one with more digits than its cells (a line in a narrow
// column, a total past the ten cells) fills every cell with "#"; one that fits shows its digits.
TEST_F(VoucherDrawingTest, AnAmountWiderThanItsColumnShowsThatItDoesNotFit)
{
    struct Case {
        const char* name;
        bool foreign;
        Column column;
        bool total;
        const char* amount;
        const char* shown; // right to left
    };
    const Case cases[] = {
        {"foreign amount in its nine cells", true, Original, false, "123456789012", "#########"},
        {"debit total past the ten cells", false, Borrow, true, "17777908624", "##########"},
        {"credit total past the ten cells", false, Lend, true, "-17777908624", "##########"},
        {"debit total of ten digits", false, Borrow, true, "7777908624", "4268097777"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VoucherLayout layout;
        layout.Initialization(c.foreign);
        const int y = c.total ? (c.column == Lend ? layout.LendSumRect() : layout.BorrowSumRect()).top + 1
                              : layout.Cell(c.column, 0).top + 1;
        QString shown;
        for (const auto& digit : drawAmount(layout, c.column, QString::fromLatin1(c.amount), y))
            shown += digit.text;
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
    }
}

TEST_F(VoucherDrawingTest, AmountColumnsAreRuledByPlace)
{
    struct Case {
        bool foreign;
        int placeNames;
    };
    for (const Case& c : {Case{false, 20}, Case{true, 27}}) {
        SCOPED_TRACE(c.foreign);
        VoucherLayout layout;
        layout.Initialization(c.foreign);
        VoucherHeader header;
        VoucherLine lines;
        lines.RedimArray();
        FormState state;
        state.ForeignMode = c.foreign;
        RecordingSurface surface(SurfaceWidth, SurfaceHeight);
        {
            QPainter p(&surface);
            DrawTable(p, VoucherView{layout, header, lines, state, QStringLiteral("记帐凭证")});
        }
        int names = 0;
        for (const auto& t : surface.texts)
            if (PlaceNames.contains(t.text) && t.text.size() == 1 && t.baseline.y() > 170 && t.baseline.y() < 190)
                ++names;
        EXPECT_EQ(names, c.placeNames);
    }

    VoucherLayout layout;
    VoucherHeader header;
    VoucherLine lines;
    lines.RedimArray();
    FormState state;
    RecordingSurface surface(SurfaceWidth, SurfaceHeight);
    {
        QPainter p(&surface);
        DrawTable(p, VoucherView{layout, header, lines, state, QString()});
    }
    const int right = layout.Head(Borrow).right; // 520
    EXPECT_EQ(verticalsAt(surface, FormColour, right - 20), 1) << "decimal line between 元 and 角";
    EXPECT_EQ(verticalsAt(surface, FormColour, right - 50), 1) << "separator left of 百";
    EXPECT_EQ(verticalsAt(surface, FormColour, right - 80), 1) << "separator left of 十 of the 万 group";
    EXPECT_EQ(verticalsAt(surface, FormColour, right - 110), 0) << "no separator on the column's left border";
}

TEST_F(VoucherDrawingTest, TitleFollowsTheTypeOfTheVoucherWord)
{
    for (const auto& [type, title] : {std::pair{QStringLiteral("记帐凭证"), QStringLiteral("记 帐 凭 证")},
                                      std::pair{QStringLiteral("转帐凭证"), QStringLiteral("转 帐 凭 证")},
                                      std::pair{QStringLiteral("收款凭证"), QString()}}) {
        VoucherLayout layout;
        VoucherHeader header;
        VoucherLine lines;
        FormState state;
        RecordingSurface surface(SurfaceWidth, SurfaceHeight);
        {
            QPainter p(&surface);
            DrawTableHeadAndFrame(p, VoucherView{layout, header, lines, state, type});
        }
        const bool shown = surface.allText().contains(QStringLiteral("凭 证"));
        EXPECT_EQ(shown, !title.isEmpty()) << type.toStdString();
        if (!title.isEmpty()) {
            EXPECT_TRUE(surface.allText().contains(title)) << type.toStdString();
        }
    }
}

// The built-in 系统管理员 is five characters, one more than a user's name may take: every footer box
// shows it whole, and no box reaches the next label or past the frame.
TEST_F(VoucherDrawingTest, TheFooterShowsTheAdministratorsWholeName)
{
    VoucherLayout layout;
    layout.DefineWideRect(QStringLiteral("记"));
    VoucherHeader header;
    const QString admin = QStringLiteral("系统管理员");
    header.kjmonitor = header.Fchecker = header.Fpay = header.Fpreparer = admin;
    VoucherLine lines;
    lines.RedimArray();
    FormState state;
    RecordingSurface surface(SurfaceWidth, SurfaceHeight);
    {
        QPainter p(&surface);
        DrawBorderAndFooter(p, FormColour);
        DrawHeaderValues(p, VoucherView{layout, header, lines, state, QString()});
    }
    int whole = 0;
    for (const auto& text : surface.texts)
        whole += text.text == admin;
    EXPECT_EQ(whole, 4) << surface.allText().toStdString();

    const WideRects& w = layout.Wide();
    EXPECT_LE(w.Director.right, w.Checker.left - TextWidth(QStringLiteral("审核：")));
    EXPECT_LE(w.Checker.right, w.Modifier.left - TextWidth(QStringLiteral("修改：")));
    EXPECT_LE(w.Modifier.right, w.Preparer.left - TextWidth(QStringLiteral("制单：")));
    EXPECT_LE(w.Preparer.right, Frame.right);
}

// The two user items are fields in the editor colour, not blank paper; a selected amount is painted
// selected behind its digits.
TEST_F(VoucherDrawingTest, UserItemsStandInTheEditorColourAndASelectedAmountIsMarked)
{
    VoucherLayout layout;
    layout.DefineWideRect(QStringLiteral("记"));
    VoucherHeader header;
    header.sUserItem = QStringLiteral("A");
    VoucherLine lines;
    lines.RedimArray();
    lines.LendMoney[0] = QStringLiteral("100000");
    FormState state;
    state.Current = Field::InLend;
    state.LendRow = 0;
    state.AmountSelected = true;
    RecordingSurface surface(SurfaceWidth, SurfaceHeight);
    {
        QPainter p(&surface);
        DrawHeaderValues(p, VoucherView{layout, header, lines, state, QString()});
        DrawVoucher(p, VoucherView{layout, header, lines, state, QString()});
    }
    const auto filled = [&surface](const Rect& box, const QColor& colour) {
        for (const auto& fill : surface.fills)
            if (fill.colour == colour && QRectF(box.left, box.top, box.right - box.left, box.bottom - box.top).intersects(fill.rect))
                return true;
        return false;
    };
    const WideRects& w = layout.Wide();
    EXPECT_TRUE(filled(w.DownUser, QColor(192, 255, 255)));
    EXPECT_TRUE(filled(w.UpUser, QColor(192, 255, 255)));
    EXPECT_TRUE(filled(layout.Cell(Lend, 0), SelectedAmountColour));
    EXPECT_FALSE(filled(layout.Cell(Borrow, 0), SelectedAmountColour));
}

TEST_F(VoucherDrawingTest, TypedAmountSetsTheRateOfAForeignLine)
{
    struct Case {
        QString zsfs;
        QString kind;
        QString amount;
        QString rate;
        QString original;
    };
    const QList<Case> cases{
        {QStringLiteral("*"), QStringLiteral("美元"), QStringLiteral("68000"), QStringLiteral("6.8"), QStringLiteral("10000")},
        {QStringLiteral("/"), QStringLiteral("美元"), QStringLiteral("68000"), QStringLiteral("0.1471"), QStringLiteral("10000")},
        {QStringLiteral("*"), QStringLiteral("美元"), QStringLiteral("-68000"), QStringLiteral("6.8"), QStringLiteral("-10000")},
        {QStringLiteral("*"), QStringLiteral("人民币"), QStringLiteral("68000"), QString(), QStringLiteral("10000")},
        {QStringLiteral("*"), QStringLiteral("美元"), QStringLiteral("000"), QString(), QStringLiteral("10000")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount.toStdString() + c.zsfs.toStdString());
        VoucherLine lines;
        lines.RedimArray();
        lines.MoneyKind[3] = c.kind;
        lines.Zsfs[3] = c.zsfs;
        lines.OriginalMoney[3] = QStringLiteral("10000");
        PrintHuiLv(lines, 3, c.amount, QStringLiteral("人民币"), 4);
        EXPECT_EQ(lines.ExchangeRate[3], c.rate);
        EXPECT_EQ(lines.OriginalMoney[3], c.original);
        EXPECT_EQ(lines.OriginalNegative[3], c.original.startsWith(u'-') ? 1 : 0);
    }
}

} // namespace
