// The purchase and sales order forms on a real book: the save and its messages, loading a stored
// order, the check of the value being left and the whole-order check.
#include "inventory/documents/JxcOrderForm.h"

#include "JxcOrderFormBook.h"
#include "platform/dialogs/Dialogs.h"

#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

namespace {

using inventorytest::OrderFormTest;

// Drives the order forms on a real database and compares the tables, the sheet and the messages
// with what is expected. A test puts values into the sheet model, or into the open editor where
// the form has to react to typing, then calls the form or emits the sheet's key signals. Expected
// message boxes and modal windows are registered before the step that raises them, because that
// step does not return until they are answered. Settings a new form takes up, such as the invoice
// kind, are likewise written before it is opened.
class OrderFormSaveTest : public OrderFormTest {};
class OrderFormLoadTest : public OrderFormTest {};
// DataIsRight examines the value where the editor stands, so these helpers leave the editor open
// on the value under test.
class OrderFormCheckTest : public OrderFormTest {
protected:
    // The editor put on a cell (or header field when col < 0) holding the text, as typed.
    static void editCell(JxcOrderForm& form, int row, int col, const QString& text)
    {
        // The previous editor is left before the new one is placed, so the text belongs to the
        // cell named here.
        form.Picture1()->LoseSetfocus();
        form.Picture1()->LocateCell(row, col);
        form.Picture1()->SetText(text);
    }
    static void editField(JxcOrderForm& form, int index, const QString& text)
    {
        form.Picture1()->LoseSetfocus();
        form.Picture1()->InTxtRect(index);
        form.Picture1()->SetText(text);
    }
};

TEST_F(OrderFormSaveTest, ASavedNewOrderLeavesAnEmptySheetWithTheNextIdAndNumber)
{
    auto form = openNew(QStringLiteral("J01"), QStringLiteral("1"));
    // The number is read before the save, because afterwards the same field shows the number of
    // the next order.
    const QString number = field(*form, 2);
    typeOrder(*form, QStringLiteral("S1"));
    form->WhenClickSaveDate();

    // The date joins the period 2024-3 set for the book with the typed day 5, and 普通发票 is stored
    // as 2.
    EXPECT_EQ(text(QStringLiteral("SELECT [dh] & '/' & [gys] & '/' & [fsrq] & '/' & [zhj] & '/' & [fplx] FROM [jxcgczb] WHERE [djlx]='J01' AND [id]=1")),
              number + QStringLiteral("/S1/2024-3-5/23400.00/2"));
    // The sheet's cents come back as amounts with decimals: 20000 is stored as 200.00 and 3400 as
    // 34.00.
    EXPECT_EQ(text(QStringLiteral("SELECT [hwdm] & '/' & [sl] & '/' & [je] & '/' & [zzse] FROM [jxcgcfb] WHERE [djlx]='J01'")),
              QStringLiteral("G1/2/200.00/34.00"));
    // The window stays open and turns into the next new order, so id 1 has become 2.
    EXPECT_EQ(form->DocumentId(), QStringLiteral("2"));
    EXPECT_TRUE(form->IsNewDocument());
    EXPECT_TRUE(field(*form, 2).startsWith(QStringLiteral("CD")));
    EXPECT_NE(field(*form, 2), number);
    EXPECT_TRUE(field(*form, 3).isEmpty());
    EXPECT_TRUE(cell(*form, 1, 11).isEmpty());
    // typeOrder set this to false, so true here comes from the completed save.
    EXPECT_TRUE(form->Picture1()->model().CanExit);
    // The editor waits on field 11, the day, ready for the next order.
    EXPECT_EQ(form->Picture1()->model().txtIndex, 11);
}

TEST_F(OrderFormSaveTest, ASavedStoredOrderKeepsItsIdAndFlowNumber)
{
    // The stored order has id 5 and flow number 7, values that differ from each other so a mix-up
    // in the save would show.
    storedOrder(QStringLiteral("J01"), QStringLiteral("CD1"), 5);
    auto form = openStored(QStringLiteral("J01"), QStringLiteral("5"));
    EXPECT_EQ(form->Lszd3(), QStringLiteral("7"));
    form->Picture1()->LoseSetfocus();
    // Changing the summary alone leaves the id, the number and the flow number to be carried
    // through the save by the form.
    form->Picture1()->model().SetTextRect(6, QStringLiteral("改过"));
    form->Picture1()->model().CanExit = false;
    form->WhenClickSaveDate();
    EXPECT_EQ(text(QStringLiteral("SELECT [zy] & '/' & [id] & '/' & [LSZD3] FROM [jxcgczb] WHERE [djlx]='J01'")),
              QStringLiteral("改过/5/7"));
    EXPECT_EQ(form->DocumentId(), QStringLiteral("5"));
    EXPECT_EQ(field(*form, 2), QStringLiteral("CD1"));
    EXPECT_FALSE(form->IsNewDocument());
}

// Two windows show one stored order; the first to save wins, the other is told to open it again and
// stores nothing; the winner, whose window now holds what it stored, saves again.
TEST_F(OrderFormSaveTest, AnOrderChangedInAnotherWindowSinceItWasShownIsNotWrittenOver)
{
    storedOrder(QStringLiteral("J01"), QStringLiteral("CD1"), 5);
    auto a = openStored(QStringLiteral("J01"), QStringLiteral("5"));
    auto b = openStored(QStringLiteral("J01"), QStringLiteral("5"));
    // Summary and quantity change together, so a partly stored order would show in either the
    // header or the line. CanExit is cleared by hand to mark the change.
    const auto change = [](JxcOrderForm& form, const QString& summary, const QString& quantity) {
        form.Picture1()->LoseSetfocus();
        form.Picture1()->model().SetTextRect(6, summary);
        form.Picture1()->model().SetTextArray(1, 3, quantity);
        form.Picture1()->model().CanExit = false;
    };
    const QString stored = QStringLiteral("SELECT [zy] & '/' & [zhj] FROM [jxcgczb] WHERE [djlx]='J01' AND [id]=5");

    change(*a, QStringLiteral("甲改"), QStringLiteral("3"));
    a->WhenClickSaveDate();
    // The rest of the test depends on this first save, hence ASSERT and not EXPECT.
    ASSERT_TRUE(a->Picture1()->model().CanExit);
    // The header as the first window left it is the yardstick for the refused save below.
    const QString afterA = text(stored);
    ASSERT_TRUE(afterA.startsWith(QStringLiteral("甲改/")));

    change(*b, QStringLiteral("乙改"), QStringLiteral("2"));
    env.dialogs().expectMsgBox(QStringLiteral("^此单据已被其他用户修改，请重新打开后再修改！$"), dialogs::vbOK);
    b->WhenClickSaveDate();
    // The second window still counts its changes as unsaved.
    EXPECT_FALSE(b->Picture1()->model().CanExit);
    EXPECT_EQ(text(stored), afterA);
    // The first window stored 3 and the second holds 2, so a 3 here shows that the line was not
    // replaced either.
    EXPECT_EQ(text(QStringLiteral("SELECT [sl] FROM [jxcgcfb] WHERE [djlx]='J01'")), QStringLiteral("3"));

    // The first window saves again without being opened anew. It would be refused if it still
    // compared the table with the order as first loaded.
    change(*a, QStringLiteral("甲再改"), QStringLiteral("3"));
    a->WhenClickSaveDate();
    EXPECT_TRUE(a->Picture1()->model().CanExit);
    EXPECT_TRUE(text(stored).startsWith(QStringLiteral("甲再改/")));

    // Opened again, the other window shows the order as stored and saves it.
    auto reopened = openStored(QStringLiteral("J01"), QStringLiteral("5"));
    change(*reopened, QStringLiteral("乙改"), QStringLiteral("3"));
    reopened->WhenClickSaveDate();
    EXPECT_TRUE(text(stored).startsWith(QStringLiteral("乙改/")));
}

TEST_F(OrderFormSaveTest, TheStoresRefusalsShowTheirMessagesAndKeepTheOrder)
{
    // Each case has one code missing from the book, S9, C9, E9 or G9, while its other codes exist,
    // so the message can come from that code alone.
    const struct {
        const char* type;
        const char* party;
        const char* staff;
        const char* goods;
        const char* message;
    } cases[] = {
        {"J01", "S9", "E1", "G1", "供应商代码已被其他用户修改，请重新输入！"},
        {"J11", "C9", "E1", "G1", "客户代码已被其他用户修改，请重新输入！"},
        {"J01", "S1", "E9", "G1", "经手人代码已被其他用户修改，请重新输入！"},
        {"J01", "S1", "E1", "G9", "第1条记录的货物代码'货物G1'已被其他用户修改，请重新输入！"},
    };
    for (const auto& c : cases) {
        auto form = openNew(QString::fromLatin1(c.type));
        typeOrder(*form, QString::fromLatin1(c.party));
        form->Picture1()->model().SetTextRect(9, QString::fromLatin1(c.staff));
        // Just the hidden code changes; the visible name stays 货物G1, which is why the message
        // quotes that name and not G9.
        form->Picture1()->model().SetTextArray(1, 11, QString::fromLatin1(c.goods));
        // The text is a pattern anchored at both ends, so a longer message would not match.
        env.dialogs().expectMsgBox(QStringLiteral("^") + QString::fromUtf8(c.message) + u'$', dialogs::vbOK);
        form->WhenClickSaveDate();
        EXPECT_EQ(env.dialogs().recorded().last().icon, dialogs::vbCritical) << c.message;
        // A refused save must leave the typed order on the sheet, still marked as unsaved, so the
        // user can correct it.
        EXPECT_EQ(field(*form, 3), QString::fromLatin1(c.party));
        EXPECT_FALSE(form->Picture1()->model().CanExit);
    }
    // No refused case may leave a header behind, for either order type.
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx] IN ('J01','J11')")), QStringLiteral("0"));

