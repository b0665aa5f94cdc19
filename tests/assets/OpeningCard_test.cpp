// The opening asset card: the checks of a save, what it stores, a change of code in modify mode and
// the write-back when browsing or leaving.
#include "AssetBook.h"
#include "support/Keys.h"

#include "assets/FA_zcList_qc.h"
#include "assets/FA_zcbd_qc.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/DateMarkers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include "support/FigureTyping.h"
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

class OpeningCardTest : public assettest::AssetBookTest {
protected:
    void SetUp() override
    {
        AssetBookTest::SetUp();
        setSettings({{"ij", "2003"}, {"ue", "1"}, {"ri", "1"}, {"ztBeginYear", "2003"}});
        baseData(true);
    }

    // 工作量法 chosen in the method list, with the unit 小时.
    static void chooseWorkload(FA_zcbd_qc& card)
    {
        card.cmbzhejiu->setCurrentIndex(card.cmbzhejiu->findText(QStringLiteral("工作量法")));
        card.cmbzhejiu_Click();
        card.txtgzldw->setText(QStringLiteral("小时"));
    }

    // A new card W1 shown, filled as below and by workload.
    static void showWorkloadCard(FA_zcbd_qc& card)
    {
        card.EnsureLoaded();
        testsupport::showActive(&card);
        fill(card, QStringLiteral("W1"));
        chooseWorkload(card);
    }

    // A card that passes every check: life 5 years from 2001-03-15, so 39 months remain in 2003-1.
    static void fill(FA_zcbd_qc& card, const QString& code)
    {
        card.txtDaiMa->setText(code);
        card.txtmingcheng->setText(QStringLiteral("车床"));
        card.cmbleibie->setCurrentIndex(0);
        card.cmbsyqk->setCurrentIndex(0);
        card.cmbsybm->setCurrentIndex(0);
        card.cmbzjfs->setCurrentIndex(0);
        card.txtkmdm->setText(QStringLiteral("660201"));
        card.txtrzrq->setText(QStringLiteral("2001-03-15"));
        card.txtninxian->setText(QStringLiteral("5"));
        card.txtbenweibi->setText(QStringLiteral("1,200.00"));
        card.txtqcyz->setText(QStringLiteral("1,200.00"));
        card.txtqcljzj->setText(QStringLiteral("300.00"));
    }

    // Two complete opening cards in the home currency, as a list of the book holds them: A1 straight
    // line, B1 by workload, with columns the card shows otherwise than stored (empty foreign cost and
    // rate, an empty change of this year, a stored "0").
    static void addOpeningCards()
    {
        const QVariantMap common{{"leibie", "机器设备"}, {"syqk", "使用中"}, {"sybm", "生产部"}, {"kmdm", "660201"},
                                 {"rzrq", "2001-03-15"}, {"qcbenweibi", "1200.00"}, {"benweibi", "1200.00"},
                                 {"dfljzj", "300.00"}, {"qcdfljzj", "0"}, {"jingzhi", "900.00"}, {"yjjcz", "60.00"},
                                 {"bdfs", "增加：购入"}, {"qcyuanbi", ""}, {"yuanbi", ""}, {"huilv", ""},
                                 {"changerq", "2001-03-31"}, {"qcchangerq", "2001-03-31"}};
        QVariantMap a = common;
        a.insert({{"daima", "A1"}, {"mingcheng", "车床"}, {"zjff", "平均年限法"}, {"yjsynx", "5"}, {"jtzjue", "39"}});
        QVariantMap b = common;
        b.insert({{"daima", "B1"}, {"mingcheng", "铣床"}, {"zjff", "工作量法"}, {"yjgzzl", "50"}, {"gzldw", "小时"},
                  {"sygzl", "39"}});
        testsupport::InsertRow(QStringLiteral("gdzc0"), a);
        testsupport::InsertRow(QStringLiteral("gdzc0"), b);
    }

    static QString storedRow(const QString& code)
    {
        QStringList values;
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM gdzc0 WHERE daima = ") + mdlDAO::QuoteSql(code));
        for (int i = 0; i < rs->fieldCount(); ++i)
            values << rs->fieldName(i) + u'=' + rs->field(i).toString();
        return values.join(u'|');
    }

    // Opens the card on an asset from the list, as a double click on its row does, and runs the
    // user's steps on it.
    void openFromList(const QString& code, const std::function<void(FA_zcbd_qc&)>& steps)
    {
        FA_zcList_qc list;
        list.Load();
        bool shown = false;
        env.dialogs().expectModal(QStringLiteral("^FA_zcbd_qc$"), [&](QDialog& form) {
            auto& card = static_cast<FA_zcbd_qc&>(form);
            testsupport::showActive(&card);
            shown = true;
            steps(card);
            return int(card.result());
        });
        ASSERT_TRUE(list.OpenAssetByCode(code));
        EXPECT_TRUE(shown);
    }
};

