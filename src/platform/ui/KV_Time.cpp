// The date box: the part rules on keys, mouse and spinner, over a read-only field.
#include "platform/ui/KV_Time.h"

#include "platform/ui/BoxField.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"
#include "platform/vb/vb.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {
namespace {

// Keeps a date as one fixed 11-character text that is also its store: an edit splits the text into
// year, month and day, changes one part, writes the whole text back and selects that part again.
// The caret decides which part an edit touches, so caret and selection are state as much as the
// text is. Keys work in two halves: keyDown emits KeyDown, handles Enter and lets the field move
// its caret; keyUp then types a digit, resets the part or snaps to a neighbouring one. Mouse and
// spinner use the same helpers, and losing the focus can clear a half-filled date.
const QString kBlankDate = QStringLiteral("    年  月  日");

// Tests the length and the three marks, not what stands between them.
bool isLaidOut(const QString& text)
{
    return text.size() == 11 && text.at(4) == QChar(u'年') && text.at(7) == QChar(u'月') && text.at(10) == QChar(u'日');
}

int partValue(const QString& part) { return int(vb::Val(part)); }

// Asked apart from partValue because a blank part and a written 0 both count as 0, while spin
// steps them differently.
bool isBlank(const QString& part) { return part.trimmed().isEmpty(); }

} // namespace

// The field: read-only, so that no key edits it; the box acts on keys, clicks and leaving.
class DateField : public BoxField {
public:
    explicit DateField(KV_Time* box)
        : BoxField(box, [box](QKeyEvent* e) { box->keyDown(e); }, [box](QKeyEvent* e) { box->keyUp(e); }),
          box_(box)
    {
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // The base class must place the caret first: partAt reads the position this click sets,
        // not the one before it.
        QLineEdit::mousePressEvent(event);
        box_->tInRect_ = box_->partAt(box_->caret());
        box_->selectPart(KV_Time::Part(box_->tInRect_));
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLineEdit::mouseReleaseEvent(event);
        // A drag may have selected across parts. caret() takes the start of the selection, so a
        // drag from the month into the day ends on the month.
        box_->tInRect_ = box_->partAt(box_->caret());
        box_->selectPart(KV_Time::Part(box_->tInRect_));
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        QLineEdit::mouseDoubleClickEvent(event);
        // Replaces the word the base class has just selected, which need not match a part's
        // characters.
        box_->selectPart(box_->partAt(box_->caret()));
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        box_->leaveField();
    }

private:
    KV_Time* box_;
};

