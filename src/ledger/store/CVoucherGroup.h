// The voucher words of m4box as a list and their last voucher numbers.
#pragma once

#include <QString>
#include <QStringList>

class CVoucherGroup {
public:
    // The words in table order, as a window's word box lists them.
    static QStringList Words();
    // Sets the last number of the word in month 1..12; the rows changed.
    static int UpdateMaxNumber(int month, const QString& group, int number);
    // Stores the highest voucher number left of a word in a month as that month's last number.
    static void SaveVnumberToM4box(const QString& word, int month);
};
