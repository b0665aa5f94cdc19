// The voucher summary window's drawn tables: geometry of columns and digit cells, the edit box moved
// over the fascicule numbers by mouse and keys, paging of the totals, dragged borders and the export.
#include "vouchers/manage/VCH_hz.h"

#include "core/mdlDAO.h"
#include "support/ChartBook.h"
#include "platform/print/Printers.h"
#include "support/ScriptedDialogs.h"
#include "support/UnnamedPdfPrinter.h"
#include "vouchers/manage/VCH_hz_Print.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace SummarySheet;

// Checks the layout arithmetic without a window: starting widths, the number of digit cells, and
// where a dragged border comes to rest. The window tests further down rely on the same numbers
// when they aim clicks and drags at cells.
TEST(SummarySheetGeometry, InitialColumnsDigitCellsAndSnappedBorders)
{
    Layout layout;
    // The first two arguments work out to about 70.33 and 141.33, while the widths checked below
    // are whole pixels.
    layout.reset((223.0 - 12) / 3, (225.0 - 10) * 2 / 3 - 2, 22);
    EXPECT_EQ(layout.fasciculeWidth(LabelColumn), 72);
    EXPECT_EQ(layout.fasciculeWidth(StartColumn), 51);
    EXPECT_EQ(layout.fasciculeWidth(EndColumn), 51);
    EXPECT_EQ(layout.totalWidth(AccountColumn), 176);
    EXPECT_EQ(layout.digitCells(DebitColumn), 11);
    // Positions count from the right, starting at 1 with 分, so the eleventh and leftmost cell is
    // 亿.
    EXPECT_EQ(DigitLabel(1), QChar(u'分'));
    EXPECT_EQ(DigitLabel(11), QChar(u'亿'));
    // The tick column runs past the table's right limit and is cut there.
    EXPECT_EQ(layout.fasciculeCell(0, TickColumn).right() + 1, kFasciculeRight);
    EXPECT_EQ(layout.borders().size(), 7u);

    // All four values are x positions. Steps of ten are counted from the old edge, not from round
    // coordinates: from 405 the edge lands on 415, 425 or 395. The answer -1 means that the drop
    // gives no usable edge, as when it falls on the column's own left side.
    const struct { int left, oldEdge, drop, edge; } drags[] = {
        {229, 405, 419, 415}, // 14 pixels on: one ten
        {229, 405, 420, 425}, // 15: the rest of 5 rounds on
        {229, 405, 391, 395}, // 14 back: stays on the side of the old edge
        {229, 405, 229, -1},  // not right of the column's left edge
        {515, 605, 620, 610}, // would reach 620
    };
    for (const auto& d : drags)
        EXPECT_EQ(SnapColumnEdge(d.left, d.oldEdge, d.drop), d.edge) << d.drop;
}

TEST(SummarySheetGeometry, AmountsFillDigitCellsFromTheCents)
{
    // The amount is in cents, so this is -1234.56. Digits come lowest first with positions from 1,
    // and the sign takes no cell: six digits give six entries.
    std::vector<DigitCell> digits = AmountDigits(-123456, 11);
    ASSERT_EQ(digits.size(), 6u);
    EXPECT_EQ(digits[0].digit, QChar(u'6')); // 分
    EXPECT_EQ(digits[1].digit, QChar(u'5')); // 角
    EXPECT_EQ(digits[5].position, 6);
    EXPECT_EQ(digits[5].digit, QChar(u'1'));
    // Zero gives no digits at all, not a single 0, which is what leaves the cells of a zero amount
    // blank.
    EXPECT_TRUE(AmountDigits(0, 11).empty());
    // Thirteen digits for eleven cells: the leading 1 and 2 are lost and 34567890123 remains, so
    // the last entry, the highest position, is 3.
    digits = AmountDigits(1234567890123, 11); // more digits than cells: the lowest shown
    ASSERT_EQ(digits.size(), 11u);
    EXPECT_EQ(digits.back().digit, QChar(u'3'));
}

