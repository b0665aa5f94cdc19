// The contract document "合同单据": one contract's header, its fulfilment lines with the voucher
// lines naming it, and its two balances. States: new (empty htcode, and again after each save of a
// new contract) → saved; open contract ⇄ finished contract through "结束合同"; a finished contract is
// locked and cannot be saved until it is reopened. A new contract cannot be opened while no category
// exists (it could never be saved), and closing asks first when what is shown differs from what was
// loaded or saved.
#pragma once

#include "contracts/store/ContractBook.h"

#include <QByteArray>
#include <QDialog>
#include <QMap>
#include <functional>
#include <memory>

namespace ui { class AmountBox; class FlexGrid; class GridCellEditor; }
class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QToolBar;

class CON_table_add : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString htcode MEMBER htcode)
    Q_PROPERTY(QString clickdo MEMBER clickdo)
public:
    explicit CON_table_add(QWidget* owner = nullptr);
    ~CON_table_add() override;

    QString htcode;
    QString clickdo;

    // The opening steps for the members set by the caller.
    void Load();
    void loadContract(const QString& code);
    void setEditable(bool enabled);
    void gotoContract(const QString& direction);
    static QString formatMoney(const QString& text) { return ContractBook::FormatMoney(text); }

    // False, after saying where categories are defined, when a new contract is asked for and no
    // category exists; the window then does not open.
    bool MayOpen();
    int exec() override;
    // Closing (关闭, Esc, the close box): a changed contract asks whether to save it first.
    void reject() override;
    bool Changed() const;

    // Commands; Save returns true when the contract was written.
    bool Save();
    void finishClick();
    void printClick();
    void cashClick();
    void pzClick();
    void addRow();
    void delRow();

    int kind() const { return kind_; }
    bool linesShown() const { return linesShown_; }
    bool commandEnabled(const QString& key) const;
    // The grid's rows below the header.
    std::vector<ContractBook::LineRow> lineRows() const;

    QComboBox* cmbType = nullptr;
    QLineEdit* txtCode = nullptr;
    QLineEdit* txtName = nullptr;
    QDateEdit* dpDateWritedate = nullptr;
    QLineEdit* txtProname = nullptr;
    QLineEdit* txtProadress = nullptr;
    QLineEdit* txtOthername = nullptr;
    QLineEdit* txtMysign = nullptr;
    QLineEdit* txtOthersign = nullptr;
    QDateEdit* dpDateSigndate = nullptr;
    QDateEdit* dpDateStartdate = nullptr;
    QDateEdit* dpDateEnddate = nullptr;
    ui::AmountBox* txtBudget = nullptr;
    ui::AmountBox* txtFinal = nullptr;
    ui::AmountBox* txtDeposit = nullptr;
    ui::AmountBox* txtTotal = nullptr;
    QLineEdit* txtAttn = nullptr;
    QLineEdit* txtContent = nullptr;
    QLineEdit* txtRemarks = nullptr;
    QLabel* lblIsno = nullptr;
    QLabel* lblMaker = nullptr;
    ui::FlexGrid* Grid1 = nullptr;
    QLineEdit* txtinput = nullptr;
    ui::AmountBox* Text2 = nullptr;
    QLabel* lblFinal = nullptr;
    QLabel* lblTotal = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    QWidget* buildHeader();
    QWidget* buildLines();
    void buildCommands(QToolBar* toolbar);
    void addCommand(QToolBar* toolbar, QMenu* menu, const char* key, const QString& caption, const QString& tip,
                    const QString& menuCaption, const std::function<void()>& slot);
    void setCommand(const QString& key, bool enabled);
    void hideEditors();
    void clearHeader();
    void setDefaultDates();
    void categoryStep();
    void layoutLines();
    void buildLineEditor();
    void pickItem(QLineEdit* box, const QString& itemClass);
    ContractBook::Contract headerContract() const;
    bool warn(const QString& text, QWidget* focus = nullptr);
    QStringList shown() const;
    void markUnchanged();

    QMap<QString, QList<QAction*>> commands_;
    QList<QLineEdit*> textBoxes_;
    QList<ui::AmountBox*> amountBoxes_;
    int kind_ = 0;
    bool linesShown_ = false;
    bool loaded_ = false;
    bool loading_ = false;
    bool firstActivation_ = true;
    QStringList saved_; // what was shown after the last load or save
    QByteArray loadedDigest_; // the stored contract as loaded (ContractDigest); empty for a new one
    QString pickedParty_;     // the other party's name as last picked from its class
    std::unique_ptr<ui::GridCellEditor> lineEditor_;
};
