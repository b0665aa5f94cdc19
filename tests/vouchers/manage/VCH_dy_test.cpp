// The print-vouchers dialog: the selection of a word and month, the currency filter on stationery,
// the number range and the page-setup type.
#include "vouchers/manage/VCH_dy.h"

#include "core/mdlDAO.h"
#include "support/ChartBook.h"
#include "support/ScriptedDialogs.h"
#include "vouchers/manage/VCH_dy_Preview.h"
#include "vouchers/manage/basVoucherPrint.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Fixture that gives each test a book set to March 2024 in RMB with three voucher words. The tests
// store vouchers with voucher(), build the dialog with open(), then read its fields or drive
// Output(). previewed() turns a print run into a list of numbers that can be compared. The dialog
// reads the tables while it initialises, so vouchers are added before open().
class PrintVouchersDialogTest : public charttest::ChartBookTest {
protected:
    void SetUp() override
    {
        ChartBookTest::SetUp();
        // The three rows below become the whole table; the first must be 记, because the tests
        // expect 记帐凭证 to be the type chosen on opening.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [m4box]"));
        // Naming std::pair once is enough: the element type is deduced from the first entry and
        // the braced entries convert to it.
        for (const auto& [lb, type] : {std::pair{"记", "记帐凭证"}, {"收", "收款凭证"}, {"付", "付款凭证"}})
            testsupport::InsertRow(QStringLiteral("m4box"), {{QStringLiteral("lb"), QString::fromUtf8(lb)},
                                                             {QStringLiteral("pzlbmc"), QString::fromUtf8(type)},
                                                             {QStringLiteral("pzlbsx"), QString::fromUtf8(type)}});
        // An UPDATE changes existing rows only, so the base SetUp has to run first. Month 3
        // matches the month of the vouchers that voucher() adds.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [ij]='2024', [ue]='3', [bbdm]='RMB'"));
    }
    // Voucher n of word 记 in March with two lines; foreign puts its second line in USD.
    static void voucher(int n, bool foreign = false)
    {
        addVoucherLine(QStringLiteral("1001"), n, {{QStringLiteral("fcash"), QStringLiteral("1")}, {QStringLiteral("fcyid"), QStringLiteral("RMB")}});
        // The empty fdebit replaces the helper's default debit, so this line stands on the credit
        // side and balances the first line's 100.00.
        addVoucherLine(QStringLiteral("1002"), n,
                       {{QStringLiteral("fcash"), QStringLiteral("2")}, {QStringLiteral("fdebit"), QString()},
                        {QStringLiteral("fcredit"), QStringLiteral("100.00")},
                        {QStringLiteral("fcyid"), foreign ? QStringLiteral("USD") : QStringLiteral("RMB")}});
    }
    static std::unique_ptr<VCH_dy> open(bool stationery = false)
    {
        auto form = std::make_unique<VCH_dy>();
        // Set before Initialise(), so that the title and the currency filter are already those of
        // the chosen mode when a test reads them.
        form->pbUseSpecialFormat = stationery;
        form->Initialise();
        return form;
    }
    // The voucher numbers the preview of the current choices would print.
    static QStringList previewed(VCH_dy& form)
    {
        QStringList numbers;
        testsupport::ScriptedDialogs dialogs;
        // Scripted before Output(1), which opens the preview and blocks until the handler returns.
        // The handler fills numbers by reference while that call is still running.
        dialogs.expectModal(QStringLiteral("VCH_dy_Preview"), [&](QDialog& d) {
            static_cast<VCH_dy_Preview&>(d).ShowPreview();
            // ShowPreview() has to run first, as it prepares the data read here. Blank entries are
            // skipped and repeats dropped, so a voucher counts once however many entries carry its
            // number.
            for (const QString& n : basVoucherPrint::Data().VouCherNumber)
                if (!n.isEmpty() && !numbers.contains(n))
                    numbers << n;
            return 0;
        });
        form.Output(1);
        return numbers;
    }
};