// Holds one summary window at a time for the tests to drive with simulated keys and mouse. Each
// test starts without stored divisions, adds its vouchers and then calls open(), since the window
// takes its numbers from the tables when it opens.
class SummaryWindowTest : public charttest::ChartBookTest {
protected:
    void SetUp() override
    {
        ChartBookTest::SetUp();
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [pzfc]"));
    }
    void TearDown() override
    {
        // The window goes first, while what the base fixture set up still stands; left to the
        // member's destructor it would outlive the base TearDown.
        form_.reset();
        ChartBookTest::TearDown();
    }
    // A second call replaces the window and destroys the earlier one, so a reference kept from the
    // first call is no longer valid. The window is shown because isVisible() is false for any
    // child of a hidden parent.
    VCH_hz& open()
    {
        form_ = std::make_unique<VCH_hz>();
        form_->show();
        return *form_;
    }
    // Types a number into the edit box and presses a key.
    static void type(VCH_hz& form, const QString& number, Qt::Key key = Qt::Key_Return)
    {
        // setText() replaces the number the box offers without passing through its key handling;
        // only the key that follows is a real key event.
        form.Text1->setText(number);
        QTest::keyClick(form.Text1, key);
    }
    static QPoint centreOf(const QRect& rect) { return rect.center(); }
    void drag(VCH_hz& form, QPoint from, QPoint to)
    {
        // Positions are relative to Picture1. The border moves in response to the complete
        // sequence, so press, move and release all go to the same widget.
        QTest::mousePress(form.Picture1, Qt::LeftButton, {}, from);
        QTest::mouseMove(form.Picture1, to);
        QTest::mouseRelease(form.Picture1, Qt::LeftButton, {}, to);
    }
    std::unique_ptr<VCH_hz> form_;
};

TEST_F(SummaryWindowTest, EnterWalksTheNumbersAndAFasciculeOpensOnlyAfterTheOneBefore)
{
    for (int n = 1; n <= 40; ++n)
        addVoucherLine(QStringLiteral("1001"), n);
    VCH_hz& form = open();
    ASSERT_TRUE(form.Text1->isVisible());
    EXPECT_EQ(form.editMode(), EditMode::Start);
    EXPECT_EQ(form.Text1->text(), QStringLiteral("1"));

    // Letters, the minus and the apostrophe are refused.
    QTest::keyClicks(form.Text1, QStringLiteral("a-'"));
    EXPECT_EQ(form.Text1->text(), QStringLiteral("1"));

    // Enter on the start number moves the box to the end number of the same row, where the highest
    // voucher number, 40, is offered. Enter on an end number moves on to the next row's start.
    type(form, QStringLiteral("1"));
    EXPECT_EQ(form.editMode(), EditMode::End);
    EXPECT_EQ(form.Text1->text(), QStringLiteral("40"));
    type(form, QStringLiteral("10"));
    type(form, QStringLiteral("11"));
    {
        // A refused end number keeps the box on its cell.
        testsupport::ScriptedDialogs dialogs;
        // The box stands on the second row, which starts at 11, so an end of 5 is refused and
        // neither the row nor the mode changes.
        dialogs.expectMsgBox(QStringLiteral("终止凭证号不能小于起始凭证号！"), dialogs::vbOK);
        type(form, QStringLiteral("5"));
        EXPECT_EQ(form.editMode(), EditMode::End);
        EXPECT_EQ(form.IniIndex, 1);
    }
    // After the refusal the walk goes on: rows 0 to 2 become 1-10, 11-20 and 21-30, and row 3 has
    // its start 31 and waits for an end.
    type(form, QStringLiteral("20"));
    type(form, QStringLiteral("21"));
    type(form, QStringLiteral("30"));
    type(form, QStringLiteral("31"));
    ASSERT_EQ(form.IniIndex, 3);
    ASSERT_EQ(form.editMode(), EditMode::End);
    EXPECT_EQ(form.Fascicules()[1].end, QStringLiteral("20"));

    // Fascicule 4 has no end number yet: the start of fascicule 5 cannot be entered.
    QTest::mouseClick(form.Picture1, Qt::LeftButton, {}, centreOf(form.layout().fasciculeCell(4, StartColumn)));
    EXPECT_EQ(form.IniIndex, 3);
    EXPECT_EQ(form.editMode(), EditMode::End);
    EXPECT_TRUE(form.Text1->isVisible());
    // The edit box sits 2 pixels inside the drawn cell; its position shows that the refused click
    // did not move it.
    EXPECT_EQ(form.Text1->geometry().topLeft(), form.layout().fasciculeCell(3, EndColumn).topLeft() + QPoint(2, 2));

    // A click into a complete fascicule makes it current and reads its heading.
    QTest::mouseClick(form.Picture1, Qt::LeftButton, {}, centreOf(form.layout().fasciculeCell(1, EndColumn)));
    EXPECT_EQ(form.CurrentIndex(), 1);
    EXPECT_EQ(form.RowStartFnum, QStringLiteral("11"));
    EXPECT_EQ(form.RowEndFnum, QStringLiteral("20"));

    // Rows 0 to 2 are complete and are stored and ticked. Row 3 has a start but no end, so it is
    // left out and its box stays unticked.
    form.WhenPressSaveKey();
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [pzfc]")), QStringLiteral("3"));
    EXPECT_TRUE(form.Check1[2]->isChecked());
    EXPECT_FALSE(form.Check1[3]->isChecked());
    EXPECT_EQ(form.IniIndex, 0); // saving puts the box on the first row
}

