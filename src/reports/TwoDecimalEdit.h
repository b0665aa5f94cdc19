// The number boxes of the page setup: a non-negative number with exactly two decimals ("###0.00")
// that the user edits key by key, digits overwriting in place, so the point never moves and the text
// is always a valid length.
#pragma once

#include <QString>

namespace reports {

struct TwoDecimalEdit {
    enum Key { Delete = -1, Backspace = -2, Point = -3 }; // digits are 0 … 9

    QString text = QStringLiteral("0.00");
    int cursor = 0;
    int selStart = 0;
    int selLength = 0;

    // Applies one key by the rules of the boxes; false (and nothing changed) for a key they discard.
    bool press(int key);

private:
    int point() const { return int(text.indexOf(u'.')); }
    void typeDigit(QChar digit);
    void deleteForward();
    void deleteBackward();
    void clearSelection();
    void normalise();
};

// The key of the boxes that a Qt key and its text stand for (keypad digits as digits), or nothing.
bool twoDecimalKey(int qtKey, const QString& text, int& key);

// "###0.00" of a length, and a length shown in one unit shown in the other.
QString formatLength(double value);
QString convertLength(const QString& text, bool toCentimetres);

} // namespace reports
