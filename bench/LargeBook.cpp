// The generator of large books. Rows are deterministic, so two runs time the same book.
#include "LargeBook.h"

#include "BenchBook.h"

#include "bookadmin/store/ModelSchema.h"
#include "bookadmin/store/NewAcctBook.h"
#include "core/mdlDAO.h"
#include "platform/jet/Jet.h"

#include <QFile>
#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace largebook {

namespace {

// Accepts the three codes that mean success, so one check serves prepare, exec and step. The
// message is read from the connection, so call it before anything else runs there.
void check(sqlite3* db, int rc, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

void exec(sqlite3* db, const std::string& sql) { check(db, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), sql.c_str()); }

// The stored name of a table (books keep their settings table as qpls3 while closed), or empty.
std::string tableName(sqlite3* db, const char* wanted)
{
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, wanted, -1, SQLITE_STATIC);
    std::string name;
    // The text belongs to the statement and is gone once it is finalized, so it is copied into
    // `name` first.
    if (sqlite3_step(s) == SQLITE_ROW)
        name = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    return name;
}

bool hasColumn(sqlite3* db, const std::string& table, const char* column)
{
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, ("SELECT 1 FROM pragma_table_info('" + table + "') WHERE name=?1 COLLATE NOCASE").c_str(), -1, &s,
                       nullptr);
    sqlite3_bind_text(s, 1, column, -1, SQLITE_STATIC);
    const bool found = sqlite3_step(s) == SQLITE_ROW;
    sqlite3_finalize(s);
    return found;
}

// Inserts rows given as texts for a fixed list of columns; columns the table lacks are skipped, and a
// table the book lacks takes no rows.
class Inserter {
public:
    // Looks the table and its columns up once, so that a row costs only binds and a step. A table
    // with none of the columns gives an empty column list, which SQLite refuses, and the
    // constructor throws.
    Inserter(sqlite3* db, const char* table, std::vector<const char*> columns) : db_(db), columns_(std::move(columns))
    {
        const std::string name = tableName(db, table);
        if (name.empty())
            return;
        std::string names, marks;
        for (size_t k = 0; k < columns_.size(); ++k) {
            if (!hasColumn(db, name, columns_[k]))
                continue;
            // Keeps which value each parameter takes. With columns dm, mc, dz and no mc in the
            // table, bound_ is {0, 2}, the marks are ?1, ?2, and row() binds values[0] and
            // values[2].
            bound_.push_back(k);
            names += (names.empty() ? "\"" : ", \"") + std::string(columns_[k]) + "\"";
            marks += (marks.empty() ? "?" : ", ?") + std::to_string(bound_.size());
        }
        const std::string sql = "INSERT INTO \"" + name + "\" (" + names + ") VALUES (" + marks + ")";
        check(db, sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr), sql.c_str());
    }
    // Must run before Fill closes the connection, since sqlite3_close refuses while a statement is
    // left; the fill functions therefore keep their inserters local. Finalizing a null statement
    // does nothing.
    ~Inserter() { sqlite3_finalize(stmt_); }
    Inserter(const Inserter&) = delete;
    Inserter& operator=(const Inserter&) = delete;

    // `values` follows the constructor's column list, with an entry for each column, even those
    // the table lacks; a shorter vector would be read past its end.
    void row(const std::vector<std::string>& values)
    {
        if (!stmt_)
            return;
        for (size_t b = 0; b < bound_.size(); ++b) {
            const std::string& v = values[bound_[b]];
            // SQLite reads the strings in place, which holds because `values` outlives the step
            // and every parameter is bound again before the next one. An empty string is stored as
            // empty text, not Null.
            sqlite3_bind_text(stmt_, int(b + 1), v.data(), int(v.size()), SQLITE_STATIC);
        }
        check(db_, sqlite3_step(stmt_), "insert");
        sqlite3_reset(stmt_);
    }

private:
    sqlite3* db_;
    std::vector<const char*> columns_;
    std::vector<size_t> bound_;
    // Stays null when the book lacks the table, which turns row() into a no-op.
    sqlite3_stmt* stmt_ = nullptr;
};

std::string num(long long v) { return std::to_string(v); }
std::string two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }
// For amounts of zero or more: 104829 gives "1048.29" and 5 gives "0.05".
std::string amount(long long cents) { return std::to_string(cents / 100) + "." + two(int(cents % 100)); }

const char* const kSummaries[] = {"收到货款", "支付采购款", "报销差旅费", "计提工资", "缴纳增值税", "提取现金",
                                  "销售商品", "结转成本", "支付水电费", "收回欠款"};
const char* const kPeople[] = {"张会计", "李出纳", "王主管"};