TEST_F(SummaryWindowTest, AMonthWithoutVouchersSaysSoInsteadOfEmptyDatesAndNumbers)
{
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [xpzk]"));
    // A copy of the window's picture: clearing its word below leaves the window alone, and
    // HeadingLines() works from the copy by itself.
    Picture empty = open().picture();
    ASSERT_EQ(empty.word, QStringLiteral("记")); // the window opens on the book's first word
    EXPECT_EQ(HeadingLines(empty), QStringList{empty.year + QStringLiteral("年") + empty.month + QStringLiteral("月没有记字凭证。")});
    empty.word.clear(); // <全部>
    EXPECT_EQ(HeadingLines(empty), QStringList{empty.year + QStringLiteral("年") + empty.month + QStringLiteral("月没有凭证。")});

    for (int n = 1; n <= 2; ++n)
        addVoucherLine(QStringLiteral("1001"), n);
    // A new window is opened because the first was built while the month was still empty.
    const QStringList lines = HeadingLines(open().picture());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("起止日期：自"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("凭证号数：自第1号起至第2号止"))) << lines[1].toStdString();
}

TEST_F(SummaryWindowTest, TotalsPageByTwelveAndArrowsMoveTheSelectedCell)
{
    // 29 accounts, all on voucher 1, give 29 rows, and the grand total makes 30.
    for (int k = 0; k < 29; ++k)
        addVoucherLine(QStringLiteral("%1").arg(5001 + k), 1);
    VCH_hz& form = open();
    ASSERT_EQ(form.TotalRows().size(), 30u);
    // Choosing a totals cell hides the edit box, so the keys that follow are sent to Picture1.
    QTest::mouseClick(form.Picture1, Qt::LeftButton, {}, centreOf(form.layout().totalCell(0, AccountColumn)));
    ASSERT_EQ(form.editMode(), EditMode::Account);
    EXPECT_FALSE(form.Text1->isVisible());
    QTest::keyClick(form.Picture1, Qt::Key_PageDown);
    EXPECT_EQ(form.TotalTopRow(), 12);
    QTest::keyClick(form.Picture1, Qt::Key_PageDown);
    // A full step would reach 24, but the top row stops at 30 - 12 = 18 so that the last page
    // stays full. Page up then takes 12 from 18 and gives 6.
    EXPECT_EQ(form.TotalTopRow(), 18); // rows 19 to 30
    QTest::keyClick(form.Picture1, Qt::Key_PageUp);
    EXPECT_EQ(form.TotalTopRow(), 6);

    QTest::keyClick(form.Picture1, Qt::Key_Right);
    EXPECT_EQ(form.editMode(), EditMode::Debit);
    QTest::keyClick(form.Picture1, Qt::Key_Right);
    // Already on the last column after the second press, so this one must not move beyond Credit.
    QTest::keyClick(form.Picture1, Qt::Key_Right);
    EXPECT_EQ(form.editMode(), EditMode::Credit);
    // The current row counts within the twelve shown, so eleven steps from 0 reach the bottom one.
    // The next press keeps the selection there and moves the top row from 6 to 7.
    for (int i = 0; i < 11; ++i)
        QTest::keyClick(form.Picture1, Qt::Key_Down);
    EXPECT_EQ(form.TotalCurrentRow(), 11);
    QTest::keyClick(form.Picture1, Qt::Key_Down); // the bottom row scrolls
    EXPECT_EQ(form.TotalTopRow(), 7);
}

