/*
 * Lists contracts and their lines in a grid and hands the chosen one to the contract document or
 * to deletion, and the whole list to print preview or export. ShowWith stores the filter and then
 * calls iniGrid, which reads digests and rows from the store, fills the grid and lays it out.
 * Opening and deleting take the grid's current row and read the contract code from a column of
 * zero width. Deleting also passes the digest that the same iniGrid run kept in listed_. Toolbar
 * and menus are placed by hand, so each resize lays the window out again.
 */
#include "contracts/CON_table_show.h"

#include "contracts/CON_search.h"
#include "contracts/CON_table_add.h"
#include "contracts/store/ContractBook.h"
#include "core/FormRegistry.h"
#include "core/UIPublic.h"
#include "core/mdlGlobal.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "print/basPrinter.h"
#include "reports/GridExportTable.h"
#include "reports/engine/GridReportSettings.h"
#include "reports/PrintGrids.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>

CORVANE_REGISTER_BOOK_FORM(CON_table_show)

namespace {

using namespace ContractRegister;

// A QPointer turns null by itself once the window is destroyed, so the entry left here after a
// close needs no clearing.
QPointer<CON_table_show>& sharedRegister()
{
    static QPointer<CON_table_show> window;
    return window;
}

const QColor kContractRowColour(255, 255, 225);

} // namespace

