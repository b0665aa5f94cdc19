/*
 * Fills the report grid with fixed-asset movements in two layouts that share ten amount columns.
 * The statement walks the categories, then the period's cards in each, then the change records of
 * each card, and adds up subtotals and a grand total as rows are written. The detail walks the
 * posted change records instead, looks up the card for the month in each record's date, and writes
 * no totals. Both load the method kinds once, before their loops, to tell increases from
 * decreases. The grid is reset first, because rows are then appended below the headings.
 */
#include "reports/builders/AssetChangeStatements.h"

#include "core/mdlDAO.h"
#include "platform/ui/FlexGrid.h"
#include "reports/PUB_Report.h"
#include "reports/builders/AssetReportBasics.h"

#include <QRegularExpression>
#include <map>

namespace AssetReports {

namespace {

using reportgrid::Amount;
using reportgrid::Left;
using reportgrid::Right;
using vb::Cents;

// The spaces alternate along the ten columns: an argument of 12 gives 12, 13, 12, 13 and so on,
// another value gives 13, 12, 13, 12. The group caption follows the index (0 to 3 cost, 4 to 7
// depreciation, 8 and 9 net value), so the headers must keep their order.
std::vector<reportgrid::Column> amountColumns(int firstSpaces)
{
    const QString cost = QStringLiteral("原值"), depreciation = QStringLiteral("累计折旧"), net = QStringLiteral("净值");
    const char* const headers[] = {"期初余额", "借方", "贷方", "期末余额", "期初余额", "借方", "贷方", "期末余额", "期初净值", "期末净值"};
    std::vector<reportgrid::Column> columns;
    for (int i = 0; i < 10; ++i) {
        const QString group = i < 4 ? cost : i < 8 ? depreciation : net;
        const int spaces = (i % 2 == 0) == (firstSpaces == 12) ? 12 : 13;
        columns.push_back({QString::fromUtf8(headers[i]), Right, spaces, group});
    }
    return columns;
}

// The kind of a change record's method: true for an increase, false for a decrease, nothing when
// the method is no longer in the book.
std::map<QString, bool> methodKinds()
{
    std::map<QString, bool> kinds;
    // emplace keeps the first row when a name occurs twice; a nonzero style counts as an increase.
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT name, style FROM gdzcbdb")); !rs->eof(); rs->moveNext())
        kinds.emplace(reportgrid::Text(rs->field(0)), rs->field(1).toInt() != 0);
    return kinds;
}

// Cuts the three-character prefix before the lookup, so "减少：出售" is looked up as "出售". An unknown
// name yields nullopt, which equals neither true nor false, so both branches in the callers pass
// over it.
std::optional<bool> kindOf(const std::map<QString, bool>& kinds, const QString& bdfs)
{
    const auto found = kinds.find(bdfs.mid(3));
    if (found == kinds.end())
        return std::nullopt;
    return found->second;
}

void enableMerging(ui::FlexGrid& grid, int textColumns, int mode)
{
    grid.setMergeCells(mode);
    grid.setMergeRow(0, true);
    for (int c = 0; c < textColumns; ++c)
        grid.setMergeCol(c, true);
}

// Ten sums over the amount columns 3 … 12 of the statement.
struct Sums {
    Cents v[10];
    void add(const Sums& other)
    {
        for (int i = 0; i < 10; ++i)
            v[i] += other.v[i];
    }
};

// Column 3 + i takes sums.v[i], so the order of v must match amountColumns. The row is appended
// first because the padding length comes from the row count after it, which differs from row to
// row.
void writeSumRow(ui::FlexGrid& grid, const QString& label, const Sums& sums)
{
    const int row = reportgrid::AppendRow(grid);
    // Every cell of a summary row carries as many spaces as the grid has rows, so no two cells join.
    const QString pad(grid.Rows(), u' ');
    grid.setTextMatrix(row, 0, pad);
    grid.setTextMatrix(row, 1, pad);
    grid.setTextMatrix(row, 2, label + pad);
    for (int i = 0; i < 10; ++i)
        grid.setTextMatrix(row, 3 + i, sums.v[i].isZero() ? pad : pad + reportgrid::Grouped(sums.v[i]));
}

} // namespace

// Each asset row combines balances stored on the card with movements added up from its change
// records. Cards with a nonzero qcdecrease are left out.
void BuildAssetChangeStatement(PUB_Report& report)
{
    SetTitle(report, QStringLiteral("固定资产变动情况表"));
    ui::FlexGrid& grid = report.flexs();
    std::vector<reportgrid::Column> columns{{QStringLiteral("类别"), Left, 10},
                                            {QStringLiteral("固定资产编码"), Left, 13},
                                            {QStringLiteral("固定资产名称"), Left, 13}};
    for (const auto& c : amountColumns(12))
        columns.push_back(c);
    reportgrid::ResetGrid(grid, columns, true);
    enableMerging(grid, 3, ui::FlexGrid::flexMergeRestrictColumns);

    const int period = Period(report);
    const QString key = PeriodKey(period);
    const bool posted = mdlDAO::RecordExists(QStringLiteral("xpzk"), QStringLiteral("fposted <> 0 AND fperiod = ") + mdlDAO::QuoteSql(key));
    const auto kinds = methodKinds();
    Sums grand;
    bool anyCategory = false;
    for (auto categories = mdlDAO::OpenRecordset(QStringLiteral("SELECT lbmc FROM gdzclbb")); !categories->eof(); categories->moveNext()) {
        anyCategory = true;
        const QString category = reportgrid::Text(categories->field(0));
        Sums sums;
        bool first = true;
        for (auto card = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM ") + CardTable(period) + QStringLiteral(" WHERE leibie = ")
                                               + mdlDAO::QuoteSql(category) + QStringLiteral(" AND qcdecrease = 0 ORDER BY daima"));
             !card->eof(); card->moveNext()) {
            const QString code = reportgrid::Text(card->field(QStringLiteral("daima")));
            Cents costDebit, costCredit, deprDebit, deprCredit;
            bool reduced = false;
            for (auto change = mdlDAO::OpenRecordset(QStringLiteral("SELECT bdfs, benweibi, dfljzj, dfbenweibi, ljzj FROM gdzcmxb WHERE fperiod = ")
                                                     + mdlDAO::QuoteSql(key) + QStringLiteral(" AND daima = ") + mdlDAO::QuoteSql(code)
                                                     + QStringLiteral(" AND leibie = ") + mdlDAO::QuoteSql(category));
                 !change->eof(); change->moveNext()) {
                const QString bdfs = reportgrid::Text(change->field(0));
                const std::optional<bool> increase = kindOf(kinds, bdfs);
                // An increase debits cost with benweibi and credits depreciation with dfljzj; a
                // decrease credits cost with dfbenweibi and debits depreciation with ljzj. Several
                // records of one asset add up into its single row.
                if (increase == true) {
                    costDebit += Amount(change->field(1));
                    deprCredit += Amount(change->field(2));
                } else if (increase == false) {
                    costCredit += Amount(change->field(3));
                    deprDebit += Amount(change->field(4));
                }
                // Tested on the text itself, not through the method table, so a reduction is still
                // seen when its method has been removed there. It blanks the closing columns 6, 10
                // and 12 and keeps them out of the sums.
                if (bdfs.startsWith(QStringLiteral("减少")))
                    reduced = true;
            }
            // jtzje joins the depreciation credit only when xpzk holds a posted record for the
            // period.
            if (posted && reportgrid::IsNonZero(card->field(QStringLiteral("jtzje"))))
                deprCredit += Amount(card->field(QStringLiteral("jtzje")));

            const int row = reportgrid::AppendRow(grid);
            // The row count grows with each row, so the padding makes equal texts in neighbouring
            // rows differ and keeps them from merging.
            const QString pad(grid.Rows(), u' ');
            grid.setTextMatrix(row, 0, (first ? category : QString()) + pad);
            grid.setTextMatrix(row, 1, code + pad);
            grid.setTextMatrix(row, 2, reportgrid::Text(card->field(QStringLiteral("mingcheng"))) + pad);
            first = false;
            // Column by column: the value shown, and whether it is shown at all.
            const auto stored = [&](int column, const char* field, bool shown) {
                // The text goes in as the card holds it. Only a value that is shown reaches the
                // sums, so a subtotal agrees with the cells above it. Column 3 maps to v[0] and
                // column 12 to v[9].
                const QVariant value = card->field(QString::fromLatin1(field));
                if (!shown || !reportgrid::IsNonZero(value))
                    return;
                grid.setTextMatrix(row, column, pad + value.toString());
                sums.v[column - 3] += Amount(value);
            };
            const auto computed = [&](int column, Cents amount) {
                if (amount.isZero())
                    return;
                grid.setTextMatrix(row, column, pad + reportgrid::Grouped(amount));
                sums.v[column - 3] += amount;
            };
            stored(3, "qcbenweibi", true);
            computed(4, costDebit);
            computed(5, costCredit);
            stored(6, "benweibi", !reduced);
            stored(7, "qcdfljzj", true);
            computed(8, deprDebit);
            computed(9, deprCredit);
            stored(10, "dfljzj", !reduced);
            stored(11, "qcjingzhi", true);
            stored(12, "jingzhi", !reduced);
        }
        // No card was found for this category, so it gets no subtotal row.
        if (first)
            continue;
        writeSumRow(grid, kSubtotal, sums);
        grand.add(sums);
    }
    // The four cost sums decide alone: with nothing but depreciation or net value, the grand total
    // row is not written.
    const bool anyCost = !grand.v[0].isZero() || !grand.v[1].isZero() || !grand.v[2].isZero() || !grand.v[3].isZero();
    if (anyCategory && anyCost) {
        writeSumRow(grid, kGrandTotal, grand);
        reportgrid::ColourRow(grid, grid.Rows() - 1, reportgrid::kAssetTotalYellow);
    }
}

