// The page-setup window "打印设置" shared by vouchers, voucher stationery, the account books and the
// voucher summary: edits one row of qp_va_PageSetup chosen by its kind, and the current printer.
#pragma once

#include "platform/print/Surface.h"

#include <QByteArray>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class VCH_ACCT_PageSetup : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString mstrFlag MEMBER mstrFlag)
public:
    explicit VCH_ACCT_PageSetup(QWidget* parent = nullptr);

    QString mstrFlag = QStringLiteral("Voucher");
    bool pbUseSpecialFormat = false;

    // Runs the opening steps for mstrFlag (called when shown; tests call it directly).
    void Initialise();
    void LoadPageSetup();
    bool CheckPageSetup(); // true when refused
    // Writes the form into the kind's row; false, with the refusal shown, when another operator
    // changed the row since the form loaded it.
    bool SavePageSetup();
    void RestoreDefaultSetup();
    void SetupPrinter();
    bool ConfirmSaveOnClose(); // true when the window may close
    void ChooseFont(int index);
    bool Unchanged() const { return unchanged_; }
    const printing::StdFont& FontOf(int index) const { return fonts_[index]; }

    // Printable width and height of the current printer in millimetres, nearest or cut.
    static int PrintableWidthMm(bool nearest);
    static int PrintableHeightMm(bool nearest);

    QPushButton* lblFontSetting[3] = {};
    QCheckBox* chkAutoShrink = nullptr;
    QCheckBox* chkUseSpecialFormat = nullptr;
    QComboBox* cboSpecialFormat = nullptr;
    QCheckBox* chkPrintTableLine = nullptr;
    QLineEdit* txtOffsetLeft = nullptr;
    QLineEdit* txtOffsetTop = nullptr;
    QLabel* lblPrinter = nullptr;
    QLabel* lblPaperSize = nullptr;
    QLabel* lblOrientation = nullptr;
    QLabel* lblPaperSource = nullptr;
    QGroupBox* fraArea = nullptr;
    QCheckBox* chkUsePaperArea = nullptr;
    QLineEdit* txtWidth = nullptr;
    QLineEdit* txtHeight = nullptr;
    QLineEdit* txtMargin[4] = {};
    QRadioButton* optTextRows = nullptr;
    QLineEdit* txtTextRowAmount = nullptr;
    QCheckBox* chkCutLine = nullptr;
    QCheckBox* chkAutoArrange = nullptr;
    QCheckBox* chkTotalPage = nullptr;
    QCheckBox* chkColorPrinter = nullptr;
    QCheckBox* chkOldStyle = nullptr;
    QSpinBox* txtTableLineWidth = nullptr;
    QGroupBox* fraColumnWidth = nullptr;
    QSpinBox* txtColumnWidth[7] = {};
    QPushButton* cmdFunction[4] = {};

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void FillSpecialFormats();
    void EnableColumnWidths();
    void ApplySpecialFormatState();
    void ApplyPaperAreaState();
    void DesignPicked();
    void showFont(int index);
    void showPrinter(bool whileLoading);
    bool refuse(const QString& message, QWidget* focus);
    void markChanged() { if (!loading_) unchanged_ = false; }

    printing::StdFont fonts_[3];
    int colours_[3] = {};
    bool unchanged_ = true;
    QByteArray loaded_; // the digest of the kind's row as the form loaded it
    bool loading_ = false;
    bool initialised_ = false;
};
