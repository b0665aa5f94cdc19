// The rules of the settlement-method editor BASE_ztxx_jsfs_Edit and of deleting a method, apart
// from the windows; the options window writes its editors' changes through them at 确定.
#pragma once

#include <QString>
#include <functional>

class SettlementMethodEditor {
public:
    // An empty name adds a method; another renames the method of that name.
    explicit SettlementMethodEditor(const QString& loadedName = {}) : name(loadedName), loadedName_(loadedName) {}

    QString name;
    bool isChange() const { return !loadedName_.isEmpty(); }
    // Empty when the name may be stored, else the message; *error tells the error icon from the warning.
    // taken answers whether a method already has the name (trailing blanks ignored); empty: the stored rows.
    QString Check(bool* error = nullptr, const std::function<bool(const QString&)>& taken = {}) const;
    // Renames or adds in one (nested) transaction, when Check of the stored rows says nothing and a
    // renamed method is still stored under its loaded name as loaded. The refusal, empty once stored;
    // an added method leaves the editor empty for the next one.
    QString Store();
    static inline const QString kMethodGone = QStringLiteral("结算方式【%1】已被其他用户删除，不能修改！");
    // True when a row was deleted. Vouchers keep the name they were given.
    static bool DeleteMethod(const QString& name);

private:
    QString loadedName_;
};
