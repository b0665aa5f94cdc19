#include "inventory/printing/JxcRegisterLayout.h"

#include "inventory/printing/JxcPrintPen.h"
#include "platform/vb/vb.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>

namespace JxcRegister {

namespace registerlayout {

enum class Band { Lower, Full };
enum class Cell { Month, Day, Left, Right };

struct Column {
    QString heading;
    double from = 0, width = 0; // in column units from the inner frame's left edge
    double headingLimit = 0;    // the heading's width limit, in units
    Band band = Band::Full;
    Cell cell = Cell::Left;
    int source = 0; // index of the line's text
};

struct Vertical {
    double x = 0;
    bool fromMiddle = false; // begins at the middle of the heading band
};

// What a family fixes for itself; every other number of the page is common.
struct Spec {
    double units = 20.5; // the inner frame's width in column units
    bool voucherGroup = false;
    std::vector<Column> columns;
    std::vector<Vertical> verticals;
    bool footerRightAligned = false; // ends at the right margin instead of centred in its cell
    double footerScreen = 0, footerPaper = 0, footerWidth = 3.5; // cell start and width, units
    bool footerLowerOnPaper = true;
    double monthCentre = -1, monthCentrePaper = -1, dayCentre = -1; // units; -1 the cell's middle
    double amountShiftScreen = 0, amountShiftPaper = 0; // mm, never scaled
};

bool purchase(const QString& type)
{
    return type == QLatin1String("J01") || type == QLatin1String("J02") || type == QLatin1String("J04");
}

Column dateColumn(const char* heading, double from, Cell cell)
{
    return {QString::fromUtf8(heading), from, 1.5, 1.5, Band::Lower, cell, 0};
}

Column textColumn(const char* heading, double from, double width, int source)
{
    return {QString::fromUtf8(heading), from, width, width, Band::Full, Cell::Left, source};
}

Column amountColumn(const QString& heading, double from, int source)
{
    return {heading, from, 4.5, 4.5, Band::Full, Cell::Right, source};
}

// The footer cell of the orders and stock-out pages is measured in twentieths of the inner width.
void twentiethsFooter(Spec& spec)
{
    spec.footerScreen = 16 * spec.units / 20;
    spec.footerPaper = 16.5 * spec.units / 20;
    spec.footerWidth = 3.5 * spec.units / 20;
}

Spec ordersSpec(const QString& type)
{
    const bool buy = purchase(type);
    Spec s;
    s.units = 34;
    s.columns = {dateColumn("月", 0, Cell::Month),
                 dateColumn("日", 1.5, Cell::Day),
                 textColumn("单号", 3, 5, 1),
                 textColumn("摘要", 8, 8, 2),
                 amountColumn(QStringLiteral("合计"), 16, 3),
                 amountColumn(buy ? QStringLiteral("购货金额") : QStringLiteral("销售金额"), 20.5, 4),
                 amountColumn(QStringLiteral("增值税额"), 25, 5),
                 amountColumn(buy ? QStringLiteral("采购费用") : QStringLiteral("销售费用"), 29.5, 6)};
    s.verticals = {{1.5, true}, {3, false}, {8, false}, {16, false}, {20.5, false}, {25, false}, {29.5, false}};
    twentiethsFooter(s);
    return s;
}

Spec outboundSpec()
{
    Spec s;
    s.units = 20.5;
    s.columns = {dateColumn("月", 0, Cell::Month), dateColumn("日", 1.5, Cell::Day), textColumn("单号", 3, 5, 1),
                 textColumn("摘要", 8, 8, 2), amountColumn(QStringLiteral("金额"), 16, 3)};
    s.verticals = {{1.5, true}, {3, false}, {8, false}, {16, false}};
    twentiethsFooter(s);
    return s;
}

// Month, day, voucher word and number, document number and summary: the first columns of the
// families with a voucher.
std::vector<Column> voucherColumns(double numberLimit)
{
    Column word{QStringLiteral("字"), 3, 1.5, 1.5, Band::Lower, Cell::Left, 1};
    Column number{QStringLiteral("号"), 4.5, 1.5, numberLimit, Band::Lower, Cell::Left, 2};
    return {dateColumn("月", 0, Cell::Month), dateColumn("日", 1.5, Cell::Day), word, number,
            textColumn("单号", 6, 5, 3), textColumn("摘要", 11, 8, 4)};
}

std::vector<Vertical> voucherVerticals()
{
    return {{1.5, true}, {3, false}, {4.5, true}, {6, false}, {11, false}, {19, false}};
}

Spec tradeSpec(const QString& type)
{
    const bool buy = purchase(type);
    Spec s;
    s.units = 37;
    s.voucherGroup = true;
    s.columns = voucherColumns(1);
    s.columns.push_back(amountColumn(QStringLiteral("合计"), 19, 5));
    s.columns.push_back(amountColumn(buy ? QStringLiteral("购货金额") : QStringLiteral("销售金额"), 23.5, 6));
    s.columns.push_back(amountColumn(QStringLiteral("增值税额"), 28, 7));
    s.columns.push_back(amountColumn(buy ? QStringLiteral("采购费用") : QStringLiteral("销售费用"), 32.5, 8));
    s.verticals = voucherVerticals();
    s.verticals.insert(s.verticals.end(), {{23.5, false}, {28, false}, {32.5, false}});
    s.footerRightAligned = true;
    s.monthCentre = 0.7;
    s.monthCentrePaper = 0.75;
    s.dayCentre = 2.2;
    s.amountShiftScreen = -0.3;
    return s;
}

Spec inboundSpec()
{
    Spec s;
    s.units = 23.5;
    s.voucherGroup = true;
    s.columns = voucherColumns(1.5);
    s.columns.push_back(amountColumn(QStringLiteral("金额"), 19, 5));
    s.verticals = voucherVerticals();
    s.footerScreen = 19.5;
    s.footerPaper = 16.5;
    s.amountShiftScreen = s.amountShiftPaper = -0.3;
    return s;
}

Spec paymentsSpec(const QString& type)
{
    const bool pay = type == QLatin1String("J06");
    Spec s;
    s.units = 28;
    s.voucherGroup = true;
    s.columns = voucherColumns(1);
    s.columns.push_back(amountColumn(pay ? QStringLiteral("本次付款") : QStringLiteral("本次收款"), 19, 5));
    s.columns.push_back(amountColumn(pay ? QStringLiteral("付款金额") : QStringLiteral("收款金额"), 23.5, 6));
    s.verticals = voucherVerticals();
    s.verticals.push_back({23.5, false});
    s.footerScreen = s.footerPaper = 24;
    s.footerLowerOnPaper = false;
    return s;
}

Spec specOf(Family family, const QString& type)
{
    switch (family) {
    case Family::Orders:
        return ordersSpec(type);
    case Family::Trade:
        return tradeSpec(type);
    case Family::Inbound:
        return inboundSpec();
    case Family::Payments:
        return paymentsSpec(type);
    case Family::Outbound:
    case Family::None:
        break;
    }
    return outboundSpec();
}

// The month or day of a date text; the text itself when it is no date.
QString datePart(const QString& date, Cell cell)
{
    if (!vb::IsDate(date))
        return date;
    return QString::number(cell == Cell::Month ? vb::Month(date) : vb::Day(date));
}

} // namespace registerlayout

QString TitleOf(const QString& type)
{
    static const QHash<QString, QString> titles = {
        {QStringLiteral("J01"), QStringLiteral("采购订单资料")},     {QStringLiteral("J11"), QStringLiteral("销售订单资料")},
        {QStringLiteral("J02"), QStringLiteral("采购单资料")},       {QStringLiteral("J04"), QStringLiteral("采购退货单资料")},
        {QStringLiteral("J12"), QStringLiteral("销售单资料")},       {QStringLiteral("J14"), QStringLiteral("销售退货单资料")},
        {QStringLiteral("J17"), QStringLiteral("现款销售单资料")},   {QStringLiteral("J03"), QStringLiteral("采购入库单资料")},
        {QStringLiteral("J15"), QStringLiteral("销售退货入库单资料")}, {QStringLiteral("J23"), QStringLiteral("产品入库单资料")},
        {QStringLiteral("J25"), QStringLiteral("仓库其他入库单资料")}, {QStringLiteral("J28"), QStringLiteral("库存盘盈单资料")},
        {QStringLiteral("J06"), QStringLiteral("付款单资料")},       {QStringLiteral("J16"), QStringLiteral("收款单资料")},
        {QStringLiteral("J05"), QStringLiteral("采购退货出库单资料")}, {QStringLiteral("J13"), QStringLiteral("销售出库单资料")},
        {QStringLiteral("J21"), QStringLiteral("领料单资料")},       {QStringLiteral("J22"), QStringLiteral("退料单资料")},
        {QStringLiteral("J24"), QStringLiteral("仓库调拨单资料")},   {QStringLiteral("J26"), QStringLiteral("仓库其他出库单资料")},
        {QStringLiteral("J27"), QStringLiteral("库存调价单资料")},   {QStringLiteral("J29"), QStringLiteral("库存盘亏单资料")}};
    return titles.value(type);
}

double DrawRegisterPage(printing::Surface& surface, Register& reg, double x0, double y0, int page, bool paper)
{
    using namespace registerlayout;
    using JxcPrint::fontOf;
    if (reg.family() == Family::None)
        return std::numeric_limits<double>::infinity(); // no layout: the page stays blank
    const Spec spec = specOf(reg.family(), reg.selection().type);
    const ScaledSettings& set = reg.settings();
    const JxcPrint::PageGeometry& g = set.geometry;
    const double f = set.s, u = 0.5 / f;
    const double W = g.area.width(), H = g.area.height();
    const int R = reg.rowsPerPage();
    JxcPrint::Pen pen(surface, set.autoShrink);
    const printing::StdFont aux = fontOf(g.auxiTitle), body = fontOf(g.text);
    const QString han = QStringLiteral("汉字");

    if (set.cutoutLine)
        JxcPrint::cutMarks(pen, x0 + u, y0 + u, x0 + W - u, y0 + H - u, std::round(10 / f));

    // title, company, page label, period line
    const double middle = x0 + g.left + (W - g.left - g.right) / 2;
    const QString title = TitleOf(reg.selection().type);
    pen.use(fontOf(g.mainTitle));
    const double titleWidth = pen.width(title), titleX = middle - titleWidth / 2;
    const double hTitle = pen.height(title);
    const double y1 = pen.text(title, titleX, y0 + g.up);
    pen.line(titleX - 1 / f, y1, titleX + titleWidth + 1 / f, y1);
    pen.line(titleX - 1 / f, y1 + u, titleX + titleWidth + 1 / f, y1 + u);
    pen.use(aux);
    const QString company = reg.companyName();
    const double hCompany = pen.height(company);
    pen.text(company, middle - pen.width(company) / 2, y1 + 1 / f);
    const QString label = reg.pageLabel(page);
    const double hLabel = pen.height(label); // one line, also when the label is empty
    if (!label.isEmpty())
        pen.text(label, x0 + W - g.right - pen.width(label), y1);
    const QString period = QStringLiteral("会计期间：") + reg.monthText();
    const double y2 = y1 + hLabel + 4 / f;
    pen.shrink(period, W - g.left - g.right - 1 / f);
    const double y3 = pen.text(period, x0 + g.left, y2);
    const double hPeriod = y3 - y2;
    pen.use(aux);

    const double S = g.up + g.down + hTitle + 1.029165858218828 / f + hCompany + u + hLabel + hPeriod + 2.5 / f;
    const double Q = (H - S) / (R + 3);
    reg.rowHeight = Q;

    // frames
    const double G = pen.height(han);
    const double b0 = y0 + H - g.down - pen.height(period) - G;
    pen.rect(x0 + g.left, y3 + 1 / f, x0 + W - g.right, b0);
    pen.rect(x0 + g.left + u, y3 + 1 / f + u, x0 + W - g.right - u, b0 - u);
    const double K = x0 + g.left + u, O = y3 + 1 / f + u, E = b0 - u;
    const double P = W - g.left - g.right - 1 / f, U = P / spec.units;

    // heading band
    pen.use(body);
    pen.rect(K, O, K + P, O + 1.5 * Q);
    auto heading = [&](const QString& text, double from, double width, double limit, double maxHeight, Band band,
                       bool upper) {
        pen.use(body);
        pen.shrink(text, limit * U, maxHeight);
        const double h = pen.height(han);
        const double top = upper ? O + (0.75 * Q - h) / 2
                                 : band == Band::Lower ? O + 0.75 * Q + (0.75 * Q - h) / 2 : O + 0.75 * Q - h / 2;
        pen.text(text, K + (from + width / 2) * U - pen.width(text) / 2, top);
    };
    heading(reg.bookYear() + QStringLiteral("年"), 0, 3, 3, 0.6 * Q, Band::Full, true);
    pen.line(K, O + 0.75 * Q, K + 3 * U, O + 0.75 * Q);
    if (spec.voucherGroup) {
        heading(QStringLiteral("凭证"), 3, 3, 3, 0.6 * Q, Band::Full, true);
        pen.line(K + 3 * U, O + 0.75 * Q, K + 6 * U, O + 0.75 * Q);
    }
    for (const Column& c : spec.columns)
        heading(c.heading, c.from, c.width, c.headingLimit, c.band == Band::Lower ? 0.6 * Q : 2 * Q, c.band, false);

    // footer, just below the outer frame
    const QString footer = QStringLiteral("【Corvane软件】");
    pen.use(body);
    pen.shrink(footer, spec.footerWidth * U, 2 * Q);
    const double footerTop = (paper && spec.footerLowerOnPaper ? y0 + H - g.down - G : y0 + H - g.down - pen.height(footer) - G) + 1 / f;
    const double footerX = spec.footerRightAligned
                               ? x0 + W - g.right - pen.width(footer)
                               : K + ((paper ? spec.footerPaper : spec.footerScreen) + spec.footerWidth / 2) * U -
                                     pen.width(footer) / 2;
    pen.text(footer, footerX, footerTop);

    // ruled lines
    const double top = O + 1.5 * Q, D = (E - top) / R;
    for (int i = 1; i < R; ++i)
        pen.line(K, top + i * D, K + P, top + i * D);
    for (const Vertical& v : spec.verticals)
        pen.line(K + v.x * U, v.fromMiddle ? O + 0.75 * Q : O, K + v.x * U, E);

    // the page's lines
    const double shift = paper ? spec.amountShiftPaper : spec.amountShiftScreen;
    const double monthCentre = paper && spec.monthCentrePaper >= 0 ? spec.monthCentrePaper : spec.monthCentre;
    const int first = reg.pageFirstRow(page);
    for (int i = 1; i <= R; ++i) {
        const Register::Line& line = reg.line(first + i - 1);
        const double centre = top + (i - 1) * D + D / 2;
        for (const Column& c : spec.columns) {
            const QString source = line[std::size_t(c.source)];
            if (source.isEmpty())
                continue;
            const QString text = c.cell == Cell::Month || c.cell == Cell::Day ? datePart(source, c.cell) : source;
            pen.use(body);
            pen.shrink(text, c.width * U - u, Q);
            const double w = pen.width(text);
            double x = K + c.from * U + u;
            if (c.cell == Cell::Right) {
                x = K + (c.from + c.width) * U + u + shift - w;
            } else if (c.cell != Cell::Left) {
                double at = c.from + c.width / 2;
                if (c.cell == Cell::Month && monthCentre >= 0)
                    at = monthCentre;
                if (c.cell == Cell::Day && spec.dayCentre >= 0)
                    at = spec.dayCentre;
                x = K + at * U - w / 2;
            }
            pen.text(text, x, centre - pen.height(han) / 2);
        }
    }
    pen.use(body);
    return std::min(D, Q);
}

} // namespace JxcRegister
