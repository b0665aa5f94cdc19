// The inventory year change, and the book upgrade of price adjustments to one line per warehouse.
//
// What stays of a closed year: the orders and returns still open, and the purchase and sales
// documents not both fully drawn and fully paid. A survivor's oldsl holds what documents no longer in
// the book drew of it, its oldthsl what returns no longer in the book returned of it, and its wfje
// what was paid before the new year, so that the open-quantity routines and the return check, which
// count the documents still in the book on top of them, never count a quantity twice nor lose one: a purchase document that stays keeps drawing on its order, and is folded into the
// order only in the year it leaves.
#include "inventory/store/KvJxc.h"

#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "inventory/store/JxcOpenLines.h"
#include "inventory/store/JxcSql.h"
#include "inventory/store/Kv_Jxc.h"
#include "inventory/costing/mdlJXCPublic.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace KvJxc {

// Named rather than anonymous: the sources are compiled in unity batches.
namespace YearChangeSteps {

using JxcSql::q;
using namespace OpenLines;

using DrawnByGoods = QHash<QString, vb::Scaled>;

const QStringList kClearedTypes{
    QStringLiteral("J00"), QStringLiteral("J03"), QStringLiteral("J05"), QStringLiteral("J06"), QStringLiteral("J13"),
    QStringLiteral("J15"), QStringLiteral("J16"), QStringLiteral("J17"), QStringLiteral("J21"), QStringLiteral("J22"),
    QStringLiteral("J23"), QStringLiteral("J24"), QStringLiteral("J25"), QStringLiteral("J26"), QStringLiteral("J27"),
    QStringLiteral("J28"), QStringLiteral("J29")};
const QStringList kSurvivingTypes{QStringLiteral("J01"), QStringLiteral("J02"), QStringLiteral("J04"),
                                  QStringLiteral("J11"), QStringLiteral("J12"), QStringLiteral("J14")};
const QStringList kCarryForwardRows{QStringLiteral("结转存货成本"), QStringLiteral("进销存销售成品")};

// Number of document numbers per IN list of one deletion.
constexpr qsizetype kNumbersPerStatement = 500;

QString inList(const QStringList& values)
{
    QStringList quoted;
    quoted.reserve(values.size());
    for (const QString& v : values)
        quoted << q(v);
    return quoted.join(QStringLiteral(", "));
}

QSet<QString> foldedSet(const QStringList& numbers)
{
    QSet<QString> out;
    for (const QString& n : numbers)
        out.insert(JxcSql::foldedCode(n));
    return out;
}

bool isTrue(const QVariant& flag) { return flag.isValid() && !flag.isNull() && vb::CBool(flag); }

QStringList numbersWhere(const QString& djlx, const QString& condition)
{
    QStringList out;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [dh] FROM [jxcgczb] WHERE [djlx]=%1 AND (%2)").arg(q(djlx), condition));
    for (; !rs->eof(); rs->moveNext())
        out << JxcSql::text(rs, QStringLiteral("dh"));
    return out;
}

// What the documents of the drawn type drew, per source number and goods; with `leaving`, only the
// documents among those numbers.
QHash<QString, DrawnByGoods> drawnBySource(const QString& drawnType, const QSet<QString>* leaving)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT h.[ydh], h.[dh], l.[hwdm], l.[sl] FROM [jxcgcfb] AS l INNER JOIN [jxcgczb] AS h "
                                                   "ON l.[djlx]=h.[djlx] AND l.[dh]=h.[dh] WHERE h.[djlx]=%1 AND h.[ydh] IS NOT NULL")
                                        .arg(q(drawnType)));
    QHash<QString, DrawnByGoods> drawn;
    for (; !rs->eof(); rs->moveNext()) {
        if (leaving && !leaving->contains(JxcSql::foldedCode(JxcSql::text(rs, QStringLiteral("dh")))))
            continue;
        vb::Scaled& sum = drawn[JxcSql::foldedCode(JxcSql::text(rs, QStringLiteral("ydh")))][JxcSql::text(rs, QStringLiteral("hwdm"))];
        sum = sum + quantityOf(rs->field(QStringLiteral("sl")));
    }
    return drawn;
}

// One source: whether none of its lines stays open counting everything drawn, and the lines' oldsl
// moved on by their share of what the leaving documents drew.
bool foldSource(std::vector<SourceLine>& lines, const DrawnByGoods& drawn, const DrawnByGoods& leaving)
{
    if (lines.empty())
        return false;
    std::vector<SourceLine> counted = lines;
    shareOut(counted, drawn);
    const bool done = std::none_of(counted.begin(), counted.end(), isOpen);
    shareOut(lines, leaving);
    for (SourceLine& line : lines)
        line.earlier = line.earlier + line.drawn;
    return done;
}

