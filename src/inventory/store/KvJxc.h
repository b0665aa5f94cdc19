// The inventory module's shared helpers: document numbering, the checks and lookups of what is
// typed into a document, open quantities and paid amounts, and the services that the ledger and the
// module's set-up call.
#pragma once

#include "inventory/store/JxcOpenLines.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace KvJxc {

// ---- Numbering

// The id a new document of the type is proposed: one above the highest stored (64-bit), else 1.
qint64 GetNextDocumentId(const QString& djlx);
// The number proposed for the next new document of the type by its numbering row (type + "name"):
// the default scheme is characters, two-digit year and period month, today's day and the sequence;
// the custom scheme characters and sequence. A missing row is created with the type's characters and
// the sequence "0001". Only reads the sequence.
QString GetDefaultDocumentNo(const QString& djlx);
// The characters a type's numbers start with before its numbering row says otherwise ("CG" for J02);
// empty for a type outside the 22.
QString DefaultNumberPrefix(const QString& djlx);
// A type's numbering row as its window shows it: the default scheme's characters and sequence, the
// custom scheme's.
struct NumberScheme {
    bool useDefault = true;
    QString characters, sequence, customCharacters, customSequence;
    bool operator==(const NumberScheme&) const = default;
};
// The stored row of the type, none when it has none yet.
std::optional<NumberScheme> ReadNumberScheme(const QString& djlx);
// The numbering window's save: only the fields that differ from loaded (what the window read; none:
// the type had no row) are written, so the sequence a document saved meanwhile moved on stays. A field
// changed here that the book no longer holds as loaded is refused (loadedrecord::kChangedRecordMessage),
// writing nothing. Returns the refusal, empty when saved.
QString SaveNumberScheme(const QString& djlx, const std::optional<NumberScheme>& loaded, const NumberScheme& scheme);
// After a new document of the type is stored: the row's sequence moves on by one, keeping its width
// ("0009" → "0010", "9999" → "10000"); "9999999999" stays, and an empty custom scheme never moves.
void AdvanceDocumentNumber(const QString& djlx);

// ---- Checks and lookups (messages are warning boxes titled with the program's name)

// The refusal of a document without its handler says where a new bookkeeper adds the staff.
inline const QString kHandlerRequired = QStringLiteral("经手人不能为空！\n职员在“核算项目”的“职员”类别中增加，经手销售的职员要勾选“业务员”。");

// Sets the name when the code is in the role's table; leaves it as it was otherwise.
void LookupName(const QString& code, QString& name, const QString& role);
// A code typed for a role (or a user-defined class): an empty code empties the name; an unknown code
// says role + "代码错误！"; a name passed in as "业务员" asks for a salesman.
void CheckPartyCode(bool& ok, const QString& code, QString& name, const QString& role);
// An empty code empties the outputs; an unknown code says "货物代码错误！" and leaves them.
void LookupGoods(bool& ok, const QString& code, QString& name, QString& model, QString& unit);
// As LookupGoods, finding only goods that may be sold (chsfxs).
void LookupSaleableGoods(bool& ok, const QString& code, QString& name, QString& model, QString& unit);
// Whether documents may be added in the book's current period: not before the inventory start, not
// in a closed month.
bool CanAddInCurrentMonth();
// The day must make a real calendar date with the year and month; says "日期非法，请重新输入！".
void CheckDay(const QString& day, int year, int month, bool& ok);
// ok exactly when Kv_Jxc::CanEditDocument allows the change.
void CanModifyDocument(const QString& djlx, const QString& id, bool& ok);
QString GetAccountingSupervisor();
// False for Enter and the keys that only move (33 to 40).
bool IsEditKey(int keyCode);

// ---- Open quantities and paid amounts
//
// What a drawing document (a J02 of a J01, a J03 of a J02 …, naming its source in ydh) drew of a
// goods is applied to the source's lines of that goods in line order, each line taking up to its own
// open quantity (sl − oldsl) and the last line the rest, so a half-drawn source is never taken for done.

// Refreshes ydhsl of every source line and returns True when no line is open. Counts losses (sh) as
// drawn and leaves out the drawing document being edited; False without source lines.
bool UpdateOpenQuantities(const QString& sourceType, const QString& drawnType, const QString& sourceNumber,
                          const QString& editedNumber);
// Whether every line of the source (type, id) is drawn, counting all drawing documents but no losses;
// a line drawn beyond its quantity is not open. Writes nothing.
bool IsFullyDrawn(const QString& sourceType, const QString& drawnType, const QString& sourceId);
// The lines of a return's source in line order, each with what returns of closed years returned of
// it (earlier, oldthsl) and what the returns of returnType but excludedReturn returned of it (drawn),
// shared out over a goods' lines as above (taken() is both). What earlier years drew (oldsl) is left
// out: it counts goods notes, not returns.
std::vector<OpenLines::SourceLine> ReturnedOfSource(const QString& sourceType, const QString& returnType,
                                                    const QString& sourceNumber, const QString& excludedReturn);
