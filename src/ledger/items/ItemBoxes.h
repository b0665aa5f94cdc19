// Controls of the item windows. The characters a code, a name or a region may not hold are refused
// as typed and as pasted, since "-" splits sub-account codes and "'" and "|" end fields.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace itemboxes {

inline void RefuseCharacters(QLineEdit* box, const QString& refused)
{
    const QString pattern = QStringLiteral("[^") + QRegularExpression::escape(refused) + QStringLiteral("]*");
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), box));
}

// A button that Enter in another control does not press.
inline QPushButton* NamedButton(const QString& caption, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace itemboxes
