// The contract category list "合同类别": receivable categories first, then payable ones, each by
// name; adds, changes and deletes them through the category editor.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QHash>

namespace ui { class FlexGrid; }
class QPushButton;

class CON_type_show : public QDialog {
    Q_OBJECT
public:
    explicit CON_type_show(QWidget* owner = nullptr);

    void int_Grid();
    void appendClick();
    void modifyClick();
    void deleteClick();

    ui::FlexGrid* Grid1 = nullptr;

private:
    // The category name of the current row, or empty on the header or no row.
    QString currentName() const;
    void showEditor(const QString& oldName);

    QHash<QString, QByteArray> listed_; // each listed category's digest, for its delete
};
