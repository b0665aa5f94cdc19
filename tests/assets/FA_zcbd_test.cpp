// The asset change card: confirming a batch, cancelling it, its checks, 新增 and 删除, and the records
// that posting then carries into the month's cards.
#include "ChangeBook.h"

#include "assets/FA_fssb.h"
#include "assets/FA_zcList.h"
#include "assets/store/DepreciationRun.h"
#include "assets/card/FA_bdlb.h"
#include "assets/card/FA_zcbd.h"
#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "reports/PUB_Report.h"
#include "reports/builders/PUB_Report_Flag.h"
#include "support/Keys.h"
#include "vouchers/entry/VCH_lr_zz.h"
#include "vouchers/store/AssetPosting.h"
#include "vouchers/store/VoucherMarks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ChangeCardTest : public assettest::ChangeBookTest {
protected:
    static std::unique_ptr<FA_zcbd> openCard(int kind, int operate = 1, int modul = 1, const QString& voucher = {},
                                             const QString& date = {})
    {
        // As the change list opens it: by name, with its members set.
        std::unique_ptr<FA_zcbd> card(static_cast<FA_zcbd*>(FormRegistry::Create(QStringLiteral("FA_zcbd"), nullptr).release()));
        FormRegistry::SetMembers(*card, {{"AppendMode", kind},
                                         {"OperateMode", operate},
                                         {"ModulName", modul},
                                         {"CurrentFperiod", "202405"},
                                         {"usetable", "gdzc5"},
                                         {"CombinePzzh", voucher},
                                         {"CombineRzrq", date}});
        card->Form_Load();
        card->Form_Activate();
        return card;
    }

    static void fillAddition(FA_zcbd& c, const QString& code, const QString& cost = QStringLiteral("10,000.00"),
                             const QString& depreciation = QStringLiteral("2,000.00"))
    {
        c.txtDaiMa->setText(code);
        c.Txtdaima_LostFocus();
        c.txtmingcheng->setText(QStringLiteral("车床") + code);
        c.cmbleibie->setCurrentIndex(c.cmbleibie->findText(QStringLiteral("机器设备")));
        c.cmbleibie_Click();
        c.cmbsyqk->setCurrentIndex(0);
        c.cmbsybm->setCurrentIndex(c.cmbsybm->findText(QStringLiteral("一车间")));
        c.txtkmdm->setText(QStringLiteral("660201"));
        c.txtninxian->setText(QStringLiteral("5"));
        c.txtbenweibi->setText(cost);
        c.txtbenweibi_Change();
        c.txtljzj->setText(depreciation);
        c.txtljzj_Change();
        c.cmbzjfs->setCurrentIndex(c.cmbzjfs->findText(QStringLiteral("购入")));
        c.cmbzjfs_Click();
    }

    // An other change of the asset R1 (on the month's card, 12,000.00, in 一车间): its original value
    // up by 1,000.00 through 购入, and its department 二车间 (a department the book must have).
    static void fillOtherChange(FA_zcbd& c)
    {
        c.txtDaiMa->setText(QStringLiteral("R1"));
        c.Txtdaima_LostFocus();
        c.chkbdxx->setChecked(true);
        c.chkbdxx_Click();
        c.cmbsybm->setCurrentIndex(c.cmbsybm->findText(QStringLiteral("二车间")));
        c.txtyztz->setText(QStringLiteral("1,000.00"));
        c.txtyztz_Change();
        c.cmbzjfs->setCurrentIndex(c.cmbzjfs->findText(QStringLiteral("购入")));
        c.cmbzjfs_Click();
    }

    // 记帐凭证... on the card, and in the entry form it opens a line pair added and saved.
    void addLinesInTheEntryForm(FA_zcbd& card)
    {
        assettest::expectLinesAddedInTheEntryForm(env.dialogs());
        card.cmdjzpz_Click();
    }

    // 记帐凭证... on the card, and in the entry form it opens the counter line's 8,000.00 lowered by
    // 300.00 and a line of 300.00 on 2241 added below, then saved: balanced only with the lowered figure.
    void moveACardFigureToALineOfTheirOwn(FA_zcbd& card)
    {
        env.dialogs().expectModal(QStringLiteral("VCH_lr_zz"), [](QDialog& d) {
            auto& form = static_cast<VCH_lr_zz&>(d);
            form.Load(); // as its first show does
            const int added = form.State().LineCount;
            form.Lines().LendMoney[1] = QStringLiteral("770000");
            form.Lines().Abstract[added] = QStringLiteral("运杂费");
            form.Lines().AccoutCode[added] = QStringLiteral("2241");
            form.Lines().AccoutName[added] = QStringLiteral("其他应付款");
            form.Lines().BorrowMoney[added] = QStringLiteral("00");
            form.Lines().LendMoney[added] = QStringLiteral("30000");
            mdlGlobal::gblnVoucherDirty = true;
            form.WhenPressInputNextAccout();
            return form.result();
        });
        card.cmdjzpz_Click();
    }

    // The cost typed anew in its box, as a user edits the card: 12,000.00.
    static void raiseTheCost(FA_zcbd& card)
    {
        testsupport::showActive(&card);
        card.txtbenweibi->setFocus();
        card.txtbenweibi->selectAll();
        testsupport::typeOnFocus(QStringLiteral("12000"));
        ASSERT_EQ(card.txtjizi->text(), QStringLiteral("10,000.00"));
    }

    // Another operator's voucher 转-1 confirmed meanwhile: the card's voucher, shown as 转-1, takes the
    // next number and serial when it is confirmed.
    static void anotherOperatorTakesTheFirstNumber()
    {
        addLine(1, QStringLiteral("1001"), QStringLiteral("50.00"), QString(), {{"fgroup", "转"}, {"fserialno", "1"}});
        addLine(1, QStringLiteral("1002"), QString(), QStringLiteral("50.00"), {{"fgroup", "转"}, {"fserialno", "1"}, {"fcash", "2"}});
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE m4box SET pzh5 = 1 WHERE lb = '转'"));
    }

    static QStringList voucherLines()
    {
        return column(QStringLiteral("SELECT facctid & ' ' & Nz(fdebit, '') & ' ' & Nz(fcredit, '') & ' ' & fdc & ' ' & fmodule "
                                     "FROM xpzk ORDER BY Val(fcash)"));
    }

    static const QStringList& watched()
    {
        static const QStringList tables{"gdzcmxb", "xpzk", "lsxpzk", "m4box", "gdzc5", "gdzcfssb", "gdzcbdb"};
        return tables;
    }
};

