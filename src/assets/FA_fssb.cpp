/*
 * Edits the equipment items belonging to one fixed asset in a grid with a fixed number of rows.
 * Load picks the asset's code and the table to read from, and three text boxes laid over the grid
 * edit its cells. Each typed change goes both to the grid and to the matching record of the
 * working table lsgdzcfssb. Closing by any route ends in done, which runs unload once to commit
 * the open cell and pass the whole grid either to the change card's batch or to the permanent
 * store.
 */
#include "assets/FA_fssb.h"

#include "assets/store/AssetEquipment.h"
#include "assets/store/AssetTables.h"
#include "core/FormRegistry.h"
#include "core/OperatorTables.h"
#include "core/UIPublic.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/AmountKeys.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/GridCellEditor.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

CORVANE_REGISTER_BOOK_FORM(FA_fssb)

namespace {

// Column 0 holds the row number and columns 1 to 3 the text fields; comparisons with kQuantityCol
// rely on quantity and amount being the last two.
constexpr int kQuantityCol = 4, kAmountCol = 5;
// Indexed by grid column, so the 0 in front stands for the row-number column, which has no box.
const int kEquipmentLimits[] = {0, 20, 20, 4, 5};

// The amount is stored as the box shows it, "1,234.00": at most 7 integer digits, which its 12
// characters hold.
constexpr ui::AmountSettings kAmountBox{.IntLen = 7, .Commas = true, .Sign = false};


// The k-th row (from 1) of the edit copy, positioned for editing; null when the copy has fewer rows.
jet::RecordsetPtr editCopyRow(int row)
{
    // Steps forward one record less than the row number: row 3 skips two records. A dynaset is
    // opened because WriteThrough edits the record it gets back.
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("lsgdzcfssb"), jet::dbOpenDynaset);
    for (int i = 1; i < row && !rs->eof(); ++i)
        rs->moveNext();
    if (rs->eof())
        return nullptr;
    return rs;
}

} // namespace

// These texts serve as grid captions and as database field names alike, in the order of grid
// columns 1 to 5: column 4 is ItemColumns()[3], 数量. Changing a text or the order would misdirect
// both reading and writing.
const QStringList& FA_fssb::ItemColumns()
{
    static const QStringList columns = {QStringLiteral("名称"), QStringLiteral("规格"), QStringLiteral("单位"),
                                        QStringLiteral("数量"), QStringLiteral("金额")};
    return columns;
}

FA_fssb::FA_fssb(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FA_fssb"));
    setWindowTitle(QStringLiteral("固定资产附属设备"));
    UIPublic::SetFormIcon(this);
    setProperty("HelpContextID", 270);
    setFixedSize(ui::twipsToPixels(7980), ui::twipsToPixels(4830));

    grid_ = new ui::FlexGrid(this);
    grid_->setObjectName(QStringLiteral("flexgrid1"));
    grid_->setGeometry(ui::twipsToPixels(180), ui::twipsToPixels(180), ui::twipsToPixels(7620), ui::twipsToPixels(4020));
    grid_->setRows(kItems + 1);
    grid_->setCols(6);
    grid_->setFixedRows(1);
    grid_->setFixedCols(1);
    const int widths[] = {450, 1650, 1500, 750, 850, 1700};
    for (int c = 0; c < 6; ++c) {
        grid_->setTextMatrix(0, c, c == 0 ? QString() : ItemColumns()[c - 1]);
        grid_->setColWidth(c, widths[c]);
        grid_->setFixedAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
        grid_->setColAlignment(c, c >= kQuantityCol ? ui::FlexGrid::flexAlignRightCenter
                                  : c == 0          ? ui::FlexGrid::flexAlignCenterCenter
                                                    : ui::FlexGrid::flexAlignLeftCenter);
    }
    for (int r = 1; r <= kItems; ++r)
        grid_->setTextMatrix(r, 0, QString::number(r));

    buildEditor();

    close_ = ui::NamedButton(QStringLiteral("关闭"), QStringLiteral("Command1"), this);
    close_->setGeometry(ui::twipsToPixels(6630), ui::twipsToPixels(4290), ui::twipsToPixels(1170), ui::twipsToPixels(360));
    connect(close_, &QPushButton::clicked, this, &FA_fssb::CloseButton);
}

