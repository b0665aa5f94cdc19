/*
 * Takes the user through the period's depreciation on three pages numbered by page_: introduction,
 * voucher details, ready to run. Forward and Back move between them, and page 1 opens only after
 * enterDetails has found a voucher word, so page 2 has one to hand to the run. runDepreciation
 * gathers the fields into Options and calls DepreciationRun::Run in place, which reports back
 * through progress. Pending events are processed there, which is how a click on cancel gets
 * through to set cancelled_. While running_ is set, page changes and closeEvent are blocked.
 */
#include "assets/FA_jtzj.h"

#include "assets/store/DepreciationRun.h"
#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/UIPublic.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FormControls.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

CORVANE_REGISTER_BOOK_FORM(FA_jtzj)

namespace {

const QString kDefaultSummary = QStringLiteral("结转折旧费用");

// One text for each of the five labels made in the constructor. showPage walks the labels, so a
// sixth line here would not appear without a sixth label.
const QStringList kIntroduction = {
    QStringLiteral("为了合理分摊固定资产在使用中的损耗，"), QStringLiteral("应当在期末时按一定的方法对固定资产计"),
    QStringLiteral("提折旧。本指南将自动计算本期各固定资"), QStringLiteral("产的折旧额，并编制转账凭证，将折旧额"),
    QStringLiteral("分配到各个费用科目中。")};

} // namespace

FA_jtzj::FA_jtzj(QWidget* owner) : QDialog(owner), rememberedSummary_(kDefaultSummary)
{
    setObjectName(QStringLiteral("FA_jtzj"));
    setWindowTitle(QStringLiteral("计提折旧"));
    UIPublic::SetFormIcon(this);
    setProperty("HelpContextID", 1100);

    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < 5; ++i) {
        auto* line = new QLabel(this);
        line->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        lines_ << line;
        layout->addWidget(line);
    }

    details_ = new QWidget(this);
    auto* grid = new QGridLayout(details_);
    auto addField = [&](int row, const QString& caption, QWidget* field) {
        grid->addWidget(new QLabel(caption, details_), row, 0);
        grid->addWidget(field, row, 1);
    };
    summary_ = new QLineEdit(details_);
    summary_->setObjectName(QStringLiteral("txtzhaiyao"));
    summary_->setMaxLength(40);
    ui::RefuseCharacters(summary_, QStringLiteral("'|"));
    // Keeps the trimmed summary apart from the box: showPage(1) writes it back and runDepreciation
    // reads this copy. An emptied box is remembered as empty, and the default text does not
    // return.
    connect(summary_, &QLineEdit::textChanged, this, [this](const QString& text) { rememberedSummary_ = text.trimmed(); });
    word_ = new QComboBox(details_);
    word_->setObjectName(QStringLiteral("cmbpzz"));
    attachments_ = new QLineEdit(details_);
    attachments_->setObjectName(QStringLiteral("txtFdj"));
    attachments_->setMaxLength(5);
    // The pattern accepts an empty box as well as digits; with the length limit of 5 the largest
    // entry is 99999.
    attachments_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), attachments_));
    user1_ = new QLineEdit(details_);
    user1_->setObjectName(QStringLiteral("Text1"));
    user1_->setMaxLength(20);
    user2_ = new QLineEdit(details_);
    user2_->setObjectName(QStringLiteral("Text2"));
    user2_->setMaxLength(20);
    addField(0, QStringLiteral("凭证摘要："), summary_);
    addField(1, QStringLiteral("凭证字："), word_);
    addField(2, QStringLiteral("附单据："), attachments_);
    addField(3, QStringLiteral("自定义1："), user1_);
    addField(4, QStringLiteral("自定义2："), user2_);
    layout->addWidget(details_);

    auto* progressRow = new QHBoxLayout;
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("prgbar"));
    bar_->setRange(0, 100);
    bar_->setTextVisible(false);
    percent_ = new QLabel(this);
    percent_->setObjectName(QStringLiteral("Label6"));
    percent_->setMinimumWidth(48);
    progressRow->addWidget(bar_);
    progressRow->addWidget(percent_);
    layout->addLayout(progressRow);
    layout->addStretch();

    auto* buttons = new QHBoxLayout;
    back_ = ui::NamedButton(QStringLiteral("<< 后退"), QStringLiteral("cmdback"), this);
    forward_ = ui::NamedButton(QStringLiteral("前进 >>"), QStringLiteral("cmdforword"), this);
    cancel_ = ui::NamedButton(QStringLiteral("取消"), QStringLiteral("cmdcancel"), this);
    buttons->addStretch();
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    connect(back_, &QPushButton::clicked, this, &FA_jtzj::Back);
    connect(forward_, &QPushButton::clicked, this, &FA_jtzj::Forward);
    connect(cancel_, &QPushButton::clicked, this, &FA_jtzj::Cancel);

    resize(460, 330);
    // Comes last because it touches the labels, the details, the bar and the buttons, which must
    // all exist by now.
    showPage(0);
}

