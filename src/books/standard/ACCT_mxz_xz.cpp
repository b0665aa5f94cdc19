/*
 * Collects the conditions of a detail ledger and hands them on as a map of member names and
 * values. The constructor builds both ends of each range, fills the lists and connects the
 * buttons; a change of item class fills the item codes again. OK reads the ranges, hides the
 * dialog and opens one of two ledger windows, chosen by the position of the currency in its list.
 * Steps wrapped in guarded show a raised error through error_, which the constructor therefore
 * creates before the dialog can be shown or clicked.
 */
#include "books/standard/ACCT_mxz_xz.h"

#include "ledger/ledgerpage/BookDialogs.h"
#include "books/standard/ACCT_mxz.h"
#include "books/variants/ACCT_mxz_wb.h"
#include "core/CErrorLabel.h"
#include "core/CMouse.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/UIBasic.h"
#include "core/UIPublic.h"
#include "core/mdlGlobal.h"
#include "platform/ui/FormControls.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

CORVANE_REGISTER_FORM(ACCT_mxz_xz)

ACCT_mxz_xz::ACCT_mxz_xz(QWidget* owner) : QDialog(owner)
{
    const auto mouse = Factory::NewMouse(vbHourglass);
    setObjectName(QStringLiteral("ACCT_mxz_xz"));
    setWindowTitle(QStringLiteral("选择明细账"));
    auto* grid = new QGridLayout(this);
    int row = 0;
    for (int i = 0; i < 2; ++i) {
        cboPeriod[i] = new QComboBox(this);
        txtAcctCode[i] = books::accountCodeBox(this);
        cmdAcctCode[i] = books::pickerButton(QStringLiteral("cmdAcctCode%1").arg(i), this);
        // The index is captured by value, so each button keeps its own end of the range (0 or 1)
        // after the loop has moved on.
        connect(cmdAcctCode[i], &QPushButton::clicked, this, [this, i] { cmdAcctCode_Click(i); });
        cboFzhsList[i] = new QComboBox(this);
        cboFzhsList[i]->setEditable(true);
        cmdFzhsList[i] = books::pickerButton(QStringLiteral("cmdFzhsList%1").arg(i), this);
        connect(cmdFzhsList[i], &QPushButton::clicked, this, [this, i] { cmdFzhsList_Click(i); });
    }
    books::addRangeRow(this, grid, row, QStringLiteral("会计期间："), cboPeriod[0], nullptr, cboPeriod[1], nullptr);
    books::addRangeRow(this, grid, row, QStringLiteral("科目代码："), txtAcctCode[0], cmdAcctCode[0], txtAcctCode[1], cmdAcctCode[1]);
    grid->addWidget(new QLabel(QStringLiteral("币别："), this), row, 0);
    cboCurrency = new QComboBox(this);
    grid->addWidget(cboCurrency, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("辅助核算类别："), this), row, 0);
    cboFzhsClass = new QComboBox(this);
    grid->addWidget(cboFzhsClass, row++, 1);
    books::addRangeRow(this, grid, row, QStringLiteral("辅助核算代码："), cboFzhsList[0], cmdFzhsList[0], cboFzhsList[1], cmdFzhsList[1]);
    grid->addWidget(new QLabel(QStringLiteral("排序规则："), this), row, 0);
    auto* order = new QHBoxLayout;
    optOrderBy[0] = new QRadioButton(QStringLiteral("凭证字号、日期"), this);
    optOrderBy[1] = new QRadioButton(QStringLiteral("日期、凭证字号"), this);
    optOrderBy[0]->setChecked(true);
    order->addWidget(optOrderBy[0]);
    order->addWidget(optOrderBy[1]);
    order->addStretch();
    grid->addLayout(order, row++, 1);

    // cmdOK and cmdCancel are still null here and are set by this call, so the connect to cmdOK
    // has to come after it.
    books::addOkCancel(this, grid, row, cmdOK, cmdCancel);
    lblInfoError = new QLabel(this);
    lblInfoError->setObjectName(QStringLiteral("lblInfoError"));
    grid->addWidget(lblInfoError, row++, 0, 1, 2);
    error_ = Factory::NewErrorLabel(lblInfoError, 300);
    connect(cmdOK, &QPushButton::clicked, this, &ACCT_mxz_xz::cmdOK_Click);

    UIBasic::BindPeriodCombos(cboPeriod[0], cboPeriod[1]);
    UIBasic::FillCurrencyCombo(cboCurrency, true);
    UIBasic::FillAuxClassCombo(cboFzhsClass, true);
    // The first fill is called by hand and the signal is connected afterwards; otherwise filling
    // the class list above could already run FillAuxCodes.
    FillAuxCodes();
    connect(cboFzhsClass, &QComboBox::currentIndexChanged, this, [this] { guarded([this] { FillAuxCodes(); }); });
}

