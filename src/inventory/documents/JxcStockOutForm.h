// The frame of the warehouse stock-out windows (KvJ21 requisition, KvJ26 other stock-out, KvJ29
// shortage, KvJ24 transfer, KvJ27 price adjustment): one document at a time on the sheet 进销存, its
// loading from the document tables and moving between the stored documents of the type. The
// stock-in windows (JxcStockInForm) build on it.
//
// States of the shown document:
//   entering (NewDoc, editable, "正在录入...") ──load a stored one──▶ editing ("正在修改...")
//                                                                 or viewing ("正在查看...", locked)
//   editing / viewing ──Next past the last, in an open month──▶ entering
// Which of editing and viewing a stored document gets is KvJxc::CanModifyDocument's answer (or
// viewing when the opener says so); the user never switches between them.
#pragma once

#include "platform/app/LoadedForm.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QListWidget;
class QMenu;
class QToolBar;

namespace jet {
class Recordset;
using RecordsetPtr = std::unique_ptr<Recordset>;
}

namespace jxcsheet {
class JxcSheet;
class JxcSheetModel;
}

namespace Kv_Jxc {
struct StockDocument;
}

namespace ui {
class ShownRecord;
}

class JxcStockOutForm : public QDialog, public app::LoadedForm {
    Q_OBJECT
    Q_PROPERTY(bool gblnJxcOpenDoc MEMBER gblnJxcOpenDoc)
    Q_PROPERTY(QString gstrJxcAction MEMBER gstrJxcAction)
    Q_PROPERTY(bool ViewOnly MEMBER OpenViewOnly)
    Q_PROPERTY(bool NavigationOff MEMBER NavigationOff)
public:
    ~JxcStockOutForm() override;

    // ---- What the opener hands over
    bool gblnJxcOpenDoc = false;
    QString gstrJxcAction;
    bool OpenViewOnly = false; // the user agreed to only look at the stored document
    bool NavigationOff = false;
    QString IDJnn; // the id member (IDJ21 …) of the shown or the next new document

    // ---- Form state
    const QString Djlx;
    bool ViewOnly = false;
    bool NewDoc = true;
    bool DataRight = true;
    QString SmallId = QStringLiteral("0");
    QString Lszd3;
    QString BookYear;
    QString BookMonth;
    bool ListWriting = false;
    QString ChangeType; // KvJ26: the change type name (jxcgczb.fph)
    // KvJ27: the account of the loaded price adjustment (KJKM, HSXML, HSXMDM), handed to its save
    // unchanged; a new adjustment starts without one.
    QString J27_Kmdm;
    QString J27_HsxmL;
    QString J27_HsxmDm;

    // ---- Controls
    jxcsheet::JxcSheet* Picture1 = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QListWidget* ListDm = nullptr;
    QListWidget* ListMc = nullptr;
    QListWidget* ListZjm = nullptr;
    QListWidget* ListName = nullptr;
    QListWidget* List1 = nullptr; // KvJ26: the change types
    // Toolbar buttons by their index from 1; separators and gaps are null.
    QAction* Button(int index) const { return index > 0 && index < m_buttons.size() ? m_buttons[index] : nullptr; }
    QAction* MenuItem(const QString& caption) const; // by its caption, "存盘(&S)"
    bool HasStockView() const { return Djlx != QStringLiteral("J27"); }
    bool IsStockOut() const; // J21, J26, J29: the forms with department, account and auxiliary item
    bool IsStockIn() const;  // J22, J23, J25, J28: typed prices and amounts, a voucher of their own
    bool HasAccountFields() const { return IsStockOut() || IsStockIn(); }
    bool HasChangeType() const; // J25, J26

    // ---- Frame
    virtual void iniFrame();
    virtual void CanClickSave();
    void CanClickEdit();
    void WhenClickEdit();
    // False when the window stays open.
    bool WhenClickExit();
    void ListNoVisble();
    // A stored amount in yuan as the sheet's whole cents: "000" for zero or no number, 12.5 → "1250".
    static QString FormatJe(const QString& amount);
    // The header field the input box starts on.
    static constexpr int kDayField = 11;

