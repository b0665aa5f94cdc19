// The goods notes of the purchase and sales documents: KvJ03 goods-in of a purchase, KvJ05 stock-out
// of a purchase return, KvJ13 stock-out of a sale and KvJ15 stock-in of a sales return. Each is drawn
// from its source document with the quantities still open there (KvJ03 may also be typed without
// one) and records what actually went in or out. They share the stock-out windows' frame, lists,
// moves and printing; the two stock-ins propose a voucher (stock accounts against 材料采购 or the
// sales-cost accounts), kept in lsxpzk under the type code while the window is open.
//
// A note is new (entering) until it is saved; a stored one is editing or viewing as
// KvJxc::CanModifyDocument decides. A new note saved from the source document's button closes the
// window; any other new note saved leaves the next new note on the sheet.
#pragma once

#include "inventory/documents/JxcStockOutForm.h"

#include <QStringList>

#include <optional>

class QCheckBox;
class QPushButton;

namespace JxcSave {
struct VoucherInput;
}

class JxcGoodsNoteForm : public JxcStockOutForm {
    Q_OBJECT
public:
    // ---- State of the note on the sheet
    QString Ydh;          // the source number (header field 14)
    QString OldDh;        // the number the note is stored under; empty while it is new
    QString OpenAction;   // "入库单" / "出库单" when the source document's button opened the window
    QString VoucherWord;  // pzlx, pzh of the note's voucher (KvJ03, KvJ15); empty without one
    QString VoucherNo;
    QStringList UnitCosts;    // KvJ03, by sheet row: the source line's unit cost (hsdj)
    QStringList SalesPrices;  // KvJ13, by sheet row: the source line's sales price (dj)
    QStringList SalesAmounts; // KvJ13, by sheet row: issued quantity × that price (je)

    QPushButton* VoucherButton = nullptr; // "记帐凭证...": cmdPz on KvJ03, Command1 on KvJ15
    QCheckBox* Check1 = nullptr;          // KvJ03: "直接出库"

    bool HasVoucher() const;
    bool IsPurchaseSide() const; // supplier rather than customer
    QString SourceType() const;  // J02, J04, J12, J14
    QString OpeningAction() const;
    int AmountCol() const;
    int PriceCol() const;

    // ---- Drawing from the source
    // From the source form that opened this one (its owner), as that form shows the source.
    void PassData();
    // From a stored source chosen in the picker, with the quantities still open for this note.
    void Choose_DanJu();

    void DataIsRight(bool& dataRight) override;
    bool DataIsOk() override;
    void GoToData() override;
    bool Save_DATA() override;
    void PaperKeyDown(int keyCode, int shift) override;
    void FindClick() override;
    void iniFrame() override;
    void CanClickSave() override;

    // ---- Voucher (KvJ03, KvJ15)
    bool Data_lsXpzk();
    std::optional<JxcSave::VoucherInput> XzPz_Save();
    void VoucherClick(); // cmdPz_Click / Command1_Click
    void DropProposal() const;

    // ---- Typing: the line's amount (and on a drawn goods-in note its unit price) follows
    void CellKeyUp(int keyCode);
    void KeyUpPaper(int keyCode);

    // The month's "直接出库" choice, kept in the settings for the next goods-in note.
    void Check1_Click();

protected:
    JxcGoodsNoteForm(const QString& djlx, QWidget* owner);
    void Form_Load() override;
    void activate() override;
    void done(int result) override;
    void startedNewDocument() override;
    int cellLimit() const override;
    bool lockedColumn(int col) const override;
    bool lockedField(int field) const override;
    bool refusesQuoteBracketBar() const override { return true; }
    int lookupPosition() const override;
    int listsOf(int position) const override;
    bool numberChangesVoucher() const override { return HasVoucher(); }

private:
    void layOutSheet();
    void trimToolbarAndMenus();
    void clearLineLists();
    void markChanged();
    void setLineCommandsEnabled(bool on);
    bool hasSource() const;
};

class KvJ03 : public JxcGoodsNoteForm {
    Q_OBJECT
    Q_PROPERTY(QString IDJ03 MEMBER IDJnn)
public:
    explicit KvJ03(QWidget* owner = nullptr);
};

class KvJ05 : public JxcGoodsNoteForm {
    Q_OBJECT
    Q_PROPERTY(QString IDJ05 MEMBER IDJnn)
public:
    explicit KvJ05(QWidget* owner = nullptr);
};

class KvJ13 : public JxcGoodsNoteForm {
    Q_OBJECT
    Q_PROPERTY(QString IDJ13 MEMBER IDJnn)
public:
    explicit KvJ13(QWidget* owner = nullptr);
};

class KvJ15 : public JxcGoodsNoteForm {
    Q_OBJECT
    Q_PROPERTY(QString IDJ15 MEMBER IDJnn)
public:
    explicit KvJ15(QWidget* owner = nullptr);
};
