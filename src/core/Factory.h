// Creates the small shared objects: book settings, the chart and period helpers, error labels and
// the mouse pointer.
#pragma once

#include "core/CAccount.h"
#include "core/CBaseInfo.h"
#include "core/CErrorLabel.h"
#include "core/CMouse.h"
#include "core/CPeriod.h"

#include <memory>

class QComboBox;
class QLabel;

namespace Factory {

// A pointer guard that has already set the pointer; the old one comes back when it is released.
std::unique_ptr<CMouse> NewMouse(int pointer);
std::unique_ptr<CErrorLabel> NewErrorLabel(QLabel* label, int height);
// A fresh snapshot of the open book's settings (Init has run).
std::unique_ptr<CBaseInfo> NewBaseInfo();
std::unique_ptr<CAccount> NewAccount();
// A period object starting at the month that has filled the box.
std::unique_ptr<CPeriod> NewPeriod(QComboBox* box, int startingMonth);

} // namespace Factory
