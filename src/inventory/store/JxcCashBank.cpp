/*
 * Lists, formats, saves and deletes the account rows that jxcgczb holds under djlx '现金银行'. The
 * readers turn rows into Account values through one column mapping, while the digests are taken
 * over a fixed column list that Save and Remove read again to notice a row changed since it was
 * shown. Both writers do their checks and statements within one retrying transaction and hand back
 * a Refusal, whose refused flag decides whether the transaction body reports success. A rename
 * also has to reach the places that refer to an account by its name, because the name is its key.
 */
#include "inventory/store/JxcCashBank.h"

#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"
#include "inventory/store/JxcShownRecord.h"
#include "inventory/store/JxcSql.h"
#include "inventory/store/KvJxc.h"
#include "inventory/store/Kv_Jxc.h"
#include "platform/dialogs/Dialogs.h"

namespace JxcCashBank {

namespace {

using JxcSql::q;

// jxcgczb also holds documents under other djlx values, with their numbers in dh. A statement on
// accounts therefore needs this filter beside the name, or a document whose number equals an
// account name would match too.
const QString kRows = QStringLiteral("[djlx]='现金银行'");
// Shared by the rename in write and the in-use test in Remove, so both look at the same document
// types.
const QString kPaymentDocs = QStringLiteral("[djlx] IN ('J06','J16','J17')");

// Needs rs to stand on a row. The values fill Account by position, and as its fields are QString
// throughout, two swapped entries would still compile; keep this order equal to the declaration.
Account read(const jet::RecordsetPtr& rs)
{
    return {JxcSql::text(rs, QStringLiteral("dh")),   JxcSql::text(rs, QStringLiteral("ydh")),
            JxcSql::text(rs, QStringLiteral("fph")),  JxcSql::text(rs, QStringLiteral("bb")),
            JxcSql::text(rs, QStringLiteral("kjkm")), JxcSql::text(rs, QStringLiteral("hsxml")),
            JxcSql::text(rs, QStringLiteral("hsxmdm"))};
}

QString accountName(const QString& code)
{
    return mdlDAO::LookupByText(QStringLiteral("qpyeyjlj"), QStringLiteral("kmname"), QStringLiteral("Facctid"), code);
}

// A code without a case yields an empty text. The caller still refuses on it, since it tests the
// number and not the message.
QString checkMessage(int result)
{
    switch (result) {
    case -1: return QStringLiteral("输入的科目代码错误，请重新输入！");
    case -2: return QStringLiteral("输入的科目为非明细科目,请重新输入！");
    case -4: return QStringLiteral("核算项目类已被删除！");
    case -5: return QStringLiteral("核算项目代码错误，请重新输入！");
    case -20: return QStringLiteral("输入的科目为固定资产科目或累计折旧科目，请重新输入！");
    default: return {};
    }
}

// The digest of one account and the digests of the list start from this same column list, which
// keeps them comparable. A column left out, such as fsrq, can change without the row counting as
// changed.
const QString kAccountColumns =
    QStringLiteral("SELECT [dh], [ydh], [fph], [bb], [kjkm], [hsxml], [hsxmdm] FROM [jxcgczb] WHERE [djlx]='现金银行'");

QString storedAccountSql(const QString& name) { return kAccountColumns + QStringLiteral(" AND [dh]=") + q(name); }

const Refusal kChanged{loadedrecord::kChangedRecordMessage, dialogs::vbExclamation, true};

} // namespace

QByteArray Digest(const QString& name) { return loadedrecord::Fingerprint(storedAccountSql(name)); }

QHash<QString, QByteArray> Digests() { return JxcShownRecord::DigestsByKey(kAccountColumns); }

QList<Account> All()
{
    QList<Account> out;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [jxcgczb] WHERE ") + kRows + QStringLiteral(" ORDER BY [ydh], [dh]"));
    for (; !rs->eof(); rs->moveNext())
        out.append(read(rs));
    return out;
}

QStringList Names()
{
    QStringList out;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [dh] FROM [jxcgczb] WHERE ") + kRows + QStringLiteral(" ORDER BY [dh]"));
    for (; !rs->eof(); rs->moveNext())
        out << JxcSql::text(rs, QStringLiteral("dh"));
    return out;
}

// Leaves account untouched when no row matches, so test the result before using it.
bool Find(const QString& name, Account& account)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [jxcgczb] WHERE ") + kRows + QStringLiteral(" AND [dh]=") + q(name));
    if (rs->eof())
        return false;
    account = read(rs);
    return true;
}

// The class, not the item code, decides whether the item parts appear. With code 1002 and no class
// the text is "[1002]" plus the account name; with a class and item 01 it is "[1002-01]", the
// account name, "-" and the item name.
QString LedgerText(const Account& account)
{
    const bool withItem = !account.klass.isEmpty();
    QString text = QStringLiteral("[") + account.code + (withItem ? u'-' + account.itemCode : QString()) +
                   QStringLiteral("]") + accountName(account.code);
    if (withItem)
        text += u'-' + KvJxc::AuxItemNameOrWarn(account.klass, account.itemCode);
    return text;
}

