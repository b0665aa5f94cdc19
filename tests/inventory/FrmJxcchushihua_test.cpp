// The set-up wizard and the settings window on a real book.
#include "inventory/module/FrmJxcchushihua.h"
#include "inventory/module/FrmjxcChuShiXinXi.h"

#include "InventoryBook.h"
#include "inventory/module/JxcOptionsPanel.h"
#include "platform/dialogs/Dialogs.h"
#include "support/FigureTyping.h"
#include "support/Keys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

using inventorytest::InventoryBookTest;

// The wizard gathers its choices page by page and writes to the book only when Next is clicked on
// page 4. The settings window edits the row that already exists. The tests drive the public
// controls of both and then compare what the book holds, so control state and stored values are
// checked together.
class SetUpWizardTest : public InventoryBookTest {
protected:
    // Every page on the way must accept its values, since the loop ends only when page() reaches
    // the wanted number. Tests of a refusal therefore walk up to the refusing page and click Next
    // themselves.
    static void walkTo(FrmJxcchushihua& wizard, int page)
    {
        while (wizard.page() < page)
            wizard.NextClick();
    }
    // Joins the settings into one line for a single comparison. "6|322222|3,5,7,9,11,13|322222"
    // reads as six levels, their lengths, the running totals of those lengths, and the lengths in
    // use. Then come the ledger link, the taxpayer choice, the rate, the start period, the
    // simplified flow and the started flag.
    static QString settingsRow()
    {
        return text(QStringLiteral(
            "SELECT [BMJS] & '|' & [BM1] & [BM2] & [BM3] & [BM4] & [BM5] & [BM6] & '|' & [BMCD1] & ',' & [BMCD2] & ',' & "
            "[BMCD3] & ',' & [BMCD4] & ',' & [BMCD5] & ',' & [BMCD6] & '|' & [BMBM] & '|' & CStr([SFJHZW]) & '|' & "
            "CStr([NSXZ]) & '|' & [SL] & '|' & [BEGINYEAR] & '-' & [BEGINUE] & '|' & CStr([Edition]) & '|' & "
            "CStr([SFQYJXC]) FROM [jxcinitialize]"));
    }
    // Tests that expect no word compare this with QString(). Null and empty strings are equal
    // there, so the comparison does not tell a missing row from a blank word.
    static QString wordRow()
    {
        return text(QStringLiteral("SELECT [pzlx] FROM [jxcgczb] WHERE [djlx]='进销存凭证字'"));
    }
};

// Page 4 is the last one, where the Next button is relabelled and the same NextClick finishes. The
// ledger link is on by default, which is why a voucher word is written along with the settings.
TEST_F(SetUpWizardTest, FinishingWithTheDefaultsWritesTheSettingsAndTheVoucherWord)
{
    FrmJxcchushihua wizard;
    walkTo(wizard, 4);
    EXPECT_EQ(wizard.cmdNext->text(), QStringLiteral("完成"));
    wizard.NextClick();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(settingsRow(), QStringLiteral("6|322222|3,5,7,9,11,13|322222|-1|-1|17.0000|2024-3|0|0"));
    EXPECT_EQ(wordRow(), QStringLiteral("记"));
    EXPECT_EQ(column(QStringLiteral("SELECT [FAction] FROM [SOperationLog]")).last(), QStringLiteral("新建进销存帐套，成功"));
}

// Two operators walking the wizard at once: the second to finish is told and writes no second row.
TEST_F(SetUpWizardTest, TheSecondWizardToFinishWritesNoSecondSettingsRow)
{
    // Both wizards reach the last page while the table is still empty, so only a check made at the
    // moment of finishing can stop the second one.
    FrmJxcchushihua first, second;
    walkTo(first, 4);
    walkTo(second, 4);
    first.NextClick();
    ASSERT_EQ(first.result(), QDialog::Accepted);
    env.dialogs().expectMsgBox(QStringLiteral("进销存已被其他用户初始化，请重新打开！"), dialogs::vbOK);
    second.NextClick();
    EXPECT_NE(second.result(), QDialog::Accepted);
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [jxcinitialize]")), QStringLiteral("1"));
}