// A new card without a life, or with one already used up since its entry, has no month left to
// depreciate: never a negative count.
TEST_F(OpeningCardTest, ALifeOfNoneOrUsedUpLeavesNoMonthsNeverFewer)
{
    FA_zcList_qc list;
    FA_zcbd_qc card(&list);
    card.EnsureLoaded();
    card.show();
    card.txtrzrq->setText(QStringLiteral("2001-06-10"));
    for (const char* life : {"0", "1"}) {
        card.txtninxian->selectAll();
        QTest::keyClicks(card.txtninxian, QString::fromLatin1(life));
        EXPECT_EQ(card.txtsyue->text(), QStringLiteral("0")) << "life " << life;
    }
    card.txtninxian->selectAll();
    QTest::keyClicks(card.txtninxian, QStringLiteral("2"));
    EXPECT_EQ(card.txtsyue->text(), QStringLiteral("6")) << "24 months less the 19 since June 2001, the month of entry counted";
}

TEST_F(OpeningCardTest, RemainingMonthsAreBoundByTheLifeLeftSinceEntry)
{
    FA_zcList_qc list;
    FA_zcbd_qc card(&list);
    card.EnsureLoaded();
    EXPECT_FALSE(card.chkbnncsj->isVisibleTo(&card)) << "January has no adjustments";
    fill(card, QStringLiteral("A1"));
    EXPECT_EQ(card.MonthsElapsed(), 22);
    EXPECT_EQ(card.txtsyue->text(), QStringLiteral("39")) << "typing the life fills the remaining months";
    EXPECT_EQ(card.txtjizi->text(), QStringLiteral("900.00"));
    EXPECT_EQ(card.txtyjjcz->text(), QStringLiteral("60.00"));

    card.txtsyue->setText(QStringLiteral("40"));
    env.dialogs().expectMsgBox(QStringLiteral("^请检验入帐日期与使用年限，如无误则该固定资产已经退役！$"), dialogs::vbOK);
    EXPECT_FALSE(card.cmdsure_Click());
    EXPECT_FALSE(mdlDAO::RecordExists(QStringLiteral("gdzc0"), QString()));

    card.txtsyue->setText(QStringLiteral("39"));
    ASSERT_TRUE(card.cmdsure_Click());
    EXPECT_EQ(text(QStringLiteral("SELECT daima & '|' & bdfs & '|' & jtzjue & '|' & bnncyz & '|' & bnncljzj & '|' & changerq & '|' & "
                                  "leibie & '|' & sybm FROM gdzc0")),
              QStringLiteral("A1|增加：购入|39|1,200.00|300.00|2002-12-01|机器设备|生产部"));
    EXPECT_TRUE(card.txtDaiMa->text().isEmpty()) << "the card is cleared for the next asset";
    EXPECT_EQ(card.txtjizi->text(), QStringLiteral("0.00")) << "no net value of the last asset";
    EXPECT_EQ(card.txtyjjcz->text(), QStringLiteral("0.00")) << "no residual value of the last asset";
    EXPECT_EQ(card.cmbleibie->currentText(), QStringLiteral("机器设备")) << "and keeps the category";
    EXPECT_EQ(card.txtkmdm->text(), QStringLiteral("660201"));
}

TEST_F(OpeningCardTest, SaveChecksRefuseAnIncompleteOrWrongCard)
{
    testsupport::InsertRow(QStringLiteral("gdzc0"), {{"daima", "J1"}});
    struct Case {
        const char* message;
        std::function<void(FA_zcbd_qc&)> spoil;
    };
    const Case cases[] = {
        {"^请输入固定资产名称！$", [](FA_zcbd_qc& c) { c.txtmingcheng->clear(); }},
        {"^请输入固定资产折旧费用科目代码！$", [](FA_zcbd_qc& c) { c.txtkmdm->clear(); }},
        {"^折旧费用科目必须是一个明细科目！$", [](FA_zcbd_qc& c) { c.txtkmdm->setText(QStringLiteral("6602")); }},
        {"^折旧费用科目不能是“固定资产”或“累计折旧”科目！$", [](FA_zcbd_qc& c) { c.txtkmdm->setText(QStringLiteral("1602")); }},
        {"^请输入固定资产部门代码！$", [](FA_zcbd_qc& c) { c.txtkmdm->setText(QStringLiteral("5101")); }},
        {"^部门\"X9\"不存在！$",
         [](FA_zcbd_qc& c) {
             c.txtkmdm->setText(QStringLiteral("5101"));
             c.txthskm->setText(QStringLiteral("X9"));
         }},
        {"^固定资产的入帐日期必须先于帐套启用日期！$", [](FA_zcbd_qc& c) { c.txtrzrq->setText(QStringLiteral("2003-01-05")); }},
        {"^固定资产预计净残值必须小于本位币！$", [](FA_zcbd_qc& c) { c.txtyjjcz->setText(QStringLiteral("1,200.00")); }},
        {"^请输入固定资产剩余使用月！$", [](FA_zcbd_qc& c) { c.txtsyue->setText(QStringLiteral("0")); }},
        {"^固定资产\"J1\"已经存在！$", [](FA_zcbd_qc& c) { c.txtDaiMa->setText(QStringLiteral("J1")); }},
    };
    for (const Case& c : cases) {
        FA_zcList_qc list;
        FA_zcbd_qc card(&list);
        card.EnsureLoaded();
        fill(card, QStringLiteral("A1"));
        c.spoil(card);
        env.dialogs().expectMsgBox(QString::fromUtf8(c.message), dialogs::vbOK);
        EXPECT_FALSE(card.cmdsure_Click()) << c.message;
        EXPECT_EQ(env.dialogs().recorded().last().title, QStringLiteral("提示："));
    }
    EXPECT_EQ(column(QStringLiteral("SELECT daima FROM gdzc0")), QStringList{QStringLiteral("J1")});
}