// Account codes 4-2-2: 50 first-level accounts, ten second-level under each, the rest third-level.
std::vector<std::string> accountCodes(int count)
{
    // Parents come before their children, and the later loops find a parent by its position: 0 to
    // 49 the first level, 50 to 549 the second.
    std::vector<std::string> codes;
    for (int a = 0; a < 50 && int(codes.size()) < count; ++a)
        codes.push_back(num(1001 + a * 20));
    // a = 23 takes codes[2], "1041", and gives "104104".
    for (int a = 0; a < 50 * 10 && int(codes.size()) < count; ++a)
        codes.push_back(codes[size_t(a / 10)] + two(a % 10 + 1));
    // Goes round all 500 second-level accounts before giving any a further child: a = 501 takes
    // "100102" and gives "10010202". The two-digit suffix lasts up to 50050 accounts in all.
    for (int a = 0; int(codes.size()) < count; ++a)
        codes.push_back(codes[size_t(50 + a % 500)] + two(a / 500 + 1));
    return codes;
}

void fillAccounts(sqlite3* db, const std::vector<std::string>& codes)
{
    Inserter chart(db, "qpyeyjlj", {"Facctid", "kmname", "sjkm", "zb", "kmxz", "jd", "fdebit1", "fcredit1"});
    for (size_t k = 0; k < codes.size(); ++k) {
        const std::string& code = codes[k];
        // The parent is the code without its last two digits, "100102" under "1001"; a four-digit
        // code has none.
        const std::string parent = code.size() > 4 ? code.substr(0, code.size() - 2) : std::string();
        chart.row({code, "科目" + code, parent, code.size() == 4 ? "1" : "0", "资产", k % 2 ? "贷" : "借",
                   amount(qint64(k) * 137), amount(qint64(k) * 71)});
    }
}

// Voucher lines and documents name partners P10001 to P12000 whatever `count` is, so with fewer
// than 2000 some of them name a partner without a row.
void fillPartners(sqlite3* db, int count)
{
    for (const char* table : {"kehu", "gys"}) {
        Inserter partners(db, table, {"dm", "mc", "dz", "dh", "lxr"});
        for (int k = 1; k <= count; ++k)
            partners.row({"P" + num(10000 + k), "往来单位" + num(k) + "有限公司", "某市某区某路" + num(k) + "号",
                          "0571-" + num(8000000 + k), kPeople[k % 3]});
    }
}

void fillVoucherLines(sqlite3* db, const std::vector<std::string>& codes, int lines)
{
    Inserter xpzk(db, "xpzk", {"fdate", "fperiod", "fgroup", "fnum", "fentryid", "fexp", "facctid", "fclsname1",
                               "fobjid1", "fobjname1", "fdebit", "fcredit", "fpreparer", "fposter", "fchecker",
                               "fattchment", "fposted", "fmodule", "kmname", "facctid1", "ue", "fdate1",
                               "fsettlecode", "fsettleno", "fserialno"});
    // Rounded up so that the month never passes 12: 25 lines make 3 a month and end in month 9,
    // where 2 a month would reach month 13.
    const int perMonth = (lines + 11) / 12;
    for (int k = 0; k < lines; ++k) {
        const int month = k / perMonth + 1;
        const int inMonth = k % perMonth;
        // Four lines to a voucher, numbered from 1 without gaps in each month. At 25000 lines a
        // month, k = 25006 is month 2, voucher 2, entry 3.
        const int voucher = inMonth / 4 + 1;
        // Stays within 1 to 28, so the date exists in every month.
        const int day = voucher % 28 + 1;
        // Scatters the lines over the accounts below the first level, so `codes` must hold more
        // than 50. The product needs 64 bits: 300000 * 7919 is past the range of int.
        const std::string& code = codes[size_t(50 + (qint64(k) * 7919) % qint64(codes.size() - 50))];
        const bool debit = k % 2 == 0;
        const bool partner = k % 5 == 0;
        const std::string value = amount(100 + (qint64(k) * 104729) % 10000000);
        const std::string date = std::to_string(kYear) + "-" + two(month) + "-" + two(day);
        xpzk.row({date + " 00:00:00", num(month), "记", num(voucher), num(inMonth % 4 + 1),
                  std::string(kSummaries[voucher % 10]) + "，第" + num(voucher) + "号", code,
                  partner ? "往来单位" : "", partner ? "P" + num(10000 + k % 2000 + 1) : "",
                  partner ? "往来单位" + num(k % 2000 + 1) + "有限公司" : "", debit ? value : "", debit ? "" : value,
                  kPeople[0], kPeople[2], kPeople[2], num(k % 3), "-1", "总账", "科目" + code, code, num(month),
                  std::to_string(kYear) + "-" + num(month) + "-" + num(day), k % 3 ? "转账支票" : "现金支票",
                  num(20000000 + k), num(voucher)});
    }
}

