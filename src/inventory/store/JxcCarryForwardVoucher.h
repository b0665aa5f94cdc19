// The cost carry-forward's write: the voucher of a run, the marks of the documents it took (numJzcb)
// and the kind's carry-forward row, in one transaction that asks again whether the documents are still
// as the lines were built from them; with the conditions the run and its wizard share.
#pragma once

#include "inventory/store/Kv_Jxc.h"
#include "platform/vb/vb.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace JxcCarryForward {

enum class Kind {
    ProductionCost, // 生产成本: requisitions, other stock-outs, shortages, purchase returns, material returns, price changes
    SoldGoods,      // 销售成品: sales stock-outs and cash sales, to the goods' sales-cost accounts
};

// The row name of the kind's carry-forward rows in jxcgczb.
QString RowName(Kind kind);

struct Options {
    QDate date;        // the voucher date (the period's year and month, the day chosen)
    QString summary;   // the summary of every line
    QString userItem1; // pUserItem
    QString userItem2; // sUserItem
};

// What a run's lines were built from, for the run's check inside its transaction: the cost of the
// documents they took, and the book's change stamp taken before they were read (none when the engine
// cannot tell).
struct BuiltFrom {
    Kind kind = Kind::ProductionCost;
    vb::Cents cost;
    std::optional<qint64> stamp;
};
// In one transaction: the voucher, the marks of the documents it took and the carry-forward row.
// Minus the voucher number, or the writer's refusal (nothing written); a database error is raised
// with everything rolled back. When another operator carried or changed the documents the lines were
// built from meanwhile, or is carrying forward now, the run raises its refusal and writes nothing:
// while the book's change stamp is still the one taken before the lines were read, nothing changed
// and the documents are not read again; otherwise their cost is summed again from the stored rows.
int WriteCarryForwardVoucher(Kind kind, const QString& word, const Options& options, std::vector<Kv_Jxc::VoucherLine>& lines,
                             const BuiltFrom& from);
// The same when only the cost of the documents is known: it is always summed again.
int WriteCarryForwardVoucher(Kind kind, const QString& word, const Options& options, std::vector<Kv_Jxc::VoucherLine>& lines,
                             const vb::Cents& carried);

// Named rather than anonymous: the sources are compiled in unity batches.
namespace CarryForwardSteps {

inline const QString kRunTitle = QStringLiteral("进销存");

// The book's period as its settings row holds it.
struct Period {
    int year = 0;
    int month = 0;
};
Period bookPeriod();
// The headers of the period month of the book's year: a document of that month in another year is
// not this month's.
QString inMonth(const Period& p, const QString& alias);
QString notCarried(const QString& alias);
// The posted documents of the month that no run has taken yet, of the kind's types, on the alias given.
QString takenDocuments(Kind kind, const Period& p, const QString& h = QStringLiteral("h"));
// A stored amount exactly, or as Val reads a text that is no plain decimal.
vb::Cents storedAmount(const QString& text);

} // namespace CarryForwardSteps

} // namespace JxcCarryForward
