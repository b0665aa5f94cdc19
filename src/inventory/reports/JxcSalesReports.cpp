// The sales reports of the inventory report window. Each report reads its lines in one query, ordered
// by its key, and folds them in memory; amounts are summed in whole cents and quantities exactly, so a
// sale and its full return leave an empty cell rather than a rounding remainder. Documents count
// whether posted or not, except in the margin reports, which need the cost that posting wrote.
#include "inventory/reports/JxcSalesReports.h"

#include "core/mdlDAO.h"
#include "inventory/reports/JxcReportCells.h"
#include "inventory/reports/JxcReportFigures.h"
#include "inventory/reports/JxcReportWindow.h"
#include "inventory/store/JxcSql.h"
#include "inventory/store/KvJxc.h"
#include "platform/jet/Jet.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridRow.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"

#include <QDate>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Named rather than anonymous: the sources are compiled in unity batches.
namespace JxcSalesReportsParts {

using vb::Cents;
using vb::Scaled;

const QString kTotal = QStringLiteral("合  计");
const QString kGrandTotal = QStringLiteral("总 合 计");

constexpr int kLeft = ui::FlexGrid::flexAlignLeftCenter;
constexpr int kCentre = ui::FlexGrid::flexAlignCenterCenter;
constexpr int kRight = ui::FlexGrid::flexAlignRightCenter;
constexpr int kQuantityDecimals = 9;

QString field(const jet::RecordsetPtr& rs, const QString& name) { return JxcSql::text(rs, name); }

// Figures as Val reads their texts; a plain number is read exactly, past the runtime, for every line.
Cents amountOf(const QVariant& stored)
{
    if (stored.typeId() == QMetaType::QString)
        if (const auto plain = JxcReportFigures::plainNumber(*static_cast<const QString*>(stored.constData())))
            return Cents::fromScaled(*plain);
    return vb::ValCents(vb::Nz(stored, QString()));
}
Cents amountOf(const jet::RecordsetPtr& rs, const QString& name) { return amountOf(rs->field(name)); }

Scaled quantityOf(const QVariant& stored)
{
    if (stored.typeId() == QMetaType::QString)
        if (const auto plain = JxcReportFigures::plainNumber(*static_cast<const QString*>(stored.constData())))
            return plain->rescaled(kQuantityDecimals);
    return vb::ValExact(vb::Nz(stored, QString()), kQuantityDecimals);
}
Scaled quantityOf(const jet::RecordsetPtr& rs, const QString& name) { return quantityOf(rs->field(name)); }

// A stored figure in the report's format (digits "0"–"9"), as Format writes what Val reads of it.
QString formatted(const QString& digits, const QString& stored)
{
    if (const auto plain = JxcReportFigures::plainNumber(stored))
        return FrmReport::strSQLA1(digits, *plain);
    return FrmReport::strSQLA1(digits, stored);
}

using JxcReportCells::BytesPool;
using JxcReportCells::LastText;
using JxcReportCells::RowCells;

// A line's figure as Val reads it where its stored bytes say it plainly: a plain number exactly, and a
// blank text (a figure the line leaves empty) as 0.
std::optional<Scaled> plainFigure(const RowCells& cells, int column)
{
    const auto utf8 = cells.bytes(column);
    if (!utf8)
        return std::nullopt;
    if (std::all_of(utf8->begin(), utf8->end(), [](char c) { return c == ' '; }))
        return Scaled::fromUnits(0, 0);
    return JxcReportFigures::plainNumber(*utf8);
}

// A line's figures from a forward read: plain stored figures from the bytes, the rest as Val reads them.
Cents amountOf(const RowCells& cells, int column)
{
    if (const auto plain = plainFigure(cells, column)) {
        // at most fifteen digits: whole cents without a rounding
        constexpr qint64 kToCents[] = {100, 10, 1};
        if (plain->decimals() <= 2)
            return Cents::fromCents(plain->units() * kToCents[plain->decimals()]);
        return Cents::fromScaled(*plain);
    }
    return amountOf(cells.field(column));
}
Scaled quantityOf(const RowCells& cells, int column)
{
    if (const auto plain = plainFigure(cells, column))
        return plain->rescaled(kQuantityDecimals);
    return quantityOf(cells.field(column));
}

// A posting or line order as Val reads it; a whole number the engine gives as one is taken as it stands.
double orderOf(const RowCells& cells, int column)
{
    if (!cells.bytes(column)) {
        const QVariant stored = cells.field(column);
        if (stored.typeId() == QMetaType::Int || stored.typeId() == QMetaType::LongLong)
            return double(stored.toLongLong());
        return vb::Val(vb::Nz(stored, QString()));
    }
    return cells.order(column);
}

// Header totals (jkhj, zhj) are stored in whole cents.
Cents storedCents(const jet::RecordsetPtr& rs, const QString& name)
{
    return Cents::fromCents(qint64(std::llround(vb::Val(vb::Nz(rs->field(name), QString())))));
}

QString money(Cents value) { return value.isZero() ? QString() : value.toGrouped(); }

// The window's grid as a builder fills it: each row is written into the last row, then a new empty one
// is added.
class Sheet {
public:
    explicit Sheet(FrmReport& report) : report_(report), grid_(*report.FGrid) {}

    void columns(const QStringList& titles, const std::vector<int>& alignments, int keyColumns = 0)
    {
        report_.SheZhiFgrid(titles, int(titles.size()));
        if (keyColumns > 0) {
            grid_.setCols(int(titles.size()) + keyColumns);
            for (int c = int(titles.size()); c < grid_.Cols(); ++c)
                grid_.setColWidth(c, 0);
        }
        for (int c = 0; c < int(alignments.size()) && c < grid_.Cols(); ++c)
            grid_.setColAlignment(c, alignments[size_t(c)]);
    }
    int row() { return cursor_ ? *cursor_ : grid_.Rows() - 1; }
    void put(int column, const QString& text)
    {
        if (building_) {
            building_->keep(column, text);
            pending_ = true;
        } else {
            grid_.setTextMatrix(row(), column, text);
        }
    }
    // A builder writing many rows puts each together and writes it whole (next writes it, and
    // writePending the last one): its cells through put, or through show where the text stays where
    // it is, unchanged, until the row is written.
    void rowsAtOnce() { building_.emplace(grid_.Cols()); }
    void show(int column, const QString& kept)
    {
        building_->show(column, kept);
        pending_ = true;
    }
    void writePending()
    {
        if (!pending_)
            return;
        building_->write(grid_, row());
        building_->clear();
        pending_ = false;
    }
    // A builder that knows how many rows follow makes them at once: the grid then ends as next()
    // would have left it, row by row.
    void makeRows(int following)
    {
        cursor_ = row();
        grid_.setRows(grid_.Rows() + following);
    }
    void put(int column, Cents value) { put(column, remembered(amounts_, value.cents(), [&] { return money(value); })); }
    void quantity(int column, const Scaled& value)
    {
        const auto text = [&] { return value.isZero() ? QString() : FrmReport::strSQLA1(report_.strSLXSWS, value); };
        put(column, value.decimals() == kQuantityDecimals ? remembered(quantities_, value.units(), text) : text());
    }
    void next()
    {
        if (building_)
            writePending();
        if (cursor_)
            ++*cursor_;
        else
            grid_.setRows(grid_.Rows() + 1);
    }
    // What a report without data or total row shows: the header alone, or without the spare row.
    void headerOnly() { grid_.setRows(grid_.FixedRows()); }
    void dropSpareRow()
    {
        if (grid_.Rows() > grid_.FixedRows() + 1)
            grid_.setRows(grid_.Rows() - 1);
    }

