/*
 * Lets the user pair source accounts and their percentages with target accounts and makes a
 * voucher from the pairs. The grid itself is the working data: adding, deleting, picking and the
 * cell editor all write to its cells, and cmdOk_Click reads them back through checkRows and
 * TransferRows before calling BalanceTransfer::GzPz. The source and target halves of a row are
 * filled independently, and a pair exists once both codes stand in the same row. Actions that read
 * or move cells commit the open cell editor first.
 */
#include "bookadmin/TOOL_Balance_Transfer.h"
#include "platform/ui/FormControls.h"

#include "core/FormRegistry.h"
#include "core/UIBasic.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "ledger/store/mAccount.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/AmountKeys.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridCellEditor.h"
#include "platform/vb/vb.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(TOOL_Balance_Transfer)

namespace {

using BalanceTransfer::kNoCategory;
using Col = TOOL_Balance_Transfer::Column;
// Heading rows plus entry rows, so entry rows run from kFirstEntryRow to kRows - 1.
constexpr int kRows = TOOL_Balance_Transfer::kFirstEntryRow + BalanceTransfer::kEntryRows;

void error(const QString& text) { mdlGlobal::ShowMsgBox(text, dialogs::vbCritical, dialogs::defaultTitle()); }

// Relies on the column order: the percentage is the last source column, and the three target
// columns follow it.
bool isTargetColumn(int col) { return col > Col::Percent; }
int codeColumn(bool target) { return target ? Col::TargetCode : Col::SourceCode; }

// Reads the category from the chart of accounts; a null value comes back as empty text, which the
// callers treat as no category.
QString accountCategory(const QString& code)
{
    return vb::CStr(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT TOP 1 fzhsxm FROM qpyeyjlj WHERE Facctid = ")
                                             + mdlDAO::QuoteSql(code)),
                           QString()))
        .trimmed();
}

// Signed decimal numbers only: digits, one point, a minus at the start.
QValidator* numberValidator(QObject* parent)
{
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral(R"(-?\d*\.?\d*)")), parent);
}

} // namespace