// Records come ordered by code and then date, so those of one asset stand together and their equal
// text cells can merge; that is why the four text cells carry no padding here.
void BuildAssetChangeDetail(PUB_Report& report)
{
    SetTitle(report, QStringLiteral("固定资产变动情况明细表"));
    ui::FlexGrid& grid = report.flexs();
    std::vector<reportgrid::Column> columns{{QStringLiteral("固定资产编码"), Left, 10},
                                            {QStringLiteral("固定资产名称"), Left, 10},
                                            {QStringLiteral("固定资产变动日期"), Left, 13},
                                            {QStringLiteral("固定资产变动方式"), Left, 13}};
    for (const auto& c : amountColumns(12))
        columns.push_back(c);
    reportgrid::ResetGrid(grid, columns, true);
    enableMerging(grid, 4, ui::FlexGrid::flexMergeRestrictAll);

    const auto kinds = methodKinds();
    for (auto change = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM gdzcmxb WHERE fposted <> 0 ORDER BY daima, rzrq"));
         !change->eof(); change->moveNext()) {
        const int row = reportgrid::AppendRow(grid);
        const QString pad(grid.Rows(), u' ');
        const QString code = reportgrid::Text(change->field(QStringLiteral("daima")));
        const QString date = reportgrid::Text(change->field(QStringLiteral("rzrq")));
        const QString bdfs = reportgrid::Text(change->field(QStringLiteral("bdfs")));
        grid.setTextMatrix(row, 0, code);
        grid.setTextMatrix(row, 1, reportgrid::Text(change->field(QStringLiteral("mingcheng"))));
        grid.setTextMatrix(row, 2, date);
        grid.setTextMatrix(row, 3, bdfs);
        const auto amount = [&](int column, Cents value) {
            if (!value.isZero())
                grid.setTextMatrix(row, column, pad + reportgrid::Grouped(value));
        };
        const auto stored = [&](int column, const QVariant& value) {
            if (reportgrid::IsNonZero(value))
                grid.setTextMatrix(row, column, pad + value.toString());
        };

        // The card of the change's month; a record whose month has no card shows its movements only.
        const QStringList parts = date.split(QRegularExpression(QStringLiteral("[-/]")));
        // "2005-3-7" gives month 3 and so table gdzc3; a text without a separator gives 0, and no
        // card is looked up.
        const int month = parts.size() >= 2 ? parts[1].toInt() : 0;
        jet::RecordsetPtr card;
        if (month >= 1 && month <= 12) {
            card = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM ") + CardTable(month) + QStringLiteral(" WHERE daima = ")
                                         + mdlDAO::QuoteSql(code));
            // Dropping the empty recordset lets cardField answer with a null value instead of
            // reading a field where there is no row.
            if (card->eof())
                card.reset();
        }
        const auto cardField = [&card](const char* field) { return card ? card->field(QString::fromLatin1(field)) : QVariant(); };

        stored(4, cardField("qcbenweibi"));
        Cents deprCredit;
        const std::optional<bool> increase = kindOf(kinds, bdfs);
        if (increase == true) {
            amount(5, Amount(change->field(QStringLiteral("benweibi"))));
            deprCredit = Amount(change->field(QStringLiteral("dfljzj")));
        } else if (increase == false) {
            amount(6, Amount(change->field(QStringLiteral("dfbenweibi"))));
            amount(9, Amount(change->field(QStringLiteral("ljzj"))));
        }
        // Added whatever the kind of the change, so a decrease can fill both column 9 and column
        // 10.
        if (reportgrid::IsNonZero(cardField("jtzje")))
            deprCredit += Amount(cardField("jtzje"));
        amount(10, deprCredit);
        // As in the statement, a reduction leaves the closing columns blank, here 7, 11 and 13.
        if (!bdfs.startsWith(QStringLiteral("减少"))) {
            stored(7, cardField("benweibi"));
            stored(11, cardField("dfljzj"));
            stored(13, cardField("jingzhi"));
        }
        stored(8, cardField("qcdfljzj"));
        stored(12, cardField("qcjingzhi"));
    }
}

} // namespace AssetReports
