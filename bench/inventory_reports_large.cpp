// The inventory reports on a large book, each built through the report window as a user asks for it
// and timed against a floor computing the same rows with one set-based statement on SQLite directly:
//   - the warehouse stock summary and detail ledger of 12 months over 3,000 items and 240,000 posted
//     lines (receipts, sales stock-outs, requisitions and transfers, with each item's opening stock);
//   - the goods location of 5,000 items in 20 warehouses;
//   - the item sales detail of 100,000 sales lines.
// Every figure grows with CORVANE_BENCH_SCALE (items, documents and lines alike). The report's rows are
// compared with the floor's, row by row. Prints a table; not part of the tests.
//
//   inventory_reports_large [folder [report...]]   reports: summary ledger goods sales (all by default);
//                                                  held: only the four held open at once
#include "BenchBook.h"
#include "BenchRun.h"
#include "FloorCells.h"
#include "RawSqlite.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "inventory/reports/JxcReportWindow.h"
#include "inventory/store/JxcSettings.h"
#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QFile>

#include <malloc.h>

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <unordered_map>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const int kStockItems = 3000 * benchrun::scale(); // category 01; the others are category 02
const int kItems = 5000 * benchrun::scale();
constexpr int kWarehouses = 20;
const int kStockDocuments = 4000 * benchrun::scale(); // a month, 5 lines each
const int kSalesDocuments = 20000 * benchrun::scale(); // 5 lines each
constexpr int kCustomers = 200;
// Pairs of job and floor: at 4n a pair of the ledger takes some twenty seconds, over which the load of
// the machine moves, so the two of a pair swap places every other run and each figure is a median.
// Single pairs spread from 0.8 to 2 times, with the machine and not with the work: a median of seven
// steadied the figure where five did not, and at n and 4n, where a run of the four takes seconds, sixteen
// steady the growth read from them, which moved by a tenth from run to run with eight. Even numbers give
// each side the first place as often.
const int kRuns = benchrun::scale() >= 16 ? 8 : 16;
// The goods location takes some fifty milliseconds at n: its pair runs three times in each run.
constexpr int kGoodsPairsPerRun = 3;

const char* const kReceipts = "'J03','J15','J23','J25','J28'";
const char* const kIssues = "'J05','J13','J17','J21','J26','J29'";

std::string warehouse(int w)
{
    char code[8];
    std::snprintf(code, sizeof code, "W%02d", w + 1);
    return code;
}

std::string item(int n)
{
    char code[16];
    std::snprintf(code, sizeof code, "G%05d", n);
    return code;
}

std::string money(int cents) { return std::to_string(cents / 100) + "." + (cents % 100 < 10 ? "0" : "") + std::to_string(cents % 100); }

void setUp()
{
    JxcSettings::Settings s;
    s.beginYear = QStringLiteral("2025");
    s.beginUe = QStringLiteral("1");
    s.priceDigits = 2;
    s.qtyDigits = 0;
    JxcSettings::WriteNewSettings(s);
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET ij='2025', ue='12'"));
}

struct Statement {
    sqlite3_stmt* s = nullptr;
    Statement(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " in " + sql);
    }
    ~Statement() { sqlite3_finalize(s); }
    Statement& text(int i, const std::string& v)
    {
        sqlite3_bind_text(s, i, v.c_str(), -1, SQLITE_TRANSIENT);
        return *this;
    }
    Statement& number(int i, long long v)
    {
        sqlite3_bind_int64(s, i, v);
        return *this;
    }
    void run()
    {
        sqlite3_step(s);
        sqlite3_reset(s);
    }
};

