// The grid cell editor on both kinds of grid: the first key typed on a cell reached by a click, an
// arrow, Enter or Tab is the first character of what is stored, and so is an input method's commit; the
// box never stays over a cell it left, and the keys after it go to the cell the grid moved to.
#include "platform/ui/AmountBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridCellEditor.h"
#include "support/Keys.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using ui::GridCellEditor;

namespace {

enum class GridKind { Flex, Table };
enum class Arrival { Click, Arrow, Enter, Tab };
enum class Departure { Down, Tab, ClickElsewhere };

constexpr int kAmountCol = 1, kTextCol = 2, kListCol = 3, kDateCol = 4, kCols = 5, kRows = 40;

// A window with a grid whose column 1 edits figures in an amount box and column 2 texts in a line
// edit; column 0 does not edit, column 3 takes an entry of a drop-down where the case asks for it,
// column 4 a date in a date picker. Every commit is kept as the "book" would keep it.
struct GridWindow {
    explicit GridWindow(GridKind kind)
    {
        auto* layout = new QVBoxLayout(&window);
        if (kind == GridKind::Flex) {
            auto* flex = new ui::FlexGrid(&window);
            flex->setCols(kCols);
            flex->setRows(kRows);
            flex->setFixedRows(1);
            flex->setFixedCols(0);
            grid = flex;
        } else {
            auto* table = new QTableWidget(kRows, kCols, &window);
            table->setEditTriggers(QAbstractItemView::NoEditTriggers);
            grid = table;
        }
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                setCell(r, c, c == kAmountCol ? QStringLiteral("500.00") : c == kListCol ? QStringLiteral("乙类")
                                              : c == kDateCol ? QStringLiteral("2024-03-01") : QStringLiteral("r%1c%2").arg(r).arg(c));
        layout->addWidget(grid);
        other = new QPushButton(QStringLiteral("其他"), &window);
        layout->addWidget(other);
        amount = new ui::AmountBox(grid->viewport(), ui::AmountBox::pvq1);
        amount->setPreLen(2);
        amount->setCommas(true);
        amount->hide();
        text = new QLineEdit(grid->viewport());
        text->hide();
        list = new QComboBox(grid->viewport());
        list->addItems({QStringLiteral("甲类"), QStringLiteral("乙类"), QStringLiteral("丙类")});
        list->hide();
        date = new ui::DatePicker(grid->viewport());
        date->hide();
        GridCellEditor::Cells cells;
        cells.editorFor = [this](int row, int col) -> QWidget* {
            if (row < firstRow())
                return nullptr;
            if (col == kListCol)
                return listColumn ? list : nullptr;
            if (col == kDateCol)
                return date;
            return col == kAmountCol ? static_cast<QWidget*>(amount) : col == kTextCol ? text : nullptr;
        };
        cells.commit = [this](QWidget* box, int row, int col) {
            stored[{row, col}] = GridCellEditor::textOf(box);
            setCell(row, col, GridCellEditor::textOf(box));
        };
        editor = std::make_unique<GridCellEditor>(grid, std::move(cells));
        window.resize(640, 300);
        testsupport::showActive(&window);
    }
    ~GridWindow() { editor.reset(); }

    int firstRow() const { return qobject_cast<ui::FlexGrid*>(grid) ? 1 : 0; }
    QString cell(int row, int col) const { return grid->model()->index(row, col).data().toString(); }
    void setCell(int row, int col, const QString& value)
    {
        if (auto* flex = qobject_cast<ui::FlexGrid*>(grid))
            flex->setTextMatrix(row, col, value);
        else
            static_cast<QTableWidget*>(grid)->setItem(row, col, new QTableWidgetItem(value));
    }
    QModelIndex current() const { return GridCellEditor::currentCell(grid); }
    void click(int row, int col)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, col)).center());
        QApplication::processEvents();
    }
    void makeCurrent(int row, int col)
    {
        grid->setFocus();
        GridCellEditor::setCurrentCell(grid, row, col);
        QApplication::processEvents();
    }
    // A box shown anywhere but over the current cell.
    QString strayBox() const
    {
        const QRect over = grid->visualRect(current());
        for (QWidget* box : {static_cast<QWidget*>(amount), static_cast<QWidget*>(text), static_cast<QWidget*>(list),
                             static_cast<QWidget*>(date)})
            if (box->isVisible() && box->geometry() != over)
                return QStringLiteral("a box shown away from the current cell");
        return {};
    }

    QWidget window;
    QAbstractItemView* grid = nullptr;
    QPushButton* other = nullptr;
    ui::AmountBox* amount = nullptr;
    QLineEdit* text = nullptr;
    QComboBox* list = nullptr;
    ui::DatePicker* date = nullptr;
    bool listColumn = false;
    std::unique_ptr<GridCellEditor> editor;
    std::map<std::pair<int, int>, QString> stored;
};

