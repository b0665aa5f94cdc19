// The region window, its editor and the parent chooser, driven through their buttons.
#include "support/ChartBook.h"
#include "support/Keys.h"

#include "ledger/items/BASE_dqzl.h"
#include "ledger/items/BASE_dqzl_Edit.h"
#include "ledger/items/BASE_dqzl_Edit_csy.h"
#include "ledger/store/RegionServices.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace charttest;

namespace {

// The texts of a tree, each node indented by its depth.
QStringList regionOutline(QTreeWidget* tree)
{
    QStringList out;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        int depth = 0;
        for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
            ++depth;
        out << QString(depth * 2, u' ') + (*it)->text(0);
    }
    return out;
}

class RegionWindowTest : public ChartBookTest {
protected:
    // 华北 (1) > 北京 (2) > 朝阳 (3) > 望京 (4), and 华东 (5) on its own.
    void SetUp() override
    {
        ChartBookTest::SetUp();
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM DiQu"));
        QByteArray loaded; // adds: nothing loaded
        const QStringList names{QStringLiteral("华北"), QStringLiteral("北京"), QStringLiteral("朝阳"), QStringLiteral("望京")};
        for (int i = 0; i < names.size(); ++i) {
            int id = 0;
            ASSERT_EQ(RegionServices::ModifyDiQu(id, names[i], i == 0 ? QString() : names[i - 1], i, false, loaded), 0);
            ASSERT_EQ(id, i + 1);
        }
        int id = 0;
        ASSERT_EQ(RegionServices::ModifyDiQu(id, QStringLiteral("华东"), {}, 0, false, loaded), 0);
        ASSERT_EQ(id, 5);
    }
    static void select(BASE_dqzl& window, int id)
    {
        window.tvwDq()->setCurrentItem(BASE_dqzl::nodeOfRegion(window.tvwDq(), id));
    }
};

TEST_F(RegionWindowTest, FourLevelsLoadInTheWindowAndTheChooser)
{
    const QStringList expected{QStringLiteral("华北"), QStringLiteral("  北京"), QStringLiteral("    朝阳"),
                               QStringLiteral("      望京"), QStringLiteral("华东")};
    BASE_dqzl window;
    EXPECT_EQ(regionOutline(window.tvwDq()), expected);
    EXPECT_FALSE(window.button(QStringLiteral("CmdOk"))->isVisibleTo(&window));
    BASE_dqzl_Edit_csy chooser;
    EXPECT_EQ(regionOutline(chooser.tvwDq()), expected);
}

TEST_F(RegionWindowTest, AddingPlacesTheNewRegionUnderItsParentAndClearsTheEditor)
{
    BASE_dqzl window;
    BASE_dqzl_Edit editor(&window, false);
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("地区资料增加"));
    EXPECT_FALSE(editor.CmdAdd()->isEnabled());
    editor.TxtDqmc()->setText(QStringLiteral("天津  "));
    editor.SetParent(1, QStringLiteral("华北"));
    editor.CmdAdd_Click();
    EXPECT_EQ(text(QStringLiteral("SELECT DqId & '|' & DqMc & '|' & Csy & '|' & CsyId FROM DiQu WHERE DqMc = '天津'")),
              QStringLiteral("6|天津|华北|1"));
    QTreeWidgetItem* node = BASE_dqzl::nodeOfRegion(window.tvwDq(), 6);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->parent(), BASE_dqzl::nodeOfRegion(window.tvwDq(), 1));
    EXPECT_TRUE(editor.TxtDqmc()->text().isEmpty());
    EXPECT_TRUE(editor.LabCsy()->text().isEmpty());
    EXPECT_EQ(editor.m_CsyId, 0);
    EXPECT_FALSE(editor.CmdAdd()->isEnabled());

    editor.TxtDqmc()->setText(QStringLiteral("北京"));
    env.dialogs().expectMsgBox(QStringLiteral("^地区名称已经存在，请重新输入！$"), dialogs::vbOK);
    editor.CmdAdd_Click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM DiQu")).toInt(), 6);
    EXPECT_EQ(editor.TxtDqmc()->selectedText(), QStringLiteral("北京"));
}

