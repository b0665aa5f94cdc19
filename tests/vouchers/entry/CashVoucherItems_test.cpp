// The account cell of the receipt and payment windows: the item-code box below an account kept by
// customer, the contract box of a current account, what leaving the cell commits, the keys and
// pickers of the two boxes, and a stored voucher's item and contract brought back into them.
#include "CashVoucherFixture.h"

#include "support/RecordingSurface.h"
#include "platform/ui/KeyCodes.h"
#include "vouchers/entry/CashVoucherDrawing.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QTest>

using namespace entrytest;
using testsupport::RecordingSurface;

namespace {

constexpr CashKind itemWindowKinds[] = {CashKind::Receipt, CashKind::Payment};

class CashItemsTest : public CashVoucherTest {
protected:
    // Customers 001 东方公司 and 002 华星公司 under 1122 (kept by customer); 2241 其他应付款 a current
    // account; 1221 其他应收款 both; 1001 the cash account of the header.
    void SetUp() override
    {
        CashVoucherTest::SetUp();
        markCashAndBankAccounts();
        addCustomer(QStringLiteral("002"), QStringLiteral("华星公司"));
        addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), QStringLiteral("002"), QStringLiteral("华星公司"),
                      QStringLiteral("客户"));
        addAccount(QStringLiteral("2241"), QStringLiteral("其他应付款"), {}, {{QStringLiteral("kmxz"), QStringLiteral("往来科目")}});
        addAccount(QStringLiteral("1221"), QStringLiteral("其他应收款"), {},
                   {{QStringLiteral("kmxz"), QStringLiteral("往来科目")}, {QStringLiteral("fzhsxm"), QStringLiteral("客户")}});
    }

    // The window shown and active, so that the boxes take the focus as the user sees it.
    static std::unique_ptr<CashVoucherWindow> openShown(CashKind kind)
    {
        auto form = openCash(kind);
        form->show();
        QApplication::setActiveWindow(form.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return form;
    }

    static void clickCell(CashVoucherWindow& form, Column column, int row)
    {
        const Rect& cell = form.Layout().Cell(column, row);
        form.MouseDown(cell.left + 1, cell.top + 1);
    }

    static QWidget* widget(CashVoucherWindow& form, const char* name)
    {
        return form.findChild<QWidget*>(QString::fromLatin1(name));
    }
    static bool shown(CashVoucherWindow& form, const char* name) { return widget(form, name)->isVisibleTo(&form); }

    // The text the surface draws into the account cell of a row.
    static QString drawnAccount(CashVoucherWindow& form, int row)
    {
        RecordingSurface surface(CashSurfaceWidth, CashSurfaceHeight);
        {
            QPainter p(&surface);
            DrawCashVoucher(p, CashVoucherView{form.Layout(), form.Header(), form.Voucher(), form.State()});
        }
        QString text;
        for (const auto& t : surface.textsIn(ToQRect(form.Layout().Cell(Accout, row))))
            text += t.text;
        return text;
    }
};

TEST_F(CashItemsTest, TheAccountTypedLaysTheItemAndContractBoxesIntoTheRowBelow)
{
    struct Case {
        const char* code;
        bool item;
        bool contract;
        int contractTop; // below the top of the cell of the row below
    } const cases[] = {
        {"1122", true, false, 0},
        {"2241", false, true, 1},
        {"1221", true, true, 21},
        {"6001", false, false, 0},
    };
    for (CashKind kind : itemWindowKinds)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind == CashKind::Receipt ? "receipt " : "payment ") + c.code);
            auto form = openCash(kind);
            clickCell(*form, Accout, 0);
            form->Editor()->setText(QString::fromLatin1(c.code));

            const Rect& below = form->Layout().Cell(Accout, 1);
            const int half = (below.right - below.left) / 2;
            EXPECT_EQ(shown(*form, "Label1"), c.item);
            EXPECT_EQ(shown(*form, "Text2"), c.item);
            EXPECT_EQ(form->Voucher().lines.ItemClass[0], c.item ? QStringLiteral("客户") : QStringLiteral("(无)"));
            if (c.item) {
                auto* caption = form->findChild<QLabel*>(QStringLiteral("Label1"));
                EXPECT_EQ(caption->text(), QStringLiteral("代码:客户"));
                EXPECT_EQ(caption->pos(), QPoint(below.left + 1, below.top + 1));
                EXPECT_EQ(form->ItemBox()->pos(), QPoint(below.left + 1 + half, below.top + 2));
                EXPECT_EQ(form->ItemBox()->text(), QString());
            }
            EXPECT_EQ(shown(*form, "lblHt"), c.contract);
            EXPECT_EQ(shown(*form, "txtHt"), c.contract);
            EXPECT_EQ(form->Voucher().lines.IsDealings[0], c.contract);
            if (c.contract) {
                EXPECT_EQ(widget(*form, "lblHt")->pos(), QPoint(below.left + 1, below.top + c.contractTop));
            }
        }
}

