// The five costing methods on one item's month in memory. Every value a method keeps is the text
// that will be stored; arithmetic reads the texts exactly and formats each result at the point where
// the method stores it, so the stored figures are the same whichever order the item is costed in.
#include "inventory/costing/JxcCostingMethods.h"

#include <algorithm>

namespace JxcCostingWork {

using vb::Scaled;

// Read by hand rather than by a pattern: costing reads every layer and line figure many times over.
Scaled ReadNumber(const QString& text)
{
    // Reads an optional sign, digits and one decimal point into whole units plus a count of
    // decimals: "-12.50" becomes units 1250 and decimals 2, returned as -1250 at two decimals.
    // Empty text, or text that does not start as a number, reads as zero, so callers need no check
    // for an empty field.
    const qsizetype n = text.size();
    // Tests the position before the character, so looking one past a point at the end of the text
    // is allowed.
    const auto digit = [&](qsizetype k) { return k < n && text.at(k) >= u'0' && text.at(k) <= u'9'; };
    qsizetype i = 0;
    while (i < n && text.at(i).isSpace())
        ++i;
    const qsizetype start = i;
    const bool negative = i < n && text.at(i) == u'-';
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    // digits with an optional point and decimals, or a point and at least one decimal
    if (!digit(i) && !(i < n && text.at(i) == u'.' && digit(i + 1)))
        return {};
    qint64 units = 0;
    // Digits count as significant from the first one that is not 0, so leading zeros do not use up
    // the limit of 18, which always fits a 64-bit integer.
    int significant = 0, decimals = 0;
    bool point = false;
    for (; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        // Reading stops at the first character that does not belong, including a second point, and
        // what was read so far stands: "12abc" gives 12.
        if (c < u'0' || c > u'9')
            break;
        if (units != 0 || c != u'0')
            ++significant;
        // Past 18 digits the units stop growing to avoid overflow, but the loop runs on so that
        // the length and the decimals are right for the exact reader below.
        if (significant <= 18)
            units = units * 10 + (c - u'0');
        if (point)
            ++decimals;
    }
    // Past what a whole number holds, or past nine decimals, the exact reader rounds as it always did.
    if (significant > 18 || decimals > 9)
        return Scaled::parse(text.mid(start, i - start), std::min(9, decimals));
    return Scaled::fromUnits(negative ? -units : units, decimals);
}

// A null QString would be bound as SQL NULL; turning it into an empty, non-null text keeps the
// stored column an empty string.
QVariant BoundText(const QString& text) { return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text); }

// Warehouse codes match without regard to case, so "a1" and "A1" share the same layers. Comparing
// codes with == instead would split a warehouse's stock.
bool SameCode(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; }

// Gives the text of a sum without rescaling it to the digits settings, unlike fmt.
QString PlainNumber(const Scaled& value) { return value.toPlainText(); }

} // namespace JxcCostingWork

