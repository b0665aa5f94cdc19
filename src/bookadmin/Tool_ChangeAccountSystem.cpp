// Two passes make overlapping codes safe: every old code first moves to a temporary code (the old code
// and the grid row), then every temporary code to its new code, so accounts may swap codes.
#include "bookadmin/Tool_ChangeAccountSystem.h"

#include "core/basFile.h"
#include "bookadmin/store/AccountSystemChange.h"
#include "bookadmin/store/NewAcctBook.h"
#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/GridCellEditor.h"
#include "platform/vb/vb.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(Tool_ChangeAccountSystem)

namespace {

// A zero-based list position, so the twenty-fifth system is preselected, provided the list is that
// long.
constexpr int kStartPosition = 24;

// A Null field reads as an empty string, so names and codes can be compared and shown without a
// separate Null test.
QString text(const jet::RecordsetPtr& rs, int index) { return vb::CStr(vb::Nz(rs->field(index), QString())); }

} // namespace

Tool_ChangeAccountSystem::Tool_ChangeAccountSystem(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tool_ChangeAccountSystem"));
    setWindowTitle(QStringLiteral("变更会计制度"));
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolbar->addSeparator();
    QAction* save = toolbar->addAction(QStringLiteral("保存"));
    save->setObjectName(QStringLiteral("btnSave"));
    Combo1_ = new QComboBox(this);
    Combo1_->setObjectName(QStringLiteral("Combo1"));
    Combo1_->setMinimumWidth(360);
    Grid1_ = new QTableWidget(this);
    Grid1_->setObjectName(QStringLiteral("Grid1"));
    lblInfo_ = new QLabel(this);
    lblInfo_->setObjectName(QStringLiteral("lblInfo"));
    lblInfo_->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(toolbar);
    auto* systemRow = new QHBoxLayout;
    systemRow->addWidget(new QLabel(QStringLiteral("新制度："), this));
    systemRow->addWidget(Combo1_);
    systemRow->addStretch();
    layout->addLayout(systemRow);
    layout->addWidget(Grid1_, 1);
    layout->addWidget(lblInfo_);
    resize(1000, 620);

    connect(save, &QAction::triggered, this, [this] { Save(); });
    // This signal comes only from the user, also when the entry already shown is picked again;
    // either way the new codes and names typed so far are replaced by fresh matches.
    connect(Combo1_, &QComboBox::activated, this, [this] { Combo1_Click(); });
    buildCellEditor();
    mdlGlobal::FixSystemFonts(this);
    // The load runs inside the constructor, so whoever creates the window must look at its result
    // before showing it, as ShowWith and exec do.
    loaded_ = Form_Load();
}

Tool_ChangeAccountSystem::~Tool_ChangeAccountSystem() = default;

// The grid takes no typing itself: the editor stands over a new code or new name cell as it becomes
// current, and a double click in it picks from the new chart's free accounts. The window has no cancel
// button, so Esc keeps what was typed in the cell.
void Tool_ChangeAccountSystem::buildCellEditor()
{
    // Being a child of the viewport, the editor shares the coordinates of the cells it is laid
    // over and is clipped with them.
    txtEdit_ = new QLineEdit(Grid1_->viewport());
    txtEdit_->setObjectName(QStringLiteral("txtEdit"));
    txtEdit_->hide();
    txtEdit_->installEventFilter(this);
    ui::GridCellEditor::Cells cells;
    cells.editorFor = [this](int row, int col) -> QWidget* {
        // Null for the header rows and the old account columns means that no editor opens there,
        // so they stay read-only.
        return row >= kFirstDataRow && (col == NewCode || col == NewName) ? txtEdit_ : nullptr;
    };
    cells.commit = [this](QWidget*, int row, int col) { setCellText(row, col, txtEdit_->text()); };
    cells.cancelled = [this](int row, int col) { setCellText(row, col, txtEdit_->text()); };
    cells.next = [this](ui::GridCellEditor::Leave how, int row, int col) {
        // Keyboard steps stay inside the two new columns and the data rows. The last row is worked
        // out on each call, because the grid has no rows yet when this is set up.
        return ui::GridCellEditor::stepWithin(Grid1_->model(), how, row, col, kFirstDataRow, NewCode, Grid1_->rowCount() - 1, NewName);
    };
    editor_ = std::make_unique<ui::GridCellEditor>(Grid1_, std::move(cells));
    editor_->setFollowsCurrentCell(true);
}

