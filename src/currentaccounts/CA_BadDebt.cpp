/*
 * Runs the dialog in which one of three bad-debt methods is chosen, its accounts, percentage or
 * age groups are kept, and a provision is started. Checking a radio button leads to chooseMethod,
 * which sets method_, turns the stacked page and reloads the boxes, the grid and the digest
 * loaded_ from the store. settings() and setSettings() work on the panel that method_ selects, so
 * method_ has to be right before either is called. The rules and the storing lie in the BadDebt
 * functions, whose answers come back as a Message that show() displays before moving the focus.
 * New age groups are typed into the grid's last row and go to the store one row at a time.
 */
#include "currentaccounts/CA_BadDebt.h"

#include "currentaccounts/CurrentAccountBook.h"

#include "core/FormRegistry.h"
#include "core/UIBasic.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/AmountKeys.h"
#include "platform/ui/GridCellEditor.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/KV_Time.h"
#include "platform/ui/WholeFigures.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolBar>

CORVANE_REGISTER_BOOK_FORM(CA_BadDebt)

using BadDebt::Method;

namespace {

// This caption doubles as the mark for "no category": EnableItemBoxes and PickAccount compare the
// label's text with it, so a label reset to any other wording would switch the item box on.
const QString kNoCategory = QStringLiteral("核算项目");

// A cell without an item reads as empty text, so callers treat a missing cell and a blank one
// alike.
QString cellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

// The table owns the new item and deletes the one it replaces. The editable flag does not start
// Qt's own editing, which buildGroupEditor turns off; it is the mark editorFor looks at to decide
// whether a cell opens.
void setCell(QTableWidget* grid, int row, int column, const QString& text, bool editable)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    grid->setItem(row, column, item);
}

} // namespace

CA_BadDebt::CA_BadDebt(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CA_BadDebt"));
    setWindowTitle(QStringLiteral("坏账设置"));
    auto* layout = new QVBoxLayout(this);
    auto* toolbar = new QToolBar(this);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(toolbar->addAction(QStringLiteral("退出")), &QAction::triggered, this, &QDialog::reject);
    connect(toolbar->addAction(QStringLiteral("保存")), &QAction::triggered, this, [this] { Save(); });
    connect(toolbar->addAction(QStringLiteral("删除")), &QAction::triggered, this, [this] { DeleteGroup(); });
    connect(toolbar->addAction(QStringLiteral("坏账计提")), &QAction::triggered, this, [this] { RunProvision(); });
    layout->addWidget(toolbar);

    auto* methods = new QGroupBox(QStringLiteral("坏账方法"), this);
    auto* methodRow = new QHBoxLayout(methods);
    const char* optionNames[] = {"Option1", "Option2", "Option3"};
    // The number behind a Method indexes optionNames, options_, panels_ and the pages of stack_.
    // The enumerators therefore have to stay within 0 to 2, and the pages have to be added in that
    // same order.
    for (Method m : {Method::BalancePercent, Method::AgeGroups, Method::DirectWriteOff}) {
        auto* option = new QRadioButton(BadDebt::MethodName(m), methods);
        option->setObjectName(QString::fromLatin1(optionNames[int(m)]));
        // A switch toggles two buttons, the one going off and the one going on; reacting to the
        // latter alone loads the settings of the new method and not those of the old one.
        connect(option, &QRadioButton::toggled, this, [this, m](bool on) {
            if (on)
                chooseMethod(m);
        });
        options_[size_t(m)] = option;
        methodRow->addWidget(option);
    }
    layout->addWidget(methods);

    stack_ = new QStackedWidget(this);
    // The percent box: the amount box with two integer digits and four decimals.
    text8_ = new ui::AmountBox;
    text8_->setObjectName(QStringLiteral("text8"));
    text8_->setIntLen(2);
    text8_->setPreLen(4);
    text8_->setSign(false);
    text8_->setText(QStringLiteral("0.0000"));
    text8_->setMinimumWidth(110);
    // The filter sits on the inner field because enterTarget compares the watched object with
    // text8_->field(), not with the amount box around it.
    text8_->field()->installEventFilter(this);
    auto* percentRow = new QWidget;
    auto* percentLayout = new QHBoxLayout(percentRow);
    percentLayout->setContentsMargins(0, 0, 0, 0);
    percentLayout->addWidget(new QLabel(QStringLiteral("坏账百分比")));
    percentLayout->addWidget(text8_);
    percentLayout->addWidget(new QLabel(QStringLiteral("%")));
    percentLayout->addStretch(1);

    grid_ = new QTableWidget(0, 4);
    grid_->setObjectName(QStringLiteral("MSFlexGrid1"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("起止天数"), QStringLiteral("总天数"),
                                      QStringLiteral("坏账百分比")});
    grid_->verticalHeader()->hide();
    grid_->setColumnWidth(3, 1500 / 15);
    grid_->setItemDelegate(new ui::WholeFigureDelegate(grid_));
    grid_->horizontalHeader()->setStretchLastSection(true);
    // The two editors become children of the grid's viewport, so the grid has to exist by now.
    buildGroupEditor();

    stack_->addWidget(buildPanel(panels_[0], {"Picture1", "Text9", "Command9", "Label17", "Text15", "Command11", "Text10",
                                              "Command10", "Label18", "Text16", "Command12"},
                                 percentRow));
    stack_->addWidget(buildPanel(panels_[1], {"Picture2", "Text11", "Command1", "Label15", "Text13", "Command7", "Text12",
                                              "Command2", "Label16", "Text14", "Command8"},
                                 grid_));
    stack_->addWidget(buildPanel(panels_[2], {"Picture4", "Text21", "Command3", "Label3", "Text2", "Command4", "Text3",
                                              "Command5", "Label5", "Text6", "Command6"},
                                 nullptr));
    layout->addWidget(stack_, 1);
    buildVoucherPanel(this, layout);

    fillGroupGrid();
    // Checking the button emits toggled, which runs chooseMethod and so the first loadSettings. It
    // has to come after the pages, the percent box and the grid are built, since that path touches
    // them and the rows of the three panels.
    options_[0]->setChecked(true);
    resize(560, 440);
    mdlGlobal::FixSystemFonts(this);
}

