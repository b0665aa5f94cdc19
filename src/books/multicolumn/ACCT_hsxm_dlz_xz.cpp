/*
 * Asks for an auxiliary category, a range of its items, an account, the months and two options,
 * then passes them to the ACCT_hsxm_dlz window. The category drives the rest: cboFzhsClass_Click
 * refills both item combos and, through FillAccountList, the accounts and the state of OK.
 * cmdOK_Click checks that an account is chosen, takes a snapshot of the controls, hides the dialog
 * and fills in the window's fields. Exceptions caught there are reported through error_.
 */
#include "books/multicolumn/ACCT_hsxm_dlz_xz.h"

#include "books/multicolumn/ACCT_hsxm_dlz.h"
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

CORVANE_REGISTER_FORM(ACCT_hsxm_dlz_xz)

namespace {
constexpr int kHsxmDlzDialogHourglass = 11;
}

ACCT_hsxm_dlz_xz::ACCT_hsxm_dlz_xz(QWidget* owner) : QDialog(owner)
{
    // Held to the end of the constructor, so the hourglass also covers the filling of the lists at
    // its end.
    const auto mouse = Factory::NewMouse(kHsxmDlzDialogHourglass);
    setObjectName(QStringLiteral("ACCT_hsxm_dlz_xz"));
    setWindowTitle(QStringLiteral("选择核算项目多栏账"));
    auto* grid = new QGridLayout(this);
    int row = 0;
    // Lays out a "from … to" line in the current grid row. It shares the row counter by reference
    // and advances it after placing the line, so calls must come in the order the rows should
    // appear. A null button is left out, as for the months.
    auto pair = [&](const QString& label, QWidget* first, QWidget* firstButton, const QString& middle, QWidget* second,
                    QWidget* secondButton) {
        grid->addWidget(new QLabel(label, this), row, 0);
        auto* line = new QHBoxLayout;
        line->addWidget(first, 1);
        if (firstButton)
            line->addWidget(firstButton);
        line->addWidget(new QLabel(middle, this));
        line->addWidget(second, 1);
        if (secondButton)
            line->addWidget(secondButton);
        grid->addLayout(line, row++, 1);
    };
    grid->addWidget(new QLabel(QStringLiteral("辅助核算类别："), this), row, 0);
    cboFzhsClass = new QComboBox(this);
    grid->addWidget(cboFzhsClass, row++, 1);
    // The widgets of both range ends must exist before pair is called, because it takes the
    // pointers by value.
    for (int i = 0; i < 2; ++i) {
        cboFzhsList[i] = new QComboBox(this);
        cboFzhsList[i]->setEditable(true);
        cmdFzhsList[i] = ui::NamedButton(QStringLiteral(".."), QStringLiteral("cmdFzhsList%1").arg(i), this);
        cmdFzhsList[i]->setFixedWidth(28);
        // The index is captured by value; the loop variable is gone by the time a button is
        // clicked.
        connect(cmdFzhsList[i], &QPushButton::clicked, this, [this, i] { cmdFzhsList_Click(i); });
        cboPeriod[i] = new QComboBox(this);
    }
    pair(QStringLiteral("辅助核算代码："), cboFzhsList[0], cmdFzhsList[0], QStringLiteral("至："), cboFzhsList[1],
         cmdFzhsList[1]);
    grid->addWidget(new QLabel(QStringLiteral("会计科目："), this), row, 0);
    cboAcctCode = new QComboBox(this);
    cboAcctCode->setMinimumWidth(260);
    grid->addWidget(cboAcctCode, row++, 1);
    pair(QStringLiteral("会计期间："), cboPeriod[0], nullptr, QStringLiteral("至"), cboPeriod[1], nullptr);
    chkFskmOnly = new QCheckBox(QStringLiteral("只显示发生科目"), this);
    chkShowBalance = new QCheckBox(QStringLiteral("显示余额"), this);
    chkShowBalance->setChecked(true);
    grid->addWidget(chkFskmOnly, row++, 1);
    grid->addWidget(chkShowBalance, row++, 1);
    lblInfoError = new QLabel(QStringLiteral("*"), this);
    grid->addWidget(lblInfoError, row++, 0, 1, 2);
    grid->addLayout(books::OkCancelRow(this, cmdOK, cmdCancel), row, 0, 1, 2);
    connect(cmdOK, &QPushButton::clicked, this, &ACCT_hsxm_dlz_xz::cmdOK_Click);

    error_ = Factory::NewErrorLabel(lblInfoError, 300);
    UIBasic::BindPeriodCombos(cboPeriod[0], cboPeriod[1]);
    UIBasic::FillAuxClassCombo(cboFzhsClass, false);
    // Connected after the combo is filled, so that filling it does not trigger refills of the
    // dependent lists.
    connect(cboFzhsClass, &QComboBox::currentIndexChanged, this, &ACCT_hsxm_dlz_xz::cboFzhsClass_Click);
    cboFzhsClass->setCurrentIndex(0);
    // setCurrentIndex emits no signal when the index is already 0, so the dependent lists are
    // filled by a direct call.
    cboFzhsClass_Click();
}

