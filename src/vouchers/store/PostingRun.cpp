// Posting a month: the period tests, the checks of the unposted lines and their questions, then one
// transaction over the lines the checks passed.
#include "vouchers/store/PostingRun.h"

#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "platform/dialogs/Dialogs.h"
#include "vouchers/store/AssetPosting.h"
#include "vouchers/store/MonthBalances.h"
#include "vouchers/store/VoucherTables.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <compare>

namespace {

void warn(const QString& text) { dialogs::MsgBox(text, dialogs::vbExclamation, dialogs::defaultTitle()); }

// Codes listed in a refusal: enough to find them, not a page of them.
QString listCodes(QStringList codes)
{
    constexpr int kShown = 20;
    const int total = int(codes.size());
    if (total > kShown) {
        codes = codes.mid(0, kShown);
        return codes.join(QStringLiteral("、")) + QStringLiteral(" 等%1个").arg(total);
    }
    return codes.join(QStringLiteral("、"));
}

} // namespace

PostingRun::PostingRun()
{
    auto info = Factory::NewBaseInfo();
    year_ = info->PeriodYear();
    month_ = info->PeriodMonth();
    previous_ = info->PeriodMonthPrev();
    startYear_ = info->PeriodYearStart();
    startMonth_ = info->PeriodMonthStart();
    periodKey_ = QString::number(year_) + (month_ < 10 ? QStringLiteral("0") : QString()) + QString::number(month_);
    ReadCodeStructure();
    quantityDecimals_ = VoucherTables::QuantityDecimals();
}

void PostingRun::ReadCodeStructure()
{
    auto info = Factory::NewBaseInfo();
    levels_ = std::clamp(info->AcctLevels(), 1, 6);
    for (int level = 1; level <= 6; ++level)
        levelLength_[size_t(level - 1)] = info->getAcctLevelLenTotal(level);
}

QString PostingRun::QtyFormat() const
{
    return quantityDecimals_ == 0 ? QStringLiteral("#0") : QStringLiteral("#0.") + QString(quantityDecimals_, u'0');
}

QString PostingRun::FormatSL(const QVariant& quantity) const { return vb::Format(quantity, QtyFormat()); }

QString PostingRun::QtyFormatLiteral() const { return mdlDAO::QuoteSql(QtyFormat()); }

bool PostingRun::CheckPeriod()
{
    auto info = Factory::NewBaseInfo();
    const bool startPeriod = startMonth_ == month_ && startYear_ == year_;
    if (info->IsReckoning(month_)) {
        warn(QStringLiteral("当前月已结账，故不可过账。"));
        return false;
    }
    if (month_ == 12) {
        if (info->IsYearEndPost()) {
            warn(QStringLiteral("请先进行年终过账。"));
            return false;
        }
        if (!startPeriod && !info->IsReckoning(11)) {
            warn(QStringLiteral("顺序结账，才可过账！"));
            return false;
        }
        return true;
    }
    if (!startPeriod && month_ != 1 && !info->IsReckoning(month_ - 1)) {
        warn(QStringLiteral("顺序结账，才可过账。"));
        return false;
    }
    return true;
}

bool PostingRun::AssetStepOn() const
{
    if (!mdlDAO::TableExists(QStringLiteral("GdzcInitialize")))
        return false;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT BeginYear, BeginUe, SFQYGDZC FROM GdzcInitialize"));
    if (rs->eof())
        return false;
    const bool started = vb::CBool(vb::Nz(rs->field(2), false));
    const int beginYear = int(vb::Val(rs->field(0)));
    const int beginMonth = int(vb::Val(rs->field(1)));
    rs->close();
    return started && (beginYear < year_ || (beginYear == year_ && beginMonth <= month_));
}

// The unposted lines of the month of this year. The checks read them before any question; once the
// questions are answered the transaction sums and marks exactly those of them still stored as they
// were read, so a line saved while a question waits is neither summed nor marked: the next run takes it.
// A line belongs to the month by its ue, as the closing counts it; a line whose period key is empty or
// stale is posted all the same and gets the month's key.
QString PostingRun::monthSelection() const
{
    return QStringLiteral("fposted = False AND Val(ue) = ") + QString::number(month_);
}

