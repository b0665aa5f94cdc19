#include "books/UIAccount.h"

#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "ledger/setup/mAccount.h"
#include "platform/vb/vb.h"

#include <QListWidget>

namespace UIAccount {

QString GetOpeningCaption(int month)
{
    if (month <= 1)
        return QStringLiteral("承上年");
    const auto info = Factory::NewBaseInfo();
    if (month == info->getPeriodMonthStart() || info->IsReckoning(month - 1))
        return QStringLiteral("承上月");
    return QStringLiteral("承上月(未结帐)");
}

void GetDetailAccounts(const QString& code, int firstMonth, int lastMonth, bool quantityOnly, QStringList& codes,
                       QListWidget* list)
{
    if (code.isEmpty())
        return;
    QString sql = QStringLiteral("SELECT DISTINCT x.Facctid1, q.kmname FROM xpzk AS x LEFT JOIN qpyeyjlj AS q "
                                 "ON q.Facctid = x.Facctid1 WHERE %1 AND Val(x.ue) BETWEEN %2 AND %3")
                      .arg(mAccount::CodePrefixFilter(QStringLiteral("x.Facctid1"), code))
                      .arg(firstMonth)
                      .arg(lastMonth);
    if (quantityOnly)
        sql += QStringLiteral(" AND x.IsQuantity <> 0");
    sql += QStringLiteral(" ORDER BY x.Facctid1");
    QStringList found;
    QStringList items;
    for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext()) {
        found << vb::CStr(vb::Nz(rs->field(0), QString()));
        items << found.back() + QStringLiteral("--") + vb::CStr(vb::Nz(rs->field(1), QString()));
    }
    if (found.isEmpty())
        return;
    codes = found;
    list->clear();
    list->addItems(items);
    list->setVisible(true);
}

// To complete when the detail ledger window lands: until then the registry announces it as not yet
// available.
void OpenDetailLedger(const QString& code, int firstMonth, int lastMonth)
{
    if (!mdlDAO::RecordExists(QStringLiteral("xpzk"), QStringLiteral("Facctid1 = ") + mdlDAO::QuoteSql(code)))
        return;
    FormRegistry::ShowByName(QStringLiteral("ACCT_mxz"), nullptr,
                             {{QStringLiteral("StartKjqj"), firstMonth},
                              {QStringLiteral("EndKjqj"), lastMonth},
                              {QStringLiteral("StartFacctid"), code},
                              {QStringLiteral("EndFacctid"), code},
                              {QStringLiteral("MoneyKind"), QStringLiteral("(所有币别)")}});
}

} // namespace UIAccount
