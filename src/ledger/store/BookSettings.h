// The book's own settings that the book options window shows and changes (the qpls columns of the
// name, the controller, the audit and renumbering rules, the quantity entry and the decimals, and the
// backup interval), written at 确定 together with the window's word and method changes.
#pragma once

#include <QByteArray>
#include <QString>

class BookOptionsChanges;

namespace BookSettings {

struct Values {
    QString name;       // gc
    QString controller; // kjmonitor
    bool audit = false;    // idpass
    bool renumber = false; // modiidword
    bool quantity = false; // insertsl
    int backupDays = 0;    // AutoBakInfo.IntervalDays, where the book has the table
    int quantityDigits = 0, priceDigits = 0, rateDigits = 0; // slxsws, djxsws, hlxsws
};

// The digest of the stored settings, taken before the window reads them.
QByteArray Digest();
// In one retrying transaction: refuses when the stored settings are no longer those the window loaded
// ("账套选项已被其他用户修改，请重新打开后再修改！") or a step of the changes is no longer allowed,
// writing nothing; otherwise writes the changes and the values. Gives the refusal, empty once written.
QString Save(const QByteArray& loaded, const Values& values, const BookOptionsChanges& changes);

} // namespace BookSettings
