#include "books/items/ACCT_hsxm_mxz_xz.h"

#include "books/items/ACCT_hsxm_mxz.h"
#include "core/CMouse.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/UIBasic.h"
#include "core/UIPublic.h"
#include "platform/ui/FormControls.h"
#include "platform/vb/vb.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

CORVANE_REGISTER_FORM(ACCT_hsxm_mxz_xz)

ACCT_hsxm_mxz_xz::ACCT_hsxm_mxz_xz(QWidget* owner) : QDialog(owner)
{
    const auto mouse = Factory::NewMouse(vbHourglass);
    setObjectName(QStringLiteral("ACCT_hsxm_mxz_xz"));
    setWindowTitle(QStringLiteral("选择核算项目明细表"));
    auto* grid = new QGridLayout(this);
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("会计期间："), this), row, 0);
    cboPeriod = new QComboBox(this);
    grid->addWidget(cboPeriod, row++, 1);
    items_.build(this, grid, row, QStringLiteral("至："));
    cboFzhsClass = items_.cboFzhsClass;
    for (int i = 0; i < 2; ++i) {
        cboFzhsList[i] = items_.cboFzhsList[i];
        cmdFzhsList[i] = items_.cmdFzhsList[i];
    }
    cboCurrency = items_.cboCurrency;
    auto* buttons = new QHBoxLayout;
    cmdOK = ui::NamedButton(QStringLiteral("确定"), QStringLiteral("cmdOK"), this);
    cmdCancel = ui::NamedButton(QStringLiteral("取消"), QStringLiteral("cmdCancel"), this);
    cmdOK->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, row++, 0, 1, 2);
    connect(cmdOK, &QPushButton::clicked, this, &ACCT_hsxm_mxz_xz::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    UIBasic::BindPeriodCombos(cboPeriod);
}

void ACCT_hsxm_mxz_xz::cmdOK_Click()
{
    const auto [firstItem, lastItem] = UIPublic::GetComboRange(cboFzhsList[0], cboFzhsList[1]);
    ACCT_hsxm_mxz* window = ACCT_hsxm_mxz::Loaded();
    const bool loaded = window != nullptr;
    if (!window) {
        window = new ACCT_hsxm_mxz();
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->StartKjqj = static_cast<int>(vb::Val(cboPeriod->currentText()));
    window->Hsxm = cboFzhsClass->currentText();
    window->StartHsxmCode = firstItem;
    window->EndHsxmCode = lastItem;
    window->MoneyKind = cboCurrency->currentText();
    hide();
    QApplication::processEvents();
    if (loaded) {
        window->FormUnLoad();
        window->FormLoad();
    } else {
        window->show();
        window->FormLoad();
    }
    accept();
}
