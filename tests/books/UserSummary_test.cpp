// The user-defined account summary: its stored filters, the editor's checks and renaming, the list's
// deletion, and the grid of a month's movements by leaf name and parent account.
#include "BookLines.h"
#include "books/store/UserFilterStore.h"
#include "support/OtherClient.h"
#include "books/summary/frmUserCollectChoose.h"
#include "books/summary/frmUserCollectGlq.h"
#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"
#include "platform/dialogs/Dialogs.h"
#include "support/ChartBook.h"
#include "support/Keys.h"

#include <QApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using charttest::ChartBookTest;
namespace store = books::UserFilterStore;

// Each of the two parents 工资 and 差旅费 has a 销售部 and a 管理部 below it. Four leaves thus make a grid of
// two names by two parents, in which a name alone does not identify an account.
class UserSummaryTest : public ChartBookTest {
protected:
    void SetUp() override
    {
        ChartBookTest::SetUp();
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
        // The table has to exist before it can be emptied.
        store::EnsureTable();
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [User Filter]"));
        addAccount(QStringLiteral("6602"), QStringLiteral("管理费用"));
        addAccount(QStringLiteral("660201"), QStringLiteral("工资"), QStringLiteral("6602"));
        addAccount(QStringLiteral("660202"), QStringLiteral("差旅费"), QStringLiteral("6602"));
        for (const char* parent : {"660201", "660202"}) {
            addAccount(QString::fromLatin1(parent) + QStringLiteral("01"), QStringLiteral("销售部"), QString::fromLatin1(parent));
            addAccount(QString::fromLatin1(parent) + QStringLiteral("02"), QStringLiteral("管理部"), QString::fromLatin1(parent));
        }
    }

    // A filter on 管理费用 saved through the editor in the mode of the list's tag.
    static bool edit(frmUserCollectChoose& list, const QString& mode, const QString& name,
                     const std::function<void(frmUserCollectGlq&)>& adjust = {})
    {
        // The editor takes its mode from this property, so it is set before the editor is built on
        // the list.
        list.lstFilter->setProperty("Tag", mode);
        frmUserCollectGlq editor(&list);
        // Only a new filter needs its account picked, which fills the two axes. In change mode the
        // editor loads the filter the list stands on.
        if (mode == QStringLiteral("add")) {
            editor.CmbKjkm->setCurrentIndex(editor.CmbKjkm->findText(QStringLiteral("6602--管理费用")));
            editor.CmbKjkm_Click();
        }
        editor.txtName->setText(name);
        // Runs after the axes are filled, so that a test can deselect entries or change digits
        // just before 确定.
        if (adjust)
            adjust(editor);
        // The handler is called directly and the editor is never run as a modal dialog; its result
        // becomes Accepted only when the filter was stored.
        editor.cmdOK_Click();
        return editor.result() == QDialog::Accepted;
    }

    // Counts by the shown flag and not by the number of rows, because an entry can belong to the
    // filter without being shown.
    static int shownRows(const books::UserFilter& filter)
    {
        return int(std::count_if(filter.rows.begin(), filter.rows.end(), [](const books::FilterEntry& e) { return e.shown; }));
    }
};

TEST_F(UserSummaryTest, ListOnABookWithoutTheTableCreatesItAndOffersNoChanges)
{
    // Set-up has made the table, so it is dropped again to stand for a book that never had one.
    mdlDAO::DropTable(QStringLiteral("User Filter"));
    frmUserCollectChoose list;
    EXPECT_TRUE(mdlDAO::TableExists(QStringLiteral("User Filter")));
    EXPECT_EQ(list.lstFilter->count(), 0);
    // Buttons 1 and 2 change and delete, which need a filter to work on; button 0 adds one.
    EXPECT_FALSE(list.cmdACD[1]->isEnabled());
    EXPECT_FALSE(list.cmdACD[2]->isEnabled());
}

