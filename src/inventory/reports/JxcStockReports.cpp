// The stock reports of the inventory report window. Every figure is summed exactly: quantities as scaled
// numbers, amounts in whole cents; the grid only ever receives formatted texts. Selections by month
// also compare the book's year, so a document of an earlier year never counts in this year's month.
#include "inventory/reports/JxcStockReports.h"

#include "core/mdlDAO.h"
#include "inventory/reports/JxcReportCells.h"
#include "inventory/reports/JxcReportFigures.h"
#include "inventory/reports/JxcReportWindow.h"
#include "inventory/store/JxcSql.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridRow.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <vector>

// Named rather than anonymous: the sources are compiled in unity batches.
namespace JxcStockReportsParts {

using JxcSql::q;

// Stored quantities carry at most the book's nine decimals; six keep every practical quantity exact
// while leaving room for sums of many years.
constexpr int kQuantityDecimals = 6;
constexpr int kLeft = ui::FlexGrid::flexAlignLeftTop;
constexpr int kRight = ui::FlexGrid::flexAlignRightCenter;

// Figures as Val reads their texts; a plain stored number is read exactly, past the runtime.
vb::Scaled quantityOf(const QVariant& stored)
{
    if (stored.typeId() == QMetaType::QString)
        if (const auto plain = JxcReportFigures::plainNumber(*static_cast<const QString*>(stored.constData())))
            return plain->rescaled(kQuantityDecimals);
    return vb::ValExact(vb::Nz(stored, QString()), kQuantityDecimals);
}
vb::Cents centsOf(const QVariant& stored)
{
    if (stored.typeId() == QMetaType::QString)
        if (const auto plain = JxcReportFigures::plainNumber(*static_cast<const QString*>(stored.constData())))
            return vb::Cents::fromScaled(*plain);
    return vb::ValCents(vb::Nz(stored, QString()));
}
QString textOf(const jet::RecordsetPtr& rs, int field) { return vb::Trim(vb::CStr(vb::Nz(rs->field(field), QString()))); }

bool sameCode(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

QString amountText(const vb::Cents& amount) { return amount.isZero() ? QString() : amount.toGrouped(); }

// Figures of one setting of decimals shown as FrmReport::strSQLA1 shows them, for a writer of many
// rows: the setting is read once, and a figure its exact way takes (a plain setting of 0–9 decimals, a
// figure of at most 15 digits that does not round to nothing) is written into the row's cell with no
// text made for it; any other is strSQLA1's own text.
class ShownFigures {
public:
    explicit ShownFigures(const QString& digits) : digits_(digits), decimals_(FrmReport::ExactDecimals(digits)) {}
    void into(ui::FlexGridRow& row, int column, const vb::Scaled& number)
    {
        if (decimals_)
            if (const auto rounded = FrmReport::ExactlyRounded(number, *decimals_))
                return row.copy(column, rounded->groupedInto(room_));
        row.keep(column, FrmReport::strSQLA1(digits_, number));
    }

private:
    QString digits_;
    std::optional<int> decimals_;
    vb::FigureChars room_;
};

// A stored quantity in units of kQuantityDecimals, 128 bits wide, so that a warehouse's or a row's
// total of quantities a book holds is held whole: a plain stored number exactly, else as Val reads it.
using QuantityUnits = vb::detail::Wide;

QuantityUnits quantityUnits(const JxcReportCells::RowCells& cells, int column)
{
    static constexpr qint64 kScale[kQuantityDecimals + 1] = {1000000, 100000, 10000, 1000, 100, 10, 1};
    if (const auto plain = cells.plain(column)) {
        QuantityUnits units = 0;
        if (plain->decimals() <= kQuantityDecimals && !__builtin_mul_overflow(plain->wideUnits(), QuantityUnits(kScale[plain->decimals()]), &units))
            return units;
        return plain->rescaled(kQuantityDecimals).wideUnits(); // rounded, or the overflow raised
    }
    return quantityOf(cells.field(column)).wideUnits();
}

// sum += units, both in units of kQuantityDecimals; past 128 bits overflow (6), as a scaled sum raises it.
void addQuantity(QuantityUnits& sum, QuantityUnits units)
{
    if (__builtin_add_overflow(sum, units, &sum))
        throw vb::VbError(vb::kOverflow);
}

QString quantityText(const FrmReport& r, const vb::Scaled& quantity)
{
    return quantity.isZero() ? QString() : FrmReport::strSQLA1(r.strSLXSWS, quantity);
}

// A stored unit price as it stands, with the price decimals; zero is an empty cell.
QString priceText(const FrmReport& r, const QString& stored)
{
    if (const auto plain = JxcReportFigures::plainNumber(stored))
        return plain->isZero() ? QString() : FrmReport::strSQLA1(r.strDJXSWS, *plain);
    return vb::Val(stored) == 0 ? QString() : FrmReport::strSQLA1(r.strDJXSWS, stored);
}

// Adds an empty row below the last one and returns its index.
int appendRow(ui::FlexGrid& g)
{
    g.setRows(g.Rows() + 1);
    return g.Rows() - 1;
}

const QString kMovementTypes = QStringLiteral("'J03','J05','J13','J15','J17','J21','J22','J23','J24','J25','J26','J27','J28','J29'");

// ------------------------------------------------------------------------------------- detail ledger

bool isReceiptType(const QString& type)
{
    static const QStringList receipts{"J03", "J15", "J23", "J25", "J28"};
    return receipts.contains(type);
}

// What a document's type makes of its lines in the ledger.
enum class LedgerKind { Receipt, Issue, MaterialReturn, Transfer, Adjustment };

// The words of a row's kind, and the same with the trailing blank a kind right below itself gets.
struct KindWords {
    QString plain, repeated;
    explicit KindWords(const QString& words = {}) : plain(words), repeated(words + QLatin1Char(' ')) {}
};

// A stored type as the ledger reads it: upper case, its words, what its lines do.
struct LedgerType {
    QString text;
    KindWords words;
    LedgerKind kind = LedgerKind::Issue;
    bool receipt = false; // one of the receipts the monthly average lists first (a material return is not)
    bool ownPrice = false; // its lines show their own price (dj), the others the cost posting wrote (danjia)
    bool ownValue = false; // its lines show their own value (je), the others the cost posting wrote (qian)
    bool fromSupplier = false, toCustomer = false;

    static LedgerType of(const QString& stored)
    {
        LedgerType t;
        t.text = stored.toUpper();
        t.words = KindWords(FrmReport::SheZhiChdjlx1(t.text));
        t.receipt = isReceiptType(t.text);
        const bool materialReturn = t.text == QLatin1String("J22");
        t.kind = t.text == QLatin1String("J27") ? LedgerKind::Adjustment
                 : t.text == QLatin1String("J24") ? LedgerKind::Transfer
                 : materialReturn                 ? LedgerKind::MaterialReturn
                 : t.receipt                      ? LedgerKind::Receipt
                                                  : LedgerKind::Issue;
        t.ownValue = t.receipt || materialReturn;
        t.ownPrice = t.ownValue || t.kind == LedgerKind::Adjustment;
        t.fromSupplier = t.text == QLatin1String("J03") || t.text == QLatin1String("J05");
        t.toCustomer = t.text == QLatin1String("J13") || t.text == QLatin1String("J15") || t.text == QLatin1String("J17");
        return t;
    }
};

// A document's texts, held once for all its lines, with the names its rows show looked up once; the
// texts that recur over documents (types, dates, codes, names) stand once in the read's pools.
struct LedgerDocument {
    const LedgerType* type;
    const QString *date, *cka, *ckb;
    const QString *name; // the party a row of a receipt or issue names: supplier, customer or warehouse
    const QString *intoName, *outOfName; // a transfer's warehouses
    QString number, id;
    int month = 0;
    double postingOrder = 0; // Val(smallid)
};

// What a price adjustment's line needs beyond the others: the row it adds to and its warehouse (kept
// in sl).
struct AdjustmentTexts {
    QString smallid, sxh, slText;
};

// What the lines of a read point to.
struct LedgerTexts {
    std::deque<LedgerDocument> documents;
    std::deque<AdjustmentTexts> adjustments;
    JxcReportCells::BytesPool<LedgerType> types;
    JxcReportCells::TextPool dates{false}, codes, warehouses, suppliers, customers, prices;
    JxcReportCells::TextBlocks documentChars; // the documents' numbers and ids, which seldom repeat
};

// A held line is small: its texts stand with its document or in the pools.
struct LedgerLine {
    const LedgerDocument* document = nullptr;
    const QString* price = nullptr; // the unit price as the row shows it
    union {
        const AdjustmentTexts* adjustment; // a price adjustment's, which moves no quantity
        qint64 quantityUnits = 0; // any other line's, in kQuantityDecimals as every quantity read is held
    };
    vb::Cents value; // a receipt's own value (je), any other line's cost as posting wrote it (qian)
    double lineOrder = 0; // Val(sxh)

    vb::Scaled quantity() const { return vb::Scaled::fromUnits(quantityUnits, kQuantityDecimals); }
    const LedgerType& type() const { return *document->type; }
    const QString& date() const { return *document->date; }
    const QString& number() const { return document->number; }
    const QString& cka() const { return *document->cka; }
    const QString& ckb() const { return *document->ckb; }
    const QString& id() const { return document->id; }
    int month() const { return document->month; }
};

// Each item's lines by its code folded as the book compares codes, with the texts they point to.
struct LinesByItem {
    std::shared_ptr<const LedgerTexts> texts;
    QHash<QString, std::vector<LedgerLine>> items;
};

// An item's lines where they are, not copied (QHash::value would copy every line).
const std::vector<LedgerLine>& linesOf(const LinesByItem& lines, const QString& code)
{
    static const std::vector<LedgerLine> none;
    const auto found = lines.items.constFind(JxcSql::foldedCode(code));
    return found == lines.items.constEnd() ? none : *found;
}

struct Names {
    QHash<QString, QString> suppliers, customers, warehouses;

    static QHash<QString, QString> read(const QString& sql)
    {
        QHash<QString, QString> names;
        for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext())
            names.insert(JxcSql::foldedCode(textOf(rs, 0)), textOf(rs, 1));
        return names;
    }
    static std::shared_ptr<const Names> Read()
    {
        auto n = std::make_shared<Names>();
        n->suppliers = read(QStringLiteral("SELECT [dm], [mc] FROM [gys]"));
        n->customers = read(QStringLiteral("SELECT [dm], [mc] FROM [kehu]"));
        n->warehouses = read(QStringLiteral("SELECT [ckdm], [ckmc] FROM [cangkudingyi]"));
        return n;
    }
    QString warehouse(const QString& code) const { return warehouses.value(JxcSql::foldedCode(code.trimmed())); }
};

// The columns of the ledger's read of the lines.
enum LedgerColumn {
    kItem, kType, kDate, kNumber, kSupplier, kQuantity, kPrice, kValue, kInto, kOutOf, kCost, kCostPrice, kPosting, kLine,
    kId, kCustomer, kHeader
};

// The posted lines of the report months, by item, each item's in month and posting order. With
// joined, the stored codes of the items listed (folded as NOCASE compares them), the statement joins
// no item table and a line counts when its code is one of them, as the engine's join would find it;
// without, the lines are joined to the items in the statement. A line holds the texts its kind shows.
// The lines come as the engine finds them, a header's lines after it: a header's texts are read when
// the header changes, not on each of its lines.
LinesByItem readLedgerLines(const FrmReport& r, const Names& names, const QString& itemCondition, const QSet<QString>* joined = nullptr)
{
    const JxcReportRequest& request = r.request();
    const QString items = joined ? QString() : QStringLiteral(" INNER JOIN cunhuodaima ON jxcgcfb.hwdm=cunhuodaima.chdm");
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT jxcgcfb.hwdm, jxcgczb.djlx, jxcgczb.fsrq, jxcgczb.dh, jxcgczb.gys, jxcgcfb.sl, jxcgcfb.dj, "
                       "jxcgcfb.je, jxcgczb.cka, jxcgczb.ckb, jxcgcfb.qian, jxcgcfb.danjia, jxcgczb.smallid, jxcgcfb.sxh, "
                       "jxcgczb.id, jxcgczb.lszd2, jxcgczb.rowid "
                       "FROM (jxcgczb INNER JOIN jxcgcfb ON jxcgczb.djlx=jxcgcfb.djlx AND jxcgczb.dh=jxcgcfb.dh)%1 "
                       "WHERE jxcgczb.gzbj<>0 AND jxcgczb.djlx IN (%2) AND %3%4 1=1")
            .arg(items, kMovementTypes, request.monthFilter(QStringLiteral("jxcgczb.fsrq")), itemCondition),
        jet::dbOpenForwardOnly); // read once, front to back: the lines are held here, not twice
    // a chosen warehouse is looked for on both sides of every line
    const bool bothSides = !request.warehouse.isEmpty();
    // each item's lines, found by the stored code of the line: one look-up a line
    std::vector<std::vector<LedgerLine>> itemLines;
    QHash<QString, int> slotOfItem; // the item's code trimmed and folded
    // a stored code as met, -1 when it names no item listed: by its bytes where the engine gives them
    QHash<QString, int> slotOfCode;
    JxcReportCells::BytesPool<int> slotOfBytes;
    const auto slotOf = [&](const QString& stored) {
        if (joined && !joined->contains(JxcSql::foldedCode(stored)))
            return -1;
        const QString key = JxcSql::foldedCode(vb::Trim(stored));
        auto item = slotOfItem.constFind(key);
        if (item == slotOfItem.constEnd()) {
            item = slotOfItem.insert(key, int(itemLines.size()));
            itemLines.emplace_back();
        }
        return *item;
    };
    const JxcReportCells::RowCells cells(*rs);
    auto texts = std::make_shared<LedgerTexts>();
    const auto asStored = [](const QString& text) { return text; };
    const auto nameIn = [](const QHash<QString, QString>& table) {
        return [&table](const QString& code) { return table.value(JxcSql::foldedCode(code)); };
    };
    const auto warehouseName = [&names](const QString& code) { return names.warehouse(code); };
    const auto shownPrice = [&r](const QString& stored) { return priceText(r, stored); };
    static const QString none;
    const auto readDocument = [&]() -> const LedgerDocument& {
        const LedgerType* type = nullptr;
        if (const auto utf8 = cells.bytes(kType))
            type = &texts->types(*utf8, [&] { return LedgerType::of(vb::Trim(QString::fromUtf8(*utf8))); });
        else
            type = &texts->types(QByteArrayView(cells.text(kType).toUtf8()), [&] { return LedgerType::of(cells.text(kType)); });
        LedgerDocument& d = texts->documents.emplace_back();
        d.type = type;
        d.date = &texts->dates(cells, kDate, asStored);
        d.number = texts->documentChars.text(cells, kNumber);
        d.id = texts->documentChars.text(cells, kId);
        d.cka = &texts->codes(cells, kInto, asStored);
        d.ckb = type->kind == LedgerKind::Transfer || bothSides ? &texts->codes(cells, kOutOf, asStored) : &none;
        if (type->kind == LedgerKind::Transfer) {
            d.intoName = &texts->warehouses(cells, kInto, warehouseName);
            d.outOfName = &texts->warehouses(cells, kOutOf, warehouseName);
        }
        d.name = type->fromSupplier ? &texts->suppliers(cells, kSupplier, nameIn(names.suppliers))
                 : type->toCustomer ? &texts->customers(cells, kCustomer, nameIn(names.customers))
                                    : &texts->warehouses(cells, kInto, warehouseName);
        d.month = cells.month(kDate); // from the date read, not by the engine's function on every line
        d.postingOrder = cells.order(kPosting);
        return d;
    };
    const auto quantity = [&cells](int column) {
        if (const auto plain = cells.plain(column))
            return plain->rescaled(kQuantityDecimals);
        return quantityOf(cells.field(column)); // in kQuantityDecimals too
    };
    const auto cents = [&cells](int column) {
        if (const auto plain = cells.plain(column))
            return vb::Cents::fromScaled(*plain);
        return centsOf(cells.field(column));
    };
    const LedgerDocument* document = nullptr;
    qint64 header = 0;
    for (; !rs->eof(); rs->moveNext()) {
        int s = -1;
        if (const auto utf8 = cells.bytes(kItem)) {
            s = slotOfBytes(*utf8, [&] { return slotOf(QString::fromUtf8(*utf8)); });
        } else {
            const QVariant code = rs->field(kItem);
            if (joined && code.isNull())
                continue;
            const QString stored = vb::CStr(vb::Nz(code, QString()));
            auto slot = slotOfCode.constFind(stored);
            if (slot == slotOfCode.constEnd())
                slot = slotOfCode.insert(stored, slotOf(stored));
            s = *slot;
        }
        if (s < 0)
            continue;
        const qint64 at = cells.integer(kHeader);
        if (!document || at != header) {
            document = &readDocument();
            header = at;
        }
        const LedgerType& type = *document->type;
        LedgerLine l;
        l.document = document;
        if (type.kind == LedgerKind::Adjustment)
            l.adjustment = &texts->adjustments.emplace_back(AdjustmentTexts{cells.text(kPosting), cells.text(kLine), cells.text(kQuantity)});
        else
            l.quantityUnits = quantity(kQuantity).units();
        l.price = &texts->prices(cells, type.ownPrice ? kPrice : kCostPrice, shownPrice);
        l.value = cents(type.ownValue ? kValue : kCost);
        l.lineOrder = cells.order(kLine);
        itemLines[size_t(s)].push_back(l);
    }
    // Each item's lines in month and posting order, sorted here: a statement sorting the whole span
    // would read the lines in item order and look each document up. Lines mostly come in order.
    const auto before = [](const LedgerLine& a, const LedgerLine& b) {
        if (a.month() != b.month())
            return a.month() < b.month();
        const double ap = a.document->postingOrder, bp = b.document->postingOrder;
        return ap != bp ? ap < bp : a.lineOrder < b.lineOrder;
    };
    LinesByItem lines;
    lines.texts = std::move(texts);
    for (auto it = slotOfItem.constBegin(); it != slotOfItem.constEnd(); ++it) {
        std::vector<LedgerLine>& ordered = itemLines[size_t(it.value())];
        if (!std::is_sorted(ordered.begin(), ordered.end(), before))
            std::stable_sort(ordered.begin(), ordered.end(), before);
        lines.items.emplace(it.key(), std::move(ordered));
    }
    return lines;
}

