// The purchase and sales return forms on a real book, opened by name as the list window opens them:
// the frame's states and commands, taking over the source document, typing a line, the checks and
// the save through the store.
#include "inventory/documents/JxcReturnForm.h"
#include "inventory/documents/JxcReturnProposal.h"

#include "JxcOrderFormBook.h"
#include "core/FormRegistry.h"
#include "inventory/sheet/JxcSheet.h"
#include "inventory/documents/JxcSourcePicker.h"
#include "inventory/store/Kv_Jxc.h"
#include "inventory/printing/Kv_Report.h"
#include "platform/dialogs/Dialogs.h"
#include "vouchers/entry/VoucherEntryWindow.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// The sheet's fields are reached by number throughout. The ones used here are 2 document number, 3
// and 4 party code and name, 6 summary, 8 invoice number, 9 and 10 handler code and name, 11 day,
// 14 source number, and 17 and 18 warehouse code and name. J04 is the purchase return and J14 the
// sales return, and most tests run a case for both or pick the one where the rule shows.
class ReturnFormTest : public inventorytest::OrderFormTest {
protected:
    // The starting point is a book kept apart from the ledger and in the full flow, edition 0.
    // Tests that need vouchers call joinWithLedger, and those that need the simplified flow call
    // setEdition(1) before they open a form.
    void SetUp() override
    {
        OrderFormTest::SetUp();
        addWarehouse(QStringLiteral("01"));
        setJoined(false);
        setEdition(0);
    }
    // A yes/no column holds True as -1, so the flag is written as that number and not as 1.
    static void setJoined(bool joined)
    {
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [SFJHZW]=%1").arg(joined ? -1 : 0));
    }
    static void setEdition(int edition)
    {
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [Edition]=%1").arg(edition));
    }
    // The old row is deleted first, so at most one default is stored. Passing an empty kind leaves
    // none at all, which is how a test gets the form's own fallback, the sheet of 9 columns.
    static void setDefaultKind(const QString& kind)
    {
        mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [kvjxc] WHERE [f1]='发票类型'"));
        if (!kind.isEmpty())
            testsupport::InsertRow(QStringLiteral("kvjxc"), {{QStringLiteral("f1"), QStringLiteral("发票类型")}, {QStringLiteral("f2"), kind}});
    }
    // Follows the path of the list window: the registry builds the form from its name, the members
    // carry type, id and opening mode, and only then is it loaded and shown. The members have to
    // be set before EnsureLoaded, because loading decides from them whether to propose a new
    // return or read a stored one.
    static std::unique_ptr<JxcReturnForm> openReturn(const QString& type, const QString& id, const KvJxc::DocumentOpening& how)
    {
        std::unique_ptr<QDialog> window = FormRegistry::Create(KvJxc::DocumentFormName(type));
        auto* form = qobject_cast<JxcReturnForm*>(window.get());
        EXPECT_TRUE(form) << type.toStdString();
        // form already points to the same object, so the result of release is not needed. The next
        // line takes over ownership, and without the release two owners would delete one window.
        window.release();
        std::unique_ptr<JxcReturnForm> owned(form);
        EXPECT_TRUE(FormRegistry::SetMembers(*owned, KvJxc::DocumentFormMembers(type, id, how)));
        app::EnsureLoaded(*owned);
        owned->show();
        return owned;
    }
    // The id is the one the new return will carry, not that of an existing row. The printing test
    // passes 9 and finds id=9 in the printed rows.
    static std::unique_ptr<JxcReturnForm> newReturn(const QString& type, const QString& id = QStringLiteral("1"))
    {
        KvJxc::DocumentOpening how;
        how.action = QStringLiteral("增加");
        return openReturn(type, id, how);
    }
    // The id here is the id column of the stored header, not the document number dh, so CT0003 is
    // opened with "3".
    static std::unique_ptr<JxcReturnForm> storedReturn(const QString& type, const QString& id)
    {
        KvJxc::DocumentOpening how;
        how.openStored = true;
        return openReturn(type, id, how);
    }
    // Gives the usual source, J02 for a purchase return and J12 for a sales return. A sales return
    // can also be drawn from a cash sale, J17; the tests for that name the type themselves.
    static QString sourceOf(const QString& type) { return type == QLatin1String("J04") ? QStringLiteral("J02") : QStringLiteral("J12"); }
    // Header rows keep the party in different columns, gys on the purchase side and LSZD2 on the
    // sales side. Types other than J04 and J02 count as sales here, which covers J12, J14 and J17.
    static QString partyColumn(const QString& type)
    {
        return type == QLatin1String("J04") || type == QLatin1String("J02") ? QStringLiteral("gys") : QStringLiteral("LSZD2");
    }
    static QString partyCode(const QString& type)
    {
        return type == QLatin1String("J04") || type == QLatin1String("J02") ? QStringLiteral("S1") : QStringLiteral("C1");
    }
    // A source document (or stored return) with the lines given as sl|dj|je; kind as fplx.
    static void stored(const QString& type, const QString& number, qint64 id, int fplx, const QStringList& lines,
                       const QVariantMap& extra = {})
    {
        // In fplx, 1 is 收据, 2 is 普通发票 and 3 is 增值税发票. The first gives a sheet of 9 columns without
        // VAT, the other two give 12.
        QVariantMap head{{QStringLiteral("fsrq"), QStringLiteral("2024-3-5")}, {QStringLiteral("fplx"), fplx},
                         {QStringLiteral("zy"), QStringLiteral("原摘要")},   {QStringLiteral("jsra"), QStringLiteral("E1")},
                         {QStringLiteral("zdr"), QStringLiteral("李四")},    {partyColumn(type), partyCode(type)}};
        // Applied after the defaults, so a test can replace the date or the summary and add
        // columns such as ydh, pzlx and pzh.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            head.insert(it.key(), it.value());
        document(type, number, id, head);
        int sxh = 0;
        for (const QString& l : lines) {
            // An optional fourth part is the source quantity, ydhsl, and it falls back to the
            // line's own quantity. "1|10.00|10.00|5" is therefore 1 returned out of 5, while
            // "5|10.00|50.00" stores 5 in both columns.
            const QStringList p = l.split(u'|');
            ++sxh;
            // The first line is goods G1 and any later one is G2. The tax columns are fixed at 17,
            // 11.70 and 1.70 whatever the quantity, and xj repeats the amount without VAT. A test
            // that compares totals with tax has to let the form recalculate the line or correct xj
            // itself.
            line(type, number, sxh,
                 {{QStringLiteral("hwdm"), sxh == 1 ? QStringLiteral("G1") : QStringLiteral("G2")},
                  {QStringLiteral("sl"), p.value(0)},   {QStringLiteral("ydhsl"), p.value(3, p.value(0))},
                  {QStringLiteral("slv"), QStringLiteral("17")},
                  {QStringLiteral("dj"), p.value(1)},   {QStringLiteral("hsdj"), QStringLiteral("11.70")},
                  {QStringLiteral("je"), p.value(2)},   {QStringLiteral("zzse"), QStringLiteral("1.70")},
                  {QStringLiteral("cgfy"), QStringLiteral("0")}, {QStringLiteral("xj"), p.value(2)}});
        }
    }
    // A new return drawn from source 1 (one line of 5 at 10.00), with summary and handler filled.
    std::unique_ptr<JxcReturnForm> drawnReturn(const QString& type, int fplx = 2)
    {
        // The source is written on each call, so a test that draws twice for the same type has to
        // delete the earlier rows first. The summary and the day are set after TakeSource, which
        // leaves them with known values whatever the source brought.
        stored(sourceOf(type), QStringLiteral("SRC1"), 1, fplx, {QStringLiteral("5|10.00|50.00")});
        auto form = newReturn(type);
        form->Picture1()->LoseSetfocus();
        EXPECT_TRUE(form->TakeSource(sourceOf(type), QStringLiteral("1")));
        jxcsheet::JxcSheetModel& m = form->Picture1()->model();
        m.SetTextRect(6, QStringLiteral("退货"));
        m.SetTextRect(11, QStringLiteral("5"));
        return form;
    }
    // Types the quantity returned into line row and lets the key go, as the keyboard does.
    static void typeQuantity(JxcReturnForm& form, int row, const QString& text)
    {
        // SetText changes the text only; the line is recalculated when the key is released, so
        // KeyUp is raised by hand. The key code says no more than what sort of key it was: 8,
        // Backspace, for an emptied cell and 50, a digit, for anything else.
        form.Picture1()->LoseSetfocus();
        form.Picture1()->LocateCell(row, 4);
        form.Picture1()->SetText(text);
        jxcsheet::SheetKeyArgs up{text.isEmpty() ? 8 : 50, 0};
        emit form.Picture1()->KeyUp(up);
    }
    // Counts the draft voucher lines waiting in lsxpzk for one document type. Drafts are told
    // apart by Fmodule alone, so a form has to clear its own type's rows and leave the others.
    static int draftRows(const QString& type)
    {
        return text(QStringLiteral("SELECT Count(*) FROM [lsxpzk] WHERE [Fmodule]='%1'").arg(type)).toInt();
    }
    // Plants a draft as if an earlier entry had left one behind, so that a test can see whether
    // the form removes it.
    static void draftRow(const QString& type)
    {
        testsupport::InsertRow(QStringLiteral("lsxpzk"), {{QStringLiteral("Fmodule"), type}, {QStringLiteral("Fcash"), QStringLiteral("1")}});
    }
    // Reads from the sheet's model, not from the editor. Text still being typed in an open editor
    // is read with Text() instead.
    static QString fieldOf(const JxcReturnForm& form, int index) { return form.Picture1()->model().TextRect(index); }
    // Row 0 holds the headings, and goods lines start at 1. Columns 3 and 4 are the quantity due
    // and the quantity returned. With 9 columns, 6, 7 and 8 are amount, expense and total; with 12
    // columns, 8, 9, 10 and 11 are amount, VAT, expense and total. The goods code sits in the
    // hidden column after the last one, at index Cols(). Amounts are in cents, so 2000 is 20.00.
    static QString cellOf(const JxcReturnForm& form, int row, int col) { return form.Picture1()->model().TextArray(row, col); }
};

// ---- Opening and the frame

TEST_F(ReturnFormTest, OpeningByNameLaysOutTheDefaultKindAndProposesTheNumber)
{
    // An empty kind stores no default and gives the receipt sheet of 9 columns; both invoice kinds
    // give 12. The layout number depends on type and kind together: 6 and 7 for the purchase
    // return, 26 and 27 for the sales return.
    const struct {
        const char* type;
        const char* kind;
        int cols;
        int layout;
        const char* expense;
    } cases[] = {
        {"J04", "", 9, 6, "采购费用"},
        {"J14", "", 9, 26, "销售费用"},
        {"J04", "增值税发票", 12, 7, "采购费用"},
        {"J14", "普通发票", 12, 27, "销售费用"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.kind);
        setDefaultKind(QString::fromUtf8(c.kind));
        // Two leftover drafts are planted, one of the form's own type and one of J02. Opening a
        // new return has to clear the first without touching the second.
        draftRow(QString::fromLatin1(c.type));
        draftRow(QStringLiteral("J02"));
        auto form = newReturn(QString::fromLatin1(c.type));
        const jxcsheet::JxcSheetModel& m = form->Picture1()->model();
        EXPECT_EQ(m.Cols(), c.cols);
        EXPECT_EQ(m.CredenceType(), c.layout);
        EXPECT_EQ(m.TextArray(0, 3), QStringLiteral("应退数量"));
        EXPECT_EQ(m.TextArray(0, 4), QStringLiteral("实退数量"));
        // Counting from the right end finds the expense in both layouts: column 7 of 9 and column
        // 10 of 12. The total follows it as the last visible column.
        EXPECT_EQ(m.TextArray(0, c.cols - 2), QString::fromUtf8(c.expense));
        EXPECT_TRUE(m.IsNumber(c.cols - 1));
        EXPECT_FALSE(m.IsNumber(4));
        EXPECT_TRUE(fieldOf(*form, 2).startsWith(KvJxc::DefaultNumberPrefix(form->Djlx())));
        // Entry starts in the day field, since the number is already proposed.
        EXPECT_EQ(m.txtIndex, 11);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("正在录入..."));
        EXPECT_FALSE(form->Toolbar1(2)->isVisible());
        EXPECT_EQ(draftRows(form->Djlx()), 0);
        // The J02 drafts add up over the loop, one more for each case, so the check asks for at
        // least one and not for an exact count.
        EXPECT_GE(draftRows(QStringLiteral("J02")), 1) << "another type's draft stays";
    }
    auto purchase = newReturn(QStringLiteral("J04"));
    EXPECT_EQ(purchase->Toolbar1(13)->text(), QStringLiteral("离开"));
    EXPECT_EQ(purchase->cmdRkd()->text(), QStringLiteral("出库单"));
    EXPECT_EQ(newReturn(QStringLiteral("J14"))->cmdRkd()->text(), QStringLiteral("入库单"));
}

