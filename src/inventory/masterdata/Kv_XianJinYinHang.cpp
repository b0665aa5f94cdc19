/*
 * Shows the cash and bank accounts in a grid and edits them in a modal dialog, while JxcCashBank
 * reads, checks and stores them. The list keeps a digest for each row and passes it along when an
 * account is deleted; the editor takes its own digest when it loads. With that digest the store
 * can refuse to touch a record that has changed meanwhile. After a successful save the editor
 * calls Ini_Grid on the list it was given. Inside the editor the kind decides which ledger
 * accounts are offered, and the ledger account decides whether an auxiliary item is asked for.
 */
#include "inventory/masterdata/Kv_XianJinYinHang.h"

#include "core/LoadedRecord.h"
#include "core/UIBasic.h"
#include "core/mdlGlobal.h"
#include "inventory/store/JxcShownRecord.h"
#include "inventory/store/KvJxc.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/ShownRecord.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

JXC_REGISTER_FORM_NAMED(Kv_XianJinYinHang, "Kv_现金银行")

namespace {
void say(const QString& text, int icon) { dialogs::MsgBox(text, icon); }
} // namespace

Kv_XianJinYinHang::Kv_XianJinYinHang(QWidget* owner) : JxcPickerList(owner)
{
    setObjectName(QStringLiteral("Kv_现金银行"));
    setWindowTitle(QStringLiteral("现金银行--基础资料"));
    list = BuildGridList(*this, {QStringLiteral("帐户名称"), QStringLiteral("类别"), QStringLiteral("银行帐户"), QStringLiteral("会计科目")},
                         {1700, 1200, 1700, 2880}, 11, QStringLiteral("编辑(&E)"), QStringLiteral("右键菜单"), false);
    connect(list.add, &QAction::triggered, this, [this] { Add(); });
    connect(list.modify, &QAction::triggered, this, [this] { Modify(); });
    connect(list.remove, &QAction::triggered, this, [this] { Remove(); });
    wirePicker([this] { Modify(); });
    Ini_Grid();
}

void Kv_XianJinYinHang::Ini_Grid()
{
    // The digests come first. If an account changes between the two reads, its row shows the new
    // text with the old digest, and a deletion is refused as changed. Read the other way round, an
    // old row would carry a new digest and the change would go unnoticed.
    listed_ = JxcCashBank::Digests();
    const QList<JxcCashBank::Account> accounts = JxcCashBank::All();
    list.grid->setRowCount(int(accounts.size()));
    for (int r = 0; r < accounts.size(); ++r) {
        const auto& a = accounts[r];
        SetGridRow(*list.grid, r, {a.name, a.kind, a.bankAccount, JxcCashBank::LedgerText(a)});
    }
    WidenToTexts(*list.grid);
}

void Kv_XianJinYinHang::Add()
{
    // The empty name makes the editor add. It gets the list as well, because it stays open after
    // an addition and each stored account has to appear behind it.
    Kv_XianJinYinHangBianJi editor(this, this, {});
    dialogs::ShowModal(editor);
}

void Kv_XianJinYinHang::Modify()
{
    const QString name = SelectedName(*list.grid);
    if (name.isEmpty())
        return;
    // Only the name goes over. The editor reads the account afresh, so it may show newer data than
    // the row selected here.
    Kv_XianJinYinHangBianJi editor(this, this, name);
    dialogs::ShowModal(editor);
}

