/*
 * Collects the selection for a general ledger and routes it by currency when OK is pressed.
 * Currency entries 0 and 1 go to ACCT_zz, later ones to ACCT_zz_wb. For ACCT_zz, a visible window
 * is reused and reloaded, otherwise a new one is made; either way its selection fields are filled
 * before FormLoad. The currency choice also decides whether the section box is shown, and a hidden
 * section box counts as unticked.
 */
#include "books/standard/ACCT_zz_xz.h"

#include "ledger/ledgerpage/BookDialogs.h"
#include "books/standard/ACCT_zz.h"
#include "books/standard/LevelUpDown.h"
#include "books/variants/ACCT_zz_wb.h"
#include "core/CMouse.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/UIBasic.h"
#include "core/UIPublic.h"
#include "platform/ui/FormControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

CORVANE_REGISTER_FORM(ACCT_zz_xz)

namespace {

constexpr int kHourglass = 11;

} // namespace

ACCT_zz_xz::ACCT_zz_xz(QWidget* owner) : QDialog(owner)
{
    const auto mouse = Factory::NewMouse(kHourglass);
    setObjectName(QStringLiteral("ACCT_zz_xz"));
    setWindowTitle(QStringLiteral("选择总分类账"));
    auto* grid = new QGridLayout(this);
    int row = 0;
    for (int i = 0; i < 2; ++i) {
        cboPeriod[i] = new QComboBox(this);
        txtAcctCode[i] = books::accountCodeBox(this);
        cmdAcctCode[i] = books::pickerButton(QStringLiteral("cmdAcctCode%1").arg(i), this);
        connect(cmdAcctCode[i], &QPushButton::clicked, this, [this, i] { cmdAcctCode_Click(i); });
    }
    books::addRangeRow(this, grid, row, QStringLiteral("会计期间："), cboPeriod[0], nullptr, cboPeriod[1], nullptr);
    books::addRangeRow(this, grid, row, QStringLiteral("科目代码："), txtAcctCode[0], cmdAcctCode[0], txtAcctCode[1], cmdAcctCode[1]);

    grid->addWidget(new QLabel(QStringLiteral("科目级数："), this), row, 0);
    auto* level = new QHBoxLayout;
    txtAcctLevel = new QLineEdit(this);
    txtAcctLevel->installEventFilter(this);
    UpDown1 = new books::LevelUpDown(this, [this](int steps) {
        if (steps > 0)
            UIBasic::StepLevelBoxUp(txtAcctLevel, UpDown1);
        else if (steps < 0)
            UIBasic::StepLevelBoxDown(txtAcctLevel, UpDown1);
    });
    UpDown1->setFixedWidth(20);
    UpDown1->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    level->addWidget(txtAcctLevel);
    level->addWidget(UpDown1);
    level->addStretch();
    grid->addLayout(level, row++, 1);

    grid->addWidget(new QLabel(QStringLiteral("币别："), this), row, 0);
    cboCurrency = new QComboBox(this);
    grid->addWidget(cboCurrency, row++, 1);
    chkIncludeFzhs = new QCheckBox(QStringLiteral("包括辅助核算项目"), this);
    grid->addWidget(chkIncludeFzhs, row++, 1);
    chkShowBySection = new QCheckBox(QStringLiteral("按凭证分册显示"), this);
    grid->addWidget(chkShowBySection, row++, 1);

    auto* buttons = new QHBoxLayout;
    cmdOK = ui::NamedButton(QStringLiteral("确定"), QStringLiteral("cmdOK"), this);
    cmdCancel = ui::NamedButton(QStringLiteral("取消"), QStringLiteral("cmdCancel"), this);
    cmdOK->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, row, 0, 1, 2);
    connect(cmdOK, &QPushButton::clicked, this, &ACCT_zz_xz::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    UIBasic::BindPeriodCombos(cboPeriod[0], cboPeriod[1]);
    UIBasic::InitAcctLevelBox(txtAcctLevel, UpDown1);
    UIBasic::FillCurrencyCombo(cboCurrency, true);
    // Connected only after the combo is filled, so that filling it does not run the handler; the
    // direct call below then sets the first state.
    connect(cboCurrency, &QComboBox::currentIndexChanged, this, &ACCT_zz_xz::cboCurrency_Click);
    cboCurrency_Click();
}

