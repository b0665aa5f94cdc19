// The voucher on screen in the entry windows: the header values, the line arrays and the form state
// that loading, drawing, hit-testing, the keys and the save all work on. Amounts are whole cents as
// text ("000" format, leading "-" when negative); "00" is the empty amount.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

namespace voucherentry {

inline constexpr int MaxLine = 510;    // line slots 0 … 510
inline constexpr int MaxTopLine = 500; // the first line shown runs up to here
inline constexpr int PageRows = 6;     // entry rows of a page; row 6 is the totals row
inline constexpr int LastFilledSlot = 500; // slots after it keep empty amounts

// One parallel array per line field, indexed by the line number.
struct VoucherLine {
    QStringList Abstract, AccoutCode, AccoutName, BorrowMoney, LendMoney, OriginalMoney, MoneyKind, ExchangeRate,
        Zsfs, ItemClass, Quantity, Price, SettleCode, SettleNo, Htcode, Fdc;
    QVector<bool> IsCredit, IsQuantity, IsDealings, NotDetail;
    QVector<int> BorrowNegative, LendNegative, OriginalNegative;

    // Every slot cleared; slots 0 … 500 hold "00" amounts and the item category "(无)".
    void RedimArray() { RedimArray(MaxLine, LastFilledSlot); }
    // Slots 0 … lastSlot; slots up to lastFilled hold "00" amounts and "(无)", the others stay empty.
    void RedimArray(int lastSlot, int lastFilled);
    // Every array emptied, as the window leaves them when it unloads.
    void IniArray();
    int size() const { return int(Abstract.size()); }
};

struct VoucherHeader {
    QString CredenceWord;
    QString Vnumber;
    QString VoucherYear;
    QString ue;
    QString VoucherDay;
    QString fattchment;
    QString sUserItem;
    QString pUserItem;
    QString Fpreparer;
    QString Fpay;
    QString Fchecker;
    QString kjmonitor;
    bool Posted = false;
    QString StoredModule;
    QString LoadedVnumber;
    // The digest of the stored rows as loaded (LoadedVoucher), taken again by each write that succeeds:
    // the save and the audit refuse a voucher whose rows no longer read so.
    QByteArray LoadedDigest;
    // The account codes (an item's sub-account with its item) the window has seen in the chart: those
    // the lines named as loaded or last saved and those its account cell accepted. A code among them
    // that the chart no longer holds was removed by another operator, not mistyped.
    QStringList LoadedAccounts;
    QString StdMoneyName;
    int ExchangeRateDigits = 4;
};

// The field the editor stands on. One value, so that at most one field is current by construction.
enum class Field {
    None,
    InMonth,
    InDay,
    InFdj,
    InNum,
    InJsfs,
    InZphm,
    InSl,
    InDownUser,
    InUpUser,
    InAbstract,
    InAccout,
    InMoneyKind,
    InExchangeRate,
    InOriginal,
    InBorrow,
    InLend,
};

// Form state shared by the window's procedures; the layout keeps the geometry apart.
struct FormState {
    int TopLine = 0;
    int PageNo = 1;
    bool ForeignMode = false;
    bool NumEditable = false;
    bool Refused = false;
    bool CheckFailed = false;
    bool Busy = false;
    bool TrackChanges = false;
    bool SuppressChange = false;
    bool InsertMode = true;
    bool Activated = false;
    bool ImeOn = false;
    bool Found = false;
    Field Current = Field::None;
    int TextRow = 0;
    int BorrowRow = 0;
    int LendRow = 0;
    int OriginalRow = 0;
    int DigitIndex = 0;
    // The whole amount of the current amount cell is selected (the cell was entered by a key): the
    // next digit replaces it, a cursor key keeps it and places the cursor.
    bool AmountSelected = false;
    int SettleLine = -1;   // the line the band shows; -1 while the band is cleared
    int QuantityLine = -1;
    int LineCount = 0;     // rows of the loaded voucher
    // Clears the current field; the currency, foreign-amount and rate cells only in the currency layout.
    void ClearStation();
    // The line of the current cell: the amount rows for amount cells, TextRow otherwise.
    int CurrentLine() const;
};

// The amount text as a number of cents; "", "00" and "-" are 0.
qint64 CentsOf(const QString& amount);
// Cents in the "000" format: at least three digits after an optional "-".
QString CentsText(qint64 cents);

// The sums of every line slot, in cents: the same slots the save checks and writes.
qint64 BorrowTotal(const VoucherLine& lines);
qint64 LendTotal(const VoucherLine& lines);

} // namespace voucherentry