TEST_F(SummaryWindowTest, DraggedBordersSnapToTensAndANarrowTickColumnHidesTheBoxes)
{
    addVoucherLine(QStringLiteral("1001"), 1);
    VCH_hz& form = open();
    const int edge = form.layout().totalRight(AccountColumn);
    // 14 pixels count as one step of ten: 176 becomes 186.
    drag(form, QPoint(edge, kTotalTop + 10), QPoint(edge + 14, kTotalTop + 10));
    EXPECT_EQ(form.layout().totalWidth(AccountColumn), 186);
    // Starts at edge + 10, where the border now is; a press at the old place would miss it. The 15
    // pixels from there round to 20, giving 206.
    drag(form, QPoint(edge + 10, kTotalTop + 10), QPoint(edge + 25, kTotalTop + 10));
    EXPECT_EQ(form.layout().totalWidth(AccountColumn), 206);
    // The credit column now runs past the limit: moving right onto it hides the debit column.
    QTest::mouseClick(form.Picture1, Qt::LeftButton, {}, centreOf(form.layout().totalCell(0, AccountColumn)));
    QTest::keyClick(form.Picture1, Qt::Key_Right);
    QTest::keyClick(form.Picture1, Qt::Key_Right);
    EXPECT_EQ(form.layout().totalWidth(DebitColumn), 0);
    // Going back to the debit column restores its full 110 pixels, so hiding it does not lose its
    // width.
    QTest::keyClick(form.Picture1, Qt::Key_Left);
    EXPECT_EQ(form.layout().totalWidth(DebitColumn), 110);

    // isVisibleTo() asks whether the box would show if the form did, so the result depends on the
    // box's own hidden state and not on the form's.
    ASSERT_TRUE(form.Check1[0]->isVisibleTo(&form));
    const int tickZone = kFasciculeRight; // the tick column's edge is drawn at the limit
    const int y = form.layout().top() + 10;
    drag(form, QPoint(tickZone, y), QPoint(form.layout().fasciculeLeft(TickColumn) + 14, y));
    EXPECT_EQ(form.layout().fasciculeWidth(TickColumn), 20);
    EXPECT_TRUE(form.Check1[0]->isVisibleTo(&form));
    // Once narrowed, the column ends before the table's limit, so the second drag starts at its
    // own right edge. The check allows any width up to 12, at which the tick boxes are hidden.
    drag(form, QPoint(form.layout().fasciculeRight(TickColumn), y), QPoint(form.layout().fasciculeLeft(TickColumn) + 4, y));
    EXPECT_LE(form.layout().fasciculeWidth(TickColumn), 12);
    EXPECT_FALSE(form.Check1[0]->isVisibleTo(&form));
}

