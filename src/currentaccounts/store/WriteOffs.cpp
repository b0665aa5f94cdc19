#include "currentaccounts/store/WriteOffs.h"

#include "core/mdlDAO.h"
#include "platform/vb/vb.h"

#include <QHash>
#include <algorithm>
#include <cstdlib>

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

// The line's amount as stored (the debit when it has one, else the credit), or nullopt when the line
// is not stored with the amounts the window showed.
std::optional<qint64> storedAmount(const QString& account, const ShownLine& line)
{
    const qint64 debit = shownCents(line.debit);
    const qint64 credit = shownCents(line.credit);
    if (isOpening(line.key)) {
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT wlqcs FROM qpyeyjlj WHERE facctid = ") + q(account));
        if (rs->eof())
            return std::nullopt;
        const qint64 opening = storedYuanCents(rs->field(0));
        if (std::llabs(opening) != std::llabs(debit != 0 ? debit : credit))
            return std::nullopt;
        return opening;
    }
    for (const QString& table : {QStringLiteral("xpzk"), QStringLiteral("old_xpzk")}) {
        auto rs = mdlDAO::OpenRecordset(
            QStringLiteral("SELECT fdebit, fcredit FROM %1 WHERE Facctid1 = %2 AND fgroup = %3 AND fnum = %4 "
                           "AND Year(FDate) = %5 AND Month(FDate) = %6 AND Fcash = %7")
                .arg(table, q(account), q(line.key.word), q(line.key.number),
                     QString::number(int(vb::Val(line.key.year))), QString::number(int(vb::Val(line.key.month))),
                     q(line.key.line)));
        if (rs->eof())
            continue;
        const qint64 storedDebit = storedYuanCents(rs->field(0));
        const qint64 storedCredit = storedYuanCents(rs->field(1));
        if (storedDebit != debit || storedCredit != credit)
            return std::nullopt;
        return storedDebit != 0 ? storedDebit : storedCredit;
    }
    return std::nullopt;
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

// The work of one run of the save: its refusal, or empty with every pair written.
QString settleInside(const Settlement& s)
{
    QHash<QString, qint64> open; // by normalized line key, what this save may still settle
    const auto openOn = [&](const ShownLine& line) -> qint64* {
        const QString key = line.key.normalized();
        if (!open.contains(key)) {
            const auto stored = StoredOpen(s.account, line);
            if (!stored)
                return nullptr;
            open.insert(key, *stored);
        }
        return &open[key];
    };
    qint64 rest = std::llabs(s.xRemainder);
    for (const ShownLine& y : s.marked) {
        const qint64 shown = shownCents(y.remainingDebit) != 0 ? shownCents(y.remainingDebit) : shownCents(y.remainingCredit);
        const qint64 settled = std::min(rest, std::llabs(shown));
        qint64* onX = openOn(s.x);
        if (!onX)
            return NotStoredMessage(s.x);
        if (settled > *onX)
            return OverSettledMessage(s.x, *onX);
        const bool itself = y.key.normalized() == s.x.key.normalized();
        qint64* onY = itself ? onX : openOn(y);
        if (!onY)
            return NotStoredMessage(y);
        if (settled > *onY)
            return OverSettledMessage(y, *onY);
        *onX -= settled;
        if (!itself)
            *onY -= settled;
        rest -= settled;
        insertRelation(s, y, settled, shown > 0 ? *onY : -*onY);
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
    const QString settled = basYsyf::GetWrittenOffTotal(line.key.word, line.key.number, line.key.year, line.key.month,
                                                        line.key.line, account);
    return std::max<qint64>(0, std::llabs(*amount) - qint64(vb::Val(settled)));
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
