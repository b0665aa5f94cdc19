// The open documents a payment lists: a supplier with 5,000 purchase documents settled by 20,000 payment
// lines (half of the documents fully settled). Each figure is the median of runs on one generated book;
// the result is checked. Prints a table; not part of the tests.
//
//   inventory_payment_list [folder]
#include "BenchRun.h"
#include "BenchBook.h"

#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/documents/JxcPaymentForm.h"

#include <QApplication>

#include <cstdio>

namespace {

const int kDocuments = 5000 * benchrun::scale();
const int kPaymentLines = 20000 * benchrun::scale();
constexpr int kLinesPerPayment = 4;
constexpr int kRuns = 5;

QString q(const QString& text) { return mdlDAO::QuoteSql(text); }
QString purchaseNumber(int n) { return QStringLiteral("CG%1").arg(n, 6, 10, QChar(u'0')); }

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
        std::vector<double> listing;
        int wrong = 0;
        for (int k = 0; k < kRuns; ++k) {
            std::vector<JxcPaymentForm::OpenDocument> open;
            listing.push_back(benchrun::seconds([&] {
                open = JxcPaymentForm::OpenDocuments(QStringLiteral("J06"), QStringLiteral("S1"), QDate(2025, 1, 31), QString());
            }));
            wrong += open.size() != size_t(kDocuments / 2) || open.front().number != purchaseNumber(1) ||
                     open.front().settled.cents() != 20000 || open.front().total.cents() != 40000;
        }
        std::printf("%-64s %10s\n", "operation", "median");
        benchrun::goalLine("open documents of a supplier (5,000 documents, 20,000 lines)", benchrun::median(listing), "s", 0.5);
        std::printf("runs with a wrong result: %d\n", wrong);
        mdlDAO::CloseAccountBook();
        return wrong == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        benchrun::fail("inventory_payment_list", e.what());
    }
}