// Items, warehouses, customers, layers and the year's documents, straight into the closed book.
void fill(const QString& path)
{
    sqlite3* db = rawsqlite::open(path);
    rawsqlite::exec(db, "BEGIN");
    {
        Statement goods(db, "INSERT INTO cunhuodaima (chdm, chmc, chggxh, chlb, chlbmc, chjldw, chjjfs) VALUES (?1, ?2, '', ?3, '原料', '个', 'F01')");
        for (int i = 0; i < kItems; ++i)
            goods.text(1, item(i)).text(2, std::string("货物") + std::to_string(i)).text(3, i < kStockItems ? "01" : "02").run();
        Statement store(db, "INSERT INTO cangkudingyi (ckdm, ckmc) VALUES (?1, ?2)");
        for (int w = 0; w < kWarehouses; ++w)
            store.text(1, warehouse(w)).text(2, std::string("仓库") + std::to_string(w + 1)).run();
        Statement customer(db, "INSERT INTO kehu (dm, mc) VALUES (?1, ?2)");
        for (int c = 0; c < kCustomers; ++c)
            customer.text(1, std::string("C") + std::to_string(100 + c)).text(2, std::string("客户") + std::to_string(c)).run();

        // the opening stock (the copy of the layers before the first month) and December's layers
        Statement layer(db, "INSERT INTO jxckcgcb (chdm, ckdm, sl, dj, je, pc, fsrq) VALUES (?1, ?2, ?3, '5', ?4, '', ?5)");
        for (int i = 0; i < kStockItems; ++i)
            layer.text(1, item(i)).text(2, warehouse(0)).text(3, std::to_string(100 + i % 50)).text(4, money((100 + i % 50) * 500)).text(5, "13").run();
        for (int i = 0; i < kItems; ++i)
            for (int w = 0; w < kWarehouses; ++w) {
                const int q = (i + w) % 7 + 1;
                layer.text(1, item(i)).text(2, warehouse(w)).text(3, std::to_string(q)).text(4, money(q * 500)).text(5, "12").run();
            }

        Statement header(db, "INSERT INTO jxcgczb (djlx, dh, id, fsrq, smallid, gzbj, cka, ckb, lszd2, lszd3, jsra) "
                             "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, '')");
        Statement line(db, "INSERT INTO jxcgcfb (djlx, dh, sxh, hwdm, sl, dj, slv, danjia, je, zzse, cgfy, xj, qian) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, '13', ?7, ?8, ?9, '', ?10, ?11)");
        const char* const stockTypes[] = {"J03", "J13", "J21", "J24"};
        long long id = 0;
        for (int month = 1; month <= 12; ++month) {
            const std::string date = "2025-" + std::to_string(month) + "-" + std::to_string(1 + month % 28);
            for (int d = 0; d < kStockDocuments; ++d) {
                const std::string type = stockTypes[d % 4];
                const std::string dh = type + "-" + std::to_string(month) + "-" + std::to_string(d);
                const bool transfer = type == "J24";
                header.text(1, type).text(2, dh).number(3, ++id).text(4, date).number(5, d + 1).number(6, -1)
                    .text(7, warehouse(transfer ? 1 : d % kWarehouses)).text(8, transfer ? warehouse(0) : "").text(9, "C100").text(10, "").run();
                for (int l = 0; l < 5; ++l) {
                    const int n = (d * 5 + l + month * 7) % kStockItems;
                    const int q = 1 + (d + l) % 5;
                    const int price = 450 + n % 100; // cents
                    line.text(1, type).text(2, dh).number(3, l + 1).text(4, item(n)).text(5, std::to_string(q)).text(6, money(price))
                        .text(7, money(500)).text(8, money(q * price)).text(9, "").text(10, money(q * price)).text(11, money(q * 500)).run();
                }
            }
        }
        // sales documents are reported whether posted or not; these stay unposted
        for (int d = 0; d < kSalesDocuments; ++d) {
            const std::string type = d % 10 == 0 ? "J14" : d % 10 == 1 ? "J17" : "J12";
            const std::string dh = std::string("S") + type + "-" + std::to_string(d);
            const std::string date = "2025-" + std::to_string(1 + d % 12) + "-" + std::to_string(1 + d % 28);
            header.text(1, type).text(2, dh).number(3, ++id).text(4, date).number(5, d + 1).number(6, 0).text(7, warehouse(0)).text(8, "")
                .text(9, std::string("C") + std::to_string(100 + d % kCustomers)).text(10, std::to_string(d + 1)).run();
            for (int l = 0; l < 5; ++l) {
                const int n = (d * 5 + l) % kItems;
                const int q = 1 + (d + l) % 9;
                const int price = 800 + n % 200;
                const int amount = q * price;
                const int tax = amount * 13 / 100;
                line.text(1, type).text(2, dh).number(3, l + 1).text(4, item(n)).text(5, std::to_string(q)).text(6, money(price))
                    .text(7, money(price)).text(8, money(amount)).text(9, money(tax)).text(10, money(amount + tax)).text(11, "").run();
            }
        }
    }
    rawsqlite::exec(db, "COMMIT");
    rawsqlite::exec(db, "ANALYZE");
    sqlite3_close(db);
}

JxcReportRequest request(const QString& kind, const QString& title, const QString& from, const QString& to, const QString& category)
{
    JxcReportRequest r;
    r.kind = kind;
    r.title = title;
    r.year = QStringLiteral("2025");
    r.periodFrom = from;
    r.periodTo = to;
    r.category = category;
    return r;
}

// A report built into a window opened by name, as the query dialog opens it.
struct Built {
    std::unique_ptr<FrmReport> window;
    double seconds = 0;
};

Built build(const JxcReportRequest& r)
{
    std::unique_ptr<QDialog> dialog = FormRegistry::Create(QStringLiteral("FrmReport"));
    Built built;
    built.window.reset(dynamic_cast<FrmReport*>(dialog.release()));
    if (!built.window)
        throw std::runtime_error("no report window");
    built.window->setRequest(r);
    built.seconds = benchrun::seconds([&] { built.window->InPutDataFgrid(r.title); });
    return built;
}

// A figure as the report shows it ("1,234.50", "" for none) in hundredths: amounts in cents, and
// quantities, which these books keep whole, a hundred to the unit as well.
long long hundredths(const QString& text)
{
    QString plain = text;
    plain.remove(u',');
    plain = plain.trimmed();
    return plain.isEmpty() ? 0 : std::llround(plain.toDouble() * 100);
}

// One row of a report: the texts that name it and its figures in hundredths.
struct ReportRow {
    std::string key;
    std::vector<long long> figures;
    std::vector<std::string> cells = {}; // the texts a floor made for the row's cells, not compared
    bool operator==(const ReportRow& other) const { return key == other.key && figures == other.figures; }
};
using Report = std::vector<ReportRow>;

