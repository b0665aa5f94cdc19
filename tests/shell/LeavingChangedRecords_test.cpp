// Every way out of an editing window that holds typing asks before the typing goes: each editor is
// opened from its list as the user opens it, one box is typed into with real keys, and the window is
// left by Esc, its close box and its 关闭/取消 button, with each answer to "数据已经改变，是否保存？".
#include "SampleBook.h"
#include "support/BookFixture.h"
#include "support/Keys.h"
#include "support/LeavingEditors.h"
#include "support/TestEnvironment.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "contracts/CON_type_add.h"
#include "contracts/CON_type_show.h"
#include "inventory/masterdata/FrmSheZhiCfdd.h"
#include "inventory/masterdata/FrmSheZhiCfddadd.h"
#include "inventory/masterdata/Kv_XianJinYinHang.h"
#include "inventory/masterdata/Kv_ZhaiYao.h"
#include "inventory/store/JxcCashBank.h"
#include "ledger/setup/BASE_kjkm.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FlexGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <functional>

namespace {


int count(const QString& sql) { return mdlDAO::GetScalar(sql).toInt(); }
QString q(const QString& text) { return mdlDAO::QuoteSql(text); }

// The first account of the sample chart that takes postings, of the kind when one is named.
QString firstDetailAccount(const QString& kind = {})
{
    QStringList codes, parents;
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT Facctid, sjkm, kmxz FROM qpyeyjlj WHERE NOT IsNull(Facctid) AND IsNull(kmbj) ORDER BY Facctid"));
         !rs->eof(); rs->moveNext()) {
        if (kind.isEmpty() || rs->field(2).toString() == kind)
            codes << rs->field(0).toString();
        parents << rs->field(1).toString();
    }
    for (const QString& code : codes)
        if (!parents.contains(code))
            return code;
    return {};
}

class LeavingChangedRecords : public testsupport::AppFixture {
protected:
    void SetUp() override
    {
        shelltest::OpenSampleBook();
        if (HasFatalFailure())
            return;
        testsupport::InsertRow(QStringLiteral("bibie"), {{"bbdm", "USD"}, {"biming", "美元"}, {"zsfs", "*"}});
        for (int month = 1; month <= 13; ++month)
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE bibie SET huilv%1 = '7' WHERE bbdm = 'USD'").arg(month));
        testsupport::InsertRow(QStringLiteral("gdzclbb"), {{"lbmc", "机器设备"}, {"zjff", "平均年限法"}, {"jczl", "0.05"}});
        auto words = mdlDAO::OpenRecordset(QStringLiteral("SELECT lb FROM m4box"));
        ASSERT_FALSE(words->eof());
        testsupport::InsertRow(QStringLiteral("gdzcbdb"), {{"name", "购入"}, {"style", true}, {"credence", words->field(0)},
                                                           {"abstract", "购入资产"}, {"object", ""}});
        const QString bank = firstDetailAccount(QStringLiteral("银行存款"));
        ASSERT_FALSE(bank.isEmpty());
        ASSERT_FALSE(JxcCashBank::Save({}, {}, {QStringLiteral("工行"), JxcCashBank::kBank, {}, {}, bank, JxcCashBank::AuxClass(bank), {}}).refused);
        testsupport::InsertRow(QStringLiteral("cangkudingyi"), {{"ckdm", "001"}, {"ckmc", "成品库"}});
        testsupport::InsertRow(QStringLiteral("CON_type"), {{"ty_name", "销售合同"}, {"type", 0}});
    }
    void TearDown() override { shelltest::CloseSampleBook(); }
};

// The list window opened by name and shown, as the main window opens it.
std::unique_ptr<QDialog> openList(const char* name)
{
    std::unique_ptr<QDialog> list = FormRegistry::Create(QString::fromUtf8(name));
    EXPECT_TRUE(list) << name;
    if (list) {
        testsupport::showActive(list.get());
        QApplication::processEvents();
    }
    return list;
}

void press(QWidget& window, const char* button)
{
    auto* b = window.findChild<QAbstractButton*>(QString::fromLatin1(button));
    ASSERT_TRUE(b) << button;
    QTest::mouseClick(b, Qt::LeftButton);
}

void selectFirstEntry(QWidget& window, const char* list)
{
    auto* l = window.findChild<QListWidget*>(QString::fromLatin1(list));
    ASSERT_TRUE(l) << list;
    ASSERT_GT(l->count(), 0) << list;
    l->setCurrentRow(0);
}

// The options window keeps its voucher words and settlement methods in memory until its 确定: what its
// list showed once the editor closed.
QStringList listedAfterEditor;

