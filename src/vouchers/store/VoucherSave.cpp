// Checks, rows, numbering, audit marks, line moves and balance figures of the transfer voucher window;
// the checks and rows are shared with the receipt and payment windows.
#include "vouchers/store/VoucherSave.h"

#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "ledger/store/AuxCategories.h"
#include "ledger/store/CVoucherGroup.h"
#include "platform/error/NumberedError.h"
#include "platform/vb/PlainText.h"
#include "vouchers/store/ACCT_Pub.h"
#include "vouchers/store/LoadedVoucher.h"
#include "vouchers/store/VoucherLoading.h"
#include "vouchers/store/Kv_JxcVouchers.h"
#include "vouchers/store/VoucherTables.h"
#include "vouchers/store/basYsyf.h"

#include <QDateTime>
#include <algorithm>
#include <QHash>

namespace voucherentry {

namespace {

QString valueText(const QVariant& value) { return vb::CStr(vb::Nz(value, QString())); }

bool hasAmount(const VoucherLine& lines, int i) { return CentsOf(lines.BorrowMoney[i]) != 0 || CentsOf(lines.LendMoney[i]) != 0; }

bool hasCode(const VoucherLine& lines, int i) { return !lines.AccoutCode[i].isEmpty(); }

int lastSlot(const VoucherLine& lines) { return std::min(MaxLine, lines.size() - 1); }

QString accountFilter(const QString& column, const QString& code)
{
    return QStringLiteral("[%1] = %2").arg(column, mdlDAO::QuoteSql(code));
}

// Stored amounts are units with two decimals; an amount of 0 is not written at all.
QString storedUnits(const QString& cents) { return vb::Cents::fromCents(CentsOf(cents)).toText(); }
QString storedUnitsOrEmpty(const QString& cents) { return vb::Cents::fromCents(CentsOf(cents)).toTextOrEmpty(); }

// The rows of the header's voucher under the given number (the loaded or the saved one).
QString rowsUnder(const VoucherHeader& h, const QString& number)
{
    return VoucherTables::VoucherFilter(int(vb::Val(h.ue)), h.CredenceWord, number);
}

QString voucherDate(const VoucherHeader& h) { return h.VoucherYear + u'-' + h.ue + u'-' + h.VoucherDay; }

QString periodOf(const VoucherHeader& h)
{
    return QString::number(qint64(vb::Val(h.VoucherYear))).rightJustified(4, u'0')
           + QString::number(qint64(vb::Val(h.ue))).rightJustified(2, u'0');
}

} // namespace

bool LineIsFilled(const VoucherLine& lines, int line) { return hasCode(lines, line) || hasAmount(lines, line); }

QHash<QString, QString> CurrencyCodes()
{
    QHash<QString, QString> codes;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT bbdm, biming FROM bibie"));
    for (; !rs->eof(); rs->moveNext())
        codes.insert(valueText(rs->field("biming")), valueText(rs->field("bbdm")));
    rs->close();
    return codes;
}

QVariantMap LineRowColumns(const VoucherLine& lines, int i, const QString& summary, const QHash<QString, QString>& currencies)
{
    QVariantMap row;
    row.insert(QStringLiteral("Fcash"), QString::number(i + 1));
    row.insert(QStringLiteral("Zsfs"), lines.Zsfs[i]);
    row.insert(QStringLiteral("bj"), !lines.Abstract[i].isEmpty());
    // a pasted tab or line break would survive into every ledger line and export of the voucher
    row.insert(QStringLiteral("fexp"), vb::WithoutControlChars(summary));
    const QString code = lines.AccoutCode[i];
    const QString name = lines.AccoutName[i];
    row.insert(QStringLiteral("kmname"), name);
    row.insert(QStringLiteral("facctid1"), code);
    const qsizetype dash = code.indexOf(u'-');
    if (dash < 0) {
        row.insert(QStringLiteral("facctid"), code);
        row.insert(QStringLiteral("fclsname1"), NoItemCategory);
    } else {
        row.insert(QStringLiteral("facctid"), code.left(dash));
        row.insert(QStringLiteral("fclsname1"), lines.ItemClass[i]);
        row.insert(QStringLiteral("fobjid1"), code.mid(dash + 1));
        const qsizetype lastDash = name.lastIndexOf(u'-');
        if (lastDash >= 0)
            row.insert(QStringLiteral("fobjname1"), name.mid(lastDash + 1));
    }
    const bool debit = CentsOf(lines.BorrowMoney[i]) != 0;
    const bool credit = !debit && CentsOf(lines.LendMoney[i]) != 0;
    if (debit || credit) {
        const QString foreign = storedUnitsOrEmpty(lines.OriginalMoney[i]);
        row.insert(QStringLiteral("fdebit"), debit ? storedUnits(lines.BorrowMoney[i]) : QString());
        row.insert(QStringLiteral("ffcyamtborrow"), debit ? foreign : QString());
        row.insert(QStringLiteral("sdebit"), debit ? lines.Quantity[i] : QString());
        row.insert(QStringLiteral("fcredit"), credit ? storedUnits(lines.LendMoney[i]) : QString());
        row.insert(QStringLiteral("ffcyamtlend"), credit ? foreign : QString());
        row.insert(QStringLiteral("scredit"), credit ? lines.Quantity[i] : QString());
    }
    row.insert(QStringLiteral("fsettlecode"), lines.SettleCode[i]);
    row.insert(QStringLiteral("fsettleno"), lines.SettleNo[i]);
    row.insert(QStringLiteral("Fexchrate"), lines.ExchangeRate[i]);
    row.insert(QStringLiteral("Fprice"), lines.Price[i]);
    row.insert(QStringLiteral("IsCredit"), bool(lines.IsCredit[i]));
    // the marker comes only from a loaded row; a new line leaves it Null
    if (!lines.Fdc[i].isEmpty())
        row.insert(QStringLiteral("fdc"), lines.Fdc[i]);
    row.insert(QStringLiteral("IsQuantity"), bool(lines.IsQuantity[i]));
    row.insert(QStringLiteral("IsDealings"), bool(lines.IsDealings[i]));
    const auto currency = currencies.constFind(lines.MoneyKind[i]);
    if (currency != currencies.cend())
        row.insert(QStringLiteral("fcyid"), *currency);
    row.insert(QStringLiteral("htcode"), lines.Htcode[i].trimmed());
    return row;
}

QVariantMap VoucherRowColumns(const VoucherHeader& h, const QString& preparer, const QString& serial)
{
    const QString date = voucherDate(h);
    return {{QStringLiteral("Fmodule"), h.StoredModule},
            {QStringLiteral("fnum"), h.Vnumber},
            {QStringLiteral("fgroup"), h.CredenceWord},
            {QStringLiteral("Fpreparer"), preparer},
            {QStringLiteral("fattchment"), h.fattchment},
            {QStringLiteral("sUserItem"), h.sUserItem},
            {QStringLiteral("pUserItem"), h.pUserItem},
            {QStringLiteral("fdate"), QDateTime(QDate(int(vb::Val(h.VoucherYear)), int(vb::Val(h.ue)), int(vb::Val(h.VoucherDay))),
                                               QTime(0, 0))},
            {QStringLiteral("fdate1"), date},
            {QStringLiteral("fserialno"), serial},
            {QStringLiteral("Fperiod"), periodOf(h)},
            {QStringLiteral("ue"), QString::number(qint64(vb::Val(h.ue)))}};
}

void WriteLineRows(const VoucherLine& lines, int last, const QVariantMap& header, const QString& table,
                   const std::function<bool(int)>& keep, bool addPhrases)
{
    const auto currencies = CurrencyCodes();
    QString carried;
    for (int i = 0; i <= last; ++i) {
        if (!lines.Abstract[i].isEmpty())
            carried = lines.Abstract[i];
        if (!keep(i))
            continue;
        QVariantMap row = LineRowColumns(lines, i, carried, currencies);
        for (auto it = header.cbegin(); it != header.cend(); ++it)
            row.insert(it.key(), it.value());
        VoucherTables::InsertLine(row, table);
        if (addPhrases)
            ACCT_Pub::AddSummaryPhrase(lines.Abstract[i]);
    }
}

QString NextSerialNumber(const QString& table, const QString& month)
{
    return QString::number(CVoucherGroup::LargestSerial(int(vb::Val(month)), table) + 1);
}

bool TakeFreeNumber(VoucherHeader& header)
{
    const QString taken = QStringLiteral("Val(ue) = %1 AND Val(Fnum) = %2 AND Fgroup = ")
                              .arg(QString::number(qint64(vb::Val(header.ue))), QString::number(qint64(vb::Val(header.Vnumber))))
                          + mdlDAO::QuoteSql(header.CredenceWord);
    if (!header.Vnumber.trimmed().isEmpty() && !mdlDAO::RecordExists(VoucherTables::EntryTable(), taken))
        return false;
    header.Vnumber = NextVoucherNumber(header.CredenceWord, header.ue);
    return true;
}

VoucherStamp ReplaceMarkedRows(const QString& table, VoucherHeader& header, const SaveRequest& request)
{
    VoucherStamp stamp;
    if (!request.stored) {
        TakeFreeNumber(header);
        stamp.preparer = request.operatorName;
        stamp.serial = NextSerialNumber(table, header.ue);
        return stamp;
    }
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT Fserialno, Fpreparer FROM %1 WHERE sign <> 0").arg(table));
    if (!rs->eof()) {
        stamp.serial = valueText(rs->field("Fserialno"));
        stamp.preparer = request.assetCardOpened ? request.operatorName : valueText(rs->field("Fpreparer"));
    }
    rs->close();
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM %1 WHERE sign <> 0").arg(table));
    return stamp;
}

void RecordNextYearMonth(const VoucherHeader& header)
{
    if (!mdlGlobal::gstrNextYearDate.isEmpty())
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET ttimmee = ") + mdlDAO::QuoteSql(header.ue));
}

bool QuantityRequired()
{
    return vb::Val(mdlDAO::GetScalar(QStringLiteral("SELECT insertSL FROM qpls"))) == 1;
}

std::optional<CheckFault> CheckLines(const VoucherLine& lines, bool quantityRequired)
{
    if (BorrowTotal(lines) != LendTotal(lines))
        return CheckFault{QStringLiteral("借贷方金额不相等！")};
    return CheckLineEntries(lines, quantityRequired);
}

std::optional<CheckFault> CheckLineEntries(const VoucherLine& lines, bool quantityRequired)
{
    if (lines.Abstract.value(0).isEmpty())
        return CheckFault{QStringLiteral("第一条摘要不能为空！"), 0, FaultCell::Abstract};
    const QString noAccount = QStringLiteral("请输入会计科目！");
    for (int i = 0; i <= lastSlot(lines); ++i) {
        if (!hasCode(lines, i) && hasAmount(lines, i))
            return CheckFault{noAccount, i, FaultCell::Accout};
        if (hasCode(lines, i) && !hasAmount(lines, i))
            return CheckFault{QStringLiteral("请输入会计分录金额！"), i, FaultCell::Borrow};
        if (!hasCode(lines, i) && !lines.Abstract[i].isEmpty())
            return CheckFault{noAccount, i, FaultCell::Accout};
        const QString code = vb::RTrim(lines.AccoutCode[i]);
        if (!quantityRequired || code.isEmpty())
            continue;
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT zb FROM qpyeyjlj WHERE ") + accountFilter(QStringLiteral("Facctid"), code));
        const bool quantityLedger = !rs->eof() && valueText(rs->field("zb")) == QStringLiteral("数量三栏帐");
        rs->close();
        if (quantityLedger && vb::Val(lines.Quantity[i]) == 0)
            return CheckFault{QStringLiteral("科目[") + code + u'-' + lines.AccoutName[i]
                                  + QStringLiteral("]属性为'数量三栏账',请输入数量！"),
                              i, FaultCell::Accout};
    }
    return std::nullopt;
}

std::optional<CheckFault> CheckAccounts(const VoucherLine& lines, const QStringList& loaded)
{
    for (int i = 0; i <= lastSlot(lines); ++i) {
        if (lines.AccoutCode[i].isEmpty())
            continue;
        if (auto fault = CheckAccountCode(lines.AccoutCode[i], i, loaded, lines.ItemClass[i]))
            return fault;
    }
    return std::nullopt;
}

QStringList AccountsNamed(const VoucherLine& lines)
{
    QStringList codes;
    for (int i = 0; i < lines.size(); ++i)
        if (!lines.AccoutCode[i].isEmpty() && !codes.contains(lines.AccoutCode[i]))
            codes << lines.AccoutCode[i];
    return codes;
}

bool WasLoaded(const QStringList& loaded, const QString& account)
{
    const QString items = account + u'-';
    return std::any_of(loaded.cbegin(), loaded.cend(), [&](const QString& code) { return code == account || code.startsWith(items); });
}

QString RemovedCodeMessage(const QString& what, const QString& code)
{
    return what + QStringLiteral("‘") + code + QStringLiteral("’已被其他用户删除，请重新输入！");
}

std::optional<CheckFault> CheckAccountCode(const QString& code, int line, const QStringList& loaded, const QString& category)
{
    if (!mdlDAO::RecordExists(QStringLiteral("qpyeyjlj"), accountFilter(QStringLiteral("Facctid"), code))) {
        if (!loaded.contains(code))
            return CheckFault{QStringLiteral("科目‘") + code + QStringLiteral("’代码错误，请重新输入！"), line, FaultCell::Accout};
        // an item's removal takes its sub-accounts with it: the item is what went
        const qsizetype dash = code.indexOf(u'-');
        if (dash > 0 && AuxCategories::IsCategory(category) && !ACCT_Pub::ItemCodeExists(category, code.mid(dash + 1)))
            return CheckFault{RemovedCodeMessage(category, code.mid(dash + 1)), line, FaultCell::Accout};
        return CheckFault{RemovedCodeMessage(QStringLiteral("科目"), code), line, FaultCell::Accout};
    }
    if (mdlDAO::RecordExists(QStringLiteral("qpyeyjlj"), accountFilter(QStringLiteral("Sjkm"), code)))
        return CheckFault{QStringLiteral("科目‘") + code + QStringLiteral("’不是明细科目，请重新输入！"), line, FaultCell::Accout};
    return std::nullopt;
}

void SaveCredenceToDatabase(VoucherHeader& header, const VoucherLine& lines, const SaveRequest& request)
{
    const QString table = VoucherTables::EntryTable();
    const VoucherStamp stamp = ReplaceMarkedRows(table, header, request);
    header.Fpreparer = stamp.preparer;
    QVariantMap columns = VoucherRowColumns(header, stamp.preparer, stamp.serial);
    if (request.stored)
        columns.insert(QStringLiteral("Fpay"), request.operatorName);
    WriteLineRows(lines, lastSlot(lines), columns, table, [&](int i) { return LineIsFilled(lines, i); }, true);
    RecordNextYearMonth(header);
}

QString DraftFilter(const QString& tag) { return QStringLiteral("Fmodule = ") + mdlDAO::QuoteSql(tag); }

void CheckSavedVoucher(const VoucherHeader& header)
{
    VoucherTables::CheckStoredVouchers(VoucherTables::EntryTable(), rowsUnder(header, header.Vnumber));
}

void SaveVnumberToGdzcmxb(const VoucherHeader& header, bool stored)
{
    if (!stored || header.Vnumber == header.LoadedVnumber)
        return;
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE gdzcmxb SET pzzh = %1 WHERE pzzz = %2 AND Fperiod = %3 AND pzzh = %4")
                           .arg(mdlDAO::QuoteSql(header.Vnumber), mdlDAO::QuoteSql(header.CredenceWord),
                                mdlDAO::QuoteSql(periodOf(header)), mdlDAO::QuoteSql(header.LoadedVnumber)));
}

