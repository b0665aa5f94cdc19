// A figure is shown whole or not at all in the windows' grids: the asset change list, opened by name
// with a change of 12,345,678.90, widens its amount columns to show every amount whole; a grid whose
// widths are fixed shows a figure too wide for its cell as "#" across the cell, never its last digits. With CORVANE_SHOTS set, the window's
// picture is saved in that folder to look at.
#include "assets/AssetBook.h"
#include "support/TestEnvironment.h"

#include "assets/FA_zcList.h"
#include "core/FormRegistry.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WholeFigures.h"

#include <QApplication>
#include <QDialog>
#include <QDir>

namespace wholefigures {

class WholeFiguresInWindows : public assettest::AssetBookTest {};

// Every figure cell of the grid as it is shown: "" when each shows its figure whole or "#" across
// the cell, else the cells that show part of a figure.
std::string cutFigures(const ui::FlexGrid& grid)
{
    std::string cut;
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c) {
            const QString text = grid.TextMatrix(r, c).trimmed();
            const QString shown = grid.ShownText(r, c).trimmed();
            if (ui::IsFigureText(text) && shown != text && shown != QString(shown.size(), u'#'))
                cut += QStringLiteral("(%1,%2) %3 as %4 ").arg(r).arg(c).arg(text, shown).toStdString();
        }
    return cut;
}

TEST_F(WholeFiguresInWindows, TheAssetChangeListShowsEveryAmountWholeOrNotAtAll)
{
    testsupport::InsertRow(QStringLiteral("gdzcmxb"), {{"daima", "A1"}, {"mingcheng", "数控机床"}, {"pzzz", "转"}, {"pzzh", "1"},
                                                       {"rzrq", "2024-5-8"}, {"fperiod", "202405"}, {"bdfs", "增加：购入"},
                                                       {"zhaiyao", "购入"}, {"benweibi", "12345678.90"}, {"dfbenweibi", "0"},
                                                       {"jingzhi", "12345678.90"}, {"fposted", false}});
    std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("FA_zcList"));
    ASSERT_TRUE(window);
    FormRegistry::SetMembers(*window, {{QStringLiteral("ModulName"), 1}});
    window->show();
    QApplication::processEvents();
    auto* grid = window->findChild<ui::FlexGrid*>();
    ASSERT_TRUE(grid);
    auto& list = static_cast<FA_zcList&>(*window);
    // As opened, refreshed and filled again after a delete: every amount is grouped alike, never the
    // stored "12345678.90" beside a grouped figure.
    for (const FA_zcList::Fill fill : {FA_zcList::Fill::Entry, FA_zcList::Fill::Refresh, FA_zcList::Fill::AfterDelete}) {
        list.FillList(fill);
        int found = 0;
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
            for (int c = 0; c < grid->Cols(); ++c) {
                found += grid->TextMatrix(r, c).trimmed() == QStringLiteral("12,345,678.90");
                EXPECT_NE(grid->TextMatrix(r, c).trimmed(), QStringLiteral("12345678.90")) << int(fill) << ": " << r << "," << c;
            }
        EXPECT_EQ(found, 2) << int(fill) << ": the list holds the figure itself, as cost and as net value";
        EXPECT_EQ(cutFigures(*grid), "") << int(fill);
        // Its amount columns are as wide as their widest figure: every amount is shown whole, not as "#".
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
            for (int c = 6; c < grid->Cols(); ++c)
                EXPECT_EQ(grid->ShownText(r, c), grid->TextMatrix(r, c)) << int(fill) << ": " << r << "," << c;
    }
    if (const QString shots = qEnvironmentVariable("CORVANE_SHOTS"); !shots.isEmpty())
        window->grab().save(QDir(shots).filePath(QStringLiteral("FA_zcList.png")));
}

} // namespace wholefigures

#include "SampleBook.h"
#include "support/Keys.h"

#include <QAction>
#include <QTest>

namespace wholefigures {

class WholeFiguresOnTheSampleBook : public testsupport::AppFixture {
protected:
    void SetUp() override { shelltest::OpenSampleBook(); }
    void TearDown() override { shelltest::CloseSampleBook(); }
};

// Two sub-accounts of 其他货币资金 with 9,999,999,999,999.99 each roll up past 13 integer digits.
TEST_F(WholeFiguresOnTheSampleBook, TheOpeningBalancesShowARolledUpParentWholeOrNotAtAll)
{
    env.dialogs().allowUnexpected(true);
    std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("BASE_cssj"));
    ASSERT_TRUE(window);
    testsupport::showActive(window.get());
    auto* grid = window->findChild<ui::FlexGrid*>(QStringLiteral("Grid1"));
    ASSERT_TRUE(grid);
    const int debit = 9;
    ASSERT_EQ(grid->TextMatrix(0, debit), QStringLiteral("本位币累计借方"));
    auto rowOf = [&](const char* code) {
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 0).trimmed() == QLatin1String(code))
                return r;
        return -1;
    };
    for (const char* code : {"101201", "101202"}) {
        const int row = rowOf(code);
        ASSERT_GT(row, 0) << code;
        grid->scrollCellIntoView(row, debit);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, debit)).center());
        testsupport::typeOnFocus(QStringLiteral("9999999999999.99"));
        testsupport::keyOnFocus(Qt::Key_Return);
    }
    for (QAction* action : window->findChildren<QAction*>())
        if (action->text() == QStringLiteral("重算"))
            action->trigger();
    QApplication::processEvents();
    const int parent = rowOf("1012");
    ASSERT_GT(parent, 0);
    const QString total = grid->TextMatrix(parent, debit);
    EXPECT_EQ(QString(total).remove(u','), QStringLiteral("19999999999999.98")) << total.toStdString();
    EXPECT_EQ(cutFigures(*grid), "");
    if (const QString shots = qEnvironmentVariable("CORVANE_SHOTS"); !shots.isEmpty())
        window->grab().save(QDir(shots).filePath(QStringLiteral("BASE_cssj.png")));
}

// Every grid of every window a name opens on the sample book shows each figure it holds whole or as
// "#" across its cell, never part of its digits.
TEST_F(WholeFiguresOnTheSampleBook, EveryGridOfEveryWindowShowsItsFiguresWholeOrNotAtAll)
{
    env.dialogs().allowUnexpected(true); // what a window says about the sample book is answered as a user would
    QStringList faults;
    int grids = 0;
    shelltest::ForEachRegisteredWindow([&](const QString& name, QDialog& window) {
        for (const ui::FlexGrid* grid : window.findChildren<ui::FlexGrid*>()) {
            if (!grid->isVisibleTo(&window))
                continue;
            ++grids;
            if (const std::string cut = cutFigures(*grid); !cut.empty())
                faults << name + u'.' + grid->objectName() + u' ' + QString::fromStdString(cut);
        }
    });
    EXPECT_GT(grids, 0);
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
}

} // namespace wholefigures
