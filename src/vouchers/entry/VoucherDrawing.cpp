// Paints the transfer voucher from its model.
#include "vouchers/entry/VoucherDrawing.h"

#include "ledger/store/mAccount.h"
#include "vouchers/entry/DigitCells.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace voucherentry {

namespace {

// Columns may run past the frame, so this right edge is the limit against which vertical lines,
// place names and digit cells are clipped.
constexpr int kR = Frame.right;
constexpr QChar kDoesNotFit = u'#';

// A text whose top-left corner is at the point.
void printAt(QPainter& p, int x, int y, const QString& text)
{
    // drawText takes a baseline, so the ascent is added to make y the top of the text. Font and
    // pen are the painter's current ones; the caller has to set both first.
    p.drawText(x, y + QFontMetrics(p.font()).ascent(), text);
}

void line(QPainter& p, const QColor& colour, int x1, int y1, int x2, int y2)
{
    p.setPen(colour);
    p.drawLine(x1, y1, x2, y2);
}

// A box outline whose right and bottom edges lie on the last pixel inside it.
void box(QPainter& p, const QColor& colour, int left, int top, int right, int bottom)
{
    p.setPen(colour);
    // Without a brush only the outline is painted, so a box can be drawn over finished content, as
    // DrawTable does with the frame at its end.
    p.setBrush(Qt::NoBrush);
    p.drawRect(left, top, right - left, bottom - top);
}

void cellText(QPainter& p, Rect cell, const QString& text, bool centred = false)
{
    if (centred)
        ACCT_Pub::DrawCellTextAligned(p, cell, Frame, text, Qt::black);
    else
        ACCT_Pub::DrawCellText(p, cell, Frame, text, Qt::black);
}

// The blanks keep room between two printed labels for a value that DrawHeaderValues paints
// separately. They are measured in the current font, so a change of font moves the second label.
QString spaced(const QString& a, int n, const QString& b) { return a + QString(n, u' ') + b; }

// The head, or as many of its first characters as the box holds whole, centred in the box.
void drawHead(QPainter& p, const QColor& colour, const Rect& head, const QString& text, const QString& measured, int top,
              bool centreVertically)
{
    box(p, Qt::black, head.left, head.top, head.right, head.bottom);
    const int width = head.right - head.left;
    // A column squeezed to nothing keeps its box but gets no text. The return also keeps a
    // negative count away from left() below, which would then give back the whole string.
    if (width <= 0)
        return;
    QString shown = text;
    // Whole characters only: with characters 12 wide, a four-character head needs 48, and a box of
    // 30 shows 30 / 12 = 2 of them. The measured character stands for the width of each one in the
    // head.
    if (width <= TextWidth(text))
        shown = text.left(width / TextWidth(measured));
    p.setPen(colour);
    const int left = RoundPixel(head.left + (width - TextWidth(shown)) / 2.0);
    // Here the caller's top is replaced, which is why the amount heads pass 0 for it.
    if (centreVertically) {
        const int height = TextWidth(measured); // the Chinese heads are as tall as a character is wide
        top = RoundPixel(head.top + (head.bottom - head.top - height) / 2.0);
    }
    printAt(p, left, top, shown);
}

void drawHeads(QPainter& p, const QColor& colour, const VoucherLayout& layout)
{
    // The text heads share one fixed text line. The amount heads are centred in their own boxes
    // instead, because these end higher to leave a band for the place names.
    const int textTop = Frame.top + 16;
    drawHead(p, colour, layout.Head(Abstract), QStringLiteral("摘要"), QStringLiteral("摘"), textTop, false);
    drawHead(p, colour, layout.Head(Accout), QStringLiteral("会计科目"), QStringLiteral("会"), textTop, false);
    if (layout.ForeignMode()) {
        drawHead(p, colour, layout.Head(MoneyKind), QStringLiteral("币种"), QStringLiteral("会"), textTop, false);
        drawHead(p, colour, layout.Head(Original), QStringLiteral("原币金额"), QStringLiteral("原"), 0, true);
        drawHead(p, colour, layout.Head(ExchangeRate), QStringLiteral("汇率"), QStringLiteral("会"), textTop, false);
    }
    if (layout.Shown(Borrow))
        drawHead(p, colour, layout.Head(Borrow), QStringLiteral("借方"), QStringLiteral("借"), 0, true);
    if (layout.Shown(Lend))
        drawHead(p, colour, layout.Head(Lend), QStringLiteral("贷方"), QStringLiteral("贷"), 0, true);
}

QList<Column> amountColumns(const VoucherLayout& layout)
{
    // The foreign amount comes last, so that sideColumns can drop it and keep debit before credit.
    QList<Column> columns;
    for (Column c : {Borrow, Lend, Original})
        if (layout.Shown(c))
            columns << c;
    return columns;
}

// The line-amount columns shown, left to right: debit and credit, or the one column of a cash voucher.
QList<Column> sideColumns(const VoucherLayout& layout)
{
    // drawRules takes first() and last() of this list, so at least one side column must be shown.
    // With a single column both calls give the same one.
    QList<Column> columns = amountColumns(layout);
    columns.removeAll(Original);
    return columns;
}

// The lowest y of an amount column's lines: the foreign amount has no total.
int columnBottom(Column c) { return c == Original ? Frame.bottom - 20 : Frame.bottom; }

// The place counts from the right. It indexes PlaceNames in drawPlaceNames, and drawDecimalLine
// looks for place 2 to learn whether its line belongs in a cut column.
struct PlacedName {
    int k;    // place, 1 = 分
    int left; // left edge of the cell
    bool centred;
};

// The labelled cells of an amount column, as its place names are laid out.
QList<PlacedName> placeNames(const VoucherLayout& layout, Column c)
{
    QList<PlacedName> names;
    const Rect& head = layout.Head(c);
    const int width = layout.Width(c);
    const int n = layout.HeadCells(c);
    if (!layout.IsCut(c)) {
        // A column that is not cut is labelled from its right edge: place 1 starts 10 pixels left
        // of the edge, place 2 starts 20 pixels left, and so on.
        for (int k = 1; k <= n; ++k)
            names.append({k, head.left + width - 10 * k, true});
        return names;
    }
    if (head.left >= kR)
        return names;
    // A cut column is labelled from its left edge, highest place first, so the low places are the
    // ones lost at the frame. Cells beyond MaxDigitCells stay unlabelled on the left.
    const int total = RoundPixel(width / 10.0);
    const int unlabelled = std::max(0, total - MaxDigitCells);
    for (int j = 0; j < n; ++j) {
        const int left = head.left + 10 * (unlabelled + j);
        // A name needs at least 7 pixels before the frame edge. With 11 names, no unlabelled cells
        // and a head starting 50 pixels before the edge, places 11 to 7 are kept; the next would
        // start on the edge itself.
        if (left <= kR - 7)
            names.append({n - j, left, false});
    }
    return names;
}

void drawPlaceNames(QPainter& p, const QColor& colour, const VoucherLayout& layout, Column c)
{
    // The font must be set before the metrics are taken, since centring uses the width of each
    // character in this smaller face.
    p.setFont(KaiFont(9, false));
    p.setPen(colour);
    const QFontMetrics metrics(p.font());
    const int top = layout.Head(c).bottom + 4;
    for (const PlacedName& name : placeNames(layout, c)) {
        const QString text = PlaceNames.mid(name.k - 1, 1);
        const int left = name.centred ? RoundPixel(name.left + (10 - metrics.horizontalAdvance(text)) / 2.0) : name.left;
        printAt(p, left, top, text);
    }
    // The drawing that follows in DrawTable expects the system font and does not set it again.
    p.setFont(SystemFont());
}

void drawCellLines(QPainter& p, const VoucherLayout& layout, Column c)
{
    // Both edges of each cell are drawn, so neighbours share a line: with the right edge at 300,
    // cell 1 gives 290 and 300, cell 2 gives 280 and 290. Edges left of the head or on and past
    // the frame edge are skipped.
    const Rect& head = layout.Head(c);
    const int right = head.left + layout.Width(c);
    for (int k = 1; k <= layout.HeadCells(c); ++k)
        for (int x : {right - 10 * k, right - 10 * k + 10})
            if (x < kR && x >= head.left)
                line(p, CellLineColour, x, head.bottom, x, columnBottom(c));
}

void drawDecimalLine(QPainter& p, const QColor& colour, const VoucherLayout& layout, Column c)
{
    // The line stands 20 pixels from the right, between 元 and the two cells of 角 and 分. A column
    // that is not cut needs more than 30 pixels, so that something is left of it; a cut one needs
    // 角 still labelled.
    const Rect& head = layout.Head(c);
    const int width = layout.Width(c);
    bool wanted = width > 30;
    if (layout.IsCut(c)) {
        wanted = false;
        for (const PlacedName& name : placeNames(layout, c))
            wanted = wanted || name.k == 2;
    }
    const int x = head.left + width - 20;
    if (wanted && x < kR)
        line(p, colour, x, head.bottom, x, columnBottom(c));
}

void drawSeparators(QPainter& p, const QColor& colour, const VoucherLayout& layout, Column c)
{
    // Thousands separators: two decimal cells plus groups of three give 5, 8, 11 and so on, so the
    // first stands 50 pixels from the right. At least one full cell must remain to the left of a
    // separator.
    const Rect& head = layout.Head(c);
    const int right = head.left + layout.Width(c);
    for (int k : {5, 8, 11, 14, 17}) {
        const int x = right - 10 * k;
        if (k <= layout.HeadCells(c) && x >= head.left + 10 && x < kR)
            line(p, colour, x, head.bottom + 2, x, columnBottom(c));
    }
    // The closing black edge is left out for a cut column.
    if (!layout.IsCut(c))
        line(p, Qt::black, right, head.bottom, right, columnBottom(c));
}

void drawRules(QPainter& p, const VoucherLayout& layout)
{
    const Rect& abstract = layout.Head(Abstract);
    const QList<Column> sides = sideColumns(layout);
    const Rect& borrow = layout.Head(sides.first());
    const Rect& lend = layout.Head(sides.last());
    // This box is the band of place names, from the bottom of the amount heads down to the bottom
    // of the taller text heads.
    box(p, Qt::black, borrow.left, borrow.bottom, lend.right, layout.Head(Accout).bottom);
    // One line more than there are rows, because the last one closes the bottom row.
    for (int i = 0; i <= PageRows; ++i) {
        const int y = abstract.bottom + RowHeight * i;
        line(p, Qt::black, abstract.left, y, lend.right, y);
    }
    // The lowest 20 pixels are the totals row. Rules between the text columns stop above it, so
    // the title of the totals is not crossed.
    const int rowsBottom = Frame.bottom - 20;
    line(p, Qt::black, abstract.right, abstract.bottom, abstract.right, rowsBottom);
    const bool foreign = layout.ForeignMode();
    if (foreign) {
        const Rect& accout = layout.Head(Accout);
        const Rect& original = layout.Head(Original);
        const Rect& kind = layout.Head(MoneyKind);
        line(p, Qt::black, accout.right, accout.bottom, accout.right, rowsBottom);
        line(p, Qt::black, original.right, original.bottom, original.right, rowsBottom);
        line(p, Qt::black, kind.right, kind.top, kind.right, rowsBottom);
    }
    // The rule after the last text column runs to the frame bottom, since it also parts the title
    // of the totals from the amounts. Which column is last depends on the foreign mode.
    const Rect& lastText = layout.Head(foreign ? ExchangeRate : Accout);
    line(p, Qt::black, lastText.right, lastText.bottom, lastText.right, Frame.bottom);
    line(p, Qt::black, borrow.right, borrow.bottom, borrow.right, Frame.bottom);
}

void printSumTitle(QPainter& p, const QColor& colour, const VoucherLayout& layout)
{
    const Rect title = layout.SumTitleRect();
    const int width = title.right - title.left;
    QString shown = QStringLiteral("合计");
    // The max matters: left() with a negative count returns the whole string, so a title box of
    // negative width would show the full title.
    if (width <= TextWidth(shown))
        shown = shown.left(std::max(0, width / TextWidth(QStringLiteral("合"))));
    p.setPen(colour);
    p.drawText(ToQRect(title), Qt::AlignCenter | Qt::TextSingleLine, shown);
}

void printLineTexts(QPainter& p, const VoucherView& view)
{
    const VoucherLayout& layout = view.layout;
    const VoucherLine& lines = view.lines;
    for (int r = 0; r < PageRows; ++r) {
        const int l = view.state.TopLine + r;
        if (l >= lines.size())
            break;
        cellText(p, layout.Cell(Abstract, r), lines.Abstract[l]);
        // A copy, so that the code appended for display does not get into the stored account name.
        QString account = lines.AccoutName[l];
        if (!lines.Htcode[l].isEmpty() && lines.IsDealings[l])
            account += u' ' + lines.Htcode[l];
        cellText(p, layout.Cell(Accout, r), account);
        if (layout.ForeignMode()) {
            cellText(p, layout.Cell(MoneyKind, r), lines.MoneyKind[l]);
            cellText(p, layout.Cell(ExchangeRate, r), lines.ExchangeRate[l]);
        }
    }
}

// The zero placeholder of an entered amount cell shows 0 in 元, 角 and 分.
bool showsPlaceholder(const FormState& state, Column c, int row)
{
    // Both the field and the page row must match, because each field keeps its own row even while
    // another one is current. printAmounts also uses this to find the cell to highlight.
    switch (c) {
    case Borrow: return state.Current == Field::InBorrow && state.BorrowRow == row;
    case Lend: return state.Current == Field::InLend && state.LendRow == row;
    case Original: return state.Current == Field::InOriginal && state.OriginalRow == row;
    default: return false;
    }
}

const QStringList& amountsOf(const VoucherLine& lines, Column c)
{
    // Any column other than the two sides yields the foreign amounts, so only amount columns may
    // be passed.
    return c == Borrow ? lines.BorrowMoney : c == Lend ? lines.LendMoney : lines.OriginalMoney;
}

void printAmounts(QPainter& p, const VoucherView& view)
{
    const VoucherLayout& layout = view.layout;
    for (int r = 0; r < PageRows; ++r) {
        const int l = view.state.TopLine + r;
        if (l >= view.lines.size())
            break;
        for (Column c : amountColumns(layout)) {
            const QString& amount = amountsOf(view.lines, c)[l];
            // PrintMoney finds its row from this point, so y has to lie inside the cell; one pixel
            // below its top is enough.
            const int y = layout.Cell(c, r).top + 1;
            // The highlight goes down before the digits, which would otherwise be covered. It
            // spans 10 pixels per digit from the right, so five digits give 50, but no more than
            // the cell is wide.
            if (view.state.AmountSelected && showsPlaceholder(view.state, c, r) && CentsOf(amount) != 0) {
                const Rect& cell = layout.Cell(c, r);
                const int width = std::min<int>(10 * DigitCount(amount), cell.right - cell.left);
                p.fillRect(QRect(cell.right - width, cell.top + 1, width, cell.bottom - cell.top - 2), SelectedAmountColour);
            }
            // A zero amount leaves its cell blank unless it is the current one, which gets the
            // placeholder.
            if (CentsOf(amount) != 0)
                PrintMoney(p, layout, c, amount, y);
            else if (showsPlaceholder(view.state, c, r))
                PrintMoney(p, layout, c, QStringLiteral("000"), y);
        }
    }
}

void printTotals(QPainter& p, const VoucherView& view)
{
    const VoucherLayout& layout = view.layout;
    // Both totals are taken from the full set of lines and not from the page, so paging does not
    // change them. A zero total prints nothing.
    const qint64 borrow = BorrowTotal(view.lines);
    const qint64 lend = LendTotal(view.lines);
    if (borrow != 0 && layout.Shown(Borrow))
        PrintMoney(p, layout, Borrow, QString::number(borrow), layout.BorrowSumRect().top + 1);
    if (lend != 0 && layout.Shown(Lend))
        PrintMoney(p, layout, Lend, QString::number(lend), layout.LendSumRect().top + 1);
}

} // namespace

