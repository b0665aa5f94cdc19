/*
 * Collects an asset change card's edits in two work tables and moves them into gdzcmxb and
 * gdzcfssb at confirmation. Begin prepares the tables, StageVoucher copies in a stored voucher
 * that is being modified, StageRecord and the remove and recode methods edit the batch, and
 * Confirm runs StoredRowsRefusal before Write. Digests kept from loading are compared again there
 * to notice changed rows. A modified voucher's records exist both in gdzcmxb and in the batch
 * until Write replaces them, so OthersFilter leaves the stored copies out of the conflict checks.
 */
#include "assets/store/ChangeCardBatch.h"

#include "assets/store/AssetTables.h"
#include "assets/store/ChangeRecords.h"
#include "assets/store/PeriodCardChange.h"
#include "core/LoadedRecord.h"
#include "core/OperatorTables.h"
#include "core/mdlDAO.h"
#include "vouchers/store/LoadedVoucher.h"
#include "vouchers/store/VoucherTables.h"

namespace {

QString q(const QString& text) { return mdlDAO::QuoteSql(text); }
QString textOf(const QVariant& v) { return AssetTables::TextOf(v); }
QString pendingChanges() { return mdlDAO::QuoteIdentifier(OperatorTables::kPendingAssetChanges); }
QString pendingEquipment() { return mdlDAO::QuoteIdentifier(OperatorTables::kPendingAssetEquipment); }

// An empty map stands for no row; when several rows match, only the first is read.
QVariantMap firstRowOf(const QString& sql)
{
    auto rs = mdlDAO::OpenRecordset(sql);
    return rs->eof() ? QVariantMap() : ChangeRecords::RowOf(*rs);
}

} // namespace

void ChangeCardBatch::Begin()
{
    OperatorTables::PrepareWorkTable(OperatorTables::kPendingAssetChanges, QStringLiteral("gdzcmxb"));
    OperatorTables::PrepareWorkTable(OperatorTables::kPendingAssetEquipment, QStringLiteral("gdzcfssb"));
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM lsxpzk WHERE fmodule = 'ZC'"));
}

void ChangeCardBatch::Discard()
{
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM ") + pendingChanges());
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM ") + pendingEquipment());
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM lsxpzk WHERE fmodule = 'ZC'"));
}

void ChangeCardBatch::StageVoucher(const QString& word, const QString& number, const QString& at, const QString& filter)
{
    loadedKey = {word, number, at};
    // LoadedVoucherDigest reads loadedKey, so the key has to be set before this call.
    voucherDigest = LoadedVoucherDigest();
    loadedVoucher = filter;
    // Naming the columns on both sides keeps the copy independent of their order in the two
    // tables, and rowid order keeps the records in their stored sequence.
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM gdzcmxb WHERE %3 ORDER BY rowid")
                           .arg(pendingChanges(), ChangeColumns(), filter));
}

