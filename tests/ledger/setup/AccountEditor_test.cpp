// The account editor's services on a real book: the checks of a new account, storing it with its item
// sub-accounts, the first child of a used account, and modifying and recoding an account.
#include "support/ChartBook.h"

#include "ledger/store/AccountEditor.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"

#include <functional>

using namespace charttest;
using Node = AccountEditor::ParentNode;
using Result = AccountEditor::AddResult;

namespace {

// Holds accounts that the rules treat differently: 1122 with three customer sub-accounts, 4103 of
// the kind 本年利润, which may have no child, and 1231 of the kind 坏帐准备, which may. Two tests compare
// the chart with a size of 8, so an account added here changes their numbers.
class EditorTest : public ChartBookTest {
protected:
    void SetUp() override
    {
        ChartBookTest::SetUp();
        addBankAndReceivables();
        for (const auto& [code, name] : {std::pair{"001", "华北公司"}, std::pair{"002", "华南公司"}, std::pair{"003", "西部公司"}}) {
            addCustomer(QString::fromUtf8(code), QString::fromUtf8(name));
            addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), QString::fromUtf8(code), QString::fromUtf8(name),
                          QStringLiteral("客户"));
        }
        addAccount(QStringLiteral("4103"), QStringLiteral("本年利润"), {}, {{QStringLiteral("kmxz"), QStringLiteral("本年利润")}});
        addAccount(QStringLiteral("1231"), QStringLiteral("坏账准备"), {}, {{QStringLiteral("kmxz"), QStringLiteral("坏帐准备")}});
    }

    // Prepares a new child as a user would type it, with the settings of its parent already taken.
    // The parent is the code without its last two characters, 112201 giving 1122, so this does not
    // suit a code of level one.
    AccountEditor typed(const QString& code, const QString& name)
    {
        AccountEditor editor;
        editor.fields.code = code;
        editor.fields.name = name;
        editor.TakeSettingsOfCode(code.left(code.size() - 2));
        return editor;
    }
    // Returns an editor filled from a stored account. ASSERT_TRUE cannot be used in a function
    // that returns a value, so a failed load is reported and the test goes on with the editor as
    // it is.
    AccountEditor loaded(const QString& code)
    {
        AccountEditor editor;
        EXPECT_TRUE(editor.LoadAccountFields(code)) << code.toStdString();
        return editor;
    }
};

} // namespace

TEST_F(EditorTest, NewAccountChecksRefuseWithTheirMessages)
{
    // Each row breaks one rule. 10021 does not fit 4-2-2, 1003 is free but repeats the name of
    // another level-one account, 300101 lacks 3001, and 1405 keeps quantities without a unit. 4104
    // would be the second account of the kind 本年利润 beside 4103, and 410301 would be a child of
    // 4103.
    const struct {
        const char* code;
        const char* name;
        const char* kind;
        const char* format;
        const char* message;
    } cases[] = {
        {"10021", "五位", "普通科目", "三栏帐", "^科目代码格式错误，正确的科目代码格式为\\(4-2-2\\)，请重新输入！$"},
        {"100201", "重复", "普通科目", "三栏帐", "^科目代码【100201】已经存在，请重新输入！$"},
        {"1003", "银行存款", "普通科目", "三栏帐", "^同级科目不允许重名，请重新输入！$"},
        {"300101", "无上级", "普通科目", "三栏帐", "^找不到对应的上级科目，请重新输入！$"},
        {"1405", "库存商品", "普通科目", "数量三栏帐", "^请输入计量单位！$"},
        {"4104", "利润分配", "本年利润", "三栏帐", "^【本年利润】科目已经存在，请重新输入！$"},
        {"410301", "明细", "普通科目", "三栏帐", "^【4103】科目不允许有明细科目，请重新输入！$"},
    };
    for (const auto& c : cases) {
        // A new editor for each row keeps the input of one case out of the next.
        AccountEditor editor;
        editor.fields.code = QString::fromUtf8(c.code);
        editor.fields.name = QString::fromUtf8(c.name);
        editor.fields.kind = QString::fromUtf8(c.kind);
        editor.fields.bookFormat = QString::fromUtf8(c.format);
        env.dialogs().expectMsgBox(QString::fromUtf8(c.message), dialogs::vbOK);
        // The same node is passed for each row, even for 300101, whose parent does not exist; that
        // refusal comes from the lookup of the parent and not from this argument.
        EXPECT_EQ(editor.AddAccount(Node::WithChildren), Result::Refused) << c.code;
        EXPECT_EQ(env.dialogs().recorded().constLast().icon, dialogs::vbCritical);
    }
    EXPECT_EQ(chartCodes().size(), 8);

    // Unlike 4103, an account of the kind 坏帐准备 may have children. The check also works out the
    // parent, 1231 from 123101.
    AccountEditor underBadDebt;
    underBadDebt.fields.code = QStringLiteral("123101");
    underBadDebt.fields.name = QStringLiteral("应收款坏账");
    EXPECT_TRUE(underBadDebt.CheckNewAccount());
    EXPECT_EQ(underBadDebt.parentCode(), QStringLiteral("1231"));
}

