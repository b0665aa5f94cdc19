// GetSetting/SaveSetting/DeleteSetting: the registry values of the application, kept in an INI file.
#pragma once

#include <QString>

namespace settings {

QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& defaultValue = {});
void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value);
// Without a key the whole section goes.
void DeleteSetting(const QString& app, const QString& section, const QString& key = {});

// Where the INI files live: the user's configuration folder unless a test (or the installer) points elsewhere.
void setStorageFolder(const QString& folder);
QString storageFolder();

} // namespace settings