void DrawVoucher(QPainter& p, const VoucherView& view)
{
    // Clearing the whole surface first matters because several later steps paint only what applies
    // and leave the rest as it is.
    p.fillRect(0, 0, SurfaceWidth, SurfaceHeight, Qt::white);
    p.setFont(SystemFont());
    // The value boxes blank themselves; drawn first, the taller boxes of the mapped font leave the
    // border and the printed texts around them whole.
    DrawHeaderValues(p, view);
    DrawTableHeadAndFrame(p, view);
    DrawTable(p, view);
    DrawBand(p, view);
}

void DrawTableHeadAndFrame(QPainter& p, const VoucherView& view)
{
    const int c = VoucherLayout::Centre();
    box(p, Qt::black, Frame.left, Frame.top, Frame.right, Frame.bottom);
    // The word type selects the spaced title. Any other type gets an empty one, for which
    // DrawTitle still draws the double underline.
    if (view.wordType == QStringLiteral("记帐凭证"))
        DrawTitle(p, QStringLiteral("记 帐 凭 证"), view.colour);
    else if (view.wordType == QStringLiteral("转帐凭证"))
        DrawTitle(p, QStringLiteral("转 帐 凭 证"), view.colour);
    else
        DrawTitle(p, QString(), view.colour);
    DrawBorderAndFooter(p, view.colour);
    p.setPen(view.colour);
    // DrawBorderAndFooter has just put the system font back, which the widths here rely on. The
    // blanks leave room for the attachment count, and below for the date parts.
    printAt(p, Frame.left, Frame.top - 30, spaced(QStringLiteral("附单据"), 11, QStringLiteral("张")));
    const QString date = spaced(spaced(QStringLiteral("年"), 9, QStringLiteral("月")), 10, QStringLiteral("日"));
    printAt(p, RoundPixel(c - TextWidth(date) / 2.0), Frame.top - 30, date);
}

