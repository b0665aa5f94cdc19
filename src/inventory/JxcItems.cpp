/*
 * Checks, saves, looks up and deletes rows of cunhuodaima. Save runs the field, account and
 * uniqueness checks before it writes anything, then takes the insert or the update path depending
 * on whether an old code was given. Both paths build their SQL from the same column list and run
 * in one transaction with the matching work on the cost layers. Remove first asks whether the item
 * has been used, then clears its rows from three tables. No state is kept between calls;
 * everything is read afresh from the database.
 */
#include "inventory/JxcItems.h"

#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "inventory/JxcLayers.h"
#include "inventory/JxcSql.h"
#include "platform/vb/vb.h"

#include <QStringList>

namespace JxcItems {

// The order is data: 月末加权平均法 at position 2 stands for a stored "F03", so moving a name would
// change what existing items mean.
const QStringList kMethodNames = {QStringLiteral("先进先出法"), QStringLiteral("后进先出法"), QStringLiteral("月末加权平均法"),
                                  QStringLiteral("移动加权平均法"), QStringLiteral("个别计价法")};

namespace {

using JxcSql::q;

bool itemWhere(const QString& where) { return mdlDAO::RecordExists(QStringLiteral("cunhuodaima"), where); }

// Val stops at the first character it cannot read, so the thousands commas must go first:
// "1,234.5" gives 1234.5 instead of 1. Empty text counts as 0.
double number(const QString& text) { return vb::Val(QString(text).remove(QLatin1Char(','))); }

// A missing jxcinitialize row reads as not linked, which makes the account codes optional in
// checkAccounts.
bool linkedWithLedger()
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [sfjhzw] FROM [jxcinitialize]"));
    return !rs->eof() && vb::Val(rs->field(0)) != 0;
}

// An account that exists and has no sub-account; auxiliary sub-accounts carry a kmbj mark and do not count.
bool isDetailAccount(const QString& code)
{
    return mdlDAO::RecordExists(QStringLiteral("qpyeyjlj"), QStringLiteral("[Facctid]=") + q(code))
           && !mdlDAO::RecordExists(QStringLiteral("qpyeyjlj"),
                                    QStringLiteral("[sjkm]=%1 AND ([kmbj] IS NULL OR [kmbj]='')").arg(q(code)));
}

struct AccountCheck {
    QString code;
    Field field;
    const char* wrong;
    const char* missing;
};

// Returns the first refusal in list order, stock account first. A code that was entered must be a
// detail account whether or not the ledger is linked; a blank one is refused only when it is
// linked. The three sales accounts are looked at only for an item for sale, matching columns(),
// which blanks them otherwise.
Refusal checkAccounts(const Item& item)
{
    QList<AccountCheck> checks{{item.chlbdykm, Field::StockAccount, "您输入的存货成本科目的代码错误或为非明细科目,请重新输入!",
                                "请您输入存货成本科目"}};
    if (item.chsfxs)
        checks << AccountCheck{item.chxssrkm, Field::SalesRevenue, "您输入的销售收入科目的代码错误或为非明细科目,请重新输入!",
                               "请您输入销售收入科目"}
               << AccountCheck{item.chxscbkm, Field::SalesCost, "您输入的销售成本科目的代码错误或为非明细科目,请重新输入!",
                               "请您输入销售成本科目!"}
               << AccountCheck{item.chxxsekm, Field::OutputVat, "您输入的销项税额科目的代码错误或为非明细科目,请重新输入!",
                               "请您输入销项税额科目!"};
    const bool linked = linkedWithLedger();
    for (const AccountCheck& c : checks) {
        // Trimmed as columns() trims it, so the code checked is the code stored, and a code of
        // blanks counts as not entered.
        const QString code = c.code.trimmed();
        if (!code.isEmpty() && !isDetailAccount(code))
            return {QString::fromUtf8(c.wrong), c.field};
        if (code.isEmpty() && linked)
            return {QString::fromUtf8(c.missing), c.field};
    }
    return {};
}

Refusal checkFields(const Item& item)
{
    if (item.chdm.isEmpty())
        return {QStringLiteral("请输入存货代码！"), Field::Code};
    if (item.chlb.isEmpty())
        return {QStringLiteral("请选择货品的所属类别！"), Field::Category};
    if (item.chmc.isEmpty())
        return {QStringLiteral("请输入存货名称！"), Field::Name};
    if (item.chjldw.isEmpty())
        return {QStringLiteral("请输入计量单位!"), Field::Unit};
    // Equal limits pass, so the default pair of "0" and "0" is accepted. The comparison is
    // numeric: "1,000" against "900" is refused, though as text it would sort lower.
    if (number(item.chzdkc) > number(item.chzgkc))
        return {QStringLiteral("最高库存不能低于最低库存!"), Field::Maximum};
    // The account checks come last because they query the database; the box checks above need
    // none.
    return checkAccounts(item);
}

// Looks for another item with the same name, model and unit, then the same code, then the same
// mnemonic. When editing, the item's own row is still in the table under oldCode and has to be
// left out, or every unchanged save would collide with itself.
Refusal checkUnique(const Item& item, const QString& oldCode)
{
    // Nz turns a Null model into '', since a Null compared with '' is not a match in SQL and such
    // a duplicate would slip through.
    QString same = QStringLiteral("[chmc]=%1 AND Nz([chggxh],'')=%2 AND [chjldw]=%3").arg(q(item.chmc), q(item.chggxh), q(item.chjldw));
    if (!oldCode.isEmpty())
        same += QStringLiteral(" AND [chdm]<>") + q(oldCode);
    if (itemWhere(same))
        return {QStringLiteral("您输入的存货名称、规格型号、计量单位与现有存货完全相同，请重新输入！"), Field::Name};
    // A code that differs only in case is the same item to the engine.
    const bool codeChanged = oldCode.isEmpty() || item.chdm.compare(oldCode, Qt::CaseInsensitive) != 0;
    if (codeChanged && Exists(item.chdm))
        return {QStringLiteral("您输入的存货代码已存在,请重新输入!"), Field::Code};
    const QString mnemonic = item.chzjm.trimmed();
    QString other = QStringLiteral("[chzjm]=") + q(mnemonic);
    if (!oldCode.isEmpty())
        other += QStringLiteral(" AND [chdm]<>") + q(oldCode);
    // Blank mnemonics are exempt, so any number of items can go without one.
    if (!mnemonic.isEmpty() && itemWhere(other))
        return {QStringLiteral("您输入的助记码已存在,请重新输入!"), Field::Mnemonic};
    return {};
}

// Every column the editor writes; the sales accounts only for an item for sale.
QList<QPair<QString, QString>> columns(const Item& item)
{
    const auto sales = [&item](const QString& value) { return item.chsfxs ? value : QString(); };
    return {{QStringLiteral("chdm"), q(item.chdm)},
            {QStringLiteral("chmc"), q(item.chmc)},
            {QStringLiteral("chlb"), q(item.chlb)},
            {QStringLiteral("chlbmc"), QStringLiteral("'0'")},
            {QStringLiteral("chggxh"), q(item.chggxh)},
            {QStringLiteral("chjldw"), q(item.chjldw)},
            {QStringLiteral("chjjfs"), q(item.chjjfs)},
            {QStringLiteral("chzdkc"), q(vb::CStr(number(item.chzdkc)))},
            {QStringLiteral("chzgkc"), q(vb::CStr(number(item.chzgkc)))},
            {QStringLiteral("chjhdj"), q(vb::CStr(number(item.chjhdj)))},
            {QStringLiteral("chxsj"), q(vb::CStr(number(item.chxsj)))},
            {QStringLiteral("chsfxs"), item.chsfxs ? QStringLiteral("True") : QStringLiteral("False")},
            {QStringLiteral("chxssrkm"), q(sales(item.chxssrkm.trimmed()))},
            {QStringLiteral("chxscbkm"), q(sales(item.chxscbkm.trimmed()))},
            {QStringLiteral("chxxsekm"), q(sales(item.chxxsekm.trimmed()))},
            {QStringLiteral("chzjm"), q(item.chzjm.trimmed())},
            {QStringLiteral("chlbdykm"), q(item.chlbdykm.trimmed())}};
}

void insert(const Item& item)
{
    mdlDAO::Transaction transaction;
    QStringList names, values;
    for (const auto& [name, value] : columns(item))
        names << QLatin1Char('[') + name + QLatin1Char(']'), values << value;
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [cunhuodaima] (%1) VALUES (%2)").arg(names.join(u','), values.join(u',')));
    // The item row is written before CHDMADD runs, inside the same transaction. An item valued by
    // an average method, or added before the module is started, gets no layers here.
    if (JxcLayers::IsModuleStarted() && !JxcLayers::IsAverageMethod(item.chjjfs))
        JxcLayers::CHDMADD(item.chdm);
    transaction.Commit();
}

// Handles a changed code and a changed valuation method in one transaction. The order matters: the
// layer calls use oldCode, so they must run before the rows are renamed.
void update(const Item& item, const QString& oldCode, const QString& oldMethod)
{
    mdlDAO::Transaction transaction;
    const bool wasAverage = JxcLayers::IsAverageMethod(oldMethod);
    // Layers are touched only when the change crosses between average and non-average: AddDateGcb
    // when leaving an average method, DelDateGcb when entering one. A switch within either group
    // leaves them alone.
    if (item.chjjfs != oldMethod && wasAverage != JxcLayers::IsAverageMethod(item.chjjfs))
        wasAverage ? JxcLayers::AddDateGcb(oldCode) : JxcLayers::DelDateGcb(oldCode);
    QStringList sets;
    for (const auto& [name, value] : columns(item))
        sets << QStringLiteral("[%1]=%2").arg(name, value);
    // The column list includes chdm, so this statement also renames the item; the WHERE therefore
    // has to use the old code.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [cunhuodaima] SET %1 WHERE [chdm]=%2").arg(sets.join(u','), q(oldCode)));
    // Both tables refer to the item by its code and would lose it after a rename. An unchanged
    // code makes these updates harmless rewrites.
    for (const char* table : {"jxckcyeb", "jxckcgcb"})
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [%1] SET [chdm]=%2 WHERE [chdm]=%3").arg(QString::fromLatin1(table), q(item.chdm), q(oldCode)));
    transaction.Commit();
}

// Tests row by row instead of summing, so rows of 5 and -5 still count as used. No rows, or rows
// of zeros alone, give false.
bool anyNonZero(const QString& table, const QString& a, const QString& b, const QString& code)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [%1], [%2] FROM [%3] WHERE [chdm]=%4").arg(a, b, table, q(code)));
    for (; !rs->eof(); rs->moveNext())
        if (vb::Val(rs->field(0)) != 0 || vb::Val(rs->field(1)) != 0)
            return true;
    return false;
}

} // namespace

