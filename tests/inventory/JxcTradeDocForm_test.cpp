// The purchase, sales and cash-sale forms on a real book: how they open and load, the checks of their
// own fields, their keys and pop-up lists, the account settings and the save without a voucher.
#include "inventory/documents/JxcTradeDocForm.h"

#include "JxcOrderFormBook.h"
#include "core/FormRegistry.h"
#include "currentaccounts/CA_mxz.h"
#include "currentaccounts/CA_mxz_xz.h"
#include "inventory/store/JxcDocumentCopy.h"
#include "inventory/lists/JxcDocumentList.h"
#include "inventory/documents/JxcSourcePicker.h"
#include "inventory/store/JxcSave.h"
#include "inventory/store/Kv_Jxc.h"
#include "platform/dialogs/Dialogs.h"
#include "support/Keys.h"
#include "support/OtherClient.h"
#include "vouchers/entry/VoucherEntryWindow.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// The tests share these sheet conventions. A coded header field is a pair, with the code one index
// below the field the user edits: 3/4 the party, 7/8 the cash sale's warehouse, 9/10 the salesman,
// 13/14 the source order, 17/18 the warehouse of the simplified flow. A line has the cells 0 to
// Cols(), and its goods code sits in the last one, so that column moves with the layout. J02 is
// the purchase, J12 the sale and J17 the cash sale.
class TradeDocTest : public inventorytest::OrderFormTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the rows that follow go into the tables of its book.
        OrderFormTest::SetUp();
        addWarehouse(QStringLiteral("01"));
        // A cash or bank account is kept as a document of type 现金银行 whose number is the account's
        // name. The cash sale's account field is checked against these, so 现金 is known and 银行 is
        // not.
        document(QStringLiteral("现金银行"), QStringLiteral("现金"), 0);
        testsupport::InsertRow(QStringLiteral("kvjxc"), {{QStringLiteral("f1"), QStringLiteral("收付款")},
                                                         {QStringLiteral("f2"), QStringLiteral("转帐")}});
        // Each test starts separated from the ledger and in the full flow. A test that needs a
        // voucher or the simplified flow switches before it opens its form.
        setJoined(false);
        setEdition(0);
    }
    static void setJoined(bool joined)
    {
        // The flag is an Access yes/no value, where true is stored as -1, not 1.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [SFJHZW]=%1").arg(joined ? -1 : 0));
    }
    static void setEdition(int edition)
    {
        // Edition 1 is the simplified flow, in which purchase and sale name a warehouse themselves
        // and hide their goods-note buttons; 0 is the full flow. A form that is already open is
        // not expected to follow a later change, so the tests set the edition before opening the
        // form it is meant for.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [Edition]=%1").arg(edition));
    }
    static void setDefaultKind(const QString& kind)
    {
        // The old row goes first, so that at most one default kind exists. An empty kind leaves no
        // row at all, which is a case of its own: the forms then open as 收据.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [kvjxc] WHERE [f1]='发票类型'"));
        if (!kind.isEmpty())
            testsupport::InsertRow(QStringLiteral("kvjxc"), {{QStringLiteral("f1"), QStringLiteral("发票类型")}, {QStringLiteral("f2"), kind}});
    }
    static std::unique_ptr<JxcTradeDocForm> asDoc(std::unique_ptr<JxcOrderForm> form)
    {
        // The openers of the base fixture return the order form type. The cast finds the trade
        // form in it, and the ownership then moves from one pointer to the other: release() must
        // come before the new unique_ptr takes over, or both would delete the same form.
        auto* doc = qobject_cast<JxcTradeDocForm*>(form.get());
        EXPECT_TRUE(doc);
        form.release();
        return std::unique_ptr<JxcTradeDocForm>(doc);
    }
    static std::unique_ptr<JxcTradeDocForm> newDoc(const QString& type, const QString& id = QStringLiteral("1"))
    {
        return asDoc(openNew(type, id));
    }
    static std::unique_ptr<JxcTradeDocForm> storedDoc(const QString& type, const QString& id, bool viewOnly = false)
    {
        return asDoc(openStored(type, id, viewOnly));
    }
    // The purchase stores its party in the supplier column, the two sales types in LSZD2. The
    // matching codes S1 and C1 exist in the book, so documents built with them pass the party
    // check.
    static QString party(const QString& type) { return type == QLatin1String("J02") ? QStringLiteral("gys") : QStringLiteral("LSZD2"); }
    static QString partyCode(const QString& type) { return type == QLatin1String("J02") ? QStringLiteral("S1") : QStringLiteral("C1"); }
    // A stored document with one line of 2 × G1 at 100 in the ordinary invoice layout.
    static void storedTrade(const QString& type, const QString& number, qint64 id, const QVariantMap& extra = {})
    {
        // The figures of the line agree with each other: 2 × 100.00 = 200.00, 17 % of that is
        // 34.00, and the total is 234.00; the price with VAT is 117.00. LSZD3 has no field on the
        // sheet and is there to show that loading and saving carry it along.
        QVariantMap head{{QStringLiteral("fsrq"), QStringLiteral("2024-3-5")}, {QStringLiteral("fplx"), 2},
                         {QStringLiteral("zy"), QStringLiteral("进货")},     {QStringLiteral("jsra"), QStringLiteral("E1")},
                         {QStringLiteral("zdr"), QStringLiteral("李四")},    {QStringLiteral("LSZD3"), QStringLiteral("7")},
                         {party(type), partyCode(type)}};
        // Inserting an existing key replaces its value, so extra can override a default such as
        // fplx or fsrq as well as add columns.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            head.insert(it.key(), it.value());
        document(type, number, id, head);
        line(type, number, 1,
             {{QStringLiteral("hwdm"), QStringLiteral("G1")}, {QStringLiteral("sl"), QStringLiteral("2")},
              {QStringLiteral("slv"), QStringLiteral("17")}, {QStringLiteral("dj"), QStringLiteral("100.00")},
              {QStringLiteral("hsdj"), QStringLiteral("117.00")}, {QStringLiteral("je"), QStringLiteral("200.00")},
              {QStringLiteral("zzse"), QStringLiteral("34.00")}, {QStringLiteral("cgfy"), QStringLiteral("0.00")},
              {QStringLiteral("xj"), QStringLiteral("234.00")}, {QStringLiteral("pc"), 3}});
    }
    // A complete new document typed on the sheet: header, warehouse, and one invoice line.
    static void typeDocument(JxcTradeDocForm& form)
    {
        // The open editor is left before the model is written directly, so that its text cannot be
        // put over the typed values afterwards.
        form.Picture1()->LoseSetfocus();
        typeOrder(form, partyCode(form.Djlx()));
        jxcsheet::JxcSheetModel& m = form.Picture1()->model();
        // Needs an invoice layout, which the book's default kind gives. There an ordinary document
        // keeps the goods code in column 11, but the cash sale has its batch in column 11 and the
        // code in 12. The code typed by the order helper is therefore cleared from 11 and written
        // to 12; left in place it would count as a batch.
        if (form.IsCashSale()) {
            m.SetTextArray(1, 11, QString());
            m.SetTextArray(1, 12, QStringLiteral("G1"));
            m.SetTextRect(7, QStringLiteral("01"));
            m.SetTextRect(8, QStringLiteral("仓库01"));
            m.SetTextRect(16, QStringLiteral("转帐"));
            m.SetTextRect(18, QStringLiteral("现金"));
            m.SetTextRect(20, QStringLiteral("东街1号"));
        }
        // Index 18 has two meanings: the name of the warehouse in the simplified flow and the cash
        // account on a cash sale.
        if (form.Edition() == 1) {
            m.SetTextRect(17, QStringLiteral("01"));
            m.SetTextRect(18, QStringLiteral("仓库01"));
        }
    }
    static void editField(JxcTradeDocForm& form, int index, const QString& text)
    {
        // Leaves the text in the open editor on purpose. DataIsRight examines the value that is
        // being left, so committing it here would take away what the test wants checked. Writing
        // through the model instead skips that check, and some tests below use this to plant a bad
        // code.
        form.Picture1()->LoseSetfocus();
        form.Picture1()->InTxtRect(index);
        form.Picture1()->SetText(text);
    }
    static void editCell(JxcTradeDocForm& form, int row, int col, const QString& text)
    {
        form.Picture1()->LoseSetfocus();
        form.Picture1()->LocateCell(row, col);
        form.Picture1()->SetText(text);
    }
    static int draftRows(const QString& type)
    {
        // lsxpzk holds voucher drafts, told apart by document type in Fmodule; booked voucher
        // lines are in xpzk.
        return text(QStringLiteral("SELECT Count(*) FROM [lsxpzk] WHERE [Fmodule]='%1'").arg(type)).toInt();
    }
    static void draftRow(const QString& type)
    {
        // The row carries only what the count needs. Since opening a form drops the drafts of its
        // type, a test that wants a draft to be present during a later step must add it after
        // opening.
        testsupport::InsertRow(QStringLiteral("lsxpzk"), {{QStringLiteral("Fmodule"), type}, {QStringLiteral("Fcash"), QStringLiteral("1")}});
    }
};

// ---- Opening

using TradeDocOpenTest = TradeDocTest;

TEST_F(TradeDocOpenTest, TheDefaultKindChoosesTheLayoutOfEachForm)
{
    // The receipt layout has the columns name, specification, unit, quantity, price, amount,
    // expense, total and code, so Cols() is 8. The invoice layout adds the tax rate, the price
    // with VAT and the VAT, which makes 11. The cash sale has one more in both, the batch just
    // before the code: 9 and 12.
    const struct {
        const char* type;
        const char* kind;
        int cols;
        int layout;
        const char* expense;
    } cases[] = {
        {"J02", "", 8, 3, "采购费用"},          {"J12", "", 8, 23, "销售费用"},          {"J17", "", 9, 30, "销售费用"},
        {"J02", "普通发票", 11, 4, "采购费用"}, {"J12", "增值税发票", 11, 24, "销售费用"}, {"J17", "普通发票", 12, 31, "销售费用"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.kind);
        setDefaultKind(QString::fromUtf8(c.kind));
        auto form = newDoc(QString::fromLatin1(c.type));
        const jxcsheet::JxcSheetModel& m = form->Picture1()->model();
        EXPECT_EQ(m.Cols(), c.cols);
        EXPECT_EQ(m.CredenceType(), c.layout);
        const bool receipt = QString::fromUtf8(c.kind).isEmpty();
        EXPECT_EQ(form->InvoiceKind(), receipt ? QStringLiteral("收据") : QString::fromUtf8(c.kind));
        // The three tax columns stand before the expense, so it moves from column 6 to 9 and the
        // total from 7 to 10.
        EXPECT_EQ(m.TextArray(0, receipt ? 6 : 9), QString::fromUtf8(c.expense));
        if (form->IsCashSale()) {
            EXPECT_EQ(m.TextArray(0, c.cols - 1), QStringLiteral("批次"));
            EXPECT_FALSE(m.IsNumber(c.cols - 1)) << "the batch is no amount";
            EXPECT_TRUE(m.IsDaiMa(8));
        } else {
            // The source order is chosen from a picker, so field 14 is no code field, unlike the
            // cash sale's warehouse in field 8.
            EXPECT_FALSE(m.IsDaiMa(14));
        }
        EXPECT_TRUE(m.IsNumber(receipt ? 7 : 10));
        EXPECT_TRUE(field(*form, 2).startsWith(KvJxc::DefaultNumberPrefix(form->Djlx())));
        EXPECT_EQ(m.txtIndex, 11);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("正在录入..."));
    }
}

