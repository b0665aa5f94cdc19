/*
 * Reads a print job from the jxcgcb_bak table and spreads its documents over pages. GatherPages
 * first reads the document numbers in print order, then the lines of the whole table in one pass,
 * formats and totals each document and hands it to PagePlan::addDocument. The plan keeps the real
 * lines and each document's first page, from which slot works out a row's content when it is
 * drawn.
 */
#include "inventory/printing/JxcPrintGathering.h"

#include "core/mdlDAO.h"
#include "platform/jet/Jet.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"

#include <QHash>

#include <algorithm>
#include <stdexcept>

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

struct BufferRow {
    QStringList grid;
    // Positions follow the select list: 0 date, 1 handler, 2 preparer, 3 to 5 the left values, 6
    // to 8 the right ones.
    QStringList header;
};

} // namespace gathering

PagePlan GatherPages(const ColumnSet& set, int rowsPerPage)
{
    using namespace gathering;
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
        // The row with sxh 1 stands for its document. The filter is appended as it is, so it must
        // be empty or continue the WHERE clause; val(id) sorts 10 after 9, which a text sort would
        // not.
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT dh FROM jxcgcb_bak WHERE sxh='1'") + set.documentFilter
                                        + QStringLiteral(" ORDER BY val(id)"));
        for (; !rs->eof(); rs->moveNext())
            plan.docNumbers << textOf(rs->field(0));
    }
    if (plan.docNumbers.isEmpty())
        return plan;

    // Every line of the buffer in one read, grouped by document number in line order.
    const int cols = int(set.columns.size());
    const int headerCount = int(set.headerColumns.size());
    QHash<QString, std::vector<BufferRow>> rowsOf;
    {
        // This read ignores the document filter; lines of other documents stay in the hash unused.
        // Field 0 is the number, then come the grid columns, then the header columns, so
        // gridColumns must run parallel to set.columns.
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
    plan.columnCount = cols;
    for (const QString& dh : plan.docNumbers) {
        const std::vector<BufferRow>& lines = rowsOf[dh];
        DocumentRows doc;
        doc.lines.reserve(lines.size());
        std::vector<vb::Cents> totals(static_cast<std::size_t>(cols));
        std::vector<bool> summed(static_cast<std::size_t>(cols), false);
        for (const BufferRow& line : lines) {
            QStringList cells;
            for (int k = 0; k < cols; ++k) {
                const QString& v = line.grid[k];
                if (!set.columns[std::size_t(k)].money) {
                    cells << v;
                    continue;
                }
                // the amount as printed, two decimals; the total adds what is printed
                const vb::Cents amount = vb::ValCents(v);
                cells << amount.toTextOrEmpty();
                // Zero amounts leave the column unmarked and its total blank, while 5.00 and -5.00
                // mark it, so their zero total is still written.
                if (!amount.isZero()) {
                    totals[std::size_t(k)] += amount;
                    summed[std::size_t(k)] = true;
                }
            }
            doc.lines.push_back(std::move(cells));
        }
        doc.totals = QStringList(cols, QString());
        for (int k = 0; k < cols; ++k)
            if (summed[std::size_t(k)])
                doc.totals[k] = totals[std::size_t(k)].toText();
        const QStringList header = lines.empty() ? QStringList() : lines.front().header;
        doc.date = header.value(0);
        doc.handler = header.value(1);
        doc.preparer = header.value(2);
        for (int i = 0; i < leftCount; ++i)
            doc.lefts << header.value(3 + i);
        // The right values start at 6 even when fewer than three left captions are in use.
        for (int i = 0; i < rightCount; ++i)
            doc.rights << header.value(6 + i);
        plan.addDocument(std::move(doc));
    }
    return plan;
}

void PagePlan::addDocument(DocumentRows document)
{
    const int lines = int(document.lines.size());
    // Rounds up to whole pages: 7 lines at 5 per page give (7 + 4) / 5 = 2, and no line still
    // gives 1.
    const int pages = std::max(1, (lines + rowsPerPage - 1) / rowsPerPage);
    firstPage_.push_back(pageCount + 1);
    // Needs pageCount as it was before this document: with 2 pages of 5 rows already planned, the
    // next page starts at slot 11.
    for (int p = 0; p < pages; ++p)
        pageStart.push_back(rowsPerPage * (pageCount + p) + 1);
    pageCount += pages;
    documents_.push_back(std::move(document));
}

Slot PagePlan::slot(int k) const
{
    if (k < 1 || k > slotCount())
        throw std::out_of_range("no such slot of the print run");
    const int page = (k - 1) / rowsPerPage + 1;
    // Finds the last document starting at or before the page: with first pages 1, 3 and 4, page 2
    // gives index 0.
    const auto d = std::size_t(std::upper_bound(firstPage_.begin(), firstPage_.end(), page) - firstPage_.begin() - 1);
    const DocumentRows& doc = documents_[d];
    const int first = firstPage_[d];
    const int pages = (d + 1 < firstPage_.size() ? firstPage_[d + 1] : pageCount + 1) - first;
    const int t = k - 1 - (first - 1) * rowsPerPage; // the row within the document, from 0
    Slot s;
    s.cells = t < int(doc.lines.size()) ? doc.lines[std::size_t(t)] : QStringList();
    while (s.cells.size() < columnCount)
        s.cells << QString();
    // A document of 7 lines on 2 pages of 5 has its totals at t = 9, an empty row; with 10 lines
    // the last line carries them.
    s.totals = t == pages * rowsPerPage - 1 ? doc.totals : QStringList(columnCount, QString());
    if (pages > 1)
        s.pageMark = QStringLiteral("(%1/%2)").arg(page - first + 1).arg(pages);
    s.date = doc.date;
    s.handler = doc.handler;
    s.preparer = doc.preparer;
    s.lefts = doc.lefts;
    s.rights = doc.rights;
    return s;
}

} // namespace JxcPrint
