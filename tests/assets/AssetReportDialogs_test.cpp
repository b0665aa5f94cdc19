// The asset report chooser and the query conditions of the asset list.
#include "support/CalledReport.h"
#include "AssetBook.h"

#include "assets/FA_bb_xz.h"
#include "assets/FrmSheZhiGDZCChaXun.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FlexGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {

// The tests call the dialogs' own methods where a user would leave an editor or press a button,
// then read the outcome from the condition grid, the built SQL or the recorded boxes.
class AssetReportDialogsTest : public assettest::AssetBookTest {
protected:
    // Row 0 is skipped as the heading. A blank grid row comes out as "=", which is how the tests
    // below recognise an emptied list.
    static QStringList conditionRows(const FrmSheZhiGDZCChaXun& dialog)
    {
        QStringList rows;
        for (int r = 1; r < dialog.FGrid1()->Rows(); ++r)
            rows << dialog.FGrid1()->TextMatrix(r, 0) + u'=' + dialog.FGrid1()->TextMatrix(r, 1);
        return rows;
    }
};

TEST_F(AssetReportDialogsTest, TheChooserOpensOnTheBoardsReportAndMarksTheChosenOne)
{
    // Pairs of report kind and expected row: 5104 gives 3 and 5109 gives 8, the kind less 5101,
    // while 5100 and 5110 both land on row 0.
    const std::pair<int, int> kinds[] = {{5100, 0}, {5110, 0}, {5109, 8}, {5104, 3}};
    for (const auto& [kind, row] : kinds) {
        FA_bb_xz chooser;
        chooser.setReportKind(kind);
        EXPECT_EQ(chooser.lstlb()->currentRow(), row) << kind;
    }
    FA_bb_xz chooser;
    chooser.lstlb()->setCurrentRow(6);
    ASSERT_EQ(chooser.lstlb()->currentItem()->text(), QStringLiteral("固定资产构成分析表"));
    // The handler must be registered before Confirm, because it runs while the modal window is
    // open. The report name is still recorded although the window is rejected.
    env.dialogs().expectModal(QStringLiteral("PUB_Report"), [](QDialog& window) {
        EXPECT_EQ(window.property("transdata").toInt(), 6);
        return int(QDialog::Rejected);
    });
    chooser.Confirm();
    EXPECT_EQ(testsupport::CalledReport(), QStringLiteral("gdzcgcfxb"));
}

TEST_F(AssetReportDialogsTest, ConditionRowsFollowWhatTheEditorsHoldWhenLeft)
{
    // With the category table emptied first, the two rows inserted here are the combo's choices,
    // so indexes 0 and 1 below have known texts.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM gdzclbb"));
    testsupport::InsertRow(QStringLiteral("gdzclbb"), {{"lbmc", "机器设备"}});
    testsupport::InsertRow(QStringLiteral("gdzclbb"), {{"lbmc", "运输设备"}});
    FrmSheZhiGDZCChaXun dialog;
    dialog.ShowField(1);
    dialog.Text1(1)->setText(QStringLiteral("A01  "));
    dialog.CommitCurrent();
    EXPECT_EQ(conditionRows(dialog), QStringList{QStringLiteral("代码=A01")}) << "trimmed when the row is made";
    dialog.Text1(1)->setText(QStringLiteral("A02  "));
    dialog.CommitCurrent();
    EXPECT_EQ(conditionRows(dialog), QStringList{QStringLiteral("代码=A02  ")}) << "kept as typed when it replaces";

    // Field numbers count from 1 and indexOf from 0, hence the added one.
    const int category = int(FrmSheZhiGDZCChaXun::FieldNames().indexOf(QStringLiteral("类别"))) + 1;
    dialog.ShowField(category);
    dialog.Combo1(1)->setCurrentIndex(0);
    dialog.CommitCurrent();
    // A second commit of the same field must replace its row, so the list keeps two rows and not
    // three.
    dialog.Combo1(1)->setCurrentIndex(1);
    dialog.CommitCurrent();
    EXPECT_EQ(conditionRows(dialog), (QStringList{QStringLiteral("代码=A02  "), QStringLiteral("类别=运输设备")}));

    dialog.ShowField(1);
    // Committing an emptied editor takes the field's condition away, and the category row moves up
    // to be the first.
    dialog.Text1(1)->clear();
    dialog.CommitCurrent();
    EXPECT_EQ(conditionRows(dialog), QStringList{QStringLiteral("类别=运输设备")});
    dialog.Reset();
    dialog.ShowField(2);
    dialog.Text1(2)->setText(QStringLiteral("车床"));
    dialog.CommitCurrent();
    dialog.Text1(2)->clear();
    dialog.CommitCurrent();
    EXPECT_EQ(conditionRows(dialog), QStringList{QStringLiteral("=")}) << "the only row removed leaves an empty one";
    dialog.Reset();
    EXPECT_EQ(conditionRows(dialog), QStringList{QStringLiteral("=")});
    // An empty string means there is no condition to add. It differs from the empty optional that
    // a refused date range returns in the next test.
    EXPECT_EQ(dialog.Condition(), QString());
}

