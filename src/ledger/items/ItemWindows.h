// What the item window and its editors share: opening a window by name with its members, the
// pictures of the categories, and the characters the code and contact boxes refuse.
#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class QDialog;
class QListWidget;
class QWidget;

namespace ItemWindows {

inline const QString kTitle = QStringLiteral("Corvane财务软件");
// Characters refused in codes and names ("-" splits a sub-account's code and name), and in contacts.
inline const QString kCodeRefused = QStringLiteral("'-|");
inline const QString kContactRefused = QStringLiteral("'|");

// Creates the named window, hands it the members and shows it modally, which runs its load step. The
// window is returned
// closed, so the caller can read what it left in its members; null, after telling the user, when no
// subsystem provides the window yet.
std::unique_ptr<QDialog> ShowModalByName(const QString& formName, const QVariantMap& members, QWidget* owner);

// Our own pictures for the category icon codes 1 staff, 2 customers, 3 departments, 4 own, 6 suppliers.
QIcon CategoryIcon(int iconCode);

// The texts of a list's rows, top to bottom.
QStringList ListTexts(const QListWidget* list);

} // namespace ItemWindows
