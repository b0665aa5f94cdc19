// The asset change card at the keyboard: keys typed into its amount, whole-number and date boxes, its
// up-downs, the blinking date marker, where Enter goes, and the currency test of the expense account.
#include "ChangeBook.h"

#include "assets/card/FA_zcbd.h"
#include "core/FormRegistry.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/DateMarkers.h"
#include "platform/ui/UpDown.h"
#include "support/Keys.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Drives a real FA_zcbd card: a test loads one with loadCard, puts a box into a known text and
// caret, then either sends key events through Qt or calls the card's own handlers and EnterTarget
// directly, and reads back text, caret, focus or marker. The kind given to loadCard decides much
// of what is expected: 1 is an addition, 2 a reduction, 3 an other change. Besides the card
// itself, tests touch the flag in mdlGlobal, the account tables and the dialog recorder in env. A
// message box is announced to that recorder before the call that raises it.
class CardKeysTest : public assettest::ChangeBookTest {
protected:
    // The caller owns the card. It is loaded and activated but not shown, so tests that need real
    // focus must show it themselves.
    static std::unique_ptr<FA_zcbd> loadCard(int kind)
    {
        auto card = std::make_unique<FA_zcbd>();
        // The members are set before Form_Load, so the load already runs with the kind and the
        // period 202405 in place.
        FormRegistry::SetMembers(*card, {{"AppendMode", kind},
                                         {"OperateMode", 1},
                                         {"ModulName", 1},
                                         {"CurrentFperiod", "202405"},
                                         {"usetable", "gdzc5"}});
        card->Form_Load();
        card->Form_Activate();
        return card;
    }

    // A key as the user presses it: the text and caret first, then the event through the box's filters.
    static void type(QLineEdit* box, const QString& text, int caret, int selLength, int key,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // setText leaves the caret at the end and drops any selection, so it has to come before
        // the caret is placed.
        box->setText(text);
        // setSelection puts the caret at the end of the selected run; a separate setCursorPosition
        // would clear the selection again, hence the two branches.
        if (selLength > 0)
            box->setSelection(caret, selLength);
        else
            box->setCursorPosition(caret);
        QTest::keyClick(box, Qt::Key(key), modifiers);
    }
};

