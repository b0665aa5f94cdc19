// The generation trusts the word's last number in m4box rather than the stored vouchers, as voucher
// entry does; the number and every line are written in one transaction, so a failure leaves neither.
#include "periodend/store/TransferVoucher.h"

#include "ledger/store/AuxCategories.h"
#include "ledger/store/CVoucherGroup.h"
#include "periodend/store/FinanceFunction.h"
#include "periodend/store/TransferDefinitions.h"
#include "vouchers/store/ACCT_Pub.h"
#include "vouchers/store/VoucherTables.h"
#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/cell/Cell.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vbValExact.h"

#include <QDate>

using namespace TransferDefinitions;

namespace {

// Turns one stored transfer definition into a voucher in xpzk for the month held in qpls.
// CheckDefinition completes the item flags and tests the lines against the chart; GenerateVoucher
// does not call it. GenerateVoucher loads the header, splits the lines into a giving and a
// receiving side, takes the giving figures from balances, movements or formulas, and inserts both
// sides. The lines, the three totals, number_ and serial_ are members shared by these steps, which
// therefore depend on the order load, read, take, insert. The receiving side is computed from the
// totals.
QString sqlText(const QString& value) { return mdlDAO::QuoteSql(value); }

// The decimals a typed percentage and a stored rate are read to, exactly.
constexpr int kTransferPercentDecimals = 6;
constexpr int kTransferRateDecimals = 8;

// A line's percentage as the factor it applies (p / 100), read exactly from its text.
vb::Scaled transferShare(const QString& percent)
{
    // A blank percentage means 100. "25" becomes 25000000 units at 6 decimals, and reading the
    // same units at 8 decimals gives 0.25, so the division by 100 loses nothing.
    const vb::Scaled p = vb::Trim(percent).isEmpty() ? vb::Scaled::fromUnits(100, 0) : vb::ValExact(percent, kTransferPercentDecimals);
    return vb::Scaled::fromUnits(p.rescaled(kTransferPercentDecimals).units(), kTransferPercentDecimals + 2);
}

int quantityDigits() { return mdlGlobal::gintQtyDigits; }

// The caller says whether the figure is zero, because the formatted text of a zero varies with the
// number of decimals.
QString blankWhenZero(const QString& formatted, bool zero) { return zero ? QString() : formatted; }

} // namespace

// The result is false in each case, so a check can show its message and fail in one return
// statement.
bool TransferVoucher::refuse(const QString& message) const
{
    dialogs::MsgBox(message, dialogs::vbCritical, dialogs::defaultTitle());
    return false;
}

bool TransferVoucher::checkFormula(const QString& formula)
{
    // Cell 0,0 serves as scratch space. Setting the formula there evaluates it, and a failure
    // shows up as kError in finance_.errorMark, not as a return value.
    sheet_.ClearCell(0, 0);
    sheet_.SetFormula(0, 0, formula);
    if (finance_.errorMark != cell::kError)
        return true;
    // The mark is reset so that the next formula is not rejected for this one's error.
    finance_.errorMark.clear();
    sheet_.ClearCell(0, 0);
    return false;
}

