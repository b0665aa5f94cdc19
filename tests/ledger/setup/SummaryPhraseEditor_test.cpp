// Summary phrases on a real book: trailing blanks, duplicates, change and deletion of several.
#include "support/ChartBook.h"

#include "ledger/store/SummaryPhraseEditor.h"
#include "core/mdlDAO.h"

using namespace charttest;

namespace {

// Every test starts from the same four phrases in a known order, entered through the editor with
// its check, so both the duplicate cases and the order of AllPhrases can be tested.
class SummaryPhraseTest : public ChartBookTest {
protected:
    void SetUp() override
    {
        ChartBookTest::SetUp();
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM qpyk"));
        for (const QString& phrase : {QStringLiteral("提现"), QStringLiteral("付货款"), QStringLiteral("收货款"), QStringLiteral("报销")})
            add(phrase);
    }
    static void add(const QString& phrase)
    {
        SummaryPhraseEditor editor;
        editor.phrase = phrase;
        // ASSERT_EQ leaves only this helper. A phrase that fails the check is not stored, and the
        // calling test goes on with the failure recorded.
        ASSERT_EQ(editor.Check(), QString());
        editor.Store();
    }
};

TEST_F(SummaryPhraseTest, ChecksEmptyAndDuplicatePhrases)
{
    // The fields are the loaded phrase, the typed one and the message. Blanks alone count as
    // empty, and a trailing blank does not make 提现 a new phrase. A loaded phrase may keep its own
    // text but not take another's.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"", "   ", "请输入摘要！"},
        {"", "提现 ", "摘要已经存在，请重新输入！"},
        {"付货款", "提现", "摘要已经存在，请重新输入！"},
        {"付货款", "付货款", ""},
        {"", "差旅费", ""},
    };
    for (const auto& [old, typed, expected] : cases) {
        SummaryPhraseEditor editor(QString::fromUtf8(old));
        editor.phrase = QString::fromUtf8(typed);
        EXPECT_EQ(editor.Check(), QString::fromUtf8(expected)) << typed;
    }
}

TEST_F(SummaryPhraseTest, StoresWithoutTrailingBlanksAndDeletesTheSelected)
{
    add(QStringLiteral("差旅费  "));
    SummaryPhraseEditor editor(QStringLiteral("付货款"));
    editor.phrase = QStringLiteral("预付货款 ");
    editor.Store();
    // The changed phrase keeps its second place and the added one comes last, both without their
    // blanks.
    EXPECT_EQ(SummaryPhraseEditor::AllPhrases(),
              (QStringList{QStringLiteral("提现"), QStringLiteral("预付货款"), QStringLiteral("收货款"), QStringLiteral("报销"),
                           QStringLiteral("差旅费")}));

    // 差旅费 is found without blanks because it was stored that way.
    SummaryPhraseEditor::DeletePhrases({QStringLiteral("提现"), QStringLiteral("收货款"), QStringLiteral("差旅费")});
    EXPECT_EQ(SummaryPhraseEditor::AllPhrases(), (QStringList{QStringLiteral("预付货款"), QStringLiteral("报销")}));
}

} // namespace
