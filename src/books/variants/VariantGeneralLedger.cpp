/*
 * Shows one account's general ledger with quantity columns, currency columns or both, as kind_
 * says. readFixedData creates the data_ reader and must come before the account list and the rows.
 * readAccountRows turns the reader's records into the column-first table rows_, from which the
 * page, the printer and the export take their figures by fixed column index. The related list
 * offers detail accounts, and opening one leads to a different ledger for the currency kind than
 * for the quantity kinds.
 */
#include "books/variants/VariantGeneralLedger.h"

#include "books/UIAccount.h"
#include "books/variants/QuantityDrillDown.h"
#include "books/store/VariantValues.h"
#include "core/UIPublic.h"
#include "core/mdlGlobal.h"
#include "ledger/ledgerpage/XAccount.h"
#include "platform/vb/vb.h"
#include "print/engine/CAPrintDEF.h"
#include "print/engine/CAPrintSTD.h"

#include <QAction>
#include <QCloseEvent>
#include <QListWidget>

namespace books {

namespace {

// Gives the page layout number for XAccount; the 1 is reached only by a value outside the three
// kinds.
int generalPageFormat(VariantKind kind)
{
    switch (kind) {
    case VariantKind::Foreign: return 2;
    case VariantKind::Quantity: return 5;
    case VariantKind::QuantityForeign: return 6;
    }
    return 1;
}

// Columns of the quantity group: debit, credit, balance; and the unit price.
constexpr int kGeneralQtyColumns[] = {3, 4, 6};
// Column 5, between the credit and the balance quantity, holds the direction and so belongs to
// neither constant.
constexpr int kGeneralPriceColumn = 7;

} // namespace

VariantGeneralLedger::VariantGeneralLedger(VariantKind kind, const FrameValues& values, QWidget* parent)
    : LedgerWindow(values, parent), kind_(kind)
{
    XAccount1->setAccountFormat(generalPageFormat(kind));
    XAccount1->setAccountMonth(1);
    RelatedList->setObjectName(QStringLiteral("LstMxkm"));
    // itemEntered needs mouse tracking; without it the signal comes only while a button is held,
    // and the tooltip would not follow the pointer.
    RelatedList->setMouseTracking(true);
    connect(RelatedList, &QListWidget::itemEntered, this,
            [this](QListWidgetItem* item) { RelatedList->setToolTip(item ? item->text() : QString()); });
    // The quantity and currency ledger leaves its list open when the page is clicked.
    if (kind == VariantKind::QuantityForeign)
        disconnect(XAccount1, &XAccount::Click, RelatedList, &QWidget::hide);
    // No drill-down to a voucher from a general ledger.
    button(6)->setVisible(false);
    button(6)->setEnabled(false);
    UIPublic::SetFormIcon(this);
    UIPublic::SetFormCaption(this);
}

VariantGeneralLedger::~VariantGeneralLedger() = default;

void VariantGeneralLedger::readFixedData()
{
    // The reader is rebuilt from the window's selection part at each call, so a changed selection
    // takes effect from here on.
    data_ = std::make_unique<VariantGeneralLedgerData>(kind_, static_cast<const VariantLedgerSelection&>(*this));
    data_->ReadBookHeader();
    bookName_ = data_->BookName();
    yearText_ = data_->YearText();
    periodStart_ = StartKjqj;
    periodEnd_ = EndKjqj;
    XAccount1->setStanderMoney(VBwb);
    // The quantity ledger has no currency columns, so its page gets an empty name.
    XAccount1->setForeignMoney(kind_ == VariantKind::Quantity ? QString() : VOriginal);
}

QStringList VariantGeneralLedger::buildAccountList() { return data_->BuildAccountList(); }

void VariantGeneralLedger::readAccountRows()
{
    const std::vector<VariantRow> rows = data_->ReadAccount(current_, fullName_, direction_, unit_);
    // Sizes the table before the loop, which writes by index and does not append. Columns must not
    // return more cells than ColumnCount gives for the kind.
    resetRows(VariantGeneralLedgerData::ColumnCount(kind_), static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const QStringList cells = VariantGeneralLedgerData::Columns(kind_, rows[r]);
        for (int c = 0; c < cells.size(); ++c)
            rows_[c][r] = cells[c];
    }
    // The page and the printer both take the quantities as the book's decimals show them.
    if (kind_ != VariantKind::Foreign) {
        // Only the quantity kinds come here: in the Foreign layout the same indexes 3, 4 and 6
        // belong to the original currency's amounts. The cells are rewritten in place, so the
        // export takes the formatted text too.
        for (int c : kGeneralQtyColumns)
            for (QString& cell : rows_[c])
                cell = mdlGlobal::FormatQtyPrice(cell, QStringLiteral("SL"));
        for (QString& cell : rows_[kGeneralPriceColumn])
            cell = mdlGlobal::FormatQtyPrice(cell, QStringLiteral("DJ"));
        XAccount1->setQuantityUnit(unit_);
    }
}

// The arguments follow the column order of rows_. Foreign and Quantity have 12 columns, 0 to 11;
// QuantityForeign has 17, 0 to 16.
void VariantGeneralLedger::callLoader(BookPrinter& printer)
{
    const auto& a = rows_;
    switch (kind_) {
    case VariantKind::Foreign:
        printer.def->ReadDataforGeneralForeign(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11]);
        break;
    case VariantKind::Quantity:
        printer.def->ReadDataforGeneralQuantity(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10],
                                                a[11]);
        break;
    case VariantKind::QuantityForeign:
        printer.def->ReadDataforGeneralAll(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11],
                                           a[12], a[13], a[14], a[15], a[16]);
        break;
    }
}

