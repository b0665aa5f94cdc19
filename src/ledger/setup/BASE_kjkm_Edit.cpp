// The account editor window.
#include "ledger/setup/BASE_kjkm_Edit.h"

#include "ledger/setup/BASE_kjkm.h"
#include "ledger/store/ChartSql.h"
#include "platform/jet/Jet.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ShownRecord.h"
#include "platform/vb/vb.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace {

// Edits one account in a dialog with two modes, fixed at construction from the chart window's
// ReworkSubject: adding accounts one after another, or modifying existing ones with a navigation
// bar. AccountEditor holds the field values and does the checking and storing; values travel from
// controls to its fields before each store and back after a load or an add. After a successful
// store the chart window's tree is updated to match, so the two windows show the same accounts.
// ShownRecord is told to remember the controls after a load or an add, and is asked on closing
// whether the window may be left.
constexpr int kEditorHelpTopic = 720;

QLineEdit* newBox(const QString& name, const QString& allowed, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    // Validators rather than key filters, so that a paste is held to the same characters.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(allowed), box));
    return box;
}

QComboBox* newList(const QString& name, const QStringList& entries, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(entries);
    return box;
}

// A text that is not in the list leaves the current choice alone, so a caller that wants a default
// sets it first, as controlsFromFields does with index 0.
void selectText(QComboBox* box, const QString& text)
{
    const int index = box->findText(text);
    if (index >= 0)
        box->setCurrentIndex(index);
}

} // namespace

BASE_kjkm_Edit::BASE_kjkm_Edit(BASE_kjkm* chart) : QDialog(chart), chart_(chart)
{
    shown_ = new ui::ShownRecord(this);
    setObjectName(QStringLiteral("BASE_kjkm_Edit"));
    // The mode must be known before Form_Load, which branches on it, and the editor must exist
    // before buildControls, which fills the currency and category lists from it.
    modifyMode_ = chart && chart->ReworkSubject;
    editor_ = std::make_unique<AccountEditor>();
    buildControls();
    Form_Load();
}

BASE_kjkm_Edit::~BASE_kjkm_Edit() = default;