// One call of the filler for one item: the running balance and the month and period totals.
class LedgerWriter {
public:
    LedgerWriter(FrmReport& r, ui::FlexGrid& g, const QString& method)
        : r_(r), g_(g), monthlyAverage_(method == QLatin1String("F03")),
          returnsAreIssues_(monthlyAverage_ || method == QLatin1String("F04")), warehouse_(r.request().warehouse), rows_(g.Rows()),
          gridRows_(rows_), firstKind_(g.TextMatrix(rows_ - 1, 0)), lastKind_(&firstKind_), quantities_(r.strSLXSWS),
          prices_(r.strDJXSWS), row_(g.Cols())
    {
        balanceQuantity_ = JxcReportFigures::quantityOf(r.openingQuantity);
        balanceAmount_ = JxcReportFigures::amountOf(r.openingAmount);
        bool ok = false;
        const int digits = r.strDJXSWS.trimmed().toInt(&ok);
        if (ok && digits >= 0 && digits <= 9)
            priceDigits_ = digits;
    }

    // The lines in month order.
    void write(const std::vector<LedgerLine>& lines)
    {
        // the opening row is written again whole, with the kind it shows
        building_ = rows_ - 1;
        row_.show(0, firstKind_);
        writeBalance();
        const int first = int(vb::Val(r_.strUeA));
        const int last = int(vb::Val(r_.strUeB));
        auto next = lines.begin();
        for (int m = first; m <= last; ++m) {
            while (next != lines.end() && next->month() < m)
                ++next;
            const auto begin = next;
            while (next != lines.end() && next->month() == m)
                ++next;
            if (monthlyAverage_) {
                month_.clear();
                for (auto l = begin; l != next; ++l)
                    month_.push_back(&*l);
                std::stable_partition(month_.begin(), month_.end(), [](const LedgerLine* l) { return l->type().receipt; });
                for (const LedgerLine* l : month_)
                    writeLine(*l);
            } else {
                for (auto l = begin; l != next; ++l)
                    writeLine(*l);
            }
            monthTotal();
        }
        static const QString closing = QStringLiteral("期末结存");
        append();
        row_.show(0, closing);
        totalCells(4, periodReceiptQuantity_, periodReceiptAmount_);
        totalCells(7, periodIssueQuantity_, periodIssueAmount_);
        writeBalance();
        writeRow();
        g_.setRows(rows_);
    }

private:
    // An item's rows are added to the grid some at a time, and the spare ones go when it is written:
    // the grid ends as one row at a time would leave it. A row is put together in row_ and written
    // whole once the next begins (a price adjustment's row still adds to its amount till then).
    static constexpr int kRowsAtOnce = 64;
    int append()
    {
        writeRow();
        if (rows_ == gridRows_) {
            gridRows_ = rows_ + kRowsAtOnce;
            g_.setRows(gridRows_);
        }
        building_ = rows_;
        return rows_++;
    }
    void writeRow()
    {
        if (building_ < 0)
            return;
        row_.write(g_, building_);
        row_.clear();
        building_ = -1;
    }

