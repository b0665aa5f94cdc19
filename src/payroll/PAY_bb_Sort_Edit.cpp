// The sorter editor of the payroll report output.
#include "payroll/PAY_bb_Sort_Edit.h"

#include "core/LoadedRecord.h"
#include "core/mdlGlobal.h"
#include "payroll/store/WageItems.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/ShownRecord.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using PayrollReports::kNoKey;

// Edits one sorter: a name, up to three item keys, each ascending or descending, and a switch for
// totals by the main key. The constructor fills the key boxes from the wage items and, when
// changing, loads the stored sorter with its digest. After that keyChosen keeps the keys distinct
// and updateEnabled opens the boxes step by step. Confirm saves through PayrollReports and reports
// success as a bool, which reject also uses when the user leaves the window.
PAY_bb_Sort_Edit::PAY_bb_Sort_Edit(bool add, const QString& oldName, QWidget* owner)
    : QDialog(owner), add_(add), oldName_(oldName)
{
    shown_ = new ui::ShownRecord(this);
    setObjectName(QStringLiteral("PAY_bb_Sort_Edit"));
    setWindowTitle(QStringLiteral("工资报表输出排序器编辑"));
    txtSortName_ = new QLineEdit(this);
    ui::RefuseCharacters(txtSortName_, QStringLiteral("'|"));
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("排序器："), this));
    nameRow->addWidget(txtSortName_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    const QString frames[] = {QStringLiteral("主关键字"), QStringLiteral("第二关键字"), QStringLiteral("第三关键字")};
    // The no-key entry must come first: elsewhere index 0 means no key and an index above 0 a real
    // one.
    QStringList names = {kNoKey};
    try {
        for (const WageItems::Item& item : WageItems::ReadItemList())
            names << item.name;
        PayrollReports::EnsureSorterTable();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    for (int k = 0; k < 3; ++k) {
        auto* frame = new QGroupBox(frames[k], this);
        keys_[k] = new QComboBox(frame);
        keys_[k]->addItems(names);
        keys_[k]->setMinimumWidth(140);
        // The buttons lie in pairs, ascending at 2 * k and descending at 2 * k + 1, so the third
        // key uses 4 and 5.
        ways_[2 * k] = new QRadioButton(QStringLiteral("递增"), frame);
        ways_[2 * k + 1] = new QRadioButton(QStringLiteral("递减"), frame);
        auto* group = new QButtonGroup(frame);
        group->addButton(ways_[2 * k]);
        group->addButton(ways_[2 * k + 1]);
        ways_[2 * k]->setChecked(true);
        auto* row = new QHBoxLayout(frame);
        row->addWidget(keys_[k], 1);
        row->addWidget(ways_[2 * k]);
        row->addWidget(ways_[2 * k + 1]);
        layout->addWidget(frame);
        // activated fires only for the user's own choice, so setting a box in code, as loading and
        // keyChosen do, does not start the check for equal keys.
        connect(keys_[k], qOverload<int>(&QComboBox::activated), this, [this, k] { keyChosen(k); });
    }
    chkCollectFirst_ = new QCheckBox(QStringLiteral("按主关键字汇总"), this);
    cmdOK_ = new QPushButton(QStringLiteral("确定"), this);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkCollectFirst_);
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(cmdOK_, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(txtSortName_, &QLineEdit::textChanged, this, &PAY_bb_Sort_Edit::updateEnabled);
    connect(txtSortName_, &QLineEdit::returnPressed, keys_[0], qOverload<>(&QWidget::setFocus));
    // Enter in the name only moves on.
    ui::NoDefaultButtons(this);
    mdlGlobal::FixSystemFonts(this);

    if (!add) {
        PayrollReports::SorterRow row;
        try {
            row = PayrollReports::ReadSorter(oldName);
        } catch (const std::exception& error) {
            mdlGlobal::ShowError(error);
        }
        // Kept for SaveSorter, which gets it back with the old name.
        loaded_ = row.loaded;
        txtSortName_->setText(oldName);
        for (int k = 0; k < 3; ++k) {
            const int at = keys_[k]->findText(row.keys[k], Qt::MatchFixedString);
            // findText gives -1 for an item no longer in the list; that key then falls back to no
            // key.
            keys_[k]->setCurrentIndex(qMax(0, at));
            ways_[2 * k + (row.ascending[k] ? 0 : 1)]->setChecked(true);
        }
        chkCollectFirst_->setChecked(row.collectFirst);
        txtSortName_->selectAll();
    }
    // Needed even after loading, since setting the key boxes in code does not reach updateEnabled.
    updateEnabled();
    ui::PlaceAtScreenBottomRight(this);
}

// A key equal to another key goes back to "(无)".
void PAY_bb_Sort_Edit::keyChosen(int index)
{
    const QString key = keys_[index]->currentText();
    for (int other = 0; other < 3; ++other) {
        // No key may stand in several boxes; only real keys must differ, and case does not count.
        if (other != index && key != kNoKey && keys_[other]->currentText().compare(key, Qt::CaseInsensitive) == 0) {
            dialogs::MsgBox(QStringLiteral("关键字不可以相同！"), dialogs::vbExclamation);
            // The box just changed gives way; the key that was there first stays.
            keys_[index]->setCurrentIndex(0);
            break;
        }
    }
    updateEnabled();
}

// Each key needs the ones before it. If the main key is cleared while the second is set, both
// lower boxes go off but keep their selection.
void PAY_bb_Sort_Edit::updateEnabled()
{
    const bool main = keys_[0]->currentIndex() > 0;
    const bool second = main && keys_[1]->currentIndex() > 0;
    for (int k = 1; k < 3; ++k) {
        const bool on = k == 1 ? main : second;
        keys_[k]->setEnabled(on);
        ways_[2 * k]->setEnabled(on);
        ways_[2 * k + 1]->setEnabled(on);
    }
    QString name = txtSortName_->text();
    // A name of nothing but spaces counts as empty and keeps 确定 off.
    while (name.endsWith(u' '))
        name.chop(1);
    cmdOK_->setEnabled(main && !name.isEmpty());
}

// True only when the sorter was saved and the dialog accepted; on any fault the window stays open
// with the input untouched.
bool PAY_bb_Sort_Edit::Confirm()
{
    PayrollReports::SorterRow row;
    row.name = txtSortName_->text();
    for (int k = 0; k < 3; ++k) {
        row.keys[k] = keys_[k]->currentText();
        row.ascending[k] = ways_[2 * k]->isChecked();
    }
    row.collectFirst = chkCollectFirst_->isChecked();
    QString fault;
    try {
        fault = PayrollReports::SaveSorter(add_, oldName_, loaded_, row);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    if (fault.isEmpty()) {
        savedName_ = txtSortName_->text().trimmed();
        accept();
        return true;
    }
    // The kind of fault is recognised by its exact text, so these strings have to match those
    // SaveSorter returns.
    const bool changed = fault == loadedrecord::kChangedRecordMessage;
    const bool nameFault = fault != QStringLiteral("请选择主关键字！");
    dialogs::MsgBox(fault, changed || fault.startsWith(QStringLiteral("相同")) ? dialogs::vbExclamation : dialogs::vbCritical);
    // A record changed meanwhile is not the fault of any one field, so the focus is left alone.
    if (changed)
        return false;
    if (nameFault) {
        txtSortName_->setFocus();
        txtSortName_->selectAll();
    } else {
        keys_[0]->setFocus();
    }
    return false;
}

// Cancel, Escape and the close box all arrive here. The window closes as rejected only if mayLeave
// agrees; it is given Confirm as the way to save.
void PAY_bb_Sort_Edit::reject()
{
    if (shown_->mayLeave([this] { return Confirm(); }))
        QDialog::reject();
}
