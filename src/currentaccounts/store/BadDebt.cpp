/*
 * Keeps the settings of the three bad-debt methods in zhanghzb, works out the year's provision
 * from the receivable accounts and writes it as a two-line December voucher. The diffent column
 * separates the rows: A, B and C belong to the methods, D marks a provision already made. A window
 * calls LoadSettings first and passes the digest it got back to the saves, which run through
 * writeRecord and refuse when the rows have changed since. RunProvision works from the settings
 * passed in, with the age groups read from the stored C rows, and computes the amount and writes
 * the voucher in one transaction.
 */
#include "currentaccounts/store/BadDebt.h"

#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "ledger/store/CVoucherGroup.h"
#include "ledger/store/mAccount.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vbExact.h"
#include "platform/vb/vbValExact.h"
#include "vouchers/store/ACCT_Pub.h"
#include "vouchers/store/Kv_JxcVouchers.h"
#include "vouchers/store/VoucherTables.h"
#include "vouchers/store/basYsyf.h"

#include <algorithm>
#include <functional>
#include <cmath>
#include <cstdlib>

namespace BadDebt {

namespace {

// Stands in place of a category when an account has none. The voucher lines write "(无)" instead,
// see lineData.
const QString kNoCategory = QStringLiteral("核算项目");

QString q(const QString& text) { return mdlDAO::QuoteSql(text); }
QString textOf(const QVariant& value) { return vb::Trim(vb::CStr(vb::Nz(value, QString()))); }

Message warn(const QString& text, Field focus = Field::None) { return {text, dialogs::vbExclamation, focus}; }

const char* kindOf(Method method)
{
    // These letters are stored in diffent, and the age groups' "C" is also written out in the SQL
    // below; changing one loses the rows already saved under it.
    return method == Method::BalancePercent ? "A" : method == Method::DirectWriteOff ? "B" : "C";
}

bool accountExists(const QString& code)
{
    return mdlDAO::RecordExists(QStringLiteral("qpyeyjlj"), QStringLiteral("Facctid = ") + q(vb::Trim(code)));
}

// The two tests every account box passes: it exists, and it is a detail account.
Message checkAccount(const QString& code, Field focus, int detailIcon)
{
    if (!accountExists(code))
        return warn(QStringLiteral("您输入的科目不存在！请您重新输入。"), focus);
    if (!mAccount::IsDetailAccount(vb::Trim(code)))
        return {QStringLiteral("您输入的科目不是明细！请您重新输入。"), detailIcon, focus};
    return {};
}

Message checkItem(const AccountRow& row, Field focus, const QString& askPrefix = QStringLiteral("请你输入"))
{
    // An account without a category needs no item. With one, the item must be filled in and exist
    // in that category, and the message for an empty box names the category.
    if (!row.hasCategory())
        return {};
    if (vb::Trim(row.item).isEmpty())
        return warn(askPrefix + row.category + QStringLiteral("的名称！"), focus);
    if (!ACCT_Pub::ItemCodeExists(row.category, vb::Trim(row.item)))
        return warn(QStringLiteral("核算项目不存在！请重新输入。"), focus);
    return {};
}

// The accounts and items of a method's two rows, in the order its save or provision checks them.
// An empty account box is refused first when emptyMessages is set.
Message checkRows(const Settings& s, bool badDebtFirst, int badDebtDetailIcon, const QString& counterItemAsk,
                  bool emptyMessages = true)
{
    auto counter = [&]() -> Message {
        if (emptyMessages && vb::Trim(s.counter.account).isEmpty())
            return warn(QStringLiteral("请你输入对方科目！"), Field::CounterAccount);
        return checkAccount(s.counter.account, Field::CounterAccount, dialogs::vbCritical);
    };
    auto badDebt = [&]() -> Message {
        if (emptyMessages && vb::Trim(s.badDebt.account).isEmpty())
            return warn(QStringLiteral("请你输入坏账准备科目！"), Field::BadDebtAccount);
        return checkAccount(s.badDebt.account, Field::BadDebtAccount, badDebtDetailIcon);
    };
    // The first refusal ends the checks and sets the focus. badDebtFirst turns round the accounts
    // alone; the items are checked after both, the counter account's first.
    Message m = badDebtFirst ? badDebt() : counter();
    if (m.isEmpty())
        m = badDebtFirst ? counter() : badDebt();
    if (m.isEmpty())
        m = checkItem(s.counter, Field::CounterItem, counterItemAsk);
    if (m.isEmpty())
        m = checkItem(s.badDebt, Field::BadDebtItem);
    return m;
}

QString settingsValues(const Settings& s)
{
    // The names ending in x are the counter account's, those ending in y the bad-debt account's.
    // Saved and loaded columns must keep this pairing, see LoadSettings.
    return QStringLiteral("kemux = %1, kemuy = %2, hsxmx = %3, hsxmdmx = %4, hsxmy = %5, hsxmdmy = %6")
        .arg(q(s.counter.account), q(s.badDebt.account), q(s.counter.category), q(s.counter.item),
             q(s.badDebt.category), q(s.badDebt.item));
}

// What a write of a method's record did: the message to show, and whether it wrote.
struct Outcome {
    Message message;
    bool written = false;
};

// Every row of a method, in a fixed order: the record its window loaded (the groups with their
// accounts for the age-grouping method).
QString recordSql(Method method)
{
    // Ordering by id alone would not fix the order, since saveMethodRow inserts its rows without
    // one. The same rows read in another order would give another digest and look like a change.
    return QStringLiteral("SELECT id, code, name, precent, kemux, kemuy, hzname, hzprecent, hsxmx, hsxmdmx, hsxmy, hsxmdmy "
                          "FROM zhanghzb WHERE diffent = %1 ORDER BY id, code, name, precent, kemux, kemuy, hzprecent, "
                          "hsxmx, hsxmdmx, hsxmy, hsxmdmy")
        .arg(q(QString::fromLatin1(kindOf(method))));
}

// The work in one retrying transaction, refused when the method's stored rows are no longer those the
// window loaded; after a write, loaded is the digest of what it stored, so the window saves again.
Message writeRecord(Method method, QByteArray& loaded, const std::function<Outcome()>& work)
{
    Outcome out;
    QByteArray stored;
    const bool committed = mdlDAO::runRetryingTransaction([&] {
        // Compared in the same transaction as the write; done earlier, another window could save
        // in between.
        if (!loadedrecord::Unchanged(recordSql(method), loaded)) {
            out = {warn(loadedrecord::kChangedRecordMessage), false};
            return false;
        }
        out = work();
        if (out.written)
            stored = loadedrecord::Fingerprint(recordSql(method));
        return out.written;
    });
    // After a refusal for changed rows loaded stays as it was, and the save stays refused until
    // the settings are loaded again.
    if (committed)
        loaded = stored;
    return out.message;
}

Outcome saveMethodRow(Method method, const Settings& s)
{
    const QString kind = QString::fromLatin1(kindOf(method));
    const QString percent = method == Method::BalancePercent ? s.percent : QString();
    if (mdlDAO::RecordExists(QStringLiteral("zhanghzb"), QStringLiteral("diffent = ") + q(kind))) {
        // The texts go in with one arg call, which fills the markers in a single pass. Chained
        // calls would take a "%2" inside a typed text for a marker.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE zhanghzb SET %1, hzname = %2, hzprecent = %3 WHERE diffent = %4")
                               .arg(settingsValues(s), q(MethodName(method)), q(percent), q(kind)));
        return {warn(QStringLiteral("修改完毕！")), true};
    }
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO zhanghzb (kemux, kemuy, hzname, hzprecent, diffent, hsxmx, hsxmdmx, "
                                      "hsxmy, hsxmdmy) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9)")
                           .arg(q(s.counter.account), q(s.badDebt.account), q(MethodName(method)), q(percent), q(kind),
                                q(s.counter.category), q(s.counter.item), q(s.badDebt.category), q(s.badDebt.item)));
    return {warn(QStringLiteral("保存完毕！")), true};
}

