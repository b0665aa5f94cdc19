// 统计: the journal of the lines of one document type over a date range, for a range of items and of
// parties (supplier, customer, department or handler) and optionally a text of the summary, sorted by
// item with a subtotal per item and a grand total; a line opens its document read-only. The filter
// dialog (Kv_流水账Find) asks; the journal window (Kv_流水账) shows. The criteria of the last use stay
// for the next opening during the run, unless the document list presets them.
#pragma once

#include <QDialog>
#include <memory>
#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
namespace reports { class GridLink; }
namespace ui { class FlexGrid; }

struct JournalCriteria {
    QString dateFrom, dateTo; // yyyy-MM-dd; empty before the first use
    QString partyKind;        // 供应商, 客户, 部门 or 经手人
    QString partyFrom, partyTo;
    QString itemFrom, itemTo;
    QString docType; // J01 … J29
    QString title;   // the type's name as listed
    QString summary; // text the document summary must contain; empty for none

    // The criteria of the last confirmed use in this run.
    static JournalCriteria& Last();
};

// Kv_流水账, the journal window.
class JxcJournal : public QDialog {
    Q_OBJECT
public:
    static const QString kFormName;
    explicit JxcJournal(QWidget* owner = nullptr);
    ~JxcJournal() override;

    JournalCriteria Criteria = JournalCriteria::Last();

    void PassData_Grid();
    void Clear_Grid();
    void GridData();
    // 单据(&D) and a double click: the current row's document, read-only; nothing on a sum row.
    void OpenDocument();
    // 查找...: the filter dialog again; OK refills this window.
    void FindAgain();
    void PrintGrid();
    void ExportGrid();
    // The document id of a grid row, or -1 for the header and the sum rows.
    long DocumentIdOfRow(int row) const;

    QLineEdit* Text1 = nullptr; // the type's name
    ui::FlexGrid* Grid1 = nullptr;
    QPushButton* Command1 = nullptr; // 查找...
    QPushButton* Command2 = nullptr; // 报表导出
    QPushButton* Command3 = nullptr; // 打印(&P)
    QPushButton* Command4 = nullptr; // 单据(&D)

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addSubtotal(const std::vector<int>& rows);
    bool loaded_ = false;
    std::vector<long> ids_; // per grid row
    std::unique_ptr<reports::GridLink> link_;
};

// Kv_流水账Find, the filter dialog.
class JxcJournalFind : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool OpenJournal MEMBER OpenJournal)
    Q_PROPERTY(bool FromList MEMBER FromList)
    Q_PROPERTY(QString PartyKind MEMBER PartyKind)
    Q_PROPERTY(QString Djlx MEMBER Djlx)
public:
    static const QString kFormName;
    explicit JxcJournalFind(QWidget* owner = nullptr);

    bool OpenJournal = false; // OK opens the journal window; else the journal that asked refills
    // Set by the document list: dates, party and item codes and title emptied, kind and type preset.
    bool FromList = false;
    QString PartyKind;
    QString Djlx;

    // The criteria put into the boxes (the last ones, or the list's preset).
    void Load();
    void chooseKind(int index);
    void chooseType(int index);
    // The checks and the taking of the criteria; false when nothing was taken.
    bool Confirm();
    void Command1_Click();
    JournalCriteria Criteria;

    QDateEdit* DdBegin = nullptr;
    QDateEdit* DdEnd = nullptr;
    QComboBox* CmbLb = nullptr;
    QLabel* CodeLabel = nullptr;
    QComboBox* CmbUp = nullptr;
    QComboBox* CmbDown = nullptr;
    QComboBox* cmbDjlx = nullptr;
    QComboBox* cmbLx = nullptr; // the codes, hidden
    QComboBox* cmbHwUp = nullptr;
    QComboBox* cmbHwDown = nullptr;
    QLineEdit* Text1 = nullptr; // summary
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool loaded_ = false;
};