// Runs one key per row against a single card. Rows do not depend on each other's text, because
// type() sets text and caret afresh each time.
TEST_F(CardKeysTest, EachBoxTypesThroughItsOwnEditor)
{
    auto card = loadCard(1);
    struct Case {
        const char* box;
        const char* before;
        int caret, selLength, key;
        Qt::KeyboardModifiers modifiers;
        const char* after;
        int caretAfter;
    };
    // Amounts keep two decimals and their grouping: 4 typed at caret 3 of 123.00 gives 1,234.00,
    // and the caret is 5 because a comma was added before it. Behind the point a digit overwrites,
    // so 9 at caret 3 of 12.34 gives 12.94. In a date, 5 typed at caret 4, before the dash, goes
    // into the month, which is held to 12, and the caret moves on to 6. 9 at the last digit of
    // 2023-02-28 would make the 29th, so the day stays 28 while the caret still advances.
    const Case cases[] = {
        // amounts
        {"txtbenweibi", "0.00", 0, 0, Qt::Key_5, Qt::NoModifier, "5.00", 1},
        {"txtbenweibi", "123.00", 3, 0, Qt::Key_4, Qt::NoModifier, "1,234.00", 5},
        {"txtyuanbi", "12.34", 3, 0, Qt::Key_9, Qt::NoModifier, "12.94", 4},
        {"txtljzj", "5.25", 0, 0, Qt::Key_Delete, Qt::NoModifier, "0.25", 2},
        {"txtyjjcz", "5.25", 1, 0, Qt::Key_Backspace, Qt::NoModifier, "0.25", 0},
        {"txtSymj", "1.00", 0, 0, Qt::Key_A, Qt::NoModifier, "1.00", 0},
        {"txtljzj", "12.34", 1, 0, Qt::Key_7, Qt::KeypadModifier, "172.34", 2},
        // a box without a sign refuses the minus key, a box with one takes both sign keys
        // (a key typed over a selection replaces it, as in every amount box)
        {"txtbenweibi", "5.00", 0, 4, Qt::Key_Minus, Qt::NoModifier, "0.00", 0},
        {"txtbenweibi", "5.00", 0, 0, Qt::Key_Minus, Qt::NoModifier, "5.00", 0},
        {"txtyztz", "5.00", 0, 4, Qt::Key_Minus, Qt::NoModifier, "-0.00", 1},
        {"txtljzjtz", "-5.00", 1, 0, Qt::Key_Minus, Qt::NoModifier, "-5.00", 1},
        {"txtyjjcztz", "5.00", 0, 4, Qt::Key_Plus, Qt::ShiftModifier, "0.00", 0},
        // whole numbers: a full box refuses the next digit wherever the caret stands, it never
        // overwrites one; a key typed over a selection replaces it
        {"txtninxian", "0", 0, 0, Qt::Key_7, Qt::NoModifier, "7", 1},
        {"txtninxian", "12345678", 2, 0, Qt::Key_9, Qt::NoModifier, "12345678", 2},
        {"txtninxian", "12345678", 0, 0, Qt::Key_9, Qt::NoModifier, "12345678", 0},
        {"txtninxian", "12345678", 8, 0, Qt::Key_9, Qt::NoModifier, "12345678", 8},
        {"txtninxian", "1234567", 7, 0, Qt::Key_8, Qt::NoModifier, "12345678", 8},
        {"txtninxian", "5", 0, 1, Qt::Key_Minus, Qt::NoModifier, "0", 0},
        {"txtninxian", "12", 2, 0, Qt::Key_Period, Qt::NoModifier, "12", 2},
        {"txtsynxtz", "5", 0, 1, Qt::Key_Minus, Qt::NoModifier, "-0", 1},
        {"txtsynxtz", "-0", 2, 0, Qt::Key_0, Qt::NoModifier, "0", 1},
        // dates
        {"txtrzrq", "2024-01-31", 4, 0, Qt::Key_5, Qt::NoModifier, "2024-12-31", 6},
        {"txtrzrq", "2023-02-28", 9, 0, Qt::Key_9, Qt::NoModifier, "2023-02-28", 10},
        {"txtrzrq", "2024-05-31", 3, 0, Qt::Key_Slash, Qt::NoModifier, "2024-05-31", 3},
        {"txtrzrq", "2024-05-31", 10, 0, Qt::Key_Backspace, Qt::NoModifier, "2024-05-30", 9},
    };
    for (const Case& c : cases) {
        auto* box = card->findChild<QLineEdit*>(QString::fromLatin1(c.box));
        // A misspelt box name has to end the test here, since type() dereferences the pointer.
        ASSERT_NE(box, nullptr) << c.box;
        type(box, QString::fromLatin1(c.before), c.caret, c.selLength, c.key, c.modifiers);
        EXPECT_EQ(box->text(), QString::fromLatin1(c.after)) << c.box << " " << c.before << " key " << c.key;
        EXPECT_EQ(box->cursorPosition(), c.caretAfter) << c.box << " " << c.before << " key " << c.key;
    }
}

// "." goes on into the decimals wherever the caret stands, so ".5" typed at the start of 1,500.00 is
// fifty cents, not a fifth integer digit.
TEST_F(CardKeysTest, APointTypedAnywhereGoesOnIntoTheDecimals)
{
    auto card = loadCard(1);
    // The carets cover the start, the place after the comma, the place just before the point and
    // the very end of 1,500.00.
    for (const int caret : {0, 2, 5, 8}) {
        SCOPED_TRACE(caret);
        type(card->txtbenweibi, QStringLiteral("1,500.00"), caret, 0, Qt::Key_Period);
        // Sent without type(), because the 5 must land where the point key left the caret: on the
        // first decimal, turning .00 into .50.
        QTest::keyClick(card->txtbenweibi, Qt::Key_5);
        EXPECT_EQ(card->txtbenweibi->text(), QStringLiteral("1,500.50"));
    }
}

