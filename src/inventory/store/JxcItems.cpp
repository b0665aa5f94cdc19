/*
 * Reads, checks and stores the goods of cunhuodaima and tells which of their fields are locked or
 * whether they are in use. Save works on a fresh copy of the input in a retrying transaction:
 * field checks, uniqueness, locks and the changed-row check come first, then insert or update. The
 * checks stop at the first Refusal, which pairs a message with the editor field concerned. They
 * also fill in the auxiliary classes from the chart of accounts, so they must run before columns
 * turns the item into SQL values. The stock tables jxckcyeb and jxckcgcb are kept in step when an
 * item is recoded, changes its costing method or is deleted.
 */
#include "inventory/store/JxcItems.h"

#include "core/CheckedWrite.h"
#include "core/LoadedRecord.h"
#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "inventory/store/JxcLayers.h"
#include "inventory/store/JxcSql.h"
#include "vouchers/store/ACCT_Pub.h"
#include "platform/vb/PlainText.h"
#include "platform/vb/vb.h"

#include <QStringList>
#include <vector>

namespace JxcItems {

const QStringList kMethodNames = {QStringLiteral("先进先出法"), QStringLiteral("后进先出法"), QStringLiteral("月末加权平均法"),
                                  QStringLiteral("移动加权平均法"), QStringLiteral("个别计价法")};

namespace {

using JxcSql::q;

bool itemWhere(const QString& where) { return mdlDAO::RecordExists(QStringLiteral("cunhuodaima"), where); }

// A price or stock limit as typed, exact to its six decimals; nothing when it is no such figure.
std::optional<vb::Scaled> figure(const QString& text)
{
    // "1,234.5" is parsed as 1234.5 and an empty box as 0, so a limit or price left blank is
    // valid.
    const QString plain = QString(text).remove(QLatin1Char(',')).trimmed();
    return vb::Scaled::tryParse(plain.isEmpty() ? QStringLiteral("0") : plain, kFigureDecimals);
}

// The stored text of a figure: its digits, without the zeros a decimal part ends in ("50", "12.5").
QString storedFigure(const QString& text)
{
    // The fallback to zero covers a text that is no figure; in Save checkFields has already
    // refused such a text.
    QString out = figure(text).value_or(vb::Scaled()).rescaled(kFigureDecimals).toText();
    // "12.500000" becomes "12.5", and "50.000000" first becomes "50." and then "50". The test for
    // a point matters: without it a plain "50" would be cut to "5".
    if (out.contains(QLatin1Char('.'))) {
        while (out.endsWith(QLatin1Char('0')))
            out.chop(1);
        if (out.endsWith(QLatin1Char('.')))
            out.chop(1);
    }
    return out;
}

// A missing settings row counts as not linked. The answer decides whether an empty account box is
// accepted in checkAccount.
bool linkedWithLedger()
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [sfjhzw] FROM [jxcinitialize]"));
    return !rs->eof() && vb::Val(rs->field(0)) != 0;
}

// The class of an account that exists and has no sub-account; auxiliary sub-accounts carry a kmbj
// mark and do not count.
std::optional<QString> detailAccountClass(const QString& code)
{
    // An empty result covers both an unknown account and one with sub-accounts, and the caller
    // gives one message for the two. An empty string is different: it is a usable account without
    // an auxiliary class.
    std::optional<QString> klass = AccountClass(code);
    if (klass && mdlDAO::RecordExists(QStringLiteral("qpyeyjlj"),
                                      QStringLiteral("[sjkm]=%1 AND ([kmbj] IS NULL OR [kmbj]='')").arg(q(code))))
        return std::nullopt;
    return klass;
}

// One account box of the editor with its item box and the class the save takes from the chart.
struct AccountCheck {
    // These are references into the Item being saved, so clearing or assigning them changes the
    // item itself, even through a const AccountCheck. The item must outlive the check.
    QString& account;
    QString& itemCode;
    QString& klass;
    // The editor fields reported for a fault in the account or in its item.
    Field field, itemField;
    // wrong is used for an account that is unknown or not a detail account, missing for an empty
    // box when the ledger link requires one.
    const char* wrong;
    const char* missing;
};

// The class must still be there and the item must be one of its items.
Refusal checkAuxItem(const AccountCheck& c)
{
    if (c.klass.isEmpty())
        return {};
    if (!mdlDAO::RecordExists(QStringLiteral("leibie"), QStringLiteral("[lb]=") + q(c.klass)))
        return {QStringLiteral("您输入的会计科目所关联的核算项目类已被删除，请重新输入科目！"), c.field};
    // Once an account has a class the item code is compulsory, so an empty box is refused like an
    // unknown code.
    if (c.itemCode.trimmed().isEmpty() || !ACCT_Pub::ItemCodeExists(c.klass, c.itemCode.trimmed()))
        return {QStringLiteral("您输入的核算项目代码错误，请重新输入！"), c.itemField};
    return {};
}

// The account, or its sub-account of the item, must be in the chart and be no fixed-asset account.
Refusal checkPostable(const QString& code, const QString& itemCode)
{
    // Account 1243 with item 01 is looked up as 1243-01, which must have a row of its own in the
    // chart; without an item the plain account is looked up.
    const QString posted = itemCode.trimmed().isEmpty() ? code : code + QLatin1Char('-') + itemCode.trimmed();
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [kmxz] FROM [qpyeyjlj] WHERE [Facctid]=") + q(posted));
    if (rs->eof())
        return {QStringLiteral("无此会计科目,请重新输入!"), Field::None};
    const QString nature = JxcSql::text(rs, QStringLiteral("kmxz"));
    if (nature == QStringLiteral("固定资产") || nature == QStringLiteral("累计折旧"))
        return {QStringLiteral("输入的科目为固定资产科目或累计折旧科目,请重新输入!"), Field::None};
    return {};
}

// Checks one account box in stages: empty or not, detail account, auxiliary item, and last the
// chart row that would be posted to.
Refusal checkAccount(const AccountCheck& c, bool linked)
{
    const QString code = c.account.trimmed();
    if (code.isEmpty()) {
        // An item means nothing without its account.
        c.itemCode.clear();
        c.klass.clear();
        // An empty account is acceptable as long as the module is not linked with the ledger.
        return linked ? Refusal{QString::fromUtf8(c.missing), c.field} : Refusal{};
    }
    const std::optional<QString> klass = detailAccountClass(code);
    if (!klass)
        return {QString::fromUtf8(c.wrong), c.field};
    // The class from the chart replaces the one in the input. It has to be set before
    // checkAuxItem, which reads it to decide whether an item is needed.
    c.klass = *klass;
    if (Refusal r = checkAuxItem(c); !r.isEmpty())
        return r;
    return checkPostable(code, c.itemCode);
}

// Builds the list of boxes to check and reports the first that fails. The stock account is in it
// for every item.
Refusal checkAccounts(Item& item)
{
    std::vector<AccountCheck> checks{{item.chlbdykm, item.chhsxm, item.chhsxml, Field::StockAccount, Field::StockItem,
                                "您输入的存货成本科目的代码错误或为非明细科目,请重新输入!", "请您输入存货成本科目"}};
    // For goods not for sale the sales accounts are left unchecked; columns stores them empty in
    // that case.
    if (item.chsfxs) {
        checks.push_back({item.chxssrkm, item.chhsxm1, item.chhsxml1, Field::SalesRevenue, Field::SalesRevenueItem,
                               "您输入的销售收入科目的代码错误或为非明细科目,请重新输入!", "请您输入销售收入科目"});
        checks.push_back({item.chxscbkm, item.chhsxm2, item.chhsxml2, Field::SalesCost, Field::SalesCostItem,
                               "您输入的销售成本科目的代码错误或为非明细科目,请重新输入!", "请您输入销售成本科目!"});
        checks.push_back({item.chxxsekm, item.chhsxm3, item.chhsxml3, Field::OutputVat, Field::OutputVatItem,
                               "您输入的销项税额科目的代码错误或为非明细科目,请重新输入!", "请您输入销项税额科目!"});
    }
    const bool linked = linkedWithLedger();
    for (const AccountCheck& c : checks)
        if (Refusal r = checkAccount(c, linked); !r.isEmpty())
            return r;
    return {};
}

Refusal checkFields(Item& item)
{
    if (item.chdm.isEmpty())
        return {QStringLiteral("请输入存货代码！"), Field::Code};
    if (item.chlb.isEmpty())
        return {QStringLiteral("请选择货品的所属类别！"), Field::Category};
    // Items belong to a detail category; another operator may have deleted the chosen one or given it
    // a sub-category since the editor showed it.
    if (!mdlDAO::RecordExists(QStringLiteral("cunhuoleibie"), QStringLiteral("[chlbdm]=") + q(item.chlb)))
        return {QStringLiteral("所选类别已被其他用户删除，请重新选择！"), Field::Category};
    if (mdlDAO::RecordExists(QStringLiteral("cunhuoleibie"), QStringLiteral("[chlbsjbm]=") + q(item.chlb)))
        return {QStringLiteral("您选择的类别为非明细类别，请重新选择！"), Field::Category};
    if (item.chmc.isEmpty())
        return {QStringLiteral("请输入存货名称！"), Field::Name};
    if (item.chjldw.isEmpty())
        return {QStringLiteral("请输入计量单位!"), Field::Unit};
    // Goes through the four figures before the comparison below, which dereferences two of them
    // without a further test. A faulty stock limit is reported on the Maximum field, a faulty
    // price on no field.
    for (const QString* each : {&item.chjhdj, &item.chxsj, &item.chzgkc, &item.chzdkc})
        if (!figure(*each))
            return {QStringLiteral("请输入正确的数字！"), each == &item.chzdkc || each == &item.chzgkc ? Field::Maximum : Field::None};
    // chzdkc acts as the lower limit and chzgkc as the upper one. A lower limit of 100 with an
    // upper limit of 50 is refused, and equal limits pass.
    if (*figure(item.chzdkc) > *figure(item.chzgkc))
        return {QStringLiteral("最高库存不能低于最低库存!"), Field::Maximum};
    // Comes last among the field checks and is the step that fills in the auxiliary classes of the
    // item.
    return checkAccounts(item);
}

Refusal checkUnique(const Item& item, const QString& oldCode)
{
    // Nz makes a stored null specification equal to an empty one, so two goods without a
    // specification can still be recognised as the same. When an existing item is saved, its own
    // row is excluded by the old code.
    QString same = QStringLiteral("[chmc]=%1 AND Nz([chggxh],'')=%2 AND [chjldw]=%3").arg(q(item.chmc), q(item.chggxh), q(item.chjldw));
    if (!oldCode.isEmpty())
        same += QStringLiteral(" AND [chdm]<>") + q(oldCode);
    if (itemWhere(same))
        return {QStringLiteral("您输入的存货名称、规格型号、计量单位与现有存货完全相同，请重新输入！"), Field::Name};
    // A code that differs only in case is the same item to the engine.
    const bool codeChanged = oldCode.isEmpty() || item.chdm.compare(oldCode, Qt::CaseInsensitive) != 0;
    if (codeChanged && Exists(item.chdm))
        return {QStringLiteral("您输入的存货代码已存在,请重新输入!"), Field::Code};
    // An empty mnemonic is exempt from the test, so several goods may go without one. The trimmed
    // text is compared because columns stores it trimmed.
    const QString mnemonic = item.chzjm.trimmed();
    QString other = QStringLiteral("[chzjm]=") + q(mnemonic);
    if (!oldCode.isEmpty())
        other += QStringLiteral(" AND [chdm]<>") + q(oldCode);
    if (!mnemonic.isEmpty() && itemWhere(other))
        return {QStringLiteral("您输入的助记码已存在,请重新输入!"), Field::Mnemonic};
    return {};
}

// Every column the editor writes; the sales accounts only for an item for sale.
QList<QPair<QString, QString>> columns(const Item& item)
{
    // Yields an empty text for goods not for sale, so taking an item off sale also clears its
    // stored sales accounts, items and classes. insert and update both build their statements from
    // this list, so a column added here reaches both; the values must already be valid SQL, quoted
    // by q or written as literals.
    const auto sales = [&item](const QString& value) { return item.chsfxs ? value : QString(); };
    return {{QStringLiteral("chdm"), q(item.chdm)},
            {QStringLiteral("chmc"), q(item.chmc)},
            {QStringLiteral("chlb"), q(item.chlb)},
            {QStringLiteral("chlbmc"), QStringLiteral("'0'")},
            {QStringLiteral("chggxh"), q(item.chggxh)},
            {QStringLiteral("chjldw"), q(item.chjldw)},
            {QStringLiteral("chjjfs"), q(item.chjjfs)},
            {QStringLiteral("chzdkc"), q(storedFigure(item.chzdkc))},
            {QStringLiteral("chzgkc"), q(storedFigure(item.chzgkc))},
            {QStringLiteral("chjhdj"), q(storedFigure(item.chjhdj))},
            {QStringLiteral("chxsj"), q(storedFigure(item.chxsj))},
            {QStringLiteral("chsfxs"), item.chsfxs ? QStringLiteral("True") : QStringLiteral("False")},
            {QStringLiteral("chxssrkm"), q(sales(item.chxssrkm.trimmed()))},
            {QStringLiteral("chxscbkm"), q(sales(item.chxscbkm.trimmed()))},
            {QStringLiteral("chxxsekm"), q(sales(item.chxxsekm.trimmed()))},
            {QStringLiteral("chhsxml1"), q(sales(item.chhsxml1))},
            {QStringLiteral("chhsxm1"), q(sales(item.chhsxm1.trimmed()))},
            {QStringLiteral("chhsxml2"), q(sales(item.chhsxml2))},
            {QStringLiteral("chhsxm2"), q(sales(item.chhsxm2.trimmed()))},
            {QStringLiteral("chhsxml3"), q(sales(item.chhsxml3))},
            {QStringLiteral("chhsxm3"), q(sales(item.chhsxm3.trimmed()))},
            {QStringLiteral("chzjm"), q(item.chzjm.trimmed())},
            {QStringLiteral("chlbdykm"), q(item.chlbdykm.trimmed())},
            {QStringLiteral("chhsxm"), q(item.chhsxm.trimmed())},
            {QStringLiteral("chhsxml"), q(item.chhsxml)}};
}

void insert(const Item& item)
{
    mdlDAO::Transaction transaction;
    QStringList names, values;
    // Name and value are appended together, which keeps the two lists of the INSERT in matching
    // order.
    for (const auto& [name, value] : columns(item))
        names << QLatin1Char('[') + name + QLatin1Char(']'), values << value;
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [cunhuodaima] (%1) VALUES (%2)").arg(names.join(u','), values.join(u',')));
    // Needed once the module has started and the item's method is not an average one; otherwise
    // the item row is written alone.
    if (JxcLayers::IsModuleStarted() && !JxcLayers::IsAverageMethod(item.chjjfs))
        JxcLayers::CHDMADD(item.chdm);
    transaction.Commit();
}

void update(const Item& item, const QString& oldCode, const QString& oldMethod)
{
    mdlDAO::Transaction transaction;
    // The layers are touched only when the method crosses between average and non-average: leaving
    // an average method calls AddDateGcb, entering one calls DelDateGcb. A change within the same
    // group calls neither. This must precede the statements below, as the stock tables still carry
    // oldCode here.
    const bool wasAverage = JxcLayers::IsAverageMethod(oldMethod);
    if (item.chjjfs != oldMethod && wasAverage != JxcLayers::IsAverageMethod(item.chjjfs))
        wasAverage ? JxcLayers::AddDateGcb(oldCode) : JxcLayers::DelDateGcb(oldCode);
    QStringList sets;
    for (const auto& [name, value] : columns(item))
        sets << QStringLiteral("[%1]=%2").arg(name, value);
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [cunhuodaima] SET %1 WHERE [chdm]=%2").arg(sets.join(u','), q(oldCode)));
    // Carries a new code into the two stock tables; with an unchanged code it writes the same
    // value again. Document lines in jxcgcfb are not updated, which works because checkStoredLocks
    // refuses a new code for an item that has such lines.
    for (const char* table : {"jxckcyeb", "jxckcgcb"})
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [%1] SET [chdm]=%2 WHERE [chdm]=%3").arg(QString::fromLatin1(table), q(item.chdm), q(oldCode)));
    transaction.Commit();
}

// The editor locked code, method and for-sale flag when it loaded the item; a document saved since by
// another operator locks them too, and the layers are rebuilt from the method the book holds now.
Refusal checkStoredLocks(const Item& item, const QString& oldCode, QString& storedMethod)
{
    // Hands the stored method back through storedMethod, which Save passes on to update in place
    // of the one the editor remembered.
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [chjjfs], [chsfxs] FROM [cunhuodaima] WHERE [chdm]=") + q(oldCode));
    if (rs->eof())
        return {QStringLiteral("此货物已被其他用户删除，不能保存！"), Field::None};
    storedMethod = JxcSql::text(rs, QStringLiteral("chjjfs"));
    const bool storedForSale = vb::Val(rs->field(1)) != 0;
    rs->close();
    const ItemLocks locks = SzComchEnable(oldCode);
    // Compared case-sensitively, so for an item with document lines even a change of case in the
    // code is refused.
    if (locks.codeAndMethod && item.chdm != oldCode)
        return {QStringLiteral("此货物已有发生，不能修改存货代码！"), Field::Code};
    if (locks.codeAndMethod && item.chjjfs != storedMethod)
        return {QStringLiteral("此货物已有发生，不能修改计价方法！"), Field::None};
    // Only switching the flag off is refused; an item already in use can still be put on sale.
    if (locks.forSale && storedForSale && !item.chsfxs)
        return {QStringLiteral("此货物已有销售业务发生，不能取消用于销售！"), Field::None};
    return {};
}

// Rows whose two figures are both zero do not count, so an item with nothing but such rows is
// treated as unused. The table and column names go into the statement as plain identifiers, so
// pass fixed names here.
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

Item Find(const QString& code)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [cunhuodaima] WHERE [chdm]=") + q(code));
    // An unknown code gives a default Item, recognisable by its empty chdm.
    if (rs->eof())
        return {};
    const auto t = [&rs](const char* field) { return JxcSql::text(rs, QString::fromLatin1(field)); };
    // The values fill Item by position. Nearly all are texts, so a swapped pair would compile
    // unnoticed; the item codes and the classes each run 1, 2, 3 and then the stock account's own.
    Item item{t("chdm"), t("chmc"), t("chlb"), t("chggxh"), t("chjldw"), t("chjjfs"), t("chzjm"),
              t("chzdkc"), t("chzgkc"), t("chjhdj"), t("chxsj"), vb::Val(rs->field(QStringLiteral("chsfxs"))) != 0,
              t("chxssrkm"), t("chxscbkm"), t("chxxsekm"), t("chlbdykm"),
              t("chhsxm1"), t("chhsxm2"), t("chhsxm3"), t("chhsxm"),
              t("chhsxml1"), t("chhsxml2"), t("chhsxml3"), t("chhsxml")};
    return item;
}

