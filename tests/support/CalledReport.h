// The report the open book's operator called last, as his page setup and print take it: a file's row
// marked in ymsz, a server book's operator's own mark.
#pragma once

#include "reports/engine/GridReportSettings.h"

#include <QString>

namespace testsupport {

// The called report's key, "" when none is called.
inline QString CalledReport()
{
    const auto called = reports::GridReportSettings::called();
    return called ? called->name : QString();
}

// The called report's key and the title it prints under, as "key|title".
inline QString CalledReportAndTitle()
{
    const auto called = reports::GridReportSettings::called();
    return called ? called->name + u'|' + called->tablename : QString();
}

} // namespace testsupport
