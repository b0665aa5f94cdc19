// The dialogs in front of the inventory report window: the query dialog (FrmKuCunChaXun: the report,
// its period, items, category, warehouse and paging), the item picker (FrmKuCunCXchdm: items by
// category) and the condition dialog (FrmSheZhiChaXun: partner, document type, salesman, department).
// A refusal is a message in the dialog's own message line; the dialog stays open.
#pragma once

#include "inventory/reports/JxcReportRequest.h"

#include <QDialog>
#include <memory>
#include <vector>

class CErrorLabel;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

class FrmKuCunChaXun : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString ReportKind READ ReportKind WRITE setReportKind)
public:
    // The report lists of the kinds, in the order offered.
    static QStringList ReportsOf(const QString& kind);

    explicit FrmKuCunChaXun(QWidget* owner = nullptr);
    ~FrmKuCunChaXun() override;

    QString ReportKind() const { return kind_; }
    // Fills the lists of the kind and preselects the title (the first report when empty).
    void setReportKind(const QString& kind, const QString& title = {});

    // 确定: checks the boxes and, when they pass, takes the request and closes the dialog confirmed.
    void Confirm();
    void Cancel();
    bool Confirmed() const { return confirmed_; }
    const JxcReportRequest& Request() const { return request_; }
    // Before a re-query: not confirmed, and no conditions until the condition dialog sets them anew.
    void Reopen()
    {
        conditions_ = {};
        confirmed_ = false;
    }
    void OpenConditions(); // 查询
    void PickCategory();
    void PickWarehouse();
    void PickItem(int box); // 1 first, 2 second
    void ChooseReport(const QString& title);
    void LastMonthChosen();
    // Enter in a box: 1, 2 the item boxes, 3 the warehouse box, 6 the category box.
    void EnterIn(int box);
    void CategoryLeft();

    QComboBox* Combo1 = nullptr; // reports
    QDateEdit* DateBegin = nullptr;
    QDateEdit* DateEnd = nullptr;
    QComboBox* Combo2 = nullptr; // first month
    QComboBox* Combo3 = nullptr; // last month
    QLineEdit* Text1 = nullptr;  // first item
    QLineEdit* Text2 = nullptr;  // last item
    QLineEdit* Text3 = nullptr;  // warehouse
    QLineEdit* Text6 = nullptr;  // category
    QLineEdit* Text7 = nullptr;  // production order
    QCheckBox* Check1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command7 = nullptr;
    QLabel* lblInfoError = nullptr;
    QWidget* Frame1 = nullptr; // months and warehouse
    QWidget* Frame2 = nullptr; // dates

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void showError(const QString& message, QWidget* box, bool selectAll = true);
    static bool categoryExists(const QString& code);

    QString kind_;
    bool loaded_ = false;
    bool confirmed_ = false;
    JxcReportRequest request_;
    JxcReportConditions conditions_;
    std::unique_ptr<CErrorLabel> error_;
    QLabel* Label7 = nullptr;
    QLabel* Label6 = nullptr;
};

class FrmKuCunCXchdm : public QDialog {
    Q_OBJECT
public:
    // category: the query dialog's category box, selected in the tree when it names a category.
    explicit FrmKuCunCXchdm(const QString& category, QWidget* owner = nullptr);

    // Lists the items of the category and of every category beneath it.
    void ListCategory(QTreeWidgetItem* node);
    void ItemClicked();
    void Refresh(); // 刷新
    void Confirm(); // 确定
    // The code chosen by 确定, empty when closed without a choice.
    QString Chosen() const { return chosen_; }

    QTreeWidget* TreeView1 = nullptr;
    QTreeWidget* ListView1 = nullptr;

private:
    void fillTree(const QString& select);
    void listItems(const QString& sql);

    bool lastClickInList_ = false;
    QString chosen_;
};

class FrmSheZhiChaXun : public QDialog {
    Q_OBJECT
public:
    FrmSheZhiChaXun(const QString& report, QWidget* owner = nullptr);
    ~FrmSheZhiChaXun() override;

    // The names of the conditions the report offers, in row order.
    QStringList ConditionNames() const;
    // A click on a condition row (0-based) shows its value list.
    void SelectCondition(int row);
    // The current condition's list left at the entry given (0: all).
    void ChooseValue(int index);
    // A double click on a defined condition makes its condition current.
    void EditDefined(int row);
    void Reset();
    void Confirm();
    // The conditions stored by 确定; empty after cancel.
    const JxcReportConditions& Conditions() const { return conditions_; }

    QTableWidget* FGrid1 = nullptr; // defined conditions: name, value, code
    QListWidget* FGrid = nullptr;   // the conditions offered
    QComboBox* currentList() const;
    QLabel* Label1 = nullptr;

private:
    struct Condition {
        QString name;
        QStringList values; // entry 0 is "all"
        QStringList codes;  // one per entry after the first
        QComboBox* list = nullptr;
    };
    void addCondition(const QString& name);
    int definedRow(const QString& name) const;
    QString definedCode(const QString& name) const;

    QString report_;
    std::vector<Condition> conditions;
    int current_ = -1;
    JxcReportConditions conditions_;
    QStackedWidget* lists_ = nullptr;
};
