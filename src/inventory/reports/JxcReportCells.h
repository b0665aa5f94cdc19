// How the reports that read many lines take their cells from a forward read: from the engine's bytes
// where it gives them, each text that recurs made once, and through field otherwise. Both ways give
// the same text and figure.
#pragma once

#include "inventory/reports/JxcReportFigures.h"
#include "platform/jet/Jet.h"
#include "platform/vb/vb.h"

#include <QHash>

#include <functional>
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
        for (int c = 0; c < rs.fieldCount(); ++c)
            byBytes_.push_back(rs.fieldType(c) != jet::dbDate);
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
    // A stored text without its surrounding blanks; Null reads as empty.
    QString text(int column) const
    {
        if (const auto utf8 = bytes(column))
            return vb::Trim(QString::fromUtf8(*utf8));
        return vb::Trim(vb::CStr(vb::Nz(rs_.field(column), QString())));
    }
    // A plain stored number read from the bytes; none when the cell needs Val (the caller then reads
    // field as it always did).
    std::optional<vb::Scaled> plain(int column) const
    {
        if (const auto utf8 = bytes(column))
            return JxcReportFigures::plainNumber(*utf8);
        return std::nullopt;
    }
    // A posting or line order as Val reads it; a text of digits alone is read from its bytes.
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
        return vb::Val(vb::Nz(rs_.field(column), QString()));
    }

private:
    const jet::Recordset& rs_;
    std::vector<bool> byBytes_;
};

// What a read makes once for each distinct stored text it meets (an item's code and name, a customer,
// a price as shown), keyed by the text's bytes. The values stay where they are as the pool grows.
template <typename Value>
class BytesPool {
public:
    template <typename Make>
    Value& operator()(QByteArrayView utf8, Make make)
    {
        const std::string_view key(utf8.data(), size_t(utf8.size()));
        auto it = values_.find(key);
        if (it == values_.end())
            it = values_.emplace(std::string(key), make()).first;
        return it->second;
    }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, Value, Hash, std::equal_to<>> values_;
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
    // scan starts after the text found last: rows laid out by item then warehouse meet them in turn.
    static constexpr size_t kFew = 32;
    int ofBytes(QByteArrayView utf8)
    {
        const std::string_view key(utf8.data(), size_t(utf8.size()));
        if (!many_) {
            for (size_t n = 0, i = next_; n < few_.size(); ++n, ++i) {
                if (i == few_.size())
                    i = 0;
                if (few_[i].first == key) {
                    next_ = i + 1;
                    return few_[i].second;
                }
            }
            const int value = make_(QString::fromUtf8(utf8));
            if (few_.size() < kFew) {
                few_.emplace_back(std::string(key), value);
                return value;
            }
            many_ = true;
            for (const auto& [text, known] : few_)
                ofBytes_(QByteArrayView(text.data(), qsizetype(text.size())), [&] { return known; });
            few_.clear();
            return ofBytes_(utf8, [&] { return value; });
        }
        return ofBytes_(utf8, [&] { return make_(QString::fromUtf8(utf8)); });
    }

    std::function<int(const QString&)> make_;
    int ofNull_;
    std::vector<std::pair<std::string, int>> few_;
    size_t next_ = 0;
    bool many_ = false;
    BytesPool<int> ofBytes_;
    QHash<QString, int> ofText_;
    std::string last_;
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
