/*
 * Runs the main window: it builds the menus, toolbar, status panels and board, opens and closes
 * the book, and starts what the operator picks. Clicks on the board and in the menu bar meet in
 * run, which looks up the FunctionTable entry and passes it to runEntry, for a window created by
 * name, or to runSpecial, for code in the table of specials. The book's state lives in
 * BookLifeCycle and in mdlGlobal. RefreshStatus carries it to menus, panels and board, so opening,
 * closing and enabling a book end there. Dialogs hand their results back through HandOver.
 */
#include "shell/SYS_Home.h"

#include "assets/AssetOpeners.h"
#include "bookadmin/BackupListing.h"
#include "bookadmin/YearEndPosting.h"
#include "bookadmin/store/BookOpening.h"
#include "bookadmin/store/ServerBooks.h"
#include "core/BookClosedForCopy.h"
#include "core/BookLifeCycle.h"
#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/HandOver.h"
#include "core/PUB_Display.h"
#include "core/Pictures.h"
#include "core/UIPublic.h"
#include "core/basFile.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "core/mdlPUB.h"
#include "inventory/module/FrmJinXiaoCun.h"
#include "inventory/module/FrmJxcchushihua.h"
#include "inventory/store/JxcSettings.h"
#include "ledger/store/mdlAccount.h"
#include "platform/app/App.h"
#include "platform/app/Drives.h"
#include "platform/app/OtherWindows.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/Settings.h"
#include "platform/ui/LockKeys.h"
#include "platform/vb/vb.h"
#include "print/basPrinter.h"
#include "shell/AcctUI.h"
#include "users/store/FactoryBll.h"
#include "users/store/UserBLL.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProcess>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <memory>

using FunctionTable::After;
using FunctionTable::Entry;
using FunctionTable::Kind;
using FunctionTable::Source;

namespace {

// The first window built, which Instance returns. This pointer does not own it; it is cleared when
// that window closes or is destroyed.
SYS_Home* g_home = nullptr;

const QString kTitle = QStringLiteral("Corvane财务软件");
const QString kPlaceSection = QStringLiteral("SYS_Home");
const QString kPlaceKey = QStringLiteral("Geometry");
constexpr int kToolbarIconPixels = 32;

// A menu item or board function that this window runs in code, with the window it needs (empty: none).
// The run answers false when that window is not there yet.
struct Special {
    QString window;
    bool (*run)(SYS_Home& home);
};

// Goes through fromLocalFile, so that spaces and special characters in the installation path
// survive in the link.
void openHelpFile(const QString& name) { QDesktopServices::openUrl(QUrl::fromLocalFile(app::appPath(name))); }

// Answers whether the window could be created, not what the operator did in it; on false, run
// shows the notice that the function is not available.
bool showUserManage(SYS_Home& home)
{
    std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("SYS_User_Manage"), &home);
    if (window)
        dialogs::ShowModal(*window);
    return window != nullptr;
}

// Uses the same setting as the web label of the About window and does nothing when the
// installation gives none.
void openWebSite()
{
    const QString site = settings::GetSetting(QStringLiteral("Corvane"), QStringLiteral("About"), QStringLiteral("Web"));
    if (!site.isEmpty())
        QDesktopServices::openUrl(QUrl(site));
}

// A board function's key in the table of specials; menu items stand under their own names.
QString specialKey(Source source, const QString& key)
{
    // Function 201 becomes "功能 201", while assist 3001 stays "3001". The prefix keeps a function
    // and an assist with the same number from sharing an entry.
    return source == Source::Function ? QStringLiteral("功能 ") + key : key;
}

// Built at the first call and shared from then on. The window name beside each run is read by
// UnwiredEntries only; the run itself does not use it, so both must be changed together.
const QHash<QString, Special>& specials()
{
    using H = SYS_Home;
    // The runs are plain function pointers, so their lambdas cannot capture and reach the window
    // through the argument. The lambdas answer true even if the method refused or was cancelled;
    // only showUserManage can answer false.
    static const QHash<QString, Special> table = {
        {specialKey(Source::Function, QStringLiteral("6")), {QString(), [](H& h) { h.EnableBooks(); return true; }}},
        {specialKey(Source::Function, QStringLiteral("208")),
         {QStringLiteral("SYS_YearEndPost_SetBalanceZero"), [](H& h) { h.OpenYearEndPosting(); return true; }}},
        {QStringLiteral("mnuFileNew"),
         {QStringLiteral("SYS_AcctBook_Create"), [](H& h) { h.FileNew(); return true; }}},
        {QStringLiteral("mnuFileOpen"),
         {QStringLiteral("SYS_AcctBook_Open"), [](H& h) { h.FileOpen(); return true; }}},
        {QStringLiteral("mnuFileClose"), {QString(), [](H& h) { h.FileClose(); return true; }}},
        {QStringLiteral("mnuFileSwitch"),
         {QStringLiteral("SYS_User_Switch"), [](H& h) { h.SwitchOperator(); return true; }}},
        {QStringLiteral("mnuFileExit"), {QString(), [](H& h) { h.close(); return true; }}},
        {QStringLiteral("mnuFileBackupFixed"),
         {QStringLiteral("SYS_AcctBook_Backup"), [](H& h) { h.BackupToFixedFolder(); return true; }}},
        {QStringLiteral("mnuFileBackupChosen"), {QString(), [](H& h) { h.BackupToFolder(); return true; }}},
        {QStringLiteral("mnuFileRestoreChosen"), {QString(), [](H& h) { h.RestoreFromFile(); return true; }}},
        {QStringLiteral("mnuUserManage"), {QStringLiteral("SYS_User_Manage"), showUserManage}},
        {QStringLiteral("mnuFilePrintSetup"),
         {QString(), [](H& h) { basPrinter::ShowPrinterSetup(&h); return true; }}},
        {QStringLiteral("mnuHelpContents"), {QString(), [](H&) { mdlGlobal::OpenHelp(); return true; }}},
        {QStringLiteral("mnuHelpSales"),
         {QString(), [](H&) { openHelpFile(QStringLiteral("销售声明.chm")); return true; }}},
        {QStringLiteral("mnuHelpLicense"),
         {QString(), [](H&) { openHelpFile(QStringLiteral("license.chm")); return true; }}},
        {QStringLiteral("mnuHelpWeb"), {QString(), [](H&) { openWebSite(); return true; }}},
        {specialKey(Source::Function, QStringLiteral("201")),
         {QStringLiteral("VCH_lr_zz"), [](H& h) { h.OpenVoucherEntry(); return true; }}},
        {specialKey(Source::Function, QStringLiteral("211")),
         {QStringLiteral("VCH_lr_zz"), [](H& h) { h.OpenNextYearVoucherEntry(); return true; }}},
        {specialKey(Source::Function, QStringLiteral("206")), {QString(), [](H& h) { h.OpenReportProgram(); return true; }}},
        {specialKey(Source::Function, QStringLiteral("204")),
         {QStringLiteral("SETTLE_qmth"), [](H& h) { h.OpenExchangeAdjustment(); return true; }}},
        {specialKey(Source::Function, QStringLiteral("301")),
         {QStringLiteral("CA_AcctAge_Set"), [](H& h) { h.ShowCurrentAccountsForm(QStringLiteral("CA_AcctAge_Set")); return true; }}},
        {specialKey(Source::Assist, QStringLiteral("3001")),
         {QStringLiteral("CA_mxz_xz"), [](H& h) { h.OpenCurrentAccountLedger(QStringLiteral("应收账款")); return true; }}},
        {specialKey(Source::Assist, QStringLiteral("3002")),
         {QStringLiteral("CA_mxz_xz"), [](H& h) { h.OpenCurrentAccountLedger(QStringLiteral("预付账款")); return true; }}},
        {specialKey(Source::Assist, QStringLiteral("3003")),
         {QStringLiteral("CA_mxz_xz"), [](H& h) { h.OpenCurrentAccountLedger(QStringLiteral("应付账款")); return true; }}},
        {specialKey(Source::Assist, QStringLiteral("3004")),
         {QStringLiteral("CA_mxz_xz"), [](H& h) { h.OpenCurrentAccountLedger(QStringLiteral("预收账款")); return true; }}},
        {specialKey(Source::Function, QStringLiteral("302")),
         {QStringLiteral("CA_BadDebt"), [](H& h) { h.ShowCurrentAccountsForm(QStringLiteral("CA_BadDebt")); return true; }}},
        {specialKey(Source::Function, QStringLiteral("303")),
         {QStringLiteral("CA_BadDebt"), [](H& h) { h.ShowCurrentAccountsForm(QStringLiteral("CA_BadDebt")); return true; }}},
        {specialKey(Source::Function, QStringLiteral("502")), {QString(), [](H& h) {
             // started here or, meanwhile, by another operator: the group shows what the book holds
             AssetOpeners::StartFixedAssets();
             // Keeps the board on group 4, where other callers go back to group 1.
             h.RefreshStatus(4);
             return true;
         }}},
        {specialKey(Source::Function, QStringLiteral("511")),
         {QStringLiteral("FA_zcList"), [](H& h) { AssetOpeners::OpenChangeList(&h, 1); return true; }}},
        {specialKey(Source::Function, QStringLiteral("512")),
         {QStringLiteral("FA_zcList"), [](H& h) { AssetOpeners::OpenChangeList(&h, 2); return true; }}},
        {specialKey(Source::Function, QStringLiteral("513")),
         {QStringLiteral("FA_ygzl_Edit"), [](H& h) { AssetOpeners::OpenWorkloadInput(&h); return true; }}},
        {specialKey(Source::Function, QStringLiteral("514")),
         {QStringLiteral("FA_jtzj"), [](H& h) { AssetOpeners::OpenDepreciation(&h); return true; }}},
        {specialKey(Source::Function, QStringLiteral("601")),
         {QStringLiteral("FrmJinXiaoCun"), [](H& h) { h.OpenInventoryModule(); return true; }}},
    };
    return table;
}