TOOL_Balance_Transfer::TOOL_Balance_Transfer(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TOOL_Balance_Transfer"));
    setWindowTitle(QStringLiteral("结转科目余额"));

    auto* label9 = new QLabel(QStringLiteral("此功能是将某科目的余额转入到另一科目，该科目的余额为A，转出比例为B，凭证生成后，在未"
                                             "过账前，该科目的余额仍是A；执行凭证过账后，该科目的余额则为A－A×B。"),
                              this);
    label9->setObjectName(QStringLiteral("Label9"));
    label9->setWordWrap(true);
    auto* hint = new QLabel(QStringLiteral("添加科目时，选择总账科目，系统会自动将明细科目增加到表格中。"), this);

    comPzlb_ = new QComboBox(this);
    comPzlb_->setObjectName(QStringLiteral("comPzlb"));
    txtZzAbstract_ = new QLineEdit(this);
    txtZzAbstract_->setObjectName(QStringLiteral("txtZzAbstract"));
    txtZzAbstract_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^-'|]*")), this));

    Grid_ = new ui::FlexGrid(this);
    Grid_->setObjectName(QStringLiteral("Grid"));
    buildGrid();

    Text1_ = new QLineEdit(this);
    Text1_->setObjectName(QStringLiteral("Text1"));
    Text1_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z]*")), this));
    auto* command1 = new QPushButton(QStringLiteral("..."), this);
    command1->setObjectName(QStringLiteral("Command1"));
    command1->setFixedWidth(28);
    Combo1_ = new QComboBox(this);
    Combo1_->setObjectName(QStringLiteral("Combo1"));
    Text2_ = new QLineEdit(this);
    Text2_->setObjectName(QStringLiteral("Text2"));
    // The share as typed: above 0, up to 100, its decimals as far as a double holds them.
    ui::TypeAmounts(Text2_, {.IntLen = 3, .PreLen = 12, .Sign = false, .KeptAsTyped = true});
    Text2_->setFixedWidth(70);
    ratioLabel_ = new QLabel(QStringLiteral("转出比例"), this);
    percentSign_ = new QLabel(QStringLiteral("%"), this);
    auto* command4 = new QPushButton(QStringLiteral("添加"), this);
    command4->setObjectName(QStringLiteral("Command4"));
    auto* cmdDelete = new QPushButton(QStringLiteral("删除"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    auto* cmdOk = new QPushButton(QStringLiteral("生成凭证"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    auto* cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    labName_ = new QLabel(this);
    labName_->setObjectName(QStringLiteral("labName"));

    // Needs Grid_ to exist, since the editing box is a child of its viewport.
    buildCellEditor();

    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("凭证类别"), this));
    head->addWidget(comPzlb_);
    head->addSpacing(12);
    head->addWidget(new QLabel(QStringLiteral("凭证摘要"), this));
    head->addWidget(txtZzAbstract_, 1);
    auto* add = new QHBoxLayout;
    add->addWidget(new QLabel(QStringLiteral("科目代码"), this));
    add->addWidget(Text1_);
    add->addWidget(command1);
    add->addWidget(Combo1_);
    add->addWidget(ratioLabel_);
    add->addWidget(Text2_);
    add->addWidget(percentSign_);
    add->addWidget(command4);
    add->addWidget(cmdDelete);
    add->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(labName_, 1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label9);
    layout->addLayout(head);
    layout->addWidget(Grid_, 1);
    layout->addLayout(add);
    layout->addWidget(hint);
    layout->addLayout(buttons);
    resize(700, 520);

    connect(command1, &QPushButton::clicked, this, [this] { UIBasic::PickAccountToTextBox(Text1_, false); });
    connect(command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Index 1 is 转入. A target account takes no percentage, so the share box and its labels are
    // hidden for it.
    connect(Combo1_, &QComboBox::currentIndexChanged, this, [this](int index) { setSourceSideVisible(index != 1); });
    connect(Grid_, &ui::FlexGrid::Click, this, [this] { Grid_Click(Grid_->Row(), Grid_->Col()); });
    connect(Grid_, &ui::FlexGrid::DblClick, this, [this] { Grid_DblClick(Grid_->Row(), Grid_->Col()); });
    // Reacts to typing alone, so the setText below does not call it again. Clearing the box gives
    // "0"; 100 is accepted, while 150 brings the message and selects the text to be typed over.
    connect(Text2_, &QLineEdit::textEdited, this, [this](const QString& text) {
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok)
            Text2_->setText(QStringLiteral("0"));
        else if (value > 100) {
            error(QStringLiteral("必须输入0到100之间的数字！"));
            Text2_->selectAll();
        }
    });
    connect(txtZzAbstract_, &QLineEdit::returnPressed, this, [this] {
        if (txtZzAbstract_->text().trimmed().isEmpty())
            error(QStringLiteral("请输入凭证摘要！"));
        else
            Grid_->setFocus();
    });
    comPzlb_->installEventFilter(this);
    // Enter in the boxes goes back to the grid and presses none of the buttons.
    ui::NoDefaultButtons(this);
    mdlGlobal::FixSystemFonts(this);
}

// A row's percentage is typed into its cell once the row has a source account; above 100 a key that
// leaves the cell is refused with the reason, and Enter goes on to the next row's target account while
// that row has no source yet.
void TOOL_Balance_Transfer::buildCellEditor()
{
    // Builds one editing box and the rules by which the grid editor uses it: where it opens, what
    // it stores, when it may be left and where the focus goes next.
    txtEdit_ = new ui::AmountBox(Grid_->viewport(), ui::AmountBox::pvq1);
    txtEdit_->setObjectName(QStringLiteral("txtEdit"));
    // Three digits before the point are needed for 100 but also let 999 be typed, which is why
    // accepts tests the upper limit.
    txtEdit_->setIntLen(3);
    txtEdit_->setPreLen(2);
    txtEdit_->hide();
    ui::GridCellEditor::Cells cells;
    // A null result means that the cell cannot be edited, which keeps percentages out of rows
    // without a source account.
    cells.editorFor = [this](int row, int col) -> QWidget* {
        return row >= kFirstEntryRow && col == Col::Percent && !Grid_->TextMatrix(row, Col::SourceCode).isEmpty() ? txtEdit_
                                                                                                                  : nullptr;
    };
    // Zero and blank are both stored as an empty cell, so a row shows either a real share or
    // nothing.
    cells.commit = [this](QWidget*, int row, int) {
        Grid_->setTextMatrix(row, Col::Percent, vb::Val(txtEdit_->Text()) == 0 ? QString() : txtEdit_->Text());
    };
    // Just the upper limit is tested here. The text is selected after the message, so the next
    // digit typed replaces it.
    cells.accepts = [this](ui::GridCellEditor::Leave, QWidget*, int, int) {
        if (vb::Val(txtEdit_->Text()) <= 100)
            return true;
        error(QStringLiteral("必须输入0到100之间的数字！"));
        txtEdit_->setselstart(0);
        txtEdit_->setSelLength(int(txtEdit_->Text().size()));
        return false;
    };
    // Keys other than Enter step within the entry rows and all columns. Enter moves to the next
    // row's target code when that row has no source; if the source is filled, or this is the last
    // row, no cell is named.
    cells.next = [this](ui::GridCellEditor::Leave how, int row, int col) -> QModelIndex {
        if (how != ui::GridCellEditor::Leave::Enter)
            return ui::GridCellEditor::stepWithin(Grid_->model(), how, row, col, kFirstEntryRow, 0, kRows - 1, Grid_->Cols() - 1);
        if (row + 1 < kRows && Grid_->TextMatrix(row + 1, Col::SourceCode).isEmpty())
            return Grid_->model()->index(row + 1, Col::TargetCode);
        return {};
    };
    editor_ = std::make_unique<ui::GridCellEditor>(Grid_, std::move(cells));
}

TOOL_Balance_Transfer::~TOOL_Balance_Transfer() = default;

// The lists are loaded at the first showing and not in the constructor. loaded_ keeps a later
// showing from discarding what the user has chosen.
void TOOL_Balance_Transfer::showEvent(QShowEvent* event)
{
    if (!loaded_)
        Form_Load();
    QDialog::showEvent(event);
}

// Enter in the word box goes on to the summary once a word is chosen.
bool TOOL_Balance_Transfer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == comPzlb_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (comPzlb_->currentIndex() >= 0) {
                txtZzAbstract_->setFocus();
                txtZzAbstract_->selectAll();
            }
            // Enter is consumed even when no word is chosen, so it neither moves on nor reaches
            // the dialog.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Row 0 names the side and row 1 the column. Both are fixed rows, and the click handlers ignore
// them by comparing with kFirstEntryRow.
void TOOL_Balance_Transfer::buildGrid()
{
    static const int widths[] = {1300, 1100, 1400, 1200, 1300, 1100, 1400};
    static const char* const captions[] = {"科目代码", "核算项目", "核算项目代码", "比例(%)", "科目代码", "核算项目", "核算项目代码"};
    Grid_->setRows(kRows);
    Grid_->setCols(7);
    Grid_->setFixedRows(kFirstEntryRow);
    Grid_->setFixedCols(0);
    QFont font = Grid_->font();
    font.setPointSize(12);
    Grid_->setFont(font);
    for (int c = 0; c < 7; ++c) {
        Grid_->setColWidth(c, widths[c]);
        Grid_->setTextMatrix(0, c, isTargetColumn(c) ? QStringLiteral("转入方") : QStringLiteral("转出方"));
        Grid_->setTextMatrix(1, c, QString::fromUtf8(captions[c]));
        Grid_->setFixedAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
        // codes are texts, not numbers: they read from the left like the chart
        Grid_->setColAlignment(c, c == Col::Percent ? ui::FlexGrid::flexAlignRightCenter : ui::FlexGrid::flexAlignLeftCenter);
    }
    Grid_->setMergeCells(1);
    // Neighbouring cells with equal text merge in this row, so 转出方 spans the four source columns
    // and 转入方 the three target columns.
    Grid_->setMergeRow(0, true);
}

void TOOL_Balance_Transfer::Form_Load()
{
    // Set before the loading, so a failed query is reported once and not again at each showing.
    loaded_ = true;
    Combo1_->clear();
    Combo1_->addItems({QStringLiteral("转出"), QStringLiteral("转入")});
    Combo1_->setCurrentIndex(0);
    comPzlb_->clear();
    // If the query fails, the window still opens with whatever words were read; without a chosen
    // word cmdOk_Click refuses to go on.
    try {
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT lb FROM m4box WHERE pzlbsx = '转帐凭证' OR pzlbsx = '记帐凭证'"),
                                        jet::dbOpenSnapshot);
        for (; !rs->eof(); rs->moveNext())
            comPzlb_->addItem(vb::CStr(vb::Nz(rs->field(0), QString())).trimmed());
    } catch (const std::exception& e) {
        mdlGlobal::ShowError(e);
    }
    // A combo box selects its first item when it is filled. Going back to -1 makes the user choose
    // the voucher word.
    comPzlb_->setCurrentIndex(-1);
}

