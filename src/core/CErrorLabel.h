// A message line at the bottom of a dialog: red for an error, blue for a notice; the dialog grows
// by the line's height the first time. Without a usable label the message goes to a "错误提示" box.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QString>

// Height of the message line the dialogs give their label, in twips.
inline constexpr int kMessageLineTwips = 300;

class CErrorLabel {
public:
    // Binds and styles the label; height in twips (the windows pass 300). A null label is dropped.
    void Init(QLabel* label, int height);
    // Empties the text; visibility and colour stay.
    void Clear();
    void Show(const QString& message, QWidget* focusControl = nullptr, bool selectAll = false, bool isError = true);

    QLabel* label() const { return label_; }

private:
    bool showInLabel(const QString& message, bool isError);

    QPointer<QLabel> label_;
    int height_ = 0;
    bool containerGrown_ = false;
};
