/*
 * Builds the window shell the asset lists stand in and runs the commands they have in common.
 * Menus, items and buttons are kept as QActions in one table keyed by name, and a toolbar button
 * only triggers the menu item it stands for, so a command has a single handler. The printing
 * commands take their settings from reports::GridReportSettings::called(), while the font commands
 * work on the row named by reportRow_. Each print or preview passes its checks in turn, printer,
 * rows and page fit, and stops at the first that fails.
 */
#include "assets/AssetListFrame.h"

#include "core/FormRegistry.h"
#include "core/UIPublic.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "print/basPrinter.h"
#include "reports/CGridPageSetup.h"
#include "reports/engine/GridPrintEngine.h"
#include "reports/GridPrintJob.h"
#include "reports/engine/GridReportSettings.h"
#include "reports/PrintGrids.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

AssetListFrame::AssetListFrame(QWidget* owner, const QString& formName, const QString& caption, const QString& reportRow)
    : QDialog(owner), reportRow_(reportRow)
{
    setObjectName(formName);
    setWindowTitle(caption);
    UIPublic::SetFormIcon(this);
    menuBar_ = new QMenuBar(this);
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("Toolbar2"));
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    grid_ = new ui::FlexGrid(this);
    grid_->setObjectName(QStringLiteral("flexs"));
    grid_->setSelectionMode(ui::FlexGrid::flexSelectionByRow);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont title = Label1->font();
    title.setPointSize(title.pointSize() + 3);
    title.setBold(true);
    Label1->setFont(title);
    // Left empty here: a derived window adds the title and its own controls, which then stand
    // between toolbar and grid.
    headerRow = new QVBoxLayout;
    auto* layout = new QVBoxLayout(this);
    // A QDialog has no menu bar area of its own, so the layout has to place the bar above its
    // contents.
    layout->setMenuBar(menuBar_);
    layout->addWidget(toolbar_);
    layout->addLayout(headerRow);
    layout->addWidget(grid_, 1);
    // The link refers to the grid, so the grid must exist first. On destruction the order is right
    // by itself: link_ goes with the members, before the QWidget base deletes its child widgets.
    link_ = std::make_unique<reports::GridLink>(reportRow_, *grid_);
    resize(1100, 600);
}

// Defaulted here and not in the header, where GridLink is only declared: unique_ptr needs the
// complete type to delete it.
AssetListFrame::~AssetListFrame() = default;

// Stores the menu's own action, so action(name) can hide or disable the whole menu. Menus, items
// and buttons share one table and a later insert replaces an earlier one, so a name must be unique
// among all three.
QMenu* AssetListFrame::addMenu(const QString& caption, const QString& name)
{
    QMenu* menu = menuBar_->addMenu(caption);
    menu->setObjectName(name);
    actions_.insert(name, menu->menuAction());
    return menu;
}

QAction* AssetListFrame::addItem(QMenu* menu, const QString& caption, const QString& name, std::function<void()> run,
                                 const QKeySequence& shortcut)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    if (!shortcut.isEmpty())
        item->setShortcut(shortcut);
    // An empty function is left unconnected, because calling it on a click would throw
    // std::bad_function_call. The item still exists, and a caller can connect the returned action
    // itself.
    if (run)
        connect(item, &QAction::triggered, this, [run = std::move(run)] { run(); });
    actions_.insert(name, item);
    return item;
}

// Forwards the click to sameAs, which must not be null. Disabling the menu item also stops the
// button from working, as trigger() does nothing on a disabled action; the button's own enabled
// state stays separate. Number 4 is found again as "button4".
QAction* AssetListFrame::addButton(int number, const QString& caption, const QString& tooltip, QAction* sameAs)
{
    QAction* button = toolbar_->addAction(caption);
    button->setToolTip(tooltip);
    const QString name = QStringLiteral("button%1").arg(number);
    button->setObjectName(name);
    connect(button, &QAction::triggered, sameAs, &QAction::trigger);
    actions_.insert(name, button);
    return button;
}

void AssetListFrame::addToolbarSpacer() { toolbar_->addSeparator(); }

// Returns just the three items a window may want for its toolbar or for enabling; printer setup
// and exit are reached through action("printset") and action("exit").
AssetListFrame::FileItems AssetListFrame::addFileMenu()
{
    QMenu* file = addMenu(QStringLiteral("文件(&F)"), QStringLiteral("file"));
    FileItems items{};
    items.print = addItem(file, QStringLiteral("打印(&P)"), QStringLiteral("printing"), [this] { PrintList(); });
    items.preview = addItem(file, QStringLiteral("打印预览(&V)"), QStringLiteral("printview"), [this] { PreviewList(); });
    addItem(file, QStringLiteral("打印设置(&R)"), QStringLiteral("printset"), [this] { PrinterSetup(); });
    file->addSeparator();
    items.shut = addItem(file, QStringLiteral("关闭(&C)"), QStringLiteral("shut"), [this] { reject(); });
    file->addSeparator();
    addItem(file, QStringLiteral("退出(&X)"), QStringLiteral("exit"), [this] { ExitProgram(); });
    return items;
}

void AssetListFrame::addPageItems(QMenu* menu, bool pageWantsPrinter)
{
    addItem(menu, QStringLiteral("页面设置(&G)..."), QStringLiteral("pagesetting"), [this, pageWantsPrinter] { PageSetup(pageWantsPrinter); });
    addItem(menu, QStringLiteral("标题字体(&T)..."), QStringLiteral("titlefont"), [this] { TitleFont(); });
    // GridFont reports no result, so GridFontChanged also runs when no new font was chosen; an
    // override must bear being called without a change.
    addItem(menu, QStringLiteral("表格字体(&F)..."), QStringLiteral("gridfont"), [this] {
        GridFont();
        GridFontChanged();
    });
}

