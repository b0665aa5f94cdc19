// The shared account module.
#include "ledger/store/mAccount.h"

#include "ledger/store/AuxCategories.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/jet/Jet.h"
#include "platform/vb/vb.h"
#include "core/CMouse.h"
#include "core/FormRegistry.h"
#include "core/OperatorTables.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"

#include <QSet>

#include <algorithm>
#include <functional>

namespace mAccount {

namespace {

const QString kHintTitle = QStringLiteral("提示");

// Values read from a recordset pass through Nz before CStr, so the code below can compare and join
// plain strings without testing each field for Null.
QString text(const QVariant& value) { return vb::CStr(vb::Nz(value)); }

// Codes of the chart that begin with the code and are longer; realOnly leaves out auxiliary sub-accounts.
bool hasLongerCode(const QString& code, bool realOnly)
{
    // The pattern also matches the code itself, so the length test is what leaves it out: for
    // 1001, the row 1001 does not count but 100101 does. The code is escaped before the star is
    // added, which keeps the star as the only wildcard. Both values go in through one arg call, so
    // a percent sign inside the code cannot be taken for a placeholder.
    QString sql = QStringLiteral("SELECT TOP 1 Facctid FROM qpyeyjlj WHERE Facctid LIKE %1 AND Len(Facctid) > %2")
                      .arg(mdlDAO::QuoteSql(mdlDAO::EscapeLike(code) + QLatin1Char('*')), QString::number(code.size()));
    // The dash marks an auxiliary sub-account. With 1001 and 1001-A in the chart and nothing else
    // under 1001, the answer is false with realOnly and true without it.
    if (realOnly)
        sql += QStringLiteral(" AND InStr(Facctid, '-') = 0");
    auto rs = mdlDAO::OpenRecordset(sql, jet::dbOpenSnapshot);
    const bool found = !rs->eof();
    rs->close();
    return found;
}

bool accountExists(const QString& code)
{
    return mdlDAO::RecordExists(QStringLiteral("qpyeyjlj"), QStringLiteral("Facctid = ") + mdlDAO::QuoteSql(code));
}

// One row of the chart as ChartedFullName climbs it; an empty parent ends the climb.
struct ChartRow {
    QString code;
    QString name;
    QString parent;
};

std::optional<ChartRow> chartRow(const QString& code)
{
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT Facctid, Kmname, Sjkm FROM qpyeyjlj WHERE Facctid = ") + mdlDAO::QuoteSql(code),
        jet::dbOpenSnapshot);
    // Stays without a value when the chart has no such code, which a caller can tell apart from a
    // row whose name is empty.
    std::optional<ChartRow> row;
    if (!rs->eof())
        row = ChartRow{text(rs->field(0)), text(rs->field(1)), text(rs->field(2))};
    rs->close();
    return row;
}

// The period column suffix: "0" is the year opening (13); anything but 0..13 is refused so that
// the argument can never change the statement.
int periodColumn(const QString& period)
{
    // Blank text fails the conversion and raises like any other bad period. "0" gives 13, "5"
    // gives 5, and "14" raises.
    bool ok = false;
    const int number = period.trimmed().toInt(&ok);
    if (!ok || number < 0 || number > 13)
        throw vb::VbError(vb::kInvalidArgument);
    return number == 0 ? 13 : number;
}

// The stored year-to-date value, read as a number (Null and a missing row as 0).
std::optional<double> yearToDate(const QString& prefix, const QString& direction, const QString& code,
                                 const QString& period)
{
    // This has to come before periodColumn, which would raise on empty text. A period made only of
    // spaces is not empty here and does raise.
    if (period.isEmpty())
        return std::nullopt;
    // Builds the column name from three parts: "F", "借方" and "0" give Fdebit13, while "w", another
    // direction and "3" give wcredit3. Any direction text other than "借方" reads the credit side,
    // so a misspelt direction raises no error.
    const QString column = prefix + (direction == QStringLiteral("借方") ? QStringLiteral("debit") : QStringLiteral("credit"))
                           + QString::number(periodColumn(period));
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("Select ") + column + QStringLiteral(" From Qpyeyjlj Where Facctid=")
                                        + mdlDAO::QuoteSql(code),
                                    jet::dbOpenSnapshot);
    // Starting from 0 makes a missing row a real zero. Only an empty period returns no value, and
    // the callers turn both into "0".
    double value = 0;
    if (!rs->eof())
        value = vb::Val(rs->field(0));
    rs->close();
    return value;
}

// No value and a stored zero both come out as "0"; 12.34 comes out as "1234".
QString inCentsText(const std::optional<double>& value)
{
    if (!value)
        return QStringLiteral("0");
    return QString::number(vb::Cents::fromDouble(*value).cents()); // the value times 100
}

