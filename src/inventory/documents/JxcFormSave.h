// What the document forms share when they hand a document to the store.
#pragma once

#include "inventory/store/JxcSave.h"

#include <QString>

#include <vector>

namespace jxcsheet { class JxcSheetModel; }
class QWidget;

namespace JxcFormSave {

// The document on the sheet as the store takes it: its type, date (year-month-day of header field 11),
// preparer, header fields firstField … lastField, and every filled cell of lines 1 … 199.
void TakeSheet(JxcSave::DocumentInput& doc, const QString& type, const jxcsheet::JxcSheetModel& m, int firstField,
               int lastField);

// Shows why the store refused a save: its message for the result (the error icon the document forms
// give their own refusals), else what the store kept: a refusal of the voucher check as the 提示
// warning, a fault in the shared error box (mdlGlobal::ShowSaveError).
void ShowRefusal(int result, JxcSave::Form form, const JxcSave::Grid& grid,
                 const std::vector<Kv_Jxc::VoucherLine>& voucher);

// The voucher word and number the stored document of the type and id carries (the store may have
// numbered its voucher anew); both empty when there is no such document.
void ReadStoredVoucher(const QString& type, const QString& id, QString& word, QString& number);

// A document with a voucher saved in a book kept apart from the ledger loses that voucher: true when the
// user agrees.
bool AgreesToDropVoucher();

// Shows the document-account window (Kv_会计科目) for the setting, modal over the owner. True when the
// operator stored an account for a document he may change: the document's voucher must then be
// proposed again, so the form counts as changed.
bool ChooseDocumentAccount(QWidget* owner, const QString& setting, bool readOnly, const QString& djlx);

} // namespace JxcFormSave
