// The rules of the voucher-word editor BASE_ztxx_pzlb_Edit and of deleting a word, apart from the
// windows. The options window collects its editors' changes (BookOptionsChanges) and writes them
// through these rules at 确定, in its one transaction.
//
// m4box always keeps at least one word, and one of its words is the default (tcbj).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class VoucherWordEditor {
public:
    enum class Field { None, Name, Word };
    static inline const QStringList kTypes{QStringLiteral("记帐凭证"), QStringLiteral("收款凭证"),
                                           QStringLiteral("付款凭证"), QStringLiteral("转帐凭证")};

    // An empty full name adds a word; another loads the word of that name.
    explicit VoucherWordEditor(const QString& fullName = {});
    // The word as a window shows it, to be changed there (nothing is read).
    VoucherWordEditor(const QString& shownName, const QString& shownWord, const QString& shownType);

    // Whether a word other than this one holds the value in the column (pzlbmc or lb), trailing
    // blanks ignored; empty: the stored rows answer.
    using Taken = std::function<bool(const QString& column, const QString& value)>;

    QString name;
    QString word;
    QString type = kTypes.first();

    bool isChange() const { return !loadedName_.isEmpty(); }
    const QString& LoadedName() const { return loadedName_; }
    // The duplicate tests: the message and the box to select, or Field::None.
    Field Check(QString& message, const Taken& taken = {}) const;
    // Modify: the row and every table naming the word, in one (nested) transaction, when the stored
    // row of the loaded name still holds the loaded word and the new name and word are free. The
    // refusal, empty once stored; the stored word is what the editor has loaded from then on.
    QString Store();
    // The refusal of a change to a word whose row is no longer stored under its loaded name.
    static inline const QString kWordGone = QStringLiteral("凭证类别【%1】已被其他用户删除，不能修改！");
    // Inside the caller's transaction: the refusal when the row of the full name is gone or no longer
    // holds the word shown (trailing blanks and letter case count), empty when it is as shown.
    static QString ShownWordRefusal(const QString& fullName, const QString& shownWord);
    // Inside the caller's transaction: the refusal of a save that names the word (a setting, a change
    // method) when m4box no longer holds it, empty when it does or the word is empty.
    static QString GoneWordRefusal(const QString& word);
    // Add: a row with zeroed last numbers, in one (nested) transaction that asks the duplicate tests of
    // the stored rows again; the refusal, empty once added, and the editor is emptied for the next word.
    QString Add();

    // Empty when the word may go, else the message that refuses it.
    static QString DeletionRefusal(const QString& word);
    // Deletes the word of the full name with its write-off relations; the first row becomes the
    // default when none is left. DeletionRefusal runs inside the deleting transaction and its refusal
    // comes back (empty once deleted).
    static QString DeleteWord(const QString& fullName);
    static void EnsureDefaultWord();

private:
    // Check of the stored rows: its message, empty when the name and word are free.
    QString duplicateRefusal() const;

    QString loadedName_;
    QString loadedWord_;
};
