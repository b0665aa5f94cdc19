// Values bound as the engine's own, for the engines that take them as values.
#include "platform/jet/Jet.h"

namespace jet {

QVariant BoundCell::toVariant() const
{
    switch (kind) {
    case Kind::Whole: return QVariant(whole);
    case Kind::Text: return QVariant(QString::fromUtf8(text));
    case Kind::Null: break;
    }
    return QVariant();
}

int PreparedStatement::executeCells(const BoundCell* cells, size_t count)
{
    std::vector<QVariant> values;
    values.reserve(count);
    for (size_t k = 0; k < count; ++k)
        values.push_back(cells[k].toVariant());
    return execute(values);
}

void PreparedStatement::executeEachCells(const std::vector<BoundCell>& cells, size_t width)
{
    // as values in one call, so that an engine sending the runs together still does
    std::vector<std::vector<QVariant>> rows;
    if (width == 0)
        return;
    rows.reserve(cells.size() / width);
    for (size_t first = 0; first + width <= cells.size(); first += width) {
        std::vector<QVariant>& values = rows.emplace_back();
        values.reserve(width);
        for (size_t k = first; k < first + width; ++k)
            values.push_back(cells[k].toVariant());
    }
    executeEach(rows);
}

} // namespace jet