void TOOL_Balance_Transfer::setSourceSideVisible(bool visible)
{
    Text2_->setVisible(visible);
    ratioLabel_->setVisible(visible);
    percentSign_->setVisible(visible);
}

// Adds the accounts that LeavesUnder finds for the typed code to one side of the grid, one per
// row, below what that side already holds. Source rows all get the same share from Text2_.
void TOOL_Balance_Transfer::Command4_Click()
{
    // Stores a percentage still being typed before rows are searched and written.
    editor_->commit();
    const QString typed = Text1_->text().trimmed();
    if (Text1_->text().isEmpty()) {
        error(QStringLiteral("请输入会计科目代码！"));
        return;
    }
    // A code shorter than three characters is ignored without a message.
    if (typed.size() < 3)
        return;
    const bool target = Combo1_->currentIndex() == 1;
    // The share matters for the source side alone; for a target the box is hidden and its content
    // is not looked at.
    if (!target && !BalanceTransfer::IsValidPercent(Text2_->text())) {
        error(QStringLiteral("转出比例必须输入0到100之间的数字！"));
        Text2_->setFocus();
        Text2_->selectAll();
        return;
    }
    const int first = codeColumn(target);
    // Searches upwards for the last filled row of this side, so gaps are not reused: with entry
    // rows 1 and 3 filled, adding starts at row 4. The other side is not looked at, so its rows
    // may run further or stop earlier.
    int row = kRows - 1;
    while (row >= kFirstEntryRow && Grid_->TextMatrix(row, first).isEmpty())
        --row;
    // On an empty side the loop stops one above the first entry row, and adding one leads back to
    // it.
    row = std::max(row + 1, kFirstEntryRow);
    try {
        // The whole list is fetched before the first cell is written, so a failing query leaves
        // the grid as it was.
        const std::vector<BalanceTransfer::Side> leaves = BalanceTransfer::LeavesUnder(typed);
        size_t i = 0;
        for (; i < leaves.size() && row < kRows; ++i, ++row) {
            Grid_->setTextMatrix(row, first, leaves[i].code);
            Grid_->setTextMatrix(row, first + 1, leaves[i].category);
            // Code, category and item stand in neighbouring columns on both sides, so offsets from
            // the code column serve either one.
            Grid_->setTextMatrix(row, first + 2, leaves[i].itemCode);
            if (!target)
                Grid_->setTextMatrix(row, Col::Percent, Text2_->text());
        }
        // The loop ended because the grid was full. With 10 accounts and 4 free rows, 4 are added
        // and the message names the other 6.
        if (i < leaves.size())
            error(QStringLiteral("表格已满，还有%1个明细科目没有添加！").arg(leaves.size() - i));
    } catch (const std::exception& e) {
        mdlGlobal::ShowError(e);
    }
}

