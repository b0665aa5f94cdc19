// Each group has a colour; its sub-functions are tiles of that colour with a white glyph, a little
// darker and pushed in while pressed.
#include "navboard/FacePictures.h"

#include "navboard/FaceTables.h"
#include "platform/ui/Glyphs.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QRegularExpression>

namespace face {

namespace {

// Shared by the two initialisation pictures, 0 and 80, and by the sub-functions shown on those
// layouts, so a setup board has one colour throughout.
const QColor kSetupColor(0x4A, 0x7F, 0x2C);
// Indexed by group picture number less 1: picture 7 takes entry 6. The clamps further down assume
// eight entries, so their upper bound of 7 has to change with the table.
const QColor kAccountingColors[] = {QColor(0x2F, 0x6D, 0xB5), QColor(0x1E, 0x8C, 0x7E), QColor(0x3B, 0x5B, 0xA9),
                                    QColor(0x8E, 0x44, 0xAD), QColor(0xC0, 0x67, 0x2B), QColor(0x2E, 0x8B, 0x57),
                                    QColor(0x7A, 0x5C, 0x3E), QColor(0xB0, 0x3A, 0x48)};
// Indexed by group picture number less 81, so picture 84 takes entry 3. Six entries, matching the
// upper bound of 5 in the clamps.
const QColor kBusinessColors[] = {QColor(0x2F, 0x6D, 0xB5), QColor(0xC0, 0x67, 0x2B), QColor(0x1E, 0x8C, 0x7E),
                                  QColor(0x7A, 0x5C, 0x3E), QColor(0x3B, 0x5B, 0xA9), QColor(0x8E, 0x44, 0xAD)};
const QColor kInk(0x23, 0x36, 0x4F);

// Has to agree with colorOfSubFunction, which finds the same colours from sub-function ids;
// otherwise a group's button and its tiles differ in colour.
QColor colorOfGroupPicture(int n)
{
    if (n == 0 || n == 80)
        return kSetupColor;
    if (n >= 1 && n <= 8)
        return kAccountingColors[n - 1];
    // The clamp keeps the index inside the table for a number outside 81 to 86. groupButton has
    // already turned away numbers without a picture by then.
    return kBusinessColors[qBound(0, n - 81, 5)];
}

// Derives the colour of the owning group from the id itself. The ranges are tested from special to
// general, because the division at the end fits two-digit ids alone.
QColor colorOfSubFunction(int id)
{
    if (id < 10 || (id >= 801 && id <= 809))
        return kSetupColor;
    // The fixed assets ids need their own case: 711 / 10 - 1 is 70, which the last line would
    // clamp to 7, the colour of picture 8 instead of picture 7.
    if (id >= 701 && id <= 799)
        return kAccountingColors[6];
    // The tens digit selects the business group: 821 gives (821 - 811) / 10 = 1, the colour of
    // picture 82, and 863 gives 5, that of picture 86.
    if (id >= 811)
        return kBusinessColors[qBound(0, (id - 811) / 10, 5)];
    // The leading digit selects the accounting group: 36 gives 36 / 10 - 1 = 2, the colour of
    // picture 3.
    return kAccountingColors[qBound(0, id / 10 - 1, 7)];
}

// These ids get a 55 x 55 tile, the others 52 x 53. Id 54 can stay out of the 51 to 53 range
// because it has no picture.
bool isLargeTile(int id)
{
    return id == 41 || (id >= 51 && id <= 53) || (id >= 61 && id <= 64) || id == 81;
}

// The size is in pixels, not points, so the text keeps its fit in the fixed-size pictures at other
// screen resolutions.
QFont pixelFont(int pixels, bool bold)
{
    QFont font(QStringLiteral("黑体"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A new QPixmap has undefined contents. Without the fill, the corners outside the rounded
// rectangles would show garbage instead of the board behind them.
QPixmap transparentPixmap(int width, int height)
{
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap background()
{
    QPixmap pixmap(640, 480);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 0, 480);
    back.setColorAt(0, QColor(0xEE, 0xF2, 0xF7));
    back.setColorAt(1, QColor(0xD3, 0xDC, 0xE8));
    p.fillRect(pixmap.rect(), back);

    QLinearGradient banner(0, 0, 640, 0);
    banner.setColorAt(0, QColor(0x1F, 0x4E, 0x8C));
    banner.setColorAt(1, QColor(0x3A, 0x78, 0xC0));
    p.fillRect(QRect(0, 0, 640, 96), banner);
    p.setPen(Qt::white);
    p.setFont(pixelFont(30, true));
    p.drawText(QRect(36, 0, 400, 96), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Corvane财务软件"));
    int x = 400;
    // The glyphs are 44 wide at a pitch of 56, so they start at 400, 456, 512 and 568 and end at
    // 612, inside the 640 of the banner.
    for (ui::Glyph g : {ui::Glyph::Coins, ui::Glyph::Ledger, ui::Glyph::Chart, ui::Glyph::Calculator}) {
        ui::paintGlyph(p, g, QRectF(x, 26, 44, 44), QColor(255, 255, 255, 90));
        x += 56;
    }

    p.setPen(QColor(0xB8, 0xC6, 0xD8));
    p.setBrush(QColor(255, 255, 255, 110));
    // The half-pixel coordinates put the one-pixel outline on whole pixels, which keeps it sharp
    // under antialiasing. The brush is translucent, so the gradient painted earlier shows through
    // this panel.
    p.drawRoundedRect(QRectF(48.5, 108.5, 146, 356), 10, 10);
    p.setBrush(QColor(0xFA, 0xFB, 0xFD));
    p.drawRoundedRect(QRectF(200.5, 116.5, 335, 268), 10, 10);
    p.setPen(QColor(0xA4, 0xB4, 0xC8));
    p.drawLine(QPointF(200, 404.5), QPointF(600, 404.5));
    return pixmap;
}

// Returns a null pixmap for a number without a group picture. Pictures 0 and 80 are upright, 55 x
// 175 with the name written downwards; the others are bars of 120 x 28.
QPixmap groupButton(int n, bool selected)
{
    QString name;
    ui::Glyph glyph = ui::Glyph::List;
    if (!groupPicture(n, name, glyph))
        return {};
    const QColor color = colorOfGroupPicture(n);
    const bool tall = n == 0 || n == 80;
    QPixmap pixmap = transparentPixmap(tall ? 55 : 120, tall ? 175 : 28);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn in by half a pixel so that the one-pixel outline is not cut off at the edge of the
    // pixmap.
    const QRectF r = QRectF(pixmap.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(0, 0, 0, pixmap.height());
    fill.setColorAt(0, selected ? color.lighter(115) : QColor(Qt::white));
    fill.setColorAt(1, selected ? color.darker(110) : QColor(0xE3, 0xE9, 0xF1));
    p.setPen(selected ? color.darker(140) : QColor(0xA4, 0xB4, 0xC8));
    p.setBrush(fill);
    p.drawRoundedRect(r, 5, 5);
    const QColor ink = selected ? QColor(Qt::white) : kInk;
    if (tall) {
        ui::paintGlyph(p, glyph, QRectF(9.5, 10, 36, 36), selected ? QColor(Qt::white) : color);
        p.setPen(ink);
        p.setFont(pixelFont(20, true));
        double y = 58;
        // One character per 32-pixel row from y = 58. The three characters of 初始化 end at 154,
        // within the height of 175; a name of four would run past it.
        for (QChar ch : name) {
            p.drawText(QRectF(0, y, 55, 32), Qt::AlignCenter, QString(ch));
            y += 32;
        }
        return pixmap;
    }
    // Selecting the group swaps the colours: a coloured square with a white glyph becomes a white
    // square with a coloured glyph, which stays visible on the coloured bar.
    const QRectF swatch(4, 4, 20, 20);
    p.setPen(Qt::NoPen);
    p.setBrush(selected ? QColor(Qt::white) : color);
    p.drawRoundedRect(swatch, 4, 4);
    ui::paintGlyph(p, glyph, swatch.adjusted(2, 2, -2, -2), selected ? color : QColor(Qt::white));
    p.setPen(ink);
    p.setFont(pixelFont(14, true));
    p.drawText(QRectF(30, 0, 86, 28), Qt::AlignLeft | Qt::AlignVCenter, name);
    return pixmap;
}

// Returns a null pixmap for an unknown id and for one marked as having no picture. Both states
// have the same size, so exchanging them does not move the tile.
QPixmap subFunctionTile(int id, bool pressed)
{
    ui::Glyph glyph = ui::Glyph::List;
    if (!subFunctionGlyph(id, glyph))
        return {};
    const QColor color = colorOfSubFunction(id);
    const bool large = isLargeTile(id);
    QPixmap pixmap = transparentPixmap(large ? 55 : 52, large ? 55 : 53);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF tile = QRectF(pixmap.rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
    fill.setColorAt(0, pressed ? color.darker(115) : color.lighter(125));
    fill.setColorAt(1, pressed ? color.darker(105) : color.darker(108));
    p.setPen(QPen(color.darker(pressed ? 160 : 130), pressed ? 2 : 1));
    p.setBrush(fill);
    p.drawRoundedRect(tile, 9, 9);
    const double side = large ? 35 : 33;
    // Centres the glyph in the tile: the large tile has its centre at 27.5, so a glyph of 35 runs
    // from 10 to 45. The one-pixel shift for the pressed state comes after the centring.
    QRectF box(tile.center().x() - side / 2, tile.center().y() - side / 2, side, side);
    if (pressed)
        box.translate(1, 1);
    ui::paintGlyph(p, glyph, box, Qt::white);
    return pixmap;
}

// Splits the name into kind, number and state: "bmpMain_3b" becomes groupButton(3, true) and
// "bmpSub_21a" becomes subFunctionTile(21, false). A name that does not match gives a null pixmap.
QPixmap draw(const QString& name)
{
    if (name == QLatin1String("bmpBj"))
        return background();
    static const QRegularExpression pattern(QStringLiteral("^bmp(Main|Sub)_(\\d+)([ab])$"));
    const QRegularExpressionMatch m = pattern.match(name);
    if (!m.hasMatch())
        return {};
    const int number = m.captured(2).toInt();
    const bool second = m.captured(3) == QLatin1String("b");
    return m.captured(1) == QLatin1String("Main") ? groupButton(number, second) : subFunctionTile(number, second);
}

} // namespace

// The cache keeps null results too, so a name without a picture is looked up once. Entries are
// never removed. The hash has no lock and QPixmap belongs to the GUI thread, so calls must come
// from there.
QPixmap picture(const QString& name)
{
    static QHash<QString, QPixmap> drawn;
    const auto found = drawn.constFind(name);
    if (found != drawn.constEnd())
        return *found;
    const QPixmap pixmap = draw(name);
    drawn.insert(name, pixmap);
    return pixmap;
}

} // namespace face