bool TransferVoucher::CheckDefinition(const QString& name)
{
    // This writes to the database before any check: the flags must be complete, because
    // LineAccount and the tests below tell an item code from a category by them.
    EditUpdateHslb(name);
    struct Line {
        QString kmid, hsxm, hsxml;
    };
    // A line goes to ins or outs by the text in its debit and credit fields, not by the side it
    // stands on. inDebit remembers the side of the last receiving line read.
    std::vector<Line> ins, outs;
    bool inDebit = true;
    QString word;
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT zzmx.kmid, zzmx.debit, zzmx.credit, zzmx.hsxm, zzmx.hsxml, zzmx.bwbgongshi, "
                       "zzmx.slgongshi, zztable.zzlb FROM zzmx INNER JOIN zztable ON zzmx.zzname = zztable.zzname "
                       "WHERE zzmx.zzname = %1 ORDER BY zzmx.kmid")
            .arg(sqlText(name)));
    for (; !rs->eof(); rs->moveNext()) {
        word = StoredText(rs->field(7));
        QString item = StoredText(rs->field(3));
        // An empty item becomes kNone so that it compares equal to what AccountCategory returns
        // for an account without a category.
        const Line line{StoredText(rs->field(0)), item.isEmpty() ? kNone : item, StoredText(rs->field(4))};
        // The side number is also the field index in the query: 1 is debit, 2 is credit.
        for (int side : {1, 2}) {
            const QString kind = StoredText(rs->field(side));
            if (kind == kIn) {
                ins.push_back(line);
                inDebit = side == 1;
            } else if (kind.startsWith(QStringLiteral("转出"))) {
                outs.push_back(line);
            } else if (kind == kFormula) {
                outs.push_back(line);
                // Both formulas are tried out now, the amount in field 5 and the quantity in field
                // 6, so a broken one stops the check before the accounts are looked at.
                if (!checkFormula(StoredText(rs->field(5))) || !checkFormula(StoredText(rs->field(6)))) {
                    rs->close();
                    return false;
                }
            }
        }
    }
    rs->close();

    const QString prefix = QStringLiteral("凭证【") + name;
    for (const Line& line : ins) {
        const QString account = LineAccount(line.kmid, line.hsxm, line.hsxml);
        if (!AccountExists(account))
            return refuse(prefix + QStringLiteral("】中转入方科目不存在！"));
        // A receiving line becomes a single voucher row on exactly this account, so it cannot be a
        // parent. A giving line may be one, since DetailAccounts spreads it over the accounts
        // below.
        if (HasSubAccounts(account))
            return refuse(prefix + QStringLiteral("】中转入方必须为明细科目！"));
    }
    for (const Line& line : outs) {
        if (!AccountExists(line.kmid))
            return refuse(prefix + QStringLiteral("】中转出方科目【") + line.kmid + QStringLiteral("】不存在！"));
        // With an item code the sub-account itself has to exist. Otherwise the stored item is the
        // account's category, and a difference means that the chart changed after the definition
        // was written.
        if (line.hsxm != kNone && line.hsxml != QStringLiteral("0")) {
            if (!AccountExists(line.kmid + u'-' + line.hsxm))
                return refuse(prefix + QStringLiteral("】中转出方科目【") + line.kmid + u'-' + line.hsxm
                              + QStringLiteral("】不存在！"));
        } else if (AccountCategory(line.kmid) != line.hsxm) {
            return refuse(prefix + QStringLiteral("】中转出方科目【") + line.kmid + QStringLiteral("】的核算项目发生变化！"));
        }
    }

    const QString type = StoredText(mdlDAO::GetScalar(QStringLiteral("SELECT pzlbsx FROM m4box WHERE lb = ") + sqlText(word)));
    // A receipt voucher (收款凭证) has its cash account on the debit side, a payment voucher (付款凭证) on
    // the credit side. With a receipt word and the receiving lines on debit, the receiving side is
    // the cash side; with them on credit, the giving side is. For other types both flags stay
    // false and no cash rule applies.
    const bool inIsCash = (type == QStringLiteral("收款凭证") && inDebit) || (type == QStringLiteral("付款凭证") && !inDebit);
    const bool outIsCash = (type == QStringLiteral("收款凭证") && !inDebit) || (type == QStringLiteral("付款凭证") && inDebit);
    if (inIsCash) {
        // The cash side must be one single line.
        if (ins.size() > 1)
            return refuse(prefix + QStringLiteral("】转入方业务量必须为一笔，才能生成该种凭证！"));
        if (!ins.empty() && !IsCashOrBank(ins.front().kmid))
            return refuse(prefix + QStringLiteral("】中转入方科目性质必须为“现金”或“银行存款”，才能生成该种凭证！"));
    } else if (outIsCash) {
        if (outs.size() > 1)
            return refuse(prefix + QStringLiteral("】转出方业务量必须为一笔，才能生成该种凭证！"));
        for (const Line& line : outs) {
            // Here a parent is refused on the giving side too, because it would be spread over
            // several rows while the cash side has to stay a single one.
            if (HasSubAccounts(LineAccount(line.kmid, line.hsxm, line.hsxml)))
                return refuse(prefix + QStringLiteral("】中转出方科目必须为明细科目，才能生成该种凭证！"));
            // The nature is read from the base code in kmid, not from the item sub-account.
            if (!IsCashOrBank(line.kmid))
                return refuse(prefix + QStringLiteral("】中转出方科目性质必须为“现金”或“银行存款”，才能生成该种凭证！"));
        }
    }
    return true;
}

