/*
 * Builds the ledger voucher for a batch of asset changes, stages its lines as drafts in lsxpzk
 * under module ZC, and moves them on to the voucher table. BuildChangeVoucher turns the pending
 * records into lines through stageRecord and may merge them with CombineVoucherLines;
 * TakeSavedDraft adopts the drafts the entry form saved instead. HandOverVoucher then copies the
 * drafts that carry the current word, number and period, so these must not change between staging
 * and handover. The mark in fdc separates generated lines, which a rebuild replaces, from lines
 * the user added, which stay.
 */
#include "assets/store/ChangeVoucher.h"

#include "assets/store/PeriodCardChange.h"
#include "assets/store/AssetTables.h"
#include "core/OperatorTables.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "ledger/store/CVoucherGroup.h"
#include "vouchers/store/ACCT_Pub.h"
#include "vouchers/store/VoucherTables.h"
#include "platform/vb/vbValExact.h"

#include <QDate>
#include <QHash>
#include <QSet>

namespace voucherlines {

// Means "no items" both in the chart's Fzhsxm and in a voucher line's fclsname1, so it is compared
// with as well as written.
const QString kNoItems = QStringLiteral("(无)");
const QString kTransfer = QStringLiteral("transfer");
const QString kReceipt = QStringLiteral("收款凭证");
const QString kPayment = QStringLiteral("付款凭证");

QString q(const QString& text) { return mdlDAO::QuoteSql(text); }
QString textOf(const QVariant& v) { return AssetTables::TextOf(v); }
// Blank and Null count as zero.
bool mdlGdzcNonZero(const QVariant& v)
{
    const QString t = AssetTables::TextOf(v).trimmed();
    return !t.isEmpty() && vb::Val(QString(t).remove(u',')) != 0;
}
// The exact parse comes first; a value it can't take goes through ValCents as text.
vb::Cents cents(const QVariant& v)
{
    const auto parsed = vb::Cents::tryParse(v);
    return parsed ? *parsed : vb::ValCents(textOf(v));
}

int bookMonth() { return int(vb::Val(textOf(mdlDAO::GetScalar(QStringLiteral("SELECT UE FROM qpls"))))); }

// found tells a missing account from one with blank columns. bbhs is "no" for an account kept in
// the home currency, otherwise the name of a currency in bibie.
struct ChartEntry {
    bool found = false;
    QString name, bbhs, items;
};

ChartEntry kjkmEntry(const QString& code)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT KmName, Bbhs, Fzhsxm FROM kjkm WHERE facctid = ") + q(code));
    if (rs->eof())
        return {};
    return {true, textOf(rs->field(0)), textOf(rs->field(1)), textOf(rs->field(2))};
}

// An account missing from the chart has no items, while one with a blank Fzhsxm counts as having
// them.
bool hasItems(const QString& code)
{
    const ChartEntry e = kjkmEntry(code);
    return e.found && e.items != kNoItems;
}

// IsQuantity and IsCredit of a line come from the ledger's own chart row of its account.
void markLedgerFlags(QVariantMap& line, const QString& code)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT zb, kmxz FROM qpyeyjlj WHERE facctid = ") + q(code));
    if (rs->eof())
        return;
    if (textOf(rs->field(0)) == QStringLiteral("数量三栏帐"))
        line.insert(QStringLiteral("IsQuantity"), true);
    if (textOf(rs->field(1)) == QStringLiteral("银行存款"))
        line.insert(QStringLiteral("IsCredit"), true);
}

QStringList columnsOf(const QString& table)
{
    QStringList names;
    for (const jet::Field& f : mdlDAO::GetFields(table))
        names << f.name.toLower();
    return names;
}

// Only the columns the table has: the carried user items exist in some books only.
void insertInto(const QString& table, const QVariantMap& values)
{
    // Names are compared in lower case but kept as spelled. The map itself is case-sensitive, so
    // two spellings of one column would both pass; code that fills a line has to keep to one
    // spelling.
    const QStringList known = columnsOf(table);
    QVariantMap kept;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (known.contains(it.key().toLower()))
            kept.insert(it.key(), it.value());
    VoucherTables::InsertLine(kept, table);
}

QString pending() { return mdlDAO::QuoteIdentifier(OperatorTables::kPendingAssetChanges); }

} // namespace voucherlines

// The result is false so that a caller can set the message and give up in one return statement.
bool ChangeVoucher::refuse(const QString& message)
{
    refusal = message;
    return false;
}

QString ChangeVoucher::Line::account() const { return column(QStringLiteral("Facctid")); }
QString ChangeVoucher::Line::column(const QString& name) const { return voucherlines::textOf(values.value(name)); }

// Leaves exactly twelve rows whose 名称 is Null, whatever the copy held before.
void ResetAttachedEquipmentCopy()
{
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM lsgdzcfssb"));
    for (int i = 0; i < 12; ++i)
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO lsgdzcfssb (名称) VALUES (Null)"));
}