// Members are built in the order the class declares them, so spinner_ exists before the two
// buttons that take it as their parent. Qt's parent-child ownership deletes them all with the box.
KV_Time::KV_Time(QWidget* parent)
    : QWidget(parent), field_(new DateField(this)), spinner_(new QWidget(this)),
      up_(new QToolButton(spinner_)), down_(new QToolButton(spinner_))
{
    setFocusProxy(field_);
    setFocusPolicy(Qt::StrongFocus);
    field_->setReadOnly(true);
    // The parts stand in fixed character positions: blanks as wide as digits, as in the original's font.
    QFont mono(QStringLiteral("Noto Sans Mono CJK SC"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSizeF(field_->font().pointSizeF());
    field_->setFont(mono);
    // The box works from the key events of digits, which an active input method could take for its
    // own composing.
    field_->setAttribute(Qt::WA_InputMethodEnabled, false);
    field_->setAcceptDrops(false);
    field_->setContextMenuPolicy(Qt::NoContextMenu);
    field_->setText(kBlankDate);
    // setText leaves the caret at the end, which partAt reads as the day; this makes the first
    // digit typed go to the year.
    selectPart(Year);

    up_->setObjectName(QStringLiteral("UpDownUp"));
    down_->setObjectName(QStringLiteral("UpDownDown"));
    auto* layout = new QVBoxLayout(spinner_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* button : {up_, down_}) {
        button->setArrowType(button == up_ ? Qt::UpArrow : Qt::DownArrow);
        // A button that took the focus would make the field lose it, and leaveField would clear a
        // date still being filled in.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        // With their own size hints ignored, the two buttons share whatever height layOut gives
        // the spinner.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        layout->addWidget(button);
    }
    connect(up_, &QToolButton::clicked, this, [this] { spin(true); });
    connect(down_, &QToolButton::clicked, this, [this] { spin(false); });
    spinner_->hide();
    layOut(false);
}

KV_Time::~KV_Time() = default;

QWidget* KV_Time::field() const { return field_; }

// Counts the days from the first of the month to the first of the next: for 2024 and 2 that is 1
// February to 1 March, 29 days. December returns early, so month + 1 never has to run into the
// following year, which for 9999 would be 10000.
QString KV_Time::Maxday(const QString& Yearofdate, const QString& Monthofdate)
{
    const int year = isBlank(Yearofdate) ? 0 : partValue(Yearofdate);
    const int month = isBlank(Monthofdate) ? 1 : partValue(Monthofdate);
    if (month == 12)
        return QStringLiteral("31");
    try {
        const QDate first = vb::DateSerial(year, month, 1);
        return QString::number(first.daysTo(vb::DateSerial(year, month + 1, 1)));
    } catch (const vb::VbError&) {
        return QStringLiteral("31"); // a year the calendar does not hold (a text set by a window)
    }
}

QString KV_Time::ForeColor() const
{
    const QColor c = field_->palette().color(QPalette::Text);
    return QString::number(c.red() + c.green() * 256 + c.blue() * 65536);
}

// Takes the number apart as ForeColor puts it together, red in the lowest byte: 33023 is 255 +
// 128·256, so red 255, green 128, blue 0. Bits above the third byte are dropped.
void KV_Time::setForeColor(const QString& colorNumber)
{
    const auto number = static_cast<qint64>(vb::Val(colorNumber));
    QPalette palette = field_->palette();
    palette.setColor(QPalette::Text, QColor(int(number & 0xFF), int((number >> 8) & 0xFF), int((number >> 16) & 0xFF)));
    field_->setPalette(palette);
}

QString KV_Time::FontName() const { return field_->font().family(); }

void KV_Time::setFontName(const QString& name)
{
    QFont font = field_->font();
    font.setFamily(name);
    field_->setFont(font);
}

bool KV_Time::FontBold() const { return field_->font().bold(); }

void KV_Time::setFontBold(bool bold)
{
    QFont font = field_->font();
    font.setBold(bold);
    field_->setFont(font);
}

int KV_Time::FontSize() const { return qRound(field_->font().pointSizeF()); }

void KV_Time::setFontSize(int points)
{
    QFont font = field_->font();
    // Qt accepts only point sizes above zero.
    font.setPointSize(std::max(points, 1));
    field_->setFont(font);
}

QString KV_Time::Text() const { return field_->text(); }

void KV_Time::setText(const QVariant& value)
{
    std::optional<QDateTime> date;
    // A bare number is no date here, though the runtime reads it as a day count.
    if (!vb::IsNumeric(value))
        date = vb::toDateTime(value);
    if (date) {
        const QDate d = date->date();
        // Right-justified to the widths parts() cuts out again: 5 March 2024 becomes "2024年 3月
        // 5日".
        field_->setText(QString::number(d.year()).rightJustified(4) + u'年' + QString::number(d.month()).rightJustified(2)
                        + u'月' + QString::number(d.day()).rightJustified(2) + u'日');
    } else {
        // The given text stays visible, but parts() reads it as blank unless it has the layout, so
        // the next edit that writes replaces all of it.
        field_->setText(value.toString());
    }
    // A text set by the window puts the caret at the start, in the year.
    field_->setCursorPosition(0);
}

void KV_Time::setUpDownVis(bool visible)
{
    upDownVis_ = visible;
    layOut(true);
}

void KV_Time::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut(false);
}

// The spinner stands at the field's right edge, 300 twips wide.
void KV_Time::layOut(bool upDownJustSet)
{
    spinner_->setVisible(upDownVis_);
    if (!upDownVis_) {
        field_->setGeometry(rect());
        return;
    }
    // Right after setUpDownVis the field is 40 twips wider and the spinner 20 twips lower in
    // height than after a resize; the next resize brings the other sizes.
    const int fieldWidth = width() - twipsToPixels(upDownJustSet ? 260 : 300);
    field_->setGeometry(0, 0, std::max(fieldWidth, 0), height());
    const int spinnerHeight = upDownJustSet ? height() - twipsToPixels(20) : height();
    spinner_->setGeometry(field_->width(), 0, twipsToPixels(300), std::max(spinnerHeight, 0));
}

// A text not in the layout (set by a window) counts as the blank date for the part rules.
KV_Time::Parts KV_Time::parts() const
{
    const QString text = isLaidOut(field_->text()) ? field_->text() : kBlankDate;
    return {text.mid(0, 4), text.mid(5, 2), text.mid(8, 2)};
}

// Expects parts already padded to 4, 2 and 2 characters, else isLaidOut fails on the result. The
// caret ends up behind the text, so callers select their part again afterwards.
void KV_Time::setParts(const Parts& p) { field_->setText(p.year + u'年' + p.month + u'月' + p.day + u'日'); }

int KV_Time::caret() const
{
    return field_->hasSelectedText() ? field_->selectionStart() : field_->cursorPosition();
}

// Positions 0–4 are the year, 5–7 the month, the rest the day. A caret just before a mark still
// belongs to the part on its left.
KV_Time::Part KV_Time::partAt(int caret)
{
    if (caret <= 4)
        return Year;
    return caret <= 7 ? Month : Day;
}

void KV_Time::selectPart(Part part)
{
    switch (part) {
    case Year: field_->setSelection(0, 4); break;
    case Month: field_->setSelection(5, 2); break;
    case Day: field_->setSelection(8, 2); break;
    }
}

bool KV_Time::partEnabled(Part part) const
{
    return part == Year ? enableY_ : part == Month ? enableM_ : enableD_;
}

// Zero stands for "no value": blanks when emptyed_ is set, otherwise 1. Padding does not shorten,
// so callers keep the value within the part's width.
QString KV_Time::normalised(Part part, int value) const
{
    const int width = part == Year ? 4 : 2;
    if (value == 0)
        return emptyed_ ? QString(width, u' ') : QStringLiteral("1").rightJustified(width);
    return QString::number(value).rightJustified(width);
}

// Called after a year or month change: 31 March with the month set to 4 becomes 30 April. A blank
// day counts as 0 and stays blank. The former day is not remembered, so a later change does not
// bring it back.
void KV_Time::clampDay(Parts& p) const
{
    const QString maximum = Maxday(p.year, p.month);
    if (partValue(p.day) > partValue(maximum))
        p.day = normalised(Day, partValue(maximum));
}

// Keys reach the box from its field or, sent to the box itself, directly (tests, windows that forward).
void KV_Time::keyPressEvent(QKeyEvent* event)
{
    // While the field is passing this event on, the box leaves it to the parent widget instead of
    // running keyDown for it.
    if (field_->isPassingOn(event))
        event->ignore();
    else
        keyDown(event);
}

void KV_Time::keyReleaseEvent(QKeyEvent* event)
{
    if (field_->isPassingOn(event))
        event->ignore();
    else
        keyUp(event);
}

void KV_Time::keyDown(QKeyEvent* event)
{
    int code = keyCode(*event);
    int shift = shiftState(event->modifiers());
    // Handlers get references; a changed code steers the switch below, while a changed shift is
    // not read again.
    emit KeyDown(code, shift);
    switch (code) {
    case vbKeyReturn:
        event->accept();
        if (partAt(caret()) == Year) {
            selectPart(Month);
            tInRect_ = Month;
        } else if (partAt(caret()) == Month) {
            selectPart(Day);
            tInRect_ = Day;
        }
        return;
    case vbKeyUp:
    case vbKeyDown: {
        // Up and Down move the caret as Left and Right do in the original's single-line field.
        QKeyEvent moved(QEvent::KeyPress, code == vbKeyUp ? Qt::Key_Left : Qt::Key_Right, event->modifiers());
        field_->passKeyPress(&moved);
        event->accept();
        return;
    }
    case 0:
        // A handler has set Enter's code to 0: the key is used up here without moving on. Other
        // keys with code 0 still reach the field.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->accept();
            return;
        }
        break;
    default: break;
    }
    // The read-only field moves the caret, copies and lets Escape and the like travel on to the window.
    field_->passKeyPress(event);
}

