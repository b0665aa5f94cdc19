// Gives the inventory module's window the program's inventory board.
#include "core/InventoryBoard.h"
#include "shell/PsssUI.h"

namespace {

// Adapts the Qt board PsssUI to the InventoryBoard interface, so its user works with callbacks and
// one apply call.
class PsssBoard final : public InventoryBoard {
public:
    explicit PsssBoard(QWidget* parent) : ui_(new PsssUI(parent))
    {
        // onFunction is read at the click, so it may be set after construction; while it is empty,
        // clicks do nothing.
        QObject::connect(ui_, &NavBoard::FuncSubClick, ui_, [this](int n) {
            if (onFunction)
                onFunction(n);
        });
        QObject::connect(ui_, &NavBoard::FuncAssistClick, ui_, [this](int n) {
            if (onAssist)
                onAssist(n);
        });
    }
    QWidget* widget() override { return ui_; }
    void apply(int faceStatus, int accountStatus, int version, int standalone) override
    {
        ui_->setFaceStatus(faceStatus);
        ui_->setAccountStatus(accountStatus);
        ui_->setPsssVersion(version);
        ui_->setPsssStandalone(standalone);
        // Comes last, because it checks the two statuses as a pair and draws with them.
        ui_->modify();
    }

private:
    PsssUI* ui_; // owned by the window it sits in
};

// The comma expression runs setMaker during static initialisation and leaves true in the constant.
const bool registered = (InventoryBoard::setMaker([](QWidget* parent) -> std::unique_ptr<InventoryBoard> {
                             return std::make_unique<PsssBoard>(parent);
                         }),
                         true);

} // namespace