// What opening and closing a book runs of the book administration and the users.
BookLifeCycle::Steps bookSteps()
{
    // Starts from the steps of the book administration and sets two more that need the operator's
    // name and this window.
    BookLifeCycle::Steps steps = BookOpening::Steps();
    // The user name is read when the step runs, not when it is set, so after a change of operator
    // the last book is saved for the new one.
    steps.saveLastBook = [](const QString& path) { SYS_Home::SaveLastBook(mdlGlobal::gstrUserName, path); };
    steps.closingCopy = [](const QString& path) {
        PUB_Display waiting(SYS_Home::Instance());
        waiting.ShowInfo(QStringLiteral("正在备份账套..."));
        basFile::CopyToBackupRoot(path);
        waiting.hide();
    };
    return steps;
}

// The external spreadsheet report program is an installation's choice.
QString reportProgramTitle()
{
    // Serves both the search for the program's window and the message about it, so a wrong title
    // in the settings also weakens the search.
    return settings::GetSetting(QStringLiteral("Corvane"), QStringLiteral("Report"), QStringLiteral("Title"),
                                QStringLiteral("Corvane报表"));
}

// Its file: a name in the application folder, or a full path.
QString reportProgramFile()
{
    const QString file = settings::GetSetting(QStringLiteral("Corvane"), QStringLiteral("Report"),
                                              QStringLiteral("Program"), QStringLiteral("CorvaneReport"));
    // The default "CorvaneReport" is looked for in the application folder; an absolute path is
    // taken as it stands.
    return QFileInfo(file).isAbsolute() ? file : app::appPath(file);
}

} // namespace

// Only builds the window and its connections; the book is opened later by Form_Load. A window that
// is built but never loaded therefore shows no book.
SYS_Home::SYS_Home(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("SYS_Home"));
    setWindowIcon(UIPublic::AppIcon());
    resize(1040, 740);
    // All three builders must run before the first RefreshStatus, which uses the actions, panels
    // and close button without checking that they exist.
    buildMenus();
    buildToolbar();
    buildStatusBar();

    AcctUI1_ = new AcctUI(this);
    setCentralWidget(AcctUI1_);
    // Lets the board ask for itself whether fixed assets are started. An empty answer means "not
    // known", either because the book is not started or because reading failed.
    AcctUI1_->setFAStartedReader([this]() -> std::optional<bool> {
        if (mAccountStatus() != 2)
            return std::nullopt;
        try {
            return Factory::NewBaseInfo()->IsFAStarted();
        } catch (const std::exception&) {
            return std::nullopt; // the board keeps what it showed; the next action meets the fault
        }
    });
    connect(AcctUI1_, &AcctUI::FuncSubClick, this, [this](int n) { FuncSubClick(n); });
    connect(AcctUI1_, &AcctUI::FuncAssistClick, this, [this](int n) { FuncAssistClick(n); });
    // Opens the context menu only for a right click without a modifier key. popup returns at once,
    // so the board's mouse handling is not held up.
    connect(AcctUI1_, &AcctUI::MouseDown, this, [this](int button, int shift, int, int) {
        if (button == Qt::RightButton && shift == 0)
            mnuShortcut_->popup(QCursor::pos());
    });
    // Gives code without access to this window a way to write to the State panel; a text that
    // comes while there is no such panel is dropped.
    mdlPUB::SetStatusPanel([this](const QString& text) {
        if (QLabel* state = panels_.value(QStringLiteral("State")))
            state->setText(text);
    });
    // A second window leaves the first one as the instance.
    if (!g_home)
        g_home = this;
    // The steps must be set before Form_Load opens a book, since closing that book uses them.
    BookLifeCycle::current().setSteps(bookSteps());
}

SYS_Home::~SYS_Home()
{
    if (g_home == this) {
        g_home = nullptr;
        mdlPUB::SetStatusPanel({});
    }
}

SYS_Home* SYS_Home::Instance() { return g_home; }

// Above 0 a book is open, 2 means that it is also started, and 0 or less means no open book. The
// checks in this class rest on these bounds.
int SYS_Home::mAccountStatus() const { return BookLifeCycle::current().accountStatus(); }

// Answers 1 when the window is shown and 2 when an exception stopped it; the error has then been
// displayed. An existing window is used again instead of building a second one.
int SYS_Home::Display()
{
    try {
        auto* home = g_home ? g_home : new SYS_Home;
        // Qt deletes the window after an accepted close, so no other code may delete it.
        home->setAttribute(Qt::WA_DeleteOnClose);
        // Runs before show, so that the window first appears with the book's state already in its
        // menus and panels.
        home->Form_Load();
        home->RestorePlace();
        home->show();
        // Takes the keyboard from the login also where no window manager hands it over.
        home->activateWindow();
        return 1;
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return 2;
    }
}

// Prepares the board and opens the book whose path is already in gstrAcctBookPath, with a waiting
// message for each stage.
void SYS_Home::Form_Load()
{
    auto mouse = Factory::NewMouse(vbHourglass);
    PUB_Display waiting(this);
    waiting.ShowInfo(QStringLiteral("正在初始化运行环境..."));
    SetMenuBitmaps();
    // Face 0 is set before the book opens, because OpenBook ends in RefreshStatus, which draws the
    // board.
    AcctUI1_->setFaceStatus(0);
    AcctUI1_->setVisible(true);
    AcctUI1_->HideAssist(3011);
    waiting.ShowInfo(QStringLiteral("正在打开账套..."));
    // The answer is not needed here: OpenBook shows its own message and refreshes the window after
    // a failure too.
    OpenBook(mdlGlobal::gstrAcctBookPath);
    waiting.hide();
}

// The key has three uses: object name, key in actions_ and key of the menu entry in FunctionTable.
// Renaming it in one place breaks the others.
QAction* SYS_Home::addMenuItem(QMenu* menu, const QString& key, const QString& caption, const QKeySequence& shortcut)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(key);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    // A click and the keyboard shortcut both raise triggered, so both take the same way through
    // MenuClick and its checks.
    connect(action, &QAction::triggered, this, [this, key] { MenuClick(key); });
    actions_.insert(key, action);
    return action;
}

