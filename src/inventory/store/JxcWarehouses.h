// The warehouses (cangkudingyi): codes of exactly three letters or digits, copied as text into the
// documents, the opening stock and the cost layers.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace JxcWarehouses {

struct Warehouse {
    QString code;
    QString name;
    QString address;
    // The digest (loadedrecord) of the stored row as it was read, for a later modify or delete.
    QByteArray loaded;
};
// Each with the digest of its row as read.
QList<Warehouse> All();
Warehouse Find(const QString& code);

// True when a document header or a price-adjustment line names the code: it may not change.
bool JXCPVQYWISHAPPEN(const QString& code);
// True when the warehouse may not be deleted: any document names it, or it holds a non-zero layer or
// opening stock.
bool JXCPVQYWISHAPPEN1(const QString& code);

// Each returns the refusal, empty when written. Modify and Remove write only over the row as it was
// read (loaded: its digest from Find or All), and refuse one another operator changed, recoded or
// deleted since with loadedrecord::kChangedRecordMessage.
QString Add(const Warehouse& warehouse);
QString Modify(const QString& oldCode, const QByteArray& loaded, const Warehouse& warehouse);
QString Remove(const QString& code, const QByteArray& loaded);

} // namespace JxcWarehouses
