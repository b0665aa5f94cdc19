/*
 * Builds the opening-figures window, fills its grid with one of two views and stores typed figures
 * as the user moves from cell to cell. The editor asks the window which cells take the amount box,
 * loads it on entry and hands its text to the store when the cell is left. Three members tie the
 * steps together: control_ mutes grid events while the code rebuilds the grid or moves the current
 * cell, view_ says which sheet is shown, and period_ selects the figure columns. Cell background
 * colours are state too, since editability is read back from them. A pending cell must be stored
 * before a roll-up, a rebuild or a change of view_, or its figure would be left out.
 */
#include "ledger/setup/BASE_cssj.h"

#include "ledger/setup/BASE_cssj_kmcz.h"
#include "ledger/store/ChartSql.h"
#include "ledger/store/mdlAccount.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridModel.h"
#include "platform/ui/GridCellEditor.h"
#include "platform/ui/Twips.h"
#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/UIPublic.h"
#include "core/mdlGlobal.h"
#include "reports/PrintGrids.h"
#include "reports/engine/GridReportSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

CORVANE_REGISTER_BOOK_FORM(BASE_cssj)

namespace {

// These two colours do more than mark cells: IsEditable compares a cell's background with them, so
// painting a cell with either one closes it to typing.
const QColor kLocked(255, 255, 180);
const QColor kTotalRow(100, 255, 255);
constexpr int kFirstFigure = 3;
constexpr int kForeignToStandard = 6; // a foreign figure's standard figure stands six columns to the right
constexpr int kFigureWidth = 1800;

// The nine figure columns fall in three groups of three: foreign 3 to 5, quantity 6 to 8, standard
// 9 to 11. Foreign column 4 therefore pairs with standard column 4 + 6 = 10.
bool isQuantityColumn(int col) { return col >= 6 && col <= 8; }
bool isForeignColumn(int col) { return col >= 3 && col <= 5; }

// How the window stores a typed text: empty for a zero value, else the text itself.
QString passText(const QString& text) { return vb::Val(text) == 0 ? QString() : text; }

// The amount box's zero at the given decimals: "0", "0.0" … "0.000000000"; empty beyond nine.
QString zeroText(int decimals)
{
    if (decimals < 0 || decimals > 9)
        return {};
    return decimals == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimals, QLatin1Char('0'));
}

} // namespace

// control_ stays false until the last line, so nothing the grid signals during construction opens
// the box or refreshes the status label. A failure while reading the book is shown and the window
// still opens, with whatever was set up before the error.
BASE_cssj::BASE_cssj(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("BASE_cssj"));
    setWindowTitle(QStringLiteral("初始数据"));
    // Has to come first: the print link below takes a reference to the grid created here, and the
    // font and view steps write to it.
    buildControls();
    // The preview, the page setup and the fit check print this grid while the window is open.
    gridLink_ = std::make_unique<reports::GridLink>(QStringLiteral("cssj"), *grid_);
    mdlGlobal::FixSystemFonts(this);
    UIPublic::SetFormCaption(this);
    resize(1000, 600);

    try {
        applyReportFont();
        // The print, preview and page-setup windows print the row marked as called.
        reports::MarkCalled(QStringLiteral("cssj"));
        auto info = Factory::NewBaseInfo();
        // The level length and the period are read before the first view is built, because
        // InitializeStandarMoney reads the accounts for period_. If the read fails, the header's
        // defaults of 4 and 13 remain.
        levelOneLength_ = info->getAcctLevelLen(1);
        period_ = info->PeriodMonthPrev();
        // Setting the text from code does not emit textActivated, so this does not run SelectView;
        // view_ is set and the sheet built by hand instead.
        cboView_->setCurrentText(kMoneyView);
        view_ = kMoneyView;
        InitializeStandarMoney();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    // Set outside the try block so that the grid answers events even after a failed load.
    control_ = true;
}

