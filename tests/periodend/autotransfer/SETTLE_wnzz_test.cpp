// The list window and the stored definitions: presets of the industries that have them, item flags,
// ordering and deleting.
#include "TransferBook.h"

#include "periodend/autotransfer/SETTLE_wnzz.h"
#include "periodend/store/TransferDefinitions.h"
#include "core/mdlDAO.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using transfertest::Line;
using transfertest::TransferBookTest;

namespace {

// The tests change the stored definitions either through the list window or straight in the
// tables, and then compare both the list and the tables.
class ListWindowTest : public TransferBookTest {
protected:
    // Call this before creating the window: whether the preset button is enabled is already
    // settled when the window has been built.
    static void setIndustry(int id) { setSettings({{QStringLiteral("TradeID"), id}}); }

    // The income and cost accounts of industry 19 the cases need, and the profit account 3131.
    static void addIndustry19Chart(bool profitByDepartment)
    {
        addAccountWith(QStringLiteral("5101"), QStringLiteral("贷"));
        addAccountWith(QStringLiteral("5301"), QStringLiteral("贷"));
        addAccountWith(QStringLiteral("5401"), QStringLiteral("借"));
        addAccountWith(QStringLiteral("3131"), QStringLiteral("贷"),
                       profitByDepartment ? QVariantMap{{QStringLiteral("fzhsxm"), QStringLiteral("部门")}} : QVariantMap{});
        if (profitByDepartment)
            addItemAccount(QStringLiteral("3131"), QStringLiteral("BM01"), QStringLiteral("贷"));
    }

    // Account, item, debit, credit, percentage and flag of each line, joined by bars. No order is
    // requested, so the lines are expected back in the order in which they were written.
    static QStringList lines(const QString& name)
    {
        return column(QStringLiteral("SELECT kmid & '|' & hsxm & '|' & debit & '|' & credit & '|' & persent & '|' & hsxml "
                                     "FROM zzmx WHERE zzname = %1").arg(mdlDAO::QuoteSql(name)));
    }

    static QStringList listTexts(const SETTLE_wnzz& window)
    {
        QStringList out;
        for (int i = 0; i < window.List1()->count(); ++i)
            out << window.List1()->item(i)->text();
        return out;
    }
};

} // namespace

TEST_F(ListWindowTest, PresetsOfIndustry19CarryIncomeAndCostsToAReceivingItemSubAccount)
{
    setIndustry(19);
    addIndustry19Chart(true);
    SETTLE_wnzz window;
    EXPECT_TRUE(window.button(QStringLiteral("cmdYspz"))->isEnabled());
    // The list is still empty, so there is nothing to generate a voucher from until the presets
    // exist.
    EXPECT_FALSE(window.button(QStringLiteral("cmdGenerate"))->isEnabled());

    window.Preset();
    EXPECT_EQ(listTexts(window), (QStringList{QStringLiteral("收入结转利润"), QStringLiteral("费用与成本结转利润")}));
    EXPECT_TRUE(window.button(QStringLiteral("cmdGenerate"))->isEnabled());
    EXPECT_EQ(text(QStringLiteral("SELECT Zzlb & '|' & Zzzy FROM zztable WHERE Zzname = '收入结转利润'")),
              QStringLiteral("记|收入结转利润"));
    // The income accounts 5101 and 5301 are carried out on the debit side and 3131 receives on the
    // credit side. The flag is 1 for the item BM01 and 0 where there is no item. The cost preset
    // below has the sides reversed.
    EXPECT_EQ(lines(QStringLiteral("收入结转利润")),
              (QStringList{QStringLiteral("5101|(无)|转出余额||100|0"), QStringLiteral("5301|(无)|转出余额||100|0"),
                           QStringLiteral("3131|BM01||转入|100|1")}));
    EXPECT_EQ(lines(QStringLiteral("费用与成本结转利润")),
              (QStringList{QStringLiteral("5401|(无)||转出余额|100|0"), QStringLiteral("3131|BM01|转入||100|1")}));

    // Both names now exist, so the second call writes nothing. The reason appears in the window's
    // label and not in a message box.
    window.Preset();
    EXPECT_EQ(window.lblInfoError()->text(), QStringLiteral("同名凭证已存在，不能生成预设凭证！"));
    EXPECT_EQ(window.List1()->count(), 2);
}