    bool inWarehouse(const QString& code) const { return warehouse_.isEmpty() || sameCode(code, warehouse_); }

    // The cells of a figure: a quantity with its decimals, an amount; empty when zero.
    void quantityCell(int column, const vb::Scaled& quantity)
    {
        if (quantity.isZero())
            row_.show(column, kEmpty);
        else
            quantities_.into(row_, column, quantity);
    }
    void amountCell(int column, const vb::Cents& amount)
    {
        if (amount.isZero())
            row_.show(column, kEmpty);
        else
            row_.copy(column, amount.groupedInto(room_));
    }
    // amount / quantity with the price decimals; empty when either is zero.
    void quotientCell(int column, const vb::Cents& amount, const vb::Scaled& quantity)
    {
        if (amount.isZero() || quantity.isZero() || !priceDigits_)
            row_.show(column, kEmpty);
        else
            prices_.into(row_, column, vb::divide(amount.toScaled(), quantity, *priceDigits_));
    }

    void writeBalance()
    {
        quantityCell(10, balanceQuantity_);
        quotientCell(11, balanceAmount_, balanceQuantity_);
        amountCell(12, balanceAmount_);
    }

    // A line's side: its quantity, its price as shown and its amount.
    void sideCells(int column, const vb::Scaled& quantity, const QString& price, const vb::Cents& amount)
    {
        quantityCell(column, quantity);
        row_.show(column + 1, price);
        amountCell(column + 2, amount);
    }
    // A total's side: its price is its amount over its quantity.
    void totalCells(int column, const vb::Scaled& quantity, const vb::Cents& amount)
    {
        quantityCell(column, quantity);
        quotientCell(column + 1, amount, quantity);
        amountCell(column + 2, amount);
    }

