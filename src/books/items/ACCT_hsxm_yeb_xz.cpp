#include "books/items/ACCT_hsxm_yeb_xz.h"

#include "ledger/ledgerpage/BookDialogs.h"
#include "books/items/ACCT_hsxm_yeb.h"
#include "books/items/ItemSelection.h"
#include "core/CAccount.h"
#include "core/CErrorLabel.h"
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

CORVANE_REGISTER_FORM(ACCT_hsxm_yeb_xz)

ACCT_hsxm_yeb_xz::ACCT_hsxm_yeb_xz(QWidget* owner) : QDialog(owner)
{
    const auto mouse = Factory::NewMouse(vbHourglass);
    setObjectName(QStringLiteral("ACCT_hsxm_yeb_xz"));
    setWindowTitle(QStringLiteral("选择核算项目余额表"));
    auto* grid = new QGridLayout(this);
    int row = 0;
    cboPeriod[0] = new QComboBox(this);
    cboPeriod[1] = new QComboBox(this);
    books::addRangeRow(this, grid, row, QStringLiteral("会计期间："), cboPeriod[0], nullptr, cboPeriod[1], nullptr);
    grid->addWidget(new QLabel(QStringLiteral("科目代码："), this), row, 0);
    auto* code = new QHBoxLayout;
    txtAcctCode = books::accountCodeBox(this);
    cmdAcctCode = books::pickerButton(QStringLiteral("cmdAcctCode"), this);
    code->addWidget(txtAcctCode, 1);
    code->addWidget(cmdAcctCode);
    grid->addLayout(code, row++, 1);
    connect(cmdAcctCode, &QPushButton::clicked, this, [this] { UIBasic::PickAccountToTextBox(txtAcctCode, false); });

    items_.build(this, grid, row, QStringLiteral("至"));
    cboFzhsClass = items_.cboFzhsClass;
    for (int i = 0; i < 2; ++i) {
        cboFzhsList[i] = items_.cboFzhsList[i];
        cmdFzhsList[i] = items_.cmdFzhsList[i];
    }
    cboCurrency = items_.cboCurrency;

    CheBqye = new QCheckBox(QStringLiteral("余额为零不显示"), this);
    CheFskm = new QCheckBox(QStringLiteral("发生额为零不显示"), this);
    auto* checks = new QHBoxLayout;
    checks->addWidget(CheBqye);
    checks->addWidget(CheFskm);
    checks->addStretch();
    grid->addLayout(checks, row++, 0, 1, 2);

    books::addOkCancel(this, grid, row, cmdOK, cmdCancel);
    lblInfoError = new QLabel(QStringLiteral("*"), this);
    lblInfoError->setObjectName(QStringLiteral("lblInfoError"));
    grid->addWidget(lblInfoError, row++, 0, 1, 2);
    error_ = Factory::NewErrorLabel(lblInfoError, 300);
    connect(cmdOK, &QPushButton::clicked, this, &ACCT_hsxm_yeb_xz::cmdOK_Click);
    UIBasic::BindPeriodCombos(cboPeriod[0], cboPeriod[1]);
}

ACCT_hsxm_yeb_xz::~ACCT_hsxm_yeb_xz() = default;

void ACCT_hsxm_yeb_xz::showEvent(QShowEvent* event)
{
    error_->Clear();
    QDialog::showEvent(event);
}

bool ACCT_hsxm_yeb_xz::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtAcctCode && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        UIBasic::PickAccountToTextBox(txtAcctCode, false);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ACCT_hsxm_yeb_xz::cmdOK_Click()
{
    error_->Clear();
    const QString code = txtAcctCode->text().trimmed();
    if (code.isEmpty() || !Factory::NewAccount()->ExistByCode(code)) {
        error_->Show(QStringLiteral("请指定正确的科目代码..."), txtAcctCode, true, true);
        return;
    }
    const auto [firstMonth, lastMonth] = UIPublic::GetLevelRange(cboPeriod[0], cboPeriod[1]);
    const auto [firstItem, lastItem] = UIPublic::GetComboRange(cboFzhsList[0], cboFzhsList[1]);
    hide();
    QApplication::processEvents();
    books::openBookWindow<ACCT_hsxm_yeb>([&](ACCT_hsxm_yeb& w) {
    ACCT_hsxm_yeb* window = &w;
    window->StartKjqj = firstMonth;
    window->EndKjqj = lastMonth;
    window->Facctid = code;
    window->Hsxm = cboFzhsClass->currentText();
    window->StartHsxmCode = firstItem;
    window->EndHsxmCode = lastItem;
    window->MoneyKind = cboCurrency->currentText();
    window->IsDisplayHappen = CheFskm->isChecked();
    window->IsDisplayRest = CheBqye->isChecked();
    });
    accept();
}
