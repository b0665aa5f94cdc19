/*
 * Charges a month's depreciation on the asset cards of the current period's table and books the
 * total as one voucher in xpzk. Run hands the work to runOnce, which lifts stale finish stamps,
 * makes its checks, has computeAmounts write every candidate's amount into jtzje, and then lets
 * bookVoucher sum those amounts by account. The card table is thus the only channel between the
 * two phases: what stands in jtzje is what gets booked. The constructor fixes the period for the
 * life of the object, while word_ and number_ have a value only once bookVoucher has chosen them.
 * Refusals travel as a Message whose empty text means "go on", so that no box opens inside the
 * transaction.
 */
#include "assets/store/DepreciationRun.h"

#include "assets/store/AssetTables.h"
#include "assets/store/DepreciationMethods.h"
#include "core/Factory.h"
#include "core/CBaseInfo.h"
#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "ledger/store/CVoucherGroup.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/jet/SqliteValues.h"
#include "vouchers/store/ACCT_Pub.h"
#include "vouchers/store/CVoucher.h"
#include "vouchers/store/VoucherTables.h"

#include <QDate>
#include <QHash>

#include <optional>

namespace {

// Both compared with and stored: lines without an auxiliary category carry this very text in
// fclsname1.
const QString kNoItems = QStringLiteral("(无)");
const QString kNoDepreciation = QStringLiteral("不计提折旧");
const QString kWorkloadMethod = QStringLiteral("工作量法");
const QString kNothingToBook = QStringLiteral("由于本期的各固定资产不需要计提折旧，没有生成转账凭证！");

// Text of spaces alone counts as blank, so numberOf gives 0 for it and CDbl is reached only with
// something to read.
bool blankValue(const QVariant& v) { return AssetTables::TextOf(v).trimmed().isEmpty(); }
double numberOf(const QVariant& v) { return blankValue(v) ? 0.0 : vb::CDbl(v); }
QString sqlText(const QString& text) { return mdlDAO::QuoteSql(text); }

bool depreciatedInUse(const QString& state)
{
    return state == QStringLiteral("使用中") || state == QStringLiteral("经营性租出");
}

// Buildings are depreciated whatever their use.
bool isDepreciable(const QString& method, const QString& category, const QString& state)
{
    // The method is tested first, so a building set to "不计提折旧" is left out as well.
    return method != kNoDepreciation && (category == QStringLiteral("房屋及建筑物") || depreciatedInUse(state));
}

// Calendar months from the date to the period date, by year and month only; none without a date (a
// workload card keeps no date of its depreciation base: its formula counts work, not months). A stored
// ISO date is read by its digits: a local date-time made for each of thousands of cards looks the time
// zone up each time.
std::optional<int> monthsToPeriod(const QVariant& from, const QDate& to)
{
    // Only text is tried as an ISO date. Other types, text that does not parse and years below 100
    // go on to IsDate and CDate, which decide how they are read.
    QDate start = from.typeId() == QMetaType::QString ? jet::parseIsoDate(from.toString()) : QDate();
    if (!start.isValid() || start.year() < 100) {
        if (!vb::IsDate(from))
            return std::nullopt;
        start = vb::CDate(from).toDateTime().date();
    }
    // Days do not count: 2023-11-30 to 2024-02-01 gives 12 + 2 - 11 = 3. A date within the
    // period's own month gives 0 and a later one a negative count, so callers must set their own
    // lower bound.
    return (to.year() - start.year()) * 12 + to.month() - start.month();
}

// An account's auxiliary category, "(无)" when it keeps none.
QString auxCategoryOf(const QVariant& v) { return blankValue(v) ? kNoItems : AssetTables::TextOf(v); }

// What the checks and the voucher need of an account. `found` tells an unknown code from an
// account whose fields are blank.
struct ExpenseAccount {
    bool found = false;
    QString category;
    QString currency;
    QString name;
};

ExpenseAccount expenseAccountOf(const QString& code)
{
    // An unknown code returns an empty category, not "(无)", so test `found` before relying on the
    // category.
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT fzhsxm, bbhs, kmname FROM qpyeyjlj WHERE facctid = ") + sqlText(code));
    if (rs->eof())
        return {};
    return {true, auxCategoryOf(rs->field(QStringLiteral("fzhsxm"))), AssetTables::TextOf(rs->field(QStringLiteral("bbhs"))),
            AssetTables::TextOf(rs->field(QStringLiteral("kmname")))};
}

} // namespace

