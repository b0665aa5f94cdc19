/*
 * Reads one account at a time into rows_, a table addressed column first as rows_[column][row],
 * and hands it to the page, the printer and the export. readFixedData must run first, since it
 * creates the data_ reader that buildAccountList and readAccountRows use. kind_ decides what a
 * column index means, so a changed layout has to be followed in the loader call, the export
 * fields, the figure columns and the standard columns together. current_ names the account being
 * read, and the export of all accounts borrows it for its loop.
 */
#include "books/variants/VariantDetailLedger.h"

#include "books/variants/RowVoucher.h"
#include "books/store/VariantValues.h"
#include "core/UIPublic.h"
#include "core/mdlGlobal.h"
#include "ledger/ledgerpage/XAccount.h"
#include "ledger/store/mAccount.h"
#include "platform/vb/vb.h"
#include "print/engine/CAPrintDEF.h"
#include "print/engine/CAPrintSTD.h"

#include <QAction>
#include <QCloseEvent>
#include <QListWidget>
#include <QStyle>
#include <QToolBar>

namespace books {

namespace {

// Gives the page layout number for XAccount; the 3 is reached only by a value outside the four
// kinds.
int detailPageFormat(DetailKind kind)
{
    switch (kind) {
    case DetailKind::Quantity: return 7;
    case DetailKind::QuantityPrice: return 18;
    case DetailKind::Foreign: return 4;
    case DetailKind::QuantityForeign: return 8;
    }
    return 3;
}

// The standard debit, credit and balance columns of a layout.
std::vector<int> detailStandardColumns(DetailKind kind)
{
    switch (kind) {
    case DetailKind::QuantityPrice: return {7, 10, 14};
    case DetailKind::QuantityForeign: return {15, 16, 18};
    case DetailKind::Quantity:
    case DetailKind::Foreign: break;
    }
    // In the Quantity layout column 12 holds the direction between credit and balance, which is
    // why 13 follows 11.
    return {10, 11, 13};
}

// Makes a one-column field with the quantity mark. The QuantityPrice export uses it for unit
// prices as well, while the other quantity layouts export their price column 9 without the mark.
ExportColumn detailQuantityField(const QString& name, int column)
{
    ExportColumn c{name, {column}};
    c.quantity = true;
    return c;
}

} // namespace

VariantDetailLedger::VariantDetailLedger(DetailKind kind, const FrameValues& values, QWidget* parent)
    : LedgerWindow(values, parent), kind_(kind)
{
    XAccount1->setAccountFormat(detailPageFormat(kind));
    XAccount1->setAccountMonth(1);
    RelatedList->setObjectName(QStringLiteral("LstDfkm"));
    // Only the foreign-currency ledger lists the contra accounts; the others keep the button without action.
    button(5)->setEnabled(kind == DetailKind::Foreign);
    QAction* all = Toolbar1->addAction(style()->standardIcon(QStyle::SP_DriveHDIcon), QString());
    captionDetailButtons(all);
    button(11)->setToolTip(kind == DetailKind::Foreign ? QStringLiteral("导出当前科目") : QStringLiteral("输出当前明细帐"));
    all->setToolTip(kind == DetailKind::Foreign ? QStringLiteral("导出查询范围内所有科目")
                                                : QStringLiteral("输出所有查询范围内明细帐"));
    // With no rows on the page the action does nothing, so no empty export is opened.
    connect(all, &QAction::triggered, this, [this] {
        if (RowCount() != 0)
            ExportAllAccounts();
    });
    connect(XAccount1, &XAccount::DbClick, this, &VariantDetailLedger::OpenRowVoucher);
    UIPublic::SetFormIcon(this);
    UIPublic::SetFormCaption(this);
}

VariantDetailLedger::~VariantDetailLedger() = default;

void VariantDetailLedger::readFixedData()
{
    // A new reader is made from the window's selection part at each call, replacing the previous
    // one.
    data_ = std::make_unique<VariantDetailLedgerData>(kind_, static_cast<const VariantDetailSelection&>(*this));
    data_->ReadBookHeader();
    bookName_ = data_->BookName();
    yearText_ = data_->YearText();
    periodStart_ = StartKjqj;
    periodEnd_ = EndKjqj;
    XAccount1->setStanderMoney(VBwb);
    const bool foreign = kind_ == DetailKind::Foreign || kind_ == DetailKind::QuantityForeign;
    // The kinds without a foreign currency set an empty name, so the page does not keep one from
    // before.
    XAccount1->setForeignMoney(foreign ? VOriginal : QString());
    // The unit belongs to an account, not to the selection; readAccountRows sets it again for the
    // kinds with quantities.
    XAccount1->setQuantityUnit(QString());
}

QStringList VariantDetailLedger::buildAccountList() { return data_->BuildAccountList(); }

// Works on whatever account current_ names and replaces rows_ as a whole, which lets
// ExportAllAccounts call it once per account.
void VariantDetailLedger::readAccountRows()
{
    rows_ = data_->ReadAccount(current_, fullName_, direction_, unit_);
    // Layout 1 and the currency ledger show quantities and prices with the book's decimals, the
    // printer and the export alike.
    if (kind_ == DetailKind::Quantity || kind_ == DetailKind::QuantityForeign) {
        // Columns 5, 6 and 8 are the debit, credit and balance quantities; 7 is the direction and
        // is passed over. QuantityPrice cannot share this loop, since its column 6 is a price.
        for (int c : {5, 6, 8})
            for (QString& cell : rows_[c])
                cell = mdlGlobal::FormatQtyPrice(cell, QStringLiteral("SL"));
        for (QString& cell : rows_[9])
            cell = mdlGlobal::FormatQtyPrice(cell, QStringLiteral("DJ"));
    }
    if (kind_ != DetailKind::Foreign)
        XAccount1->setQuantityUnit(unit_);
}

// The arguments follow the column order of rows_, so the order must not change on one side alone.
// QuantityForeign reads up to column 18, QuantityPrice up to 14 and the other two up to 13;
// ReadAccount has to deliver at least that many.
void VariantDetailLedger::callLoader(BookPrinter& printer)
{
    const auto& a = rows_;
    switch (kind_) {
    case DetailKind::Quantity:
        printer.def->ReadDataforListQuantity(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11],
                                             a[12], a[13]);
        break;
    case DetailKind::QuantityPrice:
        // The generic lambda lets the same call compile for each printer type that apply hands it;
        // the other kinds go to def alone.
        printer.apply([&a](auto& p) {
            p.ReadDataforListQuantity2(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11], a[12],
                                       a[13], a[14]);
        });
        break;
    case DetailKind::Foreign:
        printer.def->ReadDataforListForeign(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11],
                                            a[12], a[13]);
        break;
    case DetailKind::QuantityForeign:
        printer.def->ReadDataforListAll(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11], a[12],
                                        a[13], a[14], a[15], a[16], a[17], a[18]);
        break;
    }
}