// Works in two passes: the first collects the accounts of the kind, the second drops those that
// have longer codes below them.
QList<LedgerAccount> OfferedAccounts(const QString& kind)
{
    QList<LedgerAccount> all;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [Facctid], [kmname] FROM [qpyeyjlj] WHERE [kmxz]=%1 AND "
                                                   "NOT IsNull([Facctid]) AND NOT [Facctid] LIKE '*-*' ORDER BY [Facctid]")
                                        .arg(q(kind)));
    for (; !rs->eof(); rs->moveNext())
        all.append({JxcSql::text(rs, QStringLiteral("Facctid")), JxcSql::text(rs, QStringLiteral("kmname"))});
    QList<LedgerAccount> leaves;
    for (const LedgerAccount& a : all) {
        // An account is a parent when a longer code starts with its own. For 1002 the single size
        // argument fills both places of %1, giving Len>4 and Left 4 = '1002', so an existing
        // 100201 removes 1002 from the offer. Codes with "-" are left out here too, so 1002-01
        // does not make 1002 a parent.
        const bool parent = mdlDAO::RecordExists(
            QStringLiteral("qpyeyjlj"), QStringLiteral("NOT [Facctid] LIKE '*-*' AND Len([Facctid])>%1 AND Left([Facctid], %1)=%2")
                                            .arg(a.code.size())
                                            .arg(q(a.code)));
        if (!parent)
            leaves.append(a);
    }
    return leaves;
}

QString AuxClass(const QString& code)
{
    const QString klass =
        mdlDAO::LookupByText(QStringLiteral("qpyeyjlj"), QStringLiteral("fzhsxm"), QStringLiteral("Facctid"), code).trimmed();
    // The value was trimmed first, so a padded marker is still recognised.
    return klass == QStringLiteral("(无)") ? QString() : klass;
}

namespace {

// An empty oldName means a new account and skips the steps that concern a stored row.
Refusal write(const QString& oldName, const QByteArray& loaded, Account& account)
{
    // Must come before the delete, which removes the very row this check reads.
    if (!oldName.isEmpty() && !JxcShownRecord::StillShown(storedAccountSql(oldName), loaded))
        return kChanged;
    // Deleting first lets an account keep its name: the duplicate test below would otherwise find
    // the account's own row. A refusal after this point relies on the transaction body returning
    // false to undo the delete.
    if (!oldName.isEmpty())
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb] WHERE ") + kRows + QStringLiteral(" AND [dh]=") + q(oldName));
    if (mdlDAO::RecordExists(QStringLiteral("jxcgczb"), kRows + QStringLiteral(" AND [dh]=") + q(account.name)))
        return {QStringLiteral("帐户名称不能重复！"), dialogs::vbExclamation, true};
    if (const int result = Kv_Jxc::CheckAccountCode(account.code, account.klass, account.itemCode))
        return {checkMessage(result), dialogs::vbCritical, true};
    // A replaced account is a new row, so columns outside this list are not carried over from the
    // old one. The seven texts go into one arg call, which fills the places in a single pass; with
    // chained calls a name containing "%2" would itself be replaced.
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [jxcgczb] ([dh], [djlx], [ydh], [fph], [kjkm], [bb], [fsrq], [hsxml], [hsxmdm]) "
                                      "VALUES (%1, '现金银行', %2, %3, %4, %5, '2003-1-10', %6, %7)")
                           .arg(q(account.name), q(account.kind), q(account.bankAccount), q(account.code),
                                q(account.bankName), q(account.klass), q(account.itemCode)));
    // Documents and payment types refer to the account by name, so they must follow in the same
    // transaction. The comparison is case-sensitive, so a change of case alone is carried over as
    // well.
    if (!oldName.isEmpty() && oldName != account.name) {
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [hvlv]=%1 WHERE %2 AND [hvlv]=%3")
                               .arg(q(account.name), kPaymentDocs, q(oldName)));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [kvjxc] SET [f3]=%1 WHERE [f1]='收付款' AND [f3]=%2").arg(q(account.name), q(oldName)));
    }
    return {};
}

} // namespace

Refusal Save(const QString& oldName, const QByteArray& loaded, Account account)
{
    account.name = account.name.trimmed();
    if (account.name.isEmpty() || account.code.isEmpty())
        return {QStringLiteral("请输入帐户名称!"), dialogs::vbExclamation, true};
    // Whatever is not kBank, an empty kind included, is stored as kCash. An account switched from
    // bank to cash loses its bank number and bank name here.
    if (account.kind != kBank) {
        account.kind = kCash;
        account.bankAccount.clear();
        account.bankName.clear();
    }
    Refusal refusal;
    mdlDAO::runRetryingTransaction([&] {
        Account stored = account; // a run again starts from the window's input
        // Assigned afresh on each run, so the outcome of an earlier attempt does not linger.
        refusal = write(oldName, loaded, stored);
        return !refusal.refused;
    });
    return refusal;
}

Refusal Remove(const QString& name, const QByteArray& listed)
{
    Refusal refusal;
    mdlDAO::runRetryingTransaction([&] {
        if (!JxcShownRecord::StillShown(storedAccountSql(name), listed)) {
            refusal = kChanged;
            return false;
        }
        // Tested in the same transaction as the delete. Both references are by name, and either
        // one is enough to keep the account.
        if (mdlDAO::RecordExists(QStringLiteral("kvjxc"), QStringLiteral("[f1]='收付款' AND [f3]=") + q(name)) ||
            mdlDAO::RecordExists(QStringLiteral("jxcgczb"), kPaymentDocs + QStringLiteral(" AND [hvlv]=") + q(name))) {
            refusal = {QStringLiteral("本记录已在往来业务中使用，不能删除！"), dialogs::vbCritical, true};
            return false;
        }
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb] WHERE ") + kRows + QStringLiteral(" AND [dh]=") + q(name));
        return true;
    });
    return refusal;
}

} // namespace JxcCashBank
