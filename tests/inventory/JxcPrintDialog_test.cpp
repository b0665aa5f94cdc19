// The dialog "打印单据": kinds, ranges and counts from the print buffer, the checks before a job, and
// the buffer emptied when it closes.
#include "inventory/printing/JxcPrintBuffer.h"
#include "inventory/sheet/JxcSheetModel.h"
#include "inventory/printing/JxcPrintPreview.h"
#include "inventory/store/JxcPrintSettings.h"
#include "inventory/printing/Kv_Report.h"

#include "InventoryBook.h"
#include "inventory/store/JxcPrintSettings.h"
#include "platform/print/Printers.h"
#include "support/UnnamedPdfPrinter.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Fills the print buffer directly and drives the dialog without showing it, so ranges, counts and
// refusals can be read from its fields. Windows the dialog would open have to be announced to
// env.dialogs() beforehand.
class PrintDialogTest : public inventorytest::InventoryBookTest {
protected:
    void SetUp() override
    {
        InventoryBookTest::SetUp();
        setUpModule();
    }
    void TearDown() override
    {
        // Removes the override a test may have set. Without this, the empty printer list of one
        // test would leave the following tests without a printer.
        printing::overrideInstalledPrinters(std::nullopt);
        InventoryBookTest::TearDown();
    }
    // All lines of a document share its number and id and differ in sxh. Several lines therefore
    // add rows to the buffer but just one document to the count.
    static void bufferDocument(const QString& dh, int id, const QString& kind, int lines = 1)
    {
        for (int t = 1; t <= lines; ++t)
            testsupport::InsertRow(QStringLiteral("jxcgcb_bak"),
                                   {{QStringLiteral("dh"), dh}, {QStringLiteral("id"), QString::number(id)},
                                    {QStringLiteral("sxh"), QString::number(t)}, {QStringLiteral("fplx"), kind},
                                    {QStringLiteral("fsrq"), QStringLiteral("2024-3-1")}});
    }
    // The dialog as the list window opens it for a month.
    static std::unique_ptr<Kv_Report> monthDialog(const QString& type)
    {
        auto dialog = std::make_unique<Kv_Report>();
        // Type and month have to be set before Form_Load, which fills the kinds, the month and the
        // range from them.
        dialog->DocType = type;
        dialog->TimeStr = 3;
        dialog->Form_Load();
        return dialog;
    }
    // First number, last number and document count, in that order, as the dialog shows them.
    static QStringList range(const Kv_Report& d)
    {
        return {d.txtNOFrom->text(), d.txtNOTo->text(), d.resumtxt->text()};
    }
    // Counts lines, not documents: a document of three lines gives 3.
    static int bufferRows() { return column(QStringLiteral("SELECT Count(*) FROM [jxcgcb_bak]")).value(0).toInt(); }
};

// The sheet has two goods lines but is one document, so the range runs from 12 to 12 with a count
// of 1. KindFixed locks the list on the kind the document was written with; in the month dialog
// below the same list can be changed.
TEST_F(PrintDialogTest, ADocumentPrintedFromItsFormFixesTheKindAndTheRange)
{
    jxcsheet::JxcSheetModel sheet;
    sheet.SetCols(12);
    sheet.SetTextRect(2, QStringLiteral("CG9"));
    sheet.SetTextArray(1, 0, QStringLiteral("螺丝"));
    sheet.SetTextArray(2, 0, QStringLiteral("螺母"));
    // The buffer must be filled before Form_Load, which takes the range from it.
    ASSERT_EQ(Kv_Jxc::FillSheetPrintBuffer(sheet, {QStringLiteral("J02"), QStringLiteral("12"), QStringLiteral("增值税发票"), {}}), 1);
    Kv_Report dialog;
    dialog.DocType = QStringLiteral("J02");
    dialog.TimeStr = 3;
    dialog.pFpLx = QStringLiteral("增值税发票");
    dialog.KindFixed = true;
    dialog.Form_Load();
    EXPECT_FALSE(dialog.txtlx->isEnabled());
    EXPECT_EQ(dialog.txtlx->currentText(), QStringLiteral("增值税发票"));
    EXPECT_EQ(dialog.cmbMonth->currentText(), QStringLiteral("3月"));
    EXPECT_EQ(range(dialog), (QStringList{"12", "12", "1"}));
}