namespace JxcCostingSteps {

using namespace JxcCostingWork;
using vb::Scaled;

QString fmt(const Scaled& value, int digits) { return value.rescaled(digits).toText(); }

// Quantity and price decimals come from the settings, while amounts have two. The text functions
// give what is stored; the round functions give the same rounding for figures that are carried on
// as numbers, so running totals do not drift from the stored texts.
struct Formats {
    int qd, pd;
    QString quantity(const Scaled& v) const { return fmt(v, qd); }
    QString price(const Scaled& v) const { return fmt(v, pd); }
    static QString amount(const Scaled& v) { return fmt(v, 2); }
    Scaled roundQuantity(const Scaled& v) const { return v.rescaled(qd); }
    static Scaled roundAmount(const Scaled& v) { return v.rescaled(2); }
    // c ÷ q in the unit-cost format; a line of quantity 0 has unit cost 0.
    QString unitCost(const Scaled& amount, const Scaled& quantity) const
    {
        // The quotient is taken to nine decimals first and then cut to the price format: 10.00 ÷ 3
        // is 3.333333333, stored as 3.33 with two price decimals. The test for zero also keeps the
        // division from being reached with a zero divisor.
        return quantity.isZero() ? QStringLiteral("0") : price(vb::divide(amount, quantity, 9));
    }
};

Formats formatsOf(const Context& ctx) { return Formats{ctx.digits.quantity, ctx.digits.price}; }

Scaled times(const Scaled& a, const Scaled& b) { return vb::multiply(a, b, 2); }

// Types that bring stock into cka at the line's own price and amount. J22, J24 and J27 are in
// neither this list nor isIssue, because the methods treat each of them separately.
bool isReceipt(const QString& type)
{
    return type == QLatin1String("J03") || type == QLatin1String("J15") || type == QLatin1String("J23") ||
           type == QLatin1String("J25") || type == QLatin1String("J28");
}
// Types that take stock out of cka and get their unit cost (danjia) and cost (qian) from the
// method.
bool isIssue(const QString& type)
{
    return type == QLatin1String("J05") || type == QLatin1String("J13") || type == QLatin1String("J17") ||
           type == QLatin1String("J21") || type == QLatin1String("J26") || type == QLatin1String("J29");
}
// A price of "0.00" counts as no price, just like an empty one.
bool isPriced(const Line& line) { return !line.dj.isEmpty() && !ReadNumber(line.dj).isZero(); }
// A transfer within one warehouse moves nothing: an older book or a copied document can hold one
// although the form refuses it. Its line is valued where its units stay, and no layer changes.
bool movesNothing(const Line& line) { return line.type == QLatin1String("J24") && SameCode(line.cka, line.ckb); }

// ---- Lots: first in first out and last in first out

struct Taken {
    Scaled cost;
    bool reachedLayer = false;         // the warehouse had any layer at all
    std::optional<QString> singleUnit; // LIFO: the one layer that covered the whole line
};

// Finds the first layer of the warehouse that is below zero, or -1. An emptied layer with quantity
// 0 is not a shortage and is not returned, even if value is parked on it.
int negativeLayer(const Item& item, const QString& warehouse)
{
    for (int i = 0; i < item.layers.size(); ++i) {
        if (SameCode(item.layers[i].ckdm, warehouse) && ReadNumber(item.layers[i].sl) < Scaled())
            return i;
    }
    return -1;
}

// A receipt into a warehouse under FIFO: a shortage carried by a negative layer is made good first,
// and the value of the quantity that made it good stays parked on the emptied layer.
void putLotFifo(Item& item, const Formats& f, const QString& warehouse, const QString& quantity, const QString& amount,
                const QString& unit, const QString& date)
{
    const Scaled q = ReadNumber(quantity);
    const Scaled a = ReadNumber(amount);
    const int n = negativeLayer(item, warehouse);
    if (n < 0) {
        item.layers.append(Layer{warehouse, quantity, unit, amount, QString(), date});
        return;
    }
    // This reference must not be used after the append below, which may move the layers in memory;
    // the carrier is therefore written first.
    Layer& carrier = item.layers[n];
    // Example: a layer of -3 worth 0 meets a receipt of 10 at 5 worth 50. 7 units are left, worth
    // 35, and become a new lot; the carrier goes to quantity 0 and keeps 0 + 50 - 35 = 15, which
    // takeLots adds to a later issue.
    const Scaled left = ReadNumber(carrier.sl) + q;
    if (left > Scaled()) {
        const Scaled value = times(left, ReadNumber(unit));
        carrier.sl = QStringLiteral("0");
        carrier.je = f.amount(ReadNumber(carrier.je) + a - value);
        item.layers.append(Layer{warehouse, f.quantity(left), unit, f.amount(value), QString(), date});
    } else {
        // The receipt does not exceed the shortage, so no lot is created: -10 plus 4 leaves -6,
        // and the whole amount of the receipt is collected on the carrier.
        carrier.sl = PlainNumber(left);
        carrier.je = PlainNumber(ReadNumber(carrier.je) + a);
    }
}

Taken takeLots(Item& item, const Formats& f, const QString& warehouse, const Scaled& q, const QString& date, bool lifo)
{
    // Walks the warehouse's lots from the front (FIFO) or the back (LIFO) until r, the quantity
    // still to be found, is zero. The carrier is the layer that will bear a shortage: the first
    // one met that held nothing, or that was used up while more was needed.
    Taken taken;
    Scaled r = q;
    int carrier = -1;
    bool emptied = false;
    const int count = item.layers.size();
    for (int k = 0; k < count && !r.isZero(); ++k) {
        const int i = lifo ? count - 1 - k : k;
        Layer& layer = item.layers[i];
        if (!SameCode(layer.ckdm, warehouse))
            continue;
        taken.reachedLayer = true;
        const Scaled held = ReadNumber(layer.sl);
        if (held <= Scaled()) {
            if (carrier < 0)
                carrier = i;
            continue;
        }
        // The lot covers the rest and keeps some units, so the part taken is valued at the lot's
        // price. Taking 4 from 10 at 5 worth 50 costs 20 and leaves 6 worth 30.
        if (held > r) {
            const Scaled t = times(ReadNumber(layer.dj), r);
            layer.sl = f.quantity(held - r);
            layer.je = f.amount(ReadNumber(layer.je) - t);
            taken.cost = Formats::roundAmount(taken.cost + t);
            // Set only if no earlier lot was emptied for this line; otherwise the cost mixes
            // several lots and no single price describes it.
            if (lifo && !emptied)
                taken.singleUnit = layer.dj;
            r = Scaled();
            break;
        }
        // A lot used up gives its whole remaining value, not price times quantity, so that
        // rounding differences leave with the last units instead of staying on an empty lot.
        taken.cost = Formats::roundAmount(taken.cost + ReadNumber(layer.je));
        layer.sl = QStringLiteral("0");
        layer.je = QStringLiteral("0");
        emptied = true;
        if (held == r) {
            r = Scaled();
            break;
        }
        r = f.roundQuantity(r - held);
        if (carrier < 0)
            carrier = i;
    }
    // Under FIFO, value parked by putLotFifo belongs to units issued while there was a shortage,
    // so it joins the cost of this issue. In the example of a parked 15, issuing 2 from the lot at
    // 5 costs 10 + 15 = 25. It stays parked if the total would not be above zero.
    if (!lifo && carrier >= 0) {
        Layer& parked = item.layers[carrier];
        const Scaled value = ReadNumber(parked.je);
        if (ReadNumber(parked.sl).isZero() && taken.cost + value > Scaled()) {
            taken.cost = Formats::roundAmount(taken.cost + value);
            parked.je = QStringLiteral("0");
        }
    }
    // What the lots could not cover becomes negative stock. FIFO gives the missing units no cost
    // yet and lets the next receipt settle it; LIFO values them at the carrier's price at once, so
    // 3 missing at 5 add 15 to the cost and take 15 from the layer.
    if (!r.isZero()) {
        if (carrier >= 0) {
            Layer& layer = item.layers[carrier];
            layer.sl = f.quantity(ReadNumber(layer.sl) - r);
            if (lifo) {
                const Scaled t = times(r, ReadNumber(layer.dj));
                layer.je = f.amount(ReadNumber(layer.je) - t);
                taken.cost = Formats::roundAmount(taken.cost + t);
            }
        } else {
            // Reached when the warehouse had no layer at all: there is no price to use, so the
            // shortage is recorded at zero value.
            item.layers.append(Layer{warehouse, f.quantity(-r), QStringLiteral("0"), QStringLiteral("0"), QString(), date});
        }
    }
    return taken;
}

QString lifoUnitCost(const Formats& f, const Taken& taken, const Scaled& q)
{
    // The lot's own price is kept where there is one, because dividing the rounded cost would lose
    // decimals: 1 unit at 0.333 costs 0.33, yet its unit cost stays 0.333.
    return taken.singleUnit ? f.price(ReadNumber(*taken.singleUnit)) : f.unitCost(taken.cost, q);
}

// Revalues the warehouse's lots at the line's price and writes the total change to the line: 10
// units worth 50 at a new price of 6 become 60, a change of 10.00. On a J27 line sl holds the
// warehouse code, not a quantity.
void adjustLots(Item& item, const Formats& f, Line& line, bool lifo)
{
    if (item.layers.isEmpty())
        return;
    const Scaled p = ReadNumber(line.dj);
    Scaled d;
    bool changed = false;
    for (Layer& layer : item.layers) {
        if (!SameCode(layer.ckdm, line.sl))
            continue;
        const Scaled held = ReadNumber(layer.sl);
        // FIFO passes over lots that are empty, negative or already at the new price, which leaves
        // parked value alone. LIFO revalues all of the warehouse's layers, its negative ones
        // included.
        if (!lifo && (held <= Scaled() || ReadNumber(layer.dj) == p))
            continue;
        const Scaled value = times(held, p);
        d = Formats::roundAmount(d + value - ReadNumber(layer.je));
        layer.je = Formats::amount(value);
        layer.dj = lifo ? line.dj : f.price(p);
        changed = true;
    }
    // A null text, not 0.00, marks that no layer was revalued. When the item has no layers at all,
    // the early return above leaves qian as it was.
    line.qian = changed ? Formats::amount(d) : QString();
}

void lotsLine(Item& item, const Formats& f, Line& line, bool lifo)
{
    // Without meaning on a J27 line, whose sl is a warehouse code; that branch does not use it.
    const Scaled q = ReadNumber(line.sl);
    if (isReceipt(line.type) || line.type == QLatin1String("J22")) {
        if (lifo)
            item.layers.append(Layer{line.cka, line.sl, line.dj, line.je, QString(), line.date});
        else
            putLotFifo(item, f, line.cka, line.sl, line.je, line.dj, line.date);
    } else if (isIssue(line.type)) {
        const Taken taken = takeLots(item, f, line.cka, q, line.date, lifo);
        if (lifo) {
            line.qian = Formats::amount(taken.cost);
            line.danjia = lifoUnitCost(f, taken, q);
        } else {
            // An empty cost says the warehouse had no layer to take from, as distinct from an
            // issue that was costed at 0.00.
            line.qian = taken.reachedLayer ? Formats::amount(taken.cost) : QString();
            line.danjia = f.unitCost(taken.cost, q);
        }
    } else if (movesNothing(line)) {
        // the cost of the units the next issue would take, which stay in their lots
        const QVector<Layer> untouched = item.layers;
        // takeLots changes the layers while it works out the cost, hence the copy taken before and
        // put back after.
        const Taken taken = takeLots(item, f, line.ckb, q, line.date, lifo);
        item.layers = untouched;
        line.danjia = lifo ? lifoUnitCost(f, taken, q) : f.unitCost(taken.cost, q);
        line.qian = Formats::amount(taken.cost);
    } else if (line.type == QLatin1String("J24")) {
        // On a transfer ckb gives and cka receives. The units must be taken first, since their
        // cost becomes the value of the new lot in cka; the item's total value does not change.
        const Taken taken = takeLots(item, f, line.ckb, q, line.date, lifo);
        const QString unit = lifo ? lifoUnitCost(f, taken, q) : f.unitCost(taken.cost, q);
        line.danjia = unit;
        line.qian = Formats::amount(taken.cost);
        if (lifo)
            item.layers.append(Layer{line.cka, line.sl, unit, *line.qian, QString(), line.date});
        else
            putLotFifo(item, f, line.cka, line.sl, *line.qian, unit, line.date);
    } else if (line.type == QLatin1String("J27")) {
        adjustLots(item, f, line, lifo);
    }
}

// ---- Averages: one layer row per warehouse, one running average over all warehouses

struct Running {
    // Quantity and value of the whole item. Each change to a layer has to be matched here, or the
    // average no longer reflects the stock; a transfer needs none because its two sides cancel
    // out.
    Scaled q, v;
    QString a; // the average unit cost as formatted; empty while there was no stock
    // An empty average reads as zero, so lines costed before there was any stock cost 0.00.
    Scaled average() const { return ReadNumber(a); }
};

bool hasLayer(const Item& item, const QString& warehouse)
{
    return std::any_of(item.layers.cbegin(), item.layers.cend(), [&](const Layer& l) { return SameCode(l.ckdm, warehouse); });
}

// Adds (or with negative figures takes) quantity and value on the warehouse's layer; a missing layer is
// made from `missing`.
void addToLayer(Item& item, const Formats& f, const QString& warehouse, const Scaled& q, const Scaled& a, const Layer& missing)
{
    // Each matching layer gets the full figures, which relies on there being one row per
    // warehouse. The layer's dj is not touched, and `missing` must already contain the quantity
    // and value, as nothing is added to it after the append.
    bool found = false;
    for (Layer& layer : item.layers) {
        if (!SameCode(layer.ckdm, warehouse))
            continue;
        layer.sl = f.quantity(ReadNumber(layer.sl) + q);
        layer.je = Formats::amount(ReadNumber(layer.je) + a);
        found = true;
    }
    if (!found)
        item.layers.append(missing);
}

Running opening(const Item& item, const Formats& f)
{
    Running run;
    for (const Layer& layer : item.layers) {
        run.q = f.roundQuantity(run.q + ReadNumber(layer.sl));
        run.v = Formats::roundAmount(run.v + ReadNumber(layer.je));
        // Refreshed after each layer whose running quantity is not zero, so if the layers add up
        // to zero the average of the last nonzero total remains.
        if (!run.q.isZero())
            run.a = f.price(vb::divide(run.v, run.q, 9));
    }
    return run;
}

void reaverage(Running& run, const Formats& f)
{
    // With no stock the previous average is kept, so that a later issue or unpriced return still
    // has a cost.
    if (!run.q.isZero())
        run.a = f.price(vb::divide(run.v, run.q, 9));
}

QString formatByDigitsCode(const Scaled& value, int code)
{
    // Codes 1 to 10 stand for 0 to 9 decimals, so code 3 formats to two decimals; other codes give
    // an empty text.
    return code >= 1 && code <= 10 ? fmt(value, code - 1) : QString();
}

void averageReceipt(Item& item, const Formats& f, Running& run, const Line& line)
{
    // Changes quantity and value but not the average: the caller must call reaverage afterwards.
    const Scaled q = ReadNumber(line.sl), a = ReadNumber(line.je);
    run.q = f.roundQuantity(run.q + q);
    run.v = Formats::roundAmount(run.v + a);
    addToLayer(item, f, line.cka, q, a, Layer{line.cka, line.sl, line.dj, line.je, QString(), QString()});
}

// A material return without a price comes back at the running average and is marked "PVQ" so that
// reverse posting knows to clear the price again.
void unpricedReturn(Item& item, const Formats& f, Running& run, Line& line, const QString& newLayerPrice)
{
    const Scaled q = ReadNumber(line.sl);
    const Scaled t = times(q, run.average());
    // For these lines zzse is read as a code for the decimals of the price. Empty or 0 falls back
    // to the price decimals from the settings.
    const int code = static_cast<int>(ReadNumber(line.zzse).rescaled(0).units());
    if (q.isZero())
        line.newDj = QStringLiteral("0");
    else if (!line.zzse.isEmpty() && code != 0)
        line.newDj = formatByDigitsCode(vb::divide(t, q, 9), code);
    else
        line.newDj = f.price(vb::divide(t, q, 9));
    line.newJe = Formats::amount(t);
    line.danjia = QStringLiteral("PVQ");
    run.q = f.roundQuantity(run.q + q);
    run.v = Formats::roundAmount(run.v + t);
    addToLayer(item, f, line.cka, q, t, Layer{line.cka, line.sl, newLayerPrice, Formats::amount(t), QString(), QString()});
}

// An issue: at the average, or, when it takes the issuing warehouse's whole quantity, at that
// warehouse's whole remaining value so that no value is left without units. The other warehouses keep
// their stock.
void averageIssue(Item& item, const Formats& f, Running& run, Line& line, bool missingAtLinePrice)
{
    const Scaled q = ReadNumber(line.sl);
    Scaled held, value;
    bool exists = false;
    for (const Layer& layer : item.layers) {
        if (SameCode(layer.ckdm, line.cka)) {
            held += ReadNumber(layer.sl);
            value += ReadNumber(layer.je);
            exists = true;
        }
    }
    // Example: the warehouse holds 3 units worth 10.00 and the average is 3.33. Issuing all 3
    // costs 10.00, not 9.99, so no 0.01 stays behind. An issue of 0 from a warehouse at 0 also
    // comes here and carries off any value left on it.
    if (exists && held == q) {
        const QString unit = q.isZero() ? QStringLiteral("0") : f.price(vb::divide(value, q, 9));
        line.danjia = unit;
        line.qian = Formats::amount(value);
        for (Layer& layer : item.layers) {
            if (SameCode(layer.ckdm, line.cka)) {
                layer.sl = QStringLiteral("0");
                layer.je = QStringLiteral("0");
                if (!q.isZero())
                    layer.dj = unit;
            }
        }
        run.q = f.roundQuantity(run.q - q);
        run.v = Formats::roundAmount(run.v - value);
        // reaverage skips a stock of zero, so the unit cost of the last units out is set here as
        // the average for what follows.
        if (run.q.isZero() && !q.isZero())
            run.a = unit;
        return;
    }
    const Scaled t = times(q, run.average());
    const QString unit = f.unitCost(t, q);
    line.danjia = unit;
    line.qian = Formats::amount(t);
    run.q = f.roundQuantity(run.q - q);
    run.v = Formats::roundAmount(run.v - t);
    // Matters when the warehouse has no layer yet: a negative one is opened, priced with the
    // line's own price under the monthly average and with the computed unit cost under the moving
    // average.
    addToLayer(item, f, line.cka, -q, -t,
               Layer{line.cka, f.quantity(-q), missingAtLinePrice ? line.dj : unit, Formats::amount(-t), QString(), QString()});
}

void averageTransfer(Item& item, const Formats& f, const Running& run, Line& line)
{
    const Scaled q = ReadNumber(line.sl);
    const Scaled t = times(q, run.average());
    const QString unit = f.unitCost(t, q);
    line.danjia = unit;
    line.qian = Formats::amount(t);
    // The line has its cost by now; leaving here skips two entries on the same warehouse that
    // would cancel each other.
    if (movesNothing(line))
        return;
    addToLayer(item, f, line.cka, q, t, Layer{line.cka, f.quantity(q), unit, Formats::amount(t), QString(), QString()});
    addToLayer(item, f, line.ckb, -q, -t, Layer{line.ckb, f.quantity(-q), unit, Formats::amount(-t), QString(), QString()});
}

// Revalues the warehouse named in the line's sl at the line's price; the line gets the change.
void averageAdjustment(Item& item, Running& run, Line& line)
{
    // With no layer in the warehouse there is nothing to revalue, and both the line and the
    // running value stay as they are.
    if (!hasLayer(item, line.sl))
        return;
    const Scaled p = ReadNumber(line.dj);
    Scaled d;
    for (Layer& layer : item.layers) {
        if (!SameCode(layer.ckdm, line.sl))
            continue;
        const Scaled value = times(p, ReadNumber(layer.sl));
        d += value - ReadNumber(layer.je);
        layer.je = Formats::amount(value);
    }
    line.qian = PlainNumber(d);
    // Only value changes, not quantity; the new average comes from the caller.
    run.v = Formats::roundAmount(run.v + d);
}

} // namespace JxcCostingSteps