bool PostingRun::CheckBeforePosting(Continuity rule)
{
    return readSumsAndScan(rule) && refuseUnknownAccounts();
}

namespace {

struct MonthLine {
    qint64 id = 0;
    std::array<QVariant, 10> asRead; // every column read, to recognise the line unchanged inside the transaction
    QString account, group, number;
    double numberValue = 0; // Val of the number
    bool unaudited = false;
    vb::Cents debit, credit, foreignDebit, foreignCredit;
    vb::Scaled quantityDebit, quantityCredit;
};

// Word by word (Latin letters in either case one word, as the engines compare them), each word's
// lines by the value of their number. Sorted here rather than by the engine: on a server the sort of a
// month's lines by word and number costs more than reading them, and the lines come mostly in order.
void putInVoucherOrder(std::vector<MonthLine>& lines)
{
    const auto folded = [](QChar c) { return c >= u'a' && c <= u'z' ? char16_t(c.unicode() - (u'a' - u'A')) : c.unicode(); };
    const auto before = [&](const MonthLine& a, const MonthLine& b) {
        const auto words = std::lexicographical_compare_three_way(a.group.cbegin(), a.group.cend(), b.group.cbegin(), b.group.cend(),
                                                                  [&](QChar x, QChar y) { return folded(x) <=> folded(y); });
        return words != 0 ? words < 0 : a.numberValue < b.numberValue;
    };
    if (!std::is_sorted(lines.cbegin(), lines.cend(), before))
        std::stable_sort(lines.begin(), lines.end(), before);
}

std::vector<MonthLine> readMonthLines(const QString& selection, int quantityDecimals)
{
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT rowid AS lineId, facctid1, fdebit, fcredit, sdebit, scredit, ffcyamtborrow, ffcyamtlend, "
                       "fgroup, fnum, fchecker FROM xpzk WHERE ")
        + selection,
        jet::dbOpenForwardOnly);
    std::vector<MonthLine> lines;
    for (; !rs->eof(); rs->moveNext()) {
        MonthLine& line = lines.emplace_back();
        // each cell taken once: a cell is converted afresh at every call
        line.id = qint64(vb::Val(rs->field(0)));
        std::array<QVariant, 10>& cell = line.asRead; // columns 1..10
        for (int column = 1; column <= 10; ++column)
            cell[size_t(column - 1)] = rs->field(column);
        line.account = vb::CStr(vb::Nz(cell[0]));
        line.debit = VoucherTables::ReadCents(cell[1]);
        line.credit = VoucherTables::ReadCents(cell[2]);
        line.quantityDebit = VoucherTables::ReadQuantity(cell[3], quantityDecimals);
        line.quantityCredit = VoucherTables::ReadQuantity(cell[4], quantityDecimals);
        line.foreignDebit = VoucherTables::ReadCents(cell[5]);
        line.foreignCredit = VoucherTables::ReadCents(cell[6]);
        line.group = vb::CStr(vb::Nz(cell[7]));
        line.number = vb::CStr(vb::Nz(cell[8]));
        line.numberValue = vb::Val(line.number);
        line.unaudited = VoucherTables::IsUnaudited(cell[9]);
    }
    rs->close();
    putInVoucherOrder(lines);
    return lines;
}

std::vector<PostingSum> sumsByAccount(const std::vector<MonthLine>& lines, int quantityDecimals)
{
    std::vector<PostingSum> sums;
    QHash<QString, size_t> index;
    for (const MonthLine& line : lines) {
        const QString accountKey = line.account.toUpper();
        auto it = index.constFind(accountKey);
        if (it == index.constEnd()) {
            it = index.insert(accountKey, sums.size());
            PostingSum fresh;
            fresh.account = line.account;
            fresh.quantityDebit = fresh.quantityCredit = vb::Scaled::fromUnits(0, quantityDecimals);
            sums.push_back(fresh);
        }
        PostingSum& sum = sums[it.value()];
        sum.debit += line.debit;
        sum.credit += line.credit;
        sum.quantityDebit += line.quantityDebit;
        sum.quantityCredit += line.quantityCredit;
        sum.foreignDebit += line.foreignDebit;
        sum.foreignCredit += line.foreignCredit;
    }
    std::sort(sums.begin(), sums.end(), [](const PostingSum& a, const PostingSum& b) { return a.account < b.account; });
    return sums;
}

} // namespace