TEST_F(OpeningCardTest, ModifyingTheCodeMovesTheRowAndItsEquipment)
{
    testsupport::InsertRow(QStringLiteral("gdzc0"), {{"daima", "A1"}, {"mingcheng", "车床"}, {"leibie", "机器设备"}, {"syqk", "使用中"},
                                                     {"sybm", "生产部"}, {"kmdm", "660201"}, {"rzrq", "2001-03-15"},
                                                     {"zjff", "平均年限法"}, {"yjsynx", "5"}, {"jtzjue", "39"},
                                                     {"qcbenweibi", "1200.00"}, {"benweibi", "1200.00"}, {"dfljzj", "300.00"},
                                                     {"jingzhi", "900.00"}, {"yjjcz", "60.00"}, {"bdfs", "增加：购入"}});
    testsupport::InsertRow(QStringLiteral("gdzc0"), {{"daima", "B1"}});
    testsupport::InsertRow(QStringLiteral("gdzcfssb"), {{"类别", "A1"}, {"名称", "附件"}});
    FA_zcList_qc list;
    list.OperateMode = 2;
    list.combinedaima = QStringLiteral("A1");
    FA_zcbd_qc card(&list);
    card.EnsureLoaded();
    EXPECT_EQ(card.remembertxtdaima, QStringLiteral("A1"));
    EXPECT_EQ(card.txtqcljzj->text(), QStringLiteral("300.00"));
    EXPECT_EQ(card.cmbzjfs->currentText(), QStringLiteral("购入"));

    card.txtDaiMa->setText(QStringLiteral("B1"));
    env.dialogs().expectMsgBox(QStringLiteral("^固定资产\"B1\"已经存在！$"), dialogs::vbOK);
    EXPECT_FALSE(card.cmdsure_Click());
    EXPECT_EQ(card.txtDaiMa->text(), QStringLiteral("A1")) << "the old code comes back";

    card.txtDaiMa->setText(QStringLiteral("A2"));
    ASSERT_TRUE(card.cmdsure_Click());
    EXPECT_EQ(column(QStringLiteral("SELECT daima FROM gdzc0")), (QStringList{QStringLiteral("A2"), QStringLiteral("B1")}));
    EXPECT_EQ(column(QStringLiteral("SELECT [类别] FROM gdzcfssb")), QStringList{QStringLiteral("A2")});
    EXPECT_EQ(text(QStringLiteral("SELECT zjhskm & '|' & zjid FROM gdzc0 WHERE daima = 'A2'")), QStringLiteral("|"));
}

TEST_F(OpeningCardTest, AddedFromTheListTheCardLoadsItselfAndTakesAnyTypingInTheEntryDate)
{
    setSettings({{"ue", "5"}, {"ri", "31"}});
    FA_zcList_qc list;
    bool shown = false;
    env.dialogs().expectModal(QStringLiteral("^FA_zcbd_qc$"), [this, &shown](QDialog& form) {
        auto& card = static_cast<FA_zcbd_qc&>(form);
        card.show();
        shown = true;
        EXPECT_EQ(card.txtrzrq->text(), QStringLiteral("2003-05-31"));
        EXPECT_EQ(card.cmbleibie->itemText(0), QStringLiteral("机器设备"));
        EXPECT_EQ(card.cmbsybm->itemText(0), QStringLiteral("生产部"));
        EXPECT_EQ(card.cmbzjfs->itemText(0), QStringLiteral("购入"));
        EXPECT_GT(card.cmbbibie->count(), 0);
        EXPECT_EQ(card.cmbbibie->currentIndex(), 0) << "the home currency";
        EXPECT_EQ(card.cmbzhejiu->currentText(), QStringLiteral("平均年限法"));
        EXPECT_TRUE(card.chkbnncsj->isVisible());
        EXPECT_TRUE(card.Frame2->isVisible());
        EXPECT_FALSE(card.frame0->isVisible()) << "the adjustments wait for 本年数据调整";
        EXPECT_EQ(card.cmdsure->text(), QStringLiteral("增加"));

        // The user empties the date and types into it: the key lands on a readable date.
        card.txtrzrq->setText(QString());
        card.txtrzrq->setCursorPosition(0);
        QTest::keyClick(card.txtrzrq, Qt::Key_2);
        EXPECT_EQ(card.txtrzrq->text(), QStringLiteral("2024-03-05"));
        card.txtrzrq->setText(QStringLiteral("2001-3-15"));
        card.txtrzrq->setCursorPosition(0);
        QTest::keyClick(card.txtrzrq, Qt::Key_1);
        EXPECT_EQ(card.txtrzrq->text(), QStringLiteral("1001-03-15"));
        env.dialogs().expectMsgBox(QStringLiteral("^数据已经改变，是否保存？$"), dialogs::vbNo);
        card.close();
        return int(QDialog::Rejected);
    });
    list.Append();
    EXPECT_TRUE(shown);
}

