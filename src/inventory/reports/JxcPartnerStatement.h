// 付款情况 / 收款情况 (Kv_选择客户): what one supplier or customer owes or is owed in a month of the
// period year: the balance brought forward, the month's documents, returns and payments or receipts,
// and the balance owed. The order and cash-sale forms also use it to choose their party: only the
// partner picker leaves a code in gstrPickResult.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;
namespace ui { class FlexGrid; }

class JxcPartnerStatement : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Role MEMBER Role)
public:
    static const QString kFormName;
    explicit JxcPartnerStatement(QWidget* owner = nullptr);

    QString Role;     // "供应商" or "客户"; set by the opener
    QString RegionId; // the region the region picker chose

    bool IsCustomer() const { return Role == QStringLiteral("客户"); }
    // Shapes the window for its role, selects the period month and builds the grid.
    void Load();
    void ClearGrid();
    void RefreshGrid();
    // Month 1 to 12 (the list's position plus 1); refreshes.
    void chooseMonth(int month);
    int Month() const { return month_; }
    // What typing does: the other box is emptied, then the grid is rebuilt.
    void typeCode(const QString& code);
    void typeName(const QString& name);
    void PickPartner();
    void PickRegion();
    // A double click on a customer of the region list.
    void chooseRegionCustomer(int position);

    QLineEdit* Text1 = nullptr; // code
    QLineEdit* Text2 = nullptr; // name
    QLabel* NameLabel = nullptr;
    QPushButton* Command1 = nullptr; // partner picker
    QComboBox* CmbKjqj = nullptr;
    QCheckBox* Check1 = nullptr; // 显示明细
    ui::FlexGrid* Grid1 = nullptr;
    QWidget* Picture1 = nullptr; // the region panel, customers only
    QLineEdit* Text3 = nullptr;  // region
    QPushButton* Command2 = nullptr;
    QListWidget* List1 = nullptr; // names
    QListWidget* List2 = nullptr; // codes, hidden

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillRegionList(const QString& region);
    void addMovementRows(int year);
    void addBalanceOwed();
    void colourRow(int row, const QColor& colour);
    bool loaded_ = false;
    bool ready_ = false;
    int month_ = 1;
};
