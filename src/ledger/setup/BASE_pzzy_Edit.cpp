// The summary-phrase editor. Quote and bar never reach a phrase: they would break the voucher texts
// that quote summaries.
#include "ledger/setup/BASE_pzzy_Edit.h"

#include "ledger/setup/BASE_pzzy.h"
#include "ledger/store/ChartSql.h"
#include "ledger/setup/SetupForms.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/ShownRecord.h"
#include "core/mdlGlobal.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {
// Edits one phrase in a single text box, either changing the phrase window's current line or
// adding new ones. Command1_Click copies the box into editor_, has it checked and stored, and only
// then updates the list, so a refused or failed phrase never shows there. A change closes the
// window, while an addition empties the box for the next phrase. Leaving goes through reject(),
// which can run the same save first.
constexpr int kPhraseLength = 120;
}

BASE_pzzy_Edit::BASE_pzzy_Edit(BASE_pzzy* phrases, bool modifyMode)
    : QDialog(phrases), phrases_(phrases), modifyMode_(modifyMode),
      editor_(modifyMode && phrases ? phrases->selectedPhrase() : QString())
{
    shown_ = new ui::ShownRecord(this);
    setObjectName(QStringLiteral("BASE_pzzy_Edit"));
    txtZy_ = setupforms::newTextBox(QStringLiteral("txtZy"), kPhraseLength, setupforms::kPhraseRefused, this);
    txtZy_->setMinimumWidth(320);
    Command1_ = ui::NamedButton(modifyMode ? QStringLiteral("修改") : QStringLiteral("增加"), QStringLiteral("Command1"), this);
    Command2_ = ui::NamedButton(modifyMode ? QStringLiteral("取消") : QStringLiteral("关闭"), QStringLiteral("Command2"), this);
    setupforms::layOutOneBoxEditor(this, QStringLiteral("摘要："), txtZy_, Command1_, Command2_);

    mdlGlobal::FixSystemFonts(this);
    setWindowTitle(modifyMode ? QStringLiteral("摘要修改") : QStringLiteral("摘要增加"));
    txtZy_->setText(editor_.phrase);
    txtZy_->end(false);
    // Set by hand because the text was filled in before textChanged was connected. A phrase of
    // blanks alone counts as empty.
    Command1_->setEnabled(!vb::RTrim(editor_.phrase).isEmpty());
    connect(txtZy_, &QLineEdit::textChanged, this,
            [this](const QString& text) { Command1_->setEnabled(!vb::RTrim(text).isEmpty()); });
    connect(Command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2_, &QPushButton::clicked, this, &QDialog::reject);
}

BASE_pzzy_Edit::~BASE_pzzy_Edit() = default;

void BASE_pzzy_Edit::Command1_Click()
{
    editor_.phrase = txtZy_->text();
    try {
        if (const QString message = editor_.Check(); !message.isEmpty()) {
            dialogs::MsgBox(message, dialogs::vbCritical, chart::kTitle);
            // A blank box only needs the cursor; a phrase with a fault is selected so that typing
            // replaces it.
            if (vb::RTrim(editor_.phrase).isEmpty())
                txtZy_->setFocus();
            else
                mdlGlobal::FocusAndSelectAll(txtZy_);
            return;
        }
        // Phrase and mode are read before Store, so the list update below doesn't depend on what
        // Store leaves in editor_.
        const QString phrase = vb::RTrim(editor_.phrase);
        const bool change = editor_.isChange();
        // A refusal comes back as text and keeps the window open with the phrase selected; a
        // failure arrives as an exception and is shown by the handler below.
        if (const QString refusal = editor_.Store(); !refusal.isEmpty()) {
            mdlGlobal::ShowRefusal(refusal);
            mdlGlobal::FocusAndSelectAll(txtZy_);
            return;
        }
        QListWidget* list = phrases_ ? phrases_->lstZy() : nullptr;
        if (change) {
            if (list && list->currentItem())
                list->currentItem()->setText(phrase);
            accept();
            return;
        }
        if (list)
            list->addItem(phrase);
        // Clearing fires textChanged, which disables the button until something is typed again.
        txtZy_->clear();
        txtZy_->setFocus();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void BASE_pzzy_Edit::reject()
{
    // Command1_Click returns nothing, so the callback asks shown_ whether the record was stored.
    const auto save = [this] {
        Command1_Click();
        return shown_->stored();
    };
    if (shown_->mayLeave(save))
        QDialog::reject();
}
