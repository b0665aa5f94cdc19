// The inventory reports on a large book, each built through the report window as a user asks for it
// and timed against a floor computing the same figures as set-based SQL on SQLite directly:
//   - the warehouse stock summary and detail ledger of 12 months over 3,000 items and 240,000 posted
//     lines (receipts, sales stock-outs, requisitions and transfers, with each item's opening stock);
//   - the goods location of 5,000 items in 20 warehouses;
//   - the item sales detail of 100,000 sales lines.
// The report's totals are compared with the floor's. Prints a table; not part of the tests.
//
//   inventory_reports_large [folder]
#include "BenchBook.h"
#include "BenchRun.h"
#include "RawSqlite.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "inventory/reports/JxcReportWindow.h"
#include "inventory/store/JxcSettings.h"
#include "platform/ui/FlexGrid.h"

#include <QApplication>

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kStockItems = 3000; // category 01; the other 2,000 items are category 02
constexpr int kItems = 5000;
constexpr int kWarehouses = 20;
const int kStockDocuments = 4000 * benchrun::scale(); // a month, 5 lines each
const int kSalesDocuments = 20000 * benchrun::scale(); // 5 lines each
constexpr int kCustomers = 200;
constexpr int kRuns = 3;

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
    char code[8];
    std::snprintf(code, sizeof code, "G%04d", n);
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

long long centsOfCell(const QString& text)
{
    QString plain = text;
    plain.remove(u',');
    return plain.trimmed().isEmpty() ? 0 : std::llround(plain.toDouble() * 100);
}

// Steps through every row of a query, as a report reads it, summing the columns given as whole numbers.
struct Stepped {
    long long rows = 0;
    std::vector<long long> sums;
};

Stepped step(sqlite3* db, const std::string& sql, const std::vector<int>& summed)
{
    Statement s(db, sql.c_str());
    Stepped result;
    result.sums.assign(summed.size(), 0);
    while (sqlite3_step(s.s) == SQLITE_ROW) {
        ++result.rows;
        for (size_t i = 0; i < summed.size(); ++i)
            result.sums[i] += sqlite3_column_int64(s.s, summed[i]);
    }
    return result;
}

const std::string kStockJoin = "FROM jxcgczb h JOIN jxcgcfb l ON l.djlx=h.djlx AND l.dh=h.dh JOIN cunhuodaima g ON g.chdm=l.hwdm ";
const std::string kStockWhere = std::string("WHERE h.gzbj<>0 AND g.chlb LIKE '01%' AND substr(h.fsrq,1,5)='2025-' AND h.djlx IN (") + kReceipts +
                                "," + kIssues + ",'J24') AND NOT (h.djlx='J24' AND h.cka=h.ckb) ";

// Per item of category 01: opening, receipts, issues and closing, quantity and amount in cents.
Stepped floorSummary(sqlite3* db)
{
    const std::string sql =
        "WITH mv AS (SELECT l.hwdm AS item, h.djlx AS t, CAST(l.sl AS INT) AS q, ROUND(CAST(l.je AS REAL)*100) AS je, "
        "ROUND(CAST(l.qian AS REAL)*100) AS qian " + kStockJoin + kStockWhere +
        "), per AS (SELECT item, SUM(CASE WHEN t IN (" + kReceipts + ",'J24') THEN q ELSE 0 END) AS iq, "
        "SUM(CASE WHEN t IN (" + kReceipts + ") THEN je WHEN t='J24' THEN qian ELSE 0 END) AS ia, "
        "SUM(CASE WHEN t IN (" + kIssues + ",'J24') THEN q ELSE 0 END) AS oq, "
        "SUM(CASE WHEN t IN (" + kIssues + ",'J24') THEN qian ELSE 0 END) AS oa FROM mv GROUP BY item), "
        "op AS (SELECT chdm AS item, SUM(CAST(sl AS REAL)) AS oq, ROUND(SUM(CAST(je AS REAL))*100) AS oa FROM jxckcgcb WHERE fsrq='13' GROUP BY chdm) "
        "SELECT g.chdm, g.chmc, IFNULL(op.oa,0), IFNULL(per.ia,0), IFNULL(per.oa,0), IFNULL(op.oa,0)+IFNULL(per.ia,0)-IFNULL(per.oa,0), "
        "IFNULL(op.oq,0)+IFNULL(per.iq,0)-IFNULL(per.oq,0) "
        "FROM cunhuodaima g LEFT JOIN op ON op.item=g.chdm LEFT JOIN per ON per.item=g.chdm "
        "WHERE g.chlb LIKE '01%' AND (op.item IS NOT NULL OR per.item IS NOT NULL) ORDER BY g.chdm";
    return step(db, sql, {2, 3, 4, 5});
}