// The month has no leading zero: a period ending in "03" gives "3".
QString ChangeVoucher::PeriodMonth() const { return QString::number(int(vb::Val(batch.CurrentFperiod.right(2)))); }

// Built from the current word and number at each call, so both must be settled first; after a
// renumbering the same call selects another voucher.
QString ChangeVoucher::voucherFilter() const
{
    return QStringLiteral("fgroup = %1 AND fnum = %2 AND fperiod = %3").arg(voucherlines::q(VoucherWord), voucherlines::q(getpzh), voucherlines::q(batch.CurrentFperiod));
}

// Takes a number for good: the book month's counter in m4box is advanced, and NumberDrawn keeps a
// second call from using up another. A number set by TakeProvisionalNumber is replaced.
void ChangeVoucher::DrawVoucherNumber()
{
    if (NumberDrawn)
        return;
    const QString counter = QStringLiteral("pzh%1").arg(voucherlines::bookMonth());
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT %1 FROM m4box WHERE lb = %2").arg(counter, voucherlines::q(VoucherWord)));
    int number = 1;
    // A word without a row in m4box gets one that starts at 1. A row that is blank for this month
    // also gives 1, and a stored 7 gives 8.
    if (rs->eof()) {
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO m4box (lb, %1) VALUES (%2, 1)").arg(counter, voucherlines::q(VoucherWord)));
    } else {
        const QString last = voucherlines::textOf(rs->field(0)).trimmed();
        number = last.isEmpty() ? 1 : int(vb::Val(last)) + 1;
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE m4box SET %1 = %2 WHERE lb = %3").arg(counter).arg(number).arg(voucherlines::q(VoucherWord)));
    }
    getpzh = QString::number(number);
    NumberDrawn = true;
}

// Works out the number DrawVoucherNumber would give now but leaves the counter alone, so the later
// draw may differ. A number already present, such as that of an existing voucher, is kept.
void ChangeVoucher::TakeProvisionalNumber()
{
    if (NumberDrawn || !getpzh.isEmpty())
        return;
    const QString last = voucherlines::textOf(mdlDAO::GetScalar(
        QStringLiteral("SELECT pzh%1 FROM m4box WHERE lb = %2").arg(QString::number(voucherlines::bookMonth()), voucherlines::q(VoucherWord)))).trimmed();
    getpzh = QString::number(last.isEmpty() ? 1 : int(vb::Val(last)) + 1);
}

// The month comes from the batch's period, not from the book month that the number counter uses.
int ChangeVoucher::NextSerialNumber() const
{
    return CVoucherGroup::LargestSerial(int(vb::Val(PeriodMonth()))) + 1;
}

// In OperateMode 2 the word and number come from the combined text, cut at the last hyphen so that
// the word may hold one itself: "A-B-12" gives "A-B" and "12". The flag is set on the first call
// in whatever mode, so a rebuild doesn't overwrite a word chosen later.
void ChangeVoucher::takeWordOfExistingVoucher()
{
    if (WordTakenFromList)
        return;
    const QString combined = batch.CombinePzzh.trimmed();
    if (batch.OperateMode == 2 && !combined.isEmpty()) {
        const int cut = combined.lastIndexOf(u'-');
        VoucherWord = combined.left(cut);
        getpzh = combined.mid(cut + 1);
    }
    WordTakenFromList = true;
}

// What the user typed on the generated lines of the voucher: on the draft the entry form saved over
// the card when there is one (it keeps the module's rows under its own word), else on the stored voucher.
void ChangeVoucher::readCarriedEntries(BuildState& state) const
{
    const bool drafted = mdlDAO::RecordExists(VoucherTables::kDrafts, QStringLiteral("fmodule = 'ZC'"));
    const QString generated = QStringLiteral("fdc = %1 AND ").arg(voucherlines::q(kGeneratedMark));
    auto rs = mdlDAO::OpenRecordset(drafted ? QStringLiteral("SELECT * FROM lsxpzk WHERE ") + generated + QStringLiteral("fmodule = 'ZC' ORDER BY Val(fcash)")
                                            : QStringLiteral("SELECT * FROM xpzk WHERE ") + generated + voucherFilter());
    // The first line speaks for the whole voucher: its values go into the header and so onto each
    // generated line. The index is checked because a book may lack these columns.
    bool first = true;
    for (; !rs->eof(); rs->moveNext()) {
        if (first) {
            for (const char* c : {"fattchment", "puseritem", "suseritem"})
                if (rs->fieldIndex(QString::fromLatin1(c)) >= 0)
                    state.header.insert(QString::fromLatin1(c), voucherlines::textOf(rs->field(QString::fromLatin1(c))));
            first = false;
        }
        // The settlement values are filed under the account, which is how stageRecord finds them
        // for the new lines. An account that occurs twice gives two entries.
        Carried entry{voucherlines::textOf(rs->field(QStringLiteral("facctid"))), {}};
        for (const char* c : {"Fsettlecode", "Fsettleno", "Sdebit", "Scredit", "Fprice"})
            entry.settlement.insert(QString::fromLatin1(c), voucherlines::textOf(rs->field(QString::fromLatin1(c))));
        state.carried.push_back(entry);
    }
}