    // ---- Checks (the current input); every command asks first and stops on False
    virtual void DataIsRight(bool& dataRight);
    // The whole document before it is stored or printed; the first failure says why and ends it.
    virtual bool DataIsOk();
    // The per-warehouse stock at this document: counts the documents of its month entered before it.
    void CheckKc();
    // A stored document: its own entry number; a new one: one above the entries of its month.
    int StockBound() const;

    // ---- Keys in the sheet's input box: what the box accepts, how long a cell may be, moving in an
    // open pop-up list, and the check of a code as the cursor leaves it
    void InputKeyDown(int keyCode, int shift);
    // An open list as a window of 12 rows: the highlighted row and the top row after a key, none
    // when the key changes nothing (n rows, h highlighted or -1, t the top row).
    struct ListPlace {
        int highlighted = -1;
        int top = 0;
        friend bool operator==(const ListPlace&, const ListPlace&) = default;
    };
    static std::optional<ListPlace> ListStep(int n, int h, int t, int keyCode);
    // ---- Keys and clicks on the paper itself (amount cells take their digits there)
    virtual void PaperKeyDown(int keyCode, int shift);
    void PaperMouseDown();

    // ---- Look-up while typing: the lists are read once per first character and then follow the
    // typed text; a text matches codes first, then mnemonics, then names.
    void InputTextChange();
    // The auxiliary class of an account into LabChr(17); an account with sub-accounts leaves it.
    void CheckMxSubjectWidthFzhs(const QString& account);
    // The items of an auxiliary class whose code begins with the first character typed; empty for a
    // class that is not in leibie.
    QString PassSQL(const QString& klass) const;
    // Where a list stands, in twips from the sheet's left edge.
    static int ListLeft(const QListWidget* list);
    // Whether the cell the input box stands on takes the edit from shown to edited, whether it came
    // by a key or by paste: refused characters, cells that take no typing, and the cell's length.
    bool AcceptsEdit(const QString& shown, const QString& edited) const;
    // The find picture (also 查字典): the picker of the current field; its choice goes into the input
    // box. A picker's earlier result is emptied first, so that closing it without a choice writes nothing.
    virtual void FindClick();
    // The part of the selected code-list entry that goes into the current field.
    QString PassText() const;
    // A list's highlighted entry into the cell; the lists close. Nothing without a highlight.
    void PickFromList(QListWidget* list);
    int ListTop(const QListWidget* list) const;

    // ---- Loading
    virtual void GoToData();
    // GoToData with the digest of the stored document taken first (Kv_Jxc::DocumentDigestById), so
    // that a change another operator makes while it is read counts as one; the save hands it over.
    void ShowStoredDocument();
    void AddGoToData(const QString& sourceType, const QString& sourceId);

    // ---- Saving and printing
    // Stores the document through the saver of its type; false (after a message) when not stored.
    virtual bool Save_DATA();
    void StartPrint();
    // Offers to save changes first; a new document saved here is printed as it was stored.
    void Print_Fp();
    // KvJ27: 营业外收入科目 / 营业外支出科目 in the designated-account dialog.
    void ChooseSettlementAccount(const QString& setting);

