// The amount box driven by keys: formatting, typing and deleting with the caret walking over separators
// and the point, the navigation events, Locked, text mode, and paste and drop through the typing rules.
#include "platform/ui/AmountBox.h"
#include "platform/ui/AmountKeys.h"
#include "platform/ui/KeyCodes.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using ui::AmountBox;

namespace {

// Keys as a string: '\b' Backspace, '\x7f' Delete, anything else typed as that character.
void typeIntoAmount(QWidget& target, const QString& keys)
{
    // Each character is one full press and release, sent in order, so a key acts on the caret and
    // text the key before it left. toLatin1 gives 0 for a character outside Latin-1, so key
    // strings have to stay within that set.
    for (const QChar ch : keys) {
        if (ch == u'\b')
            QTest::keyClick(&target, Qt::Key_Backspace);
        else if (ch == u'\x7f')
            QTest::keyClick(&target, Qt::Key_Delete);
        else
            QTest::keyClick(&target, ch.toLatin1());
    }
}

// The cases fill this by position: {6, 2, true} is intLen, preLen, commas, and sign keeps its
// default. Swapping the two lengths here would still compile and change the meaning of every row
// that names them.
struct AmountSetup {
    // Read from AmountSettings, so a row with {} runs on the default room and follows it if it
    // changes.
    int intLen = ui::AmountSettings{}.IntLen; // the box's own
    int preLen = 2;
    bool commas = false;
    bool sign = true;
};

// Called before a value is set, so that the value is formatted under the final settings and the
// caret positions of a case refer to that text.
void configureAmount(AmountBox& box, const AmountSetup& setup)
{
    box.setIntLen(setup.intLen);
    box.setPreLen(setup.preLen);
    box.setCommas(setup.commas);
    box.setSign(setup.sign);
}

// One row describes a start text, a selection, the keys and the outcome. Positions count
// characters of the shown text, commas and point included: in "1,234.00" caret 2 stands behind the
// comma.
struct TypingCase {
    // Becomes the suffix of the test's name, so gtest needs letters, digits or underscores only,
    // and no name twice in the list.
    const char* name;
    AmountSetup setup;
    // Given as a number and formatted first; selStart and selLength index the resulting text, so 0
    // stands for "0.00" and not for an empty box.
    double start;
    int selStart;
    int selLength;
    const char* keys;
    const char* text;
    // The caret after the last key, counted in the new text. Typing 4 at position 1 of "123.00"
    // with commas gives "1,423.00" and caret 3: behind the 4, with the new comma counted.
    int caret;
};

// Holds no state; each test builds its own widget. Both TEST_P bodies below hang on this fixture,
// so each row of the list runs once against the box and once against a plain line edit.
class AmountTyping : public ::testing::TestWithParam<TypingCase> {};

} // namespace

TEST_P(AmountTyping, GivesTheTextAndTheCaret)
{
    const TypingCase& c = GetParam();
    AmountBox box;
    configureAmount(box, c.setup);
    box.SetValue(c.start);
    // The caret is placed after SetValue because it indexes the formatted text, and the length
    // after the start because the selection runs from there.
    box.setselstart(c.selStart);
    box.setSelLength(c.selLength);
    typeIntoAmount(box, QString::fromLatin1(c.keys));
    EXPECT_EQ(box.Text(), QString::fromLatin1(c.text));
    EXPECT_EQ(box.selstart(), c.caret);
    // Typing over a selection has to leave a bare caret, or the next key would replace what was
    // just typed.
    EXPECT_EQ(box.SelLength(), 0);
}

// A plain line edit that a window keeps as its figure box types by the same rules: the same text and
// caret for every case of the box.
TEST_P(AmountTyping, APlainLineEditTypedByTheRulesGivesTheSame)
{
    const TypingCase& c = GetParam();
    // AmountText produces the same start text the box would show. The settings go in before
    // setValue, since they decide decimals, commas and sign of that text.
    ui::AmountText start;
    start.settings.IntLen = c.setup.intLen;
    start.settings.PreLen = c.setup.preLen;
    start.settings.Commas = c.setup.commas;
    start.settings.Sign = c.setup.sign;
    start.setValue(c.start);
    QLineEdit field;
    field.setText(start.text);
    // From here on the line edit's keys go through the amount rules; it gets the same settings the
    // start text was formatted with.
    ui::TypeAmounts(&field, start.settings);
    if (c.selLength > 0)
        field.setSelection(c.selStart, c.selLength);
    else
        field.setCursorPosition(c.selStart);
    // QLineEdit raises textEdited for user edits and not for setText, so text the rules put in
    // themselves must still be announced this way for listeners to notice it.
    QSignalSpy edits(&field, &QLineEdit::textEdited);
    typeIntoAmount(field, QString::fromLatin1(c.keys));
    EXPECT_EQ(field.text(), QString::fromLatin1(c.text));
    EXPECT_EQ(field.cursorPosition(), c.caret);
    EXPECT_FALSE(field.hasSelectedText());
    // Holds in both directions: changed text needs at least one signal, unchanged text must have
    // none. A row whose keys change the text and then bring the start text back would fail here,
    // so such a row does not fit this list.
    EXPECT_EQ(edits.isEmpty(), field.text() == start.text) << "an edit is told as the user's own";
}

