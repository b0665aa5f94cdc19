/*
 * Checks whether the book's current month may be closed and then carries its figures into the next
 * one. LoadClosingState reads the period and closed flags that the checks work from. RunChecks has
 * to come before Run, because it decides whether the asset cards are rolled and keeps that answer
 * for the run. Run repeats the voucher and stock refusals inside an exclusive transaction and lets
 * runOnce do the steps, with the closed mark and the closing record last. The progress callback
 * can stop the run between steps, and members change to the closed state only after the
 * transaction has succeeded.
 */
#include "periodend/store/MonthClosing.h"

#include "core/BookClosedForCopy.h"
#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "core/basFile.h"
#include "vouchers/store/basYsyf.h"
#include "inventory/costing/JxcCosting.h"
#include "periodend/store/AssetRoll.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"

namespace {

QString q(const QString& text) { return mdlDAO::QuoteSql(text); }
QString trimmed(const QVariant& value) { return vb::Trim(vb::CStr(vb::Nz(value, QString()))); }
// Null and text that does not start with a number both read as 0.
int number(const QVariant& value) { return int(vb::Val(vb::Nz(value, 0))); }

bool askToGoOn(const QString& question)
{
    // The second button, No, is the default, so pressing Enter does not continue the closing.
    return dialogs::MsgBox(question, dialogs::vbYesNo + dialogs::vbExclamation + dialogs::vbDefaultButton2)
           == dialogs::vbYes;
}

const QString kYearEndQuestion =
    QStringLiteral("    您已经完成了本年度的所有工作，准备进行下一年的工作。在进行年终过账之前，请先确认费用账余额是否"
                   "冲成零。如果没有进行此项工作，请您做凭证将本年度的费用账余额冲成零。如果不冲，本年度的余额将结转"
                   "到下一年度，它将影响下一年度的费用账余额的准确性。\n          \n          \n"
                   "                    是否继续结账？");

// This text and the next are used by RunChecks and again by runOnce, so the user reads the same
// reason whether the obstacle existed before the run or appeared meanwhile.
const QString kVouchersUnchecked = QStringLiteral("当月还有凭证未过账、审核，不能结账！");
const QString kInventoryUnposted = QStringLiteral("当月还有进销存单据未执行【进销存过账】，请先到进销存的【过账】模块中\n"
                                                  "执行【进销存过账】，才能进行结账！");

// Column prefixes of qpyeyjlj, completed by a period number in column(): "z" and 3 make z3.
// FINANCE reads the z, s, fdebit, fcredit, sdebit and scredit columns, so what is carried here is
// what its formulas fetch.
const char* const kBalances[] = {"z", "s", "w"};
const char* const kTotals[] = {"fdebit", "sdebit", "wdebit", "fcredit", "scredit", "wcredit"};

QString column(const char* base, int period) { return QString::fromLatin1(base) + QString::number(period); }

// A year-to-date figure of the next month: the trimmed figure when it is non-zero, else "0". Val skips
// the blanks Trim would remove, so the figure is trimmed only where it is kept: Trim runs through the
// runtime, once a row for each of six columns of a chart of tens of thousands of accounts.
QString nextTotal(const QString& from)
{
    // Null, blank and "0.00" all become "0", and " 12.50 " becomes "12.50". Null has its own test
    // because Val does not accept it.
    return QStringLiteral("IIf(IsNull(%1), '0', IIf(Val(%1) = 0, '0', Trim(%1)))").arg(from);
}

} // namespace

void MonthClosing::LoadClosingState()
{
    // With no row in qpls the members keep their values; in a new object that means month 0 and no
    // month closed.
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM qpls"));
    if (rs->eof())
        return;
    month_ = number(trimmed(rs->field(QStringLiteral("UE"))));
    year_ = trimmed(rs->field(QStringLiteral("iJ")));
    startYear_ = trimmed(rs->field(QStringLiteral("ZtBeginYear")));
    startMonth_ = trimmed(rs->field(QStringLiteral("ZtBeginMonth")));
    // The flags sfjz1 to sfjz12 go to indexes 0 to 11, and a Null flag means the month is open.
    for (int m = 1; m <= 12; ++m)
        closed_[size_t(m - 1)] = vb::CBool(vb::Nz(rs->field(QStringLiteral("sfjz") + QString::number(m)), false));
}

