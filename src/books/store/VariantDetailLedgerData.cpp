/*
 * Builds the detail ledger of one account for a range of months in four layouts: quantity,
 * quantity with unit prices, foreign currency, or quantity and foreign currency together.
 * ReadBookHeader has to run first, as it sets the opening period, currency codes and quantity
 * decimals that the other steps read. BuildAccountList then gives the accounts worth showing, and
 * ReadAccount turns one of them into columns of text cells: the opening row, the voucher lines
 * with a running balance, and two total rows after each month that has lines. Amounts are added as
 * whole cents and quantities as scaled decimals, so no binary rounding builds up in the balances.
 */
#include "books/store/VariantDetailLedgerData.h"

#include "books/store/OpeningCaption.h"
#include "books/store/VariantValues.h"
#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "ledger/store/mAccount.h"
#include "platform/vb/vb.h"
#include "vouchers/store/ACCT_Pub.h"
#include "vouchers/store/VoucherTables.h"

#include <algorithm>
#include <tuple>

namespace books {

namespace {

const QString kDetailDebitSide = QStringLiteral("借");
const QString kDetailCreditSide = QStringLiteral("贷");
const QString kDetailQuantityBook = QStringLiteral("数量三栏帐");

bool sameDetailText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString detailQty(const QString& text) { return mdlGlobal::FormatQtyPrice(text, QStringLiteral("SL")); }
QString detailPrice(const QString& text) { return mdlGlobal::FormatQtyPrice(text, QStringLiteral("DJ")); }

// A stored value through a fixed pattern, empty for Null.
QString detailFormatted(const QVariant& v, const QString& pattern)
{
    // A stored 0 is not Null and is shown, as "0.00" under the pattern "###0.00".
    return variants::isNull(v) ? QString() : vb::Format(QVariant(vb::Val(v)), pattern);
}

// An amount over its quantity as a unit price with the book's decimals, rounded once; empty when the
// quantity is 0.
QString detailUnitPrice(qint64 cents, const vb::Scaled& quantity)
{
    // Without this the division below would have a zero divisor, as on an account that has an
    // amount but no quantity.
    if (quantity.isZero())
        return {};
    // The clamp keeps the book's price digits within 0 to 9. With 2 digits, 1000 cents over 3
    // units is 10.00 / 3 = 3.33.
    return detailPrice(vb::divide(vb::Cents::fromCents(cents).toScaled(), quantity, std::clamp(mdlGlobal::gintPriceDigits, 0, 9)).toText());
}

// The year's movement, in cents, from before the book's start, for which there are no voucher
// lines. The reader is passed in so that the standard and foreign amounts go through the same
// call.
qint64 detailMovement(QString (*read)(const QString&, const QString&, const QString&), const QString& side,
                const QString& code)
{
    return cellCents(read(side, code, mAccount::GetMonthBeforeStart()));
}

} // namespace

// Must agree with the number of cells columnsOf gives for the kind, as ReadAccount sizes its
// columns by this and indexes them by cell. Each layout is 5 leading cells plus its blocks: 5 + 5
// + 4 = 14, 5 + 10 = 15, 5 + 5 + 5 + 4 = 19.
int VariantDetailLedgerData::ColumnCount(DetailKind kind)
{
    switch (kind) {
    case DetailKind::Quantity: return 14;
    case DetailKind::QuantityPrice: return 15;
    case DetailKind::Foreign: return 14;
    case DetailKind::QuantityForeign: return 19;
    }
    return 0;
}

void VariantDetailLedgerData::ReadBookHeader()
{
    // Stays empty for the layouts without foreign currency; lineFilter then uses the standard
    // currency or none at all.
    currencyCode_ = foreign() ? variants::CurrencyCodeOf(sel_.VOriginal) : QString();
    const auto info = Factory::NewBaseInfo();
    bookName_ = info->AcctBookName();
    yearText_ = QString::number(info->PeriodYear());
    stdMoneyCode_ = info->StdMoneyCode();
    // Becomes the suffix of the chart's balance columns (z, w, s and their movements) in the
    // queries below.
    period_ = variants::OpeningPeriod(sel_.StartKjqj);
    quantityDecimals_ = VoucherTables::QuantityDecimals();
}

// Lists, in code order, the lowest accounts that suit the layout and have an opening balance or a
// line up to the last month. An end month before the start month gives an empty list.
QStringList VariantDetailLedgerData::BuildAccountList()
{
    QStringList out;
    if (sel_.EndKjqj < sel_.StartKjqj)
        return out;
    struct Candidate {
        QString code, kmbj, parent, zb, bbhs;
        double opening = 0;
    };
    std::vector<Candidate> chart;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT Facctid, Kmbj, Sjkm, Zb, Bbhs, [z%1] FROM qpyeyjlj WHERE NOT "
                                                   "IsNull(Facctid) ORDER BY Facctid")
                                        .arg(period_));
    for (; !rs->eof(); rs->moveNext())
        chart.push_back({variants::text(rs->field(0)), variants::text(rs->field(1)), variants::text(rs->field(2)),
                         variants::text(rs->field(3)), variants::text(rs->field(4)), vb::Val(rs->field(5))});
    // Two sets, because item sub-accounts (codes with a hyphen) count as children in one only. If
    // 1122 has just the child 1122-C01, it is in parents but not in parentsOfReal: the quantity
    // layouts pass over it, while the foreign layout goes on to decide by the item choice.
    QHash<QString, bool> parents, parentsOfReal;
    for (const Candidate& c : chart) {
        parents.insert(c.parent.toUpper(), true);
        if (!c.code.contains(u'-'))
            parentsOfReal.insert(c.parent.toUpper(), true);
    }
    const QString start = sel_.StartFacctid.toUpper(), end = sel_.EndFacctid.toUpper();
    auto inRange = [&](const QString& code) {
        const QString key = code.toUpper();
        // The end code takes in its whole subtree: with end 1002, the code 100201 sorts after it
        // but is still in range. An empty end code lets every code through.
        return (key >= start && key <= end) || key.startsWith(end);
    };
    // The codes of the lines up to the last month, in any currency, inside the account range.
    QStringList used;
    // Lines before the start month count too, so an account that moved earlier in the year is
    // listed even when its opening balance is 0.
    for (auto lines = mdlDAO::OpenRecordset(
             QStringLiteral("SELECT DISTINCT facctid1 FROM xpzk WHERE Val(ue) <= %1").arg(sel_.EndKjqj));
         !lines->eof(); lines->moveNext()) {
        const QString code = variants::text(lines->field(0));
        if (inRange(code))
            used << code.toUpper();
    }
    // Sel_.Hsxm has two special values, (所有项目) for all items and (无) for none; anything else names
    // one item class. It matters to the foreign layout alone.
    const bool itemsOnly = kind_ == DetailKind::Foreign && sel_.Hsxm != QStringLiteral("(所有项目)")
                           && sel_.Hsxm != QStringLiteral("(无)");
    const bool noItems = kind_ == DetailKind::Foreign && sel_.Hsxm == QStringLiteral("(无)");
    for (const Candidate& c : chart) {
        if (!inRange(c.code))
            continue;
        const QString key = c.code.toUpper();
        bool listed = false;
        if (kind_ == DetailKind::Foreign) {
            if (!sameDetailText(c.bbhs, sel_.VOriginal) || parentsOfReal.contains(key))
                continue;
            const bool isItem = c.code.contains(u'-');
            if (itemsOnly) {
                // The part after the first hyphen: "1122-C01" gives "C01". The item range is
                // compared as text, so "10" comes before "9".
                const QString item = c.code.section(u'-', 1);
                if (!isItem || c.kmbj != sel_.Hsxm || item < sel_.StartHsxmCode || item > sel_.EndHsxmCode)
                    continue;
            }
            if (noItems && isItem)
                continue;
            // An account with items is represented by those items, so listing it as well would
            // show the same lines twice. With (无) it is the other way round: the items are skipped
            // above and the account stands for them.
            const bool hasItems = std::any_of(chart.begin(), chart.end(), [&](const Candidate& o) {
                return o.code.contains(u'-') && o.code.toUpper().startsWith(key + u'-');
            });
            if (hasItems && !noItems)
                continue;
            // With (无), a line on 1122-C01 is enough to list 1122. This has to go with lineFilter,
            // which in that case reads the lines by code prefix.
            listed = c.opening != 0
                     || std::any_of(used.begin(), used.end(),
                                    [&](const QString& u) { return noItems ? u.startsWith(key) : u == key; });
        } else {
            // The quantity layouts take accounts kept as 数量三栏帐 that have no children of either
            // sort, item sub-accounts included.
            if (c.zb != kDetailQuantityBook || parents.contains(key))
                continue;
            if (kind_ == DetailKind::QuantityForeign && !sameDetailText(c.bbhs, sel_.VOriginal))
                continue;
            // Unless all currencies are asked for, a layout without foreign currency takes
            // accounts whose Bbhs is "no", just as lineFilter then keeps to lines in the standard
            // currency.
            if (kind_ != DetailKind::QuantityForeign && !allCurrencies() && !sameDetailText(c.bbhs, QStringLiteral("no")))
                continue;
            listed = c.opening != 0 || used.contains(key);
        }
        if (listed)
            out << c.code;
    }
    return out;
}

