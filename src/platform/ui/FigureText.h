// Whether a text reads as a figure, for every place that shows or prints figures whole or not at all
// (the grids on screen through WholeFigures, the printed grids). Free of widgets, so that rules and
// printing may ask it too.
#pragma once

#include <QLatin1StringView>
#include <QStringView>

namespace ui {

// A text that reads as a figure: at least one digit, and otherwise only the signs, separators and marks
// figures are written with (an amount, a quantity, a rate, a date, a range of days "91-180").
bool IsFigureText(QStringView text);
bool IsFigureText(QLatin1StringView text);

} // namespace ui
