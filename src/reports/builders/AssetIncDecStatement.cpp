/*
 * Lays out the year's fixed-asset movements in two side-by-side blocks of a four-column grid. The
 * builder sets the title and headings, then a short-lived object loads change records, cards,
 * methods and categories into memory and takes account balances from the ledger table. Each block
 * is written from row 1 down with a running row number, and a common row count computed beforehand
 * lines up their last rows. In the book's first year the opening figures come from the cards,
 * later from the ledger.
 */
#include "reports/builders/AssetIncDecStatement.h"

#include "core/mdlDAO.h"
#include "platform/ui/FlexGrid.h"
#include "reports/PUB_Report.h"
#include "reports/builders/AssetReportBasics.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace AssetReports {

namespace {

using reportgrid::Amount;
using vb::Cents;

const QString kIncrease = QStringLiteral("增加：");
const QString kDecrease = QStringLiteral("减少：");
const QString kOther = QStringLiteral("其他：");

// Needs three parts split at "-" or "/". Two characters of the last part serve as the day and cut
// off a time, so "2005-03-17 0:00:00" gives 17 March 2005. Fewer parts give an invalid date, which
// the callers test for.
QDate readDate(const QVariant& stored)
{
    const QStringList parts = reportgrid::Text(stored).trimmed().split(QRegularExpression(QStringLiteral("[-/]")));
    if (parts.size() < 3)
        return {};
    return QDate(parts[0].toInt(), parts[1].toInt(), parts[2].left(2).toInt());
}

struct IncDecChange {
    QString bdfs;
    QDate date;
    Cents benweibi, dfbenweibi, benweibibd;
};

// The amounts stay QVariant because a null bnncyz, bnyztz or bnyzjs is told apart before
// conversion.
struct IncDecCard {
    QString leibie, bdfs;
    QDate entry;
    bool decrease = false;
    QVariant bnncyz, bnyztz, bnyzjs, bnncljzj, benweibi;
};

// The first account in stored order with the attribute, with its balances z1 … z13.
struct LedgerAccount {
    bool found = false;
    // Index 0 is unused so that z[n] matches field zn; the entries stay null when no account has
    // the attribute.
    QVariant z[14];
};

LedgerAccount ledgerAccount(const QString& attribute)
{
    LedgerAccount account;
    const jet::RecordsetPtr rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM qpyeyjlj WHERE kmxz = ")
                                                       + mdlDAO::QuoteSql(attribute));
    if (rs->eof())
        return account;
    account.found = true;
    for (int i = 1; i <= 13; ++i)
        account.z[i] = rs->field(QStringLiteral("z%1").arg(i));
    return account;
}

// readSources appends to the member lists, so one object serves one build(). The grid is held by
// reference, so the report must outlive the object.
class IncDecStatement {
public:
    explicit IncDecStatement(PUB_Report& report) : grid_(report.flexs()), period_(Period(report)) {}
    void build();

private:
    void readSources();
    void writeLeft(int row, const QString& label, const std::optional<Cents>& amount = {});
    void writeRight(int row, const QString& label, const std::optional<Cents>& amount = {});
    Cents methodIncrease(const QString& name) const;
    Cents methodDecrease(const QString& name) const;

    ui::FlexGrid& grid_;
    int period_;
    int year_ = 0;
    bool firstYear_ = false;
    QDate cutOff_;
    int balancePeriod_ = 0;
    std::vector<IncDecChange> changes_;
    std::vector<IncDecCard> cards_;
    QStringList increaseMethods_, decreaseMethods_, categories_;
};

void IncDecStatement::readSources()
{
    const jet::RecordsetPtr qpls = mdlDAO::OpenRecordset(QStringLiteral("SELECT iJ, ZtBeginYear FROM qpls"));
    // The year must be read before the cut-off date is formed from it. An empty qpls gives year 0
    // and does not count as the first year.
    year_ = qpls->eof() ? 0 : int(vb::Val(qpls->field(0)));
    firstYear_ = !qpls->eof() && year_ == int(vb::Val(qpls->field(1)));
    cutOff_ = QDate::fromString(CutOffDate(year_, period_), QStringLiteral("yyyy-MM-dd"));
    // Until the period's depreciation is posted, the balance of the month before is used: period 5
    // gives 5 when posted and 4 when not. An unposted January gives 13, the slot also read as the
    // year's opening balance.
    balancePeriod_ = DepreciationPosted(PeriodKey(period_)) ? period_ : (period_ == 1 ? 13 : period_ - 1);
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT bdfs, rzrq, benweibi, dfbenweibi, benweibibd FROM gdzcmxb WHERE fposted <> 0"));
         !rs->eof(); rs->moveNext())
        changes_.push_back({reportgrid::Text(rs->field(0)), readDate(rs->field(1)), Amount(rs->field(2)), Amount(rs->field(3)),
                            Amount(rs->field(4))});
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT leibie, bdfs, rzrq, decrease, bnncyz, bnyztz, bnyzjs, bnncljzj, benweibi FROM ")
                                         + CardTable(period_));
         !rs->eof(); rs->moveNext())
        cards_.push_back({reportgrid::Text(rs->field(0)), reportgrid::Text(rs->field(1)), readDate(rs->field(2)),
                          rs->field(3).toInt() != 0, rs->field(4), rs->field(5), rs->field(6), rs->field(7), rs->field(8)});
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT name, style FROM gdzcbdb ORDER BY name")); !rs->eof(); rs->moveNext())
        (rs->field(1).toInt() != 0 ? increaseMethods_ : decreaseMethods_) << reportgrid::Text(rs->field(0));
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT lbmc FROM gdzclbb")); !rs->eof(); rs->moveNext())
        categories_ << reportgrid::Text(rs->field(0));
}

