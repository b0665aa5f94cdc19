/*
 * Carries the opening stock between the grid and two tables: one row per item and warehouse in
 * jxckcyeb, and the opening batches in jxckcgcb. Texts are parsed into exact decimals and whole
 * cents, summed there and formatted again, so no figure passes through floating point. Both saves
 * hand mdlDAO::runCheckedWrite two callbacks: one reads the book again and returns a refusal text,
 * the other writes. The closing figures tie the tables together: SaveBatches stores the batch
 * totals as JS and JZ, and Save takes them from the batches again for batch-valued items.
 */
#include "inventory/store/JxcOpeningStock.h"

#include "core/CheckedWrite.h"
#include "core/LoadedRecord.h"
#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "inventory/store/JxcSql.h"

#include <QHash>

namespace JxcOpeningStock {

namespace {

using JxcSql::q;

// Stands in the order of enum Value, because storedValues uses one index for both the column and
// the value. Quantities sit at even places and amounts at odd ones, which IsAmount relies on.
const std::array<const char*, ValueCount> kColumns{"JSDEBIT", "JFDEBIT", "JSCREDIT", "JFCREDIT", "JS", "JZ"};

// A setting outside the range is moved to its nearer end: -1 becomes 0 and 12 becomes 9.
int clampDigits(int digits) { return qBound(0, digits, 9); }

// Text that cannot be parsed counts as zero and raises no error.
vb::Scaled quantityOf(const QString& text, int qtyDigits)
{
    return vb::Scaled::tryParse(text, clampDigits(qtyDigits)).value_or(vb::Scaled());
}

// As quantityOf: text that is no amount counts as zero cents.
vb::Cents amountOf(const QString& text) { return vb::Cents::tryParse(text).value_or(vb::Cents()); }

// Blank text stays empty instead of becoming "0", because Save must tell a missing side of a pair
// from a zero.
QString plain(const QString& text, bool amount, int qtyDigits)
{
    if (text.trimmed().isEmpty())
        return {};
    return amount ? amountOf(text).toText() : quantityOf(text, qtyDigits).toText();
}

// Closing stock of the item's opening batches in the warehouse, when it has any.
bool batchTotals(const QString& item, const QString& warehouse, int qtyDigits, QString& quantity, QString& amount)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [sl], [je] FROM [jxckcgcb] WHERE [fsrq]='13' AND [chdm]=%1 AND [ckdm]=%2")
                                        .arg(q(item), q(warehouse)));
    // Without batches the two outputs stay untouched, so Save, which ignores the result, keeps the
    // closing figures of the grid row.
    if (rs->eof())
        return false;
    vb::Scaled qty = vb::Scaled::fromUnits(0, clampDigits(qtyDigits));
    vb::Cents value;
    for (; !rs->eof(); rs->moveNext()) {
        qty += quantityOf(JxcSql::text(rs, QStringLiteral("sl")), qtyDigits);
        // Added as whole cents, so no rounding error builds up over many batches.
        value = vb::Cents::fromCents(value.cents() + amountOf(JxcSql::text(rs, QStringLiteral("je"))).cents());
    }
    quantity = qty.rescaled(clampDigits(qtyDigits)).toText();
    amount = value.toText();
    return true;
}

// Several of these values go into the SQL without quotes, where an empty text would leave a gap
// and break the statement.
QString numberOrZero(const QString& text) { return text.isEmpty() ? QStringLiteral("0") : text; }

// Inside a save: what the warehouse or the item the rows name says when another operator removed it.
QString goneWarehouse(const QString& warehouse)
{
    return mdlDAO::RecordExists(QStringLiteral("cangkudingyi"), QStringLiteral("[ckdm]=") + q(warehouse))
               ? QString()
               : QStringLiteral("仓库‘%1’已被其他用户删除，不能保存！").arg(warehouse);
}

// As goneWarehouse: an empty result means that the item is still in the book.
QString goneItem(const QString& item)
{
    return mdlDAO::RecordExists(QStringLiteral("cunhuodaima"), QStringLiteral("[chdm]=") + q(item))
               ? QString()
               : QStringLiteral("货物‘%1’已被其他用户删除，不能保存！").arg(item);
}

} // namespace

