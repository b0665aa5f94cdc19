// The transfer voucher window: new and stored vouchers, the modes a loaded voucher puts it in,
// browsing, the column drag, field activation and what closing leaves behind.
#include "support/ScriptedDialogs.h"
#include "support/VoucherBook.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/app/App.h"
#include "vouchers/entry/VCH_lr_zz.h"
#include "vouchers/store/VoucherLoading.h"
#include "vouchers/store/VoucherMarks.h"

#include <QAction>
#include <QLineEdit>

using namespace voucherentry;
using vouchertest::VoucherBookTest;

namespace {

// Each test puts voucher rows, rights and settings into the test book, opens the real window on
// them, calls the handlers behind its keys, buttons and mouse, and then compares header, lines,
// state and layout with fixed values. Besides the database, the tests and the window share the
// flags in mdlGlobal: whether a stored voucher is opened, whether it was changed, and the
// next-year date. For that reason they are reset before each test, and rows, marks and flags have
// to be in place before Load runs.
class VCH_lr_zzTest : public VoucherBookTest {
protected:
    // These globals live as long as the process, so a value left by one test would change what the
    // next window opens: a stored voucher instead of a new one, or next year's table instead of
    // this year's.
    void SetUp() override
    {
        VoucherBookTest::SetUp();
        mdlGlobal::gstrNextYearDate.clear();
        mdlGlobal::gblnOpenVoucher = false;
        mdlGlobal::gblnVoucherDirty = false;
    }
    void TearDown() override
    {
        // The fixed clock is global too. Releasing it here rather than in the tests also covers a
        // test that stops early at a failed ASSERT.
        app::setFixedNow(std::nullopt);
        VoucherBookTest::TearDown();
    }

    // One line of voucher 记 number in May 2024, at line position fcash.
    static void storeLine(int number, int fcash, const QVariantMap& extra = {})
    {
        // The defaults make one debit line of 100.00 on account 1001, dated 10 May 2024. It has no
        // credit side, so a test that needs a second line stores it itself.
        QVariantMap row{{QStringLiteral("fdate"), QDateTime(QDate(2024, 5, 10), QTime(0, 0))},
                        {QStringLiteral("fperiod"), QStringLiteral("202405")},
                        {QStringLiteral("ue"), QStringLiteral("5")},
                        {QStringLiteral("fgroup"), QStringLiteral("记")},
                        {QStringLiteral("fnum"), QString::number(number)},
                        {QStringLiteral("fcash"), QString::number(fcash)},
                        {QStringLiteral("facctid"), QStringLiteral("1001")},
                        {QStringLiteral("facctid1"), QStringLiteral("1001")},
                        {QStringLiteral("kmname"), QStringLiteral("库存现金")},
                        {QStringLiteral("fdebit"), QStringLiteral("100.00")},
                        {QStringLiteral("fpreparer"), QStringLiteral("制单员")}};
        // insert replaces the value of a key that is already there, so extra overrides the
        // defaults. Passing fdebit with an empty QString turns the default debit line into one
        // without a debit.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            row.insert(it.key(), it.value());
        testsupport::InsertRow(QStringLiteral("xpzk"), row);
    }

    static void setRight(const QString& right, bool granted)
    {
        // The right is placed in the statement as a column name, so it must be a column of
        // xyyhglk, such as x0 or x1. Just the row of the current user changes.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE xyyhglk SET [%1] = %2 WHERE UserName = %3")
                               .arg(right, granted ? QStringLiteral("True") : QStringLiteral("False"),
                                    mdlDAO::QuoteSql(mdlGlobal::gstrUserName)));
    }

    // The window opened on voucher 记 number of May, as the openers hand a stored voucher over.
    static std::unique_ptr<VCH_lr_zz> openStored(int number)
    {
        // The number reaches the window through the marked rows, not through a member, so marking
        // must come before Load. The month is fixed at 5: rows stored under another ue cannot be
        // opened with this helper.
        MarkVoucher(QStringLiteral("5"), QStringLiteral("记"), QString::number(number));
        mdlGlobal::gblnOpenVoucher = true;
        return openWindow(QStringLiteral("记"));
    }

