// "变更会计制度": moves the open book to another industry's chart. Every level-1 account is mapped to a
// level-1 account of the new preset chart; accounts and every code other tables hold are recoded and
// renamed, the new chart's unmapped level-1 accounts are added, and the settings row takes the new
// level-1 length and industry, all in one transaction.
#pragma once

#include "bookadmin/store/AccountSystemChange.h"

#include <QByteArray>
#include <QDialog>
#include <QStringList>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
namespace ui {
class GridCellEditor;
}

class Tool_ChangeAccountSystem : public QDialog {
    Q_OBJECT
public:
    // A level-1 account of a preset chart of the model.
    struct ChartAccount {
        QString code;
        QString name;
        QString parent;
        QString kind;      // kmxz
        QString currency;  // zbxs
        QString direction; // yefx
    };
    enum Column { OldCode, OldName, Direction, NewCode, NewName, RowNumber };
    static constexpr int kFirstDataRow = 2;

    explicit Tool_ChangeAccountSystem(QWidget* parent = nullptr);
    ~Tool_ChangeAccountSystem() override;

    // Shows the window modally when it loaded; the effect is on the open book.
    static void ShowWith(QWidget* owner);
    // The level-1 length of the system at a position of the list.
    static int Level1Length(int position);

    bool loaded() const { return loaded_; }
    int exec() override;

    void Combo1_Click();
    // The picker's answer ("code     name") for the current row; empty leaves the row as it is.
    void applyPickedAccount(int row, const QString& picked);
    // The new chart's level-1 accounts that no row has taken yet.
    std::vector<ChartAccount> freeAccounts() const;
    // "保存": checks the rows, changes the book and closes the window; false when nothing changed.
    bool Save();

    QComboBox* systemBox() const { return Combo1_; }
    QLineEdit* editor() const { return txtEdit_; }
    QTableWidget* grid() const { return Grid1_; }
    int dataRowCount() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool Form_Load();
    void layoutGrid();
    void addOldAccount(const QString& code, const QString& name, const QString& direction);
    QString cellText(int row, int column) const;
    void setCellText(int row, int column, const QString& text);
    bool checkRows();
    // The change the grid asks for, for AccountSystemChange::Apply.
    AccountSystemChange::Change change() const;
    void pickForCurrentCell();
    void buildCellEditor();

    QString modelPath_;
    int oldLength_ = 0;
    int newLength_ = 0;
    bool loaded_ = false;
    QByteArray loadedChart_; // digest of the level-1 accounts and the code structure, as loaded
    std::vector<ChartAccount> newChart_;
    QComboBox* Combo1_ = nullptr;
    QTableWidget* Grid1_ = nullptr;
    QLabel* lblInfo_ = nullptr;
    QLineEdit* txtEdit_ = nullptr;
    std::unique_ptr<ui::GridCellEditor> editor_;
};

// "尚未匹配的科目列表": the new chart's level-1 accounts still free, as a tree to pick one from.
class Tool_ChangeAccountSystem_ShowAcctInfo : public QDialog {
    Q_OBJECT
public:
    Tool_ChangeAccountSystem_ShowAcctInfo(Tool_ChangeAccountSystem* owner);

    // The chosen node's text (code, five blanks, name), or empty when closed without a choice.
    static QString PickAccount(Tool_ChangeAccountSystem* owner);
    QString chosen() const { return chosen_; }
    void choose();

private:
    class QTreeWidget* tvwSubject_ = nullptr;
    QString chosen_;
};
