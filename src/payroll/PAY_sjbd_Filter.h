// The window "工资数据输入": the input filters, their editor, and the opening of the data-entry grid.
#pragma once

#include "payroll/ItemChoiceEditor.h"

#include <QDialog>

class QListWidget;
class QLineEdit;
class QPushButton;

class PAY_sjbd_Filter : public QDialog {
    Q_OBJECT
public:
    explicit PAY_sjbd_Filter(QWidget* owner = nullptr);

    QListWidget* lstFilter() const { return lstFilter_; }
    QPushButton* cmdACD(int index) const { return cmdACD_[index]; }

    // The filter editor in add or change mode.
    void EditFilter(bool add);
    void DeleteFilter();
    // "确定": the grid's query for the chosen entry, and the grid window.
    void Confirm();
    // The query that "确定" built, empty while none was built.
    QString DataSource() const { return dataSource_; }

private:
    void selectionChanged(int row);

    QListWidget* lstFilter_ = nullptr;
    QPushButton* cmdACD_[3] = {};
    QString dataSource_;
};

class PAY_sjbd_Filter_Edit : public ItemChoiceEditor {
    Q_OBJECT
public:
    // add: a new filter; otherwise the filter named oldName.
    PAY_sjbd_Filter_Edit(bool add, const QString& oldName, QWidget* owner = nullptr);
    void Confirm() override;

private:
    bool add_;
    QString oldName_;
};
