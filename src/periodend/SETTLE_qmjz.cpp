/*
 * Builds the closing window and drives a MonthClosing through it: 确定 runs the checks, then the
 * closing with a progress callback, then reports the outcome. The callback pumps the event queue,
 * so the button handlers can run in the middle of the closing, on the same call stack. They reach
 * the running closing only through flags: busy_ says a run is on, cancelled_ stops it at its next
 * progress call, askCancel_ asks for the question afterwards, and committed_ rules out any cancel.
 * These flags must therefore be set before the next pump of events.
 */
#include "periodend/SETTLE_qmjz.h"

#include "core/CMouse.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"
#include "periodend/SETTLE_qmjz_Show.h"
#include "periodend/SETTLE_qmjz_gdzcql.h"
#include "platform/dialogs/Dialogs.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

CORVANE_REGISTER_BOOK_FORM(SETTLE_qmjz)

SETTLE_qmjz::SETTLE_qmjz(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SETTLE_qmjz"));
    setWindowTitle(QStringLiteral("期末结账"));
    setProperty("HelpContextID", 700);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("期 末 结 账"), this);
    heading->setObjectName(QStringLiteral("Label2"));
    QFont big = heading->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    heading->setFont(big);
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);
    auto* period = new QLabel(closing_.PeriodCaption(), this);
    period->setObjectName(QStringLiteral("Label4"));
    layout->addWidget(period);
    layout->addWidget(new QLabel(QStringLiteral("以下凭证未过账或未审核："), this));
    LstNoCheck_ = new QListWidget(this);
    LstNoCheck_->setObjectName(QStringLiteral("LstNoCheck"));
    LstNoCheck_->addItems(closing_.ListUncheckedVouchers());
    layout->addWidget(LstNoCheck_, 1);
    auto* progressRow = new QHBoxLayout;
    prgbar_ = new QProgressBar(this);
    prgbar_->setObjectName(QStringLiteral("prgbar"));
    prgbar_->setTextVisible(false);
    text1_ = new QLabel(this);
    text1_->setObjectName(QStringLiteral("text1"));
    text1_->setMinimumWidth(48);
    progressRow->addWidget(prgbar_, 1);
    progressRow->addWidget(text1_);
    layout->addLayout(progressRow);
    prgbar_->hide();
    text1_->hide();
    lblCommitted_ = new QLabel(QStringLiteral("结账已提交，不能再取消。"), this);
    lblCommitted_->setObjectName(QStringLiteral("lblCommitted"));
    layout->addWidget(lblCommitted_);
    lblCommitted_->hide();
    auto* buttons = new QHBoxLayout;
    cmdShow_ = new QPushButton(QStringLiteral("结账信息"), this);
    cmdShow_->setObjectName(QStringLiteral("cmdShow"));
    cmdOk_ = new QPushButton(QStringLiteral("确定"), this);
    cmdOk_->setObjectName(QStringLiteral("cmdOk"));
    cmdExit_ = new QPushButton(QStringLiteral("取消"), this);
    cmdExit_->setObjectName(QStringLiteral("cmdExit"));
    buttons->addWidget(cmdShow_);
    buttons->addStretch(1);
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdExit_);
    layout->addLayout(buttons);
    cmdOk_->setEnabled(!closing_.IsClosed(closing_.CurrentMonth()));
    connect(cmdOk_, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdExit_, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(cmdShow_, &QPushButton::clicked, this, [this] { cmdShow_Click(); });
    resize(420, 360);
    mdlGlobal::FixSystemFonts(this);
    // The window opens on the run button; on a closed month, where it is off, on 取消.
    (cmdOk_->isEnabled() ? cmdOk_ : cmdExit_)->setFocus();
}

// The dialog's answer is stored and returned in one go, so RunChecks gets what CleanAsset holds.
// Without an answer the old value stays: false at first, which lets the closing go on, but true if
// an earlier list was answered with 取消.
bool SETTLE_qmjz::showClearingList(const QStringList& lines)
{
    SETTLE_qmjz_gdzcql list(this, lines);
    dialogs::ShowModal(list);
    return CleanAsset = list.StopClosing().value_or(CleanAsset);
}

