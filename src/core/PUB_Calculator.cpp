// The calculator window: its buttons and keys, the display, and the hand-back of the displayed text.
#include "core/PUB_Calculator.h"

#include "core/FormRegistry.h"
#include "core/UIPublic.h"
#include "platform/ui/KeyCodes.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

// Registered with the default Program lifetime, so closing the book leaves an open calculator
// alone. The registered name is the same text as the object name set in the constructor.
CORVANE_REGISTER_FORM(PUB_Calculator)

namespace {

// One button of the keypad: index is the number Calculator::press takes, the rest its caption and
// grid cell. Only the top row uses a columnSpan above 1.
struct CalculatorKeyCap {
    int index;
    const char16_t* caption;
    int row, column, columnSpan;
};

// The keypad as it stands in the window: memory keys on the left, clear keys on top.
constexpr CalculatorKeyCap kKeyCaps[] = {
    {Calculator::Backspace, u"←", 0, 1, 2}, {Calculator::ClearEntry, u"CE", 0, 3, 2}, {Calculator::Clear, u"C", 0, 5, 1},
    {Calculator::MemoryClear, u"MC", 1, 0, 1}, {Calculator::Seven, u"7", 1, 1, 1}, {Calculator::Eight, u"8", 1, 2, 1},
    {Calculator::Nine, u"9", 1, 3, 1}, {Calculator::Divide, u"/", 1, 4, 1}, {Calculator::SquareRoot, u"√", 1, 5, 1},
    {Calculator::MemoryRecall, u"MR", 2, 0, 1}, {Calculator::Four, u"4", 2, 1, 1}, {Calculator::Five, u"5", 2, 2, 1},
    {Calculator::Six, u"6", 2, 3, 1}, {Calculator::Multiply, u"*", 2, 4, 1}, {Calculator::Percent, u"%", 2, 5, 1},
    {Calculator::MemoryStore, u"MS", 3, 0, 1}, {Calculator::One, u"1", 3, 1, 1}, {Calculator::Two, u"2", 3, 2, 1},
    {Calculator::Three, u"3", 3, 3, 1}, {Calculator::Subtract, u"-", 3, 4, 1}, {Calculator::Reciprocal, u"1/x", 3, 5, 1},
    {Calculator::MemoryAdd, u"M+", 4, 0, 1}, {Calculator::Zero, u"0", 4, 1, 1}, {Calculator::ChangeSign, u"+/-", 4, 2, 1},
    {Calculator::Point, u".", 4, 3, 1}, {Calculator::Add, u"+", 4, 4, 1}, {Calculator::Equals, u"=", 4, 5, 1},
};

// Pixels; the constructor derives the width of the wide keys from these too.
constexpr int kKeyWidth = 46;
constexpr int kKeyHeight = 30;
constexpr int kKeySpacing = 4;

} // namespace

// Builds the labels, the keypad and Go, then calls refresh() last, since that writes to all three.
PUB_Calculator::PUB_Calculator(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PUB_Calculator"));
    setWindowTitle(QStringLiteral("Corvane软件(计算器)"));
    setWindowIcon(UIPublic::AppIcon());
    setMouseTracking(true);

    display_ = new QLabel(this);
    display_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    display_->setFrameShape(QFrame::Panel);
    display_->setFrameShadow(QFrame::Sunken);
    display_->setMinimumHeight(28);
    QFont big = display_->font();
    big.setPointSize(big.pointSize() + 3);
    display_->setFont(big);
    memory_ = new QLabel(this);
    memory_->setFrameShape(QFrame::Panel);
    memory_->setFrameShadow(QFrame::Sunken);

    auto* keypad = new QGridLayout;
    keypad->setSpacing(kKeySpacing);
    // The memory indicator takes cell 0,0, which no key cap uses: the top row of keys starts in
    // column 1.
    memory_->setFixedSize(kKeyWidth, kKeyHeight);
    keypad->addWidget(memory_, 0, 0);
    for (const auto& cap : kKeyCaps) {
        auto* b = new QPushButton(QString::fromUtf16(cap.caption), this);
        // Push buttons in a dialog are auto-default, which would let Enter click one of them; here
        // Enter has to mean the = key.
        b->setAutoDefault(false);
        // A wide key also covers the gaps it spans: two columns give 46 * 2 + 4 = 96 pixels, flush
        // with the single keys below.
        b->setFixedSize(kKeyWidth * cap.columnSpan + kKeySpacing * (cap.columnSpan - 1), kKeyHeight);
        // Without tracking, a move over the button with no mouse button held would not be
        // reported, and mouseMoveEvent depends on such moves.
        b->setMouseTracking(true);
        // The focused button gets a key before the window does, so the filter has to see it first.
        b->installEventFilter(this);
        // The index is copied into the lambda, as cap is gone once the loop ends.
        connect(b, &QPushButton::clicked, this, [this, index = cap.index] { press(index); });
        // Stored under the calculator's own index, so handleKey and the focus calls find a button
        // by the number they press. at() throws on an index outside the array.
        buttons_.at(std::size_t(cap.index)) = b;
        keypad->addWidget(b, cap.row, cap.column, 1, cap.columnSpan);
    }
    go_ = new QPushButton(QStringLiteral("&Go"), this);
    go_->setAutoDefault(false);
    go_->installEventFilter(this);
    connect(go_, &QPushButton::clicked, this, &PUB_Calculator::confirm);

    auto* layout = new QGridLayout(this);
    layout->addWidget(display_, 0, 0);
    layout->addLayout(keypad, 1, 0);
    layout->addWidget(go_, 2, 0, Qt::AlignRight);
    // Holds the window at the size its layout asks for, so the operator cannot stretch it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    refresh();
}

