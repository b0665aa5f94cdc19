// Faces, layout, painting and mouse rules of the navigation boards.
#include "shell/NavBoard.h"

#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

// Fixed band, bar and button sizes in pixels. layout() lets the space right of the bar and below
// the strips stretch with the window.
constexpr int kTopHeight = 98, kTopLeftWidth = 285;
constexpr int kStripHeight = 38, kBarWidth = 212;
constexpr QSize kButtonSize(172, 35), kPanelSize(504, 460), kInitSize(138, 328), kPictureSize(80, 80);
// An assist item's clickable height. With items 300 twips apart, which is 20 pixels at 15 twips to
// the pixel, 14 leaves a gap of 6 between neighbours.
constexpr int kAssistWidth = 184, kAssistItemHeight = 14;

// Blends channel by channel: t = 0 gives a, t = 1 gives b, and t must stay between them. A red of
// 0.2 mixed with white at 0.93 becomes 0.2 + 0.8 * 0.93 = 0.944, the pale tint behind a function
// panel. Alpha is not carried over; the result is opaque.
QColor mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// Sizes are in pixels, not points, so text keeps its proportion to the fixed pixel layout whatever
// the screen's resolution setting.
QFont pixelFont(int pixels, bool bold = false)
{
    QFont f = QApplication::font();
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// Fills a triangle in the current pen's colour, with its point at tip and its two barbs laid back
// towards from.
void drawArrowHead(QPainter& p, QPointF tip, QPointF from)
{
    const QLineF line(tip, from);
    // QLineF measures angles counter-clockwise with y upwards, while the painter's y runs down,
    // hence the minus before each sine. For tip (100,50) and from (80,50) the angle is 180
    // degrees, and the barbs, 9 pixels long and 0.45 radians to either side, end near (91.9,53.9)
    // and (91.9,46.1).
    const double a = line.angle() * M_PI / 180.0;
    QPolygonF head;
    head << tip << tip + QPointF(std::cos(a + 0.45) * 9, -std::sin(a + 0.45) * 9)
         << tip + QPointF(std::cos(a - 0.45) * 9, -std::sin(a - 0.45) * 9);
    p.save();
    p.setBrush(p.pen().color());
    p.drawPolygon(head);
    p.restore();
}

} // namespace

// The base class takes the description before the source, the reverse of this constructor. Both
// are strings, so the compiler would not notice a swap.
NavBoardError::NavBoardError(int number, const QString& source, const QString& description)
    : errors::NumberedError(number, description, source)
{
}

NavBoard::NavBoard(Vocabulary vocabulary, QWidget* parent) : QWidget(parent), vocab_(std::move(vocabulary))
{
    // Without tracking, Qt sends move events only while a button is held, and the hover mark in
    // mouseMoveEvent would not follow a free pointer.
    setMouseTracking(true);
    // Gives the board a usable size before it is shown, so the rectangles and hit tests work
    // without a window on screen. Called from a constructor, sizeHint() is this class's own, even
    // if a subclass overrides it.
    resize(sizeHint());
}

void NavBoard::addAssistColumn(std::vector<AssistItem>& items, int panel, int left, int top,
                               std::initializer_list<std::pair<int, const char16_t*>> entries)
{
    for (const auto& [number, caption] : entries) {
        items.push_back({number, QString::fromUtf16(caption), panel, QPoint(left, top)});
        top += 300;
    }
}

// ---- model ----

void NavBoard::HideAssist(int number)
{
    // Nothing takes a number out of this set, so later changes of face or group leave the item
    // hidden. Adding the same number twice has no further effect.
    hiddenAssists_.insert(number);
    update();
}

QList<int> NavBoard::visibleFunctions() const
{
    QList<int> numbers;
    for (const auto& f : vocab_.functions)
        if (functionVisible(f))
            numbers << f.number;
    return numbers;
}

QList<int> NavBoard::visibleAssistItems() const
{
    QList<int> numbers;
    for (const auto& a : vocab_.assists)
        if (assistVisible(a))
            numbers << a.number;
    return numbers;
}

