// Saving a voucher of the transfer window: the checks that refuse it, the rows it writes, the numbers
// and serials it takes, the bookkeeping beside the rows and what a failed write leaves behind.
#include "vouchers/entry/VoucherEntryFixture.h"

#include "inventory/store/KvJxcProposal.h"
#include "vouchers/store/ACCT_Pub.h"
#include "vouchers/store/LoadedVoucher.h"
#include "vouchers/store/VoucherMarks.h"
#include "vouchers/store/VoucherSave.h"

#include <numeric>

using namespace entrytest;

namespace {

// Adds two table readers to the window fixture. Most tests open a window, fill its lines in memory
// with setLine or setBalanced, save through WhenPressInputNextAccout and then read the tables,
// because the window moves on to an empty voucher after a new one is stored.
class VoucherSaveTest : public VoucherEntryTest {
protected:
    // Counts lines, not vouchers: a stored two-line voucher gives 2. Only xpzk is counted, so
    // next-year vouchers and drafts do not show up here.
    static int voucherRows() { return int(vb::Val(scalar(QStringLiteral("SELECT Count(*) FROM xpzk")))); }
    // Reads one column of the row that holds the counters of word 记. The column name goes into the
    // SQL as it stands; pzh5 serves May and pzh2 February.
    static QString m4box(const QString& column)
    {
        return text(QStringLiteral("SELECT %1 FROM m4box WHERE lb = '记'").arg(column));
    }
};

// A save reports only the first check that fails, so each case has to pass the checks before the
// one it aims at. That is why most cases start from a balanced voucher and spoil a single thing.
TEST_F(VoucherSaveTest, RefusalsComeInOrderAndWriteNothing)
{
    struct Case {
        const char* name;
        std::function<void(VCH_lr_zz&)> arrange;
        QString message;
    };
    const std::vector<Case> cases{
        {"unequal totals before any line is looked at",
         [](VCH_lr_zz& f) {
             setLine(f, 0, {}, {}, 1000, 0);
             setLine(f, 1, {}, QStringLiteral("6001"), 0, 999);
         },
         QStringLiteral("借贷方金额不相等！")},
        {"first summary empty",
         [](VCH_lr_zz& f) {
             setBalanced(f);
             f.Lines().Abstract[0].clear();
         },
         QStringLiteral("第一条摘要不能为空！")},
        {"parent account", [](VCH_lr_zz& f) {
             setBalanced(f);
             f.Lines().AccoutCode[1] = QStringLiteral("1002");
         },
         QStringLiteral("科目‘1002’不是明细科目，请重新输入！")},
        {"unknown account behind an empty line",
         [](VCH_lr_zz& f) {
             // Slot 1 stays empty between the two lines. The check has to step over it and reach
             // slot 2; if it stopped at the first empty line, account 9999 would slip through. The
             // totals are 5.00 on both sides, so they do not refuse first.
             setLine(f, 0, QStringLiteral("收款"), QStringLiteral("1001"), 500, 0);
             setLine(f, 2, {}, QStringLiteral("9999"), 0, 500);
         },
         QStringLiteral("科目‘9999’代码错误，请重新输入！")},
        {"amount without account",
         [](VCH_lr_zz& f) {
             setBalanced(f);
             // Slot 8 has the missing account. Slot 9 adds the matching credit of 1.00, since
             // otherwise the unequal totals would be reported instead.
             setLine(f, 8, {}, {}, 100, 0);
             setLine(f, 9, {}, QStringLiteral("6001"), 0, 100);
         },
         QStringLiteral("请输入会计科目！")},
        {"account without amount",
         [](VCH_lr_zz& f) {
             setBalanced(f);
             // Zero on both sides leaves the totals equal, so the save gets as far as the missing
             // amount.
             setLine(f, 2, {}, QStringLiteral("1001"), 0, 0);
         },
         QStringLiteral("请输入会计分录金额！")},
        {"summary without account",
         [](VCH_lr_zz& f) {
             setBalanced(f);
             // A summary alone is enough to make a line count as used, so it is checked rather
             // than skipped as empty.
             f.Lines().Abstract[3] = QStringLiteral("备注");
         },
         QStringLiteral("请输入会计科目！")},
        {"day outside the month",
         [](VCH_lr_zz& f) {
             setBalanced(f);
             f.Header().ue = QStringLiteral("4");
             // Day 31 would be right for May but month 4 ends at 30, so the day has to be judged
             // against the month in the header.
             f.Header().VoucherDay = QStringLiteral("31");
         },
         QStringLiteral("请输入正确的日期！")},
        {"month that is no month",
         [](VCH_lr_zz& f) {
             setBalanced(f);
             // An impossible month has its own message, different from that of a day outside a
             // real month.
             f.Header().ue = QStringLiteral("13");
         },
         QStringLiteral("日期非法，请重新输入！")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case keeps one arrangement from leaking into the next.
        auto form = openWindow();
        c.arrange(*form);
        // Set by hand so that the check after the save means something: a refusal must leave the
        // voucher marked as unsaved.
        mdlGlobal::gblnVoucherDirty = true;
        // The expected box is matched as a regular expression, hence the escaping of the plain
        // message.
        boxes.expectMsgBox(QRegularExpression::escape(c.message), dialogs::vbOK);
        form->WhenPressInputNextAccout();
        EXPECT_TRUE(form->State().CheckFailed);
        EXPECT_TRUE(mdlGlobal::gblnVoucherDirty);
        EXPECT_EQ(voucherRows(), 0);
        // Has to be an ASSERT: last() on an empty list is not allowed, so the test must stop here
        // if no box came up.
        ASSERT_FALSE(boxes.texts().isEmpty());
        // The pattern above has no anchors; comparing the whole text also rules out a longer
        // message around it.
        EXPECT_EQ(boxes.texts().last(), c.message);
        // Without this the texts of one case would still be there in the next, and the check for
        // an empty list could pass on an old box.
        boxes.clear();
    }
}

TEST_F(VoucherSaveTest, QuantityLedgerAccountsNeedAQuantityWhenTheOptionIsOn)
{
    // Both conditions are needed for the refusal: the kind of ledger on the account and the option
    // insertSL. The stored value is written with 帐 while the message has 账, so the two strings
    // must not be taken for one another.
    setBalance(QStringLiteral("1001"), {{QStringLiteral("zb"), QStringLiteral("数量三栏帐")}});
    setSettings({{QStringLiteral("insertSL"), QStringLiteral("1")}});
    auto form = openWindow();
    setBalanced(*form);
    // The brackets around the account are escaped because the text is a pattern; unescaped they
    // would form a character class.
    boxes.expectMsgBox(QStringLiteral("科目\\[1001-库存现金\\]属性为'数量三栏账',请输入数量！"), dialogs::vbOK);
    form->WhenPressInputNextAccout();
    EXPECT_EQ(voucherRows(), 0);

    form->Lines().Quantity[0] = QStringLiteral("3");
    form->WhenPressInputNextAccout();
    EXPECT_EQ(voucherRows(), 2);
}

TEST_F(VoucherSaveTest, ANewVoucherIsStoredLineByLineWithItsHeaderOnEveryRow)
{
    auto form = openWindow();
    // The editor stands on the attachment count when the window opens. The save has to take over
    // text still in the editor, which is why fattchment is 2 on all three rows below.
    form->Editor()->setText(QStringLiteral("2"));
    setLine(*form, 0, QStringLiteral("收到东方公司货款"), QStringLiteral("1001"), 250075, 0);
    // line 1 left empty: the numbering keeps the gap
    setLine(*form, 2, {}, QStringLiteral("1122-001"), 0, 250125);
    form->Lines().ItemClass[2] = QStringLiteral("客户");
    // This 0.50 closes the gap between the sides: 2500.75 + 0.50 = 2501.25, the credit on slot 2.
    setLine(*form, 3, QStringLiteral("冲零头"), QStringLiteral("6001"), 50, 0);
    mdlGlobal::gblnVoucherDirty = true;

    form->WhenPressInputNextAccout();

    ASSERT_FALSE(form->State().CheckFailed) << boxes.texts().join(u'\n').toStdString();
    // fcash is the slot plus one, so slots 0, 2 and 3 give 1, 3 and 4. The header values repeat on
    // each row, the date has no leading zeros, and fpay stays null on a voucher saved for the
    // first time.
    EXPECT_EQ(rows(QStringLiteral("fnum, fcash, fperiod, ue, fdate1, fattchment, fpreparer, fpay, fserialno, sign")),
              QStringList({QStringLiteral("1|1|202405|5|2024-5-15|2|系统管理员|<null>|1|False"),
                           QStringLiteral("1|3|202405|5|2024-5-15|2|系统管理员|<null>|1|False"),
                           QStringLiteral("1|4|202405|5|2024-5-15|2|系统管理员|<null>|1|False")}));
    // The second row had no summary and takes the one above it. Account 1122-001 is stored whole
    // in facctid1 and split into 1122 for facctid and 001 for fobjid1; accounts without an item
    // get (无) and nulls.
    EXPECT_EQ(rows(QStringLiteral("fexp, bj, facctid, facctid1, fclsname1, fobjid1, fobjname1, kmname")),
              QStringList({QStringLiteral("收到东方公司货款|True|1001|1001|(无)|<null>|<null>|库存现金"),
                           QStringLiteral("收到东方公司货款|False|1122|1122-001|客户|001|东方公司|应收账款-东方公司"),
                           QStringLiteral("冲零头|True|6001|6001|(无)|<null>|<null>|主营业务收入")}));
    // The side without an amount reads as empty text, neither 0.00 nor <null>.
    EXPECT_EQ(rows(QStringLiteral("fdebit, fcredit, ffcyamtborrow, ffcyamtlend")),
              QStringList({QStringLiteral("2500.75|||"), QStringLiteral("|2501.25||"), QStringLiteral("0.50|||")}));
    // the forms never set the marker of generated lines
    EXPECT_EQ(rows(QStringLiteral("fdc")), QStringList(3, QStringLiteral("<null>")));
    // Three rows but two phrases: the summary that the second row took over is not listed again.
    EXPECT_EQ(column(QStringLiteral("SELECT zy FROM qpyk WHERE zy IN ('收到东方公司货款', '冲零头') ORDER BY zy")).size(), 2);
    // The counter holds the last number used, not the next one: it is 1 while the window already
    // proposes 2.
    EXPECT_EQ(m4box(QStringLiteral("pzh5")), QStringLiteral("1"));
    // the window moves on to an empty voucher with the next number
    EXPECT_FALSE(mdlGlobal::gblnVoucherDirty);
    EXPECT_EQ(form->Header().Vnumber, QStringLiteral("2"));
    EXPECT_TRUE(form->Lines().AccoutCode[0].isEmpty());
    EXPECT_TRUE(form->Header().fattchment.isEmpty());
    EXPECT_EQ(form->State().Current, Field::InFdj);
}

// TAB, 0x01, DEL, CR, LF and ESC pasted with a summary: the summary box drops them as they come in, and
// the store keeps none of a summary that reaches it past the box.
TEST_F(VoucherSaveTest, ControlCharactersOfAPastedSummaryAreNeitherStoredNorListed)
{
    // A hex escape in a literal runs on over all hex digits that follow. Here each is followed by
    // a Chinese character or the end of the string, which ends it; a digit or a letter from a to f
    // there would become part of the escape.
    const QString pasted = QStringLiteral("收到\t东方\x01公司\x7f货款\r\n\x1b");
    const QString clean = QStringLiteral("收到东方公司货款");
    auto form = openWindow();
    // The editor is borrowed to try the paste. Its own text is kept and put back below, or the
    // save would take the summary for the attachment count.
    const QString attachments = form->Editor()->text();
    form->Editor()->clear();
    // The pasted text has 14 characters, 6 of them control characters, so the limit of 60 cuts
    // nothing and the 8 that remain are due to the filter alone.
    form->Editor()->setMaxLength(60); // as on a summary cell
    form->Editor()->insert(pasted);
    EXPECT_EQ(form->Editor()->text(), clean);
    form->Editor()->setText(attachments);

    // Written straight into the lines, this summary bypasses the editor, so only the store can
    // clean it.
    setLine(*form, 0, pasted, QStringLiteral("1001"), 250075, 0);
    setLine(*form, 1, pasted, QStringLiteral("6001"), 0, 250075);
    mdlGlobal::gblnVoucherDirty = true;
    form->WhenPressInputNextAccout();

    ASSERT_FALSE(form->State().CheckFailed) << boxes.texts().join(u'\n').toStdString();
    EXPECT_EQ(rows(QStringLiteral("fexp")), QStringList(2, clean));
    // The asterisk is the Access wildcard. Expecting exactly one entry shows both that the cleaned
    // phrase is listed once for its two lines and that no raw variant stands beside it.
    EXPECT_EQ(column(QStringLiteral("SELECT zy FROM qpyk WHERE zy LIKE '收到*'")), QStringList{clean});
}

TEST_F(VoucherSaveTest, KnownPhrasesAreNotAddedTwice)
{
    // The test proves something only while setBalanced fills in this same phrase as its default
    // summary.
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO qpyk (zy) VALUES ('收到货款')"));
    auto form = openWindow();
    setBalanced(*form);
    form->WhenPressInputNextAccout();
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM qpyk WHERE zy = '收到货款'")), QStringLiteral("1"));
}

TEST_F(VoucherSaveTest, ConsecutiveSavesTakeTheNextNumberAndSerial)
{
    // serials run over every word of the month
    storeLine(4, 1, QStringLiteral("1001"), QStringLiteral("1.00"), {}, {{QStringLiteral("fgroup"), QStringLiteral("转")}});
    // Number and serial are worked out separately. The highest number of word 记 is 6, so the saves
    // take 7 and 8; the highest serial of the month is 9, so they take 10 and 11.
    storeLine(6, 1, QStringLiteral("1001"), QStringLiteral("1.00"), {}, {{QStringLiteral("fserialno"), QStringLiteral("9")}});
    auto form = openWindow();
    ASSERT_EQ(form->Header().Vnumber, QStringLiteral("7"));
    // The same window serves both rounds: after the first save it is empty again and proposes 8.
    for (int i = 0; i < 2; ++i) {
        setBalanced(*form);
        form->WhenPressInputNextAccout();
        ASSERT_FALSE(form->State().CheckFailed);
    }
    // fnum is text, so Val makes the comparison numeric; as text, 10 would sort before 6. The
    // condition on fcash keeps one row for each voucher.
    EXPECT_EQ(rows(QStringLiteral("fnum, fserialno"), QStringLiteral("fgroup = '记' AND Val(fnum) > 6 AND fcash = '1'")),
              QStringList({QStringLiteral("7|10"), QStringLiteral("8|11")}));
    EXPECT_EQ(m4box(QStringLiteral("pzh5")), QStringLiteral("8"));
    EXPECT_EQ(form->Header().Vnumber, QStringLiteral("9"));
}

// Both windows opened before either saved, so both propose 记1: the second is saved as 记2 and told so,
// and each voucher keeps its own lines and serial.
TEST_F(VoucherSaveTest, TwoWindowsProposingOneNumberSaveTwoVouchers)
{
    auto first = openWindow();
    auto second = openWindow();
    // Makes sure the clash is really set up; without the same proposal in both windows the rest
    // would prove nothing.
    ASSERT_EQ(second->Header().Vnumber, QStringLiteral("1"));
    setBalanced(*first, 10000, QStringLiteral("第一张"));
    first->WhenPressInputNextAccout();
    ASSERT_FALSE(first->State().CheckFailed);

    setBalanced(*second, 20000, QStringLiteral("第二张"));
    // This box is a notice, not a refusal: the save goes through and CheckFailed stays false.
    boxes.expectMsgBox(QStringLiteral("^记字第1号凭证已被占用，本凭证已保存为记字第2号凭证！$"), dialogs::vbOK);
    second->WhenPressInputNextAccout();

    ASSERT_FALSE(second->State().CheckFailed) << boxes.texts().join(u'\n').toStdString();
    // The serial is settled at the save like the number, so the second voucher gets 2. Had it
    // overwritten the first, the lines with 100.00 would be gone.
    EXPECT_EQ(rows(QStringLiteral("fnum, fcash, fdebit, fcredit, fexp, fserialno")),
              QStringList({QStringLiteral("1|1|100.00||第一张|1"), QStringLiteral("1|2||100.00|第一张|1"),
                           QStringLiteral("2|1|200.00||第二张|2"), QStringLiteral("2|2||200.00|第二张|2")}));
    EXPECT_EQ(m4box(QStringLiteral("pzh5")), QStringLiteral("2"));
    // The next proposal follows from the number really taken, 2, not from the 1 the window showed
    // before.
    EXPECT_EQ(second->Header().Vnumber, QStringLiteral("3"));
}

// The line of the issue: Dr 100.00 and Cr 5.00 left on one line pass the window's totals, but the store
// keeps only the debit; the store's own check refuses it and the user reads why.
TEST_F(VoucherSaveTest, AVoucherTheStoreCannotBalanceIsRefusedWithItsMessage)
{
    auto form = openWindow();
    setLine(*form, 0, QStringLiteral("收到货款"), QStringLiteral("1001"), 10000, 500);
    // The window adds 5.00 and 95.00 to a credit of 100.00, equal to the debit. The store drops
    // the 5.00 and is left with 100.00 against 95.00, the two figures in the message.
    setLine(*form, 1, {}, QStringLiteral("6001"), 0, 9500);
    mdlGlobal::gblnVoucherDirty = true;
    boxes.expectMsgBox(QStringLiteral("记字第1号凭证借贷不平衡（借方合计100.00，贷方合计95.00），不能保存！"), dialogs::vbOK);

    form->WhenPressInputNextAccout();

    EXPECT_TRUE(form->State().CheckFailed);
    EXPECT_TRUE(mdlGlobal::gblnVoucherDirty);
    EXPECT_EQ(voucherRows(), 0);
    // A refused save uses up no number.
    EXPECT_EQ(form->Header().Vnumber, QStringLiteral("1"));
}

TEST_F(VoucherSaveTest, AStoredVoucherKeepsItsOriginAndMovesAssetChangesWhenRenumbered)
{
    storeVoucher(5, {{QStringLiteral("fmodule"), QStringLiteral("ZC")}, {QStringLiteral("fdc"), QStringLiteral("ABCDEFG")}});
    // A neighbour that must stay out of it: voucher 3 is neither renumbered nor marked.
    storeVoucher(3);
    // The asset change points to its voucher by word, number and period. It has to follow from 5
    // to 7, or it would refer to a voucher that no longer exists.
    testsupport::InsertRow(QStringLiteral("gdzcmxb"), {{QStringLiteral("daima"), QStringLiteral("A1")},
                                                       {QStringLiteral("pzzz"), QStringLiteral("记")},
                                                       {QStringLiteral("pzzh"), QStringLiteral("5")},
                                                       {QStringLiteral("fperiod"), QStringLiteral("202405")}});
    // The write-off link names voucher 5 by word, number, year and month. Unlike the asset change
    // it is not carried over: saving the stored voucher removes it.
    testsupport::InsertRow(QStringLiteral("hexiao_guanxibiao"),
                           {{QStringLiteral("pzzx"), QStringLiteral("记")}, {QStringLiteral("pnumx"), QStringLiteral("5")},
                            {QStringLiteral("pyearx"), QStringLiteral("2024")}, {QStringLiteral("pmonthx"), QStringLiteral("5")}});
    auto form = openStored(5);
    ASSERT_EQ(form->Header().Fpreparer, QStringLiteral("制单员"));
    form->Header().Vnumber = QStringLiteral("7");
    setLine(*form, 0, QStringLiteral("改过的摘要"), QStringLiteral("1001"), 20000, 0);
    setLine(*form, 1, {}, QStringLiteral("6001"), 0, 20000);
    mdlGlobal::gblnVoucherDirty = true;

    form->WhenPressInputNextAccout();

    ASSERT_FALSE(form->State().CheckFailed) << boxes.texts().join(u'\n').toStdString();
    // The original preparer stays and the user who saves goes into fpay. The module ZC must
    // survive too, although the rows are deleted and written anew.
    EXPECT_EQ(rows(QStringLiteral("fnum, fcash, fdebit, fcredit, fpreparer, fpay, fserialno, fmodule"),
                   QStringLiteral("fgroup = '记' AND fnum <> '3'")),
              QStringList({QStringLiteral("7|1|200.00||制单员|系统管理员|8|ZC"),
                           QStringLiteral("7|2||200.00|制单员|系统管理员|8|ZC")}));
    EXPECT_EQ(rows(QStringLiteral("fnum, fcash"), VoucherMarks::MarkedRows(QStringLiteral("xpzk"))),
              QStringList({QStringLiteral("7|1"), QStringLiteral("7|2")}))
        << "the window stays on the voucher under its new number";
    // The window does not set fdc itself, so the value has to be carried over from the old rows to
    // the new ones.
    EXPECT_EQ(rows(QStringLiteral("fdc"), QStringLiteral("fnum = '7'")), QStringList(2, QStringLiteral("ABCDEFG")));
    EXPECT_EQ(column(QStringLiteral("SELECT pzzh FROM gdzcmxb WHERE daima = 'A1'")), QStringList{QStringLiteral("7")});
    // The number typed by hand lies above the counter, which moves up to it.
    EXPECT_EQ(m4box(QStringLiteral("pzh5")), QStringLiteral("7"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM hexiao_guanxibiao")), QStringLiteral("0"));
    EXPECT_EQ(form->Header().Fpay, mdlGlobal::gstrUserName);
    EXPECT_FALSE(mdlGlobal::gblnVoucherDirty);

    // saved again: the marked rows are replaced once more, not added to
    form->Lines().Abstract[0] = QStringLiteral("再改");
    // Only slot 0 got new text. Slot 1 has been without a summary since setLine, so its row takes
    // the new one from the row above.
    form->WhenPressInputNextAccout();
    EXPECT_EQ(rows(QStringLiteral("fexp"), QStringLiteral("fnum = '7'")),
              QStringList({QStringLiteral("再改"), QStringLiteral("再改")}));
}

TEST_F(VoucherSaveTest, NextYearSavesGoToTheNextYearTableAndLeaveTheWordCounters)
{
    // Has to be set before the window is opened, since the window takes its year and month from
    // it: 2025 and 2.
    mdlGlobal::gstrNextYearDate = QStringLiteral("2025年2月1日");
    // pzh2 belongs to February of the current year; a voucher of February next year must not push
    // it up.
    const QString before = m4box(QStringLiteral("pzh2"));
    auto form = openWindow();
    ASSERT_EQ(form->Header().VoucherYear, QStringLiteral("2025"));
    setBalanced(*form);
    form->WhenPressInputNextAccout();

    ASSERT_FALSE(form->State().CheckFailed) << boxes.texts().join(u'\n').toStdString();
    EXPECT_EQ(voucherRows(), 0);
    EXPECT_EQ(rows(QStringLiteral("fnum, fperiod, ue"), QStringLiteral("1 = 1"), QStringLiteral("xpzk_Next")),
              QStringList({QStringLiteral("1|202502|2"), QStringLiteral("1|202502|2")}));
    EXPECT_EQ(text(QStringLiteral("SELECT ttimmee FROM qpls")), QStringLiteral("2"));
    EXPECT_EQ(m4box(QStringLiteral("pzh2")), before);
}

// The save replaces a stored voucher in one transaction: when a later step fails, the rows deleted
// at its start are back and the voucher on screen is still unsaved.
TEST_F(VoucherSaveTest, AFailureDuringTheSaveLeavesThePreviousVoucherIntact)
{
    storeVoucher(5);
    auto form = openStored(5);
    // Taken after openStored because opening a voucher marks its rows in xpzk, which would
    // otherwise count as a difference.
    const QStringList stored = dump({QStringLiteral("xpzk"), QStringLiteral("qpyk")});
    setLine(*form, 0, QStringLiteral("不会留下的摘要"), QStringLiteral("1001"), 30000, 0);
    setLine(*form, 1, {}, QStringLiteral("6001"), 0, 30000);
    mdlGlobal::gblnVoucherDirty = true;
    // the word counters go last: without their table the save fails after the rows were replaced
    mdlDAO::RenameTable(QStringLiteral("m4box"), QStringLiteral("m4box_gone"));
    // Any text will do: the failure comes from the database and not from one of the save's own
    // checks.
    boxes.expectMsgBox(QStringLiteral(".*"), dialogs::vbOK);

    form->WhenPressInputNextAccout();

    // Renamed back before the checks, so the table is in place again whatever they find.
    mdlDAO::RenameTable(QStringLiteral("m4box_gone"), QStringLiteral("m4box"));
    EXPECT_TRUE(form->State().CheckFailed);
    EXPECT_TRUE(mdlGlobal::gblnVoucherDirty);
    EXPECT_FALSE(form->State().Busy);
    // qpyk is compared as well: the new phrase has to be rolled back together with the rows.
    EXPECT_EQ(dump({QStringLiteral("xpzk"), QStringLiteral("qpyk")}), stored);
}

TEST_F(VoucherSaveTest, ARefusedDraftIsReportedWithItsLineAndLeavesTheDraftAlone)
{
    testsupport::InsertRow(QStringLiteral("lsxpzk"), {{QStringLiteral("fmodule"), QStringLiteral("J03")},
                                                      {QStringLiteral("fdate"), QDateTime(QDate(2024, 5, 10), QTime())},
                                                      {QStringLiteral("fcash"), QStringLiteral("1")},
                                                      {QStringLiteral("facctid1"), QStringLiteral("1001")},
                                                      {QStringLiteral("kmname"), QStringLiteral("库存现金")},
                                                      {QStringLiteral("fdebit"), QStringLiteral("10.00")}});
    const QStringList before = dump({QStringLiteral("lsxpzk")});
    mdlGlobal::gblnOpenVoucher = true;
    auto form = std::make_unique<VCH_lr_zz>();
    // Word and module must be set before Load, which uses them to find the draft, so the window is
    // built by hand here.
    form->CredenceWord = QStringLiteral("记");
    form->Jxc_调用 = QStringLiteral("J03");
    form->Load();
    setBalanced(*form);
    // What triggers the refusal is a name on the line that differs from the name of account 6001.
    form->Lines().AccoutName[1] = QStringLiteral("别的名字");
    boxes.expectMsgBox(QStringLiteral("^生成凭证的科目‘6001’已被其他用户修改，请重新输入！$"), dialogs::vbOK);

    form->WhenPressInputNextAccout();
    EXPECT_TRUE(mdlGlobal::gblnVoucherDirty);
    // The draft keeps its single row of 10.00: the old rows may only go when the new ones can be
    // written.
    EXPECT_EQ(dump({QStringLiteral("lsxpzk")}), before);

    form->Lines().AccoutName[1] = QStringLiteral("主营业务收入");
    form->WhenPressInputNextAccout();
    EXPECT_FALSE(mdlGlobal::gblnVoucherDirty);
    // The one row of 10.00 is replaced by two of 100.00, still under module J03 and outside xpzk.
    EXPECT_EQ(rows(QStringLiteral("fcash, facctid1, fdebit, fcredit, fmodule, fgroup"), QStringLiteral("1 = 1"),
                   QStringLiteral("lsxpzk")),
              QStringList({QStringLiteral("1|1001|100.00||J03|记"), QStringLiteral("2|6001||100.00|J03|记")}));
    EXPECT_EQ(voucherRows(), 0);
}

// A document's proposal as the inventory builds it has no number yet: the window shows "1", and its
// save must leave voucher 记-1 of the month, its write-off links and the numbering alone.
TEST_F(VoucherSaveTest, ADraftGoesBackThroughTheStoreAndLeavesTheVoucherOfItsNumberAlone)
{
    storeVoucher(1);
    testsupport::InsertRow(QStringLiteral("hexiao_guanxibiao"),
                           {{QStringLiteral("pzzx"), QStringLiteral("记")}, {QStringLiteral("pnumx"), QStringLiteral("1")},
                            {QStringLiteral("pyearx"), QStringLiteral("2024")}, {QStringLiteral("pmonthx"), QStringLiteral("5")}});
    KvJxc::BuildVoucherDraft({QStringLiteral("J12"), 2024, 5, 12, QStringLiteral("开票员"),
                              {{QStringLiteral("销售"), QStringLiteral("1122-001"), QStringLiteral("应收账款-东方公司"),
                                QStringLiteral("客户"), vb::Cents::fromCents(23400), {}},
                               {{}, QStringLiteral("6001"), QStringLiteral("主营业务收入"), {}, {}, vb::Cents::fromCents(23400)}}});
    const QString voucherColumns = QStringLiteral("fnum, fcash, facctid1, fdebit, fcredit, fexp, fserialno, fpreparer");
    // Both snapshots are taken before the window opens, so they cover loading the draft as well as
    // saving it.
    const QStringList voucher = rows(voucherColumns);
    const QStringList beside = dump({QStringLiteral("hexiao_guanxibiao"), QStringLiteral("m4box")});
    mdlGlobal::gblnOpenVoucher = true;
    auto form = std::make_unique<VCH_lr_zz>();
    form->CredenceWord = QStringLiteral("记");
    form->Jxc_调用 = QStringLiteral("J12");
    form->Load();
    ASSERT_EQ(form->Header().VoucherDay, QStringLiteral("12"));
    ASSERT_EQ(form->Lines().AccoutCode[0], QStringLiteral("1122-001"));
    // Only the summary of the second line changes; the first line goes back to the store just as
    // Load read it.
    setLine(*form, 1, QStringLiteral("改过的摘要"), QStringLiteral("6001"), 0, 23400);
    mdlGlobal::gblnVoucherDirty = true;

    form->WhenPressInputNextAccout();

    ASSERT_FALSE(form->State().CheckFailed) << boxes.texts().join(u'\n').toStdString();
    EXPECT_EQ(rows(voucherColumns), voucher);
    EXPECT_EQ(dump({QStringLiteral("hexiao_guanxibiao"), QStringLiteral("m4box")}), beside);
    // The preparer is now the user at the window, not the 开票员 of the proposal. bj is True on both
    // rows, whereas in xpzk it is True on a debit and False on a credit.
    EXPECT_EQ(rows(QStringLiteral("fcash, fgroup, fnum, fdate1, facctid, fobjid1, fdebit, fcredit, fexp, bj, fpreparer"),
                   QStringLiteral("fmodule = 'J12'"), QStringLiteral("lsxpzk")),
              QStringList({QStringLiteral("1|记|1|2024-5-12|1122|001|234.00||销售|True|系统管理员"),
                           QStringLiteral("2|记|1|2024-5-12|6001|||234.00|改过的摘要|True|系统管理员")}));
    EXPECT_EQ(form->Header().StoredModule, QStringLiteral("J12"));
}

// A document's voucher is dated by the document: voucher entry moves its day, never its month.
TEST_F(VoucherSaveTest, ADraftStaysInItsDocumentsMonth)
{
    KvJxc::BuildVoucherDraft({QStringLiteral("J12"), 2024, 5, 12, QStringLiteral("开票员"),
                              {{QStringLiteral("销售"), QStringLiteral("1001"), QStringLiteral("库存现金"), {}, vb::Cents::fromCents(23400), {}},
                               {{}, QStringLiteral("6001"), QStringLiteral("主营业务收入"), {}, {}, vb::Cents::fromCents(23400)}}});
    const QStringList before = dump({QStringLiteral("lsxpzk")});
    mdlGlobal::gblnOpenVoucher = true;
    auto form = std::make_unique<VCH_lr_zz>();
    form->CredenceWord = QStringLiteral("记");
    form->Jxc_调用 = QStringLiteral("J12");
    form->Load();
    ASSERT_EQ(form->Header().ue, QStringLiteral("5"));

    boxes.expectMsgBox(QStringLiteral("^凭证日期必须在单据所在月份！$"), dialogs::vbOK);
    form->Editor()->setText(QStringLiteral("4"));
    // Leaving the month takes the 4 out of the editor, refuses it and keeps the 5 in the header.
    form->LostMonthFocus();
    EXPECT_EQ(form->Header().ue, QStringLiteral("5"));

    // However the month reached the header, the draft's save refuses it and writes nothing.
    form->Header().ue = QStringLiteral("4");
    mdlGlobal::gblnVoucherDirty = true;
    boxes.expectMsgBox(QStringLiteral("^凭证日期必须在单据所在月份！$"), dialogs::vbOK);
    form->WhenPressInputNextAccout();
    EXPECT_TRUE(form->State().CheckFailed);
    EXPECT_EQ(dump({QStringLiteral("lsxpzk")}), before);

    form->Header().ue = QStringLiteral("5");
    // A change of day within the month is allowed: the draft moves from the 12th to the 20th.
    form->Header().VoucherDay = QStringLiteral("20");
    form->WhenPressInputNextAccout();
    ASSERT_FALSE(form->State().CheckFailed) << boxes.texts().join(u'\n').toStdString();
    EXPECT_EQ(rows(QStringLiteral("fdate1"), QStringLiteral("fmodule = 'J12'"), QStringLiteral("lsxpzk")),
              QStringList(2, QStringLiteral("2024-5-20")));
}

TEST_F(VoucherSaveTest, ADraftLongerThanAGeneratedVoucherIsRefusedWhole)
{
    // A short draft already stored under J03, so that the refusal has something to lose.
    KvJxc::BuildVoucherDraft({QStringLiteral("J03"), 2024, 5, 10, QStringLiteral("开票员"),
                              {{QStringLiteral("旧的"), QStringLiteral("1001"), QStringLiteral("库存现金"), {}, vb::Cents::fromCents(100), {}},
                               {{}, QStringLiteral("6001"), QStringLiteral("主营业务收入"), {}, {}, vb::Cents::fromCents(100)}}});
    const QStringList before = dump({QStringLiteral("lsxpzk")});
    // SaveVoucher is called without a window, so the header that the window would supply is filled
    // in here.
    VoucherHeader header;
    header.CredenceWord = QStringLiteral("记");
    header.VoucherYear = QStringLiteral("2024");
    header.ue = QStringLiteral("5");
    header.VoucherDay = QStringLiteral("10");
    header.LoadedVnumber = header.Vnumber = QStringLiteral("1");
    // Cash against income in turn on the slots given.
    const auto linesOn = [](const std::vector<int>& filled) {
        VoucherLine lines;
        // Sizes the arrays; the indexing below, up to slot 211, relies on it.
        lines.RedimArray();
        for (size_t n = 0; n < filled.size(); ++n) {
            const int i = filled[n];
            lines.Abstract[i] = QStringLiteral("分录%1").arg(i);
            // The side depends on the position n and not on the slot i, so debits and credits
            // alternate across a gap too. An even number of lines therefore balances: 212 lines
            // give 106 on each side, 210 give 105.
            lines.AccoutCode[i] = n % 2 ? QStringLiteral("6001") : QStringLiteral("1001");
            lines.AccoutName[i] = n % 2 ? QStringLiteral("主营业务收入") : QStringLiteral("库存现金");
            (n % 2 ? lines.LendMoney : lines.BorrowMoney)[i] = QStringLiteral("100");
        }
        return lines;
    };
    // Slots 0 to 211 make 212 lines, one more than the limit of 211.
    std::vector<int> filled(212);
    std::iota(filled.begin(), filled.end(), 0);
    const SaveRequest draft{true, QStringLiteral("J03"), false, mdlGlobal::gstrUserName};

    // A returned value is a refusal with its message; an empty result means the voucher was
    // stored.
    const auto refused = SaveVoucher(header, linesOn(filled), draft);

    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->message, QStringLiteral("凭证分录超过211行，不能生成凭证！"));
    EXPECT_EQ(dump({QStringLiteral("lsxpzk")}), before);

    // 210 lines around an empty slot 5: none is lost behind the gap
    filled.erase(filled.begin() + 211);
    // The last slot has to go first: with slot 5 erased before it, only 211 elements would be left
    // and begin() + 211 would be the end, which must not be erased. Slots 0 to 4 and 6 to 210
    // remain, 210 in all.
    filled.erase(filled.begin() + 5);
    EXPECT_FALSE(SaveVoucher(header, linesOn(filled), draft).has_value());
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM lsxpzk WHERE fmodule = 'J03'")), QStringLiteral("210"));
    // Drafts are numbered without gaps: slot 210 is the 210th filled line and gets fcash 210.
    // Counting by slot, as for a voucher in xpzk, would give 211.
    EXPECT_EQ(text(QStringLiteral("SELECT fexp FROM lsxpzk WHERE fmodule = 'J03' AND fcash = '210'")), QStringLiteral("分录210"));
}

TEST_F(VoucherSaveTest, TheCloseBoxAsksBeforeAnUnsavedVoucherIsDropped)
{
    struct Case {
        int answer;
        bool closes;
        int rows;
    };
    // Yes and No both close the window; the row count tells them apart, 2 lines saved against
    // none.
    for (const Case& c : {Case{dialogs::vbCancel, false, 0}, Case{dialogs::vbYes, true, 2}, Case{dialogs::vbNo, true, 0}}) {
        SCOPED_TRACE(c.answer);
        // The answer Yes leaves two rows behind, which would spoil the count of the case after it.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
        auto form = openWindow();
        form->show();
        setBalanced(*form);
        boxes.expectMsgBox(QStringLiteral("数据已经更改，保存吗？"), c.answer);
        // close() returns false when the window ignores the close event, as it must after Cancel.
        EXPECT_EQ(form->close(), c.closes);
        EXPECT_EQ(voucherRows(), c.rows);
    }
}

TEST_F(VoucherSaveTest, AVoucherWithoutACountShowsNoneAfterOneWithACount)
{
    storeVoucher(5, {{QStringLiteral("fattchment"), QStringLiteral("2")}});
    storeVoucher(6);
    auto form = openStored(5);
    ASSERT_EQ(form->Header().fattchment, QStringLiteral("2"));
    form->WhenPressNext();
    ASSERT_EQ(form->Header().Vnumber, QStringLiteral("6"));
    // The 2 of voucher 5 has to be cleared when a voucher without a count is loaded over it.
    EXPECT_TRUE(form->Header().fattchment.isEmpty());
}

} // namespace

// Another operator works on the book while this window holds voucher 5: what they did since it was loaded
// is read again inside the save, which refuses with its message and writes nothing.
TEST_F(VoucherSaveTest, AStoredVoucherChangedByAnotherOperatorSinceItWasLoadedIsRefused)
{
    struct Case {
        const char* name;
        QString meanwhile;
        QString message;
    };
    const Case cases[] = {
        {"deleted", QStringLiteral("DELETE FROM xpzk WHERE fnum = '5'"), kVoucherDeletedMessage},
        {"audited", QStringLiteral("UPDATE xpzk SET fchecker = '审核员' WHERE fnum = '5'"), kVoucherAuditedMessage},
        {"posted", QStringLiteral("UPDATE xpzk SET fposted = True WHERE fnum = '5'"), kVoucherPostedMessage},
        {"its month closed", QStringLiteral("UPDATE qpls SET sfjz5 = True"), kClosedMonthMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an open month and a fresh voucher 5, whatever the case before did
        // to them.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET sfjz5 = False"));
        storeVoucher(5);
        auto form = openStored(5);
        setLine(*form, 0, QStringLiteral("改过的摘要"), QStringLiteral("1001"), 20000, 0);
        setLine(*form, 1, {}, QStringLiteral("6001"), 0, 20000);
        mdlGlobal::gblnVoucherDirty = true;
        // Runs after the window has loaded the voucher, so the window itself still shows the old
        // state.
        mdlDAO::ExecuteSql(c.meanwhile);
        // Taken after the other operator's statement: their change belongs to the expected state,
        // and only writes of the save would show.
        const QStringList before = dump({QStringLiteral("xpzk"), QStringLiteral("m4box")});
        boxes.expectMsgBox(QStringLiteral("^") + QRegularExpression::escape(c.message) + u'$', dialogs::vbOK);

        form->WhenPressInputNextAccout();

        EXPECT_TRUE(form->State().CheckFailed);
        EXPECT_TRUE(mdlGlobal::gblnVoucherDirty);
        EXPECT_EQ(dump({QStringLiteral("xpzk"), QStringLiteral("m4box")}), before);
    }
}

// The marked rows are a mark in the shared table: another operator's window that loads voucher 3 moves
// the mark. This window's save still replaces voucher 5, the one it loaded, and leaves voucher 3 alone.
TEST_F(VoucherSaveTest, AnotherWindowMarkingAnotherVoucherDoesNotRedirectTheSave)
{
    storeVoucher(3);
    storeVoucher(5);
    auto form = openStored(5);
    setLine(*form, 0, QStringLiteral("改过的摘要"), QStringLiteral("1001"), 20000, 0);
    setLine(*form, 1, {}, QStringLiteral("6001"), 0, 20000);
    mdlGlobal::gblnVoucherDirty = true;
    // From here on the mark is on voucher 3. A save that looked up its rows by the mark would
    // delete that one and leave the old voucher 5 in place.
    MarkVoucher(QStringLiteral("5"), QStringLiteral("记"), QStringLiteral("3"));

    form->WhenPressInputNextAccout();

    ASSERT_FALSE(form->State().CheckFailed) << boxes.texts().join(u'\n').toStdString();
    EXPECT_EQ(rows(QStringLiteral("fnum, fdebit, fcredit, fexp")),
              QStringList({QStringLiteral("3|100.00||旧摘要"), QStringLiteral("3||100.00|旧摘要"),
                           QStringLiteral("5|200.00||改过的摘要"), QStringLiteral("5||200.00|改过的摘要")}));
}

// Two windows hold voucher 5. The first saves new figures; the second, still showing the old ones, may
// neither save a change of its own over them nor audit them, and writes nothing. The first window
// saves again and audits what it shows: its own saves are nobody else's change.
TEST_F(VoucherSaveTest, AVoucherAnotherWindowSavedSinceThisOneLoadedItIsNeitherSavedNorAudited)
{
    const QString shown = QStringLiteral("fcash, fdebit, fcredit, fexp, fchecker");
    const QString changed = QStringLiteral("^") + QRegularExpression::escape(LoadedVoucher::kChangedMessage) + u'$';
    storeVoucher(5);
    setRight(QStringLiteral("x3"), true);
    // Both windows are opened before either saves, so they hold the same stored figures. The names
    // follow the order of saving, not of opening.
    auto second = openStored(5);
    auto first = openStored(5);
    setBalanced(*first, 12000, QStringLiteral("改成一百二十元"));
    first->WhenPressInputNextAccout();
    ASSERT_FALSE(first->State().CheckFailed) << boxes.texts().join(u'\n').toStdString();
    const QStringList saved{QStringLiteral("1|120.00||改成一百二十元|<null>"), QStringLiteral("2||120.00|改成一百二十元|<null>")};
    ASSERT_EQ(rows(shown), saved);

    // Only the summary is touched, but the window still holds the old amounts: saving it would put
    // 100.00 back over the 120.00 just stored.
    second->Lines().Abstract[0] = QStringLiteral("只改摘要");
    mdlGlobal::gblnVoucherDirty = true;
    boxes.expectMsgBox(changed, dialogs::vbOK);
    second->WhenPressInputNextAccout();
    EXPECT_TRUE(second->State().CheckFailed);
    EXPECT_EQ(rows(shown), saved);

    // The flag is global to both windows and the refused save left it set, so it is cleared before
    // the audit key is tried.
    mdlGlobal::gblnVoucherDirty = false;
    boxes.expectMsgBox(changed, dialogs::vbOK);
    second->WhenPressCheckKey();
    // The header must not show an audit that the store refused.
    EXPECT_TRUE(second->Header().Fchecker.isEmpty());
    EXPECT_FALSE(second->ControlInput);
    EXPECT_EQ(rows(shown), saved);

    // The first window has to take its own save as the new state to compare with; otherwise this
    // second save would be refused as someone else's change.
    setBalanced(*first, 13000, QStringLiteral("再改一次"));
    first->WhenPressInputNextAccout();
    ASSERT_FALSE(first->State().CheckFailed) << boxes.texts().join(u'\n').toStdString();
    mdlGlobal::gblnVoucherDirty = false;
    first->WhenPressCheckKey();
    // The audit writes the user's name into fchecker on each row of the voucher.
    EXPECT_EQ(rows(shown), QStringList({QStringLiteral("1|130.00||再改一次|系统管理员"), QStringLiteral("2||130.00|再改一次|系统管理员")}));

    // opened again, the second window shows what is stored and may undo the audit
    auto reopened = openStored(5);
    // The same key works both ways: on an audited voucher it takes the audit back and sets
    // fchecker to null again.
    reopened->WhenPressCheckKey();
    EXPECT_EQ(rows(QStringLiteral("fchecker")), QStringList({QStringLiteral("<null>"), QStringLiteral("<null>")}));
}