// A refusal of the checks, or the save's own outcome.
Outcome refusedOr(const Message& refusal, const std::function<Outcome()>& save)
{
    return refusal.isEmpty() ? save() : Outcome{refusal, false};
}

// Rounded to four decimals before the test: 0.00004 counts as zero, and so do an empty text and
// one that does not begin with a number, for which Val gives 0.
bool percentIsZero(const QString& percent) { return vb::Format(vb::Val(percent), QStringLiteral("##0.0000")) == QStringLiteral("0.0000"); }

// ---- the provision's sums

struct Receivable {
    QString code;
    QString side;
};

std::vector<Receivable> receivableAccounts()
{
    std::vector<Receivable> out;
    // Takes detail accounts alone, those no other account names as its parent in Sjkm. A parent's
    // balance would count its sub-accounts a second time.
    auto rs = mdlDAO::OpenRecordset(QStringLiteral(
        "SELECT a.Facctid, a.jd FROM qpyeyjlj AS a WHERE a.kmxz = '往来科目' AND a.wlsx = '应收账款' "
        "AND NOT EXISTS (SELECT 1 FROM qpyeyjlj AS c WHERE c.Sjkm = a.Facctid) ORDER BY a.Facctid"));
    for (; !rs->eof(); rs->moveNext())
        out.push_back({textOf(rs->field(0)), textOf(rs->field(1))});
    return out;
}