bool TransferVoucher::LoadDefinition(const QString& name)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT Zzname, Zzlb, Zzzy, pUserItem, sUserItem FROM zztable "
                                                   "WHERE Zzname = ") + sqlText(name));
    // A definition that no longer exists ends the load without a message, unlike the changed
    // voucher word below.
    if (rs->eof())
        return false;
    // The values are given by position, so the order of the selected columns has to match the
    // order of the members in header_.
    header_ = {StoredText(rs->field(0)), StoredText(rs->field(1)), StoredText(rs->field(2)), StoredText(rs->field(3)), StoredText(rs->field(4))};
    rs->close();
    auto word = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM m4box WHERE lb = ") + sqlText(header_.word));
    if (word->eof() || StoredText(word->field(QStringLiteral("pzlbsx"))).isEmpty()) {
        dialogs::MsgBox(QStringLiteral("凭证类别【") + header_.word + QStringLiteral("】已被修改或删除！"),
                        dialogs::vbExclamation, dialogs::defaultTitle());
        return false;
    }
    auto settings = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM qpls"));
    year = int(vb::Val(settings->field(QStringLiteral("ij"))));
    month = int(vb::Val(settings->field(QStringLiteral("ue"))));
    // Both arrays are indexed by month from 1 to 12; element 0 is not filled. A Null closing flag
    // counts as open and a Null last number as 0, so the first voucher of such a month gets number
    // 1.
    for (int m = 1; m <= 12; ++m) {
        closed_[m] = vb::CBool(vb::Nz(settings->field(QStringLiteral("sfjz%1").arg(m)), false));
        lastNumber_[m] = qint64(vb::Val(vb::Trim(StoredText(vb::Nz(word->field(QStringLiteral("pzh%1").arg(m)), 0)))));
    }
    return true;
}

void TransferVoucher::readLines(const QString& name)
{
    inLines.clear();
    outLines.clear();
    // Debit is tried first and the search stops at the first side that has receiving lines, so
    // those of one side only are used. With none on either side, inSideDebit ends as false.
    for (const char* side : {"debit", "credit"}) {
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT kmid, hsxm, hsxml, persent FROM zzmx WHERE zzname = %1 AND %2 = %3")
                                            .arg(sqlText(name), QString::fromLatin1(side), sqlText(kIn)));
        for (; !rs->eof(); rs->moveNext())
            inLines.push_back({LineAccount(StoredText(rs->field(0)), StoredText(rs->field(1)), StoredText(rs->field(2))),
                               StoredText(vb::Nz(rs->field(3), QStringLiteral("100")))});
        rs->close();
        inSideDebit = QString::fromLatin1(side) == QStringLiteral("debit");
        if (!inLines.empty())
            break;
    }
    // Giving lines are read from the opposite side only, so that the two sides of the voucher
    // balance.
    const QString outSide = inSideDebit ? QStringLiteral("credit") : QStringLiteral("debit");
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT kmid, debit, credit, persent, hsxm, hsxml, bwbgongshi, slgongshi FROM zzmx "
                       "WHERE zzname = %1 AND %2 IN (%3, %4, %5)")
            .arg(sqlText(name), outSide, sqlText(kOutBalance), sqlText(kOutMovement), sqlText(kFormula)));
    for (; !rs->eof(); rs->moveNext()) {
        OutLine line;
        line.kmid = vb::Trim(StoredText(rs->field(0)));
        line.debit = vb::Trim(StoredText(rs->field(1)));
        line.credit = vb::Trim(StoredText(rs->field(2)));
        line.percent = StoredText(rs->field(3));
        line.hsxm = StoredText(rs->field(4));
        line.hsxml = StoredText(rs->field(5));
        line.amountFormula = StoredText(rs->field(6));
        line.quantityFormula = StoredText(rs->field(7));
        if (line.hsxm.isEmpty())
            line.hsxm = kNone;
        // The account is resolved once here, after the empty item was replaced, and the three Take
        // methods look below this code for the detail accounts.
        line.account = LineAccount(line.kmid, line.hsxm, line.hsxml);
        outLines.push_back(line);
    }
    rs->close();
}

