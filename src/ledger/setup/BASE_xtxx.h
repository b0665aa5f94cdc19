// The book options window "账套选项": the fixed facts of the open book, its changeable settings and
// the lists of voucher words and settlement methods with their editors.
//
// No transaction is open while a person works in the window: the editors' words and methods wait in
// memory (BookOptionsChanges) with the settings in the controls, and 确定 writes all of it in one
// transaction that checks each change against the stored rows again; 取消, or closing the window any
// other way, writes nothing. A server book's other operators save on meanwhile.
#pragma once

#include "ledger/store/BookOptionsChanges.h"
#include "ledger/store/BookSettings.h"

#include <QDialog>
#include <QHash>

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
    // The words and methods as the window shows them, with the changes 确定 is to write.
    BookOptionsChanges& Changes() { return changes_; }
    const BookOptionsChanges& Changes() const { return changes_; }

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

private:
    void buildControls();
    void Form_Load();
    void loadSettings();
    void loadFacts();
    void loadLists();
    void applyRight();
    BookSettings::Values shownSettings() const;
    void openWordEditor(bool modify);
    void openMethodEditor(bool modify);

    BookOptionsChanges changes_;
    // The settings as loaded: 确定 writes them back only over the same stored settings.
    QByteArray loadedSettings_;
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