// Adds the items to the menu bar and records them in actions_. Whether an item can be used is left
// to RefreshStatus, so a new item that depends on the book must be added there too.
void SYS_Home::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    addMenuItem(file, QStringLiteral("mnuFileNew"), QStringLiteral("新建账套(&N)..."), QKeySequence(QStringLiteral("Ctrl+N")));
    addMenuItem(file, QStringLiteral("mnuFileOpen"), QStringLiteral("打开账套(&O)..."), QKeySequence(QStringLiteral("Ctrl+O")));
    addMenuItem(file, QStringLiteral("mnuFileClose"), QStringLiteral("关闭账套(&C)"), QKeySequence(QStringLiteral("Ctrl+C")));
    file->addSeparator();
    addMenuItem(file, QStringLiteral("mnuFileCompact"), QStringLiteral("压缩账套(&M)..."));
    addMenuItem(file, QStringLiteral("mnuFileTidy"), QStringLiteral("整理账套(&F)..."));
    addMenuItem(file, QStringLiteral("mnuFileDelete"), QStringLiteral("删除账套(&D)..."));
    file->addSeparator();
    QMenu* backup = file->addMenu(QStringLiteral("备份账套(&B)"));
    // The submenu's own action is recorded, so that RefreshStatus can switch off the whole submenu
    // with one key. mnuTool and mnuCon work the same way.
    actions_.insert(QStringLiteral("mnuFileBackup"), backup->menuAction());
    addMenuItem(backup, QStringLiteral("mnuFileBackupFixed"), QStringLiteral("备份到固定目录..."));
    addMenuItem(backup, QStringLiteral("mnuFileBackupChosen"), QStringLiteral("备份到指定目录..."));
    QMenu* restore = file->addMenu(QStringLiteral("恢复帐套(&E)"));
    actions_.insert(QStringLiteral("mnuFileRestore"), restore->menuAction());
    addMenuItem(restore, QStringLiteral("mnuFileRestoreFixed"), QStringLiteral("从固定目录恢复..."));
    addMenuItem(restore, QStringLiteral("mnuFileRestoreChosen"), QStringLiteral("从指定目录恢复..."));
    file->addSeparator();
    addMenuItem(file, QStringLiteral("mnuFilePrintSetup"), QStringLiteral("打印设置(&P)..."));
    file->addSeparator();
    addMenuItem(file, QStringLiteral("mnuFileSwitch"), QStringLiteral("更换操作员(&U)..."), QKeySequence(QStringLiteral("Ctrl+U")));
    addMenuItem(file, QStringLiteral("mnuFileExit"), QStringLiteral("退出(&X)"), QKeySequence(QStringLiteral("Ctrl+Q")));

    QMenu* user = menuBar()->addMenu(QStringLiteral("用户权限(&U)"));
    addMenuItem(user, QStringLiteral("mnuUserManage"), QStringLiteral("用户管理(&M)..."));
    addMenuItem(user, QStringLiteral("mnuUserRight"), QStringLiteral("用户授权(&A)..."));
    addMenuItem(user, QStringLiteral("mnuUserPwd"), QStringLiteral("更改密码(&C)..."));

    QMenu* tools = menuBar()->addMenu(QStringLiteral("工具(&T)"));
    actions_.insert(QStringLiteral("mnuTool"), tools->menuAction());
    addMenuItem(tools, QStringLiteral("mnuToolUnpost"), QStringLiteral("反过账(&P)..."), QKeySequence(QStringLiteral("Ctrl+F11")));
    addMenuItem(tools, QStringLiteral("mnuToolUnclose"), QStringLiteral("反结账(&R)..."), QKeySequence(QStringLiteral("Ctrl+F12")));
    addMenuItem(tools, QStringLiteral("mnuYearEnd"), QStringLiteral("年终过账(&E)"));
    tools->addSeparator();
    addMenuItem(tools, QStringLiteral("mnuToolLog"), QStringLiteral("操作日志(&L)..."));
    addMenuItem(tools, QStringLiteral("mnuToolIndustry"), QStringLiteral("设置行业类别..."));
    addMenuItem(tools, QStringLiteral("mnuToolChangeSystem"), QStringLiteral("变更会计制度..."));
    addMenuItem(tools, QStringLiteral("mnuToolTransfer"), QStringLiteral("科目间余额转移..."));

    QMenu* contracts = menuBar()->addMenu(QStringLiteral("合同管理(&C)"));
    actions_.insert(QStringLiteral("mnuCon"), contracts->menuAction());
    addMenuItem(contracts, QStringLiteral("mnuConType"), QStringLiteral("合同类别(&T)..."));
    addMenuItem(contracts, QStringLiteral("mnuConAdd"), QStringLiteral("新增合同(&A)..."));
    addMenuItem(contracts, QStringLiteral("mnuConSearch"), QStringLiteral("合同查询及兑现(&S)..."));
    addMenuItem(contracts, QStringLiteral("mnuConFinish"), QStringLiteral("合同结束(&F)..."));

    QMenu* help = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
    addMenuItem(help, QStringLiteral("mnuHelpContents"), QStringLiteral("目录和索引(&C)"));
    addMenuItem(help, QStringLiteral("mnuHelpSales"), QStringLiteral("销售声明(&S)"));
    addMenuItem(help, QStringLiteral("mnuHelpLicense"), QStringLiteral("许可协议(&L)"));
    addMenuItem(help, QStringLiteral("mnuHelpWeb"), QStringLiteral("Corvane网站(&H)"));
    help->addSeparator();
    addMenuItem(help, QStringLiteral("mnuHelpAbout"), QStringLiteral("关于Corvane(&A)..."));

    // The context menu of the board; it never shows in the menu bar.
    mnuShortcut_ = new QMenu(this);
    // These items call the methods directly, not through MenuClick, so FunctionTable has no part
    // in them.
    mnuShortcut_->addAction(QStringLiteral("打开账套..."), this, [this] { FileOpen(); });
    QAction* closeItem = mnuShortcut_->addAction(QStringLiteral("关闭账套"), this, [this] { FileClose(); });
    // Recorded because this item, unlike its two neighbours, is switched off while no book is
    // open.
    actions_.insert(QStringLiteral("mnuShortcutClose"), closeItem);
    mnuShortcut_->addAction(QStringLiteral("更换操作员..."), this, [this] { SwitchOperator(); });
}

// Runs from Form_Load, when the actions exist. A key without an action is passed over, so a
// removed menu item does no harm here.
void SYS_Home::SetMenuBitmaps()
{
    const struct { const char* key; const char* picture; } items[] = {
        {"mnuFileNew", "book-new"},           {"mnuFileOpen", "book-open"},     {"mnuFileTidy", "book-tidy"},
        {"mnuFileBackup", "book-backup"},     {"mnuUserManage", "user-manage"}, {"mnuUserRight", "user-rights"},
        {"mnuHelpContents", "help-contents"}, {"mnuHelpSales", "sales-statement"}, {"mnuHelpWeb", "web"},
    };
    for (const auto& item : items)
        if (QAction* action = actions_.value(QString::fromLatin1(item.key)))
            action->setIcon(Pictures::Icon(QString::fromLatin1(item.picture)));
}

