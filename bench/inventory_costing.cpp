// Inventory costing on a month of 20,000 documents (100,000 lines) over 3,000 items and 20
// warehouses: posting once per method and once with the methods mixed, timed against a floor on
// SQLite directly that reads the month once, values each item by the product's own methods and writes
// the same rows through prepared statements; every line, layer and document the two wrote is compared
// row by row. Then the reverse posting of that month and the year roll of 3,000 items × 20
// warehouses. Each figure is the median of runs on fresh copies of one generated book. Prints a
// table; not part of the tests.
//
//   inventory_costing [folder]
#include "BenchBook.h"
#include "BenchRun.h"
#include "RawSqlite.h"

#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "inventory/costing/JxcCosting.h"
#include "inventory/costing/JxcCostingMethods.h"
#include "inventory/store/JxcResetPosting.h"
#include "inventory/store/JxcSettings.h"
#include "inventory/costing/mdlJXCPublic.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QSet>

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kItems = 3000;
constexpr int kWarehouses = 20;
const int kDocuments = 20000 * benchrun::scale();
constexpr int kLines = 5;
// each run a second or so at n, and a median of three moved with the machine by a quarter; the growth
// from n to 4n is read from these medians, and five still moved it by a tenth either way
constexpr int kRuns = 8;

// For a profiler: CORVANE_BENCH_METHODS names the methods to post ("F02,mixed"; all when unset) and
// CORVANE_BENCH_RUNS how many runs each takes.
bool chosen(const char* method)
{
    const char* given = std::getenv("CORVANE_BENCH_METHODS");
    if (!given)
        return true;
    const QString name = *method ? QString::fromLatin1(method) : QStringLiteral("mixed");
    return QString::fromLatin1(given).split(u',').contains(name, Qt::CaseInsensitive);
}
int runs()
{
    const char* given = std::getenv("CORVANE_BENCH_RUNS");
    return given && std::atoi(given) > 0 ? std::atoi(given) : kRuns;
}

QString q(const QString& text) { return mdlDAO::QuoteSql(text); }
QString item(int i) { return QStringLiteral("I%1").arg(i, 4, 10, QChar(u'0')); }
QString warehouse(int w) { return QStringLiteral("W%1").arg(w, 2, 10, QChar(u'0')); }

// Every item holds 100 units at 10.00 in each warehouse; a fifth of the documents are receipts,
// the rest issues, in posting order.
void fill(const QString& method)
{
    mdlDAO::Transaction transaction;
    JxcSettings::Settings settings;
    settings.voucherWord = QStringLiteral("记");
    settings.beginYear = QStringLiteral("2024");
    settings.beginUe = QStringLiteral("1");
    settings.qtyDigits = 2;
    settings.priceDigits = 2;
    JxcSettings::WriteNewSettings(settings);
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE jxcinitialize SET sfqyjxc=True"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET ij='2024', ue='3'"));
    static const char* methods[] = {"F01", "F02", "F03", "F04", "F05"};
    for (int w = 0; w < kWarehouses; ++w)
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO cangkudingyi (ckdm, ckmc) VALUES (%1, %1)").arg(q(warehouse(w))));
    for (int i = 0; i < kItems; ++i) {
        const QString code = method.isEmpty() ? QString::fromLatin1(methods[i % 5]) : method;
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO cunhuodaima (chdm, chmc, chlb, chlbmc, chjldw, chjjfs) VALUES (%1, %1, '01', '01', 'pc', %2)")
                               .arg(q(item(i)), q(code)));
        for (int w = 0; w < kWarehouses; ++w) {
            mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO jxckcgcb (chdm, ckdm, sl, dj, je, pc, fsrq) "
                                              "VALUES (%1, %2, '100', '10', '1000.00', '1', '3')")
                                   .arg(q(item(i)), q(warehouse(w))));
        }
    }
    for (int d = 0; d < kDocuments; ++d) {
        const bool receipt = d % 5 == 0;
        const QString type = receipt ? QStringLiteral("J03") : QStringLiteral("J13");
        const QString dh = QStringLiteral("D%1").arg(d);
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO jxcgczb (id, dh, djlx, fsrq, smallid, cka, gzbj) VALUES (%1, %2, %3, '2024-3-%4', %1, %5, 0)")
                               .arg(QString::number(d + 1), q(dh), q(type), QString::number(d % 28 + 1), q(warehouse(d % kWarehouses))));
        for (int l = 0; l < kLines; ++l) {
            mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO jxcgcfb (dh, djlx, sxh, hwdm, sl, dj, je, pc) VALUES (%1, %2, %3, %4, %5, %6, %7, '1')")
                                   .arg(q(dh), q(type), QString::number(l + 1), q(item((d * kLines + l) % kItems)),
                                        receipt ? QStringLiteral("'4'") : QStringLiteral("'1'"),
                                        receipt ? QStringLiteral("'12'") : QStringLiteral("'0'"),
                                        receipt ? QStringLiteral("'48.00'") : QStringLiteral("'0'")));
        }
    }
    transaction.Commit();
}

