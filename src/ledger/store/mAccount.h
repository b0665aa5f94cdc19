// The shared account module: tests on account codes and their names, year-to-date sums,
// voucher-number bounds, partner balances, the rewrites that carry an account code, an auxiliary item
// or a voucher word through every table of the book, the account usage report, and the open-window
// and hourglass routines the module's callers share. Keeps no state; the rewrites run inside the
// caller's transaction and raise on failure. The helpers that work on a control are in
// ledger/setup/mAccountControls.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace mAccount {

// ---- Codes and names
// True when no real account (code without "-") is longer than the code and begins with it.
// A code the chart does not hold counts as a detail account.
bool IsDetailAccount(const QString& code);
// True when any code, auxiliary sub-accounts included, is longer than the code and begins with it.
bool HasSubAccounts(const QString& code);
// Voucher entry: False with the "提示" warning when the code exists and is not a detail account.
bool CheckIsDetailAccount(const QString& code);
// Stock documents: refuses an unknown code or a non-detail account with the "提示" warning;
// otherwise fullName is the account's full name.
void CheckDetailAccountCode(const QString& code, QString& fullName, bool& accepted);
// Names from the top level down, joined with "-"; empty when the chart does not hold the code.
QString GetAccountFullName(const QString& code);
// The same, with no value when the chart does not hold the code: for a caller that must also know
// the code is there, without asking the chart once more.
std::optional<QString> ChartedFullName(const QString& code);
// The item's name from the item table of the category; accepted stays false for an unknown item
// (itemName is then left as it was).
void GetAuxItemName(const QString& category, const QString& itemCode, QString& itemName, bool& accepted);
QString GetDocumentTypeName(const QString& typeCode);

// ---- Year-to-date sums (period "0" is the year opening, 13)
// Debit ("借方") or credit of the account at the period in cents; "0" for an empty period,
// a missing row or a Null.
QString GetAmountMovement(const QString& direction, const QString& code, const QString& period);
QString GetQuantityMovement(const QString& direction, const QString& code, const QString& period);
QString GetForeignMovement(const QString& direction, const QString& code, const QString& period);
// The month before the start month when the book started in the current year after January; else "".
QString GetMonthBeforeStart();
// Highest / lowest numeric voucher number of the word in the month; "0" when there is none.
QString GetMaxVoucherNumber(const QString& voucherWord, const QString& month);
QString GetMinVoucherNumber(const QString& voucherWord, const QString& month);
QString GetMonthOfDate(const QString& dateText);
// The number cut to 0..9 decimals in its shortest form; "" for zero.
QString RoundToDecimals(const QString& number, int decimals);
// Whether the inventory module's documents of this year before the month count in a partner's opening.
bool PartnerDocumentsCount(int month);
// A customer's ("客户") or supplier's opening value plus this year's inventory documents of the
// months before the month, formatted "0.00".
QString GetPartnerOpeningBalance(const QString& kind, const QString& partnerCode, const QString& openingValue,
                                 int month);

// ---- Carrying codes and words through the book (no transaction of their own)
// "column LIKE 'code*'" with the code taken literally.
QString CodePrefixFilter(const QString& column, const QString& code);
// The column's value with its first cutLength characters replaced by the new code.
QString RecodedValueSql(const QString& column, const QString& newCode, int cutLength);
// The asset card tables of the opening and of the twelve months: gdzc0 … gdzc12.
QStringList AssetCardTables();
// Uses of the old code (equal) move to the new one; write-off sub-account codes keep their item part.
void ReplaceAccountCode(const QString& oldCode, const QString& newCode);
// Every existing use of the account is put on the item (lineName: full name, "-", item name).
void AttachAuxItem(const QString& code, const QString& lineName, const QString& category, const QString& itemCode,
                   const QString& itemName);
void RenameVoucherWord(const QString& oldWord, const QString& newWord);
// Rewrites the account usage report (its "删除_会计科目" rows in OperatorTables::AccountUsageTable) with
// one line per use of a code beginning with the given one; true when any use was found.
bool ReportAccountUsage(const QString& code);
// Takes the report's lines away once the user has seen them.
void ClearAccountUsageReport();

// ---- Windows
// Whether an open window has that form name (its object name, any case).
bool IsFormLoaded(const QString& formName);
void ShowHourglass();
void RestoreMousePointer();

} // namespace mAccount
