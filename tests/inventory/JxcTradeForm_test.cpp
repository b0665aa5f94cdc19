// The frame the document forms share, driven through the purchase order form: how an opener's members
// are acted on, the amount forms, the edit and browse states, navigation and leaving a changed document.
#include "inventory/documents/JxcTradeForm.h"

#include "JxcOrderFormBook.h"
#include "inventory/lists/JxcDocumentList.h"
#include "platform/dialogs/Dialogs.h"

#include "support/Keys.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

using inventorytest::OrderFormTest;

using TradeFormTest = OrderFormTest;

// Both helpers take text and return text. FormatJe behaves like two-decimal formatting with the
// point dropped: "1.5" becomes "150", and zero or empty input becomes "000" rather than an empty
// string. FormatDj keeps the point and gives empty text for a price of zero.
TEST(TradeFormFormats, AmountsBecomeCentsAndPricesTakeTheModuleDecimals)
{
    const struct {
        const char* yuan;
        const char* cents;
    } amounts[] = {{"12.34", "1234"}, {"0", "000"}, {"", "000"}, {"1.5", "150"}, {"0.07", "007"}, {"1234.56", "123456"}};
    for (const auto& a : amounts)
        EXPECT_EQ(JxcTradeForm::FormatJe(QString::fromLatin1(a.yuan)), QString::fromLatin1(a.cents)) << a.yuan;

    // The number of decimals is a global shared with other tests, so it is saved here and put back
    // at the end. The checks in between are EXPECT and not ASSERT, so a failed one still lets the
    // last line run.
    const int kept = mdlGlobal::gintJxcPriceDigits;
    mdlGlobal::gintJxcPriceDigits = 2;
    EXPECT_EQ(JxcTradeForm::FormatDj(QStringLiteral("3.5")), QStringLiteral("3.50"));
    EXPECT_EQ(JxcTradeForm::FormatDj(QStringLiteral("0")), QString());
    // With no decimals 3.5 becomes 4. Rounding half up and rounding half to even agree on this
    // figure, so the case does not tell them apart.
    mdlGlobal::gintJxcPriceDigits = 0;
    EXPECT_EQ(JxcTradeForm::FormatDj(QStringLiteral("3.5")), QStringLiteral("4"));
    // Twelve decimals are not accepted, and the result is empty text, the same as for a zero
    // price.
    mdlGlobal::gintJxcPriceDigits = 12;
    EXPECT_EQ(JxcTradeForm::FormatDj(QStringLiteral("3.5")), QString());
    mdlGlobal::gintJxcPriceDigits = kept;
}

// A new order gets its number before anything is typed, and the editor already stands in a head
// field when the form appears. The id handed over by the opener, 4, is taken as it is.
TEST_F(TradeFormTest, AddProposesTheNumberAndStartsOnTheDayField)
{
    auto form = openNew(QStringLiteral("J01"), QStringLiteral("4"));
    // A reference to the live model, not a copy, so the checks below see its present state.
    const jxcsheet::JxcSheetModel& m = form->Picture1()->model();
    EXPECT_TRUE(field(*form, 2).startsWith(QStringLiteral("CD"))) << field(*form, 2).toStdString();
    EXPECT_TRUE(m.inText);
    EXPECT_EQ(m.txtIndex, 11);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("正在录入..."));
    EXPECT_EQ(form->DocumentId(), QStringLiteral("4"));
    EXPECT_TRUE(form->IsNewDocument());
    // The opener sets the action as a member. The form empties it once acted on, so a later load
    // of the same form cannot start a second new document from it.
    EXPECT_TRUE(form->gstrJxcAction.isEmpty()) << "the action is spent";
    EXPECT_FALSE(form->Toolbar1(2)->isVisible());
    EXPECT_EQ(m.Label(1), QStringLiteral("2024"));
    EXPECT_EQ(m.Label(4), mdlGlobal::gstrUserName);
}