QString MonthClosing::PeriodCaption() const
{
    return QStringLiteral("当前会计期间：%1年%2月").arg(year_).arg(month_);
}

QStringList MonthClosing::ListUncheckedVouchers() const
{
    QStringList out;
    // DISTINCT folds voucher lines that agree in all five fields into one entry. The month is the
    // one loaded last, not the one now in qpls, so runOnce compares the two before calling this.
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT DISTINCT xpzk.ue, xpzk.fnum, m4box.pzlbmc, xpzk.fchecker, xpzk.fposted "
                       "FROM xpzk INNER JOIN m4box ON xpzk.fgroup = m4box.lb "
                       "WHERE xpzk.ue = %1 AND (xpzk.fposted = False OR xpzk.fchecker IS NULL)")
            .arg(q(QString::number(month_))));
    for (; !rs->eof(); rs->moveNext()) {
        const bool audited = !vb::IsNull(rs->field(3));
        const bool posted = vb::CBool(vb::Nz(rs->field(4), false));
        // The last case needs no test of its own, since the query leaves out vouchers that are
        // both audited and posted.
        const QString state = !audited && !posted ? QStringLiteral("未过账审核")
                              : !posted           ? QStringLiteral("未过账")
                                                  : QStringLiteral("未审核");
        out << trimmed(rs->field(2)) + QStringLiteral("第") + trimmed(rs->field(1)) + QStringLiteral("号") + state;
    }
    return out;
}

bool MonthClosing::refusePreviousMonthOpen() const
{
    // The flags cover one year only, so month 1 has no predecessor to look up.
    if (month_ == 1)
        return false;
    const bool startYear = year_ == startYear_;
    // In the year the book began, the first month has nothing before it. For a start in month 5,
    // closing 5 passes without a look at 4, while closing 6 requires 5 to be closed.
    const bool hasEarlierMonth = !startYear || number(startMonth_) < month_;
    return hasEarlierMonth && !IsClosed(month_ - 1);
}

bool MonthClosing::inventoryDocumentsUnposted() const
{
    // A book without this table keeps no stock documents, so nothing can be waiting.
    if (!mdlDAO::TableExists(QStringLiteral("jxcgczb")))
        return false;
    return JxcCosting::HasUnpostedDocuments(number(year_), month_);
}

bool MonthClosing::inventoryCostNotCarried() const
{
    if (!mdlDAO::TableExists(QStringLiteral("jxcinitialize")) || !mdlDAO::TableExists(QStringLiteral("jxcgcfb")))
        return false;
    auto settings = mdlDAO::OpenRecordset(QStringLiteral("SELECT SFJHZW FROM jxcinitialize"));
    if (settings->eof())
        return false;
    // Only an explicit False ends the check here; a Null setting goes on to the cost test.
    if (!vb::IsNull(settings->field(0)) && !vb::CBool(settings->field(0)))
        return false;
    // Without posted issue cost in the month there is nothing to carry, and the user is not asked.
    if (JxcCosting::PostedIssueCost(number(year_), month_).isZero())
        return false;
    return !mdlDAO::RecordExists(QStringLiteral("jxcgczb"),
                                 QStringLiteral("djlx = '结转存货成本' AND Month(fsrq) = %1").arg(month_));
}

bool MonthClosing::assetModuleInUse() const
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT SFQYGDZC, BeginYear, BeginUe FROM GdzcInitialize"));
    for (; !rs->eof(); rs->moveNext()) {
        if (!vb::CBool(vb::Nz(rs->field(0), false)))
            continue;
        const int beginYear = number(rs->field(1));
        const int year = number(year_);
        // One enabled row is enough. A start in month 5 of the current year leaves months 1 to 4
        // out, while a start in an earlier year counts whatever its month.
        if (beginYear < year || (beginYear == year && number(rs->field(2)) <= month_))
            return true;
    }
    return false;
}

