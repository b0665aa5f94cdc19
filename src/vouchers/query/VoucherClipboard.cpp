#include "vouchers/query/VoucherClipboard.h"

using namespace VoucherQueryOps;

OpResult VoucherClipboard::Copy(const QueryView&, const SelectedVoucher&) { return {}; }
OpResult VoucherClipboard::Cut(const QueryView&, const SelectedVoucher&) { return {}; }
OpResult VoucherClipboard::Paste(const QueryView&, int, int, int) { return {}; }
void VoucherClipboard::Clear() { CopyMode.clear(); }
QString VoucherClipboard::PasteDialogDate(const QueryView&) const { return {}; }

namespace VoucherReversal {
QString Refusal(const QueryView&, const SelectedVoucher&) { return {}; }
QString Question(const QueryView&, const SelectedVoucher&) { return {}; }
OpResult Reverse(const QueryView&, const SelectedVoucher&) { return {}; }
} // namespace VoucherReversal