// The open row's editors of days ("Text4") and percentage ("Text5"): digits only, and the point for a
// percentage typed as a fraction; the cell shows that fraction as a per-cent text.
void CA_BadDebt::buildGroupEditor()
{
    // Qt's own cell editing is off; groupEditor_ opens text4_ or text5_ for a cell instead.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    text4_ = new QLineEdit(grid_->viewport());
    text4_->setObjectName(QStringLiteral("Text4"));
    // The pattern also matches an empty text, so a missing number of days is caught by
    // groupBoxAccepts and not by the validator.
    text4_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), text4_));
    text5_ = new QLineEdit(grid_->viewport());
    text5_->setObjectName(QStringLiteral("Text5"));
    // The fraction as typed, up to 1, to the 6 decimals its per-cent text "5.0000%" keeps.
    ui::TypeAmounts(text5_, {.IntLen = 1, .PreLen = 6, .Sign = false, .KeptAsTyped = true});
    text4_->hide();
    text5_->hide();
    ui::GridCellEditor::Cells cells;
    // Opens cells marked editable in the days and percentage columns. fillGroupGrid gives that
    // mark to its last row alone, so groups already stored cannot be typed over.
    cells.editorFor = [this](int row, int col) -> QWidget* {
        const QTableWidgetItem* item = grid_->item(row, col);
        if (!item || !(item->flags() & Qt::ItemIsEditable))
            return nullptr;
        return col == 2 ? text4_ : col == 3 ? text5_ : nullptr;
    };
    // Turns the shown percentage back into the fraction the box takes: "5.0000%" loses its sign,
    // reads as 5 and is divided by 100, so the box shows 0.05. Without this step keepGroupCell
    // would take the 5 for a fraction above 1 and empty the cell.
    cells.load = [this](QWidget* editor, int row, int col) {
        QString text = cellText(grid_, row, col);
        if (text.endsWith(QLatin1Char('%')))
            text = QString::number(vb::Val(text.chopped(1)) / 100, 'g', 12);
        static_cast<QLineEdit*>(editor)->setText(text);
    };
    // Only Enter can be held back here. Leaving by arrow or Tab passes, and the range of the
    // percentage is then judged in keepGroupCell.
    cells.accepts = [this](ui::GridCellEditor::Leave how, QWidget*, int, int col) {
        return how != ui::GridCellEditor::Leave::Enter || groupBoxAccepts(col);
    };
    cells.commit = [this](QWidget*, int row, int col) { keepGroupCell(row, col); };
    // An invalid index names no further cell to open. Enter returns one in both columns, and in
    // the percentage column it commits the row first. CommitCurrentGroupRow reads the cells and
    // not the boxes, so it relies on the commit callback having written the box's text before this
    // runs.
    cells.next = [this](ui::GridCellEditor::Leave how, int row, int col) -> QModelIndex {
        using Leave = ui::GridCellEditor::Leave;
        if (how == Leave::Enter) {
            if (col == 3) // Enter in the percentage box commits the row as Enter on the grid does
                CommitCurrentGroupRow();
            return {};
        }
        // The model answers a position outside the grid with an invalid index: Tab in column 3
        // asks for column 4, which does not exist, and Down in the last row asks for a row past
        // the end.
        if (how == Leave::Tab || how == Leave::BackTab)
            return grid_->model()->index(row, how == Leave::Tab ? col + 1 : col - 1);
        return grid_->model()->index(how == Leave::Up ? row - 1 : how == Leave::Down ? row + 1 : row, col);
    };
    // Qt calls the event filter installed last first, so the dialog's own filter has to be put on
    // the grid after this object is made.
    groupEditor_ = std::make_unique<ui::GridCellEditor>(grid_, std::move(cells));
    grid_->installEventFilter(this); // Enter on the grid commits the row, before the editor would open the cell
}

