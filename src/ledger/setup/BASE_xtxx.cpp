// The book options window. Nothing reaches qpls, AutoBakInfo, m4box, xjsfs or the registry before
// 确定, and then all of it in one transaction.
#include "ledger/setup/BASE_xtxx.h"

#include "ledger/setup/BASE_ztxx_jsfs_Edit.h"
#include "ledger/setup/BASE_ztxx_pzlb_Edit.h"
#include "ledger/store/ChartSql.h"
#include "ledger/store/SettlementMethodEditor.h"
#include "ledger/setup/SetupForms.h"
#include "ledger/store/VoucherWordEditor.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FormControls.h"
#include "platform/settings/Settings.h"
#include "core/FormRegistry.h"
#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

// Shows a book's options on two tabs and saves them together. Form_Load fills the controls from
// the database and the registry, then applies the operator's right, which the editing methods and
// Confirm check again. Edits to voucher words and settlement methods collect in changes_ while the
// two lists mirror them. Confirm passes the digest taken at loading, the shown values and changes_
// to BookSettings::Save, and on success writes the registry and refreshes the program's decimal
// digits.
CORVANE_REGISTER_FORM(BASE_xtxx)

namespace {

constexpr int kParametersHelpTopic = 830;
constexpr int kVouchersHelpTopic = 840;
const QString kNotStarted = QStringLiteral("尚未启用");

// The decimals change only through the arrows: the text itself is read-only.
class DigitsBox : public QSpinBox {
public:
    DigitsBox(const QString& name, int minimum, int maximum, QWidget* parent) : QSpinBox(parent)
    {
        setObjectName(name);
        setRange(minimum, maximum);
        lineEdit()->setReadOnly(true);
        lineEdit()->setMaxLength(1);
        setFixedWidth(64);
    }
};

// Year 2024 and month 3 give "2024年第3期".
QString periodText(const QVariant& year, const QVariant& month)
{
    return chart::text(year) + QStringLiteral("年第") + chart::text(month) + QStringLiteral("期");
}

// The start period of a module from the first row of its start table, or "尚未启用".
QString moduleStart(const QString& table)
{
    // The table is looked for first because a book may lack it, and querying a missing table would
    // fail. A missing table and an empty one both read as not started. The name goes into the SQL
    // as it is, so callers pass fixed names only.
    if (!mdlDAO::TableExists(table))
        return kNotStarted;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT BeginYear, BeginUe FROM %1;").arg(table), jet::dbOpenSnapshot);
    return rs->eof() ? kNotStarted : periodText(rs->field(0), rs->field(1));
}

void fillList(QListWidget* list, const QStringList& entries)
{
    list->clear();
    list->addItems(entries);
    // Selecting the first entry gives the modify and delete buttons a line to work on at once.
    if (list->count() > 0)
        list->setCurrentRow(0);
}

// What the window shows of the settings and writes back at 确定.
QString selectedText(const QListWidget* list)
{
    const QListWidgetItem* item = list->currentItem();
    // A line that is current but not selected counts as no choice, so callers treat an empty text
    // as nothing to do.
    return item && item->isSelected() ? item->text() : QString();
}

} // namespace

BASE_xtxx::BASE_xtxx(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("BASE_xtxx"));
    setWindowTitle(QStringLiteral("账套选项"));
    // The controls must exist before Form_Load, which fills them, and before applyRight in the
    // handler, which looks buttons up by name.
    buildControls();
    try {
        Form_Load();
    } catch (const std::exception& error) {
        // After a failed load the controls may hold defaults instead of the book's values.
        // Withdrawing the right keeps Confirm from writing those over the stored settings.
        mayChange_ = false;
        applyRight();
        mdlGlobal::ShowError(error);
    }
}

BASE_xtxx::~BASE_xtxx() = default;