TEST_F(EditorTest, CategoryWithoutItemsIsRefusedEvenAtLevelOne)
{
    AccountEditor editor;
    editor.fields.code = QStringLiteral("6601");
    editor.fields.name = QStringLiteral("销售费用");
    editor.fields.category = QStringLiteral("部门");
    // The tests set the category's name and its position together: 0 goes with (无), 2 with 客户 and
    // 3 with 部门.
    editor.fields.categoryPosition = 3;
    env.dialogs().expectMsgBox(QStringLiteral("^【部门】没有子项目，不能核算！$"), dialogs::vbOK);
    EXPECT_EQ(editor.AddAccount(Node::Missing), Result::Refused);
}

TEST_F(EditorTest, LevelOneAccountWithACategoryGetsOneSubAccountPerItem)
{
    // The currency row supplies what the editor is not given: the rate 7.1 and the sign * turn up
    // in huilv and zsfs of the new account.
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO bibie (bbdm, biming, huilv2, zsfs) VALUES ('USD', '美元', '7.1', '*')"));
    AccountEditor editor;
    editor.fields.code = QStringLiteral("2203");
    editor.fields.name = QStringLiteral("预收账款");
    editor.fields.kind = QStringLiteral("往来科目");
    editor.fields.partnerAttribute = QStringLiteral("预收账款");
    editor.fields.debit = false;
    editor.fields.foreignCurrency = true;
    editor.fields.currency = QStringLiteral("美元");
    editor.fields.category = QStringLiteral("客户");
    editor.fields.categoryPosition = 2;
    // A unit is typed although no quantity format is chosen, so jldw must come out empty.
    editor.fields.unit = QStringLiteral("不存");
    EXPECT_EQ(editor.AddAccount(Node::Missing), Result::Stored);

    // IsNull is asked for sjkm because joining with & would make a null look like an empty text.
    // An account of level one must store a null parent.
    EXPECT_EQ(text(QStringLiteral("SELECT IIf(IsNull(sjkm),'null',sjkm) & '|' & jd & '|' & bbhs & '|' & huilv & '|' & zsfs & '|' "
                                  "& wlsx & '|' & jldw & '|' & fzhsxm FROM qpyeyjlj WHERE Facctid='2203'")),
              QStringLiteral("null|贷|美元|7.1|*|预收账款||客户"));
    // One row for each of the three customers, named account-customer and carrying the direction,
    // rate and partner attribute of 2203. qmth is 0 since no revaluation was chosen.
    EXPECT_EQ(column(QStringLiteral("SELECT Facctid & '|' & kmname & '|' & kmbj & '|' & sjkm & '|' & jd & '|' & huilv & '|' "
                                    "& wlsx & '|' & qmth FROM qpyeyjlj WHERE Facctid LIKE '2203-*' ORDER BY Facctid")),
              (QStringList{QStringLiteral("2203-001|预收账款-华北公司|客户|2203|贷|7.1|预收账款|0"),
                           QStringLiteral("2203-002|预收账款-华南公司|客户|2203|贷|7.1|预收账款|0"),
                           QStringLiteral("2203-003|预收账款-西部公司|客户|2203|贷|7.1|预收账款|0")}));
    // Storing resets the input for the next account: the texts are emptied, the direction goes
    // back to debit, and currency and category are cleared.
    EXPECT_TRUE(editor.fields.code.isEmpty() && editor.fields.name.isEmpty() && editor.fields.unit.isEmpty());
    EXPECT_TRUE(editor.fields.debit && !editor.fields.foreignCurrency);
    EXPECT_EQ(editor.fields.category, QStringLiteral("(无)"));
    EXPECT_EQ(editor.fields.partnerAttribute, QStringLiteral("预收账款")) << "the partner attribute keeps its choice";
}

TEST_F(EditorTest, FirstChildTakesOverTheParentsSubAccountsWithoutQuestions)
{
    AccountEditor editor = typed(QStringLiteral("112201"), QStringLiteral("华东区"));
    EXPECT_EQ(editor.fields.category, QStringLiteral("客户")) << "a child starts with its parent's settings";
    // The category came from the parent unchanged and 1122 has no voucher lines, so there is
    // neither a category to confirm nor business to move.
    EXPECT_EQ(editor.AddAccount(Node::WithoutChildren), Result::Stored);

    // Just three rows for 客户 remain, so the sub-accounts were moved and not doubled. Their names
    // now begin with the child's name: 应收账款-华北公司 becomes 华东区-华北公司.
    EXPECT_EQ(column(QStringLiteral("SELECT Facctid & '|' & kmname & '|' & sjkm FROM qpyeyjlj WHERE kmbj='客户' ORDER BY Facctid")),
              (QStringList{QStringLiteral("112201-001|华东区-华北公司|112201"), QStringLiteral("112201-002|华东区-华南公司|112201"),
                           QStringLiteral("112201-003|华东区-西部公司|112201")}));
    EXPECT_EQ(text(QStringLiteral("SELECT fzhsxm & '|' & sjkm FROM qpyeyjlj WHERE Facctid='112201'")), QStringLiteral("客户|1122"));
    EXPECT_TRUE(env.dialogs().recorded().isEmpty());
}

