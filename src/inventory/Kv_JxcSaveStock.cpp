// Saving the stock documents and checking their batches. A refused save has changed nothing: not the
// book, not the counters, not the document the form handed in.
#include "inventory/Kv_JxcSaveStock.h"

#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "inventory/JxcLayers.h"
#include "inventory/JxcSql.h"
#include "inventory/KvJxc.h"
#include "platform/error/NumberedError.h"
#include "platform/vb/vb.h"

#include <QVariantMap>

#include <climits>
#include <functional>
#include <optional>

namespace Kv_Jxc {

namespace stocksave {

using JxcSql::q;

const QString kFlowCounter = QStringLiteral("进销存业务流");
const QString kStockCounter = QStringLiteral("smallid");
const QString kModule = QStringLiteral("进销存");

// ---- The save protocol: the steps every document save takes

int monthOf(const QString& date) { return date.section(u'-', 1, 1).trimmed().toInt(); }

// The body runs on a copy of the document in one transaction, committed only when it returns 0; a
// refusal or a database error leaves the book and the caller's document as they were.
template <typename Body>
int runSave(StockDocument& doc, Body body)
{
    StockDocument work = doc;
    try {
        mdlDAO::Transaction transaction;
        if (IsMonthClosed(monthOf(work.date)))
            return SaveCode::MonthClosed;
        const int result = body(work);
        if (result != SaveCode::Stored)
            return result;
        transaction.Commit();
    } catch (const errors::NumberedError&) {
        errors::logDropped("saving a stock document (rolled back, reported as a database error)");
        return SaveCode::DatabaseError;
    }
    doc = work;
    return SaveCode::Stored;
}

// A new document takes the next id, flow number and stock sequence number; one saved before is
// removed, to be written again under its own (a missing header is written again all the same).
void takeNumbers(StockDocument& doc)
{
    if (doc.isNew) {
        doc.flowNumber = GetNextCounter(kFlowCounter);
        doc.id = GetNextCounter(doc.type);
        doc.smallId = GetNextCounter(kStockCounter);
    } else {
        DeleteDocumentById(doc.type, qint64(vb::Val(doc.id)));
    }
}

// The counters move on only with a stored new document.
void finishSave(const StockDocument& doc)
{
    if (doc.isNew) {
        IncrementCounter(kFlowCounter);
        IncrementCounter(doc.type);
        IncrementCounter(kStockCounter);
        KvJxc::AdvanceDocumentNumber(doc.type);
    }
    RememberDocumentSummary(doc.type, doc.sheet.field(6));
}

void insertRow(const QString& table, const QVariantMap& columns)
{
    QStringList names;
    QStringList values;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        names << mdlDAO::QuoteIdentifier(it.key());
        values << mdlDAO::SqlLiteral(it.value());
    }
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(mdlDAO::QuoteIdentifier(table), names.join(u','), values.join(u',')));
}

// The header goes first, so that the batch check of a line sees the lines above it as stock this
// document moves; then the lines; then the counters of a new document.
template <typename Lines>
int storeDocument(const StockDocument& doc, const QVariantMap& header, Lines writeLines)
{
    insertRow(QStringLiteral("jxcgczb"), header);
    if (const int refused = writeLines())
        return refused;
    finishSave(doc);
    return SaveCode::Stored;
}

bool staffExists(const QString& code) { return CodeExists(QStringLiteral("职员"), code); }
bool warehouseExists(const QString& code) { return CodeExists(QStringLiteral("仓库"), code); }
bool departmentPasses(const QString& code) { return code.isEmpty() || CodeExists(QStringLiteral("部门"), code); }
bool numberFree(const StockDocument& doc) { return IsDocumentNumberFree(doc.type, doc.sheet.field(2)); }

QStringList firstColumn(const QString& sql)
{
    QStringList texts;
    for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext())
        texts << vb::Trim(vb::CStr(vb::Nz(rs->field(0), QString())));
    return texts;
}

QStringList journalWords() { return firstColumn(QStringLiteral("SELECT [lb] FROM [m4box] WHERE [pzlbsx]='记帐凭证'")); }

int codeOfWriterRefusal(int result)
{
    switch (result) {
    case kMonthClosed: return SaveCode::MonthClosed;
    case kVoucherDbError:
    case kVoucherUnbalanced: return result;
    default: return SaveCode::VoucherLineRefused + result;
    }
}

