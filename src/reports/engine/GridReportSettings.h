// The print settings of one grid report, a row of ymsz, and the `called` mark by which a window tells
// the report window, the page setup, the preview and the print run which report is the current one.
// Lengths in the table are always centimetres; exactly one row carries the mark after any marking.
#pragma once

#include "platform/print/Surface.h"

#include <QColor>
#include <QString>
#include <QVariant>
#include <optional>


namespace reports {

inline constexpr double TwipsPerCm = 566.93;
inline constexpr double TwipsPerMm = 56.693;
inline constexpr double DefaultRowHeightCm = 0.61;

struct GridReportSettings {
    QString name;
    QString tablename;
    double left = 1.27, right = 1.27, up = 1.27, down = 1.27; // centimetres
    bool check1 = false; // header and footer on every page
    bool check2 = false; // ruling down to the footer
    bool check3 = false; // page numbers
    printing::StdFont body{QStringLiteral("宋体"), 10.5};
    printing::StdFont title{QStringLiteral("宋体"), 14};
    QColor bodyColor = Qt::black;
    QColor titleColor = Qt::black;
    bool optcminch = false; // the page setup shows centimetres
    QVariant rowHeight;     // centimetres; Null or empty reads as 0.61

    double rowHeightCm() const;
    // The grid's minimum row height: the row height in centimetres × 566.93, rounded (0.61 → 346).
    int minRowHeightTwips() const;

    // The first marked row, or nothing when no window has marked one.
    static std::optional<GridReportSettings> called();
    static std::optional<GridReportSettings> byKey(const QString& key);
};

// Marks the report of key as the current one: every row unmarked, then the rows of that name.
void MarkCalled(const QString& key);

// A colour number of the table (32-bit integer, or text such as "&H0" or "255") as a colour;
// the number holds red in its lowest byte.
QColor colorFromNumber(const QVariant& value);
int colorToNumber(const QColor& color);


} // namespace reports
