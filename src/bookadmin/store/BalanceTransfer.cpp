/*
 * Moves a percentage of account balances from source to target accounts by writing one voucher.
 * GzPz checks the user's right, then ComposeVoucher turns each row into a source and a target line
 * from the balances in qpyeyjlj, Compose merges lines on the same account and side, and
 * WriteAndReport writes the voucher and tells the user the outcome. The month comes from qpls,
 * both for choosing the balance column and for dating the voucher. An empty line list or a result
 * of 0 means that no voucher was written.
 */
#include "bookadmin/store/BalanceTransfer.h"

#include "core/CMouse.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/store/KvJxc.h"
#include "payroll/store/PayrollLedgerLink.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"
#include "vouchers/store/VoucherTables.h"

#include <QDate>
#include <cmath>

namespace BalanceTransfer {

namespace {

namespace Link = Kv_Jxc;

QString q(const QString& text) { return mdlDAO::QuoteSql(text); }

void say(const QString& text, int icon) { mdlGlobal::ShowMsgBox(text, icon, dialogs::defaultTitle()); }

struct Balance {
    vb::Cents amount;
    double quantity = 0;
    bool creditNature = false;
};

// An account split by items keeps each item's balance in its own row, keyed as code, dash, item:
// 1131 with item 05 is read from 1131-05. The period becomes part of the column names, so it must
// be one the table has.
Balance balanceOf(const Side& side, int period)
{
    const QString row = side.hasItem() ? side.code + u'-' + side.itemCode : side.code;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [z%1], [s%1], jd FROM qpyeyjlj WHERE Facctid = %2")
                                        .arg(QString::number(period), q(row)),
                                    jet::dbOpenSnapshot);
    Balance b;
    // A missing row counts as a zero balance, which later makes linesOfRow skip the transfer.
    if (rs->eof())
        return b;
    b.amount = VoucherTables::ReadCents(rs->field(0));
    b.quantity = vb::Val(vb::CStr(vb::Nz(rs->field(1), QString())));
    b.creditNature = vb::CStr(vb::Nz(rs->field(2), QString())).trimmed() == QStringLiteral("贷");
    return b;
}

// The account test of the inventory store; a refusal has shown its message.
bool postingLine(const Side& side, const QString& label, Link::VoucherLine& line)
{
    // Working copies go to the check and the line is then filled from them, so the caller's row
    // stays as entered.
    QString code = side.code;
    QString category = side.category;
    QString item = side.itemCode;
    QString fullName, itemName;
    if (!KvJxc::CheckPostingAccount(code, category, item, fullName, itemName, label))
        return false;
    line.code = code;
    line.name = fullName;
    line.klass = category;
    line.currencyName = PayrollLedgerLink::GetCurrencyName();
    line.isCredit = KvJxc::IsCashOrBankAccount(code);
    line.isQuantity = KvJxc::IsQuantityAccount(code);
    return true;
}

// Fixed notation with nine decimals, so a very small or large quantity never reaches the formatter
// with an exponent.
QString plainNumber(double value) { return QString::number(value, 'f', 9); }

// The source and target lines of one row; false when an account test refused.
bool linesOfRow(const Row& row, int period, std::vector<Link::VoucherLine>& out)
{
    Link::VoucherLine source;
    if (!postingLine(row.source, QStringLiteral("转出"), source))
        return false;
    double percent = 0;
    // Text that is not a number sets percent to 0, which ends in a zero share and no lines.
    IsValidPercent(row.percent, &percent);
    const Balance balance = balanceOf(row.source, period);
    // The source is posted against the nature of its balance and the target with it: 30% of a
    // credit balance of 1000.00 debits the source 300.00 and credits the target 300.00.
    const vb::Cents amount = ShareOf(balance.amount, percent);
    // A zero share is no failure: the row adds nothing, its target is not tested and the other
    // rows go on.
    if (amount.isZero())
        return true;
    // Formatted and read back, so a share that rounds to nothing at the quantity's precision
    // counts as zero and is left off the line.
    const double quantity = vb::Val(mdlGlobal::FormatQtyPrice(plainNumber(balance.quantity * percent / 100), QStringLiteral("SL")));
    (balance.creditNature ? source.debit : source.credit) = amount;
    // The writer formats the quantity and derives the unit price from the amount.
    if (source.isQuantity && quantity != 0)
        source.quantity = mdlGlobal::FormatQtyPrice(plainNumber(quantity), QStringLiteral("SL"));
    Link::VoucherLine target;
    if (!postingLine(row.target, QStringLiteral("转入"), target))
        return false;
    (balance.creditNature ? target.credit : target.debit) = amount;
    // Both lines are added only after both accounts passed, so the list never holds one half of an
    // entry.
    out.push_back(source);
    out.push_back(target);
    return true;
}

int currentMonth() { return vb::CLng(mdlDAO::GetScalar(QStringLiteral("SELECT ue FROM qpls"))); }

QString wordType(const QString& word)
{
    return vb::CStr(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT TOP 1 pzlbsx FROM m4box WHERE lb = ") + q(word)), QString()))
        .trimmed();
}

// The writer packs its outcome into one number: negative is the voucher number with its sign
// turned, 0 up to the line count less one is the position of the refused line, and the rest are
// error codes. The month-closed code is tested before the line positions.
void reportWriterResult(int result, const QString& word, const QString& type,
                        const std::vector<Link::VoucherLine>& lines)
{
    if (result < 0) {
        const QString kind = type == QStringLiteral("转帐凭证") ? QStringLiteral("转账") : QStringLiteral("记账");
        say(QStringLiteral("已生成了一张%1凭证，凭证字号为：%2字第%3号。").arg(kind, word, QString::number(-result)),
            dialogs::vbInformation);
    } else if (result == Link::kMonthClosed) {
        say(QStringLiteral("本月份已结帐，请更改月份！"), dialogs::vbCritical);
    } else if (result >= 0 && result < int(lines.size())) {
        say(QStringLiteral("生成凭证的科目‘%1’已被其他用户修改，请重新输入！").arg(lines[size_t(result)].code),
            dialogs::vbCritical);
    } else {
        say(QStringLiteral("生成凭证失败（错误代码%1），没有生成凭证。").arg(result), dialogs::vbCritical);
    }
}

} // namespace

// Returns the accounts that no other row names as its parent. The inner query leaves out Nulls
// because a single Null in a NOT IN list would make the outer query return nothing.
std::vector<Side> LeavesUnder(const QString& typedCode)
{
    std::vector<Side> out;
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT Facctid, sjkm, kmbj FROM qpyeyjlj WHERE Facctid LIKE %1 AND Facctid <> '' "
                       "AND Facctid NOT IN (SELECT sjkm FROM qpyeyjlj WHERE NOT IsNull(sjkm)) ORDER BY Facctid")
            .arg(q(mdlDAO::EscapeLike(typedCode) + u'*')),
        jet::dbOpenSnapshot);
    for (; !rs->eof(); rs->moveNext()) {
        const QString code = vb::CStr(rs->field(0));
        const QString category = vb::CStr(vb::Nz(rs->field(2), QString())).trimmed();
        // A row with a category is an item: it is split into its parent account and the text after
        // the first dash, so 1131-05 under 1131 gives code 1131 and item 05.
        if (category.isEmpty())
            out.push_back({code, kNoCategory, QString()});
        else
            out.push_back({vb::CStr(vb::Nz(rs->field(1), QString())), category, code.section(u'-', 1)});
    }
    return out;
}

