// The month copy of stored documents into the print buffer jxcgcb_bak, and the document on a sheet
// into it. The copy of a grid on screen into the export work table is JxcPrintBufferControls.
#pragma once

#include <QString>

namespace jxcsheet { class JxcSheetModel; }

namespace Kv_Jxc {

// Replaces the buffer's rows by every document of the type dated in that year and month whose posted
// flag matches (posted 1 or 0): one row per line (payments and receipts: per settled document, one
// row per advance), header values on every row. A master row that is gone prints as an empty name.
// 1 when written; 0 after a database failure, the buffer then left as it was.
int FillMonthPrintBuffer(const QString& djlx, const QString& year, const QString& month, int posted);

// What a document form knows beside its sheet when it prints the document on screen.
struct SheetPrintJob {
    QString djlx;          // "J01" … "J29"
    QString id;            // the form's sequence number (for a new document the provisional next one)
    QString kind;          // invoice kind, payment kind, or the change type of J25/J26; empty otherwise
    QString paymentAmount; // J06/J16: the text of the payment-amount box, the document's total
};

// Replaces the buffer's rows by the document on the sheet: one row per sheet line whose first cell
// is filled, sxh the sheet row (a blank row leaves a gap); an advance payment or receipt writes row 1
// only. Sheet amounts (hundredths) are written as yuan with two decimals, zero as "". The buffer is
// emptied first, so rows of an interrupted job never print with this document.
// 1 when written; 0 after a database failure (shown in the error box), the buffer then as it was.
int FillSheetPrintBuffer(const jxcsheet::JxcSheetModel& sheet, const SheetPrintJob& job);

} // namespace Kv_Jxc
