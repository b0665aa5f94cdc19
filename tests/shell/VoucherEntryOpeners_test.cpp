// The board's voucher-entry openers: the closed month, the window of the default word's type and the
// next-year date.
#include "support/ScriptedDialogs.h"
#include "support/VoucherBook.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "shell/SYS_Home.h"
#include "vouchers/entry/CashVoucherWindow.h"

#include <QAction>

namespace {

// Calls the home window's two voucher-entry openers and inspects the outcome from scripted
// dialogs. Each test writes its settings or default word first, then registers the expected
// dialog, then calls the opener, because the handler runs while that call is still in progress.
class VoucherEntryOpenersTest : public vouchertest::VoucherBookTest {
protected:
    static void makeDefaultWord(const QString& word)
    {
        // One UPDATE sets the flag on the matching word and clears it on the others, so no earlier
        // default survives; a word absent from the table would leave no default at all.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE m4box SET tcbj = IIf(lb = %1, True, False)").arg(mdlDAO::QuoteSql(word)));
    }

    std::unique_ptr<SYS_Home> home = std::make_unique<SYS_Home>();
};

} // namespace

TEST_F(VoucherEntryOpenersTest, CurrentYearEntryIsRefusedInAClosedMonth)
{
    setSettings({{QStringLiteral("sfjz5"), true}});
    env.dialogs().expectMsgBox(QStringLiteral("^本期已经结账，不能录入凭证！$"), dialogs::vbOK);
    home->OpenVoucherEntry();
    ASSERT_EQ(env.dialogs().recorded().size(), 1u);
    EXPECT_EQ(env.dialogs().recorded().front().icon, dialogs::vbExclamation);
}

TEST_F(VoucherEntryOpenersTest, DefaultReceiptWordOpensTheReceiptWindowWithAuditDisabled)
{
    makeDefaultWord(QStringLiteral("收"));
    bool shown = false;
    env.dialogs().expectModal(QStringLiteral("^VCH_lr_sk$"), [&](QDialog& window) {
        shown = true;
        // A reference cast throws std::bad_cast if another window type was opened, so the checks
        // below never run on the wrong class.
        auto& form = dynamic_cast<CashVoucherWindow&>(window);
        EXPECT_EQ(form.CredenceWord, QStringLiteral("收"));
        EXPECT_FALSE(form.MenuItem(QStringLiteral("pzsh"))->isEnabled());
        EXPECT_FALSE(mdlGlobal::gblnOpenVoucher);
        return int(QDialog::Rejected);
    });
    home->OpenVoucherEntry();
    EXPECT_TRUE(shown);
}

TEST_F(VoucherEntryOpenersTest, NextYearEntryStartsInTheMonthOfTtimmeeAndForgetsTheDateAfterwards)
{
    makeDefaultWord(QStringLiteral("付"));
    // The setting that refuses current-year entry in the test above is on here too, so reaching
    // the window shows that this opener is not stopped by it. The month "4" becomes 2025年4月1日, and
    // the header then reads year 2025 and month 4.
    setSettings({{QStringLiteral("sfjz5"), true}, {QStringLiteral("ttimmee"), QStringLiteral("4")}});
    bool shown = false;
    env.dialogs().expectModal(QStringLiteral("^VCH_lr_fk$"), [&](QDialog& window) {
        shown = true;
        auto& form = dynamic_cast<CashVoucherWindow&>(window);
        form.Load();
        // Checked inside the handler because the date is held only while the opener runs; it is
        // empty once the call returns.
        EXPECT_EQ(mdlGlobal::gstrNextYearDate, QStringLiteral("2025年4月1日"));
        EXPECT_EQ(form.Header().VoucherYear, QStringLiteral("2025"));
        EXPECT_EQ(form.Header().ue, QStringLiteral("4"));
        return int(QDialog::Rejected);
    });
    home->OpenNextYearVoucherEntry();
    EXPECT_TRUE(shown) << "a closed month does not stop next year's entry";
    EXPECT_TRUE(mdlGlobal::gstrNextYearDate.isEmpty());
}
