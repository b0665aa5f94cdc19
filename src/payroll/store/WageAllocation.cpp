// The wage-cost allocation: set-up, checks and the allocation voucher.
#include "payroll/store/WageAllocation.h"

#include "core/CheckedWrite.h"
#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/store/KvJxc.h"
#include "payroll/store/PayrollLedgerLink.h"
#include "payroll/store/WageItems.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"

using Kv_Jxc::VoucherLine;

namespace {

QString quoted(const QString& text) { return mdlDAO::QuoteSql(text); }

int message(const QString& text, int flags)
{
    return dialogs::MsgBox(text, flags, dialogs::defaultTitle());
}

// An invalid variant comes back as an empty string, so callers can test a missing value with
// isEmpty() alone.
QString field(const jet::RecordsetPtr& rs, const char* name)
{
    const QVariant v = rs->field(QString::fromLatin1(name));
    return v.isValid() ? v.toString() : QString();
}

// The endings of the set-up messages, by side and by the account check's result.
QString checkEnding(bool expense, int result)
{
    // The result is only the tail of a message; refuse() puts the category and item in front of
    // it. Results 0 and -10 do not get here, because checkSide() accepts them first.
    const QString side = expense ? QStringLiteral("的费用科目代码") : QStringLiteral("的应付工资科目代码");
    switch (result) {
    case -20:
        return side + QStringLiteral("为“固定资产”科目或“累计折旧”科目，请重新输入！");
    case -5:
        return side + QStringLiteral("的核算项目代码错误，请重新输入！");
    case -4:
        return side + QStringLiteral("的核算项目类已被删除！");
    case -2:
        return side + QStringLiteral("为非明细科目，请重新输入！");
    default:
        return side + QStringLiteral("错误，请重新输入！");
    }
}

// The stored set-up's rows, every column the set-up is read from, in one order.
const QString kStoredSetupRows = QStringLiteral(
    "SELECT lb, xm, kjkm1, hsxml1, hsxmdm1, kjkm2, hsxml2, hsxmdm2 FROM GZ_FYFP WHERE sType = '科目' "
    "ORDER BY lb, xm, kjkm1, hsxml1, hsxmdm1, kjkm2, hsxml2, hsxmdm2");

// One side of one category and item pair before merging. GzPz() makes two entries for each pair it
// posts, with the same amount and opposite debit flags.
struct Entry {
    QString postingCode, klass, fullName;
    vb::Cents amount;
    bool debit;
};

} // namespace

void WageAllocation::LoadPeriod()
{
    // With no row in Qpls both strings keep their former values. If they were never loaded they
    // convert to 0 in CheckYue(), and no valid date has month 0, so the period check refuses.
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("Select ij,Ue From Qpls "));
    if (!rs->eof()) {
        periodYear = field(rs, "ij");
        periodMonth = field(rs, "Ue");
    }
}

void WageAllocation::List_ZyLb()
{
    // The position of a name in this list, and in items, is its index into setup_. After either
    // list is reloaded PassKjKm() has to run again, since pair() compares sizes and not names.
    categories.clear();
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("select zylbmc from zylb order by zylbmc")); !rs->eof(); rs->moveNext())
        categories << field(rs, "zylbmc");
}

void WageAllocation::List_GzXm()
{
    items.clear();
    if (!mdlDAO::TableExists(QStringLiteral("GZFld Order")))
        return;
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("select FieldName from [GZFld Order] order by FieldName")); !rs->eof();
         rs->moveNext()) {
        const QString entry = field(rs, "FieldName");
        // The last two characters of a stored entry are its type, so this keeps number items only;
        // text items cannot be summed for a voucher.
        if (entry.right(2) == WageItems::kNumber)
            items << WageItems::ParseEntry(entry).name;
    }
}

