/*
 * Takes the posting of the current month back after checking that the month is still open and has
 * posted lines. cmdFinish_Click gives the base window two callbacks: the checks fill period and
 * assets, and the work reads those same variables, so it must run after the checks.
 */
#include "bookadmin/SYS_pzgz_Reverse.h"

#include "bookadmin/store/MonthReversal.h"
#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(SYS_pzgz_Reverse)

SYS_pzgz_Reverse::SYS_pzgz_Reverse(QWidget* parent)
    : ReversalWindow(parent, QStringLiteral("SYS_pzgz_Reverse"), QStringLiteral("反过账"),
                     QStringLiteral("真的要取消反过账吗？"))
{
    for (const QString& text : {QStringLiteral("    你可以利用“反过账”工具将本期输入的所有凭证都恢复成过账以前的状态。你应当慎重使用“反过账”功能，"
                                               "限制此功能只允许系统管理员使用。"),
                                QStringLiteral("    按“完成”按钮开始反过账。")}) {
        auto* label = new QLabel(text, this);
        label->setWordWrap(true);
        textLayout()->addWidget(label);
    }
    setProperty("HelpContextID", 920);
    connect(finishButton(), &QPushButton::clicked, this, [this] { cmdFinish_Click(); });
    mdlGlobal::FixSystemFonts(this);
}


// The closed flags are indexed by month number. In month 5, closed[5] must be false and closed[4]
// true. The start period passes untested, having no earlier month to ask about.
QString SYS_pzgz_Reverse::refusal(const Period& p)
{
    if (p.isStartPeriod())
        return {};
    const QString closed = QStringLiteral("当前月已经结账，不能进行反过账！");
    // January has no month before it in the array, so a due year-end posting is tested instead.
    if (p.month == 1) {
        if (p.closed[1])
            return closed;
        return p.yearEndDue ? QStringLiteral("请先进行年初过账！") : QString();
    }
    if (p.closed[size_t(p.month)])
        return closed;
    if (!p.closed[size_t(p.month - 1)])
        return QStringLiteral("请先顺序结账！");
    return {};
}

void SYS_pzgz_Reverse::cmdFinish_Click()
{
    Period period;
    bool assets = false;
    // The period is read anew on each run, so a repeated check judges the book as it then stands.
    auto checks = [&](bool) -> Refusal {
        period = readPeriod();
        if (const QString message = refusal(period); !message.isEmpty())
            return {message};
        assets = assetsTakePart(period, true);
        if (!hasPostedLines(period.key()))
            return {QStringLiteral("本期间没有凭证过账！"), true};
        return {};
    };
    start(checks, [&] {
        progress(0);
        // Assets go first, then balances, and the vouchers lose their posted state last.
        if (assets)
            MonthReversal::ReverseAssetPosting(period.key(), period.month);
        progress(50);
        MonthReversal::ReverseBalances(period.month, period.previousMonth());
        MonthReversal::UnpostVouchers(period.key());
        progress(100);
    });
}
