// The wage-cost allocation wizard "工资分配向导": explains, takes the accounts of every pair of staff
// category and number item, then the voucher options, and writes the allocation voucher.
#pragma once

#include "payroll/store/WageAllocation.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

class PAY_fyfp : public QDialog {
    Q_OBJECT
public:
    explicit PAY_fyfp(QWidget* owner = nullptr);

    WageAllocation& Allocation() { return allocation_; }
    int Page() const { return page_; }
    QListWidget* List1() const { return List1_; }
    QListWidget* List2() const { return List2_; }
    QLineEdit* Text4() const { return Text4_; }
    QComboBox* Combo1() const { return Combo1_; }
    QDateEdit* dpDate() const { return dpDate_; }
    bool Changed() const { return changed_; }
    QPushButton* Command2() const { return Command2_; }
    bool VoucherWritten() const { return voucherWritten_; }

    void IntPicPaper(int page);
    void Back();
    void Next();
    void Cancel();
    // Picks for a side (0 expense, 1 payable): an account through the account picker, an item through
    // the item picker; an empty answer changes nothing.
    void PickAccount(int side, const QString& answer);
    void PickItem(int side, const QString& answer);
    void ClearSide(int side);

private:
    struct SideControls {
        QLineEdit* code = nullptr;
        QLineEdit* fullName = nullptr;
        QLabel* classLabel = nullptr;
        QLineEdit* itemCode = nullptr;
        QPushButton* pickItem = nullptr;
        QLineEdit* itemName = nullptr;
    };
    void displayPair();
    void displaySide(int side);
    WageAllocation::Side& sideOf(int side);
    bool pairSelected() const;
    WageAllocation::Options options() const;

    WageAllocation allocation_;
    int page_ = 1;
    bool loaded_ = false;
    bool changed_ = false;
    bool voucherWritten_ = false;
    QStackedWidget* pages_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QPushButton* Command2_ = nullptr;
    QPushButton* Command3_ = nullptr;
    QCheckBox* Check1_ = nullptr;
    QListWidget* List1_ = nullptr;
    QListWidget* List2_ = nullptr;
    SideControls sides_[2];
    QDateEdit* dpDate_ = nullptr;
    QLineEdit* Text4_ = nullptr;
    QComboBox* Combo1_ = nullptr;
    QLineEdit* Text5_ = nullptr;
    QLineEdit* Text8_ = nullptr;
};
