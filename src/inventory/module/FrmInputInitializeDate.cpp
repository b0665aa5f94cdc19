/*
 * Takes in the opening stock figures of the inventory book, six for each item, with a total row
 * below. The chosen category and warehouse decide which rows JxcOpeningStock loads; with all
 * warehouses chosen the figures can only be read. CellColor decides both a cell's colour and its
 * way of editing: white cells use one shared box, green ones the batch window. loaded_ keeps the
 * figures as last read and goes to the store together with the grid's rows. clean_ turns false
 * once something may have changed, and saving and the closing question depend on it.
 */
#include "inventory/module/FrmInputInitializeDate.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/module/FrmjxcChjcPC.h"
#include "inventory/module/JxcGridList.h"
#include "inventory/store/JxcOpeningStock.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridCellEditor.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ShownRecord.h"
#include "platform/vb/vb.h"
#include "print/basPrinter.h"
#include "reports/engine/GridReportSettings.h"
#include "reports/PrintGrids.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(FrmInputInitializeDate)

namespace {

using JxcOpeningStock::IsAmount;
// Columns 2 to 7 hold the six figures, so a figure's index in Row::values is its column less 2:
// column 5, an amount, is index 3.
constexpr int kFirstValue = 2;
constexpr int kLastValue = 7;

} // namespace

FrmInputInitializeDate::FrmInputInitializeDate(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmInputInitializeDate"));
    setWindowTitle(QStringLiteral("初始数据录入"));
    // The setting is forced into 0 to 9, so 12 gives 9 and -1 gives 0. Loading, typing and saving
    // all use this number, so it is read before the first fill.
    qtyDigits_ = qBound(0, int(vb::Val(mdlDAO::GetScalar(QStringLiteral("SELECT [CHSLXSWS] FROM [jxcinitialize]")))), 9);
    build();
    changes_ = new ui::ShownRecord(this);
    // The question at closing rests on clean_ alone, so code that changes a figure the user must
    // save has to set it to false.
    changes_->setChangedTest([this] { return !clean_; });
    reports::MarkCalled(QStringLiteral("frminputinitializedate"));
    // The link takes the grid, so build must have run. loadLists must come before FillGrid, which
    // looks up the codes of the chosen entries.
    gridLink_ = std::make_unique<reports::GridLink>(QStringLiteral("frminputinitializedate"), *grid);
    loadLists();
    FillGrid();
}

// Defined where GridCellEditor and GridLink are complete types, which a unique_ptr needs in order
// to delete them.
FrmInputInitializeDate::~FrmInputInitializeDate() = default;

void FrmInputInitializeDate::build()
{
    auto* layout = new QVBoxLayout(this);
    buildMenus(layout);
    auto* heading = new QLabel(QStringLiteral("初始数据"), this);
    QFont font = heading->font();
    font.setPointSize(font.pointSize() + 6);
    font.setBold(true);
    heading->setFont(font);
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);

    cboCategory = new QComboBox(this);
    cboWarehouse = new QComboBox(this);
    lblCategory = new QLabel(this);
    lblWarehouse = new QLabel(this);
    lblWarehouse->setMinimumWidth(50);
    auto* lists = new QHBoxLayout;
    lists->addWidget(new QLabel(QStringLiteral("存货类别："), this));
    lists->addWidget(cboCategory);
    lists->addWidget(lblCategory);
    lists->addStretch();
    lists->addWidget(new QLabel(QStringLiteral("存放地点"), this));
    lists->addWidget(cboWarehouse);
    lists->addWidget(lblWarehouse);
    layout->addLayout(lists);

    grid = new ui::FlexGrid(this);
    grid->setCols(8);
    grid->setRows(1);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    const QStringList headers{QStringLiteral("存货代码"), QStringLiteral("存货名称"), QStringLiteral("累计收入数量"),
                              QStringLiteral("累计收入金额"), QStringLiteral("累计发出数量"), QStringLiteral("累计发出金额"),
                              QStringLiteral("结存数量"), QStringLiteral("结存金额")};
    for (int c = 0; c < headers.size(); ++c) {
        grid->setTextMatrix(0, c, headers[c]);
        grid->setColWidth(c, c < 2 ? 1500 : 1600);
        grid->setColAlignment(c, c < 2 ? ui::FlexGrid::flexAlignLeftCenter : ui::FlexGrid::flexAlignRightCenter);
        grid->setFixedAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    }
    layout->addWidget(grid, 1);

    buildEditor();
    connect(grid, &ui::FlexGrid::DblClick, this, [this] {
        if (warehouseChosen())
            clean_ = false;
        // The cell under the pointer may be a heading, a name or the total; OpenCell turns those
        // down.
        OpenCell(grid->MouseRow(), grid->MouseCol());
    });
    // Enter on a white cell is the editor's; on a light green one it opens the batches.
    connect(grid, &ui::FlexGrid::KeyDown, this, [this](int& code, int) {
        if (code == ui::vbKeyReturn)
            OpenCell(grid->Row(), grid->Col());
    });
    // activated is sent for the user's choice and not for setCurrentIndex, so the calls of
    // setCurrentIndex in ChooseWarehouse and ChooseCategory do not come back here.
    connect(cboWarehouse, &QComboBox::activated, this, [this](int index) { ChooseWarehouse(index); });
    connect(cboCategory, &QComboBox::activated, this, [this](int index) { ChooseCategory(index); });
}

