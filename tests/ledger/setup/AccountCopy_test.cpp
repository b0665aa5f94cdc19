// Copying an account subtree on a real book: codes, names and settings of the copies, the level limit,
// refused targets, and the take-over under a used target parent.
#include "support/ChartBook.h"

#include "ledger/store/AccountCopy.h"
#include "core/mdlDAO.h"

using namespace charttest;

namespace {

// The source tree has three levels with code lengths 4, 6 and 8: 1002, below it 100201 and 100202,
// and 10020101 below 100201. A full copy of 1002 therefore makes four accounts.
class CopyTest : public ChartBookTest {
protected:
    void SetUp() override
    {
        ChartBookTest::SetUp();
        addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"), {}, {{QStringLiteral("kmxz"), QStringLiteral("银行存款")}});
        addAccount(QStringLiteral("100201"), QStringLiteral("工商银行"), QStringLiteral("1002"));
        addAccount(QStringLiteral("100202"), QStringLiteral("建设银行"), QStringLiteral("1002"));
        addAccount(QStringLiteral("10020101"), QStringLiteral("基本户"), QStringLiteral("100201"));
    }

    // Derives both parents from the code lengths, with an empty string where a code has none, and
    // turns the level count into the longest code allowed. The result is the number of accounts
    // copied or one of the AccountCopy constants for a refused or aborted copy.
    int copy(const QString& source, const QString& target, int levels = 6)
    {
        AccountCopy c;
        return c.SubJectCopy(source, target, c.ParentByLength(source).value_or(QString()),
                             c.ParentByLength(target).value_or(QString()), c.MaxCodeLength(levels));
    }
};

} // namespace

TEST_F(CopyTest, SubtreeCopiedUnderANewLevelOneCodeWithItsSourcesSettings)
{
    EXPECT_EQ(copy(QStringLiteral("1002"), QStringLiteral("1009")), 4);
    // The source's code is replaced at the front of each descendant's code, so 10020101 becomes
    // 10090101 and its sjkm becomes 100901. Nz shows the missing parent of 1009 as an empty text.
    EXPECT_EQ(column(QStringLiteral("SELECT Facctid & '|' & kmname & '|' & Nz(sjkm,'') & '|' & kmxz FROM qpyeyjlj "
                                    "WHERE Facctid LIKE '1009*' ORDER BY Facctid")),
              (QStringList{QStringLiteral("1009|银行存款_复件||银行存款"), QStringLiteral("100901|工商银行_复件|1009|银行存款"),
                           QStringLiteral("10090101|基本户_复件|100901|银行存款"),
                           QStringLiteral("100902|建设银行_复件|1009|银行存款")}))
        << "children take their new parent's settings";
}

TEST_F(CopyTest, LevelCountLimitsTheDepthFromTheTopOfTheChart)
{
    // Two levels admit 1009, 100901 and 100902, which makes 3; the copy of 10020101 would be on
    // level three.
    EXPECT_EQ(copy(QStringLiteral("1002"), QStringLiteral("1009"), 2), 3);
    EXPECT_FALSE(chartCodes().contains(QStringLiteral("10090101")));
    // The limit counts from the top of the chart and not from the source. 100201 is already on
    // level two, so one level leaves nothing to copy, and the result is 0 rather than an error.
    EXPECT_EQ(copy(QStringLiteral("100201"), QStringLiteral("100203"), 1), 0);
}

TEST_F(CopyTest, RefusedTargetsAndIllegalAccountsWriteNothing)
{
    const QStringList before = chartCodes();
    EXPECT_EQ(copy(QStringLiteral("1002"), QStringLiteral("100201")), AccountCopy::kTargetExists);
    // 300101 would need 3001 as its parent, and the chart has none.
    EXPECT_EQ(copy(QStringLiteral("100202"), QStringLiteral("300101")), AccountCopy::kTargetParentMissing);
    addAccount(QStringLiteral("4103"), QStringLiteral("本年利润"), {}, {{QStringLiteral("kmxz"), QStringLiteral("本年利润")}});
    // An account of the kind 本年利润 is skipped, which gives a count of 0 and not one of the refusal
    // constants.
    EXPECT_EQ(copy(QStringLiteral("4103"), QStringLiteral("4104")), 0);
    // The name has 18 characters, and the suffix _复件 adds 3, which makes 21 against the limit of
    // 20.
    addAccount(QStringLiteral("1003"), QStringLiteral("一二三四五六七八九十一二三四五六七八"));
    EXPECT_EQ(copy(QStringLiteral("1003"), QStringLiteral("1004")), 0) << "a name beyond 20 characters with its suffix";
    // The two extra codes are 4103 and 1003, which the test itself added; no copy added one.
    EXPECT_EQ(chartCodes().size(), before.size() + 2);
}

