// The payroll report output window and its definition editor.
#include "payroll/PAY_bb_Filter.h"

#include "core/FormRegistry.h"
#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "core/mdlPUB.h"
#include "payroll/PAY_bb_Bar_Filter.h"
#include "payroll/PAY_bb_Sort_Edit.h"
#include "payroll/store/PayrollReports.h"
#include "payroll/store/WageItems.h"
#include "platform/dialogs/Dialogs.h"
#include "reports/engine/GridReportSettings.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

// Lets the user pick a report definition and a sorter, and turns them into pay slips, a payroll
// sheet or a summary; a second class edits the definition. The row in the report list steers
// everything: it decides whether sorting is offered, which builder Confirm runs and which window
// opens next. Definitions and sorters are known to the store by name, so the texts in the two
// lists must follow each rename. Digests read from stored rows are kept beside those names and
// handed back to the store on saving a definition or deleting a sorter.
CORVANE_REGISTER_FORM(PAY_bb_Filter)

namespace {

// Rows of the report list, so the definitions have to be read in the order slips, sheet, summary.
// ReportKind 4001 to 4003 maps onto them by subtracting 4001.
constexpr int kSlips = 0, kSheet = 1, kSummary = 2;

// Hands the work table to the grid report window with its report code and the definition's name.
// The grid report window is being built elsewhere; until it is registered the user is told so.
void showGridReport(int transdata, const QString& ymszRow, const QString& definition, QWidget* owner)
{
    // The page title of preview and print is the row's title: it names the output shown, as the
    // report window's caption does, not a title shared by every payroll sheet.
    reports::SetReportTitle(ymszRow, definition + QStringLiteral("输出"));
    reports::MarkCalled(ymszRow);
    // Clears the progress text Confirm set while building, before a message or the modal report
    // window holds things up.
    mdlPUB::SetStatusReady();
    auto report = FormRegistry::Create(QStringLiteral("PUB_Report"), owner);
    if (!report) {
        dialogs::MsgBox(QStringLiteral("【报表输出】功能尚未提供。"), dialogs::vbInformation);
        return;
    }
    // The window is known here only by its registered name, so its inputs are set as named
    // members, and before it is shown.
    FormRegistry::SetMembers(*report, {{QStringLiteral("strReportNameT"), definition},
                                       {QStringLiteral("transdata"), transdata}});
    dialogs::ShowModal(*report);
}

} // namespace

// The signals are connected before the lists are filled, so the handlers may run during filling
// and need every button to exist by then. A failed read is reported, and the window opens with
// whatever was listed up to that point.
PAY_bb_Filter::PAY_bb_Filter(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("PAY_bb_Filter"));
    setWindowTitle(QStringLiteral("工资报表输出"));
    setProperty("HelpContextID", 2100);
    auto* reports = new QGroupBox(QStringLiteral("报表"), this);
    lstReportName_ = new QListWidget(reports);
    lstReportName_->setObjectName(QStringLiteral("lstReportName"));
    cmdEdit_ = new QPushButton(QStringLiteral("编辑..."), reports);
    auto* reportsLayout = new QHBoxLayout(reports);
    reportsLayout->addWidget(lstReportName_, 1);
    reportsLayout->addWidget(cmdEdit_, 0, Qt::AlignTop);
    auto* sorters = new QGroupBox(QStringLiteral("排序器"), this);
    cmbSort_ = new QComboBox(sorters);
    cmbSort_->setObjectName(QStringLiteral("cmbSort"));
    cmbSort_->setMinimumWidth(160);
    const QString captions[] = {QStringLiteral("增加..."), QStringLiteral("修改..."), QStringLiteral("删除")};
    auto* sortersLayout = new QHBoxLayout(sorters);
    sortersLayout->addWidget(cmbSort_, 1);
    for (int i = 0; i < 3; ++i) {
        cmdACD_[i] = new QPushButton(captions[i], sorters);
        // Otherwise a sorter button holding the focus would take Enter away from the default
        // button 确定.
        cmdACD_[i]->setAutoDefault(false);
        sortersLayout->addWidget(cmdACD_[i]);
    }
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(reports, 1);
    layout->addWidget(sorters);
    layout->addLayout(buttons);

    connect(lstReportName_, &QListWidget::currentRowChanged, this, &PAY_bb_Filter::reportChosen);
    connect(lstReportName_, &QListWidget::itemDoubleClicked, this, [this] { Confirm(); });
    connect(cmbSort_, qOverload<int>(&QComboBox::currentIndexChanged), this, &PAY_bb_Filter::sorterChosen);
    connect(cmdEdit_, &QPushButton::clicked, this, &PAY_bb_Filter::EditDefinition);
    connect(cmdACD_[0], &QPushButton::clicked, this, [this] { EditSorter(true); });
    connect(cmdACD_[1], &QPushButton::clicked, this, [this] { EditSorter(false); });
    connect(cmdACD_[2], &QPushButton::clicked, this, &PAY_bb_Filter::DeleteSorter);
    connect(ok, &QPushButton::clicked, this, &PAY_bb_Filter::Confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    mdlGlobal::FixSystemFonts(this);

    try {
        for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT ReportName FROM [GZOut Report]")); !rs->eof(); rs->moveNext())
            lstReportName_->addItem(rs->field(0).toString());
        // Without the table the box stays empty, which chosenSorter treats as no sorter.
        if (mdlDAO::TableExists(QStringLiteral("GZOut Sort")))
            for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT SortName FROM [GZOut Sort]")); !rs->eof(); rs->moveNext()) {
                const QString name = rs->field(0).toString();
                // Each listed sorter keeps the digest of its stored row, for its delete.
                cmbSort_->addItem(name, PayrollReports::SorterDigest(name));
            }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    cmbSort_->setCurrentIndex(cmbSort_->count() > 0 ? 0 : -1);
    setReportKind(4001);
}

