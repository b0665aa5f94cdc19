// The warehouse stock-in windows (KvJ22 material return, KvJ23 product receipt, KvJ25 other stock-in,
// KvJ28 stock-count surplus). They share the stock-out windows' frame, keys, look-ups and loading;
// what they add is the typed price and amount of each line, checked against quantity × price, and
// (all but the material return) a voucher proposed from the document: the goods' stock accounts
// debited, the header's account (fields 15 to 18) credited. The proposal stands in lsxpzk under the
// type code while the window is open; voucher entry edits it there and the save writes it.
#pragma once

#include "inventory/documents/JxcStockOutForm.h"

#include <optional>

class QPushButton;

namespace JxcSave {
struct VoucherInput;
}

class JxcStockInForm : public JxcStockOutForm {
    Q_OBJECT
public:
    // ---- Voucher state of the shown document (pzlx, pzh; empty while it has none)
    QString VoucherWord;
    QString VoucherNo;
    QPushButton* Command1 = nullptr; // "记帐凭证..."; hidden on the material return

    bool HasVoucher() const { return Djlx != QStringLiteral("J22"); }

    void DataIsRight(bool& dataRight) override;
    void GoToData() override;
    bool Save_DATA() override;

    // The proposal of the document on the sheet into lsxpzk (Data_lsXpzk); false after a refusal was shown.
    bool Data_lsXpzk();
    // The proposal made sure of (kept, copied from the stored voucher, or built) and read into the
    // voucher the save writes; nullopt when building was refused.
    std::optional<JxcSave::VoucherInput> XzPz_Save();
    // The voucher button: the proposal shown in voucher entry, where it may be edited for the save.
    void Command1_Click();
    // The proposal rows of the type go (Form_Load, after each load and save, on closing).
    void DropProposal() const;

protected:
    JxcStockInForm(const QString& djlx, QWidget* owner);
    void Form_Load() override;
    bool linesAreOk() override;
    void done(int result) override;
    void startedNewDocument() override;

private:
    void lineKeyUp(int keyCode);
    void amountKeyUp(int keyCode);
};

// The four windows, registered under their names; each names its id member after its type.
class KvJ22 : public JxcStockInForm {
    Q_OBJECT
    Q_PROPERTY(QString IDJ22 MEMBER IDJnn)
public:
    explicit KvJ22(QWidget* owner = nullptr);
};

class KvJ23 : public JxcStockInForm {
    Q_OBJECT
    Q_PROPERTY(QString IDJ23 MEMBER IDJnn)
public:
    explicit KvJ23(QWidget* owner = nullptr);
};

class KvJ25 : public JxcStockInForm {
    Q_OBJECT
    Q_PROPERTY(QString IDJ25 MEMBER IDJnn)
public:
    explicit KvJ25(QWidget* owner = nullptr);
};

class KvJ28 : public JxcStockInForm {
    Q_OBJECT
    Q_PROPERTY(QString IDJ28 MEMBER IDJnn)
public:
    explicit KvJ28(QWidget* owner = nullptr);
};