// The unique_ptr member needs the complete CErrorLabel, which the header does not include.
ACCT_hsxm_dlz_xz::~ACCT_hsxm_dlz_xz() = default;

// Removes a message left over from the previous use, since the dialog can be shown repeatedly.
void ACCT_hsxm_dlz_xz::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    error_->Clear();
}

// Item codes and eligible accounts both belong to a category, so a change replaces both; keeping
// either would offer values of the former category.
void ACCT_hsxm_dlz_xz::cboFzhsClass_Click()
{
    UIBasic::FillAuxCodeCombos(cboFzhsClass, cboFzhsList[0], cboFzhsList[1], false);
    FillAccountList();
}

// Without a category no accounts are looked up, and the empty list disables OK. Clearing first
// keeps a refill from appending to the old entries.
void ACCT_hsxm_dlz_xz::FillAccountList()
{
    cboAcctCode->clear();
    if (!cboFzhsClass->currentText().isEmpty())
        cboAcctCode->addItems(books::multicolumn::EligibleAccounts(cboFzhsClass->currentText()));
    cmdOK->setEnabled(cboAcctCode->count() > 0);
    if (cboAcctCode->count() > 0)
        cboAcctCode->setCurrentIndex(0);
}

// Index 0 is the start of the item range and 1 its end; the picked item goes into the combo beside
// the button.
void ACCT_hsxm_dlz_xz::cmdFzhsList_Click(int index)
{
    UIBasic::PickAuxItem(cboFzhsList[index], cboFzhsClass->currentText(), QStringLiteral("选择明细账"));
}

void ACCT_hsxm_dlz_xz::cmdOK_Click()
{
    error_->Clear();
    if (cboAcctCode->currentText().isEmpty()) {
        error_->Show(QStringLiteral("请指定会计科目..."), cboAcctCode);
        return;
    }
    try {
        const auto [first, last] = UIPublic::GetLevelRange(cboPeriod[0], cboPeriod[1]);
        // Both ranges are read before hide(), so an exception from either leaves the dialog open.
        const auto [fromItem, toItem] = UIPublic::GetComboRange(cboFzhsList[0], cboFzhsList[1]);
        const QString category = cboFzhsClass->currentText();
        const QString code = UIPublic::GetCodePart(cboAcctCode->currentText());
        const bool fskmOnly = chkFskmOnly->isChecked();
        const bool balance = chkShowBalance->isChecked();
        // Hidden before the window is loaded, with pending events handled so that the dialog is
        // gone from the screen meanwhile.
        hide();
        QApplication::processEvents();
        books::OpenOrRefresh<ACCT_hsxm_dlz>([&](ACCT_hsxm_dlz& w) {
            w.StartKjqj = first;
            w.EndKjqj = last;
            w.StartHsxmCode = fromItem;
            w.EndHsxmCode = toItem;
            w.Hsxm = category;
            w.AccountCode = code;
            w.IsShowFskmOnly = fskmOnly;
            w.IsShowBalance = balance;
        });
        // hide() does not set a result, so the dialog is marked accepted here, once the window has
        // opened without an exception.
        accept();
    } catch (...) {
        books::multicolumn::ShowErrorInLabel(*error_);
    }
}
