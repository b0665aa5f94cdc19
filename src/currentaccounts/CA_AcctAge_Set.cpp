#include "currentaccounts/CA_AcctAge_Set.h"

#include "core/FormRegistry.h"
#include "core/UIPublic.h"
#include "currentaccounts/CurrentAccountBook.h"
#include "currentaccounts/store/AgeBands.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/CellTyping.h"
#include "platform/ui/WholeFigures.h"
#include "platform/vb/vb.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(CA_AcctAge_Set)

using namespace CurrentAccountBook;

namespace {

constexpr int kDaysColumn = 2;

} // namespace

CA_AcctAge_Set::CA_AcctAge_Set(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CA_AcctAge_Set"));
    setWindowTitle(QStringLiteral("账龄设置"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Toolbar1 = new QToolBar(this);
    layout->addWidget(Toolbar1);
    CurrentAccountBook::AddToolButtons(Toolbar1, {{QStringLiteral("退出"), {}}, {QStringLiteral("保存"), {}},
                                                  {QStringLiteral("删除"), {}}},
                                       [this](int index) {
                                           if (index == 1)
                                               close();
                                           else if (index == 2)
                                               SaveData();
                                           else
                                               DeleData();
                                       });

    grid = new QTableWidget(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setColumnCount(3);
    grid->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("起止天数"), QStringLiteral("总天数")});
    grid->setColumnWidth(0, 1200 / kTwipsPerPixel);
    grid->setColumnWidth(1, 2000 / kTwipsPerPixel);
    grid->setColumnWidth(2, 1500 / kTwipsPerPixel);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setItemDelegate(new ui::WholeFigureDelegate(grid));
    grid->installEventFilter(this);
    layout->addWidget(grid, 1);

    Text1 = new QLineEdit(grid->viewport());
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), Text1));
    Text1->setAlignment(Qt::AlignCenter);
    Text1->hide();
    Text1->installEventFilter(this);
    connect(Text1, &QLineEdit::textEdited, this, [this](const QString& text) { setDays(grid->currentRow() + 1, text); });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int col) { editCell(row + 1, col); });

    UIPublic::SetFormIcon(this);
    resize(5000 / kTwipsPerPixel, 360);
    ZhangLingQuChu();
}

QString CA_AcctAge_Set::cell(int row, int col) const
{
    const QTableWidgetItem* item = grid->item(row - 1, col);
    return item ? item->text() : QString();
}

void CA_AcctAge_Set::setCell(int row, int col, const QString& text)
{
    auto* item = grid->item(row - 1, col);
    if (!item) {
        item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignCenter);
        grid->setItem(row - 1, col, item);
    }
    item->setText(text);
}

int CA_AcctAge_Set::rowCount() const { return grid->rowCount(); }

void CA_AcctAge_Set::ZhangLingQuChu()
{
    grid->setRowCount(0);
    qint64 lastId = 0;
    qint64 lastCode = 0;
    for (const AgeBands::Band& band : AgeBands::Load(loaded_)) {
        const int row = grid->rowCount() + 1;
        grid->setRowCount(row);
        setCell(row, 0, band.id);
        setCell(row, 1, band.range);
        setCell(row, 2, band.days);
        lastId = std::max<qint64>(lastId, qint64(vb::Val(band.id)));
        lastCode = std::max<qint64>(lastCode, qint64(vb::Val(band.days)));
    }
    const int open = grid->rowCount() + 1;
    grid->setRowCount(open);
    setCell(open, 0, QString::number(lastId + 1));
    setCell(open, 1, QString::number(lastCode + 1) + QStringLiteral("天以上"));
    setCell(open, 2, QString());
    changed_ = false;
}

void CA_AcctAge_Set::editCell(int row, int col)
{
    if (col != kDaysColumn || row < 1 || row > grid->rowCount())
        return;
    grid->setCurrentCell(row - 1, col);
    const QRect rect = grid->visualItemRect(grid->item(row - 1, col));
    Text1->setGeometry(rect);
    const QString days = cell(row, col);
    Text1->setText(days.isEmpty() ? QString() : QString::number(qint64(vb::Val(days))));
    Text1->show();
    Text1->setFocus();
}

void CA_AcctAge_Set::setDays(int row, const QString& days)
{
    if (row < 1 || row > grid->rowCount())
        return;
    const QString text = days == QStringLiteral("0") ? QString() : days;
    if (cell(row, kDaysColumn) != text)
        changed_ = true;
    setCell(row, kDaysColumn, text);
}

void CA_AcctAge_Set::DeleData()
{
    const int row = grid->currentRow() + 1;
    if (grid->rowCount() <= 1 || row < 1)
        return;
    Text1->hide();
    grid->removeRow(row - 1);
    changed_ = true;
}

bool CA_AcctAge_Set::SaveData()
{
    std::vector<qint64> days;
    for (int r = 1; r <= grid->rowCount(); ++r) {
        const qint64 value = qint64(vb::Val(cell(r, kDaysColumn)));
        if (value <= 0)
            continue;
        if (!days.empty() && value <= days.back()) {
            dialogs::MsgBox(QStringLiteral("你输入的天数不能大于下级天数！"), dialogs::vbCritical);
            return false;
        }
        days.push_back(value);
    }
    try {
        if (const QString refusal = AgeBands::Save(days, loaded_); !refusal.isEmpty()) {
            dialogs::MsgBox(refusal, dialogs::vbExclamation);
            return false;
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    Text1->hide();
    ZhangLingQuChu();
    return true;
}

bool CA_AcctAge_Set::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (ui::TypesIntoCell(*key) && grid->currentColumn() == kDaysColumn) {
            editCell(grid->currentRow() + 1, kDaysColumn);
            if (Text1->isVisible()) {
                Text1->selectAll();
                ui::TypeFirstKey(Text1, *key);
                return true;
            }
        }
    }
    if (watched == Text1) {
        const auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
        // The editor never stays over a cell it left, nor keeps the keys once it is gone: leaving it,
        // the keys go back to the grid, on the cell the bookkeeper moved to.
        if (key && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            if (SaveData()) { // the next band is typed into the open row
                grid->setFocus();
                grid->setCurrentCell(grid->rowCount() - 1, kDaysColumn);
            }
            return true;
        }
        if (key && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            const int row = grid->currentRow() + (key->key() == Qt::Key_Up ? -1 : 1);
            Text1->hide();
            grid->setFocus();
            if (row >= 0 && row < grid->rowCount())
                grid->setCurrentCell(row, kDaysColumn);
            return true;
        }
        if (event->type() == QEvent::FocusOut)
            Text1->hide();
    }
    return QDialog::eventFilter(watched, event);
}

void CA_AcctAge_Set::closeEvent(QCloseEvent* event)
{
    if (changed_
        && dialogs::MsgBox(QStringLiteral("数据发生变动，您确定要退出吗？"),
                           dialogs::vbYesNo | dialogs::vbQuestion | dialogs::vbDefaultButton2,
                           QStringLiteral("Corvane财务软件"))
               != dialogs::vbYes) {
        event->ignore();
        return;
    }
    leaving_ = true;
    QDialog::closeEvent(event);
    leaving_ = false;
}

void CA_AcctAge_Set::reject()
{
    // Esc goes the close box's way, so that unsaved bands are asked about first.
    if (leaving_)
        QDialog::reject();
    else
        close();
}
