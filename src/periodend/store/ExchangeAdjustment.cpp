/*
 * Turns typed closing rates into a balanced voucher for the month that the constructor reads from
 * qpls; the month number also picks the columns, such as w5, z5, huilv5 and pzh5 in month 5. A
 * caller takes the list from ForeignCurrencies, fills in the closing rates, runs CheckRates and
 * CheckVoucher, and passes list and voucher to Write. Write tests the rates and the list again
 * inside its transaction, has Compute derive the account lines, takes a number and sends each line
 * through insertLine. Rates travel as text and become exact decimals only for the calculation,
 * while amounts are whole cents. Only the path that reaches Commit stores anything.
 */
#include "periodend/store/ExchangeAdjustment.h"

#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "ledger/store/CVoucherGroup.h"
#include "ledger/store/mAccount.h"
#include "platform/vb/vbValExact.h"
#include "vouchers/store/ACCT_Pub.h"
#include "vouchers/store/VoucherTables.h"

#include <QDate>

#include <map>

namespace {

QString sql(const QString& text) { return mdlDAO::QuoteSql(text); }
// A Null reads as empty text and outer blanks are dropped, so callers compare the result without
// testing for Null.
QString fieldText(const QVariant& value) { return vb::Trim(vb::CStr(vb::Nz(value, QString()))); }

QString accountKind(const QString& code)
{
    return fieldText(mdlDAO::GetScalar(QStringLiteral("SELECT kmxz FROM qpyeyjlj WHERE facctid = ") + sql(code)));
}

bool isCashOrBank(const QString& code)
{
    const QString kind = accountKind(code);
    return kind == QStringLiteral("现金科目") || kind == QStringLiteral("银行存款");
}

QString wordType(const QString& word)
{
    return fieldText(mdlDAO::GetScalar(QStringLiteral("SELECT Pzlbsx FROM m4box WHERE lb = ") + sql(word)));
}

// The attributes a voucher line copies from its account.
struct LineDetails {
    QString category = QStringLiteral("(无)");
    QString itemCode;
    QString itemName;
    QString currencyCode;
    QString rate;
    QString zsfs;
    // Set for accounts of the bank deposit kind; it does not tell which side the voucher line is
    // on.
    bool isCredit = false;
    bool isQuantity = false;
};

// Takes a plain account code or an account-item key, both of which are looked up as facctid. An
// account that is not found gives the defaults.
LineDetails Getdetails(const QString& code, int month)
{
    LineDetails d;
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("select fzhsxm,bbhs,zb,kmxz,huilv,kmbj from qpyeyjlj where facctid=") + sql(code));
    if (rs->eof())
        return d;
    // The first dash divides the key: 1122-01 gives item code 01. Only such a key takes over a
    // category; a plain account keeps the default one.
    const int dash = code.indexOf(QLatin1Char('-'));
    if (dash >= 0) {
        d.category = fieldText(rs->field(5));
        d.itemCode = code.mid(dash + 1);
        bool found = false;
        mAccount::GetAuxItemName(d.category, d.itemCode, d.itemName, found);
        if (!found)
            d.itemName.clear();
    }
    const QString currency = fieldText(rs->field(1));
    // The value no marks an account kept without a foreign currency. It gets the currency code
    // stored in qpls and an empty rate.
    if (currency.compare(QStringLiteral("no"), Qt::CaseInsensitive) == 0) {
        d.currencyCode = fieldText(mdlDAO::GetScalar(QStringLiteral("SELECT bbdm FROM qpls")));
    } else if (!currency.isEmpty()) {
        auto money = mdlDAO::OpenRecordset(
            QStringLiteral("select bbdm,huilv%1,zsfs from bibie where biming=%2").arg(month).arg(sql(currency)));
        if (!money->eof()) {
            d.currencyCode = fieldText(money->field(0));
            d.rate = fieldText(money->field(1));
            d.zsfs = fieldText(money->field(2));
        }
    }
    d.isQuantity = fieldText(rs->field(2)) == QStringLiteral("数量三栏帐");
    d.isCredit = fieldText(rs->field(3)) == QStringLiteral("银行存款");
    return d;
}

// The voucher is dated on the last day of its month, leap years included: February 2024 gives 29.
QString daysOfMonth(int year, int month) { return QString::number(QDate(year, month, 1).daysInMonth()); }

// The most decimals a book keeps its rates to.
constexpr int kExchangeRateMostDecimals = 8;

