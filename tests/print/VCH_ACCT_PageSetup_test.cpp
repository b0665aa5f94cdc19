// The page-setup window: what each kind enables, the checks before a save, what is stored and restored.
#include "print/VCH_ACCT_PageSetup.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "platform/print/Printers.h"
#include "print/engine/CAccountDesign.h"
#include "print/engine/CPageSetup.h"
#include "print/engine/CVoucherDesign.h"
#include "print/engine/PrintJob.h"
#include "platform/vb/vb.h"
#include "support/ChartBook.h"
#include "support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test edits rows of qp_va_PageSetup by SQL, opens the window on one kind and compares the
// controls with the row. The printer settings are shared by the whole process, so the fixture
// copies them before changing a field and puts the copy back afterwards.
class PageSetupWindowTest : public charttest::ChartBookTest {
protected:
    void SetUp() override
    {
        ChartBookTest::SetUp();
        // currentPrinter() gives a reference, so this copy has to be taken before the lines below
        // write through it.
        saved_ = printing::currentPrinter();
        // A printable area of 210 × 287 mm (cut to whole millimetres).
        printing::currentPrinter().widthTwips = static_cast<int>(210.4 * 1440 / 25.4);
        // 287.6 mm becomes 16304 twips, which is 287.58 mm again. Cutting gives 287 and rounding
        // would give 288, so the PaperHeight of 287 checked further down tells the two apart.
        printing::currentPrinter().heightTwips = static_cast<int>(287.6 * 1440 / 25.4);
        printing::currentPrinter().orientation = 1;
    }
    void TearDown() override
    {
        printing::currentPrinter() = saved_;
        ChartBookTest::TearDown();
    }
    // The assignments go into the SET clause as written, so callers pass finished SQL. The row
    // changes behind any window already open; call this before open() when the window has to show
    // the new values.
    static void set(const QString& kind, const QString& assignments)
    {
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qp_va_PageSetup] SET %1 WHERE [cType]='%2'").arg(assignments, kind));
    }
    // mstrFlag selects the row that Initialise() loads, so it has to be set first. The form is
    // never shown here; tests call its methods and read its widgets directly.
    static std::unique_ptr<VCH_ACCT_PageSetup> open(const QString& kind)
    {
        auto form = std::make_unique<VCH_ACCT_PageSetup>();
        form->mstrFlag = kind;
        form->Initialise();
        return form;
    }
    // Returns the column as text, which is why numbers and flags are compared with strings such as
    // "9" or "1".
    static QString stored(const QString& kind, const QString& column)
    {
        return text(QStringLiteral("SELECT [%1] FROM [qp_va_PageSetup] WHERE [cType]='%2'").arg(column, kind));
    }
    printing::PrinterSettings saved_;
};

TEST_F(PageSetupWindowTest, VoucherKindHasNoStationeryNorColumnWidthsAndRestoresVoucherDefaults)
{
    set(QStringLiteral("Voucher"), QStringLiteral("[byUseSpecialFormat]=0, [TextRowAmount]=9"));
    auto form = open(QStringLiteral("Voucher"));
    EXPECT_FALSE(form->chkUseSpecialFormat->isEnabled());
    EXPECT_FALSE(form->fraColumnWidth->isEnabled());
    EXPECT_EQ(form->txtTextRowAmount->text(), QStringLiteral("9"));
    // Loading fills the controls by program, and that must not count as an edit, or every close
    // would ask about saving.
    EXPECT_TRUE(form->Unchanged());
    set(QStringLiteral("Voucher"), QStringLiteral("[byUseSpecialFormat]=1"));
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectMsgBox(QStringLiteral("你真的要恢复默认打印设置吗？"), dialogs::vbYes);
    // The row's flag was set to 1 after the form had loaded 0. Finding 1 afterwards shows that the
    // restore neither resets that column nor writes the form's older 0 over it, while the row
    // count goes from 9 to 5 in both the table and the box.
    form->RestoreDefaultSetup();
    EXPECT_EQ(stored(QStringLiteral("Voucher"), QStringLiteral("TextRowAmount")), QStringLiteral("5"));
    EXPECT_EQ(stored(QStringLiteral("Voucher"), QStringLiteral("byUseSpecialFormat")), QStringLiteral("1"));
    EXPECT_EQ(form->txtTextRowAmount->text(), QStringLiteral("5"));
}

