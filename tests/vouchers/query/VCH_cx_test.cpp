// The voucher query window: its list and count, the month and year choice, the enabling by closed
// month and by rights, a find with its totals row, and batch audit and unsign.
#include "support/OtherClient.h"
#include "support/ScriptedDialogs.h"
#include "support/VoucherBook.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "vouchers/entry/VoucherEntryWindow.h"
#include "vouchers/query/PUB_Note.h"
#include "vouchers/query/VCH_cx.h"
#include "vouchers/query/VCH_cx_Filter.h"
#include "vouchers/query/VCH_cx_Grid.h"
#include "vouchers/store/LoadedVoucher.h"
#include "vouchers/store/VoucherLoading.h"
#include "vouchers/store/VoucherSave.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using vouchertest::VoucherBookTest;

namespace {

class VCH_cxTest : public VoucherBookTest {
protected:
    void SetUp() override
    {
        VoucherBookTest::SetUp();
        VCH_cx_Filter::LastConfirmed() = {};
        addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
        addAccount(QStringLiteral("6001"), QStringLiteral("主营业务收入"));
    }
    // Voucher 记 number of May with a debit and a credit line.
    static void twoLineVoucher(int number, const QString& amount, const QVariantMap& extra = {})
    {
        QVariantMap first = extra;
        first.insert(QStringLiteral("fserialno"), QString::number(number));
        addLine(number, QStringLiteral("1001"), amount, QString(), first);
        first.insert(QStringLiteral("fcash"), QStringLiteral("2"));
        addLine(number, QStringLiteral("6001"), QString(), amount, first);
    }
    // Another operator's entry window loads the voucher and saves it with new figures.
    static void saveElsewhere(int number, qint64 cents)
    {
        using namespace voucherentry;
        VoucherHeader header;
        VoucherLine lines;
        lines.RedimArray();
        bool foreign = false;
        MarkVoucher(QStringLiteral("5"), QStringLiteral("记"), QString::number(number));
        PassData({}, header, lines, foreign);
        header.CredenceWord = QStringLiteral("记");
        header.LoadedVnumber = header.Vnumber;
        lines.Abstract[0] = QStringLiteral("别处改过");
        lines.BorrowMoney[0] = CentsText(cents);
        lines.LendMoney[1] = CentsText(cents);
        ASSERT_FALSE(SaveVoucher(header, lines, {true, {}, false, QStringLiteral("制单员")}));
    }
    static void setRight(const QString& right, bool granted)
    {
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE xyyhglk SET [%1] = %2 WHERE UserName = %3")
                               .arg(right, granted ? QStringLiteral("True") : QStringLiteral("False"),
                                    mdlDAO::QuoteSql(mdlGlobal::gstrUserName)));
    }
    static void chooseMonth(VCH_cx& window, int month)
    {
        window.Combo1()->setCurrentIndex(month);
        window.ControlCombo = false;
        window.MonthChosen();
    }
    static QStringList listColumn(const VCH_cx& window, int col)
    {
        QStringList texts;
        for (int r = 0; r < window.List().rowCount(); ++r)
            texts << window.List().Text(r, col);
        return texts;
    }
    static bool enabled(const VCH_cx& window, const QString& name)
    {
        QAction* action = window.button(name) ? window.button(name) : window.menuItem(name);
        return action && action->isEnabled();
    }
    testsupport::ScriptedDialogs boxes;
};

