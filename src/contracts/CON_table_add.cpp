/*
 * Shows one contract as a form with a header, a grid of settlement lines and two balances, and
 * saves, finishes or reopens it. The first show runs Load(), which sets defaults and then reads
 * the contract named by htcode; an empty htcode means a new contract. The category decides kind_,
 * and kind_ decides the line captions, the stored lines, the balances and the class of the other
 * party. A snapshot of the displayed values tells whether there is something to save, while a
 * digest taken at loading goes along with saving and finishing. Moving between contracts and the
 * updates after a change work through the register window, if one is loaded.
 */
#include "contracts/CON_table_add.h"

#include "contracts/CON_table_show.h"
#include "core/FormRegistry.h"
#include "core/UIPublic.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridCellEditor.h"
#include "platform/vb/vb.h"
#include "print/basPrinter.h"
#include "vouchers/entry/ACCT_PubWindows.h"
#include "vouchers/store/VoucherMarks.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(CON_table_add)

namespace {

using namespace ContractBook;

// These two marks are also the form's record of the contract's state: Load(), cashClick() and
// finishClick() read it back from the text of lblIsno. Text put there in another wording would be
// taken for neither state.
const QString kOpenMark = QStringLiteral("否");
const QString kFinishedMark = QStringLiteral("是");
const QString kZeroAmount = QStringLiteral("0.00");

// Text that cannot be read as a date gives a null QDate, so the caller has to test isValid()
// before using the result.
QDate contractDate(const QString& text)
{
    const auto when = vb::toDateTime(text);
    return when ? when->date() : QDate();
}

// Used for the header amounts with 12 integer digits and for the line amounts with 15. Thousands
// separators stay off because the text is used as it stands: it is read with vb::Val, compared
// with kZeroAmount and copied into the grid and the Contract.
ui::AmountBox* newAmountBox(QWidget* parent, int integerDigits)
{
    auto* box = new ui::AmountBox(parent, ui::AmountBox::pvq1);
    box->setIntLen(integerDigits);
    box->setPreLen(2);
    box->setCommas(false);
    box->setSign(true);
    return box;
}

QDateEdit* newDatePicker(QWidget* parent)
{
    auto* picker = new QDateEdit(parent);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return picker;
}

} // namespace

CON_table_add::CON_table_add(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("CON_table_add"));
    setWindowTitle(QStringLiteral("合同单据"));
    build();
    UIPublic::SetFormIcon(this);
}

// ---------------------------------------------------------------- building

void CON_table_add::build()
{
    // The menu bar has to be set on the layout before buildCommands() runs, since that method gets
    // it back through layout()->menuBar().
    auto* menus = new QMenuBar(this);
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menus);
    layout->addWidget(toolbar);
    auto* heading = new QLabel(QStringLiteral("合 同 单 据"), this);
    QFont big = heading->font();
    big.setPointSize(16);
    big.setBold(true);
    heading->setFont(big);
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);
    layout->addWidget(buildHeader());
    layout->addWidget(buildLines(), 1);
    buildCommands(toolbar);
    resize(860, 700);
}