// What the notes of drawnType naming the source drew of each goods, losses included, leaving out
// the note numbered excludedNumber (none when empty).
QHash<QString, vb::Scaled> DrawnOfSource(const QString& drawnType, const QString& sourceNumber, const QString& excludedNumber);
// What the source's lines hold of each goods, less what earlier years drew of them.
QHash<QString, vb::Scaled> SourceQuantities(const QString& sourceType, const QString& sourceNumber);
// The document a return of the type is drawn from: J02 for J04; J12 for J14, else the cash sale J17.
QString ReturnSourceType(const QString& returnType, const QString& sourceNumber);
// What is paid of a purchase (J02) or sales (J12) document of the date's year: its wfje carried from
// earlier years plus its settling payment (J06) or receipt (J16) lines, as "0.00".
QString GetPaidAmount(const QString& djlx, const QString& id, const QDate& date);

// ---- Year change and document upgrade

// Carries the open inventory documents of the closed year into the year just written to qpls. Runs
// inside the caller's transaction, after the period has moved on: folds what the year drew and paid
// into the surviving sources, clears finished, voided and stock documents, restarts the counters
// and renumbers the survivors' ids from 1.
void CarryOverOpenDocuments();
// Price adjustments of the old layout (one line per goods, no warehouse in sl) become one line per
// warehouse in code order, the old hsdj kept in danjia. Runs inside the upgrade step's transaction.
void UpgradePriceAdjustments();

// The module works with vouchers unless the settings say otherwise: a Null flag counts as joined.
bool IsJoinedWithLedger();

// The auxiliary class of a role: 供应商, 客户, 部门 and 职员 by the class's icon, any other text the
// class of that name; empty when there is none.
QString GetPartyClass(const QString& role);
// The role of a class: 职员, 供应商, 客户 or 部门 by its icon, the class name otherwise; empty when
// the class does not exist.
QString GetClassRole(const QString& klass);
// The name of an auxiliary item of the class. An item that is not there warns with the class's role
// followed by "代码错误！" and gives an empty name; an empty code gives an empty name quietly.
QString AuxItemNameOrWarn(const QString& klass, const QString& itemCode);
// True when the setting (per party through gstrJxcAcctCode for the four per-party settings) has an
// account. Otherwise says "请指定" + name + "！", opens the designated-account dialog and returns False.
bool CheckSettlementAccount(const QString& setting, const QString& djlx, bool readOnly);
// The setting's account, auxiliary class and item (of the party for the per-party settings); all
// empty when the setting has no row.
void GetSettlementAccount(const QString& setting, QString& account, QString& klass, QString& item);
// The posting form of an account chosen for a generated voucher line: code becomes "account-item" and
// fullName gets the item's name when the account carries an auxiliary class (klass and itemCode are
// emptied when it does not). An empty, unknown, non-detail, fixed-asset or accumulated-depreciation
// account (generated item sub-accounts do not make a parent), a deleted class or an unknown item warns,
// naming the label, sets fullName to "科目" or "核算项目" and returns false.
bool CheckPostingAccount(QString& code, QString& klass, QString& itemCode, QString& fullName, QString& itemName,
                         const QString& label);
// By the account part of a posting code ("account" or "account-item").
bool IsCashOrBankAccount(const QString& postingCode);
bool IsQuantityAccount(const QString& postingCode);
// How a document form is opened; the form acts on these members when it is first shown. They stand
// for the run-wide flags the forms once shared (gstrJxcAction, gblnJxcOpenDoc).
struct DocumentOpening {
    QString action;             // "增加", "入库单", "出库单", "增加出库" for a new document; empty otherwise
    bool openStored = false;    // load the stored document of the id
    bool viewOnly = false;      // the user agreed to only look at a posted document
    bool navigationOff = false; // stay on this one document (first/previous/next/last disabled)
};
// The entry form of a type (KvJ01 … KvJ29) and the members that open it on an id; its id member is
// named after the type (IDJ01 … IDJ29) and holds the id as text.
QString DocumentFormName(const QString& djlx);
QVariantMap DocumentFormMembers(const QString& djlx, const QString& id, const DocumentOpening& how);
// Opens one stored document in the form of its type, without the navigation to other documents; a
// code outside the 22 types opens nothing.
void ShowDocument(const QString& djlx, long id);

} // namespace KvJxc
