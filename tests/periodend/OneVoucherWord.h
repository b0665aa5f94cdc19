// The period-end tests' books have one voucher word, "记" of the general type.
#pragma once

#include "support/BookFixture.h"

#include "core/mdlDAO.h"

namespace periodendtest {

inline void useOneVoucherWord(const QVariantMap& extra = {})
{
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM m4box"));
    QVariantMap row{{QStringLiteral("lb"), QStringLiteral("记")}, {QStringLiteral("pzlbmc"), QStringLiteral("记帐凭证")},
                    {QStringLiteral("pzlbsx"), QStringLiteral("记帐凭证")}};
    row.insert(extra);
    testsupport::InsertRow(QStringLiteral("m4box"), row);
}

} // namespace periodendtest