void BASE_kjkm_Edit::buildControls()
{
    // Codes: letters and digits; names and units: no "-", "'" or "|", which split and quote codes.
    Text1_ = newBox(QStringLiteral("Text1"), QStringLiteral("[A-Za-z0-9]{0,15}"), this);
    txtZjm_ = newBox(QStringLiteral("txtZjm"), QStringLiteral("[A-Za-z0-9]{0,25}"), this);
    // The hyphen stands first after "^" and is therefore a literal character, not a range.
    Text3_ = newBox(QStringLiteral("Text3"), QStringLiteral("[^-'|]{0,20}"), this);
    Text4_ = newBox(QStringLiteral("Text4"), QStringLiteral("[^-'|]{0,5}"), this);
    Text1_->setAttribute(Qt::WA_InputMethodEnabled, false);
    txtZjm_->setAttribute(Qt::WA_InputMethodEnabled, false);
    Label7_ = new QLabel(this);
    Label7_->setObjectName(QStringLiteral("Label7"));
    Combo4_ = newList(QStringLiteral("Combo4"), AccountEditor::kKinds, this);
    Combo5_ = newList(QStringLiteral("Combo5"), AccountEditor::kPartnerAttributes, this);
    Combo6_ = newList(QStringLiteral("Combo6"), AccountEditor::kClasses, this);
    Combo1_ = newList(QStringLiteral("Combo1"), AccountEditor::kBookFormats, this);
    Combo2_ = newList(QStringLiteral("Combo2"), editor_->currencies(), this);
    Combo3_ = newList(QStringLiteral("Combo3"), editor_->categories(), this);
    classLabel_ = new QLabel(QStringLiteral("科目类别："), this);
    Option1_ = new QRadioButton(QStringLiteral("借方"), this);
    Option2_ = new QRadioButton(QStringLiteral("贷方"), this);
    Option3_ = new QRadioButton(QStringLiteral("不核算外币"), this);
    Option5_ = new QRadioButton(QStringLiteral("核算单一外币"), this);
    Check1_ = new QCheckBox(QStringLiteral("期末调汇"), this);
    Command1_ = new QPushButton(this);
    Command1_->setObjectName(QStringLiteral("Command1"));
    Command2_ = new QPushButton(this);
    Command2_->setObjectName(QStringLiteral("Command2"));
    // Enter is wired by hand below to move from box to box, so no button may take it as the
    // dialog's automatic default.
    Command1_->setAutoDefault(false);
    Command2_->setAutoDefault(false);
    // The groups make each pair of radio buttons exclusive on its own, whatever frame the buttons
    // are laid out in.
    auto* direction = new QButtonGroup(this);
    direction->addButton(Option1_);
    direction->addButton(Option2_);
    auto* currency = new QButtonGroup(this);
    currency->addButton(Option3_);
    currency->addButton(Option5_);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("科目代码："), this), 0, 0);
    top->addWidget(Text1_, 0, 1);
    top->addWidget(Label7_, 0, 2, 1, 2);
    top->addWidget(new QLabel(QStringLiteral("助记码："), this), 1, 0);
    top->addWidget(txtZjm_, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("科目名称："), this), 2, 0);
    top->addWidget(Text3_, 2, 1, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("科目性质："), this), 3, 0);
    top->addWidget(Combo4_, 3, 1);
    top->addWidget(Combo5_, 3, 2, 1, 2);
    top->addWidget(classLabel_, 4, 0);
    top->addWidget(Combo6_, 4, 1);

    auto* formatFrame = new QGroupBox(QStringLiteral("账簿形式"), this);
    auto* formatLayout = new QVBoxLayout(formatFrame);
    formatLayout->addWidget(Combo1_);
    auto* directionFrame = new QGroupBox(QStringLiteral("余额方向："), this);
    auto* directionLayout = new QHBoxLayout(directionFrame);
    directionLayout->addWidget(Option1_);
    directionLayout->addWidget(Option2_);
    currencyFrame_ = new QGroupBox(QStringLiteral("币别核算："), this);
    auto* currencyLayout = new QGridLayout(currencyFrame_);
    currencyLayout->addWidget(Option3_, 0, 0);
    currencyLayout->addWidget(Option5_, 1, 0);
    currencyLayout->addWidget(Combo2_, 1, 1);
    currencyLayout->addWidget(Check1_, 2, 0);
    auxFrame_ = new QGroupBox(QStringLiteral("辅助核算"), this);
    auto* auxLayout = new QGridLayout(auxFrame_);
    auxLayout->addWidget(new QLabel(QStringLiteral("核算项目："), this), 0, 0);
    auxLayout->addWidget(Combo3_, 0, 1);
    auto* unitRow = new QHBoxLayout;
    unitRow->addWidget(new QLabel(QStringLiteral("计量单位："), this));
    unitRow->addWidget(Text4_);
    unitRow->addStretch();

    auto* navigation = new ui::NavigationBar(this);
    Data1_ = navigation;
    connect(navigation, &ui::NavigationBar::moveRequested, this, [this](int move) {
        // The bar only reports the kind of move. The position it leads to is worked out from the
        // current one and the number of records, and MoveTo does the saving and loading.
        MoveTo(ui::NavigationBar::Target(move, position_, int(records_.size())));
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Data1_);
    buttons->addStretch();
    buttons->addWidget(Command1_);
    buttons->addWidget(Command2_);

    auto* frames = new QGridLayout;
    frames->addWidget(formatFrame, 0, 0);
    frames->addWidget(directionFrame, 0, 1);
    frames->addWidget(currencyFrame_, 1, 0);
    frames->addWidget(auxFrame_, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(frames);
    layout->addLayout(unitRow);
    layout->addLayout(buttons);

    // textEdited fires for typing but not for setText, so the controlsFromFields call inside this
    // handler cannot start it again.
    connect(Text1_, &QLineEdit::textEdited, this, [this] {
        if (!modifyMode_) {
            // What was entered in the other controls is collected first; otherwise
            // controlsFromFields would put back older field values over it.
            fieldsFromControls();
            editor_->TakeSettingsOfCode(Text1_->text());
            controlsFromFields();
            // Settings taken over from the typed code count as loaded, so a fixed-asset kind that
            // arrives this way is locked in add mode as well.
            applyKindLocks(true);
        }
        updateCommandEnabled();
    });
    connect(Text3_, &QLineEdit::textChanged, this, [this] { updateCommandEnabled(); });
    connect(Text1_, &QLineEdit::returnPressed, txtZjm_, [this] { txtZjm_->setFocus(); });
    connect(txtZjm_, &QLineEdit::returnPressed, Text3_, [this] { Text3_->setFocus(); });
    connect(Text3_, &QLineEdit::returnPressed, this, [this] {
        if (Command1_->isEnabled())
            Command1_Click();
    });
    connect(Text4_, &QLineEdit::returnPressed, Text1_, [this] { Text1_->setFocus(); });
    // A unit belongs to the quantity format only: leaving that format empties the box and closes
    // it, and coming back opens it empty.
    connect(Combo1_, &QComboBox::currentTextChanged, this, [this](const QString& format) {
        const bool quantity = format == AccountEditor::kQuantityFormat;
        if (!quantity)
            Text4_->clear();
        Text4_->setEnabled(quantity);
    });
    // activated comes from a choice by the user, not from setCurrentIndex, so filling the controls
    // from the fields does not switch foreign currency on by itself.
    connect(Combo2_, &QComboBox::activated, this, [this] { Option5_->setChecked(true); Check1_->setEnabled(true); });
    connect(Option5_, &QRadioButton::clicked, this, [this] {
        Check1_->setEnabled(true);
        // Option3_ leaves the list without a choice, so switching back to a foreign currency picks
        // the first entry rather than storing an empty one.
        if (Combo2_->count() > 0 && Combo2_->currentIndex() < 0)
            Combo2_->setCurrentIndex(0);
    });
    connect(Option3_, &QRadioButton::clicked, this, [this] {
        // No selection is what fieldsFromControls reads as an empty currency.
        Combo2_->setCurrentIndex(-1);
        Check1_->setEnabled(false);
    });
    // A kind picked by hand is passed as not loaded, so choosing 固定资产 here does not lock the list
    // the user has just used.
    connect(Combo4_, &QComboBox::activated, this, [this] { applyKindLocks(false); });
    connect(Combo4_, &QComboBox::currentTextChanged, this,
            [this](const QString& kind) { Combo5_->setVisible(kind == AccountEditor::kPartnerKind); });
    connect(Command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2_, &QPushButton::clicked, this, [this] { reject(); });
}

// Finishes the window for its mode. Add mode shows the editor's initial fields and hides the
// navigation bar; modify mode collects the codes to move through and loads the one selected in the
// chart.
void BASE_kjkm_Edit::Form_Load()
{
    const bool withClass = editor_->hasClassColumn();
    Combo6_->setVisible(withClass);
    classLabel_->setVisible(withClass);
    Combo5_->setVisible(false);
    setProperty("HelpContextID", kEditorHelpTopic);
    mdlGlobal::FixSystemFonts(this);
    Label7_->setText(editor_->scheme().Pattern());
    // With no currencies in the list there is nothing a foreign-currency account could name, so
    // the option is closed.
    Option5_->setEnabled(Combo2_->count() > 0);
    if (!modifyMode_) {
        setWindowTitle(QStringLiteral("会计科目增加"));
        Command1_->setText(QStringLiteral("增加"));
        Command2_->setText(QStringLiteral("关闭"));
        Data1_->setVisible(false);
        controlsFromFields();
        updateCommandEnabled();
        ready_ = true;
        return;
    }
    setWindowTitle(QStringLiteral("会计科目修改"));
    Command1_->setText(QStringLiteral("确定"));
    Command2_->setText(QStringLiteral("取消"));
    // Only the codes are read, in code order; an account's other fields are fetched when
    // loadRecord reaches it. Rows without a code or with kmbj filled are left out of the
    // navigation.
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT Facctid FROM qpyeyjlj WHERE NOT IsNull(Facctid) AND IsNull(kmbj) "
                                                   "ORDER BY Facctid"),
                                    jet::dbOpenSnapshot);
    for (; !rs->eof(); rs->moveNext())
        records_ << chart::text(rs->field(0));
    rs->close();
    // Without a chart window, or with a selection that is not among the records, the index is -1
    // and no record is loaded.
    const int selected = int(records_.indexOf(chart_ ? chart_->selectedCode() : QString()));
    if (selected >= 0)
        loadRecord(selected);
    // MoveTo does nothing until this is set, so a move requested while the window is still being
    // set up cannot save half-filled controls.
    ready_ = true;
}

