// The order in which the posting takes a month's documents: the posting wizard lists the month's
// unposted documents of the kinds it orders, and the order chosen there numbers them (`smallid`)
// after the month's posted ones.
#pragma once

#include <QList>
#include <QString>

namespace JxcPostingOrder {

// The document kinds the wizard lists, as a SQL list of literals.
extern const QString kListedTypes;

// The condition on jxcgczb rows of the month, with `extra` besides.
QString MonthFilter(int year, int month, const QString& extra);

struct Listed {
    QString djlx;
    double id = 0;
};
// Numbers the documents in the order given, after the largest number the month's posted documents
// hold as stored, in one transaction.
void Store(int year, int month, const QList<Listed>& documents);

} // namespace JxcPostingOrder
