/*
 * Lets the user choose what the quantity detail ledger shows, then opens or refreshes the matching
 * window. The constructor adds currency, layout and sort rows to the shared range dialog; OK
 * checks the combination, copies the choices into locals and hands them to one of three window
 * classes through a single setter.
 */
#include "books/variants/ACCT_mxz_sl_xz.h"

#include "books/variants/ACCT_mxz_sl.h"
#include "books/variants/ACCT_mxz_sl2.h"
#include "books/variants/ACCT_mxz_slwb.h"
#include "core/FormRegistry.h"
#include "core/UIBasic.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QWidget>

CORVANE_REGISTER_FORM(ACCT_mxz_sl_xz)

ACCT_mxz_sl_xz::ACCT_mxz_sl_xz(QWidget* owner)
    : RangeSelectionDialog(QStringLiteral("ACCT_mxz_sl_xz"), QStringLiteral("选择数量明细账"), owner,
                           QStringLiteral("会计科目："))
{
    cboCurrency = new QComboBox(this);
    addRow(QStringLiteral("币别："), cboCurrency);
    cboStyle = new QComboBox(this);
    // cmdOK_Click tests the index, not the text, so the order of these two items matters.
    cboStyle->addItems({QStringLiteral("格式1"), QStringLiteral("格式2")});
    addRow(QStringLiteral("账簿形式："), cboStyle);
    auto* order = new QWidget(this);
    auto* line = new QHBoxLayout(order);
    line->setContentsMargins(0, 0, 0, 0);
    optOrderBy[0] = new QRadioButton(QStringLiteral("凭证字号、日期"), order);
    optOrderBy[1] = new QRadioButton(QStringLiteral("日期、凭证字号"), order);
    optOrderBy[0]->setChecked(true);
    line->addWidget(optOrderBy[0]);
    line->addWidget(optOrderBy[1]);
    addRow(QStringLiteral("排序规则："), order);
    finishLayout();
    UIBasic::FillCurrencyCombo(cboCurrency, true);
}

void ACCT_mxz_sl_xz::cmdOK_Click()
{
    const bool secondLayout = cboStyle->currentIndex() == 1;
    // Entry 1 is the standard currency, so foreign ones start at index 2; entries 0 and 1 both
    // count as not foreign.
    const bool foreign = cboCurrency->currentIndex() > 1;
    // The second layout has no foreign-currency columns: rather than show standard-currency lines under a
    // foreign currency's name, it asks for the first layout.
    if (secondLayout && foreign) {
        mdlGlobal::ShowMsgBox(QStringLiteral("格式2只能查询本位币，查询外币请选择格式1。"), dialogs::vbExclamation,
                              QStringLiteral("Corvane财务软件"));
        cboStyle->setFocus();
        // Returning before hide() keeps the dialog open with its choices intact.
        return;
    }
    const auto [firstMonth, lastMonth] = monthRange();
    const auto [firstCode, lastCode] = accountRange();
    const QString standard = cboCurrency->itemText(1);
    const QString chosen = cboCurrency->currentText();
    const QString order = optOrderBy[1]->isChecked() ? QStringLiteral("Data-Pz") : QString();
    hide();
    // Lets the hidden dialog vanish from the screen before the ledger starts loading.
    QApplication::processEvents();
    auto set = [&](books::VariantDetailLedger& w) {
        w.StartKjqj = firstMonth;
        w.EndKjqj = lastMonth;
        w.StartFacctid = firstCode;
        w.EndFacctid = lastCode;
        w.VBwb = standard;
        w.strOrderby = order;
        // The foreign window receives VOriginal and the two others MoneyKind, matching the class
        // chosen below.
        if (foreign)
            w.VOriginal = chosen;
        else
            w.MoneyKind = chosen;
    };
    if (secondLayout)
        books::OpenOrRefresh<ACCT_mxz_sl2>(set);
    else if (foreign)
        books::OpenOrRefresh<ACCT_mxz_slwb>(set);
    else
        books::OpenOrRefresh<ACCT_mxz_sl>(set);
    accept();
}
