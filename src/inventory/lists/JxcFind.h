// 查找 (Kv_查找): finds documents of one type, one group or all types by conditions on header and
// line fields, in every month of the book, and opens, prints or exports what it found.
#pragma once

#include "inventory/lists/JxcCondition.h"

#include <QDialog>
#include <memory>
#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
namespace reports { class GridLink; }
namespace ui {
class AmountBox;
class FlexGrid;
} // namespace ui

class JxcFind : public QDialog {
    Q_OBJECT
public:
    explicit JxcFind(QWidget* owner = nullptr);
    ~JxcFind() override;

    static const QString kFormName;

    // Value kinds of the fields; Batch is 批次, a number typed as text.
    enum Kind { None = 0, Text = 1, DateRange = 2, Code = 3, Quantity = 4, YesNo = 5, Amount = 6, Price = 7, Batch = 8 };
    struct Field {
        QString label;
        Kind kind;
        QString expression;
    };

    // ---- Choosing
    void chooseGroup(int group); // 0 全部, 1 采购, 2 销售, 3 仓库
    void chooseType(int index);  // an entry of the type list, 0 being "<全部>"
    QString TypeCode() const { return typeCode_; }
    QStringList FieldLabels() const;
    const std::vector<Field>& Fields() const { return fields_; }
    void chooseField(int position);

    // ---- Values of the shown panel
    QLineEdit* TextValue = nullptr;
    QDateEdit* DateFrom = nullptr;
    QDateEdit* DateTo = nullptr;
    QComboBox* CodeNames = nullptr;
    // kinds 4, 6 and 7: operator 0 任意, 1 =, 2 <, 3 >, and the number box
    void setOperator(int op);
    ui::AmountBox* NumberBox() const;
    void setYesNo(int option); // 0 任意, 1 是, 2 否

    // A click on the conditions grid: adds or replaces the condition of the chosen field.
    void AddCondition();
    // The conditions grid's rows: label, value text, position, condition.
    QList<QStringList> ConditionRows() const;

    void Search();          // 查找(&F)
    void Reset();           // 重置(&C)
    void OpenDocument();    // 浏览... and a double click
    void PrintResults();    // 打印(&P)
    void ExportResults();   // 报表导出
    // The statement the last search ran.
    QString LastSql() const { return lastSql_; }
    // Type and id of each result row, from row 1.
    const std::vector<std::pair<QString, QString>>& ResultKeys() const { return keys_; }

    QComboBox* Combo1 = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* Label4 = nullptr;
    ui::FlexGrid* ConditionGrid = nullptr;
    ui::FlexGrid* ResultGrid = nullptr;
    QRadioButton* Option1[4] = {};

private:
    void buildControls();
    QWidget* buildOperatorPanel(Kind kind);
    void fillFields();
    void hidePanels();
    void clearGrids();
    QString typeRestriction() const;
    bool conditionOf(JxcCondition& condition, QString& valueText) const;
    int operatorOf(Kind kind) const;

    QString typeCode_;
    int group_ = 0;
    Kind kind_ = None;
    int field_ = -1;
    std::vector<Field> fields_;
    std::vector<JxcCondition> conditions_; // parallel to the conditions grid's rows from 1
    std::vector<std::pair<QString, QString>> keys_;
    QStringList codes_; // beside CodeNames
    QString lastSql_;
    QStackedWidget* panels_ = nullptr;
    QHash<int, int> panelOf_;
    QHash<int, ui::AmountBox*> numberBoxes_;
    QHash<int, std::vector<QRadioButton*>> operators_;
    std::vector<QRadioButton*> yesNo_;
    std::unique_ptr<reports::GridLink> link_;
};
