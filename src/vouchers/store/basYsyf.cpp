#include "vouchers/store/basYsyf.h"

#include "core/mdlDAO.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace basYsyf {

QString WrittenOffTotal;

namespace {

const QString kRelations = QStringLiteral("hexiao_guanxibiao");

QString q(const QString& text) { return mdlDAO::QuoteSql(text); }
QString textOf(const QVariant& value) { return vb::Trim(vb::CStr(vb::Nz(value, QString()))); }

// Stored cents texts ("##0") and voucher amounts in yuan, both as whole cents.
qint64 storedCents(const QVariant& value) { return std::llround(vb::Val(value)); }
qint64 yuanToCents(const QVariant& value) { return vb::ValCents(value).cents(); }

LineKey sideOf(const jet::Recordset& rs, const char* suffix)
{
    const QString s = QString::fromLatin1(suffix);
    return {textOf(rs.field(QStringLiteral("pzz") + s)), textOf(rs.field(QStringLiteral("pnum") + s)),
            textOf(rs.field(QStringLiteral("pyear") + s)), textOf(rs.field(QStringLiteral("pmonth") + s)),
            textOf(rs.field(QStringLiteral("pzflh") + s))};
}

// The relation rows of one account, in table order.
struct Relation {
    QString x;
    QString y;
    qint64 settled = 0;
};

std::vector<Relation> relationsOf(const QString& accountKey)
{
    std::vector<Relation> out;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM hexiao_guanxibiao WHERE hexiaokjkm = ")
                                    + q(accountKey));
    for (; !rs->eof(); rs->moveNext())
        out.push_back({sideOf(*rs, "x").normalized(), sideOf(*rs, "y").normalized(),
                       storedCents(rs->field(QStringLiteral("pzxyje")))});
    return out;
}

qint64 settledOn(const std::vector<Relation>& relations, const QString& line)
{
    qint64 total = 0;
    for (const Relation& r : relations)
        if (r.x == line || r.y == line)
            total += r.settled; // a row with the line on both sides counts once
    return total;
}

QString lineKeyOfVoucherRow(const jet::Recordset& rs)
{
    const QVariant date = rs.field(QStringLiteral("fdate"));
    const QString year = vb::IsNull(date) ? QString() : QString::number(vb::Year(date));
    return LineKey{textOf(rs.field(QStringLiteral("fgroup"))), textOf(rs.field(QStringLiteral("fnum"))), year,
                   textOf(rs.field(QStringLiteral("ue"))), textOf(rs.field(QStringLiteral("fcash")))}
        .normalized();
}

// ---- the year-end rebuild, step by step

struct RebuildAccount {
    QString key;
    QString opening; // wlqcs as stored
};

QDate caStartDate()
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT wlqyn, wlqyy FROM qpls"));
    const int year = rs->eof() ? 0 : int(vb::Val(vb::Nz(rs->field(0), QStringLiteral("0"))));
    const int month = rs->eof() ? 0 : int(vb::Val(vb::Nz(rs->field(1), QStringLiteral("0"))));
    return QDate(std::max(year, 100), std::clamp(month, 1, 12), 1);
}

std::vector<RebuildAccount> listRebuildAccounts(const QDate& start)
{
    std::vector<RebuildAccount> out;
    if (!mdlDAO::RecordExists(QStringLiteral("qpyeyjlj"), QStringLiteral("kmxz = '往来科目'")))
        return out;
    const QString startLiteral = mdlDAO::SqlLiteral(QDateTime(start, QTime(0, 0)));
    // An account without a line this year still holds the open lines carried from earlier years.
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT a.facctid, a.wlqcs FROM qpyeyjlj AS a WHERE a.kmxz = '往来科目' "
                       "AND NOT EXISTS (SELECT 1 FROM qpyeyjlj AS c WHERE c.sjkm = a.facctid) "
                       "AND (EXISTS (SELECT 1 FROM xpzk AS v WHERE v.facctid1 = a.facctid "
                       "AND Nz(v.fmodule, '') <> '进销存' AND v.fdate >= %1) "
                       "OR EXISTS (SELECT 1 FROM old_xpzk AS o WHERE o.facctid1 = a.facctid))")
            .arg(startLiteral));
    for (; !rs->eof(); rs->moveNext())
        out.push_back({textOf(rs->field(0)), vb::CStr(vb::Nz(rs->field(1), QString()))});
    return out;
}