// One box serves all cells of its kind and is a child of the grid's viewport, so that it can lie
// over the cell being edited. The callbacks given to the cell editor choose the box, fill it, take
// its text back and name the next cell.
void FA_fssb::buildEditor()
{
    text1_ = new QLineEdit(grid_->viewport());
    text1_->setObjectName(QStringLiteral("Text1"));
    text2_ = new QLineEdit(grid_->viewport());
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->setReadOnly(true);
    text3_ = new QLineEdit(grid_->viewport());
    text3_->setObjectName(QStringLiteral("Text3"));
    ui::TypeAmounts(text3_, kAmountBox);
    for (QLineEdit* box : {text2_, text3_})
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLineEdit* box : {text1_, text2_, text3_}) {
        box->setFrame(false);
        // Click focus keeps the boxes out of the dialog's Tab order; moving between cells is left
        // to the next callback below.
        box->setFocusPolicy(Qt::ClickFocus);
        box->hide();
    }
    // Qt runs the filter installed last first, so this one has to be installed before the cell
    // editor is created.
    text2_->installEventFilter(this); // the keys of the quantity, after the editor's
    ui::GridCellEditor::Cells cells;
    cells.editorFor = [this](int row, int col) -> QWidget* {
        return row >= 1 && row <= kItems && col >= 1 && col <= 5 ? boxOf(col) : nullptr;
    };
    cells.load = [this](QWidget*, int row, int col) {
        QLineEdit* box = boxOf(col);
        QString text = grid_->TextMatrix(row, col);
        // A blank quantity opens as 0 and a blank amount as 0.00; keepTyped turns both back to
        // blank, so merely passing through a cell does not fill it.
        if (col == kQuantityCol && text.isEmpty())
            text = QStringLiteral("0");
        if (col == kAmountCol) {
            box->setText(text.isEmpty() ? QStringLiteral("0.00") : text);
            return;
        }
        // The box is shared by name, specification and unit, so its limit changes with the column.
        // It must be set before the text: with the unit's limit of 4 still in force, a longer name
        // would be cut off by setText.
        box->setMaxLength(kEquipmentLimits[col]);
        box->setReadOnly(false);
        box->setText(text);
    };
    cells.commit = [this](QWidget* box, int row, int col) { keepTyped(static_cast<QLineEdit*>(box), row, col); };
    // Enter goes on to the next column, from the amount to the name of the next row; the rows wrap round.
    cells.next = [this](ui::GridCellEditor::Leave how, int row, int col) -> QModelIndex {
        using Leave = ui::GridCellEditor::Leave;
        switch (how) {
        case Leave::Up: --row; break;
        case Leave::Down: ++row; break;
        case Leave::Enter:
        case Leave::Tab:
            if (col == kAmountCol)
                ++row, col = 1;
            else
                ++col;
            break;
        default: return {};
        }
        // Up from row 1 gives 0 and wraps to the last row; Down from the last row gives kItems + 1
        // and wraps to row 1.
        row = row < 1 ? kItems : row > kItems ? 1 : row;
        return grid_->model()->index(row, col);
    };
    editor_ = std::make_unique<ui::GridCellEditor>(grid_, std::move(cells));
    editor_->setOpensOnArrival(true);
    // textEdited is sent for the user's typing but not for setText, so filling a box when a cell
    // opens writes nothing to the working table.
    connect(text1_, &QLineEdit::textEdited, this, [this](const QString& text) { WriteThrough(editor_->row(), editor_->col(), text); });
    connect(text3_, &QLineEdit::textEdited, this, [this](const QString& text) { WriteThrough(editor_->row(), kAmountCol, text); });
    connect(text2_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString kept = text.isEmpty() || vb::IsNumeric(text) ? text : QStringLiteral("0");
        WriteThrough(editor_->row(), kQuantityCol, kept);
        // An emptied quantity is written through as blank while the box shows 0 again; this
        // setText does not send textEdited, so the handler is not entered a second time.
        if (kept.isEmpty())
            text2_->setText(QStringLiteral("0"));
    });
    connect(grid_, &ui::FlexGrid::Click, this, [this] { OpenEditor(grid_->Row(), grid_->Col()); });
}

