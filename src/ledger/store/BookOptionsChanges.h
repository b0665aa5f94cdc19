// What the book options window and its two editors change in the voucher words and settlement
// methods, held in memory while a person works in the window: the lists as the window shows them, and
// the steps that led there. 确定 replays the steps in the one transaction that also stores the
// settings, each with its checks against the stored rows, so another operator's word or method added,
// renamed, used or removed meanwhile refuses the step; 取消 drops them and the book never saw them.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class BookOptionsChanges {
public:
    struct Word {
        QString name;   // pzlbmc
        QString word;   // lb
        QString type;   // pzlbsx
        QString stored; // lb as stored when the window loaded; empty for a word added here
    };

    // The words of m4box and the methods of xjsfs, in table order.
    void Load();

    const QList<Word>& Words() const { return words_; }
    const QStringList& Methods() const { return methods_; }
    // The shown word of that full name, or nullptr.
    const Word* FindWord(const QString& fullName) const;
    // Whether a shown word or method already holds the value (trailing blanks ignored, ASCII case
    // folded, as the book compares them); the editors' duplicate tests ask this.
    bool WordTaken(const QString& column, const QString& value) const;
    bool MethodTaken(const QString& name) const;

    void AddWord(const Word& word);
    void ChangeWord(const QString& loadedName, const QString& name, const QString& word);
    void DeleteWord(const QString& fullName);
    // The default word is made sure of at 确定 also when a deletion was asked and not confirmed.
    void EnsureDefaultWord();
    void AddMethod(const QString& name);
    void RenameMethod(const QString& loadedName, const QString& name);
    void DeleteMethod(const QString& name);

    // Inside the caller's transaction: every step in its order. Empty when all were written, else the
    // refusal of the first step the stored rows no longer allow (the caller then rolls back).
    QString Apply() const;

private:
    enum class Kind { AddWord, ChangeWord, DeleteWord, EnsureDefault, AddMethod, RenameMethod, DeleteMethod };
    struct Step {
        Kind kind;
        Word word;        // the word added, or the new name and word of a change
        QString loaded;   // the full name or method name the step applies to
    };
    QString applyStep(const Step& step) const;

    QList<Word> words_;
    QStringList methods_;
    QList<Step> steps_;
};