// A kind out of range becomes 4001. 4003 selects row 2; if the list is too short for the row, the
// selection stays as it was.
void PAY_bb_Filter::setReportKind(int kind)
{
    reportKind_ = kind >= 4001 && kind <= 4003 ? kind : 4001;
    if (reportKind_ - 4001 < lstReportName_->count())
        lstReportName_->setCurrentRow(reportKind_ - 4001);
    // Called directly because setCurrentRow sends no signal when the row is already current.
    reportChosen(lstReportName_->currentRow());
}

void PAY_bb_Filter::reportChosen(int row)
{
    const bool sortable = row == kSlips || row == kSheet;
    // The parent is the group box, so this switches the sorter list and its three buttons
    // together. The summary is built without a sorter.
    cmbSort_->parentWidget()->setEnabled(sortable);
    cmdEdit_->setEnabled(row >= 0);
    sorterChosen(cmbSort_->currentIndex());
}

// Entry 0 and an empty box (-1) leave nothing to change or delete, so both buttons go off.
void PAY_bb_Filter::sorterChosen(int index)
{
    cmdACD_[1]->setEnabled(index > 0);
    cmdACD_[2]->setEnabled(index > 0);
}

// The first sorter entry stands for no sorter.
QString PAY_bb_Filter::chosenSorter() const
{
    return cmbSort_->currentIndex() > 0 ? cmbSort_->currentText() : QString();
}

// The saved name is written back into the list because Confirm looks the definition up by that
// text.
void PAY_bb_Filter::EditDefinition()
{
    const int row = lstReportName_->currentRow();
    if (row < 0)
        return;
    PAY_bb_Filter_Edit editor(row, lstReportName_->item(row)->text(), this);
    if (dialogs::ShowModal(editor) == QDialog::Accepted)
        lstReportName_->item(row)->setText(editor.SavedName());
}

