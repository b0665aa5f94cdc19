// The purchase return (KvJ04, against a purchase document J02) and the sales return (KvJ14, against a
// sales document J12 or a cash sale J17): the source's party, handler, invoice kind and lines are
// copied, only the quantities and amounts returned are typed, and the return is checked and saved with
// its voucher through the store.
#pragma once

#include "inventory/documents/JxcPartyDocFrame.h"

#include <QHash>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace JxcReturnProposal {
struct Document;
}

class JxcReturnForm : public JxcPartyDocFrame {
    Q_OBJECT
public:
    static inline const QString kOverReturn = QStringLiteral("条记录的实退数量不能大于应退数量！");

    JxcReturnForm(const QString& djlx, QWidget* owner);

    const QString& InvoiceKind() const { return fpLx_; }
    bool IsReceipt() const { return fpLx_ == QStringLiteral("收据"); }
    // jxcinitialize.Edition (1: the simplified flow, the return names its warehouse).
    int Edition() const { return edition_; }
    const QString& SourceNumber() const { return ydh_; }
    const QString& VoucherWord() const { return pzlx_; }
    const QString& VoucherNumber() const { return pzh_; }
    // The source document type the return is drawn from ("J02"; "J12" or "J17").
    QString SourceType() const { return sourceType_; }

    QPushButton* cmdPz() const { return cmdPz_; }
    QPushButton* cmdRkd() const { return cmdRkd_; }
    QListWidget* lstRKD() const { return lstRkd_; }

    void iniFrame() override;
    void GoToData() override;
    bool DataIsRight() override;
    bool DataIsOk() override;
    bool Save_DATA() override;
    void FindDm() override;
    // The voucher button (cmdPz): the proposal shown in voucher entry.
    void ShowVoucher();
    // The stock-note button (cmdRkd), once the return passed its checks: the one note drawn from the
    // return opened, several listed in lstRKD, none: a new note started in an open month.
    void ShowStockNote();
    // The note of that lstRKD row opened (a double click on the row).
    void openStockNote(int row);
    void StartPrint() override;
    Kv_Jxc::SheetPrintJob printJob() const override;
    // Shows the source picker and copies the chosen document into the sheet.
    void Choose_DanJu();
    // Copies the source of that type and id into the sheet; false (nothing changed) when it is gone.
    bool TakeSource(const QString& sourceType, const QString& sourceId);

    // The sheet columns of the layout: the amount, VAT (-1 on a receipt), expense and total.
    int AmountColumn() const { return IsReceipt() ? 6 : 8; }
    int VatColumn() const { return IsReceipt() ? -1 : 9; }
    int ExpenseColumn() const { return IsReceipt() ? 7 : 10; }
    int TotalColumn() const { return IsReceipt() ? 8 : 11; }
    int PriceColumn() const { return IsReceipt() ? 5 : 6; }

protected:
    void loadType() override;
    QString typeCaption() const override { return QStringLiteral("发票类型:") + fpLx_; }
    bool wholeEntryField(int field) const override { return field == 6; }
    bool codeEntryField(int field) const override { return field == 4 || field == 10 || field == 18; }
    bool pickQueries(PickQueries& q) override;
    void hideTypeLists() override;


private:
    void fillLine(int row, const QVariantMap& stored, bool fromSource);
    void loadLines(const QString& type, const QString& number, bool fromSource);
    QHash<QString, QStringList> returnableByGoods(const QString& sourceType, const QString& ownNumber) const;
    // The number the return is stored under; empty for a new one.
    QString storedNumber() const;
    void sheetKeyDownPaper(jxcsheet::SheetKeyArgs& args);
    void sheetKeyUpPaper(jxcsheet::SheetKeyArgs& args);
    void sheetKeyDown(jxcsheet::SheetKeyArgs& args);
    void sheetKeyUp(jxcsheet::SheetKeyArgs& args);
    // The amount, VAT and total of the line after its quantity returned was typed.
    void recalculateLine();
    // The line's amount, VAT and total for the quantity returned.
    void recalculateRow(int row, const QString& quantityText);
    bool documentIsSound();
    JxcReturnProposal::Document proposalDocument() const;
    QString storedVoucherWord() const;
    QString stockNoteType() const;
    void warn(const QString& text) const;

    QString fpLx_;
    QString ydh_;
    QString pzlx_;
    QString pzh_;
    QString lszd3_;
    QString sourceType_;
    int edition_ = 0;
    QPushButton* cmdPz_ = nullptr;
    QPushButton* cmdRkd_ = nullptr;
    QListWidget* lstRkd_ = nullptr;
    QStringList stockNoteIds_; // the ids of the notes listed in lstRKD, row by row
};

class KvJ04 : public JxcReturnForm {
    Q_OBJECT
    Q_PROPERTY(QString IDJ04 READ DocumentId WRITE SetDocumentId)
public:
    explicit KvJ04(QWidget* owner = nullptr) : JxcReturnForm(QStringLiteral("J04"), owner) {}
};

class KvJ14 : public JxcReturnForm {
    Q_OBJECT
    Q_PROPERTY(QString IDJ14 READ DocumentId WRITE SetDocumentId)
public:
    explicit KvJ14(QWidget* owner = nullptr) : JxcReturnForm(QStringLiteral("J14"), owner) {}
};