void BASE_xtxx::buildControls()
{
    using ui::NamedButton;
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabOptions"));

    auto* parameters = new QWidget;
    parameters->setProperty("HelpContextID", kParametersHelpTopic);
    auto* facts = new QGridLayout(parameters);
    int row = 0;
    // Adds a row with a caption and an empty value label, and files the label under the caption.
    // loadFacts and Fact find it by that same text, colon included; a caption used in loadFacts
    // but not added here would give a null label. The row counter is captured by reference, so
    // each call moves on to the next row.
    const auto addFact = [&](const QString& caption) {
        auto* value = new QLabel(parameters);
        facts->addWidget(new QLabel(caption, parameters), row, 0);
        facts->addWidget(value, row++, 1, 1, 3);
        facts_.insert(caption, value);
    };
    txtName_ = setupforms::newTextBox(QStringLiteral("txtName"), 20, setupforms::kNameRefused, parameters);
    txtController_ = setupforms::newTextBox(QStringLiteral("txtController"), 8, setupforms::kNameRefused, parameters);
    facts->addWidget(new QLabel(QStringLiteral("账套名称："), parameters), row, 0);
    facts->addWidget(txtName_, row++, 1, 1, 3);
    facts->addWidget(new QLabel(QStringLiteral("财务主管："), parameters), row, 0);
    facts->addWidget(txtController_, row++, 1, 1, 3);
    for (const char* caption : {"科目级数：", "记账本位币：", "科目代码结构：", "会计期间个数：", "账套启用期间：",
                                "当前会计期间：", "固定资产启用期间：", "进销存启用期间：", "往来管理启用期间："})
        addFact(QString::fromUtf8(caption));
    updQty_ = new DigitsBox(QStringLiteral("updQty"), 0, 9, parameters);
    updPrice_ = new DigitsBox(QStringLiteral("updPrice"), 0, 9, parameters);
    // The exchange rate needs at least one decimal, while quantity and price may have none.
    updRate_ = new DigitsBox(QStringLiteral("updRate"), 1, 8, parameters);
    facts->addWidget(new QLabel(QStringLiteral("数量小数位数："), parameters), row, 0);
    auto* digits = new QHBoxLayout;
    digits->addWidget(updQty_);
    digits->addSpacing(24);
    digits->addWidget(new QLabel(QStringLiteral("单价小数位数："), parameters));
    digits->addWidget(updPrice_);
    digits->addStretch();
    facts->addLayout(digits, row++, 1, 1, 3);
    facts->addWidget(new QLabel(QStringLiteral("汇率小数位数："), parameters), row, 0);
    facts->addWidget(updRate_, row++, 1, Qt::AlignLeft);
    updInterval_ = new QSpinBox(parameters);
    updInterval_->setObjectName(QStringLiteral("updInterval"));
    updInterval_->setRange(1, 30);
    // An emptied or zero interval becomes one day at once, rather than the box falling back later to
    // the value it had.
    if (auto* field = updInterval_->findChild<QLineEdit*>()) {
        // textEdited fires for the user's typing only, so the setText below doesn't call this
        // again. The text is also selected: after clearing the box, typing 7 replaces the 1 and
        // gives 7, not 17.
        connect(field, &QLineEdit::textEdited, updInterval_, [field](const QString& text) {
            if (vb::Val(text) != 0)
                return;
            field->setText(QStringLiteral("1"));
            field->selectAll();
        });
    }
    auto* interval = new QHBoxLayout;
    interval->addWidget(new QLabel(QStringLiteral("账套每隔"), parameters));
    interval->addWidget(updInterval_);
    interval->addWidget(new QLabel(QStringLiteral("天自动备份"), parameters));
    interval->addStretch();
    facts->addLayout(interval, row++, 0, 1, 4);
    facts->setColumnStretch(1, 1);
    // The empty row after the last one takes up spare height and keeps the rows above together at
    // the top.
    facts->setRowStretch(row, 1);

    auto* vouchers = new QWidget;
    vouchers->setProperty("HelpContextID", kVouchersHelpTopic);
    chkAudit_ = new QCheckBox(QStringLiteral("凭证过账前必须经过审核"), vouchers);
    chkRenumber_ = new QCheckBox(QStringLiteral("修改凭证时，允许改变凭证号"), vouchers);
    chkQuantity_ = new QCheckBox(QStringLiteral("输入凭证时科目属性为“数量三栏账”的必须输入数量"), vouchers);
    chkHint_ = new QCheckBox(QStringLiteral("输入凭证时显示提示框"), vouchers);
    // Although hidden, the box still takes part: loadSettings sets it from the registry and
    // Confirm writes it back, so a stored "0" comes through as "0".
    chkHint_->hide();
    // Builds a list with its three buttons and hands the list back through the reference. The key
    // ends each object name: "Pzz" gives lstPzz, cmdAddPzz, cmdModifyPzz and cmdDeletePzz, the
    // names that the connects below and applyRight look up.
    const auto listFrame = [&](const QString& caption, QListWidget*& list, const QString& key) {
        auto* frame = new QGroupBox(caption, vouchers);
        list = new QListWidget(frame);
        list->setObjectName(QStringLiteral("lst") + key);
        auto* buttons = new QVBoxLayout;
        buttons->addWidget(NamedButton(QStringLiteral("增加..."), QStringLiteral("cmdAdd") + key, frame));
        buttons->addWidget(NamedButton(QStringLiteral("修改..."), QStringLiteral("cmdModify") + key, frame));
        buttons->addWidget(NamedButton(QStringLiteral("删除"), QStringLiteral("cmdDelete") + key, frame));
        buttons->addStretch();
        auto* layout = new QHBoxLayout(frame);
        layout->addWidget(list, 1);
        layout->addLayout(buttons);
        return frame;
    };
    auto* lists = new QHBoxLayout;
    lists->addWidget(listFrame(QStringLiteral("凭证字"), lstPzz_, QStringLiteral("Pzz")));
    lists->addWidget(listFrame(QStringLiteral("结算方式"), lstJsfs_, QStringLiteral("Jsfs")));
    auto* voucherLayout = new QVBoxLayout(vouchers);
    for (QCheckBox* box : {chkAudit_, chkRenumber_, chkQuantity_, chkHint_})
        voucherLayout->addWidget(box);
    voucherLayout->addLayout(lists, 1);

    // The pages have no parent until they are added here. The button() lookups below search the
    // window's children, so they must come after this.
    tabs_->addTab(parameters, QStringLiteral("账套参数"));
    tabs_->addTab(vouchers, QStringLiteral("凭证处理"));

    auto* ok = NamedButton(QStringLiteral("确定"), QStringLiteral("cmdOK"), this);
    auto* cancel = NamedButton(QStringLiteral("取消"), QStringLiteral("cmdCancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cancel, &QPushButton::clicked, this, [this] { Cancel(); });
    connect(button(QStringLiteral("cmdAddPzz")), &QPushButton::clicked, this, [this] { AddWord(); });
    connect(button(QStringLiteral("cmdModifyPzz")), &QPushButton::clicked, this, [this] { ModifyWord(); });
    connect(button(QStringLiteral("cmdDeletePzz")), &QPushButton::clicked, this, [this] { DeleteWord(); });
    connect(button(QStringLiteral("cmdAddJsfs")), &QPushButton::clicked, this, [this] { AddMethod(); });
    connect(button(QStringLiteral("cmdModifyJsfs")), &QPushButton::clicked, this, [this] { ModifyMethod(); });
    connect(button(QStringLiteral("cmdDeleteJsfs")), &QPushButton::clicked, this, [this] { DeleteMethod(); });
    // The lists stay enabled without the right so that they can be read, which is why a double
    // click has to check it.
    connect(lstPzz_, &QListWidget::itemDoubleClicked, this, [this] {
        if (mayChange_)
            ModifyWord();
    });
    connect(lstJsfs_, &QListWidget::itemDoubleClicked, this, [this] {
        if (mayChange_)
            ModifyMethod();
    });
}

void BASE_xtxx::Form_Load()
{
    mdlGlobal::FixSystemFonts(this);
    tabs_->setCurrentIndex(0);
    loadSettings();
    loadFacts();
    loadLists();
    // The right comes last, so an operator without it still sees every option filled in. An
    // exception before this point is handled in the constructor, which withdraws the right.
    mayChange_ = mdlGlobal::HasRight(QStringLiteral("x25"));
    applyRight();
}

void BASE_xtxx::loadSettings()
{
    // Kept for BookSettings::Save as the state this window started from. It is taken before the
    // row is read, because the other order could pair older shown values with a newer digest.
    loadedSettings_ = BookSettings::Digest();
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM qpls"), jet::dbOpenSnapshot);
    // Without a settings row the controls keep their initial values.
    if (rs->eof())
        return;
    const auto field = [&](const char* name) { return rs->field(QString::fromLatin1(name)); };
    txtName_->setText(chart::text(field("gc")));
    txtController_->setText(chart::text(field("kjmonitor")));
    // An empty field reads as 0, and setValue holds any number within the box's range, so 12 would
    // show as 9.
    updQty_->setValue(int(vb::Val(chart::text(field("slxsws")))));
    updPrice_->setValue(int(vb::Val(chart::text(field("djxsws")))));
    const int rateDigits = int(vb::Val(chart::text(field("hlxsws"))));
    // A missing or zero rate setting shows as 4 decimals; a stored 6 stays 6.
    updRate_->setValue(rateDigits > 0 ? rateDigits : 4);
    // An empty field counts as switched off; the next line treats its field the same way.
    chkAudit_->setChecked(vb::CBool(vb::Nz(field("idpass"), false)));
    chkRenumber_->setChecked(vb::CBool(vb::Nz(field("modiidword"), false)));
    // This option is kept as text, and anything but "1" means off.
    chkQuantity_->setChecked(chart::text(field("insertsl")) == QStringLiteral("1"));
    // The registry holds the opposite sense: "0" for hiding means the hint is shown. With no entry
    // the default "0" checks the box.
    chkHint_->setChecked(settings::GetSetting(QStringLiteral("Corvane"), QStringLiteral("InfoA"),
                                              QStringLiteral("HideMessage"), QStringLiteral("0"))
                         == QStringLiteral("0"));
    // A book may lack this table or have no row in it; the interval then stays at the box's
    // minimum of one day. A stored 45 would be held to 30.
    if (mdlDAO::TableExists(QStringLiteral("AutoBakInfo"))) {
        auto days = mdlDAO::OpenRecordset(QStringLiteral("SELECT [IntervalDays] FROM [AutoBakInfo];"), jet::dbOpenSnapshot);
        if (!days->eof())
            updInterval_->setValue(int(vb::Val(chart::text(days->field(0)))));
    }
}

void BASE_xtxx::loadFacts()
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM qpls"), jet::dbOpenSnapshot);
    if (rs->eof())
        return;
    const auto field = [&](const QString& name) { return rs->field(name); };
    const auto show = [&](const char* caption, const QString& value) { facts_.value(QString::fromUtf8(caption))->setText(value); };
    const int levels = int(vb::Val(chart::text(field(QStringLiteral("kmjs")))));
    show("科目级数：", chart::text(field(QStringLiteral("kmjs"))));
    show("记账本位币：", chart::text(field(QStringLiteral("biming"))));
    // The level count picks the columns km1 to km6, so a count outside 1 to 6 is not followed and
    // the structure line stays blank. With 3 levels of 4, 2 and 2 digits the line reads "(4-2-2)".
    if (levels >= 1 && levels <= 6) {
        QStringList lengths;
        for (int level = 1; level <= levels; ++level)
            lengths << chart::text(field(QStringLiteral("km") + QString::number(level)));
        show("科目代码结构：", u'(' + lengths.join(u'-') + u')');
    }
    show("会计期间个数：", QStringLiteral("12"));
    show("账套启用期间：", periodText(field(QStringLiteral("ztBeginYear")), field(QStringLiteral("ztBeginMonth"))));
    show("当前会计期间：", periodText(field(QStringLiteral("ij")), field(QStringLiteral("ue"))));
    show("固定资产启用期间：", moduleStart(QStringLiteral("GDZCInitialize")));
    show("进销存启用期间：", moduleStart(QStringLiteral("jxcinitialize")));
    // The column is looked for first because a book may lack it. Its month is read only when the
    // year is filled in.
    const QString dealingsYear = rs->fieldIndex(QStringLiteral("wlqyn")) >= 0 ? chart::text(field(QStringLiteral("wlqyn"))) : QString();
    show("往来管理启用期间：", dealingsYear.isEmpty() ? kNotStarted : periodText(dealingsYear, field(QStringLiteral("wlqyy"))));
}

void BASE_xtxx::loadLists()
{
    // From here on, edits work on changes_ and not on the database, until Confirm saves them. The
    // list shows each word's present name, while its stored name stays in changes_ for DeleteWord.
    changes_.Load();
    QStringList names;
    for (const BookOptionsChanges::Word& word : changes_.Words())
        names << word.name;
    fillList(lstPzz_, names);
    fillList(lstJsfs_, changes_.Methods());
}

void BASE_xtxx::applyRight()
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtName_, txtController_, chkAudit_, chkRenumber_, chkQuantity_})
        w->setEnabled(mayChange_);
    // Two settlement method buttons are left out here because they also depend on the list having
    // entries; UpdateJsfsButtons sets them.
    for (const char* name : {"cmdOK", "cmdAddPzz", "cmdModifyPzz", "cmdDeletePzz", "cmdAddJsfs"})
        button(QString::fromLatin1(name))->setEnabled(mayChange_);
    UpdateJsfsButtons();
}