bool CA_BadDebt::groupBoxAccepts(int col)
{
    const bool days = col == 2;
    QLineEdit* box = days ? text4_ : text5_;
    if (box->text().isEmpty()) {
        dialogs::MsgBox(days ? QStringLiteral("请你输入天数") : QStringLiteral(" 坏帐百分比必需大于0！"), dialogs::vbExclamation);
        return false;
    }
    // A fraction of exactly 1, which is 100 percent, passes; 1.5 is cleared from the box so that
    // the user types it anew.
    if (!days && vb::Val(box->text()) > 1) {
        box->clear();
        dialogs::MsgBox(QStringLiteral("你输入的坏账百分比不能大于1！"), dialogs::vbExclamation);
        return false;
    }
    return true;
}

// A percentage above 1 or below zero is refused however the box is left, and the cell emptied.
void CA_BadDebt::keepGroupCell(int row, int col)
{
    QTableWidgetItem* item = grid_->item(row, col);
    if (!item)
        return;
    const QString text = (col == 2 ? text4_ : text5_)->text();
    const double fraction = vb::Val(text);
    if (col == 3 && (fraction > 1 || fraction < 0)) {
        item->setText(QString());
        dialogs::MsgBox(fraction > 1 ? QStringLiteral("你输入的坏账百分比不能大于1！") : QStringLiteral("你输入的坏账百分比不能小于零！"),
                        dialogs::vbExclamation);
        return;
    }
    // An empty percentage stays empty instead of becoming a percent text, so a cell nobody filled
    // still reads as blank when the row is checked. Days go in as typed.
    item->setText(col == 3 && !text.isEmpty() ? BadDebt::PercentText(text) : text);
}