// Defined here, where CErrorLabel is a complete type; the header only declares it, and unique_ptr
// cannot delete an incomplete type.
ACCT_mxz_xz::~ACCT_mxz_xz() = default;

template <class F> void ACCT_mxz_xz::guarded(F&& step)
{
    // An exception ends the step at the point where it was raised, and what the step had done by
    // then stays done.
    error_->Clear();
    try {
        step();
    } catch (const std::exception& e) {
        books::showRaisedError(*error_, e);
    }
}

void ACCT_mxz_xz::showEvent(QShowEvent* event)
{
    error_->Clear();
    QDialog::showEvent(event);
}

void ACCT_mxz_xz::FillAuxCodes()
{
    // Both pickers stay off during the refill, and remain off if it raises an error or leaves the
    // first list empty.
    for (QPushButton* b : cmdFzhsList)
        b->setEnabled(false);
    UIBasic::FillAuxCodeCombos(cboFzhsClass, cboFzhsList[0], cboFzhsList[1], true);
    const bool any = cboFzhsList[0]->count() > 0;
    for (QPushButton* b : cmdFzhsList)
        b->setEnabled(any);
}

void ACCT_mxz_xz::cmdAcctCode_Click(int index) { UIBasic::PickAccountToTextBox(txtAcctCode[index], false); }

void ACCT_mxz_xz::cmdFzhsList_Click(int index)
{
    guarded([&] { UIBasic::PickAuxItem(cboFzhsList[index], cboFzhsClass->currentText(), QStringLiteral("选择明细账")); });
}

bool ACCT_mxz_xz::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3)
        for (int i = 0; i < 2; ++i)
            if (watched == txtAcctCode[i]) {
                // F3 in a code box acts as its picker button; returning true keeps the key from
                // reaching the box as well.
                cmdAcctCode_Click(i);
                return true;
            }
    return QDialog::eventFilter(watched, event);
}

void ACCT_mxz_xz::cmdOK_Click()
{
    guarded([this] {
        // The ranges are read before hide(), so an error raised here leaves the dialog open with
        // its message and its values.
        const auto [firstMonth, lastMonth] = UIPublic::GetLevelRange(cboPeriod[0], cboPeriod[1]);
        const auto [firstCode, lastCode] = UIPublic::GetAccountRange(txtAcctCode[0], txtAcctCode[1]);
        const auto [firstItem, lastItem] = UIPublic::GetComboRange(cboFzhsList[0], cboFzhsList[1]);
        QVariantMap members{{QStringLiteral("StartKjqj"), firstMonth},   {QStringLiteral("EndKjqj"), lastMonth},
                            {QStringLiteral("StartFacctid"), firstCode}, {QStringLiteral("EndFacctid"), lastCode},
                            {QStringLiteral("Hsxm"), cboFzhsClass->currentText()},
                            {QStringLiteral("StartHsxmCode"), firstItem}, {QStringLiteral("EndHsxmCode"), lastItem},
                            {QStringLiteral("strOrderby"),
                             optOrderBy[1]->isChecked() ? QStringLiteral("Data-Pz") : QString()}};
        // Hiding and then processing the pending events lets the dialog leave the screen before
        // the ledger starts loading.
        hide();
        QApplication::processEvents();
        // Entries 0 and 1 go to the standard ledger. With index 2, VBwb gets the text of entry 1
        // and VOriginal that of entry 2, and MoneyKind is not sent.
        if (cboCurrency->currentIndex() > 1) {
            members.insert(QStringLiteral("VBwb"), cboCurrency->itemText(1));
            members.insert(QStringLiteral("VOriginal"), cboCurrency->currentText());
            books::OpenOrRefresh<ACCT_mxz_wb>(members)->raise();
        } else {
            members.insert(QStringLiteral("MoneyKind"), cboCurrency->currentText());
            ACCT_mxz::Open(members);
        }
        accept();
    });
}
