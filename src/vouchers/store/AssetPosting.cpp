// Asset cards brought up to the month by posting. Amounts are read with thousands separators and
// written "##,##0.00"; every amount is whole cents, so a net value reaching its residual value is
// recognised exactly.
#include "vouchers/store/AssetPosting.h"

#include "core/mdlDAO.h"
#include "vouchers/store/VoucherTables.h"

#include <QSet>
#include <optional>

namespace {

const QString kWorkload = QStringLiteral("工作量法");

vb::Cents amount(const jet::Recordset& rs, const QString& column) { return VoucherTables::ReadCents(rs.field(column)); }

QString grouped(vb::Cents value) { return value.toGrouped(); }

double number(const QVariant& value) { return vb::Val(vb::Nz(value, QString())); }

// Not Null, not blank and not numerically 0.
bool isNonZero(const QVariant& value)
{
    return !value.isNull() && !vb::CStr(value).trimmed().isEmpty() && vb::Val(value) != 0;
}

std::optional<QDate> dateOf(const QVariant& value)
{
    if (value.isNull() || !vb::IsDate(value))
        return std::nullopt;
    return vb::toDateTime(vb::CDate(value))->date();
}

// Months from one date to another; the days do not count.
int monthsBetween(const QDate& from, const QDate& to) { return 12 * (to.year() - from.year()) + to.month() - from.month(); }

// An end-of-depreciation column holds a date when its leading number is not 0.
bool holdsDate(const QVariant& value) { return !value.isNull() && vb::Val(value) != 0; }

QString wholeText(double value) { return vb::CStr(value); }

// An "other" change: the card continues from the change's values with its life or workload extended.
void applyOtherChange(jet::Recordset& card, const jet::Recordset& change, const QDate& entered)
{
    auto field = [&](const QString& column) { return card.field(column); };
    auto fromChange = [&](const QString& column) { return change.field(column); };
    auto clearEnd = [&] {
        card.setField(QStringLiteral("gdzcbf"), QVariant());
        card.setField(QStringLiteral("qcgdzcbf"), QVariant());
    };
    card.edit();
    card.setField(QStringLiteral("inhertyz"), fromChange(QStringLiteral("jingzhibd")));
    card.setField(QStringLiteral("inhertljzj"), fromChange(QStringLiteral("ljzjbd")));
    const auto startOfMonth = dateOf(field(QStringLiteral("qcchangerq")));
    const int used = startOfMonth ? monthsBetween(*startOfMonth, entered) - 1 : -1;
    card.setField(QStringLiteral("ysyue"), QString::number(used));
    card.setField(QStringLiteral("changerq"), fromChange(QStringLiteral("rzrq")));
    card.setField(QStringLiteral("zjff"), fromChange(QStringLiteral("zjff")));
    const bool ended = holdsDate(field(QStringLiteral("gdzcbf")));
    const bool wasWorkload = vb::CBool(vb::Nz(field(QStringLiteral("qcyngzlf")), true));
    if (vb::CStr(vb::Nz(fromChange(QStringLiteral("zjff")))) != kWorkload) {
        const double years = number(fromChange(QStringLiteral("yjsynx")));
        if (!wasWorkload) {
            if (ended && years != 0)
                clearEnd();
            card.setField(QStringLiteral("yjsynx"), wholeText(years + number(field(QStringLiteral("yjsynx")))));
        } else {
            if (ended)
                clearEnd();
            card.setField(QStringLiteral("yjsynx"), wholeText(years));
            card.setField(QStringLiteral("gzldw"), QString());
        }
        card.setField(QStringLiteral("yngzlf"), false);
        const double counted = number(field(QStringLiteral("jtzjue")));
        card.setField(QStringLiteral("jtzjue"),
                      wholeText(years != 0 ? counted + years * 12 - used - 1 : counted - used - 1));
    } else {
        const double work = number(fromChange(QStringLiteral("yjgzzl")));
        const QVariant openingWork = field(QStringLiteral("qcyjgzzl"));
        if (openingWork.isNull() || vb::CStr(openingWork) == QStringLiteral("0") || wasWorkload) {
            if (ended && work != 0)
                clearEnd();
            const double total = work + number(field(QStringLiteral("yjgzzl")));
            card.setField(QStringLiteral("yjgzzl"), wholeText(total));
            card.setField(QStringLiteral("gzldw"), fromChange(QStringLiteral("gzldw")));
            card.setField(QStringLiteral("changegzl"), wholeText(number(field(QStringLiteral("qcsygzl"))) + total));
            card.setField(QStringLiteral("sygzl"), wholeText(total));
            card.setField(QStringLiteral("jtzjue"), wholeText(number(field(QStringLiteral("qcjtzjue")))
                                                              - number(field(QStringLiteral("qcysyue")))));
        } else {
            if (ended)
                clearEnd();
            card.setField(QStringLiteral("yjgzzl"), wholeText(work));
            card.setField(QStringLiteral("gzldw"), fromChange(QStringLiteral("gzldw")));
            card.setField(QStringLiteral("sygzl"), wholeText(work));
            card.setField(QStringLiteral("changegzl"), wholeText(work));
        }
        card.setField(QStringLiteral("yngzlf"), true);
    }
    // A method not in the list adds the second cost amount, as a method of the other style would.
    const QString method = vb::Mid(vb::CStr(vb::Nz(fromChange(QStringLiteral("bdfs")))), 4);
    const bool firstCost = vb::CBool(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT style FROM gdzcbdb WHERE name = ")
                                                               + mdlDAO::QuoteSql(method)),
                                            false));
    const vb::Cents cost = amount(card, QStringLiteral("benweibi"))
                           + amount(change, firstCost ? QStringLiteral("benweibi") : QStringLiteral("dfbenweibi"));
    const vb::Cents depreciated = amount(card, QStringLiteral("inhertljzj"));
    const vb::Cents net = cost - depreciated;
    const vb::Cents residual = amount(card, QStringLiteral("yjjcz")) + amount(change, QStringLiteral("yjjcz"));
    card.setField(QStringLiteral("benweibi"), grouped(cost));
    card.setField(QStringLiteral("dfljzj"), grouped(depreciated));
    card.setField(QStringLiteral("jingzhi"), grouped(net));
    card.setField(QStringLiteral("yjjcz"), grouped(residual));
    if (net <= residual)
        card.setField(QStringLiteral("gdzcbf"), fromChange(QStringLiteral("rzrq")));
    card.update();
}

} // namespace

