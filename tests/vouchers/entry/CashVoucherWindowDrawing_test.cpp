// Drawing the receipt and payment voucher on a recording surface: the digit cells of the one amount
// column in both layouts, and what tells the two windows apart.
#include "support/RecordingSurface.h"
#include "support/TestEnvironment.h"

#include "vouchers/entry/CashVoucherDrawing.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace voucherentry;
using testsupport::RecordingSurface;

namespace {

// Holds what one drawing needs and keeps the recorded texts after it, so a test sets up the
// voucher, calls draw and then reads the surface.
struct Drawn {
    CashVoucherLayout layout;
    VoucherHeader header;
    CashVoucherLines voucher;
    FormState state;
    RecordingSurface surface{PaymentSurfaceWidth, CashSurfaceHeight};

    Drawn(CashKind kind, bool foreign) : layout(kind)
    {
        layout.Initialization(foreign);
        layout.DefineWideRect();
        voucher.kind = kind;
        voucher.RedimArray();
        // The drawing is given the state as well as the layout, so this flag must match the one
        // passed to Initialization, or the two would disagree about the currency columns.
        state.ForeignMode = foreign;
    }
    void draw()
    {
        QPainter p(&surface);
        DrawCashVoucher(p, CashVoucherView{layout, header, voucher, state});
    }
    QList<RecordingSurface::Text> textsIn(const Rect& r) const
    {
        auto texts = surface.textsIn(ToQRect(r));
        // Texts are not assumed to be recorded from left to right; sorting by x lets a test read
        // digits and place names in reading order.
        std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.baseline.x() < b.baseline.x(); });
        return texts;
    }
};

class CashVoucherDrawingTest : public testsupport::AppFixture {};

} // namespace

TEST_F(CashVoucherDrawingTest, AmountColumnHasTwelveDigitCellsOrElevenWithTheCurrencyColumns)
{
    struct Case {
        CashKind kind;
        bool foreign;
        int cells;
        QString highestPlace;
    };
    // The twelve places run from 十亿 down to 分. With the currency columns the highest one goes, so
    // eleven remain and 亿 comes first. A cell shows a single character, so 十亿 appears as 十.
    const Case cases[] = {
        {CashKind::Receipt, false, 12, QStringLiteral("十")},
        {CashKind::Receipt, true, 11, QStringLiteral("亿")},
        {CashKind::Payment, false, 12, QStringLiteral("十")},
        {CashKind::Payment, true, 11, QStringLiteral("亿")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.kind == CashKind::Receipt ? "receipt" : "payment").arg(c.foreign).toStdString());
        Drawn d(c.kind, c.foreign);
        d.voucher.lines.AccoutCode[0] = QStringLiteral("6001");
        // Eighteen digits exceed both twelve and eleven cells.
        d.voucher.amount(0) = QStringLiteral("123456789012345678");
        d.draw();
        const Column amount = AmountColumn(c.kind);
        EXPECT_EQ(d.layout.Digits(amount), c.cells);

        // an amount too wide for its cells shows that it does not fit, one mark a cell, never its
        // lowest places as another figure
        const auto digits = d.textsIn(d.layout.Cell(amount, 0));
        ASSERT_EQ(digits.size(), c.cells);
        QString shown;
        for (const auto& t : digits)
            shown += t.text;
        EXPECT_EQ(shown, QString(c.cells, u'#'));

        const Rect& head = d.layout.Head(amount);
        // The place names stand in the strip between the bottom of the column's heading and y =
        // 190. The ASSERT on their count also guards first() and last(), which need a list that is
        // not empty.
        const auto places = d.textsIn(Rect{head.left, head.bottom, head.right, 190});
        ASSERT_EQ(places.size(), c.cells);
        EXPECT_EQ(places.first().text, c.highestPlace);
        EXPECT_EQ(places.last().text, QStringLiteral("分"));
        // the other side's column is not drawn at all
        const Column other = c.kind == CashKind::Receipt ? Borrow : Lend;
        EXPECT_FALSE(d.layout.Shown(other));
    }
}

TEST_F(CashVoucherDrawingTest, TitleLabelAndColourFollowTheWindow)
{
    struct Case {
        CashKind kind;
        QString title, label;
        QColor colour;
    };
    // The cash or bank account is the debit of a receipt and the credit of a payment, which is why
    // the label changes between 借方科目 and 贷方科目.
    const Case cases[] = {
        {CashKind::Receipt, QStringLiteral("收 款 凭 证"), QStringLiteral("借方科目："), QColor(127, 0, 0)},
        {CashKind::Payment, QStringLiteral("付 款 凭 证"), QStringLiteral("贷方科目："), QColor(0, 127, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        Drawn d(c.kind, false);
        d.voucher.text(&VoucherLine::AccoutName, FixedLine) = QStringLiteral("银行存款-工商银行");
        d.draw();
        // The checks inside the loop run only for a text that matches, so without these flags a
        // missing title or label would pass unnoticed.
        bool titleSeen = false, labelSeen = false;
        for (const auto& t : d.surface.texts) {
            if (t.text == c.title) {
                titleSeen = true;
                EXPECT_EQ(t.colour, c.colour);
            }
            if (t.text == c.label) {
                labelSeen = true;
                EXPECT_EQ(t.colour, c.colour);
                EXPECT_EQ(t.baseline.x(), Frame.left);
            }
        }
        EXPECT_TRUE(titleSeen);
        EXPECT_TRUE(labelSeen);
        QString account;
        for (const auto& t : d.textsIn(d.layout.HeaderAccountRect()))
            account += t.text;
        EXPECT_EQ(account, QStringLiteral("银行存款-工商银行"));
    }
}