// Three levels of 4, 3 and the default 2 give running totals 4, 7, 9. The unused levels are stored
// with length 0 and repeat the last total, hence "432000" and "4,7,9,9,9,9".
TEST_F(SetUpWizardTest, ChosenOptionsReachTheRow)
{
    FrmJxcchushihua wizard;
    walkTo(wizard, 1);
    wizard.spnLevels->setValue(3);
    wizard.spnLengths[0]->setValue(4);
    wizard.spnLengths[1]->setValue(3);
    // Index 3 is the fourth level, beyond the three chosen.
    EXPECT_FALSE(wizard.spnLengths[3]->isEnabled());
    wizard.NextClick();
    wizard.options->chkJoined->click(); // unlinked: no voucher word
    // Choosing the small taxpayer also replaces the rate, from the default 17 to 13, without
    // anything being typed.
    wizard.options->optSmall->click();
    EXPECT_EQ(wizard.options->txtRate->text(), QStringLiteral("13.0000%"));
    wizard.options->chkSimplified->setChecked(true);
    walkTo(wizard, 4);
    wizard.NextClick();
    EXPECT_EQ(settingsRow(), QStringLiteral("3|432000|4,7,9,9,9,9|432|0|0|13.0000|2024-3|1|0"));
    EXPECT_EQ(wordRow(), QString());
}

// Two levels of 9 and 7 make 16, one more than the limit of 15. The refusal appears in the
// wizard's own label, so no dialog has to be expected.
TEST_F(SetUpWizardTest, TooLongACodeKeepsTheStructurePage)
{
    FrmJxcchushihua wizard;
    walkTo(wizard, 1);
    wizard.spnLevels->setValue(2);
    wizard.spnLengths[0]->setValue(9);
    wizard.spnLengths[1]->setValue(7);
    wizard.NextClick();
    EXPECT_EQ(wizard.page(), 1);
    EXPECT_EQ(wizard.lblMessage->text(), QStringLiteral("类别代码总长度不能超过15！"));
}

TEST_F(SetUpWizardTest, ARefusedRateKeepsTheOptionsPage)
{
    FrmJxcchushihua wizard;
    walkTo(wizard, 2);
    // A percent sign is accepted after the figure but not in front of it.
    wizard.options->txtRate->setText(QStringLiteral("%5"));
    wizard.NextClick();
    EXPECT_EQ(wizard.page(), 2);
    EXPECT_EQ(wizard.lblMessage->text(), QStringLiteral("您输入的格式有错误,请重新输入!"));
}

// The link to the ledger is on by default, so the missing voucher words already block page 2.
// Unlike the errors in typed values, this refusal is a message box.
TEST_F(SetUpWizardTest, JoinedWithoutAVoucherWordCannotLeaveTheOptionsPage)
{
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [m4box] WHERE [pzlbsx] IN ('记帐凭证','转帐凭证')"));
    FrmJxcchushihua wizard;
    walkTo(wizard, 2);
    env.dialogs().expectMsgBox(QStringLiteral("^没有'记帐凭证'或'转帐凭证'不能与帐务系统结合使用!$"), dialogs::vbOK);
    wizard.NextClick();
    EXPECT_EQ(wizard.page(), 2);
    EXPECT_EQ(env.dialogs().recorded().first().title, QStringLiteral("提示"));
}

// Cancelling on the last page, with every choice made, shows that no earlier page writes anything.
// The inner braces destroy the wizard before the tables are counted.
TEST_F(SetUpWizardTest, CancellingWritesNothing)
{
    {
        FrmJxcchushihua wizard;
        walkTo(wizard, 4);
        wizard.cmdCancel->click();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM [jxcinitialize]")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM [jxcgczb]")).toInt(), 0);
}

