/*
 * Puts the naming and text rules of the asset tables into small functions, next to short queries
 * on the chart, its copy kjkm, GdzcInitialize and gdzcmxb. Nothing is cached: a query reads the
 * database when called, so answers that must agree with each other belong in one transaction of
 * the caller.
 */
#include "assets/store/AssetTables.h"

#include "core/mdlDAO.h"

#include <algorithm>

namespace AssetTables {

QString CardTable(int month) { return QStringLiteral("gdzc") + QString::number(month); }

QString ChangeKind(const QString& bdfs) { return bdfs.left(2); }

QString ChangeMethod(const QString& bdfs) { return bdfs.mid(3); }

void RefillKjkm()
{
    // The old rows go first; without this a second call would leave the accounts in kjkm twice.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM kjkm"));
    mdlDAO::ExecuteSql(QStringLiteral(
        "INSERT INTO kjkm SELECT qpyeyjlj.kmxz as kmxz ,qpyeyjlj.sjkm as sjkm ,qpyeyjlj.facctid as "
        "facctid,qpyeyjlj.kmname as kmname,qpyeyjlj.kmbj as kmbj ,qpyeyjlj.bbhs as bbhs ,qpyeyjlj.fzhsxm as fzhsxm "
        ",qpyeyjlj.jd as jd ,qpyeyjlj.zb as zb ,qpyeyjlj.jldw as jldw,qpyeyjlj.zsfs as zsfs  FROM  qpyeyjlj "));
}

bool IsDetailAccountInKjkm(const QString& code)
{
    // The code must exist and have no child whose kmbj is Null. A child with kmbj filled does not
    // count, so an account with only such children is still a detail account.
    const QString quoted = mdlDAO::QuoteSql(code);
    return mdlDAO::RecordExists(QStringLiteral("kjkm"), QStringLiteral("facctid = ") + quoted)
           && !mdlDAO::RecordExists(QStringLiteral("kjkm"), QStringLiteral("sjkm = ") + quoted
                                                                + QStringLiteral(" AND kmbj IS NULL"));
}

vb::Cents ParseAmount(const QVariant& stored) { return vb::Cents::parse(stored); }

qint64 RemainingWork(qint64 total, qint64 storedTotal, qint64 storedRemaining)
{
    // With a stored total of 1000 and 400 remaining, 600 is recorded: a new total of 1500 leaves
    // 900, and a new total of 500 leaves 0 instead of -100.
    const qint64 recorded = std::max<qint64>(0, storedTotal - storedRemaining);
    return std::clamp<qint64>(total - recorded, 0, std::max<qint64>(0, total));
}

QString FirstAccountOfKind(const QString& kind)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT facctid FROM qpyeyjlj WHERE kmxz = ") + mdlDAO::QuoteSql(kind));
    return rs->eof() ? QString() : rs->field(QStringLiteral("facctid")).toString();
}

QString TextOf(const QVariant& value) { return value.isValid() && !value.isNull() ? value.toString() : QString(); }

bool ModuleStarted()
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT SFQYGDZC FROM GdzcInitialize"));
    return !rs->eof() && vb::CBool(vb::Nz(rs->field(QStringLiteral("SFQYGDZC")), false));
}

QString VoucherChangesSql(const QString& word, const QString& number, const QString& period)
{
    QStringList columns;
    // A condition no row meets still yields the field names, so the list follows the columns this
    // book's table has.
    auto none = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM gdzcmxb WHERE 1 = 0"));
    for (int i = 0; i < none->fieldCount(); ++i)
        if (none->fieldName(i).compare(QStringLiteral("newrecord"), Qt::CaseInsensitive) != 0)
            columns << mdlDAO::QuoteIdentifier(none->fieldName(i));
    return QStringLiteral("SELECT %1 FROM gdzcmxb WHERE pzzz = %2 AND pzzh = %3 AND fperiod = %4 AND fposted = False ORDER BY rowid")
        .arg(columns.join(QStringLiteral(", ")), mdlDAO::QuoteSql(word), mdlDAO::QuoteSql(number), mdlDAO::QuoteSql(period));
}

} // namespace AssetTables
