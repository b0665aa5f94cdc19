#include "vouchers/query/VCH_cx_Paste.h"

#include "core/UIPublic.h"
#include "core/mdlGlobal.h"
#include "ledger/store/CVoucherGroup.h"
#include "platform/ui/FormControls.h"
#include "platform/vb/vb.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

VCH_cx_Paste::VCH_cx_Paste(const QString& word, const QString& startDate, QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("VCH_cx_Paste"));
    setWindowTitle(QStringLiteral("凭证粘贴"));
    UIPublic::SetFormIcon(this);
    date_ = new QDateEdit(this);
    date_->setObjectName(QStringLiteral("dtpDate"));
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    group_ = new QComboBox(this);
    group_->setObjectName(QStringLiteral("cboGroup"));
    try {
        CVoucherGroup::BindToComboBox(group_);
        group_->setCurrentIndex(group_->findText(word));
        if (const auto start = vb::toDateTime(startDate))
            date_->setDate(start->date());
    } catch (const std::exception& error) {
        // The dialog still offers a date; the log keeps why the lists stayed short.
        mdlGlobal::LogError(mdlGlobal::DescribeError(error));
    }
    if (group_->currentIndex() < 0) {
        group_->addItem(word);
        group_->setCurrentIndex(group_->count() - 1);
    }
    group_->setEnabled(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("凭证日期："), date_);
    form->addRow(QStringLiteral("凭证字："), group_);
    auto* ok = ui::NamedButton(QStringLiteral("确定"), QStringLiteral("cmdOK"), this);
    auto* cancel = ui::NamedButton(QStringLiteral("取消"), QStringLiteral("cmdCancel"), this);
    connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("请指定新凭证的日期"), this));
    layout->addLayout(form);
    layout->addLayout(buttons);
}

void VCH_cx_Paste::cmdOK_Click()
{
    chosen_ = date_->date();
    accept();
}