// A closing rate as typed, read exactly (to the most decimals a book allows) and held to the decimals
// it really has. A thirteen-digit balance times a rate of eight decimals passes 2^63 units: the
// products below are vb::Scaled's, which hold them whole.
vb::Scaled exactClosingRate(const QString& typed)
{
    vb::Scaled rate = vb::ValExact(vb::Trim(typed), kExchangeRateMostDecimals);
    // Drops trailing zeros without changing the value: 7.25 read to eight decimals is 725000000
    // units and ends as 725 units with two decimals. The products then carry two decimals instead
    // of eight. A rate of zero stops at no decimals.
    while (rate.decimals() > 0 && rate.units() % 10 == 0)
        rate = vb::Scaled::fromUnits(rate.units() / 10, rate.decimals() - 1);
    return rate;
}

// Book balance minus the foreign balance converted at the rate, rounded once to the cent, half away
// from zero: the difference is taken exactly (in cents, at the rate's decimals) before it is rounded.
vb::Cents revaluationDifference(const vb::Cents& home, const vb::Cents& foreign, const vb::Scaled& rate,
                                bool multiplies)
{
    // Cents are taken as whole numbers, so both branches give their result in cents.
    const vb::Scaled homeCents = vb::Scaled::fromUnits(home.cents(), 0);
    const vb::Scaled foreignCents = vb::Scaled::fromUnits(foreign.cents(), 0);
    // With a home balance of 7100.00, a foreign balance of 1000.00 and a rate of 7.25 this is
    // 710000 - 100000 × 7.25 = -15000 cents, or -150.00.
    if (multiplies) // Z − W × R
        return vb::Cents::fromCents((homeCents - vb::multiply(foreignCents, rate, rate.decimals())).rescaled(0).units());
    // Z − W / R = (Z × R − W) / R
    const vb::Scaled numerator = vb::multiply(homeCents, rate, rate.decimals()) - foreignCents;
    // The rate must not be zero, which Compute sees to. With a home balance of 1000.00, a foreign
    // balance of 7200.00 and a rate of 7.25 the numerator is 725000 - 720000 = 5000; divided by
    // 7.25 it gives 689.66, rounded to 690 cents, or 6.90.
    return vb::Cents::fromCents(vb::divide(numerator, rate, 0).units());
}

} // namespace

// Month and year are read once and kept for the life of the object. If qpls has no row, the month
// stays 0 and the year empty.
ExchangeAdjustment::ExchangeAdjustment()
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT UE, iJ FROM qpls"));
    if (!rs->eof()) {
        month_ = int(vb::Val(rs->field(0)));
        year_ = fieldText(rs->field(1));
    }
}

// Each row of the query is the count for one currency, and the largest is kept. Write uses the
// result only to tell zero from more than zero.
int ExchangeAdjustment::Getmaxcount()
{
    int most = 0;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("select count(*) from qpyeyjlj group by bbhs having bbhs<>'no'"));
    for (; !rs->eof(); rs->moveNext())
        most = std::max(most, int(vb::Val(rs->field(0))));
    return most;
}

std::vector<ExchangeAdjustment::Currency> ExchangeAdjustment::ForeignCurrencies() const
{
    std::vector<Currency> out;
    const QString home = fieldText(mdlDAO::GetScalar(QStringLiteral("SELECT biming FROM qpls")));
    // The opening rate is the one stored for the period before: month 5 reads huilv4, and month 1
    // reads huilv13.
    const int previous = month_ == 1 ? 13 : month_ - 1;
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("select biming,huilv%1 from bibie where biming<>%2").arg(previous).arg(sql(home)));
    // A Null rate becomes a single blank, which keeps it apart from a stored empty text.
    // listedCurrenciesStored reads through this method again, so both of its sides are converted
    // alike.
    for (; !rs->eof(); rs->moveNext())
        out.push_back({fieldText(rs->field(0)), vb::IsNull(rs->field(1)) ? QStringLiteral(" ") : fieldText(rs->field(1)), {}});
    return out;
}

// Stops at the first currency that fails; an empty list passes. The test uses the rate as the
// calculation will read it, so 0.000000001, which is nothing at eight decimals, is refused
// although it is a number above zero.
QString ExchangeAdjustment::CheckRates(const std::vector<Currency>& currencies)
{
    for (const Currency& c : currencies) {
        const QString rate = vb::Trim(c.closingRate);
        if (rate.isEmpty())
            return QStringLiteral("请输入") + vb::Trim(c.name) + QStringLiteral("的期末汇率！");
        // A rate of 0 would credit away the whole home balance of every multiplying account.
        if (!vb::IsNumeric(rate) || exactClosingRate(rate) <= vb::Scaled())
            return vb::Trim(c.name) + QStringLiteral("的期末汇率必须大于零，请重新输入！");
    }
    return {};
}