// Builds the bar from tool buttons, not menu actions, so their captions, tips and icons are
// independent of the menus.
void SYS_Home::buildToolbar()
{
    QToolBar* bar = addToolBar(QStringLiteral("Toolbar1"));
    bar->setObjectName(QStringLiteral("Toolbar1"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(kToolbarIconPixels, kToolbarIconPixels));
    // Returns the button so that the caller can connect it, and in one case keep it; the bar takes
    // over the widget.
    auto addButton = [&](const QString& key, const QString& caption, const QString& tip, const QString& picture) {
        auto* button = new QToolButton(bar);
        button->setObjectName(key);
        button->setText(caption);
        button->setToolTip(tip);
        button->setIcon(Pictures::Icon(picture));
        button->setIconSize(bar->iconSize());
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        bar->addWidget(button);
        return button;
    };
    bar->addSeparator();
    connect(addButton(QStringLiteral("New"), QStringLiteral("新建"), QStringLiteral("新建账套"), QStringLiteral("book-new")),
            &QToolButton::clicked, this, [this] { FileNew(); });
    connect(addButton(QStringLiteral("Open"), QStringLiteral("打开"), QStringLiteral("打开账套"), QStringLiteral("book-open")),
            &QToolButton::clicked, this, [this] { FileOpen(); });
    bar->addSeparator();
    // One button with two meanings: it closes an open book, or else leaves the program. It starts
    // as "退出", and RefreshStatus changes its caption, tip and icon.
    closeButton_ = addButton(QStringLiteral("Close"), QStringLiteral("退出"), QStringLiteral("退出系统"), QStringLiteral("exit"));
    // Decides at the click by the same test, status above 0, that RefreshStatus uses for the
    // caption, so that the button does what it says.
    connect(closeButton_, &QToolButton::clicked, this, [this] {
        if (mAccountStatus() > 0)
            FileClose();
        else
            close();
    });
}

// Builds one label for each panel. The keys in the table are the names by which panelText and the
// setters find them.
void SYS_Home::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    // Only the State panel stretches, so it takes the spare width; the same value gives it 200
    // pixels at least, the others 90.
    const struct { const char* key; const char* text; int stretch; } panels[] = {
        {"State", "就绪", 1}, {"CapsLock", "CAPS", 0}, {"NumLock", "NUM", 0}, {"Period", "", 0}, {"Operator", "", 0},
    };
    for (const auto& p : panels) {
        auto* label = new QLabel(QString::fromUtf8(p.text), bar);
        const QString key = QString::fromLatin1(p.key);
        label->setObjectName(key);
        label->setMinimumWidth(p.stretch ? 200 : 90);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        // A QLabel has no clicked signal, so the clicks on the Operator and Period panels are
        // caught in eventFilter.
        label->installEventFilter(this);
        bar->addPermanentWidget(label, p.stretch);
        panels_.insert(key, label);
    }
    auto* lockKeys = new ui::LockKeyWatcher(this);
    connect(lockKeys, &ui::LockKeyWatcher::changed, this, [this](const ui::LockKeyState& state) { ShowLockKeys(state); });
    // Shows the state at the start; the watcher's signal only tells of later changes.
    ShowLockKeys(ui::lockKeyState());
}

// Shows a lock key as on or off by enabling or greying its label. Without a reading the panels
// stay as they are, instead of showing a guess.
void SYS_Home::ShowLockKeys(const std::optional<ui::LockKeyState>& state)
{
    if (!state)
        return;
    panels_.value(QStringLiteral("CapsLock"))->setEnabled(state->capsLock);
    panels_.value(QStringLiteral("NumLock"))->setEnabled(state->numLock);
}

// Counterpart of SavePlace, reading the same section and key.
void SYS_Home::RestorePlace()
{
    const QByteArray saved = QByteArray::fromBase64(
        settings::GetSetting(QStringLiteral("Corvane"), kPlaceSection, kPlaceKey).toLatin1());
    // On the first run, or when Qt refuses the stored bytes, the window opens maximised. The other
    // state flags are kept.
    if (saved.isEmpty() || !restoreGeometry(saved))
        setWindowState(windowState() | Qt::WindowMaximized);
}

// The geometry is binary, so it is stored as base64, which is plain ASCII and fits a text setting.
void SYS_Home::SavePlace() const
{
    settings::SaveSetting(QStringLiteral("Corvane"), kPlaceSection, kPlaceKey, QString::fromLatin1(saveGeometry().toBase64()));
}

// An unknown key gives an empty text, not an error, because value returns null for it.
QString SYS_Home::panelText(const QString& key) const
{
    const QLabel* label = panels_.value(key);
    return label ? label->text() : QString();
}

// Gives null for a key that no menu item was recorded under, so callers must check.
QAction* SYS_Home::menuAction(const QString& key) const { return actions_.value(key); }

void SYS_Home::SetPeriodPanel(const QString& text) { panels_.value(QStringLiteral("Period"))->setText(text); }
void SYS_Home::SetOperatorPanel(const QString& text) { panels_.value(QStringLiteral("Operator"))->setText(text); }

// Without an open book there is no period to read, so the panel is left alone; RefreshStatus
// empties it when the book is closed.
void SYS_Home::RefreshPeriodPanel()
{
    if (mAccountStatus() <= 0)
        return;
    try {
        SetPeriodPanel(Factory::NewBaseInfo()->getPeriodText());
    } catch (const std::exception& error) {
        // The panel keeps what it showed; the action the operator takes next reports the book's state.
        mdlGlobal::LogError(mdlGlobal::DescribeError(error));
    }
}

// Reads the period again each time the window becomes active, so a change made while another
// window was in front shows up on return. The event still goes on to QMainWindow.
bool SYS_Home::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        RefreshPeriodPanel();
    return QMainWindow::event(event);
}

