#include "platform/ui/AssetKeyBoxes.h"

#include "platform/ui/AmountKeys.h"
#include "platform/ui/FigureEntry.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MdlGdzc.h"
#include "platform/vb/vb.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace AssetKeyBoxes {

namespace keyboxes {

const char* const kEditorProperty = "assetKeyEditor";

class KeyFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (box && event->type() == QEvent::KeyPress)
            return Type(box, *static_cast<QKeyEvent*>(event));
        return QObject::eventFilter(watched, event);
    }
};

bool keptByTheBox(int code, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::ControlModifier)
        return true;
    switch (code) {
    case ui::vbKeyReturn:
    case ui::vbKeyTab:
    case ui::vbKeyLeft:
    case ui::vbKeyRight:
    case ui::vbKeyUp:
    case ui::vbKeyDown:
    case ui::vbKeyHome:
    case ui::vbKeyEnd:
    case ui::vbKeyEscape:
    case 0:
        return true;
    default:
        return false;
    }
}

} // namespace keyboxes

using keyboxes::KeyFilter;
using keyboxes::kEditorProperty;
using keyboxes::keptByTheBox;

// The figure boxes' rules: the cards store the grouped text "1,500.00" of an amount as the box shows
// it, a whole number (a life in years or months, a total of work) plainly, "12345678", within 8 digits,
// and the rate as it was typed, "6.8234", which its column (huilv, 7 characters) must hold whole.
ui::AmountSettings figureSettings(Editor editor)
{
    ui::AmountSettings settings;
    if (editor == Editor::Integer || editor == Editor::SignedInteger) {
        settings.IntLen = 8;
        settings.PreLen = 0;
    } else if (editor == Editor::Rate) {
        settings.IntLen = 7;
        settings.PreLen = 5;
        settings.KeptAsTyped = true;
        settings.Width = 7;
    } else {
        settings.Commas = true;
    }
    settings.Sign = editor == Editor::SignedAmount || editor == Editor::SignedInteger;
    return settings;
}

void Attach(QLineEdit* box, Editor editor)
{
    if (editor != Editor::Date) {
        ui::TypeAmounts(box, figureSettings(editor));
        return;
    }
    box->setProperty(kEditorProperty, int(editor));
    box->setReadOnly(true); // only the editor writes, so neither typing nor a paste reaches the text
    box->installEventFilter(new KeyFilter(box));
    ui::EnterFigureSelected(box);
}

bool Type(QLineEdit* box, const QKeyEvent& key)
{
    const QVariant kind = box->property(kEditorProperty);
    int code = ui::keyCode(key);
    if (!kind.isValid() || keptByTheBox(code, key.modifiers()))
        return false;
    const QString text = box->text();
    int selStart = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    const int selLength = int(box->selectedText().size());
    QString out = text;
    int caret = selStart;
    MdlGdzc::EditDateKey(code, selStart, selLength, text, out, caret);
    if (out != text) {
        box->setText(out);
        emit box->textEdited(out);
    }
    box->setCursorPosition(caret);
    return true;
}

void StepWhole(QLineEdit* box, bool up, long long lowest)
{
    const auto value = static_cast<long long>(vb::Val(QString(box->text()).remove(u',')));
    if (up ? value >= 99999999 : value <= lowest)
        return;
    box->setText(QString::number(value + (up ? 1 : -1)));
    emit box->textEdited(box->text());
    box->setCursorPosition(int(box->text().size()));
}

} // namespace AssetKeyBoxes