TEST_F(EditorTest, FirstChildOfAUsedParentMovesItsBusinessAfterYes)
{
    // One balance and one movement, so that the test can tell which of them changes sign on the
    // way to the child.
    addAccount(QStringLiteral("2202"), QStringLiteral("应付账款"), {}, {{QStringLiteral("z13"), QStringLiteral("1000")},
                                                                     {QStringLiteral("fdebit2"), QStringLiteral("50")}});
    addVoucherLine(QStringLiteral("2202"), 5);
    testsupport::InsertRow(QStringLiteral("hexiao_guanxibiao"), {{QStringLiteral("hscode"), QStringLiteral("2202")},
                                                                 {QStringLiteral("hexiaokjkm"), QStringLiteral("2202")}});

    AccountEditor editor = typed(QStringLiteral("220201"), QStringLiteral("货款"));
    // This overrides the direction that typed() took from the parent. With the two sides
    // different, the balance of 1000 has to arrive as -1000.00.
    editor.fields.debit = false;
    env.dialogs().expectMsgBox(QStringLiteral("^如果您在【2202】科目下增加明细科目， 那么【2202】将为非明细科目，系统将把所有有关"
                                              "【2202】科目的业务都转到【220201】科目下，您是否确认？$"),
                               dialogs::vbYes);
    EXPECT_EQ(editor.AddAccount(Node::WithoutChildren), Result::Stored);

    // The child has no item category, so both code columns of the voucher line get the plain code
    // 220201.
    EXPECT_EQ(text(QStringLiteral("SELECT Facctid & '|' & Facctid1 & '|' & KmName FROM xpzk")),
              QStringLiteral("220201|220201|应付账款-货款"));
    EXPECT_EQ(text(QStringLiteral("SELECT hscode FROM hexiao_guanxibiao")), QStringLiteral("220201"));
    EXPECT_EQ(text(QStringLiteral("SELECT z13 & '|' & fdebit2 & '|' & z1 FROM qpyeyjlj WHERE Facctid='220201'")),
              QStringLiteral("-1000.00|50|0.00")) << "balances change sign with the direction, movements do not";
    // The balance is copied down and not taken away: the parent keeps its 1000.
    EXPECT_EQ(text(QStringLiteral("SELECT z13 FROM qpyeyjlj WHERE Facctid='2202'")), QStringLiteral("1000"));
    for (const testsupport::RecordedBox& box : env.dialogs().recorded())
        EXPECT_FALSE(box.insideTransaction) << "asked before the transaction: " << box.text.toStdString();
}

TEST_F(EditorTest, DecliningTheTakeOverWritesNothing)
{
    addAccount(QStringLiteral("2202"), QStringLiteral("应付账款"));
    addVoucherLine(QStringLiteral("2202"), 5);
    AccountEditor editor = typed(QStringLiteral("220201"), QStringLiteral("货款"));
    // The category differs from the parent's, so the editor first asks to confirm it. Only then
    // comes the take-over question, which names the first item's sub-account 220201-001 as the
    // target instead of the child itself.
    editor.fields.category = QStringLiteral("客户");
    editor.fields.categoryPosition = 2;
    env.dialogs().expectMsgBox(QStringLiteral("^您是否确认【220201】科目的核算项目是【客户】？$"), dialogs::vbYes);
    env.dialogs().expectMsgBox(QStringLiteral("都转到【\\(220201-001\\)货款-华北公司】科目下"), dialogs::vbNo);
    const QStringList before = chartCodes();
    // Declined is the user's own No, as opposed to Refused, which a failed check returns. Chart
    // and voucher line must both be as before.
    EXPECT_EQ(editor.AddAccount(Node::WithoutChildren), Result::Declined);
    EXPECT_EQ(chartCodes(), before);
    EXPECT_EQ(text(QStringLiteral("SELECT Facctid1 FROM xpzk")), QStringLiteral("2202"));
    EXPECT_EQ(editor.fields.code, QStringLiteral("220201")) << "the user's input stays";
    for (const testsupport::RecordedBox& box : env.dialogs().recorded())
        EXPECT_FALSE(box.insideTransaction) << "asked before the transaction: " << box.text.toStdString();
}