    static std::unique_ptr<VCH_lr_zz> openWindow(const QString& word)
    {
        auto form = std::make_unique<VCH_lr_zz>();
        // The word has to be set before Load, which builds the title and, for a new voucher, the
        // next number from it.
        form->CredenceWord = word;
        form->Load();
        return form;
    }

    static QStringList markedNumbers()
    {
        // DISTINCT folds the lines of one voucher together: voucher 5 with two marked lines gives
        // a single "5", while a second marked voucher would show up as another entry.
        return column(QStringLiteral("SELECT DISTINCT fnum FROM xpzk WHERE ") + VoucherMarks::MarkedRows(QStringLiteral("xpzk")));
    }

    static bool enabled(VCH_lr_zz& form, int button) { return form.ToolbarButton(button)->isEnabled(); }
    static bool menuEnabled(VCH_lr_zz& form, const char* item)
    {
        return form.MenuItem(QString::fromLatin1(item))->isEnabled();
    }

    // An answer must be queued with expectMsgBox before the call that opens the box; recorded()
    // then holds the boxes in the order they were shown.
    testsupport::ScriptedDialogs boxes;
};

// The day comes from today but is cut to the last day of the voucher's month: 31 May gives 30 in
// April and 29 in February 2024, while 15 stays 15.
TEST_F(VCH_lr_zzTest, NewVoucherTakesTheNextNumberAndKeepsTheDayInsideTheMonth)
{
    struct Case {
        QDate today;
        int month;
        QString day;
    };
    for (const Case& c : {Case{QDate(2024, 5, 31), 4, QStringLiteral("30")}, Case{QDate(2024, 5, 31), 2, QStringLiteral("29")},
                          Case{QDate(2024, 5, 15), 4, QStringLiteral("15")}}) {
        SCOPED_TRACE(c.month);
        // The last case uses month 4 again, so without this the rows of the first case would still
        // be there beside its own.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
        // The voucher's month comes from this setting, not from the clock, which stays in May for
        // all cases.
        setSettings({{QStringLiteral("ue"), c.month}});
        for (int number = 1; number <= 3; ++number)
            storeLine(number, 1, {{QStringLiteral("ue"), QString::number(c.month)}});
        // A higher number under another word: if words were counted together, the new voucher
        // would get 10 instead of 4.
        storeLine(9, 1, {{QStringLiteral("fgroup"), QStringLiteral("转")}, {QStringLiteral("ue"), QString::number(c.month)}});
        app::setFixedNow(QDateTime(c.today, QTime(9, 0)));

        auto form = openWindow(QStringLiteral("记"));
        EXPECT_EQ(form->Header().Vnumber, QStringLiteral("4"));
        EXPECT_EQ(form->windowTitle(), QStringLiteral("正在录入：记"));
        EXPECT_EQ(form->Header().VoucherDay, c.day);
        EXPECT_EQ(form->Header().ue, QString::number(c.month));
        EXPECT_EQ(form->Header().VoucherYear, QStringLiteral("2024"));
        EXPECT_EQ(form->Header().Fpreparer, mdlGlobal::gstrUserName);
        EXPECT_FALSE(form->State().ForeignMode);
        EXPECT_EQ(form->State().Current, Field::InFdj);
    }
}

