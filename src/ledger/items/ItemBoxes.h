// Input boxes of the item windows: the characters a code, a name or a region may not hold are
// refused as typed and as pasted, since "-" splits sub-account codes and "'" and "|" end fields.
#pragma once

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace itemboxes {

inline void RefuseCharacters(QLineEdit* box, const QString& refused)
{
    const QString pattern = QStringLiteral("[^") + QRegularExpression::escape(refused) + QStringLiteral("]*");
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), box));
}

} // namespace itemboxes