// Builds one page of the stack and fills the panel's pointers. The percent row goes above the
// account rows, while the grid goes below them and takes the spare height; a page without an extra
// widget ends in plain stretch. The grid is recognised by comparing with grid_, so it has to be
// made before the first call.
QWidget* CA_BadDebt::buildPanel(Panel& panel, const QStringList& names, QWidget* extra)
{
    auto* widget = new QWidget;
    widget->setObjectName(names[0]);
    auto* layout = new QVBoxLayout(widget);
    if (extra && extra != grid_)
        layout->addWidget(extra);
    auto* rows = new QGridLayout;
    // The argument "first" is where the row's five names begin, in the order account, its button,
    // category, item, its button. On the first page the counter row starts at 1 and gets Text9 to
    // Command11, and the bad-debt row starts at 6 and gets Text10 to Command12.
    auto makeRow = [&](Row& row, int r, const QString& caption, int first) {
        row.account = new QLineEdit(widget);
        row.account->setObjectName(names[first]);
        ui::RefuseCharacters(row.account, QStringLiteral("'\"|"));
        row.accountButton = ui::NamedButton(QStringLiteral("..."), names[first + 1], widget);
        row.category = new QLabel(kNoCategory, widget);
        row.category->setObjectName(names[first + 2]);
        row.item = new QLineEdit(widget);
        row.item->setObjectName(names[first + 3]);
        ui::RefuseCharacters(row.item, QStringLiteral("'\"|"));
        row.itemButton = ui::NamedButton(QStringLiteral("..."), names[first + 4], widget);
        row.accountButton->setFixedWidth(28);
        row.itemButton->setFixedWidth(28);
        rows->addWidget(new QLabel(caption, widget), r, 0);
        rows->addWidget(row.account, r, 1);
        rows->addWidget(row.accountButton, r, 2);
        rows->addWidget(row.category, r, 3);
        rows->addWidget(row.item, r, 4);
        rows->addWidget(row.itemButton, r, 5);
        row.account->installEventFilter(this);
        row.item->installEventFilter(this);
        // The click handlers keep this address for as long as the dialog lives. It stays valid
        // because the rows sit inside panels_, an array member that never moves; a container that
        // reallocates would leave it dangling.
        const Row* target = &row;
        connect(row.accountButton, &QPushButton::clicked, this, [this, target] { PickAccount(*target); });
        connect(row.itemButton, &QPushButton::clicked, this, [this, target] { PickItemCode(*target); });
    };
    makeRow(panel.counter, 0, QStringLiteral("对方科目"), 1);
    makeRow(panel.badDebt, 1, QStringLiteral("坏账科目"), 6);
    rows->setColumnStretch(1, 1);
    rows->setColumnStretch(4, 1);
    layout->addLayout(rows);
    if (extra == grid_)
        layout->addWidget(grid_, 1);
    else
        layout->addStretch(1);
    panel.widget = widget;
    return widget;
}

// This box stands below the stack and not on a page of it, so its word, date and summary are
// shared by the three methods and survive a switch between them.
void CA_BadDebt::buildVoucherPanel(QWidget* parent, QBoxLayout* layout)
{
    auto* box = new QGroupBox(parent);
    box->setObjectName(QStringLiteral("Picture3"));
    auto* row = new QHBoxLayout(box);
    // The list is filled in two passes. Both leave out the payment and receipt words; the first
    // also omits 记帐凭证 and the second 转帐凭证.
    Combo2_ = new QComboBox(box);
    Combo2_->setObjectName(QStringLiteral("Combo2"));
    // Transfer-voucher words first, then general-voucher words.
    for (const char* left : {"记帐凭证", "转帐凭证"})
        for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT lb FROM m4box WHERE pzlbsx<>'付款凭证' AND "
                                                            "pzlbsx<>'收款凭证' AND pzlbsx<>'%1'")
                                                 .arg(QString::fromUtf8(left)));
             !rs->eof(); rs->moveNext())
            Combo2_->addItem(vb::Trim(vb::CStr(vb::Nz(rs->field(0), QString()))));
    text7_ = new ui::KV_Time(box);
    text7_->setObjectName(QStringLiteral("text7"));
    text7_->setUpDownVis(true);
    text7_->setEmptyed(false);
    // Year and month are locked and the day alone can be changed, so the voucher stays in the
    // month set below.
    text7_->setEnableY(false);
    text7_->setEnableM(false);
    text7_->setEnableD(true);
    // The date starts at the last day of the month read here: 2024 and 3 give "2024年03月", then the
    // day from Maxday and "日". Without a row the box keeps the date it was made with.
    auto qpls = mdlDAO::OpenRecordset(QStringLiteral("SELECT ij, ue FROM qpls"));
    if (!qpls->eof()) {
        const QString year = vb::Format(qpls->field(0), QStringLiteral("0000"));
        const QString month = vb::Format(qpls->field(1), QStringLiteral("00"));
        text7_->setText(year + QStringLiteral("年") + month + QStringLiteral("月") + ui::KV_Time::Maxday(year, month)
                        + QStringLiteral("日"));
    }
    Text19_ = new QLineEdit(QStringLiteral("年末坏账准备金额"), box);
    Text19_->setObjectName(QStringLiteral("Text19"));
    Combo2_->installEventFilter(this);
    Text19_->installEventFilter(this);
    // The date box reports its keys through its own signal and has no event filter on it, so its
    // step in the Enter chain, from date to summary, is made here and not in enterTarget.
    connect(text7_, &ui::KV_Time::KeyDown, this, [this](int& code, int&) {
        if (code == ui::vbKeyReturn) {
            code = 0;
            Text19_->setFocus();
        }
    });
    row->addWidget(new QLabel(QStringLiteral("凭证字："), box));
    row->addWidget(Combo2_);
    row->addWidget(new QLabel(QStringLiteral("日 期："), box));
    row->addWidget(text7_, 1);
    row->addWidget(new QLabel(QStringLiteral("摘要："), box));
    row->addWidget(Text19_, 1);
    layout->addWidget(box);
}