// Shows one record and selects its node in the chart. An index out of range, such as the -1 of a
// failed indexOf, or a failed load returns before position_ or a control is touched.
void BASE_kjkm_Edit::loadRecord(int position)
{
    if (position < 0 || position >= records_.size() || !editor_->LoadAccountFields(records_[position]))
        return;
    position_ = position;
    controlsFromFields();
    applyKindLocks(true);
    if (chart_)
        chart_->SelectAccountNode(editor_->loadedCode());
    // Comes last, so that the controls are remembered as filled and not halfway through.
    shown_->remember();
}

// Copies each control into the editor's fields untrimmed; addPress and savePress trim the code and
// name they use for the tree. Controls that are disabled or hidden are read too, so a locked
// account keeps its kind and currency when it is stored.
void BASE_kjkm_Edit::fieldsFromControls()
{
    AccountFields& f = editor_->fields;
    f.code = Text1_->text();
    f.mnemonic = txtZjm_->text();
    f.name = Text3_->text();
    f.unit = Text4_->text();
    f.kind = Combo4_->currentText();
    f.partnerAttribute = Combo5_->currentText();
    f.accountClass = Combo6_->currentText();
    f.bookFormat = Combo1_->currentText();
    // With neither direction checked the account counts as a debit one.
    f.debit = !Option2_->isChecked();
    f.foreignCurrency = Option5_->isChecked();
    f.currency = Combo2_->currentIndex() >= 0 ? Combo2_->currentText() : QString();
    f.revaluation = Check1_->isChecked();
    f.category = Combo3_->currentText();
    // A list without a choice has index -1, which becomes position 0.
    f.categoryPosition = std::max(Combo3_->currentIndex(), 0);
}

