// Cost layers (jxckcgcb) that the master data writes: the empty batches of a new warehouse or item, and
// the rebuild of an item's layers when its valuation method changes kind. The months are those from the
// current period back to the module's start, then the opening month before it.
#pragma once

#include <QList>
#include <QString>

namespace JxcLayers {

// The months whose layers master data keeps in step, newest first; the last is the opening month
// (13 for a January start or a start in an earlier year).
QList<int> RebuildMonths();
bool IsModuleStarted();
// F03 and F04 keep one layer per item, warehouse and month; the others one per batch.
bool IsAverageMethod(const QString& method);

// The empty batch of each batch-valued item in a new warehouse, for every rebuild month.
void CFDDADD(const QString& warehouse);
// The empty batch of a new batch-valued item in every warehouse, for every rebuild month.
void CHDMADD(const QString& item);
// The item's layers rebuilt as batches from its opening stock (only the opening month while not started).
void AddDateGcb(const QString& item);
// The item's layers rebuilt as one average layer per opening-stock row and month.
void DelDateGcb(const QString& item);

} // namespace JxcLayers
