/*
 * Runs a long piece of database work behind a modal window, with checks before it and a cancel
 * that undoes it. start() runs the checks with questions allowed, and runWork() repeats them
 * without questions in the transaction that also holds the work. The work reports through
 * progress(), which lets clicks in and throws Cancelled once cancelled_ is set; the exception
 * leaves the transaction and ends in runWork(). running_ decides whether closing the window means
 * leaving it or asking the work to stop.
 */
#include "bookadmin/ReversalWindow.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

ReversalWindow::ReversalWindow(QWidget* parent, const QString& objectName, const QString& caption,
                               const QString& cancelQuestion)
    : QDialog(parent), cancelQuestion_(cancelQuestion)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    // Left empty for the derived window, which adds its explaining text through textLayout().
    text_ = new QVBoxLayout;
    cmdFinish_ = new QPushButton(QStringLiteral("完成"), this);
    cmdFinish_->setObjectName(QStringLiteral("cmdFinish"));
    cmdFinish_->setDefault(true);
    auto* cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar_->setTextVisible(false);
    lblPercent_ = new QLabel(this);
    lblPercent_->setObjectName(QStringLiteral("lblPercent"));
    progressBar_->hide();
    lblPercent_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(text_);
    layout->addStretch();
    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(progressBar_, 1);
    progressRow->addWidget(lblPercent_);
    layout->addLayout(progressRow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdFinish_);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    resize(460, 280);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

// Year 2024 and month 3 give "202403"; without the padding the key would be "20243" and match no
// "yyyymm" period.
QString ReversalWindow::Period::key() const { return QStringLiteral("%1%2").arg(year).arg(month, 2, 10, QLatin1Char('0')); }

ReversalWindow::Period ReversalWindow::readPeriod()
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [qpls]"));
    // 3021 is DAO's error for a missing current record; a book without its settings row has no
    // period to work on.
    if (rs->eof())
        throw vb::VbError(3021);
    Period p;
    p.year = vb::CInt(rs->field(QStringLiteral("iJ")));
    p.month = vb::CInt(rs->field(QStringLiteral("UE")));
    p.startYear = vb::CInt(rs->field(QStringLiteral("ZtBeginYear")));
    p.startMonth = vb::CInt(rs->field(QStringLiteral("ZtBeginMonth")));
    // The array has 13 places so that the month is the index; place 0 stays false. A Null flag
    // counts as not closed.
    for (int m = 1; m <= 12; ++m)
        p.closed[size_t(m)] = vb::CBool(vb::Nz(rs->field(QStringLiteral("sfjz%1").arg(m)), 0));
    p.yearEndDue = vb::CBool(vb::Nz(rs->field(QStringLiteral("sfncgz")), 0));
    rs->close();
    return p;
}

bool ReversalWindow::assetsTakePart(const Period& period, bool includeCurrent)
{
    if (!mdlDAO::TableExists(QStringLiteral("GdzcInitialize")))
        return false;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [BeginYear], [BeginUe] FROM [GdzcInitialize] WHERE [SFQYGDZC]<>0"));
    bool takesPart = false;
    for (; !rs->eof() && !takesPart; rs->moveNext()) {
        const int year = int(vb::Val(rs->field(0)));
        const int month = int(vb::Val(rs->field(1)));
        // With the period at 2024/5, a start in 2023/12 takes part either way, a start in 2024/5
        // only with includeCurrent, and one in 2024/6 not at all.
        takesPart = year < period.year || (year == period.year && (includeCurrent ? month <= period.month : month < period.month));
    }
    rs->close();
    return takesPart;
}

bool ReversalWindow::hasPostedLines(const QString& periodKey)
{
    return mdlDAO::RecordExists(QStringLiteral("xpzk"),
                                QStringLiteral("[fperiod]=%1 AND [fposted]<>0").arg(mdlDAO::QuoteSql(periodKey)));
}

void ReversalWindow::start(const Checks& checks, const std::function<void()>& work)
{
    Refusal refusal;
    try {
        refusal = checks(true);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    // Both parts count: an empty message that closes is still a refusal, the user's own No.
    if (refusal.message.isEmpty() && !refusal.closes) {
        runWork(checks, work);
        return;
    }
    showRefusal(refusal);
}

void ReversalWindow::showRefusal(const Refusal& refusal)
{
    if (!refusal.message.isEmpty())
        dialogs::MsgBox(refusal.message, dialogs::vbExclamation);
    if (refusal.closes)
        QDialog::reject();
}

void ReversalWindow::progress(int percent)
{
    progressBar_->setValue(percent);
    lblPercent_->setText(QString::number(percent) + QLatin1Char('%'));
    // A click on cancel gets through here while the work holds the thread. At 100 no messages are
    // let in, so the last step opens no new chance to cancel.
    if (percent < 100)
        app::DoEvents();
    if (cancelled_)
        throw Cancelled();
}

bool ReversalWindow::runWork(const Checks& checks, const std::function<void()>& work)
{
    cmdFinish_->setEnabled(false);
    running_ = true;
    cancelled_ = false;
    progressBar_->setValue(0);
    progressBar_->show();
    lblPercent_->show();
    bool done = false;
    bool failed = false;
    std::optional<Refusal> refused;
    for (bool again = true; again;) {
        again = false;
        // Stays false when a declined question raises Cancelled, so that the user is not asked a
        // second time about ending.
        askCancel_ = false;
        try {
            done = mdlDAO::runRetryingTransaction([&] {
                const Refusal refusal = checks(false);
                if (!refusal.message.isEmpty() || refusal.closes) {
                    refused = refusal;
                    return false;
                }
                // Should the transaction run this block again, a refusal from an earlier attempt
                // must not outlive the one that passed.
                refused.reset();
                work();
                return true;
            });
        } catch (const Cancelled&) {
            // Rolled back; a cancel pressed during the work is asked about only now, so that no box
            // holds the transaction open, and No runs the work again from the start.
            if (askCancel_ && dialogs::MsgBox(cancelQuestion_, dialogs::vbOKCancel + dialogs::vbExclamation) != dialogs::vbOK) {
                // Left set, it would make the first progress() of the new run throw again.
                cancelled_ = false;
                again = true;
            }
        } catch (const std::exception& error) {
            failed = true;
            mdlGlobal::ShowError(error);
        }
    }
    progressBar_->hide();
    lblPercent_->hide();
    // Must be cleared before reject() below, which during a run would only note a cancel and leave
    // the window open.
    running_ = false;
    cmdFinish_->setEnabled(true);
    if (refused)
        showRefusal(*refused);
    else if (!failed)
        done ? accept() : reject();
    return done;
}

void ReversalWindow::reject()
{
    if (running_)
        cmdCancel_Click();
    else
        QDialog::reject();
}

void ReversalWindow::cmdCancel_Click()
{
    if (!running_) {
        QDialog::reject();
        return;
    }
    // Only notes the wish; the next progress() call turns it into the exception that ends the
    // work.
    cancelled_ = true;
    askCancel_ = true;
}