void arrive(GridWindow& w, Arrival how, int row, int col)
{
    switch (how) {
    case Arrival::Click: w.click(row, col); break;
    case Arrival::Arrow:
        w.makeCurrent(row - 1, col);
        testsupport::keyOnFocus(Qt::Key_Down);
        break;
    case Arrival::Enter:
        w.makeCurrent(row, col);
        testsupport::keyOnFocus(Qt::Key_Return);
        break;
    case Arrival::Tab:
        // Out of the box of the neighbouring cell: Tab from the amount to the text, Shift+Tab back.
        w.makeCurrent(row, col == kTextCol ? kAmountCol : kTextCol);
        testsupport::keyOnFocus(Qt::Key_Return);
        if (col == kTextCol)
            testsupport::keyOnFocus(Qt::Key_Tab);
        else
            testsupport::keyOnFocus(Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    }
    QApplication::processEvents();
}

void depart(GridWindow& w, Departure how, int row, int col)
{
    switch (how) {
    case Departure::Down: testsupport::keyOnFocus(Qt::Key_Down); break;
    case Departure::Tab: testsupport::keyOnFocus(Qt::Key_Tab); break;
    case Departure::ClickElsewhere: w.click(row + 2, col == kAmountCol ? kTextCol : kAmountCol); break;
    }
    QApplication::processEvents();
}

} // namespace

class GridCellEditorTable : public ::testing::TestWithParam<GridKind> {};

TEST_P(GridCellEditorTable, WhatIsTypedAfterAnyArrivalIsWhatIsStoredAndNoBoxStaysBehind)
{
    const struct {
        int col;
        const char* typed;
        const char* stored;
    } kinds[] = {{kAmountCol, "2000", "2,000.00"}, {kAmountCol, "1500", "1,500.00"}, {kTextCol, "2000", "2000"}, {kTextCol, "1500", "1500"}};
    const Arrival arrivals[] = {Arrival::Click, Arrival::Arrow, Arrival::Enter, Arrival::Tab};
    const Departure departures[] = {Departure::Down, Departure::Tab, Departure::ClickElsewhere};
    const char* arrivalNames[] = {"click", "arrow", "Enter", "Tab"};
    const char* departureNames[] = {"Down", "Tab", "click elsewhere"};
    for (const auto& kind : kinds)
        for (Arrival arrival : arrivals)
            for (Departure departure : departures) {
                GridWindow w(GetParam());
                const int row = 5;
                SCOPED_TRACE(testing::Message() << "column " << kind.col << ", " << kind.typed << " after a "
                                                << arrivalNames[int(arrival)] << ", left by " << departureNames[int(departure)]);
                arrive(w, arrival, row, kind.col);
                ASSERT_EQ(w.current(), w.grid->model()->index(row, kind.col));
                testsupport::typeOnFocus(QString::fromLatin1(kind.typed));
                EXPECT_TRUE(w.editor->isOpen());
                depart(w, departure, row, kind.col);
                EXPECT_FALSE(w.editor->isOpen() && w.editor->row() == row && w.editor->col() == kind.col);
                EXPECT_EQ(w.stored[std::make_pair(row, kind.col)].toStdString(), kind.stored);
                EXPECT_EQ(w.cell(row, kind.col), w.stored[std::make_pair(row, kind.col)]);
                EXPECT_EQ(w.strayBox().toStdString(), "");
            }
}

