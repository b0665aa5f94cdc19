// The chart window as picker and for deletion, the editor and copy windows driven through it, and the
// accounting period window.
#include "support/ChartBook.h"
#include "support/Keys.h"
#include "support/OtherClient.h"

#include "ledger/setup/BASE_kjkm.h"
#include "ledger/setup/BASE_kjkm_Copy.h"
#include "ledger/setup/BASE_kjkm_Edit.h"
#include "ledger/setup/BASE_kjqj.h"
#include "core/OperatorTables.h"
#include "core/UIBasic.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

using namespace charttest;

namespace {

class ChartWindowTest : public ChartBookTest {
protected:
    void SetUp() override
    {
        ChartBookTest::SetUp();
        addBankAndReceivables();
        addAccount(QStringLiteral("112201"), QStringLiteral("华东区"), QStringLiteral("1122"));
        addCustomer(QStringLiteral("001"), QStringLiteral("华北公司"));
        addCustomer(QStringLiteral("002"), QStringLiteral("华南公司"));
    }
    QStringList logActions() const
    {
        return column(QStringLiteral("SELECT FAction FROM SOperationLog"));
    }
};

} // namespace

TEST_F(ChartWindowTest, TreeShowsRealAccountsUnderTheirParents)
{
    addSubAccount(QStringLiteral("112201"), QStringLiteral("华东区"), QStringLiteral("001"), QStringLiteral("华北公司"),
                  QStringLiteral("客户"));
    BASE_kjkm window;
    QTreeWidget* tree = window.tvList();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("1002     银行存款"));
    EXPECT_EQ(BASE_kjkm::imageOf(tree->topLevelItem(0)), BASE_kjkm::ImageParent);
    QTreeWidgetItem* leaf = window.nodeOf(QStringLiteral("112201"));
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->childCount(), 0) << "item sub-accounts are not shown";
    EXPECT_EQ(BASE_kjkm::imageOf(leaf), BASE_kjkm::ImageLeaf);
    EXPECT_EQ(window.selectedCode(), QStringLiteral("1002"));

    tree->expandAll();
    EXPECT_EQ(BASE_kjkm::imageOf(window.nodeOf(QStringLiteral("1002"))), BASE_kjkm::ImageOpen);
    EXPECT_EQ(BASE_kjkm::imageOf(leaf), BASE_kjkm::ImageLeaf);
}

TEST_F(ChartWindowTest, PickerHandsBackOnlyDetailAccountsWhenAsked)
{
    const struct {
        const char* code;
        bool detailOnly;
        const char* result;
    } cases[] = {{"1122", true, ""}, {"112201", true, "112201"}, {"1122", false, "1122"}};
    for (const auto& c : cases) {
        env.dialogs().expectModal(QStringLiteral("BASE_kjkm"), [&](QDialog& form) {
            auto& window = static_cast<BASE_kjkm&>(form);
            EXPECT_EQ(window.selectedCode(), QString::fromUtf8(c.code)) << "preselected";
            EXPECT_TRUE(window.button(QStringLiteral("cmdOK"))->isEnabled());
            window.Confirm();
            return QDialog::Accepted;
        });
        EXPECT_EQ(UIBasic::PickAccountCode(QStringLiteral(" ") + QString::fromUtf8(c.code), c.detailOnly),
                  QString::fromUtf8(c.result))
            << c.code;
        EXPECT_TRUE(mdlGlobal::gstrPickResult.isEmpty());
    }
}

TEST_F(ChartWindowTest, DoubleClickAndCloseInPickerMode)
{
    BASE_kjkm window;
    window.setMustReturnDetailed(true);
    window.NodeDoubleClicked(window.nodeOf(QStringLiteral("1122")));
    EXPECT_EQ(window.result(), 0) << "a parent is not chosen by a double click";
    mdlGlobal::gstrPickResult = QStringLiteral("旧");
    window.CloseWindow();
    EXPECT_TRUE(mdlGlobal::gstrPickResult.isEmpty());

    QLineEdit box(QStringLiteral("100201"));
    env.dialogs().expectModal(QStringLiteral("BASE_kjkm"), [](QDialog& form) {
        auto& picker = static_cast<BASE_kjkm&>(form);
        picker.NodeDoubleClicked(picker.nodeOf(QStringLiteral("1002")));
        return QDialog::Rejected;
    });
    UIBasic::PickAccountToTextBox(&box, true);
    EXPECT_EQ(box.text(), QStringLiteral("100201")) << "nothing chosen keeps the box's code";
}

