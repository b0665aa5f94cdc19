// Summaries, names and codes hold printable text only: a tab, a line break or an escape pasted into one
// would break the one-line cells, lists and exports that show it.
#pragma once

#include <QString>

namespace vb {

// The text without its control characters (C0, DEL and C1).
inline QString WithoutControlChars(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (c.category() != QChar::Other_Control)
            out += c;
    return out;
}

} // namespace vb
