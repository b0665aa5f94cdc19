// Page structure: data page i (R body rows each) times column group j gives page j + (i - 1) × G, so all
// groups of one data page come before the next data page. Every page has R rows; rows past the book's
// last line stay empty.
#include "print/engine/CAPrintSTD.h"

#include "platform/vb/vb.h"
#include "print/engine/PrintCells.h"
#include "print/engine/PrintJob.h"

#include <cmath>

using printcells::kCentre;
using printcells::kLeft;
using printcells::r;

// Turns the loaded book into pages and draws them. Preview and PrintB run layout, which reads the
// page setup and the design, measures the columns, builds the title and cuts the book into pages.
// drawPage then works from the members this leaves behind, adding the header boxes and handing the
// table to drawTable. PreviousPage, NextPage, Zoom and PrintA reuse the last page map, so a loader
// and one layout must come before them. The design is made on first use and kept, so later calls
// see the same object.
CAccountDesign& CAPrintSTD::AccountDesign()
{
    if (!design_)
        design_ = std::make_shared<CAccountDesign>();
    return *design_;
}

QStringList CAPrintSTD::PageLabels() const
{
    QStringList labels;
    for (int p = 1; p <= totalPage_; ++p)
        labels << QStringLiteral("第%1-%2页").arg(p).arg(totalPage_);
    return labels;
}

// ---- Layout

void CAPrintSTD::readSetup(double s)
{
    const CPageSetup& ps = PageSetup();
    const CAccountDesign& d = AccountDesign();
    // Drawing units per millimetre, taken from ScaleQuotiety(); the parameter s reaches only the
    // fonts and the paper size.
    k_ = ScaleQuotiety() * printing::TwipsPerMm;
    H_ = r(d.TextTitleHeight * k_);
    h_ = r(d.TextRowHeight * k_);
    w_ = r(d.BorderLineWidth * k_);
    rows_ = d.TextRowTotal;
    printcells::scaledFonts(ps, s, mainFont_, auxFont_, textFont_);
    mainColour_ = ps.MainTitleFontColor;
    auxColour_ = ps.AuxiTitleFontColor;
    textColour_ = ps.TextFontColor;
    paperW_ = printcells::zoomed(ps.PaperWidth(), s);
    paperH_ = printcells::zoomed(ps.PaperHeight(), s);
    lineWidth_ = ps.TableLineWidth;
    printTable_ = ps.IsPrintTable == 1;
}

void CAPrintSTD::readWidths()
{
    const CAccountDesign& d = AccountDesign();
    const bool repeating = AccountFormat >= 20 && AccountFormat <= 23;
    // One entry more than there are columns, so that column numbers index it directly.
    widths_.assign(columns_.size() + 1, 0);
    // From column 9 on, a multi-column book cycles through the design's widths 9 to 14: column 16
    // takes 9 + (16 - 9) % 6 = 10.
    for (int c = 1; c <= static_cast<int>(columns_.size()); ++c)
        widths_[static_cast<size_t>(c)] = d.ColsWidth(repeating && c >= 9 ? 9 + (c - 9) % 6 : c);
}

void CAPrintSTD::buildTitle()
{
    // Only the part before the first '-' goes into the title: "A-B" gives "A", and a name without
    // '-' is used whole.
    const QString name = SubjectName.section(u'-', 0, 0);
    switch (AccountFormat) {
    case 1: title_ = name + QStringLiteral("总分类账"); break;
    case 10: case 12: title_ = name + QStringLiteral("明细账"); break;
    case 20: case 21: case 22: case 23: title_ = name + QStringLiteral("多栏账"); break;
    case 50: title_ = name + QStringLiteral("日记账"); break;
    case 30: title_ = QStringLiteral("总账余额表"); break;
    default: title_.clear(); break;
    }
}

void CAPrintSTD::buildPages()
{
    if (columns_.empty())
        throw vb::VbError(9); // no loader has run
    const int n = static_cast<int>(columns_.size());
    // Group j covers the columns from groupEnds_[j - 1] + 1 to groupEnds_[j], so the end of the
    // fixed part must be entry 0.
    groupEnds_ = {fixedEnd_};
    if (isMultiColumn()) {
        const int m = AccountDesign().MultiCols;
        if (m < 1)
            throw vb::VbError(11); // a multi-column design without repeating columns
        const int subs = n - 8;
        // The last group takes what remains: 14 sub-columns (n = 22) with m = 6 make three groups
        // ending at 14, 20 and 22.
        const int g = static_cast<int>(mdlPPPublic::CeilDivide(subs, m));
        for (int i = 1; i <= g; ++i)
            groupEnds_.push_back(i < g ? 8 + m * i : n);
    } else {
        groupEnds_.push_back(n);
    }
    if (rows_ < 1)
        throw vb::VbError(11); // a design without body rows, as an empty one has
    const int pages = static_cast<int>(mdlPPPublic::CeilDivide(static_cast<long long>(grid_.size()), rows_));
    dataPageStart_.clear();
    for (int i = 1; i <= pages; ++i)
        dataPageStart_.push_back(1 + rows_ * (i - 1));
    const int groups = static_cast<int>(groupEnds_.size()) - 1;
    // With two groups, pages 1 and 2 are {1, 1} and {1, 2}, and page 3 is {2, 1}.
    pageMap_.clear();
    for (int i = 1; i <= pages; ++i)
        for (int j = 1; j <= groups; ++j)
            pageMap_.push_back({i, j});
    totalPage_ = pages * groups;
}