// Separated from the ledger, or a document that writes none: the voucher it had goes (when it is to
// be replaced) and it keeps none.
void dropDocumentVoucher(StockVoucher& v, const QString& date)
{
    const QString number = v.number.trimmed();
    if (!number.isEmpty() && v.keepNumber)
        DeleteOldVoucher(true, number, v.word, v.header.month ? v.header.month : monthOf(date), kModule);
    v.number.clear();
}

// Joined with the ledger: the proposal is written under the document's word (the first journal word
// when it has none), replacing its old voucher when the number is kept. Leaves the number written.
int writeDocumentVoucher(StockVoucher& v, const QString& date)
{
    if (!KvJxc::IsJoinedWithLedger()) {
        dropDocumentVoucher(v, date);
        return SaveCode::Stored;
    }
    const QStringList words = journalWords();
    if (words.isEmpty())
        return SaveCode::NoVoucherWord;
    if (v.word.trimmed().isEmpty())
        v.word = words.first();
    VoucherHeader& h = v.header;
    if (h.year == 0) {
        h.year = date.section(u'-', 0, 0).toInt();
        h.month = monthOf(date);
        h.day = date.section(u'-', 2, 2).toInt();
    }
    h.module = kModule;
    h.word = v.word;
    h.oldNumber = v.number.trimmed();
    h.number = v.number.trimmed();
    h.replace = v.keepNumber && !h.number.isEmpty();
    const int result = WriteVoucher(h, v.lines);
    if (result >= 0)
        return codeOfWriterRefusal(result);
    v.number = QString::number(-result);
    return SaveCode::Stored;
}

// The columns every stock document header carries.
QVariantMap headerColumns(const StockDocument& doc)
{
    return {{QStringLiteral("id"), qint64(vb::Val(doc.id))},
            {QStringLiteral("djlx"), doc.type},
            {QStringLiteral("fsrq"), doc.date},
            {QStringLiteral("smallid"), qint64(vb::Val(doc.smallId))},
            {QStringLiteral("dh"), doc.sheet.field(2)},
            {QStringLiteral("zy"), doc.sheet.field(6)},
            {QStringLiteral("jsra"), doc.sheet.field(9)},
            {QStringLiteral("zdr"), doc.preparer},
            {QStringLiteral("LSZD3"), doc.flowNumber}};
}

void addVoucherColumns(QVariantMap& header, const StockVoucher& v)
{
    header.insert(QStringLiteral("pzlx"), v.number.isEmpty() ? QString() : v.word);
    header.insert(QStringLiteral("pzh"), v.number);
}

// The offsetting account of a warehouse document, the account of a price adjustment.
void addAccountColumns(QVariantMap& header, const StockDocument& doc)
{
    header.insert(QStringLiteral("KJKM"), doc.account.trimmed());
    header.insert(QStringLiteral("HSXML"), doc.accountClass.trimmed());
    header.insert(QStringLiteral("HSXMDM"), doc.accountItem.trimmed());
}

QString documentFilter(const StockDocument& doc)
{
    return QStringLiteral("[djlx]=%1 AND [dh]=%2").arg(q(doc.type), q(doc.sheet.field(2)));
}

// Header totals are kept in cents, written "#0.00".
void setHeaderTotal(const StockDocument& doc, qint64 cents)
{
    const QString total = q(vb::Cents::fromCents(cents * 100).toText());
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [jkhj]=%1, [zhj]=%1 WHERE %2").arg(total, documentFilter(doc)));
}

// A grid amount is whole cents as decimal text; a fraction rounds half away from zero.
qint64 gridCents(const QString& text)
{
    const auto value = vb::Scaled::tryParse(text, 0);
    return value ? value->units() : qint64(0);
}

QString yuanText(qint64 cents) { return vb::Cents::fromCents(cents).toText(); }

QVariant batchValue(const QString& batch) { return batch.isEmpty() ? QVariant() : QVariant(batch.toLongLong()); }

// The line columns every stock line carries; sxh counts the lines stored so far.
QVariantMap lineColumns(const StockDocument& doc, int sxh, const QString& goods)
{
    return {{QStringLiteral("djlx"), doc.type},
            {QStringLiteral("dh"), doc.sheet.field(2)},
            {QStringLiteral("sxh"), sxh},
            {QStringLiteral("hwdm"), goods}};
}

// ---- The batch check