void Kv_XianJinYinHang::Remove()
{
    const QString name = SelectedName(*list.grid);
    if (name.isEmpty())
        return;
    if (dialogs::MsgBox(QStringLiteral("记录被删除将不能恢复,您是否确实要删除该记录?"),
                        dialogs::vbExclamation | dialogs::vbYesNo | dialogs::vbDefaultButton1) != dialogs::vbYes)
        return;
    try {
        // Listed looks up the digest read with this row, so the comparison is with what the user
        // saw, not with the present record.
        const auto refusal = JxcCashBank::Remove(name, JxcShownRecord::Listed(listed_, name));
        if (refusal.refused)
            say(refusal.message, refusal.icon);
        // A refusal because the record changed also means that the rows are out of date, so the
        // list is read again as after a deletion. Other refusals leave the grid and its selection
        // alone. The test compares message texts, so the store has to return this very constant.
        if (!refusal.refused || refusal.message == loadedrecord::kChangedRecordMessage)
            Ini_Grid();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}



JXC_REGISTER_FORM_NAMED(Kv_XianJinYinHangBianJi, "Kv_现金银行编辑")

Kv_XianJinYinHangBianJi::Kv_XianJinYinHangBianJi(QWidget* owner, Kv_XianJinYinHang* list, const QString& name)
    : QDialog(owner), ZhangHu(name), list_(list)
{
    shown_ = new ui::ShownRecord(this);
    setObjectName(QStringLiteral("Kv_现金银行编辑"));
    // load writes into the widgets that build creates, so the order is fixed.
    build();
    load();
}

void Kv_XianJinYinHangBianJi::build()
{
    const auto box = [this](int length) {
        auto* edit = new QLineEdit(this);
        edit->setMaxLength(length);
        ui::RefuseCharacters(edit, QStringLiteral("'|"));
        return edit;
    };
    Text1 = box(20);
    auto* kindFrame = new QFrame(this);
    kindFrame->setFrameShape(QFrame::StyledPanel);
    bankOption = new QRadioButton(QStringLiteral("银行存款类"), kindFrame);
    cashOption = new QRadioButton(QStringLiteral("现金类"), kindFrame);
    auto* kindRow = new QHBoxLayout(kindFrame);
    kindRow->addWidget(bankOption);
    kindRow->addWidget(cashOption);
    kindRow->setContentsMargins(8, 4, 8, 4);
    kindFrame->setMinimumHeight(kindFrame->sizeHint().height());
    bankOption->setChecked(true);
    Combo1 = new QComboBox(this);
    Label5 = new QLabel(this);
    Text2 = new QLineEdit(this);
    Text2->setReadOnly(true);
    Command3 = new QPushButton(QStringLiteral("..."), this);
    Command3->setFixedWidth(28);
    // Text5 stays hidden and holds the item's code, which is what gets stored. Text2 shows the
    // item's name and is read-only, so the user changes the two together through PickItem.
    Text5 = new QLineEdit(this);
    Text5->hide();
    Text3 = box(20);
    Text4 = box(20);
    auto* ok = new QPushButton(QStringLiteral("确定(&O)"), this);
    auto* cancel = new QPushButton(QStringLiteral("取消(&C)"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("帐户名称："), Text1);
    form->addRow(QString(), kindFrame);
    form->addRow(QStringLiteral("会计科目："), Combo1);
    auto* itemRow = new QHBoxLayout;
    itemRow->addWidget(Text2, 1);
    itemRow->addWidget(Command3);
    form->addRow(Label5, itemRow);
    bankFields = new QWidget(this);
    auto* bankForm = new QFormLayout(bankFields);
    bankForm->setContentsMargins(0, 0, 0, 0);
    bankForm->addRow(QStringLiteral("银行帐号："), Text3);
    bankForm->addRow(QStringLiteral("银行全名："), Text4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(bankFields);
    layout->addStretch();
    layout->addLayout(buttons);

    // clicked is sent for the user's click but not for setChecked, so load has to call
    // OfferAccounts itself after it sets the kind.
    connect(bankOption, &QRadioButton::clicked, this, [this] { OfferAccounts(); });
    connect(cashOption, &QRadioButton::clicked, this, [this] { OfferAccounts(); });
    // activated is sent for the user's choice, even of the entry already shown, and not for
    // setCurrentIndex. ChooseAccount can therefore set the index without being called again, and
    // choosing the same account once more still empties the item.
    connect(Combo1, &QComboBox::activated, this, [this](int index) { ChooseAccount(index); });
    connect(Command3, &QPushButton::clicked, this, [this] { PickItem(); });
    connect(ok, &QPushButton::clicked, this, [this] { Save(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Kv_XianJinYinHangBianJi::fitHeight()
{
    // The cash kind has no bank fields: the window shrinks by their height.
    bankFields->setVisible(bankOption->isChecked());
    // The setFixedSize of the previous call left minimum and maximum equal. Both are released
    // before the layout is measured again.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The layout caches its sizes, so it is made to measure the fields now visible. The height is
    // the larger of the two measures plus 12: a hint of 210 and a minimum of 230 give a window of
    // 400 by 242.
    layout()->invalidate();
    layout()->activate();
    setFixedSize(400, qMax(sizeHint().height(), layout()->totalMinimumSize().height()) + 12);
}

// Combo1 and codes are refilled together, entry for entry, because ChooseAccount and Save find the
// code by the combo's index. A kind without accounts passes -1, which clears the class and the
// item too.
void Kv_XianJinYinHangBianJi::OfferAccounts()
{
    const auto offered = JxcCashBank::OfferedAccounts(bankOption->isChecked() ? JxcCashBank::kBank : JxcCashBank::kCash);
    Combo1->clear();
    codes.clear();
    for (const auto& a : offered) {
        Combo1->addItem(a.name);
        codes << a.code;
    }
    ChooseAccount(codes.isEmpty() ? -1 : 0);
    fitHeight();
}

// Another account may have another class, so the item picked before is dropped, both its code in
// Text5 and its name in Text2.
void Kv_XianJinYinHangBianJi::ChooseAccount(int index)
{
    Combo1->setCurrentIndex(index);
    showClass(index >= 0 ? JxcCashBank::AuxClass(codes[index]) : QString());
    Text5->clear();
    Text2->clear();
}

// Label5 is more than a caption: PickItem and Save read the class back from its text, so it must
// hold the bare class name. An empty class hides the whole item row.
void Kv_XianJinYinHangBianJi::showClass(const QString& klass)
{
    Label5->setText(klass);
    for (QWidget* w : {static_cast<QWidget*>(Label5), static_cast<QWidget*>(Text2), static_cast<QWidget*>(Command3)})
        w->setVisible(!klass.isEmpty());
    fitHeight();
}

void Kv_XianJinYinHangBianJi::PickItem()
{
    UIBasic::PickAuxItemToTextBox(Text5, Label5->text(), QStringLiteral("进销存"));
    Text2->setText(KvJxc::AuxItemNameOrWarn(Label5->text(), Text5->text()));
    Text2->setFocus();
}

void Kv_XianJinYinHangBianJi::load()
{
    setWindowTitle(ZhangHu.isEmpty() ? QStringLiteral("现金银行--增加") : QStringLiteral("现金银行--修改"));
    JxcCashBank::Account account;
    // Taken before the row is read, so that a change made meanwhile shows at the save.
    loadedDigest_ = ZhangHu.isEmpty() ? QByteArray() : JxcCashBank::Digest(ZhangHu);
    if (ZhangHu.isEmpty() || !JxcCashBank::Find(ZhangHu, account)) {
        OfferAccounts();
        return;
    }
    Text1->setText(account.name);
    (account.kind == JxcCashBank::kCash ? cashOption : bankOption)->setChecked(true);
    // The kind must be set before this call, which reads it. The call also selects the first
    // account and empties the item, so the stored account, class and item are filled in
    // afterwards.
    OfferAccounts();
    const int index = int(codes.indexOf(account.code));
    if (index >= 0)
        Combo1->setCurrentIndex(index);
    Text3->setText(account.bankAccount);
    Text4->setText(account.bankName);
    showClass(account.klass);
    Text5->setText(account.itemCode);
    if (!account.klass.isEmpty())
        Text2->setText(KvJxc::AuxItemNameOrWarn(account.klass, account.itemCode));
}

// Returns true only when the store took the account. The texts go over as they stand and the store
// does the checking; a refusal with an empty message ends the save without a message box.
bool Kv_XianJinYinHangBianJi::Save()
{
    JxcCashBank::Account account{Text1->text(), bankOption->isChecked() ? JxcCashBank::kBank : JxcCashBank::kCash,
                                 Text3->text(), Text4->text(),
                                 Combo1->currentIndex() >= 0 ? codes.value(Combo1->currentIndex()) : QString(),
                                 Label5->text(), Text5->text()};
    JxcCashBank::Refusal refusal;
    try {
        refusal = JxcCashBank::Save(ZhangHu, loadedDigest_, account);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    if (refusal.refused) {
        if (!refusal.message.isEmpty())
            say(refusal.message, refusal.icon);
        // The duplicate name is recognised by the wording of the refusal, so this text must match
        // the store's message character for character.
        if (refusal.message == QStringLiteral("帐户名称不能重复！")) {
            Text1->setFocus();
            Text1->selectAll();
        }
        return false;
    }
    // The list is optional in the constructor; without one there is nothing to rebuild.
    if (list_)
        list_->Ini_Grid();
    // A modification closes the dialog. An addition empties the texts for the next account but
    // leaves the kind, the ledger account and the class as they were.
    if (!ZhangHu.isEmpty()) {
        accept();
        return true;
    }
    for (QLineEdit* box : {Text1, Text2, Text3, Text4, Text5})
        box->clear();
    Text1->setFocus();
    // The emptied form becomes the new reference, so the account just stored no longer counts as a
    // change.
    shown_->remember();
    return true;
}

void Kv_XianJinYinHangBianJi::reject()
{
    if (shown_->mayLeave([this] { return Save(); }))
        QDialog::reject();
}
