#include "platform/ui/WholeFigures.h"

#include <QApplication>
#include <QFontMetrics>
#include <QSet>
#include <QStyle>
#include <QTableView>

namespace ui {
namespace wholefigures {

constexpr QChar kDoesNotFitMark = u'#';
constexpr QChar kCut = QChar(0x2026); // …

bool isFigureMark(char16_t c)
{
    switch (c) {
    case u' ': case u',': case u'.': case u'-': case u'+': case u'%': case u'*': case u'(': case u')': case u'/': case u':':
        return true;
    default:
        return false;
    }
}

template <typename Chars>
bool isFigure(const Chars& text)
{
    bool digit = false;
    for (const auto c : text) {
        if (QChar(c).isDigit())
            digit = true;
        else if (!isFigureMark(QChar(c).unicode()))
            return false;
    }
    return digit;
}

// Whether the characters on both sides of position `at` belong to one number ("12,345.6" is one).
bool insideNumber(const QString& text, int at)
{
    if (at <= 0 || at >= text.size())
        return false;
    const QChar before = text.at(at - 1), after = text.at(at);
    const bool joins = before.isDigit() || ((before == u',' || before == u'.') && at >= 2 && text.at(at - 2).isDigit());
    return joins && (after.isDigit() || after == u',' || after == u'.');
}

} // namespace wholefigures

using wholefigures::insideNumber;
using wholefigures::isFigureMark;
using wholefigures::kCut;
using wholefigures::kDoesNotFitMark;

bool IsFigureText(QStringView text) { return wholefigures::isFigure(text); }

bool IsFigureText(QLatin1StringView text) { return wholefigures::isFigure(text); }

QString WholeText(const QString& text, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    // The blanks a text is padded with ("   小  计 ") are the first to go, before any of its words.
    if (const QString bare = text.trimmed(); bare.size() < text.size())
        return WholeText(bare, metrics, width);
    if (IsFigureText(text)) {
        const int mark = std::max(metrics.horizontalAdvance(kDoesNotFitMark), 1);
        return QString(std::max(width / mark, 1), kDoesNotFitMark);
    }
    const int room = width - metrics.horizontalAdvance(kCut);
    int keep = 0;
    while (keep < text.size() && metrics.horizontalAdvance(text.left(keep + 1)) <= room)
        ++keep;
    while (insideNumber(text, keep))
        --keep;
    return text.left(keep) + kCut;
}

QString DigitCellsText(const QString& digits, int cells)
{
    if (digits.size() <= cells)
        return digits;
    return QString(std::max(cells, 0), kDoesNotFitMark);
}

void WidenToContents(QTableView* view, int column)
{
    const QAbstractItemModel* model = view->model();
    if (!model)
        return;
    // Every row counts, not only those in view (which is all Qt's own size hint reads): a figure
    // below the fold would otherwise be shown as "#" once scrolled to. Each distinct text is
    // measured once.
    QSet<QString> measured;
    int needed = 0;
    for (int r = 0; r < model->rowCount(); ++r) {
        const QModelIndex index = model->index(r, column);
        const QString text = index.data().toString();
        if (measured.contains(text))
            continue;
        measured.insert(text);
        needed = std::max(needed, view->sizeHintForIndex(index).width());
    }
    if (view->showGrid())
        ++needed;
    if (needed > view->columnWidth(column))
        view->setColumnWidth(column, needed);
}

void WholeFigureDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // An option without a cell (a size hint) keeps the whole text, so that a column can be sized to it.
    if (!(option->features & QStyleOptionViewItem::HasDisplay) || option->text.isEmpty() || option->rect.isEmpty())
        return;
    const QStyle* style = option->widget ? option->widget->style() : QApplication::style();
    // The room the style leaves the text beside its margins (and a decoration, when there is one).
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, option, option->widget) + 1;
    int width = option->rect.width() - 2 * margin;
    if (option->features & QStyleOptionViewItem::HasDecoration)
        width -= option->decorationSize.width() + 2 * margin;
    option->text = WholeText(option->text, option->fontMetrics, width);
}

} // namespace ui
