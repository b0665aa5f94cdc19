// Inserting, removing and emptying lines of the voucher on screen.
#include "vouchers/entry/VoucherEntryFixture.h"

using namespace entrytest;

namespace {

// Drives the voucher window through its insert, delete and renew handlers and compares the line
// arrays before and after. The tests open a window, write lines into it with setLine and usually
// place the cursor with press, because insert and delete work on the current row. Line amounts are
// handed over in cents and read back as text. The changed flag is a global shared by all windows,
// not a member of the form.
class VoucherLinesTest : public VoucherEntryTest {
protected:
    // Lines 0 … count-1: summary "L<i>", cash account, i+1 yuan on the debit.
    static void fill(VCH_lr_zz& form, int count)
    {
        for (int i = 0; i < count; ++i)
            setLine(form, i, QStringLiteral("L%1").arg(i), QStringLiteral("1001"), (i + 1) * 100, 0);
    }
    static QStringList summaries(VCH_lr_zz& form, int count) { return form.Lines().Abstract.mid(0, count); }
};

TEST_F(VoucherLinesTest, InsertOpensAnEmptyLineAtTheCurrentRowOfACompleteLine)
{
    auto form = openWindow();
    fill(*form, 5);
    // The row comes from the cursor, so this press decides that the new line opens at index 2.
    press(*form, Borrow, 2);
    ASSERT_EQ(form->State().Current, Field::InBorrow);

    form->WhenPressInsertKey();

    EXPECT_EQ(summaries(*form, 6), QStringList({QStringLiteral("L0"), QStringLiteral("L1"), QString(), QStringLiteral("L2"),
                                                QStringLiteral("L3"), QStringLiteral("L4")}));
    // A cleared line is not made of empty strings: an amount without value is "00" and a line
    // without item class holds "(无)".
    EXPECT_EQ(form->Lines().BorrowMoney[2], QStringLiteral("00"));
    EXPECT_EQ(form->Lines().ItemClass[2], QStringLiteral("(无)"));
    // The amount has to travel with its summary: the 300 of L2 was at index 2 before the insert.
    EXPECT_EQ(form->Lines().BorrowMoney[3], QStringLiteral("300"));
    EXPECT_TRUE(mdlGlobal::gblnVoucherDirty);
}

TEST_F(VoucherLinesTest, InsertRefusesAnIncompleteOrGappedVoucher)
{
    struct Case {
        const char* name;
        std::function<void(VCH_lr_zz&)> arrange;
        QString message;
    };
    const std::vector<Case> cases{
        {"gap before a filled line",
         [](VCH_lr_zz& f) {
             fill(f, 3);
             setLine(f, 1, {}, {}, 0, 0);
             press(f, Abstract, 0);
         },
         QStringLiteral("请输入会计科目！")},
        {"current line without amount",
         [](VCH_lr_zz& f) {
             fill(f, 2);
             setLine(f, 2, QStringLiteral("L2"), QStringLiteral("1001"), 0, 0);
             press(f, Abstract, 2);
         },
         QStringLiteral("请输入会计分录金额！")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = openWindow();
        c.arrange(*form);
        // Four summaries reach past the filled lines, so a line pushed down by a wrongly accepted
        // insert would show up.
        const QStringList before = summaries(*form, 4);
        // The message is not announced beforehand; it is looked up in the recorded texts after the
        // command.
        boxes.allowUnexpected(true);
        form->WhenPressInsertKey();
        EXPECT_EQ(summaries(*form, 4), before);
        EXPECT_TRUE(boxes.texts().contains(c.message)) << boxes.texts().join(u'\n').toStdString();
        boxes.clear();
    }
}

TEST_F(VoucherLinesTest, OutsideALineTheCommandsMoveNothingButMarkTheVoucherChanged)
{
    auto form = openWindow();
    fill(*form, 3);
    ASSERT_EQ(form->State().Current, Field::InFdj);
    for (auto command : {&VCH_lr_zz::WhenPressInsertKey, &VCH_lr_zz::WhenPressDeleteKey}) {
        // Both commands run on the same window, so the flag is lowered each time; otherwise the
        // second check would pass on what the first command left.
        mdlGlobal::gblnVoucherDirty = false;
        ((*form).*command)();
        EXPECT_EQ(summaries(*form, 4), QStringList({QStringLiteral("L0"), QStringLiteral("L1"), QStringLiteral("L2"), QString()}));
        EXPECT_TRUE(mdlGlobal::gblnVoucherDirty);
    }
}

TEST_F(VoucherLinesTest, DeleteMovesTheLinesBelowUp)
{
    auto form = openWindow();
    fill(*form, 5);
    press(*form, Abstract, 3);
    form->WhenPressDeleteKey();
    EXPECT_EQ(summaries(*form, 5), QStringList({QStringLiteral("L0"), QStringLiteral("L1"), QStringLiteral("L2"),
                                                QStringLiteral("L4"), QString()}));
    EXPECT_EQ(form->Lines().BorrowMoney[3], QStringLiteral("500"));
    EXPECT_EQ(form->Lines().BorrowMoney[4], QStringLiteral("00"));
}

// Every slot is saved, so an insert that would push a line out of the last slot is refused instead.
TEST_F(VoucherLinesTest, InsertNeverPushesALineOutOfTheSavedSlots)
{
    auto form = openWindow();
    fill(*form, 1);
    setLine(*form, MaxLine, QStringLiteral("最后"), QStringLiteral("1001"), 100, 0);
    press(*form, Abstract, 0);
    boxes.expectMsgBox(QStringLiteral("凭证分录已满"), dialogs::vbOK);
    form->WhenPressInsertKey();
    EXPECT_EQ(form->Lines().Abstract[0], QStringLiteral("L0"));
    EXPECT_EQ(form->Lines().Abstract[MaxLine], QStringLiteral("最后"));

    // a line in the slots past the page limit moves down with the others
    setLine(*form, MaxLine, {}, {}, 0, 0);
    setLine(*form, 505, QStringLiteral("后面"), QStringLiteral("1001"), 100, 0);
    // With the last slot empty the same insert at row 0 goes through: L0 moves to 1 and the line
    // at 505 to 506.
    form->WhenPressInsertKey();
    EXPECT_EQ(form->Lines().Abstract[506], QStringLiteral("后面"));
    EXPECT_EQ(form->Lines().Abstract[1], QStringLiteral("L0"));
}

TEST_F(VoucherLinesTest, EmptyingKeepsTheHeaderAndTakesTodayWithinTheMonth)
{
    struct Case {
        QDate today;
        QString month;
        QString day;
    };
    // Day 31 does not exist in February 2024 and is cut to 29, while day 15 fits and is taken
    // unchanged.
    for (const Case& c : {Case{QDate(2024, 1, 31), QStringLiteral("2"), QStringLiteral("29")},
                          Case{QDate(2024, 1, 15), QStringLiteral("2"), QStringLiteral("15")}}) {
        SCOPED_TRACE(c.day.toStdString());
        auto form = openWindow();
        // The clock is set after the window has opened, so the expected day has to be read by the
        // renew command itself.
        app::setFixedNow(QDateTime(c.today, QTime(9, 0)));
        form->Header().ue = c.month;
        form->Header().fattchment = QStringLiteral("3");
        form->Header().sUserItem = QStringLiteral("下");
        fill(*form, 3);
        const QString number = form->Header().Vnumber;

        form->WhenPressRenewKey();

        EXPECT_EQ(form->Header().VoucherDay, c.day);
        EXPECT_TRUE(form->Header().fattchment.isEmpty());
        EXPECT_TRUE(form->Header().sUserItem.isEmpty());
        EXPECT_EQ(form->Header().Vnumber, number);
        EXPECT_TRUE(form->Lines().Abstract[0].isEmpty());
        EXPECT_EQ(form->Lines().BorrowMoney[2], QStringLiteral("00"));
        EXPECT_TRUE(mdlGlobal::gblnVoucherDirty);
    }
}

} // namespace