TEST_F(VCH_cxTest, LoadListsTheCurrentMonthAndCountsVouchersByTheirFirstLine)
{
    twoLineVoucher(2, QStringLiteral("50"));
    twoLineVoucher(1, QStringLiteral("100.00"));
    addLine(7, QStringLiteral("1001"), QStringLiteral("9.00"), QString(),
            {{QStringLiteral("ue"), QStringLiteral("4")}, {QStringLiteral("fperiod"), QStringLiteral("202404")}});

    VCH_cx window;
    window.Load();
    EXPECT_EQ(window.Month, QStringLiteral("5"));
    EXPECT_EQ(window.Combo1()->currentIndex(), 5);
    EXPECT_EQ(window.Combo2()->itemText(0), QStringLiteral("2024年"));
    EXPECT_EQ(window.Combo2()->itemText(1), QStringLiteral("2025年"));
    EXPECT_FALSE(window.Combo2()->isEnabled()); // only in December
    EXPECT_EQ(window.Label2()->text(), QStringLiteral("凭证张数：2"));
    EXPECT_EQ(listColumn(window, VoucherListModel::ColNumber), (QStringList{"1", "1", "2", "2"}));
    EXPECT_EQ(listColumn(window, VoucherListModel::ColDebit), (QStringList{"100.00", "", "50.00", ""}));
    EXPECT_EQ(listColumn(window, VoucherListModel::ColCredit), (QStringList{"", "100.00", "", "50.00"}));
    EXPECT_EQ(window.List().headerData(VoucherListModel::ColAccountName, Qt::Horizontal).toString(), QStringLiteral("会计名称"));
    EXPECT_EQ(window.Grid1()->FixedCols(), 4);
    EXPECT_FALSE(enabled(window, QStringLiteral("粘贴")));

    chooseMonth(window, 0);
    EXPECT_EQ(window.Label2()->text(), QStringLiteral("凭证张数：3"));
    EXPECT_EQ(listColumn(window, VoucherListModel::ColNumber), (QStringList{"7", "1", "1", "2", "2"})); // April first

    chooseMonth(window, 6);
    EXPECT_EQ(window.Label2()->text(), QStringLiteral("凭证张数：0"));
    EXPECT_EQ(window.List().rowCount(), 0);
}

TEST_F(VCH_cxTest, EnablingFollowsTheMonthShown)
{
    const QStringList closedOff = {"新增", "审核", "删除", "剪切", "xzpz", "shpz", "scpz", "jqpz", "cpshpz", "cpxz"};
    const QStringList singleMonthOnly = {"复制", "fzpz", "zlpzh", "chongxiao", "editwords"};
    struct Case {
        int month;
        bool work;   // new, audit, delete, cut, batch audit and unsign
        bool single; // copy, renumber, reversal, change of word
    };
    VCH_cx window;
    window.Load();
    for (const Case c : {Case{4, false, true}, Case{0, false, false}, Case{5, true, true}, Case{3, false, true}}) {
        chooseMonth(window, c.month);
        for (const QString& name : closedOff)
            EXPECT_EQ(enabled(window, name), c.work) << c.month << ' ' << name.toStdString();
        for (const QString& name : singleMonthOnly)
            EXPECT_EQ(enabled(window, name), c.single) << c.month << ' ' << name.toStdString();
        EXPECT_TRUE(enabled(window, QStringLiteral("修改")));
    }
}

TEST_F(VCH_cxTest, AClosedCurrentMonthDisablesWorkAtLoad)
{
    setSettings({{QStringLiteral("ue"), 4}});
    VCH_cx window;
    window.Load();
    for (const char* name : {"新增", "审核", "删除", "剪切", "xzpz", "cpshpz", "cpxz"})
        EXPECT_FALSE(enabled(window, QString::fromUtf8(name))) << name;
    EXPECT_TRUE(enabled(window, QStringLiteral("复制")));
}

TEST_F(VCH_cxTest, CommandsWithoutTheirRightAreDisabledAndTheDeleteKeyDoesNothing)
{
    twoLineVoucher(1, QStringLiteral("100.00"));
    for (const char* right : {"x0", "x1", "x2", "x3", "x4"})
        setRight(QString::fromLatin1(right), false);
    VCH_cx window;
    window.Load();
    for (const char* name : {"新增", "修改", "删除", "剪切", "审核", "输出", "打印", "xzpz", "xgpz", "scpz", "jqpz", "shpz",
                             "cpshpz", "cpxz", "dyxsb", "dypz"})
        EXPECT_FALSE(enabled(window, QString::fromUtf8(name))) << name;
    EXPECT_TRUE(enabled(window, QStringLiteral("查找")));
    window.Grid1()->setCurrentIndex(window.List().index(0, 0));
    int key = 46;
    emit window.Grid1()->KeyDown(key, 0);
    EXPECT_TRUE(boxes.recorded().isEmpty());
}

