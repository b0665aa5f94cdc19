// "部门增加" / "部门修改": adds departments with their sub-accounts and changes a department's code
// or name through every table that holds it, each in one transaction.
#pragma once

#include "ledger/items/ItemEditor.h"

class BASE_hsxm_bm_Edit : public ItemEditor {
    Q_OBJECT
    // "职员" when the staff editor opens the window to add a department.
    Q_PROPERTY(QString sType MEMBER sType)
public:
    explicit BASE_hsxm_bm_Edit(QWidget* owner = nullptr);

    QString sType;

protected:
    void insertItem(const QHash<QString, QString>& values) override;
    void saveChange(const QHash<QString, QString>& values) override;
};
