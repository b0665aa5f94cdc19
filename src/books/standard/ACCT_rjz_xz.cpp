/*
 * Lets the user choose a cash or bank account, a currency, a period and two amount bounds, and
 * opens the journal with them. The constructor lays out the controls, then fills the accounts and
 * currencies and sets the period of the books as the default. The two radio buttons switch between
 * a pair of dates and a pair of months that share one place in the grid. OK turns either pair into
 * a start and an end date, so both journals receive plain dates, and then opens the standard or
 * the foreign-currency journal.
 */
#include "books/standard/ACCT_rjz_xz.h"

#include "ledger/ledgerpage/BookDialogs.h"
#include "books/standard/ACCT_rjz.h"
#include "books/variants/ACCT_rjz_wb.h"
#include "core/CBaseInfo.h"
#include "core/CMouse.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/UIBasic.h"
#include "core/UIPublic.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "ledger/store/mAccount.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FormControls.h"
#include "platform/vb/vb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

CORVANE_REGISTER_FORM(ACCT_rjz_xz)

namespace {
QString journalMonthText(int month) { return QString::number(month) + QStringLiteral("月"); }
} // namespace

ACCT_rjz_xz::ACCT_rjz_xz(QWidget* owner) : QDialog(owner)
{
    const auto mouse = Factory::NewMouse(vbHourglass);
    setObjectName(QStringLiteral("ACCT_rjz_xz"));
    setWindowTitle(QStringLiteral("选择日记账"));
    auto* grid = new QGridLayout(this);
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("科目代码："), this), row, 0);
    cboAcctCode = new QComboBox(this);
    cboAcctCode->setMinimumWidth(260);
    grid->addWidget(cboAcctCode, row++, 1);
    chkIncludeFzhs = new QCheckBox(QStringLiteral("包括辅助核算"), this);
    grid->addWidget(chkIncludeFzhs, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("币别："), this), row, 0);
    cboCurrency = new QComboBox(this);
    grid->addWidget(cboCurrency, row++, 1);

    auto* mode = new QGroupBox(this);
    auto* modeLayout = new QHBoxLayout(mode);
    optRq = new QRadioButton(QStringLiteral("按日期"), mode);
    optQj = new QRadioButton(QStringLiteral("按期间"), mode);
    modeLayout->addWidget(optRq);
    modeLayout->addWidget(optQj);
    modeLayout->addStretch();
    grid->addWidget(mode, row++, 0, 1, 2);

    datePair_ = new QWidget(this);
    auto* dates = new QHBoxLayout(datePair_);
    dates->setContentsMargins(0, 0, 0, 0);
    dpDateBegin = new ui::DatePicker(datePair_);
    dpDateEnd = new ui::DatePicker(datePair_);
    dates->addWidget(new QLabel(QStringLiteral("日期："), datePair_));
    dates->addWidget(dpDateBegin, 1);
    dates->addWidget(new QLabel(QStringLiteral("至"), datePair_));
    dates->addWidget(dpDateEnd, 1);
    monthPair_ = new QWidget(this);
    auto* months = new QHBoxLayout(monthPair_);
    months->setContentsMargins(0, 0, 0, 0);
    cmbQsqj = new QComboBox(monthPair_);
    cmbZzqj = new QComboBox(monthPair_);
    // Months are added in order from 1, so an index is always the month less one; SetDefaultPeriod
    // and cmdOK_Click both count on that.
    for (int m = 1; m <= 12; ++m) {
        cmbQsqj->addItem(journalMonthText(m));
        cmbZzqj->addItem(journalMonthText(m));
    }
    months->addWidget(new QLabel(QStringLiteral("起始期间："), monthPair_));
    months->addWidget(cmbQsqj, 1);
    months->addWidget(new QLabel(QStringLiteral("终止期间："), monthPair_));
    months->addWidget(cmbZzqj, 1);
    // Both pairs go into the same grid row, and row moves on only after the second. They would
    // overlap if both were visible, so optRq_Click and optQj_Click always show one and hide the
    // other.
    grid->addWidget(datePair_, row, 0, 1, 2);
    grid->addWidget(monthPair_, row++, 0, 1, 2);

    grid->addWidget(new QLabel(QStringLiteral("金额："), this), row, 0);
    auto* amounts = new QHBoxLayout;
    JeStart = new ui::AmountBox(this);
    JeEnd = new ui::AmountBox(this);
    JeStart->setIntLen(9);
    JeEnd->setIntLen(9);
    amounts->addWidget(JeStart, 1);
    amounts->addWidget(new QLabel(QStringLiteral("至"), this));
    amounts->addWidget(JeEnd, 1);
    grid->addLayout(amounts, row++, 1);

    books::addOkCancel(this, grid, row, cmdOK, cmdCancel);

    connect(cmdOK, &QPushButton::clicked, this, &ACCT_rjz_xz::cmdOK_Click);
    connect(optRq, &QRadioButton::clicked, this, &ACCT_rjz_xz::optRq_Click);
    connect(optQj, &QRadioButton::clicked, this, &ACCT_rjz_xz::optQj_Click);
    connect(chkIncludeFzhs, &QCheckBox::clicked, this, [this] {
        const auto wait = Factory::NewMouse(vbHourglass);
        FillAccountList();
    });

    // setChecked does not emit clicked, so the slot is called by hand to hide the month pair. The
    // check box below is treated likewise, with its own call of FillAccountList.
    optRq->setChecked(true);
    optRq_Click();
    chkIncludeFzhs->setChecked(false);
    FillAccountList();
    UIBasic::FillCurrencyCombo(cboCurrency, true);
    // This also sets periodYear_, without which the month mode of cmdOK_Click would build its
    // dates from year 0.
    SetDefaultPeriod();
}

