// Reading a receipt or payment voucher into the model. The rows come in the numeric order of Fcash and
// are split by their header-side amount (debit in a receipt, credit in a payment): the rows without
// one are the entry lines, the first row with one is the fixed cash or bank line.
#include "vouchers/store/CashVoucherLoading.h"

#include "core/mdlDAO.h"
#include "platform/vb/vb.h"
#include "vouchers/store/VoucherLoading.h"
#include "vouchers/store/VoucherSave.h"
#include "vouchers/store/VoucherTables.h"

namespace voucherentry {

namespace {

bool hasHeaderSideAmount(const jet::RecordsetPtr& rs, CashKind kind)
{
    const QVariant amount = rs->field(kind == CashKind::Receipt ? "fdebit" : "fcredit");
    return vb::Val(vb::CStr(vb::Nz(amount, QString()))) != 0;
}

} // namespace

CashLoad PassData(const QString& moduleKey, VoucherHeader& header, CashVoucherLines& cash)
{
    const QHash<QString, QString> currencies = CurrencyNames();
    const bool draft = !moduleKey.isEmpty();
    TakeLoadedDigest(draft, header);
    auto rs = mdlDAO::OpenRecordset(HandedOverRowsSql(moduleKey), jet::dbOpenSnapshot);
    CashLoad load;
    int headerRows = 0;
    for (; !rs->eof(); rs->moveNext()) {
        if (hasHeaderSideAmount(rs, cash.kind)) {
            if (headerRows++ == 0)
                ReadLineDetails(rs, 0, currencies, cash.fixed);
            continue;
        }
        if (load.CredenceLineCount > CashMaxLine) {
            load.tooManyLines = true;
            continue;
        }
        if (load.CredenceLineCount == 0) {
            ReadHeader(rs, draft, header);
            header.LoadedVnumber = header.Vnumber;
        }
        ReadLine(rs, load.CredenceLineCount++, currencies, cash.lines, load.IsWideFormat);
    }
    rs->close();
    header.LoadedAccounts = AccountsNamed(cash.lines);
    header.LoadedAccounts.append(AccountsNamed(cash.fixed));
    load.fixedFound = headerRows > 0;
    if (headerRows > 1)
        load.severalHeaderRows = true;
    return load;
}

} // namespace voucherentry