// Account 1243 with item 01 is looked up as 1243-01, and without an item as 1243.
QString AccountFullName(const QString& account, const QString& itemCode)
{
    const QString code = vb::RTrim(account);
    const QString item = itemCode.trimmed();
    return ACCT_Pub::GetAccountFullNameText(item.isEmpty() ? code : code + QLatin1Char('-') + item);
}

QString CategoryAccountName(const QString& category)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [chlbdykm], [chhsxm] FROM [cunhuoleibie] WHERE [chlbdm]=") + q(category));
    return rs->eof() ? QString() : AccountFullName(JxcSql::text(rs, QStringLiteral("chlbdykm")), JxcSql::text(rs, QStringLiteral("chhsxm")));
}

// Has three outcomes that callers must keep apart: nothing for an unknown account, an empty text
// for an account without a class, and otherwise the class.
std::optional<QString> AccountClass(const QString& code)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [Fzhsxm] FROM [qpyeyjlj] WHERE [Facctid]=") + q(code));
    if (rs->eof())
        return std::nullopt;
    const QString klass = JxcSql::text(rs, QStringLiteral("Fzhsxm"));
    return klass == QStringLiteral("(无)") ? QString() : klass;
}

ItemLocks SzComchEnable(const QString& code)
{
    const QString lines = QStringLiteral("[hwdm]=") + q(code);
    ItemLocks locks;
    locks.codeAndMethod = mdlDAO::RecordExists(QStringLiteral("jxcgcfb"), lines);
    // The second query narrows the first to the listed document types, so it is skipped when the
    // item has no lines at all.
    locks.forSale = locks.codeAndMethod
                    && mdlDAO::RecordExists(QStringLiteral("jxcgcfb"),
                                            lines + QStringLiteral(" AND [djlx] IN ('J11','J12','J13','J14','J15','J17')"));
    return locks;
}