TEST_F(CashItemsTest, LeavingTheAccountChecksTheItemCodeAndStoresCodeDashItem)
{
    auto form = openShown(CashKind::Receipt);
    clickCell(*form, Accout, 0);
    form->Editor()->setText(QStringLiteral("1122"));
    form->ItemBox()->setText(QStringLiteral("999"));
    boxes.expectMsgBox(QStringLiteral("辅助核算代码错误，请重新输入！"), dialogs::vbOK);
    form->SaveDataWhenDragOrSave();
    EXPECT_TRUE(form->State().Refused);
    EXPECT_EQ(form->State().Current, Field::InAccout);
    EXPECT_EQ(QApplication::focusWidget(), form->ItemBox()) << "the cursor stays in the item box";
    EXPECT_TRUE(form->Voucher().lines.AccoutName[0].isEmpty()) << "a refused item names nothing";

    form->ItemBox()->setText(QStringLiteral("001"));
    form->SaveDataWhenDragOrSave();
    EXPECT_FALSE(form->State().Refused);
    EXPECT_EQ(form->Voucher().lines.AccoutCode[0], QStringLiteral("1122-001"));
    EXPECT_EQ(form->Voucher().lines.AccoutName[0], QStringLiteral("应收账款-东方公司"));
    EXPECT_FALSE(shown(*form, "Text2"));
    EXPECT_EQ(drawnAccount(*form, 0), QStringLiteral("应收账款-东方公司"));
}

TEST_F(CashItemsTest, EnterStopsInTheItemBoxAndAnItemTakenFromItsListMovesOnToTheAmount)
{
    for (CashKind kind : itemWindowKinds) {
        SCOPED_TRACE(kind == CashKind::Receipt ? "receipt" : "payment");
        auto form = openShown(kind);
        clickCell(*form, Accout, 0);
        form->Editor()->setText(QStringLiteral("1122"));
        form->Text1_KeyDown(ui::vbKeyReturn, 0);
        EXPECT_EQ(form->State().Current, Field::InAccout) << "the item code is asked before the amount";
        EXPECT_EQ(QApplication::focusWidget(), form->ItemBox());
        QListWidget* items = form->List(QStringLiteral("ListXm"));
        ASSERT_TRUE(items->isVisibleTo(form.get()));
        EXPECT_EQ(items->count(), 2);

        form->Text2_KeyDown(ui::vbKeyDown, 0);
        form->Text2_KeyDown(ui::vbKeyDown, 0);
        EXPECT_EQ(form->ItemBox()->text(), QStringLiteral("002")) << "the list's moves write the item code";
        form->Text2_KeyDown(ui::vbKeyReturn, 0);
        EXPECT_FALSE(items->isVisibleTo(form.get()));
        EXPECT_EQ(form->Voucher().lines.AccoutCode[0], QStringLiteral("1122-002"));
        EXPECT_EQ(form->Voucher().lines.AccoutName[0], QStringLiteral("应收账款-华星公司"));
        EXPECT_EQ(form->State().Current, amountField(kind));
        QCoreApplication::processEvents();
        EXPECT_FALSE(shown(*form, "Text2")) << "a late focus does not bring the box back";
    }
}

TEST_F(CashItemsTest, TheContractCodeIsCommittedWithTheAccountAndDrawnAfterItsName)
{
    auto form = openCash(CashKind::Payment);
    clickCell(*form, Accout, 0);
    form->Editor()->setText(QStringLiteral("2241"));
    form->ContractBox()->setText(QStringLiteral("HT-001"));
    form->SaveDataWhenDragOrSave();
    const VoucherLine& l = form->Voucher().lines;
    EXPECT_EQ(l.AccoutCode[0], QStringLiteral("2241"));
    EXPECT_EQ(l.Htcode[0], QStringLiteral("HT-001"));
    EXPECT_FALSE(shown(*form, "txtHt")) << "the box goes with the cell";
    EXPECT_EQ(drawnAccount(*form, 0), QStringLiteral("其他应付款 HT-001"));

    clickCell(*form, Accout, 0);
    EXPECT_TRUE(shown(*form, "txtHt")) << "entering the cell again shows the line's contract";
    EXPECT_EQ(form->ContractBox()->text(), QStringLiteral("HT-001"));
}