bool ChangeCardBatch::StageRecord(ChangeVoucher& voucher, const StagedRecord& r)
{
    jet::RecordsetPtr rs;
    // An empty key adds a record through a recordset opened on no rows. Otherwise the asset's
    // record of this kind is edited in place, found by prefix: bdfs begins with the kind, so 减少
    // matches whatever method follows it.
    if (r.key.isEmpty()) {
        rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(pendingChanges()), jet::dbOpenDynaset);
        rs->addNew();
    } else {
        rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE daima = %2 AND bdfs LIKE %3")
                                       .arg(pendingChanges(), q(r.key), q(mdlDAO::EscapeLike(r.kind) + QStringLiteral("*"))),
                                   jet::dbOpenDynaset);
        if (rs->eof())
            return false;
        rs->edit();
    }
    // The card's columns are written first so that the values taken from the method and the
    // voucher below win over them.
    for (auto it = r.columns.cbegin(); it != r.columns.cend(); ++it)
        rs->setField(it.key(), it.value());
    rs->setField(QStringLiteral("zhaiyao"), r.method.value(QStringLiteral("abstract")));
    // The word is taken before the numbering below, which writes VoucherWord into the record.
    if (r.takeWord)
        voucher.VoucherWord = ChangeRecords::Col(r.method, "credence");
    const QString counter = ChangeRecords::Col(r.method, "object");
    rs->setField(QStringLiteral("pzdykm"), counter);
    if (r.counterItems && !counter.isEmpty()) {
        // The method's item is copied only when kjkm shows that the counter account keeps items;
        // otherwise the three item columns stay as the card's columns left them.
        const QString items = textOf(mdlDAO::GetScalar(QStringLiteral("SELECT Fzhsxm FROM kjkm WHERE facctid = ") + q(counter)));
        if (items != QStringLiteral("(无)") && !items.isEmpty())
            for (const char* c : {"fclsname", "fobjid", "fobjname"})
                rs->setField(QString::fromLatin1(c), r.method.value(QString::fromLatin1(c)));
    }
    // The mark lives only as long as the batch: Write clears it before the records are copied into
    // gdzcmxb.
    rs->setField(QStringLiteral("newrecord"), true);
    if (r.numbered) {
        voucher.TakeProvisionalNumber();
        rs->setField(QStringLiteral("pzzz"), voucher.VoucherWord);
        rs->setField(QStringLiteral("pzzh"), voucher.getpzh);
    }
    rs->update();
    // Runs after the record is saved, so that the new record gets the same word and number as the
    // rest of the batch.
    if (r.numberAll)
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE %1 SET pzzz = %2, pzzh = %3").arg(pendingChanges(), q(voucher.VoucherWord), q(voucher.getpzh)));
    return true;
}

void ChangeCardBatch::RemoveRecord(const QString& code, const QString& kind)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE daima = %2 AND bdfs LIKE %3")
                                        .arg(pendingChanges(), q(code), q(mdlDAO::EscapeLike(kind) + QStringLiteral("*"))),
                                    jet::dbOpenDynaset);
    // Removes one row at most, and records of another kind for the same asset stay. Finding none
    // is not an error.
    if (!rs->eof())
        rs->remove();
}

void ChangeCardBatch::EmptyEquipment(const QString& code)
{
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM %1 WHERE 类别 = %2").arg(pendingEquipment(), q(code)));
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO %1 (类别) VALUES (%2)").arg(pendingEquipment(), q(code)));
}

void ChangeCardBatch::RecodeRecords(const QString& from, const QString& to)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE %1 SET daima = %2 WHERE daima = %3").arg(pendingChanges(), q(to), q(from)));
}

void ChangeCardBatch::RecodeEquipment(const QString& from, const QString& to)
{
    // Equipment entered before the card had a code may hold Null or an empty text in 类别. Both are
    // asked for, because a comparison with an empty text does not match Null.
    if (from.isEmpty())
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE %1 SET 类别 = %2 WHERE 类别 IS NULL OR 类别 = ''").arg(pendingEquipment(), q(to)));
    else
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE %1 SET 类别 = %2 WHERE 类别 = %3").arg(pendingEquipment(), q(to), q(from)));
}

QVariantMap ChangeCardBatch::CardRow(const QString& code) const
{
    return firstRowOf(QStringLiteral("SELECT * FROM %1 WHERE daima = %2").arg(mdlDAO::QuoteIdentifier(usetable), q(code)));
}

QVariantMap ChangeCardBatch::StoredRecordOfKind(const QString& code, const QString& kind) const
{
    // Posted and unposted records both count, as fposted is not asked.
    return firstRowOf(QStringLiteral("SELECT * FROM gdzcmxb WHERE daima = %1 AND bdfs LIKE %2 AND %3")
                          .arg(q(code), q(mdlDAO::EscapeLike(kind) + QStringLiteral("*")), OthersFilter()));
}

// The modified voucher's rows are the batch's: the batch holds them as the card shows them.
QString ChangeCardBatch::OthersFilter() const
{
    // The neutral condition lets callers append this after AND whether or not a voucher is loaded.
    // The parentheses make NOT apply to the whole filter and not just to its first term.
    return loadedVoucher.isEmpty() ? QStringLiteral("1 = 1") : QStringLiteral("NOT (%1)").arg(loadedVoucher);
}

bool ChangeCardBatch::AdditionCodeTaken(const QString& code) const
{
    return !CardRow(code).isEmpty() || !StoredRecordOfKind(code, QStringLiteral("增加")).isEmpty();
}

