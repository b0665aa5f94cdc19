#include "vouchers/manage/SummarySheet.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace SummarySheet {

namespace {

const QString kDigitLabels = QStringLiteral("分角元十百千万十百千亿十百千万十百千");
const QColor kNavy(0, 0, 127);
const QColor kGrey(192, 192, 192);
const QColor kDarkRed(192, 0, 0);

// Sizes are the points of a 96-dpi screen, so the fixed pixel layout holds on any display.
QFont fontOf(const QString& family, int points, bool bold = false)
{
    QFont font(family);
    font.setPixelSize(points * 96 / 72);
    font.setBold(bold);
    return font;
}

QFont headerFont() { return fontOf(QStringLiteral("System"), 12); }
QFont cellFont() { return fontOf(QStringLiteral("System"), 10); }
QFont titleFont() { return fontOf(QStringLiteral("楷体_GB2312"), 20, true); }
QFont digitFont() { return fontOf(QStringLiteral("楷体_GB2312"), 9); }

// The whole characters of a text that fit in a width.
QString fitted(const QFontMetrics& metrics, const QString& text, int width)
{
    QString shown = text;
    while (!shown.isEmpty() && metrics.horizontalAdvance(shown) > width)
        shown.chop(1);
    return shown;
}

void box(QPainter& painter, const QRect& rect, const QColor& border, const QColor& fill = Qt::white)
{
    painter.fillRect(rect, fill);
    painter.setPen(border);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

void centred(QPainter& painter, const QRect& rect, const QString& text, const QColor& colour)
{
    const QFontMetrics metrics(painter.font());
    painter.setPen(colour);
    painter.drawText(rect, Qt::AlignCenter, fitted(metrics, text, rect.width()));
}

void vline(QPainter& painter, int x, int y1, int y2, const QColor& colour)
{
    painter.setPen(colour);
    painter.drawLine(x, y1, x, y2);
}

void paintFascicules(QPainter& painter, const Picture& p)
{
    const Layout& l = *p.layout;
    const int top = l.top();
    const int bottom = top + kHeaderHeight + kRows * kRowHeight;
    box(painter, QRect(QPoint(kFasciculeLeft, top), QPoint(kFasciculeRight, bottom)), Qt::black);
    painter.setFont(headerFont());
    static const QStringList headers{QStringLiteral("凭证总数"), QStringLiteral("起始号"), QStringLiteral("终止号"),
                                     QStringLiteral("标识")};
    for (int c = 0; c < 4; ++c) {
        const int left = std::min(l.fasciculeLeft(c), kFasciculeRight);
        const int right = std::min(l.fasciculeRight(c), kFasciculeRight);
        if (right > left)
            centred(painter, QRect(left, top, right - left, kHeaderHeight), headers.at(c), kNavy);
    }
    const QRect caption(QPoint(kFasciculeLeft, bottom + 2), QPoint(kFasciculeRight, 401));
    box(painter, caption, Qt::black);
    painter.setFont(titleFont());
    centred(painter, caption, QStringLiteral("凭证分册"), kNavy);

    painter.setPen(Qt::black);
    for (int r = 0; r <= kRows; ++r) {
        const int y = top + kHeaderHeight + r * kRowHeight;
        painter.drawLine(kFasciculeLeft, y, kFasciculeRight, y);
    }
    for (int c = 0; c < 4; ++c)
        vline(painter, std::min(l.fasciculeRight(c), kFasciculeRight), top, bottom, Qt::black);

    // The labels, numbers and ticks of the twelve fascicules shown.
    painter.setFont(cellFont());
    const QFontMetrics metrics(painter.font());
    for (int r = 0; r < kRows; ++r) {
        const int index = p.firstShown + r;
        const QRect label = l.fasciculeCell(r, LabelColumn).adjusted(1, 1, 0, 0);
        if (!label.isEmpty())
            centred(painter, label, QStringLiteral("第%1册").arg(index + 1), kNavy);
        const VoucherSummary::Fascicule f = index < static_cast<int>(p.fascicules->size())
                                                ? (*p.fascicules)[static_cast<size_t>(index)]
                                                : VoucherSummary::Fascicule{};
        for (int c : {StartColumn, EndColumn}) {
            const QRect cell = l.fasciculeCell(r, c).adjusted(1, 1, 0, 0);
            if (cell.width() <= 2)
                continue;
            painter.fillRect(cell, Qt::white);
            painter.setPen(kNavy);
            painter.drawText(cell.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                             fitted(metrics, c == StartColumn ? f.start : f.end, cell.width() - 2));
        }
    }
}

void paintHeading(QPainter& painter, const Picture& p)
{
    constexpr int panelTop = 10;
    const int centre = (227 + 629) / 2;
    const QString title = QStringLiteral("凭 证 汇 总 表 ");
    const QFont font = titleFont();
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetrics titleMetrics(font);
    const int titleWidth = titleMetrics.horizontalAdvance(title);
    const int baseline = panelTop + 10 + titleMetrics.ascent();
    painter.drawText(centre - titleWidth / 2, baseline, title);
    // Drawn by hand: not every CJK face carries underline metrics.
    painter.drawLine(centre - titleWidth / 2, baseline + 3, centre + titleWidth / 2, baseline + 3);

    painter.setFont(headerFont());
    const QFontMetrics metrics(painter.font());
    const int x = centre - metrics.horizontalAdvance(title) / 2;
    const QString volume = (p.word.isEmpty() ? QString() : p.word + QStringLiteral("字"))
                           + QStringLiteral("第%1册").arg(p.current + 1);
    auto text = [&](int left, int y, const QString& line) {
        painter.drawText(QRect(left, y, 629 - left, metrics.height()), Qt::AlignLeft | Qt::AlignTop, line);
    };
    text(x, panelTop + 40, volume);
    const int w = metrics.horizontalAdvance(QStringLiteral("是"));
    text(232, panelTop + 50 + w,
         QStringLiteral("起止日期：自%1年%2月%3日起至%1年%2 月%4日止").arg(p.year, p.month, p.startDay, p.endDay));
    text(232, panelTop + 60 + 2 * w,
         QStringLiteral("凭证号数：自第%1号起至第%2号止     附单据数：%3").arg(p.startNumber, p.endNumber, QString::number(p.attachments)));
}

void paintMoneyColumn(QPainter& painter, const Layout& l, int column)
{
    const int left = l.totalLeft(column);
    const int right = l.totalRight(column);
    if (right <= left)
        return;
    const int digitTop = kTotalTop + kRowHeight;
    painter.setFont(digitFont());
    const int cells = l.digitCells(column);
    for (int k = 1; k <= cells; ++k) {
        const int cellRight = right - (k - 1) * kDigitWidth;
        const int cellLeft = cellRight - kDigitWidth;
        if (cellRight > kTotalRight)
            continue;
        // A label is wider than its cell and is drawn whole, centred on it.
        painter.setPen(kNavy);
        painter.drawText(QRect(cellLeft - 5, digitTop + 4, kDigitWidth + 10, kRowHeight - 4), Qt::AlignHCenter | Qt::AlignTop,
                         QString(DigitLabel(k)));
        vline(painter, cellLeft, digitTop, kTotalBottom, kGrey);
        vline(painter, cellRight, digitTop, kTotalBottom, kGrey);
    }
    auto navy = [&](int x) {
        if (x <= kTotalRight)
            vline(painter, x, digitTop, kTotalBottom, kNavy);
    };
    if (right - left > 30)
        navy(right - 2 * kDigitWidth);
    for (int k : {5, 8, 11, 14, 17}) {
        const int x = right - (k - 1) * kDigitWidth;
        if (k <= cells && x > left + 9)
            navy(x);
    }
    navy(std::min(right, kTotalRight));
}

void paintTotalRows(QPainter& painter, const Picture& p)
{
    const Layout& l = *p.layout;
    const auto& rows = *p.totals;
    const int count = static_cast<int>(rows.size());
    const int first = count <= kRows ? 0 : p.totalTop;
    for (int r = 0; r < kRows && first + r < count; ++r) {
        const VoucherSummary::TotalRow& row = rows[static_cast<size_t>(first + r)];
        if (row.label.isEmpty())
            continue;
        painter.setFont(cellFont());
        const QRect account = l.totalCell(r, AccountColumn);
        if (account.width() > 2) {
            if (row.code.isEmpty()) {
                centred(painter, account, row.label, Qt::red);
            } else {
                painter.save();
                painter.setClipRect(account);
                painter.setPen(Qt::black);
                painter.drawText(account.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                                 row.label);
                painter.restore();
            }
        }
        for (int column : {DebitColumn, CreditColumn}) {
            const vb::Cents amount = column == DebitColumn ? row.debit : row.credit;
            const int right = l.totalRight(column);
            const int y = kTotalTop + kHeaderHeight + r * kRowHeight;
            painter.setPen(amount.cents() < 0 ? kDarkRed : Qt::black);
            for (const DigitCell& d : AmountDigits(amount.cents(), l.digitCells(column))) {
                const int cellLeft = right - d.position * kDigitWidth;
                if (cellLeft + kDigitWidth > kTotalRight - 6)
                    continue;
                painter.drawText(QRect(cellLeft, y, kDigitWidth, kRowHeight), Qt::AlignCenter, QString(d.digit));
            }
        }
    }
}

void paintTotals(QPainter& painter, const Picture& p)
{
    const Layout& l = *p.layout;
    box(painter, QRect(QPoint(227, 10), QPoint(629, 403)), Qt::black);
    box(painter, QRect(QPoint(kTotalLeft, kTotalTop), QPoint(kTotalRight, kTotalBottom)), kNavy);
    paintHeading(painter, p);

    painter.setFont(headerFont());
    const QRect accountHead(l.totalLeft(AccountColumn), kTotalTop,
                            std::min(l.totalRight(AccountColumn), kTotalRight) - l.totalLeft(AccountColumn), kHeaderHeight);
    if (accountHead.width() > 0)
        centred(painter, accountHead, QStringLiteral("会计科目"), kNavy);
    for (int column : {DebitColumn, CreditColumn}) {
        const int left = std::min(l.totalLeft(column), kTotalRight);
        const int right = std::min(l.totalRight(column), kTotalRight);
        painter.setFont(headerFont());
        if (right > left)
            centred(painter, QRect(left, kTotalTop, right - left, kRowHeight),
                    column == DebitColumn ? QStringLiteral("借方金额") : QStringLiteral("贷方金额"), kNavy);
        paintMoneyColumn(painter, l, column);
    }

    painter.setPen(Qt::black);
    const int lineRight = std::min(l.totalRight(CreditColumn), kTotalRight);
    for (int r = 0; r <= kRows; ++r) {
        const int y = kTotalTop + kHeaderHeight + r * kRowHeight;
        painter.drawLine(kTotalLeft, y, lineRight, y);
    }
    for (int column : {DebitColumn, CreditColumn})
        if (l.totalWidth(column) > 0 && l.totalLeft(column) < kTotalRight)
            painter.drawLine(l.totalLeft(column), kTotalTop + kRowHeight, lineRight, kTotalTop + kRowHeight);
    vline(painter, std::min(l.totalRight(AccountColumn), kTotalRight), kTotalTop, kTotalBottom, Qt::black);

    if (p.totals)
        paintTotalRows(painter, p);
}

} // namespace

QChar DigitLabel(int position)
{
    return position >= 1 && position <= kDigitLabels.size() ? kDigitLabels.at(position - 1) : QChar();
}

std::vector<DigitCell> AmountDigits(qint64 cents, int cells)
{
    std::vector<DigitCell> digits;
    const QString text = QString::number(cents < 0 ? -cents : cents);
    if (cents == 0)
        return digits;
    for (int k = 1; k <= cells && k <= text.size(); ++k)
        digits.push_back({k, text.at(text.size() - k)});
    return digits;
}

int SnapColumnEdge(int left, int oldEdge, int drop)
{
    if (drop <= left)
        return -1;
    const int moved = drop - oldEdge;
    if (moved >= 0) {
        int edge = oldEdge + (moved / 10 + (moved % 10 >= 5 ? 1 : 0)) * 10;
        if (edge >= 620)
            edge = 610;
        return edge;
    }
    return oldEdge - (-moved / 10) * 10;
}

void Layout::reset(double monthWidth, double groupWidth, int comboHeight)
{
    comboHeight_ = comboHeight;
    const int numberWidth = static_cast<int>(std::lround((groupWidth - 40) / 2));
    fascicule_ = {static_cast<int>(std::lround(monthWidth + 2)), numberWidth, numberWidth, 40};
    total_ = {kTotalRight - kTotalLeft - 222, 110, 110};
    hidden_ = {};
}

int Layout::fasciculeLeft(int column) const
{
    int x = kFasciculeLeft;
    for (int c = 0; c < column; ++c)
        x += fasciculeWidth(c);
    return x;
}

int Layout::totalLeft(int column) const
{
    int x = kTotalLeft;
    for (int c = 0; c < column; ++c)
        x += totalWidth(c);
    return x;
}

QRect Layout::fasciculeCell(int row, int column) const
{
    const int left = std::min(fasciculeLeft(column), kFasciculeRight);
    const int right = std::min(fasciculeRight(column), kFasciculeRight);
    return QRect(left, top() + kHeaderHeight + row * kRowHeight, right - left, kRowHeight);
}

QRect Layout::totalCell(int row, int column) const
{
    const int left = std::min(totalLeft(column), kTotalRight);
    const int right = std::min(totalRight(column), kTotalRight);
    return QRect(left, kTotalTop + kHeaderHeight + row * kRowHeight, right - left, kRowHeight);
}

std::vector<Border> Layout::borders() const
{
    std::vector<Border> zones;
    auto zone = [](int edge, int top, int height) { return QRect(edge - 2, top, 4, height); };
    zones.push_back({true, AccountColumn, zone(std::min(totalRight(AccountColumn), kTotalRight), kTotalTop, kHeaderHeight)});
    for (int column : {DebitColumn, CreditColumn})
        zones.push_back({true, column, zone(std::min(totalRight(column), kTotalRight), kTotalTop, kRowHeight)});
    for (int column = LabelColumn; column <= TickColumn; ++column)
        zones.push_back({false, column, zone(std::min(fasciculeRight(column), kFasciculeRight), top(), kHeaderHeight)});
    return zones;
}

int Layout::digitCells(int moneyColumn) const { return std::min(kMaxDigits, totalWidth(moneyColumn) / kDigitWidth); }

QRect Layout::tickBox(int row) const
{
    const int left = fasciculeLeft(TickColumn);
    const int centre = left + (std::min(fasciculeRight(TickColumn), kFasciculeRight) - left) / 2;
    return QRect(centre - 6, top() + kHeaderHeight + row * kRowHeight + 4, 13, 12);
}

bool Layout::hideMoneyColumn()
{
    for (int column : {DebitColumn, CreditColumn}) {
        if (hidden_[static_cast<size_t>(column)] == 0 && totalWidth(column) > 0) {
            hidden_[static_cast<size_t>(column)] = totalWidth(column);
            setTotalWidth(column, 0);
            return true;
        }
    }
    return false;
}

bool Layout::showMoneyColumn()
{
    for (int column : {DebitColumn, CreditColumn}) {
        if (hidden_[static_cast<size_t>(column)] != 0) {
            setTotalWidth(column, hidden_[static_cast<size_t>(column)]);
            hidden_[static_cast<size_t>(column)] = 0;
            return true;
        }
    }
    return false;
}

void Paint(QPainter& painter, const Picture& p)
{
    painter.fillRect(QRect(0, 0, kSurfaceWidth, kSurfaceHeight), QColor(212, 208, 200));
    painter.setPen(Qt::black);
    painter.drawRect(QRect(QPoint(8, 8), QPoint(631, 405)));
    painter.drawRect(QRect(QPoint(10, 10), QPoint(225, 403)));
    painter.drawLine(10, p.layout->top(), 225, p.layout->top());
    paintFascicules(painter, p);
    paintTotals(painter, p);
    if (!p.inverted.isEmpty()) {
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(p.inverted.adjusted(1, 1, 0, 0), Qt::white);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
}

} // namespace SummarySheet
