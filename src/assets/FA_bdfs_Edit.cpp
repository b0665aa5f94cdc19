/*
 * Edits one change method and hands it to the store, either as a new row or as a replacement of
 * the one named by SelectedName. The account drives the form: each change of its text looks the
 * account up and decides whether the item fields are shown and which category they take, and the
 * later steps rely on that state. Save checks the fields, then the account and item against the
 * database, then writes, and finally updates the owning list. Load must run after the members are
 * set, and leaving goes through a question about unsaved changes.
 */
#include "assets/FA_bdfs_Edit.h"

#include "assets/store/AssetTables.h"
#include "assets/store/AssetAuxItems.h"
#include "assets/store/AssetBaseData.h"
#include "core/LoadedRecord.h"
#include "assets/FA_bdfs.h"
#include "core/FormRegistry.h"
#include "core/UIBasic.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "core/mdlPUB.h"
#include "ledger/store/AuxCategories.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/ShownRecord.h"
#include "platform/vb/vb.h"
#include "vouchers/store/ACCT_Pub.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CORVANE_REGISTER_BOOK_FORM(FA_bdfs_Edit)

namespace {

QLineEdit* methodBox(const QString& name, int limit, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(limit);
    // All four text boxes are built here, so these two characters are refused in every one of
    // them.
    ui::RefuseCharacters(box, QStringLiteral("'|"));
    return box;
}


} // namespace

FA_bdfs_Edit::FA_bdfs_Edit(QWidget* owner, FA_bdfs* list) : QDialog(owner), list_(list)
{
    shown_ = new ui::ShownRecord(this);
    setObjectName(QStringLiteral("FA_bdfs_Edit"));
    name_ = methodBox(QStringLiteral("txtmingcheng"), 10, this);
    account_ = methodBox(QStringLiteral("txtkmdm"), 10, this);
    item_ = methodBox(QStringLiteral("txthskm"), 10, this);
    summary_ = methodBox(QStringLiteral("txtpzzy"), 40, this);
    fullName_ = new QLabel(this);
    fullName_->setObjectName(QStringLiteral("lblFullname"));
    itemLabel_ = new QLabel(this);
    itemLabel_->setObjectName(QStringLiteral("lblHsdm"));
    word_ = new QComboBox(this);
    word_->setObjectName(QStringLiteral("cmbpzz"));
    auto* accountButton = ui::NamedButton(QStringLiteral("..."), QStringLiteral("cmdkmdm"), this);
    itemButton_ = ui::NamedButton(QStringLiteral("..."), QStringLiteral("cmdhskm"), this);
    for (QPushButton* b : {accountButton, itemButton_})
        b->setFixedWidth(28);
    save_ = ui::NamedButton(QString(), QStringLiteral("cmdappend"), this);
    close_ = ui::NamedButton(QString(), QStringLiteral("cmdClose"), this);

    // These connections must exist before Load fills the boxes, since Load counts on
    // accountChanged having run by the time setText returns.
    connect(account_, &QLineEdit::textChanged, this, [this] { accountChanged(); });
    connect(item_, &QLineEdit::textChanged, this, [this] { itemChanged(); });
    connect(accountButton, &QPushButton::clicked, this, [this] { UIBasic::PickAccountToTextBox(account_, false); });
    connect(itemButton_, &QPushButton::clicked, this, [this] { pickItem(); });
    connect(save_, &QPushButton::clicked, this, [this] { Save(); });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    connect(name_, &QLineEdit::returnPressed, account_, qOverload<>(&QWidget::setFocus));
    // The target is chosen when Enter is pressed, not when the form is built, because the item box
    // may be hidden for the current account.
    connect(account_, &QLineEdit::returnPressed, this, [this] { (itemShown_ ? static_cast<QWidget*>(item_) : word_)->setFocus(); });
    connect(item_, &QLineEdit::returnPressed, word_, qOverload<>(&QWidget::setFocus));
    connect(summary_, &QLineEdit::returnPressed, save_, qOverload<>(&QWidget::setFocus));
    word_->installEventFilter(this);

    auto* grid = new QGridLayout;
    const auto row = [&](int r, const QString& caption, QWidget* field, QWidget* button = nullptr) {
        grid->addWidget(new QLabel(caption, this), r, 0);
        grid->addWidget(field, r, 1);
        if (button)
            grid->addWidget(button, r, 2);
    };
    row(0, QStringLiteral("名称："), name_);
    row(1, QStringLiteral("对应科目："), account_, accountButton);
    grid->addWidget(fullName_, 2, 1, 1, 2);
    grid->addWidget(itemLabel_, 3, 0);
    grid->addWidget(item_, 3, 1);
    grid->addWidget(itemButton_, 3, 2);
    row(4, QStringLiteral("凭证字："), word_);
    row(5, QStringLiteral("凭证摘要："), summary_);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(save_);
    buttons->addWidget(close_);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
    mdlGlobal::FixSystemFonts(this);
    resize(460, 240);
    // The account box is still empty and has sent no signal, so this call puts the item fields and
    // the name label into their hidden state.
    accountChanged();
}