TEST_F(VCH_lr_zzTest, NextYearEntryNumbersFromTheNextYearTable)
{
    // Counting this row would give number 6; the table for next year holds just number 1 and so
    // gives 2.
    storeLine(5, 1); // this year's 记 5 must not count
    testsupport::InsertRow(QStringLiteral("xpzk_Next"), {{QStringLiteral("fgroup"), QStringLiteral("记")},
                                                         {QStringLiteral("fnum"), QStringLiteral("1")},
                                                         {QStringLiteral("ue"), QStringLiteral("2")},
                                                         {QStringLiteral("fcash"), QStringLiteral("1")}});
    // Year 2025 and month 2 are taken from this date. The day still comes from the clock below: 30
    // is cut to 28, the last day of February 2025.
    mdlGlobal::gstrNextYearDate = QStringLiteral("2025年2月1日");
    app::setFixedNow(QDateTime(QDate(2024, 12, 30), QTime(9, 0)));
    auto form = openWindow(QStringLiteral("记"));
    // The header was filled during Load, so clearing the global now does not affect the checks
    // that follow.
    mdlGlobal::gstrNextYearDate.clear();
    EXPECT_EQ(form->Header().VoucherYear, QStringLiteral("2025"));
    EXPECT_EQ(form->Header().ue, QStringLiteral("2"));
    EXPECT_EQ(form->Header().Vnumber, QStringLiteral("2"));
    EXPECT_EQ(form->Header().VoucherDay, QStringLiteral("28"));
}

TEST_F(VCH_lr_zzTest, StoredVoucherLoadsItsRowsInLineOrderWithTheCurrencyLayout)
{
    // The voucher line stores the code 02, but the window shows the name, so MoneyKind is expected
    // to be 美元.
    testsupport::InsertRow(QStringLiteral("bibie"), {{QStringLiteral("bbdm"), QStringLiteral("02")},
                                                     {QStringLiteral("biming"), QStringLiteral("美元")}});
    // Position 3 is inserted before position 1, and position 2 is left out. The window must sort
    // by fcash and close the gap, so this row ends up at index 1.
    storeLine(7, 3, {{QStringLiteral("facctid1"), QStringLiteral("2202")},
                     {QStringLiteral("kmname"), QStringLiteral("应付账款")},
                     {QStringLiteral("fdebit"), QString()},
                     {QStringLiteral("fcredit"), QStringLiteral("2500.75")},
                     {QStringLiteral("fexp"), QStringLiteral("付货款")},
                     {QStringLiteral("bj"), false}});
    storeLine(7, 1, {{QStringLiteral("facctid1"), QStringLiteral("1002")},
                     {QStringLiteral("kmname"), QStringLiteral("银行存款")},
                     {QStringLiteral("fdebit"), QStringLiteral("2500.75")},
                     {QStringLiteral("ffcyamtborrow"), QStringLiteral("-100.00")},
                     {QStringLiteral("fcyid"), QStringLiteral("02")},
                     {QStringLiteral("fexchrate"), QStringLiteral("25.0075")},
                     {QStringLiteral("zsfs"), QStringLiteral("*")},
                     {QStringLiteral("fexp"), QStringLiteral("付货款")},
                     {QStringLiteral("bj"), true},
                     {QStringLiteral("fattchment"), QStringLiteral("2")},
                     {QStringLiteral("iscredit"), true},
                     {QStringLiteral("fsettleno"), QStringLiteral("ZP001")}});
    // Loading goes by the marks: if this row were read as well, LineCount would be 3.
    storeLine(8, 1); // another voucher, not marked

    auto form = openStored(7);
    const VoucherLine& lines = form->Lines();
    EXPECT_EQ(form->State().LineCount, 2);
    EXPECT_EQ(lines.AccoutCode[0], QStringLiteral("1002"));
    // Amounts are held as text in cents without a decimal point: 2500.75 becomes "250075", and
    // -100.00 becomes "-10000" with the negative flag set to 1.
    EXPECT_EQ(lines.BorrowMoney[0], QStringLiteral("250075"));
    EXPECT_EQ(lines.OriginalMoney[0], QStringLiteral("-10000"));
    EXPECT_EQ(lines.OriginalNegative[0], 1);
    EXPECT_EQ(lines.MoneyKind[0], QStringLiteral("美元"));
    EXPECT_EQ(lines.ExchangeRate[0], QStringLiteral("25.0075"));
    EXPECT_EQ(lines.Abstract[0], QStringLiteral("付货款"));
    EXPECT_TRUE(lines.IsCredit[0]);
    EXPECT_EQ(lines.SettleNo[0], QStringLiteral("ZP001"));
    EXPECT_EQ(lines.AccoutCode[1], QStringLiteral("2202"));
    EXPECT_EQ(lines.LendMoney[1], QStringLiteral("250075"));
    // An empty amount is loaded as "00", not as an empty string, so code that tests for a missing
    // amount must expect this form.
    EXPECT_EQ(lines.BorrowMoney[1], QStringLiteral("00"));
    // Both rows store the same summary, but bj is false on this one, which marks it as carried
    // down from the line above.
    EXPECT_EQ(lines.Abstract[1], QString()) << "a carried-down summary shows empty";
    EXPECT_EQ(lines.AccoutCode[2], QString());
    EXPECT_EQ(form->Header().Vnumber, QStringLiteral("7"));
    EXPECT_EQ(form->Header().LoadedVnumber, QStringLiteral("7"));
    EXPECT_EQ(form->Header().fattchment, QStringLiteral("2"));
    EXPECT_EQ(form->Header().VoucherDay, QStringLiteral("10"));
    EXPECT_EQ(form->Header().Fpreparer, QStringLiteral("制单员"));
    // Nobody switched the format here: the line with a currency made Load choose the currency
    // layout, in which the debit column has 9 digits instead of the 10 of the plain layout.
    EXPECT_TRUE(form->State().ForeignMode);
    EXPECT_TRUE(form->Layout().ForeignMode());
    EXPECT_EQ(form->Layout().Digits(Borrow), 9);
    EXPECT_FALSE(form->ControlInput);
    EXPECT_FALSE(enabled(*form, 12)) << "a loaded voucher keeps its word";
}