TEST_F(SummaryWindowTest, NegativeTotalsAreDrawnInDarkRedAndZeroLeavesTheCellsEmpty)
{
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
    addVoucherLine(QStringLiteral("1001"), 1, {{QStringLiteral("fdebit"), QStringLiteral("-1234.56")}});
    VCH_hz& form = open();
    // Grabbing renders the widget to an image, so the test reads the pixels really drawn and not
    // the stored totals.
    const QImage image = form.Picture1->grab().toImage();
    const QRect row = form.layout().totalCell(0, DebitColumn);
    // Whether the inside of digit cell `position` of a money column holds ink of that kind.
    auto inked = [&](int column, int position, auto&& ink) {
        const int right = form.layout().totalRight(column);
        // Cells count from the right border: position p lies between right - p and right - (p - 1)
        // digit widths. The small margins here and in y keep the ruled lines out of the search, as
        // they would count as ink.
        for (int x = right - position * kDigitWidth + 2; x < right - (position - 1) * kDigitWidth - 1; ++x)
            for (int y = row.top() + 3; y < row.bottom() - 2; ++y)
                if (ink(image.pixelColor(x, y)))
                    return true;
        return false;
    };
    // A range of reds and not one exact colour, because smoothed text blends its edges with the
    // background.
    auto darkRed = [](const QColor& c) { return c.red() > 120 && c.green() < 90 && c.blue() < 90; };
    auto any = [](const QColor& c) { return c != QColor(Qt::white); };
    for (int position = 1; position <= 6; ++position)
        EXPECT_TRUE(inked(DebitColumn, position, darkRed)) << position;
    // -1234.56 fills six cells; a seventh with ink would mean that a minus sign or a leading zero
    // is drawn.
    EXPECT_FALSE(inked(DebitColumn, 7, any));
    for (int position = 1; position <= 11; ++position) // the credit of the row is 0
        EXPECT_FALSE(inked(CreditColumn, position, any)) << position;
}

TEST_F(SummaryWindowTest, ExportWritesTheTotalsAsLastComputed)
{
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
    addVoucherLine(QStringLiteral("1001"), 1, {{QStringLiteral("fdebit"), QStringLiteral("1234.5")}});
    addVoucherLine(QStringLiteral("1001"), 2, {{QStringLiteral("fdebit"), QString()}, {QStringLiteral("fcredit"), QStringLiteral("0.5")}});
    VCH_hz& form = open();
    QString fields;
    {
        testsupport::ScriptedDialogs dialogs;
        // The handler reads the export dialog through its properties by name, and copies the field
        // list out because the dialog cannot be relied on after the call.
        dialogs.expectModal(QStringLiteral("PUB_Data_Export"), [&](QDialog& exporter) {
            fields = exporter.property("mstrFieldList").toString();
            EXPECT_EQ(exporter.property("mstrDeptName").toString(), QStringLiteral("凭证汇总"));
            return 0;
        });
        form.ExportCredenceTotal();
    }
    EXPECT_EQ(fields, QStringLiteral("[科目名称],[借方],[贷方]"));
    // Both vouchers fall into one account row, with 1234.5 written as 1,234.50. Val() sorts the
    // order numbers by value; as text, 10 would come before 2.
    EXPECT_EQ(column(QStringLiteral("SELECT [科目名称] & '|' & [借方] & '|' & [贷方] FROM [KV Temp] ORDER BY Val([Order ID])")),
              (QStringList{QStringLiteral("(1001)库存现金|1,234.50|0.50"), QStringLiteral("总计|1,234.50|0.50")}));
}

// Every print job of a run lands on one recording.
class IntoOneRecording : public printing::ForwardingSurface {
public:
    explicit IntoOneRecording(printing::RecordingSurface& into) : into_(into) {}
    // Reports a printer although it only records, so that code which asks takes the path for real
    // printing.
    bool isPrinter() const override { return true; }
    void clear(int width, int height) override { into_.clear(width, height); }
    void newPage() override { into_.newPage(); }
    void endDoc() override { into_.endDoc(); }

protected:
    Surface& target() override { return into_; }

private:
    // Not owned; the recording has to outlive every surface that the backend hands out.
    printing::RecordingSurface& into_;
};