using rawsqlite::exec;
using namespace JxcCostingWork;

// A prepared statement of the floor, stepped once per bound row.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " in " + sql);
    }
    ~Statement() { sqlite3_finalize(s_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool step()
    {
        const int rc = sqlite3_step(s_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db_));
        return rc == SQLITE_ROW;
    }
    void run()
    {
        step();
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    QString text(int column) const
    {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(s_, column));
        return bytes ? QString::fromUtf8(bytes, sqlite3_column_bytes(s_, column)).trimmed() : QString();
    }
    std::string_view bytes(int column) const
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s_, column));
        return text ? std::string_view(text, size_t(sqlite3_column_bytes(s_, column))) : std::string_view();
    }
    // the stored text as it stands, not trimmed
    QString plainText(int column) const
    {
        const std::string_view b = bytes(column);
        return QString::fromUtf8(b.data(), qsizetype(b.size()));
    }
    double number(int column) const { return sqlite3_column_double(s_, column); }
    qint64 integer(int column) const { return sqlite3_column_int64(s_, column); }
    Statement& bind(int at, qint64 value)
    {
        sqlite3_bind_int64(s_, at, value);
        return *this;
    }
    Statement& bind(int at, const QString& text)
    {
        const QByteArray bytes = text.toUtf8();
        sqlite3_bind_text(s_, at, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int at, const std::optional<QString>& text)
    {
        if (text)
            return bind(at, *text);
        sqlite3_bind_null(s_, at);
        return *this;
    }

private:
    sqlite3* db_;
    sqlite3_stmt* s_ = nullptr;
};

int digitsSetting(sqlite3* db, const char* column)
{
    Statement s(db, (std::string("SELECT ") + column + " FROM jxcinitialize").c_str());
    return s.step() ? s.text(0).toInt() : -1;
}

// Lots are stored warehouse by warehouse in code order and numbered afresh, batches keep their
// numbers, average rows keep their order: what the product stores.
QVector<Layer> layersToStore(const QString& method, const QVector<Layer>& layers, const QStringList& warehouses)
{
    if (method == QLatin1String("F03") || method == QLatin1String("F04"))
        return layers;
    QVector<Layer> out;
    for (const QString& warehouse : warehouses) {
        int number = 0;
        for (const Layer& layer : layers) {
            if (!SameCode(layer.ckdm, warehouse))
                continue;
            out.append(layer);
            out.back().ckdm = warehouse;
            if (method != QLatin1String("F05"))
                out.back().pc = QString::number(++number);
        }
    }
    return out;
}

