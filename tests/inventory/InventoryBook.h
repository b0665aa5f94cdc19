// A real book for the inventory tests (March 2024), with helpers for the module's rows.
#pragma once

#include "core/mdlDAO.h"
#include "inventory/store/JxcSettings.h"
#include "support/ChartBook.h"

namespace inventorytest {

// The helpers insert rows straight into the tables and pass by the module's own checks, so a test
// can also build states the windows would refuse. Whatever a row refers to, such as a category or
// a warehouse, the test must add itself.
class InventoryBookTest : public charttest::ChartBookTest {
protected:
    // The settings row the wizard writes by default, with the start period given.
    static void setUpModule(const QString& year = QStringLiteral("2024"), const QString& month = QStringLiteral("3"))
    {
        JxcSettings::Settings s;
        s.voucherWord = QStringLiteral("记");
        s.beginYear = year;
        s.beginUe = month;
        s.priceDigits = 2;
        // An empty text means the settings were written. A failure is reported here, but the test
        // goes on, because EXPECT does not stop it.
        EXPECT_EQ(JxcSettings::WriteNewSettings(s), QString());
    }
    static void setPeriod(int year, int month)
    {
        // Has no WHERE and needs the period row to be there. The month is written without a
        // leading zero: setPeriod(2005, 2) stores 2, not 02.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [ij]='%1', [ue]='%2'").arg(year).arg(month));
    }
    static void addWarehouse(const QString& code)
    {
        testsupport::InsertRow(QStringLiteral("cangkudingyi"),
                               {{QStringLiteral("ckdm"), code}, {QStringLiteral("ckmc"), QStringLiteral("仓库") + code}});
    }
    static void addItem(const QString& code, const QString& method)
    {
        // The name is derived from the code, so item A is called 货物A. Category 01 is written into
        // the row, but its own row in cunhuoleibie is not created.
        testsupport::InsertRow(QStringLiteral("cunhuodaima"),
                               {{QStringLiteral("chdm"), code}, {QStringLiteral("chmc"), QStringLiteral("货物") + code},
                                {QStringLiteral("chlb"), QStringLiteral("01")}, {QStringLiteral("chlbmc"), QStringLiteral("原料")},
                                {QStringLiteral("chjldw"), QStringLiteral("个")}, {QStringLiteral("chjjfs"), method}});
    }
    // A top-level category whose items go to the account (and auxiliary item) given.
    static void addCategory(const QString& code, const QString& name, const QString& account = {},
                            const QString& auxItem = {})
    {
        testsupport::InsertRow(QStringLiteral("cunhuoleibie"),
                               {{QStringLiteral("chlbdm"), code}, {QStringLiteral("chlbmc"), name},
                                {QStringLiteral("chlbsjbm"), QString()}, {QStringLiteral("chlbdykm"), account},
                                {QStringLiteral("chhsxm"), auxItem}});
    }
    static void addOpeningStock(const QString& item, const QString& warehouse, const QString& js, const QString& jz)
    {
        testsupport::InsertRow(QStringLiteral("jxckcyeb"), {{QStringLiteral("chdm"), item}, {QStringLiteral("ckdm"), warehouse},
                                                            {QStringLiteral("js"), js}, {QStringLiteral("jz"), jz}});
    }
    // Layers as "chdm/ckdm/sl/dj/je/pc/fsrq", sorted.
    static QStringList layers()
    {
        // The & operator of Jet turns Null into empty text, so a missing field leaves its slashes
        // standing and the positions stay fixed.
        QStringList out = column(QStringLiteral(
            "SELECT [chdm] & '/' & [ckdm] & '/' & [sl] & '/' & [dj] & '/' & [je] & '/' & [pc] & '/' & [fsrq] FROM [jxckcgcb]"));
        // Sorts as text, which puts 10 before 9; expected lists must follow that order.
        out.sort();
        return out;
    }
};

} // namespace inventorytest