INSTANTIATE_TEST_SUITE_P(BothGrids, GridCellEditorTable, ::testing::Values(GridKind::Flex, GridKind::Table),
                         [](const auto& info) { return info.param == GridKind::Flex ? "FlexGrid" : "ItemView"; });

class GridCellEditorTest : public ::testing::TestWithParam<GridKind> {};

// The keys after a leaving key are the grid's: they open the cell moved to, never run on in the
// hidden box nor in the row left (30, Down, 777 is 30 and 777, not 30777).
TEST_P(GridCellEditorTest, KeysAfterLeavingGoToTheCellMovedTo)
{
    GridWindow w(GetParam());
    w.makeCurrent(3, kTextCol);
    testsupport::typeOnFocus(QStringLiteral("30"));
    testsupport::keyOnFocus(Qt::Key_Down);
    EXPECT_FALSE(w.text->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w.grid);
    testsupport::typeOnFocus(QStringLiteral("777"));
    testsupport::keyOnFocus(Qt::Key_Return);
    EXPECT_EQ(w.cell(3, kTextCol) + u'|' + w.cell(4, kTextCol), QStringLiteral("30|777"));
    EXPECT_EQ(w.strayBox(), QString());
}

// The focus going to another control takes the figure into the cell; Esc leaves the cell as it was.
TEST_P(GridCellEditorTest, FocusLeavingCommitsAndEscLeavesTheCell)
{
    GridWindow w(GetParam());
    w.makeCurrent(2, kAmountCol);
    testsupport::typeOnFocus(QStringLiteral("2000"));
    w.other->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(w.amount->isVisible());
    EXPECT_EQ(w.cell(2, kAmountCol), QStringLiteral("2,000.00"));

    w.makeCurrent(3, kAmountCol);
    testsupport::typeOnFocus(QStringLiteral("9"));
    testsupport::keyOnFocus(Qt::Key_Escape);
    EXPECT_FALSE(w.amount->isVisible());
    EXPECT_EQ(w.cell(3, kAmountCol), QStringLiteral("500.00"));
    EXPECT_EQ(w.stored.count({3, kAmountCol}), 0u);
    EXPECT_EQ(QApplication::focusWidget(), w.grid);
}

// A cell made current from the program or a scroll of the grid takes the box's figure in and hides it.
TEST_P(GridCellEditorTest, ACurrentCellMovedOrAScrollClosesTheBox)
{
    GridWindow w(GetParam());
    w.makeCurrent(2, kTextCol);
    testsupport::typeOnFocus(QStringLiteral("ab"));
    GridCellEditor::setCurrentCell(w.grid, 3, kTextCol);
    EXPECT_FALSE(w.text->isVisible());
    EXPECT_EQ(w.cell(2, kTextCol), QStringLiteral("ab"));

    w.makeCurrent(3, kTextCol);
    testsupport::typeOnFocus(QStringLiteral("cd"));
    w.grid->verticalScrollBar()->setValue(w.grid->verticalScrollBar()->maximum());
    EXPECT_FALSE(w.text->isVisible());
    EXPECT_EQ(w.cell(3, kTextCol), QStringLiteral("cd"));
}

