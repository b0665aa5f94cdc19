// The documents of a print job, read from the print buffer into pages: every document starts on a new
// page and fills whole pages of a fixed number of row slots; amounts are printed with two decimals and
// totalled per document in cents, the total held in the document's last slot.
#pragma once

#include "inventory/JxcPrintColumns.h"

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

struct PagePlan {
    QString companyName;
    QStringList docNumbers;
    int rowsPerPage = 0;
    int pageCount = 0;
    std::vector<int> pageStart; // page p (from 1) starts at slot pageStart[p - 1] (from 1)
    std::vector<Slot> slotRows;    // slot k (from 1) is slotRows[k - 1]
    const Slot& slot(int k) const { return slotRows.at(std::size_t(k - 1)); }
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