    // The stored order has id 1 and the new one id 2, so the clash below lies in the number CD1
    // and not in the id.
    storedOrder(QStringLiteral("J01"), QStringLiteral("CD1"), 1);
    auto form = openNew(QStringLiteral("J01"), QStringLiteral("2"));
    typeOrder(*form, QStringLiteral("S1"));
    form->Picture1()->model().SetTextRect(2, QStringLiteral("CD1"));
    env.dialogs().expectMsgBox(QStringLiteral("^此单号已存在，请重新输入！$"), dialogs::vbOK);
    form->WhenClickSaveDate();
}

TEST_F(OrderFormLoadTest, TheStoredKindChoosesTheLayout)
{
    // cols is also the index of the hidden goods code: a receipt keeps it in column 8, the two
    // invoice layouts in column 11.
    const struct {
        int fplx;
        const char* kind;
        int cols;
    } cases[] = {{1, "收据", 8}, {2, "普通发票", 11}, {3, "增值税发票", 11}, {0, "普通发票", 11}};
    qint64 id = 0;
    for (const auto& c : cases) {
        ++id;
        // The extra entry replaces the helper's fplx of 2, and the id in the number gives every
        // case its own order.
        storedOrder(QStringLiteral("J11"), QStringLiteral("XD%1").arg(id), id, {{QStringLiteral("fplx"), c.fplx}});
        auto form = openStored(QStringLiteral("J11"), QString::number(id));
        EXPECT_EQ(form->InvoiceKind(), QString::fromUtf8(c.kind)) << c.fplx << " (0 keeps the default kind)";
        EXPECT_EQ(form->Picture1()->model().Cols(), c.cols);
        EXPECT_EQ(cell(*form, 1, c.cols), QStringLiteral("G1")) << "the goods code in the hidden column";
        EXPECT_EQ(cell(*form, 1, 0), QStringLiteral("货物G1"));
        // For a sales order the sheet type is 21 in the receipt layout and 22 in the invoice
        // layout.
        EXPECT_EQ(form->Picture1()->model().CredenceType(), c.cols == 8 ? 21 : 22);
        // The stored order holds just the code C1; the name is looked up on loading.
        EXPECT_EQ(field(*form, 4), QStringLiteral("乙店"));
    }
}

