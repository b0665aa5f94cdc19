#include "vouchers/store/VoucherBatchAudit.h"

#include "core/mdlDAO.h"
#include "platform/vb/vb.h"
#include "vouchers/store/CVoucher.h"
#include "vouchers/store/VoucherTables.h"

#include <functional>
#include <vector>

namespace VoucherBatchAudit {

namespace {

struct FirstLine {
    QVariant checker;
    QString preparer;
    QString word;
    QString number;
};

QString tableOf(bool nextYear) { return VoucherTables::TableOfYear(nextYear ? 1 : 0); }

// Line 1 of every voucher of the month, by word and number.
std::vector<FirstLine> firstLines(int month, bool nextYear)
{
    std::vector<FirstLine> lines;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT Fchecker, Fpreparer, Fgroup, Fnum FROM ") + tableOf(nextYear)
                                    + QStringLiteral(" WHERE Val(Fcash) = 1 AND Val(Ue) = %1 ORDER BY Fgroup, Val(Fnum)").arg(month));
    for (; !rs->eof(); rs->moveNext())
        lines.push_back({rs->field(0), vb::CStr(vb::Nz(rs->field(1), QString())), vb::CStr(vb::Nz(rs->field(2), QString())),
                         vb::CStr(vb::Nz(rs->field(3), QString()))});
    rs->close();
    return lines;
}

QString reportLine(int month, const FirstLine& line, const QString& result)
{
    return QStringLiteral("凭证： %1期%2字%3号      %4").arg(QString::number(month), line.word, line.number, result);
}

// The count line, then one line per voucher with the outcome of its step; nothing for no voucher.
QStringList report(int month, bool nextYear, const std::function<QString(const FirstLine&)>& step)
{
    const std::vector<FirstLine> vouchers = firstLines(month, nextYear);
    if (vouchers.empty())
        return {};
    QStringList lines{QStringLiteral("凭证张数： ") + QString::number(vouchers.size())};
    for (const FirstLine& line : vouchers)
        lines << reportLine(month, line, step(line));
    return lines;
}

} // namespace

void AuditMonth(int month, const QString& user, bool nextYear) { CVoucher().CheckAll(month, user, user, nextYear ? 1 : 0); }

void UnsignMonth(int month, bool nextYear) { CVoucher().UncheckAll(month, nextYear ? 1 : 0); }

QStringList AuditReport(int month, const QString& user, bool nextYear)
{
    return report(month, nextYear, [&](const FirstLine& line) {
        if (!vb::IsNull(line.checker))
            return QStringLiteral("忽略(已审核)！");
        if (line.preparer == user)
            return QStringLiteral("失败(制单与审核是同一人)！");
        CVoucher().Check(month, line.word, int(vb::Val(line.number)), user, tableOf(nextYear));
        return QStringLiteral("成功！");
    });
}

QStringList UnsignReport(int month, bool nextYear)
{
    return report(month, nextYear, [&](const FirstLine& line) {
        if (vb::CStr(vb::Nz(line.checker, QString())).isEmpty())
            return QStringLiteral("忽略(未审核)！");
        CVoucher().Uncheck(month, line.word, int(vb::Val(line.number)), tableOf(nextYear));
        return QStringLiteral("成功！");
    });
}

} // namespace VoucherBatchAudit
