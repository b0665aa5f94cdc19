/*
 * Splits the loaded table into logical pages and paints them, several to a sheet if the setup asks
 * for it. The layout copies the zoomed page setup, measures the columns, cuts them into segments
 * and the rows into blocks, and numbers every block and segment pair. Drawing then goes from sheet
 * to logical page to cells, reading what the layout left in the object. Preview and PrintB run the
 * whole layout, while Zoom and PrintA refresh just the scaled sizes and reuse the existing pages,
 * so a layout must come before them.
 */
#include "print/engine/CAPrintDEF.h"

#include "print/engine/PrintCells.h"
#include "print/engine/PrintJob.h"

#include "core/mdlGlobal.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/print/Printers.h"
#include "platform/vb/vb.h"

#include <QSet>
#include <cmath>

using mdlPPPublic::Rect;
using printing::mmToTwips;

namespace {

const QString kMark = QStringLiteral("【Corvane软件】");

using printcells::fromVbColour;
using printcells::zoomed;

void warn(const QString& text) { mdlGlobal::ShowMsgBox(text, dialogs::vbExclamation, dialogs::defaultTitle()); }

} // namespace

// ---- Layout

void CAPrintDEF::applySetup()
{
    CPageSetup& ps = PageSetup();
    // The factor is stored first because every font and length below is scaled by it, as are the
    // gaps used later in drawing.
    z_ = ScaleQuotiety();
    printcells::scaledFonts(ps, z_, mainFont_, auxFont_, textFont_);
    mainColour_ = ps.MainTitleFontColor;
    auxColour_ = ps.AuxiTitleFontColor;
    textColour_ = ps.TextFontColor;
    paperW_ = zoomed(ps.PaperWidth(), z_);
    paperH_ = zoomed(ps.PaperHeight(), z_);
    specW_ = zoomed(ps.SpecificWidth(), z_);
    specH_ = zoomed(ps.SpecificHeight(), z_);
    upM_ = zoomed(ps.UpMargin, z_);
    downM_ = zoomed(ps.DownMargin, z_);
    leftM_ = zoomed(ps.LeftMargin, z_);
    rightM_ = zoomed(ps.RightMargin, z_);
}

void CAPrintDEF::measureColumns()
{
    // Widths come from sample texts set in textFont_, so applySetup has to run first. A SumWidth
    // of 12, for instance, gives a column as wide as twelve nines.
    const CPageSetup& ps = PageSetup();
    // A negative setting is held at zero characters, since the count is used as a string length.
    auto repeated = [](QChar c, double times) { return QString(std::max(0, vb::CInt(times)), c); };
    auto width = [&](char source) {
        const QLatin1Char a('a'), nine('9');
        switch (source) {
        case '1': return printing::textWidthTwips(textFont_, QStringLiteral("1234"));
        case '2': return printing::textWidthTwips(textFont_, QStringLiteral("123456"));
        case '3': return printing::textWidthTwips(textFont_, QStringLiteral("1234567890"));
        case 'A': return printing::textWidthTwips(textFont_, repeated(a, ps.AbstractWidth));
        case 'S': return printing::textWidthTwips(textFont_, repeated(nine, ps.SumWidth));
        case 'M': return printing::textWidthTwips(textFont_, repeated(nine, ps.AmountWidth));
        case 'C': return printing::textWidthTwips(textFont_, repeated(nine, ps.SubjectCodeWidth));
        case 'N': return printing::textWidthTwips(textFont_, repeated(a, ps.SubjectNameWidth));
        case 'J': return printing::textWidthTwips(textFont_, repeated(a, ps.SettlementModeWidth));
        case 'Q': return printing::textWidthTwips(textFont_, repeated(a, ps.ChequeNumberWidth));
        default: return 0;
        }
    };
    // Zoom and PrintA measure again on the same object, so the old widths must go or the new ones
    // would be appended behind them.
    widths_.clear();
    for (const Column& c : columns_)
        widths_.push_back(width(c.width));
}