void SaveVnumberToM4box(const VoucherHeader& header) { ACCT_Pub::ResetVoucherNumber(header.CredenceWord, header.ue); }

void DeleteWriteOffsOfLoadedVoucher(const VoucherHeader& header)
{
    // the links belong to the rows being replaced, which carry the number the voucher was loaded with
    basYsyf::DeleteWriteOffsOfVoucher(header.LoadedVnumber.isEmpty() ? header.Vnumber : header.LoadedVnumber,
                                      header.CredenceWord, header.ue, header.VoucherYear);
}

namespace {

// The filled lines in order, with the slot each came from: a gap left on screen loses no line.
struct DraftLines {
    std::vector<Kv_Jxc::VoucherLine> lines;
    std::vector<int> fromSlot;
};

DraftLines draftLines(const VoucherLine& l)
{
    DraftLines out;
    for (int i = 0; i <= lastSlot(l); ++i) {
        if (!LineIsFilled(l, i))
            continue;
        Kv_Jxc::VoucherLine line;
        line.direction = l.Zsfs[i];
        line.summary = l.Abstract[i];
        line.code = l.AccoutCode[i];
        line.name = l.AccoutName[i];
        line.klass = l.ItemClass[i];
        line.debit = vb::Cents::fromCents(CentsOf(l.BorrowMoney[i]));
        line.foreign = vb::Cents::fromCents(CentsOf(l.OriginalMoney[i]));
        line.credit = vb::Cents::fromCents(CentsOf(l.LendMoney[i]));
        line.quantity = l.Quantity[i];
        line.settleCode = l.SettleCode[i];
        line.settleNo = l.SettleNo[i];
        line.currencyName = l.MoneyKind[i];
        line.exchangeRate = l.ExchangeRate[i];
        line.price = l.Price[i];
        line.isCredit = l.IsCredit[i];
        line.isQuantity = l.IsQuantity[i];
        line.isDealings = l.IsDealings[i];
        line.htcode = l.Htcode[i].trimmed();
        line.mark = l.Fdc[i];
        out.lines.push_back(line);
        out.fromSlot.push_back(i);
    }
    return out;
}

// A line stores its credit only when it has no debit, so a line holding both would be written
// unbalanced: refused before anything is written, as every voucher writer refuses it.
void refuseUnbalancedDraft(const std::vector<Kv_Jxc::VoucherLine>& lines)
{
    vb::Cents debit, credit;
    for (const Kv_Jxc::VoucherLine& line : lines) {
        debit += line.debit;
        if (line.debit.isZero())
            credit += line.credit;
    }
    if (debit != credit)
        throw mdlGlobal::Refusal(VoucherTables::kUnbalancedVoucher,
                                    QStringLiteral("凭证借贷不平衡（借方合计%1，贷方合计%2），不能保存！")
                                        .arg(debit.toGrouped(), credit.toGrouped()),
                                    QStringLiteral("SaveVoucher"));
}

// The draft goes back to its module through the inventory store's draft writer, under the word 记
// with the number it was loaded with. The write-off links of the voucher holding that number are not
// the draft's: they stay, and the module's save removes them when it writes its voucher.
std::optional<DraftRefusal> saveDraft(VoucherHeader& header, const VoucherLine& lines, const SaveRequest& request)
{
    Kv_Jxc::VoucherHeader draft;
    draft.module = request.draftTag;
    draft.oldNumber = header.LoadedVnumber;
    draft.number = header.LoadedVnumber;
    draft.word = QStringLiteral("记");
    draft.preparer = request.operatorName;
    draft.attachments = header.fattchment;
    draft.year = int(vb::Val(header.VoucherYear));
    draft.month = int(vb::Val(header.ue));
    draft.day = int(vb::Val(header.VoucherDay));
    draft.replace = true;
    draft.userItem1 = header.pUserItem;
    draft.userItem2 = header.sUserItem;
    if (auto moved = CheckDraftMonth(header, request))
        return moved;
    const DraftLines written = draftLines(lines);
    refuseUnbalancedDraft(written.lines);
    const int result = Kv_Jxc::WriteModuleTempVoucher(draft, written.lines);
    if (result == Kv_Jxc::kDraftWritten) {
        header.StoredModule = request.draftTag;
        return std::nullopt;
    }
    if (result == Kv_Jxc::kTooManyLines)
        return DraftRefusal{-1, {}, QStringLiteral("凭证分录超过211行，不能生成凭证！")};
    if (result >= 0 && result < int(written.fromSlot.size())) {
        const int slot = written.fromSlot[size_t(result)];
        return DraftRefusal{slot, lines.AccoutCode[slot],
                            QStringLiteral("生成凭证的科目‘%1’已被其他用户修改，请重新输入！").arg(lines.AccoutCode[slot])};
    }
    throw errors::NumberedError(result, QStringLiteral("凭证未能保存：写入数据库时出错。"),
                                QStringLiteral("Kv_Jxc::WriteModuleTempVoucher"));
}

} // namespace

