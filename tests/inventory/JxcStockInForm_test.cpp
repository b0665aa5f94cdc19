// The stock-in windows opened by name as the list window opens them: their frame, typed prices and
// amounts with their confirmation, the line test, loading, the voucher proposal and the save.
#include "inventory/documents/JxcStockInForm.h"

#include "JxcDocumentRows.h"
#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/lists/JxcDocumentList.h"
#include "inventory/store/JxcSave.h"
#include "inventory/sheet/JxcSheet.h"
#include "support/FigureTyping.h"
#include "inventory/store/KvJxc.h"
#include "platform/app/LoadedForm.h"
#include "platform/dialogs/Dialogs.h"
#include "vouchers/entry/VoucherEntryWindow.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>

#include <functional>

namespace {

using inventorytest::DocumentRowsTest;

// Each good exists for a particular rule. A and B share account 1405, so their debits can be
// gathered, and R posts to 1403. M is the moving-average good that a material return may leave
// unpriced, and C is the one used for batches.
class StockInFormTest : public DocumentRowsTest {
protected:
    void SetUp() override
    {
        DocumentRowsTest::SetUp();
        setPeriod(2024, 3);
        addWarehouse(QStringLiteral("01"));
        addWarehouse(QStringLiteral("02"));
        addDepartment(QStringLiteral("D1"), QStringLiteral("生产部"));
        addStaff(QStringLiteral("S1"), QStringLiteral("李四"));
        addAccount(QStringLiteral("1405"), QStringLiteral("库存商品"));
        addAccount(QStringLiteral("1403"), QStringLiteral("原材料"));
        addAccount(QStringLiteral("5001"), QStringLiteral("生产成本"));
        goods("A", "F01", "1405");
        goods("B", "F01", "1405");
        goods("C", "F05", "1405");
        goods("M", "F04", "1403");
        goods("R", "F01", "1403");
        // Tests start with the module separated from the accounts. Those that need a voucher call
        // join(true) first, otherwise a save stores the document alone.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [SFJHZW]=False"));
    }
    static void goods(const char* code, const char* method, const char* stock)
    {
        // The name is 货物 plus the code, the same text that setLine writes into column 0, so the
        // grid and the goods table agree.
        testsupport::InsertRow(QStringLiteral("cunhuodaima"),
                               {{QStringLiteral("chdm"), QString::fromLatin1(code)},
                                {QStringLiteral("chmc"), QStringLiteral("货物") + QString::fromLatin1(code)},
                                {QStringLiteral("chlb"), QStringLiteral("01")}, {QStringLiteral("chlbmc"), QStringLiteral("原料")},
                                {QStringLiteral("chjldw"), QStringLiteral("个")},
                                {QStringLiteral("chjjfs"), QString::fromLatin1(method)},
                                {QStringLiteral("chlbdykm"), QString::fromLatin1(stock)}});
    }
    static void join(bool joined)
    {
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [SFJHZW]=%1").arg(joined ? QStringLiteral("True") : QStringLiteral("False")));
    }
    static std::unique_ptr<JxcStockInForm> open(const QString& form, const QVariantMap& members)
    {
        std::unique_ptr<QDialog> window = FormRegistry::Create(form);
        auto* typed = qobject_cast<JxcStockInForm*>(window.get());
        EXPECT_TRUE(typed) << form.toStdString();
        // The expectation above does not stop the function. The empty return avoids using a null
        // pointer, and the window still belongs to its first owner, which deletes it.
        if (!typed)
            return {};
        window.release();
        std::unique_ptr<JxcStockInForm> owned(typed);
        // The members carry the document's id and the way of opening, so they have to be set
        // before show, after which the form counts as loaded.
        EXPECT_TRUE(FormRegistry::SetMembers(*owned, members));
        owned->show();
        EXPECT_TRUE(app::IsLoaded(*owned));
        return owned;
    }
    static std::unique_ptr<JxcStockInForm> openStored(const QString& djlx, qint64 id)
    {
        KvJxc::DocumentOpening how;
        how.openStored = true;
        return open(KvJxc::DocumentFormName(djlx), KvJxc::DocumentFormMembers(djlx, QString::number(id), how));
    }
    static std::unique_ptr<JxcStockInForm> openNew(const QString& djlx)
    {
        KvJxc::DocumentOpening how;
        how.action = QStringLiteral("增加");
        // A new document already gets its id here, the next free one of its type, before anything
        // is stored.
        return open(KvJxc::DocumentFormName(djlx),
                    KvJxc::DocumentFormMembers(djlx, QString::number(KvJxc::GetNextDocumentId(djlx)), how));
    }
    static QString cell(const JxcStockInForm& f, int row, int col) { return f.Picture1->model().TextArray(row, col); }
    static QString field(const JxcStockInForm& f, int index) { return f.Picture1->model().TextRect(index); }
    // A grid line: goods, quantity, price, amount in cents.
    static void setLine(JxcStockInForm& f, int row, const QString& goods, const QString& qty, const QString& price,
                        const QString& cents)
    {
        // Column 7 holds the goods code and lies outside the seven columns of the grid; the name
        // in column 0 is what can be seen. Writing to the model passes by the key handlers, so the
        // amount is not computed from quantity and price and no flag changes.
        jxcsheet::JxcSheetModel& m = f.Picture1->model();
        m.SetTextArray(row, 7, goods);
        m.SetTextArray(row, 0, goods.isEmpty() ? QString() : QStringLiteral("货物") + goods);
        m.SetTextArray(row, 3, qty);
        m.SetTextArray(row, 4, price);
        m.SetTextArray(row, 5, cents);
    }
    // Every header field that the checks want, the offsetting account 5001.
    static void fillHeader(JxcStockInForm& f, const QString& number)
    {
        jxcsheet::JxcSheetModel& m = f.Picture1->model();
        m.SetLabel(1, QStringLiteral("2024"));
        m.SetLabel(2, QStringLiteral("3"));
        // Codes and names come in pairs: 3 and 4 are the warehouse, 7 and 8 the department, 9 and
        // 10 the staff member, 15 and 16 the offsetting account. Field 2 is the number, 6 the
        // summary and 11 the day, which makes the date 5 March 2024 with the labels above.
        const std::pair<int, QString> fields[] = {{2, number},           {3, QStringLiteral("01")},
                                                  {4, QStringLiteral("仓库01")}, {6, QStringLiteral("入库")},
                                                  {7, QStringLiteral("D1")},     {8, QStringLiteral("生产部")},
                                                  {9, QStringLiteral("S1")},     {10, QStringLiteral("李四")},
                                                  {11, QStringLiteral("5")},     {15, QStringLiteral("5001")},
                                                  {16, QStringLiteral("生产成本")}};
        for (const auto& [index, text] : fields)
            m.SetTextRect(index, text);
    }
    // A new document of the type that passes every check: one line of A, 2 × 6.17 = 12.34.
    std::unique_ptr<JxcStockInForm> filled(const QString& type, const QString& number = QStringLiteral("N1"))
    {
        auto f = openNew(type);
        f->Picture1->LoseSetfocus();
        fillHeader(*f, number);
        setLine(*f, 1, QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("6.17"), QStringLiteral("1234"));
        // Both flags are set by hand because the fields were filled without typing. CanExit false
        // marks unsaved changes, and CanAdd_Pz true lets the voucher proposal be made anew from
        // the grid instead of using stored rows.
        f->Picture1->model().CanExit = false;
        f->Picture1->model().CanAdd_Pz = true;
        return f;
    }
    // Typing into a cell of the grid's input box: the text, then the key's release.
    static void typeInCell(JxcStockInForm& f, int row, int col, const QString& text, int key = 51)
    {
        f.Picture1->LoseSetfocus();
        f.Picture1->LocateCell(row, col);
        // Setting the text alone is not enough. The forms react to the release of the key, so
        // KeyUp has to follow with the cell still current.
        f.Picture1->SetText(text);
        jxcsheet::SheetKeyArgs args{key, 0};
        emit f.Picture1->KeyUp(args);
    }
    // The cursor on a line's amount cell after its digits were typed.
    static void typeAmount(JxcStockInForm& f, int row, const QString& cents)
    {
        f.Picture1->LoseSetfocus();
        f.Picture1->LocateCell(row, 5);
        // Amount digits go straight into the model, and the release comes through KeyUpPaper, the
        // signal of the paper itself, instead of the KeyUp used for the input box.
        f.Picture1->model().SetTextArray(row, 5, cents);
        jxcsheet::SheetKeyArgs args{48, 0};
        emit f.Picture1->KeyUpPaper(args);
    }
    static QStringList proposal(const QString& module)
    {
        return column(QStringLiteral("SELECT [facctid1] & '|' & Nz([fdebit],'') & '|' & Nz([fcredit],'') FROM [lsxpzk] "
                                     "WHERE [Fmodule]=%1 ORDER BY Val([Fcash])")
                          .arg(mdlDAO::QuoteSql(module)));
    }
};

// ---- Frame

TEST_F(StockInFormTest, EachFormOpensByNameWithItsLayoutAndVoucherButton)
{
    struct Case {
        const char* type;
        int credenceType;
        bool voucherButton;
        const char16_t* changeType; // shown beside the title
    };
    // Only the material return J22 has no voucher button, which fits its saving without a voucher.
    // Only J25 shows a change type, and a new one starts with 借入.
    const Case cases[] = {{"J22", 42, false, u""}, {"J23", 43, true, u""}, {"J25", 45, true, u"变动类型:借入"}, {"J28", 48, true, u""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const QString djlx = QString::fromLatin1(c.type);
        auto f = openNew(djlx);
        ASSERT_TRUE(f);
        const jxcsheet::JxcSheetModel& m = f->Picture1->model();
        EXPECT_EQ(m.CredenceType(), c.credenceType);
        EXPECT_EQ(m.Cols(), 7);
        EXPECT_EQ(m.TextArray(0, 4), QStringLiteral("单价"));
        EXPECT_FALSE(m.IsChr(4)) << "the price takes digits";
        EXPECT_TRUE(m.IsNumber(5));
        EXPECT_EQ(field(*f, 2), KvJxc::GetDefaultDocumentNo(djlx));
        EXPECT_EQ(f->windowTitle(), QStringLiteral("正在录入..."));
        EXPECT_EQ(f->Command1->isVisible(), c.voucherButton);
        EXPECT_EQ(m.invoiceKind, QString::fromUtf16(c.changeType));
        // The button for leaving has index 19 on J25 and 17 on the other three forms, so an index
        // cannot be carried over between them.
        EXPECT_EQ(f->Button(djlx == QStringLiteral("J25") ? 19 : 17)->text(), QStringLiteral("离开"));
    }
}

TEST_F(StockInFormTest, TheChangeTypeListOffersStockInTypesAndAChoiceIsAChange)
{
    // The value 1 in crklx makes a type a stock-in type. The second row has 2 and must not be
    // offered. 借入 is offered although no row for it is added here.
    testsupport::InsertRow(QStringLiteral("kcbdlxb"), {{QStringLiteral("mc"), QStringLiteral("盘盈调入")}, {QStringLiteral("crklx"), 1}});
    testsupport::InsertRow(QStringLiteral("kcbdlxb"), {{QStringLiteral("mc"), QStringLiteral("赠送")}, {QStringLiteral("crklx"), 2}});
    auto f = openNew(QStringLiteral("J25"));
    // Set to true first, so that the false found after the choice can only come from TakeLeiXing.
    f->Picture1->model().CanExit = true;
    f->ChooseLeiXing();
    QStringList offered;
    for (int i = 0; i < f->List1->count(); ++i)
        offered << f->List1->item(i)->text();
    EXPECT_EQ(offered, QStringList({QStringLiteral("借入"), QStringLiteral("盘盈调入")}));
    f->List1->setCurrentRow(1);
    f->TakeLeiXing();
    EXPECT_EQ(f->ChangeType, QStringLiteral("盘盈调入"));
    EXPECT_EQ(f->Picture1->model().invoiceKind, QStringLiteral("变动类型:盘盈调入"));
    EXPECT_FALSE(f->Picture1->model().CanExit) << "leaving now asks to save the new type";
    f->Picture1->model().CanExit = true;
}

TEST_F(StockInFormTest, TheListWindowOpensANewProductReceipt)
{
    std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("Kv_进销存"));
    // The document type must be known before the list window loads, because it decides which form
    // Add_Document opens.
    FormRegistry::SetMembers(*window, {{QStringLiteral("DocumentType"), QStringLiteral("J23")}});
    app::EnsureLoaded(*window);
    auto* list = qobject_cast<JxcDocumentList*>(window.get());
    ASSERT_TRUE(list);
    QString shown;
    env.dialogs().expectModal(QStringLiteral("KvJ23"), [&](QDialog& form) {
        // The handler stands in for the modal run, so it has to show the form itself to get it
        // loaded before its fields are read.
        form.show();
        auto& f = dynamic_cast<JxcStockInForm&>(form);
        shown = f.IDJnn + u'/' + field(f, 2) + u'/' + f.windowTitle();
        return int(QDialog::Rejected);
    });
    list->Add_Document();
    // No J23 is stored yet, so the new document gets id 1 and the default number of its type.
    EXPECT_EQ(shown, QStringLiteral("1/") + KvJxc::GetDefaultDocumentNo(QStringLiteral("J23")) + QStringLiteral("/正在录入..."));
}

TEST_F(StockInFormTest, ThePriceTakesTypingAndAQuantityClosesTheListsByForm)
{
    // Code, name and chzjm all begin with 1, so that typing this one character finds the good by
    // name and by chzjm alike, and both lists are open before the quantity is typed.
    testsupport::InsertRow(QStringLiteral("cunhuodaima"),
                           {{QStringLiteral("chdm"), QStringLiteral("1")}, {QStringLiteral("chmc"), QStringLiteral("1号钢")},
                            {QStringLiteral("chzjm"), QStringLiteral("1HG")}, {QStringLiteral("chlb"), QStringLiteral("01")},
                            {QStringLiteral("chlbmc"), QStringLiteral("原料")}, {QStringLiteral("chjldw"), QStringLiteral("个")},
                            {QStringLiteral("chjjfs"), QStringLiteral("F01")}});
    for (const char* type : {"J22", "J23", "J25", "J28"}) {
        SCOPED_TRACE(type);
        auto f = openNew(QString::fromLatin1(type));
        f->Picture1->LoseSetfocus();
        f->Picture1->LocateCell(1, 4);
        // Whether typing is accepted depends on the current cell. The price in column 4 takes it,
        // while column 1 refuses even a plain digit.
        EXPECT_TRUE(f->AcceptsEdit(QString(), QStringLiteral("2.5")));
        f->Picture1->LocateCell(1, 1);
        EXPECT_FALSE(f->AcceptsEdit(QString(), QStringLiteral("2")));
        f->Picture1->LocateCell(1, 0);
        f->Picture1->SetText(QStringLiteral("1"));
        ASSERT_FALSE(f->ListMc->isHidden());
        ASSERT_FALSE(f->ListZjm->isHidden());
        f->Picture1->LocateCell(1, 3);
        // Typing a quantity means the goods entry is over. The lists opened in column 0 would
        // otherwise stay on top of the grid, and how many of them close depends on the form.
        f->Picture1->SetText(QStringLiteral("1"));
        EXPECT_TRUE(f->ListDm->isHidden());
        // the product receipt closes every list there, the others only the codes
        EXPECT_EQ(f->ListMc->isHidden(), f->Djlx == QStringLiteral("J23"));
        EXPECT_EQ(f->ListZjm->isHidden(), f->Djlx == QStringLiteral("J23"));
        f->Picture1->model().CanExit = true;
    }
}

TEST_F(StockInFormTest, TheOtherStockInOffersOnlyItsOwnSummaryPhrases)
{
    // Both phrases start with 入, the text typed below, so only their type in f2 can keep the
    // phrase of J21 out.
    for (const auto& [type, phrase] : {std::pair{"J25", "入库甲"}, std::pair{"J21", "入库乙"}})
        testsupport::InsertRow(QStringLiteral("kvjxc"), {{QStringLiteral("f1"), QStringLiteral("摘要")},
                                                         {QStringLiteral("f2"), QString::fromLatin1(type)},
                                                         {QStringLiteral("f3"), QString::fromUtf8(phrase)}});
    auto f = openNew(QStringLiteral("J25"));
    f->Picture1->LoseSetfocus();
    f->Picture1->InTxtRect(6);
    f->Picture1->SetText(QStringLiteral("入"));
    QStringList offered;
    for (int i = 0; i < f->ListDm->count(); ++i)
        offered << f->ListDm->item(i)->text();
    EXPECT_EQ(offered, QStringList{QStringLiteral("入库甲")});
    f->Picture1->model().CanExit = true;
}

TEST_F(StockInFormTest, NextPastTheLastStartsANewDocumentWithoutTheVoucherOfTheLastOne)
{
    // This is the only J23, so going to the next document runs past the end. It has a voucher and
    // a header account, to show which of the two is carried into the new document.
    document(QStringLiteral("J23"), QStringLiteral("CP1"), 1,
             {{QStringLiteral("cka"), QStringLiteral("01")}, {QStringLiteral("pzlx"), QStringLiteral("记")},
              {QStringLiteral("pzh"), QStringLiteral("3")}, {QStringLiteral("KJKM"), QStringLiteral("5001")}});
    line(QStringLiteral("J23"), QStringLiteral("CP1"), 1, {{QStringLiteral("hwdm"), QStringLiteral("A")}, {QStringLiteral("sl"), QStringLiteral("1")}});
    auto f = openStored(QStringLiteral("J23"), 1);
    ASSERT_EQ(f->VoucherWord, QStringLiteral("记"));
    f->WhenClickNext();
    EXPECT_TRUE(f->NewDoc);
    EXPECT_EQ(f->VoucherWord + f->VoucherNo, QString());
    // The offsetting account is kept as a start for the next entry. The voucher word and number
    // must not be kept, or the new document would claim a voucher that belongs to the stored one.
    EXPECT_EQ(field(*f, 15), QStringLiteral("5001"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("正在录入..."));
}

// ---- Typed figures and the amount question

TEST_F(StockInFormTest, TypingAQuantityOrPriceComputesTheAmount)
{
    auto f = openNew(QStringLiteral("J23"));
    typeInCell(*f, 1, 4, QStringLiteral("2.5"));
    typeInCell(*f, 1, 3, QStringLiteral("3"));
    // 3 times 2.5 is 7.50, kept as 750 cents. The price was typed first, so the amount appears
    // only with the quantity, when both factors are there.
    EXPECT_EQ(cell(*f, 1, 5), QStringLiteral("750"));
    // OldAns is true once the amount question of a line has been answered. A new figure sets it
    // back to false, so that a differing amount is asked about again.
    EXPECT_FALSE(f->Picture1->model().OldAns(1));
    typeInCell(*f, 1, 3, QString(), 8);
    // Without a quantity the amount becomes empty, not zero, so the line test can still recognise
    // it as missing.
    EXPECT_EQ(cell(*f, 1, 5), QString());
    f->Picture1->model().CanExit = true;

    // a key that changes no figure re-arms the amount question only on the surplus
    for (const char* type : {"J23", "J28"}) {
        auto g = openNew(QString::fromLatin1(type));
        // The answer is set to given beforehand. The key then leaves the quantity as it was, so
        // J23 keeps the answer and J28 drops it.
        g->Picture1->model().SetOldAns(1, true);
        typeInCell(*g, 1, 3, QString(), 37);
        EXPECT_EQ(g->Picture1->model().OldAns(1), g->Djlx == QStringLiteral("J23")) << type;
        g->Picture1->model().CanExit = true;
    }
}

TEST_F(StockInFormTest, ADifferingTypedAmountIsConfirmedOncePerTyping)
{
    auto f = openNew(QStringLiteral("J23"));
    bool right = true;
    // 3 × 0.333 is 1.00 to the cent
    setLine(*f, 1, QStringLiteral("A"), QStringLiteral("3"), QStringLiteral("0.333"), QString());
    // 3 times 0.333 is 0.999 and rounds to 1.00, which equals the typed 100 cents. Comparing
    // without rounding would raise a needless question here.
    typeAmount(*f, 1, QStringLiteral("100"));
    f->DataIsRight(right);
    EXPECT_TRUE(right);
    EXPECT_TRUE(env.dialogs().recorded().isEmpty());

    setLine(*f, 2, QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("1.5"), QString());
    // 2 times 1.5 gives 300 cents, so the typed 310 differs and the question comes up.
    typeAmount(*f, 2, QStringLiteral("310"));
    env.dialogs().expectMsgBox(QStringLiteral("^数量乘以单价不等于金额，确认吗？$"), dialogs::vbNo);
    f->DataIsRight(right);
    EXPECT_FALSE(right);
    EXPECT_FALSE(f->Picture1->model().IsRight) << "the cursor stays on the amount";
    env.dialogs().expectMsgBox(QStringLiteral("^数量乘以单价不等于金额，确认吗？$"), dialogs::vbYes);
    f->DataIsRight(right);
    // Even after a yes this call still reports false. It only records the answer, and the next
    // call finds it and passes without asking, so a caller has to check once more before moving
    // on.
    EXPECT_FALSE(right);
    f->DataIsRight(right);
    EXPECT_TRUE(right) << "confirmed: leaving now passes";

    typeInCell(*f, 2, 3, QStringLiteral("4"));
    // Typing the 4 has computed the amount again, so the differing 310 must be put back. 4 times
    // 1.5 would be 600.
    f->Picture1->model().SetTextArray(2, 5, QStringLiteral("310"));
    f->Picture1->LocateCell(2, 5);
    env.dialogs().expectMsgBox(QStringLiteral("^数量乘以单价不等于金额，确认吗？$"), dialogs::vbYes);
    f->DataIsRight(right);
    EXPECT_FALSE(right) << "a new quantity asks again";
    f->Picture1->model().CanExit = true;
}

// The stock-in forms' keys check no amount: a differing amount typed and left by a key asks nothing
// (the check comes with the document's own check before a save).
TEST_F(StockInFormTest, LeavingADifferingAmountByAKeyAsksNothing)
{
    for (const char* type : {"J22", "J23", "J25", "J28"}) {
        for (int key : {13, 40, 39, 34}) {
            SCOPED_TRACE(std::string(type) + " key " + std::to_string(key));
            auto f = openNew(QString::fromLatin1(type));
            setLine(*f, 1, QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("1.5"), QString());
            typeAmount(*f, 1, QStringLiteral("310"));
            // The key arrives as a press on the paper while the differing amount is current. No
            // message is expected beforehand, so the record has to stay empty for each of the 16
            // pairs of form and key.
            jxcsheet::SheetKeyArgs args{key, 0};
            emit f->Picture1->KeyDownPaper(args);
            EXPECT_TRUE(env.dialogs().recorded().isEmpty());
            f->Picture1->model().CanExit = true;
        }
    }
}

TEST_F(StockInFormTest, MovingThroughALoadedDocumentsAmountsAsksNothing)
{
    document(QStringLiteral("J23"), QStringLiteral("CP1"), 1, {{QStringLiteral("cka"), QStringLiteral("01")}});
    // The stored amount 3.10 differs from 2 times 1.5. It counts as confirmed because it comes
    // from a stored document, otherwise looking through old documents would raise question after
    // question.
    line(QStringLiteral("J23"), QStringLiteral("CP1"), 1,
         {{QStringLiteral("hwdm"), QStringLiteral("A")}, {QStringLiteral("sl"), QStringLiteral("2")},
          {QStringLiteral("dj"), QStringLiteral("1.5")}, {QStringLiteral("je"), QStringLiteral("3.10")}});
    auto f = openStored(QStringLiteral("J23"), 1);
    f->Picture1->LoseSetfocus();
    f->Picture1->LocateCell(1, 5);
    // Starts as false, so the pass below must be set by DataIsRight itself.
    bool right = false;
    f->DataIsRight(right);
    EXPECT_TRUE(right);
    EXPECT_TRUE(env.dialogs().recorded().isEmpty());
}

// ---- The line test

TEST_F(StockInFormTest, TheLineTestWantsGoodsQuantityPriceAndAmount)
{
    // One row of the table is one rule. The moving-average good M may lack price and amount only
    // on the return J22, and only when both are missing; if one of them is given, the other is
    // wanted too.
    struct Case {
        const char* name;
        const char* type;
        std::function<void(JxcStockInForm&)> lines;
        const char16_t* message; // empty: passes
    };
    const QString none;
    const Case cases[] = {
        {"only a price on row 1", "J23",
         [&](JxcStockInForm& f) { setLine(f, 1, none, none, QStringLiteral("2"), none); }, u"第一条记录的货物代码不能为空！"},
        {"only a price on row 2", "J23",
         [&](JxcStockInForm& f) {
             // Row 1 is complete, so the check gets as far as row 2. A lone price already makes a
             // row count as used, and the message names its number, while row 1 has a wording of
             // its own.
             setLine(f, 1, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("200"));
             setLine(f, 2, none, none, QStringLiteral("2"), none);
         },
         u"第2条记录的货物代码不能为空！"},
        {"no quantity", "J28",
         [&](JxcStockInForm& f) { setLine(f, 1, QStringLiteral("A"), none, QStringLiteral("2"), QStringLiteral("200")); },
         u"第1条记录的数量不能为空！"},
        {"a return of moving-average goods without price and amount", "J22",
         [&](JxcStockInForm& f) { setLine(f, 1, QStringLiteral("M"), QStringLiteral("1"), none, none); }, u""},
        {"a receipt of the same", "J23",
         [&](JxcStockInForm& f) { setLine(f, 1, QStringLiteral("M"), QStringLiteral("1"), none, none); },
         u"第1条记录的单价不能为空！"},
        {"a return of moving-average goods with an amount and no price", "J22",
         [&](JxcStockInForm& f) { setLine(f, 1, QStringLiteral("M"), QStringLiteral("1"), none, QStringLiteral("500")); },
         u"第1条记录的单价不能为空！"},
        {"a return of moving-average goods with a price and no amount", "J22",
         [&](JxcStockInForm& f) { setLine(f, 1, QStringLiteral("M"), QStringLiteral("1"), QStringLiteral("5"), none); },
         u"第1条记录的金额不能为空！"},
        {"a return of other goods without a price", "J22",
         [&](JxcStockInForm& f) { setLine(f, 1, QStringLiteral("R"), QStringLiteral("1"), none, none); },
         u"第1条记录的单价不能为空！"},
        {"no amount", "J25",
         [&](JxcStockInForm& f) { setLine(f, 1, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("2"), none); },
         u"第1条记录的金额不能为空！"},
        {"an empty row between filled rows", "J25",
         [&](JxcStockInForm& f) {
             // Row 2 stays entirely empty between two complete rows. It is passed over, not
             // reported as a line without goods.
             setLine(f, 1, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("200"));
             setLine(f, 3, QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("200"));
         },
         u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = openNew(QString::fromLatin1(c.type));
        f->Picture1->LoseSetfocus();
        fillHeader(*f, QStringLiteral("N1"));
        c.lines(*f);
        env.dialogs().clear();
        // Messages are recorded without being announced first, so that one loop serves the cases
        // that pass and those that fail. The comparison below then demands exactly one message or
        // none.
        env.dialogs().allowUnexpected(true);
        const bool ok = f->DataIsOk();
        const QString expected = QString::fromUtf16(c.message);
        EXPECT_EQ(ok, expected.isEmpty());
        EXPECT_EQ(env.dialogs().texts(), expected.isEmpty() ? QStringList() : QStringList{expected});
        env.dialogs().allowUnexpected(false);
        f->Picture1->model().CanExit = true;
    }
}

// ---- Loading

TEST_F(StockInFormTest, LoadedPricesKeepTheirDigitsAndAmountsBecomeCents)
{
    struct Case {
        const char* type;
        QStringList zzse;
        QStringList prices;
        QStringList amounts;
        QStringList shownPrices;
        QStringList shownAmounts;
    };
    // On J22, zzse is the number of decimals plus one, so 3 gives 12.50 and 4.00. Without it the
    // longest price sets the decimals for all lines: 3.125 turns 1 into 1.000, and on J23 2.75
    // turns 10 into 10.00. A zero price is shown empty, a zero or missing amount as 000.
    const Case cases[] = {
        {"J22", {"3", "3"}, {"12.5", "4"}, {"12.5", "99.99"}, {"12.50", "4.00"}, {"1250", "9999"}},
        {"J22", {"", ""}, {"3.125", "1"}, {"3.13", ""}, {"3.125", "1.000"}, {"313", "000"}},
        {"J23", {"", ""}, {"10", "2.75"}, {"20", "5.5"}, {"10.00", "2.75"}, {"2000", "550"}},
        {"J28", {"", ""}, {"0", "1.5"}, {"0", "3"}, {"", "1.5"}, {"000", "300"}},
    };
    qint64 id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const QString djlx = QString::fromLatin1(c.type);
        // The counter runs on over all cases, so the two J22 documents get different numbers and
        // ids.
        const QString number = QStringLiteral("D%1").arg(++id);
        document(djlx, number, id, {{QStringLiteral("cka"), QStringLiteral("01")}});
        for (int i = 0; i < c.prices.size(); ++i)
            line(djlx, number, i + 1,
                 {{QStringLiteral("hwdm"), QStringLiteral("A")}, {QStringLiteral("sl"), QStringLiteral("1")},
                  {QStringLiteral("dj"), c.prices[i]}, {QStringLiteral("je"), c.amounts[i]}, {QStringLiteral("zzse"), c.zzse[i]}});
        auto f = openStored(djlx, id);
        EXPECT_EQ(QStringList({cell(*f, 1, 4), cell(*f, 2, 4)}), c.shownPrices);
        EXPECT_EQ(QStringList({cell(*f, 1, 5), cell(*f, 2, 5)}), c.shownAmounts);
    }
}

TEST_F(StockInFormTest, ALoadTakesTheVoucherAndTheChangeTypeAndDropsTheProposal)
{
    document(QStringLiteral("J25"), QStringLiteral("RK1"), 1,
             {{QStringLiteral("cka"), QStringLiteral("01")}, {QStringLiteral("pzlx"), QStringLiteral("记")},
              {QStringLiteral("pzh"), QStringLiteral("7")}, {QStringLiteral("fph"), QStringLiteral("盘盈调入")}});
    line(QStringLiteral("J25"), QStringLiteral("RK1"), 1, {{QStringLiteral("hwdm"), QStringLiteral("A")}, {QStringLiteral("sl"), QStringLiteral("1")}});
    // A proposal left over from earlier work on this type. Loading must delete it, or the next
    // voucher could be built from the lines of another document.
    testsupport::InsertRow(QStringLiteral("lsxpzk"), {{QStringLiteral("Fmodule"), QStringLiteral("J25")}, {QStringLiteral("Fcash"), QStringLiteral("0")}});
    auto f = openStored(QStringLiteral("J25"), 1);
    // Word and number come from pzlx and pzh of the header. For J25 the field fph holds the change
    // type, which also appears beside the title.
    EXPECT_EQ(f->VoucherWord + u'/' + f->VoucherNo, QStringLiteral("记/7"));
    EXPECT_EQ(f->ChangeType, QStringLiteral("盘盈调入"));
    EXPECT_EQ(f->Picture1->model().invoiceKind, QStringLiteral("变动类型:盘盈调入"));
    EXPECT_TRUE(proposal(QStringLiteral("J25")).isEmpty());
}

TEST_F(StockInFormTest, ADocumentWhoseVoucherWasCheckedOpensForViewing)
{
    join(true);
    ASSERT_TRUE(filled(QStringLiteral("J23"), QStringLiteral("CP1"))->Save_DATA());
    ASSERT_TRUE(filled(QStringLiteral("J23"), QStringLiteral("CP2"))->Save_DATA());
    // The two saves gave vouchers 1 and 2. Only the first is marked as checked, so document 1 may
    // only be viewed while document 2 can still be changed.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [xpzk] SET [Fchecker]='王五' WHERE [Fnum]='1'"));
    EXPECT_EQ(openStored(QStringLiteral("J23"), 1)->windowTitle(), QStringLiteral("正在查看..."));
    EXPECT_EQ(openStored(QStringLiteral("J23"), 2)->windowTitle(), QStringLiteral("正在修改..."));
}

// ---- The voucher proposal

TEST_F(StockInFormTest, TheProposalDebitsEachStockAccountOnceAndCreditsTheHeaderAccount)
{
    auto f = filled(QStringLiteral("J23"));
    setLine(*f, 1, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("12.34"), QStringLiteral("1234"));
    setLine(*f, 2, QStringLiteral("R"), QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("500"));
    // Row 199 lies far below the others and is still found. B shares account 1405 with A, so its
    // 0.66 joins the existing line to 13.00 instead of opening a third debit line. The credit is
    // 13.00 + 5.00 = 18.00.
    setLine(*f, 199, QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("0.66"), QStringLiteral("66"));
    ASSERT_TRUE(f->Data_lsXpzk());
    EXPECT_EQ(proposal(QStringLiteral("J23")),
              QStringList({QStringLiteral("1405|13.00|"), QStringLiteral("1403|5.00|"), QStringLiteral("5001||18.00")}));
    f->Picture1->model().CanExit = true;
}

// Rows whose stock account carries an auxiliary item are not gathered, not even under the same item.
TEST_F(StockInFormTest, EachRowOfAnAccountWithAnAuxiliaryItemGetsItsOwnDebitLine)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpyeyjlj] SET [fzhsxm]='部门' WHERE [Facctid]='1405'"));
    // A and B now carry the item D1, so their lines read 1405-D1. Account 1403 has no item and
    // serves as the contrast within the same document.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [cunhuodaima] SET [CHHSXML]='部门', [CHHSXM]='D1' WHERE [chdm] IN ('A','B')"));
    auto f = filled(QStringLiteral("J23"));
    setLine(*f, 1, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("12.34"), QStringLiteral("1234"));
    setLine(*f, 2, QStringLiteral("R"), QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("500"));
    setLine(*f, 3, QStringLiteral("R"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("100"));
    setLine(*f, 199, QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("0.66"), QStringLiteral("66"));
    ASSERT_TRUE(f->Data_lsXpzk());
    // The rows of A and B stay apart at 12.34 and 0.66 even though account and item are equal. The
    // two rows of R are still gathered, 5.00 + 1.00 = 6.00, and the credit is the total of 19.00.
    EXPECT_EQ(proposal(QStringLiteral("J23")),
              QStringList({QStringLiteral("1405-D1|12.34|"), QStringLiteral("1403|6.00|"), QStringLiteral("1405-D1|0.66|"),
                           QStringLiteral("5001||19.00")}));
    f->Picture1->model().CanExit = true;
}

TEST_F(StockInFormTest, AProposalLengthenedPast211LinesIsRefusedAndNothingIsStored)
{
    join(true);
    auto f = filled(QStringLiteral("J28"));
    ASSERT_TRUE(f->Data_lsXpzk());
    // as voucher entry might leave it: 212 lines under the type
    for (int i = 2; i < 212; ++i)
        testsupport::InsertRow(QStringLiteral("lsxpzk"), {{QStringLiteral("Fmodule"), QStringLiteral("J28")},
                                                          {QStringLiteral("Fcash"), QString::number(i)},
                                                          {QStringLiteral("facctid1"), QStringLiteral("1405")},
                                                          {QStringLiteral("Fdebit"), QStringLiteral("0")}});
    ASSERT_EQ(proposal(QStringLiteral("J28")).size(), 212);
    // With the flag off, the save takes the stored lines as they are. Left on, it would make the
    // proposal anew from the grid, and the added lines would be gone.
    f->Picture1->model().CanAdd_Pz = false;
    env.dialogs().expectMsgBox(QStringLiteral("^凭证分录超过211行，不能生成凭证！$"), dialogs::vbOK);
    EXPECT_FALSE(f->Save_DATA());
    // The refusal must come before anything is written: neither the document nor a voucher line
    // may remain.
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx]='J28'")), QStringLiteral("0"));
    EXPECT_TRUE(column(QStringLiteral("SELECT [Fnum] FROM [xpzk]")).isEmpty());
    f->Picture1->model().CanExit = true;
}

