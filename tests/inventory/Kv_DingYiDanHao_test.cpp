// The numbering window "自动编号": the type's one numbering row, the start number check, and the
// fresh number handed to the calling form's sheet unless that form shows its document read-only.
#include "inventory/module/Kv_DingYiDanHao.h"

#include "InventoryBook.h"
#include "core/FormRegistry.h"
#include "inventory/sheet/JxcSheet.h"
#include "inventory/store/KvJxc.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "support/ScriptedDialogs.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

using inventorytest::InventoryBookTest;

// Drives the numbering window against a test book, from the fields it shows on opening, through
// Save and the row it stores, to the number that lands in a calling form's sheet. The fixture
// fixes both sources of a dated number: the book period is March 2024 and the clock stands at 16
// December 2026. Tests either open the window directly and call Save themselves, or queue a
// scripted answer and let ShowForSheet run it as a modal dialog. Stored rows are compared as one
// text, which makes a missing, changed or second row visible alike.
class NumberingWindowTest : public InventoryBookTest {
protected:
    void SetUp() override
    {
        InventoryBookTest::SetUp();
        setUpModule();
        setPeriod(2024, 3);
        app::setFixedNow(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
    }
    void TearDown() override
    {
        // The fixed clock is set through a free function and outlives the fixture, so it is
        // released here before the base class tears down the book.
        app::setFixedNow(std::nullopt);
        InventoryBookTest::TearDown();
    }
    // Rows are joined with a bar, so an exact match also proves there is only one row, and an
    // empty result means none was written. An empty column leaves two slashes side by side:
    // "-1/CG/0001///2000-01-01/Jxc" has nothing in fph and zhj.
    static QString numberingRows(const QString& type)
    {
        return column(QStringLiteral("SELECT [ddzz] & '/' & [zy] & '/' & [jkhj] & '/' & [fph] & '/' & [zhj] & '/' & [fsrq] & '/' & [dh] "
                                     "FROM [jxcgczb] WHERE [djlx]=") +
                      mdlDAO::QuoteSql(type + QStringLiteral("name")))
            .join(u'|');
    }
    static std::unique_ptr<Kv_DingYiDanHao> open(const QString& type, int locked = 0)
    {
        std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("Kv_定义单号"));
        EXPECT_TRUE(window);
        // The type has to be set before EnsureLoaded, because the prefix and the stored row shown
        // on loading depend on it.
        FormRegistry::SetMembers(*window, {{QStringLiteral("sDjlx"), type}, {QStringLiteral("sLocked"), locked}});
        app::EnsureLoaded(*window);
        return std::unique_ptr<Kv_DingYiDanHao>(static_cast<Kv_DingYiDanHao*>(window.release()));
    }
};

// A document form of the type on screen, with its sheet as Picture1 editing a document.
struct CallingForm {
    explicit CallingForm(const QString& type)
    {
        form.setObjectName(QStringLiteral("Kv") + type);
        sheet = new jxcsheet::JxcSheet(&form);
        sheet->setObjectName(QStringLiteral("Picture1"));
        // The document kind decides which field holds the number: the tests below find it in field
        // 12 for J06 and in field 2 for J02.
        sheet->SetCredenceType(type == QLatin1String("J06") ? 9 : 3);
        sheet->SetCols(8);
        sheet->ClearAllData();
        form.show();
    }
    QDialog form;
    // Owned by the form as its child, so it must not be deleted here.
    jxcsheet::JxcSheet* sheet = nullptr;
};

