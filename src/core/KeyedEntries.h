// The lookups of the original's keyed collections, for lists of entries that carry a `key`: positions
// count from 1, keys compare without case and an empty key is never found.
#pragma once

#include <QString>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace keyedEntries {

// Raises std::invalid_argument with the refusal when a non-empty key is already in the list.
template <typename Entry>
void requireNewKey(const std::vector<Entry>& entries, const QString& key, const char* refusal)
{
    if (key.isEmpty())
        return;
    for (const auto& entry : entries) {
        if (entry.key.compare(key, Qt::CaseInsensitive) == 0)
            throw std::invalid_argument(refusal);
    }
}

// The index of a position from 1; raises std::out_of_range with the refusal past either end.
template <typename Entry>
std::size_t indexAt(const std::vector<Entry>& entries, int position, const char* refusal)
{
    if (position < 1 || static_cast<std::size_t>(position) > entries.size())
        throw std::out_of_range(refusal);
    return static_cast<std::size_t>(position - 1);
}

// The index of the entry under the key; raises std::out_of_range with the refusal when none has it.
template <typename Entry>
std::size_t indexOfKey(const std::vector<Entry>& entries, const QString& key, const char* refusal)
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!key.isEmpty() && entries[i].key.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    throw std::out_of_range(refusal);
}

} // namespace keyedEntries