BASE_cssj::~BASE_cssj() = default;

void BASE_cssj::buildControls()
{
    auto* menus = new QMenuBar(this);
    buildMenus(menus);

    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Adds one toolbar button; an empty tip falls back to the caption.
    auto tool = [this](const QString& caption, const QString& tip, auto slot) {
        QAction* action = toolbar_->addAction(caption, this, slot);
        action->setToolTip(tip.isEmpty() ? caption : tip);
        return action;
    };
    tool(QStringLiteral("预览"), QStringLiteral("打印预览"), [this] { PreviewGrid(); });
    tool(QStringLiteral("打印"), {}, [this] { PrintGrid(); });
    toolbar_->addSeparator();
    tool(QStringLiteral("查找"), {}, [this] { FindAccount(); });
    tool(QStringLiteral("重算"), {}, [this] { Recalculate(); });
    toolbar_->addSeparator();
    tool(QStringLiteral("导出"), {}, [this] { ExportGrid(); });
    toolbar_->addSeparator();
    tool(QStringLiteral("关闭"), {}, [this] { close(); });

    cboView_ = new QComboBox(this);
    cboView_->setObjectName(QStringLiteral("Combo1"));
    cboView_->addItems({kTrialView, kMoneyView});
    cboView_->setMinimumWidth(120);
    lblStatus_ = new QLabel(this);
    lblStatus_->setObjectName(QStringLiteral("Label1"));

    grid_ = new ui::FlexGrid(this);
    grid_->setObjectName(QStringLiteral("Grid1"));
    // The box is a child of the viewport, not of the dialog, so it lies over the cells in the
    // coordinates the grid uses for them.
    box_ = new ui::AmountBox(grid_->viewport(), ui::AmountBox::pvq1);
    box_->setObjectName(QStringLiteral("pvq1"));
    box_->hide();

    auto* viewRow = new QHBoxLayout;
    viewRow->setContentsMargins(4, 4, 4, 0);
    viewRow->addWidget(cboView_);
    viewRow->addSpacing(4);
    viewRow->addWidget(lblStatus_, 1, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->setMenuBar(menus);
    layout->addWidget(toolbar_);
    layout->addLayout(viewRow);
    layout->addWidget(grid_, 1);

    // textActivated fires for the user's choice only, so the setCurrentText call inside SelectView
    // does not start a second switch.
    connect(cboView_, &QComboBox::textActivated, this, [this](const QString& text) {
        if (control_)
            SelectView(text);
    });
    // The box follows the current cell: entering an editable cell lays it there, and leaving the cell
    // (Enter, an arrow, a click elsewhere, a scroll, the focus going) stores what it holds.
    ui::GridCellEditor::Cells cells;
    // A null answer means no box for that cell. The three conditions keep it away while the window
    // moves the current cell itself, throughout the trial balance, and on locked cells of the
    // money view.
    cells.editorFor = [this](int row, int col) -> QWidget* {
        return control_ && view_ == kMoneyView && IsEditable(row, col) ? box_ : nullptr;
    };
    cells.load = [this](QWidget*, int row, int col) { loadBox(row, col); };
    cells.commit = [this](QWidget*, int row, int col) { storeFigure(row, col, box_->Text()); };
    // The way of leaving travels as an int because the header only forward-declares GridCellEditor
    // and cannot name its nested Leave type; nextCell casts it back.
    cells.next = [this](ui::GridCellEditor::Leave how, int row, int col) { return nextCell(int(how), row, col); };
    editor_ = std::make_unique<ui::GridCellEditor>(grid_, std::move(cells));
    editor_->setFollowsCurrentCell(true);
    // Up on the first editable row stays on the cell with the box over it.
    editor_->setOpensOnArrival(true);
    connect(grid_, &ui::FlexGrid::EnterCell, this, [this] {
        if (control_)
            DisplaySubject();
    });
}

void BASE_cssj::buildMenus(QMenuBar* menus)
{
    QMenu* file = menus->addMenu(QStringLiteral("文件(&F)"));
    file->addAction(QStringLiteral("打印(&P)"), this, [this] { PrintGrid(); });
    file->addAction(QStringLiteral("打印预览(&V)"), this, [this] { PreviewGrid(); });
    file->addAction(QStringLiteral("打印设置(&S)"), this, [this] { PrinterSetup(); });
    file->addSeparator();
    file->addAction(QStringLiteral("关闭(&X)"), this, [this] { close(); });
    QMenu* look = menus->addMenu(QStringLiteral("查看(&V)"));
    look->addAction(QStringLiteral("页面设置(&G)"), this, [this] { PageSetup(); });
    look->addAction(QStringLiteral("标题字体(&T)"), this, [this] { TitleFont(); });
    look->addAction(QStringLiteral("表格字体(&B)"), this, [this] { TableFont(); });
    look->addSeparator();
    look->addAction(QStringLiteral("查找(&F)..."), this, [this] { FindAccount(); });
}

// The body font and row height of the report row "cssj" (the height is stored in centimetres).
void BASE_cssj::applyReportFont()
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [ymsz] WHERE [name]='cssj'"), jet::dbOpenSnapshot);
    if (rs->eof())
        return;
    QFont font = grid_->font();
    const QString name = chart::text(rs->field(QStringLiteral("fontname")));
    // An empty family or a size of zero or less keeps the grid's own value, while the four style
    // flags below are always written, with null counting as off.
    if (!name.isEmpty())
        font.setFamily(name);
    if (const double size = vb::Val(rs->field(QStringLiteral("fontsize"))); size > 0)
        font.setPointSizeF(size);
    font.setItalic(vb::CBool(vb::Nz(rs->field(QStringLiteral("fontitalic")), 0)));
    font.setUnderline(vb::CBool(vb::Nz(rs->field(QStringLiteral("fontunderline")), 0)));
    font.setStrikeOut(vb::CBool(vb::Nz(rs->field(QStringLiteral("fontstrikethru")), 0)));
    font.setBold(vb::CBool(vb::Nz(rs->field(QStringLiteral("fontbold")), 0)));
    grid_->setFont(font);
    // The column is looked up first because a book's table may lack it. The factor is twips per
    // centimetre (1440 / 2.54), so a stored 0.5 becomes 283.
    if (mdlDAO::FieldExists(QStringLiteral("ymsz"), QStringLiteral("RowHeight"))) {
        const QVariant height = rs->field(QStringLiteral("RowHeight"));
        if (!height.isNull() && height.isValid())
            grid_->setRowHeight(-1, qRound(vb::Val(height) * 566.93));
    }
}

