/*
 * Turns a recordset row into a map and normalises the stored figures and dates read from it.
 */
#include "assets/store/ChangeRecords.h"

#include "assets/store/AssetTables.h"
#include "platform/vb/vb.h"

#include <QStringList>

namespace ChangeRecords {

// With lower-case keys the table's own spelling doesn't matter, but Col must be given lower-case
// names.
QVariantMap RowOf(const jet::Recordset& rs)
{
    QVariantMap row;
    for (int i = 0; i < rs.fieldCount(); ++i)
        row.insert(rs.fieldName(i).toLower(), rs.field(i));
    return row;
}

QString Col(const QVariantMap& row, const char* name) { return AssetTables::TextOf(row.value(QString::fromLatin1(name))); }

bool NonZero(const QString& stored)
{
    const QString t = stored.trimmed();
    return !t.isEmpty() && vb::Val(QString(t).remove(u',')) != 0;
}

// "2024-3-5" becomes "2024-03-05"; "2024/3/5" has no hyphens, counts as one part and comes back
// trimmed.
QString IsoDate(const QString& date)
{
    const QStringList parts = date.trimmed().left(10).split(u'-');
    if (parts.size() < 3)
        return date.trimmed();
    return QStringLiteral("%1-%2-%3").arg(int(vb::Val(parts[0])), 4, 10, QChar(u'0'))
        .arg(int(vb::Val(parts[1])), 2, 10, QChar(u'0'))
        .arg(int(vb::Val(parts[2])), 2, 10, QChar(u'0'));
}

} // namespace ChangeRecords