TEST_F(UserSummaryTest, EditorBuildsTheAxesFromTheChart)
{
    frmUserCollectChoose list;
    ASSERT_TRUE(edit(list, QStringLiteral("add"), QStringLiteral("费用表")));
    const books::UserFilter filter = store::Load(QStringLiteral("费用表"));
    EXPECT_EQ(filter.facctid, QStringLiteral("6602"));
    // Four leaves give only two rows, since leaves of the same name share one.
    ASSERT_EQ(filter.rows.size(), 2u);
    EXPECT_EQ(filter.rows[0].name, QStringLiteral("销售部"));
    // A row stands for a name found under several parents, so it has no code of its own; a column
    // is one parent account and keeps its code.
    EXPECT_TRUE(filter.rows[0].code.isEmpty());
    ASSERT_EQ(filter.cols.size(), 2u);
    EXPECT_EQ(filter.cols[1].code, QStringLiteral("660202"));
    // After saving, the list must show the new filter and stand on it, because change and delete
    // act on the current entry.
    EXPECT_EQ(list.lstFilter->currentItem()->text(), QStringLiteral("费用表"));
    EXPECT_TRUE(list.cmdACD[2]->isEnabled());
}

// The list stands on 甲 after the first save, so the change loads it and stores it as 乙. A save
// that only added the new name would leave two filters.
TEST_F(UserSummaryTest, RenamingAFilterLeavesOneFilterUnderTheNewName)
{
    frmUserCollectChoose list;
    ASSERT_TRUE(edit(list, QStringLiteral("add"), QStringLiteral("甲")));
    ASSERT_TRUE(edit(list, QStringLiteral("change"), QStringLiteral("乙")));
    EXPECT_EQ(store::FilterNames(), (QStringList{QStringLiteral("乙")}));
    EXPECT_EQ(list.lstFilter->count(), 1);
    EXPECT_EQ(list.lstFilter->item(0)->text(), QStringLiteral("乙"));
    // Both rows come along under the new name.
    EXPECT_EQ(store::Load(QStringLiteral("乙")).rows.size(), 2u);
}

// The list opens the editor in the bottom-right corner of the screen, out of the way of the list.
TEST_F(UserSummaryTest, TheEditorOpensInTheBottomRightCornerOfTheScreen)
{
    frmUserCollectChoose list;
    testsupport::showActive(&list);
    QRect placed;
    env.dialogs().expectModal(QStringLiteral("frmUserCollectGlq"), [&placed](QDialog& editor) {
        // The position is taken inside the callback, after showing, because the frame belongs to
        // the window only while it is on screen.
        editor.show();
        placed = editor.frameGeometry();
        return int(QDialog::Rejected);
    });
    list.cmdACD[0]->click();
    const QRect area = QApplication::primaryScreen()->availableGeometry();
    // Frame against available area: the title bar and borders count as part of the editor, and a
    // task bar is left uncovered.
    EXPECT_EQ(placed.bottomRight(), area.bottomRight());
}

// The editor's name typed key by key, quotes and bars refused; Enter of either key walks from
// the name to the column list and on to 确定, which Space then presses.
TEST_F(UserSummaryTest, EditorKeysWalkFromTheNameToOk)
{
    // The keypad's Enter has a key code and a modifier of its own, so handling only Return would
    // leave it dead.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } enters[] = {{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}};
    frmUserCollectChoose list;
    list.lstFilter->setProperty("Tag", QStringLiteral("add"));
    frmUserCollectGlq editor(&list);
    // Keys go to the widget with the focus, and only an active window has one.
    testsupport::showActive(&editor);
    editor.CmbKjkm->setCurrentIndex(editor.CmbKjkm->findText(QStringLiteral("6602--管理费用")));
    editor.CmbKjkm_Click();
    for (const auto& enter : enters) {
        SCOPED_TRACE(enter.key);
        // The second pass starts from an empty name again, otherwise its text would be added to
        // that of the first.
        editor.txtName->clear();
        editor.txtName->setFocus();
        // Five keys are typed and three characters must remain: the quote and the bar are dropped,
        // the letters around them kept.
        testsupport::typeOnFocus(QStringLiteral("fy'|b"));
        EXPECT_EQ(editor.txtName->text(), QStringLiteral("fyb"));
        testsupport::keyOnFocus(enter.key, enter.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), editor.lstCol);
        testsupport::keyOnFocus(enter.key, enter.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), editor.cmdOK);
        EXPECT_TRUE(store::FilterNames().isEmpty()) << "Enter only moves on";
    }
    // The focus is still on 确定 from the last pass, so Space presses it and stores the filter just
    // once.
    testsupport::keyOnFocus(Qt::Key_Space);
    EXPECT_EQ(store::FilterNames(), (QStringList{QStringLiteral("fyb")}));
}