TEST_F(VCH_cxTest, NextYearIsChosenInDecemberAndReadsItsOwnTable)
{
    setSettings({{QStringLiteral("ue"), 12}, {QStringLiteral("ttimmee"), QStringLiteral("2")}, {QStringLiteral("sfjz2"), true}});
    addVoucherLine(QStringLiteral("1001"), 4,
                   {{QStringLiteral("ue"), QStringLiteral("2")}, {QStringLiteral("fcash"), QStringLiteral("1")},
                    {QStringLiteral("fperiod"), QStringLiteral("202502")}},
                   QStringLiteral("xpzk_Next"));
    VCH_cx window;
    window.Load();
    ASSERT_TRUE(window.Combo2()->isEnabled());
    window.Combo2()->setCurrentIndex(1);
    window.ControlCombo = false;
    window.YearChosen();
    EXPECT_EQ(window.Combo1()->currentIndex(), 2);
    EXPECT_FALSE(window.lab0()->isHidden());
    EXPECT_EQ(window.TableName(), QStringLiteral("xpzk_Next"));
    EXPECT_EQ(listColumn(window, VoucherListModel::ColNumber), QStringList{"4"});
    EXPECT_EQ(window.Label2()->text(), QStringLiteral("凭证张数：1"));
    EXPECT_TRUE(enabled(window, QStringLiteral("新增"))); // no month of the next year counts as closed
}

// The find dialog confirmed with one row on 凭证号.
void findNumber(testsupport::ScriptedDialogs& boxes, const QString& relation, const QString& number)
{
    boxes.expectModal(QStringLiteral("^VCH_cx_Filter$"), [relation, number](QDialog& dialog) {
        auto& find = static_cast<VCH_cx_Filter&>(dialog);
        find.Load();
        find.cmbContent(0)->setCurrentIndex(3);
        find.ContentChosen(0);
        find.cmbRelation(0)->setCurrentText(relation);
        find.txtValue(0)->setText(number);
        find.cmdOkay_Click();
        return find.result();
    });
}

TEST_F(VCH_cxTest, FindShowsTheFoundLinesWithTheirVoucherCountAndATotalsRow)
{
    twoLineVoucher(1, QStringLiteral("100.00"));
    twoLineVoucher(2, QStringLiteral("20.50"), {{QStringLiteral("ffcyamtborrow"), QStringLiteral("3.10")}});
    twoLineVoucher(3, QStringLiteral("7"));
    VCH_cx window;
    window.Load();

    findNumber(boxes, QStringLiteral("大于或等于"), QStringLiteral("2"));
    window.WhenPressFindKey();
    EXPECT_EQ(window.Label2()->text(), QStringLiteral("凭证张数：2"));
    EXPECT_EQ(listColumn(window, VoucherListModel::ColNumber), (QStringList{"2", "2", "3", "3", ""}));
    const int totals = window.List().rowCount() - 1;
    EXPECT_EQ(window.List().Text(totals, VoucherListModel::ColSummary), QStringLiteral("合计"));
    EXPECT_EQ(window.List().Text(totals, VoucherListModel::ColDebit), QStringLiteral("27.50"));
    EXPECT_EQ(window.List().Text(totals, VoucherListModel::ColCredit), QStringLiteral("27.50"));
    // each line of voucher 2 carries the debit-side foreign amount
    EXPECT_EQ(window.List().Text(totals, VoucherListModel::ColForeign), QStringLiteral("6.20"));
    EXPECT_TRUE(window.strCondition.startsWith(QStringLiteral(" WHERE ")));
    // The window was active again when the find dialog closed, and kept the found lines.
    EXPECT_FALSE(window.ControlCombo);
    window.Grid1()->setCurrentIndex(window.List().index(totals, 0));
    EXPECT_TRUE(window.SelectedWord().isEmpty()); // the totals row selects no voucher

    window.Activate(); // back after another window: the month again
    EXPECT_EQ(window.List().rowCount(), 6);

    findNumber(boxes, QStringLiteral("等于"), QStringLiteral("99"));
    window.WhenPressFindKey();
    EXPECT_EQ(window.Label2()->text(), QStringLiteral("凭证张数：0"));
    ASSERT_EQ(window.List().rowCount(), 1);
    EXPECT_EQ(window.List().Text(0, VoucherListModel::ColSummary), QStringLiteral("合计"));
    EXPECT_EQ(window.List().Text(0, VoucherListModel::ColDebit), QString());
}

