// The purchase order (KvJ01) and sales order (KvJ11) forms: the first documents of the purchase and
// sales chains, entered, browsed, navigated and saved on the shared frame. An order books no voucher
// and has no goods notes, write-off or account settings. The purchase, sales and cash-sale forms
// (JxcTradeDocForm) share its lines, checks, loading and pickers and add their own fields.
#pragma once

#include "inventory/documents/JxcTradeForm.h"

class JxcOrderForm : public JxcTradeForm {
    Q_OBJECT
public:
    JxcOrderForm(const QString& djlx, QWidget* owner);

    // The purchase side (J01, J02) deals with suppliers and any goods; the sales side with customers
    // and goods marked for sale.
    bool IsPurchase() const { return Djlx() == QStringLiteral("J01") || Djlx() == QStringLiteral("J02"); }
    // 供应商 on a purchase order, 客户 on a sales order.
    QString PartyRole() const;
    // The business-flow number of the order on the sheet; empty for a new order.
    const QString& Lszd3() const { return lszd3_; }

    void iniFrame() override;
    void GoToData() override;
    bool DataIsRight() override;
    bool DataIsOk() override;
    bool Save_DATA() override;
    void FindDm() override;
    void ChooseKeHu() override;
    // The pop-up lists offered for the text being typed.
    void OnTxtChange();

protected:
    void convertToKind(const QString& kind) override;
    QString partyCommand() const override;
    QString dictionaryCaption() const override;

    // The sheet's layout code (CredenceType) of the receipt or the invoice layout.
    virtual int layoutCode(bool receipt) const;
    // The visible batch column of the layout, -1 when the type keeps no batches.
    virtual int batchColumn() const { return -1; }
    // Whether a goods code may stand on one line only.
    virtual bool refusesRepeatedGoods() const { return true; }
    // The whole check's header part, after the date: false once it has said what is missing.
    virtual bool checkHead();
    // The pick-list queries of the field or cell being typed; false where none is offered.
    virtual bool pickQueries(PickQueries& q);
    virtual bool checkHeaderField(int field);

    bool isReceipt() const { return InvoiceKind() == QStringLiteral("收据"); }
    void loadLines(const QString& number);
    void setLszd3(const QString& flow) { lszd3_ = flow; }
    bool checkGoodsCell();
    bool checkAmountCell();
    void proposePrice();
    // The whole check's refusal: its message, and the input put on the field or cell to correct.
    bool refuse(const QString& text, int field, int row = 0, int col = 0);
    // Writes a pick into the field being edited and marks the document changed when it differs.
    void takePick(const QString& value, const QString& before, bool compare = true);
    // The name of a code in its role's table, empty when the code is not there.
    static QString nameOf(const QString& code, const QString& role);

private:
    QString lszd3_;
};

class KvJ01 : public JxcOrderForm {
    Q_OBJECT
    Q_PROPERTY(QString IDJ01 READ DocumentId WRITE SetDocumentId)
public:
    explicit KvJ01(QWidget* owner = nullptr) : JxcOrderForm(QStringLiteral("J01"), owner) {}
};

class KvJ11 : public JxcOrderForm {
    Q_OBJECT
    Q_PROPERTY(QString IDJ11 READ DocumentId WRITE SetDocumentId)
public:
    explicit KvJ11(QWidget* owner = nullptr) : JxcOrderForm(QStringLiteral("J11"), owner) {}
};
