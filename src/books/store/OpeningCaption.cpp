// The caption of a book's opening row.
#include "books/store/OpeningCaption.h"

#include "core/CBaseInfo.h"
#include "core/Factory.h"

namespace UIAccount {

QString GetOpeningCaption(int month)
{
    if (month <= 1)
        return QStringLiteral("承上年");
    const auto info = Factory::NewBaseInfo();
    if (month == info->getPeriodMonthStart() || info->IsReckoning(month - 1))
        return QStringLiteral("承上月");
    return QStringLiteral("承上月(未结帐)");
}

} // namespace UIAccount
