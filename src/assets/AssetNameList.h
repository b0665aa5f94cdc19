// The frame of the category and change-method lists: a list of names with add, modify, delete and
// close buttons, Enter to modify and Delete to delete, and the deletion of a name that no card or
// change uses.
#pragma once

#include <QDialog>
#include <functional>

class QListWidget;
class QVBoxLayout;

class AssetNameList : public QDialog {
    Q_OBJECT
public:
    QListWidget* names() const { return list_; }

protected:
    AssetNameList(QWidget* owner, const QString& formName, const QString& caption, const QString& listName);

    // The four buttons of the list, named as each window names them.
    void addButtons(const QStringList& objectNames);
    // The entry of that name, else the first one.
    void selectName(const QString& name);
    // Asks "确实要删除【name】？" (question flags, the answer that goes on), then runs the store's
    // deletion: its refusal (the name in use, or gone) is shown, else the entry is removed.
    void deleteSelected(int questionFlags, int goOn, const std::function<QString(const QString&)>& remove);

    virtual void Append() = 0;
    virtual void Modify() = 0;
    virtual void Delete() = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

    QVBoxLayout* side = nullptr; // beside the list: what a window shows above its list
    QListWidget* list_ = nullptr;
};