QString voucherNumberBound(const QString& aggregate, const QString& voucherWord, const QString& month)
{
    // A non-empty gstrNextYearDate moves the search to the next year's voucher table; the two
    // tables are not searched together.
    const QString table = mdlGlobal::gstrNextYearDate.isEmpty() ? QStringLiteral("xpzk") : QStringLiteral("xpzk_Next");
    // Numbers are compared through val because as text "9" would rank above "10". The month goes
    // through Val and back to text, so "03" matches a stored 3 and only a number enters the
    // statement unquoted.
    const QVariant bound = mdlDAO::GetScalar(QStringLiteral("Select %1(val(fnum)) From %2 where fgroup =%3 and val(ue)=%4")
                                                 .arg(aggregate, table, mdlDAO::QuoteSql(voucherWord),
                                                      vb::CStr(vb::Val(month))));
    // An aggregate over no rows still returns one row, holding Null, so this test is what gives
    // "0" for a word without vouchers in the month.
    return bound.isNull() ? QStringLiteral("0") : vb::CStr(bound);
}

// A stored amount as exact units of 10^-4 (enough for cents divided by 100); unreadable text is 0.
vb::Scaled storedAmount(const QVariant& stored)
{
    // The exact parse is preferred because it avoids binary rounding. Only a value it rejects goes
    // through Val and a double.
    return vb::Scaled::tryParse(stored, 4).value_or(vb::Scaled::fromDouble(vb::Val(stored), 4));
}

} // namespace

// The two tests can both be true: an account whose only longer codes are auxiliary ones, such as
// 1001 with 1001-A, is a detail account and also has sub-accounts.
bool IsDetailAccount(const QString& code) { return !hasLongerCode(code, true); }

bool HasSubAccounts(const QString& code) { return hasLongerCode(code, false); }

bool CheckIsDetailAccount(const QString& code)
{
    // An unknown code passes without a message here, unlike in CheckDetailAccountCode, which
    // refuses it.
    if (accountExists(code) && hasLongerCode(code, true)) {
        dialogs::MsgBox(QStringLiteral("科目‘") + code + QStringLiteral("’不是明细科目，请重新输入！"),
                        dialogs::vbExclamation, kHintTitle);
        return false;
    }
    return true;
}

void CheckDetailAccountCode(const QString& code, QString& fullName, bool& accepted)
{
    // Both outputs are set before any test, so a refused code leaves fullName empty instead of
    // showing the previous account's name. An empty code is accepted with an empty name.
    accepted = true;
    fullName.clear();
    if (code.isEmpty())
        return;
    // Existence has to be tested first. A code the chart does not hold usually has no longer codes
    // either, so the next test alone would let it through as a detail account.
    if (!accountExists(code)) {
        dialogs::MsgBox(QStringLiteral("【") + code + QStringLiteral("】") + QStringLiteral("科目代码错误，请重新输入！"),
                        dialogs::vbExclamation, kHintTitle);
        accepted = false;
        return;
    }
    if (hasLongerCode(code, true)) {
        dialogs::MsgBox(QStringLiteral("【") + code + QStringLiteral("】") + QStringLiteral("不是明细科目，请重新输入！"),
                        dialogs::vbExclamation, kHintTitle);
        accepted = false;
        return;
    }
    fullName = GetAccountFullName(code);
}

// Folds "not in the chart" into an empty string; a caller that needs the difference uses
// ChartedFullName.
QString GetAccountFullName(const QString& code) { return ChartedFullName(code).value_or(QString()); }

std::optional<QString> ChartedFullName(const QString& code)
{
    std::optional<ChartRow> row = chartRow(code);
    if (!row)
        return std::nullopt;
    QString name = row->name;
    // The name of an auxiliary sub-account is taken from after its first dash, because the climb
    // below puts the parent names in front again. For 1122-A named "X-Y" under 1122 named "X", "Y"
    // is kept here and the result is "X-Y" instead of "X-X-Y". A name without a dash leaves this
    // part empty.
    if (code.contains(QLatin1Char('-'))) {
        const int dash = name.indexOf(QLatin1Char('-'));
        name = dash >= 0 ? name.mid(dash + 1) : QString();
    }
    // One keyed lookup per level; a chart whose parents loop back stops at the repeat.
    QSet<QString> seen{row->code.toUpper()};
    // Codes are upper-cased for the comparison because Jet matches text without regard to case, so
    // a loop could return in another spelling. If A has parent B and B has parent A, B is read
    // once and the climb stops with "B-A", in terms of their names.
    while (!row->parent.isEmpty() && !seen.contains(row->parent.toUpper())) {
        row = chartRow(row->parent);
        // A parent code that the chart does not hold ends the climb, and the part of the name
        // built so far is returned.
        if (!row)
            break;
        seen.insert(row->code.toUpper());
        name = row->name + QLatin1Char('-') + name;
    }
    return name;
}

