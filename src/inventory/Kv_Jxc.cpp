/*
 * Checks accounts for inventory use and maintains the named lists that documents refer to. The
 * saves share one pattern: open a transaction, delete the old row, test the new value, insert, and
 * commit last. Deleting first keeps an entry saved under its own name from colliding with itself,
 * and a return before Commit brings the deleted row back. Payment and change types are also stored
 * by name in the document headers of jxcgczb, so renames update those headers and deletions are
 * refused while a header uses the name.
 */
#include "inventory/Kv_Jxc.h"

#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "inventory/JxcSql.h"
#include "ledger/setup/mAccount.h"

namespace Kv_Jxc {

namespace {

using JxcSql::q;

// An account missing from the chart and an empty column both give an empty text, so callers that
// must tell them apart check existence first.
QString chartValue(const QString& code, const QString& column)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT %1 FROM [qpyeyjlj] WHERE [Facctid]=%2")
                                        .arg(mdlDAO::QuoteIdentifier(column), q(code)));
    return rs->eof() ? QString() : JxcSql::text(rs, column);
}

bool exists(const QString& table, const QString& filter) { return mdlDAO::RecordExists(table, filter); }

// The document types whose bb column holds a payment type's name; renaming and deleting must use
// the same list, or a renamed type would leave headers behind.
const QString kPaymentDocs = QStringLiteral("[djlx] IN ('J06','J16','J17')");
const QString kChangeDocs = QStringLiteral("[djlx] IN ('J25','J26')");

} // namespace

// klass and itemCode are input as well as output: they carry the caller's choice in and come back
// empty for an account without auxiliary class. The first failing test decides the code, so a
// fixed-asset account with sub-accounts gives -2, not -20.
int CheckAccountCode(const QString& code, QString& klass, QString& itemCode)
{
    if (code.isEmpty())
        return -10;
    if (!mdlDAO::ValueExists(QStringLiteral("qpyeyjlj"), QStringLiteral("Facctid"), code))
        return -1;
    if (mAccount::HasSubAccounts(code))
        return -2;
    const QString nature = chartValue(code, QStringLiteral("kmxz"));
    if (nature == QStringLiteral("固定资产") || nature == QStringLiteral("累计折旧"))
        return -20;
    const QString accountClass = chartValue(code, QStringLiteral("fzhsxm"));
    // An empty column and the text "(无)" both stand for no auxiliary class.
    if (accountClass.isEmpty() || accountClass == QStringLiteral("(无)")) {
        klass.clear();
        itemCode.clear();
        return 0;
    }
    if (!mdlDAO::ValueExists(QStringLiteral("leibie"), QStringLiteral("lb"), klass))
        return -4;
    QString name;
    bool found = false;
    mAccount::GetAuxItemName(klass, itemCode, name, found);
    // An empty item code is refused with -5 even if the lookup reports a find.
    return found && !itemCode.isEmpty() ? 0 : -5;
}

int SaveSummaryPhrase(const QString& djlx, const QString& oldPhrase, const QString& newPhrase)
{
    mdlDAO::Transaction transaction;
    // kvjxc holds several lists told apart by f1: under 摘要, f2 is the document type and f3 the
    // phrase; under 收付款, f2 is the type's name and f3 its account.
    const QString ofType = QStringLiteral("[f1]='摘要' AND [f2]=") + q(djlx);
    if (!oldPhrase.isEmpty())
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [kvjxc] WHERE ") + ofType + QStringLiteral(" AND [f3]=") + q(oldPhrase));
    // Changing phrase A to an existing B deletes A, finds B and returns 1; without the commit A is
    // still there afterwards.
    if (exists(QStringLiteral("kvjxc"), ofType + QStringLiteral(" AND [f3]=") + q(newPhrase)))
        return 1;
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [kvjxc] ([f1], [f2], [f3], [f4]) VALUES ('摘要', %1, %2, 0)")
                           .arg(q(djlx), q(newPhrase)));
    transaction.Commit();
    return 0;
}

bool IsSupplierSetting(const QString& setting)
{
    return setting == QStringLiteral("应付款科目") || setting == QStringLiteral("预付款科目");
}

bool IsCustomerSetting(const QString& setting)
{
    return setting == QStringLiteral("应收款科目") || setting == QStringLiteral("预收款科目");
}

