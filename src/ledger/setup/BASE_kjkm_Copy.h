// The dialog "科目复制": copies the chart window's selected account and its sub-accounts, down to a
// number of levels, under another code. The work is AccountCopy's.
#pragma once

#include <QDialog>

class BASE_kjkm;
class QLineEdit;
class QPushButton;
class QSpinBox;

class BASE_kjkm_Copy : public QDialog {
    Q_OBJECT
public:
    explicit BASE_kjkm_Copy(BASE_kjkm* chart);
    ~BASE_kjkm_Copy() override;

    QLineEdit* SourceBox() const { return TxtYkmdm_; }
    QLineEdit* TargetBox() const { return TxtMdkmdm_; }
    QLineEdit* LevelBox() const { return TxtFzzdjs_; }
    QPushButton* ConfirmButton() const { return cmdConfirm_; }

    // 确定, callable from tests.
    void Confirm();

private:
    void updateConfirmEnabled();

    BASE_kjkm* chart_ = nullptr;
    QLineEdit* TxtYkmdm_ = nullptr;
    QLineEdit* TxtMdkmdm_ = nullptr;
    QLineEdit* TxtFzzdjs_ = nullptr;
    QSpinBox* UpDown1_ = nullptr;
    QPushButton* cmdConfirm_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
};
