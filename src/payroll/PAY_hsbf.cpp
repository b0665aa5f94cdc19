// The payroll definition window.
#include "payroll/PAY_hsbf.h"

#include "core/FormRegistry.h"
#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "payroll/PAY_hsbf_Item_Edit.h"
#include "payroll/store/PayrollFormula.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/Settings.h"
#include "platform/vb/vb.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(PAY_hsbf)

namespace {

const QString kTitle = QStringLiteral("核算办法");
const QString kItemDefined = QStringLiteral("工资项目已经定义！");
const QString kLineBreak = QStringLiteral("\r\n");

// The formula boxes refuse the keys "'" and "|".
class RefusedKeys : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            if (text == u"'" || text == u"|")
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The formula box holds no more than a run accepts, counted as the run counts it (a line break is a
// carriage return and a line feed): what a key, a paste or an inserted word adds beyond the limit is
// taken out again at once, and the user is told. A longer text loaded from the book stays as it is
// and is refused by the run's check.
class LengthLimit : public QObject {
public:
    LengthLimit(QPlainTextEdit* box, int limit) : QObject(box), box_(box), limit_(limit)
    {
        connect(box->document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
            changeStart_ = position;
            changeEnd_ = position + added;
        });
        connect(box, &QPlainTextEdit::textChanged, this, &LengthLimit::trim);
    }

private:
    void trim()
    {
        if (trimming_)
            return;
        const QString text = box_->toPlainText();
        const int excess = int(text.size() + text.count(u'\n')) - limit_;
        const int end = std::min(changeEnd_, int(text.size()));
        if (excess <= 0 || end <= changeStart_)
            return;
        int start = end, removed = 0;
        while (removed < excess && start > changeStart_)
            removed += text.at(--start) == u'\n' ? 2 : 1;
        trimming_ = true;
        QTextCursor cursor(box_->document());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        trimming_ = false;
        dialogs::MsgBox(QStringLiteral("计算方法最多%1个字符，超出的部分没有输入。").arg(limit_), dialogs::vbExclamation);
    }

    QPlainTextEdit* box_;
    int limit_;
    int changeStart_ = 0;
    int changeEnd_ = 0;
    bool trimming_ = false;
};

QPlainTextEdit* formulaBox(QWidget* parent, const char* name)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->installEventFilter(new RefusedKeys(box));
    return box;
}

QPushButton* button(const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    return b;
}

} // namespace

