// The amount box widget: an inner field that never edits by itself outside text mode, the key rules,
// and the clipboard and drops routed through the same rules as typing.
#include "platform/ui/AmountBox.h"

#include "platform/ui/AmountKeys.h"
#include "platform/ui/BoxField.h"
#include "platform/ui/FigureEntry.h"
#include "platform/ui/KeyCodes.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>

namespace ui {

// The inner field hands its keys, drops and clipboard to the box.
class AmountField : public BoxField {
public:
    explicit AmountField(AmountBox* box)
        : BoxField(box, [box](QKeyEvent* e) { box->keyDown(e); }, [box](QKeyEvent* e) { box->keyUp(e); }),
          box_(box)
    {
    }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        BoxField::focusInEvent(event);
        if (!box_->alpha_)
            entry_.focusIn(this, event->reason());
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        entry_.focusOut();
        BoxField::focusOutEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (!entry_.mousePress(event))
            QLineEdit::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!entry_.mouseMove())
            QLineEdit::mouseMoveEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (box_->alpha_)
            QLineEdit::mouseDoubleClickEvent(event);
        else
            entry_.doubleClick(this);
        emit box_->DblClick();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (entry_.mouseRelease(event))
            return;
        // The X11 selection paste goes through the rules too.
        if (event->button() == Qt::MiddleButton && !box_->alpha_) {
            box_->setselstart(cursorPositionAt(event->pos()));
            box_->pasteText(QApplication::clipboard()->text(QClipboard::Selection));
            return;
        }
        QLineEdit::mouseReleaseEvent(event);
    }
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        if (box_->alpha_) {
            QLineEdit::contextMenuEvent(event);
            return;
        }
        AmountKeys::ShowMenu(this, event->globalPos(), box_->locked_, [this](const QString& text) { box_->pasteText(text); });
    }
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (box_->alpha_)
            QLineEdit::dragEnterEvent(event);
        else if (event->mimeData()->hasText() && !box_->locked_)
            event->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        if (box_->alpha_)
            QLineEdit::dragMoveEvent(event);
        else
            event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* event) override
    {
        if (box_->alpha_) {
            QLineEdit::dropEvent(event);
            return;
        }
        box_->setSelLength(0);
        box_->setselstart(cursorPositionAt(event->position().toPoint()));
        box_->pasteText(event->mimeData()->text());
        event->acceptProposedAction();
    }

private:
    AmountBox* box_;
    FigureEntry entry_;
};

AmountBox::AmountBox(QWidget* parent, Variant variant)
    : QWidget(parent), variant_(variant), field_(new AmountField(this))
{
    setFocusProxy(field_);
    setFocusPolicy(Qt::StrongFocus);
    field_->setAttribute(Qt::WA_InputMethodEnabled, false);
    field_->setAcceptDrops(true);
    field_->setText(QStringLiteral("0.00"));
    field_->setCursorPosition(0);
    field_->move(0, 0);
    connect(field_, &QLineEdit::textChanged, this, &AmountBox::TextChanged);
}

AmountBox::~AmountBox() = default;

QLineEdit* AmountBox::field() const { return field_; }

void AmountBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    field_->setGeometry(rect());
}

AmountText AmountBox::current() const { return AmountKeys::Read(field_, settings_, locked_); }

void AmountBox::apply(const AmountText& state) { AmountKeys::Write(field_, state); }

double AmountBox::GetValue() const { return current().value(); }

void AmountBox::SetValue(double value)
{
    AmountText state = current();
    state.setValue(value);
    apply(state);
}

QString AmountBox::Text() const { return field_->text(); }

void AmountBox::setText(const QString& text)
{
    if (alpha_) {
        field_->setText(text);
        field_->setCursorPosition(0);
        return;
    }
    AmountText state = current();
    state.setTextValue(text);
    apply(state);
}

void AmountBox::reformat() { SetValue(GetValue()); }

void AmountBox::setIntLen(int digits)
{
    settings_.IntLen = digits;
    if (variant_ == Kongjian)
        setMaxLength(0);
    reformat();
}

void AmountBox::setPreLen(int decimals)
{
    settings_.PreLen = std::max(decimals, 0);
    if (variant_ == Kongjian)
        setMaxLength(0);
    reformat();
}

void AmountBox::setCommas(bool on)
{
    settings_.Commas = on;
    reformat();
}

void AmountBox::setSign(bool on)
{
    settings_.Sign = on;
    reformat();
}

void AmountBox::setAlpha(bool on)
{
    alpha_ = on;
    // Number boxes take no input-method text; a text box does.
    field_->setAttribute(Qt::WA_InputMethodEnabled, on);
    field_->setReadOnly(on && locked_);
    if (!on) {
        maxLength_ = 0;
        reformat();
    }
    applyMaxLength();
}

QColor AmountBox::ForeColor() const { return field_->palette().color(QPalette::Text); }

void AmountBox::setForeColor(const QColor& color)
{
    QPalette palette = field_->palette();
    palette.setColor(QPalette::Text, color);
    field_->setPalette(palette);
}

QColor AmountBox::BackColor() const { return field_->palette().color(QPalette::Base); }

