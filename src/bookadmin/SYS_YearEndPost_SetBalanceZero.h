// "年终过账" option: parent accounts whose December closing balance is zero while sub-accounts still
// hold balances; the user marks those whose sub-account balances are not carried into the new year.
// The marked codes go back through the hand-over object; the window writes nothing to the book.
#pragma once

#include <QDialog>
#include <QStringList>
#include <vector>

class QListWidget;

class SYS_YearEndPost_SetBalanceZero : public QDialog {
    Q_OBJECT
public:
    struct Candidate {
        QString code;
        QString name;
    };

    explicit SYS_YearEndPost_SetBalanceZero(QWidget* parent = nullptr);

    // The candidates of the open book, in code order.
    static std::vector<Candidate> FindCandidates();
    // While the year-end posting is due: shows the window when there is a candidate and returns the
    // codes marked with "继续" (also left in HandOver::chosenAccounts). Empty otherwise.
    static QStringList SelectAccounts(QWidget* owner);
    // Opens the new year with zero balances below each code: z13 of every row whose parent begins with it.
    static void ClearCarriedBalances(const QStringList& codes);

    void setCandidates(const std::vector<Candidate>& candidates);
    void SelectAll();
    void ClearAll();
    void Continue();
    QListWidget* list() const { return lstKm_; }

private:
    QListWidget* lstKm_ = nullptr;
    QStringList codes_;
};
