/*
 * Empties the next month's card table and writes one new row into it for each card of the closing
 * month. Period and table names come from the settings row: month 5 reads gdzc5 and fills gdzc6.
 * The column lists below steer most of the copying, while the depreciation method, the expense
 * account and empty values decide about the remaining columns. The year-of-use base is the one
 * amount that may be worked out anew, from the months since the card's last change. The caller has
 * to hold the transaction, because a cancel stops between two cards with the table partly filled.
 */
#include "periodend/store/AssetRoll.h"

#include "assets/store/DepreciationMethods.h"
#include "core/mdlDAO.h"
#include "platform/vb/vb.h"

#include <QHash>

namespace periodend {

namespace {

bool blank(const QVariant& value) { return vb::IsNull(value) || vb::Trim(vb::CStr(value)).isEmpty(); }

// Accounts whose expense may be charged to an auxiliary item.
QHash<QString, bool> accountsWithItems()
{
    // Keys are upper-cased here and again at the lookup, so the case of an account code does not
    // matter. Only the exact text (无) marks an account as having no items; a null counts as having
    // them. If a code occurs twice, the later row wins.
    QHash<QString, bool> out;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT facctid, Fzhsxm FROM qpyeyjlj"));
    for (; !rs->eof(); rs->moveNext())
        out.insert(vb::CStr(vb::Nz(rs->field(0), QString())).toUpper(),
                   vb::CStr(vb::Nz(rs->field(1), QString())) != QStringLiteral("(无)"));
    return out;
}

// Copied for every card as they stand, nulls included.
const char* const kSameColumns[] = {"daima", "mingcheng", "leibie", "symj", "syqk", "sybm", "kmdm", "rzrq", "zjff",
                                    "jtzjue", "BiMing", "benweibi", "dfbenweibi", "yuanbi", "jingzhi", "dfljzj",
                                    "inhertyz", "inhertljzj", "ljzj", "yjjcz", "bdfs", "decrease", "sygzl", "ysyue",
                                    "changerq"};
// Each pair is the column written, then the closing card's column it is read from. A column such
// as jingzhi is thus carried twice: under its own name and as the opening value qcjingzhi.
const char* const kOpeningCopies[][2] = {
    {"qcjtzjue", "jtzjue"},    {"qcsyqk", "syqk"},         {"qcyjsynx", "yjsynx"},   {"qcyjgzzl", "yjgzzl"},
    {"qcgzldw", "gzldw"},      {"qcbenweibi", "benweibi"}, {"qcdfbenweibi", "dfbenweibi"}, {"qcyuanbi", "yuanbi"},
    {"qcjingzhi", "jingzhi"},  {"qcljzj", "ljzj"},         {"qcinhertyz", "inhertyz"}, {"qcinhertljzj", "inhertljzj"},
    {"qcdfljzj", "dfljzj"},    {"qcyjjcz", "yjjcz"},       {"qczjff", "zjff"},       {"qcdecrease", "decrease"},
    {"qcsygzl", "sygzl"},      {"qcyngzlf", "yngzlf"},     {"qcysyue", "ysyue"},     {"qcchangerq", "changerq"}};
const char* const kYearTotals[] = {"bnyztz", "bnyzjs", "bnzjtz", "bnzjjs", "bnjtzj", "bnncyz", "bnncljzj"};

QString name(const char* column) { return QString::fromLatin1(column); }

// The year-of-use base of the next month. Stored without separators, so that a later Val reads the
// whole amount.
QVariant yearOfUseBase(const jet::Recordset& card, const QDate& period)
{
    // The stored base is the fallback: it is kept when the card has no valid change date or no
    // carried base results, and a null becomes "0.00".
    const QVariant old = card.field(QStringLiteral("bnljzje"));
    const QVariant changeDate = card.field(QStringLiteral("changerq"));
    const auto changed = vb::IsDate(changeDate) ? vb::toDateTime(vb::CDate(changeDate)) : std::nullopt;
    if (changed)
        if (const auto base = DepreciationMethods::CarriedYearOfUseBase(card, MonthsOfUse(changed->date(), period)))
            return base->toText();
    return vb::IsNull(old) ? QVariant(QStringLiteral("0.00")) : old;
}

} // namespace

// Counts calendar months and ignores the days. Changed in March 2023, a period of March 2024 gives
// 12 + 0 + 1 = 13, and one of February 2024 gives 12. A change within the period itself gives 1.
int MonthsOfUse(const QDate& changed, const QDate& period)
{
    return (period.year() - changed.year()) * 12 + period.month() - changed.month() + 1;
}

bool RollAssetCards(const std::function<bool(int percent)>& progress)
{
    auto settings = mdlDAO::OpenRecordset(QStringLiteral("SELECT UE, iJ, ri FROM qpls"));
    const int month = int(vb::Val(settings->field(0)));
    // A null or zero day becomes 1, as QDate has no day 0.
    const QDate period(int(vb::Val(settings->field(1))), month, std::max(1, int(vb::Val(vb::Nz(settings->field(2), 1)))));
    // December has no following table in this scheme, so the roll counts as done, with nothing
    // deleted and no progress reported.
    if (month == 12)
        return true;
    const QString next = QStringLiteral("gdzc") + QString::number(month + 1);
    // Clearing first lets the roll be repeated without doubling the cards.
    mdlDAO::ExecuteSql(QStringLiteral("delete * from ") + next);
    const QHash<QString, bool> itemAccounts = accountsWithItems();
    auto cards = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM gdzc") + QString::number(month));
    auto target = mdlDAO::OpenRecordset(next, jet::dbOpenDynaset);
    const int n = cards->recordCount();
    int written = 0;
    for (; !cards->eof(); cards->moveNext()) {
        const jet::Recordset& c = *cards;
        auto get = [&c](const char* column) { return c.field(name(column)); };
        const bool workload = vb::Trim(vb::CStr(vb::Nz(get("zjff"), QString()))) == QStringLiteral("工作量法");
        target->addNew();
        for (const char* column : kSameColumns)
            target->setField(name(column), get(column));
        // A blank value is not written, so the new row keeps the column's default.
        for (const char* column : {"xinghao", "cfdd", "huilv"})
            if (!blank(get(column)))
                target->setField(name(column), get(column));
        // An account missing from the table counts as having no items, and these three columns are
        // then left unset.
        if (itemAccounts.value(vb::CStr(vb::Nz(get("kmdm"), QString())).toUpper(), false))
            for (const char* column : {"zjid", "zjkmname", "zjhskm"})
                target->setField(name(column), get(column));
        // A card carries the columns of its own method only. The opening copies below read from
        // the closing card, not the new row, so they are filled under either method.
        if (!workload)
            target->setField(QStringLiteral("yjsynx"), get("yjsynx"));
        else
            for (const char* column : {"yjgzzl", "gzldw", "changegzl"})
                target->setField(name(column), get(column));
        for (const auto& copy : kOpeningCopies)
            target->setField(name(copy[0]), get(copy[1]));
        // A workload card whose sygzl has come down to 0 gets the period's date, such as
        // 2024-05-01, as qcgdzcbf, and its gdzcbf stays unset. Other cards pass gdzcbf on to both
        // columns.
        if (workload && vb::Val(get("sygzl")) == 0) {
            target->setField(QStringLiteral("qcgdzcbf"), period.toString(QStringLiteral("yyyy-MM-dd")));
        } else {
            target->setField(QStringLiteral("qcgdzcbf"), get("gdzcbf"));
            target->setField(QStringLiteral("gdzcbf"), get("gdzcbf"));
        }
        target->setField(QStringLiteral("bnljzje"), yearOfUseBase(c, period));
        for (const char* column : kYearTotals)
            if (!vb::IsNull(get(column)))
                target->setField(name(column), get(column));
        target->update();
        // Asked after the row is stored but before it is counted: four cards report 0, 25, 50 and
        // 75, so 100 is left to the caller.
        if (progress && !progress(n == 0 ? 100 : written * 100 / n))
            return false;
        ++written;
    }
    return true;
}

} // namespace periodend