// ---- Views

void BASE_cssj::SelectView(const QString& view)
{
    app::Hourglass hourglass;
    try {
        // Has to run while view_ still names the old sheet, because storePendingCell does nothing
        // outside the money view. It also precedes the roll-up, so the sums include the last
        // figure typed.
        storePendingCell();
        grid_->hide();
        // With control_ off, the initialisers below save and restore false, and events stay muted
        // until the end of the switch.
        control_ = false;
        grid_->setFixedCols(0);
        view_ = view;
        cboView_->setCurrentText(view);
        if (view == kMoneyView) {
            InitializeStandarMoney();
        } else {
            rollUp();
            InitializeTrialBalance();
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    // These two lines run after success and failure alike; otherwise an error would leave the grid
    // hidden and deaf to events.
    control_ = true;
    grid_->show();
}

// Puts the view's headers and rows into the grid with drawing off; the caller turns drawing on again.
void BASE_cssj::ConnectData(const QStringList& headers, const std::vector<QStringList>& rows)
{
    grid_->setRedraw(false);
    // Fixed columns are released before the grid is resized, so none carries over from a wider
    // view; the money view fixes its own again afterwards.
    grid_->setFixedCols(0);
    grid_->setRows(int(rows.size()) + 1);
    grid_->setCols(headers.size());
    grid_->setFixedRows(1);
    ui::FlexGridModel* model = grid_->gridModel();
    // Change notices are held back while the cells are filled one by one, then switched on again.
    // A row shorter than the headers gives empty texts, since value() returns an empty string past
    // the end.
    model->setNotify(false);
    model->clear();
    for (int c = 0; c < headers.size(); ++c)
        model->setText(0, c, headers.at(c));
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < headers.size(); ++c)
            model->setText(int(r) + 1, c, rows[r].value(c));
    model->setNotify(true);
}

void BASE_cssj::InitializeStandarMoney()
{
    // accounts_ and the grid run in step from here on: accounts_[r] is shown in grid row r + 1,
    // and the colouring relies on that offset.
    accounts_ = OpeningSheet::ReadMoneyView(period_);
    const QStringList& headers = OpeningSheet::MoneyHeaders();
    // The caller's setting is kept and put back, so this works both from callers that have already
    // muted events and from ones that have not.
    const bool saved = control_;
    control_ = false;
    std::vector<QStringList> rows;
    rows.reserve(accounts_.size());
    for (const OpeningSheet::AccountRow& account : accounts_)
        rows.push_back(account.texts);
    ConnectData(headers, rows);
    grid_->setColWidth(1, 2000);
    grid_->setColAlignment(1, ui::FlexGrid::flexAlignLeftCenter);
    grid_->setColWidth(2, 600);
    grid_->setColAlignment(2, ui::FlexGrid::flexAlignCenterCenter);
    std::vector<int> figures;
    for (int c = kFirstFigure; c < headers.size(); ++c) {
        grid_->setColWidth(c, kFigureWidth);
        grid_->setColAlignment(c, ui::FlexGrid::flexAlignRightCenter);
        figures.push_back(c);
    }
    // a column of amounts is as wide as its widest figure
    grid_->WidenToContents(figures);
    // The name column is one of the fixed columns, whose cells the grid draws with the fixed alignment:
    // left, so that a long name shows its beginning.
    grid_->setFixedAlignment(1, ui::FlexGrid::flexAlignLeftCenter);
    for (int c = 2; c < headers.size(); ++c)
        grid_->setFixedAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    // Columns 0 to 2 stay in place while the figures scroll. With no accounts nothing is fixed.
    grid_->setFixedCols(accounts_.empty() ? 0 : 3);
    // The colours must be in place before events are let through again, because they decide which
    // cells accept the box.
    SpreadYellowColorStandarMoney();
    grid_->setRedraw(true);
    if (!accounts_.empty()) {
        grid_->setRow(1);
        grid_->setCol(kFirstFigure);
    }
    control_ = saved;
    // Called by hand because the moves to row 1 and the first figure column were made with
    // control_ off, which keeps the EnterCell handler from refreshing the label.
    DisplaySubject();
}

void BASE_cssj::InitializeTrialBalance()
{
    const std::vector<QStringList> rows = OpeningSheet::ReadTrialBalance(period_, levelOneLength_);
    const QStringList& headers = OpeningSheet::TrialBalanceHeaders();
    const bool saved = control_;
    control_ = false;
    ConnectData(headers, rows);
    ui::FlexGridModel* model = grid_->gridModel();
    model->setNotify(false);
    // Both arrays hold six entries and are indexed by header position, so a column added to the
    // trial balance needs an entry in each.
    const int widths[] = {1200, 2000, kFigureWidth, kFigureWidth, 600, kFigureWidth};
    const int alignments[] = {ui::FlexGrid::flexAlignGeneral,     ui::FlexGrid::flexAlignCenterCenter,
                              ui::FlexGrid::flexAlignRightCenter, ui::FlexGrid::flexAlignRightCenter,
                              ui::FlexGrid::flexAlignCenterCenter, ui::FlexGrid::flexAlignRightCenter};
    for (int c = 0; c < headers.size(); ++c) {
        grid_->setColWidth(c, widths[c]);
        grid_->setColAlignment(c, alignments[c]);
    }
    for (int c : {2, 3, 5})
        grid_->setFixedAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    grid_->WidenToContents(std::vector<int>{2, 3, 5});
    if (!rows.empty()) {
        // The total row comes first; it shows the totals of the rows below it.
        const std::vector<QStringList> data(rows.begin() + 1, rows.end());
        // The verdict is worked out from the account rows alone. With one total row and five
        // accounts, data holds five rows, and the three texts that come back replace columns 2, 3
        // and 5 of the total row.
        const OpeningSheet::TrialVerdict verdict = OpeningSheet::JudgeTrialBalance(data);
        model->setText(1, 2, verdict.debit);
        model->setText(1, 3, verdict.credit);
        model->setText(1, 5, verdict.balance);
        // Kept for DisplaySubject, which picks its wording and colour from it, so it is set before
        // the call at the end.
        verdict_ = verdict.holds;
    }
    model->setNotify(true);
    SpreadYellowColorTrialBalance();
    grid_->setRedraw(true);
    if (!rows.empty()) {
        grid_->setRow(1);
        grid_->setCol(0);
        // The money view may have left the grid scrolled down: the total row heads the sheet.
        grid_->setTopRow(1);
        grid_->setLeftCol(0);
    }
    control_ = saved;
    DisplaySubject();
}

void BASE_cssj::SpreadYellowColorStandarMoney()
{
    // A box still open is dropped before the colours that decide where it may open are rewritten.
    // SelectView and Recalculate have stored any pending figure by this point.
    editor_->cancel();
    ui::FlexGridModel* model = grid_->gridModel();
    model->setNotify(false);
    for (size_t r = 0; r < accounts_.size(); ++r) {
        // Nine flags, one per figure column: flag 0 colours column 3 and flag 8 column 11. An
        // unlocked cell gets an invalid QColor, which matches neither locking colour and so leaves
        // it open to typing.
        const std::array<bool, 9> locked = OpeningSheet::LockedFigures(accounts_[r]);
        for (int i = 0; i < 9; ++i)
            model->setBackColor(int(r) + 1, kFirstFigure + i, locked[size_t(i)] ? kLocked : QColor());
    }
    model->setNotify(true);
}

// Row 1 takes the total colour and the other rows the locked one. IsEditable refuses both, so no
// cell of this view can be edited.
void BASE_cssj::SpreadYellowColorTrialBalance()
{
    ui::FlexGridModel* model = grid_->gridModel();
    model->setNotify(false);
    for (int r = 1; r < grid_->Rows(); ++r)
        for (int c = 0; c < grid_->Cols(); ++c)
            model->setBackColor(r, c, r == 1 ? kTotalRow : kLocked);
    model->setNotify(true);
}

QString BASE_cssj::statusText() const { return lblStatus_->text(); }

void BASE_cssj::DisplaySubject()
{
    // With only a header row, or the header itself current, the label keeps its previous text.
    const int row = grid_->Row();
    if (grid_->Rows() <= 1 || row < 1)
        return;
    const QString name = grid_->TextMatrix(row, 1);
    QPalette palette = lblStatus_->palette();
    if (view_ == kTrialView) {
        lblStatus_->setText((verdict_ ? QStringLiteral("      试算表已平衡！     科目:  ")
                                      : QStringLiteral("      试算表不平衡！     科目:  "))
                            + name);
        palette.setColor(QPalette::WindowText, verdict_ ? Qt::black : QColor(255, 0, 0));
        lblStatus_->setPalette(palette);
        return;
    }
    // The account is found by the code in column 0. Its fields are then read by position, 0 for
    // the currency and 2 for the rate, so the order of the SELECT list matters.
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [Bbhs],[Zsfs],[Huilv] FROM [Qpyeyjlj] WHERE [Facctid]=")
                                        + chart::q(grid_->TextMatrix(row, 0)),
                                    jet::dbOpenSnapshot);
    if (rs->eof())
        return;
    const QString currency = chart::text(rs->field(0));
    palette.setColor(QPalette::WindowText, Qt::black);
    lblStatus_->setPalette(palette);
    // The stored word "no" marks an account without a foreign currency: the label then shows the
    // book's own currency name and no rate.
    if (currency == QStringLiteral("no")) {
        const QString home = chart::text(mdlDAO::GetScalar(QStringLiteral("SELECT [biming] FROM [qpls]")));
        lblStatus_->setText(QStringLiteral("      货币:") + home + QStringLiteral("       科目:  ") + name);
        return;
    }
    // The rate is shown with four decimals, so 7.1 appears as 7.1000.
    lblStatus_->setText(QStringLiteral("      货币: ") + currency + QStringLiteral("  汇率： ")
                        + vb::Format(vb::Val(rs->field(2)), QStringLiteral("###0.0000")) + QStringLiteral("       科目:  ")
                        + name);
}

