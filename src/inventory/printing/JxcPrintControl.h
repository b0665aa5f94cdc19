// The document print control without its widgets: the job's column set, the settings at the zoom,
// the page plan, which page or sheet is on view, and printing a range of pages or sheets.
//
// A view exists only after a successful Start; Start, zooming and printing reload the settings at
// their own scale, and after printing the settings return to the zoom on screen.
#pragma once

#include "inventory/printing/JxcPrintLayout.h"

#include <QPointF>

#include <optional>

namespace JxcPrint {

// Start cannot build a view from the settings (no rows per page, an area larger than the sheet, rows
// too narrow to read on paper) or from the data (a date that is no date, a failing read); `reason` says
// which, in the user's words.
struct StartFailure {
    bool settingsCause = false;
    QString reason;
};
// The message of a refused start: what is wrong, and for the settings that they are to be adjusted.
QString StartRefusal(const StartFailure& failure);

// One scroll bar of the preview, in millimetres of the frame and in the original's sense: its value
// is the page's left (top) edge, starting at `min` (the page that far from the frame's edge) and
// running down to `max` (three quarters of the page moved out of view).
struct ScrollBarRange {
    int min = 0;
    int max = 0;
    int largeChange = 0;
    int smallChange = 0;
    friend bool operator==(const ScrollBarRange&, const ScrollBarRange&) = default;
};
// Where the page stands in its frame and which scroll bars it needs (millimetres, the page at scale
// divisor s): a bar only where the page exceeds the frame by more than 5.1 mm, so a page a few
// millimetres too large is centred rather than scrolled; a direction without a bar is centred, a
// direction with one starts at the bar's minimum.
struct ScrollBars {
    bool horizontal = false;
    bool vertical = false;
    QPointF pageAt;
    ScrollBarRange across;
    ScrollBarRange down;
};
ScrollBars ArrangeScrollBars(QSizeF page, QSizeF frame, double s);

// The checks of a page range typed into two boxes against the pages (or sheets) there are: the
// message and the box to focus (0 the first, 1 the second) when the range is refused.
std::optional<std::pair<QString, int>> CheckPageRange(const QString& from, const QString& to, int count);

class PrintControl {
public:
    ColumnSet set;

    // Gathers the job, plans sheets and shows page (or sheet) 1 at 50 %; nullopt when it worked.
    std::optional<StartFailure> Start();
    // The settings at a scale: full size (paper, 100 %) or reduced (50 %). A book that has never
    // saved print settings prints with the defaults; the last values stay when the table has no row.
    void LoadPrintInfo(bool fullScale);
    void SetZoom(bool fullScale);
    void NextPage();
    void PreviousPage();
    // Draws the page or sheet on view at the zoom on screen (the surface already cleared).
    void DrawView(printing::Surface& surface) const;
    // The checks of the range panel; the message when the range is refused.
    std::optional<std::pair<QString, int>> CheckRange(const QString& from, const QString& to) const;
    // Prints pages (sheets when arranging) from..to as one job on the surface, then returns to the
    // zoom on screen. Raises on a failure; the caller ends the job and reports it.
    void PrintRange(printing::Surface& printer, int from, int to);

    bool fullScale() const { return fullScale_; }
    bool arranging() const { return info_.isAutoArrange == 1; }
    int pageCount() const { return plan_.pageCount; }
    int sheetCount() const { return sheetCount_; }
    int sheetCols() const { return sheetCols_; }
    int sheetRows() const { return sheetRows_; }
    int currentPage() const { return currentPage_; }
    bool previousEnabled() const { return previousEnabled_; }
    bool nextEnabled() const { return nextEnabled_; }
    QString PageLabel() const;
    // The page picture at the zoom on screen, millimetres.
    QSizeF PictureSize() const { return layout_.geometry.sheet; }
    const PagePlan& plan() const { return plan_; }
    const LayoutSettings& layout() const { return layout_; }

private:
    void drawSheetOrPage(printing::Surface& surface, const LayoutSettings& layout, int sheetOffset, int page,
                         bool printer) const;
    int lastPlacedPage(int sheetOffset) const;

    PrintInfo info_;
    LayoutSettings layout_;
    PagePlan plan_;
    QString supervisor_;
    bool fullScale_ = false;
    int sheetCols_ = 0, sheetRows_ = 0, sheetCount_ = 0;
    int currentPage_ = 0, sheetOffset_ = 0;
    bool previousEnabled_ = false, nextEnabled_ = false;
};

} // namespace JxcPrint
