// The formula dialog of the spreadsheet control.
#include "platform/cell/FormulaDialog.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FormControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace cell {

// Edits one cell's formula in a modal window and writes it back only after the user confirms. The
// text starts as the cell's current formula, wizard calls are inserted into it, and Confirm checks
// how it reads without evaluating it. The sheet is held by reference and must outlive the dialog.
// Its functions must be defined beforehand, since the buttons are built once, here.
FormulaDialog::FormulaDialog(Cell& sheet, const QString& formula, QWidget* parent) : QDialog(parent), sheet_(sheet)
{
    setObjectName(QStringLiteral("CellFormulaDialog"));
    setWindowTitle(QStringLiteral("编辑公式"));
    formula_ = new QLineEdit(formula, this);
    formula_->setObjectName(QStringLiteral("txtFormula"));
    formula_->setMinimumWidth(460);

    auto* functions = new QHBoxLayout;
    for (const QString& name : sheet_.FunctionNames()) {
        auto* button = ui::NamedButton(name.toUpper() + QStringLiteral("…"), QStringLiteral("cmdFunction") + name, this);
        // The name is captured by copy, because the loop's reference is gone when the button is
        // clicked.
        connect(button, &QPushButton::clicked, this, [this, name] { AskFunction(name); });
        functions->addWidget(button);
    }
    functions->addStretch();
    auto* ok = ui::NamedButton(QStringLiteral("确定"), QStringLiteral("cmdOk"), this);
    auto* cancel = ui::NamedButton(QStringLiteral("取消"), QStringLiteral("cmdCancel"), this);
    functions->addWidget(ok);
    functions->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, &FormulaDialog::Confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("公式（数字、+ - * /、括号和函数）："), this));
    layout->addWidget(formula_);
    layout->addLayout(functions);
}

QString FormulaDialog::formula() const { return formula_->text().trimmed(); }

void FormulaDialog::AskFunction(const QString& name)
{
    const std::optional<QString> call = sheet_.AskWizard(name);
    // An empty answer ends here like a cancel, since inserting it would delete the selected text.
    if (!call || call->isEmpty())
        return;
    formula_->insert(*call);
    formula_->setFocus();
}

void FormulaDialog::Confirm()
{
    // formula() is trimmed, so a text of three spaces counts as empty and skips the syntax check.
    if (!formula().isEmpty() && !IsWellFormed(formula())) {
        dialogs::MsgBox(QStringLiteral("公式的写法有误，请检查！"), dialogs::vbExclamation, dialogs::defaultTitle());
        formula_->setFocus();
        return;
    }
    accept();
}

bool OpenFormulaDialog(Cell& sheet, int col, int row, QWidget* parent)
{
    FormulaDialog dialog(sheet, sheet.GetFormula(col, row).value_or(QString()), parent);
    if (dialogs::ShowModal(dialog) != QDialog::Accepted)
        return false;
    // The sheet changes only after the dialog has closed. Confirming an unchanged formula still
    // sets it again, which raises its calls once more.
    if (dialog.formula().isEmpty())
        sheet.ClearCell(col, row);
    else
        sheet.SetFormula(col, row, dialog.formula());
    return true;
}

} // namespace cell