void DrawTitle(QPainter& p, const QString& title, const QColor& colour)
{
    p.setFont(KaiFont(20, true));
    const QFontMetrics metrics(p.font());
    // Position and underline come from this model and not from the title, so they stay put when
    // the title is shorter or empty.
    const QString model = QStringLiteral("转 帐 凭 证"); // every title is as wide as this one
    const int x = RoundPixel(VoucherLayout::Centre() - metrics.horizontalAdvance(model) / 2.0);
    p.setPen(colour);
    if (!title.isEmpty())
        printAt(p, x, 50, title);
    const int underline = 50 + metrics.height();
    line(p, colour, x - 2, underline, x + metrics.horizontalAdvance(model), underline);
    line(p, colour, x - 2, underline + 2, x + metrics.horizontalAdvance(model), underline + 2);
    // The callers go on with the system font, so the large title font must not stay set.
    p.setFont(SystemFont());
}

void DrawBorderAndFooter(QPainter& p, const QColor& colour)
{
    const int c = VoucherLayout::Centre();
    box(p, Qt::black, Frame.left - 4, Frame.top - 110, Frame.right + 4, Frame.bottom + 40);
    // Both corner points belong to a QRect, so this strip is two pixels wide. It starts 4 pixels
    // below the border's top, and the one underneath starts 6 pixels in from its left, which makes
    // them read as a shadow.
    p.fillRect(QRect(QPoint(Frame.right + 4, Frame.top - 106), QPoint(Frame.right + 5, Frame.bottom + 39)), ShadowColour);
    p.fillRect(QRect(QPoint(Frame.left + 2, Frame.bottom + 40), QPoint(Frame.right + 5, Frame.bottom + 41)), ShadowColour);

    p.setFont(SystemFont());
    p.setPen(colour);
    printAt(p, Frame.right - 80, Frame.top - 60, spaced(QStringLiteral("第"), 9, QStringLiteral("号")));
    printAt(p, Frame.right - 100, Frame.top - 60, QStringLiteral("字"));
    printAt(p, Frame.right - 80, Frame.top - 40, spaced(QStringLiteral("第"), 9, QStringLiteral("页")));
    const QString gap = FooterGap();
    // The text also ends in a gap, so the last label has the same room for a name behind it as the
    // others.
    const QString footer = QStringLiteral("财务主管：") + gap + QStringLiteral("审核：") + gap + QStringLiteral("修改：") + gap
                           + QStringLiteral("制单：") + gap;
    printAt(p, RoundPixel(c - TextWidth(footer) / 2.0), Frame.bottom + 10, footer);
}