// The grid's rows below its header, named by the texts of some columns and figured from others.
Report gridRows(const ui::FlexGrid& g, const std::vector<int>& keyColumns, const std::vector<int>& figureColumns)
{
    Report rows;
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        ReportRow row;
        for (int c : keyColumns)
            row.key += g.TextMatrix(r, c).trimmed().toStdString() + "|";
        for (int c : figureColumns)
            row.figures.push_back(hundredths(g.TextMatrix(r, c)));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string describe(const ReportRow& row)
{
    std::string text = row.key;
    for (long long f : row.figures)
        text += " " + std::to_string(f);
    return text;
}

// 1 when the job's rows are not the floor's, row by row, with the first difference on stderr.
int differs(const char* what, const Report& job, const Report& floor)
{
    for (size_t i = 0; i < std::max(job.size(), floor.size()); ++i) {
        if (i < job.size() && i < floor.size() && job[i] == floor[i])
            continue;
        std::fprintf(stderr, "%s: row %zu of %zu/%zu differs:\n  job   %s\n  floor %s\n", what, i, job.size(), floor.size(),
                     i < job.size() ? describe(job[i]).c_str() : "(none)", i < floor.size() ? describe(floor[i]).c_str() : "(none)");
        return 1;
    }
    return 0;
}

std::string column(sqlite3_stmt* s, int i)
{
    const auto* text = sqlite3_column_text(s, i);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// A stored figure ("12", "-3.5", "1234.56") in hundredths, read from its text as a plain program would;
// a text of another form goes through SQLite's own conversion.
long long hundredthsOf(sqlite3_stmt* s, int i)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    if (!text || !*text)
        return 0;
    const char* c = text;
    const bool negative = *c == '-';
    if (negative)
        ++c;
    long long whole = 0;
    int places = -1;
    for (; *c; ++c) {
        if (*c == '.' && places < 0) {
            places = 0;
            continue;
        }
        if (*c < '0' || *c > '9' || places >= 2)
            return std::llround(sqlite3_column_double(s, i) * 100);
        whole = whole * 10 + (*c - '0');
        if (places >= 0)
            ++places;
    }
    for (int p = places < 0 ? 0 : places; p < 2; ++p)
        whole *= 10;
    return negative ? -whole : whole;
}

// What every floor of the stock reports selects: the posted stock lines of the book's year and the
// report's months, a transfer within one warehouse left out as the reports leave it out.
const std::string kMonth = "CAST(substr(h.fsrq,6,instr(substr(h.fsrq,6),'-')-1) AS INT)";
const std::string kPostedStockLines =
    "FROM jxcgczb h CROSS JOIN jxcgcfb l ON l.djlx=h.djlx AND l.dh=h.dh "
    "WHERE h.gzbj<>0 AND h.djlx IN ('J03','J05','J13','J15','J17','J21','J22','J23','J24','J25','J26','J27','J28','J29') "
    "AND substr(h.fsrq,1,5)='2025-' AND " + kMonth + " BETWEEN 1 AND 12 AND NOT (h.djlx='J24' AND h.cka=h.ckb) ";

// The same rows in one pass: the category's items in code order and their opening layers, then every
// posted line of the span read once (headers first, nothing grouped or sorted by the engine) and folded
// into its item's movement in a hash as it goes by.
Report floorSummaryOnePass(sqlite3* db)
{
    struct Movement {
        long long q[4] = {}, a[4] = {}; // opening, receipts, issues, and whether it moved
        bool moved = false;
    };
    std::vector<std::string> codes;
    std::unordered_map<std::string, size_t> itemOf;
    {
        Statement g(db, "SELECT chdm FROM cunhuodaima WHERE chlb LIKE '01%' ORDER BY chdm");
        while (sqlite3_step(g.s) == SQLITE_ROW) {
            itemOf.emplace(column(g.s, 0), codes.size());
            codes.push_back(column(g.s, 0));
        }
    }
    std::vector<Movement> movements(codes.size());
    {
        Statement o(db, "SELECT chdm, sl, je FROM jxckcgcb WHERE fsrq='13'");
        while (sqlite3_step(o.s) == SQLITE_ROW) {
            const auto found = itemOf.find(reinterpret_cast<const char*>(sqlite3_column_text(o.s, 0)));
            if (found == itemOf.end())
                continue;
            movements[found->second].q[0] += hundredthsOf(o.s, 1);
            movements[found->second].a[0] += hundredthsOf(o.s, 2);
        }
    }
    const std::string sql = "SELECT l.hwdm, h.djlx, l.sl, l.je, l.qian " + kPostedStockLines;
    Statement s(db, sql.c_str());
    std::string last;
    Movement* m = nullptr;
    while (sqlite3_step(s.s) == SQLITE_ROW) {
        const char* code = reinterpret_cast<const char*>(sqlite3_column_text(s.s, 0));
        if (!code)
            continue;
        if (!m || last != code) {
            last = code;
            const auto found = itemOf.find(last);
            m = found == itemOf.end() ? nullptr : &movements[found->second];
            if (!m) {
                last.clear();
                continue;
            }
        }
        const char* type = reinterpret_cast<const char*>(sqlite3_column_text(s.s, 1));
        const int t = (type[1] - '0') * 10 + (type[2] - '0');
        m->moved = true;
        switch (t) {
        case 3: case 15: case 23: case 25: case 28: case 22:
            m->q[1] += hundredthsOf(s.s, 2);
            m->a[1] += hundredthsOf(s.s, 3);
            break;
        case 5: case 13: case 17: case 21: case 26: case 29:
            m->q[2] += hundredthsOf(s.s, 2);
            m->a[2] += hundredthsOf(s.s, 4);
            break;
        case 24: {
            const long long q = hundredthsOf(s.s, 2), a = hundredthsOf(s.s, 4);
            m->q[1] += q;
            m->a[1] += a;
            m->q[2] += q;
            m->a[2] += a;
            break;
        }
        case 27: m->a[1] += hundredthsOf(s.s, 4); break;
        default: break;
        }
    }
    Report rows;
    long long totals[4] = {};
    for (size_t i = 0; i < codes.size(); ++i) {
        const Movement& v = movements[i];
        if (!v.moved && v.q[0] == 0 && v.a[0] == 0)
            continue;
        const long long cq = v.q[0] + v.q[1] - v.q[2], ca = v.a[0] + v.a[1] - v.a[2];
        rows.push_back({codes[i] + "|", {v.q[0], v.a[0], v.q[1], v.a[1], v.q[2], v.a[2], cq, ca}});
        totals[0] += v.a[0];
        totals[1] += v.a[1];
        totals[2] += v.a[2];
        totals[3] += ca;
    }
    rows.push_back({"合  计|", {0, totals[0], 0, totals[1], 0, totals[2], 0, totals[3]}});
    return rows;
}

// ------------------------------------------------------------------ the floors as an outsider writes them

struct ViewHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <typename T>
using ByText = std::unordered_map<std::string, T, ViewHash, std::equal_to<>>;

std::string_view view(sqlite3_stmt* s, int i)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return text ? std::string_view(text, size_t(sqlite3_column_bytes(s, i))) : std::string_view();
}

ByText<std::string> namesOf(sqlite3* db, const char* sql)
{
    ByText<std::string> names;
    Statement s(db, sql);
    while (sqlite3_step(s.s) == SQLITE_ROW)
        names.emplace(view(s.s, 0), view(s.s, 1));
    return names;
}

const std::string& nameIn(const ByText<std::string>& names, std::string_view code)
{
    static const std::string none;
    const auto found = names.find(code);
    return found == names.end() ? none : found->second;
}

// The goods of a selection in code order, their texts and where each stored code's goods stand; a
// report that shows no unit and model reads them as '' (unitAndModel "'', ''").
struct GoodsList {
    struct Goods {
        std::string code, name, unit, model;
    };
    std::vector<Goods> goods;
    ByText<uint32_t> index;
};