// With edition 1 the return itself names the warehouse in field 18, so the button for a separate
// stock note is hidden for both types and the menu entry for the purchase account is gone. Setting
// edition 0 again and opening a new form shows that the setting is read on opening.
TEST_F(ReturnFormTest, TheSimplifiedFlowNamesAWarehouseAndHasNoStockNote)
{
    setEdition(1);
    auto purchase = newReturn(QStringLiteral("J04"));
    auto sale = newReturn(QStringLiteral("J14"));
    EXPECT_TRUE(purchase->Picture1()->model().IsDaiMa(18));
    EXPECT_TRUE(purchase->cmdRkd()->isHidden());
    EXPECT_TRUE(sale->cmdRkd()->isHidden());
    EXPECT_FALSE(purchase->MenuEntry(QStringLiteral("材料采购科目(&C)"))->isVisible());
    setEdition(0);
    EXPECT_FALSE(newReturn(QStringLiteral("J04"))->cmdRkd()->isHidden());
}

// The number is proposed when the form is first shown, not each time it becomes visible. Otherwise
// a number typed by the operator would be overwritten as soon as a child window closed.
TEST_F(ReturnFormTest, TheNumberIsProposedOnceAndUnloadingDropsTheDraft)
{
    auto form = newReturn(QStringLiteral("J04"));
    const QString number = fieldOf(*form, 2);
    form->Picture1()->model().SetTextRect(2, QStringLiteral("MINE"));
    form->hide();
    form->show(); // a modal child closing activates the form again
    EXPECT_EQ(fieldOf(*form, 2), QStringLiteral("MINE"));
    EXPECT_FALSE(number.isEmpty());

    draftRow(QStringLiteral("J04"));
    draftRow(QStringLiteral("J14"));
    // MINE was written straight into the model, which does not mark the return as changed, so
    // leaving asks nothing. Tests that need a changed return draw a source or set CanExit to false
    // themselves.
    EXPECT_TRUE(form->WhenClickExit()) << "nothing changed: no question";
    EXPECT_EQ(draftRows(QStringLiteral("J04")), 0);
    EXPECT_EQ(draftRows(QStringLiteral("J14")), 1);
}

// Cancel stays, No leaves without saving, and Yes leaves only if the save succeeds. The Yes case
// has its summary removed, so the save stops at its check and the form has to stay open with the
// data still in it.
TEST_F(ReturnFormTest, LeavingAChangedReturnAsksAndOnlyASuccessfulSaveLetsItGo)
{
    const struct {
        int answer;
        bool incomplete; // the save then fails its checks
        bool leaves;
    } cases[] = {
        {dialogs::vbCancel, false, false},
        {dialogs::vbNo, false, true},
        {dialogs::vbYes, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        auto form = drawnReturn(QStringLiteral("J04"));
        if (c.incomplete)
            form->Picture1()->model().SetTextRect(6, QString());
        // Expected messages are queued before the action that raises them, in the order in which
        // they appear: first the question, then for the incomplete return the refusal of the save.
        env.dialogs().expectMsgBox(QStringLiteral("^数据已经改变，是否保存？$"), c.answer);
        if (c.incomplete)
            env.dialogs().expectMsgBox(QStringLiteral("^摘要不能为空！$"), dialogs::vbOK);
        EXPECT_EQ(form->WhenClickExit(), c.leaves);
        EXPECT_EQ(form->isVisible(), !c.leaves);
        EXPECT_EQ(fieldOf(*form, 14), QStringLiteral("SRC1"));
        // drawnReturn stores SRC1 again in the next round, so both tables are emptied between the
        // cases.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [jxcgczb]"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [jxcgcfb]"));
    }
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx]='J04'")), QStringLiteral("0"));
}

// Going on from the last stored return, id 5, opens a new one with id 6. Pressing next again on
// that new return does nothing, so the number KEEP is not replaced by a fresh proposal. First then
// goes back to the stored return without a question, because KEEP was set in the model and did not
// count as a change.
TEST_F(ReturnFormTest, NextPastTheLastStartsANewReturnAndANewReturnStays)
{
    stored(QStringLiteral("J04"), QStringLiteral("CT0005"), 5, 2, {QStringLiteral("1|10.00|10.00")});
    auto form = storedReturn(QStringLiteral("J04"), QStringLiteral("5"));
    EXPECT_FALSE(form->IsNewDocument());
    form->WhenClickNext();
    EXPECT_TRUE(form->IsNewDocument());
    EXPECT_EQ(form->DocumentId(), QStringLiteral("6"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("正在录入..."));
    form->Picture1()->model().SetTextRect(2, QStringLiteral("KEEP"));
    form->WhenClickNext();
    EXPECT_EQ(fieldOf(*form, 2), QStringLiteral("KEEP"));
    EXPECT_EQ(form->DocumentId(), QStringLiteral("6"));
    form->WhenClickFirst();
    EXPECT_EQ(fieldOf(*form, 2), QStringLiteral("CT0005"));
}

// The payable or receivable account is kept per party, so the menu cannot open it before a party
// is known. The form says so and opens the party field, number 4, for input.
TEST_F(ReturnFormTest, ThePartysAccountNeedsTheParty)
{
    auto form = newReturn(QStringLiteral("J04"));
    env.dialogs().expectMsgBox(QStringLiteral("^供应商不能为空！$"), dialogs::vbOK);
    form->MenuEntry(QStringLiteral("应付款科目(&F)"))->trigger();
    EXPECT_TRUE(form->Picture1()->model().inText);
    EXPECT_EQ(form->Picture1()->model().txtIndex, 4);
    auto sale = newReturn(QStringLiteral("J14"));
    env.dialogs().expectMsgBox(QStringLiteral("^客户不能为空！$"), dialogs::vbOK);
    sale->MenuEntry(QStringLiteral("应收款科目(&S)"))->trigger();
}

TEST_F(ReturnFormTest, AmountsAndDaysAreFormattedForTheSheet)
{
    // FormatJe turns an amount in yuan into text in cents with at least three digits, so that the
    // sheet can place yuan, jiao and fen: 0.05 becomes "005" and an empty amount "000". A negative
    // amount keeps its sign in front, as -3.2 becomes "-320".
    const struct {
        const char* yuan;
        const char* cents;
    } amounts[] = {{"", "000"}, {"0", "000"}, {"0.05", "005"}, {"12.5", "1250"}, {"-3.2", "-320"}};
    for (const auto& a : amounts)
        EXPECT_EQ(JxcPartyDocFrame::FormatJe(QString::fromLatin1(a.yuan)), QString::fromLatin1(a.cents)) << a.yuan;
    // 2024 is a leap year and 2023 is not, so February has 29 and 28 days. December is checked
    // because a calculation through the first day of the next month has to cross the year there.
    EXPECT_EQ(JxcPartyDocFrame::Maxday(2024, 2), QStringLiteral("29"));
    EXPECT_EQ(JxcPartyDocFrame::Maxday(2023, 2), QStringLiteral("28"));
    EXPECT_EQ(JxcPartyDocFrame::Maxday(2023, 12), QStringLiteral("31"));
    // A price of zero is shown as an empty cell, unlike an amount of zero, which FormatJe writes
    // as "000".
    EXPECT_TRUE(JxcPartyDocFrame::FormatDj(QStringLiteral("0")).isEmpty());
}

// Closing the window by its box goes through the same question as the leave command. Cancel leaves
// the return open and still changed, so the second close asks again, and No then lets it go.
TEST_F(ReturnFormTest, TheCloseBoxAsksAsLeavingDoes)
{
    auto form = drawnReturn(QStringLiteral("J04"));
    env.dialogs().expectMsgBox(QStringLiteral("^数据已经改变，是否保存？$"), dialogs::vbCancel);
    form->close();
    EXPECT_TRUE(form->isVisible());
    env.dialogs().expectMsgBox(QStringLiteral("^数据已经改变，是否保存？$"), dialogs::vbNo);
    form->close();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(ReturnFormTest, PickListsFollowTheTypedFieldAndTellTheirRows)
{
    // The stored phrases belong to a document type through f2. Both start with the same character,
    // so only the filter on the type keeps the J14 phrase out of the list.
    testsupport::InsertRow(QStringLiteral("kvjxc"), {{QStringLiteral("f1"), QStringLiteral("摘要")}, {QStringLiteral("f2"), QStringLiteral("J04")},
                                                     {QStringLiteral("f3"), QStringLiteral("退-质量问题")}});
    testsupport::InsertRow(QStringLiteral("kvjxc"), {{QStringLiteral("f1"), QStringLiteral("摘要")}, {QStringLiteral("f2"), QStringLiteral("J14")},
                                                     {QStringLiteral("f3"), QStringLiteral("退-别的")}});
    auto form = drawnReturn(QStringLiteral("J04"));
    jxcsheet::JxcSheet& sheet = *form->Picture1();
    sheet.LoseSetfocus();
    sheet.InTxtRect(6);
    // Setting the text of the edit box is enough to fill and show the list, just as typing would.
    sheet.editBox()->setText(QStringLiteral("退"));
    ASSERT_TRUE(form->ListDm()->isVisible());
    ASSERT_EQ(form->ListDm()->count(), 1) << "the phrases of the type";
    // Set to true so that the check after Enter can show that taking a phrase marks the return as
    // changed.
    form->Picture1()->model().CanExit = true;
    jxcsheet::SheetKeyArgs enter{13, 0};
    emit sheet.KeyDown(enter);
    EXPECT_EQ(sheet.Text(), QStringLiteral("退-质量问题")) << "a phrase is taken whole";
    EXPECT_FALSE(form->ListDm()->isVisible());
    EXPECT_FALSE(form->Picture1()->model().CanExit);

    sheet.LoseSetfocus();
    // The staff list offers only those marked as salesmen. E2 is on the staff without that mark,
    // as the next test shows, and so does not appear here.
    sheet.InTxtRect(10);
    sheet.editBox()->setText(QStringLiteral("E"));
    EXPECT_EQ(form->ListDm()->count(), 1) << "salesmen only";
    EXPECT_EQ(form->ListDm()->item(0)->text(), QStringLiteral("E1-王五"));
    EXPECT_EQ(form->ListTooltip(form->ListDm(), 0), QStringLiteral("E1-王五"));
    // A row beyond the list gives empty text. The tooltip is asked for by mouse position, which
    // may lie below the last row.
    EXPECT_EQ(form->ListTooltip(form->ListMc(), 5), QString());

    form->ListZjm()->clear();
    // Entries of this list have three parts joined by hyphens: mnemonic, code and name. The
    // tooltip takes them apart and labels each.
    form->ListZjm()->addItem(QStringLiteral("abc-001-X"));
    EXPECT_EQ(form->ListTooltip(form->ListZjm(), 0), QStringLiteral("助记码:abc  代码:001  名称:X"));
    EXPECT_EQ(form->ListTooltip(form->ListZjm(), 1), QString()) << "outside the rows";
}

TEST_F(ReturnFormTest, TheHandlersListFollowsTheKeysAndEnterTakesAndChecksTheCode)
{
    // A second salesman is needed, because with one row the Down key would have nowhere to go.
    testsupport::InsertRow(QStringLiteral("zhiyuan"), {{QStringLiteral("职员代码"), QStringLiteral("E3")},
                                                       {QStringLiteral("职员姓名"), QStringLiteral("孙七")},
                                                       {QStringLiteral("业 务 员"), true}});
    auto form = drawnReturn(QStringLiteral("J04"));
    jxcsheet::JxcSheet& sheet = *form->Picture1();
    sheet.LoseSetfocus();
    sheet.InTxtRect(10);
    sheet.editBox()->setText(QStringLiteral("E"));
    ASSERT_TRUE(form->ListDm()->isVisible());
    ASSERT_EQ(form->ListDm()->count(), 2);
    // Down moves the highlight from the first row to the second and writes that row's code,
    // without the name, into the editor. IsRight stays false, since a highlighted row is not yet a
    // checked entry.
    jxcsheet::SheetKeyArgs down{40, 0};
    emit sheet.KeyDown(down);
    EXPECT_EQ(form->ListDm()->currentRow(), 1);
    EXPECT_EQ(sheet.Text(), QStringLiteral("E3")) << "the text follows the highlight";
    EXPECT_FALSE(sheet.model().IsRight) << "the editor stays while the list is open";
    // Enter does two things: it closes the list, and it checks the code. A valid code puts the
    // name into field 10 and sets IsRight, which lets the editor be left.
    jxcsheet::SheetKeyArgs enter{13, 0};
    emit sheet.KeyDown(enter);
    EXPECT_FALSE(form->ListDm()->isVisible());
    EXPECT_EQ(sheet.Text(), QStringLiteral("E3"));
    EXPECT_EQ(sheet.model().TextRect(10), QStringLiteral("孙七"));
    EXPECT_TRUE(sheet.model().IsRight);

    // A staff member who is no salesman is refused with the check's message.
    sheet.LoseSetfocus();
    sheet.InTxtRect(10);
    sheet.editBox()->setText(QStringLiteral("E2"));
    env.dialogs().expectMsgBox(QStringLiteral("^请选择是‘业务员’属性的职员！$"), dialogs::vbOK);
    emit sheet.KeyDown(enter);
    EXPECT_FALSE(sheet.model().IsRight);
}

TEST_F(ReturnFormTest, TheSourceFieldsLookupShowsThePickerAndTakesItsChoice)
{
    stored(QStringLiteral("J12"), QStringLiteral("XS7"), 2, 2, {QStringLiteral("3|10.00|30.00")});
    auto form = newReturn(QStringLiteral("J14"));
    jxcsheet::JxcSheet& sheet = *form->Picture1();
    sheet.LoseSetfocus();
    sheet.InTxtRect(14);
    // The callback stands in for the operator while the picker is open. An empty Str_Id means that
    // nothing was chosen, and the form must then stay unchanged and free to close.
    env.dialogs().expectModal(QStringLiteral("Kv_YuanDanJu"), [](QDialog& d) {
        auto& picker = static_cast<Kv_YuanDanJu&>(d);
        EXPECT_EQ(picker.gstrDjlx, QStringLiteral("J14"));
        picker.Str_Id.clear(); // closed without a choice
        return int(QDialog::Rejected);
    });
    form->FindDm();
    EXPECT_TRUE(fieldOf(*form, 14).isEmpty());
    EXPECT_TRUE(sheet.model().CanExit);

    // The picker hands back two values: Str_Id is the id of the chosen document and str_Dh its
    // type, J12 here, not its number. Both are needed, because a sales return may be drawn from
    // more than one type.
    env.dialogs().expectModal(QStringLiteral("Kv_YuanDanJu"), [](QDialog& d) {
        auto& picker = static_cast<Kv_YuanDanJu&>(d);
        picker.Str_Id = QStringLiteral("2");
        picker.str_Dh = QStringLiteral("J12");
        return int(QDialog::Accepted);
    });
    form->FindDm();
    // The source's number goes into fields 14 and 13 alike, and the editor returns to 14, where
    // the lookup began. CanExit is now false, because taking a source counts as a change.
    EXPECT_EQ(fieldOf(*form, 14), QStringLiteral("XS7"));
    EXPECT_EQ(fieldOf(*form, 13), QStringLiteral("XS7"));
    EXPECT_EQ(sheet.model().txtIndex, 14);
    EXPECT_EQ(cellOf(*form, 1, 4), QStringLiteral("3"));
    EXPECT_FALSE(sheet.model().CanExit);
}

// ---- The source document

TEST_F(ReturnFormTest, TakingOverTheSourceCopiesPartyKindAndLinesAndKeepsWhatWasTyped)
{
    // Sets the quantity decimals of the book to 2. The quantities on the sheet are expected as
    // 5.00 accordingly.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [CHSLXSWS]=2"));
    for (const char* type : {"J04", "J14"}) {
        const QString t = QString::fromLatin1(type);
        SCOPED_TRACE(type);
        // The source is a receipt, kind 1, while the default set below is a VAT invoice. The
        // change from 12 columns to 9 proves that the source decides the layout. The second line
        // has quantity 0 and so has nothing to return.
        stored(sourceOf(t), QStringLiteral("SRC1"), 1, 1, {QStringLiteral("5.00|10.00|50.00"), QStringLiteral("0|2.00|0")});
        setDefaultKind(QStringLiteral("增值税发票"));
        auto form = newReturn(t);
        jxcsheet::JxcSheetModel& m = form->Picture1()->model();
        form->Picture1()->LoseSetfocus();
        m.SetTextRect(6, QStringLiteral("我的摘要"));
        m.SetTextRect(8, QStringLiteral("FP9"));
        const QString number = fieldOf(*form, 2);
        EXPECT_EQ(m.Cols(), 12);
        // Id 9 does not exist. TakeSource reports false and CanExit stays true, so a failed lookup
        // does not leave the form looking changed.
        EXPECT_FALSE(form->TakeSource(sourceOf(t), QStringLiteral("9"))) << "a source gone meanwhile changes nothing";
        EXPECT_TRUE(m.CanExit);
        EXPECT_TRUE(form->TakeSource(sourceOf(t), QStringLiteral("1")));
        EXPECT_EQ(form->InvoiceKind(), QStringLiteral("收据"));
        EXPECT_EQ(m.Cols(), 9) << "the source's kind lays the sheet out";
        EXPECT_EQ(fieldOf(*form, 14), QStringLiteral("SRC1"));
        EXPECT_EQ(form->SourceNumber(), QStringLiteral("SRC1"));
        EXPECT_EQ(fieldOf(*form, 3), partyCode(t));
        EXPECT_EQ(fieldOf(*form, 4), t == QLatin1String("J04") ? QStringLiteral("甲厂") : QStringLiteral("乙店"));
        EXPECT_EQ(fieldOf(*form, 9), QStringLiteral("E1"));
        EXPECT_EQ(fieldOf(*form, 10), QStringLiteral("王五"));
        // Summary, invoice number and document number belong to the return and were filled before
        // the source was taken, so they survive. Party and handler come from the source.
        EXPECT_EQ(fieldOf(*form, 6), QStringLiteral("我的摘要"));
        EXPECT_EQ(fieldOf(*form, 8), QStringLiteral("FP9"));
        EXPECT_EQ(fieldOf(*form, 2), number);
        EXPECT_EQ(cellOf(*form, 1, 0), QStringLiteral("货物G1"));
        EXPECT_EQ(cellOf(*form, 1, 3), QStringLiteral("5.00"));
        EXPECT_EQ(cellOf(*form, 1, 4), QStringLiteral("5.00"));
        // The stored 50.00 appears as 5000, since amount cells hold cents. This is column 6
        // because the sheet has 9 columns by now.
        EXPECT_EQ(cellOf(*form, 1, 6), QStringLiteral("5000"));
        EXPECT_EQ(cellOf(*form, 1, 9), QStringLiteral("G1")) << "the goods code in the hidden column";
        // A source line with quantity 0 leaves both quantity cells empty; writing 0.00 would make
        // it look like a line that had been filled in.
        EXPECT_TRUE(cellOf(*form, 2, 3).isEmpty());
        EXPECT_TRUE(cellOf(*form, 2, 4).isEmpty());
        EXPECT_FALSE(m.CanExit);
        // CanAdd_Pz set to true means that the voucher has to be proposed from the lines when the
        // return is saved, because any earlier draft no longer fits them.
        EXPECT_TRUE(m.CanAdd_Pz);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [jxcgcfb]"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [jxcgczb]"));
    }
}