bool ChangeCardBatch::ReducedElsewhere(const QString& code) const
{
    // Unlike StoredRecordOfKind, this counts only unposted reductions.
    return mdlDAO::RecordExists(QStringLiteral("gdzcmxb"), QStringLiteral("daima = %1 AND fposted = False AND bdfs LIKE '减少*' AND %2")
                                                           .arg(q(code), OthersFilter()));
}

QStringList ChangeCardBatch::StoredChanges(const QString& code) const
{
    QStringList changes;
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT bdfs FROM gdzcmxb WHERE daima = %1 AND %2").arg(q(code), OthersFilter()));
         !rs->eof(); rs->moveNext())
        changes << textOf(rs->field(0));
    return changes;
}

QVariantMap ChangeCardBatch::ShownRecord(const QString& shown, const QString& code, const QString& kind)
{
    return firstRowOf(QStringLiteral("SELECT * FROM gdzcmxb WHERE daima = %1 AND %2 AND bdfs LIKE %3")
                          .arg(q(code), shown, q(mdlDAO::EscapeLike(kind) + QStringLiteral("*"))));
}

bool ChangeCardBatch::HasRecords(const QString& code) const
{
    return mdlDAO::RecordExists(QStringLiteral("gdzcmxb"), QStringLiteral("daima = %1 AND %2").arg(q(code), OthersFilter()))
           || mdlDAO::RecordExists(OperatorTables::kPendingAssetChanges, QStringLiteral("daima = ") + q(code));
}

bool ChangeCardBatch::ReducedInBatch(const QString& code)
{
    // Looks only at the work table, so it also sees reductions copied in from the modified
    // voucher, which ReducedElsewhere leaves out.
    return mdlDAO::RecordExists(OperatorTables::kPendingAssetChanges,
                                QStringLiteral("daima = %1 AND fposted = False AND bdfs LIKE '减少*'").arg(q(code)));
}

bool ChangeCardBatch::HasDraft() { return mdlDAO::RecordExists(VoucherTables::kDrafts, QStringLiteral("fmodule = 'ZC'")); }

bool ChangeCardBatch::DraftBalances()
{
    // Amounts are summed as cents, so the comparison is exact. A draft without lines gives 0 on
    // both sides and counts as balanced; whether a draft exists is for HasDraft to answer.
    vb::Cents debit, credit;
    for (auto lines = mdlDAO::OpenRecordset(QStringLiteral("SELECT fdebit, fcredit FROM %1 WHERE fmodule = 'ZC'")
                                                .arg(mdlDAO::QuoteIdentifier(VoucherTables::kDrafts)));
         !lines->eof(); lines->moveNext()) {
        debit += VoucherTables::ReadCents(lines->field(0));
        credit += VoucherTables::ReadCents(lines->field(1));
    }
    return debit == credit;
}

QByteArray ChangeCardBatch::AssetDigest(const QString& code) const
{
    // Two fingerprints are joined, the card row's and the equipment's, so a change in either makes
    // the digest differ. Rows are read in rowid order because a digest is comparable only when the
    // rows come in the same sequence each time.
    return loadedrecord::Fingerprint(
               QStringLiteral("SELECT * FROM %1 WHERE daima = %2 ORDER BY rowid").arg(mdlDAO::QuoteIdentifier(usetable), q(code)))
           + loadedrecord::Fingerprint(QStringLiteral("SELECT * FROM gdzcfssb WHERE 类别 = %1 ORDER BY rowid").arg(q(code)));
}

QByteArray ChangeCardBatch::LoadedVoucherDigest() const
{
    // The positions are those StageVoucher filled: word, number, period. value() gives an empty
    // text instead of failing when no voucher was staged.
    const QString& word = loadedKey.value(0);
    const QString& number = loadedKey.value(1);
    const QString& at = loadedKey.value(2);
    // Covers the change records and the voucher lines together, since both are replaced or relied
    // on when the voucher is confirmed.
    return loadedrecord::Fingerprint(AssetTables::VoucherChangesSql(word, number, at))
           + LoadedVoucher::Digest(VoucherTables::kCurrentYear,
                                   QStringLiteral("fgroup = %1 AND fnum = %2 AND fperiod = %3").arg(q(word), q(number), q(at)));
}