// The segments across the page. Every segment repeats the leading columns 1..s.
bool CAPrintDEF::splitColumns()
{
    const int n = static_cast<int>(columns_.size());
    // Besides the margins, z_ millimetres are taken off for the half z_ gap that drawing leaves
    // inside the frame on each side.
    const int room = mmToTwips(specW_ - leftM_ - rightM_ - z_);
    int leading = 0;
    for (int c = 1; c <= stretch_; ++c)
        leading += widths_[c - 1];
    segments_ = {stretch_};
    // The test on stretch_ < n also guards the index, because widths_[stretch_] is the first
    // column after the leading ones.
    if (stretch_ < n && leading + widths_[stretch_] >= room)
        return false;
    // A later column that could not fit even alone would never find a segment.
    for (int c = stretch_ + 1; c <= n; ++c)
        if (leading + widths_[c - 1] > room)
            return false;
    // With two leading columns of 3000 together, four more of 2000 each and room for 8000, columns
    // 3 and 4 reach 7000, column 5 would make 9000, and segments_ ends as {2, 4, 6}.
    int running = leading;
    for (int j = stretch_ + 1; j <= n;) {
        if (running + widths_[j - 1] > room) {
            segments_.push_back(j - 1);
            running = leading;
            // j is not advanced, so the same column is tried again in the new segment. The check
            // above ensures that it fits there, which is what lets the loop end.
            continue;
        }
        running += widths_[j - 1];
        ++j;
    }
    // If every column is a leading one this yields {n, n}: a single segment without columns of its
    // own.
    segments_.push_back(n);
    return true;
}

void CAPrintDEF::splitRows()
{
    // A remainder gets its own block: 45 rows at 20 a page make 3 blocks. rowsPerPage_ must
    // already be above zero, which layout sees to.
    const int rows = static_cast<int>(grid_.size());
    blocks_ = static_cast<int>(mdlPPPublic::CeilDivide(rows, rowsPerPage_));
}

void CAPrintDEF::numberPages()
{
    // segments_ holds one entry more than there are segments, because entry 0 is the stretch
    // column.
    const int m = static_cast<int>(segments_.size()) - 1;
    const bool withTotals = PageSetup().IsAccountPrintTotalPage == 1;
    pages_.clear();
    // Segments run inside blocks, so all parts across are numbered before the next rows down. With
    // 2 blocks and 3 segments, the fourth page is block 2, segment 1.
    for (int i = 1; i <= blocks_; ++i)
        for (int j = 1; j <= m; ++j) {
            LogicalPage page;
            page.block = i;
            page.segment = j;
            page.label = withTotals ? QStringLiteral("第%1/%2 - %3/%4页").arg(i).arg(blocks_).arg(j).arg(m)
                                    : QStringLiteral("第%1 - %2页").arg(i).arg(j);
            page.number = StartPageNumber + static_cast<int>(pages_.size());
            pages_.push_back(page);
        }
    // Moves the start on for the next account: from 5, six pages take 5 to 10 and leave 11 here.
    StartPageNumber += static_cast<int>(pages_.size());

    const int logical = static_cast<int>(pages_.size());
    across_ = down_ = 1;
    if (PageSetup().IsAutoArrange == 1) {
        // Whole division counts complete small pages: paper 420 wide and pages 210 wide give 2
        // across, paper 297 wide gives 1. A zero size gives 0 and is turned into one to a sheet
        // below.
        across_ = specW_ > 0 ? paperW_ / specW_ : 0;
        down_ = specH_ > 0 ? paperH_ / specH_ : 0;
        // A page larger than the paper goes one to a sheet.
        if (across_ < 1 || down_ < 1)
            across_ = down_ = 1;
    }
    // Seven logical pages at two to a sheet need four sheets; a last sheet may be partly filled.
    totalPage_ = static_cast<int>(mdlPPPublic::CeilDivide(logical, across_ * down_));
}

CAPrintDEF::Layout CAPrintDEF::layout()
{
    // The order of the steps matters: fonts are needed to measure columns, widths to cut segments,
    // and header texts to find the height left for rows. The page count comes last because it
    // needs both splits.
    if (!output_)
        throw vb::VbError(91); // no surface to draw on was given
    output_->font = {QStringLiteral("宋体"), 9};
    applySetup();
    measureColumns();
    buildHeaderTexts();
    if (columns_.empty() || grid_.empty())
        throw vb::VbError(9); // nothing to lay out: the windows skip accounts without lines
    if (!splitColumns())
        return Layout::TooNarrow;
    const int rows = PageSetup().TextRowAmount;
    if (rows == 0)
        return Layout::NoRows;
    if (rows < 0) {
        // "自动": as many rows as fit at one and a half text heights each.
        const int h = printing::textHeightTwips(mainFont_, header_[0]);
        const int u = printing::textHeightTwips(auxFont_, header_[1]);
        const int w = printing::textHeightTwips(textFont_, header_[2]);
        const int free = mmToTwips(specH_ - upM_ - downM_) - (h + u + 4 * w) + mmToTwips(3 * z_);
        // Two rows are taken off for the table head. With 12000 twips free and a text height of
        // 200, a row takes 300, so 40 rows fit and 38 are left for the body. The inner limit
        // avoids dividing by zero, the outer one keeps at least one row.
        rowsPerPage_ = std::max(1, free / std::max(1, w * 3 / 2) - 2);
    } else {
        rowsPerPage_ = rows;
    }
    splitRows();
    numberPages();
    return Layout::Done;
}

