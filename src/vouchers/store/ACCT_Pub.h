// The helper module every voucher entry window shares: key, text and rectangle helpers, account and
// item names, day and period checks, the book settings the windows show, the voucher words' numbers
// and the summary phrases, and drawing text into a cell. What works on a window (the lookup lists,
// the toolbar, list tool tips, the openers of the entry windows) is vouchers/entry/ACCT_PubWindows.
#pragma once

#include <QColor>
#include <QString>
#include <optional>

class QPainter;

namespace ACCT_Pub {

// A rectangle of the voucher surface in pixels, tested half-open.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// ---- Keys, texts, rectangles
void ConvertKeyCodeToChar(int keyCode, QString& text); // keypad 96…105 give "0"…"9"
void TrimLeadingZeros(QString& text);
void DoNothing();
// The 4-pixel strip on a cell's right edge by which a column border is dragged.
void GetRightEdgeRect(const Rect& cell, Rect& edge);
void ClearRect(Rect& rect);

// ---- Look-ups and settings
// The item table of a category with its code and name columns; none for a category the book lacks.
struct ItemTable {
    QString table;
    QString code;
    QString name;
};
std::optional<ItemTable> ItemTableOf(const QString& category);
void GetAccountFullName(const QString& code, QString& fullName);
QString GetAccountFullNameText(const QString& code);
// The type of a voucher word (m4box.pzlbsx), "" for a word the book does not have.
QString VoucherWordType(const QString& word);
// Both left as they are when the chart is empty.
void GetAccountCodeRange(QString& first, QString& last);
bool ItemCodeExists(const QString& category, const QString& code);
// Rewrites a valid day without leading zeros. Any numeric day is valid for a month outside 1–12.
bool IsValidDay(QString& day, const QString& month, const QString& year);
bool IsPeriodClosed(const QString& month);
bool CanModifyVoucherNumber(bool inputLocked, const QString& module);
QString GetStdMoneyName();
QString GetFinancialController();
int GetExchangeRateDigit();
QString GetPeriodMonth();
// The bibie column of the rate in force in month 1–13; "" for any other month.
QString GetRateFieldName(int month);

// ---- Voucher words and phrases
void SetCurrentVoucherWord(const QString& word);
// The word's last number of the month in m4box, from the vouchers stored (numeric order).
void ResetVoucherNumber(const QString& word, const QString& month);
void AddSummaryPhrase(const QString& summary);

// ---- Drawing: the cell is cut to the limit's right edge and stays cut
void DrawCellText(QPainter& picture, Rect& cell, const Rect& limit, const QString& text, const QColor& colour);
void DrawCellTextAligned(QPainter& picture, Rect& cell, const Rect& limit, const QString& text, const QColor& colour);
// State 0 grey, 1 black, 2 dark blue, on light cyan.
void DrawCellTextByState(QPainter& picture, Rect& cell, const Rect& limit, const QString& text, int state);
// The longest leading part of the text narrower than the width (all of it when it fits).
QString FittingText(const QPainter& picture, const QString& text, int width);

// ---- Opening an entry window
// The entry window of a voucher type: VCH_lr_zz, VCH_lr_sk, VCH_lr_fk, or "" for another type.
QString EntryFormOfType(const QString& voucherType);

} // namespace ACCT_Pub
