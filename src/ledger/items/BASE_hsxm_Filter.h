// "查找窗口": narrows the items of the item window's category by conditions on their attributes.
// Page 1 chooses the attributes, page 2 takes up to three comparisons per attribute; the conditions
// wait in the work table cztj while the user moves between attributes. The opener hands over
// CategoryName and Position and, after 完成, reads the matching items from ResultCodes and ResultNames.
#pragma once

#include "ledger/store/FilterCondition.h"

#include "platform/app/LoadedForm.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;

class BASE_hsxm_Filter : public QDialog, public app::LoadedForm {
    Q_OBJECT
    Q_PROPERTY(QString CategoryName MEMBER categoryName_)
    Q_PROPERTY(int Position MEMBER position_)
    Q_PROPERTY(QStringList ResultCodes MEMBER resultCodes_)
    Q_PROPERTY(QStringList ResultNames MEMBER resultNames_)
public:
    explicit BASE_hsxm_Filter(QWidget* owner = nullptr);
    ~BASE_hsxm_Filter() override;

    void Form_Load() override;

    // Page 1: ">", ">>", "<", "<<" on the attribute labels.
    void MoveChosen(bool all);
    void MoveBack(bool all);
    void Next();     // 下一步, or 完成 on page 2
    void Previous(); // 上一步
    void Cancel();
    // Page 2: the attribute at the row of List3 comes on screen; the one shown before is stored.
    void ChooseAttribute(int row);
    // One comparison on screen (0..2): the operator word and the value; the connective before it.
    void SetComparison(int index, const QString& operatorWord, const QString& value);
    void SetConnective(int index, bool orJoined);

    QStringList AvailableAttributes() const;
    QStringList ChosenAttributes() const;
    QListWidget* AvailableList() const { return list1_; }
    QListWidget* ChosenList() const { return list2_; }
    QListWidget* AttributeList() const { return list3_; }
    QPushButton* NextButton() const { return command6_; }
    QPushButton* PreviousButton() const { return command5_; }
    QComboBox* Combo(int number) const; // 1..6 as named in the window
    int StoredConditionCount() const;
    QString Condition() const { return condition_; }

protected:
    // A mouse press on the attributes: the click that follows chooses, not the change of row.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString table() const;
    QString codeColumn() const;
    QString nameColumn() const;
    void DisplayField();
    void BulidTable();
    void SaveCondition();
    void AddCombol(const QString& column);
    void resetBoxes();
    FilterCondition::AttributeCondition onScreen() const;
    std::vector<FilterCondition::AttributeCondition> storedConditions() const;
    void StartFind();
    void DisplayFindResult(const QString& condition);
    void dropWorkTable();
    void moveAttributes(QListWidget* from, QListWidget* to, bool all);
    void updateNext();
    QString columnOf(int row) const;

    QString categoryName_;
    int position_ = 0;
    QStringList resultCodes_;
    QStringList resultNames_;
    QString condition_;
    QStringList columns_;
    int onScreen_ = -1;
    bool loaded_ = false;
    bool clicking_ = false;

    QStackedWidget* pages_ = nullptr;
    QListWidget* list1_ = nullptr;
    QListWidget* list2_ = nullptr;
    QListWidget* list3_ = nullptr;
    QGroupBox* frame3_ = nullptr;
    QComboBox* combos_[6] = {};
    QRadioButton* options_[4] = {};
    QPushButton* command5_ = nullptr;
    QPushButton* command6_ = nullptr;
    QPushButton* command7_ = nullptr;
};