// Fills the controls from the editor's fields. The order matters where controls act on each other:
// the book format is chosen before the unit is written, because its change handler may clear the
// unit box.
void BASE_kjkm_Edit::controlsFromFields()
{
    const AccountFields& f = editor_->fields;
    Text1_->setText(f.code);
    txtZjm_->setText(f.mnemonic);
    Text3_->setText(f.name);
    // The first entry is the fallback for a kind that the list does not contain; without the reset
    // the previous account's kind would remain.
    Combo4_->setCurrentIndex(0);
    selectText(Combo4_, f.kind);
    Combo5_->setCurrentIndex(0);
    selectText(Combo5_, f.partnerAttribute);
    Combo6_->setCurrentIndex(0);
    selectText(Combo6_, f.accountClass);
    selectText(Combo1_, f.bookFormat);
    Combo3_->setCurrentIndex(0);
    selectText(Combo3_, f.category);
    Combo2_->setCurrentIndex(-1);
    if (f.foreignCurrency)
        selectText(Combo2_, f.currency);
    (f.debit ? Option1_ : Option2_)->setChecked(true);
    (f.foreignCurrency ? Option5_ : Option3_)->setChecked(true);
    Check1_->setChecked(f.revaluation);
    Check1_->setEnabled(f.foreignCurrency);
    const bool quantity = f.bookFormat == AccountEditor::kQuantityFormat;
    // Set here as well as in the format handler, because choosing the format that is already shown
    // emits no signal.
    Text4_->setText(quantity ? f.unit : QString());
    Text4_->setEnabled(quantity);
    Combo5_->setVisible(f.kind == AccountEditor::kPartnerKind);
}

// Fixed-asset and depreciation accounts loaded from the chart keep their kind, currency and items;
// a profit account takes no items.
void BASE_kjkm_Edit::applyKindLocks(bool loaded)
{
    const QString kind = Combo4_->currentText();
    // For 累计折旧 with loaded true, the kind list and both frames are closed; with loaded false all
    // three stay open. 本年利润 closes only the items frame, in either case.
    const bool locked = loaded && (kind == QStringLiteral("固定资产") || kind == QStringLiteral("累计折旧"));
    Combo4_->setEnabled(!locked);
    currencyFrame_->setEnabled(!locked);
    auxFrame_->setEnabled(!locked && kind != QStringLiteral("本年利润"));
}

void BASE_kjkm_Edit::updateCommandEnabled()
{
    // Adding needs a code and a name before the button opens. In modify mode nothing here touches
    // the button, so it stays enabled and the checking is left to the save.
    if (!modifyMode_)
        Command1_->setEnabled(!Text1_->text().isEmpty() && !Text3_->text().isEmpty());
}

// Moves the user to the box that the editor named when it refused. With no field named, the focus
// stays where it is.
void BASE_kjkm_Edit::focusRefused()
{
    QLineEdit* box = nullptr;
    switch (editor_->refusedField()) {
    case AccountEditor::Field::Code:
        box = Text1_;
        break;
    case AccountEditor::Field::Mnemonic:
        box = txtZjm_;
        break;
    case AccountEditor::Field::Name:
        box = Text3_;
        break;
    case AccountEditor::Field::Unit:
        box = Text4_;
        break;
    case AccountEditor::Field::None:
        return;
    }
    mdlGlobal::FocusAndSelectAll(box);
}

