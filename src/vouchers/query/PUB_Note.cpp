#include "vouchers/query/PUB_Note.h"

#include "core/FormRegistry.h"
#include "core/OperatorTables.h"
#include "core/UIPublic.h"
#include "core/mdlGlobal.h"
#include "core/mdlPUB.h"
#include "platform/ui/FormControls.h"
#include "platform/vb/vb.h"
#include "vouchers/store/VoucherBatchAudit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(PUB_Note)

PUB_Note::PUB_Note(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("PUB_Note"));
    UIPublic::SetFormIcon(this);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("Label1"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    auto* close = ui::NamedButton(QStringLiteral("关闭"), QStringLiteral("Command1"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    resize(460, 380);
}

void PUB_Note::showEvent(QShowEvent* event)
{
    if (!loaded_)
        Load();
    QDialog::showEvent(event);
}

// The voucher reports read the year the query window shows.
bool PUB_Note::nextYearShown() const
{
    auto* years = parentWidget() ? parentWidget()->findChild<QComboBox*>(QStringLiteral("Combo2")) : nullptr;
    return years && years->currentIndex() == 1;
}

void PUB_Note::Load()
{
    loaded_ = true;
    setWindowTitle(BgType);
    label_->setText(BgType + QStringLiteral("："));
    const int month = int(vb::Val(Vmonth));
    try {
        QStringList lines;
        if (BgType == QStringLiteral("成批审核报告"))
            lines = VoucherBatchAudit::AuditReport(month, mdlGlobal::gstrUserName, nextYearShown());
        else if (BgType == QStringLiteral("成批销章报告"))
            lines = VoucherBatchAudit::UnsignReport(month, nextYearShown());
        if (!lines.isEmpty()) {
            list_->clear();
            list_->addItems(lines);
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    if (BgType == QStringLiteral("删除科目报告")) {
        try {
            mdlPUB::FillListFromSql(list_,
                                    QStringLiteral("SELECT f2 & f3 FROM ") + OperatorTables::AccountUsageTable()
                                        + QStringLiteral(" WHERE f1 = '删除_会计科目' ORDER BY f4"),
                                    true);
        } catch (const std::exception& error) {
            // The account list shows what it could read; the log keeps why it stopped.
            mdlGlobal::LogError(mdlGlobal::DescribeError(error));
        }
    }
}
