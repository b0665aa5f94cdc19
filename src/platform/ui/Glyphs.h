// The set of function pictures that the navigation boards and the navigation control share: simple line
// glyphs drawn from code.
#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace ui {

enum class Glyph {
    Coins, Globe, Tree, List, Ledger, Power, Gear, Quote, Calendar, Pen, Search, Check, Exchange, Cycle,
    Chart, Lock, Forward, Clock, Warning, Calculator, Formula, People, Pie, Box, Gauge, Decline, Cart,
    Barcode, Warehouse, Info, Doc, Truck, BoxIn, BoxOut, Money, Return, Clipboard, Tag, Card,
};

// Draws the glyph in `ink` inside `box` (drawn on a 48 x 48 grid scaled to the box).
void paintGlyph(QPainter& painter, Glyph glyph, const QRectF& box, const QColor& ink);

} // namespace ui
