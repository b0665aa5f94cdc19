/*
 * Reopens a closed month after checking the user's password, the state of the periods and the
 * documents already posted in the current one. cmdFinish_Click passes the base window a check
 * callback and a work callback that share period, assets and the answer to the depreciation
 * question. The checks fill these variables and the work acts on them, so the checks must have run
 * first. Their parameter tells whether a question may still be put to the user.
 */
#include "bookadmin/SYS_qmjz_Reverse.h"

#include "bookadmin/store/MonthReversal.h"
#include "core/FormRegistry.h"
#include "core/ValidationErrors.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"
#include "users/store/FactoryBll.h"
#include "users/store/UserBLL.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(SYS_qmjz_Reverse)


SYS_qmjz_Reverse::SYS_qmjz_Reverse(QWidget* parent)
    : ReversalWindow(parent, QStringLiteral("SYS_qmjz_Reverse"), QStringLiteral("反结账"),
                     QStringLiteral("真的要取消反结账吗？"))
{
    auto* intro = new QLabel(QStringLiteral("    你可以利用“反结账”工具将当前会计期间返回到已结账的期间。你应当慎重使用“反结账”功能。"
                                            "限制此功能只允许系统管理员使用。"),
                             this);
    intro->setWordWrap(true);
    textLayout()->addWidget(intro);
    auto* passwordRow = new QHBoxLayout;
    passwordRow->addWidget(new QLabel(QStringLiteral("为慎重起见，请输入你的用户口令："), this));
    txtPassword_ = new QLineEdit(this);
    txtPassword_->setObjectName(QStringLiteral("txtPassword"));
    txtPassword_->setEchoMode(QLineEdit::Password);
    passwordRow->addWidget(txtPassword_, 1);
    textLayout()->addLayout(passwordRow);
    textLayout()->addWidget(new QLabel(QStringLiteral("    按“完成”按钮开始反结账。"), this));
    setProperty("HelpContextID", 930);
    connect(finishButton(), &QPushButton::clicked, this, [this] { cmdFinish_Click(); });
    mdlGlobal::FixSystemFonts(this);
    // The window opens in its password box; 完成 stays the default button that Enter presses.
    setTabOrder(txtPassword_, finishButton());
    txtPassword_->setFocus();
}

void SYS_qmjz_Reverse::setPassword(const QString& password) { txtPassword_->setText(password); }

// Example for an ordinary month 5: closed[4] must be true and closed[5] false. With closed[4]
// false there is nothing to reopen, and with closed[5] true the current period does not stand
// right behind the last closed month.
QString SYS_qmjz_Reverse::refusal(const Period& p)
{
    const QString acrossPeriods = QStringLiteral("不能跨期间反结账，请先调整会计期间！");
    const bool closedNow = p.closed[size_t(p.month)];
    if (p.isStartPeriod()) {
        // The test for month 12 comes first and keeps the index from reaching 13.
        if (p.month != 12 && p.closed[size_t(p.month + 1)])
            return acrossPeriods;
        // A start period goes on to the tests below just when the year-end posting is due.
        if (!p.yearEndDue)
            return QStringLiteral("已是账套启用期间，不能进行反结账！");
    }
    // January is refused in either case, since the month before it belongs to another year; the
    // flag merely selects the message.
    if (p.month == 1)
        return p.closed[1] ? acrossPeriods : QStringLiteral("已到年初，不能进行反结账。");
    // The one case left out is a book that starts in December with its year-end posting due: no
    // November exists to be closed. A later December in that state still needs closed[11], but may
    // itself be closed.
    if (!(p.yearEndDue && p.isStartPeriod() && p.month == 12)) {
        if (!p.closed[size_t(p.month - 1)])
            return QStringLiteral("上月未结账，不能进行反结账。");
        if (!p.yearEndDue && closedNow)
            return acrossPeriods;
        if (p.yearEndDue && p.month != 12 && closedNow)
            return acrossPeriods;
    }
    return {};
}

// A book without the inventory table has no such document. The dates are compared here row by row,
// rows without a readable date are passed over, and reading ends at the first match.
bool SYS_qmjz_Reverse::hasPostedInventoryDocument(const Period& period)
{
    if (!mdlDAO::TableExists(QStringLiteral("jxcgczb")))
        return false;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [fsrq] FROM [jxcgczb] WHERE [GZBJ]<>0"));
    bool found = false;
    for (; !rs->eof() && !found; rs->moveNext()) {
        const auto date = vb::toDateTime(rs->field(0));
        found = date && date->date().year() == period.year && date->date().month() == period.month;
    }
    rs->close();
    return found;
}

void SYS_qmjz_Reverse::cmdFinish_Click()
{
    ValidationErrors errors;
    // Comes before anything is read or asked; a wrong password shows its errors and leaves the
    // window open.
    if (!FactoryBll::NewUserBLL()->ValidatePassword(mdlGlobal::gstrUserName, txtPassword_->text(), errors)) {
        errors.Show();
        return;
    }
    Period period;
    bool assets = false;
    bool dropDepreciation = false;
    auto checks = [&](bool asking) -> Refusal {
        period = readPeriod();
        if (const QString message = refusal(period); !message.isEmpty())
            return {message};
        if (!period.closed[12] && hasPostedInventoryDocument(period))
            return {QStringLiteral("本期进销存已有单据过账，请先进行进销存反过账！"), true};
        assets = assetsTakePart(period, false);
        // While the year-end posting is due, December itself is reopened, so its posted vouchers
        // are no obstacle.
        if (!period.yearEndDue && hasPostedLines(period.key()))
            return {QStringLiteral("本期已有凭证过账，请先进行反过账！"), true};
        // asked before the work, so that no question waits inside its transaction; a depreciation
        // voucher booked by another operator after the question is not deleted unasked
        if (assets && !period.yearEndDue && mdlDAO::RecordExists(QStringLiteral("xpzk"), MonthReversal::DepreciationVoucher(period.key()))) {
            // On a run that may not ask, an earlier yes lets the work go on, while a voucher that
            // has turned up since is refused with a message.
            if (!asking)
                return {dropDepreciation ? QString() : QStringLiteral("本期的计提折旧凭证已被其他用户生成，请重新反结账！")};
            if (dialogs::MsgBox(QStringLiteral("本期已计提折旧，反结账将删除本期计提折旧凭证，是否继续？"),
                                dialogs::vbYesNo + dialogs::vbExclamation)
                != dialogs::vbYes)
                return {QString(), true};
            // Remembered across the runs of the checks, because the later run relies on this
            // answer.
            dropDepreciation = true;
        }
        return {};
    };
    start(checks, [&] {
        for (int step = 0; step <= 10; ++step)
            progress(step);
        if (assets) {
            // With the year-end posting due the month's asset data stays and just the asset day is
            // reset.
            if (!period.yearEndDue)
                MonthReversal::DropAssetMonth(period.key(), period.month);
            MonthReversal::ResetAssetDay();
        }
        MonthReversal::ReopenMonth(period.year, period.month, period.yearEndDue);
        for (int step = 11; step <= 100; ++step)
            progress(step);
    });
}