// Integer digits are inserted or removed, decimals are overwritten or zeroed. Typing 9 over "3.4"
// in "123.45" removes the 3, zeroes the 4 and inserts the 9: "129.05". Backspace at 4 in "12.34"
// zeroes the 3 and ends at 2, already before the point. The room is capped at fifteen digits in
// all, which a double can hold: with 2 decimals 13 integer digits fit even if IntLen is 15, with 9
// decimals only 6.
INSTANTIATE_TEST_SUITE_P(
    Keys, AmountTyping,
    ::testing::Values(
        TypingCase{"DigitReplacesTheLoneZero", {}, 0, 0, 0, "5", "5.00", 1},
        TypingCase{"DigitAfterTheLoneZeroJumpsPastThePoint", {}, 0, 1, 0, "5", "5.00", 2},
        TypingCase{"DigitsBuildTheIntegerPart", {}, 0, 0, 0, "123", "123.00", 3},
        TypingCase{"DigitInsertedBetweenGroups", {6, 2, true}, 123, 1, 0, "4", "1,423.00", 3},
        TypingCase{"SixthDigitFillsASixDigitBox", {6, 2}, 12345, 5, 0, "6", "123456.00", 6},
        TypingCase{"SeventhIntegerDigitIsIgnored", {6, 2}, 123456, 3, 0, "7", "123456.00", 3},
        TypingCase{"FullBoxRefusesTheNextDigit", {6, 2}, 12345, 5, 0, "67", "123456.00", 6},
        TypingCase{"FullBoxTakesDecimalsAfterThePoint", {6, 2}, 0, 0, 0, "123456.78", "123456.78", 9},
        TypingCase{"UnsetBoxTakesThirteenDigits", {}, 0, 0, 0, "12345678901234", "1234567890123.00", 13},
        TypingCase{"IntLenBeyondWhatTheBoxHoldsExactly", {15, 2}, 0, 0, 0, "1234567890123456", "1234567890123.00", 13},
        TypingCase{"MoreDecimalsLeaveFewerIntegerDigits", {13, 9}, 0, 0, 0, "12345678", "123456.000000000", 6},
        TypingCase{"OneDigitBoxTakesOneDigit", {1, 2}, 0, 0, 0, "78", "7.00", 1},
        TypingCase{"TwoDigitBoxTakesTwoDigits", {2, 2}, 0, 0, 0, "534", "53.00", 2},
        TypingCase{"DecimalDigitOverwrites", {}, 12.34, 3, 0, "9", "12.94", 4},
        TypingCase{"DigitAtTheEndOfTheDecimalsIsIgnored", {}, 12.34, 5, 0, "9", "12.34", 5},
        TypingCase{"PointJumpsBehindThePoint", {}, 12.34, 0, 0, ".", "12.34", 3},
        TypingCase{"BackspaceAfterThePointOnlyMovesTheCaret", {}, 12.34, 3, 0, "\b", "12.34", 2},
        TypingCase{"BackspaceInTheDecimalsZeroesTheDigit", {}, 12.34, 4, 0, "\b", "12.04", 2},
        TypingCase{"BackspaceRemovesAnIntegerDigit", {}, 123.45, 2, 0, "\b", "13.45", 1},
        TypingCase{"BackspaceWalksOverAComma", {6, 2, true}, 1234, 2, 0, "\b", "1,234.00", 1},
        TypingCase{"BackspaceRegroups", {6, 2, true}, 1234, 3, 0, "\b", "134.00", 1},
        TypingCase{"BackspaceAtTheStartDoesNothing", {}, 12.34, 0, 0, "\b", "12.34", 0},
        TypingCase{"DeleteOnADecimalZeroesItAndMovesOver", {}, 12.34, 3, 0, "\x7f", "12.04", 4},
        TypingCase{"DeleteBeforeThePointWalksOverIt", {}, 12.34, 2, 0, "\x7f", "12.34", 3},
        TypingCase{"DeleteOfTheOnlyIntegerDigitGoesPastZeroPoint", {}, 5.5, 0, 0, "\x7f", "0.50", 2},
        TypingCase{"DeleteWithoutDecimalsKeepsTheCaret", {6, 0}, 123, 1, 0, "\x7f", "13", 1},
        TypingCase{"DeleteOfTheWholeTextZeroesIt", {}, 12.34, 0, 5, "\x7f", "0.00", 4},
        TypingCase{"TypingOverTheWholeGroupedText", {6, 2, true}, 1234.56, 0, 8, "7", "7.00", 1},
        TypingCase{"TypingOverTheDecimals", {}, 12.34, 3, 2, "5", "12.50", 4},
        TypingCase{"TypingOverTheEndOfTheIntegerPart", {}, 123.45, 1, 2, "07", "107.45", 3},
        TypingCase{"TypingOverDigitsAcrossThePoint", {}, 123.45, 2, 3, "9", "129.05", 3},
        TypingCase{"TypingOverThePointAndADecimal", {}, 123.45, 3, 2, "9", "123.95", 5},
        TypingCase{"MinusAtTheStart", {}, 5, 0, 0, "-", "-5.00", 1},
        TypingCase{"MinusOnlyOnce", {}, 5, 0, 0, "--", "-5.00", 1},
        TypingCase{"MinusOnlyAtTheStart", {}, 5, 1, 0, "-", "5.00", 1},
        TypingCase{"MinusRefusedWithoutSign", {6, 2, false, false}, 5, 0, 0, "-", "5.00", 0},
        TypingCase{"DigitAfterTheMinusReplacesTheZero", {}, 0, 0, 0, "-5", "-5.00", 2},
        TypingCase{"BackspaceRemovesTheMinus", {}, -5, 1, 0, "\b", "5.00", 0},
        TypingCase{"LettersAndBlanksAreIgnored", {}, 12.34, 1, 0, "a ,", "12.34", 1},
        TypingCase{"IntegersOnly", {6, 0}, 0, 0, 0, "12.3", "123", 3}),
    [](const ::testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.name); });