// Takes the period once, so a run keeps to one month from start to end. periodDate_ is also the
// finish stamp written to gdzcbf and later compared as text; changing its format would leave
// stamps already stored unmatched.
DepreciationRun::DepreciationRun()
{
    auto info = Factory::NewBaseInfo();
    year_ = info->PeriodYear();
    month_ = info->PeriodMonth();
    day_ = info->PeriodDay();
    table_ = AssetTables::CardTable(month_);
    periodKey_ = QString::number(info->getPeriodNumeric());
    periodDate_ = QDate(year_, month_, day_).toString(QStringLiteral("yyyy-MM-dd"));
}

// The query sets no order, so the first word is whichever the database returns first; bookVoucher
// falls back on it when the options name none.
QStringList DepreciationRun::TransferWords()
{
    QStringList words;
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT lb FROM m4box WHERE pzlbsx = '记帐凭证' OR pzlbsx = '转帐凭证'"));
    for (; !rs->eof(); rs->moveNext())
        words << AssetTables::TextOf(rs->field(QStringLiteral("lb")));
    return words;
}

int DepreciationRun::NextSerialNumber() const { return CVoucher().GetNextSerialNumber(month_, 0); }

// Does nothing for an empty word or a month outside 1 to 12: the counters in m4box are one column
// per month, such as pzh5 for May.
void DepreciationRun::ResetVoucherNumber(const QString& word, int month)
{
    if (word.isEmpty() || month < 1 || month > 12)
        return;
    CVoucherGroup::SaveVnumberToM4box(word, month);
}

// The delete goes by module and period, whatever the word, and shares a transaction with the
// counter so that neither changes alone. Finish stamps on the cards are not touched here; the next
// run lifts them in clearStampsOfDeletedVoucher.
void DepreciationRun::DiscardVouchers(const QString& word, long period, int month)
{
    mdlDAO::runInTransaction([&] {
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk WHERE fmodule = 'FD' AND fperiod = ") + mdlDAO::QuoteSql(QString::number(period)));
        ResetVoucherNumber(word, month);
    });
}

// Assets depreciable this month: depreciated at its start, not reduced before it, not yet finished.
QString DepreciationRun::candidateRows() const
{
    // A null qczjff fails the comparison just as an empty one does, so a card without a method at
    // the start of the month is no candidate. A stamp in gdzcbf excludes the card, which is why
    // stale stamps must be cleared before this is queried.
    return QStringLiteral(" FROM ") + mdlDAO::QuoteIdentifier(table_)
           + QStringLiteral(" WHERE qczjff <> '' AND qcdecrease = False AND (gdzcbf IS NULL OR gdzcbf = '')");
}

// The candidates with the columns the checks and the amounts read and write, and no more: a card
// carries many more, each copied on every edit.
jet::RecordsetPtr DepreciationRun::candidates(int type) const
{
    // The checks alone open this as a snapshot, the run as a dynaset because computeAmounts edits
    // the rows. A column that a check or the computation comes to use has to be added to this
    // list.
    return mdlDAO::OpenRecordset(QStringLiteral("SELECT daima, mingcheng, zjff, leibie, syqk, changerq, qcinhertyz, qcyjjcz, "
                                                "qcjtzjue, uegzl, changegzl, benweibi, bnljzje, jingzhi, yjjcz, sygzl, jtzjue, "
                                                "jtzje, uezjl, gdzcbf")
                                     + candidateRows(),
                                 type);
}

// Decides whether a run is worth starting: one card in use with a depreciating method is enough.
// The category is not consulted, so unused buildings by themselves do not start a run. The rewind
// lets the same recordset serve this pass and the later ones.
bool DepreciationRun::anyQualifies(jet::Recordset& rows) const
{
    rows.rewind();
    const int zjff = rows.fieldIndex(QStringLiteral("zjff")), syqk = rows.fieldIndex(QStringLiteral("syqk"));
    for (; !rows.eof(); rows.moveNext())
        if (AssetTables::TextOf(rows.field(zjff)) != kNoDepreciation && depreciatedInUse(AssetTables::TextOf(rows.field(syqk))))
            return true;
    return false;
}

