// The query conditions "设置查询条件" of the asset list report: field by field the user gives values,
// collected in a list of conditions, and "确定" hands the report window the condition text (a run of
// " and …" terms, values as quoted literals, the entry-date range as date literals).
#pragma once

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
namespace ui { class FlexGrid; }

class FrmSheZhiGDZCChaXun : public QDialog {
    Q_OBJECT
public:
    explicit FrmSheZhiGDZCChaXun(QWidget* owner = nullptr);

    static const QStringList& FieldNames(); // the eleven fields, rows 1 to 11

    QListWidget* FGrid() const { return fields_; }
    ui::FlexGrid* FGrid1() const { return conditions_; }
    QLineEdit* Text1(int n) const { return texts_[n]; } // 1 … 5
    QComboBox* Combo1(int n) const { return lists_[n]; } // 1 … 5
    QLineEdit* Text5() const { return start_; }          // start date
    QLineEdit* Text4() const { return end_; }            // end date

    // A click on field row r (1 … 11): that field's editor is shown.
    void ShowField(int row);
    // The value of the current field's editor into the condition list (on leaving the editor).
    void CommitCurrent();
    // "重置": one empty condition row.
    void Reset();
    // One step of the date part under the caret of a date box.
    void StepDate(QLineEdit* box, bool up);
    // The condition text of the list; nothing after a refusal (a date range that is not dates).
    std::optional<QString> Condition() const;
    // "确定" and "取消": the condition or "取消" into the report window's strPVQGdzcSql.
    void Confirm();
    void Cancel();
    QString Result() const { return result_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadLists();
    int rowOf(const QString& field) const;
    bool lastRowNamed() const;
    // Puts the field's value into its row, or into a new last row.
    void putRow(const QString& field, const QString& value);
    void commitText(int n);
    void commitList(int n);
    void commitDates();
    void handOver(const QString& value);

    QListWidget* fields_ = nullptr;
    ui::FlexGrid* conditions_ = nullptr;
    QLabel* fieldLabel_ = nullptr;
    QWidget* textFrame_ = nullptr;
    QWidget* listFrame_ = nullptr;
    QWidget* dateFrame_ = nullptr;
    QLineEdit* texts_[6] = {};
    QComboBox* lists_[6] = {};
    QLineEdit* start_ = nullptr;
    QLineEdit* end_ = nullptr;
    int current_ = 0;
    QString result_;
};