TEST_F(StockInFormTest, VoucherEntryEditsTheProposalUntilTheSheetChangesAndTheSaveWritesTheEdits)
{
    join(true);
    auto f = filled(QStringLiteral("J23"));
    const QString summary = QStringLiteral("SELECT [fexp] FROM [lsxpzk] WHERE [Fmodule]='J23' AND [Fcash]='0'");
    QString seen;
    auto entry = [&](const QString& edit) {
        // The handler runs inside Command1_Click, in place of the entry window. It first reads the
        // summary the user would find and only then makes the edit, so seen always shows the state
        // on opening.
        env.dialogs().expectModal(QStringLiteral("^VCH_lr_zz$"), [&, edit](QDialog& d) {
            auto& window = dynamic_cast<VoucherEntryWindow&>(d);
            EXPECT_EQ(window.Jxc_调用, QStringLiteral("J23"));
            seen = text(summary);
            if (!edit.isEmpty())
                mdlDAO::ExecuteSql(QStringLiteral("UPDATE [lsxpzk] SET [fexp]=%1 WHERE [Fmodule]='J23' AND [Fcash]='0'")
                                       .arg(mdlDAO::QuoteSql(edit)));
            return int(QDialog::Rejected);
        });
        f->Command1_Click();
    };
    entry(QStringLiteral("改过的摘要"));
    EXPECT_EQ(seen, QStringLiteral("入库"));
    // Opening voucher entry turns the flag off. From then on the stored lines count and a second
    // look does not overwrite them.
    EXPECT_FALSE(f->Picture1->model().CanAdd_Pz);
    entry({});
    EXPECT_EQ(seen, QStringLiteral("改过的摘要")) << "the second look keeps the first edits";
    // A typed figure turns the flag on again, because the old lines no longer fit the grid. The
    // next proposal has 3 times 6.17 = 18.51, and the edited summary is lost with the old lines.
    typeInCell(*f, 1, 3, QStringLiteral("3"));
    entry(QStringLiteral("再改"));
    EXPECT_EQ(seen, QStringLiteral("入库")) << "a typed cell makes the proposal anew";
    EXPECT_EQ(proposal(QStringLiteral("J23")).value(0), QStringLiteral("1405|18.51|"));
    // Nothing was typed since the last look, so the save copies the edited lines to the voucher
    // and does not make new ones.
    EXPECT_TRUE(f->Save_DATA()) << env.dialogs().texts().join(u'|').toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT [Fexp] FROM [xpzk] WHERE [Fdebit]<>''")), QStringLiteral("再改"));
}

