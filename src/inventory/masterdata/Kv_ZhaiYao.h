// The summary phrases of a document type ("Kv_摘要") and their editor ("Kv_摘要编辑"). The chosen
// phrase goes back in gstrPickResult; any way out without a choice leaves it empty.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QHash>

class QListWidget;
class QLineEdit;
class QPushButton;

class Kv_ZhaiYao : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Djlx MEMBER Djlx)
    Q_PROPERTY(QString ZhaiYao MEMBER ZhaiYao)
public:
    explicit Kv_ZhaiYao(QWidget* owner = nullptr);

    QString Djlx;    // the document type
    QString ZhaiYao; // the summary field's text, used to preselect

    static QStringList Phrases(const QString& djlx);
    // The first phrase (in text order) that begins with the text, whatever the letter case; the first
    // phrase for an empty text; -1 for none.
    static int PreselectIndex(const QStringList& phrases, const QString& text);

    void New_List();
    void Load();
    bool Choose();
    void Add();
    void Modify();
    void Remove();

    QListWidget* List1 = nullptr;
    // The digest of a listed phrase as the list read it.
    QByteArray Listed(const QString& phrase) const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    bool chosen_ = false;
    bool loaded_ = false;
    QHash<QString, QByteArray> listed_; // each listed phrase's digest, read before the phrases
};

namespace ui {
class ShownRecord;
}

class Kv_ZhaiYaoBianJi : public QDialog {
    Q_OBJECT
public:
    Kv_ZhaiYaoBianJi(Kv_ZhaiYao* list, const QString& djlx, const QString& phrase, QWidget* owner = nullptr);

    // Esc, the close box and the cancel button ask before a changed record is dropped.
    void reject() override;

    QString Djlx;
    QString ZhaiYao; // the phrase to modify; empty for a new one

    bool Save();

    QLineEdit* Text1 = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* closeButton = nullptr;

private:
    Kv_ZhaiYao* list_;
    QByteArray loadedDigest_; // the phrase modified, as the list showed it
    ui::ShownRecord* shown_ = nullptr; // the record as filled or last saved
};
