// The invoice kind of an order or trade document changed on screen: what the document carries into
// the other layout, every figure as it was typed, and the kind kept as the one the next new document
// of every order and trade form starts with. A switch computes nothing again: an amount the operator
// confirmed against its quantity and price stays that amount.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace jxcsheet {
class JxcSheetModel;
}

namespace JxcInvoiceKind {

// The kind a document stores as fplx: 1 收据, 2 普通发票, 3 增值税发票; empty for any other value.
QString KindText(const QVariant& fplx);

// One line by meaning, whatever layout it came from; values the layout lacks are empty.
struct Line {
    QString code, name, model, unit, quantity, rate, netPrice, price, amount, vat, expense, total, batch;
};

// What the switch keeps of the document on the sheet.
struct Carried {
    QList<int> fields;     // the header positions kept
    QStringList texts;     // their texts, parallel
    bool writtenOff = false;
    bool terminated = false;
    std::vector<Line> lines; // lines 1 … 199
};

struct Digits {
    int quantity = 0;
    int netPrice = 0; // prices without VAT
    int price = 0;    // prices with VAT and receipt prices
};

// The header positions a type keeps: the order's own fields; a purchase or sales document also its
// source order (13, 14) and warehouse (17, 18); the cash sale its warehouse, receipt and address fields.
QList<int> KeptFields(const QString& djlx);
// The field whose text a kept field takes: a purchase or sales document shows the source order its
// hidden copy (13) holds in 14 as well; a stored document, whose copy loading leaves empty, keeps the
// number 14 shows.
int FieldReadFor(const QString& djlx, int field, const jxcsheet::JxcSheetModel& sheet);
// Reads the document from the sheet laid out for the kind; batchColumn: the cash sale's last column.
Carried Take(const jxcsheet::JxcSheetModel& sheet, const QString& djlx, const QString& kind, bool batchColumn);
// Writes what was carried into the sheet laid out (and cleared) for the new kind. Quantities and
// prices are written to the form's decimals, every amount, VAT, expense and total as it stood; a
// figure the new layout has no column for is dropped (the rate, the price with VAT and the VAT on a
// receipt), and one the old layout lacked stays empty. The VAT invoice gives every line with goods the
// default rate.
void Restore(jxcsheet::JxcSheetModel& sheet, const Carried& carried, const QString& kind, const Digits& digits,
             const QString& defaultRate, bool batchColumn);
// The default rate (sl of the module's settings), as stored.
QString DefaultRate();

} // namespace JxcInvoiceKind