TEST_F(TradeFormTest, AStoredOrderOpensForEditingOrOnlyForViewing)
{
    storedOrder(QStringLiteral("J01"), QStringLiteral("CD1"), 1);
    {
        // The inner block destroys this form before the second one opens the same stored order, so
        // the two do not share the screen or the focus.
        auto form = openStored(QStringLiteral("J01"), QStringLiteral("1"));
        EXPECT_EQ(form->windowTitle(), QStringLiteral("正在修改..."));
        EXPECT_FALSE(form->IsReadOnly());
        EXPECT_TRUE(form->Toolbar1(1)->isEnabled());
        EXPECT_FALSE(form->gblnJxcOpenDoc) << "the flag is spent";
    }
    KvJxc::DocumentOpening how;
    // Both restrictions are asked for together, so the checks below show their joint effect and
    // not which flag greys which button.
    how.openStored = true;
    how.viewOnly = true;
    how.navigationOff = true;
    auto form = open(QStringLiteral("J01"), QStringLiteral("1"), how);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("正在查看..."));
    EXPECT_TRUE(form->IsReadOnly());
    // Read-only has to reach the sheet's model as well as the form: Locked is held by the model,
    // while IsReadOnly is the form's own answer.
    EXPECT_TRUE(form->Picture1()->model().Locked);
    for (int i : {1, 9, 10, 11, 13, 14})
        EXPECT_FALSE(form->Toolbar1(i)->isEnabled()) << i;
    for (int i : {4, 5, 6, 7})
        EXPECT_FALSE(form->Toolbar1(i)->isEnabled()) << i;
    // Button 16 has to stay usable although nearly everything else is greyed, so viewing must not
    // simply disable the whole toolbar.
    EXPECT_TRUE(form->Toolbar1(16)->isEnabled());
    // Menu entries are looked up by their full caption, with the accelerator in brackets. Changing
    // a caption means changing it here too.
    EXPECT_FALSE(form->MenuEntry(QStringLiteral("查找供应商(&G)"))->isEnabled());
    EXPECT_FALSE(form->MenuEntry(QStringLiteral("后单(&N)"))->isEnabled());
}

// The form starts on the middle of three orders, so there is a neighbour on both sides. The walk
// is 2, 1, 1 again, 3, 2, 3, and then past the end.
TEST_F(TradeFormTest, NavigationMovesByIdAndStartsANewOrderPastTheLastOnlyInAnOpenMonth)
{
    for (int id : {1, 2, 3})
        storedOrder(QStringLiteral("J01"), QStringLiteral("CD%1").arg(id), id);
    auto form = openStored(QStringLiteral("J01"), QStringLiteral("2"));
    form->WhenClickFirst();
    EXPECT_EQ(field(*form, 2), QStringLiteral("CD1"));
    form->WhenClickPrevious();
    EXPECT_EQ(field(*form, 2), QStringLiteral("CD1")) << "nothing before the first";
    form->WhenClickLast();
    EXPECT_EQ(field(*form, 2), QStringLiteral("CD3"));
    form->WhenClickPrevious();
    EXPECT_EQ(field(*form, 2), QStringLiteral("CD2"));
    form->WhenClickNext();
    EXPECT_EQ(form->DocumentId(), QStringLiteral("3"));

    // The value -1 is true in an Access yes/no column. The form stands on the last order, 3, for
    // this press and for the one after the flag is cleared, so the flag alone decides whether a
    // new order starts.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [sfjz3]=-1"));
    form->WhenClickNext();
    EXPECT_EQ(field(*form, 2), QStringLiteral("CD3")) << "a closed month takes no new order";
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [sfjz3]=0"));

    form->WhenClickNext();
    // The new id is one more than the highest stored id, 3. It belongs to a document that has not
    // been saved yet.
    EXPECT_EQ(form->DocumentId(), QStringLiteral("4"));
    EXPECT_TRUE(form->IsNewDocument());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("正在录入..."));
    EXPECT_TRUE(field(*form, 2).startsWith(QStringLiteral("CD")));
    // The number is proposed at once but the first line must be empty, which shows that the goods
    // of order 3 were cleared from the sheet.
    EXPECT_TRUE(cell(*form, 1, 0).isEmpty());
    form->WhenClickNext();
    EXPECT_EQ(form->DocumentId(), QStringLiteral("4")) << "a new order is already on the sheet";
}

