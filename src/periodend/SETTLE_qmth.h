// The exchange-rate adjustment wizard "期末调汇向导": an explanation, the closing rate of every foreign
// currency, then the voucher details; "完成" writes the adjustment voucher.
#pragma once

#include "platform/ui/GridCellEditor.h"

#include <memory>

#include "periodend/store/ExchangeAdjustment.h"

#include <QDialog>

// Declares a paged dialog in which the forward and back methods move through a widget stack. The
// adjustment object, the currency list and the item category are members, so they last through
// page changes for the dialog's whole life. The grid, the edit boxes and the combo box are handed
// out as raw pointers to the live widgets, so what a caller changes through them shows at once.
// Forward declarations are enough here because the header holds these widget types by pointer.
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;
namespace ui {
class AmountBox;
} // namespace ui

class SETTLE_qmth : public QDialog {
    Q_OBJECT
public:
    explicit SETTLE_qmth(QWidget* parent = nullptr);

    void cmdForward_Click();  // page 1 → 2
    void cmdForward1_Click(); // page 2 → 3
    void cmdBack_Click();     // one page back
    void cmdOver_Click();     // 完成
    int page() const;
    QTableWidget* grid() const { return grid_; }
    QLineEdit* accountBox() const { return txtKjkm_; }
    QLineEdit* summaryBox() const { return Text1_; }
    QComboBox* wordList() const { return Combo2_; }
    void setVoucher(const ExchangeAdjustment::Voucher& voucher);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildRateEditor(int decimals);
    void fillRates();
    void txtKjkm_Change();
    void txtKjkm_Enter();
    void Text1_Enter();
    void Combo2_Enter();
    void showPage(int page);
    std::vector<ExchangeAdjustment::Currency> currencies() const;

    ExchangeAdjustment adjustment_;
    std::vector<ExchangeAdjustment::Currency> listed_;
    QString itemCategory_;
    QStackedWidget* pages_ = nullptr;
    QTableWidget* grid_ = nullptr;
    ui::AmountBox* rateBox_ = nullptr;
    // Members are destroyed before the QDialog base, which deletes the child widgets, so this
    // editor goes while widgets owned by the dialog still exist.
    std::unique_ptr<ui::GridCellEditor> rateEditor_;
    QLineEdit* txtKjkm_ = nullptr;
    QLineEdit* TxtHsxm_ = nullptr;
    QPushButton* CmdHsxm_ = nullptr;
    QLabel* Label8_ = nullptr;
    QLineEdit* Text1_ = nullptr;
    QComboBox* Combo2_ = nullptr;
    QLineEdit* Text2_ = nullptr;
    QLineEdit* Text3_ = nullptr;
    QPushButton* cmdBack_ = nullptr;
    QPushButton* cmdForward_ = nullptr;
    QPushButton* cmdOver_ = nullptr;
};