TEST_F(ChangeCardTest, AConfirmedAdditionIsCommittedWithItsVoucherAndPosts)
{
    {
        auto card = openCard(1);
        fillAddition(*card, QStringLiteral("A9"));
        EXPECT_EQ(card->txtjizi->text(), QStringLiteral("8,000.00"));
        EXPECT_EQ(card->txtyjjcz->text(), QStringLiteral("500.00")); // the category's residual rate 0.05
        card->cmdsure_Click();
        EXPECT_TRUE(card->isSaved());
        EXPECT_EQ(FA_zcbd::IsWinShowWhere(), QString());
    }
    EXPECT_EQ(voucherLines(), (QStringList{"1601 10000.00  ABCDEFG ZC", "1002  8000.00 ABCDEFG ZC", "1602  2000.00 ABCDEFG ZC"}));
    EXPECT_EQ(text(QStringLiteral("SELECT daima & '|' & bdfs & '|' & pzzz & '-' & pzzh & '|' & benweibi & '|' & dfljzj & '|' & "
                                  "jingzhi & '|' & newrecord FROM gdzcmxb")),
              QStringLiteral("A9|增加：购入|转-1|10000.00|2000.00|8000.00|0"));
    EXPECT_EQ(text(QStringLiteral("SELECT pzh5 FROM m4box WHERE lb = '转'")), QStringLiteral("1"));

    AssetPosting(5, QStringLiteral("202405")).PostAssetChanges();
    EXPECT_EQ(card(QStringLiteral("A9"), QStringLiteral("benweibi & '|' & dfljzj & '|' & inhertyz & '|' & yjsynx & '|' & kmdm")),
              QStringLiteral("10000.00|2000.00|8000.00|5|660201"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM gdzcmxb WHERE fposted = True")), QStringLiteral("1"));
}

TEST_F(ChangeCardTest, CancellingABatchOfThreeLeavesEveryTableAsItWas)
{
    addAsset(QStringLiteral("OLD"));
    const QStringList before = dump(watched());
    {
        auto card = openCard(1);
        fillAddition(*card, QStringLiteral("A1"));
        card->cmdappend_Click();
        fillAddition(*card, QStringLiteral("A2"));
        card->cmdappend_Click();
        fillAddition(*card, QStringLiteral("A3"));
        EXPECT_EQ(card->lstdaima->count(), 3);
        env.dialogs().expectModal(QStringLiteral("VCH_lr_zz"), [](QDialog&) { return int(QDialog::Rejected); });
        card->cmdjzpz_Click();
        // The batch and its voucher are the card's own until 确定: the book holds none of it.
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM lsgdzcmxb WHERE pzzz = '转' AND pzzh = '1'")), QStringLiteral("3"));
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM lsxpzk WHERE fmodule = 'ZC' AND fgroup = '转' AND fnum = '1'")),
                  QStringLiteral("3")); // combined
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM gdzcmxb")), QStringLiteral("0"));
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM xpzk")), QStringLiteral("0"));
        EXPECT_EQ(text(QStringLiteral("SELECT Nz(pzh5, 0) FROM m4box WHERE lb = '转'")), QStringLiteral("0")) << "no number drawn";
        card->cmdcancel_Click();
    }
    EXPECT_EQ(dump(watched()), before);
}

// 记帐凭证... shows the card's draft, not a stored voucher: what the entry form completes on it stays
// in the draft and reaches the book with the batch at 确定.
TEST_F(ChangeCardTest, WhatTheEntryFormCompletesOnTheDraftIsStoredWithTheBatch)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE gdzcbdb SET object = '1001' WHERE name = '购入'")); // a detail account
    auto card = openCard(1);
    fillAddition(*card, QStringLiteral("A9"));
    QStringList shown;
    env.dialogs().expectModal(QStringLiteral("VCH_lr_zz"), [&](QDialog& d) {
        auto& form = static_cast<VCH_lr_zz&>(d);
        form.Load(); // as its first show does
        for (int i = 0; i < 3; ++i)
            shown << form.Lines().AccoutCode[i];
        form.Lines().SettleNo[1] = QStringLiteral("ZP-77");
        mdlGlobal::gblnVoucherDirty = true;
        form.WhenPressInputNextAccout();
        return int(QDialog::Accepted);
    });
    card->cmdjzpz_Click();
    EXPECT_EQ(shown, (QStringList{"1601", "1001", "1602"}));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM xpzk")), QStringLiteral("0")) << "the draft is the card's until 确定";
    card->cmdsure_Click();
    ASSERT_TRUE(card->isSaved()) << env.dialogs().texts().join(u'|').toStdString();
    EXPECT_EQ(voucherLines(), (QStringList{"1601 10000.00  ABCDEFG ZC", "1001  8000.00 ABCDEFG ZC", "1602  2000.00 ABCDEFG ZC"}));
    EXPECT_EQ(text(QStringLiteral("SELECT fgroup & '-' & fnum & ' ' & fsettleno FROM xpzk WHERE facctid = '1001'")),
              QStringLiteral("转-1 ZP-77"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM lsxpzk")), QStringLiteral("0"));
}

// Lines the user adds to the card's voucher in the entry form are the user's: 确定 hands the saved
// draft over as it stands, under the number drawn at the confirmation, and still carries an other
// change into the month's card.
TEST_F(ChangeCardTest, LinesAddedInTheEntryFormReachTheBookUnderTheNumberDrawnAtConfirmation)
{
    addAccountsForTheEntryForm();
    const struct Case {
        const char* what;
        int kind;
        std::function<void(FA_zcbd&)> fill;
        QStringList lines; // account debit credit, in line order
        const char* department; // of the month's card, where an other change carries it
    } cases[] = {
        {"addition", 1, [](FA_zcbd& c) { fillAddition(c, QStringLiteral("A9")); },
         {"1601 10000.00 ", "1001  8000.00", "1602  2000.00", "6603 300.00 ", "2241  300.00"}, ""},
        {"other change", 3, fillOtherChange, {"1601 1000.00 ", "1001  1000.00", "6603 300.00 ", "2241  300.00"},
         "二车间"},
    };
    testsupport::InsertRow(QStringLiteral("bumen"), {{"bmdm", "02"}, {"bmmc", "二车间"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* table : {"gdzc5", "gdzcmxb", "xpzk", "m4box"})
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        testsupport::InsertRow(QStringLiteral("m4box"), {{"lb", "转"}, {"pzlbsx", "转帐凭证"}});
        addAsset(QStringLiteral("R1"), {{"sybm", "一车间"}, {"yjsynx", "5"}});
        auto changeCard = openCard(c.kind);
        c.fill(*changeCard);
        addLinesInTheEntryForm(*changeCard);
        ASSERT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM lsxpzk WHERE fmodule = 'ZC'")).toInt(), c.lines.size())
            << env.dialogs().texts().join(u'|').toStdString();
        anotherOperatorTakesTheFirstNumber();

        changeCard->cmdsure_Click();
        ASSERT_TRUE(changeCard->isSaved()) << env.dialogs().texts().join(u'|').toStdString();
        const QString ours = QStringLiteral(" FROM xpzk WHERE fgroup = '转' AND fnum = '2' ");
        EXPECT_EQ(column(QStringLiteral("SELECT facctid & ' ' & Nz(fdebit, '') & ' ' & Nz(fcredit, '')") + ours + "ORDER BY Val(fcash)"),
                  c.lines);
        EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT fmodule & ' ' & fperiod & ' ' & ue & ' ' & fserialno & ' ' & fclsname1") + ours),
                  QStringList{"ZC 202405 5 2 (无)"});
        EXPECT_EQ(column(QStringLiteral("SELECT facctid") + ours + "AND Nz(fdc, '') <> 'ABCDEFG' ORDER BY Val(fcash)"),
                  (QStringList{"6603", "2241"}))
            << "only the card's own lines carry its mark";
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM xpzk WHERE fnum = '1'")), QStringLiteral("2")) << "the other's voucher stays";
        EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT pzzz & '-' & pzzh FROM gdzcmxb")), QStringList{"转-2"});
        EXPECT_EQ(text(QStringLiteral("SELECT pzh5 FROM m4box WHERE lb = '转'")), QStringLiteral("2"));
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM lsxpzk")), QStringLiteral("0"));
        if (*c.department)
            EXPECT_EQ(card(QStringLiteral("R1"), QStringLiteral("sybm")), QString::fromUtf8(c.department));
    }
}

// What the entry form saved is checked as a voucher once it is one: refused inside the confirmation's
// transaction, told after it, nothing of the batch written, the card open with its batch.
TEST_F(ChangeCardTest, ASavedDraftTheVoucherChecksRefuseWritesNothing)
{
    addAccountsForTheEntryForm();
    const struct Case {
        const char* what;
        const char* meanwhile; // after the entry form saved the draft
        const char* message;
        int answer;
    } cases[] = {
        // the window's own check, before any transaction
        {"unbalanced", "UPDATE lsxpzk SET fcredit = '200.00' WHERE facctid = '2241'", "^记账凭证中含有错误，是否现在修改记账凭证？$",
         dialogs::vbNo},
        // the store's checks of the voucher handed over
        {"both sides on one line", "UPDATE lsxpzk SET fdebit = '300.00', fcredit = '300.00' WHERE facctid IN ('2241', '6603')",
         "第4行同时有借方金额和贷方金额，凭证借贷不平衡，不能保存！", dialogs::vbOK},
        {"account removed", "DELETE FROM qpyeyjlj WHERE facctid = '6603'", "6603.*已被其他用户删除，不能保存！", dialogs::vbOK},
    };
    const QStringList book{"gdzcmxb", "xpzk", "m4box", "gdzc5", "gdzcfssb", "gdzcbdb"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto card = openCard(1);
        fillAddition(*card, QStringLiteral("A9"));
        addLinesInTheEntryForm(*card);
        mdlDAO::ExecuteSql(QString::fromUtf8(c.meanwhile));
        const QStringList before = dump(book);
        env.dialogs().expectMsgBox(QString::fromUtf8(c.message), c.answer);
        card->cmdsure_Click();
        EXPECT_FALSE(card->isSaved());
        EXPECT_EQ(dump(book), before);
        for (const testsupport::RecordedBox& box : env.dialogs().recorded())
            EXPECT_FALSE(box.insideTransaction) << box.text.toStdString();
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM lsgdzcmxb")), QStringLiteral("1")) << "the batch stays on the card";
        card->cmdcancel_Click();
        card.reset();
        if (!mdlDAO::RecordExists(QStringLiteral("qpyeyjlj"), QStringLiteral("facctid = '6603'")))
            addAccount(QStringLiteral("6603"), QStringLiteral("财务费用"));
    }
}

// A box of the card edited after the entry form saved the draft makes the card's lines stale: 确定
// builds them from the batch again, and the lines the user added stay below them. Where those only
// balanced against the user's own figure on a card line, the rebuilt voucher does not balance: the
// card asks, and opens the entry form on the whole draft.
TEST_F(ChangeCardTest, AnEditOfTheCardAfterTheEntryFormSavedBuildsTheCardsLinesAgainAndKeepsTheUsers)
{
    addAccountsForTheEntryForm();
    {
        auto card = openCard(1);
        fillAddition(*card, QStringLiteral("A9"));
        addLinesInTheEntryForm(*card);
        raiseTheCost(*card);
        card->cmdsure_Click();
        ASSERT_TRUE(card->isSaved()) << env.dialogs().texts().join(u'|').toStdString();
        EXPECT_EQ(voucherLines(), (QStringList{"1601 12000.00  ABCDEFG ZC", "1001  10000.00 ABCDEFG ZC", "1602  2000.00 ABCDEFG ZC",
                                               "6603 300.00   ZC", "2241  300.00  ZC"}));
    }
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM gdzcmxb"));
    auto card = openCard(1);
    fillAddition(*card, QStringLiteral("A9"));
    moveACardFigureToALineOfTheirOwn(*card);
    raiseTheCost(*card);
    QStringList shown;
    env.dialogs().expectMsgBox(QStringLiteral("^记账凭证中含有错误，是否现在修改记账凭证？$"), dialogs::vbYes);
    env.dialogs().expectModal(QStringLiteral("VCH_lr_zz"), [&](QDialog& d) {
        auto& form = static_cast<VCH_lr_zz&>(d);
        form.Load();
        for (int i = 0; i < form.State().LineCount; ++i)
            shown << form.Lines().AccoutCode[i] + u' ' + form.Lines().LendMoney[i];
        return int(QDialog::Rejected);
    });
    card->cmdsure_Click();
    EXPECT_FALSE(card->isSaved());
    EXPECT_EQ(shown, (QStringList{"1601 00", "1001 1000000", "1602 200000", "2241 30000"}));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM xpzk")), QStringLiteral("0"));
}

// A confirmed voucher with lines of the user's own, opened again from the change list and its card
// edited: 确定 replaces only the card's lines. Lines that balanced only against the user's own figure
// on a card line leave the rebuilt voucher unbalanced: refused, nothing written.
TEST_F(ChangeCardTest, AStoredVoucherBuiltAgainKeepsTheLinesTheUserAdded)
{
    addAccountsForTheEntryForm();
    const struct Case {
        const char* what;
        std::function<void(FA_zcbd&)> completeInTheEntryForm;
        QStringList rebuilt; // empty: refused
    } cases[] = {
        {"a pair of their own", [this](FA_zcbd& c) { addLinesInTheEntryForm(c); },
         {"1601 12000.00  ABCDEFG ZC", "1001  10000.00 ABCDEFG ZC", "1602  2000.00 ABCDEFG ZC", "6603 300.00   ZC",
          "2241  300.00  ZC"}},
        {"a card figure moved to a line of their own", [this](FA_zcbd& c) { moveACardFigureToALineOfTheirOwn(c); }, {}},
    };
    const QStringList book{"gdzcmxb", "xpzk", "m4box", "gdzc5", "gdzcfssb", "gdzcbdb"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* table : {"gdzcmxb", "xpzk", "m4box"})
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        testsupport::InsertRow(QStringLiteral("m4box"), {{"lb", "转"}, {"pzlbsx", "转帐凭证"}});
        {
            auto card = openCard(1);
            fillAddition(*card, QStringLiteral("A9"));
            c.completeInTheEntryForm(*card);
            card->cmdsure_Click();
            ASSERT_TRUE(card->isSaved()) << env.dialogs().texts().join(u'|').toStdString();
        }
        const QStringList confirmed = dump(book);
        auto card = openCard(1, 2, 1, QStringLiteral("转-1"), QStringLiteral("2024-05-31"));
        ASSERT_EQ(card->txtDaiMa->text(), QStringLiteral("A9"));
        raiseTheCost(*card);
        if (c.rebuilt.isEmpty())
            env.dialogs().expectMsgBox(QStringLiteral("借贷不平衡（借方合计12,000.00，贷方合计12,300.00），不能保存！$"), dialogs::vbOK);
        card->cmdsure_Click();
        for (const testsupport::RecordedBox& box : env.dialogs().recorded())
            EXPECT_FALSE(box.insideTransaction) << box.text.toStdString();
        if (c.rebuilt.isEmpty()) {
            EXPECT_FALSE(card->isSaved());
            EXPECT_EQ(dump(book), confirmed) << "nothing written";
            card->cmdcancel_Click();
            continue;
        }
        ASSERT_TRUE(card->isSaved()) << env.dialogs().texts().join(u'|').toStdString();
        EXPECT_EQ(voucherLines(), c.rebuilt);
        EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT fgroup & '-' & fnum & ' ' & fserialno FROM xpzk")), QStringList{"转-1 2"})
            << "one voucher, under the serial a rebuild gives";
        EXPECT_EQ(text(QStringLiteral("SELECT benweibi FROM gdzcmxb WHERE daima = 'A9'")), QStringLiteral("12000.00"));
    }
}

// The equipment edited from the card is the batch's: the book gets it at 确定, and an asset's stored
// equipment all taken away goes from the book too.
TEST_F(ChangeCardTest, EquipmentEditedFromTheCardReachesTheBookOnlyWithTheBatch)
{
    addAsset(QStringLiteral("R1"), {{"sybm", "一车间"}, {"yjsynx", "5"}});
    testsupport::InsertRow(QStringLiteral("gdzcfssb"), {{"类别", "R1"}, {"名称", "旧泵"}});
    const auto edit = [this](FA_zcbd& card, const std::function<void(FA_fssb&)>& typing) {
        env.dialogs().expectModal(QStringLiteral("^FA_fssb$"), [typing](QDialog& d) {
            auto& window = static_cast<FA_fssb&>(d);
            window.Load();
            typing(window);
            window.CloseButton();
            return window.result();
        });
        card.cmdfssb->click();
    };
    for (bool confirmed : {false, true}) {
        auto card = openCard(3);
        card->txtDaiMa->setText(QStringLiteral("R1"));
        card->Txtdaima_LostFocus();
        card->chkbdxx->setChecked(true);
        card->chkbdxx_Click();
        edit(*card, [](FA_fssb& w) {
            EXPECT_EQ(w.flexgrid1()->TextMatrix(1, 1), QStringLiteral("旧泵"));
            w.WriteThrough(1, 1, QString());
        });
        edit(*card, [](FA_fssb& w) { EXPECT_EQ(w.flexgrid1()->TextMatrix(1, 1), QString()) << "the batch's, as edited"; });
        EXPECT_EQ(column(QStringLiteral("SELECT 名称 FROM gdzcfssb")), QStringList{"旧泵"}) << "the book's until 确定";
        if (confirmed) {
            card->cmdsure_Click();
            ASSERT_TRUE(card->isSaved()) << env.dialogs().texts().join(u'|').toStdString();
        } else {
            card->cmdcancel_Click();
        }
    }
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM gdzcfssb")), QStringLiteral("0"));

    auto card = openCard(1);
    fillAddition(*card, QStringLiteral("A9"));
    edit(*card, [](FA_fssb& w) { w.WriteThrough(1, 1, QStringLiteral("电机")); });
    card->cmdsure_Click();
    ASSERT_TRUE(card->isSaved()) << env.dialogs().texts().join(u'|').toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT 类别 & '/' & 名称 FROM gdzcfssb")), QStringList{"A9/电机"});
}

// A life whose months since entry are spent ends the asset's changes; a workload asset's end is its
// total of work recorded, whatever its entry date (the months formula would give twelve times the total).
TEST_F(ChangeCardTest, AnOtherChangeAtTheEndOfItsLifeIsRefused)
{
    struct Case {
        const char* name;
        QVariantMap asset;
        const char* life; // the total shown in the change panel
        bool refused;
    };
    const QVariantMap workload{{"zjff", "工作量法"}, {"qczjff", "工作量法"}, {"yjgzzl", "1000"}, {"gzldw", "小时"}, {"rzrq", "2010-05-31"}};
    QVariantMap workLeft = workload, workDone = workload;
    workLeft.insert(QStringLiteral("sygzl"), QStringLiteral("400"));
    workDone.insert(QStringLiteral("sygzl"), QStringLiteral("0"));
    const Case cases[] = {
        {"five years spent", {{"rzrq", "2019-05-31"}, {"yjsynx", "5"}}, "5", true},
        {"a month of five years left", {{"rzrq", "2019-06-30"}, {"yjsynx", "5"}}, "5", false},
        {"work left, entered long ago", workLeft, "1000", false},
        {"all work recorded", workDone, "1000", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM gdzc5"));
        QVariantMap asset = c.asset;
        asset.insert(QStringLiteral("sybm"), QStringLiteral("一车间"));
        addAsset(QStringLiteral("R1"), asset);
        auto card = openCard(3);
        card->txtDaiMa->setText(QStringLiteral("R1"));
        card->Txtdaima_LostFocus();
        EXPECT_EQ(card->txtmingcheng->text(), QStringLiteral("资产R1"));
        card->chkbdxx->setChecked(true);
        card->chkbdxx_Click();
        EXPECT_EQ(card->txtsynxyx->text(), QString::fromLatin1(c.life));
        if (c.refused)
            env.dialogs().expectMsgBox(QStringLiteral("^请检验入帐日期与使用年限，如无误则该固定资产已经退役！$"), dialogs::vbOK);
        card->cmdsure_Click();
        EXPECT_EQ(card->isSaved(), !c.refused);
    }
    // The accepted change moved no amount: it went straight into the card and gave its number back.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM gdzcmxb")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT Nz(pzh5, 0) FROM m4box WHERE lb = '转'")), QStringLiteral("0"));
}

TEST_F(ChangeCardTest, AppendRefusesACodeOfAnotherAssetsChangesAndStartsTheNextAssetOtherwise)
{
    testsupport::InsertRow(QStringLiteral("gdzcmxb"), {{"daima", "X1"}, {"bdfs", "减少：出售"}, {"fperiod", "202404"}});
    auto card = openCard(1);
    fillAddition(*card, QStringLiteral("X1"));
    env.dialogs().expectMsgBox(QStringLiteral("^固定资产\"X1\"已经存在！$"), dialogs::vbOK);
    card->cmdappend_Click();
    EXPECT_EQ(card->lstdaima->count(), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM gdzcmxb")), QStringLiteral("1"));

    fillAddition(*card, QStringLiteral("A1"));
    ASSERT_EQ(card->txtjizi->text(), QStringLiteral("8,000.00"));
    card->cmdappend_Click();
    EXPECT_EQ(card->lstdaima->count(), 2);
    EXPECT_EQ(card->txtjizi->text(), QStringLiteral("0.00")) << "no net value of the last asset";
    EXPECT_EQ(card->txtyjjcz->text(), QStringLiteral("0.00")) << "no residual value of the last asset";
    EXPECT_EQ(card->txtSymj->text(), QStringLiteral("0.00"));
    EXPECT_EQ(card->txtninxian->text(), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM lsgdzcfssb")), QStringLiteral("12"));
    EXPECT_EQ(text(QStringLiteral("SELECT pzzz & '-' & pzzh FROM lsgdzcmxb WHERE daima = 'A1'")), QStringLiteral("转-1"));
}

TEST_F(ChangeCardTest, ADepartmentPickedThroughTheButtonIsTakenIntoTheCard)
{
    testsupport::InsertRow(QStringLiteral("bumen"), {{"bmdm", "02"}, {"bmmc", "二车间"}});
    auto card = openCard(1);
    card->cmbsybm->setCurrentIndex(card->cmbsybm->findText(QStringLiteral("一车间")));
    const auto pick = [&](const QString& answer) {
        env.dialogs().expectModal(QStringLiteral("^BASE_hsxm$"), [answer](QDialog&) {
            mdlGlobal::gstrPickResult = answer;
            return int(answer.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
        });
        card->cmdsybm->click();
    };
    pick(QStringLiteral("02"));
    EXPECT_EQ(card->cmbsybm->currentText(), QStringLiteral("二车间"));
    pick(QString());
    EXPECT_EQ(card->cmbsybm->currentText(), QStringLiteral("二车间")) << "nothing picked keeps the department";
    EXPECT_TRUE(mdlGlobal::gstrPickResult.isEmpty());
}

TEST_F(ChangeCardTest, ChecksOfTheCardStopTheConfirmation)
{
    struct Case {
        std::function<void(FA_zcbd&)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {[](FA_zcbd& c) { c.txtmingcheng->clear(); }, "^请输入固定资产名称！$"},
        {[](FA_zcbd& c) { c.txtkmdm->setText(QStringLiteral("6602")); }, "^折旧费用科目必须是一个明细科目！$"},
        {[](FA_zcbd& c) { c.txtninxian->setText(QStringLiteral("0")); }, "^请输入固定资产使用年限！$"},
        {[](FA_zcbd& c) { c.txtbenweibi->setText(QStringLiteral("0.00")); }, "^请输入固定资产本位币金额！$"},
        {[](FA_zcbd& c) { c.txtyjjcz->setText(QStringLiteral("10,000.00")); }, "^固定资产预计净残值必须小于本位币！$"},
        {[](FA_zcbd& c) { c.txtkmdm->setText(QStringLiteral("1602")); }, "^折旧费用科目不能是“固定资产”或“累计折旧”科目！$"},
    };
    for (const Case& c : cases) {
        auto card = openCard(1);
        fillAddition(*card, QStringLiteral("A1"));
        c.spoil(*card);
        env.dialogs().expectMsgBox(QString::fromUtf8(c.message), dialogs::vbOK);
        card->cmdsure_Click();
        EXPECT_FALSE(card->isSaved()) << c.message;
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM gdzcmxb")), QStringLiteral("0")) << c.message;
    }
}

TEST_F(ChangeCardTest, ForeignAmountsConvertAndAHomeAmountOfTenTrillionIsRefused)
{
    testsupport::InsertRow(QStringLiteral("bibie"), {{"bbdm", "USD"}, {"biming", "美元"}, {"zsfs", "*"}});
    testsupport::InsertRow(QStringLiteral("bibie"), {{"bbdm", "HKD"}, {"biming", "港币"}, {"zsfs", "/"}});
    auto card = openCard(1);
    struct Case {
        const char *currency, *foreign, *rate, *home;
        bool refused;
    };
    const Case cases[] = {
        {"港币", "100", "8", "12.50", false},
        {"美元", "100", "7.5", "750.00", false},
        {"美元", "2000000000", "6000", "750.00", true}, // stays as it was
    };
    for (const Case& c : cases) {
        card->cmbbibie->setCurrentIndex(card->cmbbibie->findText(QString::fromUtf8(c.currency)));
        card->txtyuanbi->setText(QString::fromUtf8(c.foreign));
        card->txthuilv->setText(QString::fromUtf8(c.rate));
        if (c.refused)
            env.dialogs().expectMsgBox(QStringLiteral("过大"), dialogs::vbOK);
        card->txtyuanbi_Change();
        EXPECT_EQ(card->txtbenweibi->text(), QString::fromUtf8(c.home)) << c.foreign;
    }
}

TEST_F(ChangeCardTest, DeletingAnAssetOfTheBatchRemovesItsRecordAndEquipment)
{
    auto card = openCard(1);
    for (const char* code : {"A", "B", "C"}) {
        fillAddition(*card, QString::fromLatin1(code));
        testsupport::InsertRow(QStringLiteral("gdzcfssb"), {{"类别", code}, {"名称", "附件"}});
        card->cmdappend_Click();
    }
    // The fourth line is the empty one for the next asset; go back to B.
    card->lstdaima->setCurrentRow(1);
    card->txtDaiMa->setText(QStringLiteral("B"));
    env.dialogs().expectMsgBox(QStringLiteral("^确实要删除【B】吗？$"), dialogs::vbOK);
    card->cmddelete_Click();
    QStringList left;
    for (int i = 0; i < card->lstdaima->count(); ++i)
        left << card->lstdaima->item(i)->text();
    EXPECT_EQ(left, (QStringList{"A", "C", ""}));
    EXPECT_EQ(card->lstdaima->currentRow(), 1);
    // C is on the card now and is written again when it is confirmed or left.
    EXPECT_EQ(column(QStringLiteral("SELECT daima FROM lsgdzcmxb ORDER BY daima")), QStringList{"A"});

    env.dialogs().expectMsgBox(QStringLiteral("^确实要删除【C】吗？$"), dialogs::vbCancel);
    card->cmddelete_Click();
    EXPECT_EQ(card->lstdaima->count(), 3);
    EXPECT_EQ(column(QStringLiteral("SELECT 类别 FROM gdzcfssb ORDER BY 类别")), (QStringList{"A", "B", "C"})) << "until 确定";

    card->cmdsure_Click();
    ASSERT_TRUE(card->isSaved()) << env.dialogs().texts().join(u'|').toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT 类别 FROM gdzcfssb ORDER BY 类别")), (QStringList{"A", "C"}));
    EXPECT_EQ(column(QStringLiteral("SELECT daima FROM gdzcmxb ORDER BY daima")), (QStringList{"A", "C"}));
}

TEST_F(ChangeCardTest, ViewingAVoucherInChangeQueryWritesNothing)
{
    record(QStringLiteral("V1"), addition(), QStringLiteral("gdzcmxb"));
    QVariantMap second = addition();
    second.insert(QStringLiteral("mingcheng"), QStringLiteral("资产V2"));
    record(QStringLiteral("V2"), second, QStringLiteral("gdzcmxb"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE gdzcmxb SET newrecord = False, fposted = True"));
    addLine(1, QStringLiteral("1601"), QStringLiteral("10000.00"), QString(), {{"fgroup", "转"}, {"fdc", "ABCDEFG"}});
    const QStringList before = dump(watched());
    auto card = openCard(1, 2, 2, QStringLiteral("转-1"), QStringLiteral("2024-05-31"));
    ASSERT_EQ(card->lstdaima->count(), 2);
    EXPECT_FALSE(card->txtDaiMa->isEnabled());
    // Nothing is written while the card is open either: on a shared book another operator's card would
    // take marked rows for its own batch.
    EXPECT_EQ(dump(watched()), before);
    card->lstdaima->setCurrentRow(1);
    card->lstdaima_Click();
    EXPECT_EQ(card->txtDaiMa->text(), QStringLiteral("V2"));
    EXPECT_EQ(card->txtmingcheng->text(), QStringLiteral("资产V2"));
    int marked = -1;
    env.dialogs().expectModal(QStringLiteral("VCH_lr_zz"), [&](QDialog& form) {
        marked = text(QStringLiteral("SELECT COUNT(*) FROM xpzk WHERE ") + VoucherMarks::MarkedRows(QStringLiteral("xpzk"))).toInt();
        EXPECT_TRUE(form.property("ControlInput").toBool());
        return int(QDialog::Rejected);
    });
    card->cmdjzpz_Click();
    EXPECT_EQ(marked, 1);
    card->cmdsure_Click();
    card.reset();
    EXPECT_EQ(dump(watched()), before);
}

// Two operators: the card opened on stored rows another operator changes before its 确定 stores
// nothing and says so; opened again, it shows and saves the new rows.
TEST_F(ChangeCardTest, ACardWhoseStoredRowsChangedSinceItOpenedIsRefusedUntilOpenedAgain)
{
    struct Case {
        const char* what;
        int operate;
        std::function<void(FA_zcbd&)> edit;        // what B does on the card
        const char* otherSave;                      // what A saved meanwhile
        const char* message;
        const char* saved;                          // what B's card stored once opened again
    };
    const auto rename = [](FA_zcbd& c) { c.txtmingcheng->setText(QStringLiteral("B改的名称")); };
    const auto removeV2 = [this](FA_zcbd& c) {
        c.lstdaima->setCurrentRow(1);
        c.txtDaiMa->setText(QStringLiteral("V2"));
        env.dialogs().expectMsgBox(QStringLiteral("^确实要删除【V2】吗？$"), dialogs::vbOK);
        c.cmddelete_Click();
    };
    const Case cases[] = {
        {"save", 2, rename, "UPDATE gdzcmxb SET mingcheng = 'A改的名称' WHERE daima = 'V1'", "^此卡片已被其他用户修改，请重新打开后再修改！$",
         "V1 B改的名称,V2 资产V2"},
        {"delete", 2, removeV2, "UPDATE xpzk SET fexp = 'A改的摘要'", "^此卡片已被其他用户修改，请重新打开后再修改！$", "V1 资产V1"},
        {"new code", 1, [](FA_zcbd& c) { fillAddition(c, QStringLiteral("V9")); },
         "INSERT INTO gdzcmxb (daima, bdfs, fperiod, pzzz, pzzh) VALUES ('V9', '增加：购入', '202405', '转', '7')", "^固定资产【V9】已经存在！$", ""},
    };
    // The book's tables; the card's draft of its voucher is its own.
    const QStringList book{"gdzcmxb", "xpzk", "m4box", "gdzc5", "gdzcfssb", "gdzcbdb"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* table : {"gdzcmxb", "xpzk", "lsgdzcmxb"})
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        for (const char* asset : {"V1", "V2"}) {
            QVariantMap values = addition();
            values.insert(QStringLiteral("mingcheng"), QStringLiteral("资产") + QString::fromLatin1(asset));
            values.insert(QStringLiteral("leibie"), QStringLiteral("机器设备"));
            values.insert(QStringLiteral("syqk"), QStringLiteral("使用中"));
            values.insert(QStringLiteral("sybm"), QStringLiteral("一车间"));
            values.insert(QStringLiteral("yjsynx"), QStringLiteral("5"));
            values.insert(QStringLiteral("zjff"), QStringLiteral("平均年限法"));
            values.insert(QStringLiteral("yjjcz"), QStringLiteral("500.00"));
            record(QString::fromLatin1(asset), values, QStringLiteral("gdzcmxb"));
        }
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE gdzcmxb SET newrecord = False"));
        for (auto [account, debit, credit] : {std::tuple{"1601", "20000.00", ""}, {"1002", "", "16000.00"}, {"1602", "", "4000.00"}})
            addLine(1, QString::fromLatin1(account), QString::fromLatin1(debit), QString::fromLatin1(credit),
                    {{"fgroup", "转"}, {"fdc", "ABCDEFG"}});

        auto b = c.operate == 2 ? openCard(1, 2, 1, QStringLiteral("转-1"), QStringLiteral("2024-05-31")) : openCard(1);
        c.edit(*b);
        mdlDAO::ExecuteSql(QString::fromUtf8(c.otherSave)); // A's save, committed
        const QStringList afterA = dump(book);
        env.dialogs().expectMsgBox(QString::fromUtf8(c.message), dialogs::vbOK);
        b->cmdsure_Click();
        EXPECT_FALSE(b->isSaved());
        for (const testsupport::RecordedBox& box : env.dialogs().recorded())
            EXPECT_FALSE(box.insideTransaction) << box.text.toStdString();
        EXPECT_EQ(dump(book), afterA) << "nothing of B's is written";
        b->cmdcancel_Click();
        b.reset();
        if (c.operate == 1)
            continue;

        auto again = openCard(1, 2, 1, QStringLiteral("转-1"), QStringLiteral("2024-05-31"));
        c.edit(*again);
        again->cmdsure_Click();
        EXPECT_TRUE(again->isSaved()) << env.dialogs().texts().join(u'|').toStdString();
        EXPECT_EQ(column(QStringLiteral("SELECT daima & ' ' & mingcheng FROM gdzcmxb ORDER BY daima")).join(u','), QString::fromUtf8(c.saved));
    }
}

// While the card is open another operator removes what it names, or makes its expense account one it
// may not use: 确定 refuses, naming it, and stores nothing.
TEST_F(ChangeCardTest, ACardNamingWhatAnotherOperatorRemovedIsRefused)
{
    struct Case {
        const char* what;
        const char* removal;
        const char* message;
        std::function<void()> restore; // for the next case
    };
    const Case cases[] = {
        {"category", "DELETE FROM gdzclbb", "^固定资产类别【机器设备】已被其他用户删除，不能保存！$",
         [] { testsupport::InsertRow(QStringLiteral("gdzclbb"), {{"lbmc", "机器设备"}, {"zjff", "平均年限法"}, {"jczl", "0.05"}}); }},
        {"department", "DELETE FROM bumen", "^使用部门【一车间】已被其他用户删除，不能保存！$",
         [] { testsupport::InsertRow(QStringLiteral("bumen"), {{"bmdm", "01"}, {"bmmc", "一车间"}}); }},
        {"change method", "DELETE FROM gdzcbdb WHERE name = '购入'", "^变动方式【购入】已被其他用户删除，不能保存！$",
         [] { method(QStringLiteral("购入"), true, QStringLiteral("1002")); }},
        {"expense account", "DELETE FROM qpyeyjlj WHERE facctid = '660201'", "^折旧费用科目【660201】已被其他用户删除，不能保存！$",
         [] { addAccount(QStringLiteral("660201"), QStringLiteral("折旧费"), QStringLiteral("6602")); }},
        {"expense account made a depreciation account", "UPDATE qpyeyjlj SET kmxz = '累计折旧' WHERE facctid = '660201'",
         "^折旧费用科目不能是“固定资产”或“累计折旧”科目！$",
         [] { mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET kmxz = '普通科目' WHERE facctid = '660201'")); }},
    };
    const QStringList book{"gdzcmxb", "xpzk", "m4box", "gdzc5", "gdzcfssb"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto card = openCard(1);
        fillAddition(*card, QStringLiteral("A9"));
        mdlDAO::ExecuteSql(QString::fromUtf8(c.removal)); // another operator, committed
        const QStringList before = dump(book);
        env.dialogs().expectMsgBox(QString::fromUtf8(c.message), dialogs::vbOK);
        card->cmdsure_Click();
        EXPECT_FALSE(card->isSaved());
        EXPECT_EQ(dump(book), before) << "nothing of the card is stored";
        card->cmdcancel_Click();
        card.reset();
        c.restore();
    }
    auto card = openCard(1);
    fillAddition(*card, QStringLiteral("A9"));
    card->cmdsure_Click();
    EXPECT_TRUE(card->isSaved()) << "with everything there again the card is stored";
}

// Esc on a card with something typed asks before what was typed is lost: 取消 stays, 否 drops it,
// 是 stores it. A card left as it opened closes at once.
TEST_F(ChangeCardTest, EscOnAChangedCardAsksBeforeDroppingIt)
{
    const QString question = QStringLiteral("^数据已经改变，是否保存？$");
    {
        auto card = openCard(1);
        testsupport::showActive(card.get());
        QTest::keyClick(card.get(), Qt::Key_Escape);
        EXPECT_FALSE(card->isVisible()) << "nothing typed: no question";
    }
    struct Case {
        int answer;
        bool open;   // the card still open after the answer
        bool stored; // the addition in the book
    };
    for (const Case c : {Case{dialogs::vbCancel, true, false}, Case{dialogs::vbNo, false, false}, Case{dialogs::vbYes, false, true}}) {
        SCOPED_TRACE(c.answer);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM gdzcmxb"));
        auto card = openCard(1);
        testsupport::showActive(card.get());
        fillAddition(*card, QStringLiteral("A9"));
        card->txtDaiMa->setFocus(); // Esc with the caret in the code box: it loses the focus as the card closes
        env.dialogs().expectMsgBox(question, c.answer);
        QTest::keyClick(card.get(), Qt::Key_Escape);
        EXPECT_EQ(card->isVisible(), c.open);
        EXPECT_EQ(card->isSaved(), c.stored);
        EXPECT_EQ(mdlDAO::RecordExists(QStringLiteral("gdzcmxb"), QStringLiteral("daima = 'A9'")), c.stored);
        if (card->isVisible())
            card->cmdcancel_Click(); // the button drops the card without asking
        EXPECT_FALSE(card->isVisible());
    }
}

// After a save in the card the change list shows the period's changes as the card writes them (the
// stored cost as it stands, the net value grouped), not refilled as after a deletion; a change so
// shown can be deleted.
TEST_F(ChangeCardTest, AfterACardSaveTheChangeListShowsTheCardsRows)
{
    FA_zcList list;
    list.Load();
    env.dialogs().expectModal(QStringLiteral("^FA_zcbd$"), [](QDialog& form) {
        auto& card = static_cast<FA_zcbd&>(form);
        card.Form_Load(); // as its first show does
        card.Form_Activate();
        fillAddition(card, QStringLiteral("A9"));
        card.cmdsure_Click();
        return int(card.result());
    });
    list.NewChange(1);
    const auto cell = [&](int column) { return list.flexs()->TextMatrix(list.flexs()->FixedRows(), column).trimmed(); };
    ASSERT_EQ(list.flexs()->Rows(), list.flexs()->FixedRows() + 1);
    EXPECT_EQ(cell(1), QStringLiteral("转-1"));
    EXPECT_EQ(cell(6), QStringLiteral("10000.00"));
    EXPECT_EQ(cell(7), QString());
    EXPECT_EQ(cell(9), QStringLiteral("2000.00"));
    EXPECT_EQ(cell(10), QStringLiteral("8,000.00")) << "the net value grouped, as the card shows it";
    env.dialogs().expectMsgBox(QStringLiteral("^是否确信要删除"), dialogs::vbOK);
    EXPECT_TRUE(list.DeleteSelected());
    EXPECT_FALSE(mdlDAO::RecordExists(QStringLiteral("gdzcmxb"), QString()));
}

TEST_F(ChangeCardTest, ThePickerOffersAssetsNotReducedAndHandsAnAcceptedOneToTheCard)
{
    addAsset(QStringLiteral("B2"));
    addAsset(QStringLiteral("A1"));
    addAsset(QStringLiteral("D3"), {{"decrease", true}});
    addAsset(QStringLiteral("N1"), {{"rzrq", "2024-05-10"}});
    auto card = openCard(2);
    FA_bdlb picker;
    picker.Card = card.get();
    QStringList offered;
    for (int i = 0; i < picker.lstlb->count(); ++i)
        offered << picker.lstlb->item(i)->text();
    EXPECT_EQ(offered, (QStringList{"A1          | 资产A1", "B2          | 资产B2", "N1          | 资产N1"}));

    const auto pick = [&](int row, const char* refusal) {
        picker.lstlb->setCurrentRow(row);
        if (*refusal)
            env.dialogs().expectMsgBox(QString::fromUtf8(refusal), dialogs::vbOK);
        return picker.lstlb_DblClick();
    };
    EXPECT_FALSE(pick(2, "^当月录入的固定资产不可减少或变动！$"));
    EXPECT_FALSE(pick(1, "^执行固定资产减少或变动之前，请先执行计提折旧并过账！$"));
    addLine(5, QStringLiteral("660201"), QStringLiteral("100.00"), QString(), {{"fmodule", "FD"}, {"fposted", true}});
    EXPECT_TRUE(pick(1, ""));
    EXPECT_EQ(card->txtDaiMa->text(), QStringLiteral("B2"));
    EXPECT_EQ(card->txtmingcheng->text(), QStringLiteral("资产B2"));
    EXPECT_EQ(card->txtbenweibi->text(), QStringLiteral("12,000.00"));
}

// A month with one addition and one reduction entered through the card, and the month's depreciation:
// the reduced asset is charged for the month before it leaves, so what its reduction takes out holds
// that charge, and the change statement foots against its opening, the vouchers and its closing.
TEST_F(ChangeCardTest, AMonthWithAnAdditionAndAReductionFootsInTheChangeStatement)
{
    const QVariantMap inService{{"leibie", "机器设备"},      {"sybm", "一车间"},        {"rzrq", "2023-09-30"},
                                {"changerq", "2023-09-30"}, {"qcbenweibi", "12,000.00"}, {"benweibi", "12,000.00"},
                                {"qcdfljzj", "1,520.00"},   {"dfljzj", "1,520.00"},    {"inhertljzj", "1,520.00"},
                                {"qcjingzhi", "10,480.00"}, {"jingzhi", "10,480.00"}};
    addAsset(QStringLiteral("A1"), inService);
    addAsset(QStringLiteral("B2"), inService);
    const auto postMonth = [] {
        AssetPosting(5, QStringLiteral("202405")).PostAssetChanges();
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE xpzk SET fposted = True"));
    };
    {
        auto card = openCard(1);
        fillAddition(*card, QStringLiteral("N1"));
        card->cmdsure_Click();
        ASSERT_TRUE(card->isSaved());
    }
    postMonth();

    // Typed before the month's depreciation, the reduction is refused as the picker refuses it.
    {
        auto card = openCard(2);
        card->txtDaiMa->setText(QStringLiteral("A1"));
        env.dialogs().expectMsgBox(QStringLiteral("^执行固定资产减少或变动之前，请先执行计提折旧并过账！$"), dialogs::vbOK);
        card->Txtdaima_LostFocus();
        EXPECT_EQ(card->txtDaiMa->text(), QString());
    }
    env.dialogs().expectMsgBox(QStringLiteral("^已生成了一张转账凭证"), dialogs::vbOK);
    DepreciationRun::Options options;
    options.word = QStringLiteral("转");
    ASSERT_EQ(DepreciationRun().Run(options), DepreciationRun::Outcome::Booked);
    postMonth();
    {
        auto card = openCard(2);
        card->txtDaiMa->setText(QStringLiteral("A1"));
        card->Txtdaima_LostFocus();
        EXPECT_EQ(card->txtljzj->text(), QStringLiteral("1,710.00")) << "the month's 190.00 leaves with the asset";
        card->cmbzjfs->setCurrentIndex(card->cmbzjfs->findText(QStringLiteral("出售")));
        card->cmbzjfs_Click();
        card->cmdsure_Click();
        ASSERT_TRUE(card->isSaved());
    }
    postMonth();

    PUB_Report report;
    report.setTransdata(2);
    report.Load();
    report.cmbkjqj().setCurrentIndex(4);
    PUB_Report_Flag::Dispatch(report);
    const ui::FlexGrid& grid = report.flexs();
    const auto cell = [&grid](int row, int col) { return vb::Cents::parse(grid.TextMatrix(row, col).trimmed()); };
    QStringList assets;
    int total = -1;
    for (int row = 2; row < grid.Rows(); ++row) {
        if (grid.TextMatrix(row, 2).contains(QStringLiteral("总  计")))
            total = row;
        else if (!grid.TextMatrix(row, 1).trimmed().isEmpty())
            assets << grid.TextMatrix(row, 1).trimmed();
        // cost: opening + debit − credit = closing; depreciation: opening − debit + credit = closing
        EXPECT_EQ(cell(row, 3) + cell(row, 4) - cell(row, 5), cell(row, 6)) << "row " << row;
        EXPECT_EQ(cell(row, 7) - cell(row, 8) + cell(row, 9), cell(row, 10)) << "row " << row;
        EXPECT_EQ(cell(row, 6) - cell(row, 10), cell(row, 12)) << "row " << row;
    }
    EXPECT_EQ(assets, (QStringList{"A1", "B2", "N1"}));
    ASSERT_GT(total, 0);
    EXPECT_EQ(cell(total, 7).toText(), QStringLiteral("3040.00"));
    EXPECT_EQ(cell(total, 8).toText(), QStringLiteral("1710.00"));
    EXPECT_EQ(cell(total, 9).toText(), QStringLiteral("2380.00")) << "N1's 2,000.00 brought in and the two charges";
    EXPECT_EQ(cell(total, 10).toText(), QStringLiteral("3710.00"));
    // The vouchers of the month move the two accounts by what the statement shows.
    const auto moved = [](const QString& account) {
        return vb::Cents::parse(scalar(QStringLiteral("SELECT Sum(Val(Nz(fcredit, '0'))) - Sum(Val(Nz(fdebit, '0'))) FROM xpzk "
                                                      "WHERE facctid = ") + mdlDAO::QuoteSql(account)).toString());
    };
    EXPECT_EQ(moved(QStringLiteral("1602")), cell(total, 9) - cell(total, 8));
    EXPECT_EQ(-moved(QStringLiteral("1601")), cell(total, 4) - cell(total, 5));
    EXPECT_EQ(card(QStringLiteral("A1"), QStringLiteral("dfljzj")), QStringLiteral("1,710.00"));

    // The allocation by department charges what the depreciation voucher credits.
    report.setTransdata(3);
    report.Load();
    report.cmbkjqj().setCurrentIndex(4);
    PUB_Report_Flag::Dispatch(report);
    EXPECT_EQ(cell(grid.Rows() - 1, 3).toText(), QStringLiteral("380.00"));
    EXPECT_EQ(text(QStringLiteral("SELECT Sum(Val(fcredit)) FROM xpzk WHERE fmodule = 'FD'")), QStringLiteral("380"));
}

// A category brings its method: one that counts the other way (years, not work) takes the figure typed
// for the old method out of the life box, which would otherwise read 100000 years.
TEST_F(ChangeCardTest, ACategoryCountingTheOtherWayEmptiesTheLifeBox)
{
    testsupport::InsertRow(QStringLiteral("gdzclbb"), {{"lbmc", "电子设备"}, {"zjff", "平均年限法"}, {"jczl", "0.05"}});
    testsupport::InsertRow(QStringLiteral("gdzclbb"), {{"lbmc", "运输设备"}, {"zjff", "工作量法"}, {"jczl", "0.05"}});
    const struct {
        const char* method;   // chosen first
        const char* category; // then chosen
        const char* life;     // the box after it
        const char* caption;
    } cases[] = {{"工作量法", "电子设备", "0", "预计使用年限  :"},
                 {"工作量法", "运输设备", "100000", "预计工作总量  :"},
                 {"平均年限法", "运输设备", "0", "预计工作总量  :"},
                 {"双倍余额递减法", "电子设备", "100000", "预计使用年限  :"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " then " + c.category);
        auto card = openCard(1);
        card->cmbzhejiu->setCurrentIndex(card->cmbzhejiu->findText(QString::fromUtf8(c.method)));
        card->txtninxian->setText(QStringLiteral("100000"));
        card->cmbleibie->setCurrentIndex(card->cmbleibie->findText(QString::fromUtf8(c.category)));
        card->cmbleibie_Click();
        EXPECT_EQ(card->txtninxian->text(), QString::fromLatin1(c.life));
        EXPECT_EQ(card->ninxian->text(), QString::fromUtf8(c.caption));
    }
}

} // namespace

