// The sheet's input as a user drives it: amounts typed on the paper under the digit caret, the edit
// box moving through header fields and cells, the host cancelling keys and holding the input, the
// mouse choosing cells and dragging column borders.
#include "inventory/sheet/JxcSheet.h"

#include "support/FigureTyping.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMouseEvent>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

namespace {

using namespace jxcsheet;

// The receipt variant of the purchase document: code, model, unit, quantity (2 decimals), price
// (3 decimals), then three amount columns.
void configure(JxcSheet& sheet, int mode = 3)
{
    sheet.resize(633, 408);
    JxcSheetModel& m = sheet.model();
    sheet.SetCredenceType(mode);
    sheet.SetCols(8);
    // The digit boxes of an amount are ten pixels wide, so the 90-pixel columns at the end take
    // nine digits, 分 included. Tests that fill a column rely on this width.
    const int widths[] = {90, 60, 40, 60, 60, 90, 90, 90};
    for (int c = 0; c < 8; ++c) {
        m.SetColWidth(c, widths[c]);
        // Columns 5 to 7 are amounts typed on the paper and 0 to 2 are text. Columns 3 and 4 are
        // neither: the edit box takes them as numbers, with the decimals set below.
        m.SetIsNumber(c, c >= 5);
        m.SetIsChr(c, c <= 2);
    }
    m.SetXsWs(3, 2);
    m.SetXsWs(4, 3);
    sheet.ClearAllData();
}

// The pointer moving over the paper without a button, as the window delivers it.
void moveMouse(JxcSheet& sheet, QPoint at)
{
    // `sendEvent` delivers the move before it returns, so the cursor shape and the tooltip can be
    // checked on the next line.
    QMouseEvent move(QEvent::MouseMove, at, sheet.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&sheet, &move);
}

// The two helpers are not interchangeable. An amount cell has no edit box and its keys go to the
// sheet itself; header fields, text cells and quantities are typed into the box. After a move from
// one kind of cell to the other, the test has to change helper too.
void paperKey(JxcSheet& sheet, Qt::Key key) { QTest::keyClick(&sheet, key); }
void boxKey(JxcSheet& sheet, Qt::Key key) { QTest::keyClick(sheet.editBox(), key); }

// Whether anything is drawn in the 元, 角 and 分 boxes of a cell.
bool unitsDrawn(JxcSheet& sheet, int row, int col)
{
    // Looks at the rendered picture, because the model's text does not tell whether the digits are
    // painted. The last 29 pixels of the cell cover its three rightmost boxes, and three pixels
    // are left out above and below to miss the cell's borders. Widget coordinates are used as
    // image pixels, which holds at a device pixel ratio of 1.
    const QImage image = sheet.grab().toImage();
    const Box cell = sheet.model().CellRect(sheet.geometryNow(), row, col);
    for (int y = cell.top + 3; y < cell.bottom - 3; ++y)
        for (int x = cell.right - 29; x < cell.right - 1; ++x) {
            // A pixel counts as ink when all three channels are below 100. Coloured or paler lines
            // between the boxes therefore do not count, and an empty cell gives false.
            const QColor c = image.pixelColor(x, y);
            if (c.red() < 100 && c.green() < 100 && c.blue() < 100)
                return true;
        }
    return false;
}

// Amounts are kept as digits without a point, the last two being 角 and 分: "12345" is 123.45. The
// caret counts boxes from the right, 0 for 分, 1 for 角, 2 for 元 and 4 for 百. The steps build on
// each other, so the caret and the insert mode left by one are the start of the next.
TEST(JxcSheetDigitEntry, AmountsAreTypedOnThePaperUnderTheCaret)
{
    JxcSheet sheet;
    configure(sheet);
    JxcSheetModel& m = sheet.model();

    EXPECT_FALSE(unitsDrawn(sheet, 1, 5));
    sheet.LocateCell(1, 5);
    EXPECT_FALSE(sheet.editBoxShown()) << "the paper takes an amount's keys";
    EXPECT_EQ(m.TextArray(1, 5), QStringLiteral("000"));
    EXPECT_TRUE(unitsDrawn(sheet, 1, 5)) << "0 in 元, 角 and 分 while the cell has the input";
    EXPECT_EQ(m.digitCaret, 2);
    // Entering the cell writes "000" into it, yet that is no change by the user, so `CanExit`
    // stays true until the first digit is typed.
    EXPECT_TRUE(m.CanExit);

    // With the caret on 元 each digit is inserted there and pushes the earlier ones left, while 角
    // and 分 stay 0: 1.00, 12.00, 123.00. The leading zero of "000" is replaced, not pushed.
    for (const auto& [key, cents] : std::vector<std::pair<Qt::Key, const char*>>{{Qt::Key_1, "100"}, {Qt::Key_2, "1200"}, {Qt::Key_3, "12300"}}) {
        paperKey(sheet, key);
        EXPECT_EQ(m.TextArray(1, 5), QString::fromLatin1(cents));
    }
    EXPECT_FALSE(m.CanExit);
    EXPECT_TRUE(m.CanAdd_Pz);
    // The column total follows each key; it does not wait for the input to leave the cell.
    EXPECT_EQ(m.ColumnTotal(5)->cents(), 12300);

    // Right of the point a digit replaces the one under the caret even in insert mode, and the
    // caret changes between 角 and 分: 12300 becomes 12340 with the caret on 0, then 12345 with the
    // caret back on 1.
    paperKey(sheet, Qt::Key_Right); // to 角
    EXPECT_EQ(m.digitCaret, 1);
    paperKey(sheet, Qt::Key_4);
    EXPECT_EQ(m.TextArray(1, 5), QStringLiteral("12340"));
    EXPECT_EQ(m.digitCaret, 0);
    paperKey(sheet, Qt::Key_5);
    EXPECT_EQ(m.TextArray(1, 5), QStringLiteral("12345"));
    EXPECT_EQ(m.digitCaret, 1);

    paperKey(sheet, Qt::Key_Insert);
    EXPECT_FALSE(m.insertMode);
    // From 角 the three steps go 1, 2, 3, 4. Box 4 holds the 1 of 123.45, so overwriting it with 7
    // gives 723.45.
    for (int i = 0; i < 3; ++i)
        paperKey(sheet, Qt::Key_Left); // to 百
    EXPECT_EQ(m.digitCaret, 4);
    paperKey(sheet, Qt::Key_7);
    EXPECT_EQ(m.TextArray(1, 5), QStringLiteral("72345"));
    EXPECT_EQ(m.digitCaret, 4) << "overwriting keeps the caret";
    // Back to insert mode, which the full column further down depends on: overwriting would
    // replace a digit there and nothing would be refused.
    paperKey(sheet, Qt::Key_Insert);
    paperKey(sheet, Qt::Key_Left); // from the leftmost digit: the column before
    EXPECT_EQ(m.Col, 4);
    sheet.LocateCell(1, 5);

    sheet.SetTextArray(1, 5, QStringLiteral("12345"));
    // Box 3 holds the 2 of 123.45. Backspace takes out the digit under the caret, not the one to
    // its left, and the digits before it close up: 13.45.
    m.digitCaret = 3;
    paperKey(sheet, Qt::Key_Backspace);
    EXPECT_EQ(m.TextArray(1, 5), QStringLiteral("1345"));

    sheet.SetTextArray(1, 5, QStringLiteral("12345"));
    // Minus is a switch for the whole amount and does not depend on where the caret stands; a
    // second press takes the sign off again.
    paperKey(sheet, Qt::Key_Minus);
    EXPECT_EQ(m.TextArray(1, 5), QStringLiteral("-12345"));
    EXPECT_TRUE(FaceOfAmount(m.TextArray(1, 5)).negative);
    paperKey(sheet, Qt::Key_Minus);
    EXPECT_EQ(m.TextArray(1, 5), QStringLiteral("12345"));

    sheet.SetTextArray(1, 5, QStringLiteral("123456789"));
    m.digitCaret = 2;
    paperKey(sheet, Qt::Key_9);
    EXPECT_EQ(m.TextArray(1, 5), QStringLiteral("123456789")) << "a 90-pixel column has nine boxes";

    // A newly entered amount starts with the caret on 元, so two steps right reach 分 and the third
    // leaves the cell.
    sheet.LocateCell(2, 6);
    paperKey(sheet, Qt::Key_Right);
    paperKey(sheet, Qt::Key_Right);
    EXPECT_EQ(m.digitCaret, 0);
    paperKey(sheet, Qt::Key_Right); // past 分: the next cell
    EXPECT_EQ(m.Col, 7);
    sheet.LoseSetfocus();
    // The model keeps "000" after the input has gone; what changes is the painting. A test of the
    // text alone would not notice zeros left on the paper.
    EXPECT_EQ(m.TextArray(2, 6), QStringLiteral("000"));
    EXPECT_FALSE(unitsDrawn(sheet, 2, 6)) << "an untouched amount is erased again when left";
}

TEST(JxcSheetDigitEntry, TheHostAndTheLockStopTheKeys)
{
    JxcSheet sheet;
    configure(sheet);
    JxcSheetModel& m = sheet.model();
    sheet.LocateCell(1, 5);
    QList<int> seen;
    // The host gets the key by reference before the sheet acts on it, and setting the code to 0
    // cancels it. The code of a digit key is its character, so '8' can be compared directly.
    QObject::connect(&sheet, &JxcSheet::KeyDownPaper, [&seen](SheetKeyArgs& args) {
        seen << args.KeyCode;
        if (args.KeyCode == '8')
            args.KeyCode = 0;
    });
    paperKey(sheet, Qt::Key_8);
    EXPECT_EQ(m.TextArray(1, 5), QStringLiteral("000"));
    EXPECT_EQ(seen, QList<int>{'8'});
    EXPECT_TRUE(m.CanExit);

    // The lock covers more than the digits: Insert must not switch the mode either, as the check
    // of `insertMode` shows.
    sheet.SetLocked(true);
    for (Qt::Key key : {Qt::Key_1, Qt::Key_Minus, Qt::Key_Backspace, Qt::Key_Insert})
        paperKey(sheet, key);
    EXPECT_EQ(m.TextArray(1, 5), QStringLiteral("000"));
    EXPECT_TRUE(m.insertMode);
    EXPECT_TRUE(m.CanExit);
    paperKey(sheet, Qt::Key_Return); // moving still works on a locked sheet
    EXPECT_EQ(m.Col, 6);

    sheet.SetLocked(false);
    sheet.LoseSetfocus();
    // The input was last on column 6, so that is the cell a stray digit would reach if the sheet
    // still took keys after losing the input.
    paperKey(sheet, Qt::Key_5);
    EXPECT_EQ(m.TextArray(1, 6), QStringLiteral("000")) << "an idle sheet types into no cell";
    EXPECT_TRUE(m.CanExit);
}

TEST(JxcSheetEditBox, HeaderFieldsFollowTheModesEnterChainAndCommitTheirText)
{
    JxcSheet sheet;
    configure(sheet, 9);
    JxcSheetModel& m = sheet.model();
    // A code field uses two places: its code is kept one index below the name, here 1 for the code
    // and 2 for the name. The paper's field 2 shows the name while the edit box works on the code.
    sheet.SetIsDaiMa(2, true);
    m.SetTextRect(1, QStringLiteral("001"));
    m.SetTextRect(2, QStringLiteral("华北公司"));
    EXPECT_TRUE(sheet.lookupIconShown(2));
    EXPECT_TRUE(sheet.lookupIconShown(20)) << "the source of payment picks from a list";
    EXPECT_FALSE(sheet.lookupIconShown(12));

    sheet.Click_Text(11, 0);
    EXPECT_TRUE(m.inText);
    QList<int> walked{m.txtIndex};
    for (int i = 0; i < 7; ++i) {
        if (m.txtIndex == 2) {
            EXPECT_EQ(sheet.Text(), QStringLiteral("001")) << "a code field edits its code";
        }
        boxKey(sheet, Qt::Key_Return);
        walked << (m.inText ? m.txtIndex : -1);
    }
    EXPECT_EQ(walked, (QList<int>{11, 12, 2, 8, 18, 20, 10, -1}));
    EXPECT_TRUE(m.InFrame);
    EXPECT_EQ(m.Col, 0);
    EXPECT_EQ(m.Row, 1);

    sheet.InTxtRect(2);
    // Selecting everything makes the typed code replace "001" instead of being added to it. Losing
    // the input is enough to commit it; no Enter is needed.
    sheet.editBox()->selectAll();
    QTest::keyClicks(sheet.editBox(), QStringLiteral("002"));
    sheet.LoseSetfocus();
    EXPECT_EQ(m.TextRect(1), QStringLiteral("002"));
    EXPECT_EQ(m.TextRect(2), QStringLiteral("华北公司")) << "the host looks the name up";
    EXPECT_FALSE(sheet.editBoxShown());
    EXPECT_FALSE(m.inText);
    EXPECT_EQ(m.txtIndex, 0);

    // A host that cancels Enter keeps the input on the field.
    sheet.InTxtRect(11);
    // Connected this late because the walk above needs its Enter keys to get through.
    QObject::connect(&sheet, &JxcSheet::KeyDown, [](SheetKeyArgs& args) {
        if (args.KeyCode == 13)
            args.KeyCode = 0;
    });
    boxKey(sheet, Qt::Key_Return);
    EXPECT_EQ(m.txtIndex, 11);
}

TEST(JxcSheetEditBox, CellsTakeTextAndNumbersAndRefuseWhatTheyMust)
{
    JxcSheet sheet;
    configure(sheet);
    JxcSheetModel& m = sheet.model();
    sheet.LocateCell(1, 0);
    EXPECT_TRUE(sheet.editBoxShown());
    EXPECT_TRUE(sheet.lookupIconShown(0));
    // Typed characters are judged one by one, so the refused ones drop out and the rest still
    // arrive.
    QTest::keyClicks(sheet.editBox(), QStringLiteral("A 01'|"));
    EXPECT_EQ(sheet.Text(), QStringLiteral("A01")) << "space, apostrophe and bar are refused";
    // A paste is taken or refused as a whole: "x y" does not come in as "xy".
    QGuiApplication::clipboard()->setText(QStringLiteral("x y"));
    QTest::keyClick(sheet.editBox(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(sheet.Text(), QStringLiteral("A01")) << "also when pasted";
    QGuiApplication::clipboard()->setText(QStringLiteral("B2"));
    QTest::keyClick(sheet.editBox(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(sheet.Text(), QStringLiteral("A01B2"));
    EXPECT_FALSE(m.CanExit);
    boxKey(sheet, Qt::Key_Return);
    // `Cols()` is 8, one past the last visible column 7, and that is where the code is kept. The
    // visible cell of column 0 is not written by the typed code.
    EXPECT_EQ(m.TextArray(1, m.Cols()), QStringLiteral("A01B2")) << "the code goes to the hidden column";
    EXPECT_TRUE(m.TextArray(1, 0).isEmpty());
    EXPECT_EQ(m.Col, 1);
    EXPECT_FALSE(sheet.lookupIconShown(0));

    // A quantity: edited key by key as a number with its decimals; zero is stored empty.
    sheet.LocateCell(1, 3);
    EXPECT_EQ(sheet.Text(), QStringLiteral("0.00"));
    EXPECT_TRUE(sheet.wholeTextSelected()) << "what is typed replaces the cell";
    // The first key replaces the selected 0.00, and the decimals stay filled in while typing. The
    // point moves the caret past the one already there, so 7 takes the place of the first decimal:
    // 53.70.
    for (Qt::Key key : {Qt::Key_5, Qt::Key_3, Qt::Key_Period, Qt::Key_7})
        boxKey(sheet, key);
    EXPECT_EQ(sheet.Text(), QStringLiteral("53.70"));
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    QTest::keyClick(sheet.editBox(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(sheet.Text(), QStringLiteral("53.70")) << "a numeric cell takes no pasted text but a figure";
    // After the 7 the caret is still before the last 0. The first Right reaches the end of the
    // text and the second one leaves the cell.
    boxKey(sheet, Qt::Key_Right);
    boxKey(sheet, Qt::Key_Right); // at the end of the text: the next cell
    EXPECT_EQ(m.Col, 4);
    EXPECT_EQ(m.TextArray(1, 3), QStringLiteral("53.70"));
    EXPECT_EQ(sheet.Text(), QStringLiteral("0.000"));
    boxKey(sheet, Qt::Key_Left); // at the start: back to the quantity
    EXPECT_EQ(m.Col, 3);
    EXPECT_TRUE(m.TextArray(1, 4).isEmpty()) << "a zero price is stored empty";

    // The icon of the code column is not there on the sheets drawn from a source.
    JxcSheet returns;
    configure(returns, 6);
    returns.LocateCell(1, 0);
    EXPECT_FALSE(returns.lookupIconShown(0));
}

// A quantity typed into its cell after a click, an arrow key or Enter is the quantity the cell keeps,
// typed by the amount box's rules: a figure with decimals, "-0", a paste; an integer digit past the
// fifteen significant digits the box holds (13 at two decimals, 9 at six) is refused, not moved into
// the decimals. The quantity column is set to 2 and to 6 decimals.
TEST(JxcSheetEditBox, AQuantityTypedIsTheQuantityKept)
{
    // The ways of getting into the cell are varied because each can leave another selection or
    // caret in the box, and none of them may change what a typed figure becomes.
    enum class Way { ClickLeft, ClickMiddle, ClickRight, DoubleClick, Arrow, Enter };
    for (const Way way : {Way::ClickLeft, Way::ClickMiddle, Way::ClickRight, Way::DoubleClick, Way::Arrow, Way::Enter}) {
        for (const int decimals : {2, 6}) {
            for (const testsupport::TypedFigure& figure : testsupport::typedFigures()) {
                SCOPED_TRACE(figure.text.toStdString() + " at " + std::to_string(decimals) + " way " + std::to_string(int(way)));
                // A new sheet for each combination, so that no figure starts from what the one
                // before left in the cell, the selection or the caret.
                JxcSheet sheet;
                configure(sheet);
                JxcSheetModel& m = sheet.model();
                m.SetXsWs(3, decimals);
                // Showing the sheet puts the input on its first cell, so the way under test has to
                // be carried out after it.
                sheet.show();
                const Box cell = m.CellRect(sheet.geometryNow(), 1, 3);
                const int y = cell.top + cell.height() / 2;
                if (way == Way::ClickLeft || way == Way::ClickMiddle || way == Way::ClickRight) {
                    // Starts from another cell of the same line, so that the click has to move the
                    // input to the quantity.
                    sheet.LocateCell(1, 0);
                    const int x = way == Way::ClickLeft ? cell.left + 2 : way == Way::ClickMiddle ? (cell.left + cell.right) / 2 : cell.right - 3;
                    QTest::mouseClick(&sheet, Qt::LeftButton, {}, QPoint(x, y));
                } else if (way == Way::DoubleClick) {
                    sheet.LocateCell(1, 3);
                    QLineEdit* box = sheet.editBox();
                    // The cell already has the input here and the edit box lies over it, so the
                    // double click goes to the box and not to the sheet.
                    QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(box->width() - 5, box->height() / 2));
                } else if (way == Way::Arrow) {
                    sheet.LocateCell(1, 4);
                    boxKey(sheet, Qt::Key_Left); // at the start of the price: back to the quantity
                } else {
                    sheet.LocateCell(1, 2);
                    boxKey(sheet, Qt::Key_Return);
                }
                // In any other column the figure would be typed into the wrong cell, so the test
                // stops here.
                ASSERT_EQ(m.Col, 3);
                testsupport::typeFigure(figure, sheet.editBox());
                // Pictures are saved when the variable names a folder, and for one way of
                // entering, since the file name holds the decimals and the figure but not the way.
                if (const QString shots = qEnvironmentVariable("CORVANE_SHOTS"); !shots.isEmpty() && way == Way::ClickMiddle)
                    sheet.grab().save(QDir(shots).filePath(QStringLiteral("JxcSheet-%1-%2.png").arg(decimals).arg(figure.text)));
                boxKey(sheet, Qt::Key_Return);
                const QString kept = m.TextArray(1, 3);
                if (!kept.isEmpty()) // a zero quantity is kept empty
                    EXPECT_EQ(kept.size() - kept.indexOf(u'.') - 1, decimals) << kept.toStdString();
                // The box holds fifteen digits and at least two of them are counted as decimals,
                // which leaves 15 - 2 = 13 for the integer part at two decimals and 15 - 6 = 9 at
                // six.
                EXPECT_EQ(testsupport::canonicalFigure(kept),
                          testsupport::expectedFigure(figure, {15 - std::max(decimals, 2), decimals, true}))
                    << kept.toStdString();
            }
        }
    }
}

TEST(JxcSheetEditBox, TheHostHearsEveryKeyAndClickOfTheBox)
{
    JxcSheet sheet;
    configure(sheet);
    JxcSheetModel& m = sheet.model();
    QStringList heard;
    // The character is passed by reference: 0 cancels it and another value is typed in its place.
    // It is recorded before the handler changes it, so the list shows what the user pressed, 97
    // for a, although the box receives A.
    QObject::connect(&sheet, &JxcSheet::KeyPress, [&heard](SheetCharArgs& args) {
        heard << QStringLiteral("press %1").arg(args.KeyAscii);
        if (args.KeyAscii == 'x')
            args.KeyAscii = 0;
        else if (args.KeyAscii == 'a')
            args.KeyAscii = 'A';
    });
    QObject::connect(&sheet, &JxcSheet::KeyUp, [&heard, &sheet](SheetKeyArgs& args) {
        // The text is read at the moment of release, which proves that the box was already updated
        // when the host heard the key.
        heard << QStringLiteral("up %1 %2").arg(args.KeyCode).arg(sheet.Text());
    });
    int changes = 0;
    QObject::connect(&sheet, &JxcSheet::TxtChange, [&changes] { ++changes; });
    int doubles = 0;
    QObject::connect(&sheet, &JxcSheet::DblClick, [&doubles] { ++doubles; });

    sheet.LocateCell(1, 1);
    EXPECT_EQ(changes, 0) << "the sheet's own assignment";
    QTest::keyClicks(sheet.editBox(), QStringLiteral("xa"));
    EXPECT_EQ(sheet.Text(), QStringLiteral("A")) << "x cancelled, a typed as A";
    EXPECT_EQ(changes, 1);
    // A press reports the character and a release the key, hence 120 and 88 for the same x. The
    // cancelled x still has its release, with an empty text, but causes no change, so `TxtChange`
    // is counted once.
    EXPECT_EQ(heard, (QStringList{QStringLiteral("press 120"), QStringLiteral("up 88 "), QStringLiteral("press 97"),
                                  QStringLiteral("up 65 A")}));

    // In a numeric cell the host hears the key's release after the number was edited, with the key
    // that was released: it is what makes the host work the line out.
    heard.clear();
    sheet.LocateCell(1, 3);
    boxKey(sheet, Qt::Key_4);
    EXPECT_EQ(heard, (QStringList{QStringLiteral("press 52"), QStringLiteral("up 52 4.00")}));

    QTest::mouseDClick(sheet.editBox(), Qt::LeftButton);
    EXPECT_EQ(doubles, 1);

    // The maximum length the host sets for one key goes back to 50 after it.
    sheet.LocateCell(1, 1);
    sheet.SetMaxlenth(2);
    EXPECT_EQ(sheet.Maxlenth(), 2);
    boxKey(sheet, Qt::Key_B);
    EXPECT_EQ(sheet.Maxlenth(), 50);
    EXPECT_FALSE(m.CanExit);
}

// Chinese text reaches the box as a character without a key code (a test driver's key events) or
// as an input method's commit; either is typed, marks the document changed and refused characters
// stay refused. A numeric cell takes neither.
TEST(JxcSheetEditBox, ChineseTextIsTypedWithoutAKeyCodeOfItsOwn)
{
    JxcSheet sheet;
    configure(sheet);
    JxcSheetModel& m = sheet.model();
    sheet.LocateCell(1, 1);
    // Set by hand before each step, so that a false value afterwards can come from that step
    // alone.
    m.CanExit = true;
    for (const char16_t* c : {u"中", u"文"}) {
        // Key code 0 leaves the character in the event's text as the sole thing to go by; code
        // that looks at the key alone would lose it.
        QTest::sendKeyEvent(QTest::Press, sheet.editBox(), Qt::Key(0), QString::fromUtf16(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, sheet.editBox(), Qt::Key(0), QString::fromUtf16(c), Qt::NoModifier);
    }
    EXPECT_EQ(sheet.Text(), QStringLiteral("中文"));
    EXPECT_FALSE(m.CanExit);

    m.CanExit = true;
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("规格 甲"));
    // The blank makes the box refuse the whole commit. The characters around it are not kept
    // either, as with a paste.
    QApplication::sendEvent(sheet.editBox(), &commit);
    EXPECT_EQ(sheet.Text(), QStringLiteral("中文")) << "a blank is refused from the input method too";
    commit.setCommitString(QStringLiteral("规格"));
    QApplication::sendEvent(sheet.editBox(), &commit);
    EXPECT_EQ(sheet.Text(), QStringLiteral("中文规格"));
    EXPECT_FALSE(m.CanExit);

    sheet.LocateCell(1, 3);
    m.CanExit = true;
    // The same commit was accepted by the text cell just before, so its refusal here is due to the
    // numeric column.
    QApplication::sendEvent(sheet.editBox(), &commit);
    EXPECT_EQ(sheet.Text(), QStringLiteral("0.00"));
    EXPECT_TRUE(m.CanExit) << "a quantity takes no text";
}

TEST(JxcSheetEditBox, AHeldValueKeepsTheInputWhereItIs)
{
    JxcSheet sheet;
    configure(sheet);
    JxcSheetModel& m = sheet.model();
    m.SetTextArray(1, 1, QStringLiteral("M8"));
    sheet.LocateCell(1, 1);
    // `IsRight` is a verdict on the current value. While it is false a click elsewhere, Enter and
    // Down all leave the input in place, and the click selects the held text so that typing
    // replaces it.
    m.IsRight = false;
    const Box other = m.CellRect(sheet.geometryNow(), 2, 1);
    QTest::mouseClick(&sheet, Qt::LeftButton, {}, QPoint(other.left + 5, other.top + 5));
    EXPECT_EQ(m.Row, 1);
    EXPECT_TRUE(sheet.editBoxShown());
    EXPECT_EQ(sheet.editBox()->selectedText(), QStringLiteral("M8"));
    boxKey(sheet, Qt::Key_Return);
    boxKey(sheet, Qt::Key_Down);
    EXPECT_EQ(m.Row, 1);
    EXPECT_EQ(m.Col, 1);

    // Enter is held by the first verdict above; this step clears it and holds the second, to show
    // that Down looks at both.
    m.IsRight = true;
    m.IsRightOk = false;
    boxKey(sheet, Qt::Key_Down); // Up and Down need the second verdict too
    EXPECT_EQ(m.Row, 1);
    m.IsRightOk = true;
    boxKey(sheet, Qt::Key_Down);
    EXPECT_EQ(m.Row, 2);

    QList<int> mouseDowns;
    QObject::connect(&sheet, &JxcSheet::MouseDown, [&mouseDowns](SheetMouseArgs& args) { mouseDowns << args.Button; });
    QTest::mouseClick(&sheet, Qt::LeftButton, {}, QPoint(other.left + 5, other.top + 25)); // line 3
    EXPECT_EQ(mouseDowns, QList<int>{1});
    EXPECT_EQ(m.Row, 3);
    EXPECT_EQ(m.Col, 1);
}

TEST(JxcSheetEditBox, EnterOnTheLastColumnScrollsToTheNextLine)
{
    JxcSheet sheet;
    configure(sheet);
    JxcSheetModel& m = sheet.model();
    sheet.LocateCell(5, 7);
    paperKey(sheet, Qt::Key_Return);
    EXPECT_EQ(m.Row, 6);
    EXPECT_EQ(m.Col, 0);
    EXPECT_EQ(m.RowHeight(1), 0) << "five lines show: the first goes";
    EXPECT_TRUE(sheet.editBoxShown());
    // The box must follow the scrolled line: it sits one pixel inside the top of the cell as laid
    // out after the scroll.
    EXPECT_EQ(sheet.editBox()->geometry().top(), m.CellRect(sheet.geometryNow(), 6, 0).top + 1);

    sheet.SetTextArray(6, 0, QStringLiteral("螺丝"));
    for (int r = 1; r <= 199; ++r)
        m.SetTextArray(r, 1, QString::number(r));
    m.Row = 10;
    sheet.DeleRow();
    EXPECT_EQ(m.TextArray(198, 1), QStringLiteral("199"));
    EXPECT_TRUE(m.TextArray(199, 1).isEmpty());
    EXPECT_EQ(m.Row, 10);
    EXPECT_TRUE(sheet.editBoxShown());
    m.SetTextArray(199, 1, QStringLiteral("末行"));
    EXPECT_FALSE(sheet.AddRow()) << "line 199 is taken: nothing moves";
    EXPECT_EQ(m.TextArray(10, 1), QStringLiteral("11"));
}

TEST(JxcSheetMouse, BordersDragToWholeTensAndCellsShowTheirNames)
{
    JxcSheet sheet;
    configure(sheet);
    JxcSheetModel& m = sheet.model();
    const SheetGeometry g = sheet.geometryNow();
    const Box head = m.CellRect(g, 0, 1);
    moveMouse(sheet, QPoint(head.right, head.top + 10));
    EXPECT_EQ(sheet.cursor().shape(), Qt::SizeHorCursor);
    QTest::mousePress(&sheet, Qt::LeftButton, {}, QPoint(head.right, head.top + 10));
    EXPECT_EQ(sheet.dragMarkerX(), head.right);
    // The new width is the distance from the column's left edge, cut down to whole tens: 47 gives
    // 40, not 50. The marker stands at the pressed border during the drag and is -1 when there is
    // none.
    QTest::mouseRelease(&sheet, Qt::LeftButton, {}, QPoint(head.left + 47, head.top + 10));
    EXPECT_EQ(m.ColWidth(1), 40);
    EXPECT_EQ(sheet.dragMarkerX(), -1);

    // Read again because narrowing column 1 has moved the left edge of column 2; the old position
    // would miss the border.
    const Box head2 = m.CellRect(g, 0, 2);
    moveMouse(sheet, QPoint(head2.right, head2.top + 10));
    QTest::mousePress(&sheet, Qt::LeftButton, {}, QPoint(head2.right, head2.top + 10));
    // Five pixels would cut down to 0. The width stops at 10, so a column cannot be dragged out of
    // sight.
    QTest::mouseRelease(&sheet, Qt::LeftButton, {}, QPoint(head2.left + 5, head2.top + 10));
    EXPECT_EQ(m.ColWidth(2), 10);

    sheet.SetTextArray(2, 0, QStringLiteral("十字槽盘头螺钉"));
    const Box name = m.CellRect(g, 2, 0);
    moveMouse(sheet, QPoint(name.left + 10, name.top + 5));
    EXPECT_EQ(sheet.toolTip(), QStringLiteral("十字槽盘头螺钉"));
    QTest::mouseClick(&sheet, Qt::LeftButton, {}, QPoint(name.left + 10, name.top + 5));
    EXPECT_EQ(m.Row, 2);
    EXPECT_EQ(m.Col, 0);

    // The field boxes are computed from the mode and the geometry, so the click still finds field
    // 4 if the layout changes.
    const HeadLayout h = LayOutHeadBoxes(m.CredenceType(), g);
    QTest::mouseClick(&sheet, Qt::LeftButton, {}, QPoint(h.field[4].left + 5, h.field[4].top + 5));
    EXPECT_TRUE(m.inText);
    EXPECT_EQ(m.txtIndex, 4);

    QList<int> clicked;
    QObject::connect(&sheet, &JxcSheet::imgClick, [&clicked](int index) { clicked << index; });
    sheet.SetIsDaiMa(6, true);
    // The icon is a child widget found by its object name, the field's index after "imgDm". The
    // same index is what `imgClick` reports.
    auto* icon = sheet.findChild<QWidget*>(QStringLiteral("imgDm6"));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->pos(), QPoint(h.field[6].right - 13, h.field[6].top + 2));
    QTest::mouseClick(icon, Qt::LeftButton);
    EXPECT_EQ(clicked, QList<int>{6});
}

TEST(JxcSheetControl, ShowingAConfiguredSheetPutsTheInputOnTheFirstCell)
{
    JxcSheet sheet;
    configure(sheet);
    JxcSheetModel& m = sheet.model();
    sheet.SetTextArray(0, 5, QStringLiteral("金额"));
    m.SetColWidth(1, 70);
    sheet.show();
    EXPECT_EQ(m.TextArray(0, 5), QStringLiteral("金额")) << "the form's columns stay";
    EXPECT_EQ(m.ColWidth(1), 70);
    EXPECT_TRUE(m.IsNumber(5));
    EXPECT_TRUE(m.InFrame);
    EXPECT_EQ(m.Row, 1);
    EXPECT_EQ(m.Col, 0);
    EXPECT_TRUE(sheet.editBoxShown());
}

TEST(JxcSheetControl, IsMadeByItsName)
{
    // The caller owns the sheet that `Create` returns. Both the short name and the one with its
    // prefix are accepted; an unknown name gives a null pointer and no sheet.
    std::unique_ptr<JxcSheet> sheet(JxcSheet::Create(QStringLiteral("进销存")));
    EXPECT_TRUE(sheet);
    std::unique_ptr<JxcSheet> registered(JxcSheet::Create(QStringLiteral("Corvane财务软件.进销存")));
    EXPECT_TRUE(registered);
    EXPECT_EQ(JxcSheet::Create(QStringLiteral("凭证")), nullptr);
}

} // namespace