// The voucher's draft needs no digest: no other program reaches it (on a server book it is the
// connection's own table, and a book file is open in one program).
QString ChangeCardBatch::StoredRowsRefusal() const
{
    // An empty digest means no stored voucher was loaded, so there is nothing to compare for a new
    // one.
    if (!voucherDigest.isEmpty() && LoadedVoucherDigest() != voucherDigest)
        return AssetTables::kChangedCardMessage;
    for (auto it = assetDigests.cbegin(); it != assetDigests.cend(); ++it)
        if (AssetDigest(it.key()) != it.value())
            return AssetTables::kChangedCardMessage;
    // Holds the assets of the reductions and other changes read so far; additions leave the loop
    // before they would be entered.
    QSet<QString> changed;
    // NamedBy reads these columns by position, so a change of their order here must be made there
    // too.
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT daima, bdfs, leibie, sybm, zjff, kmdm, zjhskm, zjid, pzdykm FROM %1 "
                                                        "ORDER BY rowid")
                                             .arg(pendingChanges()));
         !rs->eof(); rs->moveNext()) {
        const QString asset = textOf(rs->field(0)).trimmed();
        const QString kind = AssetTables::ChangeKind(textOf(rs->field(1)));
        const QString named = QStringLiteral("固定资产【") + asset + QStringLiteral("】");
        const CardReferences::Names names = NamedBy(*rs, kind);
        if (const QString gone = CardReferences::GoneRefusal(names); !gone.isEmpty())
            return gone;
        // Asks the chart itself, since kjkm is only a copy that may be older than this
        // transaction. For a reduction the account is empty, and what remains is the check of the
        // accumulated-depreciation account.
        if (const QString account = ExpenseAccountRefusal(QStringLiteral("qpyeyjlj"), names.expenseAccount, false); !account.isEmpty())
            return account;
        // An added asset must not have a card yet, the reverse of what the tests below require, so
        // its checks end here.
        if (kind == QStringLiteral("增加")) {
            if (AdditionCodeTaken(asset))
                return named + QStringLiteral("已经存在！");
            continue;
        }
        if (CardRow(asset).isEmpty())
            return named + QStringLiteral("不存在！");
        if (ReducedElsewhere(asset))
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
    // Only trailing spaces are cut; leading ones stay part of the name that is looked up.
    const auto at = [&record](int column) {
        QString text = textOf(record.field(column));
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        return text;
    };
    CardReferences::Names names;
    // Column numbers follow the SELECT in StoredRowsRefusal, from 0 for daima to 8 for pzdykm.
    names.changeMethod = AssetTables::ChangeMethod(textOf(record.field(1)));
    names.counterAccount = at(8);
    // The names left empty here are skipped by GoneRefusal, so a reduction still goes through
    // when, say, its asset's department has since been deleted.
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
    // One asset that depreciates is enough, so the loop stops at the first. It must be 使用中 or
    // 经营性租出 and have a method other than 不计提折旧; a card table without such an asset never holds up
    // a change.
    bool depreciable = false;
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("select zjff, syqk from %1 where qczjff<>'' and qcdecrease=false and isnull(gdzcbf)=true")
                                             .arg(mdlDAO::QuoteIdentifier(cardTable)));
         !rs->eof() && !depreciable; rs->moveNext()) {
        const QString use = textOf(rs->field(1));
        depreciable = textOf(rs->field(0)) != QStringLiteral("不计提折旧")
                      && (use == QStringLiteral("使用中") || use == QStringLiteral("经营性租出"));
    }
    // The voucher has to be posted, not merely written: a depreciation voucher of the period with
    // fposted False still leads to the refusal.
    if (depreciable
        && !mdlDAO::RecordExists(QStringLiteral("xpzk"), QStringLiteral("fmodule = 'FD' AND fposted = True AND fperiod = ") + q(periodKey)))
        return QStringLiteral("执行固定资产减少或变动之前，请先执行计提折旧并过账！");
    return {};
}

