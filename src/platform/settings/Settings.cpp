// One INI file per application name stands for its registry key.
#include "platform/settings/Settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace settings {

namespace {

QString g_folder;

QString filePath(const QString& app)
{
    return QDir(storageFolder()).filePath(app + QStringLiteral(".ini"));
}

QString keyPath(const QString& section, const QString& key)
{
    return section + QLatin1Char('/') + key;
}

} // namespace

void setStorageFolder(const QString& folder) { g_folder = folder; }

QString storageFolder()
{
    if (!g_folder.isEmpty())
        return g_folder;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Corvane");
}

QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& defaultValue)
{
    QSettings s(filePath(app), QSettings::IniFormat);
    return s.value(keyPath(section, key), defaultValue).toString();
}

void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value)
{
    QDir().mkpath(storageFolder());
    QSettings s(filePath(app), QSettings::IniFormat);
    s.setValue(keyPath(section, key), value);
    s.sync();
}

void DeleteSetting(const QString& app, const QString& section, const QString& key)
{
    QSettings s(filePath(app), QSettings::IniFormat);
    s.remove(key.isEmpty() ? section : keyPath(section, key));
    s.sync();
}

} // namespace settings
