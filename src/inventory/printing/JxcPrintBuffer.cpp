// The buffer is scratch space for one print job at a time: the copy empties it and writes every row
// in one transaction, so a failure leaves the previous job's rows, never half a month.
#include "inventory/printing/JxcPrintBuffer.h"

#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/store/JxcItems.h"
#include "inventory/store/JxcSql.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"

#include <QHash>
#include <map>

namespace Kv_Jxc {

namespace {

using JxcSql::q;

// The comparison is exact and case-sensitive, so the type has to arrive in upper case: "j03" would
// match none of the lists below.
bool isTypeOf(const QString& djlx, std::initializer_list<const char*> types)
{
    for (const char* t : types)
        if (djlx == QLatin1String(t))
            return true;
    return false;
}

// The documents of the job: type, year and month of fsrq, posted flag (Boolean columns hold -1/0).
QString bufferHeaderFilter(const QString& djlx, int year, int month, int posted)
{
    // The header table must carry the alias `h` in the statement that uses this. Any non-zero
    // `posted` selects posted documents; a test for =1 would find none, as true is held as -1.
    return QStringLiteral("h.[djlx]=%1 AND Year(h.[fsrq])=%2 AND Month(h.[fsrq])=%3 AND h.[gzbj]%4")
        .arg(q(djlx), QString::number(year), QString::number(month),
             posted ? QStringLiteral("<>0") : QStringLiteral("=0"));
}

// A warehouse column that may hold a code or already a name: the name when the code is known.
QString warehouseOrText(const QString& alias, const QString& column)
{
    // The null test works only with a LEFT JOIN of the warehouse table under the same alias: a
    // code without a match leaves ckmc null and the stored text is used.
    return QStringLiteral("IIf(IsNull(%1.[ckmc]), h.[%2], %1.[ckmc])").arg(alias, column);
}

// columns[i] receives values[i], so the two lists must grow together. `joins` holds ready clauses,
// each starting with a blank, that supply the aliases the values use.
struct BufferExtra {
    QStringList columns;
    QStringList values;
    QString joins;
};

// These are LEFT JOINs so that a document with an unknown or empty code is still printed. Every
// joined table has its own alias, which lets one statement combine several of them.
const QString kSupplierJoin = QStringLiteral(" LEFT JOIN [gys] AS g ON h.[gys]=g.[dm]");
const QString kCustomerJoin = QStringLiteral(" LEFT JOIN [kehu] AS k ON h.[LSZD2]=k.[dm]");
const QString kWarehouseJoin = QStringLiteral(" LEFT JOIN [cangkudingyi] AS w ON h.[cka]=w.[ckdm]");

// The party, warehouse and department columns of a goods type.
BufferExtra extraColumns(const QString& djlx)
{
    // Three independent choices add up: party, warehouse, then department or second warehouse. J03
    // gets gysmc and ckamc, J21 gets ckamc and bmmc, J24 gets ckamc and ckbmc, and J27 gets
    // nothing.
    BufferExtra e;
    const bool purchase = isTypeOf(djlx, {"J01", "J02", "J03", "J04", "J05"});
    const bool sales = isTypeOf(djlx, {"J11", "J12", "J13", "J14", "J15", "J17"});
    if (purchase) {
        e.columns << QStringLiteral("gysmc");
        e.values << QStringLiteral("Nz(g.[mc],'')");
        e.joins += kSupplierJoin;
    } else if (sales) {
        e.columns << QStringLiteral("khmc");
        e.values << QStringLiteral("Nz(k.[mc],'')");
        e.joins += kCustomerJoin;
    }
    // For these two types cka is copied as stored, with no lookup.
    if (isTypeOf(djlx, {"J01", "J11"})) {
        e.columns << QStringLiteral("ckamc");
        e.values << QStringLiteral("h.[cka]");
    } else if (isTypeOf(djlx, {"J02", "J04", "J12", "J14"})) {
        // these keep a warehouse name or code in cka; a code is printed as its name
        e.columns << QStringLiteral("ckamc");
        e.values << warehouseOrText(QStringLiteral("w"), QStringLiteral("cka"));
        e.joins += kWarehouseJoin;
    } else if (djlx != QLatin1String("J27")) {
        // In the remaining types cka is taken as a code only: one that is not in cangkudingyi
        // prints as empty, unlike the group above, which keeps the text.
        e.columns << QStringLiteral("ckamc");
        e.values << QStringLiteral("Nz(w.[ckmc],'')");
        e.joins += kWarehouseJoin;
    }
    if (isTypeOf(djlx, {"J21", "J22", "J23", "J25", "J26", "J28", "J29"})) {
        e.columns << QStringLiteral("bmmc");
        e.values << QStringLiteral("Nz(b.[bmmc],'')");
        e.joins += QStringLiteral(" LEFT JOIN [bumen] AS b ON h.[bm]=b.[bmdm]");
    } else if (djlx == QLatin1String("J24")) {
        // The warehouse table is already joined as `w` for cka, so the second warehouse needs an
        // alias of its own.
        e.columns << QStringLiteral("ckbmc");
        e.values << warehouseOrText(QStringLiteral("w2"), QStringLiteral("ckb"));
        e.joins += QStringLiteral(" LEFT JOIN [cangkudingyi] AS w2 ON h.[ckb]=w2.[ckdm]");
    }
    return e;
}

const QString kHandlerJoin = QStringLiteral(" LEFT JOIN [zhiyuan] AS z ON h.[jsra]=z.[职员代码]");

void copyGoodsDocuments(const QString& djlx, const QString& filter)
{
    const BufferExtra extra = extraColumns(djlx);
    // Columns and values are matched by position alone, so an entry added to one list needs its
    // partner at the same place in the other. The names do not always agree: the buffer's djlx
    // receives the header's ydh, not the document type, and stype receives the line's sh.
    QStringList columns{QStringLiteral("stype"), QStringLiteral("djlx"), QStringLiteral("id"), QStringLiteral("dh"),
                        QStringLiteral("fsrq"), QStringLiteral("zy"), QStringLiteral("fph"), QStringLiteral("ydh"),
                        QStringLiteral("fplx"), QStringLiteral("zdr"), QStringLiteral("sxh"), QStringLiteral("jsramc"),
                        QStringLiteral("hwmc"), QStringLiteral("ggxh"), QStringLiteral("dw")};
    QStringList values{QStringLiteral("l.[sh]"), QStringLiteral("h.[ydh]"), QStringLiteral("h.[id]"),
                       QStringLiteral("h.[dh]"), QStringLiteral("h.[fsrq]"), QStringLiteral("h.[zy]"),
                       QStringLiteral("h.[fph]"), QStringLiteral("h.[ydh]"), QStringLiteral("h.[fplx]"),
                       QStringLiteral("h.[zdr]"), QStringLiteral("l.[sxh]"), QStringLiteral("Nz(z.[职员姓名],'')"),
                       QStringLiteral("Nz(c.[chmc],'')"), QStringLiteral("Nz(c.[chggxh],'')"),
                       QStringLiteral("Nz(c.[chjldw],'')")};
    for (const char* line : {"ydhsl", "sl", "slv", "dj", "hsdj", "je", "zzse", "cgfy", "xj", "pc", "hwdm", "danjia", "qian"}) {
        columns << QString::fromLatin1(line);
        values << QStringLiteral("l.[%1]").arg(QString::fromLatin1(line));
    }
    for (const char* header : {"kjkm", "hsxml", "hsxmdm"}) {
        columns << QString::fromLatin1(header);
        values << QStringLiteral("h.[%1]").arg(QString::fromLatin1(header));
    }
    columns << extra.columns;
    values << extra.values;
    // Lines belong to a header by type and number together, since number alone may repeat across
    // types. The inner join means a document without lines writes no row, while an unknown goods
    // code still prints, with empty name, model and unit. The arguments are filled in one pass, so
    // a percent sign inside the filter is not taken for a placeholder.
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [jxcgcb_bak] ([%1]) SELECT %2 FROM [jxcgczb] AS h "
                                      "INNER JOIN [jxcgcfb] AS l ON (h.[djlx]=l.[djlx] AND h.[dh]=l.[dh])%3%4"
                                      " LEFT JOIN [cunhuodaima] AS c ON l.[hwdm]=c.[chdm] WHERE %5"
                                      " ORDER BY h.[id], l.[sxh]")
                           .arg(columns.join(QStringLiteral("],[")), values.join(u','), kHandlerJoin, extra.joins,
                                filter));
}

