// The year-end posting as the user runs it.
#include "bookadmin/YearEndPosting.h"

#include "bookadmin/SYS_YearEndPost_SetBalanceZero.h"
#include "bookadmin/store/YearEndCarryForward.h"
#include "core/HandOver.h"
#include "core/mdlGlobal.h"
#include "core/mdlPUB.h"
#include "ledger/store/ChartSql.h"
#include "ledger/store/mdlAccount.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"

namespace mdlAccount {

namespace {

QString confirmationText()
{
    // The text itself warns that twelve months of data are cleared and only the balances at the
    // end of month 12 stay, so it has to keep matching what the carry-forward does.
    return QStringLiteral("年终过账的目的，是将本年本账套的数据备份起来，以备以后年度查账使用，"
                          "同时，将本年度本账套的数据清空，为本账套开始新一年的业务做准备。年终"
                          "过账生成的备份文件名称构成为：备份时间-现有文件名-年终过账。如现文件"
                          "名为abc.qpl，备份时间为1999/12/01，则备份后的文件名为1999年12月1日-abc-年终过账.qpl。"
                          "\n\n年终过账将清除本年度12个月份的所有数据(保留12月末的余额)，真的决定年终过账吗？");
}

} // namespace

YearEndOutcome CarryForwardYearEnd(QWidget* owner)
{
    // Emptied before the question, so a cancelled run also leaves no chosen accounts behind.
    HandOver::current().chosenAccounts.clear();
    // The second button is the default, so pressing Enter straight away cancels.
    if (dialogs::MsgBox(confirmationText(), dialogs::vbYesNo | dialogs::vbQuestion | dialogs::vbDefaultButton2,
                        chart::kTitle)
        != dialogs::vbYes)
        return YearEndOutcome::Cancelled;
    try {
        const QStringList zeroBelow = SYS_YearEndPost_SetBalanceZero::SelectAccounts(owner);

        mdlPUB::SetStatusText(QStringLiteral("正在备份账套..."), true);
        const int backup = BackupOpenBook(QStringLiteral("年终过账"));
        mdlPUB::SetStatusReady();
        // Any nonzero result ends the run here, because the carry-forward clears the data that the
        // backup is meant to keep.
        if (backup != 0) {
            dialogs::MsgBox(QStringLiteral("由于备份账套失败，年终过账操作终止！"), dialogs::vbExclamation, chart::kTitle);
            return YearEndOutcome::Failed;
        }

        {
            // The inner block ends the hourglass before the completion message opens.
            app::Hourglass hourglass;
            CarryForwardBooks(zeroBelow);
        }
        dialogs::MsgBox(QStringLiteral("年终过账完成！"), dialogs::vbInformation, chart::kTitle);
        return YearEndOutcome::Completed;
    } catch (const std::exception& error) {
        // An exception during the backup would otherwise leave its progress text in the status
        // bar.
        mdlPUB::SetStatusReady();
        mdlGlobal::ShowError(error);
        return YearEndOutcome::Failed;
    }
}

} // namespace mdlAccount