TEST_F(VCH_cxTest, CancelledFindKeepsTheListAndForgetsTheCondition)
{
    twoLineVoucher(1, QStringLiteral("100.00"));
    VCH_cx window;
    window.Load();
    window.strCondition = QStringLiteral(" WHERE (TRUE)");
    boxes.expectModal(QStringLiteral("^VCH_cx_Filter$"), [](QDialog& dialog) {
        static_cast<VCH_cx_Filter&>(dialog).cmdCancel_Click();
        return dialog.result();
    });
    window.WhenPressFindKey();
    EXPECT_TRUE(window.strCondition.isEmpty());
    EXPECT_EQ(window.List().rowCount(), 2);
    EXPECT_FALSE(window.List().HasTotals());
}

TEST_F(VCH_cxTest, CopyEnablesPasteUntilTheListIsReloaded)
{
    twoLineVoucher(1, QStringLiteral("100.00"));
    VCH_cx window;
    window.Load();
    window.Grid1()->setCurrentIndex(window.List().index(0, 0));
    window.WhenPressCopyCredenceKey();
    EXPECT_TRUE(boxes.recorded().isEmpty());
    EXPECT_TRUE(enabled(window, QStringLiteral("粘贴")));
    EXPECT_TRUE(enabled(window, QStringLiteral("ztpz")));
    window.WhenPressRefreshKey();
    EXPECT_FALSE(enabled(window, QStringLiteral("粘贴")));
    EXPECT_FALSE(window.Clipboard().HasVoucher());
}