QWidget* CON_table_add::buildHeader()
{
    auto* header = new QWidget(this);
    // Makes a text box and enters it in textBoxes_. Clearing, locking and the change snapshot all
    // run over that list, so a box created without this helper would be left out of all three.
    auto line = [&](int maxLength) {
        auto* box = new QLineEdit(header);
        box->setMaxLength(maxLength);
        textBoxes_ << box;
        return box;
    };
    cmbType = new QComboBox(header);
    cmbType->setMinimumWidth(150);
    txtCode = line(40);
    txtName = line(50);
    dpDateWritedate = newDatePicker(header);
    txtProname = line(50);
    txtProadress = line(100);
    txtOthername = line(100);
    txtMysign = line(40);
    txtOthersign = line(40);
    dpDateSigndate = newDatePicker(header);
    dpDateStartdate = newDatePicker(header);
    dpDateEnddate = newDatePicker(header);
    txtBudget = newAmountBox(header, 12);
    txtFinal = newAmountBox(header, 12);
    txtDeposit = newAmountBox(header, 12);
    txtTotal = newAmountBox(header, 12);
    // Plays the same part for the amount boxes as textBoxes_ does for the text boxes. The date
    // pickers have no such list and are named one by one where they are needed.
    amountBoxes_ = {txtBudget, txtFinal, txtDeposit, txtTotal};
    txtAttn = line(40);
    txtContent = line(32767);
    txtRemarks = line(32767);
    lblIsno = new QLabel(kOpenMark, header);
    lblMaker = new QLabel(header);

    auto label = [&](const QString& text) { return new QLabel(text, header); };
    auto* top = new QHBoxLayout;
    for (auto [caption, field] : {std::pair<QString, QWidget*>{QStringLiteral("合同类别："), cmbType},
                                  {QStringLiteral("合同编号："), txtCode},
                                  {QStringLiteral("合同名称："), txtName},
                                  {QStringLiteral("登记日期："), dpDateWritedate}}) {
        top->addWidget(label(caption));
        top->addWidget(field, 1);
    }
    auto* frame = new QGroupBox(header);
    auto* grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(8);
    // Puts the caption in the given column and the field in the next one; the span widens the
    // field alone. The call with row 0, column 2 and span 3 places its caption in column 2 and its
    // field over columns 3 to 5.
    auto pair = [&](int row, int col, const QString& caption, QWidget* field, int span = 1) {
        grid->addWidget(label(caption), row, col);
        grid->addWidget(field, row, col + 1, 1, span);
    };
    pair(0, 0, QStringLiteral("合同项目"), txtProname);
    pair(0, 2, QStringLiteral("项目地点"), txtProadress, 3);
    pair(1, 0, QStringLiteral("对方名称"), txtOthername);
    pair(1, 2, QStringLiteral("我方签约代表"), txtMysign);
    pair(1, 4, QStringLiteral("对方签约代表"), txtOthersign);
    auto* term = new QHBoxLayout;
    term->addWidget(dpDateStartdate, 1);
    term->addWidget(label(QStringLiteral("至")));
    term->addWidget(dpDateEnddate, 1);
    pair(2, 0, QStringLiteral("签约日期"), dpDateSigndate);
    grid->addWidget(label(QStringLiteral("期限")), 2, 2);
    grid->addLayout(term, 2, 3, 1, 3);
    pair(3, 0, QStringLiteral("预算价"), txtBudget);
    pair(3, 2, QStringLiteral("决算价"), txtFinal);
    pair(3, 4, QStringLiteral("押金"), txtDeposit);
    pair(4, 0, QStringLiteral("合同总额"), txtTotal);
    pair(4, 2, QStringLiteral("经办人"), txtAttn);
    pair(4, 4, QStringLiteral("合同是否结束"), lblIsno);
    pair(5, 0, QStringLiteral("合同内容"), txtContent, 5);
    pair(6, 0, QStringLiteral("备注"), txtRemarks, 5);
    // Fields stand in the odd columns and captions in the even ones, so extra width goes to the
    // fields.
    for (int c : {1, 3, 5})
        grid->setColumnStretch(c, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(label(QStringLiteral("制单：")));
    bottom->addWidget(lblMaker);

    auto* layout = new QVBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(frame);
    layout->addLayout(bottom);

    // Enter walks through the header in this order. An amount box is entered through its inner
    // field(), and the last text box leads into the amounts, whose own chain follows and ends in
    // txtContent.
    const std::pair<QLineEdit*, QWidget*> enterMoves[] = {
        {txtCode, txtName}, {txtName, txtProname}, {txtProname, txtProadress}, {txtProadress, txtOthername},
        {txtOthername, txtMysign}, {txtMysign, txtOthersign}, {txtOthersign, txtBudget->field()}};
    for (auto [from, to] : enterMoves)
        connect(from, &QLineEdit::returnPressed, to, [to] { to->setFocus(); });
    const std::pair<ui::AmountBox*, QWidget*> amountMoves[] = {
        {txtBudget, txtFinal->field()}, {txtFinal, txtDeposit->field()}, {txtDeposit, txtTotal->field()},
        {txtTotal, txtContent}};
    for (auto [from, to] : amountMoves)
        connect(from, &ui::AmountBox::ReturnPressed, to, [to] { to->setFocus(); });
    // These three boxes open a picker on a double click; eventFilter() tells them apart.
    for (QLineEdit* box : {txtAttn, txtMysign, txtOthername})
        box->installEventFilter(this);
    // While loading_ is set the list is being filled or positioned by code, and a reaction here
    // would read lines for a half-loaded contract. Load() and loadContract() call categoryStep()
    // themselves once the list is ready.
    connect(cmbType, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading_)
            categoryStep();
    });
    return header;
}

QWidget* CON_table_add::buildLines()
{
    auto* lines = new QWidget(this);
    Grid1 = new ui::FlexGrid(lines);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    QFont font = Grid1->font();
    font.setPointSize(11);
    Grid1->setFont(font);
    lblFinal = new QLabel(kZeroAmount, lines);
    lblTotal = new QLabel(kZeroAmount, lines);

    auto* balances = new QHBoxLayout;
    balances->addStretch();
    balances->addWidget(new QLabel(QStringLiteral("决算余额"), lines));
    balances->addWidget(lblFinal);
    balances->addSpacing(24);
    balances->addWidget(new QLabel(QStringLiteral("合同余额"), lines));
    balances->addWidget(lblTotal);
    auto* layout = new QVBoxLayout(lines);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Grid1, 1);
    layout->addLayout(balances);
    Grid1->setVisible(false);

    buildLineEditor();
    connect(Grid1, &ui::FlexGrid::DblClick, this, [this] { pzClick(); });
    return lines;
}

