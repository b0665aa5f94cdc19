// The control's pictures under their resource names: "bmpBj" (the background, 640 x 480),
// "bmpMain_<n>a"/"b" (group n unselected/selected) and "bmpSub_<id>a"/"b" (a sub-function at
// rest/pressed). They are drawn from code with the boards' glyphs, once per name.
#pragma once

#include <QPixmap>
#include <QString>

namespace face {

// A null pixmap for a name the control has no picture under (there is no "bmpSub_54a").
QPixmap picture(const QString& name);

} // namespace face
