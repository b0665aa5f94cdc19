/*
 * Carries the batch of pending asset changes over to the cards of a month's table. Each row is
 * compared with its card: when cost and accumulated depreciation stay the same, the change is
 * applied, its voucher rows are deleted and it leaves the batch. When an amount moves, the row
 * stays in the batch, and the card takes the description and, for some increases, a new method.
 * ReadBatchAmounts makes the same comparison without writing, so to see the whole batch it has to
 * run before ApplyChangeToPeriodCard.
 */
#include "assets/store/PeriodCardChange.h"

#include "assets/store/AssetTables.h"
#include "core/OperatorTables.h"
#include "core/mdlDAO.h"

#include <QDate>

namespace PeriodCardChange {

int MonthsBetween(const QString& a, const QString& b);

namespace {

const QString kWorkload = QStringLiteral("工作量法");

QString q(const QString& text) { return mdlDAO::QuoteSql(text); }
QString text(const jet::Recordset& rs, const char* column) { return AssetTables::TextOf(rs.field(QString::fromLatin1(column))); }
int count(const jet::Recordset& rs, const char* column) { return int(vb::Val(text(rs, column))); }
// Blank amounts compare as 0.00.
vb::Cents amount(const jet::Recordset& rs, const char* column)
{
    const auto parsed = vb::Cents::tryParse(rs.field(QString::fromLatin1(column)));
    return parsed ? *parsed : vb::Cents();
}

// Needs only year and month: "2024-3-15" gives 2024 and 3. On a false answer the two outputs are
// not to be used.
bool yearMonth(const QString& date, int& year, int& month)
{
    const QStringList parts = date.trimmed().left(10).split(u'-');
    if (parts.size() < 2)
        return false;
    year = int(vb::Val(parts[0]));
    month = int(vb::Val(parts[1]));
    return year > 0 && month > 0;
}

// Pads the parts, so "2024-3-5" becomes "2024-03-05"; text with fewer than three parts comes back
// unchanged.
QString isoDate(const QString& date)
{
    const QStringList parts = date.trimmed().left(10).split(u'-');
    if (parts.size() < 3)
        return date;
    return QStringLiteral("%1-%2-%3").arg(int(vb::Val(parts[0])), 4, 10, QChar(u'0'))
        .arg(int(vb::Val(parts[1])), 2, 10, QChar(u'0'))
        .arg(int(vb::Val(parts[2])), 2, 10, QChar(u'0'));
}

// Works on a row it does not own. The caller opens the edit before the first set and calls update
// afterwards. Reads after a set are expected to return the new value, which the calculations below
// rely on.
class CardRow {
public:
    explicit CardRow(jet::Recordset& rs) : rs_(rs) {}
    QString get(const char* c) const { return text(rs_, c); }
    int num(const char* c) const { return count(rs_, c); }
    vb::Cents money(const char* c) const { return amount(rs_, c); }
    void set(const char* c, const QVariant& v) { rs_.setField(QString::fromLatin1(c), v); }
    void setNum(const char* c, int v) { set(c, QString::number(v)); }

