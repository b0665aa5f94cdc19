// The print preview of the voucher summary: the current fascicule on screen, and every stored
// fascicule of the month and word printed in one run with pages numbered on from 1.
#pragma once

#include "vouchers/store/VoucherSummary.h"

#include <QDialog>
#include <QStringList>
#include <memory>

class CAPrintDEF;
class VCH_hz;
class ctlPreviewAndPrint;

class VCH_hz_Print : public QDialog {
    Q_OBJECT
public:
    VCH_hz_Print(VCH_hz& summary, QWidget* parent = nullptr);
    ~VCH_hz_Print() override;

    // Fills the state of one fascicule: its heading values and the rows handed to the printer.
    void ReadFasciculeTotals(int month, const QString& word, int wordIndex, const QString& volume,
                             const QString& first, const QString& last);
    void PreviewFascicule();
    void PrintAll();

    QString FirstDate, LastDate, Volume;
    int Attachments = 0;
    QStringList Account, Debit, Credit;
    ctlPreviewAndPrint* uctlAccountPP1 = nullptr;
    CAPrintDEF* Printer() const { return printer_.get(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool loadSetup(CAPrintDEF& printer);
    void fillPrinter(CAPrintDEF& printer);
    void readFromSummary();

    VCH_hz& summary_;
    QString word_, first_, last_;
    std::unique_ptr<CAPrintDEF> printer_;
    bool shown_ = false;
};