// Gives callers outside the file the local helper; y is the top of the text here too.
void PrintAt(QPainter& p, int x, int y, const QString& text) { printAt(p, x, y, text); }

void DrawTable(QPainter& p, const VoucherView& view)
{
    const VoucherLayout& layout = view.layout;
    // The inclusive corners keep this fill inside the frame outline. With the background and the
    // font set here, the table can be repainted without the header.
    p.fillRect(QRect(QPoint(Frame.left + 1, Frame.top + 1), QPoint(Frame.right - 2, Frame.bottom - 2)), Qt::white);
    p.setFont(SystemFont());
    drawHeads(p, view.colour, layout);
    const QList<Column> amounts = amountColumns(layout);
    for (Column c : amounts)
        drawPlaceNames(p, view.colour, layout, c);
    // The order decides which colour wins, as many lines share an x: the decimal line falls on the
    // left edge of cell 2 and the first separator on that of cell 5. Cell lines go first, then the
    // black rules, then the coloured lines.
    for (Column c : amounts)
        drawCellLines(p, layout, c);
    drawRules(p, layout);
    printSumTitle(p, view.colour, layout);
    for (Column c : amounts)
        drawDecimalLine(p, view.colour, layout, c);
    for (Column c : amounts)
        drawSeparators(p, view.colour, layout, c);
    printLineTexts(p, view);
    printAmounts(p, view);
    printTotals(p, view);
    // The lines of the side columns end on the frame's bottom row of pixels, so the frame is drawn
    // again last to cover their ends.
    box(p, Qt::black, Frame.left, Frame.top, Frame.right, Frame.bottom);
}

