// The export of a balance table (trial balance, item balance and item detail books): the two
// heading columns as text, then amount fields of whole cents written in units.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace books {

struct BalanceExport {
    QString codeHead;
    QString nameHead;
    QStringList amountNames;
    std::vector<QStringList> rows; // code, name, then the cents cells in amountNames order

    // Writes [KV Temp] and shows the export window under the name.
    void show(QWidget* owner, const QString& deptName) const;
};

} // namespace books