QVariantMap ChangeCardBatch::PendingRecord(const QString& code, const QString& kind)
{
    return firstRowOf(QStringLiteral("SELECT * FROM %1 WHERE daima = %2 AND bdfs LIKE %3")
                          .arg(pendingChanges(), q(code), q(mdlDAO::EscapeLike(kind) + QStringLiteral("*"))));
}

QString ChangeCardBatch::ChangeColumns()
{
    // The names come from gdzcmxb, newrecord among them. One list serves both sides of an INSERT
    // ... SELECT, which keeps source and target columns paired.
    QStringList columns;
    for (const jet::Field& f : mdlDAO::GetFields(QStringLiteral("gdzcmxb")))
        columns << mdlDAO::QuoteIdentifier(f.name);
    return columns.join(QStringLiteral(", "));
}

bool ChangeCardBatch::Confirm(ChangeVoucher& voucher, VoucherSource source, const QString& combinePzzh, QString& refusal) const
{
    // Write changes the voucher as it goes, its number for one. The copy lets a repeated run start
    // from the same state as the first, without a number left from the run before.
    const ChangeVoucher before = voucher;
    bool written = false;
    try {
        written = mdlDAO::runRetryingTransaction([&] {
            voucher = before;
            refusal = StoredRowsRefusal();
            if (refusal.isEmpty() && !Write(voucher, source, combinePzzh))
                refusal = voucher.refusal;
            return refusal.isEmpty();
        });
    } catch (...) {
        // The caller's voucher is put back before the error travels on, so that the card still
        // matches its unconfirmed batch.
        voucher = before;
        throw;
    }
    if (!written)
        voucher = before;
    return written;
}

bool ChangeCardBatch::Write(ChangeVoucher& voucher, VoucherSource source, const QString& combinePzzh) const
{
    // With AppendMode 3 a voucher is needed only when the batch moves an amount; in the other
    // modes it is needed regardless.
    const bool needsVoucher = voucher.batch.AppendMode != 3 || PeriodCardChange::ReadBatchAmounts(usetable).movesAmount;
    if (!voucher.NumberDrawn) {
        // A batch that needs no voucher takes no number; one that does takes the next now, in place of
        // the one shown while the card was open.
        voucher.getpzh.clear();
        if (needsVoucher)
            voucher.DrawVoucherNumber();
        // The staged records still carry the provisional number. They take the drawn one here, or
        // an empty one when no voucher is needed, before they are copied into gdzcmxb.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE %1 SET pzzh = %2").arg(pendingChanges(), q(voucher.getpzh)));
    }
    // An asset may have been noted as changed and its record then removed from the batch; such an
    // asset is skipped and its card keeps its ysyue. For the others the months are counted from
    // the rzrq of the card to the rzrq of the change.
    for (const QString& asset : newOtherChanges) {
        const QVariantMap record = PendingRecord(asset, QStringLiteral("其他"));
        if (record.isEmpty())
            continue;
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE %1 SET ysyue = %2 WHERE daima = %3")
                               .arg(mdlDAO::QuoteIdentifier(usetable),
                                    q(QString::number(PeriodCardChange::MonthsBetween(ChangeRecords::Col(CardRow(asset), "rzrq"), ChangeRecords::Col(record, "rzrq")))),
                                    q(asset)));
    }
    // Rebuilt makes the voucher from the batch and ends the write if that fails. SavedDraft hands
    // over only a draft that TakeSavedDraft accepts. Stored does neither, and the voucher goes to
    // the checks below as the book holds it.
    if (source == VoucherSource::Rebuilt) {
        bool goOn = true;
        if (!voucher.BuildChangeVoucher(goOn, true))
            return false;
        voucher.HandOverVoucher();
    } else if (source == VoucherSource::SavedDraft && voucher.TakeSavedDraft()) {
        voucher.HandOverVoucher();
    }
    if (const QString cash = voucher.CashVoucherAccountsRefusal(); !cash.isEmpty()) {
        voucher.refusal = cash;
        return false;
    }
    VoucherTables::CheckStoredVouchers(VoucherTables::kCurrentYear, voucher.voucherFilter());

    const QString columns = ChangeColumns();
    // The modified voucher's old records go before the batch is inserted; since StageVoucher
    // copied them into the batch, they would otherwise stand in gdzcmxb twice.
    if (!loadedVoucher.isEmpty())
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM gdzcmxb WHERE ") + loadedVoucher);
    // newrecord is among the copied columns, so it is cleared in the batch first or the card's
    // mark would reach the stored records.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE %1 SET newrecord = False").arg(pendingChanges()));
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO gdzcmxb (%1) SELECT %1 FROM %2 ORDER BY rowid").arg(columns, pendingChanges()));

    // 类别 is left out because the INSERT below names it itself; a column may not appear twice in
    // its list.
    QStringList equipmentColumns;
    for (const jet::Field& f : mdlDAO::GetFields(QStringLiteral("gdzcfssb")))
        if (f.name != QStringLiteral("类别"))
            equipmentColumns << mdlDAO::QuoteIdentifier(f.name);
    const QString list = equipmentColumns.join(QStringLiteral(", "));
    // Only codes present in the work table have their stored equipment replaced; other assets keep
    // theirs. The nameless row EmptyEquipment adds brings its code into this list and is then
    // dropped by the test on 名称, so an asset with just that row ends with no equipment.
    for (auto edited = mdlDAO::OpenRecordset(QStringLiteral("SELECT DISTINCT 类别 FROM %1 WHERE 类别 <> ''").arg(pendingEquipment()));
         !edited->eof(); edited->moveNext()) {
        const QString asset = q(textOf(edited->field(0)));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM gdzcfssb WHERE 类别 = ") + asset);
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO gdzcfssb (类别, %1) SELECT 类别, %1 FROM %2 WHERE 类别 = %3 AND 名称 <> ''")
                               .arg(list, pendingEquipment(), asset));
    }
    // The voucher word becomes the loaded method's word. It is cut at the last hyphen, so a word
    // with a hyphen of its own survives: 记-12 gives 记, and 银-付-3 gives 银-付.
    if (!loadedMethod.isEmpty())
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE gdzcbdb SET credence = %1 WHERE name = %2")
                               .arg(q(combinePzzh.left(combinePzzh.lastIndexOf(u'-'))), q(loadedMethod)));

    // Emptied only now, because the copies above read from these tables.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM ") + pendingChanges());
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM ") + pendingEquipment());
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM lsxpzk WHERE fmodule = 'ZC'"));
    ResetAttachedEquipmentCopy();
    return true;
}

