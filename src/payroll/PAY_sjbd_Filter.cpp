// The input filter window and its editor.
#include "payroll/PAY_sjbd_Filter.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "payroll/PAY_sjbd.h"
#include "payroll/store/PayrollDataEntry.h"
#include "payroll/store/WageItems.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FormControls.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

// Lets the user choose which wage items to enter, keeps the stored choices, and opens the
// data-entry grid on the chosen one. The list shows the all-items entry in row 0 and the stored
// filter names below it, and the row number alone decides whether an entry may be changed or
// deleted. Confirming turns the selected name into a query through PayrollDataEntry, closes the
// dialog and passes the query to the grid. The editor dialog saves through the same store and
// hands back the saved name, which the list shows without reading the table again.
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
        // Push buttons in a QDialog are auto-default, so a focused one would take the Enter key;
        // switching that off leaves Enter to 确定.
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

    // Added before the table is read, so it is row 0 and stays usable when reading the names
    // throws.
    lstFilter_->addItem(PayrollDataEntry::kAllItems);
    try {
        lstFilter_->addItems(PayrollDataEntry::FilterNames());
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    lstFilter_->setCurrentRow(0);
    // Called directly as well, so the buttons get their state even if setting row 0 raises no
    // change signal.
    selectionChanged(0);
}

void PAY_sjbd_Filter::selectionChanged(int row)
{
    // Row 0 can be neither changed nor deleted, row 1 can be changed but not deleted, and both are
    // possible from row 2 on. With no selection the row is -1 and both are disabled.
    cmdACD_[1]->setEnabled(row >= 1);
    cmdACD_[2]->setEnabled(row >= 2);
}

void PAY_sjbd_Filter::EditFilter(bool add)
{
    const int row = lstFilter_->currentRow();
    // The button state is not enough here, because Confirm also calls this method directly.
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
        // takeItem hands ownership to the caller, hence the delete. It runs after the table
        // delete, so an exception there leaves the entry in the list.
        delete lstFilter_->takeItem(row);
        // With 5 entries, deleting row 4 leaves 4 and selects row 3; deleting row 2 keeps row 2,
        // now the next filter.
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
        // A filter that shows no item has no query. The change editor opens for it, and the user
        // has to confirm again afterwards.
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
    // The dialog is closed and pending events are processed before the grid runs modally. The grid
    // belongs to this dialog's parent, since the dialog itself is hidden by then.
    accept();
    QApplication::processEvents();
    PAY_sjbd grid(parentWidget());
    grid.strDataSource = dataSource_;
    grid.LoadGrid();
    dialogs::ShowModal(grid);
}

PAY_sjbd_Filter_Edit::PAY_sjbd_Filter_Edit(bool add, const QString& oldName, QWidget* owner)
    : ItemChoiceEditor(QStringLiteral("PAY_sjbd_Filter_Edit"),
                       add ? QStringLiteral("工资数据过滤器(增加)") : QStringLiteral("工资数据过滤器(修改)"), owner),
      add_(add), oldName_(oldName)
{
    setProperty("HelpContextID", 2000);
    mdlGlobal::FixSystemFonts(this);
    try {
        if (mdlDAO::TableExists(QStringLiteral("GZIn Filter"))) {
            // A new filter starts with nothing ticked. Names are compared without regard to case,
            // as SaveFilter does when it stores them.
            const QStringList shown = add ? QStringList() : PayrollDataEntry::FilterItems(oldName);
            for (const WageItems::Item& item : WageItems::ReadItemList())
                addItem(item.name, shown.contains(item.name, Qt::CaseInsensitive));
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    txtName_->setText(oldName);
    txtName_->selectAll();
    ui::PlaceAtScreenBottomRight(this);
}

void PAY_sjbd_Filter_Edit::Confirm()
{
    try {
        const QString fault = PayrollDataEntry::SaveFilter(add_, oldName_, txtName_->text(), chosenItems());
        // The message text selects the control to be passed on, so this literal must stay
        // identical to the one SaveFilter returns; otherwise the name box is used.
        if (!fault.isEmpty())
            return refuse(fault, fault == QStringLiteral("您必须选择一到多个项目！") ? static_cast<QWidget*>(lstXM_) : txtName_);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    // Trimmed as SaveFilter trims it, because the list text is later the key for changing,
    // deleting and querying the filter.
    savedName_ = txtName_->text().trimmed();
    accept();
}
