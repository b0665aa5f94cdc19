// The data-entry grid.
#include "payroll/PAY_sjbd.h"

#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"
#include "core/mdlPUB.h"
#include "platform/ui/CellTyping.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MdlGdzc.h"
#include "platform/ui/WholeFigures.h"
#include "platform/vb/vb.h"
#include "platform/dialogs/Dialogs.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <QPointer>

#include <functional>
#include <optional>

CORVANE_REGISTER_FORM(PAY_sjbd)

namespace {

const QColor kReadOnly(255, 255, 125);
constexpr int kNumberColumnWidth = 100; // 1500 twips

// The editor of a cell: a number cell's box takes its keys only through the amount-key editor; what
// the window does with Enter and the moving keys comes before the delegate's own handling of them. A
// figure is drawn whole or not at all.
class CellEditor : public ui::WholeFigureDelegate {
public:
    using KeyHandler = std::function<bool(QLineEdit*, QKeyEvent*)>;
    CellEditor(const PayrollDataEntry::Grid& grid, bool& changed, KeyHandler keys, QObject* parent)
        : ui::WholeFigureDelegate(parent), grid_(grid), changed_(changed), keys_(std::move(keys))
    {
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        auto* editor = qobject_cast<QLineEdit*>(ui::WholeFigureDelegate::createEditor(parent, option, index));
        if (!editor)
            return editor;
        opened_ = editor;
        if (isNumber(index)) {
            editor->setObjectName(QStringLiteral("txtNumeric"));
            editor->setReadOnly(true);
            editor->setAlignment(Qt::AlignRight);
        } else {
            editor->setObjectName(QStringLiteral("txtLetter"));
            ui::RefuseCharacters(editor, QStringLiteral("'|"));
        }
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        ui::WholeFigureDelegate::setEditorData(editor, index);
        changed_ = false; // however it was opened, by a key or a double-click
        auto* box = qobject_cast<QLineEdit*>(editor);
        if (box && box->text().isEmpty() && isNumber(index))
            box->setText(QStringLiteral("0.00"));
        if (box)
            box->selectAll();
    }
    // Only a cell the user typed into goes back: the "0.00" an empty cell opens with is the editor's own.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* box = qobject_cast<QLineEdit*>(editor);
        if (!box || !changed_)
            return;
        QString text = box->text();
        if (isNumber(index)) {
            const vb::Cents typed = vb::Cents::parse(text.remove(u','));
            text = typed.isZero() ? QString() : typed.toText();
        }
        model->setData(index, text, Qt::EditRole);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            if (auto* box = qobject_cast<QLineEdit*>(watched); box && keys_(box, static_cast<QKeyEvent*>(event)))
                return true;
        return ui::WholeFigureDelegate::eventFilter(watched, event);
    }

public:
    // The editor opened last, while it is open.
    QLineEdit* opened() const { return opened_; }

private:
    bool isNumber(const QModelIndex& index) const
    {
        return grid_.columns[size_t(index.column())].type == PayrollDataEntry::Column::Number;
    }
    mutable QPointer<QLineEdit> opened_;
    const PayrollDataEntry::Grid& grid_;
    bool& changed_;
    KeyHandler keys_;
};

} // namespace

PAY_sjbd::PAY_sjbd(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("PAY_sjbd"));
    setWindowTitle(QStringLiteral("工资管理 - 数据变动"));
    auto* toolbar = new QToolBar(this);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolbar->addSeparator();
    QAction* find = toolbar->addAction(QStringLiteral("查找"));
    find->setToolTip(QStringLiteral("职员定位"));
    toolbar->addSeparator();
    QAction* exit = toolbar->addAction(QStringLiteral("关闭"));
    exit->setToolTip(QStringLiteral("退出数据变动"));
    gridInput_ = new QTableWidget(this);
    gridInput_->setObjectName(QStringLiteral("gridInput"));
    cellEditor_ = new CellEditor(
        grid_, cellTyped_, [this](QLineEdit* box, QKeyEvent* key) { return editorKey(box, key); }, gridInput_);
    gridInput_->setItemDelegate(cellEditor_);
    // Keys open the editor through the window's filter, which keeps the key from the cell.
    gridInput_->setEditTriggers(QAbstractItemView::DoubleClicked);
    gridInput_->horizontalHeader()->setMinimumHeight(33);
    gridInput_->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolbar);
    layout->addWidget(gridInput_, 1);
    resize(760, 480);
    connect(find, &QAction::triggered, this, [this] { FindStaff(true); });
    connect(exit, &QAction::triggered, this, &PAY_sjbd::Exit);
    connect(gridInput_, &QTableWidget::itemChanged, this, &PAY_sjbd::cellChanged);
    mdlGlobal::FixSystemFonts(this);
}

