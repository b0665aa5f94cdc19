// Empty wheel hooks.
#include "shell/mdlScrollBar.h"

namespace mdlScrollBar {
void Hook(QWidget*) {}
void Unhook(QWidget*) {}
}