// An accepted key must recalculate the card and withdraw its voucher state; a refused key must
// leave that state alone.
TEST_F(CardKeysTest, TypingIntoABoxRunsItsRulesAsAnEdit)
{
    auto card = loadCard(1);
    // Accumulated depreciation is in place before the key, so the net figure can be checked:
    // 9,100.00 less 200.00 is 8,900.00.
    card->txtljzj->setText(QStringLiteral("200.00"));
    // Both flags start out true, otherwise finding them false after the key would prove nothing.
    mdlGlobal::gblnVoucherDirty = true;
    card->pzorsure = true;
    type(card->txtbenweibi, QStringLiteral("100.00"), 0, 0, Qt::Key_9); // 9,100.00
    EXPECT_EQ(card->txtbenweibi->text(), QStringLiteral("9,100.00"));
    EXPECT_EQ(card->txtjizi->text(), QStringLiteral("8,900.00"));
    EXPECT_FALSE(mdlGlobal::gblnVoucherDirty);
    EXPECT_FALSE(card->pzorsure);

    // A refused key is no edit.
    mdlGlobal::gblnVoucherDirty = true;
    // The text put in equals the one already shown, so setText emits no textChanged and the flag
    // could be cleared by the Q key alone.
    type(card->txtbenweibi, QStringLiteral("9,100.00"), 0, 0, Qt::Key_Q);
    EXPECT_TRUE(mdlGlobal::gblnVoucherDirty);
}

// The boxes' key handling must let caret keys through to the line edit: Right goes from 2 to 3 and
// Home to 0, with the amount unchanged.
TEST_F(CardKeysTest, TheBoxesKeepTheKeysThatMoveTheCaret)
{
    auto card = loadCard(1);
    type(card->txtbenweibi, QStringLiteral("1,234.00"), 2, 0, Qt::Key_Right);
    EXPECT_EQ(card->txtbenweibi->text(), QStringLiteral("1,234.00"));
    EXPECT_EQ(card->txtbenweibi->cursorPosition(), 3);
    type(card->txtrzrq, QStringLiteral("2024-05-31"), 6, 0, Qt::Key_Home);
    EXPECT_EQ(card->txtrzrq->cursorPosition(), 0);
}

// Calls the up-down handlers directly. The life runs from 0 to 99999999, its adjustment from
// -99999999 to 99999999, and a step beyond either end leaves the text as it was.
TEST_F(CardKeysTest, LifeUpDownsStepWithinTheirLimits)
{
    auto card = loadCard(1);
    struct Case {
        const char* box;
        const char* before;
        bool up;
        const char* after;
    };
    // Stepping up from -1 has to show 0 without a sign, although typing can leave -0 in this box
    // for a moment.
    const Case cases[] = {
        {"txtninxian", "5", true, "6"},
        {"txtninxian", "99999999", true, "99999999"},
        {"txtninxian", "1", false, "0"},
        {"txtninxian", "0", false, "0"},
        {"txtsynxtz", "0", false, "-1"},
        {"txtsynxtz", "-99999998", false, "-99999999"},
        {"txtsynxtz", "-99999999", false, "-99999999"},
        {"txtsynxtz", "99999999", true, "99999999"},
        {"txtsynxtz", "-1", true, "0"},
    };
    for (const Case& c : cases) {
        // QByteArray compares the characters; == between two const char pointers would compare
        // addresses.
        const bool life = QByteArray(c.box) == "txtninxian";
        QLineEdit* box = life ? card->txtninxian : card->txtsynxtz;
        box->setText(QString::fromLatin1(c.before));
        // The caret starts at 0, so finding it at the end afterwards shows that the step moved it.
        box->setCursorPosition(0);
        if (life)
            c.up ? card->spbninxian_UpClick() : card->spbninxian_DownClick();
        else
            c.up ? card->spbnxtz_UpClick() : card->spbnxtz_DownClick();
        EXPECT_EQ(box->text(), QString::fromLatin1(c.after)) << c.box << " " << c.before;
        // Where the limit stops the step, the caret position is left unchecked.
        if (QString::fromLatin1(c.after) != QString::fromLatin1(c.before)) {
            EXPECT_EQ(box->cursorPosition(), box->text().size()) << c.box << " " << c.before;
        }
    }
}