TEST_F(NumberingWindowTest, ATypeWithoutARowOpensWithItsPrefixAndOkCreatesTheOneRow)
{
    auto window = open(QStringLiteral("J02"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("自动编号"));
    EXPECT_TRUE(window->Option1[0]->isChecked());
    EXPECT_EQ(window->Text1->text(), QStringLiteral("CG"));
    EXPECT_EQ(window->Text2->text(), QStringLiteral("0001"));
    EXPECT_TRUE(window->Text3->text().isEmpty());
    EXPECT_FALSE(window->Text3->isEnabled());
    // The sample date 020521 comes from neither the period nor the fixed clock, so this label does
    // not show the number a document would get.
    EXPECT_EQ(window->Label6->text(), QStringLiteral("即： CG0205210001"));
    EXPECT_EQ(numberingRows(QStringLiteral("J02")), QString()) << "opening writes nothing";

    ASSERT_TRUE(window->Save());
    EXPECT_EQ(numberingRows(QStringLiteral("J02")), QStringLiteral("-1/CG/0001///2000-01-01/Jxc"));

    auto again = open(QStringLiteral("J02"));
    again->Option1[1]->setChecked(true);
    EXPECT_FALSE(again->Text1->isEnabled());
    again->Text3->setText(QStringLiteral("PO"));
    again->Text4->setText(QStringLiteral("7"));
    EXPECT_EQ(again->Label7->text(), QStringLiteral("即： PO7"));
    ASSERT_TRUE(again->Save());
    // Saving twice from the same window must change the existing row; a second insert would show
    // up as a bar in the next comparison.
    ASSERT_TRUE(again->Save());
    // Choosing the second option turns -1 into 0 but keeps CG and 0001, so the settings of the
    // first option survive the switch.
    EXPECT_EQ(numberingRows(QStringLiteral("J02")), QStringLiteral("0/CG/0001/PO/7/2000-01-01/Jxc"));
    EXPECT_EQ(KvJxc::GetDefaultDocumentNo(QStringLiteral("J02")), QStringLiteral("PO7"));

    auto reopened = open(QStringLiteral("J02"));
    EXPECT_TRUE(reopened->Option1[1]->isChecked());
    EXPECT_EQ(reopened->Text3->text(), QStringLiteral("PO"));
    EXPECT_TRUE(reopened->Text4->isEnabled());
}

TEST_F(NumberingWindowTest, StartNumbersAreDigitsOnly)
{
    auto window = open(QStringLiteral("J11"));
    // "-5" and "1e3" would pass a general number conversion, and " 1" would pass after trimming;
    // all are refused because each character must be a digit.
    for (const char* typed : {"12A", "-5", "1e3", " 1"}) {
        SCOPED_TRACE(typed);
        window->Text2->setText(QString::fromLatin1(typed));
        env.dialogs().expectMsgBox(QStringLiteral("^起始顺序号为数值型!$"), dialogs::vbOK);
        EXPECT_FALSE(window->Save());
        EXPECT_EQ(numberingRows(QStringLiteral("J11")), QString());
    }
    EXPECT_EQ(env.dialogs().recorded().last().title, QStringLiteral("Corvane财务软件"));
    // Text2 is made valid again so that only Text4 can cause the refusal. Text4 is checked even
    // though the row saved below has the first option chosen.
    window->Text2->setText(QStringLiteral("0001"));
    window->Text4->setText(QStringLiteral("x"));
    env.dialogs().expectMsgBox(QStringLiteral("^起始顺序号为数值型!$"), dialogs::vbOK);
    EXPECT_FALSE(window->Save());
    window->Text4->clear();
    window->Text2->clear();
    EXPECT_TRUE(window->Save()) << "an empty start number is accepted";
    EXPECT_EQ(numberingRows(QStringLiteral("J11")), QStringLiteral("-1/XD////2000-01-01/Jxc"));
}

TEST_F(NumberingWindowTest, TheCallingFormGetsTheFreshNumberUnlessItIsReadOnly)
{
    // Stands in for the user while the dialog is modal, so it has to be queued before each
    // ShowForSheet call. The cast relies on the expected dialog name matching this class.
    const auto pressOk = [](QDialog& dialog) {
        auto& window = static_cast<Kv_DingYiDanHao&>(dialog);
        window.Text2->setText(QStringLiteral("0050"));
        return window.Save() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };

    // Read-only: the row changes, the form's number does not.
    CallingForm viewing(QStringLiteral("J02"));
    viewing.sheet->SetTextRect(2, QStringLiteral("CG0001"));
    env.dialogs().expectModal(QStringLiteral("Kv_DingYiDanHao"), pressOk);
    Kv_DingYiDanHao::ShowForSheet(*viewing.sheet, QStringLiteral("J02"), true, true);
    EXPECT_EQ(viewing.sheet->model().TextRect(2), QStringLiteral("CG0001"));
    EXPECT_TRUE(viewing.sheet->model().CanExit);
    EXPECT_EQ(numberingRows(QStringLiteral("J02")), QStringLiteral("-1/CG/0050///2000-01-01/Jxc"));
    // Both J02 forms carry the same object name and live until the test ends; hiding this one
    // leaves only the editing form on screen.
    viewing.form.hide();

    // Editing: the fresh number goes into the drawn field and the document counts as changed.
    CallingForm editing(QStringLiteral("J02"));
    editing.sheet->SetTextRect(2, QStringLiteral("CG0001"));
    env.dialogs().expectModal(QStringLiteral("Kv_DingYiDanHao"), pressOk);
    Kv_DingYiDanHao::ShowForSheet(*editing.sheet, QStringLiteral("J02"), false, true);
    // The prefix CG, then 2403 from the book period, 16 from the day of the fixed clock, and the
    // start number 0050.
    EXPECT_EQ(editing.sheet->model().TextRect(2), QStringLiteral("CG2403160050"));
    EXPECT_FALSE(editing.sheet->model().CanExit);
    EXPECT_TRUE(editing.sheet->model().CanAdd_Pz);

    // With the edit box on the number field the number appears in the box, and stays when committed.
    editing.sheet->ClearAllData();
    editing.sheet->InTxtRect(2);
    env.dialogs().expectModal(QStringLiteral("Kv_DingYiDanHao"), pressOk);
    Kv_DingYiDanHao::ShowForSheet(*editing.sheet, QStringLiteral("J02"), false, false);
    // Read before the edit box is committed, so this proves the number reached the box itself;
    // LoseSetfocus then moves it into field 2.
    EXPECT_EQ(editing.sheet->Text(), QStringLiteral("CG2403160050"));
    EXPECT_FALSE(editing.sheet->model().CanExit);
    EXPECT_FALSE(editing.sheet->model().CanAdd_Pz) << "the orders keep their draft flag";
    editing.sheet->LoseSetfocus();
    EXPECT_EQ(editing.sheet->model().TextRect(2), QStringLiteral("CG2403160050"));
    editing.form.hide();

    // The payment sheet keeps its number in field 12.
    CallingForm payment(QStringLiteral("J06"));
    env.dialogs().expectModal(QStringLiteral("Kv_DingYiDanHao"), pressOk);
    Kv_DingYiDanHao::ShowForSheet(*payment.sheet, QStringLiteral("J06"), false, true);
    EXPECT_EQ(payment.sheet->model().TextRect(12), QStringLiteral("CK2403160050"));
    EXPECT_TRUE(payment.sheet->model().TextRect(2).isEmpty());

    // Cancel writes nothing and leaves the number.
    env.dialogs().expectModal(QStringLiteral("Kv_DingYiDanHao"), [](QDialog&) { return int(QDialog::Rejected); });
    // Starts from true, since a number handed over would turn the flag to false, as it did for the
    // J02 form.
    payment.sheet->model().CanExit = true;
    Kv_DingYiDanHao::ShowForSheet(*payment.sheet, QStringLiteral("J06"), false, true);
    EXPECT_TRUE(payment.sheet->model().CanExit);
}

TEST_F(NumberingWindowTest, ShowDocumentOpensOnlyTheTwentyTwoTypes)
{
    // A document opens in the form of its type on its id, staying on it; a code outside the 22 opens
    // nothing at all.
    QVariantMap handed;
    // The properties are copied while the dialog is still alive, as it may be gone once
    // ShowDocument returns.
    env.dialogs().expectModal(QStringLiteral("^KvJ03$"), [&handed](QDialog& d) {
        handed = {{QStringLiteral("IDJ03"), d.property("IDJ03")}, {QStringLiteral("gblnJxcOpenDoc"), d.property("gblnJxcOpenDoc")},
                  {QStringLiteral("NavigationOff"), d.property("NavigationOff")}};
        return int(QDialog::Rejected);
    });
    KvJxc::ShowDocument(QStringLiteral("J03"), 7);
    KvJxc::ShowDocument(QStringLiteral("J07"), 7);
    KvJxc::ShowDocument(QStringLiteral("Kv_J03"), 7);
    // One recorded dialog for three calls: J07 and the form-like name Kv_J03 opened nothing, not
    // even a message.
    EXPECT_EQ(env.dialogs().recorded().size(), 1);
    EXPECT_EQ(handed, (QVariantMap{{QStringLiteral("IDJ03"), QStringLiteral("7")}, {QStringLiteral("gblnJxcOpenDoc"), true},
                                   {QStringLiteral("NavigationOff"), true}}));
}

TEST_F(NumberingWindowTest, WindowForLooking)
{
    // Runs only on request and checks nothing; it draws the J12 window into a picture for a person
    // to look at.
    const QByteArray folder = qgetenv("CORVANE_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set CORVANE_SHOTS to a folder to look at the window";
    auto window = open(QStringLiteral("J12"));
    window->show();
    window->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/Kv_DingYiDanHao.png"));
}

} // namespace