// For use outside a run: it opens its own snapshot and may show a box. runOnce calls assetRefusal
// directly instead, on the rows it already holds.
bool DepreciationRun::CheckAssetsCanBeDepreciated() const { return shown(assetRefusal(*candidates(jet::dbOpenSnapshot))); }

bool DepreciationRun::CheckExpenseAccounts() const { return shown(expenseAccountRefusal()); }

// True means nothing was refused. It waits for the user, so it must not be called while a
// transaction is open.
bool DepreciationRun::shown(const Message& refusal)
{
    if (refusal.text.isEmpty())
        return true;
    dialogs::MsgBox(refusal.text, refusal.icon);
    return false;
}

// Keeps zero divisors away from the formulas: the two accelerated methods divide by figures
// derived from the months, the workload method by changegzl. The straight-line method needs no
// check, as it returns a zero amount when there are no months. Every refused asset gets its own
// line in the message, so the user can correct them all at once.
DepreciationRun::Message DepreciationRun::assetRefusal(jet::Recordset& rows) const
{
    QStringList refused;
    rows.rewind();
    const auto columnOf = [&](const char* name) { return rows.fieldIndex(QString::fromLatin1(name)); };
    const int daima = columnOf("daima"), mingcheng = columnOf("mingcheng"), zjff = columnOf("zjff"), leibie = columnOf("leibie");
    const int syqk = columnOf("syqk"), qcjtzjue = columnOf("qcjtzjue"), changegzl = columnOf("changegzl");
    for (; !rows.eof(); rows.moveNext()) {
        auto field = [&rows](int column) { return rows.field(column); };
        const QString method = AssetTables::TextOf(field(zjff));
        if (!isDepreciable(method, AssetTables::TextOf(field(leibie)), AssetTables::TextOf(field(syqk))))
            continue;
        const bool byYears = method == QStringLiteral("年数总和法") || method == QStringLiteral("双倍余额递减法");
        QString missing;
        // Cut to a whole number exactly as computeAmounts does for N, so a stored 0.5 is refused
        // here rather than reaching the division as 0.
        if (byYears && int(numberOf(field(qcjtzjue))) == 0)
            missing = QStringLiteral("使用年限");
        else if (method == kWorkloadMethod && numberOf(field(changegzl)) == 0)
            missing = QStringLiteral("预计工作总量");
        if (!missing.isEmpty())
            refused << QStringLiteral("资产【%1 %2】的%3为零，不能计提折旧！")
                           .arg(AssetTables::TextOf(field(daima)), AssetTables::TextOf(field(mingcheng)), missing);
    }
    return {refused.join(u'\n'), dialogs::vbExclamation};
}

// Looks at every account and category pair in the month's table, including those of cards that are
// not depreciated, and stops at the first refusal. bookVoucher relies on this having passed: it
// looks accounts up again without testing `found`.
DepreciationRun::Message DepreciationRun::expenseAccountRefusal() const
{
    // The fixed-asset account's currency is the yardstick: each expense account must carry the
    // same one, compared as text.
    const QString assetCurrency = expenseAccountOf(AssetTables::FirstAccountOfKind(QStringLiteral("固定资产"))).currency;
    auto pairs = mdlDAO::OpenRecordset(QStringLiteral("SELECT DISTINCT kmdm, zjhskm FROM ") + mdlDAO::QuoteIdentifier(table_));
    for (; !pairs->eof(); pairs->moveNext()) {
        const QString code = AssetTables::TextOf(pairs->field(QStringLiteral("kmdm")));
        const ExpenseAccount account = code.isEmpty() ? ExpenseAccount{} : expenseAccountOf(code);
        if (!account.found)
            return {QStringLiteral("会计科目【") + code + QStringLiteral("】不存在！"), dialogs::vbCritical};
        // An account is a parent when some account naming it in sjkm has a blank kmbj. The same
        // refusal covers a card whose auxiliary category differs from its account's; blank reads
        // as "(无)" on both sides, so two blanks agree.
        const bool parent = mdlDAO::RecordExists(QStringLiteral("qpyeyjlj"), QStringLiteral("sjkm = ") + sqlText(code)
                                                                                 + QStringLiteral(" AND (kmbj IS NULL OR kmbj = '')"));
        if (parent || account.category != auxCategoryOf(pairs->field(QStringLiteral("zjhskm"))))
            return {QStringLiteral("计提折旧科目【") + code + QStringLiteral("】不是明细科目！"), dialogs::vbCritical};
        if (account.currency != assetCurrency)
            return {QStringLiteral("币别不同，不能生成凭证！"), dialogs::vbCritical};
    }
    return {};
}

