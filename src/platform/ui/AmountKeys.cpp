// The amount box's key, clipboard and menu work on a line edit, and the plain line edits that a window
// keeps as figure boxes.
#include "platform/ui/AmountKeys.h"

#include "platform/ui/FigureEntry.h"
#include "platform/ui/KeyCodes.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QVariant>

namespace ui {

namespace AmountKeys {

AmountText Read(const QLineEdit* field, const AmountSettings& settings, bool locked)
{
    AmountText state;
    state.settings = settings;
    state.text = field->text();
    state.selStart = field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
    state.selLength = field->hasSelectedText() ? int(field->selectedText().size()) : 0;
    state.locked = locked;
    return state;
}

bool Write(QLineEdit* field, const AmountText& state)
{
    const bool changed = field->text() != state.text;
    if (changed)
        field->setText(state.text);
    if (state.selLength > 0)
        field->setSelection(state.selStart, state.selLength);
    else
        field->setCursorPosition(state.selStart);
    return changed;
}

void CopySelection(const QLineEdit* field)
{
    if (field->hasSelectedText())
        QApplication::clipboard()->setText(field->selectedText());
}

bool Paste(const QString& text, AmountText& state) { return state.paste(text); }

bool Edit(QKeyEvent* event, int code, const QLineEdit* field, AmountText& state)
{
    if (event->matches(QKeySequence::Copy)) {
        CopySelection(field);
        return false;
    }
    if (event->matches(QKeySequence::Cut)) {
        CopySelection(field);
        if (!state.locked && state.selLength > 0)
            state.deleteBackward();
        return true;
    }
    if (event->matches(QKeySequence::Paste)) {
        return Paste(QApplication::clipboard()->text(), state);
    }
    if (event->matches(QKeySequence::SelectAll)) {
        state.selStart = 0; // what is typed next replaces the figure
        state.selLength = int(state.text.size());
        return true;
    }
    if (code == vbKeyDelete || code == vbKeyBack) {
        if (state.locked)
            return false;
        if (code == vbKeyDelete)
            state.deleteForward();
        else
            state.deleteBackward();
        return true;
    }
    // The character the key types. Keys that type a control character (Enter, Escape, Ctrl with a
    // letter) are commands, not input: they leave a selected amount alone.
    const QString typed = event->text();
    if (typed.size() != 1 || typed.at(0).unicode() < 32 || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    state.typeCharacter(typed.at(0));
    return true;
}

void ShowMenu(QLineEdit* field, const QPoint& globalPos, bool locked, const std::function<void(const QString&)>& paste)
{
    QMenu menu(field);
    menu.addAction(QStringLiteral("复制(&C)"), field, [field] { CopySelection(field); })->setEnabled(field->hasSelectedText());
    menu.addAction(QStringLiteral("粘贴(&P)"), field, [paste] { paste(QApplication::clipboard()->text()); })->setEnabled(!locked);
    menu.exec(globalPos);
}

} // namespace AmountKeys

namespace amountkeys {

const char* const kSettingsProperty = "amountRules";

// The keys a figure box leaves to its field and window.
bool passesOn(int code)
{
    switch (code) {
    case vbKeyReturn:
    case vbKeyTab:
    case vbKeyLeft:
    case vbKeyRight:
    case vbKeyUp:
    case vbKeyDown:
    case vbKeyHome:
    case vbKeyEnd:
    case vbKeyPageUp:
    case vbKeyPageDown:
    case vbKeyEscape:
    case 0:
        return true;
    default:
        return false;
    }
}

class RulesFilter : public QObject {
public:
    RulesFilter(QLineEdit* field, const AmountSettings& settings) : QObject(field), settings_(settings) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* field = qobject_cast<QLineEdit*>(watched);
        if (!field)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress: return key(field, static_cast<QKeyEvent*>(event));
        case QEvent::ContextMenu:
            AmountKeys::ShowMenu(field, static_cast<QContextMenuEvent*>(event)->globalPos(), field->isReadOnly(),
                                 [this, field](const QString& text) { paste(field, text); });
            return true;
        case QEvent::MouseButtonRelease: {
            // The X11 selection paste goes through the rules too.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::MiddleButton)
                return false;
            field->setCursorPosition(field->cursorPositionAt(mouse->position().toPoint()));
            paste(field, QApplication::clipboard()->text(QClipboard::Selection));
            return true;
        }
        default: return false;
        }
    }

private:
    bool key(QLineEdit* field, QKeyEvent* event)
    {
        const int code = keyCode(*event);
        if (passesOn(code))
            return false;
        AmountText state = AmountKeys::Read(field, settings_, field->isReadOnly());
        if (AmountKeys::Edit(event, code, field, state))
            written(field, state);
        return true;
    }
    void paste(QLineEdit* field, const QString& text)
    {
        AmountText state = AmountKeys::Read(field, settings_, field->isReadOnly());
        if (AmountKeys::Paste(text, state))
            written(field, state);
    }
    static void written(QLineEdit* field, const AmountText& state)
    {
        if (AmountKeys::Write(field, state))
            emit field->textEdited(field->text());
    }

    AmountSettings settings_;
};

} // namespace amountkeys

void TypeAmounts(QLineEdit* field, const AmountSettings& settings)
{
    field->setProperty(amountkeys::kSettingsProperty,
                       QVariantList{settings.IntLen, settings.PreLen, settings.Commas, settings.Sign, settings.KeptAsTyped,
                                    settings.Width, settings.Percent});
    field->setAttribute(Qt::WA_InputMethodEnabled, false);
    field->setAcceptDrops(false); // a drop would bypass the rules
    EnterFigureSelected(field);
    field->installEventFilter(new amountkeys::RulesFilter(field, settings));
}

bool TypesAmounts(const QLineEdit* field) { return field->property(amountkeys::kSettingsProperty).isValid(); }

AmountSettings AmountSettingsOf(const QLineEdit* field)
{
    AmountSettings settings;
    const QVariantList kept = field->property(amountkeys::kSettingsProperty).toList();
    if (kept.size() == 7) {
        settings.IntLen = kept[0].toInt();
        settings.PreLen = kept[1].toInt();
        settings.Commas = kept[2].toBool();
        settings.Sign = kept[3].toBool();
        settings.KeptAsTyped = kept[4].toBool();
        settings.Width = kept[5].toInt();
        settings.Percent = kept[6].toBool();
    }
    return settings;
}

} // namespace ui
