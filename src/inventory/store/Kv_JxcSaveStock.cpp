// Saving the stock documents and checking their batches. A refused save has changed nothing: not the
// book, not the counters, not the document the form handed in.
#include "inventory/store/Kv_JxcSaveStock.h"

#include "core/mdlDAO.h"
#include "inventory/store/JxcLayers.h"
#include "inventory/store/KvJxc.h"
#include "inventory/store/JxcSql.h"
#include "platform/vb/vb.h"

#include <QSet>
#include <QVariantMap>

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>

namespace Kv_Jxc {

namespace stocksave {

using namespace JxcSave;
using JxcSql::q;

// ---- The steps the stock documents add to the shared protocol

// The body runs on a trimmed copy of the document (JxcSave::RunSave); a closed month refuses first.
template <typename Body>
int runSave(StockDocument& doc, Body body)
{
    return RunSave<StockDocument>(doc, [&body](StockDocument& work) {
        work.trimTexts();
        // Kv_Jxc has the voucher writer's own 257 under this name.
        if (JxcSave::IsMonthClosed(work))
            return JxcSave::kMonthClosed;
        return body(work);
    });
}

// The header goes first, so that the batch check of a line sees the lines above it as stock this
// document moves; then the lines; then the counters of a new document.
template <typename Lines>
int storeDocument(const StockDocument& doc, const QVariantMap& header, Lines writeLines)
{
    InsertHeader(header);
    if (const int refused = writeLines())
        return refused;
    FinishSave(doc, true);
    return kSaved;
}

CodeCheck staffCheck(const StockDocument& doc) { return {QStringLiteral("职员"), doc.field(9), kUnknownStaff}; }
CodeCheck warehouseCheck(const QString& code, int refusal) { return {QStringLiteral("仓库"), code, refusal}; }
bool departmentPasses(const QString& code) { return code.isEmpty() || CodeExists(QStringLiteral("部门"), code); }
int numberCheck(const StockDocument& doc) { return CheckNumberFree(doc.type, doc.field(2)); }

// Joined with the ledger the proposal is written under the document's word (the first journal word
// when it has none), replacing its old voucher when the number is kept; separated, the voucher it had
// goes and it keeps none.
int writeDocumentVoucher(StockDocument& doc, StoredVoucher& stored)
{
    DateVoucher(doc.voucher, doc.date);
    return BookVoucher(doc.voucher, !doc.isNew, VoucherKind::Plain, stored);
}

// The columns every stock document header carries.
QVariantMap headerColumns(const StockDocument& doc)
{
    QVariantMap header = HeaderColumns(doc, doc.field(2));
    header.insert(QStringLiteral("smallid"), WholeNumber(doc.smallId));
    return header;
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
    return QStringLiteral("[djlx]=%1 AND [dh]=%2").arg(q(doc.type), q(doc.field(2)));
}

// The header was written before its lines; their total follows them.
void setHeaderTotal(const StockDocument& doc, vb::Cents total)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [jkhj]=%1, [zhj]=%1 WHERE %2").arg(q(CentsText(total)), documentFilter(doc)));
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

// ---- The batch tests of a whole transfer

// SQLite's NOCASE folds ASCII letters only; codes read back are matched to the typed ones that way.
QString codeKey(const QString& code)
{
    QString key = code;
    for (QChar& c : key)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return key;
}

// The conditions joined by OR as a balanced tree: the engine's parser refuses a chain of hundreds of
// nested terms, while a tree of 199 is eight deep.
QString anyOf(const QStringList& terms, qsizetype from, qsizetype count)
{
    if (count == 1)
        return terms[from];
    const qsizetype half = count / 2;
    return QStringLiteral("(%1 OR %2)").arg(anyOf(terms, from, half), anyOf(terms, from + half, count - half));
}

QString quotedList(const QStringList& texts)
{
    QStringList quoted;
    for (const QString& text : texts)
        quoted << q(text);
    return quoted.join(u',');
}

// What the batch tests of CheckBatch ask of the book, asked once for every line of a transfer before
// its lines are written: its goods, their opening layers and the stock lines of their batches in the two
// warehouses. The lines the transfer writes itself are stock received into its receiving warehouse for
// the lines after them, as they are to the test of one line after another.
class TransferBatches {
public:
    TransferBatches(const StockDocument& doc, const QString& from, const QString& into)
        : from_(from), into_(into), smallId_(doc.smallId)
    {
        QStringList goods;
        for (int row = 1; row <= kGridRows; ++row)
            if (const QString g = doc.grid.cell(row, 7); !g.isEmpty())
                goods << g;
        if (goods.isEmpty())
            return;
        readGoods(goods);
        QList<std::pair<QString, qint64>> batches;
        for (int row = 1; row <= kGridRows; ++row) {
            const QString g = doc.grid.cell(row, 7);
            if (valued_.contains(codeKey(g)))
                if (const auto n = batchNumber(doc.grid.cell(row, 6)))
                    batches.append({g, *n});
        }
        if (batches.isEmpty())
            return;
        readOpeningLayers(batches);
        readReceipts(batches);
    }