bool CAPrintDEF::refuseLayout(Layout result)
{
    // Done passes without a message. The result is true when the caller must stop, which is why
    // Preview negates it.
    if (result == Layout::TooNarrow)
        warn(QStringLiteral("页面太窄，请调整打印设置！"));
    else if (result == Layout::NoRows)
        warn(QStringLiteral("每页行数不能为零，请调整打印设置！"));
    return result != Layout::Done;
}

// ---- IPrintObject

bool CAPrintDEF::Preview()
{
    // Kept outside the try block so that a refusal is reported after it, while an exception ends
    // in false without a message.
    Layout result = Layout::Done;
    try {
        result = layout();
        if (result == Layout::Done) {
            currentPage_ = 1;
            drawSheet(1);
        }
    } catch (...) {
        return false; // the preview stays empty; the window's own checks tell why
    }
    return !refuseLayout(result);
}

void CAPrintDEF::PreviousPage()
{
    // Needs a current sheet of at least 2, because drawSheet turns the number into an index of
    // pages_ without a lower check.
    --currentPage_;
    drawSheet(currentPage_);
}

void CAPrintDEF::NextPage()
{
    // The caller stops at TotalPage(); beyond it no logical page would be found and a cleared
    // surface would remain.
    ++currentPage_;
    drawSheet(currentPage_);
}

void CAPrintDEF::Zoom()
{
    // Segments, blocks and page numbers stay as laid out, so the current sheet keeps its content
    // and StartPageNumber does not move. Fonts, lengths and widths have to be renewed together, or
    // texts and columns would be drawn at different scales.
    applySetup();
    measureColumns();
    drawSheet(currentPage_);
}

bool CAPrintDEF::PrintA(int vintStartPage, int vintEndPage)
{
    // Before a successful layout totalPage_ is 0, so every range is refused.
    if (vintStartPage < 1 || vintEndPage < vintStartPage || vintEndPage > totalPage_)
        return false;
    applySetup();
    measureColumns();
    return printSheets(vintStartPage, vintEndPage);
}

bool CAPrintDEF::PrintB()
{
    // The scale is set back to 1 before the layout, since applySetup reads it there. Unlike
    // Preview, exceptions from the layout go on to the caller.
    setScaleQuotiety(1);
    if (refuseLayout(layout()))
        return false;
    return printSheets(1, totalPage_);
}

bool CAPrintDEF::printSheets(int from, int to)
{
    return printjob::PrintSheets(*output_, PageSetup(), from, to, [this](int sheet) { drawSheet(sheet); });
}

// ---- Drawing

void CAPrintDEF::setFont(const printing::StdFont& font, int colour)
{
    output_->font = font;
    output_->foreColor = fromVbColour(colour);
}

void CAPrintDEF::drawSheet(int sheet)
{
    // A printer gets no clearing; on other surfaces the old drawing is replaced by a sheet of the
    // zoomed paper size.
    if (!output_->isPrinter())
        output_->clear(mmToTwips(paperW_), mmToTwips(paperH_));
    const int perSheet = across_ * down_;
    const int logical = static_cast<int>(pages_.size());
    for (int i = 1; i <= down_; ++i)
        for (int j = 1; j <= across_; ++j) {
            // Small pages fill a sheet row by row. On sheet 2 with two across and two down, the
            // first place of the second row is 4 + 2 + 1 = 7.
            const int p = (sheet - 1) * perSheet + (i - 1) * across_ + j;
            // Leaves the inner loop alone, but p is larger still in the rows below, so they stop
            // at once too.
            if (p > logical)
                break;
            drawLogicalPage(p, (j - 1) * specW_, (i - 1) * specH_);
        }
}

