// The boxes of the transfer voucher window's own refusals and warnings: an exclamation, one OK button
// and the title "提示", the box every refusal of a store comes in too (mdlGlobal::ShowRefusal); the
// audit refusals carry the product title.
#pragma once

#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"

#include <QString>

namespace voucherentry {

inline const QString EntryTitle = QStringLiteral("提示");
inline const QString EntryProductTitle = QStringLiteral("Corvane财务软件");

inline void WarnEntry(const QString& message) { mdlGlobal::ShowRefusal(message); }

// A figure with more digits than its cells would show cut off and be stored whole: refused.
inline const QString AmountTooWide = QStringLiteral("金额超出凭证金额栏的位数，不能填入！");

} // namespace voucherentry
