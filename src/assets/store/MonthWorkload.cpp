/*
 * Guards and derives the work figures of a month's card table. StoreWork writes one figure behind
 * a digest comparison and hands back a new digest, so the next figure typed for that row is
 * compared with what was just stored. LowerRemainingWork then derives sygzl from the opening
 * figure for the whole table, or refuses the whole table. ClearZeroWork affects it: a row set to
 * Null is passed over there, while one still holding '0' is recalculated.
 */
#include "assets/store/MonthWorkload.h"

#include "assets/store/AssetTables.h"
#include "core/CheckedWrite.h"
#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"
#include "platform/vb/vb.h"

namespace MonthWorkload {

QString ShownWorkSql(const QString& table, const QString& code)
{
    return QStringLiteral("SELECT daima, uegzl FROM %1 WHERE daima = %2 AND decrease = False AND zjff = '工作量法'")
        .arg(mdlDAO::QuoteIdentifier(table), mdlDAO::QuoteSql(code));
}

QString StoreWork(const QString& table, const QString& code, const QString& work, QByteArray& shown)
{
    // Filled inside the write but copied to `shown` only when nothing was refused, so a refused
    // call leaves the caller's digest as it was.
    QByteArray stored;
    const QString refusal = mdlDAO::runCheckedWrite(
        [&] { return loadedrecord::Unchanged(ShownWorkSql(table, code), shown) ? QString() : loadedrecord::kChangedRecordMessage; },
        [&] {
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE %1 SET uegzl = %2 WHERE daima = %3")
                                   .arg(mdlDAO::QuoteIdentifier(table), mdlDAO::QuoteSql(work), mdlDAO::QuoteSql(code)));
            stored = loadedrecord::Fingerprint(ShownWorkSql(table, code));
        });
    if (refusal.isEmpty())
        shown = stored;
    return refusal;
}

QString LowerRemainingWork(const QString& table)
{
    QString refusal;
    mdlDAO::runRetryingTransaction([&] {
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM ") + mdlDAO::QuoteIdentifier(table)
                                            + QStringLiteral(" WHERE zjff = '工作量法'"),
                                        jet::dbOpenDynaset);
        for (; !rs->eof(); rs->moveNext()) {
            const QVariant month = rs->field(QStringLiteral("uegzl"));
            // Null or non-numeric work leaves the row's sygzl as it is.
            if (!vb::IsNumeric(month))
                continue;
            const QString code = AssetTables::TextOf(rs->field(QStringLiteral("daima")));
            const QString total = AssetTables::TextOf(rs->field(QStringLiteral("yjgzzl")));
            const QString remaining = AssetTables::TextOf(rs->field(QStringLiteral("sygzl")));
            const double work = vb::CDbl(month);
            auto refuse = [&](const QString& what, const QString& limit) {
                refusal = QStringLiteral("固定资产【") + code + QStringLiteral("】月工作量不可以大于") + what + QStringLiteral("(") + limit
                          + QStringLiteral(")！");
                return false;
            };
            // Equal work is allowed. The total is tested first, so work 500 against total 400 and
            // remaining 300 names the total.
            if (work > vb::Val(total))
                return refuse(QStringLiteral("总工作量"), total);
            if (work > vb::Val(remaining))
                return refuse(QStringLiteral("剩余工作量"), remaining);
            rs->edit();
            const QVariant opening = rs->field(QStringLiteral("qcsygzl"));
            if (opening.isNull() || AssetTables::TextOf(opening).isEmpty())
                rs->setField(QStringLiteral("qcsygzl"), QStringLiteral("0"));
            // Starts from the opening qcsygzl, not from the current sygzl: opening 1000 and work
            // 120 give 880. The format rounds to a whole number.
            rs->setField(QStringLiteral("sygzl"), vb::Format(vb::Val(rs->field(QStringLiteral("qcsygzl"))) - work, QStringLiteral("0")));
            rs->update();
        }
        rs->close();
        return true;
    });
    return refusal;
}

void ClearZeroWork(const QString& table)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE ") + mdlDAO::QuoteIdentifier(table) + QStringLiteral(" SET uegzl = Null WHERE uegzl = '0'"));
}

} // namespace MonthWorkload
