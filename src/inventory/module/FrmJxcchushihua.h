// The inventory set-up wizard: five pages that end in the module's settings row. Cancelling or closing
// writes nothing.
#pragma once

#include "inventory/store/JxcSettings.h"

#include <QDialog>
#include <array>
#include <memory>

class CErrorLabel;
class JxcOptionsPanel;
class QLabel;
class QPushButton;
class QSpinBox;
class QStackedWidget;

class FrmJxcchushihua : public QDialog {
    Q_OBJECT
public:
    explicit FrmJxcchushihua(QWidget* owner = nullptr);
    ~FrmJxcchushihua() override;

    void NextClick();
    void BackClick();
    // Current page index, 0 to 4.
    int page() const;

    QSpinBox* spnLevels = nullptr;
    // Index 0 is level 1; a level beyond the count in spnLevels is reported as 0 by codeStructure.
    std::array<QSpinBox*, JxcSettings::kMaxLevels> spnLengths{};
    JxcOptionsPanel* options = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdNext = nullptr;
    QLabel* lblMessage = nullptr;

private:
    void build();
    void Form_Load();
    void levelsChanged(int count);
    JxcSettings::CodeStructure codeStructure() const;
    // Copies the entries of the page into settings_ as it checks them; false means the page must
    // stay in view.
    bool checkPage(int page);
    void finish();

    QStackedWidget* pages_ = nullptr;
    QLabel* lblPeriod_ = nullptr;
    std::unique_ptr<CErrorLabel> errorLabel_;
    // Collects the answers while the user moves between pages; finish is the one place that saves
    // it.
    JxcSettings::Settings settings_;
};