TEST_F(AssetReportDialogsTest, TheConditionQuotesValuesAndBindsTheEntryRangeAsDates)
{
    // The three cards share one model, so the date alone separates them: A2 lies after the range
    // and A3 a day before it. The unpadded 2005-3-7 would sort after 2005-06-30 as text, so A1 is
    // found only if the comparison is made on dates.
    addAsset(QStringLiteral("A1"), {{"rzrq", "2005-3-7"}, {"xinghao", "O'Neil"}});
    addAsset(QStringLiteral("A2"), {{"rzrq", "2005-7-1"}, {"xinghao", "O'Neil"}});
    addAsset(QStringLiteral("A3"), {{"rzrq", "2004-12-31"}, {"xinghao", "O'Neil"}});
    FrmSheZhiGDZCChaXun dialog;
    dialog.ShowField(3);
    dialog.Text1(3)->setText(QStringLiteral("O'Neil"));
    dialog.CommitCurrent();
    dialog.ShowField(7);
    EXPECT_EQ(dialog.Text5()->text(), QStringLiteral("2024-01-01"));
    dialog.Text5()->setText(QStringLiteral("2005-01-01"));
    dialog.Text4()->setText(QStringLiteral("2005-06-30"));
    dialog.CommitCurrent();
    EXPECT_EQ(conditionRows(dialog).last(), QStringLiteral("入帐日期=2005-01-01到2005-06-30"));
    // The range is shown whole, not cut at its second date.
    const int last = dialog.FGrid1()->Rows() - 1;
    EXPECT_EQ(dialog.FGrid1()->ShownText(last, 1), QStringLiteral("2005-01-01到2005-06-30"));
    const auto condition = dialog.Condition();
    ASSERT_TRUE(condition);
    // The text starts with " and " because it is appended to an existing WHERE clause. The quote
    // inside O'Neil is doubled so that it does not end the literal.
    EXPECT_EQ(*condition, QStringLiteral(" and xinghao='O''Neil' and cdate(rzrq) between #2005-01-01# and #2005-06-30#"));
    EXPECT_EQ(column(QStringLiteral("SELECT daima FROM gdzc5 WHERE decrease = 0") + *condition), QStringList{QStringLiteral("A1")});

    // The commit itself raises no box. Condition() is what checks the two dates, shows the message
    // and returns an empty optional, so no SQL is built from the typed text.
    dialog.Text4()->setText(QStringLiteral("2005-06-30' or 1=1"));
    dialog.CommitCurrent();
    env.dialogs().expectMsgBox(QStringLiteral("^入帐日期的起止日期必须是有效的日期！$"), dialogs::vbOK);
    EXPECT_FALSE(dialog.Condition());
    dialog.Cancel();
    EXPECT_EQ(dialog.Result(), QStringLiteral("取消"));
}

TEST_F(AssetReportDialogsTest, DateStepsStayWithinTheMonthAndYear)
{
    struct Case {
        const char* from;
        int caret;
        bool up;
        const char* to;
    };
    // The caret picks the part to step: 2 the year, 6 the month, 9 the day. A day too high for the
    // new month is lowered (31 January to 28 February), a day wraps inside its month (1 March down
    // to 31 March), and a month wraps inside its year (December up to January 2005).
    const Case cases[] = {{"2005-01-31", 6, true, "2005-02-28"}, {"2005-03-01", 9, false, "2005-03-31"},
                          {"2005-12-31", 9, true, "2005-12-01"}, {"2005-12-15", 6, true, "2005-01-15"},
                          {"2004-02-29", 2, false, "2003-02-28"}};
    FrmSheZhiGDZCChaXun dialog;
    for (const Case& c : cases) {
        dialog.Text5()->setText(QString::fromLatin1(c.from));
        // The caret is placed after the text, since setText moves it to the end.
        dialog.Text5()->setCursorPosition(c.caret);
        dialog.StepDate(dialog.Text5(), c.up);
        EXPECT_EQ(dialog.Text5()->text(), QString::fromLatin1(c.to)) << c.from;
    }
}

} // namespace
