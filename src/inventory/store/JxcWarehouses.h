// The warehouses (cangkudingyi): codes of exactly three letters or digits, copied as text into the
// documents, the opening stock and the cost layers.
#pragma once

#include <QList>
#include <QString>

namespace JxcWarehouses {

struct Warehouse {
    QString code;
    QString name;
    QString address;
};
QList<Warehouse> All();
Warehouse Find(const QString& code);

// True when a document header or a price-adjustment line names the code: it may not change.
bool JXCPVQYWISHAPPEN(const QString& code);
// True when the warehouse may not be deleted: any document names it, or it holds a non-zero layer or
// opening stock.
bool JXCPVQYWISHAPPEN1(const QString& code);

// Each returns the refusal, empty when written.
QString Add(const Warehouse& warehouse);
QString Modify(const QString& oldCode, const Warehouse& warehouse);
QString Remove(const QString& code);

} // namespace JxcWarehouses