bool PostingRun::readSumsAndScan(Continuity rule)
{
    // taken before the read: a change committed while the lines are read moves it as well
    scanStamp_ = mdlDAO::AcctBook()->changeStamp();
    const std::vector<MonthLine> lines = readMonthLines(monthSelection(), quantityDecimals_);
    scanned_.clear();
    scannedOrder_.clear();
    scannedOrder_.reserve(lines.size());
    for (const MonthLine& line : lines) {
        scanned_.insert(line.id, line.asRead);
        scannedOrder_.push_back(line.id);
    }
    sums_ = sumsByAccount(lines, quantityDecimals_);

    if (sums_.empty()) {
        warn(QStringLiteral("没有需要过账的凭证！"));
        return false;
    }
    const bool auditRequired = vb::CBool(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT idpass FROM qpls")), false));
    const MonthLine* previous = nullptr;
    for (const MonthLine& line : lines) {
        if (auditRequired && line.unaudited) {
            warn(line.group + QStringLiteral("字第") + line.number + QStringLiteral("号凭证没审核！"));
            return false;
        }
        // each word's unposted vouchers may start at any number, but must then follow on
        if (previous && previous->group == line.group && line.number != previous->number
            && line.numberValue != previous->numberValue + 1) {
            if (rule == Continuity::Stop) {
                warn(line.group + QStringLiteral("字第") + line.number + QStringLiteral("号凭证不连续！"));
                return false;
            }
            if (rule == Continuity::Warn
                && dialogs::MsgBox(line.group + QStringLiteral("字第") + line.number + QStringLiteral("号凭证不连续，是否继续？"),
                                   dialogs::vbExclamation | dialogs::vbYesNo, dialogs::defaultTitle())
                       != dialogs::vbYes)
                return false;
        }
        previous = &line;
    }
    return true;
}

bool PostingRun::takeScannedLines()
{
    // Nothing in the book changed since the scan: the lines are exactly those scanned, and so are the sums.
    takenAsScanned_ = scanStamp_ && mdlDAO::AcctBook()->changeStamp() == scanStamp_;
    if (takenAsScanned_) {
        taken_ = scannedOrder_;
        if (!sums_.empty())
            return true;
        warn(QStringLiteral("没有需要过账的凭证！"));
        return false;
    }
    std::vector<MonthLine> lines = readMonthLines(monthSelection(), quantityDecimals_);
    std::erase_if(lines, [this](const MonthLine& line) {
        const auto it = scanned_.constFind(line.id);
        return it == scanned_.constEnd() || *it != line.asRead;
    });
    taken_.clear();
    for (const MonthLine& line : lines)
        taken_.push_back(line.id);
    sums_ = sumsByAccount(lines, quantityDecimals_);
    if (!sums_.empty())
        return true;
    warn(QStringLiteral("没有需要过账的凭证！"));
    return false;
}

// A line whose account has no balance row would be marked posted with its sums going nowhere.
bool PostingRun::refuseUnknownAccounts()
{
    QSet<QString> known;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT Facctid FROM qpyeyjlj"), jet::dbOpenForwardOnly);
    for (; !rs->eof(); rs->moveNext())
        known.insert(vb::CStr(vb::Nz(rs->field(0))).toUpper());
    rs->close();
    QStringList missing;
    for (const PostingSum& sum : sums_)
        if (!known.contains(sum.account.toUpper()))
            missing << (sum.account.isEmpty() ? QStringLiteral("(空)") : sum.account);
    if (missing.isEmpty())
        return true;
    warn(QStringLiteral("下列科目在科目表中没有余额记录，不能过账：\n") + listCodes(missing));
    return false;
}

bool PostingRun::anyLinePosted() const
{
    return mdlDAO::RecordExists(QStringLiteral("xpzk"),
                                QStringLiteral("fposted = True AND Val(ue) = ") + QString::number(month_));
}

// The previous month's closing becomes this month's opening, a Null one stored as '' in both months.
// One pass: the chart is wide, and each pass rewrites every row of it.
void PostingRun::CarryPreviousClosing()
{
    const QString p = QString::number(previous_);
    const QString m = QString::number(month_);
    QStringList sets;
    for (const char* column : {"z", "s", "w"}) {
        const QString name = QString::fromLatin1(column);
        const QString carried = QStringLiteral("IIf(%1%2 Is Null, '', %1%2)").arg(name, p);
        sets << QStringLiteral("%1%2 = %3").arg(name, p, carried) << QStringLiteral("%1%2 = %3").arg(name, m, carried);
    }
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET ") + sets.join(QStringLiteral(", ")));
}

void PostingRun::markLinesPosted()
{
    // Unchanged since the scan, the month's selection holds exactly the lines taken: one statement marks
    // them, where naming every row would take one statement per few hundred lines (a round trip each on
    // a server). A count that differs would mark lines not summed: the transaction is given up.
    if (takenAsScanned_) {
        // the key apart, and only where it differs: writing fperiod rewrites its index entry even
        // when the value stays, and nearly every line already holds the month's key
        const QString key = mdlDAO::QuoteSql(periodKey_);
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE xpzk SET fperiod = %1 WHERE %2 AND (fperiod Is Null OR fperiod <> %1)")
                               .arg(key, monthSelection()));
        const int marked = mdlDAO::ExecuteSql(QStringLiteral("UPDATE xpzk SET fposted = True WHERE ") + monthSelection());
        if (marked != int(taken_.size()))
            throw jet::JetError(mdlDAO::kConflictError, QStringLiteral("过账期间凭证被修改，请重新过账。"));
        return;
    }
    constexpr size_t kLinesPerStatement = 500;
    for (size_t first = 0; first < taken_.size(); first += kLinesPerStatement) {
        QStringList ids;
        for (size_t i = first; i < std::min(taken_.size(), first + kLinesPerStatement); ++i)
            ids << QString::number(taken_[i]);
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE xpzk SET fposted = True, fperiod = %1 WHERE rowid IN (%2)")
                               .arg(mdlDAO::QuoteSql(periodKey_), ids.join(u',')));
    }
}