// method_ is set first because panel(), loadSettings and settings() depend on it.
void CA_BadDebt::chooseMethod(Method method)
{
    method_ = method;
    // When the call comes from code, checking the button emits toggled and enters this method a
    // second time. The button is checked by then, so the nested call does not recurse further.
    if (!options_[size_t(method)]->isChecked())
        options_[size_t(method)]->setChecked(true);
    stack_->setCurrentIndex(int(method));
    StrHuaiZhang = BadDebt::MethodName(method);
    loadSettings();
    EnableItemBoxes();
}

// LoadSettings also fills loaded_, which is handed back to the store with later saves, row commits
// and deletions. If it returns false the account boxes keep what they held, but the grid is
// refilled either way.
void CA_BadDebt::loadSettings()
{
    BadDebt::Settings stored;
    if (BadDebt::LoadSettings(method_, stored, loaded_)) {
        setSettings(stored);
        // The other methods leave the percent box as it stands, although settings() reads it
        // whatever the method.
        if (method_ == Method::BalancePercent)
            text8_->setText(stored.percent);
    }
    fillGroupGrid();
}

// Rebuilds the grid from the store and adds one open row at the end. Text typed but not committed
// is lost, which is why CommitCurrentGroupRow returns before this call when a row is refused.
void CA_BadDebt::fillGroupGrid()
{
    const auto groups = BadDebt::LoadGroups();
    grid_->setRowCount(0);
    int r = 0;
    for (const auto& g : groups) {
        grid_->insertRow(r);
        setCell(grid_, r, 0, QString::number(g.id), false);
        setCell(grid_, r, 1, g.code, false);
        // The days shown in this column come from the group's name field.
        setCell(grid_, r, 2, g.name, false);
        setCell(grid_, r, 3, g.precent, false);
        ++r;
    }
    // With no groups yet, the open row is made here as number 1, "1天以上"; otherwise NextGroupRow
    // supplies its number and range.
    const BadDebt::AgeGroup next = groups.empty() ? BadDebt::AgeGroup{1, QStringLiteral("1天以上"), {}, {}} : BadDebt::NextGroupRow();
    grid_->insertRow(r);
    setCell(grid_, r, 0, QString::number(next.id), false);
    setCell(grid_, r, 1, next.code, false);
    setCell(grid_, r, 2, QString(), true);
    setCell(grid_, r, 3, QString(), true);
    // Puts the cursor on the days of the open row, so the next group can be typed at once.
    grid_->setCurrentCell(r, 2);
    // The number, range and days are as wide as their widest text; the percentage keeps its width and
    // shows a figure too wide for it as "#".
    for (int c = 0; c < 3; ++c) {
        // A column is only widened, not narrowed: one set to 100 whose contents need 80 goes back
        // to 100, while contents needing 130 keep 130. Widths thus do not shrink from one refill
        // to the next.
        const int set = grid_->columnWidth(c);
        grid_->resizeColumnToContents(c);
        if (grid_->columnWidth(c) < set)
            grid_->setColumnWidth(c, set);
    }
}

// Account and item codes are trimmed. For an account without a category the caption kNoCategory
// itself is passed on, not an empty text.
BadDebt::Settings CA_BadDebt::settings() const
{
    auto read = [](const Row& row) {
        return BadDebt::AccountRow{vb::Trim(row.account->text()), row.category->text(), vb::Trim(row.item->text())};
    };
    return {read(panel().counter), read(panel().badDebt), text8_->Text()};
}