    // A document row: a kind repeated right below itself gets a trailing blank, so that neighbouring
    // rows never merge into one cell.
    int documentRow(const KindWords& kind, const QString& name, const LedgerLine& l, bool plainText = false)
    {
        const int row = append();
        const bool repeated = !plainText && *lastKind_ == kind.plain;
        lastKind_ = repeated ? &kind.repeated : &kind.plain;
        row_.show(0, *lastKind_);
        row_.show(1, l.date());
        row_.show(2, l.number());
        row_.show(3, name);
        row_.show(13, l.type().text);
        row_.show(14, l.id());
        return row;
    }

    void receipt(const KindWords& kind, const QString& name, const LedgerLine& l, const vb::Scaled& quantity, const vb::Cents& amount,
                 bool moveBalance = true, bool plainText = false)
    {
        documentRow(kind, name, l, plainText);
        sideCells(4, quantity, *l.price, amount);
        if (moveBalance) {
            balanceQuantity_ += quantity;
            balanceAmount_ += amount;
        }
        monthReceiptQuantity_ += quantity;
        monthReceiptAmount_ += amount;
        writeBalance();
    }

    // An issue; a negative one (a material return taken back) lowers the issue totals.
    void issue(const KindWords& kind, const QString& name, const LedgerLine& l, const vb::Scaled& quantity, const vb::Cents& amount,
               bool moveBalance = true, bool plainText = false)
    {
        documentRow(kind, name, l, plainText);
        sideCells(7, quantity, *l.price, amount);
        if (moveBalance) {
            balanceQuantity_ -= quantity;
            balanceAmount_ -= amount;
        }
        monthIssueQuantity_ += quantity;
        monthIssueAmount_ += amount;
        writeBalance();
    }

    void writeLine(const LedgerLine& l)
    {
        const LedgerType& type = l.type();
        switch (type.kind) {
        case LedgerKind::Adjustment: priceAdjustment(l); return;
        case LedgerKind::Transfer: transfer(l); return;
        default: break;
        }
        if (!inWarehouse(l.cka()))
            return;
        const QString& name = *l.document->name;
        // Under the moving and the monthly average a return is an issue taken back.
        if (type.kind == LedgerKind::Issue || (type.kind == LedgerKind::MaterialReturn && returnsAreIssues_)) {
            const bool takenBack = type.kind == LedgerKind::MaterialReturn;
            issue(type.words, name, l, takenBack ? -l.quantity() : l.quantity(), takenBack ? -l.value : l.value);
        } else {
            receipt(type.words, name, l, l.quantity(), l.value);
        }
    }