void Tool_ChangeAccountSystem::ShowWith(QWidget* owner)
{
    Tool_ChangeAccountSystem window(owner);
    // A failed load has already shown its error, so the window is dropped without appearing.
    if (window.loaded())
        dialogs::ShowModal(window);
}

int Tool_ChangeAccountSystem::exec() { return loaded_ ? QDialog::exec() : int(QDialog::Rejected); }

// Gives the length of a first-level code for a zero-based list position: position 24 gives 4,
// position 0 gives 3. The result filters the new chart, splits a picked account and is the length
// checkRows demands, so a wrong entry here would make the whole conversion use the wrong codes.
int Tool_ChangeAccountSystem::Level1Length(int position)
{
    switch (position) {
    case 13: case 14: case 18: case 19: case 21: case 23: case 24: case 26:
        return 4;
    default:
        return 3;
    }
}

// Fills the system list and the old half of the grid, then matches the preselected system. Returns
// false after showing the error if anything in the try block throws.
bool Tool_ChangeAccountSystem::Form_Load()
{
    try {
        modelPath_ = basFile::GetAppPath() + QStringLiteral("Corvane.MDL");
        auto systems = mdlDAO::OpenRecordset(QStringLiteral("SELECT TradeName  FROM TradeType IN %1 WHERE TradeID>0 AND "
                                                            "TradeID<100  ORDER BY TradeID;")
                                                 .arg(mdlDAO::QuoteSql(modelPath_)));
        // The order matters beyond display: position + 1 later serves as the trade id and as the
        // chart table number, so entries must follow TradeID from 1 without gaps. Sorting or
        // filtering this list would point the conversion at another system.
        for (; !systems->eof(); systems->moveNext())
            Combo1_->addItem(text(systems, 0));
        systems->close();
        // Sets the row count back to the header rows, so it has to run before the old accounts are
        // appended.
        layoutGrid();
        oldLength_ = vb::CInt(mdlDAO::GetScalar(QStringLiteral("SELECT km1 FROM qpls")));
        // Taken before the rows are read and handed to Apply on saving, together with the changes
        // made in the grid.
        loadedChart_ = AccountSystemChange::LoadedChart(oldLength_);
        // The length test keeps first-level accounts only; with km1 = 3 a code such as 101 is
        // listed and 10101 is not.
        auto old = mdlDAO::OpenRecordset(
            QStringLiteral("SELECT Facctid, kmname, jd FROM qpyeyjlj WHERE Len(Format(Facctid))=%1 ORDER BY Facctid")
                .arg(oldLength_));
        for (; !old->eof(); old->moveNext())
            addOldAccount(text(old, 0), text(old, 1), text(old, 2));
        old->close();
        lblInfo_->setText(QStringLiteral("双击新科目单元，指定旧科目对应的新科目；科目无法对应的请手工编目；升级后收尾的科目新增、"
                                         "删除，余额结转等工作请在财务模块里处理。"));
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    // Setting the index in code does not emit the activated signal, so the handler is called by
    // hand. It deals with its own errors, and a failure there still counts as a loaded window in
    // which another system can be chosen.
    if (Combo1_->count() > kStartPosition) {
        Combo1_->setCurrentIndex(kStartPosition);
        Combo1_Click();
    }
    return true;
}

void Tool_ChangeAccountSystem::layoutGrid()
{
    QFont font = Grid1_->font();
    font.setPointSize(12);
    Grid1_->setFont(font);
    Grid1_->setColumnCount(6);
    Grid1_->setRowCount(kFirstDataRow);
    Grid1_->horizontalHeader()->hide();
    Grid1_->verticalHeader()->hide();
    Grid1_->verticalHeader()->setDefaultSectionSize(350 / 15);
    const int widths[] = {1300, 4000, 900, 1300, 4000, 1000};
    // Integer division: 1300 becomes 86 pixels and 4000 becomes 266.
    for (int c = 0; c < 6; ++c)
        Grid1_->setColumnWidth(c, widths[c] / 15);
    const char* top[] = {"原科目", "原科目", "原科目", "新科目", "新科目", "行号"};
    const char* second[] = {"代码", "名称", "余额", "代码", "名称", "行号"};
    for (int c = 0; c < 6; ++c) {
        for (int r = 0; r < kFirstDataRow; ++r) {
            auto* cell = new QTableWidgetItem(QString::fromUtf8(r == 0 ? top[c] : second[c]));
            cell->setTextAlignment(Qt::AlignCenter);
            cell->setFlags(Qt::ItemIsEnabled);
            cell->setBackground(palette().button());
            Grid1_->setItem(r, c, cell);
        }
    }
    // A spanned cell shows only its top left item, so the labels repeated in the covered cells
    // stay hidden.
    Grid1_->setSpan(0, OldCode, 1, 3);
    Grid1_->setSpan(0, NewCode, 1, 2);
    Grid1_->setSpan(0, RowNumber, 2, 1);
    Grid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void Tool_ChangeAccountSystem::addOldAccount(const QString& code, const QString& name, const QString& direction)
{
    const int row = Grid1_->rowCount();
    Grid1_->insertRow(row);
    // The last value numbers the accounts from 1 starting at the first row below the headers.
    // checkRows quotes this cell in its messages, so it must agree with what the user sees.
    const QString values[] = {code, name, direction, QString(), QString(), QString::number(row - kFirstDataRow + 1)};
    for (int c = 0; c < 6; ++c) {
        auto* cell = new QTableWidgetItem(values[c]);
        if (c == NewCode || c == NewName) {
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        } else {
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            cell->setBackground(QColor(255, 255, 180));
        }
        Grid1_->setItem(row, c, cell);
    }
}

int Tool_ChangeAccountSystem::dataRowCount() const { return Grid1_->rowCount() - kFirstDataRow; }

QString Tool_ChangeAccountSystem::cellText(int row, int column) const
{
    const QTableWidgetItem* cell = Grid1_->item(row, column);
    return cell ? cell->text() : QString();
}

void Tool_ChangeAccountSystem::setCellText(int row, int column, const QString& text)
{
    if (QTableWidgetItem* cell = Grid1_->item(row, column))
        cell->setText(text);
}

// Starts the new half of the grid afresh for the chosen system: new codes and names are cleared,
// the first-level accounts of its chart are read, and old accounts are matched by name.
void Tool_ChangeAccountSystem::Combo1_Click()
{
    const int position = Combo1_->currentIndex();
    if (position < 0)
        return;
    try {
        // Has to be set before the query, which selects by this length, and before any pick, which
        // is split by it.
        newLength_ = Level1Length(position);
        for (int r = kFirstDataRow; r < Grid1_->rowCount(); ++r) {
            setCellText(r, NewCode, QString());
            setCellText(r, NewName, QString());
        }
        newChart_.clear();
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT kmdm, kmmc, sjkm, kmxz, zbxs, yefx  FROM %1 IN %2 Where "
                                                       "len(kmdm)=%3 ORDER BY kmdm;")
                                            .arg(NewAcctBook::ChartTable(position + 1), mdlDAO::QuoteSql(modelPath_),
                                                 QString::number(newLength_)));
        for (; !rs->eof(); rs->moveNext())
            newChart_.push_back({text(rs, 0), text(rs, 1), text(rs, 2), text(rs, 3), text(rs, 4), text(rs, 5)});
        rs->close();
        // Names must be equal character for character. There is no break, so if the new chart
        // holds a name twice, the later code stays. Two old accounts with the same name receive
        // the same new code, which checkRows then rejects until one is changed.
        for (int r = kFirstDataRow; r < Grid1_->rowCount(); ++r)
            for (const ChartAccount& account : newChart_)
                if (account.name == cellText(r, OldName)) {
                    setCellText(r, NewCode, account.code);
                    setCellText(r, NewName, account.name);
                }
    } catch (const std::exception& error) {
        // A half-read chart is dropped, so the picker offers nothing from it.
        newChart_.clear();
        mdlGlobal::ShowError(error);
    }
}

