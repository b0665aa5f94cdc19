// The payroll export window "数据导出": the report export window applied to the payroll work table
// [L Temp], limited to the department on screen and naming the sheet after the report definition.
#pragma once

#include "core/PUB_Data_Export.h"

class PAY_Data_Export : public PUB_Data_Export {
    Q_OBJECT
    Q_PROPERTY(QString pstrReportName MEMBER pstrReportName)
    Q_PROPERTY(QString pstrDeptName MEMBER pstrDeptName)
    Q_PROPERTY(QString pstrFieldList MEMBER pstrFieldList)
public:
    explicit PAY_Data_Export(QWidget* owner = nullptr);

    // The marker of a department-paged sheet that shows every department.
    static const QString kAllDepartments;

    QString pstrReportName; // the payroll report definition's name
    QString pstrDeptName;   // empty (no paging), kAllDepartments, or the [Key ID] on screen
    QString pstrFieldList;  // the grid's captions, each bracketed, joined by ", "

protected:
    QString fieldList() const override { return pstrFieldList; }
    QString sourceClause() const override;
    QString sheetName() const override;
    QString failureMessage() const override;
};