// The four documents interleave two kinds, so a range taken over the whole buffer would give 4 to
// 11. The receipts are 4 and 9; number 4 has two lines and still counts once, which gives 4, 9, 2.
// A kind without documents shows three zeros and cannot be printed.
TEST_F(PrintDialogTest, EachKindOfAMonthHasItsOwnRangeAndCount)
{
    bufferDocument(QStringLiteral("A"), 4, QStringLiteral("收据"), 2);
    bufferDocument(QStringLiteral("B"), 7, QStringLiteral("普通发票"));
    bufferDocument(QStringLiteral("C"), 9, QStringLiteral("收据"));
    bufferDocument(QStringLiteral("D"), 11, QStringLiteral("普通发票"));
    auto dialog = monthDialog(QStringLiteral("J12"));
    EXPECT_TRUE(dialog->txtlx->isEnabled());
    EXPECT_EQ(dialog->Label5->text(), QStringLiteral("发票类别(&L)："));
    EXPECT_EQ(dialog->txtlx->currentText(), QStringLiteral("收据"));
    EXPECT_EQ(range(*dialog), (QStringList{"4", "9", "2"}));

    dialog->txtlx->setCurrentIndex(1);
    // Called explicitly after the index changes, as the fields are read right afterwards and must
    // already belong to the new kind.
    dialog->RefreshKind();
    EXPECT_EQ(range(*dialog), (QStringList{"7", "11", "2"}));

    dialog->txtlx->setCurrentIndex(2);
    dialog->RefreshKind();
    EXPECT_EQ(range(*dialog), (QStringList{"0", "0", "0"}));
    env.dialogs().expectMsgBox(QStringLiteral("没有符合条件的数据！"), dialogs::vbOK);
    EXPECT_FALSE(dialog->PrepareJob());
}

// The numbers have gaps, 3, 5 and 8. The range 4 to 8 is refused although 5 and 8 lie inside it,
// because 4 itself is no document. A reversed range of existing numbers gets the same message,
// while an empty box has one of its own.
TEST_F(PrintDialogTest, BothEndsOfTheRangeMustBeDocumentsOfTheJob)
{
    for (int id : {3, 5, 8})
        bufferDocument(QStringLiteral("R%1").arg(id), id, {});
    auto dialog = monthDialog(QStringLiteral("J03"));
    // J03 has a single kind, so there is nothing to choose and the list is locked.
    EXPECT_FALSE(dialog->txtlx->isEnabled());
    EXPECT_EQ(dialog->Label5->text(), QStringLiteral("单据类别(&L)："));
    EXPECT_EQ(dialog->txtlx->currentText(), QStringLiteral("采购入库单"));
    EXPECT_EQ(range(*dialog), (QStringList{"3", "8", "3"}));

    std::vector<JxcPrint::ColumnSet> previewed;
    // Takes the place of the preview window and keeps the column sets it is handed, so the test
    // sees whether a job was released and with what range.
    dialog->previewJob = [&previewed](const JxcPrint::ColumnSet& set) { previewed.push_back(set); };
    dialog->PreviewClicked();
    ASSERT_EQ(previewed.size(), 1u);
    EXPECT_EQ(previewed[0].title, QStringLiteral("采 购 入 库 单"));
    EXPECT_EQ(previewed[0].documentFilter, QStringLiteral(" and val(id)>=3 and val(id)<=8"));

    const struct {
        const char* from;
        const char* to;
        const char* message;
    } refused[] = {{"4", "8", "所选择的范围内没有符合条件的数据！"},
                   {"8", "3", "所选择的范围内没有符合条件的数据！"},
                   {"", "8", "请输入起始顺序号！"},
                   {"3", "", "请输入终止顺序号！"}};
    for (const auto& r : refused) {
        dialog->txtNOFrom->setText(QString::fromLatin1(r.from));
        dialog->txtNOTo->setText(QString::fromLatin1(r.to));
        env.dialogs().expectMsgBox(QString::fromUtf8(r.message), dialogs::vbOK);
        dialog->PreviewClicked();
    }
    // Still the one job from before the loop: none of the refused ranges got as far as the
    // preview.
    EXPECT_EQ(previewed.size(), 1u);
}