int SaveDocumentAccount(const QString& setting, const QString& code, QString& klass, QString& itemCode,
                        const QString& party)
{
    const bool supplier = IsSupplierSetting(setting);
    const bool customer = IsCustomerSetting(setting);
    // Settings share jxcgczb with the document headers, with the setting's name in djlx. The party
    // condition keeps the delete from clearing the same setting of other suppliers or customers.
    QString filter = QStringLiteral("[djlx]=") + q(setting);
    if (supplier)
        filter += QStringLiteral(" AND [gys]=") + q(party);
    else if (customer)
        filter += QStringLiteral(" AND [LSZD2]=") + q(party);
    mdlDAO::Transaction transaction;
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb] WHERE ") + filter);
    if (!code.isEmpty()) {
        // This runs before the insert because it may empty klass and itemCode, which are then
        // stored empty. A refusal keeps the previous row.
        if (const int refused = CheckAccountCode(code, klass, itemCode))
            return refused;
        // 往来科目 is a setting's name on the left and an account nature on the right; the four
        // per-party settings need that nature too.
        if ((supplier || customer || setting == QStringLiteral("往来科目")) &&
            chartValue(code, QStringLiteral("kmxz")) != QStringLiteral("往来科目"))
            return -20;
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [jxcgczb] ([djlx], [kjkm], [hsxml], [hsxmdm], [fsrq], [dh], [gys], "
                                          "[LSZD2]) VALUES (%1, %2, %3, %4, '2000-1-1', 'kv', %5, %6)")
                               .arg(q(setting), q(code), q(klass), q(itemCode), q(supplier ? party : QString()),
                                    q(customer ? party : QString())));
    }
    transaction.Commit();
    return 0;
}

int SavePaymentType(const QString& oldName, const QString& newName, const QString& account)
{
    mdlDAO::Transaction transaction;
    const QString ofPayments = QStringLiteral("[f1]='收付款' AND [f2]=");
    if (!oldName.isEmpty())
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [kvjxc] WHERE ") + ofPayments + q(oldName));
    // Names are compared without the account, so two types cannot share a name even with different
    // accounts.
    if (exists(QStringLiteral("kvjxc"), ofPayments + q(newName)))
        return 1;
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [kvjxc] ([f1], [f2], [f3], [f4]) VALUES ('收付款', %1, %2, 0)")
                           .arg(q(newName), q(account)));
    // A new type has no documents: an empty old name never renames the documents' empty fields.
    if (!oldName.isEmpty() && oldName != newName)
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [bb]=%1 WHERE %2 AND [bb]=%3")
                               .arg(q(newName), kPaymentDocs, q(oldName)));
    transaction.Commit();
    return 0;
}

int DeletePaymentType(const QString& name)
{
    mdlDAO::Transaction transaction;
    // A type that was never stored passes this test too; the delete then removes nothing and the
    // result is 0.
    if (exists(QStringLiteral("jxcgczb"), kPaymentDocs + QStringLiteral(" AND [bb]=") + q(name)))
        return 3;
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [kvjxc] WHERE [f1]='收付款' AND [f2]=") + q(name));
    transaction.Commit();
    return 0;
}

int SaveChangeType(const QString& oldName, const QString& newName, const QString& classText)
{
    mdlDAO::Transaction transaction;
    if (!oldName.isEmpty())
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [kcbdlxb] WHERE [mc]=") + q(oldName));
    // 借入 and 借出 are accepted by the document saves without a row in kcbdlxb, so they must not be
    // stored here as well.
    if (newName == QStringLiteral("借入") || newName == QStringLiteral("借出") ||
        exists(QStringLiteral("kcbdlxb"), QStringLiteral("[mc]=") + q(newName)))
        return 1;
    // Saving other receipts requires class 1 and other issues class 2, so a type moved to the
    // other class no longer passes when its old documents are saved again.
    const int crklx = classText == QStringLiteral("入库类") ? 1 : 2;
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [kcbdlxb] ([mc], [crklx]) VALUES (%1, %2)").arg(q(newName), QString::number(crklx)));
    if (!oldName.isEmpty() && oldName != newName)
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [fph]=%1 WHERE %2 AND [fph]=%3")
                               .arg(q(newName), kChangeDocs, q(oldName)));
    transaction.Commit();
    return 0;
}

int DeleteChangeType(const QString& name)
{
    mdlDAO::Transaction transaction;
    // Deleting a type still in use would make its documents fail the change-type check on their
    // next save.
    if (exists(QStringLiteral("jxcgczb"), kChangeDocs + QStringLiteral(" AND [fph]=") + q(name)))
        return 3;
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [kcbdlxb] WHERE [mc]=") + q(name));
    transaction.Commit();
    return 0;
}

} // namespace Kv_Jxc