std::optional<qint64> batchNumber(const QString& batch)
{
    bool ok = false;
    const qint64 n = batch.trimmed().toLongLong(&ok);
    return ok && n > 0 && n <= INT_MAX ? std::optional<qint64>(n) : std::nullopt;
}

bool isBatchValued(const QString& goods)
{
    return mdlDAO::RecordExists(QStringLiteral("cunhuodaima"), QStringLiteral("[chdm]=%1 AND [chjjfs]='F05'").arg(q(goods)));
}

bool inOpeningLayers(const QString& goods, const QString& warehouse, qint64 batch)
{
    const QString month = QString::number(JxcLayers::RebuildMonths().constLast());
    return mdlDAO::RecordExists(QStringLiteral("jxckcgcb"), QStringLiteral("[chdm]=%1 AND [ckdm]=%2 AND [fsrq]=%3 AND Val([pc])=%4")
                                                                .arg(q(goods), q(warehouse), q(month), QString::number(batch)));
}

// A stock line of the goods and batch under a receipt into the warehouse (a transfer receives into
// its cka; J00 is the opening stock of old books), of any date, or only of stock documents before
// the sequence number given.
bool received(const QString& goods, const QString& warehouse, qint64 batch, std::optional<double> before)
{
    QString sql = QStringLiteral(
                      "SELECT Count(*) FROM [jxcgcfb] AS l INNER JOIN [jxcgczb] AS h ON l.[djlx]=h.[djlx] AND l.[dh]=h.[dh] "
                      "WHERE l.[hwdm]=%1 AND l.[pc]=%2 AND h.[cka]=%3 "
                      "AND h.[djlx] IN ('J03','J15','J22','J23','J24','J25','J28','J00')")
                      .arg(q(goods), QString::number(batch), q(warehouse));
    if (before)
        sql += QStringLiteral(" AND h.[smallid]<") + QString::number(*before, 'f', 0);
    return vb::Val(mdlDAO::GetScalar(sql)) > 0;
}

// ---- Lines shared by the families

struct LineTotals {
    int stored = 0;
    qint64 cents = 0;
};

bool goodsExists(const QString& code) { return CodeExists(QStringLiteral("货物"), code); }

} // namespace stocksave

int CheckBatch(int row, const QString& goods, const QString& warehouse, const QString& quantity, bool receipt,
               QString& batch, const QString& smallId)
{
    if (goods.trimmed().isEmpty())
        return 0;
    if (vb::Val(quantity) == 0 || !stocksave::isBatchValued(goods.trimmed())) {
        batch.clear();
        return 0;
    }
    const auto number = stocksave::batchNumber(batch);
    if (!number)
        return SaveCode::BatchMissing + row;
    batch = QString::number(*number);
    const bool opening = stocksave::inOpeningLayers(goods.trimmed(), warehouse, *number);
    if (receipt)
        return opening || stocksave::received(goods.trimmed(), warehouse, *number, std::nullopt) ? SaveCode::BatchConflict + row : 0;
    return opening || stocksave::received(goods.trimmed(), warehouse, *number, vb::Val(smallId)) ? 0 : SaveCode::BatchConflict + row;
}

// ---- Goods notes