// The limit must agree with the test in cmdOK_Click: index 2 and above open ACCT_zz_wb, which is
// given no section setting. An index of -1, nothing selected, keeps the box shown.
void ACCT_zz_xz::cboCurrency_Click() { chkShowBySection->setVisible(cboCurrency->currentIndex() <= 1); }

void ACCT_zz_xz::cmdAcctCode_Click(int index) { UIBasic::PickAccountToTextBox(txtAcctCode[index], false); }

bool ACCT_zz_xz::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        for (int i = 0; i < 2; ++i)
            if (watched == txtAcctCode[i] && key->key() == Qt::Key_F3) {
                cmdAcctCode_Click(i);
                return true;
            }
        if (watched == txtAcctLevel && books::stepLevelByKey(key->key(), txtAcctLevel, UpDown1))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ACCT_zz_xz::cmdOK_Click()
{
    const auto [firstMonth, lastMonth] = UIPublic::GetLevelRange(cboPeriod[0], cboPeriod[1]);
    const auto [firstCode, lastCode] = UIPublic::GetAccountRange(txtAcctCode[0], txtAcctCode[1]);
    // toInt accepts the text only when all of it is a number: "2" gives 2, while "2a" or an empty
    // box leaves levelOk false, and the general ledger then gets 1.
    bool levelOk = false;
    const int level = txtAcctLevel->text().trimmed().toInt(&levelOk);

    if (cboCurrency->currentIndex() > 1) {
        hide();
        QApplication::processEvents();
        books::OpenOrRefresh<ACCT_zz_wb>([&](ACCT_zz_wb& w) {
            w.StartKjqj = firstMonth;
            w.EndKjqj = lastMonth;
            w.StartFacctid = firstCode;
            w.EndFacctid = lastCode;
            w.Kmjb = txtAcctLevel->text();
            w.IsIncludeFzhs = chkIncludeFzhs->isChecked();
            // Entry 1 is passed whatever is chosen: with entry 3 selected, VBwb gets the text of
            // entry 1 and VOriginal that of entry 3.
            w.VBwb = cboCurrency->itemText(1);
            w.VOriginal = cboCurrency->currentText();
        });
        accept();
        return;
    }

    // This looks for any visible general ledger, not for the dialog's owner, so OK refills an open
    // window before it would make a second one.
    ACCT_zz* window = ACCT_zz::Loaded();
    const bool loaded = window != nullptr;
    if (!window) {
        window = new ACCT_zz();
        // The window is made without a parent, so closing it is what frees it.
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    // These fields must be set before FormLoad, because the window builds its data source from
    // them.
    window->StartKjqj = firstMonth;
    window->EndKjqj = lastMonth;
    window->StartFacctid = firstCode;
    window->EndFacctid = lastCode;
    // A level box without a number lists the top level.
    window->Kmjb = levelOk ? level : 1;
    window->IsIncludeFzhs = chkIncludeFzhs->isChecked();
    window->MoneyKind = cboCurrency->currentText();
    // isVisibleTo(this) asks whether the box itself was hidden, regardless of whether the dialog
    // is on screen. A tick left from entry 1 is thus ignored once the box is hidden, and the test
    // also holds when the dialog was never shown.
    window->IsShowBySection = chkShowBySection->isChecked() && chkShowBySection->isVisibleTo(this);
    hide();
    QApplication::processEvents();
    // An open window has to drop its old contents before loading again. A new one is shown first,
    // so it is already visible, and Loaded() can find it, while it loads.
    if (loaded) {
        window->FormUnLoad();
        window->FormLoad();
    } else {
        window->show();
        window->FormLoad();
    }
    accept();
}