// The WHERE condition for one account's lines: its own code, or its code as a prefix when items
// are folded into it; then the item class and range, if one was chosen; then the currency. With
// all currencies in a layout without foreign currency, no currency condition is added.
QString VariantDetailLedgerData::lineFilter(const QString& code) const
{
    QString filter;
    if (kind_ == DetailKind::Foreign && sel_.Hsxm == QStringLiteral("(无)"))
        filter = mAccount::CodePrefixFilter(QStringLiteral("facctid1"), code);
    else
        filter = QStringLiteral("facctid1 = ") + mdlDAO::QuoteSql(code);
    if (kind_ == DetailKind::Foreign && sel_.Hsxm != QStringLiteral("(所有项目)") && sel_.Hsxm != QStringLiteral("(无)"))
        filter += QStringLiteral(" AND fclsname1 = %1 AND fobjid1 >= %2 AND fobjid1 <= %3")
                      .arg(mdlDAO::QuoteSql(sel_.Hsxm), mdlDAO::QuoteSql(sel_.StartHsxmCode),
                           mdlDAO::QuoteSql(sel_.EndHsxmCode));
    if (foreign())
        filter += QStringLiteral(" AND fcyid = ") + mdlDAO::QuoteSql(currencyCode_);
    else if (!allCurrencies())
        filter += QStringLiteral(" AND fcyid = ") + mdlDAO::QuoteSql(stdMoneyCode_);
    return filter;
}

