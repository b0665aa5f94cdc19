// The frame the change list and the opening list share: menu bar, toolbar, title strip and grid,
// the grid report row of ymsz that makes the list the current grid report, and the commands of
// printing, preview, page and printer setup, fonts, calculator, help, about and exit.
#pragma once

#include <QDialog>
#include <QHash>
#include <QKeySequence>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QToolBar;
class QVBoxLayout;
namespace ui { class FlexGrid; }
namespace reports { class GridLink; }

class AssetListFrame : public QDialog {
    Q_OBJECT
public:
    ui::FlexGrid* flexs() const { return grid_; }
    // A menu item or toolbar button by its name ("append", "modify", …; buttons "button4" …).
    QAction* action(const QString& name) const { return actions_.value(name); }
    // The grid holds a row below its header.
    bool HasRows() const;

    // Printing of the list; each first wants a printer ("没有检测到可用打印机，请先安装打印机！").
    void PrintList();
    void PreviewList();
    void PageSetup(bool wantsPrinter);
    void PrinterSetup();
    void TitleFont();
    void GridFont();
    // "是否确认退出Corvane软件？": Yes closes the list and asks the program to end.
    void ExitProgram();

protected:
    // reportRow: the ymsz row of the list ("gdzczhb", "gdzccsh").
    AssetListFrame(QWidget* owner, const QString& formName, const QString& caption, const QString& reportRow);
    ~AssetListFrame() override;

    QMenu* addMenu(const QString& caption, const QString& name);
    QAction* addItem(QMenu* menu, const QString& caption, const QString& name, std::function<void()> run,
                     const QKeySequence& shortcut = {});
    QAction* addButton(int number, const QString& caption, const QString& tooltip, QAction* sameAs);
    void addToolbarSpacer();
    // "文件(&F)": print, preview, printer setup, close and exit.
    struct FileItems {
        QAction* print;
        QAction* preview;
        QAction* shut;
    };
    FileItems addFileMenu();
    // Page setup (with or without the printer test first), title font and grid font at the end of a menu.
    void addPageItems(QMenu* menu, bool pageWantsPrinter);
    // The standard menus at the end: window (with or without the calculator) and help.
    void addWindowAndHelpMenus(bool calculator);
    // Font and row height of the list's grid report row, and the row marked as the current one.
    void ApplyReportRow();
    // True when a printer is there; else the message and false.
    bool PrinterPresent() const;
    // The page check of the asset lists; false after its message.
    bool PageFits() const;
    // After a new grid font: a window that writes its headers by the font does it again.
    virtual void GridFontChanged() {}

    QLabel* Label1 = nullptr;
    QVBoxLayout* headerRow = nullptr; // above the grid: the title and the window's own controls

private:
    QString reportRow_;
    QMenuBar* menuBar_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    ui::FlexGrid* grid_ = nullptr;
    QHash<QString, QAction*> actions_;
    std::unique_ptr<reports::GridLink> link_;
};
