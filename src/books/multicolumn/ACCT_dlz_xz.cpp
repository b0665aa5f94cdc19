/*
 * Asks for the months, the account and two column options, then opens or refreshes the ACCT_dlz
 * window with them. The constructor builds the controls and ends with FillAccountList, which loads
 * the eligible accounts and decides whether OK is enabled. cmdOK_Click reads the controls, hides
 * the dialog and writes the values into the window's public fields. Exceptions caught there are
 * reported through error_, which is cleared on showing and again on OK.
 */
#include "books/multicolumn/ACCT_dlz_xz.h"

#include "books/multicolumn/ACCT_dlz.h"
#include "books/store/MultiColumnAccounts.h"
#include "books/variants/BookOpening.h"
#include "books/variants/RangeSelectionDialog.h"
#include "core/CErrorLabel.h"
#include "core/CMouse.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/UIBasic.h"
#include "core/UIPublic.h"
#include "core/mdlGlobal.h"
#include "platform/ui/FormControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

CORVANE_REGISTER_FORM(ACCT_dlz_xz)

namespace {
constexpr int kDlzDialogHourglass = 11;
}

ACCT_dlz_xz::ACCT_dlz_xz(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("ACCT_dlz_xz"));
    setWindowTitle(QStringLiteral("选择多栏账"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("会计期间："), this), 0, 0);
    auto* months = new QHBoxLayout;
    for (int i = 0; i < 2; ++i)
        cboPeriod[i] = new QComboBox(this);
    months->addWidget(cboPeriod[0], 1);
    months->addWidget(new QLabel(QStringLiteral("至"), this));
    months->addWidget(cboPeriod[1], 1);
    grid->addLayout(months, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("会计科目："), this), 1, 0);
    cboAcctCode = new QComboBox(this);
    cboAcctCode->setMinimumWidth(260);
    grid->addWidget(cboAcctCode, 1, 1);
    chkShowFskmOnly = new QCheckBox(QStringLiteral("只显示发生科目"), this);
    chkShowBalance = new QCheckBox(QStringLiteral("显示余额"), this);
    // Both options start as the window's own defaults do: balance shown, accounts without movement
    // not filtered out.
    chkShowBalance->setChecked(true);
    grid->addWidget(chkShowFskmOnly, 2, 1);
    grid->addWidget(chkShowBalance, 3, 1);
    lblInfoError = new QLabel(QStringLiteral("*"), this);
    grid->addWidget(lblInfoError, 4, 0, 1, 2);
    // The row assigns cmdOK and cmdCancel, which are null until here, so the connect below has to
    // follow it.
    grid->addLayout(books::OkCancelRow(this, cmdOK, cmdCancel), 5, 0, 1, 2);
    connect(cmdOK, &QPushButton::clicked, this, &ACCT_dlz_xz::cmdOK_Click);

    error_ = Factory::NewErrorLabel(lblInfoError, 300);
    UIBasic::BindPeriodCombos(cboPeriod[0], cboPeriod[1]);
    FillAccountList();
}

// Defined here because the header only forward-declares CErrorLabel, and unique_ptr needs the
// complete type to delete it.
ACCT_dlz_xz::~ACCT_dlz_xz() = default;

void ACCT_dlz_xz::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    error_->Clear();
}

void ACCT_dlz_xz::FillAccountList()
{
    const auto mouse = Factory::NewMouse(kDlzDialogHourglass);
    cboAcctCode->clear();
    cboAcctCode->addItems(books::multicolumn::EligibleAccounts());
    // An empty list disables OK, which is why cmdOK_Click has no check for a missing account.
    cmdOK->setEnabled(cboAcctCode->count() > 0);
    if (cboAcctCode->count() > 0)
        cboAcctCode->setCurrentIndex(0);
}

void ACCT_dlz_xz::cmdOK_Click()
{
    error_->Clear();
    try {
        // Read before hide(), so that an exception here leaves the dialog open for correction.
        const auto [first, last] = UIPublic::GetLevelRange(cboPeriod[0], cboPeriod[1]);
        QStringList codes;
        // The codes keep the order of the combo box; the window gets the whole list besides the
        // chosen account.
        for (int i = 0; i < cboAcctCode->count(); ++i)
            codes << UIPublic::GetCodePart(cboAcctCode->itemText(i));
        const QString code = UIPublic::GetCodePart(cboAcctCode->currentText());
        const bool fskmOnly = chkShowFskmOnly->isChecked();
        const bool balance = chkShowBalance->isChecked();
        hide();
        // Lets the hidden dialog disappear from the screen before the window loads. The choices
        // are already in locals, so events handled here cannot change them.
        QApplication::processEvents();
        books::OpenOrRefresh<ACCT_dlz>([&](ACCT_dlz& w) {
            w.StartKjqj = first;
            w.EndKjqj = last;
            w.Facctid = code;
            w.IsShowFskmOnly = fskmOnly;
            w.IsShowBalance = balance;
            w.DialogAccounts = codes;
        });
        accept();
    } catch (...) {
        books::multicolumn::ShowErrorInLabel(*error_);
    }
}