TEST_F(TradeFormTest, MovingAwayFromAChangedOrderOffersToSave)
{
    for (int id : {1, 2})
        storedOrder(QStringLiteral("J01"), QStringLiteral("CD%1").arg(id), id);
    auto form = openStored(QStringLiteral("J01"), QStringLiteral("2"));
    // The editor gives up its field first, so the text below is put into the model with no edit
    // going on in the sheet.
    form->Picture1()->LoseSetfocus();
    form->Picture1()->model().SetTextRect(6, QStringLiteral("改过"));
    // CanExit is false while the document has unsaved changes. The text was set directly and not
    // typed, so the test sets the flag by hand to make leaving the order ask.
    form->Picture1()->model().CanExit = false;

    // The answer has to be queued before the move, because the question comes up while
    // WhenClickFirst is still running. The ^ and $ tie the match to the whole message.
    env.dialogs().expectMsgBox(QStringLiteral("^数据已经改变，是否保存？$"), dialogs::vbCancel);
    form->WhenClickFirst();
    EXPECT_EQ(field(*form, 6), QStringLiteral("改过")) << "Cancel stays";

    env.dialogs().expectMsgBox(QStringLiteral("^数据已经改变，是否保存？$"), dialogs::vbNo);
    form->WhenClickFirst();
    EXPECT_EQ(field(*form, 2), QStringLiteral("CD1"));
    // The sheet already shows CD1 here, so the stored row of CD2 is read from the database to
    // prove that the typed summary was not written.
    EXPECT_EQ(text(QStringLiteral("SELECT [zy] FROM [jxcgczb] WHERE [dh]='CD2'")), QStringLiteral("进货")) << "No drops the change";
}

TEST_F(TradeFormTest, TheCloseBoxOnAChangedOrderAsksAsLeavingDoes)
{
    auto form = openNew();
    // The form must be visible from the start, or the isVisible check after the refused Escape
    // would mean nothing.
    form->show();
    typeOrder(*form, QStringLiteral("S1"));
    env.dialogs().expectMsgBox(QStringLiteral("^数据已经改变，是否保存？$"), dialogs::vbCancel);
    // A QCloseEvent starts out accepted, so finding it not accepted proves that the form itself
    // turned it down after Cancel.
    QCloseEvent refused;
    QCoreApplication::sendEvent(form.get(), &refused);
    EXPECT_FALSE(refused.isAccepted());
    env.dialogs().expectMsgBox(QStringLiteral("^数据已经改变，是否保存？$"), dialogs::vbCancel);
    // QDialog turns Escape into reject() without a close event, so this second way out needs its
    // own check and its own queued answer.
    form->reject(); // Escape
    EXPECT_TRUE(form->isVisible());

    env.dialogs().expectMsgBox(QStringLiteral("^数据已经改变，是否保存？$"), dialogs::vbNo);
    QCloseEvent dropped;
    QCoreApplication::sendEvent(form.get(), &dropped);
    EXPECT_TRUE(dropped.isAccepted());
    // Answering No lets the window go and leaves no order in the table, so nothing was stored on
    // the way out either.
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx]='J01'")), QStringLiteral("0"));
}