bool MonthClosing::depreciationMissing() const
{
    const QString table = QStringLiteral("gdzc") + QString::number(month_);
    // Candidates are cards with a depreciation method that were not reduced at the opening and
    // have no run-out mark in gdzcbf.
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT zjff, syqk FROM [%1] WHERE Nz(qczjff, '') <> '' "
                                                   "AND qcdecrease = False AND gdzcbf IS NULL")
                                        .arg(table));
    bool depreciable = false;
    // Stops at the first card that should be depreciated, since one is enough to expect a voucher
    // of module FD in the month.
    for (; !rs->eof() && !depreciable; rs->moveNext()) {
        const QString use = trimmed(rs->field(1));
        depreciable = trimmed(rs->field(0)) != QStringLiteral("不计提折旧")
                      && (use == QStringLiteral("使用中") || use == QStringLiteral("经营性租出"));
    }
    return depreciable
           && !mdlDAO::RecordExists(QStringLiteral("xpzk"),
                                    QStringLiteral("ue = %1 AND fmodule = 'FD'").arg(q(QString::number(month_))));
}

QStringList MonthClosing::ListExpiredAssets() const
{
    QStringList out;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [gdzc%1]").arg(month_));
    for (; !rs->eof(); rs->moveNext()) {
        const QVariant runOut = rs->field(QStringLiteral("gdzcbf"));
        // A Null or zero gdzcbf means the life has not run out; cards already reduced are left out
        // as well.
        if (vb::IsNull(runOut) || vb::Val(runOut) == 0 || vb::CBool(vb::Nz(rs->field(QStringLiteral("decrease")), false)))
            continue;
        const QString code = vb::CStr(vb::Nz(rs->field(QStringLiteral("daima")), QString()));
        // Codes are padded to 12 characters so that the bars line up; a longer code is kept whole.
        out << code.leftJustified(12, QLatin1Char(' ')) + QStringLiteral("| ")
                   + vb::CStr(vb::Nz(rs->field(QStringLiteral("mingcheng")), QString()));
    }
    return out;
}

bool MonthClosing::RunChecks(const QStringList& unchecked, const ClearingList& clearing)
{
    // Cleared first and set again only on the last lines, so a check that ends early cannot leave
    // an earlier answer for Run to use.
    rollAssets_ = false;
    if (IsClosed(month_)) {
        dialogs::MsgBox(QStringLiteral("本月已经结账！"), dialogs::vbExclamation);
        return false;
    }
    if (refusePreviousMonthOpen()) {
        dialogs::MsgBox(QStringLiteral("请先对上月数据进行结账，然后再对本月结账！"), dialogs::vbCritical);
        return false;
    }
    // The caller supplies this list, which may have aged since it was read; runOnce queries the
    // vouchers again.
    if (!unchecked.isEmpty()) {
        dialogs::MsgBox(kVouchersUnchecked, dialogs::vbCritical);
        return false;
    }
    if (inventoryDocumentsUnposted()) {
        dialogs::MsgBox(kInventoryUnposted,
                        dialogs::vbCritical);
        return false;
    }
    if (inventoryCostNotCarried() && !askToGoOn(QStringLiteral("本期进销存还有结转存货成本没有完成，是否继续结账？")))
        return false;
    bool rollAssets = false;
    if (assetModuleInUse()) {
        if (depreciationMissing() && !askToGoOn(QStringLiteral("本期固定资产还有计提折旧没有完成，是否继续结账？")))
            return false;
        const QStringList expired = ListExpiredAssets();
        // The callback answers true to stop. Without a callback, the expired cards are not shown
        // and the closing goes on.
        if (!expired.isEmpty() && clearing && clearing(expired))
            return false;
        rollAssets = true;
    }
    // With a single currency there is nothing to revalue. From two on, the question comes up
    // unless the month already has a voucher of module RA.
    const int currencies = number(mdlDAO::GetScalar(QStringLiteral("SELECT Count(*) FROM bibie")));
    if (currencies >= 2
        && !mdlDAO::RecordExists(QStringLiteral("xpzk"),
                                 QStringLiteral("ue = %1 AND fmodule = 'RA'").arg(q(QString::number(month_))))
        && !askToGoOn(QStringLiteral("本期期末调汇还没有完成，是否继续结账？")))
        return false;
    // Year end only: the bad debt check comes first and may stop the closing before the general
    // question is asked.
    if (number(mdlDAO::GetScalar(QStringLiteral("SELECT ue FROM qpls"))) == 12) {
        if (basYsyf::CheckBadDebtBeforeClosing() == basYsyf::BadDebtAnswer::Stop)
            return false;
        if (!askToGoOn(kYearEndQuestion))
            return false;
    }
    rollAssets_ = rollAssets;
    return true;
}

