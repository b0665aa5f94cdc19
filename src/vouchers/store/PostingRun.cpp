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
#include <string>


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

bool PostingRun::CheckBeforePosting(Continuity rule) { return readSumsAndScan(rule); }

namespace {

struct MonthLine {
    qint64 id = 0;
    QByteArray asRead; // every cell read, to recognise the line unchanged inside the transaction
    QString account, group, number;
    double numberValue = 0; // Val of the number
    bool unaudited = false;
    vb::Cents debit, credit, foreignDebit, foreignCredit;
    vb::Scaled quantityDebit, quantityCredit;
    bool keyed = false; // holds the month's period key already
};

// The month's lines as one read finds them: those still to post, and what the rest tells.
struct MonthRead {
    std::vector<MonthLine> lines;
    bool anyPosted = false; // some line of the month is posted: the month's closing was carried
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

} // namespace

namespace postingscan {

// One cell of a line as read: the engine's text bytes, or else its value.
struct Cell {
    std::optional<QByteArrayView> bytes;
    QVariant value;

    QString text() const { return bytes ? QString::fromUtf8(*bytes) : vb::CStr(vb::Nz(value)); }
    postingfigures::Units units(bool money, int decimals) const
    {
        return bytes ? postingfigures::StoredUnits(*bytes, money, decimals) : postingfigures::StoredUnits(value, money, decimals);
    }
};

// Reads a cell and adds it to the line's record of what it held: a text by its bytes, a value by its
// type and text, a Null as such.
Cell readCell(const jet::Recordset& rs, int column, std::string& record)
{
    Cell cell;
    cell.bytes = rs.fieldBytes(column);
    const auto append = [&](char kind, QByteArrayView bytes) {
        const qint32 length = qint32(bytes.size());
        record += kind;
        record.append(reinterpret_cast<const char*>(&length), sizeof length);
        record.append(bytes.data(), size_t(bytes.size()));
    };
    if (cell.bytes) {
        append('T', *cell.bytes);
        return cell;
    }
    cell.value = rs.field(column);
    if (cell.value.isNull())
        record += 'N';
    else
        append(char('A' + cell.value.typeId() % 26), cell.value.toString().toUtf8());
    return cell;
}

// Val of a voucher number: one of plain digits (the usual number) read from its bytes, another
// through Val.
double numberValue(const Cell& number, const QString& text)
{
    if (number.bytes && !number.bytes->isEmpty() && number.bytes->size() <= 15) {
        qint64 value = 0;
        bool plain = true;
        for (const char c : *number.bytes) {
            if (c < '0' || c > '9') {
                plain = false;
                break;
            }
            value = value * 10 + (c - '0');
        }
        if (plain)
            return double(value);
    }
    return vb::Val(text);
}

// The first character of well-formed UTF-8 bytes, 0 where they start otherwise.
char32_t firstCharacter(QByteArrayView bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    const auto tail = [&](qsizetype k) { return k < n && (b[k] & 0xC0) == 0x80; };
    if (n == 0)
        return 0;
    if (b[0] < 0x80)
        return b[0];
    if ((b[0] & 0xE0) == 0xC0 && tail(1))
        return char32_t(b[0] & 0x1F) << 6 | (b[1] & 0x3F);
    if ((b[0] & 0xF0) == 0xE0 && tail(1) && tail(2))
        return char32_t(b[0] & 0x0F) << 12 | char32_t(b[1] & 0x3F) << 6 | (b[2] & 0x3F);
    if ((b[0] & 0xF8) == 0xF0 && tail(1) && tail(2) && tail(3))
        return char32_t(b[0] & 0x07) << 18 | char32_t(b[1] & 0x3F) << 12 | char32_t(b[2] & 0x3F) << 6 | (b[3] & 0x3F);
    return 0;
}

// An auditor's name is blank when it trims to nothing; a name held as text that starts with a
// character other than a blank (the usual case) is told without making it a text.
bool unauditedCell(const Cell& checker)
{
    if (checker.bytes) {
        const char32_t first = firstCharacter(*checker.bytes);
        if (first && !QChar::isSpace(first))
            return false;
    }
    return VoucherTables::IsUnaudited(checker.bytes ? QVariant(checker.text()) : checker.value);
}

} // namespace postingscan

namespace {

// Every line of the month in one read: the posted ones only say the month was posted before.
MonthRead readMonthLines(int month, const QString& periodKey, int quantityDecimals)
{
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT rowid AS lineId, facctid1, fdebit, fcredit, sdebit, scredit, ffcyamtborrow, ffcyamtlend, "
                       "fgroup, fnum, fchecker, fposted, fperiod FROM xpzk WHERE Val(ue) = ")
            + QString::number(month),
        jet::dbOpenForwardOnly);
    const QByteArray key = periodKey.toUtf8();
    std::string record; // the cells of the line being read
    MonthRead read;
    std::vector<MonthLine>& lines = read.lines;
    for (; !rs->eof(); rs->moveNext()) {
        // a line neither posted nor unposted (a Null mark) is none of the month's, as before
        if (const std::optional<qint64> mark = rs->fieldWhole(11)) {
            if (*mark != 0) {
                read.anyPosted = true;
                continue;
            }
        } else if (const QVariant posted = rs->field(11); posted.isNull()) {
            continue;
        } else if (vb::CBool(posted)) {
            read.anyPosted = true;
            continue;
        }
        MonthLine& line = lines.emplace_back();
        const std::optional<qint64> id = rs->fieldWhole(0);
        line.id = id ? *id : qint64(vb::Val(rs->field(0)));
        // each cell taken once, columns 1..10
        record.clear();
        const auto cell = [&](int column) { return postingscan::readCell(*rs, column, record); };
        line.account = cell(1).text();
        line.debit = vb::Cents::fromCents(qint64(cell(2).units(true, 2)));
        line.credit = vb::Cents::fromCents(qint64(cell(3).units(true, 2)));
        line.quantityDebit = vb::Scaled::fromWideUnits(cell(4).units(false, quantityDecimals), quantityDecimals);
        line.quantityCredit = vb::Scaled::fromWideUnits(cell(5).units(false, quantityDecimals), quantityDecimals);
        line.foreignDebit = vb::Cents::fromCents(qint64(cell(6).units(true, 2)));
        line.foreignCredit = vb::Cents::fromCents(qint64(cell(7).units(true, 2)));
        line.group = cell(8).text();
        const postingscan::Cell number = cell(9);
        line.number = number.text();
        line.numberValue = postingscan::numberValue(number, line.number);
        line.unaudited = postingscan::unauditedCell(cell(10));
        if (const auto bytes = rs->fieldBytes(12))
            line.keyed = *bytes == key;
        else
            line.keyed = rs->field(12).toString() == periodKey && !rs->field(12).isNull();
        line.asRead = QByteArray(record.data(), qsizetype(record.size()));
    }
    rs->close();
    putInVoucherOrder(lines);
    return read;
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
    const MonthRead read = readMonthLines(month_, periodKey_, quantityDecimals_);
    const std::vector<MonthLine>& lines = read.lines;
    monthPosted_ = read.anyPosted;
    allKeyed_ = std::all_of(lines.cbegin(), lines.cend(), [](const MonthLine& line) { return line.keyed; });
    scanned_.clear();
    scanned_.reserve(lines.size());
    for (const MonthLine& line : lines)
        scanned_.emplace_back(line.id, line.asRead);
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
        taken_.clear();
        taken_.reserve(scanned_.size());
        for (const auto& [id, asRead] : scanned_)
            taken_.push_back(id);
    } else {
        QHash<qint64, const QByteArray*> scanned;
        for (const auto& [id, asRead] : scanned_)
            scanned.insert(id, &asRead);
        MonthRead read = readMonthLines(month_, periodKey_, quantityDecimals_);
        std::vector<MonthLine>& lines = read.lines;
        monthPosted_ = read.anyPosted;
        std::erase_if(lines, [&](const MonthLine& line) {
            const auto it = scanned.constFind(line.id);
            return it == scanned.constEnd() || **it != line.asRead;
        });
        taken_.clear();
        for (const MonthLine& line : lines)
            taken_.push_back(line.id);
        sums_ = sumsByAccount(lines, quantityDecimals_);
    }
    if (!sums_.empty())
        return true;
    refusal_ = QStringLiteral("没有需要过账的凭证！");
    return false;
}