bool IsBatchMethod(const QString& method)
{
    return method == QStringLiteral("F01") || method == QStringLiteral("F02") || method == QStringLiteral("F05");
}

QList<Choice> Categories()
{
    QList<Choice> out;
    // A leaf is a category that no other row names as its parent in chlbsjbm; the second EXISTS
    // drops leaves without items.
    auto rs = mdlDAO::OpenRecordset(QStringLiteral(
        "SELECT [chlbdm], [chlbmc] FROM [cunhuoleibie] AS c WHERE NOT EXISTS (SELECT 1 FROM [cunhuoleibie] AS s WHERE "
        "s.[chlbsjbm]=c.[chlbdm]) AND EXISTS (SELECT 1 FROM [cunhuodaima] AS i WHERE i.[chlb]=c.[chlbdm]) ORDER BY [chlbdm]"));
    for (; !rs->eof(); rs->moveNext())
        out.append({JxcSql::text(rs, QStringLiteral("chlbdm")), JxcSql::text(rs, QStringLiteral("chlbmc"))});
    return out;
}

QList<Choice> Warehouses()
{
    QList<Choice> out;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [ckdm], [ckmc] FROM [cangkudingyi] ORDER BY [ckdm]"));
    for (; !rs->eof(); rs->moveNext())
        out.append({JxcSql::text(rs, QStringLiteral("ckdm")), JxcSql::text(rs, QStringLiteral("ckmc"))});
    return out;
}

// Gives one spelling per value: with 2 decimals "1234.5" becomes "1,234.50", while zero and
// unreadable text become empty. Load, Save and changedRows compare or store these texts as they
// are, so a change of format here changes what counts as a changed row.
QString FormatQuantity(const QString& value, int qtyDigits)
{
    const vb::Scaled qty = quantityOf(value, qtyDigits).rescaled(clampDigits(qtyDigits));
    return qty.isZero() ? QString() : qty.toGrouped();
}

QString FormatAmount(const QString& value)
{
    const vb::Cents amount = amountOf(value);
    return amount.isZero() ? QString() : amount.toGrouped();
}

// Unlike FormatAmount this shows a zero sum as "0.00", also for an empty list. "0.10" and "0.20"
// are added as 10 + 20 cents and give "0.30".
QString SumAmounts(const QStringList& values)
{
    qint64 cents = 0;
    for (const QString& value : values)
        cents += amountOf(value).cents();
    return vb::Cents::fromCents(cents).toGrouped();
}

namespace {

// The item's values in the warehouse (summed over every warehouse when it is empty), as the grid shows them.
std::array<QString, ValueCount> storedValues(const QString& item, const QString& warehouse, int qtyDigits)
{
    // Without a warehouse the filter names the item alone, so its rows in every warehouse are
    // summed.
    QString filter = QStringLiteral("[chdm]=") + q(item);
    if (!warehouse.isEmpty())
        filter += QStringLiteral(" AND [ckdm]=") + q(warehouse);
    auto stock = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [jxckcyeb] WHERE ") + filter);
    std::array<QStringList, ValueCount> parts;
    // Null becomes an empty text, which the sums below count as zero.
    for (; !stock->eof(); stock->moveNext())
        for (int v = 0; v < ValueCount; ++v)
            parts[v] << vb::CStr(vb::Nz(stock->field(QString::fromLatin1(kColumns[v])), QString()));
    // An item without a stored row ends with sums of zero and therefore empty texts, just like a
    // row that holds zeros; the comparisons in changedRows do not tell the two apart.
    std::array<QString, ValueCount> values;
    for (int v = 0; v < ValueCount; ++v) {
        if (IsAmount(v)) {
            // The sum comes back grouped and is read once more, because only FormatAmount turns a
            // zero into an empty text.
            values[v] = FormatAmount(SumAmounts(parts[v]));
        } else {
            vb::Scaled sum = vb::Scaled::fromUnits(0, clampDigits(qtyDigits));
            for (const QString& part : parts[v])
                sum += quantityOf(part, qtyDigits);
            values[v] = FormatQuantity(sum.toText(), qtyDigits);
        }
    }
    return values;
}

// Inside the save: each row the grid changed names an item and a warehouse still in the book, and
// the book still holds the row as the grid loaded it.
QString changedRows(const QString& warehouse, const QList<Row>& loaded, const QList<Row>& changed, int qtyDigits)
{
    // One warehouse holds for the whole save, so it is tested once, before the rows.
    if (QString gone = goneWarehouse(warehouse); !gone.isEmpty())
        return gone;
    // Keyed by the folded code, so that a code is found whatever its case. The pointers lead into
    // loaded, which must stay unchanged while they are in use.
    QHash<QString, const Row*> shown;
    for (const Row& row : loaded)
        shown.insert(JxcSql::foldedCode(row.code), &row);
    for (const Row& row : changed) {
        if (QString gone = goneItem(row.code); !gone.isEmpty())
            return gone;
        // The comparison is by text, so qtyDigits must be the value Load was given: "5.00" and
        // "5.000" would pass for a change and refuse the save. A row that was not loaded has
        // nothing to be compared with and needs only its item to exist.
        const Row* before = shown.value(JxcSql::foldedCode(row.code));
        if (before && storedValues(row.code, warehouse, qtyDigits) != before->values)
            return loadedrecord::kChangedRecordMessage;
    }
    return {};
}

} // namespace

