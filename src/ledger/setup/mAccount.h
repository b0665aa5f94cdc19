// The shared account module: tests on account codes and their names, year-to-date sums,
// voucher-number bounds, partner balances and a few window helpers. Reads only; keeps no state.
#pragma once

#include <QString>

class QLineEdit;
class QWidget;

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
// The item's name from the item table of the category; accepted stays false for an unknown item
// (itemName is then left as it was).
void GetAuxItemName(const QString& category, const QString& itemCode, QString& itemName, bool& accepted);
QString GetDocumentTypeName(const QString& typeCode);
// Key-down filter of the partner code and name boxes: refuses "-", "'" and "|".
void BlockCodeKeys(QLineEdit* box, int keyCode, int shift);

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
// A customer's ("客户") or supplier's opening value plus this year's inventory documents of the
// months before the month, formatted "0.00".
QString GetPartnerOpeningBalance(const QString& kind, const QString& partnerCode, const QString& openingValue,
                                 int month);

// ---- Windows
// Whether a window of that name (object or class name, any case) is loaded.
bool IsFormLoaded(const QString& formName);
void ShowHourglass();
void RestoreMousePointer();
// The font, else "楷体", else "宋体"; never raises.
void SetControlFont(QWidget* control, const QString& fontName, int fontSize, bool bold);

} // namespace mAccount