void openOptionsEditor(const char* button, const char* list)
{
    auto l = openList("BASE_xtxx");
    if (!l)
        return;
    if (QString::fromLatin1(button).startsWith(QStringLiteral("cmdModify")))
        selectFirstEntry(*l, list);
    press(*l, button);
    listedAfterEditor.clear();
    if (auto* entries = l->findChild<QListWidget*>(QString::fromLatin1(list)))
        for (int i = 0; i < entries->count(); ++i)
            listedAfterEditor << entries->item(i)->text().trimmed();
}

// The item window on a category, its 增加类别 or the item list's first item and a button pressed.
void openItemWindow(const QString& category, const char* button)
{
    auto l = openList("BASE_hsxm");
    if (!l)
        return;
    auto* categories = l->findChild<QListWidget*>(QStringLiteral("list1"));
    ASSERT_TRUE(categories);
    for (int i = 0; i < categories->count(); ++i)
        if (categories->item(i)->text().contains(category))
            categories->setCurrentRow(i);
    QApplication::processEvents();
    if (QString::fromLatin1(button) == QStringLiteral("Command7"))
        selectFirstEntry(*l, "list2");
    press(*l, button);
}

using Editor = testsupport::LeavingEditor;

QLineEdit* named(QDialog& editor, const char* name) { return editor.findChild<QLineEdit*>(QString::fromLatin1(name)); }

