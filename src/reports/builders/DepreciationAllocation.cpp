/*
 * Prints the depreciation of one period as rows of group, expense account and amount, closed by a
 * total. buildAllocation serves both variants; an AllocationGroup tells it which table supplies
 * the groups and which card field points to them. For each group it loads the matching cards into
 * memory and hands them to writeGroup, which merges them, writes the rows and adds to the shared
 * total. Cards that match no group take the same path last.
 */
#include "reports/builders/DepreciationAllocation.h"

#include "core/mdlDAO.h"
#include "platform/ui/FlexGrid.h"
#include "reports/PUB_Report.h"
#include "reports/builders/AssetReportBasics.h"

#include <list>

namespace AssetReports {

namespace {

using vb::Cents;

struct AllocationCard {
    QString kmdm, zjid, zjkmname;
    Cents jtzje;
};

struct Account {
    QString name;
    bool keepsItems = false;
};

// An unknown code gives an empty name and no items, so its cards are merged by account alone. Any
// Fzhsxm text other than "(无)", an empty one included, counts as keeping items.
Account findAccount(const QString& code)
{
    const jet::RecordsetPtr rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT KmName, Fzhsxm FROM qpyeyjlj WHERE facctid = ")
                                                       + mdlDAO::QuoteSql(code));
    if (rs->eof())
        return {};
    const QString items = reportgrid::Text(rs->field(1));
    return {reportgrid::Text(rs->field(0)), items != QStringLiteral("(无)")};
}

struct AllocationGroup {
    QString heading; // of column 0
    QString groupTable;
    QString groupField;
    // Field of the card table whose value is compared with groupField.
    QString cardField;
    // Appended directly after the condition, so it must begin with a space; empty means no set
    // order.
    QString cardOrder;
    // Whether cards without an account get a row when they are the last entry left in their group.
    // Where they get none, their amount stays out of the total too.
    bool lastEmptyAccountWritten = false;
    QString ungrouped; // the group of cards whose department or category is not in its table
};

QString rightTrimmed(const QString& text)
{
    int end = int(text.size());
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end);
}

// The cards of a group consumed in order: each head gathers the later cards on its account (and
// item), which then drop out. Done in memory, so the card table is never touched.
void writeGroup(ui::FlexGrid& grid, const AllocationGroup& kind, const QString& groupName, std::list<AllocationCard> cards, Cents& total)
{
    bool named = false;
    size_t position = 0;
    // position counts the heads already handled, and the test also ends at once on an empty list.
    // With cards 5501: 100, 5502: 40, 5501: 60 and no items, the first head absorbs the third card
    // and prints 160; the second prints 40, is the last and ends the loop.
    while (cards.size() >= position + 1) {
        auto head = std::next(cards.begin(), long(position));
        const Account account = findAccount(head->kmdm);
        const bool withItem = account.keepsItems;
        Cents amount = head->jtzje;
        // Erasing from a std::list leaves the other iterators valid, so head stays usable while
        // later cards are removed.
        for (auto it = std::next(head); it != cards.end();) {
            // The item code separates rows only where the account keeps items; elsewhere cards
            // with different items fall into one sum.
            if (it->kmdm == head->kmdm && (!withItem || it->zjid == head->zjid)) {
                amount += it->jtzje;
                it = cards.erase(it);
            } else {
                ++it;
            }
        }
        // Taken after the merge, since only then is it clear whether another account or item is
        // still to come.
        const bool last = std::next(head) == cards.end();
        if (!head->kmdm.isEmpty() || (last && kind.lastEmptyAccountWritten)) {
            const int row = reportgrid::AppendRow(grid);
            // The group's name stands on its first written row only; a head that is skipped does
            // not use it up.
            grid.setTextMatrix(row, 0, named ? QString() : rightTrimmed(groupName));
            named = true;
            const bool item = withItem && !head->zjid.isEmpty();
            grid.setTextMatrix(row, 1, head->kmdm + (item ? u'-' + head->zjid : QString()));
            grid.setTextMatrix(row, 2, account.name + (item ? u'-' + head->zjkmname : QString()));
            grid.setTextMatrix(row, 3, reportgrid::GroupedOrEmpty(amount));
            total += amount;
        }
        if (last)
            break;
        ++position;
    }
}

