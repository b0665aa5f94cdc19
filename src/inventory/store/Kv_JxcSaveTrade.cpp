// The saves of purchase and sales documents, orders, returns, the cash sale and payments. A document
// saved again is deleted and written anew under its id inside the save's transaction; in the simplified
// flow a purchase, sale or return also writes its goods note, marked Edition 1, under the same number.
#include "inventory/store/Kv_JxcSaveTrade.h"

#include "core/mdlDAO.h"
#include "inventory/store/JxcNumberEdit.h"
#include "inventory/store/JxcSql.h"
#include "inventory/store/KvJxc.h"
#include "inventory/store/Kv_JxcSaveStock.h"
#include "platform/vb/vbValExact.h"

#include <algorithm>

namespace Kv_Jxc {

namespace {

using namespace JxcSave;
using JxcSql::q;

bool isPurchaseSide(const QString& type) { return type.startsWith(QStringLiteral("J0")); }

QString partyColumn(const QString& type) { return isPurchaseSide(type) ? QStringLiteral("gys") : QStringLiteral("LSZD2"); }

CodeCheck partyCheck(const QString& type, const QString& code)
{
    return isPurchaseSide(type) ? CodeCheck{QStringLiteral("供应商"), code, kUnknownSupplier}
                                : CodeCheck{QStringLiteral("客户"), code, kUnknownCustomer};
}

CodeCheck staffCheck(const DocumentInput& doc) { return {QStringLiteral("职员"), doc.field(9), kUnknownStaff}; }

bool isReceipt(const QString& invoiceKind) { return invoiceKind == QStringLiteral("收据"); }

int invoiceKindCode(const QString& invoiceKind)
{
    if (invoiceKind == QStringLiteral("收据"))
        return 1;
    if (invoiceKind == QStringLiteral("普通发票"))
        return 2;
    if (invoiceKind == QStringLiteral("增值税发票"))
        return 3;
    return 0;
}

// Where a grid layout keeps each value; -1 for a column it does not have.
struct Columns {
    int sourceQuantity = -1;
    int quantity = -1;
    int rate = -1;
    int price = -1;
    int taxPrice = -1;
    int amount = -1;
    int vat = -1;
    int expense = -1;
    int total = -1;
    int batch = -1;
    int code = -1;
};

enum class Layout { Invoice, Return, CashSale };

Columns columnsOf(Layout layout, bool receipt)
{
    Columns c;
    // The return layout has the source quantity in front of the quantity, shifting the rest by one.
    const int shift = layout == Layout::Return ? 1 : 0;
    if (layout == Layout::Return)
        c.sourceQuantity = 3;
    c.quantity = 3 + shift;
    if (receipt) {
        c.price = 4 + shift;
        c.amount = 5 + shift;
        c.expense = 6 + shift;
        c.total = 7 + shift;
        c.code = 8 + shift;
    } else {
        c.rate = 4 + shift;
        c.price = 5 + shift;
        c.taxPrice = 6 + shift;
        c.amount = 7 + shift;
        c.vat = 8 + shift;
        c.expense = 9 + shift;
        c.total = 10 + shift;
        c.code = 11 + shift;
    }
    if (layout == Layout::CashSale) {
        c.batch = c.code;
        ++c.code;
    }
    return c;
}

// Header totals: rounded to whole cents per line (documents), or as the cells stand (orders).
struct Totals {
    vb::Cents amount, vat, total;
    vb::Scaled rawAmount, rawVat, rawTotal;
    int lines = 0;
};

// A cell as it stands, to its own decimals (at most 9), digit for digit.
vb::Scaled standing(const QString& cell)
{
    const int decimals = std::min(KvJxc::DecimalsOfText(vb::Trim(cell)), 9);
    if (const auto exact = KvJxc::PlainNumber(cell, decimals))
        return *exact;
    return vb::Scaled::fromDouble(vb::Val(cell), decimals);
}

// "#0.00" of an exact value; whole units get their decimals as text, so that a total of cents near
// the top of the range is not scaled past it.
QString twoDecimals(const vb::Scaled& value)
{
    if (value.decimals() >= 2)
        return value.rescaled(2).toText();
    return value.toText() + (value.decimals() == 0 ? QStringLiteral(".00") : QStringLiteral("0"));
}

// A total in cents; "0" while no line was stored.
QString totalText(const Totals& t, vb::Cents rounded, const vb::Scaled& raw, bool asTheyStand)
{
    if (t.lines == 0)
        return QStringLiteral("0");
    return asTheyStand ? twoDecimals(raw) : CentsText(rounded);
}

void addTotals(QVariantMap& header, const Totals& t, bool receipt, bool asTheyStand)
{
    header.insert(QStringLiteral("jkhj"), totalText(t, t.amount, t.rawAmount, asTheyStand));
    header.insert(QStringLiteral("zzshj"), receipt ? QStringLiteral("0") : totalText(t, t.vat, t.rawVat, asTheyStand));
    header.insert(QStringLiteral("zhj"), totalText(t, t.total, t.rawTotal, asTheyStand));
}

struct LineRules {
    Layout layout = Layout::Invoice;
    bool skipZeroQuantity = false;
    // A receipt cash sale's line total is its amount and expenses.
    bool receiptTotalIsAmountAndExpenses = false;
};

// The columns a layout's lines store, in the order writeTradeLines gives their values.
QStringList lineColumnsOf(const Columns& c, bool receipt)
{
    QStringList names{QStringLiteral("hwdm"), QStringLiteral("sl"), QStringLiteral("dj"), QStringLiteral("je"), QStringLiteral("cgfy"),
                      QStringLiteral("xj")};
    if (!receipt)
        names << QStringLiteral("slv") << QStringLiteral("hsdj") << QStringLiteral("zzse");
    if (c.sourceQuantity >= 0)
        names << QStringLiteral("ydhsl");
    if (c.batch >= 0)
        names << QStringLiteral("pc");
    return names;
}

// Writes the grid's goods lines; 0, or the row whose goods code is unknown. The rows written are kept
// for the derived note when it is asked for.
int writeTradeLines(const TradeDocument& doc, const LineRules& rules, Totals& totals, std::vector<QVariantMap>* written)
{
    const bool receipt = isReceipt(doc.invoiceKind);
    const Columns c = columnsOf(rules.layout, receipt);
    const QStringList columns = lineColumnsOf(c, receipt);
    LineWriter lines(doc.type, doc.field(2), columns);
    lines.holdRows();
    const auto cellOf = [](const QStringList& cells, int column) { return column < 0 ? QString() : cells.value(column); };
    // The goods of the lines are asked of the goods list once the lines are in, in one statement, not one
    // a line; the refusal names the first grid row of goods the list lacks, as a check before each line would.
    std::vector<std::pair<int, QString>> taken; // the grid row and goods code of each line written
    const auto firstUnknown = [&] {
        lines.flush();
        const QSet<QString> unknown = UnknownGoodsOfLines(doc.type, doc.field(2));
        for (const auto& [row, code] : taken)
            if (unknown.contains(code))
                return row;
        return 0;
    };
    std::vector<QVariant> values;
    for (int row = 1; row <= kGridRows; ++row) {
        const QStringList cells = doc.grid.row(row);
        const auto cell = [&](int column) { return cellOf(cells, column); };
        const QString code = cell(c.code);
        if (code.isEmpty() || (rules.skipZeroQuantity && vb::Val(cell(c.quantity)) == 0))
            continue;
        const vb::Cents amount = WholeCents(cell(c.amount)), expense = WholeCents(cell(c.expense)), total = WholeCents(cell(c.total));
        values.clear();
        values.reserve(size_t(columns.size()) + 3); // and the three the writer adds
        for (const QString& value : {code, cell(c.quantity), cell(c.price), amount.toText(), expense.toText(), total.toText()})
            values.emplace_back(value);
        vb::Cents vat;
        if (!receipt) {
            vat = WholeCents(cell(c.vat));
            for (const QString& value : {cell(c.rate), cell(c.taxPrice), vat.toText()})
                values.emplace_back(value);
        }
        if (c.sourceQuantity >= 0)
            values.emplace_back(cell(c.sourceQuantity));
        if (c.batch >= 0) {
            QString batch = cell(c.batch);
            lines.flush();
            if (const int refused = CheckBatch(row, code, doc.field(7), cell(c.quantity), false, batch, doc.smallId)) {
                if (const int unknownRow = firstUnknown())
                    return unknownRow;
                return CodeExists(QStringLiteral("货物"), code) ? refused : row;
            }
            values.push_back(BatchValue(batch));
        }
        if (written) {
            QVariantMap line;
            for (qsizetype k = 0; k < columns.size(); ++k)
                line.insert(columns[k], values[size_t(k)]);
            written->push_back(std::move(line));
        }
        lines.write(std::move(values));
        taken.emplace_back(row, code);

        ++totals.lines;
        totals.amount += amount;
        totals.rawAmount += standing(cell(c.amount));
        if (receipt && rules.receiptTotalIsAmountAndExpenses) {
            totals.total += amount + expense;
            totals.rawTotal += standing(cell(c.amount)) + standing(cell(c.expense));
        } else {
            totals.total += total;
            totals.rawTotal += standing(cell(c.total));
        }
        if (!receipt) {
            totals.vat += vat;
            totals.rawVat += standing(cell(c.vat));
        }
    }
    return firstUnknown();
}

// ---- The goods note a purchase, sale or return stands for in the simplified flow

struct DerivedNote {
    QString type;
    bool unitCost = false; // goods-in and goods-out notes carry the unit cost with expenses (hsdj)
};

std::optional<DerivedNote> derivedNoteOf(const QString& type)
{
    if (type == QStringLiteral("J02"))
        return DerivedNote{QStringLiteral("J03"), true};
    if (type == QStringLiteral("J12"))
        return DerivedNote{QStringLiteral("J13"), true};
    if (type == QStringLiteral("J04"))
        return DerivedNote{QStringLiteral("J05"), false};
    if (type == QStringLiteral("J14"))
        return DerivedNote{QStringLiteral("J15"), false};
    return std::nullopt;
}

// (amount + expenses) / quantity; "0.00" for a quantity of 0, which has no unit cost.
QString unitCost(const QVariantMap& line)
{
    const vb::Cents cost = vb::ValCents(line.value(QStringLiteral("je"))) + vb::ValCents(line.value(QStringLiteral("cgfy")));
    const auto price = KvJxc::LineUnitPrice(cost, line.value(QStringLiteral("sl")).toString(), 2);
    return price ? price->toText() : QStringLiteral("0.00");
}

// A note derived again keeps its id, stock sequence number and flow number; a new one takes the
// counters' next values. 0, or kNumberTaken when a note of the type not derived from this document
// holds the number.
int deriveGoodsNote(const TradeDocument& doc, const QVariantMap& header, const std::vector<QVariantMap>& lines)
{
    const auto note = derivedNoteOf(doc.type);
    if (!note)
        return kSaved;
    const QString number = doc.field(2);
    DocumentInput keys;
    keys.type = note->type;
    auto stored = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT [id], [smallid], [LSZD3] FROM [jxcgczb] WHERE [djlx]=%1 AND [ydh]=%2 AND [Edition]=1")
            .arg(q(note->type), q(number)));
    if (!stored->eof()) {
        keys.id = JxcSql::text(stored, QStringLiteral("id"));
        keys.smallId = JxcSql::text(stored, QStringLiteral("smallid"));
        keys.flow = JxcSql::text(stored, QStringLiteral("LSZD3"));
        stored->close();
        RemoveStored(keys);
    } else {
        stored->close();
        TakeNewKeys(keys, true);
        IncrementCounter(QStringLiteral("进销存业务流"));
        IncrementCounter(note->type);
        IncrementCounter(QStringLiteral("smallid"));
    }
    if (const int taken = CheckNumberFree(note->type, number))
        return taken;

