/*
 * Turns the rows of jxcgcb_bak into a page plan. GatherPages first lists the document numbers,
 * then reads all buffer lines once into groups by number, and finally lays each group out in its
 * own run of whole pages. Slots left over after the last line stay blank but still carry the
 * header values.
 */
#include "inventory/JxcPrintGathering.h"

#include "core/mdlDAO.h"
#include "platform/jet/Jet.h"
#include "platform/vb/vb.h"

#include <QHash>

namespace JxcPrint {

namespace gathering {

QString selectList(const QStringList& columns)
{
    QStringList quoted;
    for (const QString& c : columns)
        quoted << mdlDAO::QuoteIdentifier(c);
    return quoted.join(u',');
}

QString textOf(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// One buffer line, split into the texts for the grid and those for the page header.
struct BufferRow {
    QStringList grid;
    QStringList header;
};

} // namespace gathering

PagePlan GatherPages(const ColumnSet& set, int rowsPerPage)
{
    using namespace gathering;
    // Checked before any query; the page count below also divides by this number.
    if (rowsPerPage < 1)
        throw RowsPerPageError();
    PagePlan plan;
    plan.rowsPerPage = rowsPerPage;
    {
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [gc] FROM [qpls]"));
        if (!rs->eof())
            plan.companyName = textOf(rs->field(0));
    }
    {
        // The line with sxh 1 stands for its document, giving one number each. The filter is
        // appended straight to the WHERE clause, so it must bring its own AND. Val orders ids as
        // numbers, putting 10 after 9.
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT dh FROM jxcgcb_bak WHERE sxh='1'") + set.documentFilter
                                        + QStringLiteral(" ORDER BY val(id)"));
        for (; !rs->eof(); rs->moveNext())
            plan.docNumbers << textOf(rs->field(0));
    }
    // No documents gives a plan with the company name and zero pages, not an error.
    if (plan.docNumbers.isEmpty())
        return plan;

    // Every line of the buffer in one read, grouped by document number in line order.
    const int cols = int(set.columns.size());
    const int headerCount = int(set.headerColumns.size());
    QHash<QString, std::vector<BufferRow>> rowsOf;
    {
        // Fields are read back by position: dh, then the grid columns, then the header columns.
        // gridColumns must therefore hold as many names as columns, or the header values would
        // shift.
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [dh],%1,%2 FROM [jxcgcb_bak] ORDER BY Val([sxh])")
                                            .arg(selectList(set.gridColumns), selectList(set.headerColumns)));
        for (; !rs->eof(); rs->moveNext()) {
            BufferRow row;
            for (int k = 0; k < cols; ++k)
                row.grid << textOf(rs->field(1 + k));
            for (int k = 0; k < headerCount; ++k)
                row.header << textOf(rs->field(1 + cols + k));
            rowsOf[textOf(rs->field(0))].push_back(std::move(row));
        }
    }

    const int leftCount = std::min<int>(int(set.lefts.size()), 3);
    const int rightCount = std::min<int>(int(set.rights.size()), 3);
    for (const QString& dh : plan.docNumbers) {
        const std::vector<BufferRow>& lines = rowsOf[dh];
        const int lineCount = int(lines.size());
        // Rounds up: 7 lines at 5 per page give (7 + 4) / 5 = 2 pages, so 10 slots of which 3 stay
        // blank. A document without lines still takes one page.
        const int pages = std::max(1, (lineCount + rowsPerPage - 1) / rowsPerPage);
        const std::size_t base = plan.slotRows.size();
        plan.pageCount += pages;
        plan.slotRows.resize(base + std::size_t(pages) * std::size_t(rowsPerPage));
        std::vector<vb::Cents> totals(static_cast<std::size_t>(cols));
        std::vector<bool> summed(static_cast<std::size_t>(cols), false);
        for (int t = 0; t < lineCount; ++t) {
            Slot& s = plan.slotRows[base + std::size_t(t)];
            for (int k = 0; k < cols; ++k) {
                const QString& v = lines[std::size_t(t)].grid[k];
                if (!set.columns[std::size_t(k)].money) {
                    s.cells << v;
                    continue;
                }
                // the amount as printed, two decimals; the total adds what is printed
                const vb::Cents amount = vb::Cents::fromDouble(vb::Val(v));
                s.cells << amount.toTextOrEmpty();
                // summed records that a column had a non-zero amount. A column of 5 and -5 thus
                // gets a total of zero, while one with no amounts keeps an empty total.
                if (!amount.isZero()) {
                    totals[std::size_t(k)] += amount;
                    summed[std::size_t(k)] = true;
                }
            }
        }
        // Header values are taken from the first line; value() yields an empty text for a missing
        // index, so a document without lines has blank headers.
        const QStringList header = lineCount > 0 ? lines.front().header : QStringList();
        auto field = [&header](int i) { return header.value(i); };
        for (std::size_t k = base; k < plan.slotRows.size(); ++k) {
            Slot& s = plan.slotRows[k];
            // Blank slots, which the line loop did not reach, get a full set of empty cells too.
            while (s.cells.size() < cols)
                s.cells << QString();
            s.totals = QStringList(cols, QString());
            const int page = int(k - base) / rowsPerPage + 1;
            if (pages > 1)
                s.pageMark = QStringLiteral("(%1/%2)").arg(page).arg(pages);
            s.date = field(0);
            s.handler = field(1);
            s.preparer = field(2);
            // Positions are fixed: left values at 3 to 5, right values from 6, even when fewer
            // than three lefts are in use.
            for (int i = 0; i < leftCount; ++i)
                s.lefts << field(3 + i);
            for (int i = 0; i < rightCount; ++i)
                s.rights << field(6 + i);
        }
        // This document's slots were appended last, so the back one is its own, often a blank slot
        // below the lines.
        Slot& last = plan.slotRows.back();
        for (int k = 0; k < cols; ++k)
            if (summed[std::size_t(k)])
                last.totals[k] = totals[std::size_t(k)].toText();
    }
    // Holds across documents because each fills whole pages: at 5 rows, page 3 starts at slot 11.
    for (int p = 1; p <= plan.pageCount; ++p)
        plan.pageStart.push_back(rowsPerPage * (p - 1) + 1);
    return plan;
}

} // namespace JxcPrint