namespace stocksave {

struct GoodsNote {
    bool purchase;  // supplier (gys) rather than customer (LSZD2)
    bool receipt;   // into the warehouse: J03, J15, which also write a voucher and totals
};

struct NoteColumns {
    int source, quantity, loss, price, amount, batch, goods;
};

NoteColumns noteColumns(const QString& type)
{
    if (type == QStringLiteral("J03"))
        return {3, 4, 5, 6, 7, 8, 9};
    return {3, 4, -1, 5, 6, 7, 8};
}

int writeNoteLines(StockDocument& doc, const GoodsNote& kind, LineTotals& totals)
{
    const NoteColumns c = noteColumns(doc.type);
    const QString warehouse = doc.sheet.field(7);
    const bool purchaseReceipt = doc.type == QStringLiteral("J03");
    const bool salesIssue = doc.type == QStringLiteral("J13");
    for (int row = 1; row <= kGridRows; ++row) {
        const QString goods = doc.sheet.cell(row, c.goods);
        const QString quantity = doc.sheet.cell(row, c.quantity);
        if (goods.isEmpty() || vb::Val(quantity) == 0)
            continue;
        if (!goodsExists(goods))
            return row;
        QString batch = doc.sheet.cell(row, c.batch);
        if (const int refused = CheckBatch(row, goods, warehouse, quantity, kind.receipt, batch, doc.smallId))
            return refused;
        QVariantMap line = lineColumns(doc, ++totals.stored, goods);
        line.insert(QStringLiteral("ydhsl"), doc.sheet.cell(row, c.source));
        line.insert(QStringLiteral("sl"), quantity);
        line.insert(QStringLiteral("pc"), batchValue(batch));
        if (salesIssue) {
            line.insert(QStringLiteral("dj"), doc.sourcePrices.value(row).trimmed());
            line.insert(QStringLiteral("je"), doc.sourceAmounts.value(row).trimmed());
        } else {
            const qint64 cents = gridCents(doc.sheet.cell(row, c.amount));
            line.insert(QStringLiteral("dj"), doc.sheet.cell(row, c.price));
            line.insert(QStringLiteral("je"), yuanText(cents));
            if (kind.receipt)
                totals.cents += cents;
        }
        if (purchaseReceipt) {
            line.insert(QStringLiteral("sh"), doc.sheet.cell(row, c.loss));
            line.insert(QStringLiteral("hsdj"), doc.unitCosts.value(row).trimmed());
        }
        insertRow(QStringLiteral("jxcgcfb"), line);
    }
    return SaveCode::Stored;
}

int saveGoodsNote(StockDocument& doc, const GoodsNote& kind)
{
    return runSave(doc, [&kind](StockDocument& d) {
        takeNumbers(d);
        const QString party = d.sheet.field(3);
        if (!CodeExists(kind.purchase ? QStringLiteral("供应商") : QStringLiteral("客户"), party))
            return kind.purchase ? SaveCode::UnknownSupplier : SaveCode::UnknownCustomer;
        if (!warehouseExists(d.sheet.field(7)))
            return SaveCode::UnknownWarehouse;
        if (!staffExists(d.sheet.field(9)))
            return SaveCode::UnknownStaff;
        if (!numberFree(d))
            return SaveCode::NumberTaken;
        QVariantMap header = headerColumns(d);
        header.insert(kind.purchase ? QStringLiteral("gys") : QStringLiteral("LSZD2"), party);
        header.insert(QStringLiteral("cka"), d.sheet.field(7));
        header.insert(QStringLiteral("ydh"), d.sourceNumber);
        if (kind.receipt) {
            if (const int refused = writeDocumentVoucher(d.voucher, d.date))
                return refused;
            addVoucherColumns(header, d.voucher);
        }
        return storeDocument(d, header, [&] {
            LineTotals totals;
            if (const int refused = writeNoteLines(d, kind, totals))
                return refused;
            if (kind.receipt)
                setHeaderTotal(d, totals.cents);
            return SaveCode::Stored;
        });
    });
}

} // namespace stocksave

int SavePurchaseReceipt(StockDocument& doc) { return stocksave::saveGoodsNote(doc, {true, true}); }
int SaveSalesReturnReceipt(StockDocument& doc) { return stocksave::saveGoodsNote(doc, {false, true}); }
int SavePurchaseReturnIssue(StockDocument& doc) { return stocksave::saveGoodsNote(doc, {true, false}); }
int SaveSalesIssue(StockDocument& doc) { return stocksave::saveGoodsNote(doc, {false, false}); }

// ---- Warehouse documents

namespace stocksave {

enum class VoucherRule { None, DropOnly, Write };

struct WarehouseMember {
    bool receipt;
    VoucherRule voucher;
    int changeTypeClass;      // crklx the change type must have (1 stock-in, 2 stock-out), 0 none
    bool numberBeforeVoucher; // J25 checks its number before it writes its voucher
};

bool changeTypePasses(const QString& name, int crklx)
{
    if (name == (crklx == 1 ? QStringLiteral("借入") : QStringLiteral("借出")))
        return true;
    return mdlDAO::RecordExists(QStringLiteral("kcbdlxb"), QStringLiteral("[mc]=%1 AND [crklx]=%2").arg(q(name), QString::number(crklx)));
}

// The digits of the last non-zero unit price, plus 1: the material-return form shows prices with one
// less decimals than this.
void storePriceDecimals(const StockDocument& doc)
{
    int decimals = 0;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [dj] FROM [jxcgcfb] WHERE %1 ORDER BY [sxh]").arg(documentFilter(doc)));
    for (; !rs->eof(); rs->moveNext()) {
        const QString price = JxcSql::text(rs, QStringLiteral("dj"));
        if (vb::Val(price) != 0)
            decimals = price.contains(u'.') ? int(price.size() - price.indexOf(u'.') - 1) : 0;
    }
    rs->close();
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgcfb] SET [zzse]=%1 WHERE %2").arg(q(QString::number(decimals + 1)), documentFilter(doc)));
}

