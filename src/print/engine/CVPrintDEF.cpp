/*
 * Prints vouchers as framed tables, one or several voucher pages to a sheet of paper. loadSetup
 * fixes the scaled form size, margins and style flags; countSheets derives from them how many
 * forms fit across and down; drawSheet uses that grid to pick the pages of a sheet and gives each
 * its offset. countSheets therefore has to run after loadSetup and before drawSheet.
 * drawVoucherPage lays out a page in twips from its form's corner and asks ColumnsFor which
 * columns the table needs.
 */
#include "print/engine/CVPrintDEF.h"

#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"
#include "print/engine/PrintCells.h"
#include "print/engine/PrintJob.h"

#include <cmath>

using mdlPPPublic::Rect;
using printcells::kCentre;
using printcells::kLeft;
using printcells::kRight;
using printcells::r;

// Lists the table's columns from left to right with relative widths, and puts their sum in units.
// Kind 1 with format 0 gives 5 + 8 + 4 + 4 = 21 units; with format 3 it gives 5 + 7 + 2 + 2 + 2 +
// 3 + 2 + 4 + 4 = 31.
std::vector<CVPrintDEF::Column> CVPrintDEF::ColumnsFor(int kind, int format, int& units)
{
    const bool both = kind == 1 || kind == 2;
    std::vector<Column> cols{{Col::Abstract, 5}, {Col::Subject, both && format == 3 ? 7 : 8}};
    // An unknown format gives no columns and 0 units, so a caller must test for the empty list
    // before dividing by units.
    if (format < 0 || format > 3) {
        units = 0;
        return {};
    }
    // Format 3 passes this test and the next one, so it gets quantity and price as well as the
    // currency columns.
    if (format == 1 || format == 3)
        cols.insert(cols.end(), {{Col::Quantity, 2}, {Col::Price, 2}});
    if (format == 2 || format == 3)
        cols.insert(cols.end(), {{Col::Currency, 2}, {Col::Original, 3}, {Col::Rate, 2}});
    if (both)
        cols.insert(cols.end(), {{Col::Debit, 4}, {Col::Credit, 4}});
    else
        cols.push_back({kind == 3 ? Col::Credit : Col::Debit, 4});
    // Summed from the finished list, so the total stays right when a column or a width changes.
    units = 0;
    for (const Column& c : cols)
        units += c.units;
    return cols;
}

void CVPrintDEF::loadSetup(double s)
{
    // The base class loads first, because the values below are taken from PageSetup().
    VoucherPrinter::loadSetup(s);
    const CPageSetup& ps = PageSetup();
    formW_ = printcells::zoomed(ps.SpecificWidth(), s);
    formH_ = printcells::zoomed(ps.SpecificHeight(), s);
    upM_ = printcells::zoomed(ps.UpMargin, s);
    downM_ = printcells::zoomed(ps.DownMargin, s);
    leftM_ = printcells::zoomed(ps.LeftMargin, s);
    rightM_ = printcells::zoomed(ps.RightMargin, s);
    paperArea_ = ps.IsUsePaperAvailableArea == 1;
    cutLines_ = ps.IsCutoutLine == 1;
    arrange_ = ps.IsAutoArrange == 1;
    oldStyle_ = ps.IsUseOldVoucherStyle == 1;
}

// Also stores the grid in across_ and down_, which drawSheet depends on. With a 209 x 296 paper
// and a 209 x 100 form, arranging gives 1 across and 2 down, so 5 voucher pages need 3 sheets.
// Without arranging, each page gets its own sheet.
int CVPrintDEF::countSheets() const
{
    across_ = down_ = 1;
    if (arrange_) {
        // A form size of zero gives 0 here instead of a division by zero, and then falls back to
        // one form per sheet.
        across_ = formW_ > 0 ? paperW_ / formW_ : 0;
        down_ = formH_ > 0 ? paperH_ / formH_ : 0;
        // A voucher larger than the paper goes one to a sheet.
        if (across_ < 1 || down_ < 1)
            across_ = down_ = 1;
    }
    return static_cast<int>(mdlPPPublic::CeilDivide(voucherPageCount(), across_ * down_));
}