vb::Cents netReceivableBalance(const std::vector<Receivable>& accounts)
{
    // z12 is read once xpzk has a line of period 12; before that the balance in z11 is used
    // instead.
    const QString column = mdlDAO::RecordExists(QStringLiteral("xpzk"), QStringLiteral("ue = '12'")) ? QStringLiteral("z12")
                                                                                                    : QStringLiteral("z11");
    vb::Cents debit, credit;
    for (const Receivable& a : accounts) {
        const vb::Cents value = vb::ValCents(
            mdlDAO::GetScalar(QStringLiteral("SELECT [%1] FROM qpyeyjlj WHERE Facctid = %2").arg(column, q(a.code))));
        if (a.side == QStringLiteral("借"))
            debit += value;
        else if (a.side == QStringLiteral("贷"))
            credit += value;
    }
    // Receivables with side 借 add, those with side 贷 subtract: 1000.00 and 300.00 give 700.00. The
    // result can be negative, and an account with another side counts for nothing.
    return debit - credit;
}

struct Band {
    double lower = 0; // days: whole numbers, which a double holds exactly
    double upper = 0;
    vb::Exact percent; // as typed
};

std::vector<Band> ageBands()
{
    std::vector<Band> out;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT code, precent FROM zhanghzb WHERE diffent = 'C' ORDER BY id"));
    for (; !rs->eof(); rs->moveNext()) {
        // The code "31-60" gives 31 and 60. Both the first group that fits and the last one depend
        // on the order by id, see percentOfAge.
        const QString range = textOf(rs->field(0));
        out.push_back({vb::Val(range.section(QLatin1Char('-'), 0, 0)), vb::Val(range.section(QLatin1Char('-'), 1)),
                       vb::Exact::fromScaled(vb::ValExact(textOf(rs->field(1)), 9))});
    }
    return out;
}

// The percentage of an age in days: the first group whose upper bound it does not pass (so the ages
// 0 and 1 fall into the first), or the last group's beyond the last bound.
vb::Exact percentOfAge(const std::vector<Band>& bands, qint64 age)
{
    // With the upper bounds 30 and 60, age 30 takes the first percentage, 31 the second and 90 the
    // second as well. The bounds must ascend; without groups the percentage is zero.
    for (const Band& b : bands)
        if (double(age) <= b.upper)
            return b.percent;
    return bands.empty() ? vb::Exact() : bands.back().percent;
}

QDate onDay(int year, int month, int day)
{
    // Month 13 becomes December, and day 31 in a month of 30 days becomes 30. A year that makes no
    // date, such as 0, gives an invalid date; this is tested before daysInMonth is used.
    const QDate first(year, std::clamp(month, 1, 12), 1);
    return first.isValid() ? QDate(first.year(), first.month(), std::min(day, first.daysInMonth())) : QDate();
}

qint64 signedRest(qint64 amount, qint64 written)
{
    // The written-off amount comes without a sign and brings the amount nearer to zero: 500 with
    // 200 written off leaves 300, and -500 leaves -300.
    if (amount > 0)
        return amount - written;
    if (amount < 0)
        return amount + written;
    return 0;
}

// Whole cents as GetWrittenOffTotal writes them.
qint64 writtenOffCents(const QString& text) { return vb::ValExact(text, 0).units(); }