// The balance carry of a month without posting and the year-to-date carry are one statement, so that
// the wide chart is rewritten once. Every right-hand side reads the row as it was before the statement:
// a column copied from the previous period takes that period's value with Null read as the empty text,
// which the previous period keeps too, and the next month's totals start from what this month receives.
void MonthClosing::CarryForward(int month, bool carryBalances)
{
    // Month 1 takes its opening from period 13, the same column that ColumnOf uses for an opening
    // in month 1.
    const int previous = month == 1 ? 13 : month - 1;
    QStringList sets;
    auto copyPrevious = [&](const char* base) {
        const QString from = QStringLiteral("Nz([%1], '')").arg(column(base, previous));
        sets << QStringLiteral("[%1] = %2").arg(column(base, previous), from)
             << QStringLiteral("[%1] = %2").arg(column(base, month), from);
        // Returned so that the totals can build on the expression itself. With fdebit2 at 500 and
        // fdebit3 empty, closing month 3 must put 500 into fdebit4; reading fdebit3 in the same
        // statement would still give the empty value and store "0".
        return from;
    };
    if (carryBalances)
        for (const char* base : kBalances)
            copyPrevious(base);
    // Year-to-date totals start afresh in month 1, so only the balances come over from period 13
    // and the totals of month 1 are used as they stand.
    const bool totalsCarried = carryBalances && month != 1;
    for (const char* base : kTotals) {
        const QString now = totalsCarried ? copyPrevious(base) : QStringLiteral("[%1]").arg(column(base, month));
        // December has no following month in the year, so its totals go no further.
        if (month != 12)
            sets << QStringLiteral("[%1] = %2").arg(column(base, month + 1), nextTotal(now));
    }
    // The list is empty in one case, a December with posting, and an UPDATE without assignments
    // would be a syntax error.
    if (!sets.isEmpty())
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET ") + sets.join(QStringLiteral(", ")));
}

void MonthClosing::jxcjz(int month)
{
    auto settings = mdlDAO::OpenRecordset(QStringLiteral("SELECT sfqyjxc, beginyear, beginue FROM jxcinitialize"));
    if (settings->eof() || !vb::CBool(vb::Nz(settings->field(0), false)))
        return;
    const QString year = trimmed(mdlDAO::GetScalar(QStringLiteral("SELECT ij FROM qpls")));
    const int beginUe = number(settings->field(2));
    // Layers are not copied in the start year before they are needed. With a start in month 5,
    // closing month 3 copies nothing, closing 4 copies to 5 so that the first month has its
    // opening layers, and later months copy as usual.
    if (year != trimmed(settings->field(1)) || month >= beginUe || beginUe == month + 1)
        JxcCosting::CopyLayersToMonth(month, month + 1);
}

void MonthClosing::MarkMonthClosed(int month)
{
    // The flag and the period move in one statement. December sets sfncgz and leaves ue at 12, so
    // a closed December shows only in its flag and not in the period number.
    if (month != 12)
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET sfjz%1=True, ue=CStr(CInt(ue)+1)").arg(month));
    else
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET sfjz12=True, sfncgz=True"));
}

void MonthClosing::WriteClosingRecord(int month)
{
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO jzmessage1 (jzyf, jztime, jzman) VALUES(%1, %2, %3)")
                           .arg(q(QString::number(month)),
                                q(app::now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))),
                                q(mdlGlobal::gstrUserName)));
}

