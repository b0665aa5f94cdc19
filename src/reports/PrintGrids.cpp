#include "reports/PrintGrids.h"

#include "platform/ui/FlexGrid.h"

#include <algorithm>
#include <vector>

namespace reports {

namespace {
// Newest last, so that a window opened over another with the same key wins while it is open.
std::vector<GridLink*>& links()
{
    static std::vector<GridLink*> all;
    return all;
}
} // namespace

GridLink::GridLink(const QString& key, ui::FlexGrid& grid, std::function<QString()> title)
    : key_(key), grid_(&grid), title_(std::move(title))
{
    links().push_back(this);
}

GridLink::~GridLink() { std::erase(links(), this); }

ui::FlexGrid* GridLink::grid() const { return grid_; }

const GridLink* GridLink::find(const QString& key)
{
    const auto& all = links();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->key_ == key && (*it)->grid_)
            return *it;
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->key_.isEmpty() && (*it)->grid_)
            return *it;
    return nullptr;
}

} // namespace reports