void GetAuxItemName(const QString& category, const QString& itemCode, QString& itemName, bool& accepted)
{
    accepted = true;
    // An empty category, an empty item code and a category without an item source all count as
    // accepted, with the name cleared. Only a category that has an item table can lead to a
    // refusal.
    const std::optional<AuxCategories::ItemSource> source =
        itemCode.isEmpty() || category.isEmpty() ? std::nullopt : AuxCategories::ItemSourceByIcon(category);
    if (!source) {
        itemName.clear();
        return;
    }
    // The left side of the comparison is passed as text so that the same query can run on the
    // plain column or on a Trim expression around it.
    const auto itemsWhere = [&](const QString& codeColumn, const QString& code) {
        return mdlDAO::OpenRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                                         .arg(source->nameColumn, source->table, codeColumn, mdlDAO::QuoteSql(code)),
                                     jet::dbOpenSnapshot);
    };
    // The plain comparison goes first because it can use an index on the code column; the Trim
    // form has to compute a value for each row and runs only when nothing matched.
    auto items = itemsWhere(source->codeColumn, itemCode);
    // An item stored with blanks around its code (by an older program) is the item of its trimmed code.
    if (items->eof())
        items = itemsWhere(QStringLiteral("Trim(%1)").arg(source->codeColumn), vb::Trim(itemCode));
    accepted = !items->eof();
    if (accepted)
        itemName = text(items->field(0));
    items->close();
}

QString GetDocumentTypeName(const QString& typeCode)
{
    // Built on the first call and kept. The keys are upper case and the lookup minds case, so a
    // caller with stored text has to upper-case it first, as reportInventoryDocuments does. An
    // unlisted type gives an empty name.
    static const QHash<QString, QString> names{
        {QStringLiteral("J03"), QStringLiteral("采购入库单")},     {QStringLiteral("J05"), QStringLiteral("采购退货出库单")},
        {QStringLiteral("J13"), QStringLiteral("销售出库单")},     {QStringLiteral("J15"), QStringLiteral("销售退货出库单")},
        {QStringLiteral("J17"), QStringLiteral("现款销售单")},     {QStringLiteral("J21"), QStringLiteral("领料单")},
        {QStringLiteral("J22"), QStringLiteral("退料单")},         {QStringLiteral("J23"), QStringLiteral("产品入库单")},
        {QStringLiteral("J24"), QStringLiteral("仓库调拨单")},     {QStringLiteral("J25"), QStringLiteral("其他入库单")},
        {QStringLiteral("J26"), QStringLiteral("其他出库单")},     {QStringLiteral("J27"), QStringLiteral("仓库调价单")},
        {QStringLiteral("J28"), QStringLiteral("仓库盘盈单")},     {QStringLiteral("J29"), QStringLiteral("仓库盘亏单")},
    };
    return names.value(typeCode);
}

QString GetAmountMovement(const QString& direction, const QString& code, const QString& period)
{
    return inCentsText(yearToDate(QStringLiteral("F"), direction, code, period));
}

QString GetQuantityMovement(const QString& direction, const QString& code, const QString& period)
{
    // Quantities are not scaled by 100 as the amounts are: a stored 2.5 comes back as "2.5".
    const std::optional<double> value = yearToDate(QStringLiteral("s"), direction, code, period);
    return value ? vb::CStr(*value) : QStringLiteral("0");
}

QString GetForeignMovement(const QString& direction, const QString& code, const QString& period)
{
    return inCentsText(yearToDate(QStringLiteral("w"), direction, code, period));
}

QString GetMonthBeforeStart()
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT ij, ztBeginYear, ztBeginMonth FROM qpls"), jet::dbOpenSnapshot);
    QString month;
    if (!rs->eof()) {
        const double year = vb::Val(rs->field(0));
        const double startYear = vb::Val(rs->field(1));
        const int startMonth = vb::CInt(vb::Val(rs->field(2)));
        // A start in month 4 of the current year gives "3". A start in January, a start in another
        // year or an empty qpls gives "".
        if (startYear == year && startMonth > 1)
            month = QString::number(startMonth - 1);
    }
    rs->close();
    return month;
}

QString GetMaxVoucherNumber(const QString& voucherWord, const QString& month)
{
    return voucherNumberBound(QStringLiteral("max"), voucherWord, month);
}

QString GetMinVoucherNumber(const QString& voucherWord, const QString& month)
{
    return voucherNumberBound(QStringLiteral("min"), voucherWord, month);
}

QString GetMonthOfDate(const QString& dateText) { return QString::number(vb::Month(QVariant(dateText))); }

