// The date box driven by keys, clicks and its spinner: parts typed from the right, month and day kept
// valid, Delete and Backspace, moving between parts, leaving a half-filled date, the Enable flags.
#include "platform/ui/KV_Time.h"
#include "platform/ui/KeyCodes.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using ui::KV_Time;

namespace {

// Drives a date box with Qt key, mouse and focus events and compares the text it shows. That text
// has fixed columns, the year at 0 to 3, the month at 5 and 6, the day at 8 and 9, with blanks for
// missing digits, so the tests tell the current part by where the selection starts. Keys are sent
// to the box itself, clicks and focus events to the line edit inside it or to the spinner's
// buttons. The usual order is to set a date, select a part with the helpers, act on it and read
// Text().
QLineEdit* dateField(KV_Time& box) { return static_cast<QLineEdit*>(box.field()); }

QString selectedPart(KV_Time& box) { return dateField(box)->selectedText(); }

// Selects a part by the arrow keys: 1 year, 2 month, 3 day.
void selectDatePart(KV_Time& box, int part)
{
    // Placing the caret only prepares the arrow key, which does the selecting. Column 4 still
    // belongs to the year, so Right goes on to the month; column 8 is already in the day, the last
    // part, where Right stays. Left from column 0 likewise stays in the year.
    dateField(box)->setCursorPosition(part == 1 ? 0 : part == 2 ? 4 : 8);
    QTest::keyClick(&box, part == 1 ? Qt::Key_Left : Qt::Key_Right);
}

// Sends one key click for each character up to the terminating zero, so a part sees its digits one
// after the other, as from a keyboard.
void typeDigits(KV_Time& box, const char* digits)
{
    for (const char* d = digits; *d; ++d)
        QTest::keyClick(&box, *d);
}

void leaveDateBox(KV_Time& box)
{
    // The event is sent straight to the inner field, so the box needs neither to be shown nor to
    // hold the focus. sendEvent returns after the handlers have run, which lets the caller check
    // the text at once and lets the event live on the stack.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box.field(), &out);
}

} // namespace

TEST(KV_Time, StartsBlankWithTheYearSelected)
{
    KV_Time box;
    EXPECT_EQ(box.Text(), "    年  月  日");
    EXPECT_EQ(dateField(box)->selectionStart(), 0);
    EXPECT_EQ(selectedPart(box).size(), 4);
    // A date with no part filled is left as it is.
    leaveDateBox(box);
    EXPECT_EQ(box.Text(), "    年  月  日");
}

TEST(KV_Time, ShowsADateInItsLayout)
{
    KV_Time box;
    box.setText(QDate(2005, 3, 5));
    EXPECT_EQ(box.Text(), "2005年 3月 5日");
    box.setText(QStringLiteral("2005-12-25"));
    EXPECT_EQ(box.Text(), "2005年12月25日");
    // The time of day is dropped, and a year below 1000 is padded with a blank to keep the columns
    // in place.
    box.setText(QDateTime(QDate(867, 1, 31), QTime(10, 0)));
    EXPECT_EQ(box.Text(), " 867年 1月31日");
    // A text that is no date is shown as it stands, without the layout.
    box.setText(QStringLiteral("不是日期"));
    EXPECT_EQ(box.Text(), "不是日期");
}

TEST(KV_Time, YearDigitsShiftInFromTheRight)
{
    KV_Time box;
    typeDigits(box, "2006");
    EXPECT_EQ(box.Text(), "2006年  月  日");
    // The year keeps the last four digits: 2006 and a 7 make 20067, which leaves 0067, shown as 67
    // behind two blanks.
    typeDigits(box, "7");
    EXPECT_EQ(box.Text(), "  67年  月  日");
    EXPECT_EQ(selectedPart(box), "  67");
    // A date set by the window leaves the caret in the year.
    box.setText(QDate(2005, 3, 5));
    typeDigits(box, "1");
    EXPECT_EQ(box.Text(), "  51年 3月 5日");
}

TEST(KV_Time, MonthAndDayDigits)
{
    struct Case {
        const char* date;
        int part;
        const char* digits;
        const char* shown;
    };
    // A digit joins the last digit already there, and if the pair is out of range the new digit
    // stands alone. From month 1, "13" gives 11 and then 13, which is too large, so 3 remains.
    // From day 1 in February 2005, "31" gives 13 and then 31, past the 28 days, so 1 remains.
    const Case cases[] = {
        {"2005-1-1", 2, "12", "2005年12月 1日"},
        {"2005-1-1", 2, "13", "2005年 3月 1日"},
        {"2005-1-1", 2, "10", "2005年10月 1日"},
        {"2005-12-1", 2, "0", "2005年12月 1日"}, // 20 is too large, and a 0 starts nothing
        {"2005-2-1", 3, "31", "2005年 2月 1日"},
        {"2005-3-1", 3, "31", "2005年 3月31日"},
        {"2004-2-1", 3, "29", "2004年 2月29日"},
        {"2005-3-31", 2, "2", "2005年 2月28日"}, // the day follows the month
        {"2004-2-29", 1, "5", "  45年 2月28日"}, // year 45 is 1945
    };
    for (const Case& c : cases) {
        // A new box for each case, so that no digits or selection carry over from the one before.
        KV_Time box;
        box.setText(QString::fromLatin1(c.date));
        selectDatePart(box, c.part);
        typeDigits(box, c.digits);
        EXPECT_EQ(box.Text(), QString::fromUtf8(c.shown)) << c.date << " " << c.digits;
    }
}

