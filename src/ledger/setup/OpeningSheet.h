// Storing a figure typed in the opening-balance window BASE_cssj, apart from the window.
#pragma once

#include <QString>

namespace OpeningSheet {

// A standard or quantity figure: a zero or empty box stores Null. False when the chart has no such code.
bool StoreFigure(const QString& code, const QString& column, const QString& boxText);

// A foreign figure and the standard figure it converts to at the account's rate ("*" multiplies,
// "/" divides, and only when the box text changed). The standard text stored ("" for 0) goes to
// standardText; false when nothing was stored.
bool StoreForeignFigure(const QString& code, const QString& foreignColumn, const QString& standardColumn,
                        const QString& boxText, const QString& startingText, QString& standardText);

} // namespace OpeningSheet
