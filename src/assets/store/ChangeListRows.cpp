/*
 * Turns a period's unposted asset change records into padded text cells for a list, and deletes a
 * voucher together with its changes. The two tables are tied by word, number and period: pzzz,
 * pzzh and fperiod in gdzcmxb match fgroup, fnum and fperiod in xpzk. DeleteVoucher first compares
 * the records with the caller's digest, then asks DeletionRefusal, and deletes after both have
 * passed. OfPeriod and DeletionRefusal change nothing and can be called on their own.
 */
#include "assets/store/ChangeListRows.h"

#include "assets/store/AssetTables.h"
#include "assets/store/ChangeRecords.h"
#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"
#include "ledger/store/CVoucherGroup.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"

#include <QHash>


namespace ChangeListRows {

using ChangeRecords::Col;
using ChangeRecords::IsoDate;
using ChangeRecords::NonZero;
using ChangeRecords::RowOf;

// Additions and reductions show their amounts as stored, while another change shows them grouped
// and without sign, on the side its method's style gives. A cell that doesn't apply to the record
// stays empty.
QList<QStringList> OfPeriod(const QString& period)
{
    QList<QStringList> rows;
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("select * from gdzcmxb where fposted=false and fperiod=%1 order by pzzz,cint(pzzh)").arg(mdlDAO::QuoteSql(period)));
    QHash<QString, bool> increases; // a change method's direction, asked once per method
    for (int p = 0; !rs->eof(); rs->moveNext(), ++p) {
        const QVariantMap r = RowOf(*rs);
        // Row 0 gets no blanks and row 3 gets three. Text cells take them at the end and amounts
        // in front.
        const QString pad(p, u' ');
        QStringList cells(11);
        cells[0] = IsoDate(Col(r, "rzrq")) + pad;
        cells[1] = Col(r, "pzzz").trimmed() + u'-' + Col(r, "pzzh").trimmed() + pad;
        cells[2] = Col(r, "zhaiyao") + pad;
        cells[3] = Col(r, "daima") + pad;
        cells[4] = Col(r, "mingcheng") + pad;
        cells[5] = Col(r, "bdfs") + pad;
        const QString kind = AssetTables::ChangeKind(Col(r, "bdfs"));
        // Commas go before the parse and the sign after it, so "-1,200.50" is shown as "1,200.50";
        // the column chosen tells the direction instead.
        const auto grouped = [&](const char* c) {
            const vb::Cents v = vb::ValCents(QString(Col(r, c)).remove(u','));
            return (v < vb::Cents() ? -v : v).toGrouped();
        };
        if (kind == QStringLiteral("增加")) {
            cells[6] = pad + Col(r, "benweibi");
            if (NonZero(Col(r, "dfljzj")))
                cells[9] = pad + Col(r, "dfljzj");
        } else if (kind == QStringLiteral("减少")) {
            cells[7] = pad + Col(r, "dfbenweibi");
            if (NonZero(Col(r, "ljzj")))
                cells[8] = pad + Col(r, "ljzj");
        } else {
            const QString method = AssetTables::ChangeMethod(Col(r, "bdfs"));
            // A Null style counts as false, which puts the change on the decrease side.
            auto known = increases.constFind(method);
            if (known == increases.cend())
                known = increases.insert(method, vb::CBool(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT style FROM gdzcbdb WHERE name = ")
                                                                                        + mdlDAO::QuoteSql(method)),
                                                                  false)));
            const bool increase = *known;
            if (increase)
                cells[6] = pad + grouped("benweibi");
            else
                cells[7] = pad + grouped("dfbenweibi");
            // An increase shows dfljzj in cell 9 and a decrease ljzj in cell 8, the same pairing
            // as for additions and reductions above.
            if (increase && NonZero(Col(r, "dfljzj")))
                cells[9] = pad + grouped("dfljzj");
            if (!increase && NonZero(Col(r, "ljzj")))
                cells[8] = pad + grouped("ljzj");
        }
        if (NonZero(Col(r, "jingzhi")))
            cells[10] = pad + grouped("jingzhi");
        rows << cells;
    }
    return rows;
}

