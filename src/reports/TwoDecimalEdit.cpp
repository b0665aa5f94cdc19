/*
 * Edits a two-decimal number held as text, one key at a time. press first resolves a selection,
 * then hands the key to a typing or deleting step, and finally normalises the text and cursor. The
 * steps all find their place from the point's index, so text must contain a point before press is
 * called.
 */
#include "reports/TwoDecimalEdit.h"

#include "platform/vb/vb.h"

#include <qnamespace.h>
#include <algorithm>

namespace reports {

bool TwoDecimalEdit::press(int key)
{
    if (key >= 0 && key <= 9) {
        if (selLength > 0)
            clearSelection();
        typeDigit(QChar(u'0' + key));
    } else if (key == Point) {
        if (selLength == 0 && cursor < text.size() && text[cursor] == u'.')
            ++cursor;
    } else if (key == Delete || key == Backspace) {
        if (selLength > 0)
            clearSelection();
        else if (key == Delete)
            deleteForward();
        else
            deleteBackward();
    } else {
        return false;
    }
    selLength = 0;
    normalise();
    return true;
}

void TwoDecimalEdit::typeDigit(QChar digit)
{
    const int p = point();
    // A leading zero is ignored; after a selection from the start was cleared, the text already
    // reads 0 there.
    if (cursor == 0 && digit == u'0')
        return;
    if (cursor == 0 && text.left(p) == QStringLiteral("0")) {
        text[0] = digit;
        cursor = 1;
    } else if (cursor <= p && p == 1) {
        // Only a one-digit integer part grows: in "5.00" with the cursor at 1, typing 3 gives
        // "53.00", and a following 7 steps over the point and gives "53.70".
        text.insert(cursor, digit);
        ++cursor;
    } else {
        if (cursor == p)
            ++cursor; // over the point
        if (cursor >= text.size())
            return;
        text[cursor] = digit;
        ++cursor;
    }
}

void TwoDecimalEdit::deleteForward()
{
    const int p = point();
    if (cursor < p) {
        if (p == 1) {
            // The last integer digit is zeroed, not removed, so that a digit always stands before
            // the point.
            text[0] = u'0';
            cursor = 2;
        } else {
            text.remove(cursor, 1);
        }
    } else if (cursor == p) {
        ++cursor;
    } else if (cursor < text.size()) {
        text[cursor] = u'0';
        ++cursor;
    }
}

void TwoDecimalEdit::deleteBackward()
{
    const int p = point();
    if (cursor == 0)
        return;
    if (cursor <= p) {
        if (p == 1)
            text[0] = u'0';
        else
            text.remove(cursor - 1, 1);
        --cursor;
    } else if (cursor == p + 1) {
        --cursor;
    } else {
        text[cursor - 1] = u'0';
        --cursor;
    }
}

// Integer digits are removed, decimals zeroed. With "53.70", start 1 and length 3, the 3 goes and
// the 7 becomes 0, leaving "5.00" with the cursor at 1.
void TwoDecimalEdit::clearSelection()
{
    const int p = point();
    const int from = selStart;
    const int to = selStart + selLength;
    QString integer = text.left(p);
    QString decimals = text.mid(p + 1);
    const int intFrom = std::min(from, p);
    const int intTo = std::min(to, p);
    integer.remove(intFrom, intTo - intFrom);
    for (int i = std::max(from, p + 1); i < to && i < text.size(); ++i)
        decimals[i - p - 1] = u'0';
    if (integer.isEmpty())
        integer = QStringLiteral("0");
    text = integer + u'.' + decimals;
    cursor = std::min(from, int(text.size()));
    selLength = 0;
}

void TwoDecimalEdit::normalise()
{
    int p = point();
    while (p > 1 && text[0] == u'0') {
        text.remove(0, 1);
        --p;
        // The cursor follows its digit: "07.50" at 2 becomes "7.50" at 1.
        if (cursor > 0)
            --cursor;
    }
    cursor = std::clamp(cursor, 0, int(text.size()));
}

bool twoDecimalKey(int qtKey, const QString& text, int& key)
{
    if (qtKey == Qt::Key_Delete)
        key = TwoDecimalEdit::Delete;
    else if (qtKey == Qt::Key_Backspace)
        key = TwoDecimalEdit::Backspace;
    else if (qtKey == Qt::Key_Period || text == QStringLiteral("."))
        key = TwoDecimalEdit::Point;
    else if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        key = qtKey - Qt::Key_0;
    else
        return false;
    return true;
}

QString formatLength(double value) { return vb::Format(value, QStringLiteral("###0.00")); }

QString convertLength(const QString& text, bool toCentimetres)
{
    if (text.trimmed().isEmpty())
        return text;
    const double v = vb::Val(text);
    return formatLength(toCentimetres ? v * 2.54 : v / 2.54);
}

} // namespace reports
