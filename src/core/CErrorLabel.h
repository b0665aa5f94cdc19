// A message line at the bottom of a dialog: red for an error, blue for a notice, every line of the
// message shown. In a dialog laid out by a layout the line's room is kept from the start, so that a
// message never moves the buttons; a dialog without a layout grows by the line's height the first
// time. The line is hidden while it is empty. Without a usable label the message goes to a
// "错误提示" box.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QString>

// Height of the message line the dialogs give their label, in twips.
inline constexpr int kMessageLineTwips = 300;

class CErrorLabel {
public:
    // Binds and styles the label; height in twips (the windows pass 300). A null label is dropped.
    // A label that its dialog's layout does not hold yet is added at the bottom of that layout.
    void Init(QLabel* label, int height);
    // Empties and hides the line; its room stays.
    void Clear();
    void Show(const QString& message, QWidget* focusControl = nullptr, bool selectAll = false, bool isError = true);

    QLabel* label() const { return label_; }

private:
    bool showInLabel(const QString& message, bool isError);
    bool inLayout() const;
    void placeInGrownContainer(QWidget* container);
    void fitHeightTo(const QString& message, QWidget* container);

    QPointer<QLabel> label_;
    int height_ = 0;
    bool containerGrown_ = false;
};