QString PUB_Calculator::display() const { return display_->text(); }
QString PUB_Calculator::memoryIndicator() const { return memory_->text(); }

// Clicks and keys both end here. The calculator changes first, the labels are then read from it,
// and focus returns to =, so a clicked digit does not keep it.
void PUB_Calculator::press(int index)
{
    calculator_.press(index);
    refresh();
    buttons_.at(Calculator::Equals)->setFocus();
}

void PUB_Calculator::refresh()
{
    display_->setText(calculator_.display());
    memory_->setText(calculator_.memoryIndicator());
    // A message in the display is never handed back as a number.
    go_->setEnabled(calculator_.showsNumber());
}

// The text is stored before accept(), which ends the modal show and lets the opener read it.
// Closing the window any other way leaves isConfirm_ false and sValue_ empty.
void PUB_Calculator::confirm()
{
    // Repeats the condition that enables Go, so a call made while a message is displayed takes
    // nothing.
    if (!calculator_.showsNumber())
        return;
    sValue_ = calculator_.display();
    isConfirm_ = true;
    accept();
}

// The keys of the buttons: the symbol keys by the character they type, so that the keypad and the
// main keyboard agree; the others by their key codes.
int PUB_Calculator::buttonForKey(const QKeyEvent& event)
{
    const int code = ui::keyCode(event);
    const bool ctrl = event.modifiers().testFlag(Qt::ControlModifier);
    // Ctrl combinations are settled here alone: Ctrl+5 gives -1 and does not type a 5.
    if (ctrl) {
        switch (code) {
        // Letter codes follow the alphabet from vbKeyA, so L lies 11 above it.
        case ui::vbKeyA + ('L' - 'A'): return Calculator::MemoryClear;
        case ui::vbKeyA + ('R' - 'A'): return Calculator::MemoryRecall;
        case ui::vbKeyA + ('M' - 'A'): return Calculator::MemoryStore;
        case ui::vbKeyA + ('P' - 'A'): return Calculator::MemoryAdd;
        default: return -1;
        }
    }
    // Tested before the typed text, because Escape, Backspace and Return also type one control
    // character, which the symbol switch would turn down.
    switch (code) {
    case ui::vbKeyEscape: return Calculator::Clear;
    case ui::vbKeyDelete: return Calculator::ClearEntry;
    case ui::vbKeyBack: return Calculator::Backspace;
    case ui::vbKeyReturn: return Calculator::Equals;
    // F1 + 8 is F9.
    case ui::vbKeyF1 + 8: return Calculator::ChangeSign;
    default: break;
    }
    const QString typed = event.text();
    // Arrows, function keys and the like type nothing, so they are no calculator key.
    if (typed.size() != 1)
        return -1;
    const QChar ch = typed.at(0);
    // isDigit() also accepts digits of other scripts; the limit of 128 keeps this to 0 to 9.
    if (ch.isDigit() && ch.unicode() < 128)
        return Calculator::digitButton(ch.digitValue());
    // Upper-casing matters for the letter alone: r and R both give 1/x.
    switch (ch.toUpper().unicode()) {
    case u'@': return Calculator::SquareRoot;
    case u'/': return Calculator::Divide;
    case u'%': return Calculator::Percent;
    case u'*': return Calculator::Multiply;
    case u'R': return Calculator::Reciprocal;
    case u'-': return Calculator::Subtract;
    case u'=': return Calculator::Equals;
    case u'+': return Calculator::Add;
    case u'.': return Calculator::Point;
    default: return -1;
    }
}

// Returns false for a key that belongs to no button, leaving the event to the caller's default
// handling.
bool PUB_Calculator::handleKey(const QKeyEvent& event)
{
    const int index = buttonForKey(event);
    if (index < 0)
        return false;
    // The button shows itself pushed for a moment; the window keeps running meanwhile.
    QPushButton* b = buttons_.at(std::size_t(index));
    // setDown only changes the look and emits no click, hence the separate press() below.
    b->setDown(true);
    // The button is the timer's context, so the call is dropped if the window is destroyed within
    // the 100 ms.
    QTimer::singleShot(100, b, [b] { b->setDown(false); });
    press(index);
    return true;
}

// Returning true ends the event, so a handled key neither works the focused button nor travels on
// to keyPressEvent to be counted twice.
bool PUB_Calculator::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<const QKeyEvent&>(*event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void PUB_Calculator::keyPressEvent(QKeyEvent* event)
{
    // Escape is the C key here, not the window's close.
    if (!handleKey(*event))
        QDialog::keyPressEvent(event);
}

// Moving the mouse over the window takes focus back to =, for instance after Tab had put it on Go.
void PUB_Calculator::mouseMoveEvent(QMouseEvent* event)
{
    buttons_.at(Calculator::Equals)->setFocus();
    QDialog::mouseMoveEvent(event);
}

void PUB_Calculator::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    buttons_.at(Calculator::Equals)->setFocus();
}

void PUB_Calculator::changeEvent(QEvent* event)
{
    // This event comes on losing activation as well; isActiveWindow() lets only the gain through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        buttons_.at(Calculator::Equals)->setFocus();
    QDialog::changeEvent(event);
}
