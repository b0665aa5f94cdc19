/*
 * Guards the ways into the fixed-asset windows and carries out the start of the module. An opener
 * checks the user's rights and the book's state, shows the reason at the first failure and opens
 * its window modally only when all checks pass. The start runs from StartFixedAssets, which asks
 * and backs up, to StartUsingGdzc, which compares the opening totals and hands over to
 * AssetModuleStart. The period is read from a fresh CBaseInfo in each function and not kept
 * between calls.
 */
#include "assets/AssetOpeners.h"

#include "assets/store/DepreciationRun.h"
#include "assets/FA_jtzj.h"
#include "assets/FA_ygzl_Edit.h"
#include "assets/FA_zcList.h"
#include "assets/store/AssetModuleStart.h"
#include "assets/store/AssetTables.h"
#include "assets/store/OpeningLedger.h"
#include "core/BookClosedForCopy.h"
#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/basFile.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "core/mdlPUB.h"
#include "platform/dialogs/Dialogs.h"

namespace AssetOpeners {

namespace {

// Returns false so that a check can show its message and refuse in one statement.
bool warn(const QString& text)
{
    dialogs::MsgBox(text, dialogs::vbExclamation);
    return false;
}

// Given flags replace the default, so a caller that adds a default button must name the icon
// again.
bool ask(const QString& text, int flags = dialogs::vbQuestion)
{
    return dialogs::MsgBox(text, dialogs::vbYesNo | flags) == dialogs::vbYes;
}

QString periodKey(const CBaseInfo& info) { return QString::number(info.getPeriodNumeric()); }

// Compares Asset1 to Asset3 of qpls with balance, debit and credit of 固定资产, and Asset4 to Asset6
// with those of 累计折旧; i = 3 thus sets Asset4 against d.balance. A missing row or a null field
// counts as 0.
bool openingTotalsBalance(int previous)
{
    const auto a = OpeningLedger::Of(QStringLiteral("固定资产"), previous);
    const auto d = OpeningLedger::Of(QStringLiteral("累计折旧"), previous);
    const double ledger[6] = {a.balance, a.debit, a.credit, d.balance, d.debit, d.credit};
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [Asset1],[Asset2],[Asset3],[Asset4],[Asset5],[Asset6] FROM [qpls]"));
    for (int i = 0; i < 6; ++i) {
        const QVariant stored = rs->eof() ? QVariant() : rs->field(QStringLiteral("Asset%1").arg(i + 1));
        // Both sides are compared as text with two decimals, so differences in the binary
        // fractions do not count: 100.001 and 100 both give "100.00".
        const QString mine = vb::Format(vb::Val(vb::Nz(stored, QStringLiteral("0"))), QStringLiteral("0.00"));
        if (mine != vb::Format(ledger[i], QStringLiteral("0.00")))
            return false;
    }
    return true;
}

bool backupBeforeStart(const CBaseInfo& info)
{
    int result = 0;
    {
        // The inner block ends the life of closed right after the copy, before the question below
        // and any further work on the book.
        BookClosedForCopy closed;
        result = basFile::BackupBook(mdlGlobal::gstrAcctBookPath, QString::number(info.PeriodYear()),
                                     QStringLiteral("固定资产启用前"), 1);
    }
    // A result of 0 is success. After a failure the user may still go on, but the second button,
    // No, is the default, so a hasty Enter stops the start.
    return result == 0
           || ask(QStringLiteral("账套备份失败，是否继续启用固定资产？"), dialogs::vbQuestion | dialogs::vbDefaultButton2);
}

} // namespace

bool CheckAssetPeriod()
{
    auto info = Factory::NewBaseInfo();
    if (!info->IsFAStarted2())
        return warn(QStringLiteral("固定资产尚未启用或者当前会计期间早于固定资产启用期间，不能进行此项操作。"));
    const int month = info->PeriodMonth();
    if (info->IsReckoning(month))
        return warn(QStringLiteral("本期已经结账，不能进行此项操作。"));
    // January has no earlier month in the year, and testing it first keeps IsReckoning from being
    // asked about month 0. In March, month 2 must be closed unless the book itself starts in
    // March.
    if (month == 1 || info->IsStartedPeriod() || info->IsReckoning(month - 1))
        return true;
    return warn(QStringLiteral("上期还未结账，不能进行此项操作。"));
}

bool StartUsingGdzc(int year, int month)
{
    auto info = Factory::NewBaseInfo();
    // Year 0 takes both values from the current period, and a month passed with it is ignored.
    if (year == 0) {
        year = info->PeriodYear();
        month = info->PeriodMonth();
    }
    // The question comes up only when the totals differ; No is its default, and Yes starts the
    // module in spite of the difference.
    if (!openingTotalsBalance(info->PeriodMonthPrev())
        && !ask(QStringLiteral("固定资产初始数据不平衡，如果强制启用账套，在日常处理中固定资产模块会产生错误！\n\n"
                               "                  是否继续启用账套？"),
                dialogs::vbExclamation | dialogs::vbDefaultButton2)) {
        mdlPUB::SetStatusReady();
        return false;
    }
    try {
        // A refusal comes back as text and a failure as an exception; either is shown here, so the
        // caller only needs the false.
        if (const QString refusal = AssetModuleStart::Start(year, month); !refusal.isEmpty()) {
            mdlGlobal::ShowRefusal(refusal);
            return false;
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    return true;
}

// Runs from the cheapest check to the first lasting step: right, intention, state of the book, two
// confirmations, backup, start. Any No before the backup leaves the book as it was.
bool StartFixedAssets()
{
    if (!mdlGlobal::HasRight(QStringLiteral("x18")))
        return warn(QStringLiteral("对不起，您没有【启用固定资产】的权限！"));
    if (!ask(QStringLiteral("如有固定资产初始数据，请先录入固定资产初始数据后再启用固定资产！\n\n是否确定启用固定资产？")))
        return false;
    auto info = Factory::NewBaseInfo();
    if (info->IsFAStarted()) { // by another operator, since the board was shown
        mdlGlobal::ShowRefusal(QStringLiteral("固定资产已被其他用户启用！"));
        return false;
    }
    if (info->IsReckoning(info->PeriodMonth()))
        return warn(QStringLiteral("本期已经结账，不能启用固定资产！"));
    if (!ask(QStringLiteral("固定资产的初始数据是否是 %1 年 %2 月的期初数据？").arg(info->PeriodYear()).arg(info->PeriodMonth()))
        || !ask(QStringLiteral("固定资产启用后，初始数据将不能再修改，确定要启用吗?")))
        return false;
    // Made after the last confirmation, so a cancelled start leaves no copy behind, and before
    // anything is changed.
    if (!backupBeforeStart(*info))
        return false;
    mdlGlobal::WriteLog(QStringLiteral("启用固定资产，开始"));
    const bool started = StartUsingGdzc(info->PeriodYear(), info->PeriodMonth());
    // The failure entry also covers a user who declined to start with unbalanced totals.
    mdlGlobal::WriteLog(started ? QStringLiteral("启用固定资产，完成") : QStringLiteral("启用固定资产，失败"));
    return started;
}

void OpenChangeList(QWidget* owner, int modulName)
{
    // Any value but 1 is treated as a query.
    const bool entry = modulName == 1;
    if (!mdlGlobal::HasRight(entry ? QStringLiteral("x18") : QStringLiteral("x19"))) {
        warn(entry ? QStringLiteral("对不起，您没有固定资产【变动资料录入】的权限！") : QStringLiteral("对不起，您没有固定资产【变动资料查询】的权限！"));
        return;
    }
    // Only entry needs an open period; a query also works when the month is closed.
    if (entry && !CheckAssetPeriod())
        return;
    const QString log = entry ? QStringLiteral("录入固定资产变动资料") : QStringLiteral("查询固定资产变动资料");
    mdlGlobal::WriteLog(log + QStringLiteral("，开始"));
    FA_zcList list(owner);
    // Set between construction and showing, so the window cannot rely on it in its constructor.
    list.ModulName = modulName;
    dialogs::ShowModal(list);
    mdlGlobal::WriteLog(log + QStringLiteral("，完成"));
}

void OpenWorkloadInput(QWidget* owner)
{
    if (!CheckAssetPeriod())
        return;
    // Tested before the window is made, so that it does not open with nothing to fill in.
    if (!FA_ygzl_Edit::HasListedAsset()) {
        warn(QStringLiteral("本期没有以工作量法计提折旧的固定资产。"));
        return;
    }
    if (!mdlGlobal::HasRight(QStringLiteral("x18"))) {
        warn(QStringLiteral("您没有固定资产【变动资料录入】的权限！"));
        return;
    }
    FA_ygzl_Edit window(owner);
    dialogs::ShowModal(window);
}

// The checks build on each other: cards must exist for the month, no depreciation voucher may be
// there yet, and all changes must be posted, or the run would work on cards that lack them.
void OpenDepreciation(QWidget* owner)
{
    if (!mdlGlobal::HasRight(QStringLiteral("x20"))) {
        warn(QStringLiteral("对不起，您没有固定资产【计提折旧】的权限！"));
        return;
    }
    if (!CheckAssetPeriod())
        return;
    auto info = Factory::NewBaseInfo();
    const QString table = AssetTables::CardTable(info->PeriodMonth());
    if (!mdlDAO::RecordExists(table, QString())) {
        warn(QStringLiteral("本期没有固定资产，不用计提折旧！"));
        return;
    }
    // A voucher of module FD in this period is the sign that depreciation was already run. The row
    // is fetched, not just tested for, because the message names its group and number so the user
    // can find and delete it.
    auto voucher = mdlDAO::OpenRecordset(QStringLiteral("SELECT Fgroup, Fnum FROM xpzk WHERE Fmodule='FD' AND Fperiod=")
                                         + mdlDAO::QuoteSql(periodKey(*info)));
    if (!voucher->eof()) {
        warn(QStringLiteral("本期固定资产已经计提过折旧，必须将上次生成的") + vb::CStr(vb::Nz(voucher->field(QStringLiteral("Fgroup")), QString()))
             + QStringLiteral("字第") + vb::CStr(vb::Nz(voucher->field(QStringLiteral("Fnum")), QString()))
             + QStringLiteral("号凭证删除后才能重新计提折旧！"));
        return;
    }
    if (mdlDAO::RecordExists(QStringLiteral("gdzcmxb"), QStringLiteral("Fposted=False AND Fperiod=") + mdlDAO::QuoteSql(periodKey(*info)))) {
        warn(QStringLiteral("本期还有未过账的固定资产变动资料，必须将这些资料过账以后，才能计提折旧！"));
        return;
    }
    if (!DepreciationRun().CheckAssetsCanBeDepreciated())
        return;
    mdlGlobal::WriteLog(QStringLiteral("固定资产计提折旧，开始"));
    FA_jtzj wizard(owner);
    dialogs::ShowModal(wizard);
    // Written when the wizard closes, however it was left; its result is not looked at.
    mdlGlobal::WriteLog(QStringLiteral("固定资产计提折旧，完成"));
}

} // namespace AssetOpeners
