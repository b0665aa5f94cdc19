// A chart test book with staff and wage items, for the payroll tests.
#pragma once

#include "support/ChartBook.h"

#include "core/mdlDAO.h"
#include "payroll/store/WageItems.h"
#include "support/BookFixture.h"

namespace payrolltest {

class PayrollBookTest : public charttest::ChartBookTest {
protected:
    void SetUp() override
    {
        ChartBookTest::SetUp();
        WageItems::EnsureFixedItemTable();
    }

    // Adds the items as the definition window does and stores the item list.
    static std::vector<WageItems::Item> defineItems(const std::vector<WageItems::Item>& items)
    {
        for (const WageItems::Item& item : items)
            WageItems::AddWageItem(item.name, item.type, false);
        WageItems::WriteItemList(items);
        return items;
    }

    static void addStaff(const QString& code, const QString& category, const QVariantMap& values = {})
    {
        QVariantMap row = values;
        row[QStringLiteral("职员代码")] = code;
        row[QStringLiteral("职员姓名")] = QStringLiteral("职员") + code;
        row[QStringLiteral("职员类别")] = category;
        testsupport::InsertRow(QStringLiteral("zhiyuan"), row);
    }

    // The sorter table with one sorter on up to two keys ("(无)" for none), subtotalled by its main key.
    static void addSorter(const QString& name, const QString& firstKey, const QString& secondKey, bool secondAscending = true)
    {
        mdlDAO::ExecuteSql(QStringLiteral("CREATE TABLE [GZOut Sort] (SortName TEXT(80), FirstKey TEXT(50), SecondKey TEXT(50), "
                                          "ThirdKey TEXT(50), FirstWay BIT, SecondWay BIT, ThirdWay BIT, CollectFirst INTEGER)"));
        testsupport::InsertRow(QStringLiteral("GZOut Sort"), {{"SortName", name}, {"FirstKey", firstKey}, {"SecondKey", secondKey},
                                                              {"ThirdKey", "(无)"}, {"FirstWay", true}, {"SecondWay", secondAscending},
                                                              {"ThirdWay", true}, {"CollectFirst", 1}});
    }

    static QStringList staffColumns()
    {
        QStringList names;
        for (const jet::Field& f : mdlDAO::GetFields(QStringLiteral("zhiyuan")))
            names << f.name;
        return names;
    }

    // A staff member's value of a column as text, "<null>" when it has none.
    static QString value(const QString& code, const QString& column)
    {
        const QVariant v = scalar(QStringLiteral("SELECT %1 FROM zhiyuan WHERE 职员代码 = %2")
                                      .arg(mdlDAO::QuoteIdentifier(column), mdlDAO::QuoteSql(code)));
        return v.isValid() && !v.isNull() ? v.toString() : QStringLiteral("<null>");
    }
};

} // namespace payrolltest