// Applies the same conditions as the arrow loop in paintFunctionPanel, and the two must change
// together or the model will report arrows that are not drawn. Rings are left out because they
// join no pair of functions.
QList<QPair<int, int>> NavBoard::visibleArrows() const
{
    QList<QPair<int, int>> arrows;
    for (const auto& a : vocab_.arrows) {
        if (!panelShown(a.panel) || a.kind == ArrowKind::Ring)
            continue;
        const FunctionItem* from = function(a.from);
        const FunctionItem* to = function(a.to);
        // Even with toPlaceOnly the target must exist in the vocabulary, since its position is
        // where the arrow ends; it is merely allowed to be hidden.
        if (from && from->shown && to && (to->shown || a.toPlaceOnly))
            arrows << qMakePair(a.from, a.to);
    }
    return arrows;
}

QString NavBoard::groupName(int group) const { return vocab_.groupNames.value(group); }

QString NavBoard::functionLabel(int number) const
{
    const FunctionItem* f = function(number);
    return f ? f->label : QString();
}

// Looks through the whole vocabulary, hidden items and other panels included, and returns the
// first match or null. The pointer refers into vocab_.functions, so it is good only while that
// vector is not resized.
const NavBoard::FunctionItem* NavBoard::function(int number) const
{
    for (const auto& f : vocab_.functions)
        if (f.number == number)
            return &f;
    return nullptr;
}

void NavBoard::setFunctionShown(int number, bool shown)
{
    // Changes each entry carrying the number, whereas function() stops at the first. The arrows
    // follow at the next paint, since they read the same flag.
    for (auto& f : vocab_.functions)
        if (f.number == number)
            f.shown = shown;
    update();
}

// FASetupPanel lies outside the six groups and borrows the colour of group 4. A group with no
// colour in the list falls back to the set-up colour.
QColor NavBoard::panelColor(int panel) const
{
    if (panel == SetupPanel)
        return vocab_.setupColor;
    if (panel == FASetupPanel)
        return vocab_.groupColors.value(4);
    return vocab_.groupColors.value(panel, vocab_.setupColor);
}

QString NavBoard::panelTitle() const
{
    if (shownPanel_ == SetupPanel)
        return vocab_.initCaption;
    // Goes by the current group, not the panel, so a group whose panelForGroup() answers another
    // panel still shows its own name.
    if (face_ == Face::Groups)
        return groupName(currentGroup_);
    return {};
}

// ---- faces ----

void NavBoard::applyModify(int group)
{
    // The check comes before any redraw. On a mismatch the subclass first resets the statuses,
    // then the face is drawn from the reset values, and only then is the error thrown, so whoever
    // catches it finds a board that agrees with its own properties.
    if (!statusesMatch()) {
        resetStatusesOnMismatch();
        drawFace(1);
        throw NavBoardError(StatusMismatchError, QStringLiteral("XAcctUI"),
                            QStringLiteral("界面状态参数与账套状态参数不匹配"));
    }
    // An out-of-range group selects group 1, not 0, because 0 is itself a valid group. The later
    // code relies on 0 to 5 when it indexes the six buttons.
    if (group < 0 || group > 5)
        group = 1;
    drawFace(group);
}

// Starts from an empty face with nothing pressed, then builds the face that accountStatus_ names.
// A status equal to neither vocabulary value leaves the board empty, with its bands still painted.
// The group matters only on the groups face; elsewhere currentGroup_ keeps its earlier value.
void NavBoard::drawFace(int group)
{
    face_ = Face::Empty;
    shownPanel_ = NoPanel;
    pressedButton_ = -1;
    pressedFunction_ = 0;
    if (accountStatus_ == vocab_.setupStatus) {
        face_ = Face::Setup;
        shownPanel_ = SetupPanel;
    } else if (accountStatus_ == vocab_.groupsStatus) {
        face_ = Face::Groups;
        pressedButton_ = group;
        currentGroup_ = group;
        showGroup(group);
    }
    update();
}

// Switches the panel without touching pressedButton_, which drawFace or the mouse press has set
// already.
void NavBoard::showGroup(int group)
{
    // This hook may change which functions are shown or what panelForGroup() answers, so it must
    // run first. When a button click leads here, CurrentGroup() still gives the previous group
    // during both calls.
    groupShowing(group);
    shownPanel_ = panelForGroup(group);
    currentGroup_ = group;
    update();
}

// ---- layout ----

