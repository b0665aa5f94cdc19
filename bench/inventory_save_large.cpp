// Saving a 199-line sales document (J12) with its 200-line voucher in a book of 5,000 accounts and
// 200,000 voucher lines: the save's checks, counters, voucher numbering and account checks, lines and
// header in one transaction. Paired in the same loop with its floor: the same rows inserted into a
// fresh copy through prepared SQLite statements in one transaction, with what the save asks of the
// book in two statements (floorChecks); on a file the rows alone are timed too and shown beside it.
// Each figure is the median of runs on fresh copies of one generated book; the save's result is checked.
// Prints a table; not part of the tests.
//
// With CORVANE_BENCH_ENGINE=postgresql the save runs on a copy of the book on the server CORVANE_BENCH_PG
// names, and its floor inserts the same rows there through libpq (ServerBench.h).
//
//   inventory_save_large [folder]
#include "BenchBook.h"
#include "BenchRun.h"
#include "BenchSql.h"
#include "RawSqlite.h"
#include "LargeBook.h"
#include "ServerBench.h"

#include "bookadmin/store/mdlUpgrade.h"
#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/store/JxcSettings.h"
#include "inventory/store/Kv_JxcSaveTrade.h"
#include "ledger/store/mAccount.h"

#include <QApplication>
#include <QFile>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kLines = 199;
// A save takes milliseconds on the server and single runs spread from 40 to 70 (a backend's first
// statements, the machine's other work): the median of seven still moved by a third between runs.
constexpr int kRuns = 16;
// On a book file a save and its floor take some ten milliseconds each, of which a few are the disk's
// flush, and single runs spread from 8 to 20: the median of seven still moved by a third between runs.
constexpr int kFileRuns = 22;
constexpr const char* kProgram = "inventory_save_large";

QString q(const QString& text) { return mdlDAO::QuoteSql(text); }

QString goodsCode(int row) { return QStringLiteral("G%1").arg(row, 3, 10, QChar(u'0')); }

struct Accounts {
    QString receivable, receivableName, sales, salesName;
};

// The module joined with the ledger, a salesman and the goods of the document.
Accounts prepare()
{
    JxcSettings::Settings s;
    s.voucherWord = QStringLiteral("记");
    s.beginYear = QString::number(largebook::kYear);
    s.beginUe = QStringLiteral("1");
    s.priceDigits = 2;
    JxcSettings::WriteNewSettings(s);
    mdlDAO::Transaction transaction;
    mdlDAO::InsertRow(QStringLiteral("zhiyuan"), {{QStringLiteral("职员代码"), QStringLiteral("E1")}, {QStringLiteral("职员姓名"), QStringLiteral("王五")}});
    for (int row = 1; row <= kLines; ++row)
        mdlDAO::InsertRow(QStringLiteral("cunhuodaima"),
                          {{QStringLiteral("chdm"), goodsCode(row)}, {QStringLiteral("chmc"), QStringLiteral("货物") + goodsCode(row)},
                           {QStringLiteral("chlb"), QStringLiteral("01")}, {QStringLiteral("chlbmc"), QStringLiteral("商品")},
                           {QStringLiteral("chjldw"), QStringLiteral("个")}, {QStringLiteral("chjjfs"), QStringLiteral("F01")}});
    transaction.Commit();
    // Two detail accounts of the third level, as a proposal names them.
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT TOP 2 [Facctid] FROM [qpyeyjlj] WHERE Len([Facctid])=8 ORDER BY [Facctid]"));
    Accounts a;
    a.receivable = rs->field(0).toString();
    rs->moveNext();
    a.sales = rs->field(0).toString();
    a.receivableName = mAccount::GetAccountFullName(a.receivable);
    a.salesName = mAccount::GetAccountFullName(a.sales);
    return a;
}

Kv_Jxc::VoucherLine voucherLine(const QString& code, const QString& name, qint64 debit, qint64 credit)
{
    Kv_Jxc::VoucherLine line;
    line.code = code;
    line.name = name;
    line.debit = vb::Cents::fromCents(debit);
    line.credit = vb::Cents::fromCents(credit);
    line.summary = QStringLiteral("销售商品");
    line.isDealings = debit != 0;
    return line;
}

