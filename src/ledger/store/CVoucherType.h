// One voucher word of m4box, addressed by its full name.
#pragma once

#include <QList>
#include <QString>

class CVoucherType {
public:
    QString getAbbreviation() const;
    // One object per word with a full name, in table order.
    static QList<CVoucherType> getAllFullName();
    QString getAttribute() const;
    QString FullName() const { return fullName_; }
    void setFullName(const QString& name) { fullName_ = name; }

private:
    QString fullName_;
};