TEST_F(TradeDocOpenTest, OpeningDropsTheTypesVoucherDraftAndTheSimplifiedFlowHidesTheGoodsNotes)
{
    // J01 is an order type that no form in this test opens. Its draft is the control: a deletion
    // without the type condition would take it too.
    for (const char* type : {"J02", "J12", "J17", "J01"})
        draftRow(QString::fromLatin1(type));
    setEdition(1);
    auto purchase = newDoc(QStringLiteral("J02"));
    auto sale = newDoc(QStringLiteral("J12"));
    auto cash = newDoc(QStringLiteral("J17"));
    EXPECT_EQ(draftRows(QStringLiteral("J02")) + draftRows(QStringLiteral("J12")) + draftRows(QStringLiteral("J17")), 0);
    EXPECT_EQ(draftRows(QStringLiteral("J01")), 1) << "another type's draft stays";

    // The purchase and the sale take the edition over into their sheets. The cash sale leaves it
    // at 0 in the same book, since it names its warehouse in field 8 in both flows.
    EXPECT_EQ(purchase->Picture1()->model().jxcEdition, 1);
    EXPECT_TRUE(purchase->Picture1()->model().IsDaiMa(18));
    EXPECT_FALSE(purchase->cmdRkd()->isVisible());
    EXPECT_FALSE(purchase->cmdHx()->isVisible());
    EXPECT_FALSE(purchase->MenuEntry(QStringLiteral("材料采购科目(&C)"))->isVisible());
    EXPECT_FALSE(sale->cmdCkd()->isVisible());
    EXPECT_TRUE(cash->cmdPz()->isVisible());
    EXPECT_EQ(cash->cmdPz()->text(), QStringLiteral("记帐凭证..."));
    EXPECT_EQ(cash->Picture1()->model().jxcEdition, 0) << "the cash sale reads no edition";
    EXPECT_EQ(cash->Toolbar1(13)->text(), QStringLiteral("分仓库存"));
    EXPECT_FALSE(purchase->MenuEntry(QStringLiteral("付款过程(&X)"))->isEnabled());

    setEdition(0);
    // Only a form opened after the switch is examined for the full flow; the three above were
    // opened under edition 1.
    auto full = newDoc(QStringLiteral("J02"));
    EXPECT_TRUE(full->cmdRkd()->isVisible());
    EXPECT_TRUE(full->cmdHx()->isVisible());
    EXPECT_FALSE(full->Picture1()->model().IsDaiMa(18));
    EXPECT_EQ(full->Toolbar1(13)->text(), QStringLiteral("供应商付款情况"));
}

TEST_F(TradeDocOpenTest, ShowDocumentOpensTheFormByNameOnTheStoredDocument)
{
    storedTrade(QStringLiteral("J12"), QStringLiteral("XS1"), 4);
    bool checked = false;
    // The handler takes the place of the modal loop, so it must be registered before ShowDocument
    // runs. It gets the window before it is shown and has to load it itself, as otherwise the
    // sheet would still be empty when the number is read.
    env.dialogs().expectModal(QStringLiteral("^KvJ12$"), [&checked](QDialog& window) {
        auto& form = dynamic_cast<JxcTradeDocForm&>(window);
        app::EnsureLoaded(form);
        form.show();
        EXPECT_EQ(form.Picture1()->model().TextRect(2), QStringLiteral("XS1"));
        EXPECT_EQ(form.DocumentId(), QStringLiteral("4"));
        EXPECT_FALSE(form.Toolbar1(6)->isEnabled()) << "a document shown alone cannot be left for another";
        checked = true;
        return int(QDialog::Rejected);
    });
    KvJxc::ShowDocument(QStringLiteral("J12"), 4);
    // Without this flag a ShowDocument that opened nothing would leave the checks inside the
    // handler unrun.
    EXPECT_TRUE(checked);
}

// ---- Loading

using TradeDocLoadTest = TradeDocTest;

TEST_F(TradeDocLoadTest, TheStoredKindChoosesTheLayoutAndTheCashSaleKeepsItsBatch)
{
    // The kinds are stored as numbers: 1 is the receipt, 2 and 3 are the invoices. 0 stands for no
    // stored kind, and the layout then comes from the book's default.
    const struct {
        const char* type;
        int fplx;
        int cols;
    } cases[] = {{"J02", 1, 8}, {"J02", 2, 11}, {"J12", 3, 11}, {"J12", 0, 11}, {"J17", 1, 9}, {"J17", 3, 12}};
    qint64 id = 0;
    for (const auto& c : cases) {
        const QString type = QString::fromLatin1(c.type);
        SCOPED_TRACE(type.toStdString() + " fplx " + std::to_string(c.fplx));
        // The id rises over the whole table, not per type, so that each case has its own number
        // D1, D2 and so on.
        ++id;
        storedTrade(type, QStringLiteral("D%1").arg(id), id, {{QStringLiteral("fplx"), c.fplx}});
        auto form = storedDoc(type, QString::number(id));
        EXPECT_EQ(form->Picture1()->model().Cols(), c.cols) << "0 keeps the default kind (普通发票)";
        EXPECT_EQ(cell(*form, 1, c.cols), QStringLiteral("G1"));
        EXPECT_EQ(cell(*form, 1, 0), QStringLiteral("货物G1"));
        if (form->IsCashSale()) {
            // With fplx 1 the cash sale has Cols() = 9 and its batch in column 8; with fplx 3 the
            // batch is in column 11. Both must show the stored 3.
            EXPECT_EQ(cell(*form, 1, c.cols - 1), QStringLiteral("3"));
        }
        EXPECT_EQ(field(*form, 4), type == QLatin1String("J02") ? QStringLiteral("甲厂") : QStringLiteral("乙店"));
        EXPECT_EQ(form->windowTitle(), QStringLiteral("正在修改..."));
        EXPECT_EQ(form->Lszd3(), QStringLiteral("7"));
    }
}

TEST_F(TradeDocLoadTest, TheHeadOfEachFormIsFilledFromItsOwnColumns)
{
    // Both documents have id 1: ids are counted for each document type, so type and id together
    // name a document. The column ydh also depends on the type. It holds the source order of a
    // purchase, shown in field 14, but an address typed on a cash sale, shown in field 20.
    storedTrade(QStringLiteral("J02"), QStringLiteral("CG1"), 1,
                {{QStringLiteral("ydh"), QStringLiteral("CD9")}, {QStringLiteral("fph"), QStringLiteral("FP1")},
                 {QStringLiteral("cka"), QStringLiteral("01")}, {QStringLiteral("pzlx"), QStringLiteral("记")},
                 {QStringLiteral("pzh"), QStringLiteral("12")}, {QStringLiteral("ddzz"), true}});
    storedTrade(QStringLiteral("J17"), QStringLiteral("XK1"), 1,
                {{QStringLiteral("cka"), QStringLiteral("01")}, {QStringLiteral("bb"), QStringLiteral("转帐")},
                 {QStringLiteral("hvlv"), QStringLiteral("现金")}, {QStringLiteral("ydh"), QStringLiteral("东街1号")},
                 {QStringLiteral("smallid"), 41}, {QStringLiteral("ddzz"), true}});
    // The same stored purchase is opened in both flows. Its cka is 01 each time, yet fields 17 and
    // 18 must stay empty in the full flow; everything else in the head is equal.
    for (int edition : {0, 1}) {
        setEdition(edition);
        auto form = storedDoc(QStringLiteral("J02"), QStringLiteral("1"));
        EXPECT_EQ(field(*form, 14), QStringLiteral("CD9"));
        EXPECT_EQ(form->SourceNumber(), QStringLiteral("CD9"));
        EXPECT_EQ(field(*form, 8), QStringLiteral("FP1"));
        EXPECT_EQ(form->VoucherWord() + form->VoucherNumber(), QStringLiteral("记12"));
        EXPECT_TRUE(form->Picture1()->model().terminated);
        EXPECT_EQ(field(*form, 17) + u'|' + field(*form, 18), edition == 1 ? QStringLiteral("01|仓库01") : QStringLiteral("|"))
            << "the warehouse shows in the simplified flow only";
    }
    auto cash = storedDoc(QStringLiteral("J17"), QStringLiteral("1"));
    QStringList head;
    for (int i : {7, 8, 16, 18, 20})
        head << field(*cash, i);
    EXPECT_EQ(head.join(u'|'), QStringLiteral("01|仓库01|转帐|现金|东街1号"));
    EXPECT_EQ(cash->SmallId(), QStringLiteral("41"));
    EXPECT_FALSE(cash->Picture1()->model().terminated) << "a cash sale never shows the stop stamp";
}

TEST_F(TradeDocLoadTest, TheWriteOffStampTheVoucherButtonAndTheState)
{
    storedTrade(QStringLiteral("J02"), QStringLiteral("CG1"), 1);
    // The goods note names the purchase in ydh and takes the whole quantity, 2 of 2, which is what
    // makes the purchase count as written off. CG2 has no note, and so no stamp.
    document(QStringLiteral("J03"), QStringLiteral("RK1"), 1, {{QStringLiteral("ydh"), QStringLiteral("CG1")}});
    line(QStringLiteral("J03"), QStringLiteral("RK1"), 1, {{QStringLiteral("hwdm"), QStringLiteral("G1")}, {QStringLiteral("sl"), QStringLiteral("2")}});
    // The book is in 2024, so a document of December 2023 has no month there in which its voucher
    // could be booked.
    storedTrade(QStringLiteral("J02"), QStringLiteral("CG2"), 2, {{QStringLiteral("fsrq"), QStringLiteral("2023-12-5")}});
    storedTrade(QStringLiteral("J02"), QStringLiteral("CG3"), 3, {{QStringLiteral("gzbj"), true}});

    auto drawn = storedDoc(QStringLiteral("J02"), QStringLiteral("1"));
    EXPECT_TRUE(drawn->Picture1()->model().writtenOff);
    EXPECT_TRUE(drawn->cmdPz()->isEnabled());
    setEdition(1);
    auto simplified = storedDoc(QStringLiteral("J02"), QStringLiteral("1"));
    EXPECT_FALSE(simplified->Picture1()->model().writtenOff) << "the simplified flow books its own goods note";
    setEdition(0);

    auto lastYear = storedDoc(QStringLiteral("J02"), QStringLiteral("2"));
    EXPECT_FALSE(lastYear->cmdPz()->isEnabled()) << "a voucher is booked in the book's year only";
    EXPECT_FALSE(lastYear->Picture1()->model().writtenOff);

    auto posted = storedDoc(QStringLiteral("J02"), QStringLiteral("3"));
    EXPECT_EQ(posted->windowTitle(), QStringLiteral("正在查看..."));
    EXPECT_TRUE(posted->IsReadOnly());
    // A posted document is for reading only, but the supplier's payment statement changes nothing
    // and therefore keeps its button while the editing button loses it.
    EXPECT_TRUE(posted->Toolbar1(13)->isEnabled()) << "the supplier's statement stays available";
    EXPECT_FALSE(posted->Toolbar1(1)->isEnabled());
}