// Takes records dated strictly before the cut-off, so the last day of the chosen period still
// counts. A 增加 record contributes benweibi, a 其他 record benweibibd; a record with an unreadable
// date is left out.
Cents IncDecStatement::methodIncrease(const QString& name) const
{
    Cents sum;
    for (const IncDecChange& c : changes_) {
        if (!c.date.isValid() || c.date >= cutOff_ || (c.bdfs != kIncrease + name && c.bdfs != kOther + name))
            continue;
        sum += c.bdfs.startsWith(QStringLiteral("增加")) ? c.benweibi : c.benweibibd;
    }
    // In the book's first year the assets brought in with the opening list count as increases too.
    if (firstYear_)
        for (const IncDecCard& card : cards_)
            if (!card.bnncyz.isNull() && card.bdfs == kIncrease + name && card.entry.isValid() && card.entry >= QDate(year_, 1, 1))
                sum += Amount(card.bnncyz);
    return sum;
}

// Mirrors methodIncrease, with dfbenweibi for 减少 records. The method's style decides which list
// asks for its name, and so on which side a 其他 record lands.
Cents IncDecStatement::methodDecrease(const QString& name) const
{
    Cents sum;
    for (const IncDecChange& c : changes_) {
        if (!c.date.isValid() || c.date >= cutOff_ || (c.bdfs != kDecrease + name && c.bdfs != kOther + name))
            continue;
        sum += c.bdfs.startsWith(QStringLiteral("减少")) ? c.dfbenweibi : c.benweibibd;
    }
    return sum;
}

// Without an amount the value cell is not touched, as for section headings and spacer lines.
void IncDecStatement::writeLeft(int row, const QString& label, const std::optional<Cents>& amount)
{
    grid_.setTextMatrix(row, 0, label);
    if (amount)
        grid_.setTextMatrix(row, 1, reportgrid::GroupedOrEmpty(*amount));
}

void IncDecStatement::writeRight(int row, const QString& label, const std::optional<Cents>& amount)
{
    grid_.setTextMatrix(row, 2, label);
    if (amount)
        grid_.setTextMatrix(row, 3, reportgrid::GroupedOrEmpty(*amount));
}