void FrmInputInitializeDate::buildEditor()
{
    box = new ui::AmountBox(grid->viewport(), ui::AmountBox::pvq1);
    box->setCommas(true);
    box->setSign(true);
    box->hide();
    ui::GridCellEditor::Cells cells;
    // One box serves the whole grid. A null answer, as for green, cyan and yellow cells, means
    // that nothing can be typed there.
    cells.editorFor = [this](int row, int col) -> QWidget* { return CellColor(row, col) == kWhite ? box : nullptr; };
    cells.load = [this](QWidget*, int row, int col) {
        // The number of decimals depends on the column and is set before the text goes in: 2 for
        // an amount, qtyDigits_ for a quantity.
        box->setPreLen(IsAmount(col - kFirstValue) ? 2 : qtyDigits_);
        box->setText(grid->TextMatrix(row, col));
        // Opening a cell already counts as a change, whether or not anything is typed.
        clean_ = false;
    };
    cells.commit = [this](QWidget*, int row, int col) { keepTyped(row, col); };
    cells.next = [this](ui::GridCellEditor::Leave how, int row, int col) { return nextCell(int(how), row, col); };
    // Esc empties the cell.
    cells.cancelled = [this](int row, int col) {
        // The empty text takes the same way as a typed figure, so the total follows it.
        box->setText(QString());
        keepTyped(row, col);
    };
    editor_ = std::make_unique<ui::GridCellEditor>(grid, std::move(cells));
    editor_->setOpensOnArrival(true);
    editor_->setOpensOnDoubleClick(false); // the window's double click also opens the batches
    // editor_ is a member and is destroyed before box, a child widget. Naming the editor as the
    // context ends these connections with it, so the box cannot call an editor that is gone.
    connect(box, &ui::AmountBox::LeftPressed, editor_.get(), [this] { editor_->leave(ui::GridCellEditor::Leave::Left); });
    connect(box, &ui::AmountBox::RightPressed, editor_.get(), [this] { editor_->leave(ui::GridCellEditor::Leave::Right); });
}

// Enter walks the row's figures and on to the next row; the arrows stay among the figures.
QModelIndex FrmInputInitializeDate::nextCell(int how, int row, int col) const
{
    using Leave = ui::GridCellEditor::Leave;
    // With five items, Enter at row 3, column 4 goes to column 5; at row 3, column 7 it goes to
    // row 4, column 2; at row 5, column 7 the invalid index says that there is no next cell. The
    // target may be a green cell, for which editorFor has no box.
    switch (Leave(how)) {
    case Leave::Enter:
    case Leave::Tab:
        if (col < kLastValue)
            ++col;
        else if (row < ItemRows())
            ++row, col = kFirstValue;
        else
            return {};
        break;
    default:
        // The limits are rows 1 to the total row and columns 2 to 7, so the arrows can reach the
        // total row although it has no editor.
        return ui::GridCellEditor::stepWithin(grid->model(), Leave(how), row, col, 1, kFirstValue, TotalRow(), kLastValue);
    }
    return grid->model()->index(row, col);
}

