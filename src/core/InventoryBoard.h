// The inventory module's navigation board is a control of the main program; the module window reaches
// it through this seam, so the subsystem needs nothing of the shell. Without a board (tests of the
// subsystem) the window keeps its board state alone.
#pragma once

#include <functional>
#include <memory>

class QWidget;

class InventoryBoard {
public:
    virtual ~InventoryBoard() = default;
    virtual QWidget* widget() = 0;
    // The four status properties, then the board's own redraw.
    virtual void apply(int faceStatus, int accountStatus, int version, int standalone) = 0;

    // Raised with the board's function or assist number.
    std::function<void(int)> onFunction;
    std::function<void(int)> onAssist;

    using Maker = std::function<std::unique_ptr<InventoryBoard>(QWidget* parent)>;
    static void setMaker(Maker maker);
    // Null while the program has given no board.
    static std::unique_ptr<InventoryBoard> make(QWidget* parent);
};
