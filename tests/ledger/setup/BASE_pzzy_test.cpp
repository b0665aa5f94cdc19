// The summary-phrase window as picker and for maintenance, with its editor driven through it.
#include "support/ChartBook.h"

#include "ledger/setup/BASE_pzzy.h"
#include "ledger/setup/BASE_pzzy_Edit.h"
#include "platform/dialogs/Dialogs.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace charttest;

namespace {

// The phrases as shown, in list order, for comparison with phrases(), which reads them from the
// table.
QStringList lines(const BASE_pzzy& window)
{
    QStringList texts;
    for (int row = 0; row < window.lstZy()->count(); ++row)
        texts << window.lstZy()->item(row)->text();
    return texts;
}

// Every test starts with the same four phrases in this order, addressed by index 0 to 3: 提现,
// 报销差旅费, 收货款, 付房租.
class PhraseWindowTest : public ChartBookTest {
protected:
    void SetUp() override
    {
        ChartBookTest::SetUp();
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM qpyk"));
        for (const char* phrase : {"提现", "报销差旅费", "收货款", "付房租"})
            testsupport::InsertRow(QStringLiteral("qpyk"), {{QStringLiteral("zy"), QString::fromUtf8(phrase)}});
    }
    static QStringList phrases() { return column(QStringLiteral("SELECT zy FROM qpyk")); }
    // Selects exactly the given rows. The Select flag adds a row to the selection instead of
    // replacing it, so {0, 2, 3} ends with three rows selected; clearing first drops whatever was
    // selected before.
    void select(BASE_pzzy& window, std::initializer_list<int> rows)
    {
        window.lstZy()->clearSelection();
        for (int row : rows) {
            window.lstZy()->setCurrentRow(row, QItemSelectionModel::Select);
        }
    }
};

} // namespace

TEST_F(PhraseWindowTest, PickerHandsBackTheChosenPhraseOnly)
{
    BASE_pzzy window;
    window.setCurrentSummary(QStringLiteral("收货款"));
    EXPECT_EQ(window.selectedPhrase(), QStringLiteral("收货款"));
    EXPECT_TRUE(window.button(QStringLiteral("cmdOK"))->isEnabled());

    // A known text in the shared result shows whether Confirm wrote to it. With nothing selected
    // it must still stand there afterwards.
    mdlGlobal::gstrPickResult = QStringLiteral("原摘要");
    window.lstZy()->clearSelection();
    window.Confirm();
    EXPECT_EQ(window.result(), 0) << "确定 with no line selected does nothing";
    EXPECT_EQ(mdlGlobal::gstrPickResult, QStringLiteral("原摘要"));

    // The selection is still empty at this point, so the phrase handed back has to come from the
    // entry clicked.
    emit window.lstZy()->itemDoubleClicked(window.lstZy()->item(1));
    EXPECT_EQ(window.result(), int(QDialog::Accepted));
    EXPECT_EQ(mdlGlobal::gstrPickResult, QStringLiteral("报销差旅费"));

    BASE_pzzy unknown;
    // A summary that is not in the list selects nothing, rather than falling back to the first
    // line.
    unknown.setCurrentSummary(QStringLiteral("没有的摘要"));
    EXPECT_TRUE(unknown.lstZy()->selectedItems().isEmpty());
}