PAY_hsbf::PAY_hsbf(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("PAY_hsbf"));
    setWindowTitle(kTitle);
    setProperty("HelpContextID", 1600);
    tabs_ = new QTabWidget(this);

    // Tab "工资项目"
    auto* itemsTab = new QWidget(tabs_);
    lstItem_ = new QListWidget(itemsTab);
    lstItem_->setObjectName(QStringLiteral("lstItem"));
    lstItem_->setProperty("HelpContextID", 1700);
    lstItem_->setFont(QFont(QStringLiteral("Noto Sans Mono CJK SC")));
    lstItem_->setMinimumSize(340, 240);
    const QString captions[] = {QStringLiteral("新增..."), QStringLiteral("修改..."), QStringLiteral("删除")};
    for (int i = 0; i < 3; ++i) {
        cmdACD_[i] = button(captions[i], itemsTab);
        cmdACD_[i]->setObjectName(QStringLiteral("cmdACD%1").arg(i));
    }
    cmdXMUD_[0] = button(QStringLiteral("上移 ↑"), itemsTab);
    cmdXMUD_[1] = button(QStringLiteral("下移 ↓"), itemsTab);
    auto* import = button(QStringLiteral("引入..."), itemsTab);
    import->setObjectName(QStringLiteral("cmdHSImport"));
    txtDigits_ = new QSpinBox(itemsTab);
    txtDigits_->setObjectName(QStringLiteral("txtDigits"));
    txtDigits_->setRange(0, 2);
    auto* headings = new QHBoxLayout;
    headings->addWidget(new QLabel(QStringLiteral("名称"), itemsTab));
    headings->addSpacing(180);
    headings->addWidget(new QLabel(QStringLiteral("类型"), itemsTab));
    headings->addStretch();
    auto* itemButtons = new QVBoxLayout;
    for (QPushButton* b : cmdACD_)
        itemButtons->addWidget(b);
    itemButtons->addSpacing(12);
    itemButtons->addWidget(cmdXMUD_[0]);
    itemButtons->addWidget(cmdXMUD_[1]);
    itemButtons->addSpacing(12);
    itemButtons->addWidget(import);
    itemButtons->addStretch();
    auto* digitsRow = new QHBoxLayout;
    digitsRow->addWidget(new QLabel(QStringLiteral("有效小数位数："), itemsTab));
    digitsRow->addWidget(txtDigits_);
    digitsRow->addStretch();
    auto* itemsLayout = new QGridLayout(itemsTab);
    itemsLayout->addLayout(headings, 0, 0);
    itemsLayout->addWidget(lstItem_, 1, 0);
    itemsLayout->addLayout(itemButtons, 1, 1);
    itemsLayout->addLayout(digitsRow, 2, 0, 1, 2);
    tabs_->addTab(itemsTab, QStringLiteral("工资项目"));

    // Tab "计算方法"
    auto* formulaTab = new QWidget(tabs_);
    txtJS_ = formulaBox(formulaTab, "txtJS");
    txtJS_->setProperty("HelpContextID", 1800);
    chkWizardIn_ = new QCheckBox(QStringLiteral("引导输入"), formulaTab);
    chkWizardIn_->setChecked(true);
    wizardPanel_ = new QWidget(formulaTab);
    lstXMJ_ = new QListWidget(wizardPanel_);
    lstXMJ_->setObjectName(QStringLiteral("lstXMJ"));
    lstXMZ_ = new QListWidget(wizardPanel_);
    lstXMZ_->setObjectName(QStringLiteral("lstXMZ"));
    auto* operators = new QGroupBox(QStringLiteral("运算符"), wizardPanel_);
    auto* operatorGrid = new QGridLayout(operators);
    const char* ops[] = {"+", "-", "*", "/", "=", ">", "<", "<>", ">=", "<=", "(", ")"};
    for (int i = 0; i < 12; ++i) {
        auto* b = button(QString::fromLatin1(ops[i]), operators);
        b->setMaximumWidth(40);
        connect(b, &QPushButton::clicked, this, [this, op = b->text()] { InsertIntoFormula(op); });
        operatorGrid->addWidget(b, i / 4, i % 4);
    }
    auto* conditions = new QGroupBox(QStringLiteral("条件"), wizardPanel_);
    auto* conditionGrid = new QGridLayout(conditions);
    auto* ifButton = button(QStringLiteral("如果…"), conditions);
    auto* ifElseButton = button(QStringLiteral("如果…否则…"), conditions);
    connect(ifButton, &QPushButton::clicked, this, [this] { InsertBlock(false); });
    connect(ifElseButton, &QPushButton::clicked, this, [this] { InsertBlock(true); });
    conditionGrid->addWidget(ifButton, 0, 0, 1, 2);
    conditionGrid->addWidget(ifElseButton, 0, 2, 1, 2);
    const QString words[] = {QStringLiteral("且"), QStringLiteral("或"), QStringLiteral("是"), QStringLiteral("不是")};
    for (int i = 0; i < 4; ++i) {
        auto* b = button(words[i], conditions);
        connect(b, &QPushButton::clicked, this, [this, w = words[i]] { InsertIntoFormula(w); });
        conditionGrid->addWidget(b, 1, i);
    }
    auto* panel = new QGridLayout(wizardPanel_);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(new QLabel(QStringLiteral("项目"), wizardPanel_), 0, 0);
    panel->addWidget(new QLabel(QStringLiteral("项目值"), wizardPanel_), 0, 1);
    panel->addWidget(lstXMJ_, 1, 0, 2, 1);
    panel->addWidget(lstXMZ_, 1, 1, 2, 1);
    panel->addWidget(operators, 1, 2);
    panel->addWidget(conditions, 2, 2);
    auto* formulaLayout = new QVBoxLayout(formulaTab);
    formulaLayout->addWidget(txtJS_, 1);
    formulaLayout->addWidget(chkWizardIn_);
    formulaLayout->addWidget(wizardPanel_);
    tabs_->addTab(formulaTab, QStringLiteral("计算方法"));
    connect(chkWizardIn_, &QCheckBox::toggled, wizardPanel_, &QWidget::setVisible);

    // Tab "计算方法存储"
    auto* storeTab = new QWidget(tabs_);
    txtSave_ = formulaBox(storeTab, "txtSave");
    (new QVBoxLayout(storeTab))->addWidget(txtSave_);
    tabs_->addTab(storeTab, QStringLiteral("计算方法存储"));

    cmdHSOK_ = button(QStringLiteral("确定"), this);
    cmdHSOK_->setObjectName(QStringLiteral("cmdHSOK"));
    cmdHSCancel_ = button(QStringLiteral("取消"), this);
    cmdHSCancel_->setObjectName(QStringLiteral("cmdHSCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdHSOK_);
    buttons->addWidget(cmdHSCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);

    connect(cmdACD_[0], &QPushButton::clicked, this, &PAY_hsbf::AddItems);
    connect(cmdACD_[1], &QPushButton::clicked, this, &PAY_hsbf::ChangeItem);
    connect(cmdACD_[2], &QPushButton::clicked, this, &PAY_hsbf::DeleteItem);
    connect(cmdXMUD_[0], &QPushButton::clicked, this, [this] { MoveItem(-1); });
    connect(cmdXMUD_[1], &QPushButton::clicked, this, [this] { MoveItem(1); });
    connect(lstItem_, &QListWidget::itemDoubleClicked, this, [this] { ChangeItem(); });
    connect(cmdHSOK_, &QPushButton::clicked, this, &PAY_hsbf::Confirm);
    connect(cmdHSCancel_, &QPushButton::clicked, this, &PAY_hsbf::Cancel);
    connect(lstXMJ_, &QListWidget::currentRowChanged, this, &PAY_hsbf::ShowItemValues);
    connect(lstXMJ_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { InsertIntoFormula(i->text()); });
    connect(lstXMZ_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* i) { InsertIntoFormula(u'"' + i->text() + u'"'); });
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) {
        chkWizardIn_->setVisible(tab == 1);
        itemsChanged();
    });
    mdlGlobal::FixSystemFonts(this);

    try {
        loadedList_ = WageItems::ItemListDigest();
        items_ = WageItems::ReadItemList();
        for (const WageItems::Item& item : items_)
            lstItem_->addItem(WageItems::EntryText(item));
        lstItem_->setCurrentRow(items_.empty() ? -1 : 0);
        loadTexts();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    itemsChanged();
    new LengthLimit(txtJS_, PayrollFormula::kMaxFormulaLength);
    connect(txtJS_, &QPlainTextEdit::textChanged, this, [this] { textChanged_ = true; });
    connect(txtSave_, &QPlainTextEdit::textChanged, this, [this] { textChanged_ = true; });
    itemsChanged_ = false;
    textChanged_ = false;
    updateButtons();
}

