#include "support/FigureTyping.h"

#include "support/Keys.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QWidget>

namespace testsupport {

const std::vector<Entry>& allEntries()
{
    static const std::vector<Entry> entries = {Entry::LeftEdge, Entry::Middle, Entry::RightEnd,
                                               Entry::DoubleClick, Entry::Tab, Entry::ShiftTab};
    return entries;
}

const char* entryName(Entry entry)
{
    switch (entry) {
    case Entry::LeftEdge: return "a click at the left edge";
    case Entry::Middle: return "a click in the middle";
    case Entry::RightEnd: return "a click at the right end";
    case Entry::DoubleClick: return "a double click";
    case Entry::Tab: return "Tab";
    case Entry::ShiftTab: return "Shift+Tab";
    }
    return "";
}

void enterBox(QWidget* field, Entry entry)
{
    const int y = field->height() / 2;
    switch (entry) {
    case Entry::LeftEdge: QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(2, y)); break;
    case Entry::Middle: QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() / 2, y)); break;
    case Entry::RightEnd: QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 3, y)); break;
    case Entry::DoubleClick:
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() / 2, y));
        QTest::mouseDClick(field, Qt::LeftButton, {}, QPoint(field->width() / 2, y));
        break;
    case Entry::Tab: field->setFocus(Qt::TabFocusReason); break;
    case Entry::ShiftTab: field->setFocus(Qt::BacktabFocusReason); break;
    }
}

const std::vector<TypedFigure>& typedFigures()
{
    static const std::vector<TypedFigure> figures = {
        {QStringLiteral("1500")},           {QStringLiteral("1234567.89")},    {QStringLiteral("1234567890123")},
        {QStringLiteral("12345678901234")}, {QStringLiteral("-0")},            {QStringLiteral("1,234.5"), true}};
    return figures;
}

void typeFigure(const TypedFigure& figure, QWidget* into)
{
    if (figure.pasted)
        QApplication::clipboard()->setText(figure.text);
    if (into && figure.pasted)
        QTest::keyClick(into, Qt::Key_V, Qt::ControlModifier);
    else if (into)
        QTest::keyClicks(into, figure.text);
    else if (figure.pasted)
        keyOnFocus(Qt::Key_V, Qt::ControlModifier);
    else
        typeOnFocus(figure.text);
}

QString canonicalFigure(const QString& shown)
{
    QString figure = shown.trimmed();
    figure.remove(u',');
    figure.remove(u'*');
    const bool negative = figure.startsWith(u'-');
    if (negative)
        figure.remove(0, 1);
    const qsizetype point = figure.indexOf(u'.');
    QString whole = point < 0 ? figure : figure.left(point);
    QString decimals = point < 0 ? QString() : figure.mid(point + 1);
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    while (decimals.endsWith(u'0'))
        decimals.chop(1);
    const QString body = decimals.isEmpty() ? whole : whole + u'.' + decimals;
    return negative && body != QLatin1String("0") ? u'-' + body : body;
}

QString expectedFigure(const TypedFigure& figure, const FigureRoom& room, const QString& held)
{
    QString typed = figure.text;
    const bool negative = typed.startsWith(u'-');
    if (negative)
        typed.remove(0, 1);
    if (figure.pasted)
        typed.remove(u',');
    const qsizetype point = typed.indexOf(u'.');
    const QString whole = point < 0 ? typed : typed.left(point);
    const QString decimals = point < 0 ? QString() : typed.mid(point + 1);
    const bool withSign = negative && room.sign;
    if (figure.pasted) {
        // A paste is taken whole or not at all.
        const qsizetype length = (withSign ? 1 : 0) + whole.size() + (decimals.isEmpty() ? 0 : decimals.size() + 1);
        const bool fits = whole.size() <= room.integerDigits && decimals.size() <= room.decimals && (!negative || room.sign)
                          && (room.width <= 0 || length <= room.width);
        return canonicalFigure(fits ? figure.text : held);
    }
    // Typed, each digit the integer part, the decimals or the width have no room for is refused;
    // without decimals "." does nothing and the digits after it go on into the integer part.
    const auto fits = [&room](const QString& kept, int more) { return room.width <= 0 || kept.size() + more <= room.width; };
    QString kept = withSign ? QStringLiteral("-") : QString();
    int wholeDigits = 0;
    for (const QChar digit : room.decimals > 0 ? whole : whole + decimals)
        if (wholeDigits < room.integerDigits && fits(kept, 1)) {
            kept += digit;
            ++wholeDigits;
        }
    if (room.decimals > 0 && point >= 0 && fits(kept, wholeDigits == 0 ? 2 : 1)) {
        kept += wholeDigits == 0 ? QStringLiteral("0.") : QStringLiteral(".");
        for (const QChar digit : decimals.left(room.decimals))
            if (fits(kept, 1))
                kept += digit;
    }
    return canonicalFigure(kept);
}

} // namespace testsupport
