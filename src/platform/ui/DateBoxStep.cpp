/*
 * Steps a date box through MdlGdzc and writes the result back.
 */
#include "platform/ui/DateBoxStep.h"

#include "platform/ui/MdlGdzc.h"

#include <QLineEdit>

namespace DateBoxStep {

void Step(QLineEdit* box, bool up)
{
    box->setFocus();
    QString stepped;
    int caret = box->cursorPosition();
    (up ? MdlGdzc::StepDateUp : MdlGdzc::StepDateDown)(box->text(), box->cursorPosition(), stepped, caret);
    box->setText(stepped);
    // Set after the text, since setText moves the caret to the end.
    box->setCursorPosition(caret);
}

} // namespace DateBoxStep