    QVariantMap noteHeader;
    for (const char* column : {"fsrq", "dh", "zy", "jsra", "zdr", "jkhj", "zhj"})
        noteHeader.insert(QString::fromLatin1(column), header.value(QString::fromLatin1(column)));
    noteHeader.insert(partyColumn(doc.type), header.value(partyColumn(doc.type)));
    noteHeader.insert(QStringLiteral("id"), WholeNumber(keys.id));
    noteHeader.insert(QStringLiteral("djlx"), note->type);
    noteHeader.insert(QStringLiteral("cka"), doc.field(17));
    noteHeader.insert(QStringLiteral("ydh"), number);
    noteHeader.insert(QStringLiteral("smallid"), WholeNumber(keys.smallId));
    noteHeader.insert(QStringLiteral("LSZD3"), keys.flow);
    noteHeader.insert(QStringLiteral("Edition"), 1);
    InsertHeader(noteHeader);

    LineWriter noteLines(note->type, number);
    for (const QVariantMap& line : lines) {
        QVariantMap copy;
        for (const char* column : {"hwdm", "sl", "dj", "je"})
            copy.insert(QString::fromLatin1(column), line.value(QString::fromLatin1(column)));
        copy.insert(QStringLiteral("ydhsl"), line.value(QStringLiteral("sl")));
        // The document's lines carry no batch (a cash sale's do, but it derives nothing): the column default.
        copy.insert(QStringLiteral("pc"), line.value(QStringLiteral("pc"), 0));
        if (note->unitCost)
            copy.insert(QStringLiteral("hsdj"), unitCost(line));
        noteLines.write(copy);
    }
    return kSaved;
}

// ---- Purchase and sales documents and returns

struct TradeRules {
    QStringList followOnTypes; // headers naming the document as their source (ydh)
    QString settlingType;      // lines settling the document (yddh), or empty
    LineRules lines;
};

TradeRules tradeRules(const QString& type)
{
    if (type == QStringLiteral("J02"))
        return {{QStringLiteral("J03"), QStringLiteral("J04")}, QStringLiteral("J06"), {}};
    if (type == QStringLiteral("J12"))
        return {{QStringLiteral("J13"), QStringLiteral("J14")}, QStringLiteral("J16"), {}};
    const LineRules returnLines{Layout::Return, true, false};
    if (type == QStringLiteral("J04"))
        return {{QStringLiteral("J05")}, {}, returnLines};
    return {{QStringLiteral("J15")}, {}, returnLines};
}

// Takes the keys of a new document, or re-points what names a stored one and removes it: kDocumentGone
// when it was deleted meanwhile.
int prepareSourceDocument(TradeDocument& doc, const QStringList& followOnTypes, const QString& settlingType)
{
    if (doc.isNew) {
        TakeNewKeys(doc, false);
        return kSaved;
    }
    const auto stored = StoredNumber(doc.type, doc.id);
    if (!stored)
        return kDocumentGone;
    RepointSources(followOnTypes, *stored, doc.field(2));
    if (!settlingType.isEmpty())
        RepointSettlements(settlingType, *stored, doc.field(2));
    RemoveStored(doc);
    return kSaved;
}

bool isReturnType(const QString& type) { return type == QStringLiteral("J04") || type == QStringLiteral("J14"); }

// A stored return with the other returns of its source, of this year and of closed ones, returns no
// line beyond the line's quantity (a negative line no further down than its quantity), nor goods the
// source does not have: the first grid row of such a goods is refused.
int checkReturnedQuantities(const TradeDocument& doc)
{
    using KvJxc::OpenLines::SourceLine;
    const QString sourceType = KvJxc::ReturnSourceType(doc.type, doc.sourceNumber);
    const std::vector<SourceLine> lines = KvJxc::ReturnedOfSource(sourceType, doc.type, doc.sourceNumber, {});
    const vb::Scaled zero = vb::Scaled::fromUnits(0, KvJxc::OpenLines::kQuantityDecimals);
    const auto beyond = [&](const SourceLine& line) {
        return line.quantity >= zero ? line.taken() > line.quantity : line.taken() < line.quantity;
    };
    const int codeColumn = columnsOf(Layout::Return, isReceipt(doc.invoiceKind)).code;
    const int quantityColumn = columnsOf(Layout::Return, isReceipt(doc.invoiceKind)).quantity;
    for (int row = 1; row <= kGridRows; ++row) {
        const QString goods = JxcSql::foldedCode(doc.grid.cell(row, codeColumn));
        if (goods.isEmpty() || vb::Val(doc.grid.cell(row, quantityColumn)) == 0)
            continue;
        const auto ofGoods = [&](const SourceLine& line) { return JxcSql::foldedCode(line.goods) == goods; };
        if (std::none_of(lines.begin(), lines.end(), ofGoods))
            return kOverReturned + row;
        for (const SourceLine& line : lines)
            if (ofGoods(line) && beyond(line))
                return kOverReturned + row;
    }
    return kSaved;
}

int saveTradeDocument(TradeDocument& doc)
{
    const TradeRules rules = tradeRules(doc.type);
    if (IsMonthClosed(doc))
        return JxcSave::kMonthClosed;
    const bool savedBefore = !doc.isNew;
    if (const int gone = prepareSourceDocument(doc, rules.followOnTypes, rules.settlingType))
        return gone;
    if (const int refused = CheckCodes({partyCheck(doc.type, doc.field(3))}))
        return refused;
    if (doc.simplifiedFlow)
        if (const int refused = CheckCodes({{QStringLiteral("仓库"), doc.field(17), kUnknownWarehouse}}))
            return refused;
    if (const int refused = CheckCodes({staffCheck(doc)}))
        return refused;
    if (const int taken = CheckNumberFree(doc.type, doc.field(2)))
        return taken;
    StoredVoucher voucher;
    // Apart from the ledger no proposal dates the voucher, and the old one is found by its month.
    DateVoucher(doc.voucher, doc.date);
    if (const int refused = BookVoucher(doc.voucher, savedBefore, VoucherKind::Dealings, voucher))
        return refused;

    Totals totals;
    std::vector<QVariantMap> lines;
    if (const int row = writeTradeLines(doc, rules.lines, totals, doc.simplifiedFlow ? &lines : nullptr))
        return row;
    QVariantMap header = HeaderColumns(doc, doc.field(2));
    header.insert(QStringLiteral("fplx"), invoiceKindCode(doc.invoiceKind));
    header.insert(partyColumn(doc.type), doc.field(3));
    header.insert(QStringLiteral("fph"), doc.field(8));
    header.insert(QStringLiteral("ydh"), doc.sourceNumber);
    AddVoucherColumns(header, voucher);
    addTotals(header, totals, isReceipt(doc.invoiceKind), false);
    if (doc.simplifiedFlow)
        header.insert(QStringLiteral("cka"), doc.field(17));
    InsertHeader(header);
    if (isReturnType(doc.type))
        if (const int refused = checkReturnedQuantities(doc))
            return refused;
    if (const int refused = CheckVoucherTotal(doc.voucher, voucher, StoredTotal(doc.type, doc.field(2))))
        return refused;
    FinishSave(doc, false);
    if (doc.simplifiedFlow)
        return deriveGoodsNote(doc, header, lines);
    return kSaved;
}

int saveOrder(TradeDocument& doc)
{
    const bool purchase = isPurchaseSide(doc.type);
    if (const int gone = prepareSourceDocument(doc, {purchase ? QStringLiteral("J02") : QStringLiteral("J12")}, {}))
        return gone;
    if (const int refused = CheckCodes({partyCheck(doc.type, doc.field(3)), staffCheck(doc)}))
        return refused;
    if (const int taken = CheckNumberFree(doc.type, doc.field(2)))
        return taken;
    Totals totals;
    if (const int row = writeTradeLines(doc, {}, totals, nullptr))
        return row;
    QVariantMap header = HeaderColumns(doc, doc.field(2));
    header.insert(QStringLiteral("fplx"), invoiceKindCode(doc.invoiceKind));
    header.insert(partyColumn(doc.type), doc.field(3));
    header.insert(QStringLiteral("fph"), doc.field(8));
    addTotals(header, totals, isReceipt(doc.invoiceKind), true);
    InsertHeader(header);
    FinishSave(doc, false);
    return kSaved;
}

int saveCashSale(TradeDocument& doc)
{
    if (IsMonthClosed(doc))
        return JxcSave::kMonthClosed;
    const bool savedBefore = !doc.isNew;
    ClearForRewrite(doc, true);
    if (const int refused = CheckCodes({{QStringLiteral("客户"), doc.field(3), kUnknownCustomer},
                                        {QStringLiteral("仓库"), doc.field(7), kUnknownWarehouse},
                                        staffCheck(doc)}))
        return refused;
    if (const int taken = CheckNumberFree(doc.type, doc.field(2)))
        return taken;
    StoredVoucher voucher;
    DateVoucher(doc.voucher, doc.date);
    if (const int refused = BookVoucher(doc.voucher, savedBefore, VoucherKind::Plain, voucher))
        return refused;

    Totals totals;
    if (const int refused = writeTradeLines(doc, {Layout::CashSale, false, true}, totals, nullptr))
        return refused;
    QVariantMap header = HeaderColumns(doc, doc.field(2));
    header.insert(QStringLiteral("fplx"), invoiceKindCode(doc.invoiceKind));
    header.insert(QStringLiteral("LSZD2"), doc.field(3));
    header.insert(QStringLiteral("cka"), doc.field(7));
    header.insert(QStringLiteral("smallid"), WholeNumber(doc.smallId));
    header.insert(QStringLiteral("bb"), doc.field(16));
    header.insert(QStringLiteral("hvlv"), doc.field(18));
    header.insert(QStringLiteral("ydh"), doc.field(20));
    AddVoucherColumns(header, voucher);
    addTotals(header, totals, isReceipt(doc.invoiceKind), false);
    InsertHeader(header);
    if (const int refused = CheckVoucherTotal(doc.voucher, voucher, StoredTotal(doc.type, doc.field(2))))
        return refused;
    FinishSave(doc, true);
    return kSaved;
}

// ---- Payments and receipts

bool isAdvance(const QString& kind) { return kind == QStringLiteral("预付款") || kind == QStringLiteral("预收款"); }

// The settled documents' lines (number, date, total, settled, open as shown) and this payment's part.
vb::Cents writeSettlingLines(const PaymentDocument& doc, int& count)
{
    LineWriter lines(doc.type, doc.field(12));
    vb::Cents total;
    for (int row = 1; row <= kGridRows; ++row) {
        const QString settled = doc.grid.cell(row, 0);
        const QString part = doc.grid.cell(row, 5);
        if (settled.isEmpty() || vb::Val(part) == 0)
            continue;
        lines.write({{QStringLiteral("dw"), doc.grid.cell(row, 1)},
                     {QStringLiteral("dj"), doc.grid.cell(row, 2)},
                     {QStringLiteral("hsdj"), doc.grid.cell(row, 3)},
                     {QStringLiteral("je"), doc.grid.cell(row, 4)},
                     {QStringLiteral("zzse"), YuanText(part)},
                     {QStringLiteral("yddh"), settled}});
        total += WholeCents(part);
    }
    count = lines.count();
    return total;
}

// Every document a line settles stays within its total, counting this payment's stored lines.
int checkSettlements(const PaymentDocument& doc)
{
    QStringList checked;
    for (int row = 1; row <= kGridRows; ++row) {
        const QString number = doc.grid.cell(row, 0);
        if (number.isEmpty() || vb::Val(doc.grid.cell(row, 5)) == 0 || checked.contains(number))
            continue;
        checked << number;
        const Settlement s = SettlementOf(doc.type, number);
        if (SettlesBeyond(s.settled, s.total))
            return kOverSettled + row;
    }
    return kSaved;
}

// What the payment's voucher books: the amount paid through the advance account and the settled part
// moved on from it (a payment of 0 only moves the settled part).
vb::Cents bookedByPayment(const PaymentDocument& doc)
{
    return vb::Cents::fromDouble(vb::Val(doc.amountPaid)) + StoredTotal(doc.type, doc.field(12));
}

int savePayment(PaymentDocument& doc)
{
    if (IsMonthClosed(doc))
        return JxcSave::kMonthClosed;
    const bool savedBefore = !doc.isNew;
    ClearForRewrite(doc, false);
    if (const int refused = CheckCodes({partyCheck(doc.type, doc.field(1)), staffCheck(doc)}))
        return refused;
    if (const int taken = CheckNumberFree(doc.type, doc.field(12)))
        return taken;
    StoredVoucher voucher;
    DateVoucher(doc.voucher, doc.date);
    if (const int refused = BookVoucher(doc.voucher, savedBefore, VoucherKind::Dealings, voucher))
        return refused;

    const bool advance = isAdvance(doc.kind);
    int count = 0;
    QString total = QStringLiteral("0");
    if (!advance) {
        const vb::Cents settled = writeSettlingLines(doc, count);
        if (count > 0)
            total = CentsText(settled);
        doc.settledVoucherNumber = voucher.number;
    }
    QVariantMap header = HeaderColumns(doc, doc.field(12));
    header.insert(partyColumn(doc.type), doc.field(1));
    header.insert(QStringLiteral("ckb"), doc.amountPaid);
    header.insert(QStringLiteral("fph"), doc.field(8));
    header.insert(QStringLiteral("ydh"), doc.kind);
    header.insert(QStringLiteral("bb"), doc.field(18));
    header.insert(QStringLiteral("hvlv"), doc.field(20));
    AddVoucherColumns(header, voucher);
    header.insert(QStringLiteral("jkhj"), total);
    header.insert(QStringLiteral("zhj"), advance ? QString() : total);
    InsertHeader(header);
    if (!advance)
        if (const int refused = checkSettlements(doc))
            return refused;
    if (const int refused = CheckVoucherTotal(doc.voucher, voucher, bookedByPayment(doc)))
        return refused;
    FinishSave(doc, false);
    return kSaved;
}

} // namespace