// Enter on the voucher word goes on to the summary (a closed list takes no Enter of its own).
bool FA_bdfs_Edit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == word_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            summary_->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Runs on every change of the text, so typing 1001 looks up 1, 10, 100 and 1001 in turn. A code
// that matches no account hides the name label and the item fields again.
void FA_bdfs_Edit::accountChanged()
{
    const QString code = vb::RTrim(account_->text());
    // The state is reset before the query, so a failed lookup ends up the same as an unknown
    // account rather than keeping the previous account's category.
    itemShown_ = false;
    accountName_.clear();
    category_.clear();
    bool found = false;
    try {
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT facctid, kmname, fzhsxm FROM qpyeyjlj WHERE facctid = ")
                                        + mdlDAO::QuoteSql(code));
        found = !code.isEmpty() && !rs->eof();
        if (found) {
            accountName_ = AssetTables::TextOf(rs->field(1));
            const QString category = AssetTables::TextOf(rs->field(2));
            // Only a value that IsCategory accepts turns the item fields on; with any other
            // content category_ stays empty.
            itemShown_ = AuxCategories::IsCategory(category);
            if (itemShown_)
                category_ = category;
        }
    } catch (const std::exception& error) {
        // The error is logged instead of shown because this runs while the user types, and a
        // message box would interrupt each keystroke.
        mdlGlobal::LogError(mdlGlobal::DescribeError(error));
    }
    itemLabel_->setText(category_ + QStringLiteral("代码:"));
    for (QWidget* w : {static_cast<QWidget*>(itemLabel_), static_cast<QWidget*>(item_), static_cast<QWidget*>(itemButton_)})
        w->setVisible(itemShown_);
    // An item code belongs to the previous account's category, so it is dropped. Clearing a filled
    // box runs itemChanged at once, which is why the account name and category must already be the
    // new ones here.
    item_->clear();
    fullName_->setVisible(found);
    fullName_->setText(accountName_);
}

// Extends the account's name by the item's: account name A and item name B show as A-B. An unknown
// item, or a failed lookup, falls back to the account name alone.
void FA_bdfs_Edit::itemChanged()
{
    if (!itemShown_)
        return;
    std::optional<QString> name;
    try {
        name = AssetAuxItems::ItemName(category_, vb::RTrim(item_->text()));
    } catch (const std::exception& error) {
        mdlGlobal::LogError(mdlGlobal::DescribeError(error));
    }
    fullName_->setText(name ? accountName_ + u'-' + *name : accountName_);
}

// Talks to the picker through globals: the caller and the category go in before it is shown, and
// the chosen code is read from gstrPickResult as soon as ShowByName returns. An empty result
// leaves the typed item as it is.
void FA_bdfs_Edit::pickItem()
{
    mdlGlobal::gstrPickCaller = QStringLiteral("固定资产");
    mdlGlobal::gstrPickClass = category_;
    FormRegistry::ShowByName(QStringLiteral("BASE_hsxm"), this, {{QStringLiteral("AcctiveItem"), vb::Trim(item_->text())}});
    if (!mdlGlobal::gstrPickResult.isEmpty())
        item_->setText(mdlGlobal::gstrPickResult);
    // Reset after use so that a later reader of this global does not take this choice for its own.
    mdlGlobal::gstrPickResult.clear();
}

