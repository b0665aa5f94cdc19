/*
 * Builds a narrow pair of arrow buttons, up above down, and passes their clicks on as UpClick and
 * DownClick. It holds no value; what a step means is left to whoever uses it.
 */
#include "platform/ui/UpDown.h"

#include <QToolButton>
#include <QVBoxLayout>

UpDown::UpDown(QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const auto arrow = [this, column](Qt::ArrowType type) {
        auto* b = new QToolButton(this);
        b->setArrowType(type);
        b->setFixedSize(16, 11);
        // Clicking an arrow leaves the keyboard focus where it was, so the box being stepped keeps
        // it.
        b->setFocusPolicy(Qt::NoFocus);
        // Holding an arrow down repeats clicked, so one long press makes many steps.
        b->setAutoRepeat(true);
        column->addWidget(b);
        return b;
    };
    up_ = arrow(Qt::UpArrow);
    down_ = arrow(Qt::DownArrow);
    // The two arrows stay one pair beside the box, however tall its row grows.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(up_, &QToolButton::clicked, this, &UpDown::UpClick);
    connect(down_, &QToolButton::clicked, this, &UpDown::DownClick);
}
