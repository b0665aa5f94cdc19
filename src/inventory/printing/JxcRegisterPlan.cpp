#include "inventory/printing/JxcRegisterPlan.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/printing/JxcRegisterLayout.h"
#include "inventory/store/Kv_Jxc.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/error/NumberedError.h"
#include "platform/print/Surface.h"
#include "platform/vb/vb.h"

#include <QHash>
#include <cmath>
#include <map>
#include <stdexcept>

namespace JxcRegister {

namespace registerplan {

const QString kSource = QStringLiteral("单据资料");

[[noreturn]] void cannotPlan(const QString& cause)
{
    throw errors::NumberedError(5, cause, kSource);
}

// A Null date, number or summary reads as an empty text.
QString text(const QVariant& stored)
{
    return stored.isNull() ? QString() : vb::CStr(stored);
}

QString yuan(double value)
{
    return value == 0 ? QString() : vb::Format(value, QStringLiteral("#0.00"));
}

// Header amounts hold whole cents as text.
QString centsText(const QVariant& stored)
{
    return stored.isNull() ? QString() : yuan(vb::Val(stored) / 100);
}

QString yuanText(const QVariant& stored)
{
    return stored.isNull() ? QString() : yuan(vb::Val(stored));
}

} // namespace registerplan

Family FamilyOf(const QString& type)
{
    static const QHash<QString, Family> families = [] {
        QHash<QString, Family> f;
        for (const char* t : {"J01", "J11"})
            f.insert(QString::fromLatin1(t), Family::Orders);
        for (const char* t : {"J02", "J04", "J12", "J14", "J17"})
            f.insert(QString::fromLatin1(t), Family::Trade);
        for (const char* t : {"J03", "J15", "J23", "J25", "J28"})
            f.insert(QString::fromLatin1(t), Family::Inbound);
        for (const char* t : {"J06", "J16"})
            f.insert(QString::fromLatin1(t), Family::Payments);
        for (const char* t : {"J05", "J13", "J21", "J22", "J24", "J26", "J27", "J29"})
            f.insert(QString::fromLatin1(t), Family::Outbound);
        return f;
    }();
    return families.value(type, Family::None);
}

NoSettingsRow::NoSettingsRow()
    : errors::NumberedError(5, QStringLiteral("提取打印设置数据有误!请检查..."), registerplan::kSource)
{
}

void ReportNoSettingsRow()
{
    mdlGlobal::ShowMsgBox(NoSettingsRow().description(), dialogs::vbOKOnly, dialogs::defaultTitle());
}

void ReportFailure(std::exception_ptr failure)
{
    const mdlGlobal::RuntimeError error = mdlGlobal::ReportError(failure);
    mdlGlobal::ShowMsgBox(error.description, dialogs::vbExclamation, dialogs::defaultTitle());
}

QString Register::monthText() const
{
    return QString::number(selection_.month) + QStringLiteral("月");
}

QString Register::pageLabel(int page) const
{
    if (pageCount_ <= 1)
        return {};
    return QStringLiteral("(%1/%2)").arg(QString::number(page), QString::number(pageCount_));
}

void Register::ReadPrintSettings(bool fullScale)
{
    const auto stored = JxcPrint::LoadPrintInfo();
    if (!stored)
        throw NoSettingsRow{};
    info_ = *stored;
    const double s = fullScale ? 1 : JxcPrint::kReducedScale;
    settings_.geometry = JxcPrint::GeometryFor(info_, JxcPrint::CurrentPrintableMm(), JxcPrint::CurrentIsLandscape(), s);
    settings_.s = s;
    settings_.textRowAmount = info_.textRowAmount;
    settings_.autoShrink = info_.isAutoShrinkFont == 1;
    settings_.cutoutLine = info_.isCutoutLine == 1;
    settings_.autoArrange = info_.isAutoArrange == 1;
    settings_.usePaperAvailableIn = info_.isUsePaperAvailableIn != 0;
}

void Register::Load(const Selection& selection)
{
    selection_ = selection;
    family_ = FamilyOf(selection.type);
    auto company = mdlDAO::OpenRecordset(QStringLiteral("SELECT [gc], [ij] FROM [qpls]"));
    if (!company->eof()) {
        companyName_ = registerplan::text(company->field(0));
        bookYear_ = registerplan::text(company->field(1));
    }
    ReadPrintSettings(false);
    if (settings_.textRowAmount < 1)
        registerplan::cannotPlan(QStringLiteral("打印设置的每页行数不是正数，单据资料无法分页！"));
    loadLines();
    if (pageCount_ < 1)
        registerplan::cannotPlan(QStringLiteral("本月没有可打印的单据！"));
    planSheets();
    checkLegible();
}

void Register::loadLines()
{
    using namespace registerplan;
    const QString condition = QStringLiteral("[djlx]=%1 AND Month([fsrq])=%2 AND Year([fsrq])=%3 AND [gzbj]%4")
                                  .arg(mdlDAO::QuoteSql(selection_.type), QString::number(selection_.month),
                                       QString::number(qint64(vb::Val(bookYear_))),
                                       selection_.posted ? QStringLiteral("<>0") : QStringLiteral("=0"));
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [fsrq], [pzlx], [pzh], [dh], [zy], [zhj], [jkhj], [zzshj], "
                                                   "[ckb] FROM [jxcgczb] WHERE %1 ORDER BY [id]")
                                        .arg(condition));
    std::map<QString, vb::Cents> expenses;
    if (family_ == Family::Orders || family_ == Family::Trade)
        expenses = Kv_Jxc::PurchaseExpenseTotals(selection_.type, condition);
    const int R = settings_.textRowAmount;
    lines_.clear();
    for (; !rs->eof(); rs->moveNext()) {
        const QString date = text(rs->field(QStringLiteral("fsrq"))), number = text(rs->field(QStringLiteral("dh"))),
                      summary = text(rs->field(QStringLiteral("zy"))), word = text(rs->field(QStringLiteral("pzlx"))),
                      voucher = text(rs->field(QStringLiteral("pzh")));
        const QString total = centsText(rs->field(QStringLiteral("zhj")));
        const auto expense = expenses.find(number.toLower());
        const QString expenseText = expense == expenses.end() ? QString() : expense->second.toTextOrEmpty();
        Line line;
        switch (family_) {
        case Family::Orders:
            line = {date, number, summary, total, centsText(rs->field(QStringLiteral("jkhj"))),
                    centsText(rs->field(QStringLiteral("zzshj"))), expenseText};
            break;
        case Family::Trade:
            line = {date, word, voucher, number, summary, total, centsText(rs->field(QStringLiteral("jkhj"))),
                    centsText(rs->field(QStringLiteral("zzshj"))), expenseText};
            break;
        case Family::Inbound:
            line = {date, word, voucher, number, summary, total};
            break;
        case Family::Payments:
            line = {date, word, voucher, number, summary, total, yuanText(rs->field(QStringLiteral("ckb")))};
            break;
        case Family::Outbound:
            line = {date, number, summary, total};
            break;
        case Family::None:
            break;
        }
        lines_.push_back(line);
    }
    const int n = int(lines_.size());
    pageCount_ = (n + R - 1) / R;
}

