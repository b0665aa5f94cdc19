/*
 * Turns the input of a multi-column book into page, print and export data. applyRows builds rows_
 * and derives from the same columns the heads, the debit and credit counts and the printer format.
 * FillPage, callLoader and exportColumns then rely on these agreeing, so derived books should
 * change them through applyRows. Throughout, rows_ is indexed by column first and line second,
 * with debit analysis columns ahead of credit ones.
 */
#include "books/multicolumn/MultiColumnLedger.h"

#include "books/variants/RowVoucher.h"
#include "ledger/ledgerpage/XAccount.h"
#include "platform/vb/vb.h"
#include "print/engine/CAPrintDEF.h"
#include "print/engine/CAPrintSTD.h"

#include <QAction>
#include <QCloseEvent>

namespace books {

namespace {

// The order is that of both the page columns and rows_. Analysis columns start at 9: with two
// debit and one credit sub-account, 9 and 10 are debit and 11 is credit.
enum PageColumn { PageMonth, PageDay, PageWord, PageNumber, PageSummary, PageDebit, PageCredit, PageDirection, PageBalance, PageFirstAnalysis };

// The analysis cells of the columns [first, first + count) as [line][column].
CAPrintDEF::Table multiColumnAnalysisTable(const std::vector<QStringList>& rows, int first, int count)
{
    // The line count comes from the first column, so all columns must be equally long; without any
    // rows the table is empty.
    const int lines = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    CAPrintDEF::Table table(lines, QStringList(count));
    for (int r = 0; r < lines; ++r)
        for (int c = 0; c < count; ++c)
            table[r][c] = rows[first + c][r];
    return table;
}

} // namespace

MultiColumnLedger::MultiColumnLedger(const FrameValues& values, QWidget* parent) : LedgerWindow(values, parent)
{
    XAccount1->setAccountFormat(9);
    // The analysis books have no list of related accounts.
    button(5)->setEnabled(false);
    connect(XAccount1, &XAccount::DbClick, this, &MultiColumnLedger::OpenRowVoucher);
}

// The input must list debit columns before credit ones, since only the counts are kept and not the
// side of each column.
void MultiColumnLedger::applyRows(const MultiColumnInput& input)
{
    rows_ = BuildMultiColumnRows(input);
    heads_.clear();
    debitCount_ = creditCount_ = 0;
    for (const AnalysisColumn& column : input.columns) {
        heads_ << column.head;
        ++(column.debitSide ? debitCount_ : creditCount_);
    }
    // With two debit columns and no credit one this gives 21; the loader picked in callLoader
    // follows the same four cases.
    values_.printerFormat = debitCount_ == 0 ? (creditCount_ == 0 ? 23 : 20) : (creditCount_ == 0 ? 21 : 22);
}

void MultiColumnLedger::FillPage()
{
    // The counts go first so that the page has its analysis columns before the base class fills
    // it; the heads are written over the result afterwards.
    XAccount1->setBorrowCount(debitCount_);
    XAccount1->setLendCount(creditCount_);
    LedgerWindow::FillPage();
    for (int i = 0; i < heads_.size(); ++i) {
        XAccount1->setMultiHead(PageFirstAnalysis + i, true);
        XAccount1->setTextArray(0, PageFirstAnalysis + i, heads_.at(i));
    }
}

void MultiColumnLedger::OpenRowVoucher()
{
    if (current_.isEmpty())
        return;
    OpenVoucherOfPageRow(*XAccount1);
}

// Passes the nine fixed columns plus a table for each side that has analysis columns. The "One" in
// a loader's name stands for the side without any, so ReadDataforOneDebitSomeCredit serves a book
// with no debit columns.
void MultiColumnLedger::callLoader(BookPrinter& printer)
{
    const auto& a = rows_;
    const CAPrintDEF::Table debit = multiColumnAnalysisTable(rows_, PageFirstAnalysis, debitCount_);
    const CAPrintDEF::Table credit = multiColumnAnalysisTable(rows_, PageFirstAnalysis + debitCount_, creditCount_);
    const QStringList debitHeads = heads_.mid(0, debitCount_);
    const QStringList creditHeads = heads_.mid(debitCount_);
    printer.apply([&](auto& p) {
        if (debitCount_ == 0 && creditCount_ == 0)
            p.ReadDataforNoDebitNoCredit(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]);
        else if (debitCount_ == 0)
            p.ReadDataforOneDebitSomeCredit(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], credit, creditHeads);
        else if (creditCount_ == 0)
            p.ReadDataforOneCreditSomeDebit(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], debit, debitHeads);
        else
            p.ReadDataforSomeDebitSomeCredit(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], debit, debitHeads,
                                             credit, creditHeads);
    });
}

void MultiColumnLedger::setPrinterExtras(BookPrinter& printer)
{
    printer.apply([this](auto& p) {
        p.DebitMultiColumns = debitCount_;
        p.CreditMultiColumns = creditCount_;
    });
}

std::vector<ExportColumn> MultiColumnLedger::exportColumns() const
{
    std::vector<ExportColumn> out{{QStringLiteral("日期"), {PageMonth, PageDay}},   {QStringLiteral("凭证字"), {PageWord}},
                                  {QStringLiteral("凭证号"), {PageNumber}},     {QStringLiteral("摘要"), {PageSummary}},
                                  {QStringLiteral("借方"), {PageDebit}, true},  {QStringLiteral("贷方"), {PageCredit}, true},
                                  {QStringLiteral("借贷"), {PageDirection}},    {QStringLiteral("余额"), {PageBalance}, true}};
    // The flag true marks amounts, as for debit, credit and balance above.
    for (int i = 0; i < heads_.size(); ++i)
        out.push_back({heads_.at(i), {PageFirstAnalysis + i}, true});
    return out;
}

// True for a single row with zero debit, credit and balance. The row count is tested first, so
// front() is not called on an empty column; the analysis columns are not looked at.
bool MultiColumnLedger::onlyEmptyOpeningRow() const
{
    if (RowCount() != 1)
        return false;
    for (int c : {PageDebit, PageCredit, PageBalance})
        if (vb::Val(rows_[c].front()) != 0)
            return false;
    return true;
}

} // namespace books