const NavBoard::Layout& NavBoard::layout() const
{
    // The cache depends on the size alone, which is enough because the one vocabulary value used
    // here, initPos, does not change after construction. A new Layout has an empty size, so the
    // first call computes it.
    if (layout_.size == size() && !layout_.size.isEmpty())
        return layout_;
    Layout l;
    l.size = size();
    const int w = width(), h = height();
    l.topLeft = QRect(0, 0, kTopLeftWidth, kTopHeight);
    l.topRight = QRect(kTopLeftWidth, 0, std::max(0, w - kTopLeftWidth), kTopHeight);
    l.leftStrip = QRect(0, kTopHeight, kBarWidth, kStripHeight);
    const int backTop = kTopHeight + kStripHeight;
    const int backHeight = std::max(0, h - backTop);
    l.leftBack = QRect(0, backTop, kBarWidth, backHeight);
    // Centres the buttons in the bar, x = (212 - 172) / 2 = 20, at a pitch of 40 pixels: the first
    // at y = 136 + 15 = 151, the sixth at 351.
    for (int g = 0; g < 6; ++g)
        l.buttons[g] = QRect(QPoint((kBarWidth - kButtonSize.width()) / 2, backTop + 15 + g * (kButtonSize.height() + 5)),
                             kButtonSize);
    const int areaWidth = std::max(0, w - kBarWidth);
    l.rightStrip = QRect(kBarWidth, kTopHeight, areaWidth, kStripHeight);
    l.rightBack = QRect(kBarWidth, backTop, areaWidth, backHeight);
    // Splits the area about two to one between pictures and texts. At the default width of 1024
    // the area is 812: 544 for functions and 268 for assists. The function panel then starts at x
    // = 212 + 20 = 232 and the assist panel at 756 + 42 = 798.
    const int functionWidth = int(std::lround(areaWidth * 0.67));
    const int assistWidth = areaWidth - functionWidth;
    l.functionPanel = QRect(QPoint(kBarWidth + (functionWidth - kPanelSize.width()) / 2, backTop + 10), kPanelSize);
    l.assistPanel = QRect(kBarWidth + functionWidth + (assistWidth - kAssistWidth) / 2, backTop + 8, kAssistWidth,
                          std::max(0, backHeight - 32));
    l.initPicture = QRect(vocab_.initPos, kInitSize);
    layout_ = l;
    return layout_;
}

// The picture's place as drawn and hit-tested, including the shift while pressed. It does not
// check visibility; callers do.
QRect NavBoard::functionRectIn(const FunctionItem& f) const
{
    QRect r(layout().functionPanel.topLeft() + ui::twipsToPixels(f.posTwips), kPictureSize);
    if (pressedFunction_ == f.number)
        r.translate(0, 1); // a pressed picture sits 15 twips lower
    return r;
}

// The 48-pixel tile centred in the 80-pixel picture, (80 - 48) / 2 = 16 from the left. It leaves
// out the pressed shift, so arrows stay still while a picture is held down, and it works for
// hidden functions, which toPlaceOnly arrows need. paintFunctionPanel repeats these offsets.
QRect NavBoard::tileRect(const FunctionItem& f) const
{
    const QRect r(layout().functionPanel.topLeft() + ui::twipsToPixels(f.posTwips), kPictureSize);
    return QRect(r.left() + 16, r.top() + 3, 48, 48);
}

QRect NavBoard::functionRect(int number) const
{
    const FunctionItem* f = function(number);
    return f && functionVisible(*f) ? functionRectIn(*f) : QRect();
}

QRect NavBoard::assistRect(int number) const
{
    for (const auto& a : vocab_.assists) {
        if (a.number != number || !assistVisible(a))
            continue;
        // The width is measured in the font that paintAssistPanel draws with, so the clickable
        // area ends where the caption does. A change of font there must be made here too.
        const QFontMetrics fm(pixelFont(12));
        return QRect(layout().assistPanel.topLeft() + ui::twipsToPixels(a.posTwips),
                     QSize(fm.horizontalAdvance(a.caption), kAssistItemHeight));
    }
    return {};
}

QRect NavBoard::groupButtonRect(int group) const
{
    if (face_ != Face::Groups || group < 0 || group > 5)
        return {};
    return layout().buttons[group].translated(0, group == pressedButton_ ? 1 : 0);
}

