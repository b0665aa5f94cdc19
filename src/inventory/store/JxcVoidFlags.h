// The void flag ddzz of the source documents (orders, purchase and sales documents, returns): what the
// void and restore window writes at 确定. Only the flags the user changed are written, so a document
// another operator voided or restored while the list was open keeps his choice.
#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace JxcVoidFlags {

// One listed document: its id and number as the list read them, the flag it showed and the user's choice.
struct Choice {
    qint64 id = 0;
    QString number;
    bool listedVoided = false;
    bool voided = false;
};

using FlagWriter = std::function<void(const QString& djlx, qint64 id, bool voided)>;

// The one statement that sets a document's flag.
void WriteFlag(const QString& djlx, qint64 id, bool voided);

// Writes, in one retrying transaction, the flag of each document whose choice differs from what was
// listed; a flag the stored row already holds is left alone (another operator made the same change).
// A changed document no longer stored under its id and number refuses the whole write: gives the
// refusal, empty once written.
QString Write(const QString& djlx, const QList<Choice>& choices, const FlagWriter& write = WriteFlag);

} // namespace JxcVoidFlags
