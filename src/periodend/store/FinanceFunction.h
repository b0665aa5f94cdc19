// FINANCE, the function the automatic transfers add to the spreadsheet control: it fetches one
// balance, movement or quantity column of one month from the account balances, summed over an
// account range and optionally over the item sub-accounts of one category and item range.
#pragma once

#include "platform/cell/Cell.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace cell {
class Cell;
}

class FinanceFunction {
public:
    // The list window checks every call and computes while its flag is set; the editor only checks,
    // and only while its flag is set.
    enum class Owner { List, Editor };

    explicit FinanceFunction(Owner owner) : owner_(owner) {}

    bool flag = false;  // list: compute flag; editor: check flag
    QString errorMark;  // "#Error" after a failed check, until the caller clears it

    static cell::Cell::FunctionDefinition Definition();
    static QString HelpText();

    // Registers the function with the window's control and answers its calls from now on. A refusal
    // is announced the way the owning window does it; the window stays usable.
    void InitCell(cell::Cell& sheet);
    // The custom-function event.
    void Answer(cell::FunctionCall& call);

    // The refusal text of the arguments (p1 and p2 completed from each other), empty when they pass.
    QString Check(QStringList& args) const;
    // The value of a call whose arguments passed the checks, exactly; nothing for an unknown fetch type.
    static std::optional<vb::Scaled> Compute(const QStringList& args);
    // The qpyeyjlj column of a fetch type in month 1–12 ("Z13" for the opening before month 1), or
    // empty for a type outside the table.
    static QString ColumnOf(const QString& fetchType, int month);
    // The sixteen fetch types in the order the wizard lists them.
    static QStringList FetchTypes();

private:
    Owner owner_;
};
