// The rules of the settlement-method editor BASE_ztxx_jsfs_Edit and of deleting a method, apart
// from the windows; they run inside the options window's transaction.
#pragma once

#include <QString>

class SettlementMethodEditor {
public:
    // An empty name adds a method; another renames the method of that name.
    explicit SettlementMethodEditor(const QString& loadedName = {}) : name(loadedName), loadedName_(loadedName) {}

    QString name;
    bool isChange() const { return !loadedName_.isEmpty(); }
    // Empty when the name may be stored, else the message; *error tells the error icon from the warning.
    QString Check(bool* error = nullptr) const;
    // Renames or adds; an added method leaves the editor empty for the next one.
    void Store();
    // True when a row was deleted. Vouchers keep the name they were given.
    static bool DeleteMethod(const QString& name);

private:
    QString loadedName_;
};