// ---- Editing

bool BASE_cssj::IsEditable(int row, int col) const
{
    if (row < 1 || row >= grid_->Rows() || col < kFirstFigure || col >= grid_->Cols())
        return false;
    // The background colour is the only record of a lock, so a cell not yet painted counts as
    // editable.
    const QColor color = grid_->gridModel()->backColor(row, col);
    return color != kLocked && color != kTotalRow;
}

void BASE_cssj::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // If a box is already open, the focus stays with it; taking the focus away would count as
    // leaving the cell.
    if (!editor_->isOpen())
        grid_->setFocus();
}

void BASE_cssj::EnterCurrentCell()
{
    if (grid_->Rows() <= 1)
        return;
    DisplaySubject();
    editor_->open(grid_->Row(), grid_->Col());
}

// The box takes the cell's figure, or the column's zero, and the digits the store keeps, no digit more.
void BASE_cssj::loadBox(int row, int col)
{
    // Decimals are set first, because both the zero text and the integer digits allowed for a
    // quantity are taken from the box's PreLen. The configured quantity digits are used only when
    // LoadDecimalDigits returns 0; otherwise the box keeps the decimals it has.
    if (isQuantityColumn(col)) {
        if (mdlGlobal::LoadDecimalDigits() == 0)
            box_->setPreLen(mdlGlobal::gintQtyDigits);
        box_->setText(zeroText(box_->PreLen()));
    } else {
        box_->setPreLen(2);
        box_->setText(QStringLiteral("0.00"));
    }
    box_->setIntLen(isQuantityColumn(col) ? OpeningSheet::QuantityIntegerDigits(box_->PreLen())
                                          : OpeningSheet::kAmountIntegerDigits);
    const QString text = grid_->TextMatrix(row, col);
    // An empty or zero cell leaves the column's zero in the box.
    if (vb::Val(text) != 0)
        box_->setText(text);
    // Read back from the box, not from the cell, so that it can be compared with the Text() handed
    // over on leaving, in the same form.
    startText_ = box_->Text();
}