namespace JxcCostingWork {

using namespace JxcCostingSteps;

void CostLots(Item& item, const Context& ctx, bool lastInFirstOut)
{
    const Formats f = formatsOf(ctx);
    // FIFO takes a warehouse's lots in layer-number order; LIFO by number alone, newest last.
    std::stable_sort(item.layers.begin(), item.layers.end(), [&](const Layer& a, const Layer& b) {
        if (!lastInFirstOut) {
            const int byWarehouse = QString::compare(a.ckdm, b.ckdm, Qt::CaseInsensitive);
            if (byWarehouse != 0)
                return byWarehouse < 0;
        }
        // Sorting is done once, before any line. Lots added during the month have no pc, which
        // reads as 0, so sorting again would move the newest lots to the front; they have to stay
        // at the end, where they were appended.
        return ReadNumber(a.pc) < ReadNumber(b.pc);
    });
    for (Line& line : item.lines)
        lotsLine(item, f, line, lastInFirstOut);
}

void CostMonthlyAverage(Item& item, const Context& ctx)
{
    const Formats f = formatsOf(ctx);
    Running run = opening(item, f);
    const int segments = ctx.cuts.size() + 1;
    // A line whose smallid equals a cut belongs to the segment that the cut closes. With cuts 10
    // and 20, smallid 10 falls in segment 0, 11 in segment 1 and 25 in segment 2. The cuts must be
    // in ascending order.
    auto segmentOf = [&](double smallid) {
        int s = 0;
        while (s < ctx.cuts.size() && smallid > ctx.cuts[s])
            ++s;
        return s;
    };
    QVector<QVector<int>> bySegment(segments);
    for (int i = 0; i < item.lines.size(); ++i)
        bySegment[segmentOf(item.lines[i].smallid)].append(i);
    for (int s = 0; s < segments; ++s) {
        const bool tail = s == segments - 1;
        // A segment's receipts all go in before its other lines, so an issue is costed with
        // receipts that come later in the segment. Opening stock of 10 worth 50 and a receipt of
        // 10 worth 70 give 6 for its issues, whatever their order.
        for (int i : bySegment[s]) {
            if (isReceipt(item.lines[i].type)) {
                averageReceipt(item, f, run, item.lines[i]);
                reaverage(run, f);
            }
        }
        for (int i : bySegment[s]) {
            Line& line = item.lines[i];
            if (line.type == QLatin1String("J22")) {
                if (isPriced(line)) {
                    const Scaled q = ReadNumber(line.sl), a = Formats::roundAmount(ReadNumber(line.je));
                    // A priced return enters at its own amount, but the average is not refreshed
                    // until the segment ends, so the segment's other issues keep the same cost.
                    run.q = f.roundQuantity(run.q + q);
                    run.v = Formats::roundAmount(run.v + a);
                    addToLayer(item, f, line.cka, q, a, Layer{line.cka, line.sl, line.dj, Formats::amount(a), QString(), QString()});
                } else {
                    unpricedReturn(item, f, run, line, line.dj);
                }
            } else if (isIssue(line.type)) {
                averageIssue(item, f, run, line, true);
            } else if (line.type == QLatin1String("J24")) {
                averageTransfer(item, f, run, line);
            } else if (line.type == QLatin1String("J27") && !tail) {
                averageAdjustment(item, run, line);
                // Matters when the item has no stock: reaverage then leaves this price in place.
                // Otherwise the average is computed again from value and quantity, which also
                // covers warehouses that were not adjusted.
                run.a = f.price(ReadNumber(line.dj));
            }
        }
        reaverage(run, f);
    }
}

void CostMovingAverage(Item& item, const Context& ctx)
{
    const Formats f = formatsOf(ctx);
    Running run = opening(item, f);
    // Line order decides the cost here. With 10 units worth 50, an issue of 5 costs 25; a receipt
    // of 10 worth 70 after it gives 95 ÷ 15 = 6.33 for the next issue.
    for (Line& line : item.lines) {
        if (isReceipt(line.type)) {
            averageReceipt(item, f, run, line);
        } else if (line.type == QLatin1String("J22")) {
            if (isPriced(line)) {
                // Valued at its amount, as under the monthly average, so stock and the return's total agree.
                const Scaled q = ReadNumber(line.sl), a = Formats::roundAmount(ReadNumber(line.je));
                run.q = f.roundQuantity(run.q + q);
                run.v = Formats::roundAmount(run.v + a);
                const QString price = q.isZero() ? QStringLiteral("0") : f.price(ReadNumber(line.dj));
                addToLayer(item, f, line.cka, q, a, Layer{line.cka, line.sl, price, Formats::amount(a), QString(), QString()});
            } else {
                unpricedReturn(item, f, run, line, f.price(Scaled()));
            }
        } else if (isIssue(line.type)) {
            averageIssue(item, f, run, line, false);
        } else if (line.type == QLatin1String("J24")) {
            averageTransfer(item, f, run, line);
        } else if (line.type == QLatin1String("J27")) {
            averageAdjustment(item, run, line);
        }
        reaverage(run, f);
    }
}

} // namespace JxcCostingWork

