/*
 * Builds the rows, boxes and buttons that selection dialogs are put together from, handles their
 * level keys and puts a caught error into the inline label. The row builders write to a two-column
 * grid at the row passed by reference and move it on by one, so calls made in sequence stack
 * downwards. The account box sends its events through the dialog, which needs an eventFilter of
 * its own to act on them. Cancel is connected here, while OK is handed back for the caller to
 * connect.
 */
#include "ledger/ledgerpage/BookDialogs.h"

#include "core/CErrorLabel.h"
#include "core/UIBasic.h"
#include "core/mdlGlobal.h"
#include "platform/ui/FormControls.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QPushButton>

namespace books {

void addRangeRow(QWidget* dialog, QGridLayout* grid, int& row, const QString& caption, QWidget* first,
                 QWidget* firstButton, QWidget* second, QWidget* secondButton, const QString& between)
{
    grid->addWidget(new QLabel(caption, dialog), row, 0);
    auto* line = new QHBoxLayout;
    // The same stretch on both boxes lets them share the width that the buttons and the text leave
    // over.
    line->addWidget(first, 1);
    if (firstButton)
        line->addWidget(firstButton);
    line->addWidget(new QLabel(between, dialog));
    line->addWidget(second, 1);
    if (secondButton)
        line->addWidget(secondButton);
    grid->addLayout(line, row++, 1);
}

QPushButton* pickerButton(const QString& objectName, QWidget* parent)
{
    QPushButton* button = ui::NamedButton(QStringLiteral(".."), objectName, parent);
    button->setFixedWidth(28);
    return button;
}

QLineEdit* accountCodeBox(QWidget* dialog)
{
    auto* box = new QLineEdit(dialog);
    ui::RefuseCharacters(box, QStringLiteral("-'|"));
    box->installEventFilter(dialog);
    return box;
}

// A false result leaves the key untouched for the caller's own handling.
bool stepLevelByKey(int key, QLineEdit* levelBox, QSpinBox* upDown)
{
    if (key == Qt::Key_Up)
        UIBasic::StepLevelBoxUp(levelBox, upDown);
    else if (key == Qt::Key_Down)
        UIBasic::StepLevelBoxDown(levelBox, upDown);
    else
        return false;
    return true;
}

void addOkCancel(QDialog* dialog, QGridLayout* grid, int& row, QPushButton*& ok, QPushButton*& cancel)
{
    auto* buttons = new QHBoxLayout;
    ok = ui::NamedButton(QStringLiteral("确定"), QStringLiteral("cmdOK"), dialog);
    cancel = ui::NamedButton(QStringLiteral("取消"), QStringLiteral("cmdCancel"), dialog);
    ok->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, row++, 0, 1, 2);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

void showRaisedError(CErrorLabel& label, const std::exception& error)
{
    const mdlGlobal::RuntimeError described = mdlGlobal::ReportError(error);
    label.Show(QString::number(described.number) + u':' + described.description);
}

} // namespace books