QString RoundToDecimals(const QString& number, int decimals)
{
    const double value = vb::Val(number);
    // Text that Val reads as zero, unreadable text included, leaves here with an empty result.
    if (value == 0)
        return {};
    QString rounded = number;
    // With decimals outside 0 to 9 the formatting is skipped and the number only takes its
    // shortest form below.
    if (decimals >= 0 && decimals <= 9) {
        QString pattern = QStringLiteral("###0");
        if (decimals > 0)
            pattern += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
        rounded = vb::Format(value, pattern);
    }
    // Reading the formatted text back drops trailing zeros and catches values that round to
    // nothing. At 2 decimals "1.239" becomes 1.24, "3.10" becomes 3.1, and "0.004" becomes "0.00"
    // and so an empty string.
    const double result = vb::Val(rounded);
    return result == 0 ? QString() : vb::CStr(result);
}

bool PartnerDocumentsCount(int month)
{
    const int year = vb::CInt(vb::Val(mdlDAO::GetScalar(QStringLiteral("SELECT ij FROM qpls"))));
    auto start = mdlDAO::OpenRecordset(QStringLiteral("SELECT SFQYJXC, BEGINYEAR, BEGINUE FROM jxcinitialize"),
                                       jet::dbOpenSnapshot);
    bool documentsCount = false;
    // The Null test stands before CBool so that a flag never filled in counts as off, as does an
    // empty jxcinitialize.
    if (!start->eof() && !start->field(0).isNull() && vb::CBool(start->field(0))) {
        const double beginYear = vb::Val(start->field(1));
        const double beginMonth = vb::Val(start->field(2));
        // The comparison is strict: with a start in month 3 of this year, month 3 gives false and
        // month 4 gives true. A start in an earlier year gives true for any month.
        documentsCount = beginYear < year || (beginYear == year && beginMonth < month);
    }
    return documentsCount;
}

QString GetPartnerOpeningBalance(const QString& kind, const QString& partnerCode, const QString& openingValue,
                                 int month)
{
    // Any kind other than "客户" is handled as a supplier. The choice sets the partner column and
    // the three document types together.
    const bool customer = kind == QStringLiteral("客户");
    vb::Scaled total = storedAmount(openingValue);
    const int year = vb::CInt(vb::Val(mdlDAO::GetScalar(QStringLiteral("SELECT ij FROM qpls"))));
    // When the inventory documents do not count, the opening value is only formatted.
    if (PartnerDocumentsCount(month)) {
        const QString partnerColumn = customer ? QStringLiteral("LSZD2") : QStringLiteral("gys");
        const QString sale = customer ? QStringLiteral("J12") : QStringLiteral("J02");
        const QString saleReturn = customer ? QStringLiteral("J14") : QStringLiteral("J04");
        const QString settlement = customer ? QStringLiteral("J16") : QStringLiteral("J06");
        auto docs = mdlDAO::OpenRecordset(QStringLiteral("SELECT djlx, fsrq, zhj, ckb FROM jxcgczb WHERE %1 = %2 "
                                                         "AND djlx IN ('%3','%4','%5')")
                                              .arg(partnerColumn, mdlDAO::QuoteSql(partnerCode), sale, saleReturn,
                                                   settlement),
                                          jet::dbOpenSnapshot);
        for (; !docs->eof(); docs->moveNext()) {
            const std::optional<QDateTime> date = vb::toDateTime(docs->field(1));
            // The date is tested here, after conversion, and a document with an unreadable date is
            // left out. For month 3 the documents of January and February count; for month 1 none
            // do.
            if (!date || date->date().year() != year || date->date().month() >= month)
                continue;
            // Jet's IN matches "j12" as well as "J12", but the comparisons below mind case, so
            // without the upper-casing such a document would be read and then left out of the
            // total.
            const QString type = text(docs->field(0)).toUpper();
            // zhj is kept in cents: its units at two decimals are the yuan amount's at four.
            const vb::Scaled documentTotal =
                vb::Scaled::fromUnits(storedAmount(docs->field(2)).rescaled(2).units(), 4);
            // A zhj of 12345 is 1234500 units at two decimals, and read at four decimals that is
            // 123.45. The settlement amount in ckb is used without this division. An opening of
            // 100 with that sale and a settlement of 50 gives 173.45.
            if (type == sale)
                total += documentTotal;
            else if (type == saleReturn)
                total -= documentTotal;
            else if (type == settlement)
                total -= storedAmount(docs->field(3));
        }
        docs->close();
    }
    // The sum is reduced to cents only here, so the four-decimal parts of the single amounts add
    // up first.
    return vb::Cents::fromScaled(total).toText();
}

QString CodePrefixFilter(const QString& column, const QString& code)
{
    // For 1001 this matches 1001 itself, 100101 and 1001-A alike. The column goes into the
    // statement as it stands, so it has to be a column name written in the code, not entered text.
    return column + QStringLiteral(" LIKE ") + mdlDAO::QuoteSql(mdlDAO::EscapeLike(code) + QLatin1Char('*'));
}

