/*
 * Strips control characters from a box's text in place. Both validate() and fixup() use the same
 * filter, and since validate() repairs the text itself, it reports every input as acceptable.
 */
#include "platform/ui/PlainTextValidator.h"

#include "platform/vb/PlainText.h"

namespace ui {

QValidator::State PlainTextValidator::validate(QString& input, int& pos) const
{
    // The part before the caret is filtered by itself because its new length is the new caret: one
    // character dropped from five moves pos from 5 to 4.
    const QString before = input.left(pos);
    const QString kept = vb::WithoutControlChars(before);
    input = kept + vb::WithoutControlChars(input.mid(pos));
    pos = int(kept.size());
    return Acceptable;
}

void PlainTextValidator::fixup(QString& input) const { input = vb::WithoutControlChars(input); }

} // namespace ui
