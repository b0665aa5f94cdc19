// The voucher query window "凭证查询": the voucher lines of a month (or of the whole year) of the
// period year, and in December of the next year, with their count; the hub from which vouchers are
// made, opened, audited, found, printed and handled as whole vouchers.
//
// The list is a snapshot taken by the last load or find. ControlCombo is True while the window sets
// its own combos and after a find: combo clicks are then ignored and the next activation keeps the
// grid as it is; every activation resets it to False.
#pragma once

#include "vouchers/query/VCH_cx_List.h"
#include "vouchers/store/VoucherClipboard.h"

#include <QDialog>
#include <QHash>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QGridLayout;
class QMenu;
class QMenuBar;
class QToolBar;
class VoucherListGrid;
class VoucherQueryPrint;

class VCH_cx : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Month MEMBER Month)
    Q_PROPERTY(bool ControlCombo MEMBER ControlCombo)
    Q_PROPERTY(QString strCondition MEMBER strCondition)
public:
    explicit VCH_cx(QWidget* owner = nullptr);
    ~VCH_cx() override;

    QString Month = QStringLiteral("0"); // "0" for all months
    bool ControlCombo = false;
    QString strCondition;                // " WHERE …" of the last find, or empty
    QString SelectedYear;
    QString VoucherCount;

    QComboBox* Combo1() const { return combo1_; }
    QComboBox* Combo2() const { return combo2_; }
    QLabel* Label2() const { return label2_; }
    QLabel* lab0() const { return lab0_; }
    VoucherListGrid* Grid1() const { return grid_; }
    const VoucherListModel& List() const { return *list_; }
    // A toolbar button by its caption ("新增" …) or a menu item by its name ("xzpz" …).
    QAction* button(const QString& caption) const { return buttons_.value(caption); }
    QAction* menuItem(const QString& name) const { return items_.value(name); }

    void Load();
    void ConnectData(const QString& month);
    void CountCredencePiece();
    void MonthChosen();
    void YearChosen();
    // The window comes to the front again after another window of the program.
    void Activate();
    void WhenPressRefreshKey();
    void WhenPressFindKey();
    void CountSum();
    void CheckPopedom();
    bool IsMonthClosed(const QString& month) const;

    // The year combo on the next year: every query reads xpzk_Next.
    bool IsNextYear() const;
    QString TableName() const;
    // The voucher of the grid's current row; empty when it is the totals row or there is none.
    int CurrentRow() const;
    QString SelectedWord() const;
    QString SelectedNumber() const;
    QString SelectedDate() const;
    bool HasLines() const { return list_->LineCount() > 0; }

    // Commands of the toolbar, menus and grid.
    void WhenPressCreateCredenceKey();
    void WhenPressModifyCredenceKey();
    void WhenPressCheckKey();
    void WhenPressDeleteCredenceKey();
    void WhenPressCopyCredenceKey();
    void WhenPressCutCredenceKey();
    void WhenPressPlasterCredenceKey();
    void chongxiao_Click();
    void zlpzh_Click();
    void editwords_Click();
    void ExportList();
    void cpshpz_Click();
    void cpxz_Click();
    void PrintVouchers(bool specialFormat);
    VoucherQueryPrint& Printing() const { return *print_; }
    const VoucherClipboard& Clipboard() const { return clipboard_; }
    // What the operations read of the window: the year shown, the month and the current row.
    VoucherQueryOps::QueryView View() const;
    VoucherQueryOps::SelectedVoucher Selected() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildHeader();
    QAction* addItem(QMenu* menu, const QString& caption, const QString& name, std::function<void()> run);
    QAction* addButton(const QString& caption, const QString& tooltip, std::function<void()> run);
    void initFormat();
    void applyListFont();
    void widenFigureColumns();
    void selectMonthQuietly(int month);
    void enableCommands(const QStringList& captionsAndItems, bool enabled);
    void setPasteEnabled(bool enabled);
    void refuseNewOutsideEntryMonth();
    void gridKeyDown(int& keyCode, int shift);
    // Runs a window of the program in front of this one; the list is reloaded afterwards.
    void inFront(const std::function<void()>& show);
    // Shows an operation's message; true when the book changed and the list was reloaded.
    bool showResult(const VoucherQueryOps::OpResult& result);
    void reloadList();
    void takeIntoClipboard(bool cut);
    // gstrNextYearDate for the month while an entry form of the next year is open.
    void openEntryForm(int month, const std::function<void()>& open);

    QComboBox* combo1_ = nullptr;
    QComboBox* combo2_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* lab0_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QGridLayout* header_ = nullptr;
    VoucherListGrid* grid_ = nullptr;
    VoucherListModel* list_ = nullptr;
    std::unique_ptr<VoucherQueryPrint> print_;
    VoucherClipboard clipboard_;
    QHash<QString, QAction*> buttons_;
    QHash<QString, QAction*> items_;
    int savedRow_ = -1, savedCol_ = 0;
    bool loaded_ = false;
};
