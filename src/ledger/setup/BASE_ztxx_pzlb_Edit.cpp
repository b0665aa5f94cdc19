// The voucher-word editor. A word's type is fixed when it is added, so the type list is disabled when
// modifying and an add asks before it stores.
#include "ledger/setup/BASE_ztxx_pzlb_Edit.h"

#include "ledger/setup/BASE_xtxx.h"
#include "ledger/store/ChartSql.h"
#include "ledger/setup/SetupForms.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/ShownRecord.h"
#include "core/mdlGlobal.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// The word selected in the options window when it is to be modified, as the window shows it.
VoucherWordEditor selectedWord(const BASE_xtxx* options)
{
    const QListWidgetItem* item = options ? options->lstPzz()->currentItem() : nullptr;
    const BookOptionsChanges::Word* word = options && options->ReworkPzz && item ? options->Changes().FindWord(item->text()) : nullptr;
    return word ? VoucherWordEditor(word->name, word->word, word->type) : VoucherWordEditor();
}
} // namespace

BASE_ztxx_pzlb_Edit::BASE_ztxx_pzlb_Edit(BASE_xtxx* options)
    : QDialog(options), options_(options), editor_(selectedWord(options))
{
    shown_ = new ui::ShownRecord(this);
    setObjectName(QStringLiteral("BASE_ztxx_pzlb_Edit"));
    txtName_ = setupforms::newTextBox(QStringLiteral("txtName"), 10, setupforms::kNameRefused, this);
    txtWord_ = setupforms::newTextBox(QStringLiteral("txtWord"), 4, setupforms::kNameRefused, this);
    cboType_ = new QComboBox(this);
    cboType_->setObjectName(QStringLiteral("cboType"));
    cboType_->addItems(VoucherWordEditor::kTypes);
    Command1_ = ui::NamedButton(QString(), QStringLiteral("Command1"), this);
    Command2_ = ui::NamedButton(QString(), QStringLiteral("Command2"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("类别名称："), txtName_);
    form->addRow(QStringLiteral("类别简称："), txtWord_);
    form->addRow(QStringLiteral("凭证属性："), cboType_);
    setupforms::layOutEditor(this, form, Command1_, Command2_);

    mdlGlobal::FixSystemFonts(this);
    txtName_->setText(editor_.name);
    txtWord_->setText(editor_.word);
    cboType_->setCurrentIndex(int(VoucherWordEditor::kTypes.indexOf(editor_.type)));
    if (editor_.isChange()) {
        setWindowTitle(QStringLiteral("凭证类别修改"));
        Command1_->setText(QStringLiteral("确定"));
        Command2_->setText(QStringLiteral("取消"));
        cboType_->setEnabled(false);
    } else {
        setWindowTitle(QStringLiteral("凭证类别增加"));
        Command1_->setText(QStringLiteral("增加"));
        Command2_->setText(QStringLiteral("关闭"));
    }
    updateFirstButton();

    connect(txtName_, &QLineEdit::textChanged, this, [this] { updateFirstButton(); });
    connect(txtWord_, &QLineEdit::textChanged, this, [this] { updateFirstButton(); });
    connect(Command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2_, &QPushButton::clicked, this, &QDialog::reject);
    setupforms::chainEnter({txtName_, txtWord_}, Command1_);
}

BASE_ztxx_pzlb_Edit::~BASE_ztxx_pzlb_Edit() = default;

void BASE_ztxx_pzlb_Edit::updateFirstButton()
{
    Command1_->setEnabled(!vb::RTrim(txtName_->text()).isEmpty() && !vb::RTrim(txtWord_->text()).isEmpty());
}

void BASE_ztxx_pzlb_Edit::Command1_Click()
{
    if (!Command1_->isEnabled())
        return;
    editor_.name = txtName_->text();
    editor_.word = txtWord_->text();
    editor_.type = cboType_->currentText();
    try {
        QString message;
        const VoucherWordEditor::Field refused = options_ ? editor_.Check(message, [this](const QString& column, const QString& value) {
            return options_->Changes().WordTaken(column, value);
        })
                                                          : editor_.Check(message);
        if (refused != VoucherWordEditor::Field::None) {
            setupforms::refuseText(refused == VoucherWordEditor::Field::Name ? txtName_ : txtWord_, message,
                                   dialogs::vbCritical);
            return;
        }
        if (editor_.isChange())
            modify();
        else
            add();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void BASE_ztxx_pzlb_Edit::modify()
{
    if (!options_) {
        if (const QString refusal = editor_.Store(); !refusal.isEmpty()) {
            mdlGlobal::ShowRefusal(refusal);
            return;
        }
        accept();
        return;
    }
    options_->Changes().ChangeWord(editor_.LoadedName(), editor_.name, editor_.word);
    if (QListWidgetItem* item = options_->lstPzz()->currentItem())
        item->setText(editor_.name);
    accept();
}

void BASE_ztxx_pzlb_Edit::add()
{
    if (dialogs::MsgBox(QStringLiteral("凭证类别增加后凭证属性将不能改变，是否继续？"),
                        dialogs::vbYesNo | dialogs::vbExclamation, chart::kTitle)
        != dialogs::vbYes) {
        txtName_->setFocus();
        return;
    }
    const QString name = editor_.name;
    if (options_) {
        options_->Changes().AddWord({editor_.name, editor_.word, editor_.type, {}});
        options_->lstPzz()->addItem(name);
    } else {
        if (const QString refusal = editor_.Add(); !refusal.isEmpty()) {
            mdlGlobal::ShowRefusal(refusal);
            return;
        }
    }
    editor_ = VoucherWordEditor();
    txtName_->clear();
    txtWord_->clear();
    cboType_->setCurrentIndex(0);
    txtName_->setFocus();
    updateFirstButton();
    shown_->remember();
}

void BASE_ztxx_pzlb_Edit::reject()
{
    const auto save = [this] {
        Command1_Click();
        return shown_->stored();
    };
    if (shown_->mayLeave(save))
        QDialog::reject();
}