    FrmReport& report_;
    ui::FlexGrid& grid_;

private:
    // The texts of figures met again (a book's lines repeat their quantities and sums), made once: a
    // slot for each figure's low bits holds the last figure met there. An empty slot holds 0, whose
    // text is empty.
    struct Remembered {
        qint64 units = 0;
        QString text;
    };
    static constexpr size_t kRememberedSlots = 8192;
    template <typename Make>
    static const QString& remembered(std::vector<Remembered>& texts, qint64 units, const Make& make)
    {
        if (texts.empty())
            texts.resize(kRememberedSlots);
        Remembered& slot = texts[size_t(quint64(units) % kRememberedSlots)];
        if (slot.units != units)
            slot = {units, make()};
        return slot.text;
    }

    std::optional<int> cursor_;
    std::vector<Remembered> amounts_, quantities_;
    std::optional<ui::FlexGridRow> building_;
    bool pending_ = false; // the row being put together has a cell
};

// ------------------------------------------------------------------------------------------ selections

// Which sales lines a report reads: the types, the period and item filters, and the tables its key
// needs joined (a customer must exist in kehu, a salesman in zhiyuan).
struct Selection {
    QString types;
    bool customer = false;
    bool salesman = false;
    bool party = false;
    bool salesmanCondition = false;
    bool postedOnly = false;
    // The lines alone, without their items' and customers' texts: a report that reads those once
    // beside the lines applies the category and party conditions there (SalesNames).
    bool namesApart = false;
};

QString typeSet(const QStringList& types)
{
    QStringList parts;
    for (const QString& type : types)
        parts << QStringLiteral("jxcgczb.djlx=%1").arg(JxcSql::q(type));
    return QLatin1Char('(') + parts.join(QStringLiteral(" or ")) + QStringLiteral(") and ");
}

QString salesTypes() { return typeSet({QStringLiteral("J12"), QStringLiteral("J14"), QStringLiteral("J17")}); }
QString marginTypes() { return typeSet({QStringLiteral("J13"), QStringLiteral("J17")}); }

QString lineQuery(const JxcReportRequest& request, const Selection& s, const QString& order)
{
    const bool items = !s.namesApart, customers = s.customer && !s.namesApart;
    QString sql = QStringLiteral("SELECT jxcgczb.djlx, jxcgczb.dh, jxcgczb.fsrq, jxcgczb.id, jxcgczb.lszd2, jxcgczb.jsra, jxcgcfb.hwdm, ");
    if (items)
        sql += QStringLiteral("cunhuodaima.chmc, cunhuodaima.chggxh, cunhuodaima.chjldw, ");
    sql += QStringLiteral("jxcgcfb.sl, jxcgcfb.dj, jxcgcfb.slv, jxcgcfb.danjia, jxcgcfb.je, jxcgcfb.zzse, jxcgcfb.cgfy, jxcgcfb.xj, jxcgcfb.qian");
    if (order.isEmpty())
        sql += QStringLiteral(", jxcgczb.lszd3, jxcgcfb.sxh");
    if (customers)
        sql += QStringLiteral(", kehu.mc");
    if (s.salesman)
        sql += QStringLiteral(", [zhiyuan].[职员姓名] AS staffname");
    sql += QStringLiteral(" FROM jxcgczb, jxcgcfb");
    if (items)
        sql += QStringLiteral(", cunhuodaima");
    if (customers)
        sql += QStringLiteral(", kehu");
    if (s.salesman)
        sql += QStringLiteral(", zhiyuan");
    // The types stand on the lines too, so that lines read in item order skip other documents' lines
    // without looking their documents up; unsorted, the documents lead.
    QString lineTypes = s.types;
    lineTypes.replace(QStringLiteral("jxcgczb.djlx"), QStringLiteral("jxcgcfb.djlx"));
    if (order.isEmpty())
        lineTypes.clear();
    sql += QStringLiteral(" WHERE ") + s.types + lineTypes + QStringLiteral("jxcgczb.djlx=jxcgcfb.djlx and jxcgczb.dh=jxcgcfb.dh and ");
    if (items)
        sql += QStringLiteral("jxcgcfb.hwdm=cunhuodaima.chdm and ");
    if (s.postedOnly)
        sql += QStringLiteral("jxcgczb.gzbj<>0 and ");
    if (items)
        sql += request.categoryFilter(QStringLiteral("cunhuodaima.chlb"));
    sql += request.itemRangeFilter(QStringLiteral("jxcgcfb.hwdm")) + request.dateFilter(QStringLiteral("jxcgczb.fsrq"));
    if (customers)
        sql += QStringLiteral("kehu.dm=jxcgczb.lszd2 and ");
    if (s.salesman)
        sql += QStringLiteral("[zhiyuan].[职员代码]=jxcgczb.jsra and ");
    if (s.party && customers)
        sql += request.partyFilter();
    if (s.salesmanCondition)
        sql += request.salesmanFilter();
    return order.isEmpty() ? sql + QStringLiteral("1=1") : sql + QStringLiteral("1=1 ORDER BY ") + order;
}

const QString kLineOrder = QStringLiteral("Val(Nz(jxcgczb.lszd3,'')), Val(Nz(jxcgcfb.sxh,''))");

bool sameKey(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; }

// The sign of a sales line: a return counts against.
bool isReturn(const QString& djlx) { return djlx.compare(QStringLiteral("J14"), Qt::CaseInsensitive) == 0; }

struct SalesFigures {
    Scaled quantity = Scaled::fromUnits(0, kQuantityDecimals);
    std::array<Cents, 4> amounts{}; // 销售货款, 销项税额, 销售费用, 合计

    // Where a line's figures stand in a recordset, found once for all its rows.
    struct Columns {
        int sl, je, zzse, cgfy, xj;
        explicit Columns(const jet::RecordsetPtr& rs)
            : sl(rs->fieldIndex(QStringLiteral("sl"))), je(rs->fieldIndex(QStringLiteral("je"))), zzse(rs->fieldIndex(QStringLiteral("zzse"))),
              cgfy(rs->fieldIndex(QStringLiteral("cgfy"))), xj(rs->fieldIndex(QStringLiteral("xj")))
        {
        }
    };

