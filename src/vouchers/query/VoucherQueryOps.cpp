#include "vouchers/query/VoucherQueryOps.h"

namespace VoucherQueryOps {

QString VoucherTable(const QueryView& view) { return view.nextYear ? QStringLiteral("xpzk_Next") : QStringLiteral("xpzk"); }
int SelectedYear(const QueryView&) { return 0; }
bool IsMonthClosed(const QueryView&, int) { return false; }
bool CheckIsWork(const QueryView&, int, int) { return true; }
int CountCredencePiece(const QueryView&) { return 0; }
QString CountVnumber(const QueryView&, const QString&, int) { return QStringLiteral("1"); }
void SaveVnumberToM4box(const QueryView&, const QString&, int) {}
QString NextYearDate(const QueryView&, int) { return {}; }
int MonthOfRow(const SelectedVoucher&) { return 0; }
void MarkVoucher(const QueryView&, const SelectedVoucher&, int) {}
QString PrepareModify(const QueryView&, const SelectedVoucher&) { return {}; }
OpResult AuditVoucher(const QueryView&, const SelectedVoucher&) { return {}; }
OpResult UnauditVoucher(const QueryView&, const SelectedVoucher&) { return {}; }
QString DeleteRefusal(const QueryView&, const SelectedVoucher&) { return {}; }
QString DeleteQuestion(const QueryView&, const SelectedVoucher&) { return {}; }
OpResult DeleteVoucher(const QueryView&, const SelectedVoucher&) { return {}; }
QString ExportListToTemp(const std::vector<QStringList>&) { return {}; }

} // namespace VoucherQueryOps
