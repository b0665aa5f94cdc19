// Names that hold Qt's argument markers, for the cases that check typed text reaches the book
// exactly: a statement built with a later .arg() would replace the marker inside the name.
#pragma once

#include <QStringList>

namespace testsupport {

inline QStringList argMarkerNames()
{
    return {QStringLiteral("a%1b"), QStringLiteral("盘盈%2入库"), QStringLiteral("100%%"), QStringLiteral("%L1"),
            QStringLiteral("%1%2%3")};
}

} // namespace testsupport