    // ---- Commands
    void WhenClickSaveDate();
    void WhenClickFirst() { Check_DanJu(QStringLiteral("首单")); }
    void WhenClickPrevious() { Check_DanJu(QStringLiteral("前单")); }
    void WhenClickNext() { Check_DanJu(QStringLiteral("后单")); }
    void WhenClickLast() { Check_DanJu(QStringLiteral("尾单")); }
    void Check_DanJu(const QString& direction); // Check_单据
    void DefineNumber();                        // 定义单号
    void AddMingXi();
    void DelMingXi();
    void ChooseLeiXing(); // KvJ26
    void TakeLeiXing();   // KvJ26: the selected entry of List1 becomes the change type
    void EditLeiXing();   // KvJ26

protected:
    JxcStockOutForm(const QString& djlx, QWidget* owner);
    void Form_Load() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

protected:
    // The goods code typed into the current line: its name, model and unit, or the line's three emptied
    // when the code is unknown (false).
    bool takeTypedGoods(const QString& typed);
    // The date, the header fields and the document account; then the lines.
    bool headerIsOk();
    virtual bool linesAreOk();
    void buildControls();
    void buildToolbar();
    void buildMenus();
    void setMenuPictures();
    virtual void activate();
    void startNewNumber();
    // Asks "数据已经改变，是否保存？" while the sheet holds changes; false when the caller must stop.
    bool settleChanges();
    void fillSaveInput(Kv_Jxc::StockDocument& doc) const;
    int runSaver(Kv_Jxc::StockDocument& doc) const;
    void prepareNextDocument();
    // A new document started by moving past the last one: what the form keeps of the one it leaves goes.
    virtual void startedNewDocument() {}
    void printSheet(const jxcsheet::JxcSheetModel& sheet, const QString& id);
    void showChangeType();
    void fillLine(int row, const QVariantMap& line, bool withAmount);
    void fillGoods(int row, const QString& code);
    void loadLines(const QString& type, const QString& number, bool withAmounts);
    void loadAdjustmentLines(const QString& number);
    void setCaption(const QString& state);
    void setEditCommandsEnabled(bool on);
    void applyLimits();
    virtual int cellLimit() const; // 0: the sheet's own
    virtual bool lockedColumn(int col) const;
    virtual bool lockedField(int) const { return false; }
    // Whether a new number from the numbering window also makes the voucher proposal stale.
    virtual bool numberChangesVoucher() const { return false; }
    virtual bool refusesQuoteBracketBar() const;
    QList<int> lookupFields() const;
    bool listShown(const QListWidget* list) const;
    bool anyListShown() const { return listShown(ListDm) || listShown(ListZjm) || listShown(ListMc); }
    void moveInLists(int keyCode, int shift);
    QString codeOfEntry(const QListWidget* list) const;
    virtual int lookupPosition() const; // 0 for grid column 0, a header field number, or -1
    // The lists a lookup position fills: a header field's own, or another field's (the transfer's
    // receiving warehouse lists as field 4), or kSupplierLists / kSalesmanLists.
    virtual int listsOf(int position) const;
    static constexpr int kSupplierLists = 104;
    static constexpr int kSalesmanLists = 110;
    void placeList(QListWidget* list, int leftTwips);
    // Fills the list from the query unless it already holds the entries of this first character;
    // false when it ends up hidden.
    bool fillList(QListWidget* list, const QString& sql, const QString& firstChar,
                  const std::function<QString(const jet::RecordsetPtr&)>& entry, QListWidget* names = nullptr);
    // Highlights the first entry that begins with the text and brings it to the top; -1 without one.
    static int highlightPrefix(QListWidget* list, const QString& text, QListWidget* searchIn = nullptr);

    QList<QAction*> m_buttons;
    QList<QAction*> m_editCommands; // off in viewing
    QMenu* m_fileMenu = nullptr;
    QMenu* m_viewMenu = nullptr;
    QMenu* m_editMenu = nullptr;
    bool m_closing = false;
    QString m_savedId; // the id the last successful save stored the document under
    QByteArray m_loaded; // the stored document's digest as shown, then as the last save stored it
    bool m_activated = false;
    ui::ShownRecord* changes_ = nullptr; // asked by the sheet's own account of its changes
};

// The five windows, registered under their names; each names its id member after its type.
class KvJ21 : public JxcStockOutForm {
    Q_OBJECT
    Q_PROPERTY(QString IDJ21 MEMBER IDJnn)
    Q_PROPERTY(QString AddID MEMBER AddID)
    Q_PROPERTY(QString AddDjlx MEMBER AddDjlx)
public:
    explicit KvJ21(QWidget* owner = nullptr);
    QString AddID;
    QString AddDjlx;
};

class KvJ26 : public JxcStockOutForm {
    Q_OBJECT
    Q_PROPERTY(QString IDJ26 MEMBER IDJnn)
public:
    explicit KvJ26(QWidget* owner = nullptr);
};

class KvJ29 : public JxcStockOutForm {
    Q_OBJECT
    Q_PROPERTY(QString IDJ29 MEMBER IDJnn)
public:
    explicit KvJ29(QWidget* owner = nullptr);
};

class KvJ24 : public JxcStockOutForm {
    Q_OBJECT
    Q_PROPERTY(QString IDJ24 MEMBER IDJnn)
public:
    explicit KvJ24(QWidget* owner = nullptr);
};

class KvJ27 : public JxcStockOutForm {
    Q_OBJECT
    Q_PROPERTY(QString IDJ27 MEMBER IDJnn)
public:
    explicit KvJ27(QWidget* owner = nullptr);
};
