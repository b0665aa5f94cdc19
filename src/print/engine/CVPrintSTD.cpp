/*
 * Draws one voucher page on each sheet from the millimetre boxes of the voucher design. loadSetup
 * has to run before drawSheet, because the page needs the scale, fonts and row count it prepares.
 * drawVoucherPage first works out its main rectangles in twips, chained so that neighbours share
 * an edge, and then draws the header, table, totals row and footer from them. Captions and rules
 * pass through two helpers that do nothing unless printTable_ is set, while record data are fitted
 * into the same rectangles in either case.
 */
#include "print/engine/CVPrintSTD.h"

#include "platform/vb/vb.h"
#include "print/engine/PrintCells.h"

#include <QRegularExpression>
#include <cmath>

using mdlPPPublic::Rect;
using printcells::kCentre;
using printcells::kLeft;
using printcells::kRight;
using printcells::r;

namespace {


// A box of left, top, width and height in twips.
Rect designBox(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

// Year, month and day of a voucher date written "2024年3月5日".
QStringList voucherDateParts(const QString& date)
{
    // Anchored at the start only, so text after the day is ignored: "2024年3月5日 x" still gives
    // 2024, 3 and 5.
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d+)年(\\d+)月(\\d+)日"));
    const QRegularExpressionMatch m = pattern.match(date);
    // Three empty strings keep the indexes 0 to 2 valid for the caller, so an unreadable date
    // leaves its boxes blank.
    if (!m.hasMatch())
        return {QString(), QString(), QString()};
    return {m.captured(1), m.captured(2), m.captured(3)};
}

} // namespace

void CVPrintSTD::loadSetup(double s)
{
    VoucherPrinter::loadSetup(s);
    printTable_ = PageSetup().IsPrintTable == 1;
}

void CVPrintSTD::drawSheet(int sheet)
{
    // Only a surface that is not a printer is cleared, and sized to the paper, before the page is
    // drawn on it.
    if (!output_->isPrinter())
        output_->clear(r(paperW_ * printing::TwipsPerMm), r(paperH_ * printing::TwipsPerMm));
    drawVoucherPage(sheet);
}