// Tests from the smallest things outwards, and the first hit wins: group buttons, pictures, assist
// texts, then the panels behind them, the set-up picture, and last the bare surface. Testing a
// panel earlier would hide the items lying on it. A point outside the board gives HitKind::None.
NavBoard::Hit NavBoard::itemAt(QPoint pos) const
{
    const Layout& l = layout();
    if (face_ == Face::Groups)
        for (int g = 0; g < 6; ++g)
            if (groupButtonRect(g).contains(pos))
                return {HitKind::GroupButton, g};
    if (shownPanel_ != NoPanel) {
        for (const auto& f : vocab_.functions)
            if (functionVisible(f) && functionRectIn(f).contains(pos))
                return {HitKind::Function, f.number};
        for (const auto& a : vocab_.assists)
            if (assistVisible(a) && assistRect(a.number).contains(pos))
                return {HitKind::Assist, a.number};
        if (l.functionPanel.contains(pos) || l.assistPanel.contains(pos))
            return {shownPanel_ >= SetupPanel ? HitKind::SetupPanel : HitKind::GroupPanel, shownPanel_};
    }
    if (face_ == Face::Setup && l.initPicture.contains(pos))
        return {HitKind::InitPicture, -1};
    if (rect().contains(pos))
        return {HitKind::Surface, -1};
    return {};
}

// ---- mouse ----

void NavBoard::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // Remembered for the release, which acts on the item where the press began. Shift blocks the
    // pressed look of buttons and pictures; Ctrl and Alt do not.
    pressHit_ = itemAt(pos);
    const bool plainLeft = event->button() == Qt::LeftButton && !event->modifiers().testFlag(Qt::ShiftModifier);
    switch (pressHit_.kind) {
    case HitKind::Surface:
        emit MouseDown(ui::mouseButtonCode(event->button()), ui::shiftState(event->modifiers()), pos.x(), pos.y());
        break;
    case HitKind::GroupPanel:
        if (groupPanelsRaiseMouseDown())
            emit MouseDown(ui::mouseButtonCode(event->button()), ui::shiftState(event->modifiers()), pos.x(), pos.y());
        break;
    case HitKind::GroupButton:
        if (plainLeft) {
            // The button sinks at once, but its panel appears only on release.
            pressedButton_ = pressHit_.number;
            update();
        }
        break;
    case HitKind::Function:
        if (plainLeft) {
            pressedFunction_ = pressHit_.number;
            update();
        }
        break;
    default: break;
    }
}

// Finishes what the press began, with a different rule for each kind: a picture or group button
// acts even if the pointer has moved off it, while an assist text needs press and release on the
// same item.
void NavBoard::mouseReleaseEvent(QMouseEvent* event)
{
    const Hit pressed = pressHit_;
    pressHit_ = {};
    const bool left = event->button() == Qt::LeftButton;
    // The pressed picture raises its event wherever the pointer is released.
    if (pressedFunction_ != 0 && left) {
        // Cleared before the signal because a handler may open a modal window and run its own
        // event loop; a release arriving meanwhile would otherwise raise the click again. Since 0
        // means that no picture is pressed, function numbers must not be 0.
        const int number = pressedFunction_;
        pressedFunction_ = 0;
        update();
        emit FuncSubClick(number);
        return;
    }
    if (pressed.kind == HitKind::GroupButton && left && !event->modifiers().testFlag(Qt::ShiftModifier)) {
        showGroup(pressed.number);
        return;
    }
    if (pressed.kind == HitKind::Assist && left && itemAt(event->position().toPoint()) == pressed)
        emit FuncAssistClick(pressed.number);
}

void NavBoard::mouseMoveEvent(QMouseEvent* event)
{
    const Hit hit = itemAt(event->position().toPoint());
    // Leaving an item for empty space changes nothing: the last item hovered keeps its mark until
    // the pointer enters another. 0 stands for none, so assist numbers must not be 0 either.
    if (hit.kind == HitKind::Assist && hit.number != hovered_) {
        hovered_ = hit.number; // the item hovered before turns black again
        update();
    }
}

// Sends real press and release events through the handlers above, so a scripted click obeys the
// same rules as a user's. sendEvent delivers at once, so slots connected directly have run before
// this returns. True means the item had a rectangle, not that a signal was raised.
bool NavBoard::sendClick(const QRect& target)
{
    if (target.isEmpty())
        return false;
    const QPoint at = target.center();
    const QPointF global = mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(this, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(this, &release);
    return true;
}

bool NavBoard::clickFunction(int number) { return sendClick(functionRect(number)); }
bool NavBoard::clickAssist(int number) { return sendClick(assistRect(number)); }
bool NavBoard::clickGroup(int group) { return sendClick(groupButtonRect(group)); }

// ---- painting ----

void NavBoard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The bands go first because they fill the whole background; the rest is painted over them.
    paintBands(p);
    if (face_ == Face::Groups)
        paintButtons(p);
    if (face_ == Face::Setup)
        paintInitPicture(p);
    if (shownPanel_ != NoPanel) {
        paintFunctionPanel(p);
        paintAssistPanel(p);
    }
}

