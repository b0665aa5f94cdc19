// The saves of the trade documents: purchase and sales documents (J02, J12), orders (J01, J11), returns
// (J04, J14), the cash sale (J17) and payments and receipts (J06, J16). Each follows JxcSave's protocol
// and returns one of its result codes.
#pragma once

#include "inventory/store/JxcSave.h"

namespace Kv_Jxc {

// A purchase or sales document, an order, a return or a cash sale as its form hands it over.
struct TradeDocument : JxcSave::DocumentInput {
    QString invoiceKind;          // "收据", "普通发票" or "增值税发票": the grid's layout
    QString sourceNumber;         // J02, J12, J04, J14: the document drawn from (ydh), or empty
    bool simplifiedFlow = false;  // the document names its warehouse (field 17) and stands for its goods note
    JxcSave::VoucherInput voucher; // not used by orders
};

// A payment (J06) or receipt (J16).
struct PaymentDocument : JxcSave::DocumentInput {
    QString amountPaid;           // the form's amount box in yuan, stored as typed (ckb)
    QString kind;                 // "应付款", "应收款" settle documents; "预付款", "预收款" are advances
    JxcSave::VoucherInput voucher;
    QString settledVoucherNumber; // out, settling kinds only: the voucher written, empty when none
};

// J02, J12; in the simplified flow also its goods-in (J03) or goods-out (J13) note.
int SaveInvoice(TradeDocument& doc);
// J01, J11: no voucher, and allowed in a closed month.
int SaveOrder(TradeDocument& doc);
// J04, J14; in the simplified flow also its return stock-out (J05) or stock-in (J15).
int SaveReturn(TradeDocument& doc);
// J17: a sale, its goods-out note and its receipt in one.
int SaveCashSale(TradeDocument& doc);
// J06, J16.
int SavePayment(PaymentDocument& doc);

// A purchase (J02) or sales (J12) document's total (zhj) and what settles it: the amount earlier years
// carried (wfje) and the lines of its stored payments (receipts), but those of excludedPayment. Cents.
struct Settlement {
    vb::Cents total;
    vb::Cents settled;
};
Settlement SettlementOf(const QString& paymentType, const QString& document, const QString& excludedPayment = {});
// Whether what is settled passes the document's total in the total's sign.
bool SettlesBeyond(vb::Cents settled, vb::Cents total);

} // namespace Kv_Jxc
