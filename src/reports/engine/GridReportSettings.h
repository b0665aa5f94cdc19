// The print settings of one grid report, a row of ymsz, and the `called` mark by which a window tells
// the report window, the page setup, the preview and the print run which report is the current one.
// Lengths in the table are always centimetres; exactly one row carries the mark after any marking. On a
// server book the mark is the operator's own (OperatorTables::kCalledReport), so another operator's
// report never becomes his current one.
#pragma once

#include "platform/dialogs/Dialogs.h"
#include "platform/print/Surface.h"

#include <QByteArray>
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

    // The first marked row, or nothing when no window has marked one: on a server book the row this
    // operator marked, or the book's marked row until he has marked one.
    static std::optional<GridReportSettings> called();
    static std::optional<GridReportSettings> byKey(const QString& key);
};

// What the page setup window shows of a report's row and writes back at 确定 (lengths in centimetres).
struct ReportPageSetup {
    QString tablename;
    bool check1 = false, check2 = false, check3 = false;
    QVariant left, right, up, down;
    QVariant rowHeight; // written only where the row has the column
    bool optcminch = false;
};

// The digest of the columns the page setup writes, of key's row, taken before the window reads it.
QByteArray PageSetupDigest(const QString& key);
// Writes the page setup into key's row, in one retrying transaction and only while those columns
// are still what the window loaded (`loaded`); the other columns (the fonts, the `called` mark) are
// not written. A row another operator changed or deleted since is refused and nothing is written.
// Gives the refusal, empty once written.
QString SavePageSetup(const QString& key, const ReportPageSetup& setup, const QByteArray& loaded);

// Marks the report of key as the current one: every row unmarked, then the rows of that name; on a
// server book the operator's own mark only.
void MarkCalled(const QString& key);
// The title key's row prints under (`tablename`).
void SetReportTitle(const QString& key, const QString& title);
// Gives key a row under `title` when it has none, its settings copied from the row of `model`; asked
// and written in one retrying transaction, so two programs make one row.
void EnsureReportRow(const QString& key, const QString& title, const QString& model);

// The body font (or, for `title`, the title font) stored in key's row with its print colour, as the
// font dialog takes them; false when the key has no row.
bool ReadReportFont(const QString& key, bool title, dialogs::FontChoice& choice);
// Writes only what the choice changed from the font read (`loaded`): the face, size, styles and
// colour another operator stored meanwhile stay where this one left them; a choice without a colour
// leaves the stored one.
void SaveReportFont(const QString& key, bool title, const dialogs::FontChoice& loaded,
                    const dialogs::FontChoice& choice);

// A colour number of the table (32-bit integer, or text such as "&H0" or "255") as a colour;
// the number holds red in its lowest byte.
QColor colorFromNumber(const QVariant& value);
int colorToNumber(const QColor& color);


} // namespace reports