    // A transfer moves stock from ckb into cka; one within a single warehouse moves nothing, and no
    // ledger lists it, over all warehouses either (the stock summary counts it nowhere).
    void transfer(const LedgerLine& l)
    {
        if (sameCode(l.cka(), l.ckb()))
            return;
        static const KindWords in(QStringLiteral("仓库调入")), out(QStringLiteral("仓库调出"));
        const LedgerDocument& d = *l.document;
        if (!warehouse_.isEmpty()) {
            if (sameCode(l.cka(), warehouse_))
                receipt(in, *d.intoName, l, l.quantity(), l.value);
            else if (sameCode(l.ckb(), warehouse_))
                issue(out, *d.outOfName, l, l.quantity(), l.value);
            return;
        }
        // Over all warehouses the monthly average shows both rows at the balance before the transfer.
        receipt(in, *d.intoName, l, l.quantity(), l.value, !monthlyAverage_, true);
        issue(out, *d.outOfName, l, l.quantity(), l.value, !monthlyAverage_, true);
    }

    // A price adjustment holds one line per warehouse with the same line number: over all warehouses
    // they add up in one row.
    void priceAdjustment(const LedgerLine& l)
    {
        if (!warehouse_.isEmpty() && !sameCode(l.adjustment->slText, warehouse_))
            return;
        const QString key = l.adjustment->smallid + QLatin1Char('|') + l.adjustment->sxh;
        if (adjustmentRow_ >= 0 && key == adjustmentKey_ && adjustmentRow_ == rows_ - 1) {
            adjustmentAmount_ += l.value;
            amountCell(6, adjustmentAmount_);
        } else {
            static const QString noName;
            adjustmentRow_ = documentRow(l.type().words, noName, l);
            adjustmentKey_ = key;
            adjustmentAmount_ = l.value;
            row_.show(5, *l.price);
            amountCell(6, adjustmentAmount_);
        }
        balanceAmount_ += l.value;
        monthReceiptAmount_ += l.value;
        writeBalance();
    }

    void monthTotal()
    {
        static const QString total = QStringLiteral("本期合计"), opening = QStringLiteral("期初结存");
        if (*lastKind_ != total && *lastKind_ != opening) {
            append();
            lastKind_ = &total;
            row_.show(0, total);
            totalCells(4, monthReceiptQuantity_, monthReceiptAmount_);
            totalCells(7, monthIssueQuantity_, monthIssueAmount_);
            writeBalance();
            periodReceiptQuantity_ += monthReceiptQuantity_;
            periodReceiptAmount_ += monthReceiptAmount_;
            periodIssueQuantity_ += monthIssueQuantity_;
            periodIssueAmount_ += monthIssueAmount_;
        }
        monthReceiptQuantity_ = monthIssueQuantity_ = vb::Scaled();
        monthReceiptAmount_ = monthIssueAmount_ = vb::Cents();
    }

    FrmReport& r_;
    ui::FlexGrid& g_;
    bool monthlyAverage_; // F03
    bool returnsAreIssues_; // F03 and F04
    QString warehouse_;
    vb::Scaled balanceQuantity_, monthReceiptQuantity_, monthIssueQuantity_, periodReceiptQuantity_, periodIssueQuantity_;
    vb::Cents balanceAmount_, monthReceiptAmount_, monthIssueAmount_, periodReceiptAmount_, periodIssueAmount_;
    int rows_; // the rows written so far, heading and header included
    int gridRows_; // the grid's rows, the spare ones included
    QString firstKind_; // what the row above the item's first shows in its first column
    const QString* lastKind_; // what the last row written shows there: that row's or a kind's own text
    std::optional<int> priceDigits_;
    ShownFigures quantities_, prices_;
    vb::FigureChars room_; // an amount's text on its way into the row
    static inline const QString kEmpty;
    std::vector<const LedgerLine*> month_; // the monthly average's lines of a month, receipts first
    ui::FlexGridRow row_; // the row being put together
    int building_ = -1; // its index in the grid
    QString adjustmentKey_;
    int adjustmentRow_ = -1;
    vb::Cents adjustmentAmount_;
};

bool knownMethod(const QString& method)
{
    static const QStringList methods{"F01", "F02", "F03", "F04", "F05"};
    return methods.contains(method);
}

// Below the item's heading and its opening row "期初结存": the opening balance, the rows of its
// months and the closing row; an item of an unknown method keeps an empty opening row.
void listItem(FrmReport& r, ui::FlexGrid& g, const QString& method, const std::vector<LedgerLine>& lines)
{
    if (knownMethod(method))
        LedgerWriter(r, g, method).write(lines);
}

void headingRow(ui::FlexGrid& g, int row, const QString& name, const QString& unit, const QString& model)
{
    g.setTextMatrix(row, 0, QStringLiteral("名称:") + name);
    g.setTextMatrix(row, 1, QStringLiteral("单位:") + unit);
    g.setTextMatrix(row, 2, QStringLiteral("规格:") + model);
}

void ledgerLayout(FrmReport& r)
{
    ui::FlexGrid& g = *r.FGrid;
    g.setRows(3);
    g.setFixedRows(2);
    const QStringList upper{"业务类型", "开单日期", "单据号", "名称", "收入", "收入", "收入", "发出", "发出", "发出", "结存", "结存", "结存"};
    const QStringList lower{"业务类型", "开单日期", "单据号", "名称", "数量", "单价", "金额", "数量", "单价", "金额", "数量", "单价", "金额"};
    r.SheZhiFgrid(upper, 13, true, lower);
    g.setCols(15);
    g.setColWidth(13, 0);
    g.setColWidth(14, 0);
    g.setRowHeight(0, 350);
    g.setRowHeight(1, 350);
    for (int c = 0; c < 13; ++c)
        g.setColAlignment(c, c < 4 ? kLeft : kRight);
    g.setMergeCells(ui::FlexGrid::flexMergeRestrictRows);
    g.setMergeRow(0, true);
    for (int c = 0; c < 4; ++c)
        g.setMergeCol(c, true);
    r.setFigureColumns({4, 5, 6, 7, 8, 9, 10, 11, 12});
}

struct LedgerItem {
    QString code, name, model, unit, method;
    std::optional<QString> stored; // the code as stored, untrimmed
};

} // namespace JxcStockReportsParts