void FrmInputInitializeDate::buildMenus(QVBoxLayout* layout)
{
    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(QStringLiteral("文件(&F)"));
    file->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("存盘(&S)"), this, [this] { SaveGrid(); });
    file->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QStringLiteral("打印预览(&P)"), this, [this] { Preview(); });
    file->addAction(QStringLiteral("退出(&X)"), this, [this] { Exit(); });
    QMenu* query = menuBar->addMenu(QStringLiteral("查询(&C)"));
    query->addAction(style()->standardIcon(QStyle::SP_BrowserReload), QStringLiteral("刷新(&R)"), this,
                     [this] { ChooseWarehouse(warehouseIndex_); });
    layout->setMenuBar(menuBar);

    auto* toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addSeparator();
    toolBar->addAction(QStringLiteral("保存"), this, [this] { ToolbarSave(); })->setToolTip(QStringLiteral("保存"));
    toolBar->addAction(QStringLiteral("打印预览"), this, [this] { Preview(); })->setToolTip(QStringLiteral("打印预览"));
    toolBar->addAction(QStringLiteral("刷新"), this, [this] { ChooseWarehouse(warehouseIndex_); })->setToolTip(QStringLiteral("刷新"));
    auto* spacer = new QWidget(toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolBar->addWidget(spacer);
    toolBar->addAction(QStringLiteral("退出"), this, [this] { Exit(); })->setToolTip(QStringLiteral("退出"));
    layout->addWidget(toolBar);
}

void FrmInputInitializeDate::showEvent(QShowEvent* event)
{
    setWindowState(windowState() | Qt::WindowMaximized);
    QDialog::showEvent(event);
}

void FrmInputInitializeDate::loadLists()
{
    // Entry 0 of both combos stands for everything and has an empty code. The code lists keep the
    // combos' order, because the chosen index is used to look up the code. The category combo
    // shows codes and its label the name; the warehouse combo shows names and its label the code.
    cboCategory->addItem(QStringLiteral("[所有类别]"));
    categoryCodes_ = {QString()};
    QStringList categoryNames{QStringLiteral(" ")};
    for (const auto& c : JxcOpeningStock::Categories()) {
        cboCategory->addItem(c.code);
        categoryCodes_ << c.code;
        categoryNames << c.name;
    }
    cboCategory->setProperty("names", categoryNames);
    cboWarehouse->addItem(QStringLiteral("[所有仓库]"));
    warehouseCodes_ = {QString()};
    for (const auto& w : JxcOpeningStock::Warehouses()) {
        cboWarehouse->addItem(w.name);
        warehouseCodes_ << w.code;
    }
    lblCategory->setText(QStringLiteral(" "));
    lblWarehouse->setText(QStringLiteral(" "));
}

// Empty for all warehouses, and also for an index outside the list.
QString FrmInputInitializeDate::WarehouseCode() const { return warehouseCodes_.value(warehouseIndex_); }

// The colour goes to the grid's current cell, so painting moves the current cell; FillGrid puts it
// back afterwards.
void FrmInputInitializeDate::paint(int row, int col, const QColor& color)
{
    grid->setRow(row);
    grid->setCol(col);
    grid->setCellBackColor(color);
}

// The order of the tests matters. The total row lies outside the item rows, so it is answered
// before the test that gives other cells an invalid colour. That same test keeps methods_[row - 1]
// within the list. With a warehouse chosen, the closing figures in columns 6 and 7 are green for
// an item with a batch method and white otherwise.
QColor FrmInputInitializeDate::CellColor(int row, int col) const
{
    if (row == TotalRow() && col >= kFirstValue)
        return kYellow;
    if (row < 1 || row > ItemRows() || col < kFirstValue)
        return {};
    if (!warehouseChosen())
        return kCyan;
    return col >= 6 && JxcOpeningStock::IsBatchMethod(methods_[row - 1]) ? kGreen : kWhite;
}