TEST_F(TradeDocLoadTest, LoadingDropsTheDraftOfTheTypeAndAGoneIdSaysSo)
{
    storedTrade(QStringLiteral("J12"), QStringLiteral("XS1"), 1);
    auto form = newDoc(QStringLiteral("J12"));
    // The drafts are added after the form is open, because opening would already have removed the
    // J12 one. What is tested is that GoToData, called on an open form, removes it as well.
    draftRow(QStringLiteral("J12"));
    draftRow(QStringLiteral("J11"));
    form->SetDocumentId(QStringLiteral("1"));
    form->GoToData();
    EXPECT_EQ(draftRows(QStringLiteral("J12")), 0);
    EXPECT_EQ(draftRows(QStringLiteral("J11")), 1);

    env.dialogs().expectMsgBox(QStringLiteral("^此单据已被其他用户删除，您不能修改！$"), dialogs::vbOK);
    // No J17 with id 9 exists. The form says so and stays empty, and it does not turn into a new
    // document, so it cannot be saved as one under that id.
    auto gone = storedDoc(QStringLiteral("J17"), QStringLiteral("9"));
    EXPECT_TRUE(field(*gone, 2).isEmpty());
    EXPECT_FALSE(gone->IsNewDocument());
}

// ---- The check of the value being left

using TradeDocCheckTest = TradeDocTest;

TEST_F(TradeDocCheckTest, WarehouseFieldsAreLookedUpWhereTheFormNamesAWarehouse)
{
    // In the full flow, field 18 of a purchase names nothing: 01 and the unknown 99 both pass, no
    // box appears and the field stays empty. Where a warehouse is looked up, the typed code is
    // replaced by its name, 01 becoming 仓库01, and 99 is refused.
    const struct {
        const char* type;
        int edition;
        int field;
        bool looked;
    } cases[] = {{"J02", 1, 18, true}, {"J12", 1, 18, true}, {"J02", 0, 18, false}, {"J17", 0, 8, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " edition " + std::to_string(c.edition));
        setEdition(c.edition);
        auto form = newDoc(QString::fromLatin1(c.type));
        editField(*form, c.field, QStringLiteral("01"));
        EXPECT_TRUE(form->DataIsRight());
        EXPECT_EQ(field(*form, c.field), c.looked ? QStringLiteral("仓库01") : QString());
        editField(*form, c.field, QStringLiteral("99"));
        if (c.looked)
            env.dialogs().expectMsgBox(QStringLiteral("^仓库代码错误！$"), dialogs::vbOK);
        EXPECT_EQ(form->DataIsRight(), !c.looked);
    }
}

TEST_F(TradeDocCheckTest, RepeatedGoodsAreRefusedExceptOnTheCashSale)
{
    const struct {
        const char* type;
        int other;
        bool refused;
    } cases[] = {{"J02", 7, true}, {"J12", 199, true}, {"J17", 7, false}, {"J17", 199, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " line " + std::to_string(c.other));
        auto form = newDoc(QString::fromLatin1(c.type));
        form->Picture1()->LoseSetfocus();
        form->Picture1()->model().SetTextArray(c.other, form->Picture1()->model().Cols(), QStringLiteral("G1"));
        editCell(*form, 3, 0, QStringLiteral("G1"));
        if (c.refused)
            env.dialogs().expectMsgBox(QStringLiteral("^货物代码不能重复！$"), dialogs::vbOK);
        EXPECT_EQ(form->DataIsRight(), !c.refused);
    }
}

TEST_F(TradeDocCheckTest, PartiesAndSalesmenAreCheckedAndTheSalesFormsSellOnlySaleableGoods)
{
    auto purchase = newDoc(QStringLiteral("J02"));
    // S9 is no supplier in the book. After the refusal the field is emptied, so the wrong code is
    // not left standing beside the party's code in field 3.
    editField(*purchase, 4, QStringLiteral("S9"));
    env.dialogs().expectMsgBox(QStringLiteral("^供应商代码错误！$"), dialogs::vbOK);
    EXPECT_FALSE(purchase->DataIsRight());
    EXPECT_TRUE(field(*purchase, 4).isEmpty());
    // G2 is the goods record that is not for sale. The purchase takes it; the sales forms below
    // answer as if the code did not exist.
    editCell(*purchase, 1, 0, QStringLiteral("G2"));
    EXPECT_TRUE(purchase->DataIsRight()) << "any goods may be bought";

    for (const char* type : {"J12", "J17"}) {
        auto sale = newDoc(QString::fromLatin1(type));
        // E2 is an employee without the salesman property. The message differs from that for an
        // unknown code, because the record is found but may not be used here.
        editField(*sale, 10, QStringLiteral("E2"));
        env.dialogs().expectMsgBox(QStringLiteral("^请选择是‘业务员’属性的职员！$"), dialogs::vbOK);
        EXPECT_FALSE(sale->DataIsRight()) << type;
        editCell(*sale, 1, 0, QStringLiteral("G2"));
        env.dialogs().expectMsgBox(QStringLiteral("^货物代码错误！$"), dialogs::vbOK);
        EXPECT_FALSE(sale->DataIsRight()) << type;
    }
}

TEST_F(TradeDocCheckTest, AGoodsCodeProposesThePriceOfItsSide)
{
    // Buying price 80 and selling price 100 differ so that the proposed price shows which side was
    // read.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [cunhuodaima] SET [chjhdj]=80, [chxsj]=100 WHERE [chdm]='G1'"));
    setDefaultKind(QStringLiteral("增值税发票"));
    const struct {
        const char* type;
        // Amounts on the sheet are held in hundredths without a point, prices are not. For the
        // purchase: 2 × 80.00 = 160.00, shown as 16000; the VAT at 17 % is 27.20, shown as 2720;
        // the total is 18720. The empty place is the expense, which nobody entered.
        const char* line;
    } cases[] = {{"J02", "2|17|80.00|93.60|16000|2720||18720"}, {"J17", "2|17|100.00|117.00|20000|3400||23400"}};
    for (const auto& c : cases) {
        auto form = newDoc(QString::fromLatin1(c.type));
        form->Picture1()->LoseSetfocus();
        // The quantity is there before the goods code is entered, so the proposed price can be
        // multiplied out at once. In the other order the amounts would stay empty.
        form->Picture1()->model().SetTextArray(1, 3, QStringLiteral("2"));
        editCell(*form, 1, 0, QStringLiteral("G1"));
        form->Picture1()->model().CanExit = false;
        EXPECT_TRUE(form->DataIsRight()) << c.type;
        QStringList line;
        for (int col = 3; col <= 10; ++col)
            line << cell(*form, 1, col);
        EXPECT_EQ(line.join(u'|'), QString::fromLatin1(c.line)) << c.type << ": the VAT invoice takes the default rate";
    }
}

TEST_F(TradeDocCheckTest, AViewedDocumentPassesUnexamined)
{
    storedTrade(QStringLiteral("J17"), QStringLiteral("XK1"), 1);
    auto form = storedDoc(QStringLiteral("J17"), QStringLiteral("1"), true);
    // 99 in this field is refused on an editable cash sale, as the warehouse test shows. Here no
    // box is expected and the answer is true, so a document opened for viewing can always be left.
    form->Picture1()->InTxtRect(8);
    form->Picture1()->SetText(QStringLiteral("99"));
    EXPECT_TRUE(form->DataIsRight());
}

// ---- The whole check

using TradeDocWholeCheckTest = TradeDocTest;

TEST_F(TradeDocWholeCheckTest, EachFormStopsAtItsFirstGap)
{
    // Several cases open two gaps at once to fix the order of the checks: the warehouse is
    // reported before the supplier in the simplified purchase, and on a cash sale the summary
    // comes before the warehouse and the warehouse before the salesman. The editor is the field
    // the form must jump to; 0 means that the position is not examined.
    const struct {
        const char* type;
        int edition;
        bool joined;
        std::function<void(jxcsheet::JxcSheetModel&)> change;
        const char* message; // empty: the document passes
        int editor;
    } cases[] = {
        {"J02", 1, false, [](auto& m) { m.SetTextRect(17, {}); m.SetTextRect(3, {}); }, "仓库名称不能为空！", 18},
        {"J02", 0, false, [](auto& m) { m.SetTextRect(17, {}); }, "", 0},
        {"J12", 0, false, [](auto& m) { m.SetTextRect(3, {}); }, "客户不能为空！", 4},
        {"J17", 0, false, [](auto& m) { m.SetTextRect(7, {}); m.SetTextRect(10, {}); }, "仓库名称不能为空！", 8},
        {"J17", 0, false, [](auto& m) { m.SetTextRect(6, {}); m.SetTextRect(7, {}); }, "摘要不能为空！", 6},
        {"J17", 0, false, [](auto& m) { m.SetTextRect(18, QStringLiteral("银行")); }, "帐户错误，请重新输入！", 18},
        {"J17", 0, true, [](auto& m) { m.SetTextRect(18, QStringLiteral("银行")); }, "帐户错误，请重新输入！", 18},
        {"J17", 0, true, [](auto& m) { m.SetTextRect(18, {}); }, "帐户不能为空！", 18},
        {"J17", 0, false, [](auto& m) { m.SetTextRect(18, {}); }, "", 0},
        {"J17", 0, false, [](auto& m) { m.SetTextRect(16, QStringLiteral("支票'")); }, "收款方式错误，请重新输入！", 16},
        {"J17", 0, false, [](auto& m) { m.SetTextRect(16, {}); }, "", 0},
        {"J17", 0, false, [](auto& m) { m.SetTextArray(1, 12, {}); }, "第一条记录的货物代码不能为空！", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.message);
        setEdition(c.edition);
        setJoined(c.joined);
        auto form = newDoc(QString::fromLatin1(c.type));
        typeDocument(*form);
        c.change(form->Picture1()->model());
        // Forgets what opening and typing may have recorded, so the count of one box below belongs
        // to DataIsOk alone. It must come before expectMsgBox.
        env.dialogs().clear();
        const QString message = QString::fromUtf8(c.message);
        if (message.isEmpty()) {
            EXPECT_TRUE(form->DataIsOk());
            continue;
        }
        env.dialogs().expectMsgBox(QStringLiteral("^") + message + u'$', dialogs::vbOK);
        EXPECT_FALSE(form->DataIsOk());
        EXPECT_EQ(env.dialogs().recorded().size(), 1);
        if (c.editor > 0) {
            EXPECT_EQ(form->Picture1()->model().txtIndex, c.editor);
        }
    }
}

TEST_F(TradeDocWholeCheckTest, PrintingFromTheCashSalesMenuSkipsTheAccountChecks)
{
    // Joined and with an unknown account, the document would fail the full check, so the two ways
    // to print can be told apart by whether the account is mentioned.
    setJoined(true);
    auto form = newDoc(QStringLiteral("J17"));
    typeDocument(*form);
    form->Picture1()->model().SetTextRect(18, QStringLiteral("银行"));
    // Printing may raise boxes of its own that this test does not care about. They are let through
    // and only their texts are searched.
    env.dialogs().allowUnexpected(true);
    form->MenuEntry(QStringLiteral("打印(&P)"))->trigger();
    EXPECT_FALSE(env.dialogs().texts().join(u'|').contains(QStringLiteral("帐户"))) << env.dialogs().texts().join(u'|').toStdString();
    // Empties the record between the two ways to print; the next check then sees only what the
    // toolbar raised.
    env.dialogs().clear();
    form->Toolbar1(16)->trigger();
    EXPECT_TRUE(env.dialogs().texts().contains(QStringLiteral("帐户错误，请重新输入！"))) << "the toolbar's print checks them";
}

// ---- Keys and pop-up lists