void BASE_xtxx::UpdateJsfsButtons()
{
    // To be called again whenever the right or the number of methods changes, as applyRight,
    // openMethodEditor and DeleteMethod do.
    const bool hasEntries = mayChange_ && lstJsfs_->count() > 0;
    button(QStringLiteral("cmdModifyJsfs"))->setEnabled(hasEntries);
    button(QStringLiteral("cmdDeleteJsfs"))->setEnabled(hasEntries);
}

QString BASE_xtxx::Fact(const QString& caption) const
{
    const QLabel* label = facts_.value(caption);
    // A caption that was never added gives an empty text.
    return label ? label->text() : QString();
}

QPushButton* BASE_xtxx::button(const QString& name) const { return findChild<QPushButton*>(name); }

void BASE_xtxx::Confirm()
{
    // The disabled button already blocks a click; this also stops a direct call.
    if (!mayChange_)
        return;
    // Trailing blanks are dropped before the test, so a name made only of blanks is refused.
    // shownSettings trims the same way, so the text tested is the text saved.
    if (vb::RTrim(txtName_->text()).isEmpty()) {
        dialogs::MsgBox(QStringLiteral("请输入账套名称！"), dialogs::vbCritical, chart::kTitle);
        txtName_->setFocus();
        return;
    }
    if (vb::RTrim(txtController_->text()).isEmpty()) {
        dialogs::MsgBox(QStringLiteral("请输入财务主管！"), dialogs::vbCritical, chart::kTitle);
        txtController_->setFocus();
        return;
    }
    QString refusal;
    try {
        // Refusal and failure take separate paths: a returned text is shown as a refusal, an
        // exception as an error. Both leave the window open with changes_ still pending.
        refusal = BookSettings::Save(loadedSettings_, shownSettings(), changes_);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error); // nothing was stored; the window keeps what was typed
        return;
    }
    if (!refusal.isEmpty()) {
        mdlGlobal::ShowRefusal(refusal);
        return;
    }
    // The registry is not part of the transaction: it follows only a stored book.
    settings::SaveSetting(QStringLiteral("Corvane"), QStringLiteral("InfoA"), QStringLiteral("HideMessage"),
                          chkHint_->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    // Reads the digits again for the running program; before the save it would have loaded the old
    // ones.
    mdlGlobal::LoadDecimalDigits();
    accept();
}

