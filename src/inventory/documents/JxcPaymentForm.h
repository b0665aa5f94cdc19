// The payment to a supplier (KvJ06) and the receipt from a customer (KvJ16): an advance (预付款 /
// 预收款, the amount alone) or a settlement (应付款 / 应收款) spread over the party's open purchase
// (J02) or sales (J12) documents listed with their totals, settled and open amounts. The voucher runs
// the amount through the party's advance account against cash or bank and moves the settled part to
// the payable (receivable); it is proposed, shown in voucher entry of its word's type and saved with
// the document through the store.
#pragma once

#include "inventory/documents/JxcPartyDocFrame.h"
#include "inventory/store/JxcSave.h"
#include "platform/vb/vb.h"

#include <QDate>
#include <QHash>
#include <QStringList>

#include <optional>
#include <vector>

class QListWidget;
class QPushButton;

class JxcPaymentForm : public JxcPartyDocFrame {
    Q_OBJECT
public:
    // More open documents than the grid holds: the first ones are listed.
    static inline const QString kListCut = QStringLiteral("未结单据超过199笔，请先处理较早的单据！");
    static inline const QString kWordGone = QStringLiteral("凭证字已被删除，不能生成记帐凭证！");

    JxcPaymentForm(const QString& djlx, QWidget* owner);

    // The kind: "应付款" or "预付款" ("应收款" or "预收款" on receipts).
    const QString& PaymentKind() const { return fkLx_; }
    bool IsSettling() const { return fkLx_ == settlingKind(); }
    QString settlingKind() const;
    QString advanceKind() const;
    // The party whose open documents are listed (mstrPartyCode).
    const QString& PartnerCode() const { return partyCode_; }
    // The document number listed in a grid row (1 … 199).
    QString SourceDocNo(int row) const { return yddh_.value(row); }
    const QString& VoucherWord() const { return pzlx_; }
    const QString& VoucherNumber() const { return pzh_; }
    // The allocated total in cents as the last whole-document check worked it out.
    const QString& AllocatedCents() const { return cdJe_; }
    // The amount box's text when the voucher was last proposed or shown.
    const QString& LastAmount() const { return pzJe_; }
    // The documents the payment settles ("J02" / "J12").
    QString SettledType() const;

    QPushButton* cmdPz() const { return cmdPz_; }
    QListWidget* List1() const { return list1_; }
    QListWidget* LstPzZ() const { return lstPzZ_; }

    // Payment method and source chosen for the store (kv_FkFs, kv_FkLy; kv_SkFs, kv_SkLy).
    QString kvMethod;
    QString kvSource;

    void iniFrame() override;
    void GoToData() override;
    bool DataIsRight() override;
    bool DataIsOk() override;
    bool Save_DATA() override;
    void FindDm() override;
    void StartPrint() override;
    Kv_Jxc::SheetPrintJob printJob() const override;

    // Makes the code the party of the document and lists its open documents (settling kinds).
    void Choose_GYS(const QString& code);
    // A click on an entry of List1.
    void ChooseKind(const QString& kind);
    // Lists the open documents of the remembered party in the grid.
    void GoTo_DanJu();
    // A double click on an entry of LstPzZ.
    void ChooseWord(const QString& word);
    // The voucher button (cmdPz).
    void ShowVoucher();
    // The proposal of the voucher lines into lsxpzk; false after a refusal was shown.
    bool Data_lsXpzk();
    // The voucher the save hands to the store under the word: the draft made sure of and read back,
    // dated by the document unless the draft carries its own date. nullopt when proposing was refused.
    std::optional<JxcSave::VoucherInput> XzPz_Save(const QString& voucherWord);

    // One open document of a party as the grid lists it, amounts in cents.
    struct OpenDocument {
        QString number;
        QString date;
        vb::Cents total;
        vb::Cents settled;
    };
    // The party's documents of the settled type dated up to the period end, not terminated and not yet
    // settled by the payments other than ownNumber and the amounts carried from earlier years, in id
    // order. A negative total is open until the settled amount reaches it.
    static std::vector<OpenDocument> OpenDocuments(const QString& paymentType, const QString& party, const QDate& periodEnd,
                                                   const QString& ownNumber);

protected:
    void loadType() override;
    QString typeCaption() const override;
    bool wholeEntryField(int field) const override { return field == 6 || field == 18 || field == 20; }
    bool codeEntryField(int field) const override { return field == 2 || field == 10; }
    bool pickQueries(PickQueries& q) override;
    void hideTypeLists() override;
    void FK_LeiXing() override;
    void ChooseVoucherWord() override;
    void newDocumentStarted() override;

private:
    static std::vector<OpenDocument> openDocumentsByNumber(const QString& paymentType, const QString& party, const QDate& periodEnd,
                                                           const QString& ownNumber);
    bool purchaseSide() const { return IsPurchaseSide(); }
    QString partyColumn() const;
    QString word(const char* pay, const char* receive) const;
    void warn(const QString& text) const;
    void resetDocumentState();
    // The header fields a change of party or kind keeps, and their return (1 and 9 are not drawn).
    QHash<int, QString> keptFields() const;
    void restoreFields(const QHash<int, QString>& kept);
    void pickerField(const QString& window);
    void sheetKeyDown(jxcsheet::SheetKeyArgs& args);
    void sheetKeyDownPaper(jxcsheet::SheetKeyArgs& args);
    void amountBoxFocused();
    // The wording of the store's refusals: payment or receipt.
    JxcSave::Form saveForm() const;
    // Whether the line's part passes what its document has open as the grid shows it; the warning.
    bool settlesBeyondOpen(int row) const;
    void warnBeyondOpen(int row) const;
    // The stored word of the type, else the module's.
    QString defaultWord() const;
    // The draft kept while the document is unchanged, else the stored voucher copied, else proposed.
    bool makeSureOfDraft();
    bool amountChangedSinceProposal() const;

    QString fkLx_;
    QString partyCode_;
    QStringList yddh_; // index = grid row
    QString pzlx_;
    QString pzh_;
    QString pzJe_;
    QString cdJe_;
    QString lszd3_;
    QPushButton* cmdPz_ = nullptr;
    QListWidget* list1_ = nullptr;
    QListWidget* lstPzZ_ = nullptr;
};

class KvJ06 : public JxcPaymentForm {
    Q_OBJECT
    Q_PROPERTY(QString IDJ06 READ DocumentId WRITE SetDocumentId)
    Q_PROPERTY(QString kv_FkFs MEMBER kvMethod)
    Q_PROPERTY(QString kv_FkLy MEMBER kvSource)
public:
    explicit KvJ06(QWidget* owner = nullptr) : JxcPaymentForm(QStringLiteral("J06"), owner) {}
};

class KvJ16 : public JxcPaymentForm {
    Q_OBJECT
    Q_PROPERTY(QString IDJ16 READ DocumentId WRITE SetDocumentId)
    Q_PROPERTY(QString kv_SkFs MEMBER kvMethod)
    Q_PROPERTY(QString kv_SkLy MEMBER kvSource)
public:
    explicit KvJ16(QWidget* owner = nullptr) : JxcPaymentForm(QStringLiteral("J16"), owner) {}
};