TEST_F(CopyTest, CopiesUnderAnExistingAccountTakeItsDirectionAndCategory)
{
    addAccount(QStringLiteral("2202"), QStringLiteral("应付账款"), {},
               {{QStringLiteral("jd"), QStringLiteral("贷")}, {QStringLiteral("fzhsxm"), QStringLiteral("(无)")}});
    // With this child 2202 is already a parent, so the copy is not its first child and no
    // take-over comes up.
    addAccount(QStringLiteral("220201"), QStringLiteral("货款"), QStringLiteral("2202"), {{QStringLiteral("jd"), QStringLiteral("贷")}});
    // The two copies are 220202 from 100201 and 22020201 from 10020101. Both must show the credit
    // side of 2202.
    EXPECT_EQ(copy(QStringLiteral("100201"), QStringLiteral("220202")), 2);
    EXPECT_EQ(column(QStringLiteral("SELECT Facctid & '|' & jd & '|' & fzhsxm FROM qpyeyjlj WHERE Facctid LIKE '220202*' "
                                    "ORDER BY Facctid")),
              (QStringList{QStringLiteral("220202|贷|(无)"), QStringLiteral("22020201|贷|(无)")}));
}

TEST_F(CopyTest, FirstCopiedChildTakesOverTheParentsItemSubAccounts)
{
    addAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), {}, {{QStringLiteral("fzhsxm"), QStringLiteral("客户")}});
    addCustomer(QStringLiteral("001"), QStringLiteral("华北公司"));
    // 1122 has an item sub-account but no child and no voucher line, so the take-over needs no
    // question.
    addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), QStringLiteral("001"), QStringLiteral("华北公司"),
                  QStringLiteral("客户"));
    // The count is 1 because the sub-account is moved and not copied: 1122-001 turns into
    // 112201-001 under the new parent, keeps its name, and is still the only row for 客户.
    EXPECT_EQ(copy(QStringLiteral("100202"), QStringLiteral("112201")), 1);
    EXPECT_EQ(column(QStringLiteral("SELECT Facctid & '|' & kmname & '|' & sjkm FROM qpyeyjlj WHERE kmbj='客户'")),
              QStringList{QStringLiteral("112201-001|应收账款-华北公司|112201")});
}

TEST_F(CopyTest, DecliningTheTakeOverUndoesTheWholeCopy)
{
    addAccount(QStringLiteral("2202"), QStringLiteral("应付账款"));
    // The voucher line makes 2202 a used account. Its first child has to take over that business,
    // which is what the question asks about.
    addVoucherLine(QStringLiteral("2202"), 1);
    const QStringList before = chartCodes();
    env.dialogs().expectMsgBox(QStringLiteral("^如果您在 2202 科目下增加明细科目， 那么 2202 将为非明细科目，系统将把所有有关 2202 "
                                              "科目的业务都转到 220201 科目下，您是否确认？$"),
                               dialogs::vbNo);
    // No gives kAborted, and the chart must equal the list taken before, so neither 220201 nor a
    // copy of 10020101 may remain.
    EXPECT_EQ(copy(QStringLiteral("100201"), QStringLiteral("220201")), AccountCopy::kAborted);
    EXPECT_EQ(chartCodes(), before);

    env.dialogs().expectMsgBox(QStringLiteral("科目的业务都转到 220201 科目下"), dialogs::vbYes);
    // After Yes the voucher line sits on the new child, and its name is made of the parent's and
    // the child's names.
    EXPECT_EQ(copy(QStringLiteral("100202"), QStringLiteral("220201")), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT Facctid & '|' & KmName FROM xpzk")), QStringLiteral("220201|应付账款-建设银行_复件"));
    // A box waits as long as the user does, and a transaction open around it would stay open just
    // as long. The loop covers both the declined and the accepted question.
    for (const testsupport::RecordedBox& box : env.dialogs().recorded())
        EXPECT_FALSE(box.insideTransaction) << "asked before the transaction: " << box.text.toStdString();
}
