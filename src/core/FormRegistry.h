// Windows that the main window opens by name. Each subsystem registers the windows it owns, so the
// dispatch of the main window names its targets without depending on every subsystem's headers.
// A window that shows the open book's data says so when it registers, and closing the book closes it.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace FormRegistry {

using Factory = std::function<std::unique_ptr<QDialog>(QWidget* owner)>;

enum class Lifetime {
    Program, // stays open whatever happens to the book
    Book,    // closed when the open book closes (ledgers and other modeless views of the book)
};

void Register(const QString& formName, Factory factory, Lifetime lifetime = Lifetime::Program);
bool IsRegistered(const QString& formName);
// A new instance of the named window, or null when no subsystem has registered it yet.
std::unique_ptr<QDialog> Create(const QString& formName, QWidget* owner = nullptr);
QStringList RegisteredNames();

bool ClosesWithBook(const QString& formName);
// Whether a window of that form name (its object name, any case) is on screen.
bool IsFormOpen(const QString& formName);
// Closes every open window whose form was registered with Lifetime::Book; a window is recognised by
// its class or its object name, as modeless book windows are also made without the registry.
void CloseBookWindows();

// Sets the public members a caller hands over before the modal show (declared as Qt properties).
// Returns false when the form has no such member.
bool SetMembers(QDialog& form, const QVariantMap& members);

// Shows the named window modally with the members set, as a window opens another it does not own.
// A window not registered yet is announced ("此功能尚未提供。") and false returned.
bool ShowByName(const QString& formName, QWidget* owner, const QVariantMap& members = {});

} // namespace FormRegistry

#define CORVANE_REGISTER_FORM_AS(Form, lifetime)                                                     \
    namespace {                                                                                     \
    const bool registered_##Form = (FormRegistry::Register(                                         \
                                        QStringLiteral(#Form),                                      \
                                        [](QWidget* o) { return std::unique_ptr<QDialog>(new Form(o)); }, \
                                        lifetime),                                                  \
                                    true);                                                          \
    }

// Registers a window at start-up: CORVANE_REGISTER_FORM(BASE_hb) in the window's .cpp.
#define CORVANE_REGISTER_FORM(Form) CORVANE_REGISTER_FORM_AS(Form, FormRegistry::Lifetime::Program)
// Registers a window that closes with the book: CORVANE_REGISTER_BOOK_FORM(ACCT_mxz).
#define CORVANE_REGISTER_BOOK_FORM(Form) CORVANE_REGISTER_FORM_AS(Form, FormRegistry::Lifetime::Book)
