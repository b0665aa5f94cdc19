// An ordered collection of users, kept in insertion order, reachable by position (from 1) or by key.
#pragma once

#include "users/store/CUser.h"

#include <QString>
#include <vector>

class CUsers {
public:
    // Appends a user made of the values; under the key when the key is not empty.
    CUser& Add(const QString& userName, const QString& userPID, const QString& password,
               const QString& lastOpenAcctBook, bool isAdmin, bool isLastLogon, const QString& key = {});
    // Raises std::out_of_range for a position or key that is not in the collection.
    CUser& Item(int position);
    const CUser& Item(int position) const;
    CUser& Item(const QString& key);
    const CUser& Item(const QString& key) const;
    int Count() const { return static_cast<int>(entries_.size()); }
    void Remove(int position);
    void Remove(const QString& key);

    // NewEnum: iteration in insertion order.
    class const_iterator;
    const_iterator begin() const;
    const_iterator end() const;

private:
    struct Entry {
        QString key;
        CUser user;
    };
    std::size_t indexOf(int position) const;
    std::size_t indexOf(const QString& key) const;
    std::vector<Entry> entries_;

public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = CUser;
        using difference_type = std::ptrdiff_t;
        using pointer = const CUser*;
        using reference = const CUser&;
        const_iterator() = default;
        explicit const_iterator(std::vector<Entry>::const_iterator it) : it_(it) {}
        reference operator*() const { return it_->user; }
        pointer operator->() const { return &it_->user; }
        const_iterator& operator++() { ++it_; return *this; }
        const_iterator operator++(int) { auto copy = *this; ++it_; return copy; }
        bool operator==(const const_iterator& other) const { return it_ == other.it_; }
    private:
        std::vector<Entry>::const_iterator it_;
    };
};

inline CUsers::const_iterator CUsers::begin() const { return const_iterator(entries_.cbegin()); }
inline CUsers::const_iterator CUsers::end() const { return const_iterator(entries_.cend()); }