TEST_F(ReturnFormTest, ASalesReturnDrawsFromACashSaleAndDrawingAgainClearsTheWarehouse)
{
    // The warehouse fields 17 and 18 are used in the simplified flow, so the edition is set before
    // the form is opened.
    setEdition(1);
    stored(QStringLiteral("J17"), QStringLiteral("XJ1"), 3, 3, {QStringLiteral("4|10.00|40.00")});
    stored(QStringLiteral("J12"), QStringLiteral("XS1"), 4, 1, {QStringLiteral("1|10.00|10.00")});
    auto form = newReturn(QStringLiteral("J14"));
    jxcsheet::JxcSheetModel& m = form->Picture1()->model();
    form->Picture1()->LoseSetfocus();
    // The first source is a cash sale of kind 3 with 12 columns, the second a sale of kind 1 with
    // 9. Drawing again has to replace the number, the kind and the layout. It must also empty the
    // warehouse, because the one chosen earlier was meant for the goods of the first source.
    ASSERT_TRUE(form->TakeSource(QStringLiteral("J17"), QStringLiteral("3")));
    EXPECT_EQ(fieldOf(*form, 14), QStringLiteral("XJ1"));
    EXPECT_EQ(form->InvoiceKind(), QStringLiteral("增值税发票"));
    EXPECT_EQ(cellOf(*form, 1, 4), QStringLiteral("4"));
    m.SetTextRect(17, QStringLiteral("01"));
    m.SetTextRect(18, QStringLiteral("仓库01"));
    ASSERT_TRUE(form->TakeSource(QStringLiteral("J12"), QStringLiteral("4")));
    EXPECT_EQ(fieldOf(*form, 14), QStringLiteral("XS1"));
    EXPECT_EQ(m.Cols(), 9);
    EXPECT_TRUE(fieldOf(*form, 17).isEmpty());
    EXPECT_TRUE(fieldOf(*form, 18).isEmpty());
}

// ---- Typing a line

TEST_F(ReturnFormTest, TheQuantityReturnedRecalculatesItsLine)
{
    auto form = drawnReturn(QStringLiteral("J04"));
    // The price of 10.00 and the rate of 17 come from the source. For 2 pieces the amount is 2000
    // cents, the VAT 340 and the total 2340.
    typeQuantity(*form, 1, QStringLiteral("2"));
    EXPECT_EQ(cellOf(*form, 1, 8), QStringLiteral("2000"));
    EXPECT_EQ(cellOf(*form, 1, 9), QStringLiteral("340"));
    EXPECT_EQ(cellOf(*form, 1, 11), QStringLiteral("2340"));
    // A single point is the start of a number such as .5, not a quantity, so the line keeps the
    // values of the last complete one.
    typeQuantity(*form, 1, QStringLiteral("."));
    EXPECT_EQ(cellOf(*form, 1, 8), QStringLiteral("2000")) << "a lone point recalculates nothing";
    // An emptied quantity clears amount, VAT and total as well, leaving empty cells and not zeros.
    typeQuantity(*form, 1, QString());
    EXPECT_TRUE(cellOf(*form, 1, 8).isEmpty());
    EXPECT_TRUE(cellOf(*form, 1, 9).isEmpty());
    EXPECT_TRUE(cellOf(*form, 1, 11).isEmpty());

    // A receipt has no VAT, so amount and total are both 3 times 10.00, in columns 6 and 8.
    auto receipt = drawnReturn(QStringLiteral("J14"), 1);
    typeQuantity(*receipt, 1, QStringLiteral("3"));
    EXPECT_EQ(cellOf(*receipt, 1, 6), QStringLiteral("3000"));
    EXPECT_EQ(cellOf(*receipt, 1, 8), QStringLiteral("3000"));
}

// DataIsRight checks the cell that is being edited, comparing the quantity in column 4 with the
// quantity due in column 3. With 5 due, 6 is refused and exactly 5 passes. For a negative line the
// comparison turns round: with -5 due, -2 passes and -6 goes too far.
TEST_F(ReturnFormTest, MoreThanTheSourceLineIsNeverReturned)
{
    auto form = drawnReturn(QStringLiteral("J04"));
    form->Picture1()->LoseSetfocus();
    form->Picture1()->LocateCell(1, 4);
    form->Picture1()->SetText(QStringLiteral("6"));
    env.dialogs().expectMsgBox(QStringLiteral("^第1条记录的实退数量不能大于应退数量！$"), dialogs::vbOK);
    EXPECT_FALSE(form->DataIsRight());
    EXPECT_FALSE(form->Picture1()->model().IsRight);
    form->Picture1()->SetText(QStringLiteral("5"));
    EXPECT_TRUE(form->DataIsRight());

    // A line that took goods back in the source is returned down to its own quantity.
    form->Picture1()->model().SetTextArray(1, 3, QStringLiteral("-5"));
    form->Picture1()->SetText(QStringLiteral("-2"));
    EXPECT_TRUE(form->DataIsRight());
    form->Picture1()->SetText(QStringLiteral("-6"));
    env.dialogs().expectMsgBox(QStringLiteral("^第1条记录的实退数量不能大于应退数量！$"), dialogs::vbOK);
    EXPECT_FALSE(form->DataIsRight());
}