TEST(KV_Time, DeleteAndBackspaceResetThePart)
{
    // Emptyed decides what a reset part becomes: blanks when true, the lowest value 1 when false.
    for (const bool emptyed : {true, false}) {
        KV_Time box;
        box.setEmptyed(emptyed);
        box.setText(QDate(2005, 3, 5));
        selectDatePart(box, 2);
        QTest::keyClick(&box, Qt::Key_Delete);
        EXPECT_EQ(box.Text(), emptyed ? "2005年  月 5日" : "2005年 1月 5日");
        selectDatePart(box, 1);
        QTest::keyClick(&box, Qt::Key_Backspace);
        EXPECT_EQ(box.Text(), emptyed ? "    年  月 5日" : "   1年 1月 5日");
        // The reset year is still selected over its full four columns, so typing can go on in it.
        EXPECT_EQ(selectedPart(box).size(), 4);
    }
}

TEST(KV_Time, EnterAndArrowsMoveBetweenParts)
{
    KV_Time box;
    box.setText(QDate(2005, 3, 5));
    selectDatePart(box, 1);
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(dateField(box)->selectionStart(), 5);
    EXPECT_EQ(box.tInRect(), 2);
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(dateField(box)->selectionStart(), 8);
    EXPECT_EQ(box.tInRect(), 3);
    // Enter on the day has nowhere further to go and keeps the day selected.
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(dateField(box)->selectionStart(), 8);

    // With tInRect set to 0 the arrows still go from day to month, so they start from the
    // selection and not from this value.
    box.settInRect(0);
    QTest::keyClick(&box, Qt::Key_Left);
    EXPECT_EQ(dateField(box)->selectionStart(), 5);
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_EQ(dateField(box)->selectionStart(), 0);
    QTest::keyClick(&box, Qt::Key_Right);
    EXPECT_EQ(dateField(box)->selectionStart(), 5);
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(dateField(box)->selectionStart(), 8);
    EXPECT_EQ(box.tInRect(), 0); // arrows leave it alone
}

TEST(KV_Time, KeyDownComesFirstAndCanKeepEnterFromMovingOn)
{
    KV_Time box;
    QList<int> codes;
    // Both arguments are references, so the handler can change the key before the box acts on it.
    // Setting the code to 0 swallows Enter, and the year stays selected; the digit, whose code is
    // left alone, is still typed.
    QObject::connect(&box, &KV_Time::KeyDown, [&](int& code, int&) {
        codes << code;
        if (code == ui::vbKeyReturn)
            code = 0;
    });
    typeDigits(box, "2");
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(codes, QList<int>({ui::vbKey0 + 2, ui::vbKeyReturn}));
    EXPECT_EQ(dateField(box)->selectionStart(), 0);
    EXPECT_EQ(box.Text(), "   2年  月  日");
}

TEST(KV_Time, ClickSelectsThePartUnderIt)
{
    KV_Time box;
    box.resize(200, 24);
    box.setText(QDate(2005, 3, 5));
    QLineEdit* field = dateField(box);
    // Right of the text the caret goes to the end, which is in the day.
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(field->width() - 3, field->height() / 2));
    EXPECT_EQ(box.tInRect(), 3);
    EXPECT_EQ(field->selectionStart(), 8);
    EXPECT_EQ(selectedPart(box), " 5");
    // Three pixels from the left edge is within the first digits, so the year is taken. Unlike the
    // arrows, a click also updates tInRect.
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(3, field->height() / 2));
    EXPECT_EQ(box.tInRect(), 1);
    EXPECT_EQ(selectedPart(box), "2005");
}

TEST(KV_Time, SpinnerStepsAndWraps)
{
    struct Case {
        const char* date;
        int part;
        bool up;
        const char* shown;
    };
    // Month and day go round without carrying: December steps up to January of the same year, and
    // the day turns within the length of its month. The year stops at 9999 instead. After a step
    // of year or month the day is cut to the new month, as 31 January becomes 28 or 29 February.
    const Case cases[] = {
        {"2005-1-31", 2, true, "2005年 2月28日"},
        {"2004-1-31", 2, true, "2004年 2月29日"},
        {"2004-2-29", 1, true, "2005年 2月28日"},
        {"2005-12-5", 2, true, "2005年 1月 5日"},
        {"2005-1-5", 2, false, "2005年12月 5日"},
        {"2005-2-1", 3, false, "2005年 2月28日"},
        {"2005-2-28", 3, true, "2005年 2月 1日"},
        {"9999-1-1", 1, true, "9999年 1月 1日"},
        {"2005-1-1", 1, false, "2004年 1月 1日"},
    };
    for (const Case& c : cases) {
        KV_Time box;
        box.setUpDownVis(true);
        box.setText(QString::fromLatin1(c.date));
        selectDatePart(box, c.part);
        QTest::mouseClick(c.up ? box.spinUpButton() : box.spinDownButton(), Qt::LeftButton);
        EXPECT_EQ(box.Text(), QString::fromUtf8(c.shown)) << c.date;
    }
}