bool TransferVoucher::GenerateVoucher(const QString& name)
{
    // number_ stays empty on each failing path, so a non-empty number means that a voucher was
    // committed.
    number_.clear();
    if (!LoadDefinition(name))
        return false;
    readLines(name);
    if (outLines.empty())
        return false;
    // The totals are members and addDetail only adds to them, so without this reset a second
    // generation would include the amounts of the first.
    totalAmount = {};
    totalQuantity = {};
    totalForeign = {};
    finance_.flag = true;
    for (OutLine& line : outLines)
        takeValues(line);
    // The total is what the receiving side would take, so at zero there is nothing to transfer.
    // This and the closed month are tested before a number is used up.
    if (totalAmount.isZero()) {
        dialogs::MsgBox(QStringLiteral("账目已经结平！"), dialogs::vbExclamation, dialogs::defaultTitle());
        dialogs::Beep();
        return false;
    }
    if (month >= 1 && month <= 12 && closed_[month]) {
        dialogs::MsgBox(QStringLiteral("本月己结账！"), dialogs::vbExclamation, dialogs::defaultTitle());
        return false;
    }
    try {
        mdlDAO::Transaction transaction;
        // The bound keeps the array index valid whatever month the settings hold. With a last
        // number of 11 the voucher gets 12.
        const QString number = QString::number(lastNumber_[qBound(1, month, 12)] + 1);
        // The first arg fills %1 with the month, forming a column name such as pzh3; the second
        // fills %2 and %3 together.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE m4box SET pzh%1 = %2 WHERE lb = %3").arg(month).arg(number, sqlText(header_.word)));
        // This must be set before InsertValue, because insertRow writes number_ into each row.
        number_ = number;
        // Each list holds the amount, quantity and foreign amount columns of one side, in that
        // order. Choosing the lists by inSideDebit lets InsertValue work without knowing which
        // side it fills.
        const QStringList debit{QStringLiteral("fdebit"), QStringLiteral("sdebit"), QStringLiteral("ffcyamtborrow")};
        const QStringList credit{QStringLiteral("fcredit"), QStringLiteral("scredit"), QStringLiteral("ffcyamtlend")};
        const QStringList& out = inSideDebit ? credit : debit;
        const QStringList& in = inSideDebit ? debit : credit;
        InsertValue(out[0], out[1], out[2], in[0], in[1], in[2]);
        // The stored rows are checked while the transaction is still open, so an exception here
        // skips the commit and takes the number back along with the rows.
        VoucherTables::CheckStoredVouchers(VoucherTables::kCurrentYear, VoucherTables::VoucherFilter(month, header_.word, number));
        transaction.Commit();
    } catch (const std::exception& error) {
        number_.clear();
        mdlGlobal::ShowError(error);
        return false;
    }
    dialogs::MsgBox(QStringLiteral("已经生成一张凭证字：") + header_.word + QStringLiteral(" 凭证号：") + number_
                        + QStringLiteral("的转账凭证！"),
                    dialogs::vbExclamation, dialogs::defaultTitle());
    return true;
}