PostingRun::Outcome PostingRun::Post(Continuity rule, const Progress& progress)
{
    if (!CheckBeforePosting(rule))
        return Outcome::Refused;
    // Another operator may save, post or delete lines of the month meanwhile: the run takes only the
    // lines still as scanned, and runs again from there when it loses a race on a server.
    Outcome outcome = Outcome::Posted;
    mdlDAO::runRetryingTransaction([&] {
        if (!takeScannedLines())
            outcome = Outcome::Refused;
        else if (!postInTransaction(progress))
            outcome = Outcome::Cancelled;
        else
            outcome = Outcome::Posted;
        return outcome == Outcome::Posted;
    });
    return outcome;
}

bool PostingRun::postInTransaction(const Progress& progress)
{
    // The first posting of a month carries the previous closing; the balances write it with the month's
    // figures, each row once, where every closing of the chart is stored as a text.
    MonthBalances balances(month_, quantityDecimals_);
    if (anyLinePosted()) {
        balances.Load();
    } else if (!balances.LoadCarrying(previous_)) {
        CarryPreviousClosing();
        balances.Load();
    }
    if (AssetStepOn())
        AssetPosting(month_, periodKey_).PostAssetChanges();
    if (!balances.Newjiezhang(sums_, progress))
        return false;
    markLinesPosted();
    if (!balances.SumItemSubAccounts(progress) || !balances.SumParentAccounts(levels_, levelLength_, progress))
        return false;
    if (!balances.Save(progress, 90, 99))
        return false;
    return !progress || progress(100);
}