TEST_F(TradeFormTest, TheListWindowOpensBothOrderFormsByName)
{
    // One sales order is stored beforehand to show that ids are counted for each document type:
    // the new purchase order below gets id 1, the new sales order id 2.
    storedOrder(QStringLiteral("J11"), QStringLiteral("XD1"), 1);
    for (const char* type : {"J01", "J11"}) {
        std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("Kv_进销存"));
        auto* list = qobject_cast<JxcDocumentList*>(window.get());
        ASSERT_TRUE(list);
        // The document type is given before EnsureLoaded, so it is already in place when the list
        // window loads.
        FormRegistry::SetMembers(*list, {{QStringLiteral("DocumentType"), QString::fromLatin1(type)}});
        app::EnsureLoaded(*list);
        QString seen;
        // The handler takes the place of the modal loop and runs inside Add_Document, so seen can
        // be captured by reference. The window name comes from the type without its J: J01 gives
        // KvJ01 and J11 gives KvJ11.
        env.dialogs().expectModal(QStringLiteral("KvJ%1").arg(QString::fromLatin1(type).mid(1)), [&seen](QDialog& shown) {
            auto* form = qobject_cast<JxcOrderForm*>(&shown);
            shown.show();
            // If another kind of window was opened the cast gives null and seen stays empty, so
            // the comparison fails instead of the test crashing.
            if (form)
                seen = form->Djlx() + u'/' + form->DocumentId() + u'/' + form->windowTitle() + u'/' +
                       form->Picture1()->model().TextRect(2).left(2);
            return int(QDialog::Rejected);
        });
        list->Add_Document();
        const QString prefix = QString::fromLatin1(type) == QLatin1String("J01") ? QStringLiteral("CD") : QStringLiteral("XD");
        const QString id = QString::fromLatin1(type) == QLatin1String("J01") ? QStringLiteral("1") : QStringLiteral("2");
        // For J11 the expected text is "J11/2/正在录入.../XD". Just the first two characters of the
        // number are compared, as the rest is proposed by the form.
        EXPECT_EQ(seen, QString::fromLatin1(type) + u'/' + id + QStringLiteral("/正在录入.../") + prefix);
    }
}

// ---- Typing into the sheet as the keyboard and the input method deliver it

// The form shown and active, so that a click gives the cell editor the keyboard as on screen; every
// figure goes into whatever widget has the focus, key by key.
class SheetTypingTest : public OrderFormTest {
protected:
    // The invoice kind is settled in the table before the form opens, and the old row is deleted
    // first so that there is one kind at most. An empty kind leaves no row, which gives the
    // receipt layout.
    static std::unique_ptr<JxcOrderForm> openActive(const QString& type, const QString& kind)
    {
        mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [kvjxc] WHERE [f1]='发票类型'"));
        if (!kind.isEmpty())
            testsupport::InsertRow(QStringLiteral("kvjxc"), {{QStringLiteral("f1"), QStringLiteral("发票类型")},
                                                             {QStringLiteral("f2"), kind}});
        auto form = openNew(type);
        form->resize(900, 640);
        testsupport::showActive(form.get());
        return form;
    }
    // A point four pixels from the left edge and halfway down. A box with left 100, top 20 and
    // height 24 is clicked at (104, 32).
    static QPoint inside(const jxcsheet::Box& box) { return QPoint(box.left + 4, box.top + box.height() / 2); }
    static void clickCell(JxcOrderForm& form, int row, int col)
    {
        // The geometry is asked for at the moment of the click, so the point fits the sheet's
        // present size. Rows count from 1 and columns from 0.
        jxcsheet::JxcSheet& sheet = *form.Picture1();
        QTest::mouseClick(&sheet, Qt::LeftButton, {}, inside(sheet.model().CellRect(sheet.geometryNow(), row, col)));
    }
    static void clickField(JxcOrderForm& form, int index)
    {
        jxcsheet::JxcSheet& sheet = *form.Picture1();
        // Head boxes depend on the document type, the geometry and the edition, so all three are
        // taken from the sheet being clicked.
        const jxcsheet::JxcSheetModel& m = sheet.model();
        QTest::mouseClick(&sheet, Qt::LeftButton, {},
                          inside(jxcsheet::LayOutHeadBoxes(m.CredenceType(), sheet.geometryNow(), m.jxcEdition).field[size_t(index)]));
    }
    // What the user types goes where the focus is: it must be the sheet's editor.
    static void type(JxcOrderForm& form, const QString& text)
    {
        // ASSERT_EQ leaves just this helper when it fails; the calling test goes on and its
        // figures then fail as well, so the first failure is the one to read.
        QWidget* focused = QApplication::focusWidget();
        ASSERT_EQ(focused, form.Picture1()->editBox());
        QTest::keyClicks(focused, text);
    }
    // The focus is looked up again at every call, so a key follows any focus move the previous one
    // caused. Some widget must have the focus.
    static void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
    // Text committed by an input method, as a Chinese input method hands over a finished phrase.
    static void commit(const QString& text)
    {
        // No key press is delivered with this event, so code that reacts to key events alone would
        // miss the text.
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(QApplication::focusObject(), &event);
    }
    // Takes the given columns of the first line. An empty cell leaves nothing between two bars, as
    // in "3400||23400".
    static QString figures(const JxcOrderForm& form, std::initializer_list<int> cols)
    {
        QStringList out;
        for (int c : cols)
            out << cell(form, 1, c);
        return out.join(u'|');
    }
};