// A card being added is left by Esc, its close box or 关闭 only after asking when something was typed
// into it: 取消 keeps it open with the typing, 否 drops it, 是 adds it. An untouched card closes at once.
TEST_F(OpeningCardTest, EveryWayOutOfATypedNewCardAsks)
{
    struct Way {
        const char* name;
        std::function<void(FA_zcbd_qc&)> leave;
    };
    const Way ways[] = {
        {"Esc", [](FA_zcbd_qc& c) { QTest::keyClick(c.txtmingcheng, Qt::Key_Escape); }},
        {"close box", [](FA_zcbd_qc& c) { c.close(); }},
        {"关闭", [](FA_zcbd_qc& c) { QTest::mouseClick(c.cmdCancel, Qt::LeftButton); }},
    };
    const QString question = QStringLiteral("^数据已经改变，是否保存？$");
    for (const Way& way : ways) {
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM gdzc0"));
        // 0: nothing typed, so nothing asked.
        for (const int answer : {0, int(dialogs::vbCancel), int(dialogs::vbNo), int(dialogs::vbYes)}) {
            FA_zcList_qc list;
            env.dialogs().expectModal(QStringLiteral("^FA_zcbd_qc$"), [&](QDialog& form) {
                auto& card = static_cast<FA_zcbd_qc&>(form);
                testsupport::showActive(&card);
                if (answer != 0) {
                    fill(card, QStringLiteral("N1"));
                    env.dialogs().expectMsgBox(question, answer);
                }
                way.leave(card);
                if (answer == dialogs::vbCancel) {
                    EXPECT_TRUE(card.isVisible()) << way.name << ": 取消 stays";
                    EXPECT_EQ(card.txtDaiMa->text(), QStringLiteral("N1")) << way.name;
                    env.dialogs().expectMsgBox(question, dialogs::vbNo);
                    way.leave(card);
                }
                EXPECT_FALSE(card.isVisible()) << way.name << ", answer " << answer;
                return int(QDialog::Rejected);
            });
            list.Append();
            EXPECT_EQ(mdlDAO::GetScalar(QStringLiteral("SELECT COUNT(*) FROM gdzc0 WHERE daima = 'N1'")).toInt(),
                      answer == dialogs::vbYes ? 1 : 0)
                << way.name << ", answer " << answer;
        }
    }
}

// Browsing past cards the user did not touch stores nothing: the home-currency card shows its empty
// foreign cost and rate as the card fills them, and the row keeps what it held.
TEST_F(OpeningCardTest, BrowsingPastUntouchedCardsLeavesTheirRowsAsStored)
{
    addOpeningCards();
    const QString a = storedRow(QStringLiteral("A1"));
    const QString b = storedRow(QStringLiteral("B1"));
    openFromList(QStringLiteral("A1"), [](FA_zcbd_qc& card) {
        EXPECT_FALSE(card.txtyuanbi->isEnabled());
        EXPECT_FALSE(card.txthuilv->isEnabled());
        QTest::mouseClick(card.cmdNext, Qt::LeftButton);
        EXPECT_EQ(card.txtDaiMa->text(), QStringLiteral("B1"));
        QTest::mouseClick(card.cmdPrevious, Qt::LeftButton);
        EXPECT_EQ(card.txtDaiMa->text(), QStringLiteral("A1"));
        QTest::keyClick(card.txtmingcheng, Qt::Key_Escape);
        EXPECT_FALSE(card.isVisible()) << "nothing to check or store: the card closes";
    });
    EXPECT_EQ(storedRow(QStringLiteral("A1")), a);
    EXPECT_EQ(storedRow(QStringLiteral("B1")), b);
}