// Once the period's FD voucher is gone, assets that were finished by it must become candidates
// again. Only stamps equal to this period's date are lifted, and only where qcgdzcbf is blank.
// While any FD line of the period remains, all stamps stay.
void DepreciationRun::clearStampsOfDeletedVoucher() const
{
    if (mdlDAO::RecordExists(QStringLiteral("xpzk"),
                             QStringLiteral("fmodule = 'FD' AND fperiod = ") + sqlText(periodKey_)))
        return;
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE ") + mdlDAO::QuoteIdentifier(table_)
                       + QStringLiteral(" SET gdzcbf = Null WHERE gdzcbf = ") + sqlText(periodDate_)
                       + QStringLiteral(" AND (qcgdzcbf IS NULL OR qcgdzcbf = '')"));
}

// Phase 1: each candidate's amount, rate and, at its end, its finish date.
bool DepreciationRun::computeAmounts(jet::Recordset& rows, const Progress& progress)
{
    // Fills the first half of the progress scale, for example 30 * 50 / 200 = 7 at the thirtieth
    // of 200 cards. A callback returning false stops midway with earlier cards already updated, so
    // the caller must not commit after a false.
    const QDate periodDate(year_, month_, day_);
    rows.rewind();
    const int count = rows.recordCount();
    // the columns found once, not by name on every card
    const auto columnOf = [&](const char* name) { return rows.fieldIndex(QString::fromLatin1(name)); };
    const int zjff = columnOf("zjff"), leibie = columnOf("leibie"), syqk = columnOf("syqk"), changerq = columnOf("changerq");
    const int qcinhertyz = columnOf("qcinhertyz"), qcyjjcz = columnOf("qcyjjcz"), qcjtzjue = columnOf("qcjtzjue");
    const int uegzl = columnOf("uegzl"), changegzl = columnOf("changegzl"), benweibi = columnOf("benweibi");
    const int bnljzje = columnOf("bnljzje"), jingzhi = columnOf("jingzhi"), yjjcz = columnOf("yjjcz");
    const int sygzl = columnOf("sygzl"), jtzjue = columnOf("jtzjue");
    int t = 0;
    for (; !rows.eof(); rows.moveNext()) {
        ++t;
        if (progress && !progress(t * 50 / std::max(count, 1)))
            return false;
        auto field = [&](int column) { return rows.field(column); };
        const QString method = AssetTables::TextOf(field(zjff));
        rows.edit();
        if (!isDepreciable(method, AssetTables::TextOf(field(leibie)), AssetTables::TextOf(field(syqk)))) {
            // Clears an amount left by an earlier run; otherwise bookVoucher would add it to the
            // voucher.
            rows.setField(QStringLiteral("jtzje"), QString());
            rows.update();
            continue;
        }
        const std::optional<int> months = monthsToPeriod(field(changerq), periodDate);
        DepreciationMethods::Inputs in;
        in.B = AssetTables::ParseAmount(field(qcinhertyz));
        in.R = AssetTables::ParseAmount(field(qcyjjcz));
        in.N = int(numberOf(field(qcjtzjue)));
        // At least 1, also without a date or with one in the period's month or later. With 0,
        // YearsOf would give year 0, and the sum-of-years formula would charge a share of L + 1,
        // more than its first year's.
        in.S = std::max(months.value_or(1), 1);
        in.W = field(uegzl);
        in.T = DepreciationMethods::FigureOf(field(changegzl));
        in.V = AssetTables::ParseAmount(field(benweibi));
        in.A = AssetTables::ParseAmount(field(bnljzje));
        // A method text that ForMethod does not know counts as a zero amount. Without a rate, as
        // also in the declining-balance method's short-life case, uezjl keeps what it held.
        const auto result = DepreciationMethods::ForMethod(method, in).value_or(DepreciationMethods::Result{});
        if (result.rate)
            rows.setField(QStringLiteral("uezjl"), vb::Format(*result.rate, QStringLiteral("###0.00")) + u'%');
        const vb::Cents net = AssetTables::ParseAmount(field(jingzhi));
        const vb::Cents residual = AssetTables::ParseAmount(field(yjjcz));
        // The charge may not take the net value below the residual. With net 1,050.00, residual
        // 1,000.00 and an amount of 80.00, 1,080.00 exceeds 1,050.00, so this is the final charge,
        // of 50.00. An amount of exactly 50.00 does not trigger this test.
        bool final = result.amount + residual > net;
        // Work ends when sygzl rounds to zero; a blank one counts as zero too. The other methods
        // end when the unadjusted month count equals jtzjue, compared as text, so jtzjue has to be
        // a plain whole number such as "60". A card without a date can end only by the residual
        // test above.
        if (method == kWorkloadMethod)
            final = final || vb::CLng(numberOf(field(sygzl))) == 0;
        else
            final = final || (months && AssetTables::TextOf(field(jtzjue)) == QString::number(*months));
        if (final) {
            // Takes all that is left, so rounding cents end up in the last month. A base of
            // 1,000.00 over 12 months with no residual charges 83.33 eleven times, 916.63 in all,
            // and then 83.37. The stamp keeps the card out of later candidate queries.
            rows.setField(QStringLiteral("jtzje"), (net - residual).toText());
            rows.setField(QStringLiteral("gdzcbf"), periodDate_);
        } else {
            rows.setField(QStringLiteral("jtzje"), result.amount.toText());
        }
        rows.update();
    }
    return true;
}