// Collects the accounts of the new chart whose code stands in no grid row. The row being edited
// counts too, so the account it already holds is not offered again.
std::vector<Tool_ChangeAccountSystem::ChartAccount> Tool_ChangeAccountSystem::freeAccounts() const
{
    QStringList taken;
    for (int r = kFirstDataRow; r < Grid1_->rowCount(); ++r)
        taken << cellText(r, NewCode);
    std::vector<ChartAccount> out;
    for (const ChartAccount& account : newChart_)
        if (!taken.contains(account.code))
            out.push_back(account);
    return out;
}

// Splits a line of the picker back into code and name by length. With newLength_ = 4, "1001
// 现金" gives "1001" and, after trimming the gap, "现金". This works because every account in
// newChart_ was selected with exactly that code length. An empty text means nothing was picked and
// leaves the row alone.
void Tool_ChangeAccountSystem::applyPickedAccount(int row, const QString& picked)
{
    if (picked.isEmpty() || row < kFirstDataRow)
        return;
    setCellText(row, NewCode, picked.left(newLength_));
    setCellText(row, NewName, picked.mid(newLength_).trimmed());
}

bool Tool_ChangeAccountSystem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtEdit_ && event->type() == QEvent::MouseButtonDblClick) {
        pickForCurrentCell();
        // The event ends here, so the line edit does not also select a word in the text that was
        // just replaced.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The window has no cancel button: Esc on the grid never leaves the window and the codes typed so far.
void Tool_ChangeAccountSystem::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Grid1_->setFocus();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Tool_ChangeAccountSystem::pickForCurrentCell()
{
    const int row = Grid1_->currentRow();
    const int column = Grid1_->currentColumn();
    if (row < kFirstDataRow || (column != NewCode && column != NewName))
        return;
    // Code and name are both filled, whichever of the two cells was double clicked; otherwise the
    // pair could name two different accounts.
    applyPickedAccount(row, Tool_ChangeAccountSystem_ShowAcctInfo::PickAccount(this));
    // The editor is still open over the cell and writes its own text back when it commits. Without
    // this line the old text would overwrite the pick.
    txtEdit_->setText(cellText(row, column));
}

// Stops at the first row that fails, shows one message and moves to the cell concerned. Codes are
// tested for presence, length and uniqueness but not for membership in the new chart, so accounts
// coded by hand are accepted.
bool Tool_ChangeAccountSystem::checkRows()
{
    for (int r = kFirstDataRow; r < Grid1_->rowCount(); ++r) {
        const QString n = cellText(r, RowNumber);
        const QString code = cellText(r, NewCode).trimmed();
        const QString name = cellText(r, NewName).trimmed();
        QString message;
        int column = NewCode;
        if (code.isEmpty()) {
            message = QStringLiteral("第%1行的新科目代码不能为空！").arg(n);
        } else if (name.isEmpty()) {
            message = QStringLiteral("第%1行的新科目名称不能为空！").arg(n);
            column = NewName;
        } else if (code.size() != newLength_) {
            message = QStringLiteral("第%1行的新科目代码长度应为%2位！").arg(n).arg(newLength_);
        } else {
            // Comparing with earlier rows only is enough to find each pair once, and the later row
            // is reported: if the first and third rows both hold 1001, the message names row 3.
            // Within one pair the code is compared before the name.
            for (int earlier = kFirstDataRow; earlier < r && message.isEmpty(); ++earlier) {
                if (cellText(earlier, NewCode).trimmed() == code) {
                    message = QStringLiteral("第%1行的科目代码重复！").arg(n);
                } else if (cellText(earlier, NewName).trimmed() == name) {
                    message = QStringLiteral("第%1行的科目名称重复！").arg(n);
                    column = NewName;
                }
            }
        }
        if (!message.isEmpty()) {
            dialogs::MsgBox(message, dialogs::vbCritical);
            Grid1_->scrollToItem(Grid1_->item(r, column), QAbstractItemView::PositionAtTop);
            // Making the cell current also brings the editor up over it, so the user can correct
            // the entry at once.
            Grid1_->setCurrentCell(r, column);
            Grid1_->setFocus();
            return false;
        }
    }
    return true;
}

// Checks the grid, then the total code length, and only then lets Apply write. False leaves the
// window open with everything typed still in the grid; true means the change was stored and the
// window accepted.
bool Tool_ChangeAccountSystem::Save()
{
    // Text still in the open editor is not in the grid yet; without this step the last cell typed
    // would be missing from both the checks and the change.
    editor_->commit();
    if (!checkRows())
        return false;
    const int shift = newLength_ - oldLength_;
    QString refusal;
    try {
        const int total = vb::CInt(mdlDAO::GetScalar(QStringLiteral("SELECT kmcd FROM qpls")));
        // Only the first level changes length, so the total grows by the same difference. Going
        // from 3 to 4 gives a shift of 1, and a book whose kmcd already equals the limit is turned
        // down; a shift of 0 or less adds nothing.
        if (total + shift > NewAcctBook::kMaxCodeLength) {
            dialogs::MsgBox(QStringLiteral("变更后科目代码的总长度将超过%1位，不能变更为该会计制度！").arg(NewAcctBook::kMaxCodeLength),
                            dialogs::vbCritical);
            return false;
        }
        // Lives only inside the try block, so it is gone before a message box opens below, and
        // also before the catch block shows an error.
        app::Hourglass busy;
        refusal = AccountSystemChange::Apply(change(), loadedChart_);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    if (!refusal.isEmpty()) {
        mdlGlobal::ShowRefusal(refusal);
        return false;
    }
    Grid1_->setEnabled(false);
    // The book's first-level codes now have the new length, and the field follows only after Apply
    // has succeeded; a refusal or an exception returns earlier and leaves it as loaded.
    oldLength_ = newLength_;
    dialogs::MsgBox(QStringLiteral("账套已成功变更为指定的会计制度！"), dialogs::vbInformation);
    accept();
    return true;
}

// Gathers what Apply needs from the grid, the list and the fields. It expects checkRows to have
// passed, and trims the new codes and names just as that check does, so the values written are the
// values that were compared.
AccountSystemChange::Change Tool_ChangeAccountSystem::change() const
{
    AccountSystemChange::Change c;
    c.modelPath = modelPath_;
    // List positions start at 0 while chart tables and trade ids start at 1, so position 24 stands
    // for 25 in both fields.
    c.modelTable = NewAcctBook::ChartTable(Combo1_->currentIndex() + 1);
    c.tradeId = Combo1_->currentIndex() + 1;
    c.oldLength = oldLength_;
    c.newLength = newLength_;
    for (int r = kFirstDataRow; r < Grid1_->rowCount(); ++r)
        c.rows.push_back({cellText(r, OldCode), cellText(r, OldName), cellText(r, NewCode).trimmed(), cellText(r, NewName).trimmed()});
    for (const ChartAccount& account : newChart_)
        c.newChart.push_back({account.code, account.name});
    return c;
}

Tool_ChangeAccountSystem_ShowAcctInfo::Tool_ChangeAccountSystem_ShowAcctInfo(Tool_ChangeAccountSystem* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("Tool_ChangeAccountSystem_ShowAcctInfo"));
    setWindowTitle(QStringLiteral("尚未匹配的科目列表"));
    auto* lblTrade = new QLabel(owner ? owner->systemBox()->currentText() : QString(), this);
    lblTrade->setObjectName(QStringLiteral("lblTrade"));
    tvwSubject_ = new QTreeWidget(this);
    tvwSubject_->setObjectName(QStringLiteral("tvwSubject"));
    tvwSubject_->setHeaderHidden(true);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTrade);
    layout->addWidget(tvwSubject_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(420, 460);
    // Without an owner the list stays empty. The code must come first and unpadded in the line,
    // because applyPickedAccount cuts it off by length; the gap after it may have any width, as it
    // is trimmed away.
    if (owner)
        for (const auto& account : owner->freeAccounts())
            new QTreeWidgetItem(tvwSubject_, {account.code + QStringLiteral("     ") + account.name});
    connect(ok, &QPushButton::clicked, this, [this] { choose(); });
    connect(tvwSubject_, &QTreeWidget::itemDoubleClicked, this, [this] { choose(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    mdlGlobal::FixSystemFonts(this);
}

// Confirming with no line selected still closes the window, with an empty text that the caller
// treats as no pick.
void Tool_ChangeAccountSystem_ShowAcctInfo::choose()
{
    const QTreeWidgetItem* node = tvwSubject_->currentItem();
    chosen_ = node ? node->text(0) : QString();
    accept();
}

// The dialog result is not needed: closing the window bypasses choose(), so the text returned is
// then the one the picker started with. The picker is built anew for each call and therefore lists
// the accounts free at that moment.
QString Tool_ChangeAccountSystem_ShowAcctInfo::PickAccount(Tool_ChangeAccountSystem* owner)
{
    Tool_ChangeAccountSystem_ShowAcctInfo picker(owner);
    dialogs::ShowModal(picker);
    return picker.chosen();
}
