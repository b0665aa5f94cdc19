// The automatic transfer window "自动转账": the list of definitions, from which they are added,
// changed, deleted, ordered for generation, preset for the industries that have presets, and turned
// into vouchers of the current month.
#pragma once

#include "periodend/store/FinanceFunction.h"
#include "periodend/store/TransferVoucher.h"
#include "core/CErrorLabel.h"
#include "platform/cell/Cell.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class SETTLE_wnzz : public QDialog {
    Q_OBJECT
public:
    explicit SETTLE_wnzz(QWidget* owner = nullptr);
    ~SETTLE_wnzz() override;

    QListWidget* List1() const { return list_; }
    QPushButton* button(const QString& name) const;
    QLabel* lblInfoError() const { return errorLabel_.label(); }
    cell::Cell& Cell1() { return sheet_; }
    FinanceFunction& finance() { return finance_; }
    int tradeId() const { return tradeId_; }

    // The buttons, callable from tests.
    void Addnew();
    void Edit();
    void Delete();
    void MoveUp();
    void MoveDown();
    void Preset();
    void Generate();
    void Alarm();

    // A definition the editor stored: a new name joins the end, a changed one takes the selected
    // entry's place; either way it is selected and the buttons that need a definition are enabled.
    void DefinitionSaved(const QString& name, bool updating);

protected:
    bool event(QEvent* e) override;

private:
    void openEditor(bool updating);
    void enableDefinitionButtons(bool on);
    void swapWith(int offset);
    void remember(QListWidgetItem* item);
    void addListed(const QStringList& names);

    QListWidget* list_ = nullptr;
    CErrorLabel errorLabel_;
    cell::Cell sheet_;
    FinanceFunction finance_{FinanceFunction::Owner::List};
    TransferVoucher generator_{sheet_, finance_};
    int tradeId_ = -1;
};
