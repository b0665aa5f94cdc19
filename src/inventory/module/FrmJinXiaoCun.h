// The purchase, sales and inventory module's own window: its board, menus and toolbar, the openers of
// the module's functions, and the enabling of the module.
//
// Life cycle of the module as this window sees it:
//   set up (a settings row, sfqyjxc False) --EnableModule--> started (sfqyjxc True)
// There is no way back; the window refuses a second enabling and moves to started without reloading.
#pragma once

#include <QDialog>
#include <QHash>
#include <functional>
#include <memory>

class InventoryBoard;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
class QToolBar;

class FrmJinXiaoCun : public QDialog {
    Q_OBJECT
    // Read by name by the voucher entry forms, which do not include this window.
    Q_PROPERTY(QString IsWinShowWhere READ IsWinShowWhere)
public:
    explicit FrmJinXiaoCun(QWidget* owner = nullptr);
    ~FrmJinXiaoCun() override;

    // "进销存" while the module window is loaded; the voucher entry forms read it.
    static QString IsWinShowWhere();

    void FuncSubClick(int id);
    void FuncAssistClick(int id);
    void MenuClick(const QString& control);
    // The enabling function 6006.
    void EnableModule();
    // Marks the module started and writes the opening cost layers, in one transaction; refused when
    // the module was started meanwhile or the month closed. Returns the refusal, empty when started.
    QString StartUsingJxc();
    void Find_Jxc();
    // One more than the largest posting sequence of the month's stock-moving documents.
    int StockBound() const;
    // The same for the month of a year: documents of that month in other years do not count.
    static int StockBoundOf(int year, int month);

    // The board's state as this window last set it.
    int boardAccountStatus() const { return accountStatus_; }
    int boardVersion() const { return version_; }
    bool isStarted() const { return started_; }
    QMenu* moduleMenu() const { return menuJxc_; }
    QAction* toolButton(int index) const { return toolActions_.value(index); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void Form_Load();
    void KeepVoucherWordRow();
    void applyBoard();
    void setStarted(bool started);
    bool allowed(const QString& right, const QString& refusal, const QString& title = {});
    void showForm(const QString& name, const QVariantMap& members = {});
    void showLogged(const QString& name, const QString& start, const QString& end);
    void openDocumentList(int id);
    void openReport(int id);
    void showPartyItems(const QString& role);
    void showStockByWarehouse();

    std::unique_ptr<InventoryBoard> board_;
    QMenuBar* menuBar_ = nullptr;
    QMenu* menuJxc_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    QHash<int, QAction*> toolActions_;
    QHash<QString, std::function<void()>> menuActions_;

    bool started_ = false;
    int edition_ = 0;
    QString beginYear_;
    QString beginUe_;
    QString ij_;
    QString ue_;
    int accountStatus_ = 0;
    int version_ = 0;
};
