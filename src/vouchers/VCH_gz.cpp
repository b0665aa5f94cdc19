// The posting wizard. A posting runs inside the "完成" click; progress points let window events
// through, so a Cancel click reaches it as a flag, and the run rolls back and ends before the window
// closes.
#include "vouchers/VCH_gz.h"

#include "core/FormRegistry.h"
#include "core/Pictures.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Steps the user through three pages that share one layout and, from the last, runs a PostingRun
// on the GUI thread. page_ selects the visible page through Display(), and the buttons change
// page_ or, on page 3, enter startPosting(). During a run showProgress() both paints the
// percentage and handles queued clicks, so Command3Click(), closeEvent() and reject() can run
// nested inside startPosting(); while running_ is true they set flags and leave the window open.
// startPosting() reads those flags once control is back and decides whether to close, post again
// or return to page 3.
CORVANE_REGISTER_FORM(VCH_gz)

namespace {

QLabel* wrappedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

VCH_gz::VCH_gz(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VCH_gz"));
    setWindowTitle(QStringLiteral("凭证过账"));
    setMinimumSize(520, 300);

    Picture1 = new QWidget(this);
    auto* intro = new QHBoxLayout(Picture1);
    auto* picture = new QLabel(Picture1);
    Pictures::EnsureLoaded();
    picture->setPixmap(Pictures::Pixmap(QStringLiteral("wizard"), QSize(96, 96)));
    picture->setAlignment(Qt::AlignTop);
    auto* introText = new QVBoxLayout;
    introText->addWidget(wrappedLabel(
        QStringLiteral("    本指南将根据本期输入或生成的记账凭证逐笔登记各总分类账户及明细分类账户，以便于查询账簿和输出报表。"), Picture1));
    introText->addWidget(wrappedLabel(
        QStringLiteral("    凭证一旦已经过账，就不能再修改，如果发现错误，只能采用补充凭证或红字冲销的方法更正。因此在过账之前，你一定要仔细"
                       "检查输入的凭证，是否都完全正确无误，你现在如果想改变主意，可以按“取消”按钮。"),
        Picture1));
    introText->addStretch();
    intro->addWidget(picture);
    intro->addLayout(introText, 1);

    Picture3 = new QWidget(this);
    auto* rules = new QVBoxLayout(Picture3);
    rules->addWidget(wrappedLabel(QStringLiteral("关于凭证号的连续性，你可以选择："), Picture3));
    Option1 = new QRadioButton(QStringLiteral("当你发现凭证号不连续时终止过账。"), Picture3);
    Option2 = new QRadioButton(QStringLiteral("当你发现凭证号不连续时，给予警告。"), Picture3);
    Option3 = new QRadioButton(QStringLiteral("允许凭证号不连续的凭证过账。"), Picture3);
    // The three buttons share the parent Picture3, so Qt makes them mutually exclusive without a
    // button group.
    for (QRadioButton* option : {Option1, Option2, Option3})
        rules->addWidget(option);
    rules->addStretch();

    Picture4 = new QWidget(this);
    auto* run = new QVBoxLayout(Picture4);
    Label4 = wrappedLabel(QStringLiteral("现在请按“完成”按钮开始过账。"), Picture4);
    prgbar = new QProgressBar(Picture4);
    prgbar->setRange(0, 100);
    prgbar->setTextVisible(false);
    text1 = new QLabel(QStringLiteral("100%"), Picture4);
    text1->setAlignment(Qt::AlignCenter);
    run->addWidget(Label4);
    run->addStretch();
    run->addWidget(prgbar);
    run->addWidget(text1);
    run->addStretch();

    Command1 = new QPushButton(QStringLiteral("<< 后退"), this);
    Command2 = new QPushButton(QStringLiteral("前进 >>"), this);
    Command3 = new QPushButton(QStringLiteral("取消"), this);
    // Enter presses the forward button, which on page 3 starts the posting.
    Command2->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &VCH_gz::Command1Click);
    connect(Command2, &QPushButton::clicked, this, &VCH_gz::Command2Click);
    connect(Command3, &QPushButton::clicked, this, &VCH_gz::Command3Click);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {Command1, Command2, Command3})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    // All pages sit in the same layout with equal stretch. A hidden widget takes no space there,
    // so the one page Display() leaves visible fills the window.
    for (QWidget* page : {Picture1, Picture3, Picture4})
        layout->addWidget(page, 1);
    layout->addLayout(buttons);

    mdlGlobal::FixSystemFonts(this);
    // Must come after the pages, buttons and options exist, because Display() dereferences them
    // without a check.
    Display();
}

// Stop is the fallback, so it also holds when no option is checked, as before page 2 has been
// shown for the first time.
PostingRun::Continuity VCH_gz::ChosenRule() const
{
    if (Option2->isChecked())
        return PostingRun::Continuity::Warn;
    if (Option3->isChecked())
        return PostingRun::Continuity::Allow;
    return PostingRun::Continuity::Stop;
}