// 甲 is stored first so that the last case has a name to collide with. Each case breaks one rule
// and keeps to the others, so the message shows which check refused it.
TEST_F(UserSummaryTest, EditorRefusesWhatCannotBeShown)
{
    frmUserCollectChoose list;
    ASSERT_TRUE(edit(list, QStringLiteral("add"), QStringLiteral("甲")));
    struct Case {
        const char* name;
        const char* digits;
        const char* message;
    };
    const Case cases[] = {
        {"  ", "1", "请输入过滤器名称！"},
        {"乙", "3", "固定列数已超过所选择的总列数！"},
        {"甲", "1", "相同的过滤器名称已经存在，请重新输入！"},
    };
    for (const Case& c : cases) {
        // Expected before the editor is confirmed, because the box opens while 确定 is being
        // handled.
        env.dialogs().expectMsgBox(QString::fromUtf8(c.message), dialogs::vbOK);
        EXPECT_FALSE(edit(list, QStringLiteral("add"), QString::fromUtf8(c.name),
                          [&](frmUserCollectGlq& e) { e.txtDigits->setText(QString::fromLatin1(c.digits)); }))
            << c.message;
    }
    // The limit itself is allowed: 2 fixed of 2 shown columns passes where 3 was refused. 乙 is
    // free because the refused case stored nothing.
    EXPECT_TRUE(edit(list, QStringLiteral("add"), QStringLiteral("乙"),
                     [](frmUserCollectGlq& e) { e.txtDigits->setText(QStringLiteral("2")); }))
        << "as many fixed columns as shown columns";
    EXPECT_EQ(store::FilterNames().size(), 2);
}

// 66020101 is 销售部 under 工资 with 100, and 66020202 is 管理部 under 差旅费 with 50.5, so the filled cells
// lie on the diagonal and a swapped axis would show.
TEST_F(UserSummaryTest, SummaryPlacesEachLeafWhereItsNameAndParentMeetEitherWayRound)
{
    addVoucherLine(QStringLiteral("66020101"), 1, {{QStringLiteral("fdebit"), QStringLiteral("100")}});
    addVoucherLine(QStringLiteral("66020202"), 2, {{QStringLiteral("fdebit"), QStringLiteral("50.5")}});
    frmUserCollectChoose list;
    ASSERT_TRUE(edit(list, QStringLiteral("add"), QStringLiteral("正向")));
    ASSERT_TRUE(edit(list, QStringLiteral("add"), QStringLiteral("反向"), [](frmUserCollectGlq& e) {
        // The box exchanges the axes and must be clicked first: only then does the column list
        // hold the departments, with 销售部 as item 0.
        e.Check1->click();
        e.lstCol->item(0)->setSelected(false); // 销售部 stays out of the grid
    }));
    const books::SummaryGrid grid = store::Summarize(QStringLiteral("正向"), 3);
    EXPECT_EQ(grid.rowNames, (QStringList{QStringLiteral("销售部"), QStringLiteral("管理部")}));
    EXPECT_EQ(grid.colNames, (QStringList{QStringLiteral("工资"), QStringLiteral("差旅费")}));
    // A cell without movement is an empty text and not 0.00.
    EXPECT_EQ(grid.cells[0], (QStringList{QStringLiteral("100.00"), QString()}));
    EXPECT_EQ(grid.cells[1], (QStringList{QString(), QStringLiteral("50.50")}));

    const books::SummaryGrid reversed = store::Summarize(QStringLiteral("反向"), 3);
    EXPECT_EQ(reversed.rowNames, (QStringList{QStringLiteral("工资"), QStringLiteral("差旅费")}));
    EXPECT_EQ(reversed.colNames, (QStringList{QStringLiteral("管理部")}));
    // Row 1 is 差旅费 and the one column left is 管理部, where the 50.50 lies; the 100.00 of 销售部 has no
    // column any more.
    EXPECT_EQ(reversed.cells[1], (QStringList{QStringLiteral("50.50")}));

    // A month without lines keeps the grid's shape and leaves its cells empty.
    const books::SummaryGrid quiet = store::Summarize(QStringLiteral("正向"), 4);
    EXPECT_EQ(quiet.cells[0], (QStringList{QString(), QString()}));
}