// Once the module has started the asset comes from the change card, before that from the opening
// card.
QString FA_fssb::ApplicableCode() const
{
    return (AssetTables::ModuleStarted() ? ChangeCardCode : OpeningCardCode).trimmed();
}

void FA_fssb::showEvent(QShowEvent* event)
{
    if (!loaded_)
        Load();
    QDialog::showEvent(event);
}

void FA_fssb::Load()
{
    loaded_ = true;
    const bool started = AssetTables::ModuleStarted();
    // Before the module has started the grid can be edited; afterwards only when ModulName is 1
    // and AppendMode is not 2.
    grid_->setEnabled(!started || (ModulName == 1 && AppendMode != 2));
    const QString code = ApplicableCode();
    // The change card's batch holds the asset's equipment once it was edited there.
    const bool inBatch = Batched && !code.isEmpty()
                         && mdlDAO::RecordExists(OperatorTables::kPendingAssetEquipment, QStringLiteral("类别 = ") + mdlDAO::QuoteSql(code));
    // Taken before the rows are read and handed to Store in unload, so that a change made in
    // between is not mistaken for the state shown here. Batched editing does not use it.
    if (!Batched)
        loadedEquipment_ = AssetEquipment::Digest(code);
    // Three sources are possible: without a code the working table, with a code the batch's
    // pending rows if it has some for this asset, and otherwise the permanent table gdzcfssb.
    auto rs = code.isEmpty() ? mdlDAO::OpenRecordset(QStringLiteral("lsgdzcfssb"))
                             : mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE 类别 = %2 AND 名称 IS NOT NULL")
                                                         .arg(inBatch ? mdlDAO::QuoteIdentifier(OperatorTables::kPendingAssetEquipment)
                                                                      : QStringLiteral("gdzcfssb"),
                                                              mdlDAO::QuoteSql(code)));
    // Every item cell is blanked first, so rows beyond the last record read do not keep earlier
    // text.
    for (int r = 1; r <= kItems; ++r)
        for (int c = 1; c <= 5; ++c)
            grid_->setTextMatrix(r, c, QString());
    for (int row = 1; row <= kItems && !rs->eof(); ++row, rs->moveNext())
        for (int c = 1; c <= 5; ++c) {
            const QString value = AssetTables::TextOf(rs->field(ItemColumns()[c - 1]));
            if (!value.isEmpty())
                grid_->setTextMatrix(row, c, value);
        }
    grid_->setRow(1);
    grid_->setCol(1);
}

QLineEdit* FA_fssb::boxOf(int col) const { return col == kAmountCol ? text3_ : col == kQuantityCol ? text2_ : text1_; }

void FA_fssb::OpenEditor(int row, int col) { editor_->open(row, col); }

// The box's text stays in the cell it was typed into; zero quantities and amounts show blank.
void FA_fssb::keepTyped(QLineEdit* box, int row, int col)
{
    const QString text = box->text();
    // Commas are removed because Val stops at the first character it cannot read as part of a
    // number. "1,200.00" becomes 1200.00 and stays as typed, while "0", "0.00" or an empty box is
    // stored as blank.
    const bool zero = col >= kQuantityCol && (text.isEmpty() || vb::Format(vb::Val(QString(text).remove(u',')), QStringLiteral("###0.00")) == QStringLiteral("0.00"));
    grid_->setTextMatrix(row, col, zero ? QString() : text);
}

