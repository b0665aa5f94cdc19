// The accounting period window. Any offered month may be chosen, closed or not.
#include "ledger/setup/BASE_kjqj.h"

#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/UIBasic.h"
#include "core/mdlGlobal.h"
#include "platform/ui/FormControls.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Lets the operator pick a month and passes its text on to be stored as the book's period. The
// constructor fills the month box and checks the right once, so an operator without it sees the
// box but can't use it. Confirm writes the choice and ends in accept(), while the other ways out
// end in reject(), which logs the cancellation.
CORVANE_REGISTER_FORM(BASE_kjqj)

namespace {
constexpr int kPeriodHelpTopic = 850;
}

BASE_kjqj::BASE_kjqj(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("BASE_kjqj"));
    setWindowTitle(QStringLiteral("会计期间"));
    setProperty("HelpContextID", kPeriodHelpTopic);
    cboPeriod_ = new QComboBox(this);
    cboPeriod_->setObjectName(QStringLiteral("cboPeriod"));
    cboPeriod_->setMinimumWidth(100);
    auto* label = new QLabel(QStringLiteral("会计期间(&P)："), this);
    label->setBuddy(cboPeriod_);
    cmdOK_ = new QPushButton(QStringLiteral("确定"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel_ = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(cboPeriod_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    // Enter in the month box chooses a month; only a click or Space on 确定 writes it.
    ui::NoDefaultButtons(this);
    connect(cmdOK_, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Cancel(); });

    mdlGlobal::FixSystemFonts(this);
    try {
        // The box is filled before the right is checked, so the period is shown even to an
        // operator who may not change it.
        UIBasic::BindPeriodCombos(cboPeriod_);
        const bool mayChange = mdlGlobal::HasRight(QStringLiteral("x26"));
        cboPeriod_->setEnabled(mayChange);
        cmdOK_->setEnabled(mayChange);
        if (!mayChange)
            cmdCancel_->setToolTip(QStringLiteral("当前登录用户没有更改会计期间的权限！"));
    } catch (const std::exception& error) {
        // If filling the box or checking the right fails, the window still opens but nothing can
        // be written from it.
        cboPeriod_->setEnabled(false);
        cmdOK_->setEnabled(false);
        mdlGlobal::ShowError(error);
    }
    mdlGlobal::WriteLog(QStringLiteral("调整会计期间，开始"));
}

BASE_kjqj::~BASE_kjqj() = default;

void BASE_kjqj::Confirm()
{
    // An empty text, as when no month could be loaded, reaches neither UpdatePeriod nor the
    // completion log line.
    if (!cboPeriod_->currentText().isEmpty()) {
        try {
            Factory::NewBaseInfo()->UpdatePeriod(cboPeriod_->currentText());
            // Logged only once UpdatePeriod has returned; an exception skips it.
            mdlGlobal::WriteLog(QStringLiteral("调整会计期间，完成"));
        } catch (const std::exception& error) {
            mdlGlobal::ShowError(error);
        }
    }
    accept();
}

void BASE_kjqj::Cancel() { reject(); }

void BASE_kjqj::reject()
{
    mdlGlobal::WriteLog(QStringLiteral("调整会计期间，取消"));
    QDialog::reject();
}
