// Two windows show the same stored record; A saves a change, then B, still showing the old record,
// saves another: B is refused and A's change stays, or (where only the changed fields are written)
// both changes are stored. A record renamed, recoded or deleted meanwhile is never written again
// under its old key.
#include "AssetBook.h"

#include "assets/FA_bdfs.h"
#include "assets/FA_bdfs_Edit.h"
#include "assets/FA_lb.h"
#include "assets/FA_lb_Edit.h"
#include "assets/FA_ygzl_Edit.h"
#include "assets/FA_zcList_qc.h"
#include "assets/FA_zcbd_qc.h"
#include "core/LoadedRecord.h"
#include "platform/dialogs/Dialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

class WrittenBackTest : public assettest::AssetBookTest {
protected:
    void SetUp() override
    {
        AssetBookTest::SetUp();
        baseData(true);
    }

    // An opening card of a book started in January 2003.
    static void addOpeningCard()
    {
        setSettings({{"ij", "2003"}, {"ue", "1"}, {"ri", "1"}, {"ztBeginYear", "2003"}});
        testsupport::InsertRow(QStringLiteral("gdzc0"),
                               {{"daima", "A1"}, {"mingcheng", "车床"}, {"leibie", "机器设备"}, {"syqk", "使用中"}, {"sybm", "生产部"},
                                {"kmdm", "660201"}, {"rzrq", "2001-03-15"}, {"qcbenweibi", "1200.00"}, {"benweibi", "1200.00"},
                                {"dfljzj", "300.00"}, {"jingzhi", "900.00"}, {"yjjcz", "60.00"}, {"bdfs", "增加：购入"},
                                {"zjff", "平均年限法"}, {"yjsynx", "5"}, {"jtzjue", "39"}, {"changerq", "2001-03-31"}});
    }

    // One window of a case, loaded: save(0) is A's change and save, save(1) B's; true when stored.
    struct Shown {
        std::function<bool(int)> save;
        std::shared_ptr<void> owner;
    };

    static Shown categoryEditor()
    {
        auto editor = std::make_shared<FA_lb_Edit>(nullptr);
        editor->IsModify = true;
        editor->SelectedName = QStringLiteral("机器设备");
        editor->Load();
        return {[editor](int who) {
                    if (who == 0)
                        editor->txtjczl()->setText(QStringLiteral("10.00"));
                    else
                        editor->cmbzjff()->setCurrentIndex(editor->cmbzjff()->findText(QStringLiteral("工作量法")));
                    return editor->Save();
                },
                editor};
    }

    static Shown methodEditor()
    {
        auto editor = std::make_shared<FA_bdfs_Edit>(nullptr);
        editor->IsModify = true;
        editor->SelectedName = QStringLiteral("购入");
        editor->EnsureLoaded();
        return {[editor](int who) {
                    editor->txtpzzy()->setText(who == 0 ? QStringLiteral("A的摘要") : QStringLiteral("B的摘要"));
                    return editor->Save();
                },
                editor};
    }

    static Shown workloadWindow()
    {
        auto window = std::make_shared<FA_ygzl_Edit>();
        return {[window](int who) { return window->StoreWorkload(1, who == 0 ? QStringLiteral("120") : QStringLiteral("50")); }, window};
    }

    static Shown openingCard()
    {
        auto list = std::make_shared<FA_zcList_qc>();
        list->OperateMode = 2;
        list->combinedaima = QStringLiteral("A1");
        auto* card = new FA_zcbd_qc(list.get()); // the list's child, as the registry opens it
        card->EnsureLoaded();
        return {[card](int who) {
                    (who == 0 ? card->txtmingcheng : card->txtxinghao)->setText(who == 0 ? QStringLiteral("Lathe") : QStringLiteral("X5"));
                    return card->cmdsure_Click();
                },
                list};
    }
};

