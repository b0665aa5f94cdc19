// The category editor: adding categories one after another, and the names it refuses.
#include "support/ChartBook.h"

#include "core/mdlDAO.h"
#include "ledger/items/BASE_hsxm_lb_Edit.h"
#include "platform/dialogs/Dialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace charttest;

namespace {

TEST_F(ChartBookTest, CategoryEditorAddsCategoriesAndRefusesTakenNames)
{
    BASE_hsxm_lb_Edit editor;
    editor.setProperty("AddMode", true);
    editor.Form_Load();
    EXPECT_EQ(editor.ConfirmButton()->text(), QStringLiteral("增加"));
    EXPECT_FALSE(editor.ConfirmButton()->isEnabled());

    // Confirm has to do three things for a new name: create a table called Proj, write its row in
    // leibie with icon 4, and empty the name box with the button off again.
    editor.NameBox()->setText(QStringLiteral("Proj"));
    EXPECT_TRUE(editor.Confirm());
    EXPECT_TRUE(mdlDAO::TableExists(QStringLiteral("Proj")));
    EXPECT_EQ(text(QStringLiteral("SELECT icon FROM leibie WHERE lb = 'Proj'")), QStringLiteral("4"));
    EXPECT_TRUE(editor.NameBox()->text().isEmpty()) << "stays open for the next category";
    EXPECT_FALSE(editor.ConfirmButton()->isEnabled());

    const struct {
        const char* name;
        const char* message;
    } refused[] = {{"PROJ", "^类别【PROJ】已经存在，请重新输入！$"}, {"kehu", "^该名称已经存在，请重新输入！$"},
                   {"xpzk", "^该名称已经存在，请重新输入！$"}};
    // PROJ differs from the stored Proj in case alone, so the comparison must ignore case. kehu
    // and xpzk are existing tables; a category of that name would need a second table with the
    // same name.
    for (const auto& r : refused) {
        editor.NameBox()->setText(QString::fromLatin1(r.name));
        env.dialogs().expectMsgBox(QString::fromUtf8(r.message), dialogs::vbOK);
        EXPECT_FALSE(editor.Confirm()) << r.name;
        EXPECT_EQ(editor.NameBox()->selectedText(), QString::fromLatin1(r.name)) << "the name stays, selected";
    }
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM leibie WHERE icon = '4'")), QStringLiteral("1"));
}

TEST_F(ChartBookTest, CategoryNameBoxRefusesTableBreakingCharacters)
{
    BASE_hsxm_lb_Edit editor;
    editor.Form_Load();
    // Thirteen letters are typed among the punctuation and the blank, and a to j remain: the
    // separators are swallowed, and the box is full after ten characters, so k, l and m are lost
    // too.
    QTest::keyClicks(editor.NameBox(), QStringLiteral("a-b[c].d e'f;g,h!i|j\"k(l)m"));
    EXPECT_EQ(editor.NameBox()->text(), QStringLiteral("abcdefghij"));
}

} // namespace