TEST_F(StockInFormTest, TheVoucherButtonRefusesWhileTheModuleIsNotJoined)
{
    auto f = filled(QStringLiteral("J23"));
    // Only the refusal may appear. The voucher entry window must not open, and no proposal line
    // may be left behind.
    env.dialogs().expectMsgBox(QStringLiteral("^进销存没有和帐务结合，不能生成凭证！$"), dialogs::vbOK);
    f->Command1_Click();
    EXPECT_TRUE(proposal(QStringLiteral("J23")).isEmpty());
    f->Picture1->model().CanExit = true;
}

// ---- Saving

// A quantity typed or pasted over the line's 2 after a click at its cell's left edge, its middle or its
// right end or a double click is the quantity the document's save stores, with the book's quantity
// decimals at 0 and at 2.
TEST_F(StockInFormTest, AQuantityTypedAfterAnyWayIntoItsCellIsTheQuantityStored)
{
    enum class Way { ClickLeft, ClickMiddle, ClickRight, DoubleClick };
    const testsupport::TypedFigure figures[] = {
        {QStringLiteral("1500")}, {QStringLiteral("1234567.89")}, {QStringLiteral("1,234.5"), true}};
    for (const char* bookDecimals : {"0", "2"}) {
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [CHSLXSWS]='%1'").arg(QString::fromLatin1(bookDecimals)));
        for (const Way way : {Way::ClickLeft, Way::ClickMiddle, Way::ClickRight, Way::DoubleClick}) {
            for (const testsupport::TypedFigure& figure : figures) {
                SCOPED_TRACE(figure.text.toStdString() + " way " + std::to_string(int(way)) + " decimals " + bookDecimals);
                // Each round stores the same number N1 again. Without emptying both tables the
                // second save would be refused as a duplicate, and the query below could read an
                // older line.
                mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgcfb]"));
                mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb]"));
                auto f = filled(QStringLiteral("J23"));
                jxcsheet::JxcSheet& sheet = *f->Picture1;
                jxcsheet::JxcSheetModel& m = sheet.model();
                m.SetTextArray(1, 4, QStringLiteral("1")); // a price of 1, so that any quantity makes an amount
                const int decimals = m.XsWs(3);
                // Makes sure that the setting from the initialisation table has reached the
                // quantity column before anything is typed.
                ASSERT_EQ(decimals, QByteArray(bookDecimals).toInt());
                const jxcsheet::Box cell = m.CellRect(sheet.geometryNow(), 1, 3);
                const int y = cell.top + cell.height() / 2;
                if (way == Way::DoubleClick) {
                    // For the double click the cell is entered first, so that the input box
                    // already lies over it and receives the click itself.
                    sheet.LocateCell(1, 3);
                    QLineEdit* box = sheet.editBox();
                    QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(box->width() - 5, box->height() / 2));
                } else {
                    // The single clicks start from column 0, so it is the click that has to bring
                    // the cursor into the quantity. The check of Col below would mean nothing if
                    // the cell were current already.
                    sheet.LocateCell(1, 0);
                    const int x = way == Way::ClickLeft ? cell.left + 2 : way == Way::ClickMiddle ? (cell.left + cell.right) / 2 : cell.right - 3;
                    QTest::mouseClick(&sheet, Qt::LeftButton, {}, QPoint(x, y));
                }
                ASSERT_EQ(m.Col, 3);
                testsupport::typeFigure(figure, sheet.editBox());
                // Return finishes the input before the save button's handler runs, as it would for
                // a user.
                QTest::keyClick(sheet.editBox(), Qt::Key_Return);
                f->WhenClickSaveDate();
                EXPECT_EQ(testsupport::canonicalFigure(text(QStringLiteral("SELECT [sl] FROM [jxcgcfb] WHERE [djlx]='J23'"))),
                          testsupport::expectedFigure(figure, {15 - std::max(decimals, 2), decimals, true}, QStringLiteral("2")))
                    << env.dialogs().texts().join(u'|').toStdString();
                // Messages of this round are dropped so that they do not show up in the failure
                // text of the next one.
                env.dialogs().clear();
            }
        }
    }
}