TEST_F(SheetTypingTest, TypedQuantityAndPriceWorkOutTheLineOnEveryForm)
{
    const struct {
        const char* type;
        const char* kind;
    } cases[] = {{"J01", "普通发票"}, {"J11", "普通发票"}, {"J02", "普通发票"}, {"J12", "增值税发票"}, {"J17", "普通发票"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.kind);
        auto form = openActive(QString::fromLatin1(c.type), QString::fromUtf8(c.kind));
        // Columns 3, 4 and 5 take quantity, tax rate and price. Two at 100 make 200.00, 17 percent
        // of that is 34.00, and the total is 234.00. Amounts are held in cents without a point
        // (20000, 3400, 23400), while prices keep theirs (117.00).
        clickCell(*form, 1, 3);
        type(*form, QStringLiteral("2"));
        clickCell(*form, 1, 4);
        type(*form, QStringLiteral("17"));
        clickCell(*form, 1, 5);
        type(*form, QStringLiteral("100"));
        // price with tax | amount | VAT | expense | total
        EXPECT_EQ(figures(*form, {6, 7, 8, 9, 10}), QStringLiteral("117.00|20000|3400||23400"));
        EXPECT_FALSE(form->Picture1()->model().CanExit) << "a typed figure changes the document";
    }

    // The receipt layout: amount and total from quantity × price.
    auto receipt = openActive(QStringLiteral("J12"), QString());
    clickCell(*receipt, 1, 3);
    type(*receipt, QStringLiteral("3"));
    // This layout has no rate column, so column 4 is the price here. Three at 2.5 make 7.50, held
    // as 750, and the total is the same because no tax is added.
    clickCell(*receipt, 1, 4);
    type(*receipt, QStringLiteral("2.5"));
    EXPECT_EQ(figures(*receipt, {5, 6, 7}), QStringLiteral("750||750"));
}

TEST_F(SheetTypingTest, TypingIntoACellJustEnteredReplacesWhatItHolds)
{
    auto form = openActive(QStringLiteral("J02"), QStringLiteral("普通发票"));
    clickCell(*form, 1, 3);
    type(*form, QStringLiteral("2"));
    key(Qt::Key_Return); // to the rate
    type(*form, QStringLiteral("13"));
    key(Qt::Key_Return); // to the price
    type(*form, QStringLiteral("10"));
    // Rate and price are shown with their decimals already filled in, while the amount is in
    // cents: 2 × 10.00 is 20.00, held as 2000.
    EXPECT_EQ(figures(*form, {3, 4, 5, 7}), QStringLiteral("2|13.0000|10.00|2000"));

    // Entered again by a click: "10" typed over a price of 10.00 is 10.00, not 1010.00.
    clickCell(*form, 1, 5);
    EXPECT_TRUE(form->Picture1()->wholeTextSelected());
    type(*form, QStringLiteral("10"));
    EXPECT_EQ(form->Picture1()->Text(), QStringLiteral("10.00"));
    // Had the digits been inserted before the old price, 2 × 1010.00 would have given 202000 here.
    EXPECT_EQ(cell(*form, 1, 7), QStringLiteral("2000"));

    // Entered by a move: Left from a cell not yet typed into leaves it, and typing replaces the rate.
    clickCell(*form, 1, 5);
    key(Qt::Key_Left);
    EXPECT_EQ(form->Picture1()->model().Col, 4);
    type(*form, QStringLiteral("6"));
    EXPECT_EQ(form->Picture1()->Text(), QStringLiteral("6.0000"));
    // Six percent of 20.00 is 1.20, held as 120; the old rate of 13 would have left 260.
    EXPECT_EQ(cell(*form, 1, 8), QStringLiteral("120")) << "VAT from the rate typed over 13";

    // Once typing has started, the caret keys move inside the cell.
    key(Qt::Key_Left);
    EXPECT_EQ(form->Picture1()->model().Col, 4);
    // The caret stood just behind the typed 6, so one step left brings it to the start of
    // "6.0000". The same key left the cell a moment ago, when nothing had been typed into it.
    EXPECT_EQ(form->Picture1()->editBox()->cursorPosition(), 0);
}

