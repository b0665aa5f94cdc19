#include "reports/engine/GridPrintEngine.h"

#include <algorithm>
#include <map>
#include <cmath>

namespace reports {

namespace {

constexpr int AlignLeft = 1;
constexpr int AlignCentre = 4;
constexpr int AlignRight = 7;
constexpr int AlignOtherRight = 6;
const QString kTotal = QStringLiteral("合 计");

double mm(int twips) { return twips / TwipsPerMm; }

printing::StdFont scaled(printing::StdFont font, double zoom)
{
    font.Size /= zoom;
    return font;
}

} // namespace

double textWidth(const printing::StdFont& font, const QString& text)
{
    return printing::textWidthTwips(font, text) / TwipsPerMm;
}

double textHeight(const printing::StdFont& font, const QString& text)
{
    return printing::textHeightTwips(font, text) / TwipsPerMm;
}

int GridSnapshot::headerRowsTwips() const
{
    int h = rows > 0 ? rowHeight[0] : 0;
    if (fixedRows == 2 && rows > 1)
        h += rowHeight[1];
    return h;
}

GridSnapshot GridSnapshot::fromRows(const QStringList& rows, int fixedRows)
{
    GridSnapshot s;
    s.fixedRows = fixedRows;
    s.rows = int(rows.size());
    for (const QString& line : rows) {
        s.text.push_back(line.split(QLatin1Char('\t')));
        s.cols = std::max(s.cols, int(s.text.back().size()));
    }
    for (QStringList& row : s.text)
        while (row.size() < s.cols)
            row << QString();
    s.colWidth.assign(size_t(s.cols), 1000);
    s.colAlignment.assign(size_t(s.cols), AlignLeft);
    s.rowHeight.assign(size_t(s.rows), 300);
    return s;
}

PageBreaks JudgePageNumber(const GridSnapshot& grid, const PageGeometry& page, bool deptPaging)
{
    PageBreaks b;
    const double usableWidth = page.widthMm - page.leftMm - 6;
    double keyWidth = 0;
    if (grid.fixedCols > 0 && grid.fixedCols < grid.cols) {
        double widest = 0;
        for (int c = 0; c < grid.cols; ++c) {
            const double w = mm(grid.colWidth[size_t(c)]);
            if (c < grid.fixedCols)
                keyWidth += w;
            else
                widest = std::max(widest, w);
        }
        if (keyWidth + widest <= usableWidth)
            b.keyCols = grid.fixedCols;
        else
            keyWidth = 0;
    }
    double sum = 0;
    for (int c = 0; c < grid.cols; ++c) {
        const double w = mm(grid.colWidth[size_t(c)]);
        if (sum + w > usableWidth && c > b.cb.back()) {
            b.cb.push_back(c);
            sum = keyWidth + w;
        } else {
            sum += w;
        }
    }
    b.cb.push_back(grid.cols);

    const double usableHeight = page.heightMm - page.upMm - 16.53315 - page.downMm;
    const double header = mm(grid.headerRowsTwips());
    sum = 0;
    for (int r = 0; r < grid.rows; ++r) {
        const double h = mm(grid.rowHeight[size_t(r)]);
        const bool firstOnPage = r == b.rb.back();
        const bool afterTotal = deptPaging && r > grid.fixedRows && grid.TextMatrix(r - 1, 0) == kTotal;
        if (!firstOnPage && r >= grid.fixedRows && (sum + h > usableHeight || afterTotal)) {
            b.rb.push_back(r);
            sum = header + h;
        } else {
            sum += h;
        }
    }
    b.rb.push_back(grid.rows);
    return b;
}

std::vector<int> printSequence(int fromPage, int toPage, int copies, bool collate)
{
    std::vector<int> pages;
    copies = std::max(1, copies);
    if (collate) {
        for (int n = 0; n < copies; ++n)
            for (int p = fromPage; p <= toPage; ++p)
                pages.push_back(p);
    } else {
        for (int p = fromPage; p <= toPage; ++p)
            pages.insert(pages.end(), size_t(copies), p);
    }
    return pages;
}

QStringList PageModel::textStrings() const
{
    QStringList out;
    for (const Text& t : texts)
        out << t.text;
    return out;
}

const PageModel::Text* PageModel::find(const QString& text) const
{
    for (const Text& t : texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

namespace {

// Lays out one page: the rules of the engine as a sequence of steps over one shared state.
class PageLayout {
public:
    PageLayout(const PrintJob& job, const PageBreaks& breaks, int page, const DrawTarget& target)
        : job_(job), g_(job.grid), s_(job.settings), t_(target), page_(page)
    {
        z_ = target.printer ? 1 : target.zoom;
        body_ = scaled(s_.body, z_);
        title_ = scaled(s_.title, z_);
        o_ = 0.1 * s_.body.Size;
        gap_ = target.printer ? o_ : (z_ == 1 ? 1.2 : 0.4);
        left_ = job.page.leftMm / z_;
        up_ = job.page.upMm / z_;
        down_ = job.page.downMm / z_;
        x0_ = target.printer ? left_ + o_ / 2 : left_;
        const int rowBand = breaks.rowBandOf(page);
        const int colBand = breaks.columnBandOf(page);
        r0_ = breaks.rb[size_t(rowBand)];
        r1_ = breaks.rb[size_t(rowBand) + 1] - 1;
        c0_ = breaks.cb[size_t(colBand)];
        c1_ = breaks.cb[size_t(colBand) + 1] - 1;
        if (colBand > 0)
            for (int c = 0; c < breaks.keyCols; ++c)
                cols_.push_back(c);
        for (int c = c0_; c <= c1_; ++c)
            cols_.push_back(c);
        // Every page across the first rows carries the title, so that each can be read alone.
        titled_ = rowBand == 0 || s_.check1;
    }

    PageModel run()
    {
        placeCells();
        drawRows();
        extendToFooter();
        if (titled_)
            headerAndFooter();
        if (s_.check3)
            pageNumber();
        if (t_.printer)
            outerFrame();
        return std::move(m_);
    }

private:
    struct Box { double l, t, r, b; };

    double u(int twips) const { return mm(twips) / z_; }
    const Box& box(int row, int col) const { return boxes_.at({row, col}); }
    bool twoRowHeader() const { return g_.fixedRows == 2 && g_.rows > 1; }
    bool isHeaderRow(int r) const { return r == 0 || (twoRowHeader() && r == 1); }

    std::vector<int> drawnRows() const
    {
        std::vector<int> rows;
        const int header = std::min(g_.fixedRows, g_.rows);
        for (int r = 0; r < header && r < r0_; ++r)
            rows.push_back(r);
        for (int r = r0_; r <= r1_; ++r)
            rows.push_back(r);
        return rows;
    }

    void placeCells()
    {
        const double hT = textHeight(title_, QStringLiteral("人")) + textHeight(body_, QStringLiteral("人"));
        double y = up_ + hT + gap_;
        for (int r : drawnRows()) {
            const double h = u(g_.rowHeight[size_t(r)]);
            double x = x0_;
            for (int c : cols_) {
                const double w = u(g_.colWidth[size_t(c)]);
                boxes_[{r, c}] = Box{x, y, x + w, y + h};
                x += w;
            }
            y += h;
            lastRow_ = r;
        }
        top0_ = up_ + hT + gap_;
        tableRight_ = !cols_.empty() && !drawnRows().empty() ? box(drawnRows().front(), cols_.back()).r : x0_;
        m_.lastBottom = y;
    }

    void line(double x1, double y1, double x2, double y2) { m_.lines.push_back({x1, y1, x2, y2}); }
    void rect(const Box& b)
    {
        line(b.l, b.t, b.r, b.t);
        line(b.r, b.t, b.r, b.b);
        line(b.r, b.b, b.l, b.b);
        line(b.l, b.b, b.l, b.t);
    }
    void text(double x, double y, const QString& s, const printing::StdFont& font, const QColor& color)
    {
        m_.texts.push_back({x, y, s, font, color});
    }

    int alignment(int row, int col) const
    {
        const int a = g_.alignmentAt(row, col);
        if (job_.variant == EngineVariant::ReportWindow && a == AlignCentre)
            return AlignOtherRight; // as the other right-hand alignments, without the 0.5 of alignment 7
        return a;
    }

    QString sourceText(int row, int col) const
    {
        const QString raw = g_.TextMatrix(row, col);
        if (job_.variant == EngineVariant::ReportWindow) {
            const QString trimmed = raw.trimmed();
            return trimmed.endsWith(QStringLiteral("  计")) ? raw : trimmed;
        }
        if (alignment(row, col) == AlignLeft) {
            QString s = raw;
            while (!s.isEmpty() && s.back().isSpace())
                s.chop(1);
            return s;
        }
        return raw.trimmed();
    }

    double vertical(double top, double bottom, double h) const
    {
        return t_.printer ? top + (bottom - top - h) / 2 : top + (bottom - top) / 2 - h / 2 + 0.3;
    }

    // A cell's text between L and R (the run's start for a group heading), fitted to the cell's own width.
    void cellText(int row, int col, double l, double r, double top, double bottom, double ownWidth)
    {
        const QString source = sourceText(row, col);
        if (source.isEmpty())
            return;
        const int a = alignment(row, col);
        bool cut = false;
        const QString shown = fitCellText(source, body_, ownWidth, a == AlignLeft || row == 0, &cut);
        const double w = textWidth(body_, shown);
        double x;
        if (isHeaderRow(row) && row < g_.fixedRows)
            x = l + (r - l - w) / 2;
        else if (cut || a == AlignLeft)
            x = l + 0.5;
        else if (a == AlignCentre)
            x = l + (r - l - w) / 2;
        else
            x = r - w + (t_.printer ? 0.1 : 0.05);
        if (row >= g_.fixedRows && a == AlignRight)
            x = r - 0.5 - w;
        text(x, vertical(top, bottom, textHeight(body_, shown)), shown, body_, s_.bodyColor);
    }

    void plainCell(int row, int col)
    {
        const Box& b = box(row, col);
        rect(b);
        cellText(row, col, b.l, b.r, b.t, b.b, b.r - b.l);
    }

    void drawRows()
    {
        for (int r : drawnRows()) {
            if (twoRowHeader() && r == 0)
                headerRow0();
            else if (twoRowHeader() && r == 1)
                headerRow1();
            else
                for (int c : cols_)
                    plainCell(r, c);
        }
    }

    void headerRow0()
    {
        double runStart = x0_;
        for (size_t i = 0; i < cols_.size(); ++i) {
            const int c = cols_[i];
            const Box& b = box(0, c);
            const QString t0 = g_.TextMatrix(0, c);
            if (t0 != g_.TextMatrix(1, c)) {
                line(b.l, b.t, b.r, b.t);
                line(b.l, b.b, b.r, b.b);
                // A run ends at the page's last column and where the key columns give way to the band.
                const bool runEnds = i + 1 == cols_.size() || cols_[i + 1] != c + 1 || g_.TextMatrix(0, c + 1) != t0;
                if (i == 0 || cols_[i - 1] != c - 1)
                    line(b.l, b.t, b.l, b.b);
                if (runEnds) {
                    line(b.r, b.t, b.r, b.b);
                    cellText(0, c, runStart, b.r, b.t, b.b, b.r - b.l);
                    runStart = b.r;
                }
            } else {
                line(b.l, b.t, b.r, b.t);
                line(b.l, b.t, b.l, b.b);
                line(b.r, b.t, b.r, b.b);
                runStart = b.r;
            }
        }
    }

    void headerRow1()
    {
        for (int c : cols_) {
            const Box& b = box(1, c);
            if (g_.TextMatrix(0, c) == g_.TextMatrix(1, c)) {
                line(b.l, b.b, b.r, b.b);
                line(b.l, b.t, b.l, b.b);
                line(b.r, b.t, b.r, b.b);
                cellText(1, c, b.l, b.r, box(0, c).t, b.b, b.r - b.l);
            } else {
                plainCell(1, c);
            }
        }
    }

    void extendToFooter()
    {
        if (!s_.check2 || cols_.empty())
            return;
        const double bottom = m_.lastBottom;
        const double er = textHeight(body_, QStringLiteral("儿"));
        const double free = t_.printer ? job_.page.heightMm - job_.page.downMm - job_.page.upMm - bottom
                                       : t_.pictureHeight - down_ - bottom;
        const double threshold = t_.printer ? 2.2 * er : 2.2 * (er + 0.27) * z_;
        if (free < threshold)
            return;
        const double extBottom = bottom + free - 1.3 * textHeight(body_, QStringLiteral("人"));
        for (int c : cols_) {
            const Box& above = box(lastRow_, c);
            rect(Box{above.l, bottom, above.r, extBottom});
        }
        m_.lastBottom = extBottom;
    }

    void headerAndFooter()
    {
        const double delta = t_.printer ? 0.01 : 1 / z_;
        const double l = x0_;
        const double r = tableRight_;
        printing::StdFont bodyAtTitleSize = body_;
        bodyAtTitleSize.Size = title_.Size;

        const QString company = QStringLiteral("制表单位：") + job_.company;
        text(left_, up_ + textHeight(title_, QStringLiteral("宋")) + delta, company, body_, s_.bodyColor);

        const double tw = textWidth(title_, job_.title);
        const double tx = r - l > tw ? left_ + (r - l - tw) / 2 : left_ + (r - l) / 2;
        printing::StdFont titleHigh = title_;
        titleHigh.Size = (s_.title.Size + s_.body.Size) / z_;
        const double ty = top0_ - textHeight(titleHigh, job_.title) - gap_ + 0.05;
        text(tx, ty, job_.title, title_, s_.titleColor);

        const QString date = QStringLiteral("制表日期：") + job_.date;
        double dx = r - textWidth(body_, date);
        if (dx <= left_ + textWidth(bodyAtTitleSize, company)) {
            const double space = t_.printer ? 3 * s_.title.Size / 22
                                            : (z_ == 1 ? s_.body.Size * 3 / 12 : s_.body.Size * 7 / 12 / z_);
            dx = left_ + textWidth(body_, company) + space;
        }
        text(dx, up_ + textHeight(bodyAtTitleSize, QStringLiteral("宋")) + delta, date, body_, s_.bodyColor);

        text(left_, m_.lastBottom + (t_.printer ? o_ : delta), QStringLiteral("审核人："), body_, s_.bodyColor);
    }

    void pageNumber()
    {
        const QString number = QStringLiteral("第 %1 页").arg(page_);
        const double w = textWidth(body_, number);
        const double signer = textWidth(body_, QStringLiteral("审核人："));
        double x = tableRight_ - w;
        if (x <= left_ + signer)
            x = left_ + signer + 10 / z_;
        text(x, m_.lastBottom + (t_.printer ? o_ : 1 / z_), number, body_, s_.bodyColor);
    }

    void outerFrame()
    {
        const double h = o_ / 2;
        rect(Box{x0_ - h, top0_ - h, tableRight_ + h, m_.lastBottom + h});
    }

    const PrintJob& job_;
    const GridSnapshot& g_;
    const GridReportSettings& s_;
    DrawTarget t_;
    int page_;
    double z_ = 1, o_ = 0, gap_ = 0, left_ = 0, up_ = 0, down_ = 0, x0_ = 0, top0_ = 0, tableRight_ = 0;
    printing::StdFont body_, title_;
    int r0_ = 0, r1_ = -1, c0_ = 0, c1_ = -1, lastRow_ = 0;
    std::vector<int> cols_; // the columns drawn, left to right: the key columns, then the band
    bool titled_ = false;
    std::map<std::pair<int, int>, Box> boxes_;
    PageModel m_;
};

} // namespace

PageModel layoutPage(const PrintJob& job, const PageBreaks& breaks, int page, const DrawTarget& target)
{
    return PageLayout(job, breaks, page, target).run();
}

void drawPage(printing::Surface& surface, const PageModel& model)
{
    const auto tw = [](double units) { return int(std::lround(units * TwipsPerMm)); };
    for (const PageModel::Line& l : model.lines)
        surface.line(tw(l.x1), tw(l.y1), tw(l.x2), tw(l.y2));
    for (const PageModel::Text& t : model.texts) {
        surface.font = t.font;
        surface.foreColor = t.color;
        surface.currentX = tw(t.x);
        surface.currentY = tw(t.y);
        surface.print(t.text);
    }
}

void printPages(printing::Surface& printer, const PrintJob& job, const PageBreaks& breaks,
                const std::vector<int>& pages)
{
    bool first = true;
    for (int page : pages) {
        if (!first)
            printer.newPage();
        first = false;
        drawPage(printer, layoutPage(job, breaks, page, DrawTarget{}));
    }
    printer.endDoc();
}

} // namespace reports