void CVPrintSTD::drawVoucherPage(int page)
{
    if (output_->isPrinter())
        output_->font.Name = QStringLiteral("宋体");
    const CVoucherDesign& d = VoucherDesign();
    const CPageSetup& ps = PageSetup();
    // One factor takes design millimetres to twips at the scale s_: at scale 1, 10 mm become 567
    // twips.
    const double k = s_ * printing::TwipsPerMm;
    auto mm = [k](double v) { return r(v * k); };
    // The printer's own offset comes off the margin, so a 20 mm margin with a 5 mm offset starts
    // at 15 mm. The result is negative when the offset is the larger one.
    const double ox = (ps.LeftMargin - ps.PrinterOffsetLeft) * k;
    const double oy = (ps.UpMargin - ps.PrinterOffsetTop) * k;
    const int first = firstRecordOf(page);
    // Inclusive: with 5 text rows and first = 10, the page ends at record 14. The totals row reads
    // its amount from that record.
    const int last = first + textRows_ - 1;
    const int kind = VoucherAttribute;
    const bool both = kind == 1 || kind == 2;
    const QColor form = formColour(Qt::black);

    // ---- Layout
    const Rect title = designBox(r(ox + d.MainTitleLeft() * k), r(oy), mm(d.MainTitleWidth()), mm(d.MainTitleHeight()));
    // The title's bottom edge is the upper of the two rules, and the date row hangs from the lower
    // one, so a taller title pushes down the whole form below it.
    const int rule1 = title.Bottom;
    const int rule2 = r(rule1 + d.DoubleLineWidth * k);
    const int dateHeight = mm(d.DateYearDataHeight());
    std::vector<Rect> date;
    int x = r(ox + d.DateYearDataLeft() * k);
    // Data and caption boxes alternate, so indexes 0, 2 and 4 hold data and 1, 3 and 5 captions;
    // the drawing code below relies on this order. Only the widths are taken from these boxes,
    // plus the left edge and height of the year's data box.
    for (float w : {d.DateYearDataWidth(), d.DateYearTitleWidth(), d.DateMonthDataWidth(), d.DateMonthTitleWidth(),
                    d.DateDayDataWidth(), d.DateDayTitleWidth()}) {
        date.push_back(designBox(x, rule2, mm(w), dateHeight));
        x = date.back().Right;
    }
    const int dateBottom = rule2 + dateHeight;
    const Rect subjectTitle = designBox(r(ox), dateBottom, mm(d.SubjectTitleWidth()), mm(d.SubjectTitleHeight()));
    const Rect subjectData = designBox(subjectTitle.Right, dateBottom, mm(d.SubjectDataWidth()), mm(d.SubjectTitleHeight()));
    // The design gives the number's top from the bottom of the date row, not from the top of the
    // sheet. The table frame in turn starts where the number box ends.
    const Rect numberTitle = designBox(r(ox + d.NumberTitleLeft() * k), dateBottom + mm(d.NumberTitleTop()),
                                 mm(d.NumberTitleWidth()), mm(d.NumberTitleHeight()));
    const Rect numberData = designBox(numberTitle.Right, numberTitle.Top, mm(d.NumberDataWidth()), mm(d.NumberTitleHeight()));
    const int border = mm(d.BorderLineWidth);
    // The design's outer width excludes the border, so it is added on both sides. The height is a
    // sum: a 10 mm head, 5 rows of 8 mm, an 8 mm totals row and two 0.5 mm borders make 59 mm.
    const Rect frame = designBox(r(ox), numberData.Bottom, mm(d.OuterBorderWidth() + 2 * d.BorderLineWidth),
                           mm(d.TitleRowHeight + d.TextRowAmount * d.TextRowHeight + d.SumRowHeight +
                              2 * d.BorderLineWidth));

    // Columns: 摘要 from the left, the amounts from the right, the account between them.
    const int format = record(first).format;
    const bool foreign = format == 2 || format == 3;
    std::vector<float> rightWidths; // columns 3.. of the layout
    // A design of three columns has a single amount column, which takes the credit width; in the
    // foreign layout five columns mean the same.
    if (format == 0 || format == 1)
        rightWidths = {d.ColumnAmount == 3 ? d.CreditWidth : d.DebitWidth, d.CreditWidth};
    else if (foreign)
        rightWidths = {d.ForeignWidth, d.ExchrateWidth, d.ColumnAmount == 5 ? d.CreditWidth : d.DebitWidth,
                       d.CreditWidth};
    // The cap keeps the index into rightWidths valid: 6 design columns with format 0 give min(6, 2
    // + 2) = 4. A format outside 0 to 3 leaves at most 2, and then no columns are laid out.
    const int laidOut = std::min<int>(d.ColumnAmount, 2 + static_cast<int>(rightWidths.size()));
    const int headTop = frame.Top + border;
    const int headBottom = headTop + mm(d.TitleRowHeight);
    std::vector<Rect> heads;
    if (laidOut >= 3) {
        heads.assign(static_cast<size_t>(laidOut), Rect{});
        heads[0] = {frame.Left + border, headTop, frame.Left + border + mm(d.AbstractWidth), headBottom};
        int right = frame.Right - border;
        // Works leftwards from the inner edge of the frame. Column c counts from 1 and the widths
        // begin with the third column, hence c - 3.
        for (int c = laidOut; c >= 3; --c) {
            heads[static_cast<size_t>(c - 1)] = {right - mm(rightWidths[static_cast<size_t>(c - 3)]), headTop, right,
                                                 headBottom};
            right = heads[static_cast<size_t>(c - 1)].Left;
        }
        // The account column takes what the others leave: 200 mm inside the border, less 50 for
        // the abstract and two amounts of 30, gives 90 mm. It has to come last, since it needs the
        // left edge of the third column.
        heads[1] = {heads[0].Right, headTop, heads[2].Left, headBottom};
    }
    // The body has the page setup's rows, the frame the design's room: a book without a design
    // still prints its vouchers.
    const int rows = textRows_;
    const int rowHeight = mm(d.TextRowHeight);
    // The totals row is measured up from the frame's bottom, so its place does not depend on how
    // many body rows are drawn.
    const int sumBottom = frame.Bottom - border;
    const Rect sum3{frame.Right - border - mm(d.CreditWidth), sumBottom - mm(d.SumRowHeight), frame.Right - border,
                    sumBottom};
    const Rect sum2{sum3.Left - mm(d.DebitWidth), sum3.Top, sum3.Left, sumBottom};
    const Rect sum1{frame.Left + border, sum3.Top, frame.Right - border - mm(d.DebitWidth + d.CreditWidth), sumBottom};
    std::vector<Rect> footer;
    x = frame.Left + mm(d.ManagerTitleLeft());
    // Captions and names alternate here too: even indexes are captions, odd ones names. All six
    // boxes hang from the frame's bottom edge and share the manager caption's height.
    for (float w : {d.ManagerTitleWidth(), d.ManagerDataWidth(), d.CheckerTitleWidth(), d.CheckerDataWidth(),
                    d.PrepareTitleWidth(), d.PrepareDataWidth()}) {
        footer.push_back(designBox(x, frame.Bottom, mm(w), mm(d.ManagerTitleHeight())));
        x = footer.back().Right;
    }
    // The attachment note is a narrow stack to the right of the frame, each box starting where the
    // one above ends.
    const int attLeft = frame.Right + mm(d.AttachmentTitle1Left());
    const int attWidth = mm(d.AttachmentTitle1Width());
    const Rect att1 = designBox(attLeft, frame.Top + mm(d.AttachmentTitle1Top()), attWidth, mm(d.AttachmentTitle1Height()));
    const Rect att2 = designBox(attLeft, att1.Bottom, attWidth, mm(d.AttachmentDataHeight()));
    const Rect att3 = designBox(attLeft, att2.Bottom, attWidth, mm(d.AttachmentTitle2Height()));

    // Form parts only on plain paper, in the kind's colour on a colour printer; data always, black.
    auto formText = [&](const QString& text, const Rect& b, int align) {
        if (printTable_)
            place(text, b, align);
    };
    auto formBox = [&](const Rect& b) {
        if (printTable_)
            drawBox(b, tableLineWidth_);
    };

    // ---- Header
    setFont(mainFont_, colourPrinter_ ? form : mainColour_);
    // The one caption that can also appear on a pre-printed form: the design may ask for it even
    // when printTable_ is off.
    if (d.IsPrintMainTitle || printTable_)
        place(TitleText(), title, kCentre);
    // Top and bottom are equal, so the box collapses to a horizontal rule.
    formBox({title.Left, rule1, title.Right, rule1});
    formBox({title.Left, rule2, title.Right, rule2});
    setFont(textFont_, form);
    const QStringList ymd = voucherDateParts(field(first, 1));
    formText(QStringLiteral("年"), date[1], kCentre);
    formText(QStringLiteral("月"), date[3], kCentre);
    formText(d.IsForeign ? QStringLiteral("日 (Date)") : QStringLiteral("日"), date[5], kLeft);
    // Kinds 3 and 4 name one account in the header and list the opposite accounts in the table.
    // Kind 3 shows the debit account here, so its column head below reads 应贷科目 and its amounts
    // come from field 13.
    if (d.IsPrintSubjectName && (kind == 3 || kind == 4))
        formText(kind == 3 ? QStringLiteral("借方科目") : QStringLiteral("贷方科目"), subjectTitle, kLeft);
    formText(d.IsForeign ? QStringLiteral("编号No.") : QStringLiteral("编号："), numberTitle, kCentre);
    // The pen colour stays until it is changed, so it is switched before each group of captions or
    // data; without this the data would come out in the form's colour.
    output_->foreColor = Qt::black;
    for (int i = 0; i < 3; ++i)
        fit(ymd[i], date[static_cast<size_t>(2 * i)], kCentre, false);
    if (d.IsPrintSubjectName && (kind == 3 || kind == 4))
        fit(field(first, 6), subjectData, kLeft, true);
    fit(VoucherAbbreviation + QStringLiteral(" - ") + field(first, 2) + u' ' + record(first).pageLabel, numberData,
        kLeft, true);

    // ---- Frame and columns
    output_->foreColor = form;
    formBox(frame);
    struct Content {
        QString caption;
        int field;
        int align;
        bool wrap;
    };
    // The order must match the widths chosen above: abstract, account, foreign amount and rate if
    // present, then the amounts. The account's caption is empty because its head is drawn
    // separately in split boxes.
    std::vector<Content> contents{{QStringLiteral("摘　　要"), 3, kLeft, true}, {QString(), 5, kLeft, true}};
    if (foreign)
        contents.insert(contents.end(), {{QStringLiteral("外币金额"), 10, kRight, false},
                                         {QStringLiteral("汇率"), 11, kRight, false}});
    if (both)
        contents.insert(contents.end(), {{QStringLiteral("借　方"), 12, kRight, false},
                                         {QStringLiteral("贷　方"), 13, kRight, false}});
    else if (kind == 3)
        contents.push_back({QStringLiteral("金　额"), 13, kRight, false});
    else
        contents.push_back({QStringLiteral("金　额"), 12, kRight, false});
    // Stops at the shorter list, so neither the laid-out columns nor the contents are indexed past
    // their end.
    const int drawn = std::min<int>(static_cast<int>(heads.size()), static_cast<int>(contents.size()));
    for (int c = 0; c < drawn; ++c) {
        const Rect& head = heads[static_cast<size_t>(c)];
        const Content& content = contents[static_cast<size_t>(c)];
        output_->foreColor = form;
        // The account head is split into an upper caption and two lower halves. The cells beneath
        // are not split; field 5 fills their full width.
        if (c == 1) {
            const std::vector<Rect> halves = mdlPPPublic::SplitRectRows(head, 2);
            const std::vector<Rect> lower = mdlPPPublic::SplitRectColumns(halves[1], 2);
            formBox(halves[0]);
            formText(both ? QStringLiteral("会　计　科　目")
                          : kind == 3 ? QStringLiteral("应　贷　科　目") : QStringLiteral("应　借　科　目"),
                     halves[0], kCentre);
            formBox(lower[0]);
            formBox(lower[1]);
            formText(QStringLiteral("一级科目"), lower[0], kCentre);
            formText(both ? QStringLiteral("明细科目") : QStringLiteral("二级和明细科目"), lower[1], kCentre);
        } else {
            formBox(head);
            formText(content.caption, head, kCentre);
        }
        // Rows count from 1, so row 3 starts two row heights below the head and shows record first
        // + 2.
        for (int row = 1; row <= rows; ++row) {
            const int top = head.Bottom + rowHeight * (row - 1);
            const Rect cell{head.Left, top, head.Right, top + rowHeight};
            output_->foreColor = form;
            formBox(cell);
            output_->foreColor = Qt::black;
            fit(field(first + row - 1, content.field), cell, content.align, true, content.wrap);
        }
    }

    // ---- Totals row
    if (!heads.empty()) {
        output_->foreColor = form;
        formBox(sum1);
        formText(d.IsForeign ? QStringLiteral("合　计(Total)") : QStringLiteral("合　　　　　　计"), sum1, kCentre);
        formBox(sum3);
        if (both)
            formBox(sum2);
        output_->foreColor = Qt::black;
        // A blank total, as opposed to a zero one, leaves the amount boxes empty. Otherwise
        // "1234567.5" prints as 1,234,567.50, and kinds 1 and 2 show the same figure under debit
        // and credit.
        const QString total = field(last, 14);
        if (!total.trimmed().isEmpty()) {
            const QString amount = vb::Format(vb::Val(total), QStringLiteral("##,##0.00"));
            if (both)
                fit(amount, sum2, kRight, true);
            fit(amount, sum3, kRight, true);
        }
    }

    // ---- Footer and attachments (their boxes are never drawn)
    output_->foreColor = form;
    formText(QStringLiteral("会计主管："), footer[0], kCentre);
    formText(QStringLiteral("复核："), footer[2], kCentre);
    formText(QStringLiteral("制单："), footer[4], kCentre);
    // The first attachment box holds two characters one above the other, so the stack reads 附, 件,
    // the count, 张 from top to bottom.
    const std::vector<Rect> attHalves = mdlPPPublic::SplitRectRows(att1, 2);
    formText(QStringLiteral("附"), attHalves[0], kCentre);
    formText(QStringLiteral("件"), attHalves[1], kCentre);
    formText(QStringLiteral("张"), att3, kCentre);
    output_->foreColor = Qt::black;
    // The director's name does not come from the records; the other two names and the attachment
    // count are read from the page's first record.
    fit(FinanceDirector, footer[1], kLeft, true);
    fit(field(first, 16), footer[3], kLeft, true);
    fit(field(first, 18), footer[5], kLeft, true);
    fit(field(first, 15), att2, kCentre, true);
}
