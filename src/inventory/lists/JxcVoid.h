// 单据作废/恢复 (Kv_订单终止): stops and resumes the further execution of orders, purchase and sales
// documents and returns by their header flag ddzz. A selected list row is a voided document; nothing
// is written before "确定(&O)", which writes the rows the user changed, all or none. Without the purchase (x29)
// or sales (x30) right the type's list is only shown.
#pragma once

#include "inventory/store/JxcVoidFlags.h"
#include "platform/app/LoadedForm.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTabBar;

class JxcVoid : public QDialog, public app::LoadedForm {
    Q_OBJECT
public:
    static const QString kFormName;
    explicit JxcVoid(QWidget* owner = nullptr);
    ~JxcVoid() override;

    // Reloads the list of the current type, year and month.
    void ListData();
    // The blanks that pad a list column: kind 1 the number (1800 twips), kind 2 the party (1080).
    QString CountSpace(const QString& text, int kind) const;
    void SelectAll();   // 全部选定
    void ClearAll();    // 全部清除
    void Confirm();     // 确定(&O)
    void Browse();      // 浏览(&L)
    void GoForward();   // 前进(&N)
    void GoBack();      // 后退(&P)

    QString CurrentType() const { return type_; }
    const QStringList& ListedIds() const { return ids_; }
    // Whether the user may void and restore documents of the current type.
    bool MayChange() const { return mayChange_; }

    // Writes one document's flag; tests put a failing writer in.
    JxcVoidFlags::FlagWriter writeFlag;

    QStackedWidget* pages = nullptr; // the explanation page, then the list page
    QTabBar* TabStrip1 = nullptr;    // the keys J01 … J14 as tab data
    QComboBox* Combo1 = nullptr;     // year
    QComboBox* Combo2 = nullptr;     // month
    QLabel* Label3 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* cmdSelectAll = nullptr;
    QPushButton* cmdClearAll = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdForward = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void Form_Load() override;

private:
    void buildControls();
    void applyRight();
    void markVoided(int row, bool voided);

    QString type_ = QStringLiteral("J01");
    QStringList ids_;
    QStringList numbers_;        // per list row, as listed
    QList<bool> listedVoided_;   // per list row: the flag as listed, or as this window last wrote it
    bool loaded_ = false;
    bool mayChange_ = false;
};
