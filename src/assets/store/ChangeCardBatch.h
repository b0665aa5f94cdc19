// The asset change card's batch and what its confirmation asks of the stored rows. The card stages
// its change records in the connection's work table (OperatorTables::kPendingAssetChanges) and its
// assets' equipment in kPendingAssetEquipment; this object keeps what the card loaded of the book
// (the voucher it modifies, the digests of what it showed) and asks, inside the confirming
// transaction, whether the stored rows still allow the batch to be written.
#pragma once

#include "assets/store/CardReferences.h"
#include "assets/store/ChangeVoucher.h"
#include "platform/jet/Jet.h"

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

struct ChangeCardBatch {
    // Where the confirmed voucher comes from: built again from the batch, the draft the entry form
    // saved, or the stored voucher the card modifies as it stands.
    enum class VoucherSource { Rebuilt, SavedDraft, Stored };

    QString usetable; // the month's card table
    QString period;   // the change period "yyyymm"
    // The stored voucher the card modifies (the filter of its unposted change records), empty for a
    // new voucher; its word, number and period; the method of its records; the assets it held.
    QString loadedVoucher;
    QStringList loadedKey;
    QString loadedMethod;
    QStringList loadedCodes;
    // What the card showed of the stored rows it writes back: the voucher's change records and lines,
    // and per asset its card row and equipment, as first read.
    QByteArray voucherDigest;
    QMap<QString, QByteArray> assetDigests;
    // Assets of other changes first written in this card, whose months of use the confirmation sets.
    QSet<QString> newOtherChanges;

    // A change entry card opens: its work tables empty, with the columns of the book's tables, and no
    // draft of a change voucher left.
    static void Begin();
    // A card left without 确定: its batch and draft go; the book never had them.
    static void Discard();
    // The stored voucher (word, number, period) the card modifies, whose unposted records `filter`
    // selects: its digest, taken before its records are copied into the batch, so that a change
    // committed in between makes the confirmation refuse.
    void StageVoucher(const QString& word, const QString& number, const QString& at, const QString& filter);

    // One change record as the card collected it, for the batch.
    struct StagedRecord {
        QString kind;        // "增加", "减少" or "其他"
        QString key;         // the asset whose batch record of the kind is written again; empty: a new record
        QVariantMap columns; // the columns as the card shows them
        QVariantMap method;  // the change method's row of gdzcbdb
        bool takeWord = false;     // the first line: the voucher takes the method's word
        bool counterItems = true;  // the counter account's item, when it keeps items, from the method
        bool numbered = true;      // the record takes the voucher's word and provisional number
        bool numberAll = false;    // and so does every record of the batch
    };
    // Writes the record into the batch with what its method gives: the summary, the counter account,
    // the card's mark (newrecord). False when the record to write again is not in the batch.
    static bool StageRecord(ChangeVoucher& voucher, const StagedRecord& record);

    // The batch's first record of the asset and kind goes.
    static void RemoveRecord(const QString& code, const QString& kind);
    // The asset's equipment as edited in the card is emptied: its rows replace the stored ones when
    // the card is confirmed, and a row without a name keeps an asset whose equipment was all taken away.
    static void EmptyEquipment(const QString& code);
    // A code typed anew on the card: the batch's records and equipment of the old code take it (the
    // equipment of a card without a code yet, when the old code is empty).
    static void RecodeRecords(const QString& from, const QString& to);
    static void RecodeEquipment(const QString& from, const QString& to);

    // The asset's row of the month's card table, empty when there is none.
    QVariantMap CardRow(const QString& code) const;
    // The first stored change record of the asset and kind ("增加", "减少", "其他") that is not of the
    // voucher the card modifies.
    QVariantMap StoredRecordOfKind(const QString& code, const QString& kind) const;
    // The stored change records that are not the batch's: all of them but the modified voucher's.
    QString OthersFilter() const;
    // An addition's code is taken: the month's card has the asset, or a stored addition not of this
    // voucher names it.
    bool AdditionCodeTaken(const QString& code) const;
    // A stored unposted reduction of the asset, not of this voucher, exists.
    bool ReducedElsewhere(const QString& code) const;
    // The change texts (bdfs) of the asset's stored records not of this voucher, in stored order.
    QStringList StoredChanges(const QString& code) const;
    // Change query: the asset's record of the kind in the voucher shown (`shown`, its filter).
    static QVariantMap ShownRecord(const QString& shown, const QString& code, const QString& kind);
    // The asset has change records, stored (not of this voucher) or in the batch.
    bool HasRecords(const QString& code) const;
    // The batch holds an unposted reduction of the asset.
    static bool ReducedInBatch(const QString& code);
    // The entry form saved a draft of the change voucher over the card; its lines balance.
    static bool HasDraft();
    static bool DraftBalances();
    // The digest of the asset's card row and its equipment.
    QByteArray AssetDigest(const QString& code) const;
    // The digest of the modified voucher's change records and lines as stored now.
    QByteArray LoadedVoucherDigest() const;
    // Inside the confirming transaction: the rows the card showed unchanged, what each staged record
    // names still there, an added asset's code still free, a reduced or changed asset still there and
    // not reduced meanwhile, one change per asset, a reduction after the month's depreciation. The
    // refusal, empty when nothing forbids writing the batch.
    QString StoredRowsRefusal() const;

    // The batch's record of the asset and kind, empty when it has none.
    static QVariantMap PendingRecord(const QString& code, const QString& kind);
    // The columns of gdzcmxb (which the batch shares), quoted, for copying records between them.
    static QString ChangeColumns();

    // 确定: StoredRowsRefusal, then Write, in one retrying transaction, the voucher taken back as it
    // was before each run and after a refusal. True once written; false with the refusal (empty when
    // the voucher's own checks told it already).
    bool Confirm(ChangeVoucher& voucher, VoucherSource source, const QString& combinePzzh, QString& refusal) const;
    // Inside the transaction: the number, the months of use of new other changes, the voucher (built,
    // the saved draft or the stored one) and its checks, then the batch's records and equipment in
    // place of what the book held of them, and the work tables emptied. False after a refusal (in
    // voucher.refusal).
    bool Write(ChangeVoucher& voucher, VoucherSource source, const QString& combinePzzh) const;

    // The expense account of a card, as the chart table (kjkm, the card's copy, or the chart itself
    // inside the confirmation) holds it: not of kind 固定资产 or 累计折旧; and the card's voucher lines
    // being home-currency lines, neither the accumulated-depreciation account nor, when it takes the
    // other side of a change of accumulated depreciation, the expense account kept in one foreign
    // currency. The refusal, empty when the account may be used.
    static QString ExpenseAccountRefusal(const QString& chart, const QString& account, bool takesDepreciation);

    // What a staged change record (daima, bdfs, leibie, sybm, zjff, kmdm, zjhskm, zjid, pzdykm) names.
    static CardReferences::Names NamedBy(const jet::Recordset& record, const QString& kind);
    // A reduction or other change waits for the month's depreciation: while an asset of the card table
    // is to be depreciated and no posted depreciation voucher of the period exists, the refusal's
    // text; empty otherwise.
    static QString DepreciationFirstRefusal(const QString& cardTable, const QString& periodKey);
};