TEST_F(ChartWindowTest, SearchFindsNamesFromTheSelectedNodeOnAndWrapsAround)
{
    BASE_kjkm window;
    window.FindBox()->setText(QStringLiteral("华"));
    window.FindNextByName();
    EXPECT_EQ(window.selectedCode(), QStringLiteral("112201"));
    window.FindBox()->setText(QStringLiteral("银行"));
    window.FindNextByName();
    EXPECT_EQ(window.selectedCode(), QStringLiteral("1002")) << "wraps to the first node";
    window.FindNextByName();
    EXPECT_EQ(window.selectedCode(), QStringLiteral("100201"));
    window.FindBox()->setText(QStringLiteral("1002"));
    window.FindNextByName();
    EXPECT_EQ(window.selectedCode(), QStringLiteral("100201")) << "codes are not searched";
}

TEST_F(ChartWindowTest, DeletingTheOnlyChildGivesTheParentItsItemsBack)
{
    BASE_kjkm window;
    window.setIsMaintained(true);
    window.SelectAccountNode(QStringLiteral("112201"));
    env.dialogs().expectMsgBox(QStringLiteral("^真的要删除吗？$"), dialogs::vbYes);
    window.Delete();
    EXPECT_EQ(column(QStringLiteral("SELECT Facctid & '|' & kmname & '|' & kmbj FROM qpyeyjlj WHERE Facctid LIKE '1122*' "
                                    "ORDER BY Facctid")),
              (QStringList{QStringLiteral("1122|应收账款|"), QStringLiteral("1122-001|应收账款-华北公司|客户"),
                           QStringLiteral("1122-002|应收账款-华南公司|客户")}));
    EXPECT_EQ(window.nodeOf(QStringLiteral("112201")), nullptr);
    EXPECT_EQ(BASE_kjkm::imageOf(window.nodeOf(QStringLiteral("1122"))), BASE_kjkm::ImageLeaf);
}

TEST_F(ChartWindowTest, DeletionRefusalsKeepTheAccount)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET z13='5' WHERE Facctid='100201'"));
    addVoucherLine(QStringLiteral("112201"), 5);
    BASE_kjkm window;
    window.SelectAccountNode(QStringLiteral("1002"));
    window.Delete();
    EXPECT_EQ(window.ErrorLabel()->text(), QStringLiteral("该科目下设有明细科目，不能删除！"));
    window.SelectAccountNode(QStringLiteral("100201"));
    window.Delete();
    EXPECT_EQ(window.ErrorLabel()->text(), QStringLiteral("科目【100201】已录入期初数据，不能删除！"));

    window.SelectAccountNode(QStringLiteral("112201"));
    env.dialogs().expectMsgBox(QStringLiteral("^科目【112201】已有业务发生，不能删除！是否查看报告？$"), dialogs::vbNo);
    window.Delete();
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM ") + OperatorTables::AccountUsageTable() + QStringLiteral(" WHERE f1='删除_会计科目'")),
              QStringLiteral("0"));
    EXPECT_EQ(chartCodes().size(), 4);
}

// Another operator books on the account while the question is open: the delete asks the stored rows
// again and keeps it.
TEST_F(ChartWindowTest, AnAccountBookedWhileTheQuestionIsOpenStays)
{
    BASE_kjkm window;
    window.setIsMaintained(true);
    window.SelectAccountNode(QStringLiteral("100201"));
    env.dialogs().expectMsgBox(QStringLiteral("^真的要删除吗？$"), dialogs::vbYes, [] { addVoucherLine(QStringLiteral("100201"), 7); });
    window.Delete();
    EXPECT_EQ(window.ErrorLabel()->text(), QStringLiteral("科目【100201】已有业务发生，不能删除！"));
    EXPECT_TRUE(chartCodes().contains(QStringLiteral("100201")));
    EXPECT_NE(window.nodeOf(QStringLiteral("100201")), nullptr);
}

TEST_F(ChartWindowTest, AddingThroughTheEditorUpdatesTheTree)
{
    BASE_kjkm window;
    window.setIsMaintained(true);
    env.dialogs().expectModal(QStringLiteral("BASE_kjkm_Edit"), [](QDialog& form) {
        auto& editor = static_cast<BASE_kjkm_Edit&>(form);
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("会计科目增加"));
        EXPECT_EQ(editor.PatternLabel()->text(), QStringLiteral("(4-2-2)"));
        EXPECT_FALSE(editor.CommandButton()->isEnabled());
        editor.CodeBox()->setText(QStringLiteral("100202"));
        editor.NameBox()->setText(QStringLiteral("建设银行"));
        EXPECT_TRUE(editor.CommandButton()->isEnabled());
        editor.Command1_Click();
        EXPECT_TRUE(editor.CodeBox()->text().isEmpty());
        EXPECT_FALSE(editor.CommandButton()->isEnabled());
        editor.CodeBox()->setText(QStringLiteral("0001"));
        editor.NameBox()->setText(QStringLiteral("零"));
        editor.Command1_Click();
        return QDialog::Rejected;
    });
    window.Add();
    EXPECT_EQ(window.nodeOf(QStringLiteral("100202"))->parent(), window.nodeOf(QStringLiteral("1002")));
    EXPECT_EQ(window.tvList()->topLevelItem(0), window.nodeOf(QStringLiteral("0001"))) << "the root level stays sorted";
}

