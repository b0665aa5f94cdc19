// A figure is shown whole or not at all in the windows' grids: the asset change list, opened by name
// with a change of 12,345,678.90, widens its amount columns to show every amount whole; a grid whose
// widths are fixed shows a figure too wide for its cell as "#" across the cell, never its last digits.
// One table opens every registered window, and every window its selection window opens, on a book of
// the widest figures (support/WidestFigures) and checks each figure of its grids, item views, drawn
// pages (the ledger page, the document sheet) and papers (the grid print engine, the ledger's print,
// the voucher print, the document print).
// With CORVANE_SHOTS set, the windows' pictures are saved in that folder to look at.
#include "assets/AssetBook.h"
#include "support/TestEnvironment.h"

#include "assets/FA_zcList.h"
#include "core/FormRegistry.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WholeFigures.h"

#include <QApplication>
#include <QDialog>
#include <QDir>

namespace wholefigures {

class WholeFiguresInWindows : public assettest::AssetBookTest {};

// Every figure cell of the grid as it is shown: "" when each shows its figure whole or "#" across
// the cell, else the cells that show part of a figure.
std::string cutFigures(const ui::FlexGrid& grid)
{
    std::string cut;
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c) {
            const QString text = grid.TextMatrix(r, c).trimmed();
            const QString shown = grid.ShownText(r, c).trimmed();
            if (ui::IsFigureText(text) && shown != text && shown != QString(shown.size(), u'#'))
                cut += QStringLiteral("(%1,%2) %3 as %4 ").arg(r).arg(c).arg(text, shown).toStdString();
        }
    return cut;
}

TEST_F(WholeFiguresInWindows, TheAssetChangeListShowsEveryAmountWholeOrNotAtAll)
{
    testsupport::InsertRow(QStringLiteral("gdzcmxb"), {{"daima", "A1"}, {"mingcheng", "数控机床"}, {"pzzz", "转"}, {"pzzh", "1"},
                                                       {"rzrq", "2024-5-8"}, {"fperiod", "202405"}, {"bdfs", "增加：购入"},
                                                       {"zhaiyao", "购入"}, {"benweibi", "12345678.90"}, {"dfbenweibi", "0"},
                                                       {"jingzhi", "12345678.90"}, {"fposted", false}});
    std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("FA_zcList"));
    ASSERT_TRUE(window);
    FormRegistry::SetMembers(*window, {{QStringLiteral("ModulName"), 1}});
    window->show();
    QApplication::processEvents();
    auto* grid = window->findChild<ui::FlexGrid*>();
    ASSERT_TRUE(grid);
    auto& list = static_cast<FA_zcList&>(*window);
    // As opened, refreshed and filled again after a delete: every amount is grouped alike, never the
    // stored "12345678.90" beside a grouped figure.
    for (const FA_zcList::Fill fill : {FA_zcList::Fill::Entry, FA_zcList::Fill::Refresh, FA_zcList::Fill::AfterDelete}) {
        list.FillList(fill);
        int found = 0;
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
            for (int c = 0; c < grid->Cols(); ++c) {
                found += grid->TextMatrix(r, c).trimmed() == QStringLiteral("12,345,678.90");
                EXPECT_NE(grid->TextMatrix(r, c).trimmed(), QStringLiteral("12345678.90")) << int(fill) << ": " << r << "," << c;
            }
        EXPECT_EQ(found, 2) << int(fill) << ": the list holds the figure itself, as cost and as net value";
        EXPECT_EQ(cutFigures(*grid), "") << int(fill);
        // Its amount columns are as wide as their widest figure: every amount is shown whole, not as "#".
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
            for (int c = 6; c < grid->Cols(); ++c)
                EXPECT_EQ(grid->ShownText(r, c), grid->TextMatrix(r, c)) << int(fill) << ": " << r << "," << c;
    }
    if (const QString shots = qEnvironmentVariable("CORVANE_SHOTS"); !shots.isEmpty())
        window->grab().save(QDir(shots).filePath(QStringLiteral("FA_zcList.png")));
}

} // namespace wholefigures

#include "SampleBook.h"
#include "support/Keys.h"
#include "support/RecordingSurface.h"
#include "support/WidestFigures.h"

