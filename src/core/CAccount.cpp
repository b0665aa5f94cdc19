// Questions about the chart of accounts.
#include "core/CAccount.h"

#include "platform/vb/vb.h"
#include "core/mdlDAO.h"

namespace {
const QString kChart = QStringLiteral("qpyeyjlj");
}

bool CAccount::ExistByCode(const QString& code) const
{
    return mdlDAO::ValueExists(kChart, QStringLiteral("Facctid"), vb::Trim(code));
}

// Looks for a row that has the code as its sjkm and a blank kmbj. Format turns a Null kmbj into
// empty text, so Null and empty count alike, while rows with a kmbj mark are not taken as
// children. A code absent from the chart also gives true.
bool CAccount::IsDetailed(const QString& code) const
{
    return !mdlDAO::RecordExists(kChart, QStringLiteral("sjkm=") + mdlDAO::QuoteSql(code)
                                             + QStringLiteral(" AND Len(Format(kmbj))=0"));
}

bool CAccount::IsCashOrBank(const QString& code) const
{
    if (vb::Trim(code).isEmpty())
        return false;
    return mdlDAO::RecordExists(kChart, QStringLiteral("Facctid=") + mdlDAO::QuoteSql(code)
                                            + QStringLiteral(" AND kmxz IN ('现金科目', '银行存款')"));
}

QString CAccount::GetNameByCode(const QString& code) const
{
    if (vb::Trim(code).isEmpty())
        return {};
    return mdlDAO::LookupByText(kChart, QStringLiteral("kmname"), QStringLiteral("Facctid"), code);
}

// The aggregate's name goes into the SQL as it stands, so pass only a fixed function name. With
// codes 1001 to 5502, a typed 9999 gives 1001 for Min and 5502 for Max. Over an empty chart the
// aggregate is Null, which Nz turns into empty text.
QString CAccount::existingOr(const QString& code, const QString& aggregate) const
{
    if (!code.isEmpty() && ExistByCode(code))
        return code;
    return vb::CStr(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT %1(Facctid) FROM qpyeyjlj").arg(aggregate)), QString()));
}

QString CAccount::GetMinCode(const QString& code) const { return existingOr(code, QStringLiteral("Min")); }

QString CAccount::GetMaxCode(const QString& code) const { return existingOr(code, QStringLiteral("Max")); }