// Acts for the two labels that work as buttons and returns true to end the event there; all else
// goes to the base class.
bool SYS_Home::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == panels_.value(QStringLiteral("Operator"))) {
            SwitchOperator();
            return true;
        }
        // With no book open, a click on the period does nothing.
        if (watched == panels_.value(QStringLiteral("Period")) && mAccountStatus() > 0) {
            // Takes the same way as a click on the board's function 109, including the checks in
            // runEntry if its entry leads there.
            FuncSubClick(109);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Opens the book through BookLifeCycle and answers whether that succeeded. The message and its
// icon come from the outcome, so a successful opening can bring a message as well.
bool SYS_Home::OpenBook(const QString& path)
{
    auto mouse = Factory::NewMouse(vbHourglass);
    const BookLifeCycle::Outcome outcome = BookLifeCycle::current().open(path);
    // Gives the normal pointer back before the message box waits for an answer.
    mouse.reset();
    if (!outcome.message.isEmpty())
        dialogs::MsgBox(outcome.message, outcome.icon);
    // Runs after a failure too, so the window shows whatever state the attempt left behind.
    RefreshStatus(1);
    return outcome.succeeded();
}

// Changes the state only. A caller that keeps the window open must call RefreshStatus afterwards,
// as FileClose does.
void SYS_Home::CloseBook() { BookLifeCycle::current().close(); }

// A step of BookLifeCycle. Neither validation errors nor exceptions are reported, so the missing
// record is the only sign of a failure.
void SYS_Home::SaveLastBook(const QString& userName, const QString& bookPath)
{
    try {
        ValidationErrors errors;
        FactoryBll::NewUserBLL()->SaveLastOpenedAcctBook(userName, bookPath, errors);
    } catch (...) {
        // Saving the last book never stops a close.
    }
}

// Brings menus, title, close button, panels and board in line with the book. The argument is the
// board group to select. Call it after every change of the book's state; it reads the state
// afresh.
void SYS_Home::RefreshStatus(int group)
{
    const int status = mAccountStatus();
    // Status 1, open but not started, gives open true and started false; status 2 gives both true.
    const bool open = status > 0;
    const bool started = status == 2;
    for (const char* key : {"mnuFileClose", "mnuFileBackup", "mnuUserRight", "mnuTool", "mnuCon", "mnuShortcutClose"})
        actions_.value(QString::fromLatin1(key))->setEnabled(open);
    // The reverse of the list above: these three are offered only while no book is open.
    for (const char* key : {"mnuFileCompact", "mnuFileTidy", "mnuFileDelete"})
        actions_.value(QString::fromLatin1(key))->setEnabled(!open);
    // All four stand in the tools menu, which is switched off as a whole without a book, so they
    // need setting only while one is open.
    if (open)
        for (const char* key : {"mnuToolUnpost", "mnuToolUnclose", "mnuYearEnd", "mnuToolTransfer"})
            actions_.value(QString::fromLatin1(key))->setEnabled(started);
    // Set with or without a book. mnuConType is left out, so contract types can already be set up
    // in a book that is open but not started.
    for (const char* key : {"mnuConAdd", "mnuConSearch", "mnuConFinish"})
        actions_.value(QString::fromLatin1(key))->setEnabled(started);

    // Stays false if the reading below fails, so the board then draws fixed assets as not started.
    bool faStarted = false;
    if (open) {
        setWindowTitle(OpenBookCaption(mdlGlobal::gstrAcctBookPath));
        closeButton_->setText(QStringLiteral("关闭"));
        closeButton_->setToolTip(QStringLiteral("关闭账套"));
        closeButton_->setIcon(Pictures::Icon(QStringLiteral("book-close")));
        try {
            const auto info = Factory::NewBaseInfo();
            SetPeriodPanel(info->getPeriodText());
            // IsFAStarted is asked only of a started book, because the && stops before it
            // otherwise.
            faStarted = started && info->IsFAStarted();
        } catch (const std::exception& error) {
            // The error is shown and the refresh goes on, so that panels and board still match the
            // status.
            mdlGlobal::ShowError(error);
        }
    } else {
        setWindowTitle(kTitle + QStringLiteral("-功能窗口(未打开账套)"));
        closeButton_->setText(QStringLiteral("退出"));
        closeButton_->setToolTip(QStringLiteral("退出系统"));
        closeButton_->setIcon(Pictures::Icon(QStringLiteral("exit")));
        SetPeriodPanel(QString());
    }
    SetOperatorPanel(mdlGlobal::gstrUserName);
    // The board's values must all be set before modify, which draws from them.
    AcctUI1_->setAccountStatus(status);
    AcctUI1_->setIsFAStarted(faStarted);
    AcctUI1_->setDBVersion(1111);
    try {
        AcctUI1_->modify(group);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

// The report program counts as running while the process that this run started is alive, or while a
// top-level window of it is found: one of this program carrying its title, or another program's on
// the X display, by the process started here, the program's window class or its title, so that a
// run started before this one is noticed too.
bool SYS_Home::IsReportProgramRunning(bool showMessage)
{
    // Three signs are tried: a window of this program, a window of another program and the process
    // started here. One of them is enough.
    const QString title = reportProgramTitle();
    QWidget* window = mdlGlobal::FindWindowByTitle(title);
    // The search among other programs' windows is skipped when a window of this program was found.
    const std::optional<app::WindowId> other = window ? std::nullopt : findReportWindow();
    if (!window && !other && !reportProcess())
        return false;
    // Callers about to change the book pass true, so the operator learns why nothing happens.
    // OpenReportProgram passes false, as raising the window is answer enough.
    if (showMessage)
        dialogs::MsgBox(QStringLiteral("【") + title + QStringLiteral("】") + QStringLiteral("正在运行，请先关闭！"),
                        dialogs::vbExclamation);
    raiseReportWindow(window, other);
    return true;
}

// Describes the report program in three ways in one query and leaves the search to
// findOtherWindow.
std::optional<app::WindowId> SYS_Home::findReportWindow() const
{
    app::WindowQuery query;
    // 0 stands for "no process started here", in which case class and title must find the window.
    query.pid = reportProcess() ? reportProcess()->processId() : 0;
    // Only the last suffix is cut off: "Report.v2.bin" gives "Report.v2".
    query.windowClass = QFileInfo(reportProgramFile()).completeBaseName();
    query.titlePrefix = reportProgramTitle();
    return app::findOtherWindow(query);
}

// A window of this program goes first. With neither, nothing is raised, as when the process is
// alive but has not shown a window yet.
void SYS_Home::raiseReportWindow(QWidget* own, std::optional<app::WindowId> other)
{
    if (own) {
        own->raise();
        own->activateWindow();
    } else if (other) {
        app::activateOtherWindow(*other);
    }
}

// Gives the process only while it is starting or running. One that has ended stays in
// reportProcess_ until the next start replaces it, so callers should use this method, not the
// member.
QProcess* SYS_Home::reportProcess() const
{
    return reportProcess_ && reportProcess_->state() != QProcess::NotRunning ? reportProcess_.get() : nullptr;
}

// Starts the report program on the open book. The checks go from right to running copy to program
// file, and the log gets its start entry only after the first two.
void SYS_Home::OpenReportProgram()
{
    if (!mdlGlobal::HasRight(QStringLiteral("x10"))) {
        dialogs::MsgBox(QStringLiteral("对不起，您没有【报表】输出的权限！"), dialogs::vbExclamation);
        return;
    }
    // A second start only brings the running copy to the front.
    if (IsReportProgramRunning(false))
        return;
    mdlGlobal::WriteLog(QStringLiteral("报表输出，开始"));
    const QString program = reportProgramFile();
    // Checked apart from the start, so that a missing file gets its own message instead of the
    // general one for a failed call.
    if (!QFileInfo(program).isFile()) {
        mdlGlobal::WriteLog(QStringLiteral("报表输出，失败"));
        dialogs::MsgBox(QStringLiteral("报表主文件不存在！您可能需要重新安装应用程序..."), dialogs::vbCritical);
        return;
    }
    // The book path is the one argument as it stands: no shell sees it.
    reportProcess_ = std::make_unique<QProcess>();
    reportProcess_->setProgram(program);
    reportProcess_->setArguments({mdlGlobal::gstrAcctBookPath});
    reportProcess_->start();
    // Blocks until the process has started or failed; only then is its process id valid for the
    // search below.
    if (!reportProcess_->waitForStarted()) {
        reportProcess_.reset();
        mdlGlobal::WriteLog(QStringLiteral("报表输出，失败"));
        dialogs::MsgBox(QStringLiteral("调用应用程序失败！"), dialogs::vbCritical);
        return;
    }
    mdlGlobal::WriteLog(QStringLiteral("报表输出，完成"));
    maximizeReportWindowOnceShown();
}

// The program starts maximised and in front: its window is asked for as soon as the window manager
// lists it, for some seconds at most (a program that shows none is left alone).
void SYS_Home::maximizeReportWindowOnceShown()
{
    // Copied now, because reportProcess_ may be replaced while the timer is still running.
    const qint64 pid = reportProcess_->processId();
    auto* poll = new QTimer(this);
    // The count lives on the heap, since it must outlast this method and keep its value from one
    // timeout to the next.
    auto tries = std::make_shared<int>(0);
    connect(poll, &QTimer::timeout, this, [poll, pid, tries] {
        // Searches by process id alone; class and title stay empty, so another copy of the program
        // is not maximised by mistake.
        const auto window = app::findOtherWindow({pid, {}, {}});
        if (window) {
            app::maximizeOtherWindow(*window);
            app::activateOtherWindow(*window);
        }
        // 100 tries at 100 ms each make about ten seconds. deleteLater is used because the timer
        // is still inside its own signal.
        if (window || ++*tries >= 100)
            poll->deleteLater();
    });
    poll->start(100);
}

// Closes the book but keeps the program running; without an open book the call simply ends in a
// refresh.
void SYS_Home::FileClose()
{
    // Message boxes and waiting windows let further clicks in while a close is under way. The
    // first call finds 0 and goes on; a nested one finds 1, sets the count back and returns.
    if (closeGuard_++ > 0) {
        --closeGuard_;
        return;
    }
    // The report program was started with this book's path, so the book stays open until that
    // program is closed.
    if (!IsReportProgramRunning(true)) {
        CloseBook();
        RefreshStatus(1);
    }
    --closeGuard_;
}

// Lets the operator choose a book and opens it if it is another one. Switching also waits for the
// report program to be closed.
void SYS_Home::FileOpen()
{
    if (IsReportProgramRunning(true))
        return;
    HandOver& handOver = HandOver::current();
    // The dialog starts from the current book. If it is cancelled without writing a path, the two
    // paths stay equal and nothing is opened below.
    handOver.chosenBookPath = mdlGlobal::gstrAcctBookPath;
    std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("SYS_AcctBook_Open"), this);
    if (!window) {
        showNotAvailable(QStringLiteral("打开账套"));
        return;
    }
    dialogs::ShowModal(*window);
    // Lets the closed dialog vanish from the screen before opening the book keeps the program
    // busy.
    app::DoEvents();
    const QString chosen = handOver.chosenBookPath;
    // Letter case does not count, so the same path written differently does not reopen the book.
    if (chosen.compare(mdlGlobal::gstrAcctBookPath, Qt::CaseInsensitive) != 0) {
        PUB_Display waiting(this);
        waiting.ShowInfo(QStringLiteral("正在打开账套..."));
        OpenBook(chosen);
        waiting.hide();
    }
}

// Runs the wizard for a new book and opens the result. The cheap checks come first: administrator,
// template file, report program.
void SYS_Home::FileNew()
{
    try {
        if (!mdlGlobal::gblnIsAdmin) {
            dialogs::MsgBox(QStringLiteral("只有【系统管理员】才可以建立新账套。"), dialogs::vbExclamation);
            return;
        }
        // The template is checked before the wizard, so the operator does not fill it in for
        // nothing.
        if (!QFileInfo::exists(app::appPath(QStringLiteral("Corvane.MDL")))) {
            dialogs::MsgBox(QStringLiteral("未找到账套模板文件，无法建立新账套！"), dialogs::vbCritical);
            return;
        }
        if (IsReportProgramRunning(true))
            return;
        // Emptied first, so that a path left from an earlier run is not opened after a cancelled
        // wizard.
        HandOver::current().newBookPath.clear();
        std::unique_ptr<QDialog> wizard = FormRegistry::Create(QStringLiteral("SYS_AcctBook_Create"), this);
        if (!wizard) {
            showNotAvailable(QStringLiteral("新建账套"));
            return;
        }
        dialogs::ShowModal(*wizard);
        app::DoEvents();
        const QString newBook = HandOver::current().newBookPath;
        if (!newBook.isEmpty())
            OpenBook(newBook);
    } catch (const std::exception& error) {
        dialogs::MsgBox(mdlGlobal::ReportError(error).description, dialogs::vbCritical);
    }
}

// Runs the window for changing the operator. Menu, context menu and the Operator panel all lead
// here.
void SYS_Home::SwitchOperator()
{
    std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("SYS_User_Switch"), this);
    if (!window)
        return;
    // Tells the window whether a book is open; it has to be set before the window is shown.
    FormRegistry::SetMembers(*window, {{QStringLiteral("strFlag"),
                                         mAccountStatus() > 0 ? QStringLiteral("After") : QStringLiteral("Before")}});
    dialogs::ShowModal(*window);
    // Read from the global again, so after a cancel the panel simply gets the same name.
    SetOperatorPanel(mdlGlobal::gstrUserName);
}

QString SYS_Home::BookFileFilter() { return QStringLiteral("账套文件(*.qpl)|*.qpl"); }

// Tests the first letter only, in either case: "a:\copy" answers true and "E:\copy" false. A name
// such as "book" would pass too, so callers also ask for a removable drive.
bool SYS_Home::IsFloppyPath(const QString& path)
{
    const QChar first = path.left(1).toUpper().at(0);
    return !path.isEmpty() && (first == u'A' || first == u'B');
}

int SYS_Home::GetPathDriveType(const QString& path) { return app::GetDriveType(path); }

// Backs the open book up through the backup window, which receives path, year and kind of backup
// as members.
void SYS_Home::BackupToFixedFolder()
{
    // Read while the book is still open, before BookClosedForCopy takes effect.
    const int year = Factory::NewBaseInfo()->PeriodYear();
    std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("SYS_AcctBook_Backup"), this);
    if (!window)
        return showNotAvailable(QStringLiteral("备份到固定目录"));
    // Stands until the method returns, so it covers the whole time the backup window is open. It
    // comes after the check above, so a missing window does not disturb the book.
    BookClosedForCopy closed;
    FormRegistry::SetMembers(*window, {{QStringLiteral("pstrAccountFileName"), mdlGlobal::gstrAcctBookPath},
                                       {QStringLiteral("pstrAccountYear"), QString::number(year)},
                                       {QStringLiteral("pstrBakStatus"), QStringLiteral("日常备份")}});
    dialogs::ShowModal(*window);
}