#include "books/frame/LedgerWindow.h"
#include "books/items/ACCT_hsxm_yeb_xz.h"
#include "inventory/documents/JxcDocumentFrame.h"
#include "inventory/documents/JxcStockOutForm.h"
#include "inventory/printing/JxcPrintControl.h"
#include "inventory/printing/Kv_Report.h"
#include "inventory/reports/JxcReportQuery.h"
#include "inventory/reports/JxcReportWindow.h"
#include "inventory/sheet/JxcSheet.h"
#include "platform/print/Surface.h"
#include "print/ctlPreviewAndPrint.h"
#include "print/engine/IPrintObject.h"
#include "print/engine/VoucherPrinter.h"
#include "reports/GridOnScreen.h"
#include "reports/engine/GridPrintEngine.h"
#include "ledger/ledgerpage/XAccount.h"
#include "platform/vb/vb.h"
#include "vouchers/manage/VCH_dy.h"
#include "vouchers/manage/basVoucherPrint.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QSet>
#include <QTableView>
#include <QTreeView>
#include <iostream>

#include <QAction>
#include <QTest>

namespace wholefigures {

class WholeFiguresOnTheSampleBook : public testsupport::AppFixture {
protected:
    void SetUp() override { shelltest::OpenSampleBook(); }
    void TearDown() override { shelltest::CloseSampleBook(); }
};

// Two sub-accounts of 其他货币资金 with 9,999,999,999,999.99 each roll up past 13 integer digits.
TEST_F(WholeFiguresOnTheSampleBook, TheOpeningBalancesShowARolledUpParentWholeOrNotAtAll)
{
    env.dialogs().allowUnexpected(true);
    std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("BASE_cssj"));
    ASSERT_TRUE(window);
    testsupport::showActive(window.get());
    auto* grid = window->findChild<ui::FlexGrid*>(QStringLiteral("Grid1"));
    ASSERT_TRUE(grid);
    const int debit = 9;
    ASSERT_EQ(grid->TextMatrix(0, debit), QStringLiteral("本位币累计借方"));
    auto rowOf = [&](const char* code) {
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 0).trimmed() == QLatin1String(code))
                return r;
        return -1;
    };
    for (const char* code : {"101201", "101202"}) {
        const int row = rowOf(code);
        ASSERT_GT(row, 0) << code;
        grid->scrollCellIntoView(row, debit);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, debit)).center());
        testsupport::typeOnFocus(QStringLiteral("9999999999999.99"));
        testsupport::keyOnFocus(Qt::Key_Return);
    }
    for (QAction* action : window->findChildren<QAction*>())
        if (action->text() == QStringLiteral("重算"))
            action->trigger();
    QApplication::processEvents();
    const int parent = rowOf("1012");
    ASSERT_GT(parent, 0);
    const QString total = grid->TextMatrix(parent, debit);
    EXPECT_EQ(QString(total).remove(u','), QStringLiteral("19999999999999.98")) << total.toStdString();
    EXPECT_EQ(cutFigures(*grid), "");
    if (const QString shots = qEnvironmentVariable("CORVANE_SHOTS"); !shots.isEmpty())
        window->grab().save(QDir(shots).filePath(QStringLiteral("BASE_cssj.png")));
}

// ---------------------------------------------------------------- the table over the widest book

// What the table finds in a window: the figures shown other than whole or "#" across (or "#" where the
// figure would fit), and, to read, the figures shown as "#" because their cell truly cannot hold them.
struct Findings {
    QStringList faults;
    QStringList hashes;
    QStringList windows; // every window looked at
    QSet<QString> widest; // the windows that show one of the book's widest figures
    void saw(const QString& where, const QString& figure)
    {
        QString digits;
        for (const QChar c : figure)
            if (c.isDigit())
                digits += c;
        // the widest amount, a goods line's amount, a document's total (that line and a line of one)
        if (digits.contains(QStringLiteral("123456789012345")) || digits.contains(QStringLiteral("1234567123456"))
            || digits.contains(QStringLiteral("1234567123457")))
            widest.insert(where.section(u'.', 0, 0));
    }
    int grids = 0, views = 0, pages = 0, papers = 0, figures = 0;
};

bool allHashes(const QString& text) { return !text.isEmpty() && text.count(u'#') == text.size(); }

constexpr int kRowsLooked = 400; // a long list repeats its kinds of figures; the first rows show them all