TEST_F(StockInFormTest, AJoinedProductReceiptIsStoredWithItsVoucher)
{
    join(true);
    auto f = filled(QStringLiteral("J23"), QStringLiteral("CP1"));
    f->WhenClickSaveDate();
    EXPECT_TRUE(env.dialogs().recorded().isEmpty()) << env.dialogs().texts().join(u'|').toStdString();
    const QString header = text(QStringLiteral("SELECT [pzlx] & '/' & [pzh] & '/' & [KJKM] FROM [jxcgczb] WHERE [djlx]='J23'"));
    // Only the end of the text is compared, because the voucher word in front depends on the
    // set-up data. Number 1 and the header account 5001 are fixed.
    EXPECT_TRUE(header.endsWith(QStringLiteral("/1/5001"))) << header.toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT [Fmodule] & '/' & [Fnum] & '/' & Nz([Fdebit],'') & '/' & Nz([Fcredit],'') FROM [xpzk] ORDER BY Val([Fcash])")),
              QStringList({QStringLiteral("进销存/1/12.34/"), QStringLiteral("进销存/1//12.34")}));
    // The proposal is only a draft. Once the voucher is stored its lines are removed, so the next
    // document of this type starts without them.
    EXPECT_TRUE(proposal(QStringLiteral("J23")).isEmpty());
    // the next document keeps the header account and starts without a voucher
    EXPECT_TRUE(f->NewDoc);
    EXPECT_EQ(field(*f, 15), QStringLiteral("5001"));
    EXPECT_TRUE(f->VoucherWord.isEmpty());

    // saved again, the stored receipt keeps its voucher number and replaces the rows
    auto g = openStored(QStringLiteral("J23"), 1);
    // Price and amount are changed together: 2 times 6.5 is 13.00, so the amount question has no
    // reason to appear. The two flags below are needed because the model is written directly.
    g->Picture1->model().SetTextArray(1, 5, QStringLiteral("1300"));
    g->Picture1->model().SetTextArray(1, 4, QStringLiteral("6.5"));
    g->Picture1->model().CanExit = false;
    g->Picture1->model().CanAdd_Pz = true;
    g->WhenClickSaveDate();
    EXPECT_TRUE(env.dialogs().recorded().isEmpty()) << env.dialogs().texts().join(u'|').toStdString();
    // Two lines, not four: the old voucher lines are replaced, and the new ones keep number 1.
    EXPECT_EQ(column(QStringLiteral("SELECT [Fnum] & '/' & Nz([Fdebit],'') & '/' & Nz([Fcredit],'') FROM [xpzk] ORDER BY Val([Fcash])")),
              QStringList({QStringLiteral("1/13.00/"), QStringLiteral("1//13.00")}));
    EXPECT_EQ(g->VoucherNo, QStringLiteral("1"));
}