// Opens the inventory module, and on first use leads through its initialisation before that.
void SYS_Home::OpenInventoryModule()
{
    // Set before either window is built, so that both find it.
    mdlGlobal::gintCostMethodDefault = 3;
    if (!Factory::NewBaseInfo()->IsBUSIStarted()) {
        // Initialisation changes the book, so a copy comes first; if that answers false, nothing
        // has been started.
        if (!JxcSettings::BackupBeforeStep(QStringLiteral("进销存初始化前")))
            return;
        {
            // The inner block destroys the wizard before the module's window is built.
            FrmJxcchushihua wizard(this);
            dialogs::ShowModal(wizard);
        }
        // Asked again from a fresh object, because the wizard may have been cancelled; the module
        // opens only on a started inventory.
        if (!Factory::NewBaseInfo()->IsBUSIStarted())
            return;
    }
    FrmJinXiaoCun module(this);
    dialogs::ShowModal(module);
}

// Copies the open book into a folder of the operator's choice. The folder is checked first, so a
// refusal leaves the book untouched.
void SYS_Home::BackupToFolder()
{
    const QString folder = basFile::BrowseFolder(this);
    if (folder.isEmpty())
        return;
    const int drive = GetPathDriveType(folder);
    if (drive == app::DriveRemovable && IsFloppyPath(folder)) {
        dialogs::MsgBox(QStringLiteral("您选择的是软盘驱动器，请使用[备份到软盘]功能完成此操作。"), dialogs::vbInformation);
        return;
    }
    // Only removable and fixed drives go on; every other type, a network drive for one, is
    // refused.
    if (drive != app::DriveRemovable && drive != app::DriveFixed) {
        dialogs::MsgBox(QStringLiteral("请选择一个硬盘目录或U盘目录。"), dialogs::vbInformation);
        return;
    }
    try {
        // Held to the end of the try block, so it covers both the question about overwriting and
        // the copy.
        BookClosedForCopy closed;
        // Demo.qpl copied on 7 March 2005 becomes 20050307.Demo.qpl. A second backup on the same
        // day meets the same name, which is why the check below is needed.
        const QString target = basFile::AppendBackslash(folder) + app::today().toString(QStringLiteral("yyyyMMdd")) +
                               QLatin1Char('.') + basFile::GetFileName(mdlGlobal::gstrAcctBookPath);
        if (QFileInfo::exists(target)) {
            // The second button, No, is the default, so a hasty Enter does not overwrite the
            // earlier copy.
            if (dialogs::MsgBox(QStringLiteral("您指定的目录下有同名备份文件存在，是否覆盖？"),
                                dialogs::vbYesNo + dialogs::vbQuestion + dialogs::vbDefaultButton2) != dialogs::vbYes)
                return;
            // The earlier copy stays until the new one is complete: the copy replaces it only when checked.
        }
        // 0 means success; for any other result this method adds no message.
        if (basFile::CopyBookFile(mdlGlobal::gstrAcctBookPath, target) == 0)
            dialogs::MsgBox(QStringLiteral("账套备份成功！"), dialogs::vbInformation);
    } catch (const std::exception& error) {
        dialogs::MsgBox(mdlGlobal::DescribeError(error).description, dialogs::vbCritical);
    }
}

// Turns a backup file into a book on this machine or on the database server. It asks for source,
// place and name in turn; every cancel leaves before anything is written. The restored book is not
// opened.
void SYS_Home::RestoreFromFile()
{
    try {
        const std::optional<QString> source =
            dialogs::GetOpenFileName(QStringLiteral("请选择要恢复的备份文件"), BookFileFilter());
        if (!source || source->isEmpty())
            return;
        if (GetPathDriveType(*source) == app::DriveRemovable && IsFloppyPath(*source)) {
            dialogs::MsgBox(QStringLiteral("您选择的是软盘驱动器，请使用[从软盘恢复]功能完成此操作。"), dialogs::vbExclamation);
            return;
        }
        // where the fixed-folder restore offers the office's server, so does this one
        const std::optional<jet::ServerBookName> server = ServerBooks::Server();
        bool toServer = false;
        // Without a server the question is skipped and toServer stays false, so the book becomes a
        // local file.
        if (server) {
            const int where = dialogs::MsgBox(QStringLiteral("是否恢复到数据库服务器上（服务器：%1）？\r\n选【否】则恢复为本机的账套文件。")
                                                  .arg(server->serverCaption()),
                                              dialogs::vbYesNoCancel + dialogs::vbQuestion);
            if (where == dialogs::vbCancel)
                return;
            toServer = where == dialogs::vbYes;
        }
        // A book on the server has a name, not a file: it is asked in a box, not in a file dialog.
        QString name;
        if (toServer) {
            // Spaces alone count as no name, and an empty name ends the restore without a message.
            name = dialogs::InputBox(QStringLiteral("请输入恢复后的账套名称："), kTitle).trimmed();
            if (name.isEmpty())
                return;
            name += QStringLiteral(".qpl");
        } else {
            const std::optional<QString> answer = dialogs::GetSaveFileName(
                QStringLiteral("请输入恢复后的账套文件名"), BookFileFilter(), basFile::GetAppPath(), QString());
            if (!answer || answer->isEmpty())
                return;
            // Only the name counts: the book always goes into the application folder, as a book file.
            name = QFileInfo(*answer).fileName();
            // "Demo" becomes "Demo.qpl", while "Demo.QPL" is kept. From here on the name ends in
            // four characters of extension on both ways.
            if (!name.endsWith(QStringLiteral(".qpl"), Qt::CaseInsensitive))
                name += QStringLiteral(".qpl");
        }
        // chopped(4) relies on that extension: Demo.qpl is checked as Demo. An empty refusal means
        // the name is allowed.
        if (const QString refusal = BackupListing::RestoredNameRefusal(name.chopped(4)); !refusal.isEmpty()) {
            dialogs::MsgBox(refusal, dialogs::vbExclamation);
            return;
        }
        // server can be read here because toServer becomes true only when it holds a value.
        const QString target = toServer ? server->withSchema(name.chopped(4)).toString() : basFile::GetAppPath() + name;
        // Unlike the backup, a restore does not offer to overwrite: a taken name ends it.
        if (toServer ? ServerBooks::HeldByServer(target) : QFileInfo::exists(target)) {
            dialogs::MsgBox(QStringLiteral("您输入的恢复后账套文件名已经使用，请删除现有账套文件或重新输入文件名！"),
                            dialogs::vbExclamation);
            return;
        }
        if (toServer)
            ServerBooks::RestoreOntoServer(*source, target);
        // The server way counts as done once RestoreOntoServer returns without an exception; the
        // local way only when CopyBookFile answers 0.
        if (toServer || basFile::CopyBookFile(*source, target) == 0)
            dialogs::MsgBox(QStringLiteral("账套恢复成功！"), dialogs::vbInformation);
    } catch (const std::exception& error) {
        dialogs::MsgBox(mdlGlobal::DescribeError(error).description, dialogs::vbCritical);
    }
}

