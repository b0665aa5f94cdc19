// The documents of a print job, read from the print buffer into pages: every document starts on a new
// page and fills whole pages of a fixed number of row slots; amounts are printed with two decimals and
// totalled per document in cents, the total shown in the document's last slot.
#pragma once

#include "inventory/printing/JxcPrintColumns.h"

#include <stdexcept>
#include <vector>

namespace JxcPrint {

// One row slot of the run; the header values repeat in every slot of a document.
struct Slot {
    QStringList cells;  // one text per grid column
    QStringList totals; // per grid column; only in the document's last slot, "" elsewhere
    QString pageMark;   // "(2/3)"; empty for a document of one page
    QString date, handler, preparer;
    QStringList lefts, rights; // the values after the left and right captions
};

// One document of the run as printed: its lines, its totals and its header values.
struct DocumentRows {
    std::vector<QStringList> lines; // one text per grid column
    QStringList totals;             // per grid column; "" where the column sums nothing
    QString date, handler, preparer;
    QStringList lefts, rights;
};

// The pages of a run. Only the documents' lines are held: the empty slots that fill a document's
// last page are made when a page is drawn, so a run costs memory for its lines whatever the rows
// per page.
class PagePlan {
public:
    QString companyName;
    QStringList docNumbers;
    int rowsPerPage = 0;
    int columnCount = 0;
    int pageCount = 0;
    std::vector<int> pageStart; // page p (from 1) starts at slot pageStart[p - 1] (from 1)

    // Appends a document on whole pages of its own (one page when it has no line).
    void addDocument(DocumentRows document);
    // Slot k (from 1): a line of its document or an empty row; raises past the last slot.
    Slot slot(int k) const;
    int slotCount() const { return pageCount * rowsPerPage; }
    const std::vector<DocumentRows>& documents() const { return documents_; }

private:
    std::vector<DocumentRows> documents_;
    std::vector<int> firstPage_; // the page (from 1) each document starts on
};

// Rows per page that cannot paginate (0, or −1 "自动"): a cause the print settings can remove.
class RowsPerPageError : public std::runtime_error {
public:
    RowsPerPageError() : std::runtime_error("rows per page below 1") {}
};

// The job of the set's documents in ascending numeric id; lines in numeric sxh order without gaps.
// Database errors reach the caller.
PagePlan GatherPages(const ColumnSet& set, int rowsPerPage);

} // namespace JxcPrint
