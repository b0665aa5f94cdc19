// The digest of a stored voucher as a window loaded it: its rows with the book's own columns, in line
// order, so that a column an upgrade added counts without being named here.
#include "vouchers/store/LoadedVoucher.h"

#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"

#include <QStringList>

namespace LoadedVoucher {

QString RowsSql(const QString& table, const QString& condition)
{
    QStringList columns;
    for (const jet::Field& field : mdlDAO::AcctBook()->fields(table))
        if (field.name.compare(QStringLiteral("sign"), Qt::CaseInsensitive) != 0)
            columns << mdlDAO::QuoteIdentifier(field.name);
    // a voucher's line numbers are its own; the further keys only fix the order of a damaged voucher
    // with two lines under one number, so that a server reads it the same way twice
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY Val(Fcash), Fcash, Facctid1, Fdebit, Fcredit, Fexp")
        .arg(columns.join(QStringLiteral(", ")), table, condition);
}

QByteArray Digest(const QString& table, const QString& condition)
{
    return loadedrecord::Fingerprint(RowsSql(table, condition));
}

bool Unchanged(const QString& table, const QString& condition, const QByteArray& loaded)
{
    return loaded.isEmpty() || loadedrecord::Unchanged(RowsSql(table, condition), loaded);
}

} // namespace LoadedVoucher