namespace itemrecord {

// Digest and the check in Save must use this same statement to be comparable. As it selects the
// whole row, a change in a column the editor does not handle counts as a change too.
QString storedItemSql(const QString& code) { return QStringLiteral("SELECT * FROM [cunhuodaima] WHERE [chdm]=") + q(code); }

} // namespace itemrecord

QByteArray Digest(const QString& code) { return loadedrecord::Fingerprint(itemrecord::storedItemSql(code)); }

// loaded works in both directions: it brings the digest the editor was shown and, after a
// successful save, takes the new one, so the same editor can save again without being stopped by
// its own change. After a refusal it keeps its old value.
Refusal Save(Item input, const QString& oldCode, const QString& oldMethod, QByteArray* loaded)
{
    // Control characters go before the checks, so the uniqueness tests compare the texts that will
    // be stored.
    for (QString* text : {&input.chdm, &input.chmc, &input.chggxh, &input.chjldw, &input.chzjm})
        *text = vb::WithoutControlChars(*text);
    const QByteArray shown = loaded ? *loaded : QByteArray();
    QByteArray stored;
    Refusal refusal;
    mdlDAO::runRetryingTransaction([&] {
        Item item = input; // a run again starts from the editor's input
        // Starts from the editor's value; for an existing item checkStoredLocks replaces it with
        // the stored method.
        QString storedMethod = oldMethod;
        // The order decides which message the user sees. The general changed-record message comes
        // last, so a deleted item or a locked field is reported by its more precise text.
        refusal = checkFields(item);
        if (refusal.isEmpty())
            refusal = checkUnique(item, oldCode);
        if (refusal.isEmpty() && !oldCode.isEmpty())
            refusal = checkStoredLocks(item, oldCode, storedMethod);
        if (refusal.isEmpty() && !oldCode.isEmpty() && !loadedrecord::Unchanged(itemrecord::storedItemSql(oldCode), shown))
            refusal = {loadedrecord::kChangedRecordMessage, Field::None};
        if (!refusal.isEmpty())
            return false;
        oldCode.isEmpty() ? insert(item) : update(item, oldCode, storedMethod);
        // Read inside the transaction and under the possibly new code, so the digest describes the
        // row as this save left it.
        stored = Digest(item.chdm);
        return true;
    });
    // Handed over after the transaction has ended, so an attempt that had to be repeated does not
    // alter the caller's digest.
    if (refusal.isEmpty() && loaded)
        *loaded = stored;
    return refusal;
}