namespace JxcStockReports {

using namespace JxcStockReportsParts;

void DetailLedger(FrmReport& r)
{
    ledgerLayout(r);
    ui::FlexGrid& g = *r.FGrid;
    const JxcReportRequest& request = r.request();
    const auto names = Names::Read();

    std::vector<LedgerItem> items;
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [chdm], [chmc], [chggxh], [chjldw], [chjjfs] FROM [cunhuodaima] "
                                                        "WHERE %1%2 1=1 ORDER BY [chdm]")
                                             .arg(request.categoryFilter(QStringLiteral("[chlb]")), request.itemRangeFilter(QStringLiteral("[chdm]"))));
         !rs->eof(); rs->moveNext())
        items.push_back({textOf(rs, 0), textOf(rs, 1), textOf(rs, 2), textOf(rs, 3), textOf(rs, 4).toUpper(),
                         rs->field(0).isNull() ? std::nullopt : std::optional(vb::CStr(rs->field(0)))});

    // One read of the period's lines for every item of the range and category; joined to the items,
    // the documents of the months lead and their lines are found by their key.
    // the items' category is tested once per item, not once per line
    QSet<QString> joined;
    for (const LedgerItem& item : items)
        if (item.stored)
            joined.insert(JxcSql::foldedCode(*item.stored));
    LinesByItem lines = readLedgerLines(r, *names, request.itemRangeFilter(QStringLiteral("jxcgcfb.hwdm")), &joined);
    const auto moved = [&](const QString& code) {
        const auto found = lines.items.constFind(JxcSql::foldedCode(code));
        if (found == lines.items.constEnd())
            return false;
        if (request.warehouse.isEmpty())
            return true;
        return std::any_of(found->begin(), found->end(),
                           [&](const LedgerLine& l) { return sameCode(l.cka(), request.warehouse) || sameCode(l.ckb(), request.warehouse); });
    };

    const auto openings = r.OpeningStocks();
    std::vector<FrmReport::PagedItem> paged;
    // an item's lines go once the last item of its code is listed, so that the lines and the grid's
    // rows made of them are not both held whole at the peak
    QHash<QString, int> usesLeft;
    if (!request.paging)
        for (const LedgerItem& item : items)
            ++usesLeft[JxcSql::foldedCode(item.code)];
    for (const LedgerItem& item : items) {
        const bool opening = r.TakeOpening(openings, item.code);
        if (!moved(item.code) && !opening)
            continue;
        if (request.paging) {
            paged.push_back({item.code, item.name, item.model, item.unit, item.method, r.openingQuantity, r.openingAmount});
            continue;
        }
        headingRow(g, g.Rows() - 1, item.name, item.unit, item.model);
        g.setTextMatrix(appendRow(g), 0, QStringLiteral("期初结存"));
        listItem(r, g, item.method, linesOf(lines, item.code));
        appendRow(g);
        appendRow(g);
        const QString key = JxcSql::foldedCode(item.code);
        if (--usesLeft[key] == 0)
            lines.items.remove(key);
    }
    if (!request.paging) {
        if (g.Rows() > 3)
            g.setRows(g.Rows() - 2);
        return;
    }
    r.setPagedItems(std::move(paged), [names](FrmReport& report, const FrmReport::PagedItem& item) {
        if (!knownMethod(item.method))
            return;
        const LinesByItem itemLines = readLedgerLines(report, *names, QStringLiteral("jxcgcfb.hwdm=%1 and ").arg(q(item.code)));
        listItem(report, *report.FGrid, item.method, linesOf(itemLines, item.code));
    });
}

