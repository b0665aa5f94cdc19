// The rules of the summary-phrase editor BASE_pzzy_Edit and the deletion of BASE_pzzy, apart from
// the windows. The phrase is its own key: every writer tests for an equal phrase before it inserts.
#pragma once

#include <QString>
#include <QStringList>

class SummaryPhraseEditor {
public:
    // An empty phrase adds; another changes the phrase of qpyk equal to it.
    explicit SummaryPhraseEditor(const QString& oldPhrase = {});

    QString phrase;
    bool isChange() const { return !oldPhrase_.isEmpty(); }
    // Empty when the phrase may be stored, else the message (error icon).
    QString Check() const;
    // Adds (emptying the editor for the next phrase) or changes the phrase, without trailing blanks, in
    // one transaction: Check runs again there, and a changed phrase must still be stored as loaded
    // (else loadedrecord::kChangedRecordMessage). The refusal, empty once stored.
    QString Store();
    // Deletes the rows equal to each phrase, all or none.
    static void DeletePhrases(const QStringList& phrases);
    static QStringList AllPhrases();

private:
    QString oldPhrase_;
};