// Takes the names and the unit from the page rather than the selection, so the printed header
// agrees with the page's. An extra that the kind has no columns for is not touched.
void VariantDetailLedger::setPrinterExtras(BookPrinter& printer)
{
    printer.apply([this](auto& p) {
        p.StandardCurrency = XAccount1->StanderMoney();
        if (kind_ == DetailKind::Foreign || kind_ == DetailKind::QuantityForeign)
            p.OriginalCurrency = XAccount1->ForeignMoney();
        if (kind_ != DetailKind::Foreign)
            p.Measure = XAccount1->QuantityUnit();
    });
}

// The first four fields are common to all kinds, and the date joins columns 0 and 1. After them
// come the kind's own fields, starting at column 5.
std::vector<ExportColumn> VariantDetailLedger::exportColumns() const
{
    std::vector<ExportColumn> out{{QStringLiteral("日期"), {0, 1}},
                                  {QStringLiteral("凭证字"), {2}},
                                  {QStringLiteral("凭证号"), {3}},
                                  {QStringLiteral("摘要"), {4}}};
    const QString standard = variants::StandardFieldCurrency(VBwb, VOriginal);
    switch (kind_) {
    case DetailKind::QuantityPrice:
        out.insert(out.end(), {detailQuantityField(QStringLiteral("借方数量"), 5), detailQuantityField(QStringLiteral("借方单价"), 6),
                               {QStringLiteral("借方金额"), {7}, true}, detailQuantityField(QStringLiteral("贷方数量"), 8),
                               detailQuantityField(QStringLiteral("贷方单价"), 9), {QStringLiteral("贷方金额"), {10}, true},
                               {QStringLiteral("借贷方向"), {11}}, detailQuantityField(QStringLiteral("结余数量"), 12),
                               detailQuantityField(QStringLiteral("结余单价"), 13), {QStringLiteral("余额"), {14}, true}});
        return out;
    case DetailKind::Foreign:
        // The original currency starts at 5 and the rate stands at 9, leaving 5 to 8 to that
        // group; the standard currency then starts at 10.
        for (const ExportColumn& c : variants::CurrencyFields(VOriginal, 5))
            out.push_back(c);
        out.push_back({QStringLiteral("汇率"), {9}});
        for (const ExportColumn& c : variants::CurrencyFields(standard, 10))
            out.push_back(c);
        return out;
    case DetailKind::Quantity:
    case DetailKind::QuantityForeign:
        break;
    }
    // Both remaining kinds share columns 5 to 9. Their money starts at 10, in the standard
    // currency for Quantity and in the original one for QuantityForeign.
    out.insert(out.end(), {detailQuantityField(QStringLiteral("借方数量"), 5), detailQuantityField(QStringLiteral("贷方数量"), 6),
                           {QStringLiteral("借贷"), {7}}, detailQuantityField(QStringLiteral("数量结余"), 8),
                           {QStringLiteral("单价"), {9}}});
    if (kind_ == DetailKind::Quantity) {
        out.insert(out.end(), {{QStringLiteral("借方金额"), {10}, true},
                               {QStringLiteral("贷方金额"), {11}, true},
                               {QStringLiteral("借贷方向"), {12}},
                               {QStringLiteral("余额"), {13}, true}});
        return out;
    }
    for (const ExportColumn& c : variants::CurrencyFields(VOriginal, 10))
        out.push_back(c);
    // With the original currency from 10, the rate falls on 14 and the standard currency on 15 to
    // 18, the range detailStandardColumns draws on.
    out.push_back({QStringLiteral("汇率"), {14}});
    for (const ExportColumn& c : variants::CurrencyFields(standard, 15))
        out.push_back(c);
    return out;
}

