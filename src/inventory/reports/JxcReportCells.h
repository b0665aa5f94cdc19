// How the reports that read many lines take their cells from a forward read: from the engine's bytes
// where it gives them, each text that recurs made once, and through field otherwise. Both ways give
// the same text and figure.
#pragma once

#include "inventory/reports/JxcReportFigures.h"
#include "platform/jet/Jet.h"
#include "platform/vb/vb.h"

#include <QHash>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace JxcReportCells {

// The cells of a forward read's current row. A text cell is read from the engine's bytes where the
// recordset gives them (not in a date column, which field makes a date of), else through field.
class RowCells {
public:
    explicit RowCells(const jet::Recordset& rs) : rs_(rs)
    {
        for (int c = 0; c < rs.fieldCount(); ++c) {
            byBytes_.push_back(rs.fieldType(c) != jet::dbDate);
            wholeInPlace_.push_back(rs.fieldType(c) != jet::dbBoolean);
        }
    }
    std::optional<QByteArrayView> bytes(int column) const
    {
        return byBytes_[size_t(column)] ? rs_.fieldBytes(column) : std::nullopt;
    }
    QVariant field(int column) const { return rs_.field(column); }
    // A stored text as CStr makes it; Null reads as empty.
    QString raw(int column) const
    {
        if (const auto utf8 = bytes(column))
            return QString::fromUtf8(*utf8);
        return vb::CStr(vb::Nz(rs_.field(column), QString()));
    }
    // A stored text without its surrounding blanks; Null reads as empty. A stored integer (an id) is
    // written as CStr writes it, without the variant's conversions.
    QString text(int column) const
    {
        if (const auto utf8 = bytes(column))
            return vb::Trim(QString::fromUtf8(*utf8));
        const QVariant stored = rs_.field(column);
        if (const auto number = integerOf(stored))
            return QString::number(*number);
        return vb::Trim(vb::CStr(vb::Nz(stored, QString())));
    }
    // A stored integer read in place, none for any other value.
    std::optional<qint64> whole(int column) const
    {
        return wholeInPlace_[size_t(column)] ? rs_.fieldWhole(column) : std::nullopt;
    }
    // A stored integer (a rowid, a month the engine worked out) as it stands; any other value as
    // toLongLong reads it.
    qint64 integer(int column) const
    {
        if (const auto stored = whole(column))
            return *stored;
        const QVariant stored = rs_.field(column);
        if (const auto number = integerOf(stored))
            return *number;
        return stored.toLongLong();
    }
    // A plain stored number read from the bytes; none when the cell needs Val (the caller then reads
    // field as it always did).
    std::optional<vb::Scaled> plain(int column) const
    {
        if (const auto utf8 = bytes(column))
            return JxcReportFigures::plainNumber(*utf8);
        return std::nullopt;
    }
    // A posting or line order as Val reads it; a text of digits alone is read from its bytes, a stored
    // integer as it is.
    double order(int column) const
    {
        if (const auto utf8 = bytes(column); utf8 && !utf8->isEmpty() && utf8->size() <= 15) {
            qint64 value = 0;
            bool digits = true;
            for (const char c : *utf8) {
                digits = digits && c >= '0' && c <= '9';
                value = value * 10 + (c - '0');
            }
            if (digits)
                return double(value);
        }
        // a number column (a line number) is Val's number as it stands, read in place where the engine
        // holds an integer
        if (const auto stored = whole(column))
            return double(*stored);
        const QVariant stored = rs_.field(column);
        if (const auto number = integerOf(stored))
            return double(*number);
        return vb::Val(vb::Nz(stored, QString()));
    }
    // The month of a date cell, as Month reads it: from the stored text where it holds a valid date as
    // "yyyy-m-d" (one or two digits of month and day, a time after a blank), else of the value field makes.
    int month(int column) const
    {
        if (const auto utf8 = rs_.fieldBytes(column); utf8 && utf8->size() >= 8) {
            const char* p = utf8->data();
            const char* const end = p + utf8->size();
            const auto number = [&](int most) {
                int value = 0, digits = 0;
                for (; p != end && *p >= '0' && *p <= '9' && digits < most; ++p, ++digits)
                    value = value * 10 + (*p - '0');
                return digits == 0 || (p != end && *p >= '0' && *p <= '9') ? -1 : value;
            };
            const int year = number(4);
            const bool yearOk = year >= 1000 && p != end && *p++ == '-';
            const int m = yearOk ? number(2) : -1;
            const bool monthOk = m >= 1 && m <= 12 && p != end && *p++ == '-';
            const int day = monthOk ? number(2) : -1;
            if (day >= 1 && (p == end || *p == ' ')) {
                static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
                const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
                if (day <= kDays[m - 1] + (m == 2 && leap))
                    return m;
            }
        }
        return vb::Month(rs_.field(column));
    }

private:
    // The value of an Int or LongLong variant read in place: toLongLong would go through the
    // conversions of its type, once a line.
    static std::optional<qint64> integerOf(const QVariant& stored)
    {
        switch (stored.typeId()) {
        case QMetaType::Int: return *static_cast<const int*>(stored.constData());
        case QMetaType::LongLong: return *static_cast<const qlonglong*>(stored.constData());
        default: return std::nullopt;
        }
    }

