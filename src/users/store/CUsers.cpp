// The user collection: positions count from 1; keys are unique and compare without case, like those of
// the original collection.
#include "users/store/CUsers.h"

#include "core/KeyedEntries.h"

// Holds the users in one vector of key and user pairs. Item and Remove turn a position or a key
// into a vector index through indexOf, so a miss raises before anything is read or erased.
CUser& CUsers::Add(const QString& userName, const QString& userPID, const QString& password,
                   const QString& lastOpenAcctBook, bool isAdmin, bool isLastLogon, const QString& key)
{
    // Checked before the entry is built, so a refused key leaves the collection as it was.
    keyedEntries::requireNewKey(entries_, key, "CUsers: the key is already associated with an element");
    Entry entry;
    entry.key = key;
    entry.user.setUserName(userName);
    entry.user.setUserPID(userPID);
    entry.user.setPassword(password);
    entry.user.setLastOpenAcctBook(lastOpenAcctBook);
    entry.user.setIsAdmin(isAdmin);
    entry.user.setIsLastLogon(isLastLogon);
    entries_.push_back(std::move(entry));
    // The reference points into the vector, so a later Add or Remove can make it invalid.
    return entries_.back().user;
}

std::size_t CUsers::indexOf(int position) const
{
    return keyedEntries::indexAt(entries_, position, "CUsers: no element at that position");
}

std::size_t CUsers::indexOf(const QString& key) const
{
    return keyedEntries::indexOfKey(entries_, key, "CUsers: no element with that key");
}

CUser& CUsers::Item(int position) { return entries_[indexOf(position)].user; }
const CUser& CUsers::Item(int position) const { return entries_[indexOf(position)].user; }
CUser& CUsers::Item(const QString& key) { return entries_[indexOf(key)].user; }
const CUser& CUsers::Item(const QString& key) const { return entries_[indexOf(key)].user; }

void CUsers::Remove(int position)
{
    // Later users move down by one: after Remove(1), the former position 2 is position 1.
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(indexOf(position)));
}

void CUsers::Remove(const QString& key)
{
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(indexOf(key)));
}