// Every column of old_xpzk: the carried lines keep all they hold (contract, user fields …).
QStringList oldLineColumns()
{
    QStringList out;
    for (const jet::Field& f : mdlDAO::GetFields(QStringLiteral("old_xpzk")))
        out << f.name;
    return out;
}

QString bracketed(const QStringList& columns)
{
    QStringList out;
    for (const QString& c : columns)
        out << mdlDAO::QuoteIdentifier(c);
    return out.join(QStringLiteral(", "));
}

void makeSnapshot(const QStringList& columns, const std::vector<RebuildAccount>& accounts)
{
    mdlDAO::DropTable(QStringLiteral("newold_xpzk"));
    mdlDAO::TableDef def = mdlDAO::CreateTableDef(QStringLiteral("newold_xpzk"));
    def.fields = mdlDAO::GetFields(QStringLiteral("old_xpzk"));
    jet::Field marker;
    marker.name = QStringLiteral("kernelmarker");
    marker.type = jet::dbText;
    marker.size = 50;
    marker.allowZeroLength = true;
    def.fields.push_back(marker);
    mdlDAO::AppendTableDef(def);

    const QString list = bracketed(columns);
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO newold_xpzk (%1) SELECT %1 FROM old_xpzk").arg(list));
    QStringList shared;
    for (const QString& c : columns)
        if (mdlDAO::FieldExists(QStringLiteral("xpzk"), c))
            shared << c;
    const QString sharedList = bracketed(shared);
    for (const RebuildAccount& a : accounts)
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO newold_xpzk (%1) SELECT %1 FROM xpzk WHERE facctid1 = %2")
                               .arg(sharedList, q(a.key)));
}

// Rows with equal keys end with the number of the last of them.
void numberRelations()
{
    static const char* keys[] = {"pnumx", "pnumy", "pzzx", "pzzy", "pyearx", "pyeary", "pmonthx", "pmonthy", "pzflhx", "pzflhy"};
    auto rs = mdlDAO::OpenRecordset(kRelations, jet::dbOpenDynaset);
    auto keyOf = [&rs] {
        QStringList parts;
        for (const char* k : keys)
            parts << textOf(rs->field(QString::fromLatin1(k))).toUpper();
        return parts.join(QChar(0x1f));
    };
    QHash<QString, int> last;
    int i = 0;
    for (; !rs->eof(); rs->moveNext())
        last.insert(keyOf(), ++i);
    if (i == 0)
        return;
    for (rs->rewind(); !rs->eof(); rs->moveNext()) {
        rs->edit();
        rs->setField(QStringLiteral("l2"), QString::number(last.value(keyOf())));
        rs->update();
    }
}

// Marks the open lines of one account and every line reachable from them through its relations, so
// that a write-off group is carried whole or not at all. Returns the marked line keys.
QSet<QString> markAccount(const RebuildAccount& account, const QDate& start)
{
    const std::vector<Relation> relations = relationsOf(account.key);
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM newold_xpzk WHERE facctid1 = ") + q(account.key),
                                    jet::dbOpenDynaset);
    QSet<QString> inTable;
    QHash<QString, qint64> amounts;
    for (; !rs->eof(); rs->moveNext()) {
        const QVariant date = rs->field(QStringLiteral("fdate"));
        const auto when = vb::toDateTime(date);
        if (!when || when->date() < start)
            continue;
        const QString key = lineKeyOfVoucherRow(*rs);
        inTable.insert(key);
        amounts[key] += yuanToCents(rs->field(QStringLiteral("fdebit"))) + yuanToCents(rs->field(QStringLiteral("fcredit")));
    }

    QSet<QString> marked;
    QList<QString> toSpread;
    const QString opening = LineKey::opening().normalized();
    if (vb::Val(account.opening) != 0) {
        const qint64 settled = settledOn(relations, opening);
        if (settled != 0 && settled == std::llabs(yuanToCents(account.opening)))
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET wlqcs = '0' WHERE facctid = ") + q(account.key));
        else if (settled != 0)
            toSpread << opening;
    }
    for (auto it = amounts.cbegin(); it != amounts.cend(); ++it)
        if (settledOn(relations, it.key()) != std::llabs(it.value())) {
            marked.insert(it.key());
            toSpread << it.key();
        }
    QSet<QString> spreadFrom;
    while (!toSpread.isEmpty()) {
        const QString line = toSpread.takeLast();
        if (spreadFrom.contains(line))
            continue;
        spreadFrom.insert(line);
        for (const Relation& r : relations) {
            const QString partner = r.x == line ? r.y : r.y == line ? r.x : QString();
            if (partner.isEmpty() || partner == opening || marked.contains(partner))
                continue;
            marked.insert(partner);
            // A line older than the start of current accounts is carried, but its own partners are not sought.
            if (inTable.contains(partner))
                toSpread << partner;
        }
    }
    for (rs->rewind(); !rs->eof(); rs->moveNext())
        if (marked.contains(lineKeyOfVoucherRow(*rs))) {
            rs->edit();
            rs->setField(QStringLiteral("kernelmarker"), QStringLiteral("1"));
            rs->update();
        }
    return marked;
}