TEST_F(StockInFormTest, SavingWhileSeparatedAsksBeforeTheStoredVoucherGoes)
{
    join(true);
    // Saved while joined, so that a voucher of two lines exists before the module is separated.
    filled(QStringLiteral("J28"), QStringLiteral("PY1"))->WhenClickSaveDate();
    ASSERT_EQ(column(QStringLiteral("SELECT [Fnum] FROM [xpzk]")).size(), 2);
    join(false);
    // The no comes first because it must leave everything as it is. The yes removes the voucher,
    // and after that there would be nothing left to ask about.
    for (const int answer : {dialogs::vbNo, dialogs::vbYes}) {
        auto f = openStored(QStringLiteral("J28"), 1);
        f->Picture1->model().CanExit = false;
        env.dialogs().expectMsgBox(QStringLiteral("^进销存已与帐务系统分离，保存单据将会删除已生成的凭证，是否继续？$"), answer);
        EXPECT_EQ(f->Save_DATA(), answer == dialogs::vbYes);
        const int rows = answer == dialogs::vbYes ? 0 : 2;
        EXPECT_EQ(column(QStringLiteral("SELECT [Fnum] FROM [xpzk]")).size(), rows);
        f->Picture1->model().CanExit = true;
    }
    // After the yes the header has lost its voucher word and number as well, so the document no
    // longer points to the deleted lines.
    EXPECT_EQ(text(QStringLiteral("SELECT Nz([pzlx],'') & '/' & Nz([pzh],'') FROM [jxcgczb] WHERE [djlx]='J28'")), QStringLiteral("/"));
}

