// The definition editor. Nothing is stored before OK; a failed check leaves everything as entered,
// with the item flags the check completed.
#include "periodend/autotransfer/SETTLE_wnzz_dy.h"

#include "periodend/autotransfer/SETTLE_wnzz_dy_gs.h"
#include "periodend/store/TransferDefinitions.h"
#include "vouchers/store/ACCT_Pub.h"
#include "core/FormRegistry.h"
#include "core/UIBasic.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/cell/FormulaDialog.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/AmountKeys.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/GridCellEditor.h"
#include "platform/ui/ShownRecord.h"
#include "platform/vb/vb.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace TransferDefinitions;

namespace {

// Edits one transfer definition in a grid whose rows are its lines, with a few header fields
// above. LoadDefinition fills the widgets, the grid handlers open pickers, in-cell boxes or the
// formula dialog, and draft() gathers the result for Confirm, which has it checked and saved. The
// grid text is the only copy of the lines, so an open in-cell box has to be committed before the
// grid is read. Lines run from row 1 to the first row without an account code, and a row can be
// edited only when the rows above it are filled in.
constexpr int kEditorLineRows = 30; // line rows the grid offers; it grows for a longer definition

QLineEdit* namedLineEdit(const QString& name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

} // namespace

SETTLE_wnzz_dy::SETTLE_wnzz_dy(QWidget* owner) : QDialog(owner)
{
    shown_ = new ui::ShownRecord(this);
    setObjectName(QStringLiteral("SETTLE_wnzz_dy"));
    setWindowTitle(QStringLiteral("定义转账凭证"));
    auto* heading = new QLabel(QStringLiteral("定 义 转 账 凭 证"), this);
    QFont headingFont = heading->font();
    headingFont.setPointSize(headingFont.pointSize() + 6);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    heading->setAlignment(Qt::AlignCenter);

    name_ = namedLineEdit(QStringLiteral("txtZzname"), this);
    summary_ = namedLineEdit(QStringLiteral("txtZzAbstract"), this);
    // the stored texts must not break the lists and codes they end up in
    ui::RefuseCharacters(name_, QStringLiteral("-'|"));
    ui::RefuseCharacters(summary_, QStringLiteral("-'|"));
    word_ = new QComboBox(this);
    word_->setObjectName(QStringLiteral("comPzlb"));
    userItem1_ = namedLineEdit(QStringLiteral("Text1"), this);
    userItem2_ = namedLineEdit(QStringLiteral("Text2"), this);
    userItem1_->setMaxLength(50);
    userItem2_->setMaxLength(50);
    accountName_ = new QLabel(this);
    accountName_->setObjectName(QStringLiteral("Label2"));
    accountName_->setMinimumWidth(300);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("转账名称："), this), 0, 0);
    fields->addWidget(name_, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("凭证类别："), this), 0, 2);
    fields->addWidget(word_, 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("凭证摘要："), this), 1, 0);
    fields->addWidget(summary_, 1, 1, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("自定义1："), this), 2, 0);
    fields->addWidget(userItem1_, 2, 1);
    fields->addWidget(new QLabel(QStringLiteral("自定义2："), this), 2, 2);
    fields->addWidget(userItem2_, 2, 3);

    grid_ = new ui::FlexGrid(this);
    grid_->setObjectName(QStringLiteral("Grid"));
    buildGrid();
    // Both boxes are children of the viewport and not of the dialog, so they can be laid over
    // cells in the grid's own coordinates. They stay hidden until the cell editor opens them.
    kindBox_ = new QComboBox(grid_->viewport());
    kindBox_->setObjectName(QStringLiteral("comEdit"));
    // The first entry matters: kIn at index 0 is what the box offers on an empty cell.
    kindBox_->addItems({kIn, kOutMovement, kOutBalance, kFormula});
    kindBox_->hide();
    percentBox_ = new QLineEdit(grid_->viewport());
    percentBox_->setObjectName(QStringLiteral("txtEdit"));
    // The percentage as typed: up to 100, read to 6 decimals.
    ui::TypeAmounts(percentBox_, {.IntLen = 3, .PreLen = 6, .KeptAsTyped = true});
    percentBox_->hide();

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("科目名称："), this));
    nameRow->addWidget(accountName_, 1);
    auto* buttons = new QHBoxLayout;
    for (const auto& [caption, objectName] : {std::pair{"插入", "cmdInsert"}, std::pair{"删除", "cmdDelete"}})
        buttons->addWidget(ui::NamedButton(QString::fromUtf8(caption), QString::fromLatin1(objectName), this));
    buttons->addStretch();
    buttons->addWidget(ui::NamedButton(QStringLiteral("确定"), QStringLiteral("cmdOk"), this));
    buttons->addWidget(ui::NamedButton(QStringLiteral("取消"), QStringLiteral("cmdCancel"), this));

    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("lblInfoError"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(fields);
    layout->addWidget(grid_, 1);
    layout->addLayout(nameRow);
    layout->addLayout(buttons);
    layout->addWidget(label);
    errorLabel_.Init(label, kMessageLineTwips);
    resize(620, 520);

    connect(button(QStringLiteral("cmdOk")), &QPushButton::clicked, this, &SETTLE_wnzz_dy::Confirm);
    connect(button(QStringLiteral("cmdCancel")), &QPushButton::clicked, this, &QDialog::reject);
    connect(button(QStringLiteral("cmdInsert")), &QPushButton::clicked, this, &SETTLE_wnzz_dy::InsertLine);
    connect(button(QStringLiteral("cmdDelete")), &QPushButton::clicked, this, &SETTLE_wnzz_dy::DeleteLine);
    connect(grid_, &ui::FlexGrid::Click, this, [this] { GridClick(grid_->MouseRow(), grid_->MouseCol()); });
    connect(grid_, &ui::FlexGrid::DblClick, this, [this] { GridDblClick(grid_->MouseRow(), grid_->MouseCol()); });
    // A kind picked from the list is the cell's once the box is left, and takes the other side's away.
    connect(kindBox_, &QComboBox::activated, this, [this] { kindChosen_ = kindClearsOtherSide_ = true; });
    // This signal also fires when code changes the index, which is why load clears the flags after
    // setting the index.
    connect(kindBox_, &QComboBox::currentIndexChanged, this, [this] { kindChosen_ = true; });
    connect(percentBox_, &QLineEdit::textEdited, this, &SETTLE_wnzz_dy::PercentChanged);
    connect(name_, &QLineEdit::returnPressed, this, &SETTLE_wnzz_dy::NameEnter);
    connect(summary_, &QLineEdit::returnPressed, this, &SETTLE_wnzz_dy::SummaryEnter);
    for (QObject* watched : std::initializer_list<QObject*>{grid_, word_})
        watched->installEventFilter(this);
    // Needs the grid and both boxes, which the editor's callbacks refer to, so it comes after
    // their creation.
    buildCellEditor();

    mdlGlobal::FixSystemFonts(this);
    finance_.InitCell(sheet_);
    // Answers the sheet's request for a function wizard. The name is compared without regard to
    // case; another function, or a wizard left without answer 1, gives no value, and otherwise the
    // call text built in the wizard is returned.
    sheet_.setWizardHandler([this](const QString& function) -> std::optional<QString> {
        if (function.toUpper() != QStringLiteral("FINANCE"))
            return std::nullopt;
        SETTLE_wnzz_dy_gs wizard(this);
        dialogs::ShowModal(wizard);
        if (wizard.answer != 1)
            return std::nullopt;
        return wizard.CallText();
    });
    // If the voucher words cannot be read, the error is shown and the editor still opens, with the
    // words read so far.
    try {
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT lb FROM m4box"));
        for (; !rs->eof(); rs->moveNext())
            word_->addItem(vb::Trim(StoredText(rs->field(0))));
        rs->close();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    if (word_->count() > 0)
        word_->setCurrentIndex(0);
    grid_->setRow(1);
    grid_->setCol(0);
    finance_.flag = false;
    shown_->include(grid_);
}

// Cancel, Esc and the window's close button all arrive here, so whether the window may be left is
// decided in one place. The callback lets mayLeave run Confirm and then answers with stored(). If
// leaving is refused, the dialog stays open.
void SETTLE_wnzz_dy::reject()
{
    if (shown_->mayLeave([this] {
            Confirm();
            return shown_->stored();
        }))
        QDialog::reject();
}

SETTLE_wnzz_dy::~SETTLE_wnzz_dy() = default;

QPushButton* SETTLE_wnzz_dy::button(const QString& name) const { return findChild<QPushButton*>(name); }

void SETTLE_wnzz_dy::buildGrid()
{
    grid_->setCols(8);
    // One row more than the line rows, for the heading: 30 lines give 31 rows, with row 0 fixed.
    grid_->setRows(kEditorLineRows + 1);
    grid_->setFixedRows(1);
    grid_->setFixedCols(0);
    // The last column has no title and no width. It carries a flag the user does not see:
    // pickAccount sets it to 0 and pickItem sets it to 1.
    const char* titles[] = {"科目代码", "核算项目", "借  方", "贷  方", "本位币公式", "数量公式", "比例(%)", ""};
    const int widths[] = {1200, 925, 1200, 1200, 1200, 1250, 1100, 0};
    const int alignments[] = {ui::FlexGrid::flexAlignRightCenter,  ui::FlexGrid::flexAlignRightCenter,
                              ui::FlexGrid::flexAlignCenterCenter, ui::FlexGrid::flexAlignCenterCenter,
                              ui::FlexGrid::flexAlignLeftTop,      ui::FlexGrid::flexAlignLeftTop,
                              ui::FlexGrid::flexAlignCenterCenter, ui::FlexGrid::flexAlignGeneral};
    for (int c = 0; c < 8; ++c) {
        grid_->setTextMatrix(0, c, QString::fromUtf8(titles[c]));
        grid_->setColWidth(c, widths[c]);
        grid_->setColAlignment(c, alignments[c]);
        grid_->setFixedAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    }
}

// Makes room for the heading, the given lines and one empty row below them for the next entry: 30
// lines need 32 rows. It only grows the grid, so rows already there are kept.
void SETTLE_wnzz_dy::ensureRows(int lines)
{
    if (grid_->Rows() < lines + 2)
        grid_->setRows(lines + 2);
}

// Counts up to the first row without an account code. With codes in rows 1, 2 and 4 the result is
// 2, and draft() does not take row 4.
int SETTLE_wnzz_dy::lineCount() const
{
    int row = 1;
    while (row < grid_->Rows() && !grid_->TextMatrix(row, 0).isEmpty())
        ++row;
    return row - 1;
}

// The kinds and the percentage of a line edit through the grid's shared editor, once every line above
// has its account and a kind; a percentage above 100 is refused on a key that leaves it and never taken.
void SETTLE_wnzz_dy::buildCellEditor()
{
    ui::GridCellEditor::Cells cells;
    cells.editorFor = [this](int row, int col) -> QWidget* {
        // Returning null means the cell has no box; GridEnter then falls back on the double-click
        // rule.
        if (row < 1 || !RowReachable(row))
            return nullptr;
        return col == DefinitionDraft::Debit || col == DefinitionDraft::Credit ? static_cast<QWidget*>(kindBox_)
               : col == DefinitionDraft::Percent                               ? percentBox_
                                                                               : nullptr;
    };
    cells.load = [this](QWidget* box, int row, int col) {
        if (box == kindBox_) {
            const QString kind = vb::Trim(grid_->TextMatrix(row, col));
            // findText gives -1 for a text that is not in the list, and qMax turns that into the
            // first entry, so the box does not open blank.
            kindBox_->setCurrentIndex(qMax(0, kindBox_->findText(kind.isEmpty() ? kIn : kind)));
            // Must follow setCurrentIndex, which may itself have set kindChosen_. Otherwise just
            // opening an empty cell and leaving it could write the offered kind.
            kindChosen_ = kindClearsOtherSide_ = false;
        } else {
            percentBox_->setText(grid_->TextMatrix(row, col));
        }
    };
    cells.accepts = [this](ui::GridCellEditor::Leave how, QWidget* box, int, int) {
        if (box == percentBox_)
            return !refuseAbove100(percentBox_->text());
        // Enter takes the kind shown, also the one offered on an empty cell.
        if (how == ui::GridCellEditor::Leave::Enter)
            kindChosen_ = true;
        return true;
    };
    cells.commit = [this](QWidget* box, int row, int col) {
        if (box == kindBox_) {
            // A box that was opened and left without a choice leaves the cell as it was.
            if (kindChosen_)
                writeKind(row, col, kindBox_->currentText(), kindClearsOtherSide_);
            return;
        }
        // A percentage of zero is stored as an empty cell, and other values keep the text as
        // typed: 0.00 empties the cell, 12.50 stays 12.50. Above 100 the cell keeps its former
        // text.
        const QString value = percentBox_->text();
        if (vb::Val(value) <= 100)
            grid_->setTextMatrix(row, col, vb::Val(value) == 0 ? QString() : value);
    };
    // Enter on a kind stays on it; Enter on a percentage goes on to the next row while it has no account.
    cells.next = [this](ui::GridCellEditor::Leave how, int row, int col) -> QModelIndex {
        if (how != ui::GridCellEditor::Leave::Enter)
            return ui::GridCellEditor::stepWithin(grid_->model(), how, row, col, 1, 0, grid_->Rows() - 1, grid_->Cols() - 1);
        if (col == DefinitionDraft::Percent && row + 1 < grid_->Rows() && grid_->TextMatrix(row + 1, 0).isEmpty())
            return grid_->model()->index(row + 1, 0);
        return {};
    };
    editor_ = std::make_unique<ui::GridCellEditor>(grid_, std::move(cells));
    // A double click on any cell has the window's own rule (the pickers, the formula dialog).
    editor_->setOpensOnDoubleClick(false);
}

bool SETTLE_wnzz_dy::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        errorLabel_.Clear();
    return QDialog::event(e);
}