// Balances come from the month before: month 5 reads column 4, and month 1, which has no earlier
// month in the year, reads column 13.
int BalancePeriod(int month) { return month == 1 ? 13 : month - 1; }

// Zero is refused and 100 accepted. The parsed number is handed back even when it is out of range,
// so 150 returns false with value 150; only unreadable text gives 0.
bool IsValidPercent(const QString& text, double* value)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (value)
        *value = ok ? v : 0;
    return ok && v > 0 && v <= 100;
}

// Works in whole cents: 50% of 12345 cents is 6172.5 and becomes 6172, while 50% of 12355 is
// 6177.5 and becomes 6178.
vb::Cents ShareOf(vb::Cents balance, double percent)
{
    // nearbyint rounds half to even under the default rounding mode, as CLng does
    return vb::Cents::fromCents(qint64(std::nearbyint(double(balance.cents()) * percent / 100.0)));
}

std::vector<Link::VoucherLine> Compose(const std::vector<Link::VoucherLine>& generated, const QString& summary)
{
    std::vector<Link::VoucherLine> out;
    for (const Link::VoucherLine& line : generated) {
        // Lines merge only on the same side: debits of 200 and 300 on one account become a single
        // 500, but a credit on that account stays a line of its own. The merged line keeps the
        // place of the first.
        auto same = std::find_if(out.begin(), out.end(), [&line](const Link::VoucherLine& earlier) {
            return earlier.code == line.code
                && ((!earlier.debit.isZero() && !line.debit.isZero()) || (!earlier.credit.isZero() && !line.credit.isZero()));
        });
        if (same != out.end()) {
            same->debit += line.debit;
            same->credit += line.credit;
            continue;
        }
        out.push_back(line);
        if (!out.back().isQuantity) {
            out.back().quantity.clear();
            out.back().price.clear();
        }
    }
    // Only the first line carries the summary.
    if (!out.empty())
        out.front().summary = summary;
    return out;
}