// Reads the code afresh from the event, so a KeyDown handler that zeroed it does not stop a digit
// here. Shifted digit keys have digit codes too, so Shift+1 types 1.
void KV_Time::keyUp(QKeyEvent* event)
{
    const int code = keyCode(*event);
    if (code >= vbKey0 && code <= vbKey9)
        typeDigit(code - vbKey0);
    else if (code >= vbKeyNumpad0 && code <= vbKeyNumpad9)
        typeDigit(code - vbKeyNumpad0);
    else if (code == vbKeyDelete || code == vbKeyBack)
        resetPart();
    else if (code == vbKeyLeft || code == vbKeyUp)
        selectPart(caret() <= 7 ? Year : Month);
    else if ((code == vbKeyRight || code == vbKeyDown) && caret() > 0)
        selectPart(caret() <= 5 ? Month : Day);
}

void KV_Time::typeDigit(int digit)
{
    const Part part = partAt(caret());
    if (!partEnabled(part))
        return;
    Parts p = parts();
    const QString k = QString::number(digit);
    if (part == Year) {
        // The oldest digit drops out: "2024" and 5 give "0245", shown as " 245".
        p.year = normalised(Year, partValue((p.year + k).right(4)));
    } else {
        QString& target = part == Month ? p.month : p.day;
        const QString old = isBlank(target) ? QStringLiteral("00") : target;
        const int t = partValue((old + k).right(2));
        const int maximum = part == Month ? 12 : partValue(Maxday(p.year, p.month));
        // A digit that would make the part too large starts it anew.
        if (t != 0) {
            if (t <= maximum)
                target = normalised(part, t);
            else if (digit != 0)
                target = normalised(part, digit);
        }
    }
    if (part != Day)
        clampDay(p);
    setParts(p);
    selectPart(part);
}

