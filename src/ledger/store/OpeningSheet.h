// Storing a figure typed in the opening-balance window BASE_cssj, apart from the window.
#pragma once

#include "platform/error/NumberedError.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace OpeningSheet {

// The grid headers of the 货币 view: code, name, direction and the nine figures, foreign, quantity and
// standard, each as debit total, credit total and balance.
const QStringList& MoneyHeaders();
const QStringList& TrialBalanceHeaders();
// The nine figure columns of the opening period in the grid's order.
QStringList FigureColumns(int period);

// The 货币 view: every account and sub-account in code order, with what its locks depend on.
struct AccountRow {
    QStringList texts;        // the twelve grid texts
    bool hasChildren = false; // a parent, or an account with auxiliary sub-accounts
    bool quantity = false;    // zb "数量三栏帐"
    bool foreign = false;     // bbhs other than "no"
};
std::vector<AccountRow> ReadMoneyView(int period);
// The trial balance: the total row first, then the level-1 accounts, six texts each.
std::vector<QStringList> ReadTrialBalance(int period, int levelOneLength);

// Which of the nine figures of a row the 货币 view locks.
std::array<bool, 9> LockedFigures(const AccountRow& row);

// The totals that the trial balance writes into its total row, and its verdict: debit and credit totals
// equal and the net balance zero, compared in cents after formatting.
struct TrialVerdict {
    QString debit, credit, balance;
    bool holds = false;
};
// dataRows: the six texts of each level-1 row (the total row left out).
TrialVerdict JudgeTrialBalance(const std::vector<QStringList>& dataRows);

// Writes the grid into the work table [KV Temp] for the export window and returns its field list, each
// header in brackets, joined by ",".
QString ExportGridToTemp(const QStringList& headers, const std::vector<QStringList>& rows);

// The widest opening figures: an amount keeps 13 integer digits, a quantity 15 less its decimals, so
// that every figure read back through a double is still the figure stored. A store that gets a wider
// one raises FigureTooWide (its description is the message for the user) and writes nothing.
inline constexpr int kAmountIntegerDigits = 13;
int QuantityIntegerDigits(int decimals);
// The integer digits the column's figures may have (a quantity column at the book's decimals).
int IntegerDigitsOf(const QString& column, int quantityDecimals);
class FigureTooWide : public errors::NumberedError {
public:
    explicit FigureTooWide(int integerDigits);
};

// A standard or quantity figure: a zero or empty box stores Null. False when the chart has no such code.
bool StoreFigure(const QString& code, const QString& column, const QString& boxText);

// A foreign figure and the standard figure it converts to at the account's rate ("*" multiplies,
// "/" divides, and only when the box text changed). The standard text stored ("" for 0) goes to
// standardText; false when nothing was stored.
bool StoreForeignFigure(const QString& code, const QString& foreignColumn, const QString& standardColumn,
                        const QString& boxText, const QString& startingText, QString& standardText);

} // namespace OpeningSheet