// 199 lines of an invoice; the voucher debits the receivable with the total and credits the sales per line.
Kv_Jxc::TradeDocument salesDocument(const Accounts& a)
{
    Kv_Jxc::TradeDocument doc;
    doc.type = QStringLiteral("J12");
    doc.date = QStringLiteral("%1-3-5").arg(largebook::kYear);
    doc.preparer = QStringLiteral("张会计");
    doc.invoiceKind = QStringLiteral("增值税发票");
    doc.setField(2, QStringLiteral("XS000001"));
    doc.setField(3, QStringLiteral("P10001"));
    doc.setField(6, QStringLiteral("销售商品"));
    doc.setField(9, QStringLiteral("E1"));
    doc.setField(11, QStringLiteral("5"));
    doc.voucher.header.preparer = doc.preparer;
    doc.voucher.header.attachments = QStringLiteral("1");
    doc.voucher.header.year = largebook::kYear;
    doc.voucher.header.month = 3;
    doc.voucher.header.day = 5;
    qint64 total = 0;
    std::vector<Kv_Jxc::VoucherLine> credits;
    for (int row = 1; row <= kLines; ++row) {
        const qint64 amount = 1000 + row * 37, vat = amount * 13 / 100;
        const QStringList cells{QStringLiteral("货物") + goodsCode(row), {}, {}, QString::number(row % 9 + 1), QStringLiteral("13"),
                                QStringLiteral("12.5"), QStringLiteral("14.13"), QString::number(amount), QString::number(vat),
                                QStringLiteral("0"), QString::number(amount + vat), goodsCode(row)};
        for (int c = 0; c < cells.size(); ++c)
            doc.grid.set(row, c, cells[c]);
        total += amount + vat;
        credits.push_back(voucherLine(a.sales, a.salesName, 0, amount + vat));
    }
    doc.voucher.lines.push_back(voucherLine(a.receivable, a.receivableName, total, 0));
    doc.voucher.lines.insert(doc.voucher.lines.end(), credits.begin(), credits.end());
    return doc;
}

// ---- The floor: the rows the save wrote, inserted again through prepared statements

// The small tables a save also writes, a row or two each: the module's counters and remembered
// summaries (kvjxc), the voucher word's largest number (m4box), the ledger's summary phrases (qpyk).
const char* const kSmallTables[] = {"kvjxc", "m4box", "qpyk"};

using rawsqlite::SmallChange;

struct Written {
    std::vector<rawsqlite::Row> headers, lines, voucher;
    std::vector<SmallChange> small;
};

Written readWritten(const QString& path, const QString& before = {})
{
    sqlite3* db = rawsqlite::open(path);
    Written w{rawsqlite::readRows(db, "SELECT * FROM jxcgczb WHERE djlx = 'J12'"), rawsqlite::readRows(db, "SELECT * FROM jxcgcfb WHERE djlx = 'J12'"),
              rawsqlite::readRows(db, "SELECT * FROM xpzk WHERE Fmodule = '进销存'"), {}};
    if (!before.isEmpty()) {
        sqlite3* old = rawsqlite::open(before, SQLITE_OPEN_READONLY);
        w.small = rawsqlite::smallChanges(db, old, {std::begin(kSmallTables), std::end(kSmallTables)});
        sqlite3_close(old);
    }
    sqlite3_close(db);
    return w;
}

// The value of a written row's column, by name without case.
std::string valueOf(const rawsqlite::Row& row, const std::string& column)
{
    for (size_t c = 0; c < row.columns.size(); ++c)
        if (QString::fromStdString(row.columns[c]).compare(QString::fromStdString(column), Qt::CaseInsensitive) == 0)
            return row.values[c].second;
    throw std::runtime_error("no column " + column);
}

std::string literal(const std::string& text) { return "'" + QString::fromStdString(text).replace(u'\'', QStringLiteral("''")).toStdString() + "'"; }

// What the save asks of the book besides writing, as a good engineer would ask it in SQL: before the
// rows, one statement for the customer and salesman named, the document number still free, the
// voucher's accounts in the chart and without sub-accounts, and the month's largest voucher number
// and serial (through the book's indexes of their numeric values); after them, one for the lines'
// goods in the goods list and the voucher's balance. With them go, before the rows, what the save also
// asks of the stored book inside its transaction: the book's year and the month still open (the
// settings table, stored as qpls3 while the book is closed), the voucher word the save takes (the
// first journal word), each account's full name as the chart makes it (its name and its parents'),
// and the code of the lines' currency (no name: the book's currency of an empty name);
// after them, from one pass over the voucher's lines, no line with both sides or an amount past the
// voucher's ten amount cells, no quantity to round to the book's places, and the document's stored
// total (in cents) equal to the voucher's debits.
// Each answer is compared with what the save wrote.
struct FloorChecks {
    std::string before, after;
    std::string expectedBefore, expectedAfter;
};