// Fills only def, the one printer callLoader uses here, and takes the values from the page so that
// both headers agree.
void VariantGeneralLedger::setPrinterExtras(BookPrinter& printer)
{
    printer.def->StandardCurrency = XAccount1->StanderMoney();
    if (kind_ != VariantKind::Quantity)
        printer.def->OriginalCurrency = XAccount1->ForeignMoney();
    if (kind_ != VariantKind::Foreign)
        printer.def->Measure = XAccount1->QuantityUnit();
}

std::vector<ExportColumn> VariantGeneralLedger::exportColumns() const
{
    std::vector<ExportColumn> out{{QStringLiteral("日期"), {0, 1}, false}, {QStringLiteral("摘要"), {2}, false}};
    // The first column after the fields added so far: 3 for Foreign, 8 once the quantity group has
    // taken 3 to 7. The currency columns below are counted from it.
    int next = 3;
    if (kind_ != VariantKind::Foreign) {
        ExportColumn debit{QStringLiteral("借方数量"), {3}};
        debit.quantity = true;
        ExportColumn credit{QStringLiteral("贷方数量"), {4}};
        credit.quantity = true;
        ExportColumn balance{QStringLiteral("数量结余"), {6}};
        balance.quantity = true;
        out.insert(out.end(), {debit, credit, {QStringLiteral("借贷"), {5}}, balance, {QStringLiteral("单价"), {7}}});
        next = 8;
    }
    // Quantity has a single money group with plain names, so it returns before the currency
    // fields.
    if (kind_ == VariantKind::Quantity) {
        out.insert(out.end(), {{QStringLiteral("借方金额"), {8}, true},
                               {QStringLiteral("贷方金额"), {9}, true},
                               {QStringLiteral("借贷方向"), {10}},
                               {QStringLiteral("余额"), {11}, true}});
        return out;
    }
    for (const ExportColumn& c : variants::CurrencyFields(VOriginal, next))
        out.push_back(c);
    // For Foreign next is 3, which puts the rate at 7 and the standard currency at 8. For
    // QuantityForeign next is 8, giving 12 and 13.
    out.push_back({QStringLiteral("汇率"), {next + 4}});
    // The general ledgers keep the two groups apart with a blank after the standard currency's name.
    const QString standard = VBwb == VOriginal ? VBwb + u' ' : VBwb;
    for (const ExportColumn& c : variants::CurrencyFields(standard, next + 5))
        out.push_back(c);
    return out;
}

void VariantGeneralLedger::showRelatedAccounts()
{
    // Uses the months of the last readFixedData, not the selection's present ones, so the list
    // matches the ledger on the page. The flag is true for both quantity kinds.
    UIAccount::GetDetailAccounts(current_, periodStart_, periodEnd_, kind_ != VariantKind::Foreign, relatedCodes_,
                                 RelatedList);
}

// The Foreign kind keeps the base window's way of opening the account; the quantity kinds go to
// the quantity detail ledger over the same months.
void VariantGeneralLedger::openRelatedAccount(const QString& code)
{
    if (kind_ == VariantKind::Foreign)
        LedgerWindow::openRelatedAccount(code);
    else
        OpenQtyLedger(code, periodStart_, periodEnd_);
}

// The quantities and the unit price, and the rate of a currency ledger, which stand in text columns.
std::vector<int> VariantGeneralLedger::figureTextColumns() const
{
    switch (kind_) {
    // Column 7 is the rate here but the unit price in the quantity kinds; with both groups present
    // the rate moves to 12.
    case VariantKind::Foreign: return {7};
    case VariantKind::Quantity: return {3, 4, 6, kGeneralPriceColumn};
    case VariantKind::QuantityForeign: return {3, 4, 6, kGeneralPriceColumn, 12};
    }
    return {};
}

bool VariantGeneralLedger::onlyEmptyOpeningRow() const
{
    if (RowCount() != 1)
        return false;
    // Looks at every column, the quantities included. Text that does not begin with a number reads
    // as 0 in vb::Val, so labels such as the direction do not count.
    for (const QStringList& column : rows_)
        if (vb::Val(column.front()) != 0)
            return false;
    return true;
}

void VariantGeneralLedger::closeEvent(QCloseEvent* event)
{
    if (selectionDialog_) {
        // Deletion waits for the event loop in case the dialog is still handling an event, and the
        // cleared pointer keeps a second close from using it.
        selectionDialog_->deleteLater();
        selectionDialog_ = nullptr;
    }
    unit_.clear();
    LedgerWindow::closeEvent(event);
}

} // namespace books
