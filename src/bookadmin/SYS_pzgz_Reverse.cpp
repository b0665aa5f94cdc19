#include "bookadmin/SYS_pzgz_Reverse.h"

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

const QStringList& SYS_pzgz_Reverse::CardFields()
{
    static const QStringList fields = {
        QStringLiteral("yjsynx"),   QStringLiteral("yjgzzl"),    QStringLiteral("gzldw"),  QStringLiteral("benweibi"),
        QStringLiteral("dfbenweibi"), QStringLiteral("yuanbi"),  QStringLiteral("jingzhi"), QStringLiteral("ljzj"),
        QStringLiteral("dfljzj"),   QStringLiteral("yjjcz"),     QStringLiteral("zjff"),   QStringLiteral("decrease"),
        QStringLiteral("uegzl"),    QStringLiteral("sygzl"),     QStringLiteral("yngzlf"), QStringLiteral("inhertyz"),
        QStringLiteral("inhertljzj"), QStringLiteral("ysyue"),   QStringLiteral("changerq"), QStringLiteral("jtzjue"),
        QStringLiteral("syqk"),     QStringLiteral("gdzcbf"),
    };
    return fields;
}

QString SYS_pzgz_Reverse::refusal(const Period& p)
{
    if (p.isStartPeriod())
        return {};
    const QString closed = QStringLiteral("当前月已经结账，不能进行反过账！");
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
        if (assets)
            reverseAssets(period);
        progress(50);
        reverseBalances(period);
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [xpzk] SET [fposted]=0 WHERE [fperiod]=%1").arg(mdlDAO::QuoteSql(period.key())));
        progress(100);
    });
}

// The month's asset changes are found by their period: an entry date alone would also match the same
// month of another year.
void SYS_pzgz_Reverse::reverseAssets(const Period& period)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [gdzcmxb] SET [fposted]=0 WHERE [fposted]<>0 AND [fperiod]=%1")
                           .arg(mdlDAO::QuoteSql(period.key())));
    const QString cards = QStringLiteral("gdzc%1").arg(period.month);
    QStringList sets;
    for (const QString& field : CardFields())
        sets << QStringLiteral("[%1]=[qc%1]").arg(field);
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [%1] SET %2").arg(cards, sets.join(QStringLiteral(", "))));
    // Cards without an opening value are those the month's posting added.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [%1] WHERE [qcbenweibi] IS NULL OR [qcbenweibi]='' OR [qcbenweibi]='0'")
                           .arg(cards));
}

// One statement over every row of the chart: the month's movements and closing balances become "0.00"
// and its year-to-date sums those of the previous period, which is what posting expects of a month
// without a posted line.
void SYS_pzgz_Reverse::reverseBalances(const Period& period)
{
    const int m = period.month;
    const int p = period.previousMonth();
    QStringList sets;
    for (const char* column : {"fydebit", "sydebit", "ywdebit", "fycredit", "sycredit", "ywcredit", "z", "s", "w"})
        sets << QStringLiteral("[%1%2]='0.00'").arg(QString::fromLatin1(column)).arg(m);
    for (const char* column : {"fdebit", "sdebit", "wdebit", "fcredit", "scredit", "wcredit"}) {
        const QString name = QString::fromLatin1(column);
        sets << QStringLiteral("[%1%2]=IIf(Val(Trim(Nz([%1%3],'')))<>0, Trim([%1%3]), '0')").arg(name).arg(m).arg(p);
    }
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpyeyjlj] SET ") + sets.join(QStringLiteral(", ")));
}