TEST_F(CardKeysTest, TheArrowsOfAnUpDownStepItsBoxAndRunTheBoxRule)
{
    auto card = loadCard(3);
    card->txtninxian->setText(QStringLiteral("5"));
    card->txtsynxtz->setText(QStringLiteral("0"));
    // Goes through the arrow buttons, unlike the handler calls of the previous test, so it also
    // covers their connection to the card. Two clicks take the adjustment from 0 to 2, and the
    // life after the change becomes 5 + 2 = 7.
    card->spbnxtz->upArrow()->click();
    card->spbnxtz->upArrow()->click();
    EXPECT_EQ(card->txtsynxtz->text(), QStringLiteral("2"));
    EXPECT_EQ(card->txtsynxyx->text(), QStringLiteral("7")); // life after the change follows the adjustment
    // An other change keeps the asset's own life: its box is locked, and its arrows with it.
    card->spbninxian->downArrow()->click();
    EXPECT_EQ(card->txtninxian->text(), QStringLiteral("5"));

    // The same arrow on an addition does work, which shows that the lock comes from the kind of
    // card.
    auto addition = loadCard(1);
    addition->txtninxian->setText(QStringLiteral("5"));
    addition->spbninxian->downArrow()->click();
    EXPECT_EQ(addition->txtninxian->text(), QStringLiteral("4"));
}

// The caret picks the part to step, and the step stays inside that part: day and month wrap round
// without carrying into the next part. Afterwards the caret rests at 2, 6 or 9, inside the year,
// month or day, and the marker shows the same part.
TEST_F(CardKeysTest, TheDateUpDownStepsThePartUnderTheCaretAndMovesTheMarker)
{
    auto card = loadCard(1);
    struct Case {
        const char* before;
        int caret;
        bool up;
        const char* after;
        int caretAfter;
        DateMarkers::Part part;
    };
    // A day the new month lacks is cut to its last day: January 31 one month up is 2024-02-29, and
    // 2024-02-29 one year up is 2025-02-28. Day 31 up gives day 1 of the same May, and December up
    // gives January of the same 2024. Carets 7 and 10, just behind the digits, still count as
    // month and day.
    const Case cases[] = {
        {"2024-01-31", 6, true, "2024-02-29", 6, DateMarkers::Month},
        {"2024-03-31", 6, false, "2024-02-29", 6, DateMarkers::Month},
        {"2024-05-31", 9, true, "2024-05-01", 9, DateMarkers::Day},
        {"2024-05-01", 10, false, "2024-05-31", 9, DateMarkers::Day},
        {"2024-02-29", 0, true, "2025-02-28", 2, DateMarkers::Year},
        {"2024-12-15", 7, true, "2024-01-15", 6, DateMarkers::Month},
    };
    for (const Case& c : cases) {
        card->txtrzrq->setText(QString::fromLatin1(c.before));
        card->txtrzrq->setCursorPosition(c.caret);
        c.up ? card->spbrzrq_UpClick() : card->spbrzrq_DownClick();
        EXPECT_EQ(card->txtrzrq->text(), QString::fromLatin1(c.after)) << c.before;
        EXPECT_EQ(card->txtrzrq->cursorPosition(), c.caretAfter) << c.before;
        EXPECT_EQ(card->dateMarkers->part(), c.part) << c.before;
    }
}

// Years run from 1000 to 9999. A step beyond them brings a message and keeps the date, yet still
// moves the caret from 1 to its resting place 2.
TEST_F(CardKeysTest, TheDateUpDownStopsAtTheYearBounds)
{
    auto card = loadCard(1);
    const std::pair<const char*, bool> bounds[] = {{"9999-05-31", true}, {"1000-05-31", false}};
    for (const auto& [date, up] : bounds) {
        card->txtrzrq->setText(QString::fromLatin1(date));
        card->txtrzrq->setCursorPosition(1);
        // Registered before the step, because the message comes up while the handler is running.
        env.dialogs().expectMsgBox(up ? QStringLiteral("^无上年限！$") : QStringLiteral("^无下年限！$"), dialogs::vbOK);
        up ? card->spbrzrq_UpClick() : card->spbrzrq_DownClick();
        EXPECT_EQ(card->txtrzrq->text(), QString::fromLatin1(date));
        EXPECT_EQ(card->txtrzrq->cursorPosition(), 2);
        EXPECT_EQ(env.dialogs().recorded().last().title, QStringLiteral("提示："));
    }
}