// Adds a sorter or changes the chosen one; entry 0 cannot be changed. The box is touched only
// after the editor was accepted.
void PAY_bb_Filter::EditSorter(bool add)
{
    const int index = cmbSort_->currentIndex();
    if (!add && index <= 0)
        return;
    PAY_bb_Sort_Edit editor(add, add ? QString() : cmbSort_->currentText(), this);
    if (dialogs::ShowModal(editor) != QDialog::Accepted)
        return;
    // Saving has changed the stored row, so the digest is read afresh; the old one would no longer
    // match it. If the read fails the entry is still updated, with an empty digest.
    QByteArray saved;
    try {
        saved = PayrollReports::SorterDigest(editor.SavedName());
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    if (add) {
        cmbSort_->addItem(editor.SavedName(), saved);
        cmbSort_->setCurrentIndex(cmbSort_->count() - 1);
    } else {
        // Name and digest must change together, since DeleteSorter passes both from the same
        // entry.
        cmbSort_->setItemText(index, editor.SavedName());
        cmbSort_->setItemData(index, saved);
    }
}

void PAY_bb_Filter::DeleteSorter()
{
    const int index = cmbSort_->currentIndex();
    if (index <= 0)
        return;
    const QString name = cmbSort_->currentText();
    // The second button, No, is the default, so a hasty Enter deletes nothing.
    if (dialogs::MsgBox(QStringLiteral("您真的要删除排序器【%1】吗？").arg(name),
                        dialogs::vbYesNo | dialogs::vbExclamation | dialogs::vbDefaultButton2) != dialogs::vbYes)
        return;
    try {
        // An empty string means the sorter was deleted; any other text is the reason it was not,
        // and the entry then stays listed.
        const QString refusal = PayrollReports::DeleteSorter(name, cmbSort_->itemData(index).toByteArray());
        if (!refusal.isEmpty()) {
            dialogs::MsgBox(refusal, dialogs::vbExclamation);
            return;
        }
        cmbSort_->removeItem(index);
        // Selects the entry that moved into the gap, or the new last one: of four entries,
        // deleting index 1 selects 1 again, deleting index 3 selects 2.
        cmbSort_->setCurrentIndex(qMin(index, cmbSort_->count() - 1));
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    cmbSort_->setFocus();
}

// Everything that can fail in building a work table or sort order runs before accept(), so an
// error there leaves this window open for another try.
void PAY_bb_Filter::Confirm()
{
    const int row = lstReportName_->currentRow();
    // Refuses no selection (-1) as well as any row past the summary, for which there is no
    // builder.
    if (row < kSlips || row > kSummary)
        return;
    const QString definition = lstReportName_->item(row)->text();
    try {
        // A definition without items cannot be output; its editor opens instead, and the user has
        // to confirm again afterwards.
        if (PayrollReports::ChosenItems(definition).isEmpty()) {
            dialogs::MsgBox(QStringLiteral("您还没有选择欲输出的工资项目！"), dialogs::vbExclamation);
            EditDefinition();
            return;
        }
        if (row == kSlips) {
            const QString sorter = chosenSorter();
            // Without a sorter the slips are ordered by staff code. The slip window receives the
            // finished clause and builds its own table later.
            const QString order = sorter.isEmpty() ? QStringLiteral(" ORDER BY [职员代码]") : PayrollReports::BuildSortOrder(sorter);
            accept();
            // accept() has already hidden this window, so the next one is given this window's
            // parent as owner.
            PAY_bb_Bar_Filter slips(parentWidget());
            slips.strReportNameT = definition;
            slips.strOrderByT = order;
            slips.setWindowTitle(QStringLiteral("输出") + definition);
            dialogs::ShowModal(slips);
            return;
        }
        if (row == kSheet) {
            mdlPUB::SetStatusText(QStringLiteral("正在生成工资发放表..."), true);
            PayrollReports::BuildPayrollSheet(definition, chosenSorter());
        } else {
            mdlPUB::SetStatusText(QStringLiteral("正在生成工资汇总表..."), true);
            PayrollReports::BuildPayrollSummary(definition);
        }
        accept();
        showGridReport(row == kSheet ? 20 : 21, row == kSheet ? QStringLiteral("LaboragePutout") : QStringLiteral("LaborageCount"),
                       definition, parentWidget());
    } catch (const std::exception& error) {
        // A failed build never reaches showGridReport, which would have reset the status text.
        mdlPUB::SetStatusReady();
        mdlGlobal::ShowError(error);
    }
}

// Ticks the items the definition already holds. The digest read here is returned on saving,
// together with the old name, which finds the stored row even when the user renames it.
PAY_bb_Filter_Edit::PAY_bb_Filter_Edit(int position, const QString& name, QWidget* owner)
    : ItemChoiceEditor(QStringLiteral("PAY_bb_Filter_Edit"), QStringLiteral("工资数据过滤器(输出)"), owner),
      position_(position), oldName_(name)
{
    txtName_->setText(name);
    mdlGlobal::FixSystemFonts(this);
    try {
        loaded_ = PayrollReports::DefinitionDigest(name);
        const QStringList chosen = PayrollReports::ChosenItems(name);
        for (const WageItems::Item& item : WageItems::ReadItemList())
            if (position_ != kSummary || item.type == WageItems::kNumber)
                addItem(item.name, chosen.contains(item.name, Qt::CaseInsensitive));
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

// Checks the name first, then the choice, and puts the focus on the field at fault. The dialog
// closes only after SaveDefinition returned an empty refusal.
void PAY_bb_Filter_Edit::Confirm()
{
    const QString name = txtName_->text().trimmed();
    const QStringList chosen = chosenItems();
    if (name.isEmpty())
        return refuse(QStringLiteral("请输入过滤器名称！"), txtName_);
    if (chosen.isEmpty())
        return refuse(QStringLiteral("您必须选择一到多个项目！"), lstXM_);
    // All items on offer are passed beside the ticked ones; for the summary these are the number
    // items alone.
    QStringList listed;
    for (int i = 0; i < lstXM_->count(); ++i)
        listed << lstXM_->item(i)->text();
    QString refusal;
    try {
        refusal = PayrollReports::SaveDefinition(oldName_, loaded_, name, listed, chosen, position_ == kSummary);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    // The message itself decides the focus: the first-column fault concerns the items, every other
    // refusal is taken to concern the name.
    if (refusal == PayrollReports::kFirstColumnNumberMessage)
        return refuse(refusal, lstXM_);
    if (!refusal.isEmpty())
        return refuse(refusal, txtName_);
    // Set before accept(), because EditDefinition reads SavedName() as soon as the dialog returns.
    savedName_ = name;
    accept();
}
