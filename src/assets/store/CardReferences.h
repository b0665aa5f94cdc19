// What an asset card names besides itself — its category, department, change method, depreciation
// method, expense account and that account's item, the change method's counter account — asked of
// the stored rows inside the card's writing transaction: another operator may have removed any of
// them while the card was open, and a card is never stored naming what is gone.
#pragma once

#include <QString>

namespace CardReferences {

struct Names {
    QString category;           // leibie, a gdzclbb row
    QString department;         // sybm, a bumen row
    QString changeMethod;       // the method of bdfs, a gdzcbdb row
    QString depreciationMethod; // zjff, one of the five methods
    QString expenseAccount;     // kmdm, a detail account of the chart
    QString itemClass;          // zjhskm, the expense account's item class ("(无)" or "" for none)
    QString item;               // zjid
    QString counterAccount;     // pzdykm, the change method's account
};

// The refusal naming the first of them that is gone, empty when all are there; an empty name is not
// asked (the card's own checks ask for what it needs).
QString GoneRefusal(const Names& names);

} // namespace CardReferences