std::optional<DraftRefusal> CheckDraftMonth(const VoucherHeader& header, const SaveRequest& request)
{
    if (request.draftTag.isEmpty())
        return std::nullopt;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT TOP 1 [Fdate] FROM [lsxpzk] WHERE [Fmodule]=%1 ORDER BY Val([Fcash])")
                                        .arg(mdlDAO::QuoteSql(request.draftTag)));
    const auto dated = rs->eof() ? std::nullopt : vb::toDateTime(rs->field(0));
    if (!dated || (dated->date().year() == int(vb::Val(header.VoucherYear)) && dated->date().month() == int(vb::Val(header.ue))))
        return std::nullopt;
    return DraftRefusal{-1, {}, kDocumentMonthMessage};
}

std::optional<QString> RefuseClosedMonth(const VoucherHeader& header)
{
    if (VoucherTables::EntryTable() != VoucherTables::kCurrentYear)
        return std::nullopt;
    const int month = int(vb::Val(header.ue));
    if (month < 1 || month > 12)
        return std::nullopt;
    if (!vb::CBool(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT sfjz%1 FROM qpls").arg(month)), false)))
        return std::nullopt;
    return kClosedMonthMessage;
}

std::optional<QString> RefuseChangedVoucher(const VoucherHeader& header, bool auditing)
{
    // The window found no rows to load: another operator deleted the voucher between the list and
    // the load. Saving would write the lines as a new voucher without a number and replace nothing.
    if (header.LoadedVnumber.isEmpty())
        return kVoucherDeletedMessage;
    const QString table = VoucherTables::EntryTable();
    const QString loaded = rowsUnder(header, header.LoadedVnumber);
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT Fchecker, fposted FROM %1 WHERE %2").arg(table, loaded));
    if (rs->eof())
        return kVoucherDeletedMessage;
    bool audited = false;
    bool posted = false;
    for (; !rs->eof(); rs->moveNext()) {
        audited = audited || !vb::Trim(valueText(rs->field(0))).isEmpty();
        posted = posted || vb::CBool(vb::Nz(rs->field(1), false));
    }
    rs->close();
    if (posted)
        return kVoucherPostedMessage;
    // the window locks an audited voucher, so a stored audit it does not show is another operator's
    if (audited && !auditing && header.Fchecker.isEmpty())
        return kVoucherAuditedMessage;
    // any other change since the window loaded it: a save would put back what the window still
    // shows, an audit would vouch for figures its auditor never saw
    if (!LoadedVoucher::Unchanged(table, loaded, header.LoadedDigest))
        return LoadedVoucher::kChangedMessage;
    // Another window may have marked another voucher since this one was loaded: the rows this save
    // replaces are those of the voucher it loaded.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE %1 SET sign = False WHERE sign <> False AND NOT (%2)").arg(table, loaded));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE %1 SET sign = True WHERE sign = False AND %2").arg(table, loaded));
    return std::nullopt;
}

std::optional<DraftRefusal> RunRefusableSave(const std::function<std::optional<DraftRefusal>()>& work)
{
    std::optional<DraftRefusal> refusal;
    try {
        mdlDAO::runRetryingTransaction([&] {
            refusal = work();
            return !refusal;
        });
    } catch (const mdlGlobal::Refusal& refused) {
        return DraftRefusal{-1, {}, refused.description()};
    }
    return refusal;
}

std::optional<DraftRefusal> SaveVoucher(VoucherHeader& header, const VoucherLine& lines, const SaveRequest& request)
{
    if (request.stored && !request.draftTag.isEmpty()) {
        try {
            return saveDraft(header, lines, request);
        } catch (const mdlGlobal::Refusal& refused) {
            return DraftRefusal{-1, {}, refused.description()};
        }
    }
    const VoucherHeader asOnScreen = header;
    const auto refusal = RunRefusableSave([&]() -> std::optional<DraftRefusal> {
        header = asOnScreen;
        auto refused = RefuseClosedMonth(header);
        if (!refused && request.stored)
            refused = RefuseChangedVoucher(header, false);
        if (refused)
            return DraftRefusal{-1, {}, *refused};
        if (request.stored)
            DeleteWriteOffsOfLoadedVoucher(header);
        SaveCredenceToDatabase(header, lines, request);
        CheckSavedVoucher(header);
        if (request.stored || mdlGlobal::gstrNextYearDate.isEmpty()) {
            SaveVnumberToGdzcmxb(header, request.stored);
            SaveVnumberToM4box(header);
        }
        TakeSavedDigest(header);
        return std::nullopt;
    });
    if (refusal)
        header = asOnScreen;
    else
        header.LoadedAccounts = AccountsNamed(lines);
    return refusal;
}

void TakeSavedDigest(VoucherHeader& header)
{
    header.LoadedDigest = LoadedVoucher::Digest(VoucherTables::EntryTable(), rowsUnder(header, header.Vnumber));
}

void SetMarkedChecker(const QString& checker)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE %1 SET Fchecker = %2 WHERE sign <> 0")
                           .arg(VoucherTables::EntryTable(), checker.isEmpty() ? QStringLiteral("Null") : mdlDAO::QuoteSql(checker)));
}

