/*
 * Adds up one kind of account in qpyeyjlj for one month, building the column names from the month
 * number and turning the three sums into cents.
 */
#include "assets/store/OpeningLedger.h"

#include "core/mdlDAO.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"

namespace OpeningLedger {

Figures Of(const QString& kind, int month)
{
    // Month 3 reads z3, Fdebit3 and Fcredit3. The aliases do not depend on the month, so the reads
    // below stay the same.
    const auto sum = [month](const char* column, const char* alias) {
        const QString c = QString::fromLatin1(column) + QString::number(month);
        return QStringLiteral("Sum(Val(IIf(IsNull([%1]),Val(0),[%1]))) AS [%2]").arg(c, QString::fromLatin1(alias));
    };
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT ") + sum("z", "Rest") + u',' + sum("Fdebit", "Debit") + u','
                                    + sum("Fcredit", "Credit") + QStringLiteral(" FROM [qpyeyjlj] WHERE [kmxz]=")
                                    + mdlDAO::QuoteSql(kind));
    if (rs->eof())
        return {};
    return {vb::ValCents(rs->field(QStringLiteral("Rest"))), vb::ValCents(rs->field(QStringLiteral("Debit"))),
            vb::ValCents(rs->field(QStringLiteral("Credit")))};
}

} // namespace OpeningLedger