// A rate box keeps its text as typed (TypeAmounts with KeptAsTyped): no decimals padded, no grouping,
// the same room rules: a digit the integer part, the decimals or the width have no room for is refused.
struct KeptCase {
    // Used as the test's name suffix, under the same gtest limits as in TypingCase.
    const char* name;
    ui::AmountSettings settings;
    // A text and not a number, because here "1.5" and "1.50" are different contents and an empty
    // field is a valid start.
    const char* start;
    int selStart;
    int selLength;
    const char* keys; // typed, or with pasted set put on the clipboard and pasted
    const char* text;
    int caret;
    // Last and defaulted, so that rows that type can leave it out and only the paste rows name it.
    bool pasted = false;
};

// The rows differ in settings as well as in keys, so the fixture carries nothing and each test
// sets up its own field.
class KeptTyping : public ::testing::TestWithParam<KeptCase> {};

TEST_P(KeptTyping, KeepsTheTextAsTypedWithinItsRoom)
{
    const KeptCase& c = GetParam();
    QLineEdit field;
    field.setText(QString::fromLatin1(c.start));
    ui::TypeAmounts(&field, c.settings);
    // The caret or selection is set last, after the text and the rules are in place, so nothing in
    // the setup can move it before the first key.
    if (c.selLength > 0)
        field.setSelection(c.selStart, c.selLength);
    else
        field.setCursorPosition(c.selStart);
    if (c.pasted) {
        // The clipboard is shared by the whole application, so it is filled right before the paste
        // and never relied on from an earlier test.
        QApplication::clipboard()->setText(QString::fromLatin1(c.keys));
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    } else {
        typeIntoAmount(field, QString::fromLatin1(c.keys));
    }
    EXPECT_EQ(field.text(), QString::fromLatin1(c.text));
    EXPECT_EQ(field.cursorPosition(), c.caret);
}

namespace {
// Room for 3 integer digits and 4 decimals, without minus or percent: "12345" stops at "123", and
// a fifth decimal behind "6.8234" is refused.
constexpr ui::AmountSettings kRate{.IntLen = 3, .PreLen = 4, .Sign = false, .KeptAsTyped = true};
// The same room as kRate, but one percent sign may close the figure; after it no further digit is
// taken, while digits before it still are.
constexpr ui::AmountSettings kPercentRate{.IntLen = 3, .PreLen = 4, .Sign = false, .KeptAsTyped = true, .Percent = true};
// Width limits the whole text, point included, and can bite before the decimals do: "1234.56789"
// stops at "1234.56", seven characters, although PreLen would allow five decimals.
constexpr ui::AmountSettings kColumnRate{.IntLen = 7, .PreLen = 5, .Sign = false, .KeptAsTyped = true, .Width = 7};
// Sign is left at its default, which takes a minus; the other settings here turn it off.
constexpr ui::AmountSettings kSignedShare{.IntLen = 3, .PreLen = 6, .KeptAsTyped = true};
} // namespace