// Every line with its running balance per item, then each item's month totals; sums the closing
// balance of every item.
Stepped floorLedger(sqlite3* db)
{
    const std::string lines =
        "WITH mv AS (SELECT l.hwdm AS item, CAST(substr(h.fsrq,6,instr(substr(h.fsrq,6),'-')-1) AS INT) AS m, h.djlx AS t, h.fsrq, h.dh, "
        "CAST(h.smallid AS INT) AS o, CAST(l.sxh AS INT) AS x, "
        "CASE WHEN h.djlx IN (" + std::string(kReceipts) + ") THEN ROUND(CAST(l.je AS REAL)*100) WHEN h.djlx='J24' THEN 0 "
        "ELSE -ROUND(CAST(l.qian AS REAL)*100) END AS net " + kStockJoin + kStockWhere +
        "), op AS (SELECT chdm AS item, ROUND(SUM(CAST(je AS REAL))*100) AS oa FROM jxckcgcb WHERE fsrq='13' GROUP BY chdm) "
        "SELECT mv.item, mv.m, mv.t, mv.fsrq, mv.dh, mv.net, IFNULL(op.oa,0) + SUM(mv.net) OVER "
        "(PARTITION BY mv.item ORDER BY mv.m, mv.o, mv.x ROWS UNBOUNDED PRECEDING) FROM mv LEFT JOIN op ON op.item=mv.item "
        "ORDER BY mv.item, mv.m, mv.o, mv.x";
    step(db, lines, {5});
    const std::string months = "SELECT l.hwdm, CAST(substr(h.fsrq,6,instr(substr(h.fsrq,6),'-')-1) AS INT) AS m, "
                               "SUM(ROUND(CAST(l.je AS REAL)*100)), SUM(ROUND(CAST(l.qian AS REAL)*100)) " + kStockJoin + kStockWhere +
                               "GROUP BY l.hwdm, m ORDER BY l.hwdm, m";
    step(db, months, {2, 3});
    // the closing balance of each item listed: opening plus the lines' net
    const std::string closing =
        "SELECT g.chdm, IFNULL(op.oa,0) + IFNULL(n.net,0) FROM cunhuodaima g "
        "LEFT JOIN (SELECT chdm, ROUND(SUM(CAST(je AS REAL))*100) AS oa FROM jxckcgcb WHERE fsrq='13' GROUP BY chdm) op ON op.chdm=g.chdm LEFT JOIN (SELECT l.hwdm AS item, SUM(CASE WHEN h.djlx IN (" + std::string(kReceipts) +
        ") THEN ROUND(CAST(l.je AS REAL)*100) WHEN h.djlx='J24' THEN 0 ELSE -ROUND(CAST(l.qian AS REAL)*100) END) AS net " + kStockJoin +
        kStockWhere + "GROUP BY l.hwdm) n ON n.item=g.chdm WHERE g.chlb LIKE '01%'";
    return step(db, closing, {1});
}

// Each item's quantity per warehouse in December's layers, with the item's total.
Stepped floorGoods(sqlite3* db)
{
    step(db, "SELECT g.chdm, g.chmc, g.chjldw, g.chggxh, l.ckdm, SUM(CAST(l.sl AS REAL)) FROM jxckcgcb l JOIN cunhuodaima g ON g.chdm=l.chdm "
             "WHERE l.fsrq='12' GROUP BY g.chdm, l.ckdm ORDER BY g.chdm, l.ckdm",
         {});
    return step(db, "SELECT g.chdm, CAST(SUM(CAST(l.sl AS REAL)) AS INT) FROM jxckcgcb l JOIN cunhuodaima g ON g.chdm=l.chdm "
                    "WHERE l.fsrq='12' GROUP BY g.chdm ORDER BY g.chdm",
                {1});
}

const std::string kSalesLines =
    "SELECT l.hwdm, g.chmc, h.djlx, h.fsrq, h.dh, k.mc, l.dj, l.slv, "
    "CASE WHEN h.djlx='J14' THEN -1 ELSE 1 END * CAST(l.sl AS INT) AS q, "
    "CASE WHEN h.djlx='J14' THEN -1 ELSE 1 END * ROUND(CAST(l.je AS REAL)*100) AS je, "
    "CASE WHEN h.djlx='J14' THEN -1 ELSE 1 END * ROUND(CAST(l.zzse AS REAL)*100) AS tax, "
    "CASE WHEN h.djlx='J14' THEN -1 ELSE 1 END * ROUND(IFNULL(CAST(NULLIF(l.cgfy,'') AS REAL),0)*100) AS fee, "
    "CASE WHEN h.djlx='J14' THEN -1 ELSE 1 END * ROUND(CAST(l.xj AS REAL)*100) AS total "
    "FROM jxcgczb h JOIN jxcgcfb l ON l.djlx=h.djlx AND l.dh=h.dh JOIN cunhuodaima g ON g.chdm=l.hwdm JOIN kehu k ON k.dm=h.lszd2 "
    "WHERE h.djlx IN ('J12','J14','J17') AND date(printf('%04d-%02d-%02d', CAST(substr(h.fsrq,1,4) AS INT), "
    "CAST(substr(h.fsrq,6,instr(substr(h.fsrq,6),'-')-1) AS INT), CAST(substr(h.fsrq,instr(substr(h.fsrq,6),'-')+6) AS INT))) "
    "BETWEEN '2025-01-01' AND '2025-12-31'";