TEST_F(PageSetupWindowTest, RestoreAnsweredNoDropsUnsavedEditsAndBookKindRestoresThirtyRows)
{
    auto form = open(QStringLiteral("ZB_PZHZ"));
    form->txtTextRowAmount->setText(QStringLiteral("77"));
    testsupport::ScriptedDialogs dialogs;
    // The answers are used in the order they are scripted: No for the first restore, Yes for the
    // second. The text only has to match part of the message.
    dialogs.expectMsgBox(QStringLiteral("恢复默认"), dialogs::vbNo).expectMsgBox(QStringLiteral("恢复默认"), dialogs::vbYes);
    form->RestoreDefaultSetup();
    // Answering No still reloads the form, so the typed 77 disappears although nothing was
    // restored.
    EXPECT_NE(form->txtTextRowAmount->text(), QStringLiteral("77"));
    form->RestoreDefaultSetup();
    EXPECT_EQ(stored(QStringLiteral("ZB_PZHZ"), QStringLiteral("TextRowAmount")), QStringLiteral("30"));
    // Restoring also clears the stored printer name. In Qt a null QString equals an empty one, so
    // this holds for either.
    EXPECT_EQ(stored(QStringLiteral("ZB_PZHZ"), QStringLiteral("sDeviceName")), QString());
}

TEST_F(PageSetupWindowTest, ChecksRefuseTheFirstFailingValue)
{
    // One row of input with the message it must raise; a null message means that the values pass.
    struct Case {
        // Chooses the check to run: true tests the margins against the printable area, false tests
        // the given width against it.
        bool paperArea;
        const char *up, *down, *left, *width, *rows, *message;
    };
    // Values on both sides of each limit. Up and down of 140 + 137 = 277 leave 10 of 287 mm and
    // are refused, while 140 + 136 = 276 leave 11 and pass. Left 105 with the fixed right 95
    // leaves 10 of 210 mm and is refused. A width of 210 passes and 211 does not. An empty row
    // count is refused, but 自动 is a valid one.
    const Case cases[] = {
        {true, "140", "137", "10", "100", "5", "上、下边距设定超出范围！"},
        {true, "140", "136", "10", "100", "5", nullptr},
        {true, "10", "10", "105", "100", "5", "左、右边距设定超出范围！"},
        {false, "10", "10", "10", "210", "5", nullptr},
        {false, "10", "10", "10", "211", "5", "指定宽度超出可用宽度！"},
        {true, "10", "10", "10", "100", "", "请输入正文行数！"},
        {true, "10", "10", "10", "100", "自动", nullptr},
    };
    // One form serves all the cases, so the loop sets every field again and no value carries over
    // from the case before.
    auto form = open(QStringLiteral("Voucher"));
    for (const Case& c : cases) {
        form->chkUsePaperArea->setChecked(c.paperArea);
        form->txtMargin[0]->setText(QString::fromUtf8(c.up));
        form->txtMargin[1]->setText(QString::fromUtf8(c.down));
        form->txtMargin[2]->setText(QString::fromUtf8(c.left));
        // The right margin stays at 95 in every case, so only the left one decides: 10 + 95 fits,
        // 105 + 95 does not.
        form->txtMargin[3]->setText(QStringLiteral("95"));
        form->txtWidth->setText(QString::fromUtf8(c.width));
        form->txtHeight->setText(QStringLiteral("100"));
        form->txtTextRowAmount->setText(QString::fromUtf8(c.rows));
        testsupport::ScriptedDialogs dialogs;
        if (c.message)
            dialogs.expectMsgBox(QString::fromUtf8(c.message), dialogs::vbOK);
        // CheckPageSetup() returns true when it has refused a value, not when all is well, so the
        // expected result is simply whether the case has a message.
        EXPECT_EQ(form->CheckPageSetup(), c.message != nullptr) << c.up << ' ' << c.down << ' ' << c.width;
    }
}