// An edited card is checked and written back however it is left: the arrows, Esc or the close box;
// a refused check keeps it open with the user's typing. Only the edited columns change.
TEST_F(OpeningCardTest, LeavingAnEditedCardChecksItAndStoresOnlyWhatWasTyped)
{
    addOpeningCards();
    struct Case {
        const char* way;
        std::function<void(FA_zcbd_qc&)> leave;
    };
    const Case cases[] = {
        {"Esc", [](FA_zcbd_qc& c) { QTest::keyClick(c.txtmingcheng, Qt::Key_Escape); }},
        {"close box", [](FA_zcbd_qc& c) { c.close(); }},
        {"next card", [](FA_zcbd_qc& c) { QTest::mouseClick(c.cmdNext, Qt::LeftButton); }},
    };
    for (const Case& c : cases) {
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE gdzc0 SET mingcheng = '车床' WHERE daima = 'A1'"));
        const QString before = storedRow(QStringLiteral("A1"));
        openFromList(QStringLiteral("A1"), [&](FA_zcbd_qc& card) {
            card.txtmingcheng->setFocus();
            card.txtmingcheng->selectAll();
            QTest::keyClick(card.txtmingcheng, Qt::Key_Delete);
            env.dialogs().expectMsgBox(QStringLiteral("^请输入固定资产名称！$"), dialogs::vbOK);
            c.leave(card);
            EXPECT_TRUE(card.isVisible()) << c.way << ": a card without a name stays";
            EXPECT_EQ(card.txtDaiMa->text(), QStringLiteral("A1")) << c.way;
            QTest::keyClicks(card.txtmingcheng, QStringLiteral("Lathe"));
            c.leave(card);
            if (card.isVisible())
                card.cmdCancel->click();
        });
        QString expected = before;
        expected.replace(QStringLiteral("mingcheng=车床"), QStringLiteral("mingcheng=Lathe"));
        EXPECT_EQ(storedRow(QStringLiteral("A1")), expected) << c.way;
    }
}

// Writing a workload card back keeps its change date: only the straight-line card's life moves it.
TEST_F(OpeningCardTest, AWorkloadCardWrittenBackKeepsItsChangeDate)
{
    addOpeningCards();
    openFromList(QStringLiteral("B1"), [](FA_zcbd_qc& card) {
        card.txtxinghao->setFocus();
        QTest::keyClicks(card.txtxinghao, QStringLiteral("X5"));
        QTest::keyClick(card.txtxinghao, Qt::Key_Escape);
        EXPECT_FALSE(card.isVisible());
    });
    EXPECT_EQ(text(QStringLiteral("SELECT xinghao & '|' & changerq & '|' & qcchangerq & '|' & sygzl & '|' & yjgzzl FROM gdzc0 "
                                  "WHERE daima = 'B1'")),
              QStringLiteral("X5|2001-03-31|2001-03-31|39|50"));
}

// The remaining work of a workload card is its total less the work already recorded, never the
// months formula of the time-based methods (which gave twelve times the total).
TEST_F(OpeningCardTest, TheRemainingWorkOfAWorkloadCardIsItsTotalLessTheWorkRecorded)
{
    const auto typeTotal = [](FA_zcbd_qc& card, const QString& total) {
        card.txtninxian->setFocus();
        card.txtninxian->selectAll();
        QTest::keyClicks(card.txtninxian, total);
    };
    struct Case {
        const char* name;
        const char* storedTotal; // a stored workload card W1 opened from the list; nullptr: a new card
        const char* storedRemaining;
        bool methodAfterTotal; // the method chosen after the total was typed
        const char* total;
        const char* remaining;
    };
    const Case cases[] = {
        {"new card, total typed", nullptr, nullptr, false, "1000", "1000"},
        {"new card, method chosen after the total", nullptr, nullptr, true, "1000", "1000"},
        {"stored card with 400 recorded, total raised", "1000", "600", false, "1500", "1100"},
        {"stored card with 800 recorded, total lowered", "1000", "200", false, "900", "100"},
        {"stored card holding twelve times its total", "1000", "12000", false, "1000", "1000"},
    };
    for (const Case& c : cases) {
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM gdzc0"));
        if (c.storedTotal) {
            addOpeningCards();
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE gdzc0 SET yjgzzl = %1, qcyjgzzl = %1, sygzl = %2, qcsygzl = %2, changegzl = %2 "
                                              "WHERE daima = 'B1'")
                                   .arg(mdlDAO::QuoteSql(QString::fromLatin1(c.storedTotal)),
                                        mdlDAO::QuoteSql(QString::fromLatin1(c.storedRemaining))));
            openFromList(QStringLiteral("B1"), [&](FA_zcbd_qc& card) {
                typeTotal(card, QString::fromLatin1(c.total));
                EXPECT_EQ(card.txtsyue->text(), QString::fromLatin1(c.remaining)) << c.name;
                card.cmdsure->click();
            });
        } else {
            FA_zcList_qc list;
            FA_zcbd_qc card(&list);
            card.EnsureLoaded();
            testsupport::showActive(&card);
            fill(card, QStringLiteral("B1"));
            if (!c.methodAfterTotal)
                chooseWorkload(card);
            typeTotal(card, QString::fromLatin1(c.total));
            if (c.methodAfterTotal)
                chooseWorkload(card);
            EXPECT_EQ(card.txtsyue->text(), QString::fromLatin1(c.remaining)) << c.name;
            ASSERT_TRUE(card.cmdsure_Click()) << c.name;
        }
        const QString r = QString::fromLatin1(c.remaining);
        EXPECT_EQ(text(QStringLiteral("SELECT zjff & '|' & yjgzzl & '|' & sygzl & '|' & qcsygzl & '|' & changegzl FROM gdzc0 "
                                      "WHERE daima = 'B1'")),
                  QStringLiteral("工作量法|%1|%2|%2|%2").arg(QString::fromLatin1(c.total), r))
            << c.name;
    }
}

