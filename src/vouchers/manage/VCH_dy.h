// The print-vouchers dialog: one voucher word, one month and a number range, in the drawn layout or on
// stationery, previewed or printed from the work table [V Temp] that it rebuilds for every choice.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ctlPreviewAndPrint;

class VCH_dy : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool pbUseSpecialFormat MEMBER pbUseSpecialFormat)
public:
    explicit VCH_dy(QWidget* parent = nullptr);

    bool pbUseSpecialFormat = false;

    // The opening steps (run when shown; tests call it directly).
    void Initialise();
    void FillWorkTable();
    bool CheckRange(); // true when printing must be refused
    int ApplyRange(const QString& first, const QString& last);
    static QString GetSetupType(bool useSpecialFormat, const QString& fullName, int currencyChoice);
    void ShowPageSetup();
    // Buttons 1 "打印预览" and 2 "打印".
    void Output(int index);
    int VoucherCount() const { return found_; }

    QLabel* Label1 = nullptr;
    QLineEdit* txtNOFrom = nullptr;
    QLineEdit* txtNOTo = nullptr;
    QComboBox* cmbMonth = nullptr;
    QComboBox* cmbVoucherType = nullptr;
    QLabel* lblCurrencySelect = nullptr;
    QComboBox* cboCurrencySelect = nullptr;
    QLabel* lblTotal = nullptr;
    QPushButton* cmdFunction[4] = {};
    ctlPreviewAndPrint* uctlVoucherPP1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void monthChosen();
    void typeChosen();
    void refuseNumber(const QString& message, QLineEdit* box);

    QString standardCode_, periodYear_, period_, word_;
    int found_ = 0;
    bool loading_ = false;
    bool initialised_ = false;
};
