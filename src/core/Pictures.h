// The program's own pictures: a set drawn for it as SVG (core/resources/pictures) in the line style of
// the navigation boards, rendered here so that no image plugin is needed. Menus, toolbars, trees, the
// new-book wizard and the About window take theirs from here.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QStringList>

namespace Pictures {

// Makes the resources of core known (a static library registers them only when asked).
void EnsureLoaded();
// The names of the set, without ".svg": "book-new", "book-open", …
QStringList Names();
// The picture at the sizes that menus, toolbars and trees use; a null icon for a name not in the set.
QIcon Icon(const QString& name);
// The picture drawn into that size, its proportions kept; a null pixmap for a name not in the set.
QPixmap Pixmap(const QString& name, const QSize& size);

} // namespace Pictures
