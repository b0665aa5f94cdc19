// The book options window "账套选项": the fixed facts of the open book, its changeable settings and
// the lists of voucher words and settlement methods with their editors.
//
// One transaction of the workspace spans the window's life up to 确定 (commit) or 取消 (rollback);
// closing it any other way is 取消. The editors write inside it, the voucher-word rename as a
// savepoint of its own, so 取消 undoes every word and method changed here. It begins with the first
// change rather than on loading: the opener's log line, written once the window exists, must not
// wait in it and vanish with 取消.
#pragma once

#include <QDialog>
#include <QHash>
#include <memory>

namespace mdlDAO {
class Transaction;
}

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSpinBox;
class QTabWidget;

class BASE_xtxx : public QDialog {
    Q_OBJECT
public:
    explicit BASE_xtxx(QWidget* owner = nullptr);
    ~BASE_xtxx() override;

    // Read by the two editors: True modifies the entry selected in the list, False adds.
    bool ReworkPzz = false;
    bool ReworkJsfs = false;
    QListWidget* lstPzz() const { return lstPzz_; }
    QListWidget* lstJsfs() const { return lstJsfs_; }
    // 修改... and 删除 of 结算方式 are enabled exactly when that list has entries.
    void UpdateJsfsButtons();

    QTabWidget* Tabs() const { return tabs_; }
    QLineEdit* BookNameBox() const { return txtName_; }
    QLineEdit* ControllerBox() const { return txtController_; }
    QSpinBox* QtyDigitsBox() const { return updQty_; }
    QSpinBox* PriceDigitsBox() const { return updPrice_; }
    QSpinBox* RateDigitsBox() const { return updRate_; }
    QSpinBox* IntervalBox() const { return updInterval_; }
    QCheckBox* AuditBox() const { return chkAudit_; }
    QCheckBox* RenumberBox() const { return chkRenumber_; }
    QCheckBox* QuantityBox() const { return chkQuantity_; }
    QCheckBox* HintBox() const { return chkHint_; }
    // The shown value beside a fact's caption ("科目代码结构：" …).
    QString Fact(const QString& caption) const;
    QPushButton* button(const QString& name) const;

    // The buttons, callable from tests.
    void Confirm();
    void Cancel();
    void AddWord();
    void ModifyWord();
    void DeleteWord();
    void AddMethod();
    void ModifyMethod();
    void DeleteMethod();

protected:
    void done(int result) override;

private:
    void buildControls();
    void Form_Load();
    void loadSettings();
    void loadFacts();
    void loadLists();
    void applyRight();
    void storeSettings();
    void openWordEditor(bool modify);
    void openMethodEditor(bool modify);
    void beginTransaction();
    void endTransaction(bool commit);

    std::unique_ptr<mdlDAO::Transaction> transaction_;
    bool ended_ = false;
    bool mayChange_ = false;

    QTabWidget* tabs_ = nullptr;
    QLineEdit* txtName_ = nullptr;
    QLineEdit* txtController_ = nullptr;
    QSpinBox* updQty_ = nullptr;
    QSpinBox* updPrice_ = nullptr;
    QSpinBox* updRate_ = nullptr;
    QSpinBox* updInterval_ = nullptr;
    QCheckBox* chkAudit_ = nullptr;
    QCheckBox* chkRenumber_ = nullptr;
    QCheckBox* chkQuantity_ = nullptr;
    QCheckBox* chkHint_ = nullptr;
    QListWidget* lstPzz_ = nullptr;
    QListWidget* lstJsfs_ = nullptr;
    QHash<QString, QLabel*> facts_;
};