// A's take-over question waits while another operator acts on the parent; after A's yes the store asks
// again and refuses, so the parent's business is moved once and a chart code is stored once.
TEST_F(EditorTest, WhatAnotherOperatorDidToTheParentWhileTheTakeOverQuestionWaitedRefusesTheChild)
{
    const QString question = QStringLiteral("^如果您在【1131】科目下增加明细科目");
    // Builds a second operator's complete AddAccount, which runs while the first one's question is
    // open. The returned lambda holds code and name by value because it is called after this one
    // has returned, when references to the arguments would no longer be valid.
    const auto addChild = [this, question](const QString& code, const QString& name) {
        return [this, question, code, name] {
            AccountEditor other = typed(code, name);
            // The second operator meets the same take-over question, as nothing has been moved yet
            // when he starts.
            env.dialogs().expectMsgBox(question, dialogs::vbYes);
            EXPECT_EQ(other.AddAccount(Node::WithoutChildren), Result::Stored);
        };
    };
    // The other operator either stores a different first child, stores the very same code, or
    // posts to the parent. In the first two cases his child must hold the balance exactly once; in
    // the third no child may exist.
    const struct Case {
        const char* what;
        bool usedBefore; // the parent has a voucher line when A asks
        std::function<void()> meanwhile;
        const char* refusal;
        QStringList children; // code|z13 of the parent's children afterwards
    } cases[] = {
        {"AnotherFirstChild", true, addChild(QStringLiteral("113102"), QStringLiteral("乙")),
         "^【1131】科目的业务已被其他用户改变，请重新增加明细科目！$", {QStringLiteral("113102|1234567.89")}},
        {"TheSameCode", true, addChild(QStringLiteral("113101"), QStringLiteral("乙")),
         "^科目代码【113101】已经存在，请重新输入！$", {QStringLiteral("113101|1234567.89")}},
        {"AVoucherOnTheParent", false, [] { addVoucherLine(QStringLiteral("1131"), 7); },
         "^【1131】科目的业务已被其他用户改变，请重新增加明细科目！$", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case may have left children and moved voucher lines, so 1131 is removed
        // with all codes that begin with it and built again.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM qpyeyjlj WHERE Facctid LIKE '1131*'"));
        // The balance alone makes the parent used: the third case has no voucher line at first and
        // still gets the question.
        addAccount(QStringLiteral("1131"), QStringLiteral("应收股利"), {}, {{QStringLiteral("z13"), QStringLiteral("1234567.89")}});
        if (c.usedBefore)
            addVoucherLine(QStringLiteral("1131"), 5);
        AccountEditor editor = typed(QStringLiteral("113101"), QStringLiteral("甲"));
        // The change happens before the Yes is returned, so it falls between the check that led to
        // the question and the store.
        env.dialogs().expectMsgBox(question, dialogs::vbYes, c.meanwhile);
        env.dialogs().expectMsgBox(QString::fromUtf8(c.refusal), dialogs::vbOK);
        // This refusal arrives as an exception and not as a Result, because it is found while
        // storing. ShowError turns it into the box scripted above; reaching ADD_FAILURE means the
        // child was stored after all.
        try {
            editor.AddAccount(Node::WithoutChildren);
            ADD_FAILURE() << "stored";
        } catch (const std::exception& error) {
            mdlGlobal::ShowError(error);
        }
        EXPECT_EQ(env.dialogs().recorded().constLast().title, QStringLiteral("提示"));
        EXPECT_EQ(column(QStringLiteral("SELECT Facctid & '|' & z13 FROM qpyeyjlj WHERE sjkm='1131' ORDER BY Facctid")), c.children);
        EXPECT_EQ(editor.fields.code, QStringLiteral("113101")) << "the typed account stays for another try";
        // The recorded boxes include the refusal, so that one too must appear with no transaction
        // open.
        for (const testsupport::RecordedBox& box : env.dialogs().recorded())
            EXPECT_FALSE(box.insideTransaction) << box.text.toStdString();
        // Without this, the boxes of one case would still be among those the next case looks at.
        env.dialogs().clear();
    }
}

TEST_F(EditorTest, FirstChildWithACategoryPutsTheFirstItemOnTheParentsBusiness)
{
    addAccount(QStringLiteral("2202"), QStringLiteral("应付账款"), {}, {{QStringLiteral("z13"), QStringLiteral("300.00")}});
    addVoucherLine(QStringLiteral("2202"), 5);
    AccountEditor editor = typed(QStringLiteral("220201"), QStringLiteral("货款"));
    editor.fields.category = QStringLiteral("客户");
    editor.fields.categoryPosition = 2;
    env.dialogs().expectMsgBox(QStringLiteral("核算项目是【客户】"), dialogs::vbYes);
    // Only an item's sub-account can take the voucher line here, so the question names 220201-001
    // and not 220201.
    env.dialogs().expectMsgBox(QStringLiteral("都转到【\\(220201-001\\)货款-华北公司】科目下"), dialogs::vbYes);
    EXPECT_EQ(editor.AddAccount(Node::WithoutChildren), Result::Stored);

    // The line gets the item's code, a name made of parent, child and customer, and the category
    // in fclsname1.
    EXPECT_EQ(text(QStringLiteral("SELECT Facctid1 & '|' & KmName & '|' & fclsname1 FROM xpzk")),
              QStringLiteral("220201-001|应付账款-货款-华北公司|客户"));
    // The rows are 220201 and its items 001, 002 and 003. The balance of 300.00 stands on the
    // child and again on its first item, while the other two have none, which Nz shows as a dash.
    EXPECT_EQ(column(QStringLiteral("SELECT Nz(z13,'-') FROM qpyeyjlj WHERE Facctid LIKE '220201*' ORDER BY Facctid")),
              (QStringList{QStringLiteral("300.00"), QStringLiteral("300.00"), QStringLiteral("-"), QStringLiteral("-")}));
}

TEST_F(EditorTest, ACodeAndNameKeepNoControlCharacterOfWhatWasPasted)
{
    AccountEditor added;
    // Without the tab and the line end this is 100203, the code the account must be stored under.
    added.fields.code = QStringLiteral("1002\t03\r\n");
    // A \x escape goes on for as long as hexadecimal digits follow. Here a Chinese character or
    // the closing quote ends it; a digit or a letter from a to f would be drawn into it.
    added.fields.name = QStringLiteral("农业\x01银行\x1b");
    // The parent is given outright because typed() would cut the raw text: without its last two
    // characters it is "1002\t03" and not 1002.
    added.TakeSettingsOfCode(QStringLiteral("1002"));
    EXPECT_EQ(added.AddAccount(Node::WithChildren), Result::Stored);
    EXPECT_EQ(text(QStringLiteral("SELECT kmname FROM qpyeyjlj WHERE Facctid='100203'")), QStringLiteral("农业银行"));

    // Modifying an account cleans the name as well, and \x7f counts as a control character like
    // those below the blank.
    AccountEditor renamed = loaded(QStringLiteral("100203"));
    renamed.fields.name = QStringLiteral("建设\x7f银行\t");
    EXPECT_TRUE(renamed.SaveModification());
    EXPECT_EQ(text(QStringLiteral("SELECT kmname FROM qpyeyjlj WHERE Facctid='100203'")), QStringLiteral("建设银行"));
}

TEST_F(EditorTest, RecodingRulesKeepLengthAndParent)
{
    addAccount(QStringLiteral("100101"), QStringLiteral("人民币"), QStringLiteral("1001"));
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
    // The account being recoded is 100101. 10010 and 1001011 change its length and 100202 would
    // put it under 1002. 100201 breaks the parent rule too, but the message about the existing
    // code comes first. 100102 keeps both length and parent.
    const struct {
        const char* code;
        const char* message; // empty: accepted
    } cases[] = {
        {"10010", "^不能进行科目升级，请重新输入！$"},
        {"1001011", "^不能进行科目升级，请重新输入！$"},
        {"100201", "^科目代码【100201】已经存在，请重新输入！$"},
        {"100202", "^不能修改上一级科目，请重新输入！$"},
        {"100102", ""},
    };
    for (const auto& c : cases) {
        // Each case loads 100101 again, so the accepted code has to stay last: after it that
        // account no longer exists.
        AccountEditor editor = loaded(QStringLiteral("100101"));
        editor.fields.code = QString::fromUtf8(c.code);
        if (*c.message)
            env.dialogs().expectMsgBox(QString::fromUtf8(c.message), dialogs::vbOK);
        // An empty message means that the change is accepted, so the expected result is true
        // exactly when no box was scripted.
        EXPECT_EQ(editor.SaveModification(), !*c.message) << c.code;
    }
    EXPECT_TRUE(chartCodes().contains(QStringLiteral("100102")));
    EXPECT_FALSE(chartCodes().contains(QStringLiteral("100101")));
}

TEST_F(EditorTest, RecodingAParentCarriesItsSubtreeAndEveryReference)
{
    // The subtree reaches two steps below the recoded account, to a child and the child's customer
    // sub-account. The references that follow point at different depths: gdzc3 at 100201 itself,
    // zzmx at the child, and hexiao_guanxibiao at the child and the sub-account.
    addAccount(QStringLiteral("10020101"), QStringLiteral("基本户"), QStringLiteral("100201"),
               {{QStringLiteral("fzhsxm"), QStringLiteral("客户")}});
    addSubAccount(QStringLiteral("10020101"), QStringLiteral("基本户"), QStringLiteral("001"), QStringLiteral("华北公司"),
                  QStringLiteral("客户"));
    addVoucherLine(QStringLiteral("10020101"), 1, {{QStringLiteral("fobjid1"), QStringLiteral("001")}});
    testsupport::InsertRow(QStringLiteral("gdzc3"), {{QStringLiteral("kmdm"), QStringLiteral("100201")}});
    testsupport::InsertRow(QStringLiteral("zzmx"), {{QStringLiteral("kmid"), QStringLiteral("10020101")}});
    testsupport::InsertRow(QStringLiteral("hexiao_guanxibiao"), {{QStringLiteral("hscode"), QStringLiteral("10020101")},
                                                                 {QStringLiteral("hexiaokjkm"), QStringLiteral("10020101-001")}});

    AccountEditor editor = loaded(QStringLiteral("100201"));
    editor.fields.code = QStringLiteral("100205");
    editor.fields.name = QStringLiteral("建设银行");
    ASSERT_TRUE(editor.SaveModification());
    EXPECT_TRUE(editor.recoded());

    // Just the front part changes, 100201 to 100205, so 10020101-001 becomes 10020501-001. The
    // sjkm values follow, and 1002 above stays as it is.
    EXPECT_EQ(column(QStringLiteral("SELECT Facctid & '|' & Nz(sjkm,'') FROM qpyeyjlj WHERE Facctid LIKE '1002*' ORDER BY Facctid")),
              (QStringList{QStringLiteral("1002|"), QStringLiteral("100205|1002"), QStringLiteral("10020501|100205"),
                           QStringLiteral("10020501-001|10020501")}));
    // The voucher line stores the names of all levels in one text, so a new name in the middle has
    // to be written there too: 银行存款-建设银行-基本户-华北公司.
    EXPECT_EQ(text(QStringLiteral("SELECT Facctid & '|' & Facctid1 & '|' & KmName FROM xpzk")),
              QStringLiteral("10020501|10020501-001|银行存款-建设银行-基本户-华北公司"));
    EXPECT_EQ(text(QStringLiteral("SELECT kmdm FROM gdzc3")), QStringLiteral("100205"));
    EXPECT_EQ(text(QStringLiteral("SELECT kmid FROM zzmx")), QStringLiteral("10020501"));
    EXPECT_EQ(text(QStringLiteral("SELECT hscode & '|' & hexiaokjkm FROM hexiao_guanxibiao")),
              QStringLiteral("10020501|10020501-001"));
}

TEST_F(EditorTest, RenameDirectionAndRevaluationReachTheSubAccounts)
{
    // The pattern gives the account and its three sub-accounts the same figures, so one expected
    // set of values serves all four rows.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET z2='10.00', z13='-5', fdebit2='7', s3='2' WHERE Facctid LIKE '1122*'"));
    AccountEditor editor = loaded(QStringLiteral("1122"));
    editor.fields.name = QStringLiteral("应收款");
    // Turning the direction negates the balances, z2 from 10.00 to -10.00, z13 from -5 to 5.00 and
    // s3 from 2 to -2.0000. The movement fdebit2 stays 7.
    editor.fields.debit = false;
    editor.fields.revaluation = true;
    ASSERT_TRUE(editor.SaveModification());
    EXPECT_TRUE(editor.renamed());
    // All four rows must agree, as the sub-accounts share the account's direction and revaluation,
    // and their names begin with its name. The -1 in qmth is how the database writes True.
    EXPECT_EQ(column(QStringLiteral("SELECT kmname & '|' & jd & '|' & z2 & '|' & z13 & '|' & fdebit2 & '|' & qmth & '|' & s3 "
                                    "FROM qpyeyjlj WHERE Facctid LIKE '1122*' ORDER BY Facctid")),
              (QStringList{QStringLiteral("应收款|贷|-10.00|5.00|7|-1|-2.0000"),
                           QStringLiteral("应收款-华北公司|贷|-10.00|5.00|7|-1|-2.0000"),
                           QStringLiteral("应收款-华南公司|贷|-10.00|5.00|7|-1|-2.0000"),
                           QStringLiteral("应收款-西部公司|贷|-10.00|5.00|7|-1|-2.0000")}));
}

TEST_F(EditorTest, CategoryCannotChangeOnceNextYearsVouchersUseTheAccount)
{
    // The line exists only in xpzk_Next, so a check of xpzk alone would let the change through.
    addVoucherLine(QStringLiteral("1122"), 1, {}, QStringLiteral("xpzk_Next"));
    AccountEditor editor = loaded(QStringLiteral("1122"));
    editor.fields.category = QStringLiteral("(无)");
    editor.fields.categoryPosition = 0;
    env.dialogs().expectMsgBox(QStringLiteral("^【1122】已有发生，不能改变下设辅助核算项目！$"), dialogs::vbOK);
    EXPECT_FALSE(editor.SaveModification());
    // This refusal shows an exclamation mark, where those for a new account show the critical
    // icon.
    EXPECT_EQ(env.dialogs().recorded().front().icon, dialogs::vbExclamation);
    EXPECT_EQ(chartCodes().size(), 8);
}

TEST_F(EditorTest, CategoryToNoneDeletesTheSubAccounts)
{
    // 1122 has no business, so its three sub-accounts go without a question.
    AccountEditor editor = loaded(QStringLiteral("1122"));
    editor.fields.category = QStringLiteral("(无)");
    editor.fields.categoryPosition = 0;
    ASSERT_TRUE(editor.SaveModification());
    EXPECT_EQ(column(QStringLiteral("SELECT Facctid FROM qpyeyjlj WHERE Facctid LIKE '1122*'")), QStringList{QStringLiteral("1122")});
}

TEST_F(EditorTest, CategoryAddedToAUsedAccountAsksTwiceAndMovesTheBusinessToTheFirstItem)
{
    addAccount(QStringLiteral("2202"), QStringLiteral("应付账款"), {}, {{QStringLiteral("z13"), QStringLiteral("80.00")}});
    addVoucherLine(QStringLiteral("2202"), 5);
    // The No comes first and must leave 2202 untouched; otherwise the second round would not meet
    // the same two questions again.
    for (int answer : {dialogs::vbNo, dialogs::vbYes}) {
        AccountEditor editor = loaded(QStringLiteral("2202"));
        editor.fields.category = QStringLiteral("客户");
        editor.fields.categoryPosition = 2;
        env.dialogs().expectMsgBox(QStringLiteral("^您是否确认【2202】科目的核算项目是【客户】？$"), dialogs::vbYes);
        env.dialogs().expectMsgBox(QStringLiteral("^如果您在【2202】科目下增加核算项目， 那么系统将把所有有关【2202】科目的业务都转到 "
                                                  "【\\(2202-001\\)应付账款-华北公司】科目下，您是否确认？$"),
                                   answer);
        EXPECT_EQ(editor.SaveModification(), answer == dialogs::vbYes);
    }
    EXPECT_EQ(text(QStringLiteral("SELECT Facctid1 & '|' & KmName FROM xpzk")), QStringLiteral("2202-001|应付账款-华北公司"));
    // The account keeps its 80.00 and the first item gets the same amount. The other two customers
    // start without a balance.
    EXPECT_EQ(column(QStringLiteral("SELECT Facctid & '|' & Nz(z13,'') FROM qpyeyjlj WHERE Facctid LIKE '2202*' ORDER BY Facctid")),
              (QStringList{QStringLiteral("2202|80.00"), QStringLiteral("2202-001|80.00"), QStringLiteral("2202-002|"),
                           QStringLiteral("2202-003|")}));
}

TEST_F(EditorTest, SwitchingAnAccountWithHomeBusinessToARevaluedCurrencyAsksFirst)
{
    testsupport::InsertRow(QStringLiteral("bibie"), {{QStringLiteral("bbdm"), QStringLiteral("USD")}, {QStringLiteral("biming"), QStringLiteral("美元")},
                                                     {QStringLiteral("zsfs"), QStringLiteral("*")}, {QStringLiteral("huilv13"), QStringLiteral("7")}});
    // [\s\S]* lets the match run across the line breaks of the message, while [^\n]* keeps its
    // first part on one line.
    const QString question = QStringLiteral("^该科目已有本位币发生额，改为外币核算后期末调汇将把[^\\n]*汇兑损益[\\s\\S]*"
                                            "确实要将【100201】改为核算【美元】并期末调汇吗？$");
    // Loads the account anew on each call, so a declined attempt leaves nothing in the editor for
    // the next one.
    const auto switched = [this](const QString& code, bool revaluation) {
        AccountEditor editor = loaded(code);
        editor.fields.foreignCurrency = true;
        editor.fields.currency = QStringLiteral("美元");
        editor.fields.revaluation = revaluation;
        return editor.SaveModification();
    };
    const auto stored = [](const QString& code) {
        return text(QStringLiteral("SELECT bbhs & '|' & qmth FROM qpyeyjlj WHERE Facctid = ") + mdlDAO::QuoteSql(code));
    };

    // An amount in z5 counts as home currency business even though the account has no voucher
    // line.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET z5 = '9393.83' WHERE Facctid = '100201'"));
    env.dialogs().expectMsgBox(question, dialogs::vbNo);
    EXPECT_FALSE(switched(QStringLiteral("100201"), true));
    // The second button is the default, so pressing Enter by habit does not confirm the change.
    EXPECT_EQ(env.dialogs().recorded().back().defaultButton, dialogs::vbDefaultButton2);
    // "no|0" stands for home currency without revaluation; after the Yes it reads "美元|-1".
    EXPECT_EQ(stored(QStringLiteral("100201")), QStringLiteral("no|0"));
    env.dialogs().expectMsgBox(question, dialogs::vbYes);
    EXPECT_TRUE(switched(QStringLiteral("100201"), true));
    EXPECT_EQ(stored(QStringLiteral("100201")), QStringLiteral("美元|-1"));

    // no question: a voucher line alone counts as business, but without revaluation nothing is revalued;
    // an account without any business has nothing to lose
    addAccount(QStringLiteral("100202"), QStringLiteral("中国银行"), QStringLiteral("1002"));
    addVoucherLine(QStringLiteral("100202"), 1);
    // Asked directly, to show that the question stays away below because revaluation is off and
    // not because the account is unused.
    EXPECT_TRUE(AccountEditor::HasHomeCurrencyBusiness(QStringLiteral("100202")));
    // The two boxes for 100201 are still recorded and would spoil the check for an empty list at
    // the end.
    env.dialogs().clear();
    EXPECT_TRUE(switched(QStringLiteral("100202"), false));
    addAccount(QStringLiteral("100203"), QStringLiteral("建设银行"), QStringLiteral("1002"));
    EXPECT_FALSE(AccountEditor::HasHomeCurrencyBusiness(QStringLiteral("100203")));
    EXPECT_TRUE(switched(QStringLiteral("100203"), true));
    EXPECT_TRUE(env.dialogs().recorded().isEmpty());
    EXPECT_EQ(stored(QStringLiteral("100203")), QStringLiteral("美元|-1"));
}

TEST_F(EditorTest, FailedRecodeLeavesTheBookAsItWas)
{
    // Recoding also updates references in zzmx, so without that table the save fails partway and
    // throws.
    mdlDAO::DropTable(QStringLiteral("zzmx"));
    AccountEditor editor = loaded(QStringLiteral("100201"));
    editor.fields.code = QStringLiteral("100202");
    EXPECT_ANY_THROW(editor.SaveModification());
    // The old code is back and the new one is gone, so what was written before the failure has
    // been undone together.
    EXPECT_TRUE(chartCodes().contains(QStringLiteral("100201")));
    EXPECT_FALSE(chartCodes().contains(QStringLiteral("100202")));
}

// A customer an older program stored as " A09" sorts first: the business a used account hands to its
// first item goes to the sub-account built for it, "…-A09", with the balances, whichever flow hands it.
TEST_F(EditorTest, BusinessHandedToAnItemStoredWithABlankReachesItsSubAccount)
{
    // The blank sorts before the digits, which puts this customer ahead of 001 and makes it the
    // first item.
    addCustomer(QStringLiteral(" A09"), QStringLiteral("东方公司"));
    // The same handover is reached by two ways: 2202 gets the category itself through
    // SaveModification, while 220201 is added as its first child through AddAccount.
    const struct {
        const char* flow;
        const char* account; // what takes the business
        const char* line;    // the voucher line's code and name after it
    } cases[] = {{"category added to the used account", "2202", "2202-A09|应付账款-东方公司"},
                 {"first child with the category", "220201", "220201-A09|应付账款-货款-东方公司"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flow);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
        // Removes the sub-accounts of the first case too, so that 2202 again has neither children
        // nor a category when the second one starts.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM qpyeyjlj WHERE Facctid LIKE '2202*'"));
        addAccount(QStringLiteral("2202"), QStringLiteral("应付账款"), {}, {{QStringLiteral("z13"), QStringLiteral("2345678.91")}});
        addVoucherLine(QStringLiteral("2202"), 5);
        const QString account = QString::fromLatin1(c.account);
        env.dialogs().expectMsgBox(QStringLiteral("核算项目是【客户】"), dialogs::vbYes);
        // The question already has to show the code without the blank, for example (2202-A09),
        // since that is the account the business will go to.
        env.dialogs().expectMsgBox(QStringLiteral("\\(%1-A09\\)").arg(account), dialogs::vbYes);
        if (account == QStringLiteral("2202")) {
            AccountEditor editor = loaded(account);
            editor.fields.category = QStringLiteral("客户");
            editor.fields.categoryPosition = 2;
            EXPECT_TRUE(editor.SaveModification());
        } else {
            AccountEditor editor = typed(account, QStringLiteral("货款"));
            editor.fields.category = QStringLiteral("客户");
            editor.fields.categoryPosition = 2;
            EXPECT_EQ(editor.AddAccount(Node::WithoutChildren), Result::Stored);
        }
        EXPECT_EQ(text(QStringLiteral("SELECT Facctid1 & '|' & KmName FROM xpzk")), QString::fromUtf8(c.line));
        // The balance is looked up under the code without the blank; had it gone to any other
        // code, this would not find the amount.
        EXPECT_EQ(text(QStringLiteral("SELECT Nz(z13, '') FROM qpyeyjlj WHERE Facctid = '%1-A09'").arg(account)),
                  QStringLiteral("2345678.91"));
        // No code in the chart may contain a blank, which would catch a sub-account built from the
        // raw customer code, such as "2202- A09".
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM qpyeyjlj WHERE InStr(Facctid, ' ') > 0")), QStringLiteral("0"));
    }
}
