// The automatic transfer window. The order of the list is not stored: it lasts while the window is
// open and decides the order in which selected definitions are checked and generated.
#include "periodend/autotransfer/SETTLE_wnzz.h"

#include "periodend/autotransfer/SETTLE_wnzz_Note.h"
#include "periodend/autotransfer/SETTLE_wnzz_dy.h"
#include "periodend/store/TransferDefinitions.h"
#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FormControls.h"
#include "platform/vb/vb.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

// Runs the list window from which transfer definitions are maintained and turned into vouchers.
// The constructor fills the list and wires the buttons by object name; edit, delete and move then
// act on the current item, while generation acts on the selected ones. Editing goes through a
// modal editor whose saved name comes back through DefinitionSaved. Generation goes through
// generator_, which works with this window's sheet_ and finance_. Exceptions raised while a
// handler stores or generates are shown as a message, and the window stays open.
CORVANE_REGISTER_BOOK_FORM(SETTLE_wnzz)

SETTLE_wnzz::SETTLE_wnzz(QWidget* owner) : QDialog(owner)
{
    using ui::NamedButton;
    setObjectName(QStringLiteral("SETTLE_wnzz"));
    setWindowTitle(QStringLiteral("自动转账"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    // Several rows can be selected for Generate, but Edit, Delete and the two moves use the
    // current row, which is one item even when more are selected.
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setMinimumSize(300, 280);

    auto* buttons = new QVBoxLayout;
    const std::pair<const char*, const char*> captions[] = {
        {"增加...", "cmdAddnew"}, {"修改...", "cmdEdit"},       {"删除", "cmdDelete"},     {"上移", "cmdUp"},
        {"下移", "cmdDown"},      {"预设凭证", "cmdYspz"},      {"生成凭证", "cmdGenerate"}, {"注意事项", "cmdAlarm"}};
    for (const auto& [caption, name] : captions)
        buttons->addWidget(NamedButton(QString::fromUtf8(caption), QString::fromLatin1(name), this));
    buttons->addStretch();
    buttons->addWidget(NamedButton(QStringLiteral("关闭"), QStringLiteral("cmdEnd"), this));

    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("lblInfoError"));
    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    body->addWidget(list_, 1);
    body->addLayout(buttons);
    layout->addLayout(body);
    layout->addWidget(label);
    errorLabel_.Init(label, kMessageLineTwips);

    const std::pair<const char*, void (SETTLE_wnzz::*)()> actions[] = {
        {"cmdAddnew", &SETTLE_wnzz::Addnew}, {"cmdEdit", &SETTLE_wnzz::Edit},         {"cmdDelete", &SETTLE_wnzz::Delete},
        {"cmdUp", &SETTLE_wnzz::MoveUp},     {"cmdDown", &SETTLE_wnzz::MoveDown},     {"cmdYspz", &SETTLE_wnzz::Preset},
        {"cmdGenerate", &SETTLE_wnzz::Generate}, {"cmdAlarm", &SETTLE_wnzz::Alarm}};
    // The lookup is by object name, so a name here must match one given to NamedButton above;
    // otherwise button() returns null and the connection is not made.
    for (const auto& [name, action] : actions)
        connect(button(QString::fromLatin1(name)), &QPushButton::clicked, this, action);
    connect(button(QStringLiteral("cmdEnd")), &QPushButton::clicked, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { openEditor(true); });

    mdlGlobal::FixSystemFonts(this);
    finance_.InitCell(sheet_);
    // A failure here does not keep the window from opening: the names added so far stay listed,
    // and tradeId_ keeps its initial -1.
    try {
        addListed(TransferDefinitions::Names());
        tradeId_ = mdlGlobal::GetTradeID();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    button(QStringLiteral("cmdYspz"))->setEnabled(TransferDefinitions::HasPresets(tradeId_));
    enableDefinitionButtons(list_->count() > 0);
    if (list_->count() > 0)
        list_->setCurrentRow(0);
}

SETTLE_wnzz::~SETTLE_wnzz() = default;

QPushButton* SETTLE_wnzz::button(const QString& name) const { return findChild<QPushButton*>(name); }

bool SETTLE_wnzz::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        errorLabel_.Clear();
    return QDialog::event(e);
}

// Each listed definition keeps the digest of its stored row and lines, for its delete.
void SETTLE_wnzz::remember(QListWidgetItem* item)
{
    // Delete trims the item text in the same way, so the digest and the later delete refer to the
    // same name.
    item->setData(Qt::UserRole, TransferDefinitions::DefinitionDigest(vb::Trim(item->text())));
}

void SETTLE_wnzz::addListed(const QStringList& names)
{
    for (const QString& name : names) {
        list_->addItem(name);
        remember(list_->item(list_->count() - 1));
    }
}

void SETTLE_wnzz::enableDefinitionButtons(bool on)
{
    for (const char* name : {"cmdDelete", "cmdEdit", "cmdGenerate"})
        button(QString::fromLatin1(name))->setEnabled(on);
}

void SETTLE_wnzz::openEditor(bool updating)
{
    const QListWidgetItem* current = list_->currentItem();
    if (updating && !current)
        return;
    try {
        SETTLE_wnzz_dy editor(this);
        editor.setWhetherUpdate(updating);
        if (updating) {
            // The name is copied out of the item, and the generator must be able to load the
            // definition before the editor is filled; if it returns false, no editor is shown.
            const QString name = current->text();
            if (!generator_.LoadDefinition(name))
                return;
            editor.LoadDefinition(name);
        }
        // Both conditions are needed: a dialog that was cancelled, or one that saved under no
        // name, leaves the list untouched.
        if (dialogs::ShowModal(editor) == QDialog::Accepted && !editor.savedName().isEmpty())
            DefinitionSaved(editor.savedName(), updating);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void SETTLE_wnzz::Addnew()
{
    errorLabel_.Clear();
    openEditor(false);
}

void SETTLE_wnzz::Edit()
{
    errorLabel_.Clear();
    openEditor(true);
}

void SETTLE_wnzz::DefinitionSaved(const QString& name, bool updating)
{
    QListWidgetItem* current = list_->currentItem();
    // An update without a current item is handled like a new definition and joins the end.
    if (updating && current) {
        current->setText(name);
    } else {
        list_->addItem(name);
        current = list_->item(list_->count() - 1);
    }
    // The stored definition has just changed, so the digest taken when the item was listed is out
    // of date and is read again.
    remember(current);
    list_->clearSelection();
    list_->setCurrentItem(current);
    enableDefinitionButtons(true);
}

void SETTLE_wnzz::Delete()
{
    QListWidgetItem* current = list_->currentItem();
    if (!current)
        return;
    if (dialogs::MsgBox(QStringLiteral("确实要删除该凭证定义吗?"), dialogs::vbOKCancel | dialogs::vbExclamation,
                        dialogs::defaultTitle())
        != dialogs::vbOK)
        return;
    try {
        // An empty result means the definition was deleted; other text is the reason for refusing.
        // The item leaves the list only after the store has agreed.
        const QString refusal = TransferDefinitions::Delete(vb::Trim(current->text()), current->data(Qt::UserRole).toByteArray());
        if (!refusal.isEmpty()) {
            mdlGlobal::ShowRefusal(refusal);
            return;
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    // Deleting a QListWidgetItem also takes it out of its list, so the count below is already the
    // new one.
    delete current;
    enableDefinitionButtons(list_->count() > 0);
}

// Moves the current item by taking it out and inserting it again, so its digest travels with it.
// The target index counts the list without the item: moving row 1 down gives other = 2, the former
// row 2 slides to 1, and the item lands behind it. At either end, or with no current row (-1),
// nothing happens.
void SETTLE_wnzz::swapWith(int offset)
{
    const int row = list_->currentRow();
    const int other = row + offset;
    if (row < 0 || other < 0 || other >= list_->count())
        return;
    list_->insertItem(other, list_->takeItem(row));
    list_->clearSelection();
    list_->setCurrentRow(other);
}

void SETTLE_wnzz::MoveUp() { swapWith(-1); }

void SETTLE_wnzz::MoveDown() { swapWith(1); }

void SETTLE_wnzz::Preset()
{
    errorLabel_.Clear();
    QString refusal;
    QStringList written;
    // Writing and listing are caught separately: if writing throws, nothing is listed, while an
    // error in listing comes after the presets were written and still lets the buttons and the
    // refusal be updated.
    try {
        written = TransferDefinitions::WritePresets(tradeId_, refusal);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    try {
        addListed(written);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    if (list_->count() > 0)
        enableDefinitionButtons(true);
    if (!refusal.isEmpty())
        errorLabel_.Show(refusal);
}

void SETTLE_wnzz::Generate()
{
    if (list_->count() == 0) {
        dialogs::MsgBox(QStringLiteral("没有凭证定义，无法生成凭证！"), dialogs::vbExclamation, dialogs::defaultTitle());
        return;
    }
    // Rows are walked from the top, so the list order decides and not the order of clicking:
    // selecting row 3 and then row 1 still puts row 1 first.
    QStringList selected;
    for (int row = 0; row < list_->count(); ++row) {
        if (list_->item(row)->isSelected())
            selected << list_->item(row)->text();
    }
    try {
        finance_.flag = false;
        // All selected definitions are checked before the first voucher is generated. If the
        // second of three fails, none of the three is generated; with nothing selected both loops
        // do nothing.
        for (const QString& name : selected) {
            if (!generator_.CheckDefinition(name))
                return;
        }
        // An exception ends this loop, so definitions after the failing one are not attempted.
        for (const QString& name : selected)
            generator_.GenerateVoucher(vb::Trim(name));
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void SETTLE_wnzz::Alarm()
{
    SETTLE_wnzz_Note note(this);
    dialogs::ShowModal(note);
}