// Regions added one after another from the keyboard; back in the region window the arrows walk the
// tree again rather than the buttons.
TEST_F(RegionWindowTest, AfterTheEditorTheTreeHasTheFocus)
{
    BASE_dqzl window;
    testsupport::showActive(&window);
    env.dialogs().expectModal(QStringLiteral("^BASE_dqzl_Edit$"), [](QDialog& form) {
        auto& editor = static_cast<BASE_dqzl_Edit&>(form);
        QTest::keyClicks(editor.TxtDqmc(), QStringLiteral("Tianjin"));
        QTest::keyClick(editor.TxtDqmc(), Qt::Key_Return);
        return int(QDialog::Rejected);
    });
    window.button(QStringLiteral("CmdAdd"))->setFocus();
    testsupport::keyOnFocus(Qt::Key_Space);
    EXPECT_EQ(text(QStringLiteral("SELECT DqId FROM DiQu WHERE DqMc = 'Tianjin'")), QStringLiteral("6"));
    EXPECT_EQ(QApplication::focusWidget(), window.tvwDq());
}

TEST_F(RegionWindowTest, RefusedParentsSaySoAndKeepTheEditorOpen)
{
    BASE_dqzl window;
    select(window, 2);
    struct Case {
        int parentId;
        QString parentName;
        QString message;
    };
    const Case cases[] = {
        {2, QStringLiteral("北京"), QStringLiteral("^地区不能从属于自己！$")},
        {4, QStringLiteral("望京"), QStringLiteral("^地区不能从属于自己的下级地区，请重新选择！$")},
    };
    for (const Case& c : cases) {
        BASE_dqzl_Edit editor(&window, true);
        EXPECT_EQ(editor.TxtDqmc()->text(), QStringLiteral("北京"));
        editor.TxtDqmc()->setText(QStringLiteral("京"));
        editor.SetParent(c.parentId, c.parentName);
        env.dialogs().expectMsgBox(c.message, dialogs::vbOK);
        editor.CmdAdd_Click();
        EXPECT_EQ(editor.result(), 0) << c.parentName.toStdString();
        EXPECT_EQ(text(QStringLiteral("SELECT DqMc & '|' & Csy & '|' & CsyId FROM DiQu WHERE DqId = 2")),
                  QStringLiteral("北京|华北|1"));
    }
}

TEST_F(RegionWindowTest, ARenameReloadsTheTreeAndCloses)
{
    BASE_dqzl window;
    select(window, 2);
    BASE_dqzl_Edit editor(&window, true);
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("地区资料修改"));
    editor.TxtDqmc()->setText(QStringLiteral("京"));
    QTest::keyClick(editor.LabCsy(), Qt::Key_Delete); // now a top region
    EXPECT_EQ(editor.m_CsyId, 0);
    editor.CmdAdd_Click();
    EXPECT_EQ(editor.result(), int(QDialog::Accepted));
    EXPECT_EQ(regionOutline(window.tvwDq()),
              (QStringList{QStringLiteral("华北"), QStringLiteral("京"), QStringLiteral("  朝阳"),
                           QStringLiteral("    望京"), QStringLiteral("华东")}));
    EXPECT_EQ(text(QStringLiteral("SELECT Csy FROM DiQu WHERE DqId = 3")), QStringLiteral("京"));
}

