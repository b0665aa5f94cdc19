// 分仓库存: how much of one item lies in one warehouse at a point of a month of the current year,
// by cost layer as far as the item's method keeps layers. The find dialog (Kv_查找分仓库存) takes the
// warehouse, item, month and batch; the result window (Kv_分仓库存) shows the rows. The point is a
// limit on the documents' place in the month's posting order (smallid): only those below it count.
#pragma once

#include <QDialog>
#include <QStringList>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
namespace reports { class GridLink; }
namespace ui { class FlexGrid; }

namespace stockinquiry {

struct Question {
    QString warehouse;
    QString item;
    int year = 0;  // the period year: a month of another year never counts
    int month = 0; // 1 to 12
    QString batch; // batch filter of a batch-valued item; empty for none
    int bound = 0; // documents with smallid below it count
};

// The grid rows (8 texts each: code, name, model, unit, batch, quantity, price, receipt date).
// Layers start from the month before (the year's opening layers "13" for January); the month's
// lines are applied in posting order. A transfer within one warehouse changes nothing.
QList<QStringList> StockRows(const Question& question);

} // namespace stockinquiry

// Kv_分仓库存, the result window; its members are set by the find dialog before it is shown.
class JxcStockByWarehouse : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int PostingBound MEMBER PostingBound)
    Q_PROPERTY(QString Warehouse MEMBER Warehouse)
    Q_PROPERTY(QString Month MEMBER Month)
    Q_PROPERTY(QString Item MEMBER Item)
    Q_PROPERTY(QString Batch MEMBER Batch)
public:
    static const QString kFormName;
    explicit JxcStockByWarehouse(QWidget* owner = nullptr);
    ~JxcStockByWarehouse() override;

    int PostingBound = 0;
    QString Warehouse; // cangkudingyi.ckdm
    QString Month;     // "1" to "12"
    QString Item;      // cunhuodaima.chdm
    QString Batch;     // may be empty
    QString strCKMC;   // the warehouse's name, the page title's start

    // Caption from the warehouse, then the grid for the members.
    void Load();
    void Clear_Grid();
    void Ini_Grid();
    // 查找...: asks again; the grid is rebuilt after OK and stays after Cancel.
    void FindAgain();
    void PrintGrid();
    void ExportGrid();

    ui::FlexGrid* Grid1 = nullptr;
    QPushButton* Command1 = nullptr; // 查找...
    QPushButton* Command2 = nullptr; // 打印(&P)
    QPushButton* Command4 = nullptr; // 数据导出
    QPushButton* Command3 = nullptr; // 关闭

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString pageTitle() const;
    bool loaded_ = false;
    std::unique_ptr<reports::GridLink> link_;
};

// Kv_查找分仓库存, the find dialog.
class JxcStockInquiry : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int PostingBound MEMBER PostingBound)
public:
    static const QString kFormName;
    explicit JxcStockInquiry(QWidget* owner = nullptr);

    int PostingBound = 0;
    bool IsOk = false;
    // False when the result window itself asks: OK then only hands the choice back.
    bool OpensResult = true;

    // The chosen search, valid after OK.
    QString Warehouse, Month, Item, Batch;

    // Months with the current one selected, the warehouses, empty item and batch.
    void Clear_From();
    // The picture button: the item list as a picker.
    void PickItem();
    void setItemCode(const QString& code);
    // The checks of OK in their order; on success the choice is taken and IsOk set.
    bool Confirm();
    // OK: Confirm, close, and open the result window unless it asked itself.
    void Command1_Click();

    QComboBox* Combo1 = nullptr; // "code- -name"
    QComboBox* Combo3 = nullptr; // the codes, hidden
    QLineEdit* Text1 = nullptr;  // item code, hidden
    QLineEdit* Text2 = nullptr;  // item name, read-only
    QLineEdit* Text3 = nullptr;  // batch
    QComboBox* Combo5 = nullptr; // 1月 … 12月
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;

private:
    // Any change of the code shows the item's name, or none for an unknown code.
    void showItemName(const QString& code);
};
