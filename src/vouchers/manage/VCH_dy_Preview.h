// The preview window of the print-vouchers dialog: the work table's vouchers with the chosen setup.
#pragma once

#include <QDialog>

class ctlPreviewAndPrint;

class VCH_dy_Preview : public QDialog {
    Q_OBJECT
public:
    explicit VCH_dy_Preview(QWidget* parent = nullptr);

    QString psVoucherFormat;
    int pCurrencySelect = -1;

    void ShowPreview();
    ctlPreviewAndPrint* uctlVoucherPP1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool shown_ = false;
};