// Runs fold(number, lines) over the lines of each source of the type, in line order with what earlier
// years took of each in `earlier` (read from earlierColumn), and writes back every `earlier` it moved.
template <typename Fold>
void foldLinesOfType(const QString& sourceType, const QString& earlierColumn, Fold fold)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [dh], [hwdm], [sl], %2 FROM [jxcgcfb] WHERE [djlx]=%1 "
                                                   "ORDER BY [dh], Val([sxh]), rowid")
                                        .arg(q(sourceType), mdlDAO::QuoteIdentifier(earlierColumn)),
                                    jet::dbOpenDynaset);
    std::vector<SourceLine> all;
    std::vector<QString> numberOfLine;
    for (; !rs->eof(); rs->moveNext()) {
        all.push_back({qint64(all.size()), JxcSql::text(rs, QStringLiteral("hwdm")), quantityOf(rs->field(QStringLiteral("sl"))),
                       quantityOf(rs->field(earlierColumn)), vb::Scaled::fromUnits(0, kQuantityDecimals)});
        numberOfLine.push_back(JxcSql::foldedCode(JxcSql::text(rs, QStringLiteral("dh"))));
    }
    std::vector<vb::Scaled> before(all.size());
    std::transform(all.begin(), all.end(), before.begin(), [](const SourceLine& l) { return l.earlier; });

    for (std::size_t first = 0; first < all.size();) {
        std::size_t end = first;
        while (end < all.size() && numberOfLine[end] == numberOfLine[first])
            ++end;
        std::vector<SourceLine> lines(all.begin() + qsizetype(first), all.begin() + qsizetype(end));
        fold(numberOfLine[first], lines);
        std::copy(lines.begin(), lines.end(), all.begin() + qsizetype(first));
        first = end;
    }

    rs->rewind();
    for (std::size_t i = 0; !rs->eof(); rs->moveNext(), ++i) {
        if (all[i].earlier == before[i])
            continue;
        rs->edit();
        rs->setField(earlierColumn, quantityText(all[i].earlier));
        rs->update();
    }
}

// Folds every source of the type that is not voided, writing oldsl per line and hx per header.
// Returns the numbers (folded, as the book compares them) of the sources fully drawn.
QSet<QString> foldSources(const QString& sourceType, const QString& drawnType, const QSet<QString>* leavingDrawers)
{
    const QHash<QString, DrawnByGoods> drawn = drawnBySource(drawnType, nullptr);
    const QHash<QString, DrawnByGoods> leaving = leavingDrawers ? drawnBySource(drawnType, leavingDrawers) : drawn;
    QSet<QString> voided;
    for (const QString& dh : numbersWhere(sourceType, QStringLiteral("[ddzz]<>0")))
        voided.insert(JxcSql::foldedCode(dh));

    QSet<QString> done;
    foldLinesOfType(sourceType, QStringLiteral("oldsl"), [&](const QString& number, std::vector<SourceLine>& lines) {
        if (!voided.contains(number) && foldSource(lines, drawn.value(number), leaving.value(number)))
            done.insert(number);
    });

    auto headers = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT [dh], [ddzz], [hx] FROM [jxcgczb] WHERE [djlx]=%1").arg(q(sourceType)), jet::dbOpenDynaset);
    for (; !headers->eof(); headers->moveNext()) {
        if (isTrue(headers->field(QStringLiteral("ddzz"))))
            continue;
        const bool drawnOut = done.contains(JxcSql::foldedCode(JxcSql::text(headers, QStringLiteral("dh"))));
        if (isTrue(headers->field(QStringLiteral("hx"))) == drawnOut && !headers->field(QStringLiteral("hx")).isNull())
            continue;
        headers->edit();
        headers->setField(QStringLiteral("hx"), drawnOut);
        headers->update();
    }
    return done;
}

// The returns that leave (voided, or drawn out by their goods notes) hand what they returned of each
// line of their source on to the line's oldthsl, as the return check counted it, so that no later
// return takes it again. The returns that stay go on counting for themselves.
void foldLeavingReturns(const QString& sourceType, const QString& returnType)
{
    const QSet<QString> leaving = foldedSet(numbersWhere(returnType, QStringLiteral("[ddzz]<>0 OR [hx]<>0")));
    if (leaving.isEmpty())
        return;
    const QHash<QString, DrawnByGoods> returned = drawnBySource(returnType, &leaving);
    foldLinesOfType(sourceType, QStringLiteral("oldthsl"), [&](const QString& number, std::vector<SourceLine>& lines) {
        const auto ofSource = returned.constFind(number);
        if (ofSource == returned.constEnd())
            return;
        shareOut(lines, *ofSource);
        for (SourceLine& line : lines)
            line.earlier = line.taken();
    });
}

vb::Cents amountOf(const QVariant& stored) { return vb::ValCents(stored); }

