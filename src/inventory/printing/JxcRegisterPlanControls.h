// The register windows' check before they load: the part of JxcRegisterPlan that works over a window.
#pragma once

class QWidget;

namespace JxcRegister {

// The checks before a register window loads: a printer installed, and the settings table, which the
// settings window makes when the book has none. False after the refusal.
bool ReadyToLoad(QWidget* owner);

} // namespace JxcRegister
