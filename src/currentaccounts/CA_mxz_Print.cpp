// The detail ledger's preview, printing of every listed account, page setup and export.
#include "currentaccounts/CA_mxz.h"

#include "ledger/ledgerpage/XAccount.h"
#include "print/engine/CAPrintDEF.h"
#include "print/engine/CPageSetup.h"

using namespace CurrentAccountBook;

namespace {

// Page column numbers, counted from 1 as in the field names below. Column 7, the debit or credit
// word, is left out because it is text, while the columns around it hold cents that the export
// converts.
const std::vector<int> kExportAmounts = {5, 6, 8, 9, 10, 11, 12};

// The export fields of page columns 1 to 12.
const QStringList& exportNames()
{
    static const QStringList names = {QStringLiteral("发生日期"), QStringLiteral("凭证字"),   QStringLiteral("凭证号"),
                                      QStringLiteral("摘要"),     QStringLiteral("借方"),     QStringLiteral("贷方"),
                                      QStringLiteral("借贷"),     QStringLiteral("余额"),     QStringLiteral("核销借方"),
                                      QStringLiteral("核销贷方"), QStringLiteral("剩余借方"), QStringLiteral("剩余贷方")};
    return names;
}

} // namespace

// Turns the rows into thirteen column lists, since the printer takes the page column by column. A
// row numbered "0" is the opening row: its date, word, number, debit and credit print blank, while
// summary, direction, balance and the write-off amounts stay.
std::unique_ptr<CAPrintDEF> CA_mxz::makePrinter(const std::shared_ptr<CPageSetup>& setup) const
{
    auto printer = std::make_unique<CAPrintDEF>();
    printer->setPageSetup(setup);
    setPrinterHeader(*printer, 60);
    QStringList a[13];
    for (const Row& row : rows_) {
        const bool opening = row.number == QStringLiteral("0");
        const QStringList cells = {row.mark,         opening ? QString() : row.date,   opening ? QString() : row.word,
                                   opening ? QString() : row.number,                   row.summary,
                                   opening ? QString() : row.debit, opening ? QString() : row.credit,
                                   row.direction,    row.balance,     row.writtenDebit, row.writtenCredit,
                                   row.remainingDebit, row.remainingCredit};
        for (int i = 0; i < 13; ++i)
            a[i] << cells[i];
    }
    printer->ReadDataforCAList(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11], a[12]);
    return printer;
}

// True just for a page of one row whose debit, credit and balance are all zero. A page without
// rows gives false.
bool CA_mxz::onlyEmptyOpeningRow() const
{
    if (rows_.size() != 1)
        return false;
    const Row& row = rows_.front();
    return centsOf(row.debit) == 0 && centsOf(row.credit) == 0 && centsOf(row.balance) == 0;
}

QString CA_mxz::New_lsb()
{
    // The last argument, the account code in brackets followed by its name, is repeated in the
    // first field of each exported row.
    return WritePageToKvTemp(*XAccount1, exportNames(), kExportAmounts, u'[' + CurrentAccount() + u']' + name_.kmname);
}

void CA_mxz::ExportCurrentAccount()
{
    ExportPage(*XAccount1, exportNames(), kExportAmounts, u'[' + CurrentAccount() + u']' + name_.kmname, this);
}
