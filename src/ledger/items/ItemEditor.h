// The editors of single auxiliary items: customers, suppliers, the items of a user-defined category
// and departments share one design. Add mode writes each new item with its sub-accounts and stays
// open for the next; modify mode walks the table with a navigator, saving each changed record before
// it moves on, and closes after its own save. The opener hands the context over in the members
// CategoryName, AddMode and ItemCode; ItemCode holds the code shown or saved last when the editor closes.
#pragma once

#include "ledger/store/ItemServices.h"

#include "platform/app/LoadedForm.h"

#include <QDialog>
#include <QHash>
#include <QStringList>
#include <functional>
#include <vector>

namespace ui {
class AmountBox;
class NavigationBar;
}
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace ui {
class ShownRecord;
}

class ItemEditor : public QDialog, public app::LoadedForm {
    Q_OBJECT
    Q_PROPERTY(QString CategoryName MEMBER categoryName_)
    Q_PROPERTY(bool AddMode MEMBER addMode_)
    Q_PROPERTY(QString ItemCode MEMBER itemCode_)
public:
    // In the order of the navigation bar's moves.
    enum class Move { First, Previous, Next, Last };
    // Where a field stands: with the code and name, or on one of the two pages of customers and suppliers.
    enum class Page { Main, Contact, Other };
    struct Field {
        QString box;
        QString column;
        QString label;
        Page page = Page::Main;
        QString refused;   // characters the box does not take
        int maxLength = 0; // 0: the column's width
    };
    struct Variant {
        QString table;
        QString codeColumn;
        QString nameColumn;
        bool orderByCode = true;
        std::vector<Field> fields;       // code and name first
        QString amountColumn;            // the opening amount box of customers and suppliers
        QString amountLabel;
        bool hasRegion = false;
        bool checksEmpty = false;        // "代码不能为空！" / "名称不能为空！"
        std::function<QString(bool addMode, const QString& category)> caption;
        QStringList addButtons;          // save and close captions
        QStringList modifyButtons;
        QString messageTitle;
        int messageIcon = 0;
        std::function<QString(const QString&)> codeTaken;
        std::function<QString(const QString&)> nameTaken; // none: names need not be unique
        ItemServices::PartyColumn party = ItemServices::PartyColumn::None;
        // Where Enter in a box goes; "save" saves.
        QHash<QString, QString> enterMoves;
    };

    ~ItemEditor() override;

    // Builds the window for its members; the opener runs it once they are set.
    void Form_Load() override;

    // The save button: true when the item was written (or, when modifying, nothing had changed).
    bool Save();
    // The navigator (modify mode): saves the record shown first; a record that fails its checks
    // keeps its edits on screen and the move does not happen. False when the move did not happen.
    bool MoveTo(Move move);
    void CloseWindow();
    // Esc, the close box and the cancel button ask before a changed record is dropped.
    void reject() override;

    bool IsAddMode() const { return addMode_; }
    QString ItemCode() const { return itemCode_; }
    // The box of a column (its object name in the original), and the save button.
    QLineEdit* box(const QString& objectName) const;
    QPushButton* SaveButton() const { return command1_; }
    QLabel* RegionLabel() const { return labSsdq_; }
    QTabWidget* Pages() const { return pages_; }
    // The region pick of the customer editor.
    void PickRegion();

protected:
    ItemEditor(Variant variant, const QString& formName, QWidget* owner);


    // The writes of one item; each runs in one transaction and raises on failure.
    virtual void insertItem(const QHash<QString, QString>& values);
    virtual void saveChange(const QHash<QString, QString>& values);

    const QString& categoryName() const { return categoryName_; }
    const QHash<QString, QString>& loadedValues() const { return loaded_; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QHash<QString, QString> shownValues() const;
    QString shown(const QString& column) const;
    void buildControls();
    void loadCodes();
    void LoadCurrentRecord();
    void ClearFields();
    void showAmount(const QString& stored);
    void rememberLoaded();
    bool checkBeforeUniqueness();
    void CheckCodeUnique(const QString& code);
    void CheckNameUnique(const QString& name);
    void refuse(QLineEdit* box, const QString& message);
    bool changed() const;
    // The checks and the write of modify mode; false when a check refused.
    bool saveShownRecord();
    void choosePage();
    void updateSaveButton();

    Variant variant_;
    QString categoryName_;
    bool addMode_ = true;
    QString itemCode_;
    bool loaded_once_ = false;
    bool error_ = false;
    QStringList codes_;      // the navigator's records
    int current_ = -1;
    QHash<QString, QString> loaded_;
    QByteArray loadedDigest_; // the stored row as shown, then as the last save stored it
    QHash<QString, QLineEdit*> boxes_; // by column
    ui::AmountBox* amount_ = nullptr;
    QString amountStored_; // the opening amount as stored, and as the box shows it
    QString amountShown_;
    QLabel* labSsdq_ = nullptr;
    QTabWidget* pages_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    ui::NavigationBar* navigator_ = nullptr;
    ui::ShownRecord* shown_ = nullptr; // the record as filled or last saved
};