// A lone 0 is replaced by the digit typed, and a point before any digit becomes "0.". A new point
// may not leave more digits behind it than there are decimals: at the start of "123" with PreLen 2
// it would leave three, so it is refused. Typing drops only the key that does not fit, while a
// paste is taken or refused whole: "1.23456" with four decimals leaves the selected "6" as it was.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeptTyping,
    ::testing::Values(
        KeptCase{"DigitsAndPointAsTyped", kRate, "", 0, 0, "6.8234", "6.8234", 6},
        KeptCase{"NoPaddingNoGrouping", kColumnRate, "", 0, 0, "1500", "1500", 4},
        KeptCase{"TypingOverTheWholeTextReplacesIt", kRate, "17.0000", 0, 7, "6.5", "6.5", 3},
        KeptCase{"ADecimalBeyondTheRoomIsRefused", kRate, "6.8234", 6, 0, "5", "6.8234", 6},
        KeptCase{"AFullIntegerPartRefusesTheDigitWhereverTheCaret", kRate, "123.5", 1, 0, "9", "123.5", 1},
        KeptCase{"AFullIntegerPartSendsNoDigitPastThePoint", kRate, "", 0, 0, "12345", "123", 3},
        KeptCase{"APointBeforeAnyDigitReadsZeroPoint", kRate, "", 0, 0, ".5", "0.5", 3},
        KeptCase{"APointJumpsPastTheOneThereIs", kRate, "1.5", 0, 0, ".7", "1.75", 3},
        KeptCase{"APointWithMoreDigitsAfterItThanDecimalsIsRefused", {.IntLen = 3, .PreLen = 2, .KeptAsTyped = true}, "123", 0, 0, ".", "123", 0},
        KeptCase{"TheLoneZeroIsReplaced", kRate, "0", 1, 0, "5", "5", 1},
        KeptCase{"NoLeadingZero", kRate, "12", 0, 0, "0", "12", 0},
        KeptCase{"TheWidthHoldsTheText", kColumnRate, "", 0, 0, "1234.56789", "1234.56", 7},
        KeptCase{"APercentClosesTheFigureOnce", kPercentRate, "", 0, 0, "17.5%%", "17.5%", 5},
        KeptCase{"NoDigitAfterThePercent", kPercentRate, "17%", 3, 0, "5", "17%", 3},
        KeptCase{"ADigitBeforeThePercent", kPercentRate, "17%", 2, 0, ".5", "17.5%", 4},
        KeptCase{"NoPercentWhereTheWindowTakesNone", kRate, "17", 2, 0, "%", "17", 2},
        KeptCase{"BackspaceRemovesOneCharacter", kRate, "6.82", 4, 0, "\b", "6.8", 3},
        KeptCase{"DeleteOfTheWholeTextEmptiesIt", kRate, "6.82", 0, 4, "\x7f", "", 0},
        KeptCase{"MinusWhereTheWindowTakesOne", kSignedShare, "", 0, 0, "-5", "-5", 2},
        KeptCase{"NoMinusWhereItTakesNone", kRate, "", 0, 0, "-5", "5", 1},
        KeptCase{"APasteIsReadAsAFigure", kColumnRate, "0", 0, 1, "1,234.5", "1234.5", 6, true},
        KeptCase{"APasteKeepsItsDecimals", kRate, "", 0, 0, "1.50", "1.50", 4, true},
        KeptCase{"APasteMayCloseWithThePercent", kPercentRate, "", 0, 0, "17.5%", "17.5%", 5, true},
        KeptCase{"APasteWithMoreDecimalsThanTheRoomIsRefused", kRate, "6", 0, 1, "1.23456", "6", 1, true},
        KeptCase{"APastePastTheWidthIsRefused", kColumnRate, "", 0, 0, "1234.5678", "", 0, true}),
    [](const ::testing::TestParamInfo<KeptCase>& info) { return std::string(info.param.name); });

TEST(AmountBox, StartsAtZero)
{
    AmountBox box;
    EXPECT_EQ(box.Text(), "0.00");
    EXPECT_EQ(box.GetValue(), 0);
    // The default 13 integer digits and 2 decimals add up to fifteen; the rows with {} in the
    // typing list count on these figures.
    EXPECT_EQ(box.IntLen(), 13);
    EXPECT_EQ(box.PreLen(), 2);
    EXPECT_FALSE(box.Commas());
    EXPECT_TRUE(box.Sign());
    EXPECT_FALSE(box.Alpha());
}

TEST(AmountBox, FormatsValuesAndReadsThemBack)
{
    struct Case {
        AmountSetup setup;
        double value;
        const char* text;
    };
    // The star marks a value with more integer digits than IntLen. 2.675 is stored slightly below
    // its decimal value, so rounding the raw binary number would give 2.67; 2.68 is expected. 12.5
    // goes up to 13 and not to the even 12, and -0.001 rounds to zero and loses its minus.
    const Case cases[] = {
        {{6, 2, true}, 1234.5, "1,234.50"},
        {{6, 2, true}, 1000000, "1,000,000.00*"},
        {{6, 2, false}, -1234.5, "-1234.50"},
        {{6, 2, false}, 2.675, "2.68"},
        {{6, 2, false}, -0.001, "0.00"},
        {{6, 0, false}, 12.5, "13"},
        {{6, 3, false}, 0.1, "0.100"},
        {{12, 2, true}, 123456789012.34, "123,456,789,012.34"},
    };
    for (const Case& c : cases) {
        AmountBox box;
        configureAmount(box, c.setup);
        box.SetValue(c.value);
        EXPECT_EQ(box.Text(), QString::fromLatin1(c.text)) << c.value;
        EXPECT_DOUBLE_EQ(box.GetValue(), QString::fromLatin1(c.text).remove(',').remove('*').toDouble()) << c.text;
    }
}