void IncDecStatement::build()
{
    readSources();
    const LedgerAccount assets = ledgerAccount(QStringLiteral("固定资产"));
    const LedgerAccount depreciation = ledgerAccount(QStringLiteral("累计折旧"));
    const int methods = int(increaseMethods_.size() + decreaseMethods_.size());
    // Sized for the taller block. With 3 increase methods, 2 decrease methods and 4 categories it
    // is max(9, 13) = 13: the left block fills rows 1 to 12 and puts the depreciation in 13, while
    // the right block has its total in row 7, blanks in 8 to 11 and its closing lines in 12 and
    // 13.
    const int n = std::max(int(categories_.size()) + 5, methods + 8);
    grid_.setRows(n + 1);

    Cents opening;
    if (firstYear_) {
        for (const IncDecCard& card : cards_)
            opening += Amount(card.bnncyz);
    } else {
        opening = reportgrid::NonZeroAmount(assets.z[13]);
    }
    Cents upward, downward;
    // A card whose entry date cannot be read is not skipped, so its adjustments count.
    for (const IncDecCard& card : cards_) {
        // Adjustments count for assets entered in another year than the cut-off's.
        if (card.entry.year() == cutOff_.year() && card.entry.isValid())
            continue;
        if (!card.bnyztz.isNull())
            upward += Amount(card.bnyztz);
        if (!card.bnyzjs.isNull())
            downward += Amount(card.bnyzjs);
    }

    int row = 1;
    writeLeft(row++, QStringLiteral("一、固定资产年初原值"), opening);
    writeLeft(row++, QStringLiteral("二、本年固定资产增加数"));
    Cents increases;
    for (const QString& name : increaseMethods_) {
        const Cents amount = methodIncrease(name);
        increases += amount;
        writeLeft(row++, QStringLiteral("    ") + name, amount);
    }
    if (!upward.isZero()) {
        // n does not include the adjustment line, so the grid must grow before the line is
        // written.
        grid_.setRows(grid_.Rows() + 1);
        writeLeft(row++, QStringLiteral("    固定资产本年调增"), upward);
    }
    writeLeft(row++, QString());
    writeLeft(row++, QStringLiteral("    合计"), increases.isZero() ? Cents{} : increases + upward);
    writeLeft(row++, QStringLiteral("三、本年固定资产减少数"));
    Cents decreases;
    for (const QString& name : decreaseMethods_) {
        const Cents amount = methodDecrease(name);
        decreases += amount;
        writeLeft(row++, QStringLiteral("    ") + name, amount);
    }
    if (!downward.isZero()) {
        grid_.setRows(grid_.Rows() + 1);
        writeLeft(row++, QStringLiteral("    固定资产本年调减"), downward);
    }
    writeLeft(row++, QString());
    writeLeft(row++, QStringLiteral("    合计"), decreases);
    // Adjustment lines can push the left block past n; the depreciation then goes below them
    // instead of overwriting the total.
    const int depreciationRow = std::max(n, row);
    while (row < depreciationRow)
        writeLeft(row++, QString());

    const QVariant closing = depreciation.z[balancePeriod_];
    // After the first year this is closing less opening: 1,000 in z13 and 1,600 in the closing
    // slot give 600. With z13 empty the closing balance counts whole; with only the closing empty
    // the result stays zero. The first year takes its opening from bnncljzj of the cards.
    Cents yearDepreciation;
    if (firstYear_) {
        Cents start;
        for (const IncDecCard& card : cards_)
            start += Amount(card.bnncljzj);
        yearDepreciation = reportgrid::NonZeroAmount(closing) - start;
    } else if (reportgrid::IsNonZero(depreciation.z[13])) {
        if (reportgrid::IsNonZero(closing))
            yearDepreciation = Amount(closing) - Amount(depreciation.z[13]);
    } else {
        yearDepreciation = reportgrid::NonZeroAmount(closing);
    }
    writeLeft(depreciationRow, QStringLiteral("四、本年累计折旧总数"), yearDepreciation);

    row = 1;
    writeRight(row++, QStringLiteral("五、固定资产原值年末数"));
    Cents yearEnd;
    for (const QString& category : categories_) {
        // Cards marked as decreased are left out, here and so in the net value, which is this
        // total less the ledger's accumulated depreciation.
        Cents cost;
        for (const IncDecCard& card : cards_)
            if (card.leibie == category && !card.decrease)
                cost += Amount(card.benweibi);
        yearEnd += cost;
        writeRight(row++, QStringLiteral("    ") + category, cost);
    }
    writeRight(row++, QString());
    writeRight(row++, QStringLiteral("    合计"), yearEnd);
    while (row < n - 1)
        writeRight(row++, QString());
    const Cents accumulated = reportgrid::NonZeroAmount(closing);
    writeRight(n - 1, QStringLiteral("六、累计折旧总额"), accumulated);
    writeRight(n, QStringLiteral("七、固定资产净值"), yearEnd - accumulated);
}

} // namespace

// Period 5 of 2005 gives "2005-06-01"; period 12 rolls over to "2006-01-01". The month is padded
// to two digits because readSources parses the text as "yyyy-MM-dd".
QString CutOffDate(int year, int period)
{
    return period >= 12 ? QStringLiteral("%1-01-01").arg(year + 1)
                        : QStringLiteral("%1-%2-01").arg(year).arg(period + 1, 2, 10, QLatin1Char('0'));
}

void BuildAssetIncDecStatement(PUB_Report& report)
{
    SetTitle(report, QStringLiteral("固定资产增减表"));
    reportgrid::ResetGrid(report.flexs(), {{QStringLiteral("项目1"), reportgrid::Left, 25},
                                           {QStringLiteral("金额1"), reportgrid::Right, 18},
                                           {QStringLiteral("项目2"), reportgrid::Left, 25},
                                           {QStringLiteral("金额2"), reportgrid::Right, 18}});
    // The headings must be in place first: build() sets the row count and writes from row 1 down.
    IncDecStatement(report).build();
}

} // namespace AssetReports