const Register::Line& Register::line(int k) const
{
    static const Line empty;
    if (k < 1 || k > pageCount_ * rowsPerPage())
        throw std::out_of_range("no such line of the register");
    return k <= int(lines_.size()) ? lines_[std::size_t(k - 1)] : empty;
}

// Judged on page 1 as paper gets it; the settings then return to the reduced scale.
void Register::checkLegible()
{
    ReadPrintSettings(true);
    const JxcPrint::FontSetting body = settings_.geometry.text;
    printing::RecordingSurface paper(true);
    const double pitch = DrawRegisterPage(paper, *this, 0, 0, 1, true);
    ReadPrintSettings(false);
    if (const auto fault = JxcPrint::RowPitchFault(pitch, body))
        throw JxcPrint::IllegibleSettings(*fault);
}

void Register::planSheets()
{
    const QSizeF sheet = settings_.geometry.sheet, page = settings_.geometry.area;
    across_ = down_ = 1;
    if (!settings_.usePaperAvailableIn) {
        across_ = page.width() > 0 ? int(std::floor(sheet.width() / page.width())) : 0;
        down_ = page.height() > 0 ? int(std::floor(sheet.height() / page.height())) : 0;
    }
    if (across_ < 1 || down_ < 1)
        registerplan::cannotPlan(QStringLiteral("单据资料的页面大于打印区域，无法排列！请先调整打印设置。"));
    sheetCount_ = (pageCount_ + pagesPerSheet() - 1) / pagesPerSheet();
}

std::vector<Placement> Register::PlacementsOf(int unit) const
{
    if (!settings_.autoArrange)
        return {{unit, 0, 0}};
    std::vector<Placement> placed;
    const double w = settings_.geometry.area.width(), h = settings_.geometry.area.height();
    const int offset = (unit - 1) * pagesPerSheet();
    for (int d = 1; d <= down_; ++d)
        for (int a = 1; a <= across_; ++a) {
            const int page = offset + across_ * (d - 1) + a;
            if (page > pageCount_)
                return placed;
            placed.push_back({page, w * (a - 1), h * (d - 1)});
        }
    return placed;
}

} // namespace JxcRegister