// Each number column shows the book's decimals or more, as many as its longest stored value has.
TEST_F(OrderFormLoadTest, TheLongestStoredValueSetsTheDecimalsAndAmountsBecomeCents)
{
    document(QStringLiteral("J01"), QStringLiteral("CD1"), 1,
             {{QStringLiteral("fsrq"), QStringLiteral("2024-3-9")}, {QStringLiteral("fplx"), 2}, {QStringLiteral("gys"), QStringLiteral("S1")},
              {QStringLiteral("jsra"), QStringLiteral("E1")}, {QStringLiteral("ddzz"), true}});
    // The lines are stored in the order 2, 1, 3, yet the sheet must show them by line number.
    line(QStringLiteral("J01"), QStringLiteral("CD1"), 2,
         {{QStringLiteral("hwdm"), QStringLiteral("G2")}, {QStringLiteral("sl"), QStringLiteral("2.7")}, {QStringLiteral("dj"), QStringLiteral("3.14")},
          {QStringLiteral("je"), QStringLiteral("0.00")}});
    line(QStringLiteral("J01"), QStringLiteral("CD1"), 1,
         {{QStringLiteral("hwdm"), QStringLiteral("G1")}, {QStringLiteral("sl"), QStringLiteral("10")}, {QStringLiteral("dj"), QStringLiteral("2.5")},
          {QStringLiteral("je"), QStringLiteral("1234.56")}});
    // GONE has no goods row, so no name can be found for it.
    line(QStringLiteral("J01"), QStringLiteral("CD1"), 3, {{QStringLiteral("hwdm"), QStringLiteral("GONE")}});
    auto form = openStored(QStringLiteral("J01"), QStringLiteral("1"));
    const jxcsheet::JxcSheetModel& m = form->Picture1()->model();
    EXPECT_EQ(m.XsWs(3), 1);
    // For prices 3.14 needs two decimals, so 2.5 is padded to 2.50.
    EXPECT_EQ(m.XsWs(5), 2);
    EXPECT_EQ(cell(*form, 1, 3), QStringLiteral("10.0"));
    EXPECT_EQ(cell(*form, 1, 5), QStringLiteral("2.50"));
    // Amounts lose their point: 1234.56 becomes 123456, and 0.00 becomes 000 further down, not an
    // empty cell.
    EXPECT_EQ(cell(*form, 1, 7), QStringLiteral("123456"));
    EXPECT_EQ(cell(*form, 2, 3), QStringLiteral("2.7"));
    EXPECT_EQ(cell(*form, 2, 5), QStringLiteral("3.14"));
    EXPECT_EQ(cell(*form, 2, 7), QStringLiteral("000"));
    EXPECT_EQ(cell(*form, 3, 0), QStringLiteral("GONE")) << "a deleted goods shows its code";
    // The flag comes from ddzz, stored as true in the header above.
    EXPECT_TRUE(m.terminated);
    // Labels 1 and 2 hold the year and the month; the day stands apart in field 11.
    EXPECT_EQ(m.Label(1) + u'/' + m.Label(2) + u'/' + m.TextRect(11), QStringLiteral("2024/3/9"));
    EXPECT_EQ(field(*form, 10), QStringLiteral("王五"));
    EXPECT_TRUE(field(*form, 4).isEmpty() == false);
}

TEST_F(OrderFormLoadTest, AnIdNoLongerStoredLoadsNothingAndSaysSo)
{
    // Loading happens while the form is being opened, so the message must be expected before
    // openStored is called.
    env.dialogs().expectMsgBox(QStringLiteral("^此单据已被其他用户删除，您不能修改！$"), dialogs::vbOK);
    auto form = openStored(QStringLiteral("J01"), QStringLiteral("9"));
    // The window still opens, but with neither a number nor a line.
    EXPECT_TRUE(field(*form, 2).isEmpty());
    EXPECT_TRUE(cell(*form, 1, 0).isEmpty());
}

TEST_F(OrderFormCheckTest, AGoodsCodeProposesPriceVatAndTotals)
{
    auto form = openNew();
    form->Picture1()->LoseSetfocus();
    jxcsheet::JxcSheetModel& m = form->Picture1()->model();
    // Quantity and rate are there before the code, so the check can work out amounts as soon as it
    // knows the price.
    m.SetTextArray(1, 3, QStringLiteral("2"));
    m.SetTextArray(1, 4, QStringLiteral("17"));
    editCell(*form, 1, 0, QStringLiteral("G1"));
    EXPECT_TRUE(form->DataIsRight());
    QStringList line;
    for (int c = 0; c <= 10; ++c)
        line << cell(*form, 1, c);
    // G1 costs 100, so the price with tax is 100 × 1.17 = 117.00, the amount 2 × 100 = 20000
    // cents, VAT 3400 and the total 23400. The expense stays empty.
    EXPECT_EQ(line.join(u'|'), QStringLiteral("货物G1|规格G1|个|2|17|100.00|117.00|20000|3400||23400"));

    // A new form takes its kind from this setting, so the change must come before openNew.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [kvjxc] SET [f2]='收据' WHERE [f1]='发票类型'"));
    auto receipt = openNew();
    // The column numbers below hold for the receipt layout alone, so a wrong kind ends the test
    // here.
    ASSERT_EQ(receipt->InvoiceKind(), QStringLiteral("收据"));
    receipt->Picture1()->LoseSetfocus();
    receipt->Picture1()->model().SetTextArray(1, 3, QStringLiteral("3"));
    editCell(*receipt, 1, 0, QStringLiteral("G2"));
    EXPECT_TRUE(receipt->DataIsRight());
    // A receipt has the price in column 4, the amount in 5 and the total in 7: 3 × 2.50 gives 750
    // cents, and with no expense the total is the same.
    EXPECT_EQ(cell(*receipt, 1, 4) + u'|' + cell(*receipt, 1, 5) + u'|' + cell(*receipt, 1, 7), QStringLiteral("2.50|750|750"));
}

