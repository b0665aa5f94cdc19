#include "assets/store/ChangeCardBatch.h"

#include "assets/store/AssetTables.h"
#include "assets/store/ChangeRecords.h"
#include "core/LoadedRecord.h"
#include "core/OperatorTables.h"
#include "core/mdlDAO.h"
#include "vouchers/store/LoadedVoucher.h"
#include "vouchers/store/VoucherTables.h"

namespace {

QString q(const QString& text) { return mdlDAO::QuoteSql(text); }
QString textOf(const QVariant& v) { return AssetTables::TextOf(v); }

QVariantMap firstRowOf(const QString& sql)
{
    auto rs = mdlDAO::OpenRecordset(sql);
    return rs->eof() ? QVariantMap() : ChangeRecords::RowOf(*rs);
}

} // namespace

QVariantMap ChangeCardBatch::CardRow(const QString& code) const
{
    return firstRowOf(QStringLiteral("SELECT * FROM %1 WHERE daima = %2").arg(mdlDAO::QuoteIdentifier(usetable), q(code)));
}

QVariantMap ChangeCardBatch::StoredRecordOfKind(const QString& code, const QString& kind) const
{
    return firstRowOf(QStringLiteral("SELECT * FROM gdzcmxb WHERE daima = %1 AND bdfs LIKE %2 AND %3")
                          .arg(q(code), q(mdlDAO::EscapeLike(kind) + QStringLiteral("*")), OthersFilter()));
}

// The modified voucher's rows are the batch's: the batch holds them as the card shows them.
QString ChangeCardBatch::OthersFilter() const
{
    return loadedVoucher.isEmpty() ? QStringLiteral("1 = 1") : QStringLiteral("NOT (%1)").arg(loadedVoucher);
}

QByteArray ChangeCardBatch::AssetDigest(const QString& code) const
{
    return loadedrecord::Fingerprint(
               QStringLiteral("SELECT * FROM %1 WHERE daima = %2 ORDER BY rowid").arg(mdlDAO::QuoteIdentifier(usetable), q(code)))
           + loadedrecord::Fingerprint(QStringLiteral("SELECT * FROM gdzcfssb WHERE 类别 = %1 ORDER BY rowid").arg(q(code)));
}

QByteArray ChangeCardBatch::LoadedVoucherDigest() const
{
    const QString& word = loadedKey.value(0);
    const QString& number = loadedKey.value(1);
    const QString& at = loadedKey.value(2);
    return loadedrecord::Fingerprint(AssetTables::VoucherChangesSql(word, number, at))
           + LoadedVoucher::Digest(VoucherTables::kCurrentYear,
                                   QStringLiteral("fgroup = %1 AND fnum = %2 AND fperiod = %3").arg(q(word), q(number), q(at)));
}

// The voucher's draft needs no digest: no other program reaches it (on a server book it is the
// connection's own table, and a book file is open in one program).
QString ChangeCardBatch::StoredRowsRefusal() const
{
    if (!voucherDigest.isEmpty() && LoadedVoucherDigest() != voucherDigest)
        return AssetTables::kChangedCardMessage;
    for (auto it = assetDigests.cbegin(); it != assetDigests.cend(); ++it)
        if (AssetDigest(it.key()) != it.value())
            return AssetTables::kChangedCardMessage;
    QSet<QString> changed;
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT daima, bdfs, leibie, sybm, zjff, kmdm, zjhskm, zjid, pzdykm FROM %1 "
                                                        "ORDER BY rowid")
                                             .arg(mdlDAO::QuoteIdentifier(OperatorTables::kPendingAssetChanges)));
         !rs->eof(); rs->moveNext()) {
        const QString asset = textOf(rs->field(0)).trimmed();
        const QString kind = AssetTables::ChangeKind(textOf(rs->field(1)));
        const QString named = QStringLiteral("固定资产【") + asset + QStringLiteral("】");
        if (const QString gone = CardReferences::GoneRefusal(NamedBy(*rs, kind)); !gone.isEmpty())
            return gone;
        if (kind == QStringLiteral("增加")) {
            if (!CardRow(asset).isEmpty() || !StoredRecordOfKind(asset, kind).isEmpty())
                return named + QStringLiteral("已经存在！");
            continue;
        }
        if (CardRow(asset).isEmpty())
            return named + QStringLiteral("不存在！");
        if (mdlDAO::RecordExists(QStringLiteral("gdzcmxb"), QStringLiteral("daima = %1 AND fposted = False AND bdfs LIKE '减少*' AND %2")
                                                               .arg(q(asset), OthersFilter())))
            return named + QStringLiteral("已经减少，不能再录入变动资料！");
        if (kind == QStringLiteral("其他") && changed.contains(asset))
            return QStringLiteral("同一张凭证，") + named + QStringLiteral("只能变动一次！");
        changed.insert(asset);
        // As the code box asks it of a reduction typed in.
        if (kind == QStringLiteral("减少") && !loadedCodes.contains(asset))
            if (const QString first = DepreciationFirstRefusal(usetable, period); !first.isEmpty())
                return first;
    }
    return {};
}

// A reduction carries the asset's own description, which the card does not let the user change: only
// its method and the method's account are its own.
CardReferences::Names ChangeCardBatch::NamedBy(const jet::Recordset& record, const QString& kind)
{
    const auto at = [&record](int column) {
        QString text = textOf(record.field(column));
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        return text;
    };
    CardReferences::Names names;
    names.changeMethod = AssetTables::ChangeMethod(textOf(record.field(1)));
    names.counterAccount = at(8);
    if (kind == QStringLiteral("减少"))
        return names;
    names.category = at(2);
    names.department = at(3);
    names.depreciationMethod = at(4);
    names.expenseAccount = at(5);
    names.itemClass = at(6);
    names.item = at(7);
    return names;
}

QString ChangeCardBatch::DepreciationFirstRefusal(const QString& cardTable, const QString& periodKey)
{
    bool depreciable = false;
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("select zjff, syqk from %1 where qczjff<>'' and qcdecrease=false and isnull(gdzcbf)=true")
                                             .arg(mdlDAO::QuoteIdentifier(cardTable)));
         !rs->eof() && !depreciable; rs->moveNext()) {
        const QString use = textOf(rs->field(1));
        depreciable = textOf(rs->field(0)) != QStringLiteral("不计提折旧")
                      && (use == QStringLiteral("使用中") || use == QStringLiteral("经营性租出"));
    }
    if (depreciable
        && !mdlDAO::RecordExists(QStringLiteral("xpzk"), QStringLiteral("fmodule = 'FD' AND fposted = True AND fperiod = ") + q(periodKey)))
        return QStringLiteral("执行固定资产减少或变动之前，请先执行计提折旧并过账！");
    return {};
}