std::optional<QString> SetLoadedChecker(VoucherHeader& header, const QString& checker)
{
    std::optional<QString> refusal;
    mdlDAO::runRetryingTransaction([&] {
        refusal = RefuseChangedVoucher(header, true);
        if (refusal)
            return false;
        SetMarkedChecker(checker);
        header.LoadedDigest = LoadedVoucher::Digest(VoucherTables::EntryTable(), rowsUnder(header, header.LoadedVnumber));
        return true;
    });
    return refusal;
}

// ---- Line slots

void ClearLine(VoucherLine& l, int i)
{
    for (QStringList* texts : {&l.Abstract, &l.AccoutCode, &l.AccoutName, &l.MoneyKind, &l.ExchangeRate, &l.Zsfs,
                               &l.Quantity, &l.Price, &l.SettleCode, &l.SettleNo, &l.Htcode, &l.Fdc})
        (*texts)[i].clear();
    l.ItemClass[i] = NoItemCategory;
    l.BorrowMoney[i] = l.LendMoney[i] = l.OriginalMoney[i] = QStringLiteral("00");
    l.IsCredit[i] = l.IsQuantity[i] = l.IsDealings[i] = l.NotDetail[i] = false;
    l.BorrowNegative[i] = l.LendNegative[i] = l.OriginalNegative[i] = 0;
}

