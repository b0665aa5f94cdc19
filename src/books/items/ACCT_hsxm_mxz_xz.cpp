#include "books/items/ACCT_hsxm_mxz_xz.h"

#include "ledger/ledgerpage/BookDialogs.h"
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
    books::addOkCancel(this, grid, row, cmdOK, cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, &ACCT_hsxm_mxz_xz::cmdOK_Click);
    UIBasic::BindPeriodCombos(cboPeriod);
}

void ACCT_hsxm_mxz_xz::cmdOK_Click()
{
    const auto [firstItem, lastItem] = UIPublic::GetComboRange(cboFzhsList[0], cboFzhsList[1]);
    hide();
    QApplication::processEvents();
    books::openBookWindow<ACCT_hsxm_mxz>([&](ACCT_hsxm_mxz& window) {
        window.StartKjqj = static_cast<int>(vb::Val(cboPeriod->currentText()));
        window.Hsxm = cboFzhsClass->currentText();
        window.StartHsxmCode = firstItem;
        window.EndHsxmCode = lastItem;
        window.MoneyKind = cboCurrency->currentText();
    });
    accept();
}