QString RecodedValueSql(const QString& column, const QString& newCode, int cutLength)
{
    // Mid counts from 1, hence the added one. With new code 1002 and a cut of 4, "1001-A" becomes
    // "1002" joined to Mid from position 5, which is "1002-A"; a plain "1001" has nothing left to
    // add and becomes "1002".
    return mdlDAO::QuoteSql(newCode) + QStringLiteral(" & Mid(") + column + QLatin1Char(',') + QString::number(cutLength + 1)
           + QLatin1Char(')');
}

QStringList AssetCardTables()
{
    // The order matters to ReportAccountUsage, which numbers its labels by position from 0.
    QStringList tables;
    for (int period = 0; period <= 12; ++period)
        tables << QStringLiteral("gdzc%1").arg(period);
    return tables;
}

namespace {

// Marks this report's rows in the usage table. Inserting and clearing both go by this text, so
// rows written under an earlier value would no longer be cleared.
const QString kUsageKind = QStringLiteral("删除_会计科目");
const QString kHappened = QStringLiteral("    已发生！ ");
const QString kUsed = QStringLiteral("    已使用！ ");

// A table with one of its columns holding an account code or a voucher word; both rewrite
// functions walk lists of these.
struct AccountColumn {
    const char* table;
    const char* column;
};

void setWhereEqual(const QString& table, const QString& column, const QString& value, const QString& oldValue)
{
    // Compares the whole value, so moving 1001 leaves a stored 100101 alone. All four texts are
    // filled in by one arg call, so a percent sign in a code or word stays as it is.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [%1] SET [%2] = %3 WHERE [%2] = %4")
                           .arg(table, column, mdlDAO::QuoteSql(value), mdlDAO::QuoteSql(oldValue)));
}

// Sets the category and item columns on the rows selected by the filter.
void setItemColumns(const QString& table, const QStringList& columns, const QStringList& values, const QString& filter)
{
    // Columns and values are paired by position, so values needs at least as many entries as
    // columns.
    QStringList sets;
    for (qsizetype i = 0; i < columns.size(); ++i)
        sets << QLatin1Char('[') + columns[i] + QStringLiteral("] = ") + mdlDAO::QuoteSql(values[i]);
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [%1] SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), filter));
}

// The exact counterpart of CodePrefixFilter: rows of longer codes are not selected.
QString equalFilter(const QString& column, const QString& code)
{
    return QLatin1Char('[') + column + QStringLiteral("] = ") + mdlDAO::QuoteSql(code);
}

// One report line; the running count orders the lines.
void addUsageLine(const QString& what, const QString& verdict, int order)
{
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO %1 (f1, f2, f3, f4) VALUES (%2, %3, %4, %5)")
                           .arg(OperatorTables::AccountUsageTable(), mdlDAO::QuoteSql(kUsageKind), mdlDAO::QuoteSql(what),
                                mdlDAO::QuoteSql(verdict), QString::number(order)));
}

QString yearOf(const QVariant& date)
{
    // A Null or unreadable date gives empty text, so the report line is still written, only
    // without its year.
    const std::optional<QDateTime> value = vb::toDateTime(date);
    return value ? QString::number(value->date().year()) : QString();
}

QString monthOf(const QVariant& date)
{
    const std::optional<QDateTime> value = vb::toDateTime(date);
    return value ? QString::number(value->date().month()) : QString();
}

// Lines of each voucher table: one report line per voucher, numbered by the lines read so far.
bool reportVoucherUsage(const QString& code, int& count)
{
    bool used = false;
    for (const QString& table : {QStringLiteral("xpzk"), QStringLiteral("xpzk_Next")}) {
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT fdate, ue, fperiod, fgroup, fnum FROM [%1] WHERE %2 "
                                                       "ORDER BY fperiod, fgroup, fnum")
                                            .arg(table, CodePrefixFilter(QStringLiteral("Facctid"), code)),
                                        jet::dbOpenSnapshot);
        // Duplicates are found by comparing with the line just read, which works only because the
        // query sorts by the same three fields. The list starts afresh for each table, so a
        // voucher found in both tables is reported in both.
        QStringList previous;
        for (; !rs->eof(); rs->moveNext()) {
            used = true;
            // Counted before the duplicate test, so the order numbers rise but can have gaps: a
            // voucher with three matching lines followed by another gives 1 and 4.
            ++count;
            const QStringList voucher{text(rs->field(2)), text(rs->field(3)), text(rs->field(4))};
            if (voucher == previous)
                continue;
            previous = voucher;
            addUsageLine(QStringLiteral("凭证：") + yearOf(rs->field(0)) + QStringLiteral("年") + text(rs->field(1))
                             + QStringLiteral("期") + voucher[1] + QStringLiteral("字") + voucher[2] + QStringLiteral("号"),
                         kHappened, count);
        }
        rs->close();
    }
    return used;
}

