// Empty wheel hooks.
#include "core/mdlScrollBar.h"

namespace mdlScrollBar {
void Hook(QWidget*) {}
void Unhook(QWidget*) {}
}