// The star belongs to the display only: the value survives in full, and widening the box by one
// digit shows it again without a star and without setting it anew.
TEST(AmountBox, OversizedValueKeepsItsValue)
{
    AmountBox box;
    box.setIntLen(6);
    box.setCommas(true);
    box.SetValue(1000000);
    EXPECT_EQ(box.Text(), "1,000,000.00*");
    EXPECT_EQ(box.GetValue(), 1000000);
    box.setIntLen(7);
    EXPECT_EQ(box.Text(), "1,000,000.00");
}

TEST(AmountBox, TextIsReadAsANumber)
{
    struct Case {
        bool commas;
        const char* given;
        const char* shown;
    };
    // Characters that cannot belong to a number are dropped, so "abc12x.5" reads 12.5 and a
    // starred text can be given back. What is left must still be one number: the two points of
    // "1.2.3" make it zero, as an empty text does.
    const Case cases[] = {
        {false, "abc12x.5", "12.50"}, {false, "1,234.5", "1234.50"}, {true, "1,234.5", "1,234.50"},
        {false, "-7", "-7.00"},       {false, "", "0.00"},           {false, "12.3*", "12.30"},
        {false, "1.2.3", "0.00"},     {true, "-.5", "-0.50"},
    };
    for (const Case& c : cases) {
        AmountBox box;
        box.setCommas(c.commas);
        box.setText(QString::fromLatin1(c.given));
        EXPECT_EQ(box.Text(), QString::fromLatin1(c.shown)) << c.given;
    }
}

// The steps build on each other: every setter reformats at once under all settings made so far.
// Without decimals 1234.57 shows as 1,235, with IntLen 3 the four digits earn the star, and
// without Sign the minus goes.
TEST(AmountBox, SettingsReformatTheValue)
{
    AmountBox box;
    box.SetValue(-1234.567);
    EXPECT_EQ(box.Text(), "-1234.57");
    box.setCommas(true);
    EXPECT_EQ(box.Text(), "-1,234.57");
    box.setPreLen(0);
    EXPECT_EQ(box.Text(), "-1,235");
    box.setIntLen(3);
    EXPECT_EQ(box.Text(), "-1,235*");
    box.setSign(false);
    EXPECT_EQ(box.Text(), "1,235*");
}

TEST(AmountBox, RaisesTextChangedForTypingAndCode)
{
    AmountBox box;
    // Attached after construction, so only the changes below are counted: one for the key, one for
    // SetValue, none for a letter the box refuses.
    QSignalSpy changed(&box, &AmountBox::TextChanged);
    typeIntoAmount(box, "5");
    EXPECT_EQ(changed.count(), 1);
    box.SetValue(7);
    EXPECT_EQ(changed.count(), 2);
    typeIntoAmount(box, "a");
    EXPECT_EQ(changed.count(), 2);
}

TEST(AmountBox, NavigationKeysRaiseKeyDownThenTheirEvent)
{
    AmountBox box;
    QStringList seen;
    // Both arguments arrive by reference, so a handler could change them; this one only records.
    // One shared list for all events makes their order testable, KeyDown before the event of its
    // own key.
    QObject::connect(&box, &AmountBox::KeyDown, [&](int& code, int& shift) {
        seen << QStringLiteral("KeyDown %1/%2").arg(code).arg(shift);
    });
    QObject::connect(&box, &AmountBox::UpPressed, [&] { seen << "Up"; });
    QObject::connect(&box, &AmountBox::DownPressed, [&] { seen << "Down"; });
    QObject::connect(&box, &AmountBox::PgUpPressed, [&] { seen << "PgUp"; });
    QObject::connect(&box, &AmountBox::PgDnPressed, [&] { seen << "PgDn"; });
    QObject::connect(&box, &AmountBox::ReturnPressed, [&] { seen << "Return"; });
    QObject::connect(&box, &AmountBox::LeftPressed, [&] { seen << "Left"; });
    QObject::connect(&box, &AmountBox::RightPressed, [&] { seen << "Right"; });

    QTest::keyClick(&box, Qt::Key_Up);
    // A held Shift arrives as 1 in the second argument, and the event for the key is raised all
    // the same.
    QTest::keyClick(&box, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&box, Qt::Key_PageUp);
    QTest::keyClick(&box, Qt::Key_PageDown);
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_5); // digits raise no KeyDown
    EXPECT_EQ(seen, QStringList({"KeyDown 38/0", "Up", "KeyDown 40/1", "Down", "KeyDown 33/0", "PgUp",
                                 "KeyDown 34/0", "PgDn", "KeyDown 13/0", "Return"}));

    // Left and Right leave the box only from its ends; inside they move the caret.
    seen.clear();
    box.setselstart(1);
    QTest::keyClick(&box, Qt::Key_Left);
    EXPECT_EQ(box.selstart(), 0);
    QTest::keyClick(&box, Qt::Key_Left);
    // The text is "5.00" by now, four characters long. The first Right moves from 3 to 4 and
    // raises KeyDown only; the second finds the caret at the end and raises RightPressed too.
    box.setselstart(3);
    QTest::keyClick(&box, Qt::Key_Right);
    QTest::keyClick(&box, Qt::Key_Right);
    EXPECT_EQ(seen, QStringList({"KeyDown 37/0", "KeyDown 37/0", "Left", "KeyDown 39/0", "KeyDown 39/0", "Right"}));
}

