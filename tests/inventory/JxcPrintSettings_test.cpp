// The inventory print settings row and the page geometry derived from it.
#include "inventory/store/JxcPrintSettings.h"
#include "inventory/printing/fmVPrintSetting.h"

#include "InventoryBook.h"
#include "core/FormRegistry.h"
#include "core/LoadedRecord.h"
#include "platform/print/Printers.h"
#include "support/Keys.h"

#include <QApplication>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace JxcPrint;

// Checks the print settings on their way from the VPrintInfo table through PrintInfo to the page
// geometry and the settings window. EnsurePrintInfoTable must run before LoadPrintInfo and
// SavePrintInfo, and a save is given the row as it was loaded, so that a change made in between
// can be noticed. The geometry test works on plain values without a book. The window tests drive
// fmVPrintSetting through its controls, queue the answers to its message boxes in advance and then
// read the stored row to see what was really saved.
class PrintSettingsTest : public inventorytest::InventoryBookTest {};

TEST_F(PrintSettingsTest, TheTableIsMadeOnceWithItsDefaultRow)
{
    ASSERT_FALSE(mdlDAO::TableExists(QStringLiteral("VPrintInfo")));
    EnsurePrintInfoTable();
    // The second call finds the table and must leave it alone; a second default row would break
    // the rule that the settings are a single row.
    EnsurePrintInfoTable();
    EXPECT_EQ(column(QStringLiteral("SELECT Count(*) FROM [VPrintInfo]")), QStringList{QStringLiteral("1")});
    // The & operator turns Null into empty text, so the gaps in the expected string are PageWidth,
    // PageHeight and TextRowHeight, which the default row leaves without a value.
    EXPECT_EQ(column(QStringLiteral(
                  "SELECT [MainTitleFontName] & '|' & [MainTitleFontSize] & '|' & [MainTitleFontBold] & '|' & "
                  "[AuxiTitleFontName] & '|' & [AuxiTitleFontSize] & '|' & [AuxiTitleFontBold] & '|' & [TextFontName] & '|' & "
                  "[TextFontSize] & '|' & [TextFontBold] & '|' & [IsAutoShrinkFont] & '|' & [PageWidth] & '|' & [PageHeight] & '|' & "
                  "[IsUsePaperAvailableIn] & '|' & [SpecificWidth] & '|' & [SpecificHeight] & '|' & [UpMargin] & '|' & "
                  "[DownMargin] & '|' & [LeftMargin] & '|' & [RightMargin] & '|' & [TextRowAmount] & '|' & [TextRowHeight] & '|' & "
                  "[IsCutoutLine] & '|' & [IsAutoArrange] & '|' & [IsUseEmptyRowFill] FROM [VPrintInfo]")),
              QStringList{QStringLiteral("宋体|11|0|宋体|11|0|宋体|11|0|0|||1|100|100|10|10|10|10|5||0|0|0")});
    QStringList names;
    for (const jet::Field& f : mdlDAO::GetFields(QStringLiteral("VPrintInfo")))
        names << f.name;
    // The order of the columns is part of the check: index 10 is the eleventh column and 23 the
    // last.
    EXPECT_EQ(names.size(), 24);
    EXPECT_EQ(names.value(10), QStringLiteral("PageWidth"));
    EXPECT_EQ(names.value(23), QStringLiteral("IsUseEmptyRowFill"));
    // LoadPrintInfo returns an optional. Compared with a plain PrintInfo it is equal only if it
    // holds a row, so this also shows that a row was found.
    EXPECT_EQ(LoadPrintInfo(), PrintInfo{});
}