TEST_F(CardKeysTest, ClickingTheDatePlacesTheMarkerOnItsPart)
{
    auto card = loadCard(1);
    card->txtrzrq->setText(QStringLiteral("2024-05-31"));
    // For the marker, carets 0 to 4 are the year, 5 to 7 the month and 8 to 10 the day, so the
    // place just behind a part still belongs to it. A digit typed at caret 4 goes to the month
    // instead.
    const std::pair<int, DateMarkers::Part> carets[] = {{0, DateMarkers::Year},  {4, DateMarkers::Year}, {5, DateMarkers::Month},
                                                        {7, DateMarkers::Month}, {8, DateMarkers::Day},  {10, DateMarkers::Day}};
    int lastLeft = -1;
    for (const auto& [caret, part] : carets) {
        card->txtrzrq->setCursorPosition(caret);
        card->PlaceDateMarkers();
        EXPECT_EQ(card->dateMarkers->part(), part) << caret;
        // The two pictures share one x, so they stand one above the other on the same part.
        EXPECT_EQ(card->dateMarkers->Picture1->x(), card->dateMarkers->Picture2->x()) << caret;
        // Not a strict comparison, since two neighbouring carets fall in the same part and give
        // the same x.
        EXPECT_GE(card->dateMarkers->Picture1->x(), lastLeft) << caret; // year, month, day from left to right
        lastLeft = card->dateMarkers->Picture1->x();
    }
}

TEST_F(CardKeysTest, TheTimerBlinksTheUpperMarkerAndConfirmingOrCancellingResetsIt)
{
    auto card = loadCard(1);
    EXPECT_EQ(card->Timer1->interval(), 200);
    QWidget* host = card->dateMarkers->Picture1->parentWidget();
    // Qt keeps sibling widgets in stacking order in children(), the topmost last, so raising or
    // lowering the marker shows in its place in this list.
    const auto inFront = [&] { return host->children().last() == card->dateMarkers->Picture1; };
    // The list can hold objects that are not widgets, so the lowest sibling is the first entry
    // that is a widget.
    const auto behind = [&] {
        for (QObject* o : host->children())
            if (o->isWidgetType())
                return o == card->dateMarkers->Picture1;
        return false;
    };
    // The tick is called by hand, so the result does not depend on 200 ms passing. Ticks
    // alternate: the first brings the marker to the front, the second sends it behind.
    card->Timer1_Timer();
    EXPECT_TRUE(inFront());
    EXPECT_TRUE(card->blinkstate);
    card->Timer1_Timer();
    EXPECT_TRUE(behind());
    EXPECT_FALSE(card->blinkstate);
    // A third tick turns blinkstate on again, so that the cancel has something to reset.
    card->Timer1_Timer();
    card->cmdcancel_Click();
    EXPECT_FALSE(card->blinkstate);
}

// Asks EnterTarget where Enter would go, without moving the focus or showing a card. The way
// depends on the kind: from txtrzrq an addition goes to cmbzhejiu, a reduction to cmbzjfs and an
// other change to chkbdxx.
TEST_F(CardKeysTest, EnterMovesToTheNextFieldOfTheCard)
{
    struct Case {
        int kind;
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {1, "txtDaiMa", "txtmingcheng"},
        {2, "txtDaiMa", "txtrzrq"},
        {1, "txtmingcheng", "txtxinghao"},
        {1, "cmbleibie", "txtSymj"},
        {1, "txtcfdd", "txtkmdm"},
        {1, "txtkmdm", "txtrzrq"}, // the item box is hidden
        {1, "txtrzrq", "cmbzhejiu"},
        {2, "txtrzrq", "cmbzjfs"},
        {3, "txtrzrq", "chkbdxx"},
        {1, "txtninxian", "cmbbibie"},
        {1, "cmbbibie", "txtbenweibi"}, // home currency: no foreign amount
        {1, "txthuilv", "txtbenweibi"},
        {1, "txtbenweibi", "txtljzj"},
        {1, "txtyjjcz", "cmbzjfs"},
        {1, "cmbzjfs", "cmdfssb"},
        {3, "chkbdxx", "cmdfssb"}, // the change panel is not shown
        {3, "cmbzjffbd", "txtsynxtz"},
        {3, "txtsynxtz", "txtyztz"},
        {3, "txtyztz", "txtyjjcztz"},
        {3, "txtyjjcztz", "txtljzjtz"},
        {3, "txtljzjtz", "cmbzjfs"},
        {3, "txtsynxyx", "cmbsybm"},
    };
    // One card per kind serves all rows, at index kind - 1. This relies on EnterTarget giving an
    // answer without changing the card.
    std::unique_ptr<FA_zcbd> cards[3];
    for (int kind = 1; kind <= 3; ++kind)
        cards[kind - 1] = loadCard(kind);
    for (const Case& c : cases) {
        FA_zcbd& card = *cards[c.kind - 1];
        // Widgets are found by object name, so the names in the table must match those the card
        // gives its children.
        QWidget* to = card.EnterTarget(card.findChild<QWidget*>(QString::fromLatin1(c.from)));
        ASSERT_NE(to, nullptr) << c.from;
        EXPECT_EQ(to->objectName(), QString::fromLatin1(c.to)) << "kind " << c.kind << " from " << c.from;
    }
}

