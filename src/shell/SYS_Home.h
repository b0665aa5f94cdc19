// The main window: menus, toolbar, the accounting board and the status bar; the only place where a
// book is opened or closed while the program runs (through the book's life cycle, whose outcome it
// shows), and where every function is dispatched.
#pragma once

#include "platform/app/OtherWindows.h"
#include "shell/FunctionTable.h"

#include <QMainWindow>
#include <QStringList>
#include <memory>
#include <optional>

class AcctUI;
class QAction;
class QLabel;
class QMenu;
class QProcess;
class QToolButton;
namespace ui {
struct LockKeyState;
}

class SYS_Home : public QMainWindow {
    Q_OBJECT
public:
    explicit SYS_Home(QWidget* parent = nullptr);
    ~SYS_Home() override;

    // Loads the main window (which opens gstrAcctBookPath) and shows it: 1 shown, 2 failed.
    static int Display();
    // The loaded main window, or null.
    static SYS_Home* Instance();

    bool OpenBook(const QString& path);
    void CloseBook();
    void RefreshStatus(int group);
    void SetPeriodPanel(const QString& text);
    void SetOperatorPanel(const QString& text);
    bool IsReportProgramRunning(bool showMessage);
    static void SaveLastBook(const QString& userName, const QString& bookPath);
    // The window's caption with the book open: a file by its path, a server book by the name the book
    // lists give it, never its connection text.
    static QString OpenBookCaption(const QString& bookPath);

    // The panels CAPS and NUM read dark while their key is locked and grey while it is not; where the
    // platform does not report the keys (nothing given) they stay as they are.
    void ShowLockKeys(const std::optional<ui::LockKeyState>& state);
    // The first start fills the screen; later starts come back at the size and place the window had
    // when the program was left.
    void RestorePlace();
    void SavePlace() const;
    // Pictures beside the menu items that have one.
    void SetMenuBitmaps();

    // Dispatch of board numbers and menu items.
    void FuncSubClick(int number);
    void FuncAssistClick(int number);
    void MenuClick(const QString& menuKey);

    // File menu actions that have rules of their own.
    void FileClose();
    void FileOpen();
    void FileNew();
    void SwitchOperator();
    // Backups and restores of book files.
    void BackupToFixedFolder();
    void BackupToFolder();
    void RestoreFromFile();
    // Board function 6: starting the ledger of the open book, for administrators.
    void EnableBooks();
    // Board function 208 and the menu's 年终过账.
    void OpenYearEndPosting();
    // Board function 601: the set-up wizard while the book has no inventory settings, then the module.
    void OpenInventoryModule();
    // Board function 204: the exchange-rate adjustment, refused without foreign currencies or when the
    // month's adjustment voucher exists.
    void OpenExchangeAdjustment();
    // Board function 206: the external spreadsheet report program on the open book, one at a time.
    void OpenReportProgram();
    // The report program started by this run, while it runs (null otherwise).
    QProcess* reportProcess() const;
    // Board functions 201 and 211: a new voucher of the default word in the window of its type, of the
    // current year (refused in a closed month) or of the next year (from the month in qpls.ttimmee).
    void OpenVoucherEntry();
    void OpenNextYearVoucherEntry();
    // Board functions 301 to 303: a current-account set-up window, switching current accounts on first.
    void ShowCurrentAccountsForm(const QString& window);
    bool EnsureCurrentAccounts();
    void OpenCurrentAccountLedger(const QString& kind);
    static bool CanStartCurrentAccounts(QString& message);
    static bool IsFloppyPath(const QString& path);
    static int GetPathDriveType(const QString& path);
    static QString BookFileFilter();
    // Asks and leaves; true when the program ends.
    bool Leave();

    // Status of the open book in the board's codes: 0 no book, 1 not started, 2 started. The book's
    // life cycle holds it; starting the ledger moves it on through BookLifeCycle::markStarted.
    int mAccountStatus() const;
    // What tests and the status bar read.
    QString panelText(const QString& key) const;
    // Reads the open book's period again for its panel, as another operator may have closed or
    // reopened the month: whenever the window comes to the front, so after every window it opened.
    void RefreshPeriodPanel();
    QAction* menuAction(const QString& key) const;
    AcctUI* board() const { return AcctUI1_; }
    // Entries whose target window no subsystem has registered yet, or whose opener is not built.
    static QStringList UnwiredEntries();
    // "此功能尚未提供。", or the function's name followed by it.
    void showNotAvailable(const QString& what);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    QAction* addMenuItem(QMenu* menu, const QString& key, const QString& caption, const QKeySequence& shortcut = {});
    void run(FunctionTable::Source source, const QString& key);
    void runEntry(const FunctionTable::Entry& entry);
    bool runSpecial(const FunctionTable::Entry& entry);
    void refreshAfter(FunctionTable::After after);
    std::optional<app::WindowId> findReportWindow() const;
    static void raiseReportWindow(QWidget* own, std::optional<app::WindowId> other);
    void maximizeReportWindowOnceShown();

    AcctUI* AcctUI1_ = nullptr;
    QMenu* mnuShortcut_ = nullptr;
    QToolButton* closeButton_ = nullptr;
    QHash<QString, QAction*> actions_;
    QHash<QString, QLabel*> panels_;
    std::unique_ptr<QProcess> reportProcess_;
    int closeGuard_ = 0;
    bool left_ = false;
};