TEST_F(SheetTypingTest, TextFromAnInputMethodGoesIntoTheSummaryThePartyAndTheLine)
{
    auto form = openActive(QStringLiteral("J12"), QStringLiteral("普通发票"));
    jxcsheet::JxcSheet& sheet = *form->Picture1();
    // The flag is set to "no changes" first, so finding it false further down can be put down to
    // the committed text.
    form->Picture1()->model().CanExit = true;

    clickField(*form, 6);
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(QApplication::focusObject(), &query);
    EXPECT_TRUE(query.value(Qt::ImEnabled).toBool()) << "the focused editor asks for the input method";
    commit(QStringLiteral("销售货物"));
    EXPECT_EQ(sheet.Text(), QStringLiteral("销售货物"));
    EXPECT_FALSE(sheet.model().CanExit) << "text from the input method changes the document";

    // A partner found by the Chinese name typed into the party field.
    clickField(*form, 4);
    commit(QStringLiteral("乙店"));
    // The list is a child widget found by its object name, so renaming it in the form breaks this
    // lookup at run time and not when compiling.
    const auto* names = form->findChild<QListWidget*>(QStringLiteral("ListMc"));
    ASSERT_TRUE(names);
    EXPECT_TRUE(names->isVisible()) << "the names beginning with what was committed are offered";
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(field(*form, 3), QStringLiteral("C1"));
    EXPECT_EQ(field(*form, 4), QStringLiteral("乙店"));
    // The summary entered earlier must survive the choice of a partner, which fills the code in
    // field 3 from the name in field 4.
    EXPECT_EQ(field(*form, 6), QStringLiteral("销售货物"));

    // Goods found by the Chinese name typed into a line.
    clickCell(*form, 1, 0);
    commit(QStringLiteral("货物G1"));
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    // The goods code is kept at column index Cols(). Columns count from 0, so a line holds one
    // cell more than Cols() says.
    EXPECT_EQ(cell(*form, 1, sheet.model().Cols()), QStringLiteral("G1"));
    EXPECT_EQ(cell(*form, 1, 0), QStringLiteral("货物G1"));
}

// The phrases offered for the summary open under the summary field, not over the number at the left.
TEST_F(SheetTypingTest, ThePhraseListOpensUnderTheSummary)
{
    // Phrases are stored by document type in f2. Both begin with 订, so committing that one
    // character must offer both.
    for (const char* phrase : {"订货", "订购原料"})
        testsupport::InsertRow(QStringLiteral("kvjxc"), {{QStringLiteral("f1"), QStringLiteral("摘要")},
                                                         {QStringLiteral("f2"), QStringLiteral("J01")},
                                                         {QStringLiteral("f3"), QString::fromUtf8(phrase)}});
    auto form = openActive(QStringLiteral("J01"), QStringLiteral("普通发票"));
    clickField(*form, 6);
    commit(QStringLiteral("订"));
    const auto* phrases = form->findChild<QListWidget*>(QStringLiteral("ListDm"));
    ASSERT_TRUE(phrases);
    // The position is compared below, so a list that is not showing ends the test here.
    ASSERT_TRUE(phrases->isVisible());
    EXPECT_EQ(phrases->count(), 2);
    const jxcsheet::JxcSheet& sheet = *form->Picture1();
    const jxcsheet::JxcSheetModel& m = sheet.model();
    const jxcsheet::Box summary = jxcsheet::LayOutHeadBoxes(m.CredenceType(), sheet.geometryNow(), m.jxcEdition).field[6];
    // The summary box is in sheet coordinates and the list is placed in those of its parent, so
    // the point is translated first. mapTo needs that parent to be an ancestor of the sheet. The
    // list starts one pixel below the box, flush with its left edge.
    EXPECT_EQ(phrases->pos(), sheet.mapTo(phrases->parentWidget(), QPoint(summary.left, summary.bottom + 1)));
}

} // namespace
