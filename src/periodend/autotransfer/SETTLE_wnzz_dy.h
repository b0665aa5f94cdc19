// The definition editor "定义转账凭证": name, summary, voucher word, two custom fields and the lines
// in a grid; accounts and items from the shared pickers, kinds (a drop-down) and percentages (a box)
// through the grid's shared cell editor, formulas in the spreadsheet control's formula dialog.
#pragma once

#include "periodend/store/DefinitionCheck.h"
#include "periodend/store/FinanceFunction.h"
#include "core/CErrorLabel.h"
#include "platform/cell/Cell.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class FlexGrid;
class GridCellEditor;
class ShownRecord;
}

class SETTLE_wnzz_dy : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool WhetherUpdate READ WhetherUpdate WRITE setWhetherUpdate)
public:
    explicit SETTLE_wnzz_dy(QWidget* owner = nullptr);
    ~SETTLE_wnzz_dy() override;

    bool WhetherUpdate() const { return whetherUpdate_; }
    void setWhetherUpdate(bool value) { whetherUpdate_ = value; }
    // Fills the fields and the grid from the stored definition; its name becomes the former name.
    void LoadDefinition(const QString& name);
    // The name stored by a successful OK, empty before.
    QString savedName() const { return savedName_; }

    QLineEdit* txtZzname() const { return name_; }
    QLineEdit* txtZzAbstract() const { return summary_; }
    QComboBox* comPzlb() const { return word_; }
    QLineEdit* Text1() const { return userItem1_; }
    QLineEdit* Text2() const { return userItem2_; }
    QLabel* Label2() const { return accountName_; }
    ui::FlexGrid* Grid() const { return grid_; }
    QComboBox* comEdit() const { return kindBox_; }
    QLineEdit* txtEdit() const { return percentBox_; }
    cell::Cell& Cell1() { return sheet_; }
    FinanceFunction& finance() { return finance_; }
    QPushButton* button(const QString& name) const;

    // The definition on the screen: the fields and the line rows (up to the first row without account).
    DefinitionDraft draft() const;

    // What the user does, callable from tests.
    void Confirm();
    bool RowReachable(int row) const;
    void GridClick(int row, int col);
    void GridDblClick(int row, int col);
    void GridEnter();
    // The open kind box's entry taken into its cell; chosen with the mouse it empties the other side.
    void ChooseKind(const QString& kind, bool byMouse);
    // A key typed into the percentage box: a text that is no number becomes 0, above 100 says so.
    void PercentChanged(const QString& text);
    // Enter in the open percentage box.
    void PercentEnter();
    void InsertLine();
    void DeleteLine();
    void NameEnter();
    void SummaryEnter();
    // Esc, the close box and 取消: a changed definition asks whether to save it first.
    void reject() override;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildGrid();
    int lineCount() const;
    void buildCellEditor();
    void writeKind(int row, int col, const QString& kind, bool clearOtherSide);
    void showAccountName(const QString& code);
    void pickAccount(int row);
    void pickItem(int row);
    void editFormula(int row, int col);
    void ensureRows(int lines);
    // Says so and selects the text when the percentage is above 100.
    bool refuseAbove100(const QString& value);

    QLineEdit* name_ = nullptr;
    QLineEdit* summary_ = nullptr;
    QComboBox* word_ = nullptr;
    QLineEdit* userItem1_ = nullptr;
    QLineEdit* userItem2_ = nullptr;
    QLabel* accountName_ = nullptr;
    ui::FlexGrid* grid_ = nullptr;
    QComboBox* kindBox_ = nullptr;
    QLineEdit* percentBox_ = nullptr;
    CErrorLabel errorLabel_;
    cell::Cell sheet_;
    FinanceFunction finance_{FinanceFunction::Owner::Editor};
    bool whetherUpdate_ = false;
    QString formerName_;
    QByteArray loaded_; // TransferDefinitions::DefinitionDigest(formerName_) when loaded
    QString savedName_;
    ui::ShownRecord* shown_ = nullptr;
    // The kind box's entry is the cell's on leaving only once chosen: picked, typed, or taken by Enter.
    bool kindChosen_ = false;
    bool kindClearsOtherSide_ = false;
    // Last, so that it goes first: its boxes' focus leaving as the window is torn down calls nothing.
    std::unique_ptr<ui::GridCellEditor> editor_;
};
