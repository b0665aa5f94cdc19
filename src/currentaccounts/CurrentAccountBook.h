// What the current-account ledger and the aging analysis read alike: the selection handed over by the
// query dialog, the accounts it yields, an account's full name and opening line, and the voucher lines
// of one month. Amounts are whole cents held as text; voucher and opening amounts are read in yuan.
#pragma once

#include "vouchers/store/basYsyf.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class CPageSetup;
class QAction;
class QToolBar;
class QWidget;
class XAccount;

namespace CurrentAccountBook {

inline const QString kAllItems = QStringLiteral("(所有项目)");
inline const QString kNoItem = QStringLiteral("(无)");
inline const QString kOpeningSummary = QStringLiteral("初始化数据");
inline const QString kOpeningDate = QStringLiteral("1980-1-1");
inline const QString kDebitSide = QStringLiteral("借");
inline const QString kCreditSide = QStringLiteral("贷");
inline constexpr int kHourglass = 11;
inline constexpr int kTwipsPerPixel = 15;

// The selection the query dialog sets on the ledger or the aging analysis.
struct Selection {
    QString YyyyLx;
    QDate StartDate;
    QDate EndDate;
    QString StartFacctid;
    QString EndFacctid;
    QString Hsxm = kAllItems;
    QString StartHsxmCode;
    QString EndHsxmCode;
};

// One listed account with its opening values of the period before the start month.
struct Account {
    QString key;         // Facctid: a code, or code "-" item code
    QString category;    // kmbj of an item sub-account, else empty
    QString itemCode;    // text after the first "-", else empty
    QString accountCode; // sjkm of an item sub-account, else the key
    QString z;           // stored yuan texts
    QString debit;
    QString credit;
    QString wlqcs;
};

struct BookSettings {
    QString bookName;
    QString companyName; // qpls.gc
    QDate caStart;       // day 1 of the month in which management started (invalid when never)
    int periodYear = 0;
    int periodMonth = 0;
};

// A voucher line of one month as the current-account windows show it.
struct VoucherLine {
    QDate date;
    QString word;
    QString number;
    QString summary;
    QString debit;  // cents, empty when the stored amount is Null
    QString credit;
    QString line;   // Fcash
};

// The line the ledger hands to the write-off and history windows; amounts in cents, wlRest in yuan.
// The write-off opening row goes as word "0", number "0", date "1980-1-1", summary "初始化数据", line "0".
struct WriteOffLine {
    QString Facctid, KmName, HsxmName, HsxmCode, KmCode;
    QString sWord, sNumber, sDate, sAbstract, sFcash, sBorrow, sLend;
    QString BorrowMoney, LendMoney;
    QString wlRest, wlJd;
};

// The write-off windows' page when the line's account has nothing to show: its heading over one blank row.
void ShowEmptyLinePage(XAccount& page, const WriteOffLine& line);

// The full name and balance side of an account.
struct AccountName {
    QString fullName;
    QString kmname;
    QString direction;
};

// Dates as the windows and write-offs write them: four-digit year, month and day without leading zeros.
QString lineDate(const QDate& date);
// The one fixed form in which the selection's dates are shown (captions).
QString shownDate(const QDate& date);
// A date as the date boxes show it ("2005年03月01日").
QString boxDateText(const QDate& date);
// The date box's text "2005年 3月 1日" read back as a date (invalid when it is not one).
QDate dateOfBox(const QString& text);
// A line date text "2024-5-10" as a date.
QDate parseLineDate(const QString& text);
// The write-off key of a line the ledger handed over: its year and month from its date text.
basYsyf::LineKey lineKeyOf(const QString& word, const QString& number, const QString& dateText, const QString& line);
// A text of the data layer: user or stored text as an SQL literal, a stored value trimmed (Null empty).
QString sql(const QString& text);
QString textOf(const QVariant& value);
// Cents as text, and a cents text as the pages show it ("##0", empty stays empty).
QString centsText(qint64 cents);
QString formatCents(const QString& text);
// A stored voucher amount as cents text; empty when the line has no amount on that side (Null or blank).
QString voucherCents(const QVariant& value);
// A stored yuan amount (text or number, Null 0) as whole cents.
qint64 yuanToCents(const QVariant& value);
// A cents text ("##0", empty for none) as a number.
qint64 centsOf(const QString& text);

BookSettings ReadBookSettings();
// The selection starts no earlier than the start month of current-account management.
void ClampToManagementStart(Selection& selection, const QDate& caStart);
// The period whose closing columns open the selection: the month before its start, 13 in January.
int OpeningPeriod(const Selection& selection);

// The accounts of the selection in code order. With datedPrefixOnly the date limit applies only to lines
// found through the code prefix, as the aging analysis reads them.
std::vector<Account> SelectAccounts(const Selection& selection, bool datedPrefixOnly = false);
AccountName ReadAccountName(const QString& key);

// The summary of the brought-forward line of a selection starting that month.
QString BroughtForwardSummary(const QDate& start);

// The lines of the month of the account, in voucher order, from xpzk in the period year and from
// old_xpzk in earlier years.
std::vector<VoucherLine> MonthLines(const Selection& selection, const QString& key, int year, int month,
                                    int periodYear);

// The months from the start month to the end month of the selection, as their first days.
std::vector<QDate> SelectedMonths(const Selection& selection);

// Opens the voucher of a page row read-only. False with the warning when the row's year is not the
// period year.
bool ViewVoucherOfRow(const QString& dateText, const QString& word, const QString& number, int periodYear);

// Whether the current operator may change current-account data (write-offs, switching on).
bool MayChangeCurrentAccounts();

// Toolbar buttons by caption and tool tip (the caption when the tip is empty); a click reports the
// button's index, counted from 1.
std::vector<QAction*> AddToolButtons(QToolBar* bar, const std::vector<std::pair<QString, QString>>& buttons,
                                     const std::function<void(int)>& click);

// The page setup of a print type; null after the warning when it cannot be read.
std::shared_ptr<CPageSetup> LoadPageSetup(const QString& printType);

// Exports the body rows of the page through [KV Temp] and the export window: the account text first,
// then page columns 1 … (names given), amount columns (cents) in units with two decimals, empty for 0.
void ExportPage(const XAccount& page, const QStringList& columnNames, const std::vector<int>& amountColumns,
                const QString& accountText, QWidget* owner);
// The field list of that export after [KV Temp] was filled, without showing the export window.
QString WritePageToKvTemp(const XAccount& page, const QStringList& columnNames, const std::vector<int>& amountColumns,
                          const QString& accountText);

} // namespace CurrentAccountBook