void CopyLine(VoucherLine& l, int from, int to)
{
    for (QStringList* texts : {&l.Abstract, &l.AccoutCode, &l.AccoutName, &l.BorrowMoney, &l.LendMoney, &l.OriginalMoney,
                               &l.MoneyKind, &l.ExchangeRate, &l.Zsfs, &l.ItemClass, &l.Quantity, &l.Price, &l.SettleCode,
                               &l.SettleNo, &l.Htcode, &l.Fdc})
        (*texts)[to] = (*texts)[from];
    for (QVector<bool>* flags : {&l.IsCredit, &l.IsQuantity, &l.IsDealings, &l.NotDetail})
        (*flags)[to] = (*flags)[from];
    for (QVector<int>* signs : {&l.BorrowNegative, &l.LendNegative, &l.OriginalNegative})
        (*signs)[to] = (*signs)[from];
}

bool LineIsEmpty(const VoucherLine& l, int i)
{
    return !hasCode(l, i) && !hasAmount(l, i) && CentsOf(l.OriginalMoney[i]) == 0 && l.Abstract[i].isEmpty();
}

bool OpenLineAt(VoucherLine& l, int k)
{
    const int last = lastSlot(l);
    if (k < 0 || k >= last || !LineIsEmpty(l, last))
        return false;
    for (int i = last - 1; i >= k; --i)
        CopyLine(l, i, i + 1);
    ClearLine(l, k);
    return true;
}