// A new book ships a design for every setup type the stationery printers serve: the dialog offers
// 使用套打 with the design the setup names, the design loads, its columns fill its frame exactly and
// the whole form fits the setup's paper at the design's own margins.
TEST_F(PageSetupWindowTest, EveryStationeryKindOffersTheDesignItsSetupNames)
{
    const char* const kinds[] = {"ZB_CGZZ", "ZB_ZZYE", "ZB_CGMX", "ZB_CGRJ", "ZB_SLMX", "ZB_JDDL",
                                 "PZ_JZ_LX", "PZ_SK_LX", "PZ_FK_LX", "PZ_JW_LX", "PZ_SW_LX", "PZ_FW_LX"};
    for (const char* k : kinds) {
        const QString kind = QString::fromLatin1(k);
        SCOPED_TRACE(k);
        const QString code = stored(kind, QStringLiteral("sSpecialFormat"));
        // The code is the key for both design lookups below. A failed ASSERT leaves the whole
        // test, so the kinds after this one are then not tried.
        ASSERT_FALSE(code.isEmpty());
        auto form = open(kind);
        EXPECT_TRUE(form->pbUseSpecialFormat);
        EXPECT_TRUE(form->chkUseSpecialFormat->isEnabled());
        // findText() returns -1 when the entry is missing, so any index from 0 up means the design
        // is offered.
        EXPECT_GE(form->cboSpecialFormat->findText(code), 0) << code.toStdString();
        const float paperWidth = float(vb::Val(stored(kind, QStringLiteral("PaperWidth"))));
        // Both branches below fill these five values from their own design class, so the two
        // checks at the end of the loop apply to books and vouchers alike.
        float frame = 0, columns = 0, border = 0, left = 0, right = 0;
        if (kind.startsWith(QStringLiteral("ZB_"))) {
            CAccountDesign design;
            design.FormatCode = code;
            ASSERT_TRUE(design.GetDesignByCode());
            // The journal ZB_CGRJ has no design type of its own; its design carries the type
            // ZB_CGMX. For the other book kinds, type and kind are the same.
            EXPECT_EQ(design.AccountType, kind == QStringLiteral("ZB_CGRJ") ? QStringLiteral("ZB_CGMX") : kind)
                << "the journal prints on the detail ledger's stationery";
            EXPECT_GT(design.TextRowTotal, 0);
            // a multi-column design gives its first column group; the sub-columns repeat
            const int shown = design.MultiCols > 0 ? 8 + design.MultiCols : design.ColTotal;
            // Columns count from 1. With MultiCols = 3 the loop adds columns 1 to 11; with
            // MultiCols = 0 it adds all ColTotal columns.
            for (int c = 1; c <= shown; ++c)
                columns += design.ColsWidth(c);
            frame = design.OuterBorderWidth();
            border = design.BorderLineWidth;
            left = design.MarginLeft;
            right = design.MarginRight;
        } else {
            CVoucherDesign design;
            design.FormatCode = code;
            ASSERT_TRUE(design.GetDesignByCode());
            EXPECT_EQ(design.VoucherType, kind);
            // Only the kinds PZ_JW_LX, PZ_SW_LX and PZ_FW_LX contain a W, and those are the ones
            // whose design must be marked foreign.
            EXPECT_EQ(design.IsForeign, kind.contains(QLatin1Char('W')));
            // ColumnAmount tells which widths count. 3 is abstract, subject and credit; 4 adds
            // debit; 5 adds foreign amount and rate to the first three; 6 has them all. Adding a
            // width that the design does not use would make the sum exceed the frame.
            const bool twoSides = design.ColumnAmount == 4 || design.ColumnAmount == 6;
            const bool foreign = design.ColumnAmount >= 5;
            columns = design.AbstractWidth + design.SubjectWidth + design.CreditWidth + (twoSides ? design.DebitWidth : 0) +
                      (foreign ? design.ForeignWidth + design.ExchrateWidth : 0);
            frame = design.OuterBorderWidth();
            border = design.BorderLineWidth;
            // The attachment title needs room beside the frame, so its offset and width are added
            // to the margin before the fit is tested.
            left = design.MarginLeft + design.AttachmentTitle1Left() + design.AttachmentTitle1Width();
            right = design.MarginRight;
        }
        // The widths are sums of floats, so the comparison allows for rounding in the last few
        // bits and nothing more.
        EXPECT_FLOAT_EQ(columns, frame);
        // The border line counts twice, once for each side of the frame.
        EXPECT_LE(left + frame + 2 * border + right, paperWidth);
    }
}