// A line not yet made a voucher takes its date and summary in a line edit, its amounts in an amount
// box, which stands over such a cell as it becomes current.
void CON_table_add::buildLineEditor()
{
    // Both editors are children of the grid's viewport, so they share its coordinates and are
    // clipped with the cells they cover.
    txtinput = new QLineEdit(Grid1->viewport());
    txtinput->setObjectName(QStringLiteral("txtinput"));
    txtinput->hide();
    Text2 = newAmountBox(Grid1->viewport(), 15);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->hide();
    ui::GridCellEditor::Cells cells;
    // Returning null keeps a cell closed to typing. That holds for the heading row, for a line
    // that already has voucher information, and for columns other than date, summary and the two
    // amounts.
    cells.editorFor = [this](int row, int col) -> QWidget* {
        if (row < 1 || !Grid1->TextMatrix(row, LineVoucher).isEmpty())
            return nullptr;
        if (col == LineDate || col == LineExp)
            return txtinput;
        return col == LineInvoiced || col == LineSettled ? Text2 : nullptr;
    };
    cells.commit = [this](QWidget* box, int row, int col) {
        if (row >= Grid1->Rows())
            return; // the line was deleted
        // A line amount keeps its sign: a negative figure corrects an earlier line.
        if (box == Text2)
            Grid1->setTextMatrix(row, col, vb::Val(Text2->Text()) != 0 ? Text2->Text() : QString());
        else
            Grid1->setTextMatrix(row, col, txtinput->text());
    };
    lineEditor_ = std::make_unique<ui::GridCellEditor>(Grid1, std::move(cells));
    lineEditor_->setFollowsCurrentCell(true);
    // A double click makes the line's voucher.
    lineEditor_->setOpensOnDoubleClick(false);
}

void CON_table_add::addCommand(QToolBar* toolbar, QMenu* menu, const char* key, const QString& caption,
                               const QString& tip, const QString& menuCaption, const std::function<void()>& slot)
{
    const QString name = QString::fromLatin1(key);
    // A toolbar click first commits the open cell editor, so that a command such as Save() finds
    // the last typed value in the grid.
    QAction* button = toolbar->addAction(caption, this, [this, slot] {
        hideEditors();
        slot();
    });
    button->setObjectName(name);
    button->setToolTip(tip);
    QAction* item = menu->addAction(menuCaption, this, slot);
    item->setObjectName(QStringLiteral("mnu_") + name);
    // Both actions are kept under one key so that setCommand() switches button and menu item
    // together. The button comes first because commandEnabled() asks the first action for both.
    commands_[name] = {button, item};
}

void CON_table_add::buildCommands(QToolBar* toolbar)
{
    auto* menus = static_cast<QMenuBar*>(layout()->menuBar());
    QMenu* file = menus->addMenu(QStringLiteral("文件(&F)"));
    QMenu* edit = menus->addMenu(QStringLiteral("编辑(&E)"));
    QMenu* view = menus->addMenu(QStringLiteral("查看(&V)"));
    addCommand(toolbar, file, "save", QStringLiteral("保存"), QStringLiteral("保存单据"), QStringLiteral("保存"),
               [this] { Save(); });
    addCommand(toolbar, file, "print", QStringLiteral("打印"), QStringLiteral("打印"), QStringLiteral("打印"),
               [this] { printClick(); });
    toolbar->addSeparator();
    addCommand(toolbar, view, "first", QStringLiteral("第一"), QStringLiteral("第一张合同"), QStringLiteral("第一张合同"),
               [this] { gotoContract(QStringLiteral("First")); });
    addCommand(toolbar, view, "previous", QStringLiteral("上一"), QStringLiteral("上一张合同"),
               QStringLiteral("上一张合同"), [this] { gotoContract(QStringLiteral("Previous")); });
    addCommand(toolbar, view, "next", QStringLiteral("下一"), QStringLiteral("下一张合同"), QStringLiteral("下一张合同"),
               [this] { gotoContract(QStringLiteral("Next")); });
    addCommand(toolbar, view, "end", QStringLiteral("最后"), QStringLiteral("最后一张合同"),
               QStringLiteral("最后一张合同"), [this] { gotoContract(QStringLiteral("End")); });
    toolbar->addSeparator();
    addCommand(toolbar, edit, "cash", QStringLiteral("兑现"), QStringLiteral("合同兑现信息"), QStringLiteral("兑现信息"),
               [this] { cashClick(); });
    addCommand(toolbar, edit, "pz", QStringLiteral("凭证"), QStringLiteral("查看凭证"), QStringLiteral("查看凭证"),
               [this] { pzClick(); });
    addCommand(toolbar, edit, "over", QStringLiteral("结束"), QStringLiteral("结束合同"), QStringLiteral("结束合同"),
               [this] { finishClick(); });
    addCommand(toolbar, edit, "addrow", QStringLiteral("增加"), QStringLiteral("增加一条分录"),
               QStringLiteral("增加一条分录"), [this] { addRow(); });
    addCommand(toolbar, edit, "delrow", QStringLiteral("删除"), QStringLiteral("删除一条分录"),
               QStringLiteral("删除一条分录"), [this] { delRow(); });
    toolbar->addSeparator();
    file->addSeparator();
    addCommand(toolbar, file, "exit", QStringLiteral("关闭"), QStringLiteral("关闭"), QStringLiteral("退出"),
               [this] { reject(); });
}