// Deletes one side of the current row and moves the rest of that side up. The other side stays
// where it is, so the pairs below change: after the source of entry row 2 is deleted, the source
// of row 3 stands beside the target of row 2.
void TOOL_Balance_Transfer::cmdDelete_Click()
{
    editor_->commit();
    const int current = Grid_->Row();
    if (current < kFirstEntryRow)
        return;
    // The column of the current cell decides which side is deleted; the percentage belongs to the
    // source.
    const bool target = isTargetColumn(Grid_->Col());
    const int from = target ? Col::TargetCode : Col::SourceCode;
    const int to = target ? Col::TargetItem : Col::Percent;
    // Going downwards copies each row before it is overwritten in turn; the last row has nothing
    // below it and becomes empty.
    for (int row = current; row < kRows; ++row)
        for (int c = from; c <= to; ++c)
            Grid_->setTextMatrix(row, c, row + 1 < kRows ? Grid_->TextMatrix(row + 1, c) : QString());
}

// Shows the name of the account in the label. An empty code leaves the previous name standing.
void TOOL_Balance_Transfer::showFullName(int row, bool targetSide)
{
    const int first = codeColumn(targetSide);
    QString code = Grid_->TextMatrix(row, first);
    if (code.isEmpty())
        return;
    const QString category = Grid_->TextMatrix(row, first + 1);
    // The item is appended when the row has a real category and an item code: account 1131 with
    // item 001 is looked up as "1131-001", without an item as "1131".
    if (category != kNoCategory && !category.isEmpty() && !Grid_->TextMatrix(row, first + 2).isEmpty())
        code += u'-' + Grid_->TextMatrix(row, first + 2);
    labName_->setText(mAccount::GetAccountFullName(code));
}