QList<Row> Load(const QString& category, const QString& warehouse, int qtyDigits)
{
    QList<Row> rows;
    // An empty category leaves the condition out, which lists the items of all categories.
    const QString where = category.isEmpty() ? QString() : QStringLiteral(" WHERE [chlb]=") + q(category);
    auto items = mdlDAO::OpenRecordset(QStringLiteral("SELECT [chdm], [chmc], [chjjfs] FROM [cunhuodaima]") + where +
                                       QStringLiteral(" ORDER BY [chdm]"));
    for (; !items->eof(); items->moveNext()) {
        Row row{JxcSql::text(items, QStringLiteral("chdm")), JxcSql::text(items, QStringLiteral("chmc")),
                JxcSql::text(items, QStringLiteral("chjjfs")), {}};
        // One query per item; an item with no stock row is still listed, with empty values.
        row.values = storedValues(row.code, warehouse, qtyDigits);
        rows.append(row);
    }
    return rows;
}

QString Save(const QString& warehouse, const QList<Row>& loaded, const QList<Row>& rows, int qtyDigits)
{
    // Load shows sums over all warehouses when none is chosen, and a sum belongs to no single row,
    // so nothing is written. The empty result reads the same as a successful save.
    if (warehouse.isEmpty())
        return {};
    QHash<QString, const Row*> shown;
    for (const Row& row : loaded)
        shown.insert(JxcSql::foldedCode(row.code), &row);
    QList<Row> changed;
    // A row counts as changed when any of its six texts differs or when loaded has no row of that
    // code.
    for (const Row& row : rows)
        if (const Row* before = shown.value(JxcSql::foldedCode(row.code)); !before || before->values != row.values)
            changed.append(row);
    // With nothing changed, no write is started and the existence checks do not run either.
    if (changed.isEmpty())
        return {};
    return mdlDAO::runCheckedWrite([&] { return changedRows(warehouse, loaded, changed, qtyDigits); }, [&] {
        for (const Row& row : changed) {
            std::array<QString, ValueCount> v;
            for (int i = 0; i < ValueCount; ++i)
                v[i] = plain(row.values[i], IsAmount(i), qtyDigits);
            // Steps over the pairs 0/1, 2/3 and 4/5. Quantity "5" with an empty amount clears
            // both, and numberOrZero then writes 0 and 0; an entered "0" is not empty and leaves
            // its partner alone.
            for (int i = 0; i < ValueCount; i += 2)
                if (v[i].isEmpty() || v[i + 1].isEmpty())
                    v[i].clear(), v[i + 1].clear();
            // Must follow the pair rule: the batch totals replace whatever the closing pair held,
            // even when it was just cleared.
            if (IsBatchMethod(row.method))
                batchTotals(row.code, warehouse, qtyDigits, v[ClosingQty], v[ClosingAmount]);
            // Both codes go into a single arg call, which replaces in one pass, so a "%2" inside a
            // code is not taken for a placeholder. For the same reason the key is appended to the
            // UPDATE after its own arg call.
            const QString key = QStringLiteral(" WHERE [CHDM]=%1 AND [CKDM]=%2").arg(q(row.code), q(warehouse));
            // mid(7) cuts off the seven characters of " WHERE ", since RecordExists takes the bare
            // condition.
            if (mdlDAO::RecordExists(QStringLiteral("jxckcyeb"), key.mid(7)))
                mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxckcyeb] SET [JSDEBIT]=%1, [JFDEBIT]=%2, [JSCREDIT]=%3, [JFCREDIT]=%4, "
                                                  "[JS]=%5, [JZ]=%6")
                                       .arg(numberOrZero(v[0]), numberOrZero(v[1]), numberOrZero(v[2]), numberOrZero(v[3]),
                                            q(numberOrZero(v[4])), q(numberOrZero(v[5]))) +
                                   key);
            else
                mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [jxckcyeb] ([CHDM], [CKDM], [JSDEBIT], [JFDEBIT], [JSCREDIT], "
                                                  "[JFCREDIT], [JS], [JZ]) VALUES (%1, %2, %3, %4, %5, %6, %7, %8)")
                                       .arg(q(row.code), q(warehouse), numberOrZero(v[0]), numberOrZero(v[1]),
                                            numberOrZero(v[2]), numberOrZero(v[3]), q(numberOrZero(v[4])), q(numberOrZero(v[5]))));
        }
    });
}