GoodsList goodsList(sqlite3* db, const std::string& where, const std::string& unitAndModel = "chjldw, chggxh")
{
    GoodsList list;
    Statement g(db, ("SELECT chdm, chmc, " + unitAndModel + " FROM cunhuodaima " + where + " ORDER BY chdm").c_str());
    while (sqlite3_step(g.s) == SQLITE_ROW) {
        list.index.emplace(view(g.s, 0), uint32_t(list.goods.size()));
        list.goods.push_back({std::string(view(g.s, 0)), std::string(view(g.s, 1)), std::string(view(g.s, 2)), std::string(view(g.s, 3))});
    }
    return list;
}

// The month of a stored date of the year 2025 ("2025-3-7", "2025-03-07 00:00:00"), 0 for another year.
int monthOf2025(std::string_view date)
{
    if (date.size() < 7 || date.substr(0, 5) != "2025-")
        return 0;
    int month = 0;
    for (size_t i = 5; i < date.size() && date[i] >= '0' && date[i] <= '9'; ++i)
        month = month * 10 + (date[i] - '0');
    return month;
}

// A document type's number ("J03" is 3).
int typeNumber(std::string_view type) { return type.size() == 3 ? (type[1] - '0') * 10 + (type[2] - '0') : 0; }

// Figures in the cells of these books: quantities whole ("1,234"), amounts and prices in cents.
void quantityInto(floorcells::Sheet& sheet, int row, int column, long long hundredths)
{
    if (hundredths != 0)
        sheet.make(row, column, [&](std::string& out) { floorcells::appendGrouped(out, floorcells::roundedQuotient(hundredths, 100), 0); });
}
void centsInto(floorcells::Sheet& sheet, int row, int column, long long cents)
{
    if (cents != 0)
        sheet.make(row, column, [&](std::string& out) { floorcells::appendGrouped(out, cents, 2); });
}
// amount / quantity as a price in cents; nothing when either is zero
void quotientInto(floorcells::Sheet& sheet, int row, int column, long long cents, long long quantityHundredths)
{
    if (cents != 0 && quantityHundredths != 0)
        centsInto(sheet, row, column, floorcells::roundedQuotient(cents * 100, quantityHundredths));
}

