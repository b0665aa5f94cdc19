// The voucher of a purchase return (J04) or sales return (J14): the red-ink reversal of its source's
// voucher, proposed from the return's lines and the account settings and kept in lsxpzk under the type
// code, shown in voucher entry and handed to the save.
//
// A purchase return debits its purchases (or, in the simplified flow, its goods' stock accounts) and
// the input VAT with negative amounts and credits the supplier's payable with their sum; a sales return
// credits revenue, output VAT (both by goods account) and sales expenses with negative amounts and debits
// the customer's receivable with their sum. Amounts are reckoned as numbers, so a negative line gives a
// positive reversal. Every builder reads lines 1 … 199, as the save stores them.
#pragma once

#include "inventory/store/JxcSave.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;
namespace jxcsheet { class JxcSheetModel; }

namespace JxcReturnProposal {

struct Document {
    QString djlx;                // "J04" or "J14"
    QString invoiceKind;         // "收据", "普通发票" or "增值税发票"
    bool simplifiedFlow = false; // J04: stock lines instead of 材料采购
    bool readOnly = false;
    bool isNew = true;
    QString voucherWord;         // pzlx of the stored return; empty while it has none
    QString voucherNumber;       // pzh
};

// Builds the proposal of the return on the sheet and writes it under the type. False after a refusal
// was shown (a missing setting, goods or account); the earlier proposal then stays.
bool Data_lsXpzk(const Document& doc, const jxcsheet::JxcSheetModel& sheet);
// The voucher button once the value being left passed its check: the refusal of a book kept apart from
// the ledger, the whole return's check (documentIsOk), the proposal made sure of (kept while the return
// is unchanged, else the stored voucher copied, else built) and voucher entry of the word's type, view
// only when read-only. True when voucher entry was shown.
bool ShowVoucher(QWidget* owner, const Document& doc, jxcsheet::JxcSheetModel& sheet,
                 const std::function<bool()>& documentIsOk);
// The voucher the save hands to the store: the proposal made sure of as above and read back, dated
// by the sheet unless the proposal carries its own date. nullopt when building was refused.
std::optional<JxcSave::VoucherInput> XzPz_Save(const Document& doc, const jxcsheet::JxcSheetModel& sheet);

} // namespace JxcReturnProposal