void TransferVoucher::takeValues(OutLine& line)
{
    line.details.clear();
    // Giving lines stand opposite the receiving ones, so this is the side on which the line leaves
    // its account.
    const bool debitSide = !inSideDebit;
    const QString kind = debitSide ? line.debit : line.credit;
    const QString n = QString::number(month);
    if (kind == kOutMovement) {
        // A movement leaves from the side opposite to where it was booked. In month 3 a line
        // giving on credit reads the debit movement from fydebit3, sydebit3 and ywdebit3.
        const QString opposite = debitSide ? QStringLiteral("credit") : QStringLiteral("debit");
        TakeMovement(line, QStringLiteral("fy") + opposite + n, QStringLiteral("sy") + opposite + n,
                     QStringLiteral("yw") + opposite + n);
    } else if (kind == kOutBalance) {
        TakeBalance(line, debitSide);
    } else if (kind == kFormula) {
        TakeFormula(line);
    }
}

// The one place where a detail joins a line and the totals. The totals are sums of figures already
// rounded for the voucher, so the receiving side, computed from them, matches the rows of the
// giving side to the cent.
void TransferVoucher::addDetail(OutLine& line, const QString& account, const vb::Cents& amount, const vb::Scaled& quantity,
                                const vb::Cents& foreign)
{
    Detail d{account, amount, quantity.rescaled(quantityDigits()), foreign};
    totalAmount = totalAmount + d.amount;
    totalQuantity += d.quantity;
    totalForeign = totalForeign + d.foreign;
    line.details.push_back(d);
}

void TransferVoucher::addShares(OutLine& line, const QString& account, const QVariant& amount, const QVariant& quantity,
                                const QVariant& foreign, const vb::Scaled& share, int sign)
{
    // The sign goes into the share so that amount, quantity and foreign amount turn together. An
    // amount of 100.00 with share 0.25 and sign -1 gives -25.00.
    const vb::Scaled signedShare = sign < 0 ? -share : share;
    addDetail(line, account, vb::ValCents(StoredText(amount)).times(signedShare),
              vb::multiply(vb::ValExact(StoredText(quantity), quantityDigits()), signedShare, quantityDigits()),
              vb::ValCents(StoredText(foreign)).times(signedShare));
}

void TransferVoucher::TakeMovement(OutLine& line, const QString& amountColumn, const QString& quantityColumn,
                                   const QString& foreignColumn)
{
    const vb::Scaled share = transferShare(line.percent);
    // The line's account may be a parent; the percentage is applied to each detail account and
    // rounded there, not once on their sum.
    for (const QString& account : DetailAccounts(line.account)) {
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [%1], [%2], [%3] FROM qpyeyjlj WHERE Facctid = %4")
                                            .arg(amountColumn, quantityColumn, foreignColumn, sqlText(account)));
        if (!rs->eof())
            addShares(line, account, rs->field(0), rs->field(1), rs->field(2), share, 1);
        rs->close();
    }
}

void TransferVoucher::TakeBalance(OutLine& line, bool debitSide)
{
    // For month 3 the balance comes from z3, the quantity from s3 and the foreign balance from w3;
    // jd tells the side on which they are held.
    const vb::Scaled share = transferShare(line.percent);
    const QString n = QString::number(month);
    for (const QString& account : DetailAccounts(line.account)) {
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [z%1], [s%1], [w%1], jd FROM qpyeyjlj WHERE Facctid = %2")
                                            .arg(n, sqlText(account)));
        if (!rs->eof()) {
            // A credit (贷) balance of 1000.00 on a line giving on debit is written as 1000.00 and
            // clears the account. A debit (借) balance on the same line is written as -1000.00,
            // which clears it from the same side.
            const QString direction = StoredText(rs->field(3));
            // what the account holds on its own side leaves it from the other side
            int sign = 0;
            if (direction == QStringLiteral("借"))
                sign = debitSide ? -1 : 1;
            else if (direction == QStringLiteral("贷"))
                sign = debitSide ? 1 : -1;
            // A direction that is neither 借 nor 贷 leaves the sign at 0, and the account
            // contributes nothing.
            if (sign != 0)
                addShares(line, account, rs->field(0), rs->field(1), rs->field(2), share, sign);
        }
        rs->close();
    }
}