// The ledger in one read of the posted lines in the order they are stored (headers first, each
// header's lines through their key), each line put with its item as it goes by; an item's lines come
// in month and posting order and are sorted only when they do not. Every cell the report shows is made
// into the sheet, names from the three name tables read once. For the book's items (first in, first
// out, over all warehouses).
floorcells::Sheet floorLedgerCells(sqlite3* db)
{
    const ByText<std::string> suppliers = namesOf(db, "SELECT dm, mc FROM gys"), customers = namesOf(db, "SELECT dm, mc FROM kehu"),
                              warehouses = namesOf(db, "SELECT ckdm, ckmc FROM cangkudingyi");
    const GoodsList list = goodsList(db, "WHERE chlb LIKE '01%'");
    const std::vector<GoodsList::Goods>& items = list.goods;
    const ByText<uint32_t>& itemOf = list.index;
    struct Opening {
        long long q = 0, a = 0;
    };
    std::vector<Opening> openings(items.size());
    {
        Statement o(db, "SELECT chdm, sl, je FROM jxckcgcb WHERE fsrq='13'");
        while (sqlite3_step(o.s) == SQLITE_ROW) {
            const auto found = itemOf.find(view(o.s, 0));
            if (found == itemOf.end())
                continue;
            openings[found->second].q += hundredthsOf(o.s, 1);
            openings[found->second].a += hundredthsOf(o.s, 2);
        }
    }
    struct Document {
        std::string date, number, id;
        const std::string *name, *into, *outOf;
        int type, month;
        long long order;
    };
    struct Line {
        uint32_t document;
        int sxh;
        long long q, value, price; // hundredths, cents, cents
    };
    std::vector<Document> documents;
    std::vector<std::vector<Line>> linesOf(items.size());
    {
        Statement s(db, "SELECT h.rowid, h.djlx, h.dh, h.fsrq, h.smallid, h.id, h.gys, h.lszd2, h.cka, h.ckb, "
                        "l.hwdm, l.sxh, l.sl, l.dj, l.je, l.qian, l.danjia "
                        "FROM jxcgczb h CROSS JOIN jxcgcfb l ON l.djlx=h.djlx AND l.dh=h.dh "
                        "WHERE h.gzbj<>0 AND h.djlx IN ('J03','J05','J13','J15','J17','J21','J22','J23','J24','J25','J26','J27','J28','J29')");
        long long header = -1;
        bool counts = false;
        while (sqlite3_step(s.s) == SQLITE_ROW) {
            if (sqlite3_column_int64(s.s, 0) != header) {
                header = sqlite3_column_int64(s.s, 0);
                const int type = typeNumber(view(s.s, 1));
                const int month = monthOf2025(view(s.s, 3));
                const std::string_view cka = view(s.s, 8), ckb = view(s.s, 9);
                counts = month >= 1 && month <= 12 && !(type == 24 && cka == ckb);
                if (counts) {
                    const std::string* name = type == 3 || type == 5 ? &nameIn(suppliers, view(s.s, 6))
                                              : type == 13 || type == 15 || type == 17 ? &nameIn(customers, view(s.s, 7))
                                                                                     : &nameIn(warehouses, cka);
                    documents.push_back({std::string(view(s.s, 3)), std::string(view(s.s, 2)), std::string(view(s.s, 5)), name,
                                         &nameIn(warehouses, cka), &nameIn(warehouses, ckb), type, month, sqlite3_column_int64(s.s, 4)});
                }
            }
            if (!counts)
                continue;
            const auto item = itemOf.find(view(s.s, 10));
            if (item == itemOf.end())
                continue;
            const int type = documents.back().type;
            const bool receipt = type == 3 || type == 15 || type == 22 || type == 23 || type == 25 || type == 28;
            linesOf[item->second].push_back({uint32_t(documents.size() - 1), sqlite3_column_int(s.s, 11), hundredthsOf(s.s, 12),
                                             hundredthsOf(s.s, receipt ? 14 : 15), hundredthsOf(s.s, receipt || type == 27 ? 13 : 16)});
        }
    }
    const auto before = [&documents](const Line& a, const Line& b) {
        const Document &x = documents[a.document], &y = documents[b.document];
        if (x.month != y.month)
            return x.month < y.month;
        return x.order != y.order ? x.order < y.order : a.sxh < b.sxh;
    };
    static const char* const kinds[30] = {"", "", "", "采购入库", "", "采购退货", "", "", "", "", "", "", "", "销售出库", "",
                                          "销售退货", "", "现款销售", "", "", "", "领料出库", "退料入库", "产品入库", "",
                                          "仓库变动借入", "仓库变动借出", "库存调价", "盘盈", "盘亏"};
    static const char* const typeTexts[30] = {"", "", "", "J03", "", "J05", "", "", "", "", "", "", "", "J13", "", "J15", "",
                                              "J17", "", "", "", "J21", "J22", "J23", "J24", "J25", "J26", "J27", "J28", "J29"};
    floorcells::Sheet sheet(15);
    bool first = true;
    for (size_t i = 0; i < items.size(); ++i) {
        const GoodsList::Goods& item = items[i];
        std::vector<Line>& lines = linesOf[i];
        if (lines.empty() && openings[i].q == 0 && openings[i].a == 0)
            continue;
        if (!std::is_sorted(lines.begin(), lines.end(), before))
            std::stable_sort(lines.begin(), lines.end(), before);
        if (!first)
            sheet.addRow();
        first = false;
        int row = sheet.addRow();
        sheet.make(row, 0, [&](std::string& out) { out.append("名称:").append(item.name); });
        sheet.make(row, 1, [&](std::string& out) { out.append("单位:").append(item.unit); });
        sheet.make(row, 2, [&](std::string& out) { out.append("规格:").append(item.model); });
        long long balanceQ = openings[i].q, balanceA = openings[i].a;
        long long month[4] = {}, period[4] = {}; // receipts quantity and amount, issues quantity and amount
        const auto balance = [&](int r) {
            quantityInto(sheet, r, 10, balanceQ);
            quotientInto(sheet, r, 11, balanceA, balanceQ);
            centsInto(sheet, r, 12, balanceA);
        };
        const auto sides = [&](int r, const long long* figures) {
            quantityInto(sheet, r, 4, figures[0]);
            quotientInto(sheet, r, 5, figures[1], figures[0]);
            centsInto(sheet, r, 6, figures[1]);
            quantityInto(sheet, r, 7, figures[2]);
            quotientInto(sheet, r, 8, figures[3], figures[2]);
            centsInto(sheet, r, 9, figures[3]);
        };
        row = sheet.addRow();
        sheet.set(row, 0, "期初结存");
        balance(row);
        std::string_view lastKind = "期初结存";
        bool repeated = false; // the last row's kind shows with a trailing blank
        int adjustmentRow = -1;
        long long adjustmentKey = -1, adjustmentAmount = 0;
        const auto documentRow = [&](const char* kind, const std::string& name, const Document& d, bool plain) {
            const int r = sheet.addRow();
            const bool again = !plain && !repeated && lastKind == kind;
            lastKind = kind;
            repeated = again;
            sheet.make(r, 0, [&](std::string& out) { out.append(kind).append(again ? " " : ""); });
            sheet.set(r, 1, d.date);
            sheet.set(r, 2, d.number);
            sheet.set(r, 3, name);
            sheet.set(r, 13, typeTexts[d.type]);
            sheet.set(r, 14, d.id);
            return r;
        };
        const auto write = [&](const char* kind, const std::string& name, const Document& d, const Line& l, bool in, bool plain) {
            const int r = documentRow(kind, name, d, plain);
            const int at = in ? 4 : 7;
            quantityInto(sheet, r, at, l.q);
            centsInto(sheet, r, at + 1, l.price);
            centsInto(sheet, r, at + 2, l.value);
            balanceQ += in ? l.q : -l.q;
            balanceA += in ? l.value : -l.value;
            month[in ? 0 : 2] += l.q;
            month[in ? 1 : 3] += l.value;
            balance(r);
        };
        size_t next = 0;
        for (int m = 1; m <= 12; ++m) {
            for (; next < lines.size() && documents[lines[next].document].month == m; ++next) {
                const Line& l = lines[next];
                const Document& d = documents[l.document];
                if (d.type == 24) {
                    write("仓库调入", *d.into, d, l, true, true);
                    write("仓库调出", *d.outOf, d, l, false, true);
                } else if (d.type == 27) {
                    const long long key = d.order * 100000 + l.sxh;
                    if (adjustmentRow >= 0 && key == adjustmentKey && adjustmentRow == sheet.rows() - 1) {
                        adjustmentAmount += l.value;
                    } else {
                        static const std::string none;
                        adjustmentRow = documentRow(kinds[27], none, d, false);
                        adjustmentKey = key;
                        adjustmentAmount = l.value;
                        centsInto(sheet, adjustmentRow, 5, l.price);
                    }
                    centsInto(sheet, adjustmentRow, 6, adjustmentAmount);
                    balanceA += l.value;
                    month[1] += l.value;
                    balance(adjustmentRow);
                } else {
                    const bool in = d.type == 3 || d.type == 15 || d.type == 22 || d.type == 23 || d.type == 25 || d.type == 28;
                    write(kinds[d.type], *d.name, d, l, in, false);
                }
            }
            if (lastKind != "本期合计" && lastKind != "期初结存") {
                row = sheet.addRow();
                lastKind = "本期合计";
                repeated = false;
                sheet.set(row, 0, lastKind);
                sides(row, month);
                balance(row);
                for (int k = 0; k < 4; ++k)
                    period[k] += month[k];
            }
            month[0] = month[1] = month[2] = month[3] = 0;
        }
        row = sheet.addRow();
        sheet.set(row, 0, "期末结存");
        sides(row, period);
        balance(row);
    }
    return sheet;
}

