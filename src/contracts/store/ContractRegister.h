// The rows of the contract register: for the contracts of one registration year that match a filter,
// each contract's row (its columns from CON_Execution, its figures from the contract store's exact sums)
// followed by its fulfilment lines and the voucher lines naming it, in date order, with a total row
// when the list is narrowed to a party.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace ContractRegister {

inline const QString kAllTypes = QStringLiteral("<全部>");
inline const QString kAnyParty = QStringLiteral("<无>");

struct Filter {
    QString strYear;
    QString strType = kAllTypes;
    QString strName;
    QString strXm;
    QString strOther = kAnyParty;
    int intIsno = 2; // 0 open, 1 finished, 2 all
};

enum Column { ColCode, ColNum, ColDate, ColFinished, ColContractCode, ColName, ColType, ColExp, ColProject,
              ColAddress, ColParty, ColTotal, ColBudget, ColFinal, ColDeposit, ColInvoiced, ColReceived, ColPaid,
              ColNotInvoiced, ColFinalBalance, ColBalance, ColVoucher, ColMySign, ColOtherSign, ColSignDate,
              ColTerm, ColContent, ColMaker, ColAttn, ColumnCount };

QStringList Captions();
// The WHERE condition of the filter over the contract's own columns.
QString Condition(const Filter& filter);
// Data rows (without the header), the total row included when due.
std::vector<QStringList> Rows(const Filter& filter);
// Contracts of CON_table matching the filter, listed or not.
int Count(const Filter& filter);
bool IsContractRow(const QStringList& row);

// The search form's lists: registration years ascending, party names ascending.
QStringList Years();
QStringList Parties();

} // namespace ContractRegister