// Errors from the name lookup are shown here, so none escapes into the signal that called this
// method.
void TOOL_Balance_Transfer::Grid_Click(int row, int col)
{
    if (row < kFirstEntryRow)
        return;
    try {
        showFullName(row, isTargetColumn(col));
    } catch (const std::exception& e) {
        mdlGlobal::ShowError(e);
    }
}

// Code columns open the account choice and item columns the item choice; the category and
// percentage columns do nothing here.
void TOOL_Balance_Transfer::Grid_DblClick(int row, int col)
{
    if (row < kFirstEntryRow)
        return;
    try {
        if (col == Col::SourceCode || col == Col::TargetCode)
            pickAccount(row, col);
        else if (col == Col::SourceItem || col == Col::TargetItem)
            pickItem(row, col);
    } catch (const std::exception& e) {
        mdlGlobal::ShowError(e);
    }
}

void TOOL_Balance_Transfer::pickAccount(int row, int col)
{
    const QString chosen = UIBasic::PickAccountCode(Grid_->TextMatrix(row, col), false);
    // An empty result means that nothing was chosen, and the row keeps its old account.
    if (chosen.isEmpty())
        return;
    Grid_->setTextMatrix(row, col, chosen);
    // The category follows from the account, so it is written together with the code and the user
    // has no way to pick it alone.
    Grid_->setTextMatrix(row, col + 1, accountCategory(chosen));
    labName_->setText(mAccount::GetAccountFullName(chosen));
}

// Lets the user choose an item of the row's account. The picker window answers through global
// variables, so their order of use matters here.
void TOOL_Balance_Transfer::pickItem(int row, int col)
{
    // The code stands two columns to the left of the item on both sides: column 2 leads to 0 and
    // column 6 to 4.
    const int first = col - 2;
    const QString account = Grid_->TextMatrix(row, first);
    // Read from the book again and not taken from the category cell beside it.
    const QString category = accountCategory(account);
    if (category.isEmpty() || category == kNoCategory) {
        mdlGlobal::ShowMsgBox(QStringLiteral("科目") + account + QStringLiteral("无相关辅助核算项目！"), dialogs::vbExclamation,
                              dialogs::defaultTitle());
        Grid_->setFocus();
        return;
    }
    // The global result may hold a value that belongs to someone else. It is put aside, emptied so
    // that an empty text afterwards means no choice, and put back at the end.
    const QString saved = mdlGlobal::gstrPickResult;
    mdlGlobal::gstrPickResult.clear();
    // Category and caller are set before the picker is created, so they are in place from its
    // construction on.
    mdlGlobal::gstrPickClass = category;
    mdlGlobal::gstrPickCaller = QStringLiteral("万能转帐");
    // The picker is created by its registered name. If none comes back, the cell stays as it is
    // and the saved result is still restored.
    if (std::unique_ptr<QDialog> picker = FormRegistry::Create(QStringLiteral("BASE_hsxm"), this)) {
        picker->setProperty("AcctiveItem", Grid_->TextMatrix(row, col));
        dialogs::ShowModal(*picker);
        if (!mdlGlobal::gstrPickResult.isEmpty()) {
            Grid_->setTextMatrix(row, col, mdlGlobal::gstrPickResult);
            showFullName(row, isTargetColumn(col));
        }
    }
    mdlGlobal::gstrPickResult = saved;
}

