// Voucher words on a real book: the duplicate tests, renaming a word through the book, the
// deletion rules with the default word, and undoing everything with the enclosing transaction.
#include "support/ChartBook.h"

#include "ledger/store/CVoucherGroup.h"
#include "ledger/store/CVoucherType.h"
#include "ledger/store/VoucherWordEditor.h"
#include "platform/vb/vb.h"
#include "core/Transaction.h"
#include "core/mdlDAO.h"

using namespace charttest;
using WordField = VoucherWordEditor::Field;

namespace {

// Each test starts with two words in m4box, 记 and 付, entered through the editor. The tests then
// rename, check, delete or number them and read the tables directly, since a word is also used by
// vouchers and by other modules' rows.
class VoucherWordTest : public ChartBookTest {
protected:
    void SetUp() override
    {
        ChartBookTest::SetUp();
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM m4box"));
        addWord(QStringLiteral("记账凭证"), QStringLiteral("记"), QStringLiteral("记帐凭证"));
        addWord(QStringLiteral("付款凭证"), QStringLiteral("付"), QStringLiteral("付款凭证"));
    }
    // Add is called without Check, so callers have to pass a name and a word that are still free.
    static void addWord(const QString& name, const QString& word, const QString& type)
    {
        VoucherWordEditor editor;
        editor.name = name;
        editor.word = word;
        editor.type = type;
        editor.Add();
    }
    static QStringList words() { return column(QStringLiteral("SELECT lb FROM m4box")); }
};

TEST_F(VoucherWordTest, RenamingAWordRewritesItsVouchers)
{
    // A voucher line that carries 记 gives the rename something to rewrite; it must read 收
    // afterwards.
    addVoucherLine(QStringLiteral("1001"), 1, {{QStringLiteral("Fgroup"), QStringLiteral("记")}});
    // pzh3 holds the word's number for month 3. Setting it to 5 shows that a rename updates the
    // row and keeps its numbers, where deleting and adding the word again would lose them.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE m4box SET pzh3=5 WHERE lb='记'"));

    // Constructed with a name, the editor works on that existing word, and Store then changes its
    // row instead of adding one.
    VoucherWordEditor editor(QStringLiteral("记账凭证"));
    ASSERT_TRUE(editor.isChange());
    editor.name = QStringLiteral("收款凭证");
    editor.word = QStringLiteral("收");
    QString message;
    ASSERT_EQ(editor.Check(message), WordField::None);
    editor.Store();

    EXPECT_EQ(column(QStringLiteral("SELECT Fgroup FROM xpzk")), QStringList{QStringLiteral("收")});
    EXPECT_EQ(words(), (QStringList{QStringLiteral("收"), QStringLiteral("付")}));
    CVoucherType type;
    type.setFullName(QStringLiteral("收款凭证"));
    EXPECT_EQ(type.getAbbreviation(), QStringLiteral("收"));
    EXPECT_EQ(type.getAttribute(), QStringLiteral("记帐凭证")); // the type never changes
    EXPECT_EQ(vb::Val(scalar(QStringLiteral("SELECT pzh3 FROM m4box WHERE lb='收'"))), 5);
}

TEST_F(VoucherWordTest, DuplicatesAreRefusedIgnoringTrailingBlanks)
{
    // The fields are name, short word, the field at fault and the message. The returned field
    // tells which of the two entries is taken, and the message quotes the text as typed, trailing
    // blank included. When both are free, the result is None with an empty message.
    const std::tuple<const char*, const char*, WordField, const char*> cases[] = {
        {"转账凭证", "记 ", WordField::Word, "凭证类别简称【记 】已经存在，请重新输入！"},
        {"付款凭证 ", "转", WordField::Name, "凭证类别名称【付款凭证 】已经存在，请重新输入！"},
        {"转账凭证", "转", WordField::None, ""},
    };
    for (const auto& [name, word, field, expected] : cases) {
        VoucherWordEditor editor;
        editor.name = QString::fromUtf8(name);
        editor.word = QString::fromUtf8(word);
        QString message;
        EXPECT_EQ(editor.Check(message), field) << word;
        EXPECT_EQ(message, QString::fromUtf8(expected));
    }
}

TEST_F(VoucherWordTest, UsedWordCannotBeDeleted)
{
    // The voucher line is in xpzk_Next, so a word counts as used even when xpzk itself has no line
    // with it.
    addVoucherLine(QStringLiteral("1001"), 1, {{QStringLiteral("Fgroup"), QStringLiteral("记")}}, QStringLiteral("xpzk_Next"));
    // No voucher uses 付, but this row names it in pzlx, which is enough to refuse the deletion
    // with a message of its own. 转 appears nowhere and gets an empty refusal.
    testsupport::InsertRow(QStringLiteral("jxcGCZB"), {{QStringLiteral("pzlx"), QStringLiteral("付")},
                                                       {QStringLiteral("djlx"), QStringLiteral("J13")},
                                                       {QStringLiteral("fsrq"), QStringLiteral("2024-3-1")},
                                                       {QStringLiteral("dh"), QStringLiteral("0001")}});
    EXPECT_EQ(VoucherWordEditor::DeletionRefusal(QStringLiteral("记")), QStringLiteral("凭证字已经使用，不能删除！"));
    EXPECT_EQ(VoucherWordEditor::DeletionRefusal(QStringLiteral("付")), QStringLiteral("进销存与账务系统结合使用，不能删除！"));
    EXPECT_EQ(VoucherWordEditor::DeletionRefusal(QStringLiteral("转")), QString());
}

TEST_F(VoucherWordTest, DeletingTheDefaultMakesTheFirstWordDefault)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE m4box SET tcbj=True WHERE lb='记'"));
    // DeleteWord takes the full name, whereas DeletionRefusal takes the short word.
    VoucherWordEditor::DeleteWord(QStringLiteral("记账凭证"));
    EXPECT_EQ(words(), QStringList{QStringLiteral("付")});
    // The default mark was on the deleted row, so it has to pass to a remaining word or the book
    // would have no default.
    EXPECT_EQ(column(QStringLiteral("SELECT lb FROM m4box WHERE tcbj=True")), QStringList{QStringLiteral("付")});
}

TEST_F(VoucherWordTest, RollingTheOptionsTransactionBackUndoesAnAddedWord)
{
    {
        // The transaction ends with this block without being committed, which rolls it back. The
        // new word is counted inside the block and gone after it, so Add must not make its write
        // permanent on its own.
        mdlDAO::Transaction options;
        addWord(QStringLiteral("转账凭证"), QStringLiteral("转"), QStringLiteral("转帐凭证"));
        EXPECT_EQ(words().size(), 3);
    }
    EXPECT_EQ(words(), (QStringList{QStringLiteral("记"), QStringLiteral("付")}));
}

TEST_F(VoucherWordTest, UpdateMaxNumberSetsTheMonthOfTheWord)
{
    // The result is the number of words updated: 1 for 记, whose column for month 3 becomes 17, and
    // 0 for a word the book does not have.
    EXPECT_EQ(CVoucherGroup::UpdateMaxNumber(3, QStringLiteral("记"), 17), 1);
    EXPECT_EQ(vb::Val(scalar(QStringLiteral("SELECT pzh3 FROM m4box WHERE lb='记'"))), 17);
    EXPECT_EQ(CVoucherGroup::UpdateMaxNumber(3, QStringLiteral("无"), 17), 0);
}

} // namespace
