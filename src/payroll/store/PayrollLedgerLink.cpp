/*
 * Answers questions about accounts by single lookups in the chart and settings tables, or by
 * handing the call on to the ledger and inventory modules, and keeps no state of its own.
 */
#include "payroll/store/PayrollLedgerLink.h"

#include "core/mdlDAO.h"
#include "inventory/store/Kv_Jxc.h"
#include "ledger/store/mAccount.h"

namespace PayrollLedgerLink {

namespace {

QString q(const QString& text) { return mdlDAO::QuoteSql(text); }

// An account that is not in the chart and one whose column is blank both give an empty text, so
// callers cannot tell them apart.
QString chartValue(const QString& code, const QString& column)
{
    const QVariant v = mdlDAO::GetScalar(QStringLiteral("SELECT TOP 1 %1 FROM qpyeyjlj WHERE Facctid = %2 ORDER BY Facctid")
                                             .arg(mdlDAO::QuoteIdentifier(column), q(code)));
    return v.isValid() ? v.toString() : QString();
}

} // namespace

QString GetAccountNature(const QString& code) { return chartValue(code, QStringLiteral("kmxz")); }

QString AuxClassOf(const QString& code)
{
    const QString klass = chartValue(code, QStringLiteral("fzhsxm")).trimmed();
    // The chart's stored mark for "no class" becomes an empty text, so callers need only one test.
    return klass == QStringLiteral("(无)") ? QString() : klass;
}

QString AuxItemName(const QString& klass, const QString& itemCode, bool* found)
{
    QString name;
    bool accepted = false;
    mAccount::GetAuxItemName(klass, itemCode, name, accepted);
    // An empty code is reported as not found even when the lookup accepts it.
    if (found)
        *found = accepted && !itemCode.isEmpty();
    return accepted ? name : QString();
}

int CheckAccountCode(const QString& code, QString& klass, QString& itemCode)
{
    return Kv_Jxc::CheckAccountCode(code, klass, itemCode);
}

QString GetAccountFullName(const QString& code) { return mAccount::GetAccountFullName(code); }

QString GetCurrencyName()
{
    const QVariant name = mdlDAO::GetScalar(QStringLiteral("SELECT biming FROM qpls"));
    return name.isValid() ? name.toString() : QString();
}

} // namespace PayrollLedgerLink