// A double click opens the cell with its text selected; a key on a cell that does not edit opens nothing.
TEST_P(GridCellEditorTest, ADoubleClickOpensAndACellThatDoesNotEditStaysTheGrids)
{
    GridWindow w(GetParam());
    const QPoint at = w.grid->visualRect(w.grid->model()->index(4, kTextCol)).center();
    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(w.grid->viewport(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(w.text->isVisible());
    EXPECT_EQ(w.text->selectedText(), QStringLiteral("r4c2"));
    testsupport::keyOnFocus(Qt::Key_Escape);

    w.makeCurrent(4, 0);
    testsupport::typeOnFocus(QStringLiteral("5"));
    EXPECT_FALSE(w.editor->isOpen());
    EXPECT_EQ(w.cell(4, 0), QStringLiteral("r4c0"));
}

// Following the current cell: every move onto an editable cell (a click, an arrow on the grid, the
// leaving key's step, the program) lays the box there with the cell's text selected, so typing replaces
// it; a cell that does not edit has none, and after Esc or a scroll a typed key opens it again.
TEST_P(GridCellEditorTest, AFollowingBoxStandsOverEveryEditableCellMovedTo)
{
    GridWindow w(GetParam());
    w.editor->setFollowsCurrentCell(true);
    const auto boxOver = [&](int row, int col) {
        return w.editor->isOpen() && w.editor->row() == row && w.editor->col() == col && w.strayBox().isEmpty();
    };
    w.click(3, kAmountCol);
    ASSERT_TRUE(boxOver(3, kAmountCol));
    testsupport::typeOnFocus(QStringLiteral("1500"));
    testsupport::keyOnFocus(Qt::Key_Down);
    EXPECT_TRUE(boxOver(4, kAmountCol)) << "the step of Down";
    EXPECT_EQ(w.cell(3, kAmountCol), QStringLiteral("1,500.00"));
    testsupport::typeOnFocus(QStringLiteral("2000"));
    testsupport::keyOnFocus(Qt::Key_Return);
    EXPECT_TRUE(boxOver(4, kTextCol)) << "the step of Enter";
    EXPECT_EQ(w.cell(4, kAmountCol), QStringLiteral("2,000.00"));
    EXPECT_EQ(w.text->selectedText(), QStringLiteral("r4c2"));
    testsupport::keyOnFocus(Qt::Key_Return);
    EXPECT_FALSE(w.editor->isOpen()) << "at the row's end the box closes on its cell";

    GridCellEditor::setCurrentCell(w.grid, 6, 0);
    EXPECT_FALSE(w.editor->isOpen());
    w.grid->setFocus();
    testsupport::keyOnFocus(Qt::Key_Right);
    EXPECT_TRUE(boxOver(6, kAmountCol)) << "an arrow on the grid";
    testsupport::keyOnFocus(Qt::Key_Escape);
    EXPECT_FALSE(w.editor->isOpen());
    testsupport::typeOnFocus(QStringLiteral("7"));
    EXPECT_TRUE(boxOver(6, kAmountCol));
    testsupport::keyOnFocus(Qt::Key_Tab);
    EXPECT_EQ(w.cell(6, kAmountCol), QStringLiteral("7.00"));
    EXPECT_EQ(w.stored.count({6, kTextCol}), 0u) << "a cell passed on the way is neither opened nor stored";
}

INSTANTIATE_TEST_SUITE_P(BothGrids, GridCellEditorTest, ::testing::Values(GridKind::Flex, GridKind::Table),
                         [](const auto& info) { return info.param == GridKind::Flex ? "FlexGrid" : "ItemView"; });

// A drop-down cell: the first key typed chooses the entry that begins with it, Space or a key that
// begins none opens the list, and the entry shown is the cell's on any way of leaving but Esc.
TEST_P(GridCellEditorTest, ADropDownCellTakesTheEntryChosenWhenItIsLeft)
{
    const Departure departures[] = {Departure::Down, Departure::Tab, Departure::ClickElsewhere};
    for (Arrival arrival : {Arrival::Click, Arrival::Arrow, Arrival::Enter})
        for (Departure departure : departures) {
            // A window each: a drop-down joins keys typed in quick succession into one search.
            GridWindow w(GetParam());
            w.listColumn = true;
            const int row = 5;
            SCOPED_TRACE(testing::Message() << "arrival " << int(arrival) << ", departure " << int(departure));
            arrive(w, arrival, row, kListCol);
            testsupport::typeOnFocus(QStringLiteral("丙"));
            ASSERT_TRUE(w.list->isVisible());
            EXPECT_EQ(w.list->currentText(), QStringLiteral("丙类"));
            EXPECT_FALSE(w.list->view()->isVisible()) << "a key that begins an entry chooses it";
            EXPECT_EQ(w.cell(row, kListCol), QStringLiteral("乙类")) << "nothing is taken before the cell is left";
            if (departure == Departure::Tab)
                testsupport::keyOnFocus(Qt::Key_Left); // no caret to move: Left leaves as Tab does
            else
                depart(w, departure, row, kListCol);
            EXPECT_EQ(w.stored[std::make_pair(row, kListCol)], QStringLiteral("丙类"));
            EXPECT_EQ(w.cell(row, kListCol), QStringLiteral("丙类"));
            EXPECT_EQ(w.strayBox(), QString());
        }

    GridWindow w(GetParam());
    w.listColumn = true;
    w.makeCurrent(2, kListCol);
    testsupport::typeOnFocus(QStringLiteral("甲"));
    testsupport::keyOnFocus(Qt::Key_Escape);
    EXPECT_FALSE(w.list->isVisible());
    EXPECT_EQ(w.cell(2, kListCol), QStringLiteral("乙类"));
    EXPECT_EQ(w.stored.count({2, kListCol}), 0u);

    w.makeCurrent(3, kListCol);
    testsupport::keyOnFocus(Qt::Key_Space);
    ASSERT_TRUE(w.list->view()->isVisible()) << "Space opens the list";
    testsupport::keyOnFocus(Qt::Key_Down);
    testsupport::keyOnFocus(Qt::Key_Return);
    EXPECT_FALSE(w.list->view()->isVisible());
    EXPECT_TRUE(w.list->isVisible()) << "the entry picked stays in the box until the cell is left";
    EXPECT_EQ(QApplication::focusWidget(), w.list);
    testsupport::keyOnFocus(Qt::Key_Return);
    EXPECT_EQ(w.cell(3, kListCol), QStringLiteral("丙类"));

    testsupport::showActive(&w.window); // a closed popup leaves the offscreen window inactive
    w.makeCurrent(4, kListCol);
    testsupport::typeOnFocus(QStringLiteral("x"));
    EXPECT_TRUE(w.list->view()->isVisible()) << "a key that begins no entry shows them all";
    testsupport::keyOnFocus(Qt::Key_Escape);
    EXPECT_TRUE(w.list->isVisible()) << "Esc in the list closes the list only";
    testsupport::keyOnFocus(Qt::Key_Escape);
    EXPECT_EQ(w.cell(4, kListCol), QStringLiteral("乙类"));
}

// A date cell, reached by a click or an arrow key and then the first digit of the date, by Enter or by
// Tab from the cell before it, takes the date typed from its year; every way out but Esc takes the date
// shown into the cell as yyyy-MM-dd and hides the picker, Esc leaves the cell as it was.
TEST_P(GridCellEditorTest, ADateCellTakesTheDateShownWhenItIsLeft)
{
    enum class Way { Tab, Enter, Down, ClickElsewhere, OtherControl, Esc };
    const char* arrivalNames[] = {"click", "arrow", "Enter", "Tab"};
    const char* wayNames[] = {"Tab", "Enter", "Down", "a click on another cell", "another control", "Esc"};
    for (Arrival arrival : {Arrival::Click, Arrival::Arrow, Arrival::Enter, Arrival::Tab})
        for (Way way : {Way::Tab, Way::Enter, Way::Down, Way::ClickElsewhere, Way::OtherControl, Way::Esc}) {
            GridWindow w(GetParam());
            w.listColumn = true;
            w.editor->setOpensOnArrival(true);
            const int row = 5;
            SCOPED_TRACE(testing::Message() << "after a " << arrivalNames[int(arrival)] << ", left by " << wayNames[int(way)]);
            switch (arrival) {
            case Arrival::Click: w.click(row, kDateCol); break;
            case Arrival::Arrow:
                w.makeCurrent(row - 1, kDateCol);
                testsupport::keyOnFocus(Qt::Key_Down);
                EXPECT_FALSE(w.editor->isOpen()) << "an arrow on the grid waits for a key";
                break;
            case Arrival::Enter:
                w.makeCurrent(row, kDateCol);
                testsupport::keyOnFocus(Qt::Key_Return);
                EXPECT_TRUE(w.date->isVisible());
                break;
            case Arrival::Tab:
                w.makeCurrent(row, kListCol);
                testsupport::keyOnFocus(Qt::Key_Return);
                testsupport::keyOnFocus(Qt::Key_Tab);
                EXPECT_TRUE(w.date->isVisible());
                break;
            }
            ASSERT_EQ(w.current(), w.grid->model()->index(row, kDateCol));
            testsupport::typeOnFocus(QStringLiteral("20250417"));
            ASSERT_TRUE(w.editor->isOpen() && w.editor->col() == kDateCol);
            EXPECT_EQ(w.date->value(), QDate(2025, 4, 17));
            EXPECT_EQ(w.cell(row, kDateCol), QStringLiteral("2024-03-01")) << "nothing is taken before the cell is left";
            switch (way) {
            case Way::Tab: testsupport::keyOnFocus(Qt::Key_Tab); break;
            case Way::Enter: testsupport::keyOnFocus(Qt::Key_Return); break;
            case Way::Down: testsupport::keyOnFocus(Qt::Key_Down); break;
            case Way::ClickElsewhere: w.click(row + 2, kAmountCol); break;
            case Way::OtherControl: QTest::mouseClick(w.other, Qt::LeftButton); break;
            case Way::Esc: testsupport::keyOnFocus(Qt::Key_Escape); break;
            }
            QApplication::processEvents();
            EXPECT_FALSE(w.editor->isOpen() && w.editor->row() == row && w.editor->col() == kDateCol);
            EXPECT_EQ(w.strayBox(), QString());
            if (way == Way::Esc) {
                EXPECT_EQ(w.cell(row, kDateCol), QStringLiteral("2024-03-01"));
                EXPECT_EQ(w.stored.count({row, kDateCol}), 0u);
                EXPECT_EQ(QApplication::focusWidget(), w.grid);
            } else {
                EXPECT_EQ(w.stored[std::make_pair(row, kDateCol)], QStringLiteral("2025-04-17"));
                EXPECT_EQ(w.cell(row, kDateCol), QStringLiteral("2025-04-17"));
            }
        }
}

// The tick box of a date clears it without leaving the cell, and its keys leave the cell as the date's
// do; an empty cell opens unset with the tick box to be ticked; a date written as "2005-3-7" opens as
// that day and, left unchanged but by Esc, is kept as yyyy-MM-dd.
TEST_P(GridCellEditorTest, ADatesTickBoxClearsItAndAnEmptyCellOpensUnset)
{
    GridWindow w(GetParam());
    w.makeCurrent(3, kDateCol);
    testsupport::keyOnFocus(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w.date->dateField());
    QTest::mouseClick(w.date->tickBox(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(w.editor->isOpen()) << "the tick box is the picker's own";
    EXPECT_FALSE(w.date->value().has_value());
    testsupport::keyOnFocus(Qt::Key_Tab);
    EXPECT_FALSE(w.editor->isOpen());
    EXPECT_EQ(w.stored[std::make_pair(3, kDateCol)], QString());
    EXPECT_EQ(w.cell(3, kDateCol), QString());

    w.makeCurrent(3, kDateCol);
    testsupport::keyOnFocus(Qt::Key_Return);
    ASSERT_TRUE(w.editor->isOpen());
    EXPECT_EQ(QApplication::focusWidget(), w.date->tickBox()) << "a greyed date takes no keys";
    testsupport::keyOnFocus(Qt::Key_Space);
    EXPECT_TRUE(w.date->value().has_value());
    testsupport::keyOnFocus(Qt::Key_Escape);
    EXPECT_FALSE(w.editor->isOpen());
    EXPECT_EQ(w.cell(3, kDateCol), QString());

    w.setCell(4, kDateCol, QStringLiteral("2005-3-7"));
    w.makeCurrent(4, kDateCol);
    testsupport::keyOnFocus(Qt::Key_Return);
    EXPECT_EQ(w.date->value(), QDate(2005, 3, 7));
    testsupport::keyOnFocus(Qt::Key_Escape);
    EXPECT_EQ(w.cell(4, kDateCol), QStringLiteral("2005-3-7"));
    testsupport::keyOnFocus(Qt::Key_Return);
    testsupport::keyOnFocus(Qt::Key_Return);
    EXPECT_EQ(w.cell(4, kDateCol), QStringLiteral("2005-03-07"));
}

// A grid with an editor takes input methods, as Qt asks the control with the focus before it composes.
// Their commit on a cell that edits, with no box open, opens the box with the committed text as the first
// key does: a text cell holds what was committed; a figure cell what the same characters typed as keys
// give, the amount box refusing what it refuses of them. A composition not yet committed opens nothing,
// and on a cell that does not edit the grid searches its column as before.
TEST_P(GridCellEditorTest, AnInputMethodCommitOpensTheCellWithTheCommittedText)
{
    {
        GridWindow w(GetParam());
        w.makeCurrent(3, kTextCol);
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QApplication::sendEvent(w.grid, &query);
        EXPECT_TRUE(query.value(Qt::ImEnabled).toBool());

        QInputMethodEvent composing(QStringLiteral("huowu"), {});
        QApplication::sendEvent(w.grid, &composing);
        EXPECT_FALSE(w.editor->isOpen()) << "a composition not yet committed";
        testsupport::commitOnFocus(QStringLiteral("货物"));
        ASSERT_TRUE(w.text->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), w.text);
        testsupport::commitOnFocus(QStringLiteral("名称"));
        testsupport::keyOnFocus(Qt::Key_Return);
        EXPECT_EQ(w.cell(3, kTextCol), QStringLiteral("货物名称"));
        EXPECT_EQ(w.stored[std::make_pair(3, kTextCol)], QStringLiteral("货物名称"));

        w.makeCurrent(4, 0);
        testsupport::commitOnFocus(QStringLiteral("r7"));
        EXPECT_FALSE(w.editor->isOpen());
        EXPECT_EQ(w.cell(4, 0), QStringLiteral("r4c0"));
        if (!qobject_cast<ui::FlexGrid*>(w.grid)) { // a FlexGrid has no search of its own
            EXPECT_EQ(w.current(), w.grid->model()->index(7, 0)) << "the grid's own search";
        }
    }
    const struct {
        const char* committed;
        const char* shown; // empty: as the same keys typed give it
    } figures[] = {{"1500", "1,500.00"}, {"12.5", "12.50"}, {"-3", "-3.00"}, {"１５００", ""}, {"壹佰", ""}, {"1a5", ""}};
    for (const auto& figure : figures) {
        const QString committed = QString::fromUtf8(figure.committed);
        SCOPED_TRACE(figure.committed);
        GridWindow typed(GetParam());
        typed.makeCurrent(3, kAmountCol);
        testsupport::typeOnFocus(committed);
        testsupport::keyOnFocus(Qt::Key_Return);
        const QString asTyped = typed.cell(3, kAmountCol);

        GridWindow w(GetParam());
        w.makeCurrent(3, kAmountCol);
        testsupport::commitOnFocus(committed);
        ASSERT_TRUE(w.amount->isVisible());
        testsupport::keyOnFocus(Qt::Key_Return);
        EXPECT_EQ(w.cell(3, kAmountCol), asTyped);
        if (*figure.shown) {
            EXPECT_EQ(w.cell(3, kAmountCol), QString::fromUtf8(figure.shown));
        }
        EXPECT_FALSE(w.cell(3, kAmountCol).contains(u'壹'));
    }
}

// What is typed shows in its box where the cell shows it: a figure right in a figure column of a
// FlexGrid, left where the column is set left; a text where its column puts it.
TEST(GridCellEditorAlignment, ABoxTakesTheAlignmentOfItsCell)
{
    GridWindow w(GridKind::Flex);
    auto* flex = static_cast<ui::FlexGrid*>(w.grid);
    w.makeCurrent(2, kAmountCol);
    testsupport::keyOnFocus(Qt::Key_Return);
    EXPECT_EQ(w.amount->field()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    testsupport::keyOnFocus(Qt::Key_Escape);
    flex->setColAlignment(kAmountCol, ui::FlexGrid::flexAlignLeftCenter);
    testsupport::keyOnFocus(Qt::Key_Return);
    EXPECT_EQ(w.amount->field()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    testsupport::keyOnFocus(Qt::Key_Escape);
    flex->setColAlignment(kTextCol, ui::FlexGrid::flexAlignCenterCenter);
    w.makeCurrent(2, kTextCol);
    testsupport::keyOnFocus(Qt::Key_Return);
    EXPECT_EQ(w.text->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}
