// What the engines share of values bound as the engine's own (jet::BoundCell).
#pragma once

#include "platform/jet/Jet.h"

#include <QByteArray>
#include <optional>
#include <utility>
#include <vector>

namespace jet {

// Refuses, as a value would be refused, a row of cells of another count than the statement's
// literals (3061) or a text of more characters than its column's width (3163); `widths` by literal.
void checkBoundCells(const BoundCell* cells, size_t count, int literals, const std::vector<std::pair<int, int>>& widths,
                     const QString& sql);

// Rows of `width` cells as a server's parameters, checked as above: a text as its bytes, a whole number
// as its digits, a Null as none (as the server takes the same values).
std::vector<std::vector<std::optional<QByteArray>>> serverParametersOf(const std::vector<BoundCell>& cells, size_t width, int literals,
                                                                       const std::vector<std::pair<int, int>>& widths,
                                                                       const QString& sql);

} // namespace jet