FloorChecks floorChecks(const Written& w)
{
    const rawsqlite::Row& header = w.headers.front();
    const rawsqlite::Row& first = w.voucher.front();
    const std::string month = literal(valueOf(first, "ue")), word = literal(valueOf(first, "fgroup"));
    std::vector<std::pair<std::string, std::string>> accounts; // code, full name as the lines store it
    for (const rawsqlite::Row& line : w.voucher) {
        const std::pair account{valueOf(line, "facctid"), valueOf(line, "kmname")};
        if (std::find(accounts.begin(), accounts.end(), account) == accounts.end())
            accounts.push_back(account);
    }
    std::string codes, named;
    for (const auto& [code, name] : accounts) {
        codes += (codes.empty() ? "(" : ", (") + literal(code) + ")";
        named += (named.empty() ? "(" : ", (") + literal(code) + ", " + literal(name) + ")";
    }
    const std::string voucher = "ue = " + month + " AND fgroup = " + word + " AND fnum = " + literal(valueOf(first, "fnum"));
    FloorChecks c;
    // each account up its parents, the names joined as the chart names it (a chart looping back stops)
    const std::string fullNames =
        "WITH RECURSIVE up(code, fullname, parent, depth) AS (SELECT facctid, kmname, sjkm, 0 FROM qpyeyjlj WHERE facctid IN (VALUES " + codes +
        ") UNION ALL SELECT up.code, p.kmname || '-' || up.fullname, p.sjkm, up.depth + 1 FROM up JOIN qpyeyjlj AS p ON p.facctid = up.parent "
        "WHERE up.depth < 16) ";
    c.before = fullNames + "SELECT EXISTS (SELECT 1 FROM kehu WHERE dm = " + literal(valueOf(header, "lszd2")) + "), "
               "EXISTS (SELECT 1 FROM zhiyuan WHERE 职员代码 = " + literal(valueOf(header, "jsra")) + "), "
               "EXISTS (SELECT 1 FROM jxcgczb WHERE djlx = 'J12' AND dh = " + literal(valueOf(header, "dh")) + "), "
               "(SELECT count(*) FROM (VALUES " + codes + ") AS a WHERE NOT EXISTS (SELECT 1 FROM qpyeyjlj WHERE facctid = a.column1) "
               "OR EXISTS (SELECT 1 FROM qpyeyjlj WHERE sjkm = a.column1)), "
               "(SELECT max(CAST(fnum AS INTEGER) COLLATE BINARY) FROM xpzk WHERE ue = " + month + " AND fgroup = " + word + " AND fnum NOT GLOB '*[^0-9]*'), "
               "(SELECT max(CAST(fserialno AS INTEGER) COLLATE BINARY) FROM xpzk WHERE ue = " + month + " AND fserialno NOT GLOB '*[^0-9]*')";
    c.expectedBefore = "1 1 0 0 " + std::to_string(std::stoll(valueOf(first, "fnum")) - 1) + " " +
                       std::to_string(std::stoll(valueOf(first, "fserialno")) - 1);
    const std::string year = valueOf(first, "fperiod").substr(0, 4);
    c.before += ", (SELECT CAST(ij AS INTEGER) = " + year + " AND NOT coalesce(sfjz" + valueOf(first, "ue") + ", 0) FROM qpls3 LIMIT 1), "
                "(SELECT lb FROM m4box WHERE pzlbsx = '记帐凭证' LIMIT 1) = " + word + ", "
                "(SELECT count(*) FROM (VALUES " + named + ") AS a WHERE NOT EXISTS (SELECT 1 FROM up WHERE up.code = a.column1 AND "
                "coalesce(up.parent, '') = '' AND up.fullname = a.column2)), "
                "coalesce((SELECT bbdm FROM bibie WHERE biming = ''), '') = " + literal(valueOf(first, "fcyid"));
    c.expectedBefore += " 1 1 0 1";
    const std::string lines = "SELECT (SELECT count(*) FROM jxcgcfb AS l WHERE l.djlx = 'J12' AND l.dh = " + literal(valueOf(header, "dh")) +
                              " AND NOT EXISTS (SELECT 1 FROM cunhuodaima WHERE chdm = l.hwdm)), ";
    c.after = lines + "v.debit - v.credit, v.refused, (SELECT CAST(round(CAST(zhj AS REAL)) AS INTEGER) FROM jxcgczb WHERE djlx = 'J12' AND dh = " +
              literal(valueOf(header, "dh")) + ") - v.debit FROM (SELECT CAST(sum(d) AS INTEGER) AS debit, CAST(sum(c) AS INTEGER) AS credit, "
              "sum((d <> 0 AND c <> 0) OR abs(d) >= 1e10 OR abs(c) >= 1e10 OR coalesce(sdebit, '') <> '' OR coalesce(scredit, '') <> '') AS refused "
              "FROM (SELECT round(CAST(fdebit AS REAL) * 100) AS d, round(CAST(fcredit AS REAL) * 100) AS c, sdebit, scredit FROM xpzk WHERE " +
              voucher + ")) AS v";
    c.expectedAfter = "0 0 0 0";
    return c;
}

