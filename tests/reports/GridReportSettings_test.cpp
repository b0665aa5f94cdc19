/*
 * Checks how report settings in table ymsz are read, changed and marked as current. Rows are put
 * in through the fixture, then read back through GridReportSettings by key or as the called
 * report, after MarkCalled, SetGridFont or the font dialogs have acted on them. Where the current
 * report is kept depends on the book: a file uses the called column, a server book keeps a mark
 * per operator. The tests that run on both go through calledNames for that reason.
 */
#include "reports/CGridPageSetup.h"
#include "reports/engine/GridReportSettings.h"

#include "ReportBook.h"
#include "core/mdlDAO.h"
#include "support/OtherClient.h"
#include "support/TestEngine.h"
#include "platform/ui/FlexGrid.h"

#include <gtest/gtest.h>

using namespace reporttest;

namespace {

class ReportSettingsTest : public ReportBookFixture {
protected:
    // The reports marked current: a file's rows marked in ymsz, a server book's operator's own mark.
    QStringList calledNames() const
    {
        // On a server the called column is shared by operators and says nothing about this one, so
        // the answer comes from called() and holds at most one name. For a file, every marked row
        // is listed, so a mark left behind shows up as an extra name.
        if (testsupport::onServer()) {
            const auto called = reports::GridReportSettings::called();
            return called ? QStringList{called->name} : QStringList{};
        }
        QStringList names;
        for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT name FROM ymsz WHERE called=true")); !rs->eof();
             rs->moveNext())
            names << rs->field(0).toString();
        return names;
    }
};

} // namespace

TEST_F(ReportSettingsTest, MarkingLeavesExactlyTheReportsRowCalled)
{
    // Two rows start out marked, so MarkCalled must clear both as well as set the new one. The
    // apostrophe in the third key would end an SQL string early if the key were put into the
    // statement unescaped.
    addReportRow(QStringLiteral("kjkm"), {{QStringLiteral("called"), true}});
    addReportRow(QStringLiteral("hb"), {{QStringLiteral("called"), true}});
    addReportRow(QStringLiteral("客户's"));
    reports::MarkCalled(QStringLiteral("客户's"));
    EXPECT_EQ(calledNames(), QStringList{QStringLiteral("客户's")});
    ASSERT_TRUE(reports::GridReportSettings::called());
    EXPECT_EQ(reports::GridReportSettings::called()->tablename, QStringLiteral("客户's表"));
}

// On a server book another operator calling a report moves the book's mark, never this operator's
// current report: his page setup and print keep the report he called.
TEST_F(ReportSettingsTest, AnotherOperatorsCallLeavesTheCurrentReport)
{
    if (!testsupport::onServer())
        GTEST_SKIP() << "a book file is one operator's";
    addReportRow(QStringLiteral("kjkm"));
    addReportRow(QStringLiteral("hb"));
    reports::MarkCalled(QStringLiteral("kjkm"));
    testsupport::OtherClient other(mdlDAO::AcctBook()->name());
    // what the other operator's program writes of the book's mark when he calls 币别
    ASSERT_TRUE(other.SavesAtOnce(QStringLiteral("UPDATE ymsz SET called=false")));
    ASSERT_TRUE(other.SavesAtOnce(QStringLiteral("UPDATE ymsz SET called=true WHERE [name]='hb'")));
    ASSERT_TRUE(reports::GridReportSettings::called());
    // The shared column now points to hb, yet this operator must still get kjkm. Reading the
    // current report from ymsz on a server would fail here.
    EXPECT_EQ(reports::GridReportSettings::called()->name, QStringLiteral("kjkm"));
    reports::MarkCalled(QStringLiteral("hb"));
    EXPECT_EQ(reports::GridReportSettings::called()->name, QStringLiteral("hb"));
}