// The goods location as an outsider writes it: warehouses and goods read in code order, then the book
// month's layers once, each added to its goods and warehouse found by the stored code's bytes; every
// cell the report shows made into the sheet.
floorcells::Sheet floorGoodsCells(sqlite3* db)
{
    ByText<int> columnOf;
    {
        Statement w(db, "SELECT ckdm FROM cangkudingyi ORDER BY ckdm");
        while (sqlite3_step(w.s) == SQLITE_ROW)
            columnOf.emplace(view(w.s, 0), int(columnOf.size()));
    }
    const size_t width = columnOf.size() + 1; // the warehouses and the total
    const GoodsList list = goodsList(db, "");
    const std::vector<GoodsList::Goods>& goods = list.goods;
    const ByText<uint32_t>& goodsOf = list.index;
    std::vector<char> listed(goods.size());
    std::vector<long long> quantities(goods.size() * width);
    Statement s(db, "SELECT chdm, ckdm, sl FROM jxckcgcb WHERE fsrq='12'");
    while (sqlite3_step(s.s) == SQLITE_ROW) {
        const auto item = goodsOf.find(view(s.s, 0));
        if (item == goodsOf.end())
            continue;
        listed[item->second] = 1;
        const auto found = columnOf.find(view(s.s, 1));
        if (found == columnOf.end())
            continue;
        const long long q = hundredthsOf(s.s, 2);
        long long* row = &quantities[item->second * width];
        row[found->second] += q;
        row[width - 1] += q;
    }
    floorcells::Sheet sheet(int(4 + width));
    for (size_t i = 0; i < goods.size(); ++i) {
        const GoodsList::Goods& g = goods[i];
        if (!listed[i])
            continue;
        const int row = sheet.addRow();
        sheet.set(row, 0, g.code);
        sheet.set(row, 1, g.name);
        sheet.set(row, 2, g.unit);
        sheet.set(row, 3, g.model);
        for (size_t c = 0; c < width; ++c)
            quantityInto(sheet, row, int(4 + c), quantities[i * width + c]);
    }
    return sheet;
}

// A stored figure ("13", "8.5") in units of 10^-decimals, read from its text; another form through
// SQLite's own conversion.
long long unitsOf(sqlite3_stmt* s, int i, int decimals)
{
    const std::string_view text = view(s, i);
    long long units = 0;
    int places = -1;
    size_t at = text.size() && text[0] == '-' ? 1 : 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '.' && places < 0) {
            places = 0;
            continue;
        }
        if (c < '0' || c > '9' || places >= decimals)
            return std::llround(sqlite3_column_double(s, i) * std::pow(10.0, decimals));
        units = units * 10 + (c - '0');
        if (places >= 0)
            ++places;
    }
    for (int p = places < 0 ? 0 : places; p < decimals; ++p)
        units *= 10;
    return text.size() && text[0] == '-' ? -units : units;
}

// The item sales detail as an outsider writes it: the year's sales documents read in stored order,
// each with its lines through their key, every line put with its item (items, customers read once);
// an item's lines come in posting order and are sorted only when they do not. Every cell the report
// shows made into the sheet.
floorcells::Sheet floorSalesCells(sqlite3* db)
{
    const ByText<std::string> customers = namesOf(db, "SELECT dm, mc FROM kehu");
    const GoodsList list = goodsList(db, "", "'', ''");
    const std::vector<GoodsList::Goods>& items = list.goods;
    const ByText<uint32_t>& itemOf = list.index;
    struct Document {
        std::string date, number, id, type;
        const std::string* customer;
        const char* label;
        long long order;
        bool returned;
    };
    struct Line {
        uint32_t document;
        int sxh;
        long long q, price, rate, amounts[4]; // hundredths, cents, ten-thousandths, cents
    };
    std::vector<Document> documents;
    std::vector<std::vector<Line>> linesOf(items.size());
    {
        Statement s(db, "SELECT h.rowid, h.djlx, h.dh, h.fsrq, h.id, h.lszd2, h.lszd3, "
                        "l.hwdm, l.sxh, l.sl, l.dj, l.slv, l.je, l.zzse, l.cgfy, l.xj "
                        "FROM jxcgczb h CROSS JOIN jxcgcfb l ON l.djlx=h.djlx AND l.dh=h.dh WHERE h.djlx IN ('J12','J14','J17')");
        long long header = -1;
        bool counts = false;
        while (sqlite3_step(s.s) == SQLITE_ROW) {
            if (sqlite3_column_int64(s.s, 0) != header) {
                header = sqlite3_column_int64(s.s, 0);
                const auto customer = customers.find(view(s.s, 5));
                counts = monthOf2025(view(s.s, 3)) > 0 && customer != customers.end();
                if (counts) {
                    const int type = typeNumber(view(s.s, 1));
                    documents.push_back({std::string(view(s.s, 3)), std::string(view(s.s, 2)), std::string(view(s.s, 4)),
                                         std::string(view(s.s, 1)), &customer->second,
                                         type == 12 ? "销售单据" : type == 14 ? "销售退货" : "现款销售", sqlite3_column_int64(s.s, 6),
                                         type == 14});
                }
            }
            if (!counts)
                continue;
            const auto item = itemOf.find(view(s.s, 7));
            if (item == itemOf.end())
                continue;
            const long long sign = documents.back().returned ? -1 : 1;
            linesOf[item->second].push_back({uint32_t(documents.size() - 1), sqlite3_column_int(s.s, 8), sign * hundredthsOf(s.s, 9),
                                             hundredthsOf(s.s, 10), unitsOf(s.s, 11, 4),
                                             {sign * hundredthsOf(s.s, 12), sign * hundredthsOf(s.s, 13), sign * hundredthsOf(s.s, 14),
                                              sign * hundredthsOf(s.s, 15)}});
        }
    }
    const auto before = [&documents](const Line& a, const Line& b) {
        const long long x = documents[a.document].order, y = documents[b.document].order;
        return x != y ? x < y : a.sxh < b.sxh;
    };
    floorcells::Sheet sheet(15);
    long long grand[4] = {};
    const auto amounts = [&sheet](int row, const long long* figures) {
        for (int k = 0; k < 4; ++k)
            centsInto(sheet, row, 9 + k, figures[k]);
    };
    for (size_t i = 0; i < items.size(); ++i) {
        std::vector<Line>& lines = linesOf[i];
        if (lines.empty())
            continue;
        if (!std::is_sorted(lines.begin(), lines.end(), before))
            std::stable_sort(lines.begin(), lines.end(), before);
        long long q = 0, group[4] = {};
        for (const Line& l : lines) {
            const Document& d = documents[l.document];
            const int row = sheet.addRow();
            sheet.set(row, 0, items[i].code);
            sheet.set(row, 1, items[i].name);
            sheet.set(row, 2, d.label);
            sheet.set(row, 3, d.date);
            sheet.set(row, 4, d.number);
            sheet.set(row, 5, *d.customer);
            quantityInto(sheet, row, 6, l.q);
            sheet.make(row, 7, [&](std::string& out) { floorcells::appendGrouped(out, l.price, 2); });
            sheet.make(row, 8, [&](std::string& out) { floorcells::appendGrouped(out, l.rate, 4); });
            amounts(row, l.amounts);
            sheet.set(row, 13, d.type);
            sheet.set(row, 14, d.id);
            q += l.q;
            for (int k = 0; k < 4; ++k)
                group[k] += l.amounts[k];
        }
        const int row = sheet.addRow();
        sheet.set(row, 0, "合  计");
        quantityInto(sheet, row, 6, q);
        amounts(row, group);
        for (int k = 0; k < 4; ++k)
            grand[k] += group[k];
    }
    const int row = sheet.addRow();
    sheet.set(row, 0, "总 合 计");
    amounts(row, grand);
    return sheet;
}

