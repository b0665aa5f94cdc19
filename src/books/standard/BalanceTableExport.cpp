/*
 * Turns the table's rows into text and amount fields, writes them to the temporary table and opens
 * the export window on the result.
 */
#include "books/standard/BalanceTableExport.h"

#include "books/store/BookCells.h"
#include "core/PUB_Data_Export.h"
#include "ledger/store/mAccount.h"
#include "platform/dialogs/Dialogs.h"
#include "reports/engine/KvTempTable.h"

namespace books {

void BalanceExport::show(QWidget* owner, const QString& deptName) const
{
    mAccount::ShowHourglass();
    std::vector<reports::TempField> fields{{codeHead, false, 50}, {nameHead, false, 255}};
    for (const QString& name : amountNames)
        fields.push_back({name, true, 50});
    std::vector<QStringList> values;
    for (const QStringList& row : rows) {
        // value() gives an empty text for a missing cell, so short rows still fill every field.
        // Amount i sits in cell 2 + i; "12345" cents leaves as 123.45 and "0" as empty.
        QStringList out{row.value(0), row.value(1)};
        for (int i = 0; i < amountNames.size(); ++i)
            out << exportAmount(row.value(2 + i));
        values.push_back(out);
    }
    PUB_Data_Export window(owner);
    window.mstrFieldList = reports::WriteKvTemp(fields, values);
    window.mstrDeptName = deptName;
    mAccount::RestoreMousePointer();
    dialogs::ShowModal(window);
}

} // namespace books
