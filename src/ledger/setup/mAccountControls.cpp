// The account module's helpers that work on a control.
#include "ledger/setup/mAccountControls.h"

#include "core/UIPublic.h"

#include <QFont>
#include <QFontDatabase>
#include <QLineEdit>
#include <QWidget>

namespace mAccount {

namespace {

bool fontUsable(const QString& family)
{
    if (QFontDatabase::hasFamily(family))
        return true;
    const QStringList substitutes = QFont::substitutes(family);
    for (const QString& substitute : substitutes) {
        if (QFontDatabase::hasFamily(substitute))
            return true;
    }
    return false;
}

bool applyFont(QWidget* control, const QString& family, int size, bool bold)
{
    if (!fontUsable(family))
        return false;
    QFont font = control->font();
    font.setFamily(family);
    font.setBold(bold);
    if (size > 0)
        font.setPointSize(size);
    control->setFont(font);
    return true;
}

} // namespace

void BlockCodeKeys(QLineEdit* box, int keyCode, int shift) { UIPublic::LockSpecialKeys(box, keyCode, shift); }

void SetControlFont(QWidget* control, const QString& fontName, int fontSize, bool bold)
{
    if (!control)
        return;
    try {
        if (applyFont(control, fontName, fontSize, bold) || applyFont(control, QStringLiteral("楷体"), fontSize, bold))
            return;
        // The last resort is taken without asking: the platform substitutes a CJK serif for it.
        QFont font = control->font();
        font.setFamily(QStringLiteral("宋体"));
        font.setBold(bold);
        if (fontSize > 0)
            font.setPointSize(fontSize);
        control->setFont(font);
    } catch (...) {
        // a font that cannot be set leaves the control in its own font, which is still readable
    }
}

} // namespace mAccount