void VCH_gz::Display()
{
    Picture1->setVisible(page_ == 1);
    Picture3->setVisible(page_ == 2);
    Picture4->setVisible(page_ == 3);
    Command2->setText(page_ == 3 ? QStringLiteral("完成") : QStringLiteral("前进 >>"));
    Command1->setEnabled(page_ > 1);
    // Each arrival on page 2 selects the strictest rule again. A user who picks Option3, goes on
    // to page 3 and steps back finds Option1 checked, and must choose anew.
    if (page_ == 2)
        Option1->setChecked(true);
    if (page_ == 3) {
        prgbar->hide();
        text1->hide();
        Label4->show();
    }
}

void VCH_gz::Command1Click()
{
    if (page_ > 1) {
        --page_;
        Display();
    }
}

void VCH_gz::Command2Click()
{
    if (page_ == 3) {
        startPosting();
        return;
    }
    // Page 3 has returned above, so page_ goes from 1 to 2 or from 2 to 3 and stays within 1 to 3.
    ++page_;
    Display();
}

void VCH_gz::Command3Click()
{
    // The question waits until the posting's transaction has rolled back (startPosting): asked while
    // it is open, it would hold every other operator of a server book for as long as it is open.
    if (postingOpen_) {
        cancel_ = true;
        askCancel_ = true;
        return;
    }
    // Running but with no posting open means the opening progress steps of startPosting(). Nothing
    // has been written yet, so the flag alone ends the run, without a question.
    if (running_) {
        cancel_ = true;
        return;
    }
    QDialog::reject();
}

// Closing the window while a posting runs is a Cancel click; the window goes when the run has ended.
void VCH_gz::closeEvent(QCloseEvent* event)
{
    if (running_) {
        event->ignore();
        Command3Click();
        return;
    }
    QDialog::closeEvent(event);
}

// QDialog calls this for the Escape key too, so during a run Escape behaves as a Cancel click. The
// run itself closes the window through QDialog::reject() directly.
void VCH_gz::reject()
{
    if (running_) {
        Command3Click();
        return;
    }
    QDialog::reject();
}

bool VCH_gz::showProgress(int percent)
{
    prgbar->setValue(percent);
    text1->setText(QString::number(percent) + u'%');
    // Without this call a click would stay queued until the posting had ended. It may run
    // Command3Click(), so cancel_ is read only afterwards.
    QCoreApplication::processEvents();
    return !cancel_;
}

void VCH_gz::startPosting()
{
    PostingRun posting;
    // Checked before any flag or control changes, so a failed check leaves page 3 as it was.
    if (!posting.CheckPeriod())
        return;
    running_ = true;
    cancel_ = false;
    // showProgress() lets clicks through. Were these two enabled, a second click on "完成" would
    // enter startPosting() again inside the first run, and a step back would change the page under
    // it. Cancel stays enabled.
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    Label4->hide();
    prgbar->show();
    text1->show();
    for (int i = 1; i <= 28; ++i)
        if (!showProgress(i)) {
            // Post() has not been called at this point, so there is nothing to roll back.
            running_ = false;
            QDialog::reject();
            return;
        }
    PostingRun::Outcome outcome = PostingRun::Outcome::Refused;
    // One pass is one complete posting attempt. With Cancel pressed at 60, the callback returns
    // false, Post() ends as Cancelled and the question follows: Yes leaves the loop and closes the
    // window, No starts another pass.
    for (bool again = true; again;) {
        askCancel_ = false;
        try {
            outcome = posting.Post(ChosenRule(), [this](int percent) {
                // Set from inside Post() at its first progress report, so from then on a Cancel
                // click also asks for the question.
                postingOpen_ = true;
                return showProgress(percent);
            });
        } catch (const std::exception& error) {
            // the transaction has been rolled back: the book is as before the posting
            postingOpen_ = false;
            running_ = false;
            mdlGlobal::ShowError(error);
            restoreAfterRefusal();
            return;
        }
        postingOpen_ = false;
        // A cancel during the posting stopped it and rolled it back; No posts again from the start.
        again = askCancel_ && outcome == PostingRun::Outcome::Cancelled
                && dialogs::MsgBox(QStringLiteral("真的要取消过账操作吗？"), dialogs::vbYesNo | dialogs::vbExclamation,
                                   dialogs::defaultTitle())
                       != dialogs::vbYes;
        // Left set, the flag would make the first progress report of the new pass return false and
        // cancel it at once.
        if (again)
            cancel_ = false;
    }
    running_ = false;
    if (outcome == PostingRun::Outcome::Refused) {
        restoreAfterRefusal();
        return;
    }
    cancel_ = false;
    // A Cancel click that came too late to stop the posting still ends here as Posted, and no
    // question is asked.
    if (outcome == PostingRun::Outcome::Posted)
        accept();
    else
        QDialog::reject();
}

// page_ is still 3, so both buttons apply again: the user can go back to change the rule or press
// "完成" for a new run.
void VCH_gz::restoreAfterRefusal()
{
    Command1->setEnabled(true);
    Command2->setEnabled(true);
    Label4->show();
    prgbar->hide();
    text1->hide();
}
