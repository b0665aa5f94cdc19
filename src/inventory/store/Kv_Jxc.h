// The inventory store's routines: the account check of inventory vouchers; the saves and deletes of
// summary phrases, designated accounts, payment types and stock-change types; the counters, checks
// and guards that the document saves and windows share. Each save or delete is one transaction that
// commits or rolls back itself (nested in the caller's when one is open); a refusal is a result code,
// never a message.
#pragma once

#include "platform/vb/vb.h"
#include "vouchers/store/Kv_JxcVouchers.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <optional>
#include <vector>

namespace Kv_Jxc {

// ---- Counters: kvjxc rows with the key in f1 and the last value given in f2 (64-bit)

// The value the next document takes for the key: a document type ("J01" … "J29") for its id,
// "进销存业务流" for the business-flow number (LSZD3), "smallid" for the stock sequence number. A
// missing row is created at the highest value already stored, so a lost row never reissues numbers.
QString GetNextCounter(const QString& key);
// After the save has written its rows.
void IncrementCounter(const QString& key);
// Sets the key's counter (creating the row), as a deletion does after renumbering its type.
void SetCounter(const QString& key, qint64 value);

// ---- Master codes and documents

// The master table of a role: 供应商, 客户, 货物, 职员, 部门, 仓库, or a user-defined class whose
// table exists (its name checked against the schema); nullopt for anything else.
struct RoleTable {
    QString table; // names as they stand: quote them with mdlDAO::QuoteIdentifier
    QString codeColumn;
    QString nameColumn;
};
std::optional<RoleTable> TableOfRole(const QString& role);
// The item table of an auxiliary class by its icon (1 staff, 2 customers, 3 departments, 6 suppliers,
// any other the class's own table); nullopt when the class or its table does not exist.
std::optional<RoleTable> TableOfClass(const QString& klass);

bool CodeExists(const QString& role, const QString& code);
// The goods codes of a document's stored lines (jxcgcfb) that the goods table lacks, as the lines hold
// them: what CodeExists refuses for each, asked in one statement of one shape for the whole document.
QSet<QString> UnknownGoodsOfLines(const QString& djlx, const QString& dh);
bool IsDocumentNumberFree(const QString& djlx, const QString& dh);
// Removes the stored copy of a document (lines, then header) before it is written again.
void DeleteDocumentById(const QString& djlx, qint64 id);
// Adds the summary to the type's phrase list unless it is there; an empty summary is remembered too.
void RememberDocumentSummary(const QString& djlx, const QString& summary);
// False only for a month of the inventory start year before the start month.
bool IsNotBeforeInventoryStart(int year, int month);
// The document's line expenses in cents, as text ("0" without lines).
QString GetPurchaseExpenseTotal(const QString& djlx, const QString& dh);
// The same sums for every document of the type that a condition on jxcgczb selects, read at once:
// by document number (lower case), documents without lines absent.
std::map<QString, vb::Cents> PurchaseExpenseTotals(const QString& djlx, const QString& documentCondition);

// ---- What a window showed of a stored document

// The digest (loadedrecord) of a stored document's header and lines, found by its type and id (a
// document form) or by its type and number (the document list). A document that is not there has
// a digest too, which no stored document has.
QByteArray DocumentDigestById(const QString& djlx, const QString& id);
QByteArray DocumentDigestByNumber(const QString& djlx, const QString& dh);
// DocumentDigestByNumber of every document of the type that a condition on jxcgczb selects, read in
// one statement: by number as stored.
QHash<QString, QByteArray> DocumentDigestsByNumber(const QString& djlx, const QString& documentCondition);

// ---- Edit and delete guards

// Results of CanEditDocument and DeleteDocument besides 0 (and DeleteDocument's 1, 2, 3 for the
// first and second follow-on type and the settling type that rest on the document).
inline constexpr int kDocumentPosted = 1;
inline constexpr int kVoucherPosted = 20001;
inline constexpr int kVoucherAudited = 20002;
inline constexpr int kReportShown = 20005;
inline constexpr int kPickerLoaded = 20006;
inline constexpr int kVoidWindowLoaded = 20007;
// The document is dated outside the book's year: its voucher lies in that year's books, so it is
// only shown, and neither changed nor deleted here.
inline constexpr int kOutsideBookYear = 20008;
// The document is no longer what the window that deletes it showed: another operator changed it.
inline constexpr int kDocumentChanged = 20009;

// True when a stored or typed document date lies in the book's year.
bool IsInBookYear(const QVariant& date);

// 0 when the document (type, id) may be changed. A pure read.
int CanEditDocument(const QString& djlx, const QString& id);
// Deletes the document with its inventory voucher in one transaction, keeps the type's ids dense
// (1 … n) and resets its id counter. An empty follow-on or settling type skips its check; a document
// dated outside the book's year is refused (kOutsideBookYear), and one that no longer reads as the
// window showed it (loaded: DocumentDigestByNumber; empty skips the check) is refused
// (kDocumentChanged), with nothing deleted.
int DeleteDocument(const QString& djlx, const QString& firstFollowOn, const QString& secondFollowOn,
                   const QString& settling, const QString& dh, const QByteArray& loaded = {});

// ---- Master data

// 0 usable by inventory vouchers; -10 empty code; -1 not in the chart; -2 has sub-accounts; -20 a
// fixed-asset or accumulated-depreciation account; -4 the class is not in leibie; -5 the item is not
// in the class. An account without auxiliary class empties klass and itemCode and returns 0.
int CheckAccountCode(const QString& code, QString& klass, QString& itemCode);

// The saves and deletes of master records a list or editor showed take its digest (loaded: from the
// record's Digest function when an editor shows it, from the list's Digests map for a delete from a
// list; empty is not checked) and refuse, writing nothing, a record that is gone or no longer reads as
// shown with kShownRecordChanged (loadedrecord::kChangedRecordMessage): a renamed record is never
// written again under its old name.
inline constexpr int kShownRecordChanged = 2;
// A payment type's default cash or bank account is no longer in the book.
inline constexpr int kCashBankAccountGone = 5;

QByteArray SummaryPhraseDigest(const QString& djlx, const QString& phrase);
// The phrases of a document type by phrase.
QHash<QString, QByteArray> SummaryPhraseDigests(const QString& djlx);
// 1 when the document type already has the new phrase (nothing changed), else 0.
int SaveSummaryPhrase(const QString& djlx, const QString& oldPhrase, const QByteArray& loaded, const QString& newPhrase);
int DeleteSummaryPhrase(const QString& djlx, const QString& phrase, const QByteArray& listed);

// The settings kept per supplier (gys) or per customer (LSZD2).
bool IsSupplierSetting(const QString& setting);
bool IsCustomerSetting(const QString& setting);
// The digest of a setting's row (of the party for the per-party settings), as its editor shows it.
QByteArray DocumentAccountDigest(const QString& setting, const QString& party);
// Replaces the setting's row (of the party for the per-party settings); an empty code clears it.
// Results of CheckAccountCode, -20 when a current-account setting gets another kind of account, or
// kShownRecordChanged when the row no longer reads as loaded (DocumentAccountDigest; empty skips it).
int SaveDocumentAccount(const QString& setting, const QByteArray& loaded, const QString& code, QString& klass,
                        QString& itemCode, const QString& party);

QByteArray PaymentTypeDigest(const QString& name);
QHash<QString, QByteArray> PaymentTypeDigests();
// 1 when the new name is taken, kCashBankAccountGone when the account is not in the book. A rename
// carries the name into the payment documents.
int SavePaymentType(const QString& oldName, const QByteArray& loaded, const QString& newName, const QString& account);
// 3 while a payment document names the type.
int DeletePaymentType(const QString& name, const QByteArray& listed);
QByteArray ChangeTypeDigest(const QString& name);
QHash<QString, QByteArray> ChangeTypeDigests();
// 1 when the new name is taken or is one of the fixed types 借入 and 借出. classText "入库类" gives
// the stock-in class, anything else the stock-out class.
int SaveChangeType(const QString& oldName, const QByteArray& loaded, const QString& newName, const QString& classText);
// 3 while an other stock-in or stock-out names the type.
int DeleteChangeType(const QString& name, const QByteArray& listed);

// ---- The module's defaults that the documents keep for the next one

// The invoice kind a new order or trade document starts with (kvjxc row 发票类型).
void StoreDefaultInvoiceKind(const QString& kind);
// A default kept as the one jxcgczb row of its name (付款凭证字, 收款凭证字: the voucher word of the
// next payment or receipt).
void StoreDefaultWord(const QString& row, const QString& word);

// ---- Provisional goods-in notes (J03)

// Writes the notes off against the purchase, in one transaction that refuses, writing nothing, when
// another operator wrote off or deleted one of them since the list showed it. The refusal, empty once
// written.
QString WriteOffProvisionalNotes(const QList<long>& ids, const QString& purchaseNumber);

} // namespace Kv_Jxc
