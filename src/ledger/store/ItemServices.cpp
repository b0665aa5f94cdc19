// The auxiliary items' data work. The item part of a sub-account is the text after the first "-" of
// its code (item codes and account codes hold no "-"), so a sub-account is found by its category
// (kmbj) and that part, never by a prefix of its code.
#include "ledger/store/ItemServices.h"

#include "core/CheckedWrite.h"
#include "core/LoadedRecord.h"
#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "ledger/store/AccountEditor.h"
#include "ledger/store/AuxCategories.h"
#include "ledger/store/mAccount.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/jet/Jet.h"
#include "platform/vb/PlainText.h"
#include "platform/vb/vb.h"

#include <QStringList>

namespace ItemServices {

namespace {

// Adds, changes, checks and deletes the auxiliary items of a category and carries each step into
// the sub-accounts and the other tables that hold an item's code. Adding stores the item row and
// then builds its sub-accounts through CheckHaveHappenWhenAdd. A change goes through
// PropagateItemChange, which rewrites the tables in a set order inside one transaction. Deletion
// asks the same refusal test twice, before the user confirms and again inside the write. Saving a
// shown item and deleting a listed one compare a digest of the row first, so a row changed
// meanwhile is refused.
const QString kTitle = QStringLiteral("Corvane财务软件");
const QString kInUse = QStringLiteral("已有发生，不能删除！");

QString q(const QString& value) { return mdlDAO::QuoteSql(value); }

// Serves as an assignment in SET as well as a test in WHERE, since both are written the same way.
QString equals(const QString& column, const QString& value)
{
    return QStringLiteral("[%1] = %2").arg(column, q(value));
}

QString bothEqual(const QString& column1, const QString& value1, const QString& column2, const QString& value2)
{
    return equals(column1, value1) + QStringLiteral(" AND ") + equals(column2, value2);
}

// Rows of the chart that are sub-accounts of the category's item.
// Sub-accounts carry the item's trimmed code, also for an item stored with blanks.
QString subAccountFilter(const QString& category, const QString& code)
{
    // For "1131-C01" the dash is at 5, so Mid from 6 gives "C01". The test for a dash is needed
    // because without one Mid would start at 1 and return the whole code, letting a real account
    // match an item of the same code.
    return QStringLiteral("kmbj = %1 AND InStr(Facctid, '-') > 0 AND Mid(Facctid, InStr(Facctid, '-') + 1) = %2")
        .arg(q(category), q(ItemCode(code)));
}

// The text before the first "-" with the new part behind it; a value without "-" keeps its text.
QString replacedPartSql(const QString& column, const QString& part)
{
    // With the part "C02", "1131-C01" keeps its first 4 characters and becomes "1131-C02". The
    // same expression serves codes and names.
    return QStringLiteral("IIf(InStr([%1], '-') > 0, Left([%1], InStr([%1], '-') - 1) & '-' & %2, [%1])")
        .arg(column, q(part));
}

void update(const QString& table, const QString& sets, const QString& filter)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [%1] SET %2 WHERE %3").arg(table, sets, filter));
}

// A voucher table's lines of the item: each distinct account code is rewritten with the full name of
// the new sub-account, which the chart already carries.
void propagateVoucherLines(const QString& table, const QString& category, const QString& oldCode,
                           const QString& newCode, const QString& newName)
{
    const QString filter = bothEqual(QStringLiteral("Fobjid1"), oldCode, QStringLiteral("fclsname1"), category);
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT DISTINCT Facctid1 FROM [%1] WHERE %2").arg(table, filter));
    // The codes are collected before any update, because the updates change the very columns this
    // query selects by.
    QStringList accounts;
    for (; !rs->eof(); rs->moveNext())
        accounts << rs->field(QStringLiteral("Facctid1")).toString();
    for (const QString& account : accounts) {
        const qsizetype dash = account.indexOf(u'-');
        // The same rule as replacedPartSql, worked out here because the new code is needed as a
        // value to look up the full name.
        const QString newAccount = dash < 0 ? account : account.left(dash) + u'-' + newCode;
        // One statement for each account: the item is the same, but the full name written to
        // kmname depends on the account it stands under.
        update(table,
               QStringLiteral("Facctid1 = %1, kmname = %2, Fobjid1 = %3, Fobjname1 = %4")
                   .arg(q(newAccount), q(mAccount::GetAccountFullName(newAccount)), q(newCode), q(newName)),
               filter + QStringLiteral(" AND ") + equals(QStringLiteral("Facctid1"), account));
    }
}

// The old code is matched together with the category, since two categories may each have an item
// of the same code. The category column itself is left as it is.
void setCodeAndName(const QString& table, const QString& codeColumn, const QString& nameColumn,
                    const QString& categoryColumn, const QString& category, const QString& oldCode,
                    const QString& newCode, const QString& newName)
{
    update(table, QStringLiteral("[%1] = %2, [%3] = %4").arg(codeColumn, q(newCode), nameColumn, q(newName)),
           bothEqual(codeColumn, oldCode, categoryColumn, category));
}

void setCode(const QString& table, const QString& codeColumn, const QString& categoryColumn, const QString& category,
             const QString& oldCode, const QString& newCode)
{
    update(table, equals(codeColumn, newCode), bothEqual(codeColumn, oldCode, categoryColumn, category));
}

// Must agree with documentPartyColumn, which names the same four columns by position for the use
// test; Jet ignores the case of column names. None gives an empty name that must not reach a
// statement.
QString partyColumn(PartyColumn party)
{
    switch (party) {
    case PartyColumn::Customer: return QStringLiteral("LSZD2");
    case PartyColumn::Supplier: return QStringLiteral("gys");
    case PartyColumn::Staff: return QStringLiteral("jsra");
    case PartyColumn::Department: return QStringLiteral("bm");
    case PartyColumn::None: break;
    }
    return {};
}

bool anyRow(const QString& table, const QString& filter) { return mdlDAO::RecordExists(table, filter); }

// One place where an item can be named: a table and the pair of columns that hold category and
// code there. A table with several pairs has an entry for each, as cunhuodaima has three.
struct Lookup {
    const char* table;
    const char* categoryColumn;
    const char* codeColumn;
};

// The uses that hold the category and the code, in the order they are searched.
const Lookup kItemUses[] = {
    {"xpzk", "FclsName1", "FobjId1"},      {"xpzk_Next", "FclsName1", "FobjId1"}, {"gdzcmxb", "zjhskm", "zjid"},
    {"gdzcmxb", "fclsname", "fobjid"},     {"gdzcbdb", "fclsname", "fobjid"},
};
// Searched by CheckItemInUse after the asset cards, the department test and the document parties.
// A further table that names items needs an entry in one of these lists and a rewrite in
// PropagateItemChange; otherwise items used there could be deleted or left under their old code.
const Lookup kLaterUses[] = {
    {"jxcgczb", "hsxml", "hsxmdm"},        {"cunhuodaima", "chhsxml1", "chhsxm1"}, {"cunhuodaima", "chhsxml2", "chhsxm2"},
    {"cunhuodaima", "chhsxml3", "chhsxm3"}, {"cunhuoleibie", "chhsxml", "chhsxm"}, {"gz_fyfp", "hsxml1", "hsxmdm1"},
    {"gz_fyfp", "hsxml2", "hsxmdm2"},      {"zhanghzb", "hsxmy", "hsxmdmy"},       {"zhanghzb", "hsxmx", "hsxmdmx"},
};

bool usedIn(const Lookup& use, const QString& category, const QString& code)
{
    return anyRow(QString::fromLatin1(use.table), bothEqual(QString::fromLatin1(use.categoryColumn), category,
                                                            QString::fromLatin1(use.codeColumn), code));
}

bool departmentInUse(const QString& code)
{
    // Staff refer to their department by code, asset records by name, so the name is looked up for
    // the tests that follow.
    if (anyRow(QStringLiteral("zhiyuan"), equals(QStringLiteral("部门代码"), code)))
        return true;
    const QString name = mdlDAO::LookupByText(QStringLiteral("bumen"), QStringLiteral("bmmc"), QStringLiteral("bmdm"), code);
    if (anyRow(QStringLiteral("gdzcmxb"), equals(QStringLiteral("sybm"), name)))
        return true;
    for (const QString& table : mAccount::AssetCardTables())
        if (anyRow(table, equals(QStringLiteral("sybm"), name)))
            return true;
    return false;
}

// The party column of the inventory documents that names an item of the fixed categories.
QString documentPartyColumn(int position)
{
    switch (position) {
    case 1: return QStringLiteral("Gys");
    case 2: return QStringLiteral("LSZD2");
    case 3: return QStringLiteral("Bm");
    case 4: return QStringLiteral("Jsra");
    default: return {};
    }
}

void warn(const QString& text) { mdlGlobal::ShowMsgBox(text, dialogs::vbExclamation, kTitle); }

} // namespace