TEST_F(WrittenBackTest, TheSecondSaveOverARecordChangedSinceItWasShownIsRefusedOrMerged)
{
    struct Case {
        const char* name;
        std::function<void()> setup;
        std::function<Shown()> open;
        // what another operator does between the loads and A's save, besides A's own save
        std::function<void()> meanwhile;
        bool refused; // B refused with the changed-record message; else both changes are stored
        // (the opening cards come last: they move the book's period to January 2003)
        const char* storedSql;
        const char* stored;
    };
    const auto none = [] {};
    const auto workloadAsset = [] {
        addAsset(QStringLiteral("W1"), {{"zjff", "工作量法"}, {"yjgzzl", "1000"}, {"qcsygzl", "500"}, {"sygzl", "500"}, {"gzldw", "小时"}});
    };
    const Case cases[] = {
        {"category", none, categoryEditor, none, true, "SELECT lbmc & '|' & zjff & '|' & jczl FROM gdzclbb", "机器设备|平均年限法|0.1"},
        {"category renamed", none, categoryEditor,
         [] { mdlDAO::ExecuteSql(QStringLiteral("UPDATE gdzclbb SET lbmc = '机床' WHERE lbmc = '机器设备'")); }, true,
         "SELECT lbmc & '|' & zjff & '|' & jczl FROM gdzclbb", "机床|平均年限法|0.1"},
        {"change method", none, methodEditor, none, true, "SELECT name & '|' & abstract FROM gdzcbdb", "购入|A的摘要"},
        {"change method deleted", none, methodEditor, [] { mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM gdzcbdb")); }, true,
         "SELECT Count(*) FROM gdzcbdb", "0"},
        {"month workload", workloadAsset, workloadWindow, none, true, "SELECT uegzl FROM gdzc5 WHERE daima = 'W1'", "120"},
        {"month workload, asset recoded", workloadAsset, workloadWindow,
         [] { mdlDAO::ExecuteSql(QStringLiteral("UPDATE gdzc5 SET daima = 'W9' WHERE daima = 'W1'")); }, true,
         "SELECT daima & '|' & uegzl FROM gdzc5", "W9|120"},
        {"opening card, other fields", addOpeningCard, openingCard, none, false,
         "SELECT daima & '|' & mingcheng & '|' & xinghao FROM gdzc0", "A1|Lathe|X5"},
        {"opening card recoded", addOpeningCard, openingCard,
         [] { mdlDAO::ExecuteSql(QStringLiteral("UPDATE gdzc0 SET daima = 'A2' WHERE daima = 'A1'")); }, true,
         "SELECT daima & '|' & mingcheng & '|' & xinghao FROM gdzc0", "A2|Lathe|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"gdzc0", "gdzc5"})
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        baseData(true);
        c.setup();
        Shown a = c.open();
        Shown b = c.open();
        EXPECT_TRUE(a.save(0));
        c.meanwhile();
        if (c.refused)
            env.dialogs().expectMsgBox(QStringLiteral("^") + loadedrecord::kChangedRecordMessage + u'$', dialogs::vbOK);
        EXPECT_EQ(b.save(1), !c.refused);
        EXPECT_EQ(text(QString::fromUtf8(c.storedSql)), QString::fromUtf8(c.stored));
    }
}

// A list deletes only what it showed: a name gone meanwhile, or an opening card changed since the list
// read it, is refused and nothing is deleted.
TEST_F(WrittenBackTest, AListDeletesOnlyTheRecordItShowed)
{
    addOpeningCard();
    FA_zcList_qc openingList;
    openingList.Load();
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE gdzc0 SET mingcheng = '铣床' WHERE daima = 'A1'"));
    openingList.flexs()->setRow(openingList.flexs()->FixedRows());
    env.dialogs().expectMsgBox(QStringLiteral("^确实要删除固定资产\"A1\"$"), dialogs::vbOK);
    env.dialogs().expectMsgBox(QStringLiteral("^") + loadedrecord::kChangedRecordMessage + u'$', dialogs::vbOK);
    EXPECT_FALSE(openingList.DeleteSelected());
    EXPECT_EQ(text(QStringLiteral("SELECT mingcheng FROM gdzc0")), QStringLiteral("铣床"));

    FA_lb categories;
    categories.Load();
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE gdzclbb SET lbmc = '机床'"));
    env.dialogs().expectMsgBox(QStringLiteral("^确实要删除【机器设备】？$"), dialogs::vbYes);
    env.dialogs().expectMsgBox(QStringLiteral("^") + loadedrecord::kChangedRecordMessage + u'$', dialogs::vbOK);
    categories.Delete();
    EXPECT_EQ(categories.lstzclb()->count(), 1) << "the entry stays until the list is shown again";
    EXPECT_EQ(text(QStringLiteral("SELECT lbmc FROM gdzclbb")), QStringLiteral("机床"));
}

} // namespace