    static SalesFigures ofLine(const jet::RecordsetPtr& rs)
    {
        return ofLine(rs, Columns(rs), isReturn(field(rs, QStringLiteral("djlx"))));
    }
    static SalesFigures ofLine(const jet::RecordsetPtr& rs, const Columns& at, bool returned)
    {
        SalesFigures f;
        f.quantity = quantityOf(rs->field(at.sl));
        f.amounts = {amountOf(rs->field(at.je)), amountOf(rs->field(at.zzse)), amountOf(rs->field(at.cgfy)), amountOf(rs->field(at.xj))};
        return returned ? f.negated() : f;
    }
    static SalesFigures ofLine(const RowCells& cells, const Columns& at, bool returned)
    {
        SalesFigures f;
        f.quantity = quantityOf(cells, at.sl);
        f.amounts = {amountOf(cells, at.je), amountOf(cells, at.zzse), amountOf(cells, at.cgfy), amountOf(cells, at.xj)};
        return returned ? f.negated() : f;
    }
    SalesFigures negated() const
    {
        SalesFigures f = *this;
        f.quantity = -f.quantity;
        for (Cents& a : f.amounts)
            a = -a;
        return f;
    }
    SalesFigures& operator+=(const SalesFigures& other)
    {
        quantity += other.quantity;
        for (size_t i = 0; i < amounts.size(); ++i)
            amounts[i] += other.amounts[i];
        return *this;
    }
    void putAmounts(Sheet& sheet, int firstColumn) const
    {
        for (size_t i = 0; i < amounts.size(); ++i)
            sheet.put(firstColumn + int(i), amounts[i]);
    }
};

// ------------------------------------------------------------------------------------------ summaries

enum class SalesKey { Customer, Item, Salesman };

void salesSummary(FrmReport& report, SalesKey key)
{
    Sheet sheet(report);
    const bool byItem = key == SalesKey::Item;
    QStringList titles;
    switch (key) {
    case SalesKey::Customer: titles = {QStringLiteral("客户代码"), QStringLiteral("客户名称")}; break;
    case SalesKey::Item: titles = {QStringLiteral("货品代码"), QStringLiteral("货品名称"), QStringLiteral("单位"), QStringLiteral("数量")}; break;
    case SalesKey::Salesman: titles = {QStringLiteral("职员代码"), QStringLiteral("职员姓名")}; break;
    }
    titles << QStringLiteral("销售货款") << QStringLiteral("销项税额") << QStringLiteral("销售费用") << QStringLiteral("合    计");
    std::vector<int> alignments(size_t(titles.size()), kRight);
    alignments[0] = alignments[1] = kLeft;
    if (byItem)
        alignments[2] = kLeft;
    sheet.columns(titles, alignments);
    const int firstAmount = byItem ? 4 : 2;

    Selection s;
    s.types = salesTypes();
    s.customer = key == SalesKey::Customer;
    s.salesman = key == SalesKey::Salesman;
    s.party = key == SalesKey::Customer;
    s.salesmanCondition = key == SalesKey::Salesman;
    const QString keyColumn = byItem ? QStringLiteral("jxcgcfb.hwdm") : s.customer ? QStringLiteral("jxcgczb.lszd2") : QStringLiteral("jxcgczb.jsra");
    const QString keyField = byItem ? QStringLiteral("hwdm") : s.customer ? QStringLiteral("lszd2") : QStringLiteral("jsra");

    SalesFigures total;
    SalesFigures row;
    std::optional<QString> current;
    const auto finishRow = [&] {
        if (!current)
            return;
        if (byItem)
            sheet.quantity(3, row.quantity);
        row.putAmounts(sheet, firstAmount);
        total += row;
        sheet.next();
    };
    for (auto rs = mdlDAO::OpenRecordset(lineQuery(report.request(), s, keyColumn)); !rs->eof(); rs->moveNext()) {
        const QString code = field(rs, keyField);
        if (!current || !sameKey(*current, code)) {
            finishRow();
            current = code;
            row = SalesFigures();
            sheet.put(0, code);
            switch (key) {
            case SalesKey::Customer: sheet.put(1, field(rs, QStringLiteral("mc"))); break;
            case SalesKey::Item:
                sheet.put(1, field(rs, QStringLiteral("chmc")));
                sheet.put(2, field(rs, QStringLiteral("chjldw")));
                break;
            case SalesKey::Salesman: sheet.put(1, field(rs, QStringLiteral("staffname"))); break;
            }
        }
        row += SalesFigures::ofLine(rs);
    }
    finishRow();
    sheet.put(1, kTotal);
    if (byItem)
        sheet.quantity(3, total.quantity);
    total.putAmounts(sheet, firstAmount);
}

// ------------------------------------------------------------------------------------------ details

// The lines a detail reads, held in blocks that stay where they are: the store grows without copying
// (and touching twice) what it already holds, which for a year of lines is most of the report's memory.
template <typename Line>
class LineBlocks {
public:
    void push_back(const Line& line)
    {
        if (size_ % kBlock == 0)
            blocks_.push_back(std::make_unique_for_overwrite<Line[]>(kBlock));
        blocks_.back()[size_ % kBlock] = line;
        ++size_;
    }
    const Line& operator[](size_t i) const { return blocks_[i / kBlock][i % kBlock]; }
    size_t size() const { return size_; }

private:
    static constexpr size_t kBlock = 4096;
    std::vector<std::unique_ptr<Line[]>> blocks_;
    size_t size_ = 0;
};

// The items and customers the detail's lines name, read once beside the lines rather than joined to
// each of them. A line finds its item and its customer by the code it stores, folded as the engine's
// join compares codes; a line whose item or customer is missing, or outside the category or the party
// asked for, is left out as the join left it out.
struct SalesNames {
    struct Item {
        QString name, unit;
    };
    std::vector<Item> items;
    JxcReportCells::FoldedCodes itemOf;
    std::vector<QString> customers; // as stored, in their stored order
    std::vector<int> sameCode; // for each customer, the next one of the same folded code, or -1
    JxcReportCells::FoldedCodes customerOf; // a folded code's first customer

    static SalesNames read(const JxcReportRequest& request)
    {
        SalesNames n;
        {
            auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT chdm, chmc, chjldw FROM cunhuodaima WHERE ") +
                                                request.categoryFilter(QStringLiteral("cunhuodaima.chlb")) + QStringLiteral("1=1"),
                                            jet::dbOpenForwardOnly);
            const RowCells cells(*rs);
            for (; !rs->eof(); rs->moveNext())
                if (auto folded = JxcReportCells::FoldedCodes::of(cells, 0)) {
                    n.items.push_back({cells.text(1), cells.text(2)});
                    n.itemOf.insert(std::move(*folded), int(n.items.size() - 1));
                }
        }
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT dm, mc FROM kehu WHERE ") + request.partyFilter() + QStringLiteral("1=1"),
                                        jet::dbOpenForwardOnly);
        const RowCells cells(*rs);
        for (; !rs->eof(); rs->moveNext())
            if (auto folded = JxcReportCells::FoldedCodes::of(cells, 0)) {
                const int at = int(n.customers.size());
                n.customers.push_back(cells.text(1));
                n.sameCode.push_back(-1);
                int last = n.customerOf.insert(std::move(*folded), at);
                while (last != at && n.sameCode[size_t(last)] >= 0)
                    last = n.sameCode[size_t(last)];
                if (last != at)
                    n.sameCode[size_t(last)] = at;
            }
        return n;
    }
};

QString salesLabel(const QString& djlx, SalesKey key)
{
    const QString type = djlx.toUpper();
    if (type == QStringLiteral("J12"))
        return key == SalesKey::Salesman ? QStringLiteral("销货单据") : QStringLiteral("销售单据");
    if (type == QStringLiteral("J14"))
        return QStringLiteral("销售退货");
    if (type == QStringLiteral("J17"))
        return QStringLiteral("现款销售");
    return {};
}