TEST_F(SummaryWindowTest, PrintingEveryFasciculeNumbersItsPagesOnFromOne)
{
    // An UPDATE that matches no row does nothing and reports no failure, so the row is checked
    // first; without it the page counts below would rest on another page size.
    ASSERT_EQ(text(QStringLiteral("SELECT Count(*) FROM [qp_va_PageSetup] WHERE [cType]='ZB_PZHZ'")), QStringLiteral("1"));
    // With ten rows to a page, 15, 4 and 25 rows take 2, 1 and 3 pages. That makes the six numbers
    // expected at the end, where a restart for each fascicule would repeat 1.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qp_va_PageSetup] SET [TextRowAmount]=10 WHERE [cType]='ZB_PZHZ'"));
    // One account per voucher: fascicules of 14, 3 and 24 accounts make 15, 4 and 25 rows with their totals.
    for (int n = 1; n <= 41; ++n)
        addVoucherLine(QString::number(5000 + n), n);
    std::vector<VoucherSummary::Fascicule> division{{QStringLiteral("1"), QStringLiteral("14")},
                                                    {QStringLiteral("15"), QStringLiteral("17")},
                                                    {QStringLiteral("18"), QStringLiteral("41")}};
    // Saving needs the digest of the division as it now stands, here an empty one. The division is
    // stored before open(), so the window finds three fascicules and not one default.
    QByteArray loaded = VoucherSummary::DivisionDigest({QStringLiteral("3"), QStringLiteral("记")});
    ASSERT_EQ(VoucherSummary::SaveDivision({QStringLiteral("3"), QStringLiteral("记")}, loaded, division), QString());

    printing::RecordingSurface paper;
    printing::SystemPrinter().setBackend(
        [&](const printing::PrinterSettings&) { return std::make_unique<IntoOneRecording>(paper); });
    VCH_hz& form = open();
    {
        VCH_hz_Print preview(form);
        preview.PrintAll();
    }
    // The backend refers to the local recording, so it is taken out before the recording goes out
    // of scope; a later test would otherwise print into a dead object.
    printing::SystemPrinter().setBackend(nullptr);

    QStringList numbers;
    for (const QString& t : paper.texts())
        if (t.startsWith(QStringLiteral("总第")))
            numbers << t;
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("总第 1 页"), QStringLiteral("总第 2 页"), QStringLiteral("总第 3 页"),
                                    QStringLiteral("总第 4 页"), QStringLiteral("总第 5 页"), QStringLiteral("总第 6 页")}));
}

// Every fascicule to the PDF printer whose file choice is cancelled: asked once for the whole run,
// and no box follows.
TEST_F(SummaryWindowTest, ACancelledPdfFileEndsPrintingEveryFasciculeQuietly)
{
    for (int n = 1; n <= 4; ++n)
        addVoucherLine(QString::number(5000 + n), n);
    std::vector<VoucherSummary::Fascicule> division{{QStringLiteral("1"), QStringLiteral("2")},
                                                    {QStringLiteral("3"), QStringLiteral("4")}};
    QByteArray loaded = VoucherSummary::DivisionDigest({QStringLiteral("3"), QStringLiteral("记")});
    ASSERT_EQ(VoucherSummary::SaveDivision({QStringLiteral("3"), QStringLiteral("记")}, loaded, division), QString());
    VCH_hz& form = open();
    // Kept in a named local so that this printer stays in force until PrintAll() has finished.
    const testsupport::UnnamedPdfPrinter pdf;
    testsupport::ScriptedDialogs boxes;
    // No file name stands for a cancelled choice. It is scripted once for two fascicules, so the
    // second must not ask again.
    boxes.expectFile(std::nullopt);
    {
        VCH_hz_Print preview(form);
        preview.PrintAll();
    }
    // Counts every box recorded, so both a second file question and a message after the cancel
    // would fail here.
    EXPECT_EQ(boxes.recorded().size(), 1);
    EXPECT_FALSE(printing::SystemPrinter().jobOpen());
}

} // namespace