void FA_jtzj::showPage(int page)
{
    page_ = page;
    QStringList texts;
    if (page == 0)
        texts = kIntroduction;
    else if (page == 1)
        texts = {QStringLiteral("要生成转账凭证，请输入以下内容：")};
    else
        texts = {QStringLiteral("按“完成”按钮开始计提本期折旧费用。")};
    // Runs over the labels and not the texts so that leftovers are blanked: page 1 has one text,
    // so labels 2 to 5 are emptied.
    for (int i = 0; i < lines_.size(); ++i)
        lines_[i]->setText(i < texts.size() ? texts[i] : QString());
    details_->setVisible(page == 1);
    bar_->setVisible(false);
    percent_->setVisible(false);
    back_->setEnabled(page != 0);
    forward_->setText(page == 2 ? QStringLiteral("完成") : QStringLiteral("前进 >>"));
    if (page == 1)
        summary_->setText(rememberedSummary_);
}

// Opens page 1 from either side. The words are read afresh at each entry, so the choice goes back
// to the first word even when the user returns from page 2. comingBack changes only the wording
// and icon of the message.
bool FA_jtzj::enterDetails(bool comingBack)
{
    word_->clear();
    const QStringList words = DepreciationRun::TransferWords();
    if (words.isEmpty()) {
        if (comingBack)
            dialogs::MsgBox(QStringLiteral("请增加记账凭证或转账凭证！"), dialogs::vbExclamation);
        else
            dialogs::MsgBox(QStringLiteral("请输入记账凭证或转账凭证！"), dialogs::vbCritical);
        reject();
        return false;
    }
    word_->addItems(words);
    word_->setCurrentIndex(0);
    showPage(1);
    return true;
}

// The button captioned 完成 lands here too: on page 2 the last branch starts the run. The guard
// covers direct calls, as runDepreciation also disables the button.
void FA_jtzj::Forward()
{
    if (running_)
        return;
    if (page_ == 0)
        enterDetails(false);
    else if (page_ == 1)
        showPage(2);
    else
        runDepreciation();
}

void FA_jtzj::Back()
{
    if (running_)
        return;
    if (page_ == 2)
        enterDetails(true);
    else if (page_ == 1)
        showPage(0);
}

void FA_jtzj::Cancel()
{
    // Only page 2 can start a run, so on pages 0 and 1 there is nothing to interrupt and the
    // window closes without a question.
    if (page_ < 2) {
        reject();
        return;
    }
    // No is the default button, so a stray Enter leaves things as they are.
    if (dialogs::MsgBox(QStringLiteral("是否中断计提折旧？"), dialogs::vbYesNo | dialogs::vbExclamation | dialogs::vbDefaultButton2)
        != dialogs::vbYes)
        return;
    if (running_) {
        // The run notices the flag at its next row and rolls back everything it wrote.
        cancelled_ = true;
        return;
    }
    auto info = Factory::NewBaseInfo();
    DepreciationRun::DiscardVouchers(word_->currentText(), info->getPeriodNumeric(), info->PeriodMonth());
    reject();
}

// Handed to Run as its callback with the percentage done, on the bar's scale of 0 to 100; a return
// of false asks the run to stop.
bool FA_jtzj::progress(int percent)
{
    bar_->setValue(percent);
    percent_->setText(QString::number(percent) + u'%');
    // Run keeps control from the event loop, so without this the bar would not repaint and a click
    // on cancel would wait until the run was over. It must stand before the return, which then
    // already reports a cancel made during this call.
    QApplication::processEvents();
    return !cancelled_;
}

void FA_jtzj::runDepreciation()
{
    running_ = true;
    cancelled_ = false;
    // Only these two are disabled; cancel_ stays enabled, since it is the user's way to stop the
    // run.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    for (QLabel* line : lines_)
        line->clear();
    lines_[0]->setText(QStringLiteral("正在生成转账凭证……"));
    bar_->setValue(0);
    bar_->setVisible(true);
    percent_->setVisible(true);
    DepreciationRun::Options options;
    options.word = word_->currentText();
    options.summary = rememberedSummary_;
    options.attachments = attachments_->text();
    options.userItem1 = user1_->text();
    options.userItem2 = user2_->text();
    try {
        DepreciationRun run;
        run.Run(options, [this](int percent) { return progress(percent); });
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    // Reached after a caught exception as well, so the window closes in both cases. The flag is
    // cleared first because closeEvent ignores a close while it is set.
    running_ = false;
    accept();
}

void FA_jtzj::closeEvent(QCloseEvent* event)
{
    // The window is not taken down under a running run; 取消 is the way to stop it.
    if (running_)
        event->ignore();
    else
        QDialog::closeEvent(event);
}