// An item is in use when a document line names it, or when a row of either stock table has a
// non-zero figure.
bool CheckIsHavehwdm(const QString& code)
{
    return mdlDAO::RecordExists(QStringLiteral("jxcgcfb"), QStringLiteral("[hwdm]=") + q(code))
           || anyNonZero(QStringLiteral("jxckcgcb"), QStringLiteral("sl"), QStringLiteral("je"), code)
           || anyNonZero(QStringLiteral("jxckcyeb"), QStringLiteral("js"), QStringLiteral("jz"), code);
}

// Covers four columns rather than the whole row, so a change of price made elsewhere does not stop
// a deletion from the list.
QString ListedItemSql(const QString& code)
{
    return QStringLiteral("SELECT [chdm], [chmc], [chggxh], [chlb] FROM [cunhuodaima] WHERE [chdm]=") + q(code);
}

QString Remove(const QString& code, const QByteArray& listed)
{
    return mdlDAO::runCheckedWrite(
        [&] {
            if (!loadedrecord::Unchanged(ListedItemSql(code), listed))
                return loadedrecord::kChangedRecordMessage;
            return CheckIsHavehwdm(code) ? QStringLiteral("此货物已有发生，不能被删除！") : QString();
        },
        [&] {
            // The stock tables may still hold rows with zero figures, which the check above lets
            // pass; they are removed along with the item so that no row is left under its code.
            for (const char* table : {"cunhuodaima", "jxckcyeb", "jxckcgcb"})
                mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [%1] WHERE [chdm]=%2").arg(QString::fromLatin1(table), q(code)));
        });
}

} // namespace JxcItems
