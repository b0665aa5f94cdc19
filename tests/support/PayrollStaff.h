// The payroll a grid test needs: its wage items and two staff members.
#pragma once

#include "support/BookFixture.h"

#include "core/mdlDAO.h"
#include "payroll/store/WageItems.h"

#include <QVariantMap>
#include <vector>

namespace testsupport {

// The wage items given and two staff members, 001 and 002, for the payroll grid; `pay` gives both the
// same figures of the items it names.
inline void AddPayrollStaff(const std::vector<WageItems::Item>& items, const QVariantMap& pay = {})
{
    WageItems::EnsureFixedItemTable();
    for (const WageItems::Item& item : items)
        WageItems::AddWageItem(item.name, item.type, false);
    WageItems::WriteItemList(items);
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [zhiyuan]"));
    for (const char* code : {"001", "002"}) {
        QVariantMap row = pay;
        row.insert(QStringLiteral("职员代码"), QString::fromLatin1(code));
        row.insert(QStringLiteral("职员姓名"), QStringLiteral("张三"));
        InsertRow(QStringLiteral("zhiyuan"), row);
    }
}

} // namespace testsupport