// Called for each edit, not just when a cell is left. The grid is updated even if the working
// table has no record for that row; unload reads the grid, so the item is still passed on.
void FA_fssb::WriteThrough(int row, int col, const QString& text)
{
    if (row < 1 || row > kItems || col < 1 || col > 5)
        return;
    grid_->setTextMatrix(row, col, text);
    auto rs = editCopyRow(row);
    if (!rs)
        return;
    rs->edit();
    // The field name is taken from the caption in row 0, which buildEditor's columns share with
    // the table.
    rs->setField(grid_->TextMatrix(0, col).trimmed(), text);
    rs->update();
}

// The quantity takes digits only; Enter, Tab, the arrows up and down and Esc are the editor's.
bool FA_fssb::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box || box != text2_ || event->type() != QEvent::KeyPress || !editor_->isOpen())
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const int code = ui::keyCode(*key);
    const bool digit = (code >= ui::vbKey0 && code <= ui::vbKey9) || (code >= ui::vbKeyNumpad0 && code <= ui::vbKeyNumpad9);
    const bool allowed = digit || code == ui::vbKeyBack || code == ui::vbKeyDelete || code == ui::vbKeyLeft
                         || code == ui::vbKeyRight;
    // Returning true swallows the key before the box sees it, so a decimal point, a minus sign or
    // a keyboard paste has no effect.
    if (!allowed)
        return true;
    // The lone 0 is a placeholder; without this, typing 5 in front of or behind it would give 50
    // or 05 instead of 5.
    if (box->text() == QStringLiteral("0") && (digit || code == ui::vbKeyBack || code == ui::vbKeyDelete))
        box->clear();
    box->setReadOnly(false);
    return QDialog::eventFilter(watched, event);
}

// Turns zero amounts and quantities in the working table into Null, then closes. An error is shown
// but does not keep the dialog open, and accept leads on to done and so to unload.
void FA_fssb::CloseButton()
{
    try {
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE lsgdzcfssb SET 金额 = Null WHERE 金额 = '0.00'"));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE lsgdzcfssb SET 数量 = Null WHERE 数量 = '0'"));
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    accept();
}

// The edit copy is rebuilt from the grid and the asset's permanent rows replaced by its named items,
// together: an interrupted close leaves the equipment as it was.
void FA_fssb::unload()
{
    // Later calls return here, so the equipment is handed on at most once in the life of the
    // dialog.
    if (unloaded_)
        return;
    unloaded_ = true;
    // Must come before the grid is read: the cell still being edited reaches its final form, with
    // zeros blanked, only through this commit.
    editor_->commit();
    const QString code = ApplicableCode();
    // Each entry holds the five texts of one row in the order of ItemColumns; blank rows are
    // included, so there are always kItems entries.
    std::vector<QStringList> rows;
    for (int r = 1; r <= kItems; ++r) {
        QStringList row;
        for (int c = 1; c <= 5; ++c)
            row << grid_->TextMatrix(r, c);
        rows.push_back(row);
    }
    // A batched edit ends with the pending rows and does not call Store for the permanent ones.
    if (Batched) {
        AssetEquipment::StoreInBatch(code, rows);
        return;
    }
    // The digest from Load lets the store compare with what was shown. A refusal comes back as
    // text, is reported, and the dialog still closes.
    const QString refusal = AssetEquipment::Store(code, loadedEquipment_, rows);
    if (!refusal.isEmpty())
        mdlGlobal::ShowRefusal(refusal);
}

// accept and reject both end here, so the close button, Esc and the window's close box all save.
// The exception is caught so that it does not escape into Qt's event handling, and the dialog
// closes regardless.
void FA_fssb::done(int result)
{
    try {
        unload();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    QDialog::done(result);
}