void buildAllocation(PUB_Report& report, const AllocationGroup& kind)
{
    SetTitle(report, QStringLiteral("折旧费用分配表"));
    ui::FlexGrid& grid = report.flexs();
    reportgrid::ResetGrid(grid, {{kind.heading, reportgrid::Left, 16},
                                 {QStringLiteral("费用科目代码"), reportgrid::Left, 19},
                                 {QStringLiteral("费用科目名称"), reportgrid::Left, 18},
                                 {QStringLiteral("金额"), reportgrid::Right, 18}});
    const int period = Period(report);
    // If the period is not posted, the header remains alone, without even a total row.
    if (!DepreciationPosted(PeriodKey(period)))
        return;
    const auto cardsWhere = [&](const QString& condition) {
        std::list<AllocationCard> cards;
        for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT kmdm, zjid, zjkmname, jtzje FROM ") + CardTable(period)
                                             + QStringLiteral(" WHERE ") + condition + kind.cardOrder);
             !rs->eof(); rs->moveNext())
            cards.push_back({reportgrid::Text(rs->field(0)), reportgrid::Text(rs->field(1)), reportgrid::Text(rs->field(2)),
                             reportgrid::Amount(rs->field(3))});
        return cards;
    };
    Cents total;
    for (auto group = mdlDAO::OpenRecordset(QStringLiteral("SELECT %1 FROM %2").arg(kind.groupField, kind.groupTable)); !group->eof();
         group->moveNext()) {
        const QString name = reportgrid::Text(group->field(0));
        writeGroup(grid, kind, name, cardsWhere(kind.cardField + QStringLiteral(" = ") + mdlDAO::QuoteSql(name)), total);
    }
    // Cards of a department or category no longer in its table still carry their share of the voucher.
    std::list<AllocationCard> ungrouped = cardsWhere(QStringLiteral("%1 IS NULL OR %1 NOT IN (SELECT %2 FROM %3 WHERE %2 IS NOT NULL)")
                                                         .arg(kind.cardField, kind.groupField, kind.groupTable));
    // The subquery leaves out null names because in SQL a NOT IN against a list holding a null is
    // never true, and these cards would then vanish from the report.
    if (!ungrouped.empty())
        writeGroup(grid, kind, kind.ungrouped, std::move(ungrouped), total);
    const int row = reportgrid::AppendRow(grid);
    // Taken after the total row is appended, so the padding is as long as the row count including
    // that row.
    const QString pad(grid.Rows(), u' ');
    grid.setTextMatrix(row, 0, QStringLiteral("     合  计 ") + pad);
    grid.setTextMatrix(row, 1, pad);
    grid.setTextMatrix(row, 2, pad);
    grid.setTextMatrix(row, 3, pad + reportgrid::GroupedOrEmpty(total));
    reportgrid::ColourRow(grid, row, reportgrid::kAssetTotalYellow);
}

} // namespace

void BuildDeprAllocByDept(PUB_Report& report)
{
    buildAllocation(report, {QStringLiteral("部门名称"), QStringLiteral("bumen"), QStringLiteral("bmmc"), QStringLiteral("sybm"),
                             QStringLiteral(" ORDER BY daima"), true, QStringLiteral("(无部门)")});
}

// Unlike the department variant, this one sets no card order and never writes a row for cards
// without an account.
void BuildDeprAllocByCategory(PUB_Report& report)
{
    buildAllocation(report, {QStringLiteral("类别名称"), QStringLiteral("gdzclbb"), QStringLiteral("lbmc"), QStringLiteral("leibie"), QString(),
                             false, QStringLiteral("(无类别)")});
}

} // namespace AssetReports
