// The write-off of provisional goods-in notes ("Kv_仓库科目"): a supplier's goods-in notes without a
// source document are linked to the purchase document Dh, so that they no longer count as provisional.
#pragma once

#include <QDialog>
#include <QList>

class QListWidget;

class Kv_CangKuKeMu : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Gys MEMBER Gys)
    Q_PROPERTY(QString Dh MEMBER Dh)
public:
    explicit Kv_CangKuKeMu(QWidget* owner = nullptr);

    QString Gys; // the purchase document's supplier
    QString Dh;  // the purchase document's number

    struct Note {
        long id = 0;
        QString text; // "yyyy-mm-dd   number       summary"
        QString summary;
    };
    // The supplier's goods-in notes without a source document, by date, then number.
    static QList<Note> ProvisionalNotes(const QString& supplier);

    void Load();
    void Browse();
    // Asks first; true when the notes were written off and the window closed.
    bool Confirm();

    QListWidget* lstRKD = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QList<Note> notes_;
    bool loaded_ = false;
};