// Reads from the first month of the year, not from the start month, because ReadAccount needs the
// earlier lines for its year-to-date totals.
std::vector<VariantDetailLedgerData::Line> VariantDetailLedgerData::readLines(const QString& code) const
{
    // The voucher number and fcash as numbers, kept beside the line just for the sort.
    struct Read {
        Line line;
        double number = 0, cash = 0;
    };
    std::vector<Read> read;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT ue, fdate, fgroup, fnum, fexp, fdebit, fcredit, ffcyamtborrow, "
                                                   "ffcyamtlend, sdebit, scredit, fprice, fexchrate, fcash FROM xpzk WHERE "
                                                   "%1 AND Val(ue) <= %2")
                                        .arg(lineFilter(code), QString::number(sel_.EndKjqj)));
    for (; !rs->eof(); rs->moveNext()) {
        Read r;
        r.line.month = static_cast<int>(vb::Val(rs->field(0)));
        r.line.date = rs->field(1).toDateTime();
        r.line.word = variants::text(rs->field(2));
        r.line.number = variants::text(rs->field(3));
        r.line.summary = variants::text(rs->field(4));
        r.line.debit = rs->field(5);
        r.line.credit = rs->field(6);
        r.line.fcyDebit = rs->field(7);
        r.line.fcyCredit = rs->field(8);
        r.line.qtyDebit = rs->field(9);
        r.line.qtyCredit = rs->field(10);
        r.line.price = rs->field(11);
        r.line.rate = rs->field(12);
        r.number = vb::Val(r.line.number);
        r.cash = vb::Val(rs->field(13));
        read.push_back(std::move(r));
    }
    // By date, the order within a month is date, number, word, fcash; otherwise it is number,
    // word, date, fcash. Number 12 of 5 March and number 3 of 9 March thus come as 12, 3 by date
    // and as 3, 12 by number.
    const bool byDate = sel_.strOrderby == QStringLiteral("Data-Pz");
    const QHash<QString, int> ranks = VoucherTables::WordRanks();
    // A word without a rank takes the count of ranked words as its rank; words of equal rank are
    // then put in order by their text.
    const auto wordKey = [&ranks](const Read& r) {
        return std::make_pair(ranks.value(r.line.word, int(ranks.size())), r.line.word.toUpper());
    };
    const std::pair<int, QString> none{0, QString()};
    std::stable_sort(read.begin(), read.end(), [&](const Read& a, const Read& b) {
        // Both orders share one tuple type: the places an order does not use hold the same
        // constant for all lines, so they cannot decide. The month always comes first.
        const auto keyA = std::make_tuple(a.line.month, byDate ? 0.0 : a.number, byDate ? none : wordKey(a), a.line.date,
                                          byDate ? a.number : 0.0, byDate ? wordKey(a) : none, a.cash);
        const auto keyB = std::make_tuple(b.line.month, byDate ? 0.0 : b.number, byDate ? none : wordKey(b), b.line.date,
                                          byDate ? b.number : 0.0, byDate ? wordKey(b) : none, b.cash);
        return keyA < keyB;
    });
    std::vector<Line> lines;
    for (Read& r : read)
        lines.push_back(std::move(r.line));
    return lines;
}