// The first preview of a book that never saved print settings opens at once on the defaults, most
// of the screen large; the size the user leaves it at is the size it opens at next time.
TEST_F(PrintDialogTest, TheFirstPreviewOpensOnTheDefaultsAtAReadableSizeThenAsLeft)
{
    // The test depends on a book without the settings table; with one, neither the message nor the
    // settings window below would appear.
    ASSERT_FALSE(mdlDAO::TableExists(QStringLiteral("VPrintInfo")));
    bufferDocument(QStringLiteral("R1"), 1, {});
    auto dialog = monthDialog(QStringLiteral("J03"));
    QSize opened;
    bool started = false;
    env.dialogs().expectModal(QStringLiteral("JxcPrintPreview"), [&](QDialog& preview) {
        // Showing the window starts the job, so the message and the settings window come up inside
        // this callback. Size and page count are read after it, when the start is done.
        preview.show();
        opened = preview.size();
        started = preview.isVisible() && static_cast<JxcPrintPreview&>(preview).control().pageCount() == 1;
        // Stands for the user resizing the window before closing it; this is the size the second
        // preview must come back with.
        preview.resize(700, 520);
        preview.reject();
        return int(QDialog::Rejected);
    });
    // a book without the settings is sent to the settings window, which makes them
    env.dialogs().expectMsgBox(QStringLiteral("^打印设置有误！请先调整\\.\\.\\."), dialogs::vbOK);
    env.dialogs().expectModal(QStringLiteral("fmVPrintSetting"), [](QDialog& settings) {
        // Showing the settings window is enough to create the table, so the start succeeds even
        // though the window is then rejected.
        settings.show();
        return int(QDialog::Rejected);
    });
    dialog->actPreview->trigger();
    EXPECT_TRUE(started);
    EXPECT_EQ(env.dialogs().recorded().size(), 3) << "the preview, the message and the settings";
    EXPECT_TRUE(mdlDAO::TableExists(QStringLiteral("VPrintInfo")));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Nine tenths of the screen area left free by the desktop. Multiplying first matters with
    // whole numbers: a width of 1000 gives 900, while 9 / 10 by itself is 0.
    EXPECT_EQ(opened, QSize(screen.width() * 9 / 10, screen.height() * 9 / 10));

    // Only the preview is announced this time, as the settings exist by now and the start needs no
    // help.
    env.dialogs().expectModal(QStringLiteral("JxcPrintPreview"), [&](QDialog& preview) {
        preview.show();
        opened = preview.size();
        preview.reject();
        return int(QDialog::Rejected);
    });
    dialog->actPreview->trigger();
    EXPECT_EQ(opened, QSize(700, 520));
}