    bool goodsExists(const QString& goods) const { return existing_.contains(codeKey(goods)); }

    // CheckBatch of the line out of the issuing warehouse and into the receiving one.
    int check(int row, const QString& goods, const QString& quantity, QString& batch)
    {
        if (vb::Val(quantity) == 0 || !valued_.contains(codeKey(goods))) {
            batch.clear();
            return 0;
        }
        const auto number = batchNumber(batch);
        if (!number)
            return kBatchMissing + row;
        batch = QString::number(*number);
        const Key key{codeKey(goods), *number};
        if (!opening_.contains({key, fromKey()}) && !receivedBefore_.contains(key))
            return kBatchConflict + row;
        if (opening_.contains({key, intoKey()}) || receivedInto_.contains(key))
            return kBatchInReceiving + row;
        receivedInto_.insert(key);
        return 0;
    }

private:
    using Key = std::pair<QString, qint64>;
    QString fromKey() const { return codeKey(from_); }
    QString intoKey() const { return codeKey(into_); }

    void readGoods(const QStringList& goods)
    {
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [chdm], IIf([chjjfs]='F05', 1, 0) FROM [cunhuodaima] WHERE [chdm] IN (%1)")
                                            .arg(quotedList(goods)));
        for (; !rs->eof(); rs->moveNext()) {
            const QString code = codeKey(vb::CStr(vb::Nz(rs->field(0), QString())));
            existing_.insert(code);
            if (vb::Val(rs->field(1)) != 0)
                valued_.insert(code);
        }
    }

    void readOpeningLayers(const QList<std::pair<QString, qint64>>& batches)
    {
        QStringList goods;
        for (const auto& batch : batches)
            goods << batch.first;
        const QString month = QString::number(JxcLayers::RebuildMonths().constLast());
        auto rs = mdlDAO::OpenRecordset(
            QStringLiteral("SELECT [chdm], [ckdm], Val([pc]) FROM [jxckcgcb] WHERE [fsrq]=%1 AND [ckdm] IN (%2, %3) AND [chdm] IN (%4)")
                .arg(q(month), q(from_), q(into_), quotedList(goods)));
        for (; !rs->eof(); rs->moveNext()) {
            const double n = vb::Val(rs->field(2));
            if (n == double(qint64(n)))
                opening_.insert({Key{codeKey(vb::CStr(vb::Nz(rs->field(0), QString()))), qint64(n)},
                                 codeKey(vb::CStr(vb::Nz(rs->field(1), QString())))});
        }
    }