// Writes the two account rows of the current panel and leaves s.percent alone; loadSettings or
// setPercent puts the percentage in. The item boxes are switched last because that depends on the
// categories just written.
void CA_BadDebt::setSettings(const BadDebt::Settings& s)
{
    auto write = [](const Row& row, const BadDebt::AccountRow& value) {
        row.account->setText(value.account);
        row.category->setText(value.category.isEmpty() ? kNoCategory : value.category);
        row.item->setText(value.item);
    };
    write(panel().counter, s.counter);
    write(panel().badDebt, s.badDebt);
    EnableItemBoxes();
}

void CA_BadDebt::setPercent(const QString& percent) { text8_->setText(percent); }

void CA_BadDebt::setVoucher(const QString& word, const QDate& date, const QString& summary)
{
    // The list is not editable, so a word it does not hold leaves the selection as it was.
    Combo2_->setCurrentText(word);
    text7_->setText(date);
    Text19_->setText(summary);
}

// Goes over the three panels, not just the visible one. It also switches off again an item box
// that show() enabled in order to focus it.
void CA_BadDebt::EnableItemBoxes()
{
    for (const Panel& p : panels_)
        for (const Row* row : {&p.counter, &p.badDebt}) {
            const bool on = row->category->text() != kNoCategory;
            row->item->setEnabled(on);
            row->itemButton->setEnabled(on);
        }
}

void CA_BadDebt::PickAccount(const Row& row)
{
    UIBasic::PickAccountToTextBox(row.account, false);
    row.category->setText(BadDebt::CategoryOfAccount(row.account->text(), row.category->text()));
    // settings() reads the item box even when it is disabled, so an old code left here would still
    // be saved with an account that has no category.
    if (row.category->text() == kNoCategory)
        row.item->clear();
    EnableItemBoxes();
}

void CA_BadDebt::PickItemCode(const Row& row)
{
    UIBasic::PickAuxItemToTextBox(row.item, row.category->text(), QStringLiteral("应收应付"));
}

// An empty message means there is nothing to report. The name hides QWidget::show(), so code
// holding a CA_BadDebt pointer has to open the window with exec() or through a base-class pointer.
void CA_BadDebt::show(const BadDebt::Message& message)
{
    if (message.isEmpty())
        return;
    dialogs::MsgBox(message.text, message.icon);
    QWidget* focus = nullptr;
    switch (message.focus) {
    case BadDebt::Field::Percent: focus = text8_; break;
    case BadDebt::Field::CounterAccount: focus = panel().counter.account; break;
    case BadDebt::Field::CounterItem: focus = panel().counter.item; break;
    case BadDebt::Field::BadDebtAccount: focus = panel().badDebt.account; break;
    case BadDebt::Field::BadDebtItem: focus = panel().badDebt.item; break;
    case BadDebt::Field::Word: focus = Combo2_; break;
    case BadDebt::Field::Summary: focus = Text19_; break;
    case BadDebt::Field::Groups: focus = grid_; break;
    case BadDebt::Field::None: break;
    }
    if (focus) {
        // A disabled widget cannot take the focus, so it is enabled first; an item box opened this
        // way stays so until EnableItemBoxes runs again.
        focus->setEnabled(true);
        focus->setFocus();
    }
}

