// Plain controls the windows build in code: text boxes that refuse characters as typed and as pasted
// (a validator rather than a key filter), and buttons that Enter in another control does not press.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace ui {

inline void RefuseCharacters(QLineEdit* box, const QString& refused)
{
    const QString pattern = QStringLiteral("[^") + QRegularExpression::escape(refused) + QStringLiteral("]*");
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), box));
}

inline QPushButton* NamedButton(const QString& caption, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace ui
