/*
 * Maps form names to the functions that build their dialogs, and opens or closes windows by those
 * names. Register fills one table; ShowByName looks a name up in it, builds the dialog, sets its
 * properties and hands it to dialogs::ShowModal, so a form has to be registered before it is asked
 * for. The lifetime stored with an entry decides whether CloseBookWindows closes its windows.
 */
#include "core/FormRegistry.h"

#include "platform/dialogs/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QHash>

namespace FormRegistry {

namespace {

struct Registration {
    Factory factory;
    Lifetime lifetime = Lifetime::Program;
};

// The table is built on first use, so Register also works during static initialisation.
QHash<QString, Registration>& registry()
{
    static QHash<QString, Registration> forms;
    return forms;
}

bool isBookWindow(const QWidget& window, const QStringList& bookForms)
{
    const QString cls = QString::fromLatin1(window.metaObject()->className());
    for (const QString& name : bookForms)
        if (cls.compare(name, Qt::CaseInsensitive) == 0 || window.objectName().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

void Register(const QString& formName, Factory factory, Lifetime lifetime)
{
    // A second registration under the same name replaces the first.
    registry().insert(formName, Registration{std::move(factory), lifetime});
}

bool IsRegistered(const QString& formName) { return registry().contains(formName); }

std::unique_ptr<QDialog> Create(const QString& formName, QWidget* owner)
{
    // The lookup is case-sensitive, unlike the window comparisons in IsFormOpen and isBookWindow.
    const auto it = registry().constFind(formName);
    if (it == registry().constEnd())
        return nullptr;
    return it->factory(owner);
}

QStringList RegisteredNames()
{
    QStringList names = registry().keys();
    // QHash gives its keys in no fixed order; sorting makes the list repeatable.
    names.sort();
    return names;
}

bool ClosesWithBook(const QString& formName)
{
    const auto it = registry().constFind(formName);
    return it != registry().constEnd() && it->lifetime == Lifetime::Book;
}

bool IsFormOpen(const QString& formName)
{
    // A closed window may live on until it is deleted; only a window on screen is loaded. The class
    // of a window is no form name: a plain QDialog is not the form "QDialog".
    const QString wanted = formName.toUpper();
    const auto windows = QApplication::topLevelWidgets();
    for (const QWidget* window : windows) {
        if (window->isVisible() && window->objectName().toUpper() == wanted)
            return true;
    }
    return false;
}

void CloseBookWindows()
{
    QStringList bookForms;
    for (auto it = registry().constBegin(); it != registry().constEnd(); ++it)
        if (it->lifetime == Lifetime::Book)
            bookForms << it.key();
    if (bookForms.isEmpty())
        return;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        if (isBookWindow(*window, bookForms))
            window->close();
}

bool SetMembers(QDialog& form, const QVariantMap& members)
{
    bool all = true;
    for (auto it = members.constBegin(); it != members.constEnd(); ++it) {
        const QByteArray name = it.key().toLatin1();
        if (form.metaObject()->indexOfProperty(name.constData()) < 0)
            all = false;
        // A name the form does not declare is still set, as a dynamic property in Qt; only the
        // result turns false.
        form.setProperty(name.constData(), it.value());
    }
    return all;
}

bool ShowByName(const QString& formName, QWidget* owner, const QVariantMap& members)
{
    // The unique_ptr owns the dialog and destroys it on return, even when it has an owner window.
    std::unique_ptr<QDialog> window = Create(formName, owner);
    if (!window) {
        dialogs::MsgBox(QStringLiteral("此功能尚未提供。"), dialogs::vbInformation, dialogs::defaultTitle());
        return false;
    }
    SetMembers(*window, members);
    dialogs::ShowModal(*window);
    return true;
}

} // namespace FormRegistry
