// The nine fixed-asset reports that the report window switches between, and the settings row of each;
// the asset module's report chooser lists the same.
#pragma once

#include <QString>
#include <QStringList>

namespace AssetReportChoices {

// The nine fixed-asset reports in the order of their codes 0 to 8.
QStringList Entries();
// The settings row of a fixed-asset report and variant.
QString SettingsRow(int code, bool variant);

} // namespace AssetReportChoices