// A shared grid's cells as ShownText gives them, in the grid's font and its column's width.
void lookAtGrid(const QString& where, const ui::FlexGrid& grid, Findings& found)
{
    ++found.grids;
    const QFontMetrics metrics(grid.font());
    for (int r = 0; r < std::min(grid.Rows(), kRowsLooked); ++r)
        for (int c = 0; c < grid.Cols(); ++c) {
            if (grid.isColumnHidden(c) || grid.columnWidth(c) <= 0 || grid.isRowHidden(r))
                continue;
            const QString text = grid.TextMatrix(r, c).trimmed();
            if (!ui::IsFigureText(text))
                continue;
            ++found.figures;
            found.saw(where, text);
            const QString shown = grid.ShownText(r, c).trimmed();
            const QString cell = QStringLiteral("%1 (%2,%3) %4").arg(where).arg(r).arg(c).arg(text);
            if (shown == text)
                continue;
            if (!allHashes(shown))
                found.faults << cell + QStringLiteral(" shown as ") + shown;
            else if (metrics.horizontalAdvance(text) <= grid.columnWidth(c) - 6)
                found.faults << cell + QStringLiteral(" shown as # though it fits");
            else
                found.hashes << cell;
        }
}

// The item views' rule as their delegate applies it, for a view whose delegate is the shared one.
class ShownBy : public ui::WholeFigureDelegate {
public:
    using ui::WholeFigureDelegate::initStyleOption;
};

void lookAtItemView(const QString& where, const QAbstractItemView& view, Findings& found)
{
    ++found.views;
    const QAbstractItemModel* model = view.model();
    if (!model)
        return;
    const auto* table = qobject_cast<const QTableView*>(&view);
    const auto* tree = qobject_cast<const QTreeView*>(&view);
    const ShownBy rule;
    for (int r = 0; r < std::min(model->rowCount(), kRowsLooked); ++r)
        for (int c = 0; c < model->columnCount(); ++c) {
            if ((table && (table->isColumnHidden(c) || table->isRowHidden(r))) || (tree && tree->isColumnHidden(c)))
                continue;
            const QModelIndex index = model->index(r, c);
            const QString text = index.data(Qt::DisplayRole).toString().trimmed();
            const QRect rect = view.visualRect(index);
            if (!ui::IsFigureText(text) || rect.width() <= 0)
                continue;
            ++found.figures;
            found.saw(where, text);
            const QString cell = QStringLiteral("%1 (%2,%3) %4").arg(where).arg(r).arg(c).arg(text);
            QStyleOptionViewItem option;
            option.initFrom(&view);
            option.widget = &view;
            option.rect = rect;
            option.font = view.font();
            option.fontMetrics = QFontMetrics(view.font());
            if (!dynamic_cast<const ui::WholeFigureDelegate*>(view.itemDelegateForIndex(index))) {
                // Qt's own delegate elides a text too wide for its cell: part of a figure.
                if (option.fontMetrics.horizontalAdvance(text) > rect.width() - 6)
                    found.faults << cell + QStringLiteral(" is drawn cut by a delegate that is not the shared one");
                continue;
            }
            rule.initStyleOption(&option, index);
            const QString shown = option.text.trimmed();
            if (shown == text)
                continue;
            if (!allHashes(shown))
                found.faults << cell + QStringLiteral(" shown as ") + shown;
            else if (option.fontMetrics.horizontalAdvance(text) <= rect.width() - 6)
                found.faults << cell + QStringLiteral(" shown as # though it fits");
            else
                found.hashes << cell;
        }
}