class TradeDocKeysTest : public TradeDocTest {
protected:
    static bool lockedAfter(JxcTradeDocForm& form, int field, int key, int shift = 0)
    {
        // The key is sent as the sheet's signal and not as a real key press, so the handler's
        // decision can be read directly from Locked: true means that the sheet swallows the key
        // and the text stays as it is.
        form.Picture1()->LoseSetfocus();
        form.Picture1()->InTxtRect(field);
        jxcsheet::SheetKeyArgs args{key, shift};
        emit form.Picture1()->KeyDown(args);
        return form.Picture1()->model().Locked;
    }
    static QStringList entries(const QListWidget* list)
    {
        QStringList out;
        // A hidden list may still hold entries from an earlier field. It counts as empty here,
        // because the user is offered nothing.
        if (!list->isVisible())
            return out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
};

TEST_F(TradeDocKeysTest, TheSourceOrderFieldRefusesTypingAndTheRuleRangeDiffers)
{
    // Field 14 refuses even an ordinary digit or letter, since the order number may only come from
    // the picker. Key 219 is refused from field 11 on and taken in the fields 6 and 8, while key
    // 49 in field 16 shows that this later field is otherwise open to typing.
    const struct {
        const char* type;
        int field;
        int key;
        bool locked;
    } cases[] = {
        {"J02", 14, 49, true},  {"J12", 14, 65, true},  {"J02", 6, 219, false},
        {"J02", 11, 219, true}, {"J17", 16, 219, true}, {"J17", 8, 219, false},  {"J17", 16, 49, false},
    };
    for (const auto& c : cases) {
        auto form = newDoc(QString::fromLatin1(c.type));
        EXPECT_EQ(lockedAfter(*form, c.field, c.key), c.locked) << c.type << " field " << c.field << " key " << c.key;
    }
}

TEST_F(TradeDocKeysTest, TheFormsOwnFieldsOfferTheirLists)
{
    document(QStringLiteral("现金银行"), QStringLiteral("工行-东街"), 0);
    auto cash = newDoc(QStringLiteral("J17"));
    cash->Picture1()->LoseSetfocus();
    cash->Picture1()->InTxtRect(18);
    cash->Picture1()->editBox()->setText(QStringLiteral("工"));
    // The account list is not narrowed by the typed text: 现金 stays in it although 工 was typed. The
    // text only moves the selection to the first entry that matches.
    EXPECT_EQ(entries(cash->ListDm()), QStringList({QStringLiteral("工行-东街"), QStringLiteral("现金")})) << "every account";
    EXPECT_EQ(cash->ListDm()->currentRow(), 0);
    jxcsheet::SheetKeyArgs enter{13, 0};
    emit cash->Picture1()->KeyDown(enter);
    // Warehouse entries have the form code-name and are cut at the hyphen when taken. This account
    // has a hyphen in its own name, and the same cut would leave 工行, which is no account.
    EXPECT_EQ(cash->Picture1()->Text(), QStringLiteral("工行-东街")) << "an account is taken whole";

    cash->Picture1()->LoseSetfocus();
    cash->Picture1()->InTxtRect(8);
    cash->Picture1()->editBox()->setText(QStringLiteral("0"));
    EXPECT_EQ(entries(cash->ListDm()), QStringList({QStringLiteral("01-仓库01")}));
    EXPECT_EQ(entries(cash->ListMc()), QStringList());
    const QWidget* box = cash->Picture1()->editBox();
    // The edit box and the list have different parents, so the position of the box is mapped into
    // the parent of the list before the two are compared.
    EXPECT_EQ(cash->ListDm()->x(), box->mapTo(cash->ListDm()->parentWidget(), QPoint(0, 0)).x()) << "the list opens under its field";
    emit cash->Picture1()->KeyDown(enter);
    EXPECT_EQ(cash->Picture1()->Text(), QStringLiteral("01")) << "a warehouse is taken by its code";

    // The same field and the same text in both flows: the list opens only where field 18 is a
    // warehouse, with the single warehouse of the book in it.
    for (int edition : {0, 1}) {
        setEdition(edition);
        auto purchase = newDoc(QStringLiteral("J02"));
        purchase->Picture1()->LoseSetfocus();
        purchase->Picture1()->InTxtRect(18);
        purchase->Picture1()->editBox()->setText(QStringLiteral("0"));
        EXPECT_EQ(entries(purchase->ListDm()).size(), edition == 1 ? 1 : 0) << "edition " << edition;
    }
}

// ---- Pickers and account settings

using TradeDocPickerTest = TradeDocTest;

TEST_F(TradeDocPickerTest, WarehouseAndAccountPickersWriteTheirChoice)
{
    auto cash = newDoc(QStringLiteral("J17"));
    cash->Picture1()->LoseSetfocus();
    cash->Picture1()->InTxtRect(8);
    cash->Picture1()->model().CanExit = true;
    QString findField;
    // The form and this picker talk through globals. The form says in gstrFindField which column
    // it wants back, and the picker leaves the value in gstrFindValue. Both are read and written
    // inside the handler because that is the only time the picker is open.
    env.dialogs().expectModal(QStringLiteral("FrmSheZhiCfdd"), [&findField](QDialog&) {
        findField = mdlGlobal::gstrFindField;
        mdlGlobal::gstrFindValue = QStringLiteral("01");
        return int(QDialog::Accepted);
    });
    cash->FindDm();
    EXPECT_EQ(findField, QStringLiteral("代码"));
    EXPECT_EQ(cash->Picture1()->Text(), QStringLiteral("01"));
    // It was set to true before the pick, so false proves that the choice itself marked the
    // document as changed.
    EXPECT_FALSE(cash->Picture1()->model().CanExit);

    cash->Picture1()->LoseSetfocus();
    cash->Picture1()->InTxtRect(18);
    env.dialogs().expectModal(QStringLiteral("Kv_XianJinYinHang"), [](QDialog&) {
        // One global serves both ways here: it brings in the type of the calling form and takes
        // back the chosen account. An empty value after closing means that nothing was chosen, and
        // the form must then keep the account it had.
        EXPECT_EQ(mdlGlobal::gstrPickCaller, QStringLiteral("J17"));
        mdlGlobal::gstrPickCaller = QStringLiteral("现金");
        return int(QDialog::Accepted);
    });
    cash->FindDm();
    EXPECT_EQ(cash->Picture1()->Text(), QStringLiteral("现金"));
    env.dialogs().expectModal(QStringLiteral("Kv_XianJinYinHang"), [](QDialog&) {
        mdlGlobal::gstrPickCaller.clear();
        return int(QDialog::Rejected);
    });
    cash->FindDm();
    EXPECT_EQ(cash->Picture1()->Text(), QStringLiteral("现金")) << "closed without a choice";
}

TEST_F(TradeDocPickerTest, ThePartysAccountNeedsTheParty)
{
    const struct {
        const char* type;
        const char* entry;
        const char* message;
    } cases[] = {{"J02", "应付款科目(&F)", "供应商不能为空！"}, {"J12", "应收款科目(&S)", "客户不能为空！"}};
    for (const auto& c : cases) {
        auto form = newDoc(QString::fromLatin1(c.type));
        // The account belongs to the party, so without one there is nothing to set. The form names
        // the missing party, moves the editor to its field and opens no window; an opened window
        // would be an unexpected dialog here.
        env.dialogs().expectMsgBox(QStringLiteral("^") + QString::fromUtf8(c.message) + u'$', dialogs::vbOK);
        form->MenuEntry(QString::fromUtf8(c.entry))->trigger();
        EXPECT_EQ(form->Picture1()->model().txtIndex, 4) << c.type;
    }
    auto cash = newDoc(QStringLiteral("J17"));
    EXPECT_TRUE(cash->MenuEntry(QStringLiteral("销售费用科目(&L)")));
    // A cash sale is paid at once and has no receivable, so it lacks that menu entry but keeps the
    // one for the sales expense.
    EXPECT_FALSE(cash->MenuEntry(QStringLiteral("应收款科目(&S)")));
}

TEST_F(TradeDocPickerTest, AnAccountSavedInTheSettingWindowMarksTheDocumentChanged)
{
    for (int answer : {int(QDialog::Accepted), int(QDialog::Rejected)}) {
        auto form = newDoc(QStringLiteral("J02"));
        typeDocument(*form);
        // Both flags start at the opposite of what a saved account must set. A saved account
        // changes how the voucher is composed, so the document counts as changed and its voucher
        // is to be proposed anew. A window that was closed without saving must leave both flags
        // alone.
        form->Picture1()->model().CanExit = true;
        form->Picture1()->model().CanAdd_Pz = false;
        QVariantMap handed;
        env.dialogs().expectModal(QStringLiteral("Kv_KuaiJiKeMu"), [&handed, answer](QDialog& window) {
            for (const char* member : {"KjkmName", "Djlx", "ReadOnly"})
                handed.insert(QString::fromLatin1(member), window.property(member));
            // The party's code is handed over in a global, the rest as properties of the window.
            // All of it is read inside the handler, while the window still exists.
            handed.insert(QStringLiteral("party"), mdlGlobal::gstrJxcAcctCode);
            return answer;
        });
        form->MenuEntry(QStringLiteral("应付款科目(&F)"))->trigger();
        EXPECT_EQ(handed.value(QStringLiteral("KjkmName")).toString(), QStringLiteral("应付款科目"));
        EXPECT_EQ(handed.value(QStringLiteral("Djlx")).toString(), QStringLiteral("J02"));
        EXPECT_FALSE(handed.value(QStringLiteral("ReadOnly")).toBool());
        EXPECT_EQ(handed.value(QStringLiteral("party")).toString(), QStringLiteral("S1"));
        const bool saved = answer == QDialog::Accepted;
        EXPECT_EQ(form->Picture1()->model().CanExit, !saved);
        EXPECT_EQ(form->Picture1()->model().CanAdd_Pz, saved);
    }
}

TEST_F(TradeDocPickerTest, TheSourceOrderFieldKeepsItsCopyAndTheEditor)
{
    auto form = newDoc(QStringLiteral("J02"));
    // The field shows the order in 14 and its copy is in 13. The number is written into the model
    // as well as the editor, so that the picker starts from a document that already names CD1.
    editField(*form, 14, QStringLiteral("CD1"));
    form->Picture1()->model().CanExit = true;
    form->Picture1()->model().SetTextRect(14, QStringLiteral("CD1"));
    env.dialogs().expectModal(QStringLiteral("^Kv_YuanDanJu$"), [](QDialog& d) {
        d.reject();
        return int(QDialog::Rejected);
    });
    form->FindDm();
    const jxcsheet::JxcSheetModel& m = form->Picture1()->model();
    EXPECT_EQ(m.TextRect(13), QStringLiteral("CD1"));
    // Closing the picker must give the user back the state from before: the editor open, and on
    // the same field.
    EXPECT_TRUE(m.inText);
    EXPECT_EQ(m.txtIndex, 14);
    EXPECT_TRUE(m.CanExit) << "the same order leaves the document unchanged";
}

TEST_F(TradeDocPickerTest, TheCashSalesCustomerSearchNeverWritesAnEarlierPick)
{
    auto form = newDoc(QStringLiteral("J17"));
    editField(*form, 4, QStringLiteral("C1"));
    form->ListNoVisble();
    form->Picture1()->model().CanExit = true;
    // Plants a result as another form's pick might have left it. The search has to clear the
    // global before it opens anything; otherwise closing the window without a choice would put
    // EARLIER into the customer field.
    mdlGlobal::gstrPickResult = QStringLiteral("EARLIER");
    // Where the search window is not registered, the form says that the function is not available.
    // The checks after ChooseKeHu are the same in both cases, as neither brings a choice.
    if (FormRegistry::IsRegistered(QStringLiteral("Kv_选择客户")))
        env.dialogs().expectModal(QStringLiteral(".*"), [](QDialog&) { return int(QDialog::Rejected); });
    else
        env.dialogs().expectMsgBox(QStringLiteral("^此功能尚未提供。$"), dialogs::vbOK);
    form->ChooseKeHu();
    EXPECT_EQ(form->Picture1()->Text(), QStringLiteral("C1"));
    EXPECT_TRUE(form->Picture1()->model().CanExit);
    EXPECT_TRUE(mdlGlobal::gstrPickResult.isEmpty());
}

TEST_F(TradeDocPickerTest, TheStockQueryCountsTheMovementsBeforeTheCashSale)
{
    if (!FormRegistry::IsRegistered(QStringLiteral("Kv_查找分仓库存")))
        GTEST_SKIP() << "the stock query window is not part of this build";
    // smallid gives the order in which documents move the stock. With 41 as the highest number, a
    // new cash sale would get 42, and that is the bound it hands to the query. The stored one has
    // 17 and must hand over its own number, so that later movements are not counted.
    document(QStringLiteral("J21"), QStringLiteral("LL1"), 1, {{QStringLiteral("fsrq"), QStringLiteral("2024-3-2")}, {QStringLiteral("smallid"), 41}});
    storedTrade(QStringLiteral("J17"), QStringLiteral("XK1"), 1, {{QStringLiteral("smallid"), 17}});
    const struct {
        bool stored;
        int bound;
    } cases[] = {{false, 42}, {true, 17}};
    for (const auto& c : cases) {
        auto form = c.stored ? storedDoc(QStringLiteral("J17"), QStringLiteral("1")) : newDoc(QStringLiteral("J17"));
        QVariant handed;
        env.dialogs().expectModal(QStringLiteral(".*"), [&handed](QDialog& window) {
            handed = window.property("PostingBound");
            return int(QDialog::Rejected);
        });
        form->Toolbar1(13)->trigger();
        EXPECT_EQ(handed.toInt(), c.bound) << (c.stored ? "stored" : "new");
    }
}

// ---- Saving

using TradeDocSaveTest = TradeDocTest;

TEST_F(TradeDocSaveTest, ANewDocumentIsStoredAndTheFormMovesToTheNextOne)
{
    const struct {
        // The expected heads follow the column lists below: party, kind and then the fields of the
        // type. 2 is the number of the ordinary invoice, the default kind of the book. ydh is the
        // source order CD9 for the purchase and the address for the cash sale.
        const char* type;
        const char* head; // dh-less columns of the stored header
        const char* lineColumns;
    } cases[] = {
        {"J02", "S1|2|CD9|进货", "G1|2|200.00|34.00"},
        {"J17", "C1|2|01|转帐|现金|东街1号", "G1|2|200.00|34.00"},
    };
    for (const auto& c : cases) {
        const QString type = QString::fromLatin1(c.type);
        SCOPED_TRACE(type.toStdString());
        auto form = newDoc(type, QStringLiteral("1"));
        // The number is read before saving, since the form then moves on to the next document and
        // shows another one.
        const QString number = field(*form, 2);
        typeDocument(*form);
        form->Picture1()->model().SetTextRect(6, QStringLiteral("进货"));
        if (!form->IsCashSale())
            form->Picture1()->model().SetTextRect(14, QStringLiteral("CD9"));
        // Added after opening, which would have dropped it. Saving must remove it, or the next
        // document of the type would find the voucher draft of this one.
        draftRow(type);
        form->WhenClickSaveDate();
        const QString columns = form->IsCashSale()
                                    ? QStringLiteral("[LSZD2] & '|' & [fplx] & '|' & [cka] & '|' & [bb] & '|' & [hvlv] & '|' & [ydh]")
                                    : QStringLiteral("[gys] & '|' & [fplx] & '|' & [ydh] & '|' & [zy]");
        EXPECT_EQ(text(QStringLiteral("SELECT %1 FROM [jxcgczb] WHERE [djlx]='%2' AND [id]=1 AND [dh]='%3'").arg(columns, type, number)),
                  QString::fromUtf8(c.head));
        EXPECT_EQ(text(QStringLiteral("SELECT [hwdm] & '|' & [sl] & '|' & [je] & '|' & [zzse] FROM [jxcgcfb] WHERE [djlx]='%1'").arg(type)),
                  QString::fromLatin1(c.lineColumns));
        // After the save the form stands on a new document: the next id, another number, an empty
        // party, and nothing unsaved.
        EXPECT_EQ(form->DocumentId(), QStringLiteral("2"));
        EXPECT_TRUE(form->IsNewDocument());
        EXPECT_NE(field(*form, 2), number);
        EXPECT_TRUE(field(*form, 3).isEmpty());
        EXPECT_TRUE(form->Picture1()->model().CanExit);
        EXPECT_EQ(draftRows(type), 0);
    }
}

TEST_F(TradeDocSaveTest, AStoredDocumentKeepsItsIdAndTheStoresRefusalsAreShown)
{
    storedTrade(QStringLiteral("J12"), QStringLiteral("XS1"), 3);
    auto form = storedDoc(QStringLiteral("J12"), QStringLiteral("3"));
    form->Picture1()->LoseSetfocus();
    form->Picture1()->model().SetTextRect(6, QStringLiteral("改过"));
    form->Picture1()->model().CanExit = false;
    form->WhenClickSaveDate();
    // Besides the changed summary, the id is still 3 and LSZD3 still 7. The latter is not on the
    // sheet, so a save that wrote only the visible fields would lose it.
    EXPECT_EQ(text(QStringLiteral("SELECT [zy] & '/' & [id] & '/' & [LSZD3] FROM [jxcgczb] WHERE [djlx]='J12'")), QStringLiteral("改过/3/7"));
    EXPECT_FALSE(form->IsNewDocument());
    EXPECT_EQ(form->DocumentId(), QStringLiteral("3"));

    const struct {
        const char* type;
        std::function<void(jxcsheet::JxcSheetModel&)> change;
        const char* message;
    } cases[] = {
        {"J02", [](auto& m) { m.SetTextRect(3, QStringLiteral("S9")); }, "供应商代码已被其他用户修改，请重新输入！"},
        {"J17", [](auto& m) { m.SetTextRect(7, QStringLiteral("99")); }, "仓库代码已被其他用户修改，请重新输入！"},
        {"J17", [](auto& m) { m.SetTextRect(9, QStringLiteral("E9")); }, "业务员代码已被其他用户修改，请重新输入！"},
    };
    for (const auto& c : cases) {
        auto doc = newDoc(QString::fromLatin1(c.type));
        typeDocument(*doc);
        c.change(doc->Picture1()->model());
        env.dialogs().expectMsgBox(QStringLiteral("^") + QString::fromUtf8(c.message) + u'$', dialogs::vbOK);
        doc->WhenClickSaveDate();
        EXPECT_EQ(env.dialogs().recorded().last().icon, dialogs::vbCritical) << c.message;
        // A refused save must leave the document marked as unsaved, or the user could close the
        // form and lose it without being asked.
        EXPECT_FALSE(doc->Picture1()->model().CanExit) << c.message;
        EXPECT_TRUE(doc->IsNewDocument());
    }
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx] IN ('J02','J17')")), QStringLiteral("0"));
}