void NavBoard::paintBands(QPainter& p) const
{
    const Layout& l = layout();
    const QColor navy(0x1F, 0x3A, 0x60), steel(0x34, 0x64, 0x96);

    QLinearGradient top(0, 0, width(), 0);
    top.setColorAt(0, navy);
    top.setColorAt(1, steel);
    p.fillRect(l.topLeft.united(l.topRight), top);
    // These circles reach well below the 98-pixel band: the largest has radius 60 + 4 * 28 = 172
    // around y = 30 and ends at 202. The strips and backgrounds filled afterwards cover the
    // overhang, so this must stay ahead of them.
    p.setPen(QColor(255, 255, 255, 40));
    for (int i = 0; i < 5; ++i) // a few light arcs as the band's ornament
        p.drawEllipse(QPointF(width() - 120, 30), 60.0 + i * 28, 60.0 + i * 28);
    p.setPen(Qt::white);
    p.setFont(pixelFont(28, true));
    p.drawText(QRect(28, 14, 600, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Corvane财务软件"));
    p.setPen(QColor(0xC9, 0xD8, 0xEA));
    p.setFont(pixelFont(16));
    p.drawText(QRect(30, 56, 600, 26), Qt::AlignLeft | Qt::AlignVCenter, vocab_.title);

    QLinearGradient strip(0, l.leftStrip.top(), 0, l.leftStrip.bottom());
    strip.setColorAt(0, QColor(0x46, 0x6C, 0x98));
    strip.setColorAt(1, QColor(0x2F, 0x4E, 0x75));
    p.fillRect(l.leftStrip, strip);
    p.setPen(Qt::white);
    p.setFont(pixelFont(15, true));
    p.drawText(l.leftStrip.adjusted(20, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("功能导航"));

    QLinearGradient bar(0, l.leftBack.top(), 0, l.leftBack.bottom());
    bar.setColorAt(0, QColor(0xE4, 0xEB, 0xF4));
    bar.setColorAt(1, QColor(0xCF, 0xDB, 0xEA));
    p.fillRect(l.leftBack, bar);

    QLinearGradient right(0, l.rightStrip.top(), 0, l.rightStrip.bottom());
    right.setColorAt(0, QColor(0xF2, 0xF5, 0xFA));
    right.setColorAt(1, QColor(0xDA, 0xE3, 0xEF));
    p.fillRect(l.rightStrip, right);
    p.setPen(QColor(0xB4, 0xC3, 0xD6));
    p.drawLine(l.rightStrip.bottomLeft(), l.rightStrip.bottomRight());
    p.drawLine(l.leftStrip.topRight(), l.leftBack.bottomRight());
    const QString title = panelTitle();
    if (!title.isEmpty()) {
        p.setPen(QColor(0x23, 0x36, 0x4F));
        p.setFont(pixelFont(16, true));
        p.drawText(l.rightStrip.adjusted(20, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, title);
    }
    p.fillRect(l.rightBack, QColor(0xF7, 0xF9, 0xFC));
}

void NavBoard::paintButtons(QPainter& p) const
{
    for (int g = 0; g < 6; ++g) {
        // Already includes the pressed shift, so the swatch, glyph and name placed from it sink
        // together with the button.
        const QRect r = groupButtonRect(g);
        const bool pressed = g == pressedButton_;
        const QColor color = vocab_.groupColors.value(g);
        QLinearGradient fill(0, r.top(), 0, r.bottom());
        fill.setColorAt(0, pressed ? color.lighter(115) : QColor(Qt::white));
        fill.setColorAt(1, pressed ? color.darker(110) : QColor(0xE3, 0xE9, 0xF1));
        p.setPen(pressed ? color.darker(140) : QColor(0xA4, 0xB4, 0xC8));
        p.setBrush(fill);
        // The half-pixel inset puts the one-pixel outline on pixel centres, where antialiasing
        // keeps it sharp.
        p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);

        const QRectF swatch(r.left() + 9, r.top() + 6, 23, 23);
        p.setPen(Qt::NoPen);
        p.setBrush(pressed ? QColor(Qt::white) : color);
        p.drawRoundedRect(swatch, 4, 4);
        ui::paintGlyph(p, vocab_.groupGlyphs.value(g, ui::Glyph::List), swatch.adjusted(3, 3, -3, -3),
                   pressed ? color : QColor(Qt::white));

        QFont font = pixelFont(15, true);
        const QString name = groupName(g);
        if (name.size() == 2)
            font.setLetterSpacing(QFont::AbsoluteSpacing, 22); // short names are written spaced out
        p.setFont(font);
        p.setPen(pressed ? QColor(Qt::white) : QColor(0x23, 0x36, 0x4F));
        p.drawText(r.adjusted(44, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter, name);
    }
}

void NavBoard::paintInitPicture(QPainter& p) const
{
    const QRectF r = layout().initPicture;
    const QColor color = vocab_.setupColor;
    QLinearGradient fill(r.topLeft(), r.bottomRight());
    fill.setColorAt(0, color.lighter(125));
    fill.setColorAt(1, color.darker(115));
    p.setPen(color.darker(140));
    p.setBrush(fill);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    ui::paintGlyph(p, ui::Glyph::Gear, QRectF(r.center().x() - 24, r.top() + 18, 48, 48), Qt::white);
    p.setPen(Qt::white);
    p.setFont(pixelFont(24, true));
    const QString caption = vocab_.initCaption;
    const double lineHeight = 38;
    double y = r.top() + 86;
    // Writes the caption downwards, one character to a line of 38 pixels. From 86 pixels down, six
    // characters end at 86 + 6 * 38 = 314 within the height of 328; a seventh would run out of the
    // picture.
    for (QChar ch : caption) {
        p.drawText(QRectF(r.left(), y, r.width(), lineHeight), Qt::AlignCenter, QString(ch));
        y += lineHeight;
    }
}

void NavBoard::paintFunctionPanel(QPainter& p) const
{
    const QRect panel = layout().functionPanel;
    const QColor color = panelColor(shownPanel_);
    const QRectF back(panel.left() + 2, panel.top() + 8, 500, 450);
    p.setPen(mix(color, Qt::white, 0.7));
    p.setBrush(mix(color, Qt::white, 0.93));
    p.drawRoundedRect(back, 14, 14);

    // Arrows are drawn before the pictures so that tiles and labels lie on top of them.
    for (const auto& a : vocab_.arrows) {
        if (!panelShown(a.panel))
            continue;
        const FunctionItem* from = function(a.from);
        const FunctionItem* to = function(a.to);
        const bool ring = a.kind == ArrowKind::Ring;
        // Besides hiding arrows, this check guarantees that both ends exist, and paintArrow
        // dereferences them without testing. Rings skip it because they use neither end.
        if (!ring && (!from || !from->shown || !to || !(to->shown || a.toPlaceOnly)))
            continue;
        paintArrow(p, a);
    }

    for (const auto& f : vocab_.functions) {
        if (!functionVisible(f))
            continue;
        const QRect r = functionRectIn(f);
        // Built from the pressed rectangle, unlike tileRect(), so the tile and its label move down
        // together.
        const QRectF tile(r.left() + 16, r.top() + 3, 48, 48);
        QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
        fill.setColorAt(0, color.lighter(120));
        fill.setColorAt(1, color.darker(108));
        p.setPen(color.darker(130));
        p.setBrush(fill);
        p.drawRoundedRect(tile.adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);
        ui::paintGlyph(p, f.glyph, tile.adjusted(8, 8, -8, -8), Qt::white);
        p.setPen(QColor(0x1E, 0x2A, 0x38));
        p.setFont(pixelFont(12));
        p.drawText(QRect(r.left() - 10, r.top() + 54, r.width() + 20, 18), Qt::AlignHCenter | Qt::AlignTop, f.label);
    }
}

// Builds a path of two to four points between the tiles, then puts the head on its last segment.
// For arrows other than rings, the caller must have checked that both functions exist.
void NavBoard::paintArrow(QPainter& p, const Arrow& arrow) const
{
    const QColor color = mix(panelColor(arrow.panel), Qt::white, 0.45);
    p.setPen(QPen(color, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPoint origin = layout().functionPanel.topLeft();

    if (arrow.kind == ArrowKind::Ring) {
        QRectF box;
        // Surrounds the tile centres of the panel's functions, hidden ones included, so the oval
        // keeps its shape when a picture is hidden. The centres are given a size of 1 by 1 because
        // united() ignores a null rectangle.
        for (const auto& f : vocab_.functions)
            if (f.panel == arrow.panel)
                box = box.isNull() ? QRectF(tileRect(f).center(), QSizeF(1, 1)) : box.united(QRectF(tileRect(f).center(), QSizeF(1, 1)));
        p.drawEllipse(box);
        return;
    }
    const QRectF a = tileRect(*function(arrow.from));
    const QRectF b = tileRect(*function(arrow.to));
    QPolygonF path;
    switch (arrow.kind) {
    case ArrowKind::Right: {
        const QPointF start(a.right() + 6, a.center().y()), end(b.left() - 6, b.center().y());
        // A given turn is measured from the function panel's left edge, and 0 puts the bend
        // midway. Ends level to within a pixel need no bend and get a straight line.
        const double turn = arrow.turn ? origin.x() + ui::twipsToPixels(arrow.turn) : (start.x() + end.x()) / 2;
        path << start;
        if (std::abs(start.y() - end.y()) > 1)
            path << QPointF(turn, start.y()) << QPointF(turn, end.y());
        path << end;
        break;
    }
    case ArrowKind::Down: {
        // Starts 24 below the tile to clear the label: the tile ends 51 pixels down the picture,
        // the label at 54 + 18 = 72, and the arrow begins at 75.
        const QPointF start(a.center().x(), a.bottom() + 24), end(b.center().x(), b.top() - 6);
        const double turn = arrow.turn ? origin.y() + ui::twipsToPixels(arrow.turn) : (start.y() + end.y()) / 2;
        path << start;
        if (std::abs(start.x() - end.x()) > 1)
            path << QPointF(start.x(), turn) << QPointF(end.x(), turn);
        path << end;
        break;
    }
    case ArrowKind::Return: {
        // Leaves through the top of the tile, climbs to the target's height and enters it from the
        // right, which suits a target above and to the left.
        const QPointF start(a.center().x(), a.top() - 6), end(b.right() + 6, b.center().y());
        path << start << QPointF(start.x(), end.y()) << end;
        break;
    }
    case ArrowKind::Ring: break;
    }
    p.drawPolyline(path);
    drawArrowHead(p, path.last(), path.at(path.size() - 2));
}

void NavBoard::paintAssistPanel(QPainter& p) const
{
    const QRect panel = layout().assistPanel;
    const QColor color = panelColor(shownPanel_);
    const QRectF back(panel.left() + 2, panel.top(), 180, std::max(0, panel.height() - 8));
    p.setPen(mix(color, Qt::white, 0.7));
    p.setBrush(Qt::white);
    p.drawRoundedRect(back.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    for (const QRectF strip : {QRectF(panel.left() + 14, panel.top() + 8, 155, 26),
                               QRectF(panel.left() + 14, back.bottom() - 34, 155, 26)}) {
        // Both strips need a background at least 34 pixels high; on a shorter board they are
        // dropped instead of spilling over its edge.
        if (strip.top() < back.top() || strip.bottom() > back.bottom())
            continue;
        QLinearGradient fill(strip.topLeft(), strip.topRight());
        fill.setColorAt(0, mix(color, Qt::white, 0.55));
        fill.setColorAt(1, mix(color, Qt::white, 0.92));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(strip, 5, 5);
    }

    for (const auto& a : vocab_.assists) {
        if (!assistVisible(a))
            continue;
        const QRect r = assistRect(a.number);
        QFont font = pixelFont(12);
        const bool hovered = a.number == hovered_;
        font.setUnderline(hovered);
        p.setFont(font);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        // The bullet ends 7 pixels left of the text, outside assistRect(), so a click on it does
        // not count as a click on the item.
        p.drawRect(QRectF(r.left() - 11, r.center().y() - 2, 4, 4));
        p.setPen(hovered ? QColor(0, 0, 255) : QColor(Qt::black));
        p.drawText(r.adjusted(0, -2, 4, 2), Qt::AlignLeft | Qt::AlignVCenter, a.caption);
    }
}
