// The voucher summary window "凭证汇总": divides a month's vouchers of one word (or all words) into
// fascicules, stores the division and shows the first-level account totals of the current fascicule.
#pragma once

#include "vouchers/manage/VoucherSummary.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QTableWidget;

class VCH_hz : public QDialog {
    Q_OBJECT
public:
    explicit VCH_hz(QWidget* parent = nullptr);

    // Read by the print preview.
    int IniIndex = 0;
    int OverStepNum = 0;
    QString RowStartFnum, RowEndFnum;
    QComboBox* cboMonth = nullptr;
    QComboBox* cboGroup = nullptr;

    void InitiationData();
    void PrintCredenceNum();
    void ReadCredenceNumRange();
    void ReadFasciculeHead();
    void CalculateCredenceTotal();
    // Take over a typed number of the current fascicule; false when refused (InputRefused).
    bool LostCredenceStartNumFocus(const QString& typed);
    bool LostCredenceEndNumFocus(const QString& typed);
    void WhenPressSaveKey();
    void WhenPressRefresh();
    void PreviewCredenceTotal();
    void ShowPageSetup();

    VoucherSummary::Choice CurrentChoice() const;
    const std::vector<VoucherSummary::Fascicule>& Fascicules() const { return fascicules_; }
    const std::vector<VoucherSummary::TotalRow>& TotalRows() const { return totals_; }
    int CurrentIndex() const { return IniIndex + OverStepNum; }
    void setCurrentIndex(int index);
    int AttachmentCount = 0;

    QTableWidget* tblFascicule = nullptr;
    QTableWidget* tblTotal = nullptr;
    QLabel* lblHeading = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void choiceChanged();
    void loadChoice();
    void cancelDivision();
    void showDivision();
    void showTotals();
    void cellEdited(int row, int column);
    bool takeOver(QString VoucherSummary::Fascicule::*number, const QString& typed, bool goOnAfterCancel);

    QString CurrentMonth, CurrentWord, MinCredenceNum, MaxCredenceNum, StartDay, EndDay;
    std::vector<VoucherSummary::Fascicule> fascicules_;
    std::vector<VoucherSummary::TotalRow> totals_;
    int FirstLevelLen = 4;
    bool filling_ = false;
    bool initialised_ = false;
};