TEST_F(ReportSettingsTest, MinimumRowHeightFromTheStoredCentimetres)
{
    struct Case { const char* name; QVariant stored; int twips; };
    // The conversion rounds to the nearest twip: 0.61 cm is about 345.9 twips and gives 346, where
    // cutting off would give 345. A Null takes the same 0.61 cm, so both cases agree.
    const Case cases[] = {
        {"Null reads as 0.61 cm", QVariant(), 346},
        {"one centimetre", 1.0, 567},
        {"0.61 stored", 0.61, 346},
    };
    for (const Case& c : cases) {
        // Each pass reuses the key kjkm and marks it called. Without emptying the table, rows of
        // earlier passes would remain and called() could return one of them.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM ymsz"));
        addReportRow(QStringLiteral("kjkm"), {{QStringLiteral("RowHeight"), c.stored}, {QStringLiteral("called"), true}});
        EXPECT_EQ(reports::GridReportSettings::called()->minRowHeightTwips(), c.twips) << c.name;
    }
}

TEST_F(ReportSettingsTest, FontsAndColoursReadFromTheRow)
{
    // The two colours are stored differently, one as a number and one as hexadecimal text in &H
    // form. In both the lowest byte is red and the third is blue, so 255 reads as red and &HFF0000
    // as blue. The title size is not given and must come out as 14, untouched by the body's 12.
    addReportRow(QStringLiteral("hb"), {{QStringLiteral("fontname"), QStringLiteral("黑体")},
                                        {QStringLiteral("fontsize"), 12},
                                        {QStringLiteral("fontbold"), true},
                                        {QStringLiteral("color"), 255},
                                        {QStringLiteral("Tcolor"), QStringLiteral("&HFF0000")}});
    const auto s = reports::GridReportSettings::byKey(QStringLiteral("hb"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->body.Name, QStringLiteral("黑体"));
    EXPECT_EQ(s->body.Size, 12);
    EXPECT_TRUE(s->body.Bold);
    EXPECT_EQ(s->bodyColor, QColor(Qt::red));
    EXPECT_EQ(s->titleColor, QColor(Qt::blue));
    EXPECT_EQ(s->title.Size, 14);
}

TEST_F(ReportSettingsTest, SetGridFontAppliesTheRowAndMarksOnlyAnExistingKey)
{
    addReportRow(QStringLiteral("hb"), {{QStringLiteral("fontsize"), 12}, {QStringLiteral("RowHeight"), 1.0}});
    addReportRow(QStringLiteral("kjkm"), {{QStringLiteral("called"), true}, {QStringLiteral("RowHeight"), QVariant()}});
    ui::FlexGrid grid;
    grid.setRowHeightMin(100);
    CGridPageSetup().SetGridFont(QStringLiteral("hb"), grid);
    EXPECT_EQ(grid.font().pointSizeF(), 12);
    EXPECT_EQ(grid.RowHeightMin(), 567);
    EXPECT_EQ(calledNames(), QStringList{QStringLiteral("hb")});

    // Here a Null height must not become the 346 twips that minRowHeightTwips gives for it; the
    // grid keeps the 567 set by the previous call.
    CGridPageSetup().SetGridFont(QStringLiteral("kjkm"), grid);
    EXPECT_EQ(grid.RowHeightMin(), 567) << "a Null row height keeps the grid's";

    const QFont before = grid.font();
    // An unknown key leaves the grid's font alone, but the earlier mark on kjkm is still cleared.
    // Afterwards no report is current, so callers cannot count on called() having a value.
    CGridPageSetup().SetGridFont(QStringLiteral("无此报表"), grid);
    EXPECT_EQ(grid.font(), before);
    EXPECT_TRUE(calledNames().isEmpty());
}

TEST_F(ReportSettingsTest, ChosenFontIsStoredAndACancelledDialogChangesNothing)
{
    addReportRow(QStringLiteral("hb"));
    // The scripted dialog also checks what it is opened with: a row without a font size offers
    // 10.5 points.
    env.dialogs().answerFont([](const QFont& initial) -> std::optional<QFont> {
        EXPECT_EQ(initial.pointSizeF(), 10.5);
        QFont chosen(QStringLiteral("黑体"));
        chosen.setPointSizeF(15);
        chosen.setItalic(true);
        return chosen;
    });
    EXPECT_TRUE(GridPageSetup::ChooseGridFont(QStringLiteral("hb")));
    auto s = reports::GridReportSettings::byKey(QStringLiteral("hb"));
    EXPECT_EQ(s->body.Name, QStringLiteral("黑体"));
    EXPECT_EQ(s->body.Size, 15);
    EXPECT_TRUE(s->body.Italic);
    EXPECT_EQ(s->title.Size, 14);

    // A null answer acts as a cancelled dialog. ChooseGridFont then returns false, and neither the
    // 15 stored before nor the title's 14 may change.
    env.dialogs().answerFont(nullptr);
    EXPECT_FALSE(GridPageSetup::ChooseGridFont(QStringLiteral("hb")));
    GridPageSetup::ChooseTitleFont(QStringLiteral("hb"));
    s = reports::GridReportSettings::byKey(QStringLiteral("hb"));
    EXPECT_EQ(s->body.Size, 15);
    EXPECT_EQ(s->title.Size, 14);
    // Only font dialogs may have been opened; a message box on saving or cancelling would appear
    // here with another kind.
    for (const auto& box : env.dialogs().recorded())
        EXPECT_EQ(box.kind, QStringLiteral("Font"));
}

// Two windows read the fonts of one row; each writes only what its choice changed, so neither undoes
// the other's change.
TEST_F(ReportSettingsTest, TwoFontSavesFromOneLoadKeepEachOthersChanges)
{
    addReportRow(QStringLiteral("hb"));
    dialogs::FontChoice loadedA, loadedB;
    // Both loads happen before either save, so the second window's copy still holds the old size.
    // The flag false selects the body font, which is why the title's size is expected to stay 14.
    ASSERT_TRUE(reports::ReadReportFont(QStringLiteral("hb"), false, loadedA));
    ASSERT_TRUE(reports::ReadReportFont(QStringLiteral("hb"), false, loadedB));
    dialogs::FontChoice bigger = loadedA;
    bigger.font.setPointSizeF(15);
    reports::SaveReportFont(QStringLiteral("hb"), false, loadedA, bigger);
    dialogs::FontChoice other = loadedB;
    other.font.setFamily(QStringLiteral("黑体"));
    // SaveReportFont gets the loaded and the changed font and stores the difference. Only the
    // family differs here; writing the whole font would put the old size back over the 15 saved
    // just before.
    reports::SaveReportFont(QStringLiteral("hb"), false, loadedB, other);
    const auto s = reports::GridReportSettings::byKey(QStringLiteral("hb"));
    EXPECT_EQ(s->body.Name, QStringLiteral("黑体"));
    EXPECT_EQ(s->body.Size, 15);
    EXPECT_EQ(s->title.Size, 14);
}

TEST_F(ReportSettingsTest, AMissingReportRowIsMadeOnceFromItsModel)
{
    addReportRow(QStringLiteral("kehu"), {{QStringLiteral("fontname"), QStringLiteral("黑体")}});
    reports::EnsureReportRow(QStringLiteral("jxc_cx"), QStringLiteral("查询表"), QStringLiteral("kehu"));
    // The row exists by now, so this call must do nothing: no second row, and the title stays 查询表
    // instead of 另一个. The first call took the font from the model row kehu but the title from its
    // argument.
    reports::EnsureReportRow(QStringLiteral("jxc_cx"), QStringLiteral("另一个"), QStringLiteral("kehu"));
    EXPECT_EQ(mdlDAO::GetScalar(QStringLiteral("SELECT Count(*) FROM ymsz WHERE [name]='jxc_cx'")).toInt(), 1);
    const auto s = reports::GridReportSettings::byKey(QStringLiteral("jxc_cx"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->tablename, QStringLiteral("查询表"));
    EXPECT_EQ(s->body.Name, QStringLiteral("黑体"));
    // Changing an existing title takes this separate call, since EnsureReportRow leaves a present
    // row as it is.
    reports::SetReportTitle(QStringLiteral("jxc_cx"), QStringLiteral("新标题"));
    EXPECT_EQ(reports::GridReportSettings::byKey(QStringLiteral("jxc_cx"))->tablename, QStringLiteral("新标题"));
}