// A file shows its path, a server book the caption that ServerBooks gives it instead of its stored
// form.
QString SYS_Home::OpenBookCaption(const QString& bookPath)
{
    const QString book = jet::isServerBook(bookPath) ? ServerBooks::Caption(bookPath) : bookPath;
    return kTitle + QStringLiteral(" - 功能窗口(") + book + QStringLiteral(")");
}

// Asks whether to leave and, on yes, closes book, workspace and the other windows. False means
// that the program stays.
bool SYS_Home::Leave()
{
    if (IsReportProgramRunning(true))
        return false;
    const int answer = dialogs::MsgBox(QStringLiteral("真的要退出") + kTitle + QStringLiteral("吗？"),
                                       dialogs::vbYesNo + dialogs::vbQuestion + dialogs::vbDefaultButton2);
    if (answer != dialogs::vbYes) {
        // The log belongs to an open book's work, so a cancelled exit is recorded only while one
        // is open.
        if (mAccountStatus() > 0)
            mdlGlobal::WriteLog(QStringLiteral("关闭账套，取消"));
        return false;
    }
    // The book must close before the workspace, since the steps of closing still work on the book.
    if (mAccountStatus() > 0)
        CloseBook();
    mdlDAO::CloseWorkspace();
    // Set before the other windows close, so that a further close event of this window does not
    // ask the question again.
    left_ = true;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        if (w != this)
            w->close();
    return true;
}

// Each way of closing the window passes here: title bar, menu and close button. An ignored event
// keeps the window open.
void SYS_Home::closeEvent(QCloseEvent* event)
{
    if (left_ || Leave()) {
        // Saved only when the window really closes, while its geometry can still be read.
        SavePlace();
        event->accept();
        // Cleared at once, since Qt deletes the window only later and Instance should not return a
        // closing one until then.
        if (g_home == this)
            g_home = nullptr;
    } else {
        event->ignore();
    }
}

// The number alone is not unique, so these three methods add the source it came from before they
// hand it to run.
void SYS_Home::FuncSubClick(int number) { run(Source::Function, QString::number(number)); }
void SYS_Home::FuncAssistClick(int number) { run(Source::Assist, QString::number(number)); }
void SYS_Home::MenuClick(const QString& menuKey) { run(Source::Menu, menuKey); }