// A drawn page (the ledger page, the document sheet) painted onto a recording surface: every figure
// drawn lies inside the clip it was drawn in, so none is drawn cut at its cell's edge.
void lookAtDrawnPage(const QString& where, QWidget& page, Findings& found)
{
    ++found.pages;
    testsupport::RecordingSurface surface(page.width(), page.height());
    page.render(&surface);
    const auto* ledger = qobject_cast<const XAccount*>(&page);
    for (const testsupport::RecordingSurface::Text& drawn : surface.texts) {
        const QString text = drawn.text.trimmed();
        // the ledger page's right edge cuts the column it scrolls to next, whose part in view may not hold its figure
        const bool atTheEdge = ledger && !drawn.clip.isNull() && drawn.clip.right() >= ledger->Grid().right;
        if (allHashes(text) && text.size() > 1)
            found.hashes << QStringLiteral("%1 # at %2%3").arg(where).arg(drawn.baseline.x(), 0, 'f', 0)
                                .arg(atTheEdge ? QStringLiteral(", cut by the page's edge") : QString());
        if (!ui::IsFigureText(text))
            continue;
        ++found.figures;
        found.saw(where, text);
        // one digit of an amount's digit cells (their rule is read from the page below): the last
        // cell is cut only by the edge of the page in view
        if (drawn.clip.isNull() || text.size() == 1)
            continue;
        const double left = drawn.baseline.x(), right = left + drawn.width;
        if (left < drawn.clip.left() - 1 || right > drawn.clip.right() + 2)
            found.faults << QStringLiteral("%1 %2 drawn %3..%4 in a cell %5..%6")
                                .arg(where, text)
                                .arg(left, 0, 'f', 0)
                                .arg(right, 0, 'f', 0)
                                .arg(drawn.clip.left(), 0, 'f', 0)
                                .arg(drawn.clip.right(), 0, 'f', 0);
    }
    // An amount of the ledger page too long for its digit cells is "#" in every cell.
    if (ledger)
        for (int r = ledger->FixRows(); r < std::min(ledger->Rows(), kRowsLooked); ++r)
            for (int c = 0; c < ledger->Cols(); ++c) {
                const XAccount::Box box = ledger->CellRect(r, c);
                const std::optional<vb::Scaled> units = vb::Scaled::tryParse(ledger->TextArray(r, c), 0);
                if (!ledger->IsNumber(c) || box.isEmpty() || !units || units->isZero())
                    continue;
                found.saw(where, ledger->TextArray(r, c));
                if (QString::number(units->units()).remove(u'-').size() > XAccount::DigitCells(box.right - box.left))
                    found.hashes << QStringLiteral("%1 (%2,%3) %4").arg(where).arg(r).arg(c).arg(ledger->TextArray(r, c));
            }
}

// The grid on paper as the report engine prints it: every figure printed on the first pages is one
// of the grid's figures whole, or "#" across; and each cell fitted into its column's printed width
// shows its figure whole, "#" only where the figure does not fit, and no text cut to one character.
void lookAtGridOnPaper(const QString& where, const ui::FlexGrid& grid, Findings& found)
{
    reports::PrintJob job;
    job.grid = reports::snapshotOf(grid);
    job.title = where;
    if (job.grid.rows == 0 || job.grid.cols == 0)
        return;
    QSet<QString> figures;
    for (int r = 0; r < job.grid.rows; ++r)
        for (int c = 0; c < job.grid.cols; ++c)
            if (const QString text = job.grid.TextMatrix(r, c).trimmed(); ui::IsFigureText(text))
                figures.insert(text);
    const reports::PageBreaks breaks = reports::JudgePageNumber(job.grid, job.page, false);
    for (int page = 1; page <= std::min(breaks.pageCount(), 3); ++page)
        for (const reports::PageModel::Text& printed : reports::layoutPage(job, breaks, page, reports::DrawTarget{}).texts) {
            const QString text = printed.text.trimmed();
            if (ui::IsFigureText(text) && !allHashes(text) && !figures.contains(text))
                found.faults << QStringLiteral("%1 page %2 prints %3, part of a figure").arg(where).arg(page).arg(text);
        }
    const printing::StdFont& font = job.settings.body;
    for (int r = job.grid.fixedRows; r < std::min(job.grid.rows, kRowsLooked); ++r)
        for (int c = 0; c < job.grid.cols; ++c) {
            const QString text = job.grid.TextMatrix(r, c).trimmed();
            const double width = job.grid.colWidth[size_t(c)] / reports::TwipsPerMm;
            if (text.isEmpty() || width <= 0)
                continue;
            bool cut = false;
            const QString shown = reports::fitCellText(text, font, width, true, &cut);
            const QString cell = QStringLiteral("%1 on paper (%2,%3) %4").arg(where).arg(r).arg(c).arg(text);
            if (ui::IsFigureText(text)) {
                if (shown != text && !allHashes(shown))
                    found.faults << cell + QStringLiteral(" printed as ") + shown;
                else if (allHashes(shown) && reports::textWidth(font, text) < width)
                    found.faults << cell + QStringLiteral(" printed as # though it fits");
                else if (allHashes(shown))
                    found.hashes << cell;
            } else if (cut && text.size() > 1 && shown.size() <= 1) {
                found.faults << cell + QStringLiteral(" printed cut to ") + shown;
            }
        }
}

