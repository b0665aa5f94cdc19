// "固定资产清单": the assets in service at the end of the chosen period, with the query condition
// of the asset query window, and a total row.
#pragma once

#include <QString>

class PUB_Report;

namespace AssetReports {

void BuildAssetList(PUB_Report& report);
// The find button: a new query condition from the query window, then the list again; the old
// condition stays when the window is cancelled.
void QueryAssetList(PUB_Report& report);
// "2005-3-7" → "2005-03-07"; a text that is no date stays as it is.
QString EntryDate(const QString& stored);

} // namespace AssetReports
