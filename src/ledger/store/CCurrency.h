// One currency of the book's table bibie, found by its code.
#pragma once

#include <QString>

class CCurrency {
public:
    void setCode(const QString& code) { code_ = code; }
    QString Code() const { return code_; }
    // The currency's name; empty when bibie has no row with the code.
    QString GetNameByCode() const;
    // True when a row was deleted.
    bool DeleteItem() const;

private:
    QString code_;
};