void carryMarkedLines(const QStringList& columns)
{
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM old_xpzk"));
    const QString list = bracketed(columns);
    mdlDAO::ExecuteSql(
        QStringLiteral("INSERT INTO old_xpzk (%1) SELECT %1 FROM newold_xpzk WHERE kernelmarker = '1'").arg(list));
}

void purgeSettledRelations()
{
    QSet<QString> settled;
    auto lines = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM newold_xpzk WHERE Nz(kernelmarker, '') <> '1'"));
    for (; !lines->eof(); lines->moveNext())
        settled.insert(lineKeyOfVoucherRow(*lines));
    if (settled.isEmpty())
        return;
    auto rs = mdlDAO::OpenRecordset(kRelations, jet::dbOpenDynaset);
    for (; !rs->eof(); rs->moveNext())
        if (settled.contains(sideOf(*rs, "x").normalized()) || settled.contains(sideOf(*rs, "y").normalized()))
            rs->remove();
}

bool currentAccountsOn()
{
    return vb::CBool(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT sfqywlgl FROM qpls")), false));
}

} // namespace

LineKey LineKey::opening()
{
    return {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1980"), QStringLiteral("1"), QStringLiteral("0")};
}

QString LineKey::normalized() const
{
    return QStringList{vb::Trim(word).toUpper(), vb::Trim(number), vb::Trim(year),
                       QString::number(int(vb::Val(month))), vb::Trim(line)}
        .join(QChar(0x1f));
}

QString GetWrittenOffTotal(const QString& word, const QString& number, const QString& year, const QString& month,
                           const QString& line, const QString& accountKey)
{
    const QString key = LineKey{word, number, year, month, line}.normalized();
    WrittenOffTotal = QString::number(settledOn(relationsOf(accountKey), key));
    return WrittenOffTotal;
}

QString GetLineWriteOffState(const QString& accountKey, const QString& word, const QString& number,
                             const QString& dateText, const QString& line, const QString& debit,
                             const QString& credit, QString& remainingDebit, QString& remainingCredit)
{
    remainingDebit = debit;
    remainingCredit = credit;
    const QVariant date = vb::IsDate(dateText) ? vb::CDate(dateText) : QVariant();
    const LineKey key{word, number, date.isValid() ? QString::number(vb::Year(date)) : QString(),
                      date.isValid() ? QString::number(vb::Month(date)) : QString(), line};
    const QString wanted = key.normalized();
    const std::vector<Relation> relations = relationsOf(accountKey);
    bool any = false;
    qint64 written = 0;
    for (const Relation& r : relations)
        if (r.x == wanted || r.y == wanted) {
            any = true;
            written += r.settled;
        }
    if (!any)
        return {};
    const qint64 d = storedCents(debit);
    const qint64 c = storedCents(credit);
    const qint64 amount = d != 0 ? d : c;
    const qint64 rest = std::llabs(amount) - written;
    const QString restText = QString::number(rest != 0 && amount < 0 ? -rest : rest);
    if (d != 0)
        remainingDebit = restText;
    else
        remainingCredit = restText;
    return storedCents(remainingDebit) == 0 && storedCents(remainingCredit) == 0 && written != 0 ? QStringLiteral("*")
                                                                                                  : QString();
}

void DeleteWriteOffsOfVoucher(const QString& number, const QString& word, const QString& month, const QString& year)
{
    // either side of a relation may name the voucher: both go in one statement
    QStringList sides;
    for (const char* side : {"x", "y"})
        sides << QStringLiteral("(pnum%1 = %2 AND pzz%1 = %3 AND Val(pmonth%1) = %4 AND pyear%1 = %5)")
                     .arg(QString::fromLatin1(side), q(vb::Trim(number)), q(vb::Trim(word)), QString::number(int(vb::Val(month))),
                          q(vb::Trim(year)));
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM hexiao_guanxibiao WHERE ") + sides.join(QStringLiteral(" OR ")));
}

void RenumberVoucherInWriteOffs(const QString& word, const QString& oldNumber, const QString& month, int offset,
                                int base)
{
    const QString year = textOf(mdlDAO::GetScalar(QStringLiteral("SELECT ij FROM qpls")));
    const QString newNumber = q(QString::number(base + offset));
    for (const char* side : {"x", "y"}) {
        const QString s = QString::fromLatin1(side);
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE hexiao_guanxibiao SET pnum%1 = %2 WHERE pmonth%1 = %3 AND pzz%1 = %4 "
                                          "AND pyear%1 = %5 AND pnum%1 = %6")
                               .arg(s, newNumber, q(month), q(word), q(year), q(oldNumber)));
    }
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE zhanghzb SET l4 = %1 WHERE l6 = %2 AND l5 = %3 AND l3 = %4 AND l4 = %5")
                           .arg(newNumber, q(month), q(word), q(year), q(oldNumber)));
}