Settlement SettlementOf(const QString& paymentType, const QString& document, const QString& excludedPayment)
{
    const QString settledType = paymentType == QStringLiteral("J06") ? QStringLiteral("J02") : QStringLiteral("J12");
    Settlement s;
    auto head = mdlDAO::OpenRecordset(QStringLiteral("SELECT [zhj], [wfje] FROM [jxcgczb] WHERE [djlx]=%1 AND [dh]=%2")
                                          .arg(q(settledType), q(document)));
    if (!head->eof()) {
        s.total = WholeCents(JxcSql::text(head, QStringLiteral("zhj")));
        s.settled = vb::ValCents(JxcSql::text(head, QStringLiteral("wfje")));
    }
    auto lines = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT l.[zzse] FROM [jxcgcfb] AS l INNER JOIN [jxcgczb] AS h ON l.[djlx]=h.[djlx] AND l.[dh]=h.[dh] "
                       "WHERE h.[djlx]=%1 AND l.[yddh]=%2 AND h.[dh]<>%3")
            .arg(q(paymentType), q(document), q(excludedPayment)));
    for (; !lines->eof(); lines->moveNext())
        s.settled += vb::ValCents(JxcSql::text(lines, QStringLiteral("zzse")));
    return s;
}

bool SettlesBeyond(vb::Cents settled, vb::Cents total)
{
    return total.cents() >= 0 ? settled > total : settled < total;
}

int SaveInvoice(TradeDocument& doc) { return RunSave<TradeDocument>(doc, saveTradeDocument); }

int SaveOrder(TradeDocument& doc) { return RunSave<TradeDocument>(doc, saveOrder); }

int SaveReturn(TradeDocument& doc) { return RunSave<TradeDocument>(doc, saveTradeDocument); }

int SaveCashSale(TradeDocument& doc) { return RunSave<TradeDocument>(doc, saveCashSale); }

int SavePayment(PaymentDocument& doc) { return RunSave<PaymentDocument>(doc, savePayment); }

} // namespace Kv_Jxc