TEST_F(PhraseWindowTest, MaintenanceAddsThroughTheEditorWithoutTrailingBlanksOrDuplicates)
{
    BASE_pzzy window;
    window.setMaintainMode(true);
    EXPECT_FALSE(window.button(QStringLiteral("cmdOK"))->isEnabled());
    // The message appears while the editor is open, so its answer has to be ready before Add.
    env.dialogs().expectMsgBox(QStringLiteral("^摘要已经存在，请重新输入！$"), dialogs::vbOK);
    env.dialogs().expectModal(QStringLiteral("BASE_pzzy_Edit"), [](QDialog& form) {
        auto& editor = static_cast<BASE_pzzy_Edit&>(form);
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("摘要增加"));
        // The two trailing blanks do not make a new phrase: it still collides with the stored 提现.
        // The box keeps the text as typed, blanks included, and selects it.
        editor.PhraseBox()->setText(QStringLiteral("提现  "));
        editor.Command1_Click();
        EXPECT_EQ(editor.PhraseBox()->selectedText(), QStringLiteral("提现  "));
        editor.PhraseBox()->setText(QStringLiteral("交税费 "));
        editor.Command1_Click();
        EXPECT_TRUE(editor.PhraseBox()->text().isEmpty()) << "stays open for the next phrase";
        // insert() is checked like typing, which setText is not. The whole text is refused, not
        // just the quote and the bar, so not even the a remains.
        editor.PhraseBox()->insert(QStringLiteral("a'b|c"));
        EXPECT_TRUE(editor.PhraseBox()->text().isEmpty()) << "quote and bar never enter a phrase";
        // Closing with Rejected does not take back 交税费, which was stored when it was added.
        return int(QDialog::Rejected);
    });
    window.Add();
    EXPECT_EQ(phrases().last(), QStringLiteral("交税费"));
    EXPECT_EQ(lines(window).last(), QStringLiteral("交税费"));
}

TEST_F(PhraseWindowTest, DoubleClickInMaintenanceChangesThePhrase)
{
    BASE_pzzy window;
    window.setMaintainMode(true);
    window.setCurrentSummary(QStringLiteral("收货款"));
    env.dialogs().expectModal(QStringLiteral("BASE_pzzy_Edit"), [](QDialog& form) {
        auto& editor = static_cast<BASE_pzzy_Edit&>(form);
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("摘要修改"));
        EXPECT_EQ(editor.PhraseBox()->text(), QStringLiteral("收货款"));
        // The phrase is already in the table as this very entry, so the check for duplicates must
        // not count the entry being changed.
        editor.Command1_Click(); // unchanged: accepted
        return editor.result();
    });
    emit window.lstZy()->itemDoubleClicked(window.lstZy()->item(2));
    EXPECT_EQ(window.result(), 0) << "maintenance never picks";

    env.dialogs().expectModal(QStringLiteral("BASE_pzzy_Edit"), [](QDialog& form) {
        auto& editor = static_cast<BASE_pzzy_Edit&>(form);
        editor.PhraseBox()->setText(QStringLiteral("收销货款"));
        editor.Command1_Click();
        return editor.result();
    });
    window.Modify();
    // The changed phrase keeps its third place in the table instead of moving to the end.
    EXPECT_EQ(phrases(), (QStringList{QStringLiteral("提现"), QStringLiteral("报销差旅费"), QStringLiteral("收销货款"),
                                      QStringLiteral("付房租")}));
    EXPECT_EQ(lines(window), phrases());
}

TEST_F(PhraseWindowTest, DeletesExactlyTheSelectedPhrases)
{
    BASE_pzzy window;
    window.setMaintainMode(true);
    // The gap at row 1 matters. If rows were removed by their first numbers, row 2 would be 付房租
    // once row 0 had gone, and 收货款 would be left behind.
    select(window, {0, 2, 3});
    env.dialogs().expectMsgBox(QStringLiteral("^真的要删除吗？$"), dialogs::vbNo);
    window.Delete();
    EXPECT_EQ(phrases().size(), 4);
    env.dialogs().expectMsgBox(QStringLiteral("^真的要删除吗？$"), dialogs::vbYes);
    window.Delete();
    EXPECT_EQ(phrases(), QStringList{QStringLiteral("报销差旅费")});
    EXPECT_EQ(lines(window), phrases());
    // Here the question carries the question icon, unlike the one in the currency window.
    EXPECT_EQ(env.dialogs().recorded().last().icon, int(dialogs::vbQuestion));
}
