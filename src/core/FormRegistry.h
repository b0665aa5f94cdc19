// Windows that the main window opens by name. Each subsystem registers the windows it owns, so the
// dispatch of the main window names its targets without depending on every subsystem's headers.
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

void Register(const QString& formName, Factory factory);
bool IsRegistered(const QString& formName);
// A new instance of the named window, or null when no subsystem has registered it yet.
std::unique_ptr<QDialog> Create(const QString& formName, QWidget* owner = nullptr);
QStringList RegisteredNames();

// Sets the public members a caller hands over before the modal show (declared as Qt properties).
// Returns false when the form has no such member.
bool SetMembers(QDialog& form, const QVariantMap& members);

} // namespace FormRegistry

// Registers a window at start-up: CORVANE_REGISTER_FORM(BASE_hb) in the window's .cpp.
#define CORVANE_REGISTER_FORM(Form)                                                                 \
    namespace {                                                                                     \
    const bool registered_##Form = (FormRegistry::Register(QStringLiteral(#Form), [](QWidget* o) { \
        return std::unique_ptr<QDialog>(new Form(o));                                               \
    }), true);                                                                                      \
    }
