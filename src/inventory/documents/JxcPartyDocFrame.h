// The frame the return (KvJ04, KvJ14), payment (KvJ06) and receipt (KvJ16) forms share: one document
// sheet, the toolbar and menus of the type, the pop-up lists, the three states, the question before a
// changed document goes, navigation, the account and numbering windows, and unloading. A form of one
// type derives from it and supplies its layout, loading, checks, save and printing. The states and
// the question before a changed document goes are JxcDocumentFrame's; a successful save of a new
// document leaves the form on the next new one (next id, next proposed number), and printing asks the
// question too.
#pragma once

#include "inventory/documents/JxcDocumentFrame.h"

class QHBoxLayout;


namespace jxcsheet {
class JxcSheet;
struct SheetKeyArgs;
}
namespace ui {
class AmountBox;
}

class JxcPartyDocFrame : public JxcDocumentFrame {
    Q_OBJECT
public:
    JxcPartyDocFrame(const QString& djlx, QWidget* owner);
    ~JxcPartyDocFrame() override;

    bool IsPayment() const; // J06, J16
    bool IsPurchaseSide() const; // J04, J06
    // "打印" while the menu's print command runs (the payment checks read it), else empty.
    const QString& CurrentAction() const { return currentAction_; }
    // "供应商" or "客户".
    QString PartyRole() const;
    // Header fields: the number (2; 12 on payments), the party code (3; 1) and its name (4; 2).
    int NumberField() const { return IsPayment() ? 12 : 2; }
    int PartyCodeField() const { return IsPayment() ? 1 : 3; }
    int PartyField() const { return IsPayment() ? 2 : 4; }
    // The payment's amount, laid over header field 4 (payments and receipts only; null on returns).
    ui::AmountBox* TextJe() const { return textJe_; }

    // ---- Commands of the frame
    void WhenClickSaveDate();
    void done(int result) override;
    // The tooltip of a pop-up list's row: ListDm the whole row, ListMc "名称:" and the name, ListZjm
    // "助记码:… 代码:… 名称:…"; empty outside the rows.
    QString ListTooltip(const QListWidget* list, int row) const;
    void DefineNumber();
    // The designated-account window for one setting; the party settings need the party.
    void SetAccount(const QString& setting);
    // Kv_选择客户 for the payment's party.
    void PartnerStatement();

    // Yuan as the sheet's amount cells hold them: whole cents, at least three digits; "000" for 0.
    static QString FormatJe(const QString& yuan);
    // A price with the module's price decimals; empty for 0 or a count outside 0 … 9.
    static QString FormatDj(const QString& price);
    // The days of the month as text ("31" for December).
    static QString Maxday(int year, int month);

    // ---- The type's own operations
    virtual void iniFrame() = 0;
    virtual bool DataIsOk() = 0;

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // What the type adds to the load (after the frame's settings, before iniFrame).
    virtual void loadType() {}
    // The edit (true) or browse state has set the frame's commands.
    virtual void editingEnabled(bool /*on*/) {}
    // The payment type (List1) and voucher-word commands of the payment and receipt forms.
    virtual void FK_LeiXing() {}
    virtual void ChooseVoucherWord() {}

    // A new document was started after the last one (the sheet already empty, the number proposed).
    virtual void newDocumentStarted() {}

    int numberField() const override { return NumberField(); }

    // The row under the sheet for the type's buttons (cmdPz, cmdRkd).
    QHBoxLayout* buttonRow() const { return buttonRow_; }

    // A fresh document under the id: empty sheet, proposed number, day field.
    void startNewDocument(const QString& id) override;
    void setReadOnly(bool on) override;
    // A picker's choice into the editor; the document changes when the text does.
    void takePick(const QString& value, const QString& before);
    // Removes the type's proposed voucher rows.
    void dropVoucherDraft() const;

    // The pop-up lists for the field being typed: code list (code, name or the phrase alone) and name
    // list; empty queries offer none. They are read again only when the typed first character changes.
    struct PickQueries {
        QString code;
        QString name;
        bool codeIsPhrase = false;
    };
    virtual bool pickQueries(PickQueries& /*q*/) { return false; }

private:
    void buildControls();
    void buildAmountBox();
    void placeAmountBox();
    void buildToolbar();
    void buildMenus();
    void setEditingEnabled(bool on) override;
    void onTxtChange();
    enum class ListKind { Code, Name };
    void fillPickList(QListWidget* list, const QString& sql, ListKind kind, bool codeIsPhrase);
    bool selectTyped(QListWidget* list);
    void sheetKeyDown(jxcsheet::SheetKeyArgs& args);
    bool moveInPickList(QListWidget* list, int key);

    QString currentAction_;
    QHBoxLayout* buttonRow_ = nullptr;
    ui::AmountBox* textJe_ = nullptr;
};