// A paper as its print run laid it out (a ledger's, the vouchers', documents'): no figure printed
// across a rule between two cells.
void lookAtPaper(const QString& where, const printing::RecordingSurface& sheet, Findings& found)
{
    ++found.papers;
    struct Rule { int x, top, bottom; };
    std::vector<std::vector<Rule>> rules(1);
    for (const printing::RecordingSurface::Op& op : sheet.ops)
        if (op.kind == printing::RecordingSurface::Op::NewPage || op.kind == printing::RecordingSurface::Op::Clear)
            rules.emplace_back();
        else if (op.kind == printing::RecordingSurface::Op::Line && op.x == op.x2)
            rules.back().push_back({op.x, std::min(op.y, op.y2), std::max(op.y, op.y2)});
    size_t page = 0;
    printing::RecordingSurface measure;
    for (const printing::RecordingSurface::Op& op : sheet.ops) {
        if (op.kind == printing::RecordingSurface::Op::NewPage || op.kind == printing::RecordingSurface::Op::Clear)
            ++page;
        const QString text = op.text.trimmed();
        if (op.kind != printing::RecordingSurface::Op::Text || !ui::IsFigureText(text) || allHashes(text))
            continue;
        ++found.figures;
        found.saw(where, text);
        measure.font = op.font;
        const int width = measure.textWidth(op.text), middle = op.y + measure.textHeight(op.text) / 2;
        for (const Rule& rule : rules[page])
            if (rule.top <= middle && middle <= rule.bottom && rule.x > op.x + 5 && rule.x < op.x + width - 5) {
                found.faults << QStringLiteral("%1 on paper %2 printed across a rule").arg(where, text);
                break;
            }
    }
}

void lookAtPaper(const QString& where, IPrintObject* paper, Findings& found)
{
    if (!paper)
        return;
    printing::RecordingSurface sheet(true);
    printing::Surface* shown = paper->Output();
    paper->setOutput(&sheet);
    paper->PrintB();
    paper->setOutput(shown);
    lookAtPaper(where, sheet, found);
}

// The documents the print-documents window holds, printed through the document print engine.
void lookAtDocumentsOnPaper(const QString& where, Kv_Report& print, Findings& found)
{
    print.previewJob = [&](const JxcPrint::ColumnSet& set) {
        JxcPrint::PrintControl control;
        control.set = set;
        if (const std::optional<JxcPrint::StartFailure> failure = control.Start()) {
            found.faults << where + QStringLiteral(" cannot print: ") + failure->reason;
            return;
        }
        printing::RecordingSurface sheet(true);
        control.PrintRange(sheet, 1, control.arranging() ? control.sheetCount() : control.pageCount());
        lookAtPaper(where, sheet, found);
    };
    print.PreviewClicked();
}

void lookAtWindow(const QString& name, QWidget& window, Findings& found)
{
    found.windows << name;
    if (const QString shots = qEnvironmentVariable("CORVANE_SHOTS"); !shots.isEmpty())
        window.grab().save(QDir(shots).filePath(QString(name).replace(u'/', u'_').replace(QStringLiteral("→"), QStringLiteral("_")) +
                                                QStringLiteral(".png")));
    for (const ui::FlexGrid* grid : window.findChildren<ui::FlexGrid*>())
        if (grid->isVisibleTo(&window)) {
            lookAtGrid(name + u'.' + grid->objectName(), *grid, found);
            lookAtGridOnPaper(name + u'.' + grid->objectName(), *grid, found);
        }
    if (auto* ledger = qobject_cast<books::LedgerWindow*>(&window)) {
        ledger->PreviewBook();
        lookAtPaper(name, ledger->PreviewObject(), found);
    }
    for (const ctlPreviewAndPrint* preview : window.findChildren<ctlPreviewAndPrint*>())
        lookAtPaper(name, basVoucherPrint::PrinterOf(*preview), found);
    for (const QAbstractItemView* view : window.findChildren<QAbstractItemView*>())
        if (view->isVisibleTo(&window) && !qobject_cast<const ui::FlexGrid*>(view) && !view->inherits("QComboBoxListView")
            && !qobject_cast<const QComboBox*>(view->parentWidget()))
            lookAtItemView(name + u'.' + view->objectName(), *view, found);
    QList<QWidget*> pages;
    for (XAccount* page : window.findChildren<XAccount*>())
        pages << page;
    for (jxcsheet::JxcSheet* sheet : window.findChildren<jxcsheet::JxcSheet*>())
        pages << sheet;
    for (QWidget* page : pages)
        if (page->isVisibleTo(&window) && page->width() > 0 && page->height() > 0)
            lookAtDrawnPage(name + u'.' + QString::fromLatin1(page->metaObject()->className()), *page, found);
}

