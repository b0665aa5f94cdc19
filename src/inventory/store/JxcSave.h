// The protocol every document save of the inventory store follows: what a form hands over, the result
// codes and their messages, and the steps the saves share. A save runs in one transaction level (a
// savepoint inside the caller's); it commits only when it returns kSaved, and any other result leaves
// every table, counter and numbering row as it was and the form's input untouched.
#pragma once

#include "core/PreparedInsert.h"
#include "core/mdlGlobal.h"
#include "inventory/store/Kv_Jxc.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <vector>

namespace JxcSave {

// ---- Result codes of every save (0 stored; anything else: nothing stored)

inline constexpr int kSaved = 0;
// 1 to 199: the goods code of that grid row is unknown.
inline constexpr int kDocumentGone = 201;
// The stored document is no longer what the form showed (DocumentInput::loaded): another operator
// changed it meanwhile.
inline constexpr int kDocumentChanged = 202;
// The module was separated from the ledger (kLedgerSeparated: the save would delete the stored voucher
// nobody was asked about) or joined with it (kLedgerJoined) since the form settled its voucher
// (VoucherInput::joinedAsShown).
inline constexpr int kLedgerSeparated = 203;
inline constexpr int kLedgerJoined = 204;
inline constexpr int kUnknownSupplier = 251;
inline constexpr int kUnknownCustomer = 252;
inline constexpr int kUnknownStaff = 253;
inline constexpr int kUnknownDepartment = 254;
inline constexpr int kUnknownWarehouse = 255;
inline constexpr int kNumberTaken = 256;
inline constexpr int kMonthClosed = 258;
inline constexpr int kUnknownReceivingWarehouse = 259;
// The document (as typed, or its stored copy) is dated outside the book's year.
inline constexpr int kOutsideBookYear = 260;
inline constexpr int kNoWarehouse = 280;
inline constexpr int kUnknownChangeType = 301;
inline constexpr int kBatchMissing = 1000;     // + row: goods valued by specific batch without a batch
inline constexpr int kBatchConflict = 1500;    // + row: stock-in: the batch exists; stock-out: it does not
inline constexpr int kBatchInReceiving = 1700; // + row: transfer: the batch exists in the receiving warehouse
inline constexpr int kOverSettled = 2000;      // + row: with the other payments the line settles more than its document's total
inline constexpr int kOverReturned = 2200;     // + row: with the other returns the line returns more than its source line holds
inline constexpr int kOverDrawn = 2400;        // + row: with the other notes the line moves more than its return returned
inline constexpr int kVoucherLine = 10000;     // + k (0 to 210): the account of voucher line k no longer takes it
inline constexpr int kNoVoucherWord = 30000;
inline constexpr int kDatabaseError = Kv_Jxc::kVoucherDbError;     // shown in the shared error box
inline constexpr int kVoucherUnbalanced = Kv_Jxc::kVoucherUnbalanced;
inline constexpr int kVoucherTooLong = 30211;  // more voucher lines than a voucher holds
inline constexpr int kVoucherTotal = 30212;    // the voucher's total is not what the stored document books

inline constexpr int kGridRows = 199;

// The form family whose wording a message takes where the forms differ.
enum class Form { Trade, CashSale, StockIn, StockOut, Transfer, Payment, Receipt };

// ---- What a form hands over

// The sheet's grid: cell(row, column) for rows 1 to kGridRows, a missing cell reads empty.
class Grid {
public:
    void set(int row, int column, const QString& text);
    QString cell(int row, int column) const;
    // The cells of a row as set: cell(row, c) is its c-th, or empty past its end.
    QStringList row(int row) const;
    // Every cell without its surrounding blanks.
    void trim();

private:
    std::map<int, QStringList> rows_;
};

// The contents of a document sheet and the document's keys, common to every save.
struct DocumentInput {
    QString type;              // "J01" … "J29"
    QString date;              // year, "-", month, "-", day (header field 11)
    QString preparer;
    QStringList fields;        // header fields by position: fields[n] is field n
    Grid grid;
    bool isNew = true;
    QString flow;              // in/out: the business-flow number (LSZD3)
    QString id;                // in/out
    QString smallId;           // in/out: the stock sequence number of stock documents
    // in/out: the stored document's digest when the form showed it (Kv_Jxc::DocumentDigestById);
    // after a save, the digest of what the save stored. Empty: not checked.
    QByteArray loaded;

