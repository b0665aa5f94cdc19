// The account code structure of the open book.
#include "ledger/store/CodeScheme.h"

#include "platform/jet/Jet.h"
#include "platform/vb/vb.h"
#include "core/mdlDAO.h"

#include <QStringList>

// Turns the level lengths stored in qpls into running totals once, in Read, after which Pattern,
// LevelOfLength and ParentOf answer from that copy without going back to the database; lengths 4,
// 2, 2, 0, 0, 0 give totals 4, 6, 8, 8, 8, 8.
CodeScheme CodeScheme::Read()
{
    CodeScheme scheme;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT kmjs, km1, km2, km3, km4, km5, km6 FROM qpls"),
                                    jet::dbOpenSnapshot);
    if (!rs->eof()) {
        scheme.levels = int(vb::Val(rs->field(0)));
        int total = 0;
        for (int level = 1; level <= 6; ++level) {
            scheme.lengths[size_t(level - 1)] = int(vb::Val(rs->field(level)));
            total += scheme.lengths[size_t(level - 1)];
            scheme.totals[size_t(level - 1)] = total;
        }
    }
    rs->close();
    return scheme;
}

QString CodeScheme::Pattern() const
{
    if (levels < 1 || levels > 6)
        return {};
    QStringList parts;
    for (int level = 1; level <= levels; ++level)
        parts << QString::number(lengths[size_t(level - 1)]);
    return QLatin1Char('(') + parts.join(QLatin1Char('-')) + QLatin1Char(')');
}

int CodeScheme::LevelOfLength(int length) const
{
    // Levels of length 0 repeat the total before them, so searching upwards matters: in a 4-2-2
    // scheme the length 8 is level 3, not 4 to 6, and 7 is no level.
    for (int level = 1; level <= 6; ++level) {
        if (totals[size_t(level - 1)] == length)
            return level;
    }
    return 0;
}

QString CodeScheme::ParentOf(const QString& code) const
{
    const int level = LevelOfLength(int(code.size()));
    return level > 1 ? code.left(Total(level - 1)) : QString();
}