TEST_F(TradeDocSaveTest, ASavedDocumentBooksItsProposedVoucherWithIt)
{
    joinWithLedger();
    const struct {
        const char* type;
        QStringList lines;
    } cases[] = {
        {"J02", {"记|1|1401|200.00|", "记|1|2202||234.00", "记|1|222101|34.00|"}},
        {"J12", {"记|1|1122|234.00|", "记|1|222102||34.00", "记|1|6001||200.00"}},
        {"J17", {"记|1|1001|234.00|", "记|1|222102||34.00", "记|1|6001||200.00"}},
    };
    for (const auto& c : cases) {
        const QString type = QString::fromLatin1(c.type);
        SCOPED_TRACE(type.toStdString());
        // The ledger is emptied before each type, so that each voucher gets the number 1 again.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [xpzk]"));
        auto form = newDoc(type);
        typeDocument(*form);
        if (!form->IsCashSale())
            form->Picture1()->model().SetTextRect(14, QStringLiteral("CD9"));
        ASSERT_TRUE(form->Save_DATA());
        EXPECT_EQ(ledgerLines(), c.lines);
        EXPECT_EQ(text(QStringLiteral("SELECT [pzlx] & '|' & [pzh] FROM [jxcgczb] WHERE [djlx]='%1'").arg(type)), QStringLiteral("记|1"));
        EXPECT_EQ(draftRows(type), 0);
        if (form->IsCashSale())
            continue;
        // The next document starts without the order the last one was drawn from.
        EXPECT_TRUE(field(*form, 14).isEmpty());
        EXPECT_TRUE(form->SourceNumber().isEmpty());
        typeDocument(*form);
        // Gives the second document a number of its own after typeDocument has filled in the rest.
        form->Picture1()->model().SetTextRect(2, QStringLiteral("第二张"));
        ASSERT_TRUE(form->Save_DATA());
        // Nz turns a missing value into an empty text, so a second document without a source gives
        // an empty entry next to CD9.
        EXPECT_EQ(column(QStringLiteral("SELECT Nz([ydh],'') FROM [jxcgczb] WHERE [djlx]='%1' ORDER BY [id]").arg(type)),
                  (QStringList{QStringLiteral("CD9"), QString()}));
    }
}

TEST_F(TradeDocSaveTest, TheVoucherAsEditedInEntryIsBookedWithItsDayAndAmounts)
{
    joinWithLedger();
    auto form = newDoc(QStringLiteral("J12"));
    typeDocument(*form);
    bool shown = false;
    // The voucher button writes the proposal to the drafts and then opens voucher entry on it. The
    // handler edits the draft table directly, as entry would.
    env.dialogs().expectModal(QStringLiteral("^VCH_lr_zz$"), [&shown](QDialog& d) {
        shown = true;
        auto& entry = dynamic_cast<VoucherEntryWindow&>(d);
        EXPECT_EQ(entry.Jxc_调用, QStringLiteral("J12"));
        EXPECT_FALSE(entry.ControlInput);
        // What the operator changed in voucher entry: the day within the document's month and how the total is split.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [lsxpzk] SET [Fdate]=#2024-03-09# WHERE [Fmodule]='J12'"));
        // 44.00 and 190.00 still add up to 234.00, so the voucher balances against the untouched
        // receivable.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [lsxpzk] SET [Fcredit]='44.00' WHERE [Fmodule]='J12' AND [facctid1]='222102'"));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [lsxpzk] SET [Fcredit]='190.00' WHERE [Fmodule]='J12' AND [facctid1]='6001'"));
        return int(QDialog::Rejected);
    });
    form->cmdPz()->click();
    ASSERT_TRUE(shown);
    // With this flag off, the save takes the draft as it stands. If it were still on, the save
    // would compose the proposal anew from the document and lose the day and the amounts entered
    // above.
    EXPECT_FALSE(form->Picture1()->model().CanAdd_Pz);
    ASSERT_TRUE(form->Save_DATA());
    EXPECT_EQ(ledgerLines(), (QStringList{QStringLiteral("记|1|1122|234.00|"), QStringLiteral("记|1|222102||44.00"),
                                          QStringLiteral("记|1|6001||190.00")}));
    // The document is of 5 March and the voucher of 9 March: the edited day wins as long as it
    // lies in the document's month.
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT Format([fdate],'yyyy-m-d') FROM [xpzk]")), QStringList{QStringLiteral("2024-3-9")});

    // Kept apart from the ledger, a document without a voucher has none to show.
    setJoined(false);
    typeDocument(*form);
    env.dialogs().expectMsgBox(QStringLiteral("^进销存没有和帐务结合，不能生成凭证！$"), dialogs::vbOK);
    form->cmdPz()->click();
}