    // Whether each line's goods and batch came into the issuing warehouse before this document, and
    // whether they ever came into the receiving one. The lines of the batches are found first, through
    // the index of goods and batch, so the engine never walks the warehouses' documents. The lines are
    // asked kBatchesAsked at a time, the last group filled up with its last line again: every group is
    // then one statement, translated and prepared once, where one statement of all lines would be
    // prepared anew for every count of lines and cost the engine a search loop per line to prepare.
    static constexpr qsizetype kBatchesAsked = 25;

    void readReceipts(const QList<std::pair<QString, qint64>>& batches)
    {
        for (qsizetype first = 0; first < batches.size(); first += kBatchesAsked) {
            QStringList pairs;
            for (qsizetype k = first; k < first + kBatchesAsked; ++k) {
                const auto& [goods, number] = batches[std::min(k, batches.size() - 1)];
                pairs << QStringLiteral("([hwdm]=%1 AND [pc]=%2)").arg(q(goods), QString::number(number));
            }
            readReceipts(anyOf(pairs, 0, pairs.size()));
        }
    }

    void readReceipts(const QString& anyPair)
    {
        const QString before = QString::number(vb::Val(smallId_), 'f', 0);
        auto rs = mdlDAO::OpenRecordset(
            QStringLiteral("SELECT l.[hwdm], l.[pc], Max(IIf(h.[cka]=%1 AND h.[smallid]<%2, 1, 0)), Max(IIf(h.[cka]=%3, 1, 0)) "
                           "FROM [jxcgcfb] AS l INNER JOIN [jxcgczb] AS h ON l.[djlx]=h.[djlx] AND l.[dh]=h.[dh] "
                           "WHERE h.[cka] IN (%1, %3) AND h.[djlx] IN ('J03','J15','J22','J23','J24','J25','J28','J00') "
                           "AND l.rowid IN (SELECT rowid FROM [jxcgcfb] WHERE %4) "
                           "GROUP BY l.[hwdm], l.[pc]")
                .arg(q(from_), before, q(into_), anyPair));
        for (; !rs->eof(); rs->moveNext()) {
            const Key key{codeKey(vb::CStr(vb::Nz(rs->field(0), QString()))), qint64(vb::Val(rs->field(1)))};
            if (vb::Val(rs->field(2)) != 0)
                receivedBefore_.insert(key);
            if (vb::Val(rs->field(3)) != 0)
                receivedInto_.insert(key);
        }
    }

    QString from_, into_, smallId_;
    QSet<QString> existing_, valued_;
    QSet<std::pair<Key, QString>> opening_;
    QSet<Key> receivedBefore_, receivedInto_;
};

// ---- Lines shared by the families

// Whether the goods of a grid's column are in the goods list, asked in one statement inside the save:
// another operator may have removed or recoded them since the sheet was filled.
class KnownGoods {
public:
    KnownGoods(const Grid& grid, int column)
    {
        QStringList codes;
        for (int row = 1; row <= kGridRows; ++row)
            if (const QString code = grid.cell(row, column); !code.isEmpty())
                codes << code;
        const auto goods = TableOfRole(QStringLiteral("货物"));
        if (codes.isEmpty() || !goods)
            return;
        codes.removeDuplicates();
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE %1 IN (%3)")
                                            .arg(mdlDAO::QuoteIdentifier(goods->codeColumn), mdlDAO::QuoteIdentifier(goods->table), quotedList(codes)));
        for (; !rs->eof(); rs->moveNext())
            existing_.insert(codeKey(vb::CStr(vb::Nz(rs->field(0), QString()))));
    }
    bool operator()(const QString& code) const { return existing_.contains(codeKey(code)); }

private:
    QSet<QString> existing_;
};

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
        return JxcSave::kBatchMissing + row;
    batch = QString::number(*number);
    const bool opening = stocksave::inOpeningLayers(goods.trimmed(), warehouse, *number);
    if (receipt)
        return opening || stocksave::received(goods.trimmed(), warehouse, *number, std::nullopt) ? JxcSave::kBatchConflict + row : 0;
    return opening || stocksave::received(goods.trimmed(), warehouse, *number, vb::Val(smallId)) ? 0 : JxcSave::kBatchConflict + row;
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