// The rows of the query, one report line each with the text the describer makes of the row.
bool reportRows(const QString& sql, int& count, const QString& verdict,
                const std::function<QString(const jet::Recordset&)>& describe)
{
    auto rs = mdlDAO::OpenRecordset(sql, jet::dbOpenSnapshot);
    bool used = false;
    for (; !rs->eof(); rs->moveNext()) {
        used = true;
        // The counter is raised before it is stored, so the first line of an otherwise empty
        // report has number 1 and later sections carry on from there.
        addUsageLine(describe(*rs), verdict, ++count);
    }
    rs->close();
    return used;
}

bool reportInventoryDocuments(const QString& code, int& count)
{
    // Keeps the date twice: converted for sorting, and as stored for the report line, so that an
    // unreadable date still shows its text.
    struct Document {
        QString type;
        std::optional<QDateTime> date;
        QString dateText;
        QString number;
    };
    std::vector<Document> documents;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT DjLx, fsrq, dh FROM jxcgczb WHERE ")
                                        + CodePrefixFilter(QStringLiteral("Kjkm"), code),
                                    jet::dbOpenSnapshot);
    // All rows are copied first, as the sort needs them together and the recordset can then be
    // closed before report lines are written.
    for (; !rs->eof(); rs->moveNext())
        documents.push_back({text(rs->field(0)), vb::toDateTime(rs->field(1)), text(rs->field(1)), text(rs->field(2))});
    rs->close();
    // By type, then by the date read as a date (an unreadable date first), as the stored text may not sort.
    std::stable_sort(documents.begin(), documents.end(), [](const Document& a, const Document& b) {
        // Documents with equal type and date keep the order in which they were read, because the
        // sort is stable.
        if (a.type != b.type)
            return a.type < b.type;
        return a.date.value_or(QDateTime()) < b.date.value_or(QDateTime());
    });
    // Only these types get a line with name, date and number. Others, J24 and J27 among them
    // although GetDocumentTypeName knows them, get the general line showing just the type code.
    static const QStringList named{QStringLiteral("J21"), QStringLiteral("J22"), QStringLiteral("J23"),
                                   QStringLiteral("J25"), QStringLiteral("J26"), QStringLiteral("J28"),
                                   QStringLiteral("J29")};
    for (const Document& d : documents) {
        // The list is matched in any case, so the type is upper-cased before the name lookup,
        // which would otherwise return an empty name for "j21".
        if (named.contains(d.type, Qt::CaseInsensitive))
            addUsageLine(GetDocumentTypeName(d.type.toUpper()) + QStringLiteral("：") + d.dateText + QStringLiteral("  ")
                             + d.number + QStringLiteral("号"),
                         QStringLiteral("    已使用！"), ++count);
        else
            addUsageLine(QStringLiteral("进销存：") + d.type + QLatin1Char(' '), kUsed, ++count);
    }
    return !documents.empty();
}

} // namespace

void ReplaceAccountCode(const QString& oldCode, const QString& replacement)
{
    // Trailing blanks are cut once here, so that the same code goes into each of the tables and
    // still equals the chart's code in later comparisons.
    const QString newCode = vb::RTrim(replacement);
    const AccountColumn columns[] = {
        {"gdzcmxb", "kmdm"},       {"gdzcmxb", "pzdykm"},      {"gdzcbdb", "object"},
    };
    for (const AccountColumn& c : columns)
        setWhereEqual(QString::fromLatin1(c.table), QString::fromLatin1(c.column), newCode, oldCode);
    for (const QString& table : AssetCardTables())
        setWhereEqual(table, QStringLiteral("kmdm"), newCode, oldCode);
    const AccountColumn others[] = {
        {"jxcgczb", "Kjkm"},      {"cunhuodaima", "Chxscbkm"}, {"cunhuodaima", "Chxssrkm"},
        {"cunhuodaima", "Chxxsekm"}, {"cunhuoleibie", "Chlbdykm"}, {"GZ_FYFP", "kjkm1"},
        {"GZ_FYFP", "kjkm2"},     {"zhanghzb", "kemux"},       {"zhanghzb", "kemuy"},
        {"hexiao_guanxibiao", "hscode"},
    };
    for (const AccountColumn& c : others)
        setWhereEqual(QString::fromLatin1(c.table), QString::fromLatin1(c.column), newCode, oldCode);
    // This column can hold a sub-account code, so an exact match would miss it. Moving 1001 to
    // 100201 turns "1001-A" into "100201-A". The cut is the length of the old code, since the
    // stored value still begins with that one.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE hexiao_guanxibiao SET hexiaokjkm = %1 WHERE %2")
                           .arg(RecodedValueSql(QStringLiteral("hexiaokjkm"), newCode, int(oldCode.size())),
                                CodePrefixFilter(QStringLiteral("hexiaokjkm"), oldCode)));
}