// The checks that RunChecks made before the run are made again inside its transaction, from the rows
// as they are now: another operator may have closed the month or saved a voucher of it meanwhile. On a
// server a save waits for the closing's write turn and then finds the month closed; a second closing
// is refused while this one runs.
MonthClosing::Outcome MonthClosing::Run(const Progress& progress)
{
    refusal_.clear();
    Outcome outcome = Outcome::Cancelled;
    int month = 0;
    const auto ran = mdlDAO::runExclusiveRetryingTransaction(QStringLiteral("month-end closing"), [&] {
        // Cleared again on each attempt: the transaction may run this body more than once, and the
        // reason of an earlier attempt must not survive into a successful one.
        refusal_.clear();
        outcome = runOnce(progress, month);
        return outcome == Outcome::Closed;
    });
    // No result means the run did not get its exclusive turn. Refusals and cancels from runOnce
    // arrive through outcome instead.
    if (!ran) {
        refusal_ = QStringLiteral("其他用户正在结账，请稍后再试！");
        return Outcome::Refused;
    }
    // Done after the transaction, so a rollback never leaves the month closed in memory. month_
    // keeps its old value until LoadClosingState is called; another Run before that is refused.
    if (outcome == Outcome::Closed)
        closed_[size_t(month - 1)] = true;
    // A cancelled run leaves the month as it was, but the opening write-off states follow the balances
    // as they stand, after the rollback, as a finished run refreshes them inside its transaction.
    if (outcome == Outcome::Cancelled)
        mdlDAO::runRetryingTransaction([] {
            basYsyf::RefreshOpeningWriteOffs();
            return true;
        });
    return outcome;
}

MonthClosing::Outcome MonthClosing::runOnce(const Progress& progress, int& month)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT ue, ij, ri FROM qpls"));
    // Handed back to Run, which needs it to set the closed flag afterwards.
    month = number(rs->field(0));
    const int year = number(rs->field(1));
    rs->close();
    // The range is tested first because the month becomes part of a column name.
    const bool closedMeanwhile = month >= 1 && month <= 12
                                 && vb::CBool(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT sfjz%1 FROM qpls").arg(month)), false));
    // A moved period shows that another operator closed the month. In December the period stays at
    // 12, so the stored flag has to be read as well. Past this point month equals month_, which
    // the two checks below rely on.
    if (IsClosed(month) || month != month_ || closedMeanwhile) {
        refusal_ = QStringLiteral("本月已经结账！");
        return Outcome::Refused;
    }
    if (!ListUncheckedVouchers().isEmpty()) {
        refusal_ = kVouchersUnchecked;
        return Outcome::Refused;
    }
    if (inventoryDocumentsUnposted()) {
        refusal_ = kInventoryUnposted;
        return Outcome::Refused;
    }
    // Posting writes the period key on every line it takes, so a month posted holds lines under its key.
    const QString periodKey = QStringLiteral("%1%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
    // The key is four digits of year and two of month: year 2024 and month 3 give "202403". If no
    // posted line carries it, the month has received no balances from posting, and CarryForward
    // must bring them over from the previous period.
    const bool unposted =
        !mdlDAO::RecordExists(QStringLiteral("xpzk"), QStringLiteral("fposted = True AND fperiod = ") + q(periodKey));
    // The asset roll reports 0 to 100 per cent of its own work, shown as 0 to 50 of the run.
    // Without a callback the answer is always to go on.
    const Progress half = [&progress](int percent) { return !progress || progress(percent / 2); };
    if (rollAssets_ && !periodend::RollAssetCards(half))
        return Outcome::Cancelled;
    if (month != 12 && progress && !progress(50))
        return Outcome::Cancelled;
    CarryForward(month, unposted);
    if (month != 12 && progress && !progress(100))
        return Outcome::Cancelled;
    // December is left out because jxcjz copies into month + 1, which would be month 13.
    if (month != 12 && mdlDAO::RecordExists(QStringLiteral("JXCINITIALIZE"), QString()))
        jxcjz(month);
    // Comes after CarryForward because the write-off states follow the balances it has just
    // written.
    basYsyf::RefreshOpeningWriteOffs();
    MarkMonthClosed(month);
    WriteClosingRecord(month);
    // The last moment a cancel is honoured: everything above is still only inside the transaction.
    if (progress && !progress(100))
        return Outcome::Cancelled;
    return Outcome::Closed;
}

void MonthClosing::CompactBook()
{
    // Copied while the book is still open, so nothing that happens on closing it can change the
    // path in use.
    const QString path = mdlGlobal::gstrAcctBookPath;
    // Lives until the end of the function, so the book stays closed for the whole compaction and
    // is opened again on leaving.
    BookClosedForCopy closed;
    basFile::CompactBook(path);
}