void CAPrintSTD::layout(double s)
{
    if (!output_)
        throw vb::VbError(91); // no surface to draw on was given
    output_->font = {QStringLiteral("宋体"), 9};
    // The setup comes first because buildPages divides the book by the rows_ it reads.
    readSetup(s);
    readWidths();
    buildTitle();
    buildPages();
}

// Computes the boxes of a page from the design's millimetres. They hang on one another: the date
// line starts at the lower title rule, the page number line below it, and the table frame below
// that, so a taller title moves everything under it. Horizontal neighbours such as year and month
// start at the previous box's right edge.
CAPrintSTD::Header CAPrintSTD::headerGeometry()
{
    const CPageSetup& ps = PageSetup();
    const CAccountDesign& d = AccountDesign();
    const double k = k_;
    const double ox = (ps.LeftMargin - ps.PrinterOffsetLeft) * k;
    const double oy = (ps.UpMargin - ps.PrinterOffsetTop) * k;
    Header g;
    const int titleLeft = r(ox + d.MainTitleLeft() * k);
    const int titleTop = r(oy + d.MainTitleTop() * k);
    g.title = {titleLeft, titleTop, r(titleLeft + d.MainTitleWidth() * k), r(titleTop + d.MainTitleHeight() * k)};
    g.line1 = g.title.Bottom;
    g.line2 = r(g.line1 + d.DoubleLineWidth * k);
    const int yearLeft = r(ox + d.DateYearDataLeft() * k);
    const int top = g.line2;
    const int bottom = r(top + d.DateYearDataHeight() * k);
    g.year = {yearLeft, top, r(yearLeft + d.DateYearDataWidth() * k), bottom};
    g.yearCaption = {g.year.Right, top, r(g.year.Right + d.DateYearTitleWidth() * k), bottom};
    g.month = {g.yearCaption.Right, top, r(g.yearCaption.Right + d.DateMonthDataWidth() * k), bottom};
    g.monthCaption = {g.month.Right, top, r(g.month.Right + d.DateMonthTitleWidth() * k), bottom};
    const int captionLeft = r(ox + d.PageNumberTitleLeft() * k);
    const int pageBottom = r(bottom + d.PageNumberTitleHeight() * k);
    g.pageCaption = {captionLeft, bottom, r(captionLeft + d.PageNumberTitleWidth() * k), pageBottom};
    g.pageNumber = {g.pageCaption.Right, bottom, r(g.pageCaption.Right + d.PageNumberDataWidth() * k), pageBottom};
    // Code and name get no width from the design; they fill the space from the left margin to the
    // year box and to the page caption.
    g.code = {r(ox), top, g.year.Left, bottom};
    g.name = {r(ox), bottom, g.pageCaption.Left, pageBottom};
    const int outerLeft = r(ox);
    const int extra = d.IsDoubleLinePerFiveRows ? (rows_ / 6 + 2) * w_ : 2 * w_;
    g.outer = {outerLeft, pageBottom, r(outerLeft + (d.OuterBorderWidth() + 2 * d.BorderLineWidth) * k),
               r(pageBottom + (d.TextTitleHeight + d.TextRowHeight * rows_) * k) + extra};
    g.inner = {g.outer.Left + w_, g.outer.Top + w_, g.outer.Right - w_, g.outer.Bottom - w_};
    return g;
}

// Offset from the top of the table's inner frame, heading band included. With double lines after
// every five rows, rows 1 to 5 have no gap, and row 6 lies at H_ + 5 * h_ + w_.
int CAPrintSTD::rowTop(int row)
{
    const int gaps = AccountDesign().IsDoubleLinePerFiveRows ? (row - 1) / 5 : 0;
    return H_ + h_ * (row - 1) + gaps * w_;
}

// ---- Drawing

void CAPrintSTD::fitText(const QString& text, const Rect& box, int align)
{
    mdlPPPublic::FitTextInRect(*output_, text, box, align, ScaleQuotiety(), 1, false);
}