TEST_F(VCH_lr_zzTest, AVoucherWithAnEmptyNumberShowsNumberOne)
{
    // The 0 merely fills the parameter; extra replaces fnum with an empty string.
    storeLine(0, 1, {{QStringLiteral("fnum"), QString()}});
    // openStored always passes a number as text, so the empty number has to be marked directly.
    // The expected 1 matches the one row stored.
    EXPECT_EQ(VoucherMarks::MarkVoucher(QStringLiteral("xpzk"), 5, QStringLiteral("记"), QString()), 1);
    mdlGlobal::gblnOpenVoucher = true;
    auto form = openWindow(QStringLiteral("记"));
    EXPECT_EQ(form->Header().Vnumber, QStringLiteral("1"));
}

TEST_F(VCH_lr_zzTest, PostedAuditedOrUnauthorisedVouchersOpenViewOnly)
{
    struct Case {
        const char* name;
        QVariantMap row;
        bool modifyRight;
        bool viewOnly;
    };
    // Each locked case has a single cause. The posted and audited rows keep the modify right, and
    // the case without x1 uses an ordinary open row, so a failure points to one condition.
    const QList<Case> cases{
        {"open", {}, true, false},
        {"posted", {{QStringLiteral("fposted"), true}}, true, true},
        {"audited", {{QStringLiteral("fchecker"), QStringLiteral("审核员")}}, true, true},
        {"without x1", {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
        storeLine(1, 1, c.row);
        // The right must be set before the window opens, because the lock is decided while the
        // voucher loads.
        setRight(QStringLiteral("x1"), c.modifyRight);
        auto form = openStored(1);
        // ControlInput set to true means that input is locked, so it equals viewOnly, while the
        // buttons, menu items and editor are compared the other way round where needed.
        EXPECT_EQ(form->ControlInput, c.viewOnly);
        EXPECT_EQ(enabled(*form, 2), !c.viewOnly);
        EXPECT_EQ(menuEnabled(*form, "cp"), !c.viewOnly);
        EXPECT_EQ(menuEnabled(*form, "fy"), !c.viewOnly);
        EXPECT_EQ(form->Editor()->isReadOnly(), c.viewOnly);
    }
}

TEST_F(VCH_lr_zzTest, OpenedBesideTheAssetCardSkipsTheModifyRightAndBrowsing)
{
    storeLine(1, 1);
    setRight(QStringLiteral("x1"), false);
    QWidget card;
    // The card is neither shown nor handed to the form; that a widget of this object name exists
    // is enough. It is declared before the form and therefore outlives it.
    card.setObjectName(QStringLiteral("FA_zcbd"));
    auto form = openStored(1);
    // The same row and missing right lock the window in the "without x1" case above, so the
    // difference comes from the card alone.
    EXPECT_FALSE(form->ControlInput);
    for (int button : {14, 19, 20, 21, 22})
        EXPECT_FALSE(enabled(*form, button)) << button;
    EXPECT_FALSE(menuEnabled(*form, "pzsh"));
    EXPECT_TRUE(enabled(*form, 2));
}

TEST_F(VCH_lr_zzTest, AuditIsOfferedOnlyInAnOpenMonth)
{
    storeLine(1, 1);
    // The window is a temporary that is destroyed at the end of the statement, so the next check
    // opens a new one, which sees the changed setting.
    EXPECT_TRUE(enabled(*openStored(1), 14));
    // The digit in sfjz5 is the month: setting it closes May, the month of the stored voucher.
    setSettings({{QStringLiteral("sfjz5"), true}});
    EXPECT_FALSE(enabled(*openStored(1), 14));
}

TEST_F(VCH_lr_zzTest, BrowsingSkipsGapsAndMarksOnlyTheVoucherShown)
{
    // Numbers 3 and 4 are missing, so Next on 2 has to reach 5 instead of stopping at 3 or
    // starting a new voucher.
    for (int number : {1, 2, 5})
        storeLine(number, 1);
    // With a second line, the test also shows that the line count follows the voucher shown and
    // that its rows are marked as one voucher.
    storeLine(5, 2, {{QStringLiteral("fdebit"), QString()}, {QStringLiteral("fcredit"), QStringLiteral("100.00")}});
    auto form = openStored(2);

    form->WhenPressNext();
    EXPECT_EQ(form->Header().Vnumber, QStringLiteral("5"));
    EXPECT_EQ(form->State().LineCount, 2);
    // The mark has moved from 2 to 5. If the old one stayed, a later load by marks would mix the
    // lines of both vouchers.
    EXPECT_EQ(markedNumbers(), QStringList{QStringLiteral("5")});

    form->WhenPressPrevious();
    EXPECT_EQ(form->Header().Vnumber, QStringLiteral("2"));
    form->WhenPressFirst();
    EXPECT_EQ(form->Header().Vnumber, QStringLiteral("1"));
    form->WhenPressPrevious();
    EXPECT_EQ(form->Header().Vnumber, QStringLiteral("1")) << "the first voucher is loaded again";
    form->WhenPressLast();
    EXPECT_EQ(form->Header().Vnumber, QStringLiteral("5"));
    EXPECT_EQ(markedNumbers(), QStringList{QStringLiteral("5")});
}

TEST_F(VCH_lr_zzTest, NextOnTheLastVoucherStartsANewOneOnlyWithTheEntryRightInAnOpenMonth)
{
    // All vouchers are audited, so the window is locked on 5, and the new voucher at the end has
    // to lift that lock itself.
    for (int number : {1, 2, 5})
        storeLine(number, 1, {{QStringLiteral("fchecker"), QStringLiteral("审核员")}});

    // The right and the closed month are tried one after the other, each blocking Next on its own.
    // Both change while the window is open, so Next must read them when pressed and not rely on
    // what Load saw.
    setRight(QStringLiteral("x0"), false);
    auto form = openStored(5);
    form->WhenPressNext();
    EXPECT_EQ(form->Header().Vnumber, QStringLiteral("5"));
    EXPECT_TRUE(mdlGlobal::gblnOpenVoucher);

    setRight(QStringLiteral("x0"), true);
    setSettings({{QStringLiteral("sfjz5"), true}});
    form->WhenPressNext();
    EXPECT_EQ(form->Header().Vnumber, QStringLiteral("5")) << "a closed month takes no new voucher";

    setSettings({{QStringLiteral("sfjz5"), false}});
    form->WhenPressNext();
    // From here the window holds a new voucher, numbered 5 + 1 = 6, and the flag that told it to
    // open a stored one is off.
    EXPECT_FALSE(mdlGlobal::gblnOpenVoucher);
    EXPECT_EQ(form->Header().Vnumber, QStringLiteral("6"));
    EXPECT_EQ(form->Header().Fchecker, QString());
    EXPECT_FALSE(form->ControlInput) << "the audited voucher's lock does not carry over";
    EXPECT_FALSE(enabled(*form, 14));
    EXPECT_TRUE(enabled(*form, 2));
    EXPECT_TRUE(enabled(*form, 12));
    EXPECT_TRUE(menuEnabled(*form, "pzz"));
    EXPECT_EQ(form->Lines().AccoutCode[0], QString());

    // Voucher 6 has not been stored, so a second Next must neither move on to 7 nor load anything.
    form->WhenPressNext();
    EXPECT_EQ(form->Header().Vnumber, QStringLiteral("6")) << "Next on a new voucher does nothing";
}

TEST_F(VCH_lr_zzTest, ChangedVoucherAsksBeforeBrowsingAndCancelStays)
{
    for (int number : {1, 2})
        storeLine(number, 1);
    auto form = openStored(1);
    // The flag is set by hand, since no cell is edited; it alone makes the window ask.
    mdlGlobal::gblnVoucherDirty = true;
    boxes.expectMsgBox(QStringLiteral("数据已经更改，保存吗？"), dialogs::vbCancel);
    form->WhenPressNext();
    EXPECT_EQ(form->Header().Vnumber, QStringLiteral("1"));
    EXPECT_TRUE(mdlGlobal::gblnVoucherDirty);

    // No drops the changes: the flag is cleared and browsing goes on, whereas Cancel above kept
    // both the voucher and the flag.
    boxes.expectMsgBox(QStringLiteral("数据已经更改，保存吗？"), dialogs::vbNo);
    form->WhenPressNext();
    EXPECT_EQ(form->Header().Vnumber, QStringLiteral("2"));
    EXPECT_FALSE(mdlGlobal::gblnVoucherDirty);
    ASSERT_EQ(boxes.recorded().size(), 2);
    EXPECT_EQ(boxes.recorded().at(0).title, QStringLiteral("提示"));
}

TEST_F(VCH_lr_zzTest, DraggedColumnBorderSnapsToTenPixelSteps)
{
    struct Case {
        int release;
        int width;
    };
    // The border starts at 180 with a width of 158. Released at 183 it falls back to 158, at 186
    // it takes one step to 168, at 175 it stays, and at 170 as well as 161 it goes one step down
    // to 148. Releases at 10 and 625 lie outside the frame and leave the width alone.
    for (const Case& c : {Case{183, 158}, Case{186, 168}, Case{175, 158}, Case{170, 148}, Case{161, 148}, Case{10, 158},
                          Case{625, 158}}) {
        SCOPED_TRACE(c.release);
        auto form = openWindow(QStringLiteral("记"));
        // The move comes before the press because it is what puts the window into the sizing state
        // that the press turns into a drag.
        form->MouseMove(180, 150, false);
        ASSERT_TRUE(form->SizingPointer());
        form->MouseDown(180, 150);
        ASSERT_EQ(form->DragState(), 1);
        form->MouseUp(c.release, 150);
        EXPECT_EQ(form->Layout().Width(Abstract), c.width);
        // The summary column begins at 22, so the next one must follow the new width: with 168 it
        // starts at 190.
        EXPECT_EQ(form->Layout().Head(Accout).left, 22 + c.width);
        EXPECT_EQ(form->DragState(), 0);
    }
}

TEST_F(VCH_lr_zzTest, DebitBorderDraggedToTheEdgeStopsTenPixelsShortAndCutsTheCredit)
{
    auto form = openWindow(QStringLiteral("记"));
    form->MouseMove(520, 160, false);
    form->MouseDown(520, 160);
    // Moving the border from 520 to 616 would round to 620, the right edge of the frame, and leave
    // no credit column. It stops at 610 instead: the debit grows by 90 to 190, and the credit
    // keeps 10 pixels, room for one digit.
    form->MouseUp(616, 160);
    EXPECT_EQ(form->Layout().Width(Borrow), 190);
    EXPECT_EQ(form->Layout().Head(Lend).left, 610);
    EXPECT_EQ(form->Layout().Head(Lend).right, 620);
    EXPECT_EQ(form->Layout().Digits(Lend), 1);
}

TEST_F(VCH_lr_zzTest, AReleaseWithoutADragChangesNoWidth)
{
    auto form = openWindow(QStringLiteral("记"));
    form->MouseMove(180, 150, false);
    form->MouseDown(180, 150);
    form->MouseUp(186, 150);
    ASSERT_EQ(form->Layout().Width(Abstract), 168);
    // This press is inside a column, away from any border. The release must not reuse the start
    // point of the drag just finished, or the width would move away from 168.
    form->MouseMove(300, 250, false);
    form->MouseDown(300, 250);
    form->MouseUp(300, 250);
    EXPECT_EQ(form->Layout().Width(Abstract), 168);
}

TEST_F(VCH_lr_zzTest, ClicksActivateTheFieldUnderThemOrPutTheEditorBack)
{
    // bj is true so that the summary is shown; a carried-down one would leave the editor empty.
    storeLine(1, 1, {{QStringLiteral("fexp"), QStringLiteral("提现")}, {QStringLiteral("bj"), true}});
    auto form = openStored(1);
    const Rect day = form->Layout().Wide().Day;
    form->MouseDown(day.left + 1, day.top + 1);
    EXPECT_EQ(form->State().Current, Field::InDay);
    EXPECT_EQ(form->Editor()->text(), QStringLiteral("10"));

    const Rect summary = form->Layout().Cell(Abstract, 0);
    form->MouseDown(summary.left + 1, summary.top + 1);
    EXPECT_EQ(form->State().Current, Field::InAbstract);
    EXPECT_EQ(form->Editor()->text(), QStringLiteral("提现"));
    EXPECT_EQ(form->Editor()->maxLength(), 50);

    // The voucher has one line, so index 1 is still empty and index 2 lies below an incomplete
    // line. The editor returns to row 0, where it was.
    const Rect belowIncomplete = form->Layout().Cell(Abstract, 2);
    form->MouseDown(belowIncomplete.left + 1, belowIncomplete.top + 1);
    EXPECT_EQ(form->State().Current, Field::InAbstract);
    EXPECT_EQ(form->State().TextRow, 0) << "a line below an incomplete line is not entered";

    const Rect total = form->Layout().Cell(Abstract, 6);
    form->MouseDown(total.left + 1, total.top + 1);
    EXPECT_EQ(form->State().TextRow, 0) << "the totals row is never entered";

    // The frame runs from 22 to 620, so x = 10 and x = 700 miss it on either side even though
    // their heights match a line and the day field.
    form->MouseDown(10, summary.top + 1);
    form->MouseDown(700, day.top + 1);
    EXPECT_EQ(form->State().Current, Field::InAbstract) << "clicks outside the frame's width are ignored";

    const Rect debit = form->Layout().Cell(Borrow, 1);
    // The click lands near the right end, where the 分 digit stands. As the amount is zero, the
    // cursor goes to index 2 all the same, counted from the right: 分 0, 角 1, 元 2.
    form->MouseDown(debit.right - 5, debit.top + 2);
    EXPECT_EQ(form->State().Current, Field::InBorrow);
    EXPECT_EQ(form->State().DigitIndex, 2) << "a zero amount puts the cursor under 元";
}

TEST_F(VCH_lr_zzTest, FormatChangeSwitchesTheColumnsWithoutTouchingAmounts)
{
    storeLine(1, 1, {{QStringLiteral("fdebit"), QStringLiteral("12.34")}});
    auto form = openStored(1);
    ASSERT_FALSE(form->State().ForeignMode);
    // The voucher has no currency, so this is a switch of the display only; after switching back,
    // 12.34 must still be held as "1234".
    form->WhenPressFormatChange();
    EXPECT_TRUE(form->State().ForeignMode);
    EXPECT_EQ(form->Layout().Width(Original), 90);
    form->WhenPressFormatChange();
    EXPECT_FALSE(form->State().ForeignMode);
    EXPECT_EQ(form->Layout().Digits(Borrow), 10);
    EXPECT_EQ(form->Lines().BorrowMoney[0], QStringLiteral("1234"));
}

TEST_F(VCH_lr_zzTest, PrintingWithoutThePrintRightIsRefused)
{
    // Withdrawn before the window opens, so that the button and menu item are already disabled by
    // the load.
    setRight(QStringLiteral("x4"), false);
    auto form = openWindow(QStringLiteral("记"));
    EXPECT_FALSE(enabled(*form, 5));
    EXPECT_FALSE(menuEnabled(*form, "dy"));
    EXPECT_TRUE(enabled(*form, 6));
    boxes.expectMsgBox(QStringLiteral("您没有使用该功能的权限！"), dialogs::vbOK);
    // Called directly, past the disabled button: the routine checks the right itself, shows the
    // refusal and returns false.
    EXPECT_FALSE(form->PrintCurrentVoucher(2));
    EXPECT_EQ(boxes.recorded().at(0).title, QStringLiteral("Corvane财务软件"));
}

TEST_F(VCH_lr_zzTest, ClosingMakesItsWordTheDefaultAndResetsTheOpenerMembers)
{
    // The audited row locks the window, so ControlInput is true before closing and its reset can
    // be seen afterwards.
    storeLine(1, 1, {{QStringLiteral("fchecker"), QStringLiteral("审核员")}});
    auto form = openStored(1);
    // Changed after loading, so the default word must come from the member as it stands at
    // closing, not from the voucher that was opened.
    form->CredenceWord = QStringLiteral("转");
    form->IsCheck = true;
    mdlGlobal::gblnVoucherDirty = true;
    ASSERT_TRUE(form->ControlInput);
    // No answer is queued although the voucher counts as changed: the question belongs to the quit
    // key, not to reject.
    form->reject();
    // The list must hold exactly 转, so the mark of the former default word has to be removed as
    // well.
    EXPECT_EQ(column(QStringLiteral("SELECT lb FROM m4box WHERE tcbj <> 0")), QStringList{QStringLiteral("转")});
    EXPECT_FALSE(form->ControlInput);
    EXPECT_FALSE(form->IsCheck);
    EXPECT_FALSE(mdlGlobal::gblnVoucherDirty);
    EXPECT_EQ(form->Lines().size(), 0);
}

TEST_F(VCH_lr_zzTest, QuitOnAChangedVoucherAsksAndCancelKeepsTheWindow)
{
    auto form = openWindow(QStringLiteral("记"));
    // Without show the window would be invisible from the start, and the last check would pass
    // even if quitting did nothing.
    form->show();
    mdlGlobal::gblnVoucherDirty = true;
    boxes.expectMsgBox(QStringLiteral("数据已经更改"), dialogs::vbCancel);
    form->WhenPressQuitKey();
    EXPECT_TRUE(form->isVisible());
    // Cancel left the changed flag set, so the second quit asks again; this time No closes the
    // window without saving.
    boxes.expectMsgBox(QStringLiteral("数据已经更改"), dialogs::vbNo);
    form->WhenPressQuitKey();
    EXPECT_FALSE(form->isVisible());
}

} // namespace