// 131,072 lines of 9,876,543.21 in a cell: exactly 1,294,538,271,621.12, where adding doubles gave .71.
TEST_F(UserSummaryTest, ACellOfManyLinesIsTheirExactSum)
{
    frmUserCollectChoose list;
    ASSERT_TRUE(edit(list, QStringLiteral("add"), QStringLiteral("正向")));
    // The amount is the same for each line, so the exact sum is a plain product: 987654321
    // hundredths times 131072 is 129453827162112.
    booktest::manyLines(QStringLiteral("66020101"), 3, 131072, [](int) { return QStringLiteral("9876543.21"); }, {});
    EXPECT_EQ(store::Summarize(QStringLiteral("正向"), 3).cells[0], (QStringList{QStringLiteral("1294538271621.12"), QString()}));
}

TEST_F(UserSummaryTest, DeletingTheOnlyFilterAsksAndThenOffersNoChanges)
{
    frmUserCollectChoose list;
    ASSERT_TRUE(edit(list, QStringLiteral("add"), QStringLiteral("甲")));
    env.dialogs().expectMsgBox(QStringLiteral("您确认要删除过滤器【甲】吗？"), dialogs::vbYes);
    list.cmdACD_Click(2);
    EXPECT_TRUE(store::FilterNames().isEmpty());
    EXPECT_FALSE(list.cmdACD[1]->isEnabled());
    env.dialogs().expectMsgBox(QStringLiteral("已经没有过滤器！"), dialogs::vbOK);
    // The handler is called directly because the button is disabled by now and a click on it would
    // do nothing; the handler has to cope with an empty list itself.
    list.cmdACD_Click(2);
}