void VariantDetailLedger::showRelatedAccounts()
{
    if (kind_ == DetailKind::Foreign)
        showContraAccounts();
}

void VariantDetailLedger::OpenRowVoucher()
{
    // Without a current account the page has no voucher line to open.
    if (!current_.isEmpty())
        OpenVoucherOfPageRow(*XAccount1);
}

void VariantDetailLedger::ExportAllAccounts()
{
    mAccount::ShowHourglass();
    const QString remembered = current_;
    // The fields depend on the kind and the currency names, not on the account, so one list serves
    // the whole loop.
    const std::vector<ExportColumn> columns = exportColumns();
    std::vector<QStringList> rows;
    for (const QString& code : std::as_const(accounts_)) {
        // An empty code ends the list: with "A", "", "B" only A is exported.
        if (code.isEmpty())
            break;
        current_ = code;
        readAccountRows();
        // Turns the column-first table into export rows and appends them, so accounts with 3 and 2
        // rows give 5 rows in one list.
        for (int r = 0; r < RowCount(); ++r)
            rows.push_back(exportValues(columns, [this, r](int c) { return rows_[c][r]; }));
    }
    // The loop has left rows_ and the account's details on the last account read, so restoring the
    // code is not enough; the account must also be shown again.
    current_ = remembered;
    ShowCurrentAccount();
    XAccount1->refresh();
    showExport(rows, exportAllName_.isEmpty() ? values_.exportName : exportAllName_);
}

// The quantities, prices and rates of each layout, which stand in text columns.
std::vector<int> VariantDetailLedger::figureTextColumns() const
{
    switch (kind_) {
    case DetailKind::Quantity: return {5, 6, 8, 9};
    case DetailKind::QuantityPrice: return {5, 6, 8, 9, 12, 13};
    case DetailKind::Foreign: return {9};
    case DetailKind::QuantityForeign: return {5, 6, 8, 9, 14};
    }
    return {};
}

// The standard currency's debit, credit and balance decide. vb::Val reads a blank cell as 0, so a
// single row with blank amounts counts as empty, while a table without rows does not. The check on
// RowCount also makes front() valid.
bool VariantDetailLedger::onlyEmptyOpeningRow() const
{
    if (RowCount() != 1)
        return false;
    for (int c : detailStandardColumns(kind_))
        if (vb::Val(rows_[c].front()) != 0)
            return false;
    return true;
}

void VariantDetailLedger::closeEvent(QCloseEvent* event)
{
    if (selectionDialog_) {
        // deleteLater waits for the event loop, so a dialog still handling an event is not
        // destroyed under it. Clearing the pointer keeps a second close from using it again.
        selectionDialog_->deleteLater();
        selectionDialog_ = nullptr;
    }
    unit_.clear();
    LedgerWindow::closeEvent(event);
}

} // namespace books
