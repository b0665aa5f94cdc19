// The frame every inventory document form shares: one document sheet, the toolbar and menus, the
// pop-up lists offered while typing, and the opening, navigation, save and leave protocol. A form of
// one document type derives from it and supplies its layout, loading, checks and save.
//
// States of the document on the sheet (the caption says which):
//   new  "正在录入..."  ──GoToData──▶ edit "正在修改..." or browse "正在查看..." (CanModifyDocument)
//   any  ──后单 past the last, in an open month──▶ new (id + 1)
//   new  ──a successful save──▶ new (next id, next proposed number)
// Leaving a changed document (navigation, "离开", the close box) asks "数据已经改变，是否保存？"; the
// states, navigation and leaving are JxcDocumentFrame's.
#pragma once

#include "inventory/JxcDocumentFrame.h"

#include <QHash>

#include <functional>

class QAction;
class QListWidget;
class QMenu;
class QToolBar;

namespace jxcsheet {
class JxcSheet;
struct SheetKeyArgs;
}

class JxcTradeForm : public JxcDocumentFrame {
    Q_OBJECT
public:
    static constexpr int kToolButtons = 18;

    JxcTradeForm(const QString& djlx, QWidget* owner);
    ~JxcTradeForm() override;

    const QString& InvoiceKind() const { return fpLx_; }
    int PeriodYear() const { return periodYear_; }
    int PeriodMonth() const { return periodMonth_; }

    // Toolbar button 1 … 18 (null for separators and the placeholder); a menu entry by its caption.
    QAction* Toolbar1(int index) const { return buttons_.value(index); }
    QAction* MenuEntry(const QString& caption) const { return entries_.value(caption); }
    QListWidget* ListDm() const { return listDm_; }
    QListWidget* ListMc() const { return listMc_; }
    QListWidget* ListZjm() const { return listZjm_; }
    QListWidget* List1() const { return list1_; }

    // ---- The family's public operations
    virtual void iniFrame() = 0;
    // Yuan as the sheet's amount cells hold them: whole cents, at least three digits; "000" for 0.
    static QString FormatJe(const QString& yuan);
    // A price for display with the module's price decimals; empty for 0 or a count outside 0 … 9.
    static QString FormatDj(const QString& price);
    QString PassText() const;
    void WhenClickSaveDate();
    void AddMingXi();
    void DelMingXi();
    virtual void ListNoVisble();
    void choose_FaPiao();
    // The kind chosen in List1 (double click, Enter, Space).
    void ApplyChosenKind();
    void DefineNumber();
    virtual void FindDm() = 0;
    virtual void ChooseKeHu() = 0;
    virtual void StartPrint();

    // ---- The type's own operations
    virtual bool DataIsOk() = 0;

protected:
    void Form_Load() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // What the type adds to the load (after the frame's settings, before iniFrame).
    virtual void loadType() {}
    // The edit (true) or browse state has just enabled or disabled the frame's editing commands.
    virtual void editingEnabled(bool /*on*/) {}
    // The invoice kind changed: lay the sheet out again, carrying the lines over.
    virtual void convertToKind(const QString& kind) = 0;
    // The caption of the party entry in the "编辑(&E)" menu and of toolbar button 13.
    virtual QString partyCommand() const = 0;
    virtual QString dictionaryCaption() const { return QStringLiteral("查 字 典(&F)"); }

    // A fresh document under the id: empty sheet, proposed number, day field.
    void startNewDocument(const QString& id) override;
    void setInvoiceKind(const QString& kind) { fpLx_ = kind; }
    // Marks the document on the sheet changed.
    void markChanged();
    // The edit box's text is written by the form, not typed: the type's text handler leaves it alone.
    void writeEditText(const QString& text);
    bool listPick() const { return listPick_; }

    // The queries behind the pop-up lists for the field or cell being typed (empty: no such list).
    // The code list's entries are the first column alone for a phrase field; goods entries add
    // their model (规格). The lists are read again only when the typed first character changes.
    struct PickQueries {
        QString code;
        QString mnemonic;
        QString name;
        bool codeIsPhrase = false;
        bool goods = false;
        int codeLeft = 200;      // twips from the sheet's left edge
        int nameLeftAlone = 200; // the name list's place when no other list shows
    };
    void offerPickLists(const PickQueries& queries);
    // The first typed character as a LIKE prefix pattern, its wildcards taken literally.
    QString firstCharacterPattern() const;
    // The header fields 1 … n whose typing rules the key handler sets (11 on orders and the cash sale).
    virtual int headerRuleRange() const { return 11; }
    virtual bool headerFieldLocked(int /*field*/) const { return false; }
    // Header fields whose code-list pick is the whole entry (a phrase), and those taking the code
    // before its first "-".
    virtual bool wholeEntryField(int field) const { return field == 6; }
    virtual bool codeEntryField(int field) const { return field == 4 || field == 10; }
    // The menu bar's menu of that title ("编辑(&E)"), and a command of the type's own in a menu,
    // found by MenuEntry.
    QMenu* menuTitled(const QString& title) const;
    QAction* addCommand(QMenu* menu, const QString& caption, const std::function<void()>& action);
    // Whole cents as an amount cell holds them; a zero leaves the cell empty.
    static QString amountCell(qint64 cents) { return cents == 0 ? QString() : QString::number(cents); }

    int quantityDigits_ = 0;
    int netPriceDigits_ = 0; // ZZSXSWS
    int priceDigits_ = 0;    // CHDJXSWS

private:
    void buildControls();
    void buildToolbar();
    void buildMenus();
    QAction* addEntry(QMenu* menu, const QString& caption, void (JxcTradeForm::*slot)());
    void runOpening();
    // A browsed document's proposal is never built anew.
    void setEditingEnabled(bool on) override;
    void pickFromList(QListWidget* list);
    enum class ListKind { Code, Mnemonic, Name };
    void fillPickList(QListWidget* list, const QString& sql, ListKind kind, bool codeIsPhrase, bool goods);
    bool selectTyped(QListWidget* list);
    void sheetKeyDownPaper(jxcsheet::SheetKeyArgs& args);
    void sheetKeyUpPaper(jxcsheet::SheetKeyArgs& args);
    void sheetKeyUp(jxcsheet::SheetKeyArgs& args);
    // Refused characters and lengths of the cell, the pop-up lists' keys, the check on leaving.
    void sheetKeyDown(jxcsheet::SheetKeyArgs& args);
    bool moveInPickList(QListWidget* list, int key);
    // The line's prices, amount, VAT and total after a quantity, rate or price was typed.
    void recalculateLine();

    QString fpLx_;
    int periodYear_ = 0;
    int periodMonth_ = 0;
    bool listPick_ = false;
    bool opened_ = false;
    QToolBar* toolbar_ = nullptr;
    QHash<int, QAction*> buttons_;
    QHash<QString, QAction*> entries_;
    QListWidget* listDm_ = nullptr;
    QListWidget* listMc_ = nullptr;
    QListWidget* listZjm_ = nullptr;
    QListWidget* list1_ = nullptr;
};