int writeNoteLines(StockDocument& doc, const GoodsNote& kind, vb::Cents& total)
{
    const NoteColumns c = noteColumns(doc.type);
    const QString warehouse = doc.field(7);
    const bool purchaseReceipt = doc.type == QStringLiteral("J03");
    const bool salesIssue = doc.type == QStringLiteral("J13");
    LineWriter lines(doc.type, doc.field(2));
    const KnownGoods known(doc.grid, c.goods);
    for (int row = 1; row <= kGridRows; ++row) {
        const QString goods = doc.grid.cell(row, c.goods);
        const QString quantity = doc.grid.cell(row, c.quantity);
        if (goods.isEmpty() || vb::Val(quantity) == 0)
            continue;
        if (!known(goods))
            return row;
        QString batch = doc.grid.cell(row, c.batch);
        if (const int refused = CheckBatch(row, goods, warehouse, quantity, kind.receipt, batch, doc.smallId))
            return refused;
        QVariantMap line{{QStringLiteral("hwdm"), goods},
                         {QStringLiteral("ydhsl"), doc.grid.cell(row, c.source)},
                         {QStringLiteral("sl"), quantity},
                         {QStringLiteral("pc"), BatchValue(batch)}};
        if (salesIssue) {
            line.insert(QStringLiteral("dj"), doc.sourcePrices.value(row).trimmed());
            line.insert(QStringLiteral("je"), doc.sourceAmounts.value(row).trimmed());
        } else {
            const vb::Cents amount = WholeCents(doc.grid.cell(row, c.amount));
            line.insert(QStringLiteral("dj"), doc.grid.cell(row, c.price));
            line.insert(QStringLiteral("je"), amount.toText());
            if (kind.receipt)
                total += amount;
        }
        if (purchaseReceipt) {
            line.insert(QStringLiteral("sh"), doc.grid.cell(row, c.loss));
            line.insert(QStringLiteral("hsdj"), doc.unitCosts.value(row).trimmed());
        }
        lines.write(line);
    }
    return kSaved;
}

// A note drawn from a return moves no more of a goods, with the other notes of that return, than
// the return returned of it; read after the note's own lines are written.
int checkDrawnFromReturn(const StockDocument& doc)
{
    const QString sourceType = doc.type == QStringLiteral("J05") ? QStringLiteral("J04")
                             : doc.type == QStringLiteral("J15") ? QStringLiteral("J14") : QString();
    if (sourceType.isEmpty() || doc.sourceNumber.isEmpty())
        return kSaved;
    const QHash<QString, vb::Scaled> drawn = KvJxc::DrawnOfSource(doc.type, doc.sourceNumber, {});
    const QHash<QString, vb::Scaled> returned = KvJxc::SourceQuantities(sourceType, doc.sourceNumber);
    const NoteColumns c = noteColumns(doc.type);
    const vb::Scaled zero = vb::Scaled::fromUnits(0, KvJxc::OpenLines::kQuantityDecimals);
    for (int row = 1; row <= kGridRows; ++row) {
        const QString goods = doc.grid.cell(row, c.goods);
        if (goods.isEmpty() || vb::Val(doc.grid.cell(row, c.quantity)) == 0)
            continue;
        const auto held = returned.constFind(goods);
        const vb::Scaled moved = drawn.value(goods, zero);
        if (held == returned.cend() || (*held >= zero ? moved > *held : moved < *held))
            return kOverDrawn + row;
    }
    return kSaved;
}