// The button a user presses to run the condition a selection window holds.
QAbstractButton* okButton(QWidget& window)
{
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->isVisibleTo(&window) && button->isEnabled() && QString(button->text()).remove(u'&').startsWith(QStringLiteral("确定")))
            return button;
    return nullptr;
}

// Presses OK on a selection window as the user does, and looks at every window that opens from it;
// then closes them.
void runFromOpener(const QString& name, QWidget& opener, Findings& found)
{
    QAbstractButton* ok = okButton(opener);
    if (!ok)
        return;
    // a list to choose from gets its first entry chosen, as the user picks one
    for (QListWidget* list : opener.findChildren<QListWidget*>())
        if (list->isVisibleTo(&opener) && list->currentRow() < 0 && list->count() > 0)
            list->setCurrentRow(0);
    const QWidgetList before = QApplication::topLevelWidgets();
    ok->click();
    QApplication::processEvents();
    QList<QPointer<QWidget>> opened;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (!before.contains(window) && window->isVisible())
            opened << window;
    for (const QPointer<QWidget>& window : opened) {
        window->resize(1200, 800);
        QApplication::processEvents();
        lookAtWindow(name + QStringLiteral("→") + window->objectName(), *window, found);
    }
    for (const QPointer<QWidget>& window : opened)
        if (window) {
            const bool own = !window->parent() && !window->testAttribute(Qt::WA_DeleteOnClose);
            window->close();
            if (own)
                window->deleteLater();
        }
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The windows that ask for a condition before they show their figures (the ledgers, balance tables,
// reports): a selection window pressed OK opens them.
bool isOpener(const QString& name)
{
    return name.endsWith(QStringLiteral("_xz")) || name.endsWith(QStringLiteral("Filter")) || name == QStringLiteral("FrmSheZhiGDZCChaXun")
           || name == QStringLiteral("CON_search");
}

// Chooses the dollars in every currency box of a selection window, and the dollar account in a box
// that lists it; false when the window offers no dollars.
bool chooseDollars(QWidget& window)
{
    bool chosen = false;
    for (QComboBox* box : window.findChildren<QComboBox*>())
        if (const int dollars = box->findText(QStringLiteral("美元")); dollars >= 0 && box->isVisibleTo(&window)) {
            box->setCurrentIndex(dollars);
            chosen = true;
        }
    if (chosen)
        for (QComboBox* box : window.findChildren<QComboBox*>())
            if (const int account = box->findText(testsupport::kWidestForeignAccount, Qt::MatchStartsWith); account >= 0)
                box->setCurrentIndex(account);
    return chosen;
}

class WholeFiguresOnTheWidestBook : public testsupport::AppFixture {
protected:
    void SetUp() override
    {
        shelltest::OpenSampleBook();
        if (HasFatalFailure())
            return;
        testsupport::WriteWidestFigures();
    }
    void TearDown() override { shelltest::CloseSampleBook(); }
};

// Every grid, item view and drawn page of every window a name opens, and of every window its
// selection window opens when OK is pressed, on a book that holds the widest figures of each
// subsystem, shows each figure whole, or as "#" across a cell that cannot hold it, never part of it.
TEST_F(WholeFiguresOnTheWidestBook, EveryGridOfEveryWindowShowsItsFiguresWholeOrNotAtAll)
{
    ASSERT_FALSE(HasFatalFailure());
    env.dialogs().allowUnexpected(true); // what a window says about the book is answered as a user would
    Findings found;
    // A window opened modally (a report, the payroll sheet its filter opens) is looked at as it is shown.
    QString opener;
    env.dialogs().answerModals(QStringLiteral("."), [&](QDialog& report) {
        report.show();
        report.resize(1200, 800);
        QApplication::processEvents();
        const QString where = opener + QStringLiteral("→") + QString::fromLatin1(report.metaObject()->className());
        lookAtWindow(where, report, found);
        if (auto* print = qobject_cast<Kv_Report*>(&report))
            lookAtDocumentsOnPaper(where, *print, found);
        return int(QDialog::Rejected);
    });
    shelltest::ForEachRegisteredWindow([&](const QString& name, QDialog& window) {
        lookAtWindow(name, window, found);
        opener = name;
        // a document window shows its first stored document, as 首单 does
        auto* document = dynamic_cast<JxcDocumentFrame*>(&window);
        auto* stockDocument = dynamic_cast<JxcStockOutForm*>(&window);
        if (document || stockDocument) {
            document ? document->WhenClickFirst() : stockDocument->WhenClickFirst();
            QApplication::processEvents();
            lookAtWindow(name + QStringLiteral("/首单"), window, found);
            // and prints it: the print-documents window it opens is printed as it stands
            opener = name + QStringLiteral("/首单");
            document ? document->StartPrint() : stockDocument->StartPrint();
            QApplication::processEvents();
        }
        // the item trial balance lists the items of the account typed in
        if (auto* items = dynamic_cast<ACCT_hsxm_yeb_xz*>(&window))
            items->txtAcctCode->setText(testsupport::kWidestItemAccount);
        if (isOpener(name)) {
            runFromOpener(name, window, found);
            // and again in dollars where the selection offers them: the foreign-currency books
            if (chooseDollars(window))
                runFromOpener(name + QStringLiteral("/美元"), window, found);
        }
        // the print-vouchers window previews the month's vouchers of its word
        if (auto* print = dynamic_cast<VCH_dy*>(&window))
            print->Output(1);
        // the current-account selection opens the age analysis in place of the ledger when asked to
        if (name == QStringLiteral("CA_mxz_xz"))
            for (QCheckBox* box : window.findChildren<QCheckBox*>())
                if (box->text() == QStringLiteral("账龄分析")) {
                    box->setChecked(true);
                    runFromOpener(name + QStringLiteral("/账龄分析"), window, found);
                }
    });
    // Each report of each kind the inventory module offers, its condition confirmed as it stands.
    for (const QString& kind : {QStringLiteral("库存报表"), QStringLiteral("采购报表"), QStringLiteral("销售报表")})
        for (const QString& title : FrmKuCunChaXun::ReportsOf(kind)) {
            opener = QStringLiteral("FrmKuCunChaXun/") + title;
            env.dialogs().expectModal(QStringLiteral("^FrmKuCunChaXun$"), [&](QDialog& window) {
                auto& query = static_cast<FrmKuCunChaXun&>(window);
                query.setReportKind(kind, title);
                query.Confirm();
                return int(query.Confirmed() ? QDialog::Accepted : QDialog::Rejected);
            });
            JxcReports::OpenReports(kind, nullptr);
        }
    env.dialogs().answerModals({}, {});
    // The print-documents window by name, given what the document list's print gives it: the month's
    // posted goods receipts copied into the print buffer, their kind and month as its members.
    {
        const QString year = mdlDAO::OpenRecordset(QStringLiteral("SELECT ij FROM qpls"))->field(0).toString();
        ASSERT_EQ(Kv_Jxc::FillMonthPrintBuffer(QStringLiteral("J03"), year, QStringLiteral("1"), 1), 1);
        std::unique_ptr<QDialog> print = FormRegistry::Create(QStringLiteral("Kv_Report"));
        ASSERT_TRUE(print);
        FormRegistry::SetMembers(*print, {{QStringLiteral("TimeStr"), 1}, {QStringLiteral("Djlx"), QStringLiteral("J03")},
                                          {QStringLiteral("PostedHidden"), false}});
        testsupport::showActive(print.get());
        lookAtWindow(QStringLiteral("Kv_Report/J03"), *print, found);
        lookAtDocumentsOnPaper(QStringLiteral("Kv_Report/J03"), static_cast<Kv_Report&>(*print), found);
        print->close();
    }
    // The book's widest figures reach the ledgers, the balance table, the journal, the item books, the
    // multi-column ledgers, the dollar ledgers and journal, the voucher list, the opening balances and
    // stock, the stock reports, the stock documents, the asset list, the payroll sheet, the
    // current-account ledger and age analysis, the contract lists, the vouchers' paper, the paper of
    // every kind of document (and of the print-documents window opened by name) and the purchase and
    // sales reports (where they show whole; "#" where a cell cannot hold them is listed below).
    for (const char* window : {"ACCT_zz_xz→ACCT_zz", "ACCT_mxz_xz→ACCT_mxz", "ACCT_yeb_xz→ACCT_yeb", "ACCT_rjz_xz→ACCT_rjz",
                               "ACCT_zz_sl_xz→ACCT_zz_sl", "ACCT_mxz_sl_xz→ACCT_mxz_sl", "VCH_cx", "BASE_cssj",
                               "FrmInputInitializeDate", "FrmKuCunChaXun/仓库库存汇总表→FrmReport", "KvJ21/首单", "FA_zcList",
                               "PAY_sjbd_Filter→PAY_sjbd", "CA_mxz_xz→CA_mxz", "CA_mxz_xz/账龄分析→CA_AcctAge_Analyse",
                               "CON_choose", "CON_search→CON_table_show", "VCH_dy→VCH_dy_Preview",
                               "ACCT_hsxm_mxz_xz→ACCT_hsxm_mxz", "ACCT_hsxm_yeb_xz→ACCT_hsxm_yeb",
                               "ACCT_hsxm_dlz_xz→ACCT_hsxm_dlz", "ACCT_dlz_xz→ACCT_dlz", "ACCT_zz_xz/美元→ACCT_zz_wb",
                               "ACCT_mxz_xz/美元→ACCT_mxz_wb", "ACCT_rjz_xz/美元→ACCT_rjz_wb",
                               "ACCT_zz_sl_xz/美元→ACCT_zz_slwb", "ACCT_mxz_sl_xz/美元→ACCT_mxz_slwb", "Kv_Report/J03"})
        EXPECT_TRUE(found.widest.contains(QString::fromUtf8(window))) << window;
    // the paper of every kind of stock document, printed from its window
    for (const char* kind : {"J01", "J02", "J03", "J04", "J05", "J11", "J12", "J13", "J14", "J15", "J17", "J21", "J22", "J23",
                             "J24", "J25", "J26", "J27", "J28", "J29"})
        EXPECT_TRUE(found.widest.contains(QStringLiteral("Kv%1/首单→Kv_Report").arg(QString::fromLatin1(kind)))) << kind;
    for (const char* report : {"供应商供货汇总表", "供应商供货明细表", "商品采购汇总表", "商品采购明细表", "业务员采购汇总表",
                               "业务员采购明细表", "采购订单", "采购未付单据", "客户销售汇总表", "客户销售明细表",
                               "商品销售汇总表", "商品销售明细表", "业务员销售汇总表", "业务员销售明细表", "销售毛利汇总表",
                               "销售毛利明细表", "销售按单毛利计算", "业务员业绩统计", "销售订单", "销售未收单据", "销售年报表"})
        EXPECT_TRUE(found.widest.contains(QStringLiteral("FrmKuCunChaXun/%1→FrmReport").arg(QString::fromUtf8(report)))) << report;
    // Lists whose columns grow to their widest figure show every figure whole, on screen and on paper.
    for (const QString& hash : found.hashes)
        for (const char* widening : {"CON_choose.", "CON_search→CON_table_show."})
            EXPECT_FALSE(hash.startsWith(QString::fromUtf8(widening))) << hash.toStdString();
    // So do the ledgers whose quantities, prices and rates stand in text columns, wherever a column
    // stands whole on the page.
    for (const QString& hash : found.hashes) {
        const QString window = hash.section(QStringLiteral(".XAccount"), 0, 0).section(u'→', -1);
        if (hash.contains(QStringLiteral(".XAccount")) && !hash.endsWith(QStringLiteral("cut by the page's edge")))
            for (const char* widening : {"ACCT_zz_sl", "ACCT_mxz_sl", "ACCT_mxz_sl2", "ACCT_zz_slwb", "ACCT_mxz_slwb",
                                         "ACCT_zz_wb", "ACCT_mxz_wb", "ACCT_rjz_wb"})
                EXPECT_NE(window, QString::fromUtf8(widening)) << hash.toStdString();
    }
    EXPECT_GT(found.grids, 20);
    EXPECT_GT(found.pages, 3);
    std::cout << "looked at " << found.grids << " grids, " << found.views << " item views, " << found.pages
              << " drawn pages, " << found.papers << " papers, " << found.figures << " figures in " << found.windows.join(u' ').toStdString()
              << "\nthe widest figures shown in: " << QStringList(found.widest.values()).join(u' ').toStdString()
              << "\nshown as # where they cannot fit:\n"
              << found.hashes.join(u'\n').toStdString() << '\n';
    EXPECT_EQ(found.faults.join(u'\n').toStdString(), "");
}

} // namespace wholefigures
