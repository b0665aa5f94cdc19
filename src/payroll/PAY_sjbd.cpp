// The data-entry grid.
#include "payroll/PAY_sjbd.h"

#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"
#include "core/mdlPUB.h"
#include "platform/ui/FormControls.h"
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

CORVANE_REGISTER_FORM(PAY_sjbd)

namespace {

const QColor kReadOnly(255, 255, 125);
constexpr int kNumberColumnWidth = 100; // 1500 twips

// Amount cells take at most 10 characters with two decimals, 11 with a leading minus. Stands in for
// the amount-key editor of the asset module until it is available here.
class CellEditor : public QStyledItemDelegate {
public:
    CellEditor(const PayrollDataEntry::Grid& grid, QObject* parent) : QStyledItemDelegate(parent), grid_(grid) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        auto* editor = qobject_cast<QLineEdit*>(QStyledItemDelegate::createEditor(parent, option, index));
        if (!editor)
            return editor;
        if (grid_.columns[size_t(index.column())].type == PayrollDataEntry::Column::Number) {
            editor->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("-?\\d{0,7}(\\.\\d{0,2})?")), editor));
            editor->setAlignment(Qt::AlignRight);
        } else {
            ui::RefuseCharacters(editor, QStringLiteral("'|"));
        }
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        QStyledItemDelegate::setEditorData(editor, index);
        auto* box = qobject_cast<QLineEdit*>(editor);
        if (box && box->text().isEmpty() && grid_.columns[size_t(index.column())].type == PayrollDataEntry::Column::Number)
            box->setText(QStringLiteral("0.00"));
        if (box)
            box->selectAll();
    }

private:
    const PayrollDataEntry::Grid& grid_;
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
    gridInput_->setItemDelegate(new CellEditor(grid_, gridInput_));
    gridInput_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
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
        if (grid_.columns[size_t(c)].type == PayrollDataEntry::Column::Number)
            gridInput_->setColumnWidth(c, kNumberColumnWidth);
        else
            gridInput_->resizeColumnToContents(c);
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
    try {
        PayrollDataEntry::WriteCell(grid_.rows[size_t(r)][0].toString(), column, item->text());
        grid_.rows[size_t(r)][size_t(c)] = column.type == PayrollDataEntry::Column::Number
            ? QVariant(vb::Cents::parse(item->text()).toDouble()) : QVariant(item->text());
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    loading_ = true;
    item->setText(PayrollDataEntry::CellText(grid_.rows[size_t(r)][size_t(c)], column.type));
    loading_ = false;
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

bool PAY_sjbd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == gridInput_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        using PayrollDataEntry::Move;
        const std::pair<int, Move> moves[] = {{Qt::Key_Return, Move::Enter}, {Qt::Key_Enter, Move::Enter},
                                              {Qt::Key_PageUp, Move::PageUp}, {Qt::Key_PageDown, Move::PageDown},
                                              {Qt::Key_Up, Move::Up},         {Qt::Key_Down, Move::Down}};
        for (const auto& [k, move] : moves) {
            if (k == key) {
                MoveTo(move);
                return true;
            }
        }
        if (key == Qt::Key_F3) {
            FindStaff(false);
            return true;
        }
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
