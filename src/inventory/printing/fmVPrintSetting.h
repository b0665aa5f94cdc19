// The window "打印设置" of inventory printing: edits the one row of VPrintInfo (fonts, print area,
// margins, body lines per page, switches), creating the table with its default row on first use.
#pragma once

#include "inventory/store/JxcPrintSettings.h"

#include <QDialog>
#include <QSize>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolBar;

class fmVPrintSetting : public QDialog {
    Q_OBJECT
public:
    explicit fmVPrintSetting(QWidget* parent = nullptr);

    // Load: the table made when missing, the row shown, nothing changed yet.
    void Initialise();
    void ShowPrintInfo();
    // The Part's checks in order; false after the message (the focus then on the box to correct).
    bool CheckValues();
    // Stores the settings shown over the row loaded; false (the refusal shown) when another operator
    // changed it since.
    bool SavePrintInfo();
    // "返回": true when the window may close.
    bool ConfirmReturn();
    // "保存设置": true when saved.
    bool SaveClicked();
    void ChooseFont(int index);
    void SetupPrinter();
    bool Saved() const { return saved_; }
    // The settings as the controls hold them.
    JxcPrint::PrintInfo InfoFromControls() const;

    QToolBar* Toolbar1 = nullptr;
    QPushButton* cmdPrintSetting = nullptr;
    QPushButton* lblFontSetting[3] = {};
    QCheckBox* chkAutoShrinkTextFont = nullptr;
    QCheckBox* chkAutoArrange = nullptr;
    QCheckBox* chkUseEmptyRowFill = nullptr;
    QCheckBox* chkCutoutLine = nullptr;
    QRadioButton* optTextRowAmount = nullptr;
    QLineEdit* txtTextRowAmount = nullptr;
    QRadioButton* optTextRowHeight = nullptr;
    QLineEdit* txtTextRowHeight = nullptr;
    QLineEdit* txtMargin[4] = {};
    QGroupBox* Frame3 = nullptr;
    QCheckBox* chkPaperAvailableIn = nullptr;
    QLineEdit* txtSpecificWidth = nullptr;
    QLineEdit* txtSpecificHeight = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Esc and the close box leave as 返回 does.
    void reject() override;

private:
    void build();
    void showSheetSize();
    void showFont(int index);
    void applyPaperState();
    void applyRowAmountState();
    bool refuse(const QString& message, QLineEdit* focus);

    JxcPrint::FontSetting fonts_[3];
    QSize sheet_;
    bool saved_ = true;
    std::optional<JxcPrint::PrintInfo> loaded_; // the stored row as shown, nullopt when there was none
    bool initialised_ = false;
};
