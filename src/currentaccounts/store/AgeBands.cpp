/*
 * Reads and replaces the rows of zhanglingbiao under a digest: Load computes it from the rows it
 * reads, Save writes when the stored rows still give that digest, and hands back the digest of
 * what it wrote so that the caller can save again.
 */
#include "currentaccounts/store/AgeBands.h"

#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"
#include "platform/vb/vb.h"

namespace AgeBands {

namespace {

const QString kBandsSql = QStringLiteral("SELECT id, name, code, precent FROM zhanglingbiao ORDER BY id, code");

QString bandText(const QVariant& value) { return vb::Trim(vb::CStr(vb::Nz(value, QString()))); }

} // namespace

std::vector<Band> Load(QByteArray& loaded)
{
    std::vector<Band> out;
    loadedrecord::RowDigest digest;
    auto rs = mdlDAO::OpenRecordset(kBandsSql);
    for (; !rs->eof(); rs->moveNext()) {
        digest.addRow(*rs);
        out.push_back({bandText(rs->field(0)), bandText(rs->field(1)), bandText(rs->field(2))});
    }
    loaded = digest.result();
    return out;
}

QString Save(const std::vector<qint64>& days, QByteArray& loaded)
{
    QString refusal;
    QByteArray stored;
    const bool committed = mdlDAO::runRetryingTransaction([&] {
        if (!loadedrecord::Unchanged(kBandsSql, loaded)) {
            refusal = loadedrecord::kChangedRecordMessage;
            return false;
        }
        refusal.clear();
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zhanglingbiao WHERE id > 0"));
        for (size_t k = 0; k < days.size(); ++k) {
            // A band begins the day after the one before ends: upper bounds 30, 60 and 90 are
            // named 1-30, 31-60 and 61-90.
            const qint64 from = k == 0 ? 1 : days[k - 1] + 1;
            mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO zhanglingbiao (id, name, code) VALUES (%1, %2, %3)")
                                   .arg(QString::number(k + 1),
                                        mdlDAO::QuoteSql(QStringLiteral("%1-%2").arg(QString::number(from), QString::number(days[k]))),
                                        mdlDAO::QuoteSql(QString::number(days[k]))));
        }
        // Taken inside the transaction, so that no later change by another user gets into it; a
        // refused save leaves loaded with the old digest.
        stored = loadedrecord::Fingerprint(kBandsSql);
        return true;
    });
    if (committed)
        loaded = stored;
    return refusal;
}

} // namespace AgeBands