// The mark limits the delete to generated lines, and the filter needs the stored voucher's word
// and number to be in place.
void ChangeVoucher::deleteGeneratedRows() const
{
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk WHERE fdc = %1 AND ").arg(voucherlines::q(kGeneratedMark)) + voucherFilter());
}

// The stored voucher's generated lines go before its new ones come; the lines the user added stay
// and take the serial the voucher gets now, which its new lines carry.
void ChangeVoucher::replaceGeneratedRows(int serial) const
{
    deleteGeneratedRows();
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE xpzk SET Fserialno = %1 WHERE ").arg(voucherlines::q(QString::number(serial))) + voucherFilter());
}

// An other change goes into the month's card before its voucher is made; one that moves no amount
// makes none, and the stored voucher's generated lines go. False then.
bool ChangeVoucher::carryIntoPeriodCard()
{
    // In the other modes nothing is written and ChangeHasValue keeps its earlier value.
    if (batch.AppendMode != 3)
        return true;
    ChangeHasValue = PeriodCardChange::ApplyChangeToPeriodCard(batch.usetable, batch.EntryDate);
    if (!ChangeHasValue)
        deleteGeneratedRows();
    return ChangeHasValue;
}

// Makes the entry form's draft the voucher without rebuilding its lines. False with an empty
// refusal means that the change moves no amount, so there is nothing to hand over.
bool ChangeVoucher::TakeSavedDraft()
{
    refusal.clear();
    takeWordOfExistingVoucher();
    if (!carryIntoPeriodCard()) {
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM lsxpzk WHERE fmodule = 'ZC'"));
        return false;
    }
    // The serial a rebuild would give, taken before the stored voucher's generated lines go.
    const int serial = NextSerialNumber();
    replaceGeneratedRows(serial);
    // "1 = 1" chooses the whole draft, numbered from 1. The lines must be relabelled before
    // HandOverVoucher runs, as its filter would miss those still under the form's own word.
    placeDraftLines(QStringLiteral("1 = 1"), 0, serial);
    return true;
}

// The entry form keeps a module's draft under its own word and the number it showed: the lines
// chosen take the voucher's word, number, period and serial, and the line numbers after `after`
// in their order; a line without items is "(无)" in the voucher table, as every writer of it stores one.
void ChangeVoucher::placeDraftLines(const QString& which, int after, int serial) const
{
    // A dynaset is asked for because the lines are edited in place, with edit before the fields
    // are set and update after.
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM lsxpzk WHERE fmodule = 'ZC' AND (%1) ORDER BY Val(fcash)").arg(which),
                                    jet::dbOpenDynaset);
    for (; !rs->eof(); rs->moveNext()) {
        rs->edit();
        rs->setField(QStringLiteral("Fgroup"), VoucherWord);
        rs->setField(QStringLiteral("Fnum"), getpzh);
        rs->setField(QStringLiteral("fperiod"), batch.CurrentFperiod);
        rs->setField(QStringLiteral("ue"), PeriodMonth());
        rs->setField(QStringLiteral("Fserialno"), QString::number(serial));
        rs->setField(QStringLiteral("fcash"), QString::number(++after));
        if (voucherlines::textOf(rs->field(QStringLiteral("fclsname1"))).isEmpty())
            rs->setField(QStringLiteral("fclsname1"), voucherlines::kNoItems);
        rs->update();
    }
}