// Builds the widgets but reads no contracts, because the filter is not set yet. Whoever creates
// the window must set it and call iniGrid, as ShowWith does.
CON_table_show::CON_table_show(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("CON_table_show"));
    setWindowTitle(QStringLiteral("合同信息"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    Grid1 = new ui::FlexGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setSelectionMode(ui::FlexGrid::flexSelectionByRow);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    buildCommands();
    connect(Grid1, &ui::FlexGrid::DblClick, this, [this] { openContract(QString()); });
    // The name must match the one printGrid passes to MarkCalled. As a member the link is
    // destroyed before the QDialog base deletes the child Grid1.
    gridLink_ = std::make_unique<reports::GridLink>(QStringLiteral("printht"), *Grid1);
    UIPublic::SetFormIcon(this);
    UIPublic::SetFormCaption(this);
    resize(1000, 600);
}

// Defined here because the header only forward-declares reports::GridLink, and unique_ptr needs
// the complete type to delete it.
CON_table_show::~CON_table_show() = default;

// The visibility test matters because a closed window is deleted later, from the event loop: until
// then the QPointer is still set, and the closing window must not be reused.
CON_table_show* CON_table_show::Loaded()
{
    CON_table_show* window = sharedRegister();
    return window && window->isVisible() ? window : nullptr;
}

// The filter must be set before iniGrid, which reads it. When a register is already on screen it
// is refilled in place; owner is then ignored and the window is not shown or raised again.
CON_table_show* CON_table_show::ShowWith(const Filter& filter, QWidget* owner)
{
    CON_table_show* window = Loaded();
    if (!window) {
        window = new CON_table_show(owner);
        window->setAttribute(Qt::WA_DeleteOnClose);
        sharedRegister() = window;
        window->filter = filter;
        window->iniGrid();
        window->show();
        return window;
    }
    window->filter = filter;
    window->iniGrid();
    return window;
}

// Toolbar and menu entries run the same slots. Neither bar is in a layout, so resizeEvent gives
// them their places.
void CON_table_show::buildCommands()
{
    auto* menus = new QMenuBar(this);
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto tool = [this](const char* key, const QString& caption, const QString& tip, auto slot) {
        QAction* action = toolbar_->addAction(caption, this, slot);
        action->setObjectName(QString::fromLatin1(key));
        action->setToolTip(tip);
    };
    // Shared by 修改 and 结束: both open the document with an empty clickdo, and the contract is
    // finished there, not in the register. Only 兑现 passes "do".
    auto edit = [this] { openContract(QString()); };
    auto refresh = [this] { iniGrid(); };
    auto search = [this] {
        CON_search form(this);
        dialogs::ShowModal(form);
    };
    tool("print", QStringLiteral("打印"), QStringLiteral("打印合同序时薄"), [this] { printGrid(); });
    tool("out", QStringLiteral("导出"), QStringLiteral("导出"), [this] { exportGrid(); });
    toolbar_->addSeparator();
    tool("edit", QStringLiteral("修改"), QStringLiteral("修改合同"), edit);
    tool("delete", QStringLiteral("删除"), QStringLiteral("删除合同"), [this] { deleteContract(); });
    tool("search", QStringLiteral("过滤"), QStringLiteral("过滤"), search);
    tool("refresh", QStringLiteral("刷新"), QStringLiteral("刷新"), refresh);
    toolbar_->addSeparator();
    tool("do", QStringLiteral("兑现"), QStringLiteral("兑现合同"), [this] { openContract(QStringLiteral("do")); });
    tool("over", QStringLiteral("结束"), QStringLiteral("结束合同"), edit);
    toolbar_->addSeparator();
    tool("exit", QStringLiteral("关闭"), QStringLiteral("关闭"), [this] { close(); });

    QMenu* file = menus->addMenu(QStringLiteral("文件(&F)"));
    file->addAction(QStringLiteral("打印设置"), this, [this] { basPrinter::ShowPrinterSetup(this); });
    file->addAction(QStringLiteral("打印"), this, [this] { printGrid(); });
    file->addAction(QStringLiteral("导出"), this, [this] { exportGrid(); });
    file->addSeparator();
    file->addAction(QStringLiteral("退出"), this, [this] { close(); });
    QMenu* editMenu = menus->addMenu(QStringLiteral("编辑(&E)"));
    editMenu->addAction(QStringLiteral("修改"), this, edit);
    editMenu->addAction(QStringLiteral("删除"), this, [this] { deleteContract(); });
    editMenu->addAction(QStringLiteral("兑现"), this, [this] { openContract(QStringLiteral("do")); });
    editMenu->addAction(QStringLiteral("结束"), this, edit);
    QMenu* view = menus->addMenu(QStringLiteral("查看(&V)"));
    view->addAction(QStringLiteral("过滤"), this, search);
    view->addAction(QStringLiteral("刷新"), this, refresh);
    menus->setGeometry(0, 0, width(), menus->sizeHint().height());
}

// Rebuilds everything from the store for the current filter. It serves the first showing, a new
// filter, the refresh command and the end of a deletion.
void CON_table_show::iniGrid()
{
    app::Hourglass hourglass;
    try {
        // Read before the rows on purpose: if a contract changes between the two reads, its digest
        // is older than the row shown, never newer. In the reverse order a deletion could carry
        // the digest of a state the user has not seen.
        listed_ = ContractBook::ListedContractDigests();
        const std::vector<QStringList> rows = Rows(filter);
        Grid1->setRedraw(false);
        Grid1->Clear();
        // Leaves just the heading row, so that AddItem appends the data from row 1 on. Each tab in
        // the joined text starts the next cell.
        Grid1->setRows(1);
        Grid1->setCols(ColumnCount);
        Grid1->setFixedCols(0);
        const QStringList captions = Captions();
        for (int c = 0; c < ColumnCount; ++c)
            Grid1->setTextMatrix(0, c, captions[c]);
        for (const QStringList& row : rows)
            Grid1->AddItem(row.join(u'\t'));
        // Has to follow the filling, since it measures cell texts and colours rows by their
        // contents.
        applyLayout();
        Grid1->setRedraw(true);
        Label2->setText(QStringLiteral("合同张数:") + QString::number(Count(filter)));
        // The label is placed by its width against the right edge, so it is sized to the new count
        // before layoutGrid runs.
        Label2->adjustSize();
        layoutGrid();
    } catch (const std::exception&) {
        // The register has no message for a failed build: it stops with what it has shown.
        Grid1->setRedraw(true);
    }
}

void CON_table_show::applyLayout()
{
    // Zero width hides these two columns but keeps their text readable; openContract and
    // deleteContract take the code from ColCode.
    Grid1->setColWidth(ColCode, 0);
    Grid1->setColWidth(ColNum, 0);
    // Wider than the original's 1000 twips: a full date does not fit that in our fonts.
    Grid1->setColWidth(ColDate, 1250);
    Grid1->setColWidth(ColFinished, 450);
    Grid1->setColAlignment(ColFinished, ui::FlexGrid::flexAlignCenterCenter);
    for (int c = ColTotal; c <= ColBalance; ++c) {
        Grid1->setColWidth(c, 1200);
        Grid1->setColAlignment(c, ui::FlexGrid::flexAlignRightCenter);
    }
    Grid1->setColWidth(ColVoucher, 1700);
    Grid1->setColWidth(ColSignDate, 1250);
    Grid1->setColWidth(ColTerm, 1900);
    // A contract's amounts and its term show whole: the columns grow to their widest text.
    std::vector<int> widened{ColTerm};
    for (int c = ColTotal; c <= ColBalance; ++c)
        widened.push_back(c);
    Grid1->WidenToContents(widened);
    for (int c = 0; c < ColumnCount; ++c)
        Grid1->setFixedAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    const int fill = Grid1->FillStyle();
    // With the repeat style one setCellBackColor call colours the whole selected range, here from
    // ColDate to the last column of a row. The previous style is put back after the loop.
    Grid1->setFillStyle(ui::FlexGrid::flexFillRepeat);
    for (int r = 1; r < Grid1->Rows(); ++r) {
        // Fulfilment and voucher lines have no contract code in this column and keep the plain
        // background, so the coloured rows mark where each contract begins.
        if (Grid1->TextMatrix(r, ColContractCode).isEmpty())
            continue;
        Grid1->setRow(r);
        Grid1->setCol(ColDate);
        Grid1->setRowSel(r);
        Grid1->setColSel(ColumnCount - 1);
        Grid1->setCellBackColor(kContractRowColour);
    }
    Grid1->setFillStyle(fill);
    // The colouring moved the current row to the last contract, so it returns to the first data
    // row. With only the heading there is no such row, and the commands that need one check Row()
    // themselves.
    if (Grid1->Rows() > 1) {
        Grid1->setRow(1);
        Grid1->setCol(ColDate);
    }
}

// The members must be set before Load, which works from them, and Load must run before the window
// is shown. The grid is not rebuilt after the document closes.
void CON_table_show::openContract(const QString& clickdo)
{
    if (Grid1->Row() < 1)
        return;
    CON_table_add document(this);
    document.htcode = Grid1->TextMatrix(Grid1->Row(), ColCode);
    document.clickdo = clickdo;
    document.Load();
    dialogs::ShowModal(document);
}

// Asks first, then leaves the decision to the store: a non-empty text from DeleteContract is its
// reason for refusing. After a refusal or an error the grid stays as it was; only a deletion
// rebuilds it.
void CON_table_show::deleteContract()
{
    if (Grid1->Row() < 1)
        return;
    const QString code = Grid1->TextMatrix(Grid1->Row(), ColCode);
    if (dialogs::MsgBox(QStringLiteral("您确定要删除合同[") + code + QStringLiteral("]吗?"),
                        dialogs::vbExclamation | dialogs::vbYesNo, dialogs::defaultTitle())
        != dialogs::vbYes)
        return;
    try {
        // Passes on the state the user saw in the grid, together with the digest read with it, not
        // a fresh reading. A code missing from listed_ gives an empty digest.
        const bool shownFinished = Grid1->TextMatrix(Grid1->Row(), ColFinished) == QStringLiteral("是");
        const QString refusal = ContractBook::DeleteContract(code, shownFinished, listed_.value(code));
        if (!refusal.isEmpty()) {
            mdlGlobal::ShowRefusal(refusal);
            return;
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    iniGrid();
}

void CON_table_show::printGrid()
{
    if (Grid1->Row() < 1)
        return;
    if (basPrinter::CountPrinters(0) <= 0) {
        dialogs::MsgBox(QStringLiteral("没有检测到可用打印机，请先安装打印机！"), dialogs::vbOKOnly, dialogs::defaultTitle());
        return;
    }
    try {
        // Must come before the preview opens: the preview is started by form name alone and is
        // given no grid here.
        reports::MarkCalled(QStringLiteral("printht"));
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    FormRegistry::ShowByName(QStringLiteral("PUB_Report_Preview"), this);
}

// Goes through a scratch grid so that the grid on screen is not touched. The heading row is copied
// too, as the row loop starts at 0.
QString CON_table_show::New_lsb()
{
    // The hidden code and row-kind columns are no part of the export.
    ui::FlexGrid copy;
    copy.setRows(Grid1->Rows());
    // Every column moves left by ColDate. With ColDate at 2, a grid of 12 columns gives a copy of
    // 10, and source column 2 becomes column 0.
    copy.setCols(Grid1->Cols() - ColDate);
    copy.setFixedCols(0);
    for (int r = 0; r < Grid1->Rows(); ++r)
        for (int c = ColDate; c < Grid1->Cols(); ++c)
            copy.setTextMatrix(r, c - ColDate, Grid1->TextMatrix(r, c));
    return reports::ExportGridToTemp(copy);
}

void CON_table_show::exportGrid()
{
    // Declared outside the try block so that the dialog outlives it. The hourglass ends with the
    // block, before the dialog waits for the user.
    std::unique_ptr<QDialog> exporter;
    try {
        app::Hourglass hourglass;
        const QString fields = New_lsb();
        exporter = FormRegistry::Create(QStringLiteral("PUB_Data_Export"), this);
        if (!exporter)
            return;
        FormRegistry::SetMembers(*exporter, {{QStringLiteral("mstrFieldList"), fields},
                                             {QStringLiteral("mstrDeptName"), QStringLiteral("合同序时簿")}});
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    dialogs::ShowModal(*exporter);
}

// Works from the toolbar's present geometry, so the toolbar must be placed first. With its bottom
// at 51, top is 52, the label sits at 56 and the grid starts at 98, since 700 / 15 is 46 in whole
// numbers.
void CON_table_show::layoutGrid()
{
    const int top = toolbar_->geometry().bottom() + 1;
    Label2->move(width() - Label2->width() - 8, top + 4);
    const int gridTop = top + 700 / 15;
    // A window shorter than gridTop would give a negative height, so it is held at 0.
    Grid1->setGeometry(0, gridTop, width(), std::max(0, height() - gridTop));
}

// The order counts: the toolbar hangs under the menu bar, and layoutGrid measures from the
// toolbar.
void CON_table_show::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (auto* menus = findChild<QMenuBar*>())
        menus->setGeometry(0, 0, width(), menus->sizeHint().height());
    if (auto* menus = findChild<QMenuBar*>())
        toolbar_->setGeometry(0, menus->height(), width(), toolbar_->sizeHint().height());
    layoutGrid();
}