// The month's lines as an outsider reads them: the items' methods read once, each line's item found
// by its code's bytes, and a line's texts made where they differ from the text the same column had on
// the line before (a document's texts, and the figures that recur, are shared, not made again).
std::vector<Item> monthLines(sqlite3* db, const char* month, QHash<QString, QVector<Layer>>& layers)
{
    struct ViewHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<Item> items;
    std::unordered_map<std::string, size_t, ViewHash, std::equal_to<>> itemOf;
    std::unordered_map<std::string, QString, ViewHash, std::equal_to<>> methods;
    {
        Statement s(db, "SELECT chdm, chjjfs FROM cunhuodaima");
        while (s.step())
            methods.emplace(s.bytes(0), s.plainText(1));
    }
    Statement lines(db, (std::string("SELECT b.hwdm, a.djlx, a.fsrq, CAST(a.smallid AS REAL), a.cka, a.ckb, b.sxh, b.sl, "
                                     "b.dj, b.je, b.pc, b.zzse, b.qian, b.rowid, a.rowid FROM jxcgczb AS a CROSS JOIN jxcgcfb AS b "
                                     "ON b.djlx=a.djlx AND b.dh=a.dh WHERE ") + month +
                         " AND a.djlx IN ('J03','J05','J13','J15','J17','J21','J22','J23','J24','J25','J26','J27','J28','J29')").c_str());
    // per column: the last bytes read and the text made of them
    std::vector<std::pair<std::string, QString>> last(13);
    const auto text = [&](int column) -> const QString& {
        auto& [bytes, made] = last[size_t(column)];
        const std::string_view now = lines.bytes(column);
        if (now != bytes || (made.isNull() && !now.empty())) {
            bytes.assign(now);
            made = QString::fromUtf8(now.data(), qsizetype(now.size()));
        }
        return made;
    };
    qint64 document = -1;
    Line head; // the texts of the current document
    while (lines.step()) {
        const std::string_view code = lines.bytes(0);
        auto found = itemOf.find(code);
        if (found == itemOf.end()) {
            const auto method = methods.find(code);
            if (method == methods.end())
                continue; // no such item: the job's join finds none
            const QString name = QString::fromUtf8(code.data(), qsizetype(code.size()));
            found = itemOf.emplace(std::string(code), items.size()).first;
            items.push_back(Item{name, method->second, layers.take(name), {}});
        }
        if (lines.integer(14) != document) {
            document = lines.integer(14);
            head.type = text(1);
            head.date = text(2);
            head.smallid = lines.number(3);
            head.cka = text(4);
            head.ckb = head.type == QLatin1String("J24") ? text(5) : QString();
            head.documentRowid = document;
        }
        Line l = head;
        l.sxh = text(6);
        l.sl = text(7);
        l.dj = text(8);
        l.je = text(9);
        l.pc = text(10);
        l.zzse = text(11);
        l.qianStored = text(12);
        l.rowid = lines.integer(13);
        items[found->second].lines.append(std::move(l));
    }
    return items;
}

