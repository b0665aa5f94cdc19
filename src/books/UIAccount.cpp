/*
 * Lets a book window drill down from an account to its detail or contra accounts, to a detail
 * ledger and to a single voucher, all read from the voucher lines in xpzk. The two account queries
 * differ only in their SQL and share one helper, which fills the caller's code array and list
 * widget together. Opening a ledger looks up a line of the account first, since its currency
 * decides which window is used. Opening a voucher passes the choice on through marks in xpzk, so
 * marking has to come before showing.
 */
#include "books/UIAccount.h"

#include "books/standard/ACCT_mxz.h"
#include "books/store/DetailLedgerData.h"
#include "books/variants/ACCT_mxz_wb.h"
#include "ledger/ledgerpage/BookDialogs.h"

#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "ledger/store/mAccount.h"
#include "platform/vb/vb.h"
#include "vouchers/entry/ACCT_PubWindows.h"
#include "vouchers/store/VoucherMarks.h"

#include <QListWidget>

namespace UIAccount {

namespace {

// Fills the array and the list from "code, name" rows; with none both stay as they were.
void listAccounts(const QString& sql, QStringList& codes, QListWidget* list)
{
    // Both lists grow in step, so row i of the widget belongs to codes[i] and a caller can go from
    // the selected row to its code.
    QStringList found;
    QStringList items;
    for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext()) {
        found << vb::CStr(vb::Nz(rs->field(0), QString()));
        items << found.back() + QStringLiteral("--") + vb::CStr(vb::Nz(rs->field(1), QString()));
    }
    // Leaves before anything is changed, so an empty result also leaves the widget's visibility
    // alone.
    if (found.isEmpty())
        return;
    codes = found;
    list->clear();
    list->addItems(items);
    list->setVisible(true);
}

} // namespace

void GetDetailAccounts(const QString& code, int firstMonth, int lastMonth, bool quantityOnly, QStringList& codes,
                       QListWidget* list)
{
    if (code.isEmpty())
        return;
    // The month ue is text, and Val makes the range numeric; as text "10" would sort before "2".
    // The LEFT JOIN keeps codes without a qpyeyjlj row, listed as the code and "--" with no name.
    QString sql = QStringLiteral("SELECT DISTINCT x.Facctid1, q.kmname FROM xpzk AS x LEFT JOIN qpyeyjlj AS q "
                                 "ON q.Facctid = x.Facctid1 WHERE %1 AND Val(x.ue) BETWEEN %2 AND %3")
                      .arg(mAccount::CodePrefixFilter(QStringLiteral("x.Facctid1"), code), QString::number(firstMonth),
                           QString::number(lastMonth));
    if (quantityOnly)
        sql += QStringLiteral(" AND x.IsQuantity <> 0");
    sql += QStringLiteral(" ORDER BY x.Facctid1");
    listAccounts(sql, codes, list);
}

void GetContraAccounts(const QString& month, const QString& word, const QString& number, const QString& code,
                       QStringList& codes, QListWidget* list)
{
    if (number.isEmpty())
        return;
    // The INNER JOIN drops codes that have no qpyeyjlj row, unlike the detail list. Val reads the
    // month as a number, so "03" matches 3.
    listAccounts(QStringLiteral("SELECT DISTINCT v.Facctid1, x.kmname FROM xpzk v INNER JOIN qpyeyjlj x ON "
                                "v.Facctid1 = x.Facctid WHERE Val(v.ue) = %1 AND v.Fgroup = %2 AND v.Fnum = %3 AND "
                                "v.Facctid1 <> %4 ORDER BY v.Facctid1")
                     .arg(QString::number(static_cast<int>(vb::Val(month))), mdlDAO::QuoteSql(word),
                          mdlDAO::QuoteSql(number), mdlDAO::QuoteSql(code)),
                 codes, list);
}

void OpenDetailLedger(const QString& code, int firstMonth, int lastMonth)
{
    const QString standard = Factory::NewBaseInfo()->StdMoneyCode();
    auto line = mdlDAO::OpenRecordset(QStringLiteral("SELECT Facctid1, Fclsname1, Fobjid1, Fcyid FROM xpzk WHERE "
                                                     "Facctid1 = ")
                                      + mdlDAO::QuoteSql(code));
    if (line->eof())
        return;
    const QString category = vb::CStr(vb::Nz(line->field(1), QString()));
    const QString item = vb::CStr(vb::Nz(line->field(2), QString()));
    const QString currency = vb::CStr(vb::Nz(line->field(3), QString()));
    QVariantMap members{{QStringLiteral("StartKjqj"), firstMonth},
                        {QStringLiteral("EndKjqj"), lastMonth},
                        {QStringLiteral("StartFacctid"), code},
                        {QStringLiteral("EndFacctid"), code},
                        {QStringLiteral("Hsxm"), category.isEmpty() ? books::kNoItems : category}};
    // Without an item the bounds are left out, and the ledger is narrowed by item class alone.
    if (!item.isEmpty()) {
        members.insert(QStringLiteral("StartHsxmCode"), item);
        members.insert(QStringLiteral("EndHsxmCode"), item);
    }
    if (currency == standard) {
        members.insert(QStringLiteral("MoneyKind"), books::kAllCurrencies);
        ACCT_mxz::Open(members);
        return;
    }
    // The currencies differ here, so a row can supply only one of the two names and the loop reads
    // on for the other. A code not in bibie leaves its member unset.
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT bbdm, biming FROM bibie")); !rs->eof(); rs->moveNext()) {
        const QString bbdm = vb::CStr(vb::Nz(rs->field(0), QString()));
        if (bbdm == standard)
            members.insert(QStringLiteral("VBwb"), rs->field(1));
        if (bbdm == currency)
            members.insert(QStringLiteral("VOriginal"), rs->field(1));
    }
    books::OpenOrRefresh<ACCT_mxz_wb>(members)->raise();
}

void OpenVoucher(const QString& month, const QString& word, const QString& number)
{
    if (number.isEmpty())
        return;
    VoucherMarks::MarkVoucher(QStringLiteral("xpzk"), static_cast<int>(vb::Val(month)), word, number);
    ACCT_Pub::OpenVoucherToView(word);
}

} // namespace UIAccount