void FrmInputInitializeDate::FillGrid()
{
    const auto rows = JxcOpeningStock::Load(categoryCodes_.value(categoryIndex_), WarehouseCode(), qtyDigits_);
    // loaded_ and methods_ run in step with the grid, one entry behind: grid row 3 is entry 2.
    // Reordering the grid's rows alone would break colouring and saving.
    loaded_ = rows;
    methods_.clear();
    grid->setRedraw(false);
    grid->setRows(1);
    // Two rows more than the items, for the heading and the total. Three items give rows 0 to 4
    // with the total in row 4; with no items the total is row 1, so the setRow(1) further down
    // still finds a row.
    grid->setRows(int(rows.size()) + 2);
    for (int r = 0; r < rows.size(); ++r) {
        methods_ << rows[r].method;
        grid->setTextMatrix(r + 1, 0, rows[r].code);
        grid->setTextMatrix(r + 1, 1, rows[r].name);
        for (int v = 0; v < JxcOpeningStock::ValueCount; ++v)
            grid->setTextMatrix(r + 1, v + kFirstValue, rows[r].values[v]);
    }
    grid->setTextMatrix(TotalRow(), 1, QStringLiteral(" 合  计 "));
    // CellColor reads methods_, so the colours can be set only after the loop above has filled it.
    for (int r = 1; r <= TotalRow(); ++r)
        for (int c = kFirstValue; c <= kLastValue; ++c)
            paint(r, c, CellColor(r, c));
    // The quantity columns stay without a total.
    for (int c = kFirstValue; c <= kLastValue; ++c)
        if (IsAmount(c - kFirstValue))
            recomputeTotal(c);
    // the quantities and amounts are as wide as their widest figure
    std::vector<int> values;
    for (int c = kFirstValue; c <= kLastValue; ++c)
        values.push_back(c);
    grid->WidenToContents(values);
    // Undoes the moves made by paint and starts at the first figure.
    grid->setRow(1);
    grid->setCol(kFirstValue);
    grid->setRedraw(true);
}

void FrmInputInitializeDate::recomputeTotal(int col)
{
    QStringList values;
    // The sum is taken from the grid's texts, so it includes figures not yet saved. The loop ends
    // before the total row, which would otherwise count itself.
    for (int r = 1; r <= ItemRows(); ++r)
        values << grid->TextMatrix(r, col);
    grid->setTextMatrix(TotalRow(), col, JxcOpeningStock::SumAmounts(values));
}

void FrmInputInitializeDate::ChooseWarehouse(int index)
{
    // Commits the open box first, so that its figure is in the grid before the rows are saved or
    // replaced.
    CloseEditor();
    // SaveGrid takes the warehouse from warehouseIndex_, so it has to run before the index moves;
    // otherwise the old figures would go to the new warehouse. At index 0 nothing can be entered,
    // so there is nothing to save.
    if (warehouseIndex_ > 0 && index != warehouseIndex_ && !clean_) {
        SaveGrid();
        clean_ = true;
    }
    const bool changed = index != warehouseIndex_;
    warehouseIndex_ = index;
    cboWarehouse->setCurrentIndex(index);
    lblWarehouse->setText(index > 0 ? warehouseCodes_.value(index) : QStringLiteral(" "));
    if (changed)
        FillGrid();
}

void FrmInputInitializeDate::ChooseCategory(int index)
{
    CloseEditor();
    const bool changed = index != categoryIndex_;
    // categoryIndex_ still holds the old category here, and must, because SaveGrid reloads loaded_
    // by it to match the rows in the grid.
    if (warehouseChosen() && changed && !clean_) {
        SaveGrid();
        clean_ = true;
    }
    categoryIndex_ = index;
    cboCategory->setCurrentIndex(index);
    lblCategory->setText(cboCategory->property("names").toStringList().value(index, QStringLiteral(" ")));
    if (changed)
        FillGrid();
}

bool FrmInputInitializeDate::EditorOpen() const { return editor_->isOpen() && box->isVisible(); }

void FrmInputInitializeDate::OpenCell(int row, int col)
{
    if (!warehouseChosen() || row < 1 || row > ItemRows() || col < kFirstValue || col > kLastValue)
        return;
    if (CellColor(row, col) == kGreen) {
        clean_ = false;
        // An open box is committed before the modal window takes over. The batch window gets this
        // dialog and the grid row, and its closing figures come in through SetClosing.
        CloseEditor();
        FrmjxcChjcPC batches(this, row);
        dialogs::ShowModal(batches);
        return;
    }
    OpenEditor(row, col);
}

void FrmInputInitializeDate::OpenEditor(int row, int col) { editor_->open(row, col); }

// The commit leads to keepTyped, so closing the box keeps what was typed. Code that reads or
// replaces the grid's rows has to call this first.
void FrmInputInitializeDate::CloseEditor() { editor_->commit(); }