QString ItemListSql(const AuxCategories::ItemSource& source, const QString& findText)
{
    QString sql = QStringLiteral("SELECT %1, %2 FROM %3").arg(source.codeColumn, source.nameColumn, source.table);
    // "*" is Jet's wildcard, so the text may stand anywhere in the name; EscapeLike keeps
    // wildcards the user typed from acting as such.
    if (!findText.isEmpty())
        sql += QStringLiteral(" WHERE %1 LIKE %2").arg(source.nameColumn, q(u'*' + mdlDAO::EscapeLike(findText) + u'*'));
    return sql + QStringLiteral(" ORDER BY ") + source.codeColumn;
}

// The one rule for an item's code in sub-accounts. Building, finding and renaming them all go
// through it, so they agree even when the item's own row holds blanks.
QString ItemCode(const QString& text) { return vb::Trim(text); }

// Trims the stored side as well, so an item stored as "C01 " is found by "C01".
QString ItemCodeFilter(const QString& codeColumn, const QString& code)
{
    return QStringLiteral("Trim(%1) = %2").arg(mdlDAO::QuoteIdentifier(codeColumn), q(ItemCode(code)));
}

// Works in one INSERT ... SELECT, giving each account whose Fzhsxm is the category and that has no
// real account below it a sub-account for the item. Account 1131 with item C01 gives 1131-C01,
// with 1131 in sjkm and the category in kmbj. It opens no transaction, so callers run it in the
// one that stores the item.
void CheckHaveHappenWhenAdd(const QString& category, const QString& code, const QString& name)
{
    // kmtype is copied only where the chart has that column; naming a missing one would make the
    // whole INSERT fail.
    const bool hasType = mdlDAO::FieldExists(QStringLiteral("qpyeyjlj"), QStringLiteral("kmtype"));
    QStringList copied{QStringLiteral("jd"),  QStringLiteral("bbhs"), QStringLiteral("huilv"),
                       QStringLiteral("zsfs"), QStringLiteral("jldw"), QStringLiteral("kmxz"),
                       QStringLiteral("wlsx"), QStringLiteral("zb")};
    if (hasType)
        copied << QStringLiteral("kmtype");
    const QString itemCode = ItemCode(code);
    // Only real accounts (no "-") make an account a parent: item sub-accounts never do.
    const QString sql =
        QStringLiteral("INSERT INTO qpyeyjlj (Facctid, Kmname, kmbj, sjkm, %1) "
                       "SELECT a.Facctid & '-' & %2, a.Kmname & '-' & %3, a.Fzhsxm, a.Facctid, a.%4 FROM qpyeyjlj AS a "
                       "WHERE a.Fzhsxm = %5 AND NOT EXISTS (SELECT 1 FROM qpyeyjlj AS c WHERE Len(c.Facctid) > Len(a.Facctid) "
                       "AND Left(c.Facctid, Len(a.Facctid)) = a.Facctid AND InStr(c.Facctid, '-') = 0)")
            .arg(copied.join(QStringLiteral(", ")), q(itemCode), q(vb::RTrim(name)),
                 copied.join(QStringLiteral(", a.")), q(category));
    mdlDAO::ExecuteSql(sql);
}

