// The saves of the documents that move stock without an invoice: goods notes (J03, J05, J13, J15),
// warehouse documents (J21 to J23, J25, J26, J28, J29), transfers (J24) and price adjustments (J27),
// and the batch check of one stock line. Each save is one transaction: it returns 0 with everything
// stored, or a result code with nothing stored and the counters and numbering rows as they were.
#pragma once

#include "inventory/Kv_Jxc.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace Kv_Jxc {

// Result codes of the document saves; the forms turn each into their message.
namespace SaveCode {
inline constexpr int Stored = 0;
// 1 to 199: the goods code on that grid row is unknown.
inline constexpr int UnknownSupplier = 251;
inline constexpr int UnknownCustomer = 252;
inline constexpr int UnknownStaff = 253;
inline constexpr int UnknownDepartment = 254;
inline constexpr int UnknownWarehouse = 255; // on a transfer: the issuing warehouse
inline constexpr int NumberTaken = 256;
inline constexpr int MonthClosed = 258;
inline constexpr int UnknownReceivingWarehouse = 259;
inline constexpr int NoWarehouse = 280;
inline constexpr int UnknownChangeType = 301;
inline constexpr int BatchMissing = 1000;              // + row: batch goods without a batch
inline constexpr int BatchConflict = 1500;             // + row: stock-in the batch exists, stock-out it does not
inline constexpr int BatchInReceivingWarehouse = 1700; // + row: transfer into a warehouse that has the batch
inline constexpr int VoucherLineRefused = 10000;       // + k: voucher line k names an account that cannot take it
// The voucher has more than kMaxVoucherLines lines ("凭证分录超过211行，不能生成凭证！").
inline constexpr int VoucherTooLong = VoucherLineRefused + kTooManyLines;
inline constexpr int NoVoucherWord = 30000;
// A database error; everything rolled back. The forms show the shared error box.
inline constexpr int DatabaseError = kVoucherDbError;
inline constexpr int VoucherUnbalanced = kVoucherUnbalanced;
} // namespace SaveCode

inline constexpr int kGridRows = 199;

// The texts of a document sheet as the form hands them over.
struct SheetTexts {
    QStringList fields;       // fields[n] is header field n (TextRect(n))
    QList<QStringList> rows;  // rows[r][c] is grid cell (r, c) (TextArray(r, c)); row 0 is not read
    QString field(int n) const { return n < fields.size() ? fields.at(n).trimmed() : QString(); }
    QString cell(int row, int col) const
    {
        return row < rows.size() && col < rows.at(row).size() ? rows.at(row).at(col).trimmed() : QString();
    }
};

// A document's voucher: the number and word stored with the document and the proposal to write.
struct StockVoucher {
    QString number;          // in/out: "1" for a new document; the number written, empty when none
    QString word;            // in/out: empty takes the first word of type 记帐凭证
    bool keepNumber = false; // a document saved before rewrites its voucher under the old number
    VoucherHeader header;    // preparer, attachments, date and user items; the save sets the rest
    std::vector<VoucherLine> lines;
};

// What a stock document's form hands to its save. The in/out members come back only from a save that
// stored the document; a refused one leaves them as they were.
struct StockDocument {
    QString flowNumber; // in/out: LSZD3, given to a new document
    QString id;         // in/out
    QString type;       // djlx
    QString date;       // "year-month-day" as the sheet shows it
    QString smallId;    // in/out: the stock sequence number
    QString preparer;
    SheetTexts sheet;
    bool isNew = true;
    QString sourceNumber;      // goods notes: the purchase or sales document or return drawn from (ydh)
    QStringList unitCosts;     // J03: per grid row, the unit cost of the source line (hsdj)
    QStringList sourcePrices;  // J13: per grid row, the source sales line's unit price (dj)
    QStringList sourceAmounts; // J13: per grid row, that price times the quantity (je)
    QString account;           // warehouse documents and J27: KJKM, HSXML, HSXMDM
    QString accountClass;
    QString accountItem;
    QString changeType;        // J25, J26: the stock change type name (fph)
    StockVoucher voucher;      // J03, J15, J22, J23, J25, J28
};

// J03 goods-in note of a purchase; J15 return stock-in of a sales return; J05 return stock-out of a
// purchase return; J13 goods-out note of a sale.
int SavePurchaseReceipt(StockDocument& doc);
int SaveSalesReturnReceipt(StockDocument& doc);
int SavePurchaseReturnIssue(StockDocument& doc);
int SaveSalesIssue(StockDocument& doc);
// J21 material requisition, J29 stock-count shortage.
int SaveRequisition(StockDocument& doc);
// J22 material return, J23 product receipt, J28 stock-count surplus.
int SaveStockReceipt(StockDocument& doc);
// J25 other stock-in, J26 other stock-out.
int SaveOtherReceipt(StockDocument& doc);
int SaveOtherIssue(StockDocument& doc);
// J24: out of field 3's warehouse (ckb) into field 7's (cka).
int SaveTransfer(StockDocument& doc);
// J27: one line per goods and warehouse.
int SavePriceAdjustment(StockDocument& doc);

// The batch of one stock line (grid row) of the document with the stock sequence number smallId.
// Goods not valued by specific batch (F05), and a zero quantity, keep no batch: batch is emptied.
// Returns 0 when the line passes, 1000 + row when batch goods have no batch, 1500 + row when a
// receipt's batch is already in the warehouse, or an issue's batch was neither opening stock there
// nor received by an earlier stock document. A passing batch is left as its whole number.
int CheckBatch(int row, const QString& goods, const QString& warehouse, const QString& quantity, bool receipt,
               QString& batch, const QString& smallId);

} // namespace Kv_Jxc