// The one way from a click to its function. It looks up the entry, chooses between code and
// window, and shows any exception, which must not escape into Qt's event loop.
void SYS_Home::run(Source source, const QString& key)
{
    const std::optional<Entry> entry = FunctionTable::Resolve(source, key);
    // A key without an entry, or one marked Nothing, is ignored without a message.
    if (!entry || entry->kind == Kind::Nothing)
        return;
    try {
        // Special entries skip all the checks of runEntry, so a method behind them must test
        // rights itself, as OpenReportProgram does.
        if (entry->kind == Kind::Special) {
            if (!runSpecial(*entry))
                showNotAvailable(QString());
            return;
        }
        runEntry(*entry);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

// Opens the window an entry names. The order is fixed: administrator, right, payroll table, then
// creation, log, members and display. The first check that fails shows the entry's own text and
// ends the run.
void SYS_Home::runEntry(const Entry& entry)
{
    if (entry.adminOnly && !mdlGlobal::gblnIsAdmin) {
        dialogs::MsgBox(entry.adminRefusal, dialogs::vbExclamation);
        return;
    }
    if (!entry.right.isEmpty() && !mdlGlobal::HasRight(entry.right)) {
        dialogs::MsgBox(entry.refusal, dialogs::vbExclamation);
        return;
    }
    // Asked only for entries that need it, so other functions cost no query.
    if (entry.needsPayrollTable && !mdlDAO::TableExists(QStringLiteral("GZFld Order"))) {
        dialogs::MsgBox(entry.payrollRefusal, dialogs::vbExclamation);
        return;
    }
    // A window reads its caller tag while it is built.
    if (!entry.pickCaller.isEmpty())
        mdlGlobal::gstrPickCaller = entry.pickCaller;
    std::unique_ptr<QDialog> window = FormRegistry::Create(entry.target, this);
    if (!window) {
        // The caller tag is global, so it is cleared on this way out too; otherwise the next
        // window built would read it.
        if (!entry.pickCaller.isEmpty())
            mdlGlobal::gstrPickCaller.clear();
        showNotAvailable(entry.logName);
        return;
    }
    // Written only once the window exists, so that a missing one leaves no start without an end in
    // the log.
    if (!entry.logName.isEmpty())
        mdlGlobal::WriteLog(entry.logName + QStringLiteral("，开始"));
    // The members arrive after the window is built, so its constructor cannot use them; the caller
    // tag exists for what it needs earlier.
    FormRegistry::SetMembers(*window, entry.members);
    dialogs::ShowModal(*window);
    // Destroys the window before the tag is cleared and the main window refreshed.
    window.reset();
    if (!entry.pickCaller.isEmpty())
        mdlGlobal::gstrPickCaller.clear();
    if (!entry.logName.isEmpty())
        mdlGlobal::WriteLog(entry.logName + QStringLiteral("，完成"));
    refreshAfter(entry.after);
}

// Does as much as the entry asks for: the period panel alone, the full refresh, or nothing. An
// exception here goes up to run.
void SYS_Home::refreshAfter(After after)
{
    if (after == After::PeriodPanel && mAccountStatus() > 0)
        SetPeriodPanel(Factory::NewBaseInfo()->getPeriodText());
    else if (after == After::Status)
        RefreshStatus(1);
}

// False when the table holds no such key or when the run itself says its window is missing.
bool SYS_Home::runSpecial(const Entry& entry)
{
    const auto special = specials().constFind(specialKey(entry.source, entry.key));
    return special != specials().constEnd() && special->run(*this);
}

void SYS_Home::EnableBooks()
{
    // The dispatch gives enabling no right of its own; it is one-way, so only an administrator runs it.
    if (!mdlGlobal::gblnIsAdmin) {
        dialogs::MsgBox(QStringLiteral("只有【系统管理员】才可以启用账套！"), dialogs::vbExclamation);
        return;
    }
    // On false the book stays as it was and the status is not touched.
    if (!mdlAccount::EnableAccountBook())
        return;
    // Must come before RefreshStatus, which reads the status and would otherwise still draw the
    // book as not started.
    BookLifeCycle::current().markStarted();
    RefreshStatus(1);
}

// Runs the year-end posting after checking right and period, and logs how it ended.
void SYS_Home::OpenYearEndPosting()
{
    if (!mdlGlobal::HasRight(QStringLiteral("x13"))) {
        dialogs::MsgBox(QStringLiteral("对不起，您没有【年终过账】的权限！"), dialogs::vbExclamation);
        return;
    }
    auto info = Factory::NewBaseInfo();
    // Both must hold: the current period is month 12 and that month is closed. In month 11 the
    // first test already refuses, and IsReckoning is not asked.
    if (info->PeriodMonth() != 12 || !info->IsReckoning(12)) {
        dialogs::MsgBox(QStringLiteral("当前会计期间为12月，并且12月已结账，才可以进行年终过账！"), dialogs::vbExclamation);
        return;
    }
    mdlGlobal::WriteLog(QStringLiteral("年终过账，开始"));
    const mdlAccount::YearEndOutcome outcome = mdlAccount::CarryForwardYearEnd(this);
    // Anything other than Completed or Cancelled is logged as 失败.
    const char* ending = outcome == mdlAccount::YearEndOutcome::Completed   ? "完成"
                         : outcome == mdlAccount::YearEndOutcome::Cancelled ? "取消"
                                                                            : "失败";
    mdlGlobal::WriteLog(QStringLiteral("年终过账，") + QString::fromUtf8(ending));
    // Runs for every outcome, so the window shows the book as it now stands, even after a cancel.
    RefreshStatus(1);
}

// Opens the exchange adjustment if it makes sense: the operator has the right, there is a foreign
// currency, and the period has no adjustment yet.
void SYS_Home::OpenExchangeAdjustment()
{
    if (!mdlGlobal::HasRight(QStringLiteral("x11"))) {
        dialogs::MsgBox(QStringLiteral("对不起，您没有【期末调汇】的权限！"), dialogs::vbExclamation);
        return;
    }
    auto currencies = mdlDAO::OpenRecordset(QStringLiteral("SELECT [biming] FROM [bibie];"));
    // With a single row in the table there is only one currency, so there is nothing to adjust;
    // two rows are the least.
    if (currencies->recordCount() < 2) {
        dialogs::MsgBox(QStringLiteral("本期没有外币，不需调汇！"), dialogs::vbExclamation);
        return;
    }
    const QVariant month = mdlDAO::GetScalar(QStringLiteral("SELECT [UE] FROM [qpls];"));
    // A Null month becomes "00", so the query below always gets a text to compare.
    const QString ue = vb::IsNull(month) ? QStringLiteral("00") : vb::CStr(month);
    // A voucher with fmodule RA in this month shows that the adjustment was made. It must be
    // deleted first, or the differences would be booked twice.
    if (mdlDAO::RecordExists(QStringLiteral("xpzk"),
                             QStringLiteral("([fmodule] = 'RA') AND ([ue] = %1)").arg(mdlDAO::QuoteSql(ue)))) {
        dialogs::MsgBox(QStringLiteral("本期期末汇率已经进行过调整，必须将上次生成的转账凭证删除后才能重新进行期末调汇。"),
                        dialogs::vbExclamation);
        return;
    }
    std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("SETTLE_qmth"), this);
    if (!window) {
        showNotAvailable(QStringLiteral("期末调汇"));
        return;
    }
    mdlGlobal::WriteLog(QStringLiteral("期末调汇，开始"));
    dialogs::ShowModal(*window);
    mdlGlobal::WriteLog(QStringLiteral("期末调汇，完成"));
}

// Tests whether the book's period allows current accounts to be switched on. message is written
// only when the answer is false.
bool SYS_Home::CanStartCurrentAccounts(QString& message)
{
    auto info = Factory::NewBaseInfo();
    if (info->IsReckoning(info->PeriodMonth())) {
        message = QStringLiteral("本期已经结账，不能启用往来管理！");
        return false;
    }
    // One of three is enough: January, the period the book started in, or a closed month before.
    // In month 5 of a book started in month 3, month 4 must be closed. January goes first, so
    // month 0 is never asked for.
    if (info->PeriodMonth() == 1 || info->IsStartedPeriod() || info->IsReckoning(info->PeriodMonth() - 1))
        return true;
    message = QStringLiteral("上期还未结账，不能启用往来管理！");
    return false;
}

// Makes sure that current accounts are switched on, offering to do so if they are not. Callers go
// on only when it answers true.
bool SYS_Home::EnsureCurrentAccounts()
{
    // Set to success beforehand, so the switch-on window has to write another value for this
    // method to answer false.
    HandOver::current().moduleResult = QStringLiteral("Succeed");
    if (Factory::NewBaseInfo()->IsCAStarted())
        return true;
    QString message;
    if (!CanStartCurrentAccounts(message)) {
        dialogs::MsgBox(message, dialogs::vbExclamation);
        return false;
    }
    // The switch-on window answers through the hand-over.
    std::unique_ptr<QDialog> upgrade = FormRegistry::Create(QStringLiteral("CA_Upgrade"), this);
    if (!upgrade) {
        showNotAvailable(QStringLiteral("启用往来管理"));
        return false;
    }
    dialogs::ShowModal(*upgrade);
    return HandOver::current().moduleResult.compare(QStringLiteral("Succeed"), Qt::CaseInsensitive) == 0;
}

// Shared by the settings windows of current accounts. The right is checked before
// EnsureCurrentAccounts, so an operator without it is not offered the switch-on.
void SYS_Home::ShowCurrentAccountsForm(const QString& window)
{
    if (!mdlGlobal::HasRight(QStringLiteral("x35"))) {
        dialogs::MsgBox(QStringLiteral("对不起，您没有使用往来【基础设置】的权限！"), dialogs::vbExclamation);
        return;
    }
    if (!EnsureCurrentAccounts())
        return;
    if (std::unique_ptr<QDialog> form = FormRegistry::Create(window, this))
        dialogs::ShowModal(*form);
    else
        showNotAvailable(QString());
}

// Assists 3001 to 3004 share one window; kind tells it which of the four account types to show.
void SYS_Home::OpenCurrentAccountLedger(const QString& kind)
{
    if (!mdlGlobal::HasRight(QStringLiteral("x36"))) {
        dialogs::MsgBox(QStringLiteral("对不起，您没有使用往来【业务查询】的权限！"), dialogs::vbExclamation);
        return;
    }
    if (!EnsureCurrentAccounts())
        return;
    FormRegistry::ShowByName(QStringLiteral("CA_mxz_xz"), this, {{QStringLiteral("YyyyLx"), kind}});
}

// "打开账套" gives 【打开账套】功能尚未提供。 and an empty name gives 此功能尚未提供。
void SYS_Home::showNotAvailable(const QString& what)
{
    const QString name = what.isEmpty() ? QStringLiteral("此") : QStringLiteral("【") + what + QStringLiteral("】");
    dialogs::MsgBox(name + QStringLiteral("功能尚未提供。"), dialogs::vbInformation);
}

// Lists the entries of FunctionTable that lead nowhere, without opening a window. It reads only
// the table, the specials and the registered forms.
QStringList SYS_Home::UnwiredEntries()
{
    // Indexed by the numeric value of Source, so the order must stay that of the enumeration.
    static const char* sourceNames[] = {"功能", "辅助", "菜单"};
    QStringList out;
    for (const Entry& e : FunctionTable::All()) {
        bool wired = true;
        QString target = e.target;
        if (e.kind == Kind::Special) {
            const auto special = specials().constFind(specialKey(e.source, e.key));
            const bool built = special != specials().constEnd();
            target = built ? special->window : QString();
            // A special without a window name counts as wired once it has code; one with a name
            // also needs that window registered. Kinds other than Special and Common keep the true
            // from above.
            wired = built && (target.isEmpty() || FormRegistry::IsRegistered(target));
        } else if (e.kind == Kind::Common) {
            wired = FormRegistry::IsRegistered(e.target);
        }
        // The line holds source, key and, if known, the window, as in "功能 201 → VCH_lr_zz". A
        // special without code has no window to name.
        if (!wired)
            out << QString::fromUtf8(sourceNames[int(e.source)]) + QLatin1Char(' ') + e.key
                    + (target.isEmpty() ? QString() : QStringLiteral(" → ") + target);
    }
    return out;
}