TEST(KV_Time, SpinnerOnBlankParts)
{
    // A blank part counts as 0 when stepped up, giving 1. Stepping down, the year goes from 1 back
    // to blank, while the month goes round to 12.
    KV_Time box;
    box.setUpDownVis(true);
    QTest::mouseClick(box.spinUpButton(), Qt::LeftButton);
    EXPECT_EQ(box.Text(), "   1年  月  日");
    QTest::mouseClick(box.spinDownButton(), Qt::LeftButton);
    EXPECT_EQ(box.Text(), "    年  月  日");
    selectDatePart(box, 2);
    QTest::mouseClick(box.spinUpButton(), Qt::LeftButton);
    EXPECT_EQ(box.Text(), "    年 1月  日");
    QTest::keyClick(&box, Qt::Key_Delete);
    QTest::mouseClick(box.spinDownButton(), Qt::LeftButton);
    EXPECT_EQ(box.Text(), "    年12月  日");
}

TEST(KV_Time, LeavingAHalfFilledDateBlanksIt)
{
    KV_Time box;
    typeDigits(box, "2005");
    // The year alone is no date, so leaving clears it too.
    leaveDateBox(box);
    EXPECT_EQ(box.Text(), "    年  月  日");

    box.setText(QDate(2005, 3, 5));
    leaveDateBox(box);
    EXPECT_EQ(box.Text(), "2005年 3月 5日");

    // A disabled year is not asked for on leaving, so month and day survive beside a blank one.
    box.setEnableY(false);
    box.setText(QStringLiteral("    年 3月 5日"));
    leaveDateBox(box);
    EXPECT_EQ(box.Text(), "    年 3月 5日");
}

TEST(KV_Time, DisabledMonthStaysButCanBeSelected)
{
    KV_Time box;
    box.setText(QDate(2005, 3, 5));
    box.setEnableM(false);
    // Digits, Delete and the spinner must all leave a disabled month alone, yet it can be selected
    // and passed by the arrows on the way to the day.
    selectDatePart(box, 2);
    typeDigits(box, "1");
    QTest::keyClick(&box, Qt::Key_Delete);
    QTest::mouseClick(box.spinUpButton(), Qt::LeftButton);
    EXPECT_EQ(box.Text(), "2005年 3月 5日");
    EXPECT_EQ(selectedPart(box), " 3");
    QTest::keyClick(&box, Qt::Key_Right);
    EXPECT_EQ(dateField(box)->selectionStart(), 8);
}

TEST(KV_Time, Maxday)
{
    struct Case {
        const char* year;
        const char* month;
        const char* days;
    };
    // Year and month come as the padded texts of the box and the answer is a text too. Century
    // years follow the Gregorian rule, 1900 without and 2000 with a leap day, and a blank month
    // counts as 31 days.
    const Case cases[] = {
        {"2005", " 2", "28"}, {"2004", " 2", "29"}, {"1900", " 2", "28"}, {"2000", " 2", "29"},
        {"2005", "12", "31"}, {"2005", " 4", "30"}, {"2005", "  ", "31"},
        // Blank and short years by the runtime's rules: 0 is 2000, 67 is 1967.
        {"    ", " 2", "29"}, {"  67", " 2", "28"}, {"  04", " 2", "29"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KV_Time::Maxday(QString::fromLatin1(c.year), QString::fromLatin1(c.month)), c.days)
            << c.year << "/" << c.month;
}

TEST(KV_Time, SpinnerStandsRightOfTheField)
{
    KV_Time box;
    box.resize(150, 21);
    box.show(); // a hidden widget gets its resize only when shown
    EXPECT_EQ(box.field()->width(), 150);
    EXPECT_FALSE(box.spinUpButton()->parentWidget()->isVisibleTo(&box));
    box.setUpDownVis(true);
    box.resize(160, 21);
    // The spinner takes 20 pixels at the right edge over the full height, so a box of 160 leaves
    // 140 to the field.
    EXPECT_EQ(box.field()->width(), 140);
    EXPECT_TRUE(box.spinUpButton()->parentWidget()->isVisibleTo(&box));
    EXPECT_EQ(box.spinUpButton()->parentWidget()->geometry(), QRect(140, 0, 20, 21));
}

TEST(KV_Time, ColourAndFont)
{
    KV_Time box;
    box.setForeColor(QStringLiteral("255"));
    EXPECT_EQ(box.ForeColor(), "255");
    // The colour travels as a decimal text. The high and low bytes differ here, so swapping them
    // in only one direction would show.
    box.setForeColor(QString::number(0x00FF8000));
    EXPECT_EQ(box.ForeColor(), QString::number(0x00FF8000));
    box.setFontBold(true);
    box.setFontSize(12);
    EXPECT_TRUE(box.FontBold());
    EXPECT_EQ(box.FontSize(), 12);
}