TEST_F(PrintSettingsTest, SavingTwiceKeepsOneRowAndReadsBackTheSame)
{
    EnsurePrintInfoTable();
    PrintInfo info;
    info.mainTitle = {QStringLiteral("黑体"), 16, true};
    info.text = {QStringLiteral("楷体"), 9, false};
    info.isUsePaperAvailableIn = 0;
    info.specificWidth = 180;
    info.specificHeight = 120;
    info.upMargin = 7;
    // The store keeps -1 as it stands. Range checks belong to the window, so code that calls
    // SavePrintInfo directly has to bring usable values.
    info.textRowAmount = -1;
    info.isCutoutLine = 1;
    info.isAutoArrange = 1;
    info.isUseEmptyRowFill = 1;
    // An empty string means saved; a refusal comes back as its message. The first argument is the
    // row the change started from, so it is loaded afresh for the second save.
    ASSERT_EQ(SavePrintInfo(LoadPrintInfo(), info), QString());
    ASSERT_EQ(SavePrintInfo(LoadPrintInfo(), info), QString());
    EXPECT_EQ(column(QStringLiteral("SELECT Count(*) FROM [VPrintInfo]")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(LoadPrintInfo(), info);
    // Nz puts a dash only for Null, not for empty text, so three dashes prove that saving leaves
    // these three columns Null.
    EXPECT_EQ(column(QStringLiteral("SELECT Nz([PageWidth],'-') & Nz([PageHeight],'-') & Nz([TextRowHeight],'-') FROM [VPrintInfo]")),
              QStringList{QStringLiteral("---")});
}

// Two windows show the settings; A saves another margin, then B, still showing the old row, saves
// another row count: B is refused and A's margin stays.
TEST_F(PrintSettingsTest, SettingsAnotherWindowSavedSinceTheyWereShownAreNotWrittenOver)
{
    EnsurePrintInfoTable();
    // Both copies are read before either save, so b is out of date as soon as a's change is
    // stored.
    const std::optional<PrintInfo> a = LoadPrintInfo();
    const std::optional<PrintInfo> b = LoadPrintInfo();
    PrintInfo aInfo = a.value_or(PrintInfo{});
    aInfo.upMargin = 15;
    ASSERT_EQ(SavePrintInfo(a, aInfo), QString());
    PrintInfo bInfo = b.value_or(PrintInfo{});
    bInfo.textRowAmount = 8;
    EXPECT_EQ(SavePrintInfo(b, bInfo), loadedrecord::kChangedRecordMessage);
    // The whole row is compared: the refused save may not leave even its row count of 8 behind.
    EXPECT_EQ(LoadPrintInfo(), aInfo);
}

TEST_F(PrintSettingsTest, AnEmptyTableReadsAsNoRow)
{
    EnsurePrintInfoTable();
    mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [VPrintInfo]"));
    // No row is a state of its own, not an error and not the defaults; callers have to decide what
    // to use instead, as value_or does above.
    EXPECT_FALSE(LoadPrintInfo().has_value());
}

TEST(PrintGeometry, TheFooterComesOffTheLongSideAndEveryLengthIsScaled)
{
    PrintInfo info;
    // The footer strip takes 24 mm off the long side: 287 - 24 = 263, which is the height in
    // portrait and the width in landscape. It comes off before the scaling, so at 2.5 the height
    // is 263 / 2.5 = 105.2.
    const struct {
        QSizeF printable;
        bool landscape;
        double s;
        QSizeF sheet;
    } cases[] = {
        {{200, 287}, false, 1, {200, 263}},
        {{200, 287}, false, 2.5, {80, 105.2}},
        {{287, 200}, true, 1, {263, 200}},
    };
    for (const auto& c : cases) {
        const PageGeometry g = GeometryFor(info, c.printable, c.landscape, c.s);
        EXPECT_NEAR(g.sheet.width(), c.sheet.width(), 1e-9);
        EXPECT_NEAR(g.sheet.height(), c.sheet.height(), 1e-9);
        // While the paper's own size is in use, the area to draw on is the whole sheet.
        EXPECT_EQ(g.area, g.sheet);
        EXPECT_DOUBLE_EQ(g.up, 10 / c.s);
        EXPECT_DOUBLE_EQ(g.text.size, 11 / c.s);
    }
    // With 0 here the specific size sets the area, scaled like the rest: 100 / 2.5 = 40 and 120 /
    // 2.5 = 48.
    info.isUsePaperAvailableIn = 0;
    info.specificWidth = 100;
    info.specificHeight = 120;
    const PageGeometry reduced = GeometryFor(info, {200, 287}, false, 2.5);
    EXPECT_DOUBLE_EQ(reduced.area.width(), 40);
    EXPECT_DOUBLE_EQ(reduced.area.height(), 48);
}

// The window on a printer whose sheet, less the footer strip, is 200 by 263 mm.
class PrintSettingsWindowTest : public inventorytest::InventoryBookTest {
protected:
    // The printer is set before the window is made, because the window shows the printer's sheet
    // and checks sizes against it.
    void SetUp() override
    {
        InventoryBookTest::SetUp();
        saved_ = printing::currentPrinter();
        printing::currentPrinter().orientation = 1;
        printing::currentPrinter().widthTwips = 11339;  // 200 mm
        printing::currentPrinter().heightTwips = 16271; // 287 mm
        window = std::make_unique<fmVPrintSetting>();
        window->Initialise();
    }
    // The window goes first, while the book is still open. The printer settings are shared by the
    // whole process, so they are put back for the tests that follow.
    void TearDown() override
    {
        window.reset();
        printing::currentPrinter() = saved_;
        InventoryBookTest::TearDown();
    }
    static int rows() { return column(QStringLiteral("SELECT Count(*) FROM [VPrintInfo]")).value(0).toInt(); }

    std::unique_ptr<fmVPrintSetting> window;

private:
    printing::PrinterSettings saved_;
};

TEST_F(PrintSettingsWindowTest, ANewBookGetsTheTableAndTheWindowShowsTheDefaults)
{
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(window->Frame3->title(), QStringLiteral("打印区域(200*263)"));
    const QLineEdit* boxes[] = {window->txtSpecificWidth, window->txtSpecificHeight, window->txtMargin[0], window->txtMargin[1],
                                window->txtMargin[2],     window->txtMargin[3],      window->txtTextRowAmount};
    QStringList shown;
    for (const QLineEdit* box : boxes)
        shown << box->text();
    EXPECT_EQ(shown, (QStringList{"100", "100", "10", "10", "10", "10", "5"}));
    EXPECT_TRUE(window->chkPaperAvailableIn->isChecked());
    // This box works the other way round from its column: the default row stores 0 and the box is
    // ticked.
    EXPECT_TRUE(window->chkUseEmptyRowFill->isChecked());
    // The specific size can be edited only when the paper's own size is switched off.
    EXPECT_FALSE(window->txtSpecificWidth->isEnabled());
    EXPECT_TRUE(window->Saved());

    fmVPrintSetting again;
    again.Initialise();
    EXPECT_EQ(rows(), 1);
}

TEST_F(PrintSettingsWindowTest, TheChecksRefuseAreasThatDoNotFitAndNoBodyLines)
{
    // On a sheet of 200 by 263 mm, margins of 130 + 130 leave 3 mm and 95 + 95 leave 10 mm; both
    // are refused as margins. 130 + 120 leave 13 mm, which passes that check and is stopped by the
    // later one for legible rows. The specific sizes 210 and 264 are just over the sheet.
    const struct {
        bool paper;
        const char* width;
        const char* height;
        const char* up;
        const char* down;
        const char* left;
        const char* right;
        const char* rows;
        const char* message;
    } cases[] = {
        {true, "100", "100", "130", "130", "10", "10", "5", "上、下边界设定超出范围！"},
        {true, "100", "100", "10", "10", "95", "95", "5", "左、右边界设定超出范围！"},
        {false, "210", "100", "10", "10", "10", "10", "5", "指定宽度超出可用宽度！"},
        {false, "200", "264", "10", "10", "10", "10", "5", "指定高度超出可用高度！"},
        {false, "200", "30", "10", "10", "10", "10", "5", "上、下边界设定超出范围！"},
        {false, "30", "200", "10", "10", "10", "10", "5", "左、右边界设定超出范围！"},
        {true, "100", "100", "10", "10", "10", "10", "", "请输出正文行数！"},
        {true, "100", "100", "10", "10", "10", "10", "0", "请输出正文行数！"},
        // within the sheet, but leaving rows too narrow to read, or none at all
        {true, "100", "100", "10", "10", "10", "10", "9999", "正文每行只有0.0毫米高"},
        {true, "100", "100", "130", "120", "10", "10", "5", "边距和字体占满了打印区域"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        window->chkPaperAvailableIn->setChecked(c.paper);
        window->txtSpecificWidth->setText(QString::fromLatin1(c.width));
        window->txtSpecificHeight->setText(QString::fromLatin1(c.height));
        const char* margins[4] = {c.up, c.down, c.left, c.right};
        for (int i = 0; i < 4; ++i)
            window->txtMargin[i]->setText(QString::fromLatin1(margins[i]));
        window->txtTextRowAmount->setText(QString::fromLatin1(c.rows));
        // The answer is queued before the click, because SaveClicked shows the box and waits for
        // it. The text may be just a part of the message, as with the row height here.
        env.dialogs().expectMsgBox(QString::fromUtf8(c.message), dialogs::vbOK);
        EXPECT_FALSE(window->SaveClicked());
    }
    // Read once after all the cases: had a refused save written anything, the row would differ
    // from the defaults.
    EXPECT_EQ(LoadPrintInfo(), PrintInfo{});
}

TEST_F(PrintSettingsWindowTest, SavingWritesTheControlsIntoTheOneRow)
{
    window->chkUseEmptyRowFill->setChecked(false);
    window->chkPaperAvailableIn->setChecked(false);
    window->txtSpecificWidth->setText(QStringLiteral("180"));
    window->txtSpecificHeight->setText(QStringLiteral("120"));
    window->txtMargin[0]->setText(QStringLiteral("7"));
    // An emptied margin box does not store 0: the right margin ends up as 10.
    window->txtMargin[3]->setText(QString());
    window->txtTextRowAmount->setText(QStringLiteral("12"));
    // Stands in for the font dialog and returns a bold font of 4 points. The size is stored as 8,
    // so the window raises a choice that is too small.
    env.dialogs().answerFont([](const QFont& initial) {
        QFont f = initial;
        f.setPointSizeF(4);
        f.setBold(true);
        return std::optional<QFont>(f);
    });
    // Index 2 is the body text font, as the check on stored.text below shows.
    window->ChooseFont(2);
    ASSERT_TRUE(window->SaveClicked());
    // The second save must take the row written by the first as its starting point; otherwise it
    // would be refused as changed by another window.
    ASSERT_TRUE(window->SaveClicked());
    EXPECT_EQ(rows(), 1);
    const PrintInfo stored = LoadPrintInfo().value();
    // Unticked is stored as 1, and the new window below turns it back into an unticked box.
    EXPECT_EQ(stored.isUseEmptyRowFill, 1);
    EXPECT_EQ(stored.isUsePaperAvailableIn, 0);
    EXPECT_EQ(stored.specificWidth, 180);
    EXPECT_EQ(stored.upMargin, 7);
    EXPECT_EQ(stored.rightMargin, 10);
    EXPECT_EQ(stored.textRowAmount, 12);
    EXPECT_EQ(stored.text.size, 8);
    EXPECT_TRUE(stored.text.bold);

    fmVPrintSetting again;
    again.Initialise();
    EXPECT_FALSE(again.chkUseEmptyRowFill->isChecked());
    EXPECT_TRUE(again.txtSpecificWidth->isEnabled());
}

TEST_F(PrintSettingsWindowTest, OnlyDigitsChangeAMarginBox)
{
    // None of these keys may reach the text, nor may they mark the window as changed.
    QTest::keyClicks(window->txtMargin[0], QStringLiteral("a-."));
    EXPECT_EQ(window->txtMargin[0]->text(), QStringLiteral("10"));
    EXPECT_TRUE(window->Saved());
    EXPECT_TRUE(window->ConfirmReturn()); // unchanged: no question
    QTest::keyClicks(window->txtMargin[0], QStringLiteral("7"));
    // The 7 is added to the 10 already there, because the box was not entered through the focus
    // and its figure is not selected.
    EXPECT_EQ(window->txtMargin[0]->text(), QStringLiteral("107"));
    EXPECT_FALSE(window->Saved());
}

TEST_F(PrintSettingsWindowTest, ReturningWithChangesAsksAndSavesOnYesOnly)
{
    window->txtMargin[0]->setText(QStringLiteral("20"));
    window->chkCutoutLine->click();
    env.dialogs().expectMsgBox(QStringLiteral("数据已经发生变化，请问要存盘吗？"), dialogs::vbNo);
    // True means that the window may close. Answering no allows that too, but leaves the stored
    // margin at 10.
    EXPECT_TRUE(window->ConfirmReturn());
    EXPECT_EQ(LoadPrintInfo()->upMargin, 10);

    // The window still holds the unsaved 20 and the ticked box, so it asks again; this time yes
    // stores both.
    env.dialogs().expectMsgBox(QStringLiteral("数据已经发生变化，请问要存盘吗？"), dialogs::vbYes);
    EXPECT_TRUE(window->ConfirmReturn());
    EXPECT_EQ(LoadPrintInfo()->upMargin, 20);
    EXPECT_EQ(LoadPrintInfo()->isCutoutLine, 1);

    // a refusal keeps the window open
    window->chkCutoutLine->click();
    window->txtTextRowAmount->setText(QString());
    // Two boxes in this order: yes to the question starts a save, and the save then refuses the
    // empty row count. The refusal passes through as false.
    env.dialogs().expectMsgBox(QStringLiteral("数据已经发生变化"), dialogs::vbYes);
    env.dialogs().expectMsgBox(QStringLiteral("请输出正文行数！"), dialogs::vbOK);
    EXPECT_FALSE(window->ConfirmReturn());
}

// Typed as a user types: entering a box selects its figure, so digits replace it; Enter walks the
// boxes and clicks no font label; Esc and the close box ask about a change as 返回 does.
TEST_F(PrintSettingsWindowTest, TheKeyboardWalksTheBoxesAndLeavingAsksAboutChanges)
{
    // Qt gives the keyboard focus only within an active window, so the window has to be shown
    // before any key is typed.
    testsupport::showActive(window.get());
    // Unticking the paper size enables the two size boxes; a disabled box could not take the focus
    // on the next line.
    window->chkPaperAvailableIn->click();
    window->txtSpecificWidth->setFocus();
    QApplication::processEvents();
    testsupport::typeOnFocus(QStringLiteral("180"));
    testsupport::keyOnFocus(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), window->txtSpecificHeight);
    testsupport::typeOnFocus(QStringLiteral("90"));
    testsupport::keyOnFocus(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), window->txtMargin[0]);
    // Each box reads just the typed digits, so entering it selected the old 100. Without that the
    // digits would have joined it.
    EXPECT_EQ(window->txtSpecificWidth->text() + u'|' + window->txtSpecificHeight->text(), QStringLiteral("180|90"));
    EXPECT_TRUE(env.dialogs().recorded().isEmpty()) << "no font dialog";

    struct Case {
        const char* name;
        std::function<void()> leave;
    };
    // Both ways of leaving must pass through the same question, so they run through the same
    // steps.
    const Case ways[] = {{"Esc", [] { testsupport::keyOnFocus(Qt::Key_Escape); }}, {"close box", [this] { window->close(); }}};
    for (const Case& c : ways) {
        SCOPED_TRACE(c.name);
        env.dialogs().clear();
        env.dialogs().expectMsgBox(QStringLiteral("数据已经发生变化，请问要存盘吗？"), dialogs::vbYes);
        // An empty row count makes the save after yes fail, which is what has to keep the window
        // open.
        window->txtTextRowAmount->setText(QString());
        env.dialogs().expectMsgBox(QStringLiteral("请输出正文行数！"), dialogs::vbOK);
        c.leave();
        QApplication::processEvents();
        EXPECT_TRUE(window->isVisible()) << "a refused value keeps the window";
        window->txtTextRowAmount->setText(QStringLiteral("5"));
        // Puts the focus back on a box in the window, so that the next Esc is sent there and not
        // to a widget left by the last round.
        window->txtMargin[0]->setFocus();
    }
    // Every value is valid now, so the same Esc and yes save the settings and close the window.
    env.dialogs().expectMsgBox(QStringLiteral("数据已经发生变化，请问要存盘吗？"), dialogs::vbYes);
    testsupport::keyOnFocus(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(LoadPrintInfo()->specificWidth, 180);
    EXPECT_EQ(LoadPrintInfo()->specificHeight, 90);
}

TEST_F(PrintSettingsWindowTest, TheWindowOpensByName)
{
    auto form = FormRegistry::Create(QStringLiteral("fmVPrintSetting"), nullptr);
    ASSERT_TRUE(form);
    // The title is already set when Create returns; the test itself does not call Initialise.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("打印设置"));
}

} // namespace