PAY_hsbf::~PAY_hsbf() = default;

void PAY_hsbf::loadTexts()
{
    loadedTexts_ = WageItems::FormulaTextsDigest();
    if (mdlDAO::TableExists(QStringLiteral("GZ Condition"))) {
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [Condition] FROM [GZ Condition]"));
        if (!rs->eof())
            txtJS_->setPlainText(rs->field(QStringLiteral("Condition")).toString().replace(kLineBreak, QStringLiteral("\n")));
    }
    if (mdlDAO::TableExists(QStringLiteral("GZConditionB"))) {
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT ConditionB FROM GZConditionB"));
        if (!rs->eof())
            txtSave_->setPlainText(rs->field(QStringLiteral("ConditionB")).toString().replace(kLineBreak, QStringLiteral("\n")));
    }
    txtDigits_->setValue(qBound(0, int(vb::Val(settings::GetSetting(QStringLiteral("Corvane"), QStringLiteral("Wages"),
                                                                     QStringLiteral("ValidDigits"), QStringLiteral("2")))), 2));
}

void PAY_hsbf::saveTexts()
{
    if (itemsChanged_ || textChanged_)
        WageItems::WriteFormulaText(WageItems::FormulaText::Calculation, txtJS_->toPlainText().replace(u'\n', kLineBreak));
    WageItems::WriteFormulaText(WageItems::FormulaText::Kept, txtSave_->toPlainText().replace(u'\n', kLineBreak));
}

