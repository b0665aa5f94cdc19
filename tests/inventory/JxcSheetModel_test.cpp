// The document sheet's model: the modes' heads and Enter chains, the grid of 199 lines, totals to
// the cent, inserting and deleting lines, and the geometry the widget paints from.
#include "inventory/sheet/JxcSheetModel.h"

#include <gtest/gtest.h>

namespace {

using namespace jxcsheet;

// The invoice variant of the purchase document: 11 columns, the last four amounts.
JxcSheetModel purchaseSheet()
{
    JxcSheetModel sheet;
    // The mode comes first because setting it creates the cell arrays anew, so anything written
    // before it would be lost.
    sheet.SetCredenceType(4);
    sheet.SetCols(11);
    // The widths add up to 790 pixels, more than the 590 between the grid box's left and right
    // edges, so geometry checks on this sheet also exercise clipping. An amount column of 90
    // pixels holds nine digit boxes.
    const int widths[] = {100, 60, 40, 60, 50, 60, 60, 90, 90, 90, 90};
    for (int c = 0; c < 11; ++c) {
        sheet.SetColWidth(c, widths[c]);
        sheet.SetIsNumber(c, c >= 7);
    }
    sheet.SetIsChr(0, true);
    sheet.ClearAllData();
    return sheet;
}

TEST(JxcSheetModes, EveryModeHasItsTitleFieldsAndAnEnterChainEndingInTheGrid)
{
    const struct {
        int mode;
        const char16_t* title;
        int fields;
    } cases[] = {
        {1, u"采 购 订 单", 6},      {2, u"采 购 订 单", 6},      {3, u"采  购  单", 7},
        {4, u"采  购  单", 7},       {5, u"采 购 入 库 单", 7},   {6, u"采 购 退 货 单", 7},
        {7, u"采 购 退 货 单", 7},   {8, u"退 货 出 库 单", 7},   {9, u"付  款  单", 9},
        {21, u"销 售 订 单", 6},     {22, u"销 售 订 单", 6},     {23, u"销  售  单", 7},
        {24, u"销  售  单", 7},      {25, u"销 售 出 库 单", 7},  {26, u"销 售 退 货 单", 7},
        {27, u"销 售 退 货 单", 7},  {28, u"退 货 入 库 单", 7},  {29, u"收  款  单", 9},
        {30, u"现 款 销 售 单", 9},  {31, u"现 款 销 售 单", 9},  {41, u"领  料  单", 9},
        {42, u"退  料  单", 8},      {43, u"产 品 入 库 单", 8},  {44, u"仓 库 调 拨 单", 6},
        {45, u"其 他 入 库 单", 8},  {46, u"其 他 出 库 单", 8},  {47, u"仓 库 调 价 单", 4},
        {48, u"仓 库 盘 盈 单", 8},  {49, u"仓 库 盘 亏 单", 8},
    };
    // The sizes are compared first, so a mode added to SheetModes without a row in this table
    // fails here instead of going untested.
    ASSERT_EQ(std::size(cases), size_t(SheetModes().size()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(ModeTitle(c.mode), QString::fromUtf16(c.title));
        const QList<int> fields = ModeFields(c.mode);
        EXPECT_EQ(fields.size(), c.fields);
        const QList<int> order = EnterOrder(c.mode);
        // This has to be an ASSERT, since first() and last() below must not be called on an empty
        // list.
        ASSERT_FALSE(order.isEmpty());
        EXPECT_EQ(order.first(), 11);
        EXPECT_EQ(order.last(), 10);
        for (int f : order)
            EXPECT_TRUE(fields.contains(f)) << f;
        // Walking the chain from the day reaches the grid after the handler, in chain order.
        QList<int> walked{11};
        // NextOnEnter takes the field being left and returns the next stop. The walk collects
        // stops while the kind is Field, so the list must equal EnterOrder exactly and the step
        // after field 10 must be Grid.
        EnterStep step = NextOnEnter(c.mode, 11);
        while (step.kind == EnterStep::Field) {
            walked.append(step.field);
            step = NextOnEnter(c.mode, step.field);
        }
        EXPECT_EQ(walked, order);
        EXPECT_EQ(step.kind, EnterStep::Grid);
    }
    // Neither 10 nor 0 is in the table above. An unknown mode yields an empty title and an empty
    // chain, not those of a neighbouring mode.
    EXPECT_TRUE(ModeTitle(10).isEmpty());
    EXPECT_TRUE(EnterOrder(0).isEmpty());
}

TEST(JxcSheetModes, PaymentSheetsWalkTheirOwnChainAndGoOnFromTheAmount)
{
    // Mode 9 has nine fields but its chain has seven stops: 4 and 6 are left out.
    EXPECT_EQ(EnterOrder(9), (QList<int>{11, 12, 2, 8, 18, 20, 10}));
    // Field 6 is not a stop of the chain, yet Enter in it still leads on to 8. Field 4, also
    // outside the chain, leads nowhere, so NextOnEnter is not just a lookup of the successor in
    // EnterOrder.
    EXPECT_EQ(NextOnEnter(9, 6), (EnterStep{EnterStep::Field, 8}));
    EXPECT_EQ(NextOnEnter(9, 4).kind, EnterStep::Nowhere);
    EXPECT_EQ(NextOnEnter(4, 14), (EnterStep{EnterStep::Field, 4}));
    EXPECT_EQ(NextOnEnter(47, 4).kind, EnterStep::Nowhere);
    // The simplified edition puts a warehouse field on the number row.
    EXPECT_FALSE(ModeFields(1).contains(18));
    EXPECT_TRUE(ModeFields(1, 1).contains(18));
}

TEST(JxcSheetModes, TheHeadLayoutSetsTheModesCaptionsAndKeepsTheNumber)
{
    JxcSheetModel sheet = purchaseSheet();
    EXPECT_EQ(sheet.LabChr(0), QStringLiteral("采  购  单"));
    EXPECT_EQ(sheet.LabChr(13), QStringLiteral("订   单:"));
    EXPECT_EQ(sheet.LabChr(17), QStringLiteral("入库仓:"));
    EXPECT_EQ(sheet.LabChr(9), QStringLiteral("经手人:"));
    EXPECT_EQ(sheet.LabChr(11), QStringLiteral("制单人:"));

    sheet.SetTextRect(2, QStringLiteral("CG0001"));
    sheet.SetTextRect(4, QStringLiteral("摘要"));
    // Laying out the head again clears the entered texts but spares position 2, the document
    // number. ClearAllData differs in that it empties the number too.
    sheet.LayOutHead();
    EXPECT_EQ(sheet.TextRect(2), QStringLiteral("CG0001"));
    EXPECT_TRUE(sheet.TextRect(4).isEmpty());

    // The stock sheets leave the item label to the host, and a new document keeps its caption.
    JxcSheetModel store;
    store.SetCredenceType(41);
    store.SetCols(6);
    store.SetTextRect(17, QStringLiteral("01"));
    store.SetTextRect(18, QStringLiteral("一车间"));
    // Setting the caption of label 17 also empties texts 17 and 18, because an item chosen under
    // the old caption would no longer match the new one. A host must therefore set the caption
    // before it fills in the item.
    store.SetLabChr(17, QStringLiteral("部门"));
    EXPECT_TRUE(store.TextRect(17).isEmpty());
    EXPECT_TRUE(store.TextRect(18).isEmpty());
    store.ClearAllData();
    EXPECT_EQ(store.ItemLabelText(17), QStringLiteral("部门:"));
    // The caption is stored without its colon, which ItemLabelText appends. An empty caption falls
    // back to the default label.
    store.SetLabChr(17, QString());
    EXPECT_EQ(store.ItemLabelText(17), QStringLiteral("核算项目:"));
    // A caption the mode does not set is not left over from another mode.
    sheet.SetLabChr(15, QStringLiteral("旧标签"));
    // Mode 4 sets no caption at 15, so a new document blanks it. Label 17 of mode 41 above behaves
    // the other way and survives the same call.
    sheet.ClearAllData();
    EXPECT_TRUE(sheet.LabChr(15).isEmpty());
    EXPECT_TRUE(ModeCaptions(47)[3].isEmpty());
    EXPECT_EQ(TotalsLabelColumn(47), 3);
    EXPECT_EQ(TotalsLabelColumn(27), 7);
}

TEST(JxcSheetGrid, TheDesignSizeGivesTheGridBox)
{
    // The expected boxes here are absolute pixels for this one widget size. The grid box is 309 -
    // 165 = 144 pixels high, which the caption row of 44 and five lines of 20 fill exactly.
    const SheetGeometry g = GeometryFor(QSize(633, 408));
    EXPECT_EQ(g.frame, (Box{20, 25, 618, 363}));
    EXPECT_EQ(g.L, 23);
    EXPECT_EQ(g.T, 165);
    EXPECT_EQ(g.R, 613);
    EXPECT_EQ(g.B, 309);
    // This is not the number of lines below the caption, which is five at the default heights.
    // Seven is how many whole 20-pixel rows go into the 144 pixels.
    EXPECT_EQ(g.visibleRows, 7);

    JxcSheetModel sheet = purchaseSheet();
    // Cells are placed by adding up the widths and heights before them: the caption cell spans 23
    // to 123 and 165 to 209, so cell 1, 1 starts at 123, 209.
    EXPECT_EQ(sheet.CellRect(g, 0, 0), (Box{23, 165, 123, 209}));
    EXPECT_EQ(sheet.CellRect(g, 1, 1), (Box{123, 209, 183, 229}));
    EXPECT_EQ(sheet.LineNumberRect(g, 2), (Box{-17, 229, 19, 249}));
    sheet.SetRowHeight(1, 0); // line 1 scrolled out
    EXPECT_EQ(sheet.CellRect(g, 2, 0).top, 209);
    // The columns would end at 23 + 790 = 813, so the right edge is held at R.
    EXPECT_EQ(sheet.GridRight(g), 613); // 790 pixels of columns end at R
}

TEST(JxcSheetGrid, TheHeadIsLaidOutPerModeOnTheDesignSize)
{
    const SheetGeometry g = GeometryFor(QSize(633, 408));
    const HeadLayout purchase = LayOutHeadBoxes(4, g);
    // The head rows are 23 pixels apart and 20 high, with tops at 94, 117 and 140.
    EXPECT_EQ(purchase.field[2], (Box{75, 94, 205, 114}));
    EXPECT_EQ(purchase.field[14], (Box{75, 117, 205, 137}));
    EXPECT_EQ(purchase.field[8], (Box{75, 140, 205, 160}));
    EXPECT_EQ(purchase.field[4], (Box{383, 117, 613, 137}));
    EXPECT_EQ(purchase.field[6], (Box{383, 140, 613, 160}));
    // A label's index is one less than that of the field it stands beside: 1, 13 and 7 belong to
    // fields 2, 14 and 8. Each ends at 73, two pixels before its field starts at 75.
    for (int i : {1, 13, 7}) {
        EXPECT_EQ(purchase.label[size_t(i)].left, 23) << i;
        EXPECT_EQ(purchase.label[size_t(i)].right, 73) << i;
    }
    for (int i : {3, 5}) {
        EXPECT_EQ(purchase.label[size_t(i)].left, 331) << i;
        EXPECT_EQ(purchase.label[size_t(i)].right, 381) << i;
    }
    EXPECT_EQ(purchase.drawnLabel[1], (Box{238, 73, 273, 93}));
    EXPECT_EQ(purchase.field[11], (Box{353, 73, 373, 93}));
    EXPECT_EQ(purchase.field[10], (Box{293, 335, 383, 355}));
    EXPECT_EQ(purchase.drawnLabel[4], (Box{498, 335, 588, 355}));
    // Every field the mode enters has a box, and no other position has one.
    for (int i = 2; i <= 20; ++i)
        EXPECT_EQ(!purchase.field[size_t(i)].isEmpty(), ModeFields(4).contains(i)) << i;

    const HeadLayout payment = LayOutHeadBoxes(9, g);
    EXPECT_EQ(payment.field[12], (Box{95, 94, 225, 114}));
    EXPECT_EQ(payment.field[2], (Box{383, 94, 613, 114}));
    EXPECT_EQ(payment.field[4], (Box{95, 117, 225, 137}));
    EXPECT_EQ(payment.field[6], (Box{383, 117, 613, 137}));
    // The third row of a payment sheet holds three fields instead of two, so 8 is narrower than
    // the fields above it and 18 and 20 share the rest up to R.
    EXPECT_EQ(payment.field[8], (Box{95, 140, 195, 160}));
    EXPECT_EQ(payment.field[18], (Box{287, 140, 402, 160}));
    EXPECT_EQ(payment.field[20], (Box{494, 140, 613, 160}));

    // The price adjustment's date line lies 27 pixels lower.
    EXPECT_EQ(LayOutHeadBoxes(47, g).field[11].top, purchase.field[11].top + 27);
    for (int mode : SheetModes()) {
        const HeadLayout h = LayOutHeadBoxes(mode, g);
        for (int i : ModeFields(mode))
            EXPECT_FALSE(h.field[size_t(i)].isEmpty()) << mode << " " << i;
    }
    EXPECT_FALSE(LayOutHeadBoxes(1, g, 1).field[18].isEmpty());
}

TEST(JxcSheetGrid, SettingTheModeCreatesTheArraysAnewAndTheHiddenColumnKeepsTheCode)
{
    JxcSheetModel sheet = purchaseSheet();
    EXPECT_EQ(sheet.Rows(), 200);
    EXPECT_EQ(sheet.FixRows(), 1);
    EXPECT_EQ(sheet.FixCols(), 1);
    // With 11 columns numbered 0 to 10, index 11 is one extra column that is stored but not among
    // the visible ones. It carries the line's code.
    sheet.SetTextArray(1, 11, QStringLiteral("A001"));
    sheet.SetTextArray(1, 0, QStringLiteral("螺丝"));
    EXPECT_EQ(sheet.TextArray(1, 11), QStringLiteral("A001"));
    EXPECT_TRUE(sheet.TextArray(1, 12).isEmpty()); // past the hidden column: ignored
    sheet.SetTextArray(1, 12, QStringLiteral("x"));
    // Writes beyond the last row or past the hidden column are dropped without an error, so a
    // caller gets no sign that the text was not stored.
    sheet.SetTextArray(200, 0, QStringLiteral("x"));

    sheet.SetCredenceType(4);
    for (int c = 0; c <= 11; ++c)
        EXPECT_TRUE(sheet.TextArray(1, c).isEmpty()) << c;
    EXPECT_EQ(sheet.RowHeight(0), 44);
    EXPECT_EQ(sheet.RowHeight(199), 20);
}

TEST(JxcSheetGrid, TotalsAddTheAmountColumnsToTheCent)
{
    JxcSheetModel sheet = purchaseSheet();
    // An amount column with no entries has a total of zero, which is different from having no
    // total at all, as the quantity column below does.
    EXPECT_EQ(sheet.ColumnTotal(7), vb::Cents());
    EXPECT_TRUE(FaceOfAmount(QStringLiteral("0")).digits.isEmpty()); // an empty total draws nothing

    sheet.SaveTxt(1, 7, QStringLiteral("12345"));
    sheet.SaveTxt(2, 7, QStringLiteral("-2500"));
    sheet.SaveTxt(3, 7, QStringLiteral("1"));
    sheet.SaveTxt(199, 7, QStringLiteral("100000000000")); // a billion yuan on the last line
    sheet.SaveTxt(0, 7, QStringLiteral("999"));            // the caption row is not a line
    // In cents: 12345 - 2500 + 1 + 100000000000 = 100000009846. The sum exceeds 32 bits, and the
    // last digits would show any loss of precision. The 999 in row 0 is left out.
    EXPECT_EQ(sheet.ColumnTotal(7), vb::Cents::fromCents(100000009846));

    sheet.SaveTxt(1, 8, QStringLiteral("-1250"));
    const std::optional<vb::Cents> total = sheet.ColumnTotal(8);
    ASSERT_TRUE(total);
    // Totals go through the same FaceOfAmount as cells: the sign becomes a flag and only the
    // digits, here 1250, go into the boxes.
    const AmountFace face = FaceOfAmount(QString::number(total->cents()));
    EXPECT_TRUE(face.negative);
    EXPECT_EQ(face.digits, QStringLiteral("1250"));

    EXPECT_FALSE(sheet.ColumnTotal(3)); // a quantity column has no total
    // Being marked as an amount is not enough: the column index must also be at least 3.
    sheet.SetIsNumber(2, true);
    EXPECT_FALSE(sheet.ColumnTotal(2)); // nor does an amount column before column 3
}

TEST(JxcSheetGrid, AmountCellsShowTheirDigitsInTheBoxes)
{
    const AmountFace negative = FaceOfAmount(QStringLiteral("-2500"));
    EXPECT_TRUE(negative.negative);
    EXPECT_EQ(negative.digits, QStringLiteral("2500"));
    // The second argument pads the digits to at least three places, so that the yuan, jiao and fen
    // boxes are all filled. Without it an empty amount stays blank.
    EXPECT_EQ(FaceOfAmount(QString(), true).digits, QStringLiteral("000"));
    EXPECT_TRUE(FaceOfAmount(QString()).digits.isEmpty());
    EXPECT_EQ(FaceOfAmount(QStringLiteral("5"), true).digits, QStringLiteral("005"));
    // Cell text is a count of cents, not yuan, so 12.5 means twelve and a half cents and rounds up
    // to 13. Text that is no number counts as zero.
    EXPECT_EQ(CentsOfCell(QStringLiteral("12.5")), vb::Cents::fromCents(13));
    EXPECT_EQ(CentsOfCell(QStringLiteral("abc")), vb::Cents());

    EXPECT_EQ(DigitBoxCount(90), 9);
    // A box takes ten pixels, and the count is rounded rather than cut: 95 gives 10. A width of
    // 185 gives 18, not 19, which is also the number of places that have a label.
    EXPECT_EQ(DigitBoxCount(95), 10);
    EXPECT_EQ(DigitBoxCount(185), 18);
    EXPECT_EQ(DigitBoxCount(0), 0);
    QString labels;
    // Places are counted upward from the cent, so index 0 is the smallest unit and a higher index
    // is a larger one.
    for (int j = 0; j < 9; ++j)
        labels += DigitLabel(j);
    EXPECT_EQ(labels, QStringLiteral("分角元十百千万十百"));
    EXPECT_EQ(DigitLabel(17), QChar(u'千'));
    EXPECT_TRUE(DigitLabel(18).isNull());
}

TEST(JxcSheetGrid, LineNumbersStandAroundTheCurrentLine)
{
    EXPECT_TRUE(JxcSheetModel::LineNumbersAround(0).isEmpty());
    EXPECT_EQ(JxcSheetModel::LineNumbersAround(3).first(), 1);
    EXPECT_EQ(JxcSheetModel::LineNumbersAround(3).last(), 10);
    EXPECT_EQ(JxcSheetModel::LineNumbersAround(100).first(), 93);
    EXPECT_EQ(JxcSheetModel::LineNumbersAround(100).last(), 107);
    // Near the end the list runs on to the last line, 199, although 190 + 7 is only 197.
    EXPECT_EQ(JxcSheetModel::LineNumbersAround(190).last(), 199);
}

// Every line filled, each with its number in column 0 and its code in the hidden column.
void fillAllLines(JxcSheetModel& sheet)
{
    for (int r = 1; r <= 199; ++r) {
        sheet.SetTextArray(r, 0, QString::number(r));
        sheet.SetTextArray(r, 11, QStringLiteral("C%1").arg(r));
    }
}

TEST(JxcSheetLines, InsertingIntoAFullSheetIsRefusedAndMovesNothing)
{
    JxcSheetModel sheet = purchaseSheet();
    fillAllLines(sheet);
    sheet.Row = 5;
    EXPECT_FALSE(sheet.AddRow());
    EXPECT_EQ(kSheetFullMessage, QStringLiteral("单据已满199行，不能再插入！"));
    EXPECT_EQ(sheet.TextArray(5, 0), QStringLiteral("5"));
    EXPECT_EQ(sheet.TextArray(199, 0), QStringLiteral("199"));
    EXPECT_EQ(sheet.TextArray(199, 11), QStringLiteral("C199"));
    EXPECT_TRUE(sheet.CanExit); // nothing was changed
}

TEST(JxcSheetLines, InsertAndDeleteMoveWholeLinesWithTheirCodes)
{
    JxcSheetModel sheet = purchaseSheet();
    for (int r = 1; r <= 4; ++r) {
        sheet.SetTextArray(r, 0, QString::number(r));
        sheet.SetTextArray(r, 11, QStringLiteral("C%1").arg(r));
    }
    sheet.Row = 2;
    // Both flags are set to false beforehand so that the checks below prove AddRow resets them to
    // true for the fresh line.
    sheet.SetOldAns(2, false);
    sheet.IsRight = false;
    ASSERT_TRUE(sheet.AddRow());
    EXPECT_TRUE(sheet.LineIsEmpty(2));
    EXPECT_EQ(sheet.TextArray(3, 0), QStringLiteral("2"));
    EXPECT_EQ(sheet.TextArray(5, 11), QStringLiteral("C4"));
    EXPECT_TRUE(sheet.OldAns(2));
    EXPECT_TRUE(sheet.IsRight);
    EXPECT_FALSE(sheet.CanExit);
    EXPECT_TRUE(sheet.CanAdd_Pz);

    // Row is still 2, so this deletes the empty line just inserted and brings the others back to
    // where they were.
    sheet.DeleRow();
    EXPECT_EQ(sheet.TextArray(2, 0), QStringLiteral("2"));
    EXPECT_EQ(sheet.TextArray(4, 11), QStringLiteral("C4"));
    EXPECT_TRUE(sheet.LineIsEmpty(5));

    fillAllLines(sheet);
    sheet.Row = 10;
    sheet.DeleRow();
    EXPECT_TRUE(sheet.LineIsEmpty(199));
    EXPECT_EQ(sheet.TextArray(198, 0), QStringLiteral("199"));
    EXPECT_EQ(sheet.TextArray(198, 11), QStringLiteral("C199"));
    EXPECT_EQ(sheet.TextArray(10, 0), QStringLiteral("11"));
}

TEST(JxcSheetLines, ANewDocumentResetsTheStateAndEmptiesHeadAndLines)
{
    JxcSheetModel sheet = purchaseSheet();
    sheet.Row = 7;
    sheet.Col = 3;
    sheet.CanExit = false;
    sheet.CanAdd_Pz = true;
    sheet.IsRightOk = false;
    sheet.inText = true;
    sheet.txtIndex = 4;
    sheet.terminated = true;
    // The 40 stands for a changed width. ClearAllData must bring back the 90 given when the sheet
    // was set up, not keep the latest width.
    sheet.SetColWidth(8, 40);
    sheet.SetRowHeight(1, 0);
    sheet.SetTextRect(2, QStringLiteral("CG0001"));
    sheet.SetTextRect(14, QStringLiteral("DD0001"));
    sheet.SetTextArray(3, 7, QStringLiteral("100"));
    sheet.SetTextArray(0, 7, QStringLiteral("金额"));

    sheet.ClearAllData();
    EXPECT_EQ(sheet.Row, 1);
    EXPECT_EQ(sheet.Col, 0);
    EXPECT_TRUE(sheet.CanExit);
    EXPECT_FALSE(sheet.CanAdd_Pz);
    EXPECT_TRUE(sheet.IsRightOk);
    EXPECT_FALSE(sheet.inText);
    EXPECT_EQ(sheet.txtIndex, 0);
    EXPECT_FALSE(sheet.terminated);
    EXPECT_EQ(sheet.ColWidth(8), 90);
    EXPECT_EQ(sheet.RowHeight(1), 20);
    EXPECT_TRUE(sheet.TextRect(2).isEmpty());
    EXPECT_TRUE(sheet.TextRect(14).isEmpty());
    EXPECT_TRUE(sheet.TextArray(3, 7).isEmpty());
    EXPECT_EQ(sheet.TextArray(0, 7), QStringLiteral("金额")); // the captions stay
}

} // namespace

namespace {

// Five columns, the last passing the grid box's right edge by ten pixels.
jxcsheet::JxcSheetModel narrowSheet()
{
    // The widths total 600, so the last column would end at 23 + 600 = 623 against a right edge of
    // 613. Hiding a single column of 100 is enough to bring it in.
    jxcsheet::JxcSheetModel sheet;
    sheet.SetCredenceType(41);
    sheet.SetCols(5);
    const int widths[] = {100, 100, 100, 100, 200};
    for (int c = 0; c < 5; ++c)
        sheet.SetColWidth(c, widths[c]);
    sheet.ClearAllData();
    return sheet;
}

TEST(JxcSheetMoves, EnterWalksTheColumnsAndScrollsAtTheEdges)
{
    using namespace jxcsheet;
    const SheetGeometry g = GeometryFor(QSize(633, 408));
    JxcSheetModel sheet = narrowSheet();
    sheet.Row = 5;
    sheet.Col = 3;
    // The result tells whether the view scrolled, so the caller can tell a full repaint from a
    // mere cursor move.
    EXPECT_TRUE(sheet.NextCell(g)); // the last column does not fit: the first scrollable one goes
    EXPECT_EQ(sheet.Col, 4);
    EXPECT_EQ(sheet.ColWidth(0), 100); // the fixed column stays
    EXPECT_EQ(sheet.ColWidth(1), 0);
    EXPECT_TRUE(sheet.NextCell(g));
    EXPECT_EQ(sheet.Row, 6);
    EXPECT_EQ(sheet.Col, 0);
    EXPECT_EQ(sheet.ColWidth(1), 100);
    EXPECT_EQ(sheet.RowHeight(1), 0); // line 1 scrolled out for line 6
    EXPECT_EQ(sheet.CellRect(g, 6, 0).bottom, g.B);

    sheet.Row = 199;
    sheet.Col = 4;
    sheet.RestoreColumns();
    sheet.NextCell(g); // scrolls the last column into view
    EXPECT_FALSE(sheet.NextCell(g));
    EXPECT_EQ(sheet.Row, 199);
    EXPECT_EQ(sheet.Col, 4);

    // False here does not mean refused: the cursor does move to column 3, which was already
    // visible, so nothing had to scroll.
    EXPECT_FALSE(sheet.MoveLeft());
    EXPECT_EQ(sheet.Col, 3);
    sheet.Col = 2;
    EXPECT_TRUE(sheet.MoveLeft()); // into the column scrolled out, which comes back
    EXPECT_EQ(sheet.Col, 1);
    EXPECT_EQ(sheet.ColWidth(1), 100);
    sheet.Col = 0;
    EXPECT_FALSE(sheet.MoveLeft());
    EXPECT_EQ(sheet.Col, 0);
}

TEST(JxcSheetMoves, UpDownAndPagesStopAtTheEnds)
{
    using namespace jxcsheet;
    const SheetGeometry g = GeometryFor(QSize(633, 408));
    JxcSheetModel sheet = narrowSheet();
    sheet.Row = 197;
    EXPECT_FALSE(sheet.MoveDown(g));
    EXPECT_EQ(sheet.Row, 197);
    sheet.Row = 190;
    EXPECT_FALSE(sheet.PageDown(g));
    EXPECT_EQ(sheet.Row, 190);
    sheet.Row = 1;
    EXPECT_FALSE(sheet.MoveUp(g));

    EXPECT_TRUE(sheet.PageDown(g));
    EXPECT_EQ(sheet.Row, 6);
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(sheet.RowHeight(r), 0) << r;
    EXPECT_FALSE(sheet.MoveDown(g)); // line 7 still fits
    EXPECT_EQ(sheet.Row, 7);
    sheet.Row = 10;
    EXPECT_TRUE(sheet.MoveDown(g)); // line 11 does not: line 6 goes
    EXPECT_EQ(sheet.RowHeight(6), 0);
    sheet.Row = 7;
    EXPECT_TRUE(sheet.MoveUp(g)); // on the first visible line: line 6 comes back
    EXPECT_EQ(sheet.Row, 6);
    EXPECT_EQ(sheet.RowHeight(6), 20);
    // The same step of five backwards, 6 - 5 = 1, gives the hidden lines their height back.
    EXPECT_TRUE(sheet.PageUp(g));
    EXPECT_EQ(sheet.Row, 1);
    EXPECT_EQ(sheet.RowHeight(1), 20);
}

TEST(JxcSheetMoves, ADraggedColumnTakesWholeTens)
{
    // Widths are cut down to a multiple of ten, one digit box, and never go below 10. A drag past
    // the column's left edge gives a negative width and ends at that minimum, so dragging cannot
    // produce the width 0 that marks a scrolled-out column.
    EXPECT_EQ(jxcsheet::JxcSheetModel::DraggedColumnWidth(47), 40);
    EXPECT_EQ(jxcsheet::JxcSheetModel::DraggedColumnWidth(5), 10);
    EXPECT_EQ(jxcsheet::JxcSheetModel::DraggedColumnWidth(-30), 10);
}

} // namespace