// The tests that need no query come first, and the account must be known to exist before its
// sub-accounts, kind and category are asked for.
ExchangeAdjustment::Refusal ExchangeAdjustment::CheckVoucher(const Voucher& v) const
{
    const QString account = vb::Trim(v.account);
    if (account.isEmpty())
        return {QStringLiteral("必须输入科目代码，否则不能生成凭证！"), Focus::Account};
    if (vb::Trim(v.summary).isEmpty())
        return {QStringLiteral("必须输入凭证摘要，否则不能生成凭证！"), Focus::Summary};
    if (vb::Trim(v.word).isEmpty())
        return {QStringLiteral("必须选择凭证字，否则不能生成凭证！"), Focus::Word};
    if (!mdlDAO::RecordExists(QStringLiteral("qpyeyjlj"), QStringLiteral("Facctid = ") + sql(account)))
        return {QStringLiteral("您所输入的科目不存在，请重新输入！"), Focus::Account};
    // Rows below the account with a kmbj are not counted as sub-accounts. Getdetails reads that
    // field as the category of an account-item key, so an account divided only by items passes
    // here and has its item tested further down.
    if (mdlDAO::RecordExists(QStringLiteral("qpyeyjlj"),
                             QStringLiteral("sjkm = %1 AND Nz(kmbj, '') = ''").arg(sql(account))))
        return {QStringLiteral("您输入的科目必须是明细科目！"), Focus::Account};
    // Write puts this account on the debit side, the side a receipt needs for cash or bank. The
    // matching rule for a payment concerns the credited accounts, which are known only after
    // Compute, so Write tests it.
    if (wordType(v.word) == QStringLiteral("收款凭证") && !isCashOrBank(account))
        return {QStringLiteral("输入科目的性质必须为“现金”或“银行存款”，才能生成收款凭证！"), Focus::Account};
    const QString category =
        fieldText(mdlDAO::GetScalar(QStringLiteral("SELECT Fzhsxm FROM qpyeyjlj WHERE facctid = ") + sql(account)));
    if (!category.isEmpty() && category != QStringLiteral("(无)")) {
        // The category is tested before the item, so that a deleted category gets its own message
        // and is not reported as a wrong item code.
        if (!mdlDAO::RecordExists(QStringLiteral("leibie"), QStringLiteral("lb = ") + sql(category)))
            return {QStringLiteral("会计科目") + account + QStringLiteral("所关联的核算项目被删除！"), Focus::Account};
        if (!ACCT_Pub::ItemCodeExists(category, vb::Trim(v.item)))
            return {QStringLiteral("您输入的核算项目代码错误，请重新输入!"), Focus::Account};
    }
    return {};
}

std::vector<ExchangeAdjustment::Line> ExchangeAdjustment::Compute(const std::vector<Currency>& currencies) const
{
    std::vector<Line> out;
    for (const Currency& currency : currencies) {
        const vb::Scaled rate = exactClosingRate(currency.closingRate);
        if (rate <= vb::Scaled())
            continue; // no revaluation at a rate of nothing, whichever the conversion
        // Only rows with nothing below them are taken. An account divided by items is therefore
        // revalued item by item, and its own total is not revalued a second time.
        auto accounts = mdlDAO::OpenRecordset(
            QStringLiteral("select a.facctid from qpyeyjlj AS a where (a.bbhs=%1) and (a.qmth=true) "
                           "and NOT EXISTS (SELECT 1 FROM qpyeyjlj AS c WHERE c.sjkm = a.facctid)")
                .arg(sql(currency.name)));
        for (; !accounts->eof(); accounts->moveNext()) {
            const QString code = fieldText(accounts->field(0));
            // w is the foreign balance and z the home balance of the month. A zsfs of * converts
            // by multiplying; any other value converts by dividing.
            auto rs = mdlDAO::OpenRecordset(QStringLiteral("select facctid,w%1,z%1,zsfs,jd from qpyeyjlj where (facctid=%2)")
                                                .arg(month_)
                                                .arg(sql(code)));
            if (rs->eof())
                continue;
            // The balances are the cents the ledger writers store.
            const vb::Cents difference = revaluationDifference(vb::ValCents(rs->field(2)), vb::ValCents(rs->field(1)), rate,
                                                               fieldText(rs->field(3)) == QStringLiteral("*"));
            // The amount is meant as a credit, so the balance side of the account decides its
            // sign. With a home balance of 7100.00 that should be 7250.00, the difference is
            // -150.00: a debit account is credited with -150.00, a credit account with 150.00, and
            // both arrive at 7250.00.
            const vb::Cents amount = fieldText(rs->field(4)) == QStringLiteral("贷") ? -difference : difference;
            if (!amount.isZero())
                out.push_back({code, currency.name, vb::Trim(currency.closingRate), amount});
        }
    }
    return out;
}