TEST_F(CashItemsTest, ASavedItemAndContractComeBackIntoTheirBoxes)
{
    auto form = openCash(CashKind::Receipt);
    CashVoucherLines& v = form->Voucher();
    setCashLine(v, FixedLine, {}, QStringLiteral("1001"), 0);
    setCashLine(v, 0, QStringLiteral("收回欠款"), QStringLiteral("1122-001"), 10000);
    v.lines.ItemClass[0] = QStringLiteral("客户");
    setCashLine(v, 1, {}, QStringLiteral("2241"), 5000);
    v.lines.IsDealings[1] = true;
    v.lines.Htcode[1] = QStringLiteral("HT-001");
    form->WhenPressInputNextAccout();
    ASSERT_FALSE(form->State().CheckFailed);
    EXPECT_EQ(rows(QStringLiteral("facctid1, fobjid1, fclsname1, htcode, IsDealings"),
                   QStringLiteral("fgroup = '收' AND Val(fcash) > 0")),
              (QStringList{QStringLiteral("1122-001|001|客户||False"), QStringLiteral("2241|<null>|(无)|HT-001|True")}));

    MarkVoucher(QStringLiteral("5"), QStringLiteral("收"), QStringLiteral("1"));
    mdlGlobal::gblnOpenVoucher = true;
    auto stored = openCash(CashKind::Receipt);
    clickCell(*stored, Accout, 0);
    EXPECT_EQ(stored->Editor()->text(), QStringLiteral("1122"));
    EXPECT_TRUE(shown(*stored, "Text2"));
    EXPECT_EQ(stored->ItemBox()->text(), QStringLiteral("001"));
    EXPECT_EQ(stored->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("代码:客户"));
    EXPECT_FALSE(shown(*stored, "txtHt"));

    clickCell(*stored, Accout, 1);
    EXPECT_EQ(stored->Voucher().lines.AccoutCode[0], QStringLiteral("1122-001")) << "leaving unchanged keeps the item";
    EXPECT_FALSE(shown(*stored, "Text2"));
    EXPECT_TRUE(shown(*stored, "txtHt"));
    EXPECT_EQ(stored->ContractBox()->text(), QStringLiteral("HT-001"));
}

TEST_F(CashItemsTest, TheDictionaryOfTheBoxesOpensTheItemAndContractPickers)
{
    auto form = openShown(CashKind::Receipt);
    clickCell(*form, Accout, 0);
    form->Editor()->setText(QStringLiteral("1221"));
    form->ItemBox()->setFocus();
    boxes.expectModal(QStringLiteral("BASE_hsxm"), [](QDialog&) {
        EXPECT_EQ(mdlGlobal::gstrPickClass, QStringLiteral("客户"));
        mdlGlobal::gstrPickResult = QStringLiteral("002");
        return 1;
    });
    form->WhenPressFindDictionary();
    EXPECT_EQ(form->ItemBox()->text(), QStringLiteral("002"));

    form->ContractBox()->setFocus();
    boxes.expectModal(QStringLiteral("CON_choose"), [](QDialog& d) {
        EXPECT_EQ(d.property("strKjkm").toString(), QStringLiteral("1221"));
        mdlGlobal::gstrPickResult = QStringLiteral("HT-7");
        return 1;
    });
    form->WhenPressFindDictionary();
    EXPECT_EQ(form->ContractBox()->text(), QStringLiteral("HT-7"));
    EXPECT_EQ(form->Editor()->text(), QStringLiteral("1221")) << "the account stays as typed";
}

TEST_F(CashItemsTest, DeletingTheLineHidesTheItemBoxAndRenewEmptiesIt)
{
    auto form = openCash(CashKind::Payment);
    setCashLine(form->Voucher(), 0, QStringLiteral("付款"), QStringLiteral("1122-001"), 100);
    form->Voucher().lines.ItemClass[0] = QStringLiteral("客户");
    clickCell(*form, Accout, 0);
    ASSERT_TRUE(shown(*form, "Text2"));
    form->WhenPressDeleteKey();
    EXPECT_FALSE(shown(*form, "Text2"));
    EXPECT_FALSE(shown(*form, "Label1"));

    setCashLine(form->Voucher(), 0, QStringLiteral("付款"), QStringLiteral("1122-001"), 100);
    clickCell(*form, Accout, 0);
    form->WhenPressRenewKey();
    EXPECT_FALSE(shown(*form, "Text2"));
    EXPECT_EQ(form->ItemBox()->text(), QString());
}

} // namespace
