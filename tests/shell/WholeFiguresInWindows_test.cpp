// A figure is shown whole or not at all in the windows' grids: the asset change list, opened by name
// with a change of 12,345,678.90 in its 1300-twip amount columns, shows every amount whole or as "#"
// across the cell, never its last digits. With CORVANE_SHOTS set, the window's
// picture is saved in that folder to look at.
#include "assets/AssetBook.h"
#include "support/TestEnvironment.h"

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
    bool found = false;
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
        for (int c = 0; c < grid->Cols(); ++c)
            found = found || grid->TextMatrix(r, c).trimmed() == QStringLiteral("12,345,678.90");
    EXPECT_TRUE(found) << "the list holds the figure itself";
    EXPECT_EQ(cutFigures(*grid), "");
    if (const QString shots = qEnvironmentVariable("CORVANE_SHOTS"); !shots.isEmpty())
        window->grab().save(QDir(shots).filePath(QStringLiteral("FA_zcList.png")));
}

} // namespace wholefigures