// The row before the lines, read from the chart's columns for period_. It also hands back the
// account's full name, direction and unit. When the chart has no such code, direction and unit
// keep the caller's values and the row has just its caption.
VariantDetailLedgerData::Row VariantDetailLedgerData::openingRow(const QString& code, QString& fullName,
                                                                 QString& direction, QString& unit) const
{
    Row row;
    row.summary = UIAccount::GetOpeningCaption(sel_.StartKjqj);
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT jd, jldw, [z%1], [w%1], [s%1], [fdebit%1], [fcredit%1], "
                                                   "[wdebit%1], [wcredit%1], [sdebit%1], [scredit%1] FROM qpyeyjlj WHERE "
                                                   "Facctid = %2")
                                        .arg(period_, mdlDAO::QuoteSql(code)));
    fullName = ACCT_Pub::GetAccountFullNameText(code);
    if (rs->eof())
        return row;
    direction = variants::text(rs->field(0));
    unit = quantities() ? variants::text(rs->field(1)) : QString();
    row.stdBalance = variants::centsText(rs->field(2));
    row.stdDebit = variants::centsText(rs->field(5));
    row.stdCredit = variants::centsText(rs->field(6));
    if (foreign()) {
        row.fcyBalance = variants::centsText(rs->field(3));
        row.fcyDebit = variants::centsText(rs->field(7));
        row.fcyCredit = variants::centsText(rs->field(8));
        // Both balances are texts of cents, so the factor of 100 cancels out: 720000 / 100000
        // gives 7.2000. A foreign balance of 0 leaves the rate empty.
        if (kind_ == DetailKind::Foreign && vb::Val(row.fcyBalance) != 0)
            row.rate = vb::Format(QVariant(vb::Val(row.stdBalance) / vb::Val(row.fcyBalance)), QStringLiteral("###0.0000"));
    }
    if (kind_ == DetailKind::QuantityPrice) {
        row.qtyBalance = variants::isNull(rs->field(4)) ? QString() : detailQty(variants::storedText(rs->field(4)));
        row.qtyDebit = variants::isNull(rs->field(9)) ? QString() : detailQty(variants::storedText(rs->field(9)));
        row.qtyCredit = variants::isNull(rs->field(10)) ? QString() : detailQty(variants::storedText(rs->field(10)));
        // The stored balances carry no price, so each price is worked out as amount over quantity,
        // and is empty where the quantity is 0.
        row.debitPrice = detailUnitPrice(variants::cents(rs->field(5)), variants::quantity(rs->field(9), quantityDecimals_));
        row.creditPrice = detailUnitPrice(variants::cents(rs->field(6)), variants::quantity(rs->field(10), quantityDecimals_));
        row.balancePrice = detailUnitPrice(variants::cents(rs->field(2)), variants::quantity(rs->field(4), quantityDecimals_));
    } else if (quantities()) {
        row.qtyBalance = variants::storedText(rs->field(4));
        row.qtyDebit = variants::storedText(rs->field(9));
        row.qtyCredit = variants::storedText(rs->field(10));
    }
    // The row's direction is blank on a zero balance, also in the quantity and foreign blocks,
    // which share this field. The direction handed back to the caller is still the account's own.
    row.direction = vb::Val(row.stdBalance) != 0 ? direction : QString();
    return row;
}

