// The shell's object factory.
#include "core/Factory.h"

namespace Factory {

// The caller must hold the result in a variable: a dropped guard is destroyed at once and puts the
// earlier pointer back.
std::unique_ptr<CMouse> NewMouse(int pointer)
{
    auto mouse = std::make_unique<CMouse>();
    mouse->SetPointer(pointer);
    return mouse;
}

std::unique_ptr<CErrorLabel> NewErrorLabel(QLabel* label, int height)
{
    auto errorLabel = std::make_unique<CErrorLabel>();
    errorLabel->Init(label, height);
    return errorLabel;
}

std::unique_ptr<CBaseInfo> NewBaseInfo()
{
    auto info = std::make_unique<CBaseInfo>();
    info->Init();
    return info;
}

std::unique_ptr<CAccount> NewAccount() { return std::make_unique<CAccount>(); }

std::unique_ptr<CPeriod> NewPeriod(QComboBox* box, int startingMonth)
{
    auto period = std::make_unique<CPeriod>();
    // The month must be set before Bind, which fills the box from it; a later change of month
    // needs another Bind.
    period->setStartingMonth(startingMonth);
    period->Bind(box);
    return period;
}

} // namespace Factory
