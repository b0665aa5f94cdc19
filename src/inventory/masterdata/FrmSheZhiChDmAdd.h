// The item editor: adds items one after another (category and method stay), or modifies the item
// selected in the item list and closes.
#pragma once

#include <QDialog>
#include <array>
#include <memory>

class CErrorLabel;
class FrmSheZhiChdm;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QScrollBar;
namespace ui {
class AmountBox;
}

namespace ui {
class ShownRecord;
}

class FrmSheZhiChDmAdd : public QDialog {
    Q_OBJECT
public:
    // The four accounts in the order of the information line's scroll bar.
    enum Account { SalesRevenue, SalesCost, OutputVat, Stock };

    // oldCode empty: add mode.
    FrmSheZhiChDmAdd(FrmSheZhiChdm* list, const QString& oldCode, QWidget* owner = nullptr);

    // Esc, the close box and the cancel button ask before a changed record is dropped.
    void reject() override;
    ~FrmSheZhiChDmAdd() override;

    void EditDateInto(const QString& code);
    void SzComchEnable(const QString& code);
    void CmdChLbClick();
    void PickAccount(Account account);
    void PickItem(Account account);
    bool CmdChok1_Click();

    QLineEdit* accountBox(Account account) const { return accounts_[account].account; }
    QLineEdit* itemBox(Account account) const { return accounts_[account].item; }
    QPushButton* itemButton(Account account) const { return accounts_[account].pickItem; }
    QString accountClass(Account account) const { return accounts_[account].klass; }

    QString strChlbdm;
    QLineEdit *TxtChdm = nullptr, *TxtChmc = nullptr, *TxtZjm = nullptr, *TxtChggxh = nullptr, *TxtChjldw = nullptr;
    QLineEdit* TxtChLbMc = nullptr;
    QLineEdit* TxtChkm = nullptr;
    QPushButton* CmdChLb = nullptr;
    QComboBox* Comch = nullptr;
    // Prices and stock limits, at the quantities' and prices' six decimals.
    ui::AmountBox *txtChjhdj = nullptr, *txtChxsdj = nullptr, *txtChzgkc = nullptr, *txtChzdkc = nullptr;
    QCheckBox* ChkChsfxs = nullptr;
    QGroupBox* salesFrame = nullptr;
    QLineEdit *TxtChxssrkm = nullptr, *TxtChxscbkm = nullptr, *TxtChxxsekm = nullptr, *TxtChcbkm = nullptr;
    QLineEdit *TxtHsxm1 = nullptr, *TxtHsxm2 = nullptr, *TxtHsxm3 = nullptr, *txtchcbhsxm = nullptr;
    QLabel* Label4 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QPushButton *CmdChok1 = nullptr, *CmdChcancel = nullptr;
    QLabel* lblInfoError = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct AccountBoxes {
        QLineEdit* account = nullptr;
        QLineEdit* item = nullptr;
        QPushButton* pickAccount = nullptr;
        QPushButton* pickItem = nullptr;
        QString klass;
    };

    void build();
    QLayout* buildAccounts();
    void clearForNext();
    void accountChanged(Account account);
    void enableItem(Account account, bool enabled);
    void showAccountName(Account account);
    void moveOnFrom(QObject* box);
    QWidget* boxOf(int field) const;

    FrmSheZhiChdm* list_;
    QString oldCode_, oldMethod_;
    QByteArray loaded_; // the stored item's digest as the editor shows it
    std::array<AccountBoxes, 4> accounts_;
    std::unique_ptr<CErrorLabel> errorLabel_;
    ui::ShownRecord* shown_ = nullptr; // the record as filled or last saved
};