// One row of a statement's answers, as texts joined by blanks.
std::string answers(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " in " + sql);
    std::string row;
    if (sqlite3_step(s) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(s); ++c) {
            const auto* text = sqlite3_column_text(s, c);
            row += (c ? " " : "") + std::string(text ? reinterpret_cast<const char*>(text) : "<null>");
        }
    sqlite3_finalize(s);
    return row;
}

// The save's rows written again, with the checks when they are given; the seconds taken, and whether
// the checks answered as the save's rows say they should.
double floorSeconds(const QString& path, const Written& w, const FloorChecks* checks = nullptr, bool* checked = nullptr)
{
    sqlite3* db = rawsqlite::open(path);
    std::string before, after;
    const double taken = benchrun::seconds([&] {
        benchrun::exec(db, "BEGIN");
        if (checks)
            before = answers(db, checks->before);
        rawsqlite::insertRows(db, "xpzk", w.voucher);
        rawsqlite::insertRows(db, "jxcgcfb", w.lines);
        rawsqlite::insertRows(db, "jxcgczb", w.headers);
        rawsqlite::applyChanges(db, w.small);
        if (checks)
            after = answers(db, checks->after);
        benchrun::exec(db, "COMMIT");
    });
    sqlite3_close(db);
    if (checks && checked) {
        *checked = before == checks->expectedBefore && after == checks->expectedAfter;
        if (!*checked)
            std::fprintf(stderr, "the floor's checks answered %s / %s, where the save's rows say %s / %s\n", before.c_str(), after.c_str(),
                         checks->expectedBefore.c_str(), checks->expectedAfter.c_str());
    }
    return taken;
}


// ---- The same on a server book

// What the save writes, in the order it stored them; the server keeps the names as the book spells them.
const char* const kWrittenSelects[] = {"SELECT * FROM \"jxcGCZB\" WHERE \"DJLX\" = 'J12' ORDER BY jet_rowid",
                                       "SELECT * FROM \"jxcGCFB\" WHERE \"DJLX\" = 'J12' ORDER BY jet_rowid",
                                       "SELECT * FROM xpzk WHERE fmodule = '进销存' ORDER BY jet_rowid"};
const char* const kWrittenTables[] = {"jxcGCZB", "jxcGCFB", "xpzk"};

std::vector<serverbench::Rows> readWrittenOnServer(const QString& book)
{
    serverbench::Connection db(book);
    std::vector<serverbench::Rows> written;
    for (const char* select : kWrittenSelects)
        written.push_back(serverbench::readRows(db, select));
    return written;
}

// A stored figure as an exact number: the empty text and Null are 0, as the product reads them.
std::string num(const std::string& column) { return "coalesce(nullif(" + column + "::text, '')::numeric, 0)"; }

// The names and types of a server book's tables and columns as the server keeps them, found by the
// names written in any case.
class ServerCatalog {
public:
    explicit ServerCatalog(serverbench::Connection& db)
    {
        const serverbench::Rows rows = serverbench::readRows(
            db, "SELECT table_name::text, column_name::text, udt_name::text FROM information_schema.columns "
                "WHERE table_schema = current_schema()");
        for (const auto& row : rows.values) {
            tables_[lower(*row[0])] = *row[0];
            columns_[lower(*row[0]) + "." + lower(*row[1])] = {*row[1], *row[2]};
        }
    }
    std::string table(const std::string& name) const { return "\"" + tables_.at(lower(name)) + "\""; }
    std::string column(const std::string& table, const std::string& name) const
    {
        return "\"" + columns_.at(lower(table) + "." + lower(name)).first + "\"";
    }
    // a parameter typed as the column, so that the column's index and comparison serve it
    std::string parameter(int number, const std::string& table, const std::string& name) const
    {
        return "$" + std::to_string(number) + "::" + type(table, name);
    }
    std::string type(const std::string& table, const std::string& name) const { return columns_.at(lower(table) + "." + lower(name)).second; }

private:
    static std::string lower(std::string s)
    {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return s;
    }
    std::map<std::string, std::string> tables_;
    std::map<std::string, std::pair<std::string, std::string>> columns_;
};

// The book opened for the save as the program opens it on either engine: the program checks the
// book's revision on every opening, which reads its catalog before any save (the server floor's
// connection has read what the program has, below).
void openAsTheProgramDoes(const QString& book)
{
    mdlDAO::OpenAccountBook(book);
    mdlGlobal::gstrAcctBookPath = book;
    mdlUpgrade::UpgradeBook();
}

