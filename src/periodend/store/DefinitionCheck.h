// The check of a definition on the editor's screen and its save: line by line (accounts, item flags,
// percentages, formulas handed to FINANCE), then as a whole (sides, shares adding up to 100, the rules
// of receipt and payment vouchers). Only a definition that passes is stored, in one transaction.
#pragma once

#include "platform/vb/vb.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class FinanceFunction;
namespace cell {
class Cell;
}

// What the editor holds: the fields and the grid's line rows, columns 0–7 (account, item, debit kind,
// credit kind, amount formula, quantity formula, percentage, item flag).
struct DefinitionDraft {
    enum Column { Account, Item, Debit, Credit, AmountFormula, QuantityFormula, Percent, Flag, ColumnCount };
    using Line = std::array<QString, ColumnCount>;

    QString name, summary, word, userItem1, userItem2;
    std::vector<Line> lines;
    bool updating = false; // WhetherUpdate
    QString formerName;    // the stored definition's name when the editor loaded it
    QByteArray loaded;     // TransferDefinitions::DefinitionDigest(formerName), taken then
};

class DefinitionCheck {
public:
    enum class Focus { None, Name, Summary, Word, Grid };

    DefinitionCheck(DefinitionDraft& draft, cell::Cell& sheet, FinanceFunction& finance)
        : draft_(draft), sheet_(sheet), finance_(finance) {}

    // Shows the first problem in an error box and says where the focus goes; fills empty flag cells.
    bool ValidateDefinition();
    // Replaces the loaded definition (or adds one) in one retrying transaction that first asks the
    // stored rows: the loaded definition still as loaded (renamed, changed or deleted by another
    // operator since: refused, never written again under its former name), no other definition of
    // the name, the voucher word and every account a line names still there. A refusal is shown and
    // nothing is written; a saved draft is what is loaded from then on.
    bool SaveDefinition();

    bool CheckInLine(const QString& code, const QString& item, const QString& flag, QString& newFlag);
    bool CheckOutLine(const QString& code, const QString& item, const QString& flag, QString& newFlag,
                      QString& lineAccount);
    bool CheckVoucherType(const QString& type, int debitIn, int creditIn, const QString& inAccount, int debitOut,
                          int creditOut, const QString& outAccount);

    Focus focus() const { return focus_; }
    // The grid cell that takes the focus (line index into the draft, column); -1 when none.
    int focusLine() const { return focusLine_; }
    int focusColumn() const { return focusColumn_; }

private:
    bool fail(const QString& message, Focus focus, int line = -1, int column = -1);
    bool checkLine(int index, int counts[4], vb::Scaled& inShares, QString& inAccount, QString& outAccount);
    bool checkFormula(int index, int column);
    QString storedRefusal(const QString& name);

    DefinitionDraft& draft_;
    cell::Cell& sheet_;
    FinanceFunction& finance_;
    Focus focus_ = Focus::None;
    int focusLine_ = -1;
    int focusColumn_ = -1;
};