void CON_table_add::setCommand(const QString& key, bool enabled)
{
    // A key that was never registered yields an empty list, so nothing happens.
    for (QAction* action : commands_.value(key))
        action->setEnabled(enabled);
}

bool CON_table_add::commandEnabled(const QString& key) const
{
    const auto actions = commands_.value(key);
    return !actions.isEmpty() && actions.first()->isEnabled();
}

// ---------------------------------------------------------------- opening and loading

void CON_table_add::Load()
{
    loaded_ = true;
    loading_ = true;
    // The value "do" in clickdo opens the document with its lines showing; with another value they
    // stay hidden until cashClick() turns them on.
    linesShown_ = clickdo == QStringLiteral("do");
    Grid1->setVisible(linesShown_);
    // A new contract has no stored record to print or finish and no place in the register to move
    // from.
    if (htcode.isEmpty())
        for (const char* key : {"print", "first", "previous", "next", "end", "over"})
            setCommand(QString::fromLatin1(key), false);
    clearHeader();
    lblIsno->setText(kOpenMark);
    lblMaker->setText(mdlGlobal::gstrUserName);
    try {
        // The defaults go in first, and loadContract() then replaces them with the dates of a
        // stored contract.
        setDefaultDates();
        cmbType->clear();
        cmbType->addItems(CategoryNames());
        loading_ = false;
        if (cmbType->count() > 0) {
            cmbType->setCurrentIndex(0);
            // Filling the empty list already made entry 0 current while loading_ was set, so
            // setCurrentIndex(0) changes nothing and sends no signal. A new contract therefore
            // needs this direct call; for a stored one loadContract() makes it after choosing the
            // right category.
            if (htcode.isEmpty())
                categoryStep();
        } else {
            // Without categories there is no kind to read lines for, so the grid gets just its
            // headings.
            layoutLines();
        }
        loadContract(htcode);
    } catch (const std::exception& error) {
        loading_ = false;
        mdlGlobal::ShowError(error);
    }
    // This also covers a new contract and a load that ended in an error. The snapshot comes last,
    // so that the default dates and category do not count as changes by the user.
    setEditable(lblIsno->text() != kFinishedMark);
    markUnchanged();
}

bool CON_table_add::MayOpen()
{
    // A stored contract may be opened even when no categories are defined; the test below concerns
    // new ones. A failure while reading the categories is reported and counts as a refusal.
    if (!htcode.isEmpty())
        return true;
    try {
        if (!CategoryNames().isEmpty())
            return true;
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    warn(QStringLiteral("还没有合同类别，不能新增合同！\n请先在菜单“合同管理”的“合同类别”中增加合同类别。"));
    return false;
}

int CON_table_add::exec()
{
    // Refusing here returns Rejected before the dialog is shown, so the caller sees the same
    // result as after a cancel.
    if (!MayOpen())
        return Rejected;
    return QDialog::exec();
}

// Everything the user can change, the lines without the rows left empty.
QStringList CON_table_add::shown() const
{
    // The list is compared with an earlier one made the same way, so its order matters just in
    // being fixed. Adding a blank line changes nothing in it, whereas one filled cell adds a whole
    // entry, its columns joined by tabs.
    QStringList values{cmbType->currentText()};
    for (QDateEdit* picker : {dpDateWritedate, dpDateSigndate, dpDateStartdate, dpDateEnddate})
        values << picker->date().toString(Qt::ISODate);
    for (QLineEdit* box : textBoxes_)
        values << box->text();
    for (ui::AmountBox* box : amountBoxes_)
        values << box->Text();
    for (const LineRow& row : lineRows())
        if (!row.join(QString()).isEmpty())
            values << row.join(u'\t');
    return values;
}

void CON_table_add::markUnchanged() { saved_ = shown(); }

// Before Load() has run there is no snapshot to compare with, so the document counts as unchanged.
bool CON_table_add::Changed() const { return loaded_ && shown() != saved_; }

void CON_table_add::reject()
{
    // Committing first lets a value still being typed in a cell count as a change.
    hideEditors();
    // A finished contract has its save command switched off, so it closes without the question.
    // For an open one, 取消 and a failed save both return and keep the document on screen, while 否
    // falls through and drops the changes.
    if (Changed() && commandEnabled(QStringLiteral("save"))) {
        const bool newContract = htcode.isEmpty();
        const int answer = dialogs::MsgBox(QStringLiteral("合同已经修改，是否保存？"),
                                           dialogs::vbYesNoCancel | dialogs::vbQuestion, dialogs::defaultTitle());
        if (answer == dialogs::vbCancel)
            return;
        // Saving an existing contract closes the document itself; a new one stays open for the next.
        if (answer == dialogs::vbYes && (!Save() || !newContract))
            return;
    }
    QDialog::reject();
}

void CON_table_add::clearHeader()
{
    for (QLineEdit* box : textBoxes_)
        box->clear();
    for (ui::AmountBox* box : amountBoxes_)
        box->setText(kZeroAmount);
}

void CON_table_add::setDefaultDates()
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [iJ],[UE] FROM [qpls]"));
    if (rs->eof())
        return;
    // The first field is taken as the year and the second as the month: 2024 and 3 set all four
    // pickers to 2024-03-01. If the table has no row, the pickers keep the dates they have.
    const QDate first(static_cast<int>(vb::Val(rs->field(0))), static_cast<int>(vb::Val(rs->field(1))), 1);
    for (QDateEdit* picker : {dpDateWritedate, dpDateSigndate, dpDateStartdate, dpDateEnddate})
        picker->setDate(first);
}