TEST_F(CardKeysTest, EnterFollowsWhatTheCardShows)
{
    auto card = loadCard(3);
    card->txtkmdm->setText(QStringLiteral("5101")); // kept by department
    EXPECT_EQ(card->EnterTarget(card->txtkmdm), card->txthskm);
    card->chkbdxx->setChecked(true);
    // setChecked emits toggled but not clicked, so the click rule is run by hand. With the box
    // ticked, Enter goes into the change panel instead of on to cmdfssb.
    card->chkbdxx_Click();
    EXPECT_EQ(card->EnterTarget(card->chkbdxx), card->cmbzjffbd);
    // With the work-volume method (工作量法) chosen, one more box joins the way: txtsynxtz leads to
    // txtgzldwtz, and that one on to txtyztz. findText needs the exact list entry, as it returns
    // -1 otherwise and the choice would be cleared.
    card->cmbzjffbd->setCurrentIndex(card->cmbzjffbd->findText(QStringLiteral("工作量法")));
    EXPECT_EQ(card->EnterTarget(card->txtsynxtz), card->txtgzldwtz);
    EXPECT_EQ(card->EnterTarget(card->txtgzldwtz), card->txtyztz);

    auto addition = loadCard(1);
    addition->cmbzhejiu->setCurrentIndex(addition->cmbzhejiu->findText(QStringLiteral("工作量法")));
    EXPECT_EQ(addition->EnterTarget(addition->txtninxian), addition->txtgzldw);
    EXPECT_EQ(addition->EnterTarget(addition->txtgzldw), addition->cmbbibie);
    // A widget without a successor gives null, so callers must test the result before moving the
    // focus.
    EXPECT_EQ(addition->EnterTarget(addition->lstdaima), nullptr);
}

TEST_F(CardKeysTest, EnterOnTheShownCardMovesTheFocusAndPressesNoButton)
{
    auto card = loadCard(1);
    // The focus widget belongs to the active window, so the card must be shown and active before
    // any focus check.
    testsupport::showActive(card.get());
    card->txtmingcheng->setFocus();
    QApplication::processEvents();
    testsupport::pressKey(card->txtmingcheng, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), card->txtxinghao);
    // A field without a rule of its own: Enter does not reach a button (the picker or 确定).
    testsupport::pressKey(card->txtjizi, Qt::Key_Return);
    EXPECT_TRUE(card->isVisible());
    // A card still visible and no dialog recorded together show that Enter pressed neither the
    // cancel button nor one that asks something.
    EXPECT_TRUE(env.dialogs().recorded().isEmpty());
    card->cmdcancel_Click();
}

