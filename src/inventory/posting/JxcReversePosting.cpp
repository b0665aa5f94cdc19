/*
 * Lets the user undo the posting of the book's current month after a series of checks. The window
 * lists the month's carry-forward vouchers when it opens, and the same row filter feeds the list,
 * the voucher check and the question about keeping vouchers, so the three agree on which rows
 * count. The check box decides the path: deleting vouchers requires that none is posted or
 * audited, while keeping them requires the user's consent. Only when the checks pass is the work
 * handed to Kv_Jxc::ResetPosting, and the window closes whatever the outcome.
 */
#include "inventory/posting/JxcReversePosting.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/module/JxcGridList.h"
#include "inventory/posting/JxcPostingWizard.h"
#include "inventory/store/JxcResetPosting.h"
#include "inventory/store/JxcSql.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

JXC_REGISTER_FORM_NAMED(JxcReversePosting, "KV_反过帐")

namespace JxcReverseRules {

// These kinds stand in the same djlx column as the document types, in the form of quoted items for
// an SQL IN list.
const QString kCarryForwardKinds = QStringLiteral("'结转存货成本','进销存销售成品'");
// Wider than the posting wizard's name table: J01, J02, J04, J06, J11, J12, J14 and J16 count too,
// so a month in which only such documents are posted can still be reversed. The carry-forward
// kinds are absent, so their rows alone do not make a month count as posted.
const QString kPostedTypes = QStringLiteral("'J01','J02','J03','J04','J05','J06','J11','J12','J13','J14','J15','J16','J17',"
                                            "'J21','J22','J23','J24','J25','J26','J27','J28','J29'");

} // namespace JxcReverseRules

using namespace JxcReverseRules;

JxcReversePosting::JxcReversePosting(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("KV_反过帐"));
    setWindowTitle(QStringLiteral("反过账"));
    // The period must be known before FillList(), whose filter has both numbers written into it.
    auto qpls = mdlDAO::OpenRecordset(QStringLiteral("SELECT [ij], [ue] FROM [qpls]"));
    year_ = static_cast<int>(vb::Val(qpls->field(QStringLiteral("ij"))));
    month_ = static_cast<int>(vb::Val(qpls->field(QStringLiteral("ue"))));
    build();
    FillList();
}

void JxcReversePosting::build()
{
    auto* layout = new QVBoxLayout(this);
    auto* explain = new QLabel(QStringLiteral("    你可以利用\"反过账\"工具将本期输入的所有单据都恢复成过账以前的状态。你应当慎重使用反过账功能。"), this);
    explain->setWordWrap(true);
    layout->addWidget(explain);
    auto* frame = new QGroupBox(QStringLiteral("结转存货成本："), this);
    auto* frameLayout = new QVBoxLayout(frame);
    List1 = new QListWidget(frame);
    frameLayout->addWidget(List1);
    layout->addWidget(frame);
    chkDelet = new QCheckBox(QStringLiteral("反过账时删除结转存货生成的凭证"), this);
    layout->addWidget(chkDelet);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);
    auto* buttons = new QHBoxLayout;
    Command1 = new QPushButton(QStringLiteral("完成"), this);
    Command2 = new QPushButton(QStringLiteral("取消"), this);
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);
    resize(420, 300);
    connect(Command1, &QPushButton::clicked, this, &JxcReversePosting::Reverse);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

// The month's carry-forward rows of the current year only: a row of another year with the same
// voucher word and number belongs to that year's vouchers.
QString JxcReversePosting::carryForwardRows(const QString& extra) const
{
    // Callers must name the table `c`. `extra` follows the month number directly, so it has to
    // start with a blank and AND: " AND c.[pzh]='5'" in month 3 ends as "Month(c.[fsrq])=3 AND
    // c.[pzh]='5'".
    return QStringLiteral("c.[djlx] IN (%1) AND Year(c.[fsrq])=%2 AND Month(c.[fsrq])=%3%4")
        .arg(kCarryForwardKinds, QString::number(year_), QString::number(month_), extra);
}

void JxcReversePosting::FillList()
{
    List1->clear();
    const QString sql = QStringLiteral("SELECT c.[djlx], c.[pzlx], c.[pzh] FROM [jxcgczb] AS c WHERE %1 ORDER BY c.[djlx], c.[pzlx], c.[pzh]")
                            .arg(carryForwardRows());
    for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext()) {
        // The filter lets through two kinds only, so whatever is not the first is the second.
        const QString kind = JxcSql::text(rs, QStringLiteral("djlx")) == QStringLiteral("结转存货成本") ? QStringLiteral("存货成本:   ")
                                                                                                    : QStringLiteral("销售成品:   ");
        List1->addItem(kind + JxcSql::text(rs, QStringLiteral("pzlx")) + QStringLiteral(" - ") + JxcSql::text(rs, QStringLiteral("pzh")));
    }
}

