// The shell's object factory.
#include "core/Factory.h"

namespace Factory {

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

} // namespace Factory
