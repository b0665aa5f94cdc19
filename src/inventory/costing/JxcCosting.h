// Inventory costing: values a month's stock movements item by item by the item's method (F01 first
// in first out, F02 last in first out, F03 monthly average, F04 moving average, F05 by batch), writes
// the issue costs onto the lines and leaves the month-end stock in the month's cost layers (jxckcgcb).
// An item is costed in memory from one read of its lines and layers and written back once, its
// month-end layers into the rows its layers held (in their order, more added, the rest deleted); the
// routines begin no transaction of their own except PostMonth, which is the whole posting run.
#pragma once

#include "platform/vb/vb.h"

#include <QString>
#include <QStringList>

namespace JxcCosting {

// The stored digits settings as the costing needs them; ok() is false outside 0–9.
struct Digits {
    int quantity = -1;
    int price = -1;
    bool ok() const { return quantity >= 0 && price >= 0; }
    static Digits Read();
};

// Why the unposted documents of the month may not be costed, in Chinese, or empty text: quantity or
// price decimals outside 0–9, or items on the month's lines without a method F01–F05.
QString PostingRefusal(int year, int month);

// The posting run in one transaction: every item on the month's unposted documents is costed, the
// stock-out and material-return totals are written and the month's documents J01–J29 are marked
// posted. A refusal raises with its message before anything is written; any failure leaves the month
// as it was.
void PostMonth(int year, int month);

// Whether the month holds documents of the posting's types (J01–J06, J11–J17, J21–J29) not yet
// posted: what the posting wizard offers and what the month-end closing warns about.
bool HasUnpostedDocuments(int year, int month);
// The issue cost posted in the month on the documents whose cost is carried forward (J05, J13, J21,
// J26, J27, J29).
vb::Cents PostedIssueCost(int year, int month);
// The month-end snapshot: the month's layers copied as the opening layers of another month (receipt
// dates are not carried).
void CopyLayersToMonth(int fromMonth, int toMonth);

// Costs every item with lines on the month's documents whose posted flag is `posted`, by its method;
// items without a method F01–F05 are passed over. The caller holds the transaction.
void CostMonth(int year, int month, bool posted);

} // namespace JxcCosting

namespace mdlJXCPublic {

// One item and month by the named method, over the lines whose document's posted flag is `posted`;
// the month's layers must hold the state at the beginning of the month.
void CostItemFifo(const QString& item, int month, bool posted, const QString& year);
void CostItemLifo(const QString& item, int month, bool posted, const QString& year);
void CostItemMonthlyAverage(const QString& item, int month, bool posted, const QString& year);
void CostItemMovingAverage(const QString& item, int month, bool posted, const QString& year);
void CostItemByBatch(const QString& item, int month, bool posted, const QString& year);

// Costs the month's posted documents again from the month's layers, which must hold the state at the
// beginning of the month, and sums the issue documents' totals again. The caller holds the transaction.
void RecostPostedMonth(int month, const QString& year);
// Steps of the year roll (mdlJXCPublic::RollCostLayersToNewYear) for one item's opening layers: lots
// lose their empty layers and are numbered afresh per warehouse; batch items lose their empty batches
// and get a zero batch where they hold none. Both rewrite the item's opening stock (jxckcyeb).
void RenumberLayersForNewYear(const QString& item);
void TidyBatchLayersForNewYear(const QString& item);

} // namespace mdlJXCPublic