void ACCT_rjz_xz::FillAccountList()
{
    // A refill drops the previous choice: the first entry is selected again at the end, also after
    // a click on the check box.
    cboAcctCode->clear();
    QSet<QString> parents;
    // Gathers the codes that some other row names as its parent, in upper case so that the lookup
    // below ignores case.
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT DISTINCT Sjkm FROM qpyeyjlj WHERE Nz(Sjkm, '') <> ''"));
         !rs->eof(); rs->moveNext())
        parents.insert(vb::CStr(rs->field(0)).toUpper());
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT Facctid, Kmname FROM qpyeyjlj WHERE Kmxz = '现金科目' "
                                                        "OR Kmxz = '银行存款' ORDER BY Facctid"));
         !rs->eof(); rs->moveNext()) {
        const QString code = vb::CStr(vb::Nz(rs->field(0), QString()));
        const QString name = vb::CStr(vb::Nz(rs->field(1), QString()));
        // The parent test comes first, so a code with children is listed only if IsDetailAccount
        // accepts it, whatever the check box says. Of the rest, a code with a hyphen such as
        // 1002-01 needs the check box ticked, and a plain code such as 1001 is listed in either
        // case.
        if (parents.contains(code.toUpper())) {
            if (mAccount::IsDetailAccount(code))
                cboAcctCode->addItem(UIPublic::GetCodeNameText(code, name));
        } else if (code.contains(u'-')) {
            // The double hyphen is the mark at which cmdOK_Click cuts the code off again, so the
            // two must stay the same.
            if (chkIncludeFzhs->isChecked())
                cboAcctCode->addItem(code + QStringLiteral("--") + name);
        } else {
            cboAcctCode->addItem(UIPublic::GetCodeNameText(code, name));
        }
    }
    if (cboAcctCode->count() > 0)
        cboAcctCode->setCurrentIndex(0);
}

int ACCT_rjz_xz::GetDaysInMonth(int year, int month)
{
    // December is answered directly because month + 1 would be 13, which makes an invalid QDate,
    // and daysTo then returns 0. For other months the distance between the two firsts counts leap
    // days: February 2024 gives 29. The month must lie between 1 and 12.
    if (month == 12)
        return 31;
    return static_cast<int>(QDate(year, month, 1).daysTo(QDate(year, month + 1, 1)));
}