TEST_F(PageSetupWindowTest, StationeryKindWithDesignSwitchesTheControlsAndChecksTheOffsets)
{
    // The design has to exist before the window opens, as it is what makes stationery available
    // for this kind. Its margins 7, 8, 9 and 6 differ from the 10 set in the row below, so the
    // source of a shown margin can be told.
    testsupport::InsertRow(QStringLiteral("ac_PageSetup_Special"),
                           {{QStringLiteral("FormatCode"), QStringLiteral("汇总A")},
                            {QStringLiteral("AccountType"), QStringLiteral("ZB_PZHZ")},
                            {QStringLiteral("MarginUp"), 7}, {QStringLiteral("MarginDown"), 8},
                            {QStringLiteral("MarginLeft"), 9}, {QStringLiteral("MarginRight"), 6}});
    set(QStringLiteral("ZB_PZHZ"), QStringLiteral("[byUseSpecialFormat]=0, [IsUsePaperAvailableArea]=0, [UpMargin]=10, [DownMargin]=10"));
    auto form = open(QStringLiteral("ZB_PZHZ"));
    ASSERT_TRUE(form->pbUseSpecialFormat);
    ASSERT_TRUE(form->chkUseSpecialFormat->isEnabled());
    // The offsets apply to stationery only and stay disabled until the box is ticked.
    EXPECT_FALSE(form->txtOffsetLeft->isEnabled());
    form->chkUseSpecialFormat->setChecked(true);
    // The row holds 0 for the paper area, so this tick comes from choosing stationery. Area and
    // row count are locked at the same time.
    EXPECT_TRUE(form->chkUsePaperArea->isChecked());
    EXPECT_FALSE(form->fraArea->isEnabled());
    EXPECT_FALSE(form->txtTextRowAmount->isEnabled());
    EXPECT_TRUE(form->txtOffsetLeft->isEnabled());
    EXPECT_FALSE(form->Unchanged());
    form->cboSpecialFormat->setCurrentIndex(0);
    // setCurrentIndex() does not emit activated(), which Qt sends only for a choice made by the
    // user, so the test emits it to have the design's margins loaded.
    emit form->cboSpecialFormat->activated(0);
    // txtMargin runs up, down, left, right: index 0 takes MarginUp = 7 and index 3 takes
    // MarginRight = 6.
    EXPECT_EQ(form->txtMargin[0]->text(), QStringLiteral("7"));
    EXPECT_EQ(form->txtMargin[3]->text(), QStringLiteral("6"));
    form->txtOffsetLeft->clear();
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectMsgBox(QStringLiteral("请输入正确的左偏移数值！"), dialogs::vbOK);
    // True again means refused: with stationery on, an empty left offset is not accepted.
    EXPECT_TRUE(form->CheckPageSetup());
}