namespace JxcCostingBatches {

using namespace JxcCostingWork;
using JxcCostingSteps::Formats;
using vb::Scaled;

int findBatch(const Item& item, const QString& warehouse, const QString& batch)
{
    // Batches match by number, not text, so "007" and "7" are the same batch and an empty pc is
    // batch 0.
    const Scaled number = ReadNumber(batch);
    for (int i = 0; i < item.layers.size(); ++i) {
        if (SameCode(item.layers[i].ckdm, warehouse) && ReadNumber(item.layers[i].pc) == number)
            return i;
    }
    return -1;
}

struct Moved {
    QString cost, unit;
};

// What the line's quantity of its batch costs: the whole value when it is the whole batch, nothing
// when the warehouse does not hold the batch.
Moved batchCost(const Item& item, const Formats& f, const QString& warehouse, const Line& line)
{
    const int i = findBatch(item, warehouse, line.pc);
    if (i < 0)
        return {QStringLiteral("0"), QStringLiteral("0")};
    const Layer& batch = item.layers[i];
    const Scaled q = ReadNumber(line.sl);
    // Taking the whole batch takes its whole value. From 3 units worth 10.00 at 3.33, taking 3
    // costs 10.00, while taking 2 costs 6.66 and leaves 3.34. The unit cost given is the batch's
    // price in both cases.
    const Scaled cost = q != ReadNumber(batch.sl) ? JxcCostingSteps::times(q, ReadNumber(batch.dj)) : ReadNumber(batch.je);
    return {Formats::amount(cost), f.price(ReadNumber(batch.dj))};
}

Moved takeBatch(Item& item, const Formats& f, const QString& warehouse, const Line& line)
{
    const Scaled q = ReadNumber(line.sl);
    const int i = findBatch(item, warehouse, line.pc);
    if (i < 0) {
        // An issue from a batch the warehouse does not hold costs nothing and opens the batch
        // below zero; a later receipt with the same number is added to that layer.
        item.layers.append(Layer{warehouse, f.quantity(-q), QStringLiteral("0"), QStringLiteral("0"), line.pc, line.date});
        return {QStringLiteral("0"), QStringLiteral("0")};
    }
    // Has to run before the batch is changed, because it compares the line with the quantity still
    // held.
    const Moved moved = batchCost(item, f, warehouse, line);
    Layer& batch = item.layers[i];
    const Scaled held = ReadNumber(batch.sl);
    batch.je = q != held ? Formats::amount(ReadNumber(batch.je) - ReadNumber(moved.cost)) : QStringLiteral("0.00");
    batch.sl = f.quantity(held - q);
    return moved;
}

void putBatch(Item& item, const Formats& f, const QString& warehouse, const Line& line, const QString& amount, const QString& unit)
{
    const int i = findBatch(item, warehouse, line.pc);
    if (i < 0) {
        item.layers.append(Layer{warehouse, line.sl, unit, amount, line.pc, line.date});
        return;
    }
    Layer& batch = item.layers[i];
    batch.sl = f.quantity(ReadNumber(batch.sl) + ReadNumber(line.sl));
    batch.je = Formats::amount(ReadNumber(batch.je) + ReadNumber(amount));
    // The latest price replaces the old one and is not averaged: 10 at 5 plus 10 at 6 make 20
    // worth 110 with price 6, so a later issue of 5 costs 30.
    batch.dj = unit;
}

// Every batch of the warehouse, zero and negative ones too, takes the new price.
void adjustBatches(Item& item, const Formats& f, Line& line)
{
    if (item.layers.isEmpty())
        return;
    const Scaled p = ReadNumber(line.dj);
    Scaled d;
    bool any = false;
    for (Layer& batch : item.layers) {
        if (!SameCode(batch.ckdm, line.sl))
            continue;
        const Scaled value = JxcCostingSteps::times(p, ReadNumber(batch.sl));
        // Sums the change over all batches of the warehouse, whose code is in the line's sl. If
        // none matches, the line gets an empty text below instead of 0.00.
        d = Formats::roundAmount(d + Formats::roundAmount(value - ReadNumber(batch.je)));
        batch.je = Formats::amount(value);
        batch.dj = f.price(p);
        any = true;
    }
    line.qian = any ? Formats::amount(d) : QString();
}

} // namespace JxcCostingBatches

