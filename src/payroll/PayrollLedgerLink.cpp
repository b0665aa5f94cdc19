// Stand-ins for the voucher writer and the account checks of the inventory store.
#include "payroll/PayrollLedgerLink.h"

#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/Kv_Jxc.h"
#include "ledger/setup/AuxCategories.h"
#include "ledger/setup/mAccount.h"
#include "platform/dialogs/Dialogs.h"
#include "vouchers/VoucherTables.h"

namespace PayrollLedgerLink {

namespace {

QString q(const QString& text) { return mdlDAO::QuoteSql(text); }

// The account before the first hyphen: "1122-07" gives "1122", and a code without a hyphen comes
// back whole.
QString accountPart(const QString& postingCode) { return postingCode.section(u'-', 0, 0); }

// Reads one column of the account's chart row. A missing account and a Null value both give an
// empty text, so callers cannot tell them apart and use inChart for existence.
QString chartValue(const QString& code, const QString& column)
{
    const QVariant v = mdlDAO::GetScalar(QStringLiteral("SELECT TOP 1 %1 FROM qpyeyjlj WHERE Facctid = %2 ORDER BY Facctid")
                                             .arg(mdlDAO::QuoteIdentifier(column), q(code)));
    return v.isValid() ? v.toString() : QString();
}

bool inChart(const QString& code) { return mdlDAO::ValueExists(QStringLiteral("qpyeyjlj"), QStringLiteral("Facctid"), code); }

bool isAssetAccount(const QString& code)
{
    const QString nature = GetAccountNature(code);
    return nature == QStringLiteral("固定资产") || nature == QStringLiteral("累计折旧");
}

void warn(const QString& text)
{
    mdlGlobal::ShowMsgBox(text, dialogs::vbExclamation, dialogs::defaultTitle());
}

} // namespace

QString GetAccountNature(const QString& code) { return chartValue(code, QStringLiteral("kmxz")); }

QString AuxClassOf(const QString& code)
{
    const QString klass = chartValue(code, QStringLiteral("fzhsxm")).trimmed();
    // The chart marks an account without auxiliary class with this text; turning it into an empty
    // one lets callers test with isEmpty alone.
    return klass == QStringLiteral("(无)") ? QString() : klass;
}

QString AuxItemName(const QString& klass, const QString& itemCode, bool* found)
{
    QString name;
    bool accepted = false;
    mAccount::GetAuxItemName(klass, itemCode, name, accepted);
    // An empty item code is never reported as found, even when the lookup accepts it.
    if (found)
        *found = accepted && !itemCode.isEmpty();
    return accepted ? name : QString();
}

int CheckAccountCode(const QString& code, QString& klass, QString& itemCode)
{
    return Kv_Jxc::CheckAccountCode(code, klass, itemCode);
}

// Checks go from the account to its auxiliary item and stop at the first refusal, each with its
// own warning. The code is extended only after the last check, so a refusal leaves it as it came
// in.
bool CheckPostingAccount(QString& code, QString& klass, QString& itemCode, QString& fullName, QString& itemName,
                         const QString& label)
{
    const QString shown = label + QStringLiteral("【") + code + QStringLiteral("】");
    if (code.isEmpty()) {
        warn(QStringLiteral("请指定") + label + QStringLiteral("会计科目！"));
        return false;
    }
    if (!inChart(code)) {
        warn(shown + QStringLiteral("科目代码错误，请重新输入！"));
        return false;
    }
    if (mAccount::HasSubAccounts(code)) {
        warn(shown + QStringLiteral("为非明细科目,请重新输入！"));
        return false;
    }
    if (isAssetAccount(code)) {
        warn(shown + QStringLiteral("为固定资产科目或累计折旧科目，请重新输入！"));
        return false;
    }
    // Set before the auxiliary checks, so a refusal further down returns false with fullName
    // already replaced.
    fullName = GetAccountFullName(code);
    if (AuxClassOf(code).isEmpty()) {
        // Without an auxiliary class, a class or item left from an earlier choice must not travel
        // on with the account.
        klass.clear();
        itemCode.clear();
        itemName.clear();
        return true;
    }
    if (!mdlDAO::ValueExists(QStringLiteral("leibie"), QStringLiteral("lb"), klass)) {
        warn(label + QStringLiteral("核算项目类已被删除！"));
        return false;
    }
    bool found = false;
    itemName = AuxItemName(klass, itemCode, &found);
    if (!found) {
        warn(label + QStringLiteral("核算项目代码错误，请重新输入！"));
        return false;
    }
    // Account 5001 with item 03 becomes "5001-03", and the full name grows the same way.
    // accountPart and insertLine split these forms at the hyphen again.
    code += u'-' + itemCode;
    fullName += u'-' + itemName;
    return true;
}

QString GetAccountFullName(const QString& code) { return mAccount::GetAccountFullName(code); }

bool IsCashOrBankAccount(const QString& postingCode)
{
    // The nature belongs to the account, so an item suffix is cut off before the lookup.
    const QString nature = GetAccountNature(accountPart(postingCode));
    return nature == QStringLiteral("现金科目") || nature == QStringLiteral("银行存款");
}

bool IsQuantityAccount(const QString& postingCode)
{
    return chartValue(accountPart(postingCode), QStringLiteral("zb")) == QStringLiteral("数量三栏帐");
}

QString GetCurrencyName()
{
    const QVariant name = mdlDAO::GetScalar(QStringLiteral("SELECT biming FROM qpls"));
    return name.isValid() ? name.toString() : QString();
}

namespace {

bool monthClosed(int month)
{
    // The month becomes part of a column name, sfjz3 for March, so only 1 to 12 may reach the
    // query. Any other month counts as not closed.
    if (month < 1 || month > 12)
        return false;
    const QVariant closed = mdlDAO::GetScalar(QStringLiteral("SELECT sfjz%1 FROM qpls").arg(month));
    return closed.isValid() && closed.toInt() != 0;
}

int nextNumber(const QString& word, int month)
{
    // Numbers run separately for each word within a month. Val makes the maximum numeric, since as
    // text "9" would rank above "10".
    const QVariant last = mdlDAO::GetScalar(
        QStringLiteral("SELECT Max(Val(fnum)) FROM xpzk WHERE fgroup = %1 AND Val(ue) = %2").arg(q(word), QString::number(month)));
    // With no voucher yet the maximum is Null and the first number is 1; after 17 comes 18.
    return (last.isValid() && !last.isNull() ? last.toInt() : 0) + 1;
}

int nextSerial(int month)
{
    // Unlike nextNumber this ignores the word, so the serial runs through all vouchers of the
    // month.
    const QVariant last = mdlDAO::GetScalar(QStringLiteral("SELECT Max(Val(fserialno)) FROM xpzk WHERE Val(ue) = %1").arg(month));
    return (last.isValid() && !last.isNull() ? last.toInt() : 0) + 1;
}

// Turns a value into SQL text: a missing value becomes the keyword Null, a boolean True or False,
// and everything else, numbers included, a quoted text. A QVariant() therefore differs from a
// QString without text, which is quoted.
QString literal(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("Null");
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return q(value.toString());
}

// A line may be written when its account still exists under the name it was prepared with and
// takes postings.
bool lineAccountValid(const VoucherLine& line)
{
    const QString account = accountPart(line.postingCode);
    if (!inChart(line.postingCode) || mAccount::HasSubAccounts(line.postingCode))
        return false;
    const QString accountName = GetAccountFullName(account);
    // Accepts the account's name alone or followed by a hyphen and more. The hyphen keeps an
    // account renamed to a mere beginning of the old name from matching.
    return line.fullName == accountName || line.fullName.startsWith(accountName + u'-');
}

void insertLine(const VoucherHeader& h, int number, int serial, int lineNo, const VoucherLine& line, const QString& summary)
{
    const QString date = QStringLiteral("%1-%2-%3").arg(h.year).arg(h.month).arg(h.day);
    // The hyphen alone tells whether the line carries an item. The item code is everything after
    // the first hyphen, the item name what follows the last one in the full name.
    const bool hasItem = line.postingCode.contains(u'-');
    // A non-zero debit decides the side: the line then gets no credit amount, and otherwise the
    // credit is written, even when it is zero.
    const bool debit = !line.debit.isZero();
    const QVariant currency = mdlDAO::GetScalar(QStringLiteral("SELECT bbdm FROM bibie WHERE biming = ") + q(line.currencyName));
    // For 5 March 2024 the dates read "2024-3-5" without padding, while fperiod is padded to
    // "202403".
    QVariantMap values = {
        {QStringLiteral("fdate"), date},
        {QStringLiteral("fdate1"), date},
        {QStringLiteral("fperiod"), QStringLiteral("%1%2").arg(h.year, 4, 10, QChar(u'0')).arg(h.month, 2, 10, QChar(u'0'))},
        {QStringLiteral("ue"), QString::number(h.month)},
        {QStringLiteral("fgroup"), h.word},
        {QStringLiteral("fnum"), QString::number(number)},
        {QStringLiteral("fserialno"), QString::number(serial)},
        {QStringLiteral("fcash"), QString::number(lineNo)},
        {QStringLiteral("fpreparer"), h.preparer},
        {QStringLiteral("fmodule"), QString()},
        {QStringLiteral("fexp"), line.summary.isEmpty() ? summary : line.summary},
        {QStringLiteral("bj"), !line.summary.isEmpty()},
        {QStringLiteral("kmname"), line.fullName},
        {QStringLiteral("facctid1"), line.postingCode},
        {QStringLiteral("facctid"), accountPart(line.postingCode)},
        {QStringLiteral("fclsname1"), hasItem ? line.klass : QStringLiteral("(无)")},
        {QStringLiteral("fobjid1"), hasItem ? QVariant(line.postingCode.section(u'-', 1)) : QVariant()},
        {QStringLiteral("fobjname1"), hasItem ? QVariant(line.fullName.section(u'-', -1)) : QVariant()},
        {QStringLiteral("fdebit"), debit ? line.debit.toText() : QString()},
        {QStringLiteral("fcredit"), debit ? QString() : line.credit.toText()},
        {QStringLiteral("fcyid"), currency},
        {QStringLiteral("iscredit"), line.cashOrBank},
        {QStringLiteral("isquantity"), line.quantity},
        {QStringLiteral("pUserItem"), h.userItem1},
        {QStringLiteral("sUserItem"), h.userItem2},
    };
    if (!line.quantityText.isEmpty()) {
        // The quantity goes to the same side as the amount.
        values.insert(debit ? QStringLiteral("sdebit") : QStringLiteral("scredit"), line.quantityText);
        values.insert(QStringLiteral("fprice"), line.priceText);
    }
    QStringList columns, literals;
    // Columns and literals are filled in the same pass, which keeps each value at the position of
    // its column.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        columns << mdlDAO::QuoteIdentifier(it.key());
        literals << literal(it.value());
    }
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO xpzk (%1) VALUES (%2)").arg(columns.join(u','), literals.join(u',')));
}

} // namespace