bool RemoveLineAt(VoucherLine& l, int k)
{
    const int last = lastSlot(l);
    if (k < 0 || k > last)
        return false;
    for (int i = k + 1; i <= last; ++i)
        CopyLine(l, i, i - 1);
    ClearLine(l, last);
    return true;
}

// ---- Current balance

namespace {

enum BalanceFigure { BalOpening, BalMonthDebit, BalMonthCredit, BalYearDebit, BalYearCredit, BalClosing };

struct Sides {
    vb::Cents debit, credit, foreignDebit, foreignCredit;
    vb::Scaled quantityDebit, quantityCredit;
};

Sides storedSums(const QString& code, const QString& monthFilter, const QString& exclusion)
{
    Sides s;
    const int qd = mdlGlobal::gintQtyDigits;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT Fdebit, Fcredit, FfcyamtBorrow, FfcyamtLend, Sdebit, Scredit FROM xpzk "
                                                   "WHERE Facctid1 = %1 AND %2%3")
                                        .arg(mdlDAO::QuoteSql(code), monthFilter, exclusion));
    for (; !rs->eof(); rs->moveNext()) {
        s.debit += VoucherTables::ReadCents(rs->field("Fdebit"));
        s.credit += VoucherTables::ReadCents(rs->field("Fcredit"));
        s.foreignDebit += VoucherTables::ReadCents(rs->field("FfcyamtBorrow"));
        s.foreignCredit += VoucherTables::ReadCents(rs->field("FfcyamtLend"));
        s.quantityDebit += VoucherTables::ReadQuantity(rs->field("Sdebit"), qd);
        s.quantityCredit += VoucherTables::ReadQuantity(rs->field("Scredit"), qd);
    }
    rs->close();
    return s;
}

