// Printing the voucher query list: the preview takes the list with its totals row, an empty list
// opens none, and the grid and title fonts go into the list's print settings.
#include "support/ScriptedDialogs.h"
#include "support/VoucherBook.h"

#include "core/mdlDAO.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "reports/engine/GridReportSettings.h"
#include "reports/PrintGrids.h"
#include "vouchers/query/VCH_cx.h"
#include "vouchers/query/VCH_cx_Filter.h"
#include "vouchers/query/VCH_cx_Grid.h"
#include "vouchers/query/VoucherQueryPrint.h"

#include <QAction>

using vouchertest::VoucherBookTest;

namespace {

class VCH_cxPrintTest : public VoucherBookTest {
protected:
    void SetUp() override
    {
        VoucherBookTest::SetUp();
        VCH_cx_Filter::LastConfirmed() = {};
        addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
    }
    testsupport::ScriptedDialogs boxes;
};

TEST_F(VCH_cxPrintTest, AnEmptyListOpensNoPreview)
{
    VCH_cx window;
    window.Load();
    window.menuItem(QStringLiteral("dyxsb"))->trigger();
    EXPECT_TRUE(boxes.recorded().isEmpty());
}

TEST_F(VCH_cxPrintTest, ThePreviewPrintsTheFoundLinesWithTheirTotalsRow)
{
    addLine(1, QStringLiteral("1001"), QStringLiteral("12.30"), QString());
    addLine(2, QStringLiteral("1001"), QStringLiteral("0.70"), QString());
    VCH_cx window;
    window.Load();
    boxes.expectModal(QStringLiteral("^VCH_cx_Filter$"), [](QDialog& dialog) {
        auto& find = static_cast<VCH_cx_Filter&>(dialog);
        find.Load();
        find.cmdOkay_Click();
        return find.result();
    });
    window.WhenPressFindKey();

    QStringList printed;
    boxes.expectModal(QStringLiteral("^PUB_Report_Preview$"), [&printed](QDialog&) {
        const auto settings = reports::GridReportSettings::called();
        EXPECT_TRUE(settings && settings->name == QStringLiteral("kjflb"));
        const reports::GridLink* link = reports::GridLink::find(QStringLiteral("kjflb"));
        if (link)
            for (int r = 0; r < link->grid()->Rows(); ++r)
                printed << link->grid()->TextMatrix(r, 4) + u'|' + link->grid()->TextMatrix(r, 11);
        return int(QDialog::Accepted);
    });
    window.button(QStringLiteral("输出"))->trigger();
    EXPECT_EQ(printed, (QStringList{QStringLiteral("摘要|借方金额"), QStringLiteral("|12.30"), QStringLiteral("|0.70"),
                                    QStringLiteral("合计|13.00")}));
}

TEST_F(VCH_cxPrintTest, GridFontIsStoredAndShownWhileTheTitleFontLeavesTheGridAlone)
{
    VCH_cx window;
    window.Load();
    QFont chosen(QStringLiteral("Noto Sans CJK SC"));
    chosen.setPointSize(14);
    chosen.setBold(true);
    boxes.answerFont([&chosen](const QFont&) { return std::optional<QFont>(chosen); });
    window.menuItem(QStringLiteral("bgzt"))->trigger();
    EXPECT_EQ(text(QStringLiteral("SELECT fontname FROM ymsz WHERE name = 'kjflb'")), chosen.family());
    EXPECT_EQ(text(QStringLiteral("SELECT fontsize FROM ymsz WHERE name = 'kjflb'")), QStringLiteral("14"));
    EXPECT_EQ(window.Grid1()->font().pointSize(), 14);
    EXPECT_TRUE(window.Grid1()->font().bold());

    QFont title(QStringLiteral("Noto Serif CJK SC"));
    title.setPointSize(20);
    boxes.answerFont([&title](const QFont&) { return std::optional<QFont>(title); });
    window.menuItem(QStringLiteral("btsz"))->trigger();
    EXPECT_EQ(text(QStringLiteral("SELECT tfontsize FROM ymsz WHERE name = 'kjflb'")), QStringLiteral("20"));
    EXPECT_EQ(window.Grid1()->font().pointSize(), 14);

    boxes.answerFont([](const QFont&) { return std::optional<QFont>(); }); // cancel
    window.menuItem(QStringLiteral("bgzt"))->trigger();
    EXPECT_EQ(text(QStringLiteral("SELECT fontsize FROM ymsz WHERE name = 'kjflb'")), QStringLiteral("14"));
}

// Both font commands offer a colour and store it for the print (`color`, `tcolor`); the list on screen
// takes the font without it. OK without a change writes back the stored font as it was.
TEST_F(VCH_cxPrintTest, TheFontCommandsStoreTheirColoursAndAnUnchangedFontAsStored)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE ymsz SET fontname = '宋体', fontsize = 10.5, tfontname = '黑体', "
                                      "tfontsize = 16 WHERE name = 'kjflb'"));
    VCH_cx window;
    window.Load();
    const QColor screenText = window.Grid1()->palette().color(QPalette::Text);
    struct Case {
        const char* command;
        QColor color;
    };
    const Case cases[] = {{"bgzt", QColor(255, 0, 0)}, {"btsz", QColor(0, 0, 255)}};
    for (const Case& c : cases) {
        boxes.answerFontChoice([&c](const dialogs::FontChoice& initial) {
            return std::optional<dialogs::FontChoice>(dialogs::FontChoice{initial.font, c.color});
        });
        window.menuItem(QString::fromLatin1(c.command))->trigger();
        EXPECT_TRUE(boxes.fontDialogOfferedColor()) << c.command;
    }
    EXPECT_EQ(text(QStringLiteral("SELECT fontname & '|' & fontsize & '|' & color & '|' & tfontname & '|' & tfontsize & '|' & "
                                  "tcolor FROM ymsz WHERE name = 'kjflb'")),
              QStringLiteral("宋体|10.5|255|黑体|16|16711680"));
    const auto settings = reports::GridReportSettings::byKey(QStringLiteral("kjflb"));
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->bodyColor, QColor(255, 0, 0));
    EXPECT_EQ(settings->titleColor, QColor(0, 0, 255));
    EXPECT_EQ(window.Grid1()->font().family(), QStringLiteral("宋体"));
    EXPECT_EQ(window.Grid1()->palette().color(QPalette::Text), screenText) << "the colour is the print's only";
}

} // namespace