void AttachAuxItem(const QString& code, const QString& lineName, const QString& category, const QString& itemCode,
                   const QString& itemName)
{
    const QString subAccount = code + QLatin1Char('-') + itemCode;
    // The account code in Facctid is left unchanged; the sub-account code goes into Facctid1
    // beside it. The filter takes in rows of longer codes too, and they receive the same item.
    for (const QString& table : {QStringLiteral("xpzk"), QStringLiteral("xpzk_Next"), QStringLiteral("old_xpzk")})
        setItemColumns(table,
                       {QStringLiteral("Facctid1"), QStringLiteral("KmName"), QStringLiteral("fclsname1"),
                        QStringLiteral("fobjid1"), QStringLiteral("fobjname1")},
                       {subAccount, lineName, category, itemCode, itemName},
                       CodePrefixFilter(QStringLiteral("Facctid"), code));
    const QStringList assetItem{QStringLiteral("zjhskm"), QStringLiteral("zjid"), QStringLiteral("zjkmname")};
    const QStringList contraItem{QStringLiteral("fclsname"), QStringLiteral("fobjid"), QStringLiteral("fobjname")};
    const QStringList item{category, itemCode, itemName};
    // The asset table holds two accounts per row, each with its own set of item columns. The two
    // updates write different columns, so a row whose two accounts both match gets the item in
    // both places.
    setItemColumns(QStringLiteral("gdzcmxb"), assetItem, item, CodePrefixFilter(QStringLiteral("kmdm"), code));
    setItemColumns(QStringLiteral("gdzcmxb"), contraItem, item, CodePrefixFilter(QStringLiteral("pzdykm"), code));
    setItemColumns(QStringLiteral("gdzcbdb"), contraItem, item, CodePrefixFilter(QStringLiteral("object"), code));
    for (const QString& table : AssetCardTables())
        setItemColumns(table, assetItem, item, CodePrefixFilter(QStringLiteral("kmdm"), code));

    // Ties an account column to the two columns that hold its item category and item code in the
    // same table.
    struct ItemPair {
        const char* table;
        const char* account;
        const char* category;
        const char* item;
    };
    // Where a table has several account columns, each has its own pair, so the item lands only
    // beside the account that matched. A wrong pairing here would put the item on another account
    // of the row without an error.
    const ItemPair pairs[] = {
        {"jxcgczb", "Kjkm", "Hsxml", "hsxmdm"},           {"cunhuodaima", "Chxssrkm", "CHHSXML1", "CHHSXM1"},
        {"cunhuodaima", "Chxscbkm", "CHHSXML2", "CHHSXM2"}, {"cunhuodaima", "Chxxsekm", "CHHSXML3", "CHHSXM3"},
        {"cunhuoleibie", "Chlbdykm", "CHHSXML", "CHHSXM"},  {"GZ_FYFP", "kjkm1", "Hsxml1", "hsxmdm1"},
        {"GZ_FYFP", "kjkm2", "Hsxml2", "hsxmdm2"},          {"zhanghzb", "kemux", "hsxmx", "hsxmdmx"},
        {"zhanghzb", "kemuy", "hsxmy", "hsxmdmy"},          {"hexiao_guanxibiao", "hscode", "hsxmname", "hsxmcode"},
    };
    for (const ItemPair& p : pairs)
        setItemColumns(QString::fromLatin1(p.table), {QString::fromLatin1(p.category), QString::fromLatin1(p.item)},
                       {category, itemCode}, equalFilter(QString::fromLatin1(p.account), code));
    // Unlike the updates above, which set fixed values, this one appends to what is stored: "1001"
    // becomes "1001-A", and a second run would make it "1001-A-A". It has to run once per
    // attachment. The rows are chosen by hscode, which this function does not change.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE hexiao_guanxibiao SET hexiaokjkm = hexiaokjkm & %1 WHERE %2")
                           .arg(mdlDAO::QuoteSql(QLatin1Char('-') + itemCode), equalFilter(QStringLiteral("hscode"), code)));
}

void RenameVoucherWord(const QString& oldWord, const QString& replacement)
{
    // The new word is trimmed once for all the tables, because voucher numbers are looked up by
    // comparing the word as a whole.
    const QString newWord = vb::RTrim(replacement);
    const AccountColumn columns[] = {
        {"xpzk", "Fgroup"},     {"xpzk_Next", "Fgroup"}, {"gdzcmxb", "pzzz"},
        {"gdzcbdb", "Credence"}, {"jxcgczb", "pzlx"},    {"GZ_FYFP", "xpzz"},
        {"zhanghzb", "l5"},     {"hexiao_guanxibiao", "pzzx"}, {"hexiao_guanxibiao", "pzzy"},
    };
    for (const AccountColumn& c : columns)
        setWhereEqual(QString::fromLatin1(c.table), QString::fromLatin1(c.column), newWord, oldWord);
}

void ClearAccountUsageReport()
{
    // Only rows carrying this report's mark are deleted, so rows of another kind in the same table
    // stay.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM ") + OperatorTables::AccountUsageTable() + QStringLiteral(" WHERE f1 = ")
                       + mdlDAO::QuoteSql(kUsageKind));
}