void CON_table_add::loadContract(const QString& code)
{
    // Taken before the rows are read, so that a change made while they are read shows at the save.
    loadedDigest_ = code.isEmpty() ? QByteArray() : ContractDigest(code);
    // A party picked for the contract shown before must not count as picked for this one.
    pickedParty_.clear();
    const auto contract = LoadContract(code);
    if (!contract)
        return;
    // The signal is silenced because it comes only when the index changes. The direct call to
    // categoryStep() runs once in either case, which is needed since another contract of the same
    // category still has other lines and balances.
    loading_ = true;
    cmbType->setCurrentIndex(cmbType->findText(contract->typeName));
    loading_ = false;
    categoryStep();
    const std::pair<QDateEdit*, QString> dates[] = {{dpDateWritedate, contract->writeDate},
                                                    {dpDateSigndate, contract->signDate},
                                                    {dpDateStartdate, contract->startDate},
                                                    {dpDateEnddate, contract->endDate}};
    for (const auto& [picker, text] : dates)
        if (const QDate date = contractDate(text); date.isValid())
            picker->setDate(date);
    const std::pair<QLineEdit*, QString> texts[] = {
        {txtCode, contract->code},         {txtName, contract->name},           {txtProname, contract->proName},
        {txtProadress, contract->proAddress}, {txtOthername, contract->otherName}, {txtMysign, contract->mySign},
        {txtOthersign, contract->otherSign}, {txtAttn, contract->attn},          {txtContent, contract->content},
        {txtRemarks, contract->remarks}};
    for (const auto& [box, text] : texts)
        box->setText(text);
    txtBudget->setText(contract->budget);
    txtFinal->setText(contract->finalPrice);
    txtDeposit->setText(contract->deposit);
    txtTotal->setText(contract->total);
    lblIsno->setText(contract->finished ? kFinishedMark : kOpenMark);
    lblMaker->setText(contract->maker);
    setEditable(!contract->finished);
    // The snapshot has to follow the last box that is filled, or the freshly loaded values would
    // look like changes.
    markUnchanged();
}

void CON_table_add::setEditable(bool enabled)
{
    cmbType->setEnabled(enabled);
    for (QDateEdit* picker : {dpDateWritedate, dpDateSigndate, dpDateStartdate, dpDateEnddate})
        picker->setEnabled(enabled);
    // Text boxes become read-only instead of disabled, so long text can still be scrolled and
    // copied. pickItem() tests the same flag to keep the pickers off a finished contract.
    for (QLineEdit* box : textBoxes_)
        box->setReadOnly(!enabled);
    for (ui::AmountBox* box : amountBoxes_)
        box->setLocked(!enabled);
    setCommand(QStringLiteral("save"), enabled);
    // Adding and deleting need both an open contract and a visible grid. Viewing a voucher changes
    // nothing in the contract, so it depends on the grid alone.
    setCommand(QStringLiteral("addrow"), enabled && linesShown_);
    setCommand(QStringLiteral("delrow"), enabled && linesShown_);
    setCommand(QStringLiteral("pz"), linesShown_);
}

// ---------------------------------------------------------------- lines

