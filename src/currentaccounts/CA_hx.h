// "往来核销": settles one voucher line of a current account (the x line) against marked lines of the
// same account on the opposite side, one relation row per settled pair, in page order until the x
// line's remainder is used up.
#pragma once

#include "currentaccounts/CurrentAccountBook.h"
#include "currentaccounts/store/WriteOffs.h"

#include <QDialog>
#include <vector>

class QToolBar;
class XAccount;

class CA_hx : public QDialog {
    Q_OBJECT
public:
    struct Candidate {
        QString mark, date, word, number, summary, debit, credit, remainingDebit, remainingCredit, line;
    };

    explicit CA_hx(QWidget* parent = nullptr);

    // The x line.
    CurrentAccountBook::WriteOffLine Line;

    // Loads the x line as stored now and its candidates. False, after the box that says why, when the
    // line is no longer stored or nothing of it is open any more: the window is not shown then.
    bool FormLoad();
    void FormUnLoad();
    void PassData();
    void PassCurrentlyMonthData();
    void DisplayText();
    // Toggles the mark of a body row of the page (1 …).
    void ToggleMark(int pageRow);
    void WhenPressSaveKey();
    void WhenPressQuitKey();

    const std::vector<Candidate>& Candidates() const { return candidates_; }

    // The box of a line with nothing open, of the ledger and of the window.
    static QString SettledMessage(bool opening);

    XAccount* XAccount1 = nullptr;
    QToolBar* Toolbar1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void IniBwbDm();
    bool ReadLine();
    void PassIniData();
    QString oppositeSide() const;
    WriteOffs::Settlement settlement() const;

    QString baseCurrency_;
    QString year_;
    QString month_;
    bool unsaved_ = true;
    std::vector<Candidate> candidates_;
};