// Settings that give no page are refused with what is wrong; the settings window opens, and the
// preview starts with the settings as the user left them.
TEST_F(PrintDialogTest, APreviewRefusedBySettingsSaysWhatIsWrong)
{
    bufferDocument(QStringLiteral("R1"), 1, {});
    JxcPrint::EnsurePrintInfoTable();
    // The messages are matched as patterns. The last one leaves the size of the paper open with
    // \d+, because it depends on the printer, but fixes the 400 by 100 mm the case sets.
    const struct {
        const char* name;
        std::function<void(JxcPrint::PrintInfo&)> set;
        const char* message;
    } cases[] = {
        {"no rows", [](JxcPrint::PrintInfo& p) { p.textRowAmount = 0; }, "打印设置有误！请先调整...\n正文行数为0，至少应为1行。"},
        {"automatic rows", [](JxcPrint::PrintInfo& p) { p.textRowAmount = -1; },
         "打印设置有误！请先调整...\n正文行数为“自动”，打印单据需要填写每张单据的正文行数。"},
        {"an area larger than the paper",
         [](JxcPrint::PrintInfo& p) {
             p.isUsePaperAvailableIn = 0;
             p.specificWidth = 400;
             p.specificHeight = 100;
         },
         "打印设置有误！请先调整\\.\\.\\.\n单据的打印区域（宽400毫米，高100毫米）大于纸张的可用范围（宽\\d+毫米，高\\d+毫米）。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh set of defaults for each case, so that a fault of the previous case does not mix
        // with this one.
        JxcPrint::PrintInfo info;
        c.set(info);
        JxcPrint::SavePrintInfo(JxcPrint::LoadPrintInfo(), info);
        auto dialog = monthDialog(QStringLiteral("J03"));
        // Drops what earlier cases recorded, so the count at the end of the loop covers this case
        // alone.
        env.dialogs().clear();
        bool started = false;
        env.dialogs().expectModal(QStringLiteral("JxcPrintPreview"), [&](QDialog& preview) {
            preview.show();
            started = preview.result() == 0 && preview.isVisible();
            return int(QDialog::Rejected);
        });
        // Anchored at both ends, so extra text around the reason fails the match too.
        env.dialogs().expectMsgBox(QStringLiteral("^") + QString::fromUtf8(c.message) + u'$', dialogs::vbOK);
        env.dialogs().expectModal(QStringLiteral("fmVPrintSetting"), [](QDialog&) {
            // Puts the defaults back as the user would, and the defaults do give pages. The window
            // still returns Rejected, which shows that the next start goes by the stored settings.
            JxcPrint::SavePrintInfo(JxcPrint::LoadPrintInfo(), JxcPrint::PrintInfo{});
            return int(QDialog::Rejected);
        });
        dialog->actPreview->trigger();
        EXPECT_TRUE(started);
        QStringList texts;
        for (const auto& box : env.dialogs().recorded())
            texts << box.text;
        EXPECT_EQ(texts.size(), 3) << texts.join(u'\n').toStdString();
    }
}

// The check asks for Acceptable, so input that is merely incomplete counts as refused as well. A
// sign or a decimal point is turned down along with letters, since a number here is a plain
// document number.
TEST_F(PrintDialogTest, TheRangeBoxesTakeDigitsOnly)
{
    auto dialog = monthDialog(QStringLiteral("J03"));
    int position = 0;
    for (const char* text : {"a", "-1", "1.5", "12"}) {
        // validate takes the text and the position by reference and may change them, so it needs a
        // variable of its own.
        QString typed = QString::fromLatin1(text);
        const bool accepted = dialog->txtNOFrom->validator()->validate(typed, position) == QValidator::Acceptable;
        EXPECT_EQ(accepted, std::string(text) == "12") << text;
    }
}

TEST_F(PrintDialogTest, ClosingEmptiesTheBuffer)
{
    bufferDocument(QStringLiteral("A"), 1, {}, 3);
    auto dialog = monthDialog(QStringLiteral("J21"));
    // Makes sure there is something to remove; otherwise the empty buffer after closing would
    // prove nothing.
    ASSERT_EQ(bufferRows(), 3);
    dialog->reject();
    EXPECT_EQ(bufferRows(), 0);
}

// "打印" to the PDF printer whose file choice is cancelled: no box follows, and the dialog stays.
TEST_F(PrintDialogTest, ACancelledPdfFileEndsThePrintQuietly)
{
    // Without the settings table the job would fail to start, and the print would end before a
    // file was asked for.
    JxcPrint::EnsurePrintInfoTable();
    bufferDocument(QStringLiteral("L1"), 1, {}, 2);
    const testsupport::UnnamedPdfPrinter pdf;
    auto dialog = monthDialog(QStringLiteral("J21"));
    env.dialogs().expectFile(std::nullopt);
    dialog->PrintClicked();
    // The file window is the only entry, so no error or success box followed the cancel.
    EXPECT_EQ(env.dialogs().recorded().size(), 1);
    EXPECT_FALSE(printing::SystemPrinter().jobOpen());
    // The range is unchanged after the cancel, so the user can print again from the same dialog.
    EXPECT_EQ(range(*dialog), (QStringList{"1", "1", "1"}));
}

TEST_F(PrintDialogTest, WithoutAPrinterOnlyReturnIsLeft)
{
    // An empty list means that no printer is installed. It has to be in place before the dialog
    // loads, because the message comes and the buttons are disabled during Form_Load.
    printing::overrideInstalledPrinters(QStringList{});
    env.dialogs().expectMsgBox(QStringLiteral("没有安装打印机！请先安装打印机后再进行打印..."), dialogs::vbOK);
    auto dialog = monthDialog(QStringLiteral("J21"));
    EXPECT_FALSE(dialog->actPrint->isEnabled());
    EXPECT_FALSE(dialog->actPreview->isEnabled());
    EXPECT_FALSE(dialog->actPrintSetting->isEnabled());
    EXPECT_EQ(env.dialogs().recorded().value(0).title, QStringLiteral("打印单据"));
}

} // namespace