// Every rewrite selects by the old code, so the old code must be the one the book still holds. The
// order counts in two places: the chart before the voucher lines, and the account of the write-off
// links before their code.
void PropagateItemChange(const QString& category, PartyColumn party, const QString& oldCodeText, const QString& newCodeText,
                         const QString& newNameText)
{
    // the sub-accounts were built with the trimmed code, and every later use took it from them
    const QString oldCode = ItemCode(oldCodeText);
    const QString newCode = ItemCode(newCodeText);
    const QString newName = vb::RTrim(newNameText);
    // Opened even when the caller already has a transaction, as SaveDepartmentChange does.
    mdlDAO::Transaction transaction;
    // Goes first because propagateVoucherLines looks up the full name of the new sub-account in
    // the chart.
    update(QStringLiteral("qpyeyjlj"),
           QStringLiteral("Facctid = %1, Kmname = %2")
               .arg(replacedPartSql(QStringLiteral("Facctid"), newCode), replacedPartSql(QStringLiteral("Kmname"), newName)),
           subAccountFilter(category, oldCode));
    for (const QString& table : {QStringLiteral("xpzk"), QStringLiteral("Xpzk_Next"), QStringLiteral("old_xpzk")})
        propagateVoucherLines(table, category, oldCode, newCode, newName);
    // The write-off links are found by their old code, so their account moves before the code does.
    update(QStringLiteral("hexiao_guanxibiao"), QStringLiteral("hexiaokjkm = ") + replacedPartSql(QStringLiteral("hexiaokjkm"), newCode),
           bothEqual(QStringLiteral("hsxmcode"), oldCode, QStringLiteral("hsxmname"), category));
    setCodeAndName(QStringLiteral("gdzcbdb"), QStringLiteral("fobjid"), QStringLiteral("fobjname"), QStringLiteral("fclsname"),
                   category, oldCode, newCode, newName);
    // gdzcmxb can name an item in two roles, zjid and fobjid, each with its own category column,
    // so it is rewritten twice.
    setCodeAndName(QStringLiteral("gdzcmxb"), QStringLiteral("zjid"), QStringLiteral("zjkmname"), QStringLiteral("zjhskm"),
                   category, oldCode, newCode, newName);
    setCodeAndName(QStringLiteral("gdzcmxb"), QStringLiteral("fobjid"), QStringLiteral("fobjname"), QStringLiteral("fclsname"),
                   category, oldCode, newCode, newName);
    for (const QString& table : mAccount::AssetCardTables())
        setCodeAndName(table, QStringLiteral("zjid"), QStringLiteral("zjkmname"), QStringLiteral("zjhskm"), category,
                       oldCode, newCode, newName);
    // This column stands for one kind of item by itself, so the old code alone selects the rows.
    // None has to be skipped, because partyColumn has no name for it.
    if (party != PartyColumn::None) // the party column names no category
        update(QStringLiteral("jxcgczb"), equals(partyColumn(party), newCode), equals(partyColumn(party), oldCode));
    setCode(QStringLiteral("jxcgczb"), QStringLiteral("hsxmdm"), QStringLiteral("hsxml"), category, oldCode, newCode);
    // Each numbered pair is rewritten on its own, as one row may name items of different
    // categories in its three pairs.
    for (const QString& n : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")})
        setCode(QStringLiteral("cunhuodaima"), QStringLiteral("Chhsxm") + n, QStringLiteral("chhsxml") + n, category,
                oldCode, newCode);
    setCode(QStringLiteral("cunhuoleibie"), QStringLiteral("Chhsxm"), QStringLiteral("chhsxml"), category, oldCode, newCode);
    setCode(QStringLiteral("cunhuodaima"), QStringLiteral("Chhsxm"), QStringLiteral("chhsxml"), category, oldCode, newCode);
    setCode(QStringLiteral("gz_fyfp"), QStringLiteral("hsxmdm1"), QStringLiteral("hsxml1"), category, oldCode, newCode);
    setCode(QStringLiteral("gz_fyfp"), QStringLiteral("hsxmdm2"), QStringLiteral("hsxml2"), category, oldCode, newCode);
    setCode(QStringLiteral("hexiao_guanxibiao"), QStringLiteral("hsxmcode"), QStringLiteral("hsxmname"), category, oldCode,
            newCode);
    setCode(QStringLiteral("zhanghzb"), QStringLiteral("hsxmdmx"), QStringLiteral("hsxmx"), category, oldCode, newCode);
    setCode(QStringLiteral("zhanghzb"), QStringLiteral("hsxmdmy"), QStringLiteral("hsxmy"), category, oldCode, newCode);
    transaction.Commit();
}

void AddDepartment(const QString& category, const QString& code, const QString& name)
{
    // One transaction for both steps, so that a department is not stored without its sub-accounts.
    mdlDAO::Transaction transaction;
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO bumen (bmdm, bmmc) VALUES (%1, %2)")
                           .arg(q(ItemCode(code)), q(vb::RTrim(name))));
    CheckHaveHappenWhenAdd(category, code, name);
    transaction.Commit();
}