TEST_F(OrderFormCheckTest, OnlyAVatInvoiceLineTakesTheDefaultRate)
{
    // The setting is replaced on each pass, because the second kind must not stand beside the
    // first.
    for (const char* kind : {"增值税发票", "普通发票"}) {
        mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [kvjxc] WHERE [f1]='发票类型'"));
        testsupport::InsertRow(QStringLiteral("kvjxc"), {{QStringLiteral("f1"), QStringLiteral("发票类型")}, {QStringLiteral("f2"), QString::fromUtf8(kind)}});
        auto form = openNew();
        editCell(*form, 1, 0, QStringLiteral("G1"));
        form->Picture1()->model().CanExit = false;
        EXPECT_TRUE(form->DataIsRight());
        // The 17 comes from the book's [sl] value; for 普通发票 the rate stays empty although the same
        // goods are entered.
        EXPECT_EQ(cell(*form, 1, 4), QString::fromUtf8(kind) == QStringLiteral("增值税发票") ? QStringLiteral("17") : QString()) << kind;
    }
}

TEST_F(OrderFormCheckTest, AnAmountOtherThanQuantityTimesPriceIsConfirmedOncePerTyping)
{
    auto form = openNew();
    form->Picture1()->LoseSetfocus();
    jxcsheet::JxcSheetModel& m = form->Picture1()->model();
    m.SetTextArray(1, 3, QStringLiteral("3"));
    // 3 × 41.25 is 123.75, exactly the 12375 cents below, so the first check asks nothing.
    m.SetTextArray(1, 5, QStringLiteral("41.25"));
    m.SetTextArray(1, 7, QStringLiteral("12375"));
    form->Picture1()->LocateCell(1, 7);
    m.SetOldAns(1, false); // the line was typed
    EXPECT_TRUE(form->DataIsRight());
    // Now 3 × 41.26 is 123.78 against an amount of 123.75, which raises the question.
    m.SetTextArray(1, 5, QStringLiteral("41.26"));
    env.dialogs().expectMsgBox(QStringLiteral("^数量乘以单价不等于金额，确认吗？$"), dialogs::vbYes);
    // The check that asks returns false even when the answer is Yes. The next call finds the
    // stored answer and passes without asking.
    EXPECT_FALSE(form->DataIsRight());
    EXPECT_FALSE(m.IsRight);
    EXPECT_TRUE(form->DataIsRight()) << "confirmed";
    // Clearing the flag brings the question back, and No again keeps the check from passing.
    m.SetOldAns(1, false); // typed again
    env.dialogs().expectMsgBox(QStringLiteral("^数量乘以单价不等于金额，确认吗？$"), dialogs::vbNo);
    EXPECT_FALSE(form->DataIsRight());
}

TEST_F(OrderFormCheckTest, CodesTypedInTheHeadAreLookedUp)
{
    auto form = openNew();
    // The code is typed into the name field; the check replaces it with the name and puts the code
    // into field 3.
    editField(*form, 4, QStringLiteral("S1"));
    EXPECT_TRUE(form->DataIsRight());
    EXPECT_EQ(field(*form, 4), QStringLiteral("甲厂"));
    form->Picture1()->LoseSetfocus();
    EXPECT_EQ(field(*form, 3), QStringLiteral("S1"));

    // An unknown code is not left standing: the field is emptied after the message.
    editField(*form, 4, QStringLiteral("S9"));
    env.dialogs().expectMsgBox(QStringLiteral("^供应商代码错误！$"), dialogs::vbOK);
    EXPECT_FALSE(form->DataIsRight());
    EXPECT_TRUE(field(*form, 4).isEmpty());

    // E2 exists in the staff table but lacks the 业务员 property, so the message differs from that
    // for an unknown code.
    editField(*form, 10, QStringLiteral("E2"));
    env.dialogs().expectMsgBox(QStringLiteral("^请选择是‘业务员’属性的职员！$"), dialogs::vbOK);
    EXPECT_FALSE(form->DataIsRight());
    editField(*form, 10, QStringLiteral("E1"));
    EXPECT_TRUE(form->DataIsRight());
    EXPECT_EQ(field(*form, 10), QStringLiteral("王五"));
}

TEST_F(OrderFormCheckTest, AGoodsOnAnotherLineIsRefusedAndSalesOrdersOnlySellSaleableGoods)
{
    for (int other : {7, 199}) {
        auto form = openNew();
        form->Picture1()->LoseSetfocus();
        // Writing the hidden code alone is enough, since duplicates are found by code and not by
        // the visible name.
        form->Picture1()->model().SetTextArray(other, 11, QStringLiteral("G1"));
        editCell(*form, 3, 0, QStringLiteral("G1"));
        env.dialogs().expectMsgBox(QStringLiteral("^货物代码不能重复！$"), dialogs::vbOK);
        EXPECT_FALSE(form->DataIsRight()) << other;
    }
    // G2 exists but is not for sale; a sales order answers as if the code were unknown and clears
    // the cell.
    auto sale = openNew(QStringLiteral("J11"));
    editCell(*sale, 1, 0, QStringLiteral("G2"));
    env.dialogs().expectMsgBox(QStringLiteral("^货物代码错误！$"), dialogs::vbOK);
    EXPECT_FALSE(sale->DataIsRight());
    EXPECT_TRUE(cell(*sale, 1, 0).isEmpty());
}

