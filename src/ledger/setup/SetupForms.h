// Pieces the set-up windows and their small editors share: text boxes that refuse the characters that
// would split or quote the book's texts, Enter moving through an editor's boxes, refusing a box's text
// with a message, and the list selection after an entry was removed.
#pragma once

#include <QList>
#include <QString>

class QAbstractButton;
class QLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace setupforms {

// Characters refused in names and words (quote, bracket and bar break the texts that quote them),
// in currency codes, names and rates (a "-" splits codes), and in summary phrases.
inline const QString kNameRefused = QStringLiteral("'[|");
inline const QString kCurrencyRefused = QStringLiteral("-'|");
inline const QString kPhraseRefused = QStringLiteral("'|");

QLineEdit* newTextBox(const QString& objectName, int maxLength, const QString& refusedCharacters, QWidget* parent);

// The small editors' layout: their fields above the two buttons at the right.
void layOutEditor(QWidget* editor, QLayout* fields, QPushButton* first, QPushButton* second);
// A one-box editor: the caption beside the box.
void layOutOneBoxEditor(QWidget* editor, const QString& caption, QLineEdit* box, QPushButton* first, QPushButton* second);

// Enter in a box moves to the next one; in the last box it clicks the button when that is enabled.
void chainEnter(const QList<QLineEdit*>& boxes, QAbstractButton* button);

// The message with the title of the system, then the box's whole text selected and focused.
void refuseText(QLineEdit* box, const QString& message, int icon);

// After the entry at removedRow left the list: the entry now at that place, the new last one when the
// last was removed. The book-options lists select nothing after their first entry is removed.
void selectAfterRemoval(QListWidget* list, int removedRow, bool noneAfterFirst);

} // namespace setupforms