// The tables a floor reads and writes, looked at once before it is timed: the program's opening of the
// book has read every table's columns before its save, so the server has their catalog at hand.
void openAsTheProgramHas(serverbench::Connection& db)
{
    const ServerCatalog names(db);
    for (const char* table : {"jxcgczb", "jxcgcfb", "xpzk", "kvjxc", "m4box", "qpyk", "kehu", "zhiyuan", "qpyeyjlj", "cunhuodaima"})
        db.exec("SELECT * FROM " + names.table(table) + " LIMIT 0");
}

// What a save changed in the small tables of a server book, found against the book before it: rows it
// changed (by the engine's row number, with the columns it changed) and rows it added.
struct ServerSmallChange {
    std::string table;
    std::vector<std::pair<std::string, serverbench::Rows>> changed;
    serverbench::Rows added;
};

serverbench::Rows smallTableOnServer(serverbench::Connection& db, const ServerCatalog& names, const char* table)
{
    return serverbench::readRows(db, "SELECT jet_rowid::text AS row_id, * FROM " + names.table(table) + " ORDER BY jet_rowid");
}

std::vector<ServerSmallChange> smallChangesOnServer(const QString& after, const QString& before)
{
    serverbench::Connection now(after), then(before);
    const ServerCatalog names(now);
    std::vector<ServerSmallChange> changes;
    for (const char* table : kSmallTables) {
        const serverbench::Rows is = smallTableOnServer(now, names, table), was = smallTableOnServer(then, names, table);
        ServerSmallChange change{names.table(table), {}, {{is.columns.begin() + 1, is.columns.end()}, {}}};
        for (const auto& row : is.values) {
            const auto same = std::find_if(was.values.begin(), was.values.end(), [&](const auto& r) { return r[0] == row[0]; });
            if (same == was.values.end()) {
                change.added.values.push_back({row.begin() + 1, row.end()});
                continue;
            }
            serverbench::Rows columns;
            columns.values.emplace_back();
            for (size_t c = 1; c < row.size(); ++c)
                if (row[c] != (*same)[c]) {
                    columns.columns.push_back(is.columns[c]);
                    columns.values.front().push_back(row[c]);
                }
            if (!columns.columns.empty())
                change.changed.emplace_back(*row[0], std::move(columns));
        }
        changes.push_back(std::move(change));
    }
    return changes;
}

// The small tables whole, in row order, to compare the floor's copy with the job's.
std::vector<serverbench::Rows> smallTablesOnServer(const QString& book)
{
    serverbench::Connection db(book);
    const ServerCatalog names(db);
    std::vector<serverbench::Rows> tables;
    for (const char* table : kSmallTables)
        tables.push_back(serverbench::readRows(db, "SELECT * FROM " + names.table(table) + " ORDER BY jet_rowid"));
    return tables;
}

// The save's checks in the server's SQL, as on a file (floorChecks): before the rows, the customer and
// salesman named, the number still free, the voucher's accounts in the chart and without
// sub-accounts, and the month's largest voucher number and serial, each the last entry of the book's
// index of their numeric values; after them, the lines' goods in the goods list and the voucher's
// balance. Bound parameters typed as their columns; each answer compared with what the save wrote.
struct ServerChecks {
    std::string before, after;
    std::vector<std::string> beforeValues, afterValues;
    std::string expectedBefore, expectedAfter;
};

std::string valueOfServer(const serverbench::Rows& rows, size_t row, const std::string& column)
{
    for (size_t c = 0; c < rows.columns.size(); ++c)
        if (QString::fromStdString(rows.columns[c]).compare(QString::fromStdString(column), Qt::CaseInsensitive) == 0)
            return rows.values[row][c].value_or("");
    throw std::runtime_error("no column " + column);
}