TEST_F(PageSetupWindowTest, SaveStoresTheFormAndTheCurrentPrinter)
{
    set(QStringLiteral("ZB_PZHZ"), QStringLiteral("[ChequeNumberWidth]=0"));
    auto form = open(QStringLiteral("ZB_PZHZ"));
    // A stored width of 0 loads as the column's replacement value.
    EXPECT_EQ(form->txtColumnWidth[6]->value(), 15);
    testsupport::ScriptedDialogs dialogs;
    // The font dialog is answered with 5 points, below the smallest size that is stored, so that
    // the limit shows in the saved row.
    dialogs.answerFont([](const QFont&) {
        QFont tiny(QStringLiteral("黑体"));
        tiny.setPointSizeF(5);
        tiny.setBold(true);
        return std::optional<QFont>(tiny);
    });
    // Index 2 is the body text font; its result lands in the TextFont columns.
    form->ChooseFont(2);
    form->txtTextRowAmount->setText(QStringLiteral("自动"));
    form->SavePageSetup();
    // The chosen 5 points are stored as 8, while bold is kept as chosen.
    EXPECT_EQ(stored(QStringLiteral("ZB_PZHZ"), QStringLiteral("TextFontSize")), QStringLiteral("8"));
    EXPECT_TRUE(vb::CBool(scalar(QStringLiteral("SELECT [TextFontBold] FROM [qp_va_PageSetup] WHERE [cType]='ZB_PZHZ'"))));
    // 自动 is stored as the number -1, and the window opened at the end of the test must turn it
    // back into 自动.
    EXPECT_EQ(stored(QStringLiteral("ZB_PZHZ"), QStringLiteral("TextRowAmount")), QStringLiteral("-1"));
    // The replacement width is written back on saving, so the 0 in the row becomes 15 although
    // nobody touched the box.
    EXPECT_EQ(stored(QStringLiteral("ZB_PZHZ"), QStringLiteral("ChequeNumberWidth")), QStringLiteral("15"));
    EXPECT_EQ(stored(QStringLiteral("ZB_PZHZ"), QStringLiteral("PaperHeight")), QStringLiteral("287"));
    EXPECT_EQ(stored(QStringLiteral("ZB_PZHZ"), QStringLiteral("sDeviceName")), printing::currentPrinter().deviceName);
    auto again = open(QStringLiteral("ZB_PZHZ"));
    EXPECT_EQ(again->txtTextRowAmount->text(), QStringLiteral("自动"));
}

TEST_F(PageSetupWindowTest, ClosingAfterAChangeAsksAndNoLeavesTheRowAlone)
{
    set(QStringLiteral("Voucher"), QStringLiteral("[byColorPrinter]=0"));
    auto form = open(QStringLiteral("Voucher"));
    // Nothing has changed, so the close is allowed without a question.
    EXPECT_TRUE(form->ConfirmSaveOnClose());
    form->chkColorPrinter->setChecked(true);
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectMsgBox(QStringLiteral("设置已经发生变化，是否保存？"), dialogs::vbNo)
        .expectMsgBox(QStringLiteral("设置已经发生变化，是否保存？"), dialogs::vbYes);
    // No also returns true, meaning the window may close, but the row is not written. The form
    // keeps its edit, so the next call asks again and Yes then stores the 1.
    EXPECT_TRUE(form->ConfirmSaveOnClose());
    EXPECT_EQ(stored(QStringLiteral("Voucher"), QStringLiteral("byColorPrinter")), QStringLiteral("0"));
    EXPECT_TRUE(form->ConfirmSaveOnClose());
    EXPECT_EQ(stored(QStringLiteral("Voucher"), QStringLiteral("byColorPrinter")), QStringLiteral("1"));
}