// False means refused, with the reason in refusal. True with goOn set lets the caller proceed,
// also when the change needs no voucher. With writing false the period card and the stored voucher
// stay as they are, yet the drafts are replaced all the same.
bool ChangeVoucher::BuildChangeVoucher(bool& goOn, bool writing)
{
    refusal.clear();
    takeWordOfExistingVoucher();
    BuildState state;
    // Has to run before the generated lines are deleted from voucher and draft, since it reads the
    // user's entries from them.
    readCarriedEntries(state);

    QSet<QString> standingStill;
    // When writing, the amounts are applied to the period card and ChangeHasValue follows from
    // that. Otherwise they are just read, together with the codes of assets that move no amount,
    // whose records are left out below.
    if (writing) {
        carryIntoPeriodCard();
    } else if (batch.AppendMode == 3) {
        const PeriodCardChange::BatchAmounts amounts = PeriodCardChange::ReadBatchAmounts(batch.usetable);
        ChangeHasValue = amounts.movesAmount;
        standingStill = amounts.withoutAmount;
    }
    state.serial = NextSerialNumber();

    if (batch.AppendMode == 3 && !ChangeHasValue) {
        // A draft of an earlier build is no voucher of this batch any more.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM lsxpzk WHERE fmodule = 'ZC'"));
        // From OK, a change without amounts simply goes on without a voucher. From the voucher
        // button one was asked for, so the user gets the message.
        if (!FromVoucherButton) {
            goOn = true;
            return true;
        }
        goOn = false;
        return refuse(QStringLiteral("原值或累计折旧没有变动，不需要编制凭证！"));
    }

    if (writing)
        replaceGeneratedRows(state.serial);
    // The draft's generated lines give way to the new ones, also those of an earlier refused build;
    // the lines the user added in the entry form stay, as they stay in a stored voucher.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM lsxpzk WHERE fmodule = 'ZC' AND fdc = %1").arg(voucherlines::q(kGeneratedMark)));

    state.fixedAccount = AssetTables::FirstAccountOfKind(QStringLiteral("固定资产"));
    state.depreciationAccount = AssetTables::FirstAccountOfKind(QStringLiteral("累计折旧"));
    state.homeCode = voucherlines::textOf(mdlDAO::GetScalar(QStringLiteral("SELECT TOP 1 BBdm FROM bibie")));
    state.voucherType = ACCT_Pub::VoucherWordType(VoucherWord);
    // Needs a zero-padded date in the first ten characters. fdate1 below writes the same day
    // unpadded, as "2024-3-5".
    const QDate entered = QDate::fromString(batch.EntryDate.left(10), QStringLiteral("yyyy-MM-dd"));
    state.header.insert(QStringLiteral("Fdate"), QDateTime(entered, QTime(0, 0)));
    state.header.insert(QStringLiteral("fdate1"), QStringLiteral("%1-%2-%3").arg(entered.year()).arg(entered.month()).arg(entered.day()));
    state.header.insert(QStringLiteral("fperiod"), batch.CurrentFperiod);
    state.header.insert(QStringLiteral("ue"), PeriodMonth());
    state.header.insert(QStringLiteral("Fgroup"), VoucherWord);
    state.header.insert(QStringLiteral("Fnum"), getpzh);
    state.header.insert(QStringLiteral("Fserialno"), QString::number(state.serial));
    state.header.insert(QStringLiteral("fmodule"), QStringLiteral("ZC"));
    state.header.insert(QStringLiteral("fpreparer"), mdlGlobal::gstrUserName);
    state.header.insert(QStringLiteral("bj"), true);
    // Later builds and deletes recognise the generated lines by this mark.
    state.header.insert(QStringLiteral("fdc"), kGeneratedMark);

    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(voucherlines::pending()));
    // The records are copied and the recordset closed before staging, which runs queries of its
    // own. The order matters: the first record settles the cash or bank account, and its
    // fixed-asset line heads the list to be merged.
    std::vector<QVariantMap> records;
    for (; !rs->eof(); rs->moveNext()) {
        QVariantMap record;
        for (int i = 0; i < rs->fieldCount(); ++i)
            record.insert(rs->fieldName(i).toLower(), rs->field(i));
        if (!standingStill.contains(voucherlines::textOf(record.value(QStringLiteral("daima")))))
            records.push_back(record);
    }
    rs->close();
    for (const QVariantMap& record : records)
        if (!stageRecord(state, record))
            return false;

    // Merging picks one side for the whole batch from AppendMode. In an other change the side
    // depends on the record's own method, so its lines stay separate.
    if (batch.AppendMode != 3)
        CombineVoucherLines(state.lines, state.voucherType, state);
    writeStaged(state.lines);
    placeDraftLines(QStringLiteral("Nz(fdc, '') <> %1").arg(voucherlines::q(kGeneratedMark)), int(state.lines.size()), state.serial);
    if (batch.AppendMode == 1)
        ResetAttachedEquipmentCopy();
    goOn = true;
    return true;
}