void DrawHeaderValues(QPainter& p, const VoucherView& view)
{
    const WideRects& w = view.layout.Wide();
    const VoucherHeader& h = view.header;
    p.setFont(SystemFont());
    cellText(p, w.Year, h.VoucherYear);
    cellText(p, w.Month, h.ue);
    cellText(p, w.Day, h.VoucherDay);
    cellText(p, w.Fdj, h.fattchment);
    cellText(p, w.Num, h.Vnumber, true);
    cellText(p, w.Page, QString::number(view.state.PageNo));
    // The two user items stand in the editor colour, so that they read as fields of their own rather
    // than as blank paper.
    for (auto [cell, text] : {std::pair{w.DownUser, h.sUserItem}, std::pair{w.UpUser, h.pUserItem}})
        ACCT_Pub::DrawCellTextByState(p, cell, Frame, text, 1);
    cellText(p, w.Director, h.kjmonitor);
    cellText(p, w.Checker, h.Fchecker);
    cellText(p, w.Modifier, h.Fpay);
    cellText(p, w.Preparer, h.Fpreparer);
    // This box is painted directly and not through cellText, so it has to blank its own background
    // before the right-aligned text.
    p.fillRect(ToQRect(w.Word), Qt::white);
    p.setPen(Qt::black);
    p.drawText(ToQRect(w.Word), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, h.CredenceWord);
}