TEST_F(ChartWindowTest, ModifyingThroughTheEditorRecodesAndRebuildsTheTree)
{
    BASE_kjkm window;
    window.setIsMaintained(true);
    window.SelectAccountNode(QStringLiteral("100201"));
    env.dialogs().expectModal(QStringLiteral("BASE_kjkm_Edit"), [](QDialog& form) {
        auto& editor = static_cast<BASE_kjkm_Edit&>(form);
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("会计科目修改"));
        EXPECT_EQ(editor.NameBox()->text(), QStringLiteral("工商银行"));
        editor.CodeBox()->setText(QStringLiteral("100209"));
        editor.Command1_Click();
        return QDialog::Accepted;
    });
    window.Modify();
    EXPECT_EQ(window.nodeOf(QStringLiteral("100201")), nullptr);
    EXPECT_EQ(window.selectedCode(), QStringLiteral("100209"));
}

// Another program renames 1001 to 现金总库 while this one shows 库存现金 and types the mnemonic XJ:
// 确定 says so and writes nothing; the book keeps the other program's name.
TEST_F(ChartWindowTest, ModifyingAnAccountAnotherProgramChangedMeanwhileIsRefused)
{
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
    BASE_kjkm window;
    window.setIsMaintained(true);
    window.SelectAccountNode(QStringLiteral("1001"));
    env.dialogs().expectModal(QStringLiteral("BASE_kjkm_Edit"), [this](QDialog& form) {
        auto& editor = static_cast<BASE_kjkm_Edit&>(form);
        EXPECT_EQ(editor.NameBox()->text(), QStringLiteral("库存现金"));
        testsupport::OtherClient other(mdlDAO::AcctBook()->name());
        EXPECT_TRUE(other.SavesAtOnce(QStringLiteral("UPDATE qpyeyjlj SET kmname = '现金总库' WHERE Facctid = '1001'")));
        editor.MnemonicBox()->setFocus();
        QTest::keyClicks(editor.MnemonicBox(), QStringLiteral("XJ"));
        env.dialogs().expectMsgBox(QStringLiteral("^此记录已被其他用户修改，请重新打开后再修改！$"), dialogs::vbOK);
        QTest::mouseClick(editor.CommandButton(), Qt::LeftButton);
        EXPECT_EQ(editor.result(), 0) << "the editor stays open";
        return QDialog::Rejected;
    });
    window.Modify();
    EXPECT_EQ(text(QStringLiteral("SELECT kmname & '|' & Nz(zjm, '') FROM qpyeyjlj WHERE Facctid = '1001'")), QStringLiteral("现金总库|"));
}

TEST_F(ChartWindowTest, CopyThroughTheDialogReportsTheCount)
{
    BASE_kjkm window;
    window.SelectAccountNode(QStringLiteral("1002"));
    env.dialogs().expectModal(QStringLiteral("BASE_kjkm_Copy"), [](QDialog& form) {
        auto& copy = static_cast<BASE_kjkm_Copy&>(form);
        EXPECT_EQ(copy.SourceBox()->text(), QStringLiteral("1002"));
        EXPECT_FALSE(copy.ConfirmButton()->isEnabled());
        copy.TargetBox()->setText(QStringLiteral("1002"));
        copy.Confirm();
        copy.TargetBox()->setText(QStringLiteral("10091"));
        copy.Confirm();
        copy.TargetBox()->setText(QStringLiteral("1009"));
        copy.Confirm();
        return QDialog::Accepted;
    });
    env.dialogs().expectMsgBox(QStringLiteral("^源科目代码和目的科目代码不能相同！$"), dialogs::vbOK);
    env.dialogs().expectMsgBox(QStringLiteral("^目的科目代码输入不正确！$"), dialogs::vbOK);
    env.dialogs().expectMsgBox(QStringLiteral("^成功的复制了 2 个科目！$"), dialogs::vbOK);
    window.Copy();
    EXPECT_TRUE(window.bCopySuccess);
    ASSERT_NE(window.nodeOf(QStringLiteral("100901")), nullptr);
    EXPECT_EQ(window.nodeOf(QStringLiteral("100901"))->text(0), QStringLiteral("100901     工商银行_复件"));
}