void WageAllocation::PassKjKm()
{
    // The grid is indexed item first, while pair() takes the category first. Pairs without a
    // stored row stay empty, which the checks read as not allocated.
    setup_.assign(items.size(), std::vector<Pair>(categories.size()));
    // The digest is taken before the rows are read. If another operator writes between the two
    // steps, the digest is the older one and the next save is refused instead of overwriting that
    // change.
    loadedSetup = loadedrecord::Fingerprint(kStoredSetupRows);
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM GZ_FYFP WHERE sType = '科目'")); !rs->eof(); rs->moveNext()) {
        const int c = int(categories.indexOf(field(rs, "lb")));
        const int i = int(items.indexOf(field(rs, "xm")));
        // A row whose category or item has left the lists is not shown, and it disappears at the
        // next save, because writeSetup() deletes all '科目' rows and writes back only the listed
        // pairs.
        if (c < 0 || i < 0)
            continue;
        setup_[i][c] = {{field(rs, "kjkm1"), field(rs, "hsxml1"), field(rs, "hsxmdm1")},
                        {field(rs, "kjkm2"), field(rs, "hsxml2"), field(rs, "hsxmdm2")}};
    }
}

WageAllocation::Pair& WageAllocation::pair(int category, int item)
{
    // When the lists have changed size the whole grid is rebuilt empty, which drops the accounts
    // entered so far and invalidates references returned earlier. An index outside the lists makes
    // at() throw.
    if (setup_.size() != size_t(items.size()) || (!setup_.empty() && setup_[0].size() != size_t(categories.size())))
        setup_.assign(items.size(), std::vector<Pair>(categories.size()));
    return setup_.at(item).at(category);
}

bool WageAllocation::refuse(int category, int item, const QString& ending, int icon)
{
    selectedCategory = category;
    selectedItem = item;
    // Both names go in through a single arg() call, so a category name that itself contains %2 is
    // left as it is.
    refusal_ = QStringLiteral("职员类别是[%1]、工资项目是[%2]").arg(categories[category], items[item]) + ending;
    refusalIcon_ = icon;
    return false;
}

void WageAllocation::showRefusal() const { message(refusal_, refusalIcon_); }

bool WageAllocation::checkSide(const Side& side, bool expense, int category, int item)
{
    // The class and item are taken from the set-up itself, whereas side comes from the copy made
    // in setupIsRight(). Pairs with both accounts empty pass through this check too.
    Side& stored = expense ? pair(category, item).expense : pair(category, item).payable;
    const int result = PayrollLedgerLink::CheckAccountCode(side.account, stored.klass, stored.item);
    if (result == 0 || result == -10)
        return true;
    return refuse(category, item, checkEnding(expense, result), dialogs::vbCritical);
}

bool WageAllocation::CheckError()
{
    if (setupIsRight())
        return true;
    // No transaction is open on this path, so the message can be shown at once; Save_KjKm() has to
    // wait until storeSetup() has returned.
    showRefusal();
    return false;
}

bool WageAllocation::setupIsRight()
{
    // Pairs are checked category by category and the first fault ends the search, so the selected
    // pair is the first faulty one in that order. Both accounts empty is allowed; one without the
    // other is not, since the voucher needs a debit and a credit for each amount.
    for (int c = 0; c < categories.size(); ++c) {
        for (int i = 0; i < items.size(); ++i) {
            const Pair p = pair(c, i);
            if (!p.expense.account.isEmpty() && p.payable.account.isEmpty())
                return refuse(c, i, QStringLiteral("的应付工资科目代码不能为空！"), dialogs::vbExclamation);
            if (p.expense.account.isEmpty() && !p.payable.account.isEmpty())
                return refuse(c, i, QStringLiteral("的费用科目代码不能为空！"), dialogs::vbExclamation);
            if (!checkSide(p.expense, true, c, i) || !checkSide(p.payable, false, c, i))
                return false;
        }
    }
    return true;
}

bool WageAllocation::Save_KjKm(const QByteArray& loaded)
{
    if (!storeSetup(loaded)) {
        showRefusal();
        return false;
    }
    // The digest now describes the rows just written. Without this step the next save from the
    // same set-up would see its own rows as another operator's change.
    loadedSetup = loadedrecord::Fingerprint(kStoredSetupRows);
    return true;
}

// The stored set-up is compared with the one loaded, and the accounts are checked against the
// chart, inside the transaction that stores them.
bool WageAllocation::storeSetup(const QByteArray& loaded)
{
    const QString refusal = mdlDAO::runCheckedWrite(
        [&] {
            // The comparison comes first, so a set-up changed by someone else is reported as such,
            // and the selected pair does not move. An empty string from this function means there
            // is no objection to writing.
            if (!loadedrecord::Unchanged(kStoredSetupRows, loaded)) {
                refusal_ = loadedrecord::kChangedRecordMessage;
                refusalIcon_ = dialogs::vbExclamation;
                return refusal_;
            }
            return setupIsRight() ? QString() : refusal_;
        },
        [&] { writeSetup(); });
    return refusal.isEmpty();
}

