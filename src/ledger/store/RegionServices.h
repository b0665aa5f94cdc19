// The data work of the region windows: saving a region (DiQu) with its name carried to its
// sub-regions and customers, and the checks before a region is deleted. The tree is linked by id
// (CsyId) and by name (Csy); both are written together.
#pragma once

#include <QString>

namespace RegionServices {

constexpr int kNameTaken = 102;
constexpr int kParentBelow = 101;

// Modify: 0 when saved; add: the new id, also written into id. kNameTaken or kParentBelow refuse
// and write nothing. A modification is one transaction with the renames it carries.
int ModifyDiQu(int& id, const QString& name, const QString& parentName, int parentId, bool modify);

// The refusal text for deleting the region, empty when it may go: a region with sub-regions, or one
// that customers name, stays.
QString CheckRegionDeletable(int id);

} // namespace RegionServices
