// "供应商信息": adds and modifies suppliers (table gys).
#pragma once

#include "ledger/items/ItemEditor.h"

class BASE_hsxm_gys_Edit : public ItemEditor {
    Q_OBJECT
public:
    explicit BASE_hsxm_gys_Edit(QWidget* owner = nullptr);
};