// Compares names and opening rates only; the closing rates are the user's entry and have no stored
// counterpart yet.
bool ExchangeAdjustment::listedCurrenciesStored(const std::vector<Currency>& listed) const
{
    // The list is read without an order, so both sides are compared by name.
    std::map<QString, QString> shown, stored;
    for (const Currency& c : listed)
        shown.emplace(c.name, c.openingRate);
    for (const Currency& c : ForeignCurrencies())
        stored.emplace(c.name, c.openingRate);
    // emplace keeps the first entry of a name, so a list that names a currency twice gives a
    // smaller map and is refused by the size comparison.
    return shown.size() == listed.size() && shown == stored;
}

// Takes the larger of the stored counter and the largest number in use, because either can be
// behind: a counter of 12 with voucher 15 present gives 16. A counter that is Null counts as 0.
int ExchangeAdjustment::nextVoucherNumber(const QString& word) const
{
    const int stored = int(vb::Val(vb::Nz(
        mdlDAO::GetScalar(QStringLiteral("SELECT pzh%1 FROM m4box WHERE lb = %2").arg(QString::number(month_), sql(word))), 0)));
    const int used = CVoucherGroup::LargestNumber(word, month_);
    return std::max(stored, used) + 1;
}

// A null rate or currency code means that the account's own value from Getdetails is used; an
// empty text that is not null is written as it is. The amount goes into one column, debit or
// credit, and keeps its sign.
void ExchangeAdjustment::insertLine(const Voucher& v, int number, int lineNo, int serial, const QString& accountKey,
                                    const QString& rate, const QString& currencyCode, const vb::Cents& amount,
                                    bool debit) const
{
    const LineDetails d = Getdetails(accountKey, month_);
    const int year = int(vb::Val(year_));
    // The month is not padded in the date but is padded in fperiod: February 2024 gives 2024-2-29
    // and 202402.
    const QString date = QStringLiteral("%1-%2-%3").arg(year).arg(month_).arg(daysOfMonth(year, month_));
    // facctid takes the part before the first dash, while facctid1 keeps the whole key: 1122-01
    // gives 1122 and 1122-01.
    const QString account = accountKey.section(QLatin1Char('-'), 0, 0);
    QVariantMap row{
        {QStringLiteral("fcash"), QString::number(lineNo)},
        {QStringLiteral("fdate"), vb::CDate(date)},
        {QStringLiteral("fdate1"), date},
        {QStringLiteral("fperiod"), QStringLiteral("%1%2").arg(year).arg(month_, 2, 10, QLatin1Char('0'))},
        {QStringLiteral("fnum"), QString::number(number)},
        {QStringLiteral("fgroup"), vb::Trim(v.word)},
        {QStringLiteral("fexp"), vb::Trim(v.summary)},
        {QStringLiteral("puseritem"), v.custom1},
        {QStringLiteral("suseritem"), v.custom2},
        {QStringLiteral("ue"), QString::number(month_)},
        {QStringLiteral("facctid1"), accountKey},
        {QStringLiteral("facctid"), account},
        {QStringLiteral("kmname"), ACCT_Pub::GetAccountFullNameText(accountKey)},
        {debit ? QStringLiteral("fdebit") : QStringLiteral("fcredit"), amount.toText()},
        {QStringLiteral("fclsname1"), d.category},
        {QStringLiteral("fobjid1"), d.itemCode},
        {QStringLiteral("fobjname1"), d.itemName},
        {QStringLiteral("zsfs"), d.zsfs},
        {QStringLiteral("iscredit"), d.isCredit},
        {QStringLiteral("isquantity"), d.isQuantity},
        {QStringLiteral("fcyid"), currencyCode.isNull() ? d.currencyCode : currencyCode},
        {QStringLiteral("fexchrate"), rate.isNull() ? d.rate : rate},
        {QStringLiteral("fpreparer"), mdlGlobal::gstrUserName},
        {QStringLiteral("fmodule"), QStringLiteral("RA")},
        {QStringLiteral("bj"), true},
        {QStringLiteral("fserialno"), QString::number(serial)},
    };
    for (const char* empty : {"sdebit", "scredit", "ffcyamtborrow", "ffcyamtlend", "fattchment", "fprice"})
        row.insert(QString::fromLatin1(empty), QString());
    VoucherTables::InsertLine(row);
}

