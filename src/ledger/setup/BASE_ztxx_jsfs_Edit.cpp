// The settlement-method editor. Its box takes 8 characters, so only Chinese names can pass the
// 10-byte limit of the method's name.
#include "ledger/setup/BASE_ztxx_jsfs_Edit.h"

#include "ledger/setup/BASE_xtxx.h"
#include "ledger/store/ChartSql.h"
#include "ledger/setup/SetupForms.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/ShownRecord.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// The method selected in the options window, as the window shows it, when it is to be renamed.
QString methodToRename(const BASE_xtxx* options)
{
    const QListWidgetItem* item = options ? options->lstJsfs()->currentItem() : nullptr;
    if (!options || !options->ReworkJsfs || !item || !options->Changes().Methods().contains(item->text()))
        return {};
    return item->text();
}

} // namespace

BASE_ztxx_jsfs_Edit::BASE_ztxx_jsfs_Edit(BASE_xtxx* options)
    : QDialog(options), options_(options), editor_(methodToRename(options))
{
    shown_ = new ui::ShownRecord(this);
    setObjectName(QStringLiteral("BASE_ztxx_jsfs_Edit"));
    setWindowTitle(QStringLiteral("增加结算方式"));
    txtName_ = setupforms::newTextBox(QStringLiteral("txtName"), 8, setupforms::kNameRefused, this);
    const bool rename = editor_.isChange();
    Command1_ = ui::NamedButton(rename ? QStringLiteral("确定") : QStringLiteral("增加"), QStringLiteral("Command1"), this);
    Command2_ = ui::NamedButton(rename ? QStringLiteral("取消") : QStringLiteral("关闭"), QStringLiteral("Command2"), this);
    setupforms::layOutOneBoxEditor(this, QStringLiteral("结算方式名称："), txtName_, Command1_, Command2_);

    mdlGlobal::FixSystemFonts(this);
    txtName_->setText(editor_.name);
    Command1_->setEnabled(rename);
    connect(txtName_, &QLineEdit::textChanged, this,
            [this](const QString& text) { Command1_->setEnabled(!vb::RTrim(text).isEmpty()); });
    connect(Command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2_, &QPushButton::clicked, this, &QDialog::reject);
    setupforms::chainEnter({txtName_}, Command1_);
}

BASE_ztxx_jsfs_Edit::~BASE_ztxx_jsfs_Edit() = default;

void BASE_ztxx_jsfs_Edit::Command1_Click()
{
    if (!Command1_->isEnabled())
        return;
    editor_.name = txtName_->text();
    try {
        bool error = false;
        const auto taken = [this](const QString& name) { return options_->Changes().MethodTaken(name); };
        if (const QString message = options_ ? editor_.Check(&error, taken) : editor_.Check(&error); !message.isEmpty()) {
            setupforms::refuseText(txtName_, message, error ? dialogs::vbCritical : dialogs::vbExclamation);
            return;
        }
        const bool rename = editor_.isChange();
        if (!options_) {
            if (const QString refusal = editor_.Store(); !refusal.isEmpty()) {
                setupforms::refuseText(txtName_, refusal, dialogs::vbExclamation);
                return;
            }
        } else if (rename)
            options_->Changes().RenameMethod(options_->lstJsfs()->currentItem()->text(), editor_.name);
        else
            options_->Changes().AddMethod(editor_.name);
        if (rename) {
            if (QListWidgetItem* item = options_ ? options_->lstJsfs()->currentItem() : nullptr)
                item->setText(txtName_->text());
        } else if (options_) {
            options_->lstJsfs()->addItem(txtName_->text());
        }
        if (options_)
            options_->UpdateJsfsButtons();
        if (rename) {
            accept();
            return;
        }
        txtName_->clear();
        txtName_->setFocus();
        Command1_->setEnabled(false);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void BASE_ztxx_jsfs_Edit::reject()
{
    const auto save = [this] {
        Command1_Click();
        return shown_->stored();
    };
    if (shown_->mayLeave(save))
        QDialog::reject();
}
