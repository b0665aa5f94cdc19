// The wage-item dialog.
#include "payroll/PAY_hsbf_Item_Edit.h"

#include "core/mdlGlobal.h"
#include "payroll/store/WageItems.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/ShownRecord.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

PAY_hsbf_Item_Edit::PAY_hsbf_Item_Edit(QWidget* owner) : QDialog(owner)
{
    shown_ = new ui::ShownRecord(this);
    setObjectName(QStringLiteral("PAY_hsbf_Item_Edit"));
    cmbName_ = new QComboBox(this);
    cmbName_->setObjectName(QStringLiteral("cmbName"));
    cmbName_->setEditable(true);
    cmbName_->setInsertPolicy(QComboBox::NoInsert);
    cmbName_->addItems(WageItems::BaseItems());
    cmbName_->setCurrentIndex(-1);
    cmbName_->setMinimumWidth(160);
    // The refused keys, typed or pasted.
    ui::RefuseCharacters(cmbName_->lineEdit(), QStringLiteral(" !'.[]`|"));
    auto* nameLabel = new QLabel(QStringLiteral("名称："), this);
    nameLabel->setBuddy(cmbName_);

    auto* frame = new QGroupBox(QStringLiteral("类型"), this);
    optNumber_ = new QRadioButton(QStringLiteral("数值"), frame);
    optText_ = new QRadioButton(QStringLiteral("文字"), frame);
    types_ = new QButtonGroup(this);
    types_->addButton(optNumber_);
    types_->addButton(optText_);
    auto* types = new QHBoxLayout(frame);
    types->addWidget(optNumber_);
    types->addWidget(optText_);

    cmdAC_ = new QPushButton(QStringLiteral("增加"), this);
    cmdAC_->setObjectName(QStringLiteral("cmdAC"));
    cmdClose_ = new QPushButton(QStringLiteral("取消"), this);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(cmbName_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAC_);
    buttons->addWidget(cmdClose_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    connect(cmbName_, &QComboBox::editTextChanged, this, &PAY_hsbf_Item_Edit::nameChanged);
    connect(cmbName_, qOverload<int>(&QComboBox::activated), this, [this](int) {
        cmdAC_->setEnabled(true);
        setTypesEnabled(false);
    });
    connect(cmdAC_, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cmdClose_, &QPushButton::clicked, this, [this] {
        blnAC = false;
        reject();
    });
    // Enter walks from the name through the type to the button and presses none.
    ui::NoDefaultButtons(this);
    for (QWidget* w : {static_cast<QWidget*>(cmbName_), static_cast<QWidget*>(optNumber_),
                       static_cast<QWidget*>(optText_)})
        w->installEventFilter(this);
    mdlGlobal::FixSystemFonts(this);
    SetAddMode();
}

bool PAY_hsbf_Item_Edit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QDialog::eventFilter(watched, event);
    QRadioButton* type = optText_->isChecked() ? optText_ : optNumber_;
    if (watched == cmbName_)
        (type->isEnabled() ? static_cast<QWidget*>(type) : cmdAC_)->setFocus();
    else
        (cmdAC_->isEnabled() ? static_cast<QWidget*>(cmdAC_) : cmbName_)->setFocus();
    return true;
}

void PAY_hsbf_Item_Edit::SetAddMode()
{
    setWindowTitle(QStringLiteral("工资项目（增加）"));
    cmdAC_->setText(QStringLiteral("增加"));
    blnAC = false;
    strXMName.clear();
    strXMType.clear();
    cmbName_->setEditText(QString());
    setTypesEnabled(true);
    cmdAC_->setEnabled(false);
}

void PAY_hsbf_Item_Edit::SetChangeMode(const QString& name, const QString& type)
{
    setWindowTitle(QStringLiteral("工资项目（修改）"));
    cmdAC_->setText(QStringLiteral("修改"));
    blnAC = false;
    strXMName.clear();
    strXMType.clear();
    cmbName_->setEditText(name);
    if (!WageItems::IsBaseItem(name))
        (type == WageItems::kText ? optText_ : optNumber_)->setChecked(true);
    cmdAC_->setEnabled(true);
}

void PAY_hsbf_Item_Edit::setTypesEnabled(bool enabled)
{
    const bool wasDisabled = !optNumber_->isEnabled() && !optText_->isEnabled();
    optNumber_->setEnabled(enabled);
    optText_->setEnabled(enabled);
    if (!enabled) {
        types_->setExclusive(false);
        optNumber_->setChecked(false);
        optText_->setChecked(false);
        types_->setExclusive(true);
    } else if (wasDisabled || (!optNumber_->isChecked() && !optText_->isChecked())) {
        optNumber_->setChecked(true);
    }
}

void PAY_hsbf_Item_Edit::nameChanged(const QString& text)
{
    const QString name = text.trimmed();
    cmdAC_->setEnabled(!name.isEmpty());
    if (name.isEmpty())
        return;
    setTypesEnabled(!WageItems::IsBaseItem(name));
}

bool PAY_hsbf_Item_Edit::Confirm()
{
    QString name = cmbName_->currentText();
    while (name.endsWith(u' '))
        name.chop(1);
    const QString fault = WageItems::NameFault(name);
    if (!fault.isEmpty()) {
        dialogs::MsgBox(fault, dialogs::vbExclamation);
        cmbName_->setFocus();
        if (!name.isEmpty())
            cmbName_->lineEdit()->selectAll();
        return false;
    }
    strXMName = name;
    strXMType = WageItems::IsBaseItem(name) ? QString() : optNumber_->isChecked() ? WageItems::kNumber : optText_->isChecked() ? WageItems::kText : QString();
    blnAC = true;
    accept();
    return true;
}

void PAY_hsbf_Item_Edit::reject()
{
    if (shown_->mayLeave([this] { return Confirm(); }))
        QDialog::reject();
}