// The provision in cents of the age-grouping method, exact: it is rounded once, to the cent of the total.
vb::Exact ageGroupSum(const std::vector<Receivable>& accounts)
{
    const std::vector<Band> bands = ageBands();
    auto qpls = mdlDAO::OpenRecordset(QStringLiteral("SELECT ij, ue, ztbeginyear, ztbeginmonth FROM qpls"));
    // Today's day of the month is set into both the current period and the start period, so the
    // age of an opening balance spans whole months: on the 15th, from 2024-01-15 to 2024-12-15,
    // 335 days.
    const int day = app::today().day();
    const QDate reference = onDay(int(vb::Val(qpls->field(0))), int(vb::Val(qpls->field(1))), day);
    const QDate start = onDay(int(vb::Val(qpls->field(2))), int(vb::Val(qpls->field(3))), day);
    // Write-offs against an opening balance are kept under this one fixed key, since it has no
    // voucher line of its own.
    const basYsyf::LineKey opening = basYsyf::LineKey::opening();
    const vb::Exact hundred = vb::Exact::fromInteger(100);
    vb::Exact sum;
    for (const Receivable& a : accounts) {
        // The opening balance counts net of what was written off against it, also without lines in the year.
        const qint64 openingCents =
            vb::ValCents(mdlDAO::GetScalar(QStringLiteral("SELECT wlqcs FROM qpyeyjlj WHERE Facctid = ") + q(a.code))).cents();
        if (openingCents != 0) {
            const qint64 written = writtenOffCents(basYsyf::GetWrittenOffTotal(opening.word, opening.number, opening.year,
                                                                               opening.month, opening.line, a.code));
            const qint64 age = std::llabs(start.daysTo(reference));
            // Cents times percentage over 100, still exact: 12345 cents at 5 percent add 617.25
            // cents, and the fraction is carried into the total.
            sum = sum + vb::Exact::fromInteger(signedRest(openingCents, written)) * percentOfAge(bands, age) / hundred;
        }
        auto lines = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM xpzk WHERE facctid1 = ") + q(a.code));
        for (; !lines->eof(); lines->moveNext()) {
            qint64 d = vb::ValCents(lines->field(QStringLiteral("fdebit"))).cents();
            qint64 c = vb::ValCents(lines->field(QStringLiteral("fcredit"))).cents();
            const auto when = vb::toDateTime(lines->field(QStringLiteral("fdate")));
            // Without a date the line has no age and no month to find its write-offs by.
            if (!when)
                continue;
            const qint64 w = writtenOffCents(basYsyf::GetWrittenOffTotal(
                textOf(lines->field(QStringLiteral("fgroup"))), textOf(lines->field(QStringLiteral("fnum"))),
                QString::number(when->date().year()), QString::number(when->date().month()),
                textOf(lines->field(QStringLiteral("fcash"))), a.code));
            // With the amount on one side, d + c is that amount; a line written off in full adds
            // nothing.
            if (w == std::llabs(d + c))
                continue;
            d = signedRest(d, w);
            c = signedRest(c, w);
            // Movements on the account's own side raise the provision, the others lower it: on a 借
            // account a credit of 20000 cents with 5000 written off gives -15000.
            qint64 part = 0;
            if (a.side == QStringLiteral("借"))
                part = d != 0 ? d : -c;
            else
                part = c != 0 ? c : -d;
            // The age is taken without its sign, since a line can be dated later in the month than
            // the reference day.
            sum = sum + vb::Exact::fromInteger(part) * percentOfAge(bands, std::llabs(when->date().daysTo(reference))) / hundred;
        }
    }
    return sum;
}

// ---- the voucher

struct LineData {
    QString full;
    QString account;
    QString name;
    QString currency;
    QString category;
    QString item;
    QString itemName;
    bool bank = false;
};

LineData lineData(const AccountRow& row)
{
    LineData d;
    d.account = vb::Trim(row.account);
    d.item = vb::Trim(row.item);
    // An item makes a sub-account code: "1131" with item "001" gives "1131-001". Name and currency
    // are read from that row, and stay empty when there is none.
    d.full = d.item.isEmpty() ? d.account : d.account + QLatin1Char('-') + d.item;
    d.category = row.hasCategory() ? row.category : QStringLiteral("(无)");
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT kmname,bbhs FROM qpyeyjlj WHERE facctid=") + q(d.full));
    if (!rs->eof()) {
        d.name = textOf(rs->field(0));
        const QString kept = textOf(rs->field(1));
        // bbhs holds either "no", in which case the currency name comes from qpls, or a currency
        // name itself. bibie then turns the name into the code the voucher line stores.
        const QString currencyName = kept.compare(QStringLiteral("no"), Qt::CaseInsensitive) == 0
                                         ? textOf(mdlDAO::GetScalar(QStringLiteral("SELECT biming FROM qpls")))
                                         : kept;
        d.currency = textOf(mdlDAO::GetScalar(QStringLiteral("SELECT bbdm FROM bibie WHERE biming = ") + q(currencyName)));
    }
    if (row.hasCategory()) {
        bool found = false;
        mAccount::GetAuxItemName(row.category, d.item, d.itemName, found);
        if (!found)
            d.itemName.clear();
    }
    d.bank = textOf(mdlDAO::GetScalar(QStringLiteral("SELECT kmxz FROM qpyeyjlj WHERE facctid = ") + q(d.account)))
             == QStringLiteral("银行存款");
    return d;
}

