// The voucher words of m4box as a list and their last voucher numbers, and the month's largest voucher
// number and serial that every writer of a new voucher numbers it from.
#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

class CVoucherGroup {
public:
    // The words in table order.
    static void BindToComboBox(QComboBox* combo);
    // Sets the last number of the word in month 1..12; the rows changed.
    static int UpdateMaxNumber(int month, const QString& group, int number);
    // Stores the highest voucher number left of a word in a month as that month's last number (0 when
    // none is left); a month outside 1..12 changes nothing.
    static void SaveVnumberToM4box(const QString& word, int month);

    // The texts a month is stored under in ue: the plain number ("3") the writers store, and the padded
    // form ("03") some older books hold, so that their numbers are never handed out twice.
    static QStringList MonthTexts(int month);
    // The largest voucher number (Val of Fnum) of the word in the month of a voucher table (xpzk or
    // xpzk_Next), 0 when it has none; read from the index of numbers, not from the month's lines.
    static int LargestNumber(const QString& word, int month, const QString& table = QStringLiteral("xpzk"));
    // The largest serial number (Val of fserialno) of the month, 0 when it has none.
    static int LargestSerial(int month, const QString& table = QStringLiteral("xpzk"));
    // Whether the word has any voucher in the month.
    static bool HasVoucher(const QString& word, int month, const QString& table = QStringLiteral("xpzk"));
};
