// "坏账设置": the bad-debt method with its accounts, the age groups of the age-grouping method, and the
// yearly provision voucher.
#pragma once

#include "platform/ui/GridCellEditor.h"

#include <memory>

#include "currentaccounts/store/BadDebt.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
namespace ui {
class AmountBox;
}
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
namespace ui { class KV_Time; }

class CA_BadDebt : public QDialog {
    Q_OBJECT
public:
    explicit CA_BadDebt(QWidget* parent = nullptr);

    // The chosen method's name, as the window's public variable holds it.
    QString StrHuaiZhang;

    void chooseMethod(BadDebt::Method method);
    BadDebt::Method method() const { return method_; }
    void Save();                  // toolbar "保存"
    void DeleteGroup();           // toolbar "删除"
    void RunProvision();          // toolbar "坏账计提"
    void CommitCurrentGroupRow(); // Enter on the age-group grid
    // The boxes of the chosen panel.
    BadDebt::Settings settings() const;
    void setSettings(const BadDebt::Settings& settings);
    void setPercent(const QString& percent);
    void setVoucher(const QString& word, const QDate& date, const QString& summary);
    QTableWidget* groupGrid() const { return grid_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QLineEdit* account = nullptr;
        QPushButton* accountButton = nullptr;
        QLabel* category = nullptr;
        QLineEdit* item = nullptr;
        QPushButton* itemButton = nullptr;
    };
    struct Panel {
        QWidget* widget = nullptr;
        Row counter;
        Row badDebt;
    };
    QWidget* buildPanel(Panel& panel, const QStringList& names, QWidget* extra);
    void buildVoucherPanel(QWidget* parent, class QBoxLayout* layout);
    const Panel& panel() const { return panels_[size_t(method_)]; }
    void loadSettings();
    void EnableItemBoxes();
    void PickAccount(const Row& row);
    void PickItemCode(const Row& row);
    void fillGroupGrid();
    void buildGroupEditor();
    // The days and percentage boxes: Enter with an empty box or a fraction above 1 is refused.
    bool groupBoxAccepts(int col);
    void keepGroupCell(int row, int col);
    // Where Enter in a box of the panels or of the voucher panel goes; nullptr for any other widget.
    QWidget* enterTarget(const QObject* box) const;
    void show(const BadDebt::Message& message);

    BadDebt::Method method_ = BadDebt::Method::BalancePercent;
    std::array<Panel, 3> panels_;
    std::array<QRadioButton*, 3> options_{};
    QStackedWidget* stack_ = nullptr;
    ui::AmountBox* text8_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLineEdit* text4_ = nullptr; // the open row's days
    QLineEdit* text5_ = nullptr; // and percentage, typed as a fraction
    std::unique_ptr<ui::GridCellEditor> groupEditor_;
    QComboBox* Combo2_ = nullptr;
    ui::KV_Time* text7_ = nullptr;
    QLineEdit* Text19_ = nullptr;
    // The digest of the chosen method's stored rows as its settings and groups were loaded.
    QByteArray loaded_;
};