void SaveDepartmentChange(const QString& category, const QString& oldCode, const QString& oldName,
                          const QString& newCodeText, const QString& newNameText)
{
    const QString newCode = ItemCode(newCodeText);
    const QString newName = vb::RTrim(newNameText);
    mdlDAO::Transaction transaction;
    update(QStringLiteral("bumen"), QStringLiteral("bmdm = %1, bmmc = %2").arg(q(newCode), q(newName)),
           ItemCodeFilter(QStringLiteral("bmdm"), oldCode));
    // Staff rows hold both the code and the name of their department, so a change of either has to
    // be written here.
    update(QStringLiteral("zhiyuan"), QStringLiteral("[部门代码] = %1, [部门] = %2").arg(q(newCode), q(newName)),
           ItemCodeFilter(QStringLiteral("部门代码"), oldCode));
    // An asset's using department is held by name.
    QStringList assetTables{QStringLiteral("gdzcmxb")};
    assetTables << mAccount::AssetCardTables();
    // Rows are found by the old name exactly as passed, without the trimming that codes get, so
    // oldName must be the name as it was stored.
    for (const QString& table : assetTables)
        update(table, equals(QStringLiteral("sybm"), newName), equals(QStringLiteral("sybm"), oldName));
    // Called while this transaction is still open, so the department row, the staff, the assets
    // and the sub-accounts change together.
    PropagateItemChange(category, PartyColumn::Department, oldCode, newCode, newName);
    transaction.Commit();
}