TEST_F(OrderFormCheckTest, AViewedOrderPassesUnexamined)
{
    storedOrder(QStringLiteral("J01"), QStringLiteral("CD1"), 1);
    auto form = openStored(QStringLiteral("J01"), QStringLiteral("1"), true);
    form->Picture1()->InTxtRect(4);
    // S9 would raise a message in an editable order. None is expected here, because a view-only
    // order is not checked.
    form->Picture1()->SetText(QStringLiteral("S9"));
    EXPECT_TRUE(form->DataIsRight());
}

TEST_F(OrderFormCheckTest, TheWholeCheckStopsAtTheFirstGap)
{
    // Each change spoils an otherwise complete order. editor is the header field where the input
    // must land afterwards; 0 means the position is not compared.
    const struct {
        const char* what;
        std::function<void(jxcsheet::JxcSheetModel&)> change;
        const char* message;
        int editor;
    } cases[] = {
        {"number and summary", [](auto& m) { m.SetTextRect(2, {}); m.SetTextRect(6, {}); }, "单号不能为空！", 2},
        {"31 April", [](auto& m) { m.SetLabel(2, QStringLiteral("4")); m.SetTextRect(11, QStringLiteral("31")); }, "日期非法，请重新输入！", 11},
        {"supplier", [](auto& m) { m.SetTextRect(3, {}); }, "供应商不能为空！", 4},
        {"handler", [](auto& m) { m.SetTextRect(10, {}); }, "经手人不能为空！\n职员在“核算项目”的“职员”类别中增加，经手销售的职员要勾选“业务员”。", 10},
        {"first line", [](auto& m) {
             for (int c = 0; c <= 11; ++c) {
                 m.SetTextArray(2, c, m.TextArray(1, c));
                 m.SetTextArray(1, c, {});
             }
         }, "第一条记录的货物代码不能为空！", 0},
        {"amount", [](auto& m) {
             for (int c = 0; c <= 11; ++c)
                 m.SetTextArray(3, c, m.TextArray(1, c));
             m.SetTextArray(3, 7, {});
             m.SetTextArray(3, 11, QStringLiteral("G2"));
         }, "第3条记录的金额不能为空！", 0},
        {"vat", [](auto& m) {
             for (int c = 0; c <= 11; ++c)
                 m.SetTextArray(3, c, m.TextArray(1, c));
             // A VAT of 0 counts as missing while the line still has its rate of 17.
             m.SetTextArray(3, 8, QStringLiteral("0"));
         }, "第3条记录的增值税额不能为空！", 0},
        {"expense only", [](auto& m) { m.SetTextArray(2, 9, QStringLiteral("500")); }, "第2条记录的货物代码不能为空！", 0},
    };
    for (const auto& c : cases) {
        // A new form for each case keeps one spoiled order from affecting the next.
        auto form = openNew();
        typeOrder(*form, QStringLiteral("S1"));
        c.change(form->Picture1()->model());
        // Clearing comes before the new expectation, so the count of 1 below covers this case
        // alone.
        env.dialogs().clear();
        env.dialogs().expectMsgBox(QStringLiteral("^") + QString::fromUtf8(c.message) + u'$', dialogs::vbOK);
        EXPECT_FALSE(form->DataIsOk()) << c.what;
        EXPECT_EQ(env.dialogs().recorded().size(), 1) << c.what;
        if (c.editor > 0) {
            EXPECT_EQ(form->Picture1()->model().txtIndex, c.editor) << c.what;
        }
    }
    // The same order without a change passes, so the refusals above come from the changes.
    auto form = openNew();
    typeOrder(*form, QStringLiteral("S1"));
    EXPECT_TRUE(form->DataIsOk());
}

} // namespace

