// Shared pieces of the set-up windows.
#include "ledger/setup/SetupForms.h"

#include "ledger/store/ChartSql.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/KeyCodes.h"
#include "core/mdlGlobal.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace setupforms {

namespace {

class EnterChain : public QObject {
public:
    EnterChain(QList<QLineEdit*> boxes, QAbstractButton* button, QObject* parent)
        : QObject(parent), boxes_(std::move(boxes)), button_(button)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (ui::keyCode(key) != ui::vbKeyReturn || (key.modifiers() & Qt::ShiftModifier))
            return false;
        const qsizetype at = boxes_.indexOf(static_cast<QLineEdit*>(watched));
        if (at < 0)
            return false;
        if (at + 1 < boxes_.size())
            boxes_[at + 1]->setFocus();
        else if (button_->isEnabled())
            button_->click();
        return true;
    }

private:
    QList<QLineEdit*> boxes_;
    QAbstractButton* button_;
};

} // namespace

QLineEdit* newTextBox(const QString& objectName, int maxLength, const QString& refusedCharacters, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setMaxLength(maxLength);
    ui::RefuseCharacters(box, refusedCharacters);
    return box;
}

void layOutEditor(QWidget* editor, QLayout* fields, QPushButton* first, QPushButton* second)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(first);
    buttons->addWidget(second);
    auto* layout = new QVBoxLayout(editor);
    layout->addLayout(fields);
    layout->addLayout(buttons);
}

void layOutOneBoxEditor(QWidget* editor, const QString& caption, QLineEdit* box, QPushButton* first, QPushButton* second)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(caption, editor));
    row->addWidget(box, 1);
    layOutEditor(editor, row, first, second);
}

void chainEnter(const QList<QLineEdit*>& boxes, QAbstractButton* button)
{
    auto* chain = new EnterChain(boxes, button, button);
    for (QLineEdit* box : boxes)
        box->installEventFilter(chain);
}

void refuseText(QLineEdit* box, const QString& message, int icon)
{
    dialogs::MsgBox(message, icon, chart::kTitle);
    mdlGlobal::FocusAndSelectAll(box);
}

void selectAfterRemoval(QListWidget* list, int removedRow, bool noneAfterFirst)
{
    if (list->count() == 0 || (noneAfterFirst && removedRow == 0)) {
        list->setCurrentItem(nullptr);
        list->clearSelection();
        return;
    }
    list->setCurrentRow(std::min(removedRow, list->count() - 1));
}

} // namespace setupforms