TEST_F(RegionWindowTest, DeletionRefusesParentsAndAsksForTheRestWhichCustomersKeepNaming)
{
    addCustomer(QStringLiteral("001"), QStringLiteral("甲"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE kehu SET Ssdq = '望京'"));
    BASE_dqzl window;
    env.dialogs().expectMsgBox(QStringLiteral("^该地区有下级地区不能删除！$"), dialogs::vbOK);
    select(window, 3);
    window.CmdDel_Click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM DiQu")).toInt(), 5);

    select(window, 4);
    env.dialogs().expectMsgBox(QStringLiteral("^你真的要删除【望京】吗？$"), dialogs::vbNo);
    window.CmdDel_Click();
    env.dialogs().expectMsgBox(QStringLiteral("^你真的要删除【望京】吗？$"), dialogs::vbYes);
    window.CmdDel_Click();
    const auto& question = env.dialogs().recorded().last();
    EXPECT_EQ(question.defaultButton, int(dialogs::vbDefaultButton2));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM DiQu WHERE DqId = 4")).toInt(), 0);
    EXPECT_EQ(BASE_dqzl::nodeOfRegion(window.tvwDq(), 4), nullptr);
    EXPECT_EQ(text(QStringLiteral("SELECT Ssdq FROM kehu")), QStringLiteral("望京"));
}

// The region whose new id is 102 (the refusal number of a taken name) is added like any other: typed
// into the editor that the list opens, saved by Enter.
TEST_F(RegionWindowTest, TheRegionGetting102IsAddedWithoutAWord)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE DiQu SET DqId = 101 WHERE DqId = 5"));
    BASE_dqzl window;
    bool opened = false;
    env.dialogs().expectModal(QStringLiteral("^BASE_dqzl_Edit$"), [&](QDialog& form) {
        auto& editor = static_cast<BASE_dqzl_Edit&>(form);
        editor.show();
        opened = true;
        editor.TxtDqmc()->setFocus();
        QTest::keyClicks(editor.TxtDqmc(), QStringLiteral("Tianjin"));
        QTest::keyClick(editor.TxtDqmc(), Qt::Key_Return);
        EXPECT_TRUE(editor.TxtDqmc()->text().isEmpty()) << "cleared for the next region";
        return int(QDialog::Rejected);
    });
    window.button(QStringLiteral("CmdAdd"))->click();
    ASSERT_TRUE(opened);
    EXPECT_EQ(text(QStringLiteral("SELECT DqMc FROM DiQu WHERE DqId = 102")), QStringLiteral("Tianjin"));
    ASSERT_NE(BASE_dqzl::nodeOfRegion(window.tvwDq(), 102), nullptr);
    EXPECT_EQ(BASE_dqzl::nodeOfRegion(window.tvwDq(), 102)->text(0), QStringLiteral("Tianjin"));
}

TEST_F(RegionWindowTest, WithoutTheRightRegionsCanOnlyBeBrowsedAndPicked)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE xyyhglk SET x24=False"));
    BASE_dqzl window;
    for (const char* name : {"CmdAdd", "CmdModify", "CmdDel"})
        EXPECT_FALSE(window.button(QString::fromLatin1(name))->isEnabled()) << name;
    window.setSDblicked(BASE_dqzl::kCustomerPick);
    EXPECT_TRUE(window.button(QStringLiteral("CmdOk"))->isVisibleTo(&window));
    window.NodeDoubleClicked(BASE_dqzl::nodeOfRegion(window.tvwDq(), 3));
    EXPECT_EQ(window.ChosenRegion(), QStringLiteral("朝阳"));
    EXPECT_EQ(window.result(), int(QDialog::Accepted));
}

TEST_F(RegionWindowTest, TheChooserHandsTheParentToTheEditorAndTheNameToTheInventory)
{
    BASE_dqzl window;
    BASE_dqzl_Edit editor(&window, false);
    env.dialogs().expectModal(QStringLiteral("BASE_dqzl_Edit_csy"), [](QDialog& form) {
        EXPECT_EQ(mdlGlobal::gstrPickCaller, QStringLiteral("增加地区"));
        auto& chooser = static_cast<BASE_dqzl_Edit_csy&>(form);
        chooser.tvwDq()->setCurrentItem(BASE_dqzl::nodeOfRegion(chooser.tvwDq(), 2));
        chooser.CmdConfirm_Click();
        return chooser.result();
    });
    editor.CmdCsy_Click();
    EXPECT_EQ(editor.m_CsyId, 2);
    EXPECT_EQ(editor.LabCsy()->text(), QStringLiteral("北京"));

    mdlGlobal::gstrPickCaller = BASE_dqzl_Edit_csy::kInventory;
    BASE_dqzl_Edit_csy chooser;
    chooser.tvwDq()->setCurrentItem(BASE_dqzl::nodeOfRegion(chooser.tvwDq(), 5));
    chooser.CmdConfirm_Click();
    EXPECT_EQ(mdlGlobal::gstrPickResult, QStringLiteral("华东"));
    EXPECT_EQ(chooser.ChosenId(), 5);
    BASE_dqzl_Edit_csy again;
    again.CmdCancel_Click();
    EXPECT_TRUE(mdlGlobal::gstrPickResult.isEmpty());
    mdlGlobal::gstrPickCaller.clear();
}

TEST_F(RegionWindowTest, TheNameBoxRefusesTheSeparatorsTypedOrPasted)
{
    BASE_dqzl window;
    BASE_dqzl_Edit editor(&window, false);
    QTest::keyClicks(editor.TxtDqmc(), QStringLiteral("a-b'c[d]e|f_{}\\"));
    EXPECT_EQ(editor.TxtDqmc()->text(), QStringLiteral("abcdef_{}\\"));
    editor.TxtDqmc()->clear();
    editor.TxtDqmc()->insert(QStringLiteral("河-北"));
    EXPECT_TRUE(editor.TxtDqmc()->text().isEmpty());
}

} // namespace
