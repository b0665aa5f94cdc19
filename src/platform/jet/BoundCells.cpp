// Values bound as the engine's own, for the engines that take them as values.
#include "platform/jet/BoundCells.h"

#include "platform/jet/SqliteValues.h"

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

void checkBoundCells(const BoundCell* cells, size_t count, int literals, const std::vector<std::pair<int, int>>& widths,
                     const QString& sql)
{
    if (int(count) != literals)
        throw JetError(3061, QStringLiteral("参数个数不对：应为 %1 个，给了 %2 个。").arg(literals).arg(count), kEngineSource,
                       statementDetail(sql));
    for (const auto& [ordinal, width] : widths) {
        const BoundCell& cell = cells[size_t(ordinal)];
        // a text of no more bytes than the width has no more characters either
        if (cell.kind == BoundCell::Kind::Text && cell.text.size() > width && QString::fromUtf8(cell.text).size() > width)
            throw JetError(kFieldTooSmall, fieldTooSmallText(), kEngineSource, statementDetail(sql));
    }
}

std::vector<std::vector<std::optional<QByteArray>>> serverParametersOf(const std::vector<BoundCell>& cells, size_t width, int literals,
                                                                       const std::vector<std::pair<int, int>>& widths,
                                                                       const QString& sql)
{
    std::vector<std::vector<std::optional<QByteArray>>> rows;
    if (width == 0)
        return rows;
    rows.reserve(cells.size() / width);
    for (size_t first = 0; first + width <= cells.size(); first += width) {
        checkBoundCells(cells.data() + first, width, literals, widths, sql);
        auto& row = rows.emplace_back();
        row.reserve(width);
        for (size_t k = first; k < first + width; ++k) {
            const BoundCell& cell = cells[k];
            switch (cell.kind) {
            case BoundCell::Kind::Null: row.emplace_back(); break;
            case BoundCell::Kind::Whole: row.emplace_back(QByteArray::number(cell.whole)); break;
            case BoundCell::Kind::Text: row.emplace_back(QByteArray(cell.text.data(), cell.text.size())); break;
            }
        }
    }
    return rows;
}

} // namespace jet
