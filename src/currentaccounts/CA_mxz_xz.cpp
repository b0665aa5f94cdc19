/*
 * Builds the selection dialog in code, reads its boxes into a Selection and passes that to one of
 * two windows, the ledger or the aging analysis. The constructor fills the boxes with defaults
 * from the book's current period. On OK the selection is read first, then the dialog hides, and
 * the target window is reloaded or created through one template that serves both kinds. A target
 * window must have its Selection before FormLoad runs.
 */
#include "currentaccounts/CA_mxz_xz.h"

#include "core/CBaseInfo.h"
#include "core/CMouse.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/UIBasic.h"
#include "core/UIPublic.h"
#include "core/mdlPUB.h"
#include "currentaccounts/CA_AcctAge_Analyse.h"
#include "currentaccounts/CA_mxz.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/KV_Time.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CORVANE_REGISTER_FORM(CA_mxz_xz)

namespace {

// Hands the selection to the open window of the kind, which reloads, or opens a new one.
template <class Window> void showTarget(const CurrentAccountBook::Selection& selection)
{
    // At most one window of a kind is looked up and reused. Its new selection goes in before
    // FormUnLoad and FormLoad, so the reload already works with the new range.
    Window* window = Window::Loaded();
    if (window) {
        window->Selection = selection;
        window->FormUnLoad();
        window->FormLoad();
        return;
    }
    // No owner keeps this pointer: the window deletes itself when it is closed. The selection is
    // set before showing and loading, as in the branch above.
    window = new Window();
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->Selection = selection;
    window->show();
    window->FormLoad();
}

} // namespace