// A line whose account has no balance row would be marked posted with its sums going nowhere: refused
// on the chart the posting itself read.
bool PostingRun::refuseUnknownAccounts(const MonthBalances& balances)
{
    QStringList missing;
    for (const PostingSum& sum : sums_)
        if (!balances.HasRow(sum.account))
            missing << (sum.account.isEmpty() ? QStringLiteral("(空)") : sum.account);
    if (missing.isEmpty())
        return true;
    refusal_ = QStringLiteral("下列科目在科目表中没有余额记录，不能过账：\n") + listCodes(missing);
    return false;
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
        // the key apart, and only where some line lacks it: writing fperiod rewrites its index entry
        // even when the value stays, and nearly every line already holds the month's key
        if (!allKeyed_) {
            const QString key = mdlDAO::QuoteSql(periodKey_);
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE xpzk SET fperiod = %1 WHERE %2 AND (fperiod Is Null OR fperiod <> %1)")
                                   .arg(key, monthSelection()));
        }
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
    // lines still as scanned, and runs again from there when it loses a race on a server. A refusal
    // found inside is shown once the transaction has rolled back.
    Outcome outcome = Outcome::Posted;
    mdlDAO::runRetryingTransaction([&] {
        refusal_.reset();
        if (!takeScannedLines())
            outcome = Outcome::Refused;
        else
            outcome = postInTransaction(progress);
        return outcome == Outcome::Posted;
    });
    if (outcome == Outcome::Refused && refusal_)
        warn(*refusal_);
    return outcome;
}

PostingRun::Outcome PostingRun::postInTransaction(const Progress& progress)
{
    // The first posting of a month carries the previous closing; the balances write it with the month's
    // figures, each row once, where every closing of the chart is stored as a text.
    MonthBalances balances(month_, quantityDecimals_);
    if (monthPosted_) {
        balances.Load();
    } else if (!balances.LoadCarrying(previous_)) {
        CarryPreviousClosing();
        balances.Load();
    }
    if (!refuseUnknownAccounts(balances))
        return Outcome::Refused;
    if (AssetStepOn())
        AssetPosting(month_, periodKey_).PostAssetChanges();
    if (!balances.Newjiezhang(sums_, progress))
        return Outcome::Cancelled;
    markLinesPosted();
    if (!balances.SumItemSubAccounts(progress) || !balances.SumParentAccounts(levels_, levelLength_, progress))
        return Outcome::Cancelled;
    if (!balances.Save(progress, 90, 99))
        return Outcome::Cancelled;
    return !progress || progress(100) ? Outcome::Posted : Outcome::Cancelled;
}
