/*
 * Edits one contract category: its name, its kind and its account. An empty oldName means adding,
 * where the form stays open and is cleared after each save; a filled one means changing, where a
 * save closes it. Load fills the fields and keeps the digest of the stored category, and
 * cmdOKClick checks the input and passes that digest along with the new values. The caller sets
 * oldName before Load. Leaving goes through reject, which can use cmdOKClick to save first.
 */
#include "contracts/CON_type_add.h"
#include "platform/ui/FormControls.h"

#include "contracts/store/ContractBook.h"
#include "core/FormRegistry.h"
#include "core/UIBasic.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/ShownRecord.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(CON_type_add)

CON_type_add::CON_type_add(QWidget* owner) : QDialog(owner)
{
    shown_ = new ui::ShownRecord(this);
    setObjectName(QStringLiteral("CON_type_add"));
    setWindowTitle(QStringLiteral("类别"));
    txtName = new QLineEdit(this);
    txtName->setMaxLength(40);
    cmbType = new QComboBox(this);
    // The position in the list is the stored kind: 0 is 收款合同 and 1 is 付款合同. The order must stay,
    // because Load and cmdOKClick pass the index as it is.
    cmbType->addItems({QStringLiteral("收款合同"), QStringLiteral("付款合同")});
    // Starts with no kind chosen, so the user has to pick one; until then CheckCategory receives
    // -1.
    cmbType->setCurrentIndex(-1);
    txtKm = new QLineEdit(this);
    txtKm->setMaxLength(40);
    CmdKjkm = new QPushButton(QStringLiteral("..."), this);
    CmdKjkm->setFixedWidth(28);
    cmdOK = new QPushButton(QStringLiteral("增加"), this);
    cmdOK->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("关闭"), this);

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("类别名称："), this), 0, 0);
    form->addWidget(txtName, 0, 1, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("合同类型："), this), 1, 0);
    form->addWidget(cmbType, 1, 1, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("合同兑现科目："), this), 2, 0);
    form->addWidget(txtKm, 2, 1);
    form->addWidget(CmdKjkm, 2, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(340);

    // Tests the text untrimmed, so blanks alone enable the button; cmdOKClick trims them and
    // CheckCategory then gets an empty name.
    connect(txtName, &QLineEdit::textChanged, this, [this] { cmdOK->setEnabled(!txtName->text().isEmpty()); });
    connect(txtName, &QLineEdit::returnPressed, this, [this] { txtKm->setFocus(); });
    connect(CmdKjkm, &QPushButton::clicked, this, [this] { UIBasic::PickAccountToTextBox(txtKm, false); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    // Enter in the name moves on and opens no picker.
    ui::NoDefaultButtons(this);
}

// Setting loaded_ first keeps showEvent from loading a second time when the caller has already
// done so.
void CON_type_add::Load()
{
    loaded_ = true;
    if (oldName.isEmpty())
        return;
    cmdOK->setText(QStringLiteral("确定"));
    try {
        // Taken before the fields are read, so a change made between the two reads leaves an older
        // digest, not one newer than what is shown.
        loadedDigest_ = ContractBook::CategoryDigest(oldName);
        if (const auto category = ContractBook::FindCategory(oldName)) {
            txtName->setText(oldName);
            cmbType->setCurrentIndex(category->kind);
            txtKm->setText(category->account);
        }
        // A category in use keeps its kind: its contracts' amounts are read by it.
        cmbType->setEnabled(!ContractBook::CategoryInUse(oldName));
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

// Returns false with the form still open and the input kept when the check, the store or an
// exception stops the save. The reject path relies on this result.
bool CON_type_add::cmdOKClick()
{
    const QString name = txtName->text().trimmed();
    try {
        const QString fault = ContractBook::CheckCategory(oldName, name, cmbType->currentIndex());
        if (!fault.isEmpty()) {
            dialogs::MsgBox(fault, dialogs::vbExclamation, ContractBook::kEditorTitle);
            // When no kind is chosen the focus is not sent to the name.
            if (cmbType->currentIndex() >= 0)
                txtName->setFocus();
            return false;
        }
        const QString refused = ContractBook::WriteCategory(oldName, loadedDigest_, {name, cmbType->currentIndex(), txtKm->text()});
        if (!refused.isEmpty()) {
            mdlGlobal::ShowRefusal(refused);
            return false;
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    // oldName has to be tested before accept, because accept ends in done, which clears it.
    if (!oldName.isEmpty()) {
        accept();
        return true;
    }
    // Ready for the next category. The kind is left as chosen, so several of one kind can be added
    // in a row.
    txtName->clear();
    txtKm->clear();
    txtName->setFocus();
    // Comes after the clearing, so that the emptied form becomes the state later changes are
    // compared with.
    shown_->remember();
    return true;
}

// Loads here only if the caller has not called Load itself.
void CON_type_add::showEvent(QShowEvent* event)
{
    if (!loaded_)
        Load();
    QDialog::showEvent(event);
    txtName->setFocus();
}

// Both accept and QDialog::reject end here, so oldName is emptied however the dialog closes.
void CON_type_add::done(int result)
{
    oldName.clear();
    QDialog::done(result);
}

// The callback lets the user's answer save through the same checks as the button; the dialog
// closes here only if mayLeave agrees.
void CON_type_add::reject()
{
    if (shown_->mayLeave([this] { return cmdOKClick(); }))
        QDialog::reject();
}
