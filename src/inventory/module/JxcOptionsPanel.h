// The options that the set-up wizard and the settings window share: simplified flow, the link with the
// ledger and its voucher word, taxpayer kind and VAT rate, and the three decimals.
#pragma once

#include "inventory/store/JxcSettings.h"

#include <QWidget>

class CErrorLabel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

class JxcOptionsPanel : public QWidget {
    Q_OBJECT
public:
    // The decimal captions differ between the wizard and the settings window.
    JxcOptionsPanel(const QStringList& decimalCaptions, QWidget* parent = nullptr);

    void setErrorLabel(CErrorLabel* label) { errorLabel_ = label; }
    // Enter in the rate box moves the focus here.
    void setEnterTarget(QWidget* target) { enterTarget_ = target; }

    void load(const JxcSettings::Settings& settings);
    // The panel's values into settings; false (with the message shown) while the rate is refused.
    bool collect(JxcSettings::Settings& settings);
    // Ticked without any voucher word of the two kinds.
    bool joinedWithoutWord() const;
    // The rate box's check on leaving it; false with the message on the error label.
    bool checkRate();

    QCheckBox* chkSimplified = nullptr;
    QCheckBox* chkJoined = nullptr;
    QComboBox* cboWord = nullptr;
    QRadioButton* optGeneral = nullptr;
    QRadioButton* optSmall = nullptr;
    QLineEdit* txtRate = nullptr;
    QSpinBox* spnQty = nullptr;
    QSpinBox* spnPrice = nullptr;
    QSpinBox* spnNetPrice = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setJoined(bool joined, const QString& word = {});

    QLabel* lblWord_ = nullptr;
    CErrorLabel* errorLabel_ = nullptr;
    QWidget* enterTarget_ = nullptr;
};

// An up-down box whose value changes only through its arrows.
QSpinBox* arrowOnlySpinBox(int minimum, int maximum, QWidget* parent);