// The batch check of one line: its row, goods, quantity and batch (emptied where none is kept).
using LineBatchCheck = std::function<int(int row, const QString& goods, const QString& quantity, QString& batch)>;

// The grid of warehouse documents and transfers: 3 quantity, 4 unit price, 5 amount in cents, 6 batch,
// 7 goods; a line of quantity 0 is stored.
int writeWarehouseLines(StockDocument& doc, const LineBatchCheck& checkBatch, LineTotals& totals)
{
    for (int row = 1; row <= kGridRows; ++row) {
        const QString goods = doc.sheet.cell(row, 7);
        if (goods.isEmpty())
            continue;
        if (!goodsExists(goods))
            return row;
        const QString quantity = doc.sheet.cell(row, 3);
        QString batch = doc.sheet.cell(row, 6);
        if (const int refused = checkBatch(row, goods, quantity, batch))
            return refused;
        const qint64 cents = gridCents(doc.sheet.cell(row, 5));
        QVariantMap line = lineColumns(doc, ++totals.stored, goods);
        line.insert(QStringLiteral("sl"), quantity);
        line.insert(QStringLiteral("dj"), doc.sheet.cell(row, 4));
        line.insert(QStringLiteral("je"), yuanText(cents));
        line.insert(QStringLiteral("pc"), batchValue(batch));
        insertRow(QStringLiteral("jxcgcfb"), line);
        totals.cents += cents;
    }
    return SaveCode::Stored;
}

int saveWarehouseDocument(StockDocument& doc, const WarehouseMember& member)
{
    return runSave(doc, [&member](StockDocument& d) {
        takeNumbers(d);
        if (member.changeTypeClass && !changeTypePasses(d.changeType.trimmed(), member.changeTypeClass))
            return SaveCode::UnknownChangeType;
        if (!departmentPasses(d.sheet.field(7)))
            return SaveCode::UnknownDepartment;
        const QString warehouse = d.sheet.field(3);
        if (!warehouseExists(warehouse))
            return SaveCode::UnknownWarehouse;
        if (!staffExists(d.sheet.field(9)))
            return SaveCode::UnknownStaff;
        if (member.numberBeforeVoucher && !numberFree(d))
            return SaveCode::NumberTaken;
        if (member.voucher == VoucherRule::Write) {
            if (const int refused = writeDocumentVoucher(d.voucher, d.date))
                return refused;
        } else if (member.voucher == VoucherRule::DropOnly) {
            dropDocumentVoucher(d.voucher, d.date);
        }
        if (!member.numberBeforeVoucher && !numberFree(d))
            return SaveCode::NumberTaken;

        QVariantMap header = headerColumns(d);
        header.insert(QStringLiteral("cka"), warehouse);
        header.insert(QStringLiteral("bm"), d.sheet.field(7));
        addAccountColumns(header, d);
        if (member.voucher != VoucherRule::None)
            addVoucherColumns(header, d.voucher);
        if (member.changeTypeClass)
            header.insert(QStringLiteral("fph"), d.changeType.trimmed());
        if (d.type == QStringLiteral("J21"))
            header.insert(QStringLiteral("LSZD4"), d.sheet.field(20));
        return storeDocument(d, header, [&] {
            const auto checkBatch = [&](int row, const QString& goods, const QString& quantity, QString& batch) {
                return CheckBatch(row, goods, warehouse, quantity, member.receipt, batch, d.smallId);
            };
            LineTotals totals;
            if (const int refused = writeWarehouseLines(d, checkBatch, totals))
                return refused;
            setHeaderTotal(d, totals.cents);
            if (d.type == QStringLiteral("J22"))
                storePriceDecimals(d);
            return SaveCode::Stored;
        });
    });
}

} // namespace stocksave

int SaveRequisition(StockDocument& doc) { return stocksave::saveWarehouseDocument(doc, {false, stocksave::VoucherRule::None, 0, true}); }

