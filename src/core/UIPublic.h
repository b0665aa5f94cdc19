// Form and list routines that many windows share: icon and caption, key locks, combo texts,
// list tooltips, level boxes and the ranges read from pairs of boxes.
#pragma once

#include <QIcon>
#include <QString>
#include <utility>

class QComboBox;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QWidget;

namespace UIPublic {

// The application icon "icoApp_Color" of the program's resources.
QIcon AppIcon();
void SetFormIcon(QWidget* form);
// "Corvane财务软件 - " and the old caption.
void SetFormCaption(QWidget* form);
// Key-down handler: locks the box while the key is minus (189) or quote (222) without Shift, or
// backslash (220) with Shift alone ("|"); any other key unlocks it. Key codes and shift state are
// the original's (Shift 1, Ctrl 2, Alt 4).
void LockSpecialKeys(QLineEdit* box, int keyCode, int shift);
// Sets the text; a box with a fixed list that lacks it selects its first entry (none when empty).
void SelectComboText(QComboBox* box, const QString& text);
// Mouse-move with no button: the list's tooltip becomes the item under (x, y) in twips, or empty.
void ShowListTooltip(QListWidget* list, int button, int shift, int x, int y);
// The up-down control is a spin box: its minimum, maximum and single step stand for the original's.
void InitLevelBox(QLineEdit* levelBox, QSpinBox* upDown, int firstLevel, int lastLevel);
void StepLevelBoxDown(QLineEdit* levelBox, QSpinBox* upDown);
void StepLevelBoxUp(QLineEdit* levelBox, QSpinBox* upDown);
// The two boxes' numbers, the smaller first.
std::pair<int, int> GetLevelRange(QComboBox* first, QComboBox* second);
std::pair<QString, QString> GetComboRange(QComboBox* first, QComboBox* second);
// The two boxes' trimmed codes widened to the chart's smallest and largest codes, then ordered.
std::pair<QString, QString> GetAccountRange(QLineEdit* first, QLineEdit* second);
// The text before the first "-"; a text without "-" raises 5.
QString GetCodePart(const QString& codeAndName);
// code + "----" + name.
QString GetCodeNameText(const QString& code, const QString& name);

} // namespace UIPublic
