// Mouse-wheel hooks of the list, ledger and report windows; Qt scrolls with the wheel itself,
// so both are empty.
#pragma once

class QWidget;

namespace mdlScrollBar {
void Hook(QWidget* window);
void Unhook(QWidget* window);
}