void CAPrintDEF::drawCutLines(double x0, double y0)
{
    const CPageSetup& ps = PageSetup();
    if (ps.IsCutoutLine == 1 && ps.IsUsePaperAvailableArea != 1)
        printjob::DrawCutLines(*output_, paperW_, paperH_, specW_, specH_, x0, y0, z_);
}

void CAPrintDEF::drawLogicalPage(int page, double x0, double y0)
{
    const LogicalPage& lp = pages_[static_cast<size_t>(page - 1)];
    const int lineWidth = PageSetup().TableLineWidth;
    // The last block takes what the full ones left: of 45 rows at 20 a page, block 3 has 5. An
    // exact multiple gives a full last block.
    const int rowsInBlock = lp.block < blocks_ ? rowsPerPage_
                                               : static_cast<int>(grid_.size()) - (blocks_ - 1) * rowsPerPage_;
    const int firstRow = (lp.block - 1) * rowsPerPage_;
    if (output_->isPrinter()) {
        output_->print(QString()); // opens the page
        output_->font.Name = QStringLiteral("宋体");
    }
    drawCutLines(x0, y0);

    // Title block.
    const int h = printing::textHeightTwips(mainFont_, header_[0]);
    const int u = printing::textHeightTwips(auxFont_, header_[1]);
    const int w = printing::textHeightTwips(textFont_, header_[2]);
    const int U = mmToTwips(specW_ - leftM_ - rightM_);
    const int left = mmToTwips(x0 + leftM_);
    const int top = mmToTwips(y0 + upM_);
    const int right = left + U;
    setFont(mainFont_, mainColour_);
    mdlPPPublic::PrintInRect(*output_, header_[0], true, {left, top, right, top + h}, 37);
    const int rule1 = top + h;
    const int rule2 = rule1 + mmToTwips(z_);
    // Two rectangles of zero height make the double rule under the middle third of the title, z_
    // millimetres apart.
    mdlPPPublic::DrawRectangle(*output_, {left + U / 3, rule1, left + 2 * U / 3, rule1}, lineWidth);
    mdlPPPublic::DrawRectangle(*output_, {left + U / 3, rule2, left + 2 * U / 3, rule2}, lineWidth);
    const int top2 = rule2 + mmToTwips(0.5 * z_);
    setFont(auxFont_, auxColour_);
    mdlPPPublic::PrintInRect(*output_, header_[1], true, {left, top2, right, top2 + u}, 37);
    const Rect line3{left, top2 + u, right, top2 + u + w};
    const Rect line4{left, line3.Bottom, right, line3.Bottom + w};
    setFont(textFont_, textColour_);
    mdlPPPublic::FitTextInRect(*output_, header_[2], line3, 36, z_, 1, false);
    mdlPPPublic::FitTextInRect(*output_, header_[3], line4, 36, z_, 1, false);

    // The table: frame, then the header and body cells against the inner edges.
    const int R = static_cast<int>(std::lround(mmToTwips(specH_ - upM_ - downM_) - (h + u + 4 * w) + 3 * z_ * 56.7)) /
                  (rowsPerPage_ + 2);
    const Rect frame{left, line4.Bottom, right, line4.Bottom + R * (rowsInBlock + 2) + mmToTwips(z_)};
    mdlPPPublic::DrawRectangle(*output_, frame, lineWidth);
    const int inset = mmToTwips(0.5 * z_);
    const int innerLeft = frame.Left + inset;
    const int innerRight = frame.Right - inset;
    const int innerTop = frame.Top + inset;

    // Horizontal extent of every column shown in this segment.
    const int firstOwn = segments_[static_cast<size_t>(lp.segment - 1)] + 1;
    const int lastOwn = segments_[static_cast<size_t>(lp.segment)];
    // Indexed by the 1-based column number, so entry 0 stays unused.
    std::vector<std::pair<int, int>> extent(columns_.size() + 1, {0, 0});
    int x = innerLeft;
    for (int c = 1; c < stretch_; ++c) {
        extent[c] = {x, x + widths_[c - 1]};
        x = extent[c].second;
    }
    int xr = innerRight;
    // The segment's own columns are set from the right edge inwards, and the stretch column gets
    // the gap that is left. Between 1000 and 11000, with 1000 used on the left and 3000 on the
    // right, it runs from 2000 to 8000.
    for (int c = lastOwn; c >= firstOwn; --c) {
        extent[c] = {xr - widths_[c - 1], xr};
        xr = extent[c].first;
    }
    extent[stretch_] = {x, xr};
    std::vector<int> shown;
    for (int c = 1; c <= stretch_; ++c)
        shown.push_back(c);
    for (int c = firstOwn; c <= lastOwn; ++c)
        shown.push_back(c);

    const bool leadingShared = arrangement_ == 'A' || arrangement_ == 'B';
    for (int c : shown) {
        const Column& column = columns_[static_cast<size_t>(c - 1)];
        // A grouped column's head starts one row lower, leaving the upper head row to the group's
        // caption.
        const int headTop = column.group != 0 ? innerTop + R : innerTop;
        const Rect head{extent[c].first, headTop, extent[c].second, innerTop + 2 * R};
        mdlPPPublic::DrawRectangle(*output_, head, lineWidth);
        if (column.dir || column.twoHalves) {
            const auto halves = mdlPPPublic::SplitRectRows(head, 2);
            const QString upper = column.dir ? QStringLiteral("借") : column.title.left(2);
            const QString lower = column.dir ? QStringLiteral("贷") : column.title.mid(2);
            mdlPPPublic::FitTextInRect(*output_, upper, halves[0], 41, z_, 1, false);
            mdlPPPublic::FitTextInRect(*output_, lower, halves[1], 33, z_, 1, false);
        } else {
            mdlPPPublic::FitTextInRect(*output_, column.title, head, 37, z_, 1, false);
        }
        // Leading columns 1-2 take column 1's alignment, 3-4 column 3's (arrangements A and B; B and C).
        int align = column.align;
        if (leadingShared && c == 2)
            align = columns_[0].align;
        if ((arrangement_ == 'B' || arrangement_ == 'C') && c == 4)
            align = columns_[2].align;
        for (int k = 1; k <= rowsInBlock; ++k) {
            const int cellTop = innerTop + 2 * R + (k - 1) * R;
            const Rect cell{head.Left, cellTop, head.Right, cellTop + R};
            mdlPPPublic::DrawRectangle(*output_, cell, lineWidth);
            // The first block row is 0-based and k and c are 1-based, hence the two subtractions.
            const QString& text = grid_[static_cast<size_t>(firstRow + k - 1)][c - 1];
            // Empty texts leave just the bordered cell, and a row label is centred whatever the
            // column's alignment.
            if (!text.isEmpty())
                mdlPPPublic::FitTextInRect(*output_, text, cell, printcells::isRowLabel(text) ? 37 : align, z_, 1, false);
        }
    }
    // Group captions over the columns of each group present here.
    QList<int> groups;
    for (int c : shown) {
        const int g = columns_[static_cast<size_t>(c - 1)].group;
        if (g != 0 && !groups.contains(g))
            groups << g;
    }
    // A group cut by a segment border has its caption drawn on each part, over the columns shown
    // there.
    for (int g : groups) {
        int from = INT_MAX, to = INT_MIN;
        for (int c : shown)
            if (columns_[static_cast<size_t>(c - 1)].group == g) {
                from = std::min(from, extent[c].first);
                to = std::max(to, extent[c].second);
            }
        const Rect caption{from, innerTop, to, innerTop + R};
        mdlPPPublic::DrawRectangle(*output_, caption, lineWidth);
        mdlPPPublic::FitTextInRect(*output_, groupCaption(g), caption, 37, z_, 1, false);
    }

    // Footer.
    const int footTop = frame.Bottom + mmToTwips(0.5 * z_);
    const Rect footLeft{frame.Left, footTop, frame.Left + U / 2, footTop + w};
    const Rect footRight{footLeft.Right, footTop, frame.Right, footTop + w};
    const Rect mark{frame.Right - output_->textWidth(kMark), footRight.Bottom, frame.Right, footRight.Bottom + w};
    mdlPPPublic::FitTextInRect(*output_, lp.label, footLeft, 36, z_, 1, false);
    // The running number shares line4 with the fourth header text: that one stands at the left,
    // this one at the right.
    mdlPPPublic::FitTextInRect(*output_, QStringLiteral("总第 %1 页").arg(lp.number), line4, 38, z_, 1, false);
    mdlPPPublic::FitTextInRect(*output_, printDate_, footRight, 38, z_, 1, false);
    mdlPPPublic::FitTextInRect(*output_, kMark, mark, 38, z_, 1, false);
}