const Editor kEditors[] = {
    {"BASE_pzzy_Edit", [] { if (auto l = openList("BASE_pzzy")) press(*l, "cmdAdd"); },
     [](QDialog& e) { return named(e, "txtZy"); }, "Fee",
     [](const QString& t) { return count(QStringLiteral("SELECT COUNT(*) FROM qpyk WHERE zy = ") + q(t)) == 1; }},
    {"BASE_hsxm_zylb_Edit", [] { if (auto l = openList("BASE_hsxm_zylb")) press(*l, "Command2"); },
     [](QDialog& e) { return named(e, "txtName"); }, "Crew",
     [](const QString& t) { return count(QStringLiteral("SELECT COUNT(*) FROM zylb WHERE zylbmc = ") + q(t)) == 1; }},
    {"BASE_dqzl_Edit", [] { if (auto l = openList("BASE_dqzl")) press(*l, "CmdAdd"); },
     [](QDialog& e) { return named(e, "TxtDqmc"); }, "North",
     [](const QString& t) { return count(QStringLiteral("SELECT COUNT(*) FROM DiQu WHERE DqMc = ") + q(t)) == 1; }},
    {"BASE_hb_Edit",
     [] {
         auto l = openList("BASE_hb");
         if (!l)
             return;
         auto* tree = l->findChild<QTreeWidget*>();
         for (int r = 0; tree && r < tree->topLevelItemCount(); ++r)
             if (tree->topLevelItem(r)->text(0).trimmed() == QStringLiteral("USD"))
                 tree->setCurrentItem(tree->topLevelItem(r));
         press(*l, "cmdModify");
     },
     [](QDialog& e) { return named(e, "txtName"); }, "Usd",
     [](const QString& t) { return count(QStringLiteral("SELECT COUNT(*) FROM bibie WHERE bbdm = 'USD' AND biming = ") + q(t)) == 1; }},
    {"FA_lb_Edit",
     [] {
         auto l = openList("FA_lb");
         if (!l)
             return;
         selectFirstEntry(*l, "lstzclb");
         press(*l, "modify");
     },
     [](QDialog& e) { return named(e, "txtlbmc"); }, "Tools",
     [](const QString& t) { return count(QStringLiteral("SELECT COUNT(*) FROM gdzclbb WHERE lbmc = ") + q(t)) == 1; }},
    {"BASE_ztxx_jsfs_Edit", [] { openOptionsEditor("cmdAddJsfs", "lstJsfs"); },
     [](QDialog& e) { return named(e, "txtName"); }, "Wire",
     [](const QString& t) { return listedAfterEditor.contains(t); }},
    {"BASE_ztxx_pzlb_Edit", [] { openOptionsEditor("cmdModifyPzz", "lstPzz"); },
     [](QDialog& e) { return named(e, "txtName"); }, "Word",
     [](const QString& t) { return listedAfterEditor.contains(t); }},
    {"BASE_hsxm_lb_Edit", [] { openItemWindow(QStringLiteral("部门"), "Command1"); },
     [](QDialog& e) { return named(e, "Text1"); }, "Proj",
     [](const QString& t) { return count(QStringLiteral("SELECT COUNT(*) FROM leibie WHERE lb = ") + q(t)) == 1; }},
    {"BASE_hsxm_bm_Edit", [] { openItemWindow(QStringLiteral("部门"), "Command7"); },
     [](QDialog& e) { return named(e, "txtName"); }, "Sales",
     [](const QString& t) { return count(QStringLiteral("SELECT COUNT(*) FROM bumen WHERE bmdm = '01' AND bmmc = ") + q(t)) == 1; }},
    {"BASE_hsxm_zy_Edit", [] { openItemWindow(QStringLiteral("职员"), "Command7"); },
     [](QDialog& e) { return named(e, "Text2"); }, "Ming",
     [](const QString& t) { return count(QStringLiteral("SELECT COUNT(*) FROM zhiyuan WHERE 职员代码 = '001' AND 职员姓名 = ") + q(t)) == 1; }},
    {"FA_bdfs_Edit",
     [] {
         auto l = openList("FA_bdfs");
         if (!l)
             return;
         selectFirstEntry(*l, "lstBdfs");
         press(*l, "cmdEdit");
     },
     [](QDialog& e) { return named(e, "txtmingcheng"); }, "Buy",
     [](const QString& t) { return count(QStringLiteral("SELECT COUNT(*) FROM gdzcbdb WHERE name = ") + q(t)) == 1; }},
    // A stored definition of two lines, opened with 修改 from the list; its summary is typed into.
    {"SETTLE_wnzz_dy",
     [] {
         mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zztable"));
         mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zzmx"));
         auto words = mdlDAO::OpenRecordset(QStringLiteral("SELECT lb FROM m4box"));
         ASSERT_FALSE(words->eof());
         testsupport::InsertRow(QStringLiteral("zztable"), {{"Zzname", "结转"}, {"Zzlb", words->field(0)}, {"Zzzy", "月末结转"},
                                                            {"pUserItem", ""}, {"sUserItem", ""}});
         const QString from = firstDetailAccount(QStringLiteral("银行存款"));
         const QString to = firstDetailAccount();
         ASSERT_FALSE(from.isEmpty() || to.isEmpty() || from == to);
         testsupport::InsertRow(QStringLiteral("zzmx"), {{"zzname", "结转"}, {"kmid", from}, {"hsxm", "(无)"}, {"debit", "转出余额"},
                                                         {"credit", ""}, {"persent", "100"}, {"hsxml", "0"}});
         testsupport::InsertRow(QStringLiteral("zzmx"), {{"zzname", "结转"}, {"kmid", to}, {"hsxm", "(无)"}, {"debit", ""},
                                                         {"credit", "转入"}, {"persent", "100"}, {"hsxml", "0"}});
         auto l = openList("SETTLE_wnzz");
         if (!l)
             return;
         selectFirstEntry(*l, "List1");
         press(*l, "cmdEdit");
     },
     [](QDialog& e) { return named(e, "txtZzAbstract"); }, "Sum",
     [](const QString& t) { return count(QStringLiteral("SELECT COUNT(*) FROM zztable WHERE Zzzy = ") + q(t)) == 1; }},
    {"BASE_kjkm_Edit",
     [] {
         auto l = openList("BASE_kjkm");
         if (!l)
             return;
         auto* chart = static_cast<BASE_kjkm*>(l.get());
         QTreeWidgetItem* node = chart->nodeOf(firstDetailAccount());
         ASSERT_TRUE(node);
         chart->findChild<QTreeWidget*>(QStringLiteral("tvList"))->setCurrentItem(node);
         press(*l, "cmdModify");
     },
     [](QDialog& e) { return named(e, "Text3"); }, "Cash",
     [](const QString& t) { return count(QStringLiteral("SELECT COUNT(*) FROM qpyeyjlj WHERE kmname = ") + q(t)) == 1; }},
    {"Kv_XianJinYinHangBianJi",
     [] {
         auto l = openList("Kv_现金银行");
         if (!l)
             return;
         auto* grid = l->findChild<QTableWidget*>();
         ASSERT_TRUE(grid && grid->rowCount() > 0);
         grid->selectRow(0);
         static_cast<Kv_XianJinYinHang*>(l.get())->Modify();
     },
     [](QDialog& e) { return static_cast<Kv_XianJinYinHangBianJi&>(e).Text1; }, "Icbc",
     [](const QString& t) { return count(QStringLiteral("SELECT COUNT(*) FROM jxcgczb WHERE djlx = '现金银行' AND dh = ") + q(t)) == 1; }},
    {"FrmSheZhiCfddadd",
     [] {
         auto l = openList("FrmSheZhiCfdd");
         if (!l)
             return;
         auto* warehouses = static_cast<FrmSheZhiCfdd*>(l.get());
         ASSERT_GT(warehouses->ListView1->count(), 0);
         warehouses->ListView1->setCurrentRow(0);
         warehouses->ModifyClick();
     },
     [](QDialog& e) { return static_cast<FrmSheZhiCfddadd&>(e).Txtddmc; }, "Store",
     [](const QString& t) { return count(QStringLiteral("SELECT COUNT(*) FROM cangkudingyi WHERE ckdm = '001' AND ckmc = ") + q(t)) == 1; }},
    {"CON_type_add",
     [] {
         auto l = openList("CON_type_show");
         if (!l)
             return;
         auto* categories = static_cast<CON_type_show*>(l.get());
         ASSERT_GT(categories->Grid1->Rows(), 1);
         categories->Grid1->setRow(1);
         categories->modifyClick();
     },
     [](QDialog& e) { return static_cast<CON_type_add&>(e).txtName; }, "Sales",
     [](const QString& t) { return count(QStringLiteral("SELECT COUNT(*) FROM CON_type WHERE ty_name = ") + q(t)) == 1; }},
    {"Kv_ZhaiYaoBianJi", [] { if (auto l = openList("Kv_摘要")) static_cast<Kv_ZhaiYao*>(l.get())->Add(); },
     [](QDialog& e) { return static_cast<Kv_ZhaiYaoBianJi&>(e).Text1; }, "Paid",
     [](const QString& t) { return count(QStringLiteral("SELECT COUNT(*) FROM kvjxc WHERE f1 = '摘要' AND f3 = ") + q(t)) == 1; }},
};

