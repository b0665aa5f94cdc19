// Printing the category, item and warehouse lists hands the grid report window the list's report code
// with its ymsz row marked as the current report.
#include "support/CalledReport.h"
#include "inventory/masterdata/FrmSheZhiCfdd.h"
#include "inventory/masterdata/FrmSheZhiChdm.h"
#include "inventory/masterdata/FrmSheZhiChlb.h"

#include "InventoryBook.h"

#include <QLabel>
#include <functional>
#include <vector>

namespace {

using inventorytest::InventoryBookTest;

struct PrintCase {
    const char* what;
    std::function<void()> addRow;
    // Opens the list and prints it; returns its message line.
    std::function<QString()> print;
    const char* reportRow;
    int reportCode;
};

// The list is built after the case's rows are in the book and destroyed on return, so the message
// text is copied out first.
template <typename List>
QString printFrom()
{
    List list;
    list.PrintClick();
    return list.lblInfoError->text();
}

class ListPrintTest : public InventoryBookTest {
protected:
    void SetUp() override
    {
        InventoryBookTest::SetUp();
        setUpModule();
    }
    static std::vector<PrintCase> cases()
    {
        return {
            {"categories", [] { addCategory(QStringLiteral("01"), QStringLiteral("原料")); }, printFrom<FrmSheZhiChlb>,
             "frmshezhichlb", 30},
            {"items", [] { addItem(QStringLiteral("A"), QStringLiteral("F04")); }, printFrom<FrmSheZhiChdm>,
             "frmshezhichdm", 31},
            {"warehouses", [] { addWarehouse(QStringLiteral("001")); }, printFrom<FrmSheZhiCfdd>, "frmshezhicfdd", 32},
        };
    }
};

TEST_F(ListPrintTest, EmptyListsHaveNothingToPrint)
{
    // No row is added here: after SetUp all three lists are empty, so each print has to stop at
    // the message. No report window is announced to the scripted dialogs either.
    for (const PrintCase& c : cases())
        EXPECT_EQ(c.print(), QStringLiteral("当前无可打印的记录!")) << c.what;
}

TEST_F(ListPrintTest, ListsOpenTheReportWindowWithTheirCode)
{
    for (const PrintCase& c : cases()) {
        // The row must be in the book before print() builds the list, or the list would answer
        // with the nothing-to-print message. The modal expectation must also come first, because
        // the report window opens inside PrintClick; returning Rejected ends it so that print()
        // can come back with its message.
        c.addRow();
        env.dialogs().expectModal(QStringLiteral("PUB_Report"), [&c](QDialog& report) {
            EXPECT_EQ(report.property("transdata").toInt(), c.reportCode) << c.what;
            return int(QDialog::Rejected);
        });
        EXPECT_TRUE(c.print().isEmpty()) << c.what;
        // Read after print() has returned, so it shows which report row the call left marked, for
        // example frmshezhichdm with code 31.
        EXPECT_EQ(testsupport::CalledReport(), QString::fromLatin1(c.reportRow))
            << c.what;
    }
}

} // namespace