int SaveStockReceipt(StockDocument& doc)
{
    // A material return writes no voucher; the one it had from earlier goes.
    using stocksave::VoucherRule;
    const VoucherRule rule = doc.type == QStringLiteral("J22") ? VoucherRule::DropOnly : VoucherRule::Write;
    return stocksave::saveWarehouseDocument(doc, {true, rule, 0, false});
}

int SaveOtherReceipt(StockDocument& doc) { return stocksave::saveWarehouseDocument(doc, {true, stocksave::VoucherRule::Write, 1, true}); }
int SaveOtherIssue(StockDocument& doc) { return stocksave::saveWarehouseDocument(doc, {false, stocksave::VoucherRule::None, 2, true}); }

// ---- Transfers and price adjustments

namespace stocksave {

// Each line leaves the issuing warehouse (field 3) and enters the receiving one (field 7).
int writeTransferLines(StockDocument& doc)
{
    const QString from = doc.sheet.field(3);
    const QString into = doc.sheet.field(7);
    const auto checkBatch = [&](int row, const QString& goods, const QString& quantity, QString& batch) {
        if (const int refused = CheckBatch(row, goods, from, quantity, false, batch, doc.smallId))
            return refused;
        const int refused = CheckBatch(row, goods, into, quantity, true, batch, doc.smallId);
        return refused ? refused + (SaveCode::BatchInReceivingWarehouse - SaveCode::BatchConflict) : 0;
    };
    LineTotals unstored;
    return writeWarehouseLines(doc, checkBatch, unstored);
}

QStringList warehouseCodes() { return firstColumn(QStringLiteral("SELECT [ckdm] FROM [cangkudingyi] ORDER BY [ckdm]")); }

// One line per goods and warehouse: sxh numbers the goods, hsdj the warehouse's position.
int writeAdjustmentLines(StockDocument& doc, const QStringList& warehouses)
{
    int goodsLines = 0;
    for (int row = 1; row <= kGridRows; ++row) {
        const QString goods = doc.sheet.cell(row, 5);
        if (goods.isEmpty())
            continue;
        if (!goodsExists(goods))
            return row;
        ++goodsLines;
        for (int i = 0; i < warehouses.size(); ++i) {
            QVariantMap line = lineColumns(doc, goodsLines, goods);
            line.insert(QStringLiteral("dj"), doc.sheet.cell(row, 3));
            line.insert(QStringLiteral("sl"), warehouses.at(i));
            line.insert(QStringLiteral("hsdj"), QString::number(i + 1));
            insertRow(QStringLiteral("jxcgcfb"), line);
        }
    }
    return SaveCode::Stored;
}

int saveTransfer(StockDocument& doc)
{
    return runSave(doc, [](StockDocument& d) {
        takeNumbers(d);
        if (!warehouseExists(d.sheet.field(7)))
            return SaveCode::UnknownReceivingWarehouse;
        if (!warehouseExists(d.sheet.field(3)))
            return SaveCode::UnknownWarehouse;
        if (!staffExists(d.sheet.field(9)))
            return SaveCode::UnknownStaff;
        if (!numberFree(d))
            return SaveCode::NumberTaken;
        QVariantMap header = headerColumns(d);
        header.insert(QStringLiteral("ckb"), d.sheet.field(3));
        header.insert(QStringLiteral("cka"), d.sheet.field(7));
        return storeDocument(d, header, [&] { return writeTransferLines(d); });
    });
}

int savePriceAdjustment(StockDocument& doc)
{
    return runSave(doc, [](StockDocument& d) {
        takeNumbers(d);
        if (!staffExists(d.sheet.field(9)))
            return SaveCode::UnknownStaff;
        const QStringList warehouses = warehouseCodes();
        if (warehouses.isEmpty())
            return SaveCode::NoWarehouse;
        if (!numberFree(d))
            return SaveCode::NumberTaken;
        QVariantMap header = headerColumns(d);
        addAccountColumns(header, d);
        return storeDocument(d, header, [&] { return writeAdjustmentLines(d, warehouses); });
    });
}

} // namespace stocksave

int SaveTransfer(StockDocument& doc) { return stocksave::saveTransfer(doc); }
int SavePriceAdjustment(StockDocument& doc) { return stocksave::savePriceAdjustment(doc); }

} // namespace Kv_Jxc