void PAY_sjbd::LoadGrid()
{
    loading_ = true;
    try {
        mdlPUB::SetStatusText(QStringLiteral("正在调入工资数据..."), true);
        grid_ = PayrollDataEntry::LoadGrid(strDataSource);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    gridInput_->clear();
    gridInput_->setColumnCount(int(grid_.columns.size()));
    gridInput_->setRowCount(int(grid_.rows.size()));
    QStringList headers;
    for (const auto& c : grid_.columns)
        headers << c.name;
    gridInput_->setHorizontalHeaderLabels(headers);
    for (int r = 0; r < int(grid_.rows.size()); ++r) {
        for (int c = 0; c < int(grid_.columns.size()); ++c) {
            const auto& column = grid_.columns[size_t(c)];
            auto* item = new QTableWidgetItem(PayrollDataEntry::CellText(grid_.rows[size_t(r)][size_t(c)], column.type));
            const bool editable = c >= 2 && !column.readOnly && column.type != PayrollDataEntry::Column::Other;
            if (!editable)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c >= 1 && column.readOnly)
                item->setBackground(kReadOnly);
            item->setTextAlignment(Qt::AlignVCenter | (column.type == PayrollDataEntry::Column::Number ? Qt::AlignRight : Qt::AlignLeft));
            gridInput_->setItem(r, c, item);
        }
    }
    for (int c = 0; c < int(grid_.columns.size()); ++c) {
        if (grid_.columns[size_t(c)].type == PayrollDataEntry::Column::Number) {
            gridInput_->setColumnWidth(c, kNumberColumnWidth);
            ui::WidenToContents(gridInput_, c);
        } else {
            gridInput_->resizeColumnToContents(c);
        }
    }
    if (gridInput_->rowCount() > 0 && gridInput_->columnCount() > 2)
        gridInput_->setCurrentCell(0, 2);
    mdlPUB::SetStatusReady();
    loading_ = false;
}

void PAY_sjbd::cellChanged(QTableWidgetItem* item)
{
    if (loading_)
        return;
    const int r = item->row(), c = item->column();
    const auto& column = grid_.columns[size_t(c)];
    QString refusal;
    try {
        refusal = PayrollDataEntry::SaveCell(grid_, r, c, item->text());
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    // a refused or failed cell shows again what the grid holds
    loading_ = true;
    item->setText(PayrollDataEntry::CellText(grid_.rows[size_t(r)][size_t(c)], column.type));
    loading_ = false;
    ui::WidenToContents(gridInput_, c); // what was typed shows whole at once, as on the next opening

    if (!refusal.isEmpty())
        mdlGlobal::ShowRefusal(refusal);
}

void PAY_sjbd::MoveTo(PayrollDataEntry::Move move)
{
    const int row = gridInput_->currentRow(), column = gridInput_->currentColumn();
    if (row < 0 || column < 0)
        return;
    const auto to = PayrollDataEntry::MoveCell(move, {row, column}, gridInput_->rowCount(), gridInput_->columnCount(),
                                               grid_.columns);
    gridInput_->setCurrentCell(to.row, to.column);
}

bool PAY_sjbd::isEditable(int row, int column) const
{
    const QTableWidgetItem* item = gridInput_->item(row, column);
    return item && (item->flags() & Qt::ItemIsEditable);
}

// The editor over the current cell, with its whole text selected.
QLineEdit* PAY_sjbd::OpenEditor()
{
    const int row = gridInput_->currentRow(), column = gridInput_->currentColumn();
    if (row < 0 || !isEditable(row, column))
        return nullptr;
    gridInput_->editItem(gridInput_->item(row, column));
    return static_cast<CellEditor*>(cellEditor_)->opened();
}

namespace {

std::optional<PayrollDataEntry::Move> moveOf(int key)
{
    using PayrollDataEntry::Move;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return Move::Enter;
    case Qt::Key_PageUp: return Move::PageUp;
    case Qt::Key_PageDown: return Move::PageDown;
    case Qt::Key_Up: return Move::Up;
    case Qt::Key_Down: return Move::Down;
    default: return std::nullopt;
    }
}

} // namespace