// Gives the result by column, with one cell per row in each. The balances run on from one line to
// the next through the whole month range, starting from the opening row.
std::vector<QStringList> VariantDetailLedgerData::ReadAccount(const QString& code, QString& fullName,
                                                              QString& direction, QString& unit)
{
    std::vector<QStringList> columns(ColumnCount(kind_));
    std::vector<Row> rows;
    rows.push_back(openingRow(code, fullName, direction, unit));
    const QString jd = direction;
    // An account with neither direction gets no running balance: its lines show movements and
    // leave the balance cells empty.
    const bool sided = jd == kDetailDebitSide || jd == kDetailCreditSide;
    // Turns debit less credit into growth on the account's own side. A credit account at 100000
    // cents with a debit of 5000 and a credit of 20000 goes to 100000 - (5000 - 20000) = 115000.
    const int sign = jd == kDetailCreditSide ? -1 : 1;
    qint64 stdBalance = cellCents(rows[0].stdBalance);
    qint64 fcyBalance = cellCents(rows[0].fcyBalance);
    const int places = quantityDecimals_;
    // Starts from the text in the opening row, so in the price layout the balance runs on from the
    // formatted quantity that is shown there.
    vb::Scaled qtyBalance = variants::quantity(rows[0].qtyBalance, places);
    const std::vector<Line> lines = readLines(code);

    // The base of each year-to-date total: what moved this year before the book's start. The
    // voucher lines are added to a copy of it, month by month.
    Totals before;
    before.debit = detailMovement(&mAccount::GetAmountMovement, QStringLiteral("借方"), code);
    before.credit = detailMovement(&mAccount::GetAmountMovement, QStringLiteral("贷方"), code);
    if (foreign()) {
        before.fcyDebit = detailMovement(&mAccount::GetForeignMovement, QStringLiteral("借方"), code);
        before.fcyCredit = detailMovement(&mAccount::GetForeignMovement, QStringLiteral("贷方"), code);
    }
    if (quantities()) {
        before.qtyDebit = variants::quantity(mAccount::GetQuantityMovement(QStringLiteral("借方"), code, mAccount::GetMonthBeforeStart()), places);
        before.qtyCredit = variants::quantity(mAccount::GetQuantityMovement(QStringLiteral("贷方"), code, mAccount::GetMonthBeforeStart()), places);
    }
    auto add = [places](Totals& t, const Line& line) {
        t.debit += variants::cents(line.debit);
        t.credit += variants::cents(line.credit);
        t.fcyDebit += variants::cents(line.fcyDebit);
        t.fcyCredit += variants::cents(line.fcyCredit);
        t.qtyDebit += variants::quantity(line.qtyDebit, places);
        t.qtyCredit += variants::quantity(line.qtyCredit, places);
    };

    for (int m = sel_.StartKjqj; m <= sel_.EndKjqj; ++m) {
        // The year-to-date sums are built anew for each month from before and all lines up to that
        // month. With start month 3, the first total already holds January and February, though
        // their lines are not shown.
        Totals month, toDate = before;
        bool any = false;
        for (const Line& line : lines) {
            // Has to come before the month test below, which skips the lines of earlier months.
            if (line.month <= m)
                add(toDate, line);
            if (line.month != m)
                continue;
            any = true;
            add(month, line);
            Row row;
            // Month and day are those of the voucher's date, while the line's place in the ledger
            // follows its stored month. Without a valid date both cells stay empty.
            if (line.date.isValid()) {
                row.month = QString::number(line.date.date().month());
                row.day = QString::number(line.date.date().day());
            }
            row.word = line.word;
            row.number = line.number;
            row.summary = line.summary;
            row.direction = jd;
            addLineMovement(row, line);
            if (sided) {
                stdBalance += sign * (variants::cents(line.debit) - variants::cents(line.credit));
                fcyBalance += sign * (variants::cents(line.fcyDebit) - variants::cents(line.fcyCredit));
                const vb::Scaled moved = variants::quantity(line.qtyDebit, places) - variants::quantity(line.qtyCredit, places);
                qtyBalance += sign < 0 ? -moved : moved;
                if (kind_ == DetailKind::QuantityPrice) // each row adds to the rounded balance above
                    qtyBalance = variants::quantity(detailQty(qtyBalance.toText()), places);
                row.stdBalance = QString::number(stdBalance);
                if (foreign())
                    row.fcyBalance = QString::number(fcyBalance);
                // The price layout shows the balance quantity in the book's format and works out
                // its price from the running amount and quantity; the other quantity layouts show
                // the exact running quantity and no balance price.
                if (kind_ == DetailKind::QuantityPrice) {
                    row.qtyBalance = detailQty(qtyBalance.toText());
                    row.balancePrice = detailUnitPrice(stdBalance, qtyBalance);
                } else if (quantities()) {
                    row.qtyBalance = variants::quantityText(qtyBalance);
                }
            }
            rows.push_back(std::move(row));
        }
        // A month without lines adds no total rows.
        if (!any)
            continue;
        // A copy, not a reference: the push_back below may move the rows, and the second total
        // needs the last line's balances as well.
        const Row last = rows.back();
        rows.push_back(totalRow(QStringLiteral("本期合计"), month, last));
        rows.back().direction = jd;
        rows.push_back(totalRow(QStringLiteral("本年累计"), toDate, last));
        rows.back().direction = jd;
    }
    for (const Row& row : rows) {
        const QStringList cells = columnsOf(row);
        for (int c = 0; c < cells.size(); ++c)
            columns[c] << cells[c];
    }
    return columns;
}