// Stops at the first use found and gives its refusal, or an empty text when there is none. The
// position matters only for the department test and the document party column; the other searches
// go by category and code.
QString CheckItemInUse(const QString& category, int position, const QString& code)
{
    const QString refusal = QStringLiteral("【%1】").arg(code) + kInUse;
    for (const Lookup& use : kItemUses)
        if (usedIn(use, category, code))
            return refusal;
    for (const QString& table : mAccount::AssetCardTables())
        if (anyRow(table, bothEqual(QStringLiteral("zjhskm"), category, QStringLiteral("zjid"), code)))
            return refusal;
    if (position == kDepartmentPosition && departmentInUse(code))
        return QStringLiteral("该项目") + kInUse;
    // Position 2 searches LSZD2, for example; a position outside 1 to 4 gives no column and skips
    // the search.
    const QString party = documentPartyColumn(position);
    if (!party.isEmpty() && anyRow(QStringLiteral("jxcgczb"), equals(party, code)))
        return refusal;
    for (const Lookup& use : kLaterUses)
        if (usedIn(use, category, code))
            return refusal;
    return {};
}

// True means that no sub-account of the item holds period values, so an item without sub-accounts
// passes too. One account with values is enough for false.
bool CheckItemBalances(const QString& category, const QString& code)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT Facctid FROM qpyeyjlj WHERE ") + subAccountFilter(category, code));
    for (; !rs->eof(); rs->moveNext())
        if (AccountEditor::HasPeriodValues(rs->field(QStringLiteral("Facctid")).toString()))
            return false;
    return true;
}

namespace {

// Tests nothing itself, so the refusal has to be asked first and in the same transaction, as
// DeleteItemRows does.
void deleteItemRows(const QString& category, const AuxCategories::ItemSource& source, const QString& code)
{
    // Only this item's sub-accounts go: rows another run left marked stay.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM qpyeyjlj WHERE ") + subAccountFilter(category, code));
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM hexiao_guanxibiao WHERE ")
                       + bothEqual(QStringLiteral("hsxmcode"), code, QStringLiteral("hsxmname"), category));
    // Compares the code as passed, without trimming, while the sub-accounts above are found by the
    // trimmed code.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM %1 WHERE %2 = %3").arg(source.table, source.codeColumn, q(code)));
    // Has to follow the delete, so that HasItems no longer sees the item. When it was the last
    // one, the accounts of the category are set back to kNone.
    if (!AuxCategories::HasItems(source))
        update(QStringLiteral("qpyeyjlj"), QStringLiteral("fzhsxm = ") + q(AuxCategories::kNone),
               equals(QStringLiteral("fzhsxm"), category));
}

} // namespace

QString ItemDeletionRefusal(const QString& category, int position, const QString& code)
{
    // Uses are searched before balances, and the sub-accounts are read only when no use was found.
    QString refusal = CheckItemInUse(category, position, code);
    if (refusal.isEmpty() && !CheckItemBalances(category, code))
        refusal = QStringLiteral("【%1】").arg(code) + kInUse;
    return refusal;
}