void GoodsLocation(FrmReport& r)
{
    ui::FlexGrid& g = *r.FGrid;
    const JxcReportRequest& request = r.request();
    const QString month = vb::Trim(vb::CStr(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT [ue] FROM [qpls]")), QString())));
    r.strUeA = month;

    std::vector<std::pair<QString, QString>> warehouses; // code, name
    if (!request.warehouse.isEmpty()) {
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [ckdm], [ckmc] FROM [cangkudingyi] WHERE [ckdm]=%1").arg(q(request.warehouse)));
        if (!rs->eof())
            warehouses.emplace_back(request.warehouse, textOf(rs, 1));
    } else {
        for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [ckdm], [ckmc] FROM [cangkudingyi] ORDER BY [ckdm]")); !rs->eof(); rs->moveNext())
            warehouses.emplace_back(textOf(rs, 0), textOf(rs, 1));
    }
    QStringList titles{"货品代码", "货品名称", "单位", "规格"};
    for (const auto& w : warehouses)
        titles << w.second;
    titles << QStringLiteral("合  计");
    r.SheZhiFgrid(titles, int(titles.size()));
    for (int c = 0; c < g.Cols(); ++c)
        g.setColAlignment(c, c < 4 ? kLeft : kRight);
    if (warehouses.empty())
        return;

    QHash<QString, int> columnOf;
    for (int i = 0; i < int(warehouses.size()); ++i)
        columnOf.insert(JxcSql::foldedCode(warehouses[size_t(i)].first), 4 + i);
    const int totalColumn = 4 + int(warehouses.size());

    // The goods of the category and range first, then one read of the month's layers without the goods
    // table: a layer counts for the goods whose stored code equals its own as the engine's join compares
    // them (NOCASE), tested once per distinct stored code. Goods of one trimmed code share a row, and an
    // item lying only in other warehouses still gets its row.
    struct Goods {
        QString code, name, unit, model;
    };
    std::vector<Goods> goods;
    std::vector<std::string> storedCodes; // per goods, folded
    auto list = mdlDAO::OpenRecordset(QStringLiteral("SELECT [chdm], [chmc], [chjldw], [chggxh] FROM [cunhuodaima] WHERE %1%2 1=1")
                                          .arg(request.categoryFilter(QStringLiteral("[chlb]")), request.itemRangeFilter(QStringLiteral("[chdm]"))),
                                      jet::dbOpenForwardOnly);
    for (const JxcReportCells::RowCells item(*list); !list->eof(); list->moveNext()) {
        std::optional<std::string> stored = JxcReportCells::FoldedCodes::of(item, 0);
        if (!stored)
            continue;
        goods.push_back({item.text(0), item.text(1), item.text(2), item.text(3)});
        storedCodes.push_back(std::move(*stored));
    }
    list.reset();
    // the rows in the order of the trimmed codes, as a map of them would hold them; a book's goods
    // mostly come in that order already
    std::vector<int> byCode(goods.size());
    std::iota(byCode.begin(), byCode.end(), 0);
    const auto codeBefore = [&goods](int a, int b) { return goods[size_t(a)].code < goods[size_t(b)].code; };
    if (!std::is_sorted(byCode.begin(), byCode.end(), codeBefore))
        std::sort(byCode.begin(), byCode.end(), codeBefore);
    std::vector<int> slotOf(goods.size()); // per goods: its row
    int lastRow = 0;
    for (size_t i = 0; i < byCode.size(); ++i) {
        if (i > 0 && goods[size_t(byCode[i])].code != goods[size_t(byCode[i - 1])].code)
            ++lastRow;
        slotOf[size_t(byCode[i])] = lastRow;
    }
    byCode = {};
    // a folded stored code's goods, the last read first and each chained to the one read before it
    JxcReportCells::FoldedCodes firstOf;
    firstOf.reserve(goods.size());
    std::vector<int> nextOf(goods.size(), -1);
    for (int i = 0; i < int(goods.size()); ++i) {
        int& first = firstOf.insert(std::move(storedCodes[size_t(i)]), i);
        if (first != i) {
            nextOf[size_t(i)] = first;
            first = i;
        }
    }
    storedCodes = {};

    const size_t width = warehouses.size();
    const size_t rowCount = goods.empty() ? 0 : size_t(lastRow) + 1;
    std::vector<int> shownGoods(rowCount, -1); // per row: whose texts it shows, the last met, as the join's last row gave them
    std::vector<QuantityUnits> quantities(rowCount * width); // per row, its warehouses side by side

    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [chdm], [ckdm], [sl] FROM [jxckcgcb] WHERE [fsrq]=%1").arg(q(month)),
                                    jet::dbOpenForwardOnly);
    const JxcReportCells::RowCells cells(*rs);
    // a stored warehouse's column (-1 for none)
    JxcReportCells::CellLookup columnOfWarehouse([&](const QString& stored) { return columnOf.value(JxcSql::foldedCode(vb::Trim(stored)), -1); },
                                                 columnOf.value(QString(), -1));
    for (; !rs->eof(); rs->moveNext()) {
        const int first = firstOf.find(cells, 0, -1);
        if (first < 0)
            continue;
        const int column = columnOfWarehouse(cells, 1);
        const QuantityUnits quantity = column >= 0 ? quantityUnits(cells, 2) : 0;
        for (int i = first; i >= 0; i = nextOf[size_t(i)]) {
            const size_t row = size_t(slotOf[size_t(i)]);
            shownGoods[row] = i;
            if (column >= 0)
                addQuantity(quantities[row * width + size_t(column - 4)], quantity);
        }
    }
    rs.reset();

    std::vector<size_t> listed;
    for (size_t row = 0; row < rowCount; ++row)
        if (shownGoods[row] >= 0)
            listed.push_back(row);
    if (!listed.empty())
        g.setRows(g.Rows() + int(listed.size()) - 1);
    int at = g.Rows() - int(std::max<size_t>(listed.size(), 1));
    // the few quantities a location holds recur over the goods: each text made once
    std::unordered_map<qint64, QString> shown;
    std::deque<QString> wideShown; // the rare total past 64-bit units, each written on its own
    const auto shownQuantity = [&](QuantityUnits units) -> const QString& {
        const vb::Scaled quantity = vb::Scaled::fromWideUnits(units, kQuantityDecimals);
        if (!quantity.fitsInt64())
            return wideShown.emplace_back(quantityText(r, quantity));
        auto found = shown.find(qint64(units));
        if (found == shown.end())
            found = shown.emplace(qint64(units), quantityText(r, quantity)).first;
        return found->second;
    };
    std::vector<QStringView> texts(size_t(totalColumn) + 1);
    for (const size_t row : listed) {
        const Goods& item = goods[size_t(shownGoods[row])];
        texts[0] = item.code;
        texts[1] = item.name;
        texts[2] = item.unit;
        texts[3] = item.model;
        QuantityUnits total = 0;
        for (size_t c = 0; c < width; ++c) {
            const QuantityUnits quantity = quantities[row * width + c];
            texts[4 + c] = quantity == 0 ? QStringView() : QStringView(shownQuantity(quantity));
            addQuantity(total, quantity);
        }
        texts[size_t(totalColumn)] = shownQuantity(total);
        g.setRowTexts(at++, texts);
    }
}

} // namespace JxcStockReports

// ------------------------------------------------------------------------------------- production

namespace JxcStockReportsParts {

// Posted material requisitions of the report months (year compared) with the report's own conditions.
QString requisitions(const FrmReport& r, const QString& extra)
{
    return QStringLiteral("jxcgcfb.djlx='J21' AND jxcgczb.gzbj<>0 AND %1%2 1=1").arg(r.request().monthFilter(QStringLiteral("jxcgczb.fsrq")), extra);
}

const QString kRequisitionJoin = QStringLiteral("(jxcgczb INNER JOIN jxcgcfb ON jxcgczb.djlx=jxcgcfb.djlx AND jxcgczb.dh=jxcgcfb.dh) "
                                                "INNER JOIN cunhuodaima ON jxcgcfb.hwdm=cunhuodaima.chdm");

void alignColumns(ui::FlexGrid& g, const QList<int>& right)
{
    for (int c = 0; c < g.Cols(); ++c)
        g.setColAlignment(c, right.contains(c) ? kRight : kLeft);
}

} // namespace JxcStockReportsParts

