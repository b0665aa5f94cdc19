// The notes window "注意事项": fixed advice on using the automatic transfers.
#pragma once

#include <QDialog>

class QLabel;

class SETTLE_wnzz_Note : public QDialog {
    Q_OBJECT
public:
    explicit SETTLE_wnzz_Note(QWidget* owner = nullptr);
    QLabel* Label1() const { return label_; }
    static QString NoteText();

private:
    QLabel* label_ = nullptr;
};
