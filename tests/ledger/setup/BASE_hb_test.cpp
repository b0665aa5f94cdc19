// The currency window and its editor on a real book: adding, changing and deleting currencies through
// the window, with the boxes answered by the dialogs seam.
#include "support/CalledReport.h"
#include "support/ChartBook.h"
#include "support/FigureTyping.h"
#include "support/Keys.h"

#include "ledger/setup/BASE_hb.h"
#include "ledger/setup/BASE_hb_Edit.h"
#include "platform/dialogs/Dialogs.h"
#include "core/mdlDAO.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using namespace charttest;

namespace {

// Joins the three columns of each top-level entry with bars, in list order, so that one comparison
// checks content and order together. A currency without a rate ends in a bare bar, as "RMB|人民币|"
// does.
QStringList entries(const BASE_hb& window)
{
    QStringList texts;
    const QTreeWidget* list = window.lstHb();
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* entry = list->topLevelItem(row);
        texts << entry->text(0) + u'|' + entry->text(1) + u'|' + entry->text(2);
    }
    return texts;
}

// Every test starts from the same two currencies: RMB, the standard one, without a rate, and USD
// at 6.5. The tests address them by position, RMB at index 0 and USD at index 1, so changing the
// order or number of the inserts in SetUp breaks them.
class CurrencyWindowTest : public ChartBookTest {
protected:
    // The base SetUp has to run first, because the statements after it work on the book.
    void SetUp() override
    {
        ChartBookTest::SetUp();
        // Emptying the table first makes the positions and the counts of 2 in the tests hold,
        // whatever the book came with.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM bibie"));
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO bibie (bbdm, biming, zsfs) VALUES ('RMB', '人民币', '*')"));
        // March: the current month's rate stands in huilv2.
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO bibie (bbdm, biming, zsfs, huilv2, huilv3) VALUES ('USD', '美元', '*', '6.5', '9')"));
    }
    // Reads a currency as stored, past the window, with its first and thirteenth rate columns.
    // Columns without a value add nothing between the bars, so RMB reads "RMB|人民币|*||".
    static QString row(const QString& code)
    {
        return text(QStringLiteral("SELECT bbdm & '|' & biming & '|' & zsfs & '|' & huilv1 & '|' & huilv13 FROM bibie WHERE bbdm=")
                    + mdlDAO::QuoteSql(code));
    }
    // Sets up the answer to the next editor and has to be called before Add or Modify opens it.
    // The work plays the user, and the form's own result is handed back, so a test that checks for
    // Accepted sees what the editor itself decided.
    void expectEditor(std::function<void(BASE_hb_Edit&)> work)
    {
        // The work is captured by value because it runs only after this function has returned. The
        // cast relies on the expected name standing for exactly that form class.
        env.dialogs().expectModal(QStringLiteral("BASE_hb_Edit"), [work](QDialog& form) {
            work(static_cast<BASE_hb_Edit&>(form));
            return form.result();
        });
    }
};

} // namespace

TEST_F(CurrencyWindowTest, ListsTheCurrenciesWithTheCurrentMonthsRate)
{
    BASE_hb window;
    // The 6.5 comes from huilv2. The 9 in huilv3 is there to show up in this list if the window
    // read the neighbouring column instead.
    EXPECT_EQ(entries(window), (QStringList{QStringLiteral("RMB|人民币|"), QStringLiteral("USD|美元|6.5")}));
    // The first entry is selected as soon as the window exists. Other tests build on this when
    // they change or delete RMB without selecting it.
    EXPECT_EQ(window.selectedCode(), QStringLiteral("RMB"));
}

TEST_F(CurrencyWindowTest, AddedCurrenciesAreRoundedOnceAndAppended)
{
    BASE_hb window;
    expectEditor([](BASE_hb_Edit& editor) {
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("币别增加"));
        EXPECT_FALSE(editor.FirstButton()->isEnabled());
        editor.CodeBox()->setText(QStringLiteral("EUR"));
        editor.NameBox()->setText(QStringLiteral("欧元"));
        // setText goes past the checks made on typed keys, so a fifth decimal, which typing
        // refuses, reaches the editor here and has to be rounded: 6.82768 becomes 6.8277.
        editor.RateBox()->setText(QStringLiteral("6.82768"));
        editor.DivideOption()->setChecked(true);
        editor.Command1_Click();
        EXPECT_TRUE(editor.CodeBox()->text().isEmpty()) << "stays open for the next currency";
        EXPECT_FALSE(editor.FirstButton()->isEnabled());
    });
    window.Add();
    // The divide option is stored as "/", and the rounded rate stands alike in the first and the
    // thirteenth rate column.
    EXPECT_EQ(row(QStringLiteral("EUR")), QStringLiteral("EUR|欧元|/|6.8277|6.8277"));
    EXPECT_EQ(entries(window).last(), QStringLiteral("EUR|欧元|6.8277"));
}

