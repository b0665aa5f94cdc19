// The voucher of a purchase document (J02), sales document (J12) or cash sale (J17): the proposal built
// from the sheet and the account settings and kept in lsxpzk under the type code, its review in voucher
// entry, and its hand-over to the save as the voucher the store writes.
//
// Every builder reads document lines 1 … 199, as the save stores them. In the simplified purchase a
// line's expense joins its stock debit, so that the payable equals the document total as in the
// standard purchase. A proposal of more than 211 lines is refused before anything is written.
#pragma once

#include "inventory/store/JxcSave.h"

#include <QString>
#include <optional>

class JxcTradeForm;
namespace jxcsheet { class JxcSheetModel; }

namespace JxcTradeProposal {

inline const QString kNotJoinedNew = QStringLiteral("进销存没有和帐务结合，不能生成凭证！");
inline const QString kNotJoinedChanged = QStringLiteral("进销存没有和帐务结合，不能修改凭证！");
inline const QString kTooManyLines = QStringLiteral("凭证分录超过211行，不能生成凭证！");
inline const QString kAccountGone = QStringLiteral("帐户错误，请重新输入！");

// What a proposal reads of a document beside its sheet.
struct Document {
    QString djlx;                // "J02", "J12" or "J17"
    QString invoiceKind;         // "收据", "普通发票" or "增值税发票"
    bool simplifiedFlow = false; // J02 of the simplified edition: stock lines instead of 材料采购
    bool readOnly = false;       // browsed: the account settings and voucher entry only show
    bool isNew = true;
    QString voucherWord;         // pzlx of the stored document; empty while it has none
    QString voucherNumber;       // pzh
};

// Builds the proposal of the document on the sheet and writes it under the type (Data_lsXpzk). False
// after a refusal was shown (a missing setting, goods or account); the earlier proposal then stays.
bool Data_lsXpzk(const Document& doc, const jxcsheet::JxcSheetModel& sheet);

// The voucher button while the module keeps no vouchers: the refusal, or empty when the document's
// stored voucher may still be shown (it has one and is unchanged).
QString NotJoinedRefusal(const Document& doc, bool changed);
// The word voucher entry opens the proposal under: the document's, else the module's default word.
QString EntryVoucherWord(const Document& doc);
// The proposal the voucher button and the save work on (JxcProposalLines::makeSureOfDraft). False when
// building was refused.
bool PrepareForEntry(const Document& doc, const jxcsheet::JxcSheetModel& sheet);
// The voucher button (cmdPz) of the form: its checks, the proposal, and voucher entry of the word's type
// editing it in place (view only when the form is read-only). True when voucher entry was shown; the
// proposal then stands as the document's voucher for the next save.
bool ShowVoucher(JxcTradeForm& form, const Document& doc);

// XzPz_Save: the proposal made sure of (kept, copied from the stored voucher, or built) and read into
// the voucher the store writes, dated by the sheet unless the proposal carries its own date. nullopt
// when building was refused.
std::optional<JxcSave::VoucherInput> XzPz_Save(const Document& doc, const jxcsheet::JxcSheetModel& sheet);
// JzpzPassData: the proposal rows of the type into the voucher's lines, its date, attachments and user
// items. Amounts in yuan become whole cents. Nothing while the module keeps no vouchers.
void JzpzPassData(const QString& djlx, JxcSave::VoucherInput& voucher);

} // namespace JxcTradeProposal