    // The stamp is a date read as a number: "2024-03-31" gives 2024, so it counts as set; Null,
    // blank or 0 does not.
    bool scrapped() const
    {
        const QVariant v = rs_.field(QStringLiteral("gdzcbf"));
        return !v.isNull() && v.isValid() && vb::Val(AssetTables::TextOf(v)) != 0;
    }
    void clearScrapped()
    {
        set("gdzcbf", QVariant());
        set("qcgdzcbf", QVariant());
    }
    // The residual value above the depreciation base marks the asset fully depreciated at the last change.
    void stampScrapped()
    {
        // With yjjcz 500.00, inhertyz 450.00 and changerq "2024-3-5" the stamp is 2024-03-05.
        // Callers therefore set inhertyz before they come here.
        if (money("yjjcz") > money("inhertyz"))
            set("gdzcbf", isoDate(get("changerq")));
        else
            clearScrapped();
    }
    void takeResidual(const jet::Recordset& r)
    {
        // An equal residual value leaves the stamp untouched. Otherwise yjjcz is stored first,
        // because the stamping reads it back.
        if (money("yjjcz") != amount(r, "yjjczbd")) {
            set("yjjcz", text(r, "yjjczbd"));
            stampScrapped();
        }
    }
    // A change in the same month as the last one counts as one month used, not 0.
    void setMonthsUsed(int months) { setNum("ysyue", months == 0 ? 1 : months); }

private:
    jet::Recordset& rs_;
};

void copyDescription(const jet::Recordset& from, jet::Recordset& to, bool withItems)
{
    for (const char* c : {"mingcheng", "xinghao", "leibie", "symj", "syqk", "sybm", "cfdd", "kmdm"})
        to.setField(QString::fromLatin1(c), from.field(QString::fromLatin1(c)));
    if (withItems)
        for (const char* c : {"zjid", "zjkmname", "zjhskm"})
            to.setField(QString::fromLatin1(c), from.field(QString::fromLatin1(c)));
}

bool accountKeepsItems(const QString& code)
{
    const QVariant items = mdlDAO::GetScalar(QStringLiteral("SELECT Fzhsxm FROM kjkm WHERE facctid = ") + q(code));
    return AssetTables::TextOf(items) != QStringLiteral("(无)");
}

// Applies a change without amounts in one of three ways: the method changes, a time-based method
// stays, or the workload method stays. The change's yjsynx is a difference to add to the card's
// years; its yjgzzl is the full total on a switch to workload but a difference when workload
// stays.
void applyWithoutAmount(CardRow& c, const jet::Recordset& r, const QString& entryDate)
{
    const QString newMethod = text(r, "zjff");
    const int lifeChange = count(r, "yjsynx");
    const int workChange = count(r, "yjgzzl");
    if (newMethod != c.get("zjff")) {
        c.set("zjff", newMethod);
        c.set("inhertyz", text(r, "jingzhibd"));
        c.set("inhertljzj", text(r, "ljzjbd"));
        // Has to read the card's changerq before the new date is stored at the end of this branch.
        c.setNum("ysyue", MonthsBetween(c.get("changerq"), text(r, "rzrq")));
        if (newMethod != kWorkload) {
            c.setNum("jtzjue", c.num("yjsynx") * 12 - c.num("ysyue"));
            c.setNum("yjsynx", c.num("yjsynx") + lifeChange);
            if (c.scrapped() && lifeChange != 0)
                c.clearScrapped();
        } else {
            if (c.scrapped())
                c.clearScrapped();
            c.set("yjgzzl", text(r, "yjgzzl"));
            c.set("sygzl", text(r, "yjgzzl"));
            c.set("gzldw", r.field(QStringLiteral("gzldw")));
            c.set("changegzl", text(r, "yjgzzl"));
            if (c.get("qcysyue").isEmpty())
                c.setNum("qcysyue", 0);
            // Months left at the opening less months used by then: 60 and 12 give 48.
            c.setNum("jtzjue", c.num("qcjtzjue") - c.num("qcysyue"));
        }
        const int used = c.num("ysyue");
        // Stores one month less than counted, 5 becoming 4, but turns 0 into 1. It comes after the
        // time-based jtzjue above, which uses the full count.
        c.setNum("ysyue", used != 0 ? used - 1 : 1);
        c.takeResidual(r);
        c.set("changerq", text(r, "rzrq"));
        return;
    }
    if (newMethod != kWorkload) {
        c.setNum("yjsynx", c.num("yjsynx") + lifeChange);
        if (c.scrapped() && lifeChange != 0)
            c.clearScrapped();
        // When neither life nor residual value changes, the base figures, the month counts and
        // changerq all stay as they are.
        if (lifeChange != 0 || amount(r, "yjjczbd") != c.money("yjjcz")) {
            c.set("inhertyz", text(r, "jingzhibd"));
            c.set("inhertljzj", text(r, "ljzjbd"));
            // Runs before changerq is replaced, so a stamp set here carries the date of the
            // previous change.
            c.takeResidual(r);
            c.setMonthsUsed(MonthsBetween(c.get("qcchangerq"), text(r, "rzrq")));
            // Uses the life already changed above: 5 years plus 1 is 72 months, and with rzrq in
            // 2022-01 and an entry date in 2024-03, 26 are gone and 46 remain.
            c.setNum("jtzjue", c.num("yjsynx") * 12 - MonthsBetween(c.get("rzrq"), entryDate));
            c.set("changerq", text(r, "rzrq"));
        }
        return;
    }
    // The change holds a difference here: 1000 on the card and 200 in the change give 1200, while
    // changegzl keeps the 200.
    c.setNum("yjgzzl", c.num("yjgzzl") + workChange);
    c.set("gzldw", r.field(QStringLiteral("gzldw")));
    c.setNum("sygzl", c.num("yjgzzl"));
    c.set("changegzl", text(r, "yjgzzl"));
    if (c.get("qcysyue").isEmpty())
        c.setNum("qcysyue", 0);
    c.setNum("jtzjue", c.num("qcjtzjue") - c.num("qcysyue"));
    if (c.scrapped() && workChange != 0)
        c.clearScrapped();
    // The original asks for an unchanged residual value here, where the time-based case asks for a changed one.
    if (workChange != 0 || amount(r, "yjjczbd") == c.money("yjjcz")) {
        c.set("inhertyz", text(r, "jingzhibd"));
        c.set("inhertljzj", text(r, "ljzjbd"));
        c.setMonthsUsed(MonthsBetween(c.get("changerq"), text(r, "rzrq")));
        c.set("changerq", text(r, "rzrq"));
    }
    c.takeResidual(r);
}

// Unlike applyWithoutAmount, this replaces the card's yjsynx with the one in the change instead of
// adding it. The caller uses it only when workload is the old or the new method.
void applyMethodSwitchOfIncrease(CardRow& c, const jet::Recordset& r)
{
    const QString newMethod = text(r, "zjff");
    c.set("zjff", newMethod);
    if (newMethod == kWorkload) {
        c.set("yjgzzl", text(r, "yjgzzl"));
        c.set("gzldw", r.field(QStringLiteral("gzldw")));
        c.set("sygzl", text(r, "yjgzzl"));
    } else {
        c.set("yjsynx", text(r, "yjsynx"));
    }
    c.set("inhertyz", text(r, "jingzhibd"));
    c.set("inhertljzj", text(r, "ljzjbd"));
    c.setMonthsUsed(MonthsBetween(c.get("changerq"), text(r, "rzrq")));
    c.set("changerq", text(r, "rzrq"));
}

} // namespace

// Counts calendar months and ignores the day: 2023-11 to 2024-02 is 3, and 2024-01-31 to
// 2024-02-01 is 1. The result is negative when b is earlier, and 0 when either date cannot be
// read.
int MonthsBetween(const QString& a, const QString& b)
{
    int ya = 0, ma = 0, yb = 0, mb = 0;
    if (!yearMonth(a, ya, ma) || !yearMonth(b, yb, mb))
        return 0;
    return (yb * 12 + mb) - (ya * 12 + ma);
}

namespace {

QString batchRows() { return QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(mdlDAO::QuoteIdentifier(OperatorTables::kPendingAssetChanges)); }

jet::RecordsetPtr cardOf(const QString& usetable, const QString& code, int type)
{
    return mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE daima = %2").arg(mdlDAO::QuoteIdentifier(usetable), q(code)), type);
}

// A change that leaves the card's cost and accumulated depreciation as they are needs no voucher.
bool movesNoAmount(const jet::Recordset& change, const jet::Recordset& card)
{
    return amount(change, "benweibibd") == amount(card, "benweibi") && amount(change, "ljzjbd") == amount(card, "dfljzj");
}

} // namespace

BatchAmounts ReadBatchAmounts(const QString& usetable)
{
    BatchAmounts amounts;
    for (auto batch = mdlDAO::OpenRecordset(batchRows()); !batch->eof(); batch->moveNext()) {
        const QString code = text(*batch, "daima");
        auto card = cardOf(usetable, code, jet::dbOpenSnapshot);
        // A row whose asset has no card in this table is counted on neither side.
        if (card->eof())
            continue;
        if (movesNoAmount(*batch, *card))
            amounts.withoutAmount.insert(code);
        else
            amounts.movesAmount = true;
    }
    return amounts;
}

// Answers true when at least one row with a card moves an amount. Those rows remain in the batch.
bool ApplyChangeToPeriodCard(const QString& usetable, const QString& entryDate)
{
    bool movesAmount = false;
    auto batch = mdlDAO::OpenRecordset(batchRows(), jet::dbOpenDynaset);
    while (!batch->eof()) {
        jet::Recordset& r = *batch;
        const QString code = text(r, "daima");
        const bool withItems = accountKeepsItems(text(r, "kmdm"));

        // The gdzcmxb records take the new description before the card is looked up, so they are
        // updated even when this table has no card for the asset.
        auto records = mdlDAO::OpenRecordset(QStringLiteral("select * from gdzcmxb where daima=") + q(code), jet::dbOpenDynaset);
        for (; !records->eof(); records->moveNext()) {
            records->edit();
            copyDescription(r, *records, withItems);
            records->update();
        }
        records->close();

        auto card = cardOf(usetable, code, jet::dbOpenDynaset);
        if (card->eof()) {
            batch->moveNext();
            continue;
        }
        const QString method = AssetTables::ChangeMethod(text(r, "bdfs"));
        // A method without a row in gdzcbdb, or with a Null style, is not treated as an increase.
        const bool increase = vb::CBool(vb::Nz(
            mdlDAO::GetScalar(QStringLiteral("SELECT style FROM gdzcbdb WHERE name = ") + q(method)), false));

        card->edit();
        CardRow c(*card);
        copyDescription(r, *card, withItems);
        if (!withItems) {
            c.set("zjid", QString());
            c.set("zjkmname", QString());
            c.set("zjhskm", QStringLiteral("(无)"));
        }
        // Still compares against the stored amounts, since the description copied above touches
        // neither benweibi nor dfljzj.
        if (movesNoAmount(r, *card)) {
            applyWithoutAmount(c, r, entryDate);
            card->update();
            card->close();
            // Built from the batch row's own voucher word, number and period, so it has to run
            // before that row is removed.
            mdlDAO::ExecuteSql(QStringLiteral("delete * from xpzk where xpzk.fgroup=%1 and xpzk.fnum=%2 and fperiod=%3")
                                   .arg(q(text(r, "pzzz")), q(text(r, "pzzh")), q(text(r, "fperiod"))));
            batch->remove();
            if (!batch->eof())
                batch->moveNext();
            continue;
        }
        movesAmount = true;
        const QString newMethod = text(r, "zjff");
        // Only the method and its base figures are written here; the card's cost and accumulated
        // depreciation are left as they were.
        if (increase && newMethod != c.get("zjff") && (newMethod == kWorkload || c.get("zjff") == kWorkload))
            applyMethodSwitchOfIncrease(c, r);
        card->update();
        card->close();
        batch->moveNext();
    }
    return movesAmount;
}

} // namespace PeriodCardChange