void AmountBox::setBackColor(const QColor& color)
{
    QPalette palette = field_->palette();
    palette.setColor(QPalette::Base, color);
    field_->setPalette(palette);
}

bool AmountBox::EnableD() const { return field_->isEnabled(); }
void AmountBox::setEnableD(bool on) { field_->setEnabled(on); }
bool AmountBox::txtEnable() const { return field_->isEnabled(); }
void AmountBox::setTxtEnable(bool on) { field_->setEnabled(on); }
QFont AmountBox::Font() const { return field_->font(); }

void AmountBox::setLocked(bool on)
{
    locked_ = on;
    // Outside text mode the field stays editable, so that its caret shows; the rules test Locked.
    field_->setReadOnly(alpha_ && on);
}

int AmountBox::selstart() const
{
    return field_->hasSelectedText() ? field_->selectionStart() : field_->cursorPosition();
}

void AmountBox::setselstart(int position)
{
    field_->setCursorPosition(std::clamp(position, 0, int(field_->text().size())));
}

int AmountBox::SelLength() const { return field_->hasSelectedText() ? int(field_->selectedText().size()) : 0; }

void AmountBox::setSelLength(int length)
{
    const int start = selstart();
    if (length > 0)
        field_->setSelection(start, length);
    else
        field_->setCursorPosition(start);
}

QString AmountBox::SelText() const { return field_->selectedText(); }

void AmountBox::setSelText(const QString& text)
{
    if (alpha_) {
        if (!locked_)
            field_->insert(text);
        return;
    }
    pasteText(text);
}

void AmountBox::setMaxLength(int length)
{
    maxLength_ = alpha_ ? std::max(length, 0) : 0;
    applyMaxLength();
}

void AmountBox::applyMaxLength()
{
    // Qt's field holds nothing at length 0; the original's 0 is no limit. Outside text mode the
    // formatted text is never cut.
    const bool limited = variant_ == Kongjian && alpha_ && maxLength_ > 0;
    field_->setMaxLength(limited ? maxLength_ : 32767);
}

// Keys reach the box from its field or, sent to the box itself, directly (tests, windows that forward).
void AmountBox::keyPressEvent(QKeyEvent* event)
{
    if (field_->isPassingOn(event))
        event->ignore();
    else
        keyDown(event);
}

void AmountBox::keyReleaseEvent(QKeyEvent* event)
{
    if (field_->isPassingOn(event))
        event->ignore();
    else
        keyUp(event);
}

void AmountBox::keyDown(QKeyEvent* event)
{
    int code = keyCode(*event);
    int shift = shiftState(event->modifiers());
    if (alpha_) {
        emit KeyDown(code, shift);
        if (code != 0)
            field_->passKeyPress(event);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        event->ignore(); // the window's cancel button
        return;
    }
    event->accept();
    numericKeyDown(event, code, shift);
}

void AmountBox::numericKeyDown(QKeyEvent* event, int code, int shift)
{
    const int original = code;
    if (code == vbKeyHome || code == vbKeyEnd) {
        field_->passKeyPress(event);
        return;
    }
    if (navigate(code, shift)) {
        if (code != 0)
            field_->passKeyPress(event);
        return;
    }
    AmountText state = current();
    if (AmountKeys::Edit(event, original, field_, state))
        apply(state);
}

// The navigation keys: true for Left and Right when the caret moves inside the field (the code then
// says whether the field still moves it), false when the key was handled or is no navigation key.
bool AmountBox::navigate(int& code, int shift)
{
    const int original = code;
    switch (original) {
    case vbKeyDown:
    case vbKeyUp:
    case vbKeyPageDown:
    case vbKeyPageUp:
    case vbKeyReturn: {
        emit KeyDown(code, shift);
        if (original == vbKeyDown)
            emit DownPressed();
        else if (original == vbKeyUp)
            emit UpPressed();
        else if (original == vbKeyPageDown)
            emit PgDnPressed();
        else if (original == vbKeyPageUp)
            emit PgUpPressed();
        else
            emit ReturnPressed();
        return false;
    }
    case vbKeyLeft:
    case vbKeyRight: {
        emit KeyDown(code, shift);
        const bool nothingSelected = SelLength() == 0;
        if (original == vbKeyLeft && nothingSelected && selstart() == 0) {
            emit LeftPressed();
            return false;
        }
        if (original == vbKeyRight && nothingSelected && selstart() == field_->text().size()) {
            emit RightPressed();
            return false;
        }
        return true;
    }
    default: return false;
    }
}

void AmountBox::keyUp(QKeyEvent* event)
{
    if (event->isAutoRepeat())
        return;
    int code = keyCode(*event);
    int shift = shiftState(event->modifiers());
    emit KeyUp(code, shift);
    if (alpha_)
        field_->passKeyRelease(event);
}

void AmountBox::pasteText(const QString& text)
{
    if (alpha_) {
        if (!locked_)
            field_->insert(text);
        return;
    }
    AmountText state = current();
    if (AmountKeys::Paste(text, state))
        apply(state);
}

void AmountBox::copySelection() const { AmountKeys::CopySelection(field_); }

} // namespace ui
