// The opening stock per item and warehouse (jxckcyeb) and the opening batches of batch-valued items
// (cost layers with fsrq '13'). Values travel as the grid shows them ("1,234.50", empty for zero);
// the stores re-read them exactly and write plain numbers.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace JxcOpeningStock {

// Receipt quantity and amount, issue quantity and amount, closing quantity and amount.
enum Value { ReceiptQty, ReceiptAmount, IssueQty, IssueAmount, ClosingQty, ClosingAmount, ValueCount };
inline bool IsAmount(int value) { return value % 2 == 1; }

struct Row {
    QString code;
    QString name;
    QString method; // chjjfs
    std::array<QString, ValueCount> values;
};

// F01, F02 and F05 keep their opening stock as batches.
bool IsBatchMethod(const QString& method);

struct Choice {
    QString code;
    QString name;
};
// Leaf categories that hold at least one item, in code order.
QList<Choice> Categories();
QList<Choice> Warehouses();

// The items (of the category unless empty) in code order with their values in the warehouse, or
// summed over every warehouse when warehouse is empty; zero shows as an empty text.
QList<Row> Load(const QString& category, const QString& warehouse, int qtyDigits);

// Grid texts: quantities "##,##0.000" by the decimals, amounts "##,##0.00"; empty for zero.
QString FormatQuantity(const QString& value, int qtyDigits);
QString FormatAmount(const QString& value);
// The sum of the amount texts, "##,##0.00".
QString SumAmounts(const QStringList& values);

// Writes, in one transaction, the rows of the warehouse whose values differ from loaded (the rows as
// the grid loaded them; a row loaded holds none), so that another operator's rows stay. Inside it,
// each row written must name an item and the warehouse still in the book and still be stored as
// loaded, else the refusal (loadedrecord::kChangedRecordMessage) and nothing is written. Pairs of
// quantity and amount with one side empty are both stored as 0; batch-valued items with opening
// batches keep the batches' totals as their closing stock. Returns the refusal, empty when saved.
QString Save(const QString& warehouse, const QList<Row>& loaded, const QList<Row>& rows, int qtyDigits);

struct Batch {
    QString pc;
    QString quantity; // grid text
    QString amount;   // grid text
    QString date;     // rkrq
};
// The item's opening batches in the warehouse, ordered by pc as text.
QList<Batch> LoadBatches(const QString& item, const QString& warehouse);
// The digest (loadedrecord) of those batches, taken before the batch window reads them.
QByteArray BatchesDigest(const QString& item, const QString& warehouse);
// The unit cost of a batch row, with separators and the price decimals; empty while the quantity or
// the amount is zero or empty.
QString UnitCost(const Batch& batch, int priceDigits);

struct BatchRefusal {
    QString message; // empty when the rows may be saved
    int row = -1;    // index of the row to make current
};
// Only rows with a unit cost are tested: each needs a batch number unique among them (specific mode).
BatchRefusal CheckBatches(const QList<Batch>& rows, bool specific, int priceDigits);

struct BatchTotals {
    QString quantity; // JS, "#0.000" by the decimals
    QString amount;   // JZ, "#0.00"
    int count = 0;
    QString refusal;  // why nothing was saved, empty when saved
};
// Replaces the item's opening batches in the warehouse by the rows that have a unit cost (numbered
// 1, 2, 3 … in automatic mode) and stores their totals as its closing stock, in one transaction;
// refused (loadedrecord::kChangedRecordMessage) when the stored batches no longer read as loaded
// (BatchesDigest; empty is not checked), or when the item or the warehouse is gone.
BatchTotals SaveBatches(const QString& item, const QString& warehouse, const QByteArray& loaded, const QList<Batch>& rows,
                        bool specific, int qtyDigits, int priceDigits);

} // namespace JxcOpeningStock