TEST_F(PrintVouchersDialogTest, SelectionShowsTheNumberRangeAndCount)
{
    // Stored out of order and with mixed lengths: compared as text the range would run from 10 to
    // 9, by value it runs from 2 to 10. The count of 3 is of vouchers, not of their six lines.
    for (int n : {2, 10, 9})
        voucher(n);
    auto form = open();
    EXPECT_EQ(form->cmbVoucherType->currentText(), QStringLiteral("记帐凭证"));
    EXPECT_EQ(form->txtNOFrom->text(), QStringLiteral("2"));
    EXPECT_EQ(form->txtNOTo->text(), QStringLiteral("10"));
    EXPECT_EQ(form->lblTotal->text(), QStringLiteral("3"));
    EXPECT_FALSE(form->cboCurrencySelect->isEnabled());
    // The index counts from 0, so 3 is April, which has no vouchers. The count and the start
    // number fall to 0, and Output(2) then answers with a message.
    form->cmbMonth->setCurrentIndex(3);
    EXPECT_EQ(form->lblTotal->text(), QStringLiteral("0"));
    EXPECT_EQ(form->txtNOFrom->text(), QStringLiteral("0"));
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectMsgBox(QStringLiteral("没有符合条件的凭证！"), dialogs::vbOK);
    form->Output(2);
}

TEST_F(PrintVouchersDialogTest, StationeryCurrencyChoiceSplitsVouchersByTheirLines)
{
    voucher(1);
    // One USD line among RMB ones is enough to move the whole voucher: choice 0 finds only voucher
    // 1 and choice 1 only voucher 2, so neither counts it twice.
    voucher(2, true);
    auto form = open(true);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("打印凭证(套打)"));
    EXPECT_EQ(form->lblTotal->text(), QStringLiteral("1"));
    EXPECT_EQ(form->txtNOFrom->text(), QStringLiteral("1"));
    form->cboCurrencySelect->setCurrentIndex(1);
    EXPECT_EQ(form->lblTotal->text(), QStringLiteral("1"));
    EXPECT_EQ(form->txtNOFrom->text(), QStringLiteral("2"));
}

TEST_F(PrintVouchersDialogTest, RangePrintsItsVouchersAndAWiderRangeLaterFindsAllAgain)
{
    for (int n = 1; n <= 6; ++n)
        voucher(n);
    auto form = open();
    form->txtNOFrom->setText(QStringLiteral("3"));
    form->txtNOTo->setText(QStringLiteral("5"));
    EXPECT_EQ(previewed(*form), (QStringList{QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}));
    // The narrower run before must not have shrunk the selection. An end of 9 beyond the last
    // voucher is accepted and simply yields the six that exist.
    form->txtNOFrom->setText(QStringLiteral("1"));
    form->txtNOTo->setText(QStringLiteral("9"));
    EXPECT_EQ(previewed(*form).size(), 6);
}

TEST_F(PrintVouchersDialogTest, RefusedRangesAndNumbers)
{
    voucher(1);
    auto form = open();
    testsupport::ScriptedDialogs dialogs;
    form->txtNOFrom->clear();
    dialogs.expectMsgBox(QStringLiteral("请输入起始凭证号！"), dialogs::vbOK);
    form->Output(1);
    // Voucher 1 is the only one stored, so 5 to 8 is a well-formed range that matches nothing.
    form->txtNOFrom->setText(QStringLiteral("5"));
    form->txtNOTo->setText(QStringLiteral("8"));
    dialogs.expectMsgBox(QStringLiteral("所选范围内没有可供打印的凭证！"), dialogs::vbOK);
    form->Output(1);
}

TEST_F(PrintVouchersDialogTest, SetupTypeFollowsTheAttributeAndCurrency)
{
    // Without stationery the currency index has no effect on the 记帐凭证 result; with it, index 0 and
    // 1 give different setup types. A type name that is not known gives an empty string.
    const struct { const char* fullName; bool stationery; int currency; const char* expected; } cases[] = {
        {"记帐凭证", false, 1, "Voucher"},  {"记帐凭证", true, 0, "PZ_JZ_LX"}, {"记帐凭证", true, 1, "PZ_JW_LX"},
        {"收款凭证", true, 0, "PZ_SK_LX"}, {"收款凭证", true, 1, "PZ_SW_LX"}, {"付款凭证", true, 1, "PZ_FW_LX"},
        {"没有的凭证", true, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VCH_dy::GetSetupType(c.stationery, QString::fromUtf8(c.fullName), c.currency), QString::fromUtf8(c.expected))
            << c.fullName << c.currency;
}

} // namespace