// A category removed while the card is open: a new card naming it is refused and nothing is stored;
// a card written back with only its model changed is stored, its category left as it was.
TEST_F(OpeningCardTest, ACardNamingARemovedCategoryIsRefusedUnlessItLeftItAlone)
{
    {
        FA_zcList_qc list;
        FA_zcbd_qc card(&list);
        card.EnsureLoaded();
        fill(card, QStringLiteral("A9"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM gdzclbb"));
        env.dialogs().expectMsgBox(QStringLiteral("^固定资产类别【机器设备】已被其他用户删除，不能保存！$"), dialogs::vbOK);
        EXPECT_FALSE(card.cmdsure_Click());
        EXPECT_FALSE(mdlDAO::RecordExists(QStringLiteral("gdzc0"), QString()));
    }
    testsupport::InsertRow(QStringLiteral("gdzclbb"), {{"lbmc", "机器设备"}, {"zjff", "平均年限法"}, {"jczl", "0.05"}});
    addOpeningCards();
    openFromList(QStringLiteral("A1"), [](FA_zcbd_qc& card) {
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM gdzclbb"));
        card.txtxinghao->setText(QStringLiteral("X5"));
        EXPECT_TRUE(card.cmdsure_Click());
    });
    EXPECT_EQ(text(QStringLiteral("SELECT xinghao & '|' & leibie FROM gdzc0 WHERE daima = 'A1'")), QStringLiteral("X5|机器设备"));
}

// Work remaining above the total is refused and nothing is stored.
TEST_F(OpeningCardTest, RemainingWorkAboveTheTotalIsRefused)
{
    FA_zcList_qc list;
    FA_zcbd_qc card(&list);
    showWorkloadCard(card);
    card.txtninxian->setText(QStringLiteral("1000"));
    card.txtsyue->setText(QStringLiteral("1001"));
    env.dialogs().expectMsgBox(QStringLiteral("^剩余工作量不能大于预计工作总量！$"), dialogs::vbOK);
    EXPECT_FALSE(card.cmdsure_Click());
    EXPECT_FALSE(mdlDAO::RecordExists(QStringLiteral("gdzc0"), QString()));
    card.txtsyue->setText(QStringLiteral("1000"));
    EXPECT_TRUE(card.cmdsure_Click());
}

// A figure box reached by Enter takes what is typed over its figure, as one reached by Tab does.
TEST_F(OpeningCardTest, TypingIntoABoxReachedByEnterReplacesItsFigure)
{
    FA_zcList_qc list;
    FA_zcbd_qc card(&list);
    card.EnsureLoaded();
    testsupport::showActive(&card);
    const struct {
        QWidget* from;
        QLineEdit* to;
        const char* typed;
        const char* shown;
    } steps[] = {{card.cmbleibie, card.txtSymj, "12.5", "12.50"}, {card.txtbenweibi, card.txtljzj, "300", "300.00"}};
    for (const auto& step : steps) {
        step.from->setFocus();
        QCoreApplication::processEvents();
        testsupport::keyOnFocus(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), step.to) << step.typed;
        testsupport::typeOnFocus(QString::fromLatin1(step.typed));
        EXPECT_EQ(step.to->text(), QString::fromLatin1(step.shown)) << step.typed;
    }
}

// A figure box of the card entered any way a bookkeeper enters it stores the figure typed or pasted
// into it, less what its room refuses: the card's save writes what the box shows. An amount keeps 13
// integer digits, the total work of a workload card 8 (a full box refuses a digit, never overwrites
// one), the exchange rate what its 7 characters hold, as typed. A total and a rate must be positive:
// their zero is the save's own refusal.
TEST_F(OpeningCardTest, AFigureTypedAfterAnyWayIntoItsBoxIsTheFigureStored)
{
    testsupport::InsertRow(QStringLiteral("bibie"), {{"bbdm", "USD"}, {"biming", "美元"}, {"huilv13", "7.5"}, {"zsfs", "*"}});
    addOpeningCards();
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE gdzc0 SET biming = '美元', huilv = '7.5', yuanbi = '160.00', qcyuanbi = '160.00' "
                                      "WHERE daima = 'A1'"));
    struct Box {
        const char* code;
        QLineEdit* FA_zcbd_qc::*box;
        const char* column;
        testsupport::FigureRoom room;
        bool positive;
    };
    const Box boxes[] = {{"A1", &FA_zcbd_qc::txtSymj, "symj", {13, 2, false}, false},
                         {"B1", &FA_zcbd_qc::txtninxian, "yjgzzl", {8, 0, false}, true},
                         {"A1", &FA_zcbd_qc::txthuilv, "huilv", {7, 5, false, 7}, true}};
    for (const Box& b : boxes) {
        const QString stored = QStringLiteral("SELECT %1 FROM gdzc0 WHERE daima = '%2'").arg(QString::fromLatin1(b.column), QString::fromLatin1(b.code));
        for (const testsupport::Entry entry : testsupport::allEntries()) {
            for (const testsupport::TypedFigure& figure : testsupport::typedFigures()) {
                const QString held = text(stored);
                const QString expected = testsupport::expectedFigure(figure, b.room, held);
                if (b.positive && expected == QLatin1String("0"))
                    continue;
                SCOPED_TRACE(std::string(b.column) + " after " + testsupport::entryName(entry) + ": " + figure.text.toStdString());
                openFromList(QString::fromLatin1(b.code), [&](FA_zcbd_qc& card) {
                    card.txtmingcheng->setFocus(); // the focus comes from elsewhere
                    testsupport::enterBox(card.*b.box, entry);
                    testsupport::typeFigure(figure);
                    EXPECT_TRUE(card.cmdsure_Click());
                });
                EXPECT_EQ(testsupport::canonicalFigure(text(stored)), expected);
            }
        }
    }
}