// The month's costing on SQLite directly: one read of the layers and one of the lines joined with
// their documents and methods (headers first, so that each header's month is tested once and its
// lines found by their key), gathered by item and put in posting order, each item valued by the same
// methods the product runs, the item's layers written through prepared statements and the lines'
// costs by their rowid in stored order, the documents' totals summed on the way and written by rowid,
// and the marks by one statement, in one transaction.
void floorPosting(const QString& path)
{
    sqlite3* db = rawsqlite::open(path);
    exec(db, "BEGIN");
    Context ctx;
    ctx.digits = JxcCosting::Digits{digitsSetting(db, "chslxsws"), digitsSetting(db, "chdjxsws")};
    const char* const month = "a.gzbj=0 AND a.fsrq GLOB '2024-3-*'";
    {
        Statement cuts(db, (std::string("SELECT DISTINCT CAST(a.smallid AS REAL) FROM jxcgczb AS a WHERE a.djlx='J27' AND ") + month +
                            " ORDER BY 1").c_str());
        while (cuts.step())
            ctx.cuts.append(cuts.number(0));
    }
    QStringList warehouses;
    {
        Statement s(db, "SELECT ckdm FROM cangkudingyi ORDER BY ckdm");
        while (s.step())
            warehouses << s.text(0);
    }
    QHash<QString, QVector<Layer>> layers;
    {
        Statement s(db, "SELECT chdm, ckdm, sl, dj, je, pc, rkrq FROM jxckcgcb WHERE fsrq='3'");
        while (s.step())
            layers[s.text(0)].append(Layer{s.text(1), s.text(2), s.text(3), s.text(4), s.text(5), s.text(6)});
    }
    exec(db, "DELETE FROM jxckcgcb WHERE fsrq='3'");
    Statement insertLayer(db, "INSERT INTO jxckcgcb (chdm, ckdm, sl, dj, je, pc, fsrq, rkrq) VALUES (?1, ?2, ?3, ?4, ?5, ?6, '3', ?7)");
    Statement updateLine(db, "UPDATE jxcgcfb SET dj=IFNULL(?1, dj), je=IFNULL(?2, je), danjia=IFNULL(?3, danjia), qian=IFNULL(?4, qian) "
                             "WHERE rowid=?5");
    std::map<qint64, vb::Cents> totals; // document rowid: the sum of its lines' costs as written
    // the lines' new costs, written once every item is valued and in the order the lines are stored:
    // written item by item they would land all over the table
    struct LineCosts {
        qint64 rowid;
        std::optional<QString> dj, je, danjia, qian;
    };
    std::vector<LineCosts> lineCosts;
    static const QSet<QString> byCost{QStringLiteral("J05"), QStringLiteral("J13"), QStringLiteral("J21"), QStringLiteral("J24"),
                                      QStringLiteral("J26"), QStringLiteral("J27"), QStringLiteral("J29")};
    const auto write = [&](Item& item) {
        if (item.code.isEmpty())
            return;
        const QString method = item.method.toUpper();
        if (method == QLatin1String("F01"))
            CostLots(item, ctx, false);
        else if (method == QLatin1String("F02"))
            CostLots(item, ctx, true);
        else if (method == QLatin1String("F03"))
            CostMonthlyAverage(item, ctx);
        else if (method == QLatin1String("F04"))
            CostMovingAverage(item, ctx);
        else
            CostBatches(item, ctx);
        for (const Layer& l : layersToStore(method, item.layers, warehouses))
            insertLayer.bind(1, item.code).bind(2, l.ckdm).bind(3, l.sl).bind(4, l.dj).bind(5, l.je).bind(6, l.pc).bind(7, l.rkrq).run();
        for (const Line& line : item.lines) {
            if (line.newDj || line.newJe || line.danjia || line.qian)
                lineCosts.push_back({line.rowid, line.newDj, line.newJe, line.danjia, line.qian});
            if (line.type == QLatin1String("J22"))
                totals[line.documentRowid] += vb::Cents::fromScaled(ReadNumber(line.newJe ? *line.newJe : line.je));
            else if (byCost.contains(line.type))
                totals[line.documentRowid] += vb::Cents::fromScaled(ReadNumber(line.qian ? *line.qian : line.qianStored));
        }
    };
    std::vector<Item> items = monthLines(db, month, layers);
    for (Item& item : items) {
        // posting order: the document's place, then the line's number, each key read once; the
        // read gives them by document, mostly in that order already
        std::vector<std::pair<std::pair<double, qint64>, int>> keys;
        keys.reserve(size_t(item.lines.size()));
        for (int i = 0; i < item.lines.size(); ++i)
            keys.push_back({{item.lines[i].smallid, item.lines[i].sxh.toLongLong()}, i});
        if (!std::is_sorted(keys.begin(), keys.end())) {
            std::sort(keys.begin(), keys.end()); // the place breaks ties, so the sort is stable
            QVector<Line> sorted;
            sorted.reserve(item.lines.size());
            for (const auto& key : keys)
                sorted.append(std::move(item.lines[key.second]));
            item.lines = std::move(sorted);
        }
        write(item);
    }
    std::sort(lineCosts.begin(), lineCosts.end(), [](const LineCosts& a, const LineCosts& b) { return a.rowid < b.rowid; });
    for (const LineCosts& c : lineCosts)
        updateLine.bind(1, c.dj).bind(2, c.je).bind(3, c.danjia).bind(4, c.qian).bind(5, c.rowid).run();
    {
        Statement total(db, "UPDATE jxcgczb SET zhj=?1 WHERE rowid=?2");
        for (const auto& [document, cents] : totals)
            total.bind(1, QString::number(cents.cents())).bind(2, document).run();
    }
    exec(db, std::string("UPDATE jxcgczb AS a SET gzbj=-1 WHERE ") + month + " AND a.djlx GLOB 'J[0-2][0-9]'");
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// The rows costing writes, one text a row: every line's costs, every layer of the month, every
// document's total and mark.
std::vector<std::string> costedRows(const QString& path)
{
    sqlite3* db = rawsqlite::open(path, SQLITE_OPEN_READONLY);
    std::vector<std::string> rows;
    for (const char* sql : {"SELECT 'line', djlx, dh, sxh, hwdm, dj, je, danjia, qian FROM jxcgcfb ORDER BY djlx, dh, sxh",
                            "SELECT 'layer', chdm, ckdm, sl, dj, je, pc, rkrq FROM jxckcgcb WHERE fsrq='3' ORDER BY chdm, rowid",
                            "SELECT 'document', djlx, dh, zhj, gzbj FROM jxcgczb ORDER BY djlx, dh"}) {
        for (const rawsqlite::Row& row : rawsqlite::readRows(db, sql)) {
            std::string text;
            for (const auto& [type, value] : row.values)
                text += (type == SQLITE_NULL ? std::string("<null>") : value) + '|';
            rows.push_back(std::move(text));
        }
    }
    sqlite3_close(db);
    return rows;
}

// The rows of the floor's copy that differ from the job's, the first few printed.
int differentRows(const QString& job, const QString& floor)
{
    const auto a = costedRows(job), b = costedRows(floor);
    int different = int(std::max(a.size(), b.size()) - std::min(a.size(), b.size()));
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] == b[i])
            continue;
        if (++different <= 3)
            std::fprintf(stderr, "job   %s\nfloor %s\n", a[i].c_str(), b[i].c_str());
    }
    return different;
}