// Fills the movement cells of one line; the balances are left to ReadAccount.
void VariantDetailLedgerData::addLineMovement(Row& row, const Line& line) const
{
    if (kind_ == DetailKind::QuantityPrice) {
        // A side shows when it carries an amount or a quantity, so that no quantity goes unseen.
        const bool debitSide = vb::Val(line.debit) != 0 || vb::Val(line.qtyDebit) != 0;
        const bool creditSide = vb::Val(line.credit) != 0 || vb::Val(line.qtyCredit) != 0;
        if (debitSide) {
            row.qtyDebit = variants::isNull(line.qtyDebit) ? QString() : detailQty(variants::storedText(line.qtyDebit));
            // The price stored on the line, not amount over quantity as in the opening and total
            // rows.
            row.debitPrice = variants::isNull(line.price) ? QString() : detailPrice(variants::storedText(line.price));
            row.stdDebit = variants::centsText(line.debit);
        }
        if (creditSide) {
            row.qtyCredit = variants::isNull(line.qtyCredit) ? QString() : detailQty(variants::storedText(line.qtyCredit));
            row.creditPrice = variants::isNull(line.price) ? QString() : detailPrice(variants::storedText(line.price));
            row.stdCredit = variants::centsText(line.credit);
        }
        return;
    }
    row.stdDebit = variants::centsText(line.debit);
    row.stdCredit = variants::centsText(line.credit);
    if (quantities()) {
        row.qtyDebit = variants::storedText(line.qtyDebit);
        row.qtyCredit = variants::storedText(line.qtyCredit);
        // These layouts have a single price column, so the price is shown whichever side the line
        // is on.
        row.price = detailFormatted(line.price, QStringLiteral("###0.00"));
    }
    if (foreign()) {
        row.fcyDebit = variants::centsText(line.fcyDebit);
        row.fcyCredit = variants::centsText(line.fcyCredit);
        row.rate = detailFormatted(line.rate, QStringLiteral("###0.0000"));
    }
}

