// The currency editor. The standard currency opens read-only: its row is never changed here.
#include "ledger/setup/BASE_hb_Edit.h"

#include "ledger/setup/BASE_hb.h"
#include "ledger/setup/SetupForms.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/AmountKeys.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/ShownRecord.h"
#include "platform/vb/vb.h"
#include "core/mdlGlobal.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {


QString currencyToChange(const BASE_hb* currencies)
{
    return currencies && currencies->CurrencyRework ? currencies->selectedCode() : QString();
}

} // namespace

BASE_hb_Edit::BASE_hb_Edit(BASE_hb* currencies)
    : QDialog(currencies), currencies_(currencies), editor_(currencyToChange(currencies))
{
    shown_ = new ui::ShownRecord(this);
    setObjectName(QStringLiteral("BASE_hb_Edit"));
    txtCode_ = setupforms::newTextBox(QStringLiteral("txtCode"), 3, setupforms::kCurrencyRefused, this);
    txtName_ = setupforms::newTextBox(QStringLiteral("txtName"), 6, setupforms::kCurrencyRefused, this);
    txtCode_->setAttribute(Qt::WA_InputMethodEnabled, false);
    // The rate as typed, to the book's rate decimals, within the box's 13 characters: the store rounds
    // it to those decimals, so a further digit would be dropped unseen.
    txtRate_ = new QLineEdit(this);
    txtRate_->setObjectName(QStringLiteral("txtRate"));
    const int decimals = editor_.rateDigits();
    ui::TypeAmounts(txtRate_, {.IntLen = 12 - decimals, .PreLen = decimals, .Sign = false, .KeptAsTyped = true});
    auto* conversion = new QGroupBox(QStringLiteral("折算方式"), this);
    optMultiply_ = new QRadioButton(QStringLiteral("原币 × 汇率 ＝ 本位币"), conversion);
    optDivide_ = new QRadioButton(QStringLiteral("原币 ÷ 汇率 ＝ 本位币"), conversion);
    auto* options = new QVBoxLayout(conversion);
    options->addWidget(optMultiply_);
    options->addWidget(optDivide_);
    Command1_ = ui::NamedButton(QString(), QStringLiteral("Command1"), this);
    Command2_ = ui::NamedButton(QString(), QStringLiteral("Command2"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("币别代码："), txtCode_);
    form->addRow(QStringLiteral("币别名称："), txtName_);
    form->addRow(QStringLiteral("记账汇率："), txtRate_);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Command1_);
    buttons->addWidget(Command2_);
    buttons->addStretch();
    auto* body = new QVBoxLayout;
    body->addLayout(form);
    body->addWidget(conversion);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    mdlGlobal::FixSystemFonts(this);
    const CurrencyFields& loaded = editor_.fields;
    txtCode_->setText(loaded.code);
    txtName_->setText(loaded.name);
    txtRate_->setText(loaded.rate);
    (loaded.multiply ? optMultiply_ : optDivide_)->setChecked(true);
    const bool change = editor_.isChange();
    setWindowTitle(change ? QStringLiteral("币别修改") : QStringLiteral("币别增加"));
    Command1_->setText(change ? QStringLiteral("确定") : QStringLiteral("增加"));
    Command2_->setText(change ? QStringLiteral("取消") : QStringLiteral("关闭"));
    for (QWidget* w : std::initializer_list<QWidget*>{txtCode_, txtName_, txtRate_, optMultiply_, optDivide_})
        w->setEnabled(!editor_.isStandard());
    updateFirstButton();

    for (QLineEdit* box : {txtCode_, txtName_, txtRate_})
        connect(box, &QLineEdit::textChanged, this, [this] { updateFirstButton(); });
    connect(Command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2_, &QPushButton::clicked, this, &QDialog::reject);
    setupforms::chainEnter({txtCode_, txtName_, txtRate_}, Command1_);
}

BASE_hb_Edit::~BASE_hb_Edit() = default;

void BASE_hb_Edit::updateFirstButton()
{
    const bool rateNeeded = !editor_.isStandard();
    Command1_->setEnabled(!vb::RTrim(txtCode_->text()).isEmpty() && !vb::RTrim(txtName_->text()).isEmpty()
                          && (!rateNeeded || !vb::RTrim(txtRate_->text()).isEmpty()));
}

void BASE_hb_Edit::Command1_Click()
{
    if (!Command1_->isEnabled())
        return;
    editor_.fields = {txtCode_->text(), txtName_->text(), txtRate_->text(), optMultiply_->isChecked()};
    try {
        QString message;
        switch (editor_.Check(message)) {
        case CurrencyEditor::Field::Rate:
            return setupforms::refuseText(txtRate_, message, dialogs::vbCritical);
        case CurrencyEditor::Field::Code:
            return setupforms::refuseText(txtCode_, message, dialogs::vbCritical);
        case CurrencyEditor::Field::Name:
            return setupforms::refuseText(txtName_, message, dialogs::vbCritical);
        case CurrencyEditor::Field::None:
            break;
        }
        if (editor_.isStandard()) {
            accept();
            return;
        }
        const bool change = editor_.isChange();
        if (const QString refusal = editor_.Store(); !refusal.isEmpty()) {
            mdlGlobal::ShowRefusal(refusal);
            return;
        }
        if (currencies_)
            currencies_->ShowCurrency(vb::RTrim(txtCode_->text()), change);
        if (change) {
            accept();
            return;
        }
        emptyForNext();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void BASE_hb_Edit::emptyForNext()
{
    txtCode_->clear();
    txtName_->clear();
    txtRate_->clear();
    txtCode_->setFocus();
    Command1_->setEnabled(false);
    shown_->remember();
}

void BASE_hb_Edit::reject()
{
    const auto save = [this] {
        Command1_Click();
        return shown_->stored();
    };
    if (shown_->mayLeave(save))
        QDialog::reject();
}