// Appends up to four lines for one record. For an addition of 1000 with 200 already depreciated, a
// transfer voucher debits the fixed-asset account 1000, credits depreciation 200 and credits the
// counter account the net 800, so both sides agree.
bool ChangeVoucher::stageRecord(BuildState& state, const QVariantMap& r)
{
    const auto col = [&](const char* name) { return voucherlines::textOf(r.value(QString::fromLatin1(name))); };
    const auto amount = [&](const char* name) { return voucherlines::cents(r.value(QString::fromLatin1(name))); };

    // An account missing from the chart has an empty bbhs, so this also refuses when there is no
    // fixed-asset account. The expense account below is tested only if the chart has it.
    if (voucherlines::kjkmEntry(state.fixedAccount).bbhs != QStringLiteral("no"))
        return refuse(QStringLiteral("固定资产科目的币别核算类型必须是本位币 ！"));
    const QString expense = col("kmdm");
    if (const voucherlines::ChartEntry e = voucherlines::kjkmEntry(expense); e.found && e.bbhs != QStringLiteral("no"))
        return refuse(QStringLiteral("折旧费用科目的币别核算类型必须是本位币 ！"));

    const QString counter = col("pzdykm");
    // The home currency holds unless the counter account names a currency found in bibie; then
    // that currency's code, rate and conversion mode apply.
    QString counterCurrency = state.homeCode;
    QString rate;
    bool foreignCounter = false;
    QString foreignMode;
    if (!counter.isEmpty()) {
        const voucherlines::ChartEntry c = voucherlines::kjkmEntry(counter);
        if (c.bbhs != QStringLiteral("no") && c.found) {
            auto cur = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM bibie WHERE BiMing = ") + voucherlines::q(c.bbhs));
            if (!cur->eof()) {
                counterCurrency = voucherlines::textOf(cur->field(QStringLiteral("BBdm")));
                const int month = voucherlines::bookMonth();
                // The rate column is numbered one below the book month: month 5 reads huilv4. For
                // month 1 that would be huilv0, so it reads huilv13.
                rate = voucherlines::textOf(cur->field(month == 1 ? QStringLiteral("huilv13") : QStringLiteral("huilv%1").arg(month - 1)));
                foreignMode = voucherlines::textOf(cur->field(QStringLiteral("ZSFS")));
                foreignCounter = counterCurrency != state.homeCode;
            }
        }
    }

    const QString bdfs = col("bdfs");
    const QString kind = AssetTables::ChangeKind(bdfs);
    const QString method = AssetTables::ChangeMethod(bdfs);
    const bool otherChange = kind == QStringLiteral("其他");
    // An other change with no original value on either side adjusts depreciation alone and gets
    // this fixed summary in place of its own.
    const QString summary = otherChange && !voucherlines::mdlGdzcNonZero(r.value(QStringLiteral("benweibi")))
                                    && !voucherlines::mdlGdzcNonZero(r.value(QStringLiteral("dfbenweibi")))
                                ? QStringLiteral("调整累计折旧")
                                : col("zhaiyao");

    const QString type = state.voucherType;
    const bool transfer = type == QStringLiteral("记帐凭证") || type == QStringLiteral("转帐凭证");
    const bool receipt = type == voucherlines::kReceipt;
    const bool payment = type == voucherlines::kPayment;
    // A word of another type stages no line for the record and is not refused.
    if (!transfer && !receipt && !payment)
        return true;

    // Done for the first record alone, because CombineVoucherLines keeps one cash or bank line for
    // the voucher and looks for this account. The record's counter account comes first, then an
    // account already set, then the first one the ledger returns.
    if ((receipt || payment) && state.firstRecord) {
        auto cash = mdlDAO::OpenRecordset(
            QStringLiteral("SELECT facctid FROM qpyeyjlj WHERE kmxz = '现金科目' OR kmxz = '银行存款'"));
        if (cash->eof())
            return refuse(receipt ? QStringLiteral("没有现金科目与银行存款科目，不能转换为收款凭证！")
                                  : QStringLiteral("没有现金科目与银行存款科目，不能转换为付款凭证！"));
        if (!counter.isEmpty())
            CashBankAccount = counter;
        else if (CashBankAccount.isEmpty())
            CashBankAccount = voucherlines::textOf(cash->field(0));
    }
    state.firstRecord = false;

    // The method decides the sides; a record without a method row falls back on its kind.
    bool style = kind == QStringLiteral("增加");
    bool methodFound = false;
    if (!method.isEmpty()) {
        auto m = mdlDAO::OpenRecordset(QStringLiteral("SELECT style FROM gdzcbdb WHERE name = ") + voucherlines::q(method));
        if (!m->eof()) {
            style = vb::CBool(vb::Nz(m->field(0), false));
            methodFound = true;
        }
    }
    // True books the depreciation as a credit from dfljzj, false as a debit from ljzj. With a
    // method row it equals style, which in the same way debits or credits the fixed asset.
    bool creditedDepreciation = style;
    // Without a method row the sign of ljzjbd decides an other change. With -500 both flags are
    // false, so depreciation is debited and the fixed asset credited from dfbenweibi; zero counts
    // as an increase.
    if (!methodFound) {
        if (otherChange)
            creditedDepreciation = voucherlines::cents(r.value(QStringLiteral("ljzjbd"))) >= vb::Cents();
        else
            creditedDepreciation = kind == QStringLiteral("增加");
        if (otherChange)
            style = creditedDepreciation;
    }

    // natural side true = debit. Transfer writes the natural side with |m|; receipt puts every line but
    // the counter line on the credit side and payment on the debit side, an amount of the other side negated.
    const auto place = [&](QVariantMap& line, bool naturalDebit, vb::Cents m, bool isCounter) {
        QString column;
        vb::Cents value = m;
        if (transfer) {
            column = naturalDebit ? QStringLiteral("Fdebit") : QStringLiteral("Fcredit");
        } else {
            // An addition of 1000 in a receipt is a debit by nature but belongs on the credit
            // side, so it is written as a credit of -1000. The difference between the two sides
            // stays the same.
            const bool debitSide = receipt ? isCounter : !isCounter;
            column = debitSide ? QStringLiteral("Fdebit") : QStringLiteral("Fcredit");
            if (debitSide != naturalDebit)
                value = -m;
        }
        // The amount is stored as text, which cents reads back when lines are merged.
        line.insert(column, value.toText());
    };
    const auto abs = [](vb::Cents c) { return c < vb::Cents() ? -c : c; };

    // Starts from the shared header with the items blanked, so an account without items needs
    // nothing more.
    const auto newLine = [&]() {
        QVariantMap line = state.header;
        line.insert(QStringLiteral("fexp"), summary);
        line.insert(QStringLiteral("fclsname1"), voucherlines::kNoItems);
        line.insert(QStringLiteral("fobjid1"), QString());
        line.insert(QStringLiteral("fobjname1"), QString());
        return line;
    };
    const auto carriedOf = [&](const QString& account, QVariantMap& line) {
        // Searched from the end, so the last old line of an account wins when there were several.
        // The merge replaces values the line already has.
        for (auto it = state.carried.rbegin(); it != state.carried.rend(); ++it)
            if (it->account == account) {
                line.insert(it->settlement);
                return;
            }
    };
    const auto itemLine = [&](QVariantMap& line, const QString& account, const QString& cls, const QString& id,
                              const QString& name) {
        line.insert(QStringLiteral("Facctid"), account);
        QString shown = account;
        // An account with items is shown joined to the item's id, as "X-01", and its full name is
        // looked up by that text. Other accounts keep the blank items from newLine.
        if (voucherlines::hasItems(account)) {
            line.insert(QStringLiteral("fclsname1"), cls);
            line.insert(QStringLiteral("fobjid1"), id);
            line.insert(QStringLiteral("fobjname1"), name);
            shown = account + u'-' + id;
        }
        line.insert(QStringLiteral("facctid1"), shown);
        if (!account.isEmpty())
            line.insert(QStringLiteral("KmName"), ACCT_Pub::GetAccountFullNameText(shown));
        voucherlines::markLedgerFlags(line, account);
        carriedOf(account, line);
    };

    // 1 the fixed-asset account
    QVariantMap fixed = newLine();
    fixed.insert(QStringLiteral("Facctid"), state.fixedAccount);
    fixed.insert(QStringLiteral("facctid1"), state.fixedAccount);
    fixed.insert(QStringLiteral("KmName"), voucherlines::kjkmEntry(state.fixedAccount).name);
    fixed.insert(QStringLiteral("fcyid"), state.homeCode);
    // The column read follows the side: benweibi for a debit, dfbenweibi for a credit. The size is
    // enough, as place adds the sign where one is needed.
    place(fixed, style, abs(amount(style ? "benweibi" : "dfbenweibi")), false);
    state.lines.push_back({fixed});

    // 2 the counter account
    if (!counter.isEmpty()) {
        QVariantMap line = newLine();
        itemLine(line, counter, col("fclsname"), col("fobjid"), col("fobjname"));
        line.insert(QStringLiteral("fcyid"), counterCurrency);
        const vb::Cents net = abs(amount("jingzhi"));
        // The net value goes on the side opposite the fixed asset. The last argument marks the
        // line that a receipt debits and a payment credits.
        place(line, !style, net, true);
        if (foreignCounter) {
            line.insert(QStringLiteral("fexchrate"), rate);
            vb::Cents foreign = net;
            // In "*" mode the home amount is the foreign amount times the rate, so the rate
            // divides: 720.00 at 7.2 gives 100.00. In other modes it multiplies. Testing the rate
            // first keeps a blank or zero one out of the division; the home figure is then used as
            // it is.
            if (voucherlines::mdlGdzcNonZero(rate)) {
                const bool times = foreignMode == QStringLiteral("*");
                line.insert(QStringLiteral("ZSFS"), times ? QStringLiteral("*") : QStringLiteral("/"));
                foreign = times ? net.dividedBy(vb::Val(rate)) : net.times(vb::Val(rate));
            }
            // Follows the rule of place: ffcyamtborrow goes with a debit and ffcyamtlend with a
            // credit, negated where place negates. The counter line of an addition in a receipt
            // thus gets a negative ffcyamtborrow.
            QString column;
            bool negative = false;
            if (transfer) {
                column = style ? QStringLiteral("ffcyamtlend") : QStringLiteral("ffcyamtborrow");
            } else if (receipt) {
                column = QStringLiteral("ffcyamtborrow");
                negative = style;
            } else {
                column = QStringLiteral("ffcyamtlend");
                negative = !style;
            }
            line.insert(column, (negative ? -foreign : foreign).toText());
        }
        state.lines.push_back({line});
    }

    // 3 accumulated depreciation, 4 depreciation expense
    const vb::Cents depreciation = amount(creditedDepreciation ? "dfljzj" : "ljzj");
    if (!depreciation.isZero()) {
        // A transfer needs the size alone, since the side tells the direction. Receipts and
        // payments keep the stored sign, which place may then turn.
        const vb::Cents m = transfer ? abs(depreciation) : depreciation;
        QVariantMap line = newLine();
        line.insert(QStringLiteral("Facctid"), state.depreciationAccount);
        line.insert(QStringLiteral("facctid1"), state.depreciationAccount);
        line.insert(QStringLiteral("KmName"), voucherlines::kjkmEntry(state.depreciationAccount).name);
        line.insert(QStringLiteral("fcyid"), state.homeCode);
        place(line, !creditedDepreciation, m, false);
        state.lines.push_back({line});
        // An other change also books the expense, with the same amount on the side opposite the
        // depreciation, so the pair balances by itself. In a receipt, 200 of added depreciation
        // gives credits of 200 and -200.
        if (otherChange) {
            QVariantMap exp = newLine();
            itemLine(exp, expense, col("zjhskm"), col("zjid"), col("zjkmname"));
            exp.insert(QStringLiteral("fcyid"), state.homeCode);
            place(exp, creditedDepreciation, m, false);
            state.lines.push_back({exp});
        }
    }
    return true;
}

