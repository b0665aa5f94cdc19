// "往来核销" history: the write-offs in which one voucher line of a current account stands, with the
// partner line and the amount settled, and the deletion of one write-off relation.
#pragma once

#include "currentaccounts/CurrentAccountBook.h"
#include "vouchers/store/basYsyf.h"

#include <QDialog>
#include <vector>

class QToolBar;
class XAccount;

class CA_hx_History : public QDialog {
    Q_OBJECT
public:
    // 1: the line settled by itself; 2: the line on the x side; 3: the line on the y side.
    struct Entry {
        int kind = 0;
        QString date, word, number, summary, debit, credit, writtenDebit, writtenCredit, line, writeOffDate;
        basYsyf::LineKey partner; // the partner's side of the relation, as stored
    };

    explicit CA_hx_History(QWidget* parent = nullptr);

    // The line whose write-offs are listed; its amounts are handed over but not used here.
    CurrentAccountBook::WriteOffLine Line;

    void FormLoad();
    void FormUnLoad();
    void PassData();
    void PassCurrentlyMonthData();
    void DisplayText();
    void WhenPressDeleKey();
    void WhenPressQuitKey();

    const std::vector<Entry>& Entries() const { return entries_; }

    XAccount* XAccount1 = nullptr;
    QToolBar* Toolbar1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void IniBwbDm();

    QString year_;
    std::vector<Entry> entries_;
};