TEST_F(CurrencyWindowTest, EnterMovesThroughTheBoxesAndTheRateAddsTheCurrency)
{
    BASE_hb window;
    expectEditor([](BASE_hb_Edit& editor) {
        // hasFocus() is true only in an active window, so the editor must be shown and active
        // before focus is moved by keys.
        testsupport::showActive(&editor);
        editor.CodeBox()->setFocus();
        editor.CodeBox()->setText(QStringLiteral("HKD"));
        testsupport::pressKey(editor.CodeBox(), Qt::Key_Return);
        EXPECT_TRUE(editor.NameBox()->hasFocus());
        editor.NameBox()->setText(QStringLiteral("港币"));
        testsupport::pressKey(editor.NameBox(), Qt::Key_Return);
        EXPECT_TRUE(editor.RateBox()->hasFocus());
        // Return in the empty rate box must not add anything, so the count stays at the two
        // currencies of SetUp. Only the second Return, with 0.9 in the box, adds HKD.
        testsupport::pressKey(editor.RateBox(), Qt::Key_Return);
        EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM bibie")).toInt(), 2) << "no rate yet: nothing pressed";
        editor.RateBox()->setText(QStringLiteral("0.9"));
        testsupport::pressKey(editor.RateBox(), Qt::Key_Return);
        // Adding leaves the editor open for another currency, so the test takes the shown form off
        // the screen itself.
        editor.hide();
    });
    window.Add();
    EXPECT_EQ(entries(window).last(), QStringLiteral("HKD|港币|0.9"));
}

TEST_F(CurrencyWindowTest, EditorRefusals)
{
    // Each row breaks one rule and leaves the other values acceptable. "abc" is refused like 0, as
    // not a positive rate, and "usd" collides with the stored USD, so codes are compared without
    // regard to case.
    const struct {
        const char* code;
        const char* name;
        const char* rate;
        const char* message;
        const char* selectedBox;
    } cases[] = {
        {"EUR", "欧元", "0", "记账汇率应该是正数！", "txtRate"},
        {"EUR", "欧元", "abc", "记账汇率应该是正数！", "txtRate"},
        {"usd", "欧元", "7", "输入的币别代码已经存在，请重新输入！", "txtCode"},
        {"EUR", "美元", "7", "输入的币别名称已经存在，请重新输入！", "txtName"},
    };
    BASE_hb window;
    for (const auto& c : cases) {
        // The anchors make the whole message count, not just a part of it. The box opens inside
        // the editor, so its answer has to be set up before Add.
        env.dialogs().expectMsgBox(QStringLiteral("^") + QString::fromUtf8(c.message) + u'$', dialogs::vbOK);
        // Capturing by reference is fine here because the work runs during Add, in the same pass
        // of the loop, while c still exists.
        expectEditor([&](BASE_hb_Edit& editor) {
            editor.CodeBox()->setText(QString::fromUtf8(c.code));
            editor.NameBox()->setText(QString::fromUtf8(c.name));
            editor.RateBox()->setText(QString::fromUtf8(c.rate));
            editor.Command1_Click();
            auto* box = editor.findChild<QLineEdit*>(QString::fromLatin1(c.selectedBox));
            // The box at fault keeps its text with all of it selected, so the next key typed
            // replaces the refused value.
            EXPECT_EQ(box->selectedText(), box->text()) << c.message;
        });
        window.Add();
    }
    // Four refusals leave both the list and the table at the two currencies of SetUp.
    EXPECT_EQ(entries(window).size(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM bibie")).toInt(), 2);
}

TEST_F(CurrencyWindowTest, ChangingACurrencyUpdatesItsEntryAndTheAccounts)
{
    // The account refers to its currency by name, not by code, and carries a copy of the rate.
    // Renaming 美元 or changing 6.5 therefore has to reach this row too, or the account would name a
    // currency that no longer exists.
    addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"), {},
               {{QStringLiteral("bbhs"), QStringLiteral("美元")}, {QStringLiteral("huilv"), QStringLiteral("6.5")}});
    BASE_hb window;
    window.lstHb()->setCurrentItem(window.lstHb()->topLevelItem(1));
    expectEditor([](BASE_hb_Edit& editor) {
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("币别修改"));
        EXPECT_EQ(editor.RateBox()->text(), QStringLiteral("6.5"));
        editor.NameBox()->setText(QStringLiteral("美金"));
        editor.RateBox()->setText(QStringLiteral("6.6"));
        editor.Command1_Click();
        EXPECT_EQ(editor.result(), int(QDialog::Accepted));
    });
    window.Modify();
    EXPECT_EQ(entries(window), (QStringList{QStringLiteral("RMB|人民币|"), QStringLiteral("USD|美金|6.6")}));
    EXPECT_EQ(text(QStringLiteral("SELECT bbhs & '|' & huilv FROM qpyeyjlj WHERE Facctid='1002'")), QStringLiteral("美金|6.6"));
}

