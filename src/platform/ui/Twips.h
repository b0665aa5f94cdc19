// Twips, the original's unit of length on screen, and their conversion to pixels.
// Every window converts at 15 twips to the pixel, whatever the screen's density.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace ui {

inline constexpr int TwipsPerPixel = 15;

// Rounds to the nearest pixel, halves away from zero, so that 7 twips stay 0 and 8 become 1.
constexpr int twipsToPixels(int twips)
{
    return twips >= 0 ? (twips + TwipsPerPixel / 2) / TwipsPerPixel
                      : -((-twips + TwipsPerPixel / 2) / TwipsPerPixel);
}

constexpr int pixelsToTwips(int pixels) { return pixels * TwipsPerPixel; }

inline QPoint twipsToPixels(QPoint twips) { return {twipsToPixels(twips.x()), twipsToPixels(twips.y())}; }
inline QSize twipsToPixels(QSize twips) { return {twipsToPixels(twips.width()), twipsToPixels(twips.height())}; }
inline QRect twipsToPixels(const QRect& twips)
{
    return {twipsToPixels(twips.topLeft()), twipsToPixels(twips.size())};
}

} // namespace ui