QString ChangeCardBatch::ExpenseAccountRefusal(const QString& chart, const QString& account, bool takesDepreciation)
{
    const QString table = mdlDAO::QuoteIdentifier(chart);
    const QString nature = textOf(mdlDAO::GetScalar(QStringLiteral("SELECT Kmxz FROM %1 WHERE facctid = %2").arg(table, q(account))));
    if (nature == QStringLiteral("固定资产") || nature == QStringLiteral("累计折旧"))
        return QStringLiteral("折旧费用科目不能是“固定资产”或“累计折旧”科目！");
    // The accumulated-depreciation account is checked on every call, the expense account only when
    // it takes the other side. A chart without a 累计折旧 account gives an empty code, which the loop
    // passes over.
    QStringList accounts{textOf(mdlDAO::GetScalar(QStringLiteral("SELECT facctid FROM %1 WHERE Kmxz = '累计折旧'").arg(table)))};
    if (takesDepreciation)
        accounts << account;
    for (const QString& a : accounts) {
        const QString currency = textOf(mdlDAO::GetScalar(QStringLiteral("SELECT bbhs FROM %1 WHERE facctid = %2").arg(table, q(a)))).trimmed();
        // In bbhs an empty text, no and yes (in any letter case) are not a single currency; any
        // other text is taken as one and refused. With USD stored there the account is refused,
        // with Yes it passes.
        const bool single = !currency.isEmpty() && currency.compare(QStringLiteral("no"), Qt::CaseInsensitive) != 0
                            && currency.compare(QStringLiteral("yes"), Qt::CaseInsensitive) != 0;
        if (!a.isEmpty() && single) {
            QString code = a;
            while (!code.isEmpty() && code.back().isSpace())
                code.chop(1);
            return QStringLiteral("累计折旧科目【") + code + QStringLiteral("】不能核算单一外币！");
        }
    }
    return {};
}