// The year's payments (J06) or receipts (J16) move into wfje of the documents they settle.
void foldPayments(const QString& djlx, const QString& settlingType)
{
    QHash<QString, vb::Cents> paid;
    auto lines = mdlDAO::OpenRecordset(QStringLiteral("SELECT [yddh], [zzse] FROM [jxcgcfb] WHERE [djlx]=") + q(settlingType));
    for (; !lines->eof(); lines->moveNext())
        paid[JxcSql::foldedCode(JxcSql::text(lines, QStringLiteral("yddh")))] += amountOf(lines->field(QStringLiteral("zzse")));

    auto headers = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT [dh], [wfje] FROM [jxcgczb] WHERE [djlx]=%1 AND ([ddzz]=0 OR [ddzz] IS NULL) ORDER BY [id], rowid").arg(q(djlx)),
        jet::dbOpenDynaset);
    for (; !headers->eof(); headers->moveNext()) {
        const auto it = paid.constFind(JxcSql::foldedCode(JxcSql::text(headers, QStringLiteral("dh"))));
        if (it == paid.constEnd())
            continue;
        headers->edit();
        headers->setField(QStringLiteral("wfje"), (amountOf(headers->field(QStringLiteral("wfje"))) + *it).toText());
        headers->update();
    }
}

// zhj holds cents; a stray fraction of a cent rounds half away from zero.
vb::Cents totalOf(const QVariant& zhj) { return vb::Cents::fromCents(vb::ValExact(zhj, 0).units()); }

// Purchase or sales documents that leave: voided, or fully drawn and paid to the cent.
QStringList leavingTradeDocuments(const QString& djlx)
{
    QStringList out;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [dh], [ddzz], [hx], [wfje], [zhj] FROM [jxcgczb] WHERE [djlx]=") + q(djlx));
    for (; !rs->eof(); rs->moveNext()) {
        const bool paidUp = amountOf(rs->field(QStringLiteral("wfje"))) == totalOf(rs->field(QStringLiteral("zhj")));
        if (isTrue(rs->field(QStringLiteral("ddzz"))) || (isTrue(rs->field(QStringLiteral("hx"))) && paidUp))
            out << JxcSql::text(rs, QStringLiteral("dh"));
    }
    return out;
}

// Header and lines by type and number, whether the document has lines or not.
void deleteDocuments(const QString& djlx, const QStringList& numbers)
{
    for (qsizetype at = 0; at < numbers.size(); at += kNumbersPerStatement) {
        const QString in = inList(numbers.mid(at, kNumbersPerStatement));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgcfb] WHERE [djlx]=%1 AND [dh] IN (%2)").arg(q(djlx), in));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb] WHERE [djlx]=%1 AND [dh] IN (%2)").arg(q(djlx), in));
    }
}

void deleteClosedYear(const QStringList& leavingPurchases, const QStringList& leavingSales)
{
    const QString cleared = inList(kClearedTypes);
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgcfb] WHERE [djlx] IN (%1)").arg(cleared));
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb] WHERE [djlx] IN (%1)").arg(cleared));
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb] WHERE [djlx] IN (%1)").arg(inList(kCarryForwardRows)));
    deleteDocuments(QStringLiteral("J02"), leavingPurchases);
    deleteDocuments(QStringLiteral("J12"), leavingSales);
    for (const QString& djlx : {QStringLiteral("J01"), QStringLiteral("J11"), QStringLiteral("J04"), QStringLiteral("J14")})
        deleteDocuments(djlx, numbersWhere(djlx, QStringLiteral("[ddzz]<>0 OR [hx]<>0")));
}

void restartCounters()
{
    Kv_Jxc::SetCounter(QStringLiteral("进销存业务流"), 0);
    Kv_Jxc::SetCounter(QStringLiteral("smallid"), 0);
    for (const QString& djlx : kSurvivingTypes + kClearedTypes)
        if (djlx != QStringLiteral("J00"))
            Kv_Jxc::SetCounter(djlx, 0);
}

// Every row read before the first is written: the read goes by the index the writes change.
void renumberSurvivors()
{
    const jet::PreparedStatementPtr setId = mdlDAO::PrepareSql(QStringLiteral("UPDATE [jxcgczb] SET [id]=0 WHERE rowid=0"));
    for (const QString& djlx : kSurvivingTypes) {
        std::vector<std::pair<qint64, qint64>> moved; // rowid, new id
        qint64 id = 0;
        for (auto rs = mdlDAO::OpenRecordset(
                 QStringLiteral("SELECT rowid, [id] FROM [jxcgczb] WHERE [djlx]=%1 ORDER BY [id], rowid").arg(q(djlx)));
             !rs->eof(); rs->moveNext()) {
            ++id;
            if (qint64(vb::Val(rs->field(1))) != id)
                moved.emplace_back(rs->field(0).toLongLong(), id);
        }
        for (const auto& [rowid, newId] : moved)
            setId->execute({newId, rowid});
        Kv_Jxc::SetCounter(djlx, id);
    }
}