TEST_F(ListWindowTest, PresetsWriteOnlyWhatIsMissingAndSayWhyNothingWasWritten)
{
    setIndustry(19);
    addIndustry19Chart(false);
    // One of the two preset names is taken in advance. The other must still be written, and the
    // taken one must not be reported as new.
    addDefinition(QStringLiteral("收入结转利润"), QStringLiteral("记"), QStringLiteral("旧"), {});
    // Takes away the one word of type 记帐凭证, so that the preset has to fall back on another word.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE m4box SET pzlbsx = '其他' WHERE lb = '记'"));
    QString refusal;
    EXPECT_EQ(TransferDefinitions::WritePresets(19, refusal), QStringList{QStringLiteral("费用与成本结转利润")});
    EXPECT_TRUE(refusal.isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT Zzlb FROM zztable WHERE Zzname = '费用与成本结转利润'")), QStringLiteral("转"))
        << "without a word of type 记帐凭证 the 转帐凭证 word is used";
    // 3131 has no category in this chart, so its line carries (无) and flag 0 instead of BM01 and
    // 1.
    EXPECT_EQ(lines(QStringLiteral("费用与成本结转利润")).last(), QStringLiteral("3131|(无)|转入||100|0"));

    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zztable"));
    // Leaves the profit account without any income or cost account to carry to it.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM qpyeyjlj WHERE Facctid <> '3131'"));
    EXPECT_TRUE(TransferDefinitions::WritePresets(19, refusal).isEmpty());
    EXPECT_EQ(refusal, QStringLiteral("同名凭证已存在，不能生成预设凭证！")) << "no listed account exists";

    // With 3131 gone as well the refusal text changes: a missing receiving account is reported
    // differently from missing income and cost accounts.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM qpyeyjlj"));
    EXPECT_TRUE(TransferDefinitions::WritePresets(19, refusal).isEmpty());
    EXPECT_EQ(refusal, QStringLiteral("条件不足或现有条件不允许，不能生成预设凭证！"));
}

TEST_F(ListWindowTest, PresetsAreOfferedOnlyToIndustries19And24And25)
{
    for (const auto& [industry, offered] : {std::pair{19, true}, std::pair{24, true}, std::pair{25, true},
                                            std::pair{1, false}, std::pair{20, false}}) {
        // The setting comes first and a new window is built for each industry, because an open
        // window would keep the state of its button.
        setIndustry(industry);
        SETTLE_wnzz window;
        EXPECT_EQ(window.button(QStringLiteral("cmdYspz"))->isEnabled(), offered) << industry;
    }
}

TEST_F(ListWindowTest, ItemFlagsAreCompletedFromTheAccountsCategory)
{
    addAccountWith(QStringLiteral("6601"), QStringLiteral("借"), {{QStringLiteral("fzhsxm"), QStringLiteral("部门")}});
    addItemAccount(QStringLiteral("6601"), QStringLiteral("BM01"), QStringLiteral("借"));
    // The five lines cover the ways a flag can be stored: a wrong 1 without an item, blank with
    // the category, blank with an item, an explicit 0 with an item, and blank with (无).
    addDefinition(QStringLiteral("甲"), QStringLiteral("记"), QStringLiteral("摘要"),
                  {{QStringLiteral("6601"), QString(), QStringLiteral("转入"), {}, QStringLiteral("100"), QStringLiteral("1")},
                   {QStringLiteral("6601"), QStringLiteral("部门"), {}, QStringLiteral("转出余额")},
                   {QStringLiteral("6601"), QStringLiteral("BM01"), {}, QStringLiteral("转出余额")},
                   {QStringLiteral("6601"), QStringLiteral("BM01"), {}, QStringLiteral("转出余额"), QStringLiteral("100"), QStringLiteral("0")},
                   {QStringLiteral("6601"), QStringLiteral("(无)"), {}, QStringLiteral("公式")}});
    // A blank flag becomes 1 for the item BM01 and 0 for the category or (无). The 1 without an
    // item is corrected to 0, but the explicit 0 beside BM01 is kept, so the third and fourth
    // lines differ although they name the same item.
    TransferDefinitions::EditUpdateHslb(QStringLiteral("甲"));
    EXPECT_EQ(column(QStringLiteral("SELECT hsxml FROM zzmx WHERE zzname = '甲'")),
              (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")}));
}

TEST_F(ListWindowTest, OrderingStopsAtTheEndsAndDeletingTheLastDisablesTheButtons)
{
    for (const char* name : {"甲", "乙"})
        addDefinition(QString::fromUtf8(name), QStringLiteral("记"), QStringLiteral("摘要"), {{QStringLiteral("1001"), {}, QStringLiteral("转入")}});
    SETTLE_wnzz window;
    EXPECT_EQ(window.List1()->currentRow(), 0);
    // The first entry is current after opening, so this call must change nothing.
    window.MoveUp();
    EXPECT_EQ(listTexts(window), (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));
    // The selection moves along with 甲 to the second row, so the next call tries to push it past
    // the end and has no effect.
    window.MoveDown();
    EXPECT_EQ(listTexts(window), (QStringList{QStringLiteral("乙"), QStringLiteral("甲")}));
    EXPECT_EQ(window.List1()->currentRow(), 1);
    window.MoveDown();
    EXPECT_EQ(listTexts(window), (QStringList{QStringLiteral("乙"), QStringLiteral("甲")}));

    // The first deletion is cancelled at the question, and both definitions keep their one line,
    // hence the count of 2.
    env.dialogs().expectMsgBox(QStringLiteral("确实要删除该凭证定义吗"), dialogs::vbCancel);
    window.Delete();
    EXPECT_EQ(window.List1()->count(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM zzmx")).toInt(), 2);

    env.dialogs().expectMsgBox(QStringLiteral("确实要删除该凭证定义吗"), dialogs::vbOK);
    // The current entry is still 甲 in the second row. Its line leaves zzmx together with the
    // definition, and the line of 乙 stays.
    window.Delete();
    EXPECT_EQ(listTexts(window), QStringList{QStringLiteral("乙")});
    EXPECT_EQ(column(QStringLiteral("SELECT zzname FROM zzmx")), QStringList{QStringLiteral("乙")});
    window.List1()->setCurrentRow(0);
    env.dialogs().expectMsgBox(QStringLiteral("确实要删除该凭证定义吗"), dialogs::vbOK);
    window.Delete();
    for (const char* name : {"cmdEdit", "cmdDelete", "cmdGenerate"})
        EXPECT_FALSE(window.button(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM zztable")).toInt(), 0);
}

// The list shows 甲; another operator then changes its summary, a line, renames it or deletes it:
// the list's delete is refused as a 提示 warning, and what the other operator stored stays.
TEST_F(ListWindowTest, DeletingADefinitionChangedSinceItWasListedIsRefused)
{
    // The second case changes a line and leaves the definition's own row alone, so the comparison
    // has to cover the lines too. The renamed and deleted cases need two statements to keep both
    // tables in step.
    const struct {
        const char* what;
        const char* change;
    } cases[] = {
        {"summary", "UPDATE zztable SET Zzzy = '另一摘要'"},
        {"line", "UPDATE zzmx SET persent = '50'"},
        {"renamed", "UPDATE zztable SET Zzname = '甲A'; UPDATE zzmx SET zzname = '甲A'"},
        {"deleted", "DELETE FROM zztable; DELETE FROM zzmx"},
    };
    // Reads both tables, so that a partial deletion, of the lines alone for instance, would be
    // noticed as well.
    const auto stored = [] {
        return column(QStringLiteral("SELECT Zzname & '|' & Zzzy FROM zztable"))
               + column(QStringLiteral("SELECT zzname & '|' & kmid & '|' & persent FROM zzmx"));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zztable"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zzmx"));
        addDefinition(QStringLiteral("甲"), QStringLiteral("记"), QStringLiteral("摘要"), {{QStringLiteral("1001"), {}, QStringLiteral("转入")}});
        // The window must be opened after the definition is stored and before the other operator's
        // change, because the delete is judged against what was listed.
        SETTLE_wnzz window;
        // The statements of a case are separated by a semicolon and a blank and are executed one
        // at a time.
        for (const QString& statement : QString::fromUtf8(c.change).split(QStringLiteral("; ")))
            mdlDAO::ExecuteSql(statement);
        const QStringList afterOther = stored();
        env.dialogs().expectMsgBox(QStringLiteral("确实要删除该凭证定义吗"), dialogs::vbOK);
        // The boxes come in this order: the question is asked first, and the change is found after
        // the operator has agreed. The last recorded box is therefore the refusal, whose icon is
        // checked below.
        env.dialogs().expectMsgBox(QStringLiteral("^此记录已被其他用户修改，请重新打开后再修改！$"), dialogs::vbOK);
        window.Delete();
        EXPECT_EQ(env.dialogs().recorded().last().icon, dialogs::vbExclamation);
        // The entry stays in the list even where the definition has been renamed or deleted in the
        // tables: a refused delete does not reload the list.
        EXPECT_EQ(listTexts(window), QStringList{QStringLiteral("甲")});
        EXPECT_EQ(stored(), afterOther);
    }
}