// The rate box cannot be left empty, at zero or with a text that is no number.
TEST_F(OpeningCardTest, TheRateBoxKeepsTheFocusUntilItHoldsAPositiveRate)
{
    testsupport::InsertRow(QStringLiteral("bibie"), {{"bbdm", "USD"}, {"biming", "美元"}, {"huilv12", "7.5"}, {"zsfs", "*"}});
    FA_zcList_qc list;
    FA_zcbd_qc card(&list);
    card.EnsureLoaded();
    testsupport::showActive(&card);
    card.cmbbibie->setCurrentIndex(card.cmbbibie->findText(QStringLiteral("美元")));
    card.cmbbibie_Click();
    ASSERT_TRUE(card.txthuilv->isEnabled());
    const struct {
        const char* typed;
        const char* message; // empty: taken
        const char* kept;
    } cases[] = {{"", "^汇率必须为合法数字！$", ""}, {"0", "^汇率必须为一个正数！$", "0"},
                 {".5", "", "0.5"},               {"2.", "", "2"}};
    for (const auto& c : cases) {
        card.txthuilv->setFocus();
        card.txthuilv->selectAll();
        QTest::keyClick(card.txthuilv, Qt::Key_Backspace);
        QTest::keyClicks(card.txthuilv, QString::fromLatin1(c.typed));
        if (*c.message)
            env.dialogs().expectMsgBox(QString::fromUtf8(c.message), dialogs::vbOK);
        QTest::keyClick(card.txthuilv, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(card.focusWidget() == card.txthuilv, *c.message != 0) << c.typed;
        EXPECT_EQ(card.txthuilv->text(), QString::fromLatin1(c.kept)) << c.typed;
    }
}

// A foreign-currency card in modify mode cannot be left with its rate emptied, by any way out: Esc, the
// close box or the next card each say so and keep the card, and store nothing until a rate is typed.
TEST_F(OpeningCardTest, EveryWayOutOfAForeignCardChecksItsRate)
{
    testsupport::InsertRow(QStringLiteral("bibie"), {{"bbdm", "USD"}, {"biming", "美元"}, {"huilv13", "7.5"}, {"zsfs", "*"}});
    addOpeningCards();
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE gdzc0 SET biming = '美元', huilv = '7.5', yuanbi = '160.00', qcyuanbi = '160.00' "
                                      "WHERE daima = 'A1'"));
    struct Case {
        const char* way;
        std::function<void(FA_zcbd_qc&)> leave;
    };
    const Case cases[] = {
        {"Esc", [](FA_zcbd_qc& c) { testsupport::keyOnFocus(Qt::Key_Escape); }},
        {"close box", [](FA_zcbd_qc& c) { c.close(); }},
        {"next card", [](FA_zcbd_qc& c) { QTest::mouseClick(c.cmdNext, Qt::LeftButton); }},
    };
    for (const Case& c : cases) {
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE gdzc0 SET huilv = '7.5' WHERE daima = 'A1'"));
        openFromList(QStringLiteral("A1"), [&](FA_zcbd_qc& card) {
            ASSERT_TRUE(card.txthuilv->isEnabled()) << c.way;
            card.txthuilv->setFocus();
            card.txthuilv->selectAll();
            testsupport::keyOnFocus(Qt::Key_Backspace);
            env.dialogs().expectMsgBox(QStringLiteral("^汇率必须为合法数字！$"), dialogs::vbOK);
            c.leave(card);
            QCoreApplication::processEvents();
            EXPECT_TRUE(card.isVisible()) << c.way;
            EXPECT_EQ(card.txtDaiMa->text(), QStringLiteral("A1")) << c.way;
            EXPECT_EQ(QApplication::focusWidget(), card.txthuilv) << c.way;
            EXPECT_EQ(text(QStringLiteral("SELECT huilv FROM gdzc0 WHERE daima = 'A1'")), QStringLiteral("7.5")) << c.way;
            testsupport::typeOnFocus(QStringLiteral("7.2"));
            c.leave(card);
            QCoreApplication::processEvents();
            if (card.isVisible())
                card.cmdCancel->click();
        });
        EXPECT_EQ(text(QStringLiteral("SELECT biming & '|' & huilv FROM gdzc0 WHERE daima = 'A1'")), QStringLiteral("美元|7.2")) << c.way;
    }
}

