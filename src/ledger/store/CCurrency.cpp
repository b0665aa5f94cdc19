// One currency of the book's table bibie.
#include "ledger/store/CCurrency.h"

#include "ledger/store/ChartSql.h"

QString CCurrency::GetNameByCode() const
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT biming FROM bibie WHERE bbdm=") + chart::q(code_),
                                    jet::dbOpenSnapshot);
    return rs->eof() ? QString() : chart::text(rs->field(0));
}

bool CCurrency::DeleteItem() const
{
    // The number of deleted rows decides the result, so a code that bibie does not hold gives
    // false and not an error.
    return mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM bibie WHERE bbdm=") + chart::q(code_)) > 0;
}