void fillDocuments(sqlite3* db, int documents)
{
    Inserter headers(db, "jxcgczb", {"DH", "DJLX", "FSRQ", "KJQJ", "GYS", "CKA", "ZY", "JKHJ", "ZHJ", "ZDR"});
    Inserter lines(db, "jxcgcfb", {"DH", "DJLX", "KJQJ", "SXH", "HWDM", "DW", "SL", "DJ", "JE"});
    for (int k = 1; k <= documents; ++k) {
        // Spreads the documents evenly in rising order: of 30000, numbers 1 to 2500 fall in month
        // 1 and number 2501 starts month 2.
        const int month = (k - 1) * 12 / documents + 1;
        const std::string dh = "RK" + num(100000 + k);
        const std::string total = amount(qint64(k) * 3011 % 5000000);
        headers.row({dh, "J01", std::to_string(kYear) + "-" + num(month) + "-" + num(k % 28 + 1), num(month),
                     "P" + num(10000 + k % 2000 + 1), "01", "采购入库", total, total, kPeople[k % 3]});
        for (int l = 1; l <= 3; ++l)
            lines.row({dh, "J01", num(month), num(l), "H" + num(1000 + (k * l) % 800), "个", num(l * 10), "12.50",
                       amount(qint64(l) * 12500)});
    }
}

} // namespace

void Fill(const QString& bookPath, const Size& size)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(bookPath).constData(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot open the book to fill");
    try {
        // Set before BEGIN, as SQLite does not change it inside a transaction. The rows are not
        // forced to the disk here; createBook does that afterwards, MakeOldBook does not.
        exec(db, "PRAGMA synchronous=OFF");
        exec(db, "PRAGMA cache_size=-262144"); // the indexes of the voucher lines are filled at random
        // One transaction for all rows, as otherwise every insert would commit by itself.
        exec(db, "BEGIN");
        const auto codes = accountCodes(size.accounts);
        fillAccounts(db, codes);
        fillPartners(db, size.partners);
        fillVoucherLines(db, codes, size.voucherLines);
        fillDocuments(db, size.documents);
        exec(db, "COMMIT");
    } catch (...) {
        // Closing with the transaction open rolls it back, so a failed fill leaves none of its
        // rows.
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

QString MakeCurrentBook(const QString& folder, const QString& fileName, const Size& size)
{
    // The levels and lengths must match the 4-2-2 codes of accountCodes. The fill runs before the
    // book's first opening, so the upgrade step meets the full tables.
    return benchrun::createBook(folder, {fileName, QStringLiteral("大账套有限公司"), 3, {4, 2, 2, 0, 0, 0}, kYear},
                                [&](const QString& path) { Fill(path, size); });
}

QString MakeOldBook(const QString& folder, const QString& fileName, const QString& dataDir, const Size& size)
{
    const QString path = NewAcctBook::BookPath(fileName, folder);
    QFile::remove(path);
    {
        auto db = mdlDAO::workspace().createDatabase(path);
        ModelSchema::CreateBaseTables(*db, dataDir);
        db->execute(QStringLiteral("INSERT INTO [qpls] ([gc], [ij], [ue], [ztBeginYear], [ztBeginMonth], [sfqyzt]) "
                                   "VALUES ('旧账套', '%1', '3', '%1', '1', -1)")
                        .arg(kYear));
        for (const char* row : {"('往来单位', '2')", "('部门', '3')", "('职员', '1')"})
            db->execute(QStringLiteral("INSERT INTO [leibie] ([lb], [icon]) VALUES ") + QString::fromUtf8(row));
        for (const char* name : {"czrz", "kehu"})
            db->execute(QStringLiteral("INSERT INTO [ymsz] ([name], [tablename], [fontname]) VALUES ('%1', '操作日志', '黑体')")
                            .arg(QString::fromLatin1(name)));
        // The book is not opened through UpgradeBook here, so it keeps this revision until the
        // caller upgrades it.
        db->execute(QStringLiteral("CREATE TABLE [Version] ([Major] INTEGER, [Minor] INTEGER, [Revision] INTEGER)"));
        db->execute(QStringLiteral("INSERT INTO [Version] VALUES (5, 12, 5)"));
        // Closed before Fill opens the same file on a connection of its own.
        db->close();
    }
    Fill(path, size);
    return path;
}

} // namespace largebook