namespace {

// Calculation happens when a key is released. The helper therefore places the text first and then
// emits KeyUp, so the handler finds the finished value in the editor.
class OrderFormTypingTest : public inventorytest::OrderFormTest {
protected:
    // A key released in the cell editor after the cell was typed to hold the text.
    static void typeIn(JxcOrderForm& form, int col, const QString& text, int key = 48)
    {
        form.Picture1()->LoseSetfocus();
        form.Picture1()->LocateCell(1, col);
        form.Picture1()->SetText(text);
        jxcsheet::SheetKeyArgs args{key, 0};
        emit form.Picture1()->KeyUp(args);
    }
    static QString line(const JxcOrderForm& form, int from, int to)
    {
        QStringList cells;
        for (int c = from; c <= to; ++c)
            cells << cell(form, 1, c);
        return cells.join(u'|');
    }
};

TEST_F(OrderFormTypingTest, PricesAmountsVatAndTotalFollowWhatIsTyped)
{
    auto form = openNew();
    // The rate must be there first; with 17 the typed price 2 gives 2 × 1.17 = 2.34 with tax.
    form->Picture1()->model().SetTextArray(1, 4, QStringLiteral("17"));
    typeIn(*form, 5, QStringLiteral("2"));
    EXPECT_EQ(cell(*form, 1, 6), QStringLiteral("2.34"));
    typeIn(*form, 3, QStringLiteral("10"));
    // 10 × 2 is 2000 cents, 17% of it 340, together 2340. The typed price stays 2 and is not
    // padded to 2.00.
    EXPECT_EQ(line(*form, 3, 10), QStringLiteral("10|17|2|2.34|2000|340||2340"));

    // Typing the price with tax works backwards: 1.17 / 1.17 = 1.00, and 10 × 1.00 gives the
    // amount 1000.
    typeIn(*form, 6, QStringLiteral("1.17"));
    EXPECT_EQ(cell(*form, 1, 5), QStringLiteral("1.00"));
    EXPECT_EQ(cell(*form, 1, 7), QStringLiteral("1000"));

    form->Picture1()->model().SetTextArray(1, 9, QStringLiteral("500"));
    typeIn(*form, 3, QStringLiteral("0"));
    EXPECT_EQ(line(*form, 7, 10), QStringLiteral("||500|500")) << "no quantity: no amount and VAT, the total is the expense";

    // The compared range begins at the quantity itself, so the unfinished 5. may not reach the
    // cell either.
    const QString before = line(*form, 3, 10);
    typeIn(*form, 3, QStringLiteral("5."), 190);
    EXPECT_EQ(line(*form, 3, 10), before) << "a lone point recalculates nothing";

    // At a rate of -100 the divisor 1 + rate / 100 would be 0, so the price without tax cannot be
    // derived and the earlier 1.00 stays.
    form->Picture1()->model().SetTextArray(1, 4, QStringLiteral("-100"));
    typeIn(*form, 6, QStringLiteral("3"));
    EXPECT_EQ(cell(*form, 1, 5), QStringLiteral("1.00")) << "a rate of -100 keeps the price without tax";
}

TEST_F(OrderFormTypingTest, ReceiptLinesMultiplyQuantityAndPrice)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [kvjxc] SET [f2]='收据' WHERE [f1]='发票类型'"));
    auto form = openNew();
    // In the receipt layout the expense is in column 6; it must be added to the total although it
    // was set before any typing.
    form->Picture1()->model().SetTextArray(1, 6, QStringLiteral("100"));
    typeIn(*form, 4, QStringLiteral("2.5"));
    typeIn(*form, 3, QStringLiteral("3"));
    // 3 × 2.5 is 750 cents, and with the expense of 100 the total is 850.
    EXPECT_EQ(line(*form, 3, 7), QStringLiteral("3|2.5|750|100|850"));
    EXPECT_FALSE(form->Picture1()->model().OldAns(1));
}

TEST_F(OrderFormTypingTest, TheTotalColumnIsLockedAndFollowsTheAmountColumns)
{
    auto form = openNew();
    jxcsheet::JxcSheet& sheet = *form->Picture1();
    sheet.LoseSetfocus();
    sheet.model().SetTextArray(1, 7, QStringLiteral("1000"));
    sheet.model().SetTextArray(1, 9, QStringLiteral("50"));
    // The total column comes up twice with an editable column after it, so the lock must be set
    // and also released on the same sheet.
    const struct {
        int col;
        bool locked;
    } cases[] = {{10, true}, {7, false}, {10, true}, {8, false}, {9, false}};
    for (const auto& c : cases) {
        sheet.LocateCell(1, c.col);
        jxcsheet::SheetKeyArgs down{49, 0};
        emit sheet.KeyDownPaper(down);
        EXPECT_EQ(sheet.model().Locked, c.locked) << c.col;
    }
    sheet.LocateCell(1, 8);
    // The total adds amount, VAT and expense: 1000 + 170 + 50 = 1220.
    sheet.model().SetTextArray(1, 8, QStringLiteral("170"));
    jxcsheet::SheetKeyArgs up{55, 0};
    emit sheet.KeyUpPaper(up);
    EXPECT_EQ(cell(*form, 1, 10), QStringLiteral("1220"));
}

} // namespace

