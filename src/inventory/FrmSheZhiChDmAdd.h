// The item editor: adds items one after another (category and method stay), or modifies the item
// selected in the item list and closes.
#pragma once

#include <QDialog>
#include <memory>

class CErrorLabel;
class FrmSheZhiChdm;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmSheZhiChDmAdd : public QDialog {
    Q_OBJECT
public:
    // oldCode empty: add mode.
    FrmSheZhiChDmAdd(FrmSheZhiChdm* list, const QString& oldCode, QWidget* owner = nullptr);
    ~FrmSheZhiChDmAdd() override;

    void EditDateInto(const QString& code);
    void CmdChLbClick();
    bool CmdChok1_Click();

    QString strChlbdm;
    QLineEdit *TxtChdm = nullptr, *TxtChmc = nullptr, *TxtZjm = nullptr, *TxtChggxh = nullptr, *TxtChjldw = nullptr;
    QLineEdit* TxtChLbMc = nullptr;
    QPushButton* CmdChLb = nullptr;
    QComboBox* Comch = nullptr;
    QLineEdit *txtChjhdj = nullptr, *txtChxsdj = nullptr, *txtChzgkc = nullptr, *txtChzdkc = nullptr;
    QCheckBox* ChkChsfxs = nullptr;
    QGroupBox* salesFrame = nullptr;
    QLineEdit *TxtChxssrkm = nullptr, *TxtChxscbkm = nullptr, *TxtChxxsekm = nullptr, *TxtChcbkm = nullptr;
    QPushButton *CmdChok1 = nullptr, *CmdChcancel = nullptr;
    QLabel* lblInfoError = nullptr;

private:
    void build();
    void clearForNext();
    QWidget* boxOf(int field) const;

    FrmSheZhiChdm* list_;
    QString oldCode_, oldMethod_;
    std::unique_ptr<CErrorLabel> errorLabel_;
};