TEST_F(StockInFormTest, SeparatedWithADefaultWordTheProposalStillGuardsTheSave)
{
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb] WHERE [djlx]='进销存凭证字'"));
    // The default voucher word is kept as a row of its own in the header table, under a type that
    // is no document. The old row is deleted first so that only this one is found.
    document(QStringLiteral("进销存凭证字"), QStringLiteral("0"), 0, {{QStringLiteral("Pzlx"), QStringLiteral("记")}});
    auto f = filled(QStringLiteral("J23"));
    // Account 9999 was never added, so the proposal is refused even though no voucher would be
    // stored while separated.
    f->Picture1->model().SetTextRect(15, QStringLiteral("9999"));
    env.dialogs().allowUnexpected(true);
    EXPECT_FALSE(f->Save_DATA());
    EXPECT_EQ(env.dialogs().texts().size(), 1) << "the account check speaks, no question about a voucher";
    // The default word must not stay in the form after the refusal. A word there would look like a
    // stored voucher, and the second try would ask about deleting it.
    EXPECT_TRUE(f->VoucherWord.isEmpty());
    // and a second try asks no separation question either
    env.dialogs().clear();
    EXPECT_FALSE(f->Save_DATA());
    EXPECT_EQ(env.dialogs().texts().size(), 1) << env.dialogs().texts().join(u'|').toStdString();
    env.dialogs().allowUnexpected(false);
    f->Picture1->model().SetTextRect(15, QStringLiteral("5001"));
    EXPECT_TRUE(f->Save_DATA()) << env.dialogs().texts().join(u'|').toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT Nz([pzlx],'') & '/' & Nz([pzh],'') FROM [jxcgczb] WHERE [djlx]='J23'")), QStringLiteral("/"));
    EXPECT_TRUE(column(QStringLiteral("SELECT [Fnum] FROM [xpzk]")).isEmpty());
}