void insertProvisionLine(const Provision& p, int number, int lineNo, const AccountRow& row, const vb::Cents& amount)
{
    const LineData d = lineData(row);
    const bool debit = lineNo == 2;
    // The period columns hold 12 whatever month the date has: a date in 2024 gives fperiod 202412,
    // and fdate1 takes the year and day of the date with month 12. The amount goes in on one side,
    // the other gets an empty text.
    QVariantMap values{
        {QStringLiteral("fserialno"), QString()}, {QStringLiteral("fmodule"), QString()},
        {QStringLiteral("fcash"), QString::number(lineNo)}, {QStringLiteral("fnum"), QString::number(number)},
        {QStringLiteral("fgroup"), p.word}, {QStringLiteral("fpreparer"), mdlGlobal::gstrUserName},
        {QStringLiteral("fpay"), QString()}, {QStringLiteral("fattchment"), QString()},
        {QStringLiteral("fdate"), QDateTime(p.date, QTime(0, 0))},
        {QStringLiteral("fdate1"), p.date.toString(QStringLiteral("yyyy-12-dd"))},
        {QStringLiteral("zsfs"), QString()}, {QStringLiteral("fperiod"), QString::number(p.date.year()) + QStringLiteral("12")},
        {QStringLiteral("ue"), QStringLiteral("12")}, {QStringLiteral("bj"), !debit},
        {QStringLiteral("fexp"), p.summary}, {QStringLiteral("kmname"), d.name},
        {QStringLiteral("facctid1"), d.full}, {QStringLiteral("facctid"), d.account},
        {QStringLiteral("fclsname1"), d.category}, {QStringLiteral("fobjid1"), d.item},
        {QStringLiteral("fobjname1"), d.itemName},
        {QStringLiteral("fdebit"), debit ? amount.toText() : QString()},
        {QStringLiteral("fcredit"), debit ? QString() : amount.toText()},
        {QStringLiteral("fcyid"), d.currency}, {QStringLiteral("iscredit"), d.bank}, {QStringLiteral("isquantity"), false}};
    for (const char* empty : {"ffcyamtborrow", "ffcyamtlend", "sdebit", "scredit", "fsettlecode", "fsettleno", "fexchrate", "fprice"})
        values.insert(QString::fromLatin1(empty), QString());
    VoucherTables::InsertLine(values);
}

Message methodChecks(const Provision& p)
{
    const Settings& s = p.settings;
    // The empty boxes are refused here in the method's own words, so checkRows is called with
    // emptyMessages off.
    const bool empty = vb::Trim(s.counter.account).isEmpty() || vb::Trim(s.badDebt.account).isEmpty();
    switch (p.method) {
    case Method::BalancePercent:
        if (empty || percentIsZero(s.percent))
            return warn(QStringLiteral("请你填入百分比和科目，不能为空！"));
        return checkRows(s, false, dialogs::vbCritical, QStringLiteral("请你输入"), false);
    case Method::DirectWriteOff:
        if (empty)
            return warn(QStringLiteral("科目不能为空！"));
        return checkRows(s, false, dialogs::vbExclamation, QStringLiteral("请你输入 "), false);
    case Method::AgeGroups:
        if (empty)
            return warn(QStringLiteral("科目不能为空！"));
        if (auto m = checkRows(s, false, dialogs::vbCritical, QStringLiteral("请你输入"), false); !m.isEmpty())
            return m;
        // Without groups percentOfAge would give zero and the provision would be refused as a zero
        // amount, which hides the real cause.
        if (!mdlDAO::RecordExists(QStringLiteral("zhanghzb"), QStringLiteral("diffent = 'C'")))
            return warn(QStringLiteral("你没有设置账龄区间，请你先设置账龄区间再提坏账。"), Field::Groups);
        return {};
    }
    return {};
}

} // namespace

QString MethodName(Method method)
{
    switch (method) {
    case Method::BalancePercent: return QStringLiteral("应收余额百分比");
    case Method::AgeGroups: return QStringLiteral("账龄分组法");
    case Method::DirectWriteOff: return QStringLiteral("直接转销法");
    }
    return {};
}

bool LoadSettings(Method method, Settings& s, QByteArray& loaded)
{
    loaded = loadedrecord::Fingerprint(recordSql(method)); // taken first: a later change is seen at the save
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM zhanghzb WHERE diffent = %1 ORDER BY id")
                                        .arg(q(QString::fromLatin1(kindOf(method)))));
    // Without a row the settings stay as the caller set them, while loaded already holds the
    // digest of the empty record, so a first save can be checked too.
    if (rs->eof())
        return false;
    // The direct write-off method reads its first row, the others their last (the age groups' highest id).
    if (method != Method::DirectWriteOff)
        rs->moveLast();
    // Null and blank categories become the label kNoCategory, so the loaded rows do not carry an
    // empty category.
    auto label = [](const QVariant& v) { return vb::IsNull(v) || textOf(v).isEmpty() ? kNoCategory : textOf(v); };
    s.counter = {textOf(rs->field(QStringLiteral("kemux"))), label(rs->field(QStringLiteral("hsxmx"))),
                 textOf(rs->field(QStringLiteral("hsxmdmx")))};
    s.badDebt = {textOf(rs->field(QStringLiteral("kemuy"))), label(rs->field(QStringLiteral("hsxmy"))),
                 textOf(rs->field(QStringLiteral("hsxmdmy")))};
    if (method == Method::BalancePercent)
        s.percent = textOf(rs->field(QStringLiteral("hzprecent")));
    return true;
}

