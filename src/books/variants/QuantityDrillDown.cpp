/*
 * Opens the quantity detail ledger of one account for a span of months, choosing the window by the
 * currency found on the account's lines.
 */
#include "books/variants/QuantityDrillDown.h"

#include "books/variants/ACCT_mxz_sl.h"
#include "books/variants/ACCT_mxz_slwb.h"
#include "books/store/VariantValues.h"
#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/mdlDAO.h"

namespace books {

namespace {

QString qtyLedgerCurrencyName(const QString& code)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT biming FROM bibie WHERE bbdm = ") + mdlDAO::QuoteSql(code));
    // An unknown code yields an empty name.
    return rs->eof() ? QString() : variants::text(rs->field(0));
}

} // namespace

void OpenQtyLedger(const QString& code, int firstMonth, int lastMonth)
{
    // The first row returned decides the currency; an account without lines opens nothing.
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT fcyid FROM xpzk WHERE Facctid1 = ") + mdlDAO::QuoteSql(code));
    if (rs->eof())
        return;
    const QString lineCurrency = variants::text(rs->field(0));
    const QString standardCode = Factory::NewBaseInfo()->StdMoneyCode();
    const QString standardName = qtyLedgerCurrencyName(standardCode);
    // Holds the members both windows share; giving the code as start and end limits the range to
    // this account.
    auto set = [&](VariantDetailLedger& w) {
        w.StartKjqj = firstMonth;
        w.EndKjqj = lastMonth;
        w.StartFacctid = code;
        w.EndFacctid = code;
        w.VBwb = standardName;
    };
    // Codes are compared without regard to case, so a difference in case alone does not select the
    // foreign-currency window.
    if (lineCurrency.compare(standardCode, Qt::CaseInsensitive) == 0) {
        OpenOrRefresh<ACCT_mxz_sl>([&](ACCT_mxz_sl& w) {
            set(w);
            w.MoneyKind = QStringLiteral("(所有币别)");
        });
    } else {
        OpenOrRefresh<ACCT_mxz_slwb>([&](ACCT_mxz_slwb& w) {
            set(w);
            w.VOriginal = qtyLedgerCurrencyName(lineCurrency);
        });
    }
}

} // namespace books
