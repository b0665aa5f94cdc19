// Paradox tables (.db) through pxlib: one field per column, typed and as wide as the data needs,
// texts in GBK.
#pragma once

#include "platform/export/TableExport.h"

namespace exporting {

enum class ParadoxVersion { V3, V4, V5 };

// Writes the table into a new file at path; raises ExportError on failure.
void writeParadox(const QString& path, const Table& table, ParadoxVersion version);

} // namespace exporting