void FrmInputInitializeDate::keepTyped(int row, int col)
{
    const QString text = box->Text();
    const bool amount = IsAmount(col - kFirstValue);
    // The grid holds the formatted text, and that text is what SaveGrid reads later. A quantity
    // changes no total, while an amount has its column summed again.
    grid->setTextMatrix(row, col, amount ? JxcOpeningStock::FormatAmount(text) : JxcOpeningStock::FormatQuantity(text, qtyDigits_));
    if (amount) {
        recomputeTotal(col);
        grid->WidenToContents(col); // the new total shows whole
    }
}

// Returns true when the store took the rows, and also with no warehouse chosen, where there is
// nothing to save. A refusal or an exception gives false.
bool FrmInputInitializeDate::SaveGrid()
{
    if (!warehouseChosen())
        return true;
    // A figure still in the box is not yet in the grid, which the loop below reads.
    CloseEditor();
    QList<JxcOpeningStock::Row> rows;
    for (int r = 1; r <= ItemRows(); ++r) {
        JxcOpeningStock::Row row{grid->TextMatrix(r, 0), grid->TextMatrix(r, 1), methods_[r - 1], {}};
        for (int v = 0; v < JxcOpeningStock::ValueCount; ++v)
            row.values[v] = grid->TextMatrix(r, v + kFirstValue);
        rows.append(row);
    }
    try {
        // loaded_ goes along so that the store has both the figures as last read and the new ones.
        // An empty answer means that the rows were accepted; otherwise it is the text to show.
        if (const QString refusal = JxcOpeningStock::Save(WarehouseCode(), loaded_, rows, qtyDigits_); !refusal.isEmpty()) {
            dialogs::MsgBox(refusal, dialogs::vbExclamation, QStringLiteral("提示"));
            return false;
        }
        // What the book now holds is what a later save compares with.
        loaded_ = JxcOpeningStock::Load(categoryCodes_.value(categoryIndex_), WarehouseCode(), qtyDigits_);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    return true;
}

void FrmInputInitializeDate::ToolbarSave()
{
    if (clean_)
        return;
    // After a refused save clean_ stays false, so the next attempt is not skipped and reject can
    // tell that the save failed.
    clean_ = SaveGrid();
}

void FrmInputInitializeDate::Exit()
{
    ToolbarSave();
    accept();
}

void FrmInputInitializeDate::Preview()
{
    if (basPrinter::CountPrinters(0) <= 0) {
        dialogs::MsgBox(QStringLiteral("系统中没有安装打印机！请安装后再试..."), dialogs::vbExclamation, QStringLiteral("打印设置"));
        return;
    }
    // Puts the figure still being typed into the grid before the preview opens.
    CloseEditor();
    FormRegistry::ShowByName(QStringLiteral("PUB_Report_Preview"), this);
}

void FrmInputInitializeDate::SetClosing(int row, const QString& quantity, const QString& amount)
{
    grid->setTextMatrix(row, 6, JxcOpeningStock::FormatQuantity(quantity, qtyDigits_));
    grid->setTextMatrix(row, 7, JxcOpeningStock::FormatAmount(amount));
    // The batch window stored them: they are the book's, not a change of this grid.
    if (row >= 1 && row <= loaded_.size()) {
        // The grid's formatted texts are copied rather than the arguments, so loaded_ and the grid
        // agree at the next save. Grid row 3 is loaded_[2]; the test above keeps the heading and
        // the total row out.
        loaded_[row - 1].values[JxcOpeningStock::ClosingQty] = grid->TextMatrix(row, 6);
        loaded_[row - 1].values[JxcOpeningStock::ClosingAmount] = grid->TextMatrix(row, 7);
    }
    // Of the two closing figures only the amount has a total.
    recomputeTotal(7);
    grid->WidenToContents(7);
}

// The close box after typing asks; 是 saves as 退出 does, and a refused save keeps the window open.
void FrmInputInitializeDate::reject()
{
    // ToolbarSave returns nothing, so the outcome is read from clean_. An open box is covered too:
    // opening it set clean_ to false, and SaveGrid commits it.
    const auto saved = [this] {
        ToolbarSave();
        if (!clean_)
            return false;
        accept();
        return true;
    };
    if (changes_->mayLeave(saved))
        QDialog::reject();
}

void FrmInputInitializeDate::keyPressEvent(QKeyEvent* event)
{
    // Esc belongs to the cell editor, which it empties; the window has no Esc way out, which would drop
    // every row not yet saved.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the key here keeps it from QDialog, whose own handler would call reject.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