// After a workload card is added the cleared card is a straight-line one: its labels, and Enter from the
// life goes on past the unit box, which is hidden.
TEST_F(OpeningCardTest, TheCardClearedAfterAWorkloadCardShowsTheStraightLineLabels)
{
    FA_zcList_qc list;
    FA_zcbd_qc card(&list);
    showWorkloadCard(card);
    card.txtsyue->setText(QStringLiteral("3"));
    ASSERT_TRUE(card.cmdsure_Click());
    ASSERT_EQ(text(QStringLiteral("SELECT zjff FROM gdzc0 WHERE daima = 'W1'")), QStringLiteral("工作量法"));
    EXPECT_EQ(card.cmbzhejiu->currentText(), QStringLiteral("平均年限法"));
    EXPECT_EQ(card.ninxian->text(), QStringLiteral("预计使用年限  :"));
    EXPECT_EQ(card.syue->text(), QStringLiteral("剩余计提月："));
    EXPECT_FALSE(card.txtgzldw->isVisible());
    card.txtninxian->setFocus();
    testsupport::keyOnFocus(Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), card.txtgzldw);
    EXPECT_EQ(QApplication::focusWidget(), card.txtkmdm);
}

// The markers stand under the part of the entry date that the caret is in, and blink.
TEST_F(OpeningCardTest, TheEntryDateMarkersFollowTheCaretAndBlink)
{
    FA_zcList_qc list;
    FA_zcbd_qc card(&list);
    card.EnsureLoaded();
    testsupport::showActive(&card);
    card.txtrzrq->setFocus();
    EXPECT_TRUE(card.dateMarkers->Picture1->isVisible());
    EXPECT_TRUE(card.Timer1->isActive());
    EXPECT_EQ(card.Timer1->interval(), 200);
    const QFontMetrics metrics = card.txtrzrq->fontMetrics();
    const int yearLeft = card.dateMarkers->Picture2->x();
    QTest::mouseClick(card.txtrzrq, Qt::LeftButton, {}, QPoint(card.txtrzrq->width() - 8, card.txtrzrq->height() / 2));
    EXPECT_EQ(card.dateMarkers->part(), DateMarkers::Day);
    EXPECT_GT(card.dateMarkers->Picture2->x(), yearLeft + metrics.horizontalAdvance(QStringLiteral("2003-01")));
    card.txtDaiMa->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(card.dateMarkers->Picture1->isVisible());
    card.cmdCancel->click();
}

// The opening card likewise: a category whose method counts the other way empties the life box, and
// the remaining figure follows it.
TEST_F(OpeningCardTest, ACategoryCountingTheOtherWayEmptiesTheLifeBox)
{
    testsupport::InsertRow(QStringLiteral("gdzclbb"), {{"lbmc", "电子设备"}, {"zjff", "平均年限法"}, {"jczl", "0.05"}});
    testsupport::InsertRow(QStringLiteral("gdzclbb"), {{"lbmc", "运输设备"}, {"zjff", "工作量法"}, {"jczl", "0.05"}});
    const struct {
        bool workload;        // chosen first
        const char* category; // then chosen
        const char* life;
    } cases[] = {{true, "电子设备", "0"}, {true, "运输设备", "100000"}, {false, "运输设备", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        FA_zcList_qc list;
        FA_zcbd_qc card(&list);
        card.EnsureLoaded();
        fill(card, QStringLiteral("B1"));
        if (c.workload)
            chooseWorkload(card);
        card.txtninxian->setText(QStringLiteral("100000"));
        card.cmbleibie->setCurrentIndex(card.cmbleibie->findText(QString::fromUtf8(c.category)));
        card.cmbleibie_Click();
        EXPECT_EQ(card.txtninxian->text(), QString::fromLatin1(c.life));
        if (QString::fromLatin1(c.life) == QStringLiteral("0"))
            EXPECT_EQ(card.txtsyue->text(), QStringLiteral("0"));
    }
}

} // namespace