    const jet::Recordset& rs_;
    std::vector<bool> byBytes_;
    std::vector<bool> wholeInPlace_; // a Boolean is no whole number: field makes it one
};

// A hash of stored bytes that finds a std::string key by a view of them, nothing copied.
struct BytesHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

// What a read makes once for each distinct stored text it meets (an item's code and name, a customer,
// a price as shown), keyed by the text's bytes. The values stay where they are as the pool grows. An
// open table of small slots in front of the entries: a book's thousands of codes, met line after line,
// cost a slot and their entry rather than a walk through scattered nodes.
template <typename Value>
class BytesPool {
public:
    template <typename Make>
    Value& operator()(QByteArrayView utf8, Make make)
    {
        const std::string_view key(utf8.data(), size_t(utf8.size()));
        const quint64 hash = std::hash<std::string_view>{}(key);
        const quint32 tag = quint32(hash >> 32);
        for (size_t at = size_t(hash) & mask_; !slots_.empty() && slots_[at].entry != 0; at = (at + 1) & mask_) {
            if (slots_[at].tag != tag)
                continue;
            Entry& entry = entries_[slots_[at].entry - 1];
            if (entry.key == key)
                return entry.value;
        }
        Value value = make();
        entries_.push_back({std::string(key), hash, std::move(value)});
        if (entries_.size() * 2 > slots_.size()) {
            slots_.assign(std::max<size_t>(64, slots_.size() * 2), Slot());
            mask_ = slots_.size() - 1;
            for (size_t i = 0; i < entries_.size(); ++i)
                place(i);
        } else {
            place(entries_.size() - 1);
        }
        return entries_.back().value;
    }

private:
    struct Entry {
        std::string key;
        quint64 hash;
        Value value;
    };
    struct Slot {
        quint32 tag = 0;
        quint32 entry = 0; // the entry's place + 1; 0 for an empty slot
    };
    void place(size_t index)
    {
        const quint64 hash = entries_[index].hash;
        size_t at = size_t(hash) & mask_;
        while (slots_[at].entry != 0)
            at = (at + 1) & mask_;
        slots_[at] = {quint32(hash >> 32), quint32(index + 1)};
    }

    std::deque<Entry> entries_;
    std::vector<Slot> slots_;
    size_t mask_ = 0;
};

// What a stored text in a column means (a code's goods, a warehouse's column), worked out once per
// distinct text and again only when it differs from the line before: by the engine's bytes where it
// gives them, else by the text field makes. A Null means ofNull.
class CellLookup {
public:
    explicit CellLookup(std::function<int(const QString&)> make, int ofNull = -1) : make_(std::move(make)), ofNull_(ofNull) {}

    int operator()(const RowCells& cells, int column)
    {
        if (const auto utf8 = cells.bytes(column)) {
            const std::string_view bytes(utf8->data(), size_t(utf8->size()));
            if (!many_)
                return ofFew(bytes);
            if (!known_ || bytes != last_) {
                value_ = ofBytes(*utf8);
                last_.assign(bytes);
                known_ = true;
            }
            return value_;
        }
        known_ = false;
        const QVariant stored = cells.field(column);
        if (stored.isNull())
            return ofNull_;
        const QString text = vb::CStr(stored);
        auto found = ofText_.constFind(text);
        if (found == ofText_.constEnd())
            found = ofText_.insert(text, make_(text));
        return *found;
    }

private:
    // A few distinct texts (a book's warehouses) are found by a scan, more (its goods) by a hash. The
    // scan starts at the text found last and goes on with the ones after it: rows laid out by item then
    // warehouse meet them in turn, and a text met again costs one compare.
    static constexpr size_t kFew = 32;
    int ofFew(std::string_view key)
    {
        for (size_t n = 0, i = lastFew_; n < few_.size(); ++n) {
            const std::string& known = few_[i].first;
            if (known.size() == key.size() && std::memcmp(known.data(), key.data(), key.size()) == 0) {
                lastFew_ = i;
                return few_[i].second;
            }
            if (++i == few_.size())
                i = 0;
        }
        const int value = make_(QString::fromUtf8(key.data(), qsizetype(key.size())));
        if (few_.size() < kFew) {
            lastFew_ = few_.size();
            few_.emplace_back(std::string(key), value);
            return value;
        }
        many_ = true;
        known_ = false;
        for (const auto& [text, known] : few_)
            ofBytes_(QByteArrayView(text.data(), qsizetype(text.size())), [&] { return known; });
        few_.clear();
        return ofBytes_(QByteArrayView(key.data(), qsizetype(key.size())), [&] { return value; });
    }
    int ofBytes(QByteArrayView utf8)
    {
        return ofBytes_(utf8, [&] { return make_(QString::fromUtf8(utf8)); });
    }