void TransferVoucher::TakeFormula(OutLine& line)
{
    const vb::Exact p = vb::Exact::fromScaled(transferShare(line.percent));
    // A formula that cannot be evaluated counts as zero, for the amount and the quantity
    // separately; a detail with nothing but zeros gets no voucher row.
    const cell::Value amount = sheet_.EvaluateText(line.amountFormula);
    const cell::Value quantity = sheet_.EvaluateText(line.quantityFormula);
    // the formula's value is exact: its share is rounded once, where it becomes the line's figure
    const vb::Cents share = amount.ok ? (amount.exact * p).toCents() : vb::Cents();
    const vb::Scaled quantityShare = quantity.ok ? (quantity.exact * p).rounded(quantityDigits()) : vb::Scaled::fromUnits(0, quantityDigits());
    // Each detail account below the line takes this same figure, and the totals grow by it once
    // per account. The quantity goes only to accounts that keep one.
    for (const QString& account : DetailAccounts(line.account)) {
        addDetail(line, account, share, KeepsQuantity(account) ? quantityShare : vb::Scaled::fromUnits(0, quantityDigits()),
                  vb::ValCents(ToForeignAmount(account, share, month)));
    }
}

void TransferVoucher::insertRow(const QString& account, int lineNo, const QVariantMap& amounts, const QVariant& price)
{
    const Details d = Getdetails(account, month);
    const QString maxday = Maxday(year, month);
    // The fields shared by both sides are collected by column name. fdate is the last day of the
    // month, fperiod pads the month (202403), and facctid1 keeps the item suffix that facctid
    // drops.
    QVariantMap row{
        {QStringLiteral("ue"), QString::number(month)},
        {QStringLiteral("fperiod"), QStringLiteral("%1%2").arg(year).arg(month, 2, 10, QChar(u'0'))},
        {QStringLiteral("fdate"), QDate(year, qBound(1, month, 12), int(vb::Val(maxday)))},
        {QStringLiteral("fdate1"), QStringLiteral("%1-%2-%3").arg(year).arg(month).arg(maxday)},
        {QStringLiteral("fnum"), number_},
        {QStringLiteral("fgroup"), header_.word},
        {QStringLiteral("fexp"), header_.summary},
        {QStringLiteral("puseritem"), header_.userItem1},
        {QStringLiteral("suseritem"), header_.userItem2},
        {QStringLiteral("fcash"), QString::number(lineNo)},
        {QStringLiteral("fserialno"), QString::number(serial_)},
        {QStringLiteral("kmname"), ACCT_Pub::GetAccountFullNameText(account)},
        {QStringLiteral("facctid1"), account},
        {QStringLiteral("facctid"), BaseAccount(account)},
        {QStringLiteral("fclsname1"), d.category},
        {QStringLiteral("fobjid1"), d.itemCode},
        {QStringLiteral("fobjname1"), d.itemName},
        {QStringLiteral("fcyid"), d.currency},
        {QStringLiteral("fexchrate"), d.rate},
        {QStringLiteral("zsfs"), d.direction},
        {QStringLiteral("iscredit"), d.bank},
        {QStringLiteral("isquantity"), d.quantity},
        {QStringLiteral("fpreparer"), mdlGlobal::gstrUserName},
        {QStringLiteral("bj"), true},
        {QStringLiteral("fattchment"), QString()},
        {QStringLiteral("fprice"), price},
    };
    // The side's figures are merged by key, so a column named in both maps takes the value from
    // amounts.
    for (auto it = amounts.cbegin(); it != amounts.cend(); ++it)
        row.insert(it.key(), it.value());
    QStringList columns, values;
    // Columns and values are built in one pass over the same map, which keeps them paired whatever
    // order the map has.
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        columns << mdlDAO::QuoteIdentifier(it.key());
        values << mdlDAO::SqlLiteral(it.value());
    }
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO xpzk (%1) VALUES (%2)").arg(columns.join(u','), values.join(u',')));
}

