// The saves of the documents that move stock without an invoice: goods notes (J03, J05, J13, J15),
// warehouse documents (J21 to J23, J25, J26, J28, J29), transfers (J24) and price adjustments (J27),
// and the batch check of one stock line. Each save is one transaction: it returns 0 with everything
// stored, or a result code with nothing stored and the counters and numbering rows as they were.
#pragma once

#include "inventory/store/JxcSave.h"

#include <QString>
#include <QStringList>

namespace Kv_Jxc {

// What a stock document's form hands to its save, read without the blanks around its texts. The
// in/out members come back only from a save that stored the document; a refused one leaves them as
// they were. Each save returns one of JxcSave's result codes.
struct StockDocument : JxcSave::DocumentInput {
    QString sourceNumber;      // goods notes: the purchase or sales document or return drawn from (ydh)
    QStringList unitCosts;     // J03: per grid row, the unit cost of the source line (hsdj)
    QStringList sourcePrices;  // J13: per grid row, the source sales line's unit price (dj)
    QStringList sourceAmounts; // J13: per grid row, that price times the quantity (je)
    QString account;           // warehouse documents and J27: KJKM, HSXML, HSXMDM
    QString accountClass;
    QString accountItem;
    QString changeType;        // J25, J26: the stock change type name (fph)
    JxcSave::VoucherInput voucher; // J03, J15, J22, J23, J25, J28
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