    std::function<int(const QString&)> make_;
    int ofNull_;
    std::vector<std::pair<std::string, int>> few_;
    size_t lastFew_ = 0;
    bool many_ = false;
    BytesPool<int> ofBytes_;
    QHash<QString, int> ofText_;
    std::string last_;
    int value_ = -1;
    bool known_ = false;
};

// What stored codes stand for (a code's first goods), found as the engine's join compares codes
// (NOCASE: ASCII letters folded, every other byte as it stands) by their folded UTF-8, so that a cell's
// bytes are looked up without a text made of them; a cell equal to the one before costs a compare.
class FoldedCodes {
public:
    // The cell's stored code folded; none for a Null, which joins nothing.
    static std::optional<std::string> of(const RowCells& cells, int column)
    {
        std::string folded;
        if (const auto utf8 = cells.bytes(column)) {
            fold(folded, std::string_view(utf8->data(), size_t(utf8->size())));
            return folded;
        }
        const QVariant stored = cells.field(column);
        if (stored.isNull())
            return std::nullopt;
        const QByteArray utf8 = vb::CStr(stored).toUtf8();
        fold(folded, std::string_view(utf8.constData(), size_t(utf8.size())));
        return folded;
    }
    void reserve(size_t count) { values_.reserve(count); }
    // The value the folded code already has, else the one given.
    int& insert(std::string folded, int value) { return values_.try_emplace(std::move(folded), value).first->second; }
    // The value of the cell's code; `missing` for a code not known and for a Null.
    int find(const RowCells& cells, int column, int missing)
    {
        if (const auto utf8 = cells.bytes(column)) {
            const std::string_view bytes(utf8->data(), size_t(utf8->size()));
            if (!known_ || bytes != last_) {
                last_.assign(bytes);
                known_ = true;
                fold(key_, bytes);
                const auto found = values_.find(std::string_view(key_));
                value_ = found == values_.end() ? missing : found->second;
            }
            return value_;
        }
        known_ = false;
        const std::optional<std::string> folded = of(cells, column);
        if (!folded)
            return missing;
        const auto found = values_.find(std::string_view(*folded));
        return found == values_.end() ? missing : found->second;
    }

private:
    static void fold(std::string& out, std::string_view utf8)
    {
        out.assign(utf8);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z')
                c = char(c + ('a' - 'A'));
    }
    std::unordered_map<std::string, int, BytesHash, std::equal_to<>> values_;
    std::string key_, last_;
    int value_ = -1;
    bool known_ = false;
};

// The last stored text a column met and what was made of it, kept in front of a pool: neighbouring
// lines mostly repeat their document's texts and their item's, which then cost a compare of bytes
// rather than a look-up.
struct Recent {
    std::string bytes;
    const QString* text = nullptr;

    template <typename Make>
    const QString& operator()(QByteArrayView utf8, BytesPool<QString>& pool, Make make)
    {
        const std::string_view stored(utf8.data(), size_t(utf8.size()));
        if (!text || stored != bytes) {
            text = &pool(utf8, make);
            bytes.assign(stored);
        }
        return *text;
    }
};

// What a read makes of one column's texts (a code, its name, a price as shown), made once for each
// distinct stored text and held as long as the pool, where the texts it hands out point: found by the
// engine's bytes where it gives them (the text met last by a compare), else by the text field makes.
// `make` is given the stored text trimmed, or as stored.
class TextPool {
public:
    explicit TextPool(bool trimmed = true) : trimmed_(trimmed) {}

