// The open documents a payment lists: a supplier with 5,000 purchase documents settled by 20,000 payment
// lines (half of the documents fully settled). Each figure is the median of runs on one generated book;
// the result is checked against a floor: one statement on plain SQLite, each document with what the
// payments settled of it summed through the payment lines' index, filtered and ordered as the listing.
// Prints a table; not part of the tests.
//
//   inventory_payment_list [folder]
#include "BenchRun.h"
#include "BenchBook.h"
#include "RawSqlite.h"

#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/documents/JxcPaymentForm.h"

#include <QApplication>

#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

const int kDocuments = 5000 * benchrun::scale();
const int kPaymentLines = 20000 * benchrun::scale();
constexpr int kLinesPerPayment = 4;
// A listing takes some forty milliseconds at n: six pairs left its figure, and the growth read from
// it, to the noise of one or two; twenty steady them for a second of the run.
constexpr int kRuns = 20;

QString q(const QString& text) { return mdlDAO::QuoteSql(text); }
QString purchaseNumber(int n) { return QStringLiteral("CG%1").arg(n, 6, 10, QChar(u'0')); }

struct Listed {
    QString number;
    qint64 total = 0, settled = 0;
    bool operator==(const Listed&) const = default;
};

// A stored date "2025-1-2" by its digits; an invalid date for any other text.
QDate storedDate(const char* text)
{
    const char* end = text + std::strlen(text);
    int part[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const auto [next, error] = std::from_chars(text, end, part[i]);
        if (error != std::errc() || (i < 2 && (next == end || *next != '-')) || (i == 2 && next != end))
            return {};
        text = next + 1;
    }
    return QDate(part[0], part[1], part[2]);
}

// The best plain SQL for the listing: the party's documents by the kind's id index, each with the sum of
// the other payments' lines that name it (the lines' index on the document number) and what earlier
// years carried, in cents; the stored dates are not in a sortable form, so the date test is made on the
// row read, as the listing makes it.
std::vector<Listed> floorListing(sqlite3* db, const QDate& periodEnd)
{
    static const char* sql =
        "SELECT d.dh, d.fsrq, d.zhj, COALESCE(ROUND(d.wfje * 100), 0) + COALESCE(("
        "  SELECT SUM(ROUND(f.zzse * 100)) FROM jxcgcfb f JOIN jxcgczb p ON p.djlx = f.djlx AND p.dh = f.dh"
        "  WHERE f.yddh = d.dh AND f.djlx = 'J06' AND p.dh <> ''), 0)"
        " FROM jxcgczb d WHERE d.djlx = 'J02' AND d.gys = 'S1' AND d.ddzz = 0 ORDER BY d.id";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    std::vector<Listed> open;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QDate date = storedDate(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
        const qint64 total = sqlite3_column_int64(stmt, 2), settled = sqlite3_column_int64(stmt, 3);
        if (date > periodEnd || (total >= 0 ? total <= settled : total >= settled))
            continue;
        open.push_back({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))), total, settled});
    }
    sqlite3_finalize(stmt);
    return open;
}

void fill()
{
    mdlDAO::Transaction transaction;
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO gys (dm, mc) VALUES ('S1', '甲厂')"));
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO gys (dm, mc) VALUES ('S2', '乙厂')"));
    // Even documents total 200.00 and are settled by their four lines of 50.00; odd ones total 400.00.
    for (int n = 1; n <= kDocuments; ++n)
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO jxcgczb (id, dh, djlx, fsrq, gys, zhj) VALUES (%1, %2, 'J02', '2025-1-%3', 'S1', %4)")
                               .arg(QString::number(n), q(purchaseNumber(n)), QString::number(1 + n % 28),
                                    n % 2 == 0 ? QStringLiteral("'20000.00'") : QStringLiteral("'40000.00'")));
    for (int p = 0; p < kPaymentLines / kLinesPerPayment; ++p) {
        const QString dh = QStringLiteral("FK%1").arg(p + 1, 6, 10, QChar(u'0'));
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO jxcgczb (id, dh, djlx, fsrq, gys, ydh) VALUES (%1, %2, 'J06', '2025-1-20', 'S1', '应付款')")
                               .arg(QString::number(p + 1), q(dh)));
        for (int l = 0; l < kLinesPerPayment; ++l) {
            const int k = p * kLinesPerPayment + l;
            mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO jxcgcfb (dh, djlx, sxh, yddh, zzse) VALUES (%1, 'J06', %2, %3, '50.00')")
                                   .arg(q(dh), QString::number(l + 1), q(purchaseNumber(1 + k % kDocuments))));
        }
    }
    // Another supplier's documents the listing passes over.
    for (int n = 1; n <= kDocuments; ++n)
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO jxcgczb (id, dh, djlx, fsrq, gys, zhj) VALUES (%1, %2, 'J02', '2025-1-5', 'S2', '100')")
                               .arg(QString::number(kDocuments + n), q(QStringLiteral("OT%1").arg(n))));
    transaction.Commit();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchrun::Session session("inventory_payment_list", application.arguments());
    try {
        const QString book = session.createBook(QStringLiteral("付款账套"), QStringLiteral("付款测试有限公司"));
        mdlDAO::OpenAccountBook(book);
        fill();
        benchrun::writeThrough(book);
        sqlite3* db = rawsqlite::open(book);
        const QDate periodEnd(2025, 1, 31);
        std::vector<double> listing, floor;
        int wrong = 0;
        for (int k = 0; k < kRuns; ++k) {
            std::vector<JxcPaymentForm::OpenDocument> open;
            std::vector<Listed> plain;
            benchrun::inTurn(k, {[&] {
                                     listing.push_back(benchrun::seconds([&] {
                                         open = JxcPaymentForm::OpenDocuments(QStringLiteral("J06"), QStringLiteral("S1"), periodEnd, QString());
                                     }));
                                 },
                                 [&] { floor.push_back(benchrun::seconds([&] { plain = floorListing(db, periodEnd); })); }});
            std::vector<Listed> listed;
            for (const auto& doc : open)
                listed.push_back({doc.number, doc.total.cents(), doc.settled.cents()});
            wrong += open.size() != size_t(kDocuments / 2) || open.front().number != purchaseNumber(1) ||
                     open.front().settled.cents() != 20000 || open.front().total.cents() != 40000 || listed != plain;
        }
        sqlite3_close(db);
        std::printf("%-64s %10s\n", "operation", "median");
        std::printf("%-64s %9.3fs\n", "the listing", benchrun::median(listing));
        std::printf("%-64s %9.3fs\n", "one statement on plain SQLite", benchrun::median(floor));
        // the floor's time beside the figure, so that the summary takes the listing's growth against it
        benchrun::goalLine("open documents of a supplier (5,000 documents, 20,000 lines)", benchrun::median(listing), "s", 0.5,
                           benchrun::pairedTimes(benchrun::median(listing), benchrun::median(floor)).c_str());
        benchrun::ratioLine("open documents of a supplier against one statement", benchrun::median(listing), benchrun::median(floor), 1.5);
        std::printf("runs with a wrong result: %d\n", wrong);
        mdlDAO::CloseAccountBook();
        return wrong == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        benchrun::fail("inventory_payment_list", e.what());
    }
}