QString closedYear()
{
    const qint64 year = qint64(vb::Val(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT [ij] FROM [qpls]")), 0)));
    return QString::number(year - 1);
}

} // namespace YearChangeSteps

void CarryOverOpenDocuments()
{
    namespace steps = YearChangeSteps;
    mdlDAO::Transaction transaction;
    // Documents drawn by stock notes first: whether a purchase or sales document leaves decides
    // whether what it drew of its order is folded into the order now.
    steps::foldSources(QStringLiteral("J02"), QStringLiteral("J03"), nullptr);
    steps::foldSources(QStringLiteral("J04"), QStringLiteral("J05"), nullptr);
    steps::foldSources(QStringLiteral("J12"), QStringLiteral("J13"), nullptr);
    steps::foldSources(QStringLiteral("J14"), QStringLiteral("J15"), nullptr);
    // With the returns' hx set: what the returns that leave returned stays on their sources.
    steps::foldLeavingReturns(QStringLiteral("J02"), QStringLiteral("J04"));
    steps::foldLeavingReturns(QStringLiteral("J12"), QStringLiteral("J14"));
    steps::foldPayments(QStringLiteral("J02"), QStringLiteral("J06"));
    steps::foldPayments(QStringLiteral("J12"), QStringLiteral("J16"));
    const QStringList leavingPurchases = steps::leavingTradeDocuments(QStringLiteral("J02"));
    const QStringList leavingSales = steps::leavingTradeDocuments(QStringLiteral("J12"));
    const QSet<QString> purchasesGone = steps::foldedSet(leavingPurchases);
    const QSet<QString> salesGone = steps::foldedSet(leavingSales);
    steps::foldSources(QStringLiteral("J01"), QStringLiteral("J02"), &purchasesGone);
    steps::foldSources(QStringLiteral("J11"), QStringLiteral("J12"), &salesGone);

    mdlJXCPublic::RollCostLayersToNewYear(steps::closedYear());
    steps::deleteClosedYear(leavingPurchases, leavingSales);
    steps::restartCounters();
    steps::renumberSurvivors();
    transaction.Commit();
}

void UpgradePriceAdjustments()
{
    QStringList warehouses;
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [ckdm] FROM [cangkudingyi] ORDER BY [ckdm]")); !rs->eof(); rs->moveNext())
        warehouses << vb::CStr(vb::Nz(rs->field(0), QString()));
    const QString oldLayout = QStringLiteral(
        "[djlx]='J27' AND ([sl] IS NULL OR Trim([sl])='') AND EXISTS (SELECT 1 FROM [jxcgczb] AS h "
        "WHERE h.[djlx]=[jxcgcfb].[djlx] AND h.[dh]=[jxcgcfb].[dh])");
    if (warehouses.isEmpty() || !mdlDAO::RecordExists(QStringLiteral("jxcgcfb"), oldLayout))
        return;

    mdlDAO::Transaction transaction;
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgcfb] SET [yddh]='帐套升级' WHERE ") + oldLayout);
    auto marked = mdlDAO::OpenRecordset(QStringLiteral("SELECT [djlx], [sxh], [dh], [hwdm], [dj], [hsdj] FROM [jxcgcfb] "
                                                       "WHERE [djlx]='J27' AND [yddh]='帐套升级' ORDER BY rowid"));
    auto lines = mdlDAO::OpenRecordset(QStringLiteral("SELECT [djlx], [sxh], [dh], [hwdm], [dj], [sl], [hsdj], [danjia], [qian] "
                                                      "FROM [jxcgcfb] WHERE 1=0"),
                                       jet::dbOpenDynaset);
    for (; !marked->eof(); marked->moveNext()) {
        for (qsizetype w = 0; w < warehouses.size(); ++w) {
            lines->addNew();
            for (const QString& column : {QStringLiteral("djlx"), QStringLiteral("sxh"), QStringLiteral("dh"),
                                          QStringLiteral("hwdm"), QStringLiteral("dj")})
                lines->setField(column, marked->field(column));
            lines->setField(QStringLiteral("sl"), warehouses[w]);
            lines->setField(QStringLiteral("hsdj"), QString::number(w + 1));
            lines->setField(QStringLiteral("danjia"), marked->field(QStringLiteral("hsdj")));
            // The old line has no cost amount to carry; the saves of the new layout leave it empty too.
            lines->setField(QStringLiteral("qian"), QString());
            lines->update();
        }
    }
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgcfb] WHERE [djlx]='J27' AND [yddh]='帐套升级'"));
    transaction.Commit();
}

} // namespace KvJxc
