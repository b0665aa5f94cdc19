#include "core/FormRegistry.h"

#include <QDialog>
#include <QHash>

namespace FormRegistry {

namespace {
QHash<QString, Factory>& registry()
{
    static QHash<QString, Factory> forms;
    return forms;
}
} // namespace

void Register(const QString& formName, Factory factory) { registry().insert(formName, std::move(factory)); }

bool IsRegistered(const QString& formName) { return registry().contains(formName); }

std::unique_ptr<QDialog> Create(const QString& formName, QWidget* owner)
{
    const auto it = registry().constFind(formName);
    if (it == registry().constEnd())
        return nullptr;
    return (*it)(owner);
}

QStringList RegisteredNames()
{
    QStringList names = registry().keys();
    names.sort();
    return names;
}

bool SetMembers(QDialog& form, const QVariantMap& members)
{
    bool all = true;
    for (auto it = members.constBegin(); it != members.constEnd(); ++it) {
        const QByteArray name = it.key().toLatin1();
        if (form.metaObject()->indexOfProperty(name.constData()) < 0)
            all = false;
        form.setProperty(name.constData(), it.value());
    }
    return all;
}

} // namespace FormRegistry
