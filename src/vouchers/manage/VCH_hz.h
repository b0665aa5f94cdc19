// The voucher summary window "凭证汇总": divides a month's vouchers of one word (or all words) into
// fascicules, stores the division and shows the first-level account totals of the current fascicule.
// Both tables are drawn on one surface; numbers are typed in one edit box moved over the cell.
#pragma once

#include "vouchers/manage/SummarySheet.h"
#include "vouchers/store/VoucherSummary.h"

#include <QDialog>
#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;

class VCH_hz : public QDialog {
    Q_OBJECT
public:
    using EditMode = SummarySheet::EditMode;

    explicit VCH_hz(QWidget* parent = nullptr);

    // Read by the print preview.
    int IniIndex = 0;
    int OverStepNum = 0;
    QString RowStartFnum, RowEndFnum;
    QComboBox* cboMonth = nullptr;
    QComboBox* cboGroup = nullptr;
    int AttachmentCount = 0;

    QWidget* Picture1 = nullptr;
    QLineEdit* Text1 = nullptr;
    std::array<QCheckBox*, SummarySheet::kRows> Check1{};
    QWidget* Picture2 = nullptr; // the guide bar of a dragged border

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
    void WhenPressQuitKey();
    void PreviewCredenceTotal();
    void ExportCredenceTotal();
    void ShowPageSetup();

    // The drawing: the tables repaint from the state; these only bring the state in line.
    void DrawCredenceFascicule();
    void DrawCredenceTotal();
    void DrawCredenceTotal1();

    // Input on the drawing surface, in its pixels.
    void CalculateCoordinate(QPoint point);
    void LocateTextPosion();
    void PressEnterKey();
    void PressUpKey();
    void PressDownKey();
    void PressPageUpKey();
    void PressPageDownKey();
    void PressCredenceTotalUpKey();
    void PressCredenceTotalDownKey();
    void PressCredenceTotalLeftKey();
    void PressCredenceTotalRightKey();
    void PressCredenceTotalPageUpKey();
    void PressCredenceTotalPageDownKey();
    void DisplayHead();
    void HideHead();
    std::optional<SummarySheet::Border> HitTestColumnBorder(QPoint point) const;
    void ResizeColumn(QPoint drop);

    VoucherSummary::Choice CurrentChoice() const;
    const std::vector<VoucherSummary::Fascicule>& Fascicules() const { return fascicules_; }
    const std::vector<VoucherSummary::TotalRow>& TotalRows() const { return totals_; }
    bool HasTotal() const { return hasTotal_; }
    int CurrentIndex() const { return IniIndex + OverStepNum; }
    EditMode editMode() const { return mode_; }
    int TotalTopRow() const { return totalTop_; }
    int TotalCurrentRow() const { return totalRow_; }
    const SummarySheet::Layout& layout() const { return layout_; }
    // The picture the surface shows.
    SummarySheet::Picture picture() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void choiceChanged();
    void cancelDivision();
    bool takeOver(QString VoucherSummary::Fascicule::*number, const QString& typed, bool goOnAfterCancel);
    // Takes over the number being edited; false when it is refused (the focus is back in the box).
    bool takeOverEdited();
    void pictureMouseDown(QPoint point, bool simulated);
    void clickCell(int row, int column);
    void editNumber(int row, EditMode mode);
    void hideEditBox();
    void placeTicks();
    bool fasciculeComplete(int index) const;
    const VoucherSummary::Fascicule& fascicule(int index) const;
    bool editKey(int key, Qt::KeyboardModifiers modifiers);
    bool pictureKey(int key);
    void scrollFascicules(int firstShown);
    void setTotalTop(int top);
    int totalColumn() const;

    QString year_;
    QString CurrentMonth, CurrentWord, MinCredenceNum, MaxCredenceNum, StartDay, EndDay;
    std::vector<VoucherSummary::Fascicule> fascicules_;
    QByteArray loadedDivision_; // the digest of the stored division the fascicules were read from
    std::vector<VoucherSummary::TotalRow> totals_;
    bool hasTotal_ = false;
    int FirstLevelLen = 4;
    SummarySheet::Layout layout_;
    EditMode mode_ = EditMode::None;
    int totalTop_ = 0;
    int totalRow_ = 0;
    std::optional<SummarySheet::Border> dragged_;
    bool initialised_ = false;
    bool backFromPreview_ = false;
};