    template <typename Make>
    const QString& operator()(const RowCells& cells, int column, Make make)
    {
        if (const auto utf8 = cells.bytes(column))
            return recent_(*utf8, pool_, [&] { return make(trimmed_ ? vb::Trim(QString::fromUtf8(*utf8)) : QString::fromUtf8(*utf8)); });
        const QString text = trimmed_ ? cells.text(column) : cells.raw(column);
        return pool_(QByteArrayView(text.toUtf8()), [&] { return make(text); });
    }

private:
    bool trimmed_;
    BytesPool<QString> pool_;
    Recent recent_;
};

// Texts written one after another into blocks that stay where they are, each handed out as a text
// that points into them: a year's document numbers and ids then cost their characters, not an
// allocation each. The texts live as long as the blocks.
class TextBlocks {
public:
    QString hold(const QString& text)
    {
        if (text.isEmpty())
            return text;
        QChar* at = room(text.size());
        std::copy_n(text.constData(), text.size(), at);
        return QString::fromRawData(at, text.size());
    }
    // A cell's text as RowCells::text gives it; a stored text of plain ASCII without blanks around it
    // goes from the engine's bytes straight into the blocks.
    QString text(const RowCells& cells, int column)
    {
        if (const auto utf8 = cells.bytes(column)) {
            const qsizetype size = utf8->size();
            const bool plain = size > 0 && utf8->front() != ' ' && utf8->back() != ' ' &&
                               std::all_of(utf8->begin(), utf8->end(), [](char c) { return uchar(c) < 0x80; });
            if (!plain)
                return size == 0 ? QString() : hold(cells.text(column));
            return widened(*utf8);
        }
        if (const auto stored = cells.whole(column)) { // an id: its digits as text() writes them
            char digits[24];
            const auto end = std::to_chars(digits, digits + sizeof digits, *stored).ptr;
            return widened(QByteArrayView(digits, end - digits));
        }
        return hold(cells.text(column));
    }

private:
    // ASCII characters held as a text
    QString widened(QByteArrayView ascii)
    {
        QChar* at = room(ascii.size());
        std::transform(ascii.begin(), ascii.end(), at, [](char c) { return QChar(char16_t(c)); });
        return QString::fromRawData(at, ascii.size());
    }
    QChar* room(qsizetype size)
    {
        if (blocks_.empty() || used_ + size > blockSize_) {
            blockSize_ = std::max(kBlock, size);
            blocks_.push_back(std::make_unique_for_overwrite<QChar[]>(size_t(blockSize_)));
            used_ = 0;
        }
        QChar* at = blocks_.back().get() + used_;
        used_ += size;
        return at;
    }

    static constexpr qsizetype kBlock = 32768;
    std::vector<std::unique_ptr<QChar[]>> blocks_;
    qsizetype used_ = 0, blockSize_ = 0;
};

// A document's own text (its date, number, id), the same on each of its lines: made again only when
// the stored cell changes. Trimmed as text() trims, or as stored as raw() reads it.
class LastText {
public:
    explicit LastText(bool trimmed = true) : trimmed_(trimmed) {}

    const QString& operator()(const RowCells& cells, int column)
    {
        if (const auto utf8 = cells.bytes(column)) {
            const std::string_view stored(utf8->data(), size_t(utf8->size()));
            if (!byBytes_ || stored != bytes_) {
                bytes_.assign(stored);
                text_ = trimmed_ ? vb::Trim(QString::fromUtf8(*utf8)) : QString::fromUtf8(*utf8);
                byBytes_ = true;
                known_ = false;
                changed_ = true;
            } else {
                changed_ = false;
            }
            return text_;
        }
        byBytes_ = false;
        QVariant stored = cells.field(column);
        // only where equal cells read as the same text
        const int type = stored.typeId();
        const bool plain = type == QMetaType::QString || type == QMetaType::Int || type == QMetaType::LongLong;
        changed_ = !known_ || !plain || type != stored_.typeId() || stored != stored_;
        if (changed_) {
            const QString text = vb::CStr(vb::Nz(stored, QString()));
            text_ = trimmed_ ? vb::Trim(text) : text;
            stored_ = std::move(stored);
            known_ = plain;
        }
        return text_;
    }
    // Whether the last call made the text again: the cell differed from the one before.
    bool changed() const { return changed_; }

private:
    bool trimmed_;
    std::string bytes_;
    QVariant stored_;
    QString text_;
    bool byBytes_ = false, known_ = false, changed_ = true;
};

} // namespace JxcReportCells