TEST_F(TradeDocSaveTest, AProposalMovedToAnotherMonthIsBookedInTheDocumentsMonthOnceAndGoesWithIt)
{
    joinWithLedger();
    auto form = newDoc(QStringLiteral("J12"));
    typeDocument(*form);
    const QString number = field(*form, 2);
    env.dialogs().expectModal(QStringLiteral("^VCH_lr_zz$"), [this](QDialog& d) {
        auto& entry = dynamic_cast<VoucherEntryWindow&>(d);
        entry.Load();
        EXPECT_EQ(entry.Header().ue, QStringLiteral("3"));
        // Month 2 is typed into a voucher whose document is of March. The refusal also puts the 3
        // back, so the wrong month does not stay in the header.
        env.dialogs().expectMsgBox(QStringLiteral("^凭证日期必须在单据所在月份！$"), dialogs::vbOK);
        entry.Editor()->setText(QStringLiteral("2"));
        entry.LostMonthFocus();
        EXPECT_EQ(entry.Header().ue, QStringLiteral("3"));
        // A draft that reached April all the same (written by an older version, say).
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [lsxpzk] SET [Fdate]=#2024-04-05# WHERE [Fmodule]='J12'"));
        return int(QDialog::Rejected);
    });
    form->cmdPz()->click();
    ASSERT_TRUE(form->Save_DATA());
    const QString booked = QStringLiteral("SELECT [Fgroup] & [Fnum] & '|' & [ue] & '|' & Format([fdate],'yyyy-m-d') FROM [xpzk]");
    EXPECT_EQ(column(booked), QStringList(3, QStringLiteral("记1|3|2024-3-5")));

    // Changed and saved again: the one voucher is rewritten in March, none is left elsewhere.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [lsxpzk] SET [Fdate]=#2024-02-05# WHERE [Fmodule]='J12'"));
    auto stored = storedDoc(QStringLiteral("J12"), QStringLiteral("1"));
    editField(*stored, 6, QStringLiteral("改过"));
    stored->Picture1()->LoseSetfocus();
    stored->Picture1()->model().CanAdd_Pz = true;
    ASSERT_TRUE(stored->Save_DATA());
    // Still three lines. Had the second save added a voucher and not replaced the first, there
    // would be six, or some of them in another month.
    EXPECT_EQ(column(booked), QStringList(3, QStringLiteral("记1|3|2024-3-5")));
    stored->Picture1()->model().CanExit = true;

    env.dialogs().expectMsgBox(QStringLiteral("^确实要删除第 .* 号单据及其相关的凭证吗？$"), dialogs::vbYes);
    // The voucher goes together with the document, after a single question that names both.
    ASSERT_TRUE(JxcDocumentCopy::Del_DanJu_Jxc(QStringLiteral("J12"), number, true));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [xpzk]")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx]='J12'")), QStringLiteral("0"));
}

TEST_F(TradeDocSaveTest, AStoredDocumentRewritesItsVoucherUnderItsNumber)
{
    joinWithLedger();
    storedTrade(QStringLiteral("J02"), QStringLiteral("CG1"), 1, {{QStringLiteral("pzlx"), QStringLiteral("记")}, {QStringLiteral("pzh"), QStringLiteral("3")}});
    // The stored voucher has only two lines and lacks the VAT. Three lines afterwards, with the
    // amounts of the document, show that it was written anew and not merely kept, while its number
    // 3 stays.
    for (const char* account : {"1401", "2202"})
        addVoucherLine(QString::fromLatin1(account), 3, {{QStringLiteral("fmodule"), QStringLiteral("进销存")}});
    auto form = storedDoc(QStringLiteral("J02"), QStringLiteral("1"));
    editField(*form, 6, QStringLiteral("改过"));
    form->Picture1()->LoseSetfocus();
    form->Picture1()->model().CanAdd_Pz = true; // changed: the proposal is composed anew
    ASSERT_TRUE(form->Save_DATA());
    EXPECT_EQ(ledgerLines(), (QStringList{QStringLiteral("记|3|1401|200.00|"), QStringLiteral("记|3|2202||234.00"),
                                          QStringLiteral("记|3|222101|34.00|")}));
    EXPECT_EQ(text(QStringLiteral("SELECT [zy] & '|' & [pzlx] & '|' & [pzh] FROM [jxcgczb] WHERE [djlx]='J02'")), QStringLiteral("改过|记|3"));
    EXPECT_EQ(form->VoucherNumber(), QStringLiteral("3"));
}

TEST_F(TradeDocSaveTest, ANewDocumentAfterTheLastStoredOneHasNoVoucherOfItsOwn)
{
    storedTrade(QStringLiteral("J02"), QStringLiteral("CG1"), 1, {{QStringLiteral("pzlx"), QStringLiteral("记")}, {QStringLiteral("pzh"), QStringLiteral("3")}});
    addVoucherLine(QStringLiteral("1401"), 3, {{QStringLiteral("fmodule"), QStringLiteral("进销存")}});
    auto form = storedDoc(QStringLiteral("J02"), QStringLiteral("1"));
    // Stepping past the last stored document starts a new one in the same form, which has just
    // shown voucher 记3. If that word and number stayed behind, the save would ask whether to
    // delete a voucher, and could delete the one that belongs to CG1.
    form->WhenClickNext();
    ASSERT_TRUE(form->IsNewDocument());
    typeDocument(*form);
    const QString number = field(*form, 2);
    // Kept apart from the ledger, saving it asks nothing about a voucher it never had.
    ASSERT_TRUE(form->Save_DATA());
    EXPECT_TRUE(env.dialogs().recorded().isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT Nz([pzlx],'') & '|' & Nz([pzh],'') FROM [jxcgczb] WHERE [djlx]='J02' AND [dh]='%1'").arg(number)),
              QStringLiteral("|"));
    EXPECT_EQ(text(QStringLiteral("SELECT [pzlx] & '|' & [pzh] FROM [jxcgczb] WHERE [djlx]='J02' AND [dh]='CG1'")), QStringLiteral("记|3"));
    // The single voucher line of CG1 is untouched, and the new document has booked none.
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [xpzk]")), QStringLiteral("1"));
}

TEST_F(TradeDocSaveTest, ACashSaleNamesTheLineWhoseBatchIsMissingOrUnknown)
{
    goods(QStringLiteral("G3"), QStringLiteral("100"), true);
    // The costing method F05 makes the batch compulsory for G3. G1 has no such rule, so its lines
    // may leave the batch empty.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [cunhuodaima] SET [chjjfs]='F05' WHERE [chdm]='G3'"));
    const struct {
        const char* batch;
        const char* message;
    } cases[] = {{"", "第3条记录的货物是个别计价，批次不能未空！"}, {"99", "第3条分记录批次不存在，请重新输入！"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        auto form = newDoc(QStringLiteral("J17"));
        typeDocument(*form);
        jxcsheet::JxcSheetModel& m = form->Picture1()->model();
        for (int row : {2, 3})
            for (int col = 0; col <= m.Cols(); ++col)
                m.SetTextArray(row, col, m.TextArray(1, col));
        m.SetTextArray(3, 0, QStringLiteral("货物G3"));
        m.SetTextArray(3, m.Cols(), QStringLiteral("G3"));
        // Column 11 is the batch in the cash sale's invoice layout. An empty batch and the unknown
        // batch 99 get different messages, and neither stores anything.
        m.SetTextArray(3, 11, QString::fromLatin1(c.batch));
        env.dialogs().expectMsgBox(QStringLiteral("^") + QString::fromUtf8(c.message) + u'$', dialogs::vbOK);
        EXPECT_FALSE(form->Save_DATA());
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx]='J17'")), QStringLiteral("0"));
    }
}

TEST_F(TradeDocSaveTest, RefusedSavesLeaveDocumentAndVoucherAsTheyWere)
{
    // Separated from the ledger, a document with a voucher asks first: No keeps both, Yes drops the voucher.
    for (const int answer : {int(dialogs::vbNo), int(dialogs::vbYes)}) {
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb] WHERE [djlx]='J02'"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgcfb] WHERE [djlx]='J02'"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [xpzk]"));
        storedTrade(QStringLiteral("J02"), QStringLiteral("CG1"), 1, {{QStringLiteral("pzlx"), QStringLiteral("记")}, {QStringLiteral("pzh"), QStringLiteral("3")}});
        addVoucherLine(QStringLiteral("1401"), 3, {{QStringLiteral("fmodule"), QStringLiteral("进销存")}});
        addVoucherLine(QStringLiteral("2202"), 3, {{QStringLiteral("fmodule"), QStringLiteral("进销存")}, {QStringLiteral("fdebit"), QVariant()},
                                                   {QStringLiteral("fcredit"), QStringLiteral("100.00")}});
        auto form = storedDoc(QStringLiteral("J02"), QStringLiteral("1"));
        editField(*form, 6, QStringLiteral("改过"));
        form->Picture1()->LoseSetfocus();
        env.dialogs().expectMsgBox(QStringLiteral("^进销存已与帐务系统分离，保存单据将会删除已生成的凭证，是否继续？$"), answer);
        const bool yes = answer == dialogs::vbYes;
        EXPECT_EQ(form->Save_DATA(), yes);
        // After No, the summary is the old one too: the save is given up as a whole, not only its
        // voucher part. After Yes, the word and number on the document are cleared together with
        // the voucher lines, so it does not point to a voucher that is gone.
        EXPECT_EQ(text(QStringLiteral("SELECT [zy] & '|' & [pzlx] & '|' & [pzh] FROM [jxcgczb] WHERE [djlx]='J02'")),
                  yes ? QStringLiteral("改过||") : QStringLiteral("进货|记|3"));
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [xpzk]")), yes ? QStringLiteral("0") : QStringLiteral("2"));
    }

    // Joined, with no word of the journal type: nothing is stored.
    joinWithLedger();
    // Without a voucher word no voucher can be numbered. The document must not be stored either,
    // since a joined module would otherwise hold a document that the ledger does not know.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [m4box] WHERE [pzlbsx]='记帐凭证'"));
    auto form = newDoc(QStringLiteral("J12"));
    typeDocument(*form);
    env.dialogs().expectMsgBox(QStringLiteral("^凭证字已被删除，不能生成记帐凭证！$"), dialogs::vbOK);
    EXPECT_FALSE(form->Save_DATA());
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx]='J12'")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [xpzk] WHERE [Fmodule]='进销存'")), QStringLiteral("0"));
    EXPECT_FALSE(form->Picture1()->model().CanExit);
}