// A debit line in the making. For an account without items the category is "(无)" and both item
// fields are empty.
struct DepreciationRun::Row {
    QString account;
    QString category;
    QString item;
    QString itemName;
    vb::Cents amount;
};

// Phase 2: the expense lines merged by account (and item where the account keeps items), then the credit.
bool DepreciationRun::bookVoucher(const Options& options, const Progress& progress)
{
    // `merged` keeps the lines in the order their accounts first appear, `index` finds a line's
    // position by key, and `accounts` spares a query per card for accounts already seen.
    std::vector<Row> merged;
    QHash<QString, size_t> index;
    QHash<QString, ExpenseAccount> accounts;
    // Takes all cards not reduced, not just this run's candidates, so an asset stamped as finished
    // by an earlier run of the month still contributes its jtzje.
    auto rows = mdlDAO::OpenRecordset(QStringLiteral("SELECT kmdm, zjhskm, zjid, zjkmname, jtzje FROM ")
                                      + mdlDAO::QuoteIdentifier(table_) + QStringLiteral(" WHERE qcdecrease = False"));
    const int kmdm = rows->fieldIndex(QStringLiteral("kmdm")), zjhskm = rows->fieldIndex(QStringLiteral("zjhskm"));
    const int zjid = rows->fieldIndex(QStringLiteral("zjid")), zjkmname = rows->fieldIndex(QStringLiteral("zjkmname"));
    const int jtzje = rows->fieldIndex(QStringLiteral("jtzje"));
    for (; !rows->eof(); rows->moveNext()) {
        const QString code = AssetTables::TextOf(rows->field(kmdm));
        if (!accounts.contains(code))
            accounts.insert(code, expenseAccountOf(code));
        // The account, not the card, decides whether items are kept apart; otherwise its cards
        // fall into one line whatever zjid they hold.
        const bool keepsItems = accounts[code].category != kNoItems;
        const QString item = keepsItems ? AssetTables::TextOf(rows->field(zjid)) : QString();
        // The null character keeps the two parts distinct: account 550 with item 21 and account
        // 5502 with item 1 would otherwise both read 55021.
        const QString key = code + QChar(0) + item;
        const vb::Cents amount = AssetTables::ParseAmount(rows->field(jtzje));
        if (const auto it = index.constFind(key); it != index.constEnd()) {
            merged[*it].amount += amount;
            continue;
        }
        index.insert(key, merged.size());
        merged.push_back({code, keepsItems ? AssetTables::TextOf(rows->field(zjhskm)) : kNoItems, item,
                          keepsItems ? AssetTables::TextOf(rows->field(zjkmname)) : QString(), amount});
    }
    rows->close();

    const QStringList words = TransferWords();
    word_ = options.word.trimmed().isEmpty() && !words.isEmpty() ? words.first() : options.word;
    // The month's column holds the last number used: "17" gives 18, blank gives 1. It is written
    // back at once, before any line exists, and relies on the caller's inner transaction to return
    // the number if nothing is booked.
    const QVariant last = mdlDAO::GetScalar(QStringLiteral("SELECT pzh%1 FROM m4box WHERE lb = ").arg(month_) + sqlText(word_));
    number_ = blankValue(last) ? 1 : int(vb::Val(last)) + 1;
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE m4box SET pzh%1 = %2 WHERE lb = %3").arg(month_).arg(sqlText(QString::number(number_)), sqlText(word_)));

    const QString summary = options.summary.trimmed().isEmpty() ? QStringLiteral("结转折旧费用") : options.summary.trimmed();
    // Shared by every line of the voucher. The FD mark and the period are how DiscardVouchers,
    // clearStampsOfDeletedVoucher and runOnce find these lines again. The serial number is drawn
    // once, before the first insert, so that all lines carry the same one.
    const QVariantMap header = {
        {QStringLiteral("Fdate"), periodDate_},
        {QStringLiteral("fdate1"), QStringLiteral("%1-%2-%3").arg(year_).arg(month_).arg(day_)},
        {QStringLiteral("Fattchment"), QString::number(int(vb::Val(options.attachments)))},
        {QStringLiteral("pUserItem"), options.userItem1},
        {QStringLiteral("sUserItem"), options.userItem2},
        {QStringLiteral("fpreparer"), mdlGlobal::gstrUserName},
        {QStringLiteral("fperiod"), periodKey_},
        {QStringLiteral("ue"), QString::number(month_)},
        {QStringLiteral("Fgroup"), word_},
        {QStringLiteral("Fnum"), QString::number(number_)},
        {QStringLiteral("fmodule"), QStringLiteral("FD")},
        {QStringLiteral("fexp"), summary},
        {QStringLiteral("bj"), true},
        {QStringLiteral("fcyid"), Factory::NewBaseInfo()->StdMoneyCode()},
        {QStringLiteral("Fserialno"), QString::number(NextSerialNumber())},
    };
    int line = 0;
    auto writeLine = [&](const QVariantMap& own) {
        // A line's own values replace header values of the same name. The line number goes in last
        // and advances only when a line is written, so skipped rows leave no gap.
        QVariantMap values = header;
        values.insert(own);
        values.insert(QStringLiteral("fcash"), QString::number(++line));
        QStringList columns, literals;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            columns << mdlDAO::QuoteIdentifier(it.key());
            literals << mdlDAO::SqlLiteral(it.value());
        }
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO xpzk (%1) VALUES (%2)").arg(columns.join(u','), literals.join(u',')));
    };

    vb::Cents sum;
    const size_t count = merged.size();
    for (size_t n = 0; n < count; ++n) {
        // Moves from 50 towards 90; the caller reports 100 once the voucher has been checked.
        if (progress && !progress(50 + int(double(n) / double(count) * 40)))
            return false;
        const Row& row = merged[n];
        // Tested after merging, so an account appears only if its cards together come to an
        // amount.
        if (row.amount.isZero())
            continue;
        const bool keepsItems = row.category != kNoItems;
        const QString shown = keepsItems ? row.account + u'-' + row.item : row.account;
        writeLine({{QStringLiteral("Facctid"), row.account},
                   {QStringLiteral("facctid1"), shown},
                   {QStringLiteral("fclsname1"), row.category},
                   {QStringLiteral("fobjid1"), row.item},
                   {QStringLiteral("fobjname1"), row.itemName},
                   {QStringLiteral("KmName"), ACCT_Pub::GetAccountFullNameText(shown)},
                   {QStringLiteral("Fdebit"), row.amount.toText()},
                   {QStringLiteral("Fcredit"), QString()}});
        sum += row.amount;
    }
    // With nothing but zero amounts no line was written. That is not a cancellation, so the answer
    // is still true, and runOnce finds out by looking for the voucher.
    if (sum <= vb::Cents())
        return true;
    // One credit line for the sum of the debits just written, which makes the voucher balance.
    const QString credit = AssetTables::FirstAccountOfKind(QStringLiteral("累计折旧"));
    writeLine({{QStringLiteral("Facctid"), credit},
               {QStringLiteral("facctid1"), credit},
               {QStringLiteral("KmName"), expenseAccountOf(credit).name},
               {QStringLiteral("fclsname1"), kNoItems},
               {QStringLiteral("fobjid1"), QString()},
               {QStringLiteral("fobjname1"), QString()},
               {QStringLiteral("Fcredit"), sum.toText()},
               {QStringLiteral("Fdebit"), QString()}});
    return true;
}

