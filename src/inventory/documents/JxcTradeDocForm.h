// The purchase (KvJ02), sales (KvJ12) and cash-sale (KvJ17) forms: the documents that move goods and
// book a voucher. They type their lines as the orders do and add the warehouse of the simplified flow
// (J02, J12: field 18) or of the sale (J17: field 8), the source order (J02, J12: field 14), the cash
// sale's receipt method (16), receiving account (18) and delivery address (20), the buttons under the
// sheet and the account settings of their voucher.
#pragma once

#include "inventory/documents/JxcOrderForm.h"

class QListWidget;
class QMenu;
class QPushButton;

namespace JxcSave {
struct VoucherInput;
}
namespace JxcTradeProposal {
struct Document;
}

class JxcTradeDocForm : public JxcOrderForm {
    Q_OBJECT
public:
    JxcTradeDocForm(const QString& djlx, QWidget* owner);

    bool IsCashSale() const { return Djlx() == QStringLiteral("J17"); }
    // jxcinitialize.Edition as the form read it (1: the simplified flow); the cash sale reads none.
    int Edition() const { return edition_; }
    // The order the document was drawn from (ydh); the voucher word and number it was saved with.
    const QString& SourceNumber() const { return ydh_; }
    const QString& VoucherWord() const { return pzlx_; }
    const QString& VoucherNumber() const { return pzh_; }
    // The cash sale's place in the month's stock movements ("0" for a new one).
    const QString& SmallId() const { return smallid_; }

    QPushButton* cmdPz() const { return cmdPz_; }
    QPushButton* cmdRkd() const { return cmdRkd_; }
    QPushButton* cmdCkd() const { return cmdCkd_; }
    QPushButton* cmdHx() const { return cmdHx_; }
    // The goods notes drawn from the document when there are several; the ids parallel its items.
    QListWidget* lstRKD() const { return lstRKD_; }
    void ListNoVisble() override;

    // The cash sale's receipt-method texts, handed to the store with every save.
    QString kv_XkFs;
    QString kv_XkLy;
    QString kv_XkDd;

    void iniFrame() override;
    void GoToData() override;
    bool DataIsRight() override;
    bool Save_DATA() override;
    void FindDm() override;
    void ChooseKeHu() override;
    void StartPrint() override;
    // The stock by warehouse before this cash sale.
    void CheckKc();
    // The designated-account dialog for one account setting of the document's voucher.
    void SetAccount(const QString& setting);

protected:
    void loadType() override;
    void editingEnabled(bool on) override;
    QString partyCommand() const override;
    QString dictionaryCaption() const override;
    int layoutCode(bool receipt) const override;
    int batchColumn() const override;
    bool refusesRepeatedGoods() const override { return !IsCashSale(); }
    bool checkHead() override;
    bool pickQueries(PickQueries& q) override;
    bool checkHeaderField(int field) override;
    int headerRuleRange() const override { return IsCashSale() ? 11 : 14; }
    bool headerFieldLocked(int field) const override { return field == 14 && !IsCashSale(); }
    bool wholeEntryField(int field) const override;
    bool codeEntryField(int field) const override;

private:
    // The voucher settled for the save: the proposal made sure of and read in while the module is
    // joined with the ledger; false stops the save (having said why).
    bool takeVoucherDraft(JxcSave::VoucherInput& voucher);
    // The header field holding the warehouse name: 18 in the simplified flow, 8 on the cash sale.
    int warehouseField() const;
    // The checks every command that needs a sound document runs first.
    bool documentIsSound();
    // What the voucher proposal reads of this document beside its sheet.
    JxcTradeProposal::Document proposalDocument() const;
    // The commands that build on other documents: the voucher (cmdPz), the order taken over into
    // field 14, the goods notes (cmdRkd, cmdCkd) and the write-off (cmdHx).
    void ShowVoucher();
    void Choose_DanJu();
    void ShowGoodsNote();
    void ShowWriteOff();
    QString goodsNoteType() const;
    void openGoodsNote(const QString& id, bool stored);
    void sourceOrderPicker();
    void cashBankPicker(int field);
    void buildButtons();
    void buildMenus();
    // The program's pictures in front of the file and edit commands (the cash sale's 科目 too).
    void setMenuPictures();

    int edition_ = 0;
    QString ydh_;
    QString pzlx_;
    QString pzh_;
    QString smallid_ = QStringLiteral("0");
    QString currentAction_; // "打印" while the cash sale's menu entry prints
    QPushButton* cmdPz_ = nullptr;
    QPushButton* cmdRkd_ = nullptr;
    QPushButton* cmdCkd_ = nullptr;
    QPushButton* cmdHx_ = nullptr;
    QListWidget* lstRKD_ = nullptr;
    QMenu* accountsMenu_ = nullptr;
    QStringList noteIds_;
};

class KvJ02 : public JxcTradeDocForm {
    Q_OBJECT
    Q_PROPERTY(QString IDJ02 READ DocumentId WRITE SetDocumentId)
    Q_PROPERTY(QString FpLx READ InvoiceKind)
public:
    explicit KvJ02(QWidget* owner = nullptr) : JxcTradeDocForm(QStringLiteral("J02"), owner) {}
};

class KvJ12 : public JxcTradeDocForm {
    Q_OBJECT
    Q_PROPERTY(QString IDJ12 READ DocumentId WRITE SetDocumentId)
    Q_PROPERTY(QString FpLx READ InvoiceKind)
public:
    explicit KvJ12(QWidget* owner = nullptr) : JxcTradeDocForm(QStringLiteral("J12"), owner) {}
};

class KvJ17 : public JxcTradeDocForm {
    Q_OBJECT
    Q_PROPERTY(QString IDJ17 READ DocumentId WRITE SetDocumentId)
    Q_PROPERTY(QString kv_XkFs MEMBER kv_XkFs)
    Q_PROPERTY(QString kv_XkLy MEMBER kv_XkLy)
    Q_PROPERTY(QString kv_XkDd MEMBER kv_XkDd)
public:
    explicit KvJ17(QWidget* owner = nullptr) : JxcTradeDocForm(QStringLiteral("J17"), owner) {}
};
