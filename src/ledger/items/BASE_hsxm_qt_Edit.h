// Adds and modifies the items of a user-defined category (the table named after it).
#pragma once

#include "ledger/items/ItemEditor.h"

class BASE_hsxm_qt_Edit : public ItemEditor {
    Q_OBJECT
public:
    explicit BASE_hsxm_qt_Edit(QWidget* owner = nullptr);
};
