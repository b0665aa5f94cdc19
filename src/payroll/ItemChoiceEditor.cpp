// The common form of the payroll filter editors.
#include "payroll/ItemChoiceEditor.h"

#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/ShownRecord.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

ItemChoiceEditor::ItemChoiceEditor(const QString& objectName, const QString& caption, QWidget* owner) : QDialog(owner)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    txtName_ = new QLineEdit(this);
    txtName_->setObjectName(QStringLiteral("txtName"));
    ui::RefuseCharacters(txtName_, QStringLiteral("'|"));
    lstXM_ = new QListWidget(this);
    lstXM_->setObjectName(QStringLiteral("lstXM"));
    // In this mode a click toggles one item and leaves the others chosen, with no need to hold
    // Ctrl.
    lstXM_->setSelectionMode(QAbstractItemView::MultiSelection);
    auto* all = new QPushButton(QStringLiteral("全选"), this);
    auto* clear = new QPushButton(QStringLiteral("清除"), this);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {all, clear, ok, cancel}) {
        // In a QDialog, Enter would otherwise press an auto-default button. Here it has to move
        // the focus from the name to the list and from there to 确定.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    auto* fields = new QVBoxLayout;
    fields->addWidget(new QLabel(QStringLiteral("名称："), this));
    fields->addWidget(txtName_);
    fields->addWidget(new QLabel(QStringLiteral("工资项目："), this));
    fields->addWidget(lstXM_, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
    connect(all, &QPushButton::clicked, lstXM_, &QListWidget::selectAll);
    connect(clear, &QPushButton::clicked, lstXM_, &QListWidget::clearSelection);
    // Confirm is virtual, so the click runs the save of the derived editor.
    connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(txtName_, &QLineEdit::returnPressed, lstXM_, qOverload<>(&QWidget::setFocus));
    ok_ = ok;
    lstXM_->installEventFilter(this);
    shown_ = new ui::ShownRecord(this);
    shown_->include(lstXM_);
}

// Each editor's 确定 closes the window once it saved.
void ItemChoiceEditor::reject()
{
    // Confirm returns nothing, so the outcome is read from the window: still visible means not
    // saved. An editor whose Confirm saved without closing would be taken for a failed one.
    const auto saved = [this] {
        Confirm();
        return !isVisible();
    };
    // The base version is called by its qualified name; a plain reject() would come back into this
    // method.
    if (shown_->mayLeave(saved))
        QDialog::reject();
}

// Catches both the main Return key and the keypad Enter. Returning true keeps the key from
// reaching the list; other events take the normal way.
bool ItemChoiceEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lstXM_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ok_->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The item must be in the list before it can be selected. It is appended, so it sits at count() -
// 1.
void ItemChoiceEditor::addItem(const QString& name, bool chosen)
{
    lstXM_->addItem(name);
    lstXM_->item(lstXM_->count() - 1)->setSelected(chosen);
}

// The result follows the order of the list, not the order of the clicks, and is empty when nothing
// is chosen.
QStringList ItemChoiceEditor::chosenItems() const
{
    QStringList chosen;
    for (int i = 0; i < lstXM_->count(); ++i)
        if (lstXM_->item(i)->isSelected())
            chosen << lstXM_->item(i)->text();
    return chosen;
}

// The focus widget must not be null. For the name box the text is selected as well, so that typing
// replaces the refused name.
void ItemChoiceEditor::refuse(const QString& message, QWidget* focus)
{
    dialogs::MsgBox(message, dialogs::vbExclamation);
    focus->setFocus();
    if (focus == txtName_)
        txtName_->selectAll();
}
