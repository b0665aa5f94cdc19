// The data work behind saving, auditing and the line commands of the transfer voucher window, apart
// from the window so that tests drive it directly: the whole-voucher checks, writing the voucher's
// rows, the numbering kept beside them, audit marks, line moves and the current-balance figures.
//
// A save replaces the marked rows of a stored voucher (or writes a new one) together with its summary
// phrases, the word's last number in m4box, the renumbered fixed-asset changes and the deleted
// write-off links, all in one transaction: a failure anywhere leaves the book as it was.
#pragma once

#include "platform/vb/vb.h"
#include "vouchers/store/VoucherEntryModel.h"

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace voucherentry {

// The item category of a line without one.
inline const QString NoItemCategory = QStringLiteral("(无)");

// Where a check wants the cursor after its message.
enum class FaultCell { Stay, Abstract, Accout, Borrow };

struct CheckFault {
    QString message;
    int line = -1;
    FaultCell cell = FaultCell::Stay;
};

// The book option that accounts kept as quantity ledgers need a quantity (qpls.insertSL).
bool QuantityRequired();

// First summary, then every slot: amount without account, account without amount, summary without
// account, missing quantity. The first refusal, or none.
std::optional<CheckFault> CheckLineEntries(const VoucherLine& lines, bool quantityRequired);

// Balance, first summary, then every slot: amount without account, account without amount, summary
// without account, missing quantity. The first refusal, or none.
std::optional<CheckFault> CheckLines(const VoucherLine& lines, bool quantityRequired);

// Every slot that holds a code must be a detail account of the chart; slots without a code are passed
// over rather than ending the check, so no line is written unchecked. `loaded` is what the window
// loaded (VoucherHeader::LoadedAccounts).
std::optional<CheckFault> CheckAccounts(const VoucherLine& lines, const QStringList& loaded);
// The check of one code on the given line: in the chart, and without sub-accounts. A code the voucher
// named when it was loaded and the chart no longer holds is told as removed by another operator
// (RemovedCodeMessage), naming the item when its item row went with it.
std::optional<CheckFault> CheckAccountCode(const QString& code, int line, const QStringList& loaded, const QString& category);

// The distinct account codes the filled lines name (LoadedAccounts).
QStringList AccountsNamed(const VoucherLine& lines);
// Whether the loaded lines named the account, itself or through one of its item sub-accounts.
bool WasLoaded(const QStringList& loaded, const QString& account);
// "<what>‘<code>’已被其他用户删除，请重新输入！": a cell's check of what was there when the voucher was loaded.
QString RemovedCodeMessage(const QString& what, const QString& code);

// A module's draft stays in the month of the document it was proposed for.
inline const QString kDocumentMonthMessage = QStringLiteral("凭证日期必须在单据所在月份！");

// What the save needs to know beyond the voucher itself.
struct SaveRequest {
    bool stored = false;       // a stored voucher or a draft is on screen (gblnOpenVoucher)
    QString draftTag;          // Jxc_调用: the draft goes back to its module
    bool assetCardOpened = false;
    QString operatorName;
};

// A draft that the module's writer refuses, with the message voucher entry shows: the slot whose
// account no longer takes it (changed by another user since it was chosen), or line -1 when the draft
// holds more lines than a generated voucher may.
struct DraftRefusal {
    int line = -1;
    QString account;
    QString message;
};

// A module's draft whose header left the year and month the module dated it by (its document's):
// the refusal, kDocumentMonthMessage. Nothing for a voucher that is no draft.
std::optional<DraftRefusal> CheckDraftMonth(const VoucherHeader& header, const SaveRequest& request);

// The save's refusals when the book changed since the window loaded the voucher.
inline const QString kClosedMonthMessage = QStringLiteral("凭证所在月份已结帐，不能保存凭证！");
inline const QString kVoucherDeletedMessage = QStringLiteral("此凭证已被其他用户删除，您不能修改！");
inline const QString kVoucherPostedMessage = QStringLiteral("此凭证已被其他用户记帐，您不能修改！");
inline const QString kVoucherAuditedMessage = QStringLiteral("此凭证已被其他用户审核，您不能修改！");

// Inside the save's transaction: a voucher of the current year's table dated in a closed month is
// refused (another operator may have closed it while the window was open).
std::optional<QString> RefuseClosedMonth(const VoucherHeader& header);
// Inside the save's or the audit's transaction, for a stored voucher: the rows of the voucher as it was
// loaded (its month, word and LoadedVnumber; a voucher whose loading found no rows counts as deleted)
// must still be there, unposted, not audited unless the
// window shows it audited or is auditing, and otherwise as they were loaded (LoadedDigest; refused with
// LoadedVoucher::kChangedMessage). When they are, they become the marked rows that the save replaces,
// whatever voucher another window marked meanwhile.
std::optional<QString> RefuseChangedVoucher(const VoucherHeader& header, bool auditing);

// Writes the voucher in one transaction, run again from the start when it loses a race with another
// operator (mdlDAO::runRetryingTransaction). A new voucher whose number another save took meanwhile
// takes the next free one. A voucher of a month closed meanwhile, or a stored voucher that another
// operator deleted, audited or posted since it was loaded, is refused with its message and nothing is
// written. A draft (stored, with a draft tag) goes back to lsxpzk
// through the inventory store's draft writer and sets StoredModule; its write-off links and numbering
// stay as they are; a draft moved out of its document's month is refused (kDocumentMonthMessage). A
// refused draft is returned and nothing is written. A stored voucher sets
// Fpreparer/Fpay as stored. What the stored-voucher check refuses (a line holding both amounts, an
// account, item, currency or word another operator removed) is returned as a refusal, with the
// header as on screen; a database failure is raised after rollback.
std::optional<DraftRefusal> SaveVoucher(VoucherHeader& header, const VoucherLine& lines, const SaveRequest& request);
// The retrying transaction of a save whose work returns its refusal (nothing: commit): a refusal
// raised inside it (mdlGlobal::Refusal) rolls it back and is returned as the work's own are.
std::optional<DraftRefusal> RunRefusableSave(const std::function<std::optional<DraftRefusal>()>& work);

// The steps of the save, each inside the caller's transaction.
void SaveCredenceToDatabase(VoucherHeader& header, const VoucherLine& lines, const SaveRequest& request);
void SaveVnumberToGdzcmxb(const VoucherHeader& header, bool stored);
void SaveVnumberToM4box(const VoucherHeader& header);

// ---- Rows, shared by the save of every entry window; each inside the caller's transaction.

// A line is written when it holds an account or an amount.
bool LineIsFilled(const VoucherLine& lines, int line);

// The preparer and serial number every row of a voucher carries.
struct VoucherStamp {
    QString preparer;
    QString serial;
};
// A stored voucher keeps those of its marked rows, which are then deleted (the operator becomes the
// preparer when the asset card opened the window); a new voucher takes the operator and the month's
// next serial number.
// A new voucher first takes a free number (TakeFreeNumber), which it writes back into the header.
VoucherStamp ReplaceMarkedRows(const QString& table, VoucherHeader& header, const SaveRequest& request);
// A new voucher keeps the number proposed when its window opened unless another save has taken it
// since (or it has none): then it takes the next free number of its word and month in the entry
// table (NextVoucherNumber), and true is returned so that the window can say which.
bool TakeFreeNumber(VoucherHeader& header);
// After the rows are written, inside the save's transaction: the window now shows what it stored, so
// the digest of the voucher under its saved number becomes LoadedDigest (a second save is no stranger's).
void TakeSavedDigest(VoucherHeader& header);
// The stored voucher of the header passes the tables' check (VoucherTables::CheckStoredVouchers).
void CheckSavedVoucher(const VoucherHeader& header);
// The lsxpzk rows of a draft.
QString DraftFilter(const QString& tag);
// One more than the greatest serial number of the month in numeric order (1, 2, 10 give 11); "1" for
// a month without vouchers.
QString NextSerialNumber(const QString& table, const QString& month);

// The columns every row of the voucher repeats.
QVariantMap VoucherRowColumns(const VoucherHeader& header, const QString& preparer, const QString& serial);
// Currency codes (bibie.bbdm) by name.
QHash<QString, QString> CurrencyCodes();
// The columns of one line, with the summary it carries.
QVariantMap LineRowColumns(const VoucherLine& lines, int line, const QString& summary,
                           const QHash<QString, QString>& currencies);
// Appends one row per kept line 0 … last, each with the summary carried down from the lines above;
// a line's own new summary goes to the phrases when addPhrases.
void WriteLineRows(const VoucherLine& lines, int last, const QVariantMap& header, const QString& table,
                   const std::function<bool(int)>& keep, bool addPhrases);
// The write-off links of the stored voucher being replaced.
void DeleteWriteOffsOfLoadedVoucher(const VoucherHeader& header);
// While next year is entered qpls.ttimmee keeps the month of the last voucher saved.
void RecordNextYearMonth(const VoucherHeader& header);

// The auditor of the marked rows; an empty name stores Null.
void SetMarkedChecker(const QString& checker);
// The auditor of the voucher the window loaded, in one transaction after RefuseChangedVoucher; its
// refusal, when another operator deleted, posted or changed the voucher meanwhile, and nothing is
// written. The window then shows what is stored: LoadedDigest is taken again.
std::optional<QString> SetLoadedChecker(VoucherHeader& header, const QString& checker);

// Line slots. An empty line: texts empty, "(无)" category, "00" amounts, flags cleared.
void ClearLine(VoucherLine& lines, int line);
void CopyLine(VoucherLine& lines, int from, int to);
bool LineIsEmpty(const VoucherLine& lines, int line);
// Opens an empty line at k, moving k and below one slot down; false when the last slot is taken,
// because the save could not hold the pushed-out line.
bool OpenLineAt(VoucherLine& lines, int k);
// Removes line k, moving the lines below up one slot.
bool RemoveLineAt(VoucherLine& lines, int k);

// The figures of the current-balance window: opening, month debit/credit, year debit/credit, closing.
struct BalanceFigures {
    vb::Cents amount[6];
    vb::Cents foreign[6];
    vb::Scaled quantity[6];
};
struct CurrentBalance {
    QString fullName, code, period, direction, unit, currency;
    BalanceFigures figures;
};
// The account's position in the book's period with the voucher on screen counted once. The voucher's
// rows in the book are left out by the number it was loaded with (its number on screen may be new).
std::optional<CurrentBalance> ComputeCurrentBalance(const QString& code, const VoucherHeader& header,
                                                    const VoucherLine& lines, int currentLine);

} // namespace voucherentry