void CVPrintDEF::drawSheet(int sheet)
{
    // An output that is not a printer is cleared to the full paper size before the first form is
    // drawn on it.
    if (!output_->isPrinter())
        output_->clear(r(paperW_ * printing::TwipsPerMm), r(paperH_ * printing::TwipsPerMm));
    const int m = voucherPageCount();
    for (int i = 1; i <= down_; ++i)
        for (int j = 1; j <= across_; ++j) {
            // Pages run left to right, then downwards. On a 2 by 2 grid the first form of the
            // second row on sheet 2 is page 4 * 1 + 2 * 1 + 1 = 7.
            const int page = across_ * down_ * (sheet - 1) + across_ * (i - 1) + j;
            // Page numbers rise through both loops, so the first one past the end finishes the
            // sheet and the remaining places stay empty.
            if (page > m)
                return;
            drawVoucherPage(page, formW_ * (j - 1), formH_ * (i - 1));
        }
}

// x0 and y0 are the form's offset on the sheet in millimetres, already scaled. They are converted
// to twips once, in L and T, and the other positions follow from those two.
void CVPrintDEF::drawVoucherPage(int page, int x0, int y0)
{
    constexpr double k = printing::TwipsPerMm;
    const double s = s_;
    if (output_->isPrinter()) {
        output_->font.Name = QStringLiteral("宋体");
    }
    // Cut lines are left out when the form is the whole paper, as there is nothing to cut.
    if (cutLines_ && !paperArea_)
        printjob::DrawCutLines(*output_, paperW_, paperH_, formW_, formH_, x0, y0, s);

    const int first = firstRecordOf(page);
    // A page covers textRows_ records. The heading and footer are read from the first, the total
    // from the last.
    const int last = first + textRows_ - 1;
    const int kind = VoucherAttribute;
    const bool both = kind == 1 || kind == 2;

    // ---- Layout
    const int H = printing::textHeightTwips(mainFont_, QString::number(kind));
    // The width and height of one Chinese character in the text font serve as the measure for text
    // lines and for the attachment column.
    const int cw = printing::textWidthTwips(textFont_, QStringLiteral("标"));
    const int ch = printing::textHeightTwips(textFont_, QStringLiteral("标"));
    // Leaves room at the right for the attachment column: a gap of half a millimetre, which is the
    // 28.35 twips used below, and one character's width.
    const int W = r((formW_ - leftM_ - rightM_ - 0.5 * s) * k - cw);
    // Shares the height left over among the record rows, two heading rows and the totals row.
    // Taken off are the title, four text lines (three above the frame, one footer) and the gaps:
    // 141.75 + 56.7 twips is 3.5 mm, made up of 1 + 0.5 before the text lines, 1.5 within the
    // frame and 0.5 before the footer. A gap changed further down has to be changed here too, or
    // the form outgrows its height.
    const int R = r((formH_ - upM_ - downM_) * k - H - 4 * ch - 141.75 * s - 56.7 * s) / (textRows_ + 3);
    const int L = r(x0 * k + leftM_ * k);
    const int T = r(y0 * k + upM_ * k);
    const int W3 = W / 3;
    const Rect titleBox{L, T, L + W, T + H};
    const Rect tagBox{L, T, L + W / 3, T + H};
    const Rect titleRight{L + W - W3, T, L + W, T + H};
    const int y1 = T + H;
    const int y2 = r(y1 + 1 * s * k);
    const int A = r(y2 + 0.5 * s * k);
    const Rect rowA{L, A, L + W, A + ch};
    const Rect rowBMiddle{L + W3, A + ch, L + 2 * W3, A + 2 * ch};
    const Rect rowBRight{L + 2 * W3, A + ch, L + W, A + 2 * ch};
    const Rect rowCLeft{L, A + 2 * ch, L + 2 * W3, A + 3 * ch};
    const Rect rowCRight{L + 2 * W3, A + 2 * ch, L + W, A + 3 * ch};
    const int F = A + 3 * ch;
    // The 85.05 twips are three gaps of 28.35: above the inner box, between it and the totals row,
    // and below that row.
    const Rect outer{L, F, L + W, r(F + R * (textRows_ + 3) + 85.05 * s)};
    const int I = r(F + 28.35 * s);
    // The inner box holds the two heading rows and the records; the totals row lies beneath it.
    const int J = I + R * (textRows_ + 2);
    const Rect inner{r(L + 28.35 * s), I, r(L + W - 28.35 * s), J};
    const int inset = r(28.35 * s);
    // The old style's single frame. Its bottom edge meets the bottom of the totals row, so it
    // encloses the table and the totals together.
    const Rect oldFrame{outer.Left + inset, outer.Top + inset, outer.Right - inset, outer.Bottom - inset};

    // ---- Header
    printing::StdFont titleFont = mainFont_;
    // The old style underlines the title itself; the other style draws two rules below it instead.
    if (oldStyle_)
        titleFont.Underline = true;
    const QColor form = formColour(textColour_);
    setFont(titleFont, formColour(mainColour_));
    place(TitleText(), titleBox, kCentre);
    if (!oldStyle_) {
        // A box without height comes out as a horizontal line. The two lines lie one millimetre
        // apart across the middle third.
        drawBox({L + W3, y1, L + 2 * W3, y1}, tableLineWidth_);
        drawBox({L + W3, y2, L + 2 * W3, y2}, tableLineWidth_);
    }
    setFont(auxFont_, auxColour_);
    place(AccountBookName, rowA, kCentre);
    setFont(textFont_, textColour_);
    place(QStringLiteral("【Corvane软件】"), tagBox, 32);
    fit(field(first, 1), rowBMiddle, kCentre, true);
    fit(field(first, 19), titleRight, kRight, true);
    fit(field(first, 20), rowBRight, kRight, true);
    // Kinds 3 and 4 have one amount column, so the account of the opposite side is named up here:
    // the debit account for kind 3, whose table shows credits, and the credit account for kind 4.
    if (kind == 3)
        fit(QStringLiteral("借方科目：") + field(first, 6), rowCLeft, kLeft, true);
    else if (kind == 4)
        fit(QStringLiteral("贷方科目：") + field(first, 6), rowCLeft, kLeft, true);
    const QString word = oldStyle_ ? VoucherFullname : VoucherAbbreviation;
    fit(word + QStringLiteral(" 第") + field(first, 2) + QStringLiteral("号 ") + record(first).pageLabel, rowCRight,
        kRight, true);

    // ---- Frame
    output_->foreColor = form;
    if (oldStyle_) {
        const int saved = output_->drawWidth;
        // drawWidth belongs to the shared output, so the doubled value is put back after the
        // frame; otherwise the table's lines would come out thick too.
        if (!output_->isPrinter())
            output_->drawWidth = saved * 2;
        drawBox(oldFrame, tableLineWidth_ * 2);
        output_->drawWidth = saved;
    } else {
        drawBox(outer, tableLineWidth_);
        drawBox(inner, tableLineWidth_);
    }
    output_->foreColor = Qt::black;

    // ---- Table
    const int format = record(first).format;
    int N = 0;
    const std::vector<Column> columns = ColumnsFor(kind, format, N);
    // With an unknown format the table and totals are skipped, which also avoids dividing by N =
    // 0. The heading, frame and footer are still drawn.
    if (!columns.empty()) {
        // Whole-number division: a width of 10000 over 21 units gives 476 and leaves 4 twips over.
        const int U = W / N;
        std::vector<Rect> heads(columns.size());
        // The 5 repeats the abstract column's units in ColumnsFor and has to change with it.
        heads[0] = {inner.Left, I, inner.Left + 5 * U, I + 2 * R};
        int right = inner.Right;
        // Places columns from the right edge leftwards and stops before the first two. There are
        // at least three columns, since an amount column is always present, so heads[2] below
        // exists.
        for (size_t c = columns.size() - 1; c >= 2; --c) {
            heads[c] = {right - columns[c].units * U, I, right, I + 2 * R};
            right = heads[c].Left;
        }
        // The subject column takes whatever is left between its neighbours. It absorbs the
        // rounding remainder and the frame's insets, so the table meets both edges exactly.
        heads[1] = {heads[0].Right, I, heads[2].Left, I + 2 * R};
        const bool foreign = format == 2 || format == 3;
        for (size_t c = 0; c < columns.size(); ++c) {
            QString caption;
            int number = 0, align = kRight;
            bool wrap = false;
            // number is the field printed in the column's cells. The two text columns wrap; the
            // others do not.
            switch (columns[c].what) {
            case Col::Abstract: caption = QStringLiteral("摘要"); number = 3; align = kLeft; wrap = true; break;
            case Col::Subject: caption = QStringLiteral("会计科目"); number = 5; align = kLeft; wrap = true; break;
            case Col::Quantity: caption = QStringLiteral("数量"); number = 7; break;
            case Col::Price: caption = QStringLiteral("单价"); number = 8; break;
            case Col::Currency: caption = QStringLiteral("币别"); number = 9; align = kLeft; break;
            case Col::Original: caption = QStringLiteral("原币"); number = 10; break;
            case Col::Rate: caption = QStringLiteral("汇率"); number = 11; break;
            case Col::Debit:
                // Where an original-currency column stands beside it, the heading names the
                // standard currency to tell the amounts apart.
                caption = foreign ? QStringLiteral("借方(") + StandardCurrency + u')' : QStringLiteral("借方金额");
                number = 12;
                break;
            case Col::Credit:
                caption = foreign ? QStringLiteral("贷方(") + StandardCurrency + u')' : QStringLiteral("贷方金额");
                number = 13;
                break;
            }
            // Set again for each column, because the data cells leave the colour black.
            output_->foreColor = form;
            drawBox(heads[c], tableLineWidth_);
            fit(caption, heads[c], kCentre, false);
            for (int row = 1; row <= textRows_; ++row) {
                const int top = I + 2 * R + R * (row - 1);
                const Rect cell{heads[c].Left, top, heads[c].Right, top + R};
                output_->foreColor = form;
                drawBox(cell, tableLineWidth_);
                output_->foreColor = Qt::black;
                fit(field(first + row - 1, number), cell, align, true, wrap);
            }
        }

        // ---- Totals row
        const int top = r(J + 28.35 * s);
        const Rect caption{inner.Left, top, inner.Left + 2 * U, top + R};
        // Four units wide like the amount columns, so the totals stand directly below them. The
        // box to its left is drawn and filled for kinds 1 and 2.
        const Rect lastBox{inner.Right - 4 * U, top, inner.Right, top + R};
        const Rect secondLast{lastBox.Left - 4 * U, top, lastBox.Left, top + R};
        const Rect capitals{caption.Right, top, both ? secondLast.Left : lastBox.Left, top + R};
        output_->foreColor = form;
        drawBox(caption, tableLineWidth_);
        drawBox(capitals, tableLineWidth_);
        drawBox(lastBox, tableLineWidth_);
        if (both)
            drawBox(secondLast, tableLineWidth_);
        fit(QStringLiteral("合计"), caption, kCentre, true);
        output_->foreColor = Qt::black;
        // A blank total in the page's last record leaves the boxes empty, though they are still
        // drawn.
        const QString sum = field(last, 14);
        if (!sum.trimmed().isEmpty()) {
            mdlPPPublic::PrintCapitalAmount(*output_, mdlPPPublic::AmountToCapitals(sum), capitals, s, 1);
            const QString amount = vb::ValCents(QVariant(sum)).toGrouped(); // "##,##0.00", exactly
            // The same sum goes under debit and credit, since a voucher showing both sides has one
            // total for the two.
            if (both)
                fit(amount, secondLast, kRight, true);
            fit(amount, lastBox, kRight, true);
        }
    }

    // ---- Footer and attachments
    output_->foreColor = Qt::black;
    const int footTop = r(outer.Bottom + 28.35 * s);
    const QString footer[7] = {QStringLiteral("主管：") + FinanceDirector, QStringLiteral("审核：") + field(first, 16),
                               QStringLiteral("修改：") + field(first, 17), QStringLiteral("出纳："),
                               QStringLiteral("制单：") + field(first, 18), QStringLiteral("领款："),
                               QStringLiteral("交款：")};
    // Dividing before multiplying keeps neighbouring slots flush; the last may end up to 6 twips
    // short of the frame.
    for (int i = 0; i < 7; ++i)
        fit(footer[i], {L + W / 7 * i, footTop, L + W / 7 * (i + 1), footTop + ch}, kLeft, true);
    const int attLeft = r(L + W + 28.35 * s);
    // A quarter of the height of the record rows. With 5 rows of 400 twips each cell is 500 high,
    // and the four cells run from below the heading to the bottom of the inner box.
    const int Q = (J - I - 2 * R) / 4;
    auto att = [&](int j) { return Rect{attLeft, I + 2 * R + Q * (j - 1), attLeft + cw, I + 2 * R + Q * j}; };
    fit(QStringLiteral("附"), att(1), 41, false);
    fit(QStringLiteral("件"), att(2), 33, false);
    // The number of attachments comes from the page's first record and stands between the fixed
    // characters.
    fit(field(first, 15), att(3), kCentre, false);
    fit(QStringLiteral("张"), att(4), 33, false);
}