// Merges in place: first the fixed-asset lines, then depreciation, then the rest. AppendMode 1 is
// taken as additions and other modes as reductions, so the caller keeps mode 3 away. The column
// summed in each step must be the one place wrote to.
void ChangeVoucher::CombineVoucherLines(std::vector<Line>& lines, const QString& voucherType, const BuildState& state) const
{
    const bool transfer = voucherType == QStringLiteral("记帐凭证") || voucherType == QStringLiteral("转帐凭证");
    const bool receipt = voucherType == voucherlines::kReceipt;
    const bool payment = voucherType == voucherlines::kPayment;
    if (!(transfer || receipt || payment) || lines.size() < 2)
        return;
    const bool addition = batch.AppendMode == 1;
    const QString debit = QStringLiteral("Fdebit"), credit = QStringLiteral("Fcredit");
    const auto other = [&](const QString& c) { return c == debit ? credit : debit; };
    const auto amountIn = [](const Line& l, const QString& c) { return voucherlines::cents(l.values.value(c)); };

    // Folds the later lines that match into the kept one.
    const auto fold = [&](size_t keep, const QString& column, auto matches, bool clearOther, bool onlyWhenFolded) {
        vb::Cents total = amountIn(lines[keep], column);
        bool folded = false;
        // The index stays put after an erase, because the next line has moved into its place.
        for (size_t i = keep + 1; i < lines.size();) {
            if (matches(lines[i])) {
                total += amountIn(lines[i], column);
                lines.erase(lines.begin() + long(i));
                folded = true;
            } else {
                ++i;
            }
        }
        // For these callers a line that took in no other keeps its amounts exactly as staged.
        if (onlyWhenFolded && !folded)
            return;
        lines[keep].values.insert(column, total.toText());
        // A merged transfer line holds one side, so an amount in the other column goes.
        if (transfer && clearOther)
            lines[keep].values.remove(other(column));
    };

    // A: the fixed-asset lines of the first line's currency
    const QString columnA = transfer ? (addition ? debit : credit) : (receipt ? credit : debit);
    // The first line is the first record's fixed-asset line, as stageRecord pushes that one first.
    // Additions of 1000 and 500 in a transfer leave a single debit of 1500.
    const QString currency = lines.front().column(QStringLiteral("fcyid"));
    fold(0, columnA,
         [&](const Line& l) { return l.account() == state.fixedAccount && l.column(QStringLiteral("fcyid")) == currency; },
         true, false);

    // B: the accumulated-depreciation lines
    const QString columnB = transfer ? (addition ? credit : debit) : (receipt ? credit : debit);
    // The loop can stop at the first depreciation line, since the fold has taken in those after
    // it.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].account() == state.depreciationAccount) {
            fold(i, columnB, [&](const Line& l) { return l.account() == state.depreciationAccount; }, true, true);
            break;
        }

    // C: the other lines, per account and item in a transfer voucher, into the cash or bank line otherwise
    if (transfer) {
        const QString columnC = addition ? credit : debit;
        // The size is read again on each pass because folding shortens the list. Two X-01 lines of
        // 800 and 200 become one of 1000 while X-02 keeps its own; without items the account alone
        // decides.
        for (size_t p = 0; p + 1 < lines.size(); ++p) {
            const QString account = lines[p].account();
            const bool items = lines[p].column(QStringLiteral("fclsname1")) != voucherlines::kNoItems;
            const QString item = lines[p].column(QStringLiteral("fobjid1"));
            fold(p, columnC,
                 [&](const Line& l) {
                     return l.account() == account && (!items || l.column(QStringLiteral("fobjid1")) == item);
                 },
                 false, true);
        }
        return;
    }
    // The same side that stageRecord gives the counter line: debit in a receipt, credit in a
    // payment.
    const QString columnC = receipt ? debit : credit;
    std::vector<size_t> counters;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].account() != state.fixedAccount && lines[i].account() != state.depreciationAccount)
            counters.push_back(i);
    if (counters.size() < 2)
        return;
    vb::Cents total;
    for (size_t i : counters)
        total += amountIn(lines[i], columnC);
    // The line of the account chosen in stageRecord stays with its other fields; if no line has
    // that account, the first counter line stays.
    size_t keep = counters.front();
    for (size_t i : counters)
        if (lines[i].account() == CashBankAccount) {
            keep = i;
            break;
        }
    lines[keep].values.insert(columnC, total.toText());
    // Erasing from the back keeps the indexes still to be visited valid.
    for (auto it = counters.rbegin(); it != counters.rend(); ++it)
        if (*it != keep)
            lines.erase(lines.begin() + long(*it));
}