std::vector<Link::VoucherLine> ComposeVoucher(const std::vector<Row>& rows, const QString& summary)
{
    CMouse mouse;
    mouse.SetPointer(vbHourglass);
    const int period = BalancePeriod(currentMonth());
    std::vector<Link::VoucherLine> generated;
    // One refused account drops the whole voucher, not just its row; the check has already shown
    // its message, so none is added here.
    for (const Row& row : rows)
        if (!linesOfRow(row, period, generated))
            return {};
    if (generated.empty()) {
        say(QStringLiteral("数据为零，没有生成凭证。"), dialogs::vbExclamation);
        return {};
    }
    return Compose(generated, summary);
}

int WriteAndReport(const std::vector<Link::VoucherLine>& lines, const QString& word)
{
    // Tested after merging, so many rows on few accounts can still fit.
    if (int(lines.size()) > Link::kMaxVoucherLines) {
        say(QStringLiteral("凭证分录超过211行，不能生成凭证！"), dialogs::vbCritical);
        return 0;
    }
    const QString type = wordType(word);
    // Words of any other type end here, before anything is written.
    if (type != QStringLiteral("转帐凭证") && type != QStringLiteral("记帐凭证"))
        return 0;
    Link::VoucherHeader header;
    header.word = word;
    header.preparer = mdlGlobal::gstrUserName;
    header.year = vb::CLng(mdlDAO::GetScalar(QStringLiteral("SELECT ij FROM qpls")));
    header.month = currentMonth();
    // The voucher is dated on the last day of the month: 29 for February 2024.
    header.day = QDate(header.year, header.month, 1).daysInMonth();
    int result = 0;
    {
        CMouse mouse;
        mouse.SetPointer(vbHourglass);
        // The writer works on a copy, so the line position it returns is looked up in the
        // unchanged list when reporting.
        std::vector<Link::VoucherLine> written = lines;
        result = Link::WriteVoucher(header, written);
    }
    reportWriterResult(result, word, type, lines);
    // A writer result of -15 is returned as 15, the voucher number; every failure becomes 0.
    return result < 0 ? -result : 0;
}

int GzPz(const std::vector<Row>& rows, const QString& word, const QString& summary)
{
    // Checked first, so a user without the right sees no account messages.
    if (!mdlGlobal::HasRight(QStringLiteral("x0"))) {
        say(QStringLiteral("对不起，您没有凭证【录入】的权限！"), dialogs::vbExclamation);
        return 0;
    }
    const std::vector<Link::VoucherLine> lines = ComposeVoucher(rows, summary);
    return lines.empty() ? 0 : WriteAndReport(lines, word);
}

} // namespace BalanceTransfer
