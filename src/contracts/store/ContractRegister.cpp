/*
 * Builds the contract register: a flat list of text rows in which a contract's row is followed by
 * its own lines and voucher lines. Rows selects contracts by the filter's condition, takes their
 * figures from ContractBook's sums, and adds a total row when a party is chosen. Contract, line
 * and total rows share one column layout, and a filled contract code column is what marks a
 * contract row. Count applies the same condition to the contract table without building rows.
 */
#include "contracts/store/ContractRegister.h"

#include "contracts/store/ContractBook.h"
#include "core/mdlDAO.h"
#include "platform/vb/vb.h"

#include <QMap>
#include <algorithm>
#include <set>

namespace ContractRegister {

namespace {

QString registerQuote(const QString& value) { return mdlDAO::QuoteSql(value); }
QString registerText(const QVariant& value) { return ContractBook::FieldText(value); }
vb::Cents registerAmount(const QVariant& value) { return ContractBook::StoredAmount(value); }
// A zero sum shows as a blank cell, which totalRow reads back as 0.
QString amountOrEmpty(vb::Cents value) { return value.isZero() ? QString() : value.toText(); }
// Compares text, not value: just the exact "0.00" is blanked, and a stored "0" stays visible.
QString storedOrEmpty(const QString& stored) { return stored == QStringLiteral("0.00") ? QString() : stored; }
// The typed part goes through EscapeLike before the stars are added, because the outer stars have
// to remain wildcards.
QString containsPattern(const QString& typed) { return registerQuote(u'*' + mdlDAO::EscapeLike(typed) + u'*'); }

std::optional<int> registerYearOf(const QString& stored)
{
    const auto when = vb::toDateTime(stored);
    return when ? std::optional<int>(when->date().year()) : std::nullopt;
}

// The contract's columns as the saved query gives them, its figures from the contract store's exact sums.
QStringList contractRow(const jet::Recordset& rs, int kind)
{
    auto f = [&](const char* column) { return registerText(rs.field(QString::fromLatin1(column))); };
    // Decides what the open amounts are measured against. With total 1000, final price 900 and 800
    // invoiced, 100 is left to invoice; without a final price it is 200, and the final balance
    // stays blank.
    const vb::Cents finalPrice = registerAmount(f("final"));
    // ComputeExecution runs four sum queries, so every contract listed costs that much on top of
    // the reading of its lines.
    const ContractBook::Execution moved = ContractBook::ComputeExecution(f("code"), kind, f("Total"), f("final"), f("Deposit"));
    const vb::Cents invoiced = moved.invoiced;
    const vb::Cents finalBalance = moved.finalBalance;
    QStringList row(ColumnCount);
    row[ColCode] = f("code");
    row[ColNum] = QStringLiteral("0");
    row[ColDate] = ContractBook::ShowDate(f("writedate"));
    row[ColFinished] = vb::Val(rs.field(QStringLiteral("isno"))) != 0 ? QStringLiteral("是") : QStringLiteral("否");
    row[ColContractCode] = f("code");
    row[ColName] = f("name");
    row[ColType] = f("typename");
    row[ColProject] = f("proname");
    row[ColAddress] = f("proadress");
    row[ColParty] = f("Othername");
    row[ColTotal] = storedOrEmpty(f("Total"));
    row[ColBudget] = storedOrEmpty(f("Budget"));
    row[ColFinal] = storedOrEmpty(f("final"));
    row[ColDeposit] = storedOrEmpty(f("Deposit"));
    row[ColInvoiced] = amountOrEmpty(invoiced);
    row[ColReceived] = amountOrEmpty(moved.received);
    row[ColPaid] = amountOrEmpty(moved.paid);
    // Once settled, what is left to invoice is measured against the final price.
    row[ColNotInvoiced] = amountOrEmpty((finalPrice > vb::Cents() ? finalPrice : registerAmount(f("Total"))) - invoiced);
    row[ColFinalBalance] = finalPrice > vb::Cents() ? amountOrEmpty(finalBalance) : QString();
    row[ColBalance] = amountOrEmpty(moved.balance);
    row[ColMySign] = f("mysign");
    row[ColOtherSign] = f("othersign");
    row[ColSignDate] = ContractBook::ShowDate(f("signdate"));
    row[ColTerm] = ContractBook::ShowDate(f("startdate")) + QStringLiteral("--") + ContractBook::ShowDate(f("enddate"));
    row[ColContent] = f("content");
    row[ColMaker] = f("maker");
    row[ColAttn] = f("attn");
    return row;
}

// Leaves ColContractCode empty, which is how IsContractRow tells a line from its contract; the
// code goes into ColCode alone. Filling the other column would make totalRow count the line as a
// contract.
QStringList lineRow(const QString& code, int kind, const QString& date, const QString& summary, const QString& debit,
                    const QString& credit, const QString& voucher, const QString& preparer)
{
    QStringList row(ColumnCount);
    row[ColCode] = code;
    row[ColNum] = QStringLiteral("2");
    row[ColDate] = date;
    row[ColExp] = summary;
    row[ColInvoiced] = kind == 0 ? debit : credit;
    // Received is filled for kind 0 and paid for kind 1, so the settled amount appears in the
    // column that its contract's row uses.
    row[ColReceived] = kind == 0 ? credit : QString();
    row[ColPaid] = kind == 1 ? debit : QString();
    row[ColVoucher] = voucher;
    row[ColMaker] = preparer;
    return row;
}

// The year comes from fdate and the period from the month of fdate1. With "2005-3-1", "2005-3-31",
// group 记 and number 12 the text is "2005年第3期 记-12". A date that cannot be read leaves its number
// out.
QString voucherInfo(const jet::Recordset& rs)
{
    const auto year = registerYearOf(registerText(rs.field(QStringLiteral("fdate"))));
    const auto period = vb::toDateTime(registerText(rs.field(QStringLiteral("fdate1"))));
    return (year ? QString::number(*year) : QString()) + QStringLiteral("年第")
           + (period ? QString::number(period->date().month()) : QString()) + QStringLiteral("期 ")
           + registerText(rs.field(QStringLiteral("fgroup"))) + u'-' + registerText(rs.field(QStringLiteral("fnum")));
}

// The fulfilment and voucher lines of one contract, in date order.
std::vector<QStringList> linesOf(const QString& code, int kind)
{
    std::vector<QStringList> rows;
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [CON_cash] WHERE [htcode]=") + registerQuote(code)); !rs->eof();
         rs->moveNext())
        rows.push_back(lineRow(code, kind, registerText(rs->field(QStringLiteral("fdate"))), registerText(rs->field(QStringLiteral("fexp"))),
                               registerText(rs->field(QStringLiteral("fdebit"))), registerText(rs->field(QStringLiteral("fcredit"))),
                               registerText(rs->field(QStringLiteral("pzinfo"))), registerText(rs->field(QStringLiteral("fpreparer")))));
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [xpzk] WHERE [htcode]=") + registerQuote(code)); !rs->eof();
         rs->moveNext())
        rows.push_back(lineRow(code, kind, registerText(rs->field(QStringLiteral("fdate"))), registerText(rs->field(QStringLiteral("fexp"))),
                               registerText(rs->field(QStringLiteral("fdebit"))), registerText(rs->field(QStringLiteral("fcredit"))),
                               voucherInfo(*rs), registerText(rs->field(QStringLiteral("fpreparer")))));
    // Here both sources are sorted together, unlike in ContractBook::LoadLines. Own lines were
    // read first and the sort is stable, so on the same day they stand before vouchers.
    std::stable_sort(rows.begin(), rows.end(), [](const QStringList& a, const QStringList& b) {
        return ContractBook::DateKey(a[ColDate]) < ContractBook::DateKey(b[ColDate]);
    });
    return rows;
}