// No purchase is on the book, so the simplified flow can still be changed. Clicking the link box
// turns it off, which must also remove the voucher word. The rate is kept as typed, "6", whereas
// the wizard stores four decimals.
TEST_F(SetUpWizardTest, SettingsWindowShowsTheRowAndStoresTheChanges)
{
    setUpModule();
    FrmjxcChuShiXinXi window;
    EXPECT_EQ(window.lblStart->text(), QStringLiteral("2024年第3期"));
    EXPECT_EQ(window.lblStructure->text(), QStringLiteral("3-2-2-2-2-2"));
    EXPECT_TRUE(window.options->chkSimplified->isEnabled());
    window.options->chkJoined->click();
    window.options->txtRate->setText(QStringLiteral("6"));
    ASSERT_TRUE(window.OkClick());
    EXPECT_EQ(text(QStringLiteral("SELECT CStr([sfjhzw]) & '|' & [sl] FROM [jxcinitialize]")), QStringLiteral("0|6"));
    EXPECT_EQ(wordRow(), QString());
}

// The tax rate entered any way a bookkeeper enters it is the rate stored, as typed: below 1000, to 4
// decimals, with or without its closing "%"; a digit past that room is refused, a paste is read as a figure.
TEST_F(SetUpWizardTest, TheTaxRateTypedAnyWayIsTheRateStored)
{
    setUpModule();
    // Three digits before the decimal point and four after it. Of 6.12345 the fifth decimal does
    // not fit, so typing it key by key leaves 6.1234.
    const testsupport::FigureRoom room{3, 4, false};
    std::vector<testsupport::TypedFigure> figures = testsupport::typedFigures();
    figures.push_back({QStringLiteral("17.5%")});
    figures.push_back({QStringLiteral("6.12345")});
    figures.push_back({QStringLiteral("13.25%"), true});
    for (const testsupport::Entry entry : testsupport::allEntries()) {
        for (const testsupport::TypedFigure& figure : figures) {
            SCOPED_TRACE(std::string(testsupport::entryName(entry)) + ": " + figure.text.toStdString());
            const QString stored = QStringLiteral("SELECT [sl] FROM [jxcinitialize]");
            // All rounds share one settings row, so the rate in force is whatever the last round
            // saved. It has to be read before OkClick overwrites it.
            const QString held = text(stored);
            testsupport::TypedFigure number = figure;
            number.text.remove(u'%'); // the sign says nothing of the figure
            FrmjxcChuShiXinXi window;
            testsupport::showActive(&window);
            window.options->chkSimplified->setFocus(); // the focus comes from elsewhere
            testsupport::enterBox(window.options->txtRate, entry);
            testsupport::typeFigure(figure);
            ASSERT_TRUE(window.OkClick());
            EXPECT_EQ(testsupport::canonicalFigure(text(stored)), testsupport::expectedFigure(number, room, held));
        }
    }
}

// The stored row is already linked, and the words vanish afterwards. The refused OK must leave
// that row as it was, so the voucher word is still 记.
TEST_F(SetUpWizardTest, SettingsWindowRefusesJoiningWithoutAVoucherWord)
{
    setUpModule();
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [m4box] WHERE [pzlbsx] IN ('记帐凭证','转帐凭证')"));
    FrmjxcChuShiXinXi window;
    EXPECT_FALSE(window.OkClick());
    EXPECT_EQ(window.lblMessage->text(), QStringLiteral("没有'记帐凭证'或'转帐凭证'不能与帐务系统结合使用!"));
    EXPECT_EQ(wordRow(), QStringLiteral("记"));
}

// The purchase is dated February while the book is in March, so the freeze depends on the year and
// not on the current month.
TEST_F(SetUpWizardTest, ThisYearsPurchaseFreezesTheSimplifiedFlow)
{
    setUpModule();
    testsupport::InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("dh"), QStringLiteral("1")},
                                                       {QStringLiteral("djlx"), QStringLiteral("J02")},
                                                       {QStringLiteral("fsrq"), QStringLiteral("2024-2-1")}});
    FrmjxcChuShiXinXi window;
    EXPECT_FALSE(window.options->chkSimplified->isEnabled());
}

} // namespace