void DrawBand(QPainter& p, const VoucherView& view)
{
    const VoucherLine& lines = view.lines;
    const int settle = view.state.SettleLine;
    const int quantity = view.state.QuantityLine;
    BandValues band;
    // Either line number may lie outside the voucher, and this test guards the indexing below. The
    // two are independent: the settlement may come from one line and the quantity from another.
    band.hasSettle = settle >= 0 && settle < lines.size();
    band.hasQuantity = quantity >= 0 && quantity < lines.size();
    if (band.hasSettle) {
        band.settles = lines.IsCredit[settle];
        band.SettleCode = lines.SettleCode[settle];
        band.SettleNo = lines.SettleNo[settle];
    }
    if (band.hasQuantity) {
        band.counts = lines.IsQuantity[quantity];
        band.Quantity = lines.Quantity[quantity];
        band.Price = lines.Price[quantity];
    }
    DrawBandValues(p, view.layout, band);
}

void DrawBandValues(QPainter& p, const VoucherLayout& layout, const BandValues& band)
{
    const WideRects& w = layout.Wide();
    const QColor grey(192, 192, 192);
    p.setFont(SystemFont());
    // Labels are always drawn, in grey when they do not apply. Values depend on a different flag:
    // they are painted whenever there is a line, and without one their boxes are left untouched.
    const auto label = [&](const Rect& r, const QString& text, bool applies) {
        p.setPen(applies ? FormColour : grey);
        printAt(p, r.left, r.top, text);
    };
    label(w.JsfsLabel, QStringLiteral("结算方式："), band.settles);
    label(w.ZphmLabel, QStringLiteral("支票号码："), band.settles);
    label(w.SlLabel, QStringLiteral("数量："), band.counts);
    label(w.DjLabel, QStringLiteral("单价："), band.counts);
    if (band.hasSettle) {
        cellText(p, w.Jsfs, band.SettleCode);
        cellText(p, w.Zphm, band.SettleNo);
    }
    if (band.hasQuantity) {
        cellText(p, w.Sl, band.Quantity);
        cellText(p, w.Dj, band.Price);
    }
}

