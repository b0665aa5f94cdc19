#include "currentaccounts/store/WriteOffs.h"

#include "core/mdlDAO.h"
#include "platform/vb/vb.h"

#include <QHash>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace WriteOffs {

namespace {

QString q(const QString& text) { return mdlDAO::QuoteSql(text); }
QString storedText(const QVariant& value) { return vb::Trim(vb::CStr(vb::Nz(value, QString()))); }

// A stored yuan amount (text or number; Null, blank or unreadable count 0) as whole cents.
qint64 storedYuanCents(const QVariant& value)
{
    const QString text = storedText(value);
    return text.isEmpty() ? 0 : vb::Cents::tryParse(text).value_or(vb::Cents()).cents();
}

qint64 shownCents(const QString& text) { return vb::Trim(text).isEmpty() ? 0 : qint64(vb::Val(text)); }

bool isOpening(const basYsyf::LineKey& key)
{
    return key.normalized() == basYsyf::LineKey::opening().normalized();
}

// A stored amount as the window shows it: cents, empty when the side holds nothing (Null or blank).
QString storedCentsText(const QVariant& value)
{
    return storedText(value).isEmpty() ? QString() : QString::number(storedYuanCents(value));
}

// A line's debit and credit as stored now, cents as text; the opening pseudo-line holds the account's
// opening write-off amount, on the debit side when openingOnDebit. nullopt when the line is not stored.
std::optional<std::pair<QString, QString>> storedAmounts(const QString& account, const basYsyf::LineKey& key,
                                                         bool openingOnDebit)
{
    if (isOpening(key)) {
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT wlqcs FROM qpyeyjlj WHERE facctid = ") + q(account));
        if (rs->eof())
            return std::nullopt;
        const QString amount = storedCentsText(rs->field(0));
        return openingOnDebit ? std::pair{amount, QString()} : std::pair{QString(), amount};
    }
    for (const QString& table : {QStringLiteral("xpzk"), QStringLiteral("old_xpzk")}) {
        auto rs = mdlDAO::OpenRecordset(
            QStringLiteral("SELECT fdebit, fcredit FROM %1 WHERE Facctid1 = %2 AND fgroup = %3 AND fnum = %4 "
                           "AND Year(FDate) = %5 AND Month(FDate) = %6 AND Fcash = %7")
                .arg(table, q(account), q(key.word), q(key.number), QString::number(int(vb::Val(key.year))),
                     QString::number(int(vb::Val(key.month))), q(key.line)));
        if (!rs->eof())
            return std::pair{storedCentsText(rs->field(0)), storedCentsText(rs->field(1))};
    }
    return std::nullopt;
}

// The signed amount of a line: its debit when it has one, else its credit.
qint64 amountOf(const QString& debit, const QString& credit)
{
    return shownCents(debit) != 0 ? shownCents(debit) : shownCents(credit);
}

// The line's amount as stored, or nullopt when the line is not stored with the amounts the window showed.
std::optional<qint64> storedAmount(const QString& account, const ShownLine& line)
{
    const auto stored = storedAmounts(account, line.key, shownCents(line.debit) != 0);
    if (!stored || shownCents(stored->first) != shownCents(line.debit) || shownCents(stored->second) != shownCents(line.credit))
        return std::nullopt;
    return amountOf(stored->first, stored->second);
}

// What the line's relations in the account settle, cents.
qint64 settledOn(const QString& account, const basYsyf::LineKey& key)
{
    return qint64(vb::Val(basYsyf::GetWrittenOffTotal(key.word, key.number, key.year, key.month, key.line, account)));
}

QString lineName(const ShownLine& line)
{
    if (isOpening(line.key))
        return QStringLiteral("初始化数据");
    return QStringLiteral("%1字第%2号凭证第%3行").arg(line.key.word, line.key.number, line.key.line);
}

// The relation row the window's save always wrote, settled and left in cents.
void insertRelation(const Settlement& s, const ShownLine& y, qint64 settled, qint64 left)
{
    const auto& x = s.x;
    const QStringList values = {
        q(x.key.word), q(x.key.number), q(x.key.year), q(x.key.month), q(x.key.line),
        q(x.debit), q(x.credit), q(QString::number(settled)),
        q(y.key.word), q(y.key.number), q(y.key.year), q(y.key.month), q(y.key.line),
        q(y.debit), q(y.credit), q(QString::number(left)),
        q(s.account), q(s.category), q(s.itemCode), q(s.accountCode), q(s.xDate),
        q(s.year + u'-' + s.month + u'-' + s.day), q(s.year), QString::number(int(vb::Val(s.month))), q(s.day), q(s.currency),
        q(QStringLiteral("X")), q(QStringLiteral("1")), q(QStringLiteral("1")), q(QStringLiteral("1")),
        q(QStringLiteral("1")), q(QStringLiteral("1")), q(QStringLiteral("1")), q(QStringLiteral("1")),
        q(QStringLiteral("1")), q(x.summary), q(y.summary)};
    mdlDAO::ExecuteSql(
        QStringLiteral("INSERT INTO hexiao_guanxibiao (pzzx, pnumx, pyearx, pmonthx, pzflhx, pzxjfje, pzxdfje, "
                       "pzxyje, pzzy, pnumy, pyeary, pmonthy, pzflhy, pzyjfje, pzydfje, everyonehxje, hexiaokjkm, "
                       "hsxmname, hsxmcode, hscode, jsperson, hxday, hxyear, hxmonth, hexyearmonthday, hxbz, l10, "
                       "l2, l5, l6, l7, l8, l9, l1, l0, l3, l4) VALUES (")
        + values.join(QStringLiteral(", ")) + u')');
}

// The work of one run of the save: its refusal, or empty with every pair written. What each line may
// still take is what is open on it as stored less what this save already settled on it.
QString settleInside(const Settlement& s)
{
    struct LineUse {
        qint64 open = 0;    // as stored when the save read the line
        qint64 settled = 0; // by the pairs of this save so far
    };
    // By normalized line key. Entries are looked up again after every insert, never held: an insert
    // may move the others.
    QHash<QString, LineUse> lines;
    // The refusal when the line is not stored as shown or cannot take the amount more.
    const auto refusal = [&](const ShownLine& line, qint64 amount) -> QString {
        const QString key = line.key.normalized();
        if (!lines.contains(key)) {
            const auto stored = StoredOpen(s.account, line);
            if (!stored)
                return NotStoredMessage(line);
            lines.insert(key, {*stored, 0});
        }
        const LineUse use = lines.value(key);
        return use.settled + amount > use.open ? OverSettledMessage(line, use.open) : QString();
    };
    const QString xKey = s.x.key.normalized();
    qint64 rest = std::llabs(s.xRemainder);
    for (const ShownLine& y : s.marked) {
        const qint64 shown = amountOf(y.remainingDebit, y.remainingCredit);
        const qint64 settled = std::min(rest, std::llabs(shown));
        const QString yKey = y.key.normalized();
        const bool itself = yKey == xKey;
        QString refused = refusal(s.x, settled);
        if (refused.isEmpty() && !itself)
            refused = refusal(y, settled);
        if (!refused.isEmpty())
            return refused;
        lines[xKey].settled += settled;
        if (!itself)
            lines[yKey].settled += settled;
        rest -= settled;
        const LineUse onY = lines.value(yKey);
        const qint64 left = onY.open - onY.settled;
        insertRelation(s, y, settled, shown > 0 ? left : -left);
        if (rest == 0)
            break; // the marked rows after it are not settled
    }
    return {};
}

} // namespace