TEST_F(LeavingChangedRecords, EveryWayOutOfAChangedEditorAsksAndDoesWhatTheAnswerSays)
{
    for (const Editor& e : kEditors)
        testsupport::CheckEveryWayOut(env, e);
}

// 是 whose save is refused, by the window's own check or by the store's 提示, keeps the editor open
// with the typing in it.
TEST_F(LeavingChangedRecords, AYesWhoseSaveIsRefusedKeepsTheEditorAndTheTyping)
{
    testsupport::InsertRow(QStringLiteral("qpyk"), {{"zy", "Dup"}});
    const QString bank = firstDetailAccount(QStringLiteral("银行存款"));
    ASSERT_FALSE(JxcCashBank::Save({}, {}, {QStringLiteral("Abc"), JxcCashBank::kBank, {}, {}, bank, JxcCashBank::AuxClass(bank), {}}).refused);
    const struct {
        Editor editor;
        const char* typed; // a name another record has
        const char* refusal;
    } cases[] = {
        {kEditors[0], "Dup", "^摘要已经存在，请重新输入！$"},
        {{"Kv_XianJinYinHangBianJi",
          [] {
              auto l = openList("Kv_现金银行");
              if (!l)
                  return;
              auto* grid = l->findChild<QTableWidget*>();
              for (int r = 0; grid && r < grid->rowCount(); ++r)
                  if (grid->item(r, 0) && grid->item(r, 0)->text() == QStringLiteral("工行"))
                      grid->selectRow(r);
              static_cast<Kv_XianJinYinHang*>(l.get())->Modify();
          },
          [](QDialog& e) { return static_cast<Kv_XianJinYinHangBianJi&>(e).Text1; }, "",
          [](const QString&) { return count(QStringLiteral("SELECT COUNT(*) FROM jxcgczb WHERE djlx = '现金银行' AND dh = '工行'")) == 1; }},
         "Abc", "^帐户名称不能重复！$"},
    };
    for (const auto& c : cases) {
        const Editor& e = c.editor;
        SCOPED_TRACE(e.name);
        testsupport::OnLeavingEditor(env, e, [&](QDialog& editor) {
            QLineEdit* box = e.box(editor);
            ASSERT_TRUE(box);
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(c.typed));
            env.dialogs().expectMsgBox(QStringLiteral("^数据已经改变，是否保存？$"), dialogs::vbYes);
            env.dialogs().expectMsgBox(QString::fromUtf8(c.refusal), dialogs::vbOK);
            testsupport::keyOnFocus(Qt::Key_Escape);
            EXPECT_TRUE(editor.isVisible());
            EXPECT_EQ(box->text(), QString::fromLatin1(c.typed));
            env.dialogs().expectMsgBox(QStringLiteral("^数据已经改变，是否保存？$"), dialogs::vbNo);
            editor.close();
            EXPECT_FALSE(editor.isVisible());
        });
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM qpyk WHERE zy = 'Dup'")), 1);
    EXPECT_TRUE(cases[1].editor.stored({})) << "the account keeps its name";
}

} // namespace