QList<Batch> LoadBatches(const QString& item, const QString& warehouse)
{
    QList<Batch> out;
    // The order is that of text, so of the automatic numbers "10" comes before "2".
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [pc], [sl], [je], [rkrq] FROM [jxckcgcb] WHERE [fsrq]='13' AND "
                                                   "[chdm]=%1 AND [ckdm]=%2 ORDER BY [pc]")
                                        .arg(q(item), q(warehouse)));
    for (; !rs->eof(); rs->moveNext())
        out.append({JxcSql::text(rs, QStringLiteral("pc")), JxcSql::text(rs, QStringLiteral("sl")),
                    JxcSql::text(rs, QStringLiteral("je")), JxcSql::text(rs, QStringLiteral("rkrq"))});
    return out;
}

// An empty result also marks a row as not counting: CheckBatches and replaceBatches both skip such
// rows, so they must go on sharing this test. Quantity "3" and amount "10.00" with 2 price
// decimals give "3.33".
QString UnitCost(const Batch& batch, int priceDigits)
{
    const vb::Scaled qty = quantityOf(batch.quantity, 9);
    const vb::Cents amount = amountOf(batch.amount);
    // Also keeps the division below from meeting a zero quantity.
    if (qty.isZero() || amount.isZero())
        return {};
    return vb::divide(amount.toScaled(), qty, clampDigits(priceDigits)).toGrouped();
}

BatchRefusal CheckBatches(const QList<Batch>& rows, bool specific, int priceDigits)
{
    // In automatic mode replaceBatches numbers the rows itself, so there is no entered number to
    // test.
    if (!specific)
        return {};
    for (int r = 0; r < rows.size(); ++r) {
        if (UnitCost(rows[r], priceDigits).isEmpty())
            continue;
        const QString pc = rows[r].pc.trimmed();
        if (pc.isEmpty())
            return {QStringLiteral("请输入第%1行的批次号!").arg(r + 1), r};
        // Numbers are compared trimmed but case for case: " A1" equals "A1", "a1" does not. When
        // the first and third rows clash, the message names rows 1 and 3 and the index returned is
        // 0.
        for (int o = 0; o < rows.size(); ++o)
            if (o != r && !UnitCost(rows[o], priceDigits).isEmpty() && rows[o].pc.trimmed() == pc)
                return {QStringLiteral("第%1行与第%2行的批次号相同，请修改批次号！").arg(r + 1).arg(o + 1), r};
    }
    return {};
}