void salesDetail(FrmReport& report, SalesKey key)
{
    Sheet sheet(report);
    const QString date = QStringLiteral("开单日期"), number = QStringLiteral("单号"), kind = QStringLiteral("类型");
    const QStringList amounts{QStringLiteral("销售货款"), QStringLiteral("销项税额"), QStringLiteral("销售费用"), QStringLiteral("合    计")};
    QStringList titles;
    int firstAmount = 9;
    switch (key) {
    case SalesKey::Customer:
        titles = {QStringLiteral("客户名称"), QStringLiteral("单据类型"), date, number, QStringLiteral("货品名称"), QStringLiteral("单位"),
                  QStringLiteral("单价"), QStringLiteral("数量"), QStringLiteral("税率(%)")};
        break;
    case SalesKey::Item:
        titles = {QStringLiteral("货品代码"), QStringLiteral("货品名称"), kind, date, number, QStringLiteral("客户名称"),
                  QStringLiteral("数量"), QStringLiteral("单价"), QStringLiteral("税率(%)")};
        break;
    case SalesKey::Salesman:
        titles = {QStringLiteral("职员代码"), QStringLiteral("职员姓名"), kind, date, number, QStringLiteral("货品名称"),
                  QStringLiteral("客户名称"), QStringLiteral("销售数量")};
        firstAmount = 8;
        break;
    }
    titles << amounts;
    std::vector<int> alignments(size_t(titles.size()), kLeft);
    for (int c = firstAmount - (key == SalesKey::Salesman ? 1 : 3); c < int(titles.size()); ++c)
        alignments[size_t(c)] = kRight;
    sheet.columns(titles, alignments, 2);
    const int typeColumn = int(titles.size());

    Selection s;
    s.types = report.request().docTypeFilter();
    if (s.types.isEmpty())
        s.types = salesTypes();
    s.customer = true;
    s.salesman = key == SalesKey::Salesman;
    s.party = true;
    s.salesmanCondition = key == SalesKey::Salesman;
    s.namesApart = true;
    SalesNames names = SalesNames::read(report.request());
    const QString keyColumn = key == SalesKey::Customer ? QStringLiteral("jxcgczb.lszd2") : key == SalesKey::Item ? QStringLiteral("jxcgcfb.hwdm") : QStringLiteral("jxcgczb.jsra");
    const QString keyField = keyColumn.mid(keyColumn.indexOf(u'.') + 1);
    // The lines as read, put in key and posting order here: sorted by the engine, every line of the
    // book would be read in key order with its document looked up; unsorted, the period's documents
    // lead and their lines are found by their key.
    // A line's texts stand where they were made once (in the pools, or with its document), so that a
    // held line is small: it names each by a four-byte place (a year's lines are most of the report's
    // memory while it builds, beside the windows already open), and its quantity by its units.
    struct DocumentTexts {
        QString fsrq, dh, id;
    };
    struct DetailLine {
        quint32 code; // in codeTexts
        quint32 djlx, price, rate, staff; // in texts
        quint32 customer; // in names.customers
        quint32 item; // in names.items
        quint32 document; // in documents
        qint64 quantity; // in units of kQuantityDecimals, as every line's quantity is read
        std::array<Cents, 4> amounts;
        SalesFigures figures() const { return {Scaled::fromUnits(quantity, kQuantityDecimals), amounts}; }
    };
    LineBlocks<DetailLine> lines;
    // each line's posting and line order, held apart: they are let go once the lines are in order,
    // before the grid's rows are made
    struct LineOrder {
        double posting, line;
    };
    auto orders = std::make_unique<LineBlocks<LineOrder>>();
    QHash<QString, int> keyOf; // folded code: its place among the distinct codes as first seen
    // Where the lines' texts stand, kept while the lines are written. A code's entry holds its place
    // and its price as last met with it.
    struct Code {
        QString text;
        int place;
        int item; // its item, where the code is the item's
        JxcReportCells::Recent price;
        quint32 line = std::numeric_limits<quint32>::max(); // its place in codeTexts, once given
    };
    // the lines' codes by their place, each with the place of its folded code among the codes
    struct CodeText {
        const QString* text;
        int key;
    };
    std::vector<CodeText> codeTexts;
    // the lines' other texts by their place, each pointer given its place once; the last one met in a
    // column is compared first
    static const QString none;
    std::vector<const QString*> texts{&none};
    std::unordered_map<const QString*, quint32> textPlaces;
    struct LastPlace {
        const QString* text = &none;
        quint32 place = 0;
    };
    const auto placeOfText = [&texts, &textPlaces](const QString* text, LastPlace& last) {
        if (text != last.text) {
            const auto [at, added] = textPlaces.try_emplace(text, quint32(texts.size()));
            if (added)
                texts.push_back(text);
            last = {text, at->second};
        }
        return last.place;
    };
    // A line's item by its stored code's bytes, found once for each distinct code.
    BytesPool<int> itemByBytes;
    BytesPool<Code> codes;
    BytesPool<QString> types, prices, rates, staff;
    std::deque<QString> unpooledTexts; // the texts made where the engine gives no bytes
    JxcReportCells::TextBlocks documentChars; // the documents' numbers and ids, which seldom repeat
    std::deque<DocumentTexts> documents;
    Code unpooled; // the price's texts where the engine gives no bytes for the code
    {
        // read once, front to back: the rows are not held twice, and the texts that recur are made
        // once from the engine's bytes
        auto rs = mdlDAO::OpenRecordset(lineQuery(report.request(), s, QString()), jet::dbOpenForwardOnly);
        // the columns by their place, found once for every row
        const auto at = [&rs](const QString& name) {
            const int c = rs->fieldIndex(name);
            if (c < 0)
                throw jet::JetError(3265, QStringLiteral("在此集合中找不到项目（字段“%1”）。").arg(name));
            return c;
        };
        const int codeAt = at(keyField), djlxAt = at(QStringLiteral("djlx")), fsrqAt = at(QStringLiteral("fsrq")), dhAt = at(QStringLiteral("dh")),
                  hwdmAt = at(QStringLiteral("hwdm")), lszd2At = at(QStringLiteral("lszd2")), djAt = at(QStringLiteral("dj")),
                  slvAt = at(QStringLiteral("slv")), staffAt = s.salesman ? at(QStringLiteral("staffname")) : -1,
                  idAt = at(QStringLiteral("id")), lszd3At = at(QStringLiteral("lszd3")), sxhAt = at(QStringLiteral("sxh"));
        const SalesFigures::Columns figureColumns(rs);
        const QString rateDigits = QStringLiteral("4");
        const RowCells cells(*rs);
        const auto placeOf = [&keyOf](const QString& code) {
            const QString folded = JxcSql::foldedCode(code);
            auto known = keyOf.constFind(folded);
            if (known == keyOf.constEnd())
                known = keyOf.insert(folded, int(keyOf.size()));
            return *known;
        };
        JxcReportCells::Recent lastType, lastRate, lastStaff;
        const auto keep = [&unpooledTexts](QString text) -> const QString* { return &unpooledTexts.emplace_back(std::move(text)); };
        // a text cell as shown, made once for each distinct stored text where the engine gives bytes
        const auto pooled = [&cells, &keep](int column, JxcReportCells::Recent& recent, BytesPool<QString>& pool, const auto& make) {
            if (const auto utf8 = cells.bytes(column))
                return &recent(*utf8, pool, [&] { return make(vb::Trim(QString::fromUtf8(*utf8))); });
            return keep(make(cells.text(column)));
        };
        const auto asStored = [](const QString& text) { return text; };
        const auto price = [&report](const QString& text) { return formatted(report.strDJXSWS, text); };
        const auto rate = [&rateDigits](const QString& text) { return formatted(rateDigits, text); };
        LastText dates, numbers, ids;
        const QString* returnType = nullptr; // whether the type counts against, told again when it changes
        bool returned = false;
        // a line's item: the code's own where the code is the item's
        const auto itemOf = [&](int column) {
            const auto utf8 = cells.bytes(column);
            return utf8 ? itemByBytes(*utf8, [&] { return names.itemOf.find(cells, column, -1); }) : names.itemOf.find(cells, column, -1);
        };
        LastPlace lastTypePlace, lastPricePlace, lastRatePlace, lastStaffPlace;
        for (; !rs->eof(); rs->moveNext()) {
            DetailLine l{};
            Code* code = &unpooled;
            if (const auto utf8 = cells.bytes(codeAt)) {
                code = &codes(*utf8, [&] {
                    QString text = vb::Trim(QString::fromUtf8(*utf8));
                    const int place = placeOf(text);
                    return Code{std::move(text), place, key == SalesKey::Item ? itemOf(codeAt) : -1, {}};
                });
                if (code->line == std::numeric_limits<quint32>::max()) {
                    code->line = quint32(codeTexts.size());
                    codeTexts.push_back({&code->text, code->place});
                }
                l.code = code->line;
            } else {
                const QString* text = keep(cells.text(codeAt));
                l.code = quint32(codeTexts.size());
                codeTexts.push_back({text, placeOf(*text)});
                unpooled.item = key == SalesKey::Item ? itemOf(codeAt) : -1;
            }
            const int item = key == SalesKey::Item ? code->item : itemOf(hwdmAt);
            int customer = names.customerOf.find(cells, lszd2At, -1);
            if (item < 0 || customer < 0)
                continue;
            l.item = quint32(item);
            const QString* djlx = pooled(djlxAt, lastType, types, asStored);
            l.djlx = placeOfText(djlx, lastTypePlace);
            l.price = placeOfText(pooled(djAt, code->price, prices, price), lastPricePlace);
            l.rate = placeOfText(pooled(slvAt, lastRate, rates, rate), lastRatePlace);
            if (s.salesman)
                l.staff = placeOfText(pooled(staffAt, lastStaff, staff, asStored), lastStaffPlace);
            {
                const QString& fsrq = dates(cells, fsrqAt);
                const QString& dh = numbers(cells, dhAt);
                const QString& id = ids(cells, idAt);
                if (documents.empty() || dates.changed() || numbers.changed() || ids.changed())
                    documents.push_back({fsrq, documentChars.hold(dh), documentChars.hold(id)});
                l.document = quint32(documents.size() - 1);
            }
            if (djlx != returnType) {
                returnType = djlx;
                returned = isReturn(*djlx);
            }
            const SalesFigures figures = SalesFigures::ofLine(cells, figureColumns, returned);
            l.quantity = figures.quantity.units();
            l.amounts = figures.amounts;
            const LineOrder order{orderOf(cells, lszd3At), orderOf(cells, sxhAt)};
            // a code that several customers share joins each of them
            for (; customer >= 0; customer = names.sameCode[size_t(customer)]) {
                l.customer = quint32(customer);
                lines.push_back(l);
                orders->push_back(order);
            }
        }
    }
    // The order of the lines, as a stable sort by folded code, posting order and line order would
    // put them: the codes ranked once, then the lines' places sorted by their keys side by side, the
    // lines themselves not moved.
    std::vector<int> rank(size_t(keyOf.size()));
    std::vector<QString> rankedCodes; // folded, by rank
    {
        std::vector<std::pair<QString, int>> codes;
        codes.reserve(size_t(keyOf.size()));
        for (auto it = keyOf.constBegin(); it != keyOf.constEnd(); ++it)
            codes.emplace_back(it.key(), it.value());
        std::sort(codes.begin(), codes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        rankedCodes.reserve(codes.size());
        for (size_t i = 0; i < codes.size(); ++i) {
            rank[size_t(codes[i].second)] = int(i);
            rankedCodes.push_back(std::move(codes[i].first));
        }
    }
    struct Place {
        int rank;
        int line;
    };
    // Placed by rank in the order read, then each code's run sorted only where its lines are not already
    // in posting and line order; the sort keeps the order read among equals.
    std::vector<Place> places(lines.size());
    std::vector<int> runStarts(rank.size() + 1, 0);
    for (size_t i = 0; i < lines.size(); ++i)
        ++runStarts[size_t(rank[size_t(codeTexts[lines[i].code].key)]) + 1];
    std::partial_sum(runStarts.begin(), runStarts.end(), runStarts.begin());
    {
        std::vector<int> next(runStarts.begin(), runStarts.end() - 1);
        for (size_t i = 0; i < lines.size(); ++i) {
            const int r = rank[size_t(codeTexts[lines[i].code].key)];
            places[size_t(next[size_t(r)]++)] = {r, int(i)};
        }
    }
    const auto inOrder = [&orders](const Place& a, const Place& b) {
        const LineOrder &x = (*orders)[size_t(a.line)], &y = (*orders)[size_t(b.line)];
        return x.posting != y.posting ? x.posting < y.posting : x.line < y.line;
    };
    for (size_t r = 0; r + 1 < runStarts.size(); ++r) {
        const auto first = places.begin() + runStarts[r], last = places.begin() + runStarts[r + 1];
        if (!std::is_sorted(first, last, inOrder))
            std::stable_sort(first, last, inOrder);
    }
    orders.reset();
    SalesFigures group, grand;
    std::optional<QString> current;
    const auto finishGroup = [&] {
        if (!current)
            return;
        sheet.put(0, kTotal);
        group.putAmounts(sheet, firstAmount);
        if (key == SalesKey::Item)
            sheet.quantity(6, group.quantity);
        grand += group;
        sheet.next();
    };
    // where a group of one code begins, so that the rows are made at once: a row a line, a total a
    // group, and the grand total
    // (told by the ranks: codes of one folded code are the same key, and codes that differ only in ASCII
    // letters' case compare as their folded codes do)
    std::vector<bool> groupStarts(places.size());
    int groups = 0;
    for (size_t i = 0; i < places.size(); ++i) {
        groupStarts[i] = i == 0 ||
                         (places[i].rank != places[i - 1].rank &&
                          !sameKey(rankedCodes[size_t(places[i - 1].rank)], rankedCodes[size_t(places[i].rank)]));
        groups += groupStarts[i] ? 1 : 0;
    }
    if (!places.empty())
        sheet.makeRows(int(places.size()) + groups);
    sheet.rowsAtOnce();
    // each type's label, made once: the type itself mostly stands once in its pool
    std::vector<std::pair<const QString*, QString>> labels;
    const auto labelOf = [&labels, key](const QString* djlx) -> const QString& {
        for (const auto& [type, label] : labels)
            if (type == djlx || *type == *djlx)
                return label;
        return labels.emplace_back(djlx, salesLabel(*djlx, key)).second;
    };
    // in key order the lines are scattered over all that was read: each is fetched some rows ahead, its
    // document a few rows later, once the line is at hand
    constexpr size_t kLineAhead = 16, kDocumentAhead = 8;
    for (size_t i = 0; i < places.size(); ++i) {
        if (i + kLineAhead < places.size()) {
            const char* ahead = reinterpret_cast<const char*>(&lines[size_t(places[i + kLineAhead].line)]);
            for (size_t b = 0; b < sizeof(DetailLine); b += 64)
                __builtin_prefetch(ahead + b);
        }
        if (i + kDocumentAhead < places.size())
            __builtin_prefetch(&documents[lines[size_t(places[i + kDocumentAhead].line)].document]);
        const DetailLine& l = lines[size_t(places[i].line)];
        const QString& code = *codeTexts[l.code].text;
        if (groupStarts[i]) {
            finishGroup();
            current = code;
            group = SalesFigures();
        }
        const QString& djlx = *texts[l.djlx];
        const QString& label = labelOf(texts[l.djlx]);
        const SalesFigures line = l.figures();
        const QString& price = *texts[l.price];
        const QString& rate = *texts[l.rate];
        const QString& customer = names.customers[l.customer];
        const SalesNames::Item& item = names.items[l.item];
        const DocumentTexts& document = documents[l.document];
        switch (key) {
        case SalesKey::Customer:
            sheet.show(0, customer);
            sheet.show(1, label);
            sheet.show(2, document.fsrq);
            sheet.show(3, document.dh);
            sheet.show(4, item.name);
            sheet.show(5, item.unit);
            sheet.show(6, price);
            sheet.quantity(7, line.quantity);
            sheet.show(8, rate);
            break;
        case SalesKey::Item:
            sheet.show(0, code);
            sheet.show(1, item.name);
            sheet.show(2, label);
            sheet.show(3, document.fsrq);
            sheet.show(4, document.dh);
            sheet.show(5, customer);
            sheet.quantity(6, line.quantity);
            sheet.show(7, price);
            sheet.show(8, rate);
            break;
        case SalesKey::Salesman:
            sheet.show(0, code);
            sheet.show(1, *texts[l.staff]);
            sheet.show(2, label);
            sheet.show(3, document.fsrq);
            sheet.show(4, document.dh);
            // The item's name, as the other details show it.
            sheet.show(5, item.name);
            sheet.show(6, customer);
            sheet.quantity(7, line.quantity);
            break;
        }
        line.putAmounts(sheet, firstAmount);
        sheet.show(typeColumn, djlx);
        sheet.show(typeColumn + 1, document.id);
        group += line;
        sheet.next();
    }
    if (!current) {
        sheet.headerOnly();
        return;
    }
    finishGroup();
    sheet.show(0, kGrandTotal);
    grand.putAmounts(sheet, firstAmount);
    sheet.writePending();
}

// ------------------------------------------------------------------------------------------ margins

struct Margin {
    Cents revenue, cost;
    Margin& operator+=(const Margin& other)
    {
        revenue += other.revenue;
        cost += other.cost;
        return *this;
    }
    void put(Sheet& sheet, int firstColumn) const
    {
        sheet.put(firstColumn, revenue);
        sheet.put(firstColumn + 1, cost);
        sheet.put(firstColumn + 2, revenue - cost);
    }
};

Margin marginOf(const jet::RecordsetPtr& rs) { return {amountOf(rs, QStringLiteral("je")), amountOf(rs, QStringLiteral("qian"))}; }

QString marginLabel(const QString& djlx)
{
    if (djlx.compare(QStringLiteral("J13"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("销售出库");
    if (djlx.compare(QStringLiteral("J17"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("现款销售");
    return djlx;
}

Selection marginSelection(const JxcReportRequest& request, bool withCustomer)
{
    Selection s;
    s.postedOnly = true;
    s.types = withCustomer ? request.docTypeFilter() : marginTypes();
    if (s.types.isEmpty())
        s.types = marginTypes();
    s.customer = withCustomer;
    s.party = withCustomer;
    return s;
}

void marginSummary(FrmReport& report)
{
    Sheet sheet(report);
    sheet.columns({QStringLiteral("商品代码"), QStringLiteral("商品名称"), QStringLiteral("单位"), QStringLiteral("销售收入"),
                   QStringLiteral("销售成本"), QStringLiteral("销售毛利")},
                  {kLeft, kLeft, kLeft, kRight, kRight, kRight});
    Margin total, item;
    std::optional<QString> current;
    const auto finish = [&] {
        if (!current)
            return;
        item.put(sheet, 3);
        total += item;
        sheet.next();
    };
    for (auto rs = mdlDAO::OpenRecordset(lineQuery(report.request(), marginSelection(report.request(), false), QStringLiteral("jxcgcfb.hwdm")));
         !rs->eof(); rs->moveNext()) {
        const QString code = field(rs, QStringLiteral("hwdm"));
        if (!current || !sameKey(*current, code)) {
            finish();
            current = code;
            item = Margin();
            sheet.put(0, code);
            sheet.put(1, field(rs, QStringLiteral("chmc")));
            sheet.put(2, field(rs, QStringLiteral("chjldw")));
        }
        item += marginOf(rs);
    }
    finish();
    sheet.put(1, kTotal);
    total.put(sheet, 3);
}

void marginDetail(FrmReport& report)
{
    Sheet sheet(report);
    sheet.columns({QStringLiteral("货品名称"), QStringLiteral("货品型号"), QStringLiteral("单位"), QStringLiteral("单据类型"),
                   QStringLiteral("发生日期"), QStringLiteral("单号"), QStringLiteral("客户名称"), QStringLiteral("数量"),
                   QStringLiteral("销售价"), QStringLiteral("成本价"), QStringLiteral("销售收入"), QStringLiteral("销售成本"),
                   QStringLiteral("销售毛利")},
                  {kLeft, kLeft, kLeft, kLeft, kLeft, kLeft, kLeft, kRight, kRight, kRight, kRight, kRight, kRight}, 2);
    const auto price = [&report](const QString& text) { return vb::Val(text) == 0 ? QString() : report.strSQLA2(text); };
    Margin group, grand;
    std::optional<QString> current;
    const auto finish = [&] {
        if (!current)
            return;
        sheet.put(0, kTotal);
        group.put(sheet, 10);
        grand += group;
        sheet.next();
    };
    const QString order = QStringLiteral("jxcgcfb.hwdm, ") + kLineOrder;
    for (auto rs = mdlDAO::OpenRecordset(lineQuery(report.request(), marginSelection(report.request(), true), order)); !rs->eof(); rs->moveNext()) {
        const QString code = field(rs, QStringLiteral("hwdm"));
        if (!current || !sameKey(*current, code)) {
            finish();
            current = code;
            group = Margin();
        }
        const QString djlx = field(rs, QStringLiteral("djlx"));
        sheet.put(0, field(rs, QStringLiteral("chmc")));
        sheet.put(1, field(rs, QStringLiteral("chggxh")));
        sheet.put(2, field(rs, QStringLiteral("chjldw")));
        sheet.put(3, marginLabel(djlx));
        sheet.put(4, field(rs, QStringLiteral("fsrq")));
        sheet.put(5, field(rs, QStringLiteral("dh")));
        sheet.put(6, field(rs, QStringLiteral("mc")));
        sheet.quantity(7, quantityOf(rs, QStringLiteral("sl")));
        sheet.put(8, price(field(rs, QStringLiteral("dj"))));
        sheet.put(9, price(field(rs, QStringLiteral("danjia"))));
        const Margin line = marginOf(rs);
        line.put(sheet, 10);
        sheet.put(13, djlx);
        sheet.put(14, field(rs, QStringLiteral("id")));
        group += line;
        sheet.next();
    }
    if (!current) {
        sheet.headerOnly();
        return;
    }
    finish();
    sheet.put(0, kGrandTotal);
    grand.put(sheet, 10);
}

void marginPerDocument(FrmReport& report)
{
    Sheet sheet(report);
    sheet.columns({QStringLiteral("单据类型"), QStringLiteral("开单日期"), QStringLiteral("单号"), QStringLiteral("客户名称"),
                   QStringLiteral("销售收入"), QStringLiteral("销售成本"), QStringLiteral("销售毛利")},
                  {kLeft, kCentre, kLeft, kLeft, kRight, kRight, kRight});
    Margin document;
    std::optional<QStringList> current;
    const auto finish = [&] {
        if (!current)
            return;
        document.put(sheet, 4);
        sheet.next();
    };
    const QString order = QStringLiteral("jxcgczb.dh, jxcgczb.djlx, jxcgczb.fsrq, kehu.mc");
    for (auto rs = mdlDAO::OpenRecordset(lineQuery(report.request(), marginSelection(report.request(), true), order)); !rs->eof(); rs->moveNext()) {
        const QStringList key{field(rs, QStringLiteral("dh")), field(rs, QStringLiteral("djlx")), field(rs, QStringLiteral("fsrq")),
                              field(rs, QStringLiteral("mc"))};
        const auto same = [&key](const QStringList& other) {
            for (int i = 0; i < key.size(); ++i)
                if (!sameKey(key[i], other[i]))
                    return false;
            return true;
        };
        if (!current || !same(*current)) {
            finish();
            current = key;
            document = Margin();
            sheet.put(0, marginLabel(key[1]));
            sheet.put(1, key[2]);
            sheet.put(2, key[0]);
            sheet.put(3, key[3]);
        }
        document += marginOf(rs);
    }
    finish();
    sheet.dropSpareRow();
}

// ------------------------------------------------------------------------------------------ documents

// Headers of one type in the period, with their customer when the report needs it.
QString headerQuery(const JxcReportRequest& request, const QString& type, bool party, const QString& order)
{
    return QStringLiteral("SELECT jxcgczb.*, kehu.mc AS customername FROM jxcgczb, kehu WHERE jxcgczb.djlx=%1 and kehu.dm=jxcgczb.lszd2 and ")
               .arg(JxcSql::q(type)) +
           request.dateFilter(QStringLiteral("jxcgczb.fsrq")) + (party ? request.partyFilter() : QString()) + QStringLiteral("1=1 ORDER BY ") + order;
}

void salesOrders(FrmReport& report)
{
    Sheet sheet(report);
    sheet.columns({QStringLiteral("客户代码"), QStringLiteral("客户名称"), QStringLiteral("开单日期"), QStringLiteral("单号"),
                   QStringLiteral("金额"), QStringLiteral("销售订单状态")},
                  {kLeft, kLeft, kLeft, kLeft, kRight, kLeft});
    for (auto rs = mdlDAO::OpenRecordset(headerQuery(report.request(), QStringLiteral("J11"), true, QStringLiteral("jxcgczb.lszd2, jxcgczb.dh")));
         !rs->eof(); rs->moveNext()) {
        sheet.put(0, field(rs, QStringLiteral("lszd2")));
        sheet.put(1, field(rs, QStringLiteral("customername")));
        sheet.put(2, field(rs, QStringLiteral("fsrq")));
        sheet.put(3, field(rs, QStringLiteral("dh")));
        sheet.put(4, storedCents(rs, QStringLiteral("jkhj")));
        // A terminated order is done with whatever was drawn from it.
        QString state;
        if (vb::Val(vb::Nz(rs->field(QStringLiteral("ddzz")), 0)) != 0)
            state = QStringLiteral("销售订单已终止");
        else if (KvJxc::IsFullyDrawn(QStringLiteral("J11"), QStringLiteral("J12"), field(rs, QStringLiteral("id"))))
            state = QStringLiteral("销售订单已完成");
        else
            state = QStringLiteral("销售订单未完成");
        sheet.put(5, state);
        sheet.next();
    }
    sheet.dropSpareRow();
}

QDate documentDate(const jet::RecordsetPtr& rs)
{
    const auto day = vb::toDateTime(rs->field(QStringLiteral("fsrq")));
    return day ? day->date() : QDate();
}

Cents receivedOn(const jet::RecordsetPtr& rs)
{
    return Cents::parse(KvJxc::GetPaidAmount(QStringLiteral("J12"), field(rs, QStringLiteral("id")), documentDate(rs)));
}

QString invoiceKind(const QString& code)
{
    if (code == QStringLiteral("1"))
        return QStringLiteral("收据");
    if (code == QStringLiteral("2"))
        return QStringLiteral("普通发票");
    if (code == QStringLiteral("3"))
        return QStringLiteral("增值税发票");
    return code;
}

void unreceivedDocuments(FrmReport& report)
{
    Sheet sheet(report);
    sheet.columns({QStringLiteral("客户名称"), QStringLiteral("发生日期"), QStringLiteral("单号"), QStringLiteral("发票类型"),
                   QStringLiteral("开单金额"), QStringLiteral("已收金额"), QStringLiteral("欠款金额")},
                  {kLeft, kLeft, kLeft, kLeft, kRight, kRight, kRight});
    Cents billedTotal, receivedTotal, owedTotal;
    for (auto rs = mdlDAO::OpenRecordset(headerQuery(report.request(), QStringLiteral("J12"), true, QStringLiteral("jxcgczb.dh")));
         !rs->eof(); rs->moveNext()) {
        const Cents billed = storedCents(rs, QStringLiteral("zhj"));
        const Cents received = receivedOn(rs);
        if (billed == received)
            continue;
        sheet.put(0, field(rs, QStringLiteral("customername")));
        sheet.put(1, field(rs, QStringLiteral("fsrq")));
        sheet.put(2, field(rs, QStringLiteral("dh")));
        sheet.put(3, invoiceKind(field(rs, QStringLiteral("fplx"))));
        sheet.put(4, billed);
        sheet.put(5, received);
        sheet.put(6, billed - received);
        billedTotal += billed;
        receivedTotal += received;
        owedTotal += billed - received;
        sheet.next();
    }
    sheet.put(0, kTotal);
    sheet.put(4, billedTotal);
    sheet.put(5, receivedTotal);
    sheet.put(6, owedTotal);
}

void salesmanPerformance(FrmReport& report)
{
    Sheet sheet(report);
    sheet.columns({QStringLiteral("业务员代码"), QStringLiteral("业务员名称"), QStringLiteral("销售金额"), QStringLiteral("退货金额"),
                   QStringLiteral("已收回金额"), QStringLiteral("未收回金额")},
                  {kLeft, kLeft, kRight, kRight, kRight, kRight});
    const JxcReportRequest& request = report.request();
    // A customer condition keeps that customer's documents only.
    const QString party = request.partyFilter();
    QString sql = QStringLiteral("SELECT jxcgczb.*, [zhiyuan].[职员姓名] AS staffname FROM jxcgczb, zhiyuan");
    if (!party.isEmpty())
        sql += QStringLiteral(", kehu");
    sql += QStringLiteral(" WHERE ") +
           typeSet({QStringLiteral("J12"), QStringLiteral("J14"), QStringLiteral("J16"), QStringLiteral("J17")}) +
           QStringLiteral("[zhiyuan].[职员代码]=jxcgczb.jsra and ") + request.dateFilter(QStringLiteral("jxcgczb.fsrq")) +
           request.salesmanFilter();
    if (!party.isEmpty())
        sql += QStringLiteral("kehu.dm=jxcgczb.lszd2 and ") + party;
    sql += QStringLiteral("1=1 ORDER BY jxcgczb.jsra, jxcgczb.dh");

    std::array<Cents, 4> total{}, row{}; // sales, returns, received, unreceived
    std::optional<QString> current;
    const auto putFigures = [&sheet](const std::array<Cents, 4>& figures) {
        for (int i = 0; i < 4; ++i)
            sheet.put(2 + i, figures[size_t(i)]);
    };
    const auto finish = [&] {
        if (!current)
            return;
        row[3] = row[0] - row[1] - row[2];
        for (size_t i = 0; i < 4; ++i)
            total[i] += row[i];
        putFigures(row);
        sheet.next();
    };
    for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext()) {
        const QString code = field(rs, QStringLiteral("jsra"));
        if (!current || !sameKey(*current, code)) {
            finish();
            current = code;
            row = {};
            sheet.put(0, code);
            sheet.put(1, field(rs, QStringLiteral("staffname")));
        }
        const QString type = field(rs, QStringLiteral("djlx")).toUpper();
        const Cents amount = storedCents(rs, QStringLiteral("zhj"));
        if (type == QStringLiteral("J12")) {
            row[0] += amount;
            row[2] += receivedOn(rs);
        } else if (type == QStringLiteral("J14")) {
            row[1] += amount;
        } else if (type == QStringLiteral("J17")) {
            row[0] += amount;
            row[2] += amount;
        }
    }
    finish();
    sheet.put(1, kTotal);
    putFigures(total);
}

// ------------------------------------------------------------------------------------------ annual

void annualReal(FrmReport& report)
{
    Sheet sheet(report);
    sheet.columns({QStringLiteral(" 年    份 "), QStringLiteral(" 月    份 "), QStringLiteral(" 销售货款 "), QStringLiteral(" 销项税额 "),
                   QStringLiteral(" 价税合计 ")},
                  {kCentre, kCentre, kRight, kRight, kRight});
    const int year = int(vb::Val(report.strYear));
    std::array<std::array<Cents, 2>, 12> months{};
    const QString sql =
        QStringLiteral("SELECT jxcgczb.djlx, jxcgczb.fsrq, jxcgcfb.je, jxcgcfb.zzse FROM jxcgczb, jxcgcfb WHERE ") + salesTypes() +
        QStringLiteral("jxcgczb.djlx=jxcgcfb.djlx and jxcgczb.dh=jxcgcfb.dh and Year(CDate(jxcgczb.fsrq))=") + QString::number(year);
    for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext()) {
        const QDate day = documentDate(rs);
        if (!day.isValid() || day.year() != year)
            continue;
        const bool back = isReturn(field(rs, QStringLiteral("djlx")));
        auto& month = months[size_t(day.month() - 1)];
        const Cents amount = amountOf(rs, QStringLiteral("je")), tax = amountOf(rs, QStringLiteral("zzse"));
        month[0] += back ? -amount : amount;
        month[1] += back ? -tax : tax;
    }
    ui::FlexGrid& grid = *report.FGrid;
    grid.setRows(14);
    std::array<Cents, 2> total{};
    for (int m = 1; m <= 12; ++m) {
        const auto& month = months[size_t(m - 1)];
        grid.setTextMatrix(m, 0, report.strYear + QStringLiteral("  年"));
        grid.setTextMatrix(m, 1, QString::number(m) + QStringLiteral(" 月"));
        grid.setTextMatrix(m, 2, money(month[0]));
        grid.setTextMatrix(m, 3, money(month[1]));
        grid.setTextMatrix(m, 4, money(month[0] + month[1]));
        total[0] += month[0];
        total[1] += month[1];
    }
    grid.setTextMatrix(13, 1, kTotal);
    grid.setTextMatrix(13, 2, money(total[0]));
    grid.setTextMatrix(13, 3, money(total[1]));
    grid.setTextMatrix(13, 4, money(total[0] + total[1]));
}

void annualSample(FrmReport& report)
{
    report.Picture3->setPixmap(JxcSalesReports::SampleAnnualReport(report.FGrid->size().expandedTo(QSize(600, 420))));
    report.FGrid->hide();
    report.Picture3->show();
}

void annualReport(FrmReport& report)
{
    if (vb::CBool(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT [sfjz12] FROM [qpls]")), false)))
        annualReal(report);
    else
        annualSample(report);
}

const bool registered = [] {
    const std::pair<const char*, FrmReport::Builder> builders[] = {
        {"客户销售汇总表", [](FrmReport& r) { salesSummary(r, SalesKey::Customer); }},
        {"客户销售明细表", [](FrmReport& r) { salesDetail(r, SalesKey::Customer); }},
        {"商品销售汇总表", [](FrmReport& r) { salesSummary(r, SalesKey::Item); }},
        {"商品销售明细表", [](FrmReport& r) { salesDetail(r, SalesKey::Item); }},
        {"业务员销售汇总表", [](FrmReport& r) { salesSummary(r, SalesKey::Salesman); }},
        {"业务员销售明细表", [](FrmReport& r) { salesDetail(r, SalesKey::Salesman); }},
        {"销售毛利汇总表", marginSummary},
        {"销售毛利明细表", marginDetail},
        {"销售按单毛利计算", marginPerDocument},
        {"业务员业绩统计", salesmanPerformance},
        {"销售订单", salesOrders},
        {"销售未收单据", unreceivedDocuments},
        {"销售年报表", annualReport},
    };
    for (const auto& [title, builder] : builders)
        FrmReport::RegisterBuilder(QString::fromUtf8(title), builder);
    return true;
}();

} // namespace JxcSalesReportsParts

namespace JxcSalesReports {

// Made-up figures under a large stamp, so that nobody takes the sample for the book's own.
QPixmap SampleAnnualReport(const QSize& size)
{
    constexpr double kTwips = 15.0;
    const double w = size.width() * kTwips, h = size.height() * kTwips;
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.scale(1.0 / kTwips, 1.0 / kTwips);
    const auto font = [](const QString& family, int points, bool bold) {
        QFont f(family);
        f.setPixelSize(points * 20); // twips per point
        f.setBold(bold);
        return f;
    };
    const auto centred = [&p](const QRectF& box, const QString& text) { p.drawText(box, Qt::AlignCenter, text); };

    p.setPen(Qt::black);
    p.setFont(font(QStringLiteral("楷体_GB2312"), 20, true));
    p.drawText(QRectF(0, 50, w, 600), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("2001年 销售年报表"));

    const double r = (h - 1300) / 14, t = (w - 300) / 8;
    p.setPen(QPen(Qt::black, 1 * kTwips));
    p.drawRect(QRectF(150, 800, w - 300, h - 1200));
    for (int i = 1; i <= 13; ++i)
        p.drawLine(QPointF(150, 900 + i * r), QPointF(w - 150, 900 + i * r));
    const double edges[] = {150, 150 + t, 150 + 2 * t, 150 + 4 * t, 150 + 6 * t, w - 150};
    for (int i = 1; i <= 4; ++i)
        p.drawLine(QPointF(edges[i], 800), QPointF(edges[i], h - 400));

    p.setFont(font(QStringLiteral("宋体"), 9, false));
    p.drawText(QPointF(150, 600 + 180), QStringLiteral("编制单位:Corvane软件  起使日期:2001-01-01  终止日期:2001-12-31"));
    p.drawText(QPointF(150, h - 350 + 180), QStringLiteral("操作员:系统管理员    打印日期:2001-12-31"));
    const auto cell = [&](int column, double top, double bottom) { return QRectF(edges[column], top, edges[column + 1] - edges[column], bottom - top); };
    const char* headers[] = {"年 份", "月 份", "销 售 货 款", "销 售 税 款", "价 税 合 计"};
    for (int c = 0; c < 5; ++c)
        centred(cell(c, 800, 900 + r), QString::fromUtf8(headers[c]));
    const char* amounts[] = {"563748.00",  "789545.18",   "5641221.45", "1522145.14", "5452125.00",  "47412124.00",
                             "14214251.00", "4561242.00", "7814245.00", "14725150.00", "45114542.00", "4511224.00"};
    vb::Cents sums[3];
    const vb::Scaled rate = vb::Scaled::fromUnits(17, 2), withRate = vb::Scaled::fromUnits(117, 2);
    for (int m = 1; m <= 12; ++m) {
        const double top = 900 + m * r, bottom = top + r;
        const vb::Cents amount = vb::Cents::parse(QString::fromLatin1(amounts[m - 1]));
        const vb::Cents shown[3] = {amount, amount.times(rate), amount.times(withRate)};
        centred(cell(0, top, bottom), QStringLiteral("2001 年"));
        centred(cell(1, top, bottom), QString::number(m) + QStringLiteral(" 月"));
        for (int i = 0; i < 3; ++i) {
            centred(cell(2 + i, top, bottom), shown[i].toText());
            sums[i] += shown[i];
        }
    }
    const double top = 900 + 13 * r;
    centred(cell(1, top, top + r), QStringLiteral("合  计"));
    for (int i = 0; i < 3; ++i)
        centred(cell(2 + i, top, top + r), sums[i].toText());

    const QColor stamp(255, 220, 0);
    p.setFont(font(QStringLiteral("楷体_GB2312"), 72, false));
    const QString mark = QStringLiteral("样 本");
    const QFontMetricsF metrics(p.font());
    const double textWidth = metrics.horizontalAdvance(mark), textHeight = metrics.boundingRect(QStringLiteral("样")).height();
    const QRectF text((w - textWidth) / 2, h / 2, textWidth, textHeight);
    p.setPen(stamp);
    centred(text, mark);
    p.setPen(QPen(stamp, 8 * kTwips));
    p.drawRect(text.adjusted(-100, -100, 100, 100));
    return picture;
}

} // namespace JxcSalesReports