namespace JxcStockReports {

void ProductionUse(FrmReport& r)
{
    ui::FlexGrid& g = *r.FGrid;
    const JxcReportRequest& request = r.request();
    r.SheZhiFgrid({"生产定单", "货品代码", "货品名称", "规格型号", "领用数量", "领用金额"}, 6);
    alignColumns(g, {4, 5});
    QString extra = request.itemRangeFilter(QStringLiteral("jxcgcfb.hwdm")) + request.warehouseFilter(QStringLiteral("jxcgczb.cka"));
    if (!request.productionOrder.trimmed().isEmpty())
        extra += QStringLiteral("jxcgczb.lszd4=%1 and ").arg(q(request.productionOrder.trimmed()));

    struct Key {
        QString order, item;
        bool operator<(const Key& other) const { return order != other.order ? order < other.order : item < other.item; }
    };
    struct Sum {
        QString name, model;
        vb::Scaled quantity;
        vb::Cents amount;
    };
    std::map<Key, Sum> sums;
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT jxcgczb.lszd4, jxcgcfb.hwdm, cunhuodaima.chmc, cunhuodaima.chggxh, "
                                                        "jxcgcfb.sl, jxcgcfb.qian FROM %1 WHERE %2")
                                             .arg(kRequisitionJoin, requisitions(r, extra)));
         !rs->eof(); rs->moveNext()) {
        Sum& s = sums[Key{textOf(rs, 0), textOf(rs, 1)}];
        s.name = textOf(rs, 2);
        s.model = textOf(rs, 3);
        s.quantity += quantityOf(rs->field(4));
        s.amount += centsOf(rs->field(5));
    }
    if (sums.empty()) {
        g.setRows(g.FixedRows());
        return;
    }
    vb::Cents orderSum, total;
    QString order = sums.begin()->first.order;
    const auto subtotal = [&] {
        const int row = g.Rows() - 1;
        g.setTextMatrix(row, 0, QStringLiteral("小  计"));
        g.setTextMatrix(row, 5, amountText(orderSum));
        total += orderSum;
        orderSum = vb::Cents();
        appendRow(g);
    };
    for (const auto& [key, s] : sums) {
        if (key.order != order) {
            subtotal();
            order = key.order;
        }
        const int row = g.Rows() - 1;
        g.setTextMatrix(row, 0, key.order);
        g.setTextMatrix(row, 1, key.item);
        g.setTextMatrix(row, 2, s.name);
        g.setTextMatrix(row, 3, s.model);
        // a requisition's sums show even when zero
        g.setTextMatrix(row, 4, FrmReport::strSQLA1(r.strSLXSWS, s.quantity.toText()));
        g.setTextMatrix(row, 5, s.amount.toGrouped());
        orderSum += s.amount;
        appendRow(g);
    }
    subtotal();
    const int row = g.Rows() - 1;
    g.setTextMatrix(row, 0, QStringLiteral("总  计"));
    g.setTextMatrix(row, 5, amountText(total));
}

void RequisitionSummary(FrmReport& r)
{
    ui::FlexGrid& g = *r.FGrid;
    const JxcReportRequest& request = r.request();
    r.SheZhiFgrid({"货品类别", "领用金额", "备    考"}, 3);
    g.setCols(4);
    g.setColWidth(3, 0);
    alignColumns(g, {1});
    const QString extra = request.itemRangeFilter(QStringLiteral("jxcgcfb.hwdm")) + request.warehouseFilter(QStringLiteral("jxcgczb.cka")) +
                          request.categoryFilter(QStringLiteral("cunhuodaima.chlb")) + request.departmentFilter();
    std::map<QString, std::pair<QString, vb::Cents>> categories; // code: name, amount
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT cunhuodaima.chlb, cunhuoleibie.chlbmc, jxcgcfb.qian FROM (%1) "
                                                        "INNER JOIN cunhuoleibie ON cunhuodaima.chlb=cunhuoleibie.chlbdm WHERE %2")
                                             .arg(kRequisitionJoin, requisitions(r, extra)));
         !rs->eof(); rs->moveNext()) {
        auto& [name, amount] = categories[textOf(rs, 0)];
        name = textOf(rs, 1);
        amount += centsOf(rs->field(2));
    }
    vb::Cents total;
    for (const auto& [code, entry] : categories) {
        const int row = g.Rows() - 1;
        g.setTextMatrix(row, 0, entry.first);
        g.setTextMatrix(row, 1, amountText(entry.second));
        g.setTextMatrix(row, 3, code);
        total += entry.second;
        appendRow(g);
    }
    const int row = g.Rows() - 1;
    g.setTextMatrix(row, 0, QStringLiteral("合  计"));
    g.setTextMatrix(row, 1, amountText(total));
}

void RequisitionDetail(FrmReport& r)
{
    ui::FlexGrid& g = *r.FGrid;
    const JxcReportRequest& request = r.request();
    r.SheZhiFgrid({"类别名称", "货品名称", "规格型号", "单    位", "领用数量", "单    价", "领用金额", "备  考"}, 8);
    g.setCols(9);
    g.setColWidth(8, 0);
    alignColumns(g, {4, 5, 6});
    const QString extra = request.itemRangeFilter(QStringLiteral("jxcgcfb.hwdm")) + request.warehouseFilter(QStringLiteral("jxcgczb.cka")) +
                          request.categoryFilter(QStringLiteral("cunhuodaima.chlb")) + request.departmentFilter();
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT cunhuoleibie.chlbmc, cunhuodaima.chmc, cunhuodaima.chggxh, cunhuodaima.chjldw, "
                                                   "jxcgcfb.sl, jxcgcfb.danjia, jxcgcfb.qian, jxcgczb.id FROM (%1) "
                                                   "LEFT JOIN cunhuoleibie ON cunhuodaima.chlb=cunhuoleibie.chlbdm WHERE %2 "
                                                   "ORDER BY cunhuodaima.chlb, jxcgcfb.hwdm, Val(jxcgczb.smallid), Val(jxcgcfb.sxh)")
                                        .arg(kRequisitionJoin, requisitions(r, extra)));
    if (rs->eof()) {
        g.setRows(g.FixedRows());
        return;
    }
    vb::Cents total;
    for (; !rs->eof(); rs->moveNext()) {
        const int row = g.Rows() - 1;
        for (int c = 0; c < 4; ++c)
            g.setTextMatrix(row, c, textOf(rs, c));
        const vb::Cents amount = centsOf(rs->field(6));
        g.setTextMatrix(row, 4, quantityText(r, quantityOf(rs->field(4))));
        g.setTextMatrix(row, 5, priceText(r, textOf(rs, 5)));
        g.setTextMatrix(row, 6, amountText(amount));
        g.setTextMatrix(row, 8, textOf(rs, 7));
        total += amount;
        appendRow(g);
    }
    const int row = g.Rows() - 1;
    g.setTextMatrix(row, 0, QStringLiteral("总 合 计"));
    g.setTextMatrix(row, 6, amountText(total));
}

} // namespace JxcStockReports

namespace JxcStockReportsParts {

const bool registeredBuilders = [] {
    FrmReport::RegisterBuilder(QStringLiteral("仓库库存明细表"), JxcStockReports::DetailLedger);
    FrmReport::RegisterBuilder(QStringLiteral("商品货位表"), JxcStockReports::GoodsLocation);
    FrmReport::RegisterBuilder(QStringLiteral("生产领用统计表"), JxcStockReports::ProductionUse);
    FrmReport::RegisterBuilder(QStringLiteral("生产领料汇总表"), JxcStockReports::RequisitionSummary);
    FrmReport::RegisterBuilder(QStringLiteral("生产领料明细表"), JxcStockReports::RequisitionDetail);
    return true;
}();

} // namespace JxcStockReportsParts