// Typed as a user types: a click into a number box selects its figure, so that the digits replace
// it; Enter walks the boxes and presses no button (no font dialog, nothing marked changed), so that
// 关闭 closes without asking.
TEST_F(PageSetupWindowTest, ClickedBoxesAreReplacedByTypingAndEnterOnlyMovesOn)
{
    set(QStringLiteral("Voucher"), QStringLiteral("[UpMargin]=10, [SpecificWidth]=209"));
    testsupport::ScriptedDialogs dialogs;
    // The checks below run inside the callback. This flag makes the test fail if the window never
    // opens, instead of passing with nothing checked.
    bool opened = false;
    dialogs.expectModal(QStringLiteral("^VCH_ACCT_PageSetup$"), [&](QDialog& window) {
        auto& form = static_cast<VCH_ACCT_PageSetup&>(window);
        form.show();
        // Without an active window focusWidget() would be null and the Enter keys would have no
        // target.
        QApplication::setActiveWindow(&form);
        opened = true;
        const auto click = [](QLineEdit* box) {
            // Clicks near the left edge of the box. Events queued by the click are then processed,
            // so they take effect before any key arrives.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
            QCoreApplication::processEvents();
        };
        click(form.txtWidth);
        // Enter follows this order from the width box: height, then the up, down, left and right
        // margins.
        for (QLineEdit* next : {form.txtHeight, form.txtMargin[0], form.txtMargin[1], form.txtMargin[2], form.txtMargin[3]}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), next);
        }
        // The window itself is recorded as Modal, so only a record of another kind would show that
        // Enter had pressed a button.
        for (const auto& box : dialogs.recorded())
            EXPECT_EQ(box.kind, QStringLiteral("Modal")) << "no font dialog, no message: " << box.text.toStdString();
        EXPECT_TRUE(form.ConfirmSaveOnClose()) << "nothing typed, nothing to ask";

        // The row holds an upper margin of 10 and a width of 209. If the click only placed the
        // cursor, old and new digits would join, for example to 1510.
        const std::pair<QLineEdit*, const char*> typed[] = {{form.txtMargin[0], "15"}, {form.txtWidth, "150"}};
        for (const auto& [box, digits] : typed) {
            click(box);
            QTest::keyClicks(box, QString::fromLatin1(digits));
            EXPECT_EQ(box->text(), QString::fromLatin1(digits));
        }
        // Scripted only now, because up to this point no question may appear.
        dialogs.expectMsgBox(QStringLiteral("设置已经发生变化，是否保存？"), dialogs::vbNo);
        form.cmdFunction[3]->click();
        return int(QDialog::Rejected);
    });
    // Opens the window through the registry by name, with the kind passed as a named value, rather
    // than through open().
    FormRegistry::ShowByName(QStringLiteral("VCH_ACCT_PageSetup"), nullptr, {{QStringLiteral("mstrFlag"), QStringLiteral("Voucher")}});
    EXPECT_TRUE(opened);
}

} // namespace