void CON_table_add::categoryStep()
{
    // The open editor is closed before the rows under it are replaced; otherwise its text could
    // later land in a different line.
    lineEditor_->commit();
    try {
        // A category that is not found leaves kind_ as it was.
        if (const auto category = FindCategory(cmbType->currentText()))
            kind_ = category->kind;
        if (!htcode.isEmpty()) {
            const Balances balances = ComputeBalances(htcode, kind_);
            lblFinal->setText(balances.finalBalance);
            lblTotal->setText(balances.contractBalance);
        }
        // Cuts the grid down to the heading row, then lays out the columns for the new kind, and
        // only then adds rows. AddItem() splits each tab-joined text into cells, so the column
        // count has to be right by that time.
        Grid1->setRows(1);
        layoutLines();
        for (const LineRow& row : LoadLines(htcode, kind_))
            Grid1->AddItem(row.join(u'\t'));
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void CON_table_add::layoutLines()
{
    // Captions and widths are both indexed by the line column numbers, so a new column needs an
    // entry in each at the same place. Columns of width 0 are hidden but still carry data:
    // pzClick() reads the voucher's keys from the last three. Kind 0 shows receipts in the settled
    // column, the others payments.
    const QStringList captions = {QStringLiteral("num"), QStringLiteral("日期"), QStringLiteral("摘要"),
                                  QStringLiteral("凭证信息"), QStringLiteral("对方科目"), QStringLiteral("开票金额"),
                                  kind_ == 0 ? QStringLiteral("收款金额") : QStringLiteral("付款金额"),
                                  QStringLiteral("Fnum"), QStringLiteral("FGroup"), QStringLiteral("ue")};
    static const int widths[] = {0, 1250, 2200, 1000, 1700, 1570, 1570, 0, 0, 0};
    Grid1->setCols(LineColumns);
    Grid1->setFixedCols(0);
    for (int c = 0; c < LineColumns; ++c) {
        Grid1->setTextMatrix(0, c, captions[c]);
        Grid1->setColWidth(c, widths[c]);
        Grid1->setFixedAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    }
    Grid1->setColAlignment(LineDate, ui::FlexGrid::flexAlignCenterCenter);
    Grid1->setColAlignment(LineVoucher, ui::FlexGrid::flexAlignLeftCenter);
    Grid1->setColAlignment(LineAccount, ui::FlexGrid::flexAlignLeftCenter);
    Grid1->setColAlignment(LineInvoiced, ui::FlexGrid::flexAlignRightCenter);
    Grid1->setColAlignment(LineSettled, ui::FlexGrid::flexAlignRightCenter);
}

std::vector<LineRow> CON_table_add::lineRows() const
{
    std::vector<LineRow> rows;
    // Row 0 is the heading. Hidden columns and blank rows are included, so whoever uses the result
    // has to deal with blank rows, as shown() does.
    for (int r = 1; r < Grid1->Rows(); ++r) {
        LineRow row;
        for (int c = 0; c < LineColumns; ++c)
            row << Grid1->TextMatrix(r, c);
        rows.push_back(row);
    }
    return rows;
}

void CON_table_add::hideEditors() { lineEditor_->commit(); }

// Defined here, where GridCellEditor is a complete type, as deleting it through the unique_ptr
// requires.
CON_table_add::~CON_table_add() = default;

void CON_table_add::addRow() { Grid1->setRows(Grid1->Rows() + 1); }

void CON_table_add::delRow()
{
    const int row = Grid1->Row();
    // A line with voucher information cannot be deleted.
    if (row < 1 || row >= Grid1->Rows() || !Grid1->TextMatrix(row, LineVoucher).isEmpty())
        return;
    lineEditor_->cancel(); // what its box holds goes with the line
    for (int r = row; r < Grid1->Rows() - 1; ++r)
        for (int c = 0; c < Grid1->Cols(); ++c)
            Grid1->setTextMatrix(r, c, Grid1->TextMatrix(r + 1, c));
    Grid1->setRows(Grid1->Rows() - 1);
}

void CON_table_add::cashClick()
{
    linesShown_ = !linesShown_;
    Grid1->setVisible(linesShown_);
    // A finished contract must not get its add and delete commands back by showing the grid, so
    // the commands follow it just while the contract is open.
    if (lblIsno->text() == kOpenMark)
        for (const char* key : {"pz", "addrow", "delrow"})
            setCommand(QString::fromLatin1(key), linesShown_);
}

void CON_table_add::pzClick()
{
    const int row = Grid1->Row();
    // Reached from the command and from a double click on the grid. A line without a voucher
    // number has nothing to show, and a click outside the lines is ignored.
    if (row < 1 || row >= Grid1->Rows() || Grid1->TextMatrix(row, LineFnum).isEmpty())
        return;
    try {
        VoucherMarks::MarkVoucher(QStringLiteral("xpzk"), int(vb::Val(Grid1->TextMatrix(row, LineUe))), Grid1->TextMatrix(row, LineFgroup),
                           Grid1->TextMatrix(row, LineFnum));
        ACCT_Pub::OpenVoucherToView(Grid1->TextMatrix(row, LineFgroup));
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

// ---------------------------------------------------------------- saving and finishing

bool CON_table_add::warn(const QString& text, QWidget* focus)
{
    // The result is false on every path, so that Save() can report a problem, place the focus and
    // leave in one statement.
    dialogs::MsgBox(text, dialogs::vbExclamation, kDocTitle);
    if (focus)
        focus->setFocus();
    return false;
}

Contract CON_table_add::headerContract() const
{
    // Texts are trimmed here, so a code or name of nothing but spaces is empty for the checks in
    // Save(). The finished mark is not filled in; finishClick() changes it through SetFinished().
    Contract c;
    c.typeName = cmbType->currentText();
    c.code = txtCode->text().trimmed();
    c.name = txtName->text().trimmed();
    c.writeDate = DateText(dpDateWritedate->date());
    c.proName = txtProname->text().trimmed();
    c.proAddress = txtProadress->text().trimmed();
    c.otherName = txtOthername->text().trimmed();
    c.mySign = txtMysign->text().trimmed();
    c.otherSign = txtOthersign->text().trimmed();
    c.signDate = DateText(dpDateSigndate->date());
    c.startDate = DateText(dpDateStartdate->date());
    c.endDate = DateText(dpDateEnddate->date());
    c.budget = txtBudget->Text().trimmed();
    c.finalPrice = txtFinal->Text().trimmed();
    c.deposit = txtDeposit->Text().trimmed();
    c.total = txtTotal->Text().trimmed();
    c.attn = txtAttn->text().trimmed();
    c.content = txtContent->text().trimmed();
    c.remarks = txtRemarks->text().trimmed();
    c.maker = lblMaker->text();
    return c;
}

bool CON_table_add::Save()
{
    const Contract contract = headerContract();
    if (cmbType->currentIndex() < 0)
        return warn(QStringLiteral("请先定义合同类别！"));
    if (contract.code.isEmpty())
        return warn(QStringLiteral("合同编号不能为空！"), txtCode);
    if (contract.name.isEmpty())
        return warn(QStringLiteral("合同名称不能为空！"), txtName);
    if (contract.otherName.isEmpty())
        return warn(QStringLiteral("对方名称不能为空！"), txtOthername);
    // Equal dates pass, so a contract may start and end on the same day.
    if (dpDateEnddate->date() < dpDateStartdate->date())
        return warn(QStringLiteral("结束日期不能小于开始日期！"));
    // clearHeader() writes exactly this text, so a total the user never touched is asked about.
    // Any answer other than 是 stops the save.
    if (txtTotal->Text() == kZeroAmount
        && dialogs::MsgBox(QStringLiteral("合同总金额等于0，你是否继续?"), dialogs::vbExclamation | dialogs::vbYesNo,
                           dialogs::defaultTitle())
               != dialogs::vbYes)
        return false;
    // The rows are read once, so the lines that are checked are the very ones that are saved.
    const std::vector<LineRow> rows = lineRows();
    try {
        // The store functions return an empty text when they accept and the message to show when
        // they refuse; real failures arrive as exceptions. The old code goes in with the new one,
        // and is empty for a new contract.
        if (const QString taken = CheckCodeFree(htcode.trimmed(), contract.code); !taken.isEmpty())
            return warn(taken, txtCode);
        if (const QString fault = CheckLines(rows); !fault.isEmpty())
            return warn(fault);
        // The party counts as picked only while the box still holds the picker's answer. If the
        // user picks a name and then edits it, the class passed on is empty; unedited, it is 客户
        // for kind 0 and 供应商 otherwise.
        const bool picked = !pickedParty_.isEmpty() && contract.otherName == pickedParty_;
        ContractSave save{htcode, loadedDigest_, kind_,
                          picked ? (kind_ == 0 ? QStringLiteral("客户") : QStringLiteral("供应商")) : QString()};
        if (const QString refused = SaveContract(save, contract, rows); !refused.isEmpty())
            return warn(refused);
        loadedDigest_ = htcode.isEmpty() ? QByteArray() : save.loaded;
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    // An existing contract refreshes the register, if it is loaded, and closes the document.
    // reject() relies on this: after a successful save of this sort it must not close again.
    if (!htcode.isEmpty()) {
        if (CON_table_show* register_ = CON_table_show::Loaded())
            register_->iniGrid();
        accept();
        return true;
    }
    // A new contract leaves the form open for the next one. The snapshot is taken after the
    // clearing, so the emptied form can be closed without a question.
    clearHeader();
    pickedParty_.clear();
    markUnchanged();
    txtCode->setFocus();
    return true;
}

void CON_table_add::finishClick()
{
    // The one command works both ways: an open contract is finished, a finished one is opened
    // again.
    const bool finishing = lblIsno->text() == kOpenMark;
    try {
        if (const QString refused = SetFinished(htcode.trimmed(), finishing, loadedDigest_); !refused.isEmpty()) {
            warn(refused);
            return;
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    // Label and locks change only after the store has accepted, so a refusal or an error leaves
    // the form as it was.
    lblIsno->setText(finishing ? kFinishedMark : kOpenMark);
    setEditable(!finishing);
    CON_table_show* register_ = CON_table_show::Loaded();
    if (!register_ || register_->Grid1->Row() < 1)
        return;
    ui::FlexGrid* grid = register_->Grid1;
    // A contract may take several register rows with its contract code in the first alone, so the
    // search goes up from the current row. With row 7 current and the code in row 5, rows 7 and 6
    // are passed over and row 5 gets the new mark. This relies on the register's current row
    // belonging to the contract shown here.
    for (int r = grid->Row(); r >= 1; --r)
        if (!grid->TextMatrix(r, ContractRegister::ColContractCode).isEmpty()) {
            grid->setTextMatrix(r, ContractRegister::ColFinished, lblIsno->text());
            break;
        }
}

void CON_table_add::printClick()
{
    // What a single contract prints is not settled yet: the command only makes sure a printer exists.
    if (basPrinter::CountPrinters(0) <= 0)
        dialogs::MsgBox(QStringLiteral("没有检测到可用打印机，请先安装打印机！"), dialogs::vbOKOnly, dialogs::defaultTitle());
}

// ---------------------------------------------------------------- moving and pickers

void CON_table_add::gotoContract(const QString& direction)
{
    // The order and choice of contracts are those of the register's grid, so moving stays within
    // what it currently lists. Without a register, or with no current row in it, the command does
    // nothing.
    CON_table_show* register_ = CON_table_show::Loaded();
    if (!register_ || register_->Grid1->Row() < 1)
        return;
    ui::FlexGrid* grid = register_->Grid1;
    auto isContract = [grid](int r) { return !grid->TextMatrix(r, ContractRegister::ColContractCode).isEmpty(); };
    const int current = grid->Row();
    int found = -1;
    if (direction == QStringLiteral("First")) {
        found = 1;
    } else if (direction == QStringLiteral("Previous")) {
        // Going up from a later row of a contract first meets that contract's own coded row, which
        // the comparison with htcode skips. If it holds rows 5 and 6 and row 6 is current, row 5
        // is passed over and the search ends at the coded row above. The search downwards needs no
        // such test, as that row lies behind it.
        for (int r = current - 1; r >= 1 && current >= 2 && found < 0; --r)
            if (isContract(r) && grid->TextMatrix(r, ContractRegister::ColCode) != htcode)
                found = r;
    } else if (direction == QStringLiteral("Next")) {
        for (int r = current + 1; r < grid->Rows() && found < 0; ++r)
            if (isContract(r))
                found = r;
    } else if (direction == QStringLiteral("End")) {
        for (int r = grid->Rows() - 1; r >= 1 && found < 0; --r)
            if (isContract(r))
                found = r;
    }
    // When nothing was found, as at either end of the list, the current row stays and its contract
    // is loaded again. Otherwise the selection moves to the new row, which finishClick() later
    // starts from.
    if (found >= 1 && found < grid->Rows()) {
        grid->setRow(found);
        grid->setCol(1);
        grid->setColSel(grid->Cols() - 1);
    }
    htcode = grid->TextMatrix(grid->Row(), ContractRegister::ColCode);
    try {
        loadContract(htcode);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void CON_table_add::pickItem(QLineEdit* box, const QString& itemClass)
{
    if (box->isReadOnly())
        return;
    // Request and answer travel through these globals. The answer is read right after ShowByName()
    // returns, so the picker has to be finished by then.
    mdlGlobal::gstrPickCaller = QStringLiteral("合同管理");
    mdlGlobal::gstrPickClass = itemClass;
    // Closing the picker without a choice leaves the box as it was.
    mdlGlobal::gstrPickResult = box->text();
    FormRegistry::ShowByName(QStringLiteral("BASE_hsxm"), this, {{QStringLiteral("AcctiveItem"), box->text()}});
    // The comparison must come before the box is set, because afterwards the two texts are equal
    // and no party would be recorded as picked. Choosing the name already in the box counts as no
    // new choice.
    if (box == txtOthername && mdlGlobal::gstrPickResult != box->text())
        pickedParty_ = mdlGlobal::gstrPickResult.trimmed();
    box->setText(mdlGlobal::gstrPickResult);
    // Emptied so that the answer is not left behind for a later reader of the same global.
    mdlGlobal::gstrPickResult.clear();
}

bool CON_table_add::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        // The first two boxes pick from the staff, the other party from customers or suppliers by
        // kind_. The event is then passed on, so the box still handles the double click itself.
        if (watched == txtAttn || watched == txtMysign)
            pickItem(static_cast<QLineEdit*>(watched), QStringLiteral("职员"));
        else if (watched == txtOthername)
            pickItem(txtOthername, kind_ == 0 ? QStringLiteral("客户") : QStringLiteral("供应商"));
    }
    return QDialog::eventFilter(watched, event);
}

void CON_table_add::showEvent(QShowEvent* event)
{
    // Loading waits for the first show so that htcode and clickdo can be set after construction. A
    // later show, or one after a direct call to Load(), keeps what is on the form.
    if (!loaded_)
        Load();
    QDialog::showEvent(event);
    // The focus is placed on the code at the first show alone; showing the form again leaves it
    // where the user was.
    if (firstActivation_) {
        firstActivation_ = false;
        txtCode->setFocus();
    }
}
