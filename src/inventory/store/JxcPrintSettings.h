// The inventory print settings: the one row of VPrintInfo in the book (fonts, print area, inner
// margins, body lines per page, switches) and the page geometry every inventory print derives from it.
#pragma once

#include "platform/error/NumberedError.h"

#include <QString>
#include <QSize>
#include <QSizeF>

#include <optional>

namespace JxcPrint {

struct FontSetting {
    QString name = QStringLiteral("宋体");
    double size = 11;
    bool bold = false;
    friend bool operator==(const FontSetting&, const FontSetting&) = default;
};

// A row of VPrintInfo; the defaults are those of the row made with the table.
struct PrintInfo {
    FontSetting mainTitle;
    FontSetting auxiTitle;
    FontSetting text;
    int isAutoShrinkFont = 0;
    int isUsePaperAvailableIn = 1;
    double specificWidth = 100;
    double specificHeight = 100;
    double upMargin = 10;
    double downMargin = 10;
    double leftMargin = 10;
    double rightMargin = 10;
    int textRowAmount = 5; // -1 automatic ("自动")
    int isCutoutLine = 0;
    int isAutoArrange = 0;
    int isUseEmptyRowFill = 0; // 0 when "帐簿打印时打印总页码" is ticked
    friend bool operator==(const PrintInfo&, const PrintInfo&) = default;
};

inline constexpr double kReducedScale = 2.5; // the reduced preview draws every length at 1/2.5

// Creates VPrintInfo with its default row when the book has no such table.
void EnsurePrintInfoTable();
// The first row; nullopt when the table holds none. Raises when the table is missing.
std::optional<PrintInfo> LoadPrintInfo();
// Writes the first row (adds it when there is none): every column but PageWidth, PageHeight and
// TextRowHeight, which stay empty; when the stored row still reads as `loaded` (what the window
// showed, nullopt for no row), else kChangedRecordMessage and nothing is written. The refusal, or empty.
QString SavePrintInfo(const std::optional<PrintInfo>& loaded, const PrintInfo& info);

// The geometry of one print area at scale divisor s (1 paper and full view, 2.5 the reduced view).
struct PageGeometry {
    QSizeF sheet;         // usable sheet: the printable area less 24 mm on its long side
    QSizeF area;          // the print area of one document
    double up = 0, down = 0, left = 0, right = 0;
    FontSetting mainTitle, auxiTitle, text; // sizes divided by s
};

// The printable width and height are millimetres; the 24 mm come off the height in portrait and off
// the width in landscape.
QSizeF UsableSheet(QSizeF printable, bool landscape, double s = 1);
PageGeometry GeometryFor(const PrintInfo& info, QSizeF printable, bool landscape, double s);

// The ruled body rows of a printed page must hold a character of the body font, and be no less than
// this many millimetres apart, whatever the font.
inline constexpr double kMinimumRowPitchMm = 3;
// Why body rows `pitch` mm apart cannot be read in the body font (Chinese); nullopt when they can.
std::optional<QString> RowPitchFault(double pitch, const FontSetting& body);

// A print that its settings would make illegible; the description says why.
struct IllegibleSettings : errors::NumberedError {
    explicit IllegibleSettings(const QString& why);
};
// The box of settings that cannot print: "打印设置有误！", the reason when known, "请先调整...".
QString SettingsFaultText(const QString& reason = {});

// The current printer's sheet in millimetres, width and height as the paper lies, and its orientation.
QSizeF CurrentPrintableMm();
bool CurrentIsLandscape();
// The usable sheet of the current printer at scale 1, each side cut to whole millimetres.
QSize CurrentUsableSheetMm();

} // namespace JxcPrint