bool ReportAccountUsage(const QString& code)
{
    // Clearing comes first, so an account without uses ends with an empty report and not with the
    // lines of the account checked before it.
    ClearAccountUsageReport();
    // Passed by reference through the sections, so the order numbers continue from one to the next
    // and the report keeps the order of the calls below.
    int count = 0;
    bool used = reportVoucherUsage(code, count);

    int period = 0;
    for (const QString& table : AssetCardTables()) {
        const QString label = QStringLiteral("固定资产%1：").arg(period++);
        // The results are joined with |= and not with ||, which would skip the later sections once
        // a use was found and leave their lines out of the report.
        used |= reportRows(QStringLiteral("SELECT daima FROM [%1] WHERE %2 ORDER BY daima")
                               .arg(table, CodePrefixFilter(QStringLiteral("kmdm"), code)),
                           count, kHappened, [&](const jet::Recordset& r) { return label + text(r.field(0)); });
    }
    used |= reportRows(QStringLiteral("SELECT name FROM gdzcbdb WHERE %1 ORDER BY name")
                           .arg(CodePrefixFilter(QStringLiteral("object"), code)),
                       count, kHappened,
                       [](const jet::Recordset& r) { return QStringLiteral("固定资产变动方式：") + text(r.field(0)); });
    used |= reportRows(QStringLiteral("SELECT rzrq, daima FROM gdzcmxb WHERE %1 ORDER BY fperiod, daima")
                           .arg(CodePrefixFilter(QStringLiteral("kmdm"), code)),
                       count, kHappened, [](const jet::Recordset& r) {
                           return QStringLiteral("固定资产卡片：") + yearOf(r.field(0)) + QStringLiteral("年")
                                  + monthOf(r.field(0)) + QStringLiteral("期") + text(r.field(1)) + QStringLiteral("号");
                       });
    for (const auto& [column, label] : {std::pair{QStringLiteral("Kjkm1"), QStringLiteral("费用科目")},
                                        std::pair{QStringLiteral("Kjkm2"), QStringLiteral("应付工资")}}) {
        // One matching row is enough here: the line names only the kind of payroll account, so
        // further rows would repeat the same text. At most one line is written per column.
        used |= reportRows(QStringLiteral("SELECT TOP 1 %1 FROM GZ_FYFP WHERE %2").arg(column, CodePrefixFilter(column, code)),
                           count, kUsed, [&](const jet::Recordset&) { return QStringLiteral("工资：") + label; });
    }
    used |= reportInventoryDocuments(code, count);
    // The three accounts are tested in one query so that a stock item using the code in several of
    // them is listed once.
    used |= reportRows(QStringLiteral("SELECT CHMC FROM Cunhuodaima WHERE %1 OR %2 OR %3 ORDER BY CHDM")
                           .arg(CodePrefixFilter(QStringLiteral("Chxscbkm"), code),
                                CodePrefixFilter(QStringLiteral("Chxssrkm"), code),
                                CodePrefixFilter(QStringLiteral("Chxxsekm"), code)),
                       count, kUsed, [](const jet::Recordset& r) { return QStringLiteral("存货编码：") + text(r.field(0)); });
    used |= reportRows(QStringLiteral("SELECT CHLBMC FROM Cunhuoleibie WHERE %1 ORDER BY CHLBDM")
                           .arg(CodePrefixFilter(QStringLiteral("Chlbdykm"), code)),
                       count, kUsed, [](const jet::Recordset& r) { return QStringLiteral("存货类别：") + text(r.field(0)); });
    // As with the stock items, a row matching on both of its accounts gives a single line.
    used |= reportRows(QStringLiteral("SELECT name FROM zhanghzb WHERE %1 OR %2 ORDER BY id")
                           .arg(CodePrefixFilter(QStringLiteral("kemux"), code),
                                CodePrefixFilter(QStringLiteral("kemuy"), code)),
                       count, kUsed, [](const jet::Recordset& r) { return QStringLiteral("往来：") + text(r.field(0)); });
    // Automatic-transfer lines name accounts too: a deleted or moved account would leave them dangling.
    used |= reportRows(QStringLiteral("SELECT zzname FROM zzmx WHERE %1 ORDER BY zzname")
                           .arg(CodePrefixFilter(QStringLiteral("kmid"), code)),
                       count, kUsed, [](const jet::Recordset& r) { return QStringLiteral("自动转账：") + text(r.field(0)); });
    return used;
}

bool IsFormLoaded(const QString& formName) { return FormRegistry::IsFormOpen(formName); }

void ShowHourglass() { SetScreenMousePointer(vbHourglass); }

// Sets the default pointer and not the one shown before, so with nested use the inner call already
// ends the hourglass of the outer one.
void RestoreMousePointer() { SetScreenMousePointer(vbDefault); }

} // namespace mAccount
