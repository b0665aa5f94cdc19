// The keys, clipboard and menu of a figure edited by the amount box's rules (AmountText), for the amount
// box's own field and for a plain line edit that a window keeps as its box (TypeAmounts). One set of
// rules: what a key does to a figure is decided here and in AmountText only.
#pragma once

#include "platform/ui/AmountText.h"

#include <QPoint>
#include <functional>

class QKeyEvent;
class QLineEdit;

namespace ui {

namespace AmountKeys {

// The field's figure, caret and selection as the rules see them.
AmountText Read(const QLineEdit* field, const AmountSettings& settings, bool locked);
// The rules' figure, caret and selection back into the field; true when its text changed.
bool Write(QLineEdit* field, const AmountText& state);

// A key given to the figure (the caller keeps the caret and navigation keys): copy, cut, paste, select
// all, Delete, Backspace or a character typed. False when the state is left as it was read.
bool Edit(QKeyEvent* event, int code, const QLineEdit* field, AmountText& state);
// A pasted or dropped text; false, nothing changed, when the rules refuse it.
bool Paste(const QString& text, AmountText& state);
void CopySelection(const QLineEdit* field);
// The box's own menu (复制, 粘贴); paste is called with the clipboard's text.
void ShowMenu(QLineEdit* field, const QPoint& globalPos, bool locked, const std::function<void(const QString&)>& paste);

} // namespace AmountKeys

// Makes a plain line edit a figure box by the amount box's rules: entered with its figure selected
// (FigureEntry), typed, pasted and cut through AmountText with these settings. An edit is told as the
// user's own (textEdited); a read-only field takes none. The caret and navigation keys, Enter, Tab
// and Escape go on to the field and its window.
void TypeAmounts(QLineEdit* field, const AmountSettings& settings);
// Whether TypeAmounts made the field a figure box, and with which settings.
bool TypesAmounts(const QLineEdit* field);
AmountSettings AmountSettingsOf(const QLineEdit* field);

} // namespace ui