void WageAllocation::writeSetup()
{
    // Only the '科目' rows are replaced. The '凭证' rows in the same table are the record of vouchers
    // already made, and allocationsOfTheMonth() counts them.
    mdlDAO::ExecuteSql(QStringLiteral("delete from GZ_FYFP where sType='科目'"));
    for (int c = 0; c < categories.size(); ++c) {
        for (int i = 0; i < items.size(); ++i) {
            // One row is written for each pair, even with empty accounts: 3 categories and 4 items
            // give 12 rows.
            const Pair& p = pair(c, i);
            const QStringList values = {categories[c],   items[i],         p.expense.account, p.expense.klass,
                                        p.expense.item,  p.payable.account, p.payable.klass,  p.payable.item};
            QStringList literals;
            for (const QString& v : values)
                literals << quoted(v);
            mdlDAO::ExecuteSql(QStringLiteral("insert into GZ_FYFP (sType,lb,xm,kjkm1,hsxml1,hsxmdm1,kjkm2,hsxml2,hsxmdm2) "
                                              "values ('科目',%1)").arg(literals.join(u',')));
        }
    }
}

bool WageAllocation::CheckYue(const QDate& date) const
{
    // The comparison is numeric, so a stored month of "03" matches March. Validity is tested first
    // because an invalid date has year and month 0, which would equal a period that was never
    // loaded.
    if (date.isValid() && date.year() == periodYear.toInt() && date.month() == periodMonth.toInt())
        return true;
    message(QStringLiteral("请选择当前会计期间！"), dialogs::vbExclamation);
    return false;
}

bool WageAllocation::IsRight(const Options& options) const
{
    // Only the first fault is reported, in the order of the chain.
    QString fault;
    if (categories.isEmpty())
        fault = QStringLiteral("职员类别不能为空！");
    else if (items.isEmpty())
        fault = QStringLiteral("工资项目不能为空！");
    else if (!options.date.isValid())
        fault = QStringLiteral("日期错误，请重新输入！");
    else if (options.summary.isEmpty())
        fault = QStringLiteral("摘要不能为空！");
    if (fault.isEmpty())
        return true;
    message(fault, dialogs::vbCritical);
    return false;
}

namespace wageallocation {

int allocationsOfTheMonth(const QDate& date)
{
    // Counts the '凭证' rows that WriteAllocationVoucher() adds. Finish() uses the count for its
    // question, and the writing transaction compares it again.
    return vb::CLng(vb::Nz(mdlDAO::GetScalar(QStringLiteral("select Count(*) from GZ_FYFP where sType='凭证' and year(sTime)=%1 "
                                                           "and month(sTime)=%2")
                                                 .arg(QString::number(date.year()), QString::number(date.month()))),
                           0));
}

} // namespace wageallocation

bool WageAllocation::Finish(const Options& options)
{
    // The count is read before the question and handed on to the writing step, so an allocation
    // made while the dialog is open or the lines are being built is noticed there.
    const int allocations = wageallocation::allocationsOfTheMonth(options.date);
    if (allocations > 0
        && message(QStringLiteral("本期已经进行了工资费用分配，是否继续？"), dialogs::vbYesNo | dialogs::vbExclamation) != dialogs::vbYes)
        return false;
    const auto lines = GzPz(options);
    return lines && WriteAllocationVoucher(options, *lines, allocations) > 0;
}