// Movements come from the sums, balances are repeated from the month's last line, since a total
// does not move the balance. The single price and rate cells stay empty, as a total has no one
// price or rate.
VariantDetailLedgerData::Row VariantDetailLedgerData::totalRow(const QString& caption, const Totals& sums,
                                                               const Row& last) const
{
    Row row;
    row.summary = caption;
    row.stdDebit = QString::number(sums.debit);
    row.stdCredit = QString::number(sums.credit);
    row.stdBalance = last.stdBalance;
    if (foreign()) {
        row.fcyDebit = QString::number(sums.fcyDebit);
        row.fcyCredit = QString::number(sums.fcyCredit);
        row.fcyBalance = last.fcyBalance;
    }
    if (kind_ == DetailKind::QuantityPrice) {
        row.qtyDebit = detailQty(sums.qtyDebit.toText());
        row.qtyCredit = detailQty(sums.qtyCredit.toText());
        // The average price of the side over the total's lines: 10 units for 100.00 and 30 units
        // for 500.00 give 600.00 / 40 = 15.00.
        row.debitPrice = detailUnitPrice(sums.debit, sums.qtyDebit);
        row.creditPrice = detailUnitPrice(sums.credit, sums.qtyCredit);
        row.balancePrice = last.balancePrice;
        row.qtyBalance = last.qtyBalance;
    } else if (quantities()) {
        row.qtyDebit = variants::quantityText(sums.qtyDebit);
        row.qtyCredit = variants::quantityText(sums.qtyCredit);
        row.qtyBalance = last.qtyBalance;
    }
    return row;
}

// Puts a row's fields in the order of the layout's columns. A change here has to be matched in
// ColumnCount. The direction is repeated in front of each balance, except in the price layout,
// which has one direction for both quantity and amount.
QStringList VariantDetailLedgerData::columnsOf(const Row& r) const
{
    const QStringList head{r.month, r.day, r.word, r.number, r.summary};
    const QStringList standard{r.stdDebit, r.stdCredit, r.direction, r.stdBalance};
    switch (kind_) {
    case DetailKind::Quantity:
        return head + QStringList{r.qtyDebit, r.qtyCredit, r.direction, r.qtyBalance, r.price} + standard;
    case DetailKind::QuantityPrice:
        return head
               + QStringList{r.qtyDebit,  r.debitPrice, r.stdDebit,   r.qtyCredit,   r.creditPrice,
                             r.stdCredit, r.direction,  r.qtyBalance, r.balancePrice, r.stdBalance};
    case DetailKind::Foreign:
        return head + QStringList{r.fcyDebit, r.fcyCredit, r.direction, r.fcyBalance, r.rate} + standard;
    case DetailKind::QuantityForeign:
        return head + QStringList{r.qtyDebit, r.qtyCredit, r.direction, r.qtyBalance, r.price}
               + QStringList{r.fcyDebit, r.fcyCredit, r.direction, r.fcyBalance, r.rate} + standard;
    }
    return head;
}

} // namespace books