QString CategoryOfAccount(const QString& code, const QString& current)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT fzhsxm FROM qpyeyjlj WHERE facctid = ") + q(vb::Trim(code)));
    // An unknown code leaves the category as it is; an account without one, stored empty or as
    // "(无)", gives the label.
    if (rs->eof())
        return current;
    const QString category = textOf(rs->field(0));
    return category.isEmpty() || category == QStringLiteral("(无)") ? kNoCategory : category;
}

Message SaveBalancePercentSettings(const Settings& s, QByteArray& loaded)
{
    if (percentIsZero(s.percent))
        return warn(QStringLiteral("请你输入坏账百分比"), Field::Percent);
    return writeRecord(Method::BalancePercent, loaded, [&] {
        return refusedOr(checkRows(s, false, dialogs::vbCritical, QStringLiteral("请你输入")),
                         [&] { return saveMethodRow(Method::BalancePercent, s); });
    });
}

Message SaveDirectWriteOffSettings(const Settings& s, QByteArray& loaded)
{
    return writeRecord(Method::DirectWriteOff, loaded, [&] {
        return refusedOr(checkRows(s, true, dialogs::vbExclamation, QStringLiteral("请你输入 ")),
                         [&] { return saveMethodRow(Method::DirectWriteOff, s); });
    });
}

std::vector<AgeGroup> LoadGroups()
{
    std::vector<AgeGroup> out;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT id, code, name, precent FROM zhanghzb WHERE diffent = 'C' ORDER BY id"));
    for (; !rs->eof(); rs->moveNext())
        out.push_back({int(vb::Val(rs->field(0))), textOf(rs->field(1)), textOf(rs->field(2)), textOf(rs->field(3))});
    return out;
}

AgeGroup NextGroupRow()
{
    // Looks at the rows of every method, as CommitGroupRow tests its id against the whole table.
    // With groups up to 30 and 60 days stored as 1 and 2, the row offered is 3 with "61天以上".
    int lastId = 0;
    double mostDays = 0;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT id, name FROM zhanghzb"));
    for (; !rs->eof(); rs->moveNext()) {
        lastId = std::max(lastId, int(vb::Val(rs->field(0))));
        mostDays = std::max(mostDays, vb::Val(rs->field(1)));
    }
    return {lastId + 1, vb::CStr(mostDays + 1) + QStringLiteral("天以上"), {}, {}};
}

// Takes a fraction: 0.05 becomes "5.0000%".
QString PercentText(const QString& fraction) { return vb::Format(vb::Val(fraction), QStringLiteral("0.0000%")); }

Message CheckGroupRow(int rowNumber, const QString& days, const QString& percent, const QString& previousDays)
{
    if (vb::Trim(days).isEmpty())
        return warn(QStringLiteral("总天数不能为空！"));
    if (vb::Trim(percent).isEmpty())
        return warn(QStringLiteral("请你输入坏账百分比！ "));
    if (rowNumber > 1 && vb::Val(previousDays) >= vb::Val(days))
        return warn(QStringLiteral("你输入的总天数应该是递增的！"));
    // The input is a percentage, not a fraction: 100 passes and 100.01 is refused. Rounding to two
    // decimals comes first, so 100.004 passes too.
    if (vb::Val(vb::Format(vb::Val(percent), QStringLiteral("##0.00"))) / 100 > 1)
        return warn(QStringLiteral("你输入的百分比不能大于1！"));
    return {};
}

Message CommitGroupRow(int rowNumber, const QString& days, const QString& percent, const QString& previousDays,
                       const Settings& s, QByteArray& loaded)
{
    if (auto m = CheckGroupRow(rowNumber, days, percent, previousDays); !m.isEmpty())
        return m;
    // The lower bound repeats the upper bound of the row before: days 30 and 60 are stored as
    // "1-30" and "30-60". Age 30 still belongs to the first group, as percentOfAge goes by the
    // upper bounds.
    const QString lower = rowNumber > 1 ? vb::Trim(previousDays) : QStringLiteral("1");
    return writeRecord(Method::AgeGroups, loaded, [&]() -> Outcome {
        if (mdlDAO::RecordExists(QStringLiteral("zhanghzb"), QStringLiteral("id = %1").arg(rowNumber)))
            return {warn(kDuplicateGroupMessage), false};
        // A group row carries the accounts and items too; LoadSettings takes them from the row
        // with the highest id.
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO zhanghzb (id,kemux,kemuy,hzname,precent,hsxmx,hsxmdmx,hsxmy,hsxmdmy,"
                                          "diffent,code,name) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, 'C', %10, %11)")
                               .arg(QString::number(rowNumber), q(s.counter.account), q(s.badDebt.account),
                                    q(MethodName(Method::AgeGroups)), q(percent), q(s.counter.category), q(s.counter.item),
                                    q(s.badDebt.category), q(s.badDebt.item), q(lower + QLatin1Char('-') + vb::Trim(days)),
                                    q(vb::Trim(days))));
        return {{}, true};
    });
}

