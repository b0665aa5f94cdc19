/*
 * Shows the opening batches of one item and warehouse in a grid, lets them be edited in place, and
 * saves them together. The caller's row supplies the item, and load fills the grid with the stored
 * batches plus one blank row. A cell editor lays a box or a date picker over the current cell;
 * what is typed returns through keepTyped, which formats it and works out the unit cost again.
 * Confirm closes the editor, reads the grid back as batches, has them checked and saved, and
 * passes the totals to the caller. The grid holds the working data throughout, so an open editor
 * must be committed before rows are read.
 */
#include "inventory/module/FrmjxcChjcPC.h"

#include "core/CErrorLabel.h"
#include "core/Factory.h"
#include "core/mdlDAO.h"
#include "platform/dialogs/Dialogs.h"
#include "core/mdlGlobal.h"
#include "inventory/module/FrmInputInitializeDate.h"
#include "inventory/module/JxcGridList.h"
#include "inventory/store/JxcSql.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridCellEditor.h"
#include "platform/ui/KeyCodes.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Grid columns are batch 0, quantity 1, amount 2, unit cost 3 and stock-in date 4. The first three
// appear as plain numbers in the code below, so moving a column means changing those too.
constexpr int kCostCol = 3;
constexpr int kDateCol = 4;
} // namespace

// The caller and its row number are kept for the life of the dialog: load reads the item from that
// row and Confirm writes the totals back to it. The caller must outlive this window and its rows
// must not shift meanwhile.
FrmjxcChjcPC::FrmjxcChjcPC(FrmInputInitializeDate* caller, int callerRow, QWidget* owner)
    : QDialog(owner ? owner : caller), caller_(caller), callerRow_(callerRow)
{
    setObjectName(QStringLiteral("FrmjxcChjcPC"));
    setWindowTitle(QStringLiteral("存货结存批次"));
    build();
    load();
}

FrmjxcChjcPC::~FrmjxcChjcPC() = default;