namespace {

BatchTotals replaceBatches(const QString& item, const QString& warehouse, const QList<Batch>& rows, bool specific,
                           int qtyDigits, int priceDigits)
{
    const int digits = clampDigits(qtyDigits);
    vb::Scaled qty = vb::Scaled::fromUnits(0, digits);
    qint64 cents = 0;
    BatchTotals totals;
    // The old batches go before the new ones are written, so this must run inside the write of
    // SaveBatches; a failure halfway would otherwise leave the item with part of its batches.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxckcgcb] WHERE [fsrq]='13' AND [chdm]=%1 AND [ckdm]=%2").arg(q(item), q(warehouse)));
    for (const Batch& batch : rows) {
        const QString cost = UnitCost(batch, priceDigits);
        if (cost.isEmpty())
            continue;
        // Raised only for rows that are kept, so automatic numbers have no gaps: if the second of
        // three rows has no cost, the others become 1 and 2.
        ++totals.count;
        const vb::Scaled batchQty = quantityOf(batch.quantity, digits);
        const vb::Cents batchAmount = amountOf(batch.amount);
        // Sums the very values that are inserted, so the closing stock agrees with its batches.
        qty += batchQty;
        cents += batchAmount.cents();
        const QString pc = specific ? batch.pc.trimmed() : QString::number(totals.count);
        // UnitCost returns grouped text, so its commas are taken out before storing: "1,234.50"
        // goes in as "1234.50".
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [jxckcgcb] ([chdm], [ckdm], [sl], [dj], [je], [rkrq], [pc], [fsrq]) "
                                          "VALUES (%1, %2, %3, %4, %5, %6, %7, '13')")
                               .arg(q(item), q(warehouse), q(batchQty.toText()), q(QString(cost).remove(u',')),
                                    q(batchAmount.toText()), q(batch.date), q(pc)));
    }
    totals.quantity = qty.toText();
    totals.amount = vb::Cents::fromCents(cents).toText();
    // Only JS and JZ are touched; receipts and issues of an existing row stay. When no row was
    // kept, the batches are gone and the closing stock becomes zero.
    const QString key = QStringLiteral("[CHDM]=%1 AND [CKDM]=%2").arg(q(item), q(warehouse));
    if (mdlDAO::RecordExists(QStringLiteral("jxckcyeb"), key))
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxckcyeb] SET [JS]=%1, [JZ]=%2 WHERE ").arg(q(totals.quantity), q(totals.amount)) + key);
    else
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [jxckcyeb] ([CHDM], [CKDM], [JS], [JZ]) VALUES (%1, %2, %3, %4)")
                               .arg(q(item), q(warehouse), q(totals.quantity), q(totals.amount)));
    return totals;
}

} // namespace

namespace {

// BatchesDigest and SaveBatches must use this same text, since a digest of another query would
// never match. Sorting on past pc gives batches that share a number a steady order.
QString batchesSql(const QString& item, const QString& warehouse)
{
    return QStringLiteral("SELECT [pc], [sl], [dj], [je], [rkrq] FROM [jxckcgcb] WHERE [fsrq]='13' AND [chdm]=%1 AND [ckdm]=%2 "
                          "ORDER BY [pc], [sl], [je], [rkrq]")
        .arg(q(item), q(warehouse));
}

} // namespace

QByteArray BatchesDigest(const QString& item, const QString& warehouse) { return loadedrecord::Fingerprint(batchesSql(item, warehouse)); }

BatchTotals SaveBatches(const QString& item, const QString& warehouse, const QByteArray& loaded, const QList<Batch>& rows,
                        bool specific, int qtyDigits, int priceDigits)
{
    BatchTotals totals;
    // The missing item or warehouse is tested first, so the operator reads the exact cause and not
    // the general message about a changed record.
    const auto refusal = [&] {
        if (QString gone = goneItem(item); !gone.isEmpty())
            return gone;
        if (QString gone = goneWarehouse(warehouse); !gone.isEmpty())
            return gone;
        return loadedrecord::Unchanged(batchesSql(item, warehouse), loaded) ? QString() : loadedrecord::kChangedRecordMessage;
    };
    // The write replaces totals as a whole, and the refusal is assigned only after the call has
    // returned, so it is not overwritten.
    totals.refusal = mdlDAO::runCheckedWrite(refusal, [&] { totals = replaceBatches(item, warehouse, rows, specific, qtyDigits, priceDigits); });
    return totals;
}

} // namespace JxcOpeningStock
