/*
 * Turns button clicks, a double click and the keys of a name list into the virtual calls Append,
 * Modify and Delete, which the derived window fills in. The window is built in two steps: the
 * constructor makes the list and its column, and addButtons must follow to install the layout. For
 * deletion, deleteSelected asks the user, runs the store's delete as a callback and touches the
 * list only once that has succeeded.
 */
#include "assets/AssetNameList.h"

#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FormControls.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

AssetNameList::AssetNameList(QWidget* owner, const QString& formName, const QString& caption, const QString& listName)
    : QDialog(owner)
{
    setObjectName(formName);
    setWindowTitle(caption);
    list_ = new QListWidget(this);
    list_->setObjectName(listName);
    // The filter sees a key before the list handles it, so no subclass of QListWidget is needed.
    list_->installEventFilter(this);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { Modify(); });
    side = new QVBoxLayout;
    side->addWidget(list_, 1);
}

// Expects four names in the order add, modify, delete, close: one index ties caption, name and
// action together, and a shorter list would be read past its end.
void AssetNameList::addButtons(const QStringList& objectNames)
{
    const QStringList captions = {QStringLiteral("增加(&A)..."), QStringLiteral("修改(&M)..."), QStringLiteral("删除(&D)"),
                                  QStringLiteral("关闭")};
    const std::function<void()> actions[] = {[this] { Append(); }, [this] { Modify(); }, [this] { Delete(); }, [this] { reject(); }};
    auto* buttons = new QVBoxLayout;
    for (int i = 0; i < 4; ++i) {
        // The stretch before the last button pushes close to the bottom, apart from the other
        // three.
        if (i == 3)
            buttons->addStretch();
        QPushButton* button = ui::NamedButton(captions[i], objectNames[i], this);
        connect(button, &QPushButton::clicked, this, actions[i]);
        buttons->addWidget(button);
    }
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(side, 1);
    layout->addLayout(buttons);
    mdlGlobal::FixSystemFonts(this);
}

// Of several equal names the first is taken; an empty list is left without a selection.
void AssetNameList::selectName(const QString& name)
{
    const auto found = name.isEmpty() ? QList<QListWidgetItem*>{} : list_->findItems(name, Qt::MatchExactly);
    if (!found.isEmpty())
        list_->setCurrentItem(found.first());
    else if (list_->count() > 0)
        list_->setCurrentRow(0);
}

bool AssetNameList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Modify();
            // The key ends here. Passed on, Enter could reach the QDialog and click its default
            // button as well.
            return true;
        }
        if (key == Qt::Key_Delete) {
            Delete();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The flags decide which buttons appear, so goOn must be the answer of one of them, such as vbYes
// with vbYesNo. remove returns an empty text on success and the reason otherwise.
void AssetNameList::deleteSelected(int questionFlags, int goOn, const std::function<QString(const QString&)>& remove)
{
    QListWidgetItem* item = list_->currentItem();
    if (!item)
        return;
    const QString name = item->text();
    if (dialogs::MsgBox(QStringLiteral("确实要删除【") + name + QStringLiteral("】？"), questionFlags, dialogs::defaultTitle()) != goOn)
        return;
    try {
        // the store asks for the use inside the delete: another operator may name it meanwhile
        if (const QString refused = remove(name); !refused.isEmpty()) {
            mdlGlobal::ShowRefusal(refused);
            return;
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    // takeItem gives up ownership, so the item has to be deleted here. Refusals and errors have
    // returned before, which keeps a name still in the store on screen.
    delete list_->takeItem(list_->row(item));
}