// rec1 to rec3 are the amount, quantity and foreign columns of the giving side, rec4 to rec6 those
// of the receiving side. Each row fills its own three and blanks the others.
void TransferVoucher::InsertValue(const QString& rec1, const QString& rec2, const QString& rec3, const QString& rec4,
                                  const QString& rec5, const QString& rec6)
{
    // One serial number, taken once, is shared by all rows of the voucher.
    serial_ = CVoucherGroup::LargestSerial(month) + 1;
    const int priceDigits = mdlGlobal::gintPriceDigits;

    // The rows are counted ahead because the receiving lines may have to be numbered after them.
    // The count must skip the same all-zero details as the insert loop, or the line numbers would
    // show a gap or repeat.
    int outRows = 0;
    for (const OutLine& line : outLines) {
        for (const Detail& d : line.details)
            outRows += !(d.amount.isZero() && d.quantity.isZero() && d.foreign.isZero());
    }
    // Debit rows get the lower line numbers. With 2 receiving lines on debit and 3 giving rows,
    // the giving rows are numbered 3 to 5 and the receiving ones 1 and 2; with the receiving side
    // on credit it is 1 to 3, then 4 and 5.
    int lineNo = inSideDebit ? int(inLines.size()) : 0;
    for (const OutLine& line : outLines) {
        for (const Detail& d : line.details) {
            if (d.amount.isZero() && d.quantity.isZero() && d.foreign.isZero())
                continue;
            QVariant price;
            if (!d.quantity.isZero()) {
                // The price is per unit in the foreign currency where there is a foreign amount,
                // otherwise in the book's own: 1200.00 over a quantity of 40 gives 30. A zero
                // quantity leaves the price unset and avoids the division.
                const vb::Cents value = d.foreign.isZero() ? d.amount : d.foreign;
                price = vb::divide(vb::Scaled::fromUnits(value.cents(), 2), d.quantity, priceDigits).toText();
            }
            insertRow(d.account, ++lineNo,
                      {{rec1, d.amount.toText()},
                       {rec2, blankWhenZero(d.quantity.toText(), d.quantity.isZero())},
                       {rec3, blankWhenZero(d.foreign.toText(), d.foreign.isZero())},
                       {rec4, QString()}, {rec5, QString()}, {rec6, QString()}},
                      price);
        }
    }

    lineNo = inSideDebit ? 0 : outRows;
    vb::Cents remainder = totalAmount;
    const vb::Scaled quantity = totalQuantity.rescaled(quantityDigits());
    for (std::size_t i = 0; i < inLines.size(); ++i) {
        const InLine& line = inLines[i];
        // The last receiving line takes whatever is left, so rounding cannot unbalance the
        // voucher. Of 100.00, two lines at 33.33 percent take 33.33 each and the third takes
        // 33.34. The last line's own percentage is thus not used, nor is that of a single line.
        vb::Cents share = remainder;
        if (i + 1 < inLines.size()) {
            share = totalAmount.times(transferShare(line.percent));
            remainder = remainder - share;
        }
        // The foreign amount is derived from this line's share at its own account's rate, not from
        // totalForeign, since the accounts may be kept in different currencies.
        const vb::Cents foreign = vb::Cents::parse(ToForeignAmount(line.account, share, month));
        QVariant price;
        if (KeepsQuantity(line.account)) {
            price = QString();
            if (!quantity.isZero())
                price = vb::divide(vb::Scaled::fromUnits((foreign.isZero() ? share : foreign).cents(), 2), quantity,
                                   quantityDigits())
                            .toText();
        }
        insertRow(line.account, ++lineNo,
                  {{rec1, QString()}, {rec2, QString()}, {rec3, QString()},
                   {rec4, share.toText()},
                   {rec5, blankWhenZero(quantity.toText(), quantity.isZero())},
                   {rec6, blankWhenZero(foreign.toText(), foreign.isZero())}},
                  price);
    }
}