// In add mode only the captions and the voucher words are set and the first word is preselected;
// modify mode goes on to read the row of SelectedName.
void FA_bdfs_Edit::Load()
{
    setWindowTitle(IsModify ? QStringLiteral("变动方式修改") : QStringLiteral("变动方式增加"));
    save_->setText(IsModify ? QStringLiteral("确定") : QStringLiteral("增加"));
    close_->setText(IsModify ? QStringLiteral("取消") : QStringLiteral("关闭"));
    try {
        mdlPUB::FillComboFromTable(word_, QStringLiteral("m4box"), QStringLiteral("lb"), QString(), QString(), QString(), true);
        if (word_->count() > 0)
            word_->setCurrentIndex(0);
        if (!IsModify)
            return;
        // the digest before the read: a change made between the two is refused at the save
        loaded_ = loadedrecord::Fingerprint(AssetBaseData::ChangeMethodSql(SelectedName));
        auto rs = mdlDAO::OpenRecordset(AssetBaseData::ChangeMethodSql(SelectedName));
        if (rs->eof())
            return;
        name_->setText(AssetTables::TextOf(rs->field(QStringLiteral("name"))));
        // setText runs accountChanged before it returns, which sets itemShown_ and category_ and
        // empties the item box. The account must therefore be filled before the item; the other
        // way round the item would be wiped.
        account_->setText(AssetTables::TextOf(rs->field(QStringLiteral("object"))));
        if (itemShown_)
            item_->setText(AssetTables::TextOf(rs->field(QStringLiteral("fobjid"))));
        // A stored word that is not in the list gives index -1 and an empty selection, which Save
        // then refuses until a word is chosen.
        word_->setCurrentIndex(word_->findText(AssetTables::TextOf(rs->field(QStringLiteral("credence"))), Qt::MatchExactly));
        summary_->setText(AssetTables::TextOf(rs->field(QStringLiteral("abstract"))));
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

// Returns false in every case, so that Save can report, move the focus and leave in a single
// statement.
bool FA_bdfs_Edit::refuse(const QString& message, int icon, QWidget* focus)
{
    dialogs::MsgBox(message, icon, dialogs::defaultTitle());
    focus->setFocus();
    return false;
}

// An empty account skips the account checks. Database errors are not caught here but reach the
// handler in Save.
QString FA_bdfs_Edit::accountRefusal(QWidget*& focus) const
{
    const QString code = vb::RTrim(account_->text());
    // Set before the first possible return, so that a refusal comes with a box to focus; it moves
    // to the item box once the account has passed.
    focus = account_;
    if (!code.isEmpty()) {
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT kmxz FROM qpyeyjlj WHERE facctid = ") + mdlDAO::QuoteSql(code));
        if (rs->eof())
            return QStringLiteral("指定的会计科目不存在！");
        const QString kind = AssetTables::TextOf(rs->field(0));
        // A row that names this code in sjkm and has a blank kmbj makes the account a parent,
        // which is refused; rows with kmbj filled in do not count.
        if (mdlDAO::RecordExists(QStringLiteral("qpyeyjlj"), QStringLiteral("sjkm = ") + mdlDAO::QuoteSql(code)
                                                                  + QStringLiteral(" AND (kmbj IS NULL OR kmbj = '')")))
            return QStringLiteral("对应科目必须是一个明细科目！");
        if (kind == QStringLiteral("固定资产") || kind == QStringLiteral("累计折旧"))
            return QStringLiteral("变动方式对应的科目不能是【固定资产】和【累计折旧】科目！");
        // The chosen voucher word restricts the account: if its type is 收款凭证 or 付款凭证, an account
        // of kind 银行存款 or 现金科目 passes and other kinds are refused. Words of other types add no
        // restriction.
        const QString wordType = ACCT_Pub::VoucherWordType(word_->currentText());
        if ((wordType == QStringLiteral("收款凭证") || wordType == QStringLiteral("付款凭证"))
            && kind != QStringLiteral("现金科目") && kind != QStringLiteral("银行存款"))
            return QStringLiteral("收款凭证或付款凭证的对应科目只能为【银行存款】或【现金】科目！");
    }
    if (!itemShown_)
        return {};
    focus = item_;
    const QString item = vb::RTrim(item_->text());
    if (item.isEmpty())
        return QStringLiteral("请输入变动方式对应科目的核算项目！");
    // ItemName gives no value for a code that the category does not hold, which is what separates
    // an unknown item from a known one.
    if (!AssetAuxItems::ItemName(category_, item))
        return category_ + QStringLiteral("代码【") + item + QStringLiteral("】不存在！");
    return {};
}

// The checks that need only the form come first, then those that query the database, and the write
// comes last, so a refusal at any step leaves the list and the boxes untouched.
bool FA_bdfs_Edit::Save()
{
    const QString name = vb::RTrim(name_->text());
    if (name.isEmpty())
        return refuse(QStringLiteral("请输入变动方式名称！"), dialogs::vbCritical, name_);
    try {
        if (word_->currentText().isEmpty())
            return refuse(QStringLiteral("请选择变动方式的关联凭证字！"), dialogs::vbCritical, word_);
        if (word_->currentText().size() >= 5)
            return refuse(QStringLiteral("变动方式的关联凭证字不能超过两个字！"), dialogs::vbExclamation, word_);
        if (vb::RTrim(summary_->text()).isEmpty())
            return refuse(QStringLiteral("请输入生成凭证时的默认摘要！"), dialogs::vbCritical, summary_);
        QWidget* focus = nullptr;
        if (const QString refusal = accountRefusal(focus); !refusal.isEmpty())
            return refuse(refusal, dialogs::vbCritical, focus);
        // The store can still refuse after all checks have passed; its text is shown and the focus
        // goes to the name.
        if (const QString refusal = write(name); !refusal.isEmpty())
            return refuse(refusal, dialogs::vbExclamation, name_);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    QListWidget* list = list_ ? list_->lstBdfs() : nullptr;
    // The database is already written here. Modify mode renames the list's current entry in place
    // and closes through accept, which does not pass through reject and so asks nothing.
    if (IsModify) {
        if (list && list->currentItem())
            list->currentItem()->setText(name);
        accept();
        return true;
    }
    if (list)
        list->addItem(name);
    // Add mode empties the boxes for the next method but keeps the voucher word. Clearing a filled
    // account runs accountChanged, which empties and hides the item fields as well.
    name_->clear();
    account_->clear();
    summary_->clear();
    name_->setFocus();
    // Must follow the clearing: the emptied form becomes the state to compare with, so closing
    // right after an addition does not ask about changes.
    shown_->remember();
    return true;
}

// In modify mode SelectedName is the name the row was loaded under, while method.name carries the
// possibly changed one; the digest from Load goes along with them.
QString FA_bdfs_Edit::write(const QString& name)
{
    AssetBaseData::ChangeMethod method;
    method.addition = !list_ || list_->AdditionStyle();
    method.name = name;
    method.word = word_->currentText();
    method.summary = vb::RTrim(summary_->text());
    method.account = vb::RTrim(account_->text());
    // Item and class are filled together or left empty together, depending on whether the account
    // keeps items.
    method.item = itemShown_ ? vb::RTrim(item_->text()) : QString();
    method.itemClass = itemShown_ ? category_ : QString();
    return IsModify ? AssetBaseData::ModifyChangeMethod(SelectedName, loaded_, method) : AssetBaseData::AddChangeMethod(method);
}

void FA_bdfs_Edit::reject()
{
    if (shown_->mayLeave([this] { return Save(); }))
        QDialog::reject();
}
