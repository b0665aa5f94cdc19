// The age bands of the aging analysis (zhanglingbiao): each band is given by its upper bound in days;
// a save numbers the bands 1 … n and names their ranges from their neighbours.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace AgeBands {

struct Band {
    QString id, range, days;
};

// The stored bands in order, and in loaded the digest of what was read.
std::vector<Band> Load(QByteArray& loaded);

// Replaces the bands with these upper bounds (ascending, above 0), in one retrying transaction,
// refused with loadedrecord::kChangedRecordMessage and nothing written when the stored bands are no
// longer those loaded. Gives the refusal, empty once written; loaded then holds what was stored.
QString Save(const std::vector<qint64>& days, QByteArray& loaded);

} // namespace AgeBands