QString JxcReversePosting::voucherRefusal() const
{
    // A row finds its voucher by word, number and month. Both numbers pass through Val, so "0012"
    // and "12" meet although they differ as text.
    const QString joined = QStringLiteral("SELECT TOP 1 1 FROM [jxcgczb] AS c, [xpzk] AS x WHERE %1 AND Val(x.[Fnum])=Val(c.[pzh]) "
                                          "AND x.[Fgroup]=c.[pzlx] AND Val(x.[Ue])=%2 AND %3");
    // Existence is all that matters: one hit among the month's vouchers is enough to refuse. With
    // no carry-forward rows the join is empty and nothing is refused.
    auto any = [&](const QString& condition) {
        return !mdlDAO::OpenRecordset(joined.arg(carryForwardRows(), QString::number(month_), condition))->eof();
    };
    if (any(QStringLiteral("x.[Fposted]<>0")))
        return QStringLiteral("结转存货成本生成的凭证已过账，进销存不能反过账！");
    // An audited voucher is one with a checker's name; Nz makes a null name count as none, like an
    // empty one.
    if (any(QStringLiteral("Nz(x.[Fchecker],'')<>''")))
        return QStringLiteral("结转存货成本生成的凭证已审核，进销存不能反过账！");
    return {};
}

void JxcReversePosting::Reverse()
{
    // The posting rule applies unchanged, so a closed month cannot be reversed, nor one whose
    // predecessor is still open where the order of closing applies.
    const JxcPostingPeriod::Verdict verdict = JxcPostingPeriod::Check(QStringLiteral("反过账"));
    if (!verdict.allowed) {
        if (!verdict.message.isEmpty())
            dialogs::MsgBox(verdict.message, dialogs::vbExclamation, dialogs::defaultTitle());
        accept();
        return;
    }
    // One posted document is enough; without any there is nothing to undo. The flag is compared
    // with 0 because a true Boolean is stored as -1.
    if (!mdlDAO::RecordExists(QStringLiteral("jxcgczb"), QStringLiteral("Year([fsrq])=%1 AND Month([fsrq])=%2 AND [gzbj]<>0 AND [djlx] IN (%3)")
                                                             .arg(QString::number(year_), QString::number(month_), kPostedTypes))) {
        dialogs::MsgBox(QStringLiteral("本期间没有单据过账！"), dialogs::vbExclamation, dialogs::defaultTitle());
        accept();
        return;
    }
    // Read once, so the branch taken below and the value given to ResetPosting cannot differ.
    const bool deleteVouchers = chkDelet->isChecked();
    // The state of the vouchers matters only if they are to be deleted. If they are kept, a posted
    // or audited voucher does not block the run, but any carry-forward row brings up the question.
    if (deleteVouchers) {
        const QString refusal = voucherRefusal();
        if (!refusal.isEmpty()) {
            dialogs::MsgBox(refusal, dialogs::vbExclamation, dialogs::defaultTitle());
            accept();
            return;
        }
    } else if (!mdlDAO::OpenRecordset(QStringLiteral("SELECT TOP 1 1 FROM [jxcgczb] AS c WHERE ") + carryForwardRows())->eof()) {
        // The vouchers stay, but the costs they were made from are about to go.
        if (dialogs::MsgBox(QStringLiteral("本月已结转存货成本并生成了凭证，反过账后这些凭证将与重新过账的成本不符。\n"
                                           "是否保留这些凭证继续反过账？"),
                            dialogs::vbYesNo | dialogs::vbQuestion, dialogs::defaultTitle()) != dialogs::vbYes) {
            accept();
            return;
        }
    }
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    // A failure is reported and the window closes without the success message; catching it here
    // keeps the exception out of Qt's event loop.
    try {
        app::Hourglass hourglass;
        Kv_Jxc::ResetPosting(year_, month_, deleteVouchers);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        accept();
        return;
    }
    dialogs::MsgBox(QStringLiteral("反过账完毕！"), dialogs::vbExclamation, dialogs::defaultTitle());
    accept();
}