bool PAY_sjbd::editorKey(QLineEdit* box, QKeyEvent* key)
{
    if (const auto move = moveOf(key->key())) {
        // Leaving the cell hands the editor's text to it (and so to the book) before the next opens.
        MoveTo(*move);
        if (isEditable(gridInput_->currentRow(), gridInput_->currentColumn()))
            OpenEditor();
        else
            gridInput_->setFocus();
        return true;
    }
    if (key->key() == Qt::Key_Escape)
        return true; // nothing typed is thrown away by a stray Esc
    if (box->objectName() != QStringLiteral("txtNumeric")) {
        if (!key->text().isEmpty() && !(key->modifiers() & Qt::ControlModifier))
            cellTyped_ = true;
        return false;
    }
    int code = ui::keyCode(*key);
    switch (code) {
    case ui::vbKeyLeft:
    case ui::vbKeyRight:
    case ui::vbKeyHome:
    case ui::vbKeyEnd:
    case ui::vbKeyTab:
    case 0:
        return false;
    default:
        break;
    }
    if (key->modifiers() & Qt::ControlModifier)
        return false;
    QString text;
    int caret = 0;
    const int selStart = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    MdlGdzc::EditShortAmountKey(code, ui::shiftState(key->modifiers()), box->text(), selStart,
                                int(box->selectedText().size()), text, caret, true);
    if (text != box->text()) {
        box->setText(text);
        cellTyped_ = true;
    }
    box->setCursorPosition(caret);
    return true;
}

bool PAY_sjbd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == gridInput_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F3) {
            FindStaff(false);
            return true;
        }
        // Enter, Backspace and Esc open the editor; a key that gives a character opens it and is its
        // first character, so that a figure typed after a click is the figure stored. The arrows move
        // as the grid does.
        const bool types = ui::TypesIntoCell(*key);
        const bool opens = types || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter
                           || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Escape;
        if (opens && isEditable(gridInput_->currentRow(), gridInput_->currentColumn())) {
            QLineEdit* editor = OpenEditor();
            if (types)
                ui::TypeFirstKey(editor, *key);
            return true;
        }
        // Enter on a cell that takes nothing stays on the grid rather than reaching the window.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void PAY_sjbd::FindStaff(bool askAgain)
{
    if (gridInput_->columnCount() <= 2)
        return;
    if (askAgain) {
        QString answer = dialogs::InputBox(
            QStringLiteral("请输入要查找的职员姓名：\n\n(提示：若要定位具有相似关键字的数据，可以只输入关键字的相同部分，"
                           "找到第一个匹配数据后，使用[F3]键可继续查找其他匹配数据。)"),
            QStringLiteral("职员定位"), lastSearch_);
        while (answer.endsWith(u' '))
            answer.chop(1);
        if (answer.isEmpty())
            return;
        lastSearch_ = answer;
    }
    if (lastSearch_.isEmpty())
        return;
    QStringList names;
    for (const auto& row : grid_.rows)
        names << row[1].toString();
    const int found = PayrollDataEntry::FindStaff(names, gridInput_->currentRow(), lastSearch_);
    if (found >= 0) {
        gridInput_->setCurrentCell(found, 2);
        gridInput_->setFocus();
    }
}

void PAY_sjbd::Exit()
{
    if (dialogs::MsgBox(QStringLiteral("您真的要退出【数据变动】吗？"),
                        dialogs::vbYesNo | dialogs::vbQuestion | dialogs::vbDefaultButton2) != dialogs::vbYes)
        return;
    // An open editor hands its text to the cell, which writes it.
    if (QWidget* editor = gridInput_->focusWidget(); editor && editor != gridInput_)
        gridInput_->setFocus();
    gridInput_->setCurrentItem(nullptr);
    leaving_ = true;
    QDialog::reject();
}

void PAY_sjbd::reject()
{
    if (leaving_)
        QDialog::reject();
    else
        Exit();
}