void CAPrintSTD::drawPage(int page)
{
    if (!output_->isPrinter())
        output_->clear(r(paperW_ * printing::TwipsPerMm), r(paperH_ * printing::TwipsPerMm));
    // PageMap is bounds-checked and throws for a page outside 1 to totalPage_.
    const auto [dataPage, group] = PageMap(page);
    const Header g = headerGeometry();
    if (output_->isPrinter()) {
        output_->print(QString()); // opens the page
        output_->font.Name = QStringLiteral("宋体");
    }
    const CAccountDesign& d = AccountDesign();
    output_->font = mainFont_;
    output_->foreColor = printcells::fromVbColour(mainColour_);
    mdlPPPublic::PrintInRect(*output_, title_, true, g.title, kCentre);
    if (printTable_ || d.IsPrintDoubleLine) {
        // A rectangle whose top equals its bottom serves as a horizontal rule.
        mdlPPPublic::DrawRectangle(*output_, {g.title.Left, g.line1, g.title.Right, g.line1}, lineWidth_);
        mdlPPPublic::DrawRectangle(*output_, {g.title.Left, g.line2, g.title.Right, g.line2}, lineWidth_);
    }
    output_->font = textFont_;
    output_->foreColor = printcells::fromVbColour(textColour_);
    fitText(PeriodYear, g.year, kLeft);
    if (printTable_)
        mdlPPPublic::PrintInRect(*output_, QStringLiteral("年"), true, g.yearCaption, kCentre);
    if (d.IsPrintMonth) {
        fitText(PeriodMonth, g.month, kCentre);
        if (printTable_)
            mdlPPPublic::PrintInRect(*output_, QStringLiteral("月"), true, g.monthCaption, kCentre);
    }
    if (d.IsPrintAccount) {
        fitText(QStringLiteral("科目代码：") + SubjectCode, g.code, kLeft);
        fitText(QStringLiteral("科目名称：") + SubjectName, g.name, kLeft);
    }
    if (printTable_)
        mdlPPPublic::PrintInRect(*output_, QStringLiteral("页号："), true, g.pageCaption, kCentre);
    // Shows the running page over all column groups, not the data page.
    fitText(QStringLiteral("第%1-%2页").arg(page).arg(totalPage_), g.pageNumber, kLeft);
    if (printTable_)
        mdlPPPublic::DrawRectangle(*output_, g.outer, lineWidth_);
    drawTable(g, dataPage, group);
}

void CAPrintSTD::drawCells(const Placed& placed, int dataPage, int align, int bandTop)
{
    const int first = dataPageStart_[static_cast<size_t>(dataPage - 1)];
    for (int row = 1; row <= rows_; ++row) {
        const int top = bandTop + rowTop(row);
        const Rect cell{placed.head.Left, top, placed.head.Right, top + h_};
        if (printTable_)
            mdlPPPublic::DrawRectangle(*output_, cell, lineWidth_);
        const int line = first + row - 1;
        // Skips only the text: the cell frame above is still drawn for the empty rows that fill up
        // the last page.
        if (line > static_cast<int>(grid_.size()))
            continue;
        const QString& text = grid_[static_cast<size_t>(line - 1)][placed.column - 1];
        fitText(text, cell, printcells::isRowLabel(text) ? kCentre : align);
    }
}

// ---- IPrintObject

bool CAPrintSTD::Preview()
{
    // Catches the errors of layout (no surface, no loaded columns, no body rows) as well as the
    // PageMap error of a book without lines.
    try {
        layout(ScaleQuotiety());
        currentPage_ = 1;
        drawPage(1);
        return true;
    } catch (...) {
        return false; // the preview stays empty; no message, as the window's own checks tell why
    }
}

void CAPrintSTD::PreviousPage()
{
    // Call only while CurrentPage() is above 1, since the number changes before the page is looked
    // up.
    --currentPage_;
    drawPage(currentPage_);
}

void CAPrintSTD::NextPage()
{
    // Call only while CurrentPage() is below TotalPage().
    ++currentPage_;
    drawPage(currentPage_);
}

void CAPrintSTD::Zoom()
{
    // Measures again but keeps the title and page map; a changed format or row count needs a new
    // Preview.
    readSetup(ScaleQuotiety());
    readWidths();
    drawPage(currentPage_);
}

bool CAPrintSTD::PrintA(int vintStartPage, int vintEndPage)
{
    // Uses the pages of the last layout. The second callback reads the setup again with fonts and
    // paper at scale 1; widths_ is in millimetres and can stay.
    return printjob::PrintSheets(
        *output_, PageSetup(), vintStartPage, vintEndPage, [this](int page) { drawPage(page); },
        [this] { readSetup(1); });
}

bool CAPrintSTD::PrintB()
{
    // Does its own layout, so no preview is needed first; an error in it leaves as an exception.
    layout(1);
    return printjob::PrintSheets(*output_, PageSetup(), 1, totalPage_, [this](int page) { drawPage(page); });
}
