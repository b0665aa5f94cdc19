// A small waiting window with one line of text, shown while a long job starts.
#pragma once

#include <QDialog>

class QLabel;

class PUB_Display : public QDialog {
    Q_OBJECT
public:
    explicit PUB_Display(QWidget* parent = nullptr);

    // Shows the text without making the window modal and lets it paint before the caller goes on.
    void ShowInfo(const QString& text);
    QString text() const;

private:
    QLabel* label_;
};