// The result has three separate ranges: a negative voucher number, a line index from 0, and
// kMonthClosed. That value lies above kMaxVoucherLines, so it cannot be taken for an index while
// callers keep to that limit. Returns before Commit leave the lines already inserted uncommitted.
int WriteVoucher(const VoucherHeader& header, const std::vector<VoucherLine>& lines)
{
    mdlDAO::Transaction transaction;
    if (monthClosed(header.month))
        return kMonthClosed;
    // Both numbers are read once, inside the transaction and before the first insert, because
    // every line of the voucher shares them and the inserts would raise the maxima.
    const int number = nextNumber(header.word, header.month);
    const int serial = nextSerial(header.month);
    QString summary;
    for (size_t i = 0; i < lines.size(); ++i) {
        const VoucherLine& line = lines[i];
        // The first line without account and amounts ends the voucher; lines after it are not
        // looked at.
        if (line.postingCode.isEmpty() && line.debit.isZero() && line.credit.isZero())
            break;
        if (!lineAccountValid(line))
            return int(i);
        // A line without its own summary takes the last one given above it: "Wages", empty,
        // "Bonus" is stored as Wages, Wages, Bonus.
        if (!line.summary.isEmpty())
            summary = line.summary;
        insertLine(header, number, serial, int(i) + 1, line, summary);
    }
    // Works on the stored lines, so it has to follow the inserts, and it precedes Commit so that
    // an exception from it prevents the commit.
    VoucherTables::CheckStoredVouchers(VoucherTables::kCurrentYear,
                                       VoucherTables::VoucherFilter(header.month, header.word, QString::number(number)));
    // Records the number just used in the word's column for the month, pzh3 for March; the range
    // check keeps other months from naming a column.
    if (header.month >= 1 && header.month <= 12)
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE m4box SET pzh%1 = %2 WHERE lb = %3").arg(header.month).arg(number).arg(q(header.word)));
    transaction.Commit();
    // Numbering starts at 1, so the negated number cannot collide with line index 0.
    return -number;
}

} // namespace PayrollLedgerLink
