// The controls both auxiliary-item dialogs share: the class combo with its two item-code combos
// and their picker buttons, and the currency combo.
#pragma once

#include <QString>

class QComboBox;
class QGridLayout;
class QPushButton;
class QWidget;

namespace books {

struct ItemRangeControls {
    QComboBox* cboFzhsClass = nullptr;
    QComboBox* cboFzhsList[2] = {};
    QPushButton* cmdFzhsList[2] = {};
    QComboBox* cboCurrency = nullptr;

    // Adds the rows to the grid from the row given (advanced past them) and fills the combos.
    void build(QWidget* dialog, QGridLayout* grid, int& row, const QString& lastCaption);
};

} // namespace books