// Numbers the lines from 1 in their final order, so merging must be finished. placeDraftLines
// continues from the last number given here.
void ChangeVoucher::writeStaged(const std::vector<Line>& lines) const
{
    int number = 0;
    for (const Line& line : lines) {
        QVariantMap values = line.values;
        values.insert(QStringLiteral("fcash"), QString::number(++number));
        voucherlines::insertInto(VoucherTables::kDrafts, values);
    }
}

// Needs getpzh to be the number the drafts were staged with, or the filter finds none of them.
// From OK the lines are sorted and renumbered; from the voucher button they keep the fcash they
// have.
void ChangeVoucher::HandOverVoucher()
{
    const bool fromOk = !FromVoucherButton;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM lsxpzk WHERE fmodule = 'ZC' AND ") + voucherFilter()
                                    + (fromOk ? QStringLiteral(" ORDER BY Val(fcash)") : QString()));
    const QStringList target = voucherlines::columnsOf(VoucherTables::kCurrentYear);
    int number = 0;
    for (; !rs->eof(); rs->moveNext()) {
        // A field goes over only if the target has a column of that name, in whatever case.
        QVariantMap row;
        for (int i = 0; i < rs->fieldCount(); ++i)
            if (target.contains(rs->fieldName(i).toLower()))
                row.insert(rs->fieldName(i), rs->field(i));
        // A blank amount is written as Null from OK and as 0 from the voucher button.
        for (const QString& c : {QStringLiteral("fdebit"), QStringLiteral("fcredit")})
            if (voucherlines::textOf(row.value(c)).trimmed().isEmpty())
                row.insert(c, fromOk ? QVariant() : QVariant(0));
        // A line with nothing on either side is left out before the number is counted up, so the
        // renumbered lines have no gaps.
        if (voucherlines::cents(row.value(QStringLiteral("fdebit"))).isZero() && voucherlines::cents(row.value(QStringLiteral("fcredit"))).isZero())
            continue;
        if (fromOk)
            row.insert(QStringLiteral("fcash"), QString::number(++number));
        // The rowid belongs to the draft table and is not carried over.
        row.remove(QStringLiteral("rowid"));
        VoucherTables::InsertLine(row, VoucherTables::kCurrentYear);
    }
    rs->close();
    // Only the card's own drafts: other modules keep theirs in the same table.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM lsxpzk WHERE fmodule = 'ZC'"));
}