void AssetListFrame::addWindowAndHelpMenus(bool calculator)
{
    QMenu* windows = addMenu(QStringLiteral("窗口(&W)"), QStringLiteral("windows"));
    addItem(windows, QStringLiteral("层叠(&C)"), QStringLiteral("cascad"), {});
    addItem(windows, QStringLiteral("平铺(&T)"), QStringLiteral("tile"), {});
    addItem(windows, QStringLiteral("整理图标(&A)"), QStringLiteral("coordinate"), {});
    windows->addSeparator();
    addItem(windows, QStringLiteral("计算器(&C)"), QStringLiteral("calculator"),
            calculator ? std::function<void()>([this] { FormRegistry::ShowByName(QStringLiteral("PUB_Calculator"), this); })
                       : std::function<void()>(),
            QKeySequence(Qt::Key_F11));
    windows->addSeparator();
    addItem(windows, QStringLiteral("工具条(&S)"), QStringLiteral("toolsbar"), {});
    addItem(windows, QStringLiteral("状态条(&S)"), QStringLiteral("statebar"), {});
    windows->addSeparator();
    addItem(windows, QStringLiteral("Corvane软件"), QStringLiteral("corvane"), {});
    QMenu* help = addMenu(QStringLiteral("帮助(&H)"), QStringLiteral("help"));
    addItem(help, QStringLiteral("帮助目录(&A)"), QStringLiteral("helplist"), [] { mdlGlobal::OpenHelp(); }, QKeySequence(Qt::Key_F1));
    addItem(help, QStringLiteral("关于Corvane(&C)"), QStringLiteral("aboutcorvane"),
            [this] { FormRegistry::ShowByName(QStringLiteral("SYS_About"), this); });
}

// Rows() counts the fixed header rows too: with one fixed row, Rows() of 1 is an empty list and 2
// means one entry.
bool AssetListFrame::HasRows() const { return grid_->Rows() > grid_->FixedRows(); }

void AssetListFrame::ApplyReportRow() { GridPageSetup::ApplyGridSettings(reportRow_, *grid_); }

bool AssetListFrame::PrinterPresent() const
{
    if (basPrinter::CountPrinters(0) > 0)
        return true;
    dialogs::MsgBox(QStringLiteral("没有检测到可用打印机，请先安装打印机！"), dialogs::vbOKOnly, dialogs::defaultTitle());
    return false;
}

// Without a called report there is nothing to measure against and the answer is true, so a true
// result does not promise that settings exist.
bool AssetListFrame::PageFits() const
{
    const auto settings = reports::GridReportSettings::called();
    if (!settings)
        return true;
    const QString problem = reports::pageFitProblem(*grid_, *settings);
    if (problem.isEmpty())
        return true;
    dialogs::MsgBox(problem, dialogs::vbInformation, QStringLiteral("提示："));
    return false;
}

void AssetListFrame::PrintList()
{
    if (!PrinterPresent())
        return;
    try {
        // Rows are tested first, so an empty list ends quietly without a page-fit message.
        // PreviewList tests in the other order and can show that message for an empty list.
        if (!HasRows() || !PageFits())
            return;
        // Read again and tested, since PageFits also lets a missing report pass.
        const auto settings = reports::GridReportSettings::called();
        if (!settings)
            return;
        // The job is built once and the page count is taken from its own grid, page and paging, so
        // the print dialog gets a count that belongs to what will be printed.
        const reports::PrintJob job = reports::makePrintJob(*settings, *grid_, settings->tablename, reports::EngineVariant::Preview);
        reports::printWithDialog(job, reports::JudgePageNumber(job.grid, job.page, job.deptPaging));
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void AssetListFrame::PreviewList()
{
    if (!PrinterPresent())
        return;
    try {
        if (PageFits() && HasRows())
            FormRegistry::ShowByName(QStringLiteral("PUB_Report_Preview"), this);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

// With wantsPrinter false the page setup opens even on a machine without a printer.
void AssetListFrame::PageSetup(bool wantsPrinter)
{
    if (wantsPrinter && !PrinterPresent())
        return;
    FormRegistry::ShowByName(QStringLiteral("PUB_Report_PageSetup"), this);
}

void AssetListFrame::PrinterSetup() { basPrinter::ShowPrinterSetup(this); }

void AssetListFrame::TitleFont() { GridPageSetup::ChooseTitleFont(reportRow_); }

void AssetListFrame::GridFont()
{
    // The row's settings go back to the grid only after a choice; the repaint below happens either
    // way.
    if (GridPageSetup::ChooseGridFont(reportRow_))
        ApplyReportRow();
    grid_->update();
}

void AssetListFrame::ExitProgram()
{
    if (dialogs::MsgBox(QStringLiteral("是否确认退出Corvane软件？"), dialogs::vbQuestion | dialogs::vbYesNo, QStringLiteral("提示："))
        != dialogs::vbYes)
        return;
    // Closes the list first; the rest waits for the event loop. The timer below has qApp as its
    // context and captures nothing, because this window may already be destroyed when it fires.
    reject();
    // The main window ends the program its own way (closing the book first) once this list is gone.
    QTimer::singleShot(0, qApp, [] {
        // The top-level widgets include dialogs and menus, so the cast picks out the main window.
        // close() goes through its close event, which can still refuse.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<QMainWindow*>(window))
                window->close();
    });
}
