// "客户信息": adds and modifies customers (table kehu).
#pragma once

#include "ledger/items/ItemEditor.h"

class BASE_hsxm_kh_Edit : public ItemEditor {
    Q_OBJECT
public:
    explicit BASE_hsxm_kh_Edit(QWidget* owner = nullptr);
};