void addScreenLines(Sides& s, const QString& code, const VoucherLine& lines)
{
    for (int i = 0; i <= lastSlot(lines) && hasCode(lines, i); ++i) {
        if (lines.AccoutCode[i] != code)
            continue;
        const qint64 debit = CentsOf(lines.BorrowMoney[i]);
        const qint64 credit = CentsOf(lines.LendMoney[i]);
        s.debit += vb::Cents::fromCents(debit);
        s.credit += vb::Cents::fromCents(credit);
        const vb::Cents foreign = vb::Cents::fromCents(CentsOf(lines.OriginalMoney[i]));
        const vb::Scaled quantity = VoucherTables::ReadQuantity(lines.Quantity[i], mdlGlobal::gintQtyDigits);
        if (debit != 0) {
            s.foreignDebit += foreign;
            s.quantityDebit += quantity;
        } else if (credit != 0) {
            s.foreignCredit += foreign;
            s.quantityCredit += quantity;
        }
    }
}

void putSides(BalanceFigures& f, const Sides& s, BalanceFigure debit, BalanceFigure credit)
{
    f.amount[debit] = s.debit;
    f.amount[credit] = s.credit;
    f.foreign[debit] = s.foreignDebit;
    f.foreign[credit] = s.foreignCredit;
    f.quantity[debit] = s.quantityDebit;
    f.quantity[credit] = s.quantityCredit;
}

} // namespace