// Payments and receipts: a row per settled document line, one per advance.
void copyPayments(const QString& djlx, const QString& filter)
{
    // Anything but J06 is treated as a receipt; the caller passes only J06 and J16.
    const bool payment = djlx == QLatin1String("J06");
    const QString partyColumn = payment ? QStringLiteral("gysmc") : QStringLiteral("khmc");
    const QString partyJoin = payment ? kSupplierJoin : kCustomerJoin;
    const QString partyValue = payment ? QStringLiteral("Nz(g.[mc],'')") : QStringLiteral("Nz(k.[mc],'')");
    const QString settled = payment ? QStringLiteral("应付款") : QStringLiteral("应收款");
    const QString advance = payment ? QStringLiteral("预付款") : QStringLiteral("预收款");
    // Some buffer columns are reused here: fplx takes the header's ydh, which tells settlement
    // from advance, and cgfy takes ckb. Order must match headerValues, with the party column last
    // in both.
    const QString headerColumns = QStringLiteral("[id],[dh],[fsrq],[zy],[fph],[zdr],[jsramc],[fplx],[cgfy],[%1]").arg(partyColumn);
    const QString headerValues = QStringLiteral("h.[id],h.[dh],h.[fsrq],h.[zy],h.[fph],h.[zdr],Nz(z.[职员姓名],''),"
                                                "h.[ydh],h.[ckb],") + partyValue;
    // Settlements print line by line. The settled document's number (yddh) goes into both djlx and
    // ydh, and sl takes the line's dw.
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [jxcgcb_bak] (%1,[sxh],[djlx],[ydh],[sl],[dj],[hsdj],[je],[zzse]) "
                                      "SELECT %2,l.[sxh],l.[yddh],l.[yddh],l.[dw],l.[dj],l.[hsdj],l.[je],l.[zzse] "
                                      "FROM [jxcgczb] AS h INNER JOIN [jxcgcfb] AS l ON (h.[djlx]=l.[djlx] AND h.[dh]=l.[dh])"
                                      "%3%4 WHERE %5 AND h.[ydh]=%6 ORDER BY h.[id], l.[sxh]")
                           .arg(headerColumns, headerValues, kHandlerJoin, partyJoin, filter, q(settled)));
    // An advance is read from the header alone, so it gets exactly one row, with the fixed
    // sequence '1' and no line amounts. The two statements select different ydh texts, so no
    // document is written twice.
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [jxcgcb_bak] (%1,[sxh]) SELECT %2,'1' FROM [jxcgczb] AS h%3%4"
                                      " WHERE %5 AND h.[ydh]=%6 ORDER BY h.[id]")
                           .arg(headerColumns, headerValues, kHandlerJoin, partyJoin, filter, q(advance)));
}