// Every issue line costed, every document posted, the layers' quantity what came in less what went out.
int wrongResults(const QString& path)
{
    int wrong = 0;
    wrong += rawsqlite::scalar(path, "SELECT COUNT(*) FROM jxcgcfb WHERE djlx='J13' AND IFNULL(qian,'') IN ('','0')") != 0;
    wrong += rawsqlite::scalar(path, "SELECT COUNT(*) FROM jxcgczb WHERE djlx GLOB 'J[0-2][0-9]' AND gzbj=0") != 0;
    const long long expected = (100LL * kItems * kWarehouses + 4LL * kLines * kDocuments / 5 - 1LL * kLines * kDocuments * 4 / 5);
    wrong += rawsqlite::scalar(path, "SELECT CAST(ROUND(SUM(CAST(sl AS REAL))) AS INTEGER) FROM jxckcgcb WHERE fsrq='3'") != expected;
    return wrong;
}

struct Figure {
    double product = 0, floor = 0;
};

Figure postingRuns(const QString& folder, const QString& master, int& wrong)
{
    std::vector<double> product, floorTimes;
    const QString copy = folder + QStringLiteral("/run.qpl");
    const QString plain = folder + QStringLiteral("/floor.qpl");
    for (int k = 0; k < runs(); ++k) {
        for (const QString& path : {copy, plain})
            benchrun::copyBook(master, path);
        const auto job = [&] {
            mdlDAO::OpenAccountBook(copy);
            product.push_back(benchrun::seconds([] { JxcCosting::PostMonth(2024, 3); }));
            mdlDAO::CloseAccountBook();
        };
        const auto floor = [&] { floorTimes.push_back(benchrun::seconds([&] { floorPosting(plain); })); };
        benchrun::inTurn(k, {job, floor});
        for (const QString& path : {copy, plain})
            wrong += wrongResults(path);
        wrong += differentRows(copy, plain) != 0;
    }
    return {benchrun::median(product), benchrun::median(floorTimes)};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchrun::Session session("inventory_costing", application.arguments());
    const QString& folder = session.folder();
    try {
        int wrong = 0;
        std::printf("%-52s %10s %10s %8s\n", "operation", "time", "floor", "ratio");
        for (const char* method : {"F01", "F02", "F03", "F04", "F05", ""}) {
            if (!chosen(method))
                continue;
            const QString name = QString::fromLatin1(method);
            const QString master = benchrun::createBook(folder, QStringLiteral("成本%1").arg(name), QStringLiteral("成本测试有限公司"), 2,
                                                        {4, 2, 0, 0, 0, 0});
            mdlDAO::OpenAccountBook(master);
            fill(name);
            mdlDAO::CloseAccountBook();
            const Figure f = postingRuns(folder, master, wrong);
            // the run's own count: run_all.sh finds the line at every size by its name without figures
            const std::string label = "posting " + QLocale(QLocale::English, QLocale::UnitedStates).toString(kDocuments).toStdString() + " documents, "
                                      + (name.isEmpty() ? std::string("mixed methods") : name.toStdString());
            std::printf("%-52s %9.3fs %9.3fs %7.1fx\n", label.c_str(), f.product, f.floor, f.product / f.floor);
            benchrun::ratioLine(label.c_str(), f.product, f.floor, 1.5);
            if (!name.isEmpty())
                continue;
            const QString copy = folder + QStringLiteral("/undo.qpl");
            benchrun::copyBook(master, copy);
            mdlDAO::OpenAccountBook(copy);
            JxcCosting::PostMonth(2024, 3);
            const double undo = benchrun::seconds([] { Kv_Jxc::ResetPosting(2024, 3, false); });
            std::printf("%-52s %9.3fs\n", "reverse posting of that month", undo);
            mdlDAO::CloseAccountBook();
            benchrun::copyBook(master, copy);
            mdlDAO::OpenAccountBook(copy);
            JxcCosting::PostMonth(2024, 3);
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE jxckcgcb SET fsrq='12'"));
            const double roll = benchrun::seconds([] {
                mdlDAO::Transaction transaction;
                mdlJXCPublic::RollCostLayersToNewYear(QStringLiteral("2024"));
                transaction.Commit();
            });
            std::printf("%-52s %9.3fs\n", "year roll of 3,000 items x 20 warehouses", roll);
            mdlDAO::CloseAccountBook();
        }
        std::printf("wrong results: %d\n", wrong);
        return wrong == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        benchrun::fail("inventory_costing", e.what());
    }
}
