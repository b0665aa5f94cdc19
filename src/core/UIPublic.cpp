// Shared form and list routines.
#include "core/UIPublic.h"

#include "platform/vb/vb.h"
#include "core/Factory.h"
#include "core/Pictures.h"
#include "core/mdlPUB.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QWidget>

namespace UIPublic {

namespace {
// Works directly on the widgets its callers pass in and keeps no state between calls. The icon,
// caption, key, combo and tooltip routines ignore a null widget, while the level and range
// routines need real ones. InitLevelBox stores the limits in the spin box and the two step
// routines read them back from there, so it belongs before them. The range readers put each pair
// in order before returning it, so users may fill the two boxes either way round.
constexpr int kTwipsPerPixel = 15;
constexpr int kShiftMask = 1;
constexpr int kKeyMinus = 189;
constexpr int kKeyQuote = 222;
constexpr int kKeyBackslash = 220;
}

QIcon AppIcon()
{
    Pictures::EnsureLoaded();
    return QIcon(QStringLiteral(":/icoApp_Color"));
}

void SetFormIcon(QWidget* form)
{
    if (form)
        form->setWindowIcon(AppIcon());
}

void SetFormCaption(QWidget* form)
{
    if (form)
        form->setWindowTitle(mdlPUB::PrefixAppTitle(form->windowTitle()));
}

void LockSpecialKeys(QLineEdit* box, int keyCode, int shift)
{
    if (!box)
        return;
    // Shift must match exactly: 189 with shift 0 is refused and with shift 1 passes, while 220 is
    // refused at shift 1 but not at 3.
    const bool refused = ((keyCode == kKeyMinus || keyCode == kKeyQuote) && shift == 0)
                         || (keyCode == kKeyBackslash && shift == kShiftMask);
    box->setReadOnly(refused);
}

void SelectComboText(QComboBox* box, const QString& text)
{
    if (!box)
        return;
    if (box->isEditable()) {
        box->setEditText(text);
        return;
    }
    const int index = box->findText(text, Qt::MatchExactly);
    // findText gives -1 for a missing text, so a list of three falls back to index 0 and an empty
    // one to -1.
    box->setCurrentIndex(index >= 0 ? index : (box->count() > 0 ? 0 : -1));
}

void ShowListTooltip(QListWidget* list, int button, int shift, int x, int y)
{
    Q_UNUSED(shift);
    if (!list || button != 0)
        return;
    // Integer division drops the remainder: x = 150, y = 47 becomes pixel (10, 3).
    const QPoint point(x / kTwipsPerPixel, y / kTwipsPerPixel);
    const QListWidgetItem* item = list->itemAt(point);
    list->setToolTip(item ? item->text() : QString());
}

void InitLevelBox(QLineEdit* levelBox, QSpinBox* upDown, int firstLevel, int lastLevel)
{
    levelBox->setText(QString::number(firstLevel));
    upDown->setMinimum(firstLevel);
    upDown->setMaximum(lastLevel);
}

void StepLevelBoxDown(QLineEdit* levelBox, QSpinBox* upDown)
{
    if (vb::Trim(levelBox->text()).isEmpty())
        return;
    const double level = vb::Val(levelBox->text());
    // The limit is tested before the step, so a level already at the minimum keeps its text.
    if (level > upDown->minimum())
        levelBox->setText(vb::CStr(level - upDown->singleStep()));
}

void StepLevelBoxUp(QLineEdit* levelBox, QSpinBox* upDown)
{
    if (vb::Trim(levelBox->text()).isEmpty())
        return;
    const double level = vb::Val(levelBox->text());
    if (level < upDown->maximum())
        levelBox->setText(vb::CStr(level + upDown->singleStep()));
}

std::pair<int, int> GetLevelRange(QComboBox* first, QComboBox* second)
{
    int low = vb::CInt(vb::Val(first->currentText()));
    int high = vb::CInt(vb::Val(second->currentText()));
    mdlPUB::OrderIntegers(low, high);
    return {low, high};
}

std::pair<QString, QString> GetComboRange(QComboBox* first, QComboBox* second)
{
    QString low = first->currentText();
    QString high = second->currentText();
    mdlPUB::OrderTexts(low, high);
    return {low, high};
}

std::pair<QString, QString> GetAccountRange(QLineEdit* first, QLineEdit* second)
{
    const auto chart = Factory::NewAccount();
    QString low = chart->GetMinCode(vb::Trim(first->text()));
    QString high = chart->GetMaxCode(vb::Trim(second->text()));
    // Ordering comes last because each box is widened by its own role first, the first box to a
    // smallest code and the second to a largest.
    mdlPUB::OrderTexts(low, high);
    return {low, high};
}

QString GetCodePart(const QString& codeAndName)
{
    const int dash = codeAndName.indexOf(QLatin1Char('-'));
    if (dash < 0)
        throw vb::VbError(vb::kInvalidArgument);
    // "1001-01" gives "1001", and a text starting with the dash gives an empty code.
    return codeAndName.left(dash);
}

QString GetCodeNameText(const QString& code, const QString& name) { return code + QStringLiteral("----") + name; }

} // namespace UIPublic