QString NotStoredMessage(const ShownLine& line)
{
    return QStringLiteral("%1已被其他用户修改或删除，不能核销！请重新打开核销窗口。").arg(lineName(line));
}

QString OverSettledMessage(const ShownLine& line, qint64 open)
{
    return QStringLiteral("%1现在只有%2元未核销，已被其他用户核销，不能保存！请重新打开核销窗口。")
        .arg(lineName(line), vb::Cents::fromCents(open).toText());
}

std::optional<qint64> StoredOpen(const QString& account, const ShownLine& line)
{
    const auto amount = storedAmount(account, line);
    if (!amount)
        return std::nullopt;
    return std::max<qint64>(0, std::llabs(*amount) - settledOn(account, line.key));
}

std::optional<ShownLine> StoredLine(const QString& account, const basYsyf::LineKey& key, bool openingOnDebit)
{
    const auto stored = storedAmounts(account, key, openingOnDebit);
    if (!stored)
        return std::nullopt;
    ShownLine line{key, {}, stored->first, stored->second, stored->first, stored->second};
    const qint64 amount = amountOf(line.debit, line.credit);
    const qint64 open = std::max<qint64>(0, std::llabs(amount) - settledOn(account, key));
    const QString rest = QString::number(amount < 0 ? -open : open);
    if (shownCents(line.debit) != 0)
        line.remainingDebit = rest;
    else if (shownCents(line.credit) != 0)
        line.remainingCredit = rest;
    return line;
}

QString Settle(const Settlement& settlement)
{
    QString refusal;
    mdlDAO::runRetryingTransaction([&] {
        refusal = settleInside(settlement);
        return refusal.isEmpty();
    });
    return refusal;
}

QString DeleteRelation(const StoredRelation& relation)
{
    const auto sideIs = [](const char* side, const basYsyf::LineKey& key) {
        return QStringLiteral("(pzz%1 = %2 AND pnum%1 = %3 AND pyear%1 = %4 AND pmonth%1 = %5 AND pzflh%1 = %6)")
            .arg(QString::fromLatin1(side), q(key.word), q(key.number), q(key.year), q(key.month), q(key.line));
    };
    QString refusal;
    mdlDAO::runRetryingTransaction([&] {
        const int deleted = mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM hexiao_guanxibiao WHERE %1 AND %2")
                                                   .arg(sideIs("x", relation.x), sideIs("y", relation.y)));
        refusal = deleted > 0 ? QString() : kRelationGoneMessage;
        return refusal.isEmpty();
    });
    return refusal;
}

} // namespace WriteOffs