CA_mxz_xz::CA_mxz_xz(QWidget* parent) : QDialog(parent)
{
    const auto mouse = Factory::NewMouse(CurrentAccountBook::kHourglass);
    setObjectName(QStringLiteral("CA_mxz_xz"));
    setWindowTitle(QStringLiteral("往来查询"));
    auto* grid = new QGridLayout(this);
    int row = 0;
    // Adds one "from ... to ..." line to the grid. It holds row by reference and advances it, so
    // the calls must stand in the order the lines appear on screen. A null button is simply left
    // out, as for the dates.
    const auto pair = [&](const QString& caption, QWidget* first, QWidget* firstButton, QWidget* second,
                          QWidget* secondButton) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        auto* line = new QHBoxLayout;
        line->addWidget(first, 1);
        if (firstButton)
            line->addWidget(firstButton);
        line->addWidget(new QLabel(QStringLiteral("至"), this));
        line->addWidget(second, 1);
        if (secondButton)
            line->addWidget(secondButton);
        grid->addLayout(line, row++, 1);
    };

    grid->addWidget(new QLabel(QStringLiteral("往来类别："), this), row, 0);
    Combo3 = new QComboBox(this);
    Combo3->addItems({QStringLiteral("应收账款"), QStringLiteral("预收账款"), QStringLiteral("应付账款"),
                      QStringLiteral("预付账款")});
    grid->addWidget(Combo3, row++, 1);

    for (int i = 0; i < 2; ++i) {
        txtAcctCode[i] = new QLineEdit(this);
        txtAcctCode[i]->setObjectName(QStringLiteral("txtAcctCode%1").arg(i));
        // The dash is among the refused characters because account keys use it to separate the
        // account code from the item code.
        ui::RefuseCharacters(txtAcctCode[i], QStringLiteral("-'|"));
        txtAcctCode[i]->installEventFilter(this);
        cmdAcctCode[i] = ui::NamedButton(QStringLiteral(".."), QStringLiteral("cmdAcctCode%1").arg(i), this);
        cmdAcctCode[i]->setFixedWidth(28);
        // i is captured by value, so each button keeps filling the box beside it after the loop
        // has ended.
        connect(cmdAcctCode[i], &QPushButton::clicked, this,
                [this, i] { UIBasic::PickAccountToTextBox(txtAcctCode[i], false); });
    }
    pair(QStringLiteral("科目代码："), txtAcctCode[0], cmdAcctCode[0], txtAcctCode[1], cmdAcctCode[1]);

    // The default range is the whole month of the book's current period: for period 2 of 2024 the
    // boxes show 2024年02月01日 and 2024年02月29日.
    auto info = Factory::NewBaseInfo();
    const QDate first(info->PeriodYear(), info->PeriodMonth(), 1);
    StartTime = new ui::KV_Time(this);
    EndTime = new ui::KV_Time(this);
    for (ui::KV_Time* box : {StartTime, EndTime}) {
        box->setFontName(QStringLiteral("宋体"));
        box->setFontSize(9);
        box->setFontBold(false);
        box->setUpDownVis(true);
        box->setMinimumWidth(150);
    }
    StartTime->setText(CurrentAccountBook::boxDateText(first));
    EndTime->setText(CurrentAccountBook::boxDateText(mdlPUB::GetMonthEnd(first)));
    pair(QStringLiteral("发生日期："), StartTime, nullptr, EndTime, nullptr);

    grid->addWidget(new QLabel(QStringLiteral("辅助核算类别："), this), row, 0);
    cboFzhsClass = new QComboBox(this);
    grid->addWidget(cboFzhsClass, row++, 1);
    cboFzhsList[0] = new QComboBox(this);
    cboFzhsList[1] = new QComboBox(this);
    pair(QStringLiteral("辅助核算代码："), cboFzhsList[0], nullptr, cboFzhsList[1], nullptr);
    UIBasic::FillAuxClassCombo(cboFzhsClass, true);
    // activated fires when the user picks an entry, not when code changes the combo, so the two
    // code lists are refilled on a user's choice.
    connect(cboFzhsClass, &QComboBox::activated, this,
            [this] { UIBasic::FillAuxCodeCombos(cboFzhsClass, cboFzhsList[0], cboFzhsList[1], false); });

    chkAnalysis = new QCheckBox(QStringLiteral("账龄分析"), this);
    grid->addWidget(chkAnalysis, row++, 1);

    auto* buttons = new QHBoxLayout;
    auto* cmdOK = ui::NamedButton(QStringLiteral("确定"), QStringLiteral("cmdOK"), this);
    auto* cmdCancel = ui::NamedButton(QStringLiteral("取消"), QStringLiteral("cmdCancel"), this);
    cmdOK->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, row, 0, 1, 2);
    connect(cmdOK, &QPushButton::clicked, this, &CA_mxz_xz::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString CA_mxz_xz::kind() const { return Combo3->currentText(); }

// The combo is not editable, so a kind that is not among its four entries leaves the current
// choice unchanged.
void CA_mxz_xz::setKind(const QString& kind) { Combo3->setCurrentText(kind); }

// Widens the dates to whole months: 15 March to 10 May becomes 1 March to 31 May. A start box that
// does not read as a date gives an invalid StartDate, for which SelectedMonths returns no months.
CurrentAccountBook::Selection CA_mxz_xz::selection() const
{
    CurrentAccountBook::Selection s;
    const QDate start = CurrentAccountBook::dateOfBox(StartTime->Text());
    const QDate end = CurrentAccountBook::dateOfBox(EndTime->Text());
    s.StartDate = QDate(start.year(), start.month(), 1);
    s.EndDate = mdlPUB::GetMonthEnd(QDate(end.year(), end.month(), 1));
    std::tie(s.StartFacctid, s.EndFacctid) = UIPublic::GetAccountRange(txtAcctCode[0], txtAcctCode[1]);
    s.Hsxm = cboFzhsClass->currentText();
    std::tie(s.StartHsxmCode, s.EndHsxmCode) = UIPublic::GetComboRange(cboFzhsList[0], cboFzhsList[1]);
    s.YyyyLx = Combo3->currentText();
    return s;
}

void CA_mxz_xz::cmdOK_Click()
{
    const CurrentAccountBook::Selection s = selection();
    hide();
    // Lets the hiding take effect on screen before the target window starts its load, which runs
    // inside this handler.
    QApplication::processEvents();
    if (chkAnalysis->isChecked())
        showTarget<CA_AcctAge_Analyse>(s);
    else
        showTarget<CA_mxz>(s);
    accept();
}

// Gives F3 in either account box the same picker as its button. Returning true keeps the key from
// reaching the box as well.
bool CA_mxz_xz::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        for (int i = 0; i < 2; ++i)
            if (watched == txtAcctCode[i] && key->key() == Qt::Key_F3) {
                UIBasic::PickAccountToTextBox(txtAcctCode[i], false);
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}
