/*
 * Collects months, accounts and a currency, then opens or refreshes one of two general ledger
 * windows. The currency's position in the list decides both which class is used and which member
 * receives its name.
 */
#include "books/variants/ACCT_zz_sl_xz.h"

#include "books/variants/ACCT_zz_sl.h"
#include "books/variants/ACCT_zz_slwb.h"
#include "core/FormRegistry.h"
#include "core/UIBasic.h"

#include <QApplication>
#include <QComboBox>

CORVANE_REGISTER_FORM(ACCT_zz_sl_xz)

ACCT_zz_sl_xz::ACCT_zz_sl_xz(QWidget* owner)
    : RangeSelectionDialog(QStringLiteral("ACCT_zz_sl_xz"), QStringLiteral("选择数量总分类账"), owner)
{
    cboCurrency = new QComboBox(this);
    addRow(QStringLiteral("币别："), cboCurrency);
    finishLayout();
    UIBasic::FillCurrencyCombo(cboCurrency, true);
}

void ACCT_zz_sl_xz::cmdOK_Click()
{
    const auto [firstMonth, lastMonth] = monthRange();
    const auto [firstCode, lastCode] = accountRange();
    // Index 1 holds the standard currency; it is handed over as VBwb whatever the user picked.
    const QString standard = cboCurrency->itemText(1);
    const QString chosen = cboCurrency->currentText();
    const bool foreign = cboCurrency->currentIndex() > 1;
    hide();
    // Processes the hide at once, so the dialog is not left on screen while the ledger loads.
    QApplication::processEvents();
    auto set = [&](books::VariantGeneralLedger& w) {
        w.StartKjqj = firstMonth;
        w.EndKjqj = lastMonth;
        w.StartFacctid = firstCode;
        w.EndFacctid = lastCode;
        w.VBwb = standard;
        if (foreign)
            w.VOriginal = chosen;
        else
            w.MoneyKind = chosen;
    };
    if (foreign)
        books::OpenOrRefresh<ACCT_zz_slwb>(set);
    else
        books::OpenOrRefresh<ACCT_zz_sl>(set);
    accept();
}