std::optional<std::vector<VoucherLine>> WageAllocation::GzPz(const Options& options)
{
    std::vector<Entry> entries;
    for (int c = 0; c < categories.size(); ++c) {
        for (int i = 0; i < items.size(); ++i) {
            // This is a copy, so whatever the posting check does to the sides below does not reach
            // the set-up.
            Pair p = pair(c, i);
            if (p.expense.account.isEmpty() || p.payable.account.isEmpty())
                continue;
            // Summed to a ten-thousandth as the currency column holds it, rounded to the cent once.
            vb::Scaled sum = vb::Scaled::fromUnits(0, 4);
            for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT Val(%1) AS v FROM zhiyuan WHERE 职员类别 = %2")
                                                     .arg(mdlDAO::QuoteIdentifier(items[i]), quoted(categories[c])));
                 !rs->eof(); rs->moveNext())
                sum += vb::Scaled::fromDouble(rs->field(QStringLiteral("v")).toDouble(), 4);
            // Three amounts of 0.0040 add up to 0.0120 and give 0.01 here; rounding each one first
            // would give 0.00.
            const vb::Cents amount = vb::Cents::fromScaled(sum);
            // Only an exact zero is left out. A negative sum is posted as a negative amount on its
            // usual side.
            if (amount.isZero())
                continue;
            // Expense comes before payable, so the first entry is a debit. Both sides carry the
            // same amount, which keeps the voucher balanced however the entries are merged later.
            for (Side* side : {&p.expense, &p.payable}) {
                QString fullName, itemName;
                if (!KvJxc::CheckPostingAccount(side->account, side->klass, side->item, fullName, itemName, QString()))
                    return std::nullopt;
                entries.push_back({side->account, side->klass, fullName, amount, side == &p.expense});
            }
        }
    }
    // Reached when no pair has both accounts or all sums are zero. Leaving here also guarantees
    // that lines has a front element further down.
    if (entries.empty()) {
        message(QStringLiteral("设置工资费用分配科目的工资项目数据为零，没有生成凭证。"), dialogs::vbExclamation);
        return std::nullopt;
    }

    std::vector<VoucherLine> lines;
    const QString currency = PayrollLedgerLink::GetCurrencyName();
    for (const Entry& e : entries) {
        // Entries merge by posting code and side. If two categories with sums of 1000.00 and
        // 200.00 share both accounts, the result is one debit and one credit of 1200.00. Name and
        // class stay those of the first entry.
        auto same = std::find_if(lines.begin(), lines.end(), [&](const VoucherLine& l) {
            return l.code == e.postingCode && !l.debit.isZero() == e.debit;
        });
        if (same != lines.end()) {
            (e.debit ? same->debit : same->credit) += e.amount;
            continue;
        }
        VoucherLine line;
        line.code = e.postingCode;
        line.name = e.fullName;
        line.klass = e.klass;
        (e.debit ? line.debit : line.credit) = e.amount;
        line.currencyName = currency;
        // isCredit is set from the cash-or-bank test, not from the side that holds the amount.
        line.isCredit = KvJxc::IsCashOrBankAccount(e.postingCode);
        line.isQuantity = KvJxc::IsQuantityAccount(e.postingCode);
        lines.push_back(line);
    }
    // A voucher holds at most 211 lines; writing fewer would post part of the payroll.
    if (lines.size() > size_t(Kv_Jxc::kMaxVoucherLines)) {
        message(QStringLiteral("分配生成的凭证超过%1行，不能生成凭证！").arg(Kv_Jxc::kMaxVoucherLines),
                dialogs::vbExclamation);
        return std::nullopt;
    }
    // Set before the word rules, which return early for transfer and general vouchers and so leave
    // the summary on the first line alone.
    lines.front().summary = options.summary;
    QString wordType;
    if (!applyWordRules(options, lines, wordType))
        return std::nullopt;
    return lines;
}

bool WageAllocation::applyWordRules(const Options& options, std::vector<VoucherLine>& lines, QString& wordType)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("select lb,pzlbsx from m4box where lb = ") + quoted(options.word));
    if (rs->eof())
        return false;
    wordType = field(rs, "pzlbsx");
    // These two types put no condition on the accounts. Receipts and payments go on to the line
    // check, and any other type ends the allocation.
    if (wordType == QStringLiteral("转帐凭证") || wordType == QStringLiteral("记帐凭证"))
        return true;
    const bool receipt = wordType == QStringLiteral("收款凭证");
    if (!receipt && wordType != QStringLiteral("付款凭证"))
        return false;
    // Receipts take one cash or bank debit, payments one cash or bank credit; the summary goes to the
    // first line of the other side.
    int cashLines = 0;
    bool summaryTaken = false;
    for (VoucherLine& line : lines) {
        const bool cashSide = receipt ? !line.debit.isZero() : !line.credit.isZero();
        if (!cashSide) {
            if (!summaryTaken)
                line.summary = options.summary;
            summaryTaken = true;
            continue;
        }
        if (!KvJxc::IsCashOrBankAccount(line.code)) {
            message(receipt ? QStringLiteral("费用科目的科目性质必须为“现金”或“银行存款”，才能生成收款凭证！")
                            : QStringLiteral("应付工资科目的科目性质必须为“现金”或“银行存款”，才能生成付款凭证！"),
                    dialogs::vbExclamation);
            return false;
        }
        // Lines are counted after merging, so many pairs sharing one bank account count once. A
        // payment whose payable accounts are two different bank accounts stops at the second
        // credit line.
        if (++cashLines == 2) {
            message(receipt ? QStringLiteral("费用科目不唯一，不能生成收款凭证！") : QStringLiteral("应付工资科目不唯一，不能生成付款凭证！"),
                    dialogs::vbCritical);
            return false;
        }
    }
    return true;
}