namespace shownitem {

QString storedItemSql(const ShownRow& row, const QString& code)
{
    // Only the listed columns count towards the digest, so a change to another column does not
    // refuse the save. With no columns listed the whole row counts.
    QStringList columns;
    for (const QString& column : row.columns)
        columns << mdlDAO::QuoteIdentifier(column);
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3")
        .arg(columns.isEmpty() ? QStringLiteral("*") : columns.join(u','), mdlDAO::QuoteIdentifier(row.table),
             ItemCodeFilter(row.codeColumn, code));
}

} // namespace shownitem

// Reads through the same statement that SaveShownItem compares with; a digest taken over other
// columns would not match an unchanged row.
QByteArray ItemDigest(const ShownRow& row, const QString& code)
{
    return loadedrecord::Fingerprint(shownitem::storedItemSql(row, code));
}

// Compares the row under oldCode with the digest in loaded, runs write, and takes a new digest,
// all in one transaction. On success loaded becomes that new digest, so the same window can save
// again without loading the item anew.
QString SaveShownItem(const ShownRow& row, const QString& oldCode, const QString& newCode, QByteArray& loaded,
                      const std::function<void()>& write)
{
    // Held apart from loaded until the write has gone through: after a refusal or an exception the
    // caller still has the digest of the row it read.
    QByteArray stored;
    const QString refusal = mdlDAO::runCheckedWrite(
        [&] {
            return loadedrecord::Unchanged(shownitem::storedItemSql(row, oldCode), loaded) ? QString()
                                                                                             : loadedrecord::kChangedRecordMessage;
        },
        [&] {
            write();
            // Read under the new code, because write may have renamed the item.
            stored = ItemDigest(row, newCode);
        });
    if (refusal.isEmpty())
        loaded = stored;
    return refusal;
}

// Control characters go before the trimming, so that blanks they had shielded at either end are
// trimmed as well.
QString StaffText(const QString& typed) { return vb::Trim(vb::WithoutControlChars(typed)); }

namespace staffwrite {

// A column that is not in the list reads as empty, which refuseGoneReferences takes as nothing to
// check.
QString columnText(const StaffColumns& columns, const QString& name)
{
    for (const auto& [column, value] : columns)
        if (column == name)
            return StaffText(value.toString());
    return {};
}

QString storedText(jet::Recordset& row, const QString& column)
{
    return vb::Trim(vb::CStr(vb::Nz(row.field(column), QString())));
}

// A department or staff category the member is given (a new one, or another than stored) must still be
// stored: another operator may have deleted it while the editor showed it.
void refuseGoneReferences(jet::Recordset& row, const StaffColumns& columns)
{
    // A department code equal to the stored one passes even if bumen no longer holds it, so the
    // member's other data can still be edited. A different one must match by code and name
    // together, so a department renamed meanwhile is refused too.
    const QString code = columnText(columns, QStringLiteral("部门代码"));
    const QString name = columnText(columns, QStringLiteral("部门"));
    if (!code.isEmpty() && code != storedText(row, QStringLiteral("部门代码"))
        && !mdlDAO::RecordExists(QStringLiteral("bumen"), QStringLiteral("bmdm = %1 AND bmmc = %2").arg(q(code), q(name))))
        throw mdlGlobal::Refusal(3197, QStringLiteral("部门【%1】已被其他用户删除，请重新选择！").arg(name),
                                 QStringLiteral("ItemServices"));
    // Works like the department test, except that kNoPayrollCategory is accepted without a look
    // into zylb.
    const QString category = columnText(columns, QStringLiteral("职员类别"));
    if (!category.isEmpty() && category != kNoPayrollCategory && category != storedText(row, QStringLiteral("职员类别"))
        && !mdlDAO::RecordExists(QStringLiteral("zylb"), QStringLiteral("zylbmc = ") + q(category)))
        throw mdlGlobal::Refusal(3197, QStringLiteral("职员类别【%1】已被其他用户删除，请重新选择！").arg(category),
                                 QStringLiteral("ItemServices"));
}

} // namespace staffwrite

// The row must already be in edit or addNew, and update is left to the caller. The references are
// checked before the first field is set; a missing one throws a Refusal and so ends the caller's
// write.
void WriteStaffColumns(jet::Recordset& row, const StaffColumns& columns)
{
    staffwrite::refuseGoneReferences(row, columns);
    // Only text is cleaned; numbers, dates and other types are stored as given.
    for (const auto& [column, value] : columns)
        row.setField(column, value.typeId() == QMetaType::QString ? QVariant(StaffText(value.toString())) : value);
}