// A figure box reached by Enter takes what is typed over its figure, as one reached by Tab does.
TEST_F(CardKeysTest, TypingIntoABoxReachedByEnterReplacesItsFigure)
{
    auto card = loadCard(1);
    testsupport::showActive(card.get());
    struct Step {
        QWidget* from;
        QLineEdit* to;
        const char* typed;
        const char* shown;
    };
    // The typed figure is shown in the box's own format: 12.5 becomes 12.50 and 300 becomes
    // 300.00, while the whole number 8 stays 8. Had the old figure not been replaced, its digits
    // would mix with the new ones.
    const Step steps[] = {{card->cmbleibie, card->txtSymj, "12.5", "12.50"},
                          {card->txtbenweibi, card->txtljzj, "300", "300.00"},
                          {card->cmbzhejiu, card->txtninxian, "8", "8"}};
    for (const Step& step : steps) {
        step.from->setFocus();
        QApplication::processEvents();
        // The key goes to whatever holds the focus, as it does for a user, and so do the
        // characters typed next. The focus check in between must therefore stop the test on a
        // mismatch.
        testsupport::keyOnFocus(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), step.to) << step.typed;
        testsupport::typeOnFocus(QString::fromLatin1(step.typed));
        EXPECT_EQ(step.to->text(), QString::fromLatin1(step.shown));
    }
    card->cmdcancel_Click();
}

// Typing a code: an addition takes it as typed; a reduction or change takes its asset from the picker.
TEST_F(CardKeysTest, TheCodeBoxTakesTypingOnlyWhenThereIsNoPicker)
{
    for (const auto& [kind, typed] : {std::pair{1, true}, std::pair{2, false}, std::pair{3, false}}) {
        SCOPED_TRACE(kind);
        auto card = loadCard(kind);
        // isHidden tells whether the button itself was hidden. isVisible would be false for every
        // kind, because the card is not shown here.
        ASSERT_EQ(!card->cmdopen->isHidden(), !typed);
        card->txtDaiMa->clear();
        card->txtDaiMa->setFocus();
        // The event carries its text, since a line edit inserts the text of a key event and not
        // its key code.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(card->txtDaiMa, &press);
        EXPECT_EQ(card->txtDaiMa->text(), typed ? QStringLiteral("a") : QString());
        card->cmdcancel_Click();
    }
}

TEST_F(CardKeysTest, AnAccountKeptInOneForeignCurrencyIsRefused)
{
    // Adds the foreign currency whose name the accounts below are given as their bbhs value.
    testsupport::InsertRow(QStringLiteral("bibie"), {{"bbdm", "USD"}, {"biming", "美元"}, {"zsfs", "*"}});
    struct Case {
        const char* depreciationCurrency;
        const char* expenseCurrency;
        const char* adjustment; // of accumulated depreciation
        const char* message;    // empty when the test passes
    };
    // The values no and yes pass, while the name of a single currency is refused. The depreciation
    // account 1602 is refused even with an adjustment of 0.00. The expense account 660201 is
    // refused at 100.00 but passes at 0.00.
    const Case cases[] = {
        {"no", "no", "100.00", ""},
        {"yes", "yes", "100.00", ""},
        {"美元", "no", "0.00", "^累计折旧科目【1602】不能核算单一外币！$"},
        {"no", "美元", "100.00", "^累计折旧科目【660201】不能核算单一外币！$"},
        {"no", "美元", "0.00", ""}, // the expense account takes no depreciation line then
    };
    for (const Case& c : cases) {
        // Both accounts are rewritten for each row, so nothing carries over from the row before,
        // and this happens before loadCard, so the card meets the new values whenever it reads
        // them.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET bbhs = %1 WHERE facctid = '1602'").arg(mdlDAO::QuoteSql(QString::fromUtf8(c.depreciationCurrency))));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET bbhs = %1 WHERE facctid = '660201'").arg(mdlDAO::QuoteSql(QString::fromUtf8(c.expenseCurrency))));
        auto card = loadCard(3);
        card->txtkmdm->setText(QStringLiteral("660201"));
        card->txtljzjtz->setText(QString::fromLatin1(c.adjustment));
        const bool refused = *c.message != '\0';
        // A message is expected for refused rows alone; the others must pass CheckAccountNature
        // without one.
        if (refused)
            env.dialogs().expectMsgBox(QString::fromUtf8(c.message), dialogs::vbOK);
        EXPECT_EQ(card->CheckAccountNature(), !refused) << c.depreciationCurrency << " " << c.expenseCurrency;
        if (refused) {
            EXPECT_EQ(env.dialogs().recorded().last().title, QStringLiteral("Corvane财务软件"));
        }
        card->cmdcancel_Click();
    }
}

} // namespace