Message SaveAgeGroupSettings(const std::vector<std::pair<QString, QString>>& rows, const Settings& s,
                             QByteArray& loaded)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        const QString days = vb::Trim(rows[i].first);
        if (!days.isEmpty() && !vb::IsNumeric(days))
            return warn(QStringLiteral("第%1行的天数应是数值型！").arg(i + 1));
        const QString percent = vb::Trim(rows[i].second);
        // The last character is cut off as the percent sign: "5.0000%" is tested as "5.0000".
        // Empty cells pass here, and the first row is tested for them below.
        if (!percent.isEmpty() && !vb::IsNumeric(percent.chopped(1)))
            return warn(QStringLiteral("第%1行的百分比应是数值型！").arg(i + 1));
    }
    return writeRecord(Method::AgeGroups, loaded, [&]() -> Outcome {
        if (auto m = checkRows(s, true, dialogs::vbCritical, QStringLiteral("请你输入")); !m.isEmpty())
            return {m, false};
        if (rows.empty() || vb::Trim(rows.front().first).isEmpty())
            return {warn(QStringLiteral("请你输入坏账分组的天数！"), Field::Groups), false};
        if (vb::Trim(rows.front().second).isEmpty())
            return {warn(QStringLiteral("请你输入坏账百分比！"), Field::Groups), false};
        // The group rows themselves are not written here, CommitGroupRow does that; the save puts
        // the accounts and items on the row with the highest id, from which LoadSettings reads
        // them.
        const int last = int(vb::Val(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT max(id) FROM zhanghzb")), 1)));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE zhanghzb SET %1, hzname = %2, hzprecent = '' WHERE diffent = 'C' AND id = %3")
                               .arg(settingsValues(s), q(MethodName(Method::AgeGroups)), QString::number(last)));
        return {{}, true};
    });
}

Message DeleteAgeGroup(int row, const std::vector<QString>& days, const Settings& s, QByteArray& loaded, bool& emptied)
{
    emptied = false;
    auto dayOf = [&days](int r) { return r >= 1 && size_t(r) <= days.size() ? vb::Trim(days[size_t(r - 1)]) : QString(); };
    return writeRecord(Method::AgeGroups, loaded, [&]() -> Outcome {
        emptied = false;
        // The group was not stored or is gone: nothing is written and the message stays empty.
        if (!mdlDAO::RecordExists(QStringLiteral("zhanghzb"), QStringLiteral("diffent = 'C' AND id = %1").arg(row)))
            return {};
        auto range = mdlDAO::OpenRecordset(QStringLiteral("SELECT max(id) as aa ,min(id)as bb FROM zhanghzb WHERE diffent='C'"));
        const int highest = int(vb::Val(range->field(0)));
        const int lowest = int(vb::Val(range->field(1)));
        // With ids counted from 1, a highest id of 1 means that one group is left. emptied tells
        // the caller that the method has no rows any more.
        if (highest == 1) {
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zhanghzb WHERE diffent = 'C' AND id = 1"));
            emptied = true;
        } else if (row == highest) {
            // The row before becomes the highest, so it takes over the accounts and items that
            // LoadSettings will look for there.
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zhanghzb WHERE diffent = 'C' AND id = %1").arg(row));
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE zhanghzb SET %1, hzname = %2 WHERE diffent = 'C' AND id = %3")
                                   .arg(settingsValues(s), q(MethodName(Method::AgeGroups)), QString::number(row - 1)));
        } else {
            // The row goes first, so its id is free when the later groups move down by one.
            // Afterwards that id belongs to the group that followed.
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zhanghzb WHERE diffent = 'C' AND id = %1").arg(row));
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE zhanghzb SET id = id-1 WHERE diffent = 'C' AND id > %1").arg(row));
            // days still lists the deleted row, so its follower is at row + 1. Deleting row 2 of
            // 30, 60 and 90 days gives the new row 2 the code "30-90"; deleting row 1 gives
            // "1-60".
            const QString lower = row == lowest ? QStringLiteral("1") : dayOf(row - 1);
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE zhanghzb SET code = %1 WHERE diffent = 'C' AND id = %2")
                                   .arg(q(lower + QLatin1Char('-') + dayOf(row + 1)), QString::number(row)));
        }
        return {{}, true};
    });
}