void ACCT_rjz_xz::SetDefaultPeriod()
{
    const auto info = Factory::NewBaseInfo();
    periodYear_ = info->PeriodYear();
    const int month = info->PeriodMonth();
    // For month 2 of 2024 both month lists get index 1 and the dates become 2024-02-01 and
    // 2024-02-29, so the two modes start out with the same period.
    cmbQsqj->setCurrentIndex(month - 1);
    cmbZzqj->setCurrentIndex(month - 1);
    dpDateBegin->setValue(QDate(periodYear_, month, 1));
    dpDateEnd->setValue(QDate(periodYear_, month, GetDaysInMonth(periodYear_, month)));
}

void ACCT_rjz_xz::optRq_Click()
{
    datePair_->setVisible(true);
    monthPair_->setVisible(false);
}

void ACCT_rjz_xz::optQj_Click()
{
    datePair_->setVisible(false);
    monthPair_->setVisible(true);
}

void ACCT_rjz_xz::cmdOK_Click()
{
    // Both journals need both dates: a foreign currency is checked as the standard one is.
    const bool foreign = cboCurrency->currentIndex() > 1;
    // A missing date returns before hide(), so the dialog stays open for the user to fill it in.
    if (!dpDateBegin->value()) {
        mdlGlobal::ShowMsgBox(QStringLiteral("请输入正确的起始日期！"), dialogs::vbCritical, QStringLiteral("Corvane财务软件"));
        return;
    }
    if (!dpDateEnd->value()) {
        mdlGlobal::ShowMsgBox(QStringLiteral("请输入正确终止的日期！"), dialogs::vbCritical, QStringLiteral("Corvane财务软件"));
        return;
    }
    // The entry's code: an item sub-account entry ("code--name") keeps its item part, so that the
    // journal lists that item and not the whole account.
    const QString entry = cboAcctCode->currentText();
    // The first double hyphen counts: "1002-01--A--B" gives 1002-01, since a single hyphen does
    // not match and later ones belong to the name. An entry without the mark is used whole.
    const qsizetype separator = entry.indexOf(QStringLiteral("--"));
    const QString code = separator < 0 ? entry : entry.left(separator);
    QDate start, end;
    if (optQj->isChecked()) {
        // First index 0 and last index 1 in 2024 give 2024-01-01 to 2024-02-29: the first day of
        // one month to the last day of the other.
        const int first = cmbQsqj->currentIndex() + 1;
        const int last = cmbZzqj->currentIndex() + 1;
        start = QDate(periodYear_, first, 1);
        end = QDate(periodYear_, last, GetDaysInMonth(periodYear_, last));
    } else {
        // Both values were checked above, so the empty QDate is never used; value_or merely
        // unwraps the optional.
        start = dpDateBegin->value().value_or(QDate());
        end = dpDateEnd->value().value_or(QDate());
    }
    // The bounds as numbers: the boxes show digit groups, which a text reading would stop at.
    const QString low = QString::number(JeStart->GetValue(), 'f', 2);
    const QString high = QString::number(JeEnd->GetValue(), 'f', 2);
    // The dialog goes off the screen before the journal is loaded; the control values read after
    // this are still there, because hiding does not reset them.
    hide();
    QApplication::processEvents();
    if (foreign) {
        // This window is filled by member name through the map, so the keys must match its
        // property names exactly; the standard journal below has its members assigned directly.
        books::OpenOrRefresh<ACCT_rjz_wb>(QVariantMap{{QStringLiteral("Facctid"), code},
                                                  {QStringLiteral("VOriginal"), cboCurrency->currentText()},
                                                  {QStringLiteral("StartDate"), start},
                                                  {QStringLiteral("EndDate"), end},
                                                  {QStringLiteral("StartJe"), low},
                                                  {QStringLiteral("EndJe"), high}})
            ->raise();
        accept();
        return;
    }
    books::openBookWindow<ACCT_rjz>([&](ACCT_rjz& window) {
        window.Facctid = code;
        window.MoneyKind = cboCurrency->currentText();
        window.StartDate = start;
        window.EndDate = end;
        window.StartJe = low;
        window.EndJe = high;
    });
    accept();
}