void FrmjxcChjcPC::build()
{
    auto* heading = new QLabel(QStringLiteral("存货结存批次"), this);
    QFont font = heading->font();
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    heading->setFont(font);
    heading->setAlignment(Qt::AlignCenter);
    auto* itemLabel = new QLabel(this);
    itemLabel->setObjectName(QStringLiteral("itemName"));
    grid = new ui::FlexGrid(this);
    grid->setCols(5);
    grid->setRows(1);
    // Row 0 is the header, so batch i of a list stands in grid row i + 1.
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    const QStringList headers{QStringLiteral("批次"), QStringLiteral("数量"), QStringLiteral("金额"), QStringLiteral("单价"),
                              QStringLiteral("入库日期")};
    const QList<int> widths{1000, 1600, 1600, 1600, 2000};
    for (int c = 0; c < 5; ++c) {
        grid->setTextMatrix(0, c, headers[c]);
        grid->setColWidth(c, widths[c]);
        grid->setFixedAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
        grid->setColAlignment(c, c == 0 || c == kDateCol ? ui::FlexGrid::flexAlignCenterCenter : ui::FlexGrid::flexAlignRightCenter);
    }
    grid->setRowHeight(0, 460);
    grid->setRowHeightMin(360);
    buildEditor();
    errorLabel = new QLabel(this);
    message_ = Factory::NewErrorLabel(errorLabel, 300);
    auto* ok = new QPushButton(QStringLiteral("确定(&O)"), this);
    auto* back = new QPushButton(QStringLiteral("返回(&C)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(errorLabel, 1);
    buttons->addWidget(ok);
    buttons->addWidget(back);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(itemLabel);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    resize(8200 / 15 + 40, 360);

    connect(grid, &ui::FlexGrid::Click, this, [this] { ClickCell(grid->MouseRow(), grid->MouseCol()); });
    connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
}

// The batch number and figures take an amount box, the stock-in date a date picker; the unit cost is
// worked out.
void FrmjxcChjcPC::buildEditor()
{
    // Both editors are children of the grid's viewport, so their positions share the coordinates
    // of the cells they cover; they stay hidden until a cell opens.
    box = new ui::AmountBox(grid->viewport(), ui::AmountBox::pvq1);
    box->hide();
    picker = new ui::DatePicker(grid->viewport());
    picker->hide();
    ui::GridCellEditor::Cells cells;
    // Decides which cells can be edited: none in the header or the unit cost column, and the batch
    // column just when specific_ is set. FirstEditableCol is asked at each call, so it does not
    // matter that load sets specific_ after this lambda is made.
    cells.editorFor = [this](int row, int col) -> QWidget* {
        if (row < 1)
            return nullptr;
        if (col == kDateCol)
            return picker;
        return col >= FirstEditableCol() && col <= 2 ? box : nullptr;
    };
    cells.load = [this](QWidget*, int row, int col) {
        if (col == kDateCol) {
            // A cell without a valid date offers the first day of the period.
            const auto date = ui::GridCellEditor::cellDate(grid->TextMatrix(row, col));
            // For a period of 2024 and 3 an empty date cell opens on 2024-03-01.
            picker->setValue(date ? date : ui::GridCellEditor::cellDate(defaultDate_));
            return;
        }
        // The one box serves three columns and has to be set up again at each opening, before its
        // text is put in: quantities take the module's digits, amounts 2, and batch numbers no
        // decimals, separators or sign.
        box->setPreLen(col == 1 ? qtyDigits_ : col == 2 ? 2 : 0);
        box->setCommas(col != 0);
        box->setSign(col != 0);
        box->setText(grid->TextMatrix(row, col));
    };
    cells.commit = [this](QWidget*, int row, int col) { keepTyped(row, col); };
    cells.next = [this](ui::GridCellEditor::Leave how, int row, int col) { return nextCell(int(how), row, col); };
    // Esc empties a figure's cell; a date's stays as it was.
    cells.cancelled = [this](int row, int col) {
        if (col == kDateCol)
            return;
        // The emptied box goes through keepTyped like ordinary input, so the unit cost is worked
        // out again for the cleared figure.
        box->setText(QString());
        keepTyped(row, col);
    };
    editor_ = std::make_unique<ui::GridCellEditor>(grid, std::move(cells));
    editor_->setOpensOnArrival(true);
    // The editor is the context object, so this connection ends with it. That matters on closing,
    // when editor_ is destroyed as a member before the box, which goes later as a child widget.
    connect(box, &ui::AmountBox::LeftPressed, editor_.get(), [this] { editor_->leave(ui::GridCellEditor::Leave::Left); });
    connect(box, &ui::AmountBox::RightPressed, editor_.get(), [this] { editor_->leave(ui::GridCellEditor::Leave::Right); });
}

// Picks the cell the editor goes to after a leaving key. It may also lengthen the grid, since
// Enter in a filled last row appends a row first.
QModelIndex FrmjxcChjcPC::nextCell(int how, int row, int col)
{
    using Leave = ui::GridCellEditor::Leave;
    switch (Leave(how)) {
    case Leave::Enter:
        // Must come before the comparison with LastRow. If row 3 is last and has a quantity, row 4
        // is added, so Enter goes from quantity to amount in row 3 and then to the first editable
        // cell of row 4. If row 3 is empty nothing is added, and Enter stops at its amount.
        AppendIfLast(row);
        if (row == LastRow())
            col = col < 2 ? col + 1 : col;
        else if (col < 2)
            ++col;
        else
            ++row, col = FirstEditableCol();
        break;
    // Tab steps over the unit cost, which is worked out, between the amount and the date.
    case Leave::Tab:
    case Leave::BackTab: {
        const QModelIndex next = ui::GridCellEditor::stepWithin(grid->model(), Leave(how), row, col, 1, FirstEditableCol(), LastRow(), kDateCol);
        // A second step is taken from the unit cost in the same direction: Tab from the amount
        // passes column 3 and lands on 4, Shift+Tab from the date passes 3 and lands on 2. Column
        // 3 lies inside the walked range, so the row is unchanged by the first step.
        if (next.isValid() && next.column() == kCostCol)
            return ui::GridCellEditor::stepWithin(grid->model(), Leave(how), row, kCostCol, 1, FirstEditableCol(), LastRow(), kDateCol);
        return next;
    }
    // Right stops on the unit cost, where no editor opens; a date's Left and Right move inside it.
    default:
        return ui::GridCellEditor::stepWithin(grid->model(), Leave(how), row, col, 1, FirstEditableCol(), LastRow(), kDateCol);
    }
    return grid->model()->index(row, col);
}

// Order matters here: the digit counts, specific_ and the item must be known before rows are
// written, because formatting, row numbering and the first editable column depend on them.
void FrmjxcChjcPC::load()
{
    item_ = caller_->grid->TextMatrix(callerRow_, 0);
    warehouse_ = caller_->WarehouseCode();
    findChild<QLabel*>(QStringLiteral("itemName"))
        ->setText(QStringLiteral("存货名称：") + caller_->grid->TextMatrix(callerRow_, 1));
    auto init = mdlDAO::OpenRecordset(QStringLiteral("SELECT [chslxsws], [chdjxsws] FROM [jxcinitialize]"));
    // Without a settings row the defaults stand: 0 quantity digits and 2 price digits.
    if (!init->eof()) {
        qtyDigits_ = qBound(0, int(vb::Val(init->field(QStringLiteral("chslxsws")))), 9);
        priceDigits_ = qBound(0, int(vb::Val(init->field(QStringLiteral("chdjxsws")))), 9);
    }
    // An item that is not found gives an empty method, which is treated like the other methods
    // that are not F05.
    const QString method = vb::CStr(vb::Nz(
        mdlDAO::GetScalar(QStringLiteral("SELECT [chjjfs] FROM [cunhuodaima] WHERE [chdm]=") + JxcSql::q(item_)), QString()));
    // Decides the window's mode. When true the batch number is typed by the user and new rows
    // start without one; otherwise new rows get their row number and the column is closed to
    // editing.
    specific_ = method == QStringLiteral("F05");
    auto period = mdlDAO::OpenRecordset(QStringLiteral("SELECT [ij], [ue] FROM [qpls]"));
    if (!period->eof())
        defaultDate_ = JxcSql::text(period, QStringLiteral("ij")) + u'-' +
                       QStringLiteral("%1").arg(int(vb::Val(period->field(QStringLiteral("ue")))), 2, 10, QLatin1Char('0')) +
                       QStringLiteral("-01");

    // Taken before the batches themselves, so a change that falls between the two reads leaves the
    // digest older than the rows shown, not newer. Confirm hands it to SaveBatches as the state
    // this window started from.
    loaded_ = JxcOpeningStock::BatchesDigest(item_, warehouse_);
    const auto batches = JxcOpeningStock::LoadBatches(item_, warehouse_);
    // One row for the header and one blank row for a new batch: 3 stored batches give 5 rows, with
    // the blank one in row 4. With nothing stored, row 1 is the blank one.
    grid->setRows(int(batches.size()) + 2);
    for (int r = 0; r < batches.size(); ++r) {
        const auto& b = batches[r];
        grid->setTextMatrix(r + 1, 0, b.pc);
        grid->setTextMatrix(r + 1, 1, JxcOpeningStock::FormatQuantity(b.quantity, qtyDigits_));
        grid->setTextMatrix(r + 1, 2, JxcOpeningStock::FormatAmount(b.amount));
        grid->setTextMatrix(r + 1, 4, b.date);
        updateCost(r + 1);
    }
    // Just the blank row is numbered here; stored batches show the number they were saved with.
    setRowNumber(LastRow());
    for (int r = 1; r <= LastRow(); ++r) {
        // The back colour is applied to the grid's current cell, so the loop moves the current
        // cell through column 3 and the first editable cell is selected again afterwards.
        grid->setRow(r);
        grid->setCol(kCostCol);
        grid->setCellBackColor(kCostColor);
    }
    grid->setRow(1);
    grid->setCol(FirstEditableCol());
}

int FrmjxcChjcPC::LastRow() const { return grid->Rows() - 1; }

void FrmjxcChjcPC::setRowNumber(int row) { grid->setTextMatrix(row, 0, specific_ ? QString() : QString::number(row)); }

// Reads quantity and amount from the grid as they are displayed, so it has to run after those
// cells are written.
void FrmjxcChjcPC::updateCost(int row)
{
    grid->setTextMatrix(row, kCostCol,
                        JxcOpeningStock::UnitCost({{}, grid->TextMatrix(row, 1), grid->TextMatrix(row, 2), {}}, priceDigits_));
}

// Includes the blank last row, so CheckBatches and SaveBatches receive it too. Entry 0 is grid row
// 1, the offset Confirm adds back when it marks a refused row.
QList<JxcOpeningStock::Batch> FrmjxcChjcPC::Batches() const
{
    QList<JxcOpeningStock::Batch> out;
    for (int r = 1; r <= LastRow(); ++r)
        out.append({grid->TextMatrix(r, 0), grid->TextMatrix(r, 1), grid->TextMatrix(r, 2), grid->TextMatrix(r, kDateCol)});
    return out;
}

void FrmjxcChjcPC::AppendIfLast(int row)
{
    // Either figure is enough to earn a new row below; a date or batch number alone is not. A row
    // that is no longer last is ignored, so repeated calls for it add nothing.
    if (row != LastRow() || (grid->TextMatrix(row, 1).isEmpty() && grid->TextMatrix(row, 2).isEmpty()))
        return;
    // Colouring the new cell moves the current cell, so the position is saved and put back;
    // ClickCell relies on this because it appends after opening an editor elsewhere.
    const int keepRow = grid->Row();
    const int keepCol = grid->Col();
    grid->setRows(grid->Rows() + 1);
    setRowNumber(LastRow());
    grid->setRow(LastRow());
    grid->setCol(kCostCol);
    grid->setCellBackColor(kCostColor);
    grid->setRow(keepRow);
    grid->setCol(keepCol);
}

void FrmjxcChjcPC::ClickCell(int row, int col)
{
    if (row < 1)
        return;
    // The row being left must be noted before the editor closes and the current cell moves, as
    // both sources change below.
    const int before = editor_->isOpen() ? editor_->row() : grid->Row();
    // Commits what was typed in the old cell, so that AppendIfLast sees the figure when it tests
    // the row being left.
    CloseEditor();
    grid->setRow(row);
    grid->setCol(col);
    OpenEditor(row, col);
    AppendIfLast(before);
}

void FrmjxcChjcPC::OpenEditor(int row, int col) { editor_->open(row, col); }

// Closing here means keeping: the typed value goes to the grid through keepTyped. ClickCell and
// Confirm call it without asking whether an editor is open.
void FrmjxcChjcPC::CloseEditor() { editor_->commit(); }

// Moves the editor's content into the grid. Figures are formatted to their column's digits, while
// a batch number stays as typed unless its value is zero: "007" stays "007", "000" leaves the cell
// empty.
void FrmjxcChjcPC::keepTyped(int row, int col)
{
    if (col == kDateCol) {
        grid->setTextMatrix(row, col, ui::GridCellEditor::textOf(picker));
        return;
    }
    const QString text = box->Text();
    QString shown = text;
    if (col == 1)
        shown = JxcOpeningStock::FormatQuantity(text, qtyDigits_);
    else if (col == 2)
        shown = JxcOpeningStock::FormatAmount(text);
    else if (vb::Val(text) == 0)
        shown.clear();
    grid->setTextMatrix(row, col, shown);
    updateCost(row);
}

void FrmjxcChjcPC::EnterMove() { editor_->leave(ui::GridCellEditor::Leave::Enter); }

// Returns true once the batches are stored and the window has accepted. A failed check, a refusal
// by the store or an exception returns false and leaves the window open with the rows as typed.
bool FrmjxcChjcPC::Confirm()
{
    CloseEditor();
    message_->Clear();
    const auto rows = Batches();
    const auto refusal = JxcOpeningStock::CheckBatches(rows, specific_, priceDigits_);
    if (!refusal.message.isEmpty()) {
        message_->Show(refusal.message);
        // The refusal counts batches from 0 and the grid has a header, so refusal.row 0 selects
        // grid row 1.
        grid->setRow(refusal.row + 1);
        grid->setCol(0);
        return false;
    }
    JxcOpeningStock::BatchTotals totals;
    try {
        totals = JxcOpeningStock::SaveBatches(item_, warehouse_, loaded_, rows, specific_, qtyDigits_, priceDigits_);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    // A refusal found while saving comes back in the totals, separately from the check above, and
    // nothing is passed to the caller then.
    if (!totals.refusal.isEmpty()) {
        dialogs::MsgBox(totals.refusal, dialogs::vbExclamation, QStringLiteral("提示"));
        return false;
    }
    // With no batches counted, the caller's closing cells are given empty texts instead of the
    // totals. This follows the save, so the caller's row changes after the batches have been
    // stored.
    caller_->SetClosing(callerRow_, totals.count ? totals.quantity : QString(), totals.count ? totals.amount : QString());
    accept();
    return true;
}

void FrmjxcChjcPC::keyPressEvent(QKeyEvent* event)
{
    // Esc belongs to the cell editor, which it empties; the batches typed leave only by 确定 or 返回.
    if (event->key() == Qt::Key_Escape) {
        // Passed on, the key would reach QDialog, which answers Esc with reject and would discard
        // the typed rows.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
