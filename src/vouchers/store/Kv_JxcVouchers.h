// The shared writers of generated vouchers (xpzk) and of voucher entry's module drafts (lsxpzk):
// the inventory, payroll and current accounts write their vouchers through them, and voucher entry
// hands a module's draft back through them. They keep the inventory module's name (Kv_Jxc).
#pragma once

#include "core/mdlGlobal.h"
#include "platform/vb/vb.h"

#include <QString>
#include <exception>
#include <vector>

namespace Kv_Jxc {

// The year the book keeps (qpls.ij).
int BookYear();

// The error behind the writer's last kVoucherDbError or kVoucherUnbalanced, for the shared error box;
// the inventory's document saves keep theirs in the same place (JxcSave::LastError).
void RecordError(const std::exception& error);
const mdlGlobal::RuntimeError& LastError();

// Results of the writers besides minus the voucher number and the position (0 to 210) of the first
// line whose account no longer takes it (gone, renamed since the caller named it, or split).
inline constexpr int kMaxVoucherLines = 211;
inline constexpr int kTooManyLines = 211;   // more than kMaxVoucherLines lines; nothing written
inline constexpr int kMonthClosed = 257;
inline constexpr int kVoucherDbError = 30100; // a database error; everything rolled back
// The writer's transaction rolled back because the stored voucher would not balance.
inline constexpr int kVoucherUnbalanced = 30101;
// The voucher is dated outside the book's year, which is the only year xpzk holds; nothing written.
inline constexpr int kVoucherOutsideBookYear = 30102;
// WriteModuleTempVoucher: the draft was written.
inline constexpr int kDraftWritten = -1;

struct VoucherHeader {
    QString module;      // Fmodule of every row: "进销存" from the inventory; empty from payroll
    QString oldNumber;   // replace mode: the number of the voucher this one replaces
    QString number;      // replace mode: the number to keep; out: the number given
    QString word;
    QString preparer;
    QString attachments;
    int year = 0;
    int month = 0;
    int day = 0;
    bool replace = false;
    QString userItem1;   // pUserItem
    QString userItem2;   // sUserItem
};

struct VoucherLine {
    QString direction;   // Zsfs
    QString summary;     // out (WriteVoucher): an empty one takes the summary above
    QString code;        // account, or "account-item" of an auxiliary sub-account
    QString name;        // the full name the caller took from the chart for the code
    QString klass;       // auxiliary class
    vb::Cents debit;     // a line is a debit line when this is not zero
    vb::Cents foreign;
    vb::Cents credit;
    QString quantity;    // out (WriteVoucher): formatted, empty when zero
    QString settleCode;
    QString settleNo;
    QString currencyName;
    QString exchangeRate;
    QString price;       // out (WriteVoucher): the amount per unit, empty without a quantity
    bool isCredit = false;
    bool isQuantity = false;
    bool isDealings = false; // WriteDealingsVoucher and drafts only
    QString htcode;          // WriteDealingsVoucher and drafts only
    QString mark;            // fdc, drafts only: the mark of the line voucher entry loaded, Null for a new line
};

// The lines before the first one with neither account nor amount are the voucher.
int VoucherLength(const std::vector<VoucherLine>& lines);

// sfjz<month> of qpls; false without a settings row.
bool IsMonthClosed(int month);

// Writes the voucher into xpzk in one transaction (a savepoint in the caller's): the word's next number
// of the month, or in replace mode the given number in place of the module's old voucher. Only rows
// carrying the header's module tag are replaced; when another voucher holds the number meanwhile, it
// stays and this one takes the next number. Returns minus the number (also left in header.number).
int WriteVoucher(VoucherHeader& header, std::vector<VoucherLine>& lines);
// The same, storing IsDealings and htcode per line.
int WriteDealingsVoucher(VoucherHeader& header, std::vector<VoucherLine>& lines);
// Replaces the module's draft in lsxpzk (Fmodule = header.module) by these lines, keeping the given
// number. kDraftWritten, or the refused line's position (or kTooManyLines) with the old draft kept.
int WriteModuleTempVoucher(const VoucherHeader& header, const std::vector<VoucherLine>& lines);

// Deletes the module's voucher (rows tagged module) of that number, word, year and month, with its
// write-off links, when replace is true. A voucher of another module or entered by hand stays, and
// so does everything when the year is not the book's (that voucher lies in that year's books).
void DeleteOldVoucher(bool replace, const QString& number, const QString& word, int year, int month,
                      const QString& module = QStringLiteral("进销存"));
// m4box.pzh<month> of the word becomes the largest number xpzk holds for it, 0 when none.
void UpdateVoucherNumberMax(const QString& word, int month);

} // namespace Kv_Jxc