TEST(AmountBox, SelectionKeepsLeftAndRightInside)
{
    AmountBox box;
    QSignalSpy left(&box, &AmountBox::LeftPressed);
    // The caret's start is at 0, where Left would normally leave the box, but with "0." selected
    // the key has to deal with the selection first.
    box.setselstart(0);
    box.setSelLength(2);
    QTest::keyClick(&box, Qt::Key_Left);
    EXPECT_EQ(left.count(), 0);
}

TEST(AmountBox, KeyUpForEveryKey)
{
    for (const bool alpha : {false, true}) {
        AmountBox box;
        box.setAlpha(alpha);
        QList<int> codes;
        QObject::connect(&box, &AmountBox::KeyUp, [&](int& code, int&) { codes << code; });
        QTest::keyClick(&box, Qt::Key_5);
        QTest::keyClick(&box, Qt::Key_Return);
        // Sent to the inner field, while the two keys before go to the box: both routes must end
        // in one KeyUp. The letter counts in amount mode too, where it is refused as text.
        QTest::keyClick(box.field(), Qt::Key_A);
        EXPECT_EQ(codes, QList<int>({ui::vbKey0 + 5, ui::vbKeyReturn, ui::vbKeyA})) << alpha;
    }
}

TEST(AmountBox, LockedBoxChangesByNothingButKeepsItsEvents)
{
    for (const auto variant : {AmountBox::pvq1, AmountBox::PVQ, AmountBox::Kongjian}) {
        AmountBox box(nullptr, variant);
        box.SetValue(12.34);
        box.setLocked(true);
        // The spies start after the value and the lock are set, so the zero expected of
        // TextChanged covers the user's attempts alone.
        QSignalSpy changed(&box, &AmountBox::TextChanged);
        QSignalSpy returned(&box, &AmountBox::ReturnPressed);
        QSignalSpy down(&box, &AmountBox::DownPressed);
        box.setselstart(1);
        typeIntoAmount(box, "5-\b\x7f");
        box.setselstart(0);
        typeIntoAmount(box, "-9");
        // Five characters are the whole "12.34"; typing over a full selection and pasting over it
        // are separate ways in, and both have to respect the lock.
        box.setSelLength(5);
        typeIntoAmount(box, "7");
        QApplication::clipboard()->setText("99");
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(&box, Qt::Key_Return);
        QTest::keyClick(&box, Qt::Key_Down);
        EXPECT_EQ(box.Text(), "12.34") << variant;
        EXPECT_EQ(changed.count(), 0) << variant;
        EXPECT_EQ(returned.count(), 1) << variant;
        EXPECT_EQ(down.count(), 1) << variant;
        // The point still sends the caret into the decimals.
        box.setselstart(0);
        typeIntoAmount(box, ".");
        // Position 3 is right behind the point of "12.34": the lock stops edits, not movement of
        // the caret.
        EXPECT_EQ(box.selstart(), 3) << variant;
    }
}

TEST(AmountBox, TextModeIsAPlainField)
{
    AmountBox box(nullptr, AmountBox::Kongjian);
    box.setAlpha(true);
    box.setText("abc");
    EXPECT_EQ(box.Text(), "abc");
    QList<int> codes;
    QObject::connect(&box, &AmountBox::KeyDown, [&](int& code, int&) { codes << code; });
    QSignalSpy returned(&box, &AmountBox::ReturnPressed);
    QSignalSpy up(&box, &AmountBox::UpPressed);
    box.setselstart(3);
    // Seven characters, then Return and Up, make the nine KeyDown events expected below: in text
    // mode digits and points raise it as well, and Return and Up raise nothing beyond it.
    QTest::keyClicks(&box, "x 1.2.3");
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_EQ(box.Text(), "abcx 1.2.3");
    EXPECT_EQ(codes.size(), 9);
    EXPECT_EQ(returned.count(), 0);
    EXPECT_EQ(up.count(), 0);
    EXPECT_EQ(box.GetValue(), 0); // two points: no number
    // Leaving text mode makes it an amount again.
    box.setText("x12.5y");
    // The text is read again by the rules of setText, so the letters around 12.5 fall away and two
    // decimals are padded.
    box.setAlpha(false);
    EXPECT_EQ(box.Text(), "12.50");
}

