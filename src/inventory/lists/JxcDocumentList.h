// 进销存 (Kv_进销存): the documents of one type and month of the period year, unposted or posted, on a
// ledger list page, with adding, opening, deleting, copying requisitions, filtering and printing.
#pragma once

#include "inventory/lists/JxcCondition.h"
#include "inventory/store/KvJxc.h"
#include "platform/app/LoadedForm.h"

#include <QDialog>
#include <QHash>
#include <QVariantMap>
#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class XAccount;
namespace ui { class FlexGrid; }

class JxcDocumentList : public QDialog, public app::LoadedForm {
    Q_OBJECT
    Q_PROPERTY(QString DocumentType MEMBER kv_Djlx)
public:
    explicit JxcDocumentList(QWidget* owner = nullptr);
    ~JxcDocumentList() override;

    // The form name under which the window is registered and found while open.
    static const QString kFormName;
    // Reloads the list of the open list window; nothing when none is open (a document form saved
    // from elsewhere).
    static void ReloadOpenList();

    QString kv_Djlx; // the type shown: J01 … J29
    // Opens a window by name with its members and shows it modally; false when it could not be
    // opened. By default through the form registry.
    std::function<bool(const QString& form, const QVariantMap& members)> openForm;

    // Reloads the list of the current type, month and posting state; New_Query with the filter.
    void NewFormJxc();
    void New_Query();

    // ---- Toolbar commands, by the button's key
    void Toolbar1_ButtonClick(const QString& key);
    void Add_Document();
    void Edit_Document();
    void Del_Document();
    void OpenCopyFrame();
    void JxcFind();
    void SumJxc();
    void PrintKV();
    void PrintJxc();

    // ---- The copy frame
    void Command1_Click(); // 确定: one copy to the date in the box
    void Command2_Click(); // 取消
    void Command3_Click(); // ∨ / ∧

    // ---- State other windows and the tests read
    int Month() const { return month_; }
    int PeriodYear() const { return periodYear_; }
    bool ShowsPosted() const;
    // The type list's entries while it is shown; chooses an entry as a click does.
    void chooseType(int index);
    void chooseMonth(int month);
    void setShowPosted(bool posted);
    bool MayChange() const { return mayChange_; }
    const std::vector<JxcCondition>& Filter() const { return filter_; }

    XAccount* XAccount1 = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QHash<QString, QAction*> buttons; // by key: exit, add, edit, del, copy, res, find, sum, print, printer
    QFrame* Frame1 = nullptr;
    QComboBox* Combo1 = nullptr; // months
    QLabel* Label2 = nullptr;
    QComboBox* Combo2 = nullptr; // types of a pair
    QCheckBox* Check1 = nullptr; // 显示已过帐单据
    QGroupBox* frmCopy = nullptr;
    QLineEdit* Text1 = nullptr; // the copy's date
    QLabel* Label5 = nullptr;   // copies made
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    ui::FlexGrid* MSFlexGrid1 = nullptr;

protected:
    void Form_Load() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct CurrentRow {
        QString id, number, voucherWord;
    };
    // The digest of each listed document as the list read it, by number: its delete is refused when
    // another operator changed it since.
    QHash<QString, QByteArray> listedDigests_;
    void buildControls();
    void buildCopyFrame();
    void reload(bool filtered);
    bool currentRow(CurrentRow& row) const;
    bool CheckYueAdd();
    // Opens the entry form of the type on a document id, then reloads.
    void openDocument(const QString& id, const KvJxc::DocumentOpening& how);
    bool printerInstalled(const QString& refusal);
    void setCopyFrameShown(bool shown);
    void placeCopyFrame();

    int periodYear_ = 0;
    int month_ = 1;
    bool loaded_ = false;
    bool mayChange_ = false;
    QString openingType_;
    std::vector<JxcCondition> filter_;
    CurrentRow copySource_;
};