QString AddStaff(const QString& category, const StaffColumns& columns)
{
    // Taken through the same cleaning that WriteStaffColumns applies, so the duplicate test, the
    // stored row and the sub-accounts all use one spelling of the code.
    const QString code = staffwrite::columnText(columns, QStringLiteral("职员代码"));
    const QString name = staffwrite::columnText(columns, QStringLiteral("职员姓名"));
    return mdlDAO::runCheckedWrite(
        [&] {
            // Asked inside the transaction, so a code that another operator stored while the
            // editor was open is still found.
            return mdlDAO::ValueExists(QStringLiteral("zhiyuan"), QStringLiteral("职员代码"), code)
                       ? QStringLiteral("职员代码【%1】已经存在，请重新输入！").arg(code)
                       : QString();
        },
        [&] {
            // The condition matches no row: the recordset is opened only to append, without
            // loading the staff table.
            auto row = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM zhiyuan WHERE 1 = 0"), jet::dbOpenDynaset);
            row->addNew();
            WriteStaffColumns(*row, columns);
            row->update();
            row->close();
            // The sub-accounts belong to the same write, so if building them fails the new member
            // is not kept either.
            CheckHaveHappenWhenAdd(category, code, name);
        });
}

// The staff row is written before PropagateItemChange opens its transaction, so the two stand or
// fall together only when the caller already runs inside one.
void RewriteStaff(const QString& category, const QString& loadedCode, const StaffColumns& columns,
                  const QString& newCode, const QString& newName)
{
    // Looks for the code exactly as it was loaded, blanks included, while the call below hands on
    // the trimmed one that the sub-accounts carry.
    auto row = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM zhiyuan WHERE 职员代码 = ") + q(loadedCode),
                                     jet::dbOpenDynaset);
    if (!row->eof()) {
        row->edit();
        WriteStaffColumns(*row, columns);
        row->update();
    }
    row->close();
    PropagateItemChange(category, PartyColumn::Staff, vb::Trim(loadedCode), newCode, newName);
}

// Reads one item in the same two columns as ItemListSql, code first and then name, so the digest
// of a listed row can be compared with it. The code is matched as the list holds it, without
// trimming.
QString ListedItemSql(const AuxCategories::ItemSource& source, const QString& code)
{
    return QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 = %4").arg(source.codeColumn, source.nameColumn, source.table, q(code));
}

namespace shownitem {

// The listed item first: what the checks below refuse is of an item the list may no longer show.
QString deletionRefusal(const QString& category, int position, const QString& code, const QByteArray& listed)
{
    const auto source = AuxCategories::ItemSourceByPosition(position, category);
    if (source && !loadedrecord::Unchanged(ListedItemSql(*source, code), listed))
        return loadedrecord::kChangedRecordMessage;
    return ItemDeletionRefusal(category, position, code);
}

} // namespace shownitem

QString DeleteItemRows(const QString& category, int position, const QString& code, const QByteArray& listed)
{
    const auto source = AuxCategories::ItemSourceByPosition(position, category);
    if (!source)
        return {};
    // The test and the deletes share one transaction, so a use recorded while the user was being
    // asked still refuses the deletion.
    return mdlDAO::runCheckedWrite([&] { return shownitem::deletionRefusal(category, position, code, listed); },
                                   [&] { deleteItemRows(category, *source, code); });
}


// Tests first so that the user is not asked about an item that cannot go, then asks, then deletes
// with the test repeated. A refusal, a "no" or an exception during the delete gives false;
// refusals and exceptions are shown here, so the caller need not report them again.
bool DeleteItem(const QString& category, int position, const QString& code, const QByteArray& listed)
{
    if (const QString refusal = shownitem::deletionRefusal(category, position, code, listed); !refusal.isEmpty()) {
        warn(refusal);
        return false;
    }
    if (dialogs::MsgBox(QStringLiteral("真的要删除吗？"), dialogs::vbYesNo | dialogs::vbQuestion, kTitle) != dialogs::vbYes)
        return false;
    try {
        // asked again inside the delete: another operator may have used the item since
        if (const QString refusal = DeleteItemRows(category, position, code, listed); !refusal.isEmpty()) {
            warn(refusal);
            return false;
        }
    } catch (const std::exception& e) {
        mdlGlobal::ShowError(e);
        return false;
    }
    return true;
}

} // namespace ItemServices