void PrintMoney(QPainter& p, const VoucherLayout& layout, Column column, const QString& amount, int y)
{
    // The target is found by hit test: a point one pixel inside the column's left edge, at height
    // y, is looked up first in the two total boxes and then in the rows of the page.
    const int x = layout.Head(column).left + 1;
    Rect target;
    bool found = false;
    bool total = false;
    for (const Rect& sum : {layout.BorrowSumRect(), layout.LendSumRect()})
        if (!found && Contains(sum, x, y)) {
            target = sum;
            found = total = true;
        }
    for (int r = 0; r < PageRows && !found; ++r)
        if (Contains(layout.Cell(column, r), x, y)) {
            target = layout.Cell(column, r);
            found = true;
        }
    // A point in neither a total box nor a row of this column draws nothing.
    if (!found)
        return;

    const qint64 value = CentsOf(amount);
    QString text = amount.trimmed();
    p.setPen(value < 0 ? NegativeColour : QColor(Qt::black));
    // The sign takes no cell; a negative figure shows by colour alone, so -1250 prints as 1250 in
    // NegativeColour.
    if (value < 0)
        text = text.mid(1);
    // Only a line cell keeps the placeholder 000. Anything else is rewritten from its value, which
    // drops leading zeros and turns zero into an empty text.
    if (total || text != QStringLiteral("000"))
        text = value == 0 ? QString() : QString::number(value < 0 ? -value : value);

    const int width = layout.Width(column);
    const int left = target.left;
    // A leftover strip counts as a cell: a width of 84 gives 8 whole cells and a ninth, 4 pixels
    // wide, at the left.
    const int columnCells = RoundPixel(width / 10.0) + (width % 10 != 0 ? 1 : 0);
    // A figure with more digits than the column has cells (a total past 千万, a narrowed column) would
    // show its lowest digits as another figure: every cell shows that it does not fit instead.
    if (text.size() > columnCells)
        text = QString(columnCells, kDoesNotFit);
    const int cells = std::min<int>(columnCells, int(text.size()));
    p.setFont(SystemFont());
    // Digits are placed from the right: in a column 110 wide, 1250 puts its 0 at 100 to 110 and
    // its 1 at 70 to 80. A cell past the frame is skipped together with its digit, so the others
    // keep their places.
    for (int i = 0; i < cells; ++i) {
        Rect cell{left + width - 10 * (i + 1), target.top, left + width - 10 * i, target.bottom - 1};
        cell.right = std::min(cell.right, kR);
        if (cell.left < left)
            cell.left = left;
        if (cell.left > kR)
            cell.left = kR;
        if (cell.right - cell.left <= 0)
            continue;
        p.drawText(QRect(cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top),
                   Qt::AlignCenter | Qt::TextSingleLine, text.mid(text.size() - 1 - i, 1));
    }
}

void PrintHuiLv(VoucherLine& lines, int line, const QString& amount, const QString& stdMoneyName, int rateDigits)
{
    // Derives the line's exchange rate from its amount and its foreign amount and stores it;
    // unlike the drawing functions it changes the lines. Both figures are in cents, which cancel
    // out in the quotient.
    const double money = double(CentsOf(amount));
    const double foreign = double(CentsOf(lines.OriginalMoney[line]));
    // For the standard currency, or when either figure is zero, there is nothing to divide and the
    // stored rate stays as it was.
    if (lines.MoneyKind[line] == stdMoneyName || money == 0 || foreign == 0)
        return;
    double rate = 0;
    // The mark tells how the rate is applied. With * the amount is foreign times rate, so 71000
    // over 10000 gives 7.1; with / it is foreign divided by rate, so the quotient is turned round.
    // Any other mark leaves 0 and nothing is stored.
    if (lines.Zsfs[line] == QStringLiteral("*"))
        rate = money / foreign;
    else if (lines.Zsfs[line] == QStringLiteral("/"))
        rate = foreign / money;
    if (rate == 0)
        return;
    lines.ExchangeRate[line] = mAccount::RoundToDecimals(QString::number(std::fabs(rate), 'g', 15), rateDigits).trimmed();
    // The rate is stored without a sign, so when the two figures differ in sign the foreign amount
    // is flipped to match. An amount of -71000 against 10000 stores 7.1 and turns the foreign
    // amount into -10000.
    if (rate < 0) {
        QString& original = lines.OriginalMoney[line];
        original = original.startsWith(u'-') ? original.mid(1) : u'-' + original;
        // Read after the flip, so that the flag agrees with the text just stored.
        lines.OriginalNegative[line] = original.startsWith(u'-') ? 1 : 0;
    }
}

} // namespace voucherentry