struct Figure {
    const char* what;
    std::vector<double> job, floor;
    const char* table = ""; // the tables the report reads, for its memory figure
    long long peak = 0, tableBytes = 0;
};

// The process's resident memory now, and its peak since the peak was last reset.
long long residentKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(std::strlen(field))).trimmed().split(' ').value(0).toLongLong();
    return 0;
}
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// Bytes the named tables take on disk, their pages counted.
long long tableBytes(sqlite3* db, const char* tables)
{
    const std::string sql = std::string("SELECT sum(pgsize) FROM dbstat WHERE lower(name) IN (") + tables + ")";
    Statement s(db, sql.c_str());
    return sqlite3_step(s.s) == SQLITE_ROW ? sqlite3_column_int64(s.s, 0) : 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchrun::Session session("inventory_reports_large", application.arguments());
    try {
        const QString book = session.createBook(QStringLiteral("报表账套"), QStringLiteral("报表测试有限公司"));
        mdlDAO::OpenAccountBook(book);
        setUp();
        mdlDAO::CloseAccountBook();
        fill(book);
        benchrun::writeThrough(book);
        mdlDAO::OpenAccountBook(book);
        sqlite3* db = rawsqlite::open(book);

        const QString stock = QStringLiteral("库存报表");
        Figure summary{"stock summary, 12 months, 3,000 items, 240,000 lines", {}, {}, "'jxcgczb','jxcgcfb'"};
        Figure ledger{"stock detail ledger, 12 months, 3,000 items, 240,000 lines", {}, {}, "'jxcgczb','jxcgcfb'"};
        Figure goods{"goods location, 5,000 items x 20 warehouses", {}, {}, "'jxckcgcb'"};
        Figure sales{"item sales detail, 100,000 lines", {}, {}, "'jxcgczb','jxcgcfb'"};
        for (Figure* f : {&summary, &ledger, &goods, &sales})
            f->tableBytes = tableBytes(db, f->table);
        int wrong = 0;
        int run = 0;
        // A floor runs and hands back the check of its result against the report's grid.
        using Check = std::function<int(const ui::FlexGrid&)>;
        using Floor = std::function<Check()>;
        const auto rowsFloor = [&](const char* what, Report (*floor)(sqlite3*), std::vector<int> keys, std::vector<int> figures) -> Floor {
            return [=, &db] {
                auto rows = std::make_shared<Report>(floor(db));
                return Check([=](const ui::FlexGrid& g) { return differs(what, gridRows(g, keys, figures), *rows); });
            };
        };
        const auto cellsFloor = [&](const char* what, floorcells::Sheet (*floor)(sqlite3*)) -> Floor {
            return [=, &db] {
                auto sheet = std::make_shared<floorcells::Sheet>(floor(db));
                return Check([=](const ui::FlexGrid& g) { return floorcells::differs(what, g, *sheet); });
            };
        };
        // Job and floor swap places every other run: the one run first sees the machine the other leaves
        // behind.
        const auto measure = [&](Figure& figure, const JxcReportRequest& r, const Floor& floor) {
            std::vector<Check> checks;
            Built b;
            benchrun::inTurn(run, {[&] {
                                       // the report's own peak: what the process holds at its highest while it
                                       // builds, over what it held before
                                       malloc_trim(0);
                                       const long long before = residentKb("VmRSS:");
                                       resetPeak();
                                       b = build(r);
                                       const long long peak = residentKb("VmHWM:");
                                       figure.peak = std::max(figure.peak, (peak - before) * 1024);
                                       figure.job.push_back(b.seconds);
                                   },
                                   [&] {
                                       // from a heap handed back to the system, as the report's: else the
                                       // floor takes over pages the last pair left while the report alone
                                       // pays the kernel for touching its memory afresh
                                       malloc_trim(0);
                                       figure.floor.push_back(benchrun::seconds([&] { checks.push_back(floor()); }));
                                   }});
            for (const Check& check : checks)
                wrong += check(*b.window->FGrid);
        };
        const Floor summaryFloor = rowsFloor(summary.what, floorSummaryOnePass, {0}, {4, 5, 6, 7, 8, 9, 10, 11});
        const Floor ledgerFloor = cellsFloor(ledger.what, floorLedgerCells);
        const Floor goodsFloor = cellsFloor(goods.what, floorGoodsCells);
        const Floor salesFloor = cellsFloor(sales.what, floorSalesCells);
        const QStringList named = application.arguments().mid(2);
        const bool heldOnly = named == QStringList{QStringLiteral("held")};
        const auto wanted = [&](const char* report) { return !heldOnly && (named.isEmpty() || named.contains(QLatin1String(report))); };
        std::vector<const Figure*> measured;
        for (const auto& [name, figure] : {std::pair{"summary", &summary}, {"ledger", &ledger}, {"goods", &goods}, {"sales", &sales}})
            if (wanted(name))
                measured.push_back(figure);
        const JxcReportRequest summaryRequest =
            request(stock, QStringLiteral("仓库库存汇总表"), QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("01"));
        const JxcReportRequest ledgerRequest =
            request(stock, QStringLiteral("仓库库存明细表"), QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("01"));
        const JxcReportRequest goodsRequest = request(stock, QStringLiteral("商品货位表"), QStringLiteral("1"), QStringLiteral("12"), QString());
        const JxcReportRequest salesRequest =
            request(QStringLiteral("销售报表"), QStringLiteral("商品销售明细表"), QStringLiteral("2025-01-01"), QStringLiteral("2025-12-31"), QString());
        for (; run < kRuns && !measured.empty(); ++run) {
            if (wanted("summary"))
                measure(summary, summaryRequest, summaryFloor);
            if (wanted("ledger"))
                measure(ledger, ledgerRequest, ledgerFloor);
            for (int again = 0; wanted("goods") && again < kGoodsPairsPerRun; ++again)
                measure(goods, goodsRequest, goodsFloor);
            if (wanted("sales"))
                measure(sales, salesRequest, salesFloor);
        }

        // The four as a user holds them: four report windows open at once, each built while the ones
        // before stay open, from a heap handed back to the system; the program's resident peak over
        // that time, no floor's result held beside them. The grids are checked against the floors after.
        long long heldPeak = 0, heldBefore = 0, heldAtEnd = 0;
        std::vector<long long> heldBy; // what each window held, found by closing it afterwards
        std::vector<long long> peakBy; // the program's peak once each window was built
        if (named.isEmpty() || heldOnly) {
            // the floors' own connection keeps no pages of theirs beside the windows
            sqlite3_db_release_memory(db);
            malloc_trim(0);
            heldBefore = residentKb("VmRSS:") * 1024;
            resetPeak();
            std::vector<Built> held;
            for (const JxcReportRequest* r : {&summaryRequest, &ledgerRequest, &goodsRequest, &salesRequest}) {
                held.push_back(build(*r));
                peakBy.push_back(residentKb("VmHWM:") * 1024);
            }
            heldPeak = residentKb("VmHWM:") * 1024;
            heldAtEnd = residentKb("VmRSS:") * 1024;
            const Floor* floors[] = {&summaryFloor, &ledgerFloor, &goodsFloor, &salesFloor};
            for (size_t i = 0; i < held.size(); ++i)
                wrong += (*floors[i])()(*held[i].window->FGrid);
            // what each window holds: the memory the program gives back when it is closed
            malloc_trim(0);
            for (Built& b : held) {
                const long long open = residentKb("VmRSS:");
                b.window.reset();
                malloc_trim(0);
                heldBy.push_back((open - residentKb("VmRSS:")) * 1024);
            }
        }

        std::printf("%-64s %10s %10s %8s  %s\n", "report", "time", "floor", "ratio", "pairs");
        for (const Figure* f : measured) {
            const double job = benchrun::median(f->job), floor = benchrun::median(f->floor);
            std::vector<double> ratios;
            for (size_t i = 0; i < f->job.size(); ++i)
                ratios.push_back(f->job[i] / f->floor[i]);
            std::printf("%-64s %9.3fs %9.3fs %7.2fx  %.2f-%.2fx\n", f->what, job, floor, job / floor,
                        *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()));
        }
        std::printf("wrong results: %d\n", wrong);
        for (const Figure* f : measured) {
            // the stock detail ledger is among the jobs a bookkeeper waits on most: within a quarter
            benchrun::ratioLine((std::string(f->what) + " against set-based SQL").c_str(), benchrun::median(f->job), benchrun::median(f->floor),
                                f == &ledger ? 1.25 : 1.5);
        }
        for (const Figure* f : measured) {
            char detail[96];
            std::snprintf(detail, sizeof detail, "peak %.1f MB, tables %.1f MB", double(f->peak) / 1e6, double(f->tableBytes) / 1e6);
            benchrun::goalLine((std::string(f->what) + ": resident peak over its tables on disk").c_str(),
                               double(f->peak) / double(std::max(f->tableBytes, 1LL)), "x", 2, detail);
        }
        if (heldPeak > 0) {
            // the whole program holding the four windows, over every table the four read
            const long long tables = tableBytes(db, "'jxcgczb','jxcgcfb','jxckcgcb'");
            const auto mb = [](long long bytes) { return double(bytes) / 1e6; };
            std::printf("four windows held at once: %.1f MB before them; the windows hold %.1f, %.1f, %.1f and %.1f MB "
                        "(summary, ledger, goods, sales); %.1f MB at the end; the peak after each %.1f, %.1f, %.1f and %.1f MB\n",
                        mb(heldBefore), mb(heldBy[0]), mb(heldBy[1]), mb(heldBy[2]), mb(heldBy[3]), mb(heldAtEnd), mb(peakBy[0]),
                        mb(peakBy[1]), mb(peakBy[2]), mb(peakBy[3]));
            char detail[96];
            std::snprintf(detail, sizeof detail, "peak %.1f MB, tables %.1f MB", double(heldPeak) / 1e6, double(tables) / 1e6);
            // The goal is the large book's: in a small one the program's own windows, code and page cache
            // outweigh the tables, so the figure is shown there without a goal.
            benchrun::goalLine("the four reports held open at once: the program's resident peak over the tables they read",
                               double(heldPeak) / double(std::max(tables, 1LL)), "x", benchrun::scale() >= 16 ? 2 : 0, detail);
        }
        sqlite3_close(db);
        mdlDAO::CloseAccountBook();
        return wrong == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        benchrun::fail("inventory_reports_large", e.what());
    }
}
