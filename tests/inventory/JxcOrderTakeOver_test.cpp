// Taking an order over into the document on a form's sheet: the layout of the order's kind, the fields
// that stay, and the lines at their full ordered quantities.
#include "inventory/documents/JxcOrderTakeOver.h"

#include "JxcOrderFormBook.h"

#include <gtest/gtest.h>

namespace {

// An order form hosting the take-over as a purchase document's form would: the form sets its kind.
class TakeOverHost : public KvJ01 {
public:
    using JxcTradeForm::setInvoiceKind;
};

// Each test stores an order in the book, opens a fresh document and runs the take-over through the
// same call a form makes, then reads the sheet model back.
class OrderTakeOverTest : public inventorytest::OrderFormTest {
protected:
    static std::unique_ptr<TakeOverHost> newDocument()
    {
        auto form = std::make_unique<TakeOverHost>();
        form->gstrJxcAction = QStringLiteral("增加");
        app::EnsureLoaded(*form);
        form->show();
        return form;
    }
    // The callback lets the take-over switch the form's layout through its own setInvoiceKind. The
    // result is the order's number, or empty when no order has that id.
    static std::optional<QString> takeOver(TakeOverHost& form, const QString& orderType, const QString& id)
    {
        return JxcOrderTakeOver::FillFromOrder(form, orderType, id, [&form](const QString& kind) { form.setInvoiceKind(kind); });
    }
    // Cols() is the index of the last cell, so the loop includes it: a layout with Cols() 11 gives
    // twelve cells, the last holding the goods code.
    static QString lineOf(const JxcOrderForm& form, int row)
    {
        QStringList cells;
        for (int c = 0; c <= form.Picture1()->model().Cols(); ++c)
            cells << cell(form, row, c);
        return cells.join(u'|');
    }
};

TEST_F(OrderTakeOverTest, AVatOrderTurnsAReceiptIntoAnInvoiceKeepingWhatWasTyped)
{
    // A new form now starts as a receipt, so the change to a VAT invoice can be seen.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [kvjxc] SET [f2]='收据' WHERE [f1]='发票类型'"));
    storedOrder(QStringLiteral("J01"), QStringLiteral("DD1"), 3, {{QStringLiteral("fplx"), 3}, {QStringLiteral("fph"), QStringLiteral("订单发票")}});
    // This second line has just a code and a quantity, to show how a line without name or prices
    // is filled.
    line(QStringLiteral("J01"), QStringLiteral("DD1"), 2, {{QStringLiteral("hwdm"), QStringLiteral("G9")}, {QStringLiteral("sl"), QStringLiteral("1")}});
    // Already delivered in full: the take-over still brings the ordered quantity.
    document(QStringLiteral("J02"), QStringLiteral("CG1"), 1, {{QStringLiteral("ydh"), QStringLiteral("DD1")}});
    line(QStringLiteral("J02"), QStringLiteral("CG1"), 1, {{QStringLiteral("hwdm"), QStringLiteral("G1")}, {QStringLiteral("sl"), QStringLiteral("2")}});

    auto form = newDocument();
    ASSERT_EQ(form->InvoiceKind(), QStringLiteral("收据"));
    jxcsheet::JxcSheetModel& m = form->Picture1()->model();
    form->Picture1()->LoseSetfocus(); // what was typed is in the fields
    m.SetTextRect(6, QStringLiteral("我的摘要"));
    m.SetTextRect(8, QStringLiteral("FP-7"));
    m.SetTextRect(11, QStringLiteral("9"));
    // Stale values: field 3 must be overwritten, and row 3 lies below the order's two lines, so it
    // stays visible unless the grid is emptied first.
    m.SetTextRect(3, QStringLiteral("旧"));
    m.SetTextArray(3, 0, QStringLiteral("旧的一行"));
    const QString number = field(*form, 2);
    ASSERT_FALSE(number.isEmpty());
    // Both flags are set opposite to what the take-over must leave, so a missing update shows.
    m.CanExit = true;
    m.CanAdd_Pz = false;

    EXPECT_EQ(takeOver(*form, QStringLiteral("J01"), QStringLiteral("3")), QStringLiteral("DD1"));
    EXPECT_EQ(form->InvoiceKind(), QStringLiteral("增值税发票"));
    EXPECT_EQ(m.Cols(), 11);
    EXPECT_EQ(m.CredenceType(), 2);
    EXPECT_EQ(m.invoiceKind, QStringLiteral("发票类型:增值税发票"));
    EXPECT_EQ((QStringList{field(*form, 2), field(*form, 11), field(*form, 6), field(*form, 8)}),
              (QStringList{number, QStringLiteral("9"), QStringLiteral("我的摘要"), QStringLiteral("FP-7")}));
    EXPECT_EQ((QStringList{field(*form, 3), field(*form, 4), field(*form, 9), field(*form, 10), field(*form, 13), field(*form, 14)}),
              (QStringList{QStringLiteral("S1"), QStringLiteral("甲厂"), QStringLiteral("E1"), QStringLiteral("王五"),
                           QStringLiteral("DD1"), QStringLiteral("DD1")}));
    // Prices are in yuan, amounts in cents: 2 at 100.00 gives 20000, 17 percent tax is 3400,
    // together 23400.
    EXPECT_EQ(lineOf(*form, 1), QStringLiteral("货物G1|规格G1|个|2|17|100.00|117.00|20000|3400||23400|G1"));
    EXPECT_EQ(lineOf(*form, 2), QStringLiteral("G9|||1|0|||000|000||000|G9"));
    EXPECT_EQ(lineOf(*form, 3), QStringLiteral("|||||||||||"));
    EXPECT_FALSE(m.CanExit);
    EXPECT_TRUE(m.CanAdd_Pz);
}

TEST_F(OrderTakeOverTest, AReceiptOrderFillsTheReceiptLayoutAndAMissingOrderChangesNothing)
{
    storedOrder(QStringLiteral("J01"), QStringLiteral("DD2"), 4, {{QStringLiteral("fplx"), 1}});
    auto form = newDocument();
    ASSERT_EQ(form->InvoiceKind(), QStringLiteral("普通发票"));
    // Run before the order that exists, while the form still has its starting kind to compare
    // with.
    EXPECT_FALSE(takeOver(*form, QStringLiteral("J01"), QStringLiteral("5")));
    EXPECT_EQ(form->InvoiceKind(), QStringLiteral("普通发票"));

    ASSERT_TRUE(takeOver(*form, QStringLiteral("J01"), QStringLiteral("4")));
    EXPECT_EQ(form->Picture1()->model().Cols(), 8);
    // Without tax columns the line has nine cells, and the total equals the amount, 20000.
    EXPECT_EQ(lineOf(*form, 1), QStringLiteral("货物G1|规格G1|个|2|100.00|20000||20000|G1"));
}

} // namespace
