#include "inventory/printing/JxcPrintControl.h"

#include "core/mdlDAO.h"
#include "inventory/store/KvJxc.h"
#include "platform/print/Surface.h"
#include "platform/vb/vb.h"

#include <cmath>

namespace JxcPrint {

namespace previewbars {

// Each figure of a bar is taken to the nearest whole millimetre, a half to the even neighbour.
ScrollBarRange barFor(double pageLength, double s)
{
    return {vb::CInt(10 / s), vb::CInt(-0.75 * pageLength), vb::CInt(50 / s), vb::CInt(25 / s)};
}

} // namespace previewbars

ScrollBars ArrangeScrollBars(QSizeF page, QSizeF frame, double s)
{
    constexpr double kTolerance = 5.1;
    ScrollBars bars;
    bars.horizontal = page.width() - frame.width() > kTolerance;
    bars.vertical = page.height() - frame.height() > kTolerance;
    bars.across = previewbars::barFor(page.width(), s);
    bars.down = previewbars::barFor(page.height(), s);
    bars.pageAt = QPointF(bars.horizontal ? bars.across.min : frame.width() / 2 - page.width() / 2,
                          bars.vertical ? bars.down.min : frame.height() / 2 - page.height() / 2);
    return bars;
}

void PrintControl::LoadPrintInfo(bool fullScale)
{
    if (!mdlDAO::TableExists(QStringLiteral("VPrintInfo")))
        info_ = PrintInfo{};
    else if (const auto stored = JxcPrint::LoadPrintInfo())
        info_ = *stored;
    const double s = fullScale ? 1 : kReducedScale;
    layout_.geometry = GeometryFor(info_, CurrentPrintableMm(), CurrentIsLandscape(), s);
    layout_.s = s;
    layout_.rowsPerPage = info_.textRowAmount;
    layout_.autoShrink = info_.isAutoShrinkFont == 1;
    layout_.cutMarks = info_.isCutoutLine == 1;
}

namespace {

QString mm(double value) { return QString::number(value, 'f', 0); }

// Why the settings give no page, or an empty text when they do; g is drawn at scale divisor s.
QString settingsFault(const PrintInfo& info, const PageGeometry& g, double s)
{
    if (info.textRowAmount == -1)
        return QStringLiteral("正文行数为“自动”，打印单据需要填写每张单据的正文行数");
    if (info.textRowAmount < 1)
        return QStringLiteral("正文行数为%1，至少应为1行").arg(info.textRowAmount);
    if (g.area.width() <= 0 || g.area.height() <= 0)
        return QStringLiteral("单据的打印区域没有宽度或高度");
    if (g.area.width() > g.sheet.width() || g.area.height() > g.sheet.height())
        return QStringLiteral("单据的打印区域（宽%1毫米，高%2毫米）大于纸张的可用范围（宽%3毫米，高%4毫米）")
            .arg(mm(g.area.width() * s), mm(g.area.height() * s), mm(g.sheet.width() * s), mm(g.sheet.height() * s));
    return {};
}

} // namespace

QString StartRefusal(const StartFailure& failure)
{
    QString reason = failure.reason;
    if (reason.endsWith(QChar(u'。')))
        reason.chop(1);
    if (failure.settingsCause)
        return QStringLiteral("打印设置有误！请先调整...\n") + reason + u'。';
    return QStringLiteral("不能打印这些单据：%1。").arg(reason);
}

std::optional<StartFailure> PrintControl::Start()
{
    bool settingsCause = true;
    try {
        fullScale_ = false;
        // the settings window makes the table with its default row
        if (!mdlDAO::TableExists(QStringLiteral("VPrintInfo")))
            return StartFailure{true, QStringLiteral("本帐套还没有单据的打印设置")};
        LoadPrintInfo(false);
        const QSizeF sheet = layout_.geometry.sheet, area = layout_.geometry.area;
        if (const QString fault = settingsFault(info_, layout_.geometry, layout_.s); !fault.isEmpty())
            return StartFailure{true, fault};
        sheetCols_ = int(std::floor(sheet.width() / area.width()));
        sheetRows_ = int(std::floor(sheet.height() / area.height()));
        LayoutSettings paper = layout_;
        paper.geometry = GeometryFor(info_, CurrentPrintableMm(), CurrentIsLandscape(), 1);
        paper.s = 1;
        if (const auto fault = PageFault(paper, set))
            return StartFailure{true, *fault};
        settingsCause = false;
        supervisor_ = KvJxc::GetAccountingSupervisor();
        plan_ = GatherPages(set, info_.textRowAmount);
        if (plan_.pageCount < 1)
            return StartFailure{false, QStringLiteral("没有可打印的单据行")};
        const int perSheet = sheetCols_ * sheetRows_;
        sheetCount_ = (plan_.pageCount + perSheet - 1) / perSheet;
        sheetOffset_ = 0;
        currentPage_ = arranging() ? lastPlacedPage(0) : 1;
        previousEnabled_ = false;
        nextEnabled_ = currentPage_ < plan_.pageCount;
        // a date that cannot be printed fails the start, not a later page turn
        for (int p = 1; p <= plan_.pageCount; ++p)
            if (!DateLine(plan_.slot(plan_.pageStart[std::size_t(p - 1)]).date))
                return StartFailure{false, QStringLiteral("第%1页的单据日期不是有效的日期").arg(p)};
        return std::nullopt;
    } catch (const std::exception&) {
        plan_ = PagePlan{};
        return StartFailure{settingsCause, settingsCause ? QStringLiteral("打印设置读不出来") : QStringLiteral("读取单据时出错")};
    }
}

int PrintControl::lastPlacedPage(int sheetOffset) const
{
    return std::min(plan_.pageCount, sheetOffset + sheetCols_ * sheetRows_);
}

void PrintControl::SetZoom(bool fullScale)
{
    fullScale_ = fullScale;
    LoadPrintInfo(fullScale_);
}

void PrintControl::NextPage()
{
    previousEnabled_ = true;
    if (arranging()) {
        sheetOffset_ += sheetCols_ * sheetRows_;
        currentPage_ = lastPlacedPage(sheetOffset_);
    } else {
        currentPage_ = std::min(currentPage_ + 1, plan_.pageCount);
    }
    nextEnabled_ = currentPage_ < plan_.pageCount;
}

void PrintControl::PreviousPage()
{
    nextEnabled_ = plan_.pageCount > 0;
    if (arranging()) {
        sheetOffset_ = std::max(0, sheetOffset_ - sheetCols_ * sheetRows_);
        currentPage_ = lastPlacedPage(sheetOffset_);
        previousEnabled_ = sheetOffset_ > 0;
    } else {
        currentPage_ = std::max(1, currentPage_ - 1);
        previousEnabled_ = currentPage_ > 1;
    }
}

QString PrintControl::PageLabel() const
{
    if (arranging()) {
        const int perSheet = sheetCols_ * sheetRows_;
        return QStringLiteral("第%1页(共%2页)").arg((currentPage_ + perSheet - 1) / perSheet).arg(sheetCount_);
    }
    return QStringLiteral("第%1页(共%2页)").arg(currentPage_).arg(plan_.pageCount);
}

void PrintControl::drawSheetOrPage(printing::Surface& surface, const LayoutSettings& layout, int sheetOffset, int page,
                                   bool printer) const
{
    const double aw = layout.geometry.area.width(), ah = layout.geometry.area.height();
    if (!arranging()) {
        DrawPage(surface, layout, set, plan_, supervisor_, 0, 0, page, printer);
        return;
    }
    for (int i = 1; i <= sheetRows_; ++i)
        for (int j = 1; j <= sheetCols_; ++j) {
            const int p = sheetOffset + sheetCols_ * (i - 1) + j;
            if (p <= plan_.pageCount)
                DrawPage(surface, layout, set, plan_, supervisor_, aw * (j - 1), ah * (i - 1), p, printer);
        }
}

void PrintControl::DrawView(printing::Surface& surface) const
{
    if (plan_.pageCount > 0)
        drawSheetOrPage(surface, layout_, sheetOffset_, currentPage_, false);
}

std::optional<std::pair<QString, int>> CheckPageRange(const QString& from, const QString& to, int count)
{
    auto numeric = [](const QString& text) {
        bool ok = false;
        text.trimmed().toDouble(&ok);
        return ok;
    };
    if (!numeric(from))
        return std::pair{QStringLiteral("请输入一个数值！"), 0};
    if (!numeric(to))
        return std::pair{QStringLiteral("请输入一个数值！"), 1};
    const double first = vb::Val(from), last = vb::Val(to);
    if (first == 0 || last == 0)
        return std::pair{QStringLiteral("页码不能为零！"), first == 0 ? 0 : 1};
    if (last < first)
        return std::pair{QStringLiteral("起始页码不能大于终止页码！"), 0};
    if (last > count || first < 1)
        return std::pair{QStringLiteral("终止页码不在页码有效范围之内！"), 1};
    return std::nullopt;
}

std::optional<std::pair<QString, int>> PrintControl::CheckRange(const QString& from, const QString& to) const
{
    return CheckPageRange(from, to, arranging() ? sheetCount_ : plan_.pageCount);
}

void PrintControl::PrintRange(printing::Surface& printer, int from, int to)
{
    LoadPrintInfo(true);
    const LayoutSettings paper = layout_;
    // the view goes on at the zoom on screen whatever happens on paper
    struct Restore {
        PrintControl& c;
        ~Restore()
        {
            try {
                c.LoadPrintInfo(c.fullScale_);
            } catch (...) {
                // the settings were read a moment ago; a failure now leaves the paper values in place
            }
        }
    } restore{*this};
    const int perSheet = sheetCols_ * sheetRows_;
    for (int k = from; k <= to; ++k) {
        if (k > from)
            printer.newPage();
        if (arranging())
            drawSheetOrPage(printer, paper, perSheet * (k - 1), 0, true);
        else
            DrawPage(printer, paper, set, plan_, supervisor_, 0, 0, k, true);
    }
    printer.endDoc();
}

} // namespace JxcPrint
