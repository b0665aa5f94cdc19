// The inventory settings window: shows the start period and code structure, and changes what may still
// change after set-up (link with the ledger, taxpayer kind and rate, decimals, simplified flow).
#pragma once

#include "inventory/store/JxcSettings.h"

#include <QDialog>
#include <memory>

class CErrorLabel;
class JxcOptionsPanel;
class QLabel;
class QPushButton;

class FrmjxcChuShiXinXi : public QDialog {
    Q_OBJECT
public:
    explicit FrmjxcChuShiXinXi(QWidget* owner = nullptr);
    ~FrmjxcChuShiXinXi() override;

    // "确定": false when a check refused the save and the window stays open.
    bool OkClick();

    JxcOptionsPanel* options = nullptr;
    QLabel* lblStart = nullptr;
    QLabel* lblStructure = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* lblMessage = nullptr;

private:
    void build();
    void Form_Load();

    std::unique_ptr<CErrorLabel> errorLabel_;
    JxcSettings::Settings settings_;
    JxcSettings::Settings loaded_; // as the window read it: the save writes only what differs
};