// The separation question is answered for the module as the form found it: joined with the ledger by
// another operator while it waited, 是 stores nothing, and the document keeps its voucher.
TEST_F(TradeDocSaveTest, AJoiningWhileTheSeparationQuestionWaitedRefusesTheSave)
{
    storedTrade(QStringLiteral("J02"), QStringLiteral("CG1"), 1, {{QStringLiteral("pzlx"), QStringLiteral("记")}, {QStringLiteral("pzh"), QStringLiteral("3")}});
    addVoucherLine(QStringLiteral("1401"), 3, {{QStringLiteral("fmodule"), QStringLiteral("进销存")}});
    auto form = storedDoc(QStringLiteral("J02"), QStringLiteral("1"));
    editField(*form, 6, QStringLiteral("改过"));
    form->Picture1()->LoseSetfocus();
    env.dialogs().expectMsgBox(QStringLiteral("^进销存已与帐务系统分离，保存单据将会删除已生成的凭证，是否继续？$"), dialogs::vbYes, [] {
        // Runs while the question is on the screen. The other client's update has to go through at
        // once, which it could not if the form kept the tables locked while waiting for the
        // answer.
        ASSERT_TRUE(testsupport::OtherClient(mdlDAO::AcctBook()->name()).SavesAtOnce(QStringLiteral("UPDATE [jxcinitialize] SET [SFJHZW]=-1")));
    });
    // The user agreed to lose the voucher of a separated module, and that is no longer the state.
    // The answer therefore no longer counts, and the save has to be started again.
    env.dialogs().expectMsgBox(QStringLiteral("^进销存已被其他用户与帐务系统结合使用，请重新保存！$"), dialogs::vbOK);
    EXPECT_FALSE(form->Save_DATA());
    EXPECT_EQ(text(QStringLiteral("SELECT [zy] & '|' & [pzlx] & '|' & [pzh] FROM [jxcgczb] WHERE [djlx]='J02'")), QStringLiteral("进货|记|3"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [xpzk]")), QStringLiteral("1"));
    for (const testsupport::RecordedBox& box : env.dialogs().recorded())
        EXPECT_FALSE(box.insideTransaction) << box.text.toStdString();
}

// The store asks the separation again for every document voucher: the module joined or separated since
// the form settled the voucher refuses, except a new document's, which had no voucher to lose.
TEST_F(TradeDocSaveTest, TheVoucherIsBookedOnlyForTheModuleAsTheFormFoundIt)
{
    const struct {
        const char* name;
        bool shownJoined;
        bool joinedNow;
        bool stored;  // the document's stored voucher 记3, else a new document's
        int result;
        const char* lines;  // voucher lines left
    } cases[] = {
        {"separated since, stored voucher", true, false, true, JxcSave::kLedgerSeparated, "1"},
        {"separated since, new document", true, false, false, JxcSave::kSaved, "1"},
        {"joined since", false, true, true, JxcSave::kLedgerJoined, "1"},
        {"separated as found, the user agreed", false, false, true, JxcSave::kSaved, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [xpzk]"));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [SFJHZW]=%1").arg(c.joinedNow ? -1 : 0));
        addVoucherLine(QStringLiteral("1401"), 3, {{QStringLiteral("fmodule"), QStringLiteral("进销存")}});
        JxcSave::VoucherInput voucher;
        voucher.word = QStringLiteral("记");
        voucher.number = c.stored ? QStringLiteral("3") : QStringLiteral("1");
        voucher.keepNumber = c.stored;
        voucher.header.year = 2024;
        // The month is read back from the planted line, so that the input names exactly the
        // voucher 记3 that is in the ledger.
        voucher.header.month = int(vb::Val(text(QStringLiteral("SELECT [ue] FROM [xpzk]"))));
        voucher.joinedAsShown = c.shownJoined;
        JxcSave::StoredVoucher stored;
        EXPECT_EQ(JxcSave::BookVoucher(voucher, c.stored, JxcSave::VoucherKind::Plain, stored), c.result);
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [xpzk]")), QString::fromLatin1(c.lines));
    }
}

// The receivable of a sale and the payable of a purchase that the module books show in the
// current-account ledger (应收明细账, 应付明细账) as the user asks for it, on the document's day.
TEST_F(TradeDocSaveTest, TheModulesReceivablesAndPayablesReachTheCurrentAccountLedger)
{
    joinWithLedger();
    // The ledger lists an account only as what its wlsx says it is, so the two accounts are first
    // marked as receivable and payable. The line after them turns the current accounts on,
    // starting with January 2024, before the document's day in March.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpyeyjlj] SET [wlsx]='应收账款' WHERE [Facctid]='1122'"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpyeyjlj] SET [wlsx]='应付账款' WHERE [Facctid]='2202'"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [sfqywlgl]=True, [wlqyn]='2024', [wlqyy]='1'"));
    const struct {
        const char* type;
        const char* kind;
        const char* account;
        const char* debit;
        const char* credit;
    } cases[] = {{"J12", "应收账款", "1122", "23400", ""}, {"J02", "应付账款", "2202", "", "23400"}};
    for (const auto& c : cases) {
        const QString type = QString::fromLatin1(c.type), account = QString::fromLatin1(c.account);
        SCOPED_TRACE(type.toStdString());
        auto form = newDoc(type);
        typeDocument(*form);
        ASSERT_TRUE(form->Save_DATA());
        // The day is booked without a time of day. With one, a comparison by date could miss the
        // line.
        EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT [fdate] & '' FROM [xpzk] WHERE [facctid1]=%1").arg(mdlDAO::QuoteSql(account))),
                  QStringList{QStringLiteral("2024-03-05 00:00:00")});

        std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("CA_mxz_xz"));
        auto* query = qobject_cast<CA_mxz_xz*>(window.get());
        ASSERT_TRUE(query);
        query->setKind(QString::fromUtf8(c.kind));
        // The same account at both ends of the range, so that only its entries are listed.
        query->txtAcctCode[0]->setText(account);
        query->txtAcctCode[1]->setText(account);
        query->cmdOK_Click();
        CA_mxz* ledger = CA_mxz::Loaded();
        ASSERT_NE(ledger, nullptr);
        QStringList booked;
        for (const CA_mxz::Row& row : ledger->Rows())
            if (!row.date.isEmpty())
                booked << QStringList{row.date, row.debit, row.credit}.join(u'|');
        EXPECT_EQ(booked, QStringList{QStringLiteral("2024-3-5|%1|%2").arg(QString::fromLatin1(c.debit), QString::fromLatin1(c.credit))});
        ledger->close();
        // Qt keeps a deferred deletion until the event loop runs, and there is none between the
        // rounds. This delivers one that closing may have queued, so that Loaded() in the next
        // round does not find the old window.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A line stored with more decimals than the first line (or the book) keeps them when the document is
// saved as loaded: each column shows the longest stored value.
TEST_F(TradeDocSaveTest, SavingAStoredDocumentUnchangedKeepsEveryFigure)
{
    const struct {
        const char* type;
        int fplx; // 1 receipt layout, 2 the invoice layout
    } cases[] = {{"J01", 2}, {"J11", 1}, {"J02", 2}, {"J02", 1}, {"J12", 2}, {"J17", 2}};
    const QString figures = QStringLiteral("[sl] & '|' & [dj] & '|' & [hsdj] & '|' & [je] & '|' & [zzse] & '|' & [xj]");
    qint64 id = 0;
    for (const auto& c : cases) {
        const QString type = QString::fromLatin1(c.type);
        SCOPED_TRACE(type.toStdString() + " fplx " + std::to_string(c.fplx));
        const QString number = QStringLiteral("D%1").arg(++id);
        QVariantMap head{{QStringLiteral("fplx"), c.fplx}};
        if (type == QLatin1String("J17")) {
            // The whole check refuses a cash sale without a warehouse, so its own fields are
            // filled before it is stored.
            head.insert(QStringLiteral("cka"), QStringLiteral("01"));
            head.insert(QStringLiteral("bb"), QStringLiteral("转帐"));
            head.insert(QStringLiteral("hvlv"), QStringLiteral("现金"));
        }
        if (type == QLatin1String("J01") || type == QLatin1String("J11"))
            storedOrder(type, number, id, head);
        else
            storedTrade(type, number, id, head);
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgcfb] SET [sl]='10', [je]='1000.00', [zzse]='170.00', [xj]='1170.00', [pc]=Null "
                                          "WHERE [djlx]=%1 AND [dh]=%2")
                               .arg(mdlDAO::QuoteSql(type), mdlDAO::QuoteSql(number)));
        // 2.75 × 2.55 is 7.0125, stored as 7.01; the VAT of 1.1917 is stored as 1.19, and the
        // total is 8.20. The price with VAT, 2.55 × 1.17 = 2.9835, needs all four decimals.
        line(type, number, 2,
             {{QStringLiteral("hwdm"), QStringLiteral("G2")}, {QStringLiteral("sl"), QStringLiteral("2.75")},
              {QStringLiteral("slv"), QStringLiteral("17")}, {QStringLiteral("dj"), QStringLiteral("2.55")},
              {QStringLiteral("hsdj"), QStringLiteral("2.9835")}, {QStringLiteral("je"), QStringLiteral("7.01")},
              {QStringLiteral("zzse"), QStringLiteral("1.19")}, {QStringLiteral("cgfy"), QStringLiteral("0.00")},
              {QStringLiteral("xj"), QStringLiteral("8.20")}});
        // G2 is not for sale in the book as set up, and the sales types would refuse the line.
        // Here only the figures matter.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [cunhuodaima] SET [chsfxs]=-1"));
        const QString lines = QStringLiteral("SELECT %1 FROM [jxcgcfb] WHERE [djlx]=%2 AND [dh]=%3 ORDER BY Val([sxh])")
                                  .arg(figures, mdlDAO::QuoteSql(type), mdlDAO::QuoteSql(number));
        const QStringList before = column(lines);

        // Opened through the base fixture, because the table also holds the order types J01 and
        // J11.
        auto form = openStored(type, QString::number(id));
        form->Picture1()->LoseSetfocus();
        // Marks the document as changed although nothing was typed, so that the save really writes
        // the lines back.
        form->Picture1()->model().CanExit = false;
        ASSERT_TRUE(form->Save_DATA());
        const QStringList after = column(lines);
        ASSERT_EQ(after.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const QStringList was = before.at(i).split(u'|'), is = after.at(i).split(u'|');
            for (int f = 0; f < was.size(); ++f) {
                // the receipt layout keeps no price with VAT and no VAT
                if (c.fplx == 1 && (f == 2 || f == 4))
                    continue;
                // Compared as numbers with four decimals and not as text, so 10 and 10.00 count as
                // equal while a lost fourth decimal does not.
                EXPECT_EQ(vb::Scaled::parse(is.at(f), 4), vb::Scaled::parse(was.at(f), 4)) << "line " << i + 1 << ": " << after.at(i).toStdString();
            }
        }
    }
}

// ---- Taking over an order, the invoice kind, goods notes and write-off

using TradeDocBuildsOnTest = TradeDocTest;

TEST_F(TradeDocBuildsOnTest, TheChosenOrderFillsThePurchaseDocumentAndIsStoredAsItsSource)
{
    setDefaultKind(QStringLiteral("收据"));
    // The order has kind 3 and the new purchase starts as a receipt, so the takeover must also
    // change the layout from 8 to 11 columns with fields already filled in.
    storedOrder(QStringLiteral("J01"), QStringLiteral("DD1"), 3, {{QStringLiteral("fplx"), 3}});
    auto form = newDoc(QStringLiteral("J02"));
    ASSERT_EQ(form->InvoiceKind(), QStringLiteral("收据"));
    jxcsheet::JxcSheetModel& m = form->Picture1()->model();
    form->Picture1()->LoseSetfocus();
    // What the user has typed is set before the takeover: the document keeps its own number,
    // summary, invoice number and field 11. The supplier, the kind, the lines and the source come
    // from the order.
    m.SetTextRect(6, QStringLiteral("我的摘要"));
    m.SetTextRect(8, QStringLiteral("FP-7"));
    m.SetTextRect(11, QStringLiteral("9"));
    const QString number = field(*form, 2);
    editField(*form, 14, QString());
    m.CanExit = true;
    env.dialogs().expectModal(QStringLiteral("^Kv_YuanDanJu$"), [](QDialog& d) {
        auto& picker = static_cast<Kv_YuanDanJu&>(d);
        picker.show();
        EXPECT_EQ(picker.ListedRows().size(), 1);
        picker.Confirm();
        return int(QDialog::Accepted);
    });
    form->FindDm();
    EXPECT_EQ(form->InvoiceKind(), QStringLiteral("增值税发票"));
    EXPECT_EQ(m.Cols(), 11);
    for (const auto& [index, expected] : {std::pair{2, number}, std::pair{6, QStringLiteral("我的摘要")}, std::pair{8, QStringLiteral("FP-7")},
                                          std::pair{11, QStringLiteral("9")}, std::pair{3, QStringLiteral("S1")},
                                          std::pair{13, QStringLiteral("DD1")}, std::pair{14, QStringLiteral("DD1")}})
        EXPECT_EQ(field(*form, index), expected) << index;
    // Columns of the invoice layout: quantity 2, amount 200.00 and total 234.00, the last two in
    // hundredths.
    EXPECT_EQ(cell(*form, 1, 3) + u'|' + cell(*form, 1, 7) + u'|' + cell(*form, 1, 10), QStringLiteral("2|20000|23400"));
    EXPECT_FALSE(m.CanExit);
    EXPECT_EQ(form->SourceNumber(), QStringLiteral("DD1"));
    ASSERT_TRUE(form->Save_DATA());
    EXPECT_EQ(text(QStringLiteral("SELECT [ydh] & '|' & [fplx] FROM [jxcgczb] WHERE [djlx]='J02'")), QStringLiteral("DD1|3"));
}