TEST_F(StockInFormTest, ARefusedSaveSaysWhyAndStoresNeitherDocumentNorVoucher)
{
    struct Case {
        const char* name;
        const char* type;
        std::function<void(JxcStockInForm&)> spoil;
        const char16_t* message;
    };
    const Case cases[] = {
        {"no 记帐凭证 word", "J23",
         [](JxcStockInForm&) { mdlDAO::ExecuteSql(QStringLiteral("UPDATE [m4box] SET [pzlbsx]='转帐凭证'")); },
         u"凭证字已被删除，不能生成记帐凭证！"},
        {"a deleted change type", "J25", [](JxcStockInForm& f) { f.ChangeType = QStringLiteral("赠送"); },
         u"变动类型已被删除，您不能保存！"},
        {"a taken number", "J23", [](JxcStockInForm& f) { fillHeader(f, QStringLiteral("OLD")); },
         u"此单号已存在，请重新输入！"},
        {"a surplus batch already in the warehouse", "J28",
         [](JxcStockInForm& f) {
             // Batch 7 of C already lies in warehouse 01 through RK9, and the surplus goes to the
             // same warehouse. Neither the goods nor the batch alone is the obstacle, as the save
             // into warehouse 02 at the end shows.
             setLine(f, 1, QStringLiteral("C"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("100"));
             f.Picture1->model().SetTextArray(1, 6, QStringLiteral("7"));
         },
         u"第1条分记录批次已存在，请重新输入！"},
    };
    document(QStringLiteral("J23"), QStringLiteral("OLD"), 50);
    document(QStringLiteral("J03"), QStringLiteral("RK9"), 51, {{QStringLiteral("cka"), QStringLiteral("01")}});
    line(QStringLiteral("J03"), QStringLiteral("RK9"), 1, {{QStringLiteral("hwdm"), QStringLiteral("C")}, {QStringLiteral("pc"), 7}});
    join(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = filled(QString::fromLatin1(c.type));
        // Kept for comparison: a refused save must leave the id and SmallId as they were, so that
        // the user can correct the document and save it again.
        const QString id = f->IDJnn;
        // Spoiling comes after filling, since filled writes a valid header and would undo it.
        c.spoil(*f);
        env.dialogs().clear();
        env.dialogs().allowUnexpected(true);
        EXPECT_FALSE(f->Save_DATA());
        EXPECT_EQ(env.dialogs().texts(), QStringList{QString::fromUtf16(c.message)});
        env.dialogs().allowUnexpected(false);
        EXPECT_EQ(f->IDJnn, id);
        EXPECT_EQ(f->SmallId, QStringLiteral("0"));
        EXPECT_TRUE(column(QStringLiteral("SELECT [Fnum] FROM [xpzk]")).isEmpty());
        // The one J23 is the document OLD stored before the loop. The other types have none, so
        // any higher count would be a document stored in spite of the refusal.
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx]=%1").arg(mdlDAO::QuoteSql(f->Djlx))),
                  f->Djlx == QStringLiteral("J23") ? QStringLiteral("1") : QStringLiteral("0"));
        // Brings back the voucher word that the first case changed. Without it the later cases
        // would fail with the message about the missing word instead of their own.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [m4box] SET [pzlbsx]='记帐凭证' WHERE [lb]='记'"));
        f->Picture1->model().CanExit = true;
    }
    // the same batch into another warehouse, and the type 借入 without a row, are stored
    auto surplus = filled(QStringLiteral("J28"), QStringLiteral("PY2"));
    // Field 3 is the warehouse code. Changing it alone is enough for batch 7 to be accepted.
    surplus->Picture1->model().SetTextRect(3, QStringLiteral("02"));
    setLine(*surplus, 1, QStringLiteral("C"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("100"));
    surplus->Picture1->model().SetTextArray(1, 6, QStringLiteral("7"));
    EXPECT_TRUE(surplus->Save_DATA()) << env.dialogs().texts().join(u'|').toStdString();
    EXPECT_TRUE(filled(QStringLiteral("J25"), QStringLiteral("RK2"))->Save_DATA()) << env.dialogs().texts().join(u'|').toStdString();
}