bool Exists(const QString& code) { return itemWhere(QStringLiteral("[chdm]=") + q(code)); }

QString CategoryName(const QString& category)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [chlbmc] FROM [cunhuoleibie] WHERE [chlbdm]=") + q(category));
    return rs->eof() ? QString() : JxcSql::text(rs, QStringLiteral("chlbmc"));
}

// An unknown code gives a default Item, recognisable by its empty chdm.
Item Find(const QString& code)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [cunhuodaima] WHERE [chdm]=") + q(code));
    if (rs->eof())
        return {};
    const auto t = [&rs](const char* field) { return JxcSql::text(rs, QString::fromLatin1(field)); };
    // The values are matched to Item's members by position. Nearly all are QString, so a member
    // moved or inserted in the struct without the same change here would compile and fill the
    // wrong fields.
    Item item{t("chdm"), t("chmc"), t("chlb"), t("chggxh"), t("chjldw"), t("chjjfs"), t("chzjm"),
              t("chzdkc"), t("chzgkc"), t("chjhdj"), t("chxsj"), vb::Val(rs->field(QStringLiteral("chsfxs"))) != 0,
              t("chxssrkm"), t("chxscbkm"), t("chxxsekm"), t("chlbdykm")};
    return item;
}

Refusal Save(const Item& item, const QString& oldCode, const QString& oldMethod)
{
    if (Refusal r = checkFields(item); !r.isEmpty())
        return r;
    if (Refusal r = checkUnique(item, oldCode); !r.isEmpty())
        return r;
    // oldMethod matters only on the update path. Database errors are not caught or turned into a
    // Refusal here.
    oldCode.isEmpty() ? insert(item) : update(item, oldCode, oldMethod);
    return {};
}

bool CheckIsHavehwdm(const QString& code)
{
    return mdlDAO::RecordExists(QStringLiteral("jxcgcfb"), QStringLiteral("[hwdm]=") + q(code))
           || anyNonZero(QStringLiteral("jxckcgcb"), QStringLiteral("sl"), QStringLiteral("je"), code)
           || anyNonZero(QStringLiteral("jxckcyeb"), QStringLiteral("js"), QStringLiteral("jz"), code);
}

QString Remove(const QString& code)
{
    // Asked before the transaction opens, so a refusal leaves the database untouched. Rows holding
    // only zeros do not block the delete and are removed below with the item.
    if (CheckIsHavehwdm(code))
        return QStringLiteral("此货物已有发生，不能被删除！");
    mdlDAO::Transaction transaction;
    for (const char* table : {"cunhuodaima", "jxckcyeb", "jxckcgcb"})
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [%1] WHERE [chdm]=%2").arg(QString::fromLatin1(table), q(code)));
    transaction.Commit();
    return {};
}

} // namespace JxcItems