// Collects what goes into the book's transaction. The hint box is missing because its value
// belongs to the registry, which Confirm writes separately.
BookSettings::Values BASE_xtxx::shownSettings() const
{
    BookSettings::Values v;
    v.name = vb::RTrim(txtName_->text());
    v.controller = vb::RTrim(txtController_->text());
    v.audit = chkAudit_->isChecked();
    v.renumber = chkRenumber_->isChecked();
    v.quantity = chkQuantity_->isChecked();
    v.backupDays = updInterval_->value();
    v.quantityDigits = updQty_->value();
    v.priceDigits = updPrice_->value();
    v.rateDigits = updRate_->value();
    return v;
}

void BASE_xtxx::Cancel()
{
    reject();
}

void BASE_xtxx::openWordEditor(bool modify)
{
    // The editor is given only this window and no mode, so the mode has to be set before it is
    // constructed.
    ReworkPzz = modify;
    try {
        BASE_ztxx_pzlb_Edit editor(this);
        dialogs::ShowModal(editor);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void BASE_xtxx::openMethodEditor(bool modify)
{
    ReworkJsfs = modify;
    try {
        BASE_ztxx_jsfs_Edit editor(this);
        dialogs::ShowModal(editor);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    // Adding the first method must enable the modify and delete buttons. The word list needs no
    // such step, since its buttons depend on the right alone.
    UpdateJsfsButtons();
}

void BASE_xtxx::AddWord()
{
    if (mayChange_)
        openWordEditor(false);
}

void BASE_xtxx::ModifyWord()
{
    if (mayChange_ && !selectedText(lstPzz_).isEmpty())
        openWordEditor(true);
}

void BASE_xtxx::AddMethod()
{
    if (mayChange_)
        openMethodEditor(false);
}

void BASE_xtxx::ModifyMethod()
{
    if (mayChange_ && !selectedText(lstJsfs_).isEmpty())
        openMethodEditor(true);
}

// The refusal asks the stored rows early, under the word as stored; 确定 asks them again.
void BASE_xtxx::DeleteWord()
{
    const QString fullName = selectedText(lstPzz_);
    const BookOptionsChanges::Word* shown = changes_.FindWord(fullName);
    // The last remaining word can't be deleted, so the book keeps at least one. A line that
    // changes_ doesn't know is left alone as well.
    if (!mayChange_ || lstPzz_->count() < 2 || fullName.isEmpty() || !shown)
        return;
    try {
        // A word renamed in this window is still used by stored rows under its old name, so that
        // name is asked about. A word without a stored name has nothing to ask, and the query is
        // skipped.
        const QString stored = shown->stored;
        if (const QString refusal = stored.isEmpty() ? QString() : VoucherWordEditor::DeletionRefusal(stored); !refusal.isEmpty()) {
            mdlGlobal::ShowRefusal(refusal);
            return;
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    if (dialogs::MsgBox(QStringLiteral("真的想删除吗？"), dialogs::vbYesNo | dialogs::vbExclamation, chart::kTitle) != dialogs::vbYes) {
        changes_.EnsureDefaultWord();
        return;
    }
    // changes_ and the list must lose the same word, because later lookups go by the text of the
    // list line.
    changes_.DeleteWord(fullName);
    // The row is read before removal, since the current row can move once the item is gone.
    // takeItem hands the item over, so it has to be deleted here.
    const int row = lstPzz_->currentRow();
    delete lstPzz_->takeItem(row);
    setupforms::selectAfterRemoval(lstPzz_, row, true);
}

void BASE_xtxx::DeleteMethod()
{
    const QString name = selectedText(lstJsfs_);
    if (!mayChange_ || name.isEmpty() || !changes_.Methods().contains(name))
        return;
    if (dialogs::MsgBox(QStringLiteral("真的想删除吗？"), dialogs::vbYesNo | dialogs::vbExclamation, chart::kTitle) != dialogs::vbYes)
        return;
    // Only the pending list changes here; the stored methods stay as they are until Confirm, and
    // cancelling the window drops the deletion.
    changes_.DeleteMethod(name);
    const int row = lstJsfs_->currentRow();
    delete lstJsfs_->takeItem(row);
    setupforms::selectAfterRemoval(lstJsfs_, row, true);
    // If that was the last method, this disables the modify and delete buttons.
    UpdateJsfsButtons();
}