void BASE_kjkm_Edit::Command1_Click()
{
    if (!modifyMode_) {
        addPress();
        return;
    }
    // A refused or failed save keeps the window open with the entries as typed.
    if (savePress())
        accept();
}

// Stores a new account, adds its node to the chart's tree and leaves the window open for the next
// one. A refusal leads to the offending box; a result other than stored or refused ends the press
// with the controls untouched.
void BASE_kjkm_Edit::addPress()
{
    fieldsFromControls();
    // Taken before AddAccount, because the controls are refilled from the editor's fields after
    // it. The tree node thus gets the code and name that were entered, whatever the fields hold by
    // then.
    const QString code = vb::RTrim(editor_->fields.code);
    const QString name = vb::RTrim(editor_->fields.name);
    const QString parent = editor_->scheme().ParentOf(code);
    // The parent's state is read from the tree, not from the database. It stays Missing when there
    // is no chart window, when the code has no parent, or when the parent has no node.
    AccountEditor::ParentNode node = AccountEditor::ParentNode::Missing;
    if (QTreeWidgetItem* parentNode = chart_ && !parent.isEmpty() ? chart_->nodeOf(parent) : nullptr)
        node = parentNode->childCount() > 0 ? AccountEditor::ParentNode::WithChildren
                                            : AccountEditor::ParentNode::WithoutChildren;
    AccountEditor::AddResult result = AccountEditor::AddResult::Refused;
    try {
        result = editor_->AddAccount(node);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    if (result == AccountEditor::AddResult::Refused) {
        focusRefused();
        return;
    }
    if (result != AccountEditor::AddResult::Stored)
        return;
    if (chart_)
        chart_->addAccountNode(editor_->parentCode(), code, name);
    // Refilling the controls and dropping the kind locks prepares the window for the next code,
    // and the focus returns to the code box.
    controlsFromFields();
    applyKindLocks(false);
    updateCommandEnabled();
    Text1_->setFocus();
    shown_->remember();
}

// Stores the changes for both the confirm button and MoveTo. True means the account was stored and
// the tree brought up to date; a refusal or an exception has already been shown to the user in its
// own way when false comes back.
bool BASE_kjkm_Edit::savePress()
{
    fieldsFromControls();
    bool saved = false;
    try {
        saved = editor_->SaveModification();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    if (!saved) {
        focusRefused();
        return false;
    }
    const QString code = vb::RTrim(editor_->fields.code);
    // A changed code can move the account and its sub-accounts to other places, so the tree is
    // refreshed around the new code. A changed name alone needs only the node's text. When both
    // changed, the refresh is the one that runs.
    if (chart_ && editor_->recoded())
        chart_->TreeRefresh(code);
    else if (chart_ && editor_->renamed())
        chart_->setNodeName(code, vb::RTrim(editor_->fields.name));
    return true;
}

// Saves the shown record, then loads the one at the requested position. Moving therefore stores
// without asking, and it goes on even if the save did not succeed.
void BASE_kjkm_Edit::MoveTo(int position)
{
    if (!ready_ || !modifyMode_ || records_.isEmpty())
        return;
    // A refused save is lost when the move goes on.
    const QString target = records_.value(position);
    // Read before the save, since it is the entry to look up in records_ if the code was changed.
    const QString before = editor_->loadedCode();
    if (savePress() && vb::RTrim(editor_->fields.code) != before) {
        // The list must follow a changed code, or a later move back would ask for an account that
        // no longer has it. Sorting can shift positions, which is why the target is held as a
        // code: with 1001, 1002, 1003, recoding 1001 to 1009 and moving next aims at 1002, which
        // slides from index 1 to index 0.
        records_.replace(records_.indexOf(before), vb::RTrim(editor_->fields.code));
        records_.sort();
    }
    loadRecord(int(records_.indexOf(target)));
}

// Esc and the window's close button reach this through QDialog just as Command2_ does, so each of
// these ways out passes the same question. accept() does not come through here.
void BASE_kjkm_Edit::reject()
{
    // Saving on the way out runs the same action as the main button, so it adds or modifies
    // according to the mode, and ShownRecord then says whether the entries were stored.
    const auto save = [this] {
        Command1_Click();
        return shown_->stored();
    };
    if (shown_->mayLeave(save))
        QDialog::reject();
}
