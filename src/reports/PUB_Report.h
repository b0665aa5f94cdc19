// The report window "报表打印": the one window into which the system builds its list reports as a
// grid, chosen by the report code its opener sets; around the grid it filters, refreshes, sets the
// fonts and the page, previews, prints and exports. The reports themselves come from builders that
// their subsystems register by code.
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QToolBar;
namespace ui { class FlexGrid; }
namespace reports { class GridLink; struct GridReportSettings; }

class PUB_Report : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int transdata READ transdata WRITE setTransdata)
    Q_PROPERTY(QString strReportNameT MEMBER strReportNameT)
    Q_PROPERTY(QString strPVQGdzcSql MEMBER strPVQGdzcSql)
public:
    using Builder = std::function<void(PUB_Report&)>;
    // A subsystem's report of a code: fills flexs and sets the title (setReportTitle).
    static void RegisterBuilder(int code, Builder builder);
    static bool HasBuilder(int code);

    explicit PUB_Report(QWidget* owner = nullptr);
    ~PUB_Report() override;

    int transdata() const { return transdata_; }
    void setTransdata(int code) { transdata_ = code; }
    QString strReportNameT; // payroll report name (codes 20, 21)
    QString strPVQGdzcSql;  // query condition of the fixed-asset list
    // The period that the preview appends to the title ("3月份"); set only while a print command runs.
    static QString strGDZCkjqj;

    ui::FlexGrid& flexs() const { return *flexs_; }
    QComboBox& cmbkjqj() const { return *cmbkjqj_; }
    QCheckBox& Check1() const { return *check1_; }
    QLabel& labkjqj() const { return *labkjqj_; }
    QString reportTitle() const;
    void setReportTitle(const QString& title);
    QToolBar& Toolbar2() const { return *toolbar_; }
    // Toolbar buttons by their position from 1 (3 and 7 are spacers).
    QAction* toolbarButton(int position) const;
    // The payroll sheets' own buttons: 导出 (E), the department switch and the two flip buttons.
    QAction* cmdExport() const { return cmdExport_; }
    QAction* cmdFlipSwitch() const { return cmdFlipSwitch_; }
    QAction* cmdFlip(int index) const { return cmdFlip_[index]; }
    // The departments of a department-paged payroll sheet and the one the flip buttons stand on.
    QStringList payrollDepartments;
    int payrollDeptIndex = 0;
    // Set by a report whose grid a font change lays out again without building it anew.
    std::function<void()> fontRefill;

    // Builds the report of the current code: fonts, row height, controls, then the builder.
    void Load();
    // Minimum row height from the called row, and every column fitted to its widest trimmed text.
    void DefineCellWidth();
    void Refresh();
    void Filter();
    void ChooseGridFont();
    void ChooseTitleFont();
    void Export();
    // What the payroll export receives: the grid's captions, each bracketed, joined by ", ", and the
    // department shown (empty without department paging, "ALL DEPT." for all of them).
    QString payrollFieldList() const;
    QString payrollDeptName() const;
    void Print();
    void PrintPreview();
    void PrinterSetup();
    void PageSetup();
    // Whether the printer page can hold the report; false after its message.
    bool CheckPageDefine();

    // A column's width: the widest trimmed text plus 100 twips, a later text counting only when it is
    // wider than the width with its margin; 0 when all are empty.
    static int fittedColumnWidth(const QStringList& texts, const std::function<int(const QString&)>& measure);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void applySettingsFont();
    void runBuilder();
    bool hasBodyRows() const;
    bool isPayroll() const { return transdata_ == 20 || transdata_ == 21; }

    int transdata_ = -1;
    bool loaded_ = false;
    ui::FlexGrid* flexs_;
    QLabel* label1_;
    QLabel* labkjqj_;
    QComboBox* cmbkjqj_;
    QCheckBox* check1_;
    QToolBar* toolbar_;
    QList<QAction*> buttons_;
    QAction* cmdExport_ = nullptr;
    QAction* cmdFlipSwitch_ = nullptr;
    QAction* cmdFlip_[2] = {nullptr, nullptr};
    QAction* flitrate_ = nullptr;
    QAction* refurbish_ = nullptr;
    QAction* pageSeparator_ = nullptr;
    std::unique_ptr<reports::GridLink> link_;
};