bool PAY_hsbf::showItemDialog(bool add, const QString& name, const QString& type)
{
    PAY_hsbf_Item_Edit dialog(this);
    if (add)
        dialog.SetAddMode();
    else
        dialog.SetChangeMode(name, type);
    blnAC = false;
    strXMName.clear();
    strXMType.clear();
    dialogs::ShowModal(dialog);
    blnAC = dialog.blnAC;
    strXMName = dialog.strXMName;
    strXMType = dialog.strXMType;
    return blnAC;
}

void PAY_hsbf::insertEntry(int row, const WageItems::Item& item)
{
    items_.insert(items_.begin() + row, item);
    lstItem_->insertItem(row, WageItems::EntryText(item));
    lstItem_->setCurrentRow(row);
}

void PAY_hsbf::AddItems()
{
    try {
        while (showItemDialog(true)) {
            if (WageItems::FindItem(items_, strXMName)) {
                dialogs::MsgBox(kItemDefined, dialogs::vbExclamation);
                continue;
            }
            steps_.push_back({WageItems::ItemStep::Add, {strXMName, strXMType}, {}});
            insertEntry(lstItem_->currentRow() < 0 ? 0 : lstItem_->currentRow() + 1, {strXMName, strXMType});
            itemsChanged_ = true;
            itemsChanged();
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    lstItem_->setFocus();
}

void PAY_hsbf::ChangeItem()
{
    const int row = lstItem_->currentRow();
    if (row < 0)
        return;
    const WageItems::Item old = items_[size_t(row)];
    if (!showItemDialog(false, old.name, old.type))
        return;
    const WageItems::Item changed{strXMName, strXMType};
    if (old.name.compare(changed.name, Qt::CaseInsensitive) != 0 && WageItems::FindItem(items_, changed.name)) {
        dialogs::MsgBox(kItemDefined, dialogs::vbExclamation);
        return;
    }
    steps_.push_back({WageItems::ItemStep::Change, changed, old});
    items_[size_t(row)] = changed;
    lstItem_->item(row)->setText(WageItems::EntryText(changed));
    itemsChanged_ = true;
    itemsChanged();
    lstItem_->setFocus();
}

void PAY_hsbf::DeleteItem()
{
    const int row = lstItem_->currentRow();
    if (items_.empty() || row < 0) {
        dialogs::MsgBox(QStringLiteral("已经没有工资项目！"), dialogs::vbExclamation);
        return;
    }
    const QString name = items_[size_t(row)].name;
    if (dialogs::MsgBox(QStringLiteral("您真地要删除工资项目【%1】吗？").arg(name),
                        dialogs::vbYesNo | dialogs::vbExclamation | dialogs::vbDefaultButton2) != dialogs::vbYes)
        return;
    steps_.push_back({WageItems::ItemStep::Delete, items_[size_t(row)], {}});
    items_.erase(items_.begin() + row);
    delete lstItem_->takeItem(row);
    lstItem_->setCurrentRow(qMin(row, lstItem_->count() - 1));
    itemsChanged_ = true;
    itemsChanged();
    lstItem_->setFocus();
}

void PAY_hsbf::MoveItem(int step)
{
    itemsChanged_ = true;
    const int row = lstItem_->currentRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= lstItem_->count())
        return;
    std::swap(items_[size_t(row)], items_[size_t(target)]);
    lstItem_->insertItem(target, lstItem_->takeItem(row));
    lstItem_->setCurrentRow(target);
}

void PAY_hsbf::itemsChanged()
{
    lstXMJ_->clear();
    for (const WageItems::Item& item : items_)
        lstXMJ_->addItem(item.name);
    updateButtons();
}

void PAY_hsbf::updateButtons()
{
    const bool any = !items_.empty();
    for (QPushButton* b : {cmdHSOK_, cmdACD_[1], cmdACD_[2], cmdXMUD_[0], cmdXMUD_[1]})
        if (b)
            b->setEnabled(any);
}

void PAY_hsbf::ShowItemValues(int row)
{
    lstXMZ_->clear();
    if (row < 0 || size_t(row) >= items_.size())
        return;
    const WageItems::Item& item = items_[size_t(row)];
    if (!mdlDAO::FieldExists(QStringLiteral("zhiyuan"), item.name)
        || mdlDAO::GetField(QStringLiteral("zhiyuan"), item.name).type != jet::dbText)
        return;
    const QString column = mdlDAO::QuoteIdentifier(item.name);
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT DISTINCT %1 FROM zhiyuan WHERE NOT IsNull(%1)").arg(column));
         !rs->eof(); rs->moveNext())
        lstXMZ_->addItem(rs->field(0).toString());
}