// kmmc: the full name of each document's account (with its auxiliary item), named once per account.
void nameAccounts()
{
    // Runs on the rows just copied. Rows without an account are left out and keep kmmc as it is.
    auto accounts = mdlDAO::OpenRecordset(QStringLiteral(
        "SELECT DISTINCT [kjkm], [hsxmdm] FROM [jxcgcb_bak] WHERE [kjkm]<>''"));
    for (; !accounts->eof(); accounts->moveNext()) {
        const QString account = JxcSql::text(accounts, QStringLiteral("kjkm"));
        const QString item = JxcSql::text(accounts, QStringLiteral("hsxmdm"));
        // A missing item may be stored as null or as empty text, and a plain comparison with ''
        // would miss the nulls.
        const QString itemFilter = item.isEmpty() ? QStringLiteral("Nz([hsxmdm],'')=''") : QStringLiteral("[hsxmdm]=") + q(item);
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgcb_bak] SET [kmmc]=%1 WHERE [kjkm]=%2 AND %3")
                               .arg(q(JxcItems::AccountFullName(account, item)), q(account), itemFilter));
    }
}

void nameInvoiceKinds()
{
    // The position in the list is the code: '1' becomes 收据, '2' 普通发票, '3' 增值税发票. Other values stay
    // as they are, and a name once written cannot match a later code.
    const QStringList kinds{QStringLiteral("收据"), QStringLiteral("普通发票"), QStringLiteral("增值税发票")};
    for (int i = 0; i < kinds.size(); ++i)
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgcb_bak] SET [fplx]=%1 WHERE [fplx]='%2'").arg(q(kinds[i]), QString::number(i + 1)));
}

