// The list of rule messages and its one box.
#include "core/ValidationErrors.h"

#include "platform/dialogs/Dialogs.h"
#include "core/KeyedEntries.h"

// Keeps the messages in one vector in the order they were added. Access and removal by position or
// key both go through indexOf, which yields a vector index or throws before items_ is touched.
// Show takes its text from GetErrorMessage.
void ValidationErrors::Add(const QString& message, const QString& key)
{
    // Checked before the append, so a refused key leaves the list unchanged.
    keyedEntries::requireNewKey(items_, key, "ValidationErrors: key already in the list");
    items_.push_back(Entry{key, ValidationError(message)});
}

std::size_t ValidationErrors::indexOf(int position) const
{
    return keyedEntries::indexAt(items_, position, "ValidationErrors: position out of range");
}

std::size_t ValidationErrors::indexOf(const QString& key) const
{
    return keyedEntries::indexOfKey(items_, key, "ValidationErrors: key not in the list");
}

const ValidationError& ValidationErrors::Item(int position) const { return items_[indexOf(position)].error; }

const ValidationError& ValidationErrors::Item(const QString& key) const { return items_[indexOf(key)].error; }

void ValidationErrors::Remove(int position)
{
    // Later entries move down one: after Remove(1) the former second message is at position 1.
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(indexOf(position)));
}

void ValidationErrors::Remove(const QString& key)
{
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(indexOf(key)));
}

QString ValidationErrors::GetErrorMessage() const
{
    QString text;
    // Messages "A" and "B" give "A\r\nB\r\n".
    for (const auto& entry : items_)
        text += entry.error.ErrorMessage() + QStringLiteral("\r\n");
    return text;
}

void ValidationErrors::Show() const
{
    if (items_.empty())
        return;
    dialogs::MsgBox(GetErrorMessage(), dialogs::vbCritical, QStringLiteral("错误提示"));
}