void KV_Time::resetPart()
{
    const Part part = partAt(caret());
    if (!partEnabled(part))
        return;
    Parts p = parts();
    (part == Year ? p.year : part == Month ? p.month : p.day) = normalised(part, 0);
    setParts(p);
    selectPart(part);
}

// Steps one part without carrying into the others: month 12 goes up to 1 in the same year. The
// year stops at 9999 and at 0 instead of wrapping. A disabled part is still selected and focused,
// but keeps its value.
void KV_Time::spin(bool up)
{
    const Part part = partAt(caret());
    selectPart(part);
    field_->setFocus();
    if (!partEnabled(part))
        return;
    Parts p = parts();
    QString& target = part == Year ? p.year : part == Month ? p.month : p.day;
    const bool blank = isBlank(target);
    const int value = partValue(target);
    int next = value;
    if (part == Year) {
        if (up)
            next = blank ? 1 : (value == 9999 ? value : value + 1);
        else
            next = blank ? 0 : (value == 0 ? value : value - 1);
    } else {
        const int maximum = part == Month ? 12 : partValue(Maxday(p.year, p.month));
        // A value at or above the maximum goes up to 1; going down, 1 and anything above the
        // maximum land on the maximum.
        if (up)
            next = blank ? (part == Month ? 1 : 2) : (value < maximum ? value + 1 : 1);
        else
            next = blank ? maximum : (value > 1 && value <= maximum ? value - 1 : maximum);
    }
    target = normalised(part, next);
    if (part != Day)
        clampDay(p);
    setParts(p);
    selectPart(part);
}

// With the year enabled, one blank part clears the whole date: "2024年 3月  日" becomes blank. With
// the year disabled, a partial date stays.
void KV_Time::leaveField()
{
    const Parts p = parts();
    if (enableY_ && (isBlank(p.year) || isBlank(p.month) || isBlank(p.day)))
        field_->setText(kBlankDate);
}

} // namespace ui
