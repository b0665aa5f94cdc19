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

#include "inventory/documents/JxcDocumentFrame.h"

class QMenu;

namespace jxcsheet {
class JxcSheet;
struct SheetKeyArgs;
}

class JxcTradeForm : public JxcDocumentFrame {
    Q_OBJECT
public:
    // Toolbar1 holds buttons 1 … 18 (null for separators and the placeholder).
    static constexpr int kToolButtons = 18;

    JxcTradeForm(const QString& djlx, QWidget* owner);
    ~JxcTradeForm() override;

    const QString& InvoiceKind() const { return fpLx_; }
    QListWidget* List1() const { return list1_; }

    // ---- The family's public operations
    virtual void iniFrame() = 0;
    // Yuan as the sheet's amount cells hold them: whole cents, at least three digits; "000" for 0.
    static QString FormatJe(const QString& yuan);
    // A price for display with the module's price decimals; empty for 0 or a count outside 0 … 9.
    static QString FormatDj(const QString& price);
    void WhenClickSaveDate();
    void AddMingXi();
    void DelMingXi();
    void choose_FaPiao();
    // The kind chosen in List1 (double click, Enter, Space).
    void ApplyChosenKind();
    void DefineNumber();
    virtual void ChooseKeHu() = 0;
    void StartPrint() override;
    Kv_Jxc::SheetPrintJob printJob() const override;

    // ---- The type's own operations
    virtual bool DataIsOk() = 0;

protected:
    void Form_Load() override;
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
    // The header fields 1 … n whose typing rules the key handler sets (11 on orders and the cash sale).
    virtual int headerRuleRange() const { return 11; }
    virtual bool headerFieldLocked(int /*field*/) const { return false; }
    bool wholeEntryField(int field) const override { return field == 6; }
    bool codeEntryField(int field) const override { return field == 4 || field == 10; }
    QString typeCaption() const override { return QStringLiteral("发票类型:") + fpLx_; }
    void hideTypeLists() override;
    // Whole cents as an amount cell holds them; a zero leaves the cell empty.
    static QString amountCell(qint64 cents) { return cents == 0 ? QString() : QString::number(cents); }

    int netPriceDigits_ = 0; // ZZSXSWS
    int priceDigits_ = 0;    // CHDJXSWS

private:
    void buildControls();
    void buildToolbar();
    void buildMenus();
    QAction* addEntry(QMenu* menu, const QString& caption, void (JxcTradeForm::*slot)());
    // A browsed document's proposal is never built anew.
    void setEditingEnabled(bool on) override;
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
    QListWidget* list1_ = nullptr;
};