// The rate box entered any way a bookkeeper enters it stores the rate typed or pasted, as typed: to the
// book's 4 rate decimals (a fifth is refused, never rounded away unseen) and the 8 integer digits its 13
// characters leave. A rate must be positive: zero is the editor's own refusal.
TEST_F(CurrencyWindowTest, TheRateTypedAnyWayIsTheRateStored)
{
    BASE_hb window;
    const testsupport::FigureRoom room{8, 4, false};
    std::vector<testsupport::TypedFigure> figures = testsupport::typedFigures();
    // This figure tells refusing from rounding: without its fifth decimal 6.82765 leaves 6.8276,
    // while rounding half up would give 6.8277.
    figures.push_back({QStringLiteral("6.82765")});
    for (const testsupport::Entry entry : testsupport::allEntries()) {
        for (const testsupport::TypedFigure& figure : figures) {
            // Read again on each pass, because the pass before stored its own rate and the box
            // opens with that one.
            const QString held = text(QStringLiteral("SELECT huilv2 FROM bibie WHERE bbdm='USD'"));
            const QString expected = testsupport::expectedFigure(figure, room, held);
            // A zero would be refused with a message and the editor would not accept, so such
            // figures have no place in this loop; EditorRefusals covers them.
            if (expected == QLatin1String("0"))
                continue;
            SCOPED_TRACE(std::string(testsupport::entryName(entry)) + ": " + figure.text.toStdString());
            window.lstHb()->setCurrentItem(window.lstHb()->topLevelItem(1));
            expectEditor([&](BASE_hb_Edit& editor) {
                testsupport::showActive(&editor);
                editor.NameBox()->setFocus(); // the focus comes from elsewhere
                // typeFigure is told no box, so the rate box has to be entered first, in the way
                // under test.
                testsupport::enterBox(editor.RateBox(), entry);
                testsupport::typeFigure(figure);
                editor.Command1_Click();
                EXPECT_EQ(editor.result(), int(QDialog::Accepted));
            });
            window.Modify();
            EXPECT_EQ(testsupport::canonicalFigure(text(QStringLiteral("SELECT huilv2 FROM bibie WHERE bbdm='USD'"))), expected);
        }
    }
}

TEST_F(CurrencyWindowTest, StandardCurrencyOpensReadOnlyAndStaysAsItIs)
{
    BASE_hb window;
    expectEditor([](BASE_hb_Edit& editor) {
        // The element type is spelled out because the boxes and the options are different widget
        // classes and only share QWidget.
        for (QWidget* w : std::initializer_list<QWidget*>{editor.CodeBox(), editor.NameBox(), editor.RateBox(),
                                                          editor.MultiplyOption(), editor.DivideOption()})
            EXPECT_FALSE(w->isEnabled());
        EXPECT_TRUE(editor.FirstButton()->isEnabled()) << "code and name suffice for the standard currency";
        // The empty rate passes here: the rule that a rate must be positive does not hold for the
        // standard currency, and no message is expected.
        editor.Command1_Click();
        EXPECT_EQ(editor.result(), int(QDialog::Accepted));
    });
    window.Modify();
    // Accepting writes no rate into the row; both rate columns still read empty.
    EXPECT_EQ(row(QStringLiteral("RMB")), QStringLiteral("RMB|人民币|*||"));
}