bool SETTLE_qmjz::showProgress(int percent)
{
    prgbar_->setValue(percent);
    text1_->setText(QString::number(percent) + QLatin1Char('%'));
    // Lets a click on 取消 be handled now, so that the return value on the next line already
    // reflects it; false tells the run to stop.
    QApplication::processEvents();
    return !cancelled_;
}

void SETTLE_qmjz::cmdOk_Click()
{
    // Flags left over from an earlier attempt would stop this one at its first progress call.
    busy_ = false;
    cancelled_ = false;
    try {
        // The vouchers are listed afresh here; those shown since the window opened may be out of
        // date. A failed check returns before busy_ is set, and the window stays usable.
        if (!closing_.RunChecks(closing_.ListUncheckedVouchers(),
                                [this](const QStringList& lines) { return showClearingList(lines); }))
            return;
        // Set before Run, whose progress calls handle clicks: without it 取消 would close the dialog
        // under the running closing, and an enabled 确定 could start a second one inside the first.
        busy_ = true;
        cmdOk_->setEnabled(false);
        cmdShow_->setEnabled(false);
        prgbar_->show();
        text1_->show();
        MonthClosing::Outcome outcome;
        // Each round is one full closing. Cancel at 40% and answer No: cancelled_ is cleared and
        // Run starts again from the beginning. Answer Yes and the loop ends with Cancelled. A
        // cancel that comes too late, with the outcome already Closed, asks nothing.
        for (bool again = true; again;) {
            askCancel_ = false;
            {
                // The inner block ends the hourglass before the question is shown.
                auto hourglass = Factory::NewMouse(11);
                outcome = closing_.Run([this](int percent) { return showProgress(percent); });
            }
            // A cancel during the run stopped it and rolled it back; No closes again from the start.
            again = askCancel_ && outcome == MonthClosing::Outcome::Cancelled
                    && dialogs::MsgBox(QStringLiteral("真的要取消结账操作吗？"), dialogs::vbYesNo + dialogs::vbExclamation)
                           != dialogs::vbYes;
            if (again)
                cancelled_ = false;
        }
        if (outcome == MonthClosing::Outcome::Closed) {
            // Committed: from here on a cancel could only claim to undo what is already written.
            committed_ = true;
            // Only the button goes off; Esc and the title bar still arrive at cmdExit_Click, where
            // committed_ answers them.
            cmdExit_->setEnabled(false);
            lblCommitted_->show();
        }
        // This pumps events once more, so busy_ is cleared only after it; otherwise Esc after a
        // refusal could close the window before its message.
        showProgress(100);
        busy_ = false;
        if (outcome == MonthClosing::Outcome::Refused)
            dialogs::MsgBox(closing_.RefusalText(), dialogs::vbCritical);
        if (outcome == MonthClosing::Outcome::Closed) {
            dialogs::MsgBox(QStringLiteral("结账完毕！"), dialogs::vbInformation);
            auto hourglass = Factory::NewMouse(11);
            MonthClosing::CompactBook();
        }
        accept();
    } catch (const std::exception& error) {
        // After a failed run the window stays open: 取消 closes it again and 确定 can start another
        // attempt.
        busy_ = false;
        cmdOk_->setEnabled(true);
        cmdShow_->setEnabled(true);
        mdlGlobal::ShowError(error);
    }
}

void SETTLE_qmjz::cmdExit_Click()
{
    if (committed_) {
        dialogs::MsgBox(QStringLiteral("结账已经提交，不能取消！"), dialogs::vbExclamation);
        return;
    }
    if (!busy_) {
        // Named with its class, because the override of reject() calls this method and would
        // recurse without end.
        QDialog::reject();
        return;
    }
    // The run notices it after its current step and rolls back; the question waits until then
    // (cmdOk_Click), so that no box holds the closing's transaction open.
    cancelled_ = true;
    askCancel_ = true;
}

// QDialog sends Esc and the title-bar close here, so they follow the same rules as 取消.
void SETTLE_qmjz::reject() { cmdExit_Click(); }

void SETTLE_qmjz::cmdShow_Click()
{
    SETTLE_qmjz_Show records(this);
    dialogs::ShowModal(records);
}