// Works on whichever row is current, taking number, days and percentage from its cells. The row
// passes CheckGroupRow first and only then goes to CommitGroupRow, together with the account
// boxes.
void CA_BadDebt::CommitCurrentGroupRow()
{
    const int r = grid_->currentRow();
    if (r < 0)
        return;
    const int number = int(vb::Val(cellText(grid_, r, 0)));
    const QString days = cellText(grid_, r, 2);
    const QString percent = cellText(grid_, r, 3);
    // The grid shows a typed fraction as a percentage: 0.05 is stored as "5.0000%".
    const QString shown = percent.endsWith(QLatin1Char('%')) || percent.isEmpty() ? percent : BadDebt::PercentText(percent);
    // The days of the row above go along for both calls; the first row has none above it and
    // passes an empty text.
    const QString previousDays = r > 0 ? cellText(grid_, r - 1, 2) : QString();
    // A row its own checks refuse changes nothing: the grid keeps what the user typed.
    if (const auto refusal = BadDebt::CheckGroupRow(number, days, shown, previousDays); !refusal.isEmpty()) {
        show(refusal);
        return;
    }
    try {
        show(BadDebt::CommitGroupRow(number, days, shown, previousDays, settings(), loaded_));
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    // Reached after success, after a message from CommitGroupRow and after an exception alike, so
    // the grid then shows what is stored, with a new open row.
    fillGroupGrid();
}

void CA_BadDebt::Save()
{
    try {
        switch (method_) {
        case Method::BalancePercent: show(BadDebt::SaveBalancePercentSettings(settings(), loaded_)); break;
        case Method::DirectWriteOff: show(BadDebt::SaveDirectWriteOffSettings(settings(), loaded_)); break;
        case Method::AgeGroups: {
            // The pairs of days and percentage cover the whole grid, the open last row included.
            std::vector<std::pair<QString, QString>> rows;
            for (int r = 0; r < grid_->rowCount(); ++r)
                rows.emplace_back(cellText(grid_, r, 2), cellText(grid_, r, 3));
            const BadDebt::Message refusal = BadDebt::SaveAgeGroupSettings(rows, settings(), loaded_);
            if (!refusal.isEmpty()) {
                show(refusal);
                // Stops before the row commit, so a refusal of the settings leaves the current row
                // uncommitted and its typed text in place.
                return;
            }
            CommitCurrentGroupRow();
            break;
        }
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void CA_BadDebt::DeleteGroup()
{
    // The other two methods have no groups to delete, so the button does nothing there.
    if (method_ != Method::AgeGroups)
        return;
    try {
        std::vector<QString> days;
        for (int r = 0; r < grid_->rowCount(); ++r)
            days.push_back(cellText(grid_, r, 2));
        // The group is named by the number in column 0, not by its place in the grid. With no
        // current row, reported as -1, the first row is taken.
        const int row = int(vb::Val(cellText(grid_, std::max(0, grid_->currentRow()), 0)));
        bool emptied = false;
        const BadDebt::Message refusal = BadDebt::DeleteAgeGroup(row, days, settings(), loaded_, emptied);
        if (!refusal.isEmpty()) {
            show(refusal);
            return;
        }
        // Once the store reports the groups as emptied, the account boxes are cleared as well; an
        // empty category shows as kNoCategory, which disables the item boxes.
        if (emptied) {
            setSettings({});
            EnableItemBoxes();
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    // Also runs after an exception, so grid and digest follow the store again; a refusal returned
    // earlier and left the boxes untouched.
    loadSettings();
}

// Takes accounts, percentage, word, date and summary from the boxes as they stand, whether or not
// they were saved before. The resulting message, if not empty, is shown and may move the focus to
// the box it concerns.
void CA_BadDebt::RunProvision()
{
    BadDebt::Provision provision;
    provision.method = method_;
    provision.settings = settings();
    provision.word = Combo2_->currentText();
    provision.date = CurrentAccountBook::dateOfBox(text7_->Text());
    provision.summary = Text19_->text();
    try {
        show(BadDebt::RunProvision(provision));
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

// Enter walks in a ring: word, date, summary, then the percent box or the counter account, the
// counter item, the bad-debt account, the bad-debt item and back to the word. A disabled item box
// is stepped over, as it could not take the focus.
QWidget* CA_BadDebt::enterTarget(const QObject* box) const
{
    if (box == Combo2_)
        return text7_;
    if (box == Text19_)
        return method_ == Method::BalancePercent ? static_cast<QWidget*>(text8_) : panel().counter.account;
    if (box == text8_->field())
        return panels_[size_t(Method::BalancePercent)].counter.account;
    // The account boxes are looked up by object in the three panels, so the step does not depend
    // on which page is shown.
    for (const Panel& p : panels_) {
        if (box == p.counter.account)
            return p.counter.item->isEnabled() ? p.counter.item : p.badDebt.account;
        if (box == p.counter.item)
            return p.badDebt.account;
        if (box == p.badDebt.account)
            return p.badDebt.item->isEnabled() ? static_cast<QWidget*>(p.badDebt.item) : Combo2_;
        if (box == p.badDebt.item)
            return Combo2_;
    }
    return nullptr;
}

bool CA_BadDebt::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && watched == grid_) {
            CommitCurrentGroupRow();
            // Returning true ends the key press here. Passed on, Enter could reach QDialog, which
            // answers it by clicking the default button if there is one.
            return true;
        }
        // A watched widget without a target yields nullptr, and its key goes on to the normal
        // handling below.
        if (QWidget* next = enter ? enterTarget(watched) : nullptr) {
            next->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