vb::Cents ProvisionAmount(const Provision& p)
{
    const std::vector<Receivable> accounts = receivableAccounts();
    switch (p.method) {
    case Method::BalancePercent:
        return netReceivableBalance(accounts).percent(vb::Val(p.settings.percent));
    case Method::DirectWriteOff:
        return netReceivableBalance(accounts);
    case Method::AgeGroups:
        // The sum is in cents and is turned into yuan before the one rounding: 12345.6 cents are
        // 123.456 yuan, giving 123.46.
        return (ageGroupSum(accounts) / vb::Exact::fromInteger(100)).toCents();
    }
    return {};
}

namespace {

// The refusals of a provision that read the stored rows, in the order the window meets them.
Message provisionRefusal(const Provision& p, const QString& year)
{
    if (receivableAccounts().empty())
        return warn(QStringLiteral("你没有设置应收科目！没有坏帐计提。"));
    if (auto m = methodChecks(p); !m.isEmpty())
        return m;
    // A voucher over zero is refused. RunProvision works the amount out again for the voucher,
    // within the same transaction.
    if (ProvisionAmount(p).isZero())
        return warn(QStringLiteral("应收科目金额为零，不能生成凭证。"));
    // The D row written by RunProvision holds the year in l3, the voucher number in l4 and its
    // word in l5; the message gives the word before the number.
    auto made = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM zhanghzb WHERE diffent='D' AND l3=") + q(year));
    if (!made->eof())
        return warn(QStringLiteral("一年只能计提一次坏帐，你已生成字号为[%1 - %2]的凭证，不能再提。")
                        .arg(textOf(made->field(QStringLiteral("l5"))), textOf(made->field(QStringLiteral("l4")))));
    return {};
}

} // namespace

Message RunProvision(const Provision& p)
{
    if (vb::Trim(p.word).isEmpty())
        return warn(QStringLiteral("凭证字不能为空！"), Field::Word);
    if (vb::Trim(p.summary).isEmpty())
        return warn(QStringLiteral("凭证摘要不能为空！"), Field::Summary);
    auto qpls = mdlDAO::OpenRecordset(QStringLiteral("SELECT ue, sfjz12 FROM qpls"));
    if (textOf(qpls->field(0)) != QStringLiteral("12"))
        return warn(QStringLiteral("会计期间不是12月，不能计提坏账准备！"));
    if (vb::CBool(vb::Nz(qpls->field(1), false)))
        return warn(QStringLiteral("12月已结帐不能计提坏账！"));
    // ue is text, hence val(): compared as text, "9" would come after "12" and its unposted
    // vouchers would be missed.
    if (mdlDAO::RecordExists(QStringLiteral("xpzk"), QStringLiteral("val(ue)<=12 AND fposted = false")))
        return warn(QStringLiteral("你还有没有过账的凭证，请你先过账再提坏账！"));
    // The checks that read stored rows run inside the writing transaction: two operators cannot both
    // make this year's provision, and the amount is that of the balances as the voucher is written.
    const QString year = QString::number(p.date.year());
    const QString word = vb::Trim(p.word);
    Message refusal;
    int number = 0;
    mdlDAO::runRetryingTransaction([&] {
        // refusal and number are set anew at each run, since a retried transaction starts from the
        // beginning. A refusal returns false, and nothing is written.
        refusal = provisionRefusal(p, year);
        if (!refusal.isEmpty())
            return false;
        const vb::Cents amount = ProvisionAmount(p);
        number = CVoucherGroup::LargestNumber(word, 12) + 1;
        insertProvisionLine(p, number, 1, p.settings.counter, amount);
        insertProvisionLine(p, number, 2, p.settings.badDebt, amount);
        VoucherTables::CheckStoredVouchers(VoucherTables::kCurrentYear,
                                           VoucherTables::VoucherFilter(12, p.word, QString::number(number)));
        // This mark makes the next provision of the year stop in provisionRefusal. Written with
        // the voucher in one transaction, so that neither is stored without the other.
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO zhanghzb (diffent,l3,l4,l5,l6) values ('D', %1, %2, %3, '12')")
                               .arg(q(year), q(QString::number(number)), q(word)));
        Kv_Jxc::UpdateVoucherNumberMax(word, 12);
        return true;
    });
    if (!refusal.isEmpty())
        return refusal;
    const QString type = textOf(mdlDAO::GetScalar(QStringLiteral("SELECT pzlbsx FROM m4box WHERE lb=") + q(word)));
    return warn(QStringLiteral("已生成了一张%1，凭证字号为：%2字第%3号！").arg(type, word, QString::number(number)));
}

} // namespace BadDebt