// The exact reading of the stored value is preferred; ValCents steps in only when that yields
// nothing.
vb::Cents bufferAmount(const QVariant& stored)
{
    if (const auto exact = vb::Cents::tryParse(stored))
        return *exact;
    return vb::ValCents(stored);
}

// A price adjustment stores a line per goods and warehouse (the warehouse's position in hsdj): the
// first warehouse's row carries the total of all, the others go.
void sumPriceAdjustments()
{
    using Key = std::tuple<QString, QString, QString>;
    // Rows of one document, goods and sequence number share a total, whatever their warehouse.
    // Amounts of 10.00, -2.50 and 4.00 for positions 1 to 3 leave one row with 11.50.
    std::map<Key, vb::Cents> totals;
    auto rows = mdlDAO::OpenRecordset(QStringLiteral("SELECT [dh], [hwdm], [sxh], [qian] FROM [jxcgcb_bak]"));
    for (; !rows->eof(); rows->moveNext()) {
        const Key key{JxcSql::text(rows, QStringLiteral("dh")), JxcSql::text(rows, QStringLiteral("hwdm")),
                      JxcSql::text(rows, QStringLiteral("sxh"))};
        totals[key] += bufferAmount(rows->field(QStringLiteral("qian")));
    }
    // All totals are complete before the first row is rewritten. The deletion comes last, since
    // the rows it removes hold part of the sums.
    for (const auto& [key, total] : totals)
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgcb_bak] SET [qian]=%1 WHERE [dh]=%2 AND [hwdm]=%3 AND [sxh]=%4 "
                                          "AND [hsdj]='1'")
                               .arg(q(total.toText()), q(std::get<0>(key)), q(std::get<1>(key)), q(std::get<2>(key))));
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgcb_bak] WHERE Val([hsdj])>1"));
}

} // namespace

// Returns 1 after the commit and 0 after a reported error. A month without matching documents is
// no error: the result is 1 and the buffer is empty.
int FillMonthPrintBuffer(const QString& djlx, const QString& year, const QString& month, int posted)
{
    try {
        mdlDAO::Transaction transaction;
        mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [jxcgcb_bak]"));
        const QString filter = bufferHeaderFilter(djlx, int(vb::Val(year)), int(vb::Val(month)), posted);
        // Payments and receipts skip the later steps: their copy fills no account column, and
        // their fplx holds a settlement kind, not an invoice code.
        if (djlx == QLatin1String("J06") || djlx == QLatin1String("J16")) {
            copyPayments(djlx, filter);
        } else {
            copyGoodsDocuments(djlx, filter);
            // The steps from here on rewrite rows in the buffer, so they must follow the copy, and
            // they stay inside the transaction so that an error in any of them undoes the copy
            // too.
            nameAccounts();
            if (isTypeOf(djlx, {"J01", "J02", "J04", "J11", "J12", "J14", "J17"}))
                nameInvoiceKinds();
            if (djlx == QLatin1String("J27"))
                sumPriceAdjustments();
        }
        transaction.Commit();
        return 1;
    } catch (const std::exception& error) {
        mdlGlobal::ReportError(error);
        return 0;
    }
}

} // namespace Kv_Jxc
