// The ordered list of rule messages that the user rules fill; a window shows it at once
// in one "错误提示" box or puts its text into an error label.
#pragma once

#include <QString>
#include <vector>

class ValidationError {
public:
    ValidationError() = default;
    explicit ValidationError(QString message) : errorMessage_(std::move(message)) {}

    QString ErrorMessage() const { return errorMessage_; }
    void setErrorMessage(const QString& message) { errorMessage_ = message; }

private:
    QString errorMessage_;
};

class ValidationErrors {
public:
    // Appends a message, under the key when the key is not empty (keys compare without case;
    // a key already present raises std::invalid_argument, as the original collection refused it).
    void Add(const QString& message, const QString& key = {});
    // By position from 1 or by key; a position or key that is not there raises std::out_of_range.
    const ValidationError& Item(int position) const;
    const ValidationError& Item(const QString& key) const;
    int Count() const { return static_cast<int>(items_.size()); }
    void Remove(int position);
    void Remove(const QString& key);

    // Iteration in insertion order (NewEnum of the original).
    auto begin() const { return items_.cbegin(); }
    auto end() const { return items_.cend(); }

    // One error box titled "错误提示" with every message followed by a line break; nothing when empty.
    void Show() const;
    // The same text; empty for an empty list.
    QString GetErrorMessage() const;

    struct Entry {
        QString key;
        ValidationError error;
        const ValidationError& operator*() const { return error; }
        const ValidationError* operator->() const { return &error; }
    };

private:
    std::size_t indexOf(int position) const;
    std::size_t indexOf(const QString& key) const;

    std::vector<Entry> items_;
};
