// The voucher query window's one-voucher clipboard (copy, cut, paste) and the reversal of a voucher.
// A cut changes nothing until it is pasted; paste and reversal each run in one transaction.
#pragma once

#include "vouchers/store/VoucherQueryOps.h"

#include <vector>

// One line of the clipboard; amounts are cents as text.
struct ClipboardLine {
    bool bj = false;
    QString fexp, kmname, facctid1, fdebit, fcredit, foreignAmount, quantity, fsettlecode, fprice, zsfs,
        fsettleno, fexchrate, currencyName, iscredit, isquantity, fclsname1;
};

class VoucherClipboard {
public:
    // Loads the selected voucher of the window's month; a refusal leaves the clipboard empty.
    VoucherQueryOps::OpResult Copy(const VoucherQueryOps::QueryView& view, const VoucherQueryOps::SelectedVoucher& voucher);
    VoucherQueryOps::OpResult Cut(const VoucherQueryOps::QueryView& view, const VoucherQueryOps::SelectedVoucher& voucher);
    // Writes the clipboard as a new voucher dated year-month-day (the paste dialog's answer), removing the
    // source first after a cut. Empties the clipboard when it succeeds. A cut whose source another
    // operator changed since the cut is refused (LoadedVoucher::kChangedMessage), nothing written; so is
    // a voucher the stored-voucher check refuses (what it names removed, figures that do not balance or
    // fit), with the check's message, the clipboard kept.
    VoucherQueryOps::OpResult Paste(const VoucherQueryOps::QueryView& view, int year, int month, int day);
    // Any reload of the list drops the clipboard.
    void Clear();

    bool HasVoucher() const { return !CopyMode.isEmpty(); }
    // The first day of the window's month in the voucher's year: where the paste dialog starts.
    QString PasteDialogDate(const VoucherQueryOps::QueryView& view) const;

    QString CopyMode; // "Copy", "Cut" or empty
    QString CopyFgroup;
    QString CopyNum;
    QString Fattchment;
    QString Vday;
    QString VYear;
    int sourceMonth = 0;
    std::vector<ClipboardLine> CopyLines;

private:
    QByteArray cutDigest_; // the cut source's rows as the cut read them
    VoucherQueryOps::OpResult PassData(const VoucherQueryOps::QueryView& view,
                                       const VoucherQueryOps::SelectedVoucher& voucher, bool cut);
    QString PasteRefusal(const VoucherQueryOps::QueryView& view, int year, int month, int day) const;
    // False, removing nothing, when the source no longer reads as it did when it was cut.
    bool RemoveCutSource(const VoucherQueryOps::QueryView& view);
    void SaveCredenceToDatabase(const VoucherQueryOps::QueryView& view, const QString& number, int year, int month,
                                int day) const;
};

namespace VoucherReversal {
// The refusal before the question, or empty.
QString Refusal(const VoucherQueryOps::QueryView& view, const VoucherQueryOps::SelectedVoucher& voucher);
// "您确定冲销第‘2026年5’期‘记’字第‘3’号凭证？"
QString Question(const VoucherQueryOps::QueryView& view, const VoucherQueryOps::SelectedVoucher& voucher);
// The reversing voucher under the word's next number, every amount negated (right x0).
VoucherQueryOps::OpResult Reverse(const VoucherQueryOps::QueryView& view, const VoucherQueryOps::SelectedVoucher& voucher);
} // namespace VoucherReversal