// A printer with two input slots: the slot chosen in the printer set-up of a book's page setup is
// kept in the book and handed to the printer when that page setup prints, whatever the current
// printer holds by then.
TEST_F(PageSetupWindowTest, ChosenPaperSourceIsKeptWithTheBookAndAppliedWhenPrinting)
{
    const QString office = QStringLiteral("办公室打印机");
    printing::overrideInstalledPrinters(QStringList{office, printing::pdfPrinterName()});
    printing::overridePaperSources(QMap<QString, QList<printing::PaperSource>>{
        {office, {{QStringLiteral("tray-1"), QStringLiteral("纸盒 1")}, {QStringLiteral("manual"), QStringLiteral("手动进纸")}}}});
    printing::currentPrinter().deviceName = office;
    // The printer starts without a source, so the manual feed saved later can only come from the
    // dialog's answer.
    printing::currentPrinter().paperSource.clear();
    CPageSetup before;
    before.SetupName = QStringLiteral("ZB_PZHZ");
    ASSERT_TRUE(before.GetSetupByType());
    EXPECT_TRUE(before.PaperSource.isEmpty()) << "a book that never chose one leaves it to the printer";

    auto form = open(QStringLiteral("ZB_PZHZ"));
    testsupport::ScriptedDialogs dialogs;
    dialogs.answerPageSetup([&](const dialogs::PageSetupRequest& req) {
        EXPECT_EQ(req.printerName, office);
        // The request offers the sources as pairs of identifier and display name, in the printer's
        // own order.
        EXPECT_EQ(req.paperSources, (QList<QPair<QString, QString>>{{QStringLiteral("tray-1"), QStringLiteral("纸盒 1")},
                                                                    {QStringLiteral("manual"), QStringLiteral("手动进纸")}}));
        dialogs::PageSetupRequest out = req;
        out.paperSource = QStringLiteral("manual");
        return std::optional(out);
    });
    form->SetupPrinter();
    // The label shows the display name, while the Spare1 column below holds the identifier manual.
    EXPECT_EQ(form->lblPaperSource->text(), QStringLiteral("纸张来源：手动进纸"));
    form->SavePageSetup();
    EXPECT_EQ(stored(QStringLiteral("ZB_PZHZ"), QStringLiteral("Spare1")), QStringLiteral("manual"));

    // The current printer is moved to another tray after the save. If printing took its source
    // from there, tray-1 would come out instead of manual.
    printing::currentPrinter().paperSource = QStringLiteral("tray-1");
    CPageSetup setup;
    setup.SetupName = QStringLiteral("ZB_PZHZ");
    ASSERT_TRUE(setup.GetSetupByType());
    // Stays empty until the backend is asked for a surface, so it also shows whether printing
    // began at all.
    std::optional<printing::PrinterSettings> used;
    printing::PrinterSurface printer;
    // The backend notes the settings it is given and returns a recording surface, so no real
    // printer is needed.
    printer.setBackend([&](const printing::PrinterSettings& settings) {
        used = settings;
        return std::make_unique<printing::RecordingSurface>();
    });
    EXPECT_TRUE(printjob::PrintSheets(printer, setup, 1, 1, [&](int) { printer.print(QStringLiteral("第1页")); }));
    // The overrides hold for the whole process. They are cleared ahead of the next ASSERT, which
    // leaves the test at once when it fails.
    printing::overridePaperSources(std::nullopt);
    printing::overrideInstalledPrinters(std::nullopt);
    ASSERT_TRUE(used);
    EXPECT_EQ(used->deviceName, office);
    EXPECT_EQ(used->paperSource, QStringLiteral("manual"));
}

// A source chosen in the printer set-up (the menus' 打印设置) stays with the printer through the next
// print of a page setup that never chose one of its own; a page setup on another printer drops it.
TEST_F(PageSetupWindowTest, APrinterSetUpSourceSurvivesAPageSetupWithoutOne)
{
    const QString office = QStringLiteral("办公室打印机");
    printing::overrideInstalledPrinters(QStringList{office, printing::pdfPrinterName()});
    printing::overridePaperSources(QMap<QString, QList<printing::PaperSource>>{
        {office, {{QStringLiteral("tray-1"), QStringLiteral("纸盒 1")}, {QStringLiteral("manual"), QStringLiteral("手动进纸")}}}});
    printing::currentPrinter().deviceName = office;
    printing::currentPrinter().paperSource = QStringLiteral("manual");
    std::optional<printing::PrinterSettings> used;
    printing::PrinterSurface printer;
    printer.setBackend([&](const printing::PrinterSettings& settings) {
        used = settings;
        return std::make_unique<printing::RecordingSurface>();
    });
    CPageSetup setup;
    setup.SetupName = QStringLiteral("ZB_PZHZ");
    ASSERT_TRUE(setup.GetSetupByType());
    // Set on the loaded object only, not in the table, so that the page setup names the same
    // printer that holds the manual source.
    setup.DeviceName = office;
    ASSERT_TRUE(setup.PaperSource.isEmpty());
    EXPECT_TRUE(printjob::PrintSheets(printer, setup, 1, 1, [&](int) { printer.print(QStringLiteral("第1页")); }));
    ASSERT_TRUE(used);
    EXPECT_EQ(used->paperSource, QStringLiteral("manual"));

    // Cleared so that the settings noted by the first print cannot satisfy the checks on the
    // second.
    used.reset();
    setup.DeviceName = printing::pdfPrinterName();
    EXPECT_TRUE(printjob::PrintSheets(printer, setup, 1, 1, [&](int) { printer.print(QStringLiteral("第1页")); }));
    printing::overridePaperSources(std::nullopt);
    printing::overrideInstalledPrinters(std::nullopt);
    ASSERT_TRUE(used);
    EXPECT_EQ(used->deviceName, printing::pdfPrinterName());
    // The manual source belongs to the office printer and must not be sent to the PDF printer.
    EXPECT_TRUE(used->paperSource.isEmpty());
}

