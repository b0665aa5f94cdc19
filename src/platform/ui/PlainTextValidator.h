// The key filter of a text box whose text is a summary, a name or a code: control characters typed or
// pasted in are dropped at once.
#pragma once

#include <QValidator>

namespace ui {

class PlainTextValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
};

} // namespace ui
