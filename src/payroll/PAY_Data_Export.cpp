/*
 * Fits the general export window to payroll by supplying the query's FROM, WHERE and ORDER BY
 * text, the sheet name and the failure message, the first two following the current department.
 */
#include "payroll/PAY_Data_Export.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"

CORVANE_REGISTER_FORM(PAY_Data_Export)

const QString PAY_Data_Export::kAllDepartments = QStringLiteral("ALL DEPT.");

PAY_Data_Export::PAY_Data_Export(QWidget* owner) : PUB_Data_Export(owner)
{
    setObjectName(QStringLiteral("PAY_Data_Export"));
}

QString PAY_Data_Export::sourceClause() const
{
    QString where;
    // An empty name and the all-departments marker both leave the condition out.
    if (!pstrDeptName.isEmpty() && pstrDeptName != kAllDepartments)
        where = QStringLiteral("WHERE [Key ID] = ") + mdlDAO::QuoteSql(pstrDeptName) + u' ';
    return QStringLiteral("FROM [L Temp] ") + where + QStringLiteral("ORDER BY [Order ID]");
}

QString PAY_Data_Export::sheetName() const
{
    if (pstrDeptName.isEmpty())
        return pstrReportName;
    // Report 工资表 with department 销售部 gives 工资表_销售部; the marker is replaced by 所有部门.
    return pstrReportName + u'_' + (pstrDeptName == kAllDepartments ? QStringLiteral("所有部门") : pstrDeptName);
}

QString PAY_Data_Export::failureMessage() const { return QStringLiteral("数据导出失败！请稍后再试..."); }