void RebuildWriteOffs()
{
    if (!currentAccountsOn())
        return;
    const QDate start = caStartDate();
    const std::vector<RebuildAccount> accounts = listRebuildAccounts(start);
    if (accounts.empty() && !mdlDAO::RecordExists(QStringLiteral("qpyeyjlj"), QStringLiteral("kmxz = '往来科目'")))
        return;
    const QStringList columns = oldLineColumns();
    makeSnapshot(columns, accounts);
    numberRelations();
    for (const RebuildAccount& a : accounts)
        markAccount(a, start);
    carryMarkedLines(columns);
    purgeSettledRelations();
}

void GetBookStartMonth() { mdlDAO::GetScalar(QStringLiteral("SELECT ztbeginmonth FROM qpls")); }

BadDebtAnswer CheckBadDebtBeforeClosing()
{
    if (!currentAccountsOn())
        return BadDebtAnswer::NothingAsked;
    // A provision of an earlier year does not count for this December.
    const QString year = textOf(mdlDAO::GetScalar(QStringLiteral("SELECT ij FROM qpls")));
    if (mdlDAO::RecordExists(QStringLiteral("zhanghzb"), QStringLiteral("diffent = 'D' AND l3 = ") + q(year)))
        return BadDebtAnswer::NothingAsked;
    const int answer = dialogs::MsgBox(QStringLiteral("你还没有计提坏账准备,是否继续结账？ "),
                                       dialogs::vbYesNo + dialogs::vbExclamation);
    return answer == dialogs::vbYes ? BadDebtAnswer::GoOn : BadDebtAnswer::Stop;
}

void RefreshOpeningWriteOffs()
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT ij, ue, wlqyn, wlqyy FROM qpls"));
    if (rs->eof())
        return;
    auto number = [&rs](int i) { return int(vb::Val(vb::Nz(rs->field(i), QStringLiteral("0")))); };
    const int year = number(0), month = number(1), caYear = number(2), caMonth = number(3);
    if (month + 1 != caMonth || caYear != year || caMonth == 1)
        return;
    const QString column = QStringLiteral("z") + QString::number(caMonth - 1);
    auto accounts = mdlDAO::OpenRecordset(QStringLiteral("SELECT facctid, wlqcs, [%1] FROM qpyeyjlj").arg(column));
    for (; !accounts->eof(); accounts->moveNext()) {
        const QVariant closing = accounts->field(2);
        if (vb::Val(vb::Nz(accounts->field(1), 0)) == vb::Val(vb::Nz(closing, 0)))
            continue;
        const QString code = vb::CStr(vb::Nz(accounts->field(0), QString()));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET wlqcs = %1 WHERE facctid = %2")
                               .arg(q(vb::CStr(vb::Nz(closing, QString()))), q(code)));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM hexiao_guanxibiao WHERE hexiaokjkm = %1 AND "
                                          "((pzzx = '0' AND pnumx = '0') OR (pzzy = '0' AND pnumy = '0'))")
                               .arg(q(code)));
    }
}

void UpdateOpeningWriteOffState()
{
    const int month = int(vb::Val(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT ue FROM qpls")), 0)));
    const int previous = month - 1 == 0 ? 13 : month - 1;
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET wlqcs = [z%1] WHERE Nz(facctid, '') <> ''").arg(previous));
}

} // namespace basYsyf