bool SETTLE_wnzz_dy::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Returning true consumes the key. Passed on, Enter could reach the dialog and press its
        // default button while the user is still working in the grid.
        if (enter && watched == grid_) {
            GridEnter();
            return true;
        }
        // With no word chosen the key is not taken and gets the usual handling.
        if (enter && watched == word_ && !word_->currentText().isEmpty()) {
            name_->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

// Fills the editor from the stored definition and keeps its name and digest, which draft() hands
// on so that the save can relate the edited text to what was loaded. Errors are not caught here
// but go to the caller, which shows them.
void SETTLE_wnzz_dy::LoadDefinition(const QString& name)
{
    formerName_ = name;
    loaded_ = DefinitionDigest(name);
    auto header = mdlDAO::OpenRecordset(DefinitionSql(name));
    if (!header->eof()) {
        name_->setText(StoredText(header->field(0)));
        // A word that is no longer in the list gives index -1, which leaves the box without a
        // selection.
        word_->setCurrentIndex(word_->findText(vb::Trim(StoredText(header->field(1)))));
        summary_->setText(StoredText(header->field(2)));
        userItem1_->setText(StoredText(header->field(3)));
        userItem2_->setText(StoredText(header->field(4)));
    }
    header->close();
    auto rs = mdlDAO::OpenRecordset(DefinitionLinesSql(name));
    // The rows must exist before the loop writes into them; a definition of 40 lines makes the
    // grid 42 rows high.
    ensureRows(rs->recordCount());
    int row = 1;
    for (; !rs->eof(); rs->moveNext(), ++row) {
        // A percentage stored as null is shown as 100. The other columns take the stored text as
        // it is.
        for (int c = 0; c < 8; ++c)
            grid_->setTextMatrix(row, c, c == 6 ? StoredText(vb::Nz(rs->field(c), QStringLiteral("100"))) : StoredText(rs->field(c)));
    }
    rs->close();
    grid_->setColAlignment(0, ui::FlexGrid::flexAlignLeftCenter);
    grid_->setRow(1);
    grid_->setCol(0);
    showAccountName(grid_->TextMatrix(1, 0));
}

// Copies the header fields untrimmed and the counted lines cell by cell. The result is independent
// of the widgets, so changes the check makes to it reach the grid only where Confirm writes them
// back.
DefinitionDraft SETTLE_wnzz_dy::draft() const
{
    DefinitionDraft d;
    d.name = name_->text();
    d.summary = summary_->text();
    d.word = word_->currentText();
    d.userItem1 = userItem1_->text();
    d.userItem2 = userItem2_->text();
    d.updating = whetherUpdate_;
    d.formerName = formerName_;
    d.loaded = loaded_;
    for (int row = 1; row <= lineCount(); ++row) {
        DefinitionDraft::Line line;
        for (int c = 0; c < DefinitionDraft::ColumnCount; ++c)
            line[c] = grid_->TextMatrix(row, c);
        d.lines.push_back(line);
    }
    return d;
}

void SETTLE_wnzz_dy::Confirm()
{
    // draft() reads the grid cells, so a kind or percentage still in an open box has to be written
    // first or it would be missing from the draft.
    editor_->commit();
    DefinitionDraft d = draft();
    DefinitionCheck check(d, sheet_, finance_);
    bool passed = false;
    try {
        passed = check.ValidateDefinition();
        // Runs whether or not the check passed, so the flags are not lost on a failure. Draft line
        // i belongs to grid row i + 1 because row 0 is the heading.
        for (int i = 0; i < int(d.lines.size()); ++i)
            grid_->setTextMatrix(i + 1, DefinitionDraft::Flag, d.lines[i][DefinitionDraft::Flag]);
        // The short circuit keeps a definition that failed validation from being saved. A refused
        // save clears passed as well and leads to the same focus handling below.
        passed = passed && check.SaveDefinition();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    if (passed) {
        // Set before accept() because the list window reads it once the dialog has closed, and
        // uses it as the text of the list entry.
        savedName_ = vb::Trim(d.name);
        accept();
        return;
    }
    switch (check.focus()) {
    case DefinitionCheck::Focus::Name: mdlGlobal::FocusAndSelectAll(name_); break;
    case DefinitionCheck::Focus::Summary: mdlGlobal::FocusAndSelectAll(summary_); break;
    case DefinitionCheck::Focus::Word: word_->setFocus(); break;
    case DefinitionCheck::Focus::Grid:
        if (check.focusLine() >= 0) {
            grid_->setRow(check.focusLine() + 1);
            grid_->setCol(check.focusColumn());
        }
        grid_->setFocus();
        break;
    case DefinitionCheck::Focus::None: break;
    }
}

// Requires each row above to have an account and a kind on the debit or the credit side. Row 3 is
// reachable only when rows 1 and 2 are filled in this way; for rows 0 and 1 there is nothing to
// test. This keeps the lines free of gaps, on which lineCount() relies.
bool SETTLE_wnzz_dy::RowReachable(int row) const
{
    for (int above = 1; above < row && above < grid_->Rows(); ++above) {
        if (grid_->TextMatrix(above, 0).isEmpty()
            || (grid_->TextMatrix(above, 2).isEmpty() && grid_->TextMatrix(above, 3).isEmpty()))
            return false;
    }
    return true;
}

void SETTLE_wnzz_dy::showAccountName(const QString& code)
{
    // An empty code clears the label without a lookup.
    accountName_->setText(code.isEmpty() ? QString() : ACCT_Pub::GetAccountFullNameText(code));
}

void SETTLE_wnzz_dy::GridClick(int row, int col)
{
    if (row < 0 || col < 0 || !RowReachable(row))
        return;
    // A click on the heading opens nothing but takes over what an open box holds.
    if (row == 0) {
        editor_->commit();
        return;
    }
    grid_->setRow(row);
    grid_->setCol(col);
    const QString code = grid_->TextMatrix(row, 0);
    // The code, the item and the hidden flag together decide which account is named, so a line
    // with a picked item can show more than its bare account.
    if (!code.isEmpty())
        showAccountName(LineAccount(code, grid_->TextMatrix(row, 1), grid_->TextMatrix(row, 7)));
    // A click on a kind or a percentage lays its box over the cell at once.
    editor_->open(row, col);
}

// Chooses the action by column: account, item or formula. A formula cell opens only when one side
// of the line has the formula kind, since writeKind empties both formulas for other kinds. Other
// columns do nothing here.
void SETTLE_wnzz_dy::GridDblClick(int row, int col)
{
    if (row < 1 || col < 0 || !RowReachable(row))
        return;
    grid_->setRow(row);
    grid_->setCol(col);
    if (col == 0)
        pickAccount(row);
    else if (col == 1)
        pickItem(row);
    else if ((col == 4 || col == 5) && (grid_->TextMatrix(row, 2) == kFormula || grid_->TextMatrix(row, 3) == kFormula))
        editFormula(row, col);
}

void SETTLE_wnzz_dy::GridEnter()
{
    const int row = grid_->Row();
    const int col = grid_->Col();
    if (!RowReachable(row))
        return;
    // Kind and percentage cells open their box. For cells without one, Enter acts like a double
    // click, so the pickers and the formula dialog can be reached from the keyboard.
    if (!editor_->open(row, col))
        GridDblClick(row, col);
}

void SETTLE_wnzz_dy::pickAccount(int row)
{
    const QString code = UIBasic::PickAccountCode(vb::RTrim(grid_->TextMatrix(row, 0)), false);
    if (code.isEmpty())
        return;
    // Choosing an account in the last row would leave no empty row for the next line: with 31
    // rows, a pick in row 30 extends the grid to 32.
    ensureRows(row);
    grid_->setTextMatrix(row, 0, code);
    // A new account replaces the item column with its own item category and sets the flag back to
    // 0, so an item picked for the former account does not remain. The category stays there until
    // pickItem puts an item in its place.
    grid_->setTextMatrix(row, 1, StoredText(mdlDAO::GetScalar(QStringLiteral("SELECT fzhsxm FROM qpyeyjlj WHERE Facctid = ")
                                                        + mdlDAO::QuoteSql(code))));
    grid_->setTextMatrix(row, 7, QStringLiteral("0"));
    showAccountName(code);
}

void SETTLE_wnzz_dy::pickItem(int row)
{
    const QString code = vb::Trim(grid_->TextMatrix(row, 0));
    const QString category = StoredText(mdlDAO::GetScalar(QStringLiteral("SELECT fzhsxm FROM qpyeyjlj WHERE Facctid = ")
                                                    + mdlDAO::QuoteSql(code)));
    // Without an item category there is nothing to choose from, so the user is told and the line
    // stays unchanged.
    if (category.isEmpty() || category == kNone) {
        dialogs::MsgBox(QStringLiteral("科目") + code + QStringLiteral("无相关辅助核算项目！"), dialogs::vbExclamation,
                        dialogs::defaultTitle());
        grid_->setFocus();
        return;
    }
    // The picker returns its choice through a global. Its former value is kept and put back at the
    // end, and it is emptied before the call so that an empty result means nothing was picked.
    const QString kept = mdlGlobal::gstrPickResult;
    mdlGlobal::gstrPickResult.clear();
    mdlGlobal::gstrPickCaller = QStringLiteral("万能转帐");
    mdlGlobal::gstrPickClass = category;
    FormRegistry::ShowByName(QStringLiteral("BASE_hsxm"), this,
                             {{QStringLiteral("AcctiveItem"), vb::RTrim(grid_->TextMatrix(row, 1))}});
    const QString item = mdlGlobal::gstrPickResult;
    if (!item.isEmpty()) {
        grid_->setTextMatrix(row, 1, item);
        // The flag of 1 marks that column 1 now holds an item and no longer the category that
        // pickAccount put there.
        grid_->setTextMatrix(row, 7, QStringLiteral("1"));
        showAccountName(code + u'-' + item);
    }
    mdlGlobal::gstrPickResult = kept;
}

void SETTLE_wnzz_dy::editFormula(int row, int col)
{
    // Cell (0, 0) of the sheet is used as a scratch cell: the grid text goes in, the dialog edits
    // it there, and the result is copied back. If the cell holds no formula afterwards, the grid
    // keeps its former text.
    sheet_.SetFormula(0, 0, grid_->TextMatrix(row, col));
    cell::OpenFormulaDialog(sheet_, 0, 0, this);
    if (const std::optional<QString> formula = sheet_.GetFormula(0, 0)) {
        grid_->setTextMatrix(row, col, *formula);
        sheet_.ClearCell(0, 0);
    }
}

// Sets a kind from code as if the user had chosen it, but only while the kind box is open. byMouse
// decides whether the kind on the other side is removed.
void SETTLE_wnzz_dy::ChooseKind(const QString& kind, bool byMouse)
{
    if (!editor_->isOpen() || editor_->editor() != kindBox_)
        return;
    kindBox_->setCurrentIndex(kindBox_->findText(kind));
    // Set here as well because setCurrentIndex sends no change signal when the kind is already the
    // current one, and commit would then write nothing.
    kindChosen_ = true;
    kindClearsOtherSide_ = byMouse;
    editor_->commit();
    grid_->setFocus();
}

// Writes the kind and keeps the rest of the line in step with it. With clearOtherSide, a debit
// kind removes the credit kind and the reverse. A kind other than kFormula also empties the amount
// and quantity formulas, so no formula is left behind a balance or movement kind.
void SETTLE_wnzz_dy::writeKind(int row, int col, const QString& kind, bool clearOtherSide)
{
    if (clearOtherSide) {
        const int other = col == DefinitionDraft::Debit ? DefinitionDraft::Credit : DefinitionDraft::Debit;
        if (!grid_->TextMatrix(row, other).isEmpty())
            grid_->setTextMatrix(row, other, QString());
    }
    grid_->setTextMatrix(row, col, kind);
    if (kind != kFormula) {
        grid_->setTextMatrix(row, DefinitionDraft::AmountFormula, QString());
        grid_->setTextMatrix(row, DefinitionDraft::QuantityFormula, QString());
    }
}

// Checks the percentage while it is typed. Text that is not a number becomes 0; setText does not
// send textEdited, so the correction does not call this method again.
void SETTLE_wnzz_dy::PercentChanged(const QString& typed)
{
    QString value = typed;
    if (!value.isEmpty() && !vb::IsNumeric(value)) {
        value = QStringLiteral("0");
        percentBox_->setText(value);
    }
    refuseAbove100(value);
}

bool SETTLE_wnzz_dy::refuseAbove100(const QString& value)
{
    // True means refused. In typing 150, 1 and 15 pass and 150 brings the message; the text is
    // then selected, so the next key replaces it.
    if (vb::Val(value) <= 100)
        return false;
    dialogs::MsgBox(QStringLiteral("必须输入0到100之间的数字！"), dialogs::vbCritical, dialogs::defaultTitle());
    percentBox_->selectAll();
    return true;
}

// Leaves the percentage box as the Enter key would, with the same check and the same next cell;
// without that box open it does nothing.
void SETTLE_wnzz_dy::PercentEnter()
{
    if (editor_->isOpen() && editor_->editor() == percentBox_)
        editor_->leave(ui::GridCellEditor::Leave::Enter);
}

void SETTLE_wnzz_dy::InsertLine()
{
    const int row = grid_->Row();
    if (row < 1 || row > lineCount())
        return;
    // The open box must be written before a row is inserted, because the insertion shifts the rows
    // and the box's cell would then belong to another line.
    editor_->commit();
    grid_->AddItem(QString(), row);
    grid_->setRow(2);
    grid_->setCol(0);
}

void SETTLE_wnzz_dy::DeleteLine()
{
    const int row = grid_->Row();
    if (row < 1 || row > lineCount())
        return;
    editor_->cancel(); // the line goes, with what its box held
    grid_->RemoveItem(row);
    // Keeps room for the heading, the remaining lines and an empty row after them.
    ensureRows(lineCount());
}

// Enter leads from the voucher word to the name, then to the summary and on to the grid. A name of
// blanks only is reported and keeps the focus.
void SETTLE_wnzz_dy::NameEnter()
{
    if (vb::Trim(name_->text()).isEmpty()) {
        dialogs::MsgBox(QStringLiteral("请输入转账名称！"), dialogs::vbCritical, dialogs::defaultTitle());
        mdlGlobal::FocusAndSelectAll(name_);
        return;
    }
    summary_->setFocus();
}

void SETTLE_wnzz_dy::SummaryEnter()
{
    // The same rule as for the name: text that is empty after trimming stops the move to the grid.
    if (vb::Trim(summary_->text()).isEmpty()) {
        dialogs::MsgBox(QStringLiteral("请输入凭证摘要！"), dialogs::vbCritical, dialogs::defaultTitle());
        mdlGlobal::FocusAndSelectAll(summary_);
        return;
    }
    grid_->setFocus();
}
