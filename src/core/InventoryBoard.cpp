/*
 * Holds the maker that the program supplies and builds boards through it on request.
 */
#include "core/InventoryBoard.h"

namespace {
InventoryBoard::Maker& maker()
{
    // Empty until setMaker runs.
    static InventoryBoard::Maker m;
    return m;
}
} // namespace

void InventoryBoard::setMaker(Maker m) { maker() = std::move(m); }

std::unique_ptr<InventoryBoard> InventoryBoard::make(QWidget* parent)
{
    return maker() ? maker()(parent) : nullptr;
}