namespace {

class OrderFormListsTest : public inventorytest::OrderFormTest {
protected:
    // A hidden list gives an empty result even if it still holds items, so one comparison covers
    // both visibility and content.
    static QStringList entries(const QListWidget* list)
    {
        QStringList out;
        if (!list->isVisible())
            return out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // The text goes through the edit box itself, because its change is what makes the form fill
    // the lists.
    static void typeInCell(JxcOrderForm& form, const QString& text)
    {
        form.Picture1()->editBox()->setText(text);
    }
    static void space(JxcOrderForm& form)
    {
        jxcsheet::SheetCharArgs args{32};
        emit form.Picture1()->KeyPress(args);
    }
};

TEST_F(OrderFormListsTest, TypedGoodsAreOfferedByCodeMnemonicAndName)
{
    // H1 begins with H, but its mnemonic GJ and its name Gadget begin with G. Typing G must
    // therefore find it in those two lists and not in the list by code.
    testsupport::InsertRow(QStringLiteral("cunhuodaima"),
                           {{QStringLiteral("chdm"), QStringLiteral("H1")}, {QStringLiteral("chmc"), QStringLiteral("Gadget")},
                            {QStringLiteral("chlb"), QStringLiteral("01")}, {QStringLiteral("chlbmc"), QStringLiteral("原料")},
                            {QStringLiteral("chjjfs"), QStringLiteral("F01")}, {QStringLiteral("chzjm"), QStringLiteral("GJ")}, {QStringLiteral("chjldw"), QStringLiteral("个")},
                            {QStringLiteral("chsfxs"), true}});
    auto form = openNew();
    form->Picture1()->LoseSetfocus();
    form->Picture1()->LocateCell(1, 0);
    typeInCell(*form, QStringLiteral("G"));
    EXPECT_EQ(entries(form->ListDm()), QStringList({QStringLiteral("G1-货物G1(规格G1)"), QStringLiteral("G2-货物G2(规格G2)")}));
    EXPECT_EQ(entries(form->ListZjm()), QStringList({QStringLiteral("GJ-H1-Gadget")}));
    EXPECT_EQ(entries(form->ListMc()), QStringList({QStringLiteral("H1-Gadget")}));
    EXPECT_EQ(form->ListMc()->item(0)->toolTip(), QStringLiteral("名称:Gadget"));
    EXPECT_EQ(form->ListZjm()->item(0)->toolTip(), QStringLiteral("助记码:GJ  代码:H1  名称:Gadget"));
    // The item's address is kept: a refilled list would hold new items, so the same pointer shows
    // that the list was reused.
    const QListWidgetItem* first = form->ListDm()->item(0);
    typeInCell(*form, QStringLiteral("G2"));
    EXPECT_EQ(form->ListDm()->item(0), first) << "the second character reads nothing again";
    EXPECT_EQ(form->ListDm()->currentRow(), 1);
    // No code begins with GJ, so the list by code loses its current row while the mnemonic list
    // selects its first.
    typeInCell(*form, QStringLiteral("GJ"));
    EXPECT_EQ(form->ListDm()->currentRow(), -1);
    EXPECT_EQ(form->ListZjm()->currentRow(), 0);
    // The entry reads GJ-H1-Gadget, so the pick has to take the middle part and not the beginning.
    space(*form);
    EXPECT_EQ(form->Picture1()->Text(), QStringLiteral("H1")) << "a mnemonic pick writes the goods code";
    EXPECT_FALSE(form->ListZjm()->isVisible());

    // Set to false first, so the true below must come from the typing.
    form->Picture1()->model().IsRightOk = false;
    typeInCell(*form, QStringLiteral("*"));
    EXPECT_TRUE(entries(form->ListDm()).isEmpty()) << "a typed wildcard is taken literally";
    EXPECT_TRUE(form->Picture1()->model().IsRightOk);

    // G2 also begins with G but is not for sale, so the sales order leaves it out.
    auto sale = openNew(QStringLiteral("J11"));
    sale->Picture1()->LoseSetfocus();
    sale->Picture1()->LocateCell(1, 0);
    typeInCell(*sale, QStringLiteral("G"));
    EXPECT_EQ(entries(sale->ListDm()), QStringList({QStringLiteral("G1-货物G1(规格G1)")})) << "only goods for sale";
}

TEST_F(OrderFormListsTest, ASummaryPickWritesTheWholePhraseAndAViewedOrderOffersNothing)
{
    // The phrase contains a hyphen, the same sign that separates code and name in the goods
    // entries. A summary pick must not cut the text there.
    testsupport::InsertRow(QStringLiteral("kvjxc"), {{QStringLiteral("f1"), QStringLiteral("摘要")}, {QStringLiteral("f2"), QStringLiteral("J01")},
                                                     {QStringLiteral("f3"), QStringLiteral("进货-补货")}});
    auto form = openNew();
    form->Picture1()->LoseSetfocus();
    form->Picture1()->InTxtRect(6);
    typeInCell(*form, QStringLiteral("进"));
    ASSERT_EQ(entries(form->ListDm()), QStringList({QStringLiteral("进货-补货")}));
    space(*form);
    EXPECT_EQ(form->Picture1()->Text(), QStringLiteral("进货-补货"));

    storedOrder(QStringLiteral("J01"), QStringLiteral("CD1"), 1);
    // The same character that opened the list above leaves it hidden in a view-only order.
    auto viewed = openStored(QStringLiteral("J01"), QStringLiteral("1"), true);
    viewed->Picture1()->InTxtRect(6);
    typeInCell(*viewed, QStringLiteral("进"));
    EXPECT_FALSE(viewed->ListDm()->isVisible());
    viewed->FindDm(); // no picker opens: an unexpected modal window would fail the test
}

} // namespace

namespace {

class OrderFormKeysTest : public inventorytest::OrderFormTest {
protected:
    // Returns the arguments after the handlers have run, so a test can see what became of them.
    static jxcsheet::SheetKeyArgs keyDown(JxcOrderForm& form, int key, int shift = 0)
    {
        jxcsheet::SheetKeyArgs args{key, shift};
        emit form.Picture1()->KeyDown(args);
        return args;
    }
    // A list of n goods codes offered in the goods cell of line 1.
    static void offerGoods(JxcOrderForm& form, int n)
    {
        // The codes start at K10, so list row r holds K followed by 10 + r. They must be stored
        // before the K is typed, because typing reads the table.
        for (int i = 10; i < 10 + n; ++i)
            goods(QStringLiteral("K%1").arg(i), QStringLiteral("1"), true);
        form.Picture1()->LoseSetfocus();
        form.Picture1()->LocateCell(1, 0);
        form.Picture1()->editBox()->setText(QStringLiteral("K"));
    }
};

TEST_F(OrderFormKeysTest, PageAndArrowKeysMoveInTheListAndWriteTheCode)
{
    auto form = openNew();
    offerGoods(*form, 30);
    QListWidget* list = form->ListDm();
    ASSERT_EQ(list->count(), 30);
    // Current row and scroll position are both reset, so the page step starts from a known place.
    list->setCurrentRow(0);
    list->verticalScrollBar()->setValue(0);
    keyDown(*form, 34);
    // One page from the top ends on row 23, which is code K33.
    EXPECT_EQ(list->currentRow(), 23);
    EXPECT_EQ(form->Picture1()->Text(), QStringLiteral("K33"));
    // Another page would pass the end of the 30 entries, so the selection stops at the last row,
    // 29.
    list->verticalScrollBar()->setValue(10);
    keyDown(*form, 34);
    EXPECT_EQ(list->currentRow(), 29);

    list->setCurrentRow(-1);
    const auto args = keyDown(*form, 38);
    EXPECT_EQ(list->currentRow(), 29) << "Up without a current entry takes the last";
    EXPECT_EQ(form->Picture1()->Text(), QStringLiteral("K39"));
    EXPECT_FALSE(form->Picture1()->model().IsRight) << "the sheet stays while a list is open";
    EXPECT_TRUE(list->isVisible()) << "writing the code reads nothing again";

    list->setCurrentRow(0);
    keyDown(*form, 38);
    EXPECT_EQ(list->currentRow(), 0) << "nothing above the first";
    // Enter closes the list and runs the check in one step: the editor still holds K10 while the
    // cell already shows the name.
    keyDown(*form, 13);
    EXPECT_EQ(form->Picture1()->Text(), QStringLiteral("K10"));
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(cell(*form, 1, 0), QStringLiteral("货物K10")) << "Enter picks, then checks";
    (void)args;
}

TEST_F(OrderFormKeysTest, QuotesAndBracketsAreRefusedOutsideTheTextFields)
{
    // The same key 219 passes in the summary, field 6, and is refused in the day, field 11, so the
    // lock depends on the place as well as the key. The total cell refuses even a key the day
    // accepts.
    const struct {
        int field; // header field, or -1 for the total cell
        int key;
        int shift;
        bool locked;
    } cases[] = {
        {6, 219, 0, false}, {11, 219, 0, true}, {11, 222, 0, true}, {11, 220, 1, true}, {11, 49, 0, false},
        {2, 222, 0, false}, {-1, 49, 0, true},
    };
    // One form serves all cases, so a lock left by one key must be lifted again by the next
    // permitted one.
    auto form = openNew();
    for (const auto& c : cases) {
        form->Picture1()->LoseSetfocus();
        if (c.field > 0)
            form->Picture1()->InTxtRect(c.field);
        else
            form->Picture1()->LocateCell(1, 10);
        keyDown(*form, c.key, c.shift);
        EXPECT_EQ(form->Picture1()->model().Locked, c.locked) << c.field << " key " << c.key;
    }
}

} // namespace

namespace {

using OrderFormKindTest = inventorytest::OrderFormTest;

TEST_F(OrderFormKindTest, ChangingTheKindCarriesTheLinesIntoTheOtherLayout)
{
    auto form = openNew();
    typeOrder(*form, QStringLiteral("S1"));
    form->Picture1()->model().SetTextArray(1, 9, QStringLiteral("500"));
    // Set to true first, so the false at the end shows that changing the kind itself counts as an
    // unsaved change.
    form->Picture1()->model().CanExit = true;
    form->choose_FaPiao();
    ASSERT_TRUE(form->List1()->isVisible());
    // Selecting a row changes nothing yet; the layout is switched by ApplyChosenKind.
    form->List1()->setCurrentRow(0); // 收据
    form->ApplyChosenKind();
    EXPECT_FALSE(form->List1()->isVisible());
    EXPECT_EQ(form->InvoiceKind(), QStringLiteral("收据"));
    // A purchase receipt has sheet type 1.
    EXPECT_EQ(form->Picture1()->model().CredenceType(), 1);
    // The receipt has no rate, price with tax or VAT, so columns 4, 6 and 8 drop out: the expense
    // moves from 9 to 6, the total from 10 to 7 and the code from 11 to 8.
    QStringList line;
    for (int c = 0; c <= 8; ++c)
        line << cell(*form, 1, c);
    // the total stays as it stood: the switch adds nothing up again
    EXPECT_EQ(line.join(u'|'), QStringLiteral("货物G1|规格G1|个|2|100.00|20000|500|23400|G1"));
    EXPECT_EQ(field(*form, 3), QStringLiteral("S1"));
    EXPECT_FALSE(form->Picture1()->model().CanExit);
}

} // namespace

namespace {

using OrderFormPickerTest = inventorytest::OrderFormTest;

TEST_F(OrderFormPickerTest, APickerWritesItsChoiceAndOneClosedWithoutAChoiceWritesNothing)
{
    auto form = openNew(QStringLiteral("J11"));
    form->Picture1()->LoseSetfocus();
    form->Picture1()->LocateCell(1, 0);
    form->Picture1()->model().CanExit = true;
    // This local hides the fixture's field() within the test; the callback fills it by reference
    // while FindDm runs.
    QString field;
    // The callback plays the user's part: it notes which field the form asked for, then leaves the
    // choice in the shared global before accepting.
    env.dialogs().expectModal(QStringLiteral("FrmSheZhiChdm"), [&field](QDialog&) {
        field = mdlGlobal::gstrFindField;
        mdlGlobal::gstrFindValue = QStringLiteral("G1");
        return int(QDialog::Accepted);
    });
    form->FindDm();
    EXPECT_EQ(field, QStringLiteral("销售代码")) << "a sales order offers goods for sale only";
    EXPECT_EQ(form->Picture1()->Text(), QStringLiteral("G1"));
    // A pick counts as a change to the order, just like typing.
    EXPECT_FALSE(form->Picture1()->model().CanExit);
    // The shared value is emptied after use, so a later picker cannot take it for its own result.
    EXPECT_TRUE(mdlGlobal::gstrFindValue.isEmpty());

    form->Picture1()->LoseSetfocus();
    form->Picture1()->InTxtRect(4);
    form->Picture1()->editBox()->setText(QStringLiteral("C1"));
    // Writing to the edit box may open the lists, so they are hidden before the picker is called.
    form->ListNoVisble();
    // A leftover result is planted on purpose; after a rejected window the form must keep C1 and
    // not take up this text.
    mdlGlobal::gstrPickResult = QStringLiteral("EARLIER");
    env.dialogs().expectModal(QStringLiteral("BASE_hsxm"), [](QDialog&) { return int(QDialog::Rejected); });
    form->FindDm();
    EXPECT_EQ(form->Picture1()->Text(), QStringLiteral("C1")) << "an earlier pick is never written";
}

} // namespace
