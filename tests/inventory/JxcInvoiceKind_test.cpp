// The invoice-kind switch: lines carried into the other layout with every figure as typed, the header
// and stamps kept, and the kind the next new document starts with.
#include "inventory/documents/JxcInvoiceKind.h"

#include "JxcOrderFormBook.h"
#include "inventory/sheet/JxcSheetModel.h"
#include "inventory/store/Kv_Jxc.h"

#include <gtest/gtest.h>

namespace {

using KindSwitchTest = inventorytest::OrderFormTest;

// Gives an empty sheet with the column range of one invoice kind. Cols() is the highest column
// index and not a count, since lineOf reads up to and including it: a receipt row has nine cells,
// 0 to 8, and a row of the other kinds has twelve, 0 to 11.
jxcsheet::JxcSheetModel layout(const QString& kind)
{
    jxcsheet::JxcSheetModel m;
    m.SetCols(kind == QStringLiteral("收据") ? 8 : 11);
    return m;
}

// Joins the cells of a row, empty ones included, so a figure that lands one column off changes the
// text even when its value is right.
QString lineOf(const jxcsheet::JxcSheetModel& m, int row)
{
    QStringList cells;
    for (int c = 0; c <= m.Cols(); ++c)
        cells << m.TextArray(row, c);
    return cells.join(u'|');
}

void setLine(jxcsheet::JxcSheetModel& m, int row, const QStringList& cells)
{
    for (int c = 0; c < cells.size(); ++c)
        m.SetTextArray(row, c, cells.at(c));
}

// Runs the switch in its two steps: Take lifts the content out of the old sheet, and Restore puts
// it into a new sheet that must already have the columns of the target kind. The "17" passed here
// is the default rate that the expected VAT invoice lines below show in column 4.
jxcsheet::JxcSheetModel switched(const jxcsheet::JxcSheetModel& from, const QString& fromKind, const QString& toKind)
{
    const JxcInvoiceKind::Carried carried = JxcInvoiceKind::Take(from, QStringLiteral("J02"), fromKind, false);
    jxcsheet::JxcSheetModel to = layout(toKind);
    JxcInvoiceKind::Restore(to, carried, toKind, {0, 2, 2}, QStringLiteral("17"), false);
    return to;
}

// No amount, VAT or total is computed again: a figure the layouts share stays as typed, one the new
// layout lacks is dropped, one the old layout lacked stays empty.
TEST(InvoiceKindSwitch, LinesKeepEveryFigureInTheNewLayout)
{
    struct Case {
        const char* name;
        QString from, to;
        QStringList line;     // typed in the old layout
        QString expected;     // in the new layout
    };
    // A receipt has price, amount, a further sum and the total in columns 4 to 7. An invoice has
    // the VAT rate in 4, so those figures move to 5, 7, 9 and 10, and the last cell moves from 8
    // to 11. Amounts are in hundredths: 3 at 2.00 is 600, 17 percent of that is 102, and with 50
    // more the total is 752. In the second case 3 times 33.33 would give 9999, so the expected
    // 10000 proves that nothing was multiplied again.
    const std::vector<Case> cases{
        {"receipt to VAT invoice", QStringLiteral("收据"), QStringLiteral("增值税发票"),
         {QStringLiteral("螺丝"), QString(), QStringLiteral("个"), QStringLiteral("2"), QStringLiteral("10.00"), QStringLiteral("2000"),
          QStringLiteral("100"), QStringLiteral("2100"), QStringLiteral("G1")},
         QStringLiteral("螺丝||个|2|17|10.00||2000||100|2100|G1")},
        {"an amount confirmed against quantity and price stays", QStringLiteral("收据"), QStringLiteral("普通发票"),
         {QStringLiteral("螺丝"), QString(), QStringLiteral("个"), QStringLiteral("3"), QStringLiteral("33.33"), QStringLiteral("10000"),
          QString(), QStringLiteral("10000"), QStringLiteral("G1")},
         QStringLiteral("螺丝||个|3||33.33||10000|||10000|G1")},
        {"the same back from the plain invoice", QStringLiteral("普通发票"), QStringLiteral("收据"),
         {QStringLiteral("螺丝"), QString(), QStringLiteral("个"), QStringLiteral("3"), QString(), QStringLiteral("33.33"), QString(),
          QStringLiteral("10000"), QString(), QString(), QStringLiteral("10000"), QStringLiteral("G1")},
         QStringLiteral("螺丝||个|3|33.33|10000||10000|G1")},
        {"plain to VAT invoice takes the default rate", QStringLiteral("普通发票"), QStringLiteral("增值税发票"),
         {QStringLiteral("螺丝"), QString(), QStringLiteral("个"), QStringLiteral("3"), QStringLiteral("13"), QStringLiteral("2.00"),
          QStringLiteral("2.26"), QStringLiteral("600"), QStringLiteral("78"), QString(), QStringLiteral("678"), QStringLiteral("G1")},
         QStringLiteral("螺丝||个|3|17|2.00|2.26|600|78||678|G1")},
        {"VAT invoice to plain keeps the rate", QStringLiteral("增值税发票"), QStringLiteral("普通发票"),
         {QStringLiteral("螺丝"), QString(), QStringLiteral("个"), QStringLiteral("3"), QStringLiteral("13"), QStringLiteral("2.00"),
          QStringLiteral("2.26"), QStringLiteral("600"), QStringLiteral("78"), QString(), QStringLiteral("678"), QStringLiteral("G1")},
         QStringLiteral("螺丝||个|3|13|2.00|2.26|600|78||678|G1")},
        {"invoice to receipt drops the VAT", QStringLiteral("增值税发票"), QStringLiteral("收据"),
         {QStringLiteral("螺丝"), QString(), QStringLiteral("个"), QStringLiteral("3"), QStringLiteral("17"), QStringLiteral("2.00"),
          QStringLiteral("2.34"), QStringLiteral("600"), QStringLiteral("102"), QStringLiteral("50"), QStringLiteral("752"), QStringLiteral("G1")},
         QStringLiteral("螺丝||个|3|2.00|600|50|752|G1")},
        {"an amount without a price stays", QStringLiteral("收据"), QStringLiteral("增值税发票"),
         {QStringLiteral("运费"), QString(), QString(), QString(), QString(), QStringLiteral("1500"), QString(), QStringLiteral("1500"),
          QStringLiteral("G2")},
         QStringLiteral("运费||||17|||1500|||1500|G2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        jxcsheet::JxcSheetModel from = layout(c.from);
        setLine(from, 2, c.line);
        const jxcsheet::JxcSheetModel to = switched(from, c.from, c.to);
        EXPECT_EQ(lineOf(to, 2), c.expected);
        // Row 1 was not filled and must stay blank, without a default rate: eleven bars on an
        // invoice, eight on a receipt.
        EXPECT_EQ(lineOf(to, 1), QString(to.Cols(), u'|'));
    }
    // A line without goods keeps its rate on the VAT invoice.
    jxcsheet::JxcSheetModel plain = layout(QStringLiteral("普通发票"));
    // The row holds a rate and nothing else. Its 6 survives the same switch that turns the 13 of a
    // goods line into 17 above, so the default rate must not be written over every filled cell of
    // column 4.
    plain.SetTextArray(199, 4, QStringLiteral("6"));
    EXPECT_EQ(switched(plain, QStringLiteral("普通发票"), QStringLiteral("增值税发票")).TextArray(199, 4), QStringLiteral("6"));
}

// The source order's hidden copy (13) is shown in 14 as well; a stored document, whose copy is empty,
// keeps the number 14 shows.
TEST(InvoiceKindSwitch, TheHeaderSourceOrderWarehouseAndStampsStay)
{
    for (const bool copyHeld : {true, false}) {
        SCOPED_TRACE(copyHeld);
        jxcsheet::JxcSheetModel from = layout(QStringLiteral("收据"));
        // Each field gets a text made from its own number, so one restored into the wrong place
        // shows up, for example as F9 where F8 is expected.
        for (int field : {2, 3, 4, 6, 8, 9, 10, 11, 13, 14, 17, 18})
            from.SetTextRect(field, QStringLiteral("F%1").arg(field));
        if (!copyHeld)
            from.SetTextRect(13, QString());
        from.writtenOff = true;
        const jxcsheet::JxcSheetModel to = switched(from, QStringLiteral("收据"), QStringLiteral("普通发票"));
        // Fields 13 and 14 are checked apart because their result depends on copyHeld. With the
        // copy held, 14 ends as F13 and its own F14 is gone; without it, 13 stays empty and is not
        // filled from 14.
        for (int field : {2, 3, 4, 6, 8, 9, 10, 11, 17, 18})
            EXPECT_EQ(to.TextRect(field), QStringLiteral("F%1").arg(field));
        EXPECT_EQ(to.TextRect(13), copyHeld ? QStringLiteral("F13") : QString());
        EXPECT_EQ(to.TextRect(14), copyHeld ? QStringLiteral("F13") : QStringLiteral("F14"));
        EXPECT_TRUE(to.writtenOff);
        // Only writtenOff was set on the old sheet, so this fails if the two stamps are mixed up
        // on the way.
        EXPECT_FALSE(to.terminated);
    }
}

// The two documents opened here are of different types, J11 and J01, yet both follow the one
// stored kind, so the choice is not kept for each type.
TEST_F(KindSwitchTest, TheNextNewDocumentStartsWithTheKindLastChosen)
{
    Kv_Jxc::StoreDefaultInvoiceKind(QStringLiteral("增值税发票"));
    EXPECT_EQ(openNew(QStringLiteral("J11"))->InvoiceKind(), QStringLiteral("增值税发票"));
    Kv_Jxc::StoreDefaultInvoiceKind(QStringLiteral("收据"));
    EXPECT_EQ(openNew(QStringLiteral("J01"))->InvoiceKind(), QStringLiteral("收据"));
    // The query returns every row stored under this key, so a second store that added a row
    // instead of replacing the value would give a list of two.
    EXPECT_EQ(column(QStringLiteral("SELECT [f2] FROM [kvjxc] WHERE [f1]='发票类型'")), QStringList{QStringLiteral("收据")});
    EXPECT_EQ(JxcInvoiceKind::DefaultRate(), QStringLiteral("17"));
}

} // namespace