TEST_F(VCH_cxTest, DeletingAnAuditedVoucherShowsTheRefusalAndKeepsIt)
{
    twoLineVoucher(3, QStringLiteral("100.00"));
    VCH_cx window;
    window.Load();
    window.Grid1()->setCurrentIndex(window.List().index(1, 0));
    boxes.expectMsgBox(QStringLiteral("^凭证已经审核不能删除！$"), dialogs::vbOK);
    int key = 46;
    emit window.Grid1()->KeyDown(key, 0);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(boxes.recorded().back().title, QStringLiteral("提示"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM xpzk")), QStringLiteral("2"));
}

// Another operator saves voucher 3 after the list showed it. The delete of what the list shows is
// refused and the stored voucher stays; once the list is read again, the voucher it shows may go.
TEST_F(VCH_cxTest, AVoucherSavedElsewhereSinceTheListShowedItIsNotDeletedUntilTheListIsRead)
{
    twoLineVoucher(3, QStringLiteral("100.00"), {{QStringLiteral("fchecker"), QVariant()}});
    const QString stored = QStringLiteral("SELECT fdebit FROM xpzk WHERE fcash = '1'");
    bool shown = false;
    boxes.expectModal(QStringLiteral("^VCH_cx$"), [&](QDialog& dialog) {
        auto& window = static_cast<VCH_cx&>(dialog);
        window.show();
        shown = true;
        window.Grid1()->setCurrentIndex(window.List().index(0, 0));
        saveElsewhere(3, 12000);

        boxes.expectMsgBox(QStringLiteral("^是否确信删除"), dialogs::vbYes);
        boxes.expectMsgBox(QStringLiteral("^") + QRegularExpression::escape(LoadedVoucher::kChangedMessage) + u'$', dialogs::vbOK);
        window.button(QStringLiteral("删除"))->trigger();
        EXPECT_EQ(text(stored), QStringLiteral("120.00"));
        EXPECT_EQ(listColumn(window, VoucherListModel::ColDebit), (QStringList{QStringLiteral("100.00"), QString()}));

        window.WhenPressRefreshKey();
        window.Grid1()->setCurrentIndex(window.List().index(0, 0));
        boxes.expectMsgBox(QStringLiteral("^是否确信删除"), dialogs::vbYes);
        window.button(QStringLiteral("删除"))->trigger();
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM xpzk")), QStringLiteral("0"));
        window.hide();
        return int(QDialog::Rejected);
    });
    FormRegistry::ShowByName(QStringLiteral("VCH_cx"), nullptr);
    EXPECT_TRUE(shown);
}

// Another operator deletes a voucher after the list showed it. Modify and audit, for a general and a
// receipt voucher, say that it was deleted instead of opening an entry window on nothing; the list is
// read again and no longer shows it, and nothing of the book changes.
TEST_F(VCH_cxTest, OpeningAVoucherDeletedElsewhereSinceTheListShowedItSaysSoAndOpensNoEntryWindow)
{
    testsupport::InsertRow(QStringLiteral("m4box"), {{QStringLiteral("lb"), QStringLiteral("收")},
                                                     {QStringLiteral("pzlbmc"), QStringLiteral("收款凭证")},
                                                     {QStringLiteral("pzlbsx"), QStringLiteral("收款凭证")}});
    struct Case {
        const char* command;
        const char* word;
    };
    for (const Case c : {Case{"修改", "记"}, Case{"审核", "记"}, Case{"修改", "收"}, Case{"审核", "收"}}) {
        SCOPED_TRACE(std::string(c.command) + c.word);
        const QString word = QString::fromUtf8(c.word);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
        twoLineVoucher(1, QStringLiteral("30.00"), {{QStringLiteral("fchecker"), QVariant()}});
        twoLineVoucher(3, QStringLiteral("100.00"), {{QStringLiteral("fchecker"), QVariant()}, {QStringLiteral("fgroup"), word}});
        bool shown = false;
        boxes.expectModal(QStringLiteral("^VCH_cx$"), [&](QDialog& dialog) {
            auto& window = static_cast<VCH_cx&>(dialog);
            window.show();
            shown = true;
            window.Grid1()->setCurrentIndex(window.List().index(2, 0)); // 记 stands before 收
            EXPECT_EQ(window.SelectedNumber(), QStringLiteral("3"));
            testsupport::OtherClient other(mdlDAO::AcctBook()->name());
            EXPECT_TRUE(other.SavesAtOnce(QStringLiteral("DELETE FROM xpzk WHERE Fnum = '3'")));
            const QStringList before = dump({QStringLiteral("xpzk"), QStringLiteral("m4box")});

            boxes.clear();
            boxes.expectMsgBox(QStringLiteral("^") + QRegularExpression::escape(voucherentry::kVoucherDeletedMessage) + u'$', dialogs::vbOK);
            window.button(QString::fromUtf8(c.command))->trigger();
            EXPECT_EQ(boxes.texts(), QStringList{voucherentry::kVoucherDeletedMessage});
            EXPECT_FALSE(!boxes.recorded().isEmpty() && boxes.recorded().front().insideTransaction);
            EXPECT_FALSE(FormRegistry::IsFormOpen(QStringLiteral("VCH_lr_zz")));
            EXPECT_FALSE(FormRegistry::IsFormOpen(QStringLiteral("VCH_lr_sk")));
            EXPECT_EQ(dump({QStringLiteral("xpzk"), QStringLiteral("m4box")}), before);
            EXPECT_EQ(listColumn(window, VoucherListModel::ColNumber), (QStringList{"1", "1"}));
            window.hide();
            return int(QDialog::Rejected);
        });
        FormRegistry::ShowByName(QStringLiteral("VCH_cx"), nullptr);
        EXPECT_TRUE(shown);
    }
}

// The window as the main window opens it: choosing a month with the keyboard reloads the list at
// once and sets the commands by the month; an audit from the list shows its auditor at once.
TEST_F(VCH_cxTest, OpenedByNameTheListFollowsTheMonthChosenAndAnAuditAtOnce)
{
    twoLineVoucher(1, QStringLiteral("100.00"), {{QStringLiteral("fchecker"), QVariant()}});
    twoLineVoucher(7, QStringLiteral("60.00"), {{QStringLiteral("ue"), QStringLiteral("6")}, {QStringLiteral("fperiod"), QStringLiteral("202406")}});
    const QStringList work = {"新增", "审核", "删除", "剪切", "xzpz", "shpz", "scpz", "jqpz"};
    const auto enabledOf = [&](const VCH_cx& window) {
        QStringList on;
        for (const QString& name : work)
            if (enabled(window, name))
                on << name;
        return on;
    };
    bool shown = false;
    boxes.expectModal(QStringLiteral("^VCH_cx$"), [&](QDialog& dialog) {
        auto& window = static_cast<VCH_cx&>(dialog);
        window.show();
        shown = true;
        EXPECT_EQ(listColumn(window, VoucherListModel::ColNumber), (QStringList{"1", "1"}));
        EXPECT_EQ(enabledOf(window), work);

        QTest::keyClick(window.Combo1(), Qt::Key_Down); // June: open, but not the month a new voucher goes into
        EXPECT_EQ(window.Month, QStringLiteral("6"));
        EXPECT_EQ(listColumn(window, VoucherListModel::ColNumber), (QStringList{"7", "7"}));
        EXPECT_EQ(enabledOf(window), (QStringList{"审核", "删除", "剪切", "shpz", "scpz", "jqpz"}));

        QTest::keyClick(window.Combo1(), Qt::Key_Up);
        QTest::keyClick(window.Combo1(), Qt::Key_Up); // April is closed
        EXPECT_EQ(window.Label2()->text(), QStringLiteral("凭证张数：0"));
        EXPECT_TRUE(enabledOf(window).isEmpty());

        QTest::keyClick(window.Combo1(), Qt::Key_Down);
        EXPECT_EQ(enabledOf(window), work);
        window.Grid1()->setCurrentIndex(window.List().index(0, 0));
        boxes.expectModal(QStringLiteral("^VCH_lr_zz$"), [](QDialog& form) {
            form.show();
            static_cast<VoucherEntryWindow&>(form).WhenPressCheckKey();
            form.hide();
            return int(QDialog::Accepted);
        });
        window.button(QStringLiteral("审核"))->trigger();
        EXPECT_EQ(listColumn(window, VoucherListModel::ColChecker), (QStringList{mdlGlobal::gstrUserName, mdlGlobal::gstrUserName}));
        window.hide();
        return int(QDialog::Rejected);
    });
    FormRegistry::ShowByName(QStringLiteral("VCH_cx"), nullptr);
    EXPECT_TRUE(shown);
}

// Modify from the list: an editable voucher opens for input without log lines; one that may only be
// viewed, after its question, opens read-only between "修改记帐凭证，开始" and "…，结束".
TEST_F(VCH_cxTest, ModifyLogsOnlyTheOpeningOfAVoucherThatMayNotBeChanged)
{
    const QVariantMap dated{{QStringLiteral("fdate1"), QStringLiteral("2024-5-10")}};
    QVariantMap editable = dated;
    editable.insert(QStringLiteral("fchecker"), QVariant());
    twoLineVoucher(1, QStringLiteral("100.00"), editable);
    twoLineVoucher(2, QStringLiteral("50.00"), dated);
    const struct {
        int row;
        bool asked;
        const char* log;
    } cases[] = {{0, false, ""}, {2, true, "修改记帐凭证，开始|修改记帐凭证，结束"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM SOperationLog"));
        bool readOnly = false;
        boxes.expectModal(QStringLiteral("^VCH_cx$"), [&](QDialog& dialog) {
            auto& window = static_cast<VCH_cx&>(dialog);
            window.show();
            window.Grid1()->setCurrentIndex(window.List().index(c.row, 0));
            if (c.asked)
                boxes.expectMsgBox(QStringLiteral("凭证已经审核不能修改，是否查看？$"), dialogs::vbYes);
            boxes.expectModal(QStringLiteral("^VCH_lr_zz$"), [&readOnly](QDialog& form) {
                readOnly = form.property("ControlInput").toBool();
                return int(QDialog::Rejected);
            });
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM SOperationLog")); // the window's own opening line
            window.WhenPressModifyCredenceKey();
            window.hide();
            return int(QDialog::Rejected);
        });
        FormRegistry::ShowByName(QStringLiteral("VCH_cx"), nullptr);
        EXPECT_EQ(readOnly, c.asked);
        EXPECT_EQ(column(QStringLiteral("SELECT FAction FROM SOperationLog ORDER BY rowid")).join(u'|'), QString::fromUtf8(c.log));
    }
}

// The words stand in the order the book lists them, not in the order of their characters.
TEST_F(VCH_cxTest, VouchersAreOrderedByTheBooksListOfWords)
{
    for (const char* word : {"收", "付"})
        testsupport::InsertRow(QStringLiteral("m4box"), {{QStringLiteral("lb"), QString::fromUtf8(word)},
                                                         {QStringLiteral("pzlbmc"), QString::fromUtf8(word) + QStringLiteral("款凭证")},
                                                         {QStringLiteral("pzlbsx"), QString::fromUtf8(word) + QStringLiteral("款凭证")}});
    for (const auto& [word, number] : std::vector<std::pair<const char*, int>>{{"付", 1}, {"甲", 1}, {"收", 2}, {"记", 3}, {"收", 1}})
        addLine(number, QStringLiteral("1001"), QStringLiteral("1.00"), QString(), {{QStringLiteral("fgroup"), QString::fromUtf8(word)}});
    VCH_cx window;
    window.Load();
    QStringList vouchers;
    for (int r = 0; r < window.List().rowCount(); ++r)
        vouchers << window.List().Text(r, VoucherListModel::ColWord) + window.List().Text(r, VoucherListModel::ColNumber);
    EXPECT_EQ(vouchers, (QStringList{"记3", "收1", "收2", "付1", "甲1"}));
    chooseMonth(window, 0);
    EXPECT_EQ(listColumn(window, VoucherListModel::ColWord), (QStringList{"记", "收", "收", "付", "甲"}));
}

class VCH_cxBatchTest : public VCH_cxTest {
protected:
    void SetUp() override
    {
        VCH_cxTest::SetUp();
        const QString me = mdlGlobal::gstrUserName;
        twoLineVoucher(1, QStringLiteral("1.00"), {{QStringLiteral("fchecker"), QVariant()}});
        twoLineVoucher(2, QStringLiteral("2.00"), {{QStringLiteral("fchecker"), QVariant()}, {QStringLiteral("fpreparer"), me}});
        twoLineVoucher(3, QStringLiteral("3.00"), {{QStringLiteral("fposted"), true}});
    }
    static QStringList checkers()
    {
        return column(QStringLiteral("SELECT Fnum & ':' & Nz(Fchecker, '-') FROM xpzk WHERE Fcash = '1' ORDER BY Val(Fnum)"));
    }
};

TEST_F(VCH_cxBatchTest, BatchAuditWithoutTheReportAuditsOthersVouchersAndReloads)
{
    VCH_cx window;
    window.Load();
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk WHERE Fnum = '3'"));
    boxes.expectMsgBox(QStringLiteral("^是否查看成批审核报告？$"), dialogs::vbNo);
    window.cpshpz_Click();
    const QString me = mdlGlobal::gstrUserName;
    EXPECT_EQ(checkers(), (QStringList{"1:" + me, "2:-"}));
    EXPECT_EQ(window.List().rowCount(), 4); // reloaded without the voucher deleted meanwhile
    EXPECT_EQ(window.Label2()->text(), QStringLiteral("凭证张数：2"));
}

TEST_F(VCH_cxBatchTest, BatchAuditReportListsEachVoucherAndLeavesTheListAsItWas)
{
    VCH_cx window;
    window.Load();
    QStringList report;
    boxes.expectMsgBox(QStringLiteral("^是否查看成批审核报告？$"), dialogs::vbYes);
    boxes.expectModal(QStringLiteral("^PUB_Note$"), [&report](QDialog& dialog) {
        auto& note = static_cast<PUB_Note&>(dialog);
        note.Load();
        EXPECT_EQ(note.windowTitle(), QStringLiteral("成批审核报告"));
        EXPECT_EQ(note.Label1()->text(), QStringLiteral("成批审核报告："));
        for (int i = 0; i < note.List1()->count(); ++i)
            report << note.List1()->item(i)->text();
        return int(QDialog::Accepted);
    });
    window.cpshpz_Click();
    EXPECT_EQ(report, (QStringList{QStringLiteral("凭证张数： 3"), QStringLiteral("凭证： 5期记字1号      成功！"),
                                   QStringLiteral("凭证： 5期记字2号      失败(制单与审核是同一人)！"),
                                   QStringLiteral("凭证： 5期记字3号      忽略(已审核)！")}));
    const QString me = mdlGlobal::gstrUserName;
    EXPECT_EQ(checkers(), (QStringList{"1:" + me, "2:-", "3:审核员"}));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM xpzk WHERE Fnum = '1' AND Fchecker = ") + mdlDAO::QuoteSql(me)), "2");
}

TEST_F(VCH_cxBatchTest, BatchUnsignClearsEveryAuditorOfTheMonthEitherWay)
{
    VCH_cx window;
    window.Load();
    boxes.expectMsgBox(QStringLiteral("^是否查看成批销章报告？$"), dialogs::vbNo);
    window.cpxz_Click();
    EXPECT_EQ(checkers(), (QStringList{"1:-", "2:-", "3:-"})); // the posted voucher too

    mdlDAO::ExecuteSql(QStringLiteral("UPDATE xpzk SET Fchecker = '审核员' WHERE Fnum = '3'"));
    QStringList report;
    boxes.expectMsgBox(QStringLiteral("^是否查看成批销章报告？$"), dialogs::vbYes);
    boxes.expectModal(QStringLiteral("^PUB_Note$"), [&report](QDialog& dialog) {
        auto& note = static_cast<PUB_Note&>(dialog);
        note.Load();
        for (int i = 0; i < note.List1()->count(); ++i)
            report << note.List1()->item(i)->text();
        return int(QDialog::Accepted);
    });
    window.cpxz_Click();
    EXPECT_EQ(report, (QStringList{QStringLiteral("凭证张数： 3"), QStringLiteral("凭证： 5期记字1号      忽略(未审核)！"),
                                   QStringLiteral("凭证： 5期记字2号      忽略(未审核)！"),
                                   QStringLiteral("凭证： 5期记字3号      成功！")}));
    EXPECT_EQ(checkers(), (QStringList{"1:-", "2:-", "3:-"}));
}

TEST_F(VCH_cxTest, ReportWindowOfAnEmptyMonthOrAnotherKindListsNothing)
{
    for (const char* kind : {"成批审核报告", "其他报告"}) {
        PUB_Note note;
        note.BgType = QString::fromUtf8(kind);
        note.Vmonth = QStringLiteral("6");
        note.Load();
        EXPECT_EQ(note.windowTitle(), QString::fromUtf8(kind));
        EXPECT_EQ(note.List1()->count(), 0);
    }
}

} // namespace