// CheckVoucher is not repeated here, so the caller runs it first. number is assigned before the
// last refusal, so it counts as a voucher number only when the result is Written.
ExchangeAdjustment::Result ExchangeAdjustment::Write(const std::vector<Currency>& currencies, const Voucher& v,
                                                     int& number) const
{
    // Every check reads the book inside the transaction that writes, so that what another operator
    // stored meanwhile is either seen or waits.
    mdlDAO::Transaction transaction;
    // A closed month takes no voucher, as the automatic transfers refuse it.
    if (month_ >= 1 && month_ <= 12
        && vb::CBool(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT sfjz%1 FROM qpls").arg(month_)), false)))
        return Result::MonthClosed;
    if (!CheckRates(currencies).isEmpty())
        return Result::RateRefused;
    if (!listedCurrenciesStored(currencies))
        return Result::CurrenciesChanged;
    if (Getmaxcount() == 0)
        return Result::NoForeignAccounts;
    // Computed from the balances this transaction reads, not from lines the caller may have shown
    // earlier.
    const std::vector<Line> lines = Compute(currencies);
    // The gain/loss line is the sum of the rounded lines, so the voucher always balances.
    vb::Cents total;
    for (const Line& line : lines)
        total += line.amount;
    // A total other than zero also means that there is at least one line, which lines.front()
    // below relies on.
    if (total.isZero())
        return Result::NothingToAdjust;
    // The account lines form the credit side, where a payment voucher needs exactly one line, on a
    // cash or bank account.
    if (wordType(v.word) == QStringLiteral("付款凭证") && (lines.size() > 1 || !isCashOrBank(lines.front().account)))
        return Result::PaymentRefused;

    const QString word = vb::Trim(v.word);
    number = nextVoucherNumber(word);
    // Month and number are compared through Val because insertLine writes both as text.
    if (mdlDAO::RecordExists(QStringLiteral("xpzk"), QStringLiteral("fgroup = %1 AND Val(ue) = %2 AND Val(fnum) = %3")
                                                         .arg(sql(word), QString::number(month_), QString::number(number))))
        return Result::NumberTaken;
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE m4box SET pzh%1 = %2 WHERE lb = %3").arg(month_).arg(sql(QString::number(number)), sql(word)));
    // The rate goes into the column of this month, where ForeignCurrencies finds it as the opening
    // rate one month later.
    for (const Currency& currency : currencies)
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE bibie SET huilv%1 = %2 WHERE biming = %3")
                               .arg(month_)
                               .arg(sql(vb::Trim(currency.closingRate)), sql(currency.name)));
    // All lines of the voucher share one serial; lineNo tells them apart, starting at 1.
    const int serial = CVoucherGroup::LargestSerial(month_) + 1;
    int lineNo = 0;
    for (const Line& line : lines) {
        const QString code = fieldText(mdlDAO::GetScalar(
            QStringLiteral("SELECT bbdm FROM bibie WHERE biming = ") + sql(line.currency)));
        insertLine(v, number, ++lineNo, serial, line.account, line.rate, code, line.amount, false);
    }
    const QString item = vb::Trim(v.item);
    const QString gainLoss = item.isEmpty() ? vb::Trim(v.account) : vb::Trim(v.account) + QLatin1Char('-') + item;
    // The two null texts make insertLine take rate and currency from the gain/loss account itself.
    // Credits of 150.00 and -30.25 give a debit of 119.75 here.
    insertLine(v, number, ++lineNo, serial, gainLoss, QString(), QString(), total, true);
    // Runs before Commit, while the rows just written are still part of the open transaction.
    VoucherTables::CheckStoredVouchers(VoucherTables::kCurrentYear, VoucherTables::VoucherFilter(month_, word, QString::number(number)));
    transaction.Commit();
    return Result::Written;
}