void BASE_cssj::storeFigure(int row, int col, const QString& typed)
{
    // A commit for a cell that is no longer in the grid is dropped.
    if (row >= grid_->Rows() || col >= grid_->Cols())
        return;
    const QString code = grid_->TextMatrix(row, 0);
    const QStringList columns = OpeningSheet::FigureColumns(period_);
    try {
        // A foreign figure is stored together with its standard one. For column 4 the names are
        // columns.at(1) and columns.at(7), and the standard text that comes back goes into grid
        // column 10.
        if (isForeignColumn(col)) {
            QString standard;
            if (OpeningSheet::StoreForeignFigure(code, columns.at(col - kFirstFigure),
                                                 columns.at(col - kFirstFigure + kForeignToStandard), typed,
                                                 startText_, standard)) {
                // The grid is written only after the store has returned true, so a refused or
                // failed figure leaves the old texts on screen.
                grid_->setTextMatrix(row, col, passText(typed));
                grid_->setTextMatrix(row, col + kForeignToStandard, standard);
            }
        } else if (OpeningSheet::StoreFigure(code, columns.at(col - kFirstFigure), typed)) {
            grid_->setTextMatrix(row, col, passText(typed));
        }
        // Reached whichever answer the store gave, but not after an exception, when the earlier
        // starting text stays in force.
        startText_ = typed;
    } catch (const OpeningSheet::FigureTooWide& refused) {
        dialogs::MsgBox(refused.description(), dialogs::vbExclamation, chart::kTitle);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void BASE_cssj::storePendingCell()
{
    if (view_ == kMoneyView)
        editor_->commit();
}

// Pass 1 or -1 for one step and 0 for the other; with both 0 the search would not move. Each pass
// shifts the position by one cell, so the walk ends at an editable cell or beyond the first or
// last data row.
QModelIndex BASE_cssj::nextEditable(int row, int col, int rowStep, int colStep) const
{
    const int lastRow = grid_->Rows() - 1;
    const int lastCol = grid_->Cols() - 1;
    while (true) {
        if (colStep != 0) {
            col += colStep;
            if (col > lastCol || col < kFirstFigure) {
                // The column step doubles as the row step on a wrap. With twelve columns, going
                // right from row 2, column 11 lands on row 3, column 3; going left from row 2,
                // column 3 lands on row 1, column 11.
                row += colStep;
                if (row < 1 || row > lastRow)
                    break;
                col = colStep > 0 ? kFirstFigure : lastCol;
            }
        } else {
            row += rowStep;
            if (row < 1 || row > lastRow)
                break;
        }
        if (IsEditable(row, col))
            return grid_->model()->index(row, col);
    }
    return {};
}

// Enter and Tab go on to the next editable cell of the row or the rows below it, the row's last cell
// when none follows; Up and Down to the next editable cell of the column, Up staying on the first,
// Down going to the last row.
QModelIndex BASE_cssj::nextCell(int how, int row, int col) const
{
    using Leave = ui::GridCellEditor::Leave;
    const QAbstractItemModel* model = grid_->model();
    QModelIndex next;
    switch (Leave(how)) {
    case Leave::Enter:
    case Leave::Tab:
    case Leave::Right:
        next = nextEditable(row, col, 0, 1);
        return next.isValid() ? next : model->index(row, grid_->Cols() - 1);
    case Leave::BackTab:
    // Unlike the other directions this has no fallback: the index is invalid when no editable cell
    // comes before this one.
    case Leave::Left: return nextEditable(row, col, 0, -1);
    case Leave::Up:
        next = nextEditable(row, col, -1, 0);
        return next.isValid() ? next : model->index(row, col);
    case Leave::Down:
        next = nextEditable(row, col, 1, 0);
        return next.isValid() ? next : model->index(grid_->Rows() - 1, col);
    }
    return {};
}

void BASE_cssj::PressEnterKey() { editor_->leave(ui::GridCellEditor::Leave::Enter); }

void BASE_cssj::PressUpArrowHead() { editor_->leave(ui::GridCellEditor::Leave::Up); }

void BASE_cssj::PressDownArrowHead() { editor_->leave(ui::GridCellEditor::Leave::Down); }

// ---- Roll-up, search, export, closing

void BASE_cssj::rollUp() { mdlAccount::RollUpOpeningBalances(period_); }

void BASE_cssj::Recalculate()
{
    // The trial balance needs no recalculation of its own, since SelectView rolls up each time it
    // is chosen.
    if (view_ != kMoneyView)
        return;
    app::Hourglass hourglass;
    try {
        // The order matters: the typed figure is stored, the sums are rolled up from the stored
        // figures, and the sheet is then read afresh from the book.
        storePendingCell();
        rollUp();
        control_ = false;
        InitializeStandarMoney();
        control_ = true;
    } catch (const std::exception& error) {
        // Events must come back on here as well, or the grid would ignore the user after an error.
        control_ = true;
        mdlGlobal::ShowError(error);
    }
}

void BASE_cssj::FindAccount()
{
    BASE_cssj_kmcz search(this);
    if (search.Ask(this) == 1)
        JumpToAccount(search.AccountCode());
}

bool BASE_cssj::JumpToAccount(const QString& code)
{
    for (int row = 1; row < grid_->Rows(); ++row) {
        // The code must match column 0 exactly, letter case included; a partial code finds
        // nothing.
        if (grid_->TextMatrix(row, 0) != code)
            continue;
        // Stored before the current cell moves, and only once the account has been found, so a
        // failed search leaves the cell being edited alone.
        storePendingCell();
        // setRow and setCol move in two steps, which would otherwise pass through a cell nobody
        // asked for. While control_ is off the moves open no box, and the label is refreshed once
        // at the end.
        control_ = false;
        grid_->setRow(row);
        grid_->setCol(view_ == kMoneyView ? kFirstFigure : 0);
        grid_->scrollTo(grid_->model()->index(row, grid_->Col()));
        control_ = true;
        DisplaySubject();
        return true;
    }
    dialogs::MsgBox(QStringLiteral("没有找到科目") + QStringLiteral("【") + code + QStringLiteral("】"),
                    dialogs::vbExclamation, chart::kTitle);
    return false;
}

std::vector<QStringList> BASE_cssj::gridRows() const
{
    std::vector<QStringList> rows;
    // Starts at 1 to leave out the header, which the export collects separately; the trial
    // balance's total row is included.
    for (int r = 1; r < grid_->Rows(); ++r) {
        QStringList texts;
        for (int c = 0; c < grid_->Cols(); ++c)
            texts << grid_->TextMatrix(r, c);
        rows.push_back(texts);
    }
    return rows;
}

void BASE_cssj::ExportGrid()
{
    if (grid_->Rows() <= 1)
        return;
    // Declared outside the try block so that the export window is shown after the hourglass inside
    // it has gone out of scope.
    std::unique_ptr<QDialog> exporter;
    try {
        app::Hourglass hourglass;
        // Comes before the grid is read, so the exported texts include the figure still in the
        // box.
        storePendingCell();
        QStringList headers;
        for (int c = 0; c < grid_->Cols(); ++c)
            headers << grid_->TextMatrix(0, c);
        const QString fields = OpeningSheet::ExportGridToTemp(headers, gridRows());
        exporter = FormRegistry::Create(QStringLiteral("PUB_Data_Export"), this);
        if (exporter)
            FormRegistry::SetMembers(*exporter, {{QStringLiteral("mstrFieldList"), fields},
                                                 {QStringLiteral("mstrDeptName"), QStringLiteral("凭证一览表")}});
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    // No form was created under that name, so the user is told the function is not available.
    if (!exporter) {
        dialogs::MsgBox(QStringLiteral("此功能尚未提供。"), dialogs::vbInformation, chart::kTitle);
        return;
    }
    dialogs::ShowModal(*exporter);
}

void BASE_cssj::done(int result)
{
    // QDialog routes accept, reject and close through done(). The flag makes the final store and
    // roll-up run once, even if done() is entered again.
    if (!closing_) {
        closing_ = true;
        app::Hourglass hourglass;
        try {
            // Only the money view can hold unsaved typing or sums not yet rolled up; switching to
            // the trial balance has already done both. An error is shown but does not keep the
            // window open.
            if (view_ == kMoneyView) {
                storePendingCell();
                rollUp();
            }
        } catch (const std::exception& error) {
            mdlGlobal::ShowError(error);
        }
    }
    QDialog::done(result);
}