int WageAllocation::WriteAllocationVoucher(const Options& options, const std::vector<VoucherLine>& lines, int allocationsSeen)
{
    Kv_Jxc::VoucherHeader header;
    header.word = options.word;
    header.preparer = mdlGlobal::gstrUserName;
    header.year = options.date.year();
    header.month = options.date.month();
    header.day = options.date.day();
    header.userItem1 = options.userItem1;
    header.userItem2 = options.userItem2;
    const QString date = QStringLiteral("%1-%2-%3").arg(header.year).arg(header.month).arg(header.day);
    // The voucher and its record in one transaction that asks again what the question was about:
    // another operator's allocation of the month since is not doubled unasked.
    bool allocatedMeanwhile = false;
    int result = 0;
    mdlDAO::runRetryingTransaction([&] {
        // Asked inside the transaction and set anew on each run. Comparing with the number seen,
        // not with zero, still lets through a repeated allocation that the operator has agreed to.
        allocatedMeanwhile = wageallocation::allocationsOfTheMonth(options.date) != allocationsSeen;
        if (allocatedMeanwhile)
            return false;
        // WriteVoucher() gets its own copy, so the caller's lines stay unchanged for the message
        // below and for a repeated run.
        std::vector<VoucherLine> written = lines;
        result = Kv_Jxc::WriteVoucher(header, written);
        // A negative result is the voucher number with its sign turned: -17 means voucher 17. Zero
        // or more means nothing was written, so no '凭证' row may be added.
        if (result >= 0)
            return false;
        mdlDAO::ExecuteSql(QStringLiteral("insert into GZ_FYFP (sType,XpzZ,XpzH,sTime) values ('凭证',%1,%2,%3)")
                               .arg(quoted(options.word), quoted(QString::number(-result)), quoted(date)));
        return true;
    });
    if (allocatedMeanwhile) {
        message(QStringLiteral("本期的工资费用分配已被其他用户生成，请重新分配！"), dialogs::vbExclamation);
        return 0;
    }
    if (result == Kv_Jxc::kMonthClosed) {
        message(QStringLiteral("本月已结帐，不能生成凭证！"), dialogs::vbExclamation);
        return 0;
    }
    // A result below the line count is the index of the refused line: with 5 lines, 2 names the
    // third line's account, while 7 falls through to the general message as an error code.
    if (result >= 0 && result < int(lines.size())) {
        message(QStringLiteral("生成凭证的科目‘%1’已被其他用户修改，请重新输入！").arg(lines[size_t(result)].code), dialogs::vbCritical);
        return 0;
    }
    if (result >= 0) {
        message(QStringLiteral("生成凭证失败（错误代码%1），没有生成凭证。").arg(result), dialogs::vbCritical);
        return 0;
    }
    const int number = -result;
    const QString type = mdlDAO::LookupByText(QStringLiteral("m4box"), QStringLiteral("pzlbsx"), QStringLiteral("lb"), options.word);
    // The transfer wording is the default, so only the other three types need a branch.
    QString kind = QStringLiteral("转账");
    if (type == QStringLiteral("记帐凭证"))
        kind = QStringLiteral("记账");
    else if (type == QStringLiteral("收款凭证"))
        kind = QStringLiteral("收款");
    else if (type == QStringLiteral("付款凭证"))
        kind = QStringLiteral("付款");
    message(QStringLiteral("已生成了一张%1凭证，凭证字号为：%2字第%3号。").arg(kind, options.word, QString::number(number)), dialogs::vbInformation);
    return number;
}