AssetPosting::AssetPosting(int month, const QString& periodKey)
    : month_(month), periodKey_(periodKey), cardTable_(QStringLiteral("gdzc") + QString::number(month))
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT ij, ue, ri FROM qpls"));
    const int year = vb::CInt(rs->field(0));
    today_ = QDate(year, vb::CInt(rs->field(1)), vb::CInt(rs->field(2)));
    periodStart_ = QDate(year, month, 1);
    rs->close();
}

void AssetPosting::PostAssetChanges()
{
    if (depreciationDue())
        postDepreciation();
    postChanges();
}

// The month's depreciation reaches the cards once: with the first posting of its voucher.
bool AssetPosting::depreciationDue() const
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT TOP 1 fposted FROM xpzk WHERE fperiod = ")
                                    + mdlDAO::QuoteSql(periodKey_) + QStringLiteral(" AND fmodule = 'FD'"));
    const bool due = !rs->eof() && !vb::CBool(rs->field(0));
    rs->close();
    return due;
}

void AssetPosting::postDepreciation()
{
    auto card = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM ") + mdlDAO::QuoteIdentifier(cardTable_),
                                      jet::dbOpenDynaset);
    for (; !card->eof(); card->moveNext()) {
        card->edit();
        const QVariant monthly = card->field(QStringLiteral("jtzje"));
        if (monthly.isNull() || vb::CStr(monthly).trimmed().isEmpty()) {
            card->setField(QStringLiteral("dfljzj"), card->field(QStringLiteral("inhertljzj")));
            card->update();
            continue;
        }
        const vb::Cents d = VoucherTables::ReadCents(monthly);
        const vb::Cents net = amount(*card, QStringLiteral("jingzhi")) - d;
        auto months = [&](const QString& column) {
            const QVariant v = card->field(column);
            return isNonZero(v) ? vb::Val(v) : 0.0;
        };
        const bool changedThisMonth =
            months(QStringLiteral("jtzjue")) != months(QStringLiteral("qcjtzjue"))
            || amount(*card, QStringLiteral("qcinhertyz")) != amount(*card, QStringLiteral("inhertyz"))
            || amount(*card, QStringLiteral("qcyjjcz")) != amount(*card, QStringLiteral("yjjcz"));
        card->setField(QStringLiteral("jingzhi"), grouped(net));
        if (changedThisMonth)
            card->setField(QStringLiteral("inhertyz"), grouped(amount(*card, QStringLiteral("inhertyz")) - d));
        card->setField(QStringLiteral("inhertljzj"), grouped(amount(*card, QStringLiteral("inhertljzj")) + d));
        card->setField(QStringLiteral("dfljzj"), grouped(amount(*card, QStringLiteral("dfljzj")) + d));

        const bool workload = vb::CStr(vb::Nz(card->field(QStringLiteral("zjff")))) == kWorkload;
        const auto changed = dateOf(card->field(QStringLiteral("changerq")));
        const QVariant counted = card->field(QStringLiteral("jtzjue"));
        const bool lifeUsed = !workload && changed && !counted.isNull()
                              && vb::CStr(counted) == QString::number(monthsBetween(*changed, today_));
        const bool workUsed = workload && number(card->field(QStringLiteral("sygzl"))) == 0;
        if (lifeUsed || workUsed || net - amount(*card, QStringLiteral("yjjcz")) <= vb::Cents())
            card->setField(QStringLiteral("gdzcbf"), today_.toString(QStringLiteral("yyyy-MM-dd")));
        card->update();
    }
    card->close();
}

