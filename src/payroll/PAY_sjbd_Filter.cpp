// The input filter window and its editor.
#include "payroll/PAY_sjbd_Filter.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "payroll/PAY_sjbd.h"
#include "payroll/PayrollDataEntry.h"
#include "payroll/WageItems.h"
#include "platform/dialogs/Dialogs.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(PAY_sjbd_Filter)

PAY_sjbd_Filter::PAY_sjbd_Filter(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("PAY_sjbd_Filter"));
    setWindowTitle(QStringLiteral("工资数据输入"));
    setProperty("HelpContextID", 1900);
    auto* frame = new QGroupBox(QStringLiteral("输入过滤器"), this);
    lstFilter_ = new QListWidget(frame);
    lstFilter_->setObjectName(QStringLiteral("lstFilter"));
    (new QVBoxLayout(frame))->addWidget(lstFilter_);
    const QString captions[] = {QStringLiteral("增加..."), QStringLiteral("修改..."), QStringLiteral("删除")};
    auto* buttons = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        cmdACD_[i] = new QPushButton(captions[i], this);
        cmdACD_[i]->setAutoDefault(false);
        buttons->addWidget(cmdACD_[i]);
    }
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);

    connect(cmdACD_[0], &QPushButton::clicked, this, [this] { EditFilter(true); });
    connect(cmdACD_[1], &QPushButton::clicked, this, [this] { EditFilter(false); });
    connect(cmdACD_[2], &QPushButton::clicked, this, &PAY_sjbd_Filter::DeleteFilter);
    connect(ok, &QPushButton::clicked, this, &PAY_sjbd_Filter::Confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstFilter_, &QListWidget::currentRowChanged, this, &PAY_sjbd_Filter::selectionChanged);
    connect(lstFilter_, &QListWidget::itemDoubleClicked, this, [this] { Confirm(); });
    mdlGlobal::FixSystemFonts(this);

    lstFilter_->addItem(PayrollDataEntry::kAllItems);
    try {
        lstFilter_->addItems(PayrollDataEntry::FilterNames());
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    lstFilter_->setCurrentRow(0);
    selectionChanged(0);
}

void PAY_sjbd_Filter::selectionChanged(int row)
{
    cmdACD_[1]->setEnabled(row >= 1);
    cmdACD_[2]->setEnabled(row >= 2);
}

void PAY_sjbd_Filter::EditFilter(bool add)
{
    const int row = lstFilter_->currentRow();
    if (!add && row < 1)
        return;
    PAY_sjbd_Filter_Edit editor(add, add ? QString() : lstFilter_->item(row)->text(), this);
    if (dialogs::ShowModal(editor) != QDialog::Accepted)
        return;
    if (add) {
        lstFilter_->addItem(editor.SavedName());
        lstFilter_->setCurrentRow(lstFilter_->count() - 1);
    } else {
        lstFilter_->item(row)->setText(editor.SavedName());
    }
}

void PAY_sjbd_Filter::DeleteFilter()
{
    const int row = lstFilter_->currentRow();
    if (row < 2)
        return;
    const QString name = lstFilter_->item(row)->text();
    if (dialogs::MsgBox(QStringLiteral("您确认要删除过滤器【%1】吗？").arg(name),
                        dialogs::vbYesNo | dialogs::vbExclamation | dialogs::vbDefaultButton2) != dialogs::vbYes)
        return;
    try {
        PayrollDataEntry::DeleteFilter(name);
        delete lstFilter_->takeItem(row);
        lstFilter_->setCurrentRow(qMin(row, lstFilter_->count() - 1));
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    lstFilter_->setFocus();
}

void PAY_sjbd_Filter::Confirm()
{
    const int row = lstFilter_->currentRow();
    if (row < 0)
        return;
    try {
        const auto source = PayrollDataEntry::DataSource(lstFilter_->item(row)->text());
        if (!source) {
            dialogs::MsgBox(QStringLiteral("您还没有选择工资项目，\n无法用当前过滤器进行录入！"), dialogs::vbExclamation);
            lstFilter_->setFocus();
            EditFilter(false);
            return;
        }
        dataSource_ = *source;
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    accept();
    QApplication::processEvents();
    PAY_sjbd grid(parentWidget());
    grid.strDataSource = dataSource_;
    grid.LoadGrid();
    dialogs::ShowModal(grid);
}

PAY_sjbd_Filter_Edit::PAY_sjbd_Filter_Edit(bool add, const QString& oldName, QWidget* owner)
    : QDialog(owner), add_(add), oldName_(oldName)
{
    setObjectName(QStringLiteral("PAY_sjbd_Filter_Edit"));
    setWindowTitle(add ? QStringLiteral("工资数据过滤器(增加)") : QStringLiteral("工资数据过滤器(修改)"));
    setProperty("HelpContextID", 2000);
    txtName_ = new QLineEdit(this);
    txtName_->setObjectName(QStringLiteral("txtName"));
    txtName_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^'|]*")), txtName_));
    lstXM_ = new QListWidget(this);
    lstXM_->setObjectName(QStringLiteral("lstXM"));
    lstXM_->setSelectionMode(QAbstractItemView::MultiSelection);
    auto* all = new QPushButton(QStringLiteral("全选"), this);
    auto* clear = new QPushButton(QStringLiteral("清除"), this);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    for (QPushButton* b : {all, clear, ok, cancel})
        b->setAutoDefault(false);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {all, clear, ok, cancel})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* fields = new QVBoxLayout;
    fields->addWidget(new QLabel(QStringLiteral("名称："), this));
    fields->addWidget(txtName_);
    fields->addWidget(new QLabel(QStringLiteral("工资项目："), this));
    fields->addWidget(lstXM_, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
    connect(all, &QPushButton::clicked, lstXM_, &QListWidget::selectAll);
    connect(clear, &QPushButton::clicked, lstXM_, &QListWidget::clearSelection);
    connect(ok, &QPushButton::clicked, this, &PAY_sjbd_Filter_Edit::Confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    mdlGlobal::FixSystemFonts(this);

    try {
        if (mdlDAO::TableExists(QStringLiteral("GZIn Filter"))) {
            const QStringList shown = add ? QStringList() : PayrollDataEntry::FilterItems(oldName);
            for (const WageItems::Item& item : WageItems::ReadItemList()) {
                lstXM_->addItem(item.name);
                lstXM_->item(lstXM_->count() - 1)->setSelected(shown.contains(item.name, Qt::CaseInsensitive));
            }
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    txtName_->setText(oldName);
    txtName_->selectAll();
    if (QScreen* screen = QApplication::primaryScreen()) {
        adjustSize();
        const QRect area = screen->availableGeometry();
        move(area.right() - width(), area.bottom() - height());
    }
}

void PAY_sjbd_Filter_Edit::Confirm()
{
    QStringList chosen;
    for (const QListWidgetItem* item : lstXM_->selectedItems())
        chosen << item->text();
    try {
        const QString fault = PayrollDataEntry::SaveFilter(add_, oldName_, txtName_->text(), chosen);
        if (!fault.isEmpty()) {
            dialogs::MsgBox(fault, dialogs::vbExclamation);
            if (fault == QStringLiteral("您必须选择一到多个项目！")) {
                lstXM_->setFocus();
            } else {
                txtName_->setFocus();
                txtName_->selectAll();
            }
            return;
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    savedName_ = txtName_->text().trimmed();
    accept();
}