// Two editors change the same filter: A saves first (another axis, a new name, or the list deletes
// it), then B, still showing the filter as it was: B is refused with the warning, nothing of it is
// written, and what A did stays; a filter renamed or deleted is never brought back under its old name.
TEST_F(UserSummaryTest, AChangeOverAFilterAnotherWindowChangedIsRefused)
{
    struct Case {
        const char* what;
        std::function<void(frmUserCollectChoose&)> first; // A's change
        QStringList namesAfter;
        int shownRowsAfter; // rows shown by the filter under A's name, -1 when there is none
    };
    // Deselects one of the two rows, so a filter saved by A shows one row and an untouched one
    // shows two.
    const auto keepOneRow = [](frmUserCollectGlq& editor) { editor.lstRow->item(1)->setSelected(false); };
    const std::vector<Case> cases{
        {"A drops a row",
         [&](frmUserCollectChoose& list) { ASSERT_TRUE(edit(list, QStringLiteral("change"), QStringLiteral("甲"), keepOneRow)); },
         {QStringLiteral("甲")}, 1},
        {"A renames it",
         [&](frmUserCollectChoose& list) { ASSERT_TRUE(edit(list, QStringLiteral("change"), QStringLiteral("乙"))); },
         {QStringLiteral("乙")}, 2},
        {"A deletes it",
         [&](frmUserCollectChoose& list) {
             env.dialogs().expectMsgBox(QStringLiteral("您确认要删除过滤器【甲】吗？"), dialogs::vbYes);
             list.cmdACD_Click(2);
         },
         {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the single filter 甲, whatever the one before left behind.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [User Filter]"));
        frmUserCollectChoose setup;
        ASSERT_TRUE(edit(setup, QStringLiteral("add"), QStringLiteral("甲")));

        // Both lists are built after 甲 was stored, so both start from the same state of it.
        frmUserCollectChoose listA, listB;
        listB.lstFilter->setProperty("Tag", QStringLiteral("change"));
        frmUserCollectGlq editorB(&listB); // B loads 甲 before A changes it
        // B's edit differs from anything A does: a stored 2 would prove that B's save got through.
        editorB.txtDigits->setText(QStringLiteral("2"));
        // An assertion failing inside this function only leaves the function; the checks below
        // still run.
        c.first(listA);
        const QStringList before = store::FilterNames();

        // The expected text is a pattern, so the message is escaped to match literally.
        env.dialogs().expectMsgBox(QRegularExpression::escape(loadedrecord::kChangedRecordMessage), dialogs::vbOK);
        editorB.cmdOK_Click();
        EXPECT_NE(editorB.result(), QDialog::Accepted);
        EXPECT_EQ(env.dialogs().recorded().back().icon, dialogs::vbExclamation);
        EXPECT_EQ(store::FilterNames(), c.namesAfter);
        EXPECT_EQ(store::FilterNames(), before);
        // After a deletion the list of names is empty, and taking its front would be undefined.
        if (c.shownRowsAfter >= 0) {
            const books::UserFilter kept = store::Load(c.namesAfter.front());
            EXPECT_EQ(shownRows(kept), c.shownRowsAfter);
            // 1 is the value 甲 was stored with, and none of A's changes touches it.
            EXPECT_EQ(kept.fixCols, QStringLiteral("1")) << "B's fixed columns are not written";
        }
    }
}

// The editor picked 管理费用; another operator deletes the account before 确定: the filter is refused
// and nothing is stored.
TEST_F(UserSummaryTest, AFilterOnAnAccountAnotherOperatorDeletedIsRefused)
{
    frmUserCollectChoose list;
    list.lstFilter->setProperty("Tag", QStringLiteral("add"));
    frmUserCollectGlq editor(&list);
    editor.CmbKjkm->setCurrentIndex(editor.CmbKjkm->findText(QStringLiteral("6602--管理费用")));
    editor.CmbKjkm_Click();
    editor.txtName->setText(QStringLiteral("甲"));
    // A second client deletes the account together with the accounts under it, after the editor
    // has already filled its axes. The check therefore has to look at the book again when saving.
    ASSERT_TRUE(testsupport::OtherClient(mdlDAO::AcctBook()->name()).SavesAtOnce(QStringLiteral("DELETE FROM qpyeyjlj WHERE Facctid LIKE '6602*'")));
    env.dialogs().expectMsgBox(QStringLiteral("^科目【6602】已被其他用户删除，不能保存！$"), dialogs::vbOK);
    editor.cmdOK_Click();
    EXPECT_NE(editor.result(), QDialog::Accepted);
    EXPECT_EQ(env.dialogs().recorded().back().icon, dialogs::vbExclamation);
    EXPECT_TRUE(store::FilterNames().isEmpty());
}

// The list deletes only the filter it shows: one another window changed since, or added again under
// the name after deleting it, is refused and stays.
TEST_F(UserSummaryTest, TheListRefusesToDeleteAFilterChangedSinceItWasListed)
{
    frmUserCollectChoose setup;
    ASSERT_TRUE(edit(setup, QStringLiteral("add"), QStringLiteral("甲")));
    // Built before the change, so this list still holds 甲 as it was first stored.
    frmUserCollectChoose stale;
    frmUserCollectChoose other;
    // Saved under the same name, so the name alone cannot tell the stale list that the filter is a
    // different one now.
    ASSERT_TRUE(edit(other, QStringLiteral("change"), QStringLiteral("甲"),
                     [](frmUserCollectGlq& editor) { editor.lstRow->item(1)->setSelected(false); }));

    // Two boxes in this order: the question is asked first, and the refusal comes only after the
    // yes.
    env.dialogs().expectMsgBox(QStringLiteral("您确认要删除过滤器【甲】吗？"), dialogs::vbYes);
    env.dialogs().expectMsgBox(QRegularExpression::escape(loadedrecord::kChangedRecordMessage), dialogs::vbOK);
    stale.cmdACD_Click(2);
    EXPECT_EQ(store::FilterNames(), (QStringList{QStringLiteral("甲")}));
    // One shown row means the other window's version survived, not the one the stale list knew.
    EXPECT_EQ(shownRows(store::Load(QStringLiteral("甲"))), 1);
    EXPECT_EQ(stale.lstFilter->count(), 1);

    // The window that changed it deletes it: it keeps the digest of what it saved.
    env.dialogs().expectMsgBox(QStringLiteral("您确认要删除过滤器【甲】吗？"), dialogs::vbYes);
    // The same deletion succeeds from the list whose knowledge of the filter is current, so the
    // refusal above was due to the stale state and not to the filter.
    other.cmdACD_Click(2);
    EXPECT_TRUE(store::FilterNames().isEmpty());
}

} // namespace

