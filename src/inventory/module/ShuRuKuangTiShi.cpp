/*
 * Builds the hint window and leads both done() and closeEvent() to one unload step, which marks it
 * closed and may save the ticked choice.
 */
#include "inventory/module/ShuRuKuangTiShi.h"

#include "core/FormRegistry.h"
#include "inventory/module/JxcGridList.h"
#include "platform/settings/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QVBoxLayout>

JXC_REGISTER_FORM_NAMED(ShuRuKuangTiShi, "输入框提示")

ShuRuKuangTiShi::ShuRuKuangTiShi(QWidget* owner) : QDialog(owner)
{
    setObjectName(kFormName);
    setWindowTitle(kFormName);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    Check1 = new QCheckBox(QStringLiteral("以后不再显示此提示"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    layout->addWidget(Check1);
    resize(310, 180);
}

// Counts a window built but not yet shown, as closed_ starts false; one closed but not deleted is
// passed over.
bool ShuRuKuangTiShi::IsLoaded()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        if (auto* hint = qobject_cast<ShuRuKuangTiShi*>(window); hint && !hint->closed_)
            return true;
    return false;
}

void ShuRuKuangTiShi::showEvent(QShowEvent* event)
{
    // The same object can be shown again after closing.
    closed_ = false;
    QDialog::showEvent(event);
}

void ShuRuKuangTiShi::closeEvent(QCloseEvent* event)
{
    // A visible window is left to QDialog::closeEvent, whose reject() reaches done() and unloads
    // there.
    if (!isVisible())
        unload();
    QDialog::closeEvent(event);
}

void ShuRuKuangTiShi::done(int result)
{
    // Comes before the base call, which emits finished(), so its receivers already find IsLoaded()
    // false for this window.
    unload();
    QDialog::done(result);
}

// An unticked box writes nothing, so a value stored earlier stays.
void ShuRuKuangTiShi::unload()
{
    closed_ = true;
    // The box asks not to be told again how voucher entry is left.
    if (Check1->isChecked() && Tag == QStringLiteral("Exit_Pz"))
        settings::SaveSetting(QStringLiteral("Corvane"), QStringLiteral("InfoA"), QStringLiteral("HideMessage"), QStringLiteral("1"));
}
