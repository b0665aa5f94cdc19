// The values that live for the whole run and the small services every window calls: the shared
// message and error boxes, the rights test, the operation log and the book's decimals.
#pragma once

#include "platform/error/NumberedError.h"

#include <QString>
#include <exception>

class QWidget;

namespace mdlGlobal {

// ---- Values of the run (process-wide, never saved)
extern QString gstrUserName;      // current operator; written only by UserUI::LoginUser
extern QString gstrUserPID;       // security code of the operator; written only by UserUI::LoginUser
extern bool gblnIsAdmin;          // operator is an administrator; written only by UserUI::LoginUser
extern QString gstrAcctBookPath;  // full path of the open book; empty while none is open
extern int gintQtyDigits;         // quantity decimals of the open book (LoadDecimalDigits)
extern int gintPriceDigits;       // unit-price decimals of the open book (LoadDecimalDigits)
extern QString gstrNextYearDate;  // non-empty while next year's vouchers are entered (xpzk_Next)
extern bool gblnOpenVoucher;      // the next entry form opens the voucher marked Sign = True
extern bool gblnVoucherDirty;     // the voucher on screen has unsaved changes
extern QString gstrPickCaller;    // who opened a picker or shared window ("进销存", "固定资产" …)
extern QString gstrPickClass;     // item category the item picker shows
extern QString gstrPickResult;    // code chosen in a picker; the caller reads and empties it
extern bool gblnPayDeptPaging;    // payroll report sorted first by "部门" with CollectFirst = 1
extern int gintCostMethodDefault; // default costing method of a new inventory item
extern int gintJxcQtyDigits;      // inventory quantity decimals, read when a book is opened
extern int gintJxcPriceDigits;    // inventory price decimals, read when a book is opened
extern QString gstrFindField;     // the inventory lists pick by this field; empty: they maintain
extern QString gstrFindValue;     // the code an inventory list picked
extern QString gstrJxcAcctCode;   // supplier or customer whose designated account is read or set
extern QString gstrJxcReportKind; // "库存报表" while a document is opened for viewing from a list
// The product mode: 0, the accounting suite with its inventory module; the document sheets lay out for it.
constexpr int gintProductMode = 0;

// ---- Run-time errors
// A raised error as the original's Err object saw it. The description may be shown to the user; the
// detail (an engine's or a library's own text) goes to the log only.
struct RuntimeError {
    int number = 0;
    QString description;
    QString source;
    QString detail;
    bool refusal = false; // raised as a Refusal: the description is a store's refusal, not a fault
};
// A store's refusal raised from deep inside its write (the stored-voucher check under every voucher
// writer), where no result can carry it up: the write rolls back, and the window shows the message as
// its own warning (ShowRefusal), never in the error box. Its number stays for the callers that ask
// for it; it is no fault code and is not shown.
class Refusal : public errors::NumberedError {
public:
    Refusal(int number, const QString& message, const QString& source) : NumberedError(number, message, source) {}
};
// The engine's number for a server book it cannot connect to (at opening, or again after the
// connection broke): nothing was read or written.
inline constexpr int kServerUnreachableError = 3151;
// Number, description and source of an exception: every errors::NumberedError keeps its own; memory
// running out is 7; any other exception is 51 "内部错误", with its own text kept as the detail.
RuntimeError DescribeError(std::exception_ptr error);
RuntimeError DescribeError(const std::exception& error);
// Writes number, source, description and detail of a shown or dropped error to the log.
void LogError(const RuntimeError& error);
// DescribeError and LogError, for a caller that shows the description in a message of its own.
RuntimeError ReportError(std::exception_ptr error);
RuntimeError ReportError(const std::exception& error);

// ---- Boxes
// A box without a question; callers pass, as a rule, the title "Corvane财务软件".
void ShowMsgBox(const QString& prompt, int style, const QString& title);
// The error box: "错误代码: " number, line break, "错误描述: " description; error icon, title
// "Corvane财务软件"; the error goes to the log as well. Without an argument it shows the exception
// being handled (call it inside catch).
void ShowError();
void ShowError(const std::exception& error);
void ShowError(const RuntimeError& error);
// As ShowError, with a line break after the description.
void ShowErrorDetail();
void ShowErrorDetail(const std::exception& error);
QString ErrorBoxText(const RuntimeError& error, bool detail = false);
// The one box of a refusal, whichever window or store it comes from: the message as it stands, a
// warning (exclamation) titled "提示". ShowError shows a Refusal through it.
void ShowRefusal(const QString& message);
// What a save's window shows when its save raised (call it inside catch, or with the error a store
// kept): a refusal as ShowRefusal; a server the save could not reach (with kSaveNotReachedText), or
// whose connection broke (its text says what became of the work), in a plain warning without a
// number; anything else in the error box.
void ShowSaveError();
void ShowSaveError(const RuntimeError& error);
// The sentence a save that could not reach its server adds to the engine's own.
inline const QString kSaveNotReachedText = QStringLiteral("本次的修改没有保存。");

// ---- Rights and log
// Whether the current operator holds the right column (x0 … x36) in the open book. No administrator
// rule. A missing row or table raises the engine's error; a column outside x0 … x36 raises 5.
bool HasRight(const QString& column);
// Appends one line to SOperationLog of the open book, keeping at most 5001 rows; never raises.
void WriteLog(const QString& action);

// ---- Book values
// Loads gintQtyDigits / gintPriceDigits (4 and 2 without a settings row); 0 or the error number.
int LoadDecimalDigits();
// The value with the book's quantity ("SL") or price ("DJ") decimals; other kinds unchanged.
QString FormatQtyPrice(const QString& value, const QString& kind);
// The same as a Jet expression: Format(<field>,'0.0000').
QString FormatQtyPriceSql(const QString& field, const QString& kind);
// Kind 1: year and month joined as stored ("20053"); kind 2: "2005年3月"; others "".
QString GetPeriodText(int kind);
bool IsDecemberPeriod();
int GetTradeID(); // -1 without a settings row
// Whether the book file's xyyhglk has a row for the user and code (the book need not be open).
bool IsBookUser(const QString& bookPath, const QString& userName, const QString& userPID);

// ---- Payroll report field lists
QString GetPayrollFieldList(const QString& reportName, const QString& tableName);
QString GetPayrollSumList(const QString& reportName, const QString& tableName);

// ---- Forms
// Controls whose font is "System" become not bold, size 12.
void FixSystemFonts(QWidget* form);
// The first top-level window of this program whose title begins with the prefix, or null.
QWidget* FindWindowByTitle(const QString& titlePrefix);
// Focus and select the control's whole text (Home, Shift+End); errors ignored.
void FocusAndSelectAll(QWidget* control);
// Opens manual.chm of the application folder with the desktop's program; 0 on failure.
int OpenHelp();

} // namespace mdlGlobal