ServerChecks serverChecks(const QString& book, const std::vector<serverbench::Rows>& written)
{
    serverbench::Connection db(book);
    const ServerCatalog n(db);
    const serverbench::Rows &header = written[0], &voucher = written[2];
    std::vector<std::string> accounts;
    for (size_t r = 0; r < voucher.values.size(); ++r)
        if (std::find(accounts.begin(), accounts.end(), valueOfServer(voucher, r, "facctid")) == accounts.end())
            accounts.push_back(valueOfServer(voucher, r, "facctid"));
    std::string list = "{";
    for (const std::string& a : accounts)
        list += (list.size() > 1 ? ",\"" : "\"") + a + "\"";
    list += "}";
    const std::string xpzk = n.table("xpzk"), fnum = n.column("xpzk", "fnum"), serial = n.column("xpzk", "fserialno"),
                      ue = n.column("xpzk", "ue"), word = n.column("xpzk", "fgroup"), chart = n.table("qpyeyjlj"),
                      code = n.column("qpyeyjlj", "facctid");
    const std::string numberOf = "(" + fnum + "::text::numeric)", serialOf = "(" + serial + "::text::numeric)";
    ServerChecks c;
    c.before = "SELECT EXISTS (SELECT 1 FROM " + n.table("kehu") + " WHERE " + n.column("kehu", "dm") + " = " + n.parameter(1, "kehu", "dm") +
               "), EXISTS (SELECT 1 FROM " + n.table("zhiyuan") + " WHERE " + n.column("zhiyuan", "职员代码") + " = " +
               n.parameter(2, "zhiyuan", "职员代码") + "), EXISTS (SELECT 1 FROM " + n.table("jxcgczb") + " WHERE " + n.column("jxcgczb", "djlx") +
               " = 'J12' AND " + n.column("jxcgczb", "dh") + " = " + n.parameter(3, "jxcgczb", "dh") + "), "
               "(SELECT count(*) FROM unnest($4::text[]) AS a(code) WHERE NOT EXISTS (SELECT 1 FROM " + chart + " WHERE " + code +
               " = a.code::" + n.type("qpyeyjlj", "facctid") + ") OR EXISTS (SELECT 1 FROM " + chart + " WHERE " + n.column("qpyeyjlj", "sjkm") +
               " = a.code::" + n.type("qpyeyjlj", "sjkm") + ")), "
               "(SELECT " + numberOf + " FROM " + xpzk + " WHERE " + ue + " = " + n.parameter(5, "xpzk", "ue") + " AND " + word + " = " +
               n.parameter(6, "xpzk", "fgroup") + " AND (" + fnum + "::text ~ '^[0-9]+$') ORDER BY " + numberOf + " DESC LIMIT 1), "
               "(SELECT " + serialOf + " FROM " + xpzk + " WHERE " + ue + " = $5 AND (" + serial + "::text ~ '^[0-9]+$') ORDER BY " + serialOf +
               " DESC LIMIT 1)";
    c.beforeValues = {valueOfServer(header, 0, "lszd2"), valueOfServer(header, 0, "jsra"), valueOfServer(header, 0, "dh"), list,
                      valueOfServer(voucher, 0, "ue"), valueOfServer(voucher, 0, "fgroup")};
    c.expectedBefore = "t t f 0 " + std::to_string(std::stoll(valueOfServer(voucher, 0, "fnum")) - 1) + " " +
                       std::to_string(std::stoll(valueOfServer(voucher, 0, "fserialno")) - 1);
    const std::string lines = n.table("jxcgcfb");
    c.after = "SELECT (SELECT count(*) FROM " + lines + " AS l WHERE l." + n.column("jxcgcfb", "djlx") + " = 'J12' AND l." + n.column("jxcgcfb", "dh") +
              " = " + n.parameter(1, "jxcgcfb", "dh") + " AND NOT EXISTS (SELECT 1 FROM " + n.table("cunhuodaima") + " WHERE " +
              n.column("cunhuodaima", "chdm") + " = l." + n.column("jxcgcfb", "hwdm") + ")), "
              "(SELECT sum(round(" + num(n.column("xpzk", "fdebit")) + " * 100)) - sum(round(" + num(n.column("xpzk", "fcredit")) + " * 100)) FROM " +
              xpzk + " WHERE " + ue + " = " + n.parameter(2, "xpzk", "ue") + " AND " + word + " = " + n.parameter(3, "xpzk", "fgroup") + " AND " +
              fnum + " = " + n.parameter(4, "xpzk", "fnum") + ")";
    c.afterValues = {valueOfServer(header, 0, "dh"), valueOfServer(voucher, 0, "ue"), valueOfServer(voucher, 0, "fgroup"),
                     valueOfServer(voucher, 0, "fnum")};
    c.expectedAfter = "0 0";
    return c;
}

// One row of a statement's answers, as texts joined by blanks.
std::string answersOnServer(serverbench::Connection& db, const std::string& sql, const std::vector<std::string>& values)
{
    std::vector<const char*> params;
    for (const std::string& v : values)
        params.push_back(v.c_str());
    const serverbench::Result r =
        db.check(PQexecParams(db.get(), sql.c_str(), int(params.size()), nullptr, params.data(), nullptr, nullptr, 0), sql);
    std::string row;
    for (int c = 0; PQntuples(r.get()) > 0 && c < PQnfields(r.get()); ++c)
        row += (c ? " " : "") + std::string(PQgetisnull(r.get(), 0, c) ? "<null>" : PQgetvalue(r.get(), 0, c));
    return row;
}

