// The control's formula dialog: one line of formula text, a button per custom function that asks
// the owner's wizard for a complete call and inserts it at the cursor, and OK only for a text that
// reads as a formula.
#pragma once

#include "platform/cell/Cell.h"

#include <QDialog>

class QLineEdit;

namespace cell {

class FormulaDialog : public QDialog {
    Q_OBJECT
public:
    FormulaDialog(Cell& sheet, const QString& formula, QWidget* parent = nullptr);

    QLineEdit* formulaBox() const { return formula_; }
    QString formula() const;
    // The button of a custom function: the wizard's call text replaces the selection.
    void AskFunction(const QString& name);
    // Refuses a text that does not read; an empty text is taken (the cell is cleared).
    void Confirm();

private:
    Cell& sheet_;
    QLineEdit* formula_ = nullptr;
};

// Opens the dialog on the cell; on OK the cell takes the edited formula (or is cleared when it is
// empty). True when the user confirmed.
bool OpenFormulaDialog(Cell& sheet, int col, int row, QWidget* parent = nullptr);

} // namespace cell
