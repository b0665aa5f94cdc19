// What the readers of many voucher lines share: the distinct texts of a column held once by their
// numbers, and what is made of a text kept for the lines after it that hold the same.
#pragma once

#include "platform/jet/MemoryRelease.h"

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace books {

// The distinct texts of one column of many lines, each held once by its number while the lines are
// read and made a QString only after: strings made during the read sat between the engine's cached
// pages, whose freed places could then not go back to the system. A voucher's lines stand together,
// so a text is most often the one of the line before and is not even looked up. Numbers run from 1
// in the order the texts first came; kEmpty stands for the empty text.
class TextIds {
public:
    static constexpr quint32 kEmpty = 0;

    quint32 id(QByteArrayView utf8)
    {
        if (utf8.isEmpty())
            return kEmpty;
        if (last_ != kEmpty && bytes(last_) == utf8)
            return last_;
        // An account's lines run through the same vouchers month after month, so a text met again
        // most often follows the one it followed when first met: its bytes lie next in memory, while
        // its slot, on a large account, lies anywhere in a table past the processor's cache.
        if (last_ != kEmpty && last_ < spans_.size() && bytes(last_ + 1) == utf8)
            return ++last_;
        if ((spans_.size() + 1) * 2 > slots_.size())
            grow();
        const quint32 hash = hashOf(utf8);
        for (size_t at = hash & (slots_.size() - 1);; at = (at + 1) & (slots_.size() - 1)) {
            Slot& slot = slots_[at];
            if (slot.id == kEmpty) {
                spans_.push_back({quint32(bytes_.size()), quint32(utf8.size())});
                bytes_.append(utf8.data(), size_t(utf8.size()));
                slot = {hash, quint32(spans_.size())};
                return last_ = slot.id;
            }
            if (slot.hash == hash && bytes(slot.id) == utf8)
                return last_ = slot.id;
        }
    }
    quint32 id(const QString& text) { return text.isEmpty() ? kEmpty : id(QByteArrayView(text.toUtf8())); }

    // The texts by number, made once the read is over; the bytes go.
    void makeTexts()
    {
        texts_.reserve(spans_.size() + 1);
        texts_.emplace_back();
        for (quint32 k = 1; k <= spans_.size(); ++k)
            texts_.push_back(QString::fromUtf8(bytes(k)));
        std::string().swap(bytes_);
        std::vector<Span>().swap(spans_);
        std::vector<Slot>().swap(slots_);
        last_ = kEmpty;
    }
    const QString& text(quint32 id) const { return texts_[id]; }

private:
    struct Span {
        quint32 offset, size;
    };
    // A text's hash beside its number: a look-up passes other texts without reading their bytes,
    // which on an account of many texts lie far apart in memory.
    struct Slot {
        quint32 hash = 0;
        quint32 id = kEmpty;
    };
    QByteArrayView bytes(quint32 id) const
    {
        const Span& span = spans_[id - 1];
        return QByteArrayView(bytes_.data() + span.offset, span.size);
    }
    static quint32 hashOf(QByteArrayView utf8)
    {
        return quint32(std::hash<std::string_view>{}(std::string_view(utf8.data(), size_t(utf8.size()))));
    }
    void grow()
    {
        std::vector<Slot> table(std::max<size_t>(slots_.size() * 2, 256));
        for (const Slot& slot : slots_)
            if (slot.id != kEmpty)
                for (size_t at = slot.hash & (table.size() - 1);; at = (at + 1) & (table.size() - 1))
                    if (table[at].id == kEmpty) {
                        table[at] = slot;
                        break;
                    }
        slots_.swap(table);
    }

    std::string bytes_;
    std::vector<Span> spans_;
    std::vector<Slot> slots_; // open addressing by hash; an id of kEmpty marks a free slot
    quint32 last_ = kEmpty;
    std::vector<QString> texts_;
};

// The lines of a read held in one block that grows in place: a large block is moved by remapping its
// pages rather than by copying them, so a read of a million lines neither copies what it holds as it
// grows nor touches twice the memory it keeps. For values that are copied as plain bytes.
template <class T>
class GrowingLines {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    GrowingLines() = default;
    GrowingLines(const GrowingLines&) = delete;
    GrowingLines& operator=(const GrowingLines&) = delete;
    ~GrowingLines() { jet::freeLargeBlock(data_, capacity_ * sizeof(T)); }

    T& emplace_back()
    {
        if (size_ == capacity_)
            grow();
        return *::new (static_cast<void*>(data_ + size_++)) T();
    }
    void clear() { size_ = 0; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](size_t i) { return data_[i]; }
    const T& operator[](size_t i) const { return data_[i]; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }

private:
    void grow()
    {
        const size_t capacity = std::max<size_t>(capacity_ * 2, 1024);
        void* moved = jet::growLargeBlock(static_cast<void*>(data_), capacity_ * sizeof(T), capacity * sizeof(T));
        if (!moved)
            throw std::bad_alloc();
        data_ = static_cast<T*>(moved);
        capacity_ = capacity;
    }

    T* data_ = nullptr;
    size_t size_ = 0, capacity_ = 0;
};

// What is made of a text, kept for the lines after it while they hold the same text: a voucher's
// lines come together and share their month, date and number.
template <class T>
class KeptByText {
public:
    template <class Make>
    const T& of(std::string_view text, Make&& make)
    {
        if (!kept_ || text != text_) {
            text_.assign(text);
            value_ = make();
            kept_ = true;
        }
        return value_;
    }

private:
    std::string text_;
    T value_{};
    bool kept_ = false;
};

} // namespace books
