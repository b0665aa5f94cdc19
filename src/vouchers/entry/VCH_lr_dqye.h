// The current-balance window of the voucher entry windows: where one account stands in the book's
// period, the voucher on screen counted in. It only shows what its caller fills in.
#pragma once

#include <QDialog>

namespace voucherentry {
struct CurrentBalance;
}

namespace ui {
class FlexGrid;
}
class QLabel;

class VCH_lr_dqye : public QDialog {
    Q_OBJECT
public:
    explicit VCH_lr_dqye(QWidget* owner = nullptr);

    void IniGridHead();
    // The figures into the labels and the grid; a zero figure leaves its cell empty.
    void Fill(const voucherentry::CurrentBalance& balance);

    QLabel* LabFacctid = nullptr;
    QLabel* LabTime = nullptr;
    QLabel* LabJldw = nullptr;
    QLabel* LabMoneyKind = nullptr;
    ui::FlexGrid* Grid1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showFiguresWhole();
};