TEST_F(StockInFormTest, AMaterialReturnStoresNoVoucherAndItsPriceDecimals)
{
    join(true);
    auto f = filled(QStringLiteral("J22"), QStringLiteral("TL1"));
    setLine(*f, 1, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("12.5"), QStringLiteral("1250"));
    // The longest price has three decimals, so both lines are stored with zzse 4, the decimals
    // plus one. When loaded, 12.5 can therefore be shown as 12.500, in line with 3.125.
    setLine(*f, 2, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("3.125"), QStringLiteral("313"));
    EXPECT_TRUE(f->Save_DATA()) << env.dialogs().texts().join(u'|').toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT [zzse] FROM [jxcgcfb] WHERE [djlx]='J22'")), QStringList({QStringLiteral("4"), QStringLiteral("4")}));
    EXPECT_EQ(text(QStringLiteral("SELECT Nz([pzlx],'') & '/' & Nz([pzh],'') FROM [jxcgczb] WHERE [djlx]='J22'")), QStringLiteral("/"));
    // The module is joined here, so the missing voucher is due to the type J22 and not to the
    // setting.
    EXPECT_TRUE(column(QStringLiteral("SELECT [Fnum] FROM [xpzk]")).isEmpty());
}

TEST_F(StockInFormTest, AVoucherAccountRenamedSinceTheProposalIsRefusedAtTheSave)
{
    join(true);
    auto f = filled(QStringLiteral("J23"));
    ASSERT_TRUE(f->Data_lsXpzk());
    f->Picture1->model().CanAdd_Pz = false; // the proposal stands as voucher entry left it
    // The proposal has kept the account's name from when it was made. The rename makes the two
    // differ, and the save compares them before it writes. A proposal made anew would simply have
    // taken the new name.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [Qpyeyjlj] SET [Kmname]='改名' WHERE [Facctid]='5001'"));
    env.dialogs().expectMsgBox(QStringLiteral("^生成凭证的科目‘5001’已被其他用户修改，请重新输入！$"), dialogs::vbOK);
    EXPECT_FALSE(f->Save_DATA());
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx]='J23'")), QStringLiteral("0"));
    f->Picture1->model().CanExit = true;
}

TEST_F(StockInFormTest, PrintingCarriesTheChangeTypeAndTheAccountWithItsItem)
{
    addAccount(QStringLiteral("5101"), QStringLiteral("制造费用"), {}, {{QStringLiteral("Fzhsxm"), QStringLiteral("部门")}});
    auto f = filled(QStringLiteral("J25"));
    jxcsheet::JxcSheetModel& m = f->Picture1->model();
    f->ChangeType = QStringLiteral("盘盈调入");
    QStringList rows;
    // The rows for printing are read while the report window is open, from the table that
    // StartPrint has filled for it.
    env.dialogs().expectModal(QStringLiteral("Kv_Report"), [&](QDialog&) {
        rows = column(QStringLiteral("SELECT [fph] & '|' & [Kmmc] FROM [jxcgcb_bak] ORDER BY Val([sxh])"));
        return int(QDialog::Rejected);
    });
    f->StartPrint();
    EXPECT_EQ(rows, QStringList{QStringLiteral("盘盈调入|生产成本")});
    m.SetTextRect(15, QStringLiteral("5101"));
    m.SetTextRect(16, QStringLiteral("制造费用"));
    // Fields 17 and 18 hold code and name of the auxiliary item, and the label of 17 says what
    // kind it is. With them filled, the printed account becomes its name, a hyphen and the item's
    // name.
    m.SetLabChr(17, QStringLiteral("部门"));
    m.SetTextRect(17, QStringLiteral("D1"));
    m.SetTextRect(18, QStringLiteral("生产部"));
    env.dialogs().expectModal(QStringLiteral("Kv_Report"), [&](QDialog&) {
        rows = column(QStringLiteral("SELECT [fph] & '|' & [Kmmc] FROM [jxcgcb_bak] ORDER BY Val([sxh])"));
        return int(QDialog::Rejected);
    });
    f->StartPrint();
    EXPECT_EQ(rows, QStringList{QStringLiteral("盘盈调入|制造费用-生产部")});
    f->Picture1->model().CanExit = true;
}

} // namespace