TEST_F(ChartWindowTest, WithoutTheRightTheChartCanOnlyBeBrowsed)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE xyyhglk SET x22=False"));
    BASE_kjkm window;
    for (const char* name : {"cmdAdd", "cmdModify", "cmdDelete", "cmdCopy"})
        EXPECT_FALSE(window.button(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_TRUE(window.button(QStringLiteral("cmdPrint"))->isEnabled());
}

TEST_F(ChartWindowTest, PeriodWindowOffersTheMonthsFromTheStartAndWritesTheChoice)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET ztBeginYear=2024, ztBeginMonth=7, ij='2024', ue='9'"));
    {
        BASE_kjqj window;
        EXPECT_EQ(window.PeriodBox()->count(), 6);
        EXPECT_EQ(window.PeriodBox()->itemText(0), QStringLiteral("7"));
        EXPECT_EQ(window.PeriodBox()->currentText(), QStringLiteral("9"));
        window.PeriodBox()->setCurrentIndex(window.PeriodBox()->findText(QStringLiteral("8")));
        window.Confirm();
    }
    EXPECT_EQ(text(QStringLiteral("SELECT ue FROM qpls")), QStringLiteral("8"));

    mdlDAO::ExecuteSql(QStringLiteral("UPDATE xyyhglk SET x26=False"));
    BASE_kjqj refused;
    EXPECT_FALSE(refused.OKButton()->isEnabled());
    EXPECT_FALSE(refused.PeriodBox()->isEnabled());
    EXPECT_EQ(refused.CancelButton()->toolTip(), QStringLiteral("当前登录用户没有更改会计期间的权限！"));
    refused.Cancel();
    EXPECT_EQ(logActions().mid(logActions().size() - 4),
              (QStringList{QStringLiteral("调整会计期间，开始"), QStringLiteral("调整会计期间，完成"),
                           QStringLiteral("调整会计期间，开始"), QStringLiteral("调整会计期间，取消")}));
}

// The find box is searched again after a click into it: the click selects the last search, so what is
// typed replaces it rather than landing inside it.
TEST_F(ChartWindowTest, AClickIntoTheFindBoxLetsTheNextSearchBeTypedOverTheLast)
{
    BASE_kjkm window;
    testsupport::showActive(&window);
    QLineEdit* find = window.FindBox();
    find->setText(QStringLiteral("银行"));
    window.tvList()->setFocus();
    QTest::mouseClick(find, Qt::LeftButton, {}, find->rect().center());
    QApplication::processEvents();
    testsupport::commitOnFocus(QStringLiteral("华东"));
    EXPECT_EQ(find->text(), QStringLiteral("华东"));
    testsupport::keyOnFocus(Qt::Key_Return);
    EXPECT_EQ(window.selectedCode(), QStringLiteral("112201"));
}

// A level count typed into the box is where the arrows step from, and the copy takes the count shown.
TEST_F(ChartWindowTest, CopyLevelArrowsStepFromTheTypedCount)
{
    BASE_kjkm window;
    window.SelectAccountNode(QStringLiteral("1002"));
    env.dialogs().expectModal(QStringLiteral("BASE_kjkm_Copy"), [](QDialog& form) {
        auto& copy = static_cast<BASE_kjkm_Copy&>(form);
        testsupport::showActive(&copy);
        copy.LevelBox()->setFocus();
        copy.LevelBox()->end(false);
        testsupport::keyOnFocus(Qt::Key_Backspace);
        testsupport::typeOnFocus(QStringLiteral("1"));
        copy.findChild<QSpinBox*>(QStringLiteral("UpDown1"))->setFocus();
        testsupport::keyOnFocus(Qt::Key_Up);
        EXPECT_EQ(copy.LevelBox()->text(), QStringLiteral("2"));
        copy.TargetBox()->setFocus();
        testsupport::typeOnFocus(QStringLiteral("1009"));
        testsupport::keyOnFocus(Qt::Key_Return);
        return int(copy.result());
    });
    env.dialogs().expectMsgBox(QStringLiteral("^成功的复制了 2 个科目！$"), dialogs::vbOK);
    window.Copy();
    EXPECT_NE(window.nodeOf(QStringLiteral("100901")), nullptr);
}

// Enter in the month box chooses nothing; Esc and the close box leave as 取消 does, with its log line.
TEST_F(ChartWindowTest, PeriodWindowWritesTheMonthOnlyByItsButton)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET ztBeginYear=2024, ztBeginMonth=7, ij='2024', ue='9'"));
    for (const bool closeBox : {false, true}) {
        BASE_kjqj window;
        testsupport::showActive(&window);
        window.PeriodBox()->setFocus();
        testsupport::keyOnFocus(Qt::Key_Down);
        testsupport::keyOnFocus(Qt::Key_Return);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(text(QStringLiteral("SELECT ue FROM qpls")), QStringLiteral("9"));
        if (closeBox)
            window.close();
        else
            testsupport::keyOnFocus(Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(text(QStringLiteral("SELECT ue FROM qpls")), QStringLiteral("9"));
        EXPECT_EQ(logActions().value(logActions().size() - 1), QStringLiteral("调整会计期间，取消")) << closeBox;
    }
}
