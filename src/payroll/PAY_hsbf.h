// The payroll definition window "核算办法": the wage items, the formula text and the payroll run.
// No transaction is open while a person works in it: the item changes wait in the window as steps,
// and "确定" writes them with the item list, the saved texts and the run's values in one transaction,
// after the item list is found still as loaded; any other way out writes nothing.
#pragma once

#include "payroll/store/PayrollFormula.h"
#include "payroll/store/WageItems.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;

class PAY_hsbf : public QDialog {
    Q_OBJECT
public:
    explicit PAY_hsbf(QWidget* owner = nullptr);
    ~PAY_hsbf() override;

    QListWidget* lstItem() const { return lstItem_; }
    QPlainTextEdit* txtJS() const { return txtJS_; }
    QPlainTextEdit* txtSave() const { return txtSave_; }
    QSpinBox* txtDigits() const { return txtDigits_; }
    QPushButton* cmdACD(int index) const { return cmdACD_[index]; }
    QPushButton* cmdHSOK() const { return cmdHSOK_; }
    QListWidget* lstXMJ() const { return lstXMJ_; }
    QListWidget* lstXMZ() const { return lstXMZ_; }
    const std::vector<WageItems::Item>& Items() const { return items_; }

    // The item dialog's result (see PAY_hsbf_Item_Edit).
    bool blnAC = false;
    QString strXMName;
    QString strXMType;

    void AddItems();
    void ChangeItem();
    void DeleteItem();
    void MoveItem(int step);
    // "确定": save, offer the run, close unless the run failed.
    void Confirm();
    void Cancel();
    // Inserts a blank and the text at the caret of the formula box, in place of the selection.
    void InsertIntoFormula(const QString& text);
    void InsertBlock(bool withElse);
    void ShowItemValues(int row);

private:
    bool showItemDialog(bool add, const QString& name = {}, const QString& type = {});
    void insertEntry(int row, const WageItems::Item& item);
    void itemsChanged();
    void updateButtons();
    void loadTexts();
    void saveTexts();
    void showFault(const PayrollFormula::Fault& fault);

    std::vector<WageItems::Item> items_;
    std::vector<WageItems::ItemStep> steps_;
    QByteArray loadedList_;
    QByteArray loadedTexts_; // the formula texts as loaded, which 确定 writes back
    bool itemsChanged_ = false;
    bool textChanged_ = false;

    QTabWidget* tabs_ = nullptr;
    QListWidget* lstItem_ = nullptr;
    QPushButton* cmdACD_[3] = {};
    QPushButton* cmdXMUD_[2] = {};
    QPushButton* cmdHSOK_ = nullptr;
    QPushButton* cmdHSCancel_ = nullptr;
    QSpinBox* txtDigits_ = nullptr;
    QPlainTextEdit* txtJS_ = nullptr;
    QPlainTextEdit* txtSave_ = nullptr;
    QCheckBox* chkWizardIn_ = nullptr;
    QWidget* wizardPanel_ = nullptr;
    QListWidget* lstXMJ_ = nullptr;
    QListWidget* lstXMZ_ = nullptr;
};
