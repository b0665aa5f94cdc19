// The contract picker "合同资料" of voucher entry: the open contracts of the receivable categories for
// a line on a receivable account, of the payable ones otherwise; the chosen code comes back in
// gstrPickResult.
#pragma once

#include <QDialog>

namespace ui { class FlexGrid; }
class QComboBox;
class QPushButton;

class CON_choose : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString strKjkm MEMBER strKjkm)
public:
    explicit CON_choose(QWidget* owner = nullptr);

    QString strKjkm; // the voucher line's account, set before the show

    // Fills the categories of the account's kind and lists the first one's contracts.
    void Load();
    void fillGrid();
    // "确定" or a double-click: true when a contract was chosen.
    bool chooseCurrent();

    QComboBox* cmbType = nullptr;
    ui::FlexGrid* Grid1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool loaded_ = false;
};
