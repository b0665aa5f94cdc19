// 查找窗口 (Kv_进销存查找): the two-page filter of the document list. Page 1 chooses attributes, page 2
// holds one tab per chosen attribute with its condition; 完成 leaves the conditions for the list.
#pragma once

#include "inventory/lists/JxcCondition.h"
#include "platform/app/LoadedForm.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QFrame;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;
namespace ui { class AmountBox; }

class JxcFilter : public QDialog, public app::LoadedForm {
    Q_OBJECT
    Q_PROPERTY(QString JxcType MEMBER JxcType)
    Q_PROPERTY(int ListMonth MEMBER ListMonth)
public:
    explicit JxcFilter(QWidget* owner = nullptr);
    ~JxcFilter() override;

    static const QString kFormName;

    QString JxcType; // "供应商", "客户", or empty for the stock types
    int ListMonth = 0; // the month the list shows; 0 reads the period month

    // The conditions of the chosen attributes after 完成; empty after 取消 or before either.
    const std::vector<JxcCondition>& Conditions() const { return conditions_; }
    // The list's filter as text: "djlx<>''" and each condition after " and ".
    QString FilterText() const;
    int DaysOfMonth() const { return days_; }

    // ---- Page 1
    QStringList AvailableAttributes() const;
    QStringList ChosenAttributes() const;
    void MoveRight(); // ">"
    void MoveAllRight(); // ">>"
    void MoveLeft(); // "<"
    void MoveAllLeft(); // "<<"
    void selectAvailable(const QString& attribute);
    void selectChosen(const QString& attribute);

    // ---- Paging: 下一步 / 完成, 上一步, 取消
    void NextOrFinish();
    void Back();
    void Cancel();
    bool OnSecondPage() const;
    QStringList Tabs() const;
    void selectTab(int index);

    // ---- Page 2 inputs, by attribute (option indexes as on the form)
    void setOption(const QString& attribute, int option);
    int option(const QString& attribute) const;
    // 介于 of 发生日期: the two day lists (1-based days)
    void setDayRange(int from, int to);
    // 在前 / 在后 boxes and their arrows
    void stepDay(bool before, bool up);
    int dayBox(bool before) const;
    QLineEdit* NumberText = nullptr;  // 单号
    QLineEdit* SummaryText = nullptr; // 摘要
    QLineEdit* SxhBox[4] = {};        // 顺序号: 介于 ×2, 大于, 小于
    ui::AmountBox* AmountBox[4] = {}; // 总金额: 介于 ×2, 大于, 小于
    QLineEdit* PartyCode = nullptr;
    QPushButton* PartyPicker = nullptr;
    QComboBox* DayFrom = nullptr;
    QComboBox* DayTo = nullptr;
    void PickParty();

protected:
    void Form_Load() override;

private:
    struct AttributeFrame {
        QFrame* frame = nullptr;
        std::vector<QRadioButton*> options;
    };
    void buildPageOne();
    void buildPageTwo();
    QFrame* buildFrame(const QString& attribute, const QStringList& options);
    void updateNext();
    void resetFrames();
    void showFrameOf(const QString& attribute);
    void enableInputs(const QString& attribute);
    std::vector<JxcCondition> collect() const;
    QString partyAttribute() const;

    int days_ = 31;
    std::vector<JxcCondition> conditions_;
    QListWidget* LstUseAttrib = nullptr;
    QListWidget* LstFindAttrib = nullptr;
    QStackedWidget* pages_ = nullptr;
    QTabBar* TabStrip1 = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLineEdit* BeforeBox = nullptr;
    QLineEdit* AfterBox = nullptr;
    QWidget* frameArea_ = nullptr;
    QHash<QString, AttributeFrame> frames_;
};
