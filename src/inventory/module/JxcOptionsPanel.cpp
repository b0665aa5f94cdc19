/*
 * Holds the shared option widgets and carries their values between the screen and a
 * JxcSettings::Settings. load fills the widgets, and collect writes them back once the rate has
 * passed its check. setJoined is the single route for the ledger link, from load and from a click
 * alike, so the tick, the word list and its visibility stay in step. The rate goes through
 * NormalizeTaxRate both on leaving the box and in collect.
 */
#include "inventory/module/JxcOptionsPanel.h"

#include "core/CErrorLabel.h"
#include "core/UIPublic.h"
#include "platform/ui/AmountKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

QSpinBox* arrowOnlySpinBox(int minimum, int maximum, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setRange(minimum, maximum);
    // Making the inner line edit read-only stops typing, while the arrows still step the value
    // within the range.
    if (auto* edit = box->findChild<QLineEdit*>())
        edit->setReadOnly(true);
    return box;
}

JxcOptionsPanel::JxcOptionsPanel(const QStringList& decimalCaptions, QWidget* parent) : QWidget(parent)
{
    chkSimplified = new QCheckBox(QStringLiteral("是否使用简化流程进销存"), this);
    chkJoined = new QCheckBox(QStringLiteral("是否与账务系统结合使用"), this);
    lblWord_ = new QLabel(QStringLiteral("凭证字："), this);
    cboWord = new QComboBox(this);
    auto* taxFrame = new QGroupBox(QStringLiteral("纳税性质"), this);
    optGeneral = new QRadioButton(QStringLiteral("一般纳税人"), taxFrame);
    optSmall = new QRadioButton(QStringLiteral("小规模纳税人"), taxFrame);
    txtRate = new QLineEdit(taxFrame);
    txtRate->setObjectName(QStringLiteral("txtRate"));
    // The rate as typed, "17" or "17.5%": below 1000, up to 4 decimals, one closing "%" (what the
    // settings keep of it); a paste is held to the same.
    ui::TypeAmounts(txtRate, {.IntLen = 3, .PreLen = 4, .Sign = false, .KeptAsTyped = true, .Percent = true});
    // Lets eventFilter see key presses before the rate box handles them.
    txtRate->installEventFilter(this);
    spnQty = arrowOnlySpinBox(0, 9, this);
    spnPrice = arrowOnlySpinBox(0, 9, this);
    spnNetPrice = arrowOnlySpinBox(0, 9, this);

    auto* taxLayout = new QHBoxLayout(taxFrame);
    taxLayout->addWidget(optGeneral);
    taxLayout->addWidget(optSmall);
    taxLayout->addSpacing(12);
    taxLayout->addWidget(new QLabel(QStringLiteral("税率:"), taxFrame));
    taxLayout->addWidget(txtRate);
    auto* wordRow = new QHBoxLayout;
    wordRow->addWidget(chkJoined);
    wordRow->addStretch();
    wordRow->addWidget(lblWord_);
    wordRow->addWidget(cboWord);
    auto* decimals = new QFormLayout;
    // value() gives an empty caption when the list is shorter than three, where an index would
    // fail.
    decimals->addRow(decimalCaptions.value(0), spnQty);
    decimals->addRow(decimalCaptions.value(1), spnPrice);
    decimals->addRow(decimalCaptions.value(2), spnNetPrice);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chkSimplified);
    layout->addLayout(wordRow);
    layout->addWidget(taxFrame);
    layout->addLayout(decimals);

    // clicked comes only from the user, not from setChecked. With toggled, load would replace a
    // stored rate by the default of its taxpayer kind.
    connect(optGeneral, &QRadioButton::clicked, this, [this] { txtRate->setText(JxcSettings::DefaultRate(true)); });
    connect(optSmall, &QRadioButton::clicked, this, [this] { txtRate->setText(JxcSettings::DefaultRate(false)); });
    connect(chkJoined, &QCheckBox::clicked, this, [this](bool on) { setJoined(on); });
    connect(txtRate, &QLineEdit::editingFinished, this, [this] { checkRate(); });
}

// The word list is rebuilt on every call. A click passes no word, so after ticking again the first
// word is current, not the one chosen earlier.
void JxcOptionsPanel::setJoined(bool joined, const QString& word)
{
    chkJoined->setChecked(joined);
    cboWord->clear();
    if (joined)
        cboWord->addItems(JxcSettings::LedgerVoucherWords());
    if (!word.isEmpty())
        UIPublic::SelectComboText(cboWord, word);
    // When joined but without any word, the box stays visible and disabled; joinedWithoutWord
    // reports that same state.
    const bool usable = joined && cboWord->count() > 0;
    cboWord->setEnabled(usable);
    cboWord->setVisible(joined);
    lblWord_->setVisible(joined);
}

void JxcOptionsPanel::load(const JxcSettings::Settings& s)
{
    chkSimplified->setChecked(s.simplified);
    setJoined(s.joined, s.voucherWord);
    optGeneral->setChecked(s.generalTaxpayer);
    optSmall->setChecked(!s.generalTaxpayer);
    // The stored rate has no percent sign: "17" is shown as "17%", and collect takes the bare
    // number back.
    txtRate->setText(s.rate + QLatin1Char('%'));
    spnQty->setValue(s.qtyDigits);
    spnPrice->setValue(s.priceDigits);
    spnNetPrice->setValue(s.netPriceDigits);
}

bool JxcOptionsPanel::joinedWithoutWord() const { return chkJoined->isChecked() && cboWord->count() == 0; }

bool JxcOptionsPanel::checkRate()
{
    const JxcSettings::RateCheck rate = JxcSettings::NormalizeTaxRate(txtRate->text());
    if (!rate.ok()) {
        // The label is optional. Without one the check still returns false, but shows no message.
        if (errorLabel_)
            errorLabel_->Show(rate.error, txtRate, true);
        return false;
    }
    // The box then shows the normalised form, so what is on screen is what collect will read.
    txtRate->setText(rate.text);
    return true;
}

bool JxcOptionsPanel::collect(JxcSettings::Settings& s)
{
    // Checked before the first assignment, so a refused rate leaves the caller's settings
    // untouched.
    if (!checkRate())
        return false;
    s.simplified = chkSimplified->isChecked();
    s.joined = chkJoined->isChecked();
    // An unlinked inventory keeps no voucher word, whatever the hidden box held.
    s.voucherWord = s.joined ? cboWord->currentText() : QString();
    s.generalTaxpayer = optGeneral->isChecked();
    s.rate = JxcSettings::NormalizeTaxRate(txtRate->text()).number();
    s.qtyDigits = spnQty->value();
    s.priceDigits = spnPrice->value();
    s.netPriceDigits = spnNetPrice->value();
    return true;
}

bool JxcOptionsPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtRate && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true swallows the key, so Enter neither reaches the box nor presses a default
        // button. The rate is still checked, because the box loses focus to the target. Without a
        // target, Enter works as usual.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && enterTarget_) {
            enterTarget_->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