// Enter in the invoice-kind list applies the kind and goes no further: the form's default button
// (记帐凭证) is not pressed and writes no draft.
TEST_F(TradeDocBuildsOnTest, EnterInTheInvoiceKindListAppliesTheKindAndPressesNoButton)
{
    setDefaultKind(QStringLiteral("收据"));
    auto form = newDoc(QStringLiteral("J12"));
    // Keyboard focus needs an active window. Without it the list would not get the key, and the
    // test would say nothing about Enter.
    testsupport::showActive(form.get());
    editCell(*form, 1, 0, QStringLiteral("G1"));
    form->choose_FaPiao();
    ASSERT_TRUE(form->List1()->isVisible());
    form->List1()->setCurrentRow(2);
    ASSERT_EQ(QApplication::focusWidget(), form->List1());
    testsupport::keyOnFocus(Qt::Key_Return);
    EXPECT_EQ(form->InvoiceKind(), QStringLiteral("增值税发票"));
    EXPECT_FALSE(form->List1()->isVisible());
    // The voucher button writes a draft when it is pressed, so a count of 0 shows that the key did
    // not travel on from the list to the default button.
    EXPECT_EQ(draftRows(QStringLiteral("J12")), 0) << "Enter pressed the voucher button";
}

// The lines keep every figure as typed: a switch computes no amount, VAT or total again.
TEST_F(TradeDocBuildsOnTest, AnotherKindKeepsTheFiguresAndBecomesTheNextDocumentsKind)
{
    const struct {
        const char* type;
        const char* from;
        const char* to;
        QStringList before; // columns 0 … Cols
        const char* after;
    } cases[] = {
        {"J12", "收据", "增值税发票", {"货物G1", "规格G1", "个", "2", "10.00", "2000", "", "2000", "G1"},
         "货物G1|规格G1|个|2|17|10.00||2000|||2000|G1"},
        {"J17", "收据", "增值税发票", {"货物G1", "规格G1", "个", "2", "10.00", "2000", "", "2000", "B1", "G1"},
         "货物G1|规格G1|个|2|17|10.00||2000|||2000|B1|G1"},
        {"J02", "增值税发票", "收据", {"货物G1", "规格G1", "个", "2", "17", "10.00", "11.70", "2000", "340", "", "2340", "G1"},
         "货物G1|规格G1|个|2|10.00|2000||2340|G1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        setDefaultKind(QString::fromUtf8(c.from));
        auto form = newDoc(QString::fromLatin1(c.type));
        form->Picture1()->LoseSetfocus();
        jxcsheet::JxcSheetModel& m = form->Picture1()->model();
        // Guards the table: the listed cells must fill the layout exactly, or they would be
        // written into the wrong columns.
        ASSERT_EQ(m.Cols() + 1, c.before.size());
        for (int col = 0; col < c.before.size(); ++col)
            m.SetTextArray(1, col, c.before.at(col));
        m.SetTextRect(6, QStringLiteral("摘要"));
        m.CanExit = true;
        const QList<QListWidgetItem*> items = form->List1()->findItems(QString::fromUtf8(c.to), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        form->List1()->setCurrentItem(items.first());
        form->ApplyChosenKind();
        EXPECT_EQ(form->InvoiceKind(), QString::fromUtf8(c.to));
        QStringList cells;
        for (int col = 0; col <= m.Cols(); ++col)
            cells << m.TextArray(1, col);
        EXPECT_EQ(cells.join(u'|'), QString::fromUtf8(c.after));
        EXPECT_EQ(field(*form, 6), QStringLiteral("摘要"));
        EXPECT_FALSE(m.CanExit);
        // Even a form of another type, J11, opens with the chosen kind, so the choice is stored
        // for the book and not kept in the form.
        EXPECT_EQ(openNew(QStringLiteral("J11"))->InvoiceKind(), QString::fromUtf8(c.to));
    }
}

TEST_F(TradeDocBuildsOnTest, TheGoodsNoteButtonStartsOpensOrListsTheNotesDrawnFromTheDocument)
{
    storedTrade(QStringLiteral("J02"), QStringLiteral("CG1"), 1);
    storedTrade(QStringLiteral("J12"), QStringLiteral("XS1"), 1);
    QVariantMap handed;
    const auto expectNote = [&] {
        handed.clear();
        env.dialogs().expectModal(QStringLiteral("^(KvJ03|KvJ13)$"), [&handed](QDialog& d) {
            // what the opener set: an id of the form's type, an action where there is one
            for (const char* member : {"IDJ03", "IDJ13", "gstrJxcAction", "gblnJxcOpenDoc"})
                if (const QVariant value = d.property(member); value.isValid() && value != QVariant(QString()))
                    handed.insert(QString::fromLatin1(member), value);
            return int(QDialog::Rejected);
        });
    };
    const auto note = [](const char* type, const char* number, qint64 id, const char* date, const char* source) {
        document(QString::fromLatin1(type), QString::fromLatin1(number), id,
                 {{QStringLiteral("ydh"), QString::fromLatin1(source)}, {QStringLiteral("fsrq"), QString::fromLatin1(date)},
                  {QStringLiteral("zy"), QStringLiteral("入库") + QString::fromLatin1(number)}});
    };

    // None yet: a new note drawn from this document.
    auto sales = storedDoc(QStringLiteral("J12"), QStringLiteral("1"));
    // CK9 names no source, so it does not count as drawn from XS1 and the button starts a new
    // note. It does count for the id: the highest J13 id is 4, so the new note gets 5.
    note("J13", "CK9", 4, "2024-3-1", "");
    expectNote();
    sales->cmdCkd()->click();
    EXPECT_EQ(handed, (QVariantMap{{QStringLiteral("IDJ13"), QStringLiteral("5")}, {QStringLiteral("gstrJxcAction"), QStringLiteral("出库单")},
                                   {QStringLiteral("gblnJxcOpenDoc"), false}}));

    // One: it opens; two: they are listed by date and the chosen one opens.
    auto purchase = storedDoc(QStringLiteral("J02"), QStringLiteral("1"));
    note("J03", "RK1", 5, "2024-3-6", "CG1");
    expectNote();
    purchase->cmdRkd()->click();
    EXPECT_EQ(handed, (QVariantMap{{QStringLiteral("IDJ03"), QStringLiteral("5")}, {QStringLiteral("gblnJxcOpenDoc"), true}}));
    // Added out of date order and with a two-digit day. Sorted as text, 2024-3-12 would stand
    // before 2024-3-2; the list must go by the date itself.
    note("J03", "RK2", 6, "2024-3-12", "CG1");
    note("J03", "RK3", 7, "2024-3-2", "CG1");
    purchase->cmdRkd()->click();
    QListWidget* list = purchase->lstRKD();
    ASSERT_TRUE(list->isVisible());
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    EXPECT_EQ(items, (QStringList{QStringLiteral("2024-3-2    RK3       入库RK3"), QStringLiteral("2024-3-6    RK1       入库RK1"),
                                  QStringLiteral("2024-3-12    RK2       入库RK2")}));
    EXPECT_EQ(list->currentRow(), 0);
    expectNote();
    // The third entry is RK2 with id 6. The id has to follow the sorted list, not the order in
    // which the notes were stored.
    emit list->itemDoubleClicked(list->item(2));
    EXPECT_EQ(handed.value(QStringLiteral("IDJ03")).toString(), QStringLiteral("6"));
    // Another command on the form closes the open list.
    purchase->Toolbar1(1)->trigger();
    EXPECT_FALSE(list->isVisible());

    // A closed month takes no new note.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [sfjz3]=-1"));
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb] WHERE [djlx]='J13'"));
    env.dialogs().expectMsgBox(QStringLiteral("^当前月已结帐，故本月不可增加新单据！$"), dialogs::vbOK);
    sales->cmdCkd()->click();
}

TEST_F(TradeDocBuildsOnTest, TheWriteOffWindowGetsTheSupplierAndTheDocumentNumber)
{
    storedTrade(QStringLiteral("J02"), QStringLiteral("CG1"), 1);
    auto form = storedDoc(QStringLiteral("J02"), QStringLiteral("1"));
    QVariantMap handed;
    env.dialogs().expectModal(QStringLiteral("^Kv_CangKuKeMu$"), [&handed](QDialog& d) {
        // The properties are read while the window is open. The supplier goes over as its code S1,
        // not as the name the sheet shows.
        handed = {{QStringLiteral("Gys"), d.property("Gys")}, {QStringLiteral("Dh"), d.property("Dh")}};
        return int(QDialog::Rejected);
    });
    form->cmdHx()->click();
    EXPECT_EQ(handed, (QVariantMap{{QStringLiteral("Gys"), QStringLiteral("S1")}, {QStringLiteral("Dh"), QStringLiteral("CG1")}}));
}

TEST_F(TradeDocBuildsOnTest, WindowForLooking)
{
    // Makes pictures for a person to look at and checks nothing about them, so it is skipped in an
    // ordinary run, when the variable is not set.
    const QByteArray folder = qgetenv("CORVANE_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set CORVANE_SHOTS to a folder to look at the window";
    joinWithLedger();
    auto form = newDoc(QStringLiteral("J12"));
    typeDocument(*form);
    form->resize(900, 640);
    env.dialogs().expectModal(QStringLiteral("^VCH_lr_zz$"), [&](QDialog& entry) {
        entry.show();
        entry.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/KvJ12-voucher.png"));
        return int(QDialog::Rejected);
    });
    form->cmdPz()->click();
    form->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/KvJ12.png"));

    // A stored purchase whose second line has more decimals than the first and than the book.
    storedTrade(QStringLiteral("J02"), QStringLiteral("CG7"), 7);
    line(QStringLiteral("J02"), QStringLiteral("CG7"), 2,
         {{QStringLiteral("hwdm"), QStringLiteral("G2")}, {QStringLiteral("sl"), QStringLiteral("2.75")},
          {QStringLiteral("slv"), QStringLiteral("17")}, {QStringLiteral("dj"), QStringLiteral("2.55")},
          {QStringLiteral("hsdj"), QStringLiteral("2.9835")}, {QStringLiteral("je"), QStringLiteral("7.01")},
          {QStringLiteral("zzse"), QStringLiteral("1.19")}, {QStringLiteral("xj"), QStringLiteral("8.20")}});
    auto stored = storedDoc(QStringLiteral("J02"), QStringLiteral("7"));
    stored->resize(900, 640);
    stored->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/KvJ02-stored.png"));
}

} // namespace