// Adds up contract rows alone, since their sums already contain their lines. For a contract with
// 800 invoiced in lines of 500 and 300, adding the lines too would give 1600.
QStringList totalRow(const std::vector<QStringList>& rows)
{
    QStringList total(ColumnCount);
    total[ColDate] = QStringLiteral("合计:");
    // Relies on the amount columns standing together from ColTotal to ColBalance; a text column
    // placed between them would be summed as well.
    for (int col = ColTotal; col <= ColBalance; ++col) {
        vb::Cents sum;
        for (const QStringList& row : rows)
            if (IsContractRow(row))
                sum += registerAmount(row[col]);
        total[col] = amountOrEmpty(sum);
    }
    return total;
}

QMap<QString, int> kinds()
{
    QMap<QString, int> byName;
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [ty_name],[type] FROM [CON_type]")); !rs->eof(); rs->moveNext())
        byName.insert(registerText(rs->field(0)), static_cast<int>(vb::Val(rs->field(1))));
    return byName;
}

} // namespace

// Captions are matched to the columns by position, so their order has to follow that of the Col
// constants.
QStringList Captions()
{
    return {QStringLiteral("编号"), QStringLiteral("num"), QStringLiteral("登记日期"), QStringLiteral("结束"),
            QStringLiteral("合同编号"), QStringLiteral("合同名称"), QStringLiteral("类别"), QStringLiteral("摘要"),
            QStringLiteral("项目名称"), QStringLiteral("项目地址"), QStringLiteral("对方名称"), QStringLiteral("合同总额"),
            QStringLiteral("预算价"), QStringLiteral("决算价"), QStringLiteral("押金"), QStringLiteral("开票金额"),
            QStringLiteral("收款金额"), QStringLiteral("付款金额"), QStringLiteral("未开票金额"),
            QStringLiteral("竣工决算余额"), QStringLiteral("合同余额"), QStringLiteral("凭证信息"),
            QStringLiteral("我方签约代表"), QStringLiteral("对方签约代表"), QStringLiteral("签约日期"), QStringLiteral("期限"),
            QStringLiteral("内容"), QStringLiteral("制单人"), QStringLiteral("经办人")};
}