TEST(AmountBox, KeyDownHandlerCanDropATextModeKey)
{
    AmountBox box;
    box.setAlpha(true);
    box.setText("");
    // Setting the code to 0 swallows the key before it becomes text. The code names the key and
    // not the character, so the lower-case x typed below matches the code counted from A to X.
    QObject::connect(&box, &AmountBox::KeyDown, [](int& code, int&) {
        if (code == ui::vbKeyA + ('X' - 'A'))
            code = 0;
    });
    QTest::keyClicks(&box, "axb");
    EXPECT_EQ(box.Text(), "ab");
}

TEST(AmountBox, MaxLengthHoldsInTextModeOnly)
{
    AmountBox box(nullptr, AmountBox::Kongjian);
    // In amount mode the limit is not kept and reads back as 0; the room there comes from IntLen
    // and PreLen.
    box.setMaxLength(4);
    EXPECT_EQ(box.MaxLength(), 0);
    box.setAlpha(true);
    box.setText("");
    box.setMaxLength(4);
    QTest::keyClicks(&box, "abcdef");
    EXPECT_EQ(box.Text(), "abcd");
    // Setting IntLen clears the limit even while the box is in text mode, so a limit has to be set
    // after it.
    box.setIntLen(8);
    EXPECT_EQ(box.MaxLength(), 0);
    box.setMaxLength(3);
    box.setAlpha(false);
    EXPECT_EQ(box.MaxLength(), 0);
    // Nine characters, well over the limit of 3 set before: leaving text mode must have removed
    // it, or the amount would be cut.
    box.SetValue(123456.78);
    EXPECT_EQ(box.Text(), "123456.78");
}

TEST(AmountBox, PasteGoesThroughTheTypingRules)
{
    struct Case {
        double start;
        int selStart;
        int selLength;
        const char* clipboard;
        const char* text;
    };
    // The clipboard text acts like keys at the caret: "56" behind the point of "12.34" overwrites
    // both decimals. Unlike typing, one digit too many refuses everything: fourteen digits leave
    // "0.00", where typed ones would keep the first thirteen. "1234567" fits the default room and
    // goes in.
    const Case cases[] = {
        {0, 0, 0, "1,234.56", "1234.56"},
        {0, 0, 0, " -12.5 ", "-12.50"},
        {0, 0, 0, "007", "7.00"},
        {0, 0, 0, "12.00", "12.00"},
        {12.34, 0, 5, "9", "9.00"},
        {12.34, 3, 2, "5", "12.50"},
        {12.34, 3, 0, "56", "12.56"},
        // Refused as a whole: the text stays.
        {12.34, 0, 0, "abc", "12.34"},
        {12.34, 0, 0, "12a", "12.34"},
        {0, 0, 0, "1234567", "1234567.00"},
        {0, 0, 0, "12345678901234", "0.00"},
        {0, 0, 0, "1.234", "0.00"},
        {12.34, 1, 0, "-5", "12.34"},
        {12.34, 3, 0, "567", "12.34"},
        {0, 0, 0, "", "0.00"},
    };
    for (const Case& c : cases) {
        AmountBox box;
        box.SetValue(c.start);
        box.setselstart(c.selStart);
        box.setSelLength(c.selLength);
        QApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box.Text(), QString::fromLatin1(c.text)) << c.clipboard;
    }
}

TEST(AmountBox, CopyAndCommandKeysLeaveASelectedAmount)
{
    AmountBox box;
    box.SetValue(12.34);
    box.setselstart(0);
    box.setSelLength(5);
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "12.34");
    // Return and Escape do not count as typing over the selection, so the selected amount stays.
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_EQ(box.Text(), "12.34");
    QTest::keyClick(&box, Qt::Key_X, Qt::ControlModifier);
    // Cutting everything leaves zero and not an empty box, the same as Delete over the whole text.
    EXPECT_EQ(box.Text(), "0.00");
    EXPECT_EQ(QApplication::clipboard()->text(), "12.34");
}