// Two windows load one kind's row; A saves a margin, then B, still showing the old row, saves another
// value: B is refused with a 提示 and writes nothing, by its save button and on closing alike; A's
// window saves again over its own save, and B reopened saves.
TEST_F(PageSetupWindowTest, ASaveOverARowAnotherWindowSavedIsRefused)
{
    // One voucher kind and one book kind, as the refusal has to work for both.
    const QString kinds[] = {QStringLiteral("Voucher"), QStringLiteral("ZB_PZHZ")};
    for (const QString& kind : kinds) {
        SCOPED_TRACE(kind.toStdString());
        set(kind, QStringLiteral("[LeftMargin]=10, [byColorPrinter]=0"));
        auto a = open(kind);
        // Both windows have to load before the first save; otherwise this one would already hold
        // the new row and be allowed to save.
        auto b = open(kind);
        a->txtMargin[2]->setText(QStringLiteral("25"));
        ASSERT_TRUE(a->SavePageSetup());
        a->txtMargin[2]->setText(QStringLiteral("26"));
        // After a save the window must take its own values as the known state of the row.
        // Otherwise this second save would be refused like the other window's.
        ASSERT_TRUE(a->SavePageSetup()) << "A's own save is what A shows";

        // This edit is in a different column from the margin already saved, so the refusal
        // concerns the row as a whole and not only columns that clash.
        b->chkColorPrinter->setChecked(true);
        testsupport::ScriptedDialogs dialogs;
        // The first box belongs to the direct save. The other two belong to the close, which asks
        // first and then meets the same refusal.
        dialogs.expectMsgBox(QStringLiteral("^此记录已被其他用户修改，请重新打开后再修改！$"), dialogs::vbOK)
            .expectMsgBox(QStringLiteral("设置已经发生变化，是否保存？"), dialogs::vbYes)
            .expectMsgBox(QStringLiteral("^此记录已被其他用户修改，请重新打开后再修改！$"), dialogs::vbOK);
        EXPECT_FALSE(b->SavePageSetup());
        // back() is the latest box, so icon and title are read before the close below adds more.
        EXPECT_EQ(dialogs.recorded().back().icon, dialogs::vbExclamation);
        EXPECT_EQ(dialogs.recorded().back().title, QStringLiteral("提示"));
        EXPECT_FALSE(b->ConfirmSaveOnClose()) << "the refused window stays open";
        // The margin is still 26 and the colour flag still 0, so no part of the refused form
        // reached the row.
        EXPECT_EQ(stored(kind, QStringLiteral("LeftMargin")), QStringLiteral("26"));
        EXPECT_EQ(stored(kind, QStringLiteral("byColorPrinter")), QStringLiteral("0"));

        auto reopened = open(kind);
        reopened->chkColorPrinter->setChecked(true);
        EXPECT_TRUE(reopened->SavePageSetup());
        // The reopened window loaded 26, so saving its whole form keeps the margin and adds the
        // new flag.
        EXPECT_EQ(stored(kind, QStringLiteral("LeftMargin")), QStringLiteral("26"));
        EXPECT_EQ(stored(kind, QStringLiteral("byColorPrinter")), QStringLiteral("1"));
    }
}