std::optional<CurrentBalance> ComputeCurrentBalance(const QString& code, const VoucherHeader& header,
                                                    const VoucherLine& lines, int currentLine)
{
    auto period = mdlDAO::OpenRecordset(QStringLiteral("SELECT ij, ue FROM qpls"));
    if (period->eof())
        return std::nullopt;
    const QString year = valueText(period->field("ij"));
    const int month = int(vb::Val(period->field("ue")));
    period->close();
    const int p = month <= 1 ? 13 : month - 1;

    auto account = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM qpyeyjlj WHERE ") + accountFilter(QStringLiteral("Facctid"), code));
    if (account->eof())
        return std::nullopt;
    CurrentBalance b;
    b.code = code;
    b.fullName = ACCT_Pub::GetAccountFullNameText(code);
    b.period = year + u'.' + QString::number(month);
    b.direction = valueText(account->field("Jd"));
    b.unit = valueText(account->field("Jldw"));
    if (!valueText(account->field("Bbhs")).isEmpty() && currentLine >= 0 && currentLine < lines.size())
        b.currency = lines.MoneyKind[currentLine];
    BalanceFigures& f = b.figures;
    f.amount[BalOpening] = VoucherTables::ReadCents(account->field(QStringLiteral("Z%1").arg(p)));
    f.foreign[BalOpening] = VoucherTables::ReadCents(account->field(QStringLiteral("W%1").arg(p)));
    f.quantity[BalOpening] = VoucherTables::ReadQuantity(account->field(QStringLiteral("S%1").arg(p)), mdlGlobal::gintQtyDigits);
    account->close();

    // The voucher on screen is counted from the screen; its stored rows, under the number it was
    // loaded with, are left out.
    QString exclusion;
    if (!header.LoadedVnumber.isEmpty())
        exclusion = QStringLiteral(" AND NOT (Fgroup = %1 AND Val(Fnum) = %2 AND Val(Ue) = %3)")
                        .arg(mdlDAO::QuoteSql(header.CredenceWord), QString::number(qint64(vb::Val(header.LoadedVnumber))),
                             QString::number(qint64(vb::Val(header.ue))));
    Sides monthSides = storedSums(code, QStringLiteral("Val(Ue) = %1").arg(month), exclusion);
    addScreenLines(monthSides, code, lines);
    putSides(f, monthSides, BalMonthDebit, BalMonthCredit);
    Sides yearSides = storedSums(code, QStringLiteral("Val(Ue) >= 1 AND Val(Ue) <= %1").arg(month), exclusion);
    addScreenLines(yearSides, code, lines);
    putSides(f, yearSides, BalYearDebit, BalYearCredit);

    const bool debitSide = b.direction == QStringLiteral("借");
    const auto closing = [&](auto& figure) {
        figure[BalClosing] = debitSide ? figure[BalOpening] + figure[BalMonthDebit] - figure[BalMonthCredit]
                                    : figure[BalOpening] - figure[BalMonthDebit] + figure[BalMonthCredit];
    };
    closing(f.amount);
    closing(f.foreign);
    closing(f.quantity);
    return b;
}

} // namespace voucherentry