// A receipt or payment merges its counter lines into one, so the records of a batch must share the
// counter account and its item. A batch of at most one code can't conflict and passes at once; an
// empty result means no objection.
QString ChangeVoucher::CashVoucherAccountsRefusal() const
{
    if (batch.ListCodes.size() <= 1)
        return {};
    struct Counter {
        QString word, account, cls, id;
    };
    std::vector<std::pair<QString, Counter>> records;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT daima, pzzz, pzdykm, fclsname, fobjid FROM %1 ORDER BY rowid").arg(voucherlines::pending()));
    for (; !rs->eof(); rs->moveNext())
        records.push_back({voucherlines::textOf(rs->field(0)).trimmed(),
                           {voucherlines::textOf(rs->field(1)), voucherlines::textOf(rs->field(2)), voucherlines::textOf(rs->field(3)), voucherlines::textOf(rs->field(4))}});
    const QString firstCode = batch.ListCodes.front().trimmed();
    // Points into records, which must not grow once this is set.
    const Counter* first = nullptr;
    for (const auto& r : records)
        if (r.first == firstCode) {
            first = &r.second;
            break;
        }
    // Without a pending record for the first listed code there is no word to judge by, and the
    // check passes.
    if (!first)
        return {};
    const QString receiptWord = voucherlines::textOf(mdlDAO::GetScalar(QStringLiteral("SELECT TOP 1 lb FROM m4box WHERE pzlbsx = '收款凭证'")));
    const QString paymentWord = voucherlines::textOf(mdlDAO::GetScalar(QStringLiteral("SELECT TOP 1 lb FROM m4box WHERE pzlbsx = '付款凭证'")));
    // The first record's word stands for the batch. A blank word, or one that is neither the
    // receipt nor the payment word, is not restricted.
    const QString word = first->word;
    if (word.isEmpty() || (word != receiptWord && word != paymentWord))
        return {};
    // One differing record is enough: account X with item 01 beside account X with item 02 is
    // refused.
    for (const auto& r : records)
        if (r.second.account != first->account || r.second.cls != first->cls || r.second.id != first->id)
            return QStringLiteral("“%1”字凭证对应科目不唯一，不能生成“%1”字凭证").arg(word);
    return {};
}