// Collects the rows that have both codes, top to bottom. It passes over half-filled rows without a
// word, so cmdOk_Click calls checkRows first to have them reported.
std::vector<BalanceTransfer::Row> TOOL_Balance_Transfer::TransferRows() const
{
    std::vector<BalanceTransfer::Row> rows;
    for (int r = kFirstEntryRow; r < kRows; ++r) {
        if (Grid_->TextMatrix(r, Col::SourceCode).isEmpty() || Grid_->TextMatrix(r, Col::TargetCode).isEmpty())
            continue;
        rows.push_back({{Grid_->TextMatrix(r, Col::SourceCode), Grid_->TextMatrix(r, Col::SourceCategory),
                         Grid_->TextMatrix(r, Col::SourceItem)},
                        Grid_->TextMatrix(r, Col::Percent),
                        {Grid_->TextMatrix(r, Col::TargetCode), Grid_->TextMatrix(r, Col::TargetCategory),
                         Grid_->TextMatrix(r, Col::TargetItem)}});
    }
    return rows;
}

// Stops at the first row that cannot be used and says why. Wholly empty rows are allowed anywhere,
// also between filled ones.
bool TOOL_Balance_Transfer::checkRows()
{
    for (int r = kFirstEntryRow; r < kRows; ++r) {
        const bool source = !Grid_->TextMatrix(r, Col::SourceCode).isEmpty();
        const bool target = !Grid_->TextMatrix(r, Col::TargetCode).isEmpty();
        if (!source && !target)
            continue;
        // The message counts entry rows from 1, so the first row below the headings is row 1.
        const QString number = QString::number(r - kFirstEntryRow + 1);
        if (!source || !target) {
            // Names the side that is missing: with a source present it is the target, otherwise
            // the source.
            error(QStringLiteral("第") + number
                  + (source ? QStringLiteral("行转入方的科目代码不能为空！") : QStringLiteral("行转出方的科目代码不能为空！")));
            Grid_->setFocus();
            return false;
        }
        // Needed although typing is limited, because a cell may be empty: the editor stores zero
        // as blank.
        if (!BalanceTransfer::IsValidPercent(Grid_->TextMatrix(r, Col::Percent))) {
            error(QStringLiteral("第") + number + QStringLiteral("行转出方的比例必须输入0到100之间的数字！"));
            return false;
        }
    }
    return true;
}

// Checks word, summary and rows in that order, stopping at the first problem, and returns 0
// whenever no voucher was made. Otherwise the result of GzPz is passed on unchanged.
int TOOL_Balance_Transfer::cmdOk_Click()
{
    // Without this a percentage still open in the cell editor would be missing from the checks and
    // the voucher.
    editor_->commit();
    if (comPzlb_->currentIndex() < 0) {
        error(QStringLiteral("请选择凭证类别！"));
        comPzlb_->setFocus();
        return 0;
    }
    if (txtZzAbstract_->text().trimmed().isEmpty()) {
        error(QStringLiteral("请输入凭证摘要！"));
        txtZzAbstract_->setFocus();
        txtZzAbstract_->selectAll();
        return 0;
    }
    if (!checkRows())
        return 0;
    const std::vector<BalanceTransfer::Row> rows = TransferRows();
    // checkRows accepts a wholly empty grid, so that case is caught here.
    if (rows.empty()) {
        error(QStringLiteral("请定义凭证明细！"));
        Grid_->setFocus();
        return 0;
    }
    // A failure while the voucher is made is shown and returned as 0; the grid keeps its rows for
    // another try.
    try {
        return BalanceTransfer::GzPz(rows, comPzlb_->currentText(), txtZzAbstract_->text());
    } catch (const std::exception& e) {
        mdlGlobal::ShowError(e);
        return 0;
    }
}