// Every sales line by item, then each item's totals.
Stepped floorSales(sqlite3* db)
{
    const Stepped lines = step(db, kSalesLines + " ORDER BY l.hwdm, CAST(h.lszd3 AS INT), CAST(l.sxh AS INT)", {9, 10, 11, 12});
    step(db, "SELECT hwdm, SUM(q), SUM(je), SUM(tax), SUM(fee), SUM(total) FROM (" + kSalesLines + ") GROUP BY hwdm ORDER BY hwdm", {});
    return lines;
}

struct Figure {
    const char* what;
    std::vector<double> job, floor;
};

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
        mdlDAO::OpenAccountBook(book);
        sqlite3* db = rawsqlite::open(book);

        const QString stock = QStringLiteral("库存报表");
        Figure summary{"stock summary, 12 months, 3,000 items, 240,000 lines", {}, {}};
        Figure ledger{"stock detail ledger, 12 months, 3,000 items, 240,000 lines", {}, {}};
        Figure goods{"goods location, 5,000 items x 20 warehouses", {}, {}};
        Figure sales{"item sales detail, 100,000 lines", {}, {}};
        int wrong = 0;
        for (int k = 0; k < kRuns; ++k) {
            {
                Built b = build(request(stock, QStringLiteral("仓库库存汇总表"), QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("01")));
                summary.job.push_back(b.seconds);
                Stepped f;
                summary.floor.push_back(benchrun::seconds([&] { f = floorSummary(db); }));
                const ui::FlexGrid& g = *b.window->FGrid;
                const int last = g.Rows() - 1;
                wrong += g.TextMatrix(last, 0) != QStringLiteral("合  计") || last - g.FixedRows() != f.rows;
                for (int i = 0; i < 4; ++i)
                    wrong += centsOfCell(g.TextMatrix(last, 5 + 2 * i)) != f.sums[size_t(i)];
            }
            {
                Built b = build(request(stock, QStringLiteral("仓库库存明细表"), QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("01")));
                ledger.job.push_back(b.seconds);
                Stepped f;
                ledger.floor.push_back(benchrun::seconds([&] { f = floorLedger(db); }));
                const ui::FlexGrid& g = *b.window->FGrid;
                long long closing = 0, items = 0;
                for (int r = g.FixedRows(); r < g.Rows(); ++r)
                    if (g.TextMatrix(r, 0) == QStringLiteral("期末结存")) {
                        ++items;
                        closing += centsOfCell(g.TextMatrix(r, 12));
                    }
                wrong += items != f.rows || closing != f.sums[0];
            }
            {
                Built b = build(request(stock, QStringLiteral("商品货位表"), QStringLiteral("1"), QStringLiteral("12"), QString()));
                goods.job.push_back(b.seconds);
                Stepped f;
                goods.floor.push_back(benchrun::seconds([&] { f = floorGoods(db); }));
                const ui::FlexGrid& g = *b.window->FGrid;
                long long total = 0;
                for (int r = g.FixedRows(); r < g.Rows(); ++r)
                    total += centsOfCell(g.TextMatrix(r, 4 + kWarehouses)) / 100;
                wrong += g.Rows() - g.FixedRows() != f.rows || total != f.sums[0];
            }
            {
                Built b = build(request(QStringLiteral("销售报表"), QStringLiteral("商品销售明细表"), QStringLiteral("2025-01-01"),
                                        QStringLiteral("2025-12-31"), QString()));
                sales.job.push_back(b.seconds);
                Stepped f;
                sales.floor.push_back(benchrun::seconds([&] { f = floorSales(db); }));
                const ui::FlexGrid& g = *b.window->FGrid;
                const int last = g.Rows() - 1;
                wrong += g.TextMatrix(last, 0) != QStringLiteral("总 合 计") || f.rows != kSalesDocuments * 5;
                for (int i = 0; i < 4; ++i)
                    wrong += centsOfCell(g.TextMatrix(last, 9 + i)) != f.sums[size_t(i)];
            }
        }
        sqlite3_close(db);

        std::printf("%-64s %10s %10s %8s\n", "report", "time", "floor", "ratio");
        for (const Figure* f : {&summary, &ledger, &goods, &sales}) {
            const double job = benchrun::median(f->job), floor = benchrun::median(f->floor);
            std::printf("%-64s %9.3fs %9.3fs %7.1fx\n", f->what, job, floor, job / floor);
        }
        std::printf("wrong results: %d\n", wrong);
        for (const Figure* f : {&summary, &ledger, &goods, &sales})
            benchrun::ratioLine((std::string(f->what) + " against set-based SQL").c_str(), benchrun::median(f->job), benchrun::median(f->floor), 1.5);
        mdlDAO::CloseAccountBook();
        return wrong == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        benchrun::fail("inventory_reports_large", e.what());
    }
}
