// The record navigation bar that stands for the original's data control: first, previous, next and
// last record. The window owns the records and moves itself; the bar only asks for a move.
#pragma once

#include <QWidget>

namespace ui {

class NavigationBar : public QWidget {
    Q_OBJECT
public:
    enum Move { First = 0, Previous = 1, Next = 2, Last = 3 };

    explicit NavigationBar(QWidget* parent = nullptr);

    // The position a move reaches among count records; previous and next stop at the ends.
    static int Target(int move, int position, int count);

signals:
    void moveRequested(int move);
};

} // namespace ui