// The year part is present whatever the filter holds, so the text can follow WHERE directly. Rows
// applies it to CON_Execution and Count to CON_table, so it may name only columns found in both.
QString Condition(const Filter& filter)
{
    // A registration date that is no date belongs to no year.
    QStringList parts{QStringLiteral("IIf(IsDate([writedate]),CStr(Year(CDate([writedate]))),'')=") + registerQuote(filter.strYear)};
    if (filter.strType != kAllTypes)
        parts << QStringLiteral("[typename]=") + registerQuote(filter.strType);
    if (!filter.strName.isEmpty())
        parts << QStringLiteral("[name] LIKE ") + containsPattern(filter.strName);
    if (!filter.strXm.isEmpty())
        parts << QStringLiteral("[proname]=") + registerQuote(filter.strXm);
    if (filter.strOther != kAnyParty)
        parts << QStringLiteral("[Othername] LIKE ") + containsPattern(filter.strOther);
    // Values of intIsno other than 0 and 1 add no condition, so open and finished contracts are
    // both listed.
    if (filter.intIsno == 0)
        parts << QStringLiteral("[isno]=False");
    else if (filter.intIsno == 1)
        parts << QStringLiteral("[isno]=True");
    return parts.join(QStringLiteral(" AND "));
}

std::vector<QStringList> Rows(const Filter& filter)
{
    const QMap<QString, int> kindOf = kinds();
    std::vector<QStringList> rows;
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [CON_Execution] WHERE ") + Condition(filter)
                                         + QStringLiteral(" ORDER BY [code]"));
         !rs->eof(); rs->moveNext()) {
        // A category name missing from the map gives 0, so such a contract is shown as receivable.
        const int kind = kindOf.value(registerText(rs->field(QStringLiteral("typename"))));
        QStringList own = contractRow(*rs, kind);
        // The code is copied before the row is moved into the list, because own must not be read
        // after that.
        const QString code = own[ColCode];
        rows.push_back(std::move(own));
        for (QStringList& line : linesOf(code, kind))
            rows.push_back(std::move(line));
    }
    // The total is built from the rows gathered so far and then appended; an empty result gets
    // none.
    if (filter.strOther != kAnyParty && !rows.empty())
        rows.push_back(totalRow(rows));
    return rows;
}

int Count(const Filter& filter)
{
    return static_cast<int>(vb::Val(mdlDAO::GetScalar(QStringLiteral("SELECT Count(*) FROM [CON_table] WHERE ")
                                                      + Condition(filter))));
}

// False for lines and for the total row, both of which leave this column empty.
bool IsContractRow(const QStringList& row) { return !row.value(ColContractCode).isEmpty(); }

QStringList Years()
{
    // The set removes duplicates and sorts the years as numbers. Dates that cannot be read add no
    // year, in keeping with Condition, which puts them in none.
    std::set<int> years;
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [writedate] FROM [CON_table]")); !rs->eof(); rs->moveNext())
        if (const auto year = registerYearOf(registerText(rs->field(0))))
            years.insert(*year);
    QStringList texts;
    for (int year : years)
        texts << QString::number(year);
    return texts;
}

QStringList Parties()
{
    QStringList names;
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT DISTINCT [Othername] FROM [CON_table] ORDER BY [Othername]"));
         !rs->eof(); rs->moveNext())
        names << registerText(rs->field(0));
    return names;
}

} // namespace ContractRegister