void PAY_hsbf::InsertIntoFormula(const QString& text)
{
    txtJS_->insertPlainText(u' ' + text);
    txtJS_->setFocus();
}

void PAY_hsbf::InsertBlock(bool withElse)
{
    const QString twoBreaks = kLineBreak + kLineBreak;
    QString block = QStringLiteral("如果 ... 则") + twoBreaks;
    if (withElse)
        block += QStringLiteral("否则") + twoBreaks;
    block += QStringLiteral("如果完") + kLineBreak;
    block.replace(kLineBreak, QStringLiteral("\n"));
    txtJS_->insertPlainText(block);
    QTextCursor cursor = txtJS_->textCursor();
    const int at = int(txtJS_->toPlainText().indexOf(QStringLiteral("...")));
    if (at >= 0) {
        cursor.setPosition(at);
        cursor.setPosition(at + 3, QTextCursor::KeepAnchor);
        txtJS_->setTextCursor(cursor);
    }
    txtJS_->setFocus();
}

void PAY_hsbf::showFault(const PayrollFormula::Fault& fault)
{
    tabs_->setCurrentIndex(1);
    if (fault.start >= 0) {
        // The box holds line feeds where the text has CR LF: count the positions in the box's terms.
        const QString text = txtJS_->toPlainText().replace(u'\n', kLineBreak);
        const int start = int(text.left(fault.start).remove(u'\r').size());
        const int length = int(text.mid(fault.start, fault.length).remove(u'\r').size());
        QTextCursor cursor = txtJS_->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        txtJS_->setTextCursor(cursor);
    }
    dialogs::MsgBox(fault.message, dialogs::vbCritical);
    txtJS_->setFocus();
}

// The run is offered before anything is written, so that no question waits inside the transaction.
// A refusal of the items or a run that fails writes nothing at all: the window stays open with every
// change in it, on the fault, and the next 确定 writes them again.
void PAY_hsbf::Confirm()
{
    const bool run = dialogs::MsgBox(QStringLiteral("工资项目或计算方法已经改变，\n用新的定义计算工资数据吗？"),
                                     dialogs::vbYesNo | dialogs::vbExclamation)
                     == dialogs::vbYes;
    QString refusal;
    std::optional<PayrollFormula::Fault> fault;
    try {
        mdlDAO::runRetryingTransaction([&] {
            fault.reset();
            WageItems::EnsureFixedItemTable();
            refusal = WageItems::ApplyItemSteps(loadedList_, steps_);
            if (refusal.isEmpty() && WageItems::FormulaTextsDigest() != loadedTexts_)
                refusal = QStringLiteral("计算方法已被其他用户修改，请重新打开核算办法后再修改！");
            if (!refusal.isEmpty())
                return false;
            if (itemsChanged_)
                WageItems::WriteItemList(items_);
            saveTexts();
            if (run)
                fault = PayrollFormula::PayrollRun(items_, txtDigits_->value()).RunPayrollFormulas(txtJS_->toPlainText().replace(u'\n', kLineBreak));
            return !fault;
        });
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    if (!refusal.isEmpty()) {
        dialogs::MsgBox(refusal, dialogs::vbExclamation);
        return;
    }
    if (fault) {
        showFault(*fault);
        return;
    }
    settings::SaveSetting(QStringLiteral("Corvane"), QStringLiteral("Wages"), QStringLiteral("ValidDigits"),
                          QString::number(txtDigits_->value()));
    accept();
}

void PAY_hsbf::Cancel()
{
    if (itemsChanged_ || textChanged_) {
        if (dialogs::MsgBox(QStringLiteral("真地要放弃所做的修改吗？"),
                            dialogs::vbYesNo | dialogs::vbExclamation | dialogs::vbDefaultButton2) != dialogs::vbYes)
            return;
    }
    reject();
}
