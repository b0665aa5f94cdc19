// The rules of the voucher-word editor BASE_ztxx_pzlb_Edit and of deleting a word, apart from the
// windows. The caller's transaction (the options window's) holds them, so 取消 there undoes them.
//
// m4box always keeps at least one word, and one of its words is the default (tcbj).
#pragma once

#include <QString>
#include <QStringList>

class VoucherWordEditor {
public:
    enum class Field { None, Name, Word };
    static inline const QStringList kTypes{QStringLiteral("记帐凭证"), QStringLiteral("收款凭证"),
                                           QStringLiteral("付款凭证"), QStringLiteral("转帐凭证")};

    // An empty full name adds a word; another loads the word of that name.
    explicit VoucherWordEditor(const QString& fullName = {});

    QString name;
    QString word;
    QString type = kTypes.first();

    bool isChange() const { return !loadedName_.isEmpty(); }
    // The duplicate tests: the message and the box to select, or Field::None.
    Field Check(QString& message) const;
    // Modify: the row and every table naming the word, in one (nested) transaction.
    void Store();
    // Add: a row with zeroed last numbers; the editor is emptied for the next word.
    void Add();

    // Empty when the word may go, else the message that refuses it.
    static QString DeletionRefusal(const QString& word);
    // Deletes the word of the full name with its write-off relations; the first row becomes the
    // default when none is left. DeletionRefusal runs inside the deleting transaction and its refusal
    // comes back (empty once deleted).
    static QString DeleteWord(const QString& fullName);
    static void EnsureDefaultWord();

private:
    QString loadedName_;
    QString loadedWord_;
};