TransferVoucher::Details TransferVoucher::Getdetails(const QString& account, int month)
{
    Details d;
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT fzhsxm, bbhs, zb, kmxz, kmbj FROM qpyeyjlj WHERE Facctid = ") + sqlText(account));
    // An account missing from the chart gives empty details, not an error.
    if (rs->eof())
        return d;
    const QString currency = StoredText(rs->field(1));
    d.bank = StoredText(rs->field(3)) == QStringLiteral("银行存款");
    const QString category = StoredText(rs->field(4));
    rs->close();
    d.quantity = KeepsQuantity(account);
    const int dash = account.indexOf(u'-');
    // Only a code with a dash has item fields. The category is kmbj, the kind of item, and it also
    // selects the table in which the item's name is found; without a known source the name stays
    // empty.
    if (dash >= 0) {
        d.category = category;
        d.itemCode = account.mid(dash + 1);
        if (const auto source = AuxCategories::ItemSourceByIcon(category))
            d.itemName = StoredText(mdlDAO::GetScalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                                                    .arg(source->nameColumn, source->table, source->codeColumn,
                                                         sqlText(d.itemCode))));
    }
    if (currency.isEmpty())
        return d;
    // "no" marks an account without a foreign currency: it takes the code of the first bibie row
    // and leaves rate and direction empty. An empty bbhs has already returned with no currency at
    // all.
    if (currency == QStringLiteral("no")) {
        d.currency = StoredText(mdlDAO::GetScalar(QStringLiteral("SELECT TOP 1 bbdm FROM bibie")));
        return d;
    }
    auto money = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM bibie WHERE biming = ") + sqlText(currency));
    if (!money->eof()) {
        d.currency = StoredText(money->field(QStringLiteral("bbdm")));
        // The rate has a field of its own for each month, so the month passed in decides which one
        // is read.
        d.rate = StoredText(money->field(ACCT_Pub::GetRateFieldName(month)));
        d.direction = StoredText(money->field(QStringLiteral("zsfs")));
    }
    return d;
}

QString TransferVoucher::ToForeignAmount(const QString& account, const vb::Cents& amount, int month)
{
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT bibie.* FROM qpyeyjlj INNER JOIN bibie ON qpyeyjlj.bbhs = bibie.biming "
                       "WHERE qpyeyjlj.Facctid = %1 AND qpyeyjlj.bbhs <> 'no'")
            .arg(sqlText(account)));
    if (rs->eof())
        return {};
    const vb::Scaled rate = vb::ValExact(StoredText(rs->field(ACCT_Pub::GetRateFieldName(month))), kTransferRateDecimals);
    // With "*" the amount is divided by the rate, otherwise multiplied: 720.00 at 7.2 becomes
    // 100.00 with "*". Only the division has to guard against a zero rate.
    const bool divides = StoredText(rs->field(QStringLiteral("zsfs"))) == QStringLiteral("*");
    // a currency without a rate for the month has no foreign amount rather than an endless one
    if (divides && rate.isZero())
        return {};
    return (divides ? amount.dividedBy(rate) : amount.times(rate)).toText();
}

QString TransferVoucher::Maxday(int year, int month)
{
    if (month == 12)
        return QStringLiteral("31");
    const QDate first(year, qBound(1, month, 12), 1);
    // The days up to the first of the next month are the length of this one, so leap years come
    // out right: February 2024 gives 29. The result is text because insertRow puts it into fdate1
    // as well as into the date.
    return QString::number(first.daysTo(first.addMonths(1)));
}