TEST(AmountBox, DropIsAPasteAtTheDropPoint)
{
    AmountBox box;
    box.resize(120, 24);
    // Drag events keep only a pointer to their data, so it is declared before them and lives to
    // the end of the test.
    QMimeData data;
    data.setText("45.6");
    // The events are sent by hand to the inner field. In a real drag Qt delivers the drop only
    // where the enter was accepted, hence the check of isAccepted first.
    QDragEnterEvent enter(QPoint(1, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box.field(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    // One pixel from the left edge the drop falls before the first digit of "0.00", so 45.6
    // replaces the lone zero and fills the decimals.
    QDropEvent drop(QPointF(1, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box.field(), &drop);
    EXPECT_EQ(box.Text(), "45.60");

    data.setText("x");
    QDropEvent refused(QPointF(1, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box.field(), &refused);
    EXPECT_EQ(box.Text(), "45.60");
}

TEST(AmountBox, SelTextOfPvq1)
{
    AmountBox box(nullptr, AmountBox::pvq1);
    box.SetValue(12.34);
    box.setselstart(3);
    box.setSelLength(2);
    EXPECT_EQ(box.SelText(), "34");
    // Replacing the two selected decimals with one digit writes it in the first place and zeroes
    // the other, as typing over them does.
    box.setSelText("7");
    EXPECT_EQ(box.Text(), "12.70");
}

TEST(AmountBox, DoubleClickIsRaised)
{
    AmountBox box;
    QSignalSpy clicked(&box, &AmountBox::DblClick);
    QTest::mouseDClick(box.field(), Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
}

// However a bookkeeper enters a box holding a figure (a click at its left edge, its middle or its right
// end, a double click, Tab or Shift+Tab), what he types next is the figure the box holds.
TEST(AmountBox, EnteringSelectsTheFigureSoTypingReplacesIt)
{
    enum class Way { LeftEdge, Middle, RightEnd, DoubleClick, Tab, ShiftTab };
    struct Case {
        const char* keys;
        const char* text;
    };
    // The second figure brings its own decimals, the third starts with a minus, which is taken
    // only at the start of the figure, and the last fills all 13 integer digits, so any digit left
    // over from the old amount would show.
    const std::vector<Case> typed = {{"1500", "1,500.00"}, {"1234567.89", "1,234,567.89"}, {"-25", "-25.00"},
                                     {"1234567890123", "1,234,567,890,123.00"}};
    for (const Way way : {Way::LeftEdge, Way::Middle, Way::RightEnd, Way::DoubleClick, Way::Tab, Way::ShiftTab}) {
        for (const Case& c : typed) {
            SCOPED_TRACE(std::to_string(int(way)) + " " + c.keys);
            // The window owns the three boxes as their parent and goes at the end of each pass, so
            // no focus or selection carries over to the next way in.
            QWidget window;
            auto* before = new AmountBox(&window);
            auto* box = new AmountBox(&window);
            auto* after = new AmountBox(&window);
            for (AmountBox* b : {before, box, after})
                b->setCommas(true);
            box->move(0, 40);
            after->move(0, 80);
            box->resize(200, 24);
            // If entering did not select this whole amount, its digits would mix with the typed
            // ones and the text would differ.
            box->SetValue(98765.43);
            window.show();
            // Without an active window no widget gets the keyboard focus, and the ways in by Tab
            // and by click would not take effect.
            QApplication::setActiveWindow(&window);
            QLineEdit* field = box->field();
            const int y = field->height() / 2;
            switch (way) {
            case Way::LeftEdge: QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(2, y)); break;
            case Way::Middle: QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() / 2, y)); break;
            case Way::RightEnd: QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 3, y)); break;
            case Way::DoubleClick:
                QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() / 2, y));
                // The click before has already entered the box; the double click then lands on a
                // focused field and must still leave the whole figure selected, not just a part of
                // it.
                QTest::mouseDClick(field, Qt::LeftButton, {}, QPoint(field->width() / 2, y));
                break;
            case Way::Tab:
                before->setFocus();
                // Tab follows the order in which the boxes were created, so it leads from before
                // to box, and Shift+Tab leads there from after.
                QTest::keyClick(before->field(), Qt::Key_Tab);
                break;
            case Way::ShiftTab:
                after->setFocus();
                QTest::keyClick(after->field(), Qt::Key_Backtab, Qt::ShiftModifier);
                break;
            }
            // QTest hands keys straight to the widget, focused or not, so the typing below would
            // not show that the way in had failed.
            ASSERT_TRUE(field->hasFocus());
            typeIntoAmount(*field, QString::fromLatin1(c.keys));
            EXPECT_EQ(box->Text(), QString::fromLatin1(c.text));
        }
    }
}

// Inside a box being edited a click places the caret, and a window that moves the focus itself keeps the
// caret it set.
TEST(AmountBox, ClickInsideAnEditedFigureAndAWindowsFocusKeepTheCaret)
{
    QWidget window;
    auto* other = new AmountBox(&window);
    auto* box = new AmountBox(&window);
    box->move(0, 40);
    box->resize(200, 24);
    window.show();
    QApplication::setActiveWindow(&window);
    QLineEdit* field = box->field();
    // This first click enters the box and selects "0.00", so 15 replaces it; the click further
    // down meets a box already being edited and places the caret instead.
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(2, field->height() / 2));
    typeIntoAmount(*field, QStringLiteral("15"));
    ASSERT_EQ(box->Text(), "15.00");
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(1, field->height() / 2));
    EXPECT_EQ(box->SelLength(), 0);
    EXPECT_EQ(box->selstart(), 0);

    // The focus has to leave first, so that the setFocus below is a real entry into the box and
    // not a call without effect.
    other->setFocus();
    box->SetValue(12.34);
    box->setselstart(2);
    // setFocus without a reason reports OtherFocusReason, which tells this entry from a click or
    // Tab. The caret set beforehand at 2 must survive it, with nothing selected.
    box->setFocus(); // the window's own move
    EXPECT_EQ(box->SelLength(), 0);
    EXPECT_EQ(box->selstart(), 2);
}