namespace JxcCostingWork {

void CostBatches(Item& item, const Context& ctx)
{
    using namespace JxcCostingBatches;
    const Formats f = JxcCostingSteps::formatsOf(ctx);
    // Sorted by warehouse alone; the stable sort keeps the batches of one warehouse in the order
    // they were read.
    std::stable_sort(item.layers.begin(), item.layers.end(), [](const Layer& a, const Layer& b) {
        return QString::compare(a.ckdm, b.ckdm, Qt::CaseInsensitive) < 0;
    });
    for (Line& line : item.lines) {
        if (JxcCostingSteps::isReceipt(line.type) || line.type == QLatin1String("J22")) {
            putBatch(item, f, line.cka, line, line.je, line.dj);
        } else if (JxcCostingSteps::isIssue(line.type)) {
            const Moved moved = takeBatch(item, f, line.cka, line);
            line.danjia = moved.unit;
            line.qian = moved.cost;
        } else if (JxcCostingSteps::movesNothing(line)) {
            // batchCost only reads the layers, so unlike the lot methods this case needs no copy
            // to restore.
            const Moved moved = batchCost(item, f, line.ckb, line);
            line.danjia = moved.unit;
            line.qian = moved.cost;
        } else if (line.type == QLatin1String("J24")) {
            // The cost and price taken from ckb are what cka's batch of the same number receives,
            // so the take must come first.
            const Moved moved = takeBatch(item, f, line.ckb, line);
            putBatch(item, f, line.cka, line, moved.cost, moved.unit);
            line.danjia = moved.unit;
            line.qian = moved.cost;
        } else if (line.type == QLatin1String("J27")) {
            adjustBatches(item, f, line);
        }
    }
}

} // namespace JxcCostingWork
