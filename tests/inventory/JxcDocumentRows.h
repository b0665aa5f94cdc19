// Documents written straight into the document tables, as a save leaves them, for the list, print,
// search and filter tests.
#pragma once

#include "InventoryBook.h"

namespace inventorytest {

class DocumentRowsTest : public InventoryBookTest {
protected:
    void SetUp() override
    {
        InventoryBookTest::SetUp();
        setUpModule();
    }
    // A header of the type; fsrq 2024-3-1 unless extra says otherwise.
    static void document(const QString& type, const QString& number, qint64 id, const QVariantMap& extra = {})
    {
        QVariantMap row{{QStringLiteral("dh"), number}, {QStringLiteral("djlx"), type}, {QStringLiteral("id"), id},
                        {QStringLiteral("fsrq"), QStringLiteral("2024-3-1")}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            row.insert(it.key(), it.value());
        testsupport::InsertRow(QStringLiteral("jxcgczb"), row);
    }
    static void line(const QString& type, const QString& number, int sxh, const QVariantMap& extra = {})
    {
        QVariantMap row{{QStringLiteral("dh"), number}, {QStringLiteral("djlx"), type}, {QStringLiteral("sxh"), sxh}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            row.insert(it.key(), it.value());
        testsupport::InsertRow(QStringLiteral("jxcgcfb"), row);
    }
    static void addDepartment(const QString& code, const QString& name)
    {
        testsupport::InsertRow(QStringLiteral("bumen"), {{QStringLiteral("bmdm"), code}, {QStringLiteral("bmmc"), name}});
    }
    static void addStaff(const QString& code, const QString& name)
    {
        testsupport::InsertRow(QStringLiteral("zhiyuan"), {{QStringLiteral("职员代码"), code}, {QStringLiteral("职员姓名"), name}});
    }
    static void addSupplier(const QString& code, const QString& name)
    {
        testsupport::InsertRow(QStringLiteral("gys"), {{QStringLiteral("dm"), code}, {QStringLiteral("mc"), name}});
    }
};

} // namespace inventorytest