// Returns the first reason found, the audit before the assets. A voucher without stored lines
// passes the first test and is judged by its added assets alone.
QString DeletionRefusal(const QString& word, const QString& number, const QString& period)
{
    const QString voucher = QStringLiteral("fgroup = %1 AND fnum = %2 AND fperiod = %3")
                                .arg(mdlDAO::QuoteSql(word), mdlDAO::QuoteSql(number), mdlDAO::QuoteSql(period));
    auto line = mdlDAO::OpenRecordset(QStringLiteral("SELECT TOP 1 fchecker FROM xpzk WHERE ") + voucher);
    // A checker made of blanks counts as not audited.
    if (!line->eof() && !AssetTables::TextOf(line->field(0)).trimmed().isEmpty())
        return QStringLiteral("凭证已审核，不能删除固定资产。");
    // Every asset the voucher added, not only the selected one, must be free of later changes.
    auto added = mdlDAO::OpenRecordset(QStringLiteral("SELECT DISTINCT daima FROM gdzcmxb WHERE pzzz = %1 AND pzzh = %2 AND fperiod = %3 "
                                                      "AND fposted = False AND bdfs LIKE '增加*'")
                                           .arg(mdlDAO::QuoteSql(word), mdlDAO::QuoteSql(number), mdlDAO::QuoteSql(period)));
    // No period or posted state limits this search, so a reduction or other change of the asset in
    // another month, posted or not, also blocks the deletion.
    for (; !added->eof(); added->moveNext())
        if (mdlDAO::RecordExists(QStringLiteral("gdzcmxb"), QStringLiteral("daima = ") + mdlDAO::QuoteSql(AssetTables::TextOf(added->field(0)))
                                                                 + QStringLiteral(" AND (bdfs LIKE '减少*' OR bdfs LIKE '其他*')")))
            return QStringLiteral("本项固定资产已经减少或变动，不能被删除！");
    return {};
}

QString DeleteVoucher(const QString& word, const QString& number, const QString& period, const QByteArray& listed,
                      int month)
{
    const QString records = QStringLiteral("pzzz = %1 AND pzzh = %2 AND fperiod = %3 AND fposted = False")
                                .arg(mdlDAO::QuoteSql(word), mdlDAO::QuoteSql(number), mdlDAO::QuoteSql(period));
    QString refusal;
    mdlDAO::runRetryingTransaction([&] {
        if (!loadedrecord::Unchanged(AssetTables::VoucherChangesSql(word, number, period), listed)) {
            refusal = AssetTables::kChangedCardMessage;
            return false;
        }
        // The assignment also replaces the text left by an earlier attempt when the transaction
        // runs again.
        if ((refusal = DeletionRefusal(word, number, period)); !refusal.isEmpty())
            return false;
        bool addedAny = false;
        // The asset codes come from the change records, so this must run before those records are
        // deleted below.
        auto added = mdlDAO::OpenRecordset(QStringLiteral("SELECT DISTINCT daima FROM gdzcmxb WHERE ") + records
                                           + QStringLiteral(" AND bdfs LIKE '增加*'"));
        for (; !added->eof(); added->moveNext()) {
            addedAny = true;
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM gdzcfssb WHERE [类别] = ") + mdlDAO::QuoteSql(AssetTables::TextOf(added->field(0))));
        }
        if (addedAny) {
            // The working copy goes back to twelve blank rows, the state
            // ResetAttachedEquipmentCopy leaves; a voucher that added no asset doesn't touch it.
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM lsgdzcfssb"));
            for (int i = 0; i < 12; ++i)
                mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO lsgdzcfssb ([名称]) VALUES (Null)"));
        }
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM gdzcmxb WHERE ") + records);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk WHERE fgroup = %1 AND fnum = %2 AND fperiod = %3")
                               .arg(mdlDAO::QuoteSql(word), mdlDAO::QuoteSql(number), mdlDAO::QuoteSql(period)));
        // Comes last, when the voucher's lines are already gone from xpzk.
        CVoucherGroup::SaveVnumberToM4box(word, month);
        return true;
    });
    return refusal;
}

} // namespace ChangeListRows
