// The record navigation bar.
#include "platform/ui/NavigationBar.h"

#include <QHBoxLayout>
#include <QPushButton>

#include <algorithm>

namespace ui {

NavigationBar::NavigationBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Data1"));
    auto* moves = new QHBoxLayout(this);
    moves->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char*, int> moveButtons[] = {{"|◀", First}, {"◀", Previous}, {"▶", Next}, {"▶|", Last}};
    for (const auto& [caption, move] : moveButtons) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        // Inside a dialog a push button is auto-default, and Enter could then trigger a move.
        b->setAutoDefault(false);
        b->setFixedWidth(36);
        moves->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, move = move] { emit moveRequested(move); });
    }
}

// With 5 records, Next from 4 stays at 4 and Previous from 0 stays at 0. With count 0, Next and
// Last give -1, so the result is an index only when there is a record. Any other move value counts
// as Last.
int NavigationBar::Target(int move, int position, int count)
{
    const int last = count - 1;
    switch (move) {
    case First: return 0;
    case Previous: return std::max(position - 1, 0);
    case Next: return std::min(position + 1, last);
    default: return last;
    }
}

} // namespace ui
