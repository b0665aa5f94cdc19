// Audit and unaudit of all vouchers of a month at once, either straight on the lines or voucher by
// voucher with a report line for each. An auditor is never the voucher's preparer.
#pragma once

#include <QString>
#include <QStringList>

namespace VoucherBatchAudit {

// nextYear picks xpzk_Next instead of xpzk.
void AuditMonth(int month, const QString& user, bool nextYear);
void UnsignMonth(int month, bool nextYear);

// The report lines: "凭证张数： n", then "凭证： 5期记字3号      成功！" per voucher by word and number;
// empty for a month without vouchers.
QStringList AuditReport(int month, const QString& user, bool nextYear);
QStringList UnsignReport(int month, bool nextYear);

} // namespace VoucherBatchAudit