// The run's message is shown once its transaction has ended: a box open inside it would hold every
// other operator of a server book for as long as the person takes to read it.
DepreciationRun::Outcome DepreciationRun::Run(const Options& options, const Progress& progress)
{
    Message message;
    const Outcome outcome = runOnce(options, progress, message);
    // A cancelled run leaves the message empty and ends without a box.
    if (!message.text.isEmpty())
        dialogs::MsgBox(message.text, message.icon);
    return outcome;
}

DepreciationRun::Outcome DepreciationRun::runOnce(const Options& options, const Progress& progress, Message& message)
{
    // Common exit for refusals: brings the progress to its end, ignoring the callback's answer,
    // and leaves the text for Run to show.
    const auto refused = [&](Message why, Outcome outcome) {
        if (progress)
            progress(100);
        message = std::move(why);
        return outcome;
    };
    // Covers the stamps, the card amounts and the voucher. The early returns below leave before
    // Commit, so a refused or cancelled run keeps none of its changes, except where the amounts
    // are committed explicitly.
    mdlDAO::Transaction transaction;
    // Has to precede candidates(), whose filter drops stamped cards.
    clearStampsOfDeletedVoucher();
    // Read once for the checks and the amounts: nothing is written to the cards between them.
    auto cards = candidates(jet::dbOpenDynaset);
    if (!anyQualifies(*cards))
        return refused({kNothingToBook, dialogs::vbExclamation}, Outcome::NothingToDepreciate);
    if (Message why = expenseAccountRefusal(); !why.text.isEmpty())
        return refused(why, Outcome::AccountRefused);
    if (Message why = assetRefusal(*cards); !why.text.isEmpty())
        return refused(why, Outcome::AssetRefused);
    if (!computeAmounts(*cards, progress))
        return Outcome::Cancelled;
    cards->close();
    // Holds just the counter and the voucher lines, so they can be undone separately from the card
    // amounts.
    mdlDAO::Transaction voucher;
    if (!bookVoucher(options, progress))
        return Outcome::Cancelled;
    // Word and number are part of the search because an earlier FD voucher of the same period may
    // still be in the book and would pass for this one.
    if (!mdlDAO::RecordExists(QStringLiteral("xpzk"), QStringLiteral("fmodule = 'FD' AND fperiod = ") + sqlText(periodKey_)
                                                          + QStringLiteral(" AND fgroup = ") + sqlText(word_)
                                                          + QStringLiteral(" AND fnum = ") + sqlText(QString::number(number_)))) {
        // Nothing to book: the amounts stay, the voucher number is not used up.
        voucher.Rollback();
        transaction.Commit();
        return refused({kNothingToBook, dialogs::vbExclamation}, Outcome::NothingToDepreciate);
    }
    // Runs on the finished voucher alone and before either commit, so an exception raised here
    // leaves the book as it was.
    VoucherTables::CheckStoredVouchers(VoucherTables::kCurrentYear, VoucherTables::VoucherFilter(month_, word_, QString::number(number_)));
    if (progress)
        progress(100);
    // The inner transaction closes first; the success message is set only after both commits.
    voucher.Commit();
    transaction.Commit();
    message = {QStringLiteral("已生成了一张转账凭证，凭证字号为：") + word_ + QStringLiteral("字第") + QString::number(number_)
                   + QStringLiteral("号。"),
               dialogs::vbInformation};
    return Outcome::Booked;
}