TEST_F(CurrencyWindowTest, DeletingCurrencies)
{
    // An account that names 美元 is enough to make USD undeletable. EUR, added next, is used nowhere
    // and is the one that may go.
    addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"), {}, {{QStringLiteral("bbhs"), QStringLiteral("美元")}});
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO bibie (bbdm, biming, zsfs) VALUES ('EUR', '欧元', '*')"));
    BASE_hb window;
    QTreeWidget* list = window.lstHb();

    // For the standard currency and for a used one the refusal comes at once. The question whether
    // to delete is expected only for EUR.
    env.dialogs().expectMsgBox(QStringLiteral("^不能删除记账本位币！$"), dialogs::vbOK);
    window.Delete();
    list->setCurrentItem(list->topLevelItem(1));
    env.dialogs().expectMsgBox(QStringLiteral("^币别【美元】已有发生，不能删除！$"), dialogs::vbOK);
    window.Delete();

    list->setCurrentItem(list->topLevelItem(2));
    // Answering no leaves all three entries. The same entry stays selected, so the second Delete
    // asks about EUR again.
    env.dialogs().expectMsgBox(QStringLiteral("真的想删除吗？"), dialogs::vbNo);
    window.Delete();
    EXPECT_EQ(list->topLevelItemCount(), 3);
    env.dialogs().expectMsgBox(QStringLiteral("真的想删除吗？"), dialogs::vbYes);
    window.Delete();
    EXPECT_EQ(column(QStringLiteral("SELECT bbdm FROM bibie")), (QStringList{QStringLiteral("RMB"), QStringLiteral("USD")}));
    EXPECT_EQ(window.selectedCode(), QStringLiteral("USD")) << "the new last entry";
    // Refusals and the delete question alike carry the exclamation icon. Only message boxes were
    // opened here, so the records need no sorting by kind.
    for (const auto& box : env.dialogs().recorded())
        EXPECT_EQ(box.icon, int(dialogs::vbExclamation)) << box.text.toStdString();
}

// A voucher line in the currency saved by another operator while the question is open keeps it.
TEST_F(CurrencyWindowTest, ACurrencyUsedWhileTheQuestionIsOpenStays)
{
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO bibie (bbdm, biming, zsfs) VALUES ('EUR', '欧元', '*')"));
    BASE_hb window;
    QTreeWidget* list = window.lstHb();
    list->setCurrentItem(list->topLevelItem(2));
    // The callback saves the voucher line while the question is on the screen, after the first
    // look for uses found none. Only a second look after the yes can find it. The line holds the
    // code EUR, whereas accounts hold the name, so both have to be searched.
    env.dialogs().expectMsgBox(QStringLiteral("真的想删除吗？"), dialogs::vbYes,
                               [] { addVoucherLine(QStringLiteral("1001"), 3, {{QStringLiteral("FcyId"), QStringLiteral("EUR")}}); });
    env.dialogs().expectMsgBox(QStringLiteral("^币别【欧元】已有发生，不能删除！$"), dialogs::vbOK);
    window.Delete();
    EXPECT_TRUE(column(QStringLiteral("SELECT bbdm FROM bibie")).contains(QStringLiteral("EUR")));
    EXPECT_EQ(list->topLevelItemCount(), 3);
}

TEST_F(CurrencyWindowTest, PrintOpensTheCurrencyListReport)
{
    BASE_hb window;
    // The report is a modal window of its own; returning Rejected closes it. What matters is what
    // it was called with: the property here and the report name below.
    env.dialogs().expectModal(QStringLiteral("PUB_Report"), [](QDialog& report) {
        EXPECT_EQ(report.property("transdata").toInt(), 11);
        return int(QDialog::Rejected);
    });
    window.Print();
    EXPECT_EQ(testsupport::CalledReport(), QStringLiteral("hb"));
}

TEST_F(CurrencyWindowTest, WithoutTheRightCurrenciesCanOnlyBeLookedAtAndPrinted)
{
    // The right is taken away before the window is made, since the buttons are checked straight
    // after that.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE xyyhglk SET x23=False"));
    BASE_hb window;
    for (const char* name : {"cmdAdd", "cmdModify", "cmdDelete"})
        EXPECT_FALSE(window.button(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_TRUE(window.button(QStringLiteral("cmdPrint"))->isEnabled());
    // The signal is emitted directly, so it arrives although cmdModify is disabled. The handler
    // has to look at the right itself.
    emit window.lstHb()->itemDoubleClicked(window.lstHb()->topLevelItem(1), 0); // opens no editor
}