// The small tables' changes written as the save wrote them: a changed row by its row number, the
// added rows at once.
void applyChangesOnServer(serverbench::Connection& db, const std::vector<ServerSmallChange>& changes)
{
    for (const ServerSmallChange& change : changes) {
        for (const auto& [rowid, columns] : change.changed) {
            std::string sets;
            std::vector<const char*> values;
            for (size_t c = 0; c < columns.columns.size(); ++c) {
                values.push_back(columns.values.front()[c] ? columns.values.front()[c]->c_str() : nullptr);
                sets += (c ? ", \"" : "\"") + columns.columns[c] + "\" = $" + std::to_string(values.size());
            }
            values.push_back(rowid.c_str());
            const std::string sql = "UPDATE " + change.table + " SET " + sets + " WHERE jet_rowid = $" + std::to_string(values.size());
            db.check(PQexecParams(db.get(), sql.c_str(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0), sql);
        }
        // insertRowsAtOnce quotes the name itself
        serverbench::insertRowsAtOnce(db, change.table.substr(1, change.table.size() - 2), change.added);
    }
}

// The save's whole work on a fresh copy as an outsider does it: its checks, the rows at once (one COPY
// a table, voucher and lines before the header as the save writes them) and the small tables'
// changes, in one transaction of the engine's isolation; the seconds taken, and whether the checks
// answered as the save's rows say they should.
double floorSaveOnServer(const QString& book, const std::vector<serverbench::Rows>& written, const std::vector<ServerSmallChange>& small,
                         const ServerChecks& checks, bool& checked)
{
    serverbench::Connection db(book);
    openAsTheProgramHas(db);
    std::string before, after;
    const double taken = benchrun::seconds([&] {
        db.exec("BEGIN ISOLATION LEVEL SERIALIZABLE");
        before = answersOnServer(db, checks.before, checks.beforeValues);
        for (int table : {2, 1, 0})
            serverbench::copyRows(db, kWrittenTables[table], written[size_t(table)]);
        applyChangesOnServer(db, small);
        after = answersOnServer(db, checks.after, checks.afterValues);
        db.exec("COMMIT");
    });
    checked = before == checks.expectedBefore && after == checks.expectedAfter;
    if (!checked)
        std::fprintf(stderr, "the floor's checks answered %s / %s, where the save's rows say %s / %s\n", before.c_str(), after.c_str(),
                     checks.expectedBefore.c_str(), checks.expectedAfter.c_str());
    return taken;
}

int runOnServer(const QString& master, const Accounts& accounts)
{
    serverbench::Books books(kProgram);
    books.master(master);
    std::vector<double> saves, floors;
    int wrong = 0;
    // Every run starts from the same book, so the save writes the same rows each time: a run whose
    // floor goes first writes the rows the save wrote in the run before.
    std::vector<serverbench::Rows> written;
    std::vector<ServerSmallChange> small;
    std::optional<ServerChecks> checks;
    for (int k = 0; k < kRuns; ++k) {
        const QString copy = books.clone(QStringLiteral("job"));
        const QString floorCopy = books.clone(QStringLiteral("floor"));
        bool checked = true;
        const auto floor = [&] { floors.push_back(floorSaveOnServer(floorCopy, written, small, *checks, checked)); };
        const bool floorFirst = k % 2 == 1;
        if (floorFirst)
            floor();
        openAsTheProgramDoes(copy);
        Kv_Jxc::TradeDocument doc = salesDocument(accounts);
        int result = -1;
        saves.push_back(benchrun::seconds([&] { result = Kv_Jxc::SaveInvoice(doc); }));
        mdlDAO::CloseAccountBook();
        const auto saved = readWrittenOnServer(copy);
        if (!floorFirst) {
            written = saved;
            small = smallChangesOnServer(copy, floorCopy);
            checks = serverChecks(floorCopy, written);
            floor();
        }
        // the job wrote the document whole, and each floor's rows read back as the job's, row by row,
        // the small tables whole
        wrong += !checked || result != 0 || saved[0].values.size() != 1 || saved[1].values.size() != size_t(kLines)
                 || saved[2].values.size() != size_t(kLines + 1);
        const auto again = readWrittenOnServer(floorCopy);
        for (size_t t = 0; t < saved.size(); ++t)
            wrong += again[t].columns != saved[t].columns || again[t].values != saved[t].values;
        const auto jobSmall = smallTablesOnServer(copy), floorSmall = smallTablesOnServer(floorCopy);
        for (size_t t = 0; t < jobSmall.size(); ++t)
            wrong += jobSmall[t].columns != floorSmall[t].columns || jobSmall[t].values != floorSmall[t].values;
    }
    if (std::getenv("CORVANE_BENCH_EACH"))
        for (size_t k = 0; k < saves.size(); ++k)
            std::fprintf(stderr, "run %zu: save %.1f ms, floor %.1f ms\n", k, saves[k] * 1e3, floors[k] * 1e3);
    const double save = benchrun::median(saves), floor = benchrun::median(floors);
    std::printf("on the server %s: saving a 199-line J12 with its 200-line voucher; 5,000 accounts, 200,000 voucher lines (median of %d)\n",
                qPrintable(serverbench::server().serverCaption()), kRuns);
    std::printf("  save  %8.3f s\n", save);
    std::printf("  floor %8.3f s  (the save's checks, the 400 rows in one COPY a table, kvjxc, m4box, qpyk; one transaction)\n", floor);
    std::printf("  ratio %8.2fx\n", save / floor);
    std::printf("runs with a wrong result: %d\n", wrong);
    benchrun::ratioLine(serverbench::named("199-line J12 save against its checks, rows and small tables").c_str(), save, floor, 1.5);
    return wrong == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    benchrun::Session session(kProgram, application.arguments());
    const QString& folder = session.folder();
    try {
        const QString master = largebook::MakeCurrentBook(folder, QStringLiteral("进销存保存"), {5000, 200000 * benchrun::scale(), 2000, 0});
        mdlDAO::OpenAccountBook(master);
        mdlGlobal::gstrAcctBookPath = master;
        const Accounts accounts = prepare();
        mdlDAO::CloseAccountBook();
        if (serverbench::onServer())
            return runOnServer(master, accounts);

        std::vector<double> saves, floors, writesOnly;
        int wrong = 0;
        const QString copy = folder + QStringLiteral("/run.qpl");
        const QString floorCopy = folder + QStringLiteral("/floor.qpl");
        // Every run starts from the same book, so the save writes the same rows each time: a run whose
        // floor goes first writes the rows the save wrote in the run before.
        std::optional<Written> saved;
        std::optional<FloorChecks> checks;
        for (int k = 0; k < kFileRuns; ++k) {
            for (const QString& path : {copy, floorCopy})
                benchrun::copyBook(master, path);
            const auto job = [&] {
                openAsTheProgramDoes(copy);
                Kv_Jxc::TradeDocument doc = salesDocument(accounts);
                int result = -1;
                saves.push_back(benchrun::seconds([&] { result = Kv_Jxc::SaveInvoice(doc); }));
                wrong += result != 0
                         || mdlDAO::GetScalar(QStringLiteral("SELECT Count(*) FROM jxcgcfb WHERE djlx='J12'")).toInt() != kLines
                         || mdlDAO::GetScalar(QStringLiteral("SELECT Count(*) FROM xpzk WHERE Fmodule='进销存' AND Fnum=") + q(doc.voucher.number)).toInt()
                                != kLines + 1;
                mdlDAO::CloseAccountBook();
                if (!saved) {
                    saved = readWritten(copy, master);
                    checks = floorChecks(*saved);
                }
            };
            const auto floor = [&] {
                bool checked = false;
                floors.push_back(floorSeconds(floorCopy, *saved, &*checks, &checked));
                wrong += !checked;
            };
            if (k % 2 && saved) {
                floor();
                job();
            } else {
                job();
                floor();
            }
            // the floor's rows read back as this run's save wrote them, row by row, the small tables whole
            const Written written = readWritten(copy, master);
            const Written again = readWritten(floorCopy);
            const auto same = rawsqlite::sameRows;
            wrong += !same(again.headers, written.headers) || !same(again.lines, written.lines) || !same(again.voucher, written.voucher);
            const std::vector<const char*> small(std::begin(kSmallTables), std::end(kSmallTables));
            const auto jobSmall = rawsqlite::wholeTables(copy, small), floorSmall = rawsqlite::wholeTables(floorCopy, small);
            for (size_t t = 0; t < jobSmall.size(); ++t)
                wrong += !same(jobSmall[t], floorSmall[t]);
            // the rows alone
            benchrun::copyBook(master, floorCopy);
            writesOnly.push_back(floorSeconds(floorCopy, written));
        }
        const double save = benchrun::median(saves), floor = benchrun::median(floors);
        std::printf("saving a 199-line J12 with its 200-line voucher; 5,000 accounts, 200,000 voucher lines (median of %d)\n", kFileRuns);
        std::printf("  save  %8.3f s\n", save);
        std::printf("  floor %8.3f s  (the same 400 rows through prepared statements and the save's checks in two statements, one transaction)\n", floor);
        std::printf("  ratio %8.2fx\n", save / floor);
        const double bare = benchrun::median(writesOnly);
        std::printf("  the rows alone %8.3f s, %.2fx  (the floor without the checks)\n", bare, save / bare);
        // the later saves find the book's schema translated already, as a program's later saves do
        std::printf("  first save %8.3f s  (the program's first: its statements translated)\n", saves.front());
        std::printf("runs with a wrong result: %d\n", wrong);
        benchrun::ratioLine("199-line J12 save against prepared inserts and its checks", save, floor, 1.5);
        benchrun::ratioLine("199-line J12 save against the prepared inserts alone", save, bare, 0);
        return wrong == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        benchrun::fail(kProgram, e.what());
    }
}
