// "账套升级": switches current-account management on. The user gives every account of the attribute
// "往来科目" its current-account kind; the switch backs the book up, stores the kinds, sets the opening
// write-off amounts and records the period in which management starts. The result goes back to the
// main window through the hand-over ("Succeed" / "Fail").
#pragma once

#include <QByteArray>
#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
namespace ui {
class GridCellEditor;
}

class CA_Upgrade : public QDialog {
    Q_OBJECT
public:
    explicit CA_Upgrade(QWidget* parent = nullptr);

    // Chooses the kind on a data row (1 …) as the kind cell's drop-down does: later rows whose code is
    // longer and begins with the row's code take it too.
    void chooseKind(int row, const QString& kind);
    // The kind an account plainly has, from its name (预付, 预收, 应收, 应付) or else from the standard
    // chart's codes it falls under (1122, 1221 receivable; 1123 prepaid; 2202, 2241 payable; 2203
    // received in advance); empty when neither tells.
    static QString ProposedKind(const QString& code, const QString& name);
    // Button "升级"; true when management was switched on.
    bool Upgrade();
    void Cancel();
    void reject() override;

    QTableWidget* grdCAList = nullptr;
    QComboBox* cboCAClass = nullptr;
    QLabel* lblShow = nullptr;

private:
    QByteArray loaded_; // the digest of the listed accounts as the grid shows them
    void buildCellEditor();
    void fillGrid();
    void proposeKinds();
    void showChosenKind(int row);
    QString cell(int row, int col) const;

    QPushButton* cmdUpgrade_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    bool kindChosen_ = false; // the drop-down's entry was picked, typed or taken by Enter since it opened
    // Last, so that it goes first: its box's focus leaving as the window is torn down calls nothing.
    std::unique_ptr<ui::GridCellEditor> kindEditor_;
};
