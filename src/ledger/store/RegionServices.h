// The data work of the region windows: saving a region (DiQu) with its name carried to its
// sub-regions and customers, and the checks before a region is deleted. The tree is linked by id
// (CsyId) and by name (Csy); both are written together.
#pragma once

#include <QByteArray>
#include <QString>

namespace RegionServices {

constexpr int kNameTaken = 102;
constexpr int kParentBelow = 101;
constexpr int kChanged = 103; // loadedrecord::kChangedRecordMessage
constexpr int kParentGone = 104; // the chosen parent is no longer stored under its id and name

// The digest (loadedrecord) of the region's row as the editor shows it, taken when it loads it.
QByteArray RegionDigest(int id);

// 0 when saved (an add writes the new id into id); kNameTaken, kParentBelow, kChanged (a modified
// region no longer stored as loaded: its digest, empty is not checked) or kParentGone (a parent deleted
// since it was chosen, whose id a new region may have taken) refuse and write nothing; the
// checks read the stored rows inside the writing transaction. The result is a status only: an id can
// be any number, those of the refusals too. A modification is one transaction with the renames it
// carries, and leaves in loaded the digest of the row it stored.
int ModifyDiQu(int& id, const QString& name, const QString& parentName, int parentId, bool modify, QByteArray& loaded);

// The refusal text for deleting the region, empty when it may go: a region with sub-regions stays.
// Customers name their region by text and keep the name of a deleted one.
QString CheckRegionDeletable(int id);
// Deletes the region when, inside the deleting transaction, it is still stored with the name the tree
// shows (else loadedrecord::kChangedRecordMessage) and CheckRegionDeletable says nothing; gives the
// refusal, empty once deleted.
QString DeleteRegion(int id, const QString& shownName);

} // namespace RegionServices