    QString field(int n) const { return fields.value(n); }
    void setField(int n, const QString& text);
    int month() const;
    // The fields and cells without their surrounding blanks, as the stock sheets are read.
    void trimTexts();
};

// The voucher a document books, as the form prepares it from its proposal.
struct VoucherInput {
    QString number = QStringLiteral("1"); // in/out: the document's voucher number ("1" for a new document)
    QString word;                          // in/out: empty takes the first word of type 记帐凭证
    bool keepNumber = false;               // a document saved before rewrites its voucher under its number
    Kv_Jxc::VoucherHeader header;          // preparer, attachments, date and user items; the rest is set here
    std::vector<Kv_Jxc::VoucherLine> lines;
    // Whether the module was joined with the ledger when the form settled the voucher (and, separated,
    // asked "进销存已与帐务系统分离，保存单据将会删除已生成的凭证，是否继续？"): the save asks it again
    // (kLedgerSeparated, kLedgerJoined). Unset: not asked.
    std::optional<bool> joinedAsShown;
};

// ---- Running a save

// kOutsideBookYear when the document's date, or for a stored one the date it is stored under, lies
// outside the book's year: last year's documents stay as that year's books have them.
int CheckBookYear(const DocumentInput& doc);
// kDocumentChanged when a stored document is still there under its id but no longer reads as the
// form showed it; a document deleted meanwhile is left to the save's own rule.
int CheckUnchanged(const DocumentInput& doc);

// Runs body on a copy of the input in one transaction level: on kSaved commits and hands the copy
// back, otherwise rolls back; a database error rolls back and becomes kDatabaseError. As the outermost
// level it runs again from the input when it loses a race with another operator on a server
// (mdlDAO::runRetryingTransaction), so two operators settling one document end in a save and kOverSettled.
int RunSave(const std::function<int()>& body);
template <typename Input>
int RunSave(Input& input, const std::function<int(Input&)>& body)
{
    Input work;
    const int result = RunSave([&] {
        work = input; // a run that lost a race with another operator starts again from the form's input
        int refused = CheckBookYear(work);
        if (refused == kSaved)
            refused = CheckUnchanged(work);
        if (refused == kSaved)
            refused = body(work);
        if (refused == kSaved)
            work.loaded = Kv_Jxc::DocumentDigestById(work.type, work.id);
        return refused;
    });
    if (result == kSaved)
        input = std::move(work);
    return result;
}
// Logs a database error that rolled a save or a voucher writer back and keeps it for LastError.
void RecordError(const std::exception& error);
// The error behind the last kDatabaseError or kVoucherUnbalanced, for the shared error box.
const mdlGlobal::RuntimeError& LastError();

// ---- Steps

bool IsMonthClosed(const DocumentInput& doc);
// A new document's flow number, id and (for stock documents) stock sequence number, read, not moved.
void TakeNewKeys(DocumentInput& doc, bool stockDocument);
// After a new document is written: its counters and its type's numbering row move on.
void AdvanceCounters(const QString& type, bool stockDocument);
// A document just stored: a new one moves its counters on (AdvanceCounters), and its summary is
// remembered for its type.
void FinishSave(const DocumentInput& doc, bool stockDocument);
// The number stored under the document's type and id; nullopt when it was deleted meanwhile.
std::optional<QString> StoredNumber(const QString& type, const QString& id);
// Headers of the types that name oldNumber as their source (ydh) name newNumber instead.
void RepointSources(const QStringList& types, const QString& oldNumber, const QString& newNumber);
// Settling lines (yddh) of the type that name oldNumber name newNumber instead.
void RepointSettlements(const QString& type, const QString& oldNumber, const QString& newNumber);
// Removes the stored copy of a document before it is written again (nothing when it is not there).
void RemoveStored(const DocumentInput& doc);
// A document that no other names by number: a new one takes its keys, a stored one is removed (one
// deleted meanwhile is written again all the same).
void ClearForRewrite(DocumentInput& doc, bool stockDocument);

struct CodeCheck {
    QString role;  // a role of Kv_Jxc::CodeExists
    QString code;
    int refusal;
};
// The refusal of the first code its role's table lacks (an empty code is lacking); 0 when all exist.
int CheckCodes(std::initializer_list<CodeCheck> checks);
// kNumberTaken when another document of the type holds the number.
int CheckNumberFree(const QString& type, const QString& number);

// Which writer books the voucher: the current-account one stores IsDealings and htcode.
enum class VoucherKind { Plain, Dealings };
// The document's stored voucher columns.
struct StoredVoucher {
    QString word;   // pzlx
    QString number; // pzh
};
// The voucher is dated by the document (year-month-day): its year and month always; the day that
// voucher entry gave it only when it lies in that month.
void DateVoucher(VoucherInput& voucher, const QString& date);
// A document that keeps no voucher: the one it had goes when it was to be replaced under its number.
void DropVoucher(VoucherInput& voucher);
// The header's voucher columns (pzlx, pzh).
void AddVoucherColumns(QVariantMap& header, const StoredVoucher& voucher);
// A stored document's header total (zhj, whole cents); 0 when it has none or is not there.
vb::Cents StoredTotal(const QString& type, const QString& number);
// kVoucherTotal when a voucher was booked (stored names it) whose debits do not add up to what the
// document books, else 0. Either sign passes: a return books its total in red ink.
int CheckVoucherTotal(const VoucherInput& voucher, const StoredVoucher& stored, vb::Cents booked);
// Books the document's voucher while the module is joined with the ledger (otherwise deletes the one
// it had and books none): its word, the writer, and the writer's refusal as the save's result code.
// 0 with the columns to store, or the refusal.
int BookVoucher(VoucherInput& voucher, bool savedBefore, VoucherKind kind, StoredVoucher& stored);

// Writes a document's lines under its type and number, numbering them 1, 2, 3 … in the order written.
// A writer given its columns takes each line as their values, in that order.
class LineWriter {
public:
    LineWriter(const QString& type, const QString& number) : type_(type), number_(number) {}
    LineWriter(const QString& type, const QString& number, const QStringList& columns)
        : type_(type), number_(number), insert_(QStringLiteral("jxcgcfb"), columns + QStringList{QStringLiteral("djlx"), QStringLiteral("dh"), QStringLiteral("sxh")})
    {
    }
    void write(QVariantMap columns);
    void write(std::vector<QVariant> values);
    int count() const { return count_; }
    // Rows of the values' form are held until flush (mdlDAO::PreparedInsert::holdRows).
    void holdRows() { insert_.holdRows(); }
    void flush() { insert_.flush(); }

private:
    QString type_;
    QString number_;
    int count_ = 0;
    mdlDAO::PreparedInsert insert_{QStringLiteral("jxcgcfb")};
};
void InsertHeader(const QVariantMap& columns);
// The header columns every document carries, stored under the given number.
QVariantMap HeaderColumns(const DocumentInput& doc, const QString& number);
// The batch of a stored line: a whole number, or no value where the line keeps none.
QVariant BatchValue(const QString& batch);

// A stored key (id, stock sequence number, batch) as the whole number it stands for.
qint64 WholeNumber(const QString& text);
// A grid amount (whole cents as text) in yuan, "#0.00".
QString YuanText(const QString& cents);
// A grid amount rounded to a whole cent, half away from zero.
vb::Cents WholeCents(const QString& cents);
// A header total in cents, "#0.00" (12345 cents: "12345.00").
QString CentsText(vb::Cents total);

// The message a form shows for a result: a grid row is named by its column 0, voucher line k by its
// account. Empty for kSaved, for the errors the shared error box shows (LastError) and for unknown codes.
QString ResultMessage(int code, Form form, const Grid& grid, const std::vector<Kv_Jxc::VoucherLine>& voucher);

} // namespace JxcSave