int saveGoodsNote(StockDocument& doc, const GoodsNote& kind)
{
    return runSave(doc, [&kind](StockDocument& d) {
        ClearForRewrite(d, true);
        const QString party = d.field(3);
        const CodeCheck partyCheck = kind.purchase ? CodeCheck{QStringLiteral("供应商"), party, kUnknownSupplier}
                                                   : CodeCheck{QStringLiteral("客户"), party, kUnknownCustomer};
        if (const int refused = CheckCodes({partyCheck, warehouseCheck(d.field(7), kUnknownWarehouse), staffCheck(d)}))
            return refused;
        if (const int taken = numberCheck(d))
            return taken;
        QVariantMap header = headerColumns(d);
        header.insert(kind.purchase ? QStringLiteral("gys") : QStringLiteral("LSZD2"), party);
        header.insert(QStringLiteral("cka"), d.field(7));
        header.insert(QStringLiteral("ydh"), d.sourceNumber);
        StoredVoucher voucher;
        if (kind.receipt) {
            if (const int refused = writeDocumentVoucher(d, voucher))
                return refused;
            AddVoucherColumns(header, voucher);
        }
        return storeDocument(d, header, [&] {
            vb::Cents total;
            if (const int refused = writeNoteLines(d, kind, total))
                return refused;
            if (const int refused = checkDrawnFromReturn(d))
                return refused;
            if (!kind.receipt)
                return kSaved;
            setHeaderTotal(d, total);
            return CheckVoucherTotal(d.voucher, voucher, total);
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
int writeWarehouseLines(StockDocument& doc, const LineBatchCheck& checkBatch, vb::Cents& total,
                        std::function<bool(const QString&)> knownGoods = {})
{
    if (!knownGoods)
        knownGoods = KnownGoods(doc.grid, 7);
    LineWriter lines(doc.type, doc.field(2));
    for (int row = 1; row <= kGridRows; ++row) {
        const QString goods = doc.grid.cell(row, 7);
        if (goods.isEmpty())
            continue;
        if (!knownGoods(goods))
            return row;
        const QString quantity = doc.grid.cell(row, 3);
        QString batch = doc.grid.cell(row, 6);
        if (const int refused = checkBatch(row, goods, quantity, batch))
            return refused;
        const vb::Cents amount = WholeCents(doc.grid.cell(row, 5));
        lines.write({{QStringLiteral("hwdm"), goods},
                     {QStringLiteral("sl"), quantity},
                     {QStringLiteral("dj"), doc.grid.cell(row, 4)},
                     {QStringLiteral("je"), amount.toText()},
                     {QStringLiteral("pc"), BatchValue(batch)}});
        total += amount;
    }
    return kSaved;
}

int saveWarehouseDocument(StockDocument& doc, const WarehouseMember& member)
{
    return runSave(doc, [&member](StockDocument& d) {
        ClearForRewrite(d, true);
        if (member.changeTypeClass && !changeTypePasses(d.changeType.trimmed(), member.changeTypeClass))
            return kUnknownChangeType;
        if (!departmentPasses(d.field(7)))
            return kUnknownDepartment;
        const QString warehouse = d.field(3);
        if (const int refused = CheckCodes({warehouseCheck(warehouse, kUnknownWarehouse), staffCheck(d)}))
            return refused;
        if (member.numberBeforeVoucher)
            if (const int taken = numberCheck(d))
                return taken;
        StoredVoucher voucher;
        if (member.voucher == VoucherRule::Write) {
            if (const int refused = writeDocumentVoucher(d, voucher))
                return refused;
        } else if (member.voucher == VoucherRule::DropOnly) {
            DateVoucher(d.voucher, d.date);
            DropVoucher(d.voucher);
        }
        if (!member.numberBeforeVoucher)
            if (const int taken = numberCheck(d))
                return taken;

        QVariantMap header = headerColumns(d);
        header.insert(QStringLiteral("cka"), warehouse);
        header.insert(QStringLiteral("bm"), d.field(7));
        addAccountColumns(header, d);
        if (member.voucher != VoucherRule::None)
            AddVoucherColumns(header, voucher);
        if (member.changeTypeClass)
            header.insert(QStringLiteral("fph"), d.changeType.trimmed());
        if (d.type == QStringLiteral("J21"))
            header.insert(QStringLiteral("LSZD4"), d.field(20));
        return storeDocument(d, header, [&] {
            const auto checkBatch = [&](int row, const QString& goods, const QString& quantity, QString& batch) {
                return CheckBatch(row, goods, warehouse, quantity, member.receipt, batch, d.smallId);
            };
            vb::Cents total;
            if (const int refused = writeWarehouseLines(d, checkBatch, total))
                return refused;
            setHeaderTotal(d, total);
            if (d.type == QStringLiteral("J22"))
                storePriceDecimals(d);
            return CheckVoucherTotal(d.voucher, voucher, total);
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

// Each line leaves the issuing warehouse (field 3) and enters the receiving one (field 7); the batch
// tests of all lines are read in a few statements before the first line is written.
int writeTransferLines(StockDocument& doc)
{
    TransferBatches batches(doc, doc.field(3), doc.field(7));
    const auto checkBatch = [&batches](int row, const QString& goods, const QString& quantity, QString& batch) {
        return batches.check(row, goods, quantity, batch);
    };
    vb::Cents unstored;
    return writeWarehouseLines(doc, checkBatch, unstored, [&batches](const QString& goods) { return batches.goodsExists(goods); });
}

// One line per goods and warehouse: sxh numbers the goods, hsdj the warehouse's position.
int writeAdjustmentLines(StockDocument& doc, const QStringList& warehouses)
{
    int goodsLines = 0;
    const KnownGoods known(doc.grid, 5);
    for (int row = 1; row <= kGridRows; ++row) {
        const QString goods = doc.grid.cell(row, 5);
        if (goods.isEmpty())
            continue;
        if (!known(goods))
            return row;
        ++goodsLines;
        for (int i = 0; i < warehouses.size(); ++i)
            mdlDAO::InsertRow(QStringLiteral("jxcgcfb"), {{QStringLiteral("djlx"), doc.type},
                                                          {QStringLiteral("dh"), doc.field(2)},
                                                          {QStringLiteral("sxh"), goodsLines},
                                                          {QStringLiteral("hwdm"), goods},
                                                          {QStringLiteral("dj"), doc.grid.cell(row, 3)},
                                                          {QStringLiteral("sl"), warehouses.at(i)},
                                                          {QStringLiteral("hsdj"), QString::number(i + 1)}});
    }
    return kSaved;
}

int saveTransfer(StockDocument& doc)
{
    return runSave(doc, [](StockDocument& d) {
        ClearForRewrite(d, true);
        if (const int refused = CheckCodes({warehouseCheck(d.field(7), kUnknownReceivingWarehouse),
                                            warehouseCheck(d.field(3), kUnknownWarehouse), staffCheck(d)}))
            return refused;
        if (const int taken = numberCheck(d))
            return taken;
        QVariantMap header = headerColumns(d);
        header.insert(QStringLiteral("ckb"), d.field(3));
        header.insert(QStringLiteral("cka"), d.field(7));
        return storeDocument(d, header, [&] { return writeTransferLines(d); });
    });
}

int savePriceAdjustment(StockDocument& doc)
{
    return runSave(doc, [](StockDocument& d) {
        ClearForRewrite(d, true);
        if (const int refused = CheckCodes({staffCheck(d)}))
            return refused;
        const QStringList warehouses = JxcSql::column(QStringLiteral("SELECT [ckdm] FROM [cangkudingyi] ORDER BY [ckdm]"));
        if (warehouses.isEmpty())
            return kNoWarehouse;
        if (const int taken = numberCheck(d))
            return taken;
        QVariantMap header = headerColumns(d);
        addAccountColumns(header, d);
        return storeDocument(d, header, [&] { return writeAdjustmentLines(d, warehouses); });
    });
}

} // namespace stocksave

int SaveTransfer(StockDocument& doc) { return stocksave::saveTransfer(doc); }
int SavePriceAdjustment(StockDocument& doc) { return stocksave::savePriceAdjustment(doc); }

} // namespace Kv_Jxc