void AssetPosting::postChanges()
{
    auto change = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM gdzcmxb WHERE fposted = False AND fperiod = ")
                                            + mdlDAO::QuoteSql(periodKey_),
                                        jet::dbOpenDynaset);
    auto cards = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM ") + mdlDAO::QuoteIdentifier(cardTable_),
                                       jet::dbOpenDynaset);
    // A change's columns that a card also has; the card table may lack some of the list's.
    QSet<QString> cardColumns;
    for (int i = 0; i < cards->fieldCount(); ++i)
        cardColumns.insert(cards->fieldName(i).toLower());
    auto copy = [&](const QString& column, const QString& from) {
        if (cardColumns.contains(column.toLower()))
            cards->setField(column, change->field(from));
    };
    auto findCard = [&](const QVariant& code) {
        cards->findFirst(QStringLiteral("daima = ") + mdlDAO::QuoteSql(vb::CStr(vb::Nz(code))));
        return !cards->noMatch();
    };

    for (; !change->eof(); change->moveNext()) {
        const auto entered = dateOf(change->field(QStringLiteral("rzrq")));
        if (!entered || entered->month() != month_)
            continue;
        const QString kind = vb::Left(vb::CStr(vb::Nz(change->field(QStringLiteral("bdfs")))), 2);
        const QVariant code = change->field(QStringLiteral("daima"));
        if (kind == QStringLiteral("增加")) {
            cards->addNew();
            for (const char* column : {"daima", "mingcheng", "xinghao", "leibie", "syqk", "sybm", "symj", "cfdd", "kmdm",
                                       "zjff", "biming", "huilv", "benweibi", "yuanbi", "jingzhi", "dfljzj", "yjjcz", "bdfs"})
                copy(QString::fromLatin1(column), QString::fromLatin1(column));
            const QString account = vb::CStr(vb::Nz(change->field(QStringLiteral("kmdm"))));
            const QString category = vb::CStr(vb::Nz(mdlDAO::GetScalar(
                QStringLiteral("SELECT fzhsxm FROM qpyeyjlj WHERE Facctid = ") + mdlDAO::QuoteSql(account))));
            if (!category.isEmpty() && category != QStringLiteral("(无)"))
                for (const char* column : {"zjid", "zjkmname", "zjhskm"})
                    copy(QString::fromLatin1(column), QString::fromLatin1(column));
            copy(QStringLiteral("rzrq"), QStringLiteral("rzrq"));
            copy(QStringLiteral("changerq"), QStringLiteral("rzrq"));
            if (change->field(QStringLiteral("gzldw")).isNull()) {
                copy(QStringLiteral("yjsynx"), QStringLiteral("yjsynx"));
                cards->setField(QStringLiteral("jtzjue"), wholeText(number(change->field(QStringLiteral("yjsynx"))) * 12));
            } else {
                copy(QStringLiteral("yjgzzl"), QStringLiteral("yjgzzl"));
                copy(QStringLiteral("gzldw"), QStringLiteral("gzldw"));
                copy(QStringLiteral("sygzl"), QStringLiteral("yjgzzl"));
                copy(QStringLiteral("changegzl"), QStringLiteral("yjgzzl"));
                cards->setField(QStringLiteral("yngzlf"), true);
            }
            if (amount(*change, QStringLiteral("dfljzj")).isZero()) {
                copy(QStringLiteral("inhertyz"), QStringLiteral("benweibi"));
            } else {
                copy(QStringLiteral("inhertyz"), QStringLiteral("jingzhi"));
                // bought already written down to nothing: its depreciation ended on entry
                if (amount(*change, QStringLiteral("jingzhi")).isZero()) {
                    copy(QStringLiteral("gdzcbf"), QStringLiteral("rzrq"));
                    copy(QStringLiteral("qcgdzcbf"), QStringLiteral("rzrq"));
                }
            }
            cards->setField(QStringLiteral("ysyue"), QString::number(monthsBetween(periodStart_, *entered) + 1));
            copy(QStringLiteral("inhertljzj"), QStringLiteral("dfljzj"));
            cards->update();
        } else if (kind == QStringLiteral("减少")) {
            if (findCard(code)) {
                cards->edit();
                cards->setField(QStringLiteral("decrease"), true);
                cards->setField(QStringLiteral("ysyue"), QString::number(monthsBetween(periodStart_, *entered) + 1));
                cards->update();
            }
        } else if (kind == QStringLiteral("其他")) {
            if (findCard(code))
                applyOtherChange(*cards, *change, *entered);
        }
        change->edit();
        change->setField(QStringLiteral("fposted"), true);
        change->update();
    }
    cards->close();
    change->close();
}
