/*
 * Lays out label and field rows in a two-column grid, with row_ as the next free row. The
 * constructor fills the months and the accounts, a derived dialog appends its own rows through
 * addRow, and finishLayout closes the grid with the buttons. The buttons take whatever row_ is at
 * that moment, so a row added later would stand below them. cmdOK and cmdCancel stay null until
 * finishLayout has run. The range getters read the widgets at each call, so they return what the
 * boxes hold then.
 */
#include "books/variants/RangeSelectionDialog.h"

#include "core/CMouse.h"
#include "core/Factory.h"
#include "core/UIBasic.h"
#include "core/UIPublic.h"
#include "platform/ui/FormControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace books {

namespace {
constexpr int kRangeDialogHourglass = 11;
}

RangeSelectionDialog::RangeSelectionDialog(const QString& objectName, const QString& caption, QWidget* owner,
                                           const QString& codeLabel)
    : QDialog(owner)
{
    const auto mouse = Factory::NewMouse(kRangeDialogHourglass);
    setObjectName(objectName);
    setWindowTitle(caption);
    grid_ = new QGridLayout(this);
    // The label and the line of fields share one grid row, because row_ moves on only in the last
    // addLayout. A null button is left out, as for the months.
    auto pairRow = [&](const QString& label, QWidget* first, QWidget* firstButton, QWidget* second,
                       QWidget* secondButton) {
        grid_->addWidget(new QLabel(label, this), row_, 0);
        auto* line = new QHBoxLayout;
        line->addWidget(first, 1);
        if (firstButton)
            line->addWidget(firstButton);
        line->addWidget(new QLabel(QStringLiteral("至"), this));
        line->addWidget(second, 1);
        if (secondButton)
            line->addWidget(secondButton);
        grid_->addLayout(line, row_++, 1);
    };
    for (int i = 0; i < 2; ++i) {
        cboPeriod[i] = new QComboBox(this);
        txtAcctCode[i] = new QLineEdit(this);
        // "-", "'" and "|" never enter a code box, typed or pasted.
        ui::RefuseCharacters(txtAcctCode[i], QStringLiteral("-'|"));
        // Key presses of the code box reach the dialog's eventFilter first; without this F3 would
        // do nothing there.
        txtAcctCode[i]->installEventFilter(this);
        cmdAcctCode[i] = ui::NamedButton(QStringLiteral(".."), QStringLiteral("cmdAcctCode%1").arg(i), this);
        cmdAcctCode[i]->setFixedWidth(28);
        // The index is captured by value: the loop variable is gone when the click comes.
        connect(cmdAcctCode[i], &QPushButton::clicked, this, [this, i] { cmdAcctCode_Click(i); });
    }
    pairRow(QStringLiteral("会计期间："), cboPeriod[0], nullptr, cboPeriod[1], nullptr);
    pairRow(codeLabel, txtAcctCode[0], cmdAcctCode[0], txtAcctCode[1], cmdAcctCode[1]);
    UIBasic::BindPeriodCombos(cboPeriod[0], cboPeriod[1]);
}

void RangeSelectionDialog::addRow(const QString& label, QWidget* field)
{
    // With an empty label column 0 stays blank, and the field still lines up with the others in
    // column 1.
    if (!label.isEmpty())
        grid_->addWidget(new QLabel(label, this), row_, 0);
    grid_->addWidget(field, row_++, 1);
}

// The new buttons come back through the two references. Only Cancel is connected here; the caller
// connects OK and adds the returned layout to its own.
QHBoxLayout* OkCancelRow(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel)
{
    auto* buttons = new QHBoxLayout;
    ok = ui::NamedButton(QStringLiteral("确定"), QStringLiteral("cmdOK"), dialog);
    cancel = ui::NamedButton(QStringLiteral("取消"), QStringLiteral("cmdCancel"), dialog);
    ok->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return buttons;
}

void RangeSelectionDialog::finishLayout()
{
    grid_->addLayout(OkCancelRow(this, cmdOK, cmdCancel), row_++, 0, 1, 2);
    // The lambda calls the virtual cmdOK_Click at click time, so the derived dialog's version
    // runs.
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

void RangeSelectionDialog::cmdAcctCode_Click(int index) { UIBasic::PickAccountToTextBox(txtAcctCode[index], false); }

std::pair<int, int> RangeSelectionDialog::monthRange() const { return UIPublic::GetLevelRange(cboPeriod[0], cboPeriod[1]); }

std::pair<QString, QString> RangeSelectionDialog::accountRange() const
{
    return UIPublic::GetAccountRange(txtAcctCode[0], txtAcctCode[1]);
}

bool RangeSelectionDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested before the cast, since only a key event may be read as QKeyEvent.
    // Returning true consumes F3; anything else goes on to QDialog.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3)
        for (int i = 0; i < 2; ++i)
            if (watched == txtAcctCode[i]) {
                cmdAcctCode_Click(i);
                return true;
            }
    return QDialog::eventFilter(watched, event);
}

} // namespace books