namespace {

// Starts from a form's sheet instead of a filled buffer, and follows the way from there through
// the dialog to the emptied buffer. The printer override is undone after each test here as well.
class PrintFromFormTest : public inventorytest::InventoryBookTest {
protected:
    void TearDown() override
    {
        printing::overrideInstalledPrinters(std::nullopt);
        InventoryBookTest::TearDown();
    }
    // The smallest sheet that can be printed, with one goods line. The label 3 is what the dialog
    // later shows as the month 3月.
    static jxcsheet::JxcSheetModel sheet()
    {
        jxcsheet::JxcSheetModel s;
        s.SetCols(12);
        s.SetLabel(2, QStringLiteral("3"));
        s.SetTextRect(2, QStringLiteral("QT1"));
        s.SetTextArray(1, 0, QStringLiteral("货"));
        return s;
    }
};

TEST_F(PrintFromFormTest, AFormOpensTheDialogOnItsDocumentAndTheBufferIsEmptyAfterwards)
{
    setUpModule();
    // The fields are checked inside the callback, while the dialog is open; rejecting it there is
    // what empties the buffer.
    env.dialogs().expectModal(QStringLiteral("Kv_Report"), [](QDialog& d) {
        auto& dialog = static_cast<Kv_Report&>(d);
        // J25 is not a typed type: the 盘盈 passed with the document does not become a kind in the
        // list, which stays empty and locked.
        EXPECT_EQ(dialog.txtlx->currentText(), QString());
        EXPECT_FALSE(dialog.txtlx->isEnabled());
        EXPECT_EQ(dialog.cmbMonth->currentText(), QStringLiteral("3月"));
        EXPECT_EQ(dialog.resumtxt->text(), QStringLiteral("1"));
        dialog.reject();
        return int(QDialog::Rejected);
    });
    // The result is true although the dialog was closed with Rejected: it reports that the dialog
    // was opened, not that anything was printed.
    EXPECT_TRUE(Kv_Jxc::PrintSheetDocument(nullptr, sheet(), {QStringLiteral("J25"), QStringLiteral("6"), QStringLiteral("盘盈"), {}}));
    EXPECT_EQ(column(QStringLiteral("SELECT Count(*) FROM [jxcgcb_bak]")), QStringList{QStringLiteral("0")});
}

// The printer is looked for before the buffer is filled and before the dialog opens. No rows are
// left behind, which matters because it is the closing of the dialog that would clear them.
TEST_F(PrintFromFormTest, WithoutAPrinterNothingIsWritten)
{
    printing::overrideInstalledPrinters(QStringList{});
    env.dialogs().expectMsgBox(QStringLiteral("没有安装打印机！请先安装打印机后再试..."), dialogs::vbOK);
    EXPECT_FALSE(Kv_Jxc::PrintSheetDocument(nullptr, sheet(), {QStringLiteral("J21"), QStringLiteral("1"), {}, {}}));
    EXPECT_EQ(column(QStringLiteral("SELECT Count(*) FROM [jxcgcb_bak]")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(env.dialogs().recorded().value(0).title, QStringLiteral("单据打印"));
}

} // namespace