TEST_F(ReturnFormTest, KeysDecideWhatEachCellTakes)
{
    auto form = drawnReturn(QStringLiteral("J04"));
    jxcsheet::JxcSheet& sheet = *form->Picture1();
    // Opens a field, sends one key and reports Locked, which tells whether the sheet swallows that
    // key. The field is opened again on each call, so one key's result does not carry over to the
    // next.
    const auto lockedInField = [&](int field, int key, int shift = 0) {
        sheet.LoseSetfocus();
        sheet.InTxtRect(field);
        jxcsheet::SheetKeyArgs args{key, shift};
        emit sheet.KeyDown(args);
        return sheet.model().Locked;
    };
    EXPECT_TRUE(lockedInField(6, 222)) << "apostrophe";
    EXPECT_TRUE(lockedInField(6, 219)) << "[";
    EXPECT_TRUE(lockedInField(6, 220, 1)) << "|";
    EXPECT_FALSE(lockedInField(6, 65));
    EXPECT_TRUE(lockedInField(4, 65)) << "the party comes from the source";
    EXPECT_TRUE(lockedInField(14, 49)) << "the source is chosen, not typed";
    // The length limit is set while a key is handled, so the lambda is called here for that effect
    // and its result is ignored. The limits differ by field: 20 for number, summary and invoice
    // number, 8 for the handler and 2 for the day.
    for (const auto& [field, length] : {std::pair{2, 20}, std::pair{6, 20}, std::pair{8, 20}, std::pair{10, 8}, std::pair{11, 2}}) {
        lockedInField(field, 49);
        EXPECT_EQ(sheet.Maxlenth(), length) << "field " << field;
    }

    // The same test for a cell that is selected but not open in the editor. The sheet reports
    // those keys through KeyDownPaper, so the rule has to hold on that path too.
    const auto lockedOnSurface = [&](int col, int key) {
        sheet.LoseSetfocus();
        sheet.LocateCell(1, col);
        jxcsheet::SheetKeyArgs args{key, 0};
        emit sheet.KeyDownPaper(args);
        return sheet.model().Locked;
    };
    EXPECT_TRUE(lockedOnSurface(11, 49)) << "the total is never typed";
    EXPECT_FALSE(lockedOnSurface(10, 49)) << "the expense is typed";

    // The total follows the amount, VAT and expense; a zero total shows empty.
    sheet.LoseSetfocus();
    sheet.LocateCell(1, 10);
    jxcsheet::JxcSheetModel& m = sheet.model();
    // The values are in cents: 1000, 170 and 20 add up to 1190. The cells are written directly,
    // and the sum appears only when a key is released.
    m.SetTextArray(1, 8, QStringLiteral("1000"));
    m.SetTextArray(1, 9, QStringLiteral("170"));
    m.SetTextArray(1, 10, QStringLiteral("20"));
    jxcsheet::SheetKeyArgs up{50, 0};
    emit sheet.KeyUpPaper(up);
    EXPECT_EQ(cellOf(*form, 1, 11), QStringLiteral("1190"));
    m.SetTextArray(1, 8, QString());
    m.SetTextArray(1, 9, QString());
    m.SetTextArray(1, 10, QString());
    emit sheet.KeyUpPaper(up);
    EXPECT_TRUE(cellOf(*form, 1, 11).isEmpty());
}

// The confirmation is remembered per line. The editor stays even after a Yes, and the next check
// passes without a question. Releasing a key in the amount cell drops the confirmation, so a
// changed amount is asked about again.
TEST_F(ReturnFormTest, TheAmountQuestionIsAskedOncePerLineUntilTheAmountChanges)
{
    auto form = drawnReturn(QStringLiteral("J04"));
    jxcsheet::JxcSheet& sheet = *form->Picture1();
    jxcsheet::JxcSheetModel& m = sheet.model();
    sheet.LoseSetfocus();
    sheet.LocateCell(1, 8);
    EXPECT_TRUE(form->DataIsRight()) << "the source's amount stands confirmed";
    // The line is 5 at 10.00, which makes 5000 cents. 4900 differs from that and raises the
    // question; going back to 5000 at the end needs none.
    m.SetTextArray(1, 8, QStringLiteral("4900"));
    jxcsheet::SheetKeyArgs up{50, 0};
    emit sheet.KeyUpPaper(up);
    env.dialogs().expectMsgBox(QStringLiteral("^数量乘以单价不等于金额，确认吗？$"), dialogs::vbYes);
    EXPECT_FALSE(form->DataIsRight()) << "the editor stays this time";
    EXPECT_TRUE(form->DataIsRight()) << "confirmed: not asked again";
    emit sheet.KeyUpPaper(up);
    env.dialogs().expectMsgBox(QStringLiteral("^数量乘以单价不等于金额，确认吗？$"), dialogs::vbNo);
    EXPECT_FALSE(form->DataIsRight()) << "a changed amount is asked again";
    m.SetTextArray(1, 8, QStringLiteral("5000"));
    EXPECT_TRUE(form->DataIsRight());
}

// ---- The whole return

TEST_F(ReturnFormTest, TheChecksStopAtTheFirstGapInTheirOrder)
{
    // Each change spoils one part of a complete return. Two cases also empty the number, field 2,
    // to prove the order: a missing source and an illegal day are reported before a missing
    // number. An editor above 0 is the field that is opened after the message, so that the
    // operator can fill the gap at once.
    const struct {
        const char* type;
        int fplx;
        int edition;
        std::function<void(jxcsheet::JxcSheetModel&)> change;
        const char* message; // empty: the return passes
        int editor;
    } cases[] = {
        {"J04", 2, 0, [](auto& m) { m.SetTextRect(14, {}); m.SetTextRect(2, {}); }, "请选择采购单！", 0},
        {"J14", 2, 0, [](auto& m) { m.SetTextRect(14, {}); }, "请选择销售单！", 0},
        {"J04", 2, 0, [](auto& m) { m.SetTextRect(11, QStringLiteral("30")); m.SetTextRect(2, {}); }, "日期非法，请重新输入！", 11},
        {"J04", 2, 0, [](auto& m) { m.SetTextRect(2, {}); }, "单号不能为空！", 2},
        {"J04", 2, 1, [](auto& m) { m.SetTextRect(6, {}); }, "仓库名称不能为空！", 18},
        {"J04", 2, 0, [](auto& m) { m.SetTextRect(6, {}); }, "摘要不能为空！", 6},
        {"J04", 2, 0, [](auto& m) { m.SetTextRect(10, {}); }, "经手人不能为空！\n职员在“核算项目”的“职员”类别中增加，经手销售的职员要勾选“业务员”。", 10},
        {"J04", 2, 0, [](auto& m) { m.SetTextArray(1, 4, {}); }, "至少要填入一笔退货数量！", 0},
        {"J04", 2, 0,
         [](auto& m) {
             for (int c = 0; c <= 12; ++c)
                 m.SetTextArray(1, c, {});
             m.SetTextArray(2, 0, QStringLiteral("货物G2"));
             m.SetTextArray(2, 4, QStringLiteral("1"));
         },
         "至少要填入一笔退货数量！", 0},
        {"J04", 2, 0,
         [](auto& m) {
             m.SetTextArray(2, 0, QStringLiteral("货物G2"));
             for (int c : {4, 8, 9, 10})
                 m.SetTextArray(2, c, {});
         },
         "", 0},
        {"J04", 2, 0, [](auto& m) { m.SetTextArray(2, 0, QStringLiteral("货物G2")); m.SetTextArray(2, 10, QStringLiteral("500")); },
         "第2条记录的金额不能为空！", 0},
        {"J04", 2, 0,
         [](auto& m) {
             // An expense alone already makes a line count, and then an amount is demanded, as the
             // case above shows. Here the amount is given as well, so the check moves on to the
             // next gap, the VAT.
             m.SetTextArray(2, 0, QStringLiteral("货物G2"));
             m.SetTextArray(2, 10, QStringLiteral("500"));
             m.SetTextArray(2, 8, QStringLiteral("100"));
         },
         "第2条记录的增值税额不能为空！", 0},
        {"J14", 1, 0, [](auto& m) { m.SetTextArray(1, 6, {}); }, "第1条记录的金额不能为空！", 0},
        {"J14", 1, 0, [](auto&) {}, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.message);
        // The edition comes before drawnReturn, because the form reads it when it opens.
        setEdition(c.edition);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [jxcgczb]"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [jxcgcfb]"));
        auto form = drawnReturn(QString::fromLatin1(c.type), c.fplx);
        // Moving the sheet to February after drawing makes day 30 illegal, as the month has 29
        // days in 2024. The day and the summary are then set again, so that each case starts
        // complete apart from its own change.
        setPeriod(2024, 2);
        jxcsheet::JxcSheetModel& m = form->Picture1()->model();
        m.SetLabel(2, QStringLiteral("2"));
        m.SetTextRect(11, QStringLiteral("5"));
        m.SetTextRect(6, QStringLiteral("退货"));
        // The warehouse is emptied for the simplified flow, where it is required. Its check comes
        // before the one for the summary, which that case empties too.
        if (c.edition == 1) {
            m.SetTextRect(17, QString());
            m.SetTextRect(18, QString());
        }
        c.change(m);
        // Forgets whatever was recorded while drawing, so that the counts below belong to DataIsOk
        // alone.
        env.dialogs().clear();
        const QString message = QString::fromUtf8(c.message);
        if (message.isEmpty()) {
            EXPECT_TRUE(form->DataIsOk());
            EXPECT_TRUE(env.dialogs().recorded().isEmpty());
            continue;
        }
        env.dialogs().expectMsgBox(QStringLiteral("^") + message + u'$', dialogs::vbOK);
        EXPECT_FALSE(form->DataIsOk());
        // Exactly one message, even where a return has two gaps: the checks stop at the first.
        EXPECT_EQ(env.dialogs().recorded().size(), 1);
        if (c.editor > 0) {
            EXPECT_EQ(form->Picture1()->model().txtIndex, c.editor);
        }
        setPeriod(2024, 3);
    }
}

// ---- Saving and loading

TEST_F(ReturnFormTest, ANewReturnIsStoredAndTheFormMovesToTheNextOne)
{
    auto form = drawnReturn(QStringLiteral("J04"));
    typeQuantity(*form, 1, QStringLiteral("2"));
    form->Picture1()->LoseSetfocus();
    const QString number = fieldOf(*form, 2);
    // A leftover draft is planted before the save, which has to remove it even though no voucher
    // is written in a separated book.
    draftRow(QStringLiteral("J04"));
    // Saves through the command the toolbar uses, which also prepares the form for the next
    // return. Save_DATA alone, as used in other tests, stays on the same document.
    form->WhenClickSaveDate();
    EXPECT_EQ(text(QStringLiteral("SELECT [gys] & '|' & [fplx] & '|' & [ydh] & '|' & [zy] FROM [jxcgczb] "
                                  "WHERE [djlx]='J04' AND [dh]='%1'")
                       .arg(number)),
              QStringLiteral("S1|2|SRC1|退货"));
    const qint64 id = text(QStringLiteral("SELECT [id] FROM [jxcgczb] WHERE [djlx]='J04'")).toLongLong();
    // ydhsl keeps the source quantity of 5 beside the 2 that are returned. The cents of the sheet
    // are stored in yuan: 2000 becomes 20.00 and 340 becomes 3.40.
    EXPECT_EQ(text(QStringLiteral("SELECT [hwdm] & '|' & [ydhsl] & '|' & [sl] & '|' & [je] & '|' & [zzse] FROM [jxcgcfb] "
                                  "WHERE [djlx]='J04'")),
              QStringLiteral("G1|5|2|20.00|3.40"));
    EXPECT_EQ(form->DocumentId(), QString::number(id + 1)) << "the form waits on the id after the saved one";
    EXPECT_TRUE(form->IsNewDocument());
    EXPECT_TRUE(fieldOf(*form, 2).startsWith(QStringLiteral("CT")));
    // The proposal has to move on, since the number just saved is now taken.
    EXPECT_NE(fieldOf(*form, 2), number);
    EXPECT_TRUE(fieldOf(*form, 14).isEmpty());
    EXPECT_TRUE(form->Picture1()->model().CanExit);
    EXPECT_EQ(draftRows(QStringLiteral("J04")), 0);

    // The stored return loads as it was saved.
    auto again = storedReturn(QStringLiteral("J04"), QString::number(id));
    EXPECT_EQ(fieldOf(*again, 2), number);
    EXPECT_EQ(fieldOf(*again, 14), QStringLiteral("SRC1"));
    EXPECT_EQ(cellOf(*again, 1, 3), QStringLiteral("5"));
    EXPECT_EQ(cellOf(*again, 1, 4), QStringLiteral("2"));
    EXPECT_EQ(cellOf(*again, 1, 8), QStringLiteral("2000"));
    EXPECT_EQ(again->windowTitle(), QStringLiteral("正在修改..."));
}

