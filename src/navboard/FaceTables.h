// What the navigation control shows, as data: the slots of each function group per face, the caption
// and picture of each sub-function id, and the group pictures. The control and its pictures read these.
#pragma once

#include "platform/ui/Glyphs.h"

#include <QString>

namespace face {

// Slots first to last of a group laid out in rows x columns; all -1 for a group without layout.
struct GroupLayout {
    int first = -1;
    int last = -1;
    int rows = -1;
    int columns = -1;
    bool exists() const { return first >= 0; }
};

// faceStatus 0 accounting, 1 business; group -1 is the initialisation layout of that face.
GroupLayout groupLayout(int faceStatus, int group, bool isEnterNext, bool isFAStarted);

// The caption of a sub-function id (the string table of the control); empty for an unknown id.
QString caption(int subFunctionId);
// The glyph of a sub-function's pictures; false when the id has no pictures of its own (54).
bool subFunctionGlyph(int subFunctionId, ui::Glyph& glyph);
// Name and glyph of group picture n (0 and 80 the initialisation pictures, 1-8 and 81-86 the groups).
bool groupPicture(int n, QString& name, ui::Glyph& glyph);

} // namespace face