TEST_F(ReturnFormTest, TheStoresRefusalIsShownAndTheReturnStays)
{
    // Party code S9 does not exist in the book, as if it had been changed elsewhere while the form
    // was open. The form's own checks cannot see that, so the store refuses it. Nothing is
    // written, and CanExit stays false so that leaving would still ask.
    auto form = drawnReturn(QStringLiteral("J04"));
    typeQuantity(*form, 1, QStringLiteral("1"));
    form->Picture1()->LoseSetfocus();
    form->Picture1()->model().SetTextRect(3, QStringLiteral("S9"));
    env.dialogs().expectMsgBox(QStringLiteral("^供应商代码已被其他用户修改，请重新输入！$"), dialogs::vbOK);
    EXPECT_FALSE(form->Save_DATA());
    EXPECT_EQ(env.dialogs().recorded().last().icon, dialogs::vbCritical);
    EXPECT_FALSE(form->Picture1()->model().CanExit);
    EXPECT_EQ(fieldOf(*form, 14), QStringLiteral("SRC1"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx]='J04'")), QStringLiteral("0"));
}

TEST_F(ReturnFormTest, ASeparatedBookAsksBeforeTheVoucherOfAStoredReturnGoes)
{
    stored(QStringLiteral("J02"), QStringLiteral("SRC1"), 1, 2, {QStringLiteral("5|10.00|50.00")});
    stored(QStringLiteral("J04"), QStringLiteral("CT0003"), 3, 2, {QStringLiteral("1|10.00|10.00|5")},
           {{QStringLiteral("ydh"), QStringLiteral("SRC1")}, {QStringLiteral("pzlx"), QStringLiteral("记")},
            {QStringLiteral("pzh"), QStringLiteral("12")}, {QStringLiteral("zy"), QStringLiteral("旧")}});
    // The module name marks the voucher line as one that inventory made, which ties it to the
    // return whose header holds the same word and number, 记 and 12.
    addVoucherLine(QStringLiteral("1401"), 12, {{QStringLiteral("fmodule"), QStringLiteral("进销存")}});
    auto form = storedReturn(QStringLiteral("J04"), QStringLiteral("3"));
    ASSERT_EQ(form->VoucherWord(), QStringLiteral("记"));
    form->Picture1()->LoseSetfocus();
    form->Picture1()->model().SetTextRect(6, QStringLiteral("新"));
    form->Picture1()->model().CanExit = false;
    // The answer No has to stop the save as a whole: the header keeps its old summary and its
    // voucher number, and the form keeps its change.
    env.dialogs().expectMsgBox(QStringLiteral("^进销存已与帐务系统分离，保存单据将会删除已生成的凭证，是否继续？$"), dialogs::vbNo);
    EXPECT_FALSE(form->Save_DATA());
    EXPECT_EQ(text(QStringLiteral("SELECT [zy] & '|' & [pzh] FROM [jxcgczb] WHERE [djlx]='J04'")), QStringLiteral("旧|12"));
    EXPECT_FALSE(form->Picture1()->model().CanExit);

    env.dialogs().expectMsgBox(QStringLiteral("^进销存已与帐务系统分离"), dialogs::vbYes);
    EXPECT_TRUE(form->Save_DATA());
    // After Yes the header has lost both word and number. Nz makes empty and null look the same,
    // so "新||" holds either way. The form's own copy of the word is cleared as well, or the next
    // save would ask again about a voucher that is gone.
    EXPECT_EQ(text(QStringLiteral("SELECT [zy] & '|' & Nz([pzlx],'') & '|' & Nz([pzh],'') FROM [jxcgczb] WHERE [djlx]='J04'")),
              QStringLiteral("新||"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [xpzk]")), QStringLiteral("0")) << "the return's voucher went with it";
    EXPECT_TRUE(form->VoucherWord().isEmpty());
    EXPECT_EQ(form->DocumentId(), QStringLiteral("3"));
}

TEST_F(ReturnFormTest, ASavedReturnBooksItsRedInkVoucherAsVoucherEntryLeftIt)
{
    joinWithLedger();
    // With 2 returned at 10.00 and 17 percent VAT, each voucher balances at -23.40 on both sides.
    // The amounts stay on the sides of the original entry and turn negative, instead of changing
    // sides. The lines are listed in text order of the account, which puts 2202 before 222101.
    const struct {
        const char* type;
        QStringList ledger; // word|number|account|debit|credit
    } cases[] = {
        {"J04", {"记|1|1401|-20.00|", "记|1|2202||-23.40", "记|1|222101|-3.40|"}},
        {"J14", {"记|1|1122|-23.40|", "记|1|222102||-3.40", "记|1|6001||-20.00"}},
    };
    for (const auto& c : cases) {
        const QString type = QString::fromLatin1(c.type);
        SCOPED_TRACE(c.type);
        // An empty ledger makes both cases start again at voucher number 1.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [xpzk]"));
        auto form = drawnReturn(type);
        typeQuantity(*form, 1, QStringLiteral("2"));
        form->Picture1()->LoseSetfocus();
        bool shown = false;
        // The voucher window edits the draft lines in lsxpzk. Changing them while it is open
        // stands for the operator's work, and the save must carry that summary into the ledger
        // instead of proposing the voucher afresh.
        env.dialogs().expectModal(QStringLiteral("^VCH_lr_zz$"), [&](QDialog& d) {
            shown = true;
            EXPECT_EQ(dynamic_cast<VoucherEntryWindow&>(d).Jxc_调用, type);
            // The operator's change in voucher entry: the summary of every line.
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE [lsxpzk] SET [Fexp]='冲销' WHERE [Fmodule]=%1").arg(mdlDAO::QuoteSql(type)));
            return int(QDialog::Rejected);
        });
        form->cmdPz()->click();
        ASSERT_TRUE(shown);
        ASSERT_TRUE(form->Save_DATA());
        EXPECT_EQ(ledgerLines(), c.ledger);
        EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT [Fexp] FROM [xpzk]")), QStringList{QStringLiteral("冲销")});
        EXPECT_EQ(text(QStringLiteral("SELECT [pzlx] & '|' & [pzh] FROM [jxcgczb] WHERE [djlx]=%1").arg(mdlDAO::QuoteSql(type))),
                  QStringLiteral("记|1"));
        // Once the voucher is in the ledger the draft has to go, or the next return of the type
        // would find it.
        EXPECT_EQ(draftRows(type), 0);
    }
}

TEST_F(ReturnFormTest, TheVoucherOpensInTheEntryFormOfItsWordsType)
{
    joinWithLedger();
    // The type stored for a word, pzlbsx, decides which entry form opens. The book already has 记,
    // so only the receipt and payment words are added.
    testsupport::InsertRow(QStringLiteral("m4box"), {{QStringLiteral("lb"), QStringLiteral("收")}, {QStringLiteral("pzlbsx"), QStringLiteral("收款凭证")}});
    testsupport::InsertRow(QStringLiteral("m4box"), {{QStringLiteral("lb"), QStringLiteral("付")}, {QStringLiteral("pzlbsx"), QStringLiteral("付款凭证")}});
    const struct {
        const char* word;
        const char* form;
    } cases[] = {{"记", "VCH_lr_zz"}, {"收", "VCH_lr_sk"}, {"付", "VCH_lr_fk"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        // The word for inventory vouchers is kept in a row of the document header table, under its
        // own djlx.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [Pzlx]=%1 WHERE [djlx]='进销存凭证字'").arg(mdlDAO::QuoteSql(QString::fromUtf8(c.word))));
        // Only the J12 rows are deleted, not the whole table, because the row with the voucher
        // word lives in jxcgczb too and has to stay.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [jxcgczb] WHERE [djlx]='J12'"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [jxcgcfb] WHERE [djlx]='J12'"));
        auto form = drawnReturn(QStringLiteral("J14"));
        QString word;
        env.dialogs().expectModal(QStringLiteral("^%1$").arg(QString::fromLatin1(c.form)), [&](QDialog& d) {
            word = dynamic_cast<VoucherEntryWindow&>(d).CredenceWord;
            return int(QDialog::Rejected);
        });
        form->cmdPz()->click();
        EXPECT_EQ(word, QString::fromUtf8(c.word));
    }
}

TEST_F(ReturnFormTest, AStoredReturnKeepsItsVoucherNumberWhetherCopiedOrProposedAgain)
{
    joinWithLedger();
    stored(QStringLiteral("J02"), QStringLiteral("SRC1"), 1, 2, {QStringLiteral("5|10.00|50.00")});
    stored(QStringLiteral("J04"), QStringLiteral("CT0003"), 3, 2, {QStringLiteral("1|10.00|10.00|5")},
           {{QStringLiteral("ydh"), QStringLiteral("SRC1")}, {QStringLiteral("pzlx"), QStringLiteral("记")},
            {QStringLiteral("pzh"), QStringLiteral("12")}});
    const QVariantMap module{{QStringLiteral("fmodule"), QStringLiteral("进销存")}, {QStringLiteral("fexp"), QStringLiteral("退货")}};
    // A voucher line has an amount on one side only. An empty argument becomes a null column, not
    // a zero.
    const auto voucherLine = [&](const char* account, const char* name, const char* debit, const char* credit) {
        QVariantMap columns = module;
        columns.insert(QStringLiteral("kmname"), QString::fromUtf8(name));
        columns.insert(QStringLiteral("fdebit"), *debit ? QVariant(QString::fromLatin1(debit)) : QVariant());
        columns.insert(QStringLiteral("fcredit"), *credit ? QVariant(QString::fromLatin1(credit)) : QVariant());
        addVoucherLine(QString::fromLatin1(account), 12, columns);
    };
    // The stored voucher balances: debits of -10.00 and -1.70 against a credit of -11.70. It
    // matches the stored return of 1 piece at 10.00 with its VAT.
    voucherLine("1401", "材料采购", "-10.00", "");
    voucherLine("222101", "进项税额", "-1.70", "");
    voucherLine("2202", "应付账款", "", "-11.70");
    // The stored line's total with its VAT, as the voucher books it.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgcfb] SET [xj]='11.70' WHERE [djlx]='J04'"));

    // Unchanged: the stored voucher is copied and written again under its number.
    auto form = storedReturn(QStringLiteral("J04"), QStringLiteral("3"));
    // CanAdd_Pz was not set, so the voucher is taken from the ledger as it stands and written
    // back. The number must stay 12 and not become the next free one.
    ASSERT_TRUE(form->Save_DATA());
    EXPECT_EQ(ledgerLines(), (QStringList{QStringLiteral("记|12|1401|-10.00|"), QStringLiteral("记|12|2202||-11.70"),
                                          QStringLiteral("记|12|222101|-1.70|")}));
    EXPECT_EQ(form->VoucherNumber(), QStringLiteral("12"));

    // Changed: proposed again from the lines, still under its number.
    typeQuantity(*form, 1, QStringLiteral("2"));
    form->Picture1()->LoseSetfocus();
    // Marks the voucher as out of date, so that the save proposes it again from the line: 2 at
    // 10.00 give 20.00, with 3.40 VAT and 23.40 in total. The number 12 is still used again.
    form->Picture1()->model().CanAdd_Pz = true;
    ASSERT_TRUE(form->Save_DATA());
    EXPECT_EQ(ledgerLines(), (QStringList{QStringLiteral("记|12|1401|-20.00|"), QStringLiteral("记|12|2202||-23.40"),
                                          QStringLiteral("记|12|222101|-3.40|")}));
    EXPECT_EQ(text(QStringLiteral("SELECT [pzlx] & '|' & [pzh] FROM [jxcgczb] WHERE [djlx]='J04'")), QStringLiteral("记|12"));
}

TEST_F(ReturnFormTest, ANewReturnAfterTheLastStoredOneHasNoVoucherOfItsOwn)
{
    stored(QStringLiteral("J02"), QStringLiteral("SRC1"), 1, 2, {QStringLiteral("5|10.00|50.00")});
    stored(QStringLiteral("J04"), QStringLiteral("CT0003"), 3, 2, {QStringLiteral("1|10.00|10.00|5")},
           {{QStringLiteral("ydh"), QStringLiteral("SRC1")}, {QStringLiteral("pzlx"), QStringLiteral("记")},
            {QStringLiteral("pzh"), QStringLiteral("12")}});
    addVoucherLine(QStringLiteral("1401"), 12, {{QStringLiteral("fmodule"), QStringLiteral("进销存")}});
    auto form = storedReturn(QStringLiteral("J04"), QStringLiteral("3"));
    // Moving on from the last stored return reuses the same form, which still knows the voucher
    // 记-12 of CT0003. If that were kept, saving the new return would ask about deleting a voucher
    // that belongs to another document.
    form->WhenClickNext();
    ASSERT_TRUE(form->IsNewDocument());
    form->Picture1()->LoseSetfocus();
    ASSERT_TRUE(form->TakeSource(QStringLiteral("J02"), QStringLiteral("1")));
    jxcsheet::JxcSheetModel& m = form->Picture1()->model();
    m.SetTextRect(6, QStringLiteral("退货"));
    m.SetTextRect(11, QStringLiteral("5"));
    const QString number = fieldOf(*form, 2);
    // Kept apart from the ledger, saving it asks nothing about a voucher it never had.
    ASSERT_TRUE(form->Save_DATA());
    EXPECT_TRUE(env.dialogs().recorded().isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT Nz([pzlx],'') & '|' & Nz([pzh],'') FROM [jxcgczb] WHERE [djlx]='J04' AND [dh]='%1'").arg(number)),
              QStringLiteral("|"));
    // CT0003 still has its voucher number, and the one ledger line is still there: saving the new
    // return touched neither.
    EXPECT_EQ(text(QStringLiteral("SELECT [pzlx] & '|' & [pzh] FROM [jxcgczb] WHERE [djlx]='J04' AND [dh]='CT0003'")), QStringLiteral("记|12"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [xpzk]")), QStringLiteral("1"));
}

TEST_F(ReturnFormTest, LoadingTakesTheStoredKindStateAndVoucherYear)
{
    const struct {
        int fplx;
        const char* date;
        int cols;
        bool voucherButton;
    } cases[] = {{2, "2024-3-5", 12, true}, {1, "2024-3-5", 9, true}, {3, "2023-12-5", 12, false},
                 {0, "2024-3-5", 12, true}}; // an unknown kind keeps the form's own
    // The default kind matters for the last case: fplx 0 names no kind, so the sheet stays with
    // 普通发票 and its 12 columns.
    setDefaultKind(QStringLiteral("普通发票"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [jxcgczb]"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [jxcgcfb]"));
        stored(QStringLiteral("J14"), QStringLiteral("XT0002"), 2, c.fplx, {QStringLiteral("1|10.00|10.00|3")},
               {{QStringLiteral("fsrq"), QString::fromLatin1(c.date)}, {QStringLiteral("ydh"), QStringLiteral("XS1")}});
        // Loading a stored return drops leftover drafts of its type too, so they cannot be taken
        // for its voucher.
        draftRow(QStringLiteral("J14"));
        auto form = storedReturn(QStringLiteral("J14"), QStringLiteral("2"));
        EXPECT_EQ(form->Picture1()->model().Cols(), c.cols);
        EXPECT_EQ(cellOf(*form, 1, 3), QStringLiteral("3"));
        EXPECT_EQ(fieldOf(*form, 4), QStringLiteral("乙店"));
        // The voucher button is off for the return dated 2023, because its year is not the one the
        // book is working in.
        EXPECT_EQ(form->cmdPz()->isEnabled(), c.voucherButton);
        EXPECT_EQ(draftRows(QStringLiteral("J14")), 0);
    }
    // A posted return opens for viewing, with the save command disabled.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [gzbj]=True WHERE [djlx]='J14'"));
    auto posted = storedReturn(QStringLiteral("J14"), QStringLiteral("2"));
    EXPECT_EQ(posted->windowTitle(), QStringLiteral("正在查看..."));
    EXPECT_FALSE(posted->Toolbar1(1)->isEnabled());
    EXPECT_TRUE(posted->IsReadOnly());
    // Id 99 is not stored. The form reports it as deleted by someone else and goes over to a new
    // return instead of showing an empty stored one.
    env.dialogs().expectMsgBox(QStringLiteral("^此单据已被其他用户删除，您不能修改！$"), dialogs::vbOK);
    auto gone = storedReturn(QStringLiteral("J14"), QStringLiteral("99"));
    EXPECT_TRUE(gone->IsNewDocument());
}

TEST_F(ReturnFormTest, ALaterReturnOfASourceLineMayReturnOnlyWhatEarlierReturnsLeft)
{
    // CT0001 has already returned 4 of the 5 on the line of SRC1. What a later return may take is
    // the source quantity less what the other returns of that line took, so 5 less 4 leaves 1.
    stored(QStringLiteral("J04"), QStringLiteral("CT0001"), 1, 2, {QStringLiteral("4|10.00|40.00|5")},
           {{QStringLiteral("ydh"), QStringLiteral("SRC1")}});
    auto form = drawnReturn(QStringLiteral("J04"));
    EXPECT_EQ(cellOf(*form, 1, 3), QStringLiteral("1")) << "应退数量: 5 bought, 4 returned before";
    EXPECT_EQ(cellOf(*form, 1, 4), QStringLiteral("1"));
    EXPECT_EQ(cellOf(*form, 1, 8), QStringLiteral("1000")) << "valued for what it returns";
    EXPECT_EQ(cellOf(*form, 1, 11), QStringLiteral("1170"));

    // Left from the front of the quantity leaves the cell and checks it.
    const QString refusal = QStringLiteral("^第1条记录的实退数量不能大于应退数量！$");
    typeQuantity(*form, 1, QStringLiteral("4"));
    // Left at position 0 means leaving the cell to the left. In the middle of the text it would
    // move the cursor and check nothing.
    form->Picture1()->editBox()->setCursorPosition(0);
    env.dialogs().expectMsgBox(refusal, dialogs::vbOK);
    jxcsheet::SheetKeyArgs left{37, 0};
    // The arguments are passed by reference, so the form can cancel the key by setting its code to
    // 0. That is how the refused quantity keeps the cell.
    emit form->Picture1()->KeyDown(left);
    EXPECT_EQ(left.KeyCode, 0) << "the cursor stays";

    // Saved all the same, the store refuses it and writes nothing.
    form->Picture1()->LoseSetfocus();
    // The same message comes a second time, now from the save. The count of 1 below is the earlier
    // return, so nothing was added.
    env.dialogs().expectMsgBox(refusal, dialogs::vbOK);
    EXPECT_FALSE(form->Save_DATA());
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx]='J04'")), QStringLiteral("1"));

    // The earlier return, opened again, may still return the whole line: its own lines do not count.
    auto earlier = storedReturn(QStringLiteral("J04"), QStringLiteral("1"));
    EXPECT_EQ(cellOf(*earlier, 1, 3), QStringLiteral("5"));
    EXPECT_EQ(cellOf(*earlier, 1, 4), QStringLiteral("4"));
}

// A return of a closed year is gone from the book; its source line keeps what it took (oldthsl).
TEST_F(ReturnFormTest, WhatReturnsOfClosedYearsTookIsNotOfferedAgain)
{
    // Both types follow the same rule: 5 on the source line, less 3 from closed years and 1 from
    // this year's CT0001, leaves 1.
    for (const QString type : {QStringLiteral("J04"), QStringLiteral("J14")}) {
        SCOPED_TRACE(type.toStdString());
        stored(sourceOf(type), QStringLiteral("SRC1"), 1, 2, {QStringLiteral("5|10.00|50.00")});
        // The quantity is written on the source's own line, where it is still available after the
        // returns themselves are gone. Leaving it out of the sum would offer 4 here.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgcfb] SET [oldthsl]='3' WHERE [djlx]=%1").arg(mdlDAO::QuoteSql(sourceOf(type))));
        stored(type, QStringLiteral("CT0001"), 1, 2, {QStringLiteral("1|10.00|10.00")}, {{QStringLiteral("ydh"), QStringLiteral("SRC1")}});
        auto form = newReturn(type);
        form->Picture1()->LoseSetfocus();
        ASSERT_TRUE(form->TakeSource(sourceOf(type), QStringLiteral("1")));
        EXPECT_EQ(cellOf(*form, 1, 3), QStringLiteral("1")) << "应退数量: 5 bought, 3 returned last year and 1 this year";
        EXPECT_EQ(cellOf(*form, 1, 4), QStringLiteral("1"));
    }
}

TEST_F(ReturnFormTest, DrawingAgainOnAStoredReturnKeepsItsNumberAndVoucher)
{
    // With 2 decimals set, a source quantity of 3 has to appear as 3.00.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [CHSLXSWS]=2"));
    stored(QStringLiteral("J02"), QStringLiteral("SRC1"), 1, 2, {QStringLiteral("5|10.00|50.00")});
    // A source written with whole quantities still shows the book's quantity decimals.
    stored(QStringLiteral("J02"), QStringLiteral("SRC2"), 2, 1, {QStringLiteral("3|4.00|12.00"), QStringLiteral("0|2.00|0")});
    stored(QStringLiteral("J04"), QStringLiteral("CT0003"), 3, 2, {QStringLiteral("1|10.00|10.00|5")},
           {{QStringLiteral("ydh"), QStringLiteral("SRC1")}, {QStringLiteral("pzlx"), QStringLiteral("记")},
            {QStringLiteral("pzh"), QStringLiteral("12")}});
    auto form = storedReturn(QStringLiteral("J04"), QStringLiteral("3"));
    ASSERT_EQ(form->windowTitle(), QStringLiteral("正在修改..."));
    form->Picture1()->LoseSetfocus();
    // Replaces the source SRC1 by SRC2 on a return that is already stored. Lines, kind and source
    // number change, while id, document number and voucher stay, because it is still the same
    // document. CanAdd_Pz then makes the next save propose the voucher again from the new lines.
    ASSERT_TRUE(form->TakeSource(QStringLiteral("J02"), QStringLiteral("2")));
    EXPECT_FALSE(form->IsNewDocument());
    EXPECT_EQ(form->DocumentId(), QStringLiteral("3"));
    EXPECT_EQ(fieldOf(*form, 2), QStringLiteral("CT0003"));
    EXPECT_EQ(form->VoucherWord(), QStringLiteral("记"));
    EXPECT_EQ(form->VoucherNumber(), QStringLiteral("12"));
    EXPECT_EQ(form->SourceNumber(), QStringLiteral("SRC2"));
    EXPECT_EQ(form->Picture1()->model().Cols(), 9);
    EXPECT_EQ(cellOf(*form, 1, 3), QStringLiteral("3.00"));
    EXPECT_EQ(cellOf(*form, 1, 4), QStringLiteral("3.00"));
    EXPECT_TRUE(cellOf(*form, 2, 3).isEmpty());
    EXPECT_TRUE(cellOf(*form, 2, 4).isEmpty());
    EXPECT_TRUE(form->Picture1()->model().CanAdd_Pz);
}

TEST_F(ReturnFormTest, TheWriteOffStampFollowsTheStockNotesOutsideTheSimplifiedFlow)
{
    // A sales return of 2 drawn from a cash sale, and the stock-in notes taken from it.
    stored(QStringLiteral("J17"), QStringLiteral("XJ1"), 1, 2, {QStringLiteral("4|10.00|40.00")});
    stored(QStringLiteral("J14"), QStringLiteral("XT0002"), 2, 2, {QStringLiteral("2|10.00|20.00|4")},
           {{QStringLiteral("ydh"), QStringLiteral("XJ1")}});
    // The stamp appears when the stock-in notes cover the whole return: with 2 returned, a note of
    // 1 is not enough and a note of 2 is. In the simplified flow there are no such notes, so the
    // same quantity gives no stamp.
    const struct {
        const char* noted; // quantity of the stock-in note, "" for none
        int edition;
        bool stamp;
    } cases[] = {{"", 0, false}, {"1", 0, false}, {"2", 0, true}, {"2", 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.noted) + " edition " + std::to_string(c.edition));
        // Only the J15 rows go, since the cash sale and the return are stored once and shared by
        // all cases.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [jxcgczb] WHERE [djlx]='J15'"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [jxcgcfb] WHERE [djlx]='J15'"));
        if (*c.noted) {
            document(QStringLiteral("J15"), QStringLiteral("RK1"), 5, {{QStringLiteral("ydh"), QStringLiteral("XT0002")}});
            line(QStringLiteral("J15"), QStringLiteral("RK1"), 1,
                 {{QStringLiteral("hwdm"), QStringLiteral("G1")}, {QStringLiteral("sl"), QString::fromLatin1(c.noted)}});
        }
        setEdition(c.edition);
        auto form = storedReturn(QStringLiteral("J14"), QStringLiteral("2"));
        EXPECT_EQ(fieldOf(*form, 14), QStringLiteral("XJ1"));
        EXPECT_EQ(form->Picture1()->model().writtenOff, c.stamp);
    }
}

TEST_F(ReturnFormTest, APostedReturnOrOneWithAnAuditedVoucherOpensForViewing)
{
    // Two things lock a return: its own posted mark, and a voucher in the ledger that has been
    // audited. A voucher that was merely entered leaves it open for changes.
    const struct {
        const char* name;
        QVariantMap voucher; // columns of its voucher line in the ledger; empty: no line
        QVariantMap head;
        bool viewing;
    } cases[] = {
        {"voucher entered", {{QStringLiteral("fchecker"), QVariant()}}, {}, false},
        {"voucher audited", {{QStringLiteral("fchecker"), QStringLiteral("张三")}}, {}, true},
        {"voucher posted", {{QStringLiteral("fchecker"), QStringLiteral("张三")}, {QStringLiteral("fposted"), true}}, {}, true},
        {"return posted", {}, {{QStringLiteral("gzbj"), true}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [jxcgczb]"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [jxcgcfb]"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [xpzk]"));
        // Every case has a voucher number in its header. In the last one no ledger line exists, so
        // the viewing state can come only from the posted mark.
        QVariantMap head{{QStringLiteral("ydh"), QStringLiteral("SRC1")}, {QStringLiteral("pzlx"), QStringLiteral("记")},
                         {QStringLiteral("pzh"), QStringLiteral("12")}};
        for (auto it = c.head.cbegin(); it != c.head.cend(); ++it)
            head.insert(it.key(), it.value());
        stored(QStringLiteral("J04"), QStringLiteral("CT0003"), 3, 2, {QStringLiteral("1|10.00|10.00|5")}, head);
        // An empty map means no ledger line. The first case therefore passes a null checker: that
        // keeps the map from being empty and writes a voucher nobody has audited.
        if (!c.voucher.isEmpty()) {
            QVariantMap columns{{QStringLiteral("fmodule"), QStringLiteral("进销存")}};
            for (auto it = c.voucher.cbegin(); it != c.voucher.cend(); ++it)
                columns.insert(it.key(), it.value());
            addVoucherLine(QStringLiteral("1401"), 12, columns);
        }
        auto form = storedReturn(QStringLiteral("J04"), QStringLiteral("3"));
        EXPECT_EQ(form->windowTitle(), c.viewing ? QStringLiteral("正在查看...") : QStringLiteral("正在修改..."));
        EXPECT_EQ(form->IsReadOnly(), c.viewing);
        EXPECT_EQ(form->Toolbar1(1)->isEnabled(), !c.viewing);
    }
}

TEST_F(ReturnFormTest, BrowsingGoesByIdAndAsksOnceBeforeLeavingAChange)
{
    // No stored return: first and last leave the new one alone.
    auto fresh = newReturn(QStringLiteral("J04"));
    const QString proposed = fieldOf(*fresh, 2);
    // With nothing stored there is nowhere to go, so the proposed number stays and no question is
    // asked.
    fresh->WhenClickFirst();
    fresh->WhenClickLast();
    EXPECT_TRUE(fresh->IsNewDocument());
    EXPECT_EQ(fieldOf(*fresh, 2), proposed);
    EXPECT_TRUE(env.dialogs().recorded().isEmpty());

    stored(QStringLiteral("J04"), QStringLiteral("CT0003"), 3, 2, {QStringLiteral("1|10.00|10.00|5")});
    stored(QStringLiteral("J04"), QStringLiteral("CT0005"), 5, 2, {QStringLiteral("1|10.00|10.00|5")});
    // A sales return with id 4 sits between the two purchase returns. Going from 3 to 5 shows that
    // the search looks at the type as well as the id.
    stored(QStringLiteral("J14"), QStringLiteral("XT0004"), 4, 2, {QStringLiteral("1|10.00|10.00|5")});
    auto form = storedReturn(QStringLiteral("J04"), QStringLiteral("3"));
    form->WhenClickPrevious();
    EXPECT_EQ(fieldOf(*form, 2), QStringLiteral("CT0003")) << "nothing before the first";
    form->WhenClickNext();
    EXPECT_EQ(fieldOf(*form, 2), QStringLiteral("CT0005")) << "the next id of the type, not of another type";

    jxcsheet::JxcSheetModel& m = form->Picture1()->model();
    form->Picture1()->LoseSetfocus();
    m.SetTextRect(6, QStringLiteral("改过"));
    // The summary was written into the model directly, so the change has to be marked by hand for
    // the question to come.
    m.CanExit = false;
    env.dialogs().expectMsgBox(QStringLiteral("^数据已经改变，是否保存？$"), dialogs::vbCancel);
    form->WhenClickFirst();
    EXPECT_EQ(fieldOf(*form, 2), QStringLiteral("CT0005")) << "Cancel stays";
    EXPECT_EQ(fieldOf(*form, 6), QStringLiteral("改过"));
    // Forgets the first question, so that the count of 1 below shows that the way to another
    // return asks once and not again while loading.
    env.dialogs().clear();
    env.dialogs().expectMsgBox(QStringLiteral("^数据已经改变，是否保存？$"), dialogs::vbNo);
    form->WhenClickFirst();
    EXPECT_EQ(env.dialogs().recorded().size(), 1) << "asked once";
    EXPECT_EQ(fieldOf(*form, 2), QStringLiteral("CT0003"));
    EXPECT_EQ(text(QStringLiteral("SELECT [zy] FROM [jxcgczb] WHERE [djlx]='J04' AND [dh]='CT0005'")), QStringLiteral("原摘要"));
    form->WhenClickLast();
    EXPECT_EQ(fieldOf(*form, 6), QStringLiteral("原摘要")) << "the change was dropped";
}

} // namespace

// ---- Stock notes, the voucher button and printing

TEST_F(ReturnFormTest, TheStockNoteButtonOpensListsOrStartsTheNotesOfTheReturn)
{
    // The note form is opened by name; what it was handed is read before it shows.
    QVariantMap handed;
    // Prepares for one opening of the note form and has to be called before each click that should
    // open it. The properties are copied inside the callback, while the form still exists.
    const auto noteOpened = [&] {
        env.dialogs().expectModal(QStringLiteral("^KvJ05$"), [&](QDialog& d) {
            handed = {{QStringLiteral("IDJ05"), d.property("IDJ05")},
                      {QStringLiteral("gblnJxcOpenDoc"), d.property("gblnJxcOpenDoc")},
                      {QStringLiteral("gstrJxcAction"), d.property("gstrJxcAction")}};
            return int(QDialog::Rejected);
        });
    };
    stored(QStringLiteral("J02"), QStringLiteral("SRC1"), 1, 2, {QStringLiteral("5|10.00|50.00")});
    stored(QStringLiteral("J04"), QStringLiteral("CT0003"), 3, 2, {QStringLiteral("1|10.00|10.00|5")},
           {{QStringLiteral("ydh"), QStringLiteral("SRC1")}});
    auto form = storedReturn(QStringLiteral("J04"), QStringLiteral("3"));

    noteOpened();
    // With no stock note for CT0003, the button starts a new one, handing over the kind of note as
    // the action and false for opening a stored document.
    form->cmdRkd()->click();
    EXPECT_EQ(handed.value(QStringLiteral("gstrJxcAction")), QVariant(QStringLiteral("出库单"))) << "no note yet: a new one";
    EXPECT_EQ(handed.value(QStringLiteral("gblnJxcOpenDoc")), QVariant(false));

    // Notes belong to the return through ydh, which holds the return's number. With exactly one of
    // them the button opens it directly by its id, 8.
    document(QStringLiteral("J05"), QStringLiteral("CK2"), 8,
             {{QStringLiteral("ydh"), QStringLiteral("CT0003")}, {QStringLiteral("fsrq"), QStringLiteral("2024-3-12")},
              {QStringLiteral("zy"), QStringLiteral("第二次")}});
    noteOpened();
    form->cmdRkd()->click();
    EXPECT_EQ(handed.value(QStringLiteral("IDJ05")), QVariant(QStringLiteral("8"))) << "the one note opens";
    EXPECT_EQ(handed.value(QStringLiteral("gblnJxcOpenDoc")), QVariant(true));

    // This note is stored later but dated earlier, so its place at the top of the list shows that
    // the list is sorted by date and not by insertion.
    document(QStringLiteral("J05"), QStringLiteral("CK1"), 7,
             {{QStringLiteral("ydh"), QStringLiteral("CT0003")}, {QStringLiteral("fsrq"), QStringLiteral("2024-3-6")},
              {QStringLiteral("zy"), QStringLiteral("第一次")}});
    // With two notes the button opens no form and shows the list, from which one is chosen by
    // double click. Row 1 is CK2, hence id 8 once more.
    form->cmdRkd()->click();
    QListWidget* notes = form->lstRKD();
    ASSERT_TRUE(notes->isVisible());
    ASSERT_EQ(notes->count(), 2);
    EXPECT_TRUE(notes->item(0)->text().startsWith(QStringLiteral("2024-"))) << "date first";
    EXPECT_TRUE(notes->item(0)->text().endsWith(QStringLiteral("    CK1       第一次")));
    EXPECT_TRUE(notes->item(1)->text().endsWith(QStringLiteral("    CK2       第二次")));
    noteOpened();
    notes->setCurrentRow(1);
    emit notes->itemDoubleClicked(notes->item(1));
    EXPECT_EQ(handed.value(QStringLiteral("IDJ05")), QVariant(QStringLiteral("8")));
    EXPECT_TRUE(notes->isVisible()) << "the list stays open";

    // A closed month starts no new note.
    auto unsaved = drawnReturn(QStringLiteral("J04"));
    // sfjz3 is the closing mark of March, the month the book is working in. The return has no note
    // yet, so the click would start one and is refused instead.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [sfjz3]=True"));
    env.dialogs().expectMsgBox(QStringLiteral("^当前月已结帐，故本月不可增加新单据！$"), dialogs::vbOK);
    unsaved->cmdRkd()->click();
}

TEST_F(ReturnFormTest, TheVoucherButtonOfASeparatedBookRefusesToPropose)
{
    // The book is separated by the fixture's SetUp. The single message is all that happens: no
    // voucher window is expected, and none may open.
    auto form = drawnReturn(QStringLiteral("J14"));
    env.dialogs().expectMsgBox(QStringLiteral("^进销存没有和帐务结合，不能生成凭证！$"), dialogs::vbOK);
    form->cmdPz()->click();
    EXPECT_EQ(env.dialogs().recorded().size(), 1);
}

TEST_F(ReturnFormTest, PrintingWritesEachLineOfTheLayoutForThePrintWindow)
{
    // The receipt leaves the tax columns slv, hsdj and zzse empty because its layout does not have
    // them. A purchase return fills the supplier name and a sales return the customer name, never
    // both. The djlx column of the print table carries the source's number.
    const struct {
        const char* type;
        int fplx;
        const char* row;
    } cases[] = {
        {"J04", 1, "sxh=1|dh=CT1|djlx=SRC1|ydhsl=5|sl=5|slv=|dj=10.00|hsdj=|je=50.00|zzse=|cgfy=|xj=50.00|gysmc=甲厂|khmc=|fplx=收据"},
        {"J14", 2, "sxh=1|dh=CT1|djlx=SRC1|ydhsl=5|sl=5|slv=17|dj=10.00|hsdj=11.70|je=50.00|zzse=1.70|cgfy=|xj=50.00|gysmc=|khmc=乙店|fplx=普通发票"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [jxcgczb]"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [jxcgcfb]"));
        auto form = drawnReturn(QString::fromLatin1(c.type), c.fplx);
        // A fixed number makes the printed row predictable; the proposed one would vary.
        form->Picture1()->model().SetTextRect(2, QStringLiteral("CT1"));
        QStringList rows;
        // The print rows are read while the print window is open, which proves that they are
        // written before it is shown.
        env.dialogs().expectModal(QStringLiteral("Kv_Report"), [&](QDialog& d) {
            QStringList parts;
            // Each column becomes a labelled piece such as 'sxh=' with its value, so that a
            // difference in the long row shows at once which column is wrong. Both placeholders
            // are filled with the same name.
            for (const char* col : {"sxh", "dh", "djlx", "ydhsl", "sl", "slv", "dj", "hsdj", "je", "zzse", "cgfy", "xj", "gysmc", "khmc",
                                    "fplx"})
                parts << QStringLiteral("'%1=' & Nz([%1],'')").arg(QString::fromLatin1(col));
            rows = column(QStringLiteral("SELECT %1 FROM [jxcgcb_bak] ORDER BY Val([sxh])").arg(parts.join(QStringLiteral(" & '|' & "))));
            EXPECT_TRUE(static_cast<Kv_Report&>(d).KindFixed) << "the kind box cannot change";
            return int(QDialog::Rejected);
        });
        form->Toolbar1(11)->trigger();
        EXPECT_EQ(rows, QStringList{QString::fromUtf8(c.row)});
    }

    // Print_Fp offers to save a changed return first; Cancel prints nothing. The menu prints as it is.
    auto form = drawnReturn(QStringLiteral("J04"));
    // drawnReturn leaves the return changed, so Print_Fp asks first. No print window is expected
    // after Cancel.
    env.dialogs().expectMsgBox(QStringLiteral("^数据已经改变，是否保存？$"), dialogs::vbCancel);
    form->Print_Fp();
    bool shown = false;
    env.dialogs().expectModal(QStringLiteral("Kv_Report"), [&](QDialog&) {
        shown = true;
        EXPECT_EQ(form->CurrentAction(), QStringLiteral("打印"));
        return int(QDialog::Rejected);
    });
    // CurrentAction is set to 打印 while the print window is open and must be empty again
    // afterwards, or later steps would take the form to be still printing.
    form->MenuEntry(QStringLiteral("打印(&P)"))->trigger();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(form->CurrentAction().isEmpty());
}

TEST_F(ReturnFormTest, PrintingSkipsEmptyLinesAndCarriesTheHeaderAndWarehouse)
{
    // The warehouse name is printed from field 18, which belongs to the simplified flow.
    setEdition(1);
    stored(QStringLiteral("J12"), QStringLiteral("XS1"), 1, 2,
           {QStringLiteral("5|10.00|50.00"), QStringLiteral("3|2.00|6.00"), QStringLiteral("4|1.00|4.00")});
    auto form = newReturn(QStringLiteral("J14"), QStringLiteral("9"));
    form->Picture1()->LoseSetfocus();
    ASSERT_TRUE(form->TakeSource(QStringLiteral("J12"), QStringLiteral("1")));
    jxcsheet::JxcSheetModel& m = form->Picture1()->model();
    // Runs up to and including Cols(), because the hidden goods code has to be emptied too for the
    // line to be blank.
    for (int c = 0; c <= m.Cols(); ++c)
        m.SetTextArray(2, c, QString()); // the line was emptied
    m.SetTextRect(2, QStringLiteral("XT9"));
    m.SetTextRect(6, QStringLiteral("退货"));
    m.SetTextRect(8, QStringLiteral("FP1"));
    // The day is combined with the sheet's year and month, so 7 prints as 2024-3-7.
    m.SetTextRect(11, QStringLiteral("7"));
    m.SetTextRect(17, QStringLiteral("01"));
    m.SetTextRect(18, QStringLiteral("仓库01"));
    QStringList rows;
    env.dialogs().expectModal(QStringLiteral("Kv_Report"), [&](QDialog& d) {
        QStringList parts;
        for (const char* col : {"sxh", "id", "dh", "fsrq", "zy", "fph", "jsramc", "ckamc", "khmc", "ydh"})
            parts << QStringLiteral("'%1=' & Nz([%1],'')").arg(QString::fromLatin1(col));
        rows = column(QStringLiteral("SELECT %1 FROM [jxcgcb_bak] ORDER BY Val([sxh])").arg(parts.join(QStringLiteral(" & '|' & "))));
        const auto& report = static_cast<Kv_Report&>(d);
        EXPECT_EQ(report.pFpLx, QStringLiteral("普通发票"));
        EXPECT_EQ(report.TimeStr, 3);
        EXPECT_EQ(report.DocType, QStringLiteral("J14"));
        return int(QDialog::Rejected);
    });
    form->StartPrint();
    const QString header = QStringLiteral("|id=9|dh=XT9|fsrq=2024-3-7|zy=退货|fph=FP1|jsramc=王五|ckamc=仓库01|khmc=乙店|ydh=");
    // The lines keep the numbers they have on the sheet: 1 and 3 are printed, and 3 does not move
    // up to 2. The header values are repeated on every row.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("sxh=1") + header, QStringLiteral("sxh=3") + header}));
    EXPECT_FALSE(form->Picture1()->model().CanExit) << "printing leaves the return unsaved as it was";
}

// ---- The proposed voucher

namespace {

// These tests build a sheet model by hand and pass it to JxcReturnProposal without opening a form.
// They check which accounts are chosen and how the amounts are split; the form tests above cover
// how the voucher reaches the ledger.
class ReturnProposalTest : public inventorytest::DocumentRowsTest {
protected:
    void SetUp() override
    {
        DocumentRowsTest::SetUp();
        setPeriod(2024, 3);
        // gstrJxcAcctCode is global and outlives a test, so it is cleared here and again in
        // TearDown. A value left by another test could otherwise change the accounts.
        mdlGlobal::gstrJxcAcctCode.clear();
        for (const auto& [code, name] : {std::pair{"1401", "材料采购"}, std::pair{"1403", "原材料"}, std::pair{"1405", "库存商品"},
                                         std::pair{"222101", "进项税额"}, std::pair{"222102", "销项税额"},
                                         std::pair{"6001", "主营业务收入"}, std::pair{"6601", "销售费用"}})
            addAccount(QString::fromLatin1(code), QString::fromUtf8(name));
        // Receivable and payable are marked as party accounts, kmxz 往来科目, and are set per party
        // below. The other accounts apply to the book as a whole.
        for (const auto& [code, name] : {std::pair{"1122", "应收账款"}, std::pair{"2202", "应付账款"}})
            addAccount(QString::fromLatin1(code), QString::fromUtf8(name), {}, {{QStringLiteral("kmxz"), QStringLiteral("往来科目")}});
        addSupplier(QStringLiteral("S1"), QStringLiteral("甲厂"));
        addCustomer(QStringLiteral("C1"), QStringLiteral("丙店"));
        setting("材料采购科目", "1401");
        setting("进项税额科目", "222101");
        setting("应付款科目", "2202", QStringLiteral("S1"));
        setting("销售费用科目", "6601");
        setting("应收款科目", "1122", QStringLiteral("C1"));
        // The goods are chosen for grouping: G1 and G2 share stock account 1403, G3 has 1405, and
        // G4 books revenue and output VAT on the same account, 6001.
        goods("G1", "1403", "6001", "222102");
        goods("G2", "1403", "6001", "222102");
        goods("G3", "1405", "6001", "222102");
        goods("G4", "1403", "6001", "6001");
    }
    void TearDown() override
    {
        mdlGlobal::gstrJxcAcctCode.clear();
        DocumentRowsTest::TearDown();
    }
    // A result of 0 means that the account was accepted. The party is given only for the payable
    // and receivable accounts and stays empty for the rest.
    static void setting(const char* name, const char* account, const QString& party = {})
    {
        QString klass, item;
        ASSERT_EQ(Kv_Jxc::SaveDocumentAccount(QString::fromUtf8(name), {}, QString::fromLatin1(account), klass, item, party), 0);
    }
    static void goods(const char* code, const char* stock, const char* revenue, const char* outputVat)
    {
        testsupport::InsertRow(QStringLiteral("cunhuodaima"),
                               {{QStringLiteral("chdm"), QString::fromLatin1(code)}, {QStringLiteral("chmc"), QStringLiteral("货物")},
                                {QStringLiteral("chlb"), QStringLiteral("01")}, {QStringLiteral("chlbmc"), QStringLiteral("原料")},
                                {QStringLiteral("chjldw"), QStringLiteral("个")}, {QStringLiteral("chjjfs"), QStringLiteral("F01")},
                                {QStringLiteral("chlbdykm"), QString::fromLatin1(stock)},
                                {QStringLiteral("chxssrkm"), QString::fromLatin1(revenue)},
                                {QStringLiteral("chxxsekm"), QString::fromLatin1(outputVat)}});
    }
    // A return sheet of the kind dated 5 March 2024, the party in field 3.
    static jxcsheet::JxcSheetModel sheet(const QString& kind, const QString& party)
    {
        // The number of columns has to be set first, because returnLine reads it to decide where
        // the amounts go.
        jxcsheet::JxcSheetModel m;
        m.SetCols(kind == QStringLiteral("收据") ? 9 : 12);
        m.SetLabel(1, QStringLiteral("2024"));
        m.SetLabel(2, QStringLiteral("3"));
        m.SetTextRect(3, party);
        m.SetTextRect(6, QStringLiteral("退货"));
        m.SetTextRect(11, QStringLiteral("5"));
        return m;
    }
    // A returned line: amount, VAT and expense in cents in the columns of the layout.
    static void returnLine(jxcsheet::JxcSheetModel& m, int row, const QString& code, qint64 amount, qint64 vat, qint64 expense = 0)
    {
        // A receipt has no VAT column, so amount, expense and total are in 6, 7 and 8 instead of
        // 8, 10 and 11. A zero is written as an empty cell, as the sheet shows it. For 100000,
        // 17000 and 2000 cents the total is 119000.
        const bool receipt = m.Cols() == 9;
        const auto cents = [](qint64 c) { return c == 0 ? QString() : QString::number(c); };
        m.SetTextArray(row, 0, QStringLiteral("货物") + code);
        m.SetTextArray(row, m.Cols(), code);
        m.SetTextArray(row, 4, QStringLiteral("1"));
        m.SetTextArray(row, receipt ? 6 : 8, cents(amount));
        if (!receipt)
            m.SetTextArray(row, 9, cents(vat));
        m.SetTextArray(row, receipt ? 7 : 10, cents(expense));
        m.SetTextArray(row, receipt ? 8 : 11, cents(amount + vat + expense));
    }
    static JxcReturnProposal::Document document(const QString& djlx, const QString& kind, bool simplified = false)
    {
        JxcReturnProposal::Document d;
        d.djlx = djlx;
        d.invoiceKind = kind;
        d.simplifiedFlow = simplified;
        return d;
    }
    static QStringList proposal(const QString& module)
    {
        // Fcash is the position of the line and is stored as text. Val sorts it as a number, so
        // that 10 does not come before 2.
        return column(QStringLiteral("SELECT [facctid1] & '|' & Nz([fdebit],'') & '|' & Nz([fcredit],'') FROM [lsxpzk] "
                                     "WHERE [Fmodule]='%1' ORDER BY Val([Fcash])")
                          .arg(module));
    }
};

const QString kReturnInvoice = QStringLiteral("增值税发票");
const QString kReturnReceipt = QStringLiteral("收据");

TEST_F(ReturnProposalTest, EachReturnReversesItsSourcesVoucherWithNegativeAmounts)
{
    using Line = std::tuple<int, QString, qint64, qint64, qint64>; // row, goods, amount, VAT, expense
    struct Case {
        const char* name;
        QString djlx;
        QString kind;
        bool simplified;
        std::vector<Line> lines;
        QStringList expected;
    };
    // The purchase expense is booked with the goods: 1000.00 and 20.00 make -1020.00 on 1401. In
    // the simplified flow the lines are grouped by stock account, so 100.00, 200.00 and 10.00 make
    // -310.00 on 1403 and 50.00 stays apart on 1405; their VAT adds up to 61.20 and the payable to
    // 421.20. On the sales side revenue and VAT stay two lines even on one account.
    const std::vector<Case> cases{
        {"standard invoice", QStringLiteral("J04"), kReturnInvoice, false, {{1, QStringLiteral("G1"), 100000, 17000, 2000}},
         {QStringLiteral("1401|-1020.00|"), QStringLiteral("222101|-170.00|"), QStringLiteral("2202||-1190.00")}},
        {"standard receipt", QStringLiteral("J04"), kReturnReceipt, false, {{1, QStringLiteral("G1"), 100000, 0, 2000}},
         {QStringLiteral("1401|-1020.00|"), QStringLiteral("2202||-1020.00")}},
        {"zero VAT keeps its line", QStringLiteral("J04"), kReturnInvoice, false, {{1, QStringLiteral("G1"), 100000, 0, 0}},
         {QStringLiteral("1401|-1000.00|"), QStringLiteral("222101||0.00"), QStringLiteral("2202||-1000.00")}},
        {"simplified, stock accounts", QStringLiteral("J04"), kReturnInvoice, true,
         {{1, QStringLiteral("G1"), 10000, 1700, 0}, {2, QStringLiteral("G2"), 20000, 3400, 0}, {3, QStringLiteral("G3"), 5000, 850, 0},
          {4, QStringLiteral("G1"), 1000, 170, 0}},
         {QStringLiteral("1403|-310.00|"), QStringLiteral("1405|-50.00|"), QStringLiteral("222101|-61.20|"), QStringLiteral("2202||-421.20")}},
        {"simplified receipt", QStringLiteral("J04"), kReturnReceipt, true,
         {{1, QStringLiteral("G1"), 10000, 0, 0}, {2, QStringLiteral("G3"), 5000, 0, 0}},
         {QStringLiteral("1403|-100.00|"), QStringLiteral("1405|-50.00|"), QStringLiteral("2202||-150.00")}},
        {"a negative line reverses positively", QStringLiteral("J04"), kReturnReceipt, false,
         {{1, QStringLiteral("G1"), 10000, 0, 0}, {2, QStringLiteral("G2"), -30000, 0, 0}},
         {QStringLiteral("1401|200.00|"), QStringLiteral("2202||200.00")}},
        {"sale without expenses", QStringLiteral("J14"), kReturnInvoice, false, {{1, QStringLiteral("G1"), 10000, 1700, 0}},
         {QStringLiteral("6001||-100.00"), QStringLiteral("222102||-17.00"), QStringLiteral("1122|-117.00|")}},
        {"revenue and VAT on one account", QStringLiteral("J14"), kReturnInvoice, false, {{1, QStringLiteral("G4"), 10000, 1700, 500}},
         {QStringLiteral("6001||-100.00"), QStringLiteral("6001||-17.00"), QStringLiteral("6601||-5.00"), QStringLiteral("1122|-122.00|")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        jxcsheet::JxcSheetModel m = sheet(c.kind, c.djlx == QLatin1String("J04") ? QStringLiteral("S1") : QStringLiteral("C1"));
        for (const auto& [row, code, amount, vat, expense] : c.lines)
            returnLine(m, row, code, amount, vat, expense);
        // Several cases in a row use the same type, and each expects exactly its own lines. A
        // proposal therefore has to replace the type's earlier draft and not add to it.
        ASSERT_TRUE(JxcReturnProposal::Data_lsXpzk(document(c.djlx, c.kind, c.simplified), m));
        EXPECT_EQ(proposal(c.djlx), c.expected);
    }
}

TEST_F(ReturnProposalTest, TheSaveTakesTheVoucherAsVoucherEntryLeftIt)
{
    // Joins the book to the ledger, since a separated one proposes no voucher.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [SFJHZW]=-1"));
    jxcsheet::JxcSheetModel m = sheet(kReturnReceipt, QStringLiteral("S1"));
    returnLine(m, 1, QStringLiteral("G1"), 10000, 0);
    const JxcReturnProposal::Document doc = document(QStringLiteral("J04"), kReturnReceipt);
    ASSERT_TRUE(JxcReturnProposal::Data_lsXpzk(doc, m));
    // Position 0 is the first line of the draft, and the new summary stands for what an operator
    // changes in voucher entry.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [lsxpzk] SET [fexp]='改过的摘要' WHERE [Fmodule]='J04' AND [Fcash]='0'"));
    m.CanAdd_Pz = false; // as the voucher button leaves it
    // With CanAdd_Pz false the voucher is read back from the draft, so the changed summary
    // survives. A receipt has no VAT line, which leaves two lines, the goods at -100.00 and the
    // payable.
    auto kept = JxcReturnProposal::XzPz_Save(doc, m);
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->lines.size(), 2u);
    EXPECT_EQ(kept->lines[0].summary, QStringLiteral("改过的摘要"));
    EXPECT_EQ(kept->lines[0].debit, vb::Cents::fromCents(-10000));

    m.CanAdd_Pz = true; // the return changed since
    // With the flag set the draft is ignored and the voucher is built again from the sheet. The
    // summary is 退货 once more, because changes made to an outdated voucher are not kept.
    auto rebuilt = JxcReturnProposal::XzPz_Save(doc, m);
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->lines[0].summary, QStringLiteral("退货"));
}

} // namespace
